#pragma once
// Client export ("Exportación de Clientes"): the clients of a code range
// whose ledger account is longer than three characters, each with its entry
// of the shared address register, become the rows of table ExClientes of the
// export file (the invoice export's file, catalog "TNExporF" in the chosen
// folder, copied from the program folder's template). ExClientes is made
// afresh from the template table MiClientes at every run; table and rows go
// in one transaction, so a run that fails keeps the table of the run before.

#include <QString>
#include <cstdint>
#include <functional>

namespace exchange::clients {

class frmExpCliLogica {
 public:
  struct Pantalla {
    QString txtRuta, Txtcli0 = QStringLiteral("1"), Txtcli1 = QStringLiteral("999999");
    QString Foco, Progreso;
  };
  Pantalla P;
  QString Conexion;  // the export file's, once prepared

  // The client picker for a field that holds no number: the chosen code, or
  // empty when left without a choice.
  std::function<QString(const QString&)> EligeCliente;
  std::function<void()> Refresca;

  void Carga();
  // 0 and 1 the client fields, 2 the folder; todos every check.
  bool ValidaCampos(int campo, bool todos);
  // The run; true when it ended well (the window then closes).
  bool Exporta();
  // The clients exported; the rows of ExClientes as they were written.
  int Exportados = 0;

  // The template table's columns, in the order the run writes them.
  static const QStringList& Columnas();

 private:
  void progreso(const QString& texto);
};

}  // namespace exchange::clients

#pragma once
// The clients that contract the maker's programs (periodic concept lines 1
// to 5 started on or before a control date), listed into this workstation's
// "LisCliTornalSix" with a mark per client, and the marked ones exported, in
// order of name, into the table ClientesTn of the file
// "TNExpeFClientesTornal.db" (an SQLite file) in a folder remembered per
// company (key ExpFCliTornal of section "Emp<company>" of Zerorivu.ini).
//
// The rows are read through the program's own connection. The export file
// is prepared as a copy (the one in the folder, else the program folder's
// template, else a new file), ClientesTn is replaced in the copy, and the copy
// then replaces the file in one step: other tables of the file are kept, and a
// failure leaves the file as it was.

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace listados {

// The programs by their box: "Brelt", "Dudereacion", "Nominas", "Renta", "Conta".
QString NombreProgramaTornal(int indice);

class FrmListCliTornalLogica {
 public:
  std::array<bool, 5> programas{};  // TnCheck1(0) to (4): concept codes 1 to 5
  QDate txtFecCon{2007, 5, 22};

  struct Fila {
    int cod = 0;
    QString nombre, telefono;
    int marca = 1;
  };

  QString Tabla() const;  // "PC01LisCliTornalSix"
  // "Cargar Consulta": false after "Debe escoger una Opcion" when no program
  // is ticked; else the table is built and the rows read.
  bool CargaConsulta();
  void MuestraConsulta();
  const std::vector<Fila>& Filas() const { return filas_; }
  int Total() const { return total_; }
  int Seleccionados() const { return seleccionados_; }
  // Enter on a row: its mark flips.
  void Marca(int cod);
  // "&Exportar": false, after the message, when nothing is listed.
  bool PuedeExportar() const;

 private:
  std::vector<Fila> filas_;
  int total_ = 0, seleccionados_ = 0;
};

class FrmExpCliTornalLogica {
 public:
  static QString NombreFichero() { return QStringLiteral("TNExpeFClientesTornal.db"); }
  // The remembered folder of the open company ("" when none).
  static QString CarpetaRecordada();

  QString txtRuta;
  // The folder check with its messages; a one-letter text gets ":".
  bool RutaValida();
  // The export: folder check, file, remembered folder, rows. True when the
  // file was written (and "Proceso de Exportación Terminado Satisfactoriamente"
  // shown); false after the message.
  bool Exporta(const QString& tabla);
};

}  // namespace listados

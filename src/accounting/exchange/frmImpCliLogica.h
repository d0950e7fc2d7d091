#pragma once
// Import of clients (or suppliers, when the company keeps suppliers) from
// the ledger of a company of the accounting ("C") or estimation program:
// every account of root 430 (400) with its address-register entry and a tax
// number becomes a client of the open company when its code (the account
// from its fourth character on) is new, and its person enters the register
// when the tax number is not there. Refused accounts are listed in
// c:\Tornalw\Errores.txt and shown at the end. Existing clients are never
// changed.

#include <QString>
#include <functional>

namespace db {
class Recordset;
}

class frmImpCliLogica {
 public:
  struct Pantalla {
    QString Caption, LblCodEmp, txtEmp, tnAyu, Foco;
  };
  QString Apli = QStringLiteral("C");
  // The shared catalog of the accounting program (the company picker's).
  QString ConexionRakovalConta;
  Pantalla P;
  // The company picker and check on the box's text: the company's number,
  // or the empty text when none was chosen.
  std::function<QString(const QString& texto)> EligeEmpresa;
  // Shows the refused accounts (the error window with the file loaded).
  std::function<void(const QString& caption, const QString& fichero, const QString& mensaje)> MuestraIncidencias;
  std::function<void()> Refresca;

  void Carga();
  // Field code 0 the company; todos also asks the server for the database.
  bool ValidaEmpresa(int campo, bool todos);
  // The import; the window closes afterwards, whatever happened.
  void ImportaCuentas();
  void InsertaCliente(const db::Recordset& fila, qint64 codigo);
  void InsertaDireccion(const db::Recordset& fila);
  static QString FicheroErrores();
};

#pragma once
// The two XML imports of the client import window: traffic-procedure files
// (persons into the shared register and the company's clients, one case file
// each, the company itself as their agent) and invoice files (clients and
// their collaborators, missing series, invoices with their lines, payments
// on account and notes).
//
// Each import reads the whole file first (ArbolXml: bounded, well-formed to
// its end, walked without recursion) and then writes everything in one
// transaction on the open company's connection, which also reaches the
// register (Rakoval) and catalog "empresas". The numbering of clients,
// addresses, case files, procedures, invoices and payments is held for the
// whole run, so two workstations importing at once take distinct numbers.
// Any failure rolls the whole import back and says which element failed.
// Every value from the file is bound, never put into a statement's text.

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace ModImporCli {

// A person's address while a file is read; GrabaDireccion writes it to the
// register. Floor (Pis) and door (Pue) are read and written nowhere.
struct RegistroDireccion {
  QString Nif;
  int NDir = 0;
  QString Ape1, Ape2, Nom, Sig, Dom, Pis, Pue, Esc, Cpo, Pob, Pro, Tel, Fax, Email;
  QDate FNac;  // invalid: the empty date
  QString NifRep, NomRep, ConRep, DocRep, Movil;
  QString CPro = QStringLiteral("0");
  QString CMun, Pueblo, Sexo;
  QString Num = QStringLiteral("0");
  QString TipoNum = QStringLiteral("NUM");
  QString Pais = QStringLiteral("ES");
  int TipNif = 1;
  QString Nie, Portal;
};

void IniciaDireccion(RegistroDireccion& r);
// Every apostrophe becomes a blank, in the caller's text too.
QString QuitaApostrofes(QString& texto);
// Inserts (or updates by tax number and address number) the 30 register
// columns of the record; trims its Nif and sets its Nie on the way.
void GrabaDireccion(db::Connection& c, RegistroDireccion& r, bool insertar);
// Inside a transaction: holds the register's address numbering, where the
// register window holds it, until commit or rollback.
void BloqueaRegistro(db::Connection& c);
// The next address number of a tax number in the register: 0 without one.
int SiguienteNumero(db::Connection& c, const QString& nif);
// Municipality name of the province number and three-character key; empty
// when there is none.
QString NombreMunicipio(db::Connection& c, int provincia, const QString& clave);

// The window's importers: the path of a UTF-8 file. Each ends with one
// message: "Proceso terminado", "No existe el Fichero " or
// "Se ha producido un error: " and what failed (nothing written then).
void ImportaGestionesXml(const QString& fichero);
void ImportaZerorivuXml(const QString& fichero);

}  // namespace ModImporCli

#pragma once
// "Gestión de Remesas." (Frmsopmar): the lines of the remittance in
// preparation (Soporte) as its grid lists them, their marks "P" prepared,
// "L" settled, "D" pending, the SEPA sequence type of a client's receipts,
// the deletion of a line and the restore of a remittance from the history.
//
// Deleting a line and restoring a remittance each run in one transaction:
// the line goes with its SoporteAgr rows and the links of its invoices
// (Fac_LinSop), and the invoices it had marked paid owe again (the invoice
// routines recompute their payment state), unless the line was already
// written to a bank file ("L").

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace remesas {

// The grid's columns: caption, field of the query, format.
struct ColumnaApunte {
  QString caption, campo, formato, orden;  // orden: what a header click sorts by
};
const std::vector<ColumnaApunte>& ColumnasApuntes();

// The SEPA sequence types in the order of the grid's menu: code and text.
struct TipoAdeudo {
  QString codigo, texto;
};
const std::vector<TipoAdeudo>& TiposAdeudo();

// A remittance of the history: its name, order and charge date.
struct RemesaHistorica {
  QString soporte;
  std::int32_t orden = 0;
  QDate fecha;
};

namespace FrmsopmarLogica {

// The mark of filter option 0 "P", 1 "L", 2 "D", any other "T".
QString MarcaFiltro(int opcion);
// The lines of a mark ("P", "L", "D"; "T" or "N" all), ordered by `orden`
// (an ORDER BY list of the query's own columns); the mark is bound.
QString SentenciaApuntes(const QString& marca, const QString& orden, db::Params& valores);
// The order of a filter's lines: the invoice reference (numeric, since the
// references are right-aligned to one width).
QString OrdenReferencia();
// Sum of sop_pts / 100 over the lines of the mark (all for "T"); 0 when none.
double CalculaTotal(const QString& marca);
// The total as the box shows it: the amount column's format, in the
// Spanish number format whatever the machine's language ("1.237,52").
QString TextoTotal(double total);
// "Iban abono.: " + ibanemp + " (" + sop_bemp + " " + sop_ctab + ")".
QString EtiquetaCuenta(const QString& ibanemp, const QString& bemp, const QString& ctab);
// Sets the mark of one line, against the mark the window showed (`mostrada`;
// invalid: set as it is). Empty when set or already so; otherwise why nothing
// was written (the line deleted, or its mark changed meanwhile elsewhere, as
// by a bank file generated from it).
QString MarcaApunte(std::int32_t linea, const QString& marca, const QVariant& mostrada = {});
// After marking: the first row whose reference is not below the marked one,
// or the first row (0); -1 for an empty grid.
int FilaTrasMarcar(const QStringList& referencias, const QString& marcada);
// The sequence type on every line of the client with that reference.
void GrabaTipoAdeudo(const QString& codigo, std::int32_t cliente, const QString& referencia);
// Deletes the line with its links, in one transaction.
void BorraApunte(std::int32_t linea);
// The history of the working year as the picker lists it.
QString SentenciaHistorico();
// Replaces the remittance in preparation by that one of the history, in one
// transaction; every invoice of it gets its line back and is paid again
// (unless the company debits without marking paid).
// False, with nothing changed, when the date is not valid or the history
// holds no line of that remittance.
bool RestauraHistorico(const RemesaHistorica& r);
// The charge date the picker gives as text ("dd/MM/yyyy" or ISO); invalid
// when it is neither.
QDate FechaElegida(const QString& texto);

// The error number of a remittance file that exists no more when it is read
// (52: the disk was taken out), that cannot be read (70) or any other
// reading failure (75).
int NumeroErrorFichero(const QString& ruta);
// What the contents view says of it: "Inserte el disco en la unidad:" for 52,
// otherwise "Error: " + number + line break + description.
QString MensajeErrorFichero(int numero, const QString& descripcion);

}  // namespace FrmsopmarLogica

// The invoices of lines not yet written to a bank file are taken out of them:
// the ones marked paid by the build get their payment state recomputed. All
// lines when `linea` is 0. Runs on the company connection, inside the
// caller's transaction. Fac_LinSop and SoporteAgr are left to the caller.
void DevuelveDudereas(db::Connection& c, std::int32_t linea);

}  // namespace remesas

#pragma once
// The listings of the periodic concepts and the charges of clients, without
// their widgets. Each fills this workstation's work table (listados::
// TablaTrabajo) and hands it to the report engine:
//
// - LCobros ("Listado de Previsión de Cobros"): the periodic lines due in a
//   month into "conasig" ("LgescobSql16.rpt"), and the mail-merge table Fusion
//   (one row per client and up to six charges; a seventh goes on a further row).
// - ImpCliTor ("Listado importes asignados a clientes."): the bases of concepts
//   1 to 5 per client in force on a date, into "ListImpTor" ("LImpCliTor.rpt").
// - TnLisCon ("Listado de conceptos asignados a Clientes."): the lines with their
//   program details and monthly base into "conasig" ("LconasigTnSql.rpt",
//   "LconasigTnAgr.rpt").
// - LCarCli (the charges listing): "LCarCli" or "LCarCliEmp" ("LcarcliSql.rpt",
//   "LcarcliEmp.rpt").
//
// An end date that is missing (NULL) or of 1900 or before means no end, in
// every statement.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

class QWidget;

namespace LCobros {

struct Opciones {
  // 0 every periodicity, then M, B, T, C, S, A.
  std::array<bool, 7> per{true, true, true, true, true, true, true};
  int mes = 0;          // 0 the whole year
  int dia = 0;          // charge day, 0 any
  bool todos = true;    // every concept
  QString concepto;     // the concept's description when not every one
  bool saca = false;    // lines of the chosen periodicities with no charge in the month too
  bool sacaCli = false; // no in-force test for the month
  std::array<std::int32_t, 2> cli{1, 999999}, age{0, 999999};
};

inline const char* kLetras = "MBTCSA";
// The month rule for month m over the ticked periodicities; empty when none.
QString ReglaMes(int m, const Opciones& o);
// The validation messages; empty when the options may run.
QString Valida(const Opciones& o);
// The statement: listing form ("SELECT ... " with no INTO) or mail-merge form.
QString Sentencia(const Opciones& o, bool combinar, db::Params& p);
// Fills this workstation's conasig; the rows written.
long long LlenaConasig(const Opciones& o);
QString TablaConasig();
// Formulas and report; true when printed.
bool Imprime(const Opciones& o, bool preliminar, bool chkTot, bool chkDuplicados, QWidget* padre);

// The bank fields of a client: Entidad, Oficina, DC, Cuenta.
std::array<QString, 4> ReglaCuenta(const QVariant& ban, const QVariant& cta);
// "##0.00" with the decimal comma.
QString Importe(double v);
// Monthly lines never enter the merge: "Todos" and "Mensuales" are cleared.
// Builds this workstation's Fusion in one transaction; the rows written (0
// after "No hay datos para combinar").
long long CreaFusion(Opciones o);

}  // namespace LCobros

namespace ImpCliTor {
QString Tabla();
// Empties (or creates) the table and writes one row per client; the rows.
long long Llena(std::int32_t cli1, std::int32_t cli2, const QDate& control);
bool Imprime(std::int32_t cli1, std::int32_t cli2, const QDate& control, bool preliminar, QWidget* padre);
}  // namespace ImpCliTor

namespace TnLisCon {

struct Opciones {
  std::array<std::int32_t, 2> cli{1, 999999}, age{1, 999999};
  bool todos = true;
  QString concepto;
  QChar per = ' ';       // ' ' every periodicity
  int mes = 0;           // the month of yearly lines (per 'A')
  int porFecha = 0;      // 0 start date, 1 end date, 2 active today
  std::array<QDate, 2> fec;
  bool porCodigo = false;
  bool agrupaAgente = false;
  bool soloNuevos = false;
};
// The month prompt of yearly lines: asks until 1..12; -1 when cancelled.
int PideMes();
QString Sentencia(const Opciones& o, db::Params& p, const QDate& hoy = QDate::currentDate());
long long Llena(const Opciones& o, const QDate& hoy = QDate::currentDate());
bool Imprime(const Opciones& o, bool preliminar, QWidget* padre);

}  // namespace TnLisCon

namespace LCarCliListado {
QString TablaClientes();
QString TablaEmpleados();
// The charges of the table (CargosCli or CargosCliHist) by client or employee
// code, date range and state ("T" every state).
long long CreaTabla(bool porEmpleado, const QString& tabla, const QDate& f1, const QDate& f2, std::int32_t c1,
                    std::int32_t c2, const QString& estado);
bool Imprime(bool porEmpleado, const QString& tabla, const QDate& f1, const QDate& f2, std::int32_t c1,
             std::int32_t c2, const QString& estado, bool preliminar, QWidget* padre);
}  // namespace LCarCliListado

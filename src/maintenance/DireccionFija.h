#pragma once
// "Asignar dirección" of the address purge window: the address of the
// current row becomes the kept address K of its tax number N. Every reference
// to an address of N that is not active (withdrawn, with no mark, or gone
// from the register) moves onto K, in Rakoval, "Modelos", the accounting
// databases, "empresas" and this program's company databases, and the
// income-tax and payroll catalogs; then every address of N gets the revision
// letter 'R' and every address not active the withdrawal mark.
//
// All or nothing: on the server every catalog is a schema of one database and
// the whole run is one transaction. On the embedded engine (a file per
// catalog, each with a write-ahead log, whose commits across files are not
// one) each catalog written has its connection and transaction, and all are
// committed in turn only after the last statement succeeded; a failing
// statement rolls them all back. Before the first commit the run notes the
// rows it is to change (by key, with the value read) in catalog "empresas",
// and removes the note after the last: a run stopped between two commits
// (killed, or a commit that failed) is finished by the next run or by the
// opening of the purge window, which change only the noted rows that still
// hold what was read. The run holds the maintenance guard over every company, so
// no other workstation works with a company meanwhile.

#include "maintenance/UsosNif.h"

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace PurgaNif {

// The active list L: the active address numbers of N in order, each followed
// by ", ", then a blank and K ("1, 3,  2"; none active: " 2").
QString ListaActiva(const std::vector<std::int32_t>& activas, std::int32_t k);

// The statements of the run in their order, each with the catalog it writes.
// `activas`: the active addresses of N (dir_baja <> 'S').
std::vector<std::pair<QString, QString>> SentenciasDireccionFija(const Entorno& e, const QString& nif, std::int32_t k,
                                                                  const std::vector<std::int32_t>& activas);

enum class ResultadoFija { Hecho, Ocupada };
struct Fijada {
  ResultadoFija resultado = ResultadoFija::Hecho;
  long long filas = 0;  // rows changed by the run
  QStringList equipos;  // the workstations in the way when Ocupada
};

// Begins the writing transaction of a run on a connection of the server of
// `cadena`: a plain one on the server; on the embedded engine one begun by a
// savepoint, which takes the write lock only of the file it writes, when it
// writes it (a plain begin would take that of every attached catalog).
void EmpiezaTransaccion(db::Connection& c, const QString& cadena);

// The run. `empresas`: the connection to catalog "empresas" the guard is
// taken on (MMain::ConexionPrincipal). Refused with the guard's message
// (Ocupada, nothing written) while another workstation works with a company.
// A failing statement raises db::Error after every catalog not yet committed
// was rolled back; `confirmados` then holds the catalogs committed before it
// (the embedded engine; none on the server): only what this run wrote, never
// what finishing an earlier note wrote. A run of an earlier program noted
// and not finished is finished first (PendienteAtascada when it cannot be:
// this run then writes nothing).
Fijada FijaDireccion(const Entorno& e, db::Connection& empresas, const QString& nif, std::int32_t k,
                     QStringList* confirmados = nullptr);

// "DireccionFijaPendiente": one row per noted run; beside it
// "DireccionFijaPendienteFila", the rows that run is to change, each by its
// catalog, table and row key (the embedded engine's rowid) and the value it
// had when the run read it.
QString TablaPendientes();
// The tax numbers of the noted runs (embedded engine).
QStringList NifsPendientes(const Entorno& e, db::Connection& empresas);
// Finishes the noted runs (embedded engine) and removes their notes; how many.
// Each noted row is changed only while it holds the value noted, so what
// other workstations made since stays. db::Error when one fails (its note
// stays); `confirmados` receives the catalogs committed.
int CompletaPendientes(const Entorno& e, db::Connection& empresas, QStringList* confirmados = nullptr);

// A noted run that cannot be finished: a table of it gone from a catalog
// that is still there, or a statement of it that fails (each time: the note
// stays and every later run would stop on it). CompletaPendientes raises it
// for the first such note; the description is MensajeAtascada. The window
// then offers to drop the note (DescartaPendiente).
class PendienteAtascada : public db::Error {
 public:
  PendienteAtascada(const QString& nif, std::int32_t k, const QStringList& faltan, int filas, const QString& causa);
  QString nif;
  std::int32_t k = 0;
  QStringList faltan;  // "la tabla Clientes de TnEmp1", ...; empty when a statement failed
  int filas = 0;       // the noted rows not yet changed
  QString causa;       // the failing statement's error when nothing is missing
};
// "La asignación de dirección anotada del NIF N (dirección K) no se puede
// completar: falta la tabla Clientes de TnEmp1. Quedan 3 filas sin cambiar."
QString MensajeAtascada(const PendienteAtascada& a);
// The question the window asks (no unit of work open) before it drops it.
QString PreguntaDescartar(const PendienteAtascada& a);
// Drops the note of N and K (and its rows) under the guard over every
// company; false (nothing dropped) when another workstation is in the way.
bool DescartaPendiente(db::Connection& empresas, const QString& nif, std::int32_t k, QStringList* equipos = nullptr);

// The purge window's opening: the noted runs finished under the guard over
// every company. `t.nifs`: the tax numbers noted (none: nothing to do);
// Ocupada when another workstation is in the way. db::Error as
// CompletaPendientes, with `t.confirmados` filled.
struct Terminadas {
  ResultadoFija resultado = ResultadoFija::Hecho;
  QStringList nifs, equipos, confirmados;
};
void TerminaPendientes(const Entorno& e, db::Connection& empresas, Terminadas& t);
// What the window says of it.
QString MensajeTerminadas(const Terminadas& t);
// What a failed run says: "No se ha cambiado nada." when nothing was
// committed, else the catalogs already written and that the rest is noted.
QString MensajeFijaFallida(const QStringList& confirmados);

// Called after each catalog's commit on the embedded engine with the catalog
// (tests stop a run there). Empty: nothing.
std::function<void(const QString&)>& TrasConfirmar();

}  // namespace PurgaNif

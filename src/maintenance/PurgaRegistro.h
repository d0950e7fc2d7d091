#pragma once
// The purge runs of the address purge window: the three batches over its
// list ("Marcar NIF Sin Asignar", "Borra NIF Marcados", "Borrar NIF Sin
// Asignar"), the purge of the marked addresses of one tax number ("Purga NIF
// activo") and the single deletion of "Borrado del N.I.F.". An address is
// marked or deleted only when the where-used analysis, run just before on
// that row, finds it used nowhere.
//
// Each run holds the maintenance guard over every company (no other program
// works with any company meanwhile). Each row is one statement of its own:
// between rows no unit of work is open, so the pauses let the message loop
// run (the stop button, the main window's timers) without holding the
// register. A stop asked by the user ends the run after the row in hand; a
// failure ends it at that row; what was done before stays done.

#include "maintenance/UsosNif.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace PurgaNif {

enum class Lote {
  Marcar,            // "Marcar NIF Sin Asignar": the withdrawal mark on rows not in use
  BorrarMarcadas,    // "Borra NIF Marcados": marked rows not in use are deleted
  BorrarSinAsignar,  // "Borrar NIF Sin Asignar": every row not in use is deleted
};

// The rows between two yields to the message loop: 3 when marking, else 5.
int FilasPorPausa(Lote lote);

struct FilaLote {
  QString nif;
  std::int32_t ndir = 0;
  bool marcada = false;
};

enum class Fin { Hecho, Detenido, Ocupada };
struct ResultadoPurga {
  Fin fin = Fin::Hecho;
  QString ultimoNif;     // the row in hand when the stop was asked
  long long filas = 0;   // register rows marked or deleted
  QStringList equipos;   // the workstations in the way when Ocupada
};

// Hooks of a batch: `pausa` lets the message loop run (every FilasPorPausa
// rows); `detener` tells, after each row, whether the user asked to stop.
struct Control {
  std::function<void()> pausa;
  std::function<bool()> detener;
};

// A batch from row `desde` of `filas` to the end (or the stop). A failing
// statement raises db::Error; the rows done before it stay done.
ResultadoPurga EjecutaLote(const Entorno& e, db::Connection& empresas, Lote lote, const std::vector<FilaLote>& filas,
                           std::size_t desde, const Control& control = {});

// "Purga NIF activo": the marked addresses of the tax number; when it is
// used nowhere, every address of it goes, marked or not; else each marked
// address used nowhere.
ResultadoPurga PurgaNifActivo(const Entorno& e, db::Connection& empresas, const QString& nif,
                              const std::function<void()>& pausa = {});

// The deletion offered by "Borrado del N.I.F.": one address, or every
// address of the tax number (ndir empty).
ResultadoPurga BorraDireccion(const Entorno& e, db::Connection& empresas, const QString& nif, NumeroDireccion ndir);

// "último registro Procesado. N.I.F.: " and the tax number.
QString MensajeDetenido(const QString& nif);
// The texts of the runs.
QString AvisoBorrado();
QString PreguntaInicio();
QString PreguntaPurgaNif(const QString& nif);
QString PreguntaBorraDireccion(const QString& nif, std::int32_t ndir);
QString PreguntaBorraNif();
QString MensajeSinCambios();

}  // namespace PurgaNif

#pragma once
// The vehicle-sale routines that windows all over the traffic side call:
// the valuation of a used vehicle by its age, the age of a date in started
// years, the change of a vehicle's plate and the check characters of
// type-approval codes and fee numbers. (The tariffs and the renumbering of
// case-file lines and cash rows are in invoicing/masters/MComVta.h.)
// Statements run on the open company's connection, values bound.

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

namespace MComVta {

// The new valuation of a vehicle registered on `matriculacion` whose model is
// worth `valorCatalogo`: with no current valuation it is recalculated, with
// one the user is asked (`pregunta` leads the question; empty: "La Fecha de
// Matriculación ha cambiado "); otherwise (no catalogue value, a negative
// valuation, the answer No) the current valuation comes back, `edad` 0.
// Recalculating: the age in started years (a byte; 0 when it does not fit),
// the percentage of the smallest year of the scale not below it, the value
// rounded to cents half away from zero. A registration after `hoy` or a scale
// without a year at or above the age shows its message and gives 0.
double CalculaValorTasacion(const QDate& matriculacion, double valorCatalogo, double valorActual,
                            const QString& pregunta, std::uint8_t& porcentaje, std::uint8_t& edad,
                            const QDate& hoy = QDate::currentDate());

// Started years from `anterior` to `posterior`: the difference of the years,
// plus one once the day and month of `anterior` are reached (1 on the day
// itself). Only year, month and day numbers count: a 29 February counts its
// anniversary from 1 March in common years. 0 or negative when `anterior`
// is the later date.
int AntiguedadAnios(const QDate& posterior, const QDate& anterior);

// The plate change: `matricula` holds the current plate (read, then given
// the new one). The vehicle, its inspection card lines (the "MATRICULA" line's
// value too), its transport card, its documents and its case files move to
// the new plate (trimmed) in one transaction. Refused before any write: an
// empty plate, a plate with "/", "\" or "..", a plate that another vehicle
// has ("La Matrícula ya está creada"). A failure is shown and nothing
// changes. After the commit the document folders of the case files are
// renamed and the classic case-file window is refreshed (see Ganchos).
bool CambiaMatricula(QString& matricula, const QString& nueva);

// What the plate change asks of the areas that own the document folders and
// the classic case-file window; empty entries do nothing. Filled at start-up
// by traffic::InstalaInicio.
struct GanchosMatricula {
  // The case files' document-manager folders from the old plate's name to
  // the new one's.
  std::function<void(const QString& vieja, const QString& nueva)> RenombraCarpetas;
  // Reloads the case file that the classic case-file window shows, when that
  // window is the one under the vehicle window.
  std::function<void()> RefrescaExpediente;
};
GanchosMatricula& Ganchos();

// The check character of a type-approval code: nine characters, the first
// eight digits or capital letters, the ninth their weighted sum modulo 36.
bool CompruebaCodigoItv(const QString& codigo);

// The fee number in capitals when its check digit (modulo 12, two digits
// accepted) is right; the empty text otherwise.
QString CompruebaNumeroTasa(const QString& numero);

}  // namespace MComVta

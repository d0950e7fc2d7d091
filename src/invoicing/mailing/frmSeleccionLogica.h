#pragma once
// The range dialog of notice causes and notice dates, without its screen:
// the defaults of the working year, the range check made by Enter in each
// field, and the condition handed back in the dialog's Tag.

#include "invoicing/mailing/FrmcombinarLogica.h"

#include <QDate>
#include <QString>
#include <optional>

namespace seleccion {

enum class Campo { FechaInicial, FechaFinal, CausaInicial, CausaFinal };

// A failed range check: the message and the value the field takes.
struct Fallo {
  QString mensaje;
  QString valor;
};

class frmSeleccionLogica {
 public:
  // Causes 1 to 255, dates 01/01 to 31/12 of the working year.
  static combinar::CondicionExpedientes Defectos(int ejercicio);
  static combinar::CondicionExpedientes Defectos();  // of MMain::Ejercicio

  // Enter in a field: nothing when the range holds; otherwise the message and
  // the value of the other end, which the field takes.
  static std::optional<Fallo> CompruebaRango(Campo campo, const combinar::CondicionExpedientes& v);

  // The condition of "Aceptar": causes as whole numbers, dates as literals of
  // the data layer, so nothing typed reaches the statement as text.
  static QString Condicion(const combinar::CondicionExpedientes& v);
};

}  // namespace seleccion

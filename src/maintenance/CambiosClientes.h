#pragma once
// Two changes of the open company's clients: the invoice series of every
// client on one series moved to another ("Actualizar Series en clientes"),
// and one withholding percentage replaced by another ("Cambio Porcentaje
// Retención"). Each is one statement, values bound.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace CambiosClientes {

// The series codes the clients hold, in code order; a client without series
// gives an empty entry.
QStringList SeriesDeClientes(db::Connection& empresa);
// Every client whose series is `antigua` gets `nueva`; the clients changed.
// A NULL series matches no code.
long long CambiaSerie(db::Connection& empresa, const QString& antigua, const QString& nueva);

// A percentage as typed ("15,00", "15.5", " 7 "): the first comma read as
// the decimal point. Nothing when the text is not a number.
std::optional<double> Porcentaje(const QString& texto);
// Every client whose withholding is `antigua` gets `nueva`; the clients changed.
long long CambiaRetencion(db::Connection& empresa, double antigua, double nueva);

QString MensajeSerieActualizada();  // "     Serie Actualizada."
QString MensajeRetencionCambiada();

}  // namespace CambiosClientes

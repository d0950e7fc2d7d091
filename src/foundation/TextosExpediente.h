#pragma once
// The texts a case file's state (Exp_est) and procedure kind (Ges_Tipo) are
// shown with in the traffic desk's views and in what is exported from them
// (the HTML table, the workbook): one list of each.

#include <QString>

namespace TextosExpediente {

// "1 - Pdte Duderear" for 1, ...; a value without an entry (or no whole
// number) comes back as given.
QString Estado(const QString& valor);
// "0 - Gestiones Varias" to "19 - Notificación de  Conductor Habitual"; the
// same for a value without an entry.
QString TipoTramite(const QString& valor);

}  // namespace TextosExpediente

#include "foundation/TextosExpediente.h"

#include <QStringList>

namespace TextosExpediente {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

QString porValor(const QString& valor, const QStringList& textos) {
  bool ok = false;
  const int n = valor.trimmed().toInt(&ok);
  if (!ok || n < 0 || n >= textos.size()) return valor;
  return textos[n];
}
}  // namespace

QString Estado(const QString& valor) {
  static const QStringList t = {u("0 - En curso"),          u("1 - Pdte Duderear"), u("2- Liquidado"),
                                u("3- Pend. documentación"), u("4 - Impedimento"),   u("5 - Anulados"),
                                u("6 - Docum. en admon"),    u("7 - Dispensado"),    u("8 - Fin Indeterminado")};
  return porValor(valor, t);
}

QString TipoTramite(const QString& valor) {
  static const QStringList t = {u("0 - Gestiones Varias"),
                                u("1 - Transferencia"),
                                u("2 - Prorraga"),
                                u("3 - Matriculación"),
                                u("4 - Baja"),
                                u("5 - Duplicado"),
                                u("6 - Tarjeta transporte"),
                                u("7 - S. Visado M. público"),
                                u("8 - S. Visado M. privado"),
                                u("9 - Solicitud de datos"),
                                u("10 - Tarjeta transporte ( nueva )"),
                                u("11 - S. Visado M. privado ( nuevo )"),
                                u("12 - Canje permiso conducción"),
                                u("13 - Sol. licencia cond. ciclomotores"),
                                u("14 - Cuestiones varias"),
                                u("15 - Duplicado Permiso Circulación"),
                                u("16 - Informe Vehículos"),
                                u("17 - Alta de Baja Temporal/ Rehabilitación"),
                                u("18 - Permiso Temporal"),
                                u("19 - Notificación de  Conductor Habitual")};
  return porValor(valor, t);
}

}  // namespace TextosExpediente

#include "taxforms/Mod620Comun.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "taxforms/Mod620Ficheros.h"

#include <QFile>

namespace comun620 {

double numero(const QVariant& v) {
  QString t = TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(v)).trimmed();
  t.replace(',', '.');
  bool ok = false;
  const double d = t.toDouble(&ok);
  return ok ? d : 0.0;
}

std::int32_t entero(const QVariant& v) { return std::int32_t(numero(v)); }

QString fecha(const QVariant& v) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  return d == TorRCom::FechaCero() ? QString() : d.date().toString("dd/MM/yyyy");
}

void SellaEnviada(const db::Recordset& fila) {
  MMain::ConexionBDEmpresa().execute("UPDATE DocTrans SET Trans_Estado = 'E' WHERE Trans_Exp = ? AND Trans_Ref = ?",
                                     {entero(fila.value("NExp")), TorRCom::TextoNoNulo(fila.value("Matricula"))});
}

void SoloPropietario(const QString& ruta) {
  QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::WriteGroup);
}

}  // namespace comun620

namespace Mod620 {

QString FaltanDatos(std::int32_t expediente, const QString& parte) {
  return QString::fromUtf8("Revise los datos del expediente nº ") + QString::number(expediente) +
         ". Faltan los datos del " + parte + ".";
}

}  // namespace Mod620

#include "edition2020/ClaseVehiculo.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "taxforms/Mod06.h"

namespace Mod06 {

QString DescripcionCodigo(const QString& tabla, const QString& codigo) {
  // The table is one of the two fixed names; only the code is the caller's.
  if (tabla.compare(QLatin1String("VCons"), Qt::CaseInsensitive) != 0 &&
      tabla.compare(QLatin1String("VUtil"), Qt::CaseInsensitive) != 0)
    return {};
  const QString sql = "SELECT Descripcion FROM " + tabla + " WHERE Codigo = ?";
  db::RecordsetPtr rs;
  try {
    rs = db::pooled(MMain::ConexionCOMUN).query(sql, {codigo});
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    throw;
  }
  if (rs->eof()) return {};
  const QVariant d = rs->value(0);
  return QStringLiteral(" ") + (d.isNull() ? QString() : d.toString().trimmed());
}

QString DescripcionClaseVehiculo(const QString& codigo) {
  QString r = codigo;
  r += DescripcionCodigo(QStringLiteral("VCons"), codigo.left(2));
  if (codigo.right(2) != QLatin1String("00")) r += DescripcionCodigo(QStringLiteral("VUtil"), codigo.right(2));
  return r.toUpper();
}

}  // namespace Mod06

namespace edicion2020 {

QString CodigoClase(const QVariant& refClasif) {
  if (refClasif.isNull()) return {};
  const QString t = refClasif.toString().trimmed();
  bool ok = false;
  const long long n = t.toLongLong(&ok);
  if (t.isEmpty() || !ok || n < 0) return t;
  return QStringLiteral("%1").arg(n, 4, 10, QChar('0'));
}

void Instala() {
  Mod06::ClaseVehiculo2020() = [](const Mod06::Caso& caso) {
    return Mod06::DescripcionClaseVehiculo(CodigoClase(Mod06::Campo(caso.vehiculo, QStringLiteral("Ref_Clasif"))));
  };
}

}  // namespace edicion2020

#include "invoicing/routines/ConexionFactura.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"

namespace RutComu::detail {

db::Connection& empresa() { return MMain::ConexionBDEmpresa(); }

db::Connection& empresaCadena() {
  db::Connection& abierta = MMain::ConexionBDEmpresa();
  if (abierta.isOpen() && abierta.connectionString() == MMain::ConexionEmpresa) return abierta;
  return db::pooled(MMain::ConexionEmpresa);
}

void ejecutaCadena(const QString& sql, const QVariantList& params, bool mostrar) {
  try {
    empresaCadena().execute(sql, params);
  } catch (const db::Error& e) {
    if (mostrar) ModSQL::MuestraErrorSentencia(e, sql);
    throw db::Error(e.number(), e.description(), sql).withReason(e.reason());
  }
}

db::RecordsetPtr consultaCadena(const QString& sql, const QVariantList& params) {
  try {
    return empresaCadena().query(sql, params);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    throw db::Error(e.number(), e.description(), sql).withReason(e.reason());
  }
}

QDate fechaE(const QVariant& value) {
  // A date is taken as it is, without the round through a local time.
  const QDate d = value.typeId() == QMetaType::QDate ? value.toDate() : TorRCom::FechaNoNula(value).date();
  if (!d.isValid() || d.year() <= 1900) return db::emptyDate();
  return d;
}

QVariant fechaTalCual(const QVariant& value) {
  if (value.isNull() || !value.isValid()) return QVariant();
  // An empty text is the empty date, as the database has always read it.
  if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) return db::emptyDate();
  const QDateTime dt = TorRCom::FechaNoNula(value);
  if (dt.date().year() <= 1900) return db::emptyDate();
  return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
}

double numero(const QVariant& value) {
  if (value.isNull() || !value.isValid()) return 0;
  if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) return 0;
  bool ok = false;
  const double d = value.toDouble(&ok);
  if (ok) return d;
  return TorRCom::detail::aDoble(value);
}

}  // namespace RutComu::detail

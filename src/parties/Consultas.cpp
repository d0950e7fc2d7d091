#include "parties/Consultas.h"

#include "foundation/ModSQL.h"

namespace parties {

namespace {
[[noreturn]] void falla(const db::Error& e, const QString& sql, bool mostrar) {
  if (mostrar) ModSQL::MuestraErrorSentencia(e, sql);
  throw db::Error(e.number(), e.description(), sql);
}
}  // namespace

db::RecordsetPtr Consulta(const QString& cadena, const QString& sql, const db::Params& valores) {
  try {
    return db::pooled(cadena).query(sql, valores);
  } catch (const db::Error& e) {
    falla(e, sql, true);
  }
}

long long Ejecuta(const QString& cadena, const QString& sql, const db::Params& valores, bool mostrarError) {
  try {
    return db::pooled(cadena).execute(sql, valores);
  } catch (const db::Error& e) {
    falla(e, sql, mostrarError);
  }
}

bool Existe(const QString& cadena, const QString& sql, const db::Params& valores) {
  return !Consulta(cadena, sql, valores)->eof();
}

QString PatronLiteral(const QString& texto) {
  QString r;
  for (QChar c : texto) {
    if (c == '!' || c == '%' || c == '_' || c == '[') r += '!';
    r += c;
  }
  return r;
}

}  // namespace parties

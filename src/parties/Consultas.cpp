#include "parties/Consultas.h"

#include "db/RecordSave.h"
#include "foundation/ModSQL.h"

namespace parties {

namespace {
[[noreturn]] void falla(const db::Error& e, const QString& sql, bool mostrar) {
  if (mostrar) ModSQL::MuestraErrorSentencia(e, sql);
  throw db::Error(e.number(), e.description(), sql).withReason(e.reason());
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

namespace {
db::ParentRecord padreParte(bool proveedor, qint64 codigo, const db::Record& leido) {
  return {proveedor ? QStringLiteral("Proveedo") : QStringLiteral("Clientes"), QStringLiteral("cli_cod = ?"), {codigo},
          QStringLiteral("cli_cod"),
          (proveedor ? QStringLiteral("El proveedor ") : QStringLiteral("El cliente ")) + QString::number(codigo), leido};
}
}  // namespace

db::Record IdentidadParte(db::Connection& c, bool proveedor, qint64 codigo) {
  return db::readParent(c, padreParte(proveedor, codigo, {})).read;
}

QString GrabaNotas(db::Connection& c, const QString& tabla, const QString& columna, qint64 codigo,
                   const QString& notas, const QString* leidas, const QString& registro, const db::Record& parte) {
  if (leidas && db::sameValue(notas, *leidas)) return {};
  db::NestedTransaction t(c);
  // Written holding the client or supplier: one deleted at another
  // workstation meanwhile gets no notes under its code.
  const bool proveedor = tabla.compare(QLatin1String("NotProv"), Qt::CaseInsensitive) == 0;
  if (const db::ParentHold h = db::holdParent(c, padreParte(proveedor, codigo, parte)); !h) return h.refusal();
  // The row's hold (a write that changes nothing), then the text as stored.
  const QString donde = " WHERE " + columna + " = ?";
  c.execute("UPDATE " + tabla + " SET Notas = Notas" + donde, {codigo});
  auto rs = c.query("SELECT Notas FROM " + tabla + donde, {codigo});
  const bool existe = !rs->eof();
  const QVariant guardadas = existe ? rs->value(0) : QVariant();
  rs.reset();
  if (leidas && !db::sameValue(guardadas, *leidas)) {
    if (db::sameValue(guardadas, notas)) return {};  // already so
    return db::textoModificadoPorOtro(registro);
  }
  if (existe) {
    if (notas.isEmpty()) c.execute("DELETE FROM " + tabla + donde, {codigo});
    else c.execute("UPDATE " + tabla + " SET Notas = ?" + donde, {notas, codigo});
  } else {
    c.execute("INSERT INTO " + tabla + " (" + columna + ", Notas) VALUES (?, ?)", {codigo, notas});
  }
  t.commit();
  return {};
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

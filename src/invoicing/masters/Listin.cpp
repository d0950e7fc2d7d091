#include "invoicing/masters/Listin.h"

#include "db/RecordSave.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ui/pickers/ElegirCodigos.h"

namespace Listin {

namespace {
// A LIKE pattern in which every character typed matches itself ("!" escapes).
QString Literal(const QString& t) {
  QString r;
  for (QChar ch : t) {
    if (ch == '!' || ch == '%' || ch == '_' || ch == '[') r += '!';
    r += ch;
  }
  return r;
}
const QString kLista = QStringLiteral("SELECT Lis_cod as Código, Lis_Nom as nombre FROM Listin");
}  // namespace

Resolucion ResuelveCodigo(const QString& texto) {
  Resolucion r;
  const QString t = texto.trimmed();
  if (t == "0") {
    r.sql = kLista;
    return r;
  }
  if (!ElegirCodigos::EsNumerico(t)) {
    r.sql = kLista + " WHERE Lis_Nom LIKE " + db::quote(Literal(texto) + "%") + " ESCAPE '!'";
    return r;
  }
  if (t.size() > 6) {
    r.tipo = Resolucion::Tipo::Demasiado;
    return r;
  }
  r.tipo = Resolucion::Tipo::Codigo;
  r.codigo = ElegirCodigos::ParteEntera(t);
  return r;
}

const QStringList& Columnas() {
  static const QStringList c{"Lis_cod", "Lis_Nom", "lis_dom", "lis_cp",  "lis_Pob",
                             "lis_pro", "lis_Tel", "lis_Fax", "Lis_Not1", "Lis_Not2"};
  return c;
}

bool Lee(db::Connection& c, int codigo, QStringList& valores) {
  auto rs = c.query("SELECT " + Columnas().join(',') + " FROM Listin WHERE Lis_cod = ?", {codigo});
  valores.clear();
  if (rs->eof()) return false;
  for (int i = 0; i < Columnas().size(); ++i) valores << TorRCom::TextoNoNulo(rs->value(i));
  return true;
}

QString Graba(db::Connection& c, int codigo, const QStringList& valores, bool nuevo, const QStringList& leidos) {
  const QStringList& col = Columnas();
  if (nuevo) {
    db::Params p{codigo};
    for (int i = 1; i < col.size(); ++i) p << QVariant(valores.value(i));
    c.execute("INSERT INTO Listin (" + col.join(',') + ") VALUES (?" + QString(",?").repeated(col.size() - 1) + ")", p);
    return {};
  }
  // The entry shown: only what was changed here is written, and a field
  // another workstation changed meanwhile is not written over.
  db::Record leida, editada;
  for (int i = 1; i < col.size(); ++i) {
    editada.emplace_back(col[i], valores.value(i));
    if (!leidos.isEmpty()) leida.emplace_back(col[i], leidos.value(i));
  }
  const db::RecordSave r =
      db::saveRecord(c, {QStringLiteral("Listin"), QStringLiteral("Lis_cod = ?"), {codigo}}, leida, editada);
  const QString entrada = QString::fromUtf8("La entrada del listín ") + QString::number(codigo);
  if (r.outcome == db::RecordSave::Missing)
    return entrada + QString::fromUtf8(" ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.");
  // The fields as the window captions them.
  if (r.outcome == db::RecordSave::Conflict)
    return db::textoModificadoPorOtro(
        entrada, db::captionsOf(r.conflicts, {{QStringLiteral("Lis_Nom"), QStringLiteral("Nombre")}, {QStringLiteral("lis_dom"), QStringLiteral("Dirección")}, {QStringLiteral("lis_cp"), QStringLiteral("Cód.Pos")}, {QStringLiteral("lis_Pob"), QStringLiteral("Población")}, {QStringLiteral("lis_pro"), QStringLiteral("Provincia")}, {QStringLiteral("lis_Tel"), QStringLiteral("Teléfono")}, {QStringLiteral("lis_Fax"), QStringLiteral("Fax")}, {QStringLiteral("Lis_Not1"), QStringLiteral("Notas 1")}, {QStringLiteral("Lis_Not2"), QStringLiteral("Notas 2")}}));
  return {};
}

void Borra(db::Connection& c, int codigo) { c.execute("DELETE FROM Listin WHERE Lis_cod = ?", {codigo}); }

int SiguienteCodigo(db::Connection& c) { return ModSQL::SiguienteCodigo(c, "Listin", "Lis_cod", "").toInt(); }

}  // namespace Listin

#include "invoicing/masters/Listin.h"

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

void Graba(db::Connection& c, int codigo, const QStringList& valores, bool nuevo) {
  db::Params p;
  const QStringList& col = Columnas();
  for (int i = 1; i < col.size(); ++i) p << QVariant(valores.value(i));
  if (nuevo) {
    p.prepend(codigo);
    c.execute("INSERT INTO Listin (" + col.join(',') + ") VALUES (?" + QString(",?").repeated(col.size() - 1) + ")", p);
  } else {
    QStringList sets;
    for (int i = 1; i < col.size(); ++i) sets << col[i] + " = ?";
    p << codigo;
    c.execute("UPDATE Listin SET " + sets.join(',') + " WHERE Lis_cod = ?", p);
  }
}

void Borra(db::Connection& c, int codigo) { c.execute("DELETE FROM Listin WHERE Lis_cod = ?", {codigo}); }

int SiguienteCodigo(db::Connection& c) { return ModSQL::SiguienteCodigo(c, "Listin", "Lis_cod", "").toInt(); }

}  // namespace Listin

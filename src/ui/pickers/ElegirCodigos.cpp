#include "ui/pickers/ElegirCodigos.h"

#include "seam/MessageSeam.h"
#include "ui/pickers/ElegirCodigosComun.h"

#include <QRegularExpression>

namespace ElegirCodigos {

Ventanas& Aperturas() {
  static Ventanas v;
  return v;
}

namespace {
// sign, integer part with thousands points, decimal comma; at least one digit
const QRegularExpression& reNumero() {
  static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)\\s*([\\d.]*)(?:,(\\d*))?\\s*$"));
  return re;
}
}  // namespace

bool EsNumerico(const QString& texto) {
  const auto m = reNumero().match(texto);
  if (!m.hasMatch()) return false;
  const QString entera = m.captured(2), decimales = m.captured(3);
  return entera.contains(QRegularExpression("\\d")) || !decimales.isEmpty();
}

QString ParteEntera(const QString& texto) {
  if (!EsNumerico(texto)) return {};
  QString digitos = reNumero().match(texto).captured(2).remove('.');
  while (digitos.size() > 1 && digitos.startsWith('0')) digitos.remove(0, 1);
  return digitos.isEmpty() ? QStringLiteral("0") : digitos;
}

namespace detalle {

QString numeroSql(const QString& texto) {
  if (!EsNumerico(texto)) return {};
  const auto m = reNumero().match(texto);
  QString entera = m.captured(2).remove('.');
  if (entera.isEmpty()) entera = "0";
  QString s = (m.captured(1) == "-" ? "-" : "") + entera;
  if (!m.captured(3).isEmpty()) s += "." + m.captured(3);
  return s;
}

namespace {
Fila primera(db::RecordsetPtr& rs) {
  Fila f;
  if (rs && !rs->eof()) {
    std::vector<QVariant> v;
    for (int i = 0; i < rs->fieldCount(); ++i) v.push_back(rs->value(i));
    f = std::move(v);
  }
  ModSQL::CierraRs(rs);
  return f;
}
}  // namespace

Fila filaConexion(const QString& sql, db::Connection& conexion) {
  db::RecordsetPtr rs;
  ModSQL::AbreRsConexion(rs, sql, ModSQL::adOpenForwardOnly, conexion);
  return primera(rs);
}

Fila filaCadena(const QString& sql, const QString& cadena) {
  db::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs, sql, ModSQL::adOpenForwardOnly, cadena);
  return primera(rs);
}

QString columna(const Fila& fila, int indice) {
  if (!fila || indice < 0 || size_t(indice) >= fila->size()) return {};
  return TorRCom::TextoNoNulo((*fila)[size_t(indice)]);
}

bool ofreceAlta(const Ventanas::Apertura& ventana, const QString& pregunta, const Alta& alta, QString* tagDevuelto,
                bool preguntar, bool* rechazada) {
  if (rechazada) *rechazada = false;
  if (!ventana) {
    // the maintenance window is not there: say that the record does not exist
    const qsizetype q = pregunta.indexOf(QChar(0xBF));  // the opening question mark
    seam::message(q > 0 ? pregunta.left(q).trimmed().prepend(' ') : pregunta, 64, MMain::TituloAplicacion);
    return false;
  }
  if (preguntar && seam::message(pregunta, 4 + 32, MMain::TituloAplicacion) != seam::Yes) {
    if (rechazada) *rechazada = true;
    return false;
  }
  const QString t = ventana(alta);
  if (tagDevuelto) *tagDevuelto = t;
  return true;
}

}  // namespace detalle
}  // namespace ElegirCodigos

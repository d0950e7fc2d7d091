#include "foundation/Bancos.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/Mutilidades.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTime>

namespace Mutilidades {
namespace {

bool soloDigitos(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Trimmed, the last n characters, padded with "0" on the left to n.
QString rellena(const QString& t, int n) { return t.trimmed().right(n).rightJustified(n, '0'); }

}  // namespace

QString DigitoCcc(const QString& digitos) {
  static const int pesos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
  const QString t = digitos.right(10);
  const int desfase = 10 - static_cast<int>(t.size());
  int s = 0;
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c >= '0' && c <= '9') s += pesos[desfase + i] * (c.unicode() - '0');
  }
  const int r = s % 11;
  return QString::number(r == 0 ? 0 : r == 1 ? 1 : 11 - r);
}

QString CalculaDigitosCcc(const QString& bancoOficina, const QString& cuenta) {
  const QString bo = rellena(bancoOficina, 8);
  const QString c = rellena(cuenta, 12);
  return DigitoCcc(bo) + DigitoCcc(c.right(10));
}

bool CompruebaCcc(const QString& bancoOficina, const QString& cuenta, QString& calculados) {
  calculados = CalculaDigitosCcc(bancoOficina, cuenta);
  return rellena(cuenta, 12).left(2) == calculados;
}

int PartaCuentaCompleta(QString& bancoOficina, QString& cuenta) {
  QString t = cuenta.trimmed();
  if (t.size() <= 12) return 0;
  t.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
  if (t.size() != 20 || !soloDigitos(t)) return -1;
  bancoOficina = t.left(8);
  cuenta = t.mid(8);
  return 1;
}

QString TextoCuentaLarga() {
  return QStringLiteral("La cuenta no cabe en el campo. Teclee los 2 dígitos de control y los 10 de la cuenta, "
                        "o los 20 dígitos de la cuenta completa (entidad, oficina, control y cuenta).");
}

QString LetrasANumeros(const QString& texto) {
  QString n;
  for (QChar c : texto.toUpper()) {
    if (c >= '0' && c <= '9') n += c;
    else if (c >= 'A' && c <= 'Z') n += QString::number(c.unicode() - 'A' + 10);
  }
  return n;
}

QString DigitosMod97(const QString& texto) {
  QString n = LetrasANumeros(texto);
  int r = 0;
  // In pieces of nine digits, the remainder carried in front of the rest.
  while (!n.isEmpty()) {
    const QString trozo = n.left(9);
    n.remove(0, trozo.size());
    r = static_cast<int>(trozo.toLongLong() % 97);
    if (!n.isEmpty()) n.prepend(QString::number(r));
  }
  return QString::number(98 - r).rightJustified(2, '0');
}

QString IbanDesdeCcc(const QString& ccc, bool completo) {
  // A Spanish BBAN is 20 digits; anything else makes no IBAN.
  if (ccc.size() != 20 || !soloDigitos(ccc)) return {};
  const QString d = DigitosMod97(ccc + "ES00");
  return completo ? "ES" + d + ccc : d;
}

QString CompruebaIban(const QString& ccc, const QString& ibanTecleado) {
  if (ccc.trimmed().isEmpty()) return ibanTecleado;
  const QString c = IbanDesdeCcc(ccc, true);
  if (ibanTecleado.isEmpty()) return c;
  if (c.isEmpty() || ibanTecleado == c) return ibanTecleado;
  // The paper form (groups of four, any letter case) is the same IBAN.
  QString electronico = ibanTecleado.toUpper();
  electronico.remove(' ');
  if (electronico == c) return c;
  const int r = seam::message(QStringLiteral("El Iban tecleado es erróneo. ¿ Desea cambiarlo por el correcto ?"),
                              36, MMain::TituloAplicacion);
  return r == seam::Yes ? c : ibanTecleado;
}

QString BicDeBanco(const QString& banco) {
  const QString cod = banco.left(4);
  if (cod.size() != 4 || !soloDigitos(cod)) return {};
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs, "SELECT bic FROM bicbanco WHERE cod = " + db::quote(cod), ModSQL::adOpenForwardOnly,
                       MMain::ConexionComun);
  QString bic;
  if (!rs->eof()) bic = TorRCom::TextoNoNulo(rs->value("bic"));
  ModSQL::CierraRs(rs);
  return bic;
}

bool EsBic(const QString& bic) {
  // The BICIdentifier pattern of the pain schemas, whole text only (no
  // trailing line end slips through an anchor).
  static const QRegularExpression forma(
      QRegularExpression::anchoredPattern(QStringLiteral("[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?")));
  return forma.match(bic).hasMatch();
}

QString IdentificadorSepa(const QString& nif, QString& sufijo, QString& pais) {
  if (pais.isEmpty() || pais.size() != 2) pais = QStringLiteral("ES");
  if (sufijo.isEmpty()) sufijo = QStringLiteral("000");
  // The national identifier in its electronic form: upper case, letters and
  // digits only, as the check digits read it.
  QString id;
  for (QChar c : nif.toUpper())
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) id += c;
  const QString d = DigitosMod97(id + pais + "00");
  return (pais + d + sufijo + id).trimmed().leftJustified(35, ' ', true);
}

QString FechaAnsi(const QDate& fecha) { return fecha.toString(QStringLiteral("yyyyMMdd")); }

QString MarcaTiempo() {
  const QTime t = QTime::currentTime();
  return t.toString(QStringLiteral("HHmmss")) + QString::number(t.msec()).rightJustified(5, '0');
}

QString TextoAleatorio(int n) {
  static const QString alfabeto =
      QStringLiteral("ABCDEFGHIJKLMNNOPQRSTUVWXYZ1234567890abcdefghijklmnnopqrstuvwxyz");
  QString t;
  for (int i = 0; i < n; ++i) t += alfabeto[QRandomGenerator::global()->bounded(static_cast<int>(alfabeto.size()))];
  return t;
}

QString IdentificadorFichero(bool fsdd) {
  const QString id = QString(fsdd ? "FSDD" : "") + "PRE" + FechaAnsi(QDate::currentDate()) + MarcaTiempo() +
                     TextoAleatorio(13);
  return id.trimmed().leftJustified(35, ' ', true);
}

bool IbanValido(const QString& iban) {
  QString i = iban.toUpper();
  i.remove(QLatin1Char(' '));
  if (i.size() < 15 || i.size() > 34) return false;
  for (int k = 0; k < i.size(); ++k) {
    const QChar c = i.at(k);
    const bool letra = c >= 'A' && c <= 'Z', digito = c >= '0' && c <= '9';
    if (k < 2 ? !letra : k < 4 ? !digito : !(letra || digito)) return false;
  }
  // The remainder of the number the letters make (A = 10 ... Z = 35), the
  // first four characters moved to the end, taken digit by digit.
  int r = 0;
  for (qsizetype k = 4; k < i.size() + 4; ++k) {
    const char16_t c = i.at(k % i.size()).unicode();
    r = c <= '9' ? (r * 10 + (c - '0')) % 97 : (r * 100 + (c - 'A' + 10)) % 97;
  }
  return r == 1;
}

}  // namespace Mutilidades

namespace ComunF {
bool EsPersonaFisica(const QString& nif) {
  const QString p = nif.left(1);
  return (!p.isEmpty() && p[0].isDigit()) || Mutilidades::EsNifExtranjero(p);
}
}  // namespace ComunF

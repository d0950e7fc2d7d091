#include "db/Importes.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace db::importes {

namespace {

// The creation scripts built into the program (Importes.qrc in CMake).
const char* const kScripts[] = {":/esquema/scripsF/TablasEmpFac.sql", ":/esquema/catalogs/empresas.sql",
                                ":/esquema/catalogs/rakoval.sql", ":/esquema/catalogs/contabilidad.sql",
                                ":/esquema/catalogs/comun.sql", ":/esquema/catalogs/tornal.sql"};

// A table's name as the knowledge keeps it: the last part of a qualified
// name, without brackets or quotes, in lower case.
QString nombreTabla(QString t) {
  t = t.trimmed();
  t = t.mid(t.lastIndexOf('.') + 1);
  t.remove('[').remove(']').remove('"');
  return t.toLower();
}

struct Conocimiento {
  QHash<QString, QHash<QString, Decimales>> porTabla;  // table -> its money columns and their decimals
  QStringList nombres;                                 // "Tabla.Columna"
};

const Conocimiento& conocimiento() {
  static const Conocimiento k = [] {
    Conocimiento r;
    static const QRegularExpression tabla(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+([^\s(]+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression columna(
        QStringLiteral(R"(^\s*\[?(\w+)\]?\s+FLOAT\b[^,]*/\*\s*importe(?:\s+(empresa|exacto))?\s*\*/)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const char* ruta : kScripts) {
      QFile f(QString::fromLatin1(ruta));
      if (!f.open(QIODevice::ReadOnly)) continue;
      QString actual, escrita;
      for (const QString& linea : QString::fromUtf8(f.readAll()).split('\n')) {
        if (const auto m = tabla.match(linea); m.hasMatch()) {
          escrita = m.captured(1);
          actual = nombreTabla(escrita);
          continue;
        }
        if (const auto m = columna.match(linea); m.hasMatch() && !actual.isEmpty()) {
          const QString clase = m.captured(2).toLower();
          r.porTabla[actual].insert(m.captured(1).toLower(), clase == QLatin1String("empresa")  ? Decimales::Empresa
                                                             : clase == QLatin1String("exacto") ? Decimales::Exacto
                                                                                                : Decimales::Centimos);
          r.nombres << escrita + '.' + m.captured(1);
        }
      }
    }
    return r;
  }();
  return k;
}

thread_local int comoVienen = 0;
std::atomic<int> decimalesEmpresa{-1};

// The decimals a write stores in a column of that class; -1 keeps every one.
int decimalesEscritura(Decimales d) {
  switch (d) {
    case Decimales::Centimos: return 2;
    case Decimales::Empresa: return decimalesEmpresa.load();
    case Decimales::Exacto: return -1;
  }
  return -1;
}

bool palabra(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// The pieces of `s` from `desde` parted by its top-level commas, up to the
// top-level ")" that closes them (`hastaCierre`) or, otherwise, up to a
// top-level WHERE or FROM or the end. Quoted texts and brackets are skipped.
QStringList piezas(const QString& s, qsizetype desde, bool hastaCierre, qsizetype* fin = nullptr) {
  QStringList r;
  QString actual;
  int nivel = 0;
  qsizetype i = desde;
  for (; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == '\'' || c == '"' || c == '[') {
      const QChar cierre = c == '[' ? QChar(']') : c;
      const qsizetype j = s.indexOf(cierre, i + 1);
      const qsizetype hasta = j < 0 ? s.size() - 1 : j;
      actual += s.mid(i, hasta - i + 1);
      i = hasta;
      continue;
    }
    if (c == '(') ++nivel;
    if (c == ')') {
      if (nivel == 0 && hastaCierre) break;
      --nivel;
    }
    if (nivel == 0 && c == ',') {
      r << actual;
      actual.clear();
      continue;
    }
    if (nivel == 0 && !hastaCierre && (i == 0 || !palabra(s[i - 1]))) {
      bool corta = false;
      for (const QLatin1String w : {QLatin1String("WHERE"), QLatin1String("FROM")})
        if (QStringView(s).mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0 &&
            (i + w.size() >= s.size() || !palabra(s[i + w.size()])))
          corta = true;
      if (corta) break;
    }
    actual += c;
  }
  r << actual;
  if (fin) *fin = i;
  return r;
}

// The "?" of a text outside its quoted parts.
int marcas(const QString& s) {
  int n = 0;
  QChar comilla;
  for (const QChar c : s) {
    if (!comilla.isNull()) {
      if (c == comilla) comilla = QChar();
      continue;
    }
    if (c == '\'' || c == '"') comilla = c;
    else if (c == '?') ++n;
  }
  return n;
}

QString sinCalificar(QString columna) {
  columna = columna.trimmed();
  columna = columna.mid(columna.lastIndexOf('.') + 1);
  return columna.remove('[').remove(']').remove('"').toLower();
}

}  // namespace

QList<Asignacion> asignaciones(const QString& sql, QString* tabla) {
  QList<Asignacion> r;
  static const QRegularExpression insert(QStringLiteral(R"(^\s*INSERT\s+INTO\s+([^\s(]+)\s*\()"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression valores(QStringLiteral(R"(\G\s*(?:VALUES\s*\(|SELECT\s+(?:DISTINCT\s+|TOP\s+\d+\s+)?))"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression update(QStringLiteral(R"(^\s*UPDATE\s+([^\s]+)\s+SET\s)"),
                                         QRegularExpression::CaseInsensitiveOption);
  if (const auto m = insert.match(sql); m.hasMatch()) {
    if (tabla) *tabla = m.captured(1);
    qsizetype fin = 0;
    const QStringList cols = piezas(sql, m.capturedEnd(), true, &fin);
    const auto v = valores.match(sql, fin + 1);
    if (!v.hasMatch()) return r;
    const bool select = v.captured(0).trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    // VALUES (...), (...): each row of values in its turn
    static const QRegularExpression otraFila(QStringLiteral(R"(\G\s*,\s*\()"));
    for (qsizetype desde = v.capturedEnd();;) {
      qsizetype cierre = 0;
      const QStringList vals = piezas(sql, desde, !select, &cierre);
      for (qsizetype i = 0; i < cols.size() && i < vals.size(); ++i)
        r << Asignacion{cols[i].trimmed(), vals[i].trimmed()};
      const auto fila = select ? QRegularExpressionMatch() : otraFila.match(sql, cierre + 1);
      if (!fila.hasMatch()) break;
      desde = fila.capturedEnd();
    }
    return r;
  }
  if (const auto m = update.match(sql); m.hasMatch()) {
    if (tabla) *tabla = m.captured(1);
    for (const QString& par : piezas(sql, m.capturedEnd(), false)) {
      const qsizetype igual = par.indexOf('=');
      if (igual > 0) r << Asignacion{par.left(igual).trimmed(), par.mid(igual + 1).trimmed()};
    }
  }
  return r;
}

namespace {

// The positions among the statement's "?" bound to money columns, with the
// decimals each is stored at.
Posiciones posiciones(const QString& sql) {
  Posiciones r;
  QString tabla;
  const QList<Asignacion> lista = asignaciones(sql, &tabla);
  if (lista.isEmpty()) return r;
  const auto& porTabla = conocimiento().porTabla;
  const auto t = porTabla.constFind(nombreTabla(tabla));
  if (t == porTabla.constEnd()) return r;
  int marca = 0;
  for (const Asignacion& a : lista) {
    if (a.expresion == QLatin1String("?"))
      if (const auto c = t->constFind(sinCalificar(a.columna)); c != t->constEnd()) r << std::pair{marca, *c};
    marca += marcas(a.expresion);
  }
  return r;
}

}  // namespace

namespace {

using Entero = __int128;

// 10^n as a 128-bit integer; n from 0 to 38.
Entero potencia(int n) {
  Entero p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// |a| x 10^n fits a 128-bit integer with room to add.
bool cabe(Entero a, int n) {
  if (n > 37) return a == 0;
  const Entero limite = potencia(37);
  for (int i = 0; i < n; ++i) {
    if (a > limite || a < -limite) return false;
    a *= 10;
  }
  return true;
}

// n / d rounded half away from zero (d > 0).
Entero divideAlMedio(Entero n, Entero d) {
  Entero q = n / d;
  const Entero r = n % d;
  const Entero doble = (r < 0 ? -r : r) * 2;
  if (doble >= d) q += n < 0 ? -1 : 1;
  return q;
}

// digitos x 10^-escala as the nearest double (the division of two exact
// integers is rounded once).
double aDoble(Entero digitos, int escala) {
  if (escala <= 0) return double(digitos) * std::pow(10.0, double(-escala));
  if (escala <= 22 && digitos < (Entero(1) << 53) && digitos > -(Entero(1) << 53))
    return double(digitos) / std::pow(10.0, double(escala));
  // larger mantissas: through the decimal text, which strtod reads exactly
  char buf[64];
  bool negativo = digitos < 0;
  Entero a = negativo ? -digitos : digitos;
  int n = 0;
  char inv[48];
  do {
    inv[n++] = char('0' + int(a % 10));
    a /= 10;
  } while (a != 0);
  int k = 0;
  if (negativo) buf[k++] = '-';
  while (n > 0) buf[k++] = inv[--n];
  std::snprintf(buf + k, sizeof buf - std::size_t(k), "e%d", -escala);
  return std::strtod(buf, nullptr);
}

// 10^0 to 10^22, each exact in 128 bits.
constexpr auto kPotencias = [] {
  std::array<unsigned __int128, 23> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// The 15 significant digits of an amount from 1e-8 to under 1e15, worked
// out from the double's own bits: its exact value (a 53-bit integer over a
// power of two) scaled by the power of ten that leaves 15 digits before the
// point, in 128-bit integers, then rounded to the nearest (an exact half to
// the even digit, as the decimal text is written). The same digits the text
// gives, at a fraction of its cost; nullopt outside that range.
std::optional<Decimal> decimalDeBits(double valor) {
  const double a = std::fabs(valor);
  if (!(a >= 1e-8 && a < 1e15)) return std::nullopt;
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const int exponente = int(bits >> 52);  // a normal double in this range
  const std::uint64_t mantisa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
  const int desplaza = 1075 - exponente;  // a = mantisa / 2^desplaza, from 3 to 79
  // The power of ten under a, from that of two (it may fall one short).
  int k = ((exponente - 1023) * 78913) >> 18;
  for (int intento = 0; intento < 3; ++intento) {
    const int escala = 14 - k;
    if (escala < 0 || escala > 22) return std::nullopt;
    const unsigned __int128 x = static_cast<unsigned __int128>(mantisa) * kPotencias[std::size_t(escala)];
    const unsigned __int128 entera = x >> desplaza;
    if (entera >= kPotencias[15]) {
      ++k;
      continue;
    }
    if (entera < kPotencias[14]) {
      --k;
      continue;
    }
    const unsigned __int128 resto = x & ((static_cast<unsigned __int128>(1) << desplaza) - 1);
    const unsigned __int128 mitad = static_cast<unsigned __int128>(1) << (desplaza - 1);
    auto digitos = static_cast<std::uint64_t>(entera);
    if (resto > mitad || (resto == mitad && (digitos & 1) != 0)) ++digitos;
    int e = escala;
    while (e > 0 && digitos % 10 == 0) digitos /= 10, --e;
    const auto d = static_cast<Entero>(digitos);
    return Decimal{valor < 0 ? -d : d, e};
  }
  return std::nullopt;
}

}  // namespace

namespace {

// From 10^11 fifteen digits no longer reach an amount's fourth decimal; up
// to 2^39 (549.755.813.888) the doubles are at most 0,000061 apart, so each
// amount of up to four decimals has a double of its own whose shortest text
// gives it back, and a double one step off one (a sum's error) lies more
// than half a step from every other: its shortest text has five decimals
// or more, and it is read to its 15 digits.
constexpr double kDesdeCuatroDecimales = 1e11;
constexpr double kHastaCuatroDecimales = 549755813888.0;  // 2^39

// The amount of up to four decimals whose nearest double `valor` is, from
// its shortest text (std::to_chars, the fewest digits that read back as the
// same double); nullopt when that text has more decimals.
std::optional<Decimal> decimalCorto(double valor) {
  char buf[48];
  const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
  if (r.ec != std::errc()) return std::nullopt;
  Entero digitos = 0;
  int escala = -1;
  bool negativo = false;
  for (const char* q = buf; q < r.ptr; ++q) {
    if (*q == '-') negativo = true;
    else if (*q == '.') escala = 0;
    else {
      digitos = digitos * 10 + (*q - '0');
      if (escala >= 0) ++escala;
    }
  }
  escala = std::max(escala, 0);
  if (escala > 4) return std::nullopt;
  while (escala > 0 && digitos % 10 == 0) digitos /= 10, --escala;
  return Decimal{negativo ? -digitos : digitos, escala};
}

}  // namespace

double limiteImporte(int decimales) {
  if (decimales < 0 || decimales > 6) return 0;
  if (decimales == 4) return kHastaCuatroDecimales;
  return std::pow(10.0, 15 - decimales);
}

bool cabeExacto(const Decimal& importe, int decimales) {
  Decimal r = redondeado(importe, decimales);
  while (r.escala > 0 && r.digitos % 10 == 0) r.digitos /= 10, --r.escala;
  const Decimal leido = decimal(valor(r));
  return leido.digitos == r.digitos && leido.escala == r.escala;
}

QString textoImporte(const Decimal& importe, int decimales) {
  const Decimal r = redondeado(importe, std::max(decimales, 0));
  Entero a = r.digitos < 0 ? -r.digitos : r.digitos;
  QString cifras;
  do {
    cifras.prepend(QChar('0' + int(a % 10)));
    a /= 10;
  } while (a != 0);
  const int escala = std::max(r.escala, 0);
  while (cifras.size() <= escala) cifras.prepend('0');
  QString entera = cifras.left(cifras.size() - escala);
  for (qsizetype i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, '.');
  QString t = (r.digitos < 0 ? QStringLiteral("-") : QString()) + entera;
  if (escala > 0) t += ',' + cifras.right(escala);
  return t;
}

Decimal decimal(double valor) {
  if (!std::isfinite(valor) || valor == 0) return {};
  if (const double a = std::fabs(valor); a >= kDesdeCuatroDecimales && a < kHastaCuatroDecimales)
    if (const std::optional<Decimal> d = decimalCorto(valor)) return *d;
  if (const std::optional<Decimal> d = decimalDeBits(valor)) return *d;
  char buf[40];
  // A double holds 15 significant decimal digits: read to them, it gives
  // back every decimal of up to 15 digits it was formed from (2.675 stored
  // as 2.67499999999999982...), and a sum's or a product's error beyond
  // them (1.0049999999999999 for 1.005) is left out before the half is
  // judged.
  const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, 14);
  const char* p = buf;
  const bool negativo = *p == '-';
  if (negativo) ++p;
  const char* const tope = r.ptr;
  const char* e = std::find(p, tope, 'e');
  // The zeros that end the mantissa are left out of its digits (15 at most:
  // a 64-bit integer), counted to put back those the scale keeps.
  const char* fin = e;
  while (fin > p && fin[-1] == '0') --fin;
  const int ceros = int(e - fin);
  std::int64_t mantisa = 0;
  int fraccion = 0;
  bool tras = false;
  for (const char* q = p; q < fin; ++q) {
    if (*q == '.') {
      tras = true;
      continue;
    }
    mantisa = mantisa * 10 + (*q - '0');
    if (tras) ++fraccion;
  }
  int exponente = 0;
  if (e < tope) std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), tope, exponente);
  // the scale of all 15 digits; the zeros that end them go while it stays
  // above 0
  const int entera = fraccion + ceros - exponente;
  const int quita = std::min(ceros, std::max(entera, 0));
  Entero digitos = Entero(mantisa) * potencia(ceros - quita);
  int escala = entera - quita;
  if (escala < 0) {
    if (!cabe(digitos, -escala)) return {negativo ? -digitos : digitos, escala};
    digitos *= potencia(-escala);
    escala = 0;
  }
  return {negativo ? -digitos : digitos, escala};
}

double redondea(const Decimal& valor, int decimales) {
  if (valor.escala <= decimales || valor.escala < 0) return aDoble(valor.digitos, valor.escala);
  const int quita = valor.escala - decimales;
  if (quita > 38) return 0.0;
  return aDoble(divideAlMedio(valor.digitos, potencia(quita)), decimales);
}

double redondea(double valor, int decimales) {
  if (!std::isfinite(valor)) return valor;
  const double r = redondea(decimal(valor), decimales);
  return r == 0 ? 0.0 : r;  // no negative zero
}

namespace {

// Both decimals at the same scale (the larger), when the digits fit.
bool alinea(Decimal& a, Decimal& b) {
  if (a.escala < 0 || b.escala < 0) return false;
  Decimal& menor = a.escala < b.escala ? a : b;
  const int sube = std::max(a.escala, b.escala) - menor.escala;
  if (!cabe(menor.digitos, sube)) return false;
  menor.digitos *= potencia(sube);
  menor.escala += sube;
  return true;
}

}  // namespace

Decimal operator+(const Decimal& a, const Decimal& b) {
  Decimal x = a, y = b;
  if (!alinea(x, y)) return decimal(valor(a) + valor(b));
  return {x.digitos + y.digitos, x.escala};
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + Decimal{-b.digitos, b.escala}; }

Decimal operator*(const Decimal& a, const Decimal& b) {
  if (a.digitos == 0 || b.digitos == 0) return {};
  const Entero lim = potencia(37);
  const Entero ax = a.digitos < 0 ? -a.digitos : a.digitos, ay = b.digitos < 0 ? -b.digitos : b.digitos;
  if (ax > lim / ay || a.escala < 0 || b.escala < 0 || a.escala + b.escala > 38)
    return decimal(valor(a) * valor(b));
  return {a.digitos * b.digitos, a.escala + b.escala};
}

Decimal centesimas(const Decimal& a) {
  if (a.escala > 36) return decimal(valor(a) / 100);
  return {a.digitos, a.escala + 2};
}

double valor(const Decimal& a) { return aDoble(a.digitos, a.escala); }

Decimal redondeado(const Decimal& a, int decimales) {
  if (a.escala > decimales) {
    const int quita = a.escala - decimales;
    if (quita > 38) return {0, decimales};
    return {divideAlMedio(a.digitos, potencia(quita)), decimales};
  }
  if (!cabe(a.digitos, decimales - a.escala)) return a;
  return {a.digitos * potencia(decimales - a.escala), decimales};
}

double valorGuardado(const Decimal& a) {
  Entero d = a.digitos;
  int escala = a.escala;
  // Cut toward zero, a digit at a time, to the first decimal its nearest
  // double reads back as (fifteen digits at the latest): the stored sum
  // then rounds as the exact one at every decimal short of those it keeps.
  for (;; d /= 10, --escala) {
    while (escala > 0 && d % 10 == 0) d /= 10, --escala;
    const double r = aDoble(d, escala);
    if (escala <= 0) return r == 0 ? 0.0 : r;
    const Decimal leido = decimal(r);
    if (leido.digitos == d && leido.escala == escala) return r == 0 ? 0.0 : r;
  }
}

double redondeaCociente(const Decimal& x, const Decimal& d, int decimales) {
  if (d.digitos == 0) return 0.0;
  if (x.digitos == 0) return 0.0;
  if (x.escala < 0 || d.escala < 0) return redondea(valor(x) / valor(d), decimales);
  Entero n = x.digitos, den = d.digitos;
  if (den < 0) {
    den = -den;
    n = -n;
  }
  const int e = decimales + d.escala - x.escala;  // Q = n 10^e / den
  if (e >= 0) {
    if (!cabe(n, e)) return redondea(valor(x) / valor(d), decimales);
    n *= potencia(e);
  } else {
    if (-e > 38 || !cabe(den, -e)) return 0.0;
    den *= potencia(-e);
  }
  const double r = aDoble(divideAlMedio(n, den), decimales);
  return r == 0 ? 0.0 : r;
}

double redondeaProducto(double a, double b, double divisor, int decimales) {
  const Decimal x = decimal(a), y = decimal(b), d = decimal(divisor);
  if (d.digitos == 0 || x.digitos == 0 || y.digitos == 0 || x.escala < 0 || y.escala < 0 || d.escala < 0)
    return redondea(divisor == 0 ? 0.0 : a * b / divisor, decimales);
  // a x b / divisor = (x y / d) x 10^(d.escala - x.escala - y.escala)
  const bool cabeProducto = [&] {
    const Entero lim = potencia(37);
    const Entero ax = x.digitos < 0 ? -x.digitos : x.digitos, ay = y.digitos < 0 ? -y.digitos : y.digitos;
    return ax <= lim / ay;
  }();
  if (!cabeProducto) return redondea(a * b / divisor, decimales);
  return redondeaCociente(Decimal{x.digitos * y.digitos, x.escala + y.escala}, d, decimales);
}

long long centimos(double euros) {
  // Most amounts are whole cents but for the double's error, and are told
  // without writing out their digits: below 10^7 a double within 10^-7 cents
  // of a whole number of cents is that number at its 15 significant digits
  // too (those differ from it by 5 x 10^-7 cents at most), far from a half.
  if (std::fabs(euros) < 1e7) {
    const double c = euros * 100, entero = std::round(c);
    if (std::fabs(c - entero) < 1e-7) return (long long)entero;
  }
  const Decimal d = decimal(euros);
  if (d.escala < 0) return (long long)std::llround(euros * 100);
  if (d.escala <= 2) return (long long)(d.digitos * potencia(2 - d.escala));
  return (long long)divideAlMedio(d.digitos, potencia(d.escala - 2));
}

namespace {
// Whether the server would keep morvan_sys.round out of the statement for
// this argument: it writes an SQL function into the statement unless an
// argument the function reads more than once (morvan_sys.importe reads it
// four times) holds a subquery or costs more than ten operators, as a
// rounding within a rounding does; then it would run the function as a query
// of its own for every row. Told from the text: a subquery, a rounding, or
// ten operators.
bool argumentoCaro(const QString& expresion) {
  static const QRegularExpression anidado(QStringLiteral(R"(\b(SELECT|ROUND|REDONDEA)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
  if (anidado.match(expresion).hasMatch()) return true;
  // an operator of two signs (<=, <>) counts once
  int operadores = 0;
  bool enTexto = false, tras = false;
  for (const QChar ch : expresion) {
    if (ch == u'\'') enTexto = !enTexto;
    const bool signo = !enTexto && QStringView(u"+-*/=<>").contains(ch);
    if (signo && !tras) ++operadores;
    tras = signo;
  }
  return operadores >= 10;
}
}  // namespace

QString redondeoSql(const QString& expresion, int decimales) {
  // On both engines ROUND and REDONDEA of a double are redondea: the
  // server's morvan_sys.round reads it as decimal() does (morvan_sys.importe)
  // and rounds that NUMERIC half away from zero, written into the statement;
  // morvan_sys.redondea is the same in one call, for an argument the server
  // would not write in (argumentoCaro). The embedded engine's ROUND and
  // REDONDEA are redondea itself (registerSqliteFunctions).
  return QString(argumentoCaro(expresion) ? "CAST(REDONDEA(CAST((" : "CAST(ROUND(CAST((") + expresion + ") AS FLOAT), " +
         QString::number(decimales) + ") AS FLOAT)";
}

QString alCentimo(const QString& expresion) { return redondeoSql(expresion, 2); }

bool esImporte(const QString& tabla, const QString& columna) {
  const auto& porTabla = conocimiento().porTabla;
  const auto t = porTabla.constFind(nombreTabla(tabla));
  return t != porTabla.constEnd() && t->contains(sinCalificar(columna));
}

std::optional<Decimales> decimalesDe(const QString& tabla, const QString& columna) {
  const auto& porTabla = conocimiento().porTabla;
  const auto t = porTabla.constFind(nombreTabla(tabla));
  if (t == porTabla.constEnd()) return std::nullopt;
  const auto c = t->constFind(sinCalificar(columna));
  if (c == t->constEnd()) return std::nullopt;
  return *c;
}

void ponDecimalesEmpresa(int decimales) { decimalesEmpresa = decimales; }

QVariant comoSeGuarda(const QString& tabla, const QString& columna, const QVariant& valor) {
  const int tipo = valor.typeId();
  if (valor.isNull() || (tipo != QMetaType::Double && tipo != QMetaType::Float)) return valor;
  const std::optional<Decimales> d = decimalesDe(tabla, columna);
  const int n = d ? decimalesEscritura(*d) : -1;
  return n < 0 ? valor : QVariant(redondea(valor.toDouble(), n));
}

QStringList columnas() { return conocimiento().nombres; }

ComoVienen::ComoVienen() { ++comoVienen; }
ComoVienen::~ComoVienen() { --comoVienen; }

namespace {
bool insertaOActualiza(const QString& sql) {
  const QStringView inicio = QStringView(sql).trimmed().left(6);
  return inicio.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0 ||
         inicio.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0;
}
}  // namespace

Posiciones posicionesEscritura(const QString& sql) { return insertaOActualiza(sql) ? posiciones(sql) : Posiciones{}; }

void redondeaEscritura(const Posiciones& lugares, Params& params) {
  if (lugares.isEmpty() || params.isEmpty() || comoVienen > 0) return;
  for (const auto& [i, d] : lugares) {
    if (i >= params.size()) continue;
    const QVariant& v = std::as_const(params)[i];
    const int tipo = v.typeId();
    const int n = decimalesEscritura(d);
    if (n < 0 || v.isNull() || (tipo != QMetaType::Double && tipo != QMetaType::Float)) continue;
    const double dado = v.toDouble();
    const double redondeado = redondea(dado, n);
    // The list is copied only when a value changes: a double already exact
    // to its cents (bit for bit, so a -0 still becomes what redondea gives)
    // is left as it is.
    if (tipo == QMetaType::Double && std::bit_cast<quint64>(redondeado) == std::bit_cast<quint64>(dado)) continue;
    params[i] = redondeado;
  }
}

void redondeaEscritura(const QString& sql, Params& params) {
  if (params.isEmpty() || comoVienen > 0 || !insertaOActualiza(sql)) return;
  // Each statement text is read once per thread.
  thread_local QHash<QString, Posiciones> vistas;
  auto it = vistas.constFind(sql);
  if (it == vistas.constEnd()) {
    if (vistas.size() > 4096) vistas.clear();
    it = vistas.insert(sql, posiciones(sql));
  }
  redondeaEscritura(*it, params);
}

QStringList tablasDe(const QString& sentencia) {
  QStringList r;
  static const QRegularExpression desde(QStringLiteral(R"(\b(?:FROM|JOIN)\s+([\w\.\[\]"]+))"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression mas(QStringLiteral(R"(\G\s*(?:(?:AS\s+)?\w+\s*)?,\s*([\w\.\[\]"]+))"),
                                      QRegularExpression::CaseInsensitiveOption);
  auto it = desde.globalMatch(sentencia);
  while (it.hasNext()) {
    const auto m = it.next();
    r << m.captured(1);
    // "FROM a x, b y": the tables listed after the first one
    qsizetype p = m.capturedEnd();
    for (auto n = mas.match(sentencia, p); n.hasMatch(); n = mas.match(sentencia, p)) {
      r << n.captured(1);
      p = n.capturedEnd();
    }
  }
  return r;
}

bool esExpresionImporte(const QString& expresion, const QStringList& tablas) {
  static const QRegularExpression columna(
      QStringLiteral(R"(^\s*(?:(?:SUM|MIN|MAX|ABS|ROUND)\s*\(\s*)?((?:[\w\[\]"]+\.)*[\w\[\]"]+)\s*(?:,\s*\d+\s*)?\)?\s*$)"),
      QRegularExpression::CaseInsensitiveOption);
  const auto m = columna.match(expresion);
  if (!m.hasMatch()) return false;
  const QString col = m.captured(1);
  for (const QString& t : tablas)
    if (esImporte(t, col)) return true;
  return false;
}

}  // namespace db::importes

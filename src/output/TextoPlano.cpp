#include "output/TextoPlano.h"

#include "foundation/TorRCom.h"
#include "files/Escritura.h"
#include "ini/Ansi.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace TextoPlano {

QString Izq(const QString& texto, int n) {
  if (n <= 0) return {};
  return (ansi::asWritten(texto) + QString(n, ' ')).left(n);
}

QString Der(const QString& texto, int n) {
  if (n <= 0) return {};
  return (QString(n, ' ') + ansi::asWritten(texto)).right(n);
}

QString Campo(const QString& texto) { return ansi::asWritten(texto); }

Linea& Linea::campo(const QString& t) {
  texto_ += Campo(t);
  return *this;
}

Linea& Linea::blancos(int n) {
  if (n > 0) texto_ += QString(n, ' ');
  return *this;
}
Linea& Linea::tal(const QString& t) {
  texto_ += t;
  return *this;
}
Linea& Linea::izq(const QString& t, int n) {
  texto_ += Izq(t, n);
  return *this;
}
Linea& Linea::der(const QString& t, int n) {
  texto_ += Der(t, n);
  return *this;
}

QString Formato(double valor, const QString& mascara) {
  const QStringView m(mascara);
  const qsizetype punto = m.indexOf(u'.');
  const QStringView entera = punto < 0 ? m : m.left(punto);
  bool miles = false;
  int minEntera = 0;
  for (const QChar c : entera) {
    if (c == u',') miles = true;
    else if (c == u'0') ++minEntera;
  }
  int decimales = 0, minDecimales = 0;
  if (punto >= 0)
    for (const QChar c : m.mid(punto + 1)) {
      if (c == u'0' || c == u'#') ++decimales;
      if (c == u'0') minDecimales = decimales;
    }
  const double r = TorRCom::Redondea(valor, std::uint8_t(decimales));
  // The magnitude's digits, a point and its decimals; in a buffer of the
  // stack for any amount (a list formats several a row).
  char buffer[400];
  QByteArray grande;
  const char* digitos = buffer;
  qsizetype largo = 0;
  const double magnitud = std::fabs(r);
  if (std::isfinite(magnitud) && magnitud < 1e300 && decimales <= 60) {
    largo = std::to_chars(buffer, buffer + sizeof buffer, magnitud, std::chars_format::fixed, decimales).ptr - buffer;
  } else {
    grande = QString::number(magnitud, 'f', decimales).toLatin1();
    digitos = grande.constData();
    largo = grande.size();
  }
  const qsizetype p = decimales > 0 ? QByteArrayView(digitos, largo).indexOf('.') : -1;
  QByteArrayView ent(digitos, p < 0 ? largo : p);
  QByteArrayView frac = decimales > 0 ? QByteArrayView(digitos + p + 1, largo - p - 1) : QByteArrayView();
  while (frac.size() > minDecimales && frac.endsWith('0')) frac.chop(1);
  if (ent == "0") ent = {};
  const qsizetype ceros = std::max<qsizetype>(0, minEntera - ent.size());
  const qsizetype cifras = ceros + ent.size();
  const auto distinta = [](QByteArrayView v) {  // a digit other than 0
    return std::any_of(v.begin(), v.end(), [](char c) { return c >= '1' && c <= '9'; });
  };
  // A negative amount shows its sign when a digit shown is not 0.
  const bool signo = r < 0 && (distinta(ent) || distinta(frac));
  const qsizetype puntos = miles && cifras > 0 ? (cifras - 1) / 3 : 0;
  QString s(qsizetype(signo) + cifras + puntos + (punto >= 0 ? 1 + frac.size() : 0), Qt::Uninitialized);
  QChar* d = s.data();
  if (signo) *d++ = u'-';
  for (qsizetype i = 0; i < cifras; ++i) {
    if (miles && i > 0 && (cifras - i) % 3 == 0) *d++ = u'.';
    *d++ = QLatin1Char(i < ceros ? '0' : ent[i - ceros]);
  }
  if (punto >= 0) {
    *d++ = u',';
    for (const char c : frac) *d++ = QLatin1Char(c);
  }
  return s;
}

QString FormatoValor(const QVariant& valor, const QString& mascara) {
  if (valor.isNull() || !valor.isValid()) return {};
  if (valor.typeId() == QMetaType::QString) {
    static const QRegularExpression soloCifras(QStringLiteral("^[0-9]+$"));
    const QString t = valor.toString();
    const QString recortado = t.trimmed();
    if (!soloCifras.match(recortado).hasMatch()) return t;
    return Formato(recortado.toDouble(), mascara);
  }
  bool ok = false;
  const double d = valor.toDouble(&ok);
  return ok ? Formato(d, mascara) : valor.toString();
}

QString FormatoFecha(const QDate& fecha, const QString& mascara) {
  if (!fecha.isValid()) return {};
  const bool corto = mascara.compare(QLatin1String("dd/mm/yy"), Qt::CaseInsensitive) == 0;
  const int ano = fecha.year();
  if (ano < 1000 || ano > 9999) return fecha.toString(corto ? QStringLiteral("dd/MM/yy") : QStringLiteral("dd/MM/yyyy"));
  // "dd/MM/yyyy" or "dd/MM/yy" put together digit by digit (a list writes
  // one a row).
  char b[10] = {char('0' + fecha.day() / 10), char('0' + fecha.day() % 10), '/',
                char('0' + fecha.month() / 10), char('0' + fecha.month() % 10), '/',
                char('0' + ano / 1000), char('0' + ano / 100 % 10), char('0' + ano / 10 % 10), char('0' + ano % 10)};
  return corto ? QString::fromLatin1(b, 6) + QLatin1StringView(b + 8, 2) : QString::fromLatin1(b, 10);
}

QByteArray Bytes(const QStringList& lineas) {
  QByteArray b;
  for (const QString& l : lineas) b += ansi::encode(l) + "\r\n";
  return b;
}

Fichero& Fichero::operator<<(const QString& linea) {
  lineas_ << linea;
  return *this;
}

void Fichero::blancas(int n) {
  for (int i = 0; i < n; ++i) lineas_ << QString();
}

void Fichero::escribe(const QString& ruta) const { EscribeBytes(ruta, bytes()); }

void EscribeBytes(const QString& ruta, const QByteArray& datos, bool* permiso) {
  if (permiso) *permiso = false;
  QDir().mkpath(QFileInfo(ruta).path());
  try {
    ficheros::EscribeEntero(ruta, datos, ficheros::lector::Texto());
  } catch (const ficheros::Error&) {
    if (permiso) *permiso = ficheros::SinPermiso(ruta);
    throw;
  }
}

}  // namespace TextoPlano

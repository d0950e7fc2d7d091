#include "mail/MimeCorreo.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QTimeZone>
#include <random>

namespace correo {
namespace {

const char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
const char* const kDias[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMeses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString dos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

bool fueraDeLatin1(const QString& t) {
  for (QChar c : t)
    if (c.unicode() > 0xFF) return true;
  return false;
}

}  // namespace

QByteArray EncodeBase64Bytes(const QByteArray& datos) {
  QByteArray salida;
  salida.reserve(datos.size() * 4 / 3 + datos.size() / 57 * 2 + 8);
  const auto* b = reinterpret_cast<const unsigned char*>(datos.constData());
  const qsizetype n = datos.size();
  int grupos = 0;
  for (qsizetype i = 0; i < n; i += 3) {
    if (grupos == 19) {
      salida += "\r\n";
      grupos = 0;
    }
    const unsigned b1 = b[i], b2 = i + 1 < n ? b[i + 1] : 0, b3 = i + 2 < n ? b[i + 2] : 0;
    salida += kAlfabeto[b1 >> 2];
    salida += kAlfabeto[((b1 & 3) << 4) | (b2 >> 4)];
    salida += i + 1 < n ? kAlfabeto[((b2 & 15) << 2) | (b3 >> 6)] : '=';
    salida += i + 2 < n ? kAlfabeto[b3 & 63] : '=';
    ++grupos;
  }
  salida += "\r\n";
  return salida;
}

QString EncodeBase64Text(const QString& texto) {
  if (texto.isEmpty()) return {};
  return QString::fromLatin1(EncodeBase64Bytes(texto.toLatin1()));
}

QString DecodeBase64String(const QString& str2Decode) {
  QByteArray bytes;
  const QString alfabeto = QString::fromLatin1(kAlfabeto);
  for (qsizetype pos = 0; pos < str2Decode.size(); pos += 4) {
    int v[4] = {0, 0, 0, 0};
    int leidos = 4;
    for (int k = 0; k < 4; ++k) {
      if (pos + k >= str2Decode.size()) break;  // missing at the end: value 0
      const qsizetype p = alfabeto.indexOf(str2Decode.at(pos + k));
      if (p < 0) return {};
      if (p == 64) {
        leidos = k;
        break;
      }
      v[k] = int(p);
    }
    if (leidos >= 2) bytes += char(v[0] * 4 + v[1] / 16);
    if (leidos >= 3) bytes += char((v[1] % 16) * 16 + v[2] / 4);
    if (leidos >= 4) bytes += char((v[2] % 4) * 64 + v[3]);
    if (leidos < 4) break;
  }
  return QString::fromLatin1(bytes);
}

QByteArray UUEncodeLine(const QByteArray& bytes) {
  if (bytes.size() > 63) return {};
  auto uu = [](unsigned v) { return v == 0 ? '`' : char(32 + v); };
  QByteArray salida;
  salida += uu(unsigned(bytes.size()));
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; i += 3) {
    const qsizetype en = std::min<qsizetype>(3, n - i);
    const unsigned b1 = b[i], b2 = en > 1 ? b[i + 1] : 0, b3 = en > 2 ? b[i + 2] : 0;
    const unsigned v[4] = {b1 >> 2, ((b1 & 3) << 4) | (b2 >> 4), ((b2 & 15) << 2) | (b3 >> 6), b3 & 63};
    for (qsizetype k = 0; k <= en; ++k) salida += uu(v[k]);
    if (en == 1) salida += "==";
    if (en == 2) salida += "=";
  }
  return salida;
}

QString PrepareMessageText(const QString& texto) {
  if (texto.isEmpty()) return texto;
  QString sep;
  if (texto.contains(QLatin1String("\r\n"))) sep = QStringLiteral("\r\n");
  else if (texto.contains(QLatin1Char('\r'))) sep = QStringLiteral("\r");
  const QStringList lineas = sep.isEmpty() ? QStringList{texto} : texto.split(sep);
  const QString corte = sep.isEmpty() ? QStringLiteral("\r\n") : sep;
  QStringList salida;
  for (QString l : lineas) {
    if (l.startsWith(QLatin1Char('.'))) l.prepend(QLatin1Char('.'));
    QString partida;
    while (l.size() >= 999) {
      const qsizetype blanco = l.left(998).lastIndexOf(QLatin1Char(' '));
      const qsizetype largo = blanco >= 0 ? blanco + 1 : 998;
      partida += l.left(largo) + corte;
      l = l.mid(largo);
    }
    salida << partida + l;
  }
  return salida.join(sep);
}

QString QuitaPuntosDobles(const QString& preparado) {
  QString t = preparado;
  if (t.startsWith(QLatin1String(".."))) t.remove(0, 1);
  for (const QString& sep : {QStringLiteral("\r\n"), QStringLiteral("\r")}) {
    const QString buscado = sep + QStringLiteral("..");
    for (qsizetype p = t.indexOf(buscado); p >= 0; p = t.indexOf(buscado, p + sep.size() + 1))
      t.remove(p + sep.size(), 1);
  }
  return t;
}

QString EncodeHeaderText(const QString& texto, bool entreComillas) {
  bool ocho = false;
  for (QChar c : texto)
    if (c.unicode() > 126) ocho = true;
  if (!ocho) return entreComillas ? QLatin1Char('"') + texto + QLatin1Char('"') : texto;
  const bool utf8 = fueraDeLatin1(texto);
  const QString prefijo = utf8 ? QStringLiteral("=?UTF-8?B?") : QStringLiteral("=?ISO-8859-1?B?");
  QStringList palabras;
  for (qsizetype i = 0; i < texto.size();) {
    qsizetype largo = std::min<qsizetype>(42, texto.size() - i);
    if (largo == 42 && texto.at(i + largo - 1).isHighSurrogate()) --largo;  // keep a pair whole
    const QString trozo = texto.mid(i, largo);
    QByteArray b64 = EncodeBase64Bytes(utf8 ? trozo.toUtf8() : trozo.toLatin1());
    b64.replace("\r\n", "");
    palabras << prefijo + QString::fromLatin1(b64) + QStringLiteral("?=");
    i += largo;
  }
  return palabras.join(QStringLiteral("\r\n\t"));
}

QString ParametroNombre(const QString& parametro, const QString& nombre) {
  bool sencillo = true;
  for (QChar c : nombre)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char('"') || c == QLatin1Char('\\')) sencillo = false;
  if (sencillo) return parametro + QStringLiteral("=\"") + nombre + QLatin1Char('"');
  // attr-char of RFC 2231: letters, digits and !#$&+-.^_`|~ go as they are.
  return parametro + QStringLiteral("*=UTF-8''") +
         QString::fromLatin1(nombre.toUtf8().toPercentEncoding("!#$&+-.^_`|~", "*'%()<>@,;:\\\"/[]?={} "));
}

QString TimeZoneText(const QDateTime& momento) {
  // The bias in minutes as the platform gives it: local time plus bias is UTC.
  const int total = -momento.offsetFromUtc() / 60;
  const int horas = std::abs(total) / 60, minutos = std::abs(total) % 60;
  return (total > 0 ? QStringLiteral("-") : QStringLiteral("+")) + dos(horas) + dos(minutos);
}

QString FormatMailDate(const QDateTime& local, const QString& zona) {
  const QDate d = local.date();
  const QTime t = local.time();
  return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 %8")
      .arg(QLatin1String(kDias[d.dayOfWeek() % 7]))
      .arg(d.day())
      .arg(QLatin1String(kMeses[d.month() - 1]))
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(dos(t.hour()), dos(t.minute()), dos(t.second()), zona);
}

QString Boundary(const QDateTime& local) {
  const qint64 dia = QDate(1899, 12, 30).daysTo(local.date());
  const double fraccion = local.time().msecsSinceStartOfDay() / 86400000.0;
  const qint64 parte = qRound64(fraccion * 100000000.0);
  return QStringLiteral("----_=_NextPart_000_") +
         QStringLiteral("%1").arg(dia, 8, 16, QLatin1Char('0')).toUpper() + QLatin1Char('.') +
         QStringLiteral("%1").arg(parte, 8, 16, QLatin1Char('0')).toUpper();
}

QString CreateMessageID(const QDateTime& utc, quint32 semilla, const QString& host) {
  const QDateTime u = utc.toUTC();
  QString id = QString::number(u.date().year()) + dos(u.date().month()) + dos(u.date().day()) +
               dos(u.time().hour()) + dos(u.time().minute()) + dos(u.time().second()) +
               QStringLiteral("%1").arg(u.time().msec(), 3, 10, QLatin1Char('0')) + QLatin1Char('.');
  std::mt19937 azar(semilla);
  std::uniform_int_distribution<int> letra(0, 60);
  for (int i = 0; i < 20; ++i) id += QLatin1Char(kAlfabeto[letra(azar)]);
  return id + QLatin1Char('@') + host;
}

QString GetContentType(const QString& strFile, const QString& strDefault) {
  if (!strFile.contains(QLatin1Char('.'))) return strDefault;
  static const QMimeDatabase db;
  const QMimeType tipo = db.mimeTypeForFile(strFile, QMimeDatabase::MatchExtension);
  if (!tipo.isValid() || tipo.isDefault()) return strDefault;
  return tipo.name();
}

QString NombreDeRuta(const QString& ruta) {
  const qsizetype p = std::max(ruta.lastIndexOf(QLatin1Char('\\')), ruta.lastIndexOf(QLatin1Char('/')));
  return ruta.mid(p + 1);
}

bool LinkEmbeddedFiles(QString& mensaje, const QStringList& nombres, std::vector<bool>& embebidos) {
  bool alguno = false;
  embebidos.resize(nombres.size(), false);
  for (qsizetype i = 0; i < nombres.size(); ++i) {
    const QString& n = nombres.at(i);
    if (n.isEmpty()) continue;
    qsizetype p = mensaje.indexOf(n, 0, Qt::CaseInsensitive);
    while (p >= 0) {
      const qsizetype l = mensaje.lastIndexOf(QLatin1Char('<'), p);
      const qsizetype g = l >= 0 ? mensaje.indexOf(QLatin1Char('>'), l) : -1;
      const qsizetype e = mensaje.lastIndexOf(QLatin1Char('='), p);
      qsizetype siguiente = p + n.size();
      if (l >= 0 && g >= 0 && l < p && p < g && e > l) {
        const qsizetype q = mensaje.indexOf(QLatin1Char('"'), e);
        const qsizetype s = (q >= 0 && q < p) ? q : e;
        const QString ref = QStringLiteral("cid:") + n;
        mensaje = mensaje.left(s + 1) + ref + mensaje.mid(p + n.size());
        embebidos[size_t(i)] = true;
        alguno = true;
        siguiente = s + 1 + ref.size();
      }
      p = mensaje.indexOf(n, siguiente, Qt::CaseInsensitive);
    }
  }
  return alguno;
}

QByteArray ALatin1(const QString& texto, bool html) {
  if (!html || !fueraDeLatin1(texto)) return texto.toLatin1();
  QByteArray salida;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (c.unicode() <= 0xFF) {
      salida += char(c.unicode());
      continue;
    }
    char32_t codigo = c.unicode();
    if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
      codigo = QChar::surrogateToUcs4(c, texto.at(++i));
    salida += "&#" + QByteArray::number(quint32(codigo)) + ';';
  }
  return salida;
}

}  // namespace correo

#include "ini/Ansi.h"

#include <QBuffer>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace ansi {

namespace {

// Opening a converter looks the code page up by name, which costs far more
// than converting a line; each thread keeps one of each and resets it.
QStringEncoder& encoder() {
  thread_local QStringEncoder e("windows-1252");
  e.resetState();
  return e;
}
QStringDecoder& decoder() {
  thread_local QStringDecoder d("windows-1252");
  d.resetState();
  return d;
}

}  // namespace

QByteArray encode(QStringView text) {
  QStringEncoder& e = encoder();
  QByteArray out = e.encode(text);
  // The converter marks what it cannot map with SUB (0x1A); Windows writes '?'.
  if (!out.contains('\x1a') && out.size() == text.size()) return out;
  out.clear();
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t cp = text[i].unicode();
    qsizetype len = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
      len = 2;
    }
    if (cp == 0x1a) {
      out.append('\x1a');
    } else {
      e.resetState();
      const QByteArray b = e.encode(text.mid(i, len));
      out.append(b.size() == 1 && b[0] != '\x1a' ? b[0] : '?');
    }
    i += len - 1;
  }
  return out;
}

namespace {
bool isControl(char16_t u) {
  return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}
}  // namespace

QString blankControls(const QString& text, bool keepCrLf) {
  QString r = text;
  for (qsizetype i = 0; i < r.size(); ++i) {
    if (!isControl(r.at(i).unicode())) continue;
    if (keepCrLf && r.at(i) == u'\r' && i + 1 < r.size() && r.at(i + 1) == u'\n') {
      ++i;
      continue;
    }
    r[i] = QLatin1Char(' ');
  }
  return r;
}

QString asWritten(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && !text[i].isSurrogate() && !isControl(text[i].unicode())) ++i;
  if (i == text.size()) return text;
  QString out = text.left(i);
  out.reserve(text.size());
  for (; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += QLatin1Char('?');
      ++i;
    } else if (isControl(text[i].unicode())) {
      out += QLatin1Char(' ');
    } else {
      out += text[i].isSurrogate() ? QChar(QLatin1Char('?')) : text[i];
    }
  }
  return out;
}

QString decode(QByteArrayView bytes) { return decoder().decode(bytes); }

QString foreignEncoding(QIODevice& f) {
  const QByteArray inicio = f.peek(4);
  if (inicio.startsWith("\xEF\xBB\xBF")) return QStringLiteral("UTF-8");
  if (inicio.startsWith("\xFF\xFE") || inicio.startsWith("\xFE\xFF")) return QStringLiteral("UTF-16");
  QStringDecoder utf8(QStringDecoder::Utf8);
  bool multibyte = false;
  QByteArray cola;  // the last bytes read, for a sequence the end cuts
  while (!f.atEnd()) {
    const QByteArray trozo = f.read(1 << 20);
    if (trozo.isEmpty()) break;
    if (!multibyte)
      multibyte = std::any_of(trozo.cbegin(), trozo.cend(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const QString texto = utf8.decode(trozo);
    if (utf8.hasError()) return {};
    cola = (cola + trozo).right(4);
  }
  // The decoder keeps a sequence the file's end cuts without an error: a
  // lead byte at the end (a code-page file ending in an accented letter) is
  // no UTF-8.
  for (qsizetype k = 1; k <= cola.size(); ++k) {
    const auto c = static_cast<unsigned char>(cola.at(cola.size() - k));
    if ((c & 0xC0) == 0x80) continue;
    if (c >= 0xC0 && (c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2) > k) return {};
    break;
  }
  return multibyte ? QStringLiteral("UTF-8") : QString();
}

QString foreignEncoding(QByteArrayView bytes) {
  QByteArray copia = bytes.toByteArray();
  QBuffer b(&copia);
  b.open(QIODevice::ReadOnly);
  return foreignEncoding(b);
}

}  // namespace ansi

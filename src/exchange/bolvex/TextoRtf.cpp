#include "exchange/bolvex/TextoRtf.h"

#include <QStringDecoder>
#include <vector>

namespace bolvex {

namespace {

bool esLetra(QChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

QString ansi(char byte) {
  QStringDecoder d("Windows-1252");
  return d.decode(QByteArray(1, byte));
}

}  // namespace

QString TextoPlanoRtf(const QString& rtf) {
  if (!rtf.trimmed().startsWith(QLatin1String("{\\rtf"))) return rtf;
  QString out;
  // Per open group: whether its text is hidden.
  std::vector<bool> oculto{false};
  int saltar = 0;  // characters still to skip after \uN
  const qsizetype n = rtf.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = rtf[i];
    if (c == '{') {
      oculto.push_back(oculto.back());
      ++i;
      continue;
    }
    if (c == '}') {
      if (oculto.size() > 1) oculto.pop_back();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '\\') {
      if (saltar > 0) --saltar;
      else if (!oculto.back()) out += c;
      ++i;
      continue;
    }
    // A control symbol or word.
    if (i + 1 >= n) break;
    const QChar s = rtf[i + 1];
    if (s == '\\' || s == '{' || s == '}') {
      if (saltar > 0) --saltar;
      else if (!oculto.back()) out += s;
      i += 2;
      continue;
    }
    if (s == '\'') {
      bool ok = false;
      const int v = rtf.mid(i + 2, 2).toInt(&ok, 16);
      if (saltar > 0) --saltar;
      else if (ok && !oculto.back()) out += ansi(char(v));
      i += 4;
      continue;
    }
    if (s == '*') {  // an optional destination: hidden
      oculto.back() = true;
      i += 2;
      continue;
    }
    if (!esLetra(s)) {
      if (s == '~' && !oculto.back()) out += ' ';
      i += 2;
      continue;
    }
    qsizetype j = i + 1;
    while (j < n && esLetra(rtf[j])) ++j;
    const QString palabra = rtf.mid(i + 1, j - i - 1);
    qsizetype k = j;
    if (k < n && (rtf[k] == '-' || rtf[k].isDigit())) ++k;
    while (k < n && rtf[k].isDigit()) ++k;
    bool tieneNumero = false;
    const int numero = rtf.mid(j, k - j).toInt(&tieneNumero);
    if (k < n && rtf[k] == ' ') ++k;  // the delimiter belongs to the word
    i = k;
    if (palabra == QLatin1String("fonttbl") || palabra == QLatin1String("colortbl") ||
        palabra == QLatin1String("stylesheet") || palabra == QLatin1String("info") ||
        palabra == QLatin1String("pict") || palabra == QLatin1String("header") ||
        palabra == QLatin1String("footer")) {
      oculto.back() = true;
    } else if (oculto.back()) {
      continue;
    } else if (palabra == QLatin1String("par") || palabra == QLatin1String("line")) {
      out += '\n';
    } else if (palabra == QLatin1String("tab")) {
      out += '\t';
    } else if (palabra == QLatin1String("u") && tieneNumero) {
      out += QChar(char16_t(numero < 0 ? numero + 65536 : numero));
      saltar = 1;
    }
  }
  // The closing paragraph mark of the document is no text of its own.
  while (out.endsWith('\n')) out.chop(1);
  return out;
}

}  // namespace bolvex

#include "parties/Vnif.h"

namespace NifUtil {

QChar LetraControl(qint64 numero) { return QChar(kLetras[numero % 23]); }

QString ExtraeDigitos(const QString& texto) {
  QString r;
  for (QChar c : texto)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

bool EsPrefijoNif(QChar c) { return QStringLiteral("XYZKLM").contains(c) && !c.isNull(); }

bool EsNifFicticio(const QString& texto) {
  const QString t = texto.toUpper();
  return t.left(7) == QLatin1String("CONTADO") || t == QLatin1String("REGULARIZ") ||
         t == QLatin1String("RETENCION");
}

QString CompletaNif(const QString& prefijo, const QString& cuerpo, const QString& original) {
  const QString digitos = ExtraeDigitos(cuerpo);
  if (digitos.size() > 8) return original;
  if (digitos.isEmpty()) return prefijo;
  QString numero = digitos;
  if (prefijo == QLatin1String("Y")) numero.prepend('1');
  if (prefijo == QLatin1String("Z")) numero.prepend('2');
  return prefijo + digitos + LetraControl(numero.toLongLong());
}

QString NormalizaNif(const QString& texto) {
  if (texto.isEmpty()) return texto;
  const QChar primero = texto.at(0).toUpper();
  if (EsPrefijoNif(primero)) return CompletaNif(QString(primero), texto.trimmed().mid(1), texto);
  if (!primero.isDigit() || primero > '9') return texto;
  return CompletaNif(QString(), texto, texto);
}

int DigitoControlCif(const QString& cuerpo) {
  int suma = 0;
  for (int i = 0; i < cuerpo.size(); ++i) {
    const QChar c = cuerpo.at(i);
    if (c < '0' || c > '9') continue;
    const int d = c.digitValue();
    if ((i + 1) % 2 == 1) {
      suma += d;
    } else {
      const int doble = 2 * d;
      suma += doble < 10 ? doble : doble / 10 + doble % 10;
    }
  }
  return suma % 10 == 0 ? 0 : 10 - suma % 10;
}

bool ControlCifCorrecto(const QString& cif) {
  const QString control = cif.right(1);
  const int d = DigitoControlCif(cif.left(cif.size() - 1));
  if (!control.isEmpty() && control.at(0) >= '0' && control.at(0) <= '9') return control.at(0).digitValue() == d;
  return control == QString(QChar(kLetrasCif[d]));
}

QString TipoIdentificador(const QString& nif) {
  const QString t = nif.trimmed();
  if (EsNifFicticio(t)) return QStringLiteral("9");
  auto digito = [&](int i) { return i >= 0 && i < t.size() && t.at(i) >= '0' && t.at(i) <= '9'; };
  const bool primero = digito(0), segundo = digito(1), ultimo = digito(int(t.size()) - 1);
  if (primero && !ultimo) return QStringLiteral("1");
  if ((primero && ultimo) || (!primero && !segundo)) return QStringLiteral("2");
  if (!t.isEmpty() && EsPrefijoNif(t.at(0).toUpper())) return QStringLiteral("6");
  return QStringLiteral("9");
}

}  // namespace NifUtil

QString Vnif::Validar(const QString& nif) {
  nif_ = NifUtil::NormalizaNif(nif);
  // Keep what was computed, as the letter routine left it.
  const QString digitos = NifUtil::ExtraeDigitos(nif_);
  letra_.clear();
  numero_ = 0;
  if (!nif_.isEmpty() && nif_ != nif && digitos.size() <= 8 && !digitos.isEmpty()) {
    QString n = digitos;
    if (nif_.startsWith('Y')) n.prepend('1');
    if (nif_.startsWith('Z')) n.prepend('2');
    numero_ = n.toInt();
    letra_ = nif_.right(1);
  }
  return nif_;
}

Vnif& Vnif::Compartido() {
  static Vnif v;
  return v;
}

#include "files/FalloFichero.h"
#include "output/TextoPlano.h"

#include "foundation/TorRCom.h"
#include "files/FicheroSaliente.h"
#include "ini/Ansi.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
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
  const qsizetype punto = mascara.indexOf('.');
  const QString entera = punto < 0 ? mascara : mascara.left(punto);
  const QString decimal = punto < 0 ? QString() : mascara.mid(punto + 1);
  const bool miles = entera.contains(',');
  const int minEntera = int(entera.count('0'));
  int decimales = 0, minDecimales = 0;
  for (QChar c : decimal) {
    if (c == '0' || c == '#') ++decimales;
    if (c == '0') minDecimales = decimales;
  }
  const double r = TorRCom::Redondea(valor, std::uint8_t(decimales));
  const QString digitos = QString::number(std::fabs(r), 'f', decimales);
  QString ent = decimales > 0 ? digitos.left(digitos.indexOf('.')) : digitos;
  QString frac = decimales > 0 ? digitos.mid(digitos.indexOf('.') + 1) : QString();
  while (frac.size() > minDecimales && frac.endsWith('0')) frac.chop(1);
  if (ent == QLatin1String("0")) ent.clear();
  while (ent.size() < minEntera) ent.prepend('0');
  QString agrupada;
  for (qsizetype i = 0; i < ent.size(); ++i) {
    if (miles && i > 0 && (ent.size() - i) % 3 == 0) agrupada += '.';
    agrupada += ent.at(i);
  }
  QString s = agrupada;
  if (punto >= 0) s += ',' + frac;
  static const QRegularExpression cifra(QStringLiteral("[1-9]"));
  if (r < 0 && s.contains(cifra)) s.prepend('-');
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
  return fecha.toString(mascara.compare(QLatin1String("dd/mm/yy"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("dd/MM/yy")
                            : QStringLiteral("dd/MM/yyyy"));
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

std::unique_ptr<QFileDevice> AbreEscritura(const QString& ruta) {
  std::unique_ptr<QFileDevice> f;
  if (ficheros::EsPrivado(ruta)) f = std::make_unique<QFile>(ruta);
  else f = std::make_unique<QSaveFile>(ruta);
  f->open(ficheros::EsPrivado(ruta) ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly);
  return f;
}

bool Confirma(QFileDevice& f) {
  if (auto* s = dynamic_cast<QSaveFile*>(&f)) return s->commit();
  const bool bien = f.flush() && f.error() == QFileDevice::NoError;
  f.close();
  return bien;
}

void Cancela(QFileDevice& f) {
  if (auto* s = dynamic_cast<QSaveFile*>(&f)) s->cancelWriting();
  f.close();
}

void EscribeBytes(const QString& ruta, const QByteArray& datos, bool* permiso) {
  if (permiso) *permiso = false;
  QDir().mkpath(QFileInfo(ruta).path());
  const std::unique_ptr<QFileDevice> f = AbreEscritura(ruta);
  auto falla = [&](const QString& que) {
    if (permiso) *permiso = f->error() == QFileDevice::PermissionsError ||
                             (QFileInfo::exists(ruta) && !QFileInfo(ruta).isWritable()) ||
                             !QFileInfo(QFileInfo(ruta).path()).isWritable();
    const QString razon = fallofichero::Describe(*f, true);
    Cancela(*f);
    Q_UNUSED(que);
    throw std::runtime_error(razon.toStdString());
  };
  if (!f->isOpen()) falla(QStringLiteral("No se puede crear el fichero "));
  if (f->write(datos) != datos.size()) falla(QStringLiteral("No se puede escribir el fichero "));
  if (!Confirma(*f)) falla(QStringLiteral("No se puede escribir el fichero "));
}

}  // namespace TextoPlano

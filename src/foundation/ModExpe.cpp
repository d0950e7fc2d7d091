#include "foundation/ModExpe.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "seam/MessageSeam.h"

#include <algorithm>

namespace ModExpe {

namespace {
const QString kNivelIncorrecto = QStringLiteral("Nivel de cuenta Incorrecto");
const QString kZerorivu = QStringLiteral("c:\\tornalw\\Zerorivu.ini");

bool todoDigitos(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
}  // namespace

QString ExpandeCuenta(const QString& cuenta, std::uint8_t digitos, QString& mensaje) {
  mensaje.clear();
  const qsizetype punto = cuenta.indexOf('.');
  const int n = digitos;
  if (punto < 0 && cuenta.size() == n) return cuenta;
  if (punto >= 0 && punto < cuenta.size() - 1) {
    const QString izq = cuenta.left(punto);
    const QString der = cuenta.mid(punto + 1);
    // The number before the point followed by the zeros, plus the number
    // after it. A part before the point that leaves no room for zeros, or
    // parts that are not numbers, cannot make an account.
    const int ceros = n - int(izq.size());
    if (todoDigitos(izq) && todoDigitos(der) && ceros >= 0 && der.size() <= 18) {
      qulonglong base = izq.toULongLong();
      for (int i = 0; i < std::min(ceros, 9); ++i) base *= 10;
      return QString::number(base + der.toULongLong());
    }
    mensaje = kNivelIncorrecto;
    return cuenta;
  }
  if (cuenta == QLatin1String("0") || cuenta.size() == n) return cuenta;
  mensaje = kNivelIncorrecto;
  return cuenta;
}

std::uint8_t PideDigitosCuenta() {
  const QString seccion = Ficini::SeccionEmpresa(QString::number(MMain::CodEmpresa));
  const QString clave = QStringLiteral("DgCon") + MMain::Ejercicio;
  QString valor = Ficini::LeerValorIni(seccion, clave, kZerorivu).trimmed();
  auto digito = [](const QString& v) {
    bool ok = false;
    const int d = v.toInt(&ok);
    return ok && d >= 1 && d <= 9 ? d : 0;
  };
  int d = digito(valor);
  while (d == 0) {
    const seam::Answer a =
        seam::input(QStringLiteral("Nº de dígitos de las Ctas en Contabilidad:\nValores permitidos entre: 1 y 9"));
    if (a.accepted) d = digito(a.text.trimmed());
  }
  Ficini::GrabarValorIni(seccion, clave, QString::number(d), kZerorivu);
  return std::uint8_t(d);
}

}  // namespace ModExpe

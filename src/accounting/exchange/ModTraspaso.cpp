// Fixed-width fields and the subaccount file: see ModTraspaso.h.

#include "files/FalloFichero.h"
#include "db/Importes.h"
#include "accounting/exchange/ModTraspaso.h"
#include "files/Escritura.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"
#include "paths/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace ModTraspaso {

namespace {

double numero(const QVariant& v) {
  const QVariant n = TorRCom::NumeroNoNulo(v);
  bool ok = false;
  const double d = n.toDouble(&ok);
  if (ok && n.typeId() != QMetaType::QString) return d;
  return TorRCom::detail::aDoble(n);
}

QString alineaDerecha(const QString& texto, int ancho) {
  if (texto.size() >= ancho) return texto.right(ancho);
  return QString(ancho - texto.size(), QLatin1Char(' ')) + texto;
}

}  // namespace

QString FormateaCampo(const QVariant& valor, int ancho, int tipo, bool decimales) {
  switch (tipo) {
    case 1:
      // Fitted as written, so the record keeps its length on disk.
      return (ansi::asWritten(TorRCom::TextoNoNulo(valor)) + QString(ancho, QLatin1Char(' '))).left(ancho);
    case 0: {
      const double x = numero(valor);
      QString t;
      if (!decimales) {
        // A whole number's digits straight (a run writes one a record).
        const double m = std::floor(std::fabs(x));
        if (m < 1e15) {
          char b[24];
          const auto fin = std::to_chars(b, b + sizeof b, static_cast<long long>(m)).ptr;
          return alineaDerecha(QString::fromLatin1(b, fin - b), ancho);
        }
        t = QString::number(m, 'f', 0);
      } else {
        // Whole cents of the magnitude rounded half away from zero.
        const double r = TorRCom::Redondea(std::fabs(x), 2);
        const long long centimos = db::importes::centimos(r);
        t = QString::number(centimos / 100) + QLatin1Char('.') +
            QString::number(centimos % 100).rightJustified(2, QLatin1Char('0'));
        if (x < 0 && centimos != 0) t.prepend(QLatin1Char('-'));
      }
      return alineaDerecha(t, ancho);
    }
    case 2: {
      const QDate d = TorRCom::FechaNoNula(valor).date();
      // "yyyyMMdd" put together digit by digit (a run writes one a record).
      if (d.isValid() && d.year() >= 1000 && d.year() <= 9999) {
        const int v = d.year() * 10000 + d.month() * 100 + d.day();
        QString r(8, Qt::Uninitialized);
        QChar* p = r.data();
        for (int i = 7, x = v; i >= 0; --i, x /= 10) p[i] = QLatin1Char(char('0' + x % 10));
        return r;
      }
      return d.toString(QStringLiteral("yyyyMMdd"));
    }
    default:
      return {};
  }
}

double RecargoDeTipo(double tipoIva) {
  const long long t = std::llround(tipoIva * 10);
  if (std::fabs(tipoIva * 10 - double(t)) > 1e-6) return 0;
  switch (t) {
    case 210: return 5.2;
    case 180:
    case 160: return 4;
    case 100: return 1.4;
    case 80:
    case 70: return 1;
    case 40: return 0.5;
    default: return 0;
  }
}

QString RegistroSubcuenta(const db::Recordset& f) {
  const auto texto = [&f](const char* c, int ancho) { return FormateaCampo(TorRCom::TextoNoNulo(f.value(c)), ancho, 1, false); };
  const double iva = numero(f.value("PorIva"));
  // Only an exact "S" bears the surcharge.
  const double recargo = TorRCom::TextoNoNulo(f.value("Cli_rec")) == QLatin1String("S") ? RecargoDeTipo(iva) : 0;
  QString r;
  r.reserve(436);
  r += texto("Cli_ccta", 12);
  r += texto("Nombre", 40);
  r += texto("Cli_Nif", 15);
  r += texto("Domi", 35);
  r += texto("Dir_pob", 25);
  r += texto("Dir_pro", 20);
  r += texto("Dir_cpo", 5);
  r += QString(207 - 152, QLatin1Char(' '));  // 153-207 reserved
  r += FormateaCampo(iva, 5, 0, true);
  r += FormateaCampo(recargo, 5, 0, true);
  r += QString(15, QLatin1Char(' '));
  r += texto("Dir_email", 50);
  r += QString(100, QLatin1Char(' '));
  r += QStringLiteral("1ES");
  r += QString(436 - 385, QLatin1Char(' '));
  return r;
}

QString RutaFichero(const QString& carpeta, const QString& nombre) {
  return paths::join(paths::local(carpeta), nombre);
}

ReemplazoFichero::ReemplazoFichero(const QString& ruta) : ruta_(ruta) {
  // The file is replaced whole, also when it is read-only.
  // By its mode, not by access: the owner's write bit is what an outside
  // program sees as read-only.
  if (QFileInfo::exists(ruta) && !(QFile::permissions(ruta) & QFileDevice::WriteOwner)) {
    // The "User" flags say what this process may do, not the mode; set
    // back, they would give the owner what it lacked.
    antes_ = QFile::permissions(ruta) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    cambiado_ = QFile::setPermissions(ruta, antes_ | QFileDevice::WriteOwner);
  }
}

ReemplazoFichero::~ReemplazoFichero() {
  if (cambiado_ && QFileInfo::exists(ruta_)) QFile::setPermissions(ruta_, antes_);
}

void EscribeSubcuentas(const QString& consulta, const QString& carpeta, std::int32_t total,
                       const std::function<void(int)>& avance) {
  if (avance) avance(0);
  const QString ruta = RutaFichero(carpeta, QStringLiteral("XSUBCTA.TXT"));
  ReemplazoFichero reemplazo(ruta);
  ficheros::Escritura fichero(ruta, ficheros::lector::Texto());
  db::RecordsetPtr rs;
  ModSQL::AbreRsCadena(rs, consulta, ModSQL::adOpenForwardOnly, MMain::ConexionEmpresa);
  std::int64_t k = 1;
  for (; !rs->eof(); rs->moveNext()) {
    if (avance && total > 0) avance(int(std::min<std::int64_t>(100, k * 100 / total)));
    ++k;
    fichero.escribe(ansi::encode(RegistroSubcuenta(*rs) + QStringLiteral("\r\n")));
  }
  ModSQL::CierraRs(rs);
  fichero.termina();
  reemplazo.Confirma();
}

}  // namespace ModTraspaso

#include "exchange/hojas/FrmImpExcelLogica.h"

#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace exchange::hojas {

namespace {
QString u(const char* t) { return QString::fromUtf8(t); }
const QString kIni = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
}  // namespace

QString FrmImpExcelLogica::DireccionDescarga() {
  const QString d = Ficini::LeerValorIni(QStringLiteral("ImpExcel"), QStringLiteral("Descarga"), kIni).trimmed();
  return d.isEmpty() ? QStringLiteral("https://www.tornal.es/archivos/utilidades/ImportacionZerorivu.xls") : d;
}

bool FrmImpExcelLogica::Descarga() {
  const QString d = DireccionDescarga();
  if (AbreDireccion) return AbreDireccion(d);
  if (ComunF::GanchosComunes().AbreDocumento) return ComunF::GanchosComunes().AbreDocumento(d);
  return QDesktopServices::openUrl(QUrl(d));
}

bool FrmImpExcelLogica::ValidaFichero() {
  const QString ruta = txtEmp.trimmed();
  if (!ruta.isEmpty() && QFileInfo(paths::local(ruta)).isFile()) return true;
  const QString t = u("El fichero especificado no es válido.");
  if (Aviso)
    Aviso(t, MMain::TituloAplicacion);
  else
    seam::message(t, 64, MMain::TituloAplicacion);
  return false;
}

bool FrmImpExcelLogica::ImportaDatos() {
  if (!ValidaFichero()) return false;
  auto progreso = [this](const QString& t) {
    if (Progreso) Progreso(t);
  };
  auto aviso = [this](const QString& t, const QString& titulo) {
    if (Aviso)
      Aviso(t, titulo);
    else
      seam::message(t, 64, titulo);
  };
  progreso(u("Abriendo excel..."));
  QStringList avisos;
  QString error;
  const bool ok = ModImpExcel::ImportaLibro(paths::local(txtEmp.trimmed()), opciones, progreso, avisos, error);
  progreso(QString());
  if (!ok) {
    aviso(u("No se ha realizado el traspaso; no se ha grabado nada.") + QStringLiteral("\r\n") + error,
          MMain::TituloAplicacion);
    return false;
  }
  if (!avisos.isEmpty()) aviso(avisos.join(QStringLiteral("\r\n")), MMain::TituloAplicacion);
  aviso(u("Traspaso Finalizado"), u("Traspaso Dudereación"));
  return true;
}

}  // namespace exchange::hojas

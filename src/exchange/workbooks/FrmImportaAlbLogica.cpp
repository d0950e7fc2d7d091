#include "exchange/workbooks/FrmImportaAlbLogica.h"

#include "exchange/workbooks/ModImportaAlbaran.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace exchange::workbooks {

namespace {
const QString kIni = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
QString seccion() { return QStringLiteral("Emp") + QString::number(MMain::CodEmpresa); }
QString u(const char* t) { return QString::fromUtf8(t); }
}  // namespace

FrmImportaAlbLogica::FrmImportaAlbLogica(const QString& tipo) : Tipo(tipo) {
  Pregunta = [](const QString& t) { return seam::message(t, 4 + 32, MMain::TituloAplicacion) == 6; };
  Aviso = [](const QString& t) { seam::message(t, 64, MMain::TituloAplicacion); };
}

void FrmImportaAlbLogica::Carga() {
  txtFecImp = txtFecAlb = QDate::currentDate();
  if (Tipo == QLatin1String("C")) {
    const QStringList v = Ficini::LeerValoresIni(seccion(), {"ImporAlb", "tiempoImporAlb", "ActImporAlb"}, kIni);
    txtRuta = v.value(0);
    txtTiempo = std::clamp(v.value(1).trimmed().toInt(), 0, 30);
    chkActivar = v.value(2).trimmed().toDouble() == 1;
  } else {
    txtRFic = Ficini::LeerValorIni(seccion(), QStringLiteral("FicImporAlb"), kIni);
  }
}

bool FrmImportaAlbLogica::ValidaCampo(int campo, bool todos) {
  if (Tipo == QLatin1String("C")) {
    if (campo == 3 || todos) {
      const QString carpeta = paths::local(txtRuta);
      if (txtRuta.trimmed().isEmpty() || !QFileInfo(carpeta).isDir()) {
        if (txtRuta.trimmed().isEmpty() ||
            !Pregunta(u("La carpeta de importación no existe.") + u("\r\n") + u("¿Desea crearla?"))) {
          txtRuta.clear();
          Foco = QStringLiteral("txtRuta");
          return false;
        }
        if (!QDir().mkpath(carpeta)) {
          Aviso(u("No se ha podido crear la carpeta ") + txtRuta);
          Foco = QStringLiteral("txtRuta");
          return false;
        }
      }
    }
    if ((campo == 4 || todos) && chkActivar && txtTiempo == 0) {
      Aviso(u("Si tiene marcada la opción de importación automatizada, debe poner un tiempo de espera superior "
              "al minuto."));
      Foco = QStringLiteral("txtTiempo");
      return false;
    }
  } else if (campo == 1 || todos) {
    if (txtRFic.trimmed().isEmpty() || !QFileInfo(paths::local(txtRFic)).isFile()) {
      Aviso(u("El fichero de importación no existe"));
      Foco = QStringLiteral("txtRFic");
      return false;
    }
  }
  return true;
}

bool FrmImportaAlbLogica::Guarda() {
  Tag.clear();
  if (!ValidaCampo(3, true)) return false;
  bool ok = Ficini::GrabarValorIni(seccion(), QStringLiteral("ImporAlb"), txtRuta, kIni);
  ok = Ficini::GrabarValorIni(seccion(), QStringLiteral("tiempoImporAlb"), QString::number(txtTiempo), kIni) && ok;
  ok = Ficini::GrabarValorIni(seccion(), QStringLiteral("ActImporAlb"), chkActivar ? "1" : "0", kIni) && ok;
  if (!ok) {
    Aviso(u("No se ha podido guardar la configuración de la importación."));
    return false;
  }
  // A folder import running now keeps its flag: the timer must not start a
  // second one over it.
  return true;
}

bool FrmImportaAlbLogica::Importa() {
  if (MMain::ImportandoAlbaranes) {
    Aviso(u("Hay una importación de albaranes en curso."));
    return false;
  }
  if (!ValidaCampo(1, true)) return false;
  const QString fichero = paths::local(txtRFic);
  MMain::ImportandoAlbaranes = true;
  ModImportaAlbaran::Ganchos().Progreso(u("Importando Alabaranes"));
  ui::Pausa();
  MMain::FechaImportacion = txtFecAlb;
  // The three-sheet variant reads its own sheets by name.
  QString error;
  const auto r = ModImportaAlbaran::ImportaLibroManual(fichero, txtNomHoja.trimmed(), MMain::ImportaAlbaranesLemar,
                                                       Etiqueta, error);
  // (a refused workbook that could not go back to its folder says so too)
  if (r == ModImportaAlbaran::Manual::SinTraspasar ||
      (r == ModImportaAlbaran::Manual::Fallido && !error.isEmpty()))
    Aviso(u("Error: ") + error);
  // Taken meanwhile by another workstation's timed import: no longer here.
  if (r == ModImportaAlbaran::Manual::Reclamado) Aviso(u("El fichero de importación no existe"));
  const int barra = std::max(txtRFic.lastIndexOf(QLatin1Char('\\')), txtRFic.lastIndexOf(QLatin1Char('/')));
  Ficini::GrabarValorIni(seccion(), QStringLiteral("FicImporAlb"), barra < 0 ? QString() : txtRFic.left(barra + 1),
                         kIni);
  MMain::ImportandoAlbaranes = false;
  ui::Pausa();
  RutComu::MuestraProgreso(false, QString(), false);
  ModImportaAlbaran::MuestraLogImportacion(fichero);
  return true;
}

}  // namespace exchange::workbooks

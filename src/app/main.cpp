#include <QFileInfo>

#include "app/Aplicacion.h"
#include "app/Arranque.h"
#include "foundation/Estado.h"
#include "process/Memoria.h"
#include "process/ZonaHoraria.h"
#include "startup/Frmini1.h"
#include "startup/MMain.h"
#include "ui/controls/ListasElegidas.h"
#include "ui/Presentador.h"
#include "ui/dialogs/Frmprogre.h"
#include "ui/dialogs/FuenteEscritorio.h"
#ifdef MORVAN_EDICION_2020
#include "edition2020/ClaseVehiculo.h"
#endif

int main(int argc, char** argv) {
  // The local zone is read once for the whole run.
  ZonaHoraria::FijaLaDelSistema();
  // Memory freed by one large result stays for the next.
  Memoria::FijaUmbrales();
  // Every event goes through the program's guard: an error that a window
  // lets escape shows the error window instead of ending the program.
  AplicacionMorvan app(argc, argv);
  // The wheel turns only a list the user chose.
  ui::ListasSoloPorEleccion();
  // The desktop's font on a bare X server too (MORVAN_FUENTE_PT).
  ui::FuenteDelEscritorio();
  MMain::Ejercicio = QStringLiteral(MORVAN_EDITION_YEAR);
  MMain::NombreEjecutable = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  // The launcher passes one ";"-separated argument; a user name with blanks may
  // arrive split, so the items after the program are joined again.
  MMain::EstableceArgumentosPrograma(QCoreApplication::arguments().mid(1).join(' '));

  arranque::CargaTraduccionesQt();
  ui::installPresenter();
  MMain::Ganchos().MuestraProgreso = [](bool activo, const QString& texto, bool abierto) {
    if (!activo) {
      if (Frmprogre::Existe()) Frmprogre::Instancia()->Fin();
      return;
    }
    Frmprogre* p = Frmprogre::Instancia();
    if (!abierto) p->Inicia();
    p->Mensa(texto);
  };

  // Every area's windows in each other's openers.
  arranque::InstalaVentanas();
#ifdef MORVAN_EDICION_2020
  // The 2020 edition's form 05 writes the vehicle's class text.
  edicion2020::Instala();
#endif

  MMain::Main();
  if (!Frmini1::Instancia() || !Frmini1::Instancia()->isVisible()) return 0;
  return app.exec();
}

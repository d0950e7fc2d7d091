// The notice "Version Obsoleta" of an old launcher: its texts, the two ways
// to update, what "Aceptar" starts, and the update runner showing it before
// the program ends.

#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "startup/ClsActualiza.h"
#include "startup/FrmErrorPortal.h"
#include "support/ScriptedMessages.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

FrmErrorPortal* ventana() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<FrmErrorPortal*>(w); f && f->isVisible()) return f;
  return nullptr;
}

void pulsa(QWidget* w) {
  const QPointF centro = QRectF(w->rect()).center();
  QMouseEvent abajo(QEvent::MouseButtonPress, centro, w->mapToGlobal(centro), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent arriba(QEvent::MouseButtonRelease, centro, w->mapToGlobal(centro), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
  QApplication::sendEvent(w, &abajo);
  QApplication::sendEvent(w, &arriba);
}

// Records what the window opens and starts instead of doing it.
struct Entorno {
  QTemporaryDir raiz;
  QList<QUrl> abiertos;
  QStringList lanzados;
  Mutilidades::Abridor abridor;
  FrmErrorPortal::Lanzador lanzador;
  Entorno() {
    paths::setRoot(raiz.path());
    qunsetenv("MORVAN_DESCARGA_GESTOR");
    abridor = Mutilidades::PonAbridor([this](const QUrl& u) {
      abiertos << u;
      return true;
    });
    lanzador = FrmErrorPortal::EstableceLanzador([this](const QString& p) {
      lanzados << p;
      return true;
    });
  }
  ~Entorno() {
    Mutilidades::PonAbridor(abridor);
    FrmErrorPortal::EstableceLanzador(lanzador);
    qunsetenv("MORVAN_DESCARGA_GESTOR");
  }
};

const QString kAyudaPrograma = QString::fromUtf8(
    "Para actualizar desde el programa, utilice la opción actualizador del menú del propio gestor de aplicaciones");
const QString kAyudaWeb = QString::fromUtf8(
    "Pulse aquí para descargar el gestor de aplicaciones. (Recuerde que debe cerrar el programa)");

}  // namespace

TEST(FrmErrorPortal, TextsChoicesAndTheDownloadLink) {
  Entorno e;
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Ok);
  FrmErrorPortal frm;
  EXPECT_EQ(frm.windowTitle(), "Version Obsoleta");
  QStringList textos;
  for (QLabel* l : frm.findChildren<QLabel*>()) textos << l->text();
  EXPECT_TRUE(textos.contains(QString::fromUtf8("APLICACIÓN SIN ACTUALIZAR")));
  EXPECT_TRUE(textos.contains(
      "Para continuar utilizando el programa es necesario que actualice el gestor de aplicaciones."));
  EXPECT_TRUE(textos.contains(QString::fromUtf8("¿Cómo desea actualizar el gestor?....")));
  EXPECT_EQ(frm.Cmdaceptar()->text(), "Aceptar");
  ASSERT_EQ(frm.CmbMetodo()->count(), 2);
  EXPECT_EQ(frm.CmbMetodo()->itemText(0), "Desde el Programa");
  EXPECT_EQ(frm.CmbMetodo()->itemText(1), QString::fromUtf8("A través de la web"));
  EXPECT_EQ(frm.CmbMetodo()->currentIndex(), 0);
  EXPECT_EQ(frm.LblAyuda()->text(), kAyudaPrograma);

  frm.show();
  pulsa(frm.LblAyuda());  // "Desde el Programa": the line opens nothing
  EXPECT_TRUE(e.abiertos.isEmpty());

  frm.CmbMetodo()->setCurrentIndex(1);
  EXPECT_EQ(frm.LblAyuda()->text(), kAyudaWeb);
  pulsa(frm.LblAyuda());  // no address set: told, nothing opened
  EXPECT_TRUE(e.abiertos.isEmpty());
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No se ha configurado la dirección de descarga del gestor de aplicaciones."));

  qputenv("MORVAN_DESCARGA_GESTOR", "https://descargas.example.org/gestor/instalar.exe");
  pulsa(frm.LblAyuda());
  ASSERT_EQ(e.abiertos.size(), 1);
  EXPECT_EQ(e.abiertos[0], QUrl("https://descargas.example.org/gestor/instalar.exe"));

  const QPixmap foto = frm.grab();
  const QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath("version_obsoleta.png");
  ASSERT_TRUE(foto.save(ruta));
  EXPECT_GT(QFileInfo(ruta).size(), 0);

  frm.CmbMetodo()->setCurrentIndex(0);
  EXPECT_EQ(frm.LblAyuda()->text(), kAyudaPrograma);
}

// "Aceptar" closes the window and starts the launcher of the base folder, only
// when it is there; a launcher window of this program is brought forward instead.
TEST(FrmErrorPortal, AcceptStartsTheLauncherOrShowsItsWindow) {
  Entorno e;
  const QString base = e.raiz.path() + "/Tornal";
  QDir().mkpath(base);
  for (bool hayLanzador : {false, true}) {
    if (hayLanzador) QFile(base + "/TornalE.exe").open(QIODevice::WriteOnly);
    FrmErrorPortal frm;
    frm.RutaAplicacion = "c:\\Tornal";
    frm.show();
    frm.Cmdaceptar()->click();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(e.lanzados.size(), hayLanzador ? 1 : 0);
  }
  ASSERT_EQ(e.lanzados.size(), 1);
  EXPECT_EQ(QFileInfo(e.lanzados[0]).canonicalFilePath(), QFileInfo(base + "/TornalE.exe").canonicalFilePath());

  QWidget gestor;
  gestor.setWindowTitle("Gestor de aplicaciones");
  gestor.show();
  FrmErrorPortal frm;
  frm.RutaAplicacion = "c:\\Tornal";
  frm.show();
  frm.Cmdaceptar()->click();
  EXPECT_EQ(e.lanzados.size(), 1);  // not started again
  EXPECT_TRUE(gestor.isMaximized());
}

// With no notice set, the update runner shows this window for an old launcher
// (its version file says 4.9.9.9) and the program ends after "Aceptar".
TEST(FrmErrorPortal, TheUpdateRunnerShowsItForAnOldLauncher) {
  Entorno e;
  QTemporaryDir programa;
  MMain::RutaPrograma = programa.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/actualiza/TnF");
  QFile(programa.path() + "/TornalE.exe").open(QIODevice::WriteOnly);
  QFile ver(programa.path() + "/TornalE.ver");
  ASSERT_TRUE(ver.open(QIODevice::WriteOnly));
  ver.write("4.9.9.9\n");
  ver.close();
  int finales = 0;
  auto previoFin = ClsActualiza::EstableceTerminar([&] { ++finales; });
  auto previoAviso = ClsActualiza::EstableceAvisoObsoleto({});
  QString ruta;
  QTimer::singleShot(0, [&] {
    FrmErrorPortal* f = ventana();
    ASSERT_NE(f, nullptr);
    ruta = f->RutaAplicacion;
    f->Cmdaceptar()->click();
  });
  ClsActualiza c;
  c.Servidor = "sin servidor";
  c.Empresa = "5";
  c.setAplicacion(2);
  EXPECT_FALSE(c.Actualiza());
  ClsActualiza::EstableceTerminar(previoFin);
  ClsActualiza::EstableceAvisoObsoleto(previoAviso);
  MMain::RutaPrograma.clear();
  EXPECT_EQ(finales, 1);
  EXPECT_EQ(QDir::cleanPath(ruta), QDir::cleanPath(programa.path()));
  ASSERT_EQ(e.lanzados.size(), 1);  // the launcher beside the program folder
}

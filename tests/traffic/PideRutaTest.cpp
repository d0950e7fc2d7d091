// The file prompt: caption for municipalities, label, Tag as typed or "ESC".

#include "traffic/vehicledata/frmPideRuta.h"
#include "TraficoPrueba.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

TEST(frmPideRuta, ThePathComesBackAsTypedOrEscWhenLeft) {
  frmPideRuta w;
  w.ClaseFichero = "M";
  w.show();
  EXPECT_EQ(w.windowTitle(), "Busque la ruta del fichero.    Municipios ");
  EXPECT_EQ(w.Lbltit->text(), "Ruta del fichero .............");
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "frmPideRuta.png"));
  w.txtRuta->setText(" /datos/municipios.txt ");
  w.Cmdaceptar->click();
  EXPECT_EQ(w.Tag, " /datos/municipios.txt ");  // not trimmed
  w.txtRuta->setText("");
  w.Cmdaceptar->click();
  EXPECT_EQ(w.Tag, "");
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  w.show();
  QApplication::sendEvent(&w, &esc);
  EXPECT_EQ(w.Tag, "ESC");
  // Enter with an empty box browses; a cancelled dialog empties the box
  frmPideRuta::DialogoAbrir() = [](const QString&, const QString&) { return QString(); };
  w.txtRuta->setText("viejo.txt");
  w.Examinar();
  EXPECT_EQ(w.txtRuta->text(), "");
  frmPideRuta::DialogoAbrir() = nullptr;
  frmPideRuta otra;
  otra.ClaseFichero = "X";
  otra.RotuloRuta = "Fichero:";
  otra.Carga();
  EXPECT_EQ(otra.windowTitle(), "Busque la ruta del fichero.");
  EXPECT_EQ(otra.Lbltit->text(), "Fichero:");
}

}  // namespace

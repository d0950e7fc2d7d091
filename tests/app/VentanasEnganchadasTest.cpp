// Windows that other areas reach through a hook open once start-up has wired
// them: the company window's posting set-up, the employee code of the
// workstation and the layout designer.

#include "app/Arranque.h"
#include "foundation/Estado.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/FrmConfiguraDudereaLogica.h"
#include "parties/Frmempresa.h"
#include "support/OficinaCatalogos.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class VentanasEnganchadas : public testing_support::OficinaCatalogos {
 protected:
  void TearDown() override { db::clearPool(); }
};

// Runs `haz` on the modal window once it is shown, after checking its name.
void AlAbrir(const QString& nombre, std::function<void(QWidget*)> haz) {
  QTimer::singleShot(0, [nombre, haz] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), nombre);
    haz(w);
  });
}

TEST_F(VentanasEnganchadas, ConfiguracionDelTraspasoYCodigoDeEmpleado) {
  empresas();
  rakoval();
  MMain::NomServidor = server.source();
  arranque::InstalaVentanas();
  ASSERT_TRUE(Frmempresa::Ganchos().ConfTraspaso);
  bool abierta = false;
  AlAbrir("frmConfTraspaso", [&](QWidget* w) {
    abierta = true;
    for (QAction* a : w->findChildren<QAction*>())
      if (a->objectName() == "Salir") a->trigger();
  });
  Frmempresa::Ganchos().ConfTraspaso(1);
  EXPECT_TRUE(abierta);

  AlAbrir("frmCodEmpleado", [](QWidget* w) {
    w->findChild<QLineEdit*>("txtCodEmp")->setText("4");
    w->findChild<QPushButton*>("Cmdaceptar")->click();
  });
  EXPECT_EQ(RutComu::Aperturas().CodigoEmpleado("2"), "4");

  // "Avanzado" of the invoice layouts hands the personal file to the designer.
  bool disenador = false;
  AlAbrir("FrmCRysDes", [&](QWidget* w) {
    disenador = true;
    w->close();
  });
  DisenoDuderea::Ganchos().Disenador(QStringLiteral("/tmp/Pers0001F1DP001.json"));
  EXPECT_TRUE(disenador);
}

}  // namespace

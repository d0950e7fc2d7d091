// The listing windows over their logic: captions, the button row, what the
// remittance-marking window hands back, and a screenshot of each.
#include "invoicing/listings/Frmlcon.h"
#include "invoicing/listings/ListadosPrueba.h"
#include "invoicing/listings/VentanasListadosFacturas.h"
#include "invoicing/listings/VentanasSoporte.h"
#include "invoicing/tools/frmCambNiv.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

namespace {

class Ventanas : public listados_prueba::Fixture {
 protected:
  static void foto(QWidget& w) {
    w.show();
    w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(w.objectName() + ".png"));
  }
  static QString rotulo(QWidget& w, const char* boton) {
    auto* b = w.findChild<QPushButton*>(boton);
    return b ? b->text() : QString();
  }
};

TEST_F(Ventanas, ListingWindowsShareTheirButtonRow) {
  MMain::OpcionDirCon = false;
  Frmlcon lcon;
  EXPECT_EQ(lcon.windowTitle(), "Listado de conceptos asignados a Clientes.");
  EXPECT_FALSE(lcon.findChild<QCheckBox*>("chkTornal")->isVisibleTo(&lcon));  // only with the marker
  Frmrelefec efec(nullptr, QDate(2021, 3, 4));
  FrmlsupFac sup;
  frmlCtaAge age;
  Frmrelsop sop;
  for (QWidget* w : std::initializer_list<QWidget*>{&lcon, &efec, &sup, &age, &sop}) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_EQ(rotulo(*w, w == &efec || w == &age ? "CmdAceptar" : "Cmdaceptar"), "&Pantalla");
    EXPECT_EQ(rotulo(*w, "cmdImprimir"), "&Impresora");
    foto(*w);
  }
  // Clearing "Líneas de detalle" disables and clears "Mostrar Iban".
  sop.ChkLin->click();
  EXPECT_FALSE(sop.ChkIban->isEnabled());
  EXPECT_FALSE(sop.ChkIban->isChecked());
  frmCambNiv niv;
  foto(niv);
}

TEST_F(Ventanas, MarkingHandsBackItsMarkOrTen) {
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  {
    // No bank with a numeric entity code: the message, and the window closes.
    FrmSopRan w;
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(m.last().text, QString::fromUtf8("No existe bancos numéricos en la empresa."));
    EXPECT_EQ(w.IndOpt(), 10);
  }
  e.principal().execute("INSERT INTO Bancos (Ban_cod, Ban_Nom) VALUES ('2080', 'BANCO NORTE')");
  e.principal().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta) VALUES (7, 1, '2080', '11')");
  FrmSopRan w;
  foto(w);
  w.findChild<QPushButton*>("Cmdaceptar")->click();  // no mark: nothing
  EXPECT_EQ(m.last().text, QString::fromUtf8("Debe especificar la Marca que desea establecer."));
  EXPECT_EQ(w.IndOpt(), 10);
  w.CmbMar->setCurrentIndex(2);
  w.findChild<QPushButton*>("Cmdaceptar")->click();
  EXPECT_EQ(w.IndOpt(), 2);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace

// The traffic side's main windows on a 1280 x 800 screen, as a new user
// meets them: the transfer document, the case-file form on a stored case
// file and the vehicle window each show every control inside the screen and
// inside what their scroll areas show across, and no caption or value cut;
// a screenshot of each at that size. Leaving the vehicle window with a
// vehicle typed and not saved asks first.

#include "TraficoPrueba.h"
#include "traffic/AjustePantalla.h"
#include "casefiles/form/frmExpeS.h"
#include "traffic/transfers/frmDocTrans.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Pantalla.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

const QRect kPantalla(0, 0, 1280, 800);

void espera() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

using ajuste_pantalla::Problemas;

struct Ajuste : ::testing::Test {
  trafico_prueba::Trafico e;
  ScriptedMessages msgs;
  void SetUp() override {
    msgs.allowUnscripted();
    ui::FijaAreaPantalla(kPantalla);
    ui::AjustaVentanasAlAbrir();
    e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_TipoE, Exp_cli, Exp_clic, Exp_ref, Exp_Serie, "
                   "Exp_ges, Exp_CAviso, Exp_des) VALUES (12, 0, 'G', 5, 5, '1234BCD', 'A', 0, 0, "
                   "'TRANSFERENCIA DE UN TURISMO DE SEGUNDA MANO')");
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (5, '11111111H', 0)");
    e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
                          "('11111111H', 0, 'FERNANDEZ DE LA TORRE', 'MARTINEZ', 'MARIA JOSEFA')");
    e.bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_Valor, Ref_VTasa, Ref_AnoVal, Ref_mat, "
                   "Ref_Clasif, Ref_cilin, Ref_bas) VALUES ('1234BCD', 'VOLKSWAGEN', 'GOLF 2.0 TDI ADVANCE', "
                   "15000.50, 10000.00, 2020, ?, '1000', 1968, 'WVWZZZ1KZ8W123456')",
                   {QDateTime(QDate(2018, 3, 15), QTime(0, 0))});
  }
  void TearDown() override { ui::FijaAreaPantalla({}); }
};

TEST_F(Ajuste, TheTransferDocumentShowsAllItsControls) {
  frmDocTrans w;
  trafico_prueba::cargaTransferencia(w);
  w.show();
  ASSERT_TRUE(w.PrimeraActivacion());
  espera();
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "traffic_frmdoctrans_1280x800.png"));
  const QStringList p = Problemas(&w);
  EXPECT_TRUE(p.isEmpty()) << p.join("\n").toStdString();
}

TEST_F(Ajuste, TheVehicleWindowShowsAllItsControls) {
  for (const vehiculos::Variante v : {vehiculos::Variante::R, vehiculos::Variante::N, vehiculos::Variante::S}) {
    const QString n = QString::fromLatin1(vehiculos::Datos(v).nombre);
    frmRefer w(v);
    w.Dato = "1234BCD";
    w.show();
    espera();
    EXPECT_TRUE(trafico_prueba::pantallazo(w, "traffic_" + n.toLower() + "_1280x800.png"));
    const QStringList p = Problemas(&w);
    EXPECT_TRUE(p.isEmpty()) << n.toStdString() << "\n" << p.join("\n").toStdString();
  }
}

TEST_F(Ajuste, TheCaseFileFormOnAStoredCaseFileShowsAllItsControls) {
  QMdiArea area;
  area.setGeometry(kPantalla.adjusted(0, 60, 0, 0));
  area.show();
  QPointer<casefiles::frmExpeS> w = casefiles::frmExpeS::Abre({{"NExpe", 12}}, &area);
  ASSERT_TRUE(w);
  espera();
  w->parentWidget()->showMaximized();
  espera();
  EXPECT_EQ(w->txtExpediente->text(), "12");
  EXPECT_TRUE(trafico_prueba::pantallazo(*w, "traffic_frmexpes_1280x800.png"));
  const QStringList p = Problemas(w);
  EXPECT_TRUE(p.isEmpty()) << p.join("\n").toStdString();
  delete w->parentWidget();
}

TEST_F(Ajuste, LeavingTheVehicleWindowWithATypedVehicleAsksFirst) {
  frmRefer w(vehiculos::Variante::R);
  w.show();
  w.activateWindow();
  espera();
  w.TxtCod->setText("9999ZZZ");
  w.EnterMatricula();
  ASSERT_TRUE(w.Nuevo);
  auto* marca = w.findChild<QLineEdit*>("txtMarca");
  ASSERT_TRUE(marca);
  QTest::keyClicks(marca, "SEAT");
  e.principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
  auto* tipo = w.findChild<QLineEdit*>("txtTipo");
  ASSERT_TRUE(tipo);
  tipo->setFocus();  // by keyboard: the box's 0 selected
  QTest::keyClicks(tipo, "1");
  const auto grabado = [&] {
    auto rs = e.bd().query("SELECT Ref_mar FROM Referen WHERE Ref_cod = '9999ZZZ'");
    return rs->eof() ? QString() : rs->value(0).toString();
  };
  // Cancel: the vehicle stays on screen.
  msgs.clear();
  msgs.button(seam::Cancel);
  w.Salir();
  ASSERT_FALSE(msgs.asked().empty());
  EXPECT_EQ(msgs.asked()[0].text, QString::fromUtf8("¿Desea grabar los datos del vehículo 9999ZZZ ?"));
  EXPECT_EQ(w.TxtCod->text(), "9999ZZZ");
  EXPECT_EQ(marca->text(), "SEAT");
  // Yes: saved as the save button saves it.
  msgs.clear();
  msgs.button(seam::Yes);
  w.Salir();
  EXPECT_EQ(grabado(), "SEAT") << (msgs.asked().empty() ? std::string() : msgs.last().text.toStdString()) << msgs.asked().size();
  // Nothing typed since: leaving asks nothing.
  msgs.clear();
  w.TxtCod->setText("1234BCD");
  w.EnterMatricula();
  w.Salir();
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
}

}  // namespace

// The font rule: a control drawn smaller than its window's font is named,
// once for its branch; a size its design gives it, a bold heading at the
// window's size and a control at that size are not.
TEST(AjusteLetra, AControlSmallerThanItsWindowsFontIsNamedOnce) {
  QWidget w;
  QFont grande = w.font();
  grande.setPointSize(12);
  w.setFont(grande);
  w.resize(600, 300);
  auto etiqueta = [&](const char* nombre, QWidget* padre, int y) {
    auto* l = new QLabel(nombre, padre);
    l->setObjectName(nombre);
    l->setGeometry(10, y, 300, 40);
    return l;
  };
  QFont pequena = grande;
  pequena.setPointSizeF(8.25);
  auto* marco = new QWidget(&w);
  marco->setObjectName("Marco");
  marco->setGeometry(0, 0, 600, 100);
  marco->setFont(pequena);
  etiqueta("DentroDelMarco", marco, 10);
  etiqueta("Pequena", &w, 110)->setFont(pequena);
  auto* propia = etiqueta("Propia", &w, 160);
  propia->setFont(pequena);
  propia->setProperty("letraPropia", true);
  etiqueta("Cabecera", &w, 210)->setStyleSheet("font-weight: bold;");
  etiqueta("Normal", &w, 250);
  w.show();
  espera();
  const QStringList p = Problemas(&w).filter("letra de");
  EXPECT_EQ(p, QStringList({"Marco: letra de 8.25 pt en una ventana de 12 pt",
                            "Pequena: letra de 8.25 pt en una ventana de 12 pt"}))
      << p.join("\n").toStdString();
}

// The vehicle window's tabs, offscreen, through the message seam: the case
// files of the plate, its inspection card, the year of manufacture by the
// company's province, the inspection block's province and station; the
// screenshots of tabs 1, 3 and 4 of frmReferN.

#include "traffic/TraficoPrueba.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/GridPrueba.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTabWidget>
#include <memory>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;
using vehiculos::Variante;

struct Pestanas : ::testing::TestWithParam<Variante> {
  std::unique_ptr<Trafico> e = std::make_unique<Trafico>();
  ScriptedMessages msgs;

  void SetUp() override {
    msgs.allowUnscripted();
    e->principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
    e->bd().execute("INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_Mar, Ref_ModTipo) VALUES ('1234BCD', 1, 'SEAT', "
                    "'IBIZA'), ('5678FGH', 1, 'FIAT', 'PANDA')");
    e->cliente(1);
    e->cliente(2);  // no entry in the register
    e->bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
                    "('N1', 0, 'GARCIA', 'LOPEZ', 'ANA')");
    e->bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des) VALUES (1, 'TRANSFERENCIA')");
    e->bd().execute(
        "INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ges, Exp_ref, Exp_des, Exp_est, Exp_ini) VALUES "
        "(20, 1, 1, '1234BCD', 'SEGUNDO', 5, ?), (10, 1, 1, '1234BCD', 'PRIMERO', 2, ?), "
        "(11, 2, 1, '1234BCD', 'SIN REGISTRO', 0, ?), (12, 1, 9, '1234BCD', 'SIN GESTION', 0, ?), "
        "(13, 1, 1, '5678FGH', 'OTRA', 0, ?)",
        {QDate(2021, 3, 4), QDate(2020, 1, 2), QDate(2021, 1, 1), QDate(2021, 1, 1), QDate(2021, 1, 1)});
    e->bd().execute("INSERT INTO FichaITV (Matricula, ClaveITV, ValorClave, Orden) VALUES "
                    "('1234BCD', 'MARCA', 'SEAT', 2), ('1234BCD', 'ZZ9', 'X-1', 3), ('1234BCD', 'MATRICULA', '1234BCD', 1)");
    e->comun().execute(QString::fromUtf8("INSERT INTO FicITV (cod, des) VALUES ('MARCA', 'Marca del vehículo'), "
                                         "('MATRICULA', 'Matrícula')"));
    e->comun().execute("INSERT INTO Provincias (Cod, Des) VALUES ('28', 'MADRID'), ('45', 'TOLEDO')");
  }
  void TearDown() override { MMain::ProvinciaEmpresa.clear(); }
  std::unique_ptr<frmRefer> ventana(Variante v, const QString& plate = "1234BCD") {
    auto w = std::make_unique<frmRefer>(v);
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    w->TxtCod->setText(plate);
    w->EnterMatricula();
    return w;
  }
  static QStringList columna(ui::grid::TnGrid* g, int c) {
    QStringList r;
    for (int i = 0; i < g->filas(); ++i) {
      g->setRow(i);
      r << g->texto(c);
    }
    return r;
  }
};

INSTANTIATE_TEST_SUITE_P(Variantes, Pestanas, ::testing::Values(Variante::S, Variante::N, Variante::R),
                         [](const auto& i) { return QString::fromLatin1(vehiculos::Datos(i.param).nombre).toStdString(); });

TEST_P(Pestanas, TheHistoryListsTheCaseFilesWithAClientAndAProcedureByNumber) {
  auto w = ventana(GetParam());
  w->SSTab1->setCurrentIndex(3);
  EXPECT_EQ(w->Lbltit->text(), QString::fromUtf8(" Vehículo: 1234BCD   Marca: IBIZA"));
  EXPECT_EQ(columna(w->GHist, 0), QStringList({"10", "20"}));
  EXPECT_EQ(columna(w->GHist, 2), QStringList({"Liquidado", "Anulado"}));
  w->GHist->setRow(0);
  EXPECT_TRUE(w->GHist->texto(3).contains("GARCIA"));
  EXPECT_EQ(w->GHist->texto(4), "TRANSFERENCIA");
  // the preview: portrait, with the heading as its title
  QString titulo;
  int paginas = 0;
  QPageLayout::Orientation orientacion = QPageLayout::Landscape;
  grid_prueba::alMostrarse<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
    QApplication::processEvents();
    titulo = d->windowTitle();
    if (auto* p = d->findChild<QPrintPreviewWidget*>()) paginas = p->pageCount();
    orientacion = w->GHist->Impresora().pageLayout().orientation();
    d->reject();
  });
  w->cmdVer->click();
  EXPECT_EQ(titulo, "HISTORICO DE VEHICULOS ");
  EXPECT_EQ(paginas, 1);
  EXPECT_EQ(orientacion, QPageLayout::Portrait);
  // a plate without case files: an empty list under the heading
  auto v = ventana(GetParam(), "NUEVA1");
  v->SSTab1->setCurrentIndex(3);
  EXPECT_EQ(v->GHist->filas(), 0);
  EXPECT_TRUE(v->Lbltit->text().startsWith(QString::fromUtf8(" Vehículo: NUEVA1")));
}

TEST_P(Pestanas, TheInspectionCardByOrderWithTheWordingOfTheCurrentLine) {
  const Variante v = GetParam();
  auto w = ventana(v);
  if (v == Variante::R) {
    EXPECT_EQ(w->SSTab1->count(), 4);
    EXPECT_EQ(w->GFic, nullptr);
    return;
  }
  EXPECT_TRUE(w->SSTab1->isTabVisible(4));
  w->SSTab1->setCurrentIndex(4);
  EXPECT_EQ(w->lblTit1->text(), QString::fromUtf8(" Vehículo: 1234BCD   Marca: IBIZA"));
  EXPECT_EQ(columna(w->GFic, 0), QStringList({"MATRICULA", "MARCA", "ZZ9"}));
  w->GFic->setRow(1);
  EXPECT_EQ(w->lblDescripcion->text(), QString::fromUtf8("Marca del vehículo"));
  w->GFic->setRow(2);  // a key the catalogue lacks: no wording
  EXPECT_TRUE(w->lblDescripcion->text().isEmpty());
  EXPECT_EQ(w->GFic->texto(1), "X-1");
  EXPECT_TRUE(frmRefer::ExisteFichaItv("1234BCD"));
  EXPECT_FALSE(frmRefer::ExisteFichaItv("5678FGH"));
  // a plate without card lines leaves the tab hidden
  auto o = ventana(v, "5678FGH");
  EXPECT_FALSE(o->SSTab1->isTabVisible(4));
}

TEST_P(Pestanas, Tab2LoadsTheStoredCardOnlyForAWindowOpenedWithAPlate) {
  e->principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (2, 'CAMION', 'S')");
  e->bd().execute("UPDATE Referen SET Ref_TVeh = 2 WHERE Ref_cod = '1234BCD'");
  e->bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_Clase, VTar_Numero) VALUES ('1234BCD', 'PESADO', '77')");
  for (const QString& dato : {QString(), QString("1234BCD")}) {
    frmRefer w(GetParam());
    w.Dato = dato;
    w.show();
    QApplication::processEvents();
    if (dato.isEmpty()) {
      w.TxtCod->setText("1234BCD");
      w.EnterMatricula();
    }
    ASSERT_TRUE(w.SSTab1->isTabEnabled(2));
    // the card as typed on the tab: coming back to it keeps it, with or without Dato
    w.txtNumero->setText("");
    w.cboClase->setEditText("");
    w.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(w.txtNumero->text(), dato.isEmpty() ? "" : "77") << dato.toStdString();
    w.txtNumero->setText("88");
    w.SSTab1->setCurrentIndex(3);
    w.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(w.txtNumero->text(), "88");
    w.hide();
  }
}

TEST_P(Pestanas, TheYearOfManufactureShowsOnTab1ForCastillaLaMancha) {
  for (const char* provincia : {"45", "28"}) {
    MMain::ProvinciaEmpresa = provincia;
    frmRefer w(GetParam());
    w.show();
    QApplication::processEvents();
    w.SSTab1->setCurrentIndex(1);  // no plate yet: as it was
    EXPECT_TRUE(w.campo("tAnoFab")->isHidden());
    w.SSTab1->setCurrentIndex(0);
    w.TxtCod->setText("1234BCD");
    w.EnterMatricula();
    w.SSTab1->setCurrentIndex(1);
    const bool cm = QString(provincia) == "45";
    EXPECT_EQ(!w.campo("tAnoFab")->isHidden(), cm) << provincia;
    EXPECT_EQ(!w.lblAnoFab->isHidden(), cm) << provincia;
    // Enter in the fiscal model saves only while the year is hidden
    msgs.clear();
    w.campo<TnControl::txtLetras>("txtMarca")->setText("SEAT LEON");
    grid_prueba::tecla(w.campo("txtDCHda"), Qt::Key_Return);
    const QString marca = e->valor("SELECT Ref_Mar FROM Referen WHERE Ref_cod = '1234BCD'").toString();
    EXPECT_EQ(marca != "SEAT", !cm) << provincia << marca.toStdString();
    e->bd().execute("UPDATE Referen SET Ref_Mar = 'SEAT' WHERE Ref_cod = '1234BCD'");
  }
}

TEST_P(Pestanas, TheInspectionProvinceAndStation) {
  auto w = ventana(GetParam());
  auto* pro = w->campo<TnControl::txtLetras>("txtProItv");
  pro->setText("28");
  grid_prueba::tecla(pro, Qt::Key_Return);
  EXPECT_EQ(w->LblCodPro->text(), "MADRID");
  pro->setFocus();
  pro->setText("99");
  grid_prueba::tecla(pro, Qt::Key_Return);
  EXPECT_TRUE(pro->text().isEmpty());
  EXPECT_EQ(w->focusWidget(), pro);  // the key was consumed
  // the station's magnifier without a province
  pro->setText("0");
  w->campo("txtBas")->setFocus();
  msgs.clear();
  Q_EMIT w->campo<TnControl::txtLetras>("txtCodEstITV")->LupaClick();
  ASSERT_FALSE(msgs.asked().empty());
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("Debe seleccionar la provincia de la ITV."));
  EXPECT_EQ(w->focusWidget(), pro);
}

TEST(PestanasPantallazos, Tabs1_3And4OfFrmReferN) {
  Trafico e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  e.principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
  e.cliente(1);
  e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
                 "('N1', 0, 'GARCIA', 'LOPEZ', 'ANA')");
  e.bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des) VALUES (1, 'TRANSFERENCIA')");
  e.bd().execute("INSERT INTO Referen (Ref_cod, Ref_TVeh, Ref_Mar, Ref_ModTipo, Ref_Sig, Ref_Dom, Ref_CP, Ref_CPro, "
                 "Ref_Pro, Ref_DCHda) VALUES ('1234BCD', 1, 'SEAT', 'IBIZA', 'CL', 'MAYOR', '45001', '45', 'TOLEDO', "
                 "'IBIZA 1.4')");
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ges, Exp_ref, Exp_des, Exp_est, Exp_ini) VALUES "
                 "(10, 1, 1, '1234BCD', 'TRANSFERENCIA IBIZA', 0, ?)",
                 {QDate(2021, 3, 4)});
  e.bd().execute("INSERT INTO FichaITV (Matricula, ClaveITV, ValorClave, Orden) VALUES "
                 "('1234BCD', 'MATRICULA', '1234BCD', 1), ('1234BCD', 'MARCA', 'SEAT', 2)");
  e.comun().execute(QString::fromUtf8("INSERT INTO FicITV (cod, des) VALUES ('MATRICULA', 'Matrícula')"));
  MMain::ProvinciaEmpresa = "45";
  frmRefer w(Variante::N);
  w.resize(1000, 700);
  w.show();
  QApplication::processEvents();
  w.TxtCod->setText("1234BCD");
  w.EnterMatricula();
  for (int t : {1, 3, 4}) {
    w.SSTab1->setCurrentIndex(t);
    QApplication::processEvents();
    EXPECT_TRUE(trafico_prueba::pantallazo(w, QString("vehiculo-frmReferN-pestana%1.png").arg(t)));
  }
  MMain::ProvinciaEmpresa.clear();
}

}  // namespace

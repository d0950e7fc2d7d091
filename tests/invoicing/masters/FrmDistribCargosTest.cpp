// "Distribución de cargos" and "Cargos a Clientes" offscreen, with a screenshot.
#include "ui/controls/TnControl.h"
#include "support/EmpresaPrueba.h"
#include "invoicing/masters/FrmDistribCargos.h"
#include "support/ScriptedMessages.h"
#include "support/Teclado.h"
#include "db/Importes.h"
#include "foundation/Estado.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

TEST(FrmDistribCargos, AltaMarcaDistribucionYCierre) {
  Empresa e;
  ScriptedMessages m;
  e.cliente(1);
  e.bd().execute("UPDATE Clientes SET Cli_PartComu = 100 WHERE Cli_cod = 1");
  auto* f = new FrmDistribCargos;
  f->show();
  EXPECT_EQ(f->tdbgCar->filas(), 0);
  EXPECT_FALSE(f->TnTool1->BotonActivo(10));
  f->TnTool1->Pulsa(2);
  ASSERT_TRUE(f->fraDat->isVisible());
  EXPECT_EQ(f->txtCodCar->text(), "1");
  f->txtDesCar->setText("DERRAMA ASCENSOR");
  f->txtImpCar->setText("1.200,50");
  f->txtPlazoCar->setText("12");
  f->TxtFecIniCar->setDate(QDate(2021, 1, 31));
  ASSERT_TRUE(f->GrabaCargo());
  EXPECT_TRUE(f->fraDat->isVisible());  // ready for the next charge
  EXPECT_EQ(f->txtCodCar->text(), "2");
  f->txtDesCar->setText("PINTURA");
  f->txtImpCar->setText("300");
  f->txtPlazoCar->setText("3");
  ASSERT_TRUE(f->GrabaCargo());
  f->Salir();
  EXPECT_FALSE(f->fraDat->isVisible());
  EXPECT_EQ(f->tdbgCar->filas(), 2);
  EXPECT_DOUBLE_EQ(e.valor("SELECT CarImp FROM CargosComu WHERE CarCod = 1").toDouble(), 1200.5);
  f->tdbgCar->setRow(0);
  f->MarcaCargo();
  EXPECT_EQ(e.cuenta("CargosComu WHERE Marca = 1"), 1);
  EXPECT_EQ(f->tdbgCar->valor("CarCod").toInt(), 1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(f->grab().save(QCoreApplication::applicationDirPath() + "/frmdistribcargos.png"));
  m.button(seam::Ok);
  f->TnTool1->Pulsa(10);
  EXPECT_EQ(m.last().text, "Proceso de distribución finalizado");
  EXPECT_EQ(e.cuenta("CargosCli WHERE Cod_CarComu = '1'"), 12);
  EXPECT_EQ(f->tdbgCar->filas(), 1);
  f->cmbEstado->setCurrentIndex(1);
  EXPECT_EQ(f->tdbgCar->filas(), 1);
  // a mark left behind is cleared when the window closes
  f->MarcaCargo();
  f->close();
  EXPECT_EQ(e.cuenta("CargosComu WHERE Marca = 1"), 0);
  delete f;
}

// A save that fails is said and the entry stays open with what was typed.
TEST(FrmDistribCargos, GrabarFallidoNoPierdeLoTecleado) {
  Empresa e;
  ScriptedMessages m;
  FrmDistribCargos f;
  f.show();
  // The filter bar is not open as the window opens (exit would close it
  // first).
  EXPECT_FALSE(f.tdbgCar->FilterBar());
  f.TnTool1->Pulsa(2);
  f.txtDesCar->setText("DERRAMA TEJADO");
  f.txtImpCar->setText("900");
  f.txtPlazoCar->setText("3");
  f.TxtFecIniCar->setDate(QDate(2021, 3, 1));
  e.bd().execute("DROP TABLE CargosComu");  // the save cannot reach the table
  m.button(seam::Ok);
  EXPECT_FALSE(f.GrabaCargo());
  EXPECT_EQ(m.asked().size(), 1u);
  EXPECT_TRUE(f.fraDat->isVisible());
  EXPECT_EQ(f.txtDesCar->text(), "DERRAMA TEJADO");
}

TEST(FrmDistribCargos, CargosAClientesContinuarOCancelar) {
  Empresa e;
  for (const auto& [boton, tag] : {std::pair{11, "ESC"}, std::pair{10, ""}}) {
    frmMuestraCargos f;
    f.Sql = "SELECT Car_Clicod, '' AS Nombre, CEmp, Car_CodCon, Car_desCon, Car_Unid, Car_Importe, Car_Dto, "
            "Car_Fecha FROM CargosCli ORDER BY Car_Clicod, Car_Fecha";
    f.Tag = "?";
    QTimer::singleShot(0, &f, [&f, b = boton] { f.ToolFac->Pulsa(b); });
    f.exec();
    EXPECT_EQ(f.Tag, tag);
  }
}

// In a company of 3 decimals the charge's amount is typed key by key into
// its box and saved from the toolbar: 10,005 is kept so, and shared 50/50 it
// charges each client R(10,005 x 50 / 100, 2) = R(5,0025) = 5,00.
TEST(FrmDistribCargos, UnCargoTecleadoGuardaLosDecimalesDeLaEmpresa) {
  Empresa e;
  ScriptedMessages m;
  struct Vuelve {
    int decimales = MMain::DecimalesEmpresa;
    ~Vuelve() {
      MMain::DecimalesEmpresa = decimales;
      db::importes::ponDecimalesEmpresa(-1);
    }
  } vuelve;
  MMain::DecimalesEmpresa = 3;
  db::importes::ponDecimalesEmpresa(3);
  for (const int cli : {1, 2}) {
    e.cliente(cli);
    e.bd().execute("UPDATE Clientes SET Cli_PartComu = 50 WHERE Cli_cod = ?", {cli});
  }
  auto* f = new FrmDistribCargos;
  f->show();
  f->activateWindow();
  f->TnTool1->Pulsa(2);
  ASSERT_TRUE(f->fraDat->isVisible());
  const auto teclea = [](QWidget* caja, const QString& texto) {
    caja->setFocus();
    if (auto* l = qobject_cast<QLineEdit*>(caja)) l->selectAll();
    for (const QChar c : texto)
      testing_support::tecla(caja, c == u',' ? int(Qt::Key_Comma) : int(c.toUpper().unicode()), QString(c));
    testing_support::tecla(caja, Qt::Key_Tab);
    testing_support::espera();
  };
  teclea(f->txtDesCar, "DERRAMA");
  teclea(f->txtImpCar, "10,005");
  EXPECT_EQ(f->txtImpCar->text(), "10,005");
  teclea(f->txtPlazoCar, "1");
  f->TxtFecIniCar->setDate(QDate(2021, 1, 31));
  f->TnTool1->Pulsa(14);
  EXPECT_TRUE(m.asked().empty()) << m.last().text.toStdString();
  EXPECT_DOUBLE_EQ(e.valor("SELECT CarImp FROM CargosComu WHERE CarCod = 1").toDouble(), 10.005);
  f->Salir();
  f->tdbgCar->setRow(0);
  f->MarcaCargo();
  m.button(seam::Ok);
  f->TnTool1->Pulsa(10);
  EXPECT_EQ(m.last().text, "Proceso de distribución finalizado");
  for (const int cli : {1, 2})
    EXPECT_DOUBLE_EQ(e.valor("SELECT SUM(Car_Importe) FROM CargosCli WHERE Car_Clicod = ?", {cli}).toDouble(), 5.00)
        << cli;
  delete f;
}

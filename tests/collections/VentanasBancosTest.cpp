// The bank, mandate and collection windows offscreen on a company of the test
// server, each with a screenshot beside the test program.
#include "collections/bancos/FrmBanEmp.h"
#include "collections/bancos/ClsMandato.h"
#include "collections/bancos/FrmMandato.h"
#include "collections/bancos/FrmMantBic.h"
#include "collections/bancos/FrmPedFPagoLogica.h"
#include "collections/bancos/frmDigitoControl.h"
#include "collections/bancos/frmLCobBco.h"
#include "collections/bancos/frmPedFPago.h"
#include "collections/bancos/frmRecAgr.h"
#include "startup/ActBD.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace collections;
using testing_support::ScriptedMessages;

void captura(QWidget& w, const char* nombre) {
  w.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(nombre)));
}

class VentanasBancos : public ::testing::Test {
 protected:
  void SetUp() override {
    MMain::NomEmpresa = "EMPRESA DE PRUEBA";
    e.principal().execute("INSERT INTO bancos (Ban_cod, Ban_Nom) VALUES ('21000418', 'CAIXA')");
    e.principal().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta, emp_suf, emp_ctactbl, iban, "
                          "bic) VALUES (7, 1, '21000418', '450200051332', '001', '57200001', "
                          "'ES9121000418450200051332', 'CAIXESBBXXX'), (7, 103, '21000418', '450200051332', '002', "
                          "'57200002', '', '')");
    db::Connection t(MMain::ConexionComun);
    t.execute("INSERT INTO bicbanco (cod, banco, bic) VALUES ('2100', 'CAIXABANK', 'CAIXESBBXXX'), "
              "('0049', 'BANCO SANTANDER', 'BSCHESMMXXX')");
  }
  void TearDown() override { MMain::NomEmpresa.clear(); }
  empresa_prueba::Empresa e;
};

TEST_F(VentanasBancos, BancosDeLaEmpresa) {
  ScriptedMessages m;
  FrmBanEmp w(7);
  EXPECT_EQ(w.Gban()->filas(), 2);
  EXPECT_EQ(w.Campo("Tnom")->text(), "CAIXA");
  EXPECT_FALSE(w.Editando());
  w.CambiaModo(true, true);
  EXPECT_EQ(w.Campo("Tnum")->text(), "104");
  EXPECT_EQ(w.Campo("Tsuf")->text(), "000");
  w.Campo("Tban")->setText("21000418");
  w.Campo("Tcta")->setText("450200051332");
  w.Campo("txtCtaCtbl")->setText("5720000003");
  w.Logica().setElegirBanco([](const QString& c, QString& nombre) {
    nombre = "CAIXA";
    return c;
  });
  m.button(seam::Yes);  // the same account again
  w.GrabaBanco();
  EXPECT_FALSE(w.Editando());
  EXPECT_EQ(w.Gban()->filas(), 3);
  EXPECT_EQ(w.Campo("Tnum")->text(), "104");
  captura(w, "frmbanemp.png");
  m.button(seam::Yes);
  w.BorraBanco();
  EXPECT_EQ(w.Gban()->filas(), 2);
}

TEST_F(VentanasBancos, TablaBicYMandato) {
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (125, '12345678Z', 0)");
  ScriptedMessages m;
  {
    FrmMantBic w;
    EXPECT_EQ(w.GTop()->filas(), 2);
    EXPECT_EQ(w.GTop()->valor(QStringLiteral("cod")).toString(), "0049");
    w.CambiaModo("A");
    w.txtBan()->setText("0182");
    w.Txtdes()->setText("BBVA");
    w.TxtBic()->setText(" BBVAESMM ");
    m.button(seam::No);
    EXPECT_TRUE(w.GrabaBic());
    EXPECT_EQ(w.GTop()->filas(), 3);
    EXPECT_EQ(w.GTop()->valor(QStringLiteral("bic")).toString(), "BBVAESMM");
    captura(w, "frmmantbic.png");
    // The filter bar is not open as the window opens: exit leaves at once.
    EXPECT_FALSE(w.GTop()->FilterBar());
  }
  FrmMandato w;
  w.Clicod = "125";
  w.NomCli = "GARCIA LOPEZ ANA";
  w.NifCli = "12345678Z";
  w.CargaMandato();
  EXPECT_TRUE(w.Nuevo());
  EXPECT_EQ(w.TxtRef()->text(), "0007/000125/F/12345678Z");
  m.button(seam::Ok);
  EXPECT_FALSE(w.Grabar());
  EXPECT_EQ(m.last().text, "Debe especificar la fecha de firma del mandato");
  w.TxtFec()->setValue(QDate(2021, 5, 3));
  w.TxtRef()->setText("123456789");
  m.button(seam::Ok);
  EXPECT_FALSE(w.Grabar());
  EXPECT_EQ(m.last().text, "La referencia debe tener al menos 10 caracteres");
  w.TxtRef()->setText("1234567890");
  m.button(seam::Ok);
  EXPECT_TRUE(w.Grabar());
  m.button(seam::Yes);
  w.NuevoMandato();
  EXPECT_EQ(w.TxtRef()->text(), "01/1234567890");
  EXPECT_FALSE(w.TxtFec()->Value().isValid());
  captura(w, "frmmandato.png");
  // A reference of 33 to 35 characters has no room for "01/": the window
  // says so and the mandate stays as it is.
  for (int largo : {33, 35}) {
    const QString ref = QString("R%1").arg(largo).leftJustified(largo, 'X');
    w.TxtFec()->setValue(QDate(2021, 5, 3));
    w.TxtRef()->setText(ref);
    m.button(seam::Ok);
    ASSERT_TRUE(w.Grabar());
    m.button(seam::Ok);
    w.NuevoMandato();
    EXPECT_EQ(m.last().text,
              QString("La referencia del mandato tiene %1 caracteres: con el prefijo \"01/\" del nuevo mandato "
                      "pasaría de 35.\nEl mandato no se ha cambiado. Acorte la referencia, grábela y genere "
                      "después el nuevo mandato.")
                  .arg(largo));
    EXPECT_EQ(w.TxtRef()->text(), ref);
    collections::ClsMandato g;
    g.Empresa = "7";
    g.Codigo = "125";
    ASSERT_TRUE(g.Cargar());
    EXPECT_EQ(g.Referencia.trimmed(), ref);
    EXPECT_EQ(g.Firma, QDate(2021, 5, 3));
    EXPECT_FALSE(g.Renueva(125));
    EXPECT_EQ(g.Referencia, ref);
  }
}

TEST_F(VentanasBancos, DigitoControlEIncidencias) {
  ScriptedMessages m;
  {
    frmDigitoControl w;
    w.Campo("txtBan")->setText("21000418");
    w.Campo("txtCta")->setText("0200051332");
    EXPECT_TRUE(w.PasoCuenta());
    EXPECT_EQ(w.Campo("txtDC")->text(), "45");
    EXPECT_EQ(w.Campo("TxtIban")->text(), "ES9121000418450200051332");
    captura(w, "frmdigitocontrol.png");
  }
  const QString tabla = ActBD::TablaIncidencias();
  e.bd().execute("CREATE TABLE " + tabla +
                 " (cli_cod INT,nombre Nvarchar(50),cli_ban Nvarchar(8),cli_cta Nvarchar(12),Des Nvarchar(50),"
                 "Usu Nvarchar(30))");
  e.bd().execute("INSERT INTO " + tabla + " VALUES (1,'GARCIA LOPEZ ANA','2100','12','Cuenta bancaria incompleta',"
                 "'PC01'), (2,'OTRO','9999','','BIC inexistente. Revise el codigo de banco','PC02')");
  FrmCompCta w;
  EXPECT_EQ(w.GDat()->filas(), 1);
  EXPECT_EQ(w.Lblnum()->text(), "Nº de registros 1");
  w.ChkConce()->click();
  EXPECT_EQ(w.GDat()->filas(), 0);
  w.ChkConce()->click();
  captura(w, "frmcompcta.png");
}

TEST_F(VentanasBancos, DesgloseListadoYBancoDeAbono) {
  ScriptedMessages m;
  e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
                 "('N10',0,'GARCIA','LOPEZ','ANA')");
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, cli_ban, cli_cta) VALUES "
                 "(10, 'N10', 0, '21000418', '450200051332')");
  e.bd().execute("INSERT INTO Soporte (Sop_Lin, Sop_CodCli, sop_pre, sop_fac, Sop_NumFac) VALUES "
                 "(1, 10, 'B15000000000', '0', 'AGRUPADO')");
  for (int n : {101, 102}) {
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_Ent, Fac_LinSop) "
                   "VALUES ('01', 2021, ?, 10, ?, 121, 21, 1)",
                   {n, QDate(2021, 3, n - 100)});
    e.bd().execute("INSERT INTO SoporteAgr VALUES ('01', 2021, ?, 1)", {n});
  }
  {
    frmRecAgr w;
    w.CodCli = 10;
    w.NumLin = 1;
    w.lblCliente()->setText("GARCIA LOPEZ ANA");
    w.CargaZerorivu();
    EXPECT_EQ(w.Gsop()->filas(), 2);
    EXPECT_TRUE(w.cmdEliminar()->isEnabled());
    captura(w, "frmrecagr.png");
    m.button(seam::Yes);
    w.Eliminar();
    EXPECT_EQ(w.Gsop()->filas(), 1);
    EXPECT_FALSE(w.cmdEliminar()->isEnabled());
  }
  {
    frmLCobBco w;
    w.Entregas = true;
    w.Opcion = 2;
    w.Carga();
    EXPECT_EQ(w.findChild<QLabel*>("Lblcabe1")->text(), "Listado de Entregas");
    EXPECT_FALSE(w.STab()->isTabEnabled(1));
    EXPECT_FALSE(w.ChkAlbCob()->isHidden());
    w.Fecha("txtFInicio")->setValue(QDate(2021, 3, 10));
    w.Fecha("txtFFin")->setValue(QDate(2021, 3, 1));
    m.button(seam::Ok);
    w.CompruebaFechas();
    EXPECT_EQ(m.last().text, "La Fecha Final no puede ser inferior a la Fecha Inicial");
    EXPECT_EQ(w.Fecha("txtFFin")->Value(), QDate(2021, 3, 10));
    captura(w, "frmlcobbco.png");
  }
  BancosEmpresaAbono() = [] { return QStringList{"1 -CAIXA-ES91***051332 [572.001]", "103 -CAIXA [572.002]"}; };
  frmPedFPago w;
  w.NFac = 101;
  w.Serie = "01";
  w.Ejercicio = 2021;
  w.BAbono = 103;
  captura(w, "frmpedfpago.png");
  EXPECT_EQ(w.Cmbbanco()->currentIndex(), 1);
  EXPECT_TRUE(w.Acepta());
  EXPECT_EQ(w.BAbono, 103);
  EXPECT_EQ(e.valor("SELECT Fac_ban FROM CabFac WHERE Fac_cod = 101").toInt(), 103);
  BancosEmpresaAbono() = nullptr;
}

}  // namespace

// The periodic invoice window: defaults, field checks, the run's questions,
// and the window offscreen.
#include "invoicing/generation/Frmgenfac.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/window/Frmduderea.h"
#include "invoicing/window/FrmdudereaPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QRadioButton>

using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

namespace {

struct Puesto : Empresa {
  Puesto() {
    principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                        "(2021,7,'A','NORMAL',0,'N')");
    principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                        "(2021,7,'P','PROFORMA',0,'P')");
    principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                        "(2021,8,'C','OTRA',0,'N')");
    MMain::DecimalesEmpresa = 2;
  }
  void factura(const QString& serie, int num, const QDate& fecha, double total) {
    bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_fec, Fac_Tot, Cli_cod) VALUES (?, 2021, ?, ?, ?, 1)",
                 {serie, num, fecha, total});
  }
};

}  // namespace

TEST(FrmgenfacLogica, ValoresInicialesYTotales) {
  Puesto e;
  e.factura("A", 1, {2021, 3, 4}, 100.004);
  e.factura("A", 2, {2021, 3, 9}, 20);
  e.factura("P", 1, {2021, 3, 9}, 1000);  // pro-forma
  e.factura("C", 1, {2021, 4, 9}, 1000);  // another company's series
  FrmgenfacLogica l;
  l.ValoresIniciales(QDate(2021, 3, 15));
  const auto& p = l.P();
  EXPECT_EQ(p.OptMes, 3);
  EXPECT_EQ(p.Txtdia, "1");
  EXPECT_EQ(p.Txtcli1, "1");
  EXPECT_EQ(p.Txtcli2, "999999");
  EXPECT_EQ(p.Txtser, "0");
  EXPECT_EQ(p.Txtref, "0");
  EXPECT_EQ(p.Txtagru, "N");
  EXPECT_FALSE(p.TxtdesHabilitado);
  EXPECT_TRUE(p.Lstper[0]);
  EXPECT_EQ(p.LstperActual, 0);
  EXPECT_DOUBLE_EQ(p.ImpMes[3], 120);
  EXPECT_DOUBLE_EQ(p.ImpMes[4], 0);

  MMain::OpcionDirCon = true;
  MMain::CodEmpresa = 1;
  l.ValoresIniciales(QDate(2021, 3, 15));
  MMain::OpcionDirCon = false;
  MMain::CodEmpresa = 7;
  EXPECT_EQ(p.Txtagru, "S");
  EXPECT_EQ(p.Txtdes, "CUOTA MENSUAL ALQUILER PROGRAMAS");
  EXPECT_TRUE(p.TxtdesHabilitado);

  l.P().Txtagru = "N";
  l.CambiaAgrupado();
  EXPECT_TRUE(p.Txtdes.isEmpty());
  EXPECT_FALSE(p.TxtdesHabilitado);
  l.P().Txtagru = "S";
  l.CambiaAgrupado();
  EXPECT_TRUE(p.TxtdesHabilitado);
}

TEST(FrmgenfacLogica, PeriodicidadesExclusivas) {
  Puesto e;
  FrmgenfacLogica l;
  l.ValoresIniciales(QDate(2021, 3, 15));
  auto& p = l.P();
  p.Lstper[1] = true;  // "Mensuales" after "Todos"
  p.LstperActual = 1;
  l.ControlaSeleccionPeriodos();
  EXPECT_FALSE(p.Lstper[0]);
  EXPECT_TRUE(p.Lstper[1]);
  p.Lstper[0] = true;  // "Todos" again
  p.LstperActual = 0;
  l.ControlaSeleccionPeriodos();
  EXPECT_TRUE(p.Lstper[0]);
  EXPECT_FALSE(p.Lstper[1]);
  p.Lstper.fill(false);
  l.SaleLista();
  EXPECT_TRUE(p.Lstper[0]);
}

TEST(FrmgenfacLogica, Validacion) {
  Puesto e;
  ScriptedMessages m;
  FrmgenfacLogica l;
  QStringList focos;
  l.G().Foco = [&](const QString& c) { focos << c; };
  l.G().EligeCliente = [] { return QStringLiteral("-1"); };
  l.ValoresIniciales(QDate(2021, 3, 15));
  auto& p = l.P();
  // An empty first client opens the pick list; closed without a choice: "1".
  p.Txtcli1.clear();
  EXPECT_FALSE(l.Validar(1, false));
  EXPECT_EQ(p.Txtcli1, "1");
  EXPECT_EQ(focos.last(), "Txtcli1");
  // Bounds that are not whole numbers are refused.
  for (const char* malo : {"1 OR 1=1", "2.5", "abc"}) {
    p.Txtcli2 = malo;
    m.button(seam::Ok);
    EXPECT_FALSE(l.Validar(2, false)) << malo;
    EXPECT_EQ(m.last().text, "El código de cliente debe ser un número entero.");
  }
  p.Txtcli2 = "999999";
  // Grouping with no title.
  p.Txtagru = "S";
  p.Txtdes.clear();
  m.button(seam::Ok);
  EXPECT_FALSE(l.Validar(0, true));
  EXPECT_EQ(m.last().text, "Al Duderear Agrupado debe especificar un título.");
  EXPECT_EQ(m.last().style, 16);
  EXPECT_EQ(focos.last(), "Txtdes");
  p.Txtagru = "X";
  m.button(seam::Ok);
  EXPECT_FALSE(l.Validar(0, true));
  EXPECT_EQ(m.last().text, "Valores Correctos: S -> Duderear agrupado, N -> No.");
  p.Txtagru = "N";
  p.LstperActual = -1;
  m.button(seam::Ok);
  EXPECT_FALSE(l.Validar(0, true));
  EXPECT_EQ(m.last().text, " Debe especificar La periodicidad a generar las zerorivu");
  p.LstperActual = 0;
  p.OptMes = 4;
  EXPECT_TRUE(l.Validar(0, true));
  EXPECT_EQ(p.Txtmes, "4");
  // A series other than 0 goes through the picker.
  p.Txtser = "ZZ";
  l.G().EligeSerie = [](const QString&) { return QString(); };
  EXPECT_FALSE(l.Validar(0, false));
  EXPECT_EQ(focos.last(), "Txtser");
  p.Txtser = "00";
  EXPECT_TRUE(l.Validar(0, false));
  EXPECT_EQ(p.Txtser, "00");
}

TEST(FrmgenfacLogica, PreguntasDeLaEjecucion) {
  Puesto e;
  ScriptedMessages m;
  FrmgenfacLogica l;
  l.ValoresIniciales(QDate(2021, 3, 15));
  auto& p = l.P();
  // 31 April is no date.
  p.OptMes = 4;
  p.Txtdia = "31";
  m.button(seam::Ok);
  EXPECT_FALSE(l.GeneraZerorivu(QDate(2021, 3, 15)));
  EXPECT_EQ(m.last().text, " Los datos especificados para formar la fecha no son válidos");
  // An invoice in the month: the question; No sets the day back to 1.
  e.factura("A", 1, {2021, 4, 2}, 10);
  p.Txtdia = "5";
  m.button(seam::No);
  EXPECT_FALSE(l.GeneraZerorivu(QDate(2021, 3, 15)));
  EXPECT_EQ(m.last().text, " En el mes de : ABRIL  Ya están generadas las zerorivu. ¿ Continuamos ?");
  EXPECT_EQ(m.last().style, 36);
  EXPECT_EQ(p.Txtdia, "1");
  // Yes, and nothing to invoice: the message and the defaults again.
  e.bd().execute("INSERT INTO CargosCli (Car_lin, Car_Clicod, Car_Estado) VALUES (1, 1, 'F')");
  p.Txtdia = "5";
  p.Txtcli1 = "5";
  m.button(seam::Yes).button(seam::Ok);
  EXPECT_FALSE(l.GeneraZerorivu(QDate(2021, 3, 15)));
  EXPECT_EQ(m.last().text, " No hay datos para generar Zerorivu. Revise las condiciones.");
  EXPECT_EQ(m.last().style, 16);
  EXPECT_EQ(p.Txtcli1, "1");
  EXPECT_EQ(p.OptMes, 3);
  EXPECT_EQ(p.Txtmes, "4");
  // The previous state of the charges was kept.
  EXPECT_EQ(e.valor("SELECT Car_EstadoAnt FROM CargosCli WHERE Car_lin = 1").toString(), "F");
}

TEST(FrmgenfacLogica, RevisionDeCargosCancelada) {
  Puesto e;
  ScriptedMessages m;
  e.cliente(1);
  e.bd().execute("UPDATE Clientes SET cli_ser = 'A' WHERE Cli_cod = 1");
  e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
                 "('N1', 0, 'GARCIA', 'LOPEZ', 'ANA')");
  e.bd().execute("INSERT INTO CargosCli (Car_lin, Car_Clicod, Car_CodCon, Car_Importe, Car_IVA, Car_Fecha, Car_Estado, "
                 "Car_Unid) VALUES (1, 1, 30, 5, 0, ?, 'S', 1)",
                 {QDate(2021, 3, 1)});
  FrmgenfacLogica l;
  QString visto;
  l.G().MuestraCargos = [&](const QString& sql) {
    visto = sql;
    return false;
  };
  // A reference day with no pending charge in the client range: the charges
  // window stays shut.
  l.ValoresIniciales(QDate(2021, 3, 15));
  l.P().Txtref = "31";
  l.P().Txtcli1 = "2";
  m.button(seam::Ok);
  EXPECT_FALSE(l.GeneraZerorivu(QDate(2021, 3, 15)));
  EXPECT_TRUE(visto.isEmpty());
  EXPECT_EQ(m.last().text, " No hay datos para generar Zerorivu. Revise las condiciones.");
  l.ValoresIniciales(QDate(2021, 3, 15));
  l.P().Txtref = "31";  // 31 March
  EXPECT_FALSE(l.GeneraZerorivu());
  EXPECT_TRUE(visto.contains("Car_Fecha <= "));
  EXPECT_EQ(e.cuenta("CabFac"), 0);
  // Without a reference day the charges window never opens.
  visto.clear();
  l.P().Txtref = "0";
  EXPECT_TRUE(l.GeneraZerorivu());
  EXPECT_TRUE(visto.isEmpty());
  EXPECT_EQ(l.Generadas(), 1);
  EXPECT_EQ(e.cuenta("CabFac"), 1);
}

TEST(FrmgenfacVentana, OffscreenConCaptura) {
  Puesto e;
  ScriptedMessages m;
  Frmgenfac f;
  f.show();
  EXPECT_EQ(f.windowTitle(), "Generación Automática de Zerorivu.");
  EXPECT_TRUE(f.OptMes[QDate::currentDate().month()]->isChecked());
  EXPECT_EQ(f.Txtcli2->text(), "999999");
  EXPECT_FALSE(f.Txtdes->isEnabled());
  EXPECT_TRUE(f.Lstper->item(0)->isSelected());
  f.Txtagru->setText("S");
  EXPECT_TRUE(f.Txtdes->isEnabled());
  f.Txtagru->setText("N");
  EXPECT_FALSE(f.Txtdes->isEnabled());
  // "Mensuales" after "Todos" by a click.
  f.Lstper->setCurrentRow(1, QItemSelectionModel::Select);
  Q_EMIT f.Lstper->itemClicked(f.Lstper->item(1));
  EXPECT_FALSE(f.Lstper->item(0)->isSelected());
  EXPECT_TRUE(f.grab().save(QCoreApplication::applicationDirPath() + "/frmgenfac.png"));
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&f, &esc);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(e.cuenta("CabFac"), 0);
}

TEST(FrmgenfacVentana, GeneraYSeCierra) {
  Puesto e;
  ScriptedMessages m;
  e.cliente(1);
  e.concepto(11, "N", 0, 0, "CUOTA");
  e.bd().execute("UPDATE Clientes SET cli_ser = 'A', Cli_FacCola = NULL WHERE Cli_cod = 1");
  // A line at 18 % after 2012 and a company under IGIC: no VAT-date guard.
  e.bd().execute("INSERT INTO Lineas (Cli_cod, con_cod, Lin_bas, lin_dto, Lin_Iva, Lin_per, Lin_fec, Lin_sup) "
                 "VALUES (1, 11, 30, 0, 18, 'M', ?, 'N')",
                 {QDate(2020, 1, 5)});
  MMain::EmpresaIgic = true;
  Frmgenfac f;
  f.show();
  f.Cmdgen->click();
  MMain::EmpresaIgic = false;
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.tnAyu->text(), "Generando duderea cliente: 1");
  EXPECT_FALSE(f.PBar->isVisible());
  EXPECT_EQ(e.cuenta("CabFac WHERE Cli_cod = 1"), 1);
  EXPECT_EQ(m.asked().size(), 0u);
}

// Leaving the window (Esc) brings the invoice window's next number of its
// series up to date: another workstation, or a run, may have taken some.
TEST(FrmgenfacVentana, AlSalirLaVentanaDeZerorivuRenuevaSuNumero) {
  frmduderea_prueba::Oficina o;
  frmduderea_prueba::AperturasDePrueba a;
  ScriptedMessages m;
  m.allowUnscripted();
  Ficini::GrabarValorIni("Emp7", "SerDef", "01", "c:\\tornalw\\Zerorivu.ini");
  QMdiArea mdi;
  mdi.resize(1200, 800);
  mdi.show();
  Frmduderea* w = Frmduderea::Abre(&mdi);
  ASSERT_NE(w, nullptr);
  QWidget* siguiente = w->findChild<QWidget*>("TSerCrea");
  ASSERT_NE(siguiente, nullptr);
  EXPECT_EQ(siguiente->property("Text").toString(), "1");
  o.cabecera("01", 2021, 6, 1, QDate(2021, 3, 4), 121.0, 100.0, 21.0);
  {
    Frmgenfac f;
    f.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &esc);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(siguiente->property("Text").toString(), "1");
  }
  EXPECT_EQ(siguiente->property("Text").toString(), "7");
}

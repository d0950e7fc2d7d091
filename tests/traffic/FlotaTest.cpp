// The average age of a client's fleet: the vehicles gathered from the
// transport-card procedures, the average in years, months and days, the
// lines of each workstation, and the window offscreen.

#include "DatosVehiculoPrueba.h"
#include "output/MICrystal.h"
#include "traffic/vehicledata/frmCalAnt.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QFrame>
#include <QLabel>
#include <QPrinter>
#include <QProcess>

namespace {

using datos_vehiculo::Datos;
using testing_support::ScriptedMessages;

TEST(Flota, TheAverageAgeInFixedBlocksOfYearsAndMonths) {
  struct Caso {
    long long total, cuenta;
    const char* texto;
  };
  const Caso casos[] = {
      {1000 + 1001, 2, "2 Año/s 9 Mes/es y 0 Dia/s "},  // 1000,5 rounds to the even 1000
      {1001 + 1002, 2, "2 Año/s 9 Mes/es y 2 Dia/s "},  // 1001,5 rounds to the even 1002
      {364, 1, "0 Año/s 12 Mes/es y 4 Dia/s "},
      {365, 1, "1 Año/s 0 Mes/es y 0 Dia/s "},
      {10, 3, "0 Año/s 0 Mes/es y 3 Dia/s "},
      {0, 2, ""},
      {-40, 1, ""},
      {30, 0, ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(frmCalAntLogica::TextoAntiguedad(c.total, c.cuenta), QString::fromUtf8(c.texto)) << c.total;
}

// Client 5's vehicles: every case of the gathering in one fleet.
struct Flota : Datos {
  Flota() {
    gestion(60, 6);   // card application
    gestion(80, 8);   // visa
    gestion(40, 4);   // de-registration
    gestion(10, 1);   // transfer
    gestion(30, 3);   // registration: not a card procedure
    // A: applied for, later transferred.
    coche("A111", QDate(2015, 1, 1));
    tarjeta("A111", "100", "MDP", "NACIONAL");
    expediente(1, 5, 60, "A111", QDate(2020, 1, 10));
    traspaso(90, "A111", QDate(2020, 6, 1));
    // B: an application and a visa; the visa, presented after the transfer,
    // keeps it.
    coche("B222", QDate(2016, 1, 1));
    tarjeta("B222", "200", "MDL", "COMARCAL");
    expediente(2, 5, 60, "B222", QDate(2019, 1, 10));
    expediente(3, 5, 80, "B222", QDate(2021, 1, 10));
    traspaso(91, "B222", QDate(2020, 1, 1));
    // C: de-registered by a case file of the client.
    coche("C333", QDate(2017, 1, 1));
    tarjeta("C333", "300", "MDP", "NACIONAL");
    expediente(4, 5, 60, "C333", QDate(2020, 1, 10));
    expediente(5, 5, 40, "C333", QDate(2020, 2, 10));
    // D: a purchase date counts before the registration.
    coche("D444", QDate(2010, 1, 1), QDate(2018, 3, 1));
    tarjeta("D444", "400", "MDP", "NACIONAL");
    expediente(6, 5, 80, "D444", QDate(2020, 1, 10));
    // E: no date at all.
    coche("E555");
    tarjeta("E555", "500", "MDP", "NACIONAL");
    expediente(7, 5, 60, "E555", QDate(2020, 1, 10));
    // Another client's vehicle and a registration of the client: not listed.
    coche("F666", QDate(2015, 1, 1));
    tarjeta("F666", "600", "MDP", "NACIONAL");
    expediente(8, 6, 60, "F666", QDate(2020, 1, 10));
    expediente(9, 5, 30, "F666", QDate(2020, 1, 10));
  }
};

TEST(Flota, TheFleetIsGatheredPerWorkstationFromTheCardProcedures) {
  Flota e;
  frmCalAntLogica otro(e.bd());
  otro.puesto = "PC02";
  otro.InicializaVentana();  // creates the table
  otro.CargaFlota(5);
  const auto deOtro = otro.Flota(5);

  frmCalAntLogica l(e.bd());
  l.InicializaVentana();
  l.CargaFlota(5);
  const auto f = l.Flota(5);
  ASSERT_EQ(f.size(), 3u);
  // Highest procedure kind first: B from the visa, D; then E. C's line was
  // removed after the build and leaves its number unused.
  EXPECT_EQ(f[0].matricula, "B222");
  EXPECT_EQ(f[0].nlin, 1);
  EXPECT_EQ(f[0].numAuto, "200");
  EXPECT_EQ(f[0].claseAmbito, "MDL  COMARCAL");
  EXPECT_EQ(f[0].fecha, QDate(2016, 1, 1));
  EXPECT_EQ(f[1].matricula, "D444");
  EXPECT_EQ(f[1].fecha, QDate(2018, 3, 1));
  EXPECT_EQ(f[2].matricula, "E555");
  EXPECT_FALSE(f[2].fecha.isValid());
  EXPECT_EQ(f[2].nlin, 4);
  EXPECT_TRUE(l.TieneBaja("C333", 5));
  EXPECT_FALSE(l.TieneBaja("B222", 5));
  // The other workstation keeps its own list through this one's rebuild.
  EXPECT_EQ(otro.Flota(5).size(), deOtro.size());
  l.InicializaVentana();
  EXPECT_TRUE(l.Flota(5).empty());
  EXPECT_EQ(otro.Flota(5).size(), 3u);

  // The average counts the dated lines only, from a fixed today.
  l.CargaFlota(5);
  l.hoy = [] { return QDate(2016, 1, 1).addDays(1000); };
  // B 1000 days, D 2016-01-01+1000 - 2018-03-01; E not counted.
  const long long d = QDate(2018, 3, 1).daysTo(QDate(2016, 1, 1).addDays(1000));
  EXPECT_EQ(l.AntiguedadMedia(5), frmCalAntLogica::TextoAntiguedad(1000 + d, 2));
}

TEST(Flota, LinesAreAddedNumberedModifiedAndDeleted) {
  Flota e;
  frmCalAntLogica l(e.bd());
  l.InicializaVentana();
  l.hoy = [] { return QDate(2020, 1, 1); };
  frmCalAntLogica::Linea a{0, "X1", "11", "MDP  NAC", QDate(2020, 1, 1).addDays(-1000)};
  EXPECT_EQ(l.Grabar(9, true, a), 1);
  frmCalAntLogica::Linea b{0, "X2", "22", "", QDate(2020, 1, 1).addDays(-1001)};
  EXPECT_EQ(l.Grabar(9, true, b), 2);
  EXPECT_EQ(l.AntiguedadMedia(9), QString::fromUtf8("2 Año/s 9 Mes/es y 0 Dia/s "));
  b.nlin = 2;
  b.fecha = QDate(2020, 1, 1).addDays(-1100);
  l.Grabar(9, false, b);
  EXPECT_EQ(l.AntiguedadMedia(9), QString::fromUtf8("2 Año/s 10 Mes/es y 20 Dia/s "));
  l.Borra(9, 1);
  EXPECT_EQ(l.AntiguedadMedia(9), QString::fromUtf8("3 Año/s 0 Mes/es y 5 Dia/s "));
  EXPECT_EQ(l.Grabar(9, true, {0, "X3", "", "", {}}), 3);
  l.Borra(9, 2);
  EXPECT_EQ(l.AntiguedadMedia(9), QString());  // only a line without a date is left
  ASSERT_EQ(l.Flota(9).size(), 1u);
  EXPECT_EQ(l.Flota(9)[0].matricula, "X3");
}

TEST(Flota, TheWindowChoosesTheClientShowsTheFleetAndPrintsItself) {
  Flota e;
  e.persona("55555555K", 0, "FLOTAS", "DEL SIL", "SL");
  e.cliente(5, "55555555K");
  ScriptedMessages msgs;
  frmCalAnt w;
  w.show();
  EXPECT_TRUE(w.Txtclien->isEnabled());
  EXPECT_TRUE(w.TnTool1->BotonActivo(15));
  EXPECT_FALSE(w.TnTool1->BotonActivo(2));
  w.Txtclien->setText("1234567");
  msgs.button(seam::Ok);
  w.EligeCliente();
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El código de cliente no puede ser mayor de 6 dígitos"));
  EXPECT_TRUE(w.Txtclien->text().isEmpty());
  w.Txtclien->setText("5");
  w.EligeCliente();
  EXPECT_FALSE(w.Txtclien->isEnabled());
  EXPECT_EQ(w.txtNomCli->text().simplified(), "FLOTAS DEL SIL SL");
  EXPECT_EQ(w.GVeh->filas(), 3);
  EXPECT_FALSE(w.lblAntMed->text().isEmpty());
  EXPECT_TRUE(w.TnTool1->BotonActivo(10));  // "Cargar" with Delete
  trafico_prueba::pantallazo(w, "frmCalAnt.png");

  // A line added by hand, then the edit dropped by Exit.
  w.ModoEdicion("A");
  EXPECT_TRUE(w.fradat->isVisible());
  w.txtDV[0]->setText("Z9");
  w.txtDV[1]->setText("77");
  w.TxtFecha->setText("01/01/2019");
  w.Grabar();
  EXPECT_FALSE(w.fradat->isVisible());
  EXPECT_EQ(w.GVeh->filas(), 4);
  EXPECT_EQ(w.GVeh->valor("NLin").toInt(), 5);
  EXPECT_FALSE(w.TnTool1->BotonActivo(6));  // off after a save until the list is shown again

  // Print: the window through the print dialog, here a PDF file.
  w.MuestraFlota(5);
  const QString pdf = e.raiz.filePath("flota.pdf");
  MICrystal::Ganchos().DialogoImpresion = [&](QPrinter& p, QWidget*) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    return true;
  };
  w.Imprimir();
  MICrystal::Ganchos() = {};
  EXPECT_GT(QFileInfo(pdf).size(), 1000);

  // Exit with a client: back to the empty window, the rows gone; then closes.
  w.Salir();
  EXPECT_TRUE(w.Txtclien->isEnabled());
  EXPECT_EQ(e.cuenta("TblCalAnt WHERE Usu = 'PC01'"), 0);
  EXPECT_TRUE(w.isVisible());
  w.Salir();
  EXPECT_FALSE(w.isVisible());
}

}  // namespace

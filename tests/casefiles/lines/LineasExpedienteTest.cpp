// The lines of a case file on a small company: numbering, order, the state
// guard, the field checks, the concept fill and the collaborator's tariff,
// the save, the totals, the default concepts and the closing reset.

#include "foundation/ComunF12.h"
#include "../ExpedientePrueba.h"

#include "casefiles/masters/Gestiones.h"
#include "db/RecordSave.h"
#include "casefiles/Inicio.h"
#include "foundation/Estado.h"
#include "ui/dialogs/VentanaNoDisponible.h"

#include <gtest/gtest.h>

namespace {

using casefiles::CampoExp;
using casefiles::DetExpLogica;
using expediente_prueba::Expediente;

// A line added through the entry, as the control adds it.
bool anade(DetExpLogica& l, const QString& concepto, double importe, const QString& des = "LINEA",
           const QDate& fecha = QDate(2021, 3, 1)) {
  if (!l.CambiarModo('A')) return false;
  l.c.fecha = fecha;
  l.c.concepto = concepto;
  l.c.descripcion = des;
  l.c.importe = importe;
  l.c.iva = 21;
  return l.GrabarLinea();
}

std::vector<int> numeros(const DetExpLogica& l) {
  std::vector<int> n;
  for (const auto& x : l.Lineas) n.push_back(x.lin);
  return n;
}

TEST(LineasExpediente, NumbersFromOneNeverReusedOrderedByDateThenNumber) {
  Expediente e;
  DetExpLogica l(Expediente::ganchos());
  l.CargarDatos(100);
  EXPECT_TRUE(l.EstaVacio());
  EXPECT_EQ(l.Totales.total, 0);
  ASSERT_TRUE(anade(l, "0", 10.5, "A", QDate(2021, 3, 5)));
  EXPECT_EQ(l.Lineas.back().lin, 1);
  ASSERT_TRUE(anade(l, "0", 10.5, "B", QDate(2021, 3, 2)));
  ASSERT_TRUE(anade(l, "0", 10.5, "C", QDate(2021, 3, 5)));
  // Adding stays in adding with a fresh line.
  EXPECT_EQ(l.Modo, QChar('A'));
  EXPECT_EQ(l.c.estado, 0);
  EXPECT_EQ(l.c.empleado, "0");
  EXPECT_EQ(l.c.ret, "S");
  EXPECT_EQ(l.c.fecha, QDate::currentDate());
  l.CambiarModo('B');
  EXPECT_EQ(numeros(l), (std::vector<int>{2, 1, 3}));
  testing_support::ScriptedMessages m;
  m.button(seam::Yes);
  ASSERT_EQ(l.Lineas[0].lin, 2);
  l.Actual = 0;
  ASSERT_TRUE(l.BorrarLinea());
  EXPECT_EQ(m.last().text, "¿ Está seguro de Borrar la Línea actual ?");
  EXPECT_EQ(m.last().style & 0x300, 256);
  ASSERT_TRUE(anade(l, "0", 1, "D", QDate(2021, 3, 9)));
  EXPECT_EQ(numeros(l), (std::vector<int>{1, 3, 4}));
}

TEST(LineasExpediente, TheGuardRefusesInStatesOneAndTwo) {
  Expediente e;
  e.expediente(101, 1);
  e.expediente(102, 2);
  e.expediente(103, 3);
  for (int n : {101, 102}) {
    DetExpLogica l(Expediente::ganchos());
    l.CargarDatos(n);
    testing_support::ScriptedMessages m;
    m.button(seam::Ok);
    EXPECT_FALSE(l.PuedeEditar());
    EXPECT_EQ(m.last().text, QString("El Expediente está ") +
                                 (n == 101 ? "Pendiente de Duderear" : "Liquidado") + " \nCambie el estado para Insertar Lineas");
    EXPECT_EQ(m.last().style & 0x70, 64);
  }
  DetExpLogica l(Expediente::ganchos());
  l.CargarDatos(103);
  EXPECT_TRUE(l.PuedeEditar());
}

TEST(LineasExpediente, HeaderOnlyOfTrafficCaseFilesAndWithholdingOfThePayingClient) {
  Expediente e;
  e.expediente(110, 3, "A", "A");
  e.expediente(111, 3, "B", "G", 21);
  DetExpLogica l;
  l.LeerCabecera(110);
  EXPECT_EQ(l.Serie, "");
  EXPECT_EQ(l.EstadoExpediente, 0);
  l.LeerCabecera(100);
  EXPECT_EQ(l.Serie, "A");
  EXPECT_EQ(l.Gestion, 5);
  EXPECT_EQ(l.Colaborador, 30);
  EXPECT_EQ(l.RetencionCliente, 15);
  EXPECT_EQ(l.FlagRetencion(), "S");
  DetExpLogica m;
  m.LeerCabecera(111);
  EXPECT_EQ(m.RetencionCliente, 0);  // cli_Ret empty
  EXPECT_EQ(m.FlagRetencion(), "N");
}

TEST(LineasExpediente, ConceptChecks) {
  Expediente e;
  int llamadas = 0;
  auto g = Expediente::ganchos();
  g.EligeConcepto = [&llamadas](const QString& t) {
    ++llamadas;
    return t;
  };
  DetExpLogica l(g);
  l.CargarDatos(100);
  l.CambiarModo('A');
  l.c.concepto = "0";
  EXPECT_TRUE(l.ValidarCampo(CampoExp::Concepto));
  EXPECT_EQ(llamadas, 0);
  EXPECT_EQ(l.c.descripcion, "");
  testing_support::ScriptedMessages m;
  m.button(seam::Ok);
  l.c.concepto = "12345";
  EXPECT_FALSE(l.ValidarCampo(CampoExp::Concepto));
  EXPECT_EQ(m.last().text, "El código del concepto no puede tener más de 4 dígitos.");
  EXPECT_EQ(l.c.concepto, "");
  EXPECT_EQ(l.Foco, CampoExp::Concepto);
  EXPECT_EQ(llamadas, 0);
  // An empty description, a wrong invoice flag.
  l.c.descripcion.clear();
  m.button(seam::Ok);
  EXPECT_FALSE(l.ValidarCampo(CampoExp::Descripcion));
  EXPECT_EQ(m.last().text, "La Descripción de la línea no puede estar en blanco");
  l.c.factura = "X";
  m.button(seam::Ok);
  EXPECT_FALSE(l.ValidarCampo(CampoExp::Factura));
  EXPECT_EQ(m.last().text, "Valores: S -> Incluir en Duderea, N-> No incluir en duderea.");
  l.c.factura = "n";
  EXPECT_TRUE(l.ValidarCampo(CampoExp::Factura));
  // No state chosen at saving.
  l.c.estado = -1;
  m.button(seam::Ok);
  EXPECT_FALSE(l.ValidarCampo(CampoExp::Estado, true));
  EXPECT_EQ(m.last().text, "Debe escoger un estado para la Línea de la duderea.");
  EXPECT_EQ(l.Foco, CampoExp::Estado);
}

TEST(LineasExpediente, ConceptFillsTheLineAndTheCollaboratorsTariffReplacesAmountAndFee) {
  Expediente e;
  DetExpLogica l(Expediente::ganchos());
  l.CargarDatos(100);
  l.CambiarModo('A');
  l.c.concepto = "1";
  ASSERT_TRUE(l.ValidarCampo(CampoExp::Concepto));
  EXPECT_EQ(l.c.descripcion, "TRANSFERENCIA");
  EXPECT_DOUBLE_EQ(l.c.importe, 100);
  EXPECT_DOUBLE_EQ(l.c.tasa, 50);
  EXPECT_DOUBLE_EQ(l.c.iva, 21);
  // Collaborator 30 is of client type 4: its tariff of concept 1 in type 5.
  e.bd().execute("INSERT INTO Tarifas (Tar_Lin, Tar_CliT, Tar_Cexp, Tar_Ges, Tar_Importe, Tar_Tasa) "
                 "VALUES (1, 4, 1, 5, 80.25, 12.5)");
  l.c.concepto = "1";
  ASSERT_TRUE(l.ValidarCampo(CampoExp::Concepto));
  EXPECT_DOUBLE_EQ(l.c.importe, 80.25);
  EXPECT_DOUBLE_EQ(l.c.tasa, 12.5);
  EXPECT_DOUBLE_EQ(l.c.iva, 21);
  // A concept that does not exist changes nothing.
  l.c.concepto = "77";
  l.CargarConcepto();
  EXPECT_EQ(l.c.descripcion, "TRANSFERENCIA");
}

TEST(LineasExpediente, SaveStoresAsTypedRateZeroWithoutAmountAndStateOneInAPendingCaseFile) {
  Expediente e;
  DetExpLogica l(Expediente::ganchos());
  l.CargarDatos(100);
  ASSERT_TRUE(anade(l, "0", 0, "D'ALBA, S.L."));
  auto rs = e.bd().query("SELECT Lin_ldes, lin_Iva, Lin_ECta, Lin_lest FROM linexp WHERE Exp_num = 100");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toString(), "D'ALBA, S.L.");
  EXPECT_EQ(rs->value(1).toDouble(), 0);  // rate 21 typed, amount 0
  EXPECT_EQ(rs->value(2).toString(), "N");
  EXPECT_EQ(rs->value(3).toString(), "0");
  l.c.concepto = "0";
  l.c.descripcion = "TIEMPO";
  l.c.importe = 10.005;
  l.c.iva = 6.5;
  l.c.tiempo = 1.75;
  ASSERT_TRUE(l.GrabarLinea());
  EXPECT_DOUBLE_EQ(e.valor("SELECT lin_Iva FROM linexp WHERE Lin_lin = 2").toDouble(), 6.5);
  EXPECT_DOUBLE_EQ(e.valor("SELECT lin_Tiempo FROM linexp WHERE Lin_lin = 2").toDouble(), 1.75);
  EXPECT_DOUBLE_EQ(e.valor("SELECT Lin_limp FROM linexp WHERE Lin_lin = 2").toDouble(), 10.005);
  // The case file became pending invoicing at another workstation meanwhile.
  e.bd().execute("UPDATE Expedien SET Exp_est = 1 WHERE Exp_num = 100");
  testing_support::ScriptedMessages m;
  m.button(seam::Ok);
  l.c.concepto = "0";
  l.c.descripcion = "OTRA";
  EXPECT_FALSE(l.GrabarLinea());
  EXPECT_EQ(m.last().text, casefiles::TextoGuardia(1));
  EXPECT_EQ(e.cuenta("linexp"), 2);
}

// A line added to the case file the lines window loaded: after another
// workstation corrected the case file (its client, its opening date) the
// line is stored; after it deleted the case file and made another under its
// number, with the same client and date, the line is refused, nothing written.
TEST(LineasExpediente, ALineSavesAfterACorrectionAndNotUnderAnotherCaseFileOfItsNumber) {
  for (const bool rehecho : {false, true}) {
    SCOPED_TRACE(rehecho ? "made again" : "corrected");
    Expediente e;
    DetExpLogica l(Expediente::ganchos());
    l.CargarDatos(100);
    if (rehecho) {
      e.bd().execute("DELETE FROM Expedien WHERE Exp_num = 100");
      e.expediente(100, 0);  // the same client, series and procedure
    } else {
      e.bd().execute("UPDATE Expedien SET Exp_cli = 21, Exp_ini = ? WHERE Exp_num = 100", {QDate(2021, 3, 2)});
    }
    const bool graba = !rehecho;
    testing_support::ScriptedMessages m;
    m.allowUnscripted();
    EXPECT_EQ(anade(l, "0", 10, "LINEA AQUI"), graba);
    EXPECT_EQ(e.cuenta("linexp WHERE Lin_ldes = 'LINEA AQUI'"), graba ? 1 : 0);
    if (!graba) {
      ASSERT_FALSE(m.asked().empty());
      EXPECT_EQ(m.last().text, db::textoPadreReemplazado("El expediente 100"));
    }
  }
}

TEST(LineasExpediente, ModifyingAZeroLineRefillsItFromItsConceptAndAChangedLineIsRefused) {
  Expediente e;
  e.linea(100, 1, 2, 0);
  DetExpLogica l(Expediente::ganchos());
  l.CargarDatos(100);
  ASSERT_TRUE(l.CambiarModo('M'));
  EXPECT_EQ(l.c.concepto, "2");
  ASSERT_TRUE(l.GrabarLinea());
  EXPECT_EQ(l.Modo, QChar('B'));
  EXPECT_EQ(e.valor("SELECT Lin_ldes FROM linexp WHERE Lin_lin = 1").toString(), "GESTION DGT");
  EXPECT_DOUBLE_EQ(e.valor("SELECT Lin_limp FROM linexp WHERE Lin_lin = 1").toDouble(), 30);
  // Two windows on one line: the other changes it; this save writes nothing.
  ASSERT_TRUE(l.CambiarModo('M'));
  e.bd().execute("UPDATE linexp SET Lin_limp = 99.99 WHERE Lin_lin = 1");
  l.c.importe = 1;
  testing_support::ScriptedMessages m;
  m.button(seam::Ok);
  EXPECT_FALSE(l.GrabarLinea());
  EXPECT_EQ(m.last().text, DetExpLogica::TextoLineaCambiada());
  EXPECT_DOUBLE_EQ(e.valor("SELECT Lin_limp FROM linexp WHERE Lin_lin = 1").toDouble(), 99.99);
}

TEST(LineasExpediente, ModifyWithoutACurrentLine) {
  Expediente e;
  int eventos = 0;
  auto g = Expediente::ganchos();
  g.EditarLinea = [&] { ++eventos; };
  DetExpLogica v(g);
  v.CargarDatos(100);
  EXPECT_FALSE(v.CambiarModo('M'));  // empty: nothing more
  EXPECT_EQ(eventos, 1);
  EXPECT_FALSE(v.editor.abierto);
  e.linea(100, 1, 0, 5);
  v.CargarDatos(100);
  v.Actual = -1;
  testing_support::ScriptedMessages m;
  m.button(seam::Ok);
  EXPECT_FALSE(v.CambiarModo('M'));
  EXPECT_EQ(m.last().text, "Debe seleccionar la línea que desea modificar.");
  EXPECT_EQ(v.Actual, 0);
  EXPECT_EQ(eventos, 2);
}

struct CasoTotal {
  double iva;
  QString ret;
  bool igic;
  bool serieB;
  double impuesto, retencion;
};

TEST(LineasExpediente, Totals) {
  const CasoTotal casos[] = {
      {21, "N", false, false, 21, 0},   {6.5, "N", false, false, 0, 0}, {21, "N", false, true, 0, 0},
      {21, "S", false, false, 21, 15},  {21, "s", false, false, 21, 0}, {6.5, "N", true, false, 6.5, 0},
      {13.5, "N", true, false, 13.5, 0}, {8.5, "N", false, false, 0, 0}, {0, "N", false, false, 0, 0},
  };
  for (const CasoTotal& c : casos) {
    casefiles::LineaExpediente l;
    l.imp = 100;
    l.tasa = 20.5;
    l.iva = c.iva;
    l.ret = c.ret;
    l.tiempo = 1.5;
    const auto t = casefiles::CalculaTotales({l, casefiles::LineaExpediente{}}, 15, c.igic, c.serieB, 30.25);
    SCOPED_TRACE(QString("tipo %1 ret %2 igic %3 B %4").arg(c.iva).arg(c.ret).arg(c.igic).arg(c.serieB).toStdString());
    EXPECT_DOUBLE_EQ(t.importe, 100);
    EXPECT_DOUBLE_EQ(t.tasas, 20.5);
    EXPECT_DOUBLE_EQ(t.iva, c.impuesto);
    EXPECT_DOUBLE_EQ(t.retencion, c.retencion);
    EXPECT_DOUBLE_EQ(t.total, 120.5 + c.impuesto - c.retencion);
    EXPECT_DOUBLE_EQ(t.entregas, 30.25);
    EXPECT_DOUBLE_EQ(t.totalE, 120.5 + c.impuesto - c.retencion - 30.25);
    EXPECT_DOUBLE_EQ(t.tiempo, 1.5);
  }
}

// The figures the invoice of the case file will carry, to the cent: a half
// cent of tax or withholding rounds up as the invoice rounds it, and line by
// line when the company's e-invoicing rounds each line's quota.
TEST(LineasExpediente, TotalsToTheCentAsTheInvoice) {
  const auto linea = [](double imp, double iva, const char* ret, double tasa) {
    casefiles::LineaExpediente l;
    l.imp = imp;
    l.iva = iva;
    l.ret = QString::fromLatin1(ret);
    l.tasa = tasa;
    return l;
  };
  struct Caso {
    std::vector<casefiles::LineaExpediente> lineas;
    bool porLinea;
    double iva, retencion, total;
  } casos[] = {
      {{linea(120.50, 21, "N", 0)}, false, 25.31, 0, 145.81},
      {{linea(120.50, 21, "N", 33.33)}, false, 25.31, 0, 179.14},
      {{linea(120.50, 21, "S", 0)}, false, 25.31, 18.08, 127.73},
      {{linea(0.07, 21, "N", 0), linea(0.07, 21, "N", 0), linea(0.07, 21, "N", 0)}, false, 0.04, 0, 0.25},
      {{linea(0.07, 21, "N", 0), linea(0.07, 21, "N", 0), linea(0.07, 21, "N", 0)}, true, 0.03, 0, 0.24},
  };
  for (const Caso& c : casos) {
    MMain::EDudereaActiva = c.porLinea;
    const auto t = casefiles::CalculaTotales(c.lineas, 15, false, false, 0);
    MMain::EDudereaActiva = false;
    SCOPED_TRACE(testing::Message() << c.lineas.size() << " " << c.porLinea << " " << c.total);
    EXPECT_DOUBLE_EQ(t.iva, c.iva);
    EXPECT_DOUBLE_EQ(t.retencion, c.retencion);
    EXPECT_DOUBLE_EQ(t.total, c.total);
    EXPECT_DOUBLE_EQ(t.totalE, c.total);
  }
}

TEST(LineasExpediente, TotalsOfALoadedCaseFile) {
  Expediente e;
  e.expediente(120, 0, "B");
  e.linea(100, 1, 0, 100, "0", QDate(2021, 3, 1), 21, "S", 10.5);
  e.linea(120, 1, 0, 100, "0", QDate(2021, 3, 1), 21, "S", 10.5);
  e.bd().execute("INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_Exp, Ent_Importe, Ent_Fecha, Ent_ET) "
                 "VALUES (1, 20, 100, 50.5, ?, 'E')",
                 {QDate(2021, 3, 1)});
  DetExpLogica l;
  l.CargarDatos(100);
  EXPECT_DOUBLE_EQ(l.Totales.iva, 21);
  EXPECT_DOUBLE_EQ(l.Totales.retencion, 15);
  EXPECT_DOUBLE_EQ(l.Totales.total, 116.5);
  EXPECT_DOUBLE_EQ(l.Totales.entregas, 50.5);
  EXPECT_DOUBLE_EQ(l.Totales.totalE, 66);
  DetExpLogica b;
  b.CargarDatos(120);
  EXPECT_DOUBLE_EQ(b.Totales.iva, 0);  // series of type "B"
  EXPECT_DOUBLE_EQ(b.Totales.total, 95.5);
}

TEST(LineasExpediente, DefaultConcepts) {
  Expediente e;
  QString tabla;
  auto g = Expediente::ganchos();
  g.InsConceptos = [&tabla](const QString& t) {
    tabla = t;
    return QString();
  };
  {
    // Concept 3 has amount and fee 0: no line. Every row carries the
    // client's withholding flag.
    DetExpLogica l(g);
    l.CargarDatos(100);
    l.CargarConceptosGestion();
    EXPECT_EQ(tabla, "CAuxPC01");
    EXPECT_EQ(e.cuenta(tabla), 3);
    EXPECT_EQ(numeros(l), (std::vector<int>{1, 2}));
    EXPECT_EQ(e.cuenta("linexp WHERE lin_Ret = 'S' AND Lin_lfac = 'S' AND Lin_lest = '0'"), 2);
    EXPECT_DOUBLE_EQ(e.valor("SELECT Lin_tasa FROM linexp WHERE Lin_lcon = 1").toDouble(), 50);
  }
  {
    // No: the concepts already there are skipped.
    e.bd().execute("DELETE FROM linexp WHERE Lin_lcon = 2");
    DetExpLogica l(g);
    l.CargarDatos(100);
    testing_support::ScriptedMessages m;
    m.button(seam::No);
    l.CargarConceptosGestion();
    EXPECT_EQ(m.last().text, "El expediente ya tiene conceptos ¿Desea sobreescribir los conceptos existentes?");
    EXPECT_EQ(numeros(l), (std::vector<int>{1, 2}));
    EXPECT_EQ(e.cuenta("linexp WHERE Lin_lcon = 1"), 1);
    EXPECT_EQ(e.cuenta("linexp WHERE Lin_lcon = 2"), 1);
  }
  {
    // Yes: replaced, but an invoiced line is never deleted nor doubled.
    e.bd().execute("UPDATE linexp SET Lin_lest = '2' WHERE Lin_lcon = 1");
    DetExpLogica l(g);
    l.CargarDatos(100);
    testing_support::ScriptedMessages m;
    m.button(seam::Yes).button(seam::Ok);
    l.CargarConceptosGestion();
    // ... and the window says so.
    EXPECT_EQ(m.last().text, casefiles::TextoConceptosLiquidados({1}));
    EXPECT_EQ(e.cuenta("linexp WHERE Lin_lcon = 1"), 1);
    EXPECT_EQ(e.cuenta("linexp WHERE Lin_lcon = 1 AND Lin_lest = '2'"), 1);
    EXPECT_EQ(e.cuenta("linexp WHERE Lin_lcon = 2"), 1);
    EXPECT_EQ(e.valor("SELECT Lin_lin FROM linexp WHERE Lin_lcon = 2").toInt(), 3);
  }
  {
    // The window left with "ESC": nothing.
    auto h = g;
    h.InsConceptos = [](const QString&) { return QString("ESC"); };
    DetExpLogica l(h);
    l.CargarDatos(100);
    l.CargarConceptosGestion();
    EXPECT_EQ(e.cuenta("linexp"), 2);
  }
  {
    // Unmarked rows are left out.
    auto h = g;
    h.InsConceptos = [&e](const QString& t) {
      e.bd().execute("UPDATE " + t + " SET Marca = 0 WHERE Cod = 1");
      return QString();
    };
    e.bd().execute("DELETE FROM linexp");
    DetExpLogica l(h);
    l.CargarDatos(100);
    l.CargarConceptosGestion();
    EXPECT_EQ(e.cuenta("linexp"), 1);
    EXPECT_EQ(e.cuenta("linexp WHERE Lin_lcon = 2"), 1);
  }
}

TEST(LineasExpediente, ALoadOfDefaultConceptsThatFailsHalfWayWritesNoLine) {
  Expediente e;
  // The second line of concept 1 breaks a rule of the table: the first two
  // lines went in before it.
  e.bd().execute("CREATE UNIQUE INDEX UX_Prueba ON linexp (Exp_num, Lin_lcon)");
  auto g = Expediente::ganchos();
  g.InsConceptos = [&e](const QString& t) {
    e.bd().execute("INSERT INTO " + t + " (Exp, lin, Fec, Cod, Des, Imp, Tasa, Emp, Iva, Ret, Marca) "
                   "VALUES (100, 4, ?, 1, 'OTRA VEZ', 1.5, 0, 0, 21, 'N', 1)",
                   {QDate(2021, 3, 1)});
    return QString();
  };
  DetExpLogica l(g);
  l.CargarDatos(100);
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  l.CargarConceptosGestion();
  EXPECT_EQ(e.cuenta("linexp"), 0);
  ASSERT_FALSE(m.asked().empty());
  EXPECT_EQ(m.last().style & 16, 16);
  EXPECT_TRUE(l.EstaVacio());
}

TEST(LineasExpediente, ClosingResetKeepsCancelledLinesAndInvoicedOnesOnYes) {
  for (int respuesta : {seam::Yes, seam::No}) {
    Expediente e;
    e.linea(100, 1, 0, 1, "0");
    e.linea(100, 2, 0, 1, "2");
    e.linea(100, 3, 0, 1, "5");
    e.linea(100, 4, 0, 1, "3");
    DetExpLogica l;
    l.CargarDatos(100);
    testing_support::ScriptedMessages m;
    m.button(respuesta);
    l.ControlLineasDudereadas();
    EXPECT_EQ(m.last().text, "Existen lineas que ya están Dudereadas\n¿Desea mantenerlas Como Dudereadas?\n");
    EXPECT_EQ(e.valor("SELECT Lin_lest FROM linexp WHERE Lin_lin = 2").toString(), respuesta == seam::Yes ? "2" : "1");
    EXPECT_EQ(e.valor("SELECT Lin_lest FROM linexp WHERE Lin_lin = 3").toString(), "5");
    EXPECT_EQ(e.cuenta("linexp WHERE Lin_lest = '1'"), respuesta == seam::Yes ? 2 : 3);
  }
  // Without an invoiced line there is no question.
  Expediente e;
  e.linea(100, 1, 0, 1, "0");
  DetExpLogica l;
  l.CargarDatos(100);
  l.ControlLineasDudereadas();
  EXPECT_EQ(e.cuenta("linexp WHERE Lin_lest = '1'"), 1);
}

TEST(Gestiones, KindsAndInvoicedFlagAndDeletion) {
  const QStringList& t = casefiles::TiposGestion();
  ASSERT_EQ(t.size(), 20);
  EXPECT_EQ(t[2], "2  -  Prorroga");
  EXPECT_EQ(t[10], "10- Tar. Transporte Nueva");
  EXPECT_EQ(t[19], "19- Notificación de Conductor Habitual");
  EXPECT_EQ(casefiles::TextoTipoGestion(20), "");
  EXPECT_FALSE(casefiles::ConceptoFacturado(QString("N")));
  for (const QVariant& v : {QVariant(QString("S")), QVariant(QString("n")), QVariant(QString()), QVariant()})
    EXPECT_TRUE(casefiles::ConceptoFacturado(v));

  Expediente e;
  testing_support::ScriptedMessages m;
  m.button(seam::No);
  EXPECT_FALSE(ComunF12::BorraGestion(5, db::readParent(MMain::ConexionBDEmpresa(), {"Gestiones", "ges_cod = ?", {5}, "Ges_cod", {}}).read));
  EXPECT_EQ(m.last().text, "¿Desea borrar toda la gestión actual?");
  EXPECT_EQ(e.cuenta("GestAux"), 3);
  m.button(seam::Yes);
  EXPECT_TRUE(ComunF12::BorraGestion(5, db::readParent(MMain::ConexionBDEmpresa(), {"Gestiones", "ges_cod = ?", {5}, "Ges_cod", {}}).read));
  EXPECT_EQ(e.cuenta("GestAux"), 0);
  EXPECT_EQ(e.cuenta("Gestiones"), 0);
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_ges = 5"), 1);
}

TEST(LineasExpediente, TheProgramsOwnPickersAndRateCheck) {
  Expediente e;
  auto g = Expediente::ganchos();
  g.EligeConcepto = {};
  g.ValidaTipo = {};
  DetExpLogica l(g);
  l.CargarDatos(100);
  l.CambiarModo('A');
  l.c.concepto = "2";
  ASSERT_TRUE(l.ValidarCampo(CampoExp::Concepto));
  EXPECT_EQ(l.c.descripcion, "GESTION DGT");
  // A concept that does not exist is offered for creation; No refuses.
  testing_support::ScriptedMessages m;
  m.button(seam::No);
  l.c.concepto = "77";
  EXPECT_FALSE(l.ValidarCampo(CampoExp::Concepto));
  EXPECT_TRUE(m.last().text.contains("El Concepto Especificado No Exist")) << m.last().text.toStdString();
  // 6.5 is no VAT rate; under IGIC it is one.
  l.c.iva = 6.5;
  m.button(seam::Ok);
  EXPECT_FALSE(l.ValidarCampo(CampoExp::Iva));
  EXPECT_EQ(l.Foco, CampoExp::Iva);
  l.IGIC = true;
  EXPECT_TRUE(l.ValidarCampo(CampoExp::Iva));
  // The host's search of a concept among the lines.
  e.linea(100, 1, 1, 5);
  e.linea(100, 2, 2, 5);
  l.CargarLineas(100);
  EXPECT_TRUE(l.BuscarConcepto("Lin_Lcon", "2"));
  EXPECT_EQ(l.Actual, 1);
  EXPECT_FALSE(l.BuscarConcepto("Lin_Lcon", "9"));
}

TEST(Aperturas, CaseFileWindowsByNameReachTheMenusAndTheChoiceWindowHasAStandIn) {
  const auto guardadas = casefiles::AperturasExpedientes();
  const auto menu = Duderea::AperturasMenu().Registradas;
  testing_support::ScriptedMessages m;
  m.button(seam::Ok);
  // The entries as the program starts (an earlier test may have installed the windows).
  casefiles::AperturasExpedientes().frmInsConceptos = casefiles::AperturasExpedientesProvisionales().frmInsConceptos;
  EXPECT_EQ(casefiles::AperturasExpedientes().frmInsConceptos("CAuxPC01"), "ESC");
  EXPECT_EQ(m.last().text, ui::TextoVentanaNoDisponible("Conceptos expedientes.", "frmInsConceptos"));
  int abiertas = 0;
  casefiles::AperturasExpedientes().Registradas["frmPrueba"] = [&](const Duderea::Propiedades&, bool) { ++abiertas; };
  casefiles::InstalaInicio();
  casefiles::AbreVentana("frmPrueba");
  Duderea::AperturasMenu().Registradas["frmPrueba"]({}, false);
  EXPECT_EQ(abiertas, 2);
  m.button(seam::Ok);
  casefiles::AbreVentana("frmNoHecha");
  EXPECT_TRUE(m.last().text.contains("(frmNoHecha)"));
  casefiles::AperturasExpedientes() = guardadas;
  Duderea::AperturasMenu().Registradas = menu;
}

}  // namespace

namespace {

// "Cargar conceptos" does not pass the guard on the case file's state: a
// case file pending invoicing or invoiced takes its default concepts too.
TEST(LineasExpediente, DefaultConceptsInEveryState) {
  for (int estado : {1, 2}) {
    Expediente e;
    e.bd().execute("UPDATE Expedien SET Exp_est = ? WHERE Exp_num = 100", {estado});
    auto g = Expediente::ganchos();
    g.InsConceptos = [](const QString&) { return QString(); };
    DetExpLogica l(g);
    l.CargarDatos(100);
    testing_support::ScriptedMessages m;
    l.CargarConceptosGestion();
    EXPECT_TRUE(m.asked().empty()) << estado;
    EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 100"), 2) << estado;
  }
}

}  // namespace

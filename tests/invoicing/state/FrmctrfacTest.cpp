// Collection-state desk: the refusals of the single change, the return of a
// bank collection, the range change, the list and two windows on one invoice.

#include "collections/Enganches.h"
#include "invoicing/window/FrmdudereaPrueba.h"
#include "invoicing/state/Frmctrfac.h"
#include "invoicing/state/FrmctrfacLogica.h"
#include "support/OtroPuestoMientras.h"
#include "support/ScriptedMessages.h"
#include "ui/grid/TnGrid.h"
#include "support/ProcesosPrueba.h"

#include <QCheckBox>
#include <QDir>
#include <QApplication>
#include <QProcess>
#include <QThread>
#include <memory>

using frmduderea_prueba::Oficina;
using testing_support::ScriptedMessages;

namespace {

struct Control : ::testing::Test {
  Oficina o;
  Ctrfac::ClaveFactura k5{5, "01", 2020};
  void estado(int num, const QString& est, double ent, int ejer = 2020, const QString& serie = "01") {
    o.bd().execute("UPDATE CabFac SET Fac_est = ?, fac_ent = ? WHERE Fac_cod = ? AND serie = ? AND ejer = ?",
                   {est, ent, num, serie, ejer});
  }
  QString est(int num, int ejer = 2020, const QString& serie = "01") {
    return o.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = ? AND serie = ? AND ejer = ?", {num, serie, ejer})
        .toString()
        .trimmed();
  }
  double ent(int num) { return o.valor("SELECT fac_ent FROM CabFac WHERE Fac_cod = ? AND ejer = 2020", {num}).toDouble(); }
  void entrega(int lin, double importe, const QString& et, int num = 5) {
    o.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Exp, Ent_Importe, "
                   "Ent_Fecha, Ent_Caja, Ent_CtaCtb, Ent_ET, Ent_CEmp, Lin_car, Ent_NAlb) "
                   "VALUES (1, ?, ?, '01', 2020, 0, ?, ?, 'S', '430', ?, 3, 0, 0)",
                   {lin, num, importe, QDate(2020, 4, 1), et});
  }
};

TEST_F(Control, RefusalsLeaveTheInvoiceAsItWas) {
  ScriptedMessages m;
  estado(5, "DEBIDA", 100);
  for (const char* l : {"P", "D", "T"}) {
    m.button(1);
    EXPECT_EQ(Ctrfac::CambiaEstado({k5, "DEBIDA", 100}, l), Ctrfac::Cambio::ConEntregas);
    EXPECT_EQ(m.last().text, QString::fromUtf8("Esta duderea tiene entregas a cuenta.\nSólo puede cambiar su "
                                               "estado Añadiendo o Borrando entregas."));
  }
  estado(5, "ENTREGA", 0);
  for (const char* l : {"P", "D", "T", "p"}) {
    m.button(1);
    EXPECT_EQ(Ctrfac::CambiaEstado({k5, "ENTREGA", 0}, l), Ctrfac::Cambio::EsEntrega);
    EXPECT_EQ(m.last().text, "A las entregas a cuenta no se les puede cambiar el estado");
  }
  EXPECT_EQ(est(5), "ENTREGA");
}

// Another workstation added a payment on account after this grid was read:
// the refusal goes by the invoice as stored.
TEST_F(Control, RefusalFollowsPaymentsAddedElsewhere) {
  ScriptedMessages m;
  estado(5, "DEBIDA", 40);
  m.button(1);
  EXPECT_EQ(Ctrfac::CambiaEstado({k5, "DEBIDA", 0}, "P"), Ctrfac::Cambio::ConEntregas);
  EXPECT_EQ(est(5), "DEBIDA");
}

TEST_F(Control, BankReturnCopiesTheCollectionOnce) {
  estado(5, "PAGADA", 121);
  entrega(3, 50, "B");  // an older, partial bank entry
  entrega(7, 121, "B");
  ASSERT_EQ(Ctrfac::CambiaEstado({k5, "PAGADA", 121}, "t"), Ctrfac::Cambio::Hecho);
  EXPECT_EQ(est(5), "DEVUELTA");
  EXPECT_EQ(ent(5), 0);
  auto r = o.bd().query("SELECT Ent_Lin, Ent_Exp, Ent_Importe, Ent_Fecha, Ent_Caja, Ent_CtaCtb, Ent_ET, Ent_CEmp, "
                        "Ent_Cli FROM Entregas WHERE Ent_Importe < 0");
  ASSERT_FALSE(r->eof());
  EXPECT_EQ(r->value("Ent_Lin").toInt(), 8);
  EXPECT_EQ(r->value("Ent_Exp").toInt(), 0);
  EXPECT_DOUBLE_EQ(r->value("Ent_Importe").toDouble(), -121);
  EXPECT_EQ(r->value("Ent_Fecha").toDate(), QDate::currentDate());
  EXPECT_EQ(r->value("Ent_Caja").toString(), "N");
  EXPECT_EQ(r->value("Ent_CtaCtb").toString(), "N");
  EXPECT_EQ(r->value("Ent_ET").toString(), "B");
  EXPECT_EQ(r->value("Ent_CEmp").toInt(), 3);
  // The second T finds the negative copy, not the total: only the state.
  estado(5, "PAGADA", 0);
  ASSERT_EQ(Ctrfac::CambiaEstado({k5, "PAGADA", 0}, "T"), Ctrfac::Cambio::Hecho);
  EXPECT_EQ(est(5), "DEVUELTA");
  EXPECT_EQ(o.cuenta("Entregas"), 3);
  // P and D write only the state.
  ASSERT_EQ(Ctrfac::CambiaEstado({k5, "DEVUELTA", 0}, "P"), Ctrfac::Cambio::Hecho);
  EXPECT_EQ(est(5), "PAGADA");
  EXPECT_EQ(o.cuenta("Entregas"), 3);
}

// Two workstations, each a process of its own, mark the same paid invoice as
// returned while a third holds the payments' numbering: both have read the
// invoice by then, and the collection is still undone once.
TEST_F(Control, DosPuestosDevuelvenLaMismaDudereaUnaVez) {
  o.bd().execute("UPDATE CabFac SET Fac_tot = 121.35 WHERE Fac_cod = 5 AND serie = '01' AND ejer = 2020");
  estado(5, "PAGADA", 121.35);
  entrega(7, 121.35, "B");
  db::Connection otro(MMain::ConexionEmpresa);
  auto numeracion = std::make_unique<db::Transaction>(otro);
  otro.lockNumbering("Entregas");
  const QStringList args = {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "01", "2020", "5"};
  QProcess p1, p2;
  p1.start(ESTADO_PUESTO, args);
  p2.start(ESTADO_PUESTO, args);
  ASSERT_TRUE(p1.waitForStarted() && p2.waitForStarted());
  // Both waiting on the numbering held.
  EXPECT_TRUE(procesos_prueba::EsperaBloqueados({p1.processId(), p2.processId()}, otro)) << "they never waited";
  numeracion->rollback();
  numeracion.reset();
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  EXPECT_EQ(p1.exitCode(), 0) << p1.readAllStandardError().toStdString();
  EXPECT_EQ(p2.exitCode(), 0) << p2.readAllStandardError().toStdString();
  EXPECT_EQ(est(5), "DEVUELTA");
  EXPECT_EQ(o.cuenta("Entregas WHERE Ent_Fac = 5"), 2);
  EXPECT_NEAR(o.valor("SELECT SUM(Ent_Importe) FROM Entregas WHERE Ent_Fac = 5").toDouble(), 0, 0.001);
  EXPECT_NEAR(ent(5), 0, 0.001);
}

TEST_F(Control, RangeChangeSkipsPaymentRowsAndOwedWithPayments) {
  o.cabecera("01", 2020, 6, 1, QDate(2020, 3, 10), 50, 50, 0);
  o.cabecera("01", 2020, 7, 1, QDate(2020, 3, 11), 50, 50, 0);
  o.cabecera("01", 2020, 8, 1, QDate(2020, 3, 31), 50, 50, 0);
  o.cabecera("01", 2020, 9, 1, QDate(2020, 4, 1), 50, 50, 0);
  estado(5, "PAGADA", 121);
  estado(6, "DEBIDA", 10);
  estado(7, "ENTREGA", 0);
  estado(8, "", 0);
  EXPECT_EQ(Ctrfac::EstadoDeLetraRango("e"), "DEVUELTA");
  // The invoice window hears of those whose state the range changes, and of no other.
  QStringList avisadas;
  const auto antes = collections::Ganchos().DudereaCambiada;
  collections::Ganchos().DudereaCambiada = [&](std::int32_t n, const QString& s, std::int16_t e) {
    avisadas << QStringLiteral("%1/%2/%3").arg(s).arg(e).arg(n);
  };
  EXPECT_EQ(Ctrfac::EstadoPorRangos(1, 999999, {2020, 3, 1}, {2020, 3, 31}, Ctrfac::EstadoDeLetraRango("E")), 2);
  // Again: 8 keeps its state (5, returned with its payments, is left out).
  EXPECT_EQ(Ctrfac::EstadoPorRangos(1, 999999, {2020, 3, 1}, {2020, 3, 31}, Ctrfac::EstadoDeLetraRango("E")), 1);
  collections::Ganchos().DudereaCambiada = antes;
  avisadas.sort();
  EXPECT_EQ(avisadas, (QStringList{"01/2020/5", "01/2020/8"}));
  EXPECT_EQ(est(5), "DEVUELTA");
  EXPECT_EQ(est(6), "DEBIDA");
  EXPECT_EQ(est(7), "ENTREGA");
  EXPECT_EQ(est(8), "DEVUELTA");
  EXPECT_EQ(est(9), "");
}

TEST_F(Control, MenuAndRepositionRules) {
  EXPECT_EQ(Ctrfac::OpcionesMenuEstado("DEVUELTA"), QStringList({"Pagada", "Debida"}));
  EXPECT_EQ(Ctrfac::OpcionesMenuEstado("DEBIDA  "), QStringList({"Pagada", "Devuelta"}));
  EXPECT_EQ(Ctrfac::OpcionesMenuEstado("PAGADA"), QStringList({"Debida", "Devuelta"}));
  const std::vector<Ctrfac::ClaveFactura> filas = {{4, "01", 2021}, {5, "01", 2021}, {5, "02", 2021}, {5, "02", 2020}};
  EXPECT_EQ(Ctrfac::FilaDe(filas, {5, "02", 2020}), 3);
  EXPECT_EQ(Ctrfac::FilaDe(filas, {5, "02 ", 2021}), 2);
  EXPECT_EQ(Ctrfac::FilaDe(filas, {5, "03", 2021}), 1);
  EXPECT_EQ(Ctrfac::FilaDe(filas, {9, "01", 2021}), -1);
}

// The window: the list, the key change that stays on the invoice of another
// series with the same number, and a second window that changed it first.
TEST_F(Control, DosVentanasSobreLaMismaDuderea) {
  ScriptedMessages m;
  m.allowUnscripted();
  o.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                        "(2021,7,'02','OTRA',0,''), (2021,7,'PF','PROFORMA',0,'P')");
  o.cabecera("01", 2021, 5, 1, QDate(2021, 3, 4), 10, 10, 0);
  o.cabecera("02", 2021, 5, 2, QDate(2021, 3, 5), 20, 20, 0);
  o.cabecera("PF", 2021, 1, 2, QDate(2021, 3, 5), 20, 20, 0);
  o.cabecera("01", 2021, 6, 2, QDate(2021, 3, 6), 30, 30, 0);
  estado(5, "DEBIDA", 0, 2021, "01");
  estado(5, "DEBIDA", 0, 2021, "02");
  estado(1, "DEBIDA", 0, 2021, "PF");
  estado(5, "PAGADA", 0, 2020, "01");
  Frmctrfac a, b;
  EXPECT_EQ(a.Gcontrol()->filas(), 2);  // working year, no pro-forma, a state
  a.chkTodos()->click();
  b.chkTodos()->click();
  ASSERT_EQ(a.Gcontrol()->filas(), 3);
  EXPECT_EQ(a.Gcontrol()->valor(QStringLiteral("Cli_nom")).toString().trimmed(), "GARCIA PEREZ ANA");
  a.Gcontrol()->setRow(2);  // 5 / 02 / 2021
  b.Gcontrol()->setRow(2);
  EXPECT_EQ(a.claveActual(), (Ctrfac::ClaveFactura{5, "02", 2021}));
  // The invoice window behind hears of each change made here.
  std::vector<Ctrfac::ClaveFactura> avisadas;
  const auto antes = collections::Ganchos().DudereaCambiada;
  collections::Ganchos().DudereaCambiada = [&](std::int32_t n, const QString& s, std::int16_t e) {
    avisadas.push_back({n, s, e});
  };
  b.CambiaEstado("P");
  collections::Ganchos().DudereaCambiada = antes;
  EXPECT_EQ(avisadas, (std::vector<Ctrfac::ClaveFactura>{{5, "02", 2021}}));
  EXPECT_EQ(est(5, 2021, "02"), "PAGADA");
  // A still shows it owed; its T overwrites what the database holds now.
  EXPECT_EQ(a.Gcontrol()->valor(QStringLiteral("Fac_est")).toString().trimmed(), "DEBIDA");
  a.CambiaEstado("T");
  EXPECT_EQ(est(5, 2021, "02"), "DEVUELTA");
  EXPECT_EQ(est(5, 2021, "01"), "DEBIDA");
  EXPECT_EQ(est(5, 2020, "01"), "PAGADA");
  EXPECT_EQ(a.claveActual(), (Ctrfac::ClaveFactura{5, "02", 2021}));
  EXPECT_EQ(a.OpcionesMenu(), QStringList({"Pagada", "Debida"}));
  // The next key goes to the same invoice, not to the first number 5.
  a.CambiaEstado("D");
  EXPECT_EQ(est(5, 2021, "02"), "DEBIDA");
  EXPECT_EQ(est(5, 2021, "01"), "DEBIDA");
  EXPECT_EQ(est(5, 2020, "01"), "PAGADA");
  // Deleting the earlier year's row deletes that year's invoice only.
  a.Gcontrol()->setRow(0);
  ASSERT_EQ(a.claveActual(), (Ctrfac::ClaveFactura{5, "01", 2020}));
  m.button(6);
  a.BorrarActual();
  EXPECT_EQ(o.cuenta("CabFac WHERE Fac_cod = 5 AND serie = '01' AND ejer = 2020"), 0);
  EXPECT_EQ(o.cuenta("CabFac WHERE Fac_cod = 5 AND serie = '01' AND ejer = 2021"), 1);
  EXPECT_EQ(a.Gcontrol()->filas(), 2);
  a.resize(900, 500);
  a.show();
  QApplication::processEvents();
  const QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath("invoicing_frmctrfac.png");
  ASSERT_TRUE(a.grab().save(ruta));
}

// "Borrar" holds the invoice the grid loaded on the row: another workstation
// that deleted it and made another invoice under its number since the load
// keeps it, and this one is told; once the list shows that one, it goes.
TEST_F(Control, BorrarRetieneLaDudereaQueLaRejillaCargo) {
  const QString otra =
      "INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_Bas, Fac_dto, Fac_est, Fac_Ent) "
      "VALUES ('01', 2021, 5, 2, '2021-03-05', 20, 20, 0, 'DEBIDA', 0)";
  for (const bool deOtroEquipo : {false, true}) {
    if (deOtroEquipo && !otro_equipo::Disponible()) continue;
    SCOPED_TRACE(deOtroEquipo ? "otro equipo" : "otro programa");
    o.bd().execute("DELETE FROM CabFac");
    o.cabecera("01", 2021, 5, 1, QDate(2021, 3, 4), 10, 10, 0);
    estado(5, "DEBIDA", 0, 2021, "01");
    Frmctrfac a;
    ASSERT_EQ(a.Gcontrol()->filas(), 1);
    ASSERT_EQ(a.claveActual(), (Ctrfac::ClaveFactura{5, "01", 2021}));
    ASSERT_NO_FATAL_FAILURE(otro_puesto::Ejecuta(
        LINEAS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa}, deOtroEquipo,
        {"DELETE FROM CabFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = 5", otra}));
    {
      ScriptedMessages m;
      m.allowUnscripted();
      m.button(6);
      a.BorrarActual();
      ASSERT_FALSE(m.asked().empty());
      EXPECT_TRUE(m.last().text.contains(QString::fromUtf8("su número es ahora el de otro registro")))
          << m.last().text.toStdString();
    }
    EXPECT_EQ(o.cuenta("CabFac WHERE Fac_cod = 5 AND Cli_cod = 2"), 1);
    ASSERT_EQ(a.Gcontrol()->filas(), 1);
    {
      ScriptedMessages m;
      m.allowUnscripted();
      m.button(6);
      a.BorrarActual();
    }
    EXPECT_EQ(o.cuenta("CabFac WHERE Fac_cod = 5"), 0);
  }
}

}  // namespace

namespace {

// The empty list says so at each activation of the window, not at its first
// show only, and then lists every year; the activation that the closing of
// that message gives back asks nothing again; a list with rows asks nothing.
TEST_F(Control, UnaListaVaciaLoDiceEnCadaActivacion) {
  o.bd().execute("DELETE FROM CabFac");
  int avisos = 0;
  QWidget otra;
  otra.show();
  Frmctrfac w;
  // The message as a real one is: a window of its own that takes the
  // activation while it is up and gives it back when it closes.
  const seam::Presenter anterior = seam::setPresenter([&](const seam::Request& r) {
    if (r.text == QString::fromUtf8(Ctrfac::kVacia)) ++avisos;
    otra.activateWindow();
    QApplication::processEvents();
    w.activateWindow();
    QApplication::processEvents();
    return seam::Answer{};
  });
  const auto activa = [](QWidget& v) {
    v.activateWindow();
    QApplication::processEvents();
  };
  w.show();
  activa(w);
  EXPECT_EQ(avisos, 1);
  EXPECT_TRUE(w.chkTodos()->isChecked());
  activa(otra);
  activa(w);
  EXPECT_EQ(avisos, 2);
  // With an invoice to list, the activation asks nothing.
  o.cabecera("01", 2021, 9, 1, QDate(2021, 3, 4), 121.55, 100.45, 21.10);
  o.bd().execute("UPDATE CabFac SET Fac_est = 'DEBIDA' WHERE Fac_cod = 9");
  w.CargaGrid();
  ASSERT_GT(w.Gcontrol()->filas(), 0);
  activa(otra);
  activa(w);
  EXPECT_EQ(avisos, 2);
  seam::setPresenter(anterior);
}

}  // namespace

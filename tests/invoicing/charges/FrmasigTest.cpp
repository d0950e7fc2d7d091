// The rules of the clients' periodic concepts: quotas and their roundings, the
// VAT-period check, filling from the concept and the tariff, saving, the
// assignment and deletion over ranges, the program details; the price update.

#include "foundation/ComunF12.h"
#include "invoicing/charges/FrmasigLogica.h"
#include "invoicing/charges/frmActPvPLogica.h"
#include "parties/ModCli.h"

#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>

#include <gtest/gtest.h>

namespace {

void cliente(empresa_prueba::Empresa& e, int cod, const QString& sec, double ret = 0, const QString& rec = "N",
             const QString& tventa = "", const QString& baja = "", int tarAct = 0) {
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_sec, Cli_Ret, Cli_rec, Cli_TVenta, "
                 "Cli_Baja, Cli_tar, Cli_dto, Cli_TarAct) VALUES (?,?,0,?,?,?,?,?,1,12.5,?)",
                 {cod, QString("N%1").arg(cod), sec, ret, rec, tventa, baja, tarAct});
}

// The quarterly fee of concept 7 given to a range of clients: 100 at 21 %
// from 1 March 2021.
LineaAsig cuotaRango() {
  LineaAsig a;
  a.con = 7;
  a.des = "CUOTA RANGO";
  a.per = "T";
  a.ini = QDate(2021, 3, 1);
  a.bas = 100;
  a.iva = 21;
  return a;
}

double v(empresa_prueba::Empresa& e, const QString& sql, const db::Params& p = {}) {
  return e.valor(sql, p).toDouble();
}

}  // namespace

TEST(FrmasigReglas, Cuotas) {
  struct Caso {
    double bas, dto, iva, ret;
    const char* rec;
    bool tiva4;
    double cuota, retencion, recargo;
  } casos[] = {
      {100, 12.5, 21, 15, "S", false, 18.375, 13.125, 4.55},  // N 87.5
      {100, 0, 12, 2, "N", true, 12, 2.24, 0},                // special regime: (100 + 12) x 2 %
      {100, 0, 12, 1, "N", true, 12, 1, 0},                   // any other withholding: none over the quota
      {100, 0, -21, 0, "S", false, -21, 0, 0},                // a negative rate bears no surcharge
      {100, 0, 4, 0, "S", false, 4, 0, 0.5},
  };
  for (const auto& k : casos) {
    ClienteAsig c;
    c.ret = k.ret;
    c.rec = k.rec;
    c.tiva4 = k.tiva4;
    const CuotasAsig q = AsigReglas::Cuotas(k.bas, k.dto, k.iva, c, false, 2);
    EXPECT_NEAR(q.cuota, k.cuota, 1e-9) << k.iva;
    EXPECT_NEAR(q.retencion, k.retencion, 1e-9) << k.iva;
    EXPECT_NEAR(q.recargo, k.recargo, 1e-9) << k.iva;
  }
  EXPECT_EQ(AsigReglas::TipoRecargo(13, true), 1.3);
  EXPECT_EQ(AsigReglas::TipoRecargo(21, true), 0);
  EXPECT_TRUE(AsigReglas::PeriodicidadValida("b"));
  EXPECT_FALSE(AsigReglas::PeriodicidadValida("X"));
  EXPECT_FALSE(AsigReglas::PeriodicidadValida("K"));
}

TEST(FrmasigReglas, PeriodosDeIvaYGrabacion) {
  empresa_prueba::Empresa e;
  cliente(e, 1, "0", 15, "S");
  e.bd().execute("INSERT INTO Conceptos (con_cod, con_des, con_per, con_iva, con_imp1, con_imp2, Con_Supli) VALUES "
                 "(1, 'CUOTA', 'M', 18, 50, 60, 'N'), (2, 'ARTICULO', 'K', 21, 1, 1, 'N'), "
                 "(3, 'SUPLIDO', 'T', 0, 10, 10, 'S'), (4, 'OTRA', 'A', 21, 5, 5, 'N')");
  e.bd().execute("INSERT INTO TarifaFac (Lin, Cli_Cod, Con_Cod, Importe, Iva, Suplido) VALUES (1, 1, 4, 77, 21, 'N')");
  testing_support::ScriptedMessages msg;
  FrmasigLogica l;
  EXPECT_FALSE(l.CargaCliente(1));  // no address-register row: the code is still taken
  EXPECT_EQ(l.cliente.cod, 1);
  l.cliente.tar = 1;
  l.cliente.rec = "S";
  l.cliente.ret = 15;
  l.editor.anadiendo = true;

  LineaAsig a;
  ASSERT_TRUE(l.RellenaDesdeConcepto(1, a, {}));
  EXPECT_EQ(a.des, "CUOTA");
  EXPECT_EQ(a.bas, 50);  // tariff 1: the first price
  EXPECT_EQ(a.iva, 18);
  a.ini = QDate(2020, 1, 15);
  l.CalculaCuotas(a);
  EXPECT_NEAR(a.cuo, 9, 1e-9);
  EXPECT_NEAR(a.rec, 2, 1e-9);
  EXPECT_NEAR(a.ret, 7.5, 1e-9);
  msg.button(seam::Yes);  // 18 % asks whether to go on
  EXPECT_TRUE(l.ValidaGrabar(a).isEmpty());
  l.GrabaLinea(a);
  EXPECT_EQ(e.cuenta("Lineas WHERE cli_cod = 1 AND con_cod = 1"), 1);
  // An empty end date is stored as 01/01/1900 and read back as none.
  EXPECT_EQ(e.valor("SELECT YEAR(lin_fin) FROM Lineas WHERE con_cod = 1").toInt(), 1900);
  EXPECT_FALSE(l.Lineas(1).front().fin.isValid());

  // Duplicates and stock articles are refused with their messages.
  LineaAsig b;
  msg.button(seam::Ok);
  EXPECT_FALSE(l.RellenaDesdeConcepto(1, b, l.Lineas(1)));
  EXPECT_EQ(msg.last().text,
            "El concepto: 1 Ya está asignado. No se puede asignar el mismo concepto dos veces.");
  msg.button(seam::Ok);
  EXPECT_FALSE(l.RellenaDesdeConcepto(2, b, l.Lineas(1)));
  EXPECT_EQ(msg.last().text, "El concepto: 2 no se puede asignar. Es un concepto de Gestión (Tiene periodicidad 'K').");
  // The outlay concept at rate 0 brings "S"; the tariff gives base and rate.
  ASSERT_TRUE(l.RellenaDesdeConcepto(3, b, l.Lineas(1)));
  EXPECT_EQ(b.sup, "S");
  LineaAsig t;
  ASSERT_TRUE(l.RellenaDesdeConcepto(4, t, l.Lineas(1)));
  EXPECT_EQ(t.bas, 77);
  EXPECT_EQ(t.iva, 21);

  // The client holds one line at 18 %: a new line at 21 % is refused; 4 % and
  // 0 % pass. Modifying the 18 % line itself to 21 % is refused too: its
  // stored row still holds 18 %.
  LineaAsig n = t;
  msg.button(seam::Ok);
  EXPECT_FALSE(l.ValidaIva(n));
  EXPECT_EQ(msg.last().text, "No puede haber lineas con valores de IVA anteriores y posteriores al 01/09/2012");
  n.iva = 4;
  EXPECT_TRUE(l.ValidaIva(n));
  n.iva = 0;
  EXPECT_TRUE(l.ValidaIva(n));
  l.editor.anadiendo = false;
  LineaAsig m = l.Lineas(1).front();
  m.iva = 21;
  msg.button(seam::Ok);
  EXPECT_FALSE(l.ValidaIva(m));
  EXPECT_EQ(msg.last().text, "No puede haber lineas con valores de IVA anteriores y posteriores al 01/09/2012");
  m.iva = 4;
  EXPECT_TRUE(l.ValidaIva(m));
  l.CalculaCuotas(m);
  l.GrabaLinea(m);
  EXPECT_NEAR(v(e, "SELECT lin_cuo FROM Lineas WHERE con_cod = 1"), 2, 1e-9);
  // Without recalculation the stored quotas stay even when the rate changes.
  l.editor.recalcular = false;
  m.iva = 10;
  l.CalculaCuotas(m);
  EXPECT_NEAR(m.cuo, 2, 1e-9);
  // A bad periodicity is refused with its message box and title.
  m.per = "x";
  msg.button(seam::Ok);
  EXPECT_EQ(l.ValidaGrabar(m), "Txtper");
  EXPECT_EQ(msg.last().title, "Periodicidad de Cargo");

  // A client with a sale type: the line saves, with the incoherence warning.
  l.cliente.tventa = "E";
  l.editor.anadiendo = true;
  l.editor.recalcular = true;
  msg.button(seam::Ok);
  l.GrabaLinea(t);
  EXPECT_TRUE(msg.last().text.startsWith("Datos incoherentes en la linea.")) << msg.last().text.toStdString();
  EXPECT_EQ(e.cuenta("Lineas WHERE cli_cod = 1"), 2);
}

TEST(FrmasigRangos, AsignacionBorradoYDetalles) {
  empresa_prueba::Empresa e;
  cliente(e, 1, "0", 15, "S");       // withholding and surcharge
  cliente(e, 2, "0", 0, "N");        // neither
  cliente(e, 3, "0", 15, "S", "E");  // a sale type: taxes 0
  cliente(e, 4, "0", 15, "S", "", "S");  // withdrawn: left out
  cliente(e, 5, "1", 15, "S");       // another section
  cliente(e, 6, "", 15, "N");        // an empty section counts as 0
  e.bd().execute("INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas) VALUES (2, 7, 'VIEJA', 1), (4, 7, 'BAJA', 1)");
  testing_support::ScriptedMessages msg;
  FrmasigLogica l;
  l.decimales = 2;
  l.ModoRangos = true;
  // The client last loaded bore no surcharge: each client's own setting rules.
  l.cliente.rec = "N";
  LineaAsig a = cuotaRango();
  a.dto = 12.5;
  const RangoAsig r{1, 6, 0, 0};
  msg.button(seam::Yes).button(seam::Yes).button(seam::Ok);
  EXPECT_EQ(l.AsignaRango(r, a), 4);
  EXPECT_EQ(msg.last().title, "Dudereación");
  auto col = [&](const char* c, int cli) {
    return v(e, QString("SELECT %1 FROM Lineas WHERE cli_cod = ? AND con_cod = 7").arg(c), {cli});
  };
  EXPECT_NEAR(col("lin_cuo", 1), 18.375, 1e-9);
  EXPECT_NEAR(col("lin_ret", 1), 13.125, 1e-9);
  EXPECT_NEAR(col("lin_rec", 1), 4.55, 1e-9);
  EXPECT_NEAR(col("lin_ret", 2), 0, 1e-9);
  EXPECT_NEAR(col("lin_rec", 2), 0, 1e-9);
  EXPECT_EQ(e.valor("SELECT lin_des FROM Lineas WHERE cli_cod = 2").toString().trimmed(), "CUOTA RANGO");  // overwritten
  EXPECT_EQ(e.cuenta("Lineas WHERE cli_cod = 2"), 1);
  for (const char* c : {"lin_iva", "lin_cuo", "lin_ret", "lin_rec"}) EXPECT_EQ(col(c, 3), 0) << c;
  EXPECT_EQ(e.valor("SELECT lin_des FROM Lineas WHERE cli_cod = 4").toString().trimmed(), "BAJA");
  EXPECT_EQ(e.cuenta("Lineas WHERE cli_cod = 5"), 0);
  EXPECT_NEAR(col("lin_ret", 6), 13.125, 1e-9);
  // No to the withholding question: 0 for every client.
  EXPECT_EQ(l.AsignaRangoSinPreguntas(r, a, false, true), 4);
  EXPECT_EQ(col("lin_ret", 1), 0);
  // An empty range says so and writes nothing.
  msg.button(seam::Ok);
  EXPECT_EQ(l.AsignaRango(RangoAsig{100, 200, 0, 0}, a), 0);
  EXPECT_EQ(msg.last().text, "No existen clientes en el rango especificado");

  // Deletion over the range takes withdrawn clients too; LinAux rows stay.
  bool nueva = false;
  LinAuxAsig aux = l.CargaLinAux(1, 7, nueva);
  EXPECT_TRUE(nueva);
  EXPECT_EQ(aux.ran, "I");
  EXPECT_EQ(aux.ptos, "99");
  EXPECT_EQ(aux.mod, "N");
  aux.ruta = "CONTABILIDAD";
  aux.reg = "GENERAL";
  aux.rangos = "3";
  l.GrabaLinAux(1, 7, aux, nueva);
  LinAuxAsig leido = l.CargaLinAux(1, 7, nueva);
  EXPECT_FALSE(nueva);
  EXPECT_EQ(leido.ruta, "CONTABILIDAD");  // the panel's first fields are stored
  EXPECT_EQ(leido.reg, "GENERAL");
  EXPECT_EQ(leido.rangos, "3");
  msg.button(seam::No);
  EXPECT_FALSE(l.BorraRango(RangoAsig{1, 6, 0, 0}, 7));
  EXPECT_EQ(e.cuenta("Lineas WHERE con_cod = 7"), 5);
  msg.button(seam::Yes);
  EXPECT_TRUE(l.BorraRango(RangoAsig{1, 6, 0, 0}, 7));
  EXPECT_EQ(e.cuenta("Lineas WHERE con_cod = 7"), 0);
  EXPECT_EQ(e.cuenta("LinAux"), 1);
}

TEST(frmActPvP, RedondeosClasesYFechas) {
  empresa_prueba::Empresa e;
  cliente(e, 1, "0", 15, "S");
  cliente(e, 2, "0", 10, "N", "", "", 1);  // update class 1
  auto linea = [&](int cli, int con, double bas, const char* per, QDate fec, double ret = 0, double iva = 21) {
    e.bd().execute("INSERT INTO Lineas (cli_cod, con_cod, lin_bas, lin_dto, lin_iva, lin_per, lin_fec, lin_ret) "
                   "VALUES (?,?,?,0,?,?,?,?)",
                   {cli, con, bas, iva, per, fec, ret});
  };
  auto bas = [&](int cli, int con) {
    return v(e, "SELECT lin_bas FROM Lineas WHERE cli_cod = ? AND con_cod = ?", {cli, con});
  };
  auto base = [&](double b) {
    e.bd().execute("UPDATE Lineas SET lin_bas = ? WHERE cli_cod = 1 AND con_cod = 1", {b});
  };
  linea(1, 1, 10.23, "M", QDate(2020, 1, 1));
  linea(1, 2, 100, "A", QDate(2021, 6, 1), 0, 4);
  linea(2, 1, 100, "M", QDate(2020, 1, 1), 5);
  ActPvPLineas::Datos d;
  d.multiplo = true;
  ActPvPLineas::Actualiza(d, true);
  EXPECT_NEAR(bas(1, 1), 10.25, 1e-9);
  d.multiplo = false;
  d.decimales = 0;
  base(10.01);
  ActPvPLineas::Actualiza(d, true);
  EXPECT_EQ(bas(1, 1), 11);
  base(10);
  d.porcentaje = -5;  // 9.5
  ActPvPLineas::Actualiza(d, true);
  EXPECT_EQ(bas(1, 1), 10);
  EXPECT_EQ(bas(2, 1), 100);  // update class 1 untouched
  // Recomputed amounts: VAT on every line, surcharge by the rate's table.
  EXPECT_NEAR(v(e, "SELECT lin_cuo FROM Lineas WHERE cli_cod = 1 AND con_cod = 1"), 2.1, 1e-9);
  EXPECT_NEAR(v(e, "SELECT lin_rec FROM Lineas WHERE cli_cod = 1 AND con_cod = 2"), 0.48, 1e-9);  // 95 x 0.5 %
  EXPECT_NEAR(v(e, "SELECT lin_ret FROM Lineas WHERE cli_cod = 1 AND con_cod = 1"), 1.5, 1e-9);
  // The start date is compared strictly: a line registered on it stays.
  d.porcentaje = 10;
  d.decimales = 2;
  d.alta = QDate(2021, 6, 1);
  ActPvPLineas::Actualiza(d, true);
  EXPECT_EQ(bas(1, 1), 11);
  EXPECT_NEAR(bas(1, 2), 95, 1e-9);
  // One periodicity only; class 1; No to the withholding question leaves a 0 one.
  d.alta = QDate();
  d.periodo = "A";
  d.tarAct = 1;
  e.bd().execute("UPDATE Lineas SET lin_ret = 0 WHERE cli_cod = 2");
  ActPvPLineas::Actualiza(d, false);
  EXPECT_EQ(bas(2, 1), 100);  // monthly
  EXPECT_EQ(v(e, "SELECT lin_ret FROM Lineas WHERE cli_cod = 2"), 0);
  d.periodo.clear();
  ActPvPLineas::Actualiza(d, true);
  EXPECT_NEAR(bas(2, 1), 110, 1e-9);
  EXPECT_NEAR(v(e, "SELECT lin_ret FROM Lineas WHERE cli_cod = 2"), 11, 1e-9);
}

// A range of more clients than one hold statement takes, their codes apart
// and some withdrawn: every client of it gets its line, run after run on one
// connection (where the server comes to keep one plan for the hold).
TEST(FrmasigRangos, RangoDeVariosTramosDaLineaATodos) {
  empresa_prueba::Empresa e;
  {
    db::Transaction t(e.bd());
    auto alta = e.bd().prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_sec, Cli_Ret, Cli_rec, "
                               "Cli_TVenta, Cli_Baja, Cli_TarAct) VALUES (?, ?, 0, '0', 0, 'N', '', ?, 0)");
    for (int cod = 3; cod <= 3600; cod += 3) alta.run({cod, QString("N%1").arg(cod), cod % 7 == 0 ? "S" : ""});
    t.commit();
  }
  const long long activos = e.cuenta("Clientes WHERE Cli_Baja <> 'S'");
  ASSERT_GT(activos, 1000);
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  FrmasigLogica l;
  l.decimales = 2;
  l.ModoRangos = true;
  for (int vez = 1; vez <= 7; ++vez) {
    e.bd().execute("DELETE FROM Lineas WHERE cli_cod % 2 = ?", {vez % 2});
    ASSERT_EQ(l.AsignaRangoSinPreguntas(RangoAsig{1, 4000, 0, 0}, cuotaRango(), false, false), activos) << vez;
    EXPECT_EQ(e.cuenta("Lineas WHERE con_cod = 7"), activos) << vez;
    EXPECT_EQ(e.cuenta("Lineas l JOIN Clientes c ON c.Cli_cod = l.cli_cod WHERE c.Cli_Baja = 'S'"), 0) << vez;
  }
}

TEST(FrmasigReglas, AyudaIvaPorFechaDeInicio) {
  const QString antes = "Tipo de Iva del concepto.        Valores Correctos de Iva: 0, 4, 7, 8, 16 o 18";
  const QString despues = "Tipo de Iva del concepto.        Valores Correctos de Iva: 0, 4, 7, 8, 10, 16, 18 o 21";
  struct Caso {
    bool igic;
    QDate inicio;
    bool tiva4;
    QString ayuda;
  } casos[] = {
      {false, QDate(2012, 8, 31), false, antes},
      {false, QDate(2012, 9, 1), false, despues},
      {false, QDate(), false, despues},  // no date typed yet
      {false, QDate(2010, 1, 1), true, QString::fromUtf8("Tipo de Iva del concepto.        Valores Correctos de Iva: "
                                                         "0, 8.5, 10, 10.5 ó 12")},
      {true, QDate(2010, 1, 1), false, "Tipo de IGIC del concepto.       Valores Correctos de IGIC: 0, 2, 5, 9 o 13"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(AsigReglas::AyudaIva(c.igic, c.inicio, c.tiva4), c.ayuda) << c.inicio.toString().toStdString();
}

// The other workstation deleting a client (and, with MORVAN_HIJO_RECREA,
// giving its code to the next client, of the same tax number): run only as
// the child of the test below, on the company database it names.
TEST(FrmasigRangosHijo, BorraElCliente) {
  const QString cadena = qEnvironmentVariable("MORVAN_HIJO_CADENA");
  if (cadena.isEmpty()) GTEST_SKIP() << "child of UnClienteBorradoTrasLeerElRangoNoRecibeLinea";
  MMain::ConexionEmpresa = cadena;
  MMain::ConexionBDEmpresa().open(cadena);
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  std::printf("BORRADO=%d\n", ModCli::BorraCliente(2, 2, MMain::ConexionBDEmpresa(), false, ComunF12::IdentidadCliente(MMain::ConexionBDEmpresa(), 2)) ? 1 : 0);
  if (qEnvironmentVariableIsSet("MORVAN_HIJO_RECREA"))
    MMain::ConexionBDEmpresa().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_sec, Cli_Ret, "
                                       "Cli_rec, Cli_TVenta, Cli_Baja, Cli_tar, Cli_dto, Cli_TarAct) VALUES "
                                       "(2, 'N2', 0, '0', 0, 'N', '', '', 1, 12.5, 0)");
}

// Another workstation deletes a client of the range after the run read it:
// that client is left with no line (the next client given its code would be
// billed for it), the others get theirs. Given its code again, the next client (only its identity tells it from
// the deleted one) gets no line either.
TEST(FrmasigRangos, UnClienteBorradoTrasLeerElRangoNoRecibeLinea) {
  for (const bool recrea : {false, true}) {
    SCOPED_TRACE(recrea ? "recreado" : "borrado");
    empresa_prueba::Empresa e;
    for (int cod : {1, 2, 3}) cliente(e, cod, "0");
    testing_support::ScriptedMessages msg;
    msg.allowUnscripted();
    FrmasigLogica l;
    l.decimales = 2;
    l.ModoRangos = true;
    const LineaAsig a = cuotaRango();
    QProcess hijo;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("MORVAN_HIJO_CADENA", MMain::ConexionEmpresa);
    if (recrea) env.insert("MORVAN_HIJO_RECREA", "1");
    hijo.setProcessEnvironment(env);
    bool borradoAntes = false;
    l.TrasLeerClientes = [&] {
      hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=FrmasigRangosHijo.BorraElCliente"});
      ASSERT_TRUE(hijo.waitForStarted());
      // Where the deletion need not wait for this run, it ends before the run goes on.
      borradoAntes = hijo.waitForFinished(5000);
    };
    const int escritos = l.AsignaRangoSinPreguntas(RangoAsig{1, 3, 0, 0}, a, false, false);
    ASSERT_TRUE(hijo.state() == QProcess::NotRunning || hijo.waitForFinished(120000));
    ASSERT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardError().toStdString();
    EXPECT_TRUE(hijo.readAllStandardOutput().contains("BORRADO=1"));
    EXPECT_EQ(e.cuenta("Clientes WHERE Cli_cod = 2"), recrea ? 1 : 0);
    EXPECT_EQ(e.cuenta("Lineas WHERE cli_cod = 2"), 0);
    EXPECT_EQ(e.cuenta("LinAux WHERE cli_cod = 2"), 0);
    EXPECT_EQ(e.cuenta("Lineas WHERE con_cod = 7"), 2);
    // Deleted before the hold, the client is left out of the count; where the
    // deletion waited for the run, it then took the client's line with it.
    EXPECT_EQ(escritos, borradoAntes ? 2 : 3);
  }
}

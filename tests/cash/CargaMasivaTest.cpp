// The bulk collection of pending invoices through its logic, on both
// engines: what is listed, marks and forms of payment, the transfer in one
// transaction, and two workstations collecting at once.

#include "cash/frmCargaMasivaLogica.h"
#include "CajaPrueba.h"

#include "cash/Entregas.h"
#include "foundation/Estado.h"

#include <QProcess>
#include <set>

namespace {

using caja_prueba::Caja;
using testing_support::ScriptedMessages;

struct Masiva : Caja {
  Masiva() {
    bd().execute("UPDATE Clientes SET Cli_NDirEnv = 0 WHERE Cli_cod = 12");
    msgs.allowUnscripted();
    m.Inicializa();
    m.EligeCliente = [](const QString& t, QString& nombre) {
      nombre = "CLIENTE " + t;
      return t;
    };
  }
  void pendiente(int fac, int cli, double tot, double ent, const QString& est = "DEBIDA", int ejer = 2021) {
    factura("01", ejer, fac, cli, tot, est);
    bd().execute("UPDATE CabFac SET Fac_Ent = ? WHERE Fac_cod = ? AND Ejer = ?", {ent, fac, ejer});
  }
  std::vector<int> listadas() {
    std::vector<int> v;
    for (const auto& f : m.Filas()) v.push_back(f.Fac_cod);
    return v;
  }
  double facEnt(int fac) { return valor("SELECT Fac_Ent FROM CabFac WHERE Fac_cod = ?", {fac}).toDouble(); }
  QString estado(int fac) { return valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = ?", {fac}).toString(); }
  ScriptedMessages msgs;
  frmCargaMasivaLogica m{bd()};
};

TEST(CargaMasiva, DefaultsOfTheWindow) {
  Masiva e;
  EXPECT_EQ(e.m.Txtser1, "01");
  EXPECT_EQ(e.m.txtFacIni, "1");
  EXPECT_EQ(e.m.txtFacFin, "999999999");
  EXPECT_EQ(e.m.txtFecIni, QDate(2021, 1, 1));
  EXPECT_EQ(e.m.txtFecFin, QDate(2021, 12, 31));
  EXPECT_EQ(e.m.txtCon, "COBRO FRA");
  EXPECT_EQ(e.m.txtET, "E");
  EXPECT_EQ(e.m.txtFecCobro, QDate::currentDate());
  EXPECT_TRUE(e.m.chkColaborador);
  EXPECT_EQ(e.m.Ttot, "0,00");
  EXPECT_EQ(frmCargaMasivaLogica::Tabla(), "PC01CobFac");
}

TEST(CargaMasiva, ListsTheOwedInvoicesOfTheSelection) {
  Masiva e;
  e.pendiente(1, 12, 121, 21);
  e.pendiente(2, 12, 10.005, 0, "DEVUELTA");
  e.pendiente(3, 12, 50, 100);              // more paid than invoiced: -50 pending
  e.pendiente(4, 12, 80, 80);               // nothing pending
  e.pendiente(5, 12, 70, 0, "PAGADA");      // paid
  e.pendiente(6, 12, 70, 0, "");            // no state
  e.pendiente(7, 13, 70, 0);                // another client
  e.pendiente(8, 12, 70, 0, "DEBIDA", 2020);  // outside the dates
  e.m.txtCli = "12";
  ASSERT_TRUE(e.m.CargaZerorivu());
  EXPECT_EQ(e.listadas(), (std::vector<int>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(e.m.Filas()[0].Total, 100);
  EXPECT_EQ(e.m.Filas()[0].Cliente, "GARCIA LOPEZ ANA");
  EXPECT_EQ(e.m.Filas()[0].FP, "E");
  EXPECT_TRUE(e.m.traspasarActivo);
  EXPECT_EQ(e.m.Lbltit, "Datos del Cliente: CLIENTE 12");
  // The previous year only when the dates reach it.
  e.m.txtFecIni = QDate(2020, 1, 1);
  ASSERT_TRUE(e.m.CargaZerorivu());
  EXPECT_EQ(e.listadas(), (std::vector<int>{8, 1, 2, 3}));
  // No client chosen: nothing loaded.
  e.m.EligeCliente = [](const QString&, QString&) { return QString(); };
  EXPECT_FALSE(e.m.CargaZerorivu());
  EXPECT_EQ(e.m.foco, "txtCli");
  // An empty series left empty in its list: "00".
  e.m.Txtser1.clear();
  e.m.EligeSerie = [] { return QString(); };
  EXPECT_FALSE(e.m.ValidaDatos(1, false));
  EXPECT_EQ(e.m.Txtser1, "00");
}

TEST(CargaMasiva, MarksFormsOfPaymentAndTotal) {
  Masiva e;
  e.pendiente(1, 12, 121, 21);
  e.pendiente(2, 12, 30, 0);
  e.m.txtCli = "12";
  ASSERT_TRUE(e.m.CargaZerorivu());
  EXPECT_EQ(e.m.Ttot, "130,00");
  e.m.setActual(0);
  e.m.Tecla("t");
  EXPECT_EQ(e.m.Filas()[0].FP, "T");
  e.m.Tecla("x");
  EXPECT_EQ(e.m.Filas()[0].FP, "T");
  e.m.CambiaLinea(true, {});
  EXPECT_FALSE(e.m.Filas()[0].Marca);
  EXPECT_EQ(e.m.Ttot, "30,00");
  EXPECT_EQ(e.m.Actual(), 0);
  EXPECT_EQ(e.m.lblNomCli(), "Cliente: GARCIA LOPEZ ANA");
}

TEST(CargaMasiva, TransferCollectsTheMarkedInvoices) {
  Masiva e;
  e.pendiente(1, 12, 121, 21);
  e.pendiente(2, 12, 10.005, 0, "DEVUELTA");
  e.pendiente(3, 12, 50, 100);
  e.pendiente(4, 12, 40, 0);
  // A payment already there: the run's numbers follow it.
  Entregas::Entrega previa;
  previa.Cli = 12;
  previa.Importe = 5;
  previa.ET = "E";
  previa.Fecha = QDate(2021, 5, 1);
  ASSERT_EQ(Entregas::Inserta(e.bd(), previa), 1);
  e.m.txtCli = "12";
  e.m.txtFecCobro = QDate(2021, 6, 1);
  ASSERT_TRUE(e.m.CargaZerorivu());
  e.m.setActual(3);
  e.m.CambiaLinea(true, {});  // invoice 4 stays owed
  e.m.setActual(1);
  e.m.Tecla("B");
  ASSERT_TRUE(e.m.TraspasaCobros());
  EXPECT_EQ(e.msgs.last().text, "Proceso Terminado.");
  struct Caso {
    int fac;
    double pago;
    double facEnt;
    const char* et;
  } casos[] = {{1, 100, 121, "E"}, {2, 10.01, 10.01, "B"}, {3, -50, 50, "E"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fac);
    EXPECT_EQ(e.estado(c.fac), "PAGADA");
    EXPECT_DOUBLE_EQ(e.facEnt(c.fac), c.facEnt);
    auto rs = e.bd().query("SELECT Ent_Importe, Ent_Cli, Ent_FacSer, Ent_FacEjer, Ent_Caja, Ent_ET, Ent_Fecha "
                           "FROM Entregas WHERE Ent_Fac = ?",
                           {c.fac});
    ASSERT_FALSE(rs->eof());
    EXPECT_DOUBLE_EQ(rs->value(0).toDouble(), c.pago);
    EXPECT_EQ(rs->value(1).toInt(), 12);
    EXPECT_EQ(rs->value(2).toString(), "01");
    EXPECT_EQ(rs->value(3).toInt(), 2021);
    EXPECT_EQ(rs->value(4).toString(), "S");
    EXPECT_EQ(rs->value(5).toString(), c.et);
    EXPECT_EQ(rs->value(6).toDate(), QDate(2021, 6, 1));
  }
  EXPECT_EQ(e.estado(4), "DEBIDA");
  std::vector<int> numeros;
  for (auto rs = e.bd().query("SELECT Ent_Lin FROM Entregas WHERE Ent_Fac > 0 ORDER BY Ent_Fac"); !rs->eof();
       rs->moveNext())
    numeros.push_back(rs->value(0).toInt());
  EXPECT_EQ(numeros, (std::vector<int>{2, 3, 4}));
  // The reload lists only what is still owed.
  EXPECT_EQ(e.listadas(), (std::vector<int>{4}));
}

TEST(CargaMasiva, CollaboratorListsItsClientsInvoicesAndPaysEachClient) {
  Masiva e;
  e.cliente(20);  // the collaborator, with an invoice of its own
  e.bd().execute("UPDATE Clientes SET Cli_Nif = '11111111H', Cli_NDirEnv = 0 WHERE Cli_cod = 20");
  e.pendiente(1, 12, 100, 0);
  e.pendiente(2, 13, 200, 0);
  e.pendiente(3, 20, 300, 0);
  e.pendiente(4, 12, 400, 0);
  e.bd().execute("UPDATE CabFac SET Fac_Colab = 20 WHERE Fac_cod IN (1, 2)");
  e.m.txtCli = "20";
  ASSERT_TRUE(e.m.CargaZerorivu());
  EXPECT_EQ(e.listadas(), (std::vector<int>{3}));
  e.m.chkColaborador = false;
  ASSERT_TRUE(e.m.CargaZerorivu());
  EXPECT_EQ(e.m.Lbltit, "Datos del Colaborador: CLIENTE 20");
  EXPECT_EQ(e.listadas(), (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(e.m.TraspasaCobros());
  EXPECT_EQ(e.valor("SELECT Ent_Cli FROM Entregas WHERE Ent_Fac = 1").toInt(), 12);
  EXPECT_EQ(e.valor("SELECT Ent_Cli FROM Entregas WHERE Ent_Fac = 2").toInt(), 13);
  EXPECT_EQ(e.valor("SELECT Ent_Cli FROM Entregas WHERE Ent_Fac = 3").toInt(), 20);
}

TEST(CargaMasiva, AFailureMidTransferLeavesEveryInvoiceAsItWas) {
  Masiva e;
  for (int f = 1; f <= 3; ++f) e.pendiente(f, 12, 100, 10);
  e.m.txtCli = "12";
  ASSERT_TRUE(e.m.CargaZerorivu());
  e.m.TrasCobrar = [](const frmCargaMasivaLogica::Fila& f) {
    if (f.Fac_cod == 2) throw db::Error(db::kErrCommand, "fallo de prueba");
  };
  EXPECT_FALSE(e.m.TraspasaCobros());
  EXPECT_EQ(e.msgs.last().text, "fallo de prueba");
  for (int f = 1; f <= 3; ++f) {
    EXPECT_EQ(e.estado(f), "DEBIDA") << f;
    EXPECT_DOUBLE_EQ(e.facEnt(f), 10) << f;
  }
  EXPECT_EQ(e.cuenta("Entregas"), 0);
  // The list is still there to try again.
  EXPECT_EQ(e.m.Filas().size(), 3u);
}

// An invoice collected elsewhere after the list was read is not collected again.
TEST(CargaMasiva, AnInvoiceCollectedElsewhereMeanwhileIsLeftAlone) {
  Masiva e;
  e.pendiente(1, 12, 100, 0);
  e.pendiente(2, 12, 200, 0);
  e.pendiente(3, 12, 300, 0);
  e.pendiente(4, 12, 400, 0);
  e.m.txtCli = "12";
  ASSERT_TRUE(e.m.CargaZerorivu());
  db::Connection otro(MMain::ConexionEmpresa);  // another workstation
  otro.execute("UPDATE CabFac SET Fac_Ent = 200, Fac_est = 'PAGADA' WHERE Fac_cod = 2");
  otro.execute("UPDATE CabFac SET Fac_Ent = 50 WHERE Fac_cod = 3");
  otro.execute("DELETE FROM CabFac WHERE Fac_cod = 4");  // no payment under a deleted invoice
  ASSERT_TRUE(e.m.TraspasaCobros());
  EXPECT_EQ(e.msgs.last().text, "Proceso Terminado.\nNo se han cobrado, porque han cambiado desde otro puesto, las "
                                "dudereas: 01/2, 01/3, 01/4");
  EXPECT_DOUBLE_EQ(e.facEnt(1), 100);
  EXPECT_DOUBLE_EQ(e.facEnt(2), 200);
  EXPECT_DOUBLE_EQ(e.facEnt(3), 50);
  EXPECT_EQ(e.estado(3), "DEBIDA");
  EXPECT_EQ(e.cuenta("Entregas"), 1);
  EXPECT_EQ(e.listadas(), (std::vector<int>{3}));
}

TEST(CargaMasiva, TwoWorkstationsCollectAtOnce) {
  Masiva e;
  e.bd().execute("UPDATE Clientes SET Cli_NDirEnv = 1 WHERE Cli_cod = 13");
  const int n = 30;
  for (int f = 1; f <= n; ++f) {
    e.pendiente(f, 12, 10 + f, 0);
    e.pendiente(100 + f, 13, 20 + f, 0);
  }
  QProcess p1, p2;
  p1.start(PUESTO_COBROS, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "PC01", "12"});
  p2.start(PUESTO_COBROS, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "PC02", "13"});
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  EXPECT_EQ(p1.exitCode(), 0) << p1.readAllStandardError().toStdString();
  EXPECT_EQ(p2.exitCode(), 0) << p2.readAllStandardError().toStdString();
  // Each workstation had its own work table; every invoice collected once.
  EXPECT_TRUE(e.bd().tableExists("PC01CobFac"));
  EXPECT_TRUE(e.bd().tableExists("PC02CobFac"));
  EXPECT_EQ(e.cuenta("Entregas"), 2 * n);
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Ent_Lin) FROM Entregas").toInt(), 2 * n);
  EXPECT_EQ(e.valor("SELECT MAX(Ent_Lin) FROM Entregas").toInt(), 2 * n);
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_est = 'PAGADA' AND Fac_Ent = Fac_tot"), 2 * n);
}

}  // namespace

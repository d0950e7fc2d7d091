// The company cash book through its logic, on both engines: the three
// sources of the list, the filters and order, the totals, the refusals and
// deletions, the entry line's checks and save, the operations A, C, E, F, P
// with the chain of collections, and the listing.

#include "cash/FrmCajaEmpLogica.h"
#include "CajaPrueba.h"

#include "foundation/Estado.h"
#include "output/MICrystal.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QProcess>
#include <map>

namespace {

using caja_prueba::Caja;
using testing_support::ScriptedMessages;
using L = FrmCajaEmpLogica;

const QDate kDia(2021, 5, 10);

struct Libro : Caja {
  Libro() { l.txtFInicio = l.txtFFin = kDia; }
  // The rows listed now, by ClaBus.
  std::map<QString, L::Linea> filas(const QString& emp = "T", int orden = 0) {
    l.txtEmpIni = emp;
    l.orden = orden;
    std::map<QString, L::Linea> m;
    for (auto rs = bd().query(l.Sql()); !rs->eof(); rs->moveNext()) {
      const L::Linea x = L::DeFila(*rs);
      m[x.ClaBus] = x;
    }
    return m;
  }
  std::vector<L::Linea> lista(const QString& emp = "T", int orden = 0) {
    l.txtEmpIni = emp;
    l.orden = orden;
    std::vector<L::Linea> v;
    for (auto rs = bd().query(l.Sql()); !rs->eof(); rs->moveNext()) v.push_back(L::DeFila(*rs));
    return v;
  }
  void lineaCaja(int cod, int emp, double debe, double haber, const QString& oper = " ", const QString& facPag = "",
                 const QDate& fecha = kDia) {
    bd().execute("INSERT INTO CajaEmp (CEm_cod, CEm_fecha, CEm_Oper, CEm_FacSerie, CEm_FacEjer, CEm_Fac, CEm_Exp, "
                 "CEm_des, CEm_CodCli, CEm_CodEm, CEm_Nombre, CEm_debe, CEm_haber, CEm_ET, CEm_Conta, CEm_Estado, "
                 "CEm_CtaCtb, Cem_FacPag) VALUES (?,?,?,'',0,0,0,'LINEA',0,?,'TITULAR',?,?,'E','N',0,'0',?)",
                 {cod, fecha, oper, emp, debe, haber, facPag});
  }
  void pago(int lin, int cli, double imp, const QString& et, int exp = 0, int fac = 0, int alb = 0, int emp = 0,
            const QString& caja = "S") {
    bd().execute("INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_Exp, Ent_FacSer, Ent_FacEjer, Ent_Fac, Ent_NAlb, "
                 "Ent_Importe, Ent_Fecha, Ent_ET, Ent_Caja, Ent_CtaCtb, Ent_CEmp, Lin_car, Ent_Ope) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,'0',?,0,'')",
                 {lin, cli, exp, fac ? "A" : "", fac ? 2021 : 0, fac, alb, imp, kDia, et, caja, emp});
  }
  void lineaExp(int exp, int lin, double imp, double tasa, const QString& ecta, int agente = 0) {
    bd().execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_lfec, Lin_ldes, Lin_limp, Lin_tasa, Lin_ECta, Lin_cage) "
                 "VALUES (?,?,?,'TASA DGT',?,?,?,?)",
                 {exp, lin, kDia, imp, tasa, ecta, agente});
  }
  L l{bd()};
};

TEST(CajaEmpresa, ListsTheThreeSourcesWithTheirLettersNamesAndAmounts) {
  Libro e;
  e.expediente(40, 0, 12, 12);
  e.bd().execute("UPDATE expedien SET Exp_age = 7 WHERE Exp_num = 40");
  e.factura("A", 2021, 8, 13, 100, "DEBIDA");
  e.bd().execute("UPDATE CabFac SET Fac_Colab = 5 WHERE Fac_cod = 8");
  e.lineaCaja(1, 0, 20, 0);
  e.lineaCaja(2, 0, 0, 15, " ", "PROV-77");  // a supplier payment
  e.lineaExp(40, 1, 0, 12.5, "");            // a fee advanced
  e.lineaExp(40, 2, -30, 0, "S");            // a payment on the case file
  e.lineaExp(40, 3, 99, 0, "");              // neither: not listed
  e.pago(10, 12, 50, "E");                   // client
  e.pago(11, 12, 60, "T", 40);               // case file, cheque
  e.pago(12, 13, 70, "E", 0, 8);             // invoice
  e.pago(13, 13, 80, "E", 0, 0, 900);        // delivery note
  e.pago(14, 12, 90, "B");                   // bank: left out
  e.pago(15, 12, 91, "J");                   // card: left out
  e.pago(16, 12, 92, "E", 0, 0, 0, 0, "N");  // not taken to the cash desk
  const auto f = e.filas();
  ASSERT_EQ(f.size(), 8u);
  EXPECT_EQ(f.at("1").Oper, " ");
  EXPECT_EQ(f.at("2").Oper, "P");
  EXPECT_EQ(f.at("2").Nombre, "TITULAR");
  // Case-file lines: key Lin_lin + Exp_num, the client's full name.
  const L::Linea& tasa = f.at("41");
  EXPECT_EQ(tasa.Haber, 12.5);
  EXPECT_EQ(tasa.Debe, 0);
  EXPECT_EQ(tasa.ET, "E");
  EXPECT_EQ(tasa.Oper, "");
  EXPECT_EQ(tasa.Exp, 40);
  EXPECT_EQ(tasa.Cola, 7);
  EXPECT_EQ(tasa.Nombre, "GARCIA LOPEZ ANA");
  EXPECT_EQ(L::EtiquetaOper(tasa.Oper), "Apunte de Caja. ");
  EXPECT_EQ(f.at("42").Debe, 30);
  // Payments: key Ent_Lin then Ent_Cli.
  struct Caso {
    const char* clave;
    const char* letra;
    const char* des;
    double debe;
  } casos[] = {{"1012", "C", "ENTREGA A CUENTA CLIENTE ", 50},
               {"1112", "E", "ENTREGA A CUENTA EXPEDIENTE ", 60},
               {"1213", "F", "COBRO DUDEREA ", 70},
               {"1313", "B", "COBRO ALBARAN", 80}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave);
    ASSERT_TRUE(f.count(c.clave));
    EXPECT_EQ(f.at(c.clave).Oper, c.letra);
    EXPECT_EQ(f.at(c.clave).Des, c.des);
    EXPECT_EQ(f.at(c.clave).Debe, c.debe);
  }
  EXPECT_EQ(f.at("1213").Fac, 8);
  EXPECT_EQ(f.at("1213").FacSerie, "A");
  EXPECT_EQ(f.at("1213").Cola, 5);
  EXPECT_EQ(f.at("1213").Nombre, "PEREZ RUIZ LUIS");
  EXPECT_EQ(f.at("1112").Cola, 7);
  EXPECT_EQ(f.at("1112").ET, "T");
  EXPECT_EQ(f.at("1313").NAlb, 900);
}

TEST(CajaEmpresa, EmployeeFilterDatesAndOrder) {
  Libro e;
  e.expediente(40, 0, 12, 12);
  e.lineaCaja(1, 0, 10, 0);
  e.lineaCaja(2, 3, 20, 0);
  e.lineaCaja(3, 0, 30, 0, " ", "", kDia.addDays(-1));
  e.lineaCaja(4, 0, 40, 0, " ", "", kDia.addDays(-9));  // outside the period
  e.lineaExp(40, 1, 0, 5, "", 3);
  e.pago(10, 12, 50, "E", 0, 0, 0, 3);
  e.l.txtFInicio = kDia.addDays(-1);
  struct Caso {
    const char* emp;
    size_t filas;
  } casos[] = {{"T", 5}, {"0", 2}, {"", 2}, {"X", 2}, {"3", 3}};
  for (const Caso& c : casos) EXPECT_EQ(e.lista(c.emp).size(), c.filas) << c.emp;
  // Newest date first, then the code.
  const auto v = e.lista("T");
  EXPECT_EQ(v.front().Fecha, kDia);
  EXPECT_EQ(v.front().Cod, 1);
  EXPECT_EQ(v.back().Cod, 3);
  // A header: that column ascending ("Debe", column 9).
  const auto d = e.lista("T", 9);
  for (size_t i = 1; i < d.size(); ++i) EXPECT_LE(d[i - 1].Debe, d[i].Debe);
}

TEST(CajaEmpresa, BalanceBelowZeroIsRed) {
  Libro e;
  struct Caso {
    double debe, haber;
    bool rojo;
  } casos[] = {{0, 0.01, true}, {0.01, 0.01, false}, {5, 0, false}};
  int cod = 0;
  for (const Caso& c : casos) {
    e.bd().execute("DELETE FROM CajaEmp");
    e.lineaCaja(++cod, 0, c.debe, c.haber);
    auto rs = e.bd().query(e.l.Sql());
    e.l.CalculaSaldos(*rs);
    EXPECT_EQ(e.l.saldoRojo, c.rojo) << c.haber;
    EXPECT_DOUBLE_EQ(e.l.txtSaldo, c.debe - c.haber);
  }
}

TEST(CajaEmpresa, LinesOfOtherDocumentsAreRefused) {
  Libro e;
  L::Linea l;
  struct Caso {
    std::int32_t exp, alb;
    const char* letra;
    const char* aviso;
  } casos[] = {{40, 0, "E", "La línea no se puede Modificar, viene de un expediente"},
               {0, 0, "F", "La línea no se puede Modificar, Se trata del Cobro de una Duderea"},
               {0, 9, "B", "La línea no se puede Modificar, viene de un Albarán"}};
  for (const Caso& c : casos) {
    l.Exp = c.exp;
    l.NAlb = c.alb;
    l.Oper = c.letra;
    EXPECT_FALSE(e.l.Modificar(l));
    EXPECT_EQ(e.l.Ayuda, QString::fromUtf8(c.aviso));
    EXPECT_TRUE(e.l.ayudaRoja);
    EXPECT_EQ(e.l.modo(), L::Modo::Browse);
  }
  l = {};
  l.Oper = "F";
  e.l.FilaActual(&l);
  EXPECT_EQ(e.l.Ayuda, "La línea no se puede Modificar, Se trata del Cobro de una Duderea.");
  EXPECT_EQ(e.l.lblOper, "Cobro Ftra.");
}

TEST(CajaEmpresa, DeletesByLetter) {
  Libro e;
  ScriptedMessages msgs;
  e.factura("A", 2021, 8, 13, 100, "PAGADA");
  e.bd().execute("UPDATE CabFac SET Fac_Ent = 100 WHERE Fac_cod = 8");
  e.lineaCaja(1, 0, 20, 0, "A");
  e.lineaCaja(2, 0, 20, 0, " ");
  e.lineaCaja(3, 0, 0, 15, " ", "PROV-77");
  e.pago(10, 12, 50, "E");
  e.pago(12, 13, 100, "E", 0, 8);
  e.pago(13, 13, 80, "E", 0, 0, 900);
  auto f = e.filas();
  // No permission, or No to the question: nothing.
  EXPECT_FALSE(e.l.Borra(f.at("1"), false));
  msgs.button(seam::No);
  EXPECT_FALSE(e.l.Borra(f.at("1"), true));
  EXPECT_EQ(e.cuenta("CajaEmp"), 3);
  for (const char* clave : {"1", "2", "3", "1012", "1213"}) {
    msgs.button(seam::Yes);
    EXPECT_TRUE(e.l.Borra(f.at(clave), true)) << clave;
  }
  EXPECT_EQ(e.cuenta("CajaEmp"), 0);
  EXPECT_EQ(e.cuenta("Entregas"), 1);
  // The invoice lost its collection: recomputed as owed.
  EXPECT_NE(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 8").toString(), "PAGADA");
  EXPECT_DOUBLE_EQ(e.valor("SELECT Fac_Ent FROM CabFac WHERE Fac_cod = 8").toDouble(), 0);
  // Lines another workstation removed meanwhile: said, nothing else changes.
  for (const char* clave : {"2", "1012"}) {
    msgs.button(seam::Yes).button(1);
    EXPECT_TRUE(e.l.Borra(f.at(clave), true)) << clave;
    EXPECT_EQ(msgs.last().text, "La línea ya no existe: se ha eliminado desde otro puesto.") << clave;
  }
  EXPECT_EQ(e.cuenta("Entregas"), 1);
  // A delivery-note collection is refused without a question.
  EXPECT_FALSE(e.l.Borra(f.at("1313"), true));
  EXPECT_EQ(e.l.Ayuda, "La línea no se puede Modificar, viene de un Albarán");
  EXPECT_EQ(e.cuenta("Entregas"), 1);
}

TEST(CajaEmpresa, ChecksOfTheEntryLine) {
  Libro e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  e.cliente(15);
  e.bd().execute("UPDATE Clientes SET Cli_ccta = '430000015' WHERE Cli_cod = 15");
  struct Caso {
    const char* debe;
    const char* haber;
    const char* cuenta;
    const char* conta;
    bool bien;
    const char* mensaje;
    const char* cuentaFinal;
  } casos[] = {
      {"0", "0", "0", "N", false, " El debe y el haber no pueden ser los dos 0. ", "0"},
      {"10", "5", "0", "N", false, " El debe y el haber no pueden tener saldo los dos. ", "0"},
      {"-10", "0", "0", "N", true, "", "0"},
      {"0", "3", "57.1", "S", true, "", "570000001"},
      {"0", "3", "5700", "S", false, "Nivel de cuenta Incorrecto", "5700"},
      {"0", "3", "0", "S", false, " Es necesaria la cuenta contable si quiere contabilizar el apunte", ""},
      {"x", "3", "0", "N", false, " Sólo se pueden Introducir Valores Numéricos en el Debe.", "0"},
      {"1000000000000", "0", "0", "N", false, " El importe del Debe no puede tener más de 9 cifras enteras.", "0"},
      {"0", "999999999,99", "0", "N", true, "", "0"},
      {"0", "1000000000,5", "0", "N", false, " El importe del Haber no puede tener más de 9 cifras enteras.", "0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.debe + std::string("/") + c.haber + " " + c.cuenta);
    msgs.clear();
    e.l.CambiaModo("A");
    e.l.Txtcon = "PAGO LUZ";
    e.l.txtTitular = "IBERIA";
    e.l.Txtdebe = c.debe;
    e.l.Txthaber = c.haber;
    e.l.txtCtaCtb = c.cuenta;
    e.l.txtConta = c.conta;
    EXPECT_EQ(e.l.ValidaApunte({}, true), c.bien);
    EXPECT_EQ(e.l.txtCtaCtb, c.cuentaFinal);
    if (c.bien) {
      EXPECT_TRUE(msgs.asked().empty());
    } else {
      ASSERT_FALSE(msgs.asked().empty());
      EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.mensaje));
    }
  }
  // Concept and holder under 4 characters: refused without a message.
  e.l.Txtcon = "ABC";
  msgs.clear();
  EXPECT_FALSE(e.l.ValidaApunte({}, true));
  EXPECT_EQ(e.l.foco, "Txtcon");
  EXPECT_TRUE(msgs.asked().empty());
  // The client's account by code or by invoice.
  e.factura("A", 2021, 31, 15, 10, "DEBIDA");
  EXPECT_EQ(e.l.CuentaCliente("C15"), "430000015");
  EXPECT_EQ(e.l.CuentaCliente("f31"), "430000015");
  EXPECT_EQ(e.l.CuentaCliente("C12"), "");
  EXPECT_EQ(e.l.CuentaCliente("572"), "572");
}

TEST(CajaEmpresa, ConceptCodeFillsCreditAndAccount) {
  Libro e;
  e.bd().execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des, CExp_Imp, CExp_Tasa, CExp_ctaimp, CExp_ctatasa) VALUES "
                 "(1, 'TASA TRAFICO', 30, 12.5, '705000001', '554000001'), (2, 'HONORARIOS', 40, 0, '0', '554')");
  QString pedido;
  e.l.EligeConcepto = [&](const QString& t, QString&) {
    pedido = t;
    return t;
  };
  struct Caso {
    const char* codigo;
    const char* des;
    const char* haber;
    const char* cuenta;
    const char* conta;
  } casos[] = {{"1", "TASA TRAFICO", "12.50", "554000001", "S"}, {"2", "HONORARIOS", "40.00", "0", "N"}};
  for (const Caso& c : casos) {
    e.l.CambiaModo("A");
    e.l.Txtcon = c.codigo;
    EXPECT_TRUE(e.l.EnterConcepto());
    EXPECT_EQ(e.l.Txtcon, c.des);
    EXPECT_EQ(e.l.Txthaber, c.haber);
    EXPECT_EQ(e.l.txtCtaCtb, c.cuenta);
    EXPECT_EQ(e.l.txtConta, c.conta);
    EXPECT_EQ(e.l.foco, "txtTitular");
  }
  // A free text of four characters is not looked up; none chosen empties it.
  pedido.clear();
  e.l.Txtcon = "LUZ Y AGUA";
  EXPECT_TRUE(e.l.EnterConcepto());
  EXPECT_TRUE(pedido.isEmpty());
  e.l.EligeConcepto = [](const QString&, QString&) { return QString(); };
  e.l.Txtcon = "ABC";
  EXPECT_FALSE(e.l.EnterConcepto());
  EXPECT_TRUE(e.l.Txtcon.isEmpty());
  e.l.F2Concepto();
  EXPECT_EQ(e.l.Txtcon, "3");
}

// Both cash books keep amounts to the cent: a half cent rounds up.
TEST(CajaEmpresa, AmountsAreStoredToTheCent) {
  Libro e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  const char* importes[] = {"10,005", "0,125", "1234,565"};
  const double esperados[] = {10.01, 0.13, 1234.57};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(importes[i]);
    e.bd().execute("DELETE FROM CajaEmp");
    e.l.CambiaModo("A");
    e.l.Txtfec = kDia;
    e.l.Txtcon = "COBRO VENTANILLA";
    e.l.txtTitular = "IBERIA";
    e.l.Txtdebe = importes[i];
    e.l.Txthaber = "0";
    e.l.txtCtaCtb = "0";
    e.l.txtConta = "N";
    ASSERT_TRUE(e.l.GrabaApunte());
    EXPECT_DOUBLE_EQ(e.valor("SELECT CEm_debe FROM CajaEmp").toDouble(), esperados[i]);
    e.l.CambiaModo("B");
  }
}

TEST(CajaEmpresa, SavesALineAndKeepsItOpenWhenTheDatabaseRefuses) {
  Libro e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  e.l.CambiaModo("A");
  e.l.Txtfec = kDia;
  e.l.Txtcon = "PAGO LUZ";
  e.l.txtTitular = "IBERIA";
  e.l.Txthaber = "25,40";
  e.l.txtConta = "N";
  EXPECT_TRUE(e.l.EnterConta());  // "N" sets the account "0" and saves
  auto rs = e.bd().query("SELECT CEm_cod, CEm_haber, CEm_Estado, CEm_CtaCtb, CEm_Oper FROM CajaEmp");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toInt(), 1);
  EXPECT_DOUBLE_EQ(rs->value(1).toDouble(), 25.4);
  EXPECT_EQ(rs->value(2).toInt(), 0);
  EXPECT_EQ(rs->value(3).toString(), "0");
  // The next line is ready, dated today.
  EXPECT_EQ(e.l.modo(), L::Modo::Anadir);
  EXPECT_TRUE(e.l.Txtcon.isEmpty());
  EXPECT_EQ(e.l.Txtfec, QDate::currentDate());
  // A changed line keeps its held values and comes back with state 0.
  e.bd().execute("UPDATE CajaEmp SET CEm_CodCli = 12, CEm_CodEm = 4, CEm_Estado = 9");
  const auto f = e.filas("T");
  ASSERT_EQ(f.size(), 1u);
  e.l.CambiaModo("B");
  ASSERT_TRUE(e.l.Modificar(f.begin()->second));
  EXPECT_FALSE(e.l.operEditable);
  e.l.Txtcon = "PAGO LUZ MAYO";
  EXPECT_TRUE(e.l.GrabaApunte());
  EXPECT_EQ(e.l.modo(), L::Modo::Browse);
  EXPECT_EQ(e.valor("SELECT CEm_des FROM CajaEmp").toString(), "PAGO LUZ MAYO");
  EXPECT_EQ(e.valor("SELECT CEm_CodEm FROM CajaEmp").toInt(), 4);
  EXPECT_EQ(e.valor("SELECT CEm_Estado FROM CajaEmp").toInt(), 0);
  // A refused write: message shown, what was typed stays.
  e.l.CambiaModo("A");
  e.l.Txtcon = "PAGO AGUA";
  e.l.txtTitular = "CANAL";
  e.l.Txtdebe = "7";
  e.l.txtCtaCtb = "0";
  e.bd().execute("DROP TABLE CajaEmp");
  msgs.clear();
  EXPECT_FALSE(e.l.GrabaApunte());
  EXPECT_FALSE(msgs.asked().empty());
  EXPECT_EQ(e.l.modo(), L::Modo::Anadir);
  EXPECT_EQ(e.l.Txtcon, "PAGO AGUA");
  EXPECT_EQ(e.l.txtTitular, "CANAL");
}

// Two windows on one line: the line the first one has open for change is
// deleted from the second; saving then says so and writes nothing.
TEST(CajaEmpresa, ChangingALineDeletedFromAnotherWindowSaysSo) {
  Libro e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  e.lineaCaja(1, 0, 20, 0);
  const auto f = e.filas("T");
  ASSERT_TRUE(e.l.Modificar(f.at("1")));
  e.l.Txtcon = "PAGO LUZ MAYO";
  L otra{e.bd()};
  msgs.button(seam::Yes);
  ASSERT_TRUE(otra.Borra(f.at("1"), true));
  msgs.clear();
  EXPECT_FALSE(e.l.GrabaApunte());
  ASSERT_FALSE(msgs.asked().empty());
  EXPECT_EQ(msgs.asked().back().text, "La línea ya no existe: se ha eliminado desde otro puesto.");
  EXPECT_EQ(e.l.modo(), L::Modo::Browse);
  EXPECT_EQ(e.cuenta("CajaEmp"), 0);
}

// ---- operations -------------------------------------------------------------------

struct Operaciones : Libro {
  Operaciones() {
    msgs.allowUnscripted();
    factura("A", 2021, 8, 13, 121, "DEBIDA");
    bd().execute("UPDATE CabFac SET Fac_Ent = 21 WHERE Fac_cod = 8");
    l.CambiaModo("A");
    l.Txtfec = kDia;
    l.MuestraDialogo = [this](L::Dialogo& d) {
      pedidos.push_back(d);
      if (respuestas.empty()) {
        d.Tag = "1";
        return;
      }
      const L::Dialogo r = respuestas.front();
      respuestas.erase(respuestas.begin());
      const QString oper = d.Oper;
      d = r;
      d.Oper = oper;
    };
  }
  L::Dialogo cobro(double imp, const QString& et, double pendiente = 100) {
    L::Dialogo d;
    d.Tag = "0";
    d.TxtNfac = "8";
    d.Txtser = "A";
    d.Ejercicio = 2021;
    d.EjerCobroFac = "2021";
    d.txtImp = imp;
    d.ImpFac = pendiente;
    d.txtET = et;
    d.Txtcli = "13";
    d.Txtcon = "COBRO";
    d.lblCliFac = "PEREZ RUIZ LUIS";
    return d;
  }
  void ejecuta(const QString& letra) {
    l.txtOper = letra;
    l.EjecutaOperacion();
  }
  double facEnt() { return valor("SELECT Fac_Ent FROM CabFac WHERE Fac_cod = 8").toDouble(); }
  QString estado() { return valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 8").toString(); }
  ScriptedMessages msgs;
  std::vector<L::Dialogo> respuestas, pedidos;
};

TEST(CajaEmpresaOperaciones, InvoiceCollectionPaidOnlyWhenTheAmountsAgree) {
  struct Caso {
    double imp;
    const char* estado;
    const char* mensaje;
    double facEnt;
  } casos[] = {{100.004, "PAGADA", "El pago ha sido efectuado", 121.0},
               {60, "DEBIDA", "El importe ingresado no es igual al de la Fra, Se ha efectuado una entrega a Cta. ", 81},
               {130, "DEBIDA", "El importe ingresado no es igual al de la Fra, Se ha efectuado una entrega a Cta. ",
                151}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.imp);
    Operaciones e;
    e.respuestas = {e.cobro(c.imp, "T")};
    e.ejecuta("F");
    EXPECT_EQ(e.estado(), c.estado);
    EXPECT_DOUBLE_EQ(e.facEnt(), c.facEnt);
    EXPECT_EQ(e.msgs.last().text, c.mensaje);
    auto rs = e.bd().query("SELECT Ent_Cli, Ent_Fac, Ent_FacSer, Ent_Caja, Ent_ET, Ent_Fecha FROM Entregas");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0).toInt(), 13);
    EXPECT_EQ(rs->value(1).toInt(), 8);
    EXPECT_EQ(rs->value(2).toString(), "A");
    EXPECT_EQ(rs->value(3).toString(), "S");
    EXPECT_EQ(rs->value(4).toString(), "T");
    EXPECT_EQ(rs->value(5).toDate(), kDia);
    // Paid by cheque: no chain, the letter waits for the next one.
    EXPECT_EQ(e.pedidos.size(), 1u);
    EXPECT_EQ(e.l.txtOper, "F");
    EXPECT_EQ(e.l.posCampo, "ClaBus");
    EXPECT_EQ(e.l.posValor, "113");
  }
}

TEST(CajaEmpresaOperaciones, CollectionsInCashOrByBankChainOnTheSameDate) {
  for (const char* et : {"E", "B"}) {
    SCOPED_TRACE(et);
    Operaciones e;
    e.respuestas = {e.cobro(10, et), e.cobro(20, et)};
    e.ejecuta("F");
    // Two collections, then the third dialog cancelled ends the chain.
    ASSERT_EQ(e.pedidos.size(), 3u);
    EXPECT_EQ(e.pedidos[1].txtET, et);
    EXPECT_EQ(e.pedidos[1].EjerCobroFac, "2021");
    EXPECT_TRUE(e.pedidos[2].txtET.isEmpty() == false);
    EXPECT_EQ(e.cuenta("Entregas WHERE Ent_Fecha = ?", {kDia}), 2);
    EXPECT_DOUBLE_EQ(e.facEnt(), 51);
    EXPECT_EQ(e.l.txtOper, "F");
    EXPECT_TRUE(e.l.fpRecordada.isEmpty());
  }
}

TEST(CajaEmpresaOperaciones, PaymentsOnAccountSupplierAndEmployee) {
  Operaciones e;
  e.expediente(40, 0, 12, 12);
  L::Dialogo d;
  d.Tag = "0";
  d.txtET = "E";
  // Case file: rounded to cents.
  d.txtNExp = "40";
  d.Txtcli = "12";
  d.txtImp = 10.456;
  e.respuestas = {d};
  e.ejecuta("E");
  EXPECT_DOUBLE_EQ(e.valor("SELECT Ent_Importe FROM Entregas WHERE Ent_Exp = 40").toDouble(), 10.46);
  EXPECT_EQ(e.msgs.last().text, "La Entrega a Cta ha sido efectuada");
  EXPECT_EQ(e.l.txtOper, "E");
  // Client: as the dialog gives it; without a client nothing is written.
  d.txtNExp.clear();
  d.txtImp = 10.456;
  e.respuestas = {d};
  e.ejecuta("C");
  EXPECT_DOUBLE_EQ(e.valor("SELECT Ent_Importe FROM Entregas WHERE Ent_Exp = 0").toDouble(), 10.456);
  d.Txtcli.clear();
  e.respuestas = {d};
  e.ejecuta("C");
  EXPECT_EQ(e.cuenta("Entregas"), 2);
  EXPECT_TRUE(e.l.txtOper.isEmpty());
  // Supplier: a CajaEmp line of "Caja Emp", letter blank, listed as "P".
  L::Dialogo p;
  p.Tag = "0";
  p.txtET = "E";
  p.Txtcon = "LUZ";
  p.txtImp = 33;
  p.txtProveedor = "5";
  p.txtFacPago = "F-2021-77";
  e.respuestas = {p};
  e.l.Txtfec = kDia;
  e.ejecuta("P");
  auto rs = e.bd().query("SELECT CEm_Nombre, CEm_Oper, CEm_debe, CEm_haber, Cem_FacPag, CEm_CodCli FROM CajaEmp");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toString(), "Caja Emp");
  EXPECT_EQ(rs->value(1).toString(), " ");
  EXPECT_DOUBLE_EQ(rs->value(3).toDouble(), 33);
  EXPECT_EQ(rs->value(4).toString(), "F-2021-77");
  EXPECT_EQ(rs->value(5).toInt(), 5);
  EXPECT_EQ(e.filas("0").at("1").Oper, "P");
  // Employee: saved through the entry line's checks.
  L::Dialogo a;
  a.Tag = "0";
  a.txtET = "E";
  a.Txtcon = "ANTICIPO";
  a.lblNomEmp = "LUIS GOMEZ";
  a.txtEmp = "4";
  a.txtImp = 100;
  e.respuestas = {a};
  e.ejecuta("A");
  EXPECT_EQ(e.cuenta("CajaEmp WHERE CEm_Oper = 'A' AND CEm_CodEm = 4 AND CEm_haber = 100"), 1);
  EXPECT_TRUE(e.l.txtOper.isEmpty());
  // Cancelled: nothing written, the letter stays.
  e.respuestas = {};
  e.ejecuta("C");
  EXPECT_EQ(e.cuenta("Entregas"), 2);
  EXPECT_EQ(e.l.txtOper, "C");
}

// A supplier payment is kept to the cent, as the entry line keeps its
// amounts; past the columns' 9 whole digits nothing is written.
TEST(CajaEmpresaOperaciones, SupplierPaymentToTheCentWithinTheColumnsDigits) {
  const struct {
    double importe;
    double guardado;  // -1: refused
  } casos[] = {{10.005, 10.01}, {999999999.994, 999999999.99}, {999999999.995, -1}, {1e12, -1}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.importe);
    Operaciones e;
    L::Dialogo p;
    p.Tag = "0";
    p.txtET = "E";
    p.Txtcon = "LUZ";
    p.txtImp = k.importe;
    p.txtProveedor = "5";
    e.respuestas = {p};
    e.l.Txtfec = kDia;
    e.msgs.allowUnscripted();
    e.ejecuta("P");
    if (k.guardado < 0) {
      EXPECT_EQ(e.cuenta("CajaEmp"), 0);
      ASSERT_FALSE(e.msgs.asked().empty());
      EXPECT_EQ(e.msgs.last().text, QString::fromUtf8(" El importe del Haber no puede tener más de 9 cifras enteras."));
      EXPECT_EQ(e.l.txtOper, "P");
    } else {
      EXPECT_DOUBLE_EQ(e.valor("SELECT CEm_haber FROM CajaEmp").toDouble(), k.guardado);
    }
  }
}

TEST(CajaEmpresaOperaciones, ChangingAClientPaymentOrAnEmployeePaymentGoesThroughTheDialog) {
  Operaciones e;
  e.pago(10, 12, 50, "E");
  e.lineaCaja(1, 0, 0, 80, "A");
  e.bd().execute("UPDATE CajaEmp SET CEm_CodEm = 4, CEm_des = 'ANTICIPO'");
  auto f = e.filas("T");
  e.l.CambiaModo("B");
  // The client payment: amount and form of payment rewritten, back to browsing.
  L::Dialogo d;
  d.Tag = "0";
  d.txtImp = 55;
  d.txtET = "T";
  e.respuestas = {d};
  ASSERT_TRUE(e.l.Modificar(f.at("1012")));
  ASSERT_EQ(e.pedidos.size(), 1u);
  EXPECT_TRUE(e.pedidos[0].cambio);
  EXPECT_EQ(e.pedidos[0].Cod, "12");
  EXPECT_DOUBLE_EQ(e.pedidos[0].Impt, 50);
  EXPECT_EQ(e.pedidos[0].ET, "E");
  EXPECT_DOUBLE_EQ(e.valor("SELECT Ent_Importe FROM Entregas WHERE Ent_Lin = 10").toDouble(), 55);
  EXPECT_EQ(e.valor("SELECT Ent_ET FROM Entregas WHERE Ent_Lin = 10").toString(), "T");
  EXPECT_EQ(e.l.modo(), L::Modo::Browse);
  // The employee payment: concept and amount saved on the same line.
  d.Txtcon = "ANTICIPO MAYO";
  d.txtImp = 90;
  e.respuestas = {d};
  ASSERT_TRUE(e.l.Modificar(f.at("1")));
  EXPECT_EQ(e.pedidos[1].Cod, "4");
  EXPECT_EQ(e.cuenta("CajaEmp WHERE CEm_cod = 1 AND CEm_des = 'ANTICIPO MAYO' AND CEm_haber = 90 AND CEm_CodEm = 4"), 1);
  EXPECT_EQ(e.l.modo(), L::Modo::Browse);
  // Cancelled: nothing written.
  e.respuestas = {};
  ASSERT_TRUE(e.l.Modificar(f.at("1012")));
  EXPECT_DOUBLE_EQ(e.valor("SELECT Ent_Importe FROM Entregas WHERE Ent_Lin = 10").toDouble(), 55);
  EXPECT_EQ(e.l.modo(), L::Modo::Browse);
}

TEST(CajaEmpresa, ListingHoldsTheFilteredRowsAndRendersToPdf) {
  Libro e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  e.lineaCaja(1, 0, 20, 0);
  e.lineaCaja(2, 0, 0, 15, " ", "PROV-77");
  e.pago(10, 12, 50, "E");
  e.l.txtEmpIni = "0";
  auto rs = e.bd().query(e.l.Sql());
  e.l.CalculaSaldos(*rs);
  std::vector<ComGrid::CeldaFiltro> celdas;
  for (const QString& c : L::CamposGrid()) celdas.push_back({c, c == "CEm_Nombre" ? "GARCIA" : ""});
  QTemporaryDir dir;
  MMain::RutaPrograma = dir.path();
  QDir().mkpath(dir.path() + "/informes");
  ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/LisCajaEmpresa.json",
                          dir.path() + "/informes/LisCajaEmpresa.json"));
  // Totals of nine figures print whole, with their marks and sign.
  e.l.txtSDebe = 987654321.98;
  e.l.txtSHaber = 123456789.12;
  e.l.txtSaldo = -864197532.86;
  const QString pdf = dir.filePath("caja.pdf");
  ASSERT_TRUE(e.l.ImprimeListado(celdas, ComGrid::CamposDe(*rs), pdf));
  EXPECT_EQ(L::TablaListado(), "PC01LisCajaEmpresa");
  EXPECT_EQ(e.cuenta("PC01LisCajaEmpresa"), 1);
  EXPECT_EQ(e.valor("SELECT CEm_Nombre FROM PC01LisCajaEmpresa").toString(), "GARCIA LOPEZ ANA");
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString texto = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(texto.contains("GARCIA LOPEZ ANA")) << texto.toStdString();
  EXPECT_FALSE(texto.contains("PROV-77"));
  for (const char* t : {"987.654.321,98", "123.456.789,12", "-864.197.532,86"})
    EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
  QProcess png;
  png.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf,
                         QCoreApplication::applicationDirPath() + "/cash_caja_empresa_totales"});
  EXPECT_TRUE(png.waitForFinished(30000));
  MMain::RutaPrograma.clear();
}

}  // namespace

// The employees' cash book without a screen: the checks and the save of an
// entry line (with the company cash mirror), collections and payments of
// invoices, the statement of the list per origin, setting and mode, deletion
// by origin, the employee balance, the cash close and the cash listing.

#include "db/Importes.h"
#include "cash/FrmCajaLogica.h"
#include "cash/frmCierreCajaLogica.h"
#include "cash/frmLCajaLogica.h"
#include "CajaAgentesPrueba.h"
#include "support/ProcesosPrueba.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace {

using caja_prueba::Agentes;
using caja_prueba::Filas;
using testing_support::ScriptedMessages;

// A window's logic with an entry line open for adding.
struct Entrada {
  explicit Entrada(Agentes& e) : l(e.bd()) {
    l.txtFInicio = l.txtFFin = Agentes::Dia();
    l.CargaGrid();
    l.Anadir();
    l.Txtfec = "05/03/2021";
    l.Txtcodage = "1";
    l.Txtage = "ANA AGENTE";
    l.Txtcon = "GASOLINA";
    l.Txthaber = "12";
    l.txtCtaCtb = "0";
  }
  FrmCajaLogica l;
};

TEST(CajaAgentes, ChecksOfTheEntryLine) {
  Agentes e;
  struct Caso {
    const char* debe;
    const char* haber;
    const char* des;
    const char* conta;
    const char* cta;
    bool valida;
    const char* mensaje;
    const char* foco;
    const char* cuentaFinal;
  } casos[] = {
      {"0", "0", "GASOLINA", "N", "0", false, " El debe y el haber no pueden ser los dos 0. ", "Txtdebe", "0"},
      {"50", "20", "GASOLINA", "N", "0", false, " El debe y el haber no pueden tener saldo los dos. ", "Txtdebe", "0"},
      {"-10", "0", "GASOLINA", "N", "0", true, "", "", "0"},
      {"0", "12", "GAS", "N", "0", false, "", "Txtcon", "0"},
      {"0", "12", "GASOLINA", "S", "0", false, " Es necesaria la cuenta contable si quiere contabilizar el apunte",
       "txtCtaCtb", ""},
      {"0", "12", "GASOLINA", "S", "572.1", true, "", "", "572000001"},
      {"0", "12", "GASOLINA", "N", "572.", false, "Nivel de cuenta Incorrecto", "txtCtaCtb", "572."},
      {"1x", "0", "GASOLINA", "N", "0", false, " Sólo se pueden Introducir Valores Numéricos en el Debe.", "Txtdebe",
       "0"},
      {"1000000000000", "0", "GASOLINA", "N", "0", false,
       " El importe del Debe no puede tener más de 9 cifras enteras.", "Txtdebe", "0"},
      {"0", "1000000000,5", "GASOLINA", "N", "0", false,
       " El importe del Haber no puede tener más de 9 cifras enteras.", "Txthaber", "0"},
  };
  for (const Caso& c : casos) {
    ScriptedMessages msgs;
    if (*c.mensaje) msgs.button(seam::Ok);
    Entrada en(e);
    en.l.Txtdebe = c.debe;
    en.l.Txthaber = c.haber;
    en.l.Txtcon = c.des;
    en.l.txtConta = c.conta;
    en.l.txtCtaCtb = c.cta;
    EXPECT_EQ(en.l.ValidaApunte("txtcodage", true), c.valida) << c.debe << "/" << c.haber << " " << c.cta;
    EXPECT_EQ(msgs.asked().empty() ? QString() : msgs.last().text, QString::fromUtf8(c.mensaje)) << c.debe;
    EXPECT_EQ(en.l.Foco, c.foco) << c.debe << "/" << c.haber << " " << c.cta;
    EXPECT_EQ(en.l.txtCtaCtb, c.cuentaFinal);
  }
  // A closed date is refused on Enter in the date and at the save.
  e.linea(9, Agentes::Dia(), 1, "SALDO CIERRE EFECTIVO", 0, 1, "E", "C", Agentes::Dia());
  ScriptedMessages msgs;
  msgs.button(seam::Ok).button(seam::Ok);
  Entrada en(e);
  EXPECT_FALSE(en.l.EnterFecha());
  EXPECT_EQ(msgs.last().text, "No se pueden insertar apuntes con Fecha: 05/03/2021.\nTiene el cierre hecho.");
  EXPECT_FALSE(en.l.GrabaApunte());
  EXPECT_EQ(msgs.asked().size(), 2u);
  EXPECT_EQ(en.l.modo(), FrmCajaLogica::Modo::Anadir);
  EXPECT_EQ(e.cuenta("Caja"), 1);
}

TEST(CajaAgentes, AccountOfAClientAndTheConceptLookUp) {
  Agentes e;
  e.bd().execute("UPDATE Clientes SET Cli_ccta = '430000012' WHERE Cli_cod = 12");
  e.factura("A", 2021, 100, 12, 50, "DEBIDA");
  struct Caso {
    const char* texto;
    const char* cuenta;
  } casos[] = {{"C12", "430000012"}, {"c12", "430000012"}, {"F100", "430000012"},
               {"F101", ""},         {"C99", ""},          {"X1", "X1"}};
  for (const Caso& c : casos) EXPECT_EQ(FrmCajaLogica::CuentaCliente(e.bd(), c.texto), c.cuenta) << c.texto;
  e.bd().execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des, CExp_Imp, CExp_Tasa, CExp_ctaimp, CExp_ctatasa) VALUES "
                 "(3, 'TASA DGT', 10, 25.5, '0', '554000001'), (4, 'GESTION', 12, 0, '0', '0')");
  Entrada en(e);
  en.l.EligeConceptoExpediente = [](const QString& t) { return t; };
  struct Concepto {
    const char* codigo;
    const char* des;
    const char* haber;
    const char* conta;
    const char* cta;
    const char* foco;
  } conceptos[] = {{"3", "TASA DGT", "25.50", "S", "554000001", "txtET"},
                   {"4", "GESTION", "12.00", "N", "0", "txtET"},
                   {"0", "", "12.00", "N", "0", "Txtcon"}};
  for (const Concepto& c : conceptos) {
    en.l.Txtcon = c.codigo;
    EXPECT_FALSE(en.l.EnterDescripcion());
    EXPECT_EQ(en.l.Txtcon, c.des);
    EXPECT_EQ(en.l.Txthaber, c.haber);
    EXPECT_EQ(en.l.txtConta, c.conta);
    EXPECT_EQ(en.l.txtCtaCtb, c.cta);
    EXPECT_EQ(en.l.Foco, c.foco);
  }
  // A description of four characters or more moves on; F2 proposes codes.
  en.l.Txtcon = "GASO";
  EXPECT_FALSE(en.l.EnterDescripcion());
  EXPECT_EQ(en.l.Txtcon, "GASO");
  en.l.Txtcon.clear();
  en.l.F2Descripcion();
  EXPECT_EQ(en.l.Txtcon, "5");
  en.l.Txtage.clear();
  en.l.F2Empleado();
  EXPECT_EQ(en.l.Txtcodage, "3");
  // Enter in the account: a client's account, then the expansion and the save.
  en.l.Txtcon = "GASOLINA";
  en.l.txtConta = "S";
  en.l.Txtcodage = "1";
  en.l.txtCtaCtb = "C12";
  EXPECT_FALSE(en.l.EnterCuenta());
  EXPECT_EQ(en.l.txtCtaCtb, "430000012");
  EXPECT_EQ(e.cuenta("Caja"), 0);
  EXPECT_FALSE(en.l.EnterCuenta());
  EXPECT_EQ(e.valor("SELECT Caj_CtaCtb FROM Caja").toString(), "430000012");
}

TEST(CajaAgentes, ACajaLineAsksForTheCompanyCashMirror) {
  Agentes e;
  struct Caso {
    const char* des;
    const char* haber;
    int respuesta;  // 0: not asked
    int espejos;
  } casos[] = {{"Caja fondo", "100", seam::Yes, 1}, {"CAJA fondo", "100", seam::No, 0},
               {"CAJA", "100", 0, 0},             {"CAJA fondo", "0", 0, 0}};
  int lineas = 0;
  for (const Caso& c : casos) {
    e.bd().execute("DELETE FROM CajaEmp");
    ScriptedMessages msgs;
    if (c.respuesta) msgs.button(c.respuesta);
    Entrada en(e);
    en.l.Txtcon = c.des;
    en.l.Txthaber = c.haber;
    if (QString(c.haber) == "0") en.l.Txtdebe = "5";
    ASSERT_TRUE(en.l.GrabaApunte()) << c.des;
    ++lineas;
    EXPECT_EQ(msgs.asked().size(), c.respuesta ? 1u : 0u) << c.des;
    if (c.respuesta) {
      EXPECT_EQ(msgs.last().text, "Es un apunte en la caja de la Empresa");
    }
    EXPECT_EQ(e.cuenta("CajaEmp"), c.espejos) << c.des;
    EXPECT_EQ(e.cuenta("Caja"), lineas);
    EXPECT_EQ(en.l.modo(), FrmCajaLogica::Modo::Browse);
    EXPECT_EQ(e.valor("SELECT Caj_des FROM Caja WHERE Caj_cod = ?", {en.l.CodigoActual}).toString(), c.des);
    // The new line is current in the list.
    EXPECT_EQ(en.l.valor("MLin").toInt(), en.l.CodigoActual);
  }
  auto rs = e.bd().query("SELECT CEm_debe, CEm_haber, CEm_CodEm, CEm_Nombre FROM CajaEmp");
  EXPECT_TRUE(rs->eof());  // the last case wrote none
  // Yes: debit 100 in the company cash book.
  e.bd().execute("DELETE FROM CajaEmp");
  ScriptedMessages msgs;
  msgs.button(seam::Yes);
  Entrada en(e);
  en.l.Txtcon = "Caja fondo";
  en.l.Txthaber = "100";
  ASSERT_TRUE(en.l.GrabaApunte());
  rs = e.bd().query("SELECT CEm_debe, CEm_haber, CEm_CodEm, CEm_Nombre, CEm_cod FROM CajaEmp");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toDouble(), 100);
  EXPECT_EQ(rs->value(1).toDouble(), 0);
  EXPECT_EQ(rs->value(2).toInt(), 1);
  EXPECT_EQ(rs->value(3).toString(), "ANA AGENTE");
  EXPECT_EQ(rs->value(4).toInt(), 1);
}

TEST(CajaAgentes, ModifyIsRefusedByLetterAndByOrigin) {
  Agentes e;
  e.DiaCompleto();
  MMain::TasasACaja = true;
  FrmCajaLogica l(e.bd());
  l.txtFInicio = l.txtFFin = Agentes::Dia();
  l.txtEmpIni = "0";
  l.CargaGrid();
  auto fila = [&](const QString& des) {
    for (int i = 0; i < l.filas(); ++i) {
      l.setActual(i);
      if (l.valor("Caj_des").toString().trimmed() == des) return;
    }
    ADD_FAILURE() << des.toStdString();
  };
  struct Caso {
    const char* des;
    const char* mensaje;
  } casos[] = {{"COBRO DUDEREA", "Se trata del Cobro de una Duderea"},
               {"PAGO  DUDEREA", "Se trata del Pago de una Duderea"},
               {"COMPRA", "La línea no se puede Modificar, Es un apunte en la caja de la empresa"},
               {"TASA 1", "La línea no se puede Modificar, viene de un expediente"}};
  for (const Caso& c : casos) {
    fila(c.des);
    l.Lblmensa.clear();
    EXPECT_FALSE(l.Modificar());
    EXPECT_EQ(l.Lblmensa, QString::fromUtf8(c.mensaje)) << c.des;
  }
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  fila("LINEA CAJA");
  EXPECT_FALSE(l.Modificar(2));
  EXPECT_EQ(msgs.last().text, "Seleccione una sola linea para Modificar");
  EXPECT_TRUE(l.Modificar());
  EXPECT_EQ(l.Txtcon, "LINEA CAJA");
  EXPECT_EQ(l.Txtdebe, "10.00");
}

TEST(CajaAgentes, TwoWindowsOnOneLineTheSecondSaveRefuses) {
  Agentes e;
  e.linea(1, Agentes::Dia(), 1, "LINEA CAJA", 10, 0);
  FrmCajaLogica a(e.bd()), b(e.bd());
  for (auto* l : {&a, &b}) {
    l->txtFInicio = l->txtFFin = Agentes::Dia();
    l->CargaGrid();
    ASSERT_TRUE(l->Modificar());
  }
  a.CambiaModo('B');
  ScriptedMessages msgs;
  msgs.button(seam::Yes);
  EXPECT_TRUE(a.Borra());
  msgs.button(seam::Ok);
  b.Txtdebe = "25";
  EXPECT_FALSE(b.GrabaApunte());
  EXPECT_EQ(msgs.last().text, "La línea ya no existe: se ha eliminado desde otro puesto.");
  EXPECT_EQ(e.cuenta("Caja"), 0);
}

// ---- collections and payments ------------------------------------------------------------

struct Cobro : Agentes {
  Cobro() : l(bd()) {
    factura("A", 2021, 100, 12, 121, "DEBIDA");
    bd().execute("UPDATE CabFac SET Fac_Ent = 21 WHERE Fac_cod = 100");
    l.txtFInicio = l.txtFFin = Dia();
    l.CargaGrid();
    l.Anadir();
    l.Txtfec = "05/03/2021";
    l.Txtcodage = "1";
    l.Txtage = "ANA AGENTE";
  }
  // The dialog accepted with these values.
  void dialogo(const QString& tag, double importe, const QString& fac = "100", const QString& cli = "12",
               const QString& prov = "7") {
    l.DialogoOperacion = [=, this](const QString& oper, const QString& ejer, const QString& forma,
                                   const QString& concepto) {
      pedidos << oper + "|" + ejer + "|" + forma + "|" + concepto;
      FrmCajaLogica::Dialogo d;
      d.Tag = tag;
      d.TxtNfac = fac;
      d.Txtser = "A";
      d.Ejercicio = 2021;
      d.EjerCobroFac = "2021";
      d.ImpFac = 100;
      d.txtImp = importe;
      d.Txtcon = "PAGO DUDEREA";
      d.txtET = "T";
      d.Txtcli = cli;
      d.txtProveedor = prov;
      d.txtFacPago = "FP-33";
      return d;
    };
  }
  QStringList pedidos;
  FrmCajaLogica l;
};

TEST(CajaAgentes, CollectionOfThePendingAmountPaysTheInvoice) {
  Cobro e;
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  e.dialogo("0", 100.004);
  e.l.txtOper = "F";
  EXPECT_FALSE(e.l.CobroPagoDuderea());
  EXPECT_EQ(msgs.last().text, "El pago ha sido efectuado");
  EXPECT_EQ(e.pedidos, QStringList{"F|0||PAGO DUDEREA"});
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 100").toString(), "PAGADA");
  EXPECT_DOUBLE_EQ(e.valor("SELECT Fac_Ent FROM CabFac WHERE Fac_cod = 100").toDouble(), 121);
  auto rs = e.bd().query("SELECT Ent_Importe, Ent_Ope, Ent_CEmp, Ent_Caja, Ent_ET, Ent_Cli, Ent_FacSer, Ent_FacEjer, "
                         "Ent_Lin FROM Entregas");
  ASSERT_FALSE(rs->eof());
  EXPECT_DOUBLE_EQ(rs->value(0).toDouble(), 100);
  EXPECT_EQ(rs->value(1).toString(), "F");
  EXPECT_EQ(rs->value(2).toInt(), 1);
  EXPECT_EQ(rs->value(3).toString(), "S");
  EXPECT_EQ(rs->value(4).toString(), "T");
  EXPECT_EQ(rs->value(5).toInt(), 12);
  EXPECT_EQ(rs->value(6).toString(), "A");
  EXPECT_EQ(rs->value(7).toInt(), 2021);
  // Browsing, on the new row, with the year and form of money remembered.
  EXPECT_EQ(e.l.modo(), FrmCajaLogica::Modo::Browse);
  EXPECT_EQ(e.l.valor("Ent_Ope").toString(), "F");
  EXPECT_EQ(e.l.valor("Caj_cod").toInt(), rs->value(8).toInt());
  EXPECT_EQ(e.l.EjerCobroFac, "2021");
  EXPECT_EQ(e.l.UltimaFormaPago, "T");
  // The second one proposes them; less than the pending amount leaves the state.
  e.bd().execute("UPDATE CabFac SET Fac_est = 'DEBIDA'");
  msgs.button(seam::Ok);
  e.dialogo("0", 40);
  e.l.Anadir();
  e.l.txtOper = "f";
  e.l.CobroPagoDuderea();
  EXPECT_EQ(e.pedidos.last(), "F|2021|T|PAGO DUDEREA");
  EXPECT_EQ(msgs.last().text, "El importe ingresado no es igual al de la Fra, Se ha efectuado una entrega a Cta. ");
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 100").toString(), "DEBIDA");
  EXPECT_DOUBLE_EQ(e.valor("SELECT Fac_Ent FROM CabFac WHERE Fac_cod = 100").toDouble(), 161);
  EXPECT_EQ(e.cuenta("Entregas"), 2);
}

TEST(CajaAgentes, EscAndValuesThatAreNotNumbersWriteNothing) {
  Cobro e;
  ScriptedMessages msgs;
  e.l.UltimaFormaPago = "T";
  e.dialogo("1", 100);
  e.l.txtOper = "F";
  EXPECT_FALSE(e.l.CobroPagoDuderea());
  EXPECT_TRUE(msgs.asked().empty());
  EXPECT_EQ(e.l.UltimaFormaPago, "");
  EXPECT_EQ(e.l.modo(), FrmCajaLogica::Modo::Browse);
  struct Caso {
    const char* oper;
    const char* fac;
    const char* cli;
    const char* prov;
  } casos[] = {{"F", "", "12", "7"}, {"F", "100", "X", "7"}, {"P", "100", "12", "7B"}};
  for (const Caso& c : casos) {
    msgs.button(seam::Ok);
    e.dialogo("0", 100, c.fac, c.cli, c.prov);
    e.l.Anadir();
    e.l.Txtcodage = "1";
    e.l.txtOper = c.oper;
    EXPECT_FALSE(e.l.CobroPagoDuderea());
    EXPECT_TRUE(msgs.last().text.startsWith(QString::fromUtf8("No se ha grabado la operación"))) << c.oper << c.fac;
  }
  // A payment without an employee is refused before the dialog.
  msgs.button(seam::Ok);
  e.l.Txtcodage.clear();
  e.l.txtOper = "P";
  const auto antes = e.pedidos.size();
  EXPECT_FALSE(e.l.CobroPagoDuderea());
  EXPECT_EQ(e.pedidos.size(), antes);
  EXPECT_EQ(e.cuenta("Entregas"), 0);
  EXPECT_EQ(e.cuenta("CajaEmp"), 0);
  EXPECT_EQ(e.valor("SELECT Fac_Ent FROM CabFac").toDouble(), 21);
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac").toString(), "DEBIDA");
}

TEST(CajaAgentes, APaymentWritesTheCompanyCashLine) {
  Cobro e;
  ScriptedMessages msgs;
  e.dialogo("0", 55.5);
  e.l.txtOper = "P";
  EXPECT_FALSE(e.l.CobroPagoDuderea());
  EXPECT_TRUE(msgs.asked().empty());
  auto rs = e.bd().query("SELECT CEm_debe, CEm_haber, CEm_CodCli, Cem_facpag, CEm_CodEm, CEm_des FROM CajaEmp");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toDouble(), 0);
  EXPECT_EQ(rs->value(1).toDouble(), 55.5);
  EXPECT_EQ(rs->value(2).toInt(), 7);
  EXPECT_EQ(rs->value(3).toString(), "FP-33");
  EXPECT_EQ(rs->value(4).toInt(), 1);
  EXPECT_EQ(rs->value(5).toString(), "PAGO DUDEREA");
  EXPECT_EQ(e.valor("SELECT Fac_Ent FROM CabFac").toDouble(), 21);
  EXPECT_EQ(e.l.valor("Ent_Ope").toString(), "P");
  EXPECT_EQ(e.l.valor("Caj_des").toString(), "PAGO  DUDEREA ");
  EXPECT_DOUBLE_EQ(e.l.valor("Caj_haber").toDouble(), 55.5);
}

// The payment's line of the company cash book to the cent, within the
// columns' digits.
TEST(CajaAgentes, APaymentIsKeptToTheCentWithinTheColumnsDigits) {
  for (const double importe : {10.005, 1e12}) {
    SCOPED_TRACE(importe);
    Cobro e;
    ScriptedMessages msgs;
    msgs.allowUnscripted();
    e.dialogo("0", importe);
    e.l.txtOper = "P";
    EXPECT_FALSE(e.l.CobroPagoDuderea());
    if (importe < 1e9) {
      EXPECT_DOUBLE_EQ(e.valor("SELECT CEm_haber FROM CajaEmp").toDouble(), 10.01);
    } else {
      EXPECT_EQ(e.cuenta("CajaEmp"), 0);
      ASSERT_FALSE(msgs.asked().empty());
      EXPECT_EQ(msgs.last().text, QString::fromUtf8(" El importe del Haber no puede tener más de 9 cifras enteras."));
    }
  }
}

// ---- the statement ----------------------------------------------------------------------------

TEST(CajaAgentes, TheStatementListsEachOriginPerSettingAndMode) {
  Agentes e;
  e.DiaCompleto();
  const QDate d = Agentes::Dia();
  struct Caso {
    bool tasas;
    bool entregas;
    bool unDia;
    QStringList filas;
  } casos[] = {
      {false, false, false,
       {"COBRO DUDEREA |F", "COMPRA|", "LINEA CAJA|", "PAGO  DUDEREA |P"}},
      {true, false, false,
       {"COBRO DUDEREA |F", "COMPRA|", "LINEA CAJA|", "PAGO  DUDEREA |P", "TASA 1|"}},
      {false, true, false,
       {"COBRO DUDEREA |F", "COMPRA|", "ENTREGA A CUENTA EXPEDIENTE|E", "LINEA CAJA|", "PAGO  DUDEREA |P"}},
      {true, true, true,
       {"COBRO DUDEREA |F", "COMPRA|", "ENTREGA A CUENTA CLIENTE |C", "ENTREGA A CUENTA CLIENTE |C",
        "ENTREGA A CUENTA EXPEDIENTE |E", "LINEA CAJA|", "LINEA CERO|", "PAGO  DUDEREA |P", "TASA 1|", "TASA 2|"}},
  };
  for (const Caso& c : casos) {
    MMain::TasasACaja = c.tasas;
    MMain::EntregaCuentaACaja = c.entregas;
    const QString sql = FrmCajaLogica::CargaCaja(d, d, "1", "999", 0, c.unDia);
    EXPECT_EQ(sql.count(" Where 1=1 "), 1);
    EXPECT_EQ(sql.count("Union ALL"), 1 + int(c.tasas) + 1 + int(c.entregas && !c.unDia));
    EXPECT_TRUE(sql.endsWith(" ORDER BY 3 desc, 1,2"));
    EXPECT_EQ(Filas(e.bd(), sql), c.filas) << c.tasas << c.entregas << c.unDia;
  }
  // Rows of every origin carry their marks.
  MMain::TasasACaja = true;
  auto rs = e.bd().query(FrmCajaLogica::CargaCaja(d, d, "0", "9", 0, false));
  int vistas = 0;
  for (; !rs->eof(); rs->moveNext()) {
    const QString des = rs->value("Caj_des").toString();
    if (des == "COMPRA") {
      EXPECT_EQ(rs->value("Caj_Exp").toInt(), -1);
      EXPECT_EQ(rs->value("MLin").toInt(), 0);
      ++vistas;
    } else if (des == "LINEA CERO") {
      EXPECT_EQ(rs->value("MLin").toInt(), 2);
      EXPECT_EQ(rs->value("exp_cli").toString(), "0");
      ++vistas;
    } else if (des == "TASA 1") {
      EXPECT_EQ(rs->value("Caj_Exp").toInt(), 50);
      EXPECT_EQ(rs->value("Exp_ref").toString(), "1234ABC");
      EXPECT_EQ(rs->value("exp_cli").toString(), "GARCIA LOPEZ ANA");
      ++vistas;
    } else if (des == "COBRO DUDEREA ") {
      EXPECT_EQ(rs->value("Ent_Fac").toInt(), 100);
      EXPECT_EQ(rs->value("Cem_FacSerie").toString(), "A");
      EXPECT_DOUBLE_EQ(rs->value("Caj_debe").toDouble(), 20);
      ++vistas;
    }
  }
  EXPECT_EQ(vistas, 4);
  // Bounds from leading digits; the order of a column.
  EXPECT_EQ(FrmCajaLogica::LimiteEmpleado("12"), "12");
  EXPECT_EQ(FrmCajaLogica::LimiteEmpleado("7ab"), "7");
  EXPECT_EQ(FrmCajaLogica::LimiteEmpleado("ab"), "0");
  EXPECT_EQ(FrmCajaLogica::LimiteEmpleado(""), "0");
  const QString porConcepto = FrmCajaLogica::CargaCaja(d, d, "0", "9", 9, false);
  EXPECT_TRUE(porConcepto.endsWith(" ORDER BY Caj_des"));
  EXPECT_EQ(e.bd().query(porConcepto)->rowCount(), 7);
}

// ---- deletion -----------------------------------------------------------------------------------

TEST(CajaAgentes, DeletionFollowsTheOriginOfTheRow) {
  Agentes e;
  e.DiaCompleto();
  const QDate d = Agentes::Dia();
  const QDate lunes(2021, 3, 8);
  e.linea(20, d, 1, "TRASPASO EFECTIVO", 0, 100, "E", "T", d);
  e.linea(21, d, 1, "SALDO CIERRE EFECTIVO", 0, 50, "E", "C", d);
  e.linea(22, lunes, 1, "SALDO APERTURA EFECTIVO", 50, 0, "E", "A", d);
  e.linea(23, lunes, 1, "SALDO APERTURA EFECTIVO", 50, 0, "E", "A", QDate(2021, 3, 6));  // another close
  e.pago(7, d, 1, 2, "E", "S");  // a client's payment on account
  e.factura("A", 2021, 100, 12, 20, "PAGADA");
  e.bd().execute("UPDATE CabFac SET Fac_Ent = 20");
  MMain::TasasACaja = true;
  FrmCajaLogica l(e.bd());
  l.txtFInicio = d;
  l.txtFFin = lunes;
  l.txtEmpIni = "0";
  l.CargaGrid();
  auto fila = [&](const QString& des, const QDate& f) {
    for (int i = 0; i < l.filas(); ++i) {
      l.setActual(i);
      if (l.valor("Caj_des").toString() == des && TorRCom::FechaNoNula(l.valor("Caj_fecha")).date() == f) return;
    }
    ADD_FAILURE() << des.toStdString();
  };
  auto total = [&] {
    return e.cuenta("Caja") * 1000 + e.cuenta("CajaEmp") * 100 + e.cuenta("Entregas");
  };
  const long long inicial = total();
  ScriptedMessages msgs;
  // Refused without a question: a company cash line, a client payment, a fee.
  for (const char* des : {"COMPRA", "ENTREGA A CUENTA CLIENTE ", "TASA 1"}) {
    fila(des, d);
    EXPECT_FALSE(l.Borra()) << des;
    EXPECT_EQ(l.colorMensaje, QColor(192, 0, 0));
  }
  EXPECT_TRUE(msgs.asked().empty());
  // Opening and transfer lines: the two-line message after Yes.
  for (const char* des : {"TRASPASO EFECTIVO", "SALDO APERTURA EFECTIVO"}) {
    msgs.button(seam::Yes).button(seam::Ok);
    fila(des, QString(des).startsWith("SALDO") ? lunes : d);
    EXPECT_FALSE(l.Borra());
    EXPECT_EQ(msgs.last().text,
              "No se puede borrar el apunte. Se genera automáticamente con el cierre.\nDebe borrar antes el cierre.");
  }
  EXPECT_EQ(total(), inicial);
  // No: nothing.
  msgs.button(seam::No);
  fila("LINEA CAJA", d);
  EXPECT_FALSE(l.Borra());
  EXPECT_EQ(msgs.last().text, " ¿ Está Seguro de Eliminar La línea de Caja Actual ?");
  EXPECT_EQ(msgs.last().style, 4 + 16 + 256);
  EXPECT_EQ(total(), inicial);
  // The close: its C and T rows and the opening rows of that close.
  msgs.button(seam::Yes);
  fila("SALDO CIERRE EFECTIVO", d);
  EXPECT_TRUE(l.Borra());
  EXPECT_EQ(e.cuenta("Caja WHERE Caj_cod IN (20, 21, 22)"), 0);
  EXPECT_EQ(e.cuenta("Caja WHERE Caj_cod = 23"), 1);
  EXPECT_EQ(e.cuenta("Caja"), 3);
  // A supplier payment and an invoice collection, each from its own table.
  msgs.button(seam::Yes);
  fila("PAGO  DUDEREA ", d);
  EXPECT_TRUE(l.Borra());
  EXPECT_EQ(e.cuenta("CajaEmp"), 1);
  msgs.button(seam::Yes);
  fila("COBRO DUDEREA ", d);
  EXPECT_TRUE(l.Borra());
  EXPECT_EQ(e.cuenta("Entregas WHERE Ent_Lin = 1"), 0);
  EXPECT_EQ(e.cuenta("Caja"), 3);
  // Several rows selected.
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.Borra(2));
  EXPECT_EQ(msgs.last().text, "Seleccione una sola linea para Borrar");
}

// A close that took all the cash and cheques out wrote transfer rows alone:
// the close goes through any of them, and the day is open again.
TEST(CajaAgentes, ACloseOfTransfersAloneIsDeletedThroughThem) {
  Agentes e;
  const QDate d = Agentes::Dia();
  e.linea(1, d, 1, "COBROS", 100.05, 0, "E");
  e.linea(2, d, 1, "TALONES", 20.25, 0, "T");
  {
    frmCierreCajaLogica c(e.bd());
    c.FecCierre = d;
    c.Carga();
    c.txtEmp = "1";
    c.txtTraEfec = 100.05;
    ScriptedMessages msgs;
    msgs.button(seam::Ok);
    ASSERT_TRUE(c.RealizaCierre());
  }
  ASSERT_EQ(e.cuenta("Caja WHERE Caj_Oper = 'T'"), 2);
  ASSERT_EQ(e.cuenta("Caja WHERE Caj_Oper IN ('C', 'A')"), 0);
  FrmCajaLogica l(e.bd());
  l.txtFInicio = l.txtFFin = d;
  l.CargaGrid();
  for (int i = 0; i < l.filas(); ++i) {
    l.setActual(i);
    if (l.valor("Caj_des").toString() == "TRASPASO TALONES") break;
  }
  ASSERT_EQ(l.valor("Caj_des").toString(), "TRASPASO TALONES");
  ScriptedMessages msgs;
  msgs.button(seam::Yes);
  EXPECT_TRUE(l.Borra());
  EXPECT_EQ(e.cuenta("Caja"), 2);
  EXPECT_EQ(e.cuenta("Caja WHERE FCierre IS NOT NULL"), 0);
  // The day takes lines again.
  Entrada en(e);
  msgs.allowUnscripted();
  EXPECT_TRUE(en.l.GrabaApunte());
  EXPECT_EQ(e.cuenta("Caja"), 3);
}

TEST(CajaAgentes, CexSaldoKeepsTheBalanceOnTheNewestLine) {
  Agentes e;
  EXPECT_FALSE(FrmCajaLogica::CexSaldo(e.bd(), 1));
  e.linea(5, QDate(2021, 3, 2), 1, "B", 0, 30);
  e.linea(3, QDate(2021, 3, 1), 1, "A", 100, 0);
  e.linea(7, QDate(2021, 3, 2), 1, "C", 12.5, 0);
  e.linea(6, QDate(2021, 3, 9), 2, "OTRO", 1, 0);
  e.bd().execute("UPDATE Caja SET Caj_saldo = 99");
  EXPECT_TRUE(FrmCajaLogica::CexSaldo(e.bd(), 1));
  auto rs = e.bd().query("SELECT Caj_cod, Caj_saldo FROM Caja ORDER BY Caj_cod");
  const std::vector<std::pair<int, double>> esperado = {{3, 0}, {5, 0}, {6, 99}, {7, 82.5}};
  for (const auto& [cod, saldo] : esperado) {
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0).toInt(), cod);
    EXPECT_DOUBLE_EQ(rs->value(1).toDouble(), saldo) << cod;
    rs->moveNext();
  }
}

TEST(CajaAgentes, LoadTotalsAndTheClosedFirstDay) {
  Agentes e;
  e.DiaCompleto();
  FrmCajaLogica l(e.bd());
  l.txtFInicio = l.txtFFin = Agentes::Dia();
  l.CargaGrid();
  EXPECT_DOUBLE_EQ(l.txtSDebe, 30);
  EXPECT_DOUBLE_EQ(l.txtSHaber, 12);
  EXPECT_DOUBLE_EQ(l.txtSaldo, 18);
  EXPECT_TRUE(l.vPreviaActivo);
  e.linea(30, Agentes::Dia(), 1, "SALDO CIERRE EFECTIVO", 0, 40, "E", "C", Agentes::Dia());
  l.CargaGrid();
  EXPECT_FALSE(l.vPreviaActivo);
  EXPECT_DOUBLE_EQ(l.txtSaldo, -22);
  int cierre = 0;
  for (int i = 0; i < l.filas(); ++i) cierre += l.EsCierre(i);
  EXPECT_EQ(cierre, 1);
  l.Anadir();
  l.CambiaModo('B');
  EXPECT_TRUE(l.vPreviaActivo);
  EXPECT_EQ(l.CabeceraImpresion(), "CAJA DE EMPLEADOS      Periodo: 05/03/2021 al 05/03/2021");
  // Exit: the entry line first, then the window.
  l.Anadir();
  EXPECT_FALSE(l.Salir(false));
  EXPECT_EQ(l.modo(), FrmCajaLogica::Modo::Browse);
  EXPECT_FALSE(l.Salir(true));
  EXPECT_TRUE(l.Salir(false));
}

// ---- the cash close ------------------------------------------------------------------------------

struct DiaDeCierre : Agentes {
  DiaDeCierre() : c(bd()) {
    const QDate d = Dia();  // a Friday
    linea(1, d, 1, "COBROS", 150, 0, "E");
    linea(2, d, 1, "TALONES", 80, 0, "T");
    pago(1, d, 1, 30, "J", "S");
    pago(2, d, 2, 20, "B", "S");
    c.FecCierre = d;
    c.Carga();
    c.txtEmp = "1";
  }
  // The rows written, "des|fecha|debe|haber|ET|oper|cierre", by code.
  QStringList escritas() {
    QStringList r;
    for (auto rs = bd().query("SELECT Caj_des, Caj_fecha, Caj_debe, Caj_haber, Caj_ET, Caj_Oper, FCierre FROM Caja "
                              "WHERE Caj_cod > 2 ORDER BY Caj_cod");
         !rs->eof(); rs->moveNext())
      r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
               .arg(rs->value(0).toString(), TorRCom::FechaNoNula(rs->value(1)).date().toString("dd/MM"))
               .arg(rs->value(2).toDouble())
               .arg(rs->value(3).toDouble())
               .arg(rs->value(4).toString(), rs->value(5).toString(),
                    TorRCom::FechaNoNula(rs->value(6)).date().toString("dd/MM"));
    return r;
  }
  frmCierreCajaLogica c;
};

TEST(CierreCaja, TheExampleDayClosesToMonday) {
  DiaDeCierre e;
  EXPECT_DOUBLE_EQ(e.c.txtTotEfec, 150);
  EXPECT_DOUBLE_EQ(e.c.txtTotTalon, 80);
  EXPECT_DOUBLE_EQ(e.c.txtTotTar, 30);
  EXPECT_DOUBLE_EQ(e.c.txtTotBanco, 20);
  EXPECT_DOUBLE_EQ(e.c.txtTraTal, 80);  // every cheque leaves the desk
  EXPECT_EQ(e.c.txtFecAper, QDate(2021, 3, 8));
  EXPECT_EQ(frmCierreCajaLogica::SiguienteDiaLaborable(QDate(2021, 3, 6)), QDate(2021, 3, 8));
  EXPECT_EQ(frmCierreCajaLogica::SiguienteDiaLaborable(QDate(2021, 3, 3)), QDate(2021, 3, 4));
  e.c.txtTraEfec = 100;
  e.c.CalculaSaldos();
  EXPECT_DOUBLE_EQ(e.c.txtTotS, 50);
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_TRUE(e.c.RealizaCierre());
  EXPECT_EQ(msgs.last().text, "Proceso realiado.");
  EXPECT_EQ(e.escritas(), (QStringList{"TRASPASO EFECTIVO|05/03|0|100|E|T|05/03", "TRASPASO TALONES|05/03|0|80|T|T|05/03",
                                       "SALDO CIERRE EFECTIVO|05/03|0|50|E|C|05/03",
                                       "SALDO APERTURA EFECTIVO|08/03|50|0|E|A|05/03"}));
  EXPECT_EQ(e.cuenta("Caja WHERE FCierre = ?", {QDate(2021, 3, 5)}), 6);
  EXPECT_EQ(e.cuenta("Caja WHERE Caj_age = 1 AND Caj_cod > 2"), 4);
  // The list's close then deletes as one.
  FrmCajaLogica l(e.bd());
  l.txtFInicio = l.txtFFin = Agentes::Dia();
  l.CargaGrid();
  for (int i = 0; i < l.filas(); ++i) {
    l.setActual(i);
    if (l.valor("Ent_Ope").toString() == "C") break;
  }
  msgs.button(seam::Yes);
  EXPECT_TRUE(l.Borra());
  EXPECT_EQ(e.escritas(), QStringList{});
  // The day is open again: no row keeps the close date, and a new entry of
  // the day is taken.
  EXPECT_EQ(e.cuenta("Caja WHERE FCierre IS NOT NULL"), 0);
  l.Anadir();
  l.Txtfec = "05/03/2021";
  EXPECT_TRUE(l.ValidaApunte("Txtfec", false));
}

TEST(CierreCaja, ACappedTransferANegativeDayAndTheOpeningChecks) {
  {
    DiaDeCierre e;
    e.c.txtTraEfec = 500;
    ScriptedMessages msgs;
    msgs.button(seam::Ok);
    EXPECT_TRUE(e.c.RealizaCierre());
    EXPECT_EQ(e.escritas(),
              (QStringList{"TRASPASO EFECTIVO|05/03|0|150|E|T|05/03", "TRASPASO TALONES|05/03|0|80|T|T|05/03"}));
  }
  {
    DiaDeCierre e;
    e.linea(3, Agentes::Dia(), 1, "PAGOS", 0, 200, "E");
    e.c.CalculaTotales();
    e.c.txtTraTal = 0;
    e.c.CalculaSaldos();
    EXPECT_DOUBLE_EQ(e.c.txtSaldoE, -50);
    ScriptedMessages msgs;
    msgs.button(seam::Ok);
    EXPECT_TRUE(e.c.RealizaCierre());
    EXPECT_EQ(e.escritas(), (QStringList{"PAGOS|05/03|0|200|E||05/03", "SALDO CIERRE TALONES|05/03|0|80|T|C|05/03",
                                         "SALDO APERTURA TALONES|08/03|80|0|T|A|05/03"}));
  }
  {
    DiaDeCierre e;
    e.c.txtTraTal = 0;
    e.c.txtFecAper = QDate(2021, 3, 5);
    ScriptedMessages msgs;
    msgs.button(seam::Ok).button(seam::Ok);
    EXPECT_FALSE(e.c.RealizaCierre());
    EXPECT_EQ(msgs.asked().front().text, "La fecha de apertura no puede ser anterior a la fecha de cierre.");
    EXPECT_EQ(msgs.last().text, "El proceso no ha sido realizado.");
    e.c.txtFecAper = QDate();
    msgs.button(seam::Ok).button(seam::Ok);
    EXPECT_FALSE(e.c.RealizaCierre());
    EXPECT_EQ(msgs.asked()[2].text, "Debe cubrir la fecha de apertura.");
    EXPECT_EQ(e.escritas(), QStringList{});
  }
}

// A day of cents and half cents closes to the cent; on the embedded engine one
// amount is stored as text with a decimal comma, as older rows hold it.
TEST(CierreCaja, ADayWithCentsClosesToTheCent) {
  DiaDeCierre e;
  const QDate d = Agentes::Dia();
  e.bd().execute("DELETE FROM Caja");
  e.bd().execute("DELETE FROM Entregas");
  {
    // Rows of half cents, as an older program left them (the program stores
    // its amounts to their cents).
    const db::importes::ComoVienen comoVienen;
    e.linea(1, d, 1, "COBRO", 150.125, 0, "E");
    e.linea(2, d, 1, "COBRO", 3.015, 0, "E");
  }
  e.linea(3, d, 1, "TALON", 80.5, 0, "T");
  e.bd().execute("INSERT INTO Caja (Caj_cod, Caj_fecha, Caj_age, Caj_des, Caj_debe, Caj_haber, Caj_Exp, Caj_ET, "
                 "Caj_Conta, Caj_CtaCtb, Caj_Estado) VALUES (4, ?, 1, 'TALON', ?, 0, 0, 'T', 'N', '0', 0)",
                 {QDateTime(d, QTime(0, 0)),
                  e.servidor.isPostgres() ? QVariant(2.83) : QVariant(QStringLiteral("2,83"))});
  e.c.Carga();
  e.c.txtEmp = "1";
  EXPECT_DOUBLE_EQ(e.c.txtTotEfec, 153.14);
  EXPECT_DOUBLE_EQ(e.c.txtTotTalon, 83.33);
  e.c.txtTraEfec = 100.5;
  e.c.txtTraTal = 0;
  e.c.CalculaSaldos();
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_TRUE(e.c.RealizaCierre());
  QStringList filas;
  for (auto rs = e.bd().query("SELECT Caj_des, Caj_debe, Caj_haber FROM Caja WHERE Caj_cod > 4 ORDER BY Caj_cod");
       !rs->eof(); rs->moveNext())
    filas << QStringLiteral("%1|%2|%3").arg(rs->value(0).toString()).arg(rs->value(1).toDouble()).arg(
                 rs->value(2).toDouble());
  EXPECT_EQ(filas, (QStringList{"TRASPASO EFECTIVO|0|100.5", "SALDO CIERRE EFECTIVO|0|52.64",
                                "SALDO CIERRE TALONES|0|83.33", "SALDO APERTURA EFECTIVO|52.64|0",
                                "SALDO APERTURA TALONES|83.33|0"}));
}

// Two workstations on one day, each a process of its own: a movement the other
// enters after this window read the day is part of the close; a close the other
// makes meanwhile refuses this one, and the day is closed once.
TEST(CierreCaja, AnotherWorkstationsMovementCountsAndItsCloseRefusesThisOne) {
  Agentes e;
  auto puesto = [&](const QDate& dia, const QStringList& mas) {
    QProcess p;
    p.start(PUESTO_CIERRE,
            QStringList{MMain::ConexionEmpresas, MMain::ConexionEmpresa, dia.toString("yyyy-MM-dd")} + mas);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const QDate d = Agentes::Dia();
  e.linea(1, d, 1, "COBROS", 150.25, 0, "E");
  e.linea(2, d, 1, "TALONES", 80.1, 0, "T");
  {
    frmCierreCajaLogica c(e.bd());
    c.FecCierre = d;
    c.Carga();
    c.txtEmp = "1";
    EXPECT_DOUBLE_EQ(c.txtTotEfec, 150.25);
    puesto(d, {"apunte", "2", "12.35"});
    ScriptedMessages msgs;
    msgs.button(seam::Ok);
    EXPECT_TRUE(c.RealizaCierre());
    EXPECT_DOUBLE_EQ(c.txtTotEfec, 162.6);
    EXPECT_DOUBLE_EQ(e.valor("SELECT Caj_haber FROM Caja WHERE Caj_des = 'SALDO CIERRE EFECTIVO'").toDouble(), 162.6);
    EXPECT_DOUBLE_EQ(e.valor("SELECT Caj_haber FROM Caja WHERE Caj_des = 'TRASPASO TALONES'").toDouble(), 80.1);
  }
  const QDate d2(2021, 3, 10);
  e.linea(20, d2, 1, "COBROS", 40.05, 0, "E");
  e.linea(21, d2, 1, "TALONES", 19.99, 0, "T");
  frmCierreCajaLogica c(e.bd());
  c.FecCierre = d2;
  c.Carga();
  c.txtEmp = "1";
  EXPECT_TRUE(puesto(d2, {"cierre", "2"}).contains("RESULT 1"));
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_FALSE(c.RealizaCierre());
  // One box, which says why.
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text,
            "La caja del día 10/03/2021 se ha cerrado desde otro puesto mientras tanto.\nNo se ha grabado nada.");
  // The other workstation's transfer of the cheques and closing of the cash, once.
  EXPECT_EQ(e.cuenta("Caja WHERE Caj_Fecha = ? AND Caj_Oper IN ('C', 'T')", {QDateTime(d2, QTime(0, 0))}), 2);
  EXPECT_NEAR(e.valor("SELECT SUM(Caj_debe - Caj_haber) FROM Caja WHERE Caj_Fecha = ? AND Caj_ET = 'E'",
                      {QDateTime(d2, QTime(0, 0))})
                  .toDouble(),
              0, 0.001);
}

// ---- the cash listing -----------------------------------------------------------------------------

// A line of the employees' cash book checked at another workstation (a
// process of its own) before this one closes the day is refused when it is
// written after the close: a new line whose company-cash question was open
// meanwhile, and a changed line saved while the close was being written.
// Nothing goes into the closed day, which keeps its total.
TEST(CierreCaja, ALineCheckedBeforeTheCloseIsNotWrittenIntoTheClosedDay) {
  const QDate d = Agentes::Dia();
  const auto totalDia = [&d](Agentes& e) {
    return e.valor("SELECT SUM(Caj_debe - Caj_haber) FROM Caja WHERE Caj_Fecha = ?", {QDateTime(d, QTime(0, 0))})
        .toDouble();
  };
  const auto termina = [](QProcess& p) {
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const QStringList dia = {d.toString("yyyy-MM-dd")};
  {
    SCOPED_TRACE("nueva");
    Agentes e;
    e.linea(1, d, 1, "COBROS", 100.05, 0, "E");
    QTemporaryDir carpeta;
    const QString sigue = carpeta.filePath("sigue");
    QProcess p;
    p.start(PUESTO_CIERRE, QStringList{MMain::ConexionEmpresas, MMain::ConexionEmpresa} + dia +
                               QStringList{"nueva", "CAJA FONDO", "25.50", sigue});
    QString salida;
    while (!salida.contains("PREGUNTA")) {
      ASSERT_TRUE(p.waitForReadyRead(60000)) << p.readAllStandardError().toStdString();
      salida += QString::fromUtf8(p.readAllStandardOutput());
    }
    frmCierreCajaLogica c(e.bd());
    c.FecCierre = d;
    c.Carga();
    c.txtEmp = "1";
    ASSERT_TRUE(c.GrabaCierre());
    QFile(sigue).open(QIODevice::WriteOnly);
    salida += termina(p);
    EXPECT_TRUE(salida.contains("MSG No se pueden insertar apuntes con Fecha: 05/03/2021.\nTiene el cierre hecho."))
        << salida.toStdString();
    EXPECT_TRUE(salida.contains("RESULT 0")) << salida.toStdString();
    EXPECT_EQ(e.cuenta("Caja WHERE Caj_des = 'CAJA FONDO'"), 0);
    EXPECT_EQ(e.cuenta("CajaEmp"), 0);
    EXPECT_NEAR(totalDia(e), 0, 0.001);
  }
  {
    SCOPED_TRACE("modifica");
    Agentes e;
    e.linea(1, d, 1, "COBROS", 100.05, 0, "E");
    e.linea(2, d, 1, "GASOLINA", 0, 10.25, "E");
    // The close of the day as the close window writes it, not yet committed:
    // under the cash book's lock, its closing row and the close date.
    db::Connection cierre(MMain::ConexionEmpresa);
    auto t = std::make_unique<db::Transaction>(cierre);
    cierre.lockNumbering("Caja");
    cierre.execute("INSERT INTO Caja (Caj_cod, Caj_fecha, Caj_age, Caj_des, Caj_debe, Caj_haber, Caj_saldo, Caj_Exp, "
                   "Caj_ET, Caj_Conta, Caj_Estado, Caj_CtaCtb, Caj_Oper) "
                   "VALUES (3, ?, 1, 'SALDO CIERRE EFECTIVO', 0, 89.80, 0, 0, 'E', 'N', 0, '0', 'C')",
                   {QDateTime(d, QTime(0, 0))});
    cierre.execute("UPDATE Caja SET FCierre = ? WHERE Caj_Fecha = ?",
                   {QDateTime(d, QTime(0, 0)), QDateTime(d, QTime(0, 0))});
    QProcess p;
    p.start(PUESTO_CIERRE,
            QStringList{MMain::ConexionEmpresas, MMain::ConexionEmpresa} + dia + QStringList{"modifica", "2", "35.75"});
    // The other workstation waiting on the close's lock.
    EXPECT_TRUE(procesos_prueba::EsperaBloqueados({p.processId()}, cierre)) << "the other workstation never waited";
    t->commit();
    t.reset();
    const QString salida = termina(p);
    EXPECT_TRUE(salida.contains("MSG No se pueden insertar apuntes con Fecha: 05/03/2021.\nTiene el cierre hecho."))
        << salida.toStdString();
    EXPECT_TRUE(salida.contains("RESULT 0")) << salida.toStdString();
    EXPECT_DOUBLE_EQ(e.valor("SELECT Caj_haber FROM Caja WHERE Caj_cod = 2").toDouble(), 10.25);
    EXPECT_NEAR(totalDia(e), 0, 0.001);
  }
}

TEST(LCaja, TheSourcesPerSettingAndTheCloseOnlySwitch) {
  Agentes e;
  e.DiaCompleto();
  e.linea(3, Agentes::Dia(), 1, "SALDO CIERRE EFECTIVO", 0, 9, "E", "C", Agentes::Dia());
  e.lineaEmpresa(3, Agentes::Dia(), 0, "DE LA EMPRESA", 1, 0);
  e.pago(5, Agentes::Dia(), 1, 8, "T", "S", 0, 0, "P");
  // A payer whose full name does not fit in 50 characters.
  e.principal().execute(
      "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
      "('33333333P', 0, 'APELLIDOMUYLARGOPRIMERO', 'APELLIDOMUYLARGOSEGUNDO', 'NOMBRECOMPUESTO LARGO')");
  e.cliente(14, "1", 0, 0, "", "33333333P");
  e.pago(6, Agentes::Dia(), 1, 1, "E", "S", 0, 0, "", 14);
  frmLCajaLogica l(e.bd());
  MMain::Ejercicio = "2021";
  l.ValoresIniciales();
  EXPECT_EQ(l.txtFInicio.day(), 1);
  EXPECT_EQ(l.txtFFin, TorRCom::UltimoDiaMes(l.txtFInicio));
  l.txtFInicio = l.txtFFin = Agentes::Dia();
  l.txtEmpIni = "0";
  l.txtEmpFin = "9";
  auto listado = [&] {
    EXPECT_TRUE(l.CargaImpCaja());
    QStringList r;
    for (auto rs = e.bd().query("SELECT Caj_des, Caj_debe, Caj_haber, Caj_Exp, Clientes FROM PC01ImpCaja");
         !rs->eof(); rs->moveNext())
      r << rs->value(0).toString().trimmed() + "|" + QString::number(rs->value(1).toDouble()) + "|" +
               QString::number(rs->value(2).toDouble()) + "|" + rs->value(3).toString();
    r.sort();
    return r;
  };
  const QStringList base = {"COBRO DUDEREA|20|0|0", "COMPRA|0|5|-1", "ENTREGA A CUENTA CLIENTE|1|0|0",
                            "LINEA CAJA|10|0|0", "LINEA CERO|4|0|0", "PAGO  DUDEREA|0|8|0", "PAGO PROV|0|7|-1",
                            "SALDO CIERRE EFECTIVO|0|9|0"};
  EXPECT_EQ(listado(), base);
  MMain::TasasACaja = true;
  MMain::EntregaCuentaACaja = true;
  QStringList todas = base;
  todas << "ENTREGA A CUENTA EXPEDIENTE|6|0|50" << "TASA 1|0|30|50";
  todas.sort();
  EXPECT_EQ(listado(), todas);
  EXPECT_EQ(e.valor("SELECT Clientes FROM PC01ImpCaja WHERE Caj_cod = '6'").toString().size(), 50);
  EXPECT_EQ(e.valor("SELECT Exp_ref FROM PC01ImpCaja WHERE Caj_Exp = 50 AND Caj_des LIKE 'TASA%'").toString(),
            "1234ABC");
  // The case file's reference as long as its column holds prints whole.
  const QString referencia = QString("REFERENCIA ").repeated(10).left(100);
  e.bd().execute("UPDATE expedien SET Exp_ref = ? WHERE Exp_num = 50", {referencia});
  EXPECT_EQ(listado(), todas);
  EXPECT_EQ(e.valor("SELECT Exp_ref FROM PC01ImpCaja WHERE Caj_Exp = 50 AND Caj_des LIKE 'TASA%'").toString(),
            referencia);
  l.txtSoloCierre = "s";
  EXPECT_EQ(listado(), QStringList{"SALDO CIERRE EFECTIVO|0|9|0"});
  // Checks: the end date before the start.
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  l.txtFFin = QDate(2021, 3, 1);
  EXPECT_FALSE(l.ValidaCampos(0, false));
  EXPECT_EQ(msgs.last().text, "La Fecha Final no puede ser inferior a la Fecha Inicial");
  EXPECT_EQ(l.txtFFin, l.txtFInicio);
  l.EligeEmpleado = [](const QString&) { return QString(); };
  l.txtEmpIni = "X";
  EXPECT_FALSE(l.ValidaCampos(1, false));
  EXPECT_EQ(l.Foco, "txtEmpIni");
}

}  // namespace

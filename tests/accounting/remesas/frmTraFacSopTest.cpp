// The posting of a remittance into the accounting company: the journal rows
// written for each kind of posting ("C" without and with centres, "O"),
// grouped lines, the suspense account, a year beginning on 1 July, the
// checks and their messages, the bank-account memory, the question before a
// second posting, a failure that undoes every centre, and a remittance
// posted meanwhile on another connection.
#include "accounting/remesas/frmTraFacSop.h"
#include "accounting/remesas/frmTraFacSopLogica.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "support/ObservadorMensajes.h"
#include "support/ScriptedMessages.h"
#include "support/Scripts.h"
#include "support/TestDatabase.h"
#include "ui/GridPrueba.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/FElegir.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;

namespace {

struct Fila {
  int ejer, lin;
  QString cuenta;
  double debe, haber;
  QString descr, centro;
  bool operator==(const Fila& o) const {
    return ejer == o.ejer && lin == o.lin && cuenta == o.cuenta && qAbs(debe - o.debe) < 0.001 &&
           qAbs(haber - o.haber) < 0.001 && descr == o.descr && centro == o.centro;
  }
};
void PrintTo(const Fila& f, std::ostream* os) {
  *os << "{" << f.ejer << " " << f.lin << " " << f.cuenta.toStdString() << " D" << f.debe << " H" << f.haber << " '"
      << f.descr.toStdString() << "' " << f.centro.toStdString() << "}";
}

const QString kSoporte = "REMESA MARZO";

class TraFacSopTest : public ::testing::Test {
 protected:
  testing_support::TestServer servidor;
  ScriptedMessages mensajes;
  QTemporaryDir dir;
  std::unique_ptr<db::Connection> conta, emp;
  QString ejercicio;
  QString aplicacion = "C";

  void SetUp() override {
    ejercicio = MMain::Ejercicio;
    MMain::Ejercicio = "2021";
    MMain::CodEmpresa = 1;
    MMain::NomServidor = servidor.source();
    ClsContabilizaF::EstableceActualizador([](const QString&, int) {});
    for (const char* c : {"Rakoval", "empresas", "TnEmp1", "tornal"}) servidor.createCatalog(c);
    {
      db::Connection r(servidor.connectionString("Rakoval"));
      testing_support::ejecutaScript(r, "data/catalogs/rakoval.sql");
      r.execute("INSERT INTO EmpConta (emp_cod, Apli, emp_niv_08, emp_regpr2) VALUES (1, 'C', 8, 'N'), "
                "(2, 'C', 8, 'S'), (1, 'O', 10, 'N')");
      r.execute("INSERT INTO EjerConta (Emp, ejer, fecI, fecf) VALUES (1, 2021, ?, ?), (2, 2021, ?, ?)",
                {QDateTime(QDate(2021, 1, 1), {}), QDateTime(QDate(2021, 12, 31), {}),
                 QDateTime(QDate(2021, 1, 1), {}), QDateTime(QDate(2021, 12, 31), {})});
    }
    MMain::ConexionEmpresas = servidor.connectionString("empresas");
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    testing_support::ejecutaScript(MMain::ConexionPrincipal(), "data/catalogs/empresas.sql");
    MMain::ConexionPrincipal().execute(
        "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Tipo, Ser_Centro) VALUES (2021, 1, 'A', 'F', 1), "
        "(2021, 1, 'B', 'F', 3), (2021, 1, 'P', 'P', 0)");
    MMain::ConexionEmpresa = servidor.connectionString("TnEmp1");
    emp = std::make_unique<db::Connection>(MMain::ConexionEmpresa);
    testing_support::ejecutaScript(*emp, "data/scripsF/TablasEmpFac.sql");
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    emp->execute("INSERT INTO Clientes (cli_cod, Cli_Nom, Cli_ccta, Cli_Nif) VALUES "
                 "(1, 'CLIENTE UNO', '43000001', '11111111H'), (2, 'CLIENTE DOS', '44000002', '22222222J'), "
                 "(3, 'CLIENTE TRES', '', '33333333P'), (4, 'CLIENTE CUATRO', '70000004', '44444444A')");
  }
  void TearDown() override {
    ClsContabilizaF::EstableceActualizador({});
    conta.reset();
    emp.reset();
    MMain::ConexionBDEmpresa().close();
    MMain::ConexionPrincipal().close();
    db::clearPool();
    for (QString* s : {&MMain::ConexionConta, &MMain::ConexionContaEmisor, &MMain::ConexionEmpresa,
                       &MMain::ConexionEmpresas})
      s->clear();
    MMain::Ejercicio = ejercicio;
    MMain::CodEmpresa = 0;
  }

  // The accounting company 1 of the program ("C" TnCon1, "O" TnBrelt1) and
  // the company's link to it.
  void contabilidad(const QString& apli, int empresaConta = 1) {
    aplicacion = apli;
    const QString cat = (apli == "C" ? "TnCon" : "TnBrelt") + QString::number(empresaConta);
    servidor.createCatalog(cat);
    conta = std::make_unique<db::Connection>(servidor.connectionString(cat));
    testing_support::ejecutaScript(*conta, "data/catalogs/contabilidad.sql");
    const int n = apli == "C" ? 8 : 10;
    const auto cta = [n](const QString& raiz, const QString& fin) { return raiz + QString(n - raiz.size() - fin.size(), '0') + fin; };
    for (const QString& c : {cta("572", "1"), cta("570", ""), cta("430", "1"), cta("430", "3")})
      conta->execute("INSERT INTO Mayor (may_cuenta, may_titulo) VALUES (?, 'CUENTA')", {c});
    if (apli == "O") {
      conta->execute("UPDATE Mayor SET may_nif = '11111111H' WHERE may_cuenta = ?", {cta("430", "1")});
      conta->execute("UPDATE Mayor SET may_nif = '33333333P' WHERE may_cuenta = ?", {cta("430", "3")});
    }
    MMain::ConexionPrincipal().execute(
        "INSERT INTO Empresas (emp_cod, EMP_GesProv, emp_TApli, EMP_EmpCon, emp_Tctaiva, Emp_TCtaVtas, "
        "Emp_TCtaCobro, EMP_TraCon, EMP_CtrFacGas) VALUES (1, 'N', ?, ?, '4770000?', '70500000', '57000000', 'N', 'N')",
        {apli, empresaConta});
  }

  // A remittance line: client, series, amount in cents; grouped lines list
  // their invoices from the 45th character.
  void linea(int lin, int cliente, const QString& serie, int centimos, const QString& nombre,
             const QString& agrup = "N", const QString& op1 = QString(), const QDate& fecha = QDate(2021, 3, 10),
             const QString& soporte = kSoporte) {
    emp->execute("INSERT INTO SoporteHist (Soporte, Fecha, Orden, Sop_Lin, Sop_CodCli, Serie, Sop_NumFac, sop_f02, "
                 "sop_nom, sop_pts, Sop_Agrup, sop_op1, sop_bemp, sop_ctab, Sop_Estado) "
                 "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2100', '0001234567', '')",
                 {soporte, QDateTime(fecha, {}), lin, cliente, serie, QString::number(lin),
                  QString::number(lin).rightJustified(6, '0'), nombre, QString::number(centimos), agrup, op1});
  }

  std::vector<Fila> diario() {
    std::vector<Fila> v;
    auto rs = conta->query("SELECT ejer, dia_lin, dia_cuent, Dia_debe, Dia_haber, dia_descr, dia_cen FROM diario "
                           "ORDER BY ejer, dia_asien, dia_lin");
    for (; !rs->eof(); rs->moveNext())
      v.push_back({rs->value(0).toInt(), rs->value(1).toInt(), rs->value(2).toString().trimmed(),
                   rs->value(3).toDouble(), rs->value(4).toDouble(), rs->value(5).toString().trimmed(),
                   rs->value(6).toString().trimmed()});
    return v;
  }
  int asientos() {
    auto rs = conta->query("SELECT COUNT(DISTINCT dia_asien) FROM diario");
    return rs->value(0).toInt();
  }
  std::vector<int> lineasContabilizadas() {
    std::vector<int> v;
    auto rs = emp->query("SELECT Sop_Lin FROM SoporteHist WHERE Soporte = ? AND Sop_Estado = 'CONTABILIZADO' "
                         "ORDER BY Sop_Lin", {kSoporte});
    for (; !rs->eof(); rs->moveNext()) v.push_back(rs->value(0).toInt());
    return v;
  }
  QString estado() {
    auto rs = emp->query("SELECT DISTINCT Sop_Estado FROM SoporteHist WHERE Soporte = ?", {kSoporte});
    return rs->eof() ? QString() : rs->value(0).toString().trimmed();
  }

  // The window's logic with its seams, activated, the remittance chosen and
  // the collection date and bank account filled.
  void prepara(frmTraFacSopLogica& l, bool centros = false, const QDate& cobro = QDate(2021, 3, 20)) {
    l.Ini = dir.filePath("Zerorivu.ini");
    const std::uint8_t digitos = aplicacion == "C" ? 8 : 10;
    l.EligeEmpresa = [centros, digitos](const QString& t, const QString&, const QString&, std::uint8_t& d, bool& c) {
      d = digitos;
      c = centros;
      return t;
    };
    l.EligeCuenta = [](const QString& t, const QString&) { return t; };
    l.Carga();
    ASSERT_TRUE(l.Activa());
    ASSERT_FALSE(l.PrimeraActivacion) << (mensajes.asked().empty() ? "" : mensajes.last().text.toStdString());
    l.EligeSoporte(kSoporte, "1", QDate(2021, 3, 10));
    l.pon("txtFecCob", cobro.toString("dd/MM/yyyy"));
    l.pon("txtCtaBanco", aplicacion == "C" ? "57200001" : "5720000001");
  }
};

TEST_F(TraFacSopTest, AccountingProgramWithoutCentresWritesOneBankLineForTheTotal) {
  contabilidad("C");
  linea(1, 1, "A", 12050, "CLIENTE UNO");
  linea(2, 3, "B", 10000, "CLIENTE TRES CON UN NOMBRE MUY LARGO QUE");  // no account: suspense
  linea(3, 4, "A", 2500, "CLIENTE CUATRO");                                      // 70...: suspense
  linea(4, 2, "A", 1000, "CLIENTE DOS", "S", QString(44, ' ') + "A/10,A/11;");   // grouped
  linea(5, 99, "A", 777, "CLIENTE BORRADO");                                     // no longer a client
  frmTraFacSopLogica l;
  prepara(l);
  EXPECT_EQ(l.t("txtCuantos"), "5");
  EXPECT_EQ(l.t("txtCtaSop"), "2100-0001234567");
  mensajes.button(seam::Ok);
  ASSERT_TRUE(l.Aceptar());
  const std::vector<Fila> esperado = {
      {2021, 1, "43000001", 0, 120.5, QString::fromUtf8("COBRO DUDEREA Nº: A/000001 CLIENTE UNO"), "001"},
      {2021, 2, "55500000", 0, 100, QString::fromUtf8("COBRO DUDEREA Nº: B/000002 CLIENTE TRES CON UN NOM"), "001"},
      {2021, 3, "55500000", 0, 25, QString::fromUtf8("COBRO DUDEREA Nº: A/000003 CLIENTE CUATRO"), "001"},
      {2021, 4, "44000002", 0, 10, QString::fromUtf8("COBRO FRAS Nº: A/10,A/11 CLIENTE DOS"), "001"},
      {2021, 5, "57200001", 255.5, 0, "SOPORTE ZERORIVU REMESA MARZO", "001"}};
  EXPECT_EQ(diario(), esperado);
  EXPECT_EQ(asientos(), 1);
  // The line left out is not marked posted, nor is the remittance.
  EXPECT_EQ(lineasContabilizadas(), (std::vector<int>{1, 2, 3, 4}));
  // The line of the client no longer there is named, not "realizado correctamente".
  EXPECT_EQ(mensajes.last().text.toStdString(),
            QString::fromUtf8("Traspaso de Soporte terminado con zerorivu sin contabilizar.\r\nZerorivu "
                              "Traspasadas: 4.\r\nImporte Zerorivu: 255,5.\r\nZerorivu No Traspasadas: 1.\r\n"
                              "A/5: el cliente 99 no existe.\r\n")
                .toStdString());
  // The collection year goes with the bank line.
  auto rs = conta->query("SELECT Dia_EjerEfect FROM diario WHERE dia_lin = 5");
  EXPECT_EQ(rs->value(0).toInt(), 2021);
  // The window is back in its loaded state: no remittance, the same company.
  EXPECT_TRUE(l.t("txtBasu1").isEmpty());
  EXPECT_EQ(l.t("Txttra"), "1");
  // What was written into the settings.
  EXPECT_EQ(Ficini::LeerValorIni("Emp1", "TcEmp", l.Ini), "1");
  EXPECT_EQ(Ficini::LeerValorIni("Emp1", "CtaBanco2100-000", l.Ini), "57200001");
}

TEST_F(TraFacSopTest, AccountingProgramWithCentresWritesOneEntryPerCentre) {
  contabilidad("C", 2);
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  linea(2, 2, "B", 5000, "CLIENTE DOS");
  linea(3, 1, "A", 2000, "CLIENTE UNO");
  frmTraFacSopLogica l;
  prepara(l, true);
  mensajes.button(seam::Ok);
  ASSERT_TRUE(l.Aceptar());
  const std::vector<Fila> esperado = {
      {2021, 1, "43000001", 0, 100, QString::fromUtf8("COBRO DUDEREA Nº: A/000001 CLIENTE UNO"), "001"},
      {2021, 2, "43000001", 0, 20, QString::fromUtf8("COBRO DUDEREA Nº: A/000003 CLIENTE UNO"), "001"},
      {2021, 3, "57200001", 120, 0, "SOPORTE ZERORIVU REMESA MARZO", "001"},
      {2021, 1, "44000002", 0, 50, QString::fromUtf8("COBRO DUDEREA Nº: B/000002 CLIENTE DOS"), "003"},
      {2021, 2, "57200001", 50, 0, "SOPORTE ZERORIVU REMESA MARZO", "003"}};
  EXPECT_EQ(diario(), esperado);
  EXPECT_EQ(asientos(), 2);
  EXPECT_EQ(estado(), "CONTABILIZADO");
}

TEST_F(TraFacSopTest, EstimationProgramWritesABankLinePerLineAndLocksTheEntry) {
  contabilidad("O");
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  linea(2, 3, "B", 4000, "CLIENTE TRES");
  linea(3, 2, "A", 3000, "CLIENTE DOS");  // no 430 account of that tax number: suspense
  frmTraFacSopLogica l;
  prepara(l);
  mensajes.button(seam::Ok);
  ASSERT_TRUE(l.Aceptar());
  const QString banco = "SOPORTE ZERORIVU REMESA MARZO";
  // One entry per centre; the centre text unchanged.
  const std::vector<Fila> esperado = {
      {2021, 1, "4300000001", 0, 100, QString::fromUtf8("COBRO DUDEREA Nº: A/000001 CLIENTE UNO"), "1"},
      {2021, 2, "5720000001", 100, 0, banco, "1"},
      {2021, 3, "5550000000", 0, 30, QString::fromUtf8("COBRO DUDEREA Nº: A/000003 CLIENTE DOS"), "1"},
      {2021, 4, "5720000001", 30, 0, banco, "1"},
      {2021, 1, "4300000003", 0, 40, QString::fromUtf8("COBRO DUDEREA Nº: B/000002 CLIENTE TRES"), "3"},
      {2021, 2, "5720000001", 40, 0, banco, "3"}};
  EXPECT_EQ(diario(), esperado);
  auto rs = conta->query("SELECT COUNT(*) FROM diario WHERE Dia_BloqueoFac = 'S'");
  EXPECT_EQ(rs->value(0).toInt(), 6);
  EXPECT_EQ(mensajes.last().text, QString::fromUtf8("Traspaso de Soporte realizado correctamente.\r\nZerorivu "
                                                    "Traspasadas: 3.\r\nImporte Zerorivu: 170.\r\n"));
}

TEST_F(TraFacSopTest, AYearBeginningInJulyPutsAnEarlierCollectionIntoTheYearBefore) {
  contabilidad("C");
  db::Connection r(servidor.connectionString("Rakoval"));
  r.execute("UPDATE EjerConta SET fecI = ? WHERE Emp = 1 AND ejer = 2021", {QDateTime(QDate(2021, 7, 1), {})});
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  frmTraFacSopLogica l;
  prepara(l);
  // The year field is shown with the range of the year chosen.
  EXPECT_FALSE(l.Ocultos.contains("txtAno"));
  l.CambiaAno("2021");
  EXPECT_EQ(l.t("lblPeriodo"), "Rango traspaso: 01/07/2021 al 31/12/2021");
  l.CambiaAno("2020");
  EXPECT_EQ(l.t("lblPeriodo"), "Rango traspaso: 01/01/2021 al 30/06/2021");
  l.CambiaAno("2019");
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.EnterAno());
  EXPECT_EQ(mensajes.last().text, "Revise el ejercicio de traspaso.");
  l.CambiaAno("2021");
  mensajes.button(seam::Ok);
  ASSERT_TRUE(l.Aceptar());
  const std::vector<Fila> esperado = {
      {2020, 1, "43000001", 0, 100, QString::fromUtf8("COBRO DUDEREA Nº: A/000001 CLIENTE UNO"), "001"},
      {2020, 2, "57200001", 100, 0, "SOPORTE ZERORIVU REMESA MARZO", "001"}};
  EXPECT_EQ(diario(), esperado);
  EXPECT_EQ(MMain::Ejercicio, "2021");
}

TEST_F(TraFacSopTest, AFailureAtTheSecondCentreLeavesJournalAndStateAsTheyWere) {
  contabilidad("C", 2);
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  linea(2, 2, "B", 5000, "CLIENTE DOS");
  frmTraFacSopLogica l;
  prepara(l, true);
  int centro = 0;
  l.AntesDeCentro = [&](const QString&) {
    if (++centro == 2) throw db::Error(db::kErrCommand, "Fallo forzado");
  };
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.Aceptar());
  EXPECT_EQ(mensajes.last().text, "Fallo forzado");
  EXPECT_EQ(mensajes.last().style & 16, 16);
  EXPECT_TRUE(diario().empty());
  EXPECT_EQ(estado(), "");
  EXPECT_EQ(MMain::Ejercicio, "2021");
  // The remittance stays chosen and the buttons are back.
  EXPECT_EQ(l.t("txtBasu1"), kSoporte);
  EXPECT_FALSE(l.Deshabilitados.contains("Cmdaceptar"));
  EXPECT_FALSE(l.Traspasando);
  // Once the fault is gone the same remittance posts without a question.
  l.AntesDeCentro = {};
  mensajes.button(seam::Ok);
  EXPECT_TRUE(l.Aceptar());
  EXPECT_EQ(diario().size(), 4u);
}

// The remittance's lines gone once it was chosen (deleted at another
// workstation): the posting finds none inside its unit of work, takes it back
// and then says "No Existen datos a Traspasar…", once, with no unit open;
// nothing is written and the state stays.
TEST_F(TraFacSopTest, ARemittanceWithoutLinesSaysSoAfterTheRollback) {
  contabilidad("C");
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  frmTraFacSopLogica l;
  prepara(l);
  db::Connection otro(servidor.connectionString("TnEmp1"));
  otro.execute("DELETE FROM SoporteHist WHERE Soporte = ?", {kSoporte});
  std::vector<bool> dentro;
  testing_support::ObservadorMensajes() = [&](const seam::Request&) { dentro.push_back(bool(db::openWriteUnit())); };
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.Aceptar());
  testing_support::ObservadorMensajes() = {};
  ASSERT_EQ(mensajes.asked().size(), dentro.size());
  int sinLineas = 0;
  for (std::size_t i = 0; i < dentro.size(); ++i) {
    EXPECT_FALSE(dentro[i]) << mensajes.asked()[i].text.toStdString();
    if (mensajes.asked()[i].text.startsWith(" No Existen datos a Traspasar en el soporte especificado")) ++sinLineas;
  }
  EXPECT_EQ(sinLineas, 1);
  EXPECT_EQ(mensajes.last().style & 16, 16);
  EXPECT_TRUE(diario().empty());
  EXPECT_FALSE(l.Traspasando);
}

TEST_F(TraFacSopTest, ASecondPostingAsksFirst) {
  contabilidad("C");
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  frmTraFacSopLogica l;
  prepara(l);
  mensajes.button(seam::Ok);
  ASSERT_TRUE(l.Aceptar());
  ASSERT_EQ(diario().size(), 2u);
  l.EligeSoporte(kSoporte, "1", QDate(2021, 3, 10));
  EXPECT_EQ(l.t("lblEstadoSop"), "CONTABILIZADO");
  l.pon("txtFecCob", "20/03/2021");
  l.pon("txtCtaBanco", "57200001");
  mensajes.button(seam::No);
  EXPECT_FALSE(l.Aceptar());
  EXPECT_EQ(mensajes.last().text, QString::fromUtf8(" El Soporte: REMESA MARZO.  Ya fue contabilizado. \r\n ¿ Volver "
                                                    "a Contabilizarlo ? "));
  EXPECT_EQ(diario().size(), 2u);
  mensajes.button(seam::Yes).button(seam::Ok);
  EXPECT_TRUE(l.Aceptar());
  EXPECT_EQ(diario().size(), 4u);
  EXPECT_EQ(asientos(), 2);
}

// A line left out (its client gone; by centres, its series without a centre
// in the year) keeps the remittance unposted; once the cause is mended the
// next posting books that line alone, without asking: each line once.
class TraFacSopLineaDejada : public TraFacSopTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TraFacSopLineaDejada, APostingThatLeftLinesBooksOnlyThoseTheNextTime) {
  const bool centros = GetParam();
  contabilidad("C");
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  linea(2, centros ? 1 : 99, centros ? "Z" : "A", 777, "CLIENTE QUE FALTA");
  frmTraFacSopLogica l;
  prepara(l, centros);
  mensajes.button(seam::Ok);
  ASSERT_TRUE(l.Aceptar());
  EXPECT_EQ(lineasContabilizadas(), std::vector<int>{1});
  EXPECT_TRUE(mensajes.last().text.contains("Zerorivu No Traspasadas: 1.")) << mensajes.last().text.toStdString();
  l.EligeSoporte(kSoporte, "1", QDate(2021, 3, 10));
  EXPECT_NE(l.t("lblEstadoSop"), "CONTABILIZADO");

  if (centros)
    MMain::ConexionPrincipal().execute(
        "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Tipo, Ser_Centro) VALUES (2021, 1, 'Z', 'F', 1)");
  else
    emp->execute("INSERT INTO Clientes (cli_cod, Cli_Nom, Cli_ccta, Cli_Nif) VALUES "
                 "(99, 'CLIENTE QUE FALTA', '43000001', '99999999R')");
  const auto preguntas = mensajes.asked().size();
  l.pon("txtFecCob", "20/03/2021");
  l.pon("txtCtaBanco", "57200001");
  mensajes.button(seam::Ok);
  ASSERT_TRUE(l.Aceptar());
  // Only the summary: no "Volver a Contabilizarlo" question.
  EXPECT_EQ(mensajes.asked().size(), preguntas + 1);
  EXPECT_TRUE(mensajes.last().text.startsWith("Traspaso de Soporte realizado correctamente."))
      << mensajes.last().text.toStdString();
  EXPECT_EQ(lineasContabilizadas(), (std::vector<int>{1, 2}));
  EXPECT_EQ(estado(), "CONTABILIZADO");
  // Each line booked exactly once; every entry balanced.
  auto rs = conta->query("SELECT dia_asien, SUM(Dia_debe), SUM(Dia_haber) FROM diario GROUP BY dia_asien");
  int n = 0;
  for (; !rs->eof(); rs->moveNext(), ++n) EXPECT_NEAR(rs->value(1).toDouble(), rs->value(2).toDouble(), 1e-9);
  EXPECT_EQ(n, 2);
  const std::vector<Fila> esperado = {
      {2021, 1, "43000001", 0, 100, QString::fromUtf8("COBRO DUDEREA Nº: A/000001 CLIENTE UNO"), "001"},
      {2021, 2, "57200001", 100, 0, "SOPORTE ZERORIVU REMESA MARZO", "001"},
      {2021, 1, "43000001", 0, 7.77,
       QString::fromUtf8(centros ? "COBRO DUDEREA Nº: Z/000002 CLIENTE QUE FALTA"
                                 : "COBRO DUDEREA Nº: A/000002 CLIENTE QUE FALTA"),
       "001"},
      {2021, 2, "57200001", 7.77, 0, "SOPORTE ZERORIVU REMESA MARZO", "001"}};
  EXPECT_EQ(diario(), esperado);
}
INSTANTIATE_TEST_SUITE_P(PorCliente, TraFacSopLineaDejada, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(PorCentro, TraFacSopLineaDejada, ::testing::Values(true));

// A long remittance: every line booked is marked, and none left out, at the
// edges of the blocks the marks are written in too.
TEST_F(TraFacSopTest, ALongRemittanceMarksExactlyTheLinesBooked) {
  contabilidad("C");
  const std::vector<int> dejadas = {1, 500, 501, 1000, 1201};
  std::vector<int> booked;
  {
    db::Transaction t(*emp);
    for (int i = 1; i <= 1201; ++i) {
      const bool dejada = std::find(dejadas.begin(), dejadas.end(), i) != dejadas.end();
      linea(i, dejada ? 99 : 1, "A", 100, "CLIENTE");
      if (!dejada) booked.push_back(i);
    }
    t.commit();
  }
  frmTraFacSopLogica l;
  prepara(l);
  mensajes.button(seam::Ok);
  ASSERT_TRUE(l.Aceptar());
  EXPECT_EQ(lineasContabilizadas(), booked);
  EXPECT_TRUE(mensajes.last().text.contains("Zerorivu No Traspasadas: 5.")) << mensajes.last().text.toStdString();
}

TEST_F(TraFacSopTest, ARemittancePostedMeanwhileAtAnotherWorkstationIsRefused) {
  contabilidad("C");
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  frmTraFacSopLogica l;
  prepara(l);
  // The other workstation posts it after this one has read its state.
  db::Connection otro(servidor.connectionString("TnEmp1"));
  otro.execute("UPDATE SoporteHist SET Sop_Estado = 'CONTABILIZADO' WHERE Soporte = ?", {kSoporte});
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.Aceptar());
  EXPECT_TRUE(mensajes.last().text.contains("Ya fue contabilizado"));
  EXPECT_TRUE(diario().empty());
}

TEST_F(TraFacSopTest, ChecksOfTheFieldsAndTheirMessages) {
  contabilidad("C");
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  frmTraFacSopLogica l;
  prepara(l);
  struct Caso {
    QString cobro;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"", "Debe cubrir la fecha de cobro."},
      {"09/03/2021", "La fecha de cobro no puede ser menor que la fecha del soporte ."},
      {"02/01/2022", "El año de la fecha es superior a la del año a trabajar."},
  };
  for (const Caso& c : casos) {
    l.pon("txtFecCob", c.cobro);
    mensajes.button(seam::Ok);
    EXPECT_FALSE(l.EnterFecCob()) << c.mensaje;
    EXPECT_EQ(mensajes.last().text, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(mensajes.last().style, 64);
  }
  l.pon("txtFecCob", "10/03/2021");
  EXPECT_TRUE(l.EnterFecCob());
  // A bank account the ledger picker does not find, or a list closed.
  for (const char* r : {"", "-1"}) {
    l.EligeCuenta = [r](const QString&, const QString&) { return QString(r); };
    EXPECT_FALSE(l.EnterCtaBanco());
    EXPECT_EQ(l.Foco, "txtCtaBanco");
  }
  // The point shorthand is expanded before the picker sees it.
  QString visto, condicion;
  l.EligeCuenta = [&](const QString& t, const QString& c) {
    visto = t;
    condicion = c;
    return t;
  };
  l.pon("txtCtaBanco", "572.1");
  EXPECT_TRUE(l.EnterCtaBanco());
  EXPECT_EQ(visto, "57200001");
  EXPECT_TRUE(condicion.contains("'520'"));
  // A bank account missing from the ledger stops the posting.
  l.pon("txtCtaBanco", "57299999");
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.Aceptar());
  EXPECT_EQ(mensajes.last().text, "Cuentas sin Crear: 57299999 ; ");
  EXPECT_TRUE(diario().empty());
  // No remittance chosen.
  l.LimpiaSoporte();
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.Aceptar());
  EXPECT_EQ(mensajes.last().text, "Debe seleccionar el soporte a contabilizar.");
  EXPECT_EQ(l.Foco, "cmdHistorico");
}

TEST_F(TraFacSopTest, SetUpMissingOrCentresMissingOpensTheSetUpWindow) {
  contabilidad("C", 2);
  // The company works with centres and series A has none.
  MMain::ConexionPrincipal().execute("UPDATE Series SET Ser_Centro = 0 WHERE Ser_Serie = 'A'");
  frmTraFacSopLogica l;
  l.Ini = dir.filePath("Zerorivu.ini");
  int abierta = 0;
  l.AbreConfiguracion = [&](std::int32_t e) {
    EXPECT_EQ(e, 1);
    ++abierta;
  };
  l.Carga();
  mensajes.button(seam::Ok);
  // Left without a usable set-up, the window closes rather than asking again.
  EXPECT_FALSE(l.Activa());
  EXPECT_TRUE(l.PrimeraActivacion);
  EXPECT_EQ(abierta, 1);
  EXPECT_EQ(mensajes.last().text, QString::fromUtf8("Antes de proceder a la contabilización de las remesas, debe "
                                                    "configurar los datos del traspaso."));
  // A set-up completed in the set-up window lets the checks go on at once.
  l.AbreConfiguracion = [&](std::int32_t) {
    ++abierta;
    MMain::ConexionPrincipal().execute("UPDATE Series SET Ser_Centro = 1 WHERE Ser_Serie = 'A'");
  };
  mensajes.button(seam::Ok);
  EXPECT_TRUE(l.Activa());
  EXPECT_FALSE(l.PrimeraActivacion);
  EXPECT_EQ(abierta, 2);
  l.Carga();
  // Without the shared register the window closes.
  l.ExisteCatalogo = [](const QString& c) { return c != "Rakoval"; };
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.Activa());
  EXPECT_EQ(mensajes.last().text, " No existen Datos de Contabilidad en el servidor especificado");
}

TEST_F(TraFacSopTest, TheAccountingCompanyCheckRefusesAMissingDatabaseOrNoAccess) {
  contabilidad("C");
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  frmTraFacSopLogica l;
  prepara(l);
  // The accounting database is not on the server.
  l.ExisteCatalogo = [](const QString& c) { return c != "TnCon1"; };
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.EnterEmpresa());
  EXPECT_EQ(mensajes.last().text, " No existe la empresa de Contabilidad en el servidor especificado");
  EXPECT_EQ(mensajes.last().style & 16, 16);
  EXPECT_TRUE(l.Deshabilitados.contains("PicDat"));
  EXPECT_TRUE(l.Deshabilitados.contains("Cmdaceptar"));
  // The user may not reach the accounting company: the box is emptied.
  l.ExisteCatalogo = [](const QString&) { return true; };
  l.TieneAcceso = [](const QString& empresa, const QString& apli) {
    EXPECT_EQ(empresa, "1");
    EXPECT_EQ(apli, "C");
    return false;
  };
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.EnterEmpresa());
  EXPECT_EQ(mensajes.last().text, "No tiene acceso a la empresa de contabilidad.");
  EXPECT_EQ(mensajes.last().style, 64);
  EXPECT_EQ(l.t("Txttra"), "");
}

TEST_F(TraFacSopTest, AClosedJournalStopsThePosting) {
  contabilidad("C");
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  frmTraFacSopLogica l;
  prepara(l);
  conta->execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_t_dia) VALUES (2021, 99, 1, "
                 "'12900000', 'C')");
  mensajes.button(seam::Ok);
  EXPECT_FALSE(l.Aceptar());
  EXPECT_EQ(mensajes.last().text, QString::fromUtf8("No se pueden anotar apuntes. La contabilidad está CERRADA"));
  EXPECT_EQ(mensajes.last().style & 16, 16);
  EXPECT_EQ(diario().size(), 1u);
  EXPECT_EQ(estado(), "");
  EXPECT_FALSE(l.Traspasando);
}

TEST_F(TraFacSopTest, TheWindowOpensTheSetUpAndChecksAgainWhenItComesBack) {
  // No posting set-up yet: the company has no accounting link.
  servidor.createCatalog("TnCon1");
  conta = std::make_unique<db::Connection>(servidor.connectionString("TnCon1"));
  testing_support::ejecutaScript(*conta, "data/catalogs/contabilidad.sql");
  mensajes.allowUnscripted();
  frmTraFacSop w;
  w.Logica().Ini = dir.filePath("Zerorivu.ini");
  int elegidas = 0;
  w.Logica().EligeEmpresa = [&](const QString& t, const QString&, const QString&, std::uint8_t& d, bool& c) {
    ++elegidas;
    d = 8;
    c = false;
    return t;
  };
  // The set-up window is the real one, shown modally; the user saves a
  // link there (written here behind it) and closes it.
  QString abierta;
  QTimer::singleShot(0, [&] {
    QWidget* m = QApplication::activeModalWidget();
    ASSERT_NE(m, nullptr);
    abierta = m->objectName();
    MMain::ConexionPrincipal().execute(
        "INSERT INTO Empresas (emp_cod, EMP_GesProv, emp_TApli, EMP_EmpCon, EMP_TraCon, EMP_CtrFacGas) "
        "VALUES (1, 'N', 'C', 1, 'N', 'N')");
    m->close();
  });
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(abierta, "frmConfTraspaso");
  ASSERT_FALSE(mensajes.asked().empty());
  EXPECT_EQ(mensajes.asked().front().text,
            QString::fromUtf8("Antes de proceder a la contabilización de las remesas, debe configurar los datos del "
                              "traspaso."));
  // Back from the set-up window the window is active again: the checks run
  // once more and now find the link.
  QEvent activa(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&w, &activa);
  EXPECT_FALSE(w.Logica().PrimeraActivacion);
  EXPECT_EQ(w.Campo("Txttra")->text(), "1");
  EXPECT_EQ(elegidas, 1);
  // Once passed, a further activation checks nothing again.
  QCoreApplication::sendEvent(&w, &activa);
  EXPECT_EQ(elegidas, 1);
}

TEST_F(TraFacSopTest, BankAccountMemoryAndTheSuspenseAccount) {
  contabilidad("C");
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  frmTraFacSopLogica l;
  prepara(l);
  // Without CtaComision the box gets 572 and zeros.
  l.pon("txtCtaBanco", "57000000");
  l.EnterEmpresa();
  EXPECT_EQ(l.t("txtCtaBanco"), "57200000");
  Ficini::GrabarValorIni("Emp1", "CtaComision", "62600000", l.Ini);
  l.EnterEmpresa();
  EXPECT_EQ(l.t("txtCtaBanco"), "");  // nothing stored under the empty bank text
  Ficini::GrabarValorIni("Emp1", "CtaBanco", "570000009", l.Ini);
  l.EnterEmpresa();
  EXPECT_EQ(l.t("txtCtaBanco"), "57000000");
  EXPECT_EQ(frmTraFacSopLogica::CuentaEspera(8), "55500000");
  EXPECT_EQ(frmTraFacSopLogica::CuentaEspera(10), "5550000000");
  EXPECT_EQ(frmTraFacSopLogica::CuentaValida("5510001", 8), "5510001");
  EXPECT_EQ(frmTraFacSopLogica::CuentaValida("4100001", 8), "55500000");
}

TEST_F(TraFacSopTest, TheListHoldsTheYearAndTheDecemberBeforeNewestFirst) {
  linea(1, 1, "A", 12345, "CLIENTE UNO", "N", {}, QDate(2021, 3, 10), "MARZO");
  linea(2, 2, "A", 100, "CLIENTE DOS", "N", {}, QDate(2021, 3, 10), "MARZO");
  linea(1, 1, "A", 500, "CLIENTE UNO", "N", {}, QDate(2020, 12, 20), "DICIEMBRE");
  linea(1, 1, "A", 700, "CLIENTE UNO", "N", {}, QDate(2020, 11, 20), "NOVIEMBRE");
  linea(1, 1, "A", 900, "CLIENTE UNO", "N", {}, QDate(2022, 1, 5), "ENERO");
  auto rs = emp->query(frmTraFacSopLogica::SentenciaRemesas());
  QStringList vistos;
  for (; !rs->eof(); rs->moveNext())
    vistos << rs->value(0).toString().trimmed() + " " + QString::number(rs->value(3).toDouble());
  EXPECT_EQ(vistos, QStringList({"MARZO 124.45", "DICIEMBRE 5"}));
  // The window's pick shows the totals in the money format.
  mensajes.allowUnscripted();
  frmTraFacSop w;
  w.Logica().Ini = dir.filePath("Zerorivu.ini");
  QStringList totales;
  grid_prueba::alMostrarse<FElegir>([&](FElegir* f) {
    for (int r = 0; r < f->Dbgpri()->filas(); ++r) totales << f->Dbgpri()->modelo()->texto(r, 3);
    f->Cerrar();
  });
  QString nombre, orden;
  QDate fecha;
  w.Logica().EligeRemesa(nombre, orden, fecha);
  EXPECT_EQ(totales, QStringList({"124,45", "5,00"}));
}

TEST_F(TraFacSopTest, TheWindowOffscreen) {
  contabilidad("C");
  linea(1, 1, "A", 10000, "CLIENTE UNO");
  linea(2, 2, "B", 5000, "CLIENTE DOS");
  mensajes.allowUnscripted();
  frmTraFacSop w;
  w.Logica().Ini = dir.filePath("Zerorivu.ini");
  int elegidas = 0;
  w.Logica().EligeEmpresa = [&](const QString& t, const QString&, const QString&, std::uint8_t& d, bool& c) {
    ++elegidas;
    d = 8;
    c = false;
    return t;
  };
  w.Logica().EligeCuenta = [](const QString& t, const QString&) { return t; };
  w.Logica().EligeRemesa = [](QString& n, QString& o, QDate& f) {
    n = kSoporte;
    o = "1";
    f = QDate(2021, 3, 10);
    return true;
  };
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.findChild<QLabel*>("LblTitulo")->text(), "Traspaso de remesas a Contabilidad");
  EXPECT_EQ(w.Campo("Txttra")->text(), "1");
  w.Historico();
  EXPECT_EQ(w.Campo("txtCuantos")->text(), "2");
  EXPECT_EQ(w.findChild<QLabel*>("lblNomSop")->text(), kSoporte);
  w.Campo("txtFecCob")->setText("20/03/2021");
  EXPECT_EQ(w.Campo("txtCtaBanco")->text(), "57200000");
  w.Campo("txtCtaBanco")->setText("57200001");
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/remesas_frmTraFacSop.png"));
  // Esc, the exit button and a close request are ignored while posting.
  bool visible = false;
  w.Logica().AntesDeCentro = [&](const QString&) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &esc);
    w.Salir();
    w.close();
    visible = w.isVisible();
  };
  const int antes = elegidas;
  w.Aceptar();
  EXPECT_TRUE(visible);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(estado(), "CONTABILIZADO") << mensajes.last().text.toStdString();
  EXPECT_EQ(diario().size(), 3u);
  // After the posting the first-activation checks have run again.
  EXPECT_FALSE(w.Logica().PrimeraActivacion);
  EXPECT_EQ(elegidas, antes + 3);  // the posting's check, the reload's Enter and the activation's
  EXPECT_EQ(w.Campo("Txttra")->text(), "1");
  EXPECT_EQ(w.findChild<QLabel*>("lblNomSop")->text(), "");
  // Esc once the posting is over closes the window.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &esc);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace

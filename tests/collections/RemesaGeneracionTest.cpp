// The build of the remittance in preparation: the fixed-width texts, the
// selection of the invoices, the lines and records "5680" to "5685", the
// grouping, the rejections, a failure in the middle and two workstations
// adding to one remittance at once.
#include "collections/Enganches.h"
#include "collections/remesas/FrmgensopLogica.h"
#include "collections/remesas/FrmgendisLogica.h"
#include "collections/remesas/FrmsopmarLogica.h"
#include "collections/remesas/GeneraFichero.h"
#include "collections/remesas/TextosRemesa.h"
#include "invoicing/routines/RutComu.h"
#include "EsquemaSepa.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "support/EmpresaPrueba.h"
#include "support/FacturasCalculadas.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

namespace {

using namespace remesas;
using testing_support::ScriptedMessages;

const QString kIban = "ES9121000418450200051332";
const QString kPre = "B15000000001";
const QString b40(40, ' ');

using sepa_prueba::errorEsquema;

TEST(TextosRemesa, CentimosCuentasYCantidades) {
  EXPECT_EQ(TextoCentimos(1234.565), "0000123457");
  EXPECT_EQ(TextoCentimos(0.29), "0000000029");
  EXPECT_EQ(TextoCentimos(100 - 25.5), "0000007450");
  EXPECT_EQ(TextoCentimos(150), "0000015000");
  EXPECT_EQ(ExpandeCuenta("1234567"), "120000034567");
  EXPECT_EQ(ExpandeCuenta("450200051332"), "450200051332");
  EXPECT_EQ(ExpandeCuenta("99450200051332"), "450200051332");  // longer: its last 12
  EXPECT_EQ(TextoCantidad(3), "      3");
  EXPECT_EQ(TextoCantidad(2.5), "2,500");
  EXPECT_EQ(TextoCantidad(12345.25), "345,250");
  bool ok = true;
  EXPECT_EQ(ReferenciaDeudor("4711", 10, &ok), "000000004711");
  EXPECT_TRUE(ok);
  EXPECT_EQ(ReferenciaDeudor("", 10), "000000000010");
  EXPECT_EQ(ReferenciaDeudor("0", 10), "000000000010");
  ReferenciaDeudor("A12", 10, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Presentador(" B15000000 ", "001"), "B15000000001");
  EXPECT_EQ(Presentador("1234", "002"), "000001234002");
  EXPECT_EQ(NombreDeudor("ANA", "123Z"), QString("ANA").leftJustified(30) + "00000123Z ");
  EXPECT_EQ(NombreDeudor("ANA", "X1234567890Z"), QString("ANA").leftJustified(30) + "34567890Z ");
}

TEST(TextosRemesa, LineasDeTextoConSeparadoresEspanoles) {
  const QLocale antes;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(ReferenciaFactura(123, QDate(2021, 3, 5)), "FRA NUM.-        123   Fecha: 05/03/2021");
  EXPECT_EQ(LineaConcepto("      3", "CUOTA", 10), "      3 CUOTA                      30,00");
  EXPECT_EQ(LineaConcepto("2,500", "HORAS DE TRABAJO EN OFICINA", 1000), "  2,500 HORAS DE TRABAJO EN O   2.500,00");
  EXPECT_EQ(LineaRetencion(15), "Total Retenciones.............     15,00");
  EXPECT_EQ(LineaBaseIva(1234.5), "Total Base I.V.A..............  1.234,50");
  EXPECT_EQ(LineaIva("21", 21), "I.V.A...21%...................     21,00");
  EXPECT_EQ(LineaIva("4", 4), "I.V.A... 4%...................      4,00");
  EXPECT_EQ(LineaIva("VAR", 4), "I.V.A..VAR%...................      4,00");
  EXPECT_EQ(ImporteEs(-1234.5), "-1.234,50");
  QLocale::setDefault(antes);
  // The company's address line: a street under 20 characters whole, one of 25 cut to 19; postcode padded to 5.
  EXPECT_EQ(LineaDireccionEmpresa("CL", "MAYOR", "12", "1500", "CORUÑA"),
            QString("CL MAYOR-12").leftJustified(23) + " 1500  CORUÑA    ");
  EXPECT_EQ(LineaDireccionEmpresa("AV", "DE LA CONSTITUCION ESPA", "7", "15001", "SANTIAGO DE COMPOSTELA"),
            QString("AV DE LA CONSTITUCI-7").leftJustified(23) + " 15001 SANTIAGO D");
}

class RemesaPreparacion : public ::testing::Test {
 protected:
  void SetUp() override {
    e.principal().execute("INSERT INTO Empresas (emp_cod, emp_nom, emp_cif, emp_ndir) VALUES (7,'EMPRESA','B15000000',0)");
    e.principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_sig, dir_dom, dir_num, dir_pis, dir_cpo, dir_pob, "
        "dir_pro, dir_nom) VALUES ('B15000000',0,'CL','MAYOR','12','2A','15001','CORUÑA','A CORUÑA','EMPRESA')");
    e.principal().execute(
        "INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta, emp_suf, iban, bic) VALUES "
        "(7,1,'21000418','450200051332','001',?,'CAIXESBBXXX'), (7,2,'00491500','051234567892','002','ES12',''),"
        "(7,3,'00750001','000000000000','003',NULL,'')",
        {kIban});
    e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                          "(2021,7,'01','A',0,'A'), (2020,7,'01','A',0,'A'), (2021,7,'PF','PROFORMA',0,'P')");
    collections::Ganchos().BancosSoporte = [] { return QStringList{"1 -BANCO", "2 -OTRO", "3 -SIN IBAN", "4 -NADA"}; };
    cliente(10, "GARCIA", kIban);
  }
  void TearDown() override {
    collections::Ganchos() = collections::Enganches{};
    MMain::DudereaDebito.clear();
    MMain::ContabilizarAlEmitir = false;
  }
  void cliente(int cod, const QString& nombre, const QString& iban, int pago = 0, const QString& sop = "",
               const QString& bic = "CAIXESBBXXX") {
    const QString nif = QString("%1Z").arg(cod, 8, 10, QChar('0'));
    e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, dir_sig, dir_dom, "
                   "dir_num, dir_pis, dir_pue, dir_cpo, dir_pob, dir_pro) VALUES (?,0,?,'','ANA','CL','REAL','3','1','B',"
                   "'15002','CORUÑA','A CORUÑA')",
                   {nif, nombre});
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, cli_ban, cli_cta, iban, bic, cli_pago, cli_sop) "
                   "VALUES (?,?,0,'21000418','450200051332',?,?,?,?)",
                   {cod, nif, iban, bic, pago, sop});
  }
  void factura(int num, int cli, double tot, double ent = 0, const QString& serie = "01", int ejer = 2021,
               QDate fec = QDate(2021, 3, 5), int banco = 1, double ret = 0) {
    const double base = (tot + ret) / 1.21;
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_Colab, Fac_fec, Fac_tot, Fac_Ent, Fac_ban, "
                   "Fac_LinSop, Fac_est, Fac_Ret, fac_bas21, fac_cuo21) VALUES (?,?,?,?,0,?,?,?,?,0,'DEBIDA',?,?,?)",
                   {serie, ejer, num, cli, fec, tot, ent, banco, ret, base, tot + ret - base});
  }
  void linea(int num, int lin, double can, const QString& des, double bas, double rec = 0) {
    e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, fac_can, fac_des, fac_bas, fac_rec) "
                   "VALUES ('01',2021,?,?,?,?,?,?)",
                   {num, lin, can, des, bas, rec});
  }
  QString campo(int lin, const QString& col) {
    return e.valor("SELECT " + col + " FROM Soporte WHERE Sop_Lin = ?", {lin}).toString();
  }
  void logica(FrmgensopLogica& l, const QString& caption = "Generar remesa") {
    l.Carga();
    l.P().caption = caption;
    l.P().fechaIni = QDate(2021, 1, 1);
    l.P().fechaFin = QDate(2021, 12, 31);
  }
  QString registro(int k, const QString& l1, const QString& l2, const QString& l3, const QString& cli = "000000000010") {
    return "568" + QString::number(k) + kPre + cli + l1 + l2 + l3 + QString(13, ' ') + ".";
  }
  empresa_prueba::Empresa e;
};

TEST_F(RemesaPreparacion, UnaDudereaConDesgloseDaLosRegistros5680A5685) {
  factura(123, 10, 121);
  linea(123, 1, 3, "CUOTA MENSUAL", 10);
  linea(123, 2, 2.5, "HORAS", 20);
  FrmgensopLogica l;
  logica(l);
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  EXPECT_EQ(campo(1, "sop_reg"), "5680");
  EXPECT_EQ(campo(1, "sop_pre"), kPre);
  EXPECT_EQ(campo(1, "sop_cli"), "000000000010");
  EXPECT_EQ(campo(1, "sop_nom").mid(30), "00000010Z ");
  EXPECT_EQ(campo(1, "sop_ban"), "21000418");
  EXPECT_EQ(campo(1, "sop_cta"), "450200051332");
  EXPECT_EQ(campo(1, "sop_pts"), "0000012100");
  EXPECT_EQ(campo(1, "sop_f02"), "       123");
  EXPECT_EQ(campo(1, "Sop_NumFac"), "       123");
  EXPECT_EQ(campo(1, "sop_fac"), "FRA NUM.-        123   Fecha: 05/03/2021" + QString(9, ' ') + ".");
  const QString c1 = "      3 CUOTA MENSUAL              30,00";
  const QString c2 = "  2,500 HORAS                      50,00";
  EXPECT_EQ(campo(1, "sop_op1"), registro(1, c1, c2, b40));
  EXPECT_EQ(campo(1, "sop_op1").size(), 162);
  EXPECT_EQ(campo(1, "sop_op2"), "");
  EXPECT_EQ(campo(1, "sop_op4"), "");
  const QString op5 = campo(1, "sop_op5");
  EXPECT_EQ(op5, registro(5, b40, "Total Base I.V.A..............    100,00", "I.V.A...21%...................     21,00"));
  EXPECT_EQ(op5.mid(58, 10), "          ");  // withholding at 59-68
  EXPECT_EQ(op5.mid(98, 10), "    100,00");  // base at 99-108
  EXPECT_EQ(op5.mid(116, 2), "21");          // rate at 117-118
  EXPECT_EQ(op5.mid(138, 10), "     21,00");  // VAT at 139-148
  EXPECT_EQ(campo(1, "Sop_Mar"), "P");
  EXPECT_EQ(campo(1, "Sop_c1"), "RCUR");
  EXPECT_EQ(campo(1, "Sop_Agrup"), "N");
  EXPECT_EQ(campo(1, "sop_ent"), "1");
  EXPECT_EQ(campo(1, "sop_bemp"), "21000418");
  EXPECT_EQ(campo(1, "Ibanemp"), kIban);
  EXPECT_EQ(campo(1, "Ibancli"), kIban);
  EXPECT_EQ(campo(1, "Sop_PorAgente"), "N");
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 123").toInt(), 1);
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 123").toString(), "PAGADA");
  EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_cod = 123 AND Fac_LinSop = 1"), 1);
}

TEST_F(RemesaPreparacion, OnceConceptosLlenanLosRegistros5681A5684) {
  factura(8, 10, 121);
  for (int k = 1; k <= 11; ++k) linea(8, k, 1, QString("CONCEPTO %1").arg(k), k);
  FrmgensopLogica l;
  logica(l);
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  // Quantity "######0" in 7, the text in 21, the amount "###,##0.00" in 10.
  const auto c = [](int k) {
    return "      1 " + QString("CONCEPTO %1").arg(k).leftJustified(21) + " " +
           QString("%1,00").arg(k).rightJustified(10);
  };
  EXPECT_EQ(c(10), "      1 CONCEPTO 10                10,00");
  EXPECT_EQ(campo(1, "sop_fac"), "FRA NUM.-          8   Fecha: 05/03/2021" + QString(9, ' ') + ".");
  EXPECT_EQ(campo(1, "sop_op1"), registro(1, c(1), c(2), c(3)));
  EXPECT_EQ(campo(1, "sop_op2"), registro(2, c(4), c(5), c(6)));
  EXPECT_EQ(campo(1, "sop_op3"), registro(3, c(7), c(8), c(9)));
  EXPECT_EQ(campo(1, "sop_op4"), registro(4, c(10), c(11), b40));
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(campo(1, "sop_op" + QString::number(k)).size(), 162) << k;
}

TEST_F(RemesaPreparacion, AlColaboradorYNombresConApostrofo) {
  cliente(60, "AGENTE", kIban, 0, "", "CAIXESBBXXX");
  cliente(70, "O'NEILL", kIban);
  cliente(71, "D'ARCY", kIban, 33);
  factura(1, 10, 100);
  factura(2, 70, 20);
  factura(3, 71, 30);  // transfer: rejected with its name
  e.bd().execute("UPDATE CabFac SET Fac_Colab = 60 WHERE Fac_cod IN (1, 2)");
  factura(4, 10, 50);  // no collaborator: left out
  FrmgensopLogica l;
  logica(l);
  l.CambiaColaborador(true);
  l.P().colabora = "60";
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  // Each invoice is charged to the collaborator.
  EXPECT_EQ(e.cuenta("Soporte"), 2);
  EXPECT_EQ(e.cuenta("Soporte WHERE Sop_CodCli = 60 AND Sop_PorAgente = 'S' AND sop_cli = '000000000060'"), 2);
  EXPECT_TRUE(campo(1, "sop_nom").startsWith("AGENTE")) << campo(1, "sop_nom").toStdString();
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 4").toInt(), 0);
  // Names with an apostrophe go in and come back as typed.
  factura(5, 70, 25);
  FrmgensopLogica l2;
  logica(l2);
  l2.P().cliIni = "70";
  l2.P().cliFin = "71";
  ASSERT_EQ(l2.Genera(), Resultado::ConRechazos);
  EXPECT_TRUE(e.valor("SELECT sop_nom FROM Soporte WHERE Sop_CodCli = 70").toString().startsWith("O'NEILL"));
  EXPECT_TRUE(e.valor("SELECT Nombre FROM ErrSop WHERE Fac_Cod = 3").toString().startsWith("D'ARCY"));
}

TEST_F(RemesaPreparacion, DireccionEnLaPrimeraLineaYEntregas) {
  factura(7, 10, 100, 25.5);
  linea(7, 1, 1, "SERVICIO", 100);
  FrmgensopLogica l;
  logica(l);
  l.CambiaDir("S");
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  EXPECT_EQ(campo(1, "sop_pts"), "0000007450");
  EXPECT_EQ(campo(1, "sop_fac"), l.DireccionEmpresa + QString(9, ' ') + ".");
  EXPECT_EQ(l.DireccionEmpresa, QString("CL MAYOR-12").leftJustified(23) + " 15001 CORUÑA    ");
  // Line 1 the reference, then "ENTREGAS A CUENTA " before the invoice's own line.
  EXPECT_EQ(campo(1, "sop_op1"), registro(1, "FRA NUM.-          7   Fecha: 05/03/2021",
                                          "      1 " + QString("ENTREGAS A CUENTA ").leftJustified(21) + "      25,50",
                                          "      1 " + QString("SERVICIO").leftJustified(21) + "     100,00"));
}

// The invoices worked out by hand, stored as the invoice window stores them:
// each remittance line carries the invoice's total in cents and its record of
// taxes the bases, VAT and withholding as the totals panel shows them. A
// credit note is no collection and stays out.
TEST_F(RemesaPreparacion, LasDudereasCalculadasSeRemesanAlCentimo) {
  int n = 500;
  std::vector<std::pair<int, const testing_support::FacturaCalculada*>> remesadas;
  std::vector<int> noCaben;  // ten digits of cents hold up to 99.999.999,99
  for (const testing_support::FacturaCalculada& f : testing_support::FacturasCalculadas()) {
    if (f.tot < 0) continue;
    ++n;
    const bool cabe = f.tot <= 99999999.99;
    if (!cabe) noCaben.push_back(n);
    QString columnas = "Serie, Ejer, Fac_cod, Cli_cod, Fac_Colab, Fac_fec, Fac_tot, Fac_Ent, Fac_ban, Fac_LinSop, "
                       "Fac_est, Fac_Ret, Fac_Bas, Fac_dto";
    QString marcas = "'01', 2021, ?, 10, 0, ?, ?, 0, 1, 0, 'DEBIDA', ?, ?, ?";
    QVariantList v{n, QDate(2021, 3, 5), f.tot, f.ret, f.bas, f.dto};
    for (const testing_support::TramoCalculado& t : f.tramos) {
      const QString r = QString::number(int(t.tipo));
      columnas += ", fac_bas" + r + ", fac_cuo" + r;
      marcas += ", ?, ?";
      v << t.base << t.cuota;
    }
    e.bd().execute("INSERT INTO CabFac (" + columnas + ") VALUES (" + marcas + ")", v);
    int lin = 0;
    for (const testing_support::LineaCalculada& l : f.lineas) linea(n, ++lin, l.cantidad, "CONCEPTO", l.precio);
    if (cabe) remesadas.push_back({n, &f});
  }
  FrmgensopLogica l;
  logica(l);
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), noCaben.empty() ? Resultado::Hecho : Resultado::ConRechazos);
  // an amount the line cannot hold is left out with its reason, never cut
  for (const int num : noCaben) {
    EXPECT_EQ(e.valor("SELECT Error FROM ErrSop WHERE Fac_Cod = ?", {num}).toString().trimmed(),
              "Importe mayor de 99.999.999,99");
    EXPECT_TRUE(e.bd().query("SELECT sop_pts FROM Soporte WHERE Sop_NumFac = ?", {QString::number(num).rightJustified(10)})
                    ->eof());
  }
  for (const auto& [num, f] : remesadas) {
    SCOPED_TRACE(f->nombre);
    auto rs = e.bd().query("SELECT sop_pts, sop_op5 FROM Soporte WHERE Sop_NumFac = ?",
                           {QString::number(num).rightJustified(10)});
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0).toString(), QString::number(qint64(std::llround(f->tot * 100))).rightJustified(10, '0'));
    const QString op5 = rs->value(1).toString();
    EXPECT_TRUE(op5.contains(LineaBaseIva(f->panelBase))) << op5.toStdString();
    EXPECT_TRUE(op5.contains(ImporteEs(f->panelCuota).rightJustified(10))) << op5.toStdString();
    if (f->panelRetencion != 0) {
      EXPECT_TRUE(op5.contains(LineaRetencion(f->panelRetencion))) << op5.toStdString();
    }
  }
}

TEST_F(RemesaPreparacion, QuinceLineasLlenanHastaLaPosicionOnce) {
  factura(5, 10, 121);
  for (int i = 1; i <= 15; ++i) linea(5, i, 1, QString("LINEA %1").arg(i), i);
  linea(5, 16, 1, "TASA", 0, 12.5);
  FrmgensopLogica l;
  logica(l);
  FilaDuderea f;
  f.facCod = 5;
  f.serie = "01";
  f.ejer = 2021;
  l.PosicionConcepto = 1;
  l.CargaConceptos(f);
  EXPECT_EQ(l.PosicionConcepto, 17);
  EXPECT_EQ(l.TextoConcepto[11], "LINEA 11");
  EXPECT_EQ(l.TextoConcepto[12], "");
  l.VaciaConceptos();
  e.bd().execute("DELETE FROM LinFac WHERE Fac_Lin = 16");
  l.PosicionConcepto = 1;
  l.CargaConceptos(f);
  EXPECT_EQ(l.PosicionConcepto, 16);
  // Base 0 takes the fee; with fees controlled every line carries base plus fee.
  e.bd().execute("DELETE FROM LinFac WHERE Fac_Lin > 2");
  e.bd().execute("UPDATE LinFac SET fac_bas = 0, fac_rec = 12.5 WHERE Fac_Lin = 1");
  e.bd().execute("UPDATE LinFac SET fac_bas = 10, fac_rec = 2 WHERE Fac_Lin = 2");
  for (const QString& tasas : {QString("N"), QString("S")}) {
    MMain::ControlTasas = tasas;
    l.VaciaConceptos();
    l.PosicionConcepto = 1;
    l.CargaConceptos(f);
    EXPECT_DOUBLE_EQ(l.ImporteConcepto[1], 12.5);
    EXPECT_DOUBLE_EQ(l.ImporteConcepto[2], tasas == "S" ? 12 : 10);
  }
  MMain::ControlTasas = "N";
}

TEST_F(RemesaPreparacion, SeleccionYRechazos) {
  cliente(20, "TRANSFER", kIban, 33);
  cliente(30, "SINIBAN", "", 0, "", "");
  cliente(40, "CORTO", "ES9121000418450200", 0);
  cliente(50, "LETRAS", kIban, 0, "A12");
  cliente(60, "SOPORTE", kIban, 0, "4711");
  factura(1, 10, 10.05, 10);        // owes 0.05: left out
  factura(2, 10, 10.06, 10);        // owes 0.06: taken
  factura(3, 20, 50);               // transfer
  factura(4, 30, 50);               // no IBAN, no BIC
  factura(5, 40, 50);               // IBAN failing the check
  factura(6, 50, 50);               // remittance code that is not a number
  factura(7, 60, 50);               // remittance code 4711
  factura(8, 10, 50, 0, "PF");      // pro-forma series
  factura(9, 10, 50, 0, "01", 2021, QDate(2021, 3, 5), 2);  // another bank
  factura(10, 10, 50);
  e.bd().execute("UPDATE CabFac SET Fac_LinSop = 99 WHERE Fac_cod = 10");  // already in a line
  factura(11, 10, 50);
  e.bd().execute("UPDATE CabFac SET Fac_est = 'PAGADA' WHERE Fac_cod = 11");  // a domiciled client's, printed
  factura(12, 10, 50);
  e.bd().execute("UPDATE CabFac SET Fac_est = 'DEVUELTA' WHERE Fac_cod = 12");  // may be debited again
  FrmgensopLogica l;
  logica(l, "Incluir apuntes en la remesa");
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::ConRechazos);
  EXPECT_EQ(l.Rechazadas(), 4);
  std::set<int> tomadas;
  auto rs = e.bd().query("SELECT Fac_cod FROM CabFac WHERE Fac_LinSop > 0 AND Fac_LinSop <> 99");
  for (; !rs->eof(); rs->moveNext()) tomadas.insert(rs->value(0).toInt());
  EXPECT_EQ(tomadas, (std::set<int>{2, 7, 11, 12}));
  EXPECT_EQ(l.EnFichero(), 0);
  EXPECT_EQ(e.valor("SELECT sop_cli FROM Soporte WHERE Sop_CodCli = 60").toString(), "000000004711");
  auto motivo = [&](int fac) {
    return e.valor("SELECT Error FROM ErrSop WHERE Fac_Cod = ? AND Usuario = 'PC01'", {fac}).toString();
  };
  EXPECT_EQ(motivo(3), "Forma de pago Transferencia ");
  EXPECT_EQ(motivo(4), "Iban erróneo.  Bic erróneo.  ( 2100 ) ");
  EXPECT_EQ(motivo(5), "Iban erróneo.   ");
  EXPECT_EQ(motivo(6), "Código de soporte no numérico ");
  EXPECT_EQ(e.valor("SELECT cli_cod FROM ErrSop WHERE Fac_Cod = 3").toInt(), 20);
}

TEST_F(RemesaPreparacion, UnaSolaDudereaPorEjercicioSinFechas) {
  factura(1, 10, 50, 0, "01", 2020, QDate(2020, 6, 1));
  factura(1, 10, 60, 0, "01", 2021, QDate(2021, 6, 1));
  FrmgensopLogica l;
  logica(l);
  l.P().facIni = l.P().facFin = "1";
  l.P().fechaIni = l.P().fechaFin = QDate(2021, 2, 2);
  l.P().ejer = "20";
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  EXPECT_EQ(l.P().ejer, "2020");
  EXPECT_EQ(e.cuenta("Soporte"), 1);
  EXPECT_EQ(campo(1, "sop_pts"), "0000005000");
}

TEST_F(RemesaPreparacion, AgruparDosDudereasDelMismoCliente) {
  factura(1, 10, 100);
  factura(2, 10, 50, 0, "01", 2021, QDate(2021, 3, 25));
  e.bd().execute("UPDATE CabFac SET fac_ven = ? WHERE Fac_cod = 1", {QDate(2021, 4, 10)});
  FrmgensopLogica l;
  logica(l);
  l.P().recAgr = "S";
  l.P().desglose = false;
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  EXPECT_EQ(e.cuenta("Soporte"), 1);
  EXPECT_EQ(campo(1, "sop_pts"), "0000015000");
  EXPECT_EQ(campo(1, "Sop_Agrup"), "S");
  EXPECT_EQ(campo(1, "Sop_NumFac"), "AGRUPADO");
  EXPECT_EQ(campo(1, "sop_f02"), "         2");
  EXPECT_EQ(campo(1, "sop_fac"), QString(49, ' ') + ".");
  EXPECT_EQ(campo(1, "sop_op1"), registro(1, QString("SUS ZERORIVU Nº:1 - 2").leftJustified(40), b40, b40));
  EXPECT_EQ(campo(1, "sop_op5"), "");
  EXPECT_EQ(e.valor("SELECT FVenci FROM Soporte").toDate(), QDate(2021, 4, 10));  // the later due date stays
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_LinSop = 1"), 2);
  EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_LinSop = 1"), 2);
}

// Each invoice fits the receipt's ten digits of cents, their sum does not:
// 60.000.000,00 + 45.000.000,00 = 105.000.000,00 (10.500.000.000 cents, eleven
// digits). The second is left out naming the receipt, which keeps the first
// amount whole rather than a figure cut to its last ten digits; the third,
// 39.999.999,99, still fits beside the first (99.999.999,99).
TEST_F(RemesaPreparacion, UnReciboAgrupadoQueNoCabeRechazaLaDudereaSinCortarElImporte) {
  factura(1, 10, 60000000.00);
  factura(2, 10, 45000000.00);
  factura(3, 10, 39999999.99);
  FrmgensopLogica l;
  logica(l);
  l.P().recAgr = "S";
  l.P().desglose = false;
  ScriptedMessages m;
  m.allowUnscripted();
  ASSERT_EQ(l.Genera(), Resultado::ConRechazos);
  EXPECT_EQ(e.cuenta("Soporte"), 1);
  EXPECT_EQ(campo(1, "sop_pts"), "9999999999");
  EXPECT_EQ(e.valor("SELECT Error FROM ErrSop WHERE Fac_Cod = 2").toString().trimmed(),
            "Recibo 1 agrupado mayor de 99.999.999,99");
  EXPECT_EQ(e.cuenta("ErrSop"), 1);
  // The invoice left out owes as before and hangs on no receipt.
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 2").toInt(), 0);
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 2").toString(), "DEBIDA");
  EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_cod = 2"), 0);
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_LinSop = 1"), 2);
}

// An invoice whose header is gone when its line is to be written (deleted
// meanwhile; here in the build's own unit, as the selection's hold keeps
// another workstation out) is left out and named: no line, no receipt amount
// and no row of the remittance name it; the other invoice goes in.
TEST_F(RemesaPreparacion, UnaDudereaBorradaAlEscribirSuLineaQuedaFuera) {
  for (const char* agrupar : {"S", "N"}) {
    SCOPED_TRACE(agrupar);
    e.bd().execute("DELETE FROM Soporte");
    e.bd().execute("DELETE FROM SoporteAgr");
    e.bd().execute("DELETE FROM CabFac");
    factura(1, 10, 100);
    factura(2, 10, 50);
    FrmgensopLogica l;
    logica(l);
    l.P().recAgr = agrupar;
    l.P().desglose = false;
    l.Progreso = [&](const QString& t) {
      if (t == "Generando Duderea: 2") e.bd().execute("DELETE FROM CabFac WHERE Fac_cod = 2");
    };
    ScriptedMessages m;
    m.allowUnscripted();
    ASSERT_EQ(l.Genera(), Resultado::ConRechazos);
    EXPECT_EQ(e.valor("SELECT Error FROM ErrSop WHERE Fac_Cod = 2").toString().trimmed(), "Borrada desde otro puesto");
    EXPECT_EQ(e.cuenta("Soporte"), 1);
    EXPECT_EQ(campo(1, "sop_pts"), "0000010000");
    EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_cod = 2"), 0);
    EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_cod = 1"), 1);
  }
}

TEST_F(RemesaPreparacion, DatosDelClienteEnElSoporte) {
  factura(1, 10, 121, 0, "01", 2021, QDate(2021, 3, 5), 1, 15);
  e.bd().execute("UPDATE CabFac SET fac_ven = ? WHERE Fac_cod = 1", {QDate(2021, 4, 5)});
  linea(1, 1, 1, "CUOTA", 100);
  factura(2, 10, 20);
  FrmgensopLogica l;
  logica(l);
  l.CambiaDir("S");
  l.P().dircli = "S";
  l.P().recAgr = "S";
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  const QString cierre = QString(39, ' ') + "*";
  EXPECT_EQ(campo(1, "sop_fac"), "ORDENANTE CIF. " + QString("B15000000").leftJustified(24) + "*" + QString(8, ' ') + ".");
  const QString l2 = QString("CL MAYOR 12 - 2A").leftJustified(39) + "*";
  const QString l4 = QString("15001 CORUÑA - A CORUÑA").leftJustified(39) + "*";
  const QString l8 = "DATOS CLIENTE    CIF:  " + QString("00000010Z").rightJustified(15) + " *";
  const QString l12 = QString("CL REAL 3-1-B").leftJustified(39) + "*";
  const QString l14 = QString("15002 CORUÑA - A CORUÑA").leftJustified(39) + "*";
  // Two invoices joined: the list on the odd lines keeps the heading's blank.
  EXPECT_EQ(campo(1, "sop_op1"), registro(1, QString("SUS ZERORIVU Nº: 1 - 2").leftJustified(40), l2, b40));
  EXPECT_EQ(campo(1, "sop_op2"), registro(2, l4, b40, cierre));
  EXPECT_EQ(campo(1, "sop_op3").mid(28, 40), b40);
  EXPECT_EQ(campo(1, "sop_op3").mid(68, 40), l8);
  EXPECT_EQ(campo(1, "sop_op4").mid(108, 40), l12);
  EXPECT_EQ(campo(1, "sop_op5").mid(68, 40), l14);
  EXPECT_EQ(e.valor("SELECT FVenci FROM Soporte").toDate(), QDate(2021, 4, 5));  // the invoice's due date
}

TEST_F(RemesaPreparacion, DatosDelClienteUnaDudereaConRetencion) {
  factura(1, 10, 106, 0, "01", 2021, QDate(2021, 3, 5), 1, 15);
  linea(1, 1, 1, "CUOTA", 100);
  FrmgensopLogica l;
  logica(l);
  l.CambiaDir("S");
  l.P().dircli = "S";
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  EXPECT_EQ(campo(1, "sop_op1").mid(28, 40), "FRA NUM.-          1   Fecha: 05/03/2021");
  EXPECT_EQ(campo(1, "sop_op1").mid(108, 40), "      1 CUOTA                     100,00");
  EXPECT_EQ(campo(1, "sop_op4").mid(68, 40), "Total Retenciones.............     15,00");
  EXPECT_EQ(campo(1, "sop_op5").mid(28, 40), "Total Base I.V.A..............    100,00");
  EXPECT_EQ(campo(1, "sop_op5").mid(108, 40), "I.V.A...21%...................     21,00");
}

TEST_F(RemesaPreparacion, DebitoNoMarcaPagadaYSeIncluyeDesdeLaUltimaLinea) {
  MMain::DudereaDebito = "D";
  factura(1, 10, 100);
  e.bd().execute("INSERT INTO Soporte (Sop_Lin, Sop_CodCli, Sop_Mar) VALUES (17, 99, 'P')");
  FrmgensopLogica l;
  logica(l, "Incluir apuntes en la remesa");
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  EXPECT_EQ(campo(18, "sop_f02"), "         1");
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 1").toInt(), 18);
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 1").toString(), "DEBIDA");
}

TEST_F(RemesaPreparacion, NuevaRemesaDevuelveLasDudereasDeLaAnteriorSalvoLasLiquidadas) {
  std::vector<int> recalculadas;
  collections::Ganchos().RecalculaEstadoPago = [&](std::int32_t n, const QString&, std::int16_t) {
    recalculadas.push_back(n);
    e.bd().execute("UPDATE CabFac SET Fac_est = 'DEBIDA' WHERE Fac_cod = ?", {n});
  };
  factura(1, 10, 100);
  factura(2, 10, 50);
  FrmgensopLogica l;
  logica(l);
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  e.bd().execute("UPDATE Soporte SET Sop_Mar = 'L' WHERE Sop_Lin = 2");  // written to a bank file
  collections::fichero::CreaSoporteHistAgr(e.bd());
  e.bd().execute("INSERT INTO SoporteHistAgr (Soporte, fecha, Orden, Serie, Ejer, Fac_cod, Fac_LinSop) "
                 "VALUES ('REMESA', ?, 1, '01', 2021, 2, 2)",
                 {QDate(2021, 4, 1)});
  FrmgensopLogica l2;
  logica(l2);
  ASSERT_EQ(l2.Genera(), Resultado::Hecho);
  EXPECT_EQ(recalculadas, std::vector<int>{1});
  EXPECT_EQ(e.cuenta("Soporte"), 1);
  EXPECT_EQ(campo(1, "sop_f02"), "         1");
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 2").toInt(), 0);
  EXPECT_EQ(l2.EnFichero(), 1);
}

TEST_F(RemesaPreparacion, SinDudereasOSinBancoNadaCambia) {
  factura(1, 10, 100);
  FrmgensopLogica l;
  logica(l);
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  FrmgensopLogica l2;
  logica(l2);
  l2.P().serieIni = l2.P().serieFin = "ZZ";
  m.allowUnscripted();
  EXPECT_EQ(l2.Genera(), Resultado::SinDudereas);
  EXPECT_EQ(m.last().text, " No hay zerorivu en los rangos especificados. ");
  EXPECT_EQ(e.cuenta("Soporte"), 1);  // the new remittance did not empty the old one
  l2.P().banco = 1;
  EXPECT_EQ(l2.Genera(), Resultado::SinIban);
  EXPECT_EQ(m.last().text, "Imposible realizar el soporte del banco 00491500 de la empresa\r\nNO tiene cubierto el Iban");
  l2.P().banco = 3;
  EXPECT_EQ(l2.Genera(), Resultado::SinBanco);
  l2.P().banco = 2;
  EXPECT_EQ(l2.Genera(), Resultado::SinIban);
  l2.P().banco = -1;
  EXPECT_EQ(l2.Genera(), Resultado::CamposMal);
  EXPECT_EQ(m.last().text, "Debe especificar El banco a generar en el soporte");
  EXPECT_EQ(e.cuenta("Soporte"), 1);
}

TEST_F(RemesaPreparacion, UnFalloEnMedioLoDejaTodoComoEstaba) {
  factura(1, 10, 100);
  FrmgensopLogica l0;
  logica(l0);
  ScriptedMessages m;
  ASSERT_EQ(l0.Genera(), Resultado::Hecho);
  for (int i = 2; i <= 5; ++i) factura(i, 10, 10 * i);
  const auto antes = [&] {
    QStringList v;
    for (const QString& sql : {QString("SELECT COUNT(*) FROM Soporte"), QString("SELECT COUNT(*) FROM SoporteAgr"),
                               QString("SELECT SUM(Fac_LinSop) FROM CabFac"),
                               QString("SELECT COUNT(*) FROM CabFac WHERE Fac_est = 'PAGADA'")})
      v << e.valor(sql).toString();
    return v;
  };
  const QStringList foto = antes();
  for (const QString& caption : {QString("Generar remesa"), QString("Incluir apuntes en la remesa")}) {
    FrmgensopLogica l;
    logica(l, caption);
    int n = 0;
    l.Progreso = [&](const QString& t) {
      if (t.startsWith("Generando") && ++n == 3) throw std::runtime_error("corte de luz");
    };
    EXPECT_THROW(l.Genera(), std::runtime_error);
    EXPECT_EQ(antes(), foto) << caption.toStdString();
  }
  EXPECT_FALSE(e.bd().inTransaction());
}

TEST_F(RemesaPreparacion, ContabilizaUnaVezLasTomadasYSuFalloNoDeshaceLaRemesa) {
  MMain::ContabilizarAlEmitir = true;
  cliente(20, "TRANSFER", kIban, 33);
  factura(1, 10, 10);
  factura(2, 20, 20);  // rejected: not posted
  factura(3, 10, 30);
  std::vector<int> anadidas;
  int contabilizaciones = 0;
  collections::Ganchos().AnadeTblCtbl = [&](const QString&, std::int32_t n, std::int16_t ej) {
    EXPECT_EQ(ej, 2021);
    anadidas.push_back(n);
  };
  collections::Ganchos().ContabilizaTblCtbl = [&] {
    ++contabilizaciones;
    throw std::runtime_error("sin enlace contable");
  };
  FrmgensopLogica l;
  logica(l);
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::ConRechazos);
  EXPECT_EQ(anadidas, (std::vector<int>{1, 3}));
  EXPECT_EQ(contabilizaciones, 1);
  EXPECT_EQ(l.ErrorContabilizacion(), "sin enlace contable");
  EXPECT_EQ(e.cuenta("Soporte"), 2);
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_est = 'PAGADA'"), 2);
  EXPECT_FALSE(e.bd().inTransaction());
  // Without posting on emission nothing is handed over.
  MMain::ContabilizarAlEmitir = false;
  factura(4, 10, 40);
  FrmgensopLogica l2;
  logica(l2, "Incluir apuntes en la remesa");
  ASSERT_EQ(l2.Genera(), Resultado::ConRechazos);
  EXPECT_EQ(contabilizaciones, 1);
  EXPECT_EQ(l2.ErrorContabilizacion(), "");
}

TEST_F(RemesaPreparacion, DosPuestosIncluyenALaVezSinRepetirLinea) {
  const int clientes = 24;
  for (int c = 100; c < 100 + clientes; ++c) {
    cliente(c, QString("CLI%1").arg(c), kIban);
    factura(c, c, 10);
    factura(1000 + c, c, 20);
  }
  e.bd().execute("DELETE FROM Clientes WHERE Cli_cod = 10");
  QProcess p1, p2;
  p1.start(REMESA_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "100", "115", "PC01"});
  p2.start(REMESA_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "108", "123", "PC02"});
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  EXPECT_EQ(p1.exitCode(), 0) << p1.readAllStandardError().toStdString() << p1.readAllStandardOutput().toStdString();
  EXPECT_EQ(p2.exitCode(), 0) << p2.readAllStandardError().toStdString() << p2.readAllStandardOutput().toStdString();
  // Each client one grouped line, each invoice once.
  EXPECT_EQ(e.cuenta("Soporte"), clientes);
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Sop_CodCli) FROM Soporte").toInt(), clientes);
  EXPECT_EQ(e.valor("SELECT MAX(Sop_Lin) FROM Soporte").toInt(), clientes);
  EXPECT_EQ(e.cuenta("SoporteAgr"), 2 * clientes);
  EXPECT_EQ(e.cuenta("Soporte WHERE sop_pts = '0000003000' AND Sop_NumFac = 'AGRUPADO'"), clientes);
}

// Two users of one computer (a terminal server), each a program of its own,
// build one after the other: each keeps the list of the invoices it left out.
TEST_F(RemesaPreparacion, DosUsuariosDeUnEquipoGuardanCadaUnoSusRechazos) {
  cliente(20, "TRANSFER ANA", kIban, 33);
  cliente(21, "TRANSFER LUIS", kIban, 33);
  factura(1, 20, 10.05);
  factura(2, 21, 20.05);
  for (const char* puesto : {"PC01:ana", "PC01:luis"}) {
    const QString cli = QString(puesto).endsWith("ana") ? "20" : "21";
    QProcess p;
    p.start(REMESA_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", cli, cli, puesto});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString() << p.readAllStandardOutput().toStdString();
  }
  EXPECT_EQ(e.cuenta("ErrSop"), 2);
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Usuario) FROM ErrSop").toInt(), 2);
}

// The file window of this workstation waits on its question while another
// workstation, a process of its own, starts a new remittance: the file is
// refused and writes nothing; the next try sends the new remittance, and no
// invoice is ever in two files.
TEST_F(RemesaPreparacion, UnaRemesaNuevaDeOtroPuestoMientrasTantoRechazaElFichero) {
  for (int c = 100; c < 104; ++c) {
    cliente(c, QString("CLI%1").arg(c), kIban);
    factura(c, c, 10.05 + c);
  }
  struct Vuelve {
    QString entrega = MMain::EntregaSoporte;
    seam::Presenter presentador;
    bool puesto = false;
    ~Vuelve() {
      MMain::EntregaSoporte = entrega;
      if (puesto) seam::setPresenter(presentador);
    }
  } vuelve;
  MMain::DudereaDebito = "N";
  MMain::EntregaSoporte = "S";
  {
    FrmgensopLogica l;
    logica(l);
    l.P().cliIni = "100";
    l.P().cliFin = "101";
    ScriptedMessages m;
    m.allowUnscripted();
    ASSERT_EQ(l.Genera(), Resultado::Hecho);
  }
  ASSERT_EQ(e.cuenta("Soporte WHERE Sop_Mar = 'P'"), 2);
  QDir().mkpath(paths::local("C:\\Remesas"));
  auto ventana = [] {
    auto v = std::make_unique<collections::FrmgendisLogica>();
    v->Hoy = [] { return QDate(2021, 3, 10); };
    v->Carga();
    v->EligeNorma(3);
    v->CambiaExtension("TXT");
    v->P().txtRuta = "C:\\Remesas";
    v->P().Txtfiche = "MAR21";
    v->P().Txtfcon = QDate(2021, 3, 10);
    v->P().Txtfeccar = QDate(2021, 3, 15);
    return v;
  };
  bool otroPuesto = true;
  QStringList mensajes;
  vuelve.puesto = true;
  vuelve.presentador = seam::setPresenter([&](const seam::Request& r) {
    mensajes << r.text;
    if (r.text.contains("cobradas") && otroPuesto) {
      QProcess p;
      p.start(REMESA_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "102", "103", "PC02", "nueva"});
      EXPECT_TRUE(p.waitForFinished(120000));
      EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
      EXPECT_TRUE(p.readAllStandardOutput().contains("RESULT 4"));  // Hecho
    }
    return seam::Answer{r.text.contains("cobradas") ? int(seam::Yes) : int(seam::Ok)};
  });
  auto v = ventana();
  EXPECT_FALSE(v->Acepta());
  ASSERT_FALSE(mensajes.isEmpty());
  EXPECT_TRUE(mensajes.last().contains("Otro puesto")) << mensajes.last().toStdString();
  EXPECT_EQ(e.cuenta("SoporteHist"), 0);
  EXPECT_EQ(e.cuenta("Entregas"), 0);
  EXPECT_EQ(e.cuenta("Soporte WHERE Sop_Mar = 'P' AND Sop_CodCli IN (102, 103)"), 2);
  // The next try sends what the remittance holds now.
  otroPuesto = false;
  auto v2 = ventana();
  EXPECT_TRUE(v2->Acepta()) << mensajes.last().toStdString();
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Sop_CodCli) FROM SoporteHist").toInt(), 2);
  EXPECT_EQ(e.cuenta("SoporteHist WHERE Sop_CodCli IN (102, 103)"), 2);
  EXPECT_EQ(e.cuenta("Entregas WHERE Ent_Fac IN (100, 101)"), 0);
  EXPECT_NEAR(e.valor("SELECT SUM(Ent_Importe) FROM Entregas").toDouble(), 112.05 + 113.05, 0.001);
  EXPECT_EQ(e.cuenta("Soporte WHERE Sop_Mar = 'L'"), 2);
}

TEST_F(RemesaPreparacion, LaPrimeraGeneracionCreaLasTablasDeTrabajo) {
  e.bd().execute("DROP TABLE SoporteAgr");
  e.bd().execute("ALTER TABLE Soporte DROP COLUMN FVenci");
  factura(1, 10, 100);
  FrmgensopLogica l;
  logica(l);
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  EXPECT_EQ(e.cuenta("SoporteAgr"), 1);
  EXPECT_EQ(e.cuenta("ErrSop"), 0);
  // Without due date the line falls due on the invoice date.
  EXPECT_EQ(e.valor("SELECT FVenci FROM Soporte").toDate(), QDate(2021, 3, 5));
  // A second build creates nothing and finds what the first left.
  FrmgensopLogica l2;
  logica(l2, "Incluir apuntes en la remesa");
  factura(2, 10, 50);
  ASSERT_EQ(l2.Genera(), Resultado::Hecho);
  EXPECT_EQ(e.cuenta("SoporteAgr"), 2);
}

TEST_F(RemesaPreparacion, MuchasDudereasAgrupadasSoloCuentanEnElImporte) {
  // 70 invoices of one client grouped: numbers that do not fit in lines 1 to
  // 15 are counted in the amount and not listed. Each number joins the line
  // trimmed, so after the first the blank before it goes.
  for (int i = 1; i <= 70; ++i) factura(100000 + i, 10, 10);
  FrmgensopLogica l;
  logica(l);
  l.P().recAgr = "S";
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  EXPECT_EQ(e.cuenta("Soporte"), 1);
  EXPECT_EQ(campo(1, "sop_pts"), "0000070000");
  const QString op1 = campo(1, "sop_op1");
  EXPECT_EQ(op1.mid(28, 40), QString("SUS ZERORIVU Nº:100001 -100002").leftJustified(40));
  EXPECT_EQ(op1.mid(68, 40), QString("100003 -100004 -100005 -100006").leftJustified(40));
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(campo(1, "sop_op" + QString::number(k)).size(), 162) << k;
  EXPECT_EQ(campo(1, "sop_op5"), "");
  EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_LinSop = 1"), 70);
}

TEST_F(RemesaPreparacion, ListadoDeRechazosDeEstePuesto) {
  cliente(20, "TRANSFER", kIban, 33);
  factura(3, 20, 50);
  // Another workstation's rejection stays out of this one's listing.
  e.bd().execute("CREATE TABLE ErrSop (Serie NVarChar(2), Fac_Cod Int,cli_cod Int,Nombre Nvarchar(50),Error "
                 "NVarChar(50), Usuario NVarChar(20))");
  e.bd().execute("INSERT INTO ErrSop VALUES ('01', 99, 1, 'OTRO', 'Iban erróneo.   ', 'PC02')");
  FrmgensopLogica l;
  logica(l);
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::ConRechazos);
  MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
  QDir().mkpath(MMain::RutaPrograma + "/informes");
  QFile::copy(testing_support::sourceDir() + "/data/informes/LerrGenSop.json",
              MMain::RutaPrograma + "/informes/LerrGenSop.json");
  // The formulas the listing gets, then the report over ErrSop.
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  for (const auto& [n, v] : {std::pair<QString, QString>{"empresa", "7 - EMPRESA"}, {"usuario", "PC01"}, {"puesto", "PC01"}}) {
    TorRCom::AnadeAVector(MICrystal::NombresFormulas, n);
    TorRCom::AnadeAVector(MICrystal::ValoresFormulas, v);
  }
  const auto informe = MICrystal::PreparaInforme("ErrSop", e.bd(), "LerrGenSop.rpt", {});
  QStringList textos;
  for (const auto& p : informe->layout().pages)
    for (const auto& i : p.items) textos << i.text;
  EXPECT_TRUE(textos.contains("Forma de pago Transferencia ")) << textos.join("|").toStdString();
  EXPECT_TRUE(textos.contains("7 - EMPRESA"));
  EXPECT_FALSE(textos.contains("OTRO"));
  MMain::RutaPrograma.clear();
}

// ---- the review window's logic ----------------------------------------------------

class Revision : public RemesaPreparacion {
 protected:
  void SetUp() override {
    RemesaPreparacion::SetUp();
    cliente(20, "PEREZ", kIban);
    collections::Ganchos().RecalculaEstadoPago = [this](std::int32_t n, const QString& s, std::int16_t ej) {
      recalculadas.push_back(n);
      e.bd().execute("UPDATE CabFac SET Fac_est = 'DEBIDA' WHERE Fac_cod = ? AND Serie = ? AND Ejer = ?", {n, s, int(ej)});
    };
    factura(1, 10, 100);
    factura(2, 10, 50);
    factura(3, 20, 30);
    FrmgensopLogica l;
    logica(l);
    l.P().recAgr = "S";
    ScriptedMessages m;
    ASSERT_EQ(l.Genera(), Resultado::Hecho);  // line 1: invoices 1 and 2; line 2: invoice 3
  }
  QStringList lineas(const QString& marca, const QString& orden = {}) {
    db::Params v;
    auto rs = e.bd().query(FrmsopmarLogica::SentenciaApuntes(marca, orden, v), v);
    QStringList r;
    for (; !rs->eof(); rs->moveNext())
      r << rs->value("Sop_Lin").toString() + ":" + rs->value("NumFac").toString() + ":" +
               QString::number(rs->value("Im").toDouble());
    return r;
  }
  // The preparation as it stands, copied into the history under that name.
  void aHistorico(const QString& nombre, const QDate& fecha) {
    e.bd().execute("INSERT INTO SoporteHist SELECT *, ?, ?, 1, 'G' FROM Soporte", {nombre, fecha});
    e.bd().execute("INSERT INTO SoporteHistAgr SELECT *, ?, ?, 1 FROM SoporteAgr", {nombre, fecha});
  }
  // Lines, grouped invoices and the invoices' links and states.
  QStringList foto() {
    QStringList v;
    for (const QString& sql :
         {QString("SELECT Sop_Lin, Sop_Mar, sop_pts, Sop_NumFac FROM Soporte ORDER BY Sop_Lin"),
          QString("SELECT Serie, Fac_cod, Fac_LinSop FROM SoporteAgr ORDER BY Serie, Fac_cod"),
          QString("SELECT Fac_cod, Fac_LinSop, Fac_est FROM CabFac ORDER BY Serie, Fac_cod")}) {
      QStringList filas;
      for (auto rs = e.bd().query(sql); !rs->eof(); rs->moveNext())
        filas << rs->value(0).toString() + ":" + rs->value(1).toString() + ":" + rs->value(2).toString();
      v << filas.join("|");
    }
    return v;
  }
  std::vector<int> recalculadas;
};

TEST_F(Revision, FiltroMarcasYTotal) {
  EXPECT_EQ(lineas("P"), (QStringList{"1:AGRUPADO:150", "2:3:30"}));  // the last invoice's reference
  EXPECT_EQ(lineas("P", "Im, sop_f02"), (QStringList{"2:3:30", "1:AGRUPADO:150"}));
  EXPECT_EQ(lineas("T", "Nom, sop_f02"), (QStringList{"1:AGRUPADO:150", "2:3:30"}));
  EXPECT_DOUBLE_EQ(FrmsopmarLogica::CalculaTotal("P"), 180);
  FrmsopmarLogica::MarcaApunte(2, "D");
  EXPECT_EQ(lineas("P"), QStringList{"1:AGRUPADO:150"});
  EXPECT_EQ(lineas("D"), QStringList{"2:3:30"});
  EXPECT_DOUBLE_EQ(FrmsopmarLogica::CalculaTotal("P"), 150);
  EXPECT_DOUBLE_EQ(FrmsopmarLogica::CalculaTotal("L"), 0);
  EXPECT_DOUBLE_EQ(FrmsopmarLogica::CalculaTotal("T"), 180);
  EXPECT_EQ(FrmsopmarLogica::MarcaFiltro(3), "T");
  // The cursor after marking: the next reference, or back to the first row.
  EXPECT_EQ(FrmsopmarLogica::FilaTrasMarcar({"         3", "        12"}, "         5"), 1);
  EXPECT_EQ(FrmsopmarLogica::FilaTrasMarcar({"         3", "        12"}, "        40"), 0);
  EXPECT_EQ(FrmsopmarLogica::FilaTrasMarcar({}, "         5"), -1);
  EXPECT_EQ(FrmsopmarLogica::EtiquetaCuenta(kIban, "21000418", "450200051332"),
            "Iban abono.: " + kIban + " (21000418 450200051332)");
}

TEST_F(Revision, TipoDeAdeudoEnTodasLasLineasDelClienteYReferencia) {
  e.bd().execute("UPDATE soporte SET sop_mar = 'L' WHERE Sop_Lin = 2");
  FrmsopmarLogica::GrabaTipoAdeudo("FRST", 20, "         3");
  EXPECT_EQ(campo(2, "Sop_c1"), "FRST");
  EXPECT_EQ(campo(1, "Sop_c1"), "RCUR");
}

TEST_F(Revision, BorrarUnApunteQuitaSusEnlacesYLasDudereasVuelvenADeber) {
  FrmsopmarLogica::BorraApunte(1);
  EXPECT_EQ(e.cuenta("Soporte"), 1);
  EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_LinSop = 1"), 0);
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_LinSop = 1"), 0);
  EXPECT_EQ(recalculadas, (std::vector<int>{1, 2}));
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_est = 'PAGADA'"), 1);
  // A line already written to a bank file: its invoice stays paid, and no
  // later build debits it again.
  e.bd().execute("UPDATE soporte SET sop_mar = 'L' WHERE Sop_Lin = 2");
  aHistorico("REM1", QDate(2021, 3, 31));
  FrmsopmarLogica::BorraApunte(2);
  EXPECT_EQ(e.cuenta("Soporte"), 0);
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 3").toString(), "PAGADA");
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_LinSop <> 0"), 0);
  // Freed invoices enter the next build again.
  FrmgensopLogica l;
  logica(l, "Incluir apuntes en la remesa");
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  EXPECT_EQ(e.cuenta("SoporteAgr"), 2);
  EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_cod = 3"), 0);
  EXPECT_EQ(l.EnFichero(), 1);
}

TEST_F(Revision, RestaurarUnaRemesaDelHistorico) {
  const QDate fecha(2021, 3, 31);
  aHistorico("REM1", fecha);
  e.bd().execute("INSERT INTO SoporteHist (Soporte, Fecha, Orden, Sop_Lin, sop_pts) VALUES ('VIEJA', ?, 1, 1, '0000001000')",
                 {QDate(2020, 5, 1)});
  auto rs = e.bd().query(FrmsopmarLogica::SentenciaHistorico());
  ASSERT_EQ(rs->recordCount(), 1);  // only the working year
  EXPECT_EQ(rs->value("Soporte").toString(), "REM1");
  EXPECT_DOUBLE_EQ(rs->value("Total").toDouble(), 180);
  // Another preparation in the meantime: the invoices the history holds are
  // left out of it.
  FrmsopmarLogica::BorraApunte(1);
  FrmsopmarLogica::BorraApunte(2);
  factura(4, 20, 40);
  FrmgensopLogica l;
  logica(l);
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  recalculadas.clear();
  ASSERT_TRUE(FrmsopmarLogica::RestauraHistorico({"REM1", 1, fecha}));
  EXPECT_EQ(l.EnFichero(), 3);
  // The discarded preparation's invoice owes again.
  EXPECT_EQ(recalculadas, (std::vector<int>{4}));
  EXPECT_EQ(lineas("T"), (QStringList{"1:AGRUPADO:150", "2:3:30"}));
  EXPECT_EQ(e.cuenta("SoporteAgr"), 3);
  for (int fac : {1, 2}) EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = ?", {fac}).toInt(), 1);
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 3").toInt(), 2);  // a single-invoice line too
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 4").toInt(), 0);
  EXPECT_EQ(campo(1, "sop_op1"), e.valor("SELECT sop_op1 FROM SoporteHist WHERE Sop_Lin = 1 AND Soporte = 'REM1'").toString());
}

TEST_F(Revision, RestaurarDosVecesLaMismaRemesaNoDejaQueSeAdeudeOtraVez) {
  const QDate fecha(2021, 3, 31);
  aHistorico("REM1", fecha);
  const QStringList antes = foto();
  for (int vez = 1; vez <= 2; ++vez) {
    ASSERT_TRUE(FrmsopmarLogica::RestauraHistorico({"REM1", 1, fecha}));
    EXPECT_EQ(foto(), antes) << vez;  // links, grouped rows and "PAGADA" as the build left them
  }
  for (int fac : {1, 2, 3})
    EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = ?", {fac}).toString(), "PAGADA") << fac;
  EXPECT_EQ(e.cuenta("SoporteAgr"), 3);
  // Written to a bank file, then a new remittance: only the new invoice is taken.
  e.bd().execute("UPDATE Soporte SET Sop_Mar = 'L'");
  factura(5, 10, 70);
  FrmgensopLogica l;
  logica(l);
  ScriptedMessages m;
  ASSERT_EQ(l.Genera(), Resultado::Hecho);
  EXPECT_EQ(e.cuenta("Soporte"), 1);
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_LinSop <> 0"), 1);
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 5").toInt(), 1);
  // A company that debits without marking paid keeps the states.
  MMain::DudereaDebito = "D";
  e.bd().execute("UPDATE CabFac SET Fac_est = 'DEBIDA'");
  ASSERT_TRUE(FrmsopmarLogica::RestauraHistorico({"REM1", 1, fecha}));
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_est = 'PAGADA'"), 0);
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_LinSop <> 0"), 3);
}

TEST_F(Revision, SinFechaORemesaDesconocidaNoSeRestauraNada) {
  EXPECT_EQ(FrmsopmarLogica::FechaElegida("31/03/2021"), QDate(2021, 3, 31));
  EXPECT_EQ(FrmsopmarLogica::FechaElegida("2021-03-31T00:00:00"), QDate(2021, 3, 31));
  EXPECT_FALSE(FrmsopmarLogica::FechaElegida("31.03.21").isValid());
  EXPECT_FALSE(FrmsopmarLogica::FechaElegida("").isValid());
  aHistorico("REM1", QDate(2021, 3, 31));
  const QStringList antes = foto();
  EXPECT_FALSE(FrmsopmarLogica::RestauraHistorico({"REM1", 1, QDate()}));
  EXPECT_FALSE(FrmsopmarLogica::RestauraHistorico({"REM1", 1, QDate(2021, 3, 30)}));
  EXPECT_FALSE(FrmsopmarLogica::RestauraHistorico({"OTRA", 1, QDate(2021, 3, 31)}));
  EXPECT_EQ(foto(), antes);
  EXPECT_TRUE(recalculadas.empty());
}

TEST_F(Revision, UnFalloAlBorrarOAlRestaurarLoDejaTodoComoEstaba) {
  aHistorico("REM1", QDate(2021, 3, 31));
  FrmsopmarLogica::MarcaApunte(2, "D");
  const QStringList antes = foto();
  ScriptedMessages m;
  m.allowUnscripted();
  // The grouped invoices of the history are gone: the restore fails after
  // emptying the preparation and copying the lines.
  e.bd().execute("DROP TABLE SoporteHistAgr");
  EXPECT_ANY_THROW(FrmsopmarLogica::RestauraHistorico({"REM1", 1, QDate(2021, 3, 31)}));
  EXPECT_FALSE(e.bd().inTransaction());
  EXPECT_EQ(foto(), antes);
  // The deletion fails after the line went and its invoices owe again.
  recalculadas.clear();
  e.bd().execute("UPDATE CabFac SET Fac_LinSop = 9 WHERE Fac_cod = 3");
  e.bd().execute("UPDATE Soporte SET Sop_Lin = 9 WHERE Sop_Lin = 2");
  e.bd().execute("UPDATE SoporteAgr SET Fac_LinSop = 9 WHERE Fac_LinSop = 2");
  const QStringList antes2 = foto();
  collections::Ganchos().RecalculaEstadoPago = [&](std::int32_t n, const QString& s, std::int16_t ej) {
    e.bd().execute("UPDATE CabFac SET Fac_est = 'DEBIDA' WHERE Fac_cod = ? AND Serie = ? AND Ejer = ?", {n, s, int(ej)});
    if (n == 2) throw std::runtime_error("corte de luz");
  };
  EXPECT_ANY_THROW(FrmsopmarLogica::BorraApunte(1));  // invoice 1 already owed again
  EXPECT_EQ(foto(), antes2);
  collections::Ganchos().RecalculaEstadoPago = nullptr;
  e.bd().execute("DROP TABLE SoporteAgr");
  EXPECT_ANY_THROW(FrmsopmarLogica::BorraApunte(9));
  EXPECT_FALSE(e.bd().inTransaction());
  EXPECT_EQ(e.cuenta("Soporte WHERE Sop_Lin = 9"), 1);
  EXPECT_EQ(e.valor("SELECT Fac_LinSop FROM CabFac WHERE Fac_cod = 3").toInt(), 9);
}

TEST(ContenidoSoporte, ErroresAlLeerElFichero) {
  QTemporaryDir d;
  EXPECT_EQ(FrmsopmarLogica::NumeroErrorFichero(d.filePath("quitado.txt")), 52);
  EXPECT_EQ(FrmsopmarLogica::NumeroErrorFichero(d.path()), 75);
  EXPECT_EQ(FrmsopmarLogica::MensajeErrorFichero(52, "No se puede abrir"), "Inserte el disco en la unidad:");
  EXPECT_EQ(FrmsopmarLogica::MensajeErrorFichero(75, "No se puede abrir X"), "Error: 75\nNo se puede abrir X");
}

}  // namespace

// The other workstation deleting an invoice: run only as the child of the
// test below, on the company database it names.
TEST(RemesaPreparacionHijo, BorraLaDuderea) {
  const QString cadena = qEnvironmentVariable("MORVAN_HIJO_CADENA");
  if (cadena.isEmpty()) GTEST_SKIP() << "child of UnaDudereaBorradaAMitadNoSeCarga";
  db::Connection c(cadena);
  db::Transaction t(c);
  c.execute("DELETE FROM LinFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = 3");
  std::printf("BORRADAS=%lld\n", c.execute("DELETE FROM CabFac WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = 3").rows());
  t.commit();
}

// Another workstation deletes an invoice the build has selected but not
// reached: whichever comes first, no line debits an invoice that is gone;
// one deleted first is listed with those left out.
TEST_F(RemesaPreparacion, UnaDudereaBorradaAMitadNoSeCarga) {
  cliente(20, "OTRO", kIban);
  factura(2, 10, 50);
  factura(3, 20, 60);
  FrmgensopLogica l;
  logica(l);
  QProcess hijo;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVAN_HIJO_CADENA", MMain::ConexionEmpresa);
  hijo.setProcessEnvironment(env);
  bool borradaAntes = false;
  l.Progreso = [&](const QString& t) {
    if (t != "Generando Duderea: 3") return;
    hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RemesaPreparacionHijo.BorraLaDuderea"});
    ASSERT_TRUE(hijo.waitForStarted());
    // Where the deletion need not wait for this build, it ends before the build goes on.
    borradaAntes = hijo.waitForFinished(5000);
  };
  ScriptedMessages m;
  m.allowUnscripted();
  const Resultado r = l.Genera();
  ASSERT_TRUE(hijo.state() == QProcess::NotRunning || hijo.waitForFinished(120000));
  ASSERT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardError().toStdString();
  EXPECT_TRUE(hijo.readAllStandardOutput().contains("BORRADAS=1"));
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_cod = 3"), 0);
  EXPECT_EQ(e.cuenta("Soporte WHERE Sop_CodCli = 10"), 1);
  if (borradaAntes) {
    // Deleted before the build reached it: not debited, and said.
    EXPECT_EQ(r, Resultado::ConRechazos);
    EXPECT_EQ(e.cuenta("Soporte WHERE Sop_CodCli = 20"), 0);
    EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_cod = 3"), 0);
    EXPECT_EQ(e.valor("SELECT Error FROM ErrSop WHERE Fac_Cod = 3").toString(), "Borrada desde otro puesto ");
  } else {
    // The deletion waited for the build (one writer at a time).
    EXPECT_EQ(r, Resultado::Hecho);
  }
}

// The other workstation's "Borrar" of the invoice control window: run only
// as the child of the test below, holding the invoice by the identity its
// list loaded.
TEST(RemesaPreparacionHijo, BorraDesdeElControl) {
  const QString cadena = qEnvironmentVariable("MORVAN_HIJO_CONTROL");
  if (cadena.isEmpty()) GTEST_SKIP() << "child of ElBorradoDelControlEsperaALaRemesaYSeRechaza";
  MMain::ConexionEmpresa = cadena;
  MMain::ConexionBDEmpresa().open(cadena);
  std::printf("BORRANDO\n");
  std::fflush(stdout);
  const QString no = RutComu::BorraDuderea(
      3, "01", 2021, {{QStringLiteral("Fac_RegId"), qEnvironmentVariable("MORVAN_HIJO_IDENTIDAD")}});
  std::printf("NO=%s\n", qPrintable(no.simplified()));
  std::fflush(stdout);
}

// The control window's "Borrar" at another workstation of an invoice this
// build is putting into the remittance waits for the build, then is refused:
// the invoice stands and the remittance names no deleted invoice.
TEST_F(RemesaPreparacion, ElBorradoDelControlEsperaALaRemesaYSeRechaza) {
  cliente(20, "OTRO", kIban);
  factura(2, 10, 50);
  factura(3, 20, 60);
  // What the control window's list loaded with the row.
  const QString identidad = RutComu::IdentidadDuderea(e.bd(), "01", 2021, 3).front().second.toString();
  FrmgensopLogica l;
  logica(l);
  QProcess hijo;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVAN_HIJO_CONTROL", MMain::ConexionEmpresa);
  env.insert("MORVAN_HIJO_IDENTIDAD", identidad);
  hijo.setProcessEnvironment(env);
  l.Progreso = [&](const QString& t) {
    if (t != "Generando Duderea: 2") return;
    hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RemesaPreparacionHijo.BorraDesdeElControl"});
    ASSERT_TRUE(hijo.waitForStarted());
    QByteArray salida;
    while (!salida.contains("BORRANDO")) {
      ASSERT_TRUE(hijo.waitForReadyRead(60000)) << hijo.readAllStandardError().toStdString();
      salida += hijo.readAllStandardOutput();
    }
    hijo.setProperty("salida", salida);
    if (e.bd().engine() != db::Engine::PostgreSQL) return;
    // On the server, until its deletion waits for this build's hold on the invoice.
    db::Connection mira(MMain::ConexionEmpresa);
    while (mira.query("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND pid IN "
                      "(SELECT pid FROM pg_stat_activity WHERE datname = current_database())")
               ->value(0)
               .toInt() == 0) {
      ASSERT_EQ(hijo.state(), QProcess::Running) << hijo.readAllStandardError().toStdString();
      QThread::yieldCurrentThread();
    }
  };
  ScriptedMessages m;
  m.allowUnscripted();
  EXPECT_EQ(l.Genera(), Resultado::Hecho);
  ASSERT_TRUE(hijo.waitForFinished(120000));
  ASSERT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardError().toStdString();
  const QByteArray salida = hijo.property("salida").toByteArray() + hijo.readAllStandardOutput();
  EXPECT_TRUE(salida.contains("NO=") && salida.contains("remesa que se prepara")) << salida.toStdString();
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_cod = 3"), 1);
  EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_cod = 3"), 1);
  EXPECT_EQ(e.cuenta("SoporteAgr WHERE Fac_cod NOT IN (SELECT Fac_cod FROM CabFac)"), 0);
}

// The invoices worked out by hand, remitted and written to the bank's pain
// file in companies of 2, 3 and 4 decimals: the file passes the schema and
// each collection is the invoice's total to the cent, their sum its control
// sum. A credit note is no collection; a total past the line's ten digits of
// cents is refused by the remittance (tested above).
TEST_F(RemesaPreparacion, LasDudereasCalculadasVanAlFicheroSepaAlCentimo) {
  struct Vuelve {
    int decimales = MMain::DecimalesEmpresa;
    QString entrega = MMain::EntregaSoporte;
    ~Vuelve() { MMain::DecimalesEmpresa = decimales, MMain::EntregaSoporte = entrega; }
  } vuelve;
  MMain::DudereaDebito = "N";
  MMain::EntregaSoporte = "N";
  QDir().mkpath(paths::local("C:\\Remesas"));
  int n = 700;
  for (const int decimales : {2, 3, 4}) {
    SCOPED_TRACE(decimales);
    MMain::DecimalesEmpresa = decimales;
    const int cli = 30 + decimales;
    cliente(cli, QString("CLI%1").arg(cli), kIban);
    QStringList esperados;
    long long centimos = 0;
    for (const testing_support::FacturaCalculada& f : testing_support::FacturasCalculadas()) {
      if (f.tot < 0 || f.tot > 99999999.99) continue;
      ++n;
      QString columnas = "Serie, Ejer, Fac_cod, Cli_cod, Fac_Colab, Fac_fec, Fac_tot, Fac_Ent, Fac_ban, Fac_LinSop, "
                         "Fac_est, Fac_Ret, Fac_Bas, Fac_dto";
      QString marcas = "'01', 2021, ?, ?, 0, ?, ?, 0, 1, 0, 'DEBIDA', ?, ?, ?";
      QVariantList v{n, cli, QDate(2021, 3, 5), f.tot, f.ret, f.bas, f.dto};
      for (const testing_support::TramoCalculado& t : f.tramos) {
        const QString r = QString::number(int(t.tipo));
        columnas += ", fac_bas" + r + ", fac_cuo" + r;
        marcas += ", ?, ?";
        v << t.base << t.cuota;
      }
      e.bd().execute("INSERT INTO CabFac (" + columnas + ") VALUES (" + marcas + ")", v);
      int lin = 0;
      for (const testing_support::LineaCalculada& l : f.lineas) linea(n, ++lin, l.cantidad, "CONCEPTO", l.precio);
      esperados << QString::number(f.tot, 'f', 2);
      centimos += std::llround(f.tot * 100);
    }
    ASSERT_GT(esperados.size(), 5);
    {
      FrmgensopLogica l;
      logica(l);
      l.P().cliIni = l.P().cliFin = QString::number(cli);
      ScriptedMessages m;
      m.allowUnscripted();
      ASSERT_EQ(l.Genera(), Resultado::Hecho);
    }
    auto v = std::make_unique<collections::FrmgendisLogica>();
    v->Hoy = [] { return QDate(2021, 3, 10); };
    v->Carga();
    v->EligeNorma(0);
    v->CambiaExtension("XML");
    v->P().txtRuta = "C:\\Remesas";
    v->P().Txtfiche = QString("DEC%1").arg(decimales);
    v->P().Txtsuf = "1";
    v->P().Txtnifpre = "ESB15000000X";
    v->P().Txtnompre = "EMPRESA";
    v->P().Txtfcon = QDate(2021, 3, 10);
    v->P().Txtfeccar = QDate(2021, 3, 15);
    {
      ScriptedMessages m;
      m.allowUnscripted();
      ASSERT_TRUE(v->Acepta()) << (m.asked().empty() ? std::string() : m.last().text.toStdString());
    }
    QFile fichero(paths::local(QString("C:\\Remesas\\DEC%1.XML").arg(decimales)));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QByteArray x = fichero.readAll();
    EXPECT_EQ(errorEsquema(x), "");
    QStringList importes;
    for (auto it = QRegularExpression(R"(<InstdAmt Ccy="EUR">([^<]*)</InstdAmt>)").globalMatch(QString::fromUtf8(x));
         it.hasNext();)
      importes << it.next().captured(1);
    importes.sort();
    esperados.sort();
    EXPECT_EQ(importes.join(' ').toStdString(), esperados.join(' ').toStdString());
    const auto control = QRegularExpression("<GrpHdr>.*?<CtrlSum>([^<]*)</CtrlSum>",
                                            QRegularExpression::DotMatchesEverythingOption)
                             .match(QString::fromUtf8(x));
    ASSERT_TRUE(control.hasMatch());
    EXPECT_EQ(control.captured(1).toStdString(), QString::number(centimos / 100.0, 'f', 2).toStdString());
  }
}

// Printing of delivery notes and quotes: the work table of each kind of
// layout (columns, payment and account texts, payments on account, years),
// the VAT-breakdown layouts, the formulas, the export tables of this
// workstation, and two layouts printed to PDF from an installed office.
#include "invoicing/albaranes/ExportaAlbaranes.h"
#include "invoicing/generation/ImpresionAlbaranes.h"

#include "foundation/Estado.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "startup/Conexiones.h"
#include "startup/CreaBDemp.h"
#include "startup/MMain.h"
#include "support/EmpresaPrueba.h"
#include "support/OficinaInstalada.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using empresa_prueba::Empresa;

namespace {

QStringList Columnas(db::Connection& c, const QString& tabla) {
  QStringList r;
  for (const auto& col : c.columns(tabla)) r << col.name.toLower();
  return r;
}

// Client 7 (transfer by its bank code "trans"), client 8 (payment form 10,
// own IBAN), client 9 (no IBAN); company bank 2 without IBAN.
void Datos(db::Connection& bd, db::Connection& principal) {
  principal.execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_Ofi) VALUES ('0049', 'BANCO UNO', 'CENTRO')");
  principal.execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_Ofi) VALUES ('2100', 'CAJA DOS', 'PLAZA')");
  principal.execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta, iban) VALUES (?, 2, '0049', "
                    "'0011223344', '')",
                    {MMain::CodEmpresa});
  for (int c : {7, 8, 9}) {
    bd.execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, dir_num, "
               "Dir_pis, Dir_pue, Dir_cpo, Dir_pob, Dir_pro, Dir_tel, Dir_Raz, Dir_email) VALUES "
               "(?, 1, ?, '', 'ANA', 'CL', 'MAYOR', '3', '2', 'B', '28001', 'MADRID', 'MADRID', '910000000', 'RAZON', "
               "'ana@correo.es')",
               {QString("N%1").arg(c), QString("CLIENTE%1").arg(c)});
  }
  bd.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_pago, Cli_ban, Cli_cta, Iban, Cli_bemp, "
             "cli_cod2, Cli_ser) VALUES (7, 'N7', 1, 0, 'trans', '', '', 2, 'X7', 'A')");
  bd.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_pago, Cli_ban, Cli_cta, Iban, Cli_bemp, "
             "Cli_ser) VALUES (8, 'N8', 1, 10, '2100', '9988', 'ES7621000000000000009988', 2, 'A')");
  bd.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_pago, Cli_ban, Cli_cta, Iban, Cli_bemp, "
             "Cli_ser) VALUES (9, 'N9', 1, 33, '2100', '5566', NULL, 2, 'A')");
  bd.execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (4, 'LUIS')");
  auto cab = [&](int ejer, const QString& tipo, int cod, int cli, const QDate& f, int emp) {
    bd.execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado, Alb_CEmp, "
               "Alb_Matricula, Alb_Notas) VALUES (?,?,?,'A',?,?,0,?,'1234ABC','NOTA')",
               {ejer, tipo, cod, cli, f, emp});
  };
  auto lin = [&](int ejer, const QString& tipo, int cod, int l, double q, double p, double iva, int sup = 0,
                 double dto = 0) {
    bd.execute("INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, Alb_dto, "
               "Alb_iva, Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) VALUES (?,?,?,?,1,?,?,?,?,?,0,?,?,0)",
               {ejer, tipo, cod, l, q, QString("LINEA %1").arg(l), p, dto, iva, q * p, sup});
  };
  cab(2021, "A", 1, 7, QDate(2021, 1, 10), 0);
  lin(2021, "A", 1, 1, 2, 10, 21);
  lin(2021, "A", 1, 2, 1, 5, 10);
  cab(2021, "A", 2, 8, QDate(2021, 1, 11), 4);
  lin(2021, "A", 2, 1, 1, 100, 21, 0, 10);
  lin(2021, "A", 2, 2, 1, 30, 0, 1);
  lin(2021, "A", 2, 3, 0, 0, 0);  // a text line: printed, not summed
  cab(2020, "A", 3, 9, QDate(2020, 12, 20), 0);
  lin(2020, "A", 3, 1, 1, 40, 21);
  cab(2021, "A", 4, 9, QDate(2021, 2, 1), 0);  // only lines of price 0
  lin(2021, "A", 4, 1, 3, 0, 21);
  bd.execute("INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_NAlb, Ent_FacEjer, Ent_Fac, Ent_Importe, Ent_Exp) VALUES "
             "(1, 8, 2, 2021, 0, 20, 0), (2, 8, 2, 2021, 0, 5, 0)");
}

Albaranes::ArgumentosImpresion Rango(const QString& formato, int salida, const QDate& desde = QDate(2021, 1, 1),
                                     const QDate& hasta = QDate(2021, 12, 31)) {
  Albaranes::ArgumentosImpresion a;
  a.formato = formato;
  a.salida = salida;
  a.albI = 1;
  a.albF = 999999;
  a.fecI = desde;
  a.fecF = hasta;
  a.tipo = "A";
  a.tpAlb = "C";
  return a;
}

struct Impresion : ::testing::Test {
  Empresa e;
  testing_support::ScriptedMessages m;
  void SetUp() override { Datos(e.bd(), e.principal()); }
  QString llena(const QString& formato, int salida, const QDate& d = QDate(2021, 1, 1),
                const QDate& h = QDate(2021, 12, 31)) {
    const QString tabla = MGenFac::TablaImpresion(salida);
    if (e.bd().tableExists(tabla)) e.bd().execute("DROP TABLE " + tabla);
    const auto a = Rango(formato, salida, d, h);
    e.bd().execute(MGenFac::FormatoIva(formato) ? MGenFac::ConsultaAlbaranesIva(tabla, a, salida == 3 || salida == 5)
                                                : MGenFac::ConsultaAlbaranes(tabla, formato, a));
    return tabla;
  }
};

TEST_F(Impresion, NumeroDeFormato) {
  EXPECT_EQ(MGenFac::NumeroFormato("A1"), 1);
  EXPECT_EQ(MGenFac::NumeroFormato("A78"), 78);
  EXPECT_EQ(MGenFac::NumeroFormato("AB12"), 12);
  EXPECT_EQ(MGenFac::NumeroFormato(""), 1);
  EXPECT_TRUE(MGenFac::FormatoIva("p5"));
  EXPECT_FALSE(MGenFac::FormatoIva("P1"));
  EXPECT_EQ(MGenFac::TablaImpresion(1), "PC01LisAlb");
  EXPECT_EQ(MGenFac::TablaImpresion(5), "PC01ExporAlb");
}

TEST_F(Impresion, ColumnasPorFormato) {
  struct Caso {
    const char* formato;
    QStringList tiene, falta;
  };
  const Caso casos[] = {
      {"A1", {"alb_cod", "clinom", "clidir", "totent", "serie", "matricula"},
       {"telfcli", "dir_raz", "formapago", "ccc", "empleado", "cli_cod2"}},
      {"A28", {"telfcli", "dir_raz", "fpago", "banemp", "ctaemp", "emp_iban", "nombane", "ofibane", "formapago", "ccc"},
       {"empleado", "cli_cod2"}},
      {"A29", {"cli_cod2", "formapago"}, {"empleado"}},
      {"A47", {"telfcli", "formapago", "ccc", "empleado"}, {"cli_cod2", "dir_email"}},
      {"A78", {"bas0", "bas4", "bas8", "bas18", "rec4", "por1", "por2", "dto", "suplid", "cli_ser", "cli_bemp", "ccc",
               "matricula"},
       {"telfcli", "empleado", "dir_email"}},
  };
  for (const Caso& c : casos) {
    const QStringList cols = Columnas(e.bd(), llena(c.formato, 1));
    for (const QString& x : c.tiene) EXPECT_TRUE(cols.contains(x)) << c.formato << " " << x.toStdString();
    for (const QString& x : c.falta) EXPECT_FALSE(cols.contains(x)) << c.formato << " " << x.toStdString();
  }
  // The export tables carry the e-mail, also in the VAT layouts.
  EXPECT_TRUE(Columnas(e.bd(), llena("A1", 3)).contains("dir_email"));
  EXPECT_TRUE(Columnas(e.bd(), llena("A78", 5)).contains("dir_email"));
}

TEST_F(Impresion, TextosDePagoEntregasYEjercicios) {
  const QString t = llena("A47", 1);
  auto fila = [&](int alb, const QString& col) {
    return e.valor("SELECT " + col + " FROM " + t + " WHERE Alb_Cod = ? ORDER BY Alb_lin", {alb});
  };
  // Bank code "trans" in lower case: a transfer, the company bank without IBAN.
  EXPECT_EQ(fila(1, "FormaPago").toString(), "Transferencia: BANCO UNO - CENTRO");
  EXPECT_EQ(fila(1, "CCC").toString(), "0049-0011223344");
  // Client 8 pays through its own bank, with its IBAN.
  EXPECT_EQ(fila(2, "FormaPago").toString(), "CAJA DOS-PLAZA");
  EXPECT_EQ(fila(2, "CCC").toString(), "ES7621000000000000009988");
  EXPECT_EQ(fila(1, "Empleado").toString(), "EMPRESA");
  EXPECT_EQ(fila(2, "Empleado").toString(), "LUIS");
  EXPECT_NEAR(fila(2, "TotEnt").toDouble(), 25, 1e-9);
  EXPECT_TRUE(fila(1, "TotEnt").isNull());
  EXPECT_EQ(fila(1, "CliNom").toString().simplified(), "CLIENTE7 ANA");
  EXPECT_EQ(e.cuenta(t), 6);  // 2021 only: note 3 of 2020 is not there
  // Dates across two years: both years.
  const QString t2 = llena("A1", 1, QDate(2020, 12, 15), QDate(2021, 1, 15));
  EXPECT_EQ(e.cuenta(t2 + " WHERE Alb_Cod = 3"), 1);
  EXPECT_EQ(e.cuenta(t2), 6);
}

// Supplier documents in a layout with account texts read the supplier's own IBAN.
TEST_F(Impresion, DocumentosDeProveedorConSuIban) {
  e.bd().execute("INSERT INTO Proveedo (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_pago, Cli_ban, Cli_cta, Iban, Cli_bemp) "
                 "VALUES (7, 'N7', 1, 0, '2100', '1111', 'ES1100000000000000001111', 2)");
  e.bd().execute("INSERT INTO CabAlbP (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod, Alb_Fec, Alb_Estado) VALUES "
                 "(2021, 'A', 1, 'A', 7, ?, 0)",
                 {QDate(2021, 3, 1)});
  e.bd().execute("INSERT INTO LinAlbP (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, Alb_tli) "
                 "VALUES (2021, 'A', 1, 1, 1, 1, 'COMPRA', 10, 10)");
  const QString t = MGenFac::TablaImpresion(1);
  if (e.bd().tableExists(t)) e.bd().execute("DROP TABLE " + t);
  auto a = Rango("A28", 1);
  a.tpAlb = "P";
  e.bd().execute(MGenFac::ConsultaAlbaranes(t, "A28", a));
  EXPECT_EQ(e.cuenta(t), 1);
  EXPECT_EQ(e.valor("SELECT CCC FROM " + t).toString(), "ES1100000000000000001111");
  EXPECT_EQ(e.valor("SELECT FormaPago FROM " + t).toString(), "CAJA DOS-PLAZA");
}

TEST_F(Impresion, DesgloseDeIva) {
  const QString t = llena("A78", 1);
  auto v = [&](int alb, const QString& col) {
    return e.valor("SELECT " + col + " FROM " + t + " WHERE Alb_Cod = ?", {alb}).toDouble();
  };
  EXPECT_NEAR(v(1, "Bas18"), 20, 1e-9);
  EXPECT_NEAR(v(1, "Bas8"), 5, 1e-9);
  EXPECT_EQ(v(1, "Por1"), 21);
  EXPECT_EQ(v(1, "Por2"), 10);
  EXPECT_NEAR(v(2, "Bas18"), 100, 1e-9);
  EXPECT_NEAR(v(2, "Dto"), 10, 1e-9);
  EXPECT_NEAR(v(2, "Suplid"), 30, 1e-9);
  EXPECT_NEAR(v(2, "Bas0"), 0, 1e-9);
  EXPECT_EQ(v(2, "Por2"), 0);
  // The text line of note 2 prints; note 4 (price 0 only) does not; 2020 is out.
  EXPECT_EQ(e.cuenta(t + " WHERE Alb_Cod = 2"), 3);
  EXPECT_EQ(e.cuenta(t + " WHERE Alb_Cod = 4"), 0);
  EXPECT_EQ(e.cuenta(t + " WHERE Alb_Cod = 3"), 0);
  // Without the IBAN or "TRANS" tests: client 8's account is bank and number.
  EXPECT_EQ(e.valor("SELECT CCC FROM " + t + " WHERE Alb_Cod = 2").toString(), "2100-9988");
  EXPECT_EQ(e.valor("SELECT FormaPago FROM " + t + " WHERE Alb_Cod = 2").toString(), "CAJA DOS-PLAZA");
  // Client 7 is not on payment form 33: its own bank code, which the catalogue lacks.
  EXPECT_EQ(e.valor("SELECT FormaPago FROM " + t + " WHERE Alb_Cod = 1").toString(), "-");
  // Two blanks between floor and door.
  EXPECT_TRUE(e.valor("SELECT CliDir FROM " + t + " WHERE Alb_Cod = 1").toString().contains("2  B"));
}

TEST_F(Impresion, FormulasYExportacion) {
  e.principal().execute("INSERT INTO Empresas (emp_cod, emp_nom, emp_cif, emp_ndir, Lop1, Emp_Reg) VALUES "
                        "(7, 'EMPRESA SL', 'N7', 1, 'PROTECCION', 'REGISTRO')");
  auto f = MGenFac::FormulasAlbaran("P5", "P", "S");
  QStringList nombres;
  for (const auto& [n, v] : f) nombres << n;
  EXPECT_EQ(nombres, (QStringList{"empresa", "cif", "direccion", "resto", "tel", "tipo", "Provincia", "LOP", "Email",
                                  "Web", "Registro", "OcultarImportes"}));
  EXPECT_EQ(f[0].second, "EMPRESA SL");
  EXPECT_EQ(f[2].second, "CL  MAYOR, 3, 2ºB");
  EXPECT_EQ(f[3].second, "28001 - MADRID");
  EXPECT_EQ(f[4].second, "TELEFONO:  910000000 -  FAX:  ");
  EXPECT_EQ(f[7].second, "PROTECCION");
  EXPECT_EQ(f.back().second, "S");
  nombres.clear();
  for (const auto& [n, v] : MGenFac::FormulasAlbaran("A47", "A", "N")) nombres << n;
  EXPECT_EQ(nombres, (QStringList{"empresa", "cif", "direccion", "resto", "tel", "tipo", "Pueblo", "OcultarImportes"}));

  // Kinds 3 and 5: this workstation's ExporAlb, then the PDF window.
  QStringList abiertas;
  auto anterior = Albaranes::VentanaExportacion();
  Albaranes::VentanaExportacion() = [&](const QString& origen, const QString& tabla, const QString& informe,
                                        const QString& orden, bool mail) {
    abiertas << QStringList{origen, tabla, informe, orden, mail ? "S" : "N"}.join("|");
  };
  MGenFac::ImprimeAlbaranes(Rango("A78", 5), nullptr);
  MGenFac::ImprimeAlbaranes(Rango(" A1 ", 3), nullptr);
  Albaranes::VentanaExportacion() = anterior;
  EXPECT_EQ(abiertas, (QStringList{"A|PC01lisAlb|SlAlbaA78.rpt|PC01lisAlb.Alb_cod|S",
                                   "A|PC01lisAlb|SlAlbaA1.rpt|PC01lisAlb.alb_cod|N"}));
  EXPECT_EQ(e.cuenta("PC01ExporAlb WHERE Dir_Email = 'ana@correo.es'"), 6);
}

// ---- from an installed office, to PDF ----------------------------------------------

QString TextoPdf(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(ImpresionOficina, AlbaranesAPdfDesdeUnaOficinaInstalada) {
  testing_support::TestServer server;
  QTemporaryDir raiz;
  MMain::Ejercicio = "2021";
  ASSERT_NO_FATAL_FAILURE(testing_support::instalaYAbreOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  MMain::CodEmpresa = 1;
  auto& bd = MMain::ConexionBDEmpresa();
  bd.execute("DELETE FROM CabAlb");
  bd.execute("DELETE FROM LinAlb");
  bd.execute("DELETE FROM Entregas");
  bd.execute("DELETE FROM Clientes WHERE Cli_cod IN (7, 8, 9)");
  bd.execute("DELETE FROM Empleados WHERE Emp_Cod = 4");
  bd.execute("DELETE FROM Rakoval.dbo.DirCon WHERE Dir_Nif IN ('N7', 'N8', 'N9')");
  MMain::ConexionPrincipal().execute("DELETE FROM BancosE WHERE emp_cod = 1 AND emp_numban = 2");
  MMain::ConexionPrincipal().execute("DELETE FROM Bancos WHERE Ban_cod IN ('0049', '2100')");
  Datos(bd, MMain::ConexionPrincipal());

  testing_support::ScriptedMessages msgs;
  auto imprime = [&](const QString& formato) {
    const QString pdf = raiz.filePath(formato + ".pdf");
    MICrystal::Ganchos().DialogoImpresion = [&](QPrinter& p, QWidget*) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    };
    Albaranes::ArgumentosImpresion a = Rango(formato, 2);
    a.albF = 2;
    MGenFac::ImprimeAlbaranes(a, nullptr);
    return TextoPdf(pdf).simplified();
  };
  const QString a1 = imprime("A1");
  for (const char* t : {"ALBARÁN", "Albarán Nº: 1", "CLIENTE7 ANA", "LINEA 1", "20,00", "Total: 25,00",
                        "Entregado a cuenta: 25,00", "Matrícula: 1234ABC", "Total: 130,00"})
    EXPECT_TRUE(a1.contains(QString::fromUtf8(t))) << t << "\n" << a1.toStdString();
  const QString a78 = imprime("A78");
  for (const char* t : {"Base 21%: 20,00", "Base 10%: 5,00", "Suplidos: 30,00", "Dto.: 10,00", "Base 21%: 100,00",
                        "Matrícula: 1234ABC"})
    EXPECT_TRUE(a78.contains(QString::fromUtf8(t))) << t << "\n" << a78.toStdString();
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();

  MICrystal::Ganchos() = {};
  testing_support::cierraOficina();
  MMain::CodEmpresa = 0;
}

}  // namespace

// The transport note: the workstation's work table, the formulas and the report.
#include "support/EmpresaPrueba.h"
#include "invoicing/masters/FrmNotTranLogica.h"
#include "output/MICrystal.h"
#include "support/ScriptedMessages.h"

#include <QProcess>

using empresa_prueba::Empresa;

namespace {

struct NotaTransporte : ::testing::Test {
  Empresa e;
  void direccion(const QString& nif, const QString& dom, const QString& num, const QString& pis, const QString& tel) {
    db::Connection r(e.servidor.connectionString("Rakoval"));
    r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_dom, Dir_sig, dir_num, dir_pis, dir_pob, dir_tel, dir_movil, "
              "dir_cpo, dir_pue, dir_esc, dir_fax) VALUES (?,0,?,'C',?,?,'LUGO',?,'600','27001','B','',?)",
              {nif, dom, num, pis, tel, "982000001"});
  }
  void albaran(const QString& tipo, int cod, int cli, const QDate& f, const QString& des, double can, int lin = 1,
               int ejer = 2021) {
    if (lin == 1)
      e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Cli_Cod, Alb_Fec) VALUES (?,?,?,?,?)",
                     {ejer, tipo, cod, cli, f});
    e.bd().execute("INSERT INTO LinAlb (Alb_Cod, Ejer, Alb_Tipo, Alb_Lin, Alb_des, Alb_can) VALUES (?,?,?,?,?,?)",
                   {cod, ejer, tipo, lin, des, can});
  }
};

TEST_F(NotaTransporte, SumaPorClienteYDescripcionSoloAlbaranes) {
  e.cliente(1, "1", 0, 0, "", "11A");
  e.cliente(2, "1", 0, 0, "", "22B");
  e.cliente(3, "1", 0, 0, "", "33C");  // no address row: left out
  e.bd().execute("UPDATE Clientes SET Cli_Nom = 'ANA', Cli_Ape1 = 'PEREZ', Cli_Ape2 = 'GIL' WHERE Cli_cod = 1");
  direccion("11A", "MAYOR", "3", "2", "982111111");
  direccion("22B", "REAL", "", "", "982222222");
  const QDate hoy(2021, 5, 10);
  albaran("A", 1, 1, hoy, "SACOS", 2);
  albaran("A", 1, 1, hoy, "SACOS", 3, 2);
  albaran("A", 2, 2, hoy, "SACOS", 1);
  albaran("A", 3, 3, hoy, "SACOS", 9);
  albaran("P", 4, 1, hoy, "SACOS", 50);          // a quote never appears
  albaran("A", 5, 1, hoy.addDays(1), "TEJA", 7);  // another day
  FrmNotTranLogica::Seleccion s = FrmNotTranLogica::PreparaCampos(QDate(2026, 5, 10), 2021);
  EXPECT_EQ(s.fec1, hoy);
  EXPECT_EQ(s.fec2, hoy);
  EXPECT_EQ(s.alb1, 1);
  EXPECT_EQ(s.alb2, 999999);
  EXPECT_EQ(FrmNotTranLogica::PreparaCampos(QDate(2024, 2, 29), 2021).fec1, QDate(2021, 2, 28));
  EXPECT_EQ(FrmNotTranLogica::TablaLista(), "PC01LisNotTrans");
  ASSERT_EQ(FrmNotTranLogica::ConstruyeLista(s), 2);
  auto rs = e.bd().query("SELECT cantidad, alb_des, nomcliente, dircli, pobcli, telcli, movcli FROM PC01LisNotTrans "
                         "ORDER BY cli_cod");
  EXPECT_DOUBLE_EQ(rs->value(0).toDouble(), 5);
  EXPECT_EQ(rs->value(2).toString(), "ANA PEREZ GIL");
  EXPECT_EQ(rs->value(3).toString(), "MAYOR 3 2");
  EXPECT_EQ(rs->value(4).toString(), "LUGO");
  EXPECT_EQ(rs->value(5).toString(), "982111111");
  rs->moveNext();
  EXPECT_DOUBLE_EQ(rs->value(0).toDouble(), 1);
  // another workstation has its own table
  MMain::NomEquipoLimpio = "PC02";
  s.fec2 = hoy.addDays(1);
  EXPECT_EQ(FrmNotTranLogica::ConstruyeLista(s), 3);
  EXPECT_EQ(e.cuenta("PC01LisNotTrans"), 2);
}

TEST_F(NotaTransporte, DireccionDeLaEmpresa) {
  using D = FrmNotTranLogica::DireccionEmpresa;
  struct Caso {
    D d;
    QString esperado;
  };
  for (const Caso& c : {Caso{D{"C", "MAYOR"}, "C  MAYOR"}, Caso{D{"C", "MAYOR", "3"}, "C  MAYOR, 3"},
                        Caso{D{"AV", "REAL", "10", "2", "B", "4"}, "AV  REAL, 10, 2ºB-4"},
                        Caso{D{"C", "SOL", "", "1", "", ""}, "C  SOL, 1º"}})
    EXPECT_EQ(FrmNotTranLogica::Direccion(c.d), c.esperado);
}

TEST_F(NotaTransporte, ElInformeLlevaLasFormulasDeLaEmpresa) {
  e.cliente(1, "1", 0, 0, "", "11A");
  direccion("11A", "MAYOR", "3", "2", "982111111");
  direccion("B27000000", "RUA NOVA", "12", "1", "982555555");
  e.principal().execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir) VALUES (7, 'B27000000', 0)");
  albaran("A", 1, 1, QDate(2021, 5, 10), "SACOS DE CEMENTO", 4);
  MMain::NomEmpresa = "TRANSPORTES DE PRUEBA SL";
  MMain::CifEmpresa = "B27000000";
  MMain::RutaPrograma = testing_support::sourceDir() + "/data";
  FrmNotTranLogica::Seleccion s;
  s.fec1 = s.fec2 = QDate(2021, 5, 10);
  ASSERT_EQ(FrmNotTranLogica::ConstruyeLista(s), 1);
  const auto d = FrmNotTranLogica::LeeDireccionEmpresa();
  EXPECT_EQ(FrmNotTranLogica::Direccion(d), "C  RUA NOVA, 12, 1ºB");
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  for (const auto& [n, v] : FrmNotTranLogica::Formulas(d, QDate(2021, 5, 9))) {
    TorRCom::AnadeAVector(MICrystal::NombresFormulas, n);
    TorRCom::AnadeAVector(MICrystal::ValoresFormulas, v);
  }
  const QString pdf = e.raiz.filePath("nota.pdf");
  ASSERT_TRUE(MICrystal::ExportaInforme(FrmNotTranLogica::TablaLista(), MMain::ConexionEmpresa, "LisNotTrans.rpt", {}, true,
                                        false, {}, {}, {}, {}, pdf, false));
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString texto = QString::fromUtf8(p.readAllStandardOutput());
  for (const char* t : {"TRANSPORTES DE PRUEBA SL", "B27000000", "C  RUA NOVA, 12, 1ºB", "27001 - LUGO",
                        "TELEFONO:  982555555 -  FAX:  982000001", "9/5/2021", "SACOS DE CEMENTO", "4,00",
                        "MAYOR 3 2"})
    EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(t).simplified())) << t << "\n" << texto.toStdString();
  MMain::RutaPrograma.clear();
  MMain::NomEmpresa.clear();
  MMain::CifEmpresa.clear();
}

}  // namespace

// The statements that ask each source of address references, and the names
// of the server's catalogs.

#include "maintenance/FuentesDireccion.h"

#include <gtest/gtest.h>

using namespace PurgaNif;

namespace {
struct Caso {
  const char* nombre;
  std::function<Sentencia(const QString&, NumeroDireccion, bool)> sql;
  const char* rapidaSinDireccion;
  const char* completaConDireccion;
};
// The statement with each "?" replaced by its value as a literal; fails when
// the text holds a literal of the tax number or the count does not match.
QString conValores(const Sentencia& s) {
  EXPECT_FALSE(s.sql.contains(QLatin1String("NEIL")) || s.sql.contains(QLatin1String("300"))) << s.sql.toStdString();
  QString r;
  qsizetype i = 0;
  for (const QChar ch : s.sql) {
    if (ch != u'?') {
      r += ch;
      continue;
    }
    if (i >= s.valores.size()) return "faltan valores: " + s.sql;
    const QVariant& v = s.valores[i++];
    r += v.typeId() == QMetaType::QString ? db::quote(v.toString()) : v.toString();
  }
  if (i != s.valores.size()) return "sobran valores: " + s.sql;
  return r;
}
}  // namespace

TEST(FuentesDireccion, CadaFuenteRapidaYCompletaConYSinNumeroDeDireccion) {
  const QString nif = "O'NEIL";
  const std::vector<Caso> casos = {
      {"Empconta", SqlEmpconta,
       "SELECT Apli FROM Rakoval.dbo.Empconta WHERE (emp_cif = 'O''NEIL') OR (emp_NifRep = 'O''NEIL') OR (Emp_Nifpo1 = "
       "'O''NEIL') OR (Emp_Nifpo2 = 'O''NEIL') OR (Emp_nifpo3 = 'O''NEIL')",
       "SELECT Apli, emp_cod, emp_cif, ndir, emp_NifRep, ndirrep, Emp_Nifpo1, emp_Ndirpo1, Emp_Nifpo2, Emp_ndirpo2, "
       "Emp_nifpo3, Emp_ndirpo3 FROM Rakoval.dbo.Empconta WHERE (emp_cif = 'O''NEIL' AND ndir = 300) OR (emp_NifRep = "
       "'O''NEIL' AND ndirrep = 300) OR (Emp_Nifpo1 = 'O''NEIL' AND emp_Ndirpo1 = 300) OR (Emp_Nifpo2 = 'O''NEIL' AND "
       "Emp_ndirpo2 = 300) OR (Emp_nifpo3 = 'O''NEIL' AND Emp_ndirpo3 = 300) ORDER BY Emp_cod"},
      {"Comuneros", SqlComuneros, "SELECT Apli FROM Rakoval.dbo.Comuneros WHERE (Com_nif = 'O''NEIL')",
       "SELECT Apli, Com_emp, com_Cod, Com_nif, Com_ndir FROM Rakoval.dbo.Comuneros WHERE (Com_nif = 'O''NEIL' AND "
       "Com_ndir = 300) ORDER BY Apli, Com_emp, Com_cod"},
      {"Mod180", [](auto n, auto d, bool r) { return SqlModelo("Mod180", n, d, r); },
       "SELECT Apli FROM Modelos.dbo.Mod180 WHERE (cif = 'O''NEIL')",
       "SELECT Apli, emp, Cif, NDir, Ano FROM Modelos.dbo.Mod180 WHERE (cif = 'O''NEIL' AND ndir = 300) GROUP BY Apli, "
       "emp, Cif, NDir, Ano ORDER BY Emp"},
      {"CtaAnu1", SqlCuentasAnuales,
       "SELECT 'C' AS Apli FROM Modelos.dbo.CtaAnu1 WHERE (cif = 'O''NEIL') OR (NifPres = 'O''NEIL')",
       "SELECT 'C' AS Apli, ano, emp, Cif, ndir, NifPres, NDirPres FROM Modelos.dbo.CtaAnu1 WHERE (cif = 'O''NEIL' AND "
       "ndir = 300) OR (NifPres = 'O''NEIL' AND NDirPres = 300) GROUP BY ano, emp, Cif, ndir, NifPres, NDirPres ORDER "
       "BY Emp"},
      {"Personal", [](auto n, auto d, bool r) { return SqlRentaDeclarantes("Renta20", n, d, r); },
       "SELECT Dec FROM Renta20.dbo.Personal WHERE (Dec = 'O''NEIL')",
       "SELECT Dec, ndir FROM Renta20.dbo.Personal WHERE (Dec = 'O''NEIL' AND NDir = 300) ORDER BY Dec"},
      {"famili", [](auto n, auto d, bool r) { return SqlRentaFamiliares("Renta20", n, d, r); },
       "SELECT fam_nif FROM Renta20.dbo.famili WHERE (fam_Nif = 'O''NEIL')",
       "SELECT fam_nif, ndir, Dec FROM Renta20.dbo.famili WHERE (fam_Nif = 'O''NEIL' AND NDir = 300) ORDER BY Fam_nif"},
      {"Nomina Empresas", [](auto n, auto d, bool r) { return SqlNominaEmpresas("Nomina21", n, d, r); },
       "SELECT EmpCif FROM Nomina21.dbo.Empresas WHERE (EmpCif = 'O''NEIL')",
       "SELECT EmpCod, empCif, NDir FROM Nomina21.dbo.Empresas WHERE (EmpCif = 'O''NEIL' AND ndir = 300) GROUP BY "
       "EmpCod, EmpCif, NDir ORDER BY EmpCod"},
      {"Datos", [](auto n, auto d, bool r) { return SqlNominaOperarios("Nomina21", n, d, r); },
       "SELECT Opedni FROM Nomina21.dbo.Datos WHERE (Opedni = 'O''NEIL')",
       "SELECT opeCod, opedni, NDir FROM Nomina21.dbo.Datos WHERE (Opedni = 'O''NEIL' AND ndir = 300) GROUP BY opeCod, "
       "opedni, NDir ORDER BY OpeCod"},
      {"Empresas (trimmed)", [](auto n, auto d, bool r) { return SqlEmpresas("  " + n + " ", d, r); },
       "SELECT emp_cod FROM Empresas.dbo.Empresas WHERE (Emp_Cif = 'O''NEIL')",
       "SELECT emp_cod, emp_cif, emp_ndir FROM Empresas.dbo.Empresas WHERE (Emp_Cif = 'O''NEIL' AND emp_ndir = 300) "
       "ORDER BY Emp_cod"},
      {"Mayor", [](auto n, auto d, bool r) { return SqlMayor("TnCon7", n, d, r); },
       "SELECT may_cuenta FROM TnCon7.dbo.Mayor WHERE (may_nif = 'O''NEIL')",
       "SELECT may_cuenta, may_nif, ndir FROM TnCon7.dbo.Mayor WHERE (may_nif = 'O''NEIL' AND NDir = 300) ORDER BY "
       "may_cuenta"},
      {"diario", [](auto n, auto d, bool r) { return SqlDiario("TnBrelt0012", n, d, r); },
       "SELECT dia_asien FROM TnBrelt0012.dbo.diario WHERE (dia_Nif = 'O''NEIL')",
       "SELECT dia_asien, ndir FROM TnBrelt0012.dbo.diario WHERE (dia_Nif = 'O''NEIL' AND NDir = 300) ORDER BY "
       "dia_asien"},
      {"Fijos", [](auto n, auto d, bool) { return SqlFijos("TnCon7", n, d); },
       "SELECT Fij_cod, Ndir FROM TnCon7.dbo.Fijos WHERE (fij_nif = 'O''NEIL')",
       "SELECT Fij_cod, Ndir FROM TnCon7.dbo.Fijos WHERE (fij_nif = 'O''NEIL' AND NDir = 300)"},
      {"Clientes", [](auto n, auto d, bool r) { return SqlClientes("TnEmp1", n, d, r); },
       "SELECT Cli_cod FROM TnEmp1.dbo.Clientes WHERE (Cli_nif = 'O''NEIL') OR (Cli_repnif = 'O''NEIL')",
       "SELECT Cli_cod, Cli_nif, Cli_ndircli, Cli_repnif, Cli_ndirrep, cli_ndirenv FROM TnEmp1.dbo.Clientes WHERE "
       "(Cli_nif = 'O''NEIL' AND (Cli_NDirCli = 300 OR cli_ndirenv = 300)) OR (Cli_repnif = 'O''NEIL' AND Cli_NDirRep "
       "= 300) ORDER BY Cli_cod"},
      {"DocBaja", [](auto n, auto d, bool r) { return SqlDocBaja("TnEmp1", n, d, r); },
       "SELECT Baja_Exp FROM TnEmp1.dbo.DocBaja WHERE (baja_nifA = 'O''NEIL')",
       "SELECT Baja_Exp, Baja_nifA, Baja_NdirA FROM TnEmp1.dbo.DocBaja WHERE (baja_nifA = 'O''NEIL' AND Baja_NDirA = "
       "300)"},
      {"DocMat", [](auto n, auto d, bool r) { return SqlDocMat("TnEmp1", n, d, r); },
       "SELECT Mat_exp FROM TnEmp1.dbo.DocMat WHERE (Mat_Nvend = 'O''NEIL') OR (Mat_nif2T = 'O''NEIL') OR (Mat_nif3T = "
       "'O''NEIL') OR (Mat_nifrenting = 'O''NEIL') OR (Mat_nifCond = 'O''NEIL')",
       "SELECT Mat_exp, Mat_Nvend, Mat_ndirv, Mat_nif2T, Mat_ndir2T, Mat_nif3T, Mat_ndir3T, Mat_nifrenting, "
       "Mat_ndirrenting, Mat_nifCond, Mat_ndirCond FROM TnEmp1.dbo.DocMat WHERE (Mat_Nvend = 'O''NEIL' AND Mat_NDirV = "
       "300) OR (Mat_nif2T = 'O''NEIL' AND Mat_NDir2T = 300) OR (Mat_nif3T = 'O''NEIL' AND Mat_NDir3T = 300) OR "
       "(Mat_nifrenting = 'O''NEIL' AND Mat_NDirRenting = 300) OR (Mat_nifCond = 'O''NEIL' AND Mat_NDirCond = 300)"},
      {"DocTrans", [](auto n, auto d, bool r) { return SqlDocTrans("TnEmp1", n, d, r); },
       "SELECT Trans_Exp FROM TnEmp1.dbo.DocTrans WHERE (Trans_N2Comp = 'O''NEIL') OR (Trans_ncvta = 'O''NEIL') OR "
       "(Trans_nvend = 'O''NEIL') OR (Trans_n2vend = 'O''NEIL') OR (Trans_nifrenting = 'O''NEIL') OR (Trans_nifcond = "
       "'O''NEIL') OR (Trans_nifarrendador = 'O''NEIL')",
       "SELECT Trans_Exp, Trans_N2Comp, Trans_ndir2c, Trans_ncvta, Trans_ndircv, Trans_nvend, Trans_ndirv, "
       "Trans_n2vend, Trans_ndir2v, Trans_nifrenting, Trans_ndirrenting, Trans_nifcond, Trans_ndircond, "
       "Trans_nifarrendador, Trans_ndirarrendador FROM TnEmp1.dbo.DocTrans WHERE (Trans_N2Comp = 'O''NEIL' AND "
       "Trans_NDir2C = 300) OR (Trans_ncvta = 'O''NEIL' AND Trans_NDirCV = 300) OR (Trans_nvend = 'O''NEIL' AND "
       "Trans_NDirV = 300) OR (Trans_n2vend = 'O''NEIL' AND Trans_NDir2V = 300) OR (Trans_nifrenting = 'O''NEIL' AND "
       "Trans_NDirRenting = 300) OR (Trans_nifcond = 'O''NEIL' AND Trans_NDirCond = 300) OR (Trans_nifarrendador = "
       "'O''NEIL' AND Trans_NDirArrendador = 300)"},
  };
  EXPECT_EQ(casos.size(), 16u);
  for (const Caso& c : casos) {
    EXPECT_EQ(conValores(c.sql(nif, std::nullopt, true)), c.rapidaSinDireccion) << c.nombre;
    // an address number above 255 is a number like any other
    EXPECT_EQ(conValores(c.sql(nif, 300, false)), c.completaConDireccion) << c.nombre;
    // the text is the same for every tax number and address
    EXPECT_EQ(c.sql(nif, 300, false).sql, c.sql("X", 2, false).sql) << c.nombre;
  }
  // the remaining two forms differ only where the parts above show
  EXPECT_EQ(conValores(SqlMayor("TnCon7", nif, 2, true)), "SELECT may_cuenta FROM TnCon7.dbo.Mayor WHERE (may_nif = 'O''NEIL' AND NDir = 2)");
  EXPECT_EQ(conValores(SqlComuneros(nif, std::nullopt, false)),
            "SELECT Apli, Com_emp, com_Cod, Com_nif, Com_ndir FROM Rakoval.dbo.Comuneros WHERE (Com_nif = 'O''NEIL') "
            "ORDER BY Apli, Com_emp, Com_cod");
  // only the companies of "empresas" trim the tax number
  EXPECT_EQ(conValores(SqlMayor("TnCon7", " X ", std::nullopt, true)),
            "SELECT may_cuenta FROM TnCon7.dbo.Mayor WHERE (may_nif = ' X ')");
}

TEST(FuentesDireccion, UnNombreDeCatalogoQueNoEsLetrasYDigitosNoEntraEnLaSentencia) {
  for (const char* malo : {"TnEmp1; DROP TABLE x", "Tn Emp1", "TnEmp1.dbo.x--", "", "1TnEmp"})
    EXPECT_THROW(SqlClientes(malo, "X", std::nullopt, true), db::Error) << malo;
  EXPECT_THROW(SqlModelo("Mod999", "X", std::nullopt, true), db::Error);
  EXPECT_NO_THROW(SqlClientes("TNEMP0001", "X", std::nullopt, true));
}

TEST(FuentesDireccion, NumeroDeCatalogoYClase) {
  const struct {
    const char* nombre;
    int numero;
    ClaseCatalogo clase;
  } casos[] = {{"TnCon7", 7, ClaseCatalogo::Contabilidad},   {"TnBrelt0012", 12, ClaseCatalogo::Estimacion},
               {"tncon015", 15, ClaseCatalogo::Contabilidad}, {"TNBRELT", 0, ClaseCatalogo::Estimacion},
               {"TnEmp0003", 3, ClaseCatalogo::Empresa},      {"Renta20", 20, ClaseCatalogo::Otro},
               {"Tn1Con2", 12, ClaseCatalogo::Otro}};
  for (const auto& c : casos) {
    EXPECT_EQ(NumeroDeCatalogo(c.nombre), c.numero) << c.nombre;
    EXPECT_EQ(Clase(c.nombre), c.clase) << c.nombre;
  }
}

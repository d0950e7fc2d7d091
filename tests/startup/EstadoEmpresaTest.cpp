// The company part of the run-time state loaded from the company record, the
// sub-account digits of the accounting company, and the small routines that
// read the company and accounting databases.

#include "OficinaPrueba.h"
#include "startup/Conexiones.h"
#include "startup/Rutinas.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <gtest/gtest.h>

using oficina_prueba::Oficina;

namespace {

class EstadoEmpresa : public ::testing::Test {
 protected:
  void SetUp() override {
    MMain::NomServidor = o.servidor.source();
    MMain::AutenSql = "N";
    MMain::RutaInf = o.datos;
    MMain::RutaCon = o.datos;
    MMain::ConexionEmpresas = o.servidor.connectionString("empresas");
    o.servidor.createCatalog("TnEmp1");
    empresa.open(o.servidor.connectionString("TnEmp1"));
    empresa.execute("CREATE TABLE Clientes (cli_cod INT NOT NULL, cli_cod2 NVARCHAR(20), PRIMARY KEY (cli_cod))");
    empresas.open(o.servidor.connectionString("empresas"));
    rakoval.open(o.servidor.connectionString("Rakoval"));
  }
  void TearDown() override {
    empresa.close();
    empresas.close();
    rakoval.close();
  }
  // A company with its register entry; columns as "name = value" pairs.
  void alta(int cod, const QString& nif, const QString& nombre, const QStringList& columnas = {},
            const QVariantList& valores = {}) {
    rakoval.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_cpo) VALUES (?, 1, ?, '', '', ?)",
                    {nif, nombre, cp});
    QString sql = "INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir";
    QString marcas = "?, ?, 1";
    for (const QString& c : columnas) {
      sql += ", " + c;
      marcas += ", ?";
    }
    QVariantList p{cod, nif};
    p += valores;
    empresas.execute(sql + ") VALUES (" + marcas + ")", p);
  }

  Oficina o;
  db::Connection empresa, empresas, rakoval;
  QString cp;
};

}  // namespace

TEST_F(EstadoEmpresa, NullColumnsGiveTheDefaults) {
  alta(1, "B11111111", "ALFA");
  MMain::CargarDatosEmpresa(1);
  EXPECT_EQ(MMain::NomEmpresa, "ALFA  ");
  EXPECT_EQ(MMain::NomEmpresa30, QString("ALFA").leftJustified(30));
  EXPECT_EQ(MMain::CifEmpresa, "B11111111");
  EXPECT_EQ(MMain::CifEmpresaCopia, "B11111111");
  EXPECT_EQ(MMain::DecimalesEmpresa, 0);
  EXPECT_EQ(MMain::TipoDuderea, "F2");
  EXPECT_EQ(MMain::InicioEmpresa, "N");
  EXPECT_EQ(MMain::TipoExpediente, "G");
  EXPECT_EQ(MMain::TipoAlbaran, "A1");
  EXPECT_EQ(MMain::TipoPresupuesto, "P1");
  for (const QString* v : {&MMain::ControlTasas, &MMain::GestionProveedores, &MMain::IncluirCuotas,
                           &MMain::DudereaDebito})
    EXPECT_EQ(*v, "N");
  EXPECT_EQ(MMain::ConceptosDuplicados, "S");
  EXPECT_EQ(MMain::EntregaSoporte, "S");
  for (bool v : {MMain::ControlTiempo, MMain::InsertarConceptos, MMain::TraspasoConta, MMain::PedirEmpleado,
                 MMain::ControlEmpleadosDuderea, MMain::DatosAuxAlbaran, MMain::MostrarTotalDudereado,
                 MMain::FichaVehiculoAmpliada})
    EXPECT_TRUE(v);
  for (bool v : {MMain::ContabilizarAlEmitir, MMain::ConfirmarEDuderea, MMain::ControlZerorivuGasto,
                 MMain::EntregaCuentaACaja, MMain::TasasACaja, MMain::ActualizarPvpProveedor, MMain::EmpresaIgic,
                 MMain::LineaLarga, MMain::EDudereaActiva, MMain::EmpresaEnGalicia})
    EXPECT_FALSE(v);
  EXPECT_EQ(MMain::ProvinciaEmpresa, "");
  EXPECT_EQ(MMain::EmpresaConta, 0);
  EXPECT_EQ(MMain::DigitosCuenta, 0);

  MMain::Colaborador = "SV47";  // a distributor: advisory case files
  MMain::CargarDatosEmpresa(1);
  EXPECT_EQ(MMain::TipoExpediente, "A");
  MMain::Colaborador = "Tornal";
  MMain::CargarDatosEmpresa(1);
  EXPECT_EQ(MMain::TipoExpediente, "G");
}

TEST_F(EstadoEmpresa, ValuesAreComparedExactly) {
  cp = "36201";
  alta(2, "B22222222", "UNA EMPRESA CON UN NOMBRE BASTANTE LARGO",
       {"EMP_FacDeb", "EMP_ConceDup", "Emp_Tiempo", "EMP_DatAux", "Emp_IGIC", "EMP_NDec", "EMP_TipoFac",
        "EMP_IniExp", "EMP_TipExp", "Emp_CtblEmi", "emp_TApli", "EMP_EmpCon", "EMP_CalEduderea", "Emp_EntSop"},
       {"d", "n", "N", "S", "s", 2, "F5", "E", "A", "S", "O", 7, "S", "N"});
  MMain::CargarDatosEmpresa(2);
  EXPECT_EQ(MMain::DudereaDebito, "N");          // lower case "d" is not "D"
  EXPECT_EQ(MMain::ConceptosDuplicados, "S");    // lower case "n" is not "N"
  EXPECT_EQ(MMain::EntregaSoporte, "N");
  EXPECT_FALSE(MMain::ControlTiempo);
  EXPECT_FALSE(MMain::FichaVehiculoAmpliada);
  EXPECT_FALSE(MMain::EmpresaIgic);
  EXPECT_EQ(MMain::DecimalesEmpresa, 2);
  EXPECT_EQ(MMain::TipoDuderea, "F5");
  EXPECT_EQ(MMain::InicioEmpresa, "E");
  EXPECT_EQ(MMain::TipoExpediente, "A");
  EXPECT_TRUE(MMain::ContabilizarAlEmitir);
  EXPECT_TRUE(MMain::EDudereaActiva);
  EXPECT_EQ(MMain::ProvinciaEmpresa, "36");
  EXPECT_TRUE(MMain::EmpresaEnGalicia);
  EXPECT_EQ(MMain::AplicacionConta, "O");
  EXPECT_EQ(MMain::EmpresaConta, 7);
  EXPECT_EQ(MMain::DigitosCuenta, 10);  // objective estimation: no lookup
  EXPECT_EQ(MMain::NomEmpresa30, "UNA EMPRESA CON UN NOMBRE BAST");
  EXPECT_EQ(MMain::NomEmpresa30.size(), 30);
}

TEST_F(EstadoEmpresa, AccountDigits) {
  rakoval.execute("INSERT INTO EmpConta (emp_cod, emp_niv_08, Apli) VALUES (5, 9, 'C')");
  rakoval.execute("INSERT INTO EmpConta (emp_cod, emp_niv_08, Apli) VALUES (6, 7, 'O')");
  alta(3, "B33333333", "TRES", {"emp_TApli", "EMP_EmpCon", "Emp_nivel"}, {"C", 0, 8});
  alta(4, "B44444444", "CUATRO", {"emp_TApli", "EMP_EmpCon", "Emp_nivel"}, {"C", 5, 8});
  alta(5, "B55555555", "CINCO", {"emp_TApli", "EMP_EmpCon", "Emp_nivel"}, {"C", 6, 8});
  struct Caso { int empresa; int digitos; } casos[] = {{3, 8}, {4, 9}, {5, 8}};
  for (const Caso& c : casos) {
    MMain::CargarDatosEmpresa(c.empresa);
    EXPECT_EQ(MMain::DigitosCuenta, c.digitos) << c.empresa;
  }
  EXPECT_EQ(MMain::DigitosSubcuenta("", 5), 0);  // no folder: no lookup
  EXPECT_EQ(MMain::DigitosSubcuenta(o.datos, 5), 9);
  EXPECT_EQ(MMain::DigitosSubcuenta(o.datos, 0), 0);
}

TEST_F(EstadoEmpresa, MissingRowLeavesNoSettingOfThePreviousCompany) {
  alta(1, "B11111111", "ALFA", {"EMP_TipoFac", "Emp_IGIC", "EMP_IniExp"}, {"F9", "S", "E"});
  // Company 8 has a row but no entry in the address register.
  empresas.execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir) VALUES (8, 'B88888888', 1)");
  MMain::CargarDatosEmpresa(1);
  ASSERT_EQ(MMain::TipoDuderea, "F9");
  for (int n : {8, 99}) {
    MMain::CargarDatosEmpresa(1);
    MMain::CargarDatosEmpresa(n);
    EXPECT_EQ(MMain::TipoDuderea, "") << n;
    EXPECT_EQ(MMain::NomEmpresa, "") << n;
    EXPECT_EQ(MMain::CifEmpresa, "") << n;
    EXPECT_FALSE(MMain::EmpresaIgic) << n;
    EXPECT_EQ(MMain::InicioEmpresa, "") << n;
  }
}

TEST_F(EstadoEmpresa, ClientsWithSecondCode) {
  alta(1, "B11111111", "ALFA");
  MMain::CargarDatosEmpresa(1);
  EXPECT_FALSE(MMain::HayCodigo2Clientes);  // no company connection: not looked at
  MMain::ConexionEmpresa = o.servidor.connectionString("TnEmp1");
  empresa.execute("INSERT INTO Clientes (cli_cod, cli_cod2) VALUES (1, '')");
  empresa.execute("INSERT INTO Clientes (cli_cod, cli_cod2) VALUES (2, NULL)");
  MMain::CargarDatosEmpresa(1);
  EXPECT_FALSE(MMain::HayCodigo2Clientes);
  empresa.execute("INSERT INTO Clientes (cli_cod, cli_cod2) VALUES (3, 'X1')");
  MMain::CargarDatosEmpresa(99);  // also when the company row is missing
  EXPECT_TRUE(MMain::HayCodigo2Clientes);
}

TEST_F(EstadoEmpresa, AccountTitleAndYearsOfASeries) {
  empresa.execute("CREATE TABLE mayor (may_cuenta NVARCHAR(20) NOT NULL, may_titulo NVARCHAR(30))");
  empresa.execute("INSERT INTO mayor VALUES ('4300001', 'CLIENTE O''NEIL')");
  MMain::ConexionEmpresa = o.servidor.connectionString("TnEmp1");
  EXPECT_EQ(MMain::TituloCuenta("4300001", ""), "CLIENTE O'NEIL");
  EXPECT_EQ(MMain::TituloCuenta("x' OR '1'='1", ""), "");
  EXPECT_EQ(MMain::TituloCuenta("4300009", MMain::ConexionEmpresa), "");

  empresa.execute("CREATE TABLE CabFac (Serie NVARCHAR(2) NOT NULL, Ejer INT NOT NULL, Fac_cod INT NOT NULL)");
  for (const auto& [serie, ejer] : std::vector<std::pair<QString, int>>{
           {"A", 2019}, {"A", 2019}, {"A", 2020}, {"A", 2022}, {"B", 2018}})
    empresa.execute("INSERT INTO CabFac VALUES (?, ?, 1)", {serie, ejer});
  QComboBox lista;
  MMain::CargarEjercicios("A", &lista);
  QStringList items;
  for (int i = 0; i < lista.count(); ++i) items << lista.itemText(i);
  EXPECT_EQ(items, QStringList({"2021", "2020", "2019"}));
  EXPECT_EQ(lista.currentIndex(), 0);
  MMain::CargarEjercicios("C", &lista);
  EXPECT_EQ(lista.count(), 1);
  MMain::CargarEjercicios("", &lista);  // left alone
  EXPECT_EQ(lista.count(), 1);
}

TEST(Rutinas, SelectionAndFileName) {
  QComboBox lista;
  MMain::SeleccionarEnCombo("x", &lista);  // empty list: nothing selected, no failure
  EXPECT_EQ(lista.currentIndex(), -1);
  lista.addItems({"2021", "Serie a", "2019"});
  MMain::SeleccionarEnCombo("2019", &lista);
  EXPECT_EQ(lista.currentIndex(), 2);
  MMain::SeleccionarEnCombo("SERIE A", &lista);
  EXPECT_EQ(lista.currentIndex(), 0);
  EXPECT_EQ(MMain::NombreFicheroXml("Matri", QDateTime(QDate(2021, 12, 16), QTime(9, 5, 7))),
            "Matri_20211216090507.ga.xml");
}

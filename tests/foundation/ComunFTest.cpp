#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(ComunF, FragmentosDeTexto) {
  const QString full = "(DirCon.dir_ape1 || ' ' || DirCon.dir_ape2 || ' ' || DirCon.dir_nom)";
  EXPECT_EQ(ComunF::NombreCompletoSql("", ""), full);
  EXPECT_EQ(ComunF::NombreCompletoSql("cli_nom", ""), full + " As cli_nom");
  EXPECT_EQ(ComunF::NombreCompletoSql("", "D"), "(D.dir_ape1 || ' ' || D.dir_ape2 || ' ' || D.dir_nom)");
  EXPECT_EQ(ComunF::NombreCompletoDirconSql("", "D"), ComunF::NombreCompletoSql("", "D"));
  EXPECT_EQ(ComunF::NombreCompletoDirconSql("n", ""), "(dircon.dir_ape1 || ' ' || dircon.dir_ape2 || ' ' || dircon.dir_nom) As n");

  EXPECT_EQ(ComunF::JoinDirConSql("", "C"),
            "Inner join Rakoval.dbo.DirCon DirCon on Clientes.Cli_Nif = DirCon.dir_nif AND Clientes.Cli_NDirCli = DirCon.dir_ndir ");
  EXPECT_EQ(ComunF::JoinDirConSql("D", "c"),
            "Inner join Rakoval.dbo.DirCon D on Proveedo.Cli_Nif = D.dir_nif AND Proveedo.Cli_NDirCli = D.dir_ndir ");
  EXPECT_EQ(ComunF::JoinDirConTipoSql("EC", ""),
            "Inner join Rakoval.dbo.dircon dircon on EmpConta.emp_cif = dircon.dir_nif AND EmpConta.Ndir = dircon.dir_ndir ");
  EXPECT_EQ(ComunF::JoinDirConTipoSql("X", "d"),
            "INNER JOIN Rakoval.dbo.dircon d ON mayor.may_nif = d.Dir_Nif AND mayor.ndir = d.dir_ndir ");

  EXPECT_TRUE(ComunF::DireccionSql("").endsWith("FROM Rakoval.dbo.DirCon DirCon "));
  EXPECT_TRUE(ComunF::DireccionSql("Dir_Nif = 'A'").endsWith("DirCon DirCon WHERE Dir_Nif = 'A'"));
  EXPECT_TRUE(ComunF::ClienteSql("").endsWith("DirCon.dir_ndir "));
  EXPECT_FALSE(ComunF::ClienteSql("").contains("WHERE"));

  MMain::Ejercicio = "2021";
  EXPECT_EQ(ComunF::FiltroBajaEmpresaSql(false), "(Year(emp_baja) >= 2021 Or year(emp_baja) is null OR year(emp_baja)<= 1900)");
  EXPECT_EQ(ComunF::FiltroBajaEmpresaSql(true), "Year(emp_baja) < 2021 and isnull(year(emp_baja),0)<>0 AND year(emp_baja)> 1900");
}

TEST(ComunF, ParteNombre) {
  struct Case { QString name; QString nif; QString nom, pe1, pe2; };
  for (const Case& c : {
           Case{"  GOMEZ RUIZ ANA MARIA ", "12345678Z", "ANA MARIA", "GOMEZ", "RUIZ"},
           Case{"GOMEZ RUIZ, ANA", "12345678Z", "ANA", "GOMEZ", "RUIZ"},
           Case{"GOMEZ,ANA", "X1234567L", "ANA", "GOMEZ", ""},
           Case{"TALLERES GOMEZ S.L.", "B12345678", "", "TALLERES GOMEZ S L ", ""},
           Case{"J.R. PEREZ LOPEZ", "", "LOPEZ", "J R ", "PEREZ"},  // empty tax number: a natural person
           Case{"GOMEZ", "12345678Z", "", "GOMEZ", ""},
           Case{"GOMEZ RUIZ", "12345678Z", "", "GOMEZ", "RUIZ"},
       }) {
    QString n = c.name;
    EXPECT_EQ(ComunF::ParteNombre(n, c.nif, "NOM"), c.nom) << c.name.toStdString();
    EXPECT_EQ(ComunF::ParteNombre(n, c.nif, "PE1"), c.pe1) << c.name.toStdString();
    EXPECT_EQ(ComunF::ParteNombre(n, c.nif, "PE2"), c.pe2) << c.name.toStdString();
    EXPECT_EQ(ComunF::ParteNombre(n, c.nif, "nom"), "");
    EXPECT_EQ(n, c.name.trimmed());
  }
}

TEST(ComunF, TipoIdentificacion) {
  struct Case { QString nif; QString country; QString expected; };
  for (const Case& c : {Case{"12345678Z", "", "1"}, Case{"12345678", "ES", "2"}, Case{"X1234567L", "", "6"},
                        Case{"Z1234567L", "", "6"}, Case{"K1234567A", "", "K"}, Case{"M1234567A", "", "M"},
                        Case{"B12345678", "", "9"}, Case{"x1234567l", "", "9"}, Case{"contado", "", "9"},
                        Case{"Retencion", "", "9"}, Case{"12345678Z", "FR", "9"}, Case{"", "", "9"}}) {
    QString nif = c.nif;
    EXPECT_EQ(ComunF::TipoIdentificacion(nif, c.country), c.expected) << c.nif.toStdString();
  }
  QString padded = "  12345678Z ";
  EXPECT_EQ(ComunF::TipoIdentificacion(padded, ""), "1");
  EXPECT_EQ(padded, "12345678Z");
}

// The fragments run over the register, the clients and the company list.
TEST(ComunF, FragmentosEnElMotor) {
  testing_support::TestServer server;
  server.createCatalog("Rakoval");
  server.createCatalog("TnEmp1");
  server.createCatalog("empresas");
  {
    db::Connection rak(server.connectionString("Rakoval"));
    rak.execute(
        "CREATE TABLE DirCon (Dir_Nif NVARCHAR(15), Dir_NDir SMALLINT, dir_ape1 NVARCHAR(50), dir_ape2 NVARCHAR(50), "
        "dir_nom NVARCHAR(50), Dir_dom NVARCHAR(50), Dir_sig NVARCHAR(5), Dir_num NVARCHAR(10), Dir_pis NVARCHAR(10), "
        "Dir_pue NVARCHAR(10), Dir_esc NVARCHAR(10), Dir_cpo NVARCHAR(10), Dir_pob NVARCHAR(50), Dir_pro NVARCHAR(50), "
        "Dir_CPro NVARCHAR(2), Dir_CMun NVARCHAR(5), Dir_tel NVARCHAR(20), Dir_fax NVARCHAR(20), Dir_Movil NVARCHAR(20), "
        "Dir_email NVARCHAR(80), Dir_nomrep NVARCHAR(80), dir_nifrep NVARCHAR(15), Dir_Pais NVARCHAR(2), Dir_Nie NVARCHAR(1))");
    rak.execute(
        "INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_pob, Dir_CPro) VALUES "
        "('12345678Z', 1, 'GOMEZ', 'RUIZ', 'ANA', 'Soria', '42'), ('B11111111', 1, 'TALLERES SL', '', '', 'Lugo', '27'), "
        "('B22222222', 1, 'OBRAS SA', '', '', '', ''), ('B33333333', 1, 'VIEJA SA', '', '', '', ''), "
        "('B44444444', 1, 'NUEVA SL', '', '', '', '')");
  }
  db::Connection company(server.connectionString("TnEmp1"));
  company.execute(
      "CREATE TABLE Clientes (Cli_cod NVARCHAR(6), Cli_Nif NVARCHAR(15), Cli_raz NVARCHAR(50), Age_cod NVARCHAR(3), "
      "Cli_NDirCli SMALLINT, Cli_dto FLOAT, Cli_ret FLOAT, Cli_rec BIT, Cli_tar NVARCHAR(3), Cli_pago NVARCHAR(3), "
      "Cli_aplaza SMALLINT, Cli_ser NVARCHAR(3), cli_ban NVARCHAR(4), cli_cta NVARCHAR(30), Cli_Fact BIT, Cli_Cola BIT, "
      "Cli_Tipo NVARCHAR(1), Cli_bemp NVARCHAR(4), Cli_Refer1 NVARCHAR(20), Cli_Refer2 NVARCHAR(20), Cli_FacAgr BIT)");
  company.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES ('000001', '12345678Z', 1), ('000002', 'B11111111', 1)");

  auto dir = company.query(ComunF::DireccionSql("Dir_Nif = " + db::quote("12345678Z")));
  ASSERT_EQ(dir->recordCount(), 1);
  EXPECT_EQ(dir->value("dir_nom").toString(), "GOMEZ RUIZ ANA");
  EXPECT_EQ(company.query(ComunF::DireccionSql(""))->recordCount(), 5);

  auto cli = company.query(ComunF::ClienteSql("Cli_cod = '000002'"));
  ASSERT_EQ(cli->recordCount(), 1);
  EXPECT_EQ(cli->value("cli_nom").toString(), "TALLERES SL  ");
  EXPECT_EQ(cli->value("Dir_Pob").toString(), "Lugo");
  EXPECT_EQ(company.query(ComunF::ClienteSql("") + "ORDER BY Cli_cod")->recordCount(), 2);

  db::Connection emp(server.connectionString("empresas"));
  emp.execute("CREATE TABLE empresas (emp_cod NVARCHAR(4), emp_cif NVARCHAR(15), Emp_Ndir SMALLINT, emp_baja DATETIME)");
  const QVariant null;
  emp.execute("INSERT INTO empresas VALUES ('0001', 'B11111111', 1, ?), ('0002', 'B22222222', 1, ?), "
              "('0003', 'B33333333', 1, ?), ('0004', 'B44444444', 1, ?), ('0005', 'B99999999', 1, ?)",
              {null, QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QDateTime(QDate(2020, 6, 30), QTime(0, 0)),
               QDateTime(QDate(2021, 3, 1), QTime(0, 0)), null});
  MMain::Ejercicio = "2021";
  auto codes = [&](bool withdrawn) {
    auto rs = emp.query("SELECT empresas.emp_cod, " + ComunF::NombreCompletoDirconSql("nombre", "") + " FROM empresas " +
                        ComunF::JoinDirConTipoSql("E", "") + "WHERE " + ComunF::FiltroBajaEmpresaSql(withdrawn) +
                        " ORDER BY empresas.emp_cod");
    QStringList out;
    for (; !rs->eof(); rs->moveNext()) out << rs->value("emp_cod").toString() + ":" + rs->value("nombre").toString().trimmed();
    return out;
  };
  // 0005 has no register row and the inner join leaves it out.
  EXPECT_EQ(codes(false), QStringList({"0001:TALLERES SL", "0002:OBRAS SA", "0004:NUEVA SL"}));
  EXPECT_EQ(codes(true), QStringList({"0003:VIEJA SA"}));
}

}  // namespace

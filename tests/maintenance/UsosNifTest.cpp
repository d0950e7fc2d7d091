// Where a tax number is used across the catalogs of the server, on the
// test's engine.

#include "ReferenciasServidor.h"
#include "maintenance/UsosNif.h"

#include <gtest/gtest.h>

using namespace PurgaNif;
using referencias_prueba::Servidor;

namespace {

const QString kNif = "12345678Z";

std::string texto(const QStringList& l) { return l.join('\n').toStdString(); }

QStringList lineas(const QStandardItemModel& m) {
  QStringList r;
  for (int f = 0; f < m.rowCount(); ++f) {
    QStringList v;
    for (int c = 1; c < 9; ++c) v << m.item(f, c)->text();
    r << v.join('|');
  }
  return r;
}

// One reference of kNif in every source, address 1 unless said.
void rellena(Servidor& s) {
  s.c("Rakoval").execute("INSERT INTO Empconta (emp_cod, Apli, emp_cif, ndir, emp_NifRep, ndirrep, Emp_Nifpo2, "
                         "Emp_ndirpo2) VALUES (3, 'C', ?, 1, ?, 2, ?, 1)",
                         {kNif, kNif, kNif});
  s.c("Rakoval").execute("INSERT INTO Comuneros VALUES ('O', 4, 11, ?, 1)", {kNif});
  s.c("Modelos").execute("INSERT INTO Mod190 VALUES ('C', 5, ?, 1, 2020)", {kNif});
  s.c("Modelos").execute("INSERT INTO CtaAnu1 VALUES (2019, 6, 'B000', 9, ?, 1)", {kNif});
  s.c("Renta15").execute("INSERT INTO famili VALUES (?, 1, '999')", {kNif});
  s.c("Nomina12").execute("INSERT INTO Datos VALUES (8, ?, 1)", {kNif});
  s.c("empresas").execute("INSERT INTO Empresas VALUES (1, ?, 1)", {kNif});
  s.c("TnBrelt0012").execute("INSERT INTO Mayor VALUES ('4300001', ?, 1)", {kNif});
  s.c("TnBrelt0012").execute("INSERT INTO Mayor VALUES ('4400002', ?, 1)", {kNif});
  s.c("TnBrelt0012").execute("INSERT INTO Mayor VALUES ('5720001', ?, 1)", {kNif});
  s.c("TnBrelt0012").execute("INSERT INTO Mayor VALUES ('4000003', ?, 1)", {kNif});
  s.c("TnCon7").execute("INSERT INTO Fijos VALUES (21, ?, 1)", {kNif});
  s.c("TnEmp2").execute("INSERT INTO Clientes VALUES (31, ?, 1, ?, 2, 3)", {kNif, kNif});
  s.c("TnEmp2").execute("INSERT INTO Clientes VALUES (32, 'OTRO', 5, ?, 2, 5)", {kNif});
  s.c("TnEmp2").execute("INSERT INTO DocTrans (Trans_Exp, Trans_nvend, Trans_ndirv, Trans_nifcond, Trans_ndircond) "
                        "VALUES (41, ?, 1, ?, 2)",
                        {kNif, kNif});
}

}  // namespace

TEST(UsosNif, LosCatalogosDelServidor) {
  Servidor s;
  for (const auto& [ejercicio, renta, rentas, nominas] :
       {std::tuple{2021, "Renta20", "Renta20,Renta15", "Nomina21,Nomina12"}, {2020, "", "Renta20,Renta15", "Nomina12"}}) {
    const Entorno e = s.entorno(ejercicio);
    EXPECT_EQ(e.catalogos.renta, renta) << ejercicio;
    EXPECT_EQ(e.catalogos.bases.join(',').toLower(), "tnbrelt0012,tncon7,tnemp1,tnemp2") << ejercicio;
    EXPECT_EQ(CatalogosRenta(e).join(',').toLower(), QString(rentas).toLower()) << ejercicio;
    EXPECT_EQ(CatalogosNomina(e).join(',').toLower(), QString(nominas).toLower()) << ejercicio;
  }
  // A server that cannot be asked ends the analysis: never "not used".
  EXPECT_THROW(ExisteCatalogo("Modelos", "Initial Catalog=x;Data Source=pg:host=127.0.0.1 port=1 connect_timeout=2"),
               db::Error);
}

TEST(UsosNif, AnalisisCompletoDeTodasLasDirecciones) {
  Servidor s;
  rellena(s);
  QStandardItemModel lista;
  AnadeLineaEstado(lista, {"antigua"});
  for (int ejercicio : {2021, 2020}) {
    ASSERT_TRUE(BuscaUsosNif(s.entorno(ejercicio), kNif, std::nullopt, false, &lista));
    EXPECT_EQ(texto(lineas(lista)), texto(QStringList{
                                 "3|1||||1|Empresa|Conta",
                                 "3|2|||Rep.|2|Empresa|Conta",
                                 "3|1|||Not.2|1|Empresa|Conta",
                                 "4||11|1|||Comunero|Estim",
                                 "5||||2020|1|Mod 190|Conta",
                                 "6||||2019|1|Cuentas Anuales|Conta",
                                 "||" + kNif + "|1|999||Familiares|Renta",
                                 "8||||2012|1|Operarios|Nómina",
                                 "1|1|||||Empresas|Morvan",
                                 "12||4000003|1|||Proveedores|Estim",
                                 "12||4300001|1|||Clientes|Estim",
                                 "12||4400002|1|||Clientes|Estim",
                                 "12||5720001|1|||Bancos|Estim",
                                 "7||||21|1|Astos Fijos|Conta",
                                 "2||31|1|||Clientes|Morvan",
                                 "2||32|2|||Repres. Cli.|Morvan",
                                 "2||||41|1|Transferencias|Morvan",
                                 "2||||41|2|Transferencias|Morvan",
                             }))
        << ejercicio;
    EXPECT_EQ(lista.item(0, 0)->text(), "1");  // the list was emptied first
  }
  // quick mode also empties the list and adds nothing
  EXPECT_TRUE(BuscaUsosNif(s.entorno(), kNif, std::nullopt, true, &lista));
  EXPECT_EQ(lista.rowCount(), 0);
  EXPECT_FALSE(BuscaUsosNif(s.entorno(), "NADIE", std::nullopt, false, &lista));
  EXPECT_FALSE(BuscaUsosNif(s.entorno(), "NADIE", std::nullopt, true));
}

TEST(UsosNif, ConNumeroDeDireccionLasBasesYLaRentaCuentanSinLinea) {
  Servidor s;
  s.c("TnEmp2").execute("INSERT INTO Clientes VALUES (31, ?, 1, NULL, NULL, 3)", {kNif});
  s.c("Renta20").execute("INSERT INTO Personal VALUES (?, 4)", {kNif});
  QStandardItemModel lista;
  AnadeLineaEstado(lista, {"ya", "estaba"});
  for (const auto& [ndir, usado] : {std::pair{1, true}, {3, true}, {4, true}, {2, false}}) {
    for (bool rapida : {true, false}) {
      EXPECT_EQ(BuscaUsosNif(s.entorno(), kNif, ndir, rapida, &lista), usado) << ndir << rapida;
      EXPECT_EQ(lista.rowCount(), 1) << ndir;  // appended to, never emptied, nothing added
    }
  }
  // A line for one address numbers on from the lines already shown.
  s.c("Rakoval").execute("INSERT INTO Comuneros VALUES ('C', 4, 11, ?, 1)", {kNif});
  EXPECT_TRUE(BuscaUsosNif(s.entorno(), kNif, 1, false, &lista));
  ASSERT_EQ(lista.rowCount(), 2);
  EXPECT_EQ(lista.item(1, 0)->text(), "2");
  // The client's delivery address answers the quick statement; the full
  // analysis of every address shows the client with its own address.
  EXPECT_EQ(lineas(lista).last(), "4||11|1|||Comunero|Conta");
  BuscaUsosNif(s.entorno(), kNif, std::nullopt, false, &lista);
  EXPECT_TRUE(lineas(lista).contains("2||31|1|||Clientes|Morvan"));
}

TEST(UsosNif, UnNifQueSoloCasaSinMayusculasCuentaPeroNoDaLinea) {
  Servidor s;
  s.c("Rakoval").execute("INSERT INTO Comuneros VALUES ('C', 4, 11, '12345678z', 1)");
  QStandardItemModel lista;
  EXPECT_TRUE(BuscaUsosNif(s.entorno(), kNif, std::nullopt, true));
  EXPECT_TRUE(BuscaUsosNif(s.entorno(), kNif, std::nullopt, false, &lista));
  EXPECT_EQ(lista.rowCount(), 0);
  // this program's companies count only with a line
  s.c("Rakoval").execute("DELETE FROM Comuneros");
  s.c("empresas").execute("INSERT INTO Empresas VALUES (1, '12345678z', 1)");
  EXPECT_TRUE(BuscaUsosNif(s.entorno(), kNif, std::nullopt, true));
  EXPECT_FALSE(BuscaUsosNif(s.entorno(), kNif, std::nullopt, false, &lista));
  s.c("empresas").execute("UPDATE Empresas SET emp_cif = ?", {kNif});
  EXPECT_TRUE(BuscaUsosNif(s.entorno(), kNif, 1, false, &lista));
  EXPECT_FALSE(BuscaUsosNif(s.entorno(), kNif, 2, false, &lista));  // another address: no line, no use
}

TEST(UsosNif, ElModoRapidoNoPreguntaMasAllaDelPrimerSi) {
  Servidor s;
  s.c("Modelos").execute("INSERT INTO Mod180 VALUES ('C', 5, ?, 1, 2020)", {kNif});
  // a later source that would fail if it were asked
  s.c("TnEmp2").execute("DROP TABLE DocTrans");
  s.c("Nomina21").execute("DROP TABLE Datos");
  EXPECT_TRUE(BuscaUsosNif(s.entorno(), kNif, std::nullopt, true));
  QStandardItemModel lista;
  EXPECT_THROW(BuscaUsosNif(s.entorno(), kNif, std::nullopt, false, &lista), db::Error);
  EXPECT_EQ(lineas(lista).first(), "5||||2020|1|Mod 180|Conta");  // what was added stays
}

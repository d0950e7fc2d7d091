#include "OficinaRegistro.h"
#include "parties/clsDirConBrelt.h"
#include "support/ScriptedMessages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

class DirConTest : public testing_support::OficinaRegistro {
 protected:
  QString col(const QString& nif, int ndir, const QString& columna) {
    return valor("SELECT " + columna + " FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ? AND Dir_NDir = ?", {nif, ndir});
  }
};

TEST_F(DirConTest, SaveNormalisesAndLoadsBack) {
  ScriptedMessages s;
  clsDirConBrelt r;
  r.Nif = "12345678Z";
  r.Ndir = 0;
  r.Ape1 = "O'DONNELL, DE";
  r.Ape2 = QString(60, 'A');
  r.Nombre = "JUAN";
  r.Piso = "123";
  r.Puerta = "IZQ";
  r.Pais = "   ";
  r.NDirRep = -1;
  r.Sig = "GL";
  r.Calle = "MAYOR";
  r.Numero = "5";
  r.FecNac = QDateTime(QDate(1970, 5, 17), QTime(0, 0));
  r.Grabar();
  EXPECT_FALSE(r.Anadir);
  EXPECT_EQ(cuenta("12345678Z"), 1);
  const struct {
    const char *columna, *esperado;
  } cases[] = {
      {"Dir_Ape1", "ODONNELL DE"}, {"Dir_Pis", "12"},      {"Dir_Pue", "IZ"},      {"Dir_Pais", "ES"},
      {"Dir_PaisN", "724"},        {"Dir_Nacion", "724"},  {"Dir_TipNif", "1"},    {"Dir_TipoNum", "NUM"},
      {"Dir_Nie", "1"},            {"Dir_NAbre", "OAAJ"}, {"Dir_Sigla", "GTA"},   {"Dir_Prin", "S"},
      {"Dir_Baja", "N"},           {"Dir_PF", "S"},        {"Dir_M347", "S"},      {"Dir_NDirRep", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(col("12345678Z", 0, c.columna), c.esperado) << c.columna;
  EXPECT_EQ(col("12345678Z", 0, "Dir_Ape2").size(), 50);
  EXPECT_EQ(col("12345678Z", 0, "ISNULL(Revision,'x')"), "");
  EXPECT_EQ(r.NDirRep, 0);
  EXPECT_EQ(r.Piso, "12");  // the record keeps what was stored
  EXPECT_EQ(r.NombreCompleto, "ODONNELL DE " + QString(50, 'A') + " JUAN");

  clsDirConBrelt l;
  int ndir = 0;
  EXPECT_EQ(l.Cargar("12345678Z", ndir), 0);
  EXPECT_FALSE(l.Anadir);
  EXPECT_EQ(l.Ape1, "ODONNELL DE");
  EXPECT_EQ(l.Piso, "12");
  EXPECT_EQ(l.domicilio, "GL MAYOR 5 12 IZ");
  EXPECT_EQ(l.FecNac.date(), QDate(1970, 5, 17));
  EXPECT_FALSE(l.FinFRep.isValid());  // stored 01/01/1900: the empty date
  EXPECT_EQ(col("12345678Z", 0, "YEAR(Dir_FinRep)"), "1900");
  EXPECT_TRUE(l.Principal);
  EXPECT_EQ(l.Nie, "1");
  EXPECT_TRUE(s.asked().empty());

  // A second save of the same record updates, and keeps the insert-only marks.
  registro().execute("UPDATE Rakoval.dbo.DirCon SET Dir_M347 = 'N', Revision = 'R'");
  l.Telef = "986000000";
  l.Grabar();
  EXPECT_EQ(cuenta("12345678Z"), 1);
  EXPECT_EQ(col("12345678Z", 0, "Dir_tel"), "986000000");
  EXPECT_EQ(col("12345678Z", 0, "Dir_M347"), "N");
  EXPECT_EQ(col("12345678Z", 0, "Revision"), "R");
}

TEST_F(DirConTest, ACompanyLosesSurnamesOnlyWhenItsKindIsGiven) {
  clsDirConBrelt r;
  r.Nif = "B12345674";
  r.Ape1 = "TALLERES";
  r.Ape2 = "GARCIA";
  r.Nombre = "SL";
  r.Nie = "9";
  r.Grabar();
  EXPECT_EQ(col("B12345674", 0, "ISNULL(Dir_Ape2,'')"), "");
  EXPECT_EQ(col("B12345674", 0, "ISNULL(Dir_NAbre,'')"), "");
  EXPECT_EQ(col("B12345674", 0, "Dir_PF"), "N");

  clsDirConBrelt v;  // kind empty: computed "9" after the names were kept
  v.Nif = "B1234567D";
  v.Ape1 = "TALLERES";
  v.Ape2 = "GARCIA";
  v.Grabar();
  EXPECT_EQ(col("B1234567D", 0, "Dir_Ape2"), "GARCIA");
  EXPECT_EQ(col("B1234567D", 0, "Dir_Nie"), "9");
}

TEST_F(DirConTest, MainAddressAndDeactivatedRows) {
  clsDirConBrelt a;
  a.Nif = "11111111H";
  a.Grabar();
  clsDirConBrelt b;
  b.Nif = "11111111H";
  b.Ndir = 1;
  b.Grabar();
  EXPECT_EQ(col("11111111H", 0, "Dir_Prin"), "S");
  EXPECT_EQ(col("11111111H", 1, "Dir_Prin"), "N");

  b.DardeBaja();
  EXPECT_EQ(col("11111111H", 1, "Dir_Baja"), "S");
  b.Baja = false;  // a hidden row with the same key is updated and shown again
  b.Grabar();
  EXPECT_EQ(cuenta("11111111H"), 2);
  EXPECT_EQ(col("11111111H", 1, "Dir_Baja"), "N");

  clsDirConBrelt c;
  c.Nif = "99999999R";
  c.Ndir = 4;
  c.DardeBaja();  // nothing stored: nothing happens
  EXPECT_EQ(cuenta("99999999R"), 0);
}

TEST_F(DirConTest, LoadingChoosesAmongActiveAddresses) {
  fila("22222222J", 0, {"Dir_Prin=S", "Dir_Ape1=UNO"});
  fila("22222222J", 1, {"Dir_Prin=N", "Dir_Ape1=DOS"});
  fila("22222222J", 2, {"Dir_Baja=S", "Dir_Ape1=TRES"});
  respuestaDirecciones = [](const parties::PeticionDirecciones&) { return parties::ResultadoDirecciones{"", true}; };
  clsDirConBrelt r;
  int ndir = -1;
  EXPECT_EQ(r.Cargar("22222222J", ndir, "", nullptr, "15", 1), 2);
  EXPECT_TRUE(r.Anadir);
  ASSERT_EQ(direcciones.size(), 1u);
  EXPECT_FALSE(direcciones[0].todas);
  EXPECT_EQ(direcciones[0].codCli, 15);
  EXPECT_EQ(direcciones[0].nDirEnv, 1);

  respuestaDirecciones = [](const parties::PeticionDirecciones&) { return parties::ResultadoDirecciones{"1", false}; };
  ndir = -1;
  EXPECT_EQ(r.Cargar("22222222J", ndir), 0);
  EXPECT_EQ(ndir, 1);
  EXPECT_EQ(r.Ape1, "DOS");

  // The window gives the number of a new address: nothing loaded, the number kept.
  respuestaDirecciones = [](const parties::PeticionDirecciones&) { return parties::ResultadoDirecciones{"3", false}; };
  ndir = -1;
  EXPECT_EQ(r.Cargar("22222222J", ndir), 1);
  EXPECT_EQ(ndir, 3);
  EXPECT_EQ(r.Ndir, 3);

  // A country restricts the count and the selection.
  ndir = -1;
  EXPECT_EQ(r.Cargar("22222222J", ndir, "FR"), 1);
}

TEST_F(DirConTest, OneActiveAddressLoadsWithoutQuestion) {
  ScriptedMessages s;
  fila("33333333P", 0, {"Dir_Baja=S", "Dir_Ape1=OCULTA"});
  fila("33333333P", 1, {"Dir_Ape1=ACTIVA", "Dir_Nie=1", "Dir_CPro=28", "Dir_Sig=CL", "Dir_dom=MAYOR",
                        "Dir_num=5", "Dir_Pais=ES"});
  clsDirConBrelt r;
  int ndir = -1;
  EXPECT_EQ(r.Cargar("33333333P", ndir), 0);
  EXPECT_EQ(r.Ape1, "ACTIVA");
  EXPECT_EQ(r.CProv, "28");
  EXPECT_EQ(r.domicilio, "CL MAYOR 5");
  EXPECT_EQ(r.Sigla, "CALLE");
  EXPECT_FALSE(r.FecNac.isValid());
  EXPECT_FALSE(r.Principal);
  EXPECT_TRUE(direcciones.empty());
  EXPECT_TRUE(s.asked().empty());
}

TEST_F(DirConTest, AHiddenAddressIsShownAgainOrBecomesANewOne) {
  fila("44444444A", 3, {"Dir_Baja=S", "Dir_Ape1=LOPEZ", "Dir_dom=MAYOR", "Dir_Pais=ES", "Dir_Movil=600"});
  fila("44444444A", 5, {"Dir_Baja=S", "Dir_Ape1=LOPEZ", "Dir_dom=OTRA", "Dir_Pais=ES"});
  {
    ScriptedMessages s;
    s.button(seam::Yes);
    clsDirConBrelt r;
    int ndir = -1;
    EXPECT_EQ(r.Cargar("44444444A", ndir), 0);
    EXPECT_EQ(s.asked().at(0).text, "La dirección del NIF: 44444444A esta oculta.\r\n¿Desea mostrarla nuevamente?");
    // The row shown again is the row loaded.
    EXPECT_EQ(ndir, 3);
    EXPECT_EQ(r.Calle, "MAYOR");
    EXPECT_FALSE(r.Baja);
    EXPECT_EQ(col("44444444A", 3, "Dir_Baja"), "N");
    EXPECT_EQ(col("44444444A", 5, "Dir_Baja"), "S");
  }
  registro().execute("UPDATE Rakoval.dbo.DirCon SET Dir_Baja = 'S'");
  {
    ScriptedMessages s;
    s.button(seam::No);
    clsDirConBrelt r;
    r.Telef = "anterior";
    int ndir = -1;
    EXPECT_EQ(r.Cargar("44444444A", ndir), 0);
    EXPECT_TRUE(r.Anadir);
    EXPECT_EQ(r.Ndir, 6);
    EXPECT_EQ(r.Ape1, "LOPEZ");
    EXPECT_EQ(r.Movil, "600");
    EXPECT_EQ(r.Calle, "");
    EXPECT_EQ(r.Telef, "");
    EXPECT_EQ(r.Nie, "1");
  }
}

TEST_F(DirConTest, NothingFoundSetsOnlyTheMainMark) {
  clsDirConBrelt r;
  r.Ape1 = "ANTERIOR";
  int ndir = 0;
  EXPECT_EQ(r.Cargar("55555555K", ndir), 1);
  EXPECT_TRUE(r.Principal);
  EXPECT_EQ(r.Ape1, "ANTERIOR");
  fila("55555555K", 0, {"Dir_Prin=S"});
  ndir = 3;
  EXPECT_EQ(r.Cargar("55555555K", ndir), 1);
  EXPECT_FALSE(r.Principal);
}

TEST_F(DirConTest, ACompanyNumberLoadsAsCompanyWhateverItsStoredKind) {
  ScriptedMessages s;
  fila("B12345674", 0, {"Dir_Nie=1", "Dir_Pais=ES", "Dir_PF=S"});
  clsDirConBrelt r;
  int ndir = 0;
  EXPECT_EQ(r.Cargar("B12345674", ndir), 0);
  EXPECT_EQ(r.Nie, "9");
  EXPECT_EQ(r.PF, "N");
}

TEST_F(DirConTest, NumbersExistenceAndTransfer) {
  clsDirConBrelt r;
  EXPECT_EQ(r.DameNumDir("66666666Q"), "1");
  fila("66666666Q", 0, {"Dir_Baja=S"});
  EXPECT_EQ(r.DameNumDir("66666666Q"), "1");
  fila("66666666Q", 1, {"Dir_dom=Mayor", "Dir_num=2345", "Dir_tel=986", "Dir_Pais=ES"});
  fila("66666666Q", 300, {"Dir_dom=SOL", "Dir_num=7", "Dir_pob=VIGO"});
  EXPECT_EQ(r.DameNumDir("66666666Q"), "301");  // above 255: carried as integers

  EXPECT_TRUE(r.ExisteDireccion("66666666Q", 0, ""));
  EXPECT_FALSE(r.ExisteDireccion("66666666Q", 0, "ES"));
  EXPECT_TRUE(r.ExisteDireccion("66666666Q", 1, "ES"));

  r.Nif = "66666666Q";
  r.Calle = "MAYOR";  // the street is compared with its case
  r.Numero = "12345";
  r.MirarDireccionTraspaso();
  EXPECT_TRUE(r.Anadir);
  EXPECT_EQ(r.Ndir, 301);
  EXPECT_EQ(r.Telef, "986");
  EXPECT_EQ(r.Poblacion, "VIGO");

  r.Calle = "Mayor";
  r.MirarDireccionTraspaso();
  EXPECT_FALSE(r.Anadir);
  EXPECT_EQ(r.Ndir, 1);

  clsDirConBrelt nuevo;
  nuevo.Nif = "77777777B";
  nuevo.MirarDireccionTraspaso();
  EXPECT_EQ(nuevo.Ndir, 0);
  EXPECT_TRUE(nuevo.Principal);
}

TEST_F(DirConTest, PostcodesAreLearntOnceAndFoundAgain) {
  const struct {
    const char *cp, *pob;
  } guardados[] = {{"280011", "MADRID, CENTRO"}, {"28001", "OTRA"}, {"ABCDE", "NADA"}};
  for (const auto& g : guardados) {
    clsDirConBrelt r;
    r.Nif = "88888888Y";
    r.CPostal = g.cp;
    r.Poblacion = g.pob;
    r.Provincia = "MADRID";
    r.Grabar();
  }
  auto t = ejecuta(MMain::ConexionComun, "SELECT cp_cod, cp_mun, cp_pro FROM cpostal");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0], (QStringList{"28001", "MADRID CENTRO", "MADRID"}));
  clsDirConBrelt r;
  r.CPostal = "28001";
  EXPECT_TRUE(r.ComprobarCodigo());
  EXPECT_EQ(r.Poblacion, "MADRID CENTRO");
  r.CPostal = "36201";
  r.Poblacion = "VIGO";
  EXPECT_FALSE(r.ComprobarCodigo());
  EXPECT_EQ(r.Poblacion, "VIGO");
}

TEST_F(DirConTest, CountriesProvincesAndMunicipalities) {
  db::pooled(MMain::ConexionCOMUN)
      .execute("INSERT INTO Pais (Codigo, Clave, pais) VALUES ('250', 'FR', 'FRANCIA'), ('999', NULL, 'NADA')");
  db::pooled(MMain::ConexionCOMUN).execute("INSERT INTO Provincias (Cod, Des) VALUES ('08', 'BARCELONA'), ('28', 'MADRID')");
  db::pooled(MMain::ConexionComun)
      .execute("INSERT INTO Municipios (mun_cod, mun_clave, mun_des, Mun_traf) VALUES ('28', '079', 'MADRID', 'T79'), "
               "('28', '005', 'ALCALA DE HENARES', 'T05'), ('28', '006', 'ALCOBENDAS', 'T06'), ('08', '019', 'BARCELONA', '')");
  db::pooled(MMain::ConexionEmpresas)
      .execute("INSERT INTO Municipios (Mun_Cod, Mun_Clave, mun_clave2, Mun_Des) VALUES ('28', '079', '', 'MADRID'), "
               "('28', '179', '', 'OTRO')");
  clsDirConBrelt r;
  EXPECT_EQ(r.DameCodigoPais("FR"), "250");
  EXPECT_EQ(r.DameCodigoPais("XX"), "724");
  EXPECT_EQ(r.DameCodigoPais(""), "724");
  EXPECT_EQ(r.DameClavePais("250"), "FR");
  EXPECT_EQ(r.DameClavePais("999"), "ES");
  EXPECT_EQ(r.Bus_NomProvincia("08"), "BARCELONA");
  EXPECT_EQ(r.Bus_NomProvincia("8"), "BARCELONA");
  EXPECT_EQ(r.Bus_NomProvincia("77"), "");
  EXPECT_EQ(r.CargaMunicipio("28079"), "MADRID");
  EXPECT_EQ(r.CargaMunicipio("2807"), "");
  EXPECT_EQ(r.CargaMunicipioFac("28", "079"), "MADRID");
  EXPECT_EQ(r.CargaMunicipioFac("28", "000"), "");
  EXPECT_EQ(r.Bus_CodMun("28", "MADRID", false), "079");
  EXPECT_EQ(r.Bus_CodMun("28", "MADRID", true), "T79");
  QString nombre = "ALCALA D'E HENARES";
  EXPECT_EQ(r.DameCodMunicipio(nombre), "28005");
  EXPECT_EQ(nombre, "ALCALA DE HENARES");
  nombre = "NINGUNO";
  EXPECT_EQ(r.DameCodMunicipio(nombre), "");
  EXPECT_TRUE(elegir.empty());

  // The municipality pick list, by typed code, by name and for the company catalog.
  QObject campo;
  const struct {
    const char *cpro, *typed;
    int tipoPan;
    std::vector<QStringList> lista;
  } cases[] = {
      {"28", "2807", 0, {{"28079", "MADRID"}}},
      {"28", "ALC", 0, {{"28005", "ALCALA DE HENARES"}, {"28006", "ALCOBENDAS"}}},
      {"28", "", 0, {{"28079", "MADRID"}, {"28005", "ALCALA DE HENARES"}, {"28006", "ALCOBENDAS"}}},
      {"28", "79", 6, {{"079", "", "MADRID"}, {"179", "", "OTRO"}}},
      {"28", "AL%", 0, {}},
  };
  for (const auto& c : cases) {
    campo.setProperty("text", QString(c.typed));
    QString cpro = c.cpro;
    eleccion = [](const std::vector<QStringList>& f) { return f.empty() ? QStringList{} : f.front(); };
    const QString res = r.Bus_Municipio(cpro, &campo, c.tipoPan);
    auto listadas = filas;
    std::sort(listadas.begin(), listadas.end());
    auto esperadas = c.lista;
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(listadas, esperadas) << c.typed;
    EXPECT_EQ(res, c.lista.empty() ? QString() : filas.front().front()) << c.typed;
    EXPECT_EQ(elegir.back().titulo, "Selección de Municipio");
  }
  // Without a province the chosen code gives it back as a postcode of the province.
  campo.setProperty("text", QString("28"));
  QString cpro = "00";
  eleccion = [](const std::vector<QStringList>&) { return QStringList{"28079", "MADRID"}; };
  EXPECT_EQ(r.Bus_Municipio(cpro, &campo, 0), "28079");
  EXPECT_EQ(cpro, "28000");
  EXPECT_EQ(campo.property("Tag").toString(), "MADRID");
  const auto antes = elegir.size();
  campo.setProperty("text", QString());
  campo.setProperty("Tag", QString());
  cpro = "00";
  EXPECT_EQ(r.Bus_Municipio(cpro, &campo, 0), "");
  QString vacio;
  EXPECT_EQ(r.Bus_Municipio(vacio, &campo, 0), "");
  EXPECT_EQ(elegir.size(), antes);

  // Provinces: an empty field offers the list.
  eleccion = [](const std::vector<QStringList>& f) { return f.back(); };
  campo.setProperty("text", QString());
  EXPECT_EQ(r.Bus_Provincia(&campo), "28");
  EXPECT_EQ(campo.property("Tag").toString(), "MADRID");
  eleccion = {};
  campo.setProperty("text", QString("0"));
  EXPECT_EQ(r.Bus_Provincia(&campo), "");
  EXPECT_EQ(campo.property("text").toString(), "");
}

// Workstations saving the same new person at the same moment leave one row;
// saving one further address never leaves two rows with one key.
TEST_F(DirConTest, WorkstationsSavingAtOnceLeaveOneRowPerKey) {
  fila("10000000A", 0, {"Dir_Prin=S"});
  const QString marca = QDir(server.folder()).filePath("ya");
  std::vector<std::unique_ptr<QProcess>> ps;
  auto lanza = [&](const QString& nif, int ndir, const QString& ape) {
    auto p = std::make_unique<QProcess>();
    p->start(PARTIES_GRABADOR, {MMain::ConexionEmpresas, nif, QString::number(ndir), ape, marca});
    ps.push_back(std::move(p));
  };
  for (int i = 0; i < 4; ++i) lanza("X1234567L", 0, QString("PERSONA%1").arg(i));
  for (int i = 0; i < 3; ++i) lanza("10000000A", 1, QString("DIR%1").arg(i));
  for (auto& p : ps) ASSERT_TRUE(p->waitForStarted());
  QFile(marca).open(QIODevice::WriteOnly);
  QStringList numeros;
  for (auto& p : ps) {
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    numeros << QString::fromLatin1(p->readAllStandardOutput()).trimmed();
  }
  EXPECT_EQ(cuenta("X1234567L"), 1);
  // A further address: whatever the order, never two rows with one key.
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT Dir_NDir) FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '10000000A'"),
            QString::number(cuenta("10000000A")));
  EXPECT_GE(cuenta("10000000A"), 2);
}

// Two workstations start a new address of one person before either saves:
// both were shown the same number; each address is kept, under its own number.
TEST_F(DirConTest, NewAddressesOfOnePersonFromTwoWorkstationsAreBothKept) {
  fila("10000000A", 0, {"Dir_Prin=S"});
  const QString marca = QDir(server.folder()).filePath("ya");
  std::vector<std::unique_ptr<QProcess>> ps;
  for (const char* ape : {"DIR0", "DIR1"}) {
    auto p = std::make_unique<QProcess>();
    p->start(PARTIES_GRABADOR, {MMain::ConexionEmpresas, "10000000A", "-1", ape, marca, "nueva"});
    ps.push_back(std::move(p));
  }
  for (auto& p : ps) {
    ASSERT_TRUE(p->waitForStarted());
    // Both are shown the same number before either saves.
    while (!p->canReadLine()) ASSERT_TRUE(p->waitForReadyRead(60000)) << p->readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLatin1(p->readLine()).trimmed(), "1");
  }
  QFile(marca).open(QIODevice::WriteOnly);
  QStringList numeros;
  for (auto& p : ps) {
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    numeros << QString::fromLatin1(p->readAllStandardOutput()).trimmed();
  }
  numeros.sort();
  EXPECT_EQ(numeros, QStringList({"1", "2"}));
  EXPECT_EQ(cuenta("10000000A"), 3);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '10000000A' AND Dir_Ape1 IN ('DIR0', "
                  "'DIR1')"),
            "2");
}

}  // namespace

namespace {

// A register made before the key was declared gets it from the update script.
TEST_F(DirConTest, TheUpdateScriptGivesOlderRegistersTheKey) {
  server.createCatalog("Viejo");
  db::Connection c(server.connectionString("Viejo"));
  c.execute("CREATE TABLE DirCon (Dir_Nif NVARCHAR(15), Dir_NDir INT, dir_ape1 NVARCHAR(50))");
  c.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir) VALUES ('A', 0), ('A', 1)");
  QFile f(testing_support::sourceDir() + "/data/actualiza/TnE/V0000003.act");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString script = QString::fromUtf8(f.readAll());
  c.executeScript(script);
  c.executeScript(script);  // a second run changes nothing
  EXPECT_THROW(c.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir) VALUES ('A', 1)"), db::Error);
  c.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir) VALUES ('A', 2)");
}

}  // namespace

#include "foundation/Estado.h"
#include "parties/Inicio.h"
#include "parties/LeeXmlAeat.h"
#include "startup/MMain.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace LeeXmlAeat;
using testing_support::ScriptedMessages;

QString edicion(const QString& anio) { return testing_support::sourceDir() + "/data/catalogos/" + anio; }

class CatalogosTest : public ::testing::Test {
 protected:
  void SetUp() override { Vacia(); }
  void TearDown() override { Vacia(); }
  void escribe(const QString& fichero, const QString& contenido) {
    QFile f(QDir(dir.path()).filePath(fichero));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido.toUtf8());
  }
  // The three files of a small office catalog.
  void ficheros(bool paises = true, bool intra = true, bool registro = true) {
    if (paises)
      escribe("paises347.xml",
              "<?xml version=\"1.0\"?><r><x><Paises><P Clave=\"ES\">ESPAÑA</P>\n<P Clave=\"fr\">FRANCIA</P>"
              "<P Clave=\"PT\">PORTUGAL</P><P Clave=\"PT\">OTRO</P></Paises></x>"
              "<Siglas><S Clave=\"CALLE\">CALLE</S></Siglas></r>");
    if (intra) escribe("paisesintra.xml", "<a><codigopais><c Clave=\"PT\">PORTUGAL</c></codigopais></a>");
    if (registro) escribe("registro.xml", "<a><Registro><c Clave=\"36\">PONTEVEDRA</c></Registro></a>");
  }
  QTemporaryDir dir;
};

TEST_F(CatalogosTest, TheShippedCatalogsFollowTheMembershipOfEachYear) {
  ScriptedMessages s;
  const struct {
    const char* anio;
    const char* codigo;
    bool miembro;
  } cases[] = {{"2021", "HR", true}, {"2021", "GB", false}, {"2021", "XI", true}, {"2021", "EL", true},
               {"2021", "ES", false}, {"2020", "HR", true}, {"2020", "GB", true}, {"2020", "XI", false}};
  for (const auto& c : cases) {
    CargaXmlAeat(edicion(c.anio));
    QString nombre;
    EXPECT_EQ(ExistePaisIntracomunitario(c.codigo, nombre, false), c.miembro) << c.anio << c.codigo;
  }
  for (const char* anio : {"2021", "2020"}) {
    CargaXmlAeat(edicion(anio));
    EXPECT_EQ(Tabla(Tipo::PaisesIntra).size(), 27u) << anio;
    EXPECT_GT(Tabla(Tipo::Paises).size(), 240u);
    EXPECT_EQ(Tabla(Tipo::Registros).size(), 52u);
    QString nombre;
    EXPECT_TRUE(ExistePais("es", nombre, true));
    EXPECT_EQ(nombre, "ESPAÑA");
    EXPECT_TRUE(ExisteSigla("avda", nombre));
    EXPECT_EQ(nombre, "AVENIDA");
    EXPECT_TRUE(ExisteRegistroMercantil("36", nombre, true));
  }
  EXPECT_TRUE(s.asked().empty());
}

TEST_F(CatalogosTest, LookUpsUpperCaseTheCodeAndFindTheFirstEntry) {
  ficheros();
  CargaXmlAeat(dir.path());
  QString nombre = "antes";
  EXPECT_TRUE(ExistePais("pt", nombre, false));
  EXPECT_EQ(nombre, "PORTUGAL");
  EXPECT_FALSE(ExistePais("fr", nombre, false));  // written in lower case by the file
  EXPECT_EQ(nombre, "");
  ScriptedMessages s;
  s.allowUnscripted();
  EXPECT_FALSE(ExistePais("fr", nombre, true));
  EXPECT_EQ(s.last().text, "El Pais: fr No existe");
  EXPECT_FALSE(ExistePaisIntracomunitario("de", nombre, true));
  EXPECT_EQ(s.last().text, "El Pais intracomunitario: de No existe");
  EXPECT_FALSE(ExisteSigla("Avda", nombre));
  EXPECT_EQ(s.last().text, "La Sigla: Avda No existe");
  EXPECT_FALSE(ExisteRegistroMercantil("99", nombre, true));
  EXPECT_EQ(s.last().text, "El Registro Mercantil: 99 No existe");
  EXPECT_FALSE(ExisteRegistroMercantil("99", nombre, false));
  EXPECT_EQ(s.asked().size(), 4u);
  // Loading again replaces the lists.
  CargaXmlAeat(dir.path());
  EXPECT_EQ(Tabla(Tipo::Paises).size(), 4u);
  EXPECT_EQ(Tabla(Tipo::Siglas).size(), 1u);
}

TEST_F(CatalogosTest, AMissingFileIsNamedAndStopsTheLoading) {
  const struct {
    bool paises, intra, registro;
    const char* mensaje;
    size_t paisesCargados, registros;
  } cases[] = {
      {false, true, true, "No existe el Fichero Paises347.Xml\r\n\r\nConsulte con su proveedor", 0, 0},
      {true, false, true, "No existe el Fichero Paisesintra.Xml\r\n\r\nConsulte con su proveedor", 0, 0},
      {true, true, false, "No existe el Fichero Registro.Xml\r\n\r\nConsulte con su proveedor", 4, 0},
  };
  for (const auto& c : cases) {
    Vacia();
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    ficheros(c.paises, c.intra, c.registro);
    ScriptedMessages s;
    s.allowUnscripted();
    CargaXmlAeat(dir.path());
    ASSERT_EQ(s.asked().size(), 1u);
    EXPECT_EQ(s.last().text, c.mensaje);
    EXPECT_EQ(Tabla(Tipo::Paises).size(), c.paisesCargados);
    EXPECT_EQ(Tabla(Tipo::Registros).size(), c.registros);
  }
  // Without the list, a check says it could not be made.
  ScriptedMessages s;
  s.allowUnscripted();
  QString nombre;
  EXPECT_FALSE(ExisteRegistroMercantil("36", nombre, true));
  EXPECT_TRUE(s.last().text.contains("no se puede comprobar")) << s.last().text.toStdString();
}

TEST_F(CatalogosTest, ABrokenFileIsReportedAndStartUpGoesOn) {
  for (const char* roto : {"<a><Paises><P Clave=\"ES\">ESPAÑA</P>", "<a><Otra/></a>",
                           "<a><Paises><P>SIN CLAVE</P></Paises></a>"}) {
    Vacia();
    ficheros();
    escribe("paises347.xml", roto);
    ScriptedMessages s;
    s.allowUnscripted();
    EXPECT_NO_THROW(CargaXmlAeat(dir.path()));
    ASSERT_EQ(s.asked().size(), 1u) << roto;
    EXPECT_TRUE(s.last().text.startsWith("El fichero paises347.xml no se puede leer")) << s.last().text.toStdString();
    EXPECT_TRUE(Tabla(Tipo::Paises).empty());
    EXPECT_TRUE(Tabla(Tipo::PaisesIntra).empty());
  }
  // Start-up's hook reads the data folder, and goes on after a broken file.
  parties::InstalaInicio();
  ASSERT_TRUE(MMain::Ganchos().CargaXmlAeat);
  ScriptedMessages s;
  s.allowUnscripted();
  EXPECT_NO_THROW(MMain::Ganchos().CargaXmlAeat(dir.path()));
  EXPECT_EQ(s.asked().size(), 1u);
  MMain::Ganchos().CargaXmlAeat = nullptr;
}

TEST_F(CatalogosTest, StartUpReadsTheDataFolderElseTheEditionsCatalogs) {
  EXPECT_EQ(CarpetaCatalogos(dir.path(), "2020"), edicion("2020"));
  EXPECT_EQ(CarpetaCatalogos(dir.path(), "2021"), edicion("2021"));
  ficheros();
  EXPECT_EQ(CarpetaCatalogos(dir.path(), "2021"), dir.path());
  QTemporaryDir otra;
  EXPECT_EQ(CarpetaCatalogos(otra.path(), "1999"), otra.path());  // nothing shipped: the messages name the files
}

}  // namespace

// Catalog files that are not what the tax agency publishes: nested without
// end, full of entity references, too large, or broken after their lists.
// They are refused by name and start-up goes on; none ends the program or
// takes its memory.
#include "parties/LeeXmlAeat.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace LeeXmlAeat;
using testing_support::ScriptedMessages;

class CatalogosHostiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Vacia();
    escribe("paises347.xml",
            "<?xml version=\"1.0\"?><r><Paises><P Clave=\"ES\">ESPAÑA</P></Paises>"
            "<Siglas><S Clave=\"CL\">CALLE</S></Siglas></r>");
    escribe("paisesintra.xml", "<a><codigopais><c Clave=\"PT\">PORTUGAL</c></codigopais></a>");
    escribe("registro.xml", "<a><Registro><c Clave=\"36\">PONTEVEDRA</c></Registro></a>");
  }
  void TearDown() override { Vacia(); }
  void escribe(const QString& fichero, const QByteArray& contenido) {
    QFile f(QDir(dir.path()).filePath(fichero));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido);
  }
  // Loads the folder; the one message shown ("" when none).
  QString carga() {
    ScriptedMessages s;
    s.allowUnscripted();
    CargaXmlAeat(dir.path());
    EXPECT_LE(s.asked().size(), 1u);
    return s.asked().empty() ? QString() : s.last().text;
  }
  QTemporaryDir dir;
};

TEST_F(CatalogosHostiles, UnNombreAnidadoSinFinSeLeeSinRecursion) {
  // 60,000 levels inside one entry: its name is the text inside them.
  QByteArray hondo = "<r><Paises><P Clave=\"XX\">";
  for (int i = 0; i < 60000; ++i) hondo += "<n>";
  hondo += "HONDO";
  for (int i = 0; i < 60000; ++i) hondo += "</n>";
  hondo += "</P><P Clave=\"ES\">ESPA\xC3\x91" "A</P></Paises><Siglas/></r>";
  escribe("paises347.xml", hondo);
  EXPECT_EQ(carga(), "");
  ASSERT_EQ(Tabla(Tipo::Paises).size(), 2u);
  EXPECT_EQ(Tabla(Tipo::Paises)[0].Nombre, "HONDO");
  EXPECT_EQ(Tabla(Tipo::Paises)[1].Nombre, QString::fromUtf8("ESPAÑA"));
  EXPECT_EQ(Tabla(Tipo::Registros).size(), 1u);
}

TEST_F(CatalogosHostiles, LasEntidadesNoSeExpandenMasAllaDeUnLimitePequeno) {
  // One 4,000-character entity referenced 50,000 times (150 KB on disk, 200
  // million characters expanded) is refused at once.
  QByteArray bomba = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"" + QByteArray(4000, 'x') +
                     "\">]><r><Paises><P Clave=\"ES\">";
  for (int i = 0; i < 50000; ++i) bomba += "&e;";
  bomba += "</P></Paises><Siglas/></r>";
  escribe("paises347.xml", bomba);
  const QString m = carga();
  EXPECT_TRUE(m.startsWith("El fichero paises347.xml no se puede leer")) << m.toStdString();
  EXPECT_TRUE(Tabla(Tipo::Paises).empty());
  EXPECT_TRUE(Tabla(Tipo::PaisesIntra).empty());

  // Entities that nest into a long text are refused too.
  QByteArray anidadas = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"" + QByteArray(100, 'a') + "\">";
  QByteArray anterior = "a";
  for (const char* n : {"b", "c", "d"}) {
    anidadas += QByteArray("<!ENTITY ") + n + " \"" + QByteArray("&" + anterior + ";").repeated(10) + "\">";
    anterior = n;
  }
  anidadas += "]><r><Paises><P Clave=\"ES\">&d;</P></Paises><Siglas/></r>";
  escribe("paises347.xml", anidadas);
  EXPECT_TRUE(carga().startsWith("El fichero paises347.xml no se puede leer"));
  EXPECT_TRUE(Tabla(Tipo::Paises).empty());

  // A short entity used a few times is read as always.
  escribe("paises347.xml",
          "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY rep \"REPÚBLICA\">]>"
          "<r><Paises><P Clave=\"CZ\">&rep; CHECA</P><P Clave=\"DO\">&rep; DOMINICANA &amp; &#65;</P></Paises>"
          "<Siglas/></r>");
  EXPECT_EQ(carga(), "");
  ASSERT_EQ(Tabla(Tipo::Paises).size(), 2u);
  EXPECT_EQ(Tabla(Tipo::Paises)[0].Nombre, QString::fromUtf8("REPÚBLICA CHECA"));
  EXPECT_EQ(Tabla(Tipo::Paises)[1].Nombre, QString::fromUtf8("REPÚBLICA DOMINICANA & A"));
}

// The same bomb in UTF-16 (with and without its byte-order mark, both byte
// orders) and in UTF-32: the cap holds whatever the encoding.
TEST_F(CatalogosHostiles, LasEntidadesTienenElMismoLimiteEnCualquierCodificacion) {
  QString bomba = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE r [<!ENTITY e \"" + QString(200, 'x') +
                  "\">]><r><Paises><P Clave=\"ES\">";
  for (int i = 0; i < 40000; ++i) bomba += "&e;";
  bomba += "</P></Paises><Siglas/></r>";
  struct Caso {
    const char* nombre;
    QStringConverter::Encoding codificacion;
    bool marca;
  };
  const Caso casos[] = {{"UTF-16LE", QStringConverter::Utf16LE, true},
                        {"UTF-16BE", QStringConverter::Utf16BE, true},
                        {"UTF-16LE sin marca", QStringConverter::Utf16LE, false},
                        {"UTF-32LE", QStringConverter::Utf32LE, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QString texto = bomba;
    if (c.codificacion == QStringConverter::Utf32LE) texto.replace("UTF-16", "UTF-32");
    QStringEncoder codifica(c.codificacion, c.marca ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    const QByteArray bytes = codifica.encode(texto);
    ASSERT_LE(bytes.size(), 1024 * 1024);
    escribe("paises347.xml", bytes);
    const QString m = carga();
    EXPECT_TRUE(m.startsWith("El fichero paises347.xml no se puede leer")) << m.toStdString();
    EXPECT_TRUE(Tabla(Tipo::Paises).empty());
  }
  // A UTF-16 catalog without entities is read as always.
  QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
  escribe("paises347.xml", utf16.encode(QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r><Paises>"
                                                          "<P Clave=\"ES\">ESPAÑA</P></Paises><Siglas/></r>")));
  EXPECT_EQ(carga(), "");
  ASSERT_EQ(Tabla(Tipo::Paises).size(), 1u);
  EXPECT_EQ(Tabla(Tipo::Paises)[0].Nombre, QString::fromUtf8("ESPAÑA"));
}

TEST_F(CatalogosHostiles, UnFicheroDemasiadoGrandeSeRechazaConSuNombre) {
  QByteArray grande = "<a><Registro>";
  while (grande.size() <= 1024 * 1024) grande += "<c Clave=\"36\">PONTEVEDRA</c>";
  grande += "</Registro></a>";
  escribe("registro.xml", grande);
  const QString m = carga();
  EXPECT_TRUE(m.startsWith("El fichero registro.xml no se puede leer: ocupa más de 1 MB")) << m.toStdString();
  EXPECT_TRUE(m.endsWith("Consulte con su proveedor"));
  EXPECT_TRUE(Tabla(Tipo::Registros).empty());
  EXPECT_EQ(Tabla(Tipo::Paises).size(), 1u);  // the files before it were read
}

TEST_F(CatalogosHostiles, UnFicheroRotoTrasSusListasDetieneLaCarga) {
  const struct {
    const char* fichero;
    const char* contenido;
    size_t paises, intra;
  } casos[] = {
      {"paises347.xml", "<r><Paises><P Clave=\"ES\">E</P></Paises><Siglas><S Clave=\"CL\">C</S></Siglas><x>", 0, 0},
      {"paises347.xml", "<r><Paises><P Clave=\"ES\">E</P></Paises><Siglas/></r><otra/>", 0, 0},
      {"paises347.xml", "<r><Paises><P Clave=\"ES\">E</P></Paises><Siglas/><y></r>", 0, 0},
      {"paisesintra.xml", "<a><codigopais><c Clave=\"PT\">P</c></codigopais><b>&desconocida;</b></a>", 1, 0},
  };
  for (const auto& c : casos) {
    SetUp();
    escribe(c.fichero, c.contenido);
    const QString m = carga();
    EXPECT_TRUE(m.startsWith(QString("El fichero ") + c.fichero + " no se puede leer")) << c.contenido << " -> "
                                                                                         << m.toStdString();
    EXPECT_EQ(Tabla(Tipo::Paises).size(), c.paises) << c.contenido;
    EXPECT_EQ(Tabla(Tipo::PaisesIntra).size(), c.intra) << c.contenido;
    EXPECT_TRUE(Tabla(Tipo::Registros).empty()) << c.contenido;
  }
}

}  // namespace

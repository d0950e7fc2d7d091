// The XML import window: encodings, the private copy, the distributor that
// imports in place, the remembered folders and the missing file.
#include "parties/FrmImportCli.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "support/PicoMemoria.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ImportCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::setRoot(raiz.path());
    QDir().mkpath(raiz.path() + "/tornalw");
    QDir().mkpath(raiz.path() + "/datos");
    MMain::CodEmpresa = 7;
    MMain::Colaborador.clear();
    auto recoge = [this](const QString& kind) {
      return [this, kind](const QString& fichero) {
        QFile f(fichero);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fichero.toStdString();
        recibidos << Recibido{kind, fichero, f.readAll()};
      };
    };
    FrmImportCli::Ganchos().ImportaGestionesXml = recoge("A");
    FrmImportCli::Ganchos().ImportaZerorivuXml = recoge("S");
    FrmImportCli::Ganchos().ActualizaSerie = [this] { ++series; };
  }
  void TearDown() override {
    FrmImportCli::Ganchos() = {};
    MMain::CodEmpresa = 0;
    MMain::Colaborador.clear();
    paths::setRoot({});
  }
  QString fichero(const QString& nombre, const QByteArray& contenido) {
    const QString ruta = raiz.path() + "/datos/" + nombre;
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
    return ruta;
  }
  QString ini(const QString& seccion, const QString& clave) {
    return Ficini::LeerValorIni(seccion, clave, "c:\\tornalw\\Zerorivu.ini");
  }
  struct Recibido {
    QString tipo, fichero;
    QByteArray contenido;
  };
  QTemporaryDir raiz;
  QList<Recibido> recibidos;
  int series = 0;
};

TEST(ImportCliCodificacion, DeclaredEncodingAndFolderPart) {
  const struct {
    const char* texto;
    const char* cod;
  } casos[] = {{"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", "UTF-8"},
               {"<?xml version='1.0' encoding='iso-8859-1'?><a>utf-8 encoding</a>", "iso-8859-1"},
               {"<?xml version=\"1.0\"?><a>Encoding UTF-8</a>", ""},
               {"\xEF\xBB\xBF<a/>", "UTF-8"},
               {"<a encoding=\"UTF-8\"/>", ""}};
  for (const auto& c : casos) EXPECT_EQ(FrmImportCli::CodificacionDeclarada(c.texto), c.cod) << c.texto;
  EXPECT_EQ(FrmImportCli::Carpeta("C:\\datos\\cli.xml"), "C:\\datos\\");
  EXPECT_EQ(FrmImportCli::Carpeta("cli.xml"), "");
}

TEST_F(ImportCliTest, Latin1FileReachesTheImporterAsUtf8AndTheCopyIsRemoved) {
  testing_support::ScriptedMessages s;
  const QString ruta = fichero("cli.xml", QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><c>IBA\xD1" "EZ utf-8 encoding</c>"));
  FrmImportCli f("A");
  f.txtRuta()->setText(ruta);
  ASSERT_TRUE(f.Importar());
  ASSERT_EQ(recibidos.size(), 1);
  EXPECT_NE(recibidos[0].fichero, ruta);
  const QString t = QString::fromUtf8(recibidos[0].contenido);
  EXPECT_TRUE(t.contains(QString::fromUtf8("IBAÑEZ"))) << t.toStdString();
  EXPECT_TRUE(t.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  EXPECT_FALSE(QFile::exists(recibidos[0].fichero));  // the private copy is gone
  EXPECT_EQ(series, 1);

  // No declaration: read as Windows-1252.
  const QString sin = fichero("sin.xml", QByteArray("<c>\x80 PE\xD1" "A</c>"));
  f.txtRuta()->setText(sin);
  ASSERT_TRUE(f.Importar());
  EXPECT_EQ(QString::fromUtf8(recibidos[1].contenido), QString::fromUtf8("<c>€ PEÑA</c>"));

  // Declared UTF-8: imported in place.
  const QString utf = fichero("utf.xml", QString::fromUtf8("<?xml version=\"1.0\" encoding=\"utf-8\"?><c>ñ</c>").toUtf8());
  f.txtRuta()->setText(utf);
  ASSERT_TRUE(f.Importar());
  EXPECT_EQ(recibidos[2].fichero, utf);
  EXPECT_TRUE(s.asked().empty());
}

// What the conversion refuses is said naming the user's file (never the
// private copy), and nothing reaches the importer: a Windows-1252 file of
// 313 MB, past the importers' bound at the shipped budget and past a budget
// of 16 MB, refused before it is converted, with the peak measured within
// that budget; an encoding the program cannot read. The copy an import gets
// bears the user's file name, so what the importer says names it too.
TEST_F(ImportCliTest, RefusalsNameTheUsersFileAndTheConversionStaysWithinTheBudget) {
  const QString grande = raiz.path() + "/datos/grande.xml";
  {
    QFile f(grande);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" encoding=\"windows-1252\"?><c>");
    const QByteArray trozo(1 << 20, '\xE9');
    for (int i = 0; i < 313; ++i) ASSERT_EQ(f.write(trozo), trozo.size());
    f.write("</c>");
  }
  const QString rara = fichero("rara.xml", "<?xml version=\"1.0\" encoding=\"x-morvan-ninguna\"?><c/>");
  struct Caso {
    QString ruta;
    const char* memoria;  // [Importacion] Memoria, empty for none
    const char* dice;
  } casos[] = {
      {grande, "", "ocupa más de 64 MB: no se ha importado nada."},
      {grande, "16", "ocupa más de 16 MB: no se ha importado nada."},
      {rara, "", "declara la codificación «x-morvan-ninguna», que el programa no lee: no se ha importado nada."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dice);
    Ficini::GrabarValorIni("Importacion", "Memoria", c.memoria, "c:\\tornalw\\Zerorivu.ini");
    testing_support::ScriptedMessages s;
    s.allowUnscripted();
    FrmImportCli f("A");
    f.txtRuta()->setText(c.ruta);
    bool empezado = true;
    const long pico = pico_memoria::PicoKb([&] { empezado = f.Importar(); });
    std::printf("[ peak     ] %s: %ld KB\n", qPrintable(QFileInfo(c.ruta).fileName()), pico);
    EXPECT_FALSE(empezado);
    ASSERT_FALSE(s.asked().empty());
    const QString t = s.last().text;
    EXPECT_EQ(t, QString::fromUtf8("El fichero «%1» %2").arg(QDir::toNativeSeparators(c.ruta), QString::fromUtf8(c.dice)));
    if (pico >= 0) {
      EXPECT_LT(pico, 16 * 1024);
    }
  }
  EXPECT_TRUE(recibidos.isEmpty());

  Ficini::GrabarValorIni("Importacion", "Memoria", "", "c:\\tornalw\\Zerorivu.ini");
  testing_support::ScriptedMessages s;
  const QString ruta = fichero("clientes.xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><c>\xD1</c>");
  FrmImportCli f("A");
  f.txtRuta()->setText(ruta);
  ASSERT_TRUE(f.Importar());
  ASSERT_EQ(recibidos.size(), 1);
  EXPECT_NE(recibidos[0].fichero, ruta);
  EXPECT_EQ(QFileInfo(recibidos[0].fichero).fileName(), "clientes.xml");
}

TEST_F(ImportCliTest, DistributorSV47ImportsInPlace) {
  MMain::Colaborador = "SV47";
  const QString ruta = fichero("cli.xml", QByteArray("<c>\xD1</c>"));
  FrmImportCli f("S");
  f.txtRuta()->setText(ruta);
  ASSERT_TRUE(f.Importar());
  ASSERT_EQ(recibidos.size(), 1);
  EXPECT_EQ(recibidos[0].tipo, "S");
  EXPECT_EQ(recibidos[0].fichero, ruta);
  EXPECT_EQ(recibidos[0].contenido, QByteArray("<c>\xD1</c>"));
}

TEST_F(ImportCliTest, FoldersAreKeptPerCompanyAndKindAndAMissingFileIsRefused) {
  testing_support::ScriptedMessages s;
  const QString ruta = fichero("cli.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>");
  const QString windows = "C:\\datos\\cli.xml";
  {
    FrmImportCli a("A");
    EXPECT_EQ(a.txtRuta()->text(), "");
    a.txtRuta()->setText(windows);
    ASSERT_TRUE(a.Importar());
  }
  EXPECT_EQ(ini("Emp7", "CliExpDir"), "C:\\datos\\");
  EXPECT_EQ(ini("Emp7", "CliExpSig"), "");
  FrmImportCli b("S");
  EXPECT_EQ(b.txtRuta()->text(), "");
  b.txtRuta()->setText(ruta);
  ASSERT_TRUE(b.Importar());
  EXPECT_EQ(ini("Emp7", "CliExpSig"), raiz.path() + "/datos/");
  MMain::CodEmpresa = 8;
  FrmImportCli c("A");
  EXPECT_EQ(c.txtRuta()->text(), "");
  MMain::CodEmpresa = 7;
  FrmImportCli d("A");
  EXPECT_EQ(d.txtRuta()->text(), "C:\\datos\\");

  // Cancelling the dialog empties the field; the import then says the file does not exist.
  FrmImportCli::Ganchos().DialogoAbrir = [](const QString&) { return QString(); };
  d.EligeFichero();
  EXPECT_EQ(d.txtRuta()->text(), "");
  s.button(1);
  EXPECT_FALSE(d.Importar());
  EXPECT_EQ(s.last().text, QString::fromUtf8("El fichero de importación no existe"));
  EXPECT_EQ(recibidos.size(), 2);
  EXPECT_EQ(ini("Emp7", "CliExpDir"), "C:\\datos\\");
}

}  // namespace

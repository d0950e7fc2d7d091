// The generation window's logic over a company's invoices: the selection, the
// single-invoice run, the marking, the posting and the closing message.

#include "einvoice/ClsFactuE.h"
#include "einvoice/EsquemaDuderea.h"
#include "startup/Configuracion.h"
#include "einvoice/FrmGDudereaELogica.h"
#include "invoicing/emission/EmisionFixture.h"
#include "invoicing/window/EDuderea.h"
#include "ini/Ficini.h"
#include "OficinaInstalada.h"

#include <QDir>
#include <QTemporaryDir>
#include "paths/Paths.h"
#include <QFileInfo>
#include <QProcess>
#include "support/ScriptedMessages.h"
#include <gtest/gtest.h>

namespace testing_support {
namespace {

class Generacion : public EmisionPrueba {
 protected:
  void SetUp() override {
    EmisionPrueba::SetUp();
    comun();
    MMain::NomEquipo = MMain::NomEquipoLimpio = "PC01";
    MMain::EDudereaActiva = false;
    MMain::RutaInf = DatosOficinaInstalada();
    QDir(Duderea::CarpetaEDuderea()).removeRecursively();
    l.G().EligeSerie = [](const QString& t) { return t == "A" || t == "B" ? t : QString(); };
    l.G().EligeColaborador = [this](const QString& t) {
      agentes << t;
      return QString();
    };
    l.G().Contabiliza = [this] { ++contabilizaciones; };
  }
  void TearDown() override {
    QDir(Duderea::CarpetaEDuderea()).removeRecursively();
    EmisionPrueba::TearDown();
  }
  QString estado(const QString& serie, int numero, int ejer = 2021) {
    auto rs = emp().query("SELECT Fac_est FROM CabFac WHERE Serie = ? AND Fac_cod = ? AND Ejer = ?", {serie, numero, ejer});
    return rs->eof() ? "?" : rs->value(0).toString().trimmed();
  }
  QStringList ficheros() {
    return QDir(Duderea::CarpetaEDuderea()).entryList(QDir::Files, QDir::Name);
  }
  QStringList filasCtbl() {
    QStringList v;
    auto rs = emp().query("SELECT Serie, Fac_Cod, Ejer FROM TblCtbl WHERE Usuario = 'PC01' ORDER BY Ejer, Fac_Cod");
    for (; !rs->eof(); rs->moveNext())
      v << QString("%1-%2-%3").arg(rs->value(0).toString().trimmed()).arg(rs->value(1).toInt()).arg(rs->value(2).toInt());
    return v;
  }
  FrmGDudereaELogica l;
  QStringList agentes;
  int contabilizaciones = 0;
};

TEST_F(Generacion, UnaDudereaDesdeLaVentanaDeZerorivu) {
  factura("A", 24, 1, QDate(2021, 2, 1), {Linea{}});
  factura("A", 25, 1, QDate(2021, 2, 1), {Linea{}}, QDate(2021, 3, 31), 121);
  factura("A", 26, 1, QDate(2021, 2, 1), {Linea{}});
  l.eSer = "A";
  l.eNFac = 25;
  l.Carga();
  ASSERT_TRUE(l.PrimeraActivacion());
  EXPECT_EQ(l.P().Txtser, "A");
  EXPECT_EQ(l.P().Txtfac[0], "25");
  EXPECT_EQ(l.P().Txtfac[1], "25");
  EXPECT_EQ(l.P().Txtage, "0");
  EXPECT_EQ(l.P().Txtfec[0], "01/01/2021");
  EXPECT_EQ(l.P().Txtfec[1], "31/12/2021");
  EXPECT_TRUE(l.P().txtClaImp.isEmpty());
  EXPECT_FALSE(l.PrimeraActivacion());  // once per opening
  ScriptedMessages m;
  m.button(1);
  ASSERT_TRUE(l.GeneraZerorivuE());
  EXPECT_EQ(ficheros(), QStringList{"eDuderea_1_G3_2021_A_00025.xml"});
  QFile f(QDir(Duderea::CarpetaEDuderea()).filePath("eDuderea_1_G3_2021_A_00025.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray x = f.readAll();
  EXPECT_TRUE(x.contains("<?xml-stylesheet type='text/xsl' href='plantillaDudereaE/duderea.xsl'?>"));
  EXPECT_TRUE(ValidadorDuderea().Valida(f.fileName()).isEmpty()) << ValidadorDuderea().Valida(f.fileName()).toStdString();
  EXPECT_EQ(estado("A", 25), "PAGADA");
  EXPECT_EQ(estado("A", 24), "");
  EXPECT_EQ(filasCtbl(), QStringList{"A-25-2021"});
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().text, QString::fromUtf8("Generación de ficheros Xml terminada."));
  EXPECT_EQ(m.last().style, 64);
  EXPECT_EQ(contabilizaciones, 0);
}

TEST_F(Generacion, SinDudereaNoHayPrimeraActivacion) {
  l.eSer = "A";
  l.eNFac = 0;
  l.Carga();
  EXPECT_FALSE(l.PrimeraActivacion());
  FrmGDudereaELogica otra;
  otra.eNFac = 5;
  otra.Carga();
  EXPECT_FALSE(otra.PrimeraActivacion());
}

TEST_F(Generacion, ValoresPorDefectoYPrimeraPendiente) {
  factura("A", 3, 1, QDate(2021, 2, 1), {Linea{}});
  factura("A", 4, 1, QDate(2021, 2, 1), {Linea{}});
  factura("B", 9, 1, QDate(2021, 2, 1), {Linea{}});
  emp().execute("UPDATE CabFac SET Fac_est = 'PAGADA' WHERE Fac_cod = 3 OR Serie = 'B'");
  QTemporaryDir raiz;
  paths::setRoot(raiz.path());
  QDir().mkpath(paths::tornalw());
  ASSERT_TRUE(Ficini::GrabarValorIni("Emp1", "SerDef", "A", Configuracion::ZerorivuIni));
  l.Carga();
  EXPECT_EQ(l.P().Txtser, "A");
  EXPECT_EQ(l.P().Txtfac[0], "4");
  EXPECT_EQ(l.P().Txtfac[1], "999999");
  EXPECT_EQ(l.P().Txtage, "0");
  EXPECT_TRUE(l.P().chkVisor);
  // Every invoice of B has a state: the field keeps its value.
  l.PrimeraDudereaPendiente(l.P().Txtfac[0], "B");
  EXPECT_EQ(l.P().Txtfac[0], "4");
  l.PrimeraDudereaPendiente(l.P().Txtfac[0], "Z");
  EXPECT_EQ(l.P().Txtfac[0], "4");
  paths::setRoot({});
}

TEST_F(Generacion, SerieDesconocidaYAgentes) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  l.Carga();
  l.P().Txtser = "Q";
  EXPECT_FALSE(l.GeneraZerorivuE());
  EXPECT_TRUE(l.P().Txtser.isEmpty());
  EXPECT_TRUE(ficheros().isEmpty());
  EXPECT_FALSE(emp().tableExists(Emitir::Tabla("lisfacEle")));
  l.P().Txtser = "A";
  l.P().Txtage = "";
  EXPECT_FALSE(l.GeneraZerorivuE());
  l.P().Txtage = "PEREZ";
  EXPECT_FALSE(l.ValidaCampos(1, false));
  EXPECT_EQ(agentes, (QStringList{"", "PEREZ"}));
}

TEST_F(Generacion, AgenteYClaveDeImpresion) {
  for (int n = 1; n <= 4; ++n) factura("A", n, n <= 2 ? 1 : 2, QDate(2021, 2, 1), {Linea{}});
  emp().execute("UPDATE CabFac SET Fac_Colab = 12 WHERE Fac_cod IN (1, 3)");
  emp().execute("UPDATE Clientes SET Cli_ClaImp = 'A' WHERE Cli_cod = 1");
  ScriptedMessages m;
  m.allowUnscripted();
  l.Carga();
  l.P().Txtser = "A";
  l.P().Txtfac[0] = "1";
  l.P().Txtage = "12";
  ASSERT_TRUE(l.GeneraZerorivuE());
  EXPECT_TRUE(agentes.isEmpty());  // a number is taken as typed
  EXPECT_EQ(filasCtbl(), (QStringList{"A-1-2021", "A-3-2021"}));
  QDir(Duderea::CarpetaEDuderea()).removeRecursively();
  l.P().Txtser = "A";
  l.P().Txtfac[0] = "1";
  l.P().txtClaImp = "A";
  ASSERT_TRUE(l.GeneraZerorivuE());
  EXPECT_EQ(filasCtbl(), (QStringList{"A-1-2021", "A-2-2021"}));
  EXPECT_EQ(ficheros(), (QStringList{"eDuderea_1_G3_2021_A_00001.xml", "eDuderea_1_G3_2021_A_00002.xml"}));
  EXPECT_EQ(estado("A", 2), "DEBIDA");
  EXPECT_EQ(estado("A", 4), "");
}

TEST_F(Generacion, ContabilizaSoloAlEmitirYDosEjercicios) {
  db::pooled(MMain::ConexionEmpresas)
      .execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo) VALUES (2020, 1, 'A', 'SERIE A', 'A')");
  factura("A", 5, 1, QDate(2020, 12, 30), {Linea{}}, QDate(2021, 1, 31), 0, 2020);
  factura("A", 5, 1, QDate(2021, 1, 4), {Linea{}});
  MMain::ContabilizarAlEmitir = true;
  ScriptedMessages m;
  m.allowUnscripted();
  l.Carga();
  l.ImprimeSql("F", 4, 0, "1", "999999", "A", "01/01/2020", "31/12/2021", "0", "", "", false);
  EXPECT_EQ(ficheros(), (QStringList{"eDuderea_1_G3_2020_A_00005.xml", "eDuderea_1_G3_2021_A_00005.xml"}));
  EXPECT_EQ(filasCtbl(), (QStringList{"A-5-2020", "A-5-2021"}));
  EXPECT_EQ(contabilizaciones, 1);
  EXPECT_EQ(estado("A", 5, 2021), "DEBIDA");
  EXPECT_EQ(estado("A", 5, 2020), "");  // marking touches the working year only
  QFile f(QDir(Duderea::CarpetaEDuderea()).filePath("eDuderea_1_G3_2021_A_00005.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.readAll().contains("xml-stylesheet"));
}

// A run that finds no invoice in its range says so, not "terminada".
TEST_F(Generacion, SinDudereasEnLaCondicionLoDice) {
  factura("A", 5, 1, QDate(2021, 1, 4), {Linea{}});
  ScriptedMessages m;
  m.allowUnscripted();
  l.Carga();
  l.ImprimeSql("F", 4, 0, "1", "999999", "A", "01/01/2026", "31/12/2026", "0", "", "", false);
  EXPECT_TRUE(ficheros().isEmpty());
  EXPECT_EQ(m.last().text,
            QString::fromUtf8("No se ha generado ningún fichero Xml: no existen datos en la condición especificada."));
}

// A file the schema refuses is not marked, not posted and named at the end.
TEST_F(Generacion, RechazadasEnElMensajeFinal) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  factura("A", 2, 4, QDate(2021, 2, 1), {Linea{}});
  // The foreign client's country is not in the country table: no country code.
  MMain::ContabilizarAlEmitir = true;
  ScriptedMessages m;
  m.allowUnscripted();
  l.ImprimeSql("F", 4, 0, "1", "9", "A", "01/01/2021", "31/12/2021", "0", "", "", true);
  EXPECT_EQ(filasCtbl(), QStringList{"A-1-2021"});
  EXPECT_EQ(estado("A", 2), "");
  EXPECT_EQ(estado("A", 1), "DEBIDA");
  ASSERT_FALSE(m.asked().empty());
  EXPECT_TRUE(m.last().text.startsWith(QString::fromUtf8("Generación de ficheros Xml terminada.\r\n\r\n"
                                                         "Error en el esquema de la duderea:\r\nA-2 "
                                                         "(eDuderea_1_G1_2021_A_00002.xml): ")))
      << m.last().text.toStdString();
}

// Values the schema limits: the company's four-digit postcode is zero-filled
// as the client's; a line text beyond 2,500 characters is cut there and the
// closing message says so; a file reference beyond 20 characters sends the
// invoice to G1 naming the field. Each file read back by xmllint.
TEST_F(Generacion, ValoresQueElEsquemaLimita) {
  db::pooled(MMain::ConexionRakoval).execute("UPDATE DirCon SET Dir_cpo = '8001' WHERE Dir_Nif = 'B11111111'");
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  factura("A", 2, 1, QDate(2021, 2, 1), {Linea{}});
  const QString largo = QString("TEXTO LARGO ").repeated(250);  // 3,000 characters
  emp().execute("UPDATE LinFac SET fac_deslin = 1 WHERE Fac_cod = 1");
  emp().execute("INSERT INTO LinFacAux (serie, ejer, Fac_cod, Fac_Lin, Fac_des) VALUES ('A', 2021, 1, 1, ?)", {largo});
  emp().execute("UPDATE LinFac SET Fac_ExpRef = ? WHERE Fac_cod = 2", {QString("EXP-2021/000123-ABCDEFGHIJ")});
  ScriptedMessages m;
  m.allowUnscripted();
  l.ImprimeSql("F", 4, 0, "1", "9", "A", "01/01/2021", "31/12/2021", "0", "", "", true);
  EXPECT_EQ(ficheros(), QStringList({"eDuderea_1_G1_2021_A_00002.xml", "eDuderea_1_G3_2021_A_00001.xml"}));
  const QString g3 = QDir(Duderea::CarpetaEDuderea()).filePath("eDuderea_1_G3_2021_A_00001.xml");
  EXPECT_EQ(QuejaXmllint(g3), QString());
  QFile f(g3);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString t = QString::fromLatin1(f.readAll());
  EXPECT_TRUE(t.contains("<PostCode>08001</PostCode>")) << t.left(3000).toStdString();
  EXPECT_TRUE(t.contains("<AdditionalLineItemInformation>" + largo.left(2500) + "</AdditionalLineItemInformation>"));
  EXPECT_EQ(filasCtbl(), QStringList{"A-1-2021"});
  ASSERT_FALSE(m.asked().empty());
  const QString fin = m.last().text;
  EXPECT_TRUE(fin.contains(QString::fromUtf8("Textos cortados al largo que admite el formato:\r\nA-1: línea 1: el texto "
                                             "largo de 3000 caracteres cortado a 2500")))
      << fin.toStdString();
  EXPECT_TRUE(fin.contains(QString::fromUtf8("A-2 (eDuderea_1_G1_2021_A_00002.xml): la referencia del expediente de "
                                             "la línea 1 tiene 26 caracteres y el formato admite 20")))
      << fin.toStdString();
}

// An error ends the run where it happens: nothing is marked, the program goes on.
TEST_F(Generacion, UnErrorTerminaLaEjecucion) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{}});
  l.Carga();
  EXPECT_THROW(l.ImprimeSql("F", 4, 0, "1", "9", "A", "31/02/2021", "31/12/2021", "0", "", "", true),
               std::exception);
  EXPECT_FALSE(l.Ejecutando());
  EXPECT_TRUE(ficheros().isEmpty());
  EXPECT_EQ(estado("A", 1), "");
}


// The folders read once answer for each invoice what a listing of its own
// gives: every state and letter case, extensions beginning with x, and no
// other company, year, series or number; the signing workstations' folders too.
TEST(IndiceVersiones, DaLoQueLaListaDeCadaDudereaDa) {
  QTemporaryDir dir;
  const QString antes = MMain::RutaInf;
  MMain::RutaInf = dir.path();
  const QString carpeta = Duderea::CarpetaEDuderea();
  const QString preparada = QDir(carpeta).filePath("parafirmar/PC02");
  ASSERT_TRUE(QDir().mkpath(preparada));
  for (const char* n : {"eDuderea_1_G3_2021_A_00001.xml", "eDuderea_1_G0_2021_A_00001.XML", "EDUDEREA_1_F1_2021_A_00001.xsig",
                        "eDuderea_1_G3_2021_A_00001.pdf", "eDuderea_2_G3_2021_A_00001.xml", "eDuderea_1_G3_2020_A_00001.xml",
                        "eDuderea_1_G3_2021_B_00001.xml", "eDuderea_1_G3_2021_A_00002.xml", "eDuderea_1_G3_2021_A_123456.xml",
                        "eDuderea_1_G3_2021_A_B_00003.xml", "eDuderea_1_G3_2021_A_00001.x_00004.xml", "otro_00001.txt"})
    QFile(QDir(carpeta).filePath(n)).open(QIODevice::WriteOnly);
  for (const char* n : {"eDuderea_1_P0_2021_A_00001.xml", "eDuderea_1_P0_2021_A_00002.xml"})
    QFile(QDir(preparada).filePath(n)).open(QIODevice::WriteOnly);
  const ClsFactuE::IndiceVersiones indice;
  struct Caso {
    int empresa, ejer;
    const char* serie;
    int numero;
    int esperadas;
  };
  for (const Caso& c : std::vector<Caso>{{1, 2021, "A", 1, 4}, {1, 2021, "A", 2, 1}, {1, 2021, "A", 4, 0},
                                         {1, 2021, "A", 123456, 1}, {1, 2021, "A_B", 3, 1}, {1, 2021, "B", 1, 1},
                                         {2, 2021, "A", 1, 1}, {1, 2020, "A", 1, 1}, {1, 2021, "A", 9, 0},
                                         {1, 2021, "A", -1, 0}}) {
    for (const bool preparadas : {false, true}) {
      QStringList una = ClsFactuE::VersionesDe(c.empresa, c.ejer, c.serie, c.numero, preparadas);
      QStringList dos = indice.De(c.empresa, c.ejer, c.serie, c.numero, preparadas);
      una.sort();
      dos.sort();
      EXPECT_EQ(dos, una) << c.serie << " " << c.numero << " " << preparadas;
      if (!preparadas) {
        EXPECT_EQ(dos.size(), c.esperadas) << c.serie << " " << c.numero;
      }
    }
  }
  MMain::RutaInf = antes;
}

}  // namespace
}  // namespace testing_support

// The stock valuation printed from an office laid out by MorvanInstala, as a
// user gets it: to the printer (a PDF file here) and to the preview through
// the window's own buttons, the preview clearing the window's "Desactiva"
// while it is open. Then every report name the program asks for has its
// definition in that office.

#include "invoicing/masters/frmValorStock.h"

#include "invoicing/emission/Emitir.h"
#include "invoicing/generation/FrmemifacLogica.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "output/FrmLisCrN.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "startup/Conexiones.h"
#include "startup/CreaBDemp.h"
#include "startup/MMain.h"
#include "support/OficinaInstalada.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

class OficinaInstalada : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(instala());
    MMain::Ejercicio = "2021";
    MMain::NomEmpresa30 = QString("ASESORIA DEMO SL").leftJustified(30);
    ASSERT_NO_FATAL_FAILURE(testing_support::abreOficina(raiz.path()));
  }
  void TearDown() override {
    if (FrmLisCrN::Existe()) FrmLisCrN::Instancia()->close();
    QCoreApplication::processEvents();
    MICrystal::Ganchos() = {};
    testing_support::cierraOficina();
  }

  // Lays out (or updates) the office under `raiz` with MorvanInstala; its
  // standard output in `salida`.
  void instala(QString* salida = nullptr) {
    testing_support::instalaOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path(), salida);
  }

  testing_support::TestServer server;
  QTemporaryDir raiz;
};

TEST_F(OficinaInstalada, TheStockValuationPrintsAndPreviewsFromAnInstalledOffice) {
  auto& bd = MMain::ConexionBDEmpresa();
  bd.execute("INSERT INTO Conceptos (con_cod, con_des, Con_Per, Con_StockMin, Con_StockMax) VALUES (7, 'TONER', 'K', 0, 0)");
  bd.execute("INSERT INTO CabAlbP (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Cli_Cod) VALUES (2024, 'A', 1, 'P', 1)");
  bd.execute("INSERT INTO LinAlbP (Alb_Cod, Ejer, Alb_Tipo, Alb_Lin, con_cod, Alb_can, Alb_bas) VALUES (1, 2024, 'A', 1, 7, 10, 12)");
  bd.execute("INSERT INTO FicMov (Ejer, Serie, FM_NumPed, FM_Concod, FM_Lin, FM_Ent, FM_Sal, FM_Fec) VALUES "
             "(2024, 'P', 1, 7, 1, 10, 0, ?)",
             {QDateTime(QDate(2024, 3, 1), QTime(0, 0))});

  testing_support::ScriptedMessages msgs;
  frmValorStock w;
  w.Txtmes->setText("5");
  w.txtAno->setText("2024");
  const QString pdf = raiz.filePath("valoracion.pdf");
  MICrystal::Ganchos().DialogoImpresion = [&](QPrinter& p, QWidget*) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    return true;
  };
  w.cmdImprimir->click();
  const QString texto = pdfText(pdf);
  EXPECT_TRUE(texto.contains(QString::fromUtf8("VALORACIÓN DE STOCK"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains("TONER"));
  EXPECT_TRUE(texto.contains("120,00"));
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();

  // "Vista Previa": the preview opens and the window's flag is cleared while it is open.
  w.Txtmes->setText("5");
  w.txtAno->setText("2024");
  EXPECT_TRUE(w.property("Desactiva").toBool());
  w.CmdAceptar->click();
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  ASSERT_TRUE(FrmLisCrN::Existe());
  FrmLisCrN* visor = FrmLisCrN::Instancia();
  EXPECT_TRUE(visor->isVisible());
  EXPECT_EQ(visor->FormPadre, &w);
  EXPECT_FALSE(w.Desactiva);
  EXPECT_GE(visor->Crp->pageCount(), 1);
  visor->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.Desactiva);
}

// Every report name the program's sources pass to the report routines (a
// name in quotes ending in ".rpt"; the invoice layouts compose theirs from
// "Slfac" and the layout's code) has its definition in the installed office.
TEST_F(OficinaInstalada, EveryReportTheProgramAsksForIsInstalled) {
  QStringList nombres;
  const QRegularExpression literal(QStringLiteral("\"([A-Za-z0-9_]+\\.rpt)\""));
  const QRegularExpression compuesto(QStringLiteral("\"(Slfac|Plantilla|Pers)\"\\s*\\+"));
  int compuestos = 0;
  for (QDirIterator it(testing_support::sourceDir() + "/src", {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString codigo = QString::fromUtf8(f.readAll());
    for (auto m = literal.globalMatch(codigo); m.hasNext();) nombres << m.next().captured(1);
    for (auto m = compuesto.globalMatch(codigo); m.hasNext(); m.next()) ++compuestos;
  }
  // The invoice layouts the program ships: the standard codes it prints
  // directly ("Slfac" + the code of the layout).
  EXPECT_GT(compuestos, 0) << "the invoice layouts are no longer composed as expected: update this test";
  for (const char* codigo : {"F2", "R1"}) nombres << QString("Slfac%1.rpt").arg(codigo);
  nombres.removeDuplicates();
  EXPECT_GE(nombres.size(), 8);
  QStringList faltan;
  for (const QString& n : nombres) {
    const QString fichero = MICrystal::FicheroDefinicion(n);
    if (fichero.isEmpty()) {
      faltan << n;
      continue;
    }
    try {
      reports::Definition::load(fichero);
    } catch (const reports::DefinitionError& e) {
      faltan << n + ": " + e.text();
    }
  }
  EXPECT_TRUE(faltan.isEmpty()) << faltan.join(", ").toStdString();

  // The two listings that had no definition print what their routines fill.
  auto& bd = MMain::ConexionBDEmpresa();
  bd.execute("CREATE TABLE PC01TblDis (Tipo SMALLINT, CodCli INT, ConCod INT, ConDes NVARCHAR(50), NFac NVARCHAR(15), "
             "CuoA FLOAT, CuoB FLOAT)");
  bd.execute("INSERT INTO PC01TblDis VALUES (1, 3, 1, 'HONORARIOS GESTION', '', 10.5, 10.51), "
             "(2, 4, 3, 'CONSULTA', 'A/12', 6.3, 6.36)");
  bd.execute("CREATE TABLE LGest (Ges_Doc NVARCHAR(200))");
  bd.execute("INSERT INTO LGest VALUES ('Fotocopia del DNI'), ('Permiso de circulación')");
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, "empresa");
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, "1 - ASESORIA DEMO SL");
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, "Gestion");
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, "TRANSFERENCIA");
  testing_support::ScriptedMessages msgs;
  const QString discrepa = raiz.filePath("discrepa.pdf"), documentos = raiz.filePath("documentos.pdf");
  ASSERT_TRUE(MICrystal::ExportaInforme("PC01TblDis", MMain::ConexionEmpresa, "LDiscrepa.rpt", {}, true, false, {},
                                        {}, {}, {}, discrepa, false));
  ASSERT_TRUE(MICrystal::ExportaInforme("LGest", MMain::ConexionEmpresa, "LDocumentacion.rpt", {}, true, false, {}, {},
                                        {}, {}, documentos, false));
  const QString d = pdfText(discrepa).simplified();
  for (const char* t : {"1 - ASESORIA DEMO SL", "CONCEPTOS ASIGNADOS A CLIENTES", "HONORARIOS GESTION 10,50 10,51",
                        "LÍNEAS DE FACTURAS DEL EJERCICIO", "A/12 6,30 6,36"})
    EXPECT_TRUE(d.contains(QString::fromUtf8(t))) << t << "\n" << d.toStdString();
  const QString g = pdfText(documentos).simplified();
  for (const char* t : {"TRANSFERENCIA", "1. Fotocopia del DNI", "2. Permiso de circulación"})
    EXPECT_TRUE(g.contains(QString::fromUtf8(t))) << t << "\n" << g.toStdString();
}

// Emisión > Zerorivu in the installed office offers every layout the
// emission prints: each report layout shipped ("Slfac<code>.json") and each
// text layout of the emission, invoices and receipts.
TEST_F(OficinaInstalada, TheEmissionWindowOffersEveryLayoutItPrints) {
  QStringList codigos = Emitir::FormatosTexto();
  for (const QString& f : QDir(testing_support::sourceDir() + "/data/informes").entryList({"Slfac*.json"}, QDir::Files))
    codigos << f.mid(5).chopped(5).toUpper();
  ASSERT_GE(codigos.size(), 37);
  FrmemifacLogica l;
  l.Carga();
  QStringList ofrecidos;
  for (const QString& e : l.P().Lstforma) ofrecidos << e.section('-', 0, 0).trimmed().toUpper();
  QStringList faltan;
  for (const QString& c : codigos)
    if (!ofrecidos.contains(c)) faltan << c;
  EXPECT_TRUE(faltan.isEmpty()) << faltan.join(", ").toStdString() << "\n" << l.P().Lstforma.join("\n").toStdString();
  // The standard layouts as the list words them, the one with the company's logo first.
  const qsizetype f1 = l.P().Lstforma.indexOf("F1  - Formato con Logotipo."),
                  f2 = l.P().Lstforma.indexOf("F2  - Formato sin Logotipo.");
  EXPECT_GE(f1, 0) << l.P().Lstforma.join("\n").toStdString();
  EXPECT_GT(f2, f1);
  // Each is one entry; the company's default layout stays the one chosen.
  EXPECT_EQ(ofrecidos.size(), QSet<QString>(ofrecidos.cbegin(), ofrecidos.cend()).size()) << ofrecidos.join(", ").toStdString();
  ASSERT_GE(l.P().LstformaSel, 0);
  EXPECT_EQ(ofrecidos.value(l.P().LstformaSel), MMain::TipoDuderea.trimmed().isEmpty()
                                                    ? QStringLiteral("F2")
                                                    : MMain::TipoDuderea.trimmed().toUpper());
}

// Running the installer again over the office keeps what the user did with
// the report folder: a layout of their own is untouched, a shipped layout
// they changed is kept beside the shipped one, which takes its place.
TEST_F(OficinaInstalada, AnUpdateKeepsTheUsersOwnLayouts) {
  const QString carpeta = MMain::RutaPrograma + "/informes";
  auto escribe = [](const QString& f, const QByteArray& b) {
    QFile x(f);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write(b);
  };
  auto lee = [](const QString& f) {
    QFile x(f);
    return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
  };
  const QByteArray original = lee(carpeta + "/LValorStock.json");
  ASSERT_FALSE(original.isEmpty());
  escribe(carpeta + "/MiListado.json", "{\"title\": \"mío\"}");
  const QByteArray cambiado = QByteArray(original).replace("VALORACIÓN DE STOCK", "MI VALORACIÓN");
  escribe(carpeta + "/LValorStock.json", cambiado);
  QFile::remove(carpeta + "/LDiscrepa.json");  // lost: comes back

  QString salida;
  ASSERT_NO_FATAL_FAILURE(instala(&salida));

  EXPECT_EQ(lee(carpeta + "/MiListado.json"), "{\"title\": \"mío\"}");
  EXPECT_EQ(lee(carpeta + "/LValorStock.json"), original);
  const QStringList propios = QDir(carpeta).entryList({"LValorStock.propio-*.json"});
  ASSERT_EQ(propios.size(), 1) << salida.toStdString();
  EXPECT_EQ(lee(carpeta + "/" + propios[0]), cambiado);
  EXPECT_TRUE(salida.contains(propios[0])) << salida.toStdString();
  EXPECT_FALSE(lee(carpeta + "/LDiscrepa.json").isEmpty());
}

}  // namespace

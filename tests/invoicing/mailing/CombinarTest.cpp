// The mail merge: the type and value rules of the merge data, the grid
// export to a workbook, the letters merged from ODT and DOCX models, the
// merge window's marking, ranges, case-file rows and e-mail, read back from
// the files written.
#include "files/FicheroSaliente.h"
#include "ini/Ficini.h"
#include "foundation/Estado.h"
#include "foundation/TextosExpediente.h"
#include "foundation/TorRCom.h"
#include "invoicing/listings/FrmListCliTornal.h"
#include "invoicing/listings/ProgramasLogica.h"
#include "invoicing/mailing/DatosFusion.h"
#include "invoicing/mailing/Frmcombinar.h"
#include "invoicing/mailing/Frmeti.h"
#include "invoicing/mailing/FrmcombinarLogica.h"
#include "invoicing/mailing/ModExportaXLS.h"
#include "invoicing/mailing/frmSeleccionLogica.h"
#include "invoicing/mailing/ModWord.h"
#include "invoicing/tools/ModPdf.h"
#include "support/EmpresaPrueba.h"
#include "support/DiscoPequeno.h"
#include "support/PicoMemoria.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/TnGrid.h"
#include "ZipPrueba.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTableWidget>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstring>
#include <functional>

using testing_support::ScriptedMessages;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// ---- merge data rules -----------------------------------------------------------

TEST(DatosFusion, TypeAndValueRules) {
  using ExportTxt::TipoCelda;
  struct Caso {
    int tipo;
    QVariant valor;
    TipoCelda esperado;
    QString texto;
  };
  const QDate cero(1899, 12, 30);
  const Caso casos[] = {
      {db::adInteger, QVariant(), TipoCelda::Numero, "0"},
      {db::adDouble, QString(""), TipoCelda::Numero, "0"},
      {db::adDouble, QString("12,5"), TipoCelda::Numero, "12,5"},
      {db::adInteger, 7, TipoCelda::Numero, "7"},
      {db::adDBTimeStamp, QVariant(), TipoCelda::Fecha, "30/12/1899"},
      {db::adDBTimeStamp, QDateTime(QDate(1900, 1, 1), QTime(0, 0)), TipoCelda::Fecha, "30/12/1899"},
      {db::adDBTimeStamp, QDateTime(QDate(2021, 3, 5), QTime(10, 0)), TipoCelda::Fecha, "05/03/2021"},
      {db::adBoolean, true, TipoCelda::Booleano, "1"},
      {db::adBoolean, false, TipoCelda::Booleano, "0"},
      {db::adBoolean, QVariant(), TipoCelda::Booleano, "0"},
      {db::adVarWChar, QString("O'Neill"), TipoCelda::Texto, "O'Neill"},
      {db::adVarWChar, QVariant(), TipoCelda::Texto, ""},
      {db::adVarWChar, QString("  dos  blancos "), TipoCelda::Texto, "  dos  blancos "},
  };
  for (const Caso& c : casos) {
    const auto tipo = ExportTxt::TipoColumna(c.tipo);
    ASSERT_TRUE(tipo.has_value()) << c.tipo;
    EXPECT_EQ(*tipo, c.esperado) << c.tipo;
    const auto celda = ExportTxt::ValorCelda(*tipo, c.valor);
    EXPECT_EQ(ExportTxt::TextoCelda(celda), c.texto) << c.valor.toString().toStdString();
  }
  EXPECT_EQ(ExportTxt::ValorCelda(TipoCelda::Fecha, QVariant()).valor.toDate(), cero);
  // A type without a rule (binary data) has none.
  EXPECT_FALSE(ExportTxt::TipoColumna(204 /* binary */).has_value());
}

// ---- grid export ------------------------------------------------------------------

db::Recordset listado() {
  std::vector<db::Column> c;
  for (const char* n : {"EXP_EST", "GES_TIPO", "MARCASIGA", "TASA", "FECHA", "OCULTA", "NOMBRE"}) {
    db::Column k;
    k.name = n;
    c.push_back(k);
  }
  return db::Recordset::fromRows(
      c, {{9, 12, 1, QString("01234"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QString("x"), QString("O'Neill")},
          {0, 3, 0, QVariant(), QDateTime(QDate(2021, 3, 5), QTime(0, 0)), QString("y"), QVariant()}});
}

std::vector<ModExportaXLS::ColumnaRejilla> rejilla() {
  return {{"Exp_Est", "Estado", true}, {"Ges_Tipo", u("Gestión"), true}, {"MarcaSiga", "Siga", true},
          {"Tasa", "Tasa", true},      {"Fecha", "Fecha", true},           {"Oculta", "Oculta", false},
          {"Falta", "Falta", true},    {"Nombre", "Nombre", true}};
}

class ExportaXLS : public ::testing::Test {
 protected:
  void SetUp() override {
    MMain::CodEmpresa = 7;
    MMain::NomEmpresa30 = QString("EMPRESA DE PRUEBA").leftJustified(30);
    MMain::CifEmpresa = "B12345678";
    anterior_ = Mutilidades::PonAbridor([this](const QUrl& url) {
      abiertos << url.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    Mutilidades::PonAbridor(anterior_);
    MMain::CodEmpresa = 0;
    MMain::CifEmpresa.clear();
  }
  QTemporaryDir dir;
  QStringList abiertos;
  Mutilidades::Abridor anterior_;
};

TEST_F(ExportaXLS, CellsOfTheListing) {
  ScriptedMessages m;
  const QString f = dir.filePath("listado.xlsx");
  auto rs = listado();
  ASSERT_TRUE(ModExportaXLS::ExportaExcel(rejilla(), rs, "Expedientes", f));
  EXPECT_EQ(abiertos, QStringList{f});
  const auto c = zip_prueba::Celdas(f);
  EXPECT_EQ(c.value("A1"), "Empresa: 7 - EMPRESA DE PRUEBA - B12345678");
  EXPECT_TRUE(zip_prueba::Entrada_(f, "xl/worksheets/sheet1.xml").contains("<mergeCell ref=\"A1:H1\"/>"));
  EXPECT_TRUE(zip_prueba::Entrada_(f, "xl/workbook.xml").contains("name=\"Listado\""));
  EXPECT_EQ(c.value("C2"), "Expedientes");
  // Captions: the hidden column and the field the recordset lacks are left out.
  EXPECT_EQ(QStringList({c.value("A4"), c.value("B4"), c.value("C4"), c.value("D4"), c.value("E4"), c.value("F4")}),
            QStringList({"Estado", u("Gestión"), "Siga", "Tasa", "Fecha", "Nombre"}));
  EXPECT_FALSE(c.contains("G4"));
  // State 9 has no text: as stored; procedure 12 as the desk shows it; the
  // fee keeps its zeros; 1900 is the zero date.
  EXPECT_EQ(c.value("A5"), "9");
  EXPECT_EQ(c.value("B5"), u("12 - Canje permiso conducción"));
  EXPECT_EQ(c.value("C5"), "X");
  EXPECT_EQ(c.value("D5"), "01234");
  EXPECT_EQ(c.value("E5"), "30/12/1899");
  EXPECT_EQ(c.value("F5"), "O'Neill");
  EXPECT_EQ(c.value("A6"), "0 - En curso");
  EXPECT_EQ(c.value("B6"), u("3 - Matriculación"));
  EXPECT_TRUE(c.value("C6").isEmpty());
  EXPECT_EQ(c.value("E6"), "44260");  // 05/03/2021 as a date serial
  EXPECT_FALSE(c.contains("G5"));
  EXPECT_TRUE(m.asked().empty());
}

TEST_F(ExportaXLS, CodeTexts) {
  // The traffic desk's texts, kinds 15 to 19 included; a value without one as stored.
  EXPECT_EQ(ModExportaXLS::TextoCodigo("exp_est", 9), "9");
  EXPECT_EQ(ModExportaXLS::TextoCodigo("EXP_EST", 1), "1 - Pdte Duderear");
  EXPECT_EQ(ModExportaXLS::TextoCodigo("EXP_EST", 8), "8 - Fin Indeterminado");
  EXPECT_EQ(ModExportaXLS::TextoCodigo("GES_TIPO", 14), "14 - Cuestiones varias");
  EXPECT_EQ(ModExportaXLS::TextoCodigo("GES_TIPO", 17), QString::fromUtf8("17 - Alta de Baja Temporal/ Rehabilitación"));
  EXPECT_EQ(ModExportaXLS::TextoCodigo("GES_TIPO", 19), QString::fromUtf8("19 - Notificación de  Conductor Habitual"));
  for (int v = 0; v <= 19; ++v)
    EXPECT_EQ(ModExportaXLS::TextoCodigo("GES_TIPO", v), TextosExpediente::TipoTramite(QString::number(v)));
  EXPECT_EQ(ModExportaXLS::TextoCodigo("GES_TIPO", QVariant()), "");
  EXPECT_EQ(ModExportaXLS::TextoCodigo("MARCASIGA", QVariant()), "");
}

TEST_F(ExportaXLS, FailuresSaveNothing) {
  const QString f = dir.filePath("abierta.xlsx");
  {
    // Open in a spreadsheet program: its lock file stands beside it.
    QFile lock(dir.filePath(".~lock.abierta.xlsx#"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  }
  ScriptedMessages m;
  m.button(1);
  auto rs = listado();
  EXPECT_FALSE(ModExportaXLS::ExportaExcel(rejilla(), rs, "T", f));
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().text, u("Si tiene abierta la hoja de cálculo ciérrela e inténtelo de nuevo."));
  EXPECT_FALSE(QFile::exists(f));

  // A folder that cannot be written: the message says why and no file is left.
  const QString g = dir.filePath("no/existe/libro.xlsx");
  m.clear();
  m.button(1);
  EXPECT_FALSE(ModExportaXLS::ExportaExcel(rejilla(), rs, "T", g));
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_TRUE(m.last().text.startsWith(u("Se ha producido un error."))) << m.last().text.toStdString();
  EXPECT_FALSE(QFile::exists(g));
  EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(ExportaXLS, ARowThatCannotBeWrittenSavesNothing) {
  const QString f = dir.filePath("listado.xlsx");
  {
    QFile viejo(f);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("VIEJO");
  }
  std::vector<db::Column> c(1);
  c[0].name = "NOMBRE";
  // The second row's text is longer than a cell holds.
  auto rs = db::Recordset::fromRows(c, {{QString("UNO")}, {QString(40000, 'x')}, {QString("TRES")}});
  ScriptedMessages m;
  m.button(1);
  EXPECT_FALSE(ModExportaXLS::ExportaExcel({{"Nombre", "Nombre", true}}, rs, "T", f));
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_TRUE(m.last().text.startsWith(u("Para realizar la exportación a excel"))) << m.last().text.toStdString();
  EXPECT_TRUE(m.last().text.contains(u("Fallo: "))) << m.last().text.toStdString();
  QFile viejo(f);
  ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
  EXPECT_EQ(viejo.readAll(), "VIEJO");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"listado.xlsx"});
  EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(ExportaXLS, WhatTheGridShows) {
  empresa_prueba::Empresa e;
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_sec, Cli_ClaImp) VALUES "
                 "(1, '00000001X', '01234', 'K1'), (2, '00000002X', '7', 'K2')");
  ui::grid::TnGrid g;
  g.setConexion(&e.bd());
  std::vector<ui::grid::ColumnaGrid> columnas(4);
  columnas[0].campo = "Cli_cod";  // headed by its field
  columnas[1].campo = "Cli_Nif";
  columnas[1].titulo = "NIF";
  columnas[2].campo = "Cli_ClaImp";
  columnas[2].titulo = "Clave";
  columnas[2].visible = false;
  columnas[3].campo = "Tasa";
  columnas[3].titulo = "Tasa";
  g.setColumnas(columnas);
  g.Abrir("SELECT Cli_cod, Cli_Nif, Cli_ClaImp, Cli_sec AS Tasa FROM Clientes ORDER BY Cli_cod");
  g.setRow(1);
  const QString f = dir.filePath("rejilla.xlsx");
  ScriptedMessages m;
  ASSERT_TRUE(ModExportaXLS::ExportaRejilla(g, "Clientes", f));
  EXPECT_EQ(abiertos, QStringList{f});
  const auto c = zip_prueba::Celdas(f);
  EXPECT_EQ(c.value("C2"), "Clientes");
  EXPECT_EQ(QStringList({c.value("A4"), c.value("B4"), c.value("C4")}), QStringList({"Cli_cod", "NIF", "Tasa"}));
  EXPECT_FALSE(c.contains("D4"));
  EXPECT_EQ(QStringList({c.value("A5"), c.value("B5"), c.value("C5")}), QStringList({"1", "00000001X", "01234"}));
  EXPECT_EQ(QStringList({c.value("A6"), c.value("B6"), c.value("C6")}), QStringList({"2", "00000002X", "7"}));
  EXPECT_FALSE(c.contains("D5"));
  // The grid stays on its row.
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.valor("Cli_cod").toInt(), 2);
  EXPECT_TRUE(m.asked().empty());
}

// ---- letters ----------------------------------------------------------------------

QByteArray contenidoOdt() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
         "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.3\">"
         "<office:automatic-styles/><office:body><office:text>"
         "<text:sequence-decls><text:sequence-decl text:display-outline-level=\"0\" text:name=\"Figura\"/>"
         "</text:sequence-decls>"
         "<text:p>Estimado <text:database-display text:table-name=\"Fusion1\" text:table-type=\"table\" "
         "text:column-name=\"Nombre\">&lt;Nombre&gt;</text:database-display>:</text:p>"
         "<text:p>Calle<text:span> </text:span><text:database-display text:table-name=\"Fusion1\" "
         "text:table-type=\"table\" text:column-name=\"calle\">&lt;Calle&gt;</text:database-display> &amp; fin</text:p>"
         "</office:text></office:body></office:document-content>";
}

QByteArray documentoDocx() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
         "<w:p><w:r><w:t xml:space=\"preserve\">Estimado </w:t></w:r>"
         "<w:fldSimple w:instr=\" MERGEFIELD Nombre \\* MERGEFORMAT \"><w:r><w:rPr><w:b/></w:rPr>"
         "<w:t>\xC2\xABNombre\xC2\xBB</w:t></w:r></w:fldSimple></w:p>"
         "<w:p><w:r><w:t xml:space=\"preserve\">Calle </w:t></w:r>"
         "<w:r><w:rPr><w:i/></w:rPr><w:fldChar w:fldCharType=\"begin\"/></w:r>"
         "<w:r><w:instrText xml:space=\"preserve\"> MERGEFIELD \"Calle\" </w:instrText></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>\xC2\xAB" "Calle\xC2\xBB</w:t></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:t xml:space=\"preserve\"> </w:t></w:r></w:p>"
         "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>";
}

QString modeloOdt(const QString& ruta) {
  zip_prueba::Escribe(ruta, {{"mimetype", "application/vnd.oasis.opendocument.text"},
                             {"content.xml", contenidoOdt()},
                             {"META-INF/manifest.xml", "<manifest/>"}});
  return ruta;
}

QString modeloDocx(const QString& ruta) {
  zip_prueba::Escribe(ruta, {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", documentoDocx()}});
  return ruta;
}

// The text of a document's XML without its tags, and whether it is well formed.
QString textoXml(const QByteArray& xml, bool* bienFormado = nullptr) {
  QXmlStreamReader x(xml);
  QString t;
  while (!x.atEnd())
    if (x.readNext() == QXmlStreamReader::Characters) t += x.text();
  if (bienFormado) *bienFormado = !x.hasError();
  return t;
}

TEST(ModWord, FieldsOfTheModels) {
  QTemporaryDir d;
  EXPECT_EQ(ModWord::CamposModelo(modeloOdt(d.filePath("a.odt"))), QStringList({"Nombre", "calle"}));
  EXPECT_EQ(ModWord::CamposModelo(modeloDocx(d.filePath("a.docx"))), QStringList({"Nombre", "Calle"}));
  EXPECT_EQ(ModWord::TipoModelo("/x/Carta.DOCX"), "docx");
  EXPECT_EQ(ModWord::TipoModelo("/x/carta.doc"), "");
}

// Values keep their blanks, tabs and line breaks in the letter.
TEST(ModWord, ValuesKeepTheirSpacing) {
  QTemporaryDir d;
  ModWord::DatosCombinacion datos{{"Nombre", "Calle"}, {{"ANA", "C/  MAYOR\t5\r\nBAJO"}}};
  struct Caso {
    QString modelo, entrada;
    QStringList esperado;
  };
  const Caso casos[] = {
      {modeloOdt(d.filePath("a.odt")), "content.xml",
       {"C/ <text:s text:c=\"1\"/>MAYOR<text:tab/>5<text:line-break/>BAJO"}},
      {modeloDocx(d.filePath("a.docx")), "word/document.xml",
       {"C/  MAYOR</w:t><w:tab/><w:t xml:space=\"preserve\">5</w:t><w:br/><w:t xml:space=\"preserve\">BAJO"}},
  };
  for (const Caso& c : casos) {
    const QString salida = d.filePath("fusion." + QFileInfo(c.modelo).suffix());
    ModWord::CombinaDocumento(c.modelo, datos, salida);
    bool bien = false;
    const QByteArray xml = zip_prueba::Entrada_(salida, c.entrada);
    textoXml(xml, &bien);
    EXPECT_TRUE(bien) << xml.toStdString();
    for (const QString& e : c.esperado) EXPECT_TRUE(xml.contains(e.toUtf8())) << xml.toStdString();
  }
}

// xmllint's verdict: empty when the document is well-formed.
QString quejaXmllint(const QByteArray& xml) {
  QTemporaryDir d;
  QFile f(d.filePath("c.xml"));
  if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size()) return "no se puede escribir";
  f.close();
  QProcess p;
  p.start("xmllint", {"--noout", "--nonet", f.fileName()});
  if (!p.waitForFinished(30000)) return "xmllint no responde";
  return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAllStandardError());
}

// A template that declares only the office and text namespaces still gives a
// well-formed letter: the page break between copies brings the declarations
// of what it uses; a control character in a value goes as a blank.
TEST(ModWord, OdtWithoutStyleNamespaceAndControlCharacters) {
  QTemporaryDir d;
  QByteArray contenido = contenidoOdt();
  contenido.replace("xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" ", "");
  contenido.replace("xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" ", "");
  const QString modelo = d.filePath("sin.odt");
  zip_prueba::Escribe(modelo, {{"mimetype", "application/vnd.oasis.opendocument.text"},
                               {"content.xml", contenido},
                               {"META-INF/manifest.xml", "<manifest/>"}});
  ModWord::DatosCombinacion datos{{"Nombre", "Calle"}, {{"ANA", "MAYOR\x0B" "5"}, {"LUIS", "MENOR\x0C" "6"}}};
  for (const QString& m : {modelo, modeloDocx(d.filePath("a.docx"))}) {
    const bool odt = m.endsWith(".odt");
    const QString salida = d.filePath(odt ? "fusion.odt" : "fusion.docx");
    ModWord::CombinaDocumento(m, datos, salida);
    const QByteArray xml = zip_prueba::Entrada_(salida, odt ? "content.xml" : "word/document.xml");
    EXPECT_EQ(quejaXmllint(xml), QString()) << xml.toStdString();
    EXPECT_TRUE(xml.contains("MAYOR 5")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("MENOR 6")) << xml.toStdString();
  }
}

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Letters merged onto a disk with 64 KB left (a tmpfs of 3 MB): said in
// Spanish naming the letters' file and that the disk is full; the letters
// of an earlier merge stay under the name, whole, and nothing else is left.
TEST(ModWord, LettersOnAFullDiskSayItAndLeaveTheEarlierOnes) {
  QTemporaryDir d;
  disco_pequeno::Disco disco;
  DISCO_PEQUENO_O_SALTA(disco);
  const QString modelo = modeloOdt(d.filePath("a.odt"));
  const QString salida = disco.ruta("fusion.odt");
  ModWord::CombinaDocumento(modelo, {{"Nombre", "Calle"}, {{"ANA", "MAYOR 5"}}}, salida);
  const QByteArray antes = lee(salida);
  disco.llena(64 * 1024);
  ModWord::DatosCombinacion muchas{{"Nombre", "Calle"}, {}};
  for (int i = 0; i < 20000; ++i)
    muchas.filas.push_back({QString::number(quint64(i) * 2654435761u, 36), QString::number(quint64(i) * 40503u * 7919u, 16)});
  try {
    ModWord::CombinaDocumento(modelo, muchas, salida);
    ADD_FAILURE() << "merged past the disk";
  } catch (const TorRCom::Error& e) {
    std::printf("[ message  ] %s\n", qPrintable(e.description()));
    EXPECT_TRUE(e.description().contains(u("«") + salida + u("»"))) << e.description().toStdString();
    EXPECT_TRUE(e.description().contains(u("el disco «") + disco.punto + u("» está lleno"))) << e.description().toStdString();
  }
  EXPECT_EQ(lee(salida), antes);
  EXPECT_TRUE(zip_prueba::Entrada_(salida, "content.xml").contains("MAYOR 5"));
  QStringList quedan = QDir(disco.punto).entryList(QDir::Files | QDir::Hidden);
  quedan.removeAll(u("relleno"));
  EXPECT_EQ(quedan, QStringList{"fusion.odt"});
}

TEST(ModWord, UnknownFieldStopsAndWritesNothing) {
  QTemporaryDir d;
  ModWord::DatosCombinacion datos{{"Nombre"}, {{"ANA"}}};
  const QString salida = d.filePath("fusion.odt");
  EXPECT_THROW(ModWord::CombinaDocumento(modeloOdt(d.filePath("a.odt")), datos, salida), TorRCom::Error);
  EXPECT_FALSE(QFile::exists(salida));
  EXPECT_FALSE(QFile::exists(salida + ".tmp"));
}

// The merged document takes its name once whole; what a stopped merge left
// under its private name goes with the next one.
TEST(ModWord, AStoppedMergesLeftoverGoesWithTheNext) {
  QTemporaryDir d;
  const QString modelo = modeloOdt(d.filePath("a.odt"));
  const QString salida = d.filePath("fusion.odt");
  {
    QFile resto(ficheros::NombrePrivado(salida));
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    resto.write("a medias");
  }
  ModWord::CombinaDocumento(modelo, ModWord::DatosCombinacion{{"Nombre", "Calle"}, {{"ANA", "MAYOR"}}}, salida);
  EXPECT_TRUE(zip_prueba::Entrada_(salida, "content.xml").contains("ANA"));
  EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.odt", "fusion.odt"}));
}

TEST(ModWord, MailtoFromRows) {
  EXPECT_EQ(ModWord::DireccionCorreo({" ana@x.es ", "", "luis@y.es"}).toString(QUrl::FullyEncoded),
            "mailto:?bcc=ana@x.es;;luis@y.es");
}

// ---- the merge window over a company ------------------------------------------------

class CartasCombinadas : public ::testing::Test {
 protected:
  void SetUp() override {
    cliente(1, "O'NEILL", "");
    cliente(2, "BOUZAS", "b@x.es", "K1");
    cliente(3, "CASTRO", "", "K1");
    cliente(4, "DIAZ", "d@x.es", "", "S");       // withdrawn
    cliente(5, "EIRAS", "e@x.es", "", "", false);  // no mailing address in the register
    anterior_ = Mutilidades::PonAbridor([this](const QUrl& url) {
      abiertos << (url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded));
      return true;
    });
  }
  void TearDown() override { Mutilidades::PonAbridor(anterior_); }
  void cliente(int cod, const QString& ape, const QString& email, const QString& clave = "", const QString& baja = "",
               bool direccion = true) {
    const QString nif = QString("%1X").arg(cod, 8, 10, QChar('0'));
    if (direccion)
      e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_dom, "
                            "Dir_email) VALUES (?, 1, ?, 'RIOS', 'ANA', ?, ?)",
                            {nif, ape, "RUA " + QString::number(cod), email});
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Cli_Baja, Cli_ClaImp) "
                   "VALUES (?, ?, 0, 1, ?, ?)",
                   {cod, nif, baja, clave});
  }
  static QList<int> codigos(const combinar::FrmcombinarLogica& l) {
    QList<int> r;
    for (const auto& f : l.Filas()) r << f.cod;
    return r;
  }
  static QList<int> marcas(const combinar::FrmcombinarLogica& l) {
    QList<int> r;
    for (const auto& f : l.Filas()) r << f.sel;
    return r;
  }
  QStringList abiertos;
  Mutilidades::Abridor anterior_;
  empresa_prueba::Empresa e;
};

TEST_F(CartasCombinadas, LoadFilterAndMarking) {
  combinar::FrmcombinarLogica l;
  l.Carga();
  EXPECT_EQ(l.Tabla(), "PC01Fusion");
  // Rows without an address at first; the withdrawn client and the one
  // without a mailing address are not in the table.
  EXPECT_EQ(codigos(l), QList<int>({1, 3}));
  EXPECT_EQ(e.cuenta("PC01Fusion"), 3);
  l.EligeOpcion(combinar::Opcion::Correo);
  l.PulsaChkCli(true);
  EXPECT_EQ(codigos(l), QList<int>({1, 2, 3}));
  l.Marca(3);
  EXPECT_EQ(marcas(l), QList<int>({0, 0, -1}));
  l.Marca(3);
  EXPECT_EQ(marcas(l), QList<int>({0, 0, 0}));
  l.CargaRejilla("nombre");
  EXPECT_EQ(codigos(l), QList<int>({2, 3, 1}));
  // A column that is not the grid's never orders it.
  l.CargaRejilla("cod; DROP TABLE Clientes");
  EXPECT_EQ(l.Orden(), "nombre");

  // Ranges: the defaults mark every row; the print key narrows them; a
  // range also reaches rows that the filter hides.
  l.PulsaChkCli(false);
  ASSERT_TRUE(l.MarcaRango(true, "1", "99999", ""));
  EXPECT_EQ(e.cuenta("PC01Fusion WHERE sel = -1"), 3);
  ASSERT_TRUE(l.MarcaRango(false, "1", "99999", " K1 "));
  EXPECT_EQ(e.cuenta("PC01Fusion WHERE sel = -1"), 1);
  EXPECT_EQ(e.valor("SELECT cod FROM PC01Fusion WHERE sel = -1").toInt(), 1);
  ScriptedMessages m;
  m.button(1);
  EXPECT_FALSE(l.MarcaRango(true, "a", "9", ""));
  EXPECT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(e.cuenta("PC01Fusion WHERE sel = -1"), 1);
}

TEST_F(CartasCombinadas, CaseFileRowsOfOneClientToggleTogether) {
  e.bd().execute("INSERT INTO CAviso (CAviso_Cod, CAviso_Des) VALUES (1, 'ITV'), (2, 'SEGURO')");
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_avi, Exp_CAviso) VALUES "
                 "(10, 3, ?, 1), (11, 3, ?, 1), (12, 3, ?, 2), (13, 1, ?, 1)",
                 {QDate(2021, 2, 1), QDate(2021, 3, 1), QDate(2021, 3, 1), QDate(2020, 3, 1)});
  combinar::FrmcombinarLogica l("E");
  l.Carga();
  EXPECT_EQ(e.valor("SELECT COUNT(*) FROM PC01Fusion WHERE FecAviso = SPACE(10)").toInt(), 3);
  l.SeleccionExpedientes(combinar::CondicionExpedientes{1, 1, QDate(2021, 1, 1), QDate(2021, 12, 31)});
  EXPECT_EQ(codigos(l), QList<int>({3, 3}));
  EXPECT_EQ(e.valor("SELECT MIN(FecAviso) FROM PC01Fusion").toString(), "01/02/2021");
  EXPECT_EQ(e.valor("SELECT MAX(CauAviso) FROM PC01Fusion").toString(), "ITV");
  l.Marca(3);
  EXPECT_EQ(marcas(l), QList<int>({-1, -1}));
  // Cleared: the table is rebuilt without the selection, marks lost.
  l.SeleccionExpedientes(std::nullopt);
  EXPECT_EQ(codigos(l), QList<int>({1, 3}));
  EXPECT_EQ(marcas(l), QList<int>({0, 0}));
}

TEST_F(CartasCombinadas, LettersInGridOrderFromOdtAndDocx) {
  QTemporaryDir d;
  for (const QString& modelo : {modeloOdt(d.filePath("aviso.odt")), modeloDocx(d.filePath("aviso.docx"))}) {
    abiertos.clear();
    combinar::FrmcombinarLogica l;
    l.Carga();
    l.EligeOpcion(combinar::Opcion::Correo);
    l.PulsaChkCli(true);
    l.Tplan = modelo;
    l.MarcaRango(true, "1", "99999", "");
    l.CargaRejilla("nombre");
    ScriptedMessages m;
    ASSERT_TRUE(l.Combinar()) << (m.asked().empty() ? "" : m.last().text.toStdString());
    const bool odt = modelo.endsWith(".odt");
    const QString salida = e.raiz.filePath(odt ? "tornalw/fusion.odt" : "tornalw/fusion.docx");
    ASSERT_EQ(abiertos, QStringList{salida});
    bool bien = false;
    const QByteArray xml = zip_prueba::Entrada_(salida, odt ? "content.xml" : "word/document.xml");
    const QString texto = textoXml(xml, &bien);
    EXPECT_TRUE(bien) << xml.toStdString();
    // The three marked rows in the grid's order (by name), O'Neill as written.
    const QRegularExpression nombres("Estimado ([^:\\s]+)");
    QStringList orden;
    for (auto it = nombres.globalMatch(texto); it.hasNext();) orden << it.next().captured(1);
    EXPECT_EQ(orden, QStringList({"BOUZAS", "CASTRO", "O'NEILL"})) << texto.toStdString();
    EXPECT_TRUE(texto.contains("RUA 1")) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u("«"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains("<Nombre>"));
    if (odt) {
      EXPECT_EQ(xml.count("text:style-name=\"MorvanSaltoPagina\""), 2);
      EXPECT_EQ(xml.count("<text:sequence-decls>"), 1);
      EXPECT_EQ(xml.count("text:database-display"), 0);
      EXPECT_TRUE(texto.contains("& fin"));
      const auto [metodo, nombre] = zip_prueba::Primera(salida);
      EXPECT_EQ(nombre, "mimetype");
      EXPECT_EQ(metodo, 0);
      // The ODF package rules: no extra field and no data descriptor, so the
      // media type stands at offset 38 for those who look for it there.
      QFile z(salida);
      ASSERT_TRUE(z.open(QIODevice::ReadOnly));
      const QByteArray h = z.read(38 + 39);
      auto le16 = [&](int i) { return int(uchar(h[i])) | int(uchar(h[i + 1])) << 8; };
      EXPECT_EQ(le16(6) & 0x0008, 0) << "data descriptor";
      EXPECT_EQ(le16(28), 0) << "extra field";
      EXPECT_EQ(h.mid(38), QByteArray("application/vnd.oasis.opendocument.text"));
    } else {
      EXPECT_EQ(xml.count("w:type=\"page\""), 2);
      EXPECT_EQ(xml.count("<w:sectPr>"), 1);
      EXPECT_EQ(xml.count("MERGEFIELD"), 0);
      EXPECT_EQ(xml.count("<w:b/>"), 3);  // the simple field's bold kept
      EXPECT_EQ(xml.count("<w:i/>"), 3);  // the complex field's italics kept
    }
    // The merge workbook: the structure, then the marked rows in grid order.
    const QString libro = e.raiz.filePath("tornalw/fusion.xlsx");
    EXPECT_TRUE(zip_prueba::Entrada_(libro, "xl/workbook.xml").contains("name=\"Fusion1\""));
    const auto hoja1 = zip_prueba::Celdas(libro, 1);
    EXPECT_EQ(hoja1.value("A1"), "Cod");
    EXPECT_FALSE(hoja1.contains("A2"));
    const auto hoja2 = zip_prueba::Celdas(libro, 2);
    EXPECT_EQ(hoja2.value("A2"), "2");
    EXPECT_EQ(hoja2.value("B4"), "O'NEILL RIOS ANA");
  }
}

TEST_F(CartasCombinadas, MessagesAndRefusals) {
  QTemporaryDir d;
  combinar::FrmcombinarLogica l;
  l.Carga();
  ScriptedMessages m;
  m.allowUnscripted();
  l.EligeOpcion(combinar::Opcion::Correo);
  EXPECT_FALSE(l.Combinar());
  EXPECT_EQ(m.last().text, combinar::MensajeSinPlantilla());
  l.Tplan = modeloOdt(d.filePath("aviso.odt"));
  EXPECT_FALSE(l.Combinar());
  EXPECT_EQ(m.last().text, combinar::MensajeSinSeleccion());
  // A .doc model is refused with the reason.
  QFile doc(d.filePath("viejo.doc"));
  ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
  doc.close();
  l.Tplan = doc.fileName();
  l.Marca(1);
  EXPECT_FALSE(l.Combinar());
  EXPECT_TRUE(m.last().text.contains(".docx o .odt")) << m.last().text.toStdString();
  EXPECT_FALSE(QFile::exists(e.raiz.filePath("tornalw/fusion.odt")));
  EXPECT_FALSE(QFile::exists(e.raiz.filePath("tornalw/fusion.xlsx")));
  EXPECT_TRUE(abiertos.isEmpty());
}

// What a reading adds to this process's resident memory at its peak, in KB
// (the peak made new first); -1 when the system cannot reset it.
long picoKb(const std::function<void()>& lee) { return pico_memoria::PicoKb(lee); }

// A model whose body holds `blancos` blanks between its start and its end,
// written as a stream (deflated, the blanks shrink a thousandfold).
void modeloConBlancos(const QString& ruta, const QByteArray& cuerpo, const QByteArray& inicio, qint64 blancos,
                      const QByteArray& fin) {
  std::unique_ptr<archive, decltype(&archive_write_free)> a(archive_write_new(), &archive_write_free);
  archive_write_set_format_zip(a.get());
  ASSERT_EQ(archive_write_open_filename(a.get(), QFile::encodeName(ruta).constData()), ARCHIVE_OK);
  std::unique_ptr<archive_entry, decltype(&archive_entry_free)> e(archive_entry_new(), &archive_entry_free);
  archive_entry_set_pathname(e.get(), cuerpo.constData());
  archive_entry_set_size(e.get(), inicio.size() + blancos + fin.size());
  archive_entry_set_filetype(e.get(), AE_IFREG);
  archive_entry_set_perm(e.get(), 0644);
  ASSERT_EQ(archive_write_header(a.get(), e.get()), ARCHIVE_OK);
  archive_write_data(a.get(), inicio.constData(), size_t(inicio.size()));
  const QByteArray trozo(1 << 20, ' ');
  for (qint64 hecho = 0; hecho < blancos; hecho += trozo.size())
    archive_write_data(a.get(), trozo.constData(), size_t(std::min<qint64>(trozo.size(), blancos - hecho)));
  archive_write_data(a.get(), fin.constData(), size_t(fin.size()));
  ASSERT_EQ(archive_write_close(a.get()), ARCHIVE_OK);
}

// Models chosen in the merge window that cannot be read: one of about 100 KB
// unpacking to 100 MB of blanks and one of 1.5 MB unpacking to 1.5 GB are
// refused naming the model, at their budget (16 MB here) with the peak
// within it and a fixed amount; a package cut in half, a body that is no
// XML: refused in Spanish naming the model (and the part and place), never
// the libraries' own words. No letter is written.
TEST_F(CartasCombinadas, ModelsTooLargeOrDamagedAreRefusedNamingThem) {
  constexpr long kFijoKb = 48 * 1024;
  Ficini::GrabarValorIni("Importacion", "Memoria", "16", "c:\\tornalw\\Zerorivu.ini");
  QTemporaryDir d;
  const QByteArray docx = "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                          "wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t xml:space=\"preserve\">";
  const QByteArray finDocx = "</w:t></w:r></w:p></w:body></w:document>";
  const QByteArray odt = contenidoOdt();
  const qsizetype corte = odt.indexOf("<text:p>") + 8;
  const QString blancos = d.filePath("blancos.docx"), enorme = d.filePath("enorme.odt");
  modeloConBlancos(blancos, "word/document.xml", docx, 100LL << 20, finDocx);
  modeloConBlancos(enorme, "content.xml", odt.left(corte), 1536LL << 20, odt.mid(corte));
  EXPECT_LT(QFileInfo(blancos).size(), 200 * 1024);
  EXPECT_LT(QFileInfo(enorme).size(), 2 * 1024 * 1024);
  // half of a good model
  const QString bueno = modeloDocx(d.filePath("bueno.docx"));
  const QString roto = d.filePath("roto.docx");
  {
    QFile f(bueno), g(roto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly) && g.open(QIODevice::WriteOnly));
    const QByteArray b = f.readAll();
    g.write(b.left(b.size() / 2));
  }
  // the first, its directory and local header lying: 1,000 bytes declared
  const QString mentira = d.filePath("mentira.docx");
  {
    QFile f(blancos), g(mentira);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly) && g.open(QIODevice::WriteOnly));
    QByteArray b = f.readAll();
    const auto pon = [&](qsizetype en) {
      for (int i = 0; i < 4; ++i) b[en + i] = char((1000 >> (8 * i)) & 0xff);
    };
    const qsizetype local = b.indexOf("PK\x03\x04"), central = b.indexOf("PK\x01\x02");
    ASSERT_TRUE(local >= 0 && central > local);
    pon(local + 22);
    pon(central + 24);
    g.write(b);
  }
  const QString mal = d.filePath("mal.docx");
  zip_prueba::Escribe(mal, {{"word/document.xml", QByteArray(docx).append("hola</w:p>").append(finDocx)}});
  static const QRegularExpression ingles(
      "\\b(failed|invalid|truncated|unexpected|decompression|signature|header|corrupt|cannot|damaged|missing|"
      "premature|encountered|expected|crc|zip file)\\b",
      QRegularExpression::CaseInsensitiveOption);
  struct Caso {
    QString modelo;
    const char* esperado;
    bool pico;
  } casos[] = {
      {blancos, " es demasiado grande para leerlo (16 MB)", true},
      {enorme, " es demasiado grande para leerlo (16 MB)", true},
      {mentira, "", true},
      {roto, "", false},
      {mal, " no es un documento válido (word/document.xml, línea 1, columna", false},
  };
  combinar::FrmcombinarLogica l;
  l.Carga();
  l.EligeOpcion(combinar::Opcion::Correo);
  l.Marca(1);
  for (const Caso& c : casos) {
    ScriptedMessages m;
    m.allowUnscripted();
    l.Tplan = c.modelo;
    bool hecho = true;
    const long pico = picoKb([&] { hecho = l.Combinar(); });
    EXPECT_FALSE(hecho) << c.modelo.toStdString();
    ASSERT_FALSE(m.asked().empty()) << c.modelo.toStdString();
    const QString t = m.last().text;
    EXPECT_TRUE(t.contains(QDir::toNativeSeparators(c.modelo))) << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8(c.esperado))) << t.toStdString();
    EXPECT_FALSE(t.contains(ingles)) << t.toStdString();
    if (c.pico && pico >= 0) {
      EXPECT_LT(pico, 16 * 1024 + kFijoKb) << c.modelo.toStdString();
    }
    std::printf("[ peak     ] %s: %ld KB above the start; %s\n", qPrintable(QFileInfo(c.modelo).fileName()), pico,
                qPrintable(t.simplified()));
  }
  EXPECT_FALSE(QFile::exists(e.raiz.filePath("tornalw/fusion.odt")));
  EXPECT_FALSE(QFile::exists(e.raiz.filePath("tornalw/fusion.docx")));
  EXPECT_TRUE(abiertos.isEmpty());
}

// At the budget the office ships (1024 MB), models of about 100 KB holding
// 100 and 140 MB of text in their body: each is merged or refused, and what
// the merge holds at its highest (the process's resident peak) stays within
// the budget either way; a refusal names the model, and leaves no letters.
TEST_F(CartasCombinadas, LargeModelsAtTheShippedBudgetStayWithinIt) {
  Ficini::GrabarValorIni("Importacion", "Memoria", "1024", "c:\\tornalw\\Zerorivu.ini");
  QTemporaryDir d;
  const QByteArray docx = "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                          "wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t xml:space=\"preserve\">";
  const QByteArray finDocx = "</w:t></w:r></w:p><w:p><w:fldSimple w:instr=\" MERGEFIELD NOMBRE \"><w:r><w:t>x</w:t>"
                             "</w:r></w:fldSimple></w:p></w:body></w:document>";
  combinar::FrmcombinarLogica l;
  l.Carga();
  l.EligeOpcion(combinar::Opcion::Correo);
  l.Marca(1);
  for (const qint64 megas : {100, 140}) {
    const QString modelo = d.filePath(QStringLiteral("grande%1.docx").arg(megas));
    modeloConBlancos(modelo, "word/document.xml", docx, megas << 20, finDocx);
    ScriptedMessages m;
    m.allowUnscripted();
    l.Tplan = modelo;
    bool hecho = false;
    const long pico = picoKb([&] { hecho = l.Combinar(); });
    const QString t = m.asked().empty() ? QString() : m.last().text;
    std::printf("[ peak     ] %lld MB body: %ld KB above the start; %s\n", megas, pico,
                hecho ? "merged" : qPrintable(t.simplified()));
    if (pico >= 0) {
      EXPECT_LT(pico, 1024L * 1024) << megas;
    }
    const QString fusion = e.raiz.filePath("tornalw/fusion.docx");
    if (hecho) {
      EXPECT_TRUE(QFile::exists(fusion));
    } else {
      EXPECT_TRUE(t.contains(QDir::toNativeSeparators(modelo))) << t.toStdString();
      EXPECT_TRUE(t.contains(u(" es demasiado grande para leerlo (1024 MB)"))) << t.toStdString();
      EXPECT_FALSE(QFile::exists(fusion));
    }
    QFile::remove(fusion);
  }
}

TEST_F(CartasCombinadas, EmailToTheMarkedRows) {
  combinar::FrmcombinarLogica l;
  l.Carga();
  l.Marca(1);  // a row without address, marked while it was listed
  l.EligeOpcion(combinar::Opcion::Email);
  EXPECT_EQ(codigos(l), QList<int>({2}));
  l.Marca(2);
  ASSERT_TRUE(l.Combinar());
  EXPECT_EQ(abiertos, QStringList{"mailto:?bcc=;b@x.es"});
}

TEST_F(CartasCombinadas, WindowMarksByEnterAndRanges) {
  Frmcombinar w("", {});
  w.resize(760, 520);
  w.show();
  ASSERT_EQ(w.Grid->rowCount(), 2);
  w.Opt0->setChecked(true);
  w.ChkCli->click();
  ASSERT_EQ(w.Grid->rowCount(), 3);
  w.Grid->setCurrentCell(1, 0);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(w.Grid, &enter);
  EXPECT_EQ(w.Grid->item(1, 2)->text(), "-1");
  EXPECT_EQ(w.Grid->currentRow(), 1);
  w.Cmdmar->click();
  EXPECT_FALSE(w.Picrangos->isHidden());
  EXPECT_EQ(w.Tcli0->text(), "1");
  EXPECT_EQ(w.Tcli1->text(), "99999");
  w.Tcli1->setText("1");
  w.Cmdm->click();
  EXPECT_TRUE(w.Picrangos->isHidden());
  EXPECT_EQ(w.Grid->item(0, 2)->text(), "-1");
  EXPECT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("Frmcombinar.png")));
}

// F1 opens the window's help: one shortcut on the key, the listing frame's
// (two on one key are ambiguous and neither fires).
TEST_F(CartasCombinadas, OneHelpKeyPerWindow) {
  const auto teclasF1 = [](const QWidget& w) {
    int n = 0;
    for (const QShortcut* s : w.findChildren<QShortcut*>()) n += s->key() == QKeySequence(Qt::Key_F1) ? 1 : 0;
    return n;
  };
  Frmcombinar combinar("", {});
  Frmeti etiquetas;
  FrmListCliTornal tornal;
  FrmExpCliTornal exporta("PC01Tornal");
  EXPECT_EQ(teclasF1(combinar), 1);
  EXPECT_EQ(teclasF1(etiquetas), 1);
  EXPECT_EQ(teclasF1(tornal), 1);
  EXPECT_EQ(teclasF1(exporta), 1);
  // Asked again for the same window, the help key is not doubled.
  ModPdf::TeclaAyuda(&etiquetas);
  EXPECT_EQ(teclasF1(etiquetas), 1);
}

TEST_F(CartasCombinadas, EditingTheModelWritesTheStructureAndListsTheFields) {
  QTemporaryDir d;
  const QString libro = e.raiz.filePath("tornalw/fusion.xlsx");
  combinar::FrmcombinarLogica l;
  l.Carga();
  ScriptedMessages m;
  m.allowUnscripted();
  l.Tplan = d.filePath("falta.odt");
  EXPECT_FALSE(l.ModificaPlantilla());
  EXPECT_EQ(m.last().text, u("No existe el documento de word: ") + "\r\n" + l.Tplan);
  EXPECT_FALSE(QFile::exists(libro));

  l.Tplan = modeloOdt(d.filePath("aviso.odt"));
  ASSERT_TRUE(l.ModificaPlantilla()) << m.last().text.toStdString();
  EXPECT_EQ(abiertos, QStringList{l.Tplan});
  // The structure only: the captions of the work table, no rows.
  const auto hoja = zip_prueba::Celdas(libro, 1);
  QStringList campos;
  for (char col = 'A'; hoja.contains(QString(col) + "1"); ++col) campos << hoja.value(QString(col) + "1");
  EXPECT_EQ(campos.value(0), "Cod");
  EXPECT_TRUE(campos.contains("Nombre")) << campos.join(",").toStdString();
  EXPECT_FALSE(hoja.contains("A2"));
  EXPECT_EQ(m.last().text, u("Campos de combinación disponibles:") + "\r\n" + campos.join(", "));

  // The desktop could not open the model: said so.
  Mutilidades::PonAbridor([](const QUrl&) { return false; });
  EXPECT_FALSE(l.ModificaPlantilla());
  EXPECT_EQ(m.last().text, u("No se ha podido abrir el documento ") + l.Tplan);
}

TEST_F(CartasCombinadas, CaseFileSelectionDialog) {
  e.bd().execute("INSERT INTO CAviso (CAviso_Cod, CAviso_Des) VALUES (1, 'ITV'), (2, 'SEGURO')");
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_avi, Exp_CAviso) VALUES "
                 "(10, 3, ?, 1), (11, 3, ?, 1), (12, 3, ?, 2), (13, 1, ?, 1)",
                 {QDate(2021, 2, 1), QDate(2021, 3, 1), QDate(2021, 3, 1), QDate(2020, 3, 1)});
  ScriptedMessages m;
  {
    frmSeleccion s;
    s.TxtCau0->setText("a");
    m.button(1);
    s.Acepta();
    EXPECT_EQ(m.last().text, u("La causa de aviso debe ser numérica."));
    EXPECT_FALSE(s.Resultado.has_value());
    EXPECT_NE(s.result(), QDialog::Accepted);
  }
  // Through the window: the dialog's four values choose the case files.
  Frmcombinar w("E", {});
  w.EligeExpedientes = [&w]() -> std::optional<combinar::CondicionExpedientes> {
    frmSeleccion s(&w);
    QTimer::singleShot(0, &s, [&s] {
      s.TxtCau0->setText("1");
      s.TxtCau1->setText("1");
      s.TxtFec0->setValue(QDate(2021, 1, 1));
      s.TxtFec1->setValue(QDate(2021, 12, 31));
      s.findChild<QPushButton*>("Cmdaceptar")->click();
    });
    s.exec();
    return s.Resultado;
  };
  ASSERT_EQ(w.Grid->rowCount(), 2);
  w.PulsaOptE(true);
  ASSERT_EQ(w.Grid->rowCount(), 2);
  EXPECT_EQ(w.Grid->item(0, 0)->text(), "3");
  EXPECT_EQ(w.Grid->item(1, 0)->text(), "3");
  EXPECT_EQ(w.OptE->text(), "Todos");
  // "Salir": no selection, the box unticked and every client listed again.
  w.EligeExpedientes = [&w]() -> std::optional<combinar::CondicionExpedientes> {
    frmSeleccion s(&w);
    QTimer::singleShot(0, &s, [&s] { s.findChild<QPushButton*>("Cmdsalir")->click(); });
    s.exec();
    return s.Resultado;
  };
  w.PulsaOptE(true);
  EXPECT_FALSE(w.OptE->isChecked());
  EXPECT_EQ(w.OptE->text(), "Seleccionar");
  ASSERT_EQ(w.Grid->rowCount(), 2);
  EXPECT_EQ(w.Grid->item(0, 0)->text(), "1");
}

TEST(SeleccionRangos, DefaultsRangeChecksAndCondition) {
  using seleccion::Campo;
  using seleccion::frmSeleccionLogica;
  const auto d = frmSeleccionLogica::Defectos(2024);
  EXPECT_EQ(d.causaDesde, 1);
  EXPECT_EQ(d.causaHasta, 255);
  EXPECT_EQ(d.fechaDesde, QDate(2024, 1, 1));
  EXPECT_EQ(d.fechaHasta, QDate(2024, 12, 31));
  EXPECT_FALSE(frmSeleccionLogica::CompruebaRango(Campo::FechaInicial, d));
  EXPECT_FALSE(frmSeleccionLogica::CompruebaRango(Campo::CausaFinal, d));
  // Equal ends are a range too.
  EXPECT_FALSE(frmSeleccionLogica::CompruebaRango(Campo::CausaInicial, {7, 7, QDate(2024, 3, 1), QDate(2024, 3, 1)}));
  const combinar::CondicionExpedientes mal{9, 4, QDate(2024, 6, 1), QDate(2024, 3, 1)};
  struct Caso {
    Campo campo;
    const char *mensaje, *valor;
  } casos[] = {
      {Campo::FechaInicial, "La fecha inicial no puede ser superior a la final", "01/03/2024"},
      {Campo::FechaFinal, "La fecha Final no puede ser inferior a la inicial", "01/06/2024"},
      {Campo::CausaInicial, "La causa inicial no puede ser superior a la final", "4"},
      {Campo::CausaFinal, "La causa final no puede ser inferior a la inicial", "9"},
  };
  for (const Caso& c : casos) {
    const auto f = frmSeleccionLogica::CompruebaRango(c.campo, mal);
    ASSERT_TRUE(f) << c.mensaje;
    EXPECT_EQ(f->mensaje, u(c.mensaje));
    EXPECT_EQ(f->valor, u(c.valor));
  }
  EXPECT_EQ(frmSeleccionLogica::Condicion(d), u("Where CAviso_Cod >=1 And CAviso_Cod <=255 AND Exp_avi >='2024-01-01'"
                                                " And Exp_avi <='2024-12-31' "));
}

TEST_F(CartasCombinadas, RangeDialogChecksOnEnterAndHandsBackItsCondition) {
  e.bd().execute("INSERT INTO CAviso (CAviso_Cod, CAviso_Des) VALUES (1, 'ITV'), (300, 'OTRA')");
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_avi, Exp_CAviso) VALUES "
                 "(10, 3, ?, 1), (11, 3, ?, 1), (12, 3, ?, 300), (13, 1, ?, 1)",
                 {QDate(2024, 3, 1), QDate(2024, 12, 31), QDate(2024, 3, 1), QDate(2023, 12, 31)});
  const QString ejercicio = MMain::Ejercicio;
  MMain::Ejercicio = "2024";
  ScriptedMessages m;
  m.allowUnscripted();
  const auto intro = [](QWidget* w) {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &k);
  };
  {
    frmSeleccion s;
    EXPECT_EQ(s.windowTitle(), u("Selección de rangos"));
    EXPECT_NE(s.findChild<QLabel*>("Label1"), nullptr);
    EXPECT_EQ(s.findChild<QLabel*>("Label1")->text(), u("Selección de Rangos"));
    EXPECT_EQ(s.TxtFec0->Value(), QDate(2024, 1, 1));
    EXPECT_EQ(s.TxtFec1->Value(), QDate(2024, 12, 31));
    EXPECT_EQ(s.TxtCau0->text(), "1");
    EXPECT_EQ(s.TxtCau1->text(), "255");
    int f1 = 0;
    for (const QShortcut* a : s.findChildren<QShortcut*>()) f1 += a->key() == QKeySequence(Qt::Key_F1) ? 1 : 0;
    EXPECT_EQ(f1, 1);
    s.show();
    EXPECT_TRUE(s.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmSeleccion.png")));

    s.TxtFec0->setValue(QDate(2024, 6, 1));
    s.TxtFec1->setValue(QDate(2024, 3, 1));
    const auto antes = m.asked().size();
    intro(s.TxtFec0);
    ASSERT_EQ(m.asked().size(), antes + 1);
    EXPECT_EQ(m.last().text, u("La fecha inicial no puede ser superior a la final"));
    EXPECT_EQ(s.TxtFec0->Value(), QDate(2024, 3, 1));
    // Now in range: Enter says nothing.
    intro(s.TxtFec0);
    EXPECT_EQ(m.asked().size(), antes + 1);
    s.TxtCau1->setText("300");
    s.TxtCau0->setText("301");
    intro(s.TxtCau1);
    EXPECT_EQ(m.last().text, u("La causa final no puede ser inferior a la inicial"));
    EXPECT_EQ(s.TxtCau1->text(), "301");
    s.TxtCau0->setText("1");
    s.TxtCau1->setText("300");
    s.TxtFec1->setValue(QDate(2024, 12, 31));
    s.findChild<QPushButton*>("Cmdaceptar")->click();
    ASSERT_TRUE(s.Resultado.has_value());
    EXPECT_EQ(s.Resultado->causaHasta, 300);
    ASSERT_FALSE(s.Tag.isEmpty());
    // The condition reads on the engine: both ends included, the year before left out.
    auto rs = e.bd().query("SELECT Exp_num FROM Expedien INNER JOIN CAviso ON Expedien.Exp_CAviso = CAviso.CAviso_Cod " +
                           s.Tag + "ORDER BY Exp_num");
    QList<int> nums;
    for (; !rs->eof(); rs->moveNext()) nums << rs->value(0).toInt();
    EXPECT_EQ(nums, (QList<int>{10, 11, 12}));
  }
  {
    frmSeleccion s;
    s.findChild<QPushButton*>("Cmdsalir")->click();
    EXPECT_TRUE(s.Tag.isEmpty());
    EXPECT_FALSE(s.Resultado.has_value());
  }
  MMain::Ejercicio = ejercicio;
}

TEST_F(CartasCombinadas, AColumnOfATypeWithoutARuleStopsTheMergeData) {
  e.bd().execute("CREATE TABLE PC01Fusion (Cod INT, Nombre NVARCHAR(50), Email NVARCHAR(50), Sel INT, foto IMAGE)");
  e.bd().execute("INSERT INTO PC01Fusion (Cod, Nombre, Email, Sel) VALUES (8, 'OCHO', '', -1)");
  const int tipo = e.bd().query("SELECT foto FROM PC01Fusion")->field(0).type;
  if (ExportTxt::TipoColumna(tipo).has_value())
    GTEST_SKIP() << "this engine reports the binary column with a type that has a rule";
  QTemporaryDir d;
  combinar::FrmcombinarLogica l("P", "PC01Fusion");
  l.Carga();
  l.EligeOpcion(combinar::Opcion::Correo);
  l.Tplan = modeloOdt(d.filePath("aviso.odt"));
  ScriptedMessages m;
  m.allowUnscripted();
  EXPECT_FALSE(l.Combinar());
  const QString esperado = u("No se han podido preparar los datos de la combinación.") + "\r\n" +
                           "Revisar tipo dato: " + QString::number(tipo) + " (foto)";
  EXPECT_EQ(m.last().text, esperado);
  EXPECT_FALSE(l.ModificaPlantilla());
  EXPECT_EQ(m.last().text, esperado);
  EXPECT_FALSE(QFile::exists(e.raiz.filePath("tornalw/fusion.xlsx")));
  EXPECT_FALSE(QFile::exists(e.raiz.filePath("tornalw/fusion.odt")));
  EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(CartasCombinadas, OpenedByTheListingsWithTheirTable) {
  // The programs' listing hands its own table over; the window keeps it.
  e.bd().execute("CREATE TABLE PC01Fusion (Cod INT, Nombre NVARCHAR(50), Email NVARCHAR(50), Sel INT)");
  e.bd().execute("INSERT INTO PC01Fusion VALUES (8, 'OCHO', '', 0)");
  Frmcombinar w("P", "PC01Fusion");
  EXPECT_EQ(w.Grid->rowCount(), 1);
  EXPECT_FALSE(w.OptE->isVisibleTo(&w));
  ScriptedMessages m;
  m.allowUnscripted();
  EXPECT_FALSE(w.Logica().MarcaRango(true, "1", "9", "K1"));  // no print key in that table
  EXPECT_EQ(e.cuenta("PC01Fusion WHERE sel = -1"), 0);
}

}  // namespace

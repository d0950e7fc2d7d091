// Reports over work tables of a company database, on both engines: a listing
// with two group levels and totals, an invoice-like document with a logo, and
// labels, written to PDF and read back with pdftotext; the "no data" and
// missing-report answers; printing with copies; the preview window.
#include "foundation/Estado.h"
#include "foundation/EnganchesComunes.h"
#include "output/Enlaces.h"
#include "output/FrmLisCrN.h"
#include "output/MICrystal.h"
#include "ui/dialogs/Frmprogre.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::ScriptedMessages;
using testing_support::TestServer;

namespace {

// The PDF's text, one entry per page.
QStringList pdfPages(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

int pdfImages(const QString& pdf) {
  QProcess p;
  p.start("pdfimages", {"-list", pdf});
  EXPECT_TRUE(p.waitForFinished(30000));
  return int(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size()) - 2;
}

// Asserts that the texts appear in this order in the text.
void inOrder(const QString& text, const QStringList& expected) {
  qsizetype at = 0;
  for (const auto& e : expected) {
    const qsizetype found = text.indexOf(e, at);
    ASSERT_GE(found, 0) << "not found in order: " << e.toStdString();
    at = found + e.size();
  }
}

void formula(const QString& name, const QVariant& value) {
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, name);
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, value);
}

QString money(double v) { return reports::formatValue(v, "#,##0.00"); }

class Informes : public ::testing::Test {
 protected:
  void SetUp() override {
    server.createCatalog("TnEmp1");
    cadena = server.connectionString("TnEmp1");
    conn.open(cadena);
    // The program folder with its report folder; names in another case than
    // the callers write them.
    programa = server.folder() + "/TNFAC21";
    QDir().mkpath(programa + "/Informes");
    for (const char* f : {"ListadoPrueba.json", "FacturaPrueba.json", "EtiquetasPrueba.json", "GoldenPrueba.json"})
      QFile::copy(QDir(QStringLiteral(MORVAN_TEST_INFORMES)).filePath(f),
                  programa + "/Informes/" + QString(f).toLower());
    MMain::RutaPrograma = programa;
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
  }
  void TearDown() override {
    if (FrmLisCrN::Existe()) FrmLisCrN::Instancia()->close();
    QCoreApplication::processEvents();
    MICrystal::Ganchos() = {};
    db::clearPool();
  }

  // Sales of two zones and four clients, inserted out of order.
  double fillSales(int perClient) {
    conn.execute("CREATE TABLE ventas (Zona VARCHAR(20), Cliente VARCHAR(40), Linea INT, Fecha DATETIME, "
                 "Concepto VARCHAR(60), Importe FLOAT)");
    const char* clients[][2] = {{"Sur", "Dora"}, {"Norte", "Bea"}, {"Sur", "Carlos"}, {"Norte", "Ana"}};
    double total = 0;
    auto batch = conn.prepare("INSERT INTO ventas VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = perClient - 1; i >= 0; --i)
      for (const auto& c : clients) {
        const double imp = 1000.25 + i * 10 + QString(c[1]).size();
        total += imp;
        batch.run({c[0], c[1], i + 1, QDate(2021, 1, 1).addDays(i), QString("Venta %1 a %2").arg(i + 1).arg(c[1]), imp});
      }
    return total;
  }
  double clientTotal(const QString& client, int perClient) {
    double t = 0;
    for (int i = 0; i < perClient; ++i) t += 1000.25 + i * 10 + client.size();
    return t;
  }

  // Two invoices: A/1 with many lines (two pages), A/2 with three.
  void fillInvoices() {
    conn.execute("CREATE TABLE lisfac (Fac_Ser VARCHAR(2), Fac_Num INT, Fac_Eje VARCHAR(4), Fac_Fec DATETIME, "
                 "Cli_Nom VARCHAR(60), Fac_Lin INT, Lin_Des VARCHAR(200), Lin_Imp FLOAT, Fac_Iva FLOAT, Fac_Tot FLOAT)");
    auto batch = conn.prepare("INSERT INTO lisfac VALUES (?, ?, '2021', ?, ?, ?, ?, ?, ?, ?)");
    auto invoice = [&](int num, const QString& client, int lines) {
      double base = 0;
      for (int i = 1; i <= lines; ++i) base += 10.0 * i;
      for (int i = lines; i >= 1; --i)
        batch.run({"A", num, QDate(2021, 6, num), client, i, QString("Honorarios línea %1").arg(i), 10.0 * i,
                   base * 0.21, base * 1.21});
    };
    invoice(2, "O'Brien Asesores", 3);
    invoice(1, "Transportes del Norte", 60);
  }

  QString logo() {
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    const QString f = server.folder() + "/logo.png";
    img.save(f);
    return f;
  }

  TestServer server;
  QString cadena;
  db::Connection conn;
  QString programa;
};

TEST_F(Informes, ListingWithTwoGroupLevelsTotalsAndPageFooterOnEveryPage) {
  const int perClient = 30;
  const double total = fillSales(perClient);
  formula("EMPRESA", "L'Olivera S.L.");   // a name in another case; an apostrophe is data
  formula("Periodo", "Primero");
  formula("NoExiste", "nada");            // the report has no such formula
  formula("periodo", "Ejercicio 2021");   // the later entry of a name wins
  ScriptedMessages msgs;
  const QString pdf = server.folder() + "/listado.pdf";
  ASSERT_TRUE(MICrystal::ExportaInforme("ventas", cadena, "ListadoPrueba.rpt", "", true, false, "", "", "", {}, pdf, false));
  EXPECT_TRUE(msgs.asked().empty());

  const QStringList pages = pdfPages(pdf);
  ASSERT_GE(pages.size(), 3);
  for (int i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(pages[i].contains("L'Olivera S.L.")) << pages[i].toStdString();
    EXPECT_TRUE(pages[i].contains("Periodo: Ejercicio 2021"));
    inOrder(pages[i], {"Fecha", "Concepto", "Importe"});
    EXPECT_TRUE(pages[i].contains(QString("Página: %1").arg(i + 1)));
    EXPECT_TRUE(pages[i].contains("Listado impreso el " + QDate::currentDate().toString("dd/MM/yyyy")));
  }
  EXPECT_TRUE(pages[0].contains("Listado de ventas por zona y cliente"));
  EXPECT_FALSE(pages[1].contains("Listado de ventas por zona y cliente"));
  EXPECT_FALSE(pages.join("").contains("Primero"));
  EXPECT_FALSE(pages.join("").contains("nada"));

  const QString all = pages.join("\n");
  inOrder(all, {"Zona: Norte", "Cliente: Ana", "01/01/2021", "Venta 1 a Ana", money(1003.25), "Venta 2 a Ana",
                "Venta 30 a Ana", "Total cliente Ana (30 ventas)", money(clientTotal("Ana", perClient)),
                "Cliente: Bea", "Total cliente Bea (30 ventas)", money(clientTotal("Bea", perClient)),
                "Total zona Norte", money(clientTotal("Ana", perClient) + clientTotal("Bea", perClient)),
                "Zona: Sur", "Cliente: Carlos", "Cliente: Dora", "Total zona Sur",
                money(clientTotal("Carlos", perClient) + clientTotal("Dora", perClient)),
                "Total general (120 ventas)", money(total)});
}

TEST_F(Informes, InvoiceDocumentsWithLogoOwnPageNumbersAndFooterAtTheFoot) {
  fillInvoices();
  formula("empresa", "Gestoría L'Olivera");
  formula("cif", "B12345678");
  formula("direccion", "C/ Mayor, 1");
  formula("RutaLogo", logo());
  formula("PosLogo", "D");
  formula("verLOPD", "S");
  formula("DatLop", "Sus datos se tratan según la ley de protección de datos.");
  formula("AlinDatos", "D");
  ScriptedMessages msgs;
  const QString pdf = server.folder() + "/facturas.pdf";
  ASSERT_TRUE(MICrystal::ExportaInforme("lisfac", cadena, "facturaprueba.rpt", "lisfac.Fac_Lin", true, false, "", "",
                                        "", {}, pdf, false));
  const QStringList pages = pdfPages(pdf);
  ASSERT_EQ(pages.size(), 3);
  // Invoice A/1 over two pages, its header on both, totals only at the end.
  EXPECT_TRUE(pages[0].contains("Factura A/1 de 01/06/2021"));
  EXPECT_TRUE(pages[1].contains("Factura A/1 de 01/06/2021"));
  EXPECT_TRUE(pages[0].contains("Página 1 de 2"));
  EXPECT_TRUE(pages[1].contains("Página 2 de 2"));
  EXPECT_FALSE(pages[0].contains("TOTAL FACTURA"));
  inOrder(pages[0] + pages[1], {"Honorarios línea 1 ", "Honorarios línea 2 ", "Honorarios línea 60", "Base imponible",
                                money(18300), "TOTAL FACTURA", money(18300 * 1.21) + " €"});
  // Invoice A/2 on its own page, counted from 1.
  EXPECT_TRUE(pages[2].contains("Factura A/2 de 02/06/2021"));
  EXPECT_TRUE(pages[2].contains("Cliente: O'Brien Asesores"));
  EXPECT_TRUE(pages[2].contains("Página 1 de 1"));
  inOrder(pages[2], {"Honorarios línea 1", "Honorarios línea 3", "Base imponible", money(60), "TOTAL FACTURA",
                     money(60 * 1.21) + " €", "Sus datos se tratan"});
  for (const auto& p : pages) EXPECT_TRUE(p.contains("Gestoría L'Olivera"));
  EXPECT_EQ(pdfImages(pdf), 3);  // the logo on every page of each invoice

  // The layout itself: logo on the right, texts aligned and sized by formulas,
  // totals at the foot of the last page, data-protection text hidden by "N".
  auto r = MICrystal::PreparaInforme("lisfac", conn, "FacturaPrueba.rpt", "lisfac.Fac_Lin");
  const reports::LaidOut& lo = r->layout();
  const double pageWidth = lo.pageSize.width();
  auto find = [&](int page, const QString& text) -> const reports::PageItem* {
    for (const auto& it : r->layout().pages[page].items)
      if (it.text.contains(text)) return &it;
    return nullptr;
  };
  bool imageRight = false;
  for (const auto& it : lo.pages[2].items)
    if (it.kind == reports::PageItem::Kind::Image) imageRight = it.rect.left() > pageWidth / 2;
  EXPECT_TRUE(imageRight);
  ASSERT_NE(find(2, "Gestoría"), nullptr);
  EXPECT_TRUE(find(2, "Gestoría")->flags & Qt::AlignRight);
  EXPECT_EQ(find(2, "Gestoría")->font.pixelSize(), 42);  // 12 points in tenths of a millimetre
  ASSERT_NE(find(2, "TOTAL FACTURA"), nullptr);
  EXPECT_GT(find(2, "TOTAL FACTURA")->rect.top(), lo.pageSize.height() * 0.8);
  EXPECT_GT(find(1, "TOTAL FACTURA")->rect.top(), lo.pageSize.height() * 0.8);

  r->definition().setFormula("verLOPD", "N");
  r->definition().setFormula("PosLogo", "");
  r->setSort({"Fac_Lin"});  // lays out again
  EXPECT_NE(find(2, "TOTAL FACTURA"), nullptr);
  EXPECT_EQ(find(2, "Sus datos"), nullptr);
  for (const auto& it : r->layout().pages[2].items) EXPECT_NE(it.kind, reports::PageItem::Kind::Image);
}

TEST_F(Informes, SortListReplacesTheDesignedOrderAndLabelsGoAcross) {
  conn.execute("CREATE TABLE etiq (Cod INT, Nombre VARCHAR(40))");
  const char* nombres[] = {"Zoe", "Ana", "Marta", "Luis", "Bruno"};
  for (int i = 0; i < 5; ++i) conn.execute("INSERT INTO etiq VALUES (?, ?)", {i + 1, nombres[i]});
  auto r = MICrystal::PreparaInforme("etiq", conn, "EtiquetasPrueba.rpt", "ETIQ.nombre, otra.Cod, etiq.NoHay");
  ASSERT_EQ(r->definition().sort.size(), 1);
  EXPECT_EQ(r->definition().sort[0].toLower(), "nombre");
  QStringList order;
  for (long i = 0; i < r->rows().rowCount(); ++i) order << r->rows().cell(i, 1).toString();
  EXPECT_EQ(order, QStringList({"Ana", "Bruno", "Luis", "Marta", "Zoe"}));
  // Three labels a row: the first three side by side, the fourth below.
  std::vector<QRectF> at;
  for (const auto& it : r->layout().pages[0].items)
    if (it.text.startsWith("0000")) at.push_back(it.rect);
  ASSERT_EQ(at.size(), 5u);
  EXPECT_EQ(at[0].top(), at[1].top());
  EXPECT_EQ(at[1].top(), at[2].top());
  EXPECT_DOUBLE_EQ(at[1].left() - at[0].left(), 650);
  EXPECT_DOUBLE_EQ(at[3].left(), at[0].left());
  EXPECT_DOUBLE_EQ(at[3].top() - at[0].top(), 360);

  // Without a sort list the designed order (Cod) stands.
  auto designed = MICrystal::PreparaInforme("etiq", conn, "EtiquetasPrueba.rpt", "");
  EXPECT_EQ(designed->rows().cell(0, 1).toString(), "Zoe");
}

TEST_F(Informes, NoRowsMissingReportAndMissingTableAnswerFalseWithTheirMessages) {
  conn.execute("CREATE TABLE ventas (Zona VARCHAR(20), Importe FLOAT)");
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_FALSE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", true));
  EXPECT_EQ(msgs.last().text, "No Existen datos para imprimir el Listado");
  EXPECT_FALSE(FrmLisCrN::Existe());

  msgs.button(seam::Ok);
  EXPECT_FALSE(MICrystal::ExportaInforme("ventas", cadena, "ListadoPrueba.rpt", "", true, false, "", "", "", {},
                                         server.folder() + "/x.pdf", true));
  EXPECT_EQ(msgs.last().text, "No Existen datos para exportar");
  EXPECT_FALSE(QFile::exists(server.folder() + "/x.pdf"));
  EXPECT_TRUE(Frmprogre::Existe());  // left for the caller to close
  Frmprogre::Instancia()->Fin();

  // Without the test for data an empty table still gives its page.
  EXPECT_TRUE(MICrystal::ExportaInforme("ventas", cadena, "ListadoPrueba.rpt", "", false, false, "", "", "", {},
                                        server.folder() + "/vacio.pdf", false));
  EXPECT_TRUE(pdfPages(server.folder() + "/vacio.pdf").join("").contains("Total general (0 ventas)"));
  // A missing table: the error window with the statement and what the
  // database refused in Spanish, then the report's own message.
  msgs.clear();
  msgs.answer({}).button(seam::Ok);
  EXPECT_FALSE(MICrystal::ExportaInforme("noexiste", cadena, "ListadoPrueba.rpt", "", true, false, "", "", "", {},
                                         server.folder() + "/y.pdf", true));
  ASSERT_EQ(msgs.asked().size(), 2u);
  EXPECT_EQ(msgs.asked()[0].kind, seam::Request::Kind::Error);
  EXPECT_TRUE(msgs.asked()[0].errorDescription.startsWith(QString::fromUtf8("La base de datos")))
      << msgs.asked()[0].errorDescription.toStdString();
  // The second message is said in Spanish: the engine's own words stay in the log.
  const QString segundo = msgs.asked()[1].text;
  EXPECT_FALSE(segundo.isEmpty());
  EXPECT_FALSE(segundo.contains("no such table", Qt::CaseInsensitive)) << segundo.toStdString();
  EXPECT_FALSE(segundo.contains("does not exist", Qt::CaseInsensitive)) << segundo.toStdString();
  EXPECT_TRUE(segundo.startsWith(QString::fromUtf8("La base de datos"))) << segundo.toStdString();
  EXPECT_FALSE(Frmprogre::Existe());
  msgs.clear();

  conn.execute("INSERT INTO ventas VALUES ('Norte', 1)");
  msgs.button(seam::Ok);
  EXPECT_FALSE(MICrystal::ExportaInforme("ventas", cadena, "ListadoPrueba.rpt", "", true, false, "", "", "", {},
                                         server.folder() + "/no/hay/carpeta.pdf", false));
  EXPECT_TRUE(msgs.last().text.startsWith("No se puede escribir el fichero")) << msgs.last().text.toStdString();

  msgs.button(seam::Ok);
  EXPECT_FALSE(MICrystal::ImprimeInforme("ventas", conn, "NoEsta.rpt", true));
  EXPECT_EQ(msgs.last().text, "No existe el fichero de impresión NoEsta.rpt. Imposible realizar la consulta.");

  msgs.button(seam::Ok);
  EXPECT_FALSE(MICrystal::ImprimeInforme("noexiste", conn, "ListadoPrueba.rpt", true));
  EXPECT_FALSE(msgs.last().text.isEmpty());
  EXPECT_EQ(msgs.count(seam::Request::Kind::Message), 3);
}

// Run inside a unit of work (a relation numbered under its counter's lock)
// the report's answers wait for the unit's end.
TEST_F(Informes, InsideAUnitOfWorkTheAnswersWaitForItsEnd) {
  conn.execute("CREATE TABLE ventas (Zona VARCHAR(20), Importe FLOAT)");
  ScriptedMessages msgs;
  msgs.button(seam::Ok).button(seam::Ok);
  {
    db::Transaction t(conn);
    EXPECT_FALSE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", true));
    conn.execute("INSERT INTO ventas VALUES ('Norte', 1)");
    EXPECT_FALSE(MICrystal::ImprimeInforme("ventas", conn, "NoEsta.rpt", true));
    EXPECT_TRUE(msgs.asked().empty());
    t.commit();
  }
  ASSERT_EQ(msgs.asked().size(), 2u);
  EXPECT_EQ(msgs.asked()[0].text, "No Existen datos para imprimir el Listado");
  EXPECT_EQ(msgs.asked()[1].text, "No existe el fichero de impresión NoEsta.rpt. Imposible realizar la consulta.");
}

TEST_F(Informes, PrintingPresetsTheCopiesAndPrintsWhenAccepted) {
  fillSales(2);
  const QString out = server.folder() + "/impreso.pdf";
  int copias = -1;
  bool aceptar = true;
  MICrystal::Ganchos().DialogoImpresion = [&](QPrinter& p, QWidget*) {
    copias = p.copyCount();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(out);
    return aceptar;
  };
  ScriptedMessages msgs;
  EXPECT_TRUE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", false, nullptr, "", false, "", "", "", 3));
  EXPECT_EQ(copias, 3);
  EXPECT_TRUE(pdfPages(out).join("").contains("Total general (8 ventas)"));
  EXPECT_TRUE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", false, nullptr, "", false, "", "", "", 0));
  EXPECT_EQ(copias, 1);
  QFile::remove(out);
  aceptar = false;
  EXPECT_FALSE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", false));
  EXPECT_FALSE(QFile::exists(out));
  EXPECT_TRUE(msgs.asked().empty());
  EXPECT_FALSE(Frmprogre::Existe());
}

// A listing asked for by the common routines (a request with its own formula
// arrays) prints through the engine once the entry point is linked.
TEST_F(Informes, CommonRoutinesPrintThroughTheEngineOnceLinked) {
  fillSales(2);
  const QString out = server.folder() + "/comun.pdf";
  MICrystal::Ganchos().DialogoImpresion = [&](QPrinter& p, QWidget*) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(out);
    return true;
  };
  const auto antes = ComunF::GanchosComunes().ImprimeInforme;
  MICrystal::EnlazaRutinasComunes();
  ComunF::PeticionInforme p;
  p.tabla1 = "ventas";
  p.conexion = &conn;
  p.informe = "ListadoPrueba.rpt";
  TorRCom::AnadeAVector(p.formulas, "EMPRESA");
  TorRCom::AnadeAVector(p.valores, "Gestoría Común");
  ScriptedMessages msgs;
  ComunF::ImprimeInforme(p);
  ComunF::GanchosComunes().ImprimeInforme = antes;
  const QString text = pdfPages(out).join("");
  EXPECT_TRUE(text.contains("Gestoría Común"));
  EXPECT_TRUE(text.contains("Total general (8 ventas)"));
}

TEST_F(Informes, PreviewTreatsItsCallerShowsPagesAndExports) {
  fillSales(30);
  formula("Empresa", "L'Olivera S.L.");
  ScriptedMessages msgs;
  QWidget caja;
  caja.setObjectName("FrmCaja");  // disabled while the preview is open
  QWidget listado;
  listado.setObjectName("Frmlemi");
  listado.setProperty("Desactiva", true);
  QWidget sinMiembro;
  sinMiembro.setObjectName("FrmOtra");
  QWidget factura;
  factura.setObjectName("FRMDUDEREA");  // left as it is, whatever the case of its name

  ASSERT_TRUE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", true, &factura));
  EXPECT_TRUE(factura.isEnabled());
  FrmLisCrN::Instancia()->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(factura.isEnabled());

  ASSERT_TRUE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", true, &caja));
  ASSERT_TRUE(FrmLisCrN::Existe());
  FrmLisCrN* w = FrmLisCrN::Instancia();
  EXPECT_EQ(w->windowTitle(), "Visor de Listados");
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(caja.isEnabled());
  EXPECT_GE(w->Crp->pageCount(), 3);
  w->irAPagina(1);
  EXPECT_EQ(w->paginaActual(), 1);
  w->irAPagina(99);
  EXPECT_EQ(w->paginaActual(), w->Crp->pageCount() - 1);
  w->irAPagina(0);

  // A second preview from a listing window reuses the window; the cash book
  // gets its state back at once.
  ASSERT_TRUE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", true, &listado));
  EXPECT_EQ(FrmLisCrN::Instancia(), w);
  EXPECT_TRUE(caja.isEnabled());
  EXPECT_FALSE(listado.property("Desactiva").toBool());

  const QString pdf = server.folder() + "/exportado.pdf";
  const auto pideFichero = FrmLisCrN::PideFichero();
  FrmLisCrN::PideFichero() = [&](QWidget*) { return pdf; };
  w->findChild<QAction*>("Mnuexp")->trigger();
  EXPECT_TRUE(pdfPages(pdf).join("").contains("Total general (120 ventas)"));
  w->resize(900, 700);
  QCoreApplication::processEvents();
  const QString shot = QCoreApplication::applicationDirPath() + "/output_FrmLisCrN.png";
  EXPECT_TRUE(w->grab().save(shot));

  w->findChild<QAction*>("mnuSal")->trigger();
  QCoreApplication::processEvents();
  EXPECT_FALSE(FrmLisCrN::Existe());
  EXPECT_TRUE(listado.property("Desactiva").toBool());

  // A calling window without the member: the preview is refused with a message.
  msgs.button(seam::Ok);
  EXPECT_FALSE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", true, &sinMiembro));
  EXPECT_TRUE(msgs.last().text.contains("Desactiva"));
  FrmLisCrN::PideFichero() = pideFichero;
}


// The PDF's text without layout, each line trimmed, blank lines left out.
QString pdfLines(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  QStringList out;
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
    const QString t = l.simplified();
    if (!t.isEmpty()) out << t;
  }
  return out.join('\n') + '\n';
}

// A listing of two accounts in descending order, newest movements first, a
// concept long enough to run over two pages, running, group and page totals
// and charges in red, compared as text with its golden copy.
TEST_F(Informes, GoldenListingWithAGrownTextDescendingGroupsAndTotals) {
  conn.execute("CREATE TABLE movs (Cuenta VARCHAR(10), Fecha DATETIME, Concepto VARCHAR(4000), Importe FLOAT)");
  QStringList largo;
  for (int i = 1; i <= 260; ++i) largo << QString("texto%1").arg(i);
  const struct {
    const char* cuenta;
    int dia;
    QString concepto;
    double importe;
  } movs[] = {
      {"4300", 1, "Saldo inicial", 1000},   {"4300", 2, "Factura 12", -250.5}, {"4300", 3, largo.join(' '), 75},
      {"5720", 1, "Ingreso en caja", 300}, {"5720", 5, "Pago proveedor", -120}, {"4300", 4, "Abono", -10.25},
  };
  for (const auto& m : movs)
    conn.execute("INSERT INTO movs VALUES (?, ?, ?, ?)", {m.cuenta, QDate(2021, 2, m.dia), m.concepto, m.importe});
  formula("Empresa", "Gestoría L'Olivera");
  ScriptedMessages msgs;
  const QString pdf = server.folder() + "/golden.pdf";
  ASSERT_TRUE(MICrystal::ExportaInforme("movs", cadena, "GoldenPrueba.rpt", "", true, false, "", "", "", {}, pdf, false));
  const QString texto = pdfLines(pdf);
  const QString golden = QStringLiteral(MORVAN_TEST_INFORMES) + "/../golden/GoldenPrueba.txt";
  if (qEnvironmentVariableIsSet("MORVAN_GOLDEN_WRITE")) {
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
  }
  QFile f(golden);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << golden.toStdString();
  EXPECT_EQ(texto.toStdString(), QString::fromUtf8(f.readAll()).toStdString());

  // The colour is not in the text: the charges are red in the layout.
  auto r = MICrystal::PreparaInforme("movs", conn, "GoldenPrueba.rpt", "");
  int rojos = 0;
  for (const auto& p : r->layout().pages)
    for (const auto& it : p.items)
      if (it.color == QColor("#c00000")) {
        ++rojos;
        EXPECT_TRUE(it.text.startsWith('-')) << it.text.toStdString();
      }
  EXPECT_EQ(rojos, 3);
}

// The print dialog's page range, copies and collation reach the printer;
// a PDF printer makes no copies itself, so they come as repeated pages.
TEST_F(Informes, PrintingFollowsThePageRangeCopiesAndCollation) {
  fillSales(30);
  const QString out = server.folder() + "/rango.pdf";
  std::function<void(QPrinter&)> elige;
  MICrystal::Ganchos().DialogoImpresion = [&](QPrinter& p, QWidget*) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(out);
    elige(p);
    return true;
  };
  ScriptedMessages msgs;
  auto paginas = [&] {
    QStringList n;
    for (const QString& p : pdfPages(out)) {
      const auto m = QRegularExpression("Página: (\\d+)").match(p);
      n << (m.hasMatch() ? m.captured(1) : "?");
    }
    return n;
  };
  elige = [](QPrinter& p) {
    p.setPrintRange(QPrinter::PageRange);
    p.setFromTo(2, 2);
  };
  ASSERT_TRUE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", false));
  EXPECT_EQ(paginas(), QStringList({"2"}));
  elige = [](QPrinter& p) {
    p.setPrintRange(QPrinter::PageRange);
    p.setFromTo(2, 3);
    p.setCopyCount(2);
    p.setCollateCopies(true);
  };
  ASSERT_TRUE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", false));
  EXPECT_EQ(paginas(), QStringList({"2", "3", "2", "3"}));
  elige = [](QPrinter& p) {
    p.setPrintRange(QPrinter::PageRange);
    p.setFromTo(2, 3);
    p.setCopyCount(2);
    p.setCollateCopies(false);
  };
  ASSERT_TRUE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", false));
  EXPECT_EQ(paginas(), QStringList({"2", "2", "3", "3"}));
  elige = [](QPrinter& p) { p.setPrintRange(QPrinter::AllPages); };
  ASSERT_TRUE(MICrystal::ImprimeInforme("ventas", conn, "ListadoPrueba.rpt", false));
  EXPECT_GE(paginas().size(), 3);
  EXPECT_TRUE(msgs.asked().empty());
}

// A right-to-left override in an address does not turn "12" into "21", and a
// private-use character in the data does not print as the page count.
TEST_F(Informes, DataTextsPrintAsPlainText) {
  conn.execute("CREATE TABLE ventas (Zona VARCHAR(20), Cliente VARCHAR(60), Linea INT, Fecha DATETIME, "
               "Concepto VARCHAR(60), Importe FLOAT)");
  const QString calle = QString("Calle ") + QChar(0x202E) + "Mayor 12";
  const QString marca = QString("Ref") + QChar(0xE000) + "X";
  conn.execute("INSERT INTO ventas VALUES ('Norte', ?, 1, ?, ?, 5)", {calle, QDate(2021, 1, 1), marca});
  formula("Empresa", QString(QChar(0x202E)) + "Gestoría 34");
  ScriptedMessages msgs;
  const QString pdf = server.folder() + "/plano.pdf";
  ASSERT_TRUE(MICrystal::ExportaInforme("ventas", cadena, "ListadoPrueba.rpt", "", true, false, "", "", "", {}, pdf, false));
  const QString text = pdfPages(pdf).join("");
  EXPECT_TRUE(text.contains("Calle Mayor 12")) << text.toStdString();
  EXPECT_TRUE(text.contains("Gestoría 34"));
  EXPECT_TRUE(text.contains("RefX"));
  EXPECT_FALSE(text.contains("Ref1X"));
}

}  // namespace

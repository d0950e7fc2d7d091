// The windows of the area, offscreen: the text preview, the template editor
// and the envelope template choice, each with a screenshot beside the test
// program.
#include "collections/Enganches.h"
#include "collections/Frmeditor.h"
#include "collections/FrmLista.h"
#include "collections/FrmlSobPla.h"
#include "collections/Matricial.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "support/ScriptedMessages.h"
#include "traffic/AjustePantalla.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

void captura(QWidget& w, const char* nombre) {
  const QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath(nombre);
  ASSERT_TRUE(w.grab().save(ruta));
}

void suelta(QWidget* w, int tecla) {
  QKeyEvent e(QEvent::KeyRelease, tecla, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void escribe(const QString& ruta, const QByteArray& datos) {
  QDir().mkpath(QFileInfo(ruta).path());
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FrmLista, RecorreLosMarcadoresYVuelveAlPrincipio) {
  QTemporaryDir dir;
  escribe(dir.filePath("doc.txt"), "Sr. $/ con DNI $/\r\nfirma en $/ a fecha FIN\r\n");
  ScriptedMessages msgs;
  FrmLista::Marcador() = "$/";
  FrmLista::PosicionBusqueda() = 0;
  FrmLista frm;
  frm.CargaFichero(dir.filePath("doc.txt"));
  frm.PonTamanoFuente(11);
  frm.show();
  QCoreApplication::processEvents();  // activation: the first marker is found
  QTextEdit* t = frm.Texto();
  EXPECT_TRUE(t->overwriteMode());
  EXPECT_EQ(frm.Panel(2), "$/");
  // Its status bar's captions whole at the desktop's font (the text shows at
  // the layout's own size).
  EXPECT_EQ(ajuste_pantalla::Problemas(frm.findChild<QWidget*>("BarraEstado")).join("\n").toStdString(), "");
  EXPECT_EQ(t->textCursor().selectionStart(), 4);
  EXPECT_EQ(t->textCursor().selectedText(), "$/");
  suelta(t, Qt::Key_F3);
  EXPECT_EQ(t->textCursor().selectionStart(), 15);
  suelta(t, Qt::Key_F3);
  EXPECT_EQ(t->textCursor().selectionStart(), 27);
  captura(frm, "frmlista.png");
  msgs.button(seam::Ok);
  suelta(t, Qt::Key_F3);
  EXPECT_EQ(msgs.last().text, "No se ha encontrado Ninguna coincidencia con el texto buscado");
  EXPECT_EQ(FrmLista::PosicionBusqueda(), 0);
  suelta(t, Qt::Key_F3);
  EXPECT_EQ(t->textCursor().selectionStart(), 4);

  // F4 clears the marker; F3 then asks for one, offering "$/".
  suelta(t, Qt::Key_F4);
  EXPECT_TRUE(FrmLista::Marcador().isEmpty());
  EXPECT_TRUE(frm.Panel(2).isEmpty());
  msgs.text("FIN");
  suelta(t, Qt::Key_F3);
  EXPECT_EQ(msgs.last().kind, seam::Request::Kind::Input);
  EXPECT_EQ(msgs.last().text, "Teclee el texto a buscar");
  EXPECT_EQ(msgs.last().defaultText, "$/");
  EXPECT_EQ(t->textCursor().selectedText(), "FIN");
  EXPECT_EQ(frm.Panel(2), "FIN");
  FrmLista::Marcador().clear();
  FrmLista::PosicionBusqueda() = 0;
}

TEST(FrmLista, ImprimirConTagGrabaImprimeYCierra) {
  QTemporaryDir dir;
  auto salida = std::make_shared<Matricial::SalidaFichero>(dir.path(), QStringList{"Matricial1"});
  auto anterior = Matricial::PonSalida(salida);
  const QString ruta = dir.filePath("sobre.doc");
  escribe(ruta, "linea original larga\r\n");
  FrmLista frm;
  frm.CargaFichero(ruta);
  frm.setTag(ruta);
  frm.show();
  QCoreApplication::processEvents();
  frm.Texto()->setPlainText(QString::fromUtf8("Señor\nfin"));
  frm.cmdImp()->click();
  EXPECT_EQ(lee(ruta), QByteArray("Se\xF1or\r\nfin\r\n"));
  ASSERT_EQ(salida->trabajos().size(), 1u);
  EXPECT_EQ(salida->trabajos()[0].datos, QByteArray("Se\xA4or\r\nfin\r\n\x0C"));
  EXPECT_EQ(frm.result(), QDialog::Accepted);
  EXPECT_FALSE(frm.isVisible());

  // Without Tag the text box prints itself on the current printer and stays open.
  FrmLista otra;
  otra.Texto()->setPlainText("pagina");
  otra.show();
  QCoreApplication::processEvents();
  const QString pdf = dir.filePath("lista.pdf");
  Matricial::PonFicheroPdf(pdf);
  otra.cmdImp()->click();
  Matricial::PonFicheroPdf({});
  EXPECT_TRUE(lee(pdf).startsWith("%PDF"));
  EXPECT_TRUE(otra.isVisible());
  EXPECT_EQ(salida->trabajos().size(), 1u);
  Matricial::PonSalida(anterior);
}

class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    MMain::RutaPrograma = dir.path();
    plantilla = dir.filePath("Sobre1.pla");
    escribe(plantilla, "linea uno\r\n[np] fin\r\nlinea tres\r\n");
  }
  void TearDown() override {
    MMain::RutaPrograma.clear();
    Frmeditor::PonSelectorFichero({});
  }
  QTemporaryDir dir;
  QString plantilla;
};

TEST_F(Editor, ImprimeConMarcasDePagina) {
  const QList<QStringList> paginas = Frmeditor::PaginasImpresion({"linea uno", "[np] fin", "linea tres"});
  ASSERT_EQ(paginas.size(), 2);
  EXPECT_EQ(paginas[0], (QStringList{"linea uno", "", QString(72, '-'),
                                     QString(58, ' ') + QString::fromUtf8(" Página:     1")}));
  EXPECT_EQ(paginas[1], QStringList{"linea tres"});

  ScriptedMessages msgs;
  Frmeditor ed;
  ed.CargaFichero(plantilla);
  EXPECT_EQ(ed.windowTitle(), "Editor  (" + plantilla + ")");
  EXPECT_FALSE(ed.Modificado());
  auto selector = Matricial::PonSelectorImpresora([] { return std::optional<QString>("PDF"); });
  const QString pdf = dir.filePath("plantilla.pdf");
  Matricial::PonFicheroPdf(pdf);
  ed.Imprimir();
  Matricial::PonFicheroPdf({});
  Matricial::PonSelectorImpresora(selector);
  const QByteArray doc = lee(pdf);
  ASSERT_TRUE(doc.startsWith("%PDF"));
  EXPECT_EQ(doc.count("/Type /Page\n") + doc.count("/Type /Page\r") + doc.count("/Type /Page ") +
                doc.count("/Type /Page/") + doc.count("/Type /Page>"),
            2);
}

// The editor reads a template as the merge does: one in UTF-8 or beyond the
// size of a template is refused with the merge's message, nothing loaded.
TEST_F(Editor, UnaPlantillaEnUtf8OEnormeSeRechazaConElMensajeDeLaCombinacion) {
  const QString utf8 = dir.filePath("Utf8.pla"), enorme = dir.filePath("Enorme.pla");
  escribe(utf8, QByteArray("SE\xC3\x91OR\r\n"));
  {
    QFile f(enorme);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray mega(1 << 20, 'x');
    for (int i = 0; i < 20; ++i) f.write(mega);
  }
  const struct {
    QString ruta;
    const char* mensaje;
  } casos[] = {{utf8, "está escrita en UTF-8"}, {enorme, "ocupa más de 1024 KB"}};
  for (const auto& c : casos) {
    ScriptedMessages msgs;
    msgs.button(seam::Ok);
    Frmeditor ed;
    ed.CargaFichero(plantilla);
    ed.CargaFichero(c.ruta);
    ASSERT_EQ(msgs.asked().size(), 1u) << c.ruta.toStdString();
    EXPECT_TRUE(msgs.last().text.contains(QString::fromUtf8(c.mensaje))) << msgs.last().text.toStdString();
    EXPECT_TRUE(msgs.last().text.contains(c.ruta));
    // What was loaded stays, untouched.
    EXPECT_EQ(ed.windowTitle(), "Editor  (" + plantilla + ")");
    EXPECT_EQ(ed.Texto()->toPlainText(), "linea uno\n[np] fin\nlinea tres");
  }
}

TEST_F(Editor, CamposCursorGuardarYSalir) {
  ScriptedMessages msgs;
  Frmeditor ed;
  ed.CargaFichero(plantilla);
  db::Column c;
  c.name = "exp_des";
  c.definedSize = 40;
  c.baseTable = "expedien";
  db::Column c2 = c;
  c2.name = "exp_ref";
  c2.definedSize = 10;
  db::Recordset rs({c, c2}, std::vector<QVariant>{});
  ed.CargaCampos(rs);
  ASSERT_EQ(ed.lstCampos()->count(), 2);
  EXPECT_EQ(ed.lstCampos()->item(0)->text(), " 0  expedien-exp_des");
  ed.show();
  QCoreApplication::processEvents();

  // The caret at the start of the third line.
  QTextCursor cur = ed.Texto()->textCursor();
  cur.setPosition(QString("linea uno\n[np] fin\n").size());
  ed.Texto()->setTextCursor(cur);
  EXPECT_EQ(ed.Panel(7), "Col: 0");
  EXPECT_EQ(ed.Panel(8), "Fila: 3");
  int col = 0, fila = 0;
  Frmeditor::PosicionCursor(QString(90, 'x'), 85, col, fila);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(fila, 2);

  Q_EMIT ed.lstCampos()->itemDoubleClicked(ed.lstCampos()->item(0));
  EXPECT_EQ(ed.Texto()->toPlainText(), "linea uno\n[np] fin\n{0,40}  linea tres");
  ed.lstCampos()->item(0)->setSelected(true);
  ed.lstCampos()->item(1)->setSelected(true);
  ed.Pegar();
  EXPECT_EQ(ed.Texto()->toPlainText(), "linea uno\n[np] fin\n{0,40}  {0,40}  {1,10}  linea tres");
  ed.findChild<QPushButton*>("cmdCampos")->click();
  EXPECT_EQ(ed.findChild<QPushButton*>("cmdCampos")->text(), "Ocultar Campos");
  captura(ed, "frmeditor.png");

  // Tab types six blanks.
  QTextCursor inicio = ed.Texto()->textCursor();
  inicio.movePosition(QTextCursor::Start);
  ed.Texto()->setTextCursor(inicio);
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(ed.Texto(), &tab);
  EXPECT_TRUE(ed.Texto()->toPlainText().startsWith(QString(6, ' ') + "linea uno"));

  // Find: a whole word; nothing found gives the message.
  msgs.text("fin");
  ed.Buscar();
  EXPECT_EQ(msgs.last().title, QString::fromUtf8("Búsqueda"));
  EXPECT_EQ(ed.Texto()->textCursor().selectedText(), "fin");
  msgs.text("line").button(seam::Ok);
  ed.Buscar();
  EXPECT_EQ(msgs.last().text, "No se encontraron coincidencias con: line");

  // Leaving with changes: No closes without saving; Yes saves first.
  EXPECT_TRUE(ed.Modificado());
  msgs.button(seam::Cancel);
  EXPECT_FALSE(ed.close());
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("¿Desea guardar los cambios?"));
  msgs.button(seam::No);
  EXPECT_TRUE(ed.close());
  EXPECT_EQ(lee(plantilla), "linea uno\r\n[np] fin\r\nlinea tres\r\n");

  Frmeditor otro;
  otro.CargaFichero(plantilla);
  otro.Texto()->setPlainText(QString::fromUtf8("Año\nfin"));
  msgs.button(seam::Yes);
  EXPECT_TRUE(otro.close());
  EXPECT_EQ(lee(plantilla), "A\xF1o\r\nfin\r\n");

  // A new template is saved where the dialog says.
  const QString nueva = dir.filePath("nueva.pla");
  Frmeditor::PonSelectorFichero([&](bool guardar, const QString& carpeta) {
    EXPECT_TRUE(guardar);
    EXPECT_EQ(carpeta, dir.path());
    return nueva;
  });
  Frmeditor tercero;
  tercero.Texto()->setPlainText("x");
  EXPECT_TRUE(tercero.Grabar());
  EXPECT_EQ(lee(nueva), "x\r\n");
  EXPECT_EQ(tercero.windowTitle(), "Editor  (" + nueva + ")");

  msgs.button(seam::Ok);
  Frmeditor cuarto;
  cuarto.CargaFichero(dir.filePath("falta.pla"));
  EXPECT_EQ(msgs.last().text, "El fichero especificado no ha sido encontrado");
  EXPECT_EQ(cuarto.windowTitle(), "Editor ( Plantilla.pla )");
}

TEST(frmlSobPla, EligeLaPlantillaRecordada) {
  QTemporaryDir raiz;
  paths::setRoot(raiz.path());
  MMain::RutaPrograma = raiz.filePath("Tornal/TNFAC21");
  for (const char* n : {"Sobre1.pla", "Sobre2.PLA", "carta.pla", "otro.tnf"})
    escribe(MMain::RutaPrograma + "/" + n, "{0,30}\r\n");
  QDir().mkpath(raiz.filePath("tornalw"));
  const QString ini = "c:\\tornalw\\Zerorivu.ini";
  ASSERT_TRUE(Ficini::GrabarValorIni("Opciones", "NPlaSobre", "sobre1.pla", ini));

  struct Llamada {
    std::int32_t desde = 0, hasta = 0;
    QString plantilla;
    bool previa = true;
  } llamada;
  collections::Ganchos().ImpresionSobrePla = [&](std::int32_t d, std::int32_t h, const QString& p, bool v) {
    llamada = {d, h, p, v};
  };
  {
    frmlSobPla frm;
    frm.setTag("7");
    frm.show();
    QCoreApplication::processEvents();
    QStringList nombres;
    for (int i = 0; i < frm.archPlan()->count(); ++i) nombres << frm.archPlan()->item(i)->text();
    EXPECT_EQ(nombres, (QStringList{"Sobre1.pla", "Sobre2.PLA", "otro.tnf"}));
    ASSERT_NE(frm.archPlan()->currentItem(), nullptr);
    EXPECT_EQ(frm.archPlan()->currentItem()->text(), "Sobre1.pla");
    EXPECT_EQ(frm.txtPlantilla()->text(), MMain::RutaPrograma + "/Sobre1.pla");
    captura(frm, "frmlsobpla.png");
    frm.archPlan()->setCurrentRow(1);
    frm.cmdCancelar()->click();
  }
  EXPECT_EQ(Ficini::LeerValorIni("Opciones", "NPlaSobre", ini), "sobre1.pla");
  EXPECT_EQ(llamada.desde, 0);
  {
    frmlSobPla frm;
    frm.setTag("7");
    frm.archPlan()->setCurrentRow(1);
    frm.cmdAceptar()->click();
  }
  EXPECT_EQ(Ficini::LeerValorIni("Opciones", "NPlaSobre", ini), "Sobre2.PLA");
  EXPECT_EQ(llamada.desde, 7);
  EXPECT_EQ(llamada.hasta, 7);
  EXPECT_EQ(llamada.plantilla, MMain::RutaPrograma + "/Sobre2.PLA");
  EXPECT_FALSE(llamada.previa);

  // Until the case-file listings exist, a stand-in says so.
  collections::Ganchos() = {};
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  {
    frmlSobPla frm;
    frm.setTag("7");
    frm.cmdAceptar()->click();
  }
  EXPECT_EQ(msgs.count(seam::Request::Kind::Message), 1);
  MMain::RutaPrograma.clear();
  paths::setRoot({});
}

}  // namespace

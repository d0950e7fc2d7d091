// The address block as a widget, offscreen: a host window of each kind that
// holds it, and the user's keys sent to the focused box. Each mode's layout is
// saved as a screenshot beside the test binary.

#include "CtrlDireccionOficina.h"
#include "parties/ctrldireccion/CtrlDireccion.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Pantalla.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QFontMetrics>
#include <gtest/gtest.h>
#include <cmath>

namespace {

using testing_support::ScriptedMessages;

// A host window of the block: its name, the block's mode and the height the
// host gives it, and the help line "tnAyu" below.
struct Host {
  QWidget ventana;
  TnControl::TnMensa* ayuda;
  ctrlDireccion* bloque;
  QStringList eventos;

  Host(const QString& nombre, int modo, int altoTwips) {
    ventana.setObjectName(nombre);
    bloque = new ctrlDireccion(&ventana);
    bloque->setAltoTwips(altoTwips);
    bloque->setGeometry(QRect(QPoint(0, 0), bloque->sizeHint()));
    ventana.resize(bloque->Pixeles(11175), bloque->height() + 24);
    ayuda = new TnControl::TnMensa(&ventana);
    ayuda->setObjectName("tnAyu");
    ayuda->setGeometry(4, bloque->height() + 2, bloque->Pixeles(11000), 20);
    QObject::connect(bloque, &ctrlDireccion::Encontrado, [this] { eventos << "Encontrado"; });
    QObject::connect(bloque, &ctrlDireccion::GrabarDatos, [this] { eventos << "GrabarDatos"; });
    QObject::connect(bloque, &ctrlDireccion::CdmDirRep, [this] { eventos << "CdmDirRep"; });
    QObject::connect(bloque, &ctrlDireccion::MarcaPrincipal, [this] { eventos << "MarcaPrincipal"; });
    QObject::connect(bloque, &ctrlDireccion::CambioNacionalidad, [this] { eventos << "CambioNacionalidad"; });
    bloque->LeePropiedades(modo, false, true);
    ventana.show();
    ventana.activateWindow();
    QApplication::processEvents();
  }
  QWidget* hijo(const char* n) const { return bloque->Hijo(QString::fromLatin1(n)); }
  QString texto(const char* n) const { return bloque->Logica().t(QString::fromLatin1(n)); }
  QString foco() const {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
  }
  // Keys to the focused widget, as the keyboard sends them.
  void tecla(int key, const QString& texto = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, mods, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, texto);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
  }
  void teclea(const QString& texto) {
    for (QChar c : texto) tecla(c.toUpper().unicode(), QString(c));
  }
  void enter() { tecla(Qt::Key_Return); }
  void tab() { tecla(Qt::Key_Tab); }
  void vacia() {
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) e->selectAll();
    tecla(Qt::Key_Delete);
  }
  void clic(const char* n) {
    hijo(n)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
  }
  void foto(int modo) {
    const QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath(QString("ctrlDireccion_modo%1.png").arg(modo));
    EXPECT_TRUE(ventana.grab().save(ruta));
    EXPECT_GT(QFileInfo(ruta).size(), 0);
  }
};

class CtrlDireccionTest : public testing_support::CtrlDireccionOficina {};

TEST_F(CtrlDireccionTest, EachModeOfTheWindowsTypedThroughAndShot) {
  ScriptedMessages s;
  s.allowUnscripted();
  fila("11111111H", 0, {"Dir_Ape1=PEREZ", "Dir_Ape2=GIL", "Dir_Nom=LUIS", "Dir_Pais=ES", "Dir_Baja=N"});
  const struct {
    int modo;
    const char* host;
    int alto;
  } casos[] = {{7, "Frmempresa", 2910}, {8, "FrmcliFac", 2925}, {9, "frmCliExp", 3960}, {10, "frmDirFac", 2955},
               {11, "frmDirFac", 4185}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.modo);
    Host h(k.host, k.modo, k.alto);
    if (k.modo == 10) {
      EXPECT_EQ(h.bloque->height(), h.bloque->Pixeles(2955));
    }
    ASSERT_TRUE(h.bloque->IniciarControles());
    h.bloque->FocoNif();
    QApplication::processEvents();
    EXPECT_EQ(h.foco(), "txtNif");
    EXPECT_TRUE(h.bloque->TieneFocoNif());
    EXPECT_TRUE(h.ayuda->text().startsWith("NIF del Contacto"));
    // The tax number, completed on Enter; a new person starts at address 0.
    h.teclea("12345678");
    h.enter();
    EXPECT_EQ(h.texto("txtNif"), "12345678Z");
    EXPECT_EQ(h.bloque->Ndir(), "0");
    EXPECT_EQ(h.eventos.filter("Encontrado").size(), 1);
    EXPECT_FALSE(h.bloque->TieneFocoNif());
    EXPECT_EQ(h.foco(), "txtClaRes");
    EXPECT_TRUE(h.hijo("FraCla")->isVisible());
    if (k.modo == 10) {
      // Mode 10 starts without a residence key: Enter opens the key list,
      // Enter in the list takes its row back to the key box.
      h.enter();
      EXPECT_EQ(h.foco(), "List1");
      EXPECT_EQ(h.texto("txtClaRes"), "1");
      h.enter();
      EXPECT_EQ(h.foco(), "txtClaRes");
    }
    h.enter();  // key 1 stands: on to the surnames
    EXPECT_EQ(h.foco(), "txtApe1");
    EXPECT_FALSE(h.hijo("FraCla")->isVisible());
    EXPECT_EQ(h.ayuda->text(), "Primer Apellido");
    h.teclea("garcía");
    h.tab();
    h.teclea("lópez");
    h.tab();
    h.teclea("ana");
    EXPECT_EQ(h.bloque->NombreCompleto(), "GARCÍA LÓPEZ ANA");
    // The postcode fills province and town.
    h.clic("txtCpo");
    h.teclea("28001");
    h.enter();
    EXPECT_EQ(h.texto("txtPro"), "MADRID");
    EXPECT_EQ(h.texto("txtPoblacion"), "MADRID CENTRO");
    EXPECT_EQ(h.foco(), "txtCMun");
    h.clic("txtTel");
    h.teclea("981000000");
    h.clic("txtEmail");
    h.teclea("ana@example.com");
    EXPECT_EQ(h.texto("txtEmail"), "ana@example.com");  // kept as typed
    // The representative's name from the register, where the block shows it.
    if (k.modo == 9 || k.modo == 11) {
      h.clic("txtNifRep");
      h.teclea("11111111H");
      EXPECT_TRUE(h.hijo("cmdDirRep")->isEnabled());
      h.enter();
      EXPECT_EQ(h.texto("txtNomRep"), "PEREZ GIL LUIS");
      EXPECT_EQ(h.foco(), "txtConRep");
      EXPECT_TRUE(h.hijo("lstCRep")->isVisible());
      h.clic("txtSexo");
      h.teclea("v");
      h.enter();
      EXPECT_EQ(h.foco(), "txtFNac");
    }
    h.foto(k.modo);
    EXPECT_TRUE(h.bloque->Grabar());
    EXPECT_EQ(valor("SELECT Dir_Ape1 FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '12345678Z'"), "GARCÍA");
    // Typed again in an emptied block, the person is found and shown.
    ASSERT_TRUE(h.bloque->IniciarControles());
    EXPECT_EQ(h.texto("txtApe1"), "");
    h.bloque->FocoNif();
    QApplication::processEvents();
    h.eventos.clear();
    h.teclea("12345678z");
    h.enter();
    EXPECT_EQ(h.texto("txtApe1"), "GARCÍA");
    EXPECT_EQ(h.texto("txtPoblacion"), "MADRID CENTRO");
    EXPECT_EQ(h.foco(), "txtApe1");
    EXPECT_EQ(h.eventos, QStringList({"MarcaPrincipal", "Encontrado"}));
    EXPECT_TRUE(h.bloque->Principal());
    registro().execute("DELETE FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '12345678Z'");
  }
}

// Two forms in the main window's area, each with its help line "tnAyu": the
// block's help goes to the line of the form that holds it, never to the
// other form's (the invoice window's line kept the company's country help).
TEST_F(CtrlDireccionTest, TheHelpGoesToTheLineOfItsOwnForm) {
  ScriptedMessages s;
  s.allowUnscripted();
  QMdiArea area;
  area.resize(1280, 800);
  auto* otra = new QWidget;
  otra->setObjectName("Frmduderea");
  auto* suAyuda = new TnControl::TnMensa(otra);
  suAyuda->setObjectName("tnAyu");
  area.addSubWindow(otra)->show();
  auto* propia = new QWidget;
  propia->setObjectName("frmDirFac");
  auto* bloque = new ctrlDireccion(propia);
  bloque->setAltoTwips(4185);
  bloque->setGeometry(QRect(QPoint(0, 0), bloque->sizeHint()));
  auto* ayuda = new TnControl::TnMensa(propia);
  ayuda->setObjectName("tnAyu");
  ayuda->setGeometry(4, bloque->height() + 2, 700, 20);
  propia->resize(bloque->Pixeles(11175), bloque->height() + 24);
  bloque->LeePropiedades(11, false, true);
  area.addSubWindow(propia)->show();
  area.show();
  area.activateWindow();
  QApplication::processEvents();
  ASSERT_TRUE(bloque->IniciarControles());
  bloque->FocoNif();
  QApplication::processEvents();
  EXPECT_TRUE(ayuda->text().startsWith("NIF del Contacto")) << ayuda->text().toStdString();
  EXPECT_EQ(suAyuda->text(), "");
}

TEST_F(CtrlDireccionTest, TheOtherModesShot) {
  ScriptedMessages s;
  s.allowUnscripted();
  for (int modo = 0; modo <= 6; ++modo) {
    Host h("Otra", modo, 4185);
    h.bloque->IniciarControles();
    h.bloque->FocoNif();
    QApplication::processEvents();
    EXPECT_EQ(h.foco(), modo <= 5 ? "txtPais" : "txtNif") << modo;
    h.foto(modo);
  }
}

TEST_F(CtrlDireccionTest, ForeignPersonTheFlagAndTheNameRow) {
  ScriptedMessages s;
  s.allowUnscripted();
  Host h("FrmcliFac", 8, 2925);
  h.bloque->IniciarControles();
  h.clic("txtPais");
  h.vacia();
  h.teclea("fr");
  EXPECT_EQ(h.texto("txtPais"), "FR");
  EXPECT_FALSE(h.hijo("txtCMun")->isEnabled());
  h.enter();  // a country of the catalog: on to the tax number
  EXPECT_EQ(h.foco(), "txtNif");
  h.vacia();
  h.teclea("FR40303265045");
  h.enter();
  EXPECT_EQ(h.texto("txtClaRes"), "1");  // the block started with key 1 (mode 8)
  EXPECT_EQ(h.foco(), "txtPF");           // a foreign person says whether it is natural
  h.vacia();
  h.teclea("n");
  EXPECT_EQ(h.texto("lblApe1"), "Razón Social");
  EXPECT_FALSE(h.hijo("txtNom")->isVisible());
  EXPECT_EQ(h.bloque->Sexo(), "X");
  EXPECT_FALSE(h.bloque->EsPersonaFisica());
  h.enter();
  EXPECT_EQ(h.foco(), "txtClaRes");
  // Residence key 2 opens the residence country and the foreign postcode.
  h.vacia();
  h.teclea("2");
  EXPECT_TRUE(h.hijo("txtPaisRes")->isEnabled());
  h.enter();
  EXPECT_EQ(h.foco(), "txtPaisRes");
  h.teclea("fr");
  h.enter();
  EXPECT_EQ(h.foco(), "txtApe1");
  h.teclea("acme sarl");
  h.vacia();
  h.clic("txtPF");
  h.vacia();
  h.teclea("s");
  EXPECT_TRUE(h.hijo("txtNom")->isVisible());
  EXPECT_EQ(h.texto("lblApe1"), "Apellido 1");
  // Nationality is confirmed on leaving and tells the host.
  h.eventos.clear();
  h.bloque->Logica().PonTexto("txtNacion", "250");
  h.bloque->Logica().PierdeFoco("txtNacion");
  EXPECT_TRUE(h.bloque->Extranjero());
  EXPECT_EQ(h.eventos, QStringList{"CambioNacionalidad"});
  h.foto(80);
}

// A municipality look-up that finds nothing says so and lets the user go:
// on Enter the focus stays in the box, and a click elsewhere takes it away.
TEST_F(CtrlDireccionTest, MunicipalityNotFoundLetsTheUserLeave) {
  ScriptedMessages s;
  s.allowUnscripted();
  parties::Ganchos().AbreElegir = nullptr;  // the program's own pick list
  Host h("FrmcliFac", 8, 2925);
  h.bloque->IniciarControles();
  h.clic("txtNif");
  h.teclea("12345678Z");
  h.enter();
  h.clic("txtCpo");
  h.teclea("45001");  // a province without municipalities in the catalog
  h.clic("txtPoblacion");
  h.teclea("toledo");
  h.clic("txtCMun");
  h.vacia();
  h.teclea("tol");
  h.enter();
  ASSERT_FALSE(s.asked().empty());
  EXPECT_EQ(s.last().text, "No existen datos en la condición especificada.");
  EXPECT_EQ(h.foco(), "txtCMun");
  s.clear();
  h.clic("txtTel");
  EXPECT_EQ(h.foco(), "txtTel");
  h.teclea("925");
  EXPECT_EQ(h.texto("txtTel"), "925");
  // Leaving the box straight after typing looks up once, says so once and
  // does not hold the user either.
  h.clic("txtCMun");
  h.vacia();
  h.teclea("to");
  h.clic("txtFax");
  EXPECT_EQ(h.foco(), "txtFax");
  EXPECT_EQ(s.asked().size(), 1u);
  h.teclea("1");
  EXPECT_EQ(h.texto("txtFax"), "1");
}

TEST_F(CtrlDireccionTest, SexBoxKeepsTheFocusOnceAndSavingChecksFirst) {
  ScriptedMessages s;
  s.allowUnscripted();
  Host h("frmCliExp", 9, 3960);
  h.bloque->IniciarControles();
  // The checks run in their order: the sex of a person comes first.
  EXPECT_FALSE(h.bloque->Grabar());
  EXPECT_EQ(s.last().text, "Debe cubrir el campo sexo.");
  EXPECT_EQ(h.foco(), "txtSexo");
  s.clear();
  h.tab();  // the box is not left without its check
  EXPECT_EQ(h.foco(), "txtSexo");
  ASSERT_FALSE(s.asked().empty());
  EXPECT_EQ(s.last().text, "Debe cubrir el campo sexo.");
  h.teclea("m");
  h.enter();
  EXPECT_EQ(h.foco(), "txtFNac");
  EXPECT_FALSE(h.bloque->Grabar());
  EXPECT_EQ(s.last().text, "Debe cubrir el N.I.F.");
  EXPECT_EQ(h.foco(), "txtNif");
  h.teclea("12345678Z");
  h.enter();
  EXPECT_FALSE(h.bloque->Grabar());
  EXPECT_EQ(s.last().text, "Apellidos y Nombre / Razon Social de la Empresa es un dato Obligatorio.");
  EXPECT_EQ(h.foco(), "txtApe1");
  h.teclea("ruiz");
  // An empty representative's number: Enter says the block is done.
  h.clic("txtNifRep");
  h.eventos.clear();
  h.enter();
  EXPECT_EQ(h.eventos, QStringList{"GrabarDatos"});
  // A representative not in the register asks the host for his address.
  h.teclea("22222222J");
  h.enter();
  EXPECT_EQ(h.eventos.last(), "CdmDirRep");
  h.clic("txtConRep");
  h.enter();
  EXPECT_EQ(h.foco(), "lstCRep");
  auto* lista = static_cast<QListWidget*>(h.hijo("lstCRep"));
  lista->setCurrentRow(1);
  h.enter();
  EXPECT_EQ(h.texto("txtConRep"), "ADMINISTRADOR");
  EXPECT_EQ(h.foco(), "txtConRep");
  EXPECT_TRUE(h.bloque->Grabar());
  EXPECT_EQ(valor("SELECT Dir_ConRep FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '12345678Z'"), "ADMINISTRADOR");
  EXPECT_EQ(valor("SELECT Dir_Sexo FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '12345678Z'"), "M");
}

TEST_F(CtrlDireccionTest, HostColourPropertiesAndAStoredKey) {
  fila("12345678Z", 0, {"Dir_Ape1=GARCIA", "Dir_Pais=ES", "Dir_Nacion=250", "Dir_Baja=N"});
  Host gris("frmCliExpS", 9, 3960);
  EXPECT_EQ(gris.bloque->palette().color(QPalette::Window), QColor(212, 208, 200));
  Host blanco("frmCliExp", 9, 3960);
  EXPECT_EQ(blanco.bloque->palette().color(QPalette::Window), QColor(255, 255, 255));
  // A host without a help line works the same.
  QWidget sola;
  sola.setObjectName("FrmProveedo");
  ctrlDireccion b(&sola);
  b.LeePropiedades(8);
  sola.show();
  b.CargaDatos("12345678Z", 0, "");
  EXPECT_EQ(b.Logica().t("txtApe1"), "GARCIA");
  EXPECT_TRUE(b.Extranjero());
  b.setNumeroDireccion("4");
  EXPECT_EQ(b.Ndir(), "4");
  EXPECT_EQ(b.DevuelveNif(), "12345678Z");
  b.setModo(10);
  EXPECT_EQ(b.Modo(), 10);
  EXPECT_EQ(b.height(), b.Pixeles(2955));
}

// A font given to the window after the block was placed in it (a window of
// its own font, the desktop's changed): the rows are laid out again at it,
// the block asks its layout for their size, and a caption condensed at one
// font is drawn from the block's at the next.
TEST_F(CtrlDireccionTest, RowsFollowAFontGivenLater) {
  Host h("FrmcliFac", 8, 2925);
  const QRect antes = h.hijo("txtApe1")->geometry();
  const QSize pedido = h.bloque->sizeHint();
  for (double pt : {12.0, 8.0}) {
    SCOPED_TRACE(pt);
    QFont f = h.ventana.font();
    f.setPointSizeF(pt);
    h.ventana.setFont(f);
    QApplication::processEvents();
    const double escala = ui::EscalaFuente(f, 8);
    for (const char* n : {"txtNif", "txtApe1", "lblApe1", "lblRazon", "cmdNueDir"})
      EXPECT_DOUBLE_EQ(h.hijo(n)->font().pointSizeF(), pt) << n;
    const auto& k = h.bloque->Logica().c("txtApe1");  // in twips
    const auto px = [escala](int twips) { return int(std::lround(twips * escala / 15)); };
    EXPECT_EQ(h.hijo("txtApe1")->geometry(), QRect(px(k.left), px(k.top), px(k.width), px(k.height)));
    EXPECT_EQ(h.bloque->sizeHint(), QSize(px(11130), px(2925)));
    EXPECT_GE(h.hijo("txtApe1")->height(), QFontMetrics(h.hijo("txtApe1")->font()).height());
    if (pt == 12) {
      EXPECT_GT(h.hijo("txtApe1")->width(), antes.width());
      EXPECT_GT(h.bloque->sizeHint().width(), pedido.width());
    }
  }
}

}  // namespace


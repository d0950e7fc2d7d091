// Window and shell helpers: stacking order, opening documents, choosing a
// folder, required fields.
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "support/ScriptedMessages.h"
#include "ui/Presentador.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Frmalert.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

TEST(UtilidadesVentana, OrdenVentana) {
  QWidget w;
  w.show();
  Mutilidades::OrdenVentana(&w, "-1");
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(w.isVisible());
  Mutilidades::OrdenVentana(&w, "");  // behind the others, the flag untouched
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  Mutilidades::OrdenVentana(&w, "-2");
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(w.isVisible());
  Mutilidades::OrdenVentana(nullptr, "");  // nothing to do
}

// A separate window brought to the front over the main window: until the
// window manager makes it active, a child of the main window counts another
// window in front (a focus put into the child would ask for the main
// window's activation, which covers the new one); once it is active, or
// hidden while still waiting, the child is the one in front again.
TEST(UtilidadesVentana, UnaVentanaTraidaAlFrenteEsperaSuActivacion) {
  const auto hasta = [](const std::function<bool()>& hecho) {
    QElapsedTimer t;
    t.start();
    while (!hecho() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return hecho();
  };
  for (const bool ocultada : {false, true}) {
    SCOPED_TRACE(ocultada ? "hidden before it is active" : "made active");
    QWidget principal;
    auto* area = new QMdiArea(&principal);
    area->resize(400, 300);
    auto* hija = new QLineEdit;
    area->addSubWindow(hija)->show();
    principal.show();
    principal.activateWindow();
    ASSERT_TRUE(hasta([&] { return principal.isActiveWindow(); }));
    EXPECT_FALSE(Mutilidades::OtraVentanaDelante(hija));
    auto* separada = new QWidget(&principal, Qt::Window);
    Mutilidades::TraeAlFrente(separada);
    ASSERT_FALSE(separada->isActiveWindow());
    EXPECT_TRUE(Mutilidades::OtraVentanaDelante(hija));
    EXPECT_FALSE(Mutilidades::OtraVentanaDelante(separada));
    if (ocultada) {
      separada->hide();
      EXPECT_FALSE(Mutilidades::OtraVentanaDelante(hija));
    } else {
      EXPECT_TRUE(hasta([&] { return separada->isActiveWindow(); })) << "the separate window never became active";
      EXPECT_FALSE(Mutilidades::OtraVentanaDelante(hija));
    }
  }
}

TEST(UtilidadesVentana, AbreDocumento) {
  QList<QUrl> abiertos;
  bool respuesta = true;
  auto anterior = Mutilidades::PonAbridor([&](const QUrl& u) {
    abiertos << u;
    return respuesta;
  });
  QTemporaryDir dir;
  const QString fichero = dir.filePath("factura.pdf");
  QFile f(fichero);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();

  EXPECT_TRUE(Mutilidades::AbreDocumento(fichero, 1));
  EXPECT_FALSE(Mutilidades::AbreDocumento(dir.filePath("no existe.pdf"), 1));
  EXPECT_FALSE(Mutilidades::AbreDocumento("", 1));
  EXPECT_TRUE(Mutilidades::AbreDocumento("https://example.org/a b", 1));
  respuesta = false;  // no program for the document
  EXPECT_FALSE(Mutilidades::AbreDocumento(fichero, 1));
  ASSERT_EQ(abiertos.size(), 3);
  EXPECT_EQ(abiertos[0], QUrl::fromLocalFile(fichero));
  EXPECT_EQ(abiertos[1].scheme(), "https");
  Mutilidades::PonAbridor(anterior);
}

TEST(UtilidadesVentana, EligeCarpetaEnFrmPedir_E) {
  QStringList titulos;
  QString elegida = "/srv/remesas";
  auto anterior = Mutilidades::PonSelectorCarpeta([&](QWidget*, const QString& t) {
    titulos << t;
    return elegida;
  });
  EXPECT_EQ(Mutilidades::EligeCarpeta(nullptr, "Carpeta", 64, false), "/srv/remesas");

  FrmPedir_E frm;
  frm.txtTexto()->setText("antes");
  frm.cmdarbol()->click();
  EXPECT_EQ(frm.txtTexto()->text(), "/srv/remesas");
  elegida.clear();  // cancelled: the text stays
  frm.cmdarbol()->click();
  EXPECT_EQ(frm.txtTexto()->text(), "/srv/remesas");
  EXPECT_EQ(titulos, (QStringList{"Carpeta", "Especificar Directorio:", "Especificar Directorio:"}));
  Mutilidades::PonSelectorCarpeta(anterior);
}

TEST(UtilidadesVentana, CampoVacio) {
  struct Caso {
    const char* tipo;
    const char* texto;
    bool vacio;
  };
  const Caso casos[] = {
      {"S", "", true},        {"S", "   ", true},        {"S", "x", false},
      {"D", "", true},        {"D", "01/01/1900", true}, {"D", "02/01/2021", false},
      {"N", "", true},        {"N", "0", true},          {"N", "0,00", true},
      {"N", "1,5", false},    {"", "-3", false},
  };
  for (const Caso& c : casos) {
    testing_support::ScriptedMessages script;
    script.allowUnscripted();
    QWidget ventana;
    auto* campo = new TnControl::txtLetras(&ventana);
    auto* otro = new QPushButton(&ventana);
    otro->setFocus();
    campo->setText(c.texto);
    EXPECT_EQ(ComunF::CampoVacio(campo, c.tipo, "Debe cubrir el campo."), c.vacio) << c.tipo << c.texto;
    ASSERT_EQ(script.asked().size(), c.vacio ? 1u : 0u) << c.tipo << c.texto;
    if (c.vacio) {
      EXPECT_EQ(script.last().text, "Debe cubrir el campo.");
      EXPECT_EQ(script.last().style, 64);
      EXPECT_EQ(script.last().title, MMain::TituloAplicacion);
      EXPECT_EQ(ventana.focusWidget(), campo);
    }
  }
  // A disabled field is refused all the same but takes no focus.
  testing_support::ScriptedMessages script;
  script.button(seam::Ok);
  QWidget ventana;
  auto* campo = new TnControl::txtLetras(&ventana);
  campo->setEnabled(false);
  EXPECT_TRUE(ComunF::CampoVacio(campo, "S", "Vacío"));
  EXPECT_NE(ventana.focusWidget(), campo);
  // A number kind on a text that is not a number fails.
  campo->setText("abc");
  EXPECT_THROW(ComunF::CampoVacio(campo, "N", "x"), TorRCom::ErrorConversion);
}

TEST(UtilidadesVentana, SinMnemonicos) {
  const std::pair<const char*, const char*> casos[] = {{"C&opiar", "Copiar"},
                                                       {"I&VA && Recargo", "IVA & Recargo"},
                                                       {"&&&Fin", "&Fin"},
                                                       {"Nº Expediente:", "Nº Expediente:"},
                                                       {"", ""}};
  for (const auto& [caption, visto] : casos)
    EXPECT_EQ(Mutilidades::SinMnemonicos(QString::fromUtf8(caption)), QString::fromUtf8(visto)) << caption;
}

// A box's caption: its buddy's, else the label its layout shows it under or
// beside; a label of another box is never taken.
TEST(UtilidadesVentana, EtiquetaDeUnaCaja) {
  QWidget w;
  auto* g = new QGridLayout(&w);
  auto* lado = new QLineEdit(&w);   // a label on its left
  auto* arriba = new QLineEdit(&w);  // a label above it, another box on its left
  auto* amigo = new QLineEdit(&w);  // the buddy of a label elsewhere
  auto* sola = new QLineEdit(&w);   // nothing names it
  g->addWidget(new QLabel("Contabilizar al emitir ..........", &w), 0, 0);
  g->addWidget(lado, 0, 1);
  g->addWidget(new QLabel("&Descripción:", &w), 1, 1);
  g->addWidget(sola, 2, 0);
  g->addWidget(arriba, 2, 1);
  auto* b = new QLabel("Re&ferencia", &w);
  b->setBuddy(amigo);
  g->addWidget(b, 3, 3);
  g->addWidget(amigo, 4, 0);
  auto* fila = new QHBoxLayout;
  auto* enFila = new QLineEdit(&w);
  fila->addWidget(new QLabel("Puerto", &w));
  fila->addWidget(enFila);
  g->addLayout(fila, 5, 0);
  auto* f = new QFormLayout;
  auto* enForm = new QLineEdit(&w);
  f->addRow("Servidor SMTP:", enForm);
  g->addLayout(f, 6, 0);
  EXPECT_EQ(Mutilidades::EtiquetaDe(lado), "Contabilizar al emitir");
  EXPECT_EQ(Mutilidades::EtiquetaDe(arriba), QString::fromUtf8("Descripción"));
  EXPECT_EQ(Mutilidades::EtiquetaDe(amigo), "Referencia");
  EXPECT_EQ(Mutilidades::EtiquetaDe(sola), "");
  EXPECT_EQ(Mutilidades::EtiquetaDe(enFila), "Puerto");
  EXPECT_EQ(Mutilidades::EtiquetaDe(enForm), "Servidor SMTP");
}

// A check box is named by its own text, a box no label names by its group.
TEST(UtilidadesVentana, TituloDeUnControl) {
  QWidget w;
  auto* g = new QGridLayout(&w);
  auto* marca = new QCheckBox("&Exento.........", &w);
  auto* caja = new QLineEdit(&w);
  auto* grupo = new QGroupBox(QString::fromUtf8("Vehículo importado:"), &w);
  auto* enGrupo = new QLineEdit(grupo);
  (new QHBoxLayout(grupo))->addWidget(enGrupo);
  g->addWidget(new QLabel("No aplica", &w), 0, 0);
  g->addWidget(marca, 0, 1);
  g->addWidget(new QLabel("Nombre ...", &w), 1, 0);
  g->addWidget(caja, 1, 1);
  g->addWidget(grupo, 2, 0);
  EXPECT_EQ(Mutilidades::TituloDe(marca), "Exento");
  EXPECT_EQ(Mutilidades::TituloDe(caja), "Nombre");
  EXPECT_EQ(Mutilidades::TituloDe(enGrupo), QString::fromUtf8("Vehículo importado"));
  EXPECT_EQ(Mutilidades::TituloDe(new QLineEdit(&w)), "");
}

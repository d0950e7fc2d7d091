// Help from the PDF manuals: the manual's page of a window (letter case
// aside), the missing-file message, the address cut at its last "#", the
// viewer from the document's beginning, the formats notice and its setting,
// and the nodes of the help panel.

#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/tools/FrmAyuda.h"
#include "invoicing/tools/FrmPanAyuda.h"
#include "invoicing/tools/ModPdf.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct AyudaPdf : ::testing::Test {
  QTemporaryDir raiz;
  QString raizAnterior = paths::root();
  QString rutaAnterior = MMain::RutaPrograma;
  QString telefonoAnterior = MMain::TelefonoSoporte;
  std::function<void(const QString&)> visorAnterior = ModPdf::Visor();
  std::function<bool(const QString&)> abreAnterior = ComunF::GanchosComunes().AbreDocumento;
  testing_support::ScriptedMessages msg;
  QStringList vistos, abiertos;

  void SetUp() override {
    paths::setRoot(raiz.path());
    QDir().mkpath(raiz.path() + "/tornalw");
    QDir().mkpath(raiz.path() + "/prog/Vazide");
    QDir().mkpath(raiz.path() + "/prog/Ayunom");
    MMain::RutaPrograma = "c:\\prog";
    MMain::TelefonoSoporte = "900 000 111";
    ModPdf::Visor() = [this](const QString& d) { vistos << d; };
    ComunF::GanchosComunes().AbreDocumento = [this](const QString& f) {
      abiertos << f;
      return true;
    };
  }
  void TearDown() override {
    paths::setRoot(raizAnterior);
    MMain::RutaPrograma = rutaAnterior;
    MMain::TelefonoSoporte = telefonoAnterior;
    ModPdf::Visor() = visorAnterior;
    ComunF::GanchosComunes().AbreDocumento = abreAnterior;
  }
  // A PDF of `paginas` pages.
  QString pdf(const QString& relativo, int paginas = 2) {
    const QString f = raiz.path() + "/" + relativo;
    QPdfWriter w(f);
    QPainter p(&w);
    for (int i = 1; i <= paginas; ++i) {
      if (i > 1) w.newPage();
      p.setFont(QFont("DejaVu Sans", 24));
      p.drawText(QRect(0, 0, w.width(), w.height() / 4), Qt::AlignCenter, "Página " + QString::number(i));
    }
    p.end();
    return f;
  }
  // The viewer draws its pages in the background: until the first page's
  // text shows in the viewer's picture (a few seconds at most).
  static void espera(QWidget* w) {
    QWidget* vista = nullptr;
    for (auto* a : w->findChildren<QAbstractScrollArea*>())
      if (QLatin1String(a->metaObject()->className()) == QLatin1String("QPdfView")) vista = a;
    const auto dibujada = [vista] {
      if (!vista) return true;
      const QImage i = vista->grab().toImage();
      for (int y = 0; y < i.height(); y += 2)
        for (int x = 0; x < i.width(); x += 2)
          if (qGray(i.pixel(x, y)) < 96) return true;
      return false;
    };
    QElapsedTimer t;
    t.start();
    while (!dibujada() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  static QString foto(const char* nombre) { return QDir(QCoreApplication::applicationDirPath()).filePath(nombre); }
};

TEST_F(AyudaPdf, PaginaDelManualYFicheroQueFalta) {
  struct Caso {
    const char* ventana;
    const char* pagina;
  };
  for (const Caso& c : {Caso{"felegirempresa", "1"}, Caso{"FRMPEDRAN", "43"}, Caso{"frmUtiles", "78"},
                        Caso{"frmbran", "43"}, Caso{"FrmExportConfMail", ""}}) {
    SCOPED_TRACE(c.ventana);
    EXPECT_EQ(ModPdf::PaginaAyuda(c.ventana), c.pagina);
    EXPECT_EQ(ModPdf::DireccionAyuda(c.ventana), "c:\\prog\\Vazide\\ManualDuderea09.pdf#page=" + QString(c.pagina));
  }

  // The manual missing: the file name alone, two line breaks, the telephone.
  QWidget w;
  w.setObjectName("Fconfi2");
  msg.button(1);
  ModPdf::AyudaFormulario(&w);
  EXPECT_TRUE(vistos.isEmpty());
  EXPECT_EQ(msg.last().text,
            "No existe el fichero de ayuda: ManualDuderea09.pdf\r\n\r\nConsulte con su distribuidor 900 000 111");
  EXPECT_EQ(msg.last().title, MMain::TituloAplicacion);

  // Present: the viewer gets the whole address, the page included.
  pdf("prog/Vazide/ManualDuderea09.pdf");
  ModPdf::AyudaFormulario(&w);
  EXPECT_EQ(vistos, QStringList{"c:\\prog\\Vazide\\ManualDuderea09.pdf#page=2"});

  // Several "#": the file is what comes before the last one.
  QDir().mkpath(raiz.path() + "/prog/a#b");
  pdf("prog/a#b/Guia.pdf");
  EXPECT_EQ(ModPdf::ParteFichero("c:\\prog\\a#b\\Guia.pdf#page=3"), "c:\\prog\\a#b\\Guia.pdf");
  ModPdf::AbrePdfAyuda("c:\\prog\\a#b\\Guia.pdf#page=3");
  EXPECT_EQ(vistos.last(), "c:\\prog\\a#b\\Guia.pdf#page=3");

  // A viewer that fails: the desktop's program gets the file.
  ModPdf::Visor() = [](const QString&) { throw std::runtime_error("sin visor"); };
  ModPdf::AbrePdfAyuda("c:\\prog\\a#b\\Guia.pdf#page=3");
  EXPECT_EQ(abiertos, QStringList{paths::local("c:\\prog\\a#b\\Guia.pdf")});
  EXPECT_EQ(msg.asked().size(), 1u);
}

TEST_F(AyudaPdf, VisorDesdeElPrincipioDelDocumento) {
  pdf("prog/Vazide/ManualDuderea09.pdf", 3);
  EXPECT_EQ(FrmAyuda::Documento("c:\\prog\\Vazide\\ManualDuderea09.pdf#page=47"),
            "c:\\prog\\Vazide\\ManualDuderea09.pdf");
  EXPECT_EQ(FrmAyuda::Documento("c:\\prog\\x.pdf#Page=4"), "c:\\prog\\x.pdf#Page=4");  // the cut minds case
  FrmAyuda f;
  f.NomPdf = "c:\\prog\\Vazide\\ManualDuderea09.pdf#page=47";
  ASSERT_TRUE(f.Carga());
  EXPECT_EQ(f.Pdf()->pageCount(), 3);
  f.show();
  espera(&f);
  ASSERT_TRUE(f.grab().save(foto("frmayuda.png")));

  FrmAyuda g;
  g.NomPdf = "c:\\prog\\Vazide\\NoEsta.pdf";
  msg.button(1);
  EXPECT_FALSE(g.Carga());
  EXPECT_TRUE(msg.last().text.startsWith("Error: "));
}

TEST_F(AyudaPdf, AvisoDeFormatos) {
  const auto ayu = [] { return Ficini::LeerValorIni("Formatos", "AyuFormatos", Configuracion::ZerorivuIni); };
  pdf("prog/Ayunom/AyuFormatos.pdf");
  pdf("prog/Vazide/Formato.pdf");
  EXPECT_TRUE(FrmLeer::MostrarAviso());
  {
    // Empty Fichero: the formats document; the box ticked keeps "N".
    FrmLeer f;
    EXPECT_EQ(f.Documento(), "c:\\prog\\Ayunom\\AyuFormatos.pdf");
    ASSERT_TRUE(f.Carga());
    EXPECT_EQ(f.Tnbtn1->text(), "Continuar   >>");
    f.show();
    EXPECT_TRUE(f.ChkMen->isVisible());
    espera(&f);
    ASSERT_TRUE(f.grab().save(foto("frmleer.png")));
    f.ChkMen->setChecked(true);
    f.Pulsa();
    EXPECT_EQ(ayu(), "N");
    EXPECT_FALSE(FrmLeer::MostrarAviso());
  }
  {
    // The box hidden (help button of the emission window): nothing written,
    // the notice stays off.
    FrmLeer f;
    f.Fichero = "c:\\prog\\Vazide\\Formato.pdf";
    f.NoVerCheck = true;
    f.BotonContinuar = false;
    ASSERT_TRUE(f.Carga());
    EXPECT_EQ(f.Tnbtn1->text(), "Salir");
    EXPECT_TRUE(f.ChkMen->isHidden());
    f.Pulsa();
    EXPECT_EQ(ayu(), "N");
  }
  {
    // A document that cannot be opened: the notice acts as its button.
    FrmLeer f;
    f.Fichero = "c:\\prog\\Vazide\\NoEsta.pdf";
    EXPECT_FALSE(f.Carga());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(ayu(), "S");
  }
  EXPECT_TRUE(msg.asked().empty());
}

TEST_F(AyudaPdf, PanelDeAyuda) {
  FrmPanAyuda p;
  EXPECT_EQ(p.LblAyu->text(), QString::fromUtf8("Ayuda dudereación"));
  ASSERT_EQ(p.TreeD->topLevelItemCount(), 3);
  ASSERT_EQ(p.TreeV->topLevelItemCount(), 1);
  const auto nodo = [](QTreeWidget* t, int i) { return t->topLevelItem(i); };
  EXPECT_EQ(nodo(p.TreeD, 1)->text(0), QString::fromUtf8("Preguntas más frecuentes"));
  EXPECT_EQ(nodo(p.TreeD, 2)->data(0, Qt::UserRole).toString(), "D3");
  EXPECT_EQ(nodo(p.TreeV, 0)->text(0), "Videos demostrativos");
  p.show();
  ASSERT_TRUE(p.grab().save(foto("frmpanayuda.png")));

  // The manual from its beginning.
  pdf("prog/Vazide/ManualDuderea09.pdf");
  p.PulsaNodo(nodo(p.TreeD, 0));
  EXPECT_EQ(vistos, QStringList{"c:\\prog\\vazide\\ManualDuderea09.pdf"});
  // A missing document names its file.
  msg.button(1);
  p.PulsaNodo(nodo(p.TreeD, 1));
  EXPECT_TRUE(msg.last().text.startsWith(QString::fromUtf8("No existe el fichero de ayuda: Preguntas más frecuentes.pdf\r\n")));
  // The videos: the portal address and the page, to the browser untested.
  p.PulsaNodo(nodo(p.TreeV, 0));
  EXPECT_EQ(abiertos, QStringList{ModAyuda::PortalDefecto + "dudereacion-videos"});
  Ficini::GrabarValorIni("Ayuda", "Portal", "https://ayuda.example/", Configuracion::ZerorivuIni);
  p.PulsaNodo(nodo(p.TreeV, 0));
  EXPECT_EQ(abiertos.last(), "https://ayuda.example/dudereacion-videos");
  EXPECT_EQ(vistos.size(), 1);
}

}  // namespace

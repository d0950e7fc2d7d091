// The e-invoice desk on screen (offscreen), and the page of a file made with
// the style sheet of an office laid out by MorvanInstala.

#include "EscritorioPrueba.h"
#include "einvoice/FrmDudereae.h"
#include "einvoice/VistaDuderea.h"
#include "ui/controls/TnControl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

namespace testing_support {
namespace {

class VentanaEscritorio : public EscritorioPrueba {
 protected:
  static QString foto(const char* nombre) { return QDir(QCoreApplication::applicationDirPath()).filePath(nombre); }
  static void espera() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
};

TEST_F(VentanaEscritorio, LaPaginaDeUnaDudereaConLaPlantillaInstalada) {
  plantillaInstalada();
  facturas(7, 8);
  firmante();
  FrmDudereaeLogica l;
  abre(l);
  marca(l, {8});
  l.FirmaZerorivu();
  QTemporaryDir d;
  for (const QString& f : {nombre(7), nombre(8, "F0", "xsig")}) {
    const QString html = d.filePath(f + ".html");
    QString error;
    ASSERT_TRUE(VistaDuderea::Renderiza(ruta(f), html, &error)) << error.toStdString();
    QFile h(html);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(h.readAll());
    EXPECT_TRUE(pagina.contains("Duderea A/" + QString::number(f.contains("00007") ? 7 : 8))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains("HONORARIOS"));
    EXPECT_TRUE(pagina.contains("TASA"));
    EXPECT_EQ(pagina.contains("Firma electrónica"), f.contains("_F0_"));
    if (f.contains("_F0_")) {
      EXPECT_TRUE(pagina.contains(politicaPrueba().Identificador));
    }
  }
  // The style sheet is the installed one, found beside the file.
  EXPECT_EQ(VistaDuderea::HojaEstilo(ruta(nombre(7))), ruta("plantillaDudereaE/duderea.xsl"));
  QString error;
  EXPECT_FALSE(VistaDuderea::Renderiza(d.filePath("nada.xml"), d.filePath("nada.html"), &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(VentanaEscritorio, ElEscritorioConFicherosEnVariosEstados) {
  plantillaInstalada();
  facturas(1, 3);
  for (int n = 4; n <= 6; ++n) factura("A", n, n % 3 + 1, QDate(2021, 3, n), {Linea{}});
  firmante();
  {
    FrmDudereaeLogica l;
    abre(l);
    marca(l, {2, 3});
    l.FirmaZerorivu();
  }
  for (const auto& [n, estado] : std::vector<std::pair<int, QString>>{{4, "E0"}, {5, "E1"}, {6, "F1"}}) {
    QFile f(ruta(nombre(n, estado)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  Ficini::GrabarValorIni("eDuderea", "UrlValidacion", "https://validacion.example/", FirmaDuderea::FicheroOficina());
  Ficini::GrabarValorIni("eDuderea", "UrlPortal", "https://portal.example/", FirmaDuderea::FicheroOficina());

  FrmDudereae* w = FrmDudereae::Abre();
  ASSERT_TRUE(w);
  QStringList vistos, abiertos;
  w->Logica().G().Ver = [&](const QString& f) { vistos << QFileInfo(f).fileName(); };
  w->Logica().G().AbreDocumento = [&](const QString& r, int) {
    abiertos << r;
    return true;
  };
  espera();
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Duderea Electrónica"));
  EXPECT_TRUE(w->TnChTodos->isChecked());
  EXPECT_EQ(w->CmbPer->currentText(), "Hoy");
  ASSERT_EQ(w->Gfac->rowCount(), 6);
  QStringList estados;
  for (int i = 0; i < 6; ++i) estados << w->Gfac->item(i, 7)->text();
  estados.sort();
  EXPECT_EQ(estados, QStringList({"ENV", "ERE", "ERF", "FIR", "FIR", "GEN"}));
  // No mail account of the user: "Firmar\Env." stays off.
  EXPECT_FALSE(w->Boton[4]->isEnabled());
  EXPECT_TRUE(w->Boton[3]->isEnabled());
  // The current row on a signed file: its status and the validation link.
  int firmada = -1;
  for (int i = 0; i < 6; ++i)
    if (w->Gfac->item(i, 7)->text() == "FIR") firmada = i;
  w->Gfac->setCurrentCell(firmada, 0);
  espera();
  EXPECT_TRUE(w->TnAyu->text().startsWith("Estado: Duderea firmada" + QString(10, ' ') + "("));
  EXPECT_TRUE(w->lblValida[0]->isVisibleTo(w));
  EXPECT_TRUE(w->lblEnlaceEtiqueta->isVisibleTo(w));
  w->Gfac->item(firmada, 6)->setCheckState(Qt::Checked);
  EXPECT_TRUE(w->Logica().Filas()[size_t(firmada)].Marcar);
  w->show();
  espera();
  ASSERT_TRUE(w->grab().save(foto("frmdudereae.png")));

  w->Boton[5]->trigger();
  EXPECT_EQ(vistos.size(), 1);
  QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
  QCoreApplication::sendEvent(w->lblValida[0], &suelta);
  QCoreApplication::sendEvent(w->lblEnlaceEtiqueta, &suelta);
  w->Boton[6]->trigger();
  EXPECT_EQ(abiertos, QStringList({"https://validacion.example/", "https://portal.example/", carpeta()}));
  // A state box click filters; F5 keeps the sort.
  w->TnChGen->click();
  espera();
  EXPECT_FALSE(w->TnChTodos->isChecked());
  EXPECT_EQ(w->Gfac->rowCount(), 1);
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &f5);
  EXPECT_EQ(w->Gfac->rowCount(), 1);
  // A second opening brings the same window forward.
  EXPECT_EQ(FrmDudereae::Abre("A", 1, false), w);
  EXPECT_FALSE(w->TnChTodos->isChecked());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &esc);
  espera();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(FrmDudereae::Instancia());
  Ficini::GrabarValorIni("eDuderea", "UrlValidacion", QString(), FirmaDuderea::FicheroOficina());
  Ficini::GrabarValorIni("eDuderea", "UrlPortal", QString(), FirmaDuderea::FicheroOficina());
}

}  // namespace
}  // namespace testing_support

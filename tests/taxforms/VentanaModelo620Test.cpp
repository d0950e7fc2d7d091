// The form 620 window over a company: the caption by region, the range
// messages, the marks of a refresh, mark-all and the row toggle over a sent
// transfer, the one-case export and close, the folder question, the settings
// written at close and the missing presenter.

#include "Modelo620Prueba.h"
#include "traffic/AjustePantalla.h"
#include "casefiles/Inicio.h"
#include "invoicing/window/MenuDuderea.h"
#include "paths/Paths.h"
#include "taxforms/frmMod620.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QTableView>
#include <QLabel>
#include <QHeaderView>

namespace {

using namespace modelo620;
using testing_support::ScriptedMessages;

struct Ventana : Datos {
  Ventana() {
    tresTransferencias();
    bd().execute("UPDATE Expedien SET Marca = 0");
    bd().execute("UPDATE DocTrans SET Trans_Estado = 'E' WHERE Trans_Exp = 202");
  }
  QString marcas() {
    QString r;
    for (int n : {201, 202, 203}) r += QString::number(valor("SELECT Marca FROM Expedien WHERE Exp_num = ?", {n}).toInt());
    return r;
  }
};

void rango(frmMod620& w, int ini, int fin) {
  w.txtExpeIni->setText(QString::number(ini));
  w.txtExpeFin->setText(QString::number(fin));
  w.txtFInicio->setValue(kDia);
  w.txtFFin->setValue(kDia);
}

TEST(VentanaModelo620, CaptionRangeMessagesMarksAndToggleOverASentTransfer) {
  Ventana e;
  ScriptedMessages msg;
  msg.allowUnscripted();
  for (const auto& [tipo, sufijo] : std::vector<std::pair<QString, QString>>{
           {"G", " GALICIA."}, {"CM", " CASTILLA LA MANCHA."}, {"R", " RESTO."}}) {
    frmMod620 w(tipo);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Generación Modelo 620") + sufijo);
    EXPECT_EQ(w.Lblcabe->text(), "Generar modelo 620" + sufijo);
  }
  frmMod620 w("R");
  EXPECT_EQ(w.txtExpeFin->text(), "999999999");
  // The folder as this computer names it, as the export desk shows it.
  EXPECT_EQ(w.Txtrinter->text(), paths::local("C:\\AEAT\\620"));
  EXPECT_EQ(w.txtNif->text(), "33333333P");
  EXPECT_EQ(w.txtNProf->text(), "123");
  rango(w, 203, 201);
  EXPECT_FALSE(w.CargaLista());
  EXPECT_EQ(msg.last().text, QString::fromUtf8("El Nº de expediente inicial no puede ser mayor que el Nº de expediente final "));
  rango(w, 201, 203);
  w.txtFInicio->setValue(kDia.addDays(1));
  EXPECT_FALSE(w.CargaLista());
  EXPECT_EQ(msg.last().text, "La Fecha de inicio no puede ser mayor que la fecha final ");
  EXPECT_EQ(e.marcas(), "000");

  // The first refresh marks what is not sent yet; the toggle then reads "Marcar".
  rango(w, 201, 203);
  ASSERT_TRUE(w.CargaLista());
  EXPECT_EQ(w.tdbgExp->filas(), 3);
  EXPECT_EQ(e.marcas(), "101");
  EXPECT_EQ(w.cmdMarcar->text(), "Marcar &todos");
  w.tdbgExp->setRow(0);
  EXPECT_EQ(w.tdbgExp->valor("Estado").toString(), "P");
  w.cmdMarcar->setCheckState(Qt::Checked);
  w.Marcar();
  EXPECT_EQ(e.marcas(), "101");
  EXPECT_EQ(w.cmdMarcar->text(), "Desmarcar &todos");
  // The row toggle marks a sent transfer all the same.
  w.tdbgExp->setRow(1);
  EXPECT_EQ(w.tdbgExp->valor("Estado").toString(), "E");
  w.CambiaMarca();
  EXPECT_EQ(e.marcas(), "111");
  EXPECT_EQ(w.tdbgExp->valor("NExp").toInt(), 202);
  w.CambiaMarca();
  EXPECT_EQ(e.marcas(), "101");
  w.cmdMarcar->setCheckState(Qt::Unchecked);
  w.Marcar();
  EXPECT_EQ(e.marcas(), "000");
  // Later refreshes unmark the listed ones.
  w.cmdMarcar->setCheckState(Qt::Checked);
  w.Marcar();
  ASSERT_TRUE(w.CargaLista());
  EXPECT_EQ(e.marcas(), "000");
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "frmMod620.png"));
  // Every heading of the grid in sight, whatever the desktop's font, also
  // with the rows under a vertical scroll bar.
  for (const bool baja : {false, true}) {
    if (baja) {
      w.resize(w.width(), w.minimumSizeHint().height());
      QApplication::processEvents();
      ASSERT_TRUE(w.tdbgExp->findChild<QTableView*>()->verticalScrollBar()->isVisible());
    }
    const QStringList p = ajuste_pantalla::Problemas(&w);
    EXPECT_TRUE(p.isEmpty()) << p.join("\n").toStdString();
    // Rows no wider than their stated widths: every column in sight beside
    // the bar, none reached only by scrolling across.
    QHeaderView* h = w.tdbgExp->findChild<QTableView*>()->horizontalHeader();
    EXPECT_LE(h->length(), h->width()) << baja;
  }
  w.close();
}

TEST(VentanaModelo620, TheEightNinesQuirkOfTheLastCaseNumber) {
  for (const auto& [ini, fin, mueve] : std::vector<std::tuple<int, int, bool>>{
           {1, 999999999, false}, {5, 999999999, true}, {5, 99999999, false}, {1, 300, false}, {2, 300, true}})
    EXPECT_EQ(frmMod620Logica::InicioDeEjercicio(ini, fin), mueve) << ini << " " << fin;
}

TEST(VentanaModelo620, OneCaseExportsItsTextFileAndClosesWritingTheSettings) {
  Ventana e;
  ScriptedMessages msg;
  msg.allowUnscripted();
  const QString ini = paths::local(frmMod620::FicheroIni());
  QFile::remove(ini);
  auto* w = frmMod620::Abre("R", 201, kDia);
  w->Activa();
  EXPECT_EQ(e.marcas(), "100");
  EXPECT_EQ(w->cmdMarcar->text(), "Desmarcar &todos");
  w->txtCiudad->setText("VIGO");
  w->Exportar();
  EXPECT_TRUE(w->ultimo.endsWith(".imp.txt")) << w->ultimo.toStdString();
  EXPECT_EQ(e.estados(), "EE-");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The folder as the box shows it, as the export desk keeps its own.
  EXPECT_EQ(Ficini::LeerValorIni("inifac", "RInter620", frmMod620::FicheroIni()), paths::local("C:\\AEAT\\620"));
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "NifProf", frmMod620::FicheroIni()), "33333333P");
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "Ciudad", frmMod620::FicheroIni()), "VIGO");
  EXPECT_EQ(Ficini::LeerValorIni("Emp7", "CProv", frmMod620::FicheroIni()), "36");

  // A one-case window whose transfer was already sent lists it unmarked and finds nothing to export.
  frmMod620 otra("R");
  otra.NExp = 202;
  otra.FecGes = kDia;
  otra.Activa();
  EXPECT_EQ(e.marcas(), "100");
  otra.Exportar();
  EXPECT_EQ(msg.last().text, "Imposible Cargar los datos ");
  // A case file not presented on that date: nothing listed, the window closes.
  frmMod620 nada("R");
  nada.NExp = 203;
  nada.FecGes = kDia.addDays(-1);
  EXPECT_FALSE(nada.Activa());
  EXPECT_EQ(msg.last().text, QString::fromUtf8("No existen datos en la condición especificada."));
}

TEST(VentanaModelo620, FolderQuestionNoChangesNothingAndAFailedRunLeavesNoStamp) {
  Ventana e;
  ScriptedMessages msg;
  frmMod620 w("G");
  rango(w, 201, 203);
  msg.allowUnscripted();
  ASSERT_TRUE(w.CargaLista());
  msg.allowUnscripted(false);
  w.Txtrinter->setText("C:\\AEAT\\NOEXISTE");
  msg.button(seam::No);
  w.Exportar();
  EXPECT_EQ(msg.last().text,
            QString::fromUtf8("No existe el Directorio de presentación telemática.\n¿ Creamos el directorio ?"));
  EXPECT_FALSE(QFileInfo::exists(paths::local("C:\\AEAT\\NOEXISTE")));
  EXPECT_EQ(e.estados(), "-E-");
  EXPECT_EQ(e.marcas(), "101");
  // The developer's tax number is missing: the run stops, nothing is stamped.
  Ficini::GrabarValorIni("Plataforma", "NifDesarrollador", "", e.ini);
  msg.allowUnscripted();
  w.Txtrinter->setText("C:\\AEAT\\620");
  w.Exportar();
  EXPECT_TRUE(w.ultimo.isEmpty());
  EXPECT_EQ(e.estados(), "-E-");
  EXPECT_EQ(e.ficheros(e.carpeta), QStringList());
}

TEST(VentanaModelo620, WithoutPresenterItClosesAndOpensThePresenterWindow) {
  Ventana e;
  ScriptedMessages msg;
  msg.allowUnscripted();
  e.principal().execute("DELETE FROM Repres");
  QStringList abiertas;
  auto& r = Duderea::AperturasMenu().Registradas;
  const auto antes = r.value("frmPres");
  r["frmPres"] = [&](const Duderea::Propiedades&, bool modal) { abiertas << (modal ? "frmPres modal" : "frmPres"); };
  {
    frmMod620 w("R");
    EXPECT_TRUE(w.FaltaPresentador());
    EXPECT_EQ(msg.last().text, "Debe cubrir antes los datos del presentador y profesional.");
    EXPECT_FALSE(w.Activa());
  }
  if (antes) r["frmPres"] = antes;
  else r.remove("frmPres");
  EXPECT_EQ(abiertas, QStringList({"frmPres modal"}));
}

}  // namespace


// The default concepts on screen, offscreen: the choice window
// frmInsConceptos over a work table (Enter and a double click flip a row and
// keep it, "&Traspasar", "&Salir", the frame's close, the screenshot), and
// the button cmdCargar of the classic case-file window opening it over a
// loaded case file, refused in state 1.

#include "../ExpedientePrueba.h"
#include "casefiles/lines/DetExp.h"
#include "casefiles/Inicio.h"
#include "casefiles/classic/Frmexpe.h"
#include "casefiles/lines/frmInsConceptos.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using casefiles::frmInsConceptos;
using testing_support::ScriptedMessages;

// Procedure type 7 of concepts 5, 2 and 9 (9 without amount nor fee); case
// file 300 of that type with lines 1 to 4.
struct Conceptos : expediente_prueba::Expediente {
  Conceptos() {
    gestionConConceptos();
    expediente(300, 0);
    bd().execute("UPDATE Expedien SET Exp_ges = 7 WHERE Exp_num = 300");
    for (int l = 1; l <= 4; ++l) linea(300, l, 0, 10.5);
  }
};

void enter(QWidget* w) {
  QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &k);
}

int marca(Conceptos& e, const QString& tabla, int lin) {
  return e.valor("SELECT Marca FROM " + tabla + " WHERE lin = " + QString::number(lin)).toInt();
}

// Runs `paso` on the choice window once it is the active modal window.
struct AlAbrirse {
  QTimer t;
  QStringList abiertas;
  explicit AlAbrirse(std::function<void(frmInsConceptos*)> paso) {
    t.setInterval(10);
    QObject::connect(&t, &QTimer::timeout, [this, paso] {
      if (auto* f = qobject_cast<frmInsConceptos*>(QApplication::activeModalWidget()); f && f->isVisible()) {
        abiertas << f->objectName();
        paso(f);
      }
    });
    t.start();
  }
};

TEST(FrmInsConceptos, TogglesKeepTheRowAndTheAnswersAndTheScreenshot) {
  Conceptos e;
  const auto previa = casefiles::AperturasExpedientes().frmInsConceptos;
  // The work table as the case-file windows' load fills it.
  QString tabla;
  casefiles::AperturasExpedientes().frmInsConceptos = [&tabla](const QString& t) {
    tabla = t;
    return QStringLiteral("ESC");
  };
  {
    casefiles::DetExpLogica l;
    l.CargarConceptosGestion(300, 7, 30, "S", casefiles::OpcionesConceptos::VentanasExpediente("7"));
  }
  casefiles::AperturasExpedientes().frmInsConceptos = previa;
  ASSERT_EQ(tabla, "CAuxPC01");

  frmInsConceptos w(tabla);
  EXPECT_EQ(w.objectName(), "frmInsConceptos");
  EXPECT_EQ(w.windowTitle(), "Conceptos expedientes.");
  EXPECT_EQ(w.Label1->text(), "       Desmarque los conceptos que no desea traspasar.       Los conceptos sin importe "
                              "no se traspasan");
  EXPECT_EQ(w.Cmdaceptar->text(), "&Traspasar");
  EXPECT_EQ(w.Cmdaceptar->toolTip(), "Grabar la gestión actual");
  EXPECT_EQ(w.Cmdsalir->text(), "&Salir");
  EXPECT_EQ(w.Cmdsalir->toolTip(), "Cancelar la operación actual");
  w.resize(900, 360);
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.Gexp->filas(), 3);
  EXPECT_EQ(w.Gexp->texto(3), "2");  // "Con", in code order
  EXPECT_EQ(w.Gexp->texto(4), "GESTION DGT");
  EXPECT_EQ(w.Gexp->texto(10), "Sí");
  const auto* modelo = w.Gexp->vista()->model();
  QStringList cabeceras;
  for (int c = 0; c < modelo->columnCount(); ++c)
    if (!w.Gexp->vista()->isColumnHidden(c)) cabeceras << modelo->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(cabeceras, (QStringList{"Fecha", "Con", "Descripción del Concepto", "Importe", "IVA", "Tasas", "Emp",
                                    "Ret", "Traspasar"}));
  // Enter on the second row: unmarked, the row stays current; again: as it was.
  w.Gexp->setRow(1);
  enter(w.Gexp->vista());
  QApplication::processEvents();
  EXPECT_EQ(marca(e, tabla, 2), 0);
  EXPECT_EQ(w.Gexp->Row(), 1);
  EXPECT_EQ(w.Gexp->texto(10), "No");
  w.Gexp->setRow(2);
  Q_EMIT w.Gexp->DobleClick();
  QApplication::processEvents();
  EXPECT_EQ(marca(e, tabla, 3), 0);
  EXPECT_EQ(w.Gexp->Row(), 2);
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frminsconceptos.png"));
  Q_EMIT w.Gexp->DobleClick();
  QApplication::processEvents();
  EXPECT_EQ(marca(e, tabla, 3), 1);
  w.Cmdaceptar->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.Tag(), "");

  // Modal: "&Salir", Escape and the frame's close answer "ESC".
  for (int como = 0; como < 3; ++como) {
    AlAbrirse a([como](frmInsConceptos* f) {
      if (como == 0) f->Cmdsalir->click();
      else if (como == 1) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &k);
      } else {
        f->close();
      }
    });
    EXPECT_EQ(frmInsConceptos::Abre(tabla), "ESC") << como;
    EXPECT_FALSE(a.abiertas.isEmpty());
  }
  AlAbrirse a([](frmInsConceptos* f) { f->Cmdaceptar->click(); });
  EXPECT_EQ(frmInsConceptos::Abre(tabla), "");
  EXPECT_EQ(e.cuenta(tabla + " WHERE Marca = 0"), 1);  // only Marca ever changes
}

TEST(FrmInsConceptos, CmdCargarOfFrmexpeOpensItOverTheLoadedCaseFile) {
  Conceptos e;
  const auto previa = casefiles::AperturasExpedientes().frmInsConceptos;
  casefiles::AperturasExpedientes().frmInsConceptos = [](const QString& t) { return frmInsConceptos::Abre(t); };
  ScriptedMessages m;
  m.allowUnscripted();
  QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Abre("G", true);
  ASSERT_TRUE(w);
  w->resize(1100, 720);
  w->show();
  QApplication::processEvents();
  EXPECT_FALSE(w->cmdCargar->isVisible());  // no case file yet
  w->txtExpediente->setText("300");
  enter(w->txtExpediente);
  QApplication::processEvents();
  ASSERT_TRUE(w->cmdCargar->isVisible());
  EXPECT_EQ(w->cmdCargar->text(), "Cargar Conceptos");
  w->Editor().EmpleadoEquipo = "7";
  // The user leaves concept 5 out and transfers.
  AlAbrirse a([](frmInsConceptos* f) {
    f->Gexp->setRow(1);
    f->Alterna();
    f->Cmdaceptar->click();
  });
  w->cmdCargar->click();
  QApplication::processEvents();
  EXPECT_EQ(a.abiertas.value(0), "frmInsConceptos");
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 300"), 5);
  EXPECT_EQ(e.valor("SELECT Lin_lcon FROM linexp WHERE Exp_num = 300 AND Lin_lin = 5").toInt(), 2);
  EXPECT_EQ(e.valor("SELECT Lin_cage FROM linexp WHERE Exp_num = 300 AND Lin_lin = 5").toInt(), 7);
  EXPECT_EQ(w->Gexp->filas(), 5);  // the lines shown again
  // State 1 on the screen: refused as the line commands, no window.
  a.abiertas.clear();
  m.clear();
  w->Cmbestado->setCurrentIndex(1);
  w->cmdCargar->click();
  QApplication::processEvents();
  EXPECT_TRUE(a.abiertas.isEmpty());
  ASSERT_FALSE(m.asked().empty());
  EXPECT_EQ(m.last().text, casefiles::EditorExpediente::TextoPermiteLineas(1, false));
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 300"), 5);
  casefiles::AperturasExpedientes().frmInsConceptos = previa;
  w->close();
  delete w.data();
}

}  // namespace

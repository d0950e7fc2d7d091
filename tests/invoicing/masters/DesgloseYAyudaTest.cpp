// The movement breakdown opened from the concepts master ("Desglose", the
// working year) and from the stock movements window (double click or Enter on
// a row, the period of the filters); the manual pages of the concepts master;
// F2 in the tariffs' concept field; the stand-ins' captions and a screenshot.

#include "invoicing/masters/Frmconceptos.h"
#include "invoicing/masters/frmMovimientos.h"
#include "invoicing/masters/frmTarFac.h"
#include "invoicing/routines/RutComu.h"

#include "foundation/Estado.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Desglose {
  QString codcon, descripcion;
  QDate fini, ffin;
};

// The routines' openers recorded, put back at the end.
struct Aperturas {
  RutComu::Ventanas previas = RutComu::Aperturas();
  std::vector<Desglose> desgloses;
  QStringList ayudas;
  Aperturas() {
    RutComu::Aperturas().DesgloseMovimientos = [this](const QString& c, const QString& d, const QDate& i,
                                                      const QDate& f) { desgloses.push_back({c, d, i, f}); };
    RutComu::Aperturas().AbrePdfAyuda = [this](const QString& pdf) { ayudas << pdf; };
  }
  ~Aperturas() { RutComu::Aperturas() = previas; }
};

void pulsa(QWidget* w, int key) {
  QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &k);
}

void clic(QWidget* w) {
  QMouseEvent m(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &m);
}

void conceptos(empresa_prueba::Empresa& e) {
  e.concepto(3, "M", 0, 0, "ASESORIA");
  e.concepto(20, "K", 0, 0, "TORNILLO");
  e.bd().execute("INSERT INTO FicMov (Ejer, Serie, FM_Concod, FM_Ent, FM_Sal, FM_Fec) VALUES (2021, 'A', 20, 10, 0, ?)",
                 {QDateTime(QDate(2021, 2, 1), QTime(0, 0))});
}

}  // namespace

TEST(Desglose, DesdeElMaestroDeConceptosConElEjercicio) {
  empresa_prueba::Empresa e;
  conceptos(e);
  testing_support::ScriptedMessages msg;
  Aperturas a;
  MMain::RutaPrograma = "C:\\Morvan";
  Frmconceptos w;
  w.show();
  ASSERT_EQ(w.Grid1->filas(), 2);
  // "Desglose" is on only on a stock article; it opens the year's breakdown.
  w.Grid1->setRow(0);
  EXPECT_FALSE(w.TnTool1->BotonActivo(12));
  w.Grid1->setRow(1);
  ASSERT_TRUE(w.TnTool1->BotonActivo(12));
  EXPECT_TRUE(w.TnTool1->Boton(12)->isVisible());
  EXPECT_EQ(w.TnTool1->Boton(12)->text(), "Desglose");
  w.TnTool1->Pulsa(12);
  ASSERT_EQ(a.desgloses.size(), 1u);
  const int anio = MMain::Ejercicio.toInt();
  EXPECT_EQ(a.desgloses[0].codcon, "20");
  EXPECT_EQ(a.desgloses[0].descripcion, "TORNILLO");
  EXPECT_EQ(a.desgloses[0].fini, QDate(anio, 1, 1));
  EXPECT_EQ(a.desgloses[0].ffin, QDate(anio, 12, 31));

  // F1 in a field, in the list and on the window: page 30; "Ayuda" and its
  // image: page 80.
  w.TnTool1->Pulsa(3);  // Modify: the fields shown
  for (QWidget* o : std::initializer_list<QWidget*>{w.Txtdes, &w}) pulsa(o, Qt::Key_F1);
  w.TnTool1->Pulsa(15);  // back to browse
  int f1 = Qt::Key_F1;
  Q_EMIT w.Grid1->KeyDown(f1, 0);
  EXPECT_EQ(f1, 0);
  clic(w.findChild<QLabel*>("LblAyu"));
  clic(w.findChild<QLabel*>("ImgDis"));
  const QString manual = "C:\\Morvan\\Vazide\\ManualDuderea09.pdf";
  EXPECT_EQ(a.ayudas, QStringList({manual + "#page=30", manual + "#page=30", manual + "#page=30",
                                   manual + "#page=80", manual + "#page=80"}));
  EXPECT_EQ(w.findChild<QLabel*>("LblAyu")->text(), "Ayuda");
  w.resize(1000, 500);
  EXPECT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("Frmconceptos_ayuda.png")));
}

TEST(Desglose, DesdeLosMovimientosConElPeriodoDeLosFiltros) {
  empresa_prueba::Empresa e;
  conceptos(e);
  testing_support::ScriptedMessages msg;
  Aperturas a;
  frmMovimientos w;
  w.show();
  w.txtFIni->setValue(QDate(2021, 1, 1));
  w.txtFFin->setValue(QDate(2021, 3, 31));
  ASSERT_TRUE(w.CargaMovimientos());
  ASSERT_EQ(w.GCon->filas(), 1);
  Q_EMIT w.GCon->DobleClick();
  Q_EMIT w.GCon->TeclaEnter();
  ASSERT_EQ(a.desgloses.size(), 2u);
  for (const Desglose& d : a.desgloses) {
    EXPECT_EQ(d.codcon, "20");
    EXPECT_EQ(d.descripcion, "TORNILLO");
    EXPECT_EQ(d.fini, QDate(2021, 1, 1));
    EXPECT_EQ(d.ffin, QDate(2021, 3, 31));
  }
  // The grid's help line says so.
  w.GCon->setFocus();
  Q_EMIT w.GCon->FocoRecibido();
  EXPECT_EQ(w.TnAyu->text(), QString::fromUtf8("[F2] Activar filtros. Dbl Click ó Enter Ver desglose concepto."));

  // No rows: nothing opens.
  w.Txtcon->setText("3");
  ASSERT_TRUE(w.CargaMovimientos());
  ASSERT_EQ(w.GCon->filas(), 0);
  Q_EMIT w.GCon->DobleClick();
  EXPECT_EQ(a.desgloses.size(), 2u);
}

TEST(Desglose, VentanasProvisionalesConSuTitulo) {
  // Until the breakdown and the help viewer exist, their stand-ins name the
  // caption and what they would show.
  const RutComu::Ventanas v = RutComu::AperturasProvisionales();
  struct Caso {
    std::function<void()> abre;
    const char *nombre, *caption, *texto;
  };
  const Caso casos[] = {
      {[&] { v.DesgloseMovimientos("20", "TORNILLO", QDate(2021, 1, 1), QDate(2021, 12, 31)); }, "frmDesgloseMov",
       "Desglose de Movimientos", "Concepto: 20 - TORNILLO"},
      {[&] { v.AbrePdfAyuda("C:\\M\\Vazide\\ManualDuderea09.pdf#page=30"); }, "FrmAyuda", "Ayuda",
       "C:\\M\\Vazide\\ManualDuderea09.pdf#page=30"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    testing_support::ScriptedMessages msg;
    msg.allowUnscripted();
    c.abre();
    ASSERT_EQ(msg.asked().size(), 1u);
    EXPECT_EQ(msg.last().text,
              QString("La ventana ") + c.caption + " (" + c.nombre + ") no está disponible todavía.\n" + c.texto);
  }
}

TEST(frmTarFac, F2EnElConceptoProponeElSiguienteCodigo) {
  empresa_prueba::Empresa e;
  testing_support::ScriptedMessages msg;
  frmTarFac w;
  w.show();
  w.TnTool1->Pulsa(2);  // Add
  ASSERT_FALSE(w.txtCodCon->isReadOnly());
  pulsa(w.txtCodCon, Qt::Key_F2);
  EXPECT_EQ(w.txtCodCon->text(), "1");  // no concepts yet
  conceptos(e);
  pulsa(w.txtCodCon, Qt::Key_F2);
  EXPECT_EQ(w.txtCodCon->text(), "21");
}

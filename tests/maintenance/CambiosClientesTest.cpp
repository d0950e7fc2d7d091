// The clients' series replacement and withholding change of the open
// company, through their windows, on the test's engine.

#include "foundation/Estado.h"
#include "maintenance/CambiosClientes.h"
#include "maintenance/Frmcret.h"
#include "maintenance/frmActSeries.h"
#include "maintenance/frmImpEmpresa.h"
#include "maintenance/frmImpNom.h"
#include "support/OficinaCatalogos.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/FElegir.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class CambiosClientesTest : public testing_support::OficinaCatalogos {
 protected:
  void SetUp() override {
    empresas();
    empresa();
    MMain::CodEmpresa = 1;
    MMain::Ejercicio = "2021";
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    MMain::ConexionPrincipal().execute(
        "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo) VALUES (2021, 1, 'B', 'SERIE B', 'N'), "
        "(2021, 1, 'PF', 'PROFORMA', 'P'), (2020, 1, 'C', 'DEL 2020', 'N'), (2021, 2, 'D', 'OTRA EMPRESA', 'N')");
  }
  void TearDown() override {
    MMain::ConexionPrincipal().close();
    db::clearPool();
  }
  db::Connection& emp() { return db::pooled(MMain::ConexionEmpresa); }
  void cliente(int cod, const QVariant& serie, double ret = 0) {
    emp().execute("INSERT INTO Clientes (Cli_cod, Cli_ser, Cli_Ret) VALUES (?, ?, ?)", {cod, serie, ret});
  }
  // "code:series:withholding" of every client, by code.
  QString clientes() {
    QStringList r;
    for (auto rs = emp().query("SELECT Cli_cod, Cli_ser, Cli_Ret FROM Clientes ORDER BY Cli_cod"); !rs->eof();
         rs->moveNext())
      r << QStringLiteral("%1:%2:%3")
               .arg(rs->value(0).toString(), rs->value(1).isNull() ? "NULL" : rs->value(1).toString(),
                    QString::number(rs->value(2).toDouble()));
    return r.join(' ');
  }
};

TEST_F(CambiosClientesTest, LaSerieDeLosClientesPasaAOtraDeLaEmpresaYDelEjercicio) {
  cliente(1, "A");
  cliente(2, "A");
  cliente(3, "");
  cliente(4, QVariant());
  cliente(5, "B");
  frmActSeries w;
  w.show();
  QStringList lista;
  for (int i = 0; i < w.CmbSer->count(); ++i) lista << w.CmbSer->itemText(i);
  lista.sort();
  EXPECT_EQ(lista, (QStringList{"", "", "A", "B"}));  // NULL and empty: two empty entries
  testing_support::ScriptedMessages msgs;

  // Nothing chosen; a code that is no series of the company and year (of
  // another year, of another company, unknown).
  msgs.button(seam::Ok);
  w.Actualizar->trigger();
  EXPECT_EQ(msgs.last().text, "Debe seleccionar la serie a cambiar.");
  w.CmbSer->setCurrentIndex(w.CmbSer->findText("A"));
  for (const char* mala : {"C", "D", "ZZ"}) {
    w.Txtser->setText(mala);
    msgs.button(seam::Ok);
    w.Actualizar->trigger();
    EXPECT_EQ(msgs.last().text, "Debe seleccionar la serie por la que se va a cambiar.") << mala;
  }
  EXPECT_EQ(clientes().toStdString(), "1:A:0 2:A:0 3::0 4:NULL:0 5:B:0");

  // A pro-forma series of the year is accepted.
  w.Txtser->setText("PF");
  msgs.button(seam::Ok);
  w.Actualizar->trigger();
  EXPECT_EQ(msgs.last().text, "     Serie Actualizada.");
  EXPECT_EQ(clientes().toStdString(), "1:PF:0 2:PF:0 3::0 4:NULL:0 5:B:0");
  EXPECT_TRUE(w.Txtser->text().isEmpty());
  EXPECT_EQ(w.CmbSer->findText("A"), -1);
  EXPECT_GE(w.CmbSer->findText("PF"), 0);

  // The empty entry: the clients with an empty series, not those without any.
  w.CmbSer->setCurrentIndex(w.CmbSer->findText(""));
  w.Txtser->setText("B");
  msgs.button(seam::Ok);
  w.Actualizar->trigger();
  EXPECT_EQ(clientes().toStdString(), "1:PF:0 2:PF:0 3:B:0 4:NULL:0 5:B:0");

  // A code replaced by itself changes nothing and stays in the list.
  w.CmbSer->setCurrentIndex(w.CmbSer->findText("B"));
  w.Txtser->setText("B");
  msgs.button(seam::Ok);
  w.Actualizar->trigger();
  EXPECT_EQ(clientes().toStdString(), "1:PF:0 2:PF:0 3:B:0 4:NULL:0 5:B:0");
  EXPECT_GE(w.CmbSer->findText("B"), 0);
  w.grab().save(QCoreApplication::applicationDirPath() + "/frmActSeries.png");

  // Enter in an empty new series opens the series list; left without a
  // choice, the message and the focus stay there.
  QStringList listas;
  QTimer t;
  t.setInterval(10);
  QObject::connect(&t, &QTimer::timeout, [&] {
    if (auto* f = qobject_cast<FElegir*>(QApplication::activeModalWidget()); f && f->isVisible()) {
      listas << f->windowTitle() + ":" + QString::number(f->Dbgpri()->filas());
      f->Cerrar();
    }
  });
  t.start();
  w.Txtser->clear();
  w.Txtser->setFocus();
  msgs.button(seam::Ok);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w.Txtser, &enter);
  t.stop();
  EXPECT_EQ(listas.size(), 1) << listas.join(' ').toStdString();
  EXPECT_EQ(msgs.last().text, "Debe seleccionar la serie por la que se va a cambiar.");
}

TEST_F(CambiosClientesTest, LaRetencionDeLosClientesCambiaDeUnPorcentajeAOtro) {
  cliente(1, "A", 15);
  cliente(2, "A", 15);
  cliente(3, "A", 7);
  testing_support::ScriptedMessages msgs;

  // What is not a number changes nothing.
  auto* w = new Frmcret;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->Clitab = true;
  w->show();
  EXPECT_EQ(w->Txtini->text(), "0,00");
  w->Txtini->setText("quince");
  msgs.button(seam::Ok);
  w->Cmdcamb->click();
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El porcentaje debe ser un número."));
  EXPECT_EQ(clientes().toStdString(), "1:A:15 2:A:15 3:A:7");

  w->Txtini->setText("15,00");
  w->Txtfin->setText("19");
  w->grab().save(QCoreApplication::applicationDirPath() + "/Frmcret.png");
  QPointer<Frmcret> vivo(w);
  msgs.button(seam::Ok);
  w->Cmdcamb->click();
  EXPECT_EQ(msgs.last().text, "Cambio de porcentaje de realizado correctamente.");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(vivo);
  EXPECT_EQ(clientes().toStdString(), "1:A:19 2:A:19 3:A:7");

  // Esc closes the window without a change.
  {
    Frmcret esc;
    esc.Clitab = true;
    esc.show();
    esc.Txtini->setText("19");
    esc.Txtfin->setText("7");
    QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&esc, &suelta);
    EXPECT_FALSE(esc.isVisible());
    EXPECT_EQ(clientes().toStdString(), "1:A:19 2:A:19 3:A:7");
  }

  // The initial texts: the statement runs and nothing changes.
  Frmcret cero;
  cero.Clitab = true;
  cero.show();
  msgs.button(seam::Ok);
  cero.Cmdcamb->click();
  EXPECT_EQ(msgs.last().text, "Cambio de porcentaje de realizado correctamente.");
  EXPECT_EQ(clientes().toStdString(), "1:A:19 2:A:19 3:A:7");

  // A failing update is shown, with no success text, and the window stays.
  emp().execute("ALTER TABLE Clientes RENAME TO ClientesAparte");
  Frmcret falla;
  falla.Clitab = true;
  falla.show();
  falla.Txtini->setText("19");
  falla.Txtfin->setText("21");
  msgs.clear();
  msgs.allowUnscripted();
  falla.Cmdcamb->click();
  for (const auto& r : msgs.asked()) EXPECT_NE(r.text, "Cambio de porcentaje de realizado correctamente.");
  EXPECT_FALSE(msgs.asked().empty());
  EXPECT_TRUE(falla.isVisible());
}

// Esc released in a field of the window (a line edit keeps the release for
// itself) closes it, as it does anywhere else in it.
TEST_F(CambiosClientesTest, EscSueltaEnUnCampoCierraLaVentana) {
  frmActSeries series;
  frmImpEmpresa importa;
  frmImpNom nomina;
  Frmcret cret;
  cret.setAttribute(Qt::WA_DeleteOnClose, false);
  const std::pair<QDialog*, QWidget*> casos[] = {{&series, series.Txtser},
                                                 {&importa, importa.txtEmp},
                                                 {&nomina, nomina.txtEmpI},
                                                 {&cret, cret.Txtini}};
  for (const auto& [ventana, campo] : casos) {
    ventana->show();
    ASSERT_TRUE(campo);
    campo->setFocus();
    QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(campo, &suelta);
    EXPECT_FALSE(ventana->isVisible()) << ventana->objectName().toStdString();
    EXPECT_TRUE(suelta.isAccepted());
  }
}

}  // namespace

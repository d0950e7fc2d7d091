// The traffic side's main windows on a 1280 x 800 screen, as a new user
// meets them: the transfer document, the case-file form on a stored case
// file and the vehicle window each show every control inside the screen and
// inside what their scroll areas show across, and no caption or value cut;
// a screenshot of each at that size. Leaving the vehicle window with a
// vehicle typed and not saved asks first.

#include "TraficoPrueba.h"
#include "casefiles/form/frmExpeS.h"
#include "traffic/transfers/frmDocTrans.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Pantalla.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

const QRect kPantalla(0, 0, 1280, 800);

void espera() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

QString nombre(const QWidget* w) {
  return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
}

// What a user would miss: a control outside the screen, a scroll area whose
// page is wider than it shows (controls reached only by scrolling across),
// a caption or a value wider than its control.
QStringList Problemas(QWidget* ventana) {
  QStringList r;
  for (QScrollArea* s : ventana->findChildren<QScrollArea*>()) {
    if (!s->isVisibleTo(ventana) || !s->widget()) continue;
    if (s->widget()->width() > s->viewport()->width() + 1)
      r << QStringLiteral("%1: página de %2 en %3").arg(nombre(s)).arg(s->widget()->width()).arg(s->viewport()->width());
  }
  for (QWidget* w : ventana->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(ventana) || w->isWindow() || w->width() <= 0) continue;
    bool enPagina = false;  // inside a scroll area's page: it may scroll down
    for (QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
      if (qobject_cast<QScrollArea*>(p)) enPagina = true;
    const QRect g(w->mapToGlobal(QPoint(0, 0)), w->size());
    if (!enPagina && !kPantalla.contains(g))
      r << QStringLiteral("%1 fuera de la pantalla (%2,%3 %4x%5)")
               .arg(nombre(w))
               .arg(g.x())
               .arg(g.y())
               .arg(g.width())
               .arg(g.height());
    const QFontMetrics fm(w->font());
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty() && l->pixmap().isNull() &&
                                            Qt::mightBeRichText(l->text()) == false) {
      const QString t = QString(l->text()).remove('&');
      int ancho = 0;
      for (const QString& linea : t.split('\n')) ancho = std::max(ancho, fm.horizontalAdvance(linea));
      if (ancho > l->contentsRect().width() + 1)
        r << QStringLiteral("%1 cortada: \"%2\" (%3 de %4)").arg(nombre(l), t).arg(ancho).arg(l->contentsRect().width());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty() && !b->text().contains('\n')) {
      const int texto = fm.horizontalAdvance(QString(b->text()).remove('&')) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
      if (texto + (qobject_cast<QCheckBox*>(b) ? 20 : 6) > b->width())
        r << QStringLiteral("%1 cortado: \"%2\" (%3 de %4)").arg(nombre(b), b->text()).arg(texto).arg(b->width());
    } else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable() && !c->currentText().isEmpty()) {
      if (fm.horizontalAdvance(c->currentText()) + 28 > c->width())
        r << QStringLiteral("%1 cortado: \"%2\" (%3 de %4)").arg(nombre(c), c->currentText()).arg(fm.horizontalAdvance(c->currentText())).arg(c->width());
    } else if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->text().isEmpty() && !e->parentWidget()->inherits("QComboBox")) {
      if (fm.horizontalAdvance(e->text()) + 6 > e->width())
        r << QStringLiteral("%1 cortado: \"%2\" (%3 de %4)").arg(nombre(e), e->text()).arg(fm.horizontalAdvance(e->text())).arg(e->width());
    }
  }
  return r;
}

struct Ajuste : ::testing::Test {
  trafico_prueba::Trafico e;
  ScriptedMessages msgs;
  void SetUp() override {
    msgs.allowUnscripted();
    ui::FijaAreaPantalla(kPantalla);
    ui::AjustaVentanasAlAbrir();
    e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_TipoE, Exp_cli, Exp_clic, Exp_ref, Exp_Serie, "
                   "Exp_ges, Exp_CAviso, Exp_des) VALUES (12, 0, 'G', 5, 5, '1234BCD', 'A', 0, 0, "
                   "'TRANSFERENCIA DE UN TURISMO DE SEGUNDA MANO')");
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (5, '11111111H', 0)");
    e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
                          "('11111111H', 0, 'FERNANDEZ DE LA TORRE', 'MARTINEZ', 'MARIA JOSEFA')");
    e.bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_Valor, Ref_VTasa, Ref_AnoVal, Ref_mat, "
                   "Ref_Clasif, Ref_cilin, Ref_bas) VALUES ('1234BCD', 'VOLKSWAGEN', 'GOLF 2.0 TDI ADVANCE', "
                   "15000.50, 10000.00, 2020, ?, '1000', 1968, 'WVWZZZ1KZ8W123456')",
                   {QDateTime(QDate(2018, 3, 15), QTime(0, 0))});
  }
  void TearDown() override { ui::FijaAreaPantalla({}); }
};

TEST_F(Ajuste, TheTransferDocumentShowsAllItsControls) {
  frmDocTrans w;
  w.PonMiembro("ExpeSiga", false);
  w.PonMiembro("PantaSiga", true);
  w.PonMiembro("Matricula", "1234BCD");
  w.PonMiembro("Expediente", 12);
  w.PonMiembro("CodCli", 5);
  w.Carga();
  w.show();
  ASSERT_TRUE(w.PrimeraActivacion());
  espera();
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "traffic_frmdoctrans_1280x800.png"));
  const QStringList p = Problemas(&w);
  EXPECT_TRUE(p.isEmpty()) << p.join("\n").toStdString();
}

TEST_F(Ajuste, TheVehicleWindowShowsAllItsControls) {
  for (const vehiculos::Variante v : {vehiculos::Variante::R, vehiculos::Variante::N, vehiculos::Variante::S}) {
    const QString n = QString::fromLatin1(vehiculos::Datos(v).nombre);
    frmRefer w(v);
    w.Dato = "1234BCD";
    w.show();
    espera();
    EXPECT_TRUE(trafico_prueba::pantallazo(w, "traffic_" + n.toLower() + "_1280x800.png"));
    const QStringList p = Problemas(&w);
    EXPECT_TRUE(p.isEmpty()) << n.toStdString() << "\n" << p.join("\n").toStdString();
  }
}

TEST_F(Ajuste, TheCaseFileFormOnAStoredCaseFileShowsAllItsControls) {
  QMdiArea area;
  area.setGeometry(kPantalla.adjusted(0, 60, 0, 0));
  area.show();
  QPointer<casefiles::frmExpeS> w = casefiles::frmExpeS::Abre({{"NExpe", 12}}, &area);
  ASSERT_TRUE(w);
  espera();
  w->parentWidget()->showMaximized();
  espera();
  EXPECT_EQ(w->txtExpediente->text(), "12");
  EXPECT_TRUE(trafico_prueba::pantallazo(*w, "traffic_frmexpes_1280x800.png"));
  const QStringList p = Problemas(w);
  EXPECT_TRUE(p.isEmpty()) << p.join("\n").toStdString();
  delete w->parentWidget();
}

TEST_F(Ajuste, LeavingTheVehicleWindowWithATypedVehicleAsksFirst) {
  frmRefer w(vehiculos::Variante::R);
  w.show();
  w.activateWindow();
  espera();
  w.TxtCod->setText("9999ZZZ");
  w.EnterMatricula();
  ASSERT_TRUE(w.Nuevo);
  auto* marca = w.findChild<QLineEdit*>("txtMarca");
  ASSERT_TRUE(marca);
  QTest::keyClicks(marca, "SEAT");
  e.principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Tar) VALUES (1, 'TURISMO', 'N')");
  auto* tipo = w.findChild<QLineEdit*>("txtTipo");
  ASSERT_TRUE(tipo);
  tipo->setFocus();  // by keyboard: the box's 0 selected
  QTest::keyClicks(tipo, "1");
  const auto grabado = [&] {
    auto rs = e.bd().query("SELECT Ref_mar FROM Referen WHERE Ref_cod = '9999ZZZ'");
    return rs->eof() ? QString() : rs->value(0).toString();
  };
  // Cancel: the vehicle stays on screen.
  msgs.clear();
  msgs.button(seam::Cancel);
  w.Salir();
  ASSERT_FALSE(msgs.asked().empty());
  EXPECT_EQ(msgs.asked()[0].text, QString::fromUtf8("¿Desea grabar los datos del vehículo 9999ZZZ ?"));
  EXPECT_EQ(w.TxtCod->text(), "9999ZZZ");
  EXPECT_EQ(marca->text(), "SEAT");
  // Yes: saved as the save button saves it.
  msgs.clear();
  msgs.button(seam::Yes);
  w.Salir();
  EXPECT_EQ(grabado(), "SEAT") << (msgs.asked().empty() ? std::string() : msgs.last().text.toStdString()) << msgs.asked().size();
  // Nothing typed since: leaving asks nothing.
  msgs.clear();
  w.TxtCod->setText("1234BCD");
  w.EnterMatricula();
  w.Salir();
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
}

}  // namespace

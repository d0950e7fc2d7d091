// The lines control offscreen: buttons, modes and the EditarLinea event,
// keys of the grid and of the entry, the enlarged description, the
// time-control layout, the size rules and the persisted settings.

#include "../ExpedientePrueba.h"

#include "casefiles/lines/DetExp.h"
#include "ui/controls/TnBotones.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using casefiles::CampoExp;
using casefiles::DetExp;
using casefiles::DetExpLogica;
using expediente_prueba::Expediente;

void tecla(QWidget* w, int k) {
  const QString texto = k == Qt::Key_Return ? QStringLiteral("\r") : QString();
  QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, k, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &r);
}

struct Control {
  explicit Control(std::int32_t expediente) {
    host.resize(900, 400);
    d = new DetExp(&host, Expediente::ganchos());
    host.show();
    host.activateWindow();
    QApplication::processEvents();
    d->CargarDatos(expediente, false);
    d->PonFoco();
    QApplication::processEvents();
  }
  void pulsa(int boton) { Q_EMIT d->Boton(boton)->Click(); }
  template <class T>
  T* campo(CampoExp c) {
    return static_cast<T*>(d->Campo(c));
  }
  QWidget host;
  DetExp* d = nullptr;
};

TEST(DetExp, AfterLoadingTheGridHasTheFocusAndTheGuardRefusesAdding) {
  Expediente e;
  e.expediente(101, 1);
  Control c(101);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(c.d->Boton(i)->Enabled()) << i;
  EXPECT_TRUE(c.d->Gexp()->isEnabled());
  EXPECT_TRUE(c.d->Gexp()->vista()->hasFocus() || c.d->Gexp()->hasFocus());
  testing_support::ScriptedMessages m;
  m.button(seam::Ok);
  c.pulsa(DetExpLogica::Anadir);
  EXPECT_EQ(m.last().text, casefiles::TextoGuardia(1));
  EXPECT_FALSE(c.d->Editar());
  EXPECT_TRUE(c.d->Salir());
  EXPECT_TRUE(c.d->Gexp()->vista()->hasFocus() || c.d->Gexp()->hasFocus());
}

TEST(DetExp, EditarLineaIsRaisedBeforeEveryChangeAndTwoAddsInARow) {
  Expediente e;
  Control c(100);
  std::vector<bool> leidos;
  QObject::connect(c.d, &DetExp::EditarLinea, [&] { leidos.push_back(c.d->Editar()); });
  // Modify on an empty list: the event, nothing more.
  c.pulsa(DetExpLogica::Modificar);
  EXPECT_EQ(leidos, std::vector<bool>{false});
  EXPECT_FALSE(c.d->Editar());
  c.pulsa(DetExpLogica::Anadir);
  ASSERT_TRUE(c.d->Editar());
  EXPECT_FALSE(c.d->Salir());
  EXPECT_TRUE(c.d->FraLin()->isVisible());
  EXPECT_FALSE(c.d->Gexp()->isEnabled());
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(c.d->Boton(i)->Enabled()) << i;
  for (const char* des : {"PRIMERA", "SEGUNDA"}) {
    c.campo<TnControl::txtLetras>(CampoExp::Concepto)->setText("0");
    c.campo<TnControl::txtLetras>(CampoExp::Descripcion)->setText(des);
    c.campo<TnControl::txtNum>(CampoExp::Importe)->setValue(12.5);
    c.campo<TnControl::txtLetras>(CampoExp::Retencion)->setText("N");
    // Enter in the withholding field saves without time control.
    tecla(c.d->Campo(CampoExp::Retencion), Qt::Key_Return);
    ASSERT_TRUE(c.d->Editar());
    EXPECT_EQ(c.campo<TnControl::txtFec>(CampoExp::Fecha)->Value(), QDate::currentDate());
    EXPECT_EQ(c.campo<QComboBox>(CampoExp::Estado)->currentIndex(), 0);
    EXPECT_EQ(c.campo<TnControl::txtLetras>(CampoExp::Empleado)->text(), "0");
    EXPECT_EQ(c.campo<TnControl::txtLetras>(CampoExp::Retencion)->text(), "S");  // client at 15 %
  }
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 100"), 2);
  EXPECT_EQ(c.d->Gexp()->filas(), 2);
  c.d->Cerrar();
  EXPECT_FALSE(c.d->Editar());
  EXPECT_EQ(leidos, (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(c.d->Gexp()->isEnabled());
  EXPECT_DOUBLE_EQ(c.d->logica().Totales.importe, 25);
}

TEST(DetExp, EnterInTheWithholdingFieldMovesToTheTimeWithTimeControl) {
  Expediente e;
  Control c(100);
  c.d->setControlarTiempo(true);
  c.pulsa(DetExpLogica::Anadir);
  c.campo<TnControl::txtLetras>(CampoExp::Concepto)->setText("0");
  c.campo<TnControl::txtLetras>(CampoExp::Descripcion)->setText("CON TIEMPO");
  c.campo<TnControl::txtNum>(CampoExp::Importe)->setValue(10);
  tecla(c.d->Campo(CampoExp::Retencion), Qt::Key_Return);
  EXPECT_EQ(e.cuenta("linexp"), 0);
  EXPECT_TRUE(c.d->Campo(CampoExp::Tiempo)->hasFocus());
  c.campo<TnControl::txtNum>(CampoExp::Tiempo)->setValue(2.25);
  tecla(c.d->Campo(CampoExp::Tiempo), Qt::Key_Return);
  EXPECT_EQ(e.cuenta("linexp"), 1);
  EXPECT_DOUBLE_EQ(e.valor("SELECT lin_Tiempo FROM linexp").toDouble(), 2.25);
  EXPECT_DOUBLE_EQ(c.d->logica().Totales.tiempo, 2.25);
}

TEST(DetExp, ALongDescriptionShowsTheEnlargedViewUntilTheFieldIsLeft) {
  Expediente e;
  Control c(100);
  c.pulsa(DetExpLogica::Anadir);
  auto* des = c.campo<TnControl::txtLetras>(CampoExp::Descripcion);
  des->setFocus();
  QApplication::processEvents();
  des->setText(QString(40, 'A'));
  EXPECT_FALSE(c.d->FraGrande()->isVisible());
  des->setText(QString(41, 'A'));
  ASSERT_TRUE(c.d->FraGrande()->isVisible());
  EXPECT_EQ(c.d->FraGrande()->height(), DetExp::px(1095));
  EXPECT_EQ(c.d->FraGrande()->geometry().bottom() + 1, c.d->Gexp()->geometry().bottom() + 1);
  EXPECT_EQ(c.d->FraGrande()->findChild<QLabel*>("Txtgrande")->text(), QString(41, 'A'));
  c.campo<QWidget>(CampoExp::Importe)->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(c.d->FraGrande()->isVisible());
}

TEST(DetExp, ConceptFieldKeys) {
  Expediente e;
  Control c(100);
  c.pulsa(DetExpLogica::Anadir);
  auto* con = c.campo<TnControl::txtLetras>(CampoExp::Concepto);
  con->setFocus();
  QApplication::processEvents();
  tecla(con, Qt::Key_F2);
  EXPECT_EQ(con->text(), "4");  // the next free concept, to be created
  // A refused concept keeps the focus; an accepted one fills the line.
  con->setText("12345");
  testing_support::ScriptedMessages m;
  m.button(seam::Ok);
  tecla(con, Qt::Key_Return);
  EXPECT_EQ(m.last().text, "El código del concepto no puede tener más de 4 dígitos.");
  EXPECT_TRUE(con->hasFocus());
  EXPECT_EQ(con->text(), "");
  con->setText("1");
  tecla(con, Qt::Key_Return);
  EXPECT_EQ(c.campo<TnControl::txtLetras>(CampoExp::Descripcion)->text(), "TRANSFERENCIA");
  EXPECT_DOUBLE_EQ(c.campo<TnControl::txtNum>(CampoExp::Importe)->Value(), 100);
  EXPECT_TRUE(c.d->Campo(CampoExp::Descripcion)->hasFocus());
}

TEST(DetExp, GridKeysActOnlyWhileTheirButtonIsEnabled) {
  Expediente e;
  e.linea(100, 1, 0, 5);
  Control c(100);
  testing_support::ScriptedMessages m;
  // Delete with "Borrar" disabled: nothing, no question.
  c.d->logica().Botones[DetExpLogica::Borrar] = false;
  tecla(c.d->Gexp()->vista(), Qt::Key_Delete);
  EXPECT_TRUE(m.asked().empty());
  EXPECT_EQ(e.cuenta("linexp"), 1);
  c.d->logica().Botones[DetExpLogica::Borrar] = true;
  m.button(seam::Yes);
  tecla(c.d->Gexp()->vista(), Qt::Key_Delete);
  EXPECT_EQ(e.cuenta("linexp"), 0);
  tecla(c.d->Gexp()->vista(), Qt::Key_Insert);
  EXPECT_TRUE(c.d->Editar());
}

TEST(DetExp, SizeSettingsAndTimeLayout) {
  Expediente e;
  Control c(100);
  c.host.resize(500, 100);
  c.d->resize(500, 100);
  QApplication::processEvents();
  EXPECT_EQ(c.d->width(), DetExp::px(13170));
  EXPECT_EQ(c.d->height(), DetExp::px(4305));
  auto* g = c.d->Gexp();
  EXPECT_EQ(g->modelo()->columnas()[10].ancho, 0);
  EXPECT_FALSE(g->modelo()->columnas()[10].visible);
  EXPECT_EQ(g->modelo()->columnas()[4].titulo, "IVA");
  EXPECT_EQ(c.d->Campo(CampoExp::Retencion)->x(), DetExp::px(12500));
  EXPECT_FALSE(c.d->PicTiempo()->isVisible());
  QMap<QString, QVariant> bolsa;
  c.d->GuardaPropiedades(bolsa);
  EXPECT_EQ(bolsa.value("Enabled"), QVariant(true));
  EXPECT_EQ(bolsa.value("IGIC"), QVariant(false));
  EXPECT_EQ(bolsa.value("ControlarTiempo"), QVariant(false));
  bolsa["IGIC"] = true;
  bolsa["ControlarTiempo"] = true;
  c.d->LeePropiedades(bolsa);
  EXPECT_EQ(g->modelo()->columnas()[4].titulo, "IGIC");
  EXPECT_EQ(c.d->findChild<QLabel*>("lblIva")->text(), "IGIC");
  EXPECT_EQ(g->modelo()->columnas()[10].titulo, "Tiempo");
  EXPECT_EQ(g->modelo()->columnas()[10].ancho, DetExp::px(524.9764));
  EXPECT_EQ(g->modelo()->columnas()[8].ancho, DetExp::px(1769.953));
  EXPECT_EQ(c.d->Campo(CampoExp::Retencion)->x(), DetExp::px(11610));
  EXPECT_EQ(c.d->Campo(CampoExp::Tiempo)->x(), DetExp::px(11970));
  EXPECT_TRUE(c.d->PicTiempo()->isVisible());
  EXPECT_FALSE(c.d->PropiedadesCambiadas());
  c.d->setIGIC(false);
  EXPECT_TRUE(c.d->PropiedadesCambiadas());
}

TEST(DetExp, Screenshots) {
  Expediente e;
  e.linea(100, 1, 1, 100, "0", QDate(2021, 3, 1), 21, "S", 50);
  e.linea(100, 2, 2, 30, "2", QDate(2021, 3, 2), 21, "N", 0);
  for (bool tiempo : {false, true}) {
    Control c(100);
    c.d->setControlarTiempo(tiempo);
    std::int32_t numero = 100;
    c.d->CargarDatos(numero, false);
    c.pulsa(DetExpLogica::Modificar);
    QApplication::processEvents();
    EXPECT_EQ(c.d->Gexp()->texto(8), "En Curso");
    const QString nombre = tiempo ? "casefiles_detexp_tiempo.png" : "casefiles_detexp.png";
    EXPECT_TRUE(c.host.grab().save(QCoreApplication::applicationDirPath() + "/" + nombre));
  }
}

}  // namespace

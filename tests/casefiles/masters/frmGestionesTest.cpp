// The procedure types window: opened from the desk without a code and with
// one, the advisory company's kind 0, the lines (deleting one never renumbers,
// "SIN CONCEPTO"), the picker's creation prompt, and two workstations adding
// lines to one procedure type at once.

#include "casefiles/Inicio.h"
#include "casefiles/masters/frmGestiones.h"
#include "casefiles/masters/frmGestionesLogica.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

using casefiles::frmGestionesLogica;
using testing_support::ScriptedMessages;

struct Gestiones : empresa_prueba::Empresa {
  Gestiones() { tipo_ = MMain::TipoExpediente; }
  ~Gestiones() { MMain::TipoExpediente = tipo_; }
  void gestion(int cod, const QString& des, int tipo) {
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (?,?,?)", {cod, des, tipo});
  }
  void linea(int cod, int lin, const QString& doc, int conce) {
    bd().execute("INSERT INTO GestAux (Ges_cod, ges_lin, Ges_Doc, Ges_Conce) VALUES (?,?,?,?)", {cod, lin, doc, conce});
  }
  QString tipo_;
};

}  // namespace

TEST(VentanaGestiones, FromTheDeskWithoutACodeStartsTheNextOneAndWithTwelveLoadsIt) {
  Gestiones e;
  MMain::TipoExpediente = "G";
  e.gestion(3, "TRANSFERENCIA", 1);
  e.gestion(12, "CANJE", 12);
  ScriptedMessages m;
  m.allowUnscripted();
  {
    casefiles::frmGestiones f;
    f.PantaSiga = true;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.txtCod->text(), "13");
    EXPECT_FALSE(f.txtCod->isEnabled());
    EXPECT_TRUE(f.txtdes->isEnabled());
    EXPECT_TRUE(f.logica().nueva());
    EXPECT_FALSE(f.cmdBorrar->isVisible());  // not from the desk only
    EXPECT_FALSE(f.TnTool1->isEnabled());
    // the type list saves the header: a new procedure type 13
    f.txtdes->setText("DUPLICADO");
    f.cmbTipo->setCurrentIndex(5);
    f.EnterTipo();
    EXPECT_EQ(e.valor("SELECT Ges_Tipo FROM Gestiones WHERE Ges_cod = 13").toInt(), 5);
    EXPECT_FALSE(f.logica().nueva());
    EXPECT_TRUE(f.TnTool1->isEnabled());
    EXPECT_TRUE(f.cmdAceptar->isEnabled());
    // "&Aceptar" from the desk with an empty description: the message, then it closes unsaved
    f.txtdes->setText(" ");
    f.Aceptar();
    EXPECT_EQ(m.last().text, "Debe introducir una descripcion");
    EXPECT_EQ(m.last().style, 64);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(e.valor("SELECT Ges_des FROM Gestiones WHERE Ges_cod = 13").toString(), "DUPLICADO");
  }
  casefiles::frmGestiones f;
  f.PantaSiga = true;
  f.NCod = "12";
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.txtCod->text(), "12");
  EXPECT_EQ(f.txtdes->text(), "CANJE");
  EXPECT_EQ(f.cmbTipo->currentIndex(), 12);
  EXPECT_FALSE(f.logica().nueva());
  EXPECT_TRUE(f.cmdAceptar->isEnabled());
}

// A new procedure type whose kind is picked with the mouse: "&Aceptar" is
// open and stores it with that kind.
TEST(VentanaGestiones, AcceptAfterAMousePickOfTheKindStoresTheNewType) {
  Gestiones e;
  MMain::TipoExpediente = "G";
  e.gestion(3, "TRANSFERENCIA", 1);
  ScriptedMessages m;
  m.allowUnscripted();
  casefiles::frmGestiones f;
  f.PantaSiga = true;
  f.show();
  f.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(f.txtCod->text(), "4");
  QTest::mouseClick(f.txtdes, Qt::LeftButton);
  QTest::keyClicks(f.txtdes, "BAJA TEMPORAL");
  f.cmbTipo->showPopup();
  QApplication::processEvents();
  QAbstractItemView* lista = f.cmbTipo->view();
  lista->scrollTo(lista->model()->index(17, 0));
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(17, 0)).center());
  QApplication::processEvents();
  ASSERT_EQ(f.cmbTipo->currentIndex(), 17);
  ASSERT_TRUE(f.cmdAceptar->isEnabled());
  QTest::mouseClick(f.cmdAceptar, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(e.valor("SELECT Ges_Tipo FROM Gestiones WHERE Ges_cod = 4").toInt(), 17);
  EXPECT_EQ(e.valor("SELECT Ges_des FROM Gestiones WHERE Ges_cod = 4").toString(), "BAJA TEMPORAL");
}

TEST(VentanaGestiones, AnAdvisoryCompanySavesKindZeroAndHidesTheList) {
  Gestiones e;
  MMain::TipoExpediente = "A";
  ScriptedMessages m;
  m.allowUnscripted();
  casefiles::frmGestiones f;
  f.show();
  QApplication::processEvents();
  EXPECT_FALSE(f.cmbTipo->isVisible());
  f.txtCod->setText("4");
  ASSERT_TRUE(f.EnterCodigo());
  EXPECT_TRUE(f.logica().nueva());
  f.cmbTipo->setCurrentIndex(7);  // whatever the hidden list holds
  f.txtdes->setText("RENTA");
  f.EnterDescripcion();  // advisory: Enter in the description saves
  EXPECT_EQ(e.cuenta("Gestiones WHERE Ges_cod = 4 AND Ges_Tipo = 0 AND Ges_des = 'RENTA'"), 1);
  EXPECT_FALSE(f.cmbTipo->isVisible());
  // a modify keeps kind 0 too
  f.txtdes->setText("RENTA 2025");
  f.cmbTipo->setCurrentIndex(3);
  f.Aceptar();
  EXPECT_EQ(e.cuenta("Gestiones WHERE Ges_cod = 4 AND Ges_Tipo = 0 AND Ges_des = 'RENTA 2025'"), 1);
  EXPECT_TRUE(f.txtCod->text().isEmpty());  // not from the desk: cleared
  EXPECT_TRUE(f.isVisible());
  // "&Salir" on the empty window closes it
  f.Salir();
  EXPECT_FALSE(f.isVisible());
}

TEST(VentanaGestiones, DeletingLineTwoOfThreeKeepsTheNumbersAndTheNextIsFour) {
  Gestiones e;
  MMain::TipoExpediente = "G";
  e.gestion(7, "MATRICULACION", 3);
  e.bd().execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des, Cexp_Imp, cexp_tasa) VALUES (5, 'TASA DGT', 12.50, 99.77)");
  e.linea(7, 1, "FICHA TECNICA", 0);
  e.linea(7, 2, "DNI", 5);
  e.linea(7, 3, "IMPUESTO", 0);
  ScriptedMessages m;
  m.allowUnscripted();
  frmGestionesLogica l(e.bd());
  l.Limpia();
  ASSERT_TRUE(l.ConfirmaCodigo("7", "7"));
  ASSERT_EQ(l.Lineas().size(), 3u);
  EXPECT_EQ(l.Lineas()[0].concepto, "SIN CONCEPTO");
  EXPECT_EQ(l.Lineas()[1].concepto, "TASA DGT");
  EXPECT_DOUBLE_EQ(l.Lineas()[1].importe, 12.50);
  EXPECT_DOUBLE_EQ(l.Lineas()[1].tasa, 99.77);
  m.button(seam::No);
  EXPECT_FALSE(l.BorraLinea(1));
  m.button(seam::Yes);
  EXPECT_TRUE(l.BorraLinea(1));
  EXPECT_EQ(m.last().text, "¿Desea borrar la linea seleccionada?");
  ASSERT_EQ(l.Lineas().size(), 2u);
  EXPECT_EQ(l.Lineas()[0].lin, 1);
  EXPECT_EQ(l.Lineas()[1].lin, 3);
  l.AnadeLinea();
  EXPECT_EQ(l.lineaActual(), 4);
  l.TxtDesGes = "";
  EXPECT_FALSE(l.GrabaLinea());
  EXPECT_EQ(m.last().text, "Debe cubrir el documento de la gestion.");
  l.TxtDesGes = "PERMISO D'ORIGEN";
  EXPECT_TRUE(l.GrabaLinea());
  EXPECT_EQ(e.valor("SELECT Ges_Doc FROM GestAux WHERE Ges_cod = 7 AND ges_lin = 4").toString(), "PERMISO D'ORIGEN");
  EXPECT_FALSE(l.editandoLinea());
  // a modify rewrites that line only
  ASSERT_TRUE(l.ModificaLinea(0));
  l.TxtDesGes = "FICHA";
  EXPECT_TRUE(l.GrabaLinea());
  EXPECT_EQ(e.valor("SELECT Ges_Doc FROM GestAux WHERE Ges_cod = 7 AND ges_lin = 1").toString(), "FICHA");
  EXPECT_EQ(e.cuenta("GestAux WHERE Ges_cod = 7"), 3);
}

TEST(VentanaGestiones, ThePickersCreationPromptOpensTheWindowWithTheCode) {
  Gestiones e;
  MMain::TipoExpediente = "G";
  ScriptedMessages m;
  m.allowUnscripted();
  casefiles::InstalaInicio();
  EXPECT_TRUE(casefiles::AperturasExpedientes().Registradas.contains("frmGestiones"));
  ASSERT_TRUE(ElegirCodigos::Aperturas().frmGestiones);
  QLineEdit campo;
  campo.setText("21");
  bool abierta = false;
  QTimer::singleShot(0, [&] {
    auto* f = qobject_cast<casefiles::frmGestiones*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    abierta = f->txtCod->text() == "21" && f->logica().nueva();
    f->txtdes->setText("INFORME");
    f->cmbTipo->setCurrentIndex(16);
    f->EnterTipo();
    f->Salir();  // opened with a code: closes
  });
  std::uint8_t tipo = 0;
  const QString r = ComunF::EligeGestion(&campo, true, tipo, true, false);
  EXPECT_TRUE(abierta);
  EXPECT_EQ(r, "21");
  EXPECT_EQ(tipo, 16);
  EXPECT_EQ(m.count(seam::Request::Kind::Message), 0);  // no " … No Existe."
}

TEST(VentanaGestiones, TwoWorkstationsAddingLinesToOneTypeGetDistinctNumbers) {
  Gestiones e;
  MMain::TipoExpediente = "G";
  e.gestion(9, "BAJA", 4);
  const int veces = 25;
  auto puesto = [&](const QString& nombre) {
    db::Connection c;
    c.open(MMain::ConexionEmpresa);
    frmGestionesLogica l(c);
    l.Limpia();
    l.ConfirmaCodigo("9", "9");
    for (int i = 0; i < veces; ++i) {
      l.AnadeLinea();  // both may see the same next number here
      l.TxtDesGes = nombre + QString::number(i);
      l.TxtCodCon = "0";
      if (!l.GrabaLinea()) ADD_FAILURE() << nombre.toStdString() << " " << i;
    }
    c.close();
  };
  std::thread a(puesto, QStringLiteral("A")), b(puesto, QStringLiteral("B"));
  a.join();
  b.join();
  EXPECT_EQ(e.cuenta("GestAux WHERE Ges_cod = 9"), 2 * veces);
  std::set<int> lineas;
  for (auto rs = e.bd().query("SELECT ges_lin FROM GestAux WHERE Ges_cod = 9"); !rs->eof(); rs->moveNext())
    lineas.insert(rs->value(0).toInt());
  EXPECT_EQ(int(lineas.size()), 2 * veces);
  EXPECT_EQ(*lineas.rbegin(), 2 * veces);
}

TEST(VentanaGestiones, TheLineEditorOnTheToolbarAndSalirClearsBeforeClosing) {
  Gestiones e;
  MMain::TipoExpediente = "G";
  e.gestion(7, "MATRICULACION", 3);
  e.linea(7, 1, "FICHA TECNICA", 0);
  ScriptedMessages m;
  m.allowUnscripted();
  casefiles::frmGestiones f;
  f.show();
  QApplication::processEvents();
  EXPECT_TRUE(f.cmdBorrar->isVisible());
  f.txtCod->setText("7");
  ASSERT_TRUE(f.EnterCodigo());
  EXPECT_EQ(f.txtdes->text(), "MATRICULACION");
  EXPECT_FALSE(f.fradat->isVisible());
  f.AnadeLinea();
  EXPECT_TRUE(f.fradat->isVisible());
  EXPECT_EQ(f.logica().lineaActual(), 2);
  f.txtDesGes->setText("DNI DEL TITULAR");
  f.txtCodCon->setText("0");
  f.GrabaLinea();
  EXPECT_FALSE(f.fradat->isVisible());
  EXPECT_EQ(e.valor("SELECT Ges_Doc FROM GestAux WHERE Ges_cod = 7 AND ges_lin = 2").toString(), "DNI DEL TITULAR");
  EXPECT_EQ(e.valor("SELECT Ges_Conce FROM GestAux WHERE Ges_cod = 7 AND ges_lin = 2").toInt(), 0);
  EXPECT_TRUE(f.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmgestiones.png"));
  // an open editor: "&Salir" only cancels it, "&Aceptar" drops the line unsaved
  f.AnadeLinea();
  f.txtDesGes->setText("NO GRABADA");
  f.Salir();
  EXPECT_FALSE(f.fradat->isVisible());
  EXPECT_TRUE(f.isVisible());
  f.AnadeLinea();
  f.txtDesGes->setText("NO GRABADA");
  f.Aceptar();
  EXPECT_EQ(e.cuenta("GestAux WHERE Ges_cod = 7"), 2);
  EXPECT_TRUE(f.txtCod->text().isEmpty());
  EXPECT_TRUE(f.txtCod->isEnabled());
  // "-1" clears; a loaded procedure is cleared by "&Salir", then it closes
  f.txtCod->setText("7");
  ASSERT_TRUE(f.EnterCodigo());
  f.Salir();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.txtCod->text().isEmpty());
  f.txtCod->setText("-1");
  f.EnterCodigo();
  EXPECT_TRUE(f.txtCod->isEnabled());
  EXPECT_FALSE(f.txtdes->isEnabled());
  f.Salir();
  EXPECT_FALSE(f.isVisible());
}

TEST(VentanaGestiones, TwoWorkstationsCreatingTheProposedCodeGetDistinctOnes) {
  Gestiones e;
  MMain::TipoExpediente = "G";
  e.gestion(1, "TRANSFERENCIA", 1);
  ScriptedMessages m;
  m.allowUnscripted();
  db::Connection otra;
  otra.open(MMain::ConexionEmpresa);
  frmGestionesLogica a(e.bd()), b(otra);
  for (frmGestionesLogica* l : {&a, &b}) {
    l->Limpia();
    const QString s = l->SiguienteGestion();
    EXPECT_EQ(s, "2");
    ASSERT_TRUE(l->ConfirmaCodigo(s, s));
    EXPECT_TRUE(l->nueva());
    l->Tipo = 4;
  }
  a.Txtdes = "BAJA";
  b.Txtdes = "DUPLICADO";
  EXPECT_TRUE(a.GrabaCabecera());
  EXPECT_TRUE(b.GrabaCabecera());  // the proposed code was taken: the next one
  EXPECT_EQ(b.TxtCod, "3");
  EXPECT_EQ(e.valor("SELECT Ges_des FROM Gestiones WHERE Ges_cod = 2").toString(), "BAJA");
  EXPECT_EQ(e.valor("SELECT Ges_des FROM Gestiones WHERE Ges_cod = 3").toString(), "DUPLICADO");
  // a typed code created meanwhile elsewhere is not overwritten
  frmGestionesLogica c(otra);
  c.Limpia();
  ASSERT_TRUE(c.ConfirmaCodigo("8", "8"));
  e.gestion(8, "OTRO PUESTO", 1);
  c.Txtdes = "MIA";
  c.Tipo = 2;
  EXPECT_FALSE(c.GrabaCabecera());
  EXPECT_EQ(m.last().style, 16);
  EXPECT_EQ(e.valor("SELECT Ges_des FROM Gestiones WHERE Ges_cod = 8").toString(), "OTRO PUESTO");
  otra.close();
}

// The case concepts: a code 0 refused with no message, a duplicate refused at
// Enter, the VAT and IGIC rates, an amount of 0 forcing its account to 0, a
// concept a case-file line names never deleted, a failed write keeping the
// edit (two workstations proposing one code), and the window reached from
// the case-concept picker's creation offer (with its screenshot).

#include "casefiles/masters/Frmconex.h"
#include "casefiles/masters/FrmconexLogica.h"
#include "casefiles/Inicio.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using casefiles::FrmconexLogica;
using Campo = FrmconexLogica::Campo;
using testing_support::ScriptedMessages;

struct Conceptos : empresa_prueba::Empresa {
  void concepto(int cod, const QString& des) {
    bd().execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des, Cexp_Imp, Cexp_Iva, Cexp_Traf) VALUES (?,?,10.5,21,'N')",
                 {cod, des});
  }
  QVariant columna(const char* col, int cod) {
    return valor(QString("SELECT %1 FROM Conceexp WHERE Cexp_cod = ?").arg(col), {cod});
  }
};

void tecla(QWidget* w, int k) {
  QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Return ? "\r" : "");
  QApplication::sendEvent(w, &p);
}

}  // namespace

TEST(Frmconex, CodeZeroIsRefusedSilentlyAndADuplicateAtOnce) {
  Conceptos e;
  ScriptedMessages m;
  m.allowUnscripted();
  FrmconexLogica l(e.bd(), false);
  l.CargarConceptos();
  l.Anadir();
  EXPECT_EQ(l.TxtCod, "1");  // an empty table proposes 1
  EXPECT_EQ(l.txtRec, "N");
  EXPECT_EQ(l.txtFact, "S");
  EXPECT_EQ(l.txtTraf, "N");
  l.Txtdes = "TRANSFERENCIA";
  for (const char* cero : {"0", "", "0.0"}) {
    l.TxtCod = cero;
    Campo fallo = Campo::Ninguno;
    EXPECT_FALSE(l.ValidarCampo(Campo::Codigo, false, &fallo)) << cero;
    EXPECT_EQ(fallo, Campo::Codigo);
    EXPECT_FALSE(l.GrabarConcepto()) << cero;
  }
  EXPECT_TRUE(m.asked().empty());  // no message at all
  EXPECT_TRUE(l.anadiendo());
  EXPECT_EQ(e.cuenta("Conceexp"), 0);

  e.concepto(3, "ITV");
  e.concepto(5, "PLACAS");
  l.CargarConceptos();
  l.setActual(0);
  l.Anadir();
  EXPECT_EQ(l.TxtCod, "6");
  l.TxtCod = "5";
  EXPECT_FALSE(l.ValidarCampo(Campo::Codigo, false));
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().text, " El Código de Concepto: 5  Ya Existe. Imposible añadir.");
  EXPECT_EQ(m.last().style, 64);
  EXPECT_EQ(l.Actual(), 1);  // the last row
  l.Txtdes = "OTRA";
  EXPECT_FALSE(l.GrabarConcepto());  // the whole-record check refuses it too
  EXPECT_EQ(e.columna("Cexp_des", 5).toString(), "PLACAS");
}

TEST(Frmconex, RatesByTaxAndAnAmountOfZeroForcesItsAccount) {
  Conceptos e;
  ScriptedMessages m;
  m.allowUnscripted();
  struct Caso {
    bool igic;
    const char* tipo;
    bool bueno;
  };
  for (const Caso& c : {Caso{false, "12", false}, Caso{false, "21", true}, Caso{false, "7", true},
                        Caso{false, "", true}, Caso{false, "5", false}, Caso{true, "13", true},
                        Caso{true, "7", true}, Caso{true, "12", false}, Caso{true, "21", false}}) {
    FrmconexLogica l(e.bd(), c.igic);
    l.CargarConceptos();
    l.Anadir();
    l.txtIva = c.tipo;
    m.clear();
    EXPECT_EQ(l.ValidarCampo(Campo::Iva, false), c.bueno) << c.igic << " " << c.tipo;
    if (!c.bueno) {
      ASSERT_FALSE(m.asked().empty());
      EXPECT_EQ(m.last().style, 16);
    }
    if (!c.bueno && !c.igic) {
      EXPECT_EQ(m.last().text, " Valores Correctos de Iva: 0, 4, 7, 8, 10, 16, 18 ó 21");
    }
  }

  FrmconexLogica l(e.bd(), false);
  l.CargarConceptos();
  l.Anadir();
  l.Txtdes = "GESTORIA";
  l.txtImp = "0";
  l.txtCtaCImp = "7050001";
  l.txtTasa = "55,85";
  l.txtCtaCTasa = "5550001";
  l.txtIva = "21";
  EXPECT_TRUE(l.CuentaImporteFuera());
  EXPECT_EQ(l.txtCtaCImp, "0");
  EXPECT_FALSE(l.CuentaTasaFuera());
  l.txtCtaCImp = "7050001";  // typed back: the save sets it to 0 all the same
  l.txtTraf = "";
  Campo fallo = Campo::Ninguno;
  m.clear();
  EXPECT_FALSE(l.GrabarConcepto(&fallo));  // an empty class: the list, no message
  EXPECT_EQ(fallo, Campo::Clase);
  EXPECT_TRUE(m.asked().empty());
  l.txtTraf = "t";
  ASSERT_TRUE(l.GrabarConcepto());
  EXPECT_EQ(e.columna("Cexp_CtaImp", 1).toString(), "0");
  EXPECT_EQ(e.columna("Cexp_CtaTasa", 1).toString(), "5550001");
  EXPECT_DOUBLE_EQ(e.columna("Cexp_Tasa", 1).toDouble(), 55.85);
  EXPECT_EQ(e.columna("Cexp_Traf", 1).toString(), "T");
  EXPECT_EQ(e.columna("Cexp_fact", 1).toString(), "S");
  EXPECT_FALSE(l.anadiendo());
}

TEST(Frmconex, AConceptALineNamesIsNotDeleted) {
  Conceptos e;
  e.concepto(3, "ITV");
  e.concepto(5, "PLACAS");
  e.bd().execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_lcon) VALUES (100, 1, 5)");
  ScriptedMessages m;
  m.allowUnscripted();
  FrmconexLogica l(e.bd(), false);
  l.CargarConceptos();
  m.button(seam::Yes);
  EXPECT_FALSE(l.Borrar(5));
  EXPECT_EQ(m.last().text, " El concepto está asignado a algún Expediente. !Imposible su Eliminación");
  EXPECT_EQ(m.last().style, 64);
  EXPECT_EQ(e.cuenta("Conceexp WHERE Cexp_cod = 5"), 1);
  m.button(seam::No);
  EXPECT_FALSE(l.Borrar(3));
  EXPECT_EQ(m.last().text, " ¿ Está Seguro de Eliminar el concepto Actual ?");
  m.button(seam::Yes);
  EXPECT_TRUE(l.Borrar(3));
  EXPECT_EQ(e.cuenta("Conceexp"), 1);
  EXPECT_EQ(l.Lista().size(), 1u);
}

TEST(Frmconex, TwoWorkstationsProposingOneCodeTheSecondKeepsItsEdit) {
  Conceptos e;
  ScriptedMessages m;
  m.allowUnscripted();
  db::Connection otra;
  otra.open(MMain::ConexionEmpresa);
  FrmconexLogica a(e.bd(), false), b(otra, false);
  a.CargarConceptos();
  b.CargarConceptos();
  a.Anadir();
  b.Anadir();
  EXPECT_EQ(a.TxtCod, "1");
  EXPECT_EQ(b.TxtCod, "1");
  a.Txtdes = "ITV";
  b.Txtdes = "PLACAS";
  b.txtImp = "12,50";
  EXPECT_TRUE(a.GrabarConcepto());
  m.clear();
  EXPECT_TRUE(b.ValidarCampo(Campo::Codigo, false));  // b's grid does not hold code 1
  EXPECT_FALSE(b.GrabarConcepto());                   // the table's key refuses it
  ASSERT_FALSE(m.asked().empty());
  EXPECT_EQ(m.last().style, 16);
  EXPECT_TRUE(b.anadiendo());
  EXPECT_EQ(b.Txtdes, "PLACAS");
  EXPECT_EQ(b.txtImp, "12,50");
  EXPECT_EQ(e.columna("Cexp_des", 1).toString(), "ITV");
  b.TxtCod = "2";
  EXPECT_TRUE(b.GrabarConcepto());
  EXPECT_DOUBLE_EQ(e.columna("Cexp_Imp", 2).toDouble(), 12.5);
  otra.close();
}

TEST(Frmconex, ThePickersCreationOfferOpensTheWindowWhichAddsTheCodeAndCloses) {
  Conceptos e;
  e.concepto(3, "ITV");
  ScriptedMessages m;
  m.allowUnscripted();
  casefiles::InstalaInicio();
  EXPECT_TRUE(casefiles::AperturasExpedientes().Registradas.contains("Frmconex"));
  const QString tipo = MMain::TipoExpediente;
  MMain::TipoExpediente = "G";  // the traffic look
  TnControl::txtLetras campo;
  campo.setText("25");
  m.button(seam::Yes);  // " El Concepto Especificado No Existe. ¿ Desea Crearlo ?"
  bool anadiendo = false, saltaCuenta = false, lista = false, abiertaTrasFallo = false;
  QString clase;
  QTimer::singleShot(0, [&] {
    QApplication::processEvents();
    auto* f = qobject_cast<casefiles::Frmconex*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    anadiendo = f->logica().anadiendo() && f->fradat->isVisible() && f->TxtCod->text() == "25" &&
                !f->Gconex->isEnabled();
    f->Txtdes->setText("DISTINTIVO");
    tecla(f->Txtdes, Qt::Key_Return);
    f->txtImp->setText("0");
    tecla(f->txtImp, Qt::Key_Return);
    saltaCuenta = f->txtCtaCImp->text() == "0" && f->txtTasa->hasFocus();
    f->txtIva->setText("12");
    tecla(f->txtIva, Qt::Key_Return);  // refused: emptied, the focus stays
    const bool ivaVacio = f->txtIva->text().isEmpty() && f->txtIva->hasFocus();
    f->txtIva->setText("21");
    f->txtTraf->setText("");
    f->txtTraf->setFocus();
    tecla(f->txtTraf, Qt::Key_Return);
    lista = ivaVacio && f->Lstclaves->isVisibleTo(f) && f->Lstclaves->hasFocus() &&
            f->Lstclaves->currentItem() && f->Lstclaves->currentItem()->text() == "N.-Normal";
    f->grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmconex.png");
    tecla(f->Lstclaves, Qt::Key_Return);
    clase = f->txtTraf->text();
    // code 25 taken meanwhile at another workstation: the write fails and
    // the window stays open adding, with what was typed
    e.concepto(25, "OTRO PUESTO");
    tecla(f->txtTraf, Qt::Key_Return);
    abiertaTrasFallo = f->isVisible() && f->logica().anadiendo() && f->Txtdes->text() == "DISTINTIVO";
    e.bd().execute("DELETE FROM Conceexp WHERE Cexp_cod = 25");
    tecla(f->txtTraf, Qt::Key_Return);  // saves and closes
  });
  EXPECT_EQ(ComunF::EligeConceptoExpediente(&campo, true), "25");
  MMain::TipoExpediente = tipo;
  EXPECT_TRUE(anadiendo);
  EXPECT_TRUE(saltaCuenta);
  EXPECT_TRUE(lista);
  EXPECT_EQ(clase, "N");
  EXPECT_TRUE(abiertaTrasFallo);
  EXPECT_EQ(campo.Tag(), "DISTINTIVO");
  EXPECT_EQ(e.columna("Cexp_CtaImp", 25).toString(), "0");
  EXPECT_EQ(e.columna("Cexp_Iva", 25).toInt(), 21);
}

TEST(Frmconex, EmptyTableAndEscLeavesTheEditThenCloses) {
  Conceptos e;
  ScriptedMessages m;
  m.allowUnscripted();
  {
    casefiles::Frmconex f;
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.fradat->isVisible());
    EXPECT_TRUE(f.TnTool1->BotonActivo(2));   // Add
    EXPECT_FALSE(f.TnTool1->BotonActivo(3));  // Modify
    EXPECT_FALSE(f.TnTool1->BotonActivo(4));  // Delete
    EXPECT_TRUE(f.TnTool1->BotonActivo(10));  // "V Previa"
    EXPECT_EQ(f.TnTool1->Bot1Caption(), "V Previa");
    f.TnTool1->Pulsa(2);
    EXPECT_EQ(f.TxtCod->text(), "1");
    EXPECT_FALSE(f.TnTool1->BotonActivo(10));
    tecla(f.TxtCod, Qt::Key_Escape);
    EXPECT_FALSE(f.fradat->isVisible());
    EXPECT_TRUE(f.isVisible());
  }
  e.concepto(3, "ITV");
  casefiles::Frmconex f;
  f.show();
  QApplication::processEvents();
  f.Gconex->setRow(0);
  f.TnTool1->Pulsa(3);
  EXPECT_TRUE(f.fradat->isVisible());
  EXPECT_TRUE(f.TxtCod->isReadOnly());
  f.Txtdes->setText("CAMBIADA");
  f.Salir();  // abandons the change
  EXPECT_FALSE(f.fradat->isVisible());
  EXPECT_EQ(e.columna("Cexp_des", 3).toString(), "ITV");
  f.Salir();
  EXPECT_FALSE(f.isVisible());
}

TEST(Frmconex, WithTheFilterOnTheDuplicateCheckReadsTheFilteredRowsAndTheKeyRefuses) {
  Conceptos e;
  e.concepto(3, "ITV");
  e.concepto(5, "PLACAS");
  ScriptedMessages m;
  m.allowUnscripted();
  casefiles::Frmconex f;
  f.show();
  QApplication::processEvents();
  f.TnTool1->Pulsa(5);
  ASSERT_TRUE(f.Gconex->FilterBar());
  f.Gconex->setFilterText(1, "ITV");
  f.Gconex->FiltrarGrid();
  ASSERT_EQ(f.Gconex->filas(), 1);
  f.TnTool1->Pulsa(2);
  EXPECT_EQ(f.TxtCod->text(), "6");
  f.TxtCod->setText("5");
  m.clear();
  tecla(f.TxtCod, Qt::Key_Return);
  EXPECT_TRUE(m.asked().empty());  // code 5 is not among the filtered rows
  EXPECT_TRUE(f.Txtdes->hasFocus());
  f.Txtdes->setText("DUPLICADO");
  tecla(f.Txtdes, Qt::Key_PageDown);  // save: the table's key refuses it
  ASSERT_FALSE(m.asked().empty());
  EXPECT_EQ(m.last().style, 16);
  EXPECT_TRUE(f.fradat->isVisible());
  EXPECT_TRUE(f.logica().anadiendo());
  EXPECT_EQ(f.Txtdes->text(), "DUPLICADO");
  EXPECT_EQ(e.columna("Cexp_des", 5).toString(), "PLACAS");
  tecla(f.Txtdes, Qt::Key_Escape);  // back to the list
  EXPECT_FALSE(f.fradat->isVisible());
  f.Salir();  // the filter off, every row back
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.Gconex->FilterBar());
  EXPECT_EQ(f.Gconex->filas(), 2);
  f.Salir();
  EXPECT_FALSE(f.isVisible());
}

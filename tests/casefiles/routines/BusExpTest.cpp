// The case-file search offscreen: by tax number (completed, picked by name,
// every column that may hold it), show all, by presentation date, heading
// sort, the column marks, Ctrl+P, the choice, Esc twice and the print.

#include "casefiles/Inicio.h"
#include "casefiles/routines/frmBusExp.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/GridPrueba.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/FElegir.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTableView>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;
QString u(const char* s) { return QString::fromUtf8(s); }

// Persons GARCIA PEREZ ANA (30000000L, client 20), LOPEZ RUIZ BEA
// (11111111H, collaborator 30) and MARTIN SOLA CARLOS (22222222J, client 21).
// Case files: 100 of client 20; 101 of client 21 in state 7; 125 of client
// 21 whose transfer's seller is 30000000L; 12 of client 21. Presented:
// 100 and 125 on 15/03/2021, 101 on 16/03/2021.
struct Busqueda : empresa_prueba::Empresa {
  Busqueda() {
    persona("30000000L", "GARCIA", "PEREZ", "ANA");
    persona("11111111H", "LOPEZ", "RUIZ", "BEA");
    persona("22222222J", "MARTIN", "SOLA", "CARLOS");
    alta(20, "30000000L", 0);
    alta(30, "11111111H", 1);
    alta(21, "22222222J", 0);
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (5, 'TRANSFERENCIA', 1)");
    expediente(100, "ZZZ100", 20, 0, QDate(2021, 3, 15));
    expediente(101, "AAA101", 21, 7, QDate(2021, 3, 16));
    expediente(125, "MMM125", 21, 2, QDate(2021, 3, 15));
    expediente(12, "BBB012", 21, 1, QDate(2021, 1, 2));
    bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_NVend) VALUES (125, '30000000L')");
  }
  void persona(const QString& nif, const QString& a1, const QString& a2, const QString& nom) {
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) "
                        "VALUES (?,0,?,?,?)",
                        {nif, a1, a2, nom});
  }
  void alta(int cod, const QString& nif, int cola) {
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Cola) VALUES (?,?,0,?)", {cod, nif, cola});
  }
  void expediente(int n, const QString& ref, int cli, int est, const QDate& pres) {
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_ref, Exp_des, Exp_cli, Exp_clic, Exp_age, Exp_ges, Exp_est, "
                 "Exp_ini, Exp_fin, Exp_FPres) VALUES (?,?,?,?,?,30,5,?,?,?,?)",
                 {n, ref, QString("EXP %1").arg(n), cli, cli, est, QDateTime(QDate(2021, 1, 1), QTime(0, 0)),
                  QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QDateTime(pres, QTime(0, 0))});
  }
};

QStringList numeros(frmBusExp& w) {
  QStringList r;
  for (int f = 0; f < w.tdbgExp->filas(); ++f) r << w.tdbgExp->modelo()->texto(f, 0);
  return r;
}

void tecla(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QKeyEvent p(QEvent::KeyPress, k, m), r(QEvent::KeyRelease, k, m);
  QApplication::sendEvent(w, &p);
  QApplication::sendEvent(w, &r);
}

TEST(BusquedaExpedientes, AnEightDigitTaxNumberIsCompletedAndFindsEveryCaseFileOfThePerson) {
  Busqueda e;
  ScriptedMessages m;
  frmBusExp w;
  w.Tipo = "N";
  w.Carga();
  w.show();
  EXPECT_EQ(w.windowTitle(), "Busqueda Expedientes por C.I.F.");
  EXPECT_TRUE(w.fraNif->isVisible());
  EXPECT_FALSE(w.fraFecha->isVisible());
  EXPECT_EQ(w.tdbgExp->filas(), 0);
  w.txtNif->setFocus();
  w.txtNif->setText("30000000");
  tecla(w.txtNif, Qt::Key_Return);
  EXPECT_EQ(w.txtNif->text(), "30000000L");
  EXPECT_EQ(w.txtNom->text().simplified(), "GARCIA PEREZ ANA");
  // As client (100) and as the transfer's seller (125), by plate.
  EXPECT_EQ(numeros(w), QStringList({"125", "100"}));
  EXPECT_TRUE(m.asked().empty());
  // The collaborator's tax number: every case file, by plate.
  w.txtNif->setText("11111111H");
  ASSERT_TRUE(w.BuscaNif());
  EXPECT_EQ(numeros(w), QStringList({"101", "12", "125", "100"}));
  // The state value list; 7 as stored; the empty end date empty.
  EXPECT_EQ(w.tdbgExp->modelo()->texto(0, 4), "7");
  EXPECT_EQ(w.tdbgExp->modelo()->texto(1, 4), "Pend Duderear");
  EXPECT_EQ(w.tdbgExp->modelo()->texto(2, 4), "Liquidado");
  EXPECT_TRUE(w.tdbgExp->modelo()->texto(0, 6).isEmpty());
  EXPECT_EQ(w.tdbgExp->modelo()->texto(0, 7).simplified(), "MARTIN SOLA CARLOS");
  EXPECT_EQ(w.tdbgExp->modelo()->texto(0, 9).simplified(), "LOPEZ RUIZ BEA");
  // A tax number typed with an apostrophe is a value, never SQL.
  w.txtNif->setText("X' OR '1'='1");
  w.MuestraTodos();
  EXPECT_EQ(w.tdbgExp->filas(), 0);
  QApplication::processEvents();
  w.txtNif->setText("30000000L");
  w.BuscaNif();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmbusexp.png"));
}

TEST(BusquedaExpedientes, ASurnameOpensThePersonPickAndACancelledPickSearchesNothing) {
  Busqueda e;
  ScriptedMessages m;
  m.allowUnscripted();
  frmBusExp w;
  w.Carga();
  w.show();
  QStringList lista;
  w.txtNif->setText("MARTIN");
  grid_prueba::alMostrarse<FElegir>([&](FElegir* f) {
    for (int r = 0; r < f->Dbgpri()->filas(); ++r) lista << f->Dbgpri()->modelo()->texto(r, 0);
    f->Dbgpri()->setRow(0);
    f->Elegir();
  });
  ASSERT_TRUE(w.BuscaNif());
  EXPECT_EQ(lista, QStringList({"22222222J"}));
  EXPECT_EQ(w.txtNif->text(), "22222222J");
  EXPECT_EQ(w.txtNom->text().simplified(), "MARTIN SOLA CARLOS");
  EXPECT_EQ(numeros(w), QStringList({"101", "12", "125"}));
  // An empty field: every person; cancelled, the field gets a blank.
  w.txtNif->clear();
  int personas = 0;
  grid_prueba::alMostrarse<FElegir>([&](FElegir* f) {
    personas = f->Dbgpri()->filas();
    f->Cerrar();
  });
  EXPECT_FALSE(w.BuscaNif());
  EXPECT_EQ(personas, 3);
  EXPECT_EQ(w.txtNif->text(), " ");
  EXPECT_EQ(numeros(w), QStringList({"101", "12", "125"}));  // nothing searched
  EXPECT_TRUE(casefiles::EsNombre("AB"));
  EXPECT_FALSE(casefiles::EsNombre("X1234567L"));
  EXPECT_EQ(casefiles::CompletaNif("1234567"), "1234567L");
  EXPECT_EQ(casefiles::CompletaNif("123456789"), "123456789");
}

TEST(BusquedaExpedientes, ShowAllCtrlPTheColumnMarksAndTheChoice) {
  Busqueda e;
  ScriptedMessages m;
  frmBusExp w;
  w.Carga();
  w.show();
  w.txtNif->setFocus();
  tecla(w.txtNif, Qt::Key_F2);
  EXPECT_EQ(numeros(w), QStringList({"12", "100", "101", "125"}));
  // The current column between marks; the one left gets its caption back.
  w.tdbgExp->setCol(1);
  w.tdbgExp->setRow(1);
  w.tdbgExp->setCol(0);
  w.tdbgExp->setRow(0);
  QApplication::processEvents();
  EXPECT_EQ(w.tdbgExp->modelo()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "->N.Exp<-");
  EXPECT_EQ(w.tdbgExp->modelo()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u("Matrícula"));
  // Ctrl+P on the case numbers, answer 125.
  w.OrdenaPor(1);  // sorted otherwise first
  m.text("125");
  w.tdbgExp->vista()->setFocus();
  tecla(w.tdbgExp->vista(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_FALSE(m.asked().empty());
  EXPECT_EQ(m.last().text, "N.Exp a buscar");
  EXPECT_EQ(numeros(w), QStringList({"12", "100", "101", "125"}));
  EXPECT_EQ(w.tdbgExp->valor("exp_num").toInt(), 125);
  EXPECT_EQ(w.tdbgExp->Col(), 0);
  // A plate's beginning.
  w.tdbgExp->setCol(1);
  m.text("mmm");
  w.BuscaEnColumna();
  EXPECT_EQ(w.tdbgExp->valor("exp_num").toInt(), 125);
  // The choice: Enter in the grid (by plate now: 101, 12, 125, 100).
  w.tdbgExp->setRow(1);
  tecla(w.tdbgExp->vista(), Qt::Key_Return);
  EXPECT_EQ(w.Tag, "12");
  EXPECT_FALSE(w.isVisible());
}

TEST(BusquedaExpedientes, ByDateTheHeadingSortsThatDaysCaseFilesAndEscClearsThenCloses) {
  Busqueda e;
  ScriptedMessages m;
  frmBusExp w;
  w.Tipo = "F";
  w.Carga();
  w.show();
  EXPECT_FALSE(w.fraNif->isVisible());
  EXPECT_TRUE(w.fraFecha->isVisible());
  EXPECT_EQ(w.lblTitulo->text(), u("Búsqueda de expedientes por Fecha"));
  EXPECT_EQ(w.lblProceso->text(), u("Proceso de búsqueda de expedientes por Fecha"));
  m.button(seam::Ok);
  EXPECT_FALSE(w.BuscaFecha());
  EXPECT_EQ(m.last().text, "Debe seleccionar una fecha correcta");
  w.txtFecPres->setValue(QDate(2021, 3, 15));
  w.txtFecPres->setFocus();
  tecla(w.txtFecPres, Qt::Key_Return);
  EXPECT_EQ(numeros(w), QStringList({"125", "100"}));
  w.OrdenaPor(0);
  EXPECT_EQ(numeros(w), QStringList({"100", "125"}));
  w.OrdenaPor(1);  // "Matrícula"
  EXPECT_EQ(numeros(w), QStringList({"125", "100"}));
  // Esc with a date: cleared; Esc again in the empty field: closed, no Tag.
  w.txtFecPres->setFocus();
  tecla(w.txtFecPres, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.txtFecPres->Value().isValid());
  EXPECT_EQ(w.tdbgExp->filas(), 0);
  tecla(w.txtFecPres, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.Tag.isEmpty());
}

TEST(BusquedaExpedientes, ThePrintPreviewIsLandscapeWithTheListsTitle) {
  Busqueda e;
  ScriptedMessages m;
  frmBusExp w;
  w.Carga();
  w.show();
  w.MuestraTodos();
  QString titulo, familia;
  QPageLayout::Orientation orientacion = QPageLayout::Portrait;
  grid_prueba::alMostrarse<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
    titulo = d->windowTitle();
    familia = w.tdbgExp->font().family();
    orientacion = w.tdbgExp->Impresora().pageLayout().orientation();
    d->reject();
  });
  w.Imprime();
  EXPECT_EQ(titulo, "RELACION DE EXPEDIENTES");
  EXPECT_EQ(familia, "DejaVu Sans");
  EXPECT_EQ(orientacion, QPageLayout::Landscape);
  EXPECT_DOUBLE_EQ(w.tdbgExp->font().pointSizeF(), 8.25);
  // The pages themselves, to a PDF file.
  QPrinter p;
  const QString pdf = e.raiz.filePath("relacion.pdf");
  p.setOutputFormat(QPrinter::PdfFormat);
  p.setOutputFileName(pdf);
  p.setPageOrientation(QPageLayout::Landscape);
  ASSERT_GE(w.tdbgExp->PintarPaginas(p, "RELACION DE EXPEDIENTES"), 1);
  QProcess t;
  t.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(t.waitForFinished(30000));
  const QString texto = QString::fromUtf8(t.readAllStandardOutput());
  EXPECT_TRUE(texto.contains("RELACION DE EXPEDIENTES")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("MMM125"));
}

TEST(BusquedaExpedientes, TheWindowIsInTheOpenerTable) {
  casefiles::InstalaInicio();
  EXPECT_TRUE(casefiles::AperturasExpedientes().Registradas.contains("frmBusExp"));
}

}  // namespace

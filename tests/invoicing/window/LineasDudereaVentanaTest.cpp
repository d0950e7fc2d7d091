// The line area of the invoice window offscreen: the grid's columns and line
// toolbar, a line turned into a description group in the multi-line box (grid
// order, LinFac and LinFacAux), a save that fails half-way, the deletion of a
// continuation line and of the last line with the invoice, and a screenshot
// with the line editor open; the employee of the row, the short date column,
// the posting titles and the billing-period image by the posting state.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "invoicing/window/FraDatos.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/window/Frmduderea.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolBar>

using frmduderea_prueba::AperturasDePrueba;
using frmduderea_prueba::Oficina;

namespace {

void tecla(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

QAction* boton(QToolBar* t, const QString& texto) {
  for (QAction* a : t->actions())
    if (a->text() == texto) return a;
  return nullptr;
}

QStringList filasGrid(ui::grid::TnGrid* g) {
  QStringList r;
  const int actual = g->Row();
  for (int i = 0; i < g->filas(); ++i) {
    g->setRow(i);
    r << g->texto(3);
  }
  if (actual >= 0) g->setRow(actual);
  return r;
}

// The office with its invoices, the test openers, scripted messages and an
// MDI area for the invoice window.
class LineasDudereaVentana : public ::testing::Test {
 protected:
  // Shows the area, opens the invoice window in it (maximized if asked) and
  // shows invoice 5 of series "01" of 2020; null when the window did not open.
  Frmduderea* abreFactura(bool maximizada = false) {
    mdi.show();
    Frmduderea* w = Frmduderea::Abre(&mdi);
    if (!w) return nullptr;
    if (maximizada) w->parentWidget()->showMaximized();
    w->MuestraFact(5, "01", 2020);
    return w;
  }

  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  QMdiArea mdi;
};

}  // namespace

TEST_F(LineasDudereaVentana, GruposBorradoYEditorAbierto) {
  Duderea::Ganchos() = Duderea::GanchosProvisionales();
  // The stored lines with every amount filled, as the line writer leaves them.
  o.bd().execute("UPDATE LinFac SET Fac_cdto = 0, fac_ret = 0, Fac_rec = 0, Fac_biva = Fac_bas, "
                 "Fac_cuo = Fac_bas * 0.21, Fac_sup = 0, fac_deslin = 0, Lin_car = 0, Lin_exp = 0");
  o.bd().execute("UPDATE CabFac SET Fac_EstCon = 'C' WHERE Fac_cod = 5");
  mdi.resize(1200, 800);
  Frmduderea* w = abreFactura(true);
  ASSERT_NE(w, nullptr);
  FraDatosLineas* lineas = w->Lineas();
  ASSERT_NE(lineas, nullptr);
  ui::grid::TnGrid* g = w->Gfac();
  ASSERT_EQ(g->filas(), 2);
  const QStringList titulos = {"Fecha", "Uni.", "C.Co", "Descripción del Concepto", "Precio", "Dt",
                               "Iva", "Retenc.", "Recarg", "C.E.", "Total"};
  ASSERT_EQ(g->columnas(), 11);
  for (int c = 0; c < 11; ++c) EXPECT_EQ(g->columna(c).titulo, titulos[c]) << c;
  QToolBar* tn = lineas->TnTool();
  // Posted: the padlock, no line button, the change menu off; unlocked: all back.
  auto* candado = w->findChild<QLabel*>("ImgBloqueo");
  ASSERT_NE(candado, nullptr);
  EXPECT_TRUE(candado->isVisible());
  EXPECT_EQ(w->findChild<QLabel*>("Lblconta")->text(), "CONT");
  for (const char* b : {"Añadir", "Modificar", "Borrar", "Grabar"}) EXPECT_FALSE(boton(tn, b)->isEnabled()) << b;
  QToolBar* ext = w->findChild<QToolBar*>("ToolExt");
  EXPECT_FALSE(ext->widgetForAction(ext->actions().first())->isEnabled());
  msg.button(seam::Yes);
  lineas->Desbloquea();
  EXPECT_FALSE(candado->isVisible());
  EXPECT_EQ(o.valor("SELECT Fac_EstCon FROM CabFac WHERE Fac_cod = 5").toString(), "N");
  EXPECT_TRUE(ext->widgetForAction(ext->actions().first())->isEnabled());
  EXPECT_TRUE(boton(tn, "Añadir")->isEnabled());
  EXPECT_TRUE(boton(tn, "Modificar")->isEnabled());
  EXPECT_FALSE(boton(tn, "Grabar")->isEnabled());
  auto* fra = w->findChild<QFrame*>("FraDatos");

  // The first line becomes a group of two in the multi-line box.
  g->setRow(0);
  msg.button(seam::No);  // bases not recomputed
  boton(tn, "Modificar")->trigger();
  EXPECT_TRUE(fra->isVisible());
  EXPECT_FALSE(g->isEnabled());
  EXPECT_EQ(msg.last().text, " ¿ Realizamos el cálculo de las bases de nuevo ? ");
  auto* des = w->findChild<TnControl::txtLetras*>("Txtdes");
  tecla(des, Qt::Key_F4);
  ASSERT_TRUE(lineas->txtDescrip()->isVisible());
  lineas->txtDescrip()->setPlainText("CONSULTA LARGA\nSEGUNDA LINEA");
  boton(tn, "Grabar")->trigger();
  EXPECT_FALSE(fra->isVisible());
  EXPECT_EQ(filasGrid(g), (QStringList{"CONSULTA LARGA", "SEGUNDA LINEA", "INFORME"}));
  EXPECT_EQ(o.valor("SELECT COUNT(*) FROM LinFac WHERE Fac_cod = 5 AND fac_deslin = 3").toInt(), 2);
  EXPECT_EQ(o.valor("SELECT Fac_Lin FROM LinFac WHERE Fac_cod = 5 AND Fac_des = 'INFORME'").toInt(), 7);
  EXPECT_EQ(o.valor("SELECT Fac_des FROM LinFacAux WHERE Fac_cod = 5 AND Fac_Lin = 3").toString(),
            "CONSULTA LARGA\r\nSEGUNDA LINEA");

  // The group modified from its continuation line: the description's focus
  // opens the multi-line box with the whole text; the new group keeps its
  // place before the line that followed it.
  g->setRow(1);
  msg.button(seam::No);
  boton(tn, "Modificar")->trigger();
  EXPECT_TRUE(lineas->txtDescrip()->isHidden());
  QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(des, &foco);
  ASSERT_TRUE(lineas->txtDescrip()->isVisible());
  EXPECT_EQ(lineas->txtDescrip()->toPlainText(), "CONSULTA LARGA\nSEGUNDA LINEA");
  lineas->txtDescrip()->setPlainText("CONSULTA CORTA\nOTRA\nTERCERA");
  boton(tn, "Grabar")->trigger();
  EXPECT_EQ(filasGrid(g), (QStringList{"CONSULTA CORTA", "OTRA", "TERCERA", "INFORME"}));
  EXPECT_EQ(o.valor("SELECT COUNT(*) FROM LinFac WHERE Fac_cod = 5 AND fac_deslin = 8").toInt(), 3);
  EXPECT_EQ(o.valor("SELECT COUNT(*) FROM LinFacAux WHERE Fac_cod = 5 AND Fac_Lin = 3").toInt(), 0);
  EXPECT_EQ(o.valor("SELECT Fac_des FROM LinFacAux WHERE Fac_cod = 5 AND Fac_Lin = 8").toString(),
            "CONSULTA CORTA\r\nOTRA\r\nTERCERA");

  // A save that fails half-way (its text table is missing) leaves every table as it was.
  const double total = o.valor("SELECT Fac_tot FROM CabFac WHERE Fac_cod = 5").toDouble();
  o.bd().execute("ALTER TABLE LinFacAux RENAME TO LinFacAuxApartada");
  boton(tn, "Añadir")->trigger();
  ASSERT_TRUE(fra->isVisible());
  auto* con = w->findChild<TnControl::txtLetras*>("Txtcon");
  tecla(con, Qt::Key_F2);  // the next free concept code
  EXPECT_EQ(con->text(), "1");
  con->setText("0");
  des->setText("COMENTARIO");
  w->findChild<TnControl::txtNum*>("Txtuds")->setValue(1);
  msg.button(seam::Ok);
  boton(tn, "Grabar")->trigger();
  EXPECT_TRUE(msg.last().text.startsWith("No se ha podido grabar la línea"));
  EXPECT_TRUE(fra->isVisible());
  EXPECT_EQ(des->text(), "COMENTARIO");
  o.bd().execute("ALTER TABLE LinFacAuxApartada RENAME TO LinFacAux");
  EXPECT_EQ(o.valor("SELECT COUNT(*) FROM LinFac WHERE Fac_cod = 5").toInt(), 4);
  EXPECT_DOUBLE_EQ(o.valor("SELECT Fac_tot FROM CabFac WHERE Fac_cod = 5").toDouble(), total);

  // The same line saved now; the editor stays open for the next one.
  boton(tn, "Grabar")->trigger();
  EXPECT_TRUE(fra->isVisible());
  EXPECT_EQ(g->filas(), 5);
  EXPECT_EQ(w->findChild<TnControl::txtLetras*>("Txtcon")->text(), "");
  QApplication::processEvents();
  const QString ruta = QDir(QCoreApplication::applicationDirPath()).filePath("invoicing_lineas_duderea.png");
  ASSERT_TRUE(mdi.grab().save(ruta));
  EXPECT_GT(QFileInfo(ruta).size(), 0);
  w->Tecla(Qt::Key_Escape);
  EXPECT_FALSE(fra->isVisible());
  EXPECT_TRUE(g->isEnabled());

  // Deleting the continuation line takes its group and its text.
  g->setRow(1);
  msg.button(seam::Yes);
  tecla(g->vista(), Qt::Key_Delete);
  EXPECT_EQ(filasGrid(g), (QStringList{"INFORME", "COMENTARIO"}));
  EXPECT_EQ(o.valor("SELECT COUNT(*) FROM LinFacAux WHERE Fac_cod = 5 AND Fac_Lin = 8").toInt(), 0);
  g->setRow(1);
  msg.button(seam::Yes);
  boton(tn, "Borrar")->trigger();
  ASSERT_EQ(g->filas(), 1);

  // The last line: the line question, then the invoice's; the invoice goes.
  g->setRow(0);
  msg.clear();
  msg.button(seam::Yes).button(seam::Yes);
  boton(tn, "Borrar")->trigger();
  ASSERT_EQ(msg.asked().size(), 2u);
  EXPECT_EQ(msg.last().text, "¿Desea Borrar la Duderea Actual?");
  EXPECT_EQ(o.valor("SELECT COUNT(*) FROM CabFac WHERE Fac_cod = 5 AND Ejer = 2020").toInt(), 0);
  EXPECT_EQ(o.valor("SELECT COUNT(*) FROM LinFac WHERE Fac_cod = 5").toInt(), 0);
  EXPECT_TRUE(w->TxtNfac()->isEnabled());
  msg.button(seam::Yes);  // leave the company: the window closes
  tecla(w->TxtNfac(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Company settings these tests turn on, put back whatever happens.
struct AjustesEmpresa {
  AjustesEmpresa(bool empleados, bool confirmaEDuderea, bool alEmitir) {
    MMain::ControlEmpleadosDuderea = empleados;
    MMain::ConfirmarEDuderea = confirmaEDuderea;
    MMain::ContabilizarAlEmitir = alEmitir;
  }
  ~AjustesEmpresa() {
    MMain::ControlEmpleadosDuderea = false;
    MMain::ConfirmarEDuderea = false;
    MMain::ContabilizarAlEmitir = false;
  }
};

TEST_F(LineasDudereaVentana, EmpleadoFechaCortaYTitulosDeContabilidad) {
  AjustesEmpresa ajustes(true, true, true);
  Duderea::Ganchos() = Duderea::GanchosProvisionales();
  // Line 2 by employee 3, line 3 by an employee no longer in the table.
  o.linea("01", 2020, 5, 3, "TERCERA", 10);
  o.bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (3, 'LOPEZ MARTA')");
  o.bd().execute("UPDATE LinFac SET Fac_CEmp = 0 WHERE Fac_cod = 5 AND Fac_Lin = 1");
  o.bd().execute("UPDATE LinFac SET Fac_CEmp = 3 WHERE Fac_cod = 5 AND Fac_Lin = 2");
  o.bd().execute("UPDATE LinFac SET Fac_CEmp = 9 WHERE Fac_cod = 5 AND Fac_Lin = 3");
  o.bd().execute("UPDATE CabFac SET Fac_EstCon = 'C', Fac_EstCGtos = 'T' WHERE Fac_cod = 5");
  mdi.resize(1200, 800);
  Frmduderea* w = abreFactura();
  ASSERT_NE(w, nullptr);
  ui::grid::TnGrid* g = w->Gfac();
  ASSERT_EQ(g->filas(), 3);

  // The employee of the row: "Sin Empleado", the name, no name for a lost code.
  auto* nombre = w->findChild<QLabel*>("lblNomEmp");
  auto* codigo = w->findChild<TnControl::txtLetras*>("txtCEmp");
  const std::pair<int, const char*> empleados[] = {{1, "LOPEZ MARTA"}, {0, "Sin Empleado"}, {2, ""}};
  for (const auto& [fila, esperado] : empleados) {
    g->setRow(fila);
    EXPECT_EQ(nombre->text(), QString::fromUtf8(esperado)) << fila;
  }
  g->setRow(1);
  EXPECT_EQ(codigo->text(), "3");

  // The date column in short form.
  EXPECT_EQ(g->modelo()->index(0, 0).data().toString(), "04/03/20");

  // Posted as income and as an expense: both titles are links with their
  // tips; the billing period cannot change (no Modify on a locked invoice).
  auto* ingresos = w->findChild<QLabel*>("lblTitCon_0");
  auto* gastos = w->findChild<QLabel*>("lblTitCon_1");
  auto* periodo = w->findChild<QWidget*>("ImgPerFac");
  ASSERT_NE(periodo, nullptr);
  w->Logica().TipTitConIngresos = "Doble Click Abre la Empresa: 12 de Contabilidad";
  w->Repinta();
  EXPECT_TRUE(periodo->isVisibleTo(w));
  EXPECT_FALSE(periodo->isEnabled());
  for (QLabel* t : {ingresos, gastos}) {
    EXPECT_TRUE(t->isVisibleTo(w));
    EXPECT_EQ(t->cursor().shape(), Qt::PointingHandCursor);
  }
  EXPECT_EQ(ingresos->toolTip(), "Doble Click Abre la Empresa: 12 de Contabilidad");

  // Unlocked: both states pending, the titles plain, no tips; Modify and
  // the billing period back.
  msg.button(seam::Yes);
  w->Lineas()->Desbloquea();
  EXPECT_EQ(w->findChild<QLabel*>("Lblconta")->text(), "PEND");
  EXPECT_EQ(w->findChild<QLabel*>("lblGtos")->text(), "PEND");
  for (QLabel* t : {ingresos, gastos}) {
    EXPECT_TRUE(t->isVisibleTo(w));
    EXPECT_EQ(t->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(t->toolTip(), "");
  }
  EXPECT_TRUE(periodo->isEnabled());

  // A new line's employee is checked against the employees' table.
  boton(w->Lineas()->TnTool(), "Añadir")->trigger();
  auto& l = w->Lineas()->Logica();
  l.c.txtCEmp = "3";
  EXPECT_TRUE(l.ValidaLinea(3, false));
  EXPECT_EQ(l.c.lblNomEmp, "Empleado: LOPEZ MARTA");
  l.c.txtCEmp = "9";
  EXPECT_FALSE(l.ValidaLinea(3, false));
  EXPECT_EQ(l.c.txtCEmp, "0");
  w->CierraSinPreguntar();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(LineasDudereaVentana, SinContabilizarAlEmitirNiEDuderea) {
  AjustesEmpresa ajustes(false, false, false);
  Frmduderea* w = abreFactura();
  ASSERT_NE(w, nullptr);
  // Not posted in a company that does not post on emission: no titles; the
  // billing-period image only exists for companies that confirm e-invoices.
  EXPECT_EQ(w->findChild<QLabel*>("Lblconta")->text(), "");
  EXPECT_FALSE(w->findChild<QLabel*>("lblTitCon_0")->isVisibleTo(w));
  EXPECT_FALSE(w->findChild<QLabel*>("lblTitCon_1")->isVisibleTo(w));
  EXPECT_FALSE(w->findChild<QWidget*>("ImgPerFac")->isVisibleTo(w));
  w->CierraSinPreguntar();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(LineasDudereaVentana, MascarasBarraDeLaDudereaYRecarga) {
  AjustesEmpresa ajustes(false, false, false);
  o.cabecera("01", 2020, 6, 1, QDate(2020, 3, 5), 10, 10, 0);
  o.bd().execute("UPDATE LinFac SET Fac_dto = 12.5, Fac_bas = 1234.5, fac_ret = 2.5 WHERE Fac_cod = 5 AND Fac_Lin = 1");
  o.bd().execute("UPDATE LinFac SET fac_iva = 10.5 WHERE Fac_cod = 5 AND Fac_Lin = 2");
  o.bd().execute("UPDATE Clientes SET Cli_dto = 5 WHERE Cli_cod = 1");
  Frmduderea* w = abreFactura();
  ASSERT_NE(w, nullptr);
  ui::grid::TnGrid* g = w->Gfac();
  ASSERT_EQ(g->filas(), 2);
  EXPECT_EQ(w->findChild<QLabel*>("lblEstado")->text(), "SIN EMITIR");  // no payment state stored
  // Price, discount, rate, withholding and total by their masks.
  g->setRow(0);
  EXPECT_EQ(g->texto(4), "1.234,50");
  EXPECT_EQ(g->texto(5), "12,500");
  EXPECT_EQ(g->texto(6), "21");
  EXPECT_EQ(g->texto(7), "2,50");
  EXPECT_EQ(g->texto(10), "1.234,50");
  g->setRow(1);
  EXPECT_EQ(g->texto(5), "0,000");
  EXPECT_EQ(g->texto(6), "10,5");
  EXPECT_FALSE(g->columna(9).visible);

  // Browsing the invoice: "Añadir" off, "Borrar" to "Notas" on; editing a
  // line: all seven off and no breakdown; back to browsing: as before.
  const QList<QAction*> toolFac = w->findChild<QToolBar*>("ToolFac")->actions();
  auto* cmddes = w->findChild<QWidget*>("Cmddes");
  auto navegando = [&] {
    EXPECT_FALSE(toolFac[0]->isEnabled());
    for (int i = 1; i < 8; ++i) EXPECT_TRUE(toolFac[i]->isEnabled()) << i;
    EXPECT_TRUE(cmddes->isEnabled());
  };
  navegando();
  boton(w->Lineas()->TnTool(), "Añadir")->trigger();
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(toolFac[i]->isEnabled()) << i;
  // Entering the discount: the line amount and the client's discount.
  w->findChild<TnControl::txtNum*>("Txtuds")->setValue(2);
  w->findChild<TnControl::txtNum*>("txtBas")->setValue(10.5);
  auto* dto = w->findChild<TnControl::txtNum*>("txtDto");
  QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(dto, &foco);
  EXPECT_DOUBLE_EQ(w->findChild<TnControl::txtNum*>("Txttli")->Value(), 21);
  EXPECT_DOUBLE_EQ(dto->Value(), 5);
  EXPECT_TRUE(toolFac[7]->isEnabled());
  EXPECT_FALSE(cmddes->isEnabled());
  w->Tecla(Qt::Key_Escape);
  navegando();

  // A double click on "Entrega Cta(B)" opens the payments on account while "Entregas" is offered.
  int entregas = 0;
  Duderea::Ganchos().Entregas = [&](double, std::int16_t, const QString&, std::int32_t, std::int32_t) {
    ++entregas;
    return true;  // a discrepancy: nothing else happens
  };
  QMouseEvent doble(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w->findChild<QLabel*>("lblEntrega"), &doble);
  EXPECT_EQ(entregas, 1);
  Duderea::Ganchos() = Duderea::GanchosProvisionales();

  // "Borrar" of the invoice toolbar asks for the invoice shown; No keeps it.
  msg.button(seam::No);
  toolFac[1]->trigger();
  EXPECT_EQ(msg.last().text, "¿Desea Borrar la Duderea Actual?");
  EXPECT_EQ(o.valor("SELECT COUNT(*) FROM CabFac WHERE Fac_cod = 5 AND Ejer = 2020").toInt(), 1);

  // Its state changed in another window: shown again; another invoice's change leaves it.
  o.bd().execute("UPDATE CabFac SET Fac_est = 'DEVUELTA' WHERE Fac_cod = 5 AND Ejer = 2020");
  w->DudereaCambiada(6, "01", 2020);
  EXPECT_EQ(w->findChild<QLabel*>("lblEstado")->text(), "SIN EMITIR");
  w->DudereaCambiada(5, "01", 2020);
  EXPECT_NE(w->findChild<QLabel*>("lblEstado")->text(), "SIN EMITIR");

  // The same invoice shown again (another window changed its lines): the grid is read again.
  o.linea("01", 2020, 5, 3, "TERCERA", 5);
  w->MuestraFact(5, "01", 2020);
  EXPECT_EQ(g->filas(), 3);

  // The keypad's "+" steps to the next invoice; the other "+" does not.
  g->setFocus();
  QKeyEvent mas(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, "+");
  QApplication::sendEvent(g->vista(), &mas);
  EXPECT_EQ(w->TxtNfac()->text(), "5");
  QKeyEvent masTeclado(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, "+");
  QApplication::sendEvent(g->vista(), &masTeclado);
  EXPECT_EQ(w->TxtNfac()->text(), "6");
  w->CierraSinPreguntar();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A half cent of the line's withholding is kept in the stored line and the
// header's sum, shown in cents in the grid, and rounded once, away from zero,
// in the invoice's total: 15 % of 14,50 is 2,175 and of 30,10 is 4,515, the
// invoices 12,90 and 26,78.
TEST_F(LineasDudereaVentana, RetencionConMedioCentimoSeGuardaEntera) {
  o.bd().execute("UPDATE Clientes SET cli_ret = 15 WHERE Cli_cod = 1");
  struct Caso {
    int num;
    double precio, retencion, total;
  };
  o.cabecera("01", 2020, 6, 1, QDate(2020, 3, 6), 0, 0, 0);
  o.cabecera("01", 2020, 7, 1, QDate(2020, 3, 6), 0, 0, 0);
  mdi.show();
  Frmduderea* w = Frmduderea::Abre(&mdi);
  ASSERT_NE(w, nullptr);
  for (const Caso& k : {Caso{6, 14.50, 2.175, 12.90}, Caso{7, 30.10, 4.515, 26.78}}) {
    w->MuestraFact(k.num, "01", 2020);
    boton(w->Lineas()->TnTool(), "Añadir")->trigger();
    w->findChild<TnControl::txtLetras*>("Txtcon")->setText("0");
    w->findChild<TnControl::txtLetras*>("Txtdes")->setText("REVISION");
    w->findChild<TnControl::txtNum*>("Txtuds")->setValue(1);
    w->findChild<TnControl::txtNum*>("txtBas")->setValue(k.precio);
    w->findChild<TnControl::txtNum*>("txtIva")->setValue(4);
    boton(w->Lineas()->TnTool(), "Grabar")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->Gfac()->filas(), 1) << k.num;
    w->Gfac()->setRow(0);
    EXPECT_EQ(w->Gfac()->texto(7), QString::number(TorRCom::Redondea(k.retencion, 2), 'f', 2).replace('.', ','))
        << k.num;
    EXPECT_NEAR(o.valor("SELECT fac_ret FROM LinFac WHERE Fac_cod = ? AND Ejer = 2020", {k.num}).toDouble(),
                k.retencion, 1e-9) << k.num;
    EXPECT_NEAR(o.valor("SELECT Fac_ret FROM CabFac WHERE Fac_cod = ? AND Ejer = 2020", {k.num}).toDouble(),
                k.retencion, 1e-9) << k.num;
    EXPECT_NEAR(o.valor("SELECT Fac_tot FROM CabFac WHERE Fac_cod = ? AND Ejer = 2020", {k.num}).toDouble(), k.total,
                1e-9) << k.num;
  }
  w->CierraSinPreguntar();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The line's price box keeps the company's decimals: "0,125" typed in a
// company of three is taken whole, nothing dropped as it is typed, and saved;
// "1e3" is refused on saving.
TEST_F(LineasDudereaVentana, ElPrecioTecleadoGuardaLosDecimalesDeLaEmpresa) {
  const auto decimales = MMain::DecimalesEmpresa;
  MMain::DecimalesEmpresa = 3;
  o.cabecera("01", 2020, 6, 1, QDate(2020, 3, 6), 0, 0, 0);
  mdi.show();
  Frmduderea* w = Frmduderea::Abre(&mdi);
  ASSERT_NE(w, nullptr);
  w->MuestraFact(6, "01", 2020);
  boton(w->Lineas()->TnTool(), "Añadir")->trigger();
  w->findChild<TnControl::txtLetras*>("Txtcon")->setText("0");
  w->findChild<TnControl::txtLetras*>("Txtdes")->setText("REVISION");
  w->findChild<TnControl::txtNum*>("Txtuds")->setValue(3);
  auto* precio = w->findChild<TnControl::txtNum*>("txtBas");
  EXPECT_EQ(precio->decimales(), 3);
  w->findChild<TnControl::txtNum*>("txtIva")->setValue(21);
  const auto teclea = [precio](const QString& t) {
    precio->setFocus();
    precio->clear();
    for (const QChar c : t) {
      QKeyEvent p(QEvent::KeyPress, c.isDigit() ? int(Qt::Key_0) + c.digitValue() : int(Qt::Key_A), Qt::NoModifier,
                  QString(c));
      QApplication::sendEvent(precio, &p);
    }
    EXPECT_EQ(precio->text(), t);
  };
  // Saved from the toolbar with the focus still in the box, a price that is
  // no amount is refused naming the box, never saved as another number.
  teclea("1e3");
  msg.button(seam::Ok);
  boton(w->Lineas()->TnTool(), "Grabar")->trigger();
  QCoreApplication::processEvents();
  ASSERT_FALSE(msg.asked().empty());
  EXPECT_EQ(msg.last().text, precio->titulo() + ": \"1e3\" no es un importe correcto.");
  EXPECT_NE(precio->titulo(), "txtBas");
  EXPECT_FALSE(o.valor("SELECT Fac_bas FROM LinFac WHERE Fac_cod = 6 AND Ejer = 2020").isValid());
  teclea("0,125");
  boton(w->Lineas()->TnTool(), "Grabar")->trigger();
  QCoreApplication::processEvents();
  EXPECT_NEAR(o.valor("SELECT Fac_bas FROM LinFac WHERE Fac_cod = 6 AND Ejer = 2020").toDouble(), 0.125, 1e-9);
  w->CierraSinPreguntar();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  MMain::DecimalesEmpresa = decimales;
}

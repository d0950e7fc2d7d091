// The charges window and the listing windows offscreen: a charge entered
// through the entry (provision 998 with its pending total), the history, and
// every listing rendered to PDF from the report definitions of the source tree
// as an installed office holds them; one screenshot per window.

#include "ui/controls/TnControl.h"
#include "invoicing/charges/FrmLCobros.h"
#include "invoicing/charges/VentanasListadosCargos.h"
#include "invoicing/charges/frmCarCli.h"
#include "invoicing/listings/MarcoListado.h"

#include "output/MICrystal.h"
#include "ui/dialogs/Formularios.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnTool.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QProcess>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include "ui/grid/ComGrid.h"
#include <gtest/gtest.h>

namespace {

struct Oficina {
  empresa_prueba::Empresa e;
  QString pdf;
  Oficina() {
    e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
                   "('N1', 0, 'GARCIA', 'LOPEZ', 'ANA'), ('N2', 0, 'PEREZ', 'RUIZ', 'LUIS')");
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Cli_dto, Cli_tar, Cli_Ret, "
                   "Cli_TVenta, Cli_Baja, Cli_FacCola) VALUES (25, 'N1', 0, 0, 0, 1, 0, '', '', 'N'), "
                   "(26, 'N2', 0, 0, 0, 1, 0, '', '', 'N')");
    e.bd().execute("INSERT INTO Conceptos (con_cod, con_des, con_per, con_iva, con_imp1, con_imp2, con_esp) VALUES "
                   "(1, 'CONTABILIDAD', 'M', 21, 100, 100, 'N'), (2, 'NOMINAS', 'T', 21, 40, 40, 'N')");
    e.bd().execute("INSERT INTO CargosCli (Car_Lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Estado, "
                   "Car_Fecha, Car_Unid, Ejer, Car_NFac, Car_SerFac) VALUES "
                   "(1, 25, 1, 'HONORARIOS', 100, 'S', ?, 1, '', '', ''), "
                   "(2, 25, 1, 'TASAS', 30, 'S', ?, 1, '', '', ''), "
                   "(3, 25, 998, 'PROVISIONES ', 50, 'S', ?, 1, '', '', ''), "
                   "(4, 26, 1, 'FACTURADO', 70, 'F', ?, 1, '2021', '12', 'A')",
                   {QDate(2021, 3, 1), QDate(2021, 3, 2), QDate(2021, 3, 3), QDate(2021, 2, 1)});
    e.bd().execute("INSERT INTO CargosCliHist (Car_Lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Estado, "
                   "Car_Fecha, Car_Unid) VALUES (1, 25, 1, 'DE 2019', 10, 'F', ?, 1)",
                   {QDate(2019, 5, 1)});
    MMain::RutaPrograma = e.raiz.path() + "/TNFAC21";
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    for (const char* f : {"LgescobSql16", "LImpCliTor", "LconasigTnSql", "LconasigTnAgr", "LcarcliSql", "LcarcliEmp"})
      EXPECT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/" + f + ".json",
                              MMain::RutaPrograma + "/informes/" + f + ".json"));
    pdf = e.raiz.path() + "/listado.pdf";
    listados::Imprime() = [this](const QString& tabla, const QString& informe, bool, QWidget*, const QString& orden) {
      QFile::remove(pdf);
      return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, orden, true, false, {}, {}, {}, {},
                                       pdf, false);
    };
  }
  ~Oficina() { listados::Imprime() = nullptr; }
  QString texto() {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  static void captura(QWidget& w, const char* nombre) {
    w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString(nombre) + ".png"));
  }
};

}  // namespace

TEST(frmCarCliVentana, ProvisionHistoricoYCaptura) {
  Oficina o;
  testing_support::ScriptedMessages msg;
  frmCarCli w;
  w.Carga();
  w.show();
  ASSERT_EQ(w.Filas().size(), 3u);  // pending of both clients; the invoiced one is not
  EXPECT_FALSE(w.Datfac->isVisible());
  // A new provision for client 25: the pending total 100 + 30 - 50 = 80,00.
  w.Anade();
  ASSERT_TRUE(w.fradat->isVisible());
  w.txtCodCli->setText("25");
  w.EnterCliente();
  EXPECT_EQ(w.txtCliente->text(), "GARCIA LOPEZ ANA");
  w.txtCodCon->setText("998");
  w.EnterConcepto();
  EXPECT_EQ(w.txtCargos->text(), "80,00");
  EXPECT_EQ(w.Txtcon->text(), "PROVISIONES ");
  EXPECT_FALSE(w.txtIva->isEnabled());
  w.txtImporte->setText("20");
  ASSERT_TRUE(w.GrabaCargo());
  EXPECT_EQ(o.e.valor("SELECT Car_EstadoAnt FROM CargosCli WHERE Car_Lin = 5").toString().trimmed(), "S");
  EXPECT_TRUE(w.fradat->isVisible());  // ready for the next charge
  EXPECT_EQ(w.txtUnid->text(), "1");
  w.Salir();
  EXPECT_FALSE(w.fradat->isVisible());
  EXPECT_EQ(w.Filas().size(), 4u);
  // The invoiced ones with their invoice frame.
  w.Cmbestado->setCurrentIndex(2);
  w.Cmbestado->activated(2);
  EXPECT_TRUE(w.Datfac->isVisible());
  ASSERT_EQ(w.Filas().size(), 1u);
  EXPECT_EQ(w.txtNFac->text(), "12");
  Oficina::captura(w, "frmCarCli");
  // "V Previa" shows the grid's own statement.
  listados::VistaPrevia vista;
  auto anterior = listados::MuestraVistaPrevia();
  listados::MuestraVistaPrevia() = [&](const listados::VistaPrevia& v) { vista = v; };
  w.TnTool1->BotBot1();
  listados::MuestraVistaPrevia() = anterior;
  EXPECT_EQ(vista.titulo, "CARGOS A CLIENTES");
  EXPECT_EQ(o.e.cuenta("(" + vista.consulta + ") v"), 1);
  // The history: Add is refused; Modify offers the move back.
  w.cmbEjer->setCurrentIndex(1);
  w.CambiaEjercicio(1);
  ASSERT_EQ(w.Filas().size(), 1u);
  msg.button(seam::Ok);
  w.Anade();
  EXPECT_EQ(msg.last().text, "Para añadir Cargos debe hacerlo desde la configuración de ejercicio actual.");
  msg.button(seam::Yes);
  w.Modifica();
  EXPECT_EQ(o.e.cuenta("CargosCliHist"), 0);
  EXPECT_EQ(o.e.cuenta("CargosCli WHERE Car_DesCon = 'DE 2019'"), 1);
  // A range panel: an inverted range keeps it open.
  w.CambiaEjercicio(0);
  w.AbrePanel(w.PicBorr);
  EXPECT_TRUE(w.PicBorr->isVisible());
  w.txtBFIni->setDate(QDate(2021, 3, 2));
  w.txtBFFin->setDate(QDate(2021, 3, 1));
  msg.button(seam::Ok);
  w.BorraRango();
  EXPECT_EQ(msg.last().text, "La fecha final debe ser mayor que la fecha incial.");
  EXPECT_TRUE(w.PicBorr->isVisible());
  w.Salir();
  EXPECT_FALSE(w.PicBorr->isVisible());
  w.close();
}

TEST(ListadosCargosVentana, PdfYCapturas) {
  Oficina o;
  o.e.bd().execute("INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_per, lin_fec, lin_fin, lin_bas, lin_cuo, "
                   "lin_rec, lin_ret, lin_dto, lin_iva) VALUES (25, 1, 'CONTABILIDAD', 'M', ?, ?, 100, 21, 0, 0, 0, 21), "
                   "(26, 2, 'NOMINAS', 'T', ?, ?, 40, 8.4, 0, 0, 0, 21)",
                   {QDate(2021, 1, 1), QDate(1900, 1, 1), QDate(2021, 3, 1), QDate(1900, 1, 1)});
  o.e.bd().execute("INSERT INTO LinAux (cli_cod, con_cod, Rangos, Puestos, RegG) VALUES (25, 1, '3', '2', 'S'), "
                   "(26, 2, '1', '1', 'N')");
  testing_support::ScriptedMessages msg;
  {
    FrmLCobros w;
    w.show();
    w.Txtmes->setValue(0);
    w.lblIni->show();
    EXPECT_TRUE(w.HacerListado(false));
    const QString t = o.texto();
    EXPECT_TRUE(t.contains("PREVISIÓN DE COBROS")) << t.toStdString();
    EXPECT_TRUE(t.contains("NOMINAS")) << t.toStdString();
    EXPECT_TRUE(t.contains("TODO EL AÑO")) << t.toStdString();
    Oficina::captura(w, "FrmLCobros");
  }
  {
    frmImpCliTor w;
    w.show();
    w.Txtfec->setDate(QDate(2021, 5, 31));
    EXPECT_TRUE(w.HacerListado(false));
    const QString t = o.texto();
    EXPECT_TRUE(t.contains("GARCIA LOPEZ ANA")) << t.toStdString();
    EXPECT_TRUE(t.contains("140,00")) << t.toStdString();
    Oficina::captura(w, "frmImpCliTor");
  }
  {
    FrmTnLisCon w;
    w.show();
    w.Txtfec[0]->setDate(QDate(2021, 1, 1));
    w.Txtfec[1]->setDate(QDate(2021, 12, 31));
    w.chkAgrAge->setChecked(true);
    EXPECT_TRUE(w.HacerListado(false));
    const QString t = o.texto();
    EXPECT_TRUE(t.contains("CONCEPTOS ASIGNADOS A CLIENTES POR AGENTE")) << t.toStdString();
    EXPECT_TRUE(t.contains("13,33")) << t.toStdString();  // 40 a quarter: 13,33 a month
    Oficina::captura(w, "FrmTnLisCon");
  }
  {
    frmLCarCli w;
    w.show();
    w.Txtfec[0]->setDate(QDate(2021, 1, 1));
    w.Txtfec[1]->setDate(QDate(2021, 12, 31));
    EXPECT_TRUE(w.HacerListado(false));
    const QString t = o.texto();
    EXPECT_TRUE(t.contains("CARGOS A CLIENTES")) << t.toStdString();
    EXPECT_TRUE(t.contains("Dudereado")) << t.toStdString();
    EXPECT_TRUE(t.contains("Sin Duderear")) << t.toStdString();
    // Reversed codes: the message, nothing printed.
    w.Txtcod[0]->setText("5");
    w.Txtcod[1]->setText("3");
    msg.button(seam::Ok);
    EXPECT_FALSE(w.HacerListado(false));
    EXPECT_EQ(msg.last().text, "El Nº de cliente final Es Inferior al cliente Inicial");
    Oficina::captura(w, "frmLCarCli");
  }
}

// The footer total under "Importe", a concept whose description is completed
// by hand, and the opener kept disabled while the window is open.
TEST(frmCarCliVentana, PieCompletarDescripcionYAbridor) {
  Oficina o;
  o.e.bd().execute("INSERT INTO Conceptos (con_cod, con_des, con_per, con_iva, con_imp1, con_imp2, con_esp) VALUES "
                   "(3, 'GESTION', 'M', 21, 10, 10, 'S')");
  testing_support::ScriptedMessages msg;
  QWidget abridor;
  abridor.setObjectName("AbridorCargos");
  ui::formularios::Registra(&abridor);
  auto* w = frmCarCli::Abre(0);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(abridor.isEnabled());
  // Plain sum of the rows, the provision as it stands: 100 + 30 + 50.
  w->chkTot->setChecked(true);
  EXPECT_EQ(w->lblTotal->text(), "180,00");
  EXPECT_TRUE(w->lblTotal->parentWidget()->isVisible());
  EXPECT_EQ(w->lblTotal->width(), w->tdbgCar->horizontalHeader()->sectionSize(6));
  // Not recomputed when the list changes; hidden when the box is cleared.
  w->Cmbestado->setCurrentIndex(3);
  w->Cmbestado->activated(3);
  EXPECT_EQ(w->lblTotal->text(), "180,00");
  w->chkTot->setChecked(false);
  EXPECT_FALSE(w->lblTotal->parentWidget()->isVisible());
  // con_esp other than "N": the description gets a blank and the caret at its end.
  w->Anade();
  w->txtCodCli->setText("25");
  w->EnterCliente();
  w->txtCodCon->setText("3");
  w->EnterConcepto();
  w->EntraDescripcion();
  EXPECT_EQ(w->Txtcon->text(), "GESTION ");
  EXPECT_EQ(w->Txtcon->cursorPosition(), w->Txtcon->text().size());
  w->txtCodCon->setText("1");  // con_esp "N": left as the concept has it
  w->EnterConcepto();
  w->EntraDescripcion();
  EXPECT_EQ(w->Txtcon->text(), "CONTABILIDAD");
  w->Salir();
  w->close();
  EXPECT_TRUE(abridor.isEnabled());
}

// The filter bar: a text filters its column, an amount from a figure on, a filter
// that finds nothing keeps the list shown, Exit takes the bar away.
TEST(frmCarCliVentana, BarraDeFiltro) {
  Oficina o;
  testing_support::ScriptedMessages msg;
  frmCarCli w;
  w.Carga();
  w.show();
  ASSERT_EQ(w.Filas().size(), 3u);
  w.TnTool1->BotFil();
  ASSERT_TRUE(w.celdaFiltro(0)->isVisible());
  w.celdaFiltro(4)->setText("TAS");
  ASSERT_EQ(w.Filas().size(), 1u);
  EXPECT_EQ(w.Filas()[0].des, "TASAS");
  w.celdaFiltro(4)->setText("TASZ");  // nothing: the rows shown stay
  ASSERT_EQ(w.Filas().size(), 1u);
  w.celdaFiltro(4)->clear();
  w.celdaFiltro(6)->setText("60");  // amounts from 60 on
  ASSERT_EQ(w.Filas().size(), 1u);
  EXPECT_EQ(w.Filas()[0].importe, 100);
  // A reload (a sort) keeps the filter typed.
  w.Orden = 7;
  w.CargaCargos();
  EXPECT_EQ(w.Filas().size(), 1u);
  w.Salir();  // Exit first takes the filter away
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.celdaFiltro(0)->isVisible());
  EXPECT_EQ(w.celdaFiltro(6)->text(), "");
  EXPECT_EQ(w.Filas().size(), 3u);
  w.close();
}

// The filter bar's look: the cell being searched marks its column's heading
// magenta and the others dark blue, and only the current cell is marked;
// back in the rows the whole row is marked; Exit puts the plain look back.
// The long description hides when the cursor leaves it and the description
// for another field, and stays while it moves between the two.
TEST(frmCarCliVentana, AspectoDelFiltroYDescripcionLarga) {
  Oficina o;
  testing_support::ScriptedMessages msg;
  frmCarCli w;
  w.Carga();
  w.show();
  w.activateWindow();
  QApplication::processEvents();
  auto cabecera = [&](int c) { return w.tdbgCar->horizontalHeaderItem(c)->foreground().color().rgb(); };
  w.TnTool1->BotFil();
  EXPECT_EQ(w.tdbgCar->selectionBehavior(), QAbstractItemView::SelectItems);
  EXPECT_EQ(cabecera(0), ComGrid::kCabeceraBuscada);
  w.celdaFiltro(4)->setFocus();
  EXPECT_EQ(cabecera(4), ComGrid::kCabeceraBuscada);
  EXPECT_EQ(cabecera(0), ComGrid::kCabeceraFiltro);
  EXPECT_EQ(w.tdbgCar->selectionModel()->selectedIndexes().size(), 1);
  w.tdbgCar->setFocus();
  EXPECT_EQ(w.tdbgCar->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(w.tdbgCar->selectionModel()->selectedIndexes().size(), w.tdbgCar->columnCount());
  w.Salir();
  EXPECT_FALSE(w.tdbgCar->horizontalHeaderItem(4)->data(Qt::ForegroundRole).isValid());

  w.Anade();
  w.txtCodCli->setText("25");
  w.EnterCliente();
  w.txtCodCon->setText("1");
  w.EnterConcepto();
  w.txtDescrip->setPlainText("TEXTO LARGO");
  w.Txtcon->setFocus();
  ASSERT_TRUE(w.txtDescrip->isVisible());
  w.txtDescrip->setFocus();  // between the two: stays
  EXPECT_TRUE(w.txtDescrip->isVisible());
  w.Txtcon->setFocus();
  EXPECT_TRUE(w.txtDescrip->isVisible());
  w.txtImporte->setFocus();  // elsewhere: hidden
  EXPECT_FALSE(w.txtDescrip->isVisible());
  w.Txtcon->setFocus();
  w.txtDescrip->setFocus();
  ASSERT_TRUE(w.txtDescrip->isVisible());
  w.txtImporte->setFocus();
  EXPECT_FALSE(w.txtDescrip->isVisible());
  w.Salir();
  w.close();
}

namespace {
void tecla(QWidget* w, int k, const QString& texto = {}, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QKeyEvent p(QEvent::KeyPress, k, m, texto);
  QCoreApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, k, m, texto);
  QCoreApplication::sendEvent(w, &r);
}
}  // namespace

// The history's right-button menu brings a charge back after its question;
// "&Cambiar " is one drop-down button, disabled when the history is chosen.
TEST(frmCarCliVentana, MenuDelHistoricoYBotonCambiar) {
  Oficina o;
  testing_support::ScriptedMessages msg;
  frmCarCli w;
  w.Carga();
  w.show();
  ASSERT_NE(w.cmdCambiar->menu(), nullptr);
  QStringList entradas;
  for (QAction* a : w.cmdCambiar->menu()->actions()) entradas << a->text();
  EXPECT_EQ(entradas, (QStringList{"Estado", "Fecha de Cargo"}));
  EXPECT_EQ(w.cmdCambiar->text(), "&Cambiar ");
  EXPECT_TRUE(w.cmdCambiar->isEnabled());
  w.mnuCambiarFecha->trigger();
  EXPECT_TRUE(w.PicFechaCargo->isVisible());
  EXPECT_FALSE(w.cmdCambiar->isEnabled());
  w.Salir();
  EXPECT_TRUE(w.cmdCambiar->isEnabled());
  // On the current charges the right button offers nothing.
  Q_EMIT w.tdbgCar->customContextMenuRequested(QPoint(5, 5));
  EXPECT_FALSE(w.mnuemer->isVisible());

  w.Cmbestado->setCurrentIndex(3);  // "Todos": the archived charge is invoiced
  w.cmbEjer->setCurrentIndex(1);
  w.CambiaEjercicio(1);
  ASSERT_EQ(w.Filas().size(), 1u);
  EXPECT_FALSE(w.cmdCambiar->isEnabled());
  Q_EMIT w.tdbgCar->customContextMenuRequested(QPoint(5, 5));
  ASSERT_TRUE(w.mnuemer->isVisible());
  EXPECT_EQ(w.mnuCambia->text(), "Cambiar Cargo a Ejercicio actual");
  w.mnuemer->hide();
  msg.button(seam::No);
  w.mnuCambia->trigger();
  EXPECT_EQ(msg.last().text, "¿Desea cambiar el cargo al ejercicio actual?");
  EXPECT_EQ(msg.last().style, 4 + 32);
  EXPECT_EQ(o.e.cuenta("CargosCliHist"), 1);
  msg.button(seam::Yes);
  w.mnuCambia->trigger();
  EXPECT_EQ(o.e.cuenta("CargosCliHist"), 0);
  EXPECT_EQ(o.e.valor("SELECT Car_Lin FROM CargosCli WHERE Car_DesCon = 'DE 2019'").toInt(), 5);
  EXPECT_TRUE(w.Filas().empty());
  Q_EMIT w.tdbgCar->customContextMenuRequested(QPoint(5, 5));  // an empty list: no menu
  EXPECT_FALSE(w.mnuemer->isVisible());
  // Still on the history, closing a panel gives "&Cambiar " back.
  w.TnTool1->BotBot2();
  ASSERT_TRUE(w.PicEstado->isVisible());
  w.Salir();
  EXPECT_TRUE(w.cmdCambiar->isEnabled());
  w.close();
}

// The keys of the entry: the long description refuses the apostrophe and
// Enter goes on to the units (to the grid when the entry is closed); Enter in
// the employee validates it; "Pedir código empleado" puts the employee into
// the Tab order and moves the focus; Enter in the state combo goes to the
// grid; the outlay leaves the Tab order when it is read-only.
TEST(frmCarCliVentana, TeclasDeLaEntrada) {
  Oficina o;
  o.e.bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (3, 'MARTA')");
  o.e.bd().execute("UPDATE CargosCli SET Car_DesLA = 'LARGA' WHERE Car_Lin = 1");
  testing_support::ScriptedMessages msg;
  frmCarCli w;
  w.Carga();
  w.show();
  w.activateWindow();
  QApplication::processEvents();
  auto foco = [] { return QApplication::focusWidget(); };
  EXPECT_FALSE(w.txtEmp->focusPolicy() & Qt::TabFocus);  // not ticked at load: out of the Tab order

  w.Cmbestado->setFocus();
  tecla(w.Cmbestado, Qt::Key_Return);
  EXPECT_EQ(foco(), w.tdbgCar);

  // With the entry closed, Enter in the long description goes back to the grid.
  ASSERT_TRUE(w.lblDescripcion->isVisible());
  w.txtDescrip->show();
  w.txtDescrip->setFocus();
  tecla(w.txtDescrip, Qt::Key_Return);
  EXPECT_EQ(foco(), w.tdbgCar);

  // Ticking the box while browsing: in the Tab order, focus on the grid.
  w.chkPedEmp->setFocus();
  w.chkPedEmp->setChecked(true);
  EXPECT_TRUE(w.txtEmp->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(foco(), w.tdbgCar);

  w.Anade();
  w.txtCodCli->setText("25");
  w.EnterCliente();
  w.txtCodCon->setText("1");
  w.EnterConcepto();
  // Clearing it with the entry open: out of the Tab order, focus on the client.
  w.chkPedEmp->setChecked(false);
  EXPECT_FALSE(w.txtEmp->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(foco(), w.txtCodCli);
  w.chkPedEmp->setChecked(true);

  tecla(w.Txtcon, Qt::Key_F4);
  ASSERT_EQ(foco(), w.txtDescrip);
  w.txtDescrip->clear();
  for (const QString c : {"O", "'", "K"}) tecla(w.txtDescrip, int(c[0].unicode()), c);  // Key_O, Key_Apostrophe, Key_K
  EXPECT_EQ(w.txtDescrip->toPlainText(), "OK");
  tecla(w.txtDescrip, Qt::Key_Return, "\r", Qt::ShiftModifier);  // a line break stays possible
  EXPECT_EQ(foco(), w.txtDescrip);
  tecla(w.txtDescrip, Qt::Key_Return, "\r");
  EXPECT_EQ(foco(), w.txtUnid);

  // Enter in the employee: an unknown one is refused with 0, a known one passes.
  w.txtEmp->setFocus();
  w.txtEmp->setText("99");
  tecla(w.txtEmp, Qt::Key_Return);
  EXPECT_EQ(w.txtEmp->text(), "0");
  EXPECT_EQ(foco(), w.txtEmp);
  w.txtEmp->setText("3");
  tecla(w.txtEmp, Qt::Key_Return);
  EXPECT_EQ(w.txtEmp->text(), "3");
  EXPECT_NE(foco(), w.txtEmp);
  // Not asked: Enter leaves 0 whatever was typed.
  w.chkPedEmp->setChecked(false);
  w.txtEmp->setFocus();
  w.txtEmp->setText("3");
  tecla(w.txtEmp, Qt::Key_Return);
  EXPECT_EQ(w.txtEmp->text(), "0");

  // The outlay rule: VAT 21 locks the outlay and takes it out of the Tab
  // order; VAT 0 with no outlay default of the concept opens it again.
  w.txtIva->setFocus();
  w.txtIva->setText("21");
  w.txtImporte->setFocus();
  EXPECT_TRUE(w.Txtsup->isReadOnly());
  EXPECT_FALSE(w.Txtsup->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(w.Txtsup->text(), "N");
  w.txtIva->setFocus();
  w.txtIva->setText("0");
  w.txtImporte->setFocus();
  EXPECT_FALSE(w.Txtsup->isReadOnly());
  EXPECT_TRUE(w.Txtsup->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(w.Txtsup->text(), "S");
  w.Salir();
  w.close();
}

// Putting back an invoiced charge that another workstation deleted since the
// list was read says so; the list then shows what the table holds.
TEST(frmCarCliVentana, RevertirUnCargoBorradoPorOtroPuesto) {
  Oficina o;
  testing_support::ScriptedMessages msg;
  frmCarCli w;
  w.Carga();
  w.show();
  w.Cmbestado->setCurrentIndex(2);
  w.Cmbestado->activated(2);
  ASSERT_EQ(w.Filas().size(), 1u);
  {
    db::Connection otro(o.e.servidor.connectionString("TnEmp7"));
    otro.execute("DELETE FROM CargosCli WHERE Car_Lin = 4");
  }
  msg.button(seam::Yes).button(seam::Ok);
  w.Modifica();
  ASSERT_EQ(msg.asked().size(), 2u);
  EXPECT_EQ(msg.last().text, "El cargo ya no existe: otro puesto lo ha borrado. No se ha cambiado el estado.");
  EXPECT_TRUE(w.Filas().empty());
  EXPECT_FALSE(w.fradat->isVisible());
  w.close();
}

// The windows of the payment-bank change, the employee code, the auxiliary
// data of delivery notes and the grouped invoicing: what they show, their
// keys and their hand-over to the logic; a screenshot of each.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/tools/frmAlbAux.h"
#include "invoicing/tools/frmCambBAbono.h"
#include "invoicing/tools/frmCambBAbonoLogica.h"
#include "invoicing/tools/frmCodEmpleado.h"
#include "invoicing/tools/frmFacAgr.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using frmduderea_prueba::Oficina;
using testing_support::ScriptedMessages;

namespace {

void tecla(QWidget* w, int key) {
  QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &r);
}

void foto(QWidget& w, const QString& nombre) {
  w.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/" + nombre + ".png"));
}

// F1 with no manual installed names the manual it would open.
void ayuda(QWidget* w, const QString& manual) {
  ScriptedMessages m;
  m.button(1);
  tecla(w, Qt::Key_F1);
  ASSERT_FALSE(m.asked().empty());
  EXPECT_TRUE(m.last().text.startsWith("No existe el fichero de ayuda: " + manual)) << m.last().text.toStdString();
}

TEST(VentanasOpciones, CambioDeBancoDeAbono) {
  Oficina o;
  o.cabecera("01", 2021, 5, 1, QDate::currentDate(), 1, 1, 0);
  frmCambBAbono w;
  EXPECT_EQ(w.windowTitle(), "Cambio Banco Abono en Zerorivu");
  ASSERT_EQ(w.Cmbbanco->count(), 1);
  EXPECT_TRUE(w.Cmbbanco->currentText().startsWith("1 -"));
  EXPECT_EQ(w.Txtser1->text(), "00");
  EXPECT_EQ(w.Txtser2->text(), "ZZ");
  EXPECT_EQ(w.Txttra3->text(), "999999");
  EXPECT_EQ(w.Txtfec0->Value().day(), 1);
  foto(w, "tools_frmCambBAbono");
  ayuda(&w, "ManualDuderea09.pdf");

  ScriptedMessages m;
  // An emptied series with the pick list left: "00" back, the check fails;
  // a series chosen passes.
  m.allowUnscripted();
  QString serie;
  EXPECT_FALSE(CambBAbono::ValidaSerie(serie, "00", [] { return QString("-1"); }));
  EXPECT_EQ(serie, "00");
  serie.clear();
  EXPECT_TRUE(CambBAbono::ValidaSerie(serie, "ZZ", [] { return QString("01"); }));
  EXPECT_EQ(serie, "01");
  EXPECT_TRUE(w.ValidaSerie(2));  // typed: not looked up
  w.Txttra2->setText("200");
  w.Txttra3->setText("100");
  EXPECT_FALSE(w.Actualizar());
  EXPECT_EQ(m.last().text, "La duderea inicial no puede ser mayor que la final.");
  // Answered No: nothing changes, the window stays.
  w.Txttra2->setText("0");
  w.Txttra3->setText("999999");
  m.clear();
  ScriptedMessages no;
  no.button(7);
  EXPECT_FALSE(w.Actualizar());
  EXPECT_EQ(no.last().text, QString::fromUtf8("¿Desea cambiar el banco de abono a las zerorivu del rango?"));
  EXPECT_NE(o.valor("SELECT Fac_ban FROM CabFac WHERE Fac_cod = 5 AND Ejer = 2021").toInt(), 1);
  ScriptedMessages si;
  si.button(6).button(1);
  EXPECT_TRUE(w.Actualizar());
  EXPECT_EQ(si.last().text, QString::fromUtf8("Proceso de actualización terminado."));
  EXPECT_EQ(o.valor("SELECT Fac_ban FROM CabFac WHERE Fac_cod = 5 AND Ejer = 2021").toInt(), 1);
}

TEST(VentanasOpciones, CodigoDeEmpleado) {
  Oficina o;
  MMain::NomEquipo = "PUESTO1";
  {
    frmCodEmpleado w("3");
    EXPECT_EQ(w.windowTitle(), "Empleados.");
    EXPECT_EQ(w.findChild<QLabel*>("lblUsuario")->text(), "PUESTO1");
    EXPECT_EQ(w.txtCodEmp->text(), "3");
    foto(w, "tools_frmCodEmpleado");
    ayuda(&w, "ManualDuderea09.pdf");
    w.Aceptar();
    EXPECT_EQ(w.Tag, "3");  // accepted untouched: the code it was given
  }
  frmCodEmpleado w("3");
  w.Salir();
  EXPECT_EQ(w.Tag, "");
}

TEST(VentanasOpciones, DatosAuxiliaresDeAlbaranes) {
  Oficina o;
  o.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Alb_Proy, Alb_NumPedido) VALUES "
                 "(2021, 'A', 3, '01', 'OBRA NUEVA', NULL), (2021, 'P', 4, '01', NULL, 'P-77')");
  {
    // F11: the project; Grabar keeps the order columns as they were.
    frmAlbAux w({"01", 3, 2021, "A"}, true);
    EXPECT_EQ(w.windowTitle(), "Datos Auxiliares De  Albaranes");
    EXPECT_EQ(w.Marco->title(), " Proyecto ");
    foto(w, "tools_frmAlbAux_proyecto");
    EXPECT_TRUE(w.txtProyecto->isVisible());
    EXPECT_FALSE(w.txtNPed->isVisible());
    EXPECT_EQ(w.txtProyecto->toPlainText(), "OBRA NUEVA");
    w.txtProyecto->setPlainText("OBRA VIEJA");
    w.GrabaDatos(true);
    EXPECT_EQ(o.valor("SELECT Alb_Proy FROM CabAlb WHERE Alb_Tipo = 'A'").toString().trimmed(), "OBRA VIEJA");
    EXPECT_EQ(o.valor("SELECT COALESCE(Alb_NumPedido, '') FROM CabAlb WHERE Alb_Tipo = 'A'").toString().trimmed(), "");
  }
  {
    // F10 on a quote: the order; Esc changes nothing; F1 the quotes manual.
    frmAlbAux w({"01", 4, 2021, "P"}, false);
    EXPECT_EQ(w.windowTitle(), "Datos Auxiliares De  Presupuestos");
    EXPECT_EQ(w.Marco->title(), " Datos del Pedido");
    foto(w, "tools_frmAlbAux_pedido");
    EXPECT_FALSE(w.txtProyecto->isVisible());
    EXPECT_EQ(w.txtNPed->text(), "P-77");
    ayuda(&w, "ManualPresupuestos09.pdf");
    w.txtNPed->setText("CAMBIADO");
    tecla(&w, Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(o.valor("SELECT Alb_NumPedido FROM CabAlb WHERE Alb_Tipo = 'P'").toString().trimmed(), "P-77");
  }
  EXPECT_TRUE(frmAlbAux::Manual("A").endsWith("\\Vazide\\ManualAlbaranes09.pdf#page=2"));
}

TEST(VentanasOpciones, DudereacionAgrupada) {
  Oficina o;
  ScriptedMessages m;
  m.allowUnscripted();
  FacAgr::GrabaOpciones({1, 0, 1, 1, 0, 1, 0});
  const FacAgr::RutinasExpediente previas = FacAgr::Rutinas();
  std::vector<std::pair<std::int64_t, std::int32_t>> llamadas;
  FacAgr::Rutinas().DudereaExpedienteAgrupado = [&](std::int64_t exp, const QDate&, const QString&, std::int32_t h,
                                                    std::int32_t h2, int ejer, std::int32_t nfac,
                                                    const QString& serie, bool nueva, QStringList&) {
    EXPECT_EQ(h, 11);
    EXPECT_EQ(h2, 12);
    llamadas.push_back({exp, nfac});
    if (nueva) o.cabecera(serie, ejer, nfac, 1, QDate(ejer, 6, 1), 1, 1, 0);
    return true;
  };
  o.principal().execute("UPDATE Series SET ser_numfac = 0");
  for (int i = 1; i <= 3; ++i) {
    o.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_clic, Exp_age, Exp_Serie, Exp_fag, Exp_est, Exp_fin) "
                   "VALUES (?,?,?,1,'01','S',1,?)",
                   {i, i == 2 ? 8 : 7, i == 2 ? 8 : 7, QDate(2021, 5, 1)});
    o.bd().execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_lfac, Lin_lest) VALUES (?, 1, 'S', '1')", {i});
  }
  frmFacAgr* w = frmFacAgr::Abre(11, 12);
  EXPECT_EQ(frmFacAgr::Abre(11, 12), w);  // one instance
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Dudereación Agrupada"));
  EXPECT_TRUE(w->Chklinea->isChecked());
  EXPECT_TRUE(w->optLinea1->isChecked());
  EXPECT_TRUE(w->chkAgrCon->isChecked());
  EXPECT_FALSE(w->chkBastidor->isEnabled());  // no vehicle data
  EXPECT_EQ(w->Txtcli1->text(), "999999");
  EXPECT_EQ(w->TxtNfac->text(), "0");
  foto(*w, "tools_frmFacAgr");
  ayuda(w, "ManualDuderea09.pdf");
  // A range field with letters.
  m.clear();
  w->Txtfac0->setText("X");
  tecla(w->Txtfac0, Qt::Key_Return);
  EXPECT_EQ(m.last().text, QString::fromUtf8(" Sólo se permiten datos numéricos en el Campo actual"));
  w->Txtfac0->setText("1");
  w->Txtfec->setValue(QDate(2021, 6, 1));
  w->Chklinea->click();  // the line options off, written with the run
  EXPECT_FALSE(w->optLinea0->isEnabled());
  const FacAgr::Resultado r = w->Aceptar();
  EXPECT_EQ(r.fin, FacAgr::Fin::Terminado);
  EXPECT_EQ(r.dudereas, 2);
  EXPECT_EQ(m.last().text, "Proceso Terminado");
  EXPECT_EQ((std::vector<std::pair<std::int64_t, std::int32_t>>{{1, 1}, {3, 1}, {2, 2}}), llamadas);
  EXPECT_EQ(FacAgr::LeeOpciones().Linea, 0);
  EXPECT_EQ(w->Txtfec->Value(), QDate::currentDate());  // reset
  w->chkTit->setChecked(false);
  w->Salir();
  EXPECT_EQ(FacAgr::LeeOpciones().Titular, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  FacAgr::Rutinas() = previas;
}

}  // namespace

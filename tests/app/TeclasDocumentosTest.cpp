// The keys of the transfer and the registration document as the user gives
// them, from the box that has the focus, whatever holds it (at a large font
// the window's boxes sit in a scroll area): Page Down saves the document. A
// list reached with Enter (the program's move, not the user's choice) does
// not turn with the wheel: the wheel scrolls the document and the saved
// document keeps the list's value. On the real screen (scripts/real-screen.sh,
// at any --pt, and --vnc) the keys and the wheel go through the X server or
// the VNC viewer; elsewhere as Qt's events.

#include "traffic/TraficoPrueba.h"
#include "support/PantallaReal.h"
#include "support/ScriptedMessages.h"
#include "traffic/documents/frmDocMat.h"
#include "traffic/transfers/frmDocTrans.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Pantalla.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testing_support::EnPantallaReal;

// Waits, the events going on, until `hecho` holds or 10 s went by.
bool espera(const std::function<bool()>& hecho) {
  QElapsedTimer t;
  t.start();
  while (!hecho() && t.elapsed() < 10000) testing_support::esperaReal(20);
  return hecho();
}

// Page Down as the user presses it, to the box with the focus.
void avPag(QWidget* w) {
  if (testing_support::EnVnc()) {
    constexpr quint32 kNext = 0xff56;  // X's keysym of Page Down
    testing_support::VisorVnc::el().tecla(kNext, true);
    testing_support::VisorVnc::el().tecla(kNext, false);
    testing_support::esperaReal();
    return;
  }
  testing_support::teclaUsuario(w, "Next", Qt::Key_PageDown);
}

struct TeclasDocumentos : ::testing::Test {
  trafico_prueba::Trafico e;
  testing_support::ScriptedMessages msgs;
  void SetUp() override {
    msgs.allowUnscripted();
    ui::FijaAreaPantalla(QRect(0, 0, 1280, 800));
    ui::AjustaVentanasAlAbrir();
    e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_TipoE, Exp_cli, Exp_clic, Exp_ref, Exp_Serie, "
                   "Exp_ges, Exp_CAviso, Exp_des) VALUES (12, 0, 'G', 5, 5, '1234BCD', 'A', 0, 0, "
                   "'TRANSFERENCIA DE UN TURISMO')");
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (5, '11111111H', 0)");
    e.bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_Valor, Ref_AnoVal, Ref_mat) VALUES "
                   "('1234BCD', 'VOLKSWAGEN', 'GOLF', 15000.50, 2020, ?)",
                   {QDateTime(QDate(2018, 3, 15), QTime(0, 0))});
  }
  void TearDown() override { ui::FijaAreaPantalla({}); }

  // Shown in front and given the keyboard, as the user finds it.
  static void enFrente(QWidget& w) {
    w.show();
    w.raise();
    w.activateWindow();
    EXPECT_TRUE(espera([&w] { return w.isActiveWindow(); }));
    testing_support::esperaReal();
  }

  // A click into the box, brought into view first where the window scrolls.
  static void clicEn(QWidget* caja) {
    for (QWidget* p = caja->parentWidget(); p; p = p->parentWidget())
      if (auto* a = qobject_cast<QScrollArea*>(p)) a->ensureWidgetVisible(caja);
    testing_support::esperaReal();
    testing_support::clicUsuario(caja);
    // (A click on a list opens it: closed again, the focus is back in it.)
    EXPECT_TRUE(espera([caja] {
      if (auto* l = qobject_cast<QComboBox*>(caja); l && l->view()->isVisible()) l->hidePopup();
      QWidget* f = QApplication::focusWidget();
      return f && (f == caja || caja->isAncestorOf(f));
    })) << caja->objectName().toStdString();
  }

  // The first box of the window the user can type into.
  static QLineEdit* primeraCaja(QWidget& w) {
    for (QLineEdit* l : w.findChildren<QLineEdit*>())
      if (l->isVisible() && l->isEnabled() && !l->isReadOnly() && !qobject_cast<QComboBox*>(l->parentWidget()))
        return l;
    return nullptr;
  }

  // The offices and the buyer a save of the transfer needs.
  static void completaTransferencia(frmDocTrans& w) {
    w.logica().Provincia = [](QString& c) { return c == "27" ? QString("LUGO") : QString(); };
    w.logica().Administracion = [](const QString&, QString& c) { return c.isEmpty() ? QString() : QString("ADM"); };
    w.txtCProv->setText("27");
    w.txtCAdmon->setText("27");
    w.txtCDeleg->setText("27600");
    w.txtNComp->setText("22222222J");
  }

  QString dichos() const {
    QStringList t;
    for (const auto& r : msgs.asked()) t << r.text;
    return t.join(" | ");
  }
};

TEST_F(TeclasDocumentos, AvPagDesdeLaCajaConElFocoGrabaCadaDocumento) {
  struct Caso {
    const char* ventana;
    std::function<std::unique_ptr<QWidget>()> abre;
    const char* guardado;
  };
  const Caso casos[] = {
      {"frmDocTrans",
       [] {
         auto w = std::make_unique<frmDocTrans>();
         trafico_prueba::cargaTransferencia(*w);
         completaTransferencia(*w);
         return std::unique_ptr<QWidget>(std::move(w));
       },
       "SELECT COUNT(*) FROM DocTrans WHERE Trans_Exp = 12"},
      {"frmDocMat",
       [] {
         auto w = std::make_unique<frmDocMat>();
         w->PonMiembro("Matricula", "1234BCD");
         w->PonMiembro("Expediente", 12);
         w->PonMiembro("CodCli", 5);
         EXPECT_TRUE(w->Carga());
         // The office and the fee a save needs.
         w->logica().Provincia = [](const QString& c, QString& jef) {
           if (c == "32") jef = "OURENSE";
           return c == "32" ? c : QString();
         };
         w->logica().CompruebaTasa = [](const QString& t) { return t; };
         w->findChild<QLineEdit*>("txtCProv")->setText("32");
         w->findChild<QLineEdit*>("txtTasa")->setText("T1");
         return std::unique_ptr<QWidget>(std::move(w));
       },
       "SELECT COUNT(*) FROM DocMat WHERE Mat_Exp = 12"},
  };
  // From a text box (a new document), then from a list (the stored one: the
  // list keeps its value).
  for (const Caso& c : casos)
    for (const bool lista : {false, true}) {
      SCOPED_TRACE(std::string(c.ventana) + (lista ? " / list" : " / box"));
      std::unique_ptr<QWidget> w = c.abre();
      enFrente(*w);
      if (auto* t = qobject_cast<frmDocTrans*>(w.get())) {
        ASSERT_TRUE(t->PrimeraActivacion());
      }
      QWidget* caja = primeraCaja(*w);
      if (lista)
        for (QComboBox* l : w->findChildren<QComboBox*>())
          if (l->isVisible() && l->isEnabled() && l->count() >= 2 && l->currentIndex() < l->count() - 1) {
            caja = l;
            break;
          }
      ASSERT_TRUE(caja);
      auto* combo = qobject_cast<QComboBox*>(caja);
      ASSERT_EQ(combo != nullptr, lista);
      const int valor = combo ? combo->currentIndex() : -1;
      clicEn(caja);
      testing_support::PantallazoReal(
          QStringLiteral("avpag_%1_%2").arg(QString::fromLatin1(c.ventana).toLower()).arg(lista ? "lista" : "caja"));
      avPag(w.get());
      EXPECT_TRUE(espera([&w] { return !w->isVisible(); })) << "not saved; said: " << dichos().toStdString();
      EXPECT_EQ(e.bd().query(QString::fromLatin1(c.guardado))->value(0).toInt(), 1);
      if (combo) {
        EXPECT_EQ(combo->currentIndex(), valor) << combo->objectName().toStdString();
      }
    }
}

TEST_F(TeclasDocumentos, UnaListaAlcanzadaConEnterNoGiraConLaRueda) {
  frmDocTrans w;
  trafico_prueba::cargaTransferencia(w);
  completaTransferencia(w);
  enFrente(w);
  ASSERT_TRUE(w.PrimeraActivacion());  // as its opening does, once shown
  auto* admon = w.findChild<QLineEdit*>("txtCDeleg");
  auto* tipo = w.findChild<QComboBox*>("CmbTipoTrans");
  ASSERT_TRUE(admon && tipo);
  ASSERT_EQ(tipo->currentIndex(), 0);
  clicEn(admon);
  // Enter, box after box, to the list.
  for (int i = 0; i < 4 && QApplication::focusWidget() != tipo; ++i) {
    QWidget* antes = QApplication::focusWidget();
    testing_support::teclaUsuario(&w, "Return", Qt::Key_Return);
    espera([antes] { return QApplication::focusWidget() != antes; });
  }
  ASSERT_EQ(QApplication::focusWidget(), tipo) << "the focus is in "
                                                << (QApplication::focusWidget()
                                                        ? QApplication::focusWidget()->objectName().toStdString()
                                                        : std::string("nothing"));
  QScrollArea* area = nullptr;
  for (QWidget* p = tipo->parentWidget(); p && !area; p = p->parentWidget()) area = qobject_cast<QScrollArea*>(p);
  const int desplazado = area ? area->verticalScrollBar()->value() : 0;
  const bool puedeBajar = area && area->verticalScrollBar()->value() < area->verticalScrollBar()->maximum();
  testing_support::ruedaUsuario(tipo, 2);
  testing_support::esperaReal();
  testing_support::PantallazoReal("rueda_tras_enter");
  EXPECT_EQ(tipo->currentIndex(), 0) << tipo->currentText().toStdString();
  EXPECT_EQ(QApplication::focusWidget(), tipo);
  // The document scrolled under the pointer instead, where it can (Qt's VNC
  // screen is left out: its wheel moved no scroll area in these runs).
  if (puedeBajar && !testing_support::EnVnc()) {
    EXPECT_GT(area->verticalScrollBar()->value(), desplazado);
  }
  auto* grabar = w.findChild<QAbstractButton*>("BotGra");
  ASSERT_TRUE(grabar);
  // "Grabar", or where the screen does not show it, Page Down from the list
  // (the list keeps its value).
  const QRect pantalla = w.screen() ? w.screen()->geometry() : QRect(0, 0, 1280, 800);
  if (!EnPantallaReal() || pantalla.contains(grabar->mapToGlobal(grabar->rect().center())))
    testing_support::clicUsuario(grabar);
  else
    avPag(&w);
  EXPECT_TRUE(espera([&w] { return !w.isVisible(); })) << "not saved; said: " << dichos().toStdString();
  auto rs = e.bd().query("SELECT Trans_TipoTrans FROM DocTrans WHERE Trans_Exp = 12");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toString().trimmed(), "0");
}

}  // namespace

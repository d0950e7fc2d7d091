// The delivery-note window offscreen: a client delivery note from F2 through a
// saved line to a payment on account, each kind of window and each prompt,
// with screenshots.
#include "invoicing/albaranes/AlbaranPrueba.h"
#include "invoicing/albaranes/DialogosAlbaran.h"
#include "invoicing/albaranes/FrmAlbaran1.h"
#include "invoicing/albaranes/frmEleForma.h"
#include "invoicing/window/MenuDuderea.h"
#include "invoicing/masters/Frmbran.h"
#include "invoicing/masters/frmGTFacAlb.h"
#include "invoicing/window/AperturasDuderea.h"
#include "startup/FElegirEmpresaLogica.h"
#include "startup/Frmini1.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/dialogs/TablaTeclas.h"
#include "foundation/Estado.h"
#include "support/CajasTecleo.h"
#include "support/OtroPuestoMientras.h"
#include "support/PantallaReal.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <iostream>
#include <QSet>
#include <QPointer>
#include <QKeySequence>

using albaran_prueba::cabecera;
using albaran_prueba::cliente;
using albaran_prueba::fila;
using albaran_prueba::proveedor;
using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

namespace {

// A key pressed and let go, as the user gives it.
void tecla(QWidget* w, int k) {
  QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
  QKeyEvent r(QEvent::KeyRelease, k, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &r);
}
void escribe(QLineEdit* e, const QString& t) { e->setText(t); }
// Keys as a user presses them: each character, then Enter.
void teclea(QWidget* w, const QString& t) {
  for (const QChar c : t) {
    QKeyEvent p(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Slash, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &p);
  }
  tecla(w, Qt::Key_Return);
}
QString captura(const QString& nombre) { return QCoreApplication::applicationDirPath() + "/" + nombre + ".png"; }

struct Ventana : ::testing::Test {
  Empresa e;
  ScriptedMessages m;
  Albaranes::VentanasAlbaran anterior = Albaranes::AperturasAlbaran();
  void SetUp() override {
    MMain::DecimalesEmpresa = 2;
    MMain::NomEmpresa = "ACME";
    cliente(e, 5, "CLIENTE CINCO");
    proveedor(e, 9, "PROVEEDOR NUEVE");
    e.principal().execute(
        "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021,7,'01','GENERAL',0,'A')");
  }
  // The window shown with a new client delivery note (F2) of client 5 on
  // 01/03/2021 and its series: the line frame open for the first line.
  static void notaNueva(FrmAlbaran1& w) {
    w.resize(1000, 640);
    w.show();
    tecla(w.TxtNAlb, Qt::Key_F2);
    w.txtFecAlb->setValue(QDate(2021, 3, 1));
    escribe(w.txtDCli, "5");
    tecla(w.txtDCli, Qt::Key_Return);
    tecla(w.Txtser, Qt::Key_Return);
  }
  // A line of free text typed box after box and saved by Enter in its last box.
  static void lineaTecleada(FrmAlbaran1& w, const QString& des, const QString& precio) {
    escribe(w.Txtcon, "0");
    tecla(w.Txtcon, Qt::Key_Return);
    escribe(w.Txtdes, des);
    escribe(w.Txtuds, "1");
    escribe(w.txtBas, precio);
    escribe(w.txtIva, "21");
    tecla(w.txtIva, Qt::Key_Return);
    tecla(w.txtRec, Qt::Key_Return);
  }
  void TearDown() override {
    Albaranes::AperturasAlbaran() = anterior;
    MMain::DecimalesEmpresa = 0;
    MMain::NomEmpresa.clear();
  }
};

// A blank note (the number box enabled): F2 in the number, and Insert in it
// or in the window, make the next note, as the header toolbar's add does.
TEST_F(Ventana, F2EInsertEnElNumeroCreanElAlbaran) {
  struct Caso {
    const char* que;
    int tecla;
    bool enLaVentana;
  };
  int numero = 0;
  for (const Caso& c : {Caso{"F2", Qt::Key_F2, false}, Caso{"Insert", Qt::Key_Insert, false},
                        Caso{"Insert en la ventana", Qt::Key_Insert, true}}) {
    SCOPED_TRACE(c.que);
    FrmAlbaran1 w("A", "C");
    w.resize(1000, 640);
    w.show();
    ASSERT_TRUE(w.TxtNAlb->isEnabled());
    tecla(c.enLaVentana ? static_cast<QWidget*>(&w) : w.TxtNAlb, c.tecla);
    EXPECT_EQ(w.TxtNAlb->text(), QString::number(++numero));
    EXPECT_FALSE(w.TxtNAlb->isEnabled());
    EXPECT_EQ(e.cuenta(QString("CabAlb WHERE Alb_Cod=%1 AND Cli_Cod=0").arg(numero)), 1);  // reserved
    // Once the note is made the number box is closed: Insert makes no other.
    tecla(w.txtFecAlb, Qt::Key_Insert);
    EXPECT_EQ(e.cuenta("CabAlb"), numero);
  }
}

TEST_F(Ventana, AlbaranDeClienteDeF2ACobro) {
  m.allowUnscripted();
  double aCobrar = 0;
  Albaranes::AperturasAlbaran().Cobro = [&](std::int32_t, double importe) {
    aCobrar = importe;
    Albaranes::ResultadoCobro r;
    r.ImpCob = importe;
    return r;
  };
  FrmAlbaran1 w("A", "C");
  w.resize(1000, 640);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Fichero de Albaranes. [ Empresa: 7 - ACME ]");
  EXPECT_EQ(w.TxtCrea->text(), "1");
  tecla(w.TxtNAlb, Qt::Key_F2);
  EXPECT_EQ(w.TxtNAlb->text(), "1");
  EXPECT_FALSE(w.TxtNAlb->isEnabled());
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Cod=1 AND Cli_Cod=0"), 1);  // reserved
  w.txtFecAlb->setValue(QDate(2021, 3, 1));
  escribe(w.txtDCli, "5");
  tecla(w.txtDCli, Qt::Key_Return);
  EXPECT_EQ(w.txtNCli->text(), "CLIENTE CINCO");
  EXPECT_EQ(w.Txtser->text(), "01");  // the client's series
  tecla(w.Txtser, Qt::Key_Return);
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Cod=1 AND Cli_Cod=5"), 1);
  ASSERT_TRUE(w.fradat->isVisible());
  escribe(w.Txtcon, "0");
  tecla(w.Txtcon, Qt::Key_Return);
  escribe(w.Txtdes, "REPARACION");
  escribe(w.Txtuds, "3");
  escribe(w.txtBas, "10");
  escribe(w.txtDto, "10");
  escribe(w.txtIva, "21");
  tecla(w.txtIva, Qt::Key_Return);
  tecla(w.txtRec, Qt::Key_Return);
  EXPECT_EQ(e.cuenta("LinAlb WHERE Alb_Cod=1"), 1);
  EXPECT_EQ(w.GAlb->rowCount(), 1);
  EXPECT_EQ(w.Lbltot->text(), "32,67");
  EXPECT_EQ(w.lblIva->text(), "5,67");
  tecla(&w, Qt::Key_Escape);  // leaves the line entry only
  EXPECT_FALSE(w.fradat->isVisible());
  EXPECT_FALSE(w.TxtNAlb->isEnabled());
  EXPECT_TRUE(w.cmdCobrar->isEnabled());
  // F11, on release: the note's project, modal over this note.
  QString titulo;
  QTimer::singleShot(0, [&] {
    if (QWidget* d = QApplication::activeModalWidget()) {
      titulo = d->windowTitle();
      d->close();
    }
  });
  tecla(&w, Qt::Key_F11);
  EXPECT_TRUE(titulo.startsWith("Datos Auxiliares")) << titulo.toStdString();
  EXPECT_TRUE(w.grab().save(captura("albaran_cliente")));
  w.cmdCobrar->click();
  EXPECT_NEAR(aCobrar, 32.67, 1e-9);
  EXPECT_NEAR(e.valor("SELECT SUM(Ent_Importe) FROM Entregas WHERE Ent_NAlb=1").toDouble(), 32.67, 1e-9);
  EXPECT_TRUE(w.TxtNAlb->isEnabled());  // the note is closed after the payment
  EXPECT_EQ(w.TxtCrea->text(), "2");
  // Loaded again: nothing left to pay.
  escribe(w.TxtNAlb, "1");
  tecla(w.TxtNAlb, Qt::Key_Return);
  EXPECT_EQ(w.LbltotAlb->text(), "0,00");
  EXPECT_FALSE(w.cmdCobrar->isEnabled());
}

// The note's date typed as a user types it: the date is the one typed, and
// one typed again over a saved note replaces it whole; a text that is no
// date is told as such and saves nothing.
TEST_F(Ventana, LaFechaTecleadaEsLaQueSeGraba) {
  m.allowUnscripted();
  FrmAlbaran1 w("A", "C");
  w.resize(1000, 640);
  w.show();
  tecla(w.TxtNAlb, Qt::Key_F2);
  auto* fecha = w.findChild<QLineEdit*>("txtFecAlb");
  ASSERT_TRUE(fecha) << "the date box is no typed box";
  auto seleccionaTodo = [&] {
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(fecha, &a);
  };
  seleccionaTodo();
  teclea(fecha, "20/06/2021");
  EXPECT_TRUE(m.asked().empty()) << m.last().text.toStdString();
  escribe(w.txtDCli, "5");
  tecla(w.txtDCli, Qt::Key_Return);
  tecla(w.Txtser, Qt::Key_Return);
  EXPECT_EQ(e.valor("SELECT Alb_Fec FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=1").toDate(), QDate(2021, 6, 20));
  tecla(&w, Qt::Key_Escape);

  // "Cabecera", then dates typed over the one shown, after a click on the
  // day: a text that is no date, a date of another year, then the new date.
  ASSERT_TRUE(w.TnToolG->BotonActivo(10));
  w.TnToolG->Pulsa(10);
  struct Caso {
    const char* tecleado;
    const char* mensaje;
  };
  for (const Caso& c : {Caso{"31/02/2021", "La fecha introducida no es correcta."},
                        Caso{"05/01/2020", "El año de la fecha del Albarán no es del año a trabajar"},
                        Caso{"21/07/2021", nullptr}}) {
    SCOPED_TRACE(c.tecleado);
    const std::size_t antes = m.asked().size();
    fecha->setCursorPosition(1);
    seleccionaTodo();
    teclea(fecha, c.tecleado);
    if (c.mensaje) {
      ASSERT_EQ(m.asked().size(), antes + 1);
      EXPECT_EQ(m.asked()[antes].text, QString::fromUtf8(c.mensaje));
    } else {
      EXPECT_EQ(m.asked().size(), antes);
    }
  }
  ASSERT_TRUE(w.TnToolG->BotonActivo(14));
  w.TnToolG->Pulsa(14);
  EXPECT_EQ(e.valor("SELECT Alb_Fec FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=1").toDate(), QDate(2021, 7, 21));
  tecla(&w, Qt::Key_Escape);
}

// After F2 the date box has the focus: a click into it, then a date typed,
// and the note has the date typed. Then every date and number box of the
// window and of its line frame selects its text on a click that finds the
// focus in it.
TEST_F(Ventana, UnClicEnLaCajaQueTieneElFocoDejaTeclearEncima) {
  m.allowUnscripted();
  FrmAlbaran1 w("A", "C");
  w.resize(1000, 640);
  w.show();
  w.activateWindow();
  tecla(w.TxtNAlb, Qt::Key_F2);
  QApplication::processEvents();
  ASSERT_TRUE(w.txtFecAlb->hasFocus());
  QTest::mouseClick(w.txtFecAlb, Qt::LeftButton, {}, QPoint(4, w.txtFecAlb->height() / 2));
  QTest::mouseClick(w.txtFecAlb, Qt::LeftButton, {}, QPoint(8, w.txtFecAlb->height() / 2));
  teclea(w.txtFecAlb, "20/06/2021");
  escribe(w.txtDCli, "5");
  tecla(w.txtDCli, Qt::Key_Return);
  tecla(w.Txtser, Qt::Key_Return);
  EXPECT_EQ(e.valor("SELECT Alb_Fec FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=1").toDate(), QDate(2021, 6, 20));
  QApplication::processEvents();
  EXPECT_EQ(testing_support::CajasQueNoSeleccionanAlPulsar(&w), QStringList());
}

// The grid's help line; a double click modifies the row clicked, not the
// row a key was last pressed on.
TEST_F(Ventana, DobleClicModificaLaFilaPulsada) {
  FrmAlbaran1 w("A", "C");
  notaNueva(w);
  for (const char* des : {"PRIMERA", "SEGUNDA"}) {
    ASSERT_TRUE(w.fradat->isVisible());
    lineaTecleada(w, des, "10.05");
  }
  tecla(&w, Qt::Key_Escape);
  ASSERT_EQ(w.GAlb->rowCount(), 2);
  QFocusEvent foco(QEvent::FocusIn);
  QCoreApplication::sendEvent(w.GAlb, &foco);
  EXPECT_EQ(w.tnAyu->text(), QString::fromUtf8("Modificar: Pulse [ENTER] ó Doble Click. Añadir: Pulse [INSERT] ó "
                                               "Botón Añadir. Menú con Opciones botón Drcho del Ratón"));
  w.GAlb->setCurrentCell(1, 0);
  tecla(w.GAlb, Qt::Key_Down);  // a key on the second row
  w.GAlb->setCurrentCell(0, 0);  // then a click on the first
  m.button(seam::No);            // keep the amounts
  Q_EMIT w.GAlb->cellDoubleClicked(0, 0);
  EXPECT_TRUE(w.fradat->isVisible());
  EXPECT_EQ(w.Txtdes->text(), "PRIMERA");
  tecla(&w, Qt::Key_Escape);
}

// Each key of the window's table, as the user gives it to the box with the
// focus, in each state where the table gives it to the window: a blank note
// (from the number box) and a stored note with its line (from the grid). It
// does what the row says: the manual, a window (the collection, the order
// data, the project), the next note, or leaving (the note, then the window,
// asked first). A row no state reached fails. On the real screen
// (scripts/real-screen.sh, at any --pt, and --vnc) through the X server or
// the VNC viewer.
TEST_F(Ventana, CadaTeclaDeLaTablaActuaDesdeLaCajaConElFoco) {
  using ui::teclas::Efecto;
  m.allowUnscripted();
  QString manual;
  const auto visor = ModPdf::Visor();
  ModPdf::Visor() = [&manual](const QString& d) { manual = d; };
  int cobros = 0;
  Albaranes::AperturasAlbaran().Cobro = [&cobros](std::int32_t, double) {
    ++cobros;
    return Albaranes::ResultadoCobro{};
  };
  QMdiArea area;
  area.resize(1280, 800);
  area.show();
  QStringList fallos, probadas;
  QSet<int> alcanzadas;
  for (const bool conNota : {false, true}) {
    const ui::teclas::TablaTeclas* tabla = nullptr;
    const auto entradas = [&] { return tabla->Entradas(); };
    for (int i = 0;; ++i) {
      // The window opened afresh for each key, in the state.
      auto* w = new FrmAlbaran1("A", "C");
      QMdiSubWindow* sub = area.addSubWindow(w);
      sub->showMaximized();
      ASSERT_TRUE(testing_support::activaVentana(w));
      QPointer<FrmAlbaran1> viva(w);
      if (conNota) {
        tecla(w->TxtNAlb, Qt::Key_F2);
        w->txtFecAlb->setValue(QDate(2021, 3, 1));
        escribe(w->txtDCli, "5");
        tecla(w->txtDCli, Qt::Key_Return);
        tecla(w->Txtser, Qt::Key_Return);
        lineaTecleada(*w, "PRIMERA", "10");
        tecla(w->Txtcon, Qt::Key_Escape);  // the line entry left: the note stands
      }
      tabla = ui::teclas::TablaTeclas::De(w);
      ASSERT_TRUE(tabla);
      if (i >= entradas().size()) {
        delete sub;
        break;
      }
      const ui::teclas::EntradaTecla t = entradas()[i];
      QWidget* caja = conNota ? static_cast<QWidget*>(w->GAlb) : w->TxtNAlb;
      if (t.cuando && !t.cuando()) {
        delete sub;
        continue;  // not the window's in this state: the box has it
      }
      alcanzadas.insert(i);
      const QString donde = QStringLiteral("%1 from %2 (%3)")
                                .arg(QKeySequence(t.tecla).toString(), caja->objectName(), conNota ? "a note" : "blank");
      probadas << donde;
      SCOPED_TRACE(donde.toStdString());
      caja->setFocus();
      manual.clear();
      const int cobrosAntes = cobros;
      const auto dichos = m.asked().size();
      QString abierta;
      QTimer vigia;
      QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget* d = QApplication::activeModalWidget(); d && abierta.isEmpty()) {
          abierta = d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className()) : d->objectName();
          d->close();
        }
      });
      vigia.start(20);
      const int numero = w->TxtNAlb->text().toInt();
      const QString nombre = t.tecla == Qt::Key_Escape ? QStringLiteral("Escape")
                             : t.tecla == Qt::Key_Insert ? QStringLiteral("Insert")
                                                         : QKeySequence(t.tecla).toString();
      testing_support::teclaUsuario(caja, nombre, Qt::Key(t.tecla));
      bool hecho = false;
      switch (t.efecto) {
        case Efecto::Ayuda:
          hecho = testing_support::esperaHasta([&] {
            return !manual.isEmpty() || (m.asked().size() > dichos && m.last().text.contains("fichero de ayuda"));
          });
          break;
        case Efecto::Ventana:
          hecho = testing_support::esperaHasta([&] { return !abierta.isEmpty() || cobros > cobrosAntes; });
          break;
        case Efecto::Nuevo:
          hecho = testing_support::esperaHasta(
              [&] { return viva && !w->TxtNAlb->isEnabled() && w->TxtNAlb->text().toInt() > numero; });
          break;
        case Efecto::Sale:
          // A note shown goes back to the blank note; the blank note asks
          // before leaving the company (answered No).
          hecho = testing_support::esperaHasta([&] {
            return !viva || (conNota ? w->TxtNAlb->isEnabled() : m.asked().size() > dichos);
          });
          break;
        default: break;
      }
      vigia.stop();
      if (!hecho) fallos << donde + ": " + t.que + " did not happen";
      testing_support::PantallazoReal(QStringLiteral("albaran_tecla_%1_%2").arg(i).arg(conNota));
      if (viva) delete viva->parentWidget();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (tabla == nullptr) fallos << "no key table";
  }
  // Every row of the table was reached in one state or the other.
  FrmAlbaran1 w("A", "C");
  for (int i = 0; i < ui::teclas::TablaTeclas::De(&w)->Entradas().size(); ++i)
    if (!alcanzadas.contains(i))
      fallos << QKeySequence(ui::teclas::TablaTeclas::De(&w)->Entradas()[i].tecla).toString() + ": no state reached";
  ModPdf::Visor() = visor;
  std::cerr << "FrmAlbaran1: the keys tried: " << probadas.join(", ").toStdString() << "\n";
  EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
}

// Another workstation adds a line to the note while this window has it open
// with a line half typed (a program of this computer, then one of another
// computer): brought to the front, the window lists it, its totals add up
// to the lines listed, and the line being typed is kept as typed.
TEST_F(Ventana, LaLineaDeOtroPuestoSeListaAlVolverConLaTecleadaIntacta) {
  QWidget otra;  // another program's window, in front meanwhile
  otra.resize(200, 100);
  for (const bool deOtroEquipo : {false, true}) {
    if (deOtroEquipo && !otro_equipo::Disponible()) continue;
    SCOPED_TRACE(deOtroEquipo ? "otro equipo" : "otro programa");
    FrmAlbaran1 w("A", "C");
    notaNueva(w);
    ASSERT_TRUE(testing_support::activaVentana(&w));
    const int nota = w.TxtNAlb->text().toInt();
    lineaTecleada(w, "PRIMERA", "10");
    ASSERT_EQ(w.GAlb->rowCount(), 1);
    ASSERT_TRUE(w.fradat->isVisible());
    // The next line half typed.
    escribe(w.Txtcon, "0");
    tecla(w.Txtcon, Qt::Key_Return);
    escribe(w.Txtdes, "TECLEADA");
    escribe(w.Txtuds, "3,5");

    otra.show();
    ASSERT_TRUE(testing_support::activaVentana(&otra));
    ASSERT_NO_FATAL_FAILURE(otro_puesto::Ejecuta(
        LINEAS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa}, deOtroEquipo,
        {QString("INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, Alb_dto, "
                 "Alb_iva, Alb_rec, Alb_tli, Alb_Sup, Alb_deslin, Alb_CEmp) VALUES (2021, 'A', %1, 2, 0, 2, "
                 "'DEL OTRO PUESTO', 5, 0, 21, 0, 10, 0, 0, 0)")
             .arg(nota)}));
    otra.hide();
    ASSERT_TRUE(testing_support::activaVentana(&w));
    EXPECT_TRUE(testing_support::esperaHasta([&] { return w.GAlb->rowCount() == 2; }, 5000)) << w.GAlb->rowCount();
    EXPECT_EQ(w.GAlb->item(1, 1)->text(), "DEL OTRO PUESTO");
    EXPECT_EQ(w.Lbltot->text(), "24,20");  // 10 + 10 at 21 %
    EXPECT_EQ(w.Txtdes->text(), "TECLEADA");
    EXPECT_EQ(w.Txtuds->text(), "3,5");
    // It goes on and is stored beside the other workstation's.
    escribe(w.txtBas, "1");
    escribe(w.txtIva, "21");
    tecla(w.txtIva, Qt::Key_Return);
    tecla(w.txtRec, Qt::Key_Return);
    EXPECT_EQ(e.cuenta(QString("LinAlb WHERE Alb_Cod=%1").arg(nota)), 3);
    EXPECT_EQ(w.GAlb->rowCount(), 3) << (m.asked().empty() ? std::string() : m.last().text.toStdString());
    EXPECT_TRUE(w.grab().save(captura(QString("albaran_otro_puesto_%1").arg(deOtroEquipo))));
    tecla(&w, Qt::Key_Escape);
  }
}

// "Duderear" from the window: the invoicing run writes its progress in the
// window's help line.
TEST_F(Ventana, DudereaConElProgresoEnLaLineaDeAyuda) {
  m.allowUnscripted();
  cabecera(e, "CabAlb", "A", 7, 5);
  fila(e, "LinAlb", "A", 7, 1, "TRABAJO");
  FrmAlbaran1 w("A", "C");
  w.show();
  ASSERT_NE(w.tnAyu, nullptr);
  escribe(w.TxtNAlb, "7");
  tecla(w.TxtNAlb, Qt::Key_Return);
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<frmGFacAlb*>(QApplication::activeModalWidget());
    if (!d) return;
    d->txtFecAlb->setValue(QDate(2021, 4, 15));
    d->chkImpFac->setChecked(false);
    d->cmdAceptar->click();
  });
  w.Duderear();
  EXPECT_EQ(e.valor("SELECT Alb_Estado FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=7").toInt(), 1);
  EXPECT_EQ(w.tnAyu->text(), QString::fromUtf8("Dudereando Albarán: 01/7"));
  EXPECT_TRUE(w.tnAyu->isVisible());
}

// The side bar opens its windows with the note's party; the price history
// takes the place of the notes while a line is entered; the grid's keys run
// the line toolbar's add, modify and delete; "Cabecera" lets the header of a
// saved note change and be saved again.
TEST_F(Ventana, BarraLateralPreciosYCabecera) {
  m.allowUnscripted();
  auto& registradas = Duderea::AperturasMenu().Registradas;
  const auto antes = registradas;
  QStringList abiertas;
  for (const char* n : {"FrmcliFac", "FrmProveedo", "frmCarCli", "frmTarFac", "Frmasig", "frmDirFac", "frmAgenda"})
    registradas[n] = [&abiertas, n](const Duderea::Propiedades& p, bool modal) {
      QString t = QString(n) + (modal ? " modal" : "");
      for (const auto& [k, v] : p) t += " " + k + "=" + v.toString();
      abiertas << t;
    };
  auto pulsa = [](QLabel* l) {
    ASSERT_TRUE(l);
    QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(l, &suelta);
  };
  e.bd().execute("INSERT INTO Conceptos (con_cod, con_des, con_imp1, con_imp2, con_iva, con_esp, Con_Supli) "
                 "VALUES (10, 'REVISION', 50, 0, 21, 'N', 'N')");
  cabecera(e, "CabAlb", "A", 1, 5);
  e.bd().execute("INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_des, Alb_can, Alb_bas, Alb_dto, "
                 "Alb_iva, Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) VALUES (2021,'A',1,1,10,'REVISION',1,40,0,21,0,40,0,0)");
  cabecera(e, "CabAlb", "A", 2, 5);
  fila(e, "LinAlb", "A", 2, 1, "TRABAJO");

  FrmAlbaran1 w("A", "C");
  w.resize(1100, 700);
  w.show();
  QStringList captions;
  for (QLabel* l : w.LblMar) captions << l->text();
  EXPECT_EQ(captions, QStringList({"Clientes", "Direcciones", "Agenda", "Conceptos", "Asignar conceptos",
                                   "Cargos a clientes", "Bancos", "Tarifas Clientes"}));
  // A blank note: the maintenance windows, no client.
  pulsa(w.LblMar.value(1));
  pulsa(w.LblMar.value(8));
  pulsa(w.LblMar.value(10));
  EXPECT_EQ(abiertas, QStringList({"FrmcliFac modal", "frmCarCli", "frmTarFac modal Cliente=0"}));
  abiertas.clear();
  // A shown note: its client's card, charges, tariffs and concepts.
  escribe(w.TxtNAlb, "2");
  tecla(w.TxtNAlb, Qt::Key_Return);
  ASSERT_FALSE(w.txtDCli->isEnabled());
  for (int i : {1, 2, 7, 8, 10}) pulsa(w.LblMar.value(i));
  EXPECT_EQ(abiertas, QStringList({"FrmcliFac modal CodCli=5", "frmDirFac modal",
                                   "Frmasig DesdeDuderea=true CodCliente=5", "frmCarCli CodCliente=5",
                                   "frmTarFac modal Cliente=5"}));

  // Insert on the grid adds a line; the concept's earlier prices for the client
  // replace the notes.
  ASSERT_TRUE(w.FraNot->isVisible());
  tecla(w.GAlb, Qt::Key_Insert);
  ASSERT_TRUE(w.fradat->isVisible());
  escribe(w.Txtcon, "10");
  tecla(w.Txtcon, Qt::Key_Return);
  EXPECT_EQ(w.Txtdes->text(), "REVISION");
  EXPECT_TRUE(w.GPVP->isVisible());
  EXPECT_FALSE(w.FraNot->isVisible());
  ASSERT_EQ(w.GPVP->rowCount(), 1);
  EXPECT_EQ(w.GPVP->item(0, 0)->text(), "1");
  EXPECT_EQ(w.GPVP->item(0, 1)->text(), "01/03/2021");
  EXPECT_EQ(w.GPVP->item(0, 4)->text(), "40,00");
  EXPECT_TRUE(w.grab().save(captura("albaran_precios")));
  tecla(&w, Qt::Key_Escape);  // leaves the line entry
  EXPECT_FALSE(w.GPVP->isVisible());
  EXPECT_TRUE(w.FraNot->isVisible());
  // Enter on the grid modifies the selected line; Delete asks before deleting.
  w.GAlb->setCurrentCell(0, 0);
  m.button(seam::No);  // keep the amounts
  tecla(w.GAlb, Qt::Key_Return);
  EXPECT_TRUE(w.fradat->isVisible());
  EXPECT_FALSE(w.Txtcon->isEnabled());
  EXPECT_EQ(w.Txtdes->text(), "TRABAJO");
  tecla(&w, Qt::Key_Escape);
  m.button(seam::No);
  tecla(w.GAlb, Qt::Key_Delete);
  EXPECT_EQ(m.last().text, QString::fromUtf8(" ¿Está Seguro de Eliminar La línea del Albarán Actual?"));
  EXPECT_EQ(e.cuenta("LinAlb WHERE Alb_Cod=2"), 1);

  // "Cabecera": date and series open, the header saved again with the save
  // button; the line entry follows.
  ASSERT_TRUE(w.TnToolG->BotonActivo(10));
  w.TnToolG->Pulsa(10);
  EXPECT_TRUE(w.txtFecAlb->isEnabled());
  EXPECT_TRUE(w.Txtser->isEnabled());
  EXPECT_FALSE(w.cmdCobrar->isEnabled());
  ASSERT_TRUE(w.TnToolG->BotonActivo(14));
  w.txtFecAlb->setValue(QDate(2021, 6, 30));
  w.TnToolG->Pulsa(14);
  EXPECT_EQ(e.valor("SELECT Alb_Fec FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=2").toDate(), QDate(2021, 6, 30));
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=2 AND Cli_Cod=5"), 1);
  EXPECT_FALSE(w.txtFecAlb->isEnabled());
  EXPECT_FALSE(w.Txtser->isEnabled());
  EXPECT_TRUE(w.fradat->isVisible());
  EXPECT_EQ(w.GAlb->rowCount(), 1);
  tecla(&w, Qt::Key_Escape);

  // A supplier window: the supplier's card.
  abiertas.clear();
  cabecera(e, "CabAlbP", "A", 2, 9);
  FrmAlbaran1 p("A", "P");
  p.show();
  EXPECT_EQ(p.LblMar.value(1)->text(), "Proveedores");
  escribe(p.TxtNAlb, "2");
  tecla(p.TxtNAlb, Qt::Key_Return);
  pulsa(p.LblMar.value(1));
  EXPECT_EQ(abiertas, QStringList({"FrmProveedo modal CodCli=9"}));
  registradas = antes;
}

// Delete with no note on screen opens the range deletion of the window's
// kind; the range deleted there is gone when the window shows the blank note.
TEST_F(Ventana, BorrarSinAlbaranAbreElBorradoPorRangos) {
  m.allowUnscripted();
  cabecera(e, "CabAlb", "A", 3, 5);
  fila(e, "LinAlb", "A", 3, 1, "REPARACION", 1, 10.05, 21);
  cabecera(e, "CabAlb", "P", 3, 5);
  cabecera(e, "CabAlbP", "A", 3, 9);
  const struct {
    const char *tipo, *tpAlb, *tabla, *etiqueta;
  } clases[] = {{"A", "C", "CabAlb", "Albarán Inicial ..."},
                {"P", "C", "CabAlb", "Presupuesto Inicial "},
                {"A", "P", "CabAlbP", "Albarán Inicial ..."}};
  for (const auto& c : clases) {
    SCOPED_TRACE(std::string(c.tipo) + c.tpAlb);
    FrmAlbaran1 w(c.tipo, c.tpAlb);
    w.resize(1000, 600);
    w.show();
    QString tabla, tipo, etiqueta;
    const bool primera = QString(c.tipo) == "A" && QString(c.tpAlb) == "C";
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<FrmbranVentana*>(QApplication::activeModalWidget());
      if (!d) return;
      tabla = d->Tabla;
      tipo = d->Tipo;
      etiqueta = d->Label1[0]->text();
      if (!primera) {
        d->Cmdsalir->click();
        return;
      }
      // The client delivery notes of March go.
      d->Txtfec1->setDate(QDate(2021, 3, 1));
      d->Txtfec2->setDate(QDate(2021, 3, 31));
      EXPECT_TRUE(d->grab().save(captura("albaran_borrado_rango")));
      m.button(seam::Yes).button(seam::Ok);
      d->Cmdaceptar->click();
    });
    w.TnToolG->Pulsa(4);
    EXPECT_EQ(tabla, QString(c.tabla));
    EXPECT_EQ(tipo, QString(c.tipo));
    EXPECT_EQ(etiqueta, QString::fromUtf8(c.etiqueta));
    EXPECT_TRUE(w.TxtNAlb->isEnabled());
    EXPECT_EQ(w.TxtNAlb->text(), "");
  }
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Tipo = 'A'") + e.cuenta("LinAlb"), 0);
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Tipo = 'P'"), 1);  // left with Salir
  EXPECT_EQ(e.cuenta("CabAlbP"), 1);
}

TEST_F(Ventana, CadaClaseYCadaDialogo) {
  m.allowUnscripted();
  cabecera(e, "CabAlb", "P", 1, 5);
  fila(e, "LinAlb", "P", 1, 1, "PRESUPUESTO DE OBRA", 2, 100, 21);
  cabecera(e, "CabAlbP", "A", 2, 9);
  fila(e, "LinAlbP", "A", 2, 1, "MATERIAL", 10, 3.5, 21);
  cabecera(e, "CabAlbP", "P", 1, 9);
  const struct {
    const char *tipo, *tpAlb, *titulo, *captura;
    int numero;
  } clases[] = {{"A", "C", "Fichero de Albaranes. [ Empresa: 7 - ACME ]", "albaran_clases_ac", 0},
                {"P", "C", "Fichero de Presupuestos. [ Empresa: 7 - ACME ]", "albaran_clases_pc", 1},
                {"A", "P", "Fichero de Albaranes De Proveedores. [ Empresa: 7 - ACME ]", "albaran_clases_ap", 2},
                {"P", "P", "Fichero de Presupuestos De Proveedores. [ Empresa: 7 - ACME ]", "albaran_clases_pp", 1}};
  for (const auto& c : clases) {
    FrmAlbaran1 w(c.tipo, c.tpAlb);
    w.resize(1000, 600);
    w.show();
    EXPECT_EQ(w.windowTitle(), c.titulo);
    EXPECT_EQ(w.cmdCobrar->isVisible(), QString(c.tipo) == "A" && QString(c.tpAlb) == "C");
    if (c.numero) {
      escribe(w.TxtNAlb, QString::number(c.numero));
      tecla(w.TxtNAlb, Qt::Key_Return);
      EXPECT_EQ(w.GAlb->rowCount(), QString(c.tpAlb) == "P" && QString(c.tipo) == "P" ? 0 : 1) << c.captura;
    }
    EXPECT_TRUE(w.grab().save(captura(c.captura)));
  }
  // The quote's state by a double click on its text.
  {
    FrmAlbaran1 q("P", "C");
    q.show();
    escribe(q.TxtNAlb, "1");
    tecla(q.TxtNAlb, Qt::Key_Return);
    EXPECT_EQ(q.lbEstado->text(), "PENDIENTE");
    m.button(seam::Yes);
    QMouseEvent d(QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(q.lbEstado, &d);
    EXPECT_EQ(q.lbEstado->text(), "RECHAZADO");
    m.button(seam::Yes);
    QCoreApplication::sendEvent(q.lbEstado, &d);
    EXPECT_EQ(q.lbEstado->text(), "PENDIENTE");
  }
  // The prompts.
  frmSelAlb s;
  s.Logica().FecI = QDate(2021, 1, 1);
  s.Logica().FecF = QDate(2021, 12, 31);
  s.Logica().Tipo = "P";
  s.Carga();
  s.show();
  EXPECT_EQ(s.windowTitle(), QString::fromUtf8("Selección de Presupuestos"));
  EXPECT_EQ(s.grid->rowCount(), 1);
  tecla(s.grid, Qt::Key_Return);
  EXPECT_EQ(s.grid->item(0, 6)->text(), "X");
  EXPECT_TRUE(s.grab().save(captura("frmselalb")));
  s.Cmdsalir->click();
  EXPECT_TRUE(s.Logica().HayDatos);

  frmGFacAlb g("01", "A");
  g.show();
  EXPECT_EQ(g.windowTitle(), "Duderear Albaranes");
  EXPECT_EQ(g.TxtNfac->text(), "1");
  EXPECT_TRUE(g.grab().save(captura("frmgfacalb")));
  g.cmdAceptar->click();
  EXPECT_TRUE(g.Logica().Tag.isEmpty());

  // The plate as the quote shows it.
  e.bd().execute("UPDATE CabAlb SET Alb_Matricula = '1234 BCD' WHERE Alb_Tipo = 'P' AND Alb_Cod = 1");
  frmPedMatriculaAlb p(1, "P", "1234 BCD");
  p.show();
  EXPECT_TRUE(p.grab().save(captura("frmpedmatriculaalb")));

  FrmImpAlb* imp = FrmImpAlb::Abre("A", "C", MMain::TipoAlbaran);
  EXPECT_TRUE(imp->isVisible());
  EXPECT_TRUE(imp->grab().save(captura("frmimpalb")));
  imp->close();
  escribe(p.txtMatricula, "9876 XYZ");
  p.Cmdaceptar->click();
  EXPECT_EQ(e.valor("SELECT Alb_Matricula FROM CabAlb WHERE Alb_Tipo='P' AND Alb_Cod=1").toString().trimmed(),
            "9876 XYZ");

  QTemporaryDir d;
  MMain::RutaPrograma = d.path();
  QDir().mkpath(d.path() + "/informes");
  for (const char* n : {"SlAlbaA1.json", "SlAlbaA6.json"}) {
    QFile f(d.path() + "/informes/" + n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  frmEleForma f("A", nullptr);
  f.show();
  EXPECT_EQ(f.Lstforma->count(), 2);
  EXPECT_FALSE(f.cmdExporta->isVisible());
  EXPECT_TRUE(f.grab().save(captura("frmeleforma")));
  f.Lstforma->setCurrentRow(1);
  f.cmdPantalla->click();
  EXPECT_EQ(f.Logica().Tag, "A6,P");
  MMain::RutaPrograma.clear();
}

}  // namespace

namespace {

// F2 pressed again and again while a second process creates notes as fast
// as it can (as the conversion of quotes does): every press shows an empty
// note on a number this window reserved, never one of those notes.
TEST_F(Ventana, F2MientrasOtroPuestoCreaAlbaranes) {
  m.allowUnscripted();
  FrmAlbaran1 w("A", "C");
  w.show();
  QProcess otro;
  otro.start(ALBARAN_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "crea-bucle", "4000"});
  ASSERT_TRUE(otro.waitForReadyRead(60000)) << otro.readAllStandardError().toStdString();
  ASSERT_EQ(otro.readLine().trimmed(), "empieza");
  int ajenas = 0, pulsaciones = 0;
  while (otro.state() == QProcess::Running && pulsaciones < 200) {
    tecla(w.TxtNAlb, Qt::Key_F2);
    ++pulsaciones;
    const int n = w.TxtNAlb->text().toInt();
    if (!w.txtDCli->text().isEmpty() || e.cuenta("CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=? AND Cli_Cod=0", {n}) != 1)
      ++ajenas;
    tecla(&w, Qt::Key_Escape);
  }
  ASSERT_TRUE(otro.waitForFinished(60000));
  EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
  EXPECT_GT(pulsaciones, 5);
  EXPECT_EQ(ajenas, 0) << pulsaciones;
  EXPECT_EQ(e.cuenta("CabAlb WHERE Cli_Cod=0"), 0);
}

// From the maximised invoice window's menu: each kind opens in front with
// the keyboard, although the menu gives the focus back to the invoice window
// as it closes; a second click brings the open one forward instead of a
// second copy.
TEST_F(Ventana, DesdeElMenuDeOtraVentanaAbreDelanteYUnaSolaVez) {
  m.allowUnscripted();
  // The menus' opener as the program installs it, the rest as it was.
  auto& registradas = Duderea::AperturasMenu().Registradas;
  const auto menus = registradas;
  const auto inicio = FElegirEmpresaLogica::Ganchos().AbreVentanaInicio;
  const auto muestra = Duderea::AperturasDuderea().MuestraAlbaranes;
  const auto seleccion = frmGTFacAlb::SeleccionAlbaranes();
  const auto actualiza = frmGTFacAlb::ActCabeceraAlb();
  FrmAlbaran1::InstalaAlbaranes();
  const auto abridor = registradas.value("FrmAlbaran1");
  registradas = menus;
  FElegirEmpresaLogica::Ganchos().AbreVentanaInicio = inicio;
  Duderea::AperturasDuderea().MuestraAlbaranes = muestra;
  frmGTFacAlb::SeleccionAlbaranes() = seleccion;
  frmGTFacAlb::ActCabeceraAlb() = actualiza;
  Frmini1 principal;
  principal.resize(1280, 800);
  principal.show();
  auto* factura = new QLineEdit;
  factura->setObjectName("Frmduderea");
  QMdiSubWindow* sub = principal.Mdi()->addSubWindow(factura);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->showMaximized();
  principal.activateWindow();
  QCoreApplication::processEvents();
  factura->setFocus();
  const auto abre = [&](const char* tipo, const char* tpAlb) {
    abridor({{"TpAlb", tpAlb}, {"Tipo", tipo}}, false);
    factura->setFocus();  // what the closing menu does
    QCoreApplication::processEvents();
  };
  const auto delante = [&]() -> FrmAlbaran1* {
    QMdiSubWindow* a = principal.Mdi()->activeSubWindow();
    return a ? qobject_cast<FrmAlbaran1*>(a->widget()) : nullptr;
  };
  const auto cuantas = [&] {
    int n = 0;
    for (QMdiSubWindow* s : principal.Mdi()->subWindowList()) n += qobject_cast<FrmAlbaran1*>(s->widget()) != nullptr;
    return n;
  };
  const struct {
    const char *tipo, *tpAlb;
  } clases[] = {{"P", "C"}, {"A", "C"}, {"A", "P"}};
  for (const auto& c : clases) {
    abre(c.tipo, c.tpAlb);
    FrmAlbaran1* f = delante();
    ASSERT_NE(f, nullptr) << c.tipo << c.tpAlb;
    EXPECT_EQ(f->Tipo(), c.tipo);
    EXPECT_EQ(f->TpAlb(), c.tpAlb);
    EXPECT_TRUE(f->TxtNAlb->hasFocus()) << c.tipo << c.tpAlb;
  }
  EXPECT_EQ(cuantas(), 3);
  EXPECT_TRUE(principal.grab().save(captura("albaran_delante")));
  // Back in the invoice window, the quotes again: the open window comes
  // forward, no second copy.
  principal.Mdi()->setActiveSubWindow(sub);
  abre("P", "C");
  ASSERT_NE(delante(), nullptr);
  EXPECT_EQ(delante()->Tipo(), "P");
  EXPECT_EQ(delante()->TpAlb(), "C");
  EXPECT_EQ(cuantas(), 3);
  // Minimised, it comes back too.
  principal.Mdi()->activeSubWindow()->showMinimized();
  principal.Mdi()->setActiveSubWindow(sub);
  abre("P", "C");
  ASSERT_NE(delante(), nullptr);
  EXPECT_EQ(delante()->Tipo(), "P");
  EXPECT_FALSE(principal.Mdi()->activeSubWindow()->isMinimized());
  EXPECT_EQ(cuantas(), 3);
  for (QMdiSubWindow* s : principal.Mdi()->subWindowList()) s->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// The line frame's fields behave as the invoice's (the line editor's field
// events): the concept's length, the long-text box's keys, the line total and
// the client's discount on entering the discount, the VAT help, and the long
// text of a modified line held in several rows.
TEST_F(Ventana, CamposDeLaLineaComoLosDelEditorDeLineas) {
  m.allowUnscripted();
  e.bd().execute("UPDATE Clientes SET Cli_dto = 5 WHERE Cli_cod = 5");
  FrmAlbaran1 w("A", "C");
  notaNueva(w);
  ASSERT_TRUE(w.fradat->isVisible());
  const auto entra = [](QWidget* campo) {
    QFocusEvent f(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(campo, &f);
  };
  const auto pulsa = [](QWidget* campo, int k, const QString& texto) {
    QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(campo, &ev);
  };
  // A code of 4 characters; "+" first: a name of up to 15.
  entra(w.Txtcon);
  EXPECT_EQ(w.Txtcon->maxLength(), 4);
  pulsa(w.Txtcon, Qt::Key_Plus, "+");
  EXPECT_EQ(w.Txtcon->maxLength(), 15);
  escribe(w.Txtcon, "0");
  entra(w.Txtcon);
  EXPECT_EQ(w.Txtcon->maxLength(), 4);
  tecla(w.Txtcon, Qt::Key_Return);
  // F4, then an apostrophe is dropped and Enter goes on to the quantity.
  escribe(w.Txtdes, "REPARACION");
  tecla(w.Txtdes, Qt::Key_F4);
  ASSERT_TRUE(w.txtDescrip->isVisible());
  pulsa(w.txtDescrip, Qt::Key_Apostrophe, "'");
  pulsa(w.txtDescrip, Qt::Key_A, "A");
  EXPECT_EQ(w.txtDescrip->toPlainText().count('\''), 0);
  EXPECT_TRUE(w.txtDescrip->toPlainText().contains('A'));
  tecla(w.txtDescrip, Qt::Key_Return);
  EXPECT_EQ(w.focusWidget(), w.Txtuds);
  EXPECT_FALSE(w.txtDescrip->toPlainText().contains('\n'));
  // The discount entered: 3 x 10,05 and the client's 5 %.
  w.txtDescrip->setPlainText(QString(50, 'x') + " " + QString(30, 'y'));
  escribe(w.Txtuds, "3");
  escribe(w.txtBas, "10,05");
  escribe(w.txtDto, "0");
  entra(w.txtDto);
  EXPECT_EQ(w.Txttli->text(), "30,15");
  EXPECT_EQ(w.txtDto->text(), "5");
  entra(w.txtIva);
  EXPECT_EQ(w.tnAyu->text(), QString::fromUtf8("Especifica el Tipo de Iva de este Concepto. Valores Correctos de Iva: "
                                               "0, 4, 7, 8, 10, 16, 18 ó 21"));
  escribe(w.txtIva, "21");
  tecla(w.txtIva, Qt::Key_Return);
  tecla(w.txtRec, Qt::Key_Return);
  ASSERT_EQ(e.cuenta("LinAlb WHERE Alb_Cod=1"), 2);  // the text in two rows
  tecla(&w, Qt::Key_Escape);
  // Modify, computing again: the description sends the focus to the long
  // text; the discount takes the client's again.
  w.GAlb->setCurrentCell(1, 0);
  m.button(seam::Yes);
  Q_EMIT w.GAlb->cellDoubleClicked(1, 0);
  ASSERT_TRUE(w.fradat->isVisible());
  w.txtDescrip->hide();
  entra(w.Txtdes);
  EXPECT_TRUE(w.txtDescrip->isVisible());
  EXPECT_EQ(w.focusWidget(), w.txtDescrip);
  escribe(w.txtDto, "0");
  entra(w.txtDto);
  EXPECT_EQ(w.txtDto->text(), "5");
  EXPECT_TRUE(w.grab().save(captura("albaran_campos_linea")));
  tecla(&w, Qt::Key_Escape);
}

// A half cent of the withholding on the delivery-note path rounds as the
// invoice window rounds it: the line 1 x 14,50 at 4 % typed into the window
// for a client with 15 % withholding, invoiced from the window, gives 2,18
// and the invoice 12,90; 1 x 30,10 gives 4,52 and 26,78.
TEST_F(Ventana, LaRetencionConMedioCentimoAlDuderearElAlbaran) {
  m.allowUnscripted();
  e.bd().execute("UPDATE Clientes SET cli_ret = 15 WHERE Cli_cod = 5");
  struct Caso {
    const char* precio;
    double base, iva, retencion, total;
  };
  for (const Caso& k : {Caso{"14,50", 14.50, 0.58, 2.18, 12.90}, Caso{"30,10", 30.10, 1.20, 4.52, 26.78}}) {
    SCOPED_TRACE(k.precio);
    FrmAlbaran1 w("A", "C");
    notaNueva(w);
    ASSERT_TRUE(w.fradat->isVisible());
    const int nota = w.TxtNAlb->text().toInt();
    escribe(w.Txtcon, "0");
    tecla(w.Txtcon, Qt::Key_Return);
    escribe(w.Txtdes, "REVISION");
    escribe(w.Txtuds, "1");
    escribe(w.txtBas, k.precio);
    escribe(w.txtDto, "0");
    escribe(w.txtIva, "4");
    tecla(w.txtIva, Qt::Key_Return);
    tecla(w.txtRec, Qt::Key_Return);
    tecla(&w, Qt::Key_Escape);
    ASSERT_EQ(e.cuenta("LinAlb WHERE Alb_Cod=" + QString::number(nota)), 1);
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<frmGFacAlb*>(QApplication::activeModalWidget());
      if (!d) return;
      d->txtFecAlb->setValue(QDate(2021, 4, 15));
      d->chkImpFac->setChecked(false);
      d->cmdAceptar->click();
    });
    w.Duderear();
    const int fac = e.valor("SELECT Alb_NFac FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=?", {nota}).toInt();
    ASSERT_GT(fac, 0);
    EXPECT_NEAR(e.valor("SELECT SUM(fac_ret) FROM LinFac WHERE Ejer=2021 AND Fac_cod=?", {fac}).toDouble(), k.retencion,
                1e-9);
    EXPECT_NEAR(e.valor("SELECT Fac_ret FROM CabFac WHERE Ejer=2021 AND Fac_cod=?", {fac}).toDouble(), k.retencion,
                1e-9);
    EXPECT_NEAR(e.valor("SELECT Fac_tot FROM CabFac WHERE Ejer=2021 AND Fac_cod=?", {fac}).toDouble(), k.total, 1e-9);
    EXPECT_NEAR(k.base + k.iva - k.retencion, k.total, 1e-9);
  }
}

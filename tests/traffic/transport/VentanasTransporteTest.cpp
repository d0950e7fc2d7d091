// The transport windows as their opening draws them: each centred in the
// main window, the second card model and the private visa in the colour
// theme; the goods visa's section labels, the focus rule of its check boxes
// with "Subir F3", and its save's return to the top.

#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "traffic/transport/VentanaTarjeta.h"
#include "traffic/transport/VentanaVisado.h"
#include "traffic/transport/VentanaVisadoPrivado.h"
#include "traffic/transport/VisadoPrueba.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

struct Transporte : visado_prueba::Visados {
  ScriptedMessages msgs;
  std::unique_ptr<QWidget> principal;
  Transporte() {
    msgs.allowUnscripted();
    // The main window: the first window the program loads.
    principal = std::make_unique<QWidget>();
    principal->setObjectName(QStringLiteral("Frmini1"));
    principal->setGeometry(120, 90, 1400, 1000);
    principal->show();
    ui::formularios::Registra(principal.get());
  }
  template <class W>
  std::shared_ptr<W> abre(std::shared_ptr<W> w, int tipo = -1) {
    w->PonMiembro("ExpeSiga", false);
    w->PonMiembro("PantaSiga", true);
    if (tipo >= 0) w->PonMiembro("Tipo", QVariant::fromValue<std::uint8_t>(std::uint8_t(tipo)));
    w->PonMiembro("Expe", 40);
    w->PonMiembro("Clien", 123456);
    w->PonMiembro("Matricu", "1234BCD");
    w->Muestra(false);
    QApplication::processEvents();
    return w;
  }
};

// Each transport window opens centred in the main window (a little above
// its middle); the second card model and the private visa take the theme's
// colours, the first model keeps its own.
TEST(VentanasTransporte, CadaVentanaSeCentraEnLaPrincipalYLasDelTemaTomanSusColores) {
  Transporte t;
  MMain::TipoExpediente = QStringLiteral("G");
  QWidget* principal = ui::formularios::Principal();
  ASSERT_NE(principal, nullptr);
  QWidget tema;
  ComunF12::AplicaEstiloFormulario(&tema);
  const QColor fondoTema = tema.palette().color(QPalette::Window);
  auto comprueba = [&](QWidget& w, const char* captura, bool conTema) {
    const QPoint c = w.frameGeometry().center(), p = principal->geometry().center();
    // 100 twips left and 350 up of the middle, as the program centres.
    EXPECT_LE(std::abs(c.x() - p.x()), 10) << captura << " at " << c.x() << "," << c.y();
    EXPECT_LE(std::abs(c.y() - p.y()), 30) << captura << " at " << c.x() << "," << c.y();
    EXPECT_EQ(w.palette().color(QPalette::Window) == fondoTema && w.autoFillBackground(), conTema) << captura;
    EXPECT_TRUE(trafico_prueba::pantallazo(w, captura));
  };
  {
    auto w = t.abre(VentanaTarjeta::Nueva<Frmsoltar>());
    comprueba(*w, "Frmsoltar-centrada.png", false);
    w->close();
  }
  {
    auto w = t.abre(VentanaTarjeta::Nueva<frmSoltarB>());
    comprueba(*w, "frmSoltarB-centrada.png", true);
    w->close();
  }
  {
    auto w = t.abre(frmSolVMer::Nueva(), 0);
    comprueba(*w, "frmSolVMer-centrada.png", false);
    t.msgs.button(seam::Yes);
    w->close();
  }
  {
    auto w = t.abre(frmSolVisPriv::Nueva());
    comprueba(*w, "frmSolVisPriv-centrada.png", true);
    w->close();
  }
  MMain::TipoExpediente.clear();
}

// The goods visa: four section labels over their fields; a check box with
// the focus is painted &HFFFFC0, brings the panel to its top and hides
// "Subir F3", and takes &HC0E0FF again when the focus leaves; F3 from the
// grid goes to box 20; a save scrolls back up to "Empresa:".
TEST(VentanasTransporte, ElVisadoDeMercanciasRotulaSusSeccionesYSigueLaReglaDelFoco) {
  Transporte t;
  auto w = t.abre(frmSolVMer::Nueva(), 0);
  QApplication::setActiveWindow(w.get());
  QApplication::processEvents();
  auto rotulo = [&](const QString& texto) -> QLabel* {
    for (auto* l : w->findChildren<QLabel*>())
      if (l->text() == texto) return l;
    return nullptr;
  };
  auto y = [&](QWidget* c) { return c->mapTo(w->Picture1, QPoint(0, 0)).y(); };
  const struct {
    const char* rotulo;
    const char *primero, *ultimo;
  } secciones[] = {{"Datos Empresa.", "Dato1", "Dato7"},
                   {"Datos Representante.", "Dato11", "Dato12"},
                   {"Datos Gestor.", "Dato13", "Dato14"},
                   {"Lugar y Fecha Presentación.", "Dato10", "Fecha2"}};
  int antes = -1;
  for (const auto& s : secciones) {
    QLabel* l = rotulo(QString::fromUtf8(s.rotulo));
    ASSERT_NE(l, nullptr) << s.rotulo;
    EXPECT_TRUE(l->isVisible()) << s.rotulo;
    EXPECT_GT(y(l), antes) << s.rotulo << " below the section before";
    EXPECT_LT(y(l), y(w->Campo(s.primero))) << s.rotulo;
    antes = y(w->Campo(s.ultimo));
  }

  auto* opt20 = static_cast<QCheckBox*>(w->Campo("Opt20"));
  const QColor conFoco(0xC0, 0xFF, 0xFF), sinFoco(0xFF, 0xE0, 0xC0);  // &HFFFFC0, &HC0E0FF
  EXPECT_EQ(opt20->palette().color(QPalette::Window), sinFoco);
  // The grid's focus scrolls down and shows "Subir F3"; F3 goes to box 20,
  // whose focus scrolls back up and hides the button.
  w->GVeh->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(w->Vsc->value(), w->Vsc->maximum());
  EXPECT_TRUE(w->cmdSubir->isVisible());
  EXPECT_TRUE(trafico_prueba::pantallazo(*w, "frmSolVMer-rejilla.png"));
  QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
  QApplication::sendEvent(w.get(), &f3);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), opt20);
  EXPECT_EQ(w->Vsc->value(), 0);
  EXPECT_FALSE(w->cmdSubir->isVisible());
  EXPECT_EQ(opt20->palette().color(QPalette::Window), conFoco);
  // Any box taking the focus with the panel scrolled brings it up.
  w->Vsc->setValue(300);
  auto* opt0 = static_cast<QCheckBox*>(w->Campo("Opt0"));
  opt0->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(w->Vsc->value(), 0);
  EXPECT_EQ(opt0->palette().color(QPalette::Window), conFoco);
  EXPECT_EQ(opt20->palette().color(QPalette::Window), sinFoco);
  EXPECT_TRUE(trafico_prueba::pantallazo(*w, "frmSolVMer-casilla-con-foco.png"));

  // "&Grabar" with the panel scrolled down: saved, back at the top, on
  // "Empresa:".
  w->Vsc->setValue(w->Vsc->maximum());
  w->Cmdgra->click();
  QApplication::processEvents();
  EXPECT_TRUE(w->logica().Grabada);
  EXPECT_EQ(w->Vsc->value(), 0);
  EXPECT_EQ(QApplication::focusWidget(), w->Campo("Dato1"));
  w->close();
}

}  // namespace

namespace {

// What a transport window shows for a column's box: a tick box's text, else
// the label beside the box (empty for none).
QString RotuloMostrado(QWidget* caja) {
  if (auto* k = qobject_cast<QCheckBox*>(caja)) return transporte::TituloCaja(k->text());
  return Mutilidades::EtiquetaDe(caja).simplified();
}

}  // namespace

// A refusal names each column a transport window saves by the caption the
// window shows for its box; a box whose caption names nothing by itself (none,
// "/", "En", "Non") or a field with no box by the caption it completes. Two
// columns under one caption (a consent and its refusal) are named once.
TEST(VentanasTransporte, UnRechazoNombraCadaCampoComoLoRotulaLaVentana) {
  Transporte t;
  MMain::TipoExpediente = QStringLiteral("G");
  const QString solicitante = QStringLiteral("Empresa");
  const QString certificacion = QString::fromUtf8("Subministro certificación inexistencia de débedas");
  const QString identidade = QStringLiteral("Consulta dos datos de identidade");
  const std::map<QString, QString> completaB = {{"Cli_cod", solicitante},
                                                {"Dato26", QString::fromUtf8("Nº Expediente")},
                                                {"Dato24", QString::fromUtf8("Lugar de presentación")},
                                                {"Opt55", certificacion},
                                                {"Opt57", identidade}};
  const auto comprueba = [](const char* ventana, const transporte::Titulos& titulos,
                            const std::function<QWidget*(const QString&)>& caja,
                            const std::map<QString, QString>& completa) {
    for (const auto& [columna, titulo] : titulos) {
      SCOPED_TRACE(std::string(ventana) + " " + columna.toStdString());
      EXPECT_FALSE(titulo.isEmpty());
      if (completa.count(columna)) {
        EXPECT_EQ(titulo, completa.at(columna));
        continue;
      }
      QWidget* w = caja(columna);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(titulo, RotuloMostrado(w));
    }
  };
  {
    auto w = t.abre(VentanaTarjeta::Nueva<Frmsoltar>());
    comprueba("Frmsoltar", w->logica().Titulos(), [&](const QString& c) { return w->Campo(c); },
              {{"Cli_cod", solicitante}});
    w->close();
  }
  {
    auto w = t.abre(VentanaTarjeta::Nueva<frmSoltarB>());
    comprueba("frmSoltarB", w->logica().Titulos(), [&](const QString& c) { return w->Campo(c); }, completaB);
    w->close();
  }
  for (const int tipo : {0, 1}) {
    auto w = t.abre(frmSolVMer::Nueva(), tipo);
    // The private kind's boxes are its own, captioned as the public ones.
    const auto caja = [&](const QString& c) {
      return w->Campo(tipo == 1 && c.startsWith("Opt") ? "Priv" + c.mid(3) : c);
    };
    comprueba("frmSolVMer", w->logica().TitulosCampos(), caja,
              {{"Cli_cod", solicitante},
               {"Dato8", "NIF del capacitado"},
               {"Dato9", "Nombre del capacitado"},
               {"Fecha1", QString::fromUtf8("Fecha de adscripción")}});
    w->close();
  }
  {
    auto w = t.abre(frmSolVisPriv::Nueva());
    comprueba("frmSolVisPriv", transporte::SolicitudVisadoPrivado::TitulosCampos(),
              [&](const QString& c) { return w->Campo(c); }, completaB);
    w->close();
  }
  QApplication::processEvents();

  // The second card model refused on the representative's tax number and
  // the case number with its year (one caption): each caption once.
  t.bd().execute("INSERT INTO Transpor1 (exp_num, Cli_cod, Dato1, Dato8, Dato25, Dato26) VALUES (40, '123456', "
                 "'TRANSPORTES', '11111111H', '100', '2020')");
  transporte::SolicitudTarjeta s(t.bd(), transporte::Modelo::B);
  s.Expe = 40;
  s.Clien = 123456;
  s.CargaSolicitud(QDate(2021, 3, 10));
  ASSERT_FALSE(s.EsNueva);
  t.bd().execute("UPDATE Transpor1 SET Dato8 = '22222222J', Dato25 = '200', Dato26 = '2021' WHERE exp_num = 40");
  s.d.pon("Dato8", QString("33333333P"));
  s.d.pon("Dato25", QString("300"));
  s.d.pon("Dato26", QString("2022"));
  t.msgs.clear();
  EXPECT_FALSE(s.GrabaSolicitud());
  EXPECT_TRUE(t.msgs.last().text.contains(QString::fromUtf8("desde que se cargó (Dni/Cif, Nº Expediente).")))
      << t.msgs.last().text.toStdString();
  EXPECT_EQ(t.bd().query("SELECT Dato8 FROM Transpor1 WHERE exp_num = 40")->value(0).toString(), "22222222J");
}

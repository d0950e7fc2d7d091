// The wheel turns only the drop-down list the user chose: one opened or given
// the focus by a click or Tab. Over any other the wheel scrolls the window
// that holds it and no value changes; the wheel brings no list the focus.
#include "ui/controls/ListasElegidas.h"
#include "ui/controls/TnCombo.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

void tecla(QWidget* w, Qt::Key k) {
  QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier);
  QApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, k, Qt::NoModifier);
  QApplication::sendEvent(w, &r);
  QApplication::processEvents();
}
void tab(QWidget* w) { tecla(w, Qt::Key_Tab); }

// The kinds of list of the program, each made with three rows.
struct Clase {
  const char* nombre;  // its class, as the program's sources name it
  std::function<QComboBox*()> crea;
};
const Clase kClases[] = {
    {"QComboBox", [] { return new QComboBox; }},
    {"QComboBox (editable)",
     [] {
       auto* c = new QComboBox;
       c->setEditable(true);
       return c;
     }},
    {"TnCombo", [] { return new TnCombo; }},
    {"AdoCombo", [] { return new tnACombo::AdoCombo; }},
};

// How the focus stands when the wheel turns over the list.
// PorEnter: Enter's move from the box before it; PorPrograma: a move the
// program makes with the reason of the Tab key (focusNextChild()) after
// another key, as a window's own moves and Qt's focusNextChild() give it.
enum class Foco { Otra, PorCodigo, PorTab, PorClic, TabYFuera, PorEnter, PorPrograma };

// A window taller than its scroll area: a box (the program's, Enter moves on),
// the list, a second box, room.
struct Ventana {
  QScrollArea area;
  QWidget* dentro = new QWidget;
  QLineEdit* antes = new TnControl::TnEntrada;
  QLineEdit* despues = new QLineEdit;
  QComboBox* lista;
  explicit Ventana(QComboBox* c) : lista(c) {
    auto* l = new QVBoxLayout(dentro);
    l->addWidget(antes);
    l->addWidget(lista);
    l->addWidget(despues);
    l->addSpacing(2000);
    lista->addItems({"1 - Uno", "2 - Dos", "3 - Tres"});
    lista->setCurrentIndex(1);
    area.setWidget(dentro);
    area.resize(300, 200);
    area.show();
    area.activateWindow();
    // (On a real screen the window manager activates it in its time.)
    QElapsedTimer t;
    t.start();
    while (!area.isActiveWindow() && t.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(area.isActiveWindow());
  }
  void rueda(int paso) {
    const QPointF p = lista->rect().center();
    QWheelEvent e(p, lista->mapToGlobal(p), QPoint(), QPoint(0, paso), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(lista, &e);
  }
};

TEST(ListasElegidas, LaRuedaSoloGiraLaListaQueElUsuarioEligio) {
  ui::ListasSoloPorEleccion();
  struct Caso {
    Foco foco;
    bool gira;
  };
  for (const Clase& k : kClases)
    for (const Caso& c : {Caso{Foco::Otra, false}, Caso{Foco::PorCodigo, false}, Caso{Foco::PorTab, true},
                          Caso{Foco::PorClic, true}, Caso{Foco::TabYFuera, false}, Caso{Foco::PorEnter, false},
                          Caso{Foco::PorPrograma, false}}) {
      const std::string donde = std::string(k.nombre) + " / " + std::to_string(int(c.foco));
      Ventana v(k.crea());
      // The wheel gives the list no focus.
      EXPECT_EQ(v.lista->focusPolicy(), Qt::StrongFocus) << donde;
      switch (c.foco) {
        case Foco::Otra:
          v.antes->setFocus(Qt::MouseFocusReason);
          break;
        case Foco::PorCodigo:
          v.lista->setFocus();
          break;
        case Foco::PorTab:
          v.antes->setFocus(Qt::MouseFocusReason);
          tab(v.antes);
          break;
        case Foco::PorClic:
          v.antes->setFocus(Qt::MouseFocusReason);
          v.lista->setFocus(Qt::MouseFocusReason);
          break;
        case Foco::TabYFuera:
          v.antes->setFocus(Qt::MouseFocusReason);
          tab(v.antes);
          tab(QApplication::focusWidget());
          break;
        case Foco::PorEnter:
          v.antes->setFocus(Qt::MouseFocusReason);
          tecla(v.antes, Qt::Key_Return);
          break;
        case Foco::PorPrograma:
          v.antes->setFocus(Qt::MouseFocusReason);
          tecla(v.antes, Qt::Key_A);
          v.lista->setFocus(Qt::TabFocusReason);
          break;
      }
      QApplication::processEvents();
      QWidget* foco = QApplication::focusWidget();
      const bool enLista = foco == v.lista || (foco && v.lista->isAncestorOf(foco));
      ASSERT_EQ(enLista, c.foco != Foco::Otra && c.foco != Foco::TabYFuera) << donde;
      v.rueda(-120);
      if (c.gira) {
        EXPECT_EQ(v.lista->currentIndex(), 2) << donde;
        v.rueda(120);
        EXPECT_EQ(v.lista->currentIndex(), 1) << donde;
        continue;
      }
      EXPECT_EQ(v.lista->currentIndex(), 1) << donde;
      EXPECT_EQ(v.lista->currentText(), "2 - Dos") << donde;
      // The window scrolled under the pointer instead; the focus stayed.
      EXPECT_GT(v.area.verticalScrollBar()->value(), 0) << donde;
      EXPECT_EQ(QApplication::focusWidget(), foco) << donde;
    }
}

// A locked list of the program's own takes no wheel, focused or not.
TEST(ListasElegidas, UnaListaBloqueadaNoGira) {
  ui::ListasSoloPorEleccion();
  auto* c = new TnCombo;
  Ventana v(c);
  c->setLocked(true);
  v.antes->setFocus(Qt::MouseFocusReason);
  tab(v.antes);
  v.rueda(-120);
  EXPECT_EQ(c->currentIndex(), 1);
}

// The sources: every kind of drop-down they define is in the table above;
// every program installs the watcher; no list is given the wheel focus back.
TEST(ListasElegidas, CadaListaDelProgramaEstaCubierta) {
  QStringList fuentes;
  for (const char* raiz : {"/src", "/tests"}) {
    QDirIterator it(QStringLiteral(MORVAN_SOURCE_DIR) + raiz, {"*.h", "*.cpp"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) fuentes << it.next();
  }
  ASSERT_GT(fuentes.size(), 100);
  static const QRegularExpression derivada(R"(\bclass\s+(\w+)(?:\s+final)?\s*:\s*public\s+(?:\w+::)*(\w+)\b)");
  static const QRegularExpression aplicacion(R"(\b(?:QApplication|AplicacionMorvan)\s+\w+\s*\(\s*argc)");
  static const QRegularExpression ruedaFoco(R"(setFocusPolicy\s*\(\s*Qt::WheelFocus)");
  QHash<QString, QString> padre;
  QStringList programasSin, ruedaDeFoco;
  for (const QString& f : fuentes) {
    QFile fichero(f);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly)) << f.toStdString();
    const QString texto = QString::fromUtf8(fichero.readAll());
    const bool deSrc = f.startsWith(QStringLiteral(MORVAN_SOURCE_DIR "/src/"));
    if (deSrc)
      for (auto m = derivada.globalMatch(texto); m.hasNext();) {
        const auto d = m.next();
        padre.insert(d.captured(1), d.captured(2));
      }
    if (aplicacion.match(texto).hasMatch() && !texto.contains("ui::ListasSoloPorEleccion()") &&
        !f.contains("/bench/"))
      programasSin << f;
    if (deSrc && texto.contains(ruedaFoco)) ruedaDeFoco << f;
  }
  QSet<QString> enTabla;
  for (const Clase& k : kClases) enTabla.insert(QString::fromLatin1(k.nombre));
  QStringList listas;
  for (auto it = padre.cbegin(); it != padre.cend(); ++it) {
    QString p = it.value();
    for (int i = 0; i < 20 && p != "QComboBox" && padre.contains(p); ++i) p = padre.value(p);
    if (p == "QComboBox") listas << it.key();
  }
  EXPECT_GE(listas.size(), 2) << listas.join(", ").toStdString();
  for (const QString& l : listas) EXPECT_TRUE(enTabla.contains(l)) << "a drop-down out of the table: " << l.toStdString();
  EXPECT_TRUE(programasSin.isEmpty()) << "programs without the watcher: " << programasSin.join(", ").toStdString();
  EXPECT_TRUE(ruedaDeFoco.isEmpty()) << ruedaDeFoco.join(", ").toStdString();
}

}  // namespace

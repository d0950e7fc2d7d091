// The entry controls: character filtering, text case, Enter to the next field,
// leave validation, number and date boxes.
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
void teclea(QWidget* w, const QString& texto) {
  for (QChar c : texto) {
    QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}
void pulsa(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}
}  // namespace

TEST(TnControl, TextBoxFiltersAndUpperCases) {
  struct Caso {
    const char* nombre;
    std::function<void(TnControl::txtLetras&)> ajusta;
    QString tecleado, esperado;
  };
  const Caso casos[] = {
      {"default upper case", [](auto&) {}, "abc 1-ñ", "ABC 1-Ñ"},
      {"as typed", [](auto& t) { t.setTipotexto(0); }, "abc", "abc"},
      {"only", [](auto& t) { t.setIncluirsolo("0123456789X"); }, "12x3a", "12X3"},
      {"refused", [](auto& t) { t.setExcluir("'%"); }, "o'k%", "OK"},
      {"no blanks", [](auto& t) { t.setSinblancos(true); }, "a b", "AB"},
      {"digits only", [](auto& t) { t.setSolonumeros(true); }, "a1b2", "12"},
      {"digits only with extra", [](auto& t) { t.setSolonumeros(true); t.setIncluir("/"); }, "1/2a", "1/2"},
      {"no digits", [](auto& t) { t.setNumeros(false); }, "a1", "A"},
      {"no symbols", [](auto& t) { t.setSimbolos(false); }, "a.b-", "AB"},
      {"max length", [](auto& t) { t.setMaxLength(3); }, "abcdef", "ABC"},
  };
  for (const Caso& c : casos) {
    TnControl::txtLetras t;
    c.ajusta(t);
    teclea(&t, c.tecleado);
    EXPECT_EQ(t.text(), c.esperado) << c.nombre;
  }
  // pasted text is filtered the same way
  TnControl::txtLetras t;
  t.setExcluir("'");
  t.insert("d'or");
  Q_EMIT t.textEdited(t.text());
  EXPECT_EQ(t.text(), "DOR");
}

TEST(TnControl, KeyPressCanConsumeAndEnterMovesOn) {
  QWidget ventana;
  auto* lay = new QVBoxLayout(&ventana);
  auto* a = new TnControl::txtLetras;
  auto* b = new TnControl::txtNum;
  auto* c = new TnControl::txtLetras;
  lay->addWidget(a);
  lay->addWidget(b);
  lay->addWidget(c);
  ventana.show();
  QObject::connect(a, &TnControl::txtLetras::KeyPress, [](int& k) {
    if (k == 'Q' || k == 'q') k = 0;
  });
  teclea(a, "aqb");
  EXPECT_EQ(a->text(), "AB");

  a->setFocus();
  pulsa(a, Qt::Key_Return);
  EXPECT_EQ(ventana.focusWidget(), b);
  b->setTeclaenter(false);
  pulsa(b, Qt::Key_Return);
  EXPECT_EQ(ventana.focusWidget(), b);
  // an Enter consumed by the window's handler does not move on
  int enters = 0;
  QObject::connect(c, &TnControl::txtLetras::KeyPress, [&](int& k) {
    if (k == 13) { ++enters; k = 0; }
  });
  c->setFocus();
  pulsa(c, Qt::Key_Enter);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(ventana.focusWidget(), c);

  // lupaenter: Enter presses the shown search button instead of moving on
  int lupas = 0;
  QObject::connect(a, &TnControl::txtLetras::LupaClick, [&] { ++lupas; });
  a->setLupa(true);
  a->setLupaenter(true);
  a->setFocus();
  pulsa(a, Qt::Key_Return);
  EXPECT_EQ(lupas, 1);
  EXPECT_EQ(ventana.focusWidget(), a);
  a->setLupaenter(false);
  pulsa(a, Qt::Key_Return);
  EXPECT_EQ(lupas, 1);
  EXPECT_EQ(ventana.focusWidget(), b);
}

TEST(TnControl, LeaveValidationCanKeepTheFocus) {
  TnControl::txtLetras t;
  int validaciones = 0, salidas = 0;
  bool rechaza = true;
  QObject::connect(&t, &TnControl::txtLetras::Validate, [&](bool& cancel) {
    ++validaciones;
    cancel = rechaza;
  });
  QObject::connect(&t, &TnControl::txtLetras::LostFocus, [&] { ++salidas; });
  EXPECT_FALSE(t.ValidarSalida());
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&t, &out);
  EXPECT_EQ(validaciones, 2);
  EXPECT_EQ(salidas, 0);
  QApplication::processEvents();
  rechaza = false;
  QApplication::sendEvent(&t, &out);
  EXPECT_EQ(salidas, 1);
  // a change of window is no leaving
  QFocusEvent cambio(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(&t, &cambio);
  EXPECT_EQ(validaciones, 3);
}

TEST(TnControl, NumberBox) {
  TnControl::txtNum n;
  n.setEnteros(3);
  n.setDecimales(2);
  n.setNegativos(false);
  n.setText("5");
  EXPECT_TRUE(n.ValidarSalida());
  EXPECT_EQ(n.text(), "5,00");
  // Half cents round away from zero whatever their binary value.
  n.setNegativos(true);
  for (const auto& [v, t] : std::initializer_list<std::pair<double, const char*>>{
           {14.50 * 15 / 100, "2,18"}, {30.10 * 15 / 100, "4,52"}, {-2.175, "-2,18"}, {1.005, "1,01"},
           {2.174999, "2,17"}, {0, "0,00"}, {-0.001, "0,00"}}) {
    n.setValue(v);
    EXPECT_EQ(n.text(), t) << v;
  }
  n.setDecimales(3);
  n.setValue(12.3455);
  EXPECT_EQ(n.text(), "12,346");
  n.setDecimales(0);
  n.setValue(2.5);
  EXPECT_EQ(n.text(), "3");
  // A box for a document's number calls a text it refuses no number, not
  // no amount.
  testing_support::ScriptedMessages script;
  for (const bool numero : {false, true}) {
    TnControl::txtNum d;
    d.setAccessibleName("Núm Duderea");
    d.setNegativos(false);
    d.setNumero(numero);
    d.setText("04/03/2021");
    script.button(seam::Ok);
    EXPECT_FALSE(d.ValidarSalida());
    EXPECT_EQ(script.last().text, numero ? "Núm Duderea: \"04/03/2021\" no es un número correcto."
                                         : "Núm Duderea: \"04/03/2021\" no es un importe correcto.");
    EXPECT_EQ(d.motivo("-4"), numero ? "Núm Duderea: no admite números negativos."
                                     : "Núm Duderea: no admite importes negativos.");
  }
}

// What the box cannot take stays as typed, the box marked with the reason
// (naming it by its caption) until it is mended, and is refused on leaving;
// nothing is dropped on the way, a key or a paste.
TEST(TnControl, NumberBoxKeepsWhatIsTypedAndSaysWhatItCannotTake) {
  testing_support::ScriptedMessages msgs;
  QWidget ventana;
  auto* lay = new QVBoxLayout(&ventana);
  auto* etiqueta = new QLabel("&Importe:");
  auto* n = new TnControl::txtNum;
  etiqueta->setBuddy(n);
  n->setObjectName("txtImp");
  lay->addWidget(etiqueta);
  lay->addWidget(n);
  n->setEnteros(3);
  n->setDecimales(2);
  n->setNegativos(false);
  const QColor fondo = n->palette().color(QPalette::Base);
  struct Caso {
    int enteros, decimales;
    const char* tecleado;
    const char* motivo;  // "" when the box may take it
  };
  for (const Caso& c : std::initializer_list<Caso>{
           {3, 2, "-12,5", "Importe: no admite importes negativos."},
           {3, 2, "1e3", "Importe: \"e\" no vale en un importe."},
           {3, 2, "1,2.5", "Importe: \".\" no vale en un importe."},
           {3, 2, "12345,67", "Importe: admite 3 cifras enteras."},
           {3, 0, "4.2", "Importe: no admite decimales."},
           {3, 2, "123.45", ""},
           {3, 2, "1.234", "Importe: admite 3 cifras enteras."},
           {4, 2, "1.234", ""},
           {3, 3, "0,125", ""}}) {
    n->setEnteros(c.enteros);
    n->setDecimales(c.decimales);
    n->clear();
    teclea(n, c.tecleado);
    EXPECT_EQ(n->text(), c.tecleado);
    EXPECT_EQ(n->motivo(), c.motivo) << c.tecleado;
    EXPECT_EQ(n->palette().color(QPalette::Base) == fondo, *c.motivo == 0) << c.tecleado;
    if (*c.motivo) {
      EXPECT_EQ(n->toolTip(), c.motivo);
      msgs.button(seam::Ok);
      EXPECT_FALSE(n->ValidarSalida()) << c.tecleado;
      EXPECT_EQ(msgs.last().text, QString("Importe: \"%1\" no es un importe correcto.").arg(c.tecleado));
      EXPECT_EQ(n->text(), c.tecleado);
    }
  }
  // Mended, the box looks as before and is left with its value as shown.
  n->setEnteros(3);
  n->setDecimales(2);
  n->setToolTip("Importe del cobro");
  n->setText("1e3");
  n->setText("0,5");
  EXPECT_EQ(n->palette().color(QPalette::Base), fondo);
  EXPECT_EQ(n->toolTip(), "Importe del cobro");
  EXPECT_TRUE(n->ValidarSalida());
  EXPECT_EQ(n->text(), "0,50");
  // A text the program put there is written as the box writes amounts when
  // the user leaves it, its decimals kept beyond the box's: leaving changes
  // no amount, and what the box reads is what it shows.
  struct Puesto {
    int decimales;
    const char *puesto, *queda;
    double valor;
  };
  for (const Puesto& c : {Puesto{2, "0,125", "0,125", 0.125}, Puesto{2, "12.3", "12,30", 12.3},
                          Puesto{2, "-2,175", "-2,175", -2.175}, Puesto{2, "1.234,5678", "1234,5678", 1234.5678},
                          Puesto{3, "7", "7,000", 7}, Puesto{1, "2,55", "2,55", 2.55}}) {
    SCOPED_TRACE(c.puesto);
    n->setEnteros(6);
    n->setNegativos(true);
    n->setDecimales(c.decimales);
    n->setText(c.puesto);
    n->setFocus();
    EXPECT_TRUE(n->ValidarSalida());
    EXPECT_EQ(n->text(), c.queda);
    EXPECT_DOUBLE_EQ(n->Value(), c.valor);
    EXPECT_TRUE(n->motivo().isEmpty());
  }
  // ... and what the user types there after it keeps them too.
  n->setNegativos(false);
  n->setDecimales(2);
  n->setText("7,125");
  n->home(false);
  teclea(n, "1");
  EXPECT_EQ(n->text(), "17,125");
  EXPECT_TRUE(n->ValidarSalida());
  EXPECT_EQ(n->text(), "17,125");
  EXPECT_DOUBLE_EQ(n->Value(), 17.125);
  n->setEnteros(3);
  // The keypad's decimal key types the comma.
  n->clear();
  for (const auto& [k, t] : std::initializer_list<std::pair<int, const char*>>{
           {Qt::Key_1, "1"}, {Qt::Key_Period, "."}, {Qt::Key_5, "5"}}) {
    QKeyEvent p(QEvent::KeyPress, k, Qt::KeypadModifier, QString::fromLatin1(t));
    QApplication::sendEvent(n, &p);
  }
  EXPECT_EQ(n->text(), "1,5");
  // A digit beyond the box's decimals is not taken, after the comma, the
  // keypad's key or a point no thousands grouping takes, and the box says so
  // in a tooltip under it; a point a grouping may take keeps its digits, and
  // a digit typed before the separator stays.
  n->setEnteros(6);
  struct Rehusa {
    int decimales;
    const char* tecleado;  // "|": the keypad's decimal key
    const char* queda;
    int rehusadas;
  };
  for (const Rehusa& r : std::initializer_list<Rehusa>{{2, "0,125", "0,12", 1},
                                                      {2, "0|1257", "0,12", 2},
                                                      {2, "0.125", "0.12", 1},
                                                      {2, "1.2345", "1.234", 1},
                                                      {2, "12.345", "12.345", 0},
                                                      {2, "-0,005", "-0,00", 1},
                                                      {3, "0|1257", "0,125", 1},
                                                      {1, "2,55", "2,5", 1},
                                                      {1, "1.234,56", "1.234,5", 1}}) {
    n->setDecimales(r.decimales);
    n->clear();
    const int antes = n->rehusadas();
    for (QChar c : QString::fromLatin1(r.tecleado)) {
      const bool teclado = c == '|';
      QKeyEvent p(QEvent::KeyPress, teclado ? int(Qt::Key_Period) : int(c.unicode()),
                  teclado ? Qt::KeypadModifier : Qt::NoModifier, teclado ? QStringLiteral(".") : QString(c));
      QApplication::sendEvent(n, &p);
    }
    EXPECT_EQ(n->text(), r.queda) << r.tecleado;
    EXPECT_EQ(n->rehusadas() - antes, r.rehusadas) << r.tecleado;
    if (r.rehusadas) {
      EXPECT_EQ(n->rehusada(), r.decimales == 1 ? QString("Importe: admite 1 decimal.")
                                                : QString("Importe: admite %1 decimales.").arg(r.decimales));
    }
  }
  // Said in a tooltip under the box once the refused key is let go (a key's
  // press or release hides any tooltip shown).
  n->setDecimales(2);
  ventana.show();
  n->setText("0,12");
  n->end(false);
  teclea(n, "5");
  EXPECT_EQ(n->text(), "0,12");
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "Importe: admite 2 decimales.");
  QToolTip::hideText();
  n->setText("1234");
  n->setCursorPosition(1);
  teclea(n, ",");  // "1,234": three decimals from one key
  EXPECT_EQ(n->text(), "1234");
  n->setText("0,12");
  n->setCursorPosition(0);
  teclea(n, "5");
  EXPECT_EQ(n->text(), "50,12");
  n->setEnteros(3);
  // A paste keeps what it brings, marked.
  n->setText("15");
  n->end(false);
  QApplication::clipboard()->setText("x7");
  n->paste();
  EXPECT_EQ(n->text(), "15x7");
  EXPECT_FALSE(n->motivo().isEmpty());
  // ... but of the decimals only what the box admits, as the keys: the digits
  // past them are refused and said at once (a paste by the mouse has no key
  // to let go). A text the program set with more keeps them, and no more.
  struct Pegado {
    const char *antes, *pegado, *queda;
    bool dicho;
  };
  for (const Pegado& c : {Pegado{"", "12,345", "12,34", true}, Pegado{"", "1.234,5", "1.234,5", false},
                          Pegado{"", "0.125", "0.12", true}, Pegado{"", "12,34", "12,34", false},
                          Pegado{"7,125", "9", "7,125", true}}) {
    SCOPED_TRACE(std::string(c.antes) + " + " + c.pegado);
    QToolTip::hideText();
    n->setText(c.antes);
    if (QString(c.antes).isEmpty()) n->selectAll(); else n->end(false);
    const int antes = n->rehusadas();
    QApplication::clipboard()->setText(c.pegado);
    n->paste();
    EXPECT_EQ(n->text(), c.queda);
    EXPECT_EQ(n->rehusadas() - antes, c.dicho ? 1 : 0);
    if (c.dicho) {
      EXPECT_TRUE(QToolTip::isVisible());
      EXPECT_EQ(QToolTip::text(), "Importe: admite 2 decimales.");
    }
  }
  // Without a label, a box under a column heading is named by it.
  auto* suelta = new TnControl::txtNum(&ventana);
  suelta->setObjectName("txtBas");
  EXPECT_EQ(suelta->titulo(), "txtBas");
  suelta->setAccessibleName("Base");
  EXPECT_EQ(suelta->titulo(), "Base");
}

TEST(TnControl, DateBox) {
  using TnControl::txtFec;
  EXPECT_EQ(txtFec::leeFecha("05/03/2021"), QDate(2021, 3, 5));
  EXPECT_EQ(txtFec::leeFecha("5-3-21"), QDate(2021, 3, 5));
  EXPECT_EQ(txtFec::leeFecha("050321"), QDate(2021, 3, 5));
  EXPECT_EQ(txtFec::leeFecha("05032021"), QDate(2021, 3, 5));
  EXPECT_FALSE(txtFec::leeFecha("31/02/2021").isValid());
  EXPECT_FALSE(txtFec::leeFecha("").isValid());

  testing_support::ScriptedMessages script;
  txtFec f;
  EXPECT_TRUE(f.ValidarSalida());  // empty date allowed
  EXPECT_TRUE(f.Value().isNull());
  teclea(&f, "1a0/12/2024");
  EXPECT_EQ(f.text(), "10/12/2024");
  f.setText("010221");
  EXPECT_TRUE(f.ValidarSalida());
  EXPECT_EQ(f.text(), "01/02/2021");
  f.setText("32/01/2021");
  script.button(1);
  EXPECT_FALSE(f.ValidarSalida());
  EXPECT_EQ(script.count(seam::Request::Kind::Message), 1);
  EXPECT_EQ(f.text(), "32/01/2021");  // the typed text is kept to be corrected
  f.setValue(QDate());
  EXPECT_EQ(f.text(), "");
}

TEST(TnControl, ComboCheckAndBinding) {
  tnACombo::AdoCombo combo;
  combo.setFilas({{"1", "Turismo"}, {"2", "Camión"}});
  EXPECT_EQ(combo.BoundText(), "");
  combo.setBoundText("2");
  EXPECT_EQ(combo.currentText(), "Camión");
  EXPECT_EQ(combo.BoundText(), "2");

  TnControl::TnCheck chk;
  chk.setValue(1);
  EXPECT_TRUE(chk.isChecked());
  chk.setDataField("Cli_Baja");
  chk.setTabla("Clientes");
  EXPECT_EQ(chk.property("DataField").toString(), "Cli_Baja");

  TnControl::txtLetras t;
  t.setValorDefecto("ES");
  t.setTabla("Clientes,Direcciones");
  EXPECT_EQ(t.property("ValorDefecto").toString(), "ES");
  EXPECT_EQ(t.property("Tabla").toString(), "Clientes,Direcciones");
  int busquedas = 0;
  t.setLupa(true);
  QObject::connect(&t, &TnControl::txtLetras::LupaClick, [&] { ++busquedas; });
  t.findChild<QAction*>("Lupa")->trigger();
  EXPECT_EQ(busquedas, 1);
}

TEST(TnControl, HelpTextApartFromTooltip) {
  TnControl::txtLetras t;
  t.setProperty("textoayuda", "Teclee el NIF");
  t.setProperty("tooltiptext", "NIF");
  EXPECT_EQ(t.textoayuda(), "Teclee el NIF");
  EXPECT_EQ(t.toolTip(), "NIF");
}

#include "ui/controls/TnControl.h"

#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "ui/Imagenes.h"
#include "ui/dialogs/Teclas.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QAction>
#include <QApplication>
#include <QToolTip>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>

namespace TnControl {

// ---------------------------------------------------------------- TnEntrada

TnEntrada::TnEntrada(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
    // A text set by code beyond the limit is cut; the cut raises its own change.
    if (!filtrando_ && excedeMaximo(text())) return ajustaMaximo();
    // The last text the box would take as typed: what a refused paste keeps.
    const QString t = text();
    if (limpia(t) == t && aceptaResultado(t)) aceptado_ = t;
    Q_EMIT Change();
  });
  connect(this, &QLineEdit::textEdited, this, &TnEntrada::filtraTexto);
}

QString TnEntrada::limpia(const QString& t) const {
  QString r;
  for (QChar c : t)
    if (acepta(c)) r.append(transforma(c));
  return r;
}

bool TnEntrada::acepta(QChar) const { return true; }

void TnEntrada::setMaxLength(int n) {
  maximo_ = n > 0 && n < 32767 ? n : 0;
  // Room for every character to take two units; the count is ours.
  QLineEdit::setMaxLength(maximo_ > 0 && cortaAlMaximo() ? std::min(2 * maximo_, 32767) : 32767);
  if (excedeMaximo(text())) ajustaMaximo();
}

int TnEntrada::maxLength() const { return maximo_ > 0 ? maximo_ : QLineEdit::maxLength(); }

bool TnEntrada::excedeMaximo(const QString& t) const {
  return maximo_ > 0 && cortaAlMaximo() && TorRCom::LargoTexto(t) > maximo_;
}

void TnEntrada::ajustaMaximo() {
  QString t = text();
  qsizetype exceso = TorRCom::LargoTexto(t) - maximo_;
  if (maximo_ <= 0 || exceso <= 0) return;
  const qsizetype fin = cursorPosition();
  qsizetype inicio = fin;
  for (; exceso > 0 && inicio > 0; --exceso)
    inicio -= inicio >= 2 && t.at(inicio - 1).isLowSurrogate() && t.at(inicio - 2).isHighSurrogate() ? 2 : 1;
  t.remove(inicio, fin - inicio);
  if (exceso > 0) t = TorRCom::CortaTexto(t, maximo_);
  const bool antes = filtrando_;
  filtrando_ = true;
  setText(t);
  setCursorPosition(int(std::min(inicio, t.size())));
  filtrando_ = antes;
}

// Text that reached the box without a keystroke of ours (paste, drop): refused
// characters are dropped and the rest transformed as if typed.
void TnEntrada::filtraTexto(const QString& edited) {
  if (filtrando_) return;
  QString limpio = limpia(edited);
  if (limpio != edited) {
    // Judged at once, with the cursor past a paste, a character the box takes
    // only in some place (a fee's first letter) is lost: the text is judged
    // again a character at a time, the box standing as it would before each.
    const int pos = cursorPosition();
    const QSignalBlocker quieto(this);
    limpio.clear();
    for (QChar c : edited) {
      setText(limpio);
      if (acepta(c)) limpio.append(transforma(c));
    }
    setText(edited);
    setCursorPosition(pos);
  }
  // A text the box cannot take (too many digits, a date too long) leaves the
  // box as it was.
  limpio = aceptaResultado(limpio) ? tomaPegado(aceptado_, limpio) : aceptado_;
  if (limpio != edited) {
    filtrando_ = true;
    const int pos = cursorPosition();
    setText(limpio);
    setCursorPosition(qMin(pos, int(limpio.size())));
    filtrando_ = false;
  }
  if (excedeMaximo(text())) ajustaMaximo();
}

void TnEntrada::keyPressEvent(QKeyEvent* e) {
  int code = ui::teclas::vkDeQt(e->key(), e->modifiers());
  if (code) {
    Q_EMIT KeyDown(code, ui::teclas::estadoShift(e->modifiers()));
    if (code == 0) return;
  }
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (enter) {
    int k = 13;
    Q_EMIT KeyPress(k);
    if (k == 0) return;
    if (enterPropio()) return;
    if (teclaEnter_) {
      ui::teclas::siguienteCampo(this);
      return;
    }
    QLineEdit::keyPressEvent(e);
    return;
  }
  if (e->key() == Qt::Key_Up && teclaAnterior_) {
    ui::teclas::campoAnterior(this);
    return;
  }
  const QString t = e->text();
  const bool control = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (!control && t.size() == 1 && t[0].isPrint()) {
    int k = t[0].unicode();
    Q_EMIT KeyPress(k);
    if (k == 0) return;
    const QChar c(k);
    if (isReadOnly() || !acepta(c)) return;
    const QString nuevo(transforma(c));
    QString resultado = text();
    int from = hasSelectedText() ? selectionStart() : cursorPosition();
    int len = hasSelectedText() ? int(selectedText().size()) : 0;
    resultado.replace(from, len, nuevo);
    if (!aceptaResultado(resultado) || excedeMaximo(resultado)) return;
    if (!tomaTecla(QString(text()).remove(from, len), resultado)) return;
    filtrando_ = true;
    insert(nuevo);
    filtrando_ = false;
    return;
  }
  if (t.size() == 1 && t[0].unicode() == 8) {  // backspace reaches KeyPress as 8
    int k = 8;
    Q_EMIT KeyPress(k);
    if (k == 0) return;
  }
  QLineEdit::keyPressEvent(e);
}

void TnEntrada::keyReleaseEvent(QKeyEvent* e) {
  if (const int code = ui::teclas::vkDeQt(e->key(), e->modifiers()))
    Q_EMIT KeyUp(code, ui::teclas::estadoShift(e->modifiers()));
  QLineEdit::keyReleaseEvent(e);
}

void TnEntrada::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (seleccionaAlEntrar() && e->reason() != Qt::MouseFocusReason) selectAll();
  if (!volviendo_) Q_EMIT GotFocus();
  volviendo_ = false;
}

void TnEntrada::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  // A plain click, whether it brought the focus or found it here, selects the
  // whole text: a full date box takes no further digit, so a cursor placed in
  // it would leave the digits typed next unwritten.
  if (seleccionaAlPulsar() && e->button() == Qt::LeftButton && !hasSelectedText()) selectAll();
}

bool TnEntrada::ValidarSalida() {
  if (!validaPropia()) return false;
  bool cancel = false;
  Q_EMIT Validate(cancel);
  return !cancel;
}

void TnEntrada::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Changing window or opening a menu is no leaving of the field.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  if (volviendo_) return;
  if (!ValidarSalida()) {
    volviendo_ = true;
    QTimer::singleShot(0, this, [this] {
      if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
      else volviendo_ = false;
    });
    return;
  }
  Q_EMIT LostFocus();
}

// ---------------------------------------------------------------- txtLetras

txtLetras::txtLetras(QWidget* parent) : TnEntrada(parent) {}

bool txtLetras::acepta(QChar c) const {
  if (!incluirSolo_.isEmpty())
    return incluirSolo_.contains(c) || incluirSolo_.contains(transforma(c));
  if (excluir_.contains(c, Qt::CaseSensitive)) return false;
  if (c == ' ') return !sinBlancos_;
  if (incluir_.contains(c)) return true;
  if (c.isDigit()) return numeros_ || soloNumeros_;
  if (soloNumeros_) return false;
  if (c.isLetter()) return true;
  return simbolos_;
}

QChar txtLetras::transforma(QChar c) const { return tipoTexto_ != 0 ? c.toUpper() : c; }

bool txtLetras::enterPropio() {
  if (!lupaEnter_ || !lupa()) return false;
  Q_EMIT LupaClick();
  return true;
}

bool txtLetras::lupa() const { return lupaAction_ && lupaAction_->isVisible(); }

void txtLetras::setLupa(bool b) {
  if (b && !lupaAction_) {
    lupaAction_ = addAction(QIcon(ui::imagenes::botones(7)), QLineEdit::TrailingPosition);
    lupaAction_->setObjectName("Lupa");
    connect(lupaAction_, &QAction::triggered, this, [this] { Q_EMIT LupaClick(); });
  }
  if (lupaAction_) lupaAction_->setVisible(b);
}

// ---------------------------------------------------------------- txtNum

txtNum::txtNum(QWidget* parent) : TnEntrada(parent) {
  setAlignment(Qt::AlignRight);
  // A paste or a drop tells its edit before the change it makes.
  connect(this, &QLineEdit::textEdited, this, [this] {
    tecleado_ = editado_ = true;
    marca();
  });
  connect(this, &QLineEdit::textChanged, this, [this] {
    tecleado_ = tecleando_ || editado_;
    editado_ = false;
    marca();
  });
}

QString txtNum::titulo() const {
  QString t = Mutilidades::TituloDe(this);
  if (t.isEmpty()) t = accessibleName().simplified();
  return t.isEmpty() ? objectName() : t;
}

namespace {

// The decimal digits a number box's text holds: those after a comma; with no
// comma, those after a lone point that no thousands grouping (whole or still
// being typed) can take.
int cifrasDecimales(const QString& texto) {
  const auto cifras = [&texto](qsizetype desde) {
    int n = 0;
    for (qsizetype i = desde; i < texto.size(); ++i) n += texto.at(i).isDigit();
    return n;
  };
  if (const qsizetype coma = texto.indexOf(','); coma >= 0) return cifras(coma + 1);
  const qsizetype punto = texto.indexOf('.');
  if (punto < 0 || punto != texto.lastIndexOf('.')) return 0;
  static const QRegularExpression miles(QStringLiteral("^[-+]?[1-9]\\d{0,2}\\.\\d{0,3}$"));
  return miles.match(texto).hasMatch() ? 0 : cifras(punto + 1);
}

QString admiteDecimales(const QString& caja, int decimales) {
  return decimales == 1 ? QStringLiteral("%1: admite 1 decimal.").arg(caja)
                        : QStringLiteral("%1: admite %2 decimales.").arg(caja).arg(decimales);
}

}  // namespace

bool txtNum::tomaTecla(const QString& sin, const QString& resultado) {
  if (decimales_ <= 0) return true;  // a separator there marks the box
  const int cifras = cifrasDecimales(resultado);
  if (cifras <= decimales_ || cifras <= cifrasDecimales(sin)) return true;
  rehusa();
  return false;
}

void txtNum::rehusa() {
  rehusada_ = admiteDecimales(titulo(), decimales_);
  ++rehusadas_;
  QApplication::beep();
  // Within a key's press (Ctrl+V among them) its release tells it: any key
  // hides a tooltip shown.
  if (tecleando_) {
    diciendo_ = true;
    return;
  }
  QToolTip::showText(mapToGlobal(QPoint(0, height())), rehusada_, this);
}

// A paste keeps of the decimals what the box admits, as the keys do: the
// digits past them are refused and said.
QString txtNum::tomaPegado(const QString& antes, const QString& resultado) {
  if (decimales_ <= 0) return resultado;  // a separator there marks the box
  const int cifras = cifrasDecimales(resultado);
  if (cifras <= decimales_ || cifras <= cifrasDecimales(antes)) return resultado;
  // The decimal separator: the comma, else the lone point cifrasDecimales took.
  qsizetype sep = resultado.indexOf(u',');
  if (sep < 0) sep = resultado.indexOf(u'.');
  QString r = resultado.left(sep + 1);
  int quedan = std::max(decimales_, cifrasDecimales(antes));  // a text the program set keeps its own
  for (qsizetype i = sep + 1; i < resultado.size(); ++i) {
    const QChar c = resultado.at(i);
    if (!c.isDigit()) {
      r += c;
    } else if (quedan > 0) {
      r += c;
      --quedan;
    }
  }
  rehusa();
  return r;
}

void txtNum::keyReleaseEvent(QKeyEvent* e) {
  TnEntrada::keyReleaseEvent(e);
  if (!diciendo_ || e->isAutoRepeat()) return;
  diciendo_ = false;
  QToolTip::showText(mapToGlobal(QPoint(0, height())), rehusada_, this);
}

QString txtNum::motivo(const QString& texto) const {
  const QString caja = titulo();
  int enteras = 0;
  bool decimal = false;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (c.isDigit() && c.unicode() < 128) {
      if (!decimal) ++enteras;
    } else if (c == '-' && negativos_ && i == 0) {
    } else if (c == '-' && !negativos_) {
      return (numero_ ? QStringLiteral("%1: no admite números negativos.")
                      : QStringLiteral("%1: no admite importes negativos."))
          .arg(caja);
    } else if ((c == ',' || c == '.') && decimales_ == 0) {
      return QStringLiteral("%1: no admite decimales.").arg(caja);
    } else if (c == ',' && !decimal) {
      decimal = true;
    } else if (c == '.' && !decimal) {
    } else {
      return (numero_ ? QStringLiteral("%1: \"%2\" no vale en un número.")
                      : QStringLiteral("%1: \"%2\" no vale en un importe."))
          .arg(caja, QString(c));
    }
  }
  // Without a comma, the digits after a point that may be the decimal one
  // are not whole digits.
  if (!decimal)
    if (const qsizetype p = texto.lastIndexOf('.'); p >= 0 && texto.size() - p - 1 <= std::max(2, decimales_))
      enteras -= int(texto.size() - p - 1);
  if (enteras > qMax(enteros_, 1))
    return QStringLiteral("%1: admite %2 cifras enteras.").arg(caja).arg(qMax(enteros_, 1));
  return {};
}

// The box marked (a reddish field, the reason for its tooltip) while the
// text holds what it cannot take; back as it was once mended.
void txtNum::marca() {
  const QString m = tecleado_ ? motivo(text()) : QString();
  if (m == motivo_) return;
  if (motivo_.isEmpty()) {
    paleta_ = palette();
    ayuda_ = toolTip();
  }
  motivo_ = m;
  if (m.isEmpty()) {
    setPalette(paleta_);
    setToolTip(ayuda_);
    return;
  }
  QPalette p = paleta_;
  p.setColor(QPalette::Base, QColor(255, 214, 214));
  setPalette(p);
  setToolTip(m);
}

void txtNum::keyPressEvent(QKeyEvent* e) {
  // The keypad's decimal key is the decimal separator, whatever it types.
  if ((e->modifiers() & Qt::KeypadModifier) && e->text() == QLatin1String(".")) {
    QKeyEvent coma(e->type(), e->key(), e->modifiers(), QStringLiteral(","), e->isAutoRepeat(), e->count());
    tecleando_ = true;
    TnEntrada::keyPressEvent(&coma);
    tecleando_ = false;
    e->setAccepted(coma.isAccepted());
    return;
  }
  tecleando_ = true;
  TnEntrada::keyPressEvent(e);
  tecleando_ = false;
}

namespace {

// An amount written as a number box shows it: `decimales` digits after a
// comma, half away from zero as every amount is rounded (2,175 is 2,18
// whatever its binary value).
QString escribeImporte(double v, int decimales) {
  decimales = qBound(0, decimales, 15);
  // (+ 0.0: a value that rounds to zero from below shows no sign)
  const double r = TorRCom::Redondea(v, std::uint8_t(decimales)) + 0.0;
  return QString::number(r, 'f', decimales).replace('.', ',');
}

}  // namespace

// The decimals the box shows its text with on leaving: its own, or more
// where the program put a text with more there (typing adds none beyond
// the box's).
int txtNum::decimalesDe(const QString& t) const { return std::max(decimales_, cifrasDecimales(t)); }

// Typed, as leaving the box shows it, even before it is left; put there by
// the program, whole.
double txtNum::Value() const {
  const double v = TorRCom::LeeImporte(text(), decimales_).value_or(0.0);
  return tecleado_ ? TorRCom::Redondea(v, std::uint8_t(qBound(0, decimalesDe(text()), 15))) + 0.0 : v;
}

// Shown at the box's decimals.
void txtNum::setValue(double v) { setText(escribeImporte(v, decimales_)); }

QString txtNum::Incorrecto(const QString& t) const {
  return numero_ ? QStringLiteral("%1: \"%2\" no es un número correcto.").arg(titulo(), t.trimmed())
                 : TorRCom::ImporteIncorrecto(titulo(), t);
}

bool txtNum::validaPropia() {
  const QString t = text().trimmed();
  if (t.isEmpty() || (t == "-" && negativos_)) return true;
  const std::optional<double> v = TorRCom::LeeImporte(t, decimales_);
  if (!v || !motivo(t).isEmpty() || (decimales_ == 0 && *v != std::floor(*v)) ||
      std::fabs(*v) >= std::pow(10.0, qMax(enteros_, 1))) {
    seam::message(Incorrecto(t), 48);
    return false;
  }
  // Written with the box's decimals; a text the program set with more keeps
  // them: leaving a box changes no amount.
  if (decimales_ > 0) setText(escribeImporte(*v, decimalesDe(t)));
  return true;
}

// ---------------------------------------------------------------- txtFec

txtFec::txtFec(QWidget* parent) : TnEntrada(parent) { setMaxLength(10); }

bool txtFec::acepta(QChar c) const { return c.isDigit() || c == '/' || c == '-' || c == '.'; }

QDate txtFec::leeFecha(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  int d = 0, m = 0, y = 0;
  const QStringList parts = t.split(QRegularExpression("[/.\\-]"));
  auto siglo = [](int year, int digits) {
    if (digits > 2) return year;
    return year < 50 ? 2000 + year : 1900 + year;
  };
  if (parts.size() == 3) {
    bool a, b, c;
    d = parts[0].toInt(&a);
    m = parts[1].toInt(&b);
    y = siglo(parts[2].toInt(&c), parts[2].size());
    if (!a || !b || !c) return {};
  } else if (parts.size() == 2) {
    bool a, b;
    d = parts[0].toInt(&a);
    m = parts[1].toInt(&b);
    y = QDate::currentDate().year();
    if (!a || !b) return {};
  } else if (parts.size() == 1 && (t.size() == 4 || t.size() == 6 || t.size() == 8)) {
    d = t.left(2).toInt();
    m = t.mid(2, 2).toInt();
    y = t.size() == 4 ? QDate::currentDate().year() : siglo(t.mid(4).toInt(), t.size() - 4);
  } else {
    return {};
  }
  QDate r(y, m, d);
  return r.isValid() ? r : QDate();
}

namespace {
QString formatoQt(const QString& f) {
  QString q = f;
  q.replace("mm", "MM");
  return q;
}
}  // namespace

QDate txtFec::Value() const { return leeFecha(text()); }

void txtFec::setValue(const QDate& d) { setText(d.isValid() ? d.toString(formatoQt(formato_)) : QString()); }

bool txtFec::validaPropia() {
  const QString t = text().trimmed();
  if (t.isEmpty()) {
    if (permitirNulo_) return true;
    seam::message(QStringLiteral("Debe introducir una fecha."), 48);
    return false;
  }
  const QDate d = leeFecha(t);
  if (!d.isValid()) {
    seam::message(QStringLiteral("La fecha introducida no es correcta."), 48);
    return false;
  }
  setValue(d);
  return true;
}

// ---------------------------------------------------------------- others

TnBoton::TnBoton(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { Q_EMIT Click(index_); });
}

TnCheck::TnCheck(QWidget* parent) : QCheckBox(parent) {
  connect(this, &QCheckBox::clicked, this, [this] { Q_EMIT Click(); });
}

TnMensa::TnMensa(QWidget* parent) : QLabel(parent) {}

bool ImportesCorrectos(QWidget* ventana) {
  if (!ventana) return true;
  for (txtNum* caja : ventana->findChildren<txtNum*>()) {
    if (caja->isReadOnly() || !caja->isEnabled() || !caja->tecleado()) continue;
    const QString t = caja->text().trimmed();
    if (t.isEmpty() || (caja->motivo().isEmpty() && TorRCom::LeeImporte(t, caja->decimales()))) continue;
    seam::message(caja->Incorrecto(t), 48);
    if (caja->isVisible()) caja->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

txtLetras* CajaTexto(QWidget* padre, const char* nombre, int largo, const char* ayuda, QObject* filtro) {
  auto* c = new txtLetras(padre);
  c->setObjectName(QString::fromLatin1(nombre));
  c->setMaxLength(largo);
  c->setTipotexto(0);
  c->setTextoayuda(QString::fromUtf8(ayuda));
  if (filtro) c->installEventFilter(filtro);
  return c;
}

txtNum* CajaImporte(QWidget* padre, const char* nombre, const char* ayuda, QObject* filtro, int enteros) {
  auto* c = new txtNum(padre);
  c->setObjectName(QString::fromLatin1(nombre));
  c->setEnteros(enteros);
  c->setDecimales(2);
  c->setTextoayuda(QString::fromUtf8(ayuda));
  if (filtro) c->installEventFilter(filtro);
  return c;
}

}  // namespace TnControl

namespace TnControl1 {

TnCabecera::TnCabecera(QWidget* parent) : QLabel(parent) {
  // Bold at 11 points, never smaller than its window's font.
  QFont f = font();
  f.setBold(true);
  f.setPointSizeF(std::max(11.0, f.pointSizeF()));
  setFont(f);
  setMinimumHeight(28);
  setIndent(10);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
}

void TnCabecera::paintEvent(QPaintEvent* e) {
  {
    QPainter p(this);
    p.drawPixmap(rect(), ui::imagenes::titulo(size()));
  }
  QLabel::paintEvent(e);
}

TnProgreso::TnProgreso(QWidget* parent) : QProgressBar(parent) { setValue(0); }

}  // namespace TnControl1

namespace tnACombo {

AdoCombo::AdoCombo(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT Change(); });
}

void AdoCombo::setFilas(const QList<QPair<QString, QString>>& filas) {
  clear();
  for (const auto& f : filas) addItem(f.second, f.first);
  setCurrentIndex(-1);
}

QString AdoCombo::BoundText() const {
  return currentIndex() < 0 ? QString() : currentData().toString();
}

void AdoCombo::setBoundText(const QString& code) { setCurrentIndex(findData(code)); }

}  // namespace tnACombo

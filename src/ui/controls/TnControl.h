#pragma once
// The maker's entry controls as Qt widgets: text box, number box, date box,
// picture button, check box and message label (library TnControl, and its
// second edition TnControl2 with the same behaviour), the header and the
// progress bar (TnControl1) and the data combo (tnACombo).
//
// The boxes raise the events the windows rely on as Qt signals: Change,
// KeyPress (the key passed by reference: setting it to 0 consumes it),
// KeyDown/KeyUp, GotFocus/LostFocus, Validate (leave validation with a cancel
// flag) and LupaClick (the search button). Enter that is not consumed moves
// the focus to the next field when teclaenter is on (the default).

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVariant>

namespace TnControl {

// Common part of the three boxes.
class TnEntrada : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QString Text READ Text WRITE setText_)
  // The line edit's own property, counted the box's way: a limit set by name
  // (the pickers do) is the box's limit too.
  Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
  Q_PROPERTY(QString Tag READ Tag WRITE setTag)
  Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  Q_PROPERTY(QString Tabla READ Tabla WRITE setTabla)
  Q_PROPERTY(bool locked READ locked WRITE setLocked)
  Q_PROPERTY(bool teclaenter READ teclaenter WRITE setTeclaenter)
  Q_PROPERTY(bool teclaanterior READ teclaanterior WRITE setTeclaanterior)
  Q_PROPERTY(QString textoayuda READ textoayuda WRITE setTextoayuda)
  Q_PROPERTY(QString tooltiptext READ toolTip WRITE setToolTip)

 public:
  explicit TnEntrada(QWidget* parent = nullptr);

  QString Text() const { return text(); }
  void setText_(const QString& t) { setText(t); }
  QString Tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }
  QString DataField() const { return dataField_; }
  void setDataField(const QString& f) { dataField_ = f; }
  QString Tabla() const { return tabla_; }
  void setTabla(const QString& t) { tabla_ = t; }
  bool locked() const { return isReadOnly(); }
  void setLocked(bool l) { setReadOnly(l); }
  bool teclaenter() const { return teclaEnter_; }
  void setTeclaenter(bool b) { teclaEnter_ = b; }
  bool teclaanterior() const { return teclaAnterior_; }
  void setTeclaanterior(bool b) { teclaAnterior_ = b; }
  // Help text, for the window's help line; apart from the tooltip.
  QString textoayuda() const { return textoAyuda_; }
  void setTextoayuda(const QString& t) { textoAyuda_ = t; }

  // Runs the leave validation: raises Validate and tells whether the focus may
  // leave the box (false when a handler set the cancel flag).
  bool ValidarSalida();

  // The most characters the box holds, counted as the columns they are saved
  // to count them: a character outside the basic plane is one, and a cut never
  // parts it (the line edit's own limit counts UTF-16 units). What is typed or
  // pasted beyond it is dropped, as the line edit does; a longer text set by
  // code keeps its first characters. 32767 or more, or 0: no limit.
  void setMaxLength(int n);
  int maxLength() const;

 Q_SIGNALS:
  void Change();
  void KeyPress(int& KeyAscii);
  void KeyDown(int& KeyCode, int Shift);
  void KeyUp(int KeyCode, int Shift);
  void GotFocus();
  void LostFocus();
  void Validate(bool& Cancel);

 protected:
  // Whether a typed character is taken, and how it is stored. The base takes
  // everything as typed.
  virtual bool acepta(QChar c) const;
  virtual QChar transforma(QChar c) const { return c; }
  // Whether the text that a keystroke would leave is acceptable.
  virtual bool aceptaResultado(const QString& t) const { return true; }
  // Whether a typed key is taken, `sin` the text with what it replaces
  // removed and `resultado` the text it would leave; a box that refuses it
  // says so itself. The base takes it.
  virtual bool tomaTecla(const QString& sin, const QString& resultado) { return true; }
  // What the box keeps of a text that reached it other than by a typed key
  // (a paste, a drop), `antes` the text it held: the same judgement as the
  // keys; a box that refuses part of it says so itself. The base keeps it.
  virtual QString tomaPegado(const QString& antes, const QString& resultado) { return resultado; }
  // Own check when the focus leaves, before the Validate event; false keeps the
  // focus in the box.
  virtual bool validaPropia() { return true; }
  // Whether the whole text is selected when the focus arrives by keyboard or
  // by code, so that typing replaces it.
  virtual bool seleccionaAlEntrar() const { return false; }
  // Whether a click into the box, with or without the focus, selects its
  // whole text too (a drag still selects what it covers), so that typing
  // replaces it.
  virtual bool seleccionaAlPulsar() const { return false; }
  // Whether what goes beyond the most characters is cut (the number box
  // keeps every key; its digits bound it).
  virtual bool cortaAlMaximo() const { return true; }
  // An Enter that the box answers itself (the text box's search button);
  // true when it did.
  virtual bool enterPropio() { return false; }

  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void filtraTexto(const QString& edited);
  QString limpia(const QString& t) const;
  bool excedeMaximo(const QString& t) const;
  // Brings the text back to the limit, dropping the characters just before
  // the cursor (the end of what was typed or pasted).
  void ajustaMaximo();
  int maximo_ = 0;
  QString tag_, dataField_, tabla_, textoAyuda_;
  QString aceptado_;
  bool teclaEnter_ = true;
  bool teclaAnterior_ = false;
  bool volviendo_ = false;
  bool filtrando_ = false;
};

// Text box.
class txtLetras : public TnEntrada {
  Q_OBJECT
  Q_PROPERTY(int maxlength READ maxLength WRITE setMaxLength)
  Q_PROPERTY(QString incluirsolo READ incluirsolo WRITE setIncluirsolo)
  Q_PROPERTY(QString excluir READ excluir WRITE setExcluir)
  Q_PROPERTY(QString incluir READ incluir WRITE setIncluir)
  Q_PROPERTY(bool sinblancos READ sinblancos WRITE setSinblancos)
  Q_PROPERTY(bool simbolos READ simbolos WRITE setSimbolos)
  Q_PROPERTY(bool solonumeros READ solonumeros WRITE setSolonumeros)
  Q_PROPERTY(bool numeros READ numeros WRITE setNumeros)
  Q_PROPERTY(bool lupa READ lupa WRITE setLupa)
  Q_PROPERTY(bool lupaenter READ lupaenter WRITE setLupaenter)
  Q_PROPERTY(int tipotexto READ tipotexto WRITE setTipotexto)
  Q_PROPERTY(QString ValorDefecto READ ValorDefecto WRITE setValorDefecto)

 public:
  explicit txtLetras(QWidget* parent = nullptr);

  QString incluirsolo() const { return incluirSolo_; }
  void setIncluirsolo(const QString& s) { incluirSolo_ = s; }
  QString excluir() const { return excluir_; }
  void setExcluir(const QString& s) { excluir_ = s; }
  QString incluir() const { return incluir_; }
  void setIncluir(const QString& s) { incluir_ = s; }
  bool sinblancos() const { return sinBlancos_; }
  void setSinblancos(bool b) { sinBlancos_ = b; }
  bool simbolos() const { return simbolos_; }
  void setSimbolos(bool b) { simbolos_ = b; }
  bool solonumeros() const { return soloNumeros_; }
  void setSolonumeros(bool b) { soloNumeros_ = b; }
  bool numeros() const { return numeros_; }
  void setNumeros(bool b) { numeros_ = b; }
  bool lupa() const;
  void setLupa(bool b);
  // With the search button shown, Enter presses it (LupaClick) instead of
  // moving to the next field.
  bool lupaenter() const { return lupaEnter_; }
  void setLupaenter(bool b) { lupaEnter_ = b; }
  // 0: the text is kept as typed; any other value: upper case (the default).
  int tipotexto() const { return tipoTexto_; }
  void setTipotexto(int t) { tipoTexto_ = t; }
  QString ValorDefecto() const { return valorDefecto_; }
  void setValorDefecto(const QString& v) { valorDefecto_ = v; }
  // Password character: "*" hides the typed text; empty shows it.
  void setPasswordChar(const QString& c) { setEchoMode(c.isEmpty() ? Normal : Password); }

  bool aceptaCaracter(QChar c) const { return acepta(c); }

 Q_SIGNALS:
  void LupaClick();

 protected:
  bool acepta(QChar c) const override;
  QChar transforma(QChar c) const override;
  bool enterPropio() override;

 private:
  QAction* lupaAction_ = nullptr;
  QString incluirSolo_, excluir_, incluir_, valorDefecto_;
  bool sinBlancos_ = false, simbolos_ = true, soloNumeros_ = false, numeros_ = true;
  bool lupaEnter_ = false;
  int tipoTexto_ = 1;
};

// Number box: integer digits, decimals and sign; the value is read with a
// comma or a point as decimal separator and shown with a comma. What is typed
// stays as typed: a character the box cannot take (a letter, a sign it does
// not admit, a separator in a box of no decimals, a digit beyond its whole
// digits) marks the box with the reason until the user mends it, and a text
// that is no amount is refused on leaving, naming the box by its caption.
// A key that would give the box more decimals than it keeps is not taken:
// the box beeps and says why in a tooltip under it ("Precio: admite 2
// decimales."), so that it never shows an amount it does not keep. Its
// decimals are the digits after a comma (the numeric keypad's decimal key
// types the comma) or after a point that no thousands grouping can take
// ("0.125", "1.2345").
// The reading (TorRCom::LeeImporte): a comma is the decimal separator; a
// point before one or two digits is one too, and before three in a box of
// three or more decimals; any other point groups thousands, in a valid
// grouping that does not start with 0. Leaving the box writes its amount
// with a comma and the box's decimals; a text the program set with more
// keeps them (a paste keeps no more than the box's, and says so).
class txtNum : public TnEntrada {
  Q_OBJECT
  Q_PROPERTY(double Value READ Value WRITE setValue)
  Q_PROPERTY(int enteros READ enteros WRITE setEnteros)
  Q_PROPERTY(int decimales READ decimales WRITE setDecimales)
  Q_PROPERTY(bool negativos READ negativos WRITE setNegativos)

 public:
  explicit txtNum(QWidget* parent = nullptr);
  // The amount the box holds (0 when the text is none); typed, at the box's
  // as leaving it shows it. A value put there by the program is
  // read whole.
  double Value() const;
  void setValue(double v);
  int enteros() const { return enteros_; }
  void setEnteros(int n) { enteros_ = n; }
  int decimales() const { return decimales_; }
  void setDecimales(int n) { decimales_ = n; }
  bool negativos() const { return negativos_; }
  void setNegativos(bool b) { negativos_ = b; }
  // A box for a number that is no amount (a document's number): what it
  // says of a text it refuses calls it a number.
  bool numero() const { return numero_; }
  void setNumero(bool b) { numero_ = b; }
  // What the box says of a text that is none of its values, naming itself.
  QString Incorrecto(const QString& t) const;

  // Why the text, as typed so far, cannot become an amount of the box (a
  // character or a digit it cannot take); empty when it may.
  QString motivo(const QString& t) const;
  // The reason the box is marked with now; empty when it is not.
  QString motivo() const { return motivo_; }
  // Whether its text is the user's (typed or pasted), not the program's.
  bool tecleado() const { return tecleado_; }
  // The box's name for the user: its caption (the label that names it, its
  // frame's title) or, for a box under a column heading, its accessible name.
  QString titulo() const;
  // The keys the box refused for its decimals so far, and what it said of the
  // last (the tooltip's text).
  int rehusadas() const { return rehusadas_; }
  QString rehusada() const { return rehusada_; }

 protected:
  bool acepta(QChar c) const override { return c.isPrint(); }
  bool tomaTecla(const QString& sin, const QString& resultado) override;
  QString tomaPegado(const QString& antes, const QString& resultado) override;
  bool cortaAlMaximo() const override { return false; }
  bool validaPropia() override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool seleccionaAlEntrar() const override { return true; }
  // A click into a box holding "0" and then "1" would otherwise give "10".
  bool seleccionaAlPulsar() const override { return true; }

 private:
  void marca();
  int decimalesDe(const QString& t) const;
  // The refusal of a key or a paste for the box's decimals: beeped now, told
  // in the tooltip at the key's release (or at once, a paste by the mouse).
  void rehusa();
  int enteros_ = 9, decimales_ = 0;
  bool negativos_ = true;
  bool numero_ = false;
  QString motivo_, rehusada_;
  int rehusadas_ = 0;
  // A key refused whose release is still to come: the tooltip shows then, as
  // any key's press or release hides a tooltip shown.
  bool diciendo_ = false;
  bool tecleado_ = false, tecleando_ = false, editado_ = false;
  // The looks the box had before it was marked.
  QPalette paleta_;
  QString ayuda_;
};

// Date box: text "dd/mm/yyyy"; the empty text is the empty date. Typed dates
// may omit the separators or the century ("010221", "1/2/21").
class txtFec : public TnEntrada {
  Q_OBJECT
  Q_PROPERTY(QDate Value READ Value WRITE setValue)
  Q_PROPERTY(QString miformato READ miformato WRITE setMiformato)
  Q_PROPERTY(bool permitirnulo READ permitirnulo WRITE setPermitirnulo)

 public:
  explicit txtFec(QWidget* parent = nullptr);
  QDate Value() const;  // null for the empty date
  void setValue(const QDate& d);
  QString miformato() const { return formato_; }
  void setMiformato(const QString& f) { formato_ = f; }
  bool permitirnulo() const { return permitirNulo_; }
  void setPermitirnulo(bool b) { permitirNulo_ = b; }

  // Reads a typed date; a null date when it is not one.
  static QDate leeFecha(const QString& text);

 protected:
  bool acepta(QChar c) const override;
  bool aceptaResultado(const QString& t) const override { return t.size() <= 10; }
  bool validaPropia() override;
  bool seleccionaAlEntrar() const override { return true; }
  bool seleccionaAlPulsar() const override { return true; }

 private:
  QString formato_ = QStringLiteral("dd/mm/yyyy");
  bool permitirNulo_ = true;
};

// Picture button: caption with "&" access letter, picture number IdImg and
// icon kind TipoIcon, array Index; Click as the button's click.
class TnBoton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ text WRITE setText)
  Q_PROPERTY(int IdImg READ IdImg WRITE setIdImg)
  Q_PROPERTY(int TipoIcon READ TipoIcon WRITE setTipoIcon)
  Q_PROPERTY(QString Tag READ Tag WRITE setTag)
  Q_PROPERTY(int Index READ Index WRITE setIndex)

 public:
  explicit TnBoton(QWidget* parent = nullptr);
  int IdImg() const { return idImg_; }
  void setIdImg(int n) { idImg_ = n; }
  int TipoIcon() const { return tipoIcon_; }
  void setTipoIcon(int n) { tipoIcon_ = n; }
  QString Tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }
  int Index() const { return index_; }
  void setIndex(int i) { index_ = i; }

 Q_SIGNALS:
  void Click(int Index);

 private:
  int idImg_ = 0, tipoIcon_ = 0, index_ = -1;
  QString tag_;
};

// Check box with Value 0/1 and the binding properties.
class TnCheck : public QCheckBox {
  Q_OBJECT
  Q_PROPERTY(int Value READ Value WRITE setValue)
  Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  Q_PROPERTY(QString Tabla READ Tabla WRITE setTabla)
  Q_PROPERTY(QString Tag READ Tag WRITE setTag)

 public:
  explicit TnCheck(QWidget* parent = nullptr);
  int Value() const { return isChecked() ? 1 : 0; }
  void setValue(int v) { setChecked(v != 0); }
  QString DataField() const { return dataField_; }
  void setDataField(const QString& f) { dataField_ = f; }
  QString Tabla() const { return tabla_; }
  void setTabla(const QString& t) { tabla_ = t; }
  QString Tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }

 Q_SIGNALS:
  void Click();

 private:
  QString dataField_, tabla_, tag_;
};

// Message label: its text is the default property.
class TnMensa : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ text WRITE setText)
 public:
  explicit TnMensa(QWidget* parent = nullptr);
};

// Before a save that may run with the focus still in a box: every number
// box of `ventana` that the user typed into holds an amount it takes, or
// the first that does not is refused as leaving it would (naming it by its
// caption) and given the focus; false then, and nothing is to be saved.
bool ImportesCorrectos(QWidget* ventana);

// A text box of a data form: its name, its length, plain text (type 0), its
// help line, and `filtro` (when given) watching its events.
txtLetras* CajaTexto(QWidget* padre, const char* nombre, int largo, const char* ayuda, QObject* filtro = nullptr);
// An amount box of a data form: a number box of two decimals and `enteros`
// whole digits, with its name, its help line and `filtro` as CajaTexto.
txtNum* CajaImporte(QWidget* padre, const char* nombre, const char* ayuda = "", QObject* filtro = nullptr,
                    int enteros = 11);

}  // namespace TnControl

namespace TnControl1 {

// Window header: a title on a coloured band.
class TnCabecera : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ text WRITE setText)
 public:
  explicit TnCabecera(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// Progress bar with Min, Max and Value.
class TnProgreso : public QProgressBar {
  Q_OBJECT
  Q_PROPERTY(int Min READ minimum WRITE setMinimum)
  Q_PROPERTY(int Max READ maximum WRITE setMaximum)
 public:
  explicit TnProgreso(QWidget* parent = nullptr);
};

}  // namespace TnControl1

namespace tnACombo {

// Data combo: rows of a bound code and a shown text. BoundText is the code of
// the chosen row ("" when none); setting it chooses the row with that code.
class AdoCombo : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(QString BoundText READ BoundText WRITE setBoundText)
  Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  Q_PROPERTY(QString Tabla READ Tabla WRITE setTabla)
  Q_PROPERTY(QString Tag READ Tag WRITE setTag)

 public:
  explicit AdoCombo(QWidget* parent = nullptr);
  // Fills the list: each row a code and its text.
  void setFilas(const QList<QPair<QString, QString>>& filas);
  QString BoundText() const;
  void setBoundText(const QString& code);
  QString DataField() const { return dataField_; }
  void setDataField(const QString& f) { dataField_ = f; }
  QString Tabla() const { return tabla_; }
  void setTabla(const QString& t) { tabla_ = t; }
  QString Tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }

 Q_SIGNALS:
  void Change();

 private:
  QString dataField_, tabla_, tag_;
};

}  // namespace tnACombo

// The second edition of the library behaves the same.
namespace TnControl2 {
using txtLetras2 = TnControl::txtLetras;
using txtNum2 = TnControl::txtNum;
using txtFec2 = TnControl::txtFec;
using TnBoton2 = TnControl::TnBoton;
using TnCheck2 = TnControl::TnCheck;
using TnMensa2 = TnControl::TnMensa;
}  // namespace TnControl2

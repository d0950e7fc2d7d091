#pragma once
// The program's own message box and input box: a borderless balloon with a
// message panel (icon, bold title, text, one to four buttons) and an input
// panel (icon, title, prompt, one text, number or date field, "&Cancelar" and
// "&Aceptar"). ModMsgBox reaches it through the message seam.

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <array>

class QLabel;
class QFrame;
namespace TnControl {
class TnBoton;
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl

namespace ui::msgfrm {

// Layout and decision rules of the box, free of any screen. Sizes in twips
// unless said otherwise.
constexpr int kAnchoDiseno = 4800;
constexpr int kAnchoBoton = 1200;
constexpr int kAltoBoton = 375;

struct Boton {
  QString caption = QStringLiteral("Cmd");
  int resultado = 0;
  int imagen = 0;  // picture of the label image list, 0 none
  bool visible = false;
  int left = 0;
  int width = kAnchoBoton;
};
struct Botones {
  std::array<Boton, 4> b;
  int cuenta = 0;
};

// The buttons of a style (style And 7) with the captions of set 6, placed for a
// panel of the given width.
Botones botonesDeEstilo(int style, const QStringList& captions, int anchoPanel);
// Index (0 to 2) of the button that the letter presses, or -1: the first of
// buttons 0, 1, 2 whose caption has "&" followed by that letter.
int botonDeTecla(const Botones& botones, QChar letra);
// Number (1 to 3) of the default button; 768 keeps the previous one.
int botonPorDefecto(int style, int anterior);
// Width factor: above 10 counts as 10.
int normalizaFactor(int factor);
int anchoConFactor(int ancho, int factor);
// Icon cell (1 to 7) of the style's icon bits; 0 no icon.
int celdaIcono(int style);
// Value an input box gives when cancelled.
QString valorCancelado(bool password, bool escape);

// Balloon geometry, in pixels of a window w x h.
QRegion regionCuerpo(int w, int h);
QRegion regionSombra(int w, int h);
QRegion regionCola(int estilo, int w, int h);
QPolygon colaPoligono(int estilo, int w, int h, bool exterior);
// Tail style (1 to 4) for a target point on a screen, and the window's
// top-left corner in pixels.
int estiloPuntero(QPoint p, QSize pantalla, QSize ventana, QPoint* esquina);

}  // namespace ui::msgfrm

class MsgFrm : public QDialog {
  Q_OBJECT
 public:
  explicit MsgFrm(QWidget* parent = nullptr);
  ~MsgFrm() override;

  // Shows the message panel modally; returns the pressed button's result.
  // factorAncho is normalised (above 10 becomes 10) and written back.
  // The text as the window shows it: each CR LF, LF or lone CR a line break.
  static QString conSaltos(QString texto);
  int msg_Box(const QString& mensaje, int estilo, const QString& titulo, bool centrado,
              const QString& caption1, const QString& caption2, const QString& caption3,
              quint32 colorGlobo, float x, float y, const QString& caption4, int& factorAncho);

  struct Entrada {
    bool cancelado = false;
    QString valor;  // the entered value, or the cancel value
  };
  // Shows the input panel modally.
  Entrada input_box(const QString& mensaje, int estilo, const QString& titulo, int tipo,
                    const QString& valorDefecto, int longitud, int enteros, int decimales,
                    bool centrado, quint32 colorGlobo, float x, float y, bool password,
                    bool escape);

  // The window in use, while a box is shown (tests drive it through this).
  static MsgFrm* actual();
  // The button that carries a result (message panel) or index 0/1 of the input
  // panel ("&Cancelar", "&Aceptar").
  TnControl::TnBoton* boton(int index) const { return cmd_[index]; }
  TnControl::TnBoton* botonEntrada(int index) const { return iCmd_[index]; }
  TnControl::txtLetras* txtC() const { return txtC_; }
  TnControl::txtNum* TxtN() const { return txtN_; }
  TnControl::txtFec* TxtF() const { return txtF_; }
  int estiloCola() const { return cola_; }
  // The window's shape as last set (body, shadow and tail).
  QRegion region() const { return region_; }
  bool panelMensaje() const { return enMensaje_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void arrastre(QEvent* e);
  void construye();
  void colocaGlobo(bool centrado, float x, float y);
  void aplicaRegion(bool conSombra, bool conCola);
  int px(int twips) const { return twips / tpp_; }
  int tw(int pixels) const { return pixels * tpp_; }
  void pulsa(int resultado);
  bool teclaVentana(QKeyEvent* e, bool release);

  int tpp_ = 15;
  int resultado_ = 0;
  bool hayResultado_ = false;
  bool enMensaje_ = true;
  int cola_ = 0;
  bool arrastrando_ = false;
  QPoint origenArrastre_;
  QColor globo_;
  QRegion region_;
  QPixmap detras_;  // what lay behind the box, where the screen takes no shape
  ui::msgfrm::Botones botones_;

  QFrame* f0_ = nullptr;
  QFrame* f1_ = nullptr;
  QLabel* p1_ = nullptr;
  QLabel* lblTitle_ = nullptr;
  QLabel* lblmsg_ = nullptr;
  std::array<TnControl::TnBoton*, 4> cmd_{};
  QLabel* iPic_ = nullptr;
  QLabel* iTitle_ = nullptr;
  QLabel* iMsg_ = nullptr;
  TnControl::txtLetras* txtC_ = nullptr;
  TnControl::txtNum* txtN_ = nullptr;
  TnControl::txtFec* txtF_ = nullptr;
  std::array<TnControl::TnBoton*, 2> iCmd_{};
};

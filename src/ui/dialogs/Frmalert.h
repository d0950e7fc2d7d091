#pragma once
// Two small modal windows that common routines open and whose answer they
// read back from DatDev: Frmalert, a question with two to four buttons, and
// FrmPedir_E, a prompt for one text or date. ComunF::AlertaBotones and
// ComunF::PideDato fill them, through the message seam.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
namespace TnControl {
class TnBoton;
class txtLetras;
class txtFec;
}  // namespace TnControl

class Frmalert : public QDialog {
  Q_OBJECT
 public:
  explicit Frmalert(QWidget* parent = nullptr);

  // The answer: 1 to 4, the button chosen; 0 while the window is open.
  int DatDev = 0;

  QPushButton* Cmd(int n) const { return cmd_[n - 1]; }
  QLabel* lblTexto() const { return lblTexto_; }

  // The key code of a caption: the character after its first "&", as its
  // single-byte code; 0 when there is none.
  static int CodigoTecla(const QString& caption);
  // Chooses button n as a click does.
  void Elige(int n);

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void done(int r) override;

 private:
  bool tecla(QKeyEvent* e);
  std::array<QPushButton*, 4> cmd_{};
  std::array<int, 4> codigos_{};
  QLabel* lblTexto_;
};

class FrmPedir_E : public QDialog {
  Q_OBJECT
 public:
  explicit FrmPedir_E(QWidget* parent = nullptr);

  // The value entered, or "-1" when the user left with "&Salir" (or closed the
  // window).
  QString DatDev;

  QLabel* lblTexto() const { return lblTexto_; }
  TnControl::txtLetras* txtTexto() const { return txtTexto_; }
  TnControl::txtFec* TxtFecha() const { return txtFecha_; }
  TnControl::TnBoton* OKButton() const { return ok_; }
  TnControl::TnBoton* CancelButton() const { return cancel_; }
  QPushButton* cmdarbol() const { return cmdarbol_; }

  // Width in twips of the text box for an expected length.
  static int AnchoTexto(int longitud);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QLabel* lblTexto_;
  TnControl::txtLetras* txtTexto_;
  TnControl::txtFec* txtFecha_;
  TnControl::TnBoton* ok_;
  TnControl::TnBoton* cancel_;
  QPushButton* cmdarbol_;
  bool respondido_ = false;
};

namespace ComunF {

// Asks a question with two to four buttons (captions 3 and 4 may be empty);
// the number of the button chosen. Leaving without a choice answers 1.
int AlertaBotones(const QString& mensaje, const QString& caption1, const QString& caption2,
                  const QString& caption3 = {}, const QString& caption4 = {});
// Asks for one value: mode "D" a date, anything else a text of the expected
// length. The value entered, or "-1" when the user left.
QString PideDato(const QString& mensaje, const QString& modo, int longitud, const QString& inicial = {},
                 bool carpeta = false);

}  // namespace ComunF

namespace ui::dialogos {
// Shows the windows for a request of the seam (the presenter's part).
int muestraAlerta(const QString& mensaje, const QString& titulo, const QStringList& captions);
struct Pedido {
  bool aceptado = false;
  QString valor;
};
Pedido muestraPedir(const QString& mensaje, const QString& titulo, bool fecha, int longitud,
                    const QString& inicial, bool carpeta);
}  // namespace ui::dialogos

#pragma once
// "Cobros en efectivo": whether a collection was made in cash and in which
// year. The journal writer asks it through frmCobEfec::Pide with the values it
// holds and takes them back when the user accepts.

#include <QDialog>
#include <QString>

class QLabel;
namespace TnControl {
class txtNum;
class TnCheck;
}  // namespace TnControl

namespace CobEfec {

// The window's values and rules, without a screen.
struct Logica {
  QString CobEfec = QStringLiteral("N");  // "S" cash collection
  int AnoCobro = 0;                       // 0 when not a cash collection
  QString Tag;                            // "ESC" when cancelled
  bool chkCobEfec = false;
  int txtEjer = 0;
  // Load: the box and the year from the members.
  void Carga();
  // The year may not be later than the working year: message, the working
  // year back into the field, false.
  bool ValidaEjercicio();
  // Accept: the check first; then the members from the fields. False when the
  // check failed (the window stays open).
  bool Acepta();
  void Cancela() { Tag = QStringLiteral("ESC"); }
  // Enter on the box: unticked accepts at once with year 0.
  bool EnterEnCasilla();
};

// Shows the window modal with the values given; true when accepted, the
// values then replaced by the answer. Cancelled: false, values untouched.
bool Pide(QString& cobEfec, int& anoCobro);

}  // namespace CobEfec

class frmCobEfec : public QDialog {
  Q_OBJECT
 public:
  explicit frmCobEfec(QWidget* parent = nullptr);
  CobEfec::Logica L;
  // Fills the fields from L (load).
  void Carga();
  void Aceptar();
  void Cancelar();
  TnControl::TnCheck* chkCobEfec() const { return chk_; }
  TnControl::txtNum* txtEjer() const { return ejer_; }

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void lee();
  TnControl::TnCheck* chk_;
  TnControl::txtNum* ejer_;
};

#pragma once
// One-line finder: the user types a name, tax number, telephone, town or code
// and Enter finds a client (or supplier), a person of the address register, or
// just hands the typed text back, as the opener chose.

#include <QDialog>

namespace TnControl {
class txtLetras;
}

namespace parties {

class frmBusCli : public QDialog {
  Q_OBJECT
 public:
  explicit frmBusCli(QWidget* parent = nullptr);

  // Results of the address-register mode.
  QString MNif, Mndir, MPais;
  // Settings: "C" clients (empty taken as "C"), "P" suppliers; typed-text mode;
  // address-register mode (before typed-text); a starting text.
  QString TpOr;
  bool DesdeF9 = false;
  bool DesdeDir = false;
  QString Texto;
  // Result of the other two modes: the code, the typed text, "0" after Esc.
  QString Tag;

  TnControl::txtLetras* Tcli() const { return tcli_; }
  // Enter in the search box; true when the window closed.
  bool Busca();
  void Escape();

  // The client (or supplier) picker: lists the matches of the control's text,
  // checks the code chosen and returns it, the full name in the control's Tag.
  static QString ListaClientes(QObject* control, const QString& tipo);
  static QString SqlListaClientes(const QString& texto, const QString& tipo);

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override { Escape(); }
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  TnControl::txtLetras* tcli_;
  bool primera_ = true;
};

}  // namespace parties

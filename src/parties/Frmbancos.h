#pragma once
// "Mantenimiento de entidades bancarias ": one bank office at a time. In the
// empty state only the code can be typed; Enter on it loads the bank or opens
// the fields for a new one (an empty code or 0 opens the pick list). Saving
// writes the row and goes back to the empty state, or closes the window when
// it was opened to create a bank (Tag "crea_ban"). Rules in BancosEntidad.

#include <QDialog>
#include <QStringList>
#include <array>
#include <optional>

class TnTool;
namespace TnControl {
class txtLetras;
class TnMensa;
}  // namespace TnControl

namespace parties {

class Frmbancos : public QDialog {
  Q_OBJECT
 public:
  explicit Frmbancos(QWidget* parent = nullptr);

  QString Tag;
  // The control array Txtcampo: code, name, address, office, town, postcode.
  TnControl::txtLetras* Txtcampo(int i) const { return campos_[i]; }
  TnTool* TnTool1() const { return tool_; }
  bool Nuevo() const { return nuevo_; }

  void LimpiaPantalla();
  // Enter in the code field; False when nothing was loaded (pick list left).
  bool EnterCodigo();
  void GrabaBanco();
  void Borrar();
  void Salir();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::array<TnControl::txtLetras*, 6> campos_{};
  TnTool* tool_;
  TnControl::TnMensa* ayuda_;
  bool nuevo_ = false;
  std::optional<QStringList> leidos_;  // the bank as loaded, the base of its save
};

// The bank window for a creation requested by a picker: the code typed goes
// into the code field, the window shows modally; returns its Tag.
QString AbreBancoCreacion(const QString& codigo);

}  // namespace parties

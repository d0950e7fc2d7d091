#pragma once
// "Listado Cuenta Cliente": the range of clients (or of agents when grouped)
// and the options of the client account statement (ModCli::ImprimeExtractoCuenta).

#include <QDialog>
#include <array>

namespace TnControl {
class txtLetras;

}  // namespace TnControl
class QCheckBox;

class Frmlcuenta : public QDialog {
  Q_OBJECT
  // While true, the dialog goes to the bottom of the window order when it
  // loses the activation; the report preview clears it while it is open.
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  // The one instance, shown modeless (created on first use, released when closed).
  static Frmlcuenta* Abre(QWidget* parent = nullptr);

  explicit Frmlcuenta(QWidget* parent = nullptr);

  void IniciaRangos();
  // Reads the dialog and prints (preview when preliminar); the ranges are
  // reset when the statement was built.
  bool Listar(bool preliminar);
  // Enter in a range field holding a name: the client picker over active clients.
  bool EligeRango(int indice);

  std::array<TnControl::txtLetras*, 2> Txtcli{};
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* chkAgrAgente = nullptr;
  bool Desactiva = true;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
};

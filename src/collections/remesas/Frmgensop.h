#pragma once
// "Generar remesa" / "Incluir apuntes en la remesa": the window over
// FrmgensopLogica. One instance, modeless; the review window opens it in one
// of its two modes (Abre) and is told when it closes (AlCerrar).

#include "collections/remesas/FrmgensopLogica.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
class TnBoton;
class TnMensa;
}  // namespace TnControl

namespace remesas {

class Frmgensop : public QDialog {
  Q_OBJECT
  // The preview of the rejected invoices clears it while it is open.
  Q_PROPERTY(bool Desactiva READ Desactiva WRITE setDesactiva)

 public:
  bool Desactiva() const { return logica_.Desactiva; }
  void setDesactiva(bool d) { logica_.Desactiva = d; }
  // Creates the window when needed, sets its mode and shows it modeless.
  static Frmgensop* Abre(bool generar, QWidget* padre = nullptr);
  static Frmgensop* Instancia();
  explicit Frmgensop(QWidget* parent = nullptr);
  ~Frmgensop() override;

  // Mode: caption, title, its font size and help context.
  void PonModo(bool generar);
  FrmgensopLogica& Logica() { return logica_; }
  // The window's values into the logic and back.
  void Recoge();
  void Muestra();
  // Cmdaceptar: the build; the window closes when no invoice was rejected.
  void Aceptar();
  // Enter in a field with a check (codes of CompruebaCampos).
  bool Comprueba(int codigo);

  // Called when the window closes (the review window reloads its lines).
  std::function<void()> AlCerrar;

  std::array<TnControl::txtLetras*, 2> Txtser{};
  std::array<TnControl::txtNum*, 2> Txtfac{};
  std::array<TnControl::txtFec*, 2> Txtfec{};
  std::array<QRadioButton*, 2> OptSel{}, Optsi{};
  std::array<QLabel*, 4> Label2{};
  TnControl::txtNum* txtEjer = nullptr;
  TnControl::txtLetras *txtCliIni = nullptr, *txtCliFin = nullptr, *txtColabora = nullptr;
  TnControl::txtLetras *txtDir = nullptr, *Txtdircli = nullptr, *txtRecAgr = nullptr;
  QLabel *Lbltit = nullptr, *lblCliIni = nullptr, *lblCliFin = nullptr;
  QCheckBox* cmdColaborador = nullptr;
  QGroupBox *fraSel = nullptr, *fraEjer = nullptr, *fraColabora = nullptr, *Frame1 = nullptr;
  QComboBox* Cmbbanco = nullptr;
  TnControl::TnBoton *Cmdaceptar = nullptr, *Cmdsalir = nullptr;
  TnControl::TnMensa* tnAyu = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void foco(int codigo);
  FrmgensopLogica logica_;
  bool cargando_ = false;
  static QPointer<Frmgensop> instancia_;
};

}  // namespace remesas

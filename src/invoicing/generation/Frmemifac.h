#pragma once
// The batch emission window ("Listado de Zerorivu." / "Listado de Recibos"),
// opened modeless from the invoice window's menu "&Emisión". One instance;
// Abre sets the mode and activates it. Its logic is FrmemifacLogica.

#include "invoicing/generation/FrmemifacLogica.h"

#include <QPointer>
#include <functional>
#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
class TnCheck;
class TnBoton;
class TnMensa;
}  // namespace TnControl

class Frmemifac : public QWidget {
  Q_OBJECT
  // The preview clears it while it is open.
  Q_PROPERTY(bool Desactiva READ Desactiva WRITE setDesactiva)

 public:
  explicit Frmemifac(const QString& emitexto, QWidget* parent = nullptr);
  ~Frmemifac() override;
  FrmemifacLogica& Logica() { return l_; }

  // Public members the layout designer and the e-invoice window use.
  bool Desactiva() const { return l_.Desactiva; }
  void setDesactiva(bool d) { l_.Desactiva = d; }
  void Inicializa();

  void Muestra();
  void Recoge();
  void Emite(int tipoSalida);
  // Nuevo (nuevo) and Modificar: the notice, then the layout designer.
  void AbreDisenador(bool nuevo);

  static Frmemifac* Abre(const QString& emitexto);
  static Frmemifac* Instancia();
  // Fills the layout designer's hooks to this window.
  static void InstalaEnganches();

  QLabel *lblTitulo = nullptr, *Lblforma = nullptr;
  QListWidget *Lstforma = nullptr, *Lstban = nullptr;
  TnControl::txtLetras *Txtreg = nullptr, *Txtser = nullptr, *txtClaImp = nullptr, *txtCliI = nullptr,
                       *txtCliF = nullptr, *Txtage = nullptr, *txtNumFac = nullptr;
  TnControl::TnCheck* chkZerorivu = nullptr;
  TnControl::txtNum* Txtfac[2] = {};
  TnControl::txtFec* Txtfec[2] = {};
  QFrame *fraSel = nullptr, *fraFact = nullptr;
  TnControl::TnBoton *Cmdaceptar = nullptr, *cmdImpresora = nullptr, *cmdExporta = nullptr, *cmdMail = nullptr,
                     *Cmdsalir = nullptr, *cmdNuevo = nullptr, *cmdModificar = nullptr, *CmdAyu = nullptr;
  TnControl::TnMensa* tnAyu = nullptr;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void foco(const QString& c);
  // Runs a step that may show a modal window over this one: the activation
  // when it closes does not re-initialise the fields.
  void sinReiniciar(const std::function<void()>& f);
  FrmemifacLogica l_;
  bool mostrando_ = false;
  bool ignorarActivacion_ = false;
  bool cargado_ = false;
};

#pragma once
// "SOLICITUD DE VISADO DE AUTORIZACION: ": the goods transport visa window
// frmSolVMer of the case files' document button (kinds 7 and 8, "Tipo" 0
// public, 1 private), modeless, one per opening, kept until closed. The
// record is transporte::SolicitudVisado, the vehicle list of the back page
// RelVeh.h's lines, shown in the grid GVeh and edited in the line editor
// fraDat. The panel moves with the scroll bar Vsc (its top at -10 twips per
// step, at 45 twips for 0; maximum 600 public, 400 private, or as far as the
// panel's foot when it is taller than that shows).
//
// Leaving (Salir, or the title bar alike) asks before a never-saved
// application goes; its result code ("7", "8" or "0") reaches the case-file
// window that opened it, when one is open (frmExpeS or Frmexpe by ExpeSiga,
// none from the desk). A database error of an action is shown; the window
// stays.

#include "casefiles/routines/DocumentosGestion.h"
#include "traffic/transport/SolicitudVisado.h"

#include <QMap>
#include <QWidget>
#include <memory>

class QFrame;
class QPushButton;
class QScrollBar;

namespace ui::grid {
class TnGrid;
}
namespace TnControl {
class txtLetras;
}

class frmSolVMer : public QWidget,
                   public ComunF12::VentanaDocumento,
                   public std::enable_shared_from_this<frmSolVMer> {
  Q_OBJECT
  // The flag the print preview sets while it shows the window's listing
  // (this window never goes behind the others on its own).
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)

 public:
  frmSolVMer();
  ~frmSolVMer() override;
  // A window whose last reference deletes it later, never inside its close.
  static std::shared_ptr<frmSolVMer> Nueva() {
    return std::shared_ptr<frmSolVMer>(new frmSolVMer, [](frmSolVMer* w) { w->deleteLater(); });
  }

  // ComunF12::VentanaDocumento
  void PonMiembro(const QString& nombre, const QVariant& valor) override;
  void Muestra(bool modal) override;
  QString Tag() const override { return logica_ ? logica_->Tag : QString(); }
  double Importe(const QString&) const override { return 0; }

  transporte::SolicitudVisado& logica() { return *logica_; }
  // The buttons.
  void Grabar();
  void Borrar();
  void Imprimir();
  void VistaAnverso();
  void VistaReverso();
  void Salir();
  // The print step: destination 'P' preview, 'I' printer; side 'A', 'R', 'T'.
  void ImprimeVisado(char destino, char cara);
  // The line editor: 'A' add, 'M' modify, 'B' close.
  void MuestraEditorLinea(char modo);
  bool GrabaLinea();
  void BorraLinea();
  void HabilitaBotones(bool si);
  // The field bound to a column; null when none.
  QWidget* Campo(const QString& columna) const { return campos_.value(columna.toUpper()); }
  static int TopPanel(int v) { return v != 0 ? -10 * v : 45; }

  QPushButton *cmdVPR = nullptr, *cmdVPA = nullptr, *Cmdgra = nullptr, *Cmdbor = nullptr, *Cmdimpri = nullptr,
              *Cmdsalir = nullptr, *cmdSubir = nullptr, *cmdAnadir = nullptr, *cmdModifi = nullptr,
              *CmdBorrar = nullptr;
  QScrollBar* Vsc = nullptr;
  QWidget* Picture1 = nullptr;
  ui::grid::TnGrid* GVeh = nullptr;
  QFrame *fraDat = nullptr, *fraDoc = nullptr, *fraDocPres = nullptr, *fraDocPres1 = nullptr;
  TnControl::txtLetras* txtDV[3] = {};
  bool Desactiva = false;

 protected:
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void construye();
  void aCampos();
  void deCampos();
  void dependencias();
  void refrescaLineas();
  void colocaPanel();
  template <class F>
  bool protegido(F&& f);

  std::uint8_t tipo_ = 0;
  std::int32_t expe_ = 0, clien_ = 0;
  bool pantaSiga_ = false, expeSiga_ = false;
  std::unique_ptr<transporte::SolicitudVisado> logica_;
  QMap<QString, QWidget*> campos_;
  QWidget* marco_ = nullptr;
  bool anadiendo_ = false;
  bool saliendo_ = false, avisado_ = false;
};

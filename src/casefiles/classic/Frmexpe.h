#pragma once
// Frmexpe, the classic case-file window: a child of the main window, one
// instance, of the traffic ("G") or the advisory ("A") kind chosen before it
// loads. The header frame FraCab, the tabs "Ficha &Expediente" (the lines
// control DetExp, read-only here) and "&Notas del Expediente", the withdrawn
// labels and the mandate button. Everything it decides is EditorExpediente's:
// the window is its VistaExpediente.
//
// `Frmexpe::Instala()` (from casefiles::InstalaInicio) registers "Frmexpe" in
// the opener table (properties TExpediente, PantaSiga), opens it as the start
// window of an "E" company of the advisory kind or with the older traffic
// window, shows an invoice line's case file, and gives the listings and the
// presentation date their way back to it.

#include "casefiles/editor/EditorExpediente.h"

#include <QWidget>
#include <array>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMdiArea;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QMenu;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl

namespace casefiles {

class DetExp;

class Frmexpe : public QWidget, public VistaExpediente {
  Q_OBJECT

 public:
  // Opens the one window (a child of the main window when there is one).
  static Frmexpe* Abre(const QString& tipo, bool pantaSiga, QMdiArea* area = nullptr);
  static Frmexpe* Instancia();
  static void Instala();

  explicit Frmexpe(const QString& tipo, QWidget* parent = nullptr);
  ~Frmexpe() override;

  EditorExpediente& Editor() { return *editor_; }
  void Colocate(std::int32_t numero) { editor_->Colocate(numero); }
  void actualizadatos() { editor_->actualizadatos(); }

  // VistaExpediente
  void Lee(PantallaExpediente& p) override;
  void Muestra(const PantallaExpediente& p) override;
  void CargaLineas(std::int32_t expediente) override;
  void CargaConceptosGestion(std::int32_t expediente, std::int16_t gestion, std::int32_t colaborador,
                             const QString& retencion) override;
  void AbreVentana(const QString& nombre, const Duderea::Propiedades& p, bool modal) override;
  std::optional<MedidasBusqueda> MedidasDe(CampoCab caja) const override;

  QFrame* FraCab = nullptr;
  QTabWidget* Fichas = nullptr;
  DetExp* Detalle = nullptr;
  QPlainTextEdit* Txtnotas = nullptr;
  TnControl::txtLetras *txtExpediente, *txtCodCli, *txtTipo, *txtMatricula, *Txtagente, *txtCliCobro, *txtExpDes,
      *txtFacAgr, *Txtserie, *txtCAviso, *TxtnfacT, *txtNif, *Txtges, *Txtnage, *Txtnomc, *Txtnomcob, *txtMarca,
      *Txtmodelo, *TxtDesAvi;
  TnControl::txtNum *txtEjer, *txtTipoDoc;
  TnControl::txtFec *txtFInicio, *txtFAviso, *txtFFin, *txtFPres;
  QComboBox* Cmbestado = nullptr;
  QLabel* lblEstado = nullptr;
  QLabel* Lblmensa = nullptr;  // the message line
  std::array<QLabel*, 3> LblBaja{};
  QPushButton* cmdMandato = nullptr;
  // ---- documents, options, states and mandate ----
  QPushButton* cmdGestion = nullptr;  // the procedure's document (F5)
  QToolButton* TnOpciones = nullptr;  // "OPCIONES"; its menu is rebuilt each time it opens
  QMenu* menuOpciones = nullptr;
  QPushButton* cmdTipo = nullptr;     // the required documents of the procedure type
  QFrame* pctTipo = nullptr;
  QListWidget* lstTipo = nullptr;
  QPushButton *cmdImpDoc = nullptr, *cmdCierraTipo = nullptr;
  // A request window closing: the document class it recorded.
  void ActulizaBoton(std::uint8_t clase) { editor_->ActulizaBoton(clase); }
  // The name of the application's active window (an MDI child's own name).
  QString VentanaActiva() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  QWidget* campo(CampoCab c) const;
  QString estadoMandato_;
  std::array<QLabel*, 3> etiquetasVehiculo_{};
  // ---- documents, options, states and mandate ----
  void construyeOpciones();
  void muestraOpciones(const PantallaExpediente& p);
  void abreOpciones();
  std::unique_ptr<EditorExpediente> editor_;
};

}  // namespace casefiles

#pragma once
// Frmexpe, the classic case-file window: a child of the main window, one
// instance, of the traffic ("G") or the advisory ("A") kind chosen before it
// loads. The header frame FraCab, the tabs "Ficha &Expediente" (the lines:
// toolbar, grid, entry frame and totals) and "&Notas del Expediente", the withdrawn
// labels and the mandate button. Everything it decides is EditorExpediente's:
// the window is its VistaExpediente.
//
// `Frmexpe::Instala()` (from casefiles::InstalaInicio) registers "Frmexpe" in
// the opener table (properties TExpediente, PantaSiga), opens it as the start
// window of an "E" company of the advisory kind or with the older traffic
// window, shows an invoice line's case file, and gives the listings and the
// presentation date their way back to it.

#include "casefiles/classic/MenuExpediente.h"
#include "casefiles/editor/EditorExpediente.h"
#include "casefiles/widgets/CabeceraExpediente.h"
#include "casefiles/widgets/VentanaPrevia.h"

#include <QList>
#include <QMap>
#include <QWidget>
#include <array>
#include <memory>

namespace ui {
class EscDeDesplegable;
}

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenuBar;
class QToolBar;
class QListWidget;
class QMdiArea;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TnTool;
namespace ui::grid {
class TnGrid;
}
class QToolButton;
class QMenu;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl

namespace casefiles {

class PanelLineasExpediente;

class Frmexpe : public QWidget, public VistaExpediente, public CabeceraExpediente {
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

  // The header frame FraCab and its boxes: CabeceraExpediente.
  QTabWidget* Fichas = nullptr;
  QPlainTextEdit* Txtnotas = nullptr;
  QLabel* Lblmensa = nullptr;  // the message line

  // ---- menu, toolbars, side panel, navigation and leaving ----
  MenuExpedienteLogica& MenuLogica() { return *menu_; }
  QMenuBar* Menu = nullptr;
  QFrame* CoolBar2 = nullptr;
  QToolBar *ToolExp = nullptr, *ToolVer = nullptr;
  QWidget* PanelLateral = nullptr;  // the side links LblMar under the headings Label1
  QList<QLabel*> LblMar;
  std::array<QLabel*, 4> Label1{};
  QAction* AccionMenu(const QString& nombre) const;
  QAction* BotonExp(int indice) const;
  QAction* BotonVer(int indice) const;
  // The leave step (Esc, ToolExp 12, "&Salir"): back one level, at last the window.
  void Salir();
  bool PanelTipoVisible() const override;
  void OcultaPanelTipo() override;
  bool OpcionesAbiertas() const override;
  void PliegaOpciones() override;
  bool LineaEnEntrada() const override;
  // ---- lines and totals ----
  // The lines tab: TntoolG, the grid Gexp, the entry frame FraLin and the
  // totals, one PanelLineasExpediente over the editor's line steps.
  PanelLineasExpediente* Lineas = nullptr;
  ui::grid::TnGrid* Gexp = nullptr;
  QFrame* FraLin = nullptr;
  TnTool* TntoolG = nullptr;
  void construyeLineas();

  // ---- invoicing, closing, the long description ----
  QPushButton* CmdCerrar = nullptr;  // "Cerrar Expediente": EditorExpediente::CerrarExpediente
  QFrame* FraGrande = nullptr;       // the long line description, over the bottom of the grid
  QLabel* Txtgrande = nullptr;
  // The panel, when the line description box Txtdes holds more than 40 characters.
  void MuestraDescripcionLarga();
  QVariant AbreVentanaResultado(const QString& nombre, const Duderea::Propiedades& p) override;
  void construyeDuderea();
  void muestraDuderea(const PantallaExpediente& p);

  // ---- default concepts ----
  // cmdCargar "Cargar Conceptos", beside the lines tab; shown while a
  // stored case file's lines are listed.
  QPushButton* cmdCargar = nullptr;
  void construyeConceptos();
  void muestraConceptos(const PantallaExpediente& p);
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
  ui::EscDeDesplegable* escDesplegable_ = nullptr;
  QWidget* campo(CampoCab c) const;
  // ---- documents, options, states and mandate ----
  void construyeOpciones();
  void muestraOpciones(const PantallaExpediente& p);
  void abreOpciones();
  std::unique_ptr<EditorExpediente> editor_;
  VentanaPrevia previa_;  // the window disabled while this one is open
  // ---- menu, toolbars, side panel, navigation and leaving ----
  void construyeMenu();
  void pintaBarras(const PantallaExpediente& p);
  void aplicaSalida(EditorExpediente::PasoSalida paso);
  static void InstalaMenu();
  std::unique_ptr<MenuExpedienteLogica> menu_;
  QMap<QString, QAction*> accionesMenu_;
  QMap<int, QAction*> botonesExp_, botonesVer_;
};

}  // namespace casefiles

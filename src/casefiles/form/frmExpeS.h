#pragma once
// frmExpeS, the case-file form of the traffic desk: a child of the main
// window, one instance, always of the traffic kind. The header frame FraCab
// in the form's layout (CabeceraExpediente: the check box ChkFacAgr, the
// withdrawn images ImgCliBaja, the search and card buttons beside the
// boxes), the documents indicator ImgDocExp, the tab control Ficha (the
// lines panel shared with the classic window and the line buttons, the
// notes, the side links LblMar) on the form's background, the buttons
// "Aceptar", "Cancelar", "Imprimir", "Mod.Cabecera", the invoice, close,
// document, required-documents and default-concepts buttons and the options
// drop-down TnOpciones. What it
// decides is FormularioExpediente's, over the one case-file editor; the
// window is its VistaExpediente.
//
// While it is open the window loaded just before it (the desk) is disabled;
// closing it enables that window again and drops the instance, so the next
// opening starts from the members' defaults.
//
// `frmExpeS::Instala()` (from casefiles::InstalaInicio) registers "frmExpeS"
// in the opener table (properties AnadirExp, TipGesSiga, NExpe; "Colocate"
// with a number shows that case file) and gives the presentation date its
// way to the open form.

#include "casefiles/form/FormularioExpediente.h"
#include "casefiles/widgets/CabeceraExpediente.h"
#include "casefiles/widgets/VentanaPrevia.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

namespace ui {
namespace teclas {
class TablaTeclas;
}
}

class QBoxLayout;
class QFrame;
class QLabel;
class QListWidget;
class QMdiArea;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TnBotSiga;
namespace ui::grid {
class TnGrid;
}

namespace casefiles {

class PanelLineasExpediente;

class frmExpeS : public QWidget, public VistaExpediente, public CabeceraExpediente {
  Q_OBJECT

 public:
  // Opens the one form with the desk's members (a child of the main window
  // when there is one; of `area` when given).
  static frmExpeS* Abre(const Duderea::Propiedades& p = {}, QMdiArea* area = nullptr);
  static frmExpeS* Instancia();
  static void Instala();

  explicit frmExpeS(QWidget* parent = nullptr);
  ~frmExpeS() override;

  FormularioExpediente& Logica() { return *logica_; }
  EditorExpediente& Editor() { return logica_->Editor(); }
  void Colocate(std::int32_t numero) { logica_->Colocate(numero); }
  void actualizadatos() { Editor().actualizadatos(); }
  // The form's leave step: a line being entered is left, else the form closes.
  void Salir();

  // VistaExpediente
  void Lee(PantallaExpediente& p) override;
  void Muestra(const PantallaExpediente& p) override;
  void CargaLineas(std::int32_t expediente) override;
  void CargaConceptosGestion(std::int32_t expediente, std::int16_t gestion, std::int32_t colaborador,
                             const QString& retencion) override;
  void AbreVentana(const QString& nombre, const Duderea::Propiedades& p, bool modal) override;
  std::optional<MedidasBusqueda> MedidasDe(CampoCab caja) const override;
  QVariant AbreVentanaResultado(const QString& nombre, const Duderea::Propiedades& p) override;
  bool PanelTipoVisible() const override;
  void OcultaPanelTipo() override;
  bool OpcionesAbiertas() const override;
  void PliegaOpciones() override;
  bool LineaEnEntrada() const override;

  QTabWidget* Ficha = nullptr;
  // The lines: the grid Gexp, the entry frame FraLin and the totals of the
  // one lines panel, under the line buttons CmdAna, CmdMod, Cmdbor, CmdEnt.
  PanelLineasExpediente* Lineas = nullptr;
  ui::grid::TnGrid* Gexp = nullptr;
  QFrame* FraLin = nullptr;
  TnBotSiga *CmdAna = nullptr, *CmdMod = nullptr, *Cmdbor = nullptr, *CmdEnt = nullptr;
  QPlainTextEdit* Txtnotas = nullptr;
  QLabel* Lblmensa = nullptr;  // the message line
  QLabel* ImgDocExp = nullptr;
  TnBotSiga *Cmdaceptar = nullptr, *cmdCancelar = nullptr, *cmdImp = nullptr, *CmdModCabe = nullptr;
  // The case file's invoice and close, its default concepts.
  TnBotSiga *CmdFact = nullptr, *CmdCerrar = nullptr, *cmdCargar = nullptr;
  // The procedure's document (F5), the options drop-down, the required
  // documents of the procedure type in the frame fraTipo.
  TnBotSiga *cmdGestion = nullptr, *cmdTipo = nullptr;
  QToolButton* TnOpciones = nullptr;
  QMenu* menuOpciones = nullptr;
  QFrame* fraTipo = nullptr;
  QListWidget* lstTipo = nullptr;
  QPushButton *cmdImpDoc = nullptr, *cmdCierraTipo = nullptr;
  // A request window closing: the document class it recorded.
  void ActulizaBoton(std::uint8_t clase) { Editor().ActulizaBoton(clase); }
  std::array<QLabel*, 14> LblMar{};
  std::array<QLabel*, 5> Label1{};

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  // The state the form's keys depend on.
  EstadoTeclas estadoTeclas();
  void declaraTeclas();
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // (Brought to the front: the lines another workstation committed.)
  bool event(QEvent* e) override;

 private:
  ui::teclas::TablaTeclas* tablaTeclas_ = nullptr;
  QWidget* campo(CampoCab c) const;
  void construyeBotones(QBoxLayout* raiz);
  void construyeLineas(QBoxLayout* pagina);
  void construyeOpciones();
  void muestraBotones(const PantallaExpediente& p);
  void muestraOpciones(const PantallaExpediente& p);
  // The name of the application's active window (an MDI child's own name).
  QString ventanaActiva() const;
  void abreOpciones();
  // Cmdaceptar: the header, or the line being entered.
  void aceptar();
  QWidget* construyeEnlaces();
  std::unique_ptr<FormularioExpediente> logica_;
  VentanaPrevia previa_;  // the window disabled while the form is open
};

}  // namespace casefiles

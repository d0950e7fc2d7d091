#pragma once
// What a case-file window shows, and the one way the case-file editor reaches
// the screen.
//
// `PantallaExpediente` holds the header boxes (the bound ones by the column
// they write), the descriptions beside them, the states of the boxes, the
// tabs, the marks and the focus. `VistaExpediente` is what both case-file
// windows (the classic window Frmexpe and the case-file form) and the tests'
// fake implement: `Lee` copies the boxes into the screen before a step,
// `Muestra` shows it afterwards; the lines, the default concepts and the
// windows of other areas go through the calls below. Later work extends this
// interface; it is never copied.

#include "casefiles/lines/DetExpLogica.h"
#include "invoicing/window/MenuDuderea.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <array>
#include <vector>
#include <cstdint>
#include <optional>

namespace casefiles {

// The boxes whose state and focus the editor sets.
enum class CampoCab {
  Ninguno,
  txtExpediente,
  txtCodCli,
  txtTipo,
  txtMatricula,
  Txtagente,
  txtCliCobro,
  txtFInicio,
  txtFAviso,
  txtFFin,
  txtExpDes,
  txtFacAgr,
  Txtserie,
  txtCAviso,
  Cmbestado,
  TxtnfacT,
  txtFPres,
  Txtnotas,
  Gexp,
  NumCampos
};

// The states of the case-file list, by index ("0 - En curso." ...).
const std::array<QString, 9>& EstadosExpediente();

// The header's text boxes and the length of the column each is written to
// (the boxes take no more; a longer value is refused by name before a save).
struct LargoCabecera {
  CampoCab caja;
  int largo;
  const char* nombre;  // as the message names it
};
const std::vector<LargoCabecera>& LargosCabecera();

// The caption the header shows beside a box, in the classic window or in the
// form (empty: the box has none there). The header is built with these, and
// a refusal names the columns by them.
QString RotuloCabecera(CampoCab caja, bool formulario);

// The line grid's time column and the boxes it moves (twips).
struct GeometriaTiempo {
  bool columnaTiempo = false;  // grid column 10
  QString captionTiempo, campoTiempo;
  double anchoColumnaTiempo = 0, anchoColumna8 = 0;
  int izquierdaRet = 0, izquierdaTiempo = 0, anchoEstado = 0;
  bool tiempoVisible = false;  // lblTiempo, txtTotT, txtTiempo, "Control de &Tiempos"
};

// Where a header box lies, for the search window under it (twips).
struct MedidasBusqueda {
  int cajaTop = 0, cajaLeft = 0, cajaAlto = 0;  // the box, inside FraCab
  int fraTop = 0, fraLeft = 0;                  // FraCab, inside the window
  int ventanaTop = 0, ventanaLeft = 0, ventanaAncho = 0;
  int bandaTop = 0, bandaAlto = 0;  // CoolBar2 (the form: the tab control's top and TabHeight)
  int busquedaAncho = 0;            // the search window as designed
  int shapeLeft = 0, shapeAncho = 0;  // its Shape1
};

struct PantallaExpediente {
  // ---- bound to Expedien --------------------------------------------------------
  QString txtExpediente, txtCodCli, txtTipo, txtMatricula, Txtagente, txtCliCobro;
  QDate txtFInicio, txtFAviso, txtFFin, txtFPres;
  QString txtExpDes, txtFacAgr, Txtserie = QStringLiteral("01"), txtCAviso;
  int Cmbestado = 0;        // the index, which is the state
  QString TxtnfacT = QStringLiteral("0");
  int txtEjer = 0, txtTipoDoc = 0;
  QString txtEstadoMandato;
  bool ChkFacAgr = false;   // the case-file form's grouped invoicing
  // ---- shown beside them ----------------------------------------------------------
  QString txtNif, Txtges, Txtnage, Txtnomc, Txtnomcob, txtMarca, Txtmodelo, TxtDesAvi, Txttasas;
  QString Txtnotas, lblEstado, lblNomAge;
  QString lblIva = QStringLiteral("Iva"), columnaIva = QStringLiteral("IVA");
  std::array<bool, 3> LblBaja{};  // client, collaborator, paying client withdrawn
  bool cmdMandatoVisible = false, cmdTipoVisible = false, txtMatriculaVisible = true;
  // ---- states ------------------------------------------------------------------------
  std::array<bool, static_cast<int>(CampoCab::NumCampos)> habilitado{};
  bool Habilitado(CampoCab c) const { return habilitado[static_cast<int>(c)]; }
  void Habilita(CampoCab c, bool si) { habilitado[static_cast<int>(c)] = si; }
  int pestana = 0;
  bool fichasEnabled = false, pestanasNegrita = false;
  QString pestana0 = QStringLiteral("Ficha &Expediente"), pestana1 = QStringLiteral("&Notas del Expediente");
  int imagenDocumentos = 24;  // button 9 of ToolVer: 22 with documents
  bool barraVer = false;      // EstadoBarraVer
  // HabilitaAcciones (stored, new, exit) and HabilitaBarraLineas (active, value).
  std::array<bool, 3> acciones{false, false, true};
  std::array<bool, 2> barraLineas{};
  bool cmdCargarVisible = false;
  CampoCab foco = CampoCab::Ninguno;
  // A move of the focus to the field before or after `foco` in the window's
  // order, done once by the view after it has put the focus on `foco`.
  enum class Mueve { No, Anterior, Siguiente } mueveFoco = Mueve::No;
  QString Lblmensa;  // the message line
  // ---- set at load -------------------------------------------------------------------
  QString caption;
  GeometriaTiempo geometria;
  bool mnuFacVisible = false, mnuT03Visible = false;
  // ---- lines and totals ----------------------------------------------------------------
  struct Lineas {
    std::vector<LineaExpediente> filas;  // the grid Gexp, by date then number
    int fila = -1;                       // its current row (-1 none)
    int cargas = 0;                      // raised at every load, so the view reopens the grid
    bool gridHabilitado = false;
    bool fraLinVisible = false;          // the entry frame FraLin
    CamposLineaExp campos;               // its boxes
    std::optional<CampoExp> foco;        // the entry box that takes the focus (over `foco` above)
    bool vacia = true, nueva = false;    // TntoolG's list-empty and adding flags
    bool ivaEnTabulacion = true;         // txtIva in the tab order (the amount is not 0)
    bool tiempoVisible = false;          // txtTiempo shown
    int anchoEstado = 0;                 // Cmbest's width in twips (0: as laid out)
    QStringList estados;                 // Cmbest's items
    TotalesExpediente totales;           // txtSumImp ... txtTotT
    // The case-file toolbar's previous and next (its third and fourth
    // buttons), set by that toolbar's state routine: the grid's "-" and "+".
    bool anterior = false, siguiente = false;
  } lineas;
  // ---- documents, options, states and mandate ----
  struct Opciones {
    // The document button cmdGestion; its text colour is 0x00BBGGRR.
    QString gestionCaption;
    bool gestionVisible = false, gestionHabilitado = false, gestionNegrita = false;
    quint32 gestionColor = 192;
    // The drop-down TnOpciones and the options offered when it last opened.
    bool opcionesVisible = false, opcionesHabilitado = false;
    std::array<bool, 9> ofrecidas{};
    // The required-documents panel pctTipo and its list lstTipo.
    bool panelTipoVisible = false;
    QStringList lstTipo;
    // The mandate button cmdMandato.
    QString mandatoCaption;
    quint32 mandatoColor = 255;
  } opciones;
};

// TntoolG as HabilitaBarraLineas leaves it (TnTool::Habilita over the
// screen's flags), with its first custom button, the payments on account.
struct BarraLineas {
  bool activa = false, anadir = false, modificar = false, borrar = false, grabar = false, entregas = false;
};
BarraLineas EstadoBarraLineas(const PantallaExpediente& p);
// The case-file form's CmdAna, CmdMod, Cmdbor and CmdEnt (HabilitaBotonesLineas:
// on together while browsing; a new line at the end of the list leaves only
// CmdAna), in the same places.
BarraLineas EstadoBotonesLineasFormulario(const PantallaExpediente& p);

class VistaExpediente {
 public:
  virtual ~VistaExpediente() = default;
  // The boxes into the screen (before a step).
  virtual void Lee(PantallaExpediente& p) = 0;
  // The screen into the boxes (after a step), the focus included.
  virtual void Muestra(const PantallaExpediente& p) = 0;
  // The lines of the case file into the grid (0: the empty grid).
  virtual void CargaLineas(std::int32_t expediente) = 0;
  // The procedure type's default concepts as lines of the case file.
  virtual void CargaConceptosGestion(std::int32_t expediente, std::int16_t gestion, std::int32_t colaborador,
                                     const QString& retencion) = 0;
  // A window of the case-file opener table (or of the menus) by name.
  virtual void AbreVentana(const QString& nombre, const Duderea::Propiedades& p, bool modal) = 0;
  // Where the box and the window lie (the search window's own measures left
  // at 0); nothing when the window is not on screen.
  virtual std::optional<MedidasBusqueda> MedidasDe(CampoCab caja) const = 0;
  // ---- menu, toolbars, navigation, reference search and leaving ----
  // The required-documents panel (pctTipo) on screen, and hiding it.
  virtual bool PanelTipoVisible() const { return false; }
  virtual void OcultaPanelTipo() {}
  // The options list of TnOpciones open, and folding it.
  virtual bool OpcionesAbiertas() const { return false; }
  virtual void PliegaOpciones() {}
  // A line being entered (its date box Txtfec on screen).
  virtual bool LineaEnEntrada() const { return false; }

  // ---- invoicing, closing, the plate's import ----
  // A modal window of the case-file opener table that hands a value back
  // (the invoice data of frmFactExpe, the plate of frmImpVeh); nothing when
  // it is not there.
  virtual QVariant AbreVentanaResultado(const QString& nombre, const Duderea::Propiedades& p) {
    (void)nombre;
    (void)p;
    return {};
  }
};

}  // namespace casefiles

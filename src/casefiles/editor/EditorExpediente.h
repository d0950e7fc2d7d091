#pragma once
// The case-file editor: the one logic of both case-file windows (the classic
// window Frmexpe, of the traffic "G" and the advisory "A" kind, and the
// case-file form), without widgets. It opens and clears the window, loads a
// case file by number, loads its parties, checks the header and stores it,
// saves a modified header and the notes.
//
// Where the case-file form behaves otherwise a named flag of
// `VarianteExpediente` says so. The editor reaches the screen only through
// `VistaExpediente` (VistaExpediente.h): it reads the boxes into its
// `PantallaExpediente` before a step and shows it afterwards. Messages go
// through the program's message box; the pickers are hooks.
//
// Every store runs in one db::Transaction: a new case file takes its number
// under the numbering lock of "Expedien" and is inserted with its vehicle
// link in that transaction, so two workstations never store one number; an
// UPDATE that finds no row (the case file deleted elsewhere) is reported
// and nothing is written. Every value typed is bound.

#include "casefiles/editor/BusquedaExpediente.h"
#include "casefiles/lines/DetExpLogica.h"
#include "invoicing/lines/EditorLineas.h"
#include "casefiles/editor/VistaExpediente.h"
#include "db/RecordSave.h"

#include <QVariant>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace casefiles {

// Which window the editor serves and how it differs.
struct VarianteExpediente {
  QString TExpediente = QStringLiteral("G");  // "G" traffic, "A" advisory
  bool Formulario = false;                    // the case-file form
  // The case-file form's differences, by name.
  bool ClienteVacioPasa = false;     // an empty client passes the checks
  bool VehiculoSiempre = false;      // the plate is looked up for every kind, no visibility or emptiness test
  bool FacAgrCasilla = false;        // grouped invoicing is the check box ChkFacAgr (no "SNsn" check)
  bool EnlaceTodoTipo = false;       // the vehicle link for every kind
  bool SobreSoloNuevo = false;       // the envelope only after a new case file
  bool AgrupadaNumerica = false;     // DudereacionAgrupadaCliente gives "1"/"0"
  bool LimpiaConservaPestana = false;  // clearing keeps the tab, the withdrawn marks and the mandate button
  bool MarcasBaja = true;            // LblBaja labels and the withdrawn client's message
  bool MatriculaSinBusqueda = false;  // the plate box never opens the case-file search: Enter moves on
  // ---- lines and totals ----
  bool LineasCincoEstados = false;   // line states 0 to 4; the grid shows "4" for state 4
  bool DescripcionSiempre = false;   // the concept always replaces the line's description
  bool RellenaSinImportes = false;   // a modified line with amount and fees 0 is filled again, at saving too
  bool SinReglasDeCaja = false;      // no fees-date warning, no "N" for a line in state 5

  static VarianteExpediente ClasicoG();
  static VarianteExpediente ClasicoA();
  static VarianteExpediente Formulario_();
  bool Asesoria() const { return TExpediente == QLatin1String("A"); }
};

// ---- rules that need no database ---------------------------------------------------

// "Fichero Expedientes de Gestorias. [ Empresa: 7 - NAME ] " + 36 blanks +
// "<Ctrl + [F12] Busqueda expediente>".
QString TituloExpediente(const QString& tipo, std::int32_t empresa, const QString& nomEmpresa30);
// The time control's column and boxes, in twips.
GeometriaTiempo GeometriaControlTiempo(bool controlTiempo);
// The kind's condition on exp_tipoe.
QString FiltroTipo(const QString& tipo);
// A case-file number as typed: digits only, within a Long; else nothing.
std::optional<std::int32_t> NumeroExpediente(const QString& texto);
// Closing hands control back to the company chooser.
bool VuelveAlElegidor(const QString& inicioEmpresa, bool pantaSiga, bool otraPrincipalAbierta);

// The keys of the window (released; F1 pressed).
enum class AccionTecla {
  Ninguna, Ayuda, AbreDuderea, Documento, FichaCliente, VerVehiculo, Cerrar, DudereaDirecto, DudereaDialogo,
  AccionVer1, AccionVer9, BuscaReferencia, Salir, GrabaLinea, GrabaCabecera
};
struct EstadoTeclas {
  bool cmdGestion = false;  // enabled and visible
  bool lineasActivas = false;  // TntoolG
  bool ver1 = false, ver9 = false;  // ToolVer buttons
  bool fraLinVisible = false, facAgrHabilitado = false;
};
// Key code (Qt::Key), modifiers, pressed (F1 only) or released.
AccionTecla TeclaExpediente(const VarianteExpediente& v, int tecla, bool ctrl, bool pulsada, const EstadoTeclas& e);

// The pickers of the header (hooks; by default the program's pickers).
struct GanchosEditor {
  // Series check (its own message "La serie especificada no existe.").
  std::function<bool(QString& serie)> ValidaSerie;
  // Client picker on the text: the code, "" or "-1"; the name.
  std::function<QString(const QString& texto, bool crear, QString& nombre)> EligeCliente;
  // Procedure-type picker: the code ("" none); its kind and description.
  std::function<QString(const QString& texto, bool crear, bool validar, std::uint8_t& tipo, QString& descripcion)>
      EligeGestion;
  // Collaborator picker (validation on): the code or ""; the name.
  std::function<QString(const QString& texto, QString& nombre)> EligeColaborador;
  // The search window frmBusqueda on a box's search: its Tag ("ESC" or ""
  // nothing picked) and the second field.
  std::function<QString(const BusquedaCaja& b, QVariant& valSec)> Busca;
  // frmNif under the client box: the client code ("" none, "0" no client
  // with that number) and the tax number typed.
  std::function<QString(QString& nif)> PideNif;
  // The plate picker (no creation) on the text, a "%" pattern included: the
  // plate or "".
  std::function<QString(const QString& texto)> EligeMatricula;
  // The vehicle creation offered for a plate not on file: the plate or "".
  std::function<QString(const QString& matricula)> CreaVehiculo;
  // The document manager started with its argument line.
  std::function<void(const QString& argumentos)> LanzaGestor;
};

class EditorExpediente {
 public:
  EditorExpediente(VistaExpediente& vista, VarianteExpediente variante, GanchosEditor g = {});

  // ---- members the openers set --------------------------------------------------
  bool PantaSiga = false;
  const VarianteExpediente& Variante() const { return v_; }

  // ---- members (one value per window) ---------------------------------------------
  bool ExpedienteNuevo = false;
  bool ModificandoCabecera = false;
  bool Abriendo = false;
  QString FiltroTipoExpediente;
  QString EmpleadoEquipo = QStringLiteral("0");
  std::int32_t EmpleadoDefecto = 0, ConceptoTasasTransferencia = 0, ConceptoTasasMatriculacion = 0,
               ConceptoHonorarios = 0, ConceptoHonorarios2 = 0;
  std::uint8_t TipoGestion = 0;
  QString RetencionCliente = QStringLiteral("N");
  double PorcentajeRetencion = 0;
  QString ClienteCobroAnterior, ValorAlEntrar;
  bool ClienteOurense = false;

  PantallaExpediente& P() { return p_; }
  const PantallaExpediente& P() const { return p_; }

  // ---- opening, loading, clearing ---------------------------------------------------
  void Carga();
  void Activa() { Abriendo = false; }
  static QString SqlExpediente(const QString& filtro, std::int32_t numero);
  bool CargaExpediente(bool soloCabecera);
  void LimpiaPantalla();
  // The case-number Enter: loads the case file or starts a new one with that number.
  void EnterNumero();
  void Colocate(std::int32_t numero);
  void actualizadatos();
  QString DudereacionAgrupadaCliente(const QString& cliente) const;
  void GrabaTipoDocumento();

  // ---- parties ----------------------------------------------------------------------
  void CargaDatosCliente(bool rederiva);
  void CargaColaborador(std::int32_t colaborador, int facturaColaborador);
  void CargaRetencionCobro(std::int32_t cliente);

  // ---- searches and the keys of the header boxes -------------------------------
  // The box's search (a letter, or Enter in the empty box): true when a row was picked.
  bool AbreBusqueda(CampoCab caja, const QString& inicial, int colBus = 1, int colMos = 0,
                    const QString& campSec = {});
  // Enter in a header box: false when it is swallowed (the focus stays).
  bool EnterCaja(CampoCab caja);
  // A key down in a header box (Qt::Key; `texto` the character): true when
  // the box's own handling is to be skipped.
  bool TeclaCaja(CampoCab caja, int tecla, const QString& texto, bool mayusculas);

  // ---- view actions and the cards (F6, F7, F11, F12) ------------------------------
  // The folder of a case file's documents: number, description, plate (left
  // out with its separator when it is a numeric 0) and client name.
  static QString TextoCarpetaExpediente(const QString& numero, const QString& descripcion, const QString& matricula,
                                        const QString& nombreCliente);
  void EjecutaAccionVer(int boton);
  void AbreFichaCliente(bool shift, bool ctrl);
  void VerVehiculo();

  // ---- lookups ------------------------------------------------------------------------
  bool ValidaCliente();
  bool CreaCausaAviso();
  bool PermiteLineas();
  static QString TextoPermiteLineas(int estado, bool cerrado);
  bool BuscaVehiculo();
  bool BuscaCausaAviso();
  bool CargaNotas();
  // Leaving the notes box: the stored note deleted or written after its
  // question (one row per stored case file, in one transaction).
  void GrabaNotas();
  // ---- other header boxes ------------------------------------------------------------
  // The procedure type gets the focus: the number is locked from here on.
  void FocoTipo();
  // The series gets the focus: its line on the message line.
  void FocoSerie();
  static QString TextoMensajeSerie();
  // Enter in a date box: the empty notice date puts the notice cause to 0;
  // the empty start date becomes today.
  void EnterFecha(CampoCab caja);
  // The invoice number: the invoice window on that invoice (true when opened).
  bool AbreDudereaExpediente();

  // ---- checks and stores --------------------------------------------------------------
  bool ValidaCabecera();
  // Both callers run the checks (sinValidar false); true when stored.
  bool GrabaCabecera(bool sinValidar = false);
  void ImprimeSobreExpediente(std::int32_t numero);
  bool GuardaCabecera();
  bool GrabaCabeceraModificada();
  static bool HayLineasLiquidadas(std::int32_t expediente);
  // Starts the modification of a stored header.
  void ModificaCabecera();

  // Messages of the stores.
  static QString TextoNumeroNoNumerico(const QString& texto);
  static QString TextoExpedienteDesaparecido(const QString& numero);
  // The columns changed both here and elsewhere named by their captions in
  // the classic window or in the form.
  static QString TextoExpedienteModificado(const QString& numero, const QStringList& columnas = {},
                                           bool formulario = false);
  static QString TextoNotasModificadas(const QString& numero);
  static QString TextoDemasiadoLargo(const QString& campo, int largo);

  // ---- menu, toolbars, navigation, reference search and leaving ----
  // The screen into the editor and back, for the menu's logic.
  void LeePantalla() { lee(); }
  void MuestraPantalla() { muestra(); }
  // What a leave step did; the window closes itself on AbreDuderea (then
  // shows the invoice window) and Cierra.
  enum class PasoSalida { Ninguno, PanelTipo, Opciones, Linea, Pestana, Limpia, Sigue, AbreDuderea, Cierra };
  // ToolExp 1: a range of case files (none loaded) or the one on screen,
  // then the leave step.
  PasoSalida BorraExpedienteActual();
  // ToolExp 3: the economic summary of the case file on screen.
  void ImprimeResumen();
  // ToolExp 5 and 6, numeric "-" and "+": the previous or next case file of
  // the company's kind.
  void NavegaExpediente(bool adelante);
  void ExpedienteAnterior() { NavegaExpediente(false); }
  void ExpedienteSiguiente() { NavegaExpediente(true); }
  // ToolExp 11, Page Down.
  bool Grabar() { return GuardaCabecera(); }
  // ToolExp 12, Esc, "&Salir": back one level.
  PasoSalida Salir();
  // Ctrl+F12: the case files whose description, plate, invoice number,
  // procedure or names hold the reference; the statement with its values.
  static QString SqlBusquedaReferencia(const QString& referencia, bool trafico, QVariantList& valores);
  static QString AlineacionReferencia() { return QStringLiteral("D,I,I,I,D,I,I,I,I,"); }
  void BuscaPorReferencia();
  bool EligeExpedienteLista(const QString& sql, const QVariantList& valores, const QString& alineacion);
  // The reference prompt (frmBusRef): its Tag, "" on Esc.
  std::function<QString()> PideReferencia;
  // The pick list (FElegir) over the statement: the first column of the row
  // chosen, "" when closed.
  std::function<QString(const QString& sql, const QVariantList& valores, const QString& alineacion,
                        const QString& cabecera)>
      EligeLista;
  // Line entry left (the lines' ModoLinea "B"); empty: no line entry here.
  std::function<void()> DejaEntradaLinea;
  // ---- lines and totals ----
  // The line record under the window (load, checks, save, delete, totals),
  // with this window's rules.
  DetExpLogica& LineasExp() { return lineas_; }
  // The record's pickers and rate check (the tests' answers); empty ones
  // keep the program's.
  void GanchosLineas(GanchosDetExp g);
  // Payments on account (frmEntregas::Abre): origin, client, case number,
  // series, year.
  std::function<void(const QString&, std::int32_t, std::int32_t, const QString&, std::int16_t)> AbreEntregas;
  // The window's rules of the line record.
  ReglasLineasExp ReglasLineas() const;
  // The lines of the case file into the grid with their totals; unless only
  // reloading, the window into line browsing.
  void CargaLineas(std::int32_t expediente, bool soloRecarga);
  // "A" add, "M" modify, "B" back to browsing.
  void ModoLinea(const QString& modo);
  void NuevaLinea();
  // One box's test, or every box's; the failing box gets the focus.
  bool ValidaLinea(CampoExp caja, bool todas);
  bool GrabaLinea();
  // The commands (line toolbar, grid keys, pop-up).
  void AnadeLinea();
  void ModificaLinea();
  void BorraLinea();
  void EntregasExpediente();
  void MuestraTotalesLineas();
  // The entry boxes: Enter (false: swallowed, the box keeps the focus), the
  // concept's focus and F2, the amount's change, the time box left.
  bool EnterLinea(CampoExp caja);
  void FocoConcepto(const QString& texto);
  void F2Concepto();
  void CambiaImporte(double importe);
  void SaleTiempo();
  // The grid: its current row, its focus (the help line), its keys.
  void FilaLinea(int fila);
  void FocoLineas();
  using TeclaLineas = LineasDocumento::AccionRejilla;
  // Insert, Enter, Delete and the keypad's "+" and "-" (Qt::Key): what was
  // done; "-" and "+" are the caller's to run (the previous or next case file).
  TeclaLineas TeclaGrid(int tecla, bool teclado);
  // The pop-up "Añadir", "Modificar", "Borrar".
  std::array<bool, 3> MenuLineas() const;
  static QString TextoAyudaLineas();
  static QStringList EstadosLinea(bool formulario);
  static QString TextoEstadoLinea(const QString& codigo, bool formulario);
  // ---- invoicing and closing ----
  // What the case-file windows pass to ModExpe::DudereaExpediente.
  struct LlamadaDuderea {
    std::int32_t expediente = 0;
    QDate fecha;
    bool ventanas = true;
    std::int32_t honorarios = 0, honorarios2 = 0;
    QString tipoExpediente;
    std::int16_t ejer = 0;
    std::int32_t nfac = 0;
    QString serie;
    bool primera = false;
  };
  // The invoicing routine, run inside the window's transaction (which holds
  // the numbering of CabFac); its refusals go to `avisos`. True when the
  // invoice was written. Empty: ModExpe::DudereaExpediente.
  std::function<bool(const LlamadaDuderea&, QStringList& avisos)> RutinaDuderea;
  // Invoices the case file on screen: today and the series' next number, or
  // the date, series and number of frmFactExpe (`conDialogo`). The refusals
  // in order, the date test, the lines marked, the end date and state 1 when
  // there is no end date, the invoice, the reload; the window is cleared
  // once the reloaded case file is invoiced (state 2). True when invoiced.
  bool Duderear(bool conDialogo);
  // Closes the case file on screen: end date today, state 1, its lines 1
  // (finished ones kept, invoiced ones on request); then the window is
  // cleared. True when closed.
  bool CerrarExpediente();
  static QString TextoMantenerDudereadas();
  static QString TextoLineasPosteriores();
  static QString TextoDudereasPosteriores();
  // An invoice date after the working year, refused (then asked again).
  static QString TextoAnioSuperior();
  // ---- default concepts ----
  // The procedure type's default concepts as lines of the case file: the
  // lines record's load (choice window frmInsConceptos, overwrite question,
  // one transaction) with the case-file windows' options (the workstation's
  // employee EmpleadoEquipo, the concept's invoice flag); then the lines are
  // shown again. The windows' CargaConceptosGestion runs it.
  void CargaConceptosGestion(std::int32_t expediente, std::int16_t gestion, std::int32_t colaborador,
                             const QString& retencion);
  // cmdCargar "Cargar Conceptos": refused in states 1 and 2 as the line
  // commands (PermiteLineas); otherwise the default concepts of the case
  // file, procedure type and collaborator in the boxes. The lines keep the focus.
  void cmdCargar_Click();
  // ---- documents, options, states and mandate ----------------------------------------
  // The caption of the document button for a procedure kind up to 19 (kind 0: "").
  static QString CaptionGestion(int tipo);
  // The regional variant of the model 620 for the company's province.
  static QString TipoModelo620(const QString& provincia);
  // The platform's procedure code of a kind: 1 -> 2, 3 -> 3, 4 -> 4, else 0.
  static int CodigoPlataforma(int tipo);
  // The options of the drop-down offered for a kind (index 0 = option 1).
  static std::array<bool, 9> OpcionesOfrecidas(int tipo, const QString& provincia, bool clienteOurense,
                                               const QString& nif);
  static QString TextoOpcion(int opcion);
  // The mandate button: caption and colour (0x00BBGGRR) of a state as
  // text ("" and "0" are 0); nothing for a value outside 0 to 2.
  static std::optional<std::pair<QString, quint32>> AspectoMandato(const QString& estado);
  // The document button's click (and F5): the document of TipoGestion.
  void DocumentoGestion();
  // A document window of the request kinds, closing: the class it recorded.
  void ActulizaBoton(std::uint8_t clase);
  // Draws the document button and the drop-down.
  void MuestraBotonGestion(int tipo, int clase, bool habilitado);
  // The drop-down is about to open from the window `propia` while `activa`
  // is the application's active window: false when the opening is refused;
  // otherwise the options offered are in P().opciones.ofrecidas.
  bool AbreOpciones(const QString& activa, const QString& propia);
  // An option picked (1 to 9).
  void OpcionElegida(int opcion);
  // The presentation date of the procedure document of a platform class.
  static QDate FechaPresentacionDocumento(std::int32_t expediente, int clase);
  // A fee amount into the fees line of a concept: the concept's line (or a new
  // one with its defaults) into the entry frame with the fee and the focus on
  // its state; saved when the user confirms it. False when no line opened.
  bool AnadeLineaTasas(std::int32_t concepto, double importe);
  // The required-documents panel: cmdTipo, cmdCierraTipo, cmdImpDoc.
  void AbreDocumentosGestion();
  void CierraDocumentosGestion();
  void ImprimeDocumentosGestion();
  // The state list: focus, Enter; the line-state list's focus.
  void FocoEstado();
  void EnterEstado();
  void FocoEstadoLinea();
  std::uint8_t EstadoAlEntrar = 0;
  // The mandate button's click; the write; the drawing.
  void ClickMandato();
  void GrabaEstadoMandato(std::uint8_t estado);
  void MuestraEstadoMandato(const QString& estado);
  static QString TextoMandatoCambiado();

 private:
  void lee();
  void muestra();
  void enterNumero();
  bool enterCaja(CampoCab caja);
  bool enterMatricula();
  bool busca(CampoCab caja, const QString& inicial, int colBus, int colMos, const QString& campSec);
  bool cobroAceptado();
  bool colaboradorAceptado();
  void foco(CampoCab c);
  void habilitaCabecera(bool todo);
  void estadoBarraVer(bool si) { p_.barraVer = si; }
  void habilitaAcciones(bool a, bool b, bool c) {
    p_.acciones = {a, b, c};
    MuestraBotonGestion(TipoGestion, p_.txtTipoDoc, a);
  }
  void habilitaBarraLineas(bool a, bool b) { p_.barraLineas = {a, b}; }
  void tomaRetencion(const QVariant& ret);
  // The row of Expedien from the screen, as the store writes it.
  db::Record filaCabecera() const;
  // The screen's header boxes from columns of Expedien (any subset).
  void ponCabecera(const db::Record& fila);
  // A new case file's row inserted; rows changed.
  long long escribeCabecera(std::int32_t numero);
  // A stored case file's header through the record save: only what this
  // window changed since it showed the row is written; changed meanwhile
  // where this window changed it, nothing is. The screen then shows the row
  // as stored.
  db::RecordSave actualizaCabecera(std::int32_t numero);
  // The notes as the window showed them (nothing: not loaded).
  std::optional<QString> notasLeidas_;
  // The header as the window showed it (empty: not stored yet).
  db::Record cabeceraLeida_;
  // The identity of the case file the window loaded or stored (empty: none):
  // what its notes, options and header are saved under.
  db::Record expedienteLeido_;
  // After a store: the vehicle link of transfers and registrations.
  void enlazaSiToca(std::int32_t numero);
  // True when the record save refused (deleted elsewhere, or changed where
  // this window changed it): the transaction undone, then its message.
  bool cabeceraNoGrabada(db::Transaction& t, const db::RecordSave& r, std::int32_t numero);
  void enlazaVehiculo(std::int32_t numero);

  // ---- lines and totals ----
  DetExpLogica lineas_;
  GanchosDetExp ganchosLineas_;  // as given to GanchosLineas (the fees line's record takes them too)
  // The steps without reading or showing the screen (lee/muestra are the callers').
  void cargaLineas(std::int32_t expediente);
  void leeLineas();
  void muestraLineas();
  void presentaLineas();
  void navegaLineas();
  void focoLinea(CampoExp caja);
  bool modoLinea(QChar modo);
  void nuevaLinea();
  bool validaLinea(CampoExp caja, bool todas);
  bool grabaLinea();
  void muestraTotales();
  // ---- invoicing and closing ----
  // The lines of the case file as stored: none, the concepts, any in state 2.
  struct LineasGuardadas {
    bool vacia = true, liquidadas = false;
    QList<std::int32_t> conceptos;
  };
  static LineasGuardadas lineasGuardadas(std::int32_t expediente);
  // The invoice date and number, asked again while the date test refuses;
  // false when the user gave none (nothing is written).
  bool fechaDuderea(bool conDialogo, std::int32_t expediente, QDate& fecha, std::int32_t& nfac);
  // The plate's F12: the vehicle import; a plate imported runs the plate's
  // Enter and opens the vehicle card.
  void importaVehiculo();
  // ---- documents, options, states and mandate ----
  void abreDocumento(int tipo, std::uint8_t visado, const QString& tarjeta);
  void informaError(std::int32_t numero, const QString& descripcion);

  VistaExpediente& vista_;
  VarianteExpediente v_;
  GanchosEditor g_;
  PantallaExpediente p_;
};

}  // namespace casefiles

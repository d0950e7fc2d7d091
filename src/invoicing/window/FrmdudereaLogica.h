#pragma once
// The invoice window's logic without a screen: its states (search, new
// invoice waiting for its client, then for its date, invoice shown, line
// editor, client notes) and every step that moves between them: the series
// and its proposed number, the fiscal year, the search and loading of a
// stored invoice, the client of a new invoice, the header written, the
// clearing for the next invoice, previous and next invoice across years.
//
// `FrmdudereaLogica` keeps what the window shows in `Pantalla`; the window
// (Frmduderea) copies a field's text into it before it calls a step and shows
// the result afterwards, the focus included. Messages go through the program's
// message box; windows of other areas through AperturasDuderea(). Every value
// typed reaches SQL as a bound parameter.

#include "db/RecordSave.h"
#include "invoicing/routines/RutComu.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Duderea {

// ---- rules that need no database ---------------------------------------------------

// Caption: "Fichero de Zerorivu. [ Empresa: n - name ]" and 50 blanks, cut to
// 99 characters, then the two search keys.
QString TituloVentana(std::int32_t empresa, const QString& nombreEmpresa);
// "#,##0.000" above 2 decimals, else "#,##0.00".
QString FormatoImporte(int decimales);
// An amount written with a "#,##0.00"-style pattern (Spanish separators).
QString FormateaImporte(double valor, const QString& formato);

// Decimals of the line editor's number fields for the company's decimals.
struct DecimalesCampos {
  int Txtuds, txtBas, Txttli, txtRec, txtRet;
};
inline constexpr int kDecimalesUnidades = 2;  // Txtuds' own decimals
DecimalesCampos DecimalesDeCampos(int decimales);

// The company controls the fees advanced for its clients: its setting,
// blanks aside, is "S" in either case.
bool ControlaTasas(const QString& ajuste);
// The captions of the lines' surcharge column (and the editor's box under
// it) and of the totals' surcharge: the fees under fee control, the
// equivalence surcharge otherwise.
struct RotulosRecargo {
  QString columna, totales;
};
RotulosRecargo RotulosDeRecargo(bool controlTasas);

// Due date from the invoice date, the client's deferral days and payment day:
// nullopt when it is not touched (no days, no payment day).
std::optional<QDate> Vencimiento(const QDate& fecha, int diasAplaza, int diaPago);

// An intra-EU client: a member-state code other than Spain and an intra-EU
// VAT number (identification type "2").
bool EsPaisIntracomunitario(const QString& pais, const QString& tipoNif);
extern const std::array<const char*, 28> kPaisesIntracomunitarios;

// The text for a LIKE between two "%" with "!" as escape character, so that
// "%", "_" and "!" match as typed ("... LIKE ? ESCAPE '!'").
QString PatronContiene(const QString& texto);

// Which year question follows the end of a series in a year.
enum class PreguntaEjercicio { Ninguna, Siguiente, Anterior };
PreguntaEjercicio PreguntaCambioEjercicio(bool adelante, int ejercicio, int anioActual);

// ---- what the window shows ---------------------------------------------------------

enum class Campo { Ninguno, Txtser, TxtNfac, Txtclien, txtFecFac, Gfac, Txtnotas, CmbEjercicios };
enum class EstadoVentana { Busqueda, NuevaCliente, NuevaFecha, Mostrada, Linea, Notas };

// Toolbar ToolFac, buttons 1 to 8.
enum BotonFac { Anadir, Borrar, Imprimir, FacAnt, FacSig, Entregas, Notas, Salir, NumBotonesFac };

struct LineaVista {
  QDate fecha;
  double uds = 0;
  std::int32_t concepto = 0;
  QString descripcion;
  double precio = 0, dto = 0, iva = 0, ret = 0, rec = 0;
  std::int32_t empleado = 0;
  double total = 0;
};

struct TotalesVista {
  double Lblsbases = 0, Lbldescuen = 0, Lblbasiva = 0, Lblcuoiva = 0, Lbltrec = 0, Lbltret = 0, Lbltot = 0,
         lblEntCta = 0, lblTotal = 0;
  QString lblIva;          // the rate, "VAR" for several
  QStringList Flexiva;     // rows: base, rate, quota, surcharge, withholding, tab-separated
};

struct Pantalla {
  QString Txtser, TxtNfac, Txtclien, txtNomCli, Txtdircli, TxtpobCli, Txtprocli, Txtagente, txtTVenta;
  QDate txtFecFac, Txtfven, txtFecI, txtFecF;
  QString TSerCrea, Lblnomser, lblFPago, lblFPagoTag, lblEstado, Lblconta, lblGtos, lblEtiCrea, LblcreaCli;
  QString Txtnotas;
  std::int32_t lblExpediente = 0;
  bool lblExpedienteVisible = false, lblGtosVisible = false;
  bool TxtserEnabled = true, TxtNfacEnabled = true, TxtclienEnabled = false, txtFecFacEnabled = false;
  bool GfacEnabled = false, FraDatosVisible = false, TxtnotasVisible = false, chkVerNotas = false;
  QString ModoEdicionPedido;  // "A": the line editor is to open for a new line (taken by the line area)
  // Counts the loads of the lines (CargaLineas): the line area reloads its
  // grid when it changes, also when the same invoice is shown again.
  int cargasLineas = 0;
  bool TnVPLisEmiVisible = false, CambiarEnabled = false, CambiarRectificadaVisible = false;
  bool VerClienteEnabled = false, FichaClientesEnabled = false, GenerarEnabled = true;
  std::array<bool, NumBotonesFac> ToolFac{};
  QStringList ejercicios;  // CmbEjercicios
  int ejercicioActual = -1;
  std::vector<LineaVista> lineas;
  TotalesVista totales;
  Campo foco = Campo::Ninguno;
};

// What the window does after Escape or a close request.
enum class Salida { Sigue, Cierra };

class FrmdudereaLogica {
 public:
  FrmdudereaLogica();

  // Public members other windows use.
  std::int16_t Ejercicio = 0;  // fiscal year of the invoices shown
  std::uint8_t BanCli = 0;     // company bank credited
  bool VisPrevLisEmi = false;  // opened from the preview of issued invoices
  std::int32_t LineaVP = 0;    // its row

  // Load steps of the window.
  void Carga();
  QString Caption() const { return caption_; }
  QString FormatoImporteActual() const { return formatoImporte_; }
  DecimalesCampos Decimales() const { return decimales_; }
  // The decimals and money mask from the company's decimals as loaded now.
  void TomaDecimales();
  // The company's fee setting as taken at load or at the last call, and the
  // captions that follow it; TomaControlTasas takes it again as loaded now
  // (the company's window saved it meanwhile) and says whether it changed.
  bool ControlTasas() const { return controlTasas_; }
  RotulosRecargo Rotulos() const { return RotulosDeRecargo(controlTasas_); }
  bool TomaControlTasas();
  bool MenuDirCon() const { return menuDirCon_; }        // dir.con present
  bool MenuExportacion() const { return menuExpD_; }     // OptDrunela.con present
  QString SerieDefecto() const { return serieDefecto_; }
  bool AbrirNotasAlCrear() const { return abrirNotas_; }
  static bool LeeAbrirNotas();
  static QStringList NombresCamposReferencia();

  Pantalla& P() { return p_; }
  const Pantalla& P() const { return p_; }
  EstadoVentana Estado() const;
  bool NuevaDudereaPendiente() const { return nuevaPendiente_; }
  QDate FechaPropuesta() const { return fechaPropuesta_; }
  QString TipoSerieActual() const { return tipoSerie_; }

  // Series.
  void ActualizaSerie();
  void CambiaSerie(const QString& texto);  // change event: refresh, then the years
  bool EnterSerie();                       // false: the focus stays
  void SalidaSerie();                      // SerDef written
  // Years: the list of the series; choosing one.
  void CargaEjercicios();
  void EligeEjercicio(int indice);
  bool SeleccionaEjercicio(int anio);  // selects the item, runs the choice; false when not listed

  // Number field.
  void EnterNumero();
  void F2Numero();
  void F5Numero() { EligeDudereaCliente(p_.Txtser, false); }
  void F9Numero() { EligeDudereaCliente(p_.Txtser, true); }
  void F6Numero() { BuscaPorReferencia(p_.Txtser); }
  void BuscarDuderea();
  void CargaDuderea(const QString& modo);
  void NuevaDuderea();
  void ImprimeDuderea();
  // The payment and posting state of the invoice shown and the number to
  // create, read again as stored (another window, a remittance, an emission
  // or the invoicing of delivery notes, may have changed them).
  void RefrescaEstado();
  // The stored header row of the invoice shown (its totals, payments on
  // account and states) and its stored lines, as one text: what another
  // program or computer committed to them since they were shown changes it.
  // Empty when no invoice is shown or its row is gone.
  QString HuellaCabecera();
  void MuestraFact(std::int32_t numero, const QString& serie, std::int16_t ejer);
  void EligeDudereaCliente(const QString& serie, bool pideNombre);
  void BuscaPorReferencia(const QString& serie);
  static bool EsClienteIntracomunitario(std::int32_t cliente);
  bool EsDudereaDeAlbaranes(const QString& serie, std::int16_t ejer, std::int32_t numero) const;

  // Client.
  void FocoCliente();
  void F2Cliente();
  bool EnterCliente();  // false: the key is cancelled
  void CargaCliente();
  void MuestraBancoAbono();
  void CambiaFormaPago();
  void actualizadatos() { CargaDuderea(QStringLiteral("C")); }
  // Notes of the client.
  void MarcaVerNotas(bool marcado);
  void CierraNotasCliente();
  void NotasConFoco() { notasOriginales_ = p_.Txtnotas; }
  static QString LeeNotasCliente(std::int32_t cliente);
  static void GrabaNotasCliente(std::int32_t cliente, const QString& notas);

  // Date and header.
  bool EnterFecha();  // false: refused, the date keeps the focus
  void CambiaTipoVenta();
  void CreaCabecera(const QString& textoTipoVenta);
  // A change of the stored invoice's header (its dates, the rectified
  // invoice, the billing period) through db::saveRecord against the header
  // as this window read it: a column another workstation saved meanwhile
  // stays; a column changed both there and here refuses the change, nothing
  // is written, the message says so and the invoice is loaded again (the
  // window cleared when it was deleted). True when saved.
  bool GrabaCabeceraMostrada(const db::Record& editada);
  // The identity of the invoice shown, read with its header at each load
  // (empty while none is shown): the line area and the header's saves hold
  // that invoice, so one created under its number at another workstation
  // since is never written to.
  db::Record IdentidadCabecera() const;
  // The header's columns by the captions the user changes them under (a
  // refusal names them so).
  static const std::vector<std::pair<QString, QString>>& TitulosCabecera();
  void LimpiaVentana();
  void BorraDudereaActual();

  // Navigation, keys, closing.
  void MueveDuderea(bool adelante);
  Salida VolverAtras();
  Salida Tecla(int tecla, bool alt);  // window-level keys released (F1 goes down)
  Salida PideCierre() { return VolverAtras(); }
  void Cierre();  // unload: SerDef, then chooser or delivery notes

  // Totals panel from the header row of the shown invoice.
  void MuestraDesgloseIva(bool consultaPropia, const db::Recordset* cabecera);
  void CargaLineas();

  // Opens ("A", "M") or leaves ("B") the line editor; the line area does the rest.
  void ModoEdicion(const QString& modo);

  // Client defaults (read by the lines).
  double DtoCliente = 0, RetencionCliente = 0, PorcentajeRecargo = 0;
  QString RecargoCliente, AplicacionContaCliente, EstadoContaGastos;
  int TarifaCliente = 0, DiaPagoCliente = 0, DiasAplazaCliente = 0;
  bool ClienteRegimenEspecial = false, ClienteConContabilidad = false, PedirTipoVenta = false;
  std::int32_t EmpresaContaCliente = 0;
  bool DudereaDeAlbaran = false, DudereaDeExpediente = false;
  RutComu::DatosRectificacion DatosRectificativa;
  // Tips of the posting titles: "Abrir Empresa Contabilidad" until a client
  // load names the accounting companies.
  QString TipTitConGastos = QStringLiteral("Abrir Empresa Contabilidad");
  QString TipTitConIngresos = QStringLiteral("Abrir Empresa Contabilidad");

 private:
  static std::int32_t Numero(const QString& t);
  bool ExisteDuderea(const QString& serie, std::int16_t ejer, std::int32_t numero) const;
  bool EligeDuderea(const QString& sql, const db::Params& v, const QString& alineaciones, bool conEjercicio);
  void MuestraEncontrada(const QString& serie, int ejer, const QString& numero);
  QString SqlListaDudereas(const QString& condicion) const;
  QString IniMaker() const;
  // Buttons 1 to 7 of the invoice toolbar from seven flags ("Salir" stays on).
  void HabilitaToolFac(const std::array<bool, Salir>& botones);
  // The stored header shown: its key, and the columns the window changes
  // kept as read (`cabeceraLeida_`).
  db::RecordKey ClaveCabecera() const;
  // The shown columns and the identity, as stored now under the key.
  db::Record LeeCabecera(const QString& serie, std::int16_t ejer, std::int32_t numero) const;
  void GuardaCabeceraLeida(const db::Recordset* cabecera);

  Pantalla p_;
  QString caption_, formatoImporte_, serieDefecto_, descripcionSerie_, tipoSerie_, notasOriginales_;
  // The client's notes as read (or last saved here): their save goes against them.
  QString notasLeidas_;
  DecimalesCampos decimales_{};
  bool controlTasas_ = false;
  bool menuDirCon_ = false, menuExpD_ = false, abrirNotas_ = false, nuevaPendiente_ = false;
  QDate fechaPropuesta_, fechaLinea_;
  QString ejercicioElegido_;  // "txtBasu": the year a pick list handed back
  db::Record cabeceraLeida_;
};

}  // namespace Duderea

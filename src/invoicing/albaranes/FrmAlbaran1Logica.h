#pragma once
// The delivery-note and quote window without its widgets: one object per
// window, for one kind (Tipo "A" delivery note or "P" quote) and one party
// (TpAlb "C" client: CabAlb/LinAlb, "P" supplier: CabAlbP/LinAlbP).
//
// It holds what the window shows (header fields, lines, totals, the line
// frame) and runs the steps: numbering with a placeholder header that
// reserves the number across workstations, loading, saving and deleting a
// note, line entry with its amounts, long texts and renumbering, payments on
// account, the quote state, employee and plate. Questions and messages go
// through the message seam; the windows of other areas through
// AperturasAlbaran(). Every write that belongs together runs in one
// db::Transaction on the company connection. The line frame's steps are the
// shared line editor's (LineasDocumento, EditorLineas.h: modes and field
// steps, Modify from a group's first row, the concept step, the rate and
// VAT-period check, the write of the line's rows with the delivery note's
// placement on its own number, the deletion of a line or group); lines,
// their long texts and their stock movements are written through the line
// store the invoice window shares (LineasDocumento::Almacen over
// DocumentoDeLineas()), in the line's own transaction. The amounts are the
// delivery note's own (ImportesAlbaran).
//
// Long texts of lines live in LinAlbAux for client notes and in LinAlbPAux
// for supplier notes, so that a client note and a supplier note with the same
// number never share them.

#include "db/RecordSave.h"
#include "invoicing/albaranes/ImportesAlbaran.h"
#include "invoicing/lines/AlmacenLineas.h"
#include "invoicing/lines/EditorLineas.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
namespace db {
class Connection;
}

namespace Albaranes {

// What a payment on account dialog (frmCobroAlb) hands back.
struct ResultadoCobro {
  QString Tag;  // "ESC" when left with Esc
  bool Imprimir = false;
  QString FPago = QStringLiteral("E");
  double ImpCob = 0;
  std::int32_t empleado = 0;
};

// What the note printing of the invoice generation receives
// (MGenFac.ImprimeAlbaranes).
struct ArgumentosImpresion {
  QString formato;
  int salida = 2;  // 1 screen, 2 printer, 3 PDF, 5 PDF by e-mail
  std::int32_t albI = 0, albF = 0;
  std::int32_t cliI = 1, cliF = 999999;
  QDate fecI, fecF;
  QString tipo, tpAlb;
  QString ocultaImportes = QStringLiteral("N");
};

// What the import settings window (frmImportaAlb with Tipo "C") hands back.
struct AjustesImportacion {
  bool activar = false;
  int minutos = 0;
  QDate fecha;
};

// The windows and routines of other areas the delivery-note window uses.
// Each has a stand-in that says the window is not available yet and answers
// as a cancelled window would.
struct VentanasAlbaran {
  // The counter collection (frmCobroAlb): note number and amount to pay.
  std::function<ResultadoCobro(std::int32_t nalb, double importe)> Cobro;
  // The payments on account of a note (frmEntregas), modal.
  std::function<void(std::int32_t cliente, std::int32_t nalb, const QString& serie, std::int32_t nfac,
                     const QDate& fecha)>
      Entregas;
  // Printing of notes (MGenFac.ImprimeAlbaranes).
  std::function<void(const ArgumentosImpresion&)> ImprimeAlbaranes;
  // The sale-type prompt (frmPedTVenta) for the document of type `tipo`:
  // the code chosen and its legal mention, nullopt on "ESC". `graba`, when
  // set, writes the chosen code and mention into the note's header; the
  // prompt runs it before it keeps the mention as the next default, and stays
  // open when it fails.
  std::function<std::optional<std::pair<QString, QString>>(
      std::int32_t nalb, const QString& serie, const QString& tipo, bool sinGrabar, const QString& tventa,
      const std::function<void(const QString& codigo, const QString& mencion)>& graba)>
      PideTipoVenta;
  // The import settings (frmImportaAlb); nullopt when left with "ESC".
  std::function<std::optional<AjustesImportacion>()> ConfiguraImportacion;
};

// The import switch: with forzado, or while off, the settings decide; while
// on, a plain switch turns it off. `activa` is the main window's timer state;
// the run-time import values follow. The label's text comes back.
QString ActivaImportacion(bool forzado, bool& activa);
QString TextoImportacion(bool activa);
VentanasAlbaran& AperturasAlbaran();
VentanasAlbaran AperturasAlbaranProvisionales();

class FrmAlbaran1Logica {
 public:
  FrmAlbaran1Logica(const QString& tipo, const QString& tpAlb);

  // Kind and tables, fixed when the window opens.
  QString Tipo, TpAlb, TablaCab, TablaLin, TablaAux, TablaParte, FiltroCab, FiltroLin;
  bool Proveedor() const { return TpAlb == QLatin1String("P"); }
  bool AlbaranCliente() const { return TpAlb == QLatin1String("C") && Tipo == QLatin1String("A"); }
  static int Ejer();
  static db::Connection& Bd();

  // ---- header ----------------------------------------------------------------
  std::int32_t TxtNAlb = 0, TxtCrea = 0;
  bool NumeroHabilitado = true;  // the number field: enabled on a blank note
  QDate txtFecAlb;
  QString txtDCli, txtNCli, Txtser, txtEstado, txtMatricula, txtTVenta, txtCliCod2;
  std::int32_t txtNumFac = 0, txtEjerFac = 0, txtCodEmp = 0;
  QString LblModificado;  // empty: hidden
  QString lbEstado, lblTitFact = QStringLiteral("Número"), lblTipoVenta, lblMatricula, lblEmpleado;
  bool AlbaranNuevo = false, ReservaPropia = false;
  std::int32_t CodEmpleadoAlbaran = 0;

  // Party data of the last party loaded.
  double DtoCliente = 0;
  bool RecargoCliente = false, IvaEspecialCliente = false, ClienteIntracomunitario = false;
  int TarifaCliente = 1;
  double PorcentajeRecargo = 0;

  // ---- lines and totals ------------------------------------------------------
  std::vector<Linea> Lineas;
  Totales totales;
  bool LineasBloqueadas = false;  // states 1 to 3

  // ---- line frame ------------------------------------------------------------
  // The frame open (fradat shown), a new line or a stored one, its amounts
  // computed again: the state every line editor holds.
  LineasDocumento::EstadoEditor editor;
  Linea linea;
  QString txtDescrip;  // the long-text box
  bool LineaSuplido = false, DescripcionEditable = false;
  QString SuplidoConcepto, ConceptoAlEntrar, lblPrecios;
  double Pvp1Concepto = 0, Pvp2Concepto = 0;
  int fila = -1;  // selected row of the lines grid

  // ---- numbering and records -------------------------------------------------
  std::int32_t NAlbCrear();
  bool ExisteReserva(std::int32_t numero);
  std::int32_t SiguienteNumeroLibre();
  // Enter in the number field: loads the note, or reserves the number for a
  // new one (a number another workstation holds moves to the next free one).
  void CargaAlbaran(const QDate& hoy = QDate::currentDate());
  // F2: a new note on the next free number, reserved first (the number is
  // taken and the placeholder written in one transaction under the
  // numbering), so the window only ever shows the number this workstation
  // reserved, never a note another workstation created meanwhile.
  void NuevoAlbaran(const QDate& hoy = QDate::currentDate());
  // The placeholder header of the shown number, inserted in one transaction
  // with the test that the number is still free; a taken number moves to the
  // next free one and says so in LblModificado.
  void ReservaNumero();
  // The placeholders that runs of this computer and user left behind when
  // they ended without releasing them (a crash): removed with their lines
  // when the window opens. Those of another computer or user, of a program
  // still running (it holds its instance) and those this run holds stay.
  // How many went.
  int BorraReservasCaidas();
  // The workstation as its placeholders name it: the computer and the
  // program instance, as the work tables name them.
  static QString Puesto();
  // The mark of the placeholder this window reserved (its row in
  // AlbReserva: the workstation, this run and the reservation); empty while
  // it holds none.
  QString MarcaReserva;
  bool ValidaCabecera(int campo, bool completa);
  // Writes the header; false when it was refused. A stored note's header
  // goes through db::saveRecord against the header as it was loaded: a
  // column another workstation saved meanwhile (its state and invoice when
  // it invoiced the note) stays; one changed there that this window changes
  // too refuses the save, nothing is written and the note is loaded again.
  bool GrabaCabecera();
  // The header's columns a refusal names, by the captions the window (and
  // the sale-type prompt) shows them under.
  QStringList TitulosCabecera(const QStringList& columnas) const;
  // Under the hold of the header: the state columns (alb_estado, ALB_nFAC)
  // another workstation closed since the load (invoiced, carried into a
  // note); empty when the note stands open or as it was read.
  QStringList CerradaDesdeLaCarga() const;
  // `leida` with the identity of the note as read or reserved (Alb_RegId),
  // for the record save and the hold; a window without a note has none.
  db::Record ConIdentidad(db::Record leida) const;
  // Deletes the placeholder of the shown number when this window holds it:
  // only the row that still carries this reservation's mark, so a number
  // range-deleted and taken again meanwhile by another workstation stays.
  void LiberaReserva();
  void LimpiaAlbaran();
  // Deletes the shown note with its payments, stock, lines and long texts; the
  // quotes carried into it go back to pending. One transaction that holds the
  // header first, so a line saved at another workstation meanwhile either
  // ends before (and goes with the note) or is refused. The note held is the
  // one the window read (its identity): gone, or another note under its
  // number now, nothing is deleted and the message says so; so too when it
  // was read open and has been invoiced since, or its client (supplier) was
  // changed at another workstation since (the user confirmed the deletion of
  // another party's note). True when deleted.
  bool BorraAlbaran();
  // The tables whose rows name a delivery note or quote by its number, with
  // what the deletion does with them: "borra" (deleted with it) or "libera"
  // (the quotes carried into a client note go back to pending).
  struct TablaDelAlbaran {
    QString tabla;
    QString trato;
  };
  static const std::vector<TablaDelAlbaran>& TablasDelAlbaran();
  void ActCabeceraAlb();
  void MuestraEmpleado(std::int32_t codigo);
  void EmpleadoPorDefecto();
  void CargaDatosCliente(bool conTipoVenta);
  bool EsIntracomunitario(std::int32_t codigo);
  void MuestraTipoVenta();
  void CargaLineas();
  // The note's rows as stored, in their order.
  std::vector<Linea> LeeLineas() const;
  void CalculaTotales();
  // The note's stored lines as one text: what another program or computer
  // committed to them since they were shown changes it. Empty without a
  // stored note on screen.
  QString HuellaLineas() const;
  // The lines and the totals as stored now, the current row kept. While a
  // line is typed it, and the rows it is judged against on its save, stay.
  void ReleeLineas();
  // The pick list of the kind's notes with their totals; with a party code,
  // only that party's.
  QString SqlListaAlbaranes(std::int32_t cliente) const;
  // Previous or next note of the kind and year; 0 at either end (after the
  // message).
  std::int32_t Navega(bool adelante);
  // "K" when the company has stock-controlled concepts.
  static QString ArticulosStock();
  void MuestraEstado();
  // A sale type with VAT lines: the warning (it stops nothing).
  void CompruebaIvaTipoVenta();
  // Enter on the series field: the sale type first when it applies.
  bool GrabaSerie();
  // "Cambiar Tipo Venta": the prompt, which writes the note's sale type.
  void PideTipoVenta();
  // The write of the sale type and its mention into this note's header row
  // (empty while the note has no row).
  std::function<void(const QString& codigo, const QString& mencion)> GrabaTipoVenta();
  // The collect button: a client delivery note, not invoiced, with an amount
  // to pay.
  bool CobroHabilitado() const;

  // ---- notes -----------------------------------------------------------------
  // One box for the note's notes (alb_notas) or, while chkVerNotas is
  // checked, the party's standing notes (NotCli / NotProv).
  QString Txtnotas, NotasAlEntrar;
  bool chkVerNotas = false;
  QString CaptionNotas() const;
  void VerNotasCliente(bool marcado);
  void CargaNotasCliente();
  // The party's notes through the record save against those shown: notes
  // changed meanwhile at another workstation refuse it, with its message.
  bool GrabaNotasCliente();
  void EntraNotas() { NotasAlEntrar = Txtnotas; }
  // The box left: a changed text saved after the question.
  void SaleNotas();

  // ---- line entry ------------------------------------------------------------
  // Mode "A" new line, "M" the selected row (editor.anadiendo follows), "B"
  // closes the frame.
  void EditaLinea(const QString& modo);
  // The concept typed (already through the picker); false stops.
  bool BuscaConcepto(std::int32_t codigo, bool sinPrecios);
  // The field Enter moves to from a field that only moves on, in the line
  // frame's order (concept, description, quantity, price, discount, rate,
  // surcharge); the concept, the rate and the surcharge run steps.
  static std::optional<LineasDocumento::Campo> SiguienteCampo(LineasDocumento::Campo campo);
  // The field the concept step sends the cursor to (the delivery note has no
  // fee field: after the concept comes the quantity).
  LineasDocumento::CampoTrasConcepto CampoTrasConcepto() const;
  // True when the rate would mix VAT periods in the note (the stored rows,
  // the line being modified included).
  bool CompruebaIvaPeriodo(double tasa);
  // Enter in the VAT field: false when the rate is refused.
  bool EntraIva();
  // A field of the line frame entered, as every line editor's fields do
  // (LineasDocumento::AlEntrarEnDescripcion, AlEntrarEnDescuento): the
  // description of a modified line held in several rows sends the focus to
  // the long-text box (`cajaAbierta`: it is shown already), a description to
  // be written takes the cursor after its text; the discount shows the line
  // total and, while the line is computed again, takes the party's discount.
  // The field the focus goes to instead comes back (nullopt: it stays).
  struct FocoLinea {
    std::optional<LineasDocumento::Campo> campo;
    bool alFinal = false;
  };
  FocoLinea FocoEn(LineasDocumento::Campo campo, bool cajaAbierta);
  // The help of the VAT field when it is entered, by the party's VAT type.
  QString AyudaIva() const;
  // Writes the frame's line; false when it was refused or the note was
  // deleted at another workstation meanwhile.
  bool GrabaLinea();
  // Deletes the selected line (its whole group); the last line takes the
  // note, in the same transaction and only when, with the header held, the
  // note has no line left.
  void BorraLinea();

  // ---- price history (GPVP) ----------------------------------------------------
  // The earlier rows of a concept for the same party in the other notes of the
  // kind and year, newest first; shown in place of the notes box while a line
  // is entered.
  struct PrecioAnterior {
    std::int32_t alb = 0;
    QDate fec;
    QString des;
    double can = 0, bas = 0, dto = 0;
  };
  std::vector<PrecioAnterior> UltimosPrecios;
  bool VerPrecios = false;
  void MuestraUltimosPrecios(std::int32_t concepto, std::int32_t parte, std::int32_t nota);

  // ---- actions ---------------------------------------------------------------
  void CobraAlbaran(const QDate& hoy = QDate::currentDate());
  // Writes one payment on account, holding the note; its number is taken in
  // the same transaction, again on a conflict with another workstation. 0
  // (said) when the note was deleted meanwhile: nothing is written.
  std::int32_t GrabaEntrega(double importe, const QString& fpago, std::int32_t empleado, const QDate& fecha);
  // "Entregas": the payments on account of the shown note.
  void VerEntregas();
  // "Duderear": the shown note invoiced with the number and date the prompt
  // accepted, the run's progress in the window's help line; false when the
  // VAT check of the date refused.
  bool Duderear(std::int32_t nfac, const QDate& fecha, bool imprimir, QLabel* ayuda = nullptr);
  void CambiaEstadoPresupuesto();
  // The employee picked for the shown note (written) or, on a blank note, the
  // default of this company and workstation.
  void CambiaEmpleado(std::int32_t codigo, bool cabeceraPendiente);
  void PideMatricula(const std::function<std::optional<QString>(const QString&)>& pide);
  void MuestraMatricula();
  // Print of the shown note; the layout chooser answers through elige.
  void ImprimeAlbaran(bool preguntar, const std::function<QString(const QString& forma)>& elige);

  // What the window does beside the logic.
  std::function<void()> Refresca;
  std::function<void()> Salir;  // the header toolbar's exit
  // Supplier note 1 of the stock supplier: every stock concept loaded.
  std::function<void()> GeneraAlbaranStock;
  // A supplier price above the sale price: the price update offered
  // (frmActPvPProv).
  std::function<void(double pvp1, double pvp2, std::int32_t concepto, int tarifa, double nuevo)> OfrecePvp;

  // What the note tells the shared line store of itself: its tables under
  // year, kind and number, the stock movements of a delivery note ("A"
  // client, "P" supplier; none for a quote) and its own refusals.
  LineasDocumento::Documento DocumentoDeLineas() const;

  // One column of the shown header written through the record save against
  // the header as loaded (`titulo` its caption in a refusal); false, said and
  // the note reloaded or cleared, when refused.
  bool GrabaCampoCabecera(const QString& columna, const QVariant& valor, const QString& titulo);

 private:
  void ponLeido(const QString& columna, const QVariant& valor);
  LineasDocumento::Almacen Almacen() const;
  // The note as the line messages name it: "el albarán", "el presupuesto".
  QString nombreDocumento() const;
  // "albarán" or "presupuesto".
  QString nombreNota() const;
  // After a refused save or deletion: the lines read again, the same row selected.
  void recargaTrasRechazo();
  void insertaFila(const Linea& l);
  // The header of the shown number inserted in one transaction with the test
  // that the number is still free (a taken number moves to the next free one);
  // the placeholder leaves the sale type out.
  // With `marca`, the placeholder carries it; with `siguiente`, the number is
  // the next free one read under the numbering.
  void insertaCabecera(std::int32_t cli, bool conTipoVenta, const QString& marca = {}, bool siguiente = false);
  // The reservation's mark is no longer this window's.
  void sueltaMarca();
  // The condition that the header row still carries a mark (binds the
  // header table's name and the mark).
  QString conMarca() const;
  // The header fields of a note without a row.
  void vaciaCabecera();
  // The stored header's columns that GrabaCabecera writes, as loaded.
  db::Record cabeceraLeida_;
  // As loaded (or last written here): the sale type's mention, the note's
  // notes and the party's notes; their saves refuse a row changed meanwhile.
  QString tventaTextoLeido_, notasAlbaranLeidas_, notasParteLeidas_;
  // The note's deletion through the one record deletion (db::deleteRecord):
  // held by the identity the window read, then judged and emptied (payments,
  // stock, lines, long texts, its number's mark) in the same unit, inside the
  // caller's transaction. A note invoiced since it was read open, or whose
  // party another workstation changed since, stays: the refusal says so. Empty
  // when deleted; otherwise the refusal, nothing deleted.
  QString borraNota();
  // The note `cod` of the year as the one record deletion and the holds take
  // it (its header, by the identity in `leida`).
  db::ParentRecord padreNota(std::int32_t ejer, std::int32_t cod, db::Record leida) const;
  // Deletes the placeholder `cod` held by `leida` with its rows, through the
  // one record deletion, only while it is still the placeholder of the
  // reservation `marca` (no party, the mark on it); true when deleted.
  bool borraPlaceholder(std::int32_t ejer, std::int32_t cod, const QString& marca, const db::Record& leida);
};

}  // namespace Albaranes

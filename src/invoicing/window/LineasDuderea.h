#pragma once
// The lines of the invoice window without a screen: the line editor's fields
// (CamposLinea), its modes ("A" new line, "M" modify, "B" browse), the save of
// a line (GrabaApunte: checks, outlay questions, surcharge and withholding,
// the line with its continuation lines and its full text in LinFacAux, the
// posting marks, the totals read back), the deletion of a line or of its
// description group, the invoice's state frame (payment and posting state,
// padlock, unlock) and the invoice actions "Borrar" and "Entregas".
//
// The window copies its editor fields into `c` before a step and shows them
// afterwards (the focus in `c.foco`). Every save and every deletion runs in
// one transaction on the company connection: a failure rolls everything back,
// leaves the editor as it was and is reported. Windows of other areas and the
// line-amount routine are reached through GanchosLineas, replaceable by the
// window and by the tests.

#include "invoicing/routines/ImportesLinea.h"
#include "invoicing/routines/RutComu.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Duderea {

// ---- rules that need no database --------------------------------------------------

// Surcharge percentage of a rate (the negative rate as the positive one): the
// IGIC table or the VAT table; 0 for a rate in neither.
double PorcentajeRecargoDeTipo(double tipo, bool igic);

// The farming compensation: |rate| 7.5, 8.5, 9, 10, 10.5 or 12, withholding
// exactly 2 and a client in the special regime.
bool EsCompensacionAgraria(double tipo, double retencion, bool regimenEspecial);

// Withholding and surcharge of a line (the surcharge only without fee control).
struct RecargoRetencion {
  double txtRet = 0;
  std::optional<double> txtRec;  // nullopt: the field keeps what was typed
};
RecargoRetencion CalculaRecargoRetencion(double tipo, double precio, double cantidad, double dto,
                                         double retencion, double porcentajeRecargo, bool regimenEspecial,
                                         bool controlTasas, int decimales);

// The description cut in pieces of 55 characters (255 with long lines), first
// piece at index 0.
QStringList PiezasDescripcion(const QString& texto, bool lineaLarga);
// The text stored in LinFacAux: each pair of carriage returns becomes CR LF.
QString TextoAuxiliar(const QString& texto);
// Whether pressing on the description shows the long-text popup.
inline bool MuestraTextoLargo(const QString& descripcion) { return descripcion.size() > 45; }
// Height in twips of the popup's label for a description.
int AltoTextoLargo(const QString& descripcion);
// The expense-posting state after an unlock or a change of lines: "T" and "G"
// become "G" (also any state when `conContabilidad`), everything else empty.
QString EstadoGastosPendiente(const QString& estado, bool conContabilidad = false);
// Payments on account more than 0.5 above the total (compared in cents).
bool EntregasSuperanTotal(double entregas, double total);

// ---- the editor and the state frame ------------------------------------------------

enum class CampoLinea { Ninguno, Txtfec, Txtuds, Txtcon, Txtdes, txtDescrip, txtBas, txtDto, txtIva, txtRet, txtRec,
                        txtCEmp, Gfac, TxtNfac };

// The editor's fields as the window shows them.
struct CamposLinea {
  QDate Txtfec;
  double Txtuds = 0;
  QString Txtcon;
  QString Txtdes;
  QString txtDescrip;
  bool txtDescripVisible = false;
  double txtBas = 0, txtDto = 0, txtIva = 0, txtRet = 0, txtRec = 0, Txttli = 0;
  QString txtCEmp;
  QString lblNomEmp;
  CampoLinea foco = CampoLinea::Ninguno;
};

// The line amount before discount (quantity × price), to the cent while
// e-invoices are active.
double ImporteBrutoLinea(double unidades, double precio);
// The same amount in SQL over a LinFac row (fac_bas * fac_can).
QString ImporteBrutoLineaSql();

// The editor's fields as the invoice rules' line editor takes them (concept,
// descriptions, quantity, price and rates); the caller adds the rest.
ImportesLinea::LineaEditor EditorDeCampos(const CamposLinea& c);

// The frame "Estado Duderea" and the posting marks.
struct MarcasEstado {
  QString lblEstado, Lblconta, lblGtos, lblErrCtbl;
  bool lblErrCtblVisible = false;
  bool ImgBloqueoVisible = false;
  bool titulosVisibles = false;  // lblTitCon(0/1), shConta(0/1)
  bool lblGtosVisible = false;
};

// One stored line as the grid's current row holds it.
struct FilaLinea {
  std::int32_t fac_lin = 0, fac_deslin = 0, con_cod = 0, Lin_exp = 0, Lin_car = 0, Fac_CEmp = 0;
  QDate fac_dia;
  double fac_can = 0, fac_bas = 0, fac_dto = 0, fac_iva = 0, fac_ret = 0, fac_rec = 0, T = 0;
  QString fac_des, fac_CtaImp, fac_CtaTasa;
  bool fac_sup = false;
};

// What the line editor works on when it computes the line's amounts.
struct LineaParaImportes {
  CamposLinea& c;
  bool AnadiendoLinea = false, RecalcularBases = false, LineaSuplido = false, ClienteRegimenEspecial = false;
  double RetencionCliente = 0, PorcentajeRecargo = 0;
  int decimales = 2;
  double ImporteDtoLinea = 0, BaseIvaLinea = 0, CuotaLinea = 0;  // written
};

struct GanchosLineas {
  // The line amounts (discount amount, VAT base, quota; a tax-included price
  // turned into a net price); default: the invoice rules' CalculaImportesLinea
  // (CalculaImportesLineaRedondeo with e-invoice amounts). False: the line
  // must not be written.
  std::function<bool(LineaParaImportes&)> CalculaImportes;
  // The employee pick list on the typed code: the code and name accepted, or
  // nullopt when none was chosen.
  std::function<std::optional<std::pair<int, QString>>(const QString& codigo)> EligeEmpleado;
  // The e-invoice data of a line (shown when the company confirms it); may change them.
  std::function<void(RutComu::LineaDuderea& linea, bool exenta)> PideDatosEDudereaLinea;
  // The warning about a sale type on an invoice with VAT lines.
  std::function<void(const QString& serie, std::int32_t numero, std::int16_t ejer)> CompruebaTipoVentaIva;
  // The range deletion of invoices (Frmbran with Tabla "CabFac"), modal.
  std::function<void()> BorradoRango;
  // The payments window (frmEntregas, Origen "F"): true when it found a discrepancy.
  std::function<bool(double totalEntregas, std::int16_t ejer, const QString& serie, std::int32_t numero,
                     std::int32_t cliente)>
      Entregas;
  // The invoice's case file, opened from its number.
  std::function<void(std::int32_t expediente)> AbreExpediente;
};
GanchosLineas& Ganchos();
GanchosLineas GanchosProvisionales();

class LineasDuderea {
 public:
  // The invoice shown.
  QString serie;
  std::int16_t ejer = 0;
  std::int32_t numero = 0;
  QDate fecha;
  std::int32_t cliente = 0;

  CamposLinea c;
  MarcasEstado m;
  std::optional<FilaLinea> actual;  // the grid's current row
  bool FraDatosVisible = false;
  bool GfacEnabled = true;

  // Window state of the line area.
  bool AnadiendoLinea = false, RecalcularBases = false, IvaValidado = false, RecargosCalculados = false;
  bool LineaSuplido = false;
  bool DescripcionLibre = false;  // the concept lets the user write the description
  QString SuplidoConcepto, ConceptoAnterior;
  QString CuentaIngresoLinea = QStringLiteral("0"), CuentaTasaLinea = QStringLiteral("0");
  QDate FechaLinea = QDate::currentDate();
  double DtoCliente = 0, RetencionCliente = 0, PorcentajeRecargo = 0;
  QString RecargoCliente, EstadoContaGastos;
  bool ClienteRegimenEspecial = false, ClienteConContabilidad = false;
  bool DudereaDeAlbaran = false, DudereaDeExpediente = false;
  bool EmpleadosEnLineas = false;  // EMP_CEFac other than "N"
  double CuotaLinea = 0, ImporteDtoLinea = 0, BaseIvaLinea = 0;
  bool NuevaDudereaPendiente = false;
  bool TxtNfacEnabled = false;  // no invoice shown
  double lblEntCta = 0, Lbltot = 0;

  // The statement of the grid: the 11 shown columns, then the hidden ones.
  QString SqlLineas() const;
  std::vector<FilaLinea> Lineas() const;
  // Makes the line the current row (nullopt: no row).
  void SeleccionaLinea(std::int32_t facLin);

  // Edit modes and the next new line.
  void ModoEdicion(const QString& modo);
  void NuevaLinea() { c.txtDescrip.clear(); ModoEdicion(QStringLiteral("A")); }
  void ModificaLinea() { ModoEdicion(QStringLiteral("M")); }
  void PreparaSiguienteLinea();

  // The save of the line being edited; true when it was written.
  bool GrabaApunte();
  bool ValidaLinea(int paso, bool todos);
  bool ValidaIvaLinea(const QString& nombre, bool forzar);
  bool HayIvaDeOtroPeriodo(double tipo) const;
  void CalculaRecargoRetencion();

  // Deletes the current line (its group); true when something was deleted.
  // `dudereaBorrada` tells that the invoice went with it.
  bool BorraLinea(bool* dudereaBorrada = nullptr);
  bool ConceptoRepetido(std::int32_t concepto, std::int32_t linea, bool anadiendo) const;
  void GrabaTextoLinea(bool nueva, std::int32_t linea, const QString& texto);

  // Toolbar of the lines after a row change: {Modify and Delete, Add}.
  std::pair<bool, bool> BotonesLineas() const;

  // The state frame.
  void MuestraEstado(const QString& estado, QString& estadoCon, QString& estadoGastos);
  void MuestraEstadoLeido();  // state "NO": read back from CabFac
  // The invoice just loaded: its stored states as the load hands them over
  // (an empty payment state reads "SIN EMITIR").
  void MuestraEstadoCargado();
  QString PreguntaDesbloqueo() const;
  // Unlock after the question; true when the invoice was unlocked.
  bool Desbloquea();
  void RecalculaTotales();
  void ActualizaPagoDuderea(double total, double entregas, const QString& estado);
  // "Borrar" of the invoice toolbar: true when the invoice was deleted (or the range window shown).
  bool EliminaDuderea();
  void AbreEntregas();
  void AbreExpediente(std::int32_t expediente);

 private:
  // The stored payment, income-posting and expense-posting states of the
  // invoice; false when its header is not there.
  bool leeEstados(QString& estado, QString& estadoCon, QString& estadoGastos) const;
  void MarcaCambio(bool grabando);
  // Writes the line inside the save's transaction: `r` comes with the
  // e-invoice data already asked (`eDudereaPedida`) or to be read from the
  // stored row. Returns the refusal to show once the transaction is rolled
  // back (the invoice or the line is gone), empty when the line was written.
  QString GrabaLinea(RutComu::LineaDuderea r, bool eDudereaPedida);
  std::int32_t SiguienteLinea() const;
  void QuitaStock(const FilaLinea& f, double uds);
};

// Renumbers the lines of an invoice from 1 in their order (LinFac, LinFacAux
// and the lines' stock movements, description groups following their first
// line).
void RenumeraLineas(const QString& serie, std::int16_t ejer, std::int32_t numero);

}  // namespace Duderea

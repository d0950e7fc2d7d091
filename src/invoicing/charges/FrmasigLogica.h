#pragma once
// The rules of a client's periodic concepts (table Lineas, one row per client
// and concept) and of their program details (LinAux), as the assignment window
// Frmasig applies them: filling a new line from its concept and the client's
// tariff, the VAT-period check, the quotas (VAT, surcharge and withholding) and
// their rounding, saving, and the assignment and deletion over ranges of
// clients. Everything runs on the company connection; the window only shows.
// The concept's data and the rate and VAT-period checks are the steps of the
// line editor every document with lines shares (src/invoicing/lines).
//
//   FrmasigLogica l;
//   l.CargaCliente(25);                 // reads the client values it holds
//   LineaAsig lin; l.RellenaDesdeConcepto(3, lin);
//   l.CalculaCuotas(lin);               // quota, withholding, surcharge
//   l.GrabaLinea(lin);                  // INSERT when adding, else UPDATE

#include "db/Database.h"
#include "db/RecordSave.h"
#include "invoicing/lines/AlmacenLineas.h"
#include "invoicing/lines/EditorLineas.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The values of the client entered in the window, held until another one is.
struct ClienteAsig {
  std::int32_t cod = 0;
  QString nombre;
  int dto = 0;        // cli_dto as a whole number, halves to the even neighbour
  double ret = 0;     // cli_ret, withholding percent
  QString rec;        // cli_rec: "S" bears the equivalence surcharge
  int tar = 0;        // cli_tar: 1 the concept's first price, else the second
  bool tiva4 = false; // Cli_TIVA 4: special regime of agriculture and fishing
  QString tventa;     // Cli_TVenta, trimmed; empty for a normal sale
  bool baja = false;  // Cli_Baja "S"
  QString id;         // Cli_RegId: the client's identity as read
};

// One line of the editor.
struct LineaAsig {
  std::int32_t con = 0;
  QString des, desLA;
  std::int32_t cemp = 0;
  QDate ini;
  QString per = "M";
  double bas = 0, dto = 0, iva = 0, cuo = 0, ret = 0, rec = 0;
  QString sup = "N";
  QDate fin;  // invalid: no end (stored as 01/01/1900)
};

// The program details of a line (LinAux).
struct LinAuxAsig {
  QString ruta, ran, mod, ptos, reg;  // lin_ruta, lin_ran, Lin_Mod, lin_ptos, lin_reg
  QString rangos, puestos;            // Rangos, Puestos
  QString modelos = "N", regG = "N", regA = "N", regM = "N", regT = "N";
};

// The quotas of one line.
struct CuotasAsig {
  double cuota = 0, retencion = 0, recargo = 0;
};

namespace AsigReglas {

// Equivalence-surcharge percent of a rate: VAT 21 5.2, 10 1.4, 18/16 4, 8/7 1,
// 4 0.5; IGIC 13 1.3, 9 0.9, 5 0.5, 2 0.2; any other rate (a negative one too) 0.
double TipoRecargo(double iva, bool igic);
// The quotas of base, discount and rate for a client: discount rounded to 2
// decimals in single precision, quota and withholding to 6 decimals, surcharge
// to `decimales`; the special regime's withholding also over the quota.
CuotasAsig Cuotas(double bas, double dto, double iva, const ClienteAsig& cli, bool igic, int decimales);
// Whether the periodicity letter (any case) is one of M, B, T, C, S, A.
bool PeriodicidadValida(const QString& per);
// A client's periodic concepts as the shared line store reads them: table
// Lineas under the client, one row a concept (the rate check of the line
// editor runs over it).
LineasDocumento::Documento DocumentoDeConceptos(std::int32_t cliente);
// "dd/mm/yyyy" text: the first date of the new rates.
inline QDate FechaCambioIva() { return QDate(2012, 9, 1); }
// The rate field's help: IGIC's rates in a company under IGIC; else the VAT
// rates in force at the start date (an empty date counts as the new ones),
// or those of the special regime for a client whose Cli_TIVA is 4.
QString AyudaIva(bool igic, const QDate& inicio, bool tiva4);

}  // namespace AsigReglas

// The range of the assignment and deletion panels.
// "El concepto: <con> Ya está asignado. No se puede asignar el mismo concepto dos veces."
QString TextoConceptoAsignado(std::int32_t con);

struct RangoAsig {
  std::int32_t cli1 = 0, cli2 = 0, sec1 = 0, sec2 = 0;
};

class FrmasigLogica {
 public:
  FrmasigLogica();

  // Company values, taken from the run-time state when built.
  bool igic = false;
  int decimales = 2;
  bool empleados = true;  // EMP_CEFac other than "N"

  // Window state: the editor open (the window's Editor shown), a new line
  // or a stored one, its quotas computed again (the state every line editor
  // holds); the range panels.
  LineasDocumento::EstadoEditor editor;
  bool ModoRangos = false;
  ClienteAsig cliente;  // the client last loaded (code 0 when none)

  // The editor opened in a mode ("A" add, "M" modify; any other closes it):
  // the quotas are computed again when adding, and when modifying only after
  // the question.
  void AbreEditor(const QString& modo);

  // Reads the client (with its address-register name). False when no row: the
  // values of the client entered before stay, as the window always did, but
  // the code, the VAT-type flag and the sale type are those of the new one.
  bool CargaCliente(std::int32_t cod);
  bool ClienteDeBaja(std::int32_t cod);

  // The client's lines, ordered by concept (lin_fin empty when of 1900 or before).
  std::vector<LineaAsig> Lineas(std::int32_t cli);
  double SumaBases(const std::vector<LineaAsig>& l);

  // Fills a new line from concept `con`. Outside range mode a concept already
  // among `existentes` is refused, and the client's tariff (TarifaFac) gives
  // base and rate. A stock article ("K") is refused. Each refusal shows its
  // message and returns false; an unknown concept fills nothing (true).
  bool RellenaDesdeConcepto(std::int32_t con, LineaAsig& l, const std::vector<LineaAsig>& existentes);
  // The rate check of saving or of Enter in the rate: the supported rates, then
  // (outside range mode) the VAT-period test with the modified line left out.
  bool ValidaIva(const LineaAsig& l);
  // The checks of saving in their order (periodicity, rate); the outlay and
  // quota adjustments of a valid line. Returns the failing field name or empty.
  QString ValidaGrabar(LineaAsig& l);
  // Recomputes quota, withholding and surcharge when the editor computes
  // its amounts again (editor.recalcular).
  void CalculaCuotas(LineaAsig& l);
  // Saves the line of the loaded client: INSERT when adding, else UPDATE.
  // Then the sale-type warning when it applies (the line stays saved).
  // False, with a message, when the line to modify is no longer there.
  // Both run with the client held and refuse, with a message, a line another
  // workstation changed or deleted since the grid loaded it; a new line whose
  // concept another workstation assigned meanwhile is refused too.
  bool GrabaLinea(const LineaAsig& l);
  bool BorraLinea(std::int32_t con);

  // Range assignment: the clients of the range (withdrawn ones left out), the
  // three questions, then each client's line written (created when missing)
  // with its own withholding and surcharge, all in one transaction. Returns
  // the number of clients written (0 when the range is empty or on error).
  int AsignaRango(const RangoAsig& r, const LineaAsig& l);
  // The same without questions: `retencion` and `recargo` are the answers.
  int AsignaRangoSinPreguntas(const RangoAsig& r, const LineaAsig& l, bool retencion, bool recargo);
  // Deletes concept `con` from every client of the range after the question.
  bool BorraRango(const RangoAsig& r, std::int32_t con);

  // The clients of a range (code and section intervals, inclusive), withdrawn
  // ones only with `conBajas`: code, withholding, surcharge and sale type.
  std::vector<ClienteAsig> ClientesDelRango(const RangoAsig& r, bool conBajas);

  // Program details of a line; `nueva` true when the row is missing; `leida`,
  // when given, gets the row as stored (empty when missing).
  LinAuxAsig CargaLinAux(std::int32_t cli, std::int32_t con, bool& nueva, db::Record* leida = nullptr);
  // Inserts the details (nueva), or saves them through the record save
  // against `leida` (as CargaLinAux read them; empty: every field written): a
  // field changed both here and meanwhile elsewhere refuses it. Returns the
  // refusal to show (nothing written), empty when saved.
  QString GrabaLinAux(std::int32_t cli, std::int32_t con, const LinAuxAsig& a, bool nueva,
                      const db::Record& leida = {});

  // Called once per client by the range assignment (progress).
  std::function<void(std::int32_t)> Progreso;
  // Called by the range assignment between reading its clients and holding
  // them (tests stop the run there).
  std::function<void()> TrasLeerClientes;

 private:
  db::Connection& bd();
};

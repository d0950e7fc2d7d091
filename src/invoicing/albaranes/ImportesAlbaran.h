#pragma once
// The money and text rules of delivery notes and quotes, without a database:
// the surcharge percentage of a VAT rate and the combined rates, the two line
// computations (rounded line by line to 2 decimals, or to the company's
// decimals), the totals under the lines grid, the state and operation-type
// texts, the intra-EU test of a party's address, the cut of a long text into
// rows and the choice of the print layout.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace Albaranes {

// One row of a note as the line frame and the grid hold it.
struct Linea {
  std::int32_t lin = 0;      // Alb_Lin
  std::int32_t con = 0;      // con_cod
  QString des;               // Alb_des
  double can = 0, bas = 0, dto = 0, iva = 0, rec = 0, tli = 0;
  bool sup = false;          // Alb_Sup
  std::int32_t deslin = 0;   // Alb_deslin
};

// Surcharge percentage that goes with a VAT rate (its negative counts the
// same): 21 5.2, 10 1.4, 18 and 16 4, 8 and 7 1, 4 0.5, any other 0.
double PorcentajeRecargoIva(double iva);
// The rates 22, 9 and 4.5 stand for a VAT rate and its surcharge together.
struct TasaCombinada {
  double iva = 0, recargo = 0;
};
std::optional<TasaCombinada> Combinada(double tasa);
// The rates the line computation takes as plain (no tax inside the price).
bool TasaSimple(double tasa);

// How the company computes lines: redondeo (EDudereaActiva) rounds to 2,
// otherwise to the company's decimals.
struct Calculo {
  bool redondeo = false;
  std::uint8_t decimales = 2;
  std::uint8_t k() const { return redondeo ? 2 : decimales; }
};

// Enter in the VAT field (CalculaRecargo / CalculaRecargoRedondeo): sets the
// surcharge percentage (kept by the caller) and the surcharge amount; a
// combined rate becomes its VAT rate. Nothing when the line is neither new
// nor to be computed again.
void CalculaRecargo(Linea& l, double& porcentajeRecargo, bool clienteRecargo, bool calcular, const Calculo& c);
// The save (CalculaLinea / CalculaLineaRedondeo): total, net price of a
// price with tax, outlay, and for a new line the surcharge. Every amount is
// worked out from the exact decimals of its factors. The refusal, in
// Spanish, when the price, the line's amount (q x p), its discount or its
// base cannot be held exactly at the line's decimals (db::importes::
// cabeExacto: at four decimals one of sixteen digits past
// 549.755.813.887,9999; ImportesLinea::RechazoDeLinea): the line is then
// left as it was and must not be written. Empty when computed.
[[nodiscard]] QString CalculaLinea(Linea& l, double porcentajeRecargo, bool nueva, const Calculo& c);

// The line amount q x p of a note worked at `decimales` (Calculo::k) and not
// rounded: every decimal of the exact product when a double gives them back,
// else the product at those decimals (a twelve-figure amount of six decimals
// has no double, and its 15-digit reading may round otherwise at the
// fourth). The line computation's amount off the cent, and the workbook
// import's.
double ImporteLinea(double cantidad, double precio, int decimales);

// Totals under the grid, summed exactly from the stored rows (the
// discount of each to the company's decimals from q x p, its VAT to six),
// each kept with every decimal a double gives back, else at the company's
// decimals. `noCabe`: the message of the first total no double holds at
// the company's decimals (ImportesLinea::PrimeraFueraDeLimite, named "La
// base del albarán", "El total del presupuesto", ...: `documento` is
// "albarán" or "presupuesto"), empty when all fit.
struct Totales {
  double bases = 0, descuentos = 0, iva = 0, recargo = 0, suplidos = 0, total = 0, entregas = 0, aPagar = 0;
  QString noCabe;
};
Totales CalculaTotales(const std::vector<Linea>& lineas, std::uint8_t decimales, double entregas,
                       const QString& documento);

// State of a note: the state text, the caption of the linked number and
// whether the lines are locked.
struct TextoEstado {
  QString estado, titulo;
  bool bloquea = false;
};
TextoEstado MuestraEstado(const QString& codigo, const QString& tipo);

// Text of an operation type: "Operación Normal" for an empty code, nullopt for
// an unknown one (the label keeps its caption).
std::optional<QString> TextoTipoVenta(const QString& codigo);

// An address in another member state with a tax number of type "2".
bool EsIntracomunitario(const QString& pais, const QString& tipoNif);
const QStringList& PaisesIntracomunitarios();

// A long text cut into rows of 55 characters (255 with larga) and at line
// breaks; the first piece goes on the line's own row.
QStringList PartirDescripcion(const QString& texto, bool larga);

// Print of the shown note (ImprimeAlbaran with a question).
struct Impresion {
  enum class Paso { Eleccion, Pregunta };  // the layout chooser, or the screen question
  Paso paso = Paso::Pregunta;
  QString forma;    // for the chooser: the first two characters of the layout
  QString formato;  // for the question: the layout to print
};
Impresion PreparaImpresion(const QString& tipo, const QString& tipoAlbaran, const QString& tipoPresupuesto);
// The chooser's answer ("A6,P"): layout and destination (1 screen, 2 printer);
// nullopt when it was cancelled.
struct Destino {
  QString formato;
  int salida = 2;
};
std::optional<Destino> LeeEleccion(const QString& tag);

}  // namespace Albaranes

#pragma once
// The steps of the line editor that every document window with lines shares
// (the invoice line area, the delivery-note and quote window, a client's
// periodic concepts; the case-file lines next), over the document's line
// store (`Almacen` over its `Documento`). What belongs to one document (its
// fields and columns, its amounts, its own questions and texts, the states
// that lock it) stays with the window and comes in as arguments and hooks:
//
//   - the editor's state and modes: open or closed, a new line or a stored
//     one, its amounts computed again or kept (EstadoEditor, which each
//     window's logic holds and its widgets show), the mode of a letter ("A"
//     add, "M" modify, anything else browse), the next field in a window's
//     order, and Modify opening a stored line from its description group's
//     first row with its whole text and the question whether its amounts are
//     computed again (ModoDeLetra, SiguienteCampo, PrimeraFilaDeGrupo,
//     AbreModificacion);
//   - the keys of the lines grid (AccionDeTecla);
//   - the field events: the concept field's length, the multi-line text
//     box's keys, the description and the discount entered
//     (MedidaCampoConcepto, TeclaEnCajaTexto, AlEntrarEnDescripcion,
//     AlEntrarEnDescuento);
//   - the concept step: the payments-on-account code refused, the repeated
//     concept asked about, the concept's data with the party's own tariff,
//     the field the concept sends the cursor to (ConceptoTecleable,
//     AdmiteConceptoRepetido, LeeConcepto, CampoDespuesDelConcepto);
//   - the rate check: the company's tax, then the rates of the other VAT
//     period among the stored lines (CompruebaTipo, RechazaTipoDeOtroPeriodo);
//   - the employee check through the pick list (CompruebaEmpleado);
//   - the save: the line's own row (the window's hook writes its columns),
//     its continuation rows with the long text cut, its whole text and its
//     stock movement; a modified group is written again with the rows after
//     it moved (EscribeLinea, inside Almacen::Graba's one transaction);
//   - the deletion of a line or of its whole group with the stock movements
//     of all its rows, in one transaction that holds the header first
//     (BorraLineaOGrupo).
//
// A new window with lines describes its document (a `Documento`), keeps its
// editor fields, and calls these steps with its hooks: the row writer of
// EscribeLinea, the document's own work inside BorraLineaOGrupo, the texts
// of its questions.

#include "invoicing/lines/AlmacenLineas.h"
#include "invoicing/lines/ReglasLineas.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace LineasDocumento {

// ---- modes ---------------------------------------------------------------------------

enum class Modo { Consulta, Anadir, Modificar };
// "A" add, "M" modify; any other letter ("B") closes the editor.
Modo ModoDeLetra(const QString& letra);

// The editor's state as every window with lines holds it in its logic; the
// widgets only show it (the invoice's FraDatos, the delivery note's fradat,
// the periodic concepts' Editor, each visible while `abierto`).
struct EstadoEditor {
  bool abierto = false;    // the editor is open (the grid is not the user's meanwhile)
  bool anadiendo = false;  // it holds a new line; else the stored line being modified
  // The line's amounts are computed again from its fields: always on a new
  // line, on a stored one only when the user said so on opening it
  // (AbreModificacion).
  bool recalcular = true;
  // The document's rows as the window last loaded them with its grid
  // (Almacen::Carga), and the stored line being modified as they held it
  // when it was opened: the save and the deletion compare the rows with them.
  FilasCargadas cargadas;
  std::optional<LineaCargada> leida;
  // Opened in a mode (amounts computed again until a Modify asks), or closed
  // by Consulta; the mode comes back.
  Modo Abre(Modo modo);
  Modo Abre(const QString& letra) { return Abre(ModoDeLetra(letra)); }
  void Cierra() { Abre(Modo::Consulta); }
  // A new line, or a stored one whose amounts the user asked to compute again.
  bool Calcula() const { return anadiendo || recalcular; }
};

// What the line logic gave a line's withholding and surcharge boxes, and the
// figures it worked them out from. Worked out again whenever the quantity,
// the price, the discount or the rate change before the line is saved (a
// withholding proposed on 1 x 100 is not kept on 200); a box the user
// changed since keeps what the user typed.
struct RetencionPropuesta {
  double cantidad = 0, precio = 0, descuento = 0, tipo = 0;
  double retencion = 0, recargo = 0;
  bool MismasCifras(double q, double p, double d, double v) const {
    return q == cantidad && p == precio && d == descuento && v == tipo;
  }
};

// The fields line editors are made of; each window has those of its
// document, in its own order (the invoice: date, quantity, concept,
// description, price, discount, rate, withholding, surcharge or fee,
// employee; a delivery note: concept, description, quantity, price,
// discount, rate, surcharge).
enum class Campo { Fecha, Cantidad, Concepto, Descripcion, CajaTexto, Precio, Descuento, Tipo, Retencion, Recargo,
                   Empleado };
// The field Enter moves to from a field that only moves on: the next one in
// the window's `orden` (the multi-line box goes on as the description does);
// nullopt after the last one or for a field the order does not hold.
std::optional<Campo> SiguienteCampo(const std::vector<Campo>& orden, Campo campo);

// The row a line of a description group is edited from: the group's first,
// which the group mark names.
inline std::int32_t PrimeraFilaDeGrupo(std::int32_t linea, std::int32_t grupo) { return grupo != 0 ? grupo : linea; }

// Modify on a stored line (its first row `linea`, its group mark `grupo`):
// the line as the grid loaded it kept in the editor's `leida`, the question
// whether its amounts are computed again kept in its `recalcular`, and, with
// `conTexto`, its whole text as the text table keeps it.
struct Apertura {
  bool recalcular = false;
  std::optional<QString> texto;
};
Apertura AbreModificacion(EstadoEditor& editor, const Almacen& a, std::int32_t linea, std::int32_t grupo,
                          bool conTexto);
// The editor's line as loaded (its first row `linea`, its group), without the
// question: for a window whose Modify asks in its own words.
void TomaLineaCargada(EstadoEditor& editor, std::int32_t linea, std::int32_t grupo);

// ---- the field events ------------------------------------------------------------------

// The concept field as typed: a code takes up to 4 characters; a "+" typed
// first makes it a text for the concepts' pick list, of up to 15, and the
// field is widened (each window to its own width).
struct MedidaConcepto {
  int largo = 4;
  bool ancho = false;
};
MedidaConcepto MedidaCampoConcepto(const QString& texto);

// A key in the multi-line text box of a line (`texto`: what the key types,
// `tecla`: the key): an apostrophe is refused; Enter ends the text and the
// cursor goes on to the field that follows the description in the window's
// order; any other key writes.
enum class TeclaCaja { Escribe, Rechazada, Sigue };
TeclaCaja TeclaEnCajaTexto(int tecla, const QString& texto);

// The description field entered. Modifying a stored line whose text the
// multi-line box holds (`textoEnCaja`: a description group, or a text longer
// than a row), the box opens and takes the focus unless it is open already;
// else a description the concept lets the user write takes the cursor after
// its last character.
enum class FocoDescripcion { Queda, CajaTexto, AlFinal };
FocoDescripcion AlEntrarEnDescripcion(bool anadiendo, bool textoEnCaja, bool cajaAbierta, bool descripcionLibre);

// The discount field entered: the line amount before its discount is shown
// (ImporteBruto, to the cent with `alCentimo`) and, while the line's amounts
// are computed again, the party's discount is proposed.
struct EntradaDescuento {
  double total = 0;
  std::optional<double> descuento;
};
EntradaDescuento AlEntrarEnDescuento(double cantidad, double precio, bool recalcular, double descuentoParte,
                                     bool alCentimo);

// ---- the lines grid --------------------------------------------------------------------

// What a lines grid offers at the moment, as the window's toolbars show it:
// the line actions, and the host's next and previous document.
struct OfertaRejilla {
  bool anadir = false, modificar = false, borrar = false;
  bool siguiente = false, anterior = false;
};
enum class AccionRejilla { Ninguna, Anadir, Modificar, Borrar, Anterior, Siguiente };
// The keys of every lines grid: Ins adds, Enter modifies, Supr deletes, and
// the keypad's "+" and "-" (`teclado`: the key came from the keypad) go to
// the next and the previous document; each only while the grid offers it.
AccionRejilla AccionDeTecla(int tecla, bool teclado, const OfertaRejilla& oferta);
// The keys that are the grid's whether they act now or not (Ins, Supr, the
// keypad's "+" and "-"): a window that takes them does not pass them on.
bool TeclaDeRejilla(int tecla, bool teclado);

// ---- the concept step ------------------------------------------------------------------

// Code 9999 stands for the payments on account, which have a window of their
// own: refused with its message (false).
bool ConceptoTecleable(std::int32_t codigo);

// The question when the concept already stands on the document's lines (the
// line `salvo` left out) and the company does not keep concepts single
// ("N"): false when the user says no. `codigo` as typed; `enDocumento` the
// document as the question names it ("la duderea", "el Albarán").
bool AdmiteConceptoRepetido(const Almacen& a, const QString& codigo, const QString& enDocumento,
                            std::optional<std::int32_t> salvo = std::nullopt);

// A concept as a line takes it, with the party's own price when its tariff
// has one for the concept.
struct DatosConcepto {
  QString descripcion, descripcionLarga, periodicidad, especial, suplido;  // as stored, NULL as empty
  double precio1 = 0, precio2 = 0, tipoIva = 0;
  qint64 cuenta = 0;
  struct Tarifa {
    double precio = 0, tipoIva = 0;
    QString suplido;
  };
  std::optional<Tarifa> tarifa;
  // The price of the party's tariff level: 1 the first, any other the second.
  double Precio(int nivel) const { return nivel == 1 ? precio1 : precio2; }
};
// nullopt when the concept is not there; the tariff is looked up for `parte`
// when given.
std::optional<DatosConcepto> LeeConcepto(std::int32_t codigo, std::optional<std::int32_t> parte);

// Where the concept step sends the cursor: the multi-line box of a new line
// whose concept brought a long text, the description the concept lets the
// user write, the fee of an outlay under fee control (`tasaDeSuplido`), else
// the field that follows the concept in the window's own order.
enum class CampoTrasConcepto { CajaTexto, Descripcion, Tasa, Siguiente };
CampoTrasConcepto CampoDespuesDelConcepto(bool cajaConTexto, bool anadiendo, bool descripcionLibre,
                                          bool tasaDeSuplido);

// ---- the rate check --------------------------------------------------------------------

enum class Tipo { Admitido, NoAdmitido, OtroPeriodo };
// The rate refused when a stored line holds a rate of the other VAT period,
// which is said; true when refused. The line being modified counts with its
// stored rate: the only line of a document changed from 18 to 21 is refused.
bool RechazaTipoDeOtroPeriodo(const Almacen& a, double tipo, PeriodosIva reglas);
// Whether the company's tax (IGIC with `igic`) admits the rate for the party
// (`especial`: the special regime), then the period check above.
Tipo CompruebaTipo(const Almacen& a, double tipo, bool igic, bool especial, PeriodosIva reglas);

// ---- the employee check -----------------------------------------------------------------

// The employees' pick list over a typed code: the code and the name chosen,
// nullopt when none was.
using EligeEmpleado = std::function<std::optional<std::pair<int, QString>>(const QString& codigo)>;
// The program's pick list over a window's code field: the field takes the
// code, the list or the check of the code fills it, and the name comes back
// from the field's Tag.
std::optional<std::pair<int, QString>> EligeEmpleadoEnCampo(QObject* campo, const QString& codigo);

struct EmpleadoLinea {
  bool admitido = true;               // false: the field shows 0 and keeps the focus
  QString codigo = QStringLiteral("0");
  std::optional<QString> etiqueta;    // "Empleado: " + the name, when one was chosen
};
// The employee of a line: with employees on lines the code goes through the
// pick list, and none chosen leaves 0 and is refused (0 is no employee);
// without employees on lines the code is 0.
EmpleadoLinea CompruebaEmpleado(bool empleadosEnLineas, const QString& codigo, const EligeEmpleado& elige);

// ---- the save --------------------------------------------------------------------------

// Where a modified line whose rows are written again goes.
enum class Colocacion {
  EnSuSitio,  // on its own number; the rows after it move up to make room
  AlFinal,    // on the next free numbers; the rows that followed it move behind
};

struct FilasLinea {
  // Empty for a new line (the next free number); else the modified line's
  // first row and group mark.
  std::optional<std::int32_t> modificada;
  // A new line whose number the caller knows (the first of a document it
  // has just written); empty: the next free number is read.
  std::optional<std::int32_t> nueva;
  std::int32_t grupo = 0;
  // A modified line alone whose text stays in its row: the row and its text
  // are rewritten in place.
  bool enSuFila = false;
  Colocacion colocacion = Colocacion::EnSuSitio;
  QStringList piezas;  // PiezasTexto of the line's text: the first piece on its own row
  QString texto;       // the whole text, for the text table
  int maximoFilas = 0; // rows a line may take at the most (0: no limit)
  // Writes the line's own row: inserted (`nueva`) under `linea` with the
  // group mark, or updated in place.
  std::function<void(std::int32_t linea, std::int32_t grupo, bool nueva)> fila;
  // Inserts a continuation row with its piece (already in capitals).
  std::function<void(std::int32_t linea, std::int32_t grupo, const QString& pieza)> continuacion;
  // The line's stock movement, when the store writes it ("A" new, "M"
  // modified): its concept, quantity and date (the row number is the line's).
  std::optional<FilaGuardada> stock;
};
// Writes a line inside the save's transaction (Almacen::Graba): its rows,
// its whole text and its stock movement. The line's row number comes back.
std::int32_t EscribeLinea(const Almacen& a, const FilasLinea& f);

// The save as every editor runs it: Almacen::Graba with `escribe`; a
// database failure, rolled back, comes back as the refusal "No se ha podido
// grabar la línea; <documento> queda como estaba." with the error
// (`documento`: "la duderea", "el albarán", "el presupuesto"). Empty when
// committed.
QString GrabaLinea(const Almacen& a, const std::optional<LineaCargada>& modificada,
                   const std::function<QString()>& escribe, const QString& documento);

// ---- the deletion ----------------------------------------------------------------------

// Deletes a line or its whole description group (`cargada`: its rows as the
// grid loaded them, from any of its rows) with the stock movements of all its
// rows and its text, in one transaction that holds the header first, as the
// save does (a document gone, or another one under its number since it was
// read, is refused with the hold's message); rows another workstation
// changed, moved or deleted since they were loaded are refused as the save
// refuses them. `enLugar`, run first inside it,
// may do the document's own deletion instead (its last line: the document)
// and then says true; `ademas` runs after the rows went (a charge released,
// the marks and totals). A database failure rolls all back and comes back as
// "No se ha podido borrar la línea; <documento> queda como estaba." with the
// error; empty when committed.
QString BorraLineaOGrupo(const Almacen& a, const LineaCargada& cargada, const QString& documento,
                         const std::function<bool()>& enLugar = {}, const std::function<void()>& ademas = {});

}  // namespace LineasDocumento

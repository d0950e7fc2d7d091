#pragma once
// The vehicle window in its three variants: "Vehículos [Nuevo]" (frmReferS,
// the road desk's), "Vehículos" (frmReferN, the extended vehicle card) and
// "Mantenimiento de vehículos" (Frmrefer). Everything that tells one variant
// from another is data here: captions, tabs, commands, the bound fields with
// their labels and entry rules, the fixed lists and the rules of the
// validation. The window (frmRefer) reads these tables and keeps no copy per
// variant. The plain rules of the record (plate characters, category and
// epigraph, load and transport certificate, transport-card scope) live here
// too, without widgets.

#include <QString>
#include <QStringList>
#include <vector>

namespace vehiculos {

enum class Variante { S, N, R };

// Bit of each variant in the masks of the tables.
constexpr unsigned kS = 1, kN = 2, kR = 4, kNR = kN | kR, kTodas = kS | kN | kR;
constexpr unsigned Bit(Variante v) { return v == Variante::S ? kS : v == Variante::N ? kN : kR; }

// The window of each variant.
struct DatosVariante {
  Variante variante;
  const char* nombre;           // object name of the window ("frmReferS", "frmReferN", "Frmrefer")
  QString titulo;               // caption
  bool cabecera;                // the header strip PicCabe with its two labels
  bool barraRegistro;           // the record toolbar TnTool (else the three buttons)
  QStringList pestanas;         // tabs of SSTab1
  bool subpestanas;             // SSTab2 inside tab 0
  bool pruebaFichaItv;          // the record load looks for inspection-card rows (tab 4)
  bool combustibleTrasMostrar;  // the fuel list's change handling after a stored vehicle is shown
  bool desmarcaHistorico;       // the clearing unticks and disables the historic check
  bool citvEnCompleto;          // the type-approval step is part of the whole-record check
  bool tipoItvSoloSinNive;      // whole record: the card-type question only while txtNive is empty
  bool categoriaConG;           // a category holding "G" passes
  bool avisoEpigrafe;           // the epigraph reminder of the whole-record check
  bool pistaMatricula;          // the hint PicMat while the plate field is empty and focused
  QStringList observaciones;    // the items of cmbObs
  int obsEstrecha = 0, obsAncha = 0;  // cmbObs widens while it has the focus (pixels; 0: it does not)
};
const DatosVariante& Datos(Variante v);
// The variant of a window name, letter case aside; false when it is none.
bool VariantePorNombre(const QString& nombre, Variante& v);

// A bound field of the vehicle record: its Referen column, its control and
// kind, label and entry rules, the variants that have this row (a column
// whose label or rules differ has one row per group of variants) and its
// place in the window.
enum class Tipo { Letras, Numero, Fecha, Marca, Lista };
struct Reglas {
  int largo = 0;                 // most characters (text boxes)
  const char* solo = nullptr;    // the characters it accepts, none else
  const char* tambien = nullptr; // symbols it accepts besides letters and digits
  const char* excluye = nullptr; // characters it refuses
  bool sinSimbolos = false;
  bool sinBlancos = false;
  bool soloDigitos = false;
  bool sinDigitos = false;
  const char* defecto = nullptr; // the value a clearing leaves
  int enteros = 0, decimales = 0;  // number boxes
  bool negativos = false;
  bool lupa = false;
};
// Where a field sits: 'P' plate strip, 'M' main data, 'G' inspection-card
// values, 'A' fuel and consumption, 'O' manufacture, 'W' wheels, 'X' values
// and dates, 'B' base vehicle, 'D' domicile, 'I' inspection, 'H' fiscal model,
// year of manufacture and historic check.
struct CampoRefer {
  const char* columna;
  const char* control;
  Tipo tipo;
  QString etiqueta;
  Reglas reglas;
  unsigned variantes;
  char grupo;
};
const std::vector<CampoRefer>& Campos();
// The rows of one variant, in window order.
std::vector<const CampoRefer*> CamposDe(Variante v);

// A fixed list: control, column, code width as its Tag ("T" whole item,
// empty: one character), tooltip and items.
struct ListaFija {
  const char* control;
  const char* tag;
  QStringList elementos;
};
const std::vector<ListaFija>& Listas();  // cmbObs is not here: its items are the variant's

// ---- the rules ---------------------------------------------------------------------------------

// "La matrícula no debe llevar espacios ni guiones.": any blank, or any
// character outside A-Z, a-z and 0-9.
bool MatriculaConCaracteresRaros(const QString& matricula);
QString AvisoMatricula();
// The category of Directive 70/156/CEE: one of the 17 codes or empty, exact
// text; in frmReferN and Frmrefer anything holding "G" once in capitals.
bool CategoriaValida(Variante v, const QString& categoria);
// "01" to "09" or empty, exact text.
bool EpigrafeValido(const QString& epigrafe);
// The load: mass minus tare when both are above 0 and the mass above the tare.
double CalculaCarga(double masa, double tara);
// The seats that count for the transport certificate: the number at the start
// of the part after the first "/", else of the whole text; 0 when none.
int PlazasCertificado(const QString& plazas);
// The notice, or the empty text when no certificate is needed (more than 9
// seats, or a mass above 6000 with a load above 3500).
QString AvisoCertificado(const QString& plazas, double masa, double carga);
// The transport-card scope list, and the name written for an index (-1 none).
QStringList Ambitos();
QString NombreAmbito(int indice);

}  // namespace vehiculos

namespace vehiculos {

// ---- the type-approval catalogue's codes in the window's lists ------------------------------------

// The fuel list's position for a CodITV fuel code, compared exactly (capitals,
// no trimming); -1 when the list keeps its selection.
int PosicionCombustibleItv(const QString& codigo);
// The feeding list: "M" 1, "B" 2, "F" 3, anything else the empty item 0.
int PosicionAlimentacionItv(const QString& codigo);
// The origin list: "IM" 2, "EEE" 1, anything else the empty item 0.
int PosicionProcedenciaItv(const QString& codigo);
// The number at the start of a text (blanks before it aside), 0 when none.
double ValorInicial(const QString& texto);
// The seats the fill writes: frmReferS keeps a text holding "/" (seats over
// maximum seats, 5/7) as it is; otherwise, and always in the other two
// variants, the number at its start.
QString PlazasItv(Variante v, const QString& plazas);
// The CV label for a net power in kW: kW x 1.36 to a whole number (halves away
// from zero) and " CV"; empty when that number is 0.
QString PotenciaCV(double kw);

}  // namespace vehiculos

namespace vehiculos {

// ---- the valuation catalogue's codes --------------------------------------------------------------

// The fuel list's position for a Vehiculos fuel code: upper-cased, not
// trimmed ("D", "DYE" 0; "G", "GYE" 1; "E", "ELC", "ELEC" 2; "S", "GLP" 7;
// "GNC" 8; "GNL" 9; "H", "HE" 10; "BM" 11; "ET", "M" 12; "BD" 13; "O" 5);
// -1 when the list keeps its selection.
int PosicionCombustibleHacienda(const QString& codigo);
// The make the fill writes over the one typed: the catalogue's when the typed
// one is empty and, in frmReferN, when it is at most half as long (integer
// division); else the typed one.
QString MarcaHacienda(Variante v, const QString& tecleada, const QString& catalogo);
// A company of Castilla-La Mancha by its province ("02", "13", "16", "19", "45").
bool ProvinciaCastillaLaMancha(const QString& provincia);
// The heading of the history and card tabs.
QString CabeceraPestana(const QString& matricula, const QString& modelo);

}  // namespace vehiculos

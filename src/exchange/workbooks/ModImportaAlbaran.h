#pragma once
// Delivery notes from workbooks: the timed import of every .xls/.xlsx of the
// company's import folder, the one-sheet run over one workbook, the daily log
// "Importacion-yyyymmdd.txt" beside the workbooks and the move of each
// workbook into "Traspasados" (or "NoImportados" when its run failed).
//
// A workbook run is one transaction: a workbook that cannot be read or a
// cell that cannot be converted leaves no note of it, and the log names the
// sheet, row and column. Refused and corrected rows go to the log only.
//
//   ModImportaAlbaran::ImportaLibroAlbaranes(ruta, "");   // automatic sheet
//   ModImportaAlbaran::ImportaAlbaranesCarpeta();           // the timer's run

#include "exchange/workbooks/LibroHojas.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

namespace exchange::workbooks::ModImportaAlbaran {

// What the run reads of the outside world, replaceable by the tests.
struct Entorno {
  std::function<QDateTime()> Ahora;                    // the clock
  std::function<void(const QString&)> Progreso;       // the progress window's text
  std::function<void(const QString&)> Aviso;          // a message box
  std::function<void(const QString&)> Estado;         // panel 4 of the main window
  std::function<QString()> TextoEstado;               // what panel 4 shows
  // The client and concept sheets of the three-sheet layout (sheet index),
  // imported before its delivery notes inside the run's transaction; empty:
  // those sheets are only checked for, and the notes find the clients and
  // concepts the company has.
  std::function<void(const LibroHojas&, int, const QString&, const QHash<QString, bool>&)> ImportaHojaClientes;
  std::function<void(const LibroHojas&, int, const QString&)> ImportaHojaConceptos;
  // The client sheet's questions (a hidden register entry), asked before
  // the run's transaction; their answers go to ImportaHojaClientes.
  std::function<QHash<QString, bool>(const LibroHojas&, int)> PreguntaHojaClientes;
};
Entorno& Ganchos();

// A cell that cannot be converted: its description names sheet, row, column.
class ErrorCelda : public std::runtime_error {
 public:
  ErrorCelda(const QString& hoja, int fila, int columna, const QString& texto);
  const QString& Descripcion() const { return descripcion_; }

 private:
  QString descripcion_;
};

// ---- cells ---------------------------------------------------------------------------
// A number of a cell: empty is 0; a text with a decimal comma or point (and
// thousands points before a comma) is read; other text is an ErrorCelda.
// A number beyond kNumeroMaximo, or one that is no finite number (a number
// cell of 1e309, NaN or INF), is an ErrorCelda too.
inline constexpr double kNumeroMaximo = 1e15;
double Numero(const LibroHojas& l, int hoja, int fila, int columna);
// An amount computed from cells (quantity times price): an ErrorCelda naming
// the cell given when it is no finite number or beyond kNumeroMaximo.
void CompruebaImporte(const LibroHojas& l, int hoja, int fila, int columna, double importe);
// A number text as the cells read it; nullopt when it is none ("" gives 0).
std::optional<double> NumeroDeTexto(const QString& texto);
// A date of a cell (date cell, or text day/month/year or year-month-day);
// nullopt when it is none.
std::optional<QDate> FechaDe(const QVariant& valor);
// A date as stored: a year up to 1900 becomes 30/12/1899.
QDate FechaNoNula(const QDate& d);

// ---- log -----------------------------------------------------------------------------
QString RutaLog(const QString& libro);
void CreaLogImportacion(const QString& libro);
// One entry ("Si"/"No" mark); a text with CR LF goes on the next line.
void EscribeLogImportacion(const QString& libro, const QString& marca, const QString& texto);
void MuestraLogImportacion(const QString& libro);

// ---- sheet and move ------------------------------------------------------------------
// The sheet (from 1) of that name; with no name the newest sheet named by a
// number that begins with the working year; -1 when none (the first sheet in
// the DELIVERY layout).
int EligeHojaLibro(const LibroHojas& libro, const QString& nombre);
// The name a moved workbook takes (without the "_n" of a taken name).
QString NombreTraspasado(const QString& nombre, const QDateTime& ahora);
// Moves the workbook into the subfolder of its folder (created when missing),
// numbering a taken name; a move across file systems copies, checks the copy
// and then removes the original. The new path, or empty with the reason.
QString TraspasaFichero(const QString& fichero, const QString& subcarpeta, QString& error);

// ---- lookups and pricing -------------------------------------------------------------
struct ClienteImportado {
  std::int32_t codigo = 0;
  QString serie;
  int tarifa = 1;
  double dto = 0;
  bool recargo = false;  // under the equivalence surcharge (Cli_Rec "S")
};
// By code (numeric text) or business name whatever its letter case;
// nullopt (and the text "-1") when none.
std::optional<ClienteImportado> BuscaClienteImportado(QString& texto);
// A numeric text is the code itself; else the first employee whose name
// begins with the text and "-"; 0 (and the text "-1") when none.
std::int32_t BuscaEmpleadoImportado(QString& texto);

struct LineaPrecio {
  QString descripcion;
  double precio = 0;
  double iva = 0;
  bool suplido = false;
};
// The line of a one-row note: the sheet's price (DELIVERY, above 0), else
// the client's tariff, else the concept's price of the client's tariff.
LineaPrecio PrecioFila(std::int32_t concepto, const ClienteImportado& cliente, double precioHoja, bool delivery);

// A line of the three-sheet layout priced from its cells (concept,
// description, quantity, price, discount) and the note's client.
struct LineaCompleta {
  QString descripcion;
  double cantidad = 0, precio = 0, dto = 0, iva = 0;
  bool suplido = false;
  // Quantity times price, from their exact decimals (Albaranes::ImporteLinea
  // at the company's decimals).
  double Importe() const;
};
LineaCompleta PrecioConceptoLinea(std::int32_t concepto, const QString& descripcion, double cantidad, double precio,
                                  double dto, const ClienteImportado& cliente);
// Whether a note of type "A" of that year and number exists.
bool ExisteAlbaran(std::int32_t numero, int ejer);

// ---- runs ----------------------------------------------------------------------------
// One-sheet run over one workbook; false when it ended on an error (nothing
// of it written).
bool ImportaLibroAlbaranes(const QString& fichero, const QString& hoja);
// Three-sheet run ("Clientes", "Conceptos", "Albaranes": one row a line,
// consecutive rows of one number, date and client one note); `etiqueta`
// shows "Importando albarán: " and the number. Same result and transaction
// as the one-sheet run.
bool ImportaLibroCompleto(const QString& fichero, const std::function<void(const QString&)>& etiqueta);
// The manual import of one workbook (three-sheet layout when `completo`),
// moved to Traspasados once imported. A workbook of the watched folder is
// claimed first as the timed import claims it, so a timed import of another
// workstation never imports it too: Reclamado when that one took it first.
// SinTraspasar: imported (or not begun) but not moved, with `error`.
enum class Manual { Importado, Fallido, Reclamado, SinTraspasar };
Manual ImportaLibroManual(const QString& fichero, const QString& hoja, bool completo,
                          const std::function<void(const QString&)>& etiqueta, QString& error);
// Imports every workbook of the company's folder (key ImporAlb).
void ImportaAlbaranesCarpeta();
// The folder of the timed import of the open company.
QString CarpetaImportacion();

}  // namespace exchange::workbooks::ModImportaAlbaran

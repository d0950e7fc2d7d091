#pragma once
// The stored lines of one document, whatever window shows them: the rows of
// its line table (one row per line, or a description group of rows that all
// name the group's first row), the whole text of each line in its text table,
// and the stock movements (FicMov) of its stock articles.
//
// A window describes its document once (`Documento`: tables, key, column
// names, the kind of stock movement, its own refusal texts) and writes its
// lines only through an `Almacen` over it:
//
//   LineasDocumento::Almacen a(documentoDeMiVentana());
//   const QString refusa = a.Graba(lineaModificada, [&] { ...a.BorraLinea / a.Desplaza / insert... });
//
// `Graba` runs the save as one db::Transaction on the company connection: it
// holds the header first (a deletion of the document at another workstation
// ends before or waits) and, for a modified line, the line's row; when either
// is gone nothing is written and the document's refusal comes back. The rows
// of a modified line are compared, every stored column, with the rows the
// window loaded (`FilasCargadas`, read with the grid): a line another
// workstation changed, moved or replaced meanwhile is refused the same way,
// and so is its deletion. Every
// step below that writes joins the transaction open on the connection: a
// line, its rows, its text and its stock movement are committed or rolled
// back together. A row and its movement always move together: a deletion
// removes the movements of every row of a group, a shift or a renumbering
// moves the movements with their rows.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace LineasDocumento {

struct Documento {
  // Tables of the header, the line rows and the lines' whole texts (empty
  // for a document whose lines keep no text apart, as case-file lines).
  QString cabecera, lineas, textos;
  // The columns that name the document in the three tables, and their values.
  QStringList clave;
  db::Params valores;
  // Column names of the line and text tables.
  QString linea, grupo, concepto, cantidad, tipoIva, descripcion, texto;
  QString fecha;            // the row's own date; empty: the document's
  QString columnaRetenida;  // a header column the no-op update that holds the header rewrites
  // The stock movements of the lines: "F" invoice, "A" client delivery
  // note, "P" supplier delivery note; empty for a document without stock.
  QString stock;
  QString serie;
  std::int16_t ejer = 0;
  std::int32_t numero = 0;
  QDate fechaDocumento;
  // What the save says when the document or the modified line was deleted
  // at another workstation meanwhile; and when the line's rows changed since
  // they were loaded (empty: the text every document shares).
  QString documentoBorrado, lineaBorrada, lineaCambiada;
  // How the user knows the document ("El expediente 100"): the refusal when
  // its number is another document's now (db::textoPadreReemplazado).
  QString nombre = {};
  // The header's identity as the window read it with its lines
  // (FilasCargadas::Cabecera): the save holds that document, not whichever
  // one holds its number now. Empty: a header read before it existed, held
  // as the one that stands.
  db::Record cabeceraLeida = {};
};

// "La línea ha sido modificada por otro usuario ...": the refusal of a line
// whose rows another workstation changed since the window loaded them.
QString TextoLineaCambiada();

// The stored rows of one line (the line alone, or its description group), as
// a window loaded them: every column of each row, in number order.
struct LineaCargada {
  std::int32_t linea = 0, grupo = 0;
  std::vector<QVariantList> filas;
};

// The rows of a document as its window last loaded them (with its grid).
class FilasCargadas {
 public:
  struct Fila {
    std::int32_t linea = 0, grupo = 0;
    QVariantList valores;
  };
  FilasCargadas() = default;
  explicit FilasCargadas(std::vector<Fila> filas, db::Record cabecera = {}, QString tabla = {}, db::Params clave = {})
      : filas_(std::move(filas)), cabecera_(std::move(cabecera)), tabla_(std::move(tabla)), clave_(std::move(clave)) {}
  // The loaded rows of a line: the row `linea` and, for a group, every row
  // that names the group.
  LineaCargada Linea(std::int32_t linea, std::int32_t grupo) const;
  bool empty() const { return filas_.empty(); }
  // The header's identity read with the rows (empty when it stood nowhere).
  const db::Record& Cabecera() const { return cabecera_; }
  // Whether these are the rows of the document `d` (its header table and key).
  bool SonDe(const Documento& d) const;

 private:
  std::vector<Fila> filas_;
  db::Record cabecera_;
  QString tabla_;
  db::Params clave_;
};

// One stored row, as a deletion and the stock need it.
struct FilaGuardada {
  std::int32_t linea = 0, concepto = 0;
  double cantidad = 0;
  QDate fecha;
  // Whether the concept keeps stock, when the caller has read it for its
  // run; empty: read with the movement.
  std::optional<bool> deStock{};
};

class Almacen {
 public:
  explicit Almacen(Documento d) : d_(std::move(d)) {}
  // The store of the document whose rows a window loaded: its saves hold the
  // header the window read (the identity in `cargadas`, when they are this
  // document's rows; another document's leave it held as it stands).
  Almacen(Documento d, const FilasCargadas& cargadas) : d_(std::move(d)) {
    if (cargadas.SonDe(d_)) d_.cabeceraLeida = cargadas.Cabecera();
  }
  const Documento& doc() const { return d_; }
  static db::Connection& bd();

  // "<clave1> = ? AND <clave2> = ? ..." and its values, for statements of
  // the caller's own over the three tables.
  QString Donde() const;
  const db::Params& Valores() const { return d_.valores; }

  // The save of a line in one transaction: the header held, then, for a
  // modified line (`modificada`, its rows as loaded), its first row, and its
  // rows compared with those loaded; `escribe` runs only when the line is
  // there as it was loaded and may itself refuse (its text comes back).
  // Empty when committed; otherwise the refusal, with nothing written. A
  // database failure rolls back and is raised.
  QString Graba(const std::optional<LineaCargada>& modificada, const std::function<QString()>& escribe) const;

  // Inside a transaction: holds the header (false: it is gone, or its number
  // is another document's now than the one read) or a row.
  db::ParentHold RetieneCabecera() const;
  // The refusal of a header not held: the document's own text when it is
  // gone, the one that says its number is another's when it was re-created.
  QString RechazoCabecera(const db::ParentHold& h) const;
  bool RetieneLinea(std::int32_t linea) const;
  // Inside the transaction, with the header held: empty when the line's rows
  // stand as they were loaded; else the refusal (the line gone, or changed,
  // moved or replaced by another workstation).
  QString CompruebaCargada(const LineaCargada& cargada) const;

  // Every row of the document, every column, as the window loads its lines.
  FilasCargadas Carga() const;

  // The next free row number (1 for a document without rows).
  std::int32_t SiguienteLinea() const;
  // Whether the document has a row left (inside the deletion's transaction,
  // with the header held, no other workstation can add one meanwhile).
  bool HayLineas() const;
  // The rows of the line's description group, as stored now (the line alone
  // when it is in none or its group is gone).
  std::vector<FilaGuardada> FilasDeGrupo(std::int32_t linea, std::int32_t grupo) const;
  // Whether a row of a line holds the concept (the line `salvo` left out).
  bool TieneConcepto(std::int32_t concepto, std::optional<std::int32_t> salvo = std::nullopt) const;
  // Whether a stored row, the line being modified included, holds one of the
  // rates that refuse another.
  bool HayTipoDeOtroPeriodo(const QList<double>& tipos) const;

  // The line's stock movement: "A" written, "M" changed (written when
  // missing), "B" removed. Nothing for a document without stock.
  void Stock(const QString& accion, const FilaGuardada& f) const;
  // Deletes the line or its whole group: every row's stock movement, the
  // rows and the text of the group's first row.
  void BorraLinea(std::int32_t linea, std::int32_t grupo) const;
  // The rows that meet the caller's condition on its own columns (values
  // bound), in number order; each deleted as BorraLinea deletes a line alone.
  std::vector<std::int32_t> LineasDonde(const QString& condicion, const db::Params& valores) const;
  void BorraLineasDonde(const QString& condicion, const db::Params& valores) const;
  // The rows numbered between `desde` and `hasta` (both left out) move up
  // by `salto` with their texts, their group marks and their stock
  // movements. The key is checked row by row: they pass through free
  // negative numbers.
  void Desplaza(std::int32_t desde, std::int32_t hasta, std::int32_t salto) const;
  // The rows numbered from 1 in their order, with texts, groups and movements.
  void Renumera() const;

  // The whole text of a line: written for a new line, else rewritten.
  void GrabaTexto(bool nueva, std::int32_t linea, const QString& texto) const;
  std::optional<QString> LeeTexto(std::int32_t linea) const;

 private:
  Documento d_;
  QString columnaStock() const;
  // The rows of a line as stored now, in the form Carga reads them.
  std::vector<FilasCargadas::Fila> filas(const QString& condicion, const db::Params& valores) const;
  // Runs "UPDATE <tabla> SET <asignacion> WHERE <document> AND <resto>".
  void actualiza(const QString& tabla, const QString& asignacion, const db::Params& antes, const QString& resto,
                 const db::Params& despues) const;
};

// The rows a query gives (a document's stored lines), every column of each,
// as one text: a window keeps it to tell, when brought to the front, whether
// another program or computer changed them since it showed them.
QString HuellaFilas(db::Recordset& rs);

}  // namespace LineasDocumento

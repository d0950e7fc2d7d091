#pragma once
// Where the valuation catalogues are read from: a file that holds tables of
// rows with named columns. The import asks only for a table's columns and
// rows; the Access reader (libmdb) is one such source, a test double another.

#include "files/Presupuesto.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

class FuenteCatalogo {
 public:
  struct Tabla {
    QStringList columnas;
    std::vector<std::vector<QVariant>> filas;  // values in the order of the columns; null for none
  };
  virtual ~FuenteCatalogo() = default;
  // Opens the file; false when it cannot be read.
  virtual bool Abre(const QString& ruta) = 0;
  // The table's columns and rows (in the file's order), or nothing when the
  // file has no table of that name (compared without regard to case).
  virtual std::optional<Tabla> Lee(const QString& tabla) = 0;
  // The columns only (nothing when the table is missing).
  virtual std::optional<QStringList> Columnas(const QString& tabla) = 0;

  // The table's rows in the file's order, in batches of at most `lote`: `cada`
  // gets the columns and each batch (at least once, with no rows for an
  // empty table) and may take the rows out of it. False when the file has no
  // table of that name. Errors as Lee, which this reader only reaches the end
  // of a table to tell: what a batch wrote before is the caller's to undo.
  //
  // Bounded by bytes, not rows: a reader counts what it materialises (each
  // value, a memo or text by its characters) against `Presupuesto`; Lee
  // refuses a table that passes it, naming the table, and LeeLotes hands a
  // batch on once it holds a sixteenth of it, however few its rows.
  using Lote = std::function<void(const QStringList& columnas, std::vector<std::vector<QVariant>>& filas)>;
  virtual bool LeeLotes(const QString& tabla, std::size_t lote, const Lote& cada) {
    std::optional<Tabla> t = Lee(tabla);
    if (!t) return false;
    std::vector<std::vector<QVariant>> b;
    if (t->filas.empty()) cada(t->columnas, b);
    for (std::size_t i = 0; i < t->filas.size(); i += lote) {
      b.assign(std::make_move_iterator(t->filas.begin() + std::ptrdiff_t(i)),
               std::make_move_iterator(t->filas.begin() + std::ptrdiff_t(std::min(t->filas.size(), i + lote))));
      cada(t->columnas, b);
    }
    return true;
  }

  // As LeeLotes, handing on only the rows `toma` keeps (given the table's
  // columns and the row as read); a reader may leave the others where it
  // reads them. Batches may come empty. `lee`: the columns `toma` reads
  // (none: any); a reader may then make only those of a row into values
  // before it asks `toma` (the others Null), and the rest of a row it keeps.
  using Filtro = std::function<bool(const QStringList& columnas, const std::vector<QVariant>& fila)>;
  virtual bool LeeLotesFiltrados(const QString& tabla, std::size_t lote, const Filtro& toma, const Lote& cada,
                                 const QStringList& lee = {}) {
    (void)lee;
    return LeeLotes(tabla, lote, [&](const QStringList& columnas, std::vector<std::vector<QVariant>>& filas) {
      std::erase_if(filas, [&](const std::vector<QVariant>& f) { return !toma(columnas, f); });
      cada(columnas, filas);
    });
  }

  // The budget by default: 1 GB, which holds the largest real catalogue or
  // workbook many times over, but never more than half of the address space
  // the program may still take when a limit is set on it (a budget past what
  // the program can hold would bound nothing), in whole megabytes.
  static constexpr qint64 kPresupuestoNominal = 1024LL * 1024 * 1024;
  void FijaPresupuesto(qint64 bytes) { presupuesto_ = bytes > 0 ? bytes : presupuesto::DeImportacion(); }
  qint64 Presupuesto() const { return presupuesto_; }
  // What a row of values holds in memory, as the readers count it: its
  // values, each text's characters, and each block's header as the heap
  // keeps it.
  static qint64 Coste(const std::vector<QVariant>& fila) {
    constexpr qint64 kBloque = 32;
    qint64 c = qint64(sizeof(fila)) + kBloque + qint64(fila.size() * sizeof(QVariant));
    for (const QVariant& v : fila)
      if (v.typeId() == QMetaType::QString) c += kBloque + qint64(v.toString().size()) * 2;
      else if (v.typeId() == QMetaType::QByteArray) c += kBloque + v.toByteArray().size();
    return c;
  }

 protected:
  qint64 presupuesto_ = presupuesto::DeImportacion();
};

// The Access file reader (Jet 3 and Jet 4 files), through libmdb. Memos come
// whole (256 KB at most); Lee throws std::runtime_error, naming the column,
// table and row, for a number or date that the file's text does not make or a
// number that is not finite, and naming the table when fewer rows could be
// read than its definition counts (a file cut short, a row the reader cannot
// crack).
std::unique_ptr<FuenteCatalogo> FuenteAccess();

#pragma once
// The transport application of a case file: its one row of Transpor1 (no
// key; every statement finds it by exp_num). The windows bind each field to
// the column of its name; the row is loaded, inserted, updated and deleted
// over a window's own column list, so the columns another window writes
// survive a save here.
//
// Values: a text column as typed (QString), a date column as a QDate (null:
// empty), a box as bool (stored "X" or ""). Only the exact text "X" loads as
// a ticked box. An insert stores an empty date as the empty date; an update
// leaves a date column alone while its field is empty, and writes only the
// columns the window changed since it read the row, refusing a row another
// workstation changed meanwhile in one of them.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace transporte {

struct Columna {
  enum Clase { Texto, Fecha, Casilla };
  QString nombre;  // as the table names it
  Clase clase = Texto;
};
using Columnas = std::vector<Columna>;

// The values of the bound fields, by column name (no regard to case).
class Valores {
 public:
  QVariant valor(const QString& columna) const { return v_.value(columna.toUpper()); }
  void pon(const QString& columna, const QVariant& v) { v_[columna.toUpper()] = v; }
  QString texto(const QString& c) const { return valor(c).toString(); }
  QDate fecha(const QString& c) const { return valor(c).toDate(); }
  bool marca(const QString& c) const { return valor(c).toBool(); }
  void limpia() {
    v_.clear();
    crudos_.clear();
  }
  // The column's value as the table held it when the row was loaded (an
  // invalid QVariant when it was not loaded).
  QVariant crudo(const QString& columna) const { return crudos_.value(columna.toUpper()); }
  void ponCrudo(const QString& columna, const QVariant& v) { crudos_[columna.toUpper()] = v; }

 private:
  QMap<QString, QVariant> v_, crudos_;
};

// "Dato1" ... of a range, "Opt1" ... ("Opt", 14, 17).
Columnas Rango(const QString& prefijo, int desde, int hasta, Columna::Clase clase);
// The columns each window writes: the first model (Cli_cod, Matri, Dato1 to
// Dato22, Fecha1 to Fecha3, Opt1 to Opt56) and the second model.
const Columnas& ColumnasModeloA();
const Columnas& ColumnasModeloB();
// Every column of the row (what the PDF form reads).
const Columnas& ColumnasTodas();

// A field's value as the table stores it: a box "X" or "", a date the
// empty date when there is none.
QVariant ValorTabla(const Columna& k, const Valores& v);
// A stored date as a field holds it: null for the empty date (year 1900 or
// earlier).
QDate FechaLeida(const QVariant& v);
// Writes the columns changed since `leidos` of the row under `clave`
// (db::saveRecord); with `fechasVaciasQuedan` an emptied date field leaves
// the stored date alone.
db::RecordSave ActualizaFila(db::Connection& c, const db::RecordKey& clave, const Columnas& columnas,
                             const Valores& leidos, const Valores& valores, bool fechasVaciasQuedan);
// The columns of a window as it captions their boxes (column, caption).
using Titulos = std::vector<std::pair<QString, QString>>;
// A caption as a refusal names its box, as every window names a box by its
// label (Mutilidades::TituloDeEtiqueta: "Empresa:" is "Empresa"), its inner
// runs of blanks made one.
QString TituloCaja(const QString& rotulo);
// The captions of a window's columns from `rotulo` (a column's box caption as
// the window shows it; empty for none). A box whose caption names nothing by
// itself takes the one it completes: the client's code (no caption) the
// applicant's, the year of the case number ("/") the number's, a consent's
// refusal ("Non") the consent's, the place ("En") its band's.
Titulos TitulosDe(const Columnas& columnas, const std::function<QString(const QString& columna)>& rotulo);
// Tells the user why a save wrote nothing (the row gone or changed by another
// workstation meanwhile, the fields named by `titulos`); true when it did.
// Called once the save's unit is undone, never inside it.
bool AvisaSiRechazada(const db::RecordSave& r, const Titulos& titulos);

// The row of the case file: false when there is none (the values are then
// left empty).
bool Carga(db::Connection& c, std::int32_t expediente, const Columnas& columnas, Valores& valores);
void Inserta(db::Connection& c, std::int32_t expediente, const Columnas& columnas, const Valores& valores);
// `leidos`: the values as the window loaded (or last stored) them.
db::RecordSave Actualiza(db::Connection& c, std::int32_t expediente, const Columnas& columnas, const Valores& leidos,
                         const Valores& valores);
void Borra(db::Connection& c, std::int32_t expediente);
// Whether the case file has its row.
bool Existe(db::Connection& c, std::int32_t expediente);

// The save every application window shares, in one transaction under the
// row's numbering lock: a new application is inserted unless another
// workstation stored one meanwhile (told, nothing written); a stored one goes
// through Actualiza (refusals told); the case file is held first (gone at
// another workstation, or another case file under its number since
// `expedienteLeido` was read: told naming it, nothing written); then the presentation date of the case
// file from the date column `fecha`. Afterwards `leidos` holds the row as
// stored, an empty date field counting as none. False when nothing was
// written.
struct Presentacion {
  QString fecha;
  bool pantaSiga = false, expeSiga = false;
};
bool GrabaSolicitud(db::Connection& c, std::int32_t expediente, const Columnas& columnas, bool nueva,
                    const Valores& valores, Valores& leidos, const Presentacion& p, const Titulos& titulos,
                    const db::Record& expedienteLeido = {});
// The delete every application window shares: asked (No by default); the
// row and the presentation date go together. True when it went.
bool BorraSolicitud(db::Connection& c, std::int32_t expediente, const Presentacion& p);

}  // namespace transporte

#pragma once
// The firm's telephone list (table `Listin` of the company database): how a
// typed code is resolved and the statements of the window frmListin. Pure
// rules and plain statements, so that tests drive them without a screen.

#include "db/Database.h"

#include <QString>
#include <QStringList>

namespace Listin {

// What the code field's text turns into.
struct Resolucion {
  enum class Tipo { Codigo, Lista, Demasiado };
  Tipo tipo = Tipo::Lista;
  QString codigo;  // Tipo::Codigo: the code without sign or leading zeros
  QString sql;     // Tipo::Lista: the pick statement (code, name)
};

// "0" lists every entry; a text that is not a number lists the entries whose
// name begins with it ("%" and "_" typed match themselves); a number of up to
// 6 characters is the code (007 gives 7); 7 characters or more are refused.
Resolucion ResuelveCodigo(const QString& texto);

// Columns of `Listin` in the order of the window's fields.
const QStringList& Columnas();

// The entry of a code: the values in the order of Columnas(); false when the
// code has no row.
bool Lee(db::Connection& c, int codigo, QStringList& valores);
// Inserts or updates the entry of a code with the values of Columnas() (the
// code column first). An update is the record save: only the fields changed
// from `leidos` (the entry as loaded; none: every field) are written, and a
// field another workstation changed meanwhile refuses it. Returns the refusal
// to show (nothing written), empty when saved.
QString Graba(db::Connection& c, int codigo, const QStringList& valores, bool nuevo,
              const QStringList& leidos = {});
void Borra(db::Connection& c, int codigo);
// The highest code plus 1 (1 on an empty table).
int SiguienteCodigo(db::Connection& c);

}  // namespace Listin

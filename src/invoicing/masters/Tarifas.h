#pragma once
// Tariff lines (table `Tarifas`): the amount and official fee that the clients
// of one collaborator type pay for one case-file concept in case files of one
// procedure. The list statement of frmTarifa, the names of the procedure
// types, and the save that keeps one line per combination.

#include "db/Database.h"
#include "db/RecordSave.h"

#include <QString>

namespace Tarifas {

// Name of a procedure type as the list shows it ("SINGESTION" ... "DUPLICADO");
// any other value unchanged.
QString NombreTipo(const QVariant& tipo);
// Name shown beside a procedure being typed ("SIN GESTIÓN" ... "DUPLICADO");
// empty outside 0 to 5.
QString NombreTipoGestion(int tipo);

// The list: ten columns (type, its description, concept, its description,
// procedure, its description, procedure type, amount, fee, line number),
// restricted by procedure (tipo > 0) and collaborator type (colabora > 0),
// ordered by the list column `columna` (0-based).
QString SqlLista(int tipo, int colabora, int columna);

// The first line of a combination; 0 when none.
int BuscaLineaTarifa(db::Connection& c, int tipoCli, int concepto, int gestion);

struct Linea {
  int tipoCli = 0, concepto = 0, gestion = 0;
  double importe = 0, tasa = 0;
};

// Saves a line in one transaction: adding a combination that exists updates
// that line; a new one takes the highest number plus one (numbering lock).
// linea: the number of the line modified (ignored when adding). Returns the
// number written. cargada: the line as the window showed it, needed to
// modify: a modification writes only the fields changed and is refused
// (db::Error, "modificado por otro usuario") where the stored line changed
// meanwhile in one of them, or deleted.
int GrabaTarifa(db::Connection& c, const Linea& l, bool anadir, int linea, const db::Record& cargada = {});

void Borra(db::Connection& c, int linea);

}  // namespace Tarifas

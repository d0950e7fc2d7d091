#pragma once
// The list of the address purge window ("Depuración de Direcciones"): the
// statement built from its check boxes, the caption of its deletion button,
// the re-positioning after a change, and the two marks a row carries in the
// register (the withdrawal mark Dir_Baja and the revision letter).

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace PurgaNif {

// The check boxes of the list, as the window opens: only "Pendientes de
// Revisar" ticked (the list starts empty).
struct Filtros {
  bool nif = false;       // "N.I.F Duplicados"
  bool nom = false;       // "Nombres Duplicados"
  bool nifPeque = false;  // "N.I.F < 5 Dígitos"
  bool todosNif = false;  // "Ver todos los N.I.F"
  bool todos = false;     // "Ver Todos": marked rows too
  bool ocultos = false;   // "Ver Sólo Marcados"
  bool revision = true;   // "Pendientes de Revisar"
};

// The list statement. The conditions are joined as text in their fixed
// order with no parentheses of their own, so SQL precedence decides (an OR
// of the duplicate filters binds looser than the ANDs around it). A row whose
// mark is NULL meets neither "dir_Baja='S'" nor "dir_Baja<>'S'".
QString SentenciaLista(const Filtros& f);

// "Borra NIF Marcados" with "Ver Sólo Marcados" ticked, else "Purga NIF activo".
QString TituloBorrar(bool ocultos);

// The row to make current after the list was read again: the first one, in
// the list's own order, whose value is not below `clave` (the name when the
// list is by name, else the tax number); the last row when every one is
// below; -1 on an empty list.
int FilaNoMenor(const QStringList& valores, const QString& clave);

// The mark as the list gives it (BAJA 1) or as a row of the register stores
// it ("S").
bool Marcada(const QVariant& baja);

// The withdrawal mark of one address: 'S' to put it, 'N' to take it away.
void EscribeBaja(db::Connection& rakoval, const QString& nif, std::int32_t ndir, bool marca);
// The revision letter of one address ("" clears it).
void EscribeRevision(db::Connection& rakoval, const QString& nif, std::int32_t ndir, const QString& letra);

// What a revision key does to a row whose letter is `actual`: key S clears
// it, another letter sets that capital; nothing (nullopt) when the value
// would not change.
std::optional<QString> NuevaRevision(int tecla, const QString& actual);

// The list of the address deactivation grid (frmDepuraNif): filter 0
// "TODAS", 1 "SOLO VISIBLES", 2 "SOLO OCULTAS".
QString SentenciaDepura(int filtro);
// The withdrawal mark of every row with the tax number, address number and
// country given; a NULL country matches the rows whose country is NULL.
void EscribeBajaPais(db::Connection& rakoval, const QString& nif, std::int32_t ndir, const QVariant& pais, bool marca);

}  // namespace PurgaNif

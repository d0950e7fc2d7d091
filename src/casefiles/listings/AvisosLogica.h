#pragma once
// The reminders of the firm (table Avisos of the maker's catalog, this
// program's rows: apli "F"), without a screen: the list statement of the
// three choices of "Mostrar....", with the company and the user's permission
// filter; "Pendientes" by the one due rule of ComunF::AvisoVencido (the due
// numbers are found first and listed by number, so every engine agrees);
// the change of state, the deletion, the validation and the save (the next
// number and the insert in one transaction under the numbering lock).

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "db/RecordSave.h"

namespace avisos {

enum class Mostrar { Todos = 0, Pendientes = 1, Anulados = 2 };

// A list statement and the values bound to its "?".
struct Sentencia {
  QString sql;
  QList<QVariant> valores;
};

// The statement of the list. codEmp empty: every company the user may see;
// a text that is not a number lists nothing. ordenCampo: the field of the
// grid column ordered by ("ope" by default), desc: "DESC" or "".
Sentencia Lista(db::Connection& comun, Mostrar m, const QString& codEmp, const QDate& hoy,
                const QString& ordenCampo = QStringLiteral("ope"), const QString& desc = {});

// The print title: "Listado de Avisos " and, in the reminder mode, " Pendientes ".
QString TituloListado(bool modoAviso);

// Double click: a done reminder becomes pending and the other way round,
// from the state the list showed (`anulado`): Conflict when another
// workstation changed the state meanwhile, Missing when it deleted the
// reminder; nothing written then.
db::RecordSave CambiaEstado(db::Connection& comun, std::int64_t linea, bool anulado);
void Borra(db::Connection& comun, std::int64_t linea);

struct Entrada {
  QString ope;  // company number as typed
  QString aviso;
  QDate fecha;  // invalid: empty
  int dias = 0;
};
// The message of the first check that fails ("Debe poner algún texto de
// aviso", "Debe cubrir la fecha de aviso"), empty when the entry is valid
// (the company is checked by the window).
QString Valida(const Entrada& e);
// Adds a reminder (the next number, anular 0, apli "F", regimen ""); the
// number written. A change goes through Modifica.
std::int64_t Graba(db::Connection& comun, const Entrada& e);
// The modification of reminder `linea` that the window showed as `cargada`
// (its columns aviso, fecha and dias as the list read them): the record save
// of its text, date and days (only what differs from `cargada` is written;
// the state is not touched). Conflict when another workstation changed
// meanwhile a field changed here, Missing when it was deleted: nothing
// written then.
db::RecordSave Modifica(db::Connection& comun, std::int64_t linea, const db::Record& cargada, const Entrada& e);

}  // namespace avisos

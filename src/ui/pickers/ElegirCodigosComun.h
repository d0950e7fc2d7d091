#pragma once
// Pieces shared by the code-field pickers (ElegirCodigos.h): the field's text
// and Tag, the numeric forms of a typed text, the one-row lookups on an open
// connection or a connection string, and the creation offer.

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QVariant>
#include <optional>
#include <vector>

namespace ElegirCodigos::detalle {

inline QString texto(const QObject* c) { return ui::campo::Texto(c); }
inline void setTexto(QObject* c, const QString& t) { ui::campo::setTexto(c, t); }
inline QString tag(const QObject* c) { return ui::campo::Tag(c); }
inline void setTag(QObject* c, const QString& t) { ui::campo::setTag(c, t); }

// The typed number as a SQL number literal ("1.234,5" -> "1234.5"); empty
// when the text is not numeric, so that it is never pasted into a statement.
QString numeroSql(const QString& texto);

// The first row of a statement: on an open connection (errors reach the
// caller unchanged) or on a connection string (the error window first). The
// row's values in the statement's order, or nothing when it found no row.
using Fila = std::optional<std::vector<QVariant>>;
Fila filaConexion(const QString& sql, db::Connection& conexion);
Fila filaCadena(const QString& sql, const QString& cadena);
// One column of that row, a null read as the empty text.
QString columna(const Fila& fila, int indice);

// The creation offer: asks the question (platform box, question icon, Yes and
// No, the application's title) and, on Yes, opens the window. Without the
// window the user is told that the record does not exist and nothing else
// happens. Returns whether the window was opened; `tagDevuelto` gets its Tag.
bool ofreceAlta(const Ventanas::Apertura& ventana, const QString& pregunta, const Alta& alta,
                QString* tagDevuelto = nullptr, bool preguntar = true, bool* rechazada = nullptr);

}  // namespace ElegirCodigos::detalle

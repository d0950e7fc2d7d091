#pragma once
// Data-access core of the program: recordsets and statements on an open
// connection ("...Conexion": errors go to the caller unchanged) or on a
// connection string ("...Cadena": each call behaves as if on a connection of
// its own; a failure is shown in the error window with the failing statement
// and raised again). Schema probes and changes answer true or false.

#include "db/Database.h"
#include "foundation/ModSQLTexto.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace ModSQL {

using db::RecordsetPtr;

enum CursorType : int { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };

// ---- recordsets and statements ----------------------------------------------
void AbreRsConexion(RecordsetPtr& rs, const QString& sql, int cursorType, db::Connection& conexion);
void AbreRsCadena(RecordsetPtr& rs, const QString& sql, int cursorType, const QString& cadena);
void AbreRsTiempo(RecordsetPtr& rs, const QString& sql, const QString& cadena, int minutos);
void CierraRs(RecordsetPtr& rs) noexcept;
void EjecutaConexion(const QString& sql, db::Connection& conexion);
void EjecutaCadena(const QString& sql, const QString& cadena, bool mostrarError);
bool ExisteRegistro(const QString& sql, const QString& cadena);
std::int32_t CuentaFilas(const QString& expresion, const QString& tabla, db::Connection& conexion,
                         const QString& cola);
// The next free code of a column (MAX + 1). Inside a db::Transaction on the
// connection it also takes the table's numbering lock (db::Connection::
// lockNumbering), so take the code and write the row in that transaction.
// The connection-string form runs on a connection of its own and never inside
// the caller's transaction: numbers that must not collide go through the
// connection form.
QString SiguienteCodigo(db::Connection& conexion, const QString& tabla, const QString& columna,
                        const QString& condicion);
QString SiguienteCodigoCadena(const QString& cadena, const QString& tabla, const QString& columna,
                              const QString& condicion, std::uint8_t limiteDigitos, bool bigint);
bool BuscaEnRs(db::Recordset& rs, const QString& columna, const QString& valor);

// The error window with the failing statement, every other window hidden
// meanwhile; the error log line is written first, with or without a window
// (LogErrores). The caller raises the error afterwards. Inside a writing
// unit of work the window shows once the unit has ended (db::afterWriteUnits).
void MuestraErrorSentencia(const db::Error& error, const QString& sql);

// Hides every loaded window (the error path calls it before the error window).
void OcultaFormularios();
void EstableceOcultaFormularios(std::function<void()> hook);

// ---- schema probes (never raise) ---------------------------------------------
bool ExisteCampoConexion(const QString& tabla, const QString& campo, db::Connection& conexion);
bool ExisteCampoCadena(const QString& tabla, const QString& campo, const QString& cadena);
bool ExisteTablaConexion(const QString& tabla, const QString& campo, db::Connection& conexion);
bool ExisteTablaCadena(const QString& tabla, const QString& campo, const QString& cadena);

enum class EstadoBaseDatos { Existe, NoExiste, Desconocido };
// Whether the server holds the database; Desconocido when it could not be asked.
EstadoBaseDatos EstadoBaseDatosServidor(const QString& nombre, const QString& cadena);
// True also when the server could not be asked, so that nobody tries to create
// a database that may exist. Callers that would drop or overwrite data use
// EstadoBaseDatosServidor instead.
bool ExisteBaseDatos(const QString& nombre, const QString& cadena);

// ---- schema changes (never raise) ----------------------------------------------
bool BorraTablaConexion(const QString& tabla, db::Connection& conexion);
bool BorraTablaCadena(const QString& tabla, const QString& cadena);
bool AnadeColumna(const QString& tabla, const QString& columna, std::int32_t tipo, const QString& cadena,
                  bool admiteNulos, std::uint8_t longitud);
bool BorraColumna(const QString& tabla, const QString& columna, db::Connection& conexion);

}  // namespace ModSQL

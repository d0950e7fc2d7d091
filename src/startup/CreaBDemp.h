#pragma once
// The database of each company ("TNEmp" + code): opened when the server holds
// it, created from the creation script "TablasEmpFac.sql" of the data folder
// (with supplier 1 "CONTROL STOCKS" and its row in the address register) when
// it is missing and the user confirms. A creation either completes or leaves
// nothing behind. A database is never dropped because a workstation cannot see
// a file; only the explicit removal of a company (ModBDSql::EliminarBDEmpresa)
// removes it.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace CreaBDemp {

// The confirmation "Proceso Crítico" before a company structure is created:
// receives the application letter ("F") and answers the window's tag ("SI"
// to go on). The default is the confirmation box frmConfirmacion.
using Confirmacion = std::function<QString(const QString& apli)>;
// Sets the confirmation; an empty function restores the default. Returns the
// one it replaces.
Confirmacion EstableceConfirmacion(Confirmacion confirmacion);

// The progress window: (visible, text). The default does nothing.
using Progreso = std::function<void(bool visible, const QString& texto)>;
Progreso EstableceProgreso(Progreso progreso);

// Opens the company's database, creating it (after the confirmation) when the
// server does not hold it. Sets CodEmpresa, PrefijoBDEmpresa and
// ConexionEmpresa first. True when the company connection is open. A failing
// statement of the creation is shown in the error window and raised again,
// after the half-made database has been removed.
bool AbrirBDEmpresa(const QString& codigo);

// Creates the company's database without asking: the catalog on the server of
// MMain::NomServidor, every statement of RutaInf\scripsF\TablasEmpFac.sql,
// supplier 1 and, when absent, its register row. False (with the message)
// when the script is missing; raises db::Error when the catalog cannot be
// created (it exists already) or a statement fails, leaving nothing behind.
bool CrearBDEmpresa(const QString& codigo);

// The statements of a creation script: split at ";" outside literals;
// comments and chunks left empty are left out.
QStringList SentenciasScript(const QString& texto);

// Runs the statements of a script file on the connection; raises on the
// first failing one.
void EjecutarScript(const QString& fichero, db::Connection& conexion);

// Supplier 1 "CONTROL STOCKS" of the open company (CodEmpresa,
// ConexionEmpresa) and its register row when absent.
void CrearProveedorInicial();
void InsertarProveedorInicial();
// The same on a given connection to company database number codEmpresa.
void InsertarProveedorInicial(db::Connection& conexion, std::int32_t codEmpresa);

}  // namespace CreaBDemp

namespace ModBDSql {
// Removes company database "TnEmp" + numero from the server. True when it is
// gone (removed now, or not there); errors never leave it.
bool EliminarBDEmpresa(const QString& servidor, std::int32_t numero);
}  // namespace ModBDSql

#pragma once
// Connection strings of every catalog the program uses, the two long-lived
// connections, and the server connection test.

#include <QString>
#include <cstdint>

namespace MMain {

// "Provider=...;" + the authentication part. The SQL login takes its user and
// password from the installation settings ("ServidorUsuario",
// "ServidorClave"; environment MORVAN_DB_USER / MORVAN_DB_PASSWORD first);
// there is no built-in password. Windows-style authentication leaves them to
// the engine (for PostgreSQL: PGUSER, PGPASSWORD, ~/.pgpass).
QString PrefijoAutenticacion(const QString& autenSql);

// Builds ConexionEmpresas, ConexionComun, ConexionRakoval and ConexionCOMUN
// and opens ConexionPrincipal on "empresas". Raises on failure.
bool AbrirConexionPrincipal();
// Builds ConexionEmpresa for the company code and opens ConexionBDEmpresa;
// a failure is shown (critical message) and answers false.
bool AbrirConexionEmpresa(const QString& codigo);
QString CadenaConexionEmpresa(std::int32_t numero, const QString& servidor);
QString CadenaConexionContabilidad(std::int32_t numero, const QString& servidor, const QString& tipo,
                                   const QString& aplicacion);

}  // namespace MMain

namespace ModBDSql {
// Opens and closes a connection to the server without a catalog; shows the
// engine's description in a critical message when it fails.
bool CadenaConexion(const QString& servidor, const QString& autenSql);
}  // namespace ModBDSql

#pragma once
// The copy of a company under a new number ("Duplicado de empresas"): its rows
// of the shared tables of catalog "empresas" are written again under the new
// number, and the new company's database is created and filled with every
// table of the origin's database. Written into "c:\tornalw\ResTras.txt" first.
//
// All or nothing: the new database is built first (from the creation script,
// then each origin table's rows); the shared rows go in one transaction
// afterwards; a failure anywhere drops the new database again and rolls back
// the rows, so neither a half-copied database nor orphan rows stay.
// The FrmCopiaEmp window calls these routines.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace EmpresaCopia {

// The shared tables copied, in order, with their company column and the
// extra condition on the origin rows.
struct TablaCompartida {
  const char* tabla;
  const char* columna;
  const char* condicion;
};
extern const TablaCompartida kTablas[8];

// The checks of the two fields (campo 1 origin, 2 destination; todos: both
// and that they differ). Each number must be 1 to 4 digits. On a refusal the
// message is shown and foco receives the field to focus (1 or 2).
bool CompruebaEmpresas(const QString& origen, const QString& destino, int campo, bool todos, int* foco = nullptr);

// The deletion key, asked before a copy.
bool PideClave();

// The lines of the transfer log.
QStringList LineasLog(const QString& origen, const QString& nombreOrigen, const QString& destino,
                      const QString& nombreDestino);

// The column list "[A],[B]..." of a table of catalog "empresas" (upper case).
QString ListaColumnas(const QString& tabla);

// The whole copy after the checks; false when it failed (reported).
bool CopiaEmpresa(std::int32_t origen, std::int32_t destino, const QString& nombreOrigen = {},
                  const QString& nombreDestino = {});

}  // namespace EmpresaCopia

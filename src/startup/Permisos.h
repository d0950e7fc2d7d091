#pragma once
// Company access permissions: table "permisos" of the common catalog, one row
// per company denied to a user in one of the maker's programs ("F" this
// program, "C" and "O" the accounting programs; deneg 1 denies). The
// administrator "001" is never denied anything.

#include <QString>

namespace ModBDSql {

// The condition that leaves out of a list of companies those denied to the
// working user (CodUsuario) in this program: " And " (or " WHERE " when
// conAnd is false) + "CAST(" + campo + " AS VARCHAR(10)) NOT IN (SELECT emp
// FROM tornal.dbo.permisos WHERE usu = '<user>' And apli = 'F' and deneg =
// 1) " ("NOT" left out when excluir is false). Empty for the administrator.
// The user code enters as a quoted literal; campo is a column name of the
// caller's statement (a number or a text), compared as decimal text.
QString FiltroPermisos(const QString& campo, bool conAnd, bool excluir);

// Whether the working user may open the company in the program ("F", "C",
// "O"). When not, "No tiene acceso a la empresa: <code>" has been shown.
bool TieneAcceso(const QString& empresa, const QString& apli);

}  // namespace ModBDSql

#pragma once
// Every place across the server that refers to an address of the shared
// register (Rakoval.dbo.DirCon: tax number Dir_Nif and address number
// Dir_NDir), and the two statements that ask each one: the quick one, which
// only tells whether a row exists, and the full one, which reads the rows the
// address purge window shows. Also the catalogs of the server whose names
// vary: the income-tax catalog of the year before and the accounting and
// company databases.
//
// Each source stores a tax number in one column and the number of the
// address it uses in another (a role); a source may hold several roles. The
// condition of a statement has one pair in parentheses per role, joined by
// OR: the tax-number column equals the tax number and, when an address number
// is given, the address column equals it. A client is also found through its
// delivery address (cli_ndirenv). Only the companies of catalog "empresas"
// compare the tax number trimmed of blanks.
//
// Tax numbers and address numbers are bound values (one "?" each time the
// condition names them, in the order they appear), so a source's statement
// is the same text for every address and is prepared once; a catalog name
// that is not letters and digits is refused with db::Error before any
// statement holds it. Statements name their tables in three parts
// (catalog.dbo.table) and run on a connection to that catalog.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace PurgaNif {

// Empty: every address of the tax number.
using NumeroDireccion = std::optional<std::int32_t>;

// A statement and the values of its "?" in order.
struct Sentencia {
  QString sql;
  db::Params valores;
};

// The model tables of catalog "Modelos", in the order they are asked.
const QStringList& TablasModelos();

// Whether the name can be a catalog of the server: letters and digits only.
bool NombreCatalogoValido(const QString& nombre);

Sentencia SqlEmpconta(const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlComuneros(const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlModelo(const QString& tabla, const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlCuentasAnuales(const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlRentaDeclarantes(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlRentaFamiliares(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlNominaEmpresas(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlNominaOperarios(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlEmpresas(const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlMayor(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlDiario(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida);
// One statement serves both modes.
Sentencia SqlFijos(const QString& catalogo, const QString& nif, NumeroDireccion ndir);
Sentencia SqlClientes(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlDocBaja(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlDocMat(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida);
Sentencia SqlDocTrans(const QString& catalogo, const QString& nif, NumeroDireccion ndir, bool rapida);

// The company number of an accounting database: the digits of its name read
// in order ("TnCon7" gives 7, "TnBrelt0012" gives 12); 0 when it has none.
std::int32_t NumeroDeCatalogo(const QString& nombre);

// The catalogs whose names vary, read once when the purge window opens.
struct Catalogos {
  // "Renta" and the last two digits of the year before the working year,
  // when the server holds it; else empty.
  QString renta;
  // The accounting (TnCon..., TnBrelt...) and company (TnEmp...) databases,
  // by prefix without regard to case, sorted.
  QStringList bases;
  // The optional catalogs, read at the same time so that a run asks the
  // server once and not once per address: whether "Modelos" exists, and the
  // income-tax ("Renta" + two digits, the working year down to 2010) and
  // payroll ("Nomina" + two digits, down to 2012) catalogs that exist, newest
  // first. Until `leidos` is set (catalogs not read, or their reading
  // failed) the analysis asks the server each time.
  bool leidos = false;
  bool modelos = false;
  QStringList rentas;
  QStringList nominas;
};
// `cadena`: a connection string of the server (ConexionEmpresa). Raises
// db::Error when the server cannot tell whether a catalog exists: an unknown
// answer never counts as "not used".
Catalogos CargaCatalogos(const QString& cadena, std::int32_t ejercicio);
// The catalogs prefijo + the last two digits of each year from `ejercicio`
// down to `desde` that the server holds, newest first; db::Error as above.
QStringList CatalogosExistentes(const QString& cadena, std::int32_t ejercicio, const QString& prefijo, int desde);

enum class ClaseCatalogo { Otro, Contabilidad, Estimacion, Empresa };
ClaseCatalogo Clase(const QString& nombre);

// Whether the server holds the catalog; db::Error when it cannot tell.
bool ExisteCatalogo(const QString& nombre, const QString& cadena);

}  // namespace PurgaNif

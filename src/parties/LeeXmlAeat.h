#pragma once
// The tax agency's reference lists, read from XML files of the data folder
// into memory once at start-up: countries and street-type abbreviations
// ("paises347.xml"), member states of the European Union ("paisesintra.xml")
// and commercial registries ("registro.xml"). Every list element's children
// carry the code in the attribute "Clave" and the name as their text.
//
// A missing or malformed file does not stop the program: the user is told
// which file, and the lists not read stay empty (their look-ups then say that
// the catalog could not be read). The files come from a shared folder at every
// start, so none is trusted: a file over 1 MB, one that is not well-formed
// anywhere (also after its lists) or one whose entities would expand beyond a
// small bound is refused with its name; names are read without recursion.

#include <QString>
#include <vector>

namespace LeeXmlAeat {

struct ElementoCatalogo {
  QString Clave;
  QString Nombre;
};
using Catalogo = std::vector<ElementoCatalogo>;

enum class Tipo { Paises, Siglas, PaisesIntra, Registros };
const Catalogo& Tabla(Tipo tipo);
// The table a type word of the pick list names ("PAISES", "SIGLAS",
// "PAISES INTRACOMUNITARIOS", "REGISTROS MERCANTILES"); nullptr for others.
const Catalogo* TablaDeTipo(const QString& tipo);

// Loads the lists from the folder (a data-folder path as the program keeps it).
void CargaXmlAeat(const QString& carpeta);
// Empties every list (tests).
void Vacia();

// The folder start-up reads: the office's data folder when it holds the
// countries file, else the catalogs that ship with this edition
// (MORVAN_CATALOGOS, else the installation's data/catalogos/<year>).
QString CarpetaCatalogos(const QString& rutaInf, const QString& ejercicio);
// What start-up calls: CargaXmlAeat on CarpetaCatalogos(rutaInf, MMain::Ejercicio).
void CargaCatalogosInicio(const QString& rutaInf);

// Look-ups: the code upper-cased and compared exactly; `nombre` receives the
// name of the first entry found.
bool ExistePais(const QString& codigo, QString& nombre, bool avisar);
bool ExistePaisIntracomunitario(const QString& codigo, QString& nombre, bool avisar);
bool ExisteSigla(const QString& codigo, QString& nombre);
bool ExisteRegistroMercantil(const QString& codigo, QString& nombre, bool avisar);

}  // namespace LeeXmlAeat

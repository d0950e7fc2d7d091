#pragma once
// Lays out a new office under the root folder of the path mapping: the
// workstation folder "c:\tornalw", the base folder "c:\Tornal" with its data
// folder and the program folders, the shared catalogs on the server with their
// reference rows, and one demo company ready to be opened. Every step looks
// first and leaves what exists as it is, so running it again changes nothing;
// only the report definitions of the program folders are brought up to the
// shipped ones, a user's changed copy kept beside (docs/REPORTS.md).

#include <QString>
#include <QStringList>

namespace Instalacion {

inline const QString CarpetaBase = QStringLiteral("c:\\Tornal");
inline const QString CarpetaDatos = QStringLiteral("c:\\Tornal\\datos");

struct Opciones {
  // "pg:<conninfo>" for a PostgreSQL server; empty for the embedded server in
  // the folder "servidor" of the data folder.
  QString servidor;
  // The repository's data folder: catalogs/, scripsF/ and actualiza/.
  QString datos;
  // The build folder of the programs (Morvan21, Morvan20); empty to copy none.
  QString programas;
  // The office's access and deletion keys; empty keeps the key in force.
  // Both are set, or neither.
  QString claveAcceso, claveBorrado;
  // On a PostgreSQL server: the office's group role (empty: the setting,
  // "morvan" by default) and a workstation's login to add to it (empty: none).
  QString grupo{}, puesto{};
  // The software developer's tax number that opens every platform document
  // number (9 characters); empty keeps the one in force.
  QString nifDesarrollador{};
};

// The server of the office: the option given, or the embedded server folder.
QString Servidor(const Opciones& opciones);

// Installs the office. True when everything is in place; what was done (and
// what failed) is added to the report.
bool Instala(const Opciones& opciones, QStringList& informe);

// The demo company's code, name and tax number.
inline constexpr int EmpresaDemo = 1;
inline const QString NombreEmpresaDemo = QStringLiteral("ASESORIA DEMO SL");
inline const QString NifEmpresaDemo = QStringLiteral("B12345674");
// The demo company's accounting company (catalog "TnCon" + number).
inline constexpr int EmpresaContaDemo = 1;

}  // namespace Instalacion

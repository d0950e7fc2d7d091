#pragma once
// The register clean-up in tax-number mode ("Depuración de Nifs"): the
// register rows without a tax number are deleted, every address given more
// than once (two or more rows of one tax number and address number, as
// databases brought from the old server may carry them) is settled by the
// user choosing the row to keep, and numeric country codes become country
// keys.
//
// The run holds the maintenance guard over every company. The deletion of
// the rows without tax number is one transaction, each settled address one
// (its rows deleted and the kept one written back through the register
// class), the country repair one. Statements run on the register class's
// connection (MMain::ConexionEmpresasCopia); the countries are read on
// MMain::ConexionCOMUN.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace PurgaNif {

struct ParDuplicado {
  QString nif;
  std::int32_t ndir = 0;
};

// The rows whose tax number is null, empty or blanks only go; the rows deleted.
long long BorraSinNif(db::Connection& registro);

// The addresses held by more than one row, by tax number and address number.
std::vector<ParDuplicado> ParesDuplicados(db::Connection& registro);

// The chooser's statement: every column of the rows of one pair (two
// parameters, tax number and address number).
QString SentenciaPar();

// The rows of a pair as the chooser showed them, every column, and the one
// double-clicked.
struct Eleccion {
  std::vector<std::vector<QVariant>> mostradas;
  std::size_t elegida = 0;
};
enum class Resolucion { Resuelto, Cambiado };
// Settles the pair with the chosen row: inside one transaction the pair's
// rows are read again (Cambiado, nothing written, when they are no longer
// those shown), deleted, and the chosen row written back as the pair's only
// row by clsDirConBrelt::Grabar (a new row: not withdrawn, empty country
// "ES"). A failing statement raises db::Error with nothing changed.
// Runs on the register class's connection, db::pooled(ConexionEmpresasCopia).
Resolucion ResuelvePar(const ParDuplicado& par, const Eleccion& eleccion);

// The key of a numeric country: the Clave of the first row of Pais whose
// Codigo is the code as text; empty when there is none.
QString ClavePais(db::Connection& comun, const QString& codigo);
// Every numeric country of the register becomes its key (or empty text);
// the rows changed.
long long CorrigePaises(db::Connection& registro, db::Connection& comun);

struct NifsDepurados {
  bool ocupada = false;  // refused: another workstation works with a company
  QStringList equipos;
  long long sinNif = 0;       // rows without tax number deleted
  std::size_t pares = 0;      // pairs offered to the chooser
  long long paises = 0;       // countries repaired
  bool interrumpido = false;  // a pair could not be settled: the run ended there
};
// The whole run: `elige` is called once per pair, in tax-number order, and
// returns when the user has settled the pair or left it as it was (true), or
// when settling it failed and its rows stayed as they were (false: the run
// ends there). A failing statement raises db::Error: the step in hand is
// undone, the ones before stay done.
NifsDepurados DepuraNifs(db::Connection& empresas, db::Connection& registro, db::Connection& comun,
                         const std::function<bool(const ParDuplicado&)>& elige);

// "NO existen Nif/Cif Duplicados" or "Proceso de depuración Terminado".
QString MensajeNifs(std::size_t pares);
// The chooser's refusal when another workstation changed the pair meanwhile.
QString MensajeParCambiado();

}  // namespace PurgaNif

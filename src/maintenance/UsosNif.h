#pragma once
// Where a tax number, or one of its addresses, is used across the server:
// the accounting companies and co-owners of Rakoval, the tax models, the
// income-tax and payroll catalogs, this program's companies, and every
// accounting and company database. Quick mode stops at the first reference
// (the purge runs ask it once per address); full mode reads every source and
// adds one line per reference to the state list of the purge window.
//
// Each source runs on a connection to its own catalog (an embedded
// connection attaches only a few catalogs at a time), reached from the
// server of the connection string given. A catalog whose existence the
// server cannot tell ends the analysis with db::Error: nothing counts as
// unused on an unknown answer, and no catalog is skipped.

#include "maintenance/FuentesDireccion.h"

#include <QStandardItemModel>
#include <QString>

namespace PurgaNif {

// The state list: a hidden running number, then "Empresa", "NDir",
// "Cliente", "NDir", "Apte/Exped", "NDir", "Tipo", "Apli".
void PreparaListaEstado(QStandardItemModel& lista);
// Appends a line numbered on from the lines already there.
void AnadeLineaEstado(QStandardItemModel& lista, const QStringList& ochoTextos);

// The same connection string on another catalog of its server.
QString CadenaCatalogo(const QString& cadena, const QString& catalogo);

struct Entorno {
  QString cadena;              // a connection string of the server (ConexionEmpresa)
  std::int32_t ejercicio = 0;  // the working year
  Catalogos catalogos;         // CargaCatalogos, read when the window opens
};

// The income-tax catalogs that exist, newest first: "Renta" and the last two
// digits of each year from the working year down to 2010. The payroll ones:
// "Nomina", down to 2012.
QStringList CatalogosRenta(const Entorno& e);
QStringList CatalogosNomina(const Entorno& e);
// Whether the server holds the tax models' catalog "Modelos".
bool ExisteModelos(const Entorno& e);
// (The three: from the catalogs read with the environment once they are
// read, else asked of the server.)

// Whether anything refers to the tax number (every address of it when ndir
// is empty). Full mode (rapida false) fills `lista` (emptied first when ndir
// is empty; else the lines are appended); quick mode adds nothing.
bool BuscaUsosNif(const Entorno& e, const QString& nif, NumeroDireccion ndir, bool rapida,
                  QStandardItemModel* lista = nullptr);

}  // namespace PurgaNif

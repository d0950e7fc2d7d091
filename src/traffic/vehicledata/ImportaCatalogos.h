#pragma once
// The import of the valuation catalogues (tables Vehiculos, VehiculosGA and
// VehiculosCM of "empresas", shared by every company) from the file the
// user chooses, and the logic of the window frmImpor, without widgets.
//
// The run prepares the three tables (an outdated one is rebuilt), asks when
// the national catalogue has rows, then copies the national catalogue and the
// regional one of the company's province in one transaction: a failure leaves
// the catalogues as they were. A second run, on this or another workstation,
// waits for the first (db::RunLock).

#include "db/Database.h"
#include "traffic/vehicledata/FuenteCatalogo.h"

#include <QString>
#include <functional>

class frmImporLogica {
 public:
  enum class Resultado { EnCurso, NoAbre, NoCorrecta, Cancelado, Terminado, Fallido };

  frmImporLogica(db::Connection& principal, FuenteCatalogo& fuente) : c_(principal), fuente_(fuente) {}

  // Each row copied: its first three columns joined by a blank.
  std::function<void(const QString&)> Progreso;
  // Lets the window's pending events run (after each row).
  std::function<void()> Bombea;

  // The start step from the opening of the file on: its messages, then the
  // run. While a run is in progress another start does nothing (EnCurso).
  Resultado Actualiza(const QString& ruta);
  bool enCurso() const { return enCurso_; }

  // The regional catalogue of a province (the first two digits of the
  // company's postcode).
  static QString TablaRegional(const QString& provincia);
  // Drops and creates the catalogues that are missing or outdated.
  static void PreparaTablasCatalogo(db::Connection& c);
  // Empties T and fills it from the source table, values by the destination
  // column's type; a missing or empty source table leaves T alone. Returns
  // the rows copied.
  long CopiaTabla(const QString& tabla, const std::optional<FuenteCatalogo::Tabla>& origen);

 private:
  db::Connection& c_;
  FuenteCatalogo& fuente_;
  bool enCurso_ = false;
};

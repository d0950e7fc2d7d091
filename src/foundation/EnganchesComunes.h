#pragma once
// Entry points that the common routines of this layer need from layers above
// it: the report engine, the pick window over a statement and the desktop's
// program for a file. The layers above fill them at start; until then each
// has a stand-in, so the routines still run (and tests replace them).

#include "foundation/TorRCom.h"

#include <QString>
#include <cstdint>
#include <functional>

class QObject;
namespace db {
class Connection;
}

namespace ComunF {

// A report to preview or print over work tables of a connection.
struct PeticionInforme {
  QString tabla1;                  // first work table; nothing is printed when it has no row
  db::Connection* conexion = nullptr;
  QString informe;                 // report file name in the reports folder, e.g. "LDiscrepa.rpt"
  bool vistaPrevia = false;
  QObject* padre = nullptr;        // the window that asked
  QString ordenacion;              // sort fields, comma-separated; empty for none
  bool reubicar = false;
  QString tabla2, tabla3, tabla4;  // further work tables; empty when not needed
  int copias = 1;
  // Formula fields: each name receives the value at the same index (from 1).
  TorRCom::Vector formulas;
  TorRCom::Vector valores;
};

struct EnganchesComunes {
  // The report engine. Stand-in: says that the listing cannot be printed yet.
  std::function<void(const PeticionInforme&)> ImprimeInforme;
  // The pick window over a statement (first column the code) on a connection
  // string, sorted by its first column, with the caption and the column
  // alignments ("I" left, "D" right, comma-separated). Writes the chosen code
  // into the control's "text" property; empty or "-1" when nothing was chosen.
  // Stand-in: nothing is chosen.
  std::function<void(QObject* campo, const QString& sql, const QString& cadena, const QString& titulo,
                     const QString& alineaciones)>
      AbreElegir;
  // Opens a file with the desktop's program for its kind. Stand-in: the
  // desktop services; false when the file could not be handed over.
  std::function<bool(const QString& fichero)> AbreDocumento;
};
EnganchesComunes& GanchosComunes();

// Through the entry points, or their stand-ins when not filled.
void ImprimeInforme(const PeticionInforme& peticion);
void AbreElegir(QObject* campo, const QString& sql, const QString& cadena, const QString& titulo,
                const QString& alineaciones);
bool AbreDocumento(const QString& fichero);

}  // namespace ComunF

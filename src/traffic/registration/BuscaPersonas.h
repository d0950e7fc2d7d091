#pragma once
// The lookup of a person of the address register by tax number that the
// registration windows share: a first-surname prefix (under 7 characters,
// not a number) opens the persons picker, taken literally; a number under 9
// digits is completed with its control letter; "0" is no person; a tax
// number not in the register offers its creation in the address window.

#include "db/Database.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace registro {

struct Persona {
  QString nif, nombre;
  int ndir = 0;
  QString nifAlEntrar;  // the tax number the field held when it got the focus
};

class BuscaPersonas {
 public:
  explicit BuscaPersonas(db::Connection& principal) : p_(principal) {}

  // The persons picker over a first-surname prefix: the chosen tax number
  // and address number, nothing when cancelled.
  std::function<std::optional<std::pair<QString, int>>(const QString& prefijo)> EligePersona;
  // The tax-number validator's completion (the control letter appended).
  std::function<QString(const QString& nif)> CompletaNif;
  // The address window on a tax number (to create it).
  std::function<void(const QString& nif)> AbreDirecciones;
  // The program's windows in the three above.
  void InstalaVentanas();

  // The full name of a register person, nothing when none.
  std::optional<QString> Nombre(const QString& nif, int ndir);
  // Completes and looks up a person; true when it may stand. Silent: only
  // the name is read, and the result is true.
  bool Busca(Persona& p, bool silencioso);
  // Enter in a tax-number field: the address number is cleared when the
  // text changed; false (the Enter swallowed) when the lookup failed and
  // the text is not "0".
  bool Intro(Persona& p);

 private:
  db::Connection& p_;
};

}  // namespace registro

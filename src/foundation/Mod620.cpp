#include "foundation/Mod620.h"

namespace Mod620 {

void SeparaNombre(QString& nombre, const QString& nif, QString& ape1, QString& ape2, QString& nom) {
  ape1.clear();
  ape2.clear();
  nom.clear();
  nombre = nombre.trimmed();
  const bool fisica = nif.isEmpty() || QStringLiteral("0123456789XxYyZz").contains(nif.at(0));
  if (!fisica) {
    ape1 = nombre;
  } else if (const int coma = nombre.indexOf(','); coma >= 0) {
    const QString apellidos = nombre.left(coma);
    const int blanco = apellidos.indexOf(' ');
    if (blanco < 0) {
      ape1 = apellidos;
    } else {
      ape1 = apellidos.left(blanco).trimmed();
      ape2 = apellidos.mid(blanco + 1).trimmed();
    }
    nom = nombre.mid(coma + 1).trimmed();
  } else if (const int blanco = nombre.indexOf(' '); blanco < 0) {
    ape1 = nombre;
  } else {
    ape1 = nombre.left(blanco);
    const QString resto = nombre.mid(blanco + 1).trimmed();
    const int otro = resto.indexOf(' ');
    if (otro < 0) {
      ape2 = resto;
    } else {
      ape2 = resto.left(otro);
      nom = resto.mid(otro + 1).trimmed();
    }
  }
  ape1.replace('.', ' ');
  ape2.replace('.', ' ');
  nom.replace('.', ' ');
}

}  // namespace Mod620

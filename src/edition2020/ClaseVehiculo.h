#pragma once
// The class text of the 2020 edition's form 05: the vehicle's four-character
// class code followed by what its two halves mean, from the description
// tables VCons (the first two characters) and VUtil (the last two) of the
// common catalog (MMain::ConexionCOMUN). The 2021 edition has none of it.

#include <QString>

namespace Mod06 {

// A blank and the trimmed description of the code in `tabla` ("VCons" or
// "VUtil"); a NULL description gives a single blank, a code not found the
// empty text.
QString DescripcionCodigo(const QString& tabla, const QString& codigo);

// The code, the VCons description of its first two characters and, unless
// its last two are "00", the VUtil one of those; all in upper case.
QString DescripcionClaseVehiculo(const QString& codigo);

}  // namespace Mod06

namespace edicion2020 {

// The class code of a vehicle as the writer passes it: Ref_Clasif as four
// digits with leading zeros; a text that is not a number stays as it is.
QString CodigoClase(const QVariant& refClasif);

// Installs the class text as the form 05 writer's hook (Morvan20's start).
void Instala();

}  // namespace edicion2020

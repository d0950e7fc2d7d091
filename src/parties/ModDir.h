#pragma once
// Small pickers and look-ups over the address register and the country
// table that other windows call: find a person by a free text (name, trade
// name, tax number or telephone) and pick one address, the full name of an
// address, a numeric country code checked against comun.dbo.PAIS, and the
// catalog pick list. Controls are handed in as objects with the properties
// "text" and "Tag", as the entry boxes carry them.
//
// Typed text reaches the statements only as quoted literals, with % and _
// matched as themselves.

#include <QString>

class QObject;

namespace ModDir {

// The person chosen for the control's text: its tax number (also written into
// the control), the address number and the country ("ES" when the row has
// none); the control's Tag becomes the full name. Empty when nothing was
// chosen (the address number is then "0").
QString EligeNif(QObject* control, QString& ndir, QString& pais);
// The full name of an address; address number 0 takes any address of the tax
// number and writes its number back.
QString NombreDireccion(const QString& nif, int& ndir);
// A numeric country code checked against the country table (with a list of
// the countries when the field is empty, "0" or letters).
QString ValidaPais(QObject* control, bool nacionalidad);
// The catalog pick list: "PAISES", "SIGLAS", "PAISES INTRACOMUNITARIOS" or
// "REGISTROS MERCANTILES". Empty when nothing was chosen.
QString ElegirDeXml(const QString& tipo);

// The statements the person search and the country list run (tests read them).
QString SqlEligeNif(const QString& texto, int* orden = nullptr);
QString SqlListaPaises(const QString& texto, int* orden = nullptr);

}  // namespace ModDir

#pragma once
// Ledger accounts typed in the cash-desk and case-file windows: the short
// form with a point ("43.1") expanded to the company's account length, and
// that length, kept per company and year in c:\tornalw\Zerorivu.ini.

#include <QString>
#include <cstdint>

namespace ModExpe {

// The account to use and, in `mensaje`, "Nivel de cuenta Incorrecto" when its
// length is wrong (empty when good). With a point inside the text, the part
// before it is filled with zeros up to `digitos` and the number after it is
// added: 43.1 at 8 gives 43000001. "0" passes unchanged. A part before the
// point that leaves no room (longer than `digitos`, or the whole account
// overflowing) is refused with the same message and the text kept.
QString ExpandeCuenta(const QString& cuenta, std::uint8_t digitos, QString& mensaje);

// The number of digits of the company's ledger accounts (1 to 9): key
// "DgCon" + the working year of section "Emp" + the company. Asked of the
// user until a digit from 1 to 9 is given, then kept.
std::uint8_t PideDigitosCuenta();

}  // namespace ModExpe

#pragma once
// Helpers the tax forms and the electronic invoices share.

#include <QString>

namespace Mod620 {

// Splits a full name into first surname, second surname and given name. The
// name is trimmed in place. For a tax number that begins with a digit or
// with X, Y or Z (either case; an empty one as well) "SURNAMES, NAME" is split
// at the comma (the surnames then at their first blank) and any other name at
// blanks (first word, second word, the rest); a one-word name is all first
// surname. For any other tax number the whole name is the first surname.
// Every "." of the three parts becomes a blank.
void SeparaNombre(QString& nombre, const QString& nif, QString& ape1, QString& ape2, QString& nom);

}  // namespace Mod620

#pragma once
// Text of the Windows era: files and stored values hold one byte per
// character in the Windows-1252 code page.

#include <QByteArray>
#include <QString>

namespace ansi {

// One byte per character; a character outside the code page becomes '?'.
QByteArray encode(QStringView text);
// Every byte gives one character (the five unassigned codes map to the
// control characters of the same number, as Windows does).
QString decode(QByteArrayView bytes);

}  // namespace ansi

#pragma once
// Text of the Windows era: files and stored values hold one byte per
// character in the Windows-1252 code page.

#include <QByteArray>
#include <QString>

namespace ansi {

// One byte per character; a character outside the code page becomes '?'.
QByteArray encode(QStringView text);
// The text as encode writes it, one QChar a byte: a character outside the
// Basic Multilingual Plane (two UTF-16 units, never in the code page) or a
// lone surrogate becomes one '?'. Fixed-width fields are fitted on this, so a
// field of n characters is n bytes on disk.
QString asWritten(const QString& text);
// Every byte gives one character (the five unassigned codes map to the
// control characters of the same number, as Windows does).
QString decode(QByteArrayView bytes);

}  // namespace ansi

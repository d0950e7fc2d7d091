#pragma once
// Text of the Windows era: files and stored values hold one byte per
// character in the Windows-1252 code page.

#include <QByteArray>
#include <QString>

class QIODevice;

namespace ansi {

// One byte per character; a character outside the code page becomes '?'.
QByteArray encode(QStringView text);
// The text of a field as encode writes it, one QChar a byte: a character
// outside the Basic Multilingual Plane (two UTF-16 units, never in the code
// page) or a lone surrogate becomes one '?', and every control character
// (C0, DEL, C1, the line and paragraph separators) a blank, so a field never
// ends a record, feeds a page or sends ESC to a printer. Fixed-width fields
// are fitted on this, so a field of n characters is n bytes on disk.
QString asWritten(const QString& text);
// The control characters of asWritten turned into blanks; with `keepCrLf`
// a CR LF pair stays (a multi-line field that wraps at its line ends).
QString blankControls(const QString& text, bool keepCrLf = false);
// Every byte gives one character (the five unassigned codes map to the
// control characters of the same number, as Windows does).
QString decode(QByteArrayView bytes);
// The encoding of a text file that is not of the code page: "UTF-8" or
// "UTF-16" by its byte-order mark, or "UTF-8" when every byte sequence reads
// as UTF-8 and some character takes more than one byte; the empty text for a
// file of the code page. Reads the device to its end, a megabyte at a time.
QString foreignEncoding(QIODevice& f);
QString foreignEncoding(QByteArrayView bytes);

}  // namespace ansi

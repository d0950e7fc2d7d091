#pragma once
// The plain text of a rich-text (RTF) document: the markup, the font, colour
// and style tables, pictures and other hidden groups dropped; paragraphs and
// line breaks as "\n", tabs as "\t", \'hh as a Windows-1252 character and \uN
// as the character N. A text that is not RTF comes back as it is. Groups are
// followed on a counter, never by recursion, so no depth can break it.

#include <QString>

namespace bolvex {
QString TextoPlanoRtf(const QString& rtf);
}

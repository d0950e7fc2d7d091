#pragma once
// The bytes one outside file (a workbook, an Access table, a model, an XML)
// may materialise while it is read: every reader counts what it holds as it
// reads and refuses the file once past it.

#include <QtGlobal>

namespace presupuesto {

// 1 GB, which holds the largest real catalogue or workbook many times over,
// but never more than half of the address space the program may still take
// when a limit is set on it (a budget past what the program can hold would
// bound nothing), in whole megabytes.
inline constexpr qint64 kNominal = 1024LL * 1024 * 1024;
qint64 PorDefecto();

// The budget in force for every import from outside files: key "Memoria"
// (megabytes) of section "Importacion" of Zerorivu.ini, the default when
// missing or not a number.
qint64 DeImportacion();

}  // namespace presupuesto

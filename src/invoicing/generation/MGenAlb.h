#pragma once
// Quotes turned into delivery notes: every pending quote of the ranges gets a
// new delivery note of the working year that copies its header, lines, long
// texts and stock movements (concepts under stock control only), and the quote
// goes to "EN ALBARAN" with the link to the note.
//
//   std::int32_t primero = 0;   // 0: the next free number
//   MGenAlb::PresupuestosAAlbaranes(1, 999999, 1, 999999, desde, hasta, hoy, "", primero, false, "", "");
//
// One transaction holds the numbering of CabAlb for the whole run: a failure
// leaves every quote and note as it was.

#include <QDate>
#include <QString>
#include <cstdint>

namespace MGenAlb {

// `primero` is the number asked for the first new note (0: the next free
// one); it is 0 afterwards. A quote numbered 0 is converted too, under the
// next free number. Shows "No existen presupuestos en el rango especificado"
// when nothing is pending, and how many quotes chosen were left because another
// workstation converted them or changed their state meanwhile; returns the
// number of notes made.
int PresupuestosAAlbaranes(std::int32_t numI, std::int32_t numF, std::int32_t cliI, std::int32_t cliF,
                           const QDate& fecI, const QDate& fecF, const QDate& fechaAlbaran, const QString& serie,
                           std::int32_t& primero, bool soloMarcados, const QString& serieI, const QString& serieF);

}  // namespace MGenAlb

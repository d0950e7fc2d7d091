#pragma once
// The private visa application's PDF form: a first sheet with the applicant
// and seven vehicle lines, repeated as often as the case file's RelVeh list
// needs (lines / 7 + 1 sheets), and a closing sheet with the consents, the
// place and the date. The templates "P1SolicVisAutTranAux.pdf" (fields
// prefixed "P1") and "P2SolicVisAutTranAux.pdf" come from the program's
// "plantillas" folder; each sheet is a copy of the first with its fields
// renamed "P<n>...", and the sheets and the closing sheet are merged in order
// into "c:\tornalw\SolicVisAutTranAux.pdf". The FDF beside it
// ("SolicVisAutTranAux.fdf") holds the values of the case file's Transpor1
// row and vehicle lines; the filled copy is then opened.
//
// The old merged form is deleted first and every step is checked: when one
// fails the user is told, the working copies go and nothing is opened.

#include <QString>
#include <cstdint>

namespace db {
class Connection;
}

namespace transporte {

// The number of sheets of the vehicle lines: 0 to 6 lines give 1, 7 give 2.
inline int HojasVisadoPrivado(int lineas) { return (lineas < 0 ? 0 : lineas) / 7 + 1; }

// Writes the FDF of the case file at `rutaFdf` naming `pdf` as its target;
// the number of vehicle sheets.
int EscribeFdfVisadoPrivado(db::Connection& c, std::int32_t expediente, const QString& rutaFdf,
                            const QString& pdf = QStringLiteral("SolicVisAutTranAux.pdf"));

// The whole print of the stored application; the filled copy's path, or an
// empty text when it failed (told).
QString GeneraPdfSolicitudVisado(db::Connection& c, std::int32_t expediente);

}  // namespace transporte

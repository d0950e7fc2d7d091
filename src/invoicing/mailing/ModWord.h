#pragma once
// The letters of the mail merge, merged by the program itself: a model
// document (.odt or .docx) whose merge fields name columns of the merge data
// (ODT database fields `text:database-display`, by column name; DOCX
// `MERGEFIELD` fields, simple and complex) is repeated once per row, in the
// rows' order, with a page break between copies, each copy with its fields
// replaced by the row's values. The result is written beside the merge data
// ("fusion.odt" or "fusion.docx" in c:\tornalw) under a temporary name and
// moved into place when complete, then opened with the desktop's program.
//
// A ".doc" model is refused: it has to be saved as .docx or .odt first.
// The e-mail option builds a "mailto:" address with the rows' addresses as
// blind copies and hands it to the desktop.

#include "files/Presupuesto.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace ModWord {

// The rows to merge: column names and, per row, one text per column.
struct DatosCombinacion {
  QStringList columnas;
  std::vector<QStringList> filas;
};

// The kind of a model by its extension: "odt", "docx", or empty for any other.
QString TipoModelo(const QString& modelo);

// The merge field names the model uses, in the order they appear (repeated
// names once). Throws TorRCom::Error when the model cannot be read, naming
// it: a damaged package, a body that is no XML (with its part and place),
// or one whose reading takes more than `presupuesto` bytes at once (each
// buffer counted by its size before it is made: the entries as they are
// inflated, the body's text, its reader and the pieces cut from it).
QStringList CamposModelo(const QString& modelo, qint64 presupuesto = presupuesto::DeImportacion());

// Merges the model over the rows into `salida` (same kind as the model).
// Throws TorRCom::Error with the reason (unreadable model, a field that names
// no column, a file that cannot be written); nothing is left at `salida` then
// but what was there before.
void CombinaDocumento(const QString& modelo, const DatosCombinacion& datos, const QString& salida,
                      qint64 presupuesto = presupuesto::DeImportacion());

// The output of a merge: "fusion." + the model's kind in c:\tornalw.
QString RutaSalida(const QString& modelo);

// True when the model is of a kind the merge takes; else the message (a
// ".doc" model is asked to be saved as .docx or .odt) and false.
bool ModeloAdmitido(const QString& modelo);

// The run of a merge with its messages: a ".doc" model or any other kind is
// refused with a message; an error is shown with its reason. The result is
// opened with the desktop's program. True when the letters were written.
bool CombinaCorrespondencia(const QString& modelo, const DatosCombinacion& datos);

// Opens the model with the desktop's word processor for editing and lists
// the field names the merge data offers (`columnas`). False (after a message)
// when the model is of a kind that cannot be merged or cannot be opened.
bool AbrePlantillaWord(const QString& modelo, const QStringList& columnas);

// "mailto:?bcc=a;b": each address trimmed, a row without one leaves an empty
// entry between two ";".
QUrl DireccionCorreo(const QStringList& correos);

// Hands the address to the desktop's mail program. False when it could not.
bool ListaEmails(const QStringList& correos);

}  // namespace ModWord

#pragma once
// What the ledger extract window asks of the accounting journal: the years of
// the journal, the alert of an account, the chart test of an account, the
// notes kept on an account or an entry (table "Notas" of the maker's catalog,
// also the storage of the notes viewer), the document attached to a journal
// line, the customer account of a tax id, and four empty hooks.
//
// Documents lie under the accounting data folder (MMain::RutaCon):
// "<RutaCon>\TnDoc\Zerorivu\<TnCon|TnBrelt><EmpresaConta>\" for electronic
// invoices, by the linked company's accounting program (AplicacionConta) and
// number (EmpresaConta). A path from the journal that leaves that folder, or
// that holds "..", is refused with a message.

#include "db/RecordSave.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QWidget;

namespace ModExtracto {

// The program's application code: the notes' default application.
inline const QString kAplicacion = QStringLiteral("F");

// The working year first, then the journal's earlier years, newest first.
QStringList Ejercicios();
void CargaEjercicios(QComboBox* combo);

// The alert text of an account ("Mayor".May_Alerta; empty when none).
QString LeeAlerta(const QString& cuenta);
// Shows the alert on the window's balloon tip "tnAlerta", or hides it.
void AlertaCuenta(const QString& cuenta, QWidget* ventana);

// Whether the chart has the account's group of five ("43" -> "43000") marked
// "Plan_per" = "S".
bool EsCuentaPlan(const QString& cuenta);

// ---- notes (catalog tornal, MMain::ConexionComun) ---------------------------------
// The note of an entry (apunte above 0) belongs to the entry's fiscal year:
// ejercicio, or the working year when 0.
// Fills texto with the note; answers true when there is none (a new note).
bool LeeNotas(const QString& empresa, const QString& aux, QString& texto, std::int32_t apunte,
              const QString& aplicacion = QString(), int ejercicio = 0);
// Inserts (nueva) or updates the note; answers the rows written, so that a
// note removed meanwhile by another window is noticed (0).
long long GrabaNotas(const QString& empresa, const QString& aux, const QString& texto, bool nueva,
                     std::int32_t apunte, const QString& aplicacion = QString(), int ejercicio = 0);
// Updates a stored note that a window showed with the text `cargado`, through
// the record save: a note another workstation changed meanwhile is not
// written over (Conflict), one deleted meanwhile is not written (Missing).
db::RecordSave GuardaNotaMostrada(const QString& empresa, const QString& aux, const QString& cargado,
                                  const QString& texto, std::int32_t apunte, const QString& aplicacion = QString(),
                                  int ejercicio = 0);
// Asks "¿Está seguro de Borrar las Notas?" unless sinPregunta; true when deleted.
bool BorraNotas(const QString& empresa, const QString& aux, std::int32_t apunte, bool sinPregunta,
                const QString& aplicacion = QString(), int ejercicio = 0);

// ---- documents of a journal line ----------------------------------------------------
// The documents folder (local path).
QString CarpetaDocumentos();
// The folder of this company's electronic invoices, as a Windows-era path
// below the documents folder.
QString CarpetaDudereas();
// A path below the documents folder, or empty (and the reason in error) when
// it holds ".." or leads outside it.
QString RutaSegura(const QString& ruta, QString* error);
// Kinds "E" (electronic invoice), "G" (under the documents folder), "S"
// (folder and file as stored); any other kind does nothing.
void VerDocumentoApunte(const QString& tipo, const QString& fichero, const QString& carpeta);
// Renders the XML invoice with "duderea.xsl" into "ver.html" and opens it;
// false (after a message) when it cannot.
bool VerDudereaElectronica(const QString& fichero, bool componer);
// The transformation alone: no network, no external entities, no files
// written by the style sheet; the page replaces `html` atomically.
bool TransformaXml(const QString& xml, const QString& xsl, const QString& html, QString* error);

// The first client account ("430...") of a tax id; empty when none.
QString CuentaClientePorNif(const QString& nif, std::int32_t ndir = 0);

// ---- empty hooks of the extract window ------------------------------------------------
bool ValidacionVacia(const QString& prefijo);
bool TeclaVacia(std::int16_t tecla, std::int16_t shift, bool& siguiente, bool& anterior);
void AccionVacia(const QString& texto, const QString& valor);
QString TextoVacio(std::int16_t marca, const QString& cuenta, const QString& ejercicio);

}  // namespace ModExtracto

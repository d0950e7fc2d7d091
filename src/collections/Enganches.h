#pragma once
// Entry points of this area that later windows provide, and the seams that let
// a test stand in for a modal window. Each starts empty; callers fall back to
// the default (the real window, or a stand-in that says the window is not
// there yet).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>

class QWidget;
namespace db {
class Connection;
}

namespace collections {

struct Enganches {
  // Shows a finished print file in the text preview (font 11, no print
  // button) and returns when the user closes it. Default: FrmLista, modal.
  std::function<void(const QString& ruta)> VistaPreviaRecibos;
  // Shows a merged template (Formatrec::SacaPlantilla) in place of the text
  // preview: the document and the marker it would seek (empty: none).
  std::function<void(const QString& documento, const QString& marcador)> VistaPreviaCombinado;
  // frmlSobExp.ImpresionSobrePla: the envelope of a range of case files from a
  // text template (first, last, template path, preview).
  std::function<void(std::int32_t, std::int32_t, const QString&, bool)> ImpresionSobrePla;
  // "Opciones Norma 32" (FrmOp32, modal): the file order number and the
  // expenses clause of a bills file. Default: 1 and "0", its own defaults.
  std::function<std::pair<std::int16_t, QString>()> OpcionesNorma32;
  // An invoice whose header row (totals, payments on account, payment
  // state) a routine has written and committed: the window showing it shows
  // it again. Raised by AvisaDudereaCambiada only; filled at start-up.
  // Default: nothing.
  std::function<void(std::int32_t numero, const QString& serie, std::int16_t ejer)> DudereaCambiada;
  // The remittance file window, modal over the review window. Default: the
  // window itself (Frmgendis); a test puts a recorder here.
  std::function<void(QWidget*)> AbreFicheroRemesa;
  // The remittance posting window (frmTraFacSop), modeless; filled at start-up.
  // Default: a message that the window is not available.
  std::function<void(QWidget*)> AbreTraspasoRemesa;
  // The range-marking window (FrmSopRan), modal; returns its IndOpt (10: it
  // marked nothing). Default: the stand-in, and 10.
  std::function<int(QWidget*)> AbreMarcarRangos;
  // The remittance listing window (Frmrelsop), modeless. Default: the stand-in.
  std::function<void(QWidget*)> AbreRelacionSoporte;
  // The company banks a remittance may collect through, as the invoice
  // routines list them ("1 -NAME-ES91***051332 [572.001]"), only banks with a
  // numeric entity. Default: none.
  std::function<QStringList()> BancosSoporte;
  // Posting hand-over: this workstation's rows of TblCtbl emptied (or the
  // table made), one invoice listed, the listed invoices posted (filled at
  // start-up with the posting run). Default: nothing.
  std::function<void()> CreaTblCtbl;
  std::function<void(const QString& serie, std::int32_t numero, std::int16_t ejer)> AnadeTblCtbl;
  std::function<void()> ContabilizaTblCtbl;
  // The payment state of an invoice taken out of the remittance in
  // preparation, from its total and payments (invoice routines), on the
  // company connection. Default: nothing.
  std::function<void(std::int32_t numero, const QString& serie, std::int16_t ejer)> RecalculaEstadoPago;
  // F1 anywhere in the window opens the manual at its page. Default: nothing.
  std::function<void(QWidget*)> TeclaAyuda;
};
Enganches& Ganchos();

// Every routine that writes an invoice's header row (its totals, payments on
// account or payment state) calls this with the connection it wrote on:
// DudereaCambiada is raised once per invoice after that transaction commits,
// never when it rolls back (at once when the write was outside one).
void AvisaDudereaCambiada(db::Connection& c, std::int32_t numero, const QString& serie, std::int16_t ejer);

}  // namespace collections

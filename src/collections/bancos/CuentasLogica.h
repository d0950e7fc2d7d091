#pragma once
// Two small tools around Spanish bank accounts: the check-digit calculator
// (frmDigitoControl: check digits and IBAN, nothing stored) and the list of
// incidences the account review at company open left for this workstation
// (FrmCompCta: the workstation's rows of compcc, printed or exported to the
// spreadsheet "Errctaban.xlsx" in the maker's folder).

#include "db/Database.h"

#include <QString>

namespace collections {

// What the calculator shows.
struct DigitoControl {
  QString txtBan, txtCta;                    // typed: bank code, account number
  QString txtB, txtDC, txtC, TxtIban, Tnomban;  // results

  // Enter in the account field. False (with "Debe especificar la cuenta del
  // Banco.") when a bank was given without account.
  bool PasoCuenta();
  // TxtIban from bank, check digits and account (asks before replacing a
  // different IBAN).
  void CalculaIban();
  void Limpia();
};

namespace FrmCompCtaLogica {
// The incidence list of this workstation, with the bound values in `params`;
// conConceptos keeps the clients with a periodic charge line current in the
// working year.
QString Sentencia(bool conConceptos, db::Params& params);
// "Listado de incidencias en la adaptación de ctas bancarias. Empresa: " ...
QString TituloListado();
// The spreadsheet's path: "Errctaban.xlsx" in the maker's folder.
QString FicheroExcel();
// Writes the list into sheet "Incidencias" of FicheroExcel (replacing it) and
// opens it with the desktop. False when it could not be written.
bool ExportaExcel(bool conConceptos, bool abrir = true);
}  // namespace FrmCompCtaLogica

}  // namespace collections

#pragma once
// The duplication of an invoice: its header (totals copied, owed and not
// posted), lines, extra text lines and stock movements copied under a new
// series, number and date of the working year. The four copies and the check
// that the new number is still free run in one transaction on the open
// company connection, under the numbering of CabFac: all or nothing.

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

class frmDupFacLogica {
 public:
  // The fields as typed.
  QString Txtser1, txtEjer, Txtcod1;  // origin series, year, number
  QString Txtser2, txtCod2;           // destination series and number
  QDate txtFecFac;                    // new date (invalid: empty)
  bool chkFecCon = false;             // lines keep their own dates

  // Empties both series and numbers, the working year into the origin year,
  // the check box from "MantenerFecConce" of the company's section.
  void IniciaCampos();
  // A year typed with fewer than four characters, formatted with "2000".
  static QString FormateaEjercicio(const QString& texto);
  // The hint of the number to create: the next number of the destination series.
  std::int32_t SerieACrear() const;

  // The checks (fields 1 to 5, or all); shows the first failure's message and
  // returns the field at fault, 0 when valid.
  int ValidaDuplicado(int campo, bool todo);
  // The query of the invoice picker "Selección de Zerorivu".
  QString SentenciaEligeDuderea(QVariantList& params) const;

  // Writes the copy; false (with the message) when the new number was taken
  // meanwhile. Writes "MantenerFecConce" afterwards.
  bool Duplica();

  static bool ExisteDuderea(std::int32_t numero, const QString& serie, std::int32_t ejer);

  // The invoice picker: fills Txtcod1 and Txtser1 from the chosen row
  // (nothing chosen: Txtcod1 empty).
  static std::function<void(frmDupFacLogica&)>& EligeDuderea();
};

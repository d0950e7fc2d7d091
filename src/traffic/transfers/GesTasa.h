#pragma once
// The stock book of the prepaid traffic fees (table FicTasas of the company):
// the logic of the window frmGesTasa, without widgets. The filter's
// conditions, the check of a fee against the case file it is given to, the
// save of a row's holder, the deletion of a fee or of a whole settlement
// under the deletion key and the summary of the free fees by type.
//
// A save of a case-file number other than 0 runs the same checks as Enter
// in the case-file field; 0 frees the fee. The deletions remove only free
// rows, so a fee another workstation assigned meanwhile stays.

#include "db/Database.h"

#include <QString>
#include <array>

class frmGesTasaLogica {
 public:
  // The grid's statement: its columns, the condition ("" or " WHERE ..."),
  // ordered as the stock book is read.
  static QString Sentencia(const QString& condicion);
  // The filter box's item 0 "Ejercicio actual", 1 "Todas", 2 "Sin asignar"
  // (during the summary "Ejer. Anteriores"): the condition with its values.
  static QString Condicion(int item, bool resumen, int ejercicio, db::Params& valores);

  explicit frmGesTasaLogica(db::Connection& empresa) : c_(empresa) {}

  // The current row of the grid.
  struct Fila {
    int lin = 0;
    QString autoli, tasa;
    int grupo = 0;
    QString tipo;
    int expe = 0;
  };

  // Whether the fee may go to the case file (its procedure kind and the fee
  // its document already holds); false after the message.
  bool CompruebaTasaExpediente(int expediente, const QString& tasa, int grupo, const QString& tipo);
  // Enter in the case-file field: the check for a number, the question before
  // freeing a held fee. `expediente` is set back (0, or the holder) when it
  // does not pass.
  bool ValidaExpediente(int& expediente, const Fila& fila);
  // Save of the row's holder: a number other than 0 checked first. True when
  // written.
  bool GrabaTasa(const Fila& fila, int expediente);
  // Delete of the row's fee, or of its settlement ("Rangos"): true when the
  // question was answered Yes (the grid is then reloaded).
  bool BorraTasa(const Fila& fila);
  // Why a row's save or deletion found it no longer as the grid showed it:
  // the fee, and that it was deleted ("borrada") or the holder it has now.
  QString MensajeCambiada(const Fila& fila);
  bool BorraRango(const Fila& fila);

  // The summary of free fees: units and total of types 1.1, 1.2, 1.4, 1.5,
  // 1.6 and 4.1, in that order.
  struct Resumen {
    const char* tipo;
    const char* ambito;
    double unidades = 0, total = 0;
  };
  std::array<Resumen, 6> Resume(int item, int ejercicio);

 private:
  db::Connection& c_;
};

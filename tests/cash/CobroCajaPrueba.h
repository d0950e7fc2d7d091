#pragma once
// Invoice 5 of series "01" of 2020 collected at the cash desk as its user
// enters it: for the invoice window's test and the other program it starts.

#include "cash/FrmCajaLogica.h"

namespace caja_prueba {

// A new row of 05/03/2021 for agent 1, the operation "F" entered and the
// dialog accepted with the amount (the dialog proposes what is pending).
inline void CobraDudereaCinco(FrmCajaLogica& caja, double importe, double pendiente) {
  caja.Anadir();
  caja.Txtfec = "05/03/2021";
  caja.Txtcodage = "1";
  caja.Txtage = "ANA AGENTE";
  caja.DialogoOperacion = [importe, pendiente](const QString&, const QString&, const QString&, const QString&) {
    FrmCajaLogica::Dialogo d;
    d.Tag = "0";
    d.TxtNfac = "5";
    d.Txtser = "01";
    d.Ejercicio = 2020;
    d.EjerCobroFac = "2020";
    d.ImpFac = pendiente;
    d.txtImp = importe;
    d.Txtcon = "PAGO DUDEREA";
    d.txtET = "E";
    d.Txtcli = "1";
    return d;
  };
  caja.txtOper = "F";
  caja.CobroPagoDuderea();
}

}  // namespace caja_prueba

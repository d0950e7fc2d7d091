#pragma once
// One row of the capital-goods register ("reginv" of the accounting
// database), kept for the regularisation of the VAT deducted on the goods:
// loaded by account (rows of type 0 are not loaded) and written back, as a
// new row or over every row of the same account and type.

#include "accounting/AccesoConta.h"

#include <QString>
#include <cstdint>

namespace contabilidad {

class ClsRegInv : public AccesoConta {
 public:
  QString Cuenta;          // account of the goods; key
  std::int16_t Inicio = 0; // start of the regularisation period
  std::int16_t Fin = 0;    // end of the regularisation period
  QString Descrip;
  std::int16_t Ano = 0;
  double BaseI = 0;
  double PorcI = 0;
  double CuotaI = 0;
  QString CtaPos;          // account of a positive regularisation
  QString CtaNeg;          // account of a negative regularisation
  std::uint8_t Tipo = 0;   // written on insert only; key of the update
  std::int16_t Lin = 0;    // written on insert only
  QString Centro;          // neither loaded nor stored
  double BaseF = 0;        // neither loaded nor stored

  // The first row of the account with a type other than 0; without one the
  // fields keep their values.
  void CargaInver(const QString& cuenta);
  // nuevo: insert a row; otherwise update the rows of Cuenta and Tipo.
  void Grabar(bool nuevo);
};

}  // namespace contabilidad

#pragma once
// The due dates of a journal line: one row of "vencim" per instalment, the
// instalments taken from the payment form ("fpagos": up to four, each a
// percentage after a number of days), each day of payment moved to the
// account's payment day. The VAT breakdown of a cash-criterion instalment goes
// to "VencimDes". Due-date numbers run per portfolio ("C" receivables, "P"
// payables) across years and are taken under the numbering lock of "vencim":
// the journal record hands its connection over (UsaConexion) so that they are
// taken inside its entry scope. On a connection of its own each method is one
// unit of work.

#include "accounting/AccesoConta.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace contabilidad {

class ClsVenci : public AccesoConta {
 public:
  std::int32_t NumVen = 0;      // 0 asks for a new number, which the first instalment takes
  QString Cta;
  double Debe = 0;
  double Haber = 0;
  QDate Fecha;                  // base date (or payment date for Gra_vencimiento)
  QString CtaCobro;
  QString Descrip;
  std::uint8_t FPago = 0;
  std::uint8_t DiaPago = 0;     // payment day of the account, 0 none
  double ImpPlazo = 0;
  QDate VenPlazo;
  std::uint8_t NumPlazo = 0;
  QString Centro;
  QDate FecLiq;                 // settlement date
  QString TipoCp;               // "C" or "P"
  std::uint8_t UltPlazo = 0;    // instalment that takes the remainder
  double TotImportes = 0;       // instalments written before the last
  QString EstadoVen;
  QString CriCP;
  QDate FecMax;
  std::int32_t DesNum = 0;
  std::uint8_t DesPlazo = 0;
  QString DesCarte;
  QString DesCen;
  double DesPorI = 0;
  double DesBaseI = 0;
  double DesCuotaI = 0;
  double DesRecarI = 0;
  bool AnotarCobro = false;     // one instalment of the whole amount on Fecha

  bool Gra_vencim();
  bool Gra_vencimiento();
  void Gra_VenciCriCP();
  // eje 0 means the working year; the variable receives it.
  void Gra_PlazoVencim(std::int16_t& eje);
  void Gra_PlazoVencim() {
    std::int16_t e = 0;
    Gra_PlazoVencim(e);
  }
  std::int32_t CrearVen(const QString& carte);
  void DuplicaVencimiento(const QDate& fecha, std::int32_t num, std::int32_t plazo, std::int32_t eje,
                          const QString& carte);

  // The day of payment moved to the payment day (pure).
  static QDate AjustaDiaPago(const QDate& fecha, std::int16_t dias, std::uint8_t diasPrimero, std::uint8_t diaPago,
                             std::uint8_t modo);
  std::int32_t SiguientePlazo(const QString& carte, std::int32_t num);

 private:
  bool compruebaCuenta();
  double importeDebido() const;
};

}  // namespace contabilidad

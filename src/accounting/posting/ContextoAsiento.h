#pragma once
// What a posting loop hands to the writers of one invoice's entry: the
// invoice's number, date, accounts, amounts and texts. The loop fills it per
// invoice (Limpia first, so nothing of the previous invoice is left behind);
// the amounts go back to 0 when the invoice is done. While the invoice is
// posted, EjercicioDelAsiento holds its entry year as the working year.

#include <QDate>
#include <QString>
#include <cstdint>

struct ContextoAsiento {
  QString NumDuderea;          // series "/" number, trimmed
  QDate FecDuderea;            // invoice date, date of the entry
  QString CtaCliente;          // client (supplier on a purchase) account
  QString EjerAsiento;         // year of the entry; empty: the working year
  QString EjerGuardado;        // the working year while EjerAsiento holds it
  double TotBase = 0;
  double TotDto = 0;
  double TotRecargo = 0;
  double TotSuplidos = 0;
  double TotCuota = 0;
  double TotRetencion = 0;
  // What the stored total exceeds the stored parts by, each to cents: 0 but
  // for a header formed before the line amounts were kept at the company's
  // decimals. The client's line carries it; a line of its own on the
  // outlays account balances it.
  double Diferencia = 0;
  QString DesAsiento;          // "N/FRA.- " or "S/FRA.- " and the number
  QString TipoFpa = QStringLiteral("C");
  QString CtaContrapartida;    // income (expense) account
  QString CtaSuplidos;
  QString CtaRetencion;
  QString ClaveRetencion;
  QString SubClaveRetencion;
  QString CtaCobro;            // collection (payment) account
  QString FormaPago;
  QString TituloCuenta;
  QString NifCliente;          // at most 15 characters
  std::uint8_t NDirCliente = 0;
  QString RetCliente;          // the client's withholding percentage, as text

  // The amounts back to 0 (after each invoice).
  void ImportesACero() { TotBase = TotDto = TotRecargo = TotSuplidos = TotCuota = TotRetencion = Diferencia = 0; }
  // Everything back to its start value (before each invoice).
  void Limpia() { *this = ContextoAsiento(); }
};

// Holds the entry's year as the working year (MMain::Ejercicio) while one
// invoice is posted and puts the working year back, and the context's amounts
// to 0, on every way out (an error included).
class EjercicioDelAsiento {
 public:
  explicit EjercicioDelAsiento(ContextoAsiento& contexto);
  ~EjercicioDelAsiento();
  EjercicioDelAsiento(const EjercicioDelAsiento&) = delete;
  EjercicioDelAsiento& operator=(const EjercicioDelAsiento&) = delete;

 private:
  ContextoAsiento& contexto_;
};

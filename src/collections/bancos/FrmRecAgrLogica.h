#pragma once
// "Desglose de Recibos" (frmRecAgr): the invoices a grouped line of the bank
// remittance in preparation carries (Soporte, SoporteAgr, CabFac.Fac_LinSop),
// and taking one of them out: the invoice is unlinked, its SoporteAgr row
// deleted and the line rebuilt from the invoices that remain (amount in cents,
// the invoice numbers in the optional records 5681 to 5684, "AGRUPADO" or the
// one number left). The invoice taken out of a line not yet written to a
// bank file gets its payment state recomputed (the build marked it paid).
// The steps go in one transaction: when the line cannot be rebuilt nothing
// changes.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace collections {

// What the rebuild writes into the line.
struct LineaAgrupada {
  QString sopF02, sopPts, numFac, agrup;
  std::array<QString, 5> op;  // sop_op1 .. sop_op5
};

class FrmRecAgrLogica {
 public:
  FrmRecAgrLogica(std::int32_t codCli, std::int32_t numLin, bool porAgente)
      : codCli_(codCli), numLin_(numLin), porAgente_(porAgente) {}

  // The grid's statement and its bound values.
  QString Sentencia() const;
  db::Params Parametros() const { return {numLin_, codCli_}; }
  // What the line's invoices still owe: the sum of total minus payments on
  // account of the rows of Sentencia.
  double Total() const;

  // Takes invoice serie/ejer/facCod out of the line after asking "¿Está
  // seguro de eliminar el recibo del soporte?". False when the user said no
  // or the line could not be rebuilt (then nothing changed and the user was
  // told "Error al quitar la duderea, vuelva a generar el soporte").
  bool QuitaRecibo(const QString& serie, std::int32_t ejer, std::int32_t facCod);

  // The rebuilt line from the invoices now linked to it (no writing). False
  // when the debtor has no bank account or the line is not in Soporte.
  bool CalculaLinea(LineaAgrupada& l) const;
  // The concept lines of a list of invoice numbers: 15 lines of 40.
  static std::array<QString, 15> LineasConcepto(const QStringList& numeros);

 private:
  QString columnaCodigo() const { return porAgente_ ? QStringLiteral("Fac_Colab") : QStringLiteral("Cli_Cod"); }
  std::int32_t codCli_;
  std::int32_t numLin_;
  bool porAgente_;
};

}  // namespace collections

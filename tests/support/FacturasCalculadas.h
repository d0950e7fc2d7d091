#pragma once
// Invoices worked out by hand, line by line and on the header, from the
// rules of the invoice window's line amounts and of the invoice totals; every
// figure below was worked with pencil and a desk calculator, never by the
// code under test. A test types the lines into the invoice window's line
// logic and compares what the window, the header, the totals panel, the
// e-invoice, the remittance and the posting hold with these figures.
//
// The line amount (fac_tli) is kept at the company's decimals, as its base
// and discount are: 3 x 0,725 is 2,18 in a company of 2 decimals, so the
// header's sum of line amounts less its discount is the sum of its bases and
// no rounding remainder passes for an outlay. The withholding of a summing
// invoice keeps every decimal; the rounding invoice rounds it to cents.

#include <vector>

namespace testing_support {

struct LineaCalculada {
  // As typed.
  double cantidad = 0, precio = 0, dto = 0, tipo = 0;
  bool suplido = false;
  // As the window stores the line (fac_tli, fac_cdto, fac_biva, fac_cuo, fac_ret).
  double tli = 0, cdto = 0, biva = 0, cuo = 0, ret = 0;
};

struct TramoCalculado {
  double tipo = 0, base = 0, cuota = 0;  // the header's bucket, as stored
  // The rate's quota to the cent as the page's breakdown, the e-invoice and
  // every posting option show it: rounded rate by rate, squared to the
  // rounded sum of the quotas.
  double cuotaPagina = 0;
};

struct FacturaCalculada {
  const char* nombre = "";
  int decimales = 2;           // EMP_NDec
  bool redondeoLinea = false;  // EMP_CalEduderea: the rounding twin
  double retencion = 0;        // the client's withholding percentage
  std::vector<LineaCalculada> lineas;

  // The header (CabFac) as stored: fac_bas, fac_dto, fac_ret, fac_tot.
  double bas = 0, dto = 0, ret = 0, tot = 0;
  std::vector<TramoCalculado> tramos;  // only the buckets that carry a base

  // The totals panel as it shows them, in cents: "Suma Bases", "Descuento",
  // "Base", "Cuota Iva", "Retención", "Total".
  double panelSumaBases = 0, panelDescuento = 0, panelBase = 0, panelCuota = 0, panelRetencion = 0,
         panelTotal = 0;

  // The e-invoice's totals, as written.
  const char* invoiceTotal = "";         // InvoiceTotal: the total less the outlays
  const char* totalEjecutable = "";      // TotalExecutableAmount: the whole total
  const char* suplidos = nullptr;        // ReimbursableExpensesAmount; none without outlay lines
  const char* totalBruto = "";           // TotalGrossAmount: the taxed bases
  const char* totalImpuestos = "";       // TotalTaxOutputs
  const char* totalRetenido = "";        // TotalTaxesWithheld

  // The posting, in cents: the client's debit, the withholding's debit, the
  // sales' credit, the VAT's credit and the outlays' credit (0: no outlay line).
  double asientoCliente = 0, asientoRetencion = 0, asientoVentas = 0, asientoIva = 0, asientoSuplidos = 0;
};

// L(quantity, price, discount %, rate, outlay; fac_tli, fac_cdto, fac_biva, fac_cuo, fac_ret)
inline LineaCalculada L(double q, double p, double d, double v, bool sup, double tli, double cdto, double biva,
                        double cuo, double ret) {
  return {q, p, d, v, sup, tli, cdto, biva, cuo, ret};
}

inline const std::vector<FacturaCalculada>& FacturasCalculadas() {
  static const std::vector<FacturaCalculada> tabla = [] {
    std::vector<FacturaCalculada> t;
    {
      // Four lines at 21, 10, 4 and 21 %, a price in half cents, two line
      // discounts and a withholding of 15 %.
      //   3 x 0,725 = 2,175 -> 2,18; 15 % of 2,175 = 0,32625
      //   3 x 12,35 = 37,05, 7 % = 2,5935 -> 2,59, base 34,46; 15 % = 5,169
      //   1 x 10,25 at 4 %; 15 % = 1,5375
      //   1 x 14,20, 7 % = 0,994 -> 0,99, base 13,21; 15 % = 1,9815
      // Bases 15,39 + 34,46 + 10,25 = 60,10; quotas 3,2319 + 3,446 + 0,41 =
      // 7,0879 -> 7,09; withholding 9,01425 -> 9,01; total 60,10 + 7,09 - 9,01.
      FacturaCalculada f;
      f.nombre = "CuatroTiposRetencion";
      f.retencion = 15;
      f.lineas = {L(3, 0.725, 0, 21, false, 2.18, 0, 2.18, 0.4578, 0.32625),
                  L(3, 12.35, 7, 10, false, 37.05, 2.59, 34.46, 3.446, 5.169),
                  L(1, 10.25, 0, 4, false, 10.25, 0, 10.25, 0.41, 1.5375),
                  L(1, 14.20, 7, 21, false, 14.20, 0.99, 13.21, 2.7741, 1.9815)};
      f.bas = 63.68, f.dto = 3.58, f.ret = 9.01425, f.tot = 58.18;
      f.tramos = {{21, 15.39, 3.2319, 3.23}, {10, 34.46, 3.446, 3.45}, {4, 10.25, 0.41, 0.41}};
      f.panelSumaBases = 63.68, f.panelDescuento = 3.58, f.panelBase = 60.10, f.panelCuota = 7.09,
      f.panelRetencion = 9.01, f.panelTotal = 58.18;
      f.invoiceTotal = "58.18", f.totalEjecutable = "58.18", f.totalBruto = "60.10", f.totalImpuestos = "7.09",
      f.totalRetenido = "9.01";
      f.asientoCliente = 58.18, f.asientoRetencion = 9.01, f.asientoVentas = 60.10, f.asientoIva = 7.09;
      t.push_back(f);
    }
    for (const int n : {3, 4}) {
      // Three lines of 10,005 at 21, 10 and 4 %: the bases keep their third
      // decimal. Base 30,015 -> 30,02; quotas 2,10105 + 1,0005 + 0,4002 =
      // 3,50175 -> 3,50; total 33,52.
      FacturaCalculada f;
      f.nombre = n == 3 ? "TresTiposTresDecimales" : "TresTiposCuatroDecimales";
      f.decimales = n;
      f.lineas = {L(1, 10.005, 0, 21, false, 10.005, 0, 10.005, 2.10105, 0),
                  L(1, 10.005, 0, 10, false, 10.005, 0, 10.005, 1.0005, 0),
                  L(1, 10.005, 0, 4, false, 10.005, 0, 10.005, 0.4002, 0)};
      f.bas = 30.015, f.dto = 0, f.ret = 0, f.tot = 33.52;
      f.tramos = {{21, 10.005, 2.10105, 2.10}, {10, 10.005, 1.0005, 1.00}, {4, 10.005, 0.4002, 0.40}};
      f.panelSumaBases = 30.02, f.panelDescuento = 0, f.panelBase = 30.02, f.panelCuota = 3.50,
      f.panelRetencion = 0, f.panelTotal = 33.52;
      f.invoiceTotal = "33.52", f.totalEjecutable = "33.52", f.totalBruto = "30.02", f.totalImpuestos = "3.50",
      f.totalRetenido = "0.00";
      f.asientoCliente = 33.52, f.asientoVentas = 30.02, f.asientoIva = 3.50;
      t.push_back(f);
    }
    {
      // 10,004 in a company of 3 decimals: base 10,004, quota 2,10084;
      // total 10,00 + 2,10 = 12,10.
      FacturaCalculada f;
      f.nombre = "PrecioTresDecimales";
      f.decimales = 3;
      f.lineas = {L(1, 10.004, 0, 21, false, 10.004, 0, 10.004, 2.10084, 0)};
      f.bas = 10.004, f.tot = 12.10;
      f.tramos = {{21, 10.004, 2.10084, 2.10}};
      f.panelSumaBases = 10.00, f.panelBase = 10.00, f.panelCuota = 2.10, f.panelTotal = 12.10;
      f.invoiceTotal = "12.10", f.totalEjecutable = "12.10", f.totalBruto = "10.00", f.totalImpuestos = "2.10",
      f.totalRetenido = "0.00";
      f.asientoCliente = 12.10, f.asientoVentas = 10.00, f.asientoIva = 2.10;
      t.push_back(f);
    }
    {
      // 10,004 in the rounding twin of a company of 3 decimals: the gross
      // amount is 10,00, so is the base; quota 2,10; total 12,10.
      FacturaCalculada f;
      f.nombre = "PrecioTresDecimalesRedondeo";
      f.decimales = 3;
      f.redondeoLinea = true;
      f.lineas = {L(1, 10.004, 0, 21, false, 10.00, 0, 10.00, 2.10, 0)};
      f.bas = 10.00, f.tot = 12.10;
      f.tramos = {{21, 10.00, 2.10, 2.10}};
      f.panelSumaBases = 10.00, f.panelBase = 10.00, f.panelCuota = 2.10, f.panelTotal = 12.10;
      f.invoiceTotal = "12.10", f.totalEjecutable = "12.10", f.totalBruto = "10.00", f.totalImpuestos = "2.10",
      f.totalRetenido = "0.00";
      f.asientoCliente = 12.10, f.asientoVentas = 10.00, f.asientoIva = 2.10;
      t.push_back(f);
    }
    for (const bool redondeo : {false, true}) {
      // 15 % of 33,37 and of 2 x 12,35 less 7 %, both at 21 %.
      //   33,37: quota 7,0077, withholding 5,0055 (5,01 rounding)
      //   24,70 less 1,729 -> 1,73 = 22,97: quota 4,8237, withholding
      //   3,4455 (3,45 rounding)
      // Summing: 56,34 + R(11,8314) 11,83 - R(8,451) 8,45 = 59,72.
      // Rounding: 58,07 + R(7,01 + 4,82) 11,83 - 1,73 - (5,01 + 3,45) 8,46 = 59,71.
      FacturaCalculada f;
      f.nombre = redondeo ? "RetencionRedondeo" : "RetencionSuma";
      f.redondeoLinea = redondeo;
      f.retencion = 15;
      if (redondeo) {
        f.lineas = {L(1, 33.37, 0, 21, false, 33.37, 0, 33.37, 7.01, 5.01),
                    L(2, 12.35, 7, 21, false, 24.70, 1.73, 22.97, 4.82, 3.45)};
        f.ret = 8.46, f.tot = 59.71;
        f.tramos = {{21, 56.34, 11.83, 11.83}};
        f.panelRetencion = 8.46, f.panelTotal = 59.71;
        f.totalRetenido = "8.46";
        f.asientoCliente = 59.71, f.asientoRetencion = 8.46;
      } else {
        f.lineas = {L(1, 33.37, 0, 21, false, 33.37, 0, 33.37, 7.0077, 5.0055),
                    L(2, 12.35, 7, 21, false, 24.70, 1.73, 22.97, 4.8237, 3.4455)};
        f.ret = 8.451, f.tot = 59.72;
        f.tramos = {{21, 56.34, 11.8314, 11.83}};
        f.panelRetencion = 8.45, f.panelTotal = 59.72;
        f.totalRetenido = "8.45";
        f.asientoCliente = 59.72, f.asientoRetencion = 8.45;
      }
      f.bas = 58.07, f.dto = 1.73;
      f.panelSumaBases = 58.07, f.panelDescuento = 1.73, f.panelBase = 56.34, f.panelCuota = 11.83;
      f.invoiceTotal = f.tot == 59.72 ? "59.72" : "59.71";
      f.totalEjecutable = f.invoiceTotal;
      f.totalBruto = "56.34", f.totalImpuestos = "11.83";
      f.asientoVentas = 56.34, f.asientoIva = 11.83;
      t.push_back(f);
    }
    {
      // An outlay of 30,50 at 0 % beside two taxed lines: its base is 0 and
      // its amount is the outlay. Bases 100 + 2,18 = 102,18; quota 21,4578
      // -> 21,46; total 132,68 + 21,46 = 154,14; outlays 132,68 - 102,18 =
      // 30,50; the invoice less its outlays 123,64.
      FacturaCalculada f;
      f.nombre = "SuplidoConLineasGravadas";
      f.lineas = {L(1, 100, 0, 21, false, 100, 0, 100, 21, 0),
                  L(1, 30.50, 0, 0, true, 30.50, 0, 0, 0, 0),
                  L(3, 0.725, 0, 21, false, 2.18, 0, 2.18, 0.4578, 0)};
      f.bas = 132.68, f.tot = 154.14;
      f.tramos = {{21, 102.18, 21.4578, 21.46}};
      f.panelSumaBases = 132.68, f.panelBase = 102.18, f.panelCuota = 21.46, f.panelTotal = 154.14;
      f.invoiceTotal = "123.64", f.totalEjecutable = "154.14", f.suplidos = "30.50", f.totalBruto = "102.18",
      f.totalImpuestos = "21.46", f.totalRetenido = "0.00";
      f.asientoCliente = 154.14, f.asientoVentas = 102.18, f.asientoIva = 21.46, f.asientoSuplidos = 30.50;
      t.push_back(f);
    }
    {
      // A credit note: -1 x 100 and -3 x 0,725 (-2,175 -> -2,18, half away
      // from zero) at 21 %. Bases -102,18; quota -21,4578 -> -21,46; total
      // -123,64.
      FacturaCalculada f;
      f.nombre = "Abono";
      f.lineas = {L(-1, 100, 0, 21, false, -100, 0, -100, -21, 0),
                  L(-3, 0.725, 0, 21, false, -2.18, 0, -2.18, -0.4578, 0)};
      f.bas = -102.18, f.tot = -123.64;
      f.tramos = {{21, -102.18, -21.4578, -21.46}};
      f.panelSumaBases = -102.18, f.panelBase = -102.18, f.panelCuota = -21.46, f.panelTotal = -123.64;
      f.invoiceTotal = "-123.64", f.totalEjecutable = "-123.64", f.totalBruto = "-102.18",
      f.totalImpuestos = "-21.46", f.totalRetenido = "0.00";
      f.asientoCliente = -123.64, f.asientoVentas = -102.18, f.asientoIva = -21.46;
      t.push_back(f);
    }
    {
      // A credit note with discounts: -1,5 x 15,00 less 3 % (-22,50, -0,675
      // -> -0,68, base -21,82) at 21 % and -2 x 14,50 less 10 % (-29,00,
      // -2,90, base -26,10) at 4 %. Bases -47,92; quotas -4,5822 - 1,044 =
      // -5,6262 -> -5,63 (one by one -4,58 - 1,04 = -5,62: the cent to 21 %,
      // -4,59); total -53,55. Its discounts print "-0,68" and "-2,90".
      FacturaCalculada f;
      f.nombre = "AbonoConDescuentos";
      f.lineas = {L(-1.5, 15.00, 3, 21, false, -22.50, -0.68, -21.82, -4.5822, 0),
                  L(-2, 14.50, 10, 4, false, -29.00, -2.90, -26.10, -1.044, 0)};
      f.bas = -51.50, f.dto = -3.58, f.tot = -53.55;
      f.tramos = {{21, -21.82, -4.5822, -4.59}, {4, -26.10, -1.044, -1.04}};
      f.panelSumaBases = -51.50, f.panelDescuento = -3.58, f.panelBase = -47.92, f.panelCuota = -5.63,
      f.panelTotal = -53.55;
      f.invoiceTotal = "-53.55", f.totalEjecutable = "-53.55", f.totalBruto = "-47.92", f.totalImpuestos = "-5.63",
      f.totalRetenido = "0.00";
      f.asientoCliente = -53.55, f.asientoVentas = -47.92, f.asientoIva = -5.63;
      t.push_back(f);
    }
    {
      // Three rates whose quotas, rounded one by one, miss the rounded sum:
      //   2,5 x 0,87 = 2,175 -> 2,18 at 21 %: quota 0,4578; 15 % of 2,175 = 0,32625
      //   0,5 x 20,01 = 10,005 -> 10,01 at 10 %: quota 1,001; 15 % = 1,50075
      //   2 x 14,50 = 29,00 less 10 % 2,90 = 26,10 at 4 %: quota 1,044; 15 % = 3,915
      //   1,5 x 15,00 = 22,50 less 3 % 0,675 -> 0,68 = 21,82 at 21 %: quota 4,5822; 15 % = 3,273
      // Bases 24,00 + 10,01 + 26,10 = 60,11; quotas 5,04 + 1,001 + 1,044 =
      // 7,085 -> 7,09 (one by one 5,04 + 1,00 + 1,04 = 7,08: the cent goes to
      // 10 %, 1,01); withholding 9,015 -> 9,02; total 60,11 + 7,09 - 9,02.
      FacturaCalculada f;
      f.nombre = "TresTiposCuadrados";
      f.retencion = 15;
      f.lineas = {L(2.5, 0.87, 0, 21, false, 2.18, 0, 2.18, 0.4578, 0.32625),
                  L(0.5, 20.01, 0, 10, false, 10.01, 0, 10.01, 1.001, 1.50075),
                  L(2, 14.50, 10, 4, false, 29.00, 2.90, 26.10, 1.044, 3.915),
                  L(1.5, 15.00, 3, 21, false, 22.50, 0.68, 21.82, 4.5822, 3.273)};
      f.bas = 63.69, f.dto = 3.58, f.ret = 9.015, f.tot = 58.18;
      f.tramos = {{21, 24.00, 5.04, 5.04}, {10, 10.01, 1.001, 1.01}, {4, 26.10, 1.044, 1.04}};
      f.panelSumaBases = 63.69, f.panelDescuento = 3.58, f.panelBase = 60.11, f.panelCuota = 7.09,
      f.panelRetencion = 9.02, f.panelTotal = 58.18;
      f.invoiceTotal = "58.18", f.totalEjecutable = "58.18", f.totalBruto = "60.11", f.totalImpuestos = "7.09",
      f.totalRetenido = "9.02";
      f.asientoCliente = 58.18, f.asientoRetencion = 9.02, f.asientoVentas = 60.11, f.asientoIva = 7.09;
      t.push_back(f);
    }
    for (const int n : {0, 3, 4}) {
      // The same three rates in a company of n decimals.
      //   At 3 and 4 decimals the lines keep 2,175, 10,005, 26,10 and 21,825
      //   (1,5 x 15,00 less 3 % 0,675): bases 24,00 + 10,005 + 26,10 =
      //   60,105 -> 60,11; quotas 5,04 + 1,0005 + 1,044 = 7,0845 -> 7,08
      //   (one by one 5,04 + 1,00 + 1,04: nothing to square); withholding
      //   9,01575 -> 9,02; total 60,11 + 7,08 - 9,02 = 58,17.
      //   At 0 decimals they keep 2, 10, 29 less 3 = 26 and 23 less 1 = 22
      //   (22,50 and 0,675 half away from zero; the base R(22,50 - 1) = 22):
      //   bases 24 + 10 + 26 = 60; quotas 0,42 + 4,62 = 5,04, 1,00, 1,04 =
      //   7,08; withholding over the amounts less discounts as worked out,
      //   0,32625 + 1,50075 + 3,90 + 3,225 = 8,952 -> 8,95; total 58,13.
      FacturaCalculada f;
      f.nombre = n == 0 ? "TresTiposSinDecimales" : n == 3 ? "TresTiposTresDecimalesRetencion" : "TresTiposCuatroDecimalesRetencion";
      f.decimales = n;
      f.retencion = 15;
      if (n == 0) {
        f.lineas = {L(2.5, 0.87, 0, 21, false, 2, 0, 2, 0.42, 0.32625),
                    L(0.5, 20.01, 0, 10, false, 10, 0, 10, 1.0, 1.50075),
                    L(2, 14.50, 10, 4, false, 29, 3, 26, 1.04, 3.9),
                    L(1.5, 15.00, 3, 21, false, 23, 1, 22, 4.62, 3.225)};
        f.bas = 64, f.dto = 4, f.ret = 8.952, f.tot = 58.13;
        f.tramos = {{21, 24, 5.04, 5.04}, {10, 10, 1.0, 1.00}, {4, 26, 1.04, 1.04}};
        f.panelSumaBases = 64, f.panelDescuento = 4, f.panelBase = 60, f.panelRetencion = 8.95, f.panelTotal = 58.13;
        f.invoiceTotal = "58.13", f.totalBruto = "60.00", f.totalRetenido = "8.95";
        f.asientoCliente = 58.13, f.asientoRetencion = 8.95, f.asientoVentas = 60;
      } else {
        f.lineas = {L(2.5, 0.87, 0, 21, false, 2.175, 0, 2.175, 0.45675, 0.32625),
                    L(0.5, 20.01, 0, 10, false, 10.005, 0, 10.005, 1.0005, 1.50075),
                    L(2, 14.50, 10, 4, false, 29.00, 2.90, 26.10, 1.044, 3.915),
                    L(1.5, 15.00, 3, 21, false, 22.50, 0.675, 21.825, 4.58325, 3.27375)};
        f.bas = 63.68, f.dto = 3.575, f.ret = 9.01575, f.tot = 58.17;
        f.tramos = {{21, 24.00, 5.04, 5.04}, {10, 10.005, 1.0005, 1.00}, {4, 26.10, 1.044, 1.04}};
        f.panelSumaBases = 63.68, f.panelDescuento = 3.58, f.panelBase = 60.11, f.panelRetencion = 9.02,
        f.panelTotal = 58.17;
        f.invoiceTotal = "58.17", f.totalBruto = "60.11", f.totalRetenido = "9.02";
        f.asientoCliente = 58.17, f.asientoRetencion = 9.02, f.asientoVentas = 60.11;
      }
      f.panelCuota = 7.08;
      f.totalEjecutable = f.invoiceTotal, f.totalImpuestos = "7.08";
      f.asientoIva = 7.08;
      t.push_back(f);
    }
    for (const bool general : {true, false}) {
      // Nine figures with a quota on the half cent: 21 % of 97.410.398,50 is
      // 20.456.183,685 -> 20.456.183,69, total 117.866.582,19; 10 % of
      // 765.812.908,65 is 76.581.290,865 -> 76.581.290,87, total
      // 842.394.199,52.
      FacturaCalculada f;
      f.nombre = general ? "NueveCifrasAl21" : "NueveCifrasAl10";
      const double base = general ? 97410398.50 : 765812908.65;
      const double cuota = general ? 20456183.685 : 76581290.865;
      const double cuotaCentimos = general ? 20456183.69 : 76581290.87;
      f.lineas = {L(1, base, 0, general ? 21 : 10, false, base, 0, base, cuota, 0)};
      f.bas = base, f.tot = general ? 117866582.19 : 842394199.52;
      f.tramos = {{general ? 21.0 : 10.0, base, cuota, cuotaCentimos}};
      f.panelSumaBases = base, f.panelBase = base, f.panelCuota = cuotaCentimos, f.panelTotal = f.tot;
      f.invoiceTotal = general ? "117866582.19" : "842394199.52";
      f.totalEjecutable = f.invoiceTotal;
      f.totalBruto = general ? "97410398.50" : "765812908.65";
      f.totalImpuestos = general ? "20456183.69" : "76581290.87";
      f.totalRetenido = "0.00";
      f.asientoCliente = f.tot, f.asientoVentas = base, f.asientoIva = cuotaCentimos;
      t.push_back(f);
    }
    for (const bool primera : {true, false}) {
      // Twelve figures, whose products have more digits than a double holds:
      //   905,38 x 830.137.950,35 = 751.590.297.487,883 -> ,88; 21 % of it
      //   157.833.962.472,4548 (under 2^39 at four decimals: the header
      //   keeps it whole) -> ,45; total 909.424.259.960,33.
      //   184,07 x 933.927.777,64 = 171.908.086.030,1948 -> ,19, and so is
      //   the base; 21 % 36.100.698.066,3399 -> ,34; total
      //   208.008.784.096,53.
      FacturaCalculada f;
      f.nombre = primera ? "DoceCifrasPrimera" : "DoceCifrasSegunda";
      const double q = primera ? 905.38 : 184.07, p = primera ? 830137950.35 : 933927777.64;
      const double base = primera ? 751590297487.88 : 171908086030.19;
      const double cuota = primera ? 157833962472.4548 : 36100698066.3399;
      const double cuotaCentimos = primera ? 157833962472.45 : 36100698066.34;
      f.lineas = {L(q, p, 0, 21, false, base, 0, base, cuota, 0)};
      f.bas = base, f.tot = primera ? 909424259960.33 : 208008784096.53;
      f.tramos = {{21, base, cuota, cuotaCentimos}};
      f.panelSumaBases = base, f.panelBase = base, f.panelCuota = cuotaCentimos, f.panelTotal = f.tot;
      f.invoiceTotal = primera ? "909424259960.33" : "208008784096.53";
      f.totalEjecutable = f.invoiceTotal;
      f.totalBruto = primera ? "751590297487.88" : "171908086030.19";
      f.totalImpuestos = primera ? "157833962472.45" : "36100698066.34";
      f.totalRetenido = "0.00";
      f.asientoCliente = f.tot, f.asientoVentas = base, f.asientoIva = cuotaCentimos;
      t.push_back(f);
    }
    return t;
  }();
  return tabla;
}

}  // namespace testing_support

#pragma once
// The totals panel of the invoice window: what it shows of the invoice header
// as stored (never computed from the lines here). The nine total fields, the
// rate label ("VAR" for several rates) and the rate grid rows, one per VAT
// bucket or, in an IGIC company, always six rows whose IGIC rate is inferred
// from the bucket's base and quota.
//
// Callers: the invoice window hosts a TotalesPanel (TotalesPanel.h) and calls
// DesgloseIva::MuestraTotales after reading a stored header (own query false,
// its header recordset) or after storing the totals again (own query true).
// The pure part (Desglose) takes the header row and the company settings and
// gives the texts; tests drive it without a screen.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

class TotalesPanel;

namespace DesgloseIva {

// The company settings the panel reads (taken from MMain by default).
struct Ajustes {
  bool igic = false;           // EmpresaIgic
  bool controlTasas = false;   // ControlTasas "S": surcharge columns carry fees
  std::uint8_t decimales = 2;  // DecimalesEmpresa
  bool redondeoLinea = false;  // EMP_CalEduderea "S": line by line to the cent
  static Ajustes DeEmpresa();
};

// The texts and amounts the panel shows.
struct Panel {
  QVariant Lblsbases, Lbldescuen, Lblbasiva, Lblcuoiva, Lbltrec, Lbltret, lblEntCta, Lbltot, lblTotal;
  QString lblIva;
  QString formato;      // header format string of Flexiva
  QStringList filas;    // data rows, cells separated by tabs
};

// The decimals each total field shows its figure at: the decimals the invoice
// keeps it at, so that what the panel shows adds up. The line amounts and
// discounts keep the company's (2 at least); the base, the quota and the
// withholding the total is formed from are cents, as are the payments on
// account; the surcharge keeps the company's while summing, but rounding line
// by line the total adds it to the cent, and a fee is cents; the total and
// what is still due keep the surcharge's.
struct DecimalesPanel {
  int Lblsbases, Lbldescuen, Lblbasiva, Lblcuoiva, Lbltrec, Lbltret, lblEntCta, Lbltot, lblTotal;
};
DecimalesPanel Decimales(const Ajustes& a);

// Header format strings of the rate grid.
QString FormatoIva();
QString FormatoIgic();

// Cell formats "###,###,##0.00" / "###,###,##0.000" with the workstation's
// separators; a null value gives an empty cell.
QString FormatoBase(const QVariant& v);
QString FormatoCuota(const QVariant& v);

// Whether the invoice date is on or after 1 July 2012 (null dates count as empty).
bool DesdeJulio2012(const QVariant& fecha);

// Merges the IGIC rate of the bucket ("18", "16", "8", "7", "4" or "0") into
// the label and returns it; `rs` stands on the header row.
QString AcumulaTipoIgic(QString& etiqueta, const db::Recordset& rs, const QString& tramo, bool desdeJulio2012,
                        std::uint8_t decimales);
// The IGIC rate text of the bucket's grid row.
QString TipoIgicDesglose(QString& etiqueta, const db::Recordset& rs, const QString& tramo, bool desdeJulio2012,
                         std::uint8_t decimales);

// The panel of the header row the recordset stands on (every column of the
// header query, TIva included).
Panel Desglose(const db::Recordset& rs, const Ajustes& a);

// The header query of the panel for one invoice (values bound: number, series, year).
QString SqlCabecera(bool gestionProveedores);

// Fills the panel. With `propia` true it opens its own query of the invoice
// into `rs` (number, series, year) on MMain::ConexionBDEmpresa and closes it at
// the end; otherwise `rs` must stand on the invoice's header row and is left as
// it is. A missing header row raises db::Error. Returns what it showed.
Panel MuestraTotales(bool& propia, db::RecordsetPtr& rs, TotalesPanel* panel, std::int32_t numero,
                     const QString& serie, std::int16_t ejer);

}  // namespace DesgloseIva

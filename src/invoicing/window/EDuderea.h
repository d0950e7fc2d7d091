#pragma once
// E-invoice data of the invoice window: the lookup of the invoice's generated
// e-invoice file, the click on the e-invoice image (generation window when
// there is no file, then the e-invoice window), the billing-period prompt,
// the per-line e-invoice prompt that the line save calls, the sale-type
// captions and the warning for a special sale type with VAT lines.

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

namespace Duderea {

class FrmdudereaLogica;

// Whether the folder holds an e-invoice file of that invoice:
// "eDuderea_<company>_<marker>_<year>_<series>_<number, at least 5 digits>.xml",
// the state marker ignored and the name compared without regard to case. A
// missing folder, or a file name without ".", is no file.
bool ExisteFicheroEDuderea(const QString& carpeta, std::int32_t empresa, int ejer, const QString& serie,
                           std::int32_t numero);
// The e-invoice folder of the data folder.
QString CarpetaEDuderea();

// The caption of a sale-type code; an unknown code gives `anterior` back.
QString TextoTipoVenta(const QString& codigo, const QString& anterior);
// The accounting description of a sale type ("Normal" for other codes).
QString DescripcionTipoOperacion(const QString& codigo);
// Warns ("Datos incoherentes en la Duderea.") when a special sale type has a
// line with VAT; true when it warned. Nothing changes.
bool CompruebaTipoVentaIva(const QString& serie, std::int32_t numero, int ejer, const QString& tventa);

// The windows of the e-invoice area; stand-ins until that area is built.
struct VentanasEDuderea {
  std::function<void(const QString& eSer, std::int32_t eNFac)> FrmGDudereaE;  // modal
  std::function<void(const QString& eSer, std::int32_t eNFac, bool Todos)> FrmDudereae;  // modeless
};
VentanasEDuderea& AperturasEDuderea();

// Click on the e-invoice image of the invoice shown.
void ClickEDuderea(FrmdudereaLogica& l);
// Billing period ("P"; any other mode does nothing): the window's two dates
// and, for a stored invoice, its header under the window's year.
void CambiaPeriodoDudereacion(FrmdudereaLogica& l, const QString& modo);

// The per-line values the line save asks for when the company confirms
// e-invoices. `Oper` is the 2020 edition's operation reference (ignored by
// the 2021 edition).
struct DatosEDudereaLinea {
  QDate FecExp;
  QString RefExp, TipoOper, DesOper, InfAdicional, Oper;
};
// Mode "E": shows the prompt with the line's values; false when cancelled
// (the values unchanged). Without VAT the operation type is the first
// character of the chosen item and the reason its text; otherwise both empty.
bool PideDatosEDudereaLinea(const QString& modo, DatosEDudereaLinea& datos, bool sinIva);

}  // namespace Duderea

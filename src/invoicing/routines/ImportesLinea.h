#pragma once
// The line rules of the invoice window, as plain code the window calls:
// ValidaConceptoLinea checks a confirmed concept code and loads the concept's
// data into the line (tariff price, rate, description, accounts, outlay flag,
// or the client's own price of it); CalculaImportesLinea and its twin
// CalculaImportesLineaRedondeo (cent rounding at every step, company setting
// EMP_CalEduderea) compute the discount amount, base and quota of the line,
// turn a tax-included price (negative rate) into a net price and, for a new
// line, its withholding and surcharge.
//
// The window keeps a LineaEditor with its editor fields and variables, calls
// these routines on it and then writes the line from it (Fac_biva = BaseLinea,
// Fac_cdto = ImporteDtoLinea, Fac_cuo = CuotaLinea, Fac_rec = txtRec, ...).

#include "db/Importes.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ImportesLinea {

struct LineaEditor {
  // Editor fields.
  QString Txtcon;          // concept code as typed
  QString Txtdes;          // description
  QString txtDescrip;      // long description box
  bool txtDescripVisible = false;
  double Txtuds = 0;       // quantity
  double txtBas = 0;       // unit price
  double txtDto = 0;       // discount percentage
  double txtIva = 0;       // rate (negative: the price includes the tax)
  double txtRec = 0;       // surcharge, or the fee in fee mode
  double txtRet = 0;       // withholding
  double Txttli = 0;       // line amount

  // Window variables read.
  bool AnadiendoLinea = false;
  bool RecalcularLinea = false;
  bool LineaSuplido = false;
  bool ClienteRegimenEspecial = false;
  double RetencionCliente = 0;
  double RecargoLinea = 0;  // the surcharge percentage, as its table gives it (5.2, never a single's 5.1999998)
  std::uint8_t NumTarifaCliente = 1;
  std::uint8_t DecimalesDuderea = 2;
  bool DudereaDeAlbaran = false;
  bool DudereaDeExpediente = false;

  // The invoice and the line (for the duplicate check and the client's price).
  std::int32_t Txtclien = 0;
  std::int32_t TxtNfac = 0;
  QString Txtser;
  std::int16_t Ejercicio = 0;
  bool HayLineas = false;        // the invoice has stored lines
  std::int32_t LineaActual = 0;  // fac_lin of the current stored line (line being changed)

  // Written.
  double DtoLinea = 0;
  double ImporteDtoLinea = 0;
  double BaseLinea = 0;
  double CuotaLinea = 0;
  bool DescripcionLibre = false;
  QString CuentaIngresoLinea = QStringLiteral("0");
  QString CuentaTasaLinea = QStringLiteral("0");
  QString SuplidoConcepto;
};

// Replaceable steps of the concept check.
struct Ganchos {
  // The concept picker on the concept field: the code accepted (the picker may
  // change it), or the empty text when refused. `modo` "P" leaves stock
  // articles out of its list. Default: ComunF::EligeConcepto with the
  // creation offer and the validation of the code.
  std::function<QString(const QString& codigo, const QString& modo)> EligeConcepto;
};
Ganchos& ganchos();

// True when the line may go on with the concept; `codigo` receives the code
// the picker accepted.
bool ValidaConceptoLinea(LineaEditor& l, QVariant& codigo);

// The line amounts. False, after a message, when the net price cannot be
// worked out (the client's withholding equals 100 plus the rate) or when the
// price, the line's amount, its discount or its base cannot be held exactly
// at the company's decimals (db::importes::cabeExacto: at four decimals one
// of sixteen digits past 549.755.813.887,9999); the line is then left as it
// was and must not be written.
bool CalculaImportesLinea(LineaEditor& l);
bool CalculaImportesLineaRedondeo(LineaEditor& l);

// The withholding and surcharge those routines give the line being edited
// (their last step, as for a new line whose amounts are computed again), for
// the editor to show before the line is saved: `txtRet` and, outside fee
// mode, `txtRec` written, every other field left as it is; the twin is the
// one of `alCentimo` (rounding line by line). The withholding is the client's
// percentage of the line's amount less its discount, with every decimal
// while summing and to the cent of the cent amount while rounding; for the
// farming compensation of the special regime it is taken over the quota too.
// False, with nothing written and nothing said, when the price cannot be
// turned net (the save says why).
bool RetencionYRecargoLinea(LineaEditor& l, bool alCentimo);

// The line amount Q x P as an invoice keeps it: to the cent while rounding
// line by line (`alCentimo`), otherwise to the company's decimals.
double ImporteLinea(double unidades, double precio, int decimales, bool alCentimo);
// A line read from a file, computed as the window computes one: its amount,
// then the twin of the company's setting (discount amount, base, quota; a
// tax-included price turned net). The file's withholding and surcharge are
// kept. False, with nothing said and `motivo` telling why, when the price
// cannot be turned net or a figure cannot be held at the company's decimals.
bool CalculaLineaLeida(LineaEditor& l, bool alCentimo, QString& motivo);

// The message of a line whose net price cannot be computed.
QString TextoDivisorCero();
// The message of a figure the program cannot hold exactly at `decimales`
// (db::importes::cabeExacto): `que` names it ("La base de la duderea"), the
// figure and the limit (db::importes::limiteImporte) are written out.
QString TextoFueraDeLimite(const QString& que, const db::importes::Decimal& cifra, int decimales);
// The message of the first of `cifras`, each with its name, that cannot be
// held exactly at `decimales` (TextoFueraDeLimite); empty when every one can:
// the one check of a document's line figures and of its totals.
using CifraNombrada = std::pair<QString, db::importes::Decimal>;
QString PrimeraFueraDeLimite(const std::vector<CifraNombrada>& cifras, int decimales);
// The same for a line's figures ("El precio", "El importe", "El descuento",
// "La base", each "de la línea"), " La línea no se graba." after it.
QString RechazoDeLinea(const std::vector<CifraNombrada>& cifras, int decimales);

}  // namespace ImportesLinea

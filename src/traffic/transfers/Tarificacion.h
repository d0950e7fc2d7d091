#pragma once
// The cost quotes of a transfer (frmTarTrans) and of a registration
// (frmTarMat) without widgets: the recalculation of each, the fee look-up by
// client type and the saved quotes of table PresTar (Tipo 1 transfer, 0
// registration, one numbering Linea for both).
//
// A saved quote is never updated: it is added, reloaded, deleted. Its number
// is taken under the numbering lock of "PresTar" in the transaction that
// writes the row, so two workstations saving at once get two numbers.

#include "db/Database.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace MExpGestTrans {
// The transfer-tax rate of the province's community, the fixed quota that
// replaces it for some old vehicles and the fixed-quota flag ("S" or "N"):
// MExpGestTrans::CalculaGravamen (traffic/platform/Gravamen.h), the
// community's note shown as an information message on every call. Tests
// may put their own routine here.
using FuncionGravamen = std::function<QString(std::uint8_t provincia, double cilindrada, std::uint8_t cilindros,
                                              std::int16_t kw, std::uint8_t edad, double& tipo, double& cuota,
                                              bool sinModelo)>;
FuncionGravamen& TextoGravamen();
}  // namespace MExpGestTrans

namespace tarificacion {

// A quote as its window holds it; the names are the columns of PresTar.
// Transfer quote: GraTrans = GraMat = the rate, ImpTrans its tax. Registration
// quote: GraMat and ImpMat the registration tax, GraTrans and ImpTrans the
// transfer tax of a used vehicle.
struct Presupuesto {
  int Tipo = 1;
  QString Marca, ModTipo;
  double Potencia = 0;
  int Cilindros = 0, Cilindrada = 0;
  QDate FMatri;  // invalid: none
  int Combustible = -1;
  double Valor = 0, VTasa = 0, GraMat = 0, GraTrans = 0, ImpMat = 0, ImpTrans = 0, Tasas = 0, IVTM = 0,
         Honorarios = 0, OtrCargos = 0, PIva = 0, PReten = 0, CuoIva = 0, CuoRet = 0, Anios = 0, Porcen = 0,
         Total = 0, KW = 0;
  QString Notas, Epigrafe, CTribFijo = QStringLiteral("N"), ProvTrans;
  // The VAT and withholding boxes (not stored: a reload ticks a box by its
  // amount).
  bool ChkIva = false, ChkReten = false;
};

// The transfer quote's recalculation: with a manual rate GraTrans stays and
// the flag is "N"; otherwise the rate routine gives rate, fixed quota and
// flag. The tax is the fixed quota ("S") or the valuation at the rate,
// rounded; VAT on the fees unrounded, withholding rounded, the total rounded
// before and after them.
void RecalculaTransferencia(Presupuesto& p, bool tipoManual);
// The registration quote's: registration and transfer tax at their rates
// (no registration date: transfer rate 0), the municipal tax added.
void RecalculaMatriculacion(Presupuesto& p);
// The registration date of a registration quote left: empty gives valuation
// = value, age and percentage 0, transfer rate 0; a date the valuation by
// the depreciation table and the transfer rate 4. Recalculates.
// The emissions heading of a registration quote: the registration rate of
// the company's community (ComunF::TipoImpuestoMatriculacion), recalculated.
void Epigrafe(Presupuesto& p, const QString& epigrafe);
void FechaMatriculacion(Presupuesto& p, const QDate& fecha, const QDate& hoy = QDate::currentDate());

// The fee look-up: the tariff amount of the client type for the concept and
// procedure (table Tarifas by Tar_CliT), or none.
std::optional<double> TarifaTipoCliente(db::Connection& empresa, int tipoCliente, int concepto, int gestion);
bool ExisteTipoCliente(db::Connection& empresa, int tipoCliente);

// The settings of both windows in Zerorivu.ini, section "Emp" + company.
QString FicheroAjustes();
QString LeeAjuste(const QString& clave);
void GrabaAjuste(const QString& clave, const QString& valor);

// Saved quotes.
// The picker's statement of one kind.
QString SentenciaBusqueda(int tipo);
// Saves the quote as a new row; its number.
int Graba(db::Connection& empresa, const QString& clave, const Presupuesto& p, const QDate& hoy = QDate::currentDate());
// The row of that number, as the window shows it.
std::optional<Presupuesto> Lee(db::Connection& empresa, int linea);
void Borra(db::Connection& empresa, int linea);

}  // namespace tarificacion

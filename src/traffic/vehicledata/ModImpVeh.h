#pragma once
// The municipal vehicle-tax forms: a PDF template of "plantillas" under the
// program folder, copied into this workstation's forms folder, the form data
// (FDF) written beside it and the template filled from it into a copy that
// the PDF reader opens.
//
//   ModImpVeh::ExpedienteModelo = 12; ModImpVeh::ClienteModelo = 3;
//   ModImpVeh::MatriculaModelo = "1234BCD";
//   ModImpVeh::LanzaModelo("T03Ourense");
//
// "T03Ourense" (exactly so) is the one form whose values are gathered here;
// any other name expects the caller to have written "<name>.fdf" into
// CarpetaFormularios() first.

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ModImpVeh {

// Set by the callers of "T03Ourense"; they keep their values after the call.
inline std::int32_t ExpedienteModelo = 0;
inline std::int32_t ClienteModelo = 0;
inline QString MatriculaModelo;

// The record of one form, cleared before every gathering.
struct DatosModelo {
  QString nif, nome, enderezo, cp, municipio, provincia, telefono;
  QString nifRep, nomeRep, enderezoRep, cpRep, municipioRep, provinciaRep, telefonoRep;
  QString marca, modelo, tipoVehiculo, bastidor, matricula, unidadesFiscales;
  double cotaAnual = 0;
  std::uint8_t trimestres = 0;
  double cotaIntegra = 0;
  double total = 0;
};

// This workstation's folder of filled forms (c:\tornalw\Formularios), made
// when missing. The transport-authorization window writes its FDF there too.
QString CarpetaFormularios();

// The values of ExpedienteModelo, ClienteModelo and MatriculaModelo.
DatosModelo CargaDatosModelo();
// The tax basis by the construction criterion (the first two characters of
// Ref_Clasif) from the vehicle's seats, standing places, masses, cylinder
// capacity and fiscal power.
QString UnidadesFiscales(const QString& clasif, const QString& plazas, int plazasPie, const QString& pma,
                         const QString& tara, double cilindrada, double potencia);
// A number as the form shows it: decimal comma, no thousands, no trailing
// decimals (102, 76,5).
QString NumeroFormulario(double valor);
// The form's fields in their order, (name, value).
std::vector<std::pair<QString, QString>> CamposOurense(const DatosModelo& d, const QDate& hoy);
// Writes the FDF of "T03Ourense" at that path.
void GeneraFdfOurense(const QString& rutaFdf);

// The entry point: copies the template, writes the FDF of "T03Ourense",
// fills and opens the form. Failures are shown.
void LanzaModelo(const QString& nombre);

// Today's date on the form (tests fix it).
std::function<QDate()>& Hoy();

}  // namespace ModImpVeh

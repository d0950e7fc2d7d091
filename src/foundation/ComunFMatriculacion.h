#pragma once
// The rate of the registration tax of a vehicle: it follows from the vehicle's
// emissions band and from the autonomous community whose rates apply, which is
// the community of the province of the open company's professional
// association (table Repres of catalog "empresas").

#include <QString>
#include <cstdint>

namespace ComunF {

// The program's community number of a Spanish province code (1 to 52):
// 1 Andalusia ... 19 Melilla, 20 every other code.
std::uint8_t ComunidadDeProvincia(std::uint8_t provincia);

// The province of the company's professional association; 27 when the company
// has no Repres row or its province is empty or 0. Reads ConexionEmpresas; a
// failed query shows the error window and is raised again.
std::uint8_t ProvinciaProfesional(std::int32_t empresa);

// The rate in percent for the band text (its leading number, rounded; empty
// and 0 count as band 9) in the open company's community. A band outside 1
// to 9 gives 0.
double TipoImpuestoMatriculacion(const QString& epigrafe);

// The same for a known community (the table the routine above reads).
double TipoImpuestoMatriculacion(const QString& epigrafe, std::uint8_t comunidad);

}  // namespace ComunF

#pragma once
// Community charges (table CargosComu) and their distribution among the
// clients of the community by their participation (Clientes.Cli_PartComu):
// each client's share is split into monthly instalments, one pending client
// charge (CargosCli) per instalment.
//
// Each charge is distributed in one transaction on the open company
// connection: the removal of an earlier distribution, the line numbers of
// CargosCli (taken under its numbering lock) and every row written; a failure
// or a stop midway leaves nothing of that charge.

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace CargosComu {

struct Cargo {
  std::int32_t cod = 0;    // CarCod
  QString desc;            // CarDesc
  double imp = 0;          // CarImp
  std::int32_t plazos = 0; // CarPlazo
  QDate fecIni;            // CarFecIni
};

// The list statement for a state ("N" not distributed, "S" distributed).
QString SentenciaLista(const QString& dist);

// The field checks in their order; shows the first failure's warning and
// returns the number of the field at fault (1 code ... 5 date, 6 the code
// already used), 0 when the charge may be saved. `codigoAnterior` is the
// code of the row being modified (0 when adding).
int ValidaCargo(const Cargo& c, bool anadiendo, std::int32_t codigoAnterior);
// INSERT when adding, else the record save of the row of the old code: only
// the fields changed from `cargado` (the charge as the window loaded it; none:
// every field) are written, and a field another workstation changed meanwhile
// refuses the whole save. CarDist "N", Marca 0 in both. Returns the refusal
// to show (a charge changed or deleted elsewhere), empty when saved.
QString GrabaCargo(const Cargo& c, bool anadiendo, std::int32_t codigoAnterior,
                   const std::optional<Cargo>& cargado = std::nullopt);
std::int32_t SiguienteCodigo();
void MarcaCargo(std::int32_t cod);  // toggles Marca
void BorraCargo(std::int32_t cod);  // its client charges stay
void DesmarcaTodos();               // when the window closes

// Whether the participations add up to 100 once read as a whole number.
bool ParticipacionCompleta();
bool ParticipacionCompleta(double total);

// One instalment of one client.
struct Plazo {
  QDate fecha;
  double importe = 0;
};
// The instalments of a client with participation p of a charge of amount a in
// n instalments from `inicio`: each R(a / n * p / 100, 2), monthly dates (a
// shortened day carries on), the difference between the share R(a * p / 100, 2)
// and their sum added to the last one.
std::vector<Plazo> Plazos(double a, std::int32_t n, double p, const QDate& inicio);

// The distribution of the marked charges (the toolbar's "Distribuir"): the
// warnings, the question for a charge already distributed, one transaction per
// charge, the closing update and the final message. Returns false when it
// stopped before the end (nothing marked, participations, Cancel).
bool DistribuyeCargos();
// One charge: removes its earlier client charges and writes the new ones, in
// one transaction.
void DistribuyeCargo(const Cargo& c);

// Called after each client charge is written; tests use it to stop a
// distribution midway.
std::function<void()>& TrasInsertar();

}  // namespace CargosComu

#pragma once
// The rules of a delivery-note or quote header (CabAlb) that every writer and
// reader shares: the state texts by document type, the sale-type labels and
// the next number of a type and year (whatever the series).
//
//   QString t = EstadoAlbaran::TextoEstado("A", 0);          // "SIN DUDEREAR"
//   auto l = EstadoAlbaran::EtiquetaTipoVenta("E");          // the label, or nullopt
//   std::int32_t n = EstadoAlbaran::SiguienteNumero(c, "A", 2021);

#include "db/Database.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace EstadoAlbaran {

// Document types and the states a header goes through.
inline constexpr char kAlbaran = 'A';
inline constexpr char kPresupuesto = 'P';
enum Estado : int { Pendiente = 0, Dudereado = 1, Rechazado = 2, EnAlbaran = 3 };

// The state text of a header of `tipo` ("A"/"P"): 0 "SIN DUDEREAR" for a
// delivery note and "PENDIENTE" for a quote, 1 "DUDEREADO", 2 "RECHAZADO",
// 3 "EN ALBARAN", any other value "PENDIENTE".
QString TextoEstado(const QString& tipo, int estado);
// The caption of the linked number: "Núm. Duderea" when invoiced, "Num.
// Albarán" when in a delivery note, else "Número".
QString TituloNumero(int estado);

// The label of a sale type: "Operación Normal" for a blank code, nullopt for a
// code that is none of the twelve (the label keeps what it showed).
std::optional<QString> EtiquetaTipoVenta(const QString& codigo);

// The next number of documents of `tipo` in `ejer`: the highest Alb_Cod + 1,
// 1 in an empty year. Read inside the transaction that writes the header,
// after the numbering of "CabAlb" is held.
std::int32_t SiguienteNumero(db::Connection& c, const QString& tipo, int ejer);

}  // namespace EstadoAlbaran

#pragma once
// The titles of the three reference fields of an invoice's extra data and the
// option to open the notes window when an invoice is created (section
// "ConfiNotFac" of Zerorivu.ini), and the extra data itself (DatFacAux, one
// row per invoice).
//
// Resolution, the same for every reader: the company's scope flag
// (code + "PorEmpresa" in the data folder's Zerorivu.ini) empty: nothing
// configured, defaults; "S": the company's keys of that file; any other
// value: the shared keys of the workstation's c:\tornalw\Zerorivu.ini.

#include "db/RecordSave.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ConfiNotFac {

inline const QString kSeccion = QStringLiteral("ConfiNotFac");
// The data folder's file and the workstation's file.
QString FicheroEmpresa();
QString FicheroComun();

struct Ajustes {
  QString alcance;                 // the scope flag as read
  std::array<QString, 3> titulos;  // as read; empty keeps the caller's default
  bool abrir = false;
};
// The settings of the open company by the resolution rule.
Ajustes Resuelve();

// What the configuration window shows: the titles with the defaults
// "Campo1", "Campo2", "Campo3" where none is set.
Ajustes CargaTitulos(bool& porEmpresa);
// Writes the flag ("S" ticked, else "N") and the titles and Abrir where the
// flag sends them.
bool GrabaTitulos(bool porEmpresa, const std::array<QString, 3>& titulos, bool abrir);
// Empties the company's keys (the shared ones stay).
bool BorraTitulos();

// The captions of the notes window: the resolved titles, or "Campo1:",
// "Campo2:", "Campo3".
std::array<QString, 3> Etiquetas();

}  // namespace ConfiNotFac

namespace NotasFac {

struct Notas {
  QString NPed, NAlb, CObra, Texto, Notas;
};
// The row of the invoice; nullopt when it has none.
std::optional<Notas> Lee(const QString& serie, std::int16_t ejer, std::int32_t codFac);
// The invoice as the window reads it with its notes (RutComu::IdentidadDuderea).
db::Record LeeDuderea(const QString& serie, std::int16_t ejer, std::int32_t codFac);
// Written holding the invoice (one deleted meanwhile: refused, naming it),
// as the window read it (`duderea`, RutComu::IdentidadDuderea; empty: by
// its number alone).
// INSERT when `nueva` (a row another workstation created meanwhile is saved
// against the empty fields this window showed), else the record save of the
// invoice's row: only the fields changed from `leidas` (as loaded; none:
// every field) are written, and a field another workstation changed
// meanwhile refuses it. Returns the refusal to show (nothing written), empty
// when saved; it names the fields by `titulos` (column, caption as the
// window shows it: the three titles as the company configured them).
QString Graba(bool nueva, const QString& serie, std::int16_t ejer, std::int32_t codFac, const Notas& n,
              const std::optional<Notas>& leidas = std::nullopt,
              const std::vector<std::pair<QString, QString>>& titulos = {}, const db::Record& duderea = {});
void Borra(const QString& serie, std::int16_t ejer, std::int32_t codFac);

}  // namespace NotasFac

#pragma once
// Client (collaborator) types of the open company, table CliTipo: the rules
// of the maintenance window frmCliTipo without the screen, so that a test
// drives them directly. Statements on MMain::ConexionEmpresa, values bound.

#include <QString>
#include <cstdint>
#include <vector>

namespace parties {

class CliTipo {
 public:
  struct Tipo {
    std::int32_t cod = 0;
    QString des;
  };
  // The list of the window, by code.
  static std::vector<Tipo> Lista();
  // Highest code plus one; 1 for an empty table.
  static std::int32_t SiguienteCodigo();
  // Which field failed a check.
  enum Fallo { Ninguno = 0, FalloCodigo = 1, FalloDescripcion = 2 };
  // Checks the code (campo 1), the description (2) or both (0). An empty code
  // or 0 fails quietly; a code already in the list while adding, and an empty
  // description, fail with their messages.
  static Fallo Valida(int campo, const QString& cod, const QString& des, bool anadiendo,
                      const std::vector<Tipo>& lista);
  // Inserts the type, or saves its description against the one the window
  // showed (`leida`; null: written as it is): left alone when unchanged,
  // refused when deleted or changed meanwhile elsewhere. A refusal or a
  // failure of the database shows its message and gives False (the window
  // then stays in its edit mode).
  static bool Graba(const QString& cod, const QString& des, bool anadiendo, const QString& leida = {});
  // Deletes the type after asking; refused while a client carries it.
  static bool Borra(std::int32_t cod);
  // "Situarse": index of the first row whose code is >= a number, or whose
  // description contains a text; the last row when none does; -1 (after its
  // message) for an empty answer.
  static int Busca(const std::vector<Tipo>& lista, const QString& respuesta);
};

}  // namespace parties

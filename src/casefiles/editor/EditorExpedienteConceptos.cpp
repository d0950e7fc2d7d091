// The case-file editor's default concepts: the button cmdCargar and the load
// that both case-file windows run, over the lines record's own load.

#include "casefiles/lines/DetExpLogica.h"
#include "casefiles/editor/EditorExpediente.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace casefiles {

namespace {

// A whole number as typed in a box; 0 when it is none.
std::int32_t entero(const QString& texto) {
  bool ok = false;
  const qlonglong n = texto.trimmed().toLongLong(&ok);
  return ok && n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()
             ? static_cast<std::int32_t>(n)
             : 0;
}

}  // namespace

void EditorExpediente::CargaConceptosGestion(std::int32_t expediente, std::int16_t gestion,
                                             std::int32_t colaborador, const QString& retencion) {
  DetExpLogica lineas;
  lineas.CargarConceptosGestion(expediente, gestion, colaborador, retencion,
                                OpcionesConceptos::VentanasExpediente(EmpleadoEquipo));
  vista_.CargaLineas(expediente);
}

void EditorExpediente::cmdCargar_Click() {
  if (!PermiteLineas()) {
    p_.foco = CampoCab::Gexp;
    muestra();
    return;
  }
  // The button shows only over a stored case file; a box that holds no
  // number loads nothing.
  const std::optional<std::int32_t> numero = NumeroExpediente(p_.txtExpediente);
  if (numero && *numero > 0) {
    const std::int32_t tipo = entero(p_.txtTipo);
    vista_.CargaConceptosGestion(*numero,
                                 tipo >= 0 && tipo <= std::numeric_limits<std::int16_t>::max()
                                     ? static_cast<std::int16_t>(tipo)
                                     : std::int16_t(0),
                                 entero(p_.Txtagente), RetencionCliente);
    // The lines written, in the grid and the totals.
    cargaLineas(*numero);
  }
  p_.foco = CampoCab::Gexp;
  muestra();
}

}  // namespace casefiles

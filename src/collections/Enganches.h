#pragma once
// Entry points of this area that later windows provide, and the seams that let
// a test stand in for a modal window. Each starts empty; callers fall back to
// the default (the real window, or a stand-in that says the window is not
// there yet).

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

namespace collections {

struct Enganches {
  // Shows a finished print file in the text preview (font 11, no print
  // button) and returns when the user closes it. Default: FrmLista, modal.
  std::function<void(const QString& ruta)> VistaPreviaRecibos;
  // frmlSobExp.ImpresionSobrePla: the envelope of a range of case files from a
  // text template (first, last, template path, preview).
  std::function<void(std::int32_t, std::int32_t, const QString&, bool)> ImpresionSobrePla;
  // "Opciones Norma 32" (FrmOp32, modal): the file order number and the
  // expenses clause of a bills file. Default: 1 and "0", its own defaults.
  std::function<std::pair<std::int16_t, QString>()> OpcionesNorma32;
};
Enganches& Ganchos();

}  // namespace collections

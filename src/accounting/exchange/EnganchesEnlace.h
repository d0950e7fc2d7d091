#pragma once
// What the exchange windows reach of the areas above accounting: the series
// type of the invoice routines, the invoice control window's refresh and the
// manual's page of a window. The invoice window's menu installs them
// (Duderea::InstalaAperturasMenu); until then the stand-ins below answer.

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace enlace {

struct EnganchesEnlace {
  // RutComu.TipoSerie: Ser_Tipo of the open company's series of that year.
  std::function<QString(const QString& serie, std::int16_t ejer)> TipoSerie;
  // Frmctrfac.Restaura: the invoice control window requeries its list.
  std::function<void()> RestauraControl;
  // ModPdf.AyudaFormulario (F1).
  std::function<void(QWidget* ventana)> Ayuda;
};
EnganchesEnlace& Ganchos();

}  // namespace enlace

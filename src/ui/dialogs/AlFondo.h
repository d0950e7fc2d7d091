#pragma once
// Windows that go behind the others when they lose the activation: one event
// filter on the window does it, while the window's flag (its `Desactiva`, when
// it has one) says so. A modal window of the program opened over it (a
// message, a prompt) leaves it where it is.

#include <functional>

class QWidget;

namespace Mutilidades {

// From now on the window goes behind the others (OrdenVentana with the empty
// position) each time it loses the activation and `mientras` answers true;
// an empty `mientras` is always.
void AlFondoAlDesactivar(QWidget* ventana, std::function<bool()> mientras = {});

// What sending a window to the back does (OrdenVentana with the empty
// position); tests replace it to see which windows go, and put back the one it
// returns.
using MandaAlFondo = std::function<void(QWidget*)>;
MandaAlFondo PonMandaAlFondo(MandaAlFondo f);

}  // namespace Mutilidades

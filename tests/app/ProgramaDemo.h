#pragma once
// The running program's tests: the demo office installed in a temporary root
// and the program started on it, as the programs start (the start-up wiring,
// the chooser on screen); the demo company opened on its invoice window.
// Everything is undone when it goes.

#include "app/Arranque.h"
#include "foundation/Estado.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/Frmduderea.h"
#include "paths/Paths.h"
#include "startup/FElegirEmpresa.h"
#include "startup/Frmini1.h"
#include "startup/MMain.h"
#include "startup/OficinaPrueba.h"
#include "startup/Recientes.h"
#include "support/ScriptedMessages.h"
#include "support/Teclado.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace programa_demo {

struct ProgramaDemo {
  QTemporaryDir raiz;
  testing_support::TestServer servidor;
  Duderea::VentanasDuderea previas = Duderea::AperturasDuderea();
  testing_support::ScriptedMessages msg;
  QPointer<Frmini1> principal;

  bool Arranca() {
    oficina_prueba::InstalaDemo(raiz, servidor, "001;Usuario;0");
    if (::testing::Test::HasFatalFailure()) return false;
    arranque::InstalaVentanas();
    msg.allowUnscripted();
    MMain::Main();
    testing_support::espera();
    principal = Frmini1::Instancia();
    return principal && FElegirEmpresa::Instancia();
  }
  // The demo company opened on its invoice window.
  Frmduderea* AbreEmpresa() {
    testing_support::tecla(FElegirEmpresa::Instancia()->Filtro(0), Qt::Key_Return);
    testing_support::espera();
    return Frmduderea::Instancia();
  }
  ~ProgramaDemo() {
    Duderea::AperturasDuderea() = previas;
    delete principal.data();
    oficina_prueba::CierraOficina();
  }
};

}  // namespace programa_demo

// The shared pickers use start-up's company permissions once linked.
#include "foundation/Estado.h"
#include "startup/Enlaces.h"
#include "startup/Permisos.h"
#include "ui/pickers/Elegir.h"

#include <gtest/gtest.h>

TEST(EnlacesTest, PickersTakeStartupsPermissionFilter) {
  const Elegir::Permisos antes = Elegir::permisos();
  const QString usuario = MMain::CodUsuario;
  MMain::EnlazaVentanasComunes();
  MMain::CodUsuario = "O'B";
  const QString filtro = Elegir::permisos().FiltroPermisos("emp_cod", true, true);
  EXPECT_EQ(filtro, ModBDSql::FiltroPermisos("emp_cod", true, true));
  EXPECT_TRUE(filtro.contains("'O''B'"));
  MMain::CodUsuario = "001";
  EXPECT_TRUE(Elegir::permisos().FiltroPermisos("emp_cod", true, true).isEmpty());
  MMain::CodUsuario = usuario;
  Elegir::permisos() = antes;
}

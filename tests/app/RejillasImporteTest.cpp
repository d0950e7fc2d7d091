// The walk's check of the money columns (RejillasImporte.h) names a grid
// column of money that a window shows otherwise, and passes one shown in the
// money format, with rows or without.

#include "app/RejillasImporte.h"
#include "support/Scripts.h"

#include <gtest/gtest.h>

namespace {

TEST(RejillasImporte, NombraLaColumnaDeDineroQueSeMuestraDeOtroModo) {
  testing_support::TestServer server;
  const QString cadena = testing_support::creaCatalogo(server, "TnEmp7", "data/scripsF/TablasEmpFac.sql");
  QWidget ventana;
  ventana.setObjectName("Ventana");
  auto* grid = new ui::grid::TnGrid(&ventana);
  grid->setObjectName("Rejilla");
  grid->setCadena(cadena);
  // Without rows: the amounts as the column would show them.
  grid->Abrir("SELECT Fac_cod AS Numero, Fac_tot AS Total FROM CabFac");
  rejillas_importe::Revision r;
  r.revisa("entrada", &ventana);
  EXPECT_TRUE(r.mal.isEmpty()) << r.mal.join("\n").toStdString();
  EXPECT_EQ(r.columnas, 1);
  db::pooled(cadena).execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_tot) VALUES ('A', 2021, 1, 128.3)");
  grid->Refrescar();
  grid->columna(1).formato = "#0.#";
  r.revisa("entrada", &ventana);
  ASSERT_EQ(r.mal.size(), 1);
  EXPECT_EQ(r.mal.front(), "entrada -> Ventana.Rejilla: Total '-1234,5'");
  db::clearPool();
}

}  // namespace

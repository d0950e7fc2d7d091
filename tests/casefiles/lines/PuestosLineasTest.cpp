// Two workstations on one case file at once: each adds lines and loads the
// procedure type's default concepts through its own work table; every line
// gets a number of its own and no load is half written.

#include "../ExpedientePrueba.h"
#include "support/ProcesosPrueba.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

TEST(LineasPuestos, TwoWorkstationsAddingLinesAndDefaultConceptsGetDistinctNumbers) {
  expediente_prueba::Expediente e;
  const int veces = 40;
  const QStringList puestos = {"PUESTO1", "PUESTO2"};
  std::vector<std::unique_ptr<QProcess>> p;
  for (const QString& puesto : puestos) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_LINEAS,
                    {MMain::ConexionEmpresas, MMain::ConexionEmpresa, puesto, "100", QString::number(veces)});
  }
  const std::vector<int> impresos = procesos_prueba::NumerosImpresos(p);
  const std::set<int> numeros(impresos.begin(), impresos.end());
  const int leidos = int(impresos.size());
  EXPECT_EQ(leidos, 2 * veces);
  EXPECT_EQ(int(numeros.size()), 2 * veces);
  // The added lines, and the two default concepts with an amount, once.
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 100 AND Lin_lcon = 0"), 2 * veces);
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 100 AND Lin_lcon = 1"), 1);
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 100 AND Lin_lcon = 2"), 1);
  for (const QString& puesto : puestos) {
    EXPECT_TRUE(e.bd().tableExists("CAux" + puesto));
    EXPECT_EQ(e.cuenta("CAux" + puesto + " WHERE Exp = 100"), 3);
  }
}

}  // namespace

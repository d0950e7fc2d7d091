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

// The other workstation changes line 3 of case file 100, moves another line
// under its number, or deletes it and adds a line that takes the number,
// after this one loaded it: this one's save and its deletion are refused as
// the line store refuses them for every document, and write nothing.
TEST(LineasPuestos, LineaQueOtroPuestoCambiaNoSeGrabaNiSeBorra) {
  const QString w = "Exp_num = 100 AND ";
  const QStringList cambios[] = {
      {"UPDATE linexp SET Lin_ldes = 'CAMBIADA' WHERE " + w + "Lin_lin = 3"},
      {"UPDATE linexp SET Lin_lin = Lin_lin + 6 WHERE " + w + "Lin_lin > 1",
       "UPDATE linexp SET Lin_lin = 3 WHERE " + w + "Lin_lin = 8"},
      {"DELETE FROM linexp WHERE " + w + "Lin_lin = 3",
       "INSERT INTO linexp (Exp_num, Lin_lin, Lin_lfec, Lin_lcon, Lin_ldes, Lin_limp, Lin_lfac, Lin_lest, Lin_tasa, "
       "Lin_cage, Lin_ECta, lin_Tiempo, lin_Iva, lin_Ret) VALUES (100, 3, '2021-03-01', 2, 'OTRA', 45.05, 'S', '0', 0, "
       "0, 'N', 0, 21, 'N')"},
  };
  for (const QStringList& cambio : cambios)
    for (bool borrar : {false, true}) {
      expediente_prueba::Expediente e;
      for (int lin : {1, 2, 3}) e.linea(100, lin, 2, 10.05 * lin);
      casefiles::DetExpLogica l(expediente_prueba::Expediente::ganchos());
      l.CargarDatos(100);
      l.Actual = 2;
      ASSERT_EQ(l.Lineas[2].lin, 3);
      if (!borrar) {
        ASSERT_TRUE(l.CambiarModo('M'));
      }
      QProcess p;
      p.start(LINEAS_PUESTO, QStringList{MMain::ConexionEmpresas, MMain::ConexionEmpresa, "sql"} + cambio);
      ASSERT_TRUE(p.waitForFinished(60000));
      ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
      const auto filas = [&] {
        QStringList r;
        for (auto rs = e.bd().query("SELECT * FROM linexp WHERE Exp_num = 100 ORDER BY Lin_lin"); !rs->eof();
             rs->moveNext()) {
          QStringList v;
          for (int i = 0; i < rs->fieldCount(); ++i) v << rs->value(i).toString();
          r << v.join('|');
        }
        return r;
      };
      const QStringList antes = filas();
      testing_support::ScriptedMessages m;
      if (borrar) m.button(seam::Yes);
      m.button(seam::Ok);
      l.c.importe = 1.05;
      EXPECT_FALSE(borrar ? l.BorrarLinea() : l.GrabarLinea()) << cambio.join(';').toStdString() << borrar;
      EXPECT_EQ(m.last().text, casefiles::DetExpLogica::TextoLineaCambiada());
      EXPECT_EQ(filas(), antes) << cambio.join(';').toStdString() << borrar;
    }
}

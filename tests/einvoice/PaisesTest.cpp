// The three-letter country codes an address abroad needs: an office whose
// country table lacks the column gets it from the shared-data update (its
// numbered step, then the codes of the shipped script).

#include "foundation/OficinaPrueba.h"
#include "startup/ActBD.h"

#include <QFile>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

class PaisesAlfa3 : public OficinaPrueba {};

TEST_F(PaisesAlfa3, LaActualizacionAnadeYRellenaLaColumna) {
  rakoval();
  comun();
  auto& com = db::pooled(MMain::ConexionCOMUN);
  com.execute("ALTER TABLE PaisesISO3166 DROP COLUMN Alfa3");
  com.execute("INSERT INTO PaisesISO3166 (Cod_p, Codigo, Pais) VALUES ('250', 'FR', 'FRANCIA'), "
              "('300', 'EL', 'GRECIA')");
  ASSERT_TRUE(ActBD::ColumnaAlfa3Paises());
  ASSERT_TRUE(ActBD::ColumnaAlfa3Paises());  // again: nothing to do
  QFile f(sourceDir() + "/data/actualiza/TnE/V0000005.act");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  db::Connection r(MMain::ConexionRakoval);
  r.executeScript(QString::fromUtf8(f.readAll()));
  auto rs = com.query("SELECT Codigo, Alfa3 FROM PaisesISO3166 ORDER BY Codigo");
  QStringList v;
  for (; !rs->eof(); rs->moveNext()) v << rs->value(0).toString().trimmed() + "=" + rs->value(1).toString().trimmed();
  EXPECT_EQ(v, (QStringList{"EL=GRC", "FR=FRA"}));
}

}  // namespace
}  // namespace testing_support

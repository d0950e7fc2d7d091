// The vehicle-age percentages: the default scale written once, the edit of
// one row, and what Borrar and a failed save do.
#include "support/EmpresaPrueba.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "invoicing/masters/Porcentajes.h"
#include "invoicing/masters/frmPorcent.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QFrame>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class PorcentajesTest : public ::testing::Test {
 protected:
  void vaA(frmPorcent& f, int años) {
    for (int i = 0; i < f.dbGrid()->filas(); ++i) {
      f.dbGrid()->setRow(i);
      if (f.dbGrid()->valor(0).toInt() == años) return;
    }
    ADD_FAILURE() << años;
  }
  empresa_prueba::Empresa e;
};

TEST_F(PorcentajesTest, DefaultScaleIsWrittenOnceOnAnEmptyTable) {
  testing_support::ScriptedMessages s;
  frmPorcent f;
  EXPECT_EQ(f.dbGrid()->filas(), 15);
  EXPECT_EQ(e.cuenta("Porcentajes WHERE Por_Porcen = 100"), 15);
  EXPECT_EQ(e.cuenta(QString::fromUtf8("Porcentajes WHERE Por_Año IN (12, 255, 256, 257)")), 4);
  EXPECT_FALSE(Porcentajes::CreaPorcentajes(e.bd()));
  frmPorcent otra;
  EXPECT_EQ(e.cuenta("Porcentajes"), 15);
}

TEST_F(PorcentajesTest, ACompanyWithSomeRowsGetsNoDefaults) {
  e.bd().execute(QString::fromUtf8("INSERT INTO Porcentajes (Por_Año, Por_Porcen) VALUES (4, 55)"));
  frmPorcent f;
  EXPECT_EQ(f.dbGrid()->filas(), 1);
  EXPECT_EQ(e.cuenta("Porcentajes"), 1);
}

TEST_F(PorcentajesTest, EditSavesOneRowAndEscDiscards) {
  testing_support::ScriptedMessages s;
  frmPorcent f;
  vaA(f, 3);
  f.CambiaModo("M");
  EXPECT_TRUE(f.Editando());
  EXPECT_FALSE(f.dbGrid()->isEnabled());
  EXPECT_EQ(f.txtAños()->Value(), 3);
  f.txtPorcen()->setValue(80);
  ASSERT_TRUE(f.GrabaPorcentaje());
  EXPECT_FALSE(f.Editando());
  EXPECT_EQ(f.dbGrid()->valor(0).toInt(), 3);  // the grid stays on it
  EXPECT_EQ(e.cuenta("Porcentajes WHERE Por_Porcen = 80"), 1);
  EXPECT_EQ(e.cuenta(QString::fromUtf8("Porcentajes WHERE Por_Año = 3 AND Por_Porcen = 80")), 1);

  vaA(f, 5);
  f.CambiaModo("M");
  f.txtPorcen()->setValue(10);
  f.Salir();
  EXPECT_FALSE(f.Editando());
  EXPECT_EQ(e.cuenta("Porcentajes WHERE Por_Porcen = 100"), 14);
  EXPECT_TRUE(s.asked().empty());
}

TEST_F(PorcentajesTest, BorrarDeletesNothingAndAFailedSaveStaysEditing) {
  testing_support::ScriptedMessages s;
  frmPorcent f;
  s.button(1);
  f.Borrar();
  EXPECT_EQ(s.last().text, "Opción no disponible en Mantenimiento de Porcentajes");
  EXPECT_FALSE(f.TnTool1()->Boton(4)->isEnabled());
  EXPECT_EQ(e.cuenta("Porcentajes"), 15);

  vaA(f, 2);
  f.CambiaModo("M");
  f.txtPorcen()->setValue(70);
  e.bd().execute("DROP TABLE Porcentajes");
  s.button(1);
  EXPECT_FALSE(f.GrabaPorcentaje());
  EXPECT_EQ(s.count(seam::Request::Kind::Message), 2);
  EXPECT_TRUE(f.Editando());
  EXPECT_EQ(f.txtPorcen()->Value(), 70);
}

// A percentage another workstation (a process) changed after this window
// showed it: the save is refused, theirs stays; loaded again, it saves.
TEST_F(PorcentajesTest, ChangedElsewhereMeanwhileIsNotWrittenOver) {
  testing_support::ScriptedMessages s;
  frmPorcent f;
  vaA(f, 4);
  f.CambiaModo("M");
  QProcess otro;
  otro.start(LINEAS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "sql",
                             QString::fromUtf8("UPDATE Porcentajes SET Por_Porcen = 65.5 WHERE Por_Año = 4")});
  ASSERT_TRUE(otro.waitForFinished(60000));
  ASSERT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
  f.txtPorcen()->setValue(80);
  s.button(1);
  EXPECT_FALSE(f.GrabaPorcentaje());
  EXPECT_EQ(s.last().text,
            db::textoModificadoPorOtro(QString::fromUtf8("El porcentaje de 4 años"), {"Porcentaje a Aplicar"}));
  EXPECT_TRUE(f.Editando());
  EXPECT_EQ(e.cuenta(QString::fromUtf8("Porcentajes WHERE Por_Año = 4 AND Por_Porcen = 65.5")), 1);
  f.Salir();
  frmPorcent g;  // loaded again
  vaA(g, 4);
  g.CambiaModo("M");
  EXPECT_EQ(g.txtPorcen()->Value(), 65.5);
  g.txtPorcen()->setValue(80);
  ASSERT_TRUE(g.GrabaPorcentaje());
  EXPECT_EQ(e.cuenta(QString::fromUtf8("Porcentajes WHERE Por_Año = 4 AND Por_Porcen = 80")), 1);
}

}  // namespace

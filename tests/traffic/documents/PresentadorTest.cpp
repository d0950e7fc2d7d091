// The presenter and professional data: the table made or completed on an
// older catalog, the copies and checks on Enter, and the save that leaves one
// row for the company.

#include "../TraficoPrueba.h"
#include "traffic/documents/Presentador.h"
#include "traffic/documents/frmPres.h"
#include "foundation/ModSQL.h"
#include "ui/controls/TnControl.h"
#include "ini/Ficini.h"
#include "traffic/platform/MExpGest.h"

#include <QPushButton>
#include <QTemporaryDir>

namespace {

using trafico_prueba::Trafico;

TEST(frmPres, TheTableIsMadeOrCompletedOnAnOlderCatalogOnce) {
  Trafico e;
  auto& c = e.principal();
  c.execute("DROP TABLE Repres");
  frmPresLogica::CreaTablaRepres(c);
  EXPECT_TRUE(ModSQL::ExisteCampoConexion("Repres", "Rep_DespachoProf", c));
  frmPresLogica::CreaTablaRepres(c);  // already there: nothing
  c.execute("DROP TABLE Repres");
  c.execute("CREATE TABLE Repres (Rep_emp int, Rep_cif nvarchar(9), Rep_Nom nvarchar(40))");
  frmPresLogica::CreaTablaRepres(c);
  EXPECT_TRUE(ModSQL::ExisteCampoConexion("Repres", "Rep_DespachoProf", c));
}

TEST(frmPres, EnterCopiesTheTaxNumberAndNameAndThePostcodeGivesTheProvince) {
  Trafico e;
  frmPresLogica l(e.principal());
  l.Carga(7);
  l.Txtrep[0] = "12345678";
  l.EnterCampo(0);
  EXPECT_EQ(l.Txtrep[0], "12345678Z");
  EXPECT_EQ(l.Txtrep[20], "12345678Z");
  l.Txtrep[0] = "87654321";
  l.EnterCampo(0);
  EXPECT_EQ(l.Txtrep[20], "12345678Z");  // it held another number
  l.Txtrep[1] = "GESTORIA PEREZ";
  l.EnterCampo(1);
  EXPECT_EQ(l.Txtrep[21], "GESTORIA PEREZ");
  l.Txtrep[15] = "11111111";
  l.EnterCampo(15);
  EXPECT_EQ(l.Txtrep[15], "11111111H");
  l.Txtrep[10] = "28001";
  l.EntraProvincia();
  EXPECT_EQ(l.Txtrep[11], "28");
  l.Txtrep[11] = "45";
  l.EntraProvincia();
  EXPECT_EQ(l.Txtrep[11], "45");  // a code typed stays
}

TEST(frmPres, TwoSavesLeaveOneRowAndOtherCompaniesAreNotTouched) {
  Trafico e;
  auto& c = e.principal();
  c.execute("INSERT INTO Repres (rep_emp, Rep_cif, REP_NOM) VALUES (8, 'B11111111', 'OTRA')");
  MMain::CodEmpresa = 7;
  {
    frmPres w;
    w.Txtrep[1]->setText("GESTORIA O'NEILL");
    w.Txtrep[22]->setText("DESPACHO CENTRAL");
    w.Aceptar();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  frmPres w;
  EXPECT_EQ(w.Txtrep[1]->text(), "GESTORIA O'NEILL");
  w.Txtrep[12]->setText("912345678");
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "frmPres.png"));
  w.Aceptar();
  EXPECT_EQ(e.valorPrincipal("SELECT COUNT(*) FROM Repres WHERE rep_emp = 7").toInt(), 1);
  EXPECT_EQ(e.valorPrincipal("SELECT REP_TEL FROM Repres WHERE rep_emp = 7").toString(), "912345678");
  EXPECT_EQ(e.valorPrincipal("SELECT Rep_DespachoProf FROM Repres WHERE rep_emp = 7").toString(), "DESPACHO CENTRAL");
  EXPECT_EQ(e.valorPrincipal("SELECT REP_NOM FROM Repres WHERE rep_emp = 8").toString(), "OTRA");
  // Leaving after an edit writes nothing.
  frmPres s;
  s.Txtrep[1]->setText("OTRO NOMBRE");
  s.Cmdsalir->click();
  EXPECT_EQ(e.valorPrincipal("SELECT REP_NOM FROM Repres WHERE rep_emp = 7").toString(), "GESTORIA O'NEILL");
}

TEST(frmPres, ASaveKeepsAnotherWorkstationsFieldsAndRefusesOneChangedHereToo) {
  Trafico e;
  e.principal().execute("INSERT INTO Repres (rep_emp, Rep_cif, REP_NOM, REP_TEL) VALUES (7, 'B11111111', 'UNO', '1')");
  frmPresLogica l(e.principal());
  l.Carga(7);
  e.principal().execute("UPDATE Repres SET REP_TEL = '912345678' WHERE rep_emp = 7");
  l.Txtrep[1] = "GESTORIA DOS";
  EXPECT_TRUE(l.GrabaPresentador(7));
  EXPECT_EQ(e.valorPrincipal("SELECT REP_TEL FROM Repres WHERE rep_emp = 7").toString(), "912345678");
  EXPECT_EQ(e.valorPrincipal("SELECT REP_NOM FROM Repres WHERE rep_emp = 7").toString(), "GESTORIA DOS");
  e.principal().execute("UPDATE Repres SET REP_NOM = 'OTRO' WHERE rep_emp = 7");
  l.Txtrep[1] = "GESTORIA TRES";
  EXPECT_FALSE(l.GrabaPresentador(7));
  EXPECT_TRUE(l.Rechazo().contains("modificado por otro usuario"));
  EXPECT_EQ(e.valorPrincipal("SELECT REP_NOM FROM Repres WHERE rep_emp = 7").toString(), "OTRO");
}

// The developer's tax number of the platform files: the installation's, shown
// and saved by the window, refused unless it has 9 characters.
TEST(frmPres, TheDevelopersTaxNumberIsShownAndSavedWithNineCharacters) {
  Trafico e;
  QTemporaryDir d;
  const QString ini = d.path() + "/IniTor.ini";
  Ficini::GrabarValorIni("Plataforma", "NifDesarrollador", "A11111111", ini);
  MExpGest::PonFicheroAjustes(ini);
  testing_support::ScriptedMessages msgs;
  msgs.allowUnscripted();
  MMain::CodEmpresa = 7;
  {
    frmPres w;
    EXPECT_EQ(w.TxtNifDesarrollador->text(), "A11111111");
    w.TxtNifDesarrollador->setText("A1111");
    w.Aceptar();
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(msgs.last().text, QString::fromUtf8("El NIF del desarrollador debe tener 9 caracteres."));
    EXPECT_EQ(Ficini::LeerValorIni("Plataforma", "NifDesarrollador", ini), "A11111111");
    w.TxtNifDesarrollador->setText("C33333333");
    w.Aceptar();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Ficini::LeerValorIni("Plataforma", "NifDesarrollador", ini), "C33333333");
  MExpGest::PonFicheroAjustes({});
}

}  // namespace

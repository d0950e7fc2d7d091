#include "OficinaRegistro.h"
#include "parties/ModDir.h"
#include "support/ScriptedMessages.h"

#include <QObject>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

class ModDirTest : public testing_support::OficinaRegistro {
 protected:
  void SetUp() override {
    OficinaRegistro::SetUp();
    fila("11111111H", 0, {"Dir_Ape1=GARCIA", "Dir_Ape2=LOPEZ", "Dir_Nom=ANA", "Dir_tel=986123456", "Dir_Pais=ES"});
    fila("11111111H", 2, {"Dir_Ape1=GARCIA", "Dir_Ape2=LOPEZ", "Dir_Nom=ANA", "Dir_Baja=S"});
    fila("22222222J", 0, {"Dir_Ape1=PEREZ", "Dir_Ape2=GARCIA", "Dir_Nom=LUIS", "Dir_Raz=BAR 100% SOL"});
    fila("98612345X", 1, {"Dir_Ape1=RUIZ", "Dir_Ape2=", "Dir_Nom=EVA", "Dir_Raz=O'NEILL_SL", "Dir_Pais=PT"});
  }
  // The tax numbers the person search listed, sorted.
  QStringList listados() {
    QStringList r;
    for (const auto& f : filas) r << f.value(0) + "/" + f.value(1);
    r.sort();
    return r;
  }
};

TEST_F(ModDirTest, ThePersonSearchMatchesTheTypedTextLiterally) {
  const struct {
    const char* texto;
    QStringList esperados;
    int orden;
  } cases[] = {
      {"GARCIA", {"11111111H/0", "22222222J/0"}, 1},
      {"GARCIA LOPEZ", {"11111111H/0"}, 1},
      {"986", {"11111111H/0", "98612345X/1"}, 3},
      {"", {"11111111H/0", "22222222J/0", "98612345X/1"}, 1},
      {"100%", {"22222222J/0"}, 1},
      {"%", {"22222222J/0"}, 1},
      {"O'NEILL_SL", {"98612345X/1"}, 1},
      {"O'NEILL%SL", {}, 1},
      {"_", {"98612345X/1"}, 1},
  };
  for (const auto& c : cases) {
    QObject campo;
    campo.setProperty("text", QString(c.texto));
    QString ndir = "x", pais = "ES";
    EXPECT_EQ(ModDir::EligeNif(&campo, ndir, pais), "") << c.texto;
    EXPECT_EQ(ndir, "0");
    EXPECT_EQ(listados(), c.esperados) << c.texto;
    EXPECT_EQ(elegir.back().orden, c.orden) << c.texto;
    EXPECT_EQ(elegir.back().titulo, "Selección de Nif/Cif");
  }
}

TEST_F(ModDirTest, AChoiceGivesTaxNumberAddressCountryAndName) {
  eleccion = [](const std::vector<QStringList>& f) {
    return *std::find_if(f.begin(), f.end(), [](const QStringList& r) { return r[0] == "98612345X"; });
  };
  QObject campo;
  campo.setProperty("text", QString("RUIZ"));
  QString ndir, pais;
  EXPECT_EQ(ModDir::EligeNif(&campo, ndir, pais), "98612345X");
  EXPECT_EQ(campo.property("text").toString(), "98612345X");
  EXPECT_EQ(ndir, "1");
  EXPECT_EQ(pais, "PT");
  EXPECT_EQ(campo.property("Tag").toString(), "RUIZ  EVA");

  int n = 0;  // any address; the hidden one still gives its name
  EXPECT_EQ(ModDir::NombreDireccion("11111111H", n), "GARCIA LOPEZ ANA");
  n = 2;
  EXPECT_EQ(ModDir::NombreDireccion("11111111H", n), "GARCIA LOPEZ ANA");
  n = 7;
  EXPECT_EQ(ModDir::NombreDireccion("33333333P", n), "");
  EXPECT_EQ(n, 7);
}

TEST_F(ModDirTest, CountryCodesAreListedOrChecked) {
  db::pooled(MMain::ConexionCOMUN)
      .execute("INSERT INTO Pais (Codigo, Clave, pais) VALUES ('724', 'ES', 'ESPAÑA'), ('250', 'FR', 'FRANCIA'), "
               "('276', 'DE', 'ALEMANIA')");
  QObject campo;
  campo.setProperty("text", QString("724"));
  EXPECT_EQ(ModDir::ValidaPais(&campo, true), "724");
  EXPECT_EQ(campo.property("Tag").toString(), "ESPAÑA");
  EXPECT_TRUE(elegir.empty());

  eleccion = [](const std::vector<QStringList>& f) { return f.empty() ? QStringList{} : f.front(); };
  campo.setProperty("text", QString("0"));
  EXPECT_EQ(ModDir::ValidaPais(&campo, false), "276");  // sorted by name
  EXPECT_EQ(filas.size(), 3u);
  campo.setProperty("text", QString("fr"));
  EXPECT_EQ(ModDir::ValidaPais(&campo, false), "250");
  EXPECT_EQ(filas.size(), 1u);
  campo.setProperty("text", QString("X'%"));
  EXPECT_EQ(ModDir::ValidaPais(&campo, false), "");
  EXPECT_TRUE(filas.empty());

  for (bool nacionalidad : {true, false}) {
    ScriptedMessages s;
    s.button(seam::Ok);
    campo.setProperty("text", QString("999"));
    EXPECT_EQ(ModDir::ValidaPais(&campo, nacionalidad), "");
    EXPECT_EQ(campo.property("text").toString(), "");
    EXPECT_EQ(s.last().text, nacionalidad ? "La Nacionalidad especificada no Existe." : "EL País especificado no Existe.");
  }
}

}  // namespace

#include "foundation/TorRCom.h"
#include "parties/clsDirConBrelt.h"
#include "parties/frmMDirCo.h"
#include "ui/GridPrueba.h"
#include "ui/pickers/FElegir.h"

namespace {

// The register's routines through the real windows: the shared pick window in
// tax-number mode, and the addresses window from a load.
TEST_F(ModDirTest, ThroughTheSharedPickWindowAndTheAddressesWindow) {
  parties::Ganchos() = {};
  parties::InstalaVentanas();
  grid_prueba::alMostrarse<FElegir>([](FElegir* f) {
    for (int i = 0; i < f->Dbgpri()->filas(); ++i) {
      f->Dbgpri()->setRow(i);
      if (TorRCom::TextoNoNulo(f->Dbgpri()->valor(0)) == "98612345X") break;
    }
    f->Elegir();
  });
  QObject campo;
  campo.setProperty("text", QString(""));
  QString ndir, pais;
  EXPECT_EQ(ModDir::EligeNif(&campo, ndir, pais), "98612345X");
  EXPECT_EQ(ndir, "1");
  EXPECT_EQ(pais, "PT");
  EXPECT_EQ(campo.property("Tag").toString(), "RUIZ  EVA");

  registro().execute("UPDATE Rakoval.dbo.DirCon SET Dir_Baja = 'N' WHERE Dir_Nif = '11111111H'");
  registro().execute("UPDATE Rakoval.dbo.DirCon SET Dir_Prin = 'S' WHERE Dir_Nif = '11111111H' AND Dir_NDir = 0");
  ScriptedMessages s;
  s.allowUnscripted();
  grid_prueba::alMostrarse<parties::frmMDirCo>([](parties::frmMDirCo* f) {
    f->Grid()->setRow(1);
    f->Seleccion();
  });
  clsDirConBrelt r;
  int n = -1;
  EXPECT_EQ(r.Cargar("11111111H", n), 0);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(r.Principal);
}

}  // namespace

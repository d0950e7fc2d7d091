#include "OficinaRegistro.h"
#include "parties/FrmVarDir.h"
#include "parties/Frmdatcli.h"
#include "foundation/TorRCom.h"
#include "ui/grid/TnGrid.h"
#include "parties/frmAgenda.h"
#include "parties/frmBusCli.h"
#include "parties/frmNif.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QAction>
#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

class PerifericasTest : public testing_support::OficinaRegistro {
 protected:
  void SetUp() override {
    OficinaRegistro::SetUp();
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    fila("12345678Z", 0, {"Dir_Ape1=GARCIA", "Dir_Ape2=LOPEZ", "Dir_Nom=ANA", "Dir_dom=MAYOR", "Dir_pob=VIGO",
                          "Dir_tel=986123456", "Dir_Pais=ES"});
    fila("12345678Z", 1, {"Dir_Ape1=GARCIA", "Dir_Ape2=LOPEZ", "Dir_Nom=ANA", "Dir_dom=SOL", "Dir_pob=LUGO",
                          "Dir_Baja=S"});
    fila("B12345674", 0, {"Dir_Ape1=TALLERES RUIZ", "Dir_Ape2=", "Dir_Nom=", "Dir_pob=OURENSE", "Dir_Pais=PT"});
    db::pooled(MMain::ConexionEmpresa)
        .execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Cli_raz) VALUES "
                 "(7, '12345678Z', 0, 0, 'PEPE'), (9, '12345678Z', 0, 1, ''), (12, 'B12345674', 0, 0, 'LUIS')");
    db::pooled(MMain::ConexionEmpresa)
        .execute("INSERT INTO Proveedo (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (3, 'B12345674', 0)");
  }
  void TearDown() override {
    MMain::ConexionBDEmpresa().close();
    OficinaRegistro::TearDown();
  }
};

TEST_F(PerifericasTest, FindByTaxNumberCompletesTheLetterAndGivesTheClient) {
  const struct {
    const char *typed, *shown, *codigo;
  } cases[] = {{"12345678", "12345678Z", "7"}, {"B12345674", "B12345674", "12"}, {"87654321", "87654321X", "0"},
               {"", "", ""}};
  for (const auto& c : cases) {
    parties::frmNif f;
    f.txtNif()->setText(c.typed);
    f.Acepta();
    EXPECT_EQ(f.txtNif()->text(), c.shown);
    EXPECT_EQ(f.CodCli, c.codigo) << c.typed;
  }
  parties::frmNif f;
  f.txtNif()->setText("12345678Z");
  f.reject();
  EXPECT_EQ(f.CodCli, "");
}

TEST_F(PerifericasTest, FinderModes) {
  parties::frmBusCli texto;
  texto.DesdeF9 = true;
  texto.TpOr = "P";
  texto.show();
  EXPECT_EQ(texto.windowTitle(), "Teclee el Nombre del Proveedor que desee localizar.");
  texto.Tcli()->setText("garcía 1%");
  EXPECT_TRUE(texto.Busca());
  EXPECT_EQ(texto.Tag, "garcía 1%");

  // The address register: nothing chosen keeps the window open with an empty box.
  parties::frmBusCli dir;
  dir.DesdeDir = true;
  dir.DesdeF9 = true;
  dir.Texto = "GARCIA";
  dir.show();
  EXPECT_EQ(dir.Tcli()->text(), "GARCIA");
  EXPECT_FALSE(dir.Busca());
  EXPECT_EQ(dir.Tcli()->text(), "");
  EXPECT_EQ(filas.size(), 1u);  // the hidden address is not offered
  eleccion = [](const std::vector<QStringList>& f) { return f.front(); };
  dir.Tcli()->setText("TALLERES");
  EXPECT_TRUE(dir.Busca());
  EXPECT_EQ(dir.MNif, "B12345674");
  EXPECT_EQ(dir.Mndir, "0");
  EXPECT_EQ(dir.MPais, "PT");
  EXPECT_EQ(dir.Tag, "");

  // Clients and suppliers: the code, and the name in the box.
  eleccion = [](const std::vector<QStringList>& f) {
    return *std::min_element(f.begin(), f.end(), [](const QStringList& a, const QStringList& b) { return a[0].toInt() < b[0].toInt(); });
  };
  parties::frmBusCli cli;
  cli.Tcli()->setText("986");
  EXPECT_TRUE(cli.Busca());
  EXPECT_EQ(filas.size(), 2u);
  EXPECT_EQ(cli.Tag, "7");
  EXPECT_EQ(cli.Tcli()->text(), "GARCIA LOPEZ ANA");
  parties::frmBusCli pro;
  pro.TpOr = "P";
  pro.Tcli()->setText("RUIZ");
  EXPECT_TRUE(pro.Busca());
  EXPECT_EQ(pro.Tag, "3");
  eleccion = [](const std::vector<QStringList>&) { return QStringList{"55"}; };
  ScriptedMessages s;
  s.button(seam::Ok);
  parties::frmBusCli nada;
  nada.Tcli()->setText("55");
  EXPECT_FALSE(nada.Busca());
  EXPECT_EQ(s.last().text, " EL Cliente especificado no Existe. ");
  nada.Escape();
  EXPECT_EQ(nada.Tag, "0");
}

TEST_F(PerifericasTest, AddressChooserReturnsTheNumberOrNothing) {
  parties::FrmVarDir f("12345678Z");
  EXPECT_EQ(f.tdbDir()->filas(), 2);  // hidden addresses too
  EXPECT_EQ(f.Nombre(), " GARCIA LOPEZ ANA");
  f.tdbDir()->setRow(1);
  f.Copiar();
  EXPECT_EQ(f.Tag, "1");
  f.Cancelar();
  EXPECT_EQ(f.Tag, "");
  parties::FrmVarDir vacio("00000000T");
  EXPECT_EQ(vacio.Nombre(), " ");
  vacio.Copiar();
  EXPECT_EQ(vacio.Tag, "");
}

TEST_F(PerifericasTest, ClientDataShowsEachClientOfTheTaxNumber) {
  ScriptedMessages s;
  parties::Frmdatcli f("12345678Z", "GARCIA");
  ASSERT_TRUE(f.HayClientes());
  EXPECT_EQ(f.Etiqueta("Lblcodcli"), " 7");
  EXPECT_EQ(f.Etiqueta("Lbltel"), " 986 12 34 56");
  EXPECT_EQ(f.Etiqueta("Lblcontac"), " PEPE");
  EXPECT_FALSE(f.Boton(1)->isEnabled());
  EXPECT_TRUE(f.Boton(2)->isEnabled());
  EXPECT_FALSE(f.EnvioVisible());
  EXPECT_EQ(f.Etiqueta("LbldirE"), " ");
  f.MueveCliente(true);
  EXPECT_EQ(f.Etiqueta("Lblcodcli"), " 9");
  EXPECT_TRUE(f.Boton(1)->isEnabled());
  EXPECT_FALSE(f.Boton(2)->isEnabled());
  EXPECT_TRUE(f.EnvioVisible());
  EXPECT_EQ(f.Etiqueta("LblpobE"), " LUGO");
  f.MueveCliente(false);
  EXPECT_EQ(f.Etiqueta("Lblcodcli"), " 7");
  EXPECT_FALSE(f.Boton(1)->isEnabled());

  parties::Frmdatcli uno("B12345674", "TALLERES");
  EXPECT_FALSE(uno.Boton(1)->isEnabled());
  EXPECT_FALSE(uno.Boton(2)->isEnabled());
  EXPECT_TRUE(s.asked().empty());

  s.button(seam::Ok);
  parties::Frmdatcli ninguno("X0000000T", "NADIE");
  EXPECT_FALSE(ninguno.HayClientes());
  ninguno.show();
  EXPECT_EQ(s.last().text, "No existen clientes con el CIF: X0000000T");
}

TEST_F(PerifericasTest, AgendaListsTheWholeRegister) {
  parties::frmAgenda a;
  a.show();
  EXPECT_EQ(a.dbDir()->filas(), 3);  // hidden addresses too
  EXPECT_EQ(a.Detalle("txtCif"), "12345678Z");
  // Telephones through their patterns, in the list and in the detail.
  EXPECT_EQ(a.Detalle("txtTelf"), "  986 12 34 56");
  EXPECT_EQ(a.dbDir()->texto(2), "  986 12 34 56");
  EXPECT_EQ(a.Detalle("txtFax"), "");
  EXPECT_TRUE(a.findChild<TnControl::txtLetras*>("txtNom")->locked());
  a.CargaAgenda("Dir_nom");
  auto nif = [&](int fila) {
    a.dbDir()->setRow(fila);
    return TorRCom::TextoNoNulo(a.dbDir()->valor(QStringLiteral("Dir_Nif")));
  };
  EXPECT_EQ(nif(0), "12345678Z");
  EXPECT_EQ(nif(2), "B12345674");  // by full name: GARCIA before TALLERES
  a.CargaAgenda("dir_nif; DROP TABLE x");
  EXPECT_EQ(a.Orden(), "Dir_nif");
  a.Filtra(0, "B1");
  EXPECT_EQ(a.FilasVisibles(), 1);
  EXPECT_EQ(a.Detalle("txtPob"), "OURENSE");
  a.Filtra(0, "ZZZ");  // nothing matches: the list shown before comes back
  EXPECT_EQ(a.FilasVisibles(), 1);
  a.Filtra(0, "");
  EXPECT_EQ(a.FilasVisibles(), 3);
  EXPECT_TRUE(a.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("parties_frmAgenda.png")));
  // Esc closes it.
  QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&a, &esc);
  EXPECT_FALSE(a.isVisible());
}

}  // namespace

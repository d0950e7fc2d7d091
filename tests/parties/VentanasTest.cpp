#include "OficinaRegistro.h"
#include "parties/FelegirXml.h"
#include "parties/LeeXmlAeat.h"
#include "foundation/TorRCom.h"
#include "ui/grid/TnGrid.h"
#include "parties/frmMDirCo.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using parties::frmMDirCo;
using parties::PeticionDirecciones;
using testing_support::ScriptedMessages;

QString junto(const QString& nombre) { return QDir(QCoreApplication::applicationDirPath()).filePath(nombre); }

class DireccionesVentanaTest : public testing_support::OficinaRegistro {
 protected:
  void SetUp() override {
    OficinaRegistro::SetUp();
    fila("12345678Z", 0, {"Dir_Ape1=GARCIA", "Dir_Ape2=LOPEZ", "Dir_Nom=ANA", "Dir_dom=MAYOR", "Dir_pob=VIGO",
                          "Dir_pro=PONTEVEDRA", "Dir_Prin=S", "Dir_Baja=N"});
    fila("12345678Z", 1, {"Dir_Ape1=GARCIA", "Dir_Ape2=LOPEZ", "Dir_Nom=ANA", "Dir_dom=SOL", "Dir_pob=LUGO",
                          "Dir_Prin=N", "Dir_Baja=N"});
    fila("12345678Z", 2, {"Dir_Ape1=GARCIA", "Dir_dom=LUNA", "Dir_Prin=N", "Dir_Baja=S"});
  }
  PeticionDirecciones peticion(bool todas) {
    PeticionDirecciones p;
    p.nif = "12345678Z";
    p.todas = todas;
    return p;
  }
  // Puts the list on the row of an address number.
  static void vaA(frmMDirCo& f, int ndir) {
    for (int i = 0; i < f.Grid()->filas(); ++i) {
      f.Grid()->setRow(i);
      if (f.Campo("Dir_NDir").toInt() == ndir) return;
    }
    ADD_FAILURE() << "no row " << ndir;
  }
};

TEST_F(DireccionesVentanaTest, ListsActiveOrAllAddressesAndChoosesOne) {
  ScriptedMessages s;
  frmMDirCo activas(peticion(false));
  EXPECT_EQ(activas.Grid()->filas(), 2);
  EXPECT_FALSE(activas.Grid()->columna(6).visible);  // "B"
  EXPECT_EQ(activas.Nombre(), "GARCIA LOPEZ ANA");
  frmMDirCo todas(peticion(true));
  EXPECT_EQ(todas.Grid()->filas(), 3);
  EXPECT_TRUE(todas.Grid()->columna(6).visible);
  EXPECT_GT(activas.Grid()->columna(4).ancho, todas.Grid()->columna(4).ancho);  // "Provincia"
  EXPECT_EQ(todas.Grid()->texto(5), "●");  // the main address's mark

  todas.show();
  vaA(todas, 1);
  EXPECT_TRUE(todas.Tool()->BotonActivo(11));  // "Principal" available on a row that is not main
  const QString ruta = junto("parties_frmMDirCo.png");
  EXPECT_TRUE(todas.grab().save(ruta));
  todas.Seleccion();
  EXPECT_EQ(todas.Tag(), "1");
  EXPECT_TRUE(todas.PuedeCerrar());
  EXPECT_FALSE(todas.isVisible());
  EXPECT_TRUE(todas.DirPrincipal());  // the opener holds address 0, the main one
  EXPECT_TRUE(s.asked().empty());
}

TEST_F(DireccionesVentanaTest, WithoutMainAddressTheWindowCannotBeLeft) {
  registro().execute("UPDATE Rakoval.dbo.DirCon SET Dir_Prin = 'N', Dir_Baja = 'S'");
  ScriptedMessages s;
  s.allowUnscripted();
  frmMDirCo f(peticion(true));
  f.show();
  EXPECT_EQ(s.asked().size(), 1u);  // warned on the first activation
  EXPECT_TRUE(s.last().text.startsWith("No tiene asignada ninguna dirección principal al Nif. Debería"));

  // The close box does nothing; exit, selection and new address are refused.
  QCloseEvent cierre;
  QCoreApplication::sendEvent(&f, &cierre);
  EXPECT_FALSE(cierre.isAccepted());
  f.NuevaDireccion();
  EXPECT_EQ(f.Tag(), "3");
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(s.last().text.endsWith("Debe asignar una de las direcciones como principal antes de salir."));
  f.Salir();
  EXPECT_TRUE(f.isVisible());

  // A hidden row cannot become main: show it again first.
  vaA(f, 1);
  s.clear();
  f.EstablecePrincipal();
  EXPECT_EQ(s.last().text, "No se puede establecer la dirección seleccionada como dirección principal, ya que esta "
                           "no está activa. ");
  EXPECT_TRUE(f.PreparaMenu());
  EXPECT_TRUE(f.mnuActivar()->isVisible());
  EXPECT_FALSE(f.mnuDarBaja()->isVisible());
  s.button(seam::Yes);
  f.Activar();
  vaA(f, 1);
  s.button(seam::Yes);
  f.EstablecePrincipal();
  EXPECT_EQ(valor("SELECT Dir_NDir FROM Rakoval.dbo.DirCon WHERE Dir_Prin = 'S'"), "1");
  vaA(f, 1);
  EXPECT_FALSE(f.PreparaMenu());  // no menu on the main address
  EXPECT_FALSE(f.Tool()->BotonActivo(11));
  // The refused new address is what the window gives back now...
  f.Salir();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Tag(), "3");
}

TEST_F(DireccionesVentanaTest, EscGivesUpARefusedNewAddress) {
  registro().execute("UPDATE Rakoval.dbo.DirCon SET Dir_Prin = 'N'");
  ScriptedMessages s;
  s.allowUnscripted();
  frmMDirCo f(peticion(false));
  f.show();
  f.NuevaDireccion();
  EXPECT_EQ(f.Tag(), "3");
  EXPECT_TRUE(f.isVisible());
  vaA(f, 0);
  s.button(seam::Yes);
  f.EstablecePrincipal();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&f, &esc);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Tag(), "");  // adding was cancelled
  EXPECT_TRUE(f.DirPrincipal());
}

TEST_F(DireccionesVentanaTest, HidingAndDeliveryAddress) {
  ScriptedMessages s;
  frmMDirCo f(peticion(false));
  vaA(f, 1);
  s.button(seam::No);
  f.DarDeBaja();
  EXPECT_EQ(f.Grid()->filas(), 2);
  s.button(seam::Yes);
  f.DarDeBaja();
  EXPECT_EQ(s.last().text, "Con esta operación se ocultará la dirección seleccionada.\r\n¿Desea continuar con el "
                           "proceso?.");
  EXPECT_EQ(f.Grid()->filas(), 1);
  EXPECT_EQ(valor("SELECT Dir_Baja FROM Rakoval.dbo.DirCon WHERE Dir_NDir = 1"), "S");

  // Delivery address: the current one only informs, unless opened from the company card.
  db::pooled(MMain::ConexionEmpresa).execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirEnv) VALUES (7, '12345678Z', 1)");
  PeticionDirecciones p = peticion(true);
  p.nDirEnv = 0;
  frmMDirCo g(p);
  vaA(g, 0);
  s.button(seam::Ok);
  g.EstableceEnvio();
  EXPECT_EQ(s.last().text, "La dirección de envío es la actual.");
  EXPECT_TRUE(g.Tag().isEmpty());
  p.empresas = true;
  frmMDirCo h(p);
  vaA(h, 0);
  h.EstableceEnvio();
  EXPECT_EQ(h.Tag(), "0");

  QWidget opener;
  auto* campo = new QLineEdit(&opener);
  campo->setObjectName("txtNDirEnv");
  p.empresas = false;
  p.frmBase = &opener;
  p.codCli = 7;
  frmMDirCo k(p);
  vaA(k, 2);
  s.button(seam::Yes);
  k.EstableceEnvio();
  EXPECT_EQ(campo->text(), "2");
  EXPECT_TRUE(k.Tag().isEmpty());
  EXPECT_EQ(ejecuta(MMain::ConexionEmpresa, "SELECT Cli_NDirEnv FROM Clientes WHERE Cli_cod = 7")[0][0], "2");
}

class CatalogoVentanaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LeeXmlAeat::Vacia();
    ScriptedMessages s;
    LeeXmlAeat::CargaXmlAeat(testing_support::sourceDir() + "/data/catalogos/2021");
  }
  void TearDown() override { LeeXmlAeat::Vacia(); }
};

TEST_F(CatalogoVentanaTest, SearchJumpsToTheFirstNameAndRefusesWhatNoNameContinues) {
  parties::FelegirXml f("PAISES");
  EXPECT_EQ(f.Titulo(), " SELECCION DE PAISES");
  EXPECT_EQ(f.ListView1()->topLevelItemCount(), int(LeeXmlAeat::Tabla(LeeXmlAeat::Tipo::Paises).size()));
  EXPECT_TRUE(f.TeclaBusqueda('e'));
  EXPECT_TRUE(f.TeclaBusqueda('s'));
  EXPECT_TRUE(f.TeclaBusqueda('p'));
  EXPECT_EQ(f.ListView1()->topLevelItem(f.Seleccionada())->text(0), "ES");
  EXPECT_FALSE(f.TeclaBusqueda('q'));  // no name continues: the key is refused
  EXPECT_EQ(f.Txtbus()->text(), "esp");
  EXPECT_TRUE(f.TeclaBusqueda('.'));
  EXPECT_EQ(f.Txtbus()->text(), "esp.");
  f.Borrar();
  f.Borrar();
  f.Borrar();
  f.Borrar();
  EXPECT_EQ(f.Seleccionada(), 0);  // empty box: the first row
  f.MueveSeleccion(false);
  EXPECT_EQ(f.Seleccionada(), 0);
  f.MueveSeleccion(true);
  EXPECT_EQ(f.Seleccionada(), 1);
  EXPECT_EQ(f.Txtbus()->text(), f.ListView1()->topLevelItem(1)->text(1));
  f.show();
  EXPECT_TRUE(f.grab().save(junto("parties_FelegirXml.png")));
  f.Copiar();
  EXPECT_EQ(f.ValorDev, f.ListView1()->topLevelItem(1)->text(0));

  // Delete takes the character after the caret, Backspace the one before it;
  // each searches again with what is left.
  parties::FelegirXml d("PAISES");
  for (QChar c : QStringLiteral("esp")) d.TeclaBusqueda(c);
  const auto tecla = [&d](int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(d.Txtbus(), &e);
  };
  d.Txtbus()->setCursorPosition(1);
  tecla(Qt::Key_Delete);
  EXPECT_EQ(d.Txtbus()->text().toLower(), "ep");
  EXPECT_EQ(d.Txtbus()->cursorPosition(), 1);
  tecla(Qt::Key_Backspace);
  EXPECT_EQ(d.Txtbus()->text().toLower(), "p");
  EXPECT_TRUE(d.ListView1()->topLevelItem(d.Seleccionada())->text(1).startsWith("P", Qt::CaseInsensitive));

  parties::FelegirXml g("SIGLAS");
  g.TeclaBusqueda('a');
  g.Cerrar();
  EXPECT_EQ(g.ValorDev, "");
  parties::FelegirXml vacio("OTRO");
  EXPECT_EQ(vacio.ListView1()->topLevelItemCount(), 0);
  EXPECT_FALSE(vacio.TeclaBusqueda('a'));
  vacio.MueveSeleccion(true);
  vacio.Copiar();
  EXPECT_EQ(vacio.ValorDev, "");
}

}  // namespace

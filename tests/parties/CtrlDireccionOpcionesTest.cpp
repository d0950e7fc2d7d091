// The block's "Nueva Dirección" question and what it hands the addresses
// window, and its own list of EU members against the shipped catalogs.
#include "CtrlDireccionOficina.h"
#include "parties/ctrldireccion/CtrlDireccion.h"
#include "parties/ctrldireccion/CtrlDireccionLogica.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using ctrldireccion::CtrlDireccionLogica;
using testing_support::ScriptedMessages;

class CtrlDireccionOpcionesTest : public testing_support::CtrlDireccionOficina {
 protected:
  std::unique_ptr<CtrlDireccionLogica> bloque(int modo) {
    auto l = std::make_unique<CtrlDireccionLogica>();
    escucha(*l);
    l->LeePropiedades(modo, false, true);
    l->IniciarControles();
    l->FocoNif();
    return l;
  }
};

TEST_F(CtrlDireccionOpcionesTest, ChoosingAnAddressHandsTheHostOverInModes8To10) {
  fila("12345678Z", 0, {"Dir_Ape1=GARCIA", "Dir_Nom=ANA", "Dir_Pais=ES", "Dir_Baja=N", "Dir_Prin=S"});
  fila("12345678Z", 1, {"Dir_Ape1=GARCIA", "Dir_Nom=ANA", "Dir_Pais=ES", "Dir_Baja=N", "Dir_dom=SOL"});
  QWidget host;
  respuestaDirecciones = [](const parties::PeticionDirecciones&) { return parties::ResultadoDirecciones{"1"}; };
  const struct {
    int modo;
    bool conHost;
  } casos[] = {{8, true}, {9, true}, {10, true}, {4, false}, {11, false}};
  for (const auto& k : casos) {
    ScriptedMessages s;
    s.button(2);  // "&Seleccionar"
    auto l = bloque(k.modo);
    l->ventanaHost = [&host] { return &host; };
    l->valorHost = [](const QString& control) {
      return control == "txtCodCli" ? QString("77") : control == "txtNDirEnv" ? QString("1") : QString();
    };
    l->CargarDatos("12345678Z", 0, "");
    direcciones.clear();
    l->Click("cmdNueDir");
    ASSERT_EQ(s.asked().size(), 1u) << k.modo;
    EXPECT_EQ(s.last().title, "Opciones dirección");
    EXPECT_EQ(s.last().text, "¿Desea crear una nueva dirección o seleccionar una existente.?");
    ASSERT_EQ(direcciones.size(), 1u) << k.modo;
    EXPECT_EQ(direcciones[0].frmBase, k.conHost ? &host : nullptr) << k.modo;
    EXPECT_EQ(direcciones[0].codCli, k.conHost ? 77 : 0) << k.modo;
    EXPECT_EQ(direcciones[0].nDirEnv, k.conHost ? 1 : 0) << k.modo;
    EXPECT_EQ(l->t("txtNDir"), "1") << k.modo;
  }

  // The delivery-address window has neither control: no code and 0.
  ScriptedMessages s;
  s.button(2);
  auto l = bloque(10);
  l->ventanaHost = [&host] { return &host; };
  l->valorHost = [](const QString&) { return QString(); };
  l->CargarDatos("12345678Z", 0, "");
  direcciones.clear();
  l->Click("cmdNueDir");
  ASSERT_EQ(direcciones.size(), 1u);
  EXPECT_EQ(direcciones[0].frmBase, &host);
  EXPECT_EQ(direcciones[0].codCli, 0);
  EXPECT_EQ(direcciones[0].nDirEnv, 0);
}

// A block built inside a panel that the window takes in later (as the client
// window does) hands over that window and its controls.
TEST_F(CtrlDireccionOpcionesTest, TheWidgetHandsOverTheWindowItEndsUpIn) {
  fila("12345678Z", 0, {"Dir_Ape1=GARCIA", "Dir_Nom=ANA", "Dir_Pais=ES", "Dir_Baja=N", "Dir_Prin=S"});
  fila("12345678Z", 1, {"Dir_Ape1=GARCIA", "Dir_Nom=ANA", "Dir_Pais=ES", "Dir_Baja=N"});
  respuestaDirecciones = [](const parties::PeticionDirecciones&) { return parties::ResultadoDirecciones{"1"}; };
  QWidget ventana;
  auto* panel = new QWidget;
  auto* bloque = new ctrlDireccion(panel);
  panel->setParent(&ventana);
  auto* codigo = new QLineEdit("77", &ventana);
  codigo->setObjectName("txtCodCli");
  auto* envio = new QLineEdit("1", &ventana);
  envio->setObjectName("txtNDirEnv");
  bloque->LeePropiedades(8, false, true);
  bloque->CargarDatos("12345678Z", 0, "");
  ScriptedMessages s;
  s.button(2);  // "&Seleccionar"
  direcciones.clear();
  bloque->Logica().Click("cmdNueDir");
  ASSERT_EQ(direcciones.size(), 1u);
  EXPECT_EQ(direcciones[0].frmBase, &ventana);
  EXPECT_EQ(direcciones[0].codCli, 77);
  EXPECT_EQ(direcciones[0].nDirEnv, 1);
}

// The block's EU members are the edition's catalog: a country the block
// takes for EU is one that saving accepts as country of residence.
TEST_F(CtrlDireccionOpcionesTest, TheEuMembersAreThoseOfTheEditionsCatalog) {
  for (const char* anio : {"2021", "2020"}) {
    MMain::Ejercicio = anio;
    LeeXmlAeat::CargaXmlAeat(testing_support::sourceDir() + "/data/catalogos/" + anio);
    QStringList catalogo;
    for (const auto& e : LeeXmlAeat::Tabla(LeeXmlAeat::Tipo::PaisesIntra)) catalogo << e.Clave;
    QStringList propia = ctrldireccion::PaisesIntracomunitarios();
    catalogo.sort(), propia.sort();
    EXPECT_EQ(propia, catalogo) << anio;
  }

  db::pooled(MMain::ConexionCOMUN)
      .execute("INSERT INTO Pais (Codigo, Clave, pais) VALUES ('826','GB','REINO UNIDO'), ('191','HR','CROACIA')");
  const struct {
    const char* anio;
    const char* pais;
    const char* clave;
  } casos[] = {{"2021", "GB", ""}, {"2021", "XI", "2"}, {"2021", "HR", "2"}, {"2020", "GB", "2"},
               {"2020", "HR", "2"}};
  for (const auto& k : casos) {
    MMain::Ejercicio = k.anio;
    LeeXmlAeat::CargaXmlAeat(testing_support::sourceDir() + "/data/catalogos/" + k.anio);
    ScriptedMessages s;
    s.allowUnscripted();
    auto l = bloque(8);
    l->Escribe("txtPais", k.pais);
    l->PonTexto("txtClaRes", "");
    l->Escribe("txtNif", QString(k.pais) + "123456789");
    l->PulsaEnter();
    EXPECT_EQ(l->t("txtClaRes"), k.clave) << k.anio << k.pais;
    QString nombre;
    EXPECT_EQ(LeeXmlAeat::ExistePaisIntracomunitario(k.pais, nombre, false), *k.clave != 0) << k.anio << k.pais;
  }
  MMain::Ejercicio = "2021";
}

}  // namespace

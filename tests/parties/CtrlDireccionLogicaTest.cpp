// The address block's rules without a screen: the block's logic driven as the
// widget drives it (typing, Enter, Tab, focus moves), on the register of a
// throw-away office.

#include "CtrlDireccionOficina.h"
#include "db/RecordSave.h"
#include "parties/ctrldireccion/CtrlDireccionLogica.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <gtest/gtest.h>

namespace {

using ctrldireccion::CtrlDireccionLogica;
using testing_support::ScriptedMessages;

class CtrlDireccionLogicaTest : public testing_support::CtrlDireccionOficina {
 protected:
  // A block in a mode, emptied for a new entry, focus in its first box.
  std::unique_ptr<CtrlDireccionLogica> bloque(int modo) {
    auto l = std::make_unique<CtrlDireccionLogica>();
    escucha(*l);
    l->ayudaHost = [this](const QString& control, const QString& texto) { ayuda = control + ":" + texto; };
    l->ponAlto = [this](int h) { alto = h; };
    l->LeePropiedades(modo, false, true);
    l->IniciarControles();
    l->FocoNif();
    eventos.clear();
    return l;
  }
  // A person of the register; `mas` adds columns or replaces these.
  void persona(const QString& nif, int ndir, const QStringList& mas = {}) {
    QStringList columnas{"Dir_Ape1=GARCIA", "Dir_Ape2=MARTIN", "Dir_Nom=ANA", "Dir_Pais=ES", "Dir_Nie=1",
                         "Dir_PF=S", "Dir_Baja=N", "Dir_Cpo=28001", "Dir_CMun=28079", "Dir_Sexo=M"};
    for (const QString& m : mas) {
      columnas.removeIf([&m](const QString& c) { return c.section('=', 0, 0) == m.section('=', 0, 0); });
      columnas << m;
    }
    fila(nif, ndir, columnas);
  }
  QString col(const QString& nif, int ndir, const QString& columna) {
    return valor("SELECT " + columna + " FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ? AND Dir_NDir = ?", {nif, ndir});
  }
  QString ayuda;
  int alto = 0;
};

TEST_F(CtrlDireccionLogicaTest, DesignStateOfTheChildControls) {
  CtrlDireccionLogica l;
  EXPECT_EQ(l.t("txtTipoNum"), "NUM");
  EXPECT_EQ(l.t("txtNDir"), "-1");
  EXPECT_EQ(l.t("txtNDirRep"), "-1");
  for (const char* n : {"txtPaisRes", "txtZipCode", "cmdDirRep"}) EXPECT_FALSE(l.c(n).enabled) << n;
  for (const char* n : {"txtPF", "txtNie", "txtNAbre"}) EXPECT_TRUE(l.c(n).locked) << n;
  EXPECT_EQ(l.c("List1").items.size(), 6);
  EXPECT_EQ(l.c("lstCRep").items, QStringList({"TUTELA O PATRIA P", "ADMINISTRADOR", "APODERADO"}));
  // Reading the record before any look-up gives a new, empty one.
  EXPECT_TRUE(l.ClaseDireccion().Nif.isEmpty());
}

TEST_F(CtrlDireccionLogicaTest, LayoutsOfTheModesTheWindowsUse) {
  struct Caso {
    int modo;
    const char* cpostal;
    int maxCMun;
    bool web, sexo, nifRep, nomRep;
    const char* lblWeb;
  };
  const Caso casos[] = {
      {7, "Cód.Pos...", 3, true, false, true, false, "Http"},
      {8, "C.postal", 5, false, false, false, false, "Web"},
      {9, "Cód.Pos...", 3, false, true, true, true, "Web"},
      {10, "C.postal", 5, false, false, false, false, "Web"},
      {11, "Cód.Pos...", 3, false, true, true, true, "Web"},
  };
  for (const Caso& k : casos) {
    alto = 0;
    auto l = bloque(k.modo);
    SCOPED_TRACE(k.modo);
    EXPECT_EQ(l->t("lblCPostal"), k.cpostal);
    EXPECT_EQ(l->c("txtCMun").maxLength, k.maxCMun);
    EXPECT_EQ(l->c("txtWeb").visible, k.web);
    EXPECT_EQ(l->c("txtSexo").visible, k.sexo);
    EXPECT_EQ(l->c("txtNifRep").visible, k.nifRep);
    EXPECT_EQ(l->c("txtNomRep").visible, k.nomRep);
    EXPECT_EQ(l->t("lblWeb"), k.lblWeb);
    EXPECT_TRUE(l->c("txtPCon").visible);
    EXPECT_EQ(l->c("txtApe1").top, 345);
    EXPECT_EQ(l->c("txtEmail").top, 2640);
    EXPECT_EQ(l->ControlAyuda, "tnAyu");
    EXPECT_EQ(alto, k.modo == 10 ? 2955 : 0);
    if (k.modo == 9 || k.modo == 11) {
      EXPECT_TRUE(l->c("txtNomRep").locked);
      EXPECT_FALSE(l->c("txtNomRep").tabStop);
      EXPECT_EQ(l->c("txtDocRep").top, 3565);
    }
    // Tab goes from the staircase to the postcode, then to the municipality
    // code (the foreign postcode is disabled for a Spanish address).
    l->PonFoco("txtEsc");
    l->Tabula();
    EXPECT_EQ(l->Foco(), "txtCpo");
    l->Tabula();
    EXPECT_EQ(l->Foco(), "txtCMun");
  }
  // The company layout disables the representative's boxes (the natural-person
  // rule of a later entry enables the number again).
  CtrlDireccionLogica siete;
  siete.setModo(7);
  EXPECT_FALSE(siete.c("txtNifRep").enabled);
  EXPECT_FALSE(siete.c("txtNomRep").enabled);
  // Switching modes: 9, 10, 9 gives the layout of 9.
  auto l = bloque(9);
  l->setModo(10);
  EXPECT_FALSE(l->c("txtSexo").visible);
  l->setModo(9);
  EXPECT_TRUE(l->c("txtSexo").visible);
  EXPECT_EQ(l->Modo(), 9);
}

TEST_F(CtrlDireccionLogicaTest, LayoutsOfTheOtherModes) {
  struct Caso {
    int modo;
    bool contacto, razon, mun, claRes, nifRep, sexo, nabre, pf;
    int topCalle, maxCMun;
  };
  const Caso casos[] = {
      {0, false, true, true, true, true, false, false, true, 1185, 5},
      {1, true, true, true, true, true, false, false, true, 1500, 5},
      {2, true, true, true, true, true, false, false, true, 1500, 5},
      {3, true, true, false, false, false, false, false, true, 1365, 5},
      {4, false, false, true, false, false, true, true, false, 720, 5},
      {5, false, false, true, false, false, false, false, true, 720, 5},
      {6, false, true, false, true, true, true, false, true, 1185, 3},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.modo);
    CtrlDireccionLogica l;
    l.setModo(k.modo);
    EXPECT_EQ(l.c("txtPCon").visible, k.contacto);
    EXPECT_EQ(l.c("txtRaz").visible, k.razon);
    EXPECT_EQ(l.c("txtMun").visible, k.mun);
    EXPECT_EQ(l.c("txtClaRes").visible, k.claRes);
    EXPECT_EQ(l.c("txtNifRep").visible, k.nifRep);
    EXPECT_EQ(l.c("txtSexo").visible, k.sexo);
    EXPECT_EQ(l.c("txtNAbre").visible, k.nabre);
    EXPECT_EQ(l.c("txtPF").visible, k.pf);
    EXPECT_EQ(l.c("txtDom").top, k.topCalle);
    EXPECT_EQ(l.c("txtCMun").maxLength, k.maxCMun);
    EXPECT_FALSE(l.c("txtWeb").visible);
    if (k.modo >= 3 && k.modo <= 5) {
      EXPECT_EQ(l.c("lblApe1").top, -30);  // the caption row stands above the block
      EXPECT_TRUE(l.c("txtNif").opcion4);
    }
  }
  CtrlDireccionLogica cuatro;
  cuatro.setModo(4);
  EXPECT_TRUE(cuatro.c("txtNAbre").locked);
  EXPECT_FALSE(cuatro.c("txtNAbre").tabStop);
  EXPECT_EQ(cuatro.t("lblNAbre"), "Nombre Abreviado TC2");
  CtrlDireccionLogica uno;
  uno.setModo(1);
  EXPECT_TRUE(uno.c("lblWeb").visible);
}

TEST_F(CtrlDireccionLogicaTest, EmptyCountryBecomesSpainInTheModesThatSayIt) {
  for (int modo : {7, 8, 9, 10, 11}) {
    CtrlDireccionLogica l;
    l.setModo(modo);
    EXPECT_EQ(l.t("txtPais"), modo == 10 ? "" : "ES") << modo;
    EXPECT_EQ(l.t("txtClaRes"), modo == 10 ? "" : "1") << modo;
    EXPECT_EQ(l.t("txtNacion"), modo == 10 ? "" : "724") << modo;
  }
}

TEST_F(CtrlDireccionLogicaTest, NamesAndEuropeanCountries) {
  CtrlDireccionLogica l;
  l.setModo(8);
  l.PonTexto("txtApe1", "  García ");
  l.PonTexto("txtApe2", "Martín");
  l.PonTexto("txtNom", "Ana");
  EXPECT_EQ(l.t("txtNAbre"), "GaMaA");
  EXPECT_EQ(l.NombreCompleto(), "García Martín Ana");
  l.PonTexto("txtNie", "9");
  l.ActualizaNombre();
  EXPECT_EQ(l.t("txtNAbre"), "");
  for (const char* n : {"txtApe1", "txtApe2", "txtNom"}) l.PonTexto(n, "");
  EXPECT_EQ(l.NombreCompleto(), "  ");

  const struct {
    const char* pais;
    bool en2021, en2020;
  } casos[] = {{"FR", true, true}, {"XI", true, false}, {"HR", true, true}, {"GB", false, true},
               {"ES", false, false}, {"fr", false, false}, {"F", false, false}, {"US", false, false}};
  for (const auto& k : casos) {
    l.ValorPais(k.pais);
    MMain::Ejercicio = "2021";
    EXPECT_EQ(l.EsPaisIntracomunitario(), k.en2021) << k.pais;
    MMain::Ejercicio = "2020";
    EXPECT_EQ(l.EsPaisIntracomunitario(), k.en2020) << k.pais;
  }
  MMain::Ejercicio = "2021";
}

TEST_F(CtrlDireccionLogicaTest, ANewPersonTypedAndSaved) {
  ScriptedMessages s;
  s.allowUnscripted();
  auto l = bloque(9);
  EXPECT_EQ(l->Foco(), "txtNif");
  EXPECT_EQ(ayuda.left(6), "tnAyu:");
  l->Escribe("txtNif", "12345678");
  l->PulsaEnter();
  EXPECT_EQ(l->t("txtNif"), "12345678Z");
  EXPECT_EQ(l->t("txtNie"), "1");
  EXPECT_EQ(l->t("txtPF"), "S");
  EXPECT_TRUE(l->c("txtPF").locked);
  EXPECT_EQ(l->t("txtNDir"), "0");
  EXPECT_EQ(l->Foco(), "txtClaRes");  // the natural-person box is locked for Spain
  EXPECT_TRUE(eventos.contains("Encontrado"));
  l->PulsaEnter();
  l->Escribe("txtApe1", "garcia");
  l->Escribe("txtApe2", "martin");
  l->Escribe("txtNom", "ana");
  EXPECT_EQ(l->NombreCompleto(), "GARCIA MARTIN ANA");
  l->Escribe("txtDom", "mayor");
  l->PulsaEnter();  // street name: numbering type and the house number
  EXPECT_EQ(l->Foco(), "txtNum");
  l->Escribe("txtCpo", "28001");
  l->PulsaEnter();
  EXPECT_EQ(l->t("txtPro"), "MADRID");
  EXPECT_EQ(l->t("txtPoblacion"), "MADRID CENTRO");
  l->Escribe("txtCMun", "079");
  // The sex is required where it is shown.
  EXPECT_FALSE(l->Grabar());
  EXPECT_EQ(s.last().text, "Debe cubrir el campo sexo.");
  EXPECT_EQ(l->Foco(), "txtSexo");
  EXPECT_EQ(cuenta("12345678Z"), 0);
  l->Escribe("txtSexo", "v");
  EXPECT_EQ(l->t("txtSexo"), "V");
  EXPECT_TRUE(l->Grabar());
  EXPECT_EQ(col("12345678Z", 0, "Dir_Sexo"), "H");
  EXPECT_EQ(col("12345678Z", 0, "Dir_Ape1"), "GARCIA");
  EXPECT_EQ(col("12345678Z", 0, "Dir_Cpo"), "28001");
  EXPECT_EQ(col("12345678Z", 0, "Dir_CMun"), "079");
  EXPECT_EQ(col("12345678Z", 0, "Dir_TipoNum"), "NUM");
  EXPECT_EQ(col("12345678Z", 0, "Dir_NDirRep"), "0");
}

TEST_F(CtrlDireccionLogicaTest, AStoredPersonIsFoundAndShown) {
  ScriptedMessages s;
  persona("12345678Z", 0, {"Dir_Prin=S"});
  auto l = bloque(8);
  l->Escribe("txtNif", "12345678Z");
  l->PulsaEnter();
  EXPECT_EQ(l->t("txtApe1"), "GARCIA");
  EXPECT_EQ(l->t("txtNom"), "ANA");
  EXPECT_EQ(l->t("txtCMun"), "079");  // mode 8 shows the last three digits
  EXPECT_TRUE(l->Principal());
  EXPECT_EQ(l->Foco(), "txtApe1");
  EXPECT_EQ(eventos.filter("MarcaPrincipal").size(), 1);
  EXPECT_EQ(eventos.last(), "Encontrado");
  // Coming back and leaving looks up again; after Esc it does not.
  eventos.clear();
  l->PonFoco("txtNif");
  l->Tabula();
  EXPECT_TRUE(eventos.contains("Encontrado"));
  eventos.clear();
  l->PonFoco("txtNif");
  l->PulsaTecla(27);
  l->Tabula();
  EXPECT_FALSE(eventos.contains("Encontrado"));
  // Towards a button of the block there is no look-up either; the Up arrow
  // goes back one field.
  l->PonFoco("txtNif");
  l->PonFoco("cmdNueDir");
  EXPECT_FALSE(eventos.contains("Encontrado"));
  l->PonFoco("txtNif");
  l->PonTexto("txtNif", "");
  l->PulsaTecla(38);
  EXPECT_EQ(l->Foco(), "txtPais");

  // Mode 0 puts the province digits in front of a three-digit code.
  registro().execute("UPDATE Rakoval.dbo.DirCon SET Dir_CMun = '079'");
  CtrlDireccionLogica cero;
  cero.CargarDatos("12345678Z", 0, "");
  EXPECT_EQ(cero.t("txtCMun"), "28079");
  EXPECT_TRUE(s.asked().empty());
}

TEST_F(CtrlDireccionLogicaTest, SeveralAddressesAreChosenOrTheChoiceIsCancelled) {
  persona("12345678Z", 0);
  persona("12345678Z", 1, {"Dir_dom=SOL"});
  auto l = bloque(9);
  respuestaDirecciones = [](const parties::PeticionDirecciones&) { return parties::ResultadoDirecciones{"1", false}; };
  l->Escribe("txtNif", "12345678Z");
  l->PulsaEnter();
  ASSERT_EQ(direcciones.size(), 1u);
  EXPECT_EQ(l->t("txtDom"), "SOL");
  EXPECT_EQ(l->t("txtNDir"), "1");

  // With the number already in the box the window does not open.
  auto m = bloque(9);
  m->PonTexto("txtNDir", "0");
  m->Escribe("txtNif", "12345678Z");
  m->PulsaEnter();
  EXPECT_EQ(direcciones.size(), 1u);
  EXPECT_EQ(m->t("txtDom"), "");

  // Cancelled: the block is emptied but keeps the tax number and the focus.
  respuestaDirecciones = [](const parties::PeticionDirecciones&) { return parties::ResultadoDirecciones{}; };
  auto n = bloque(9);
  n->Escribe("txtNif", "12345678Z");
  n->PulsaEnter();
  EXPECT_EQ(n->t("txtNif"), "12345678Z");
  EXPECT_EQ(n->t("txtApe1"), "");
  EXPECT_EQ(n->Foco(), "txtNif");
  EXPECT_EQ(eventos.last(), "Encontrado");
}

TEST_F(CtrlDireccionLogicaTest, TheBeginningOfANameOpensTheRegisterPickList) {
  persona("12345678Z", 0);
  persona("87654321X", 0, {"Dir_Ape1=GARRIDO", "Dir_Baja=S"});
  auto l = bloque(9);
  eleccion = [](const std::vector<QStringList>& f) { return f.empty() ? QStringList() : f.front(); };
  l->Escribe("txtNif", "GAR");
  l->PulsaEnter();
  ASSERT_EQ(elegir.size(), 1u);
  EXPECT_EQ(elegir[0].titulo, "Selección de Nif");
  EXPECT_EQ(filas.size(), 1u);  // the deactivated address is left out
  EXPECT_EQ(l->t("txtNif"), "12345678Z");
  EXPECT_EQ(l->t("txtApe1"), "GARCIA");
  // A CIF never opens the list; an apostrophe is only a text.
  auto m = bloque(9);
  m->Escribe("txtNif", "B1234567");
  eleccion = nullptr;
  ScriptedMessages s;
  s.allowUnscripted();
  m->PulsaEnter();
  EXPECT_EQ(elegir.size(), 1u);
  // Closing the list without a choice leaves the box empty with the focus.
  auto n = bloque(9);
  n->Escribe("txtNif", "ZZ");
  n->PulsaEnter();
  EXPECT_EQ(n->t("txtNif"), "");
  EXPECT_EQ(n->Foco(), "txtNif");
}

TEST_F(CtrlDireccionLogicaTest, EnterOnAnEmptyTaxNumberOpensTheFinder) {
  persona("12345678Z", 0);
  auto l = bloque(8);
  buscadorNif = "12345678Z", buscadorNdir = "0", buscadorPais = "ES";
  l->PulsaEnter();
  EXPECT_EQ(buscador, 1);
  EXPECT_EQ(l->t("txtApe1"), "GARCIA");
  // F5 opens it too; closing it without a choice changes nothing.
  buscadorNif.clear();
  l->PonFoco("txtNif");
  l->PulsaTecla(116);
  EXPECT_EQ(buscador, 2);
  EXPECT_EQ(l->t("txtApe1"), "GARCIA");
}

TEST_F(CtrlDireccionLogicaTest, PostcodeFillsProvinceAndTown) {
  auto l = bloque(8);
  l->Escribe("txtNif", "12345678Z");
  l->PulsaEnter();
  l->Escribe("txtCpo", "28999");
  l->PulsaEnter();
  EXPECT_EQ(l->t("txtPro"), "MADRID");
  EXPECT_EQ(l->t("txtPoblacion"), "");
  // Mode 8: a numeric code with an empty town fills the town from the company catalog.
  l->Escribe("txtCMun", "079");
  l->PulsaEnter();
  EXPECT_EQ(l->t("txtPoblacion"), "MADRID");
  // Leaving the postcode box for another box runs its Enter.
  l->Escribe("txtCpo", "28001");
  l->PonTexto("txtPoblacion", "");
  l->Tabula();
  EXPECT_EQ(l->t("txtPoblacion"), "MADRID CENTRO");
  // "0": the municipality code box proposes the code of no municipality.
  l->Escribe("txtCpo", "0");
  l->PonFoco("txtCMun");
  EXPECT_EQ(l->t("txtCMun"), "00000");
  // Abroad, Enter in the postcode changes nothing.
  l->Escribe("txtPais", "FR");
  l->Escribe("txtCpo", "15001");
  l->PonTexto("txtPro", "");
  l->PulsaEnter();
  EXPECT_EQ(l->t("txtPro"), "");
}

TEST_F(CtrlDireccionLogicaTest, MunicipalityCodeByModeAndTheSavingCheck) {
  ScriptedMessages s;
  auto l = bloque(0);
  l->PonTexto("txtNif", "12345678Z");
  l->PonTexto("txtCpo", "28001");
  l->PonTexto("txtPoblacion", "");
  // A complete code is looked up without a list.
  l->Escribe("txtCMun", "28079");
  l->PulsaEnter();
  EXPECT_EQ(l->t("txtMun"), "MADRID");
  EXPECT_EQ(l->t("txtPoblacion"), "MADRID");
  // The beginning of a name opens the municipality list of the postcode's province.
  eleccion = [](const std::vector<QStringList>& f) { return f.empty() ? QStringList() : f.front(); };
  l->PonTexto("txtMun", "");
  l->PonTexto("txtCMun", "MAD");
  EXPECT_TRUE(l->ValidaMunicipio());
  EXPECT_EQ(elegir.size(), 1u);
  EXPECT_EQ(l->t("txtMun"), "MADRID");
  // Enter with an empty tax number does nothing.
  const auto antes = elegir.size();
  l->PonTexto("txtNif", "");
  l->PonTexto("txtCMun", "7");
  l->PonFoco("txtCMun");
  l->PulsaEnter();
  EXPECT_EQ(elegir.size(), antes);
}

TEST_F(CtrlDireccionLogicaTest, CountryResidenceAndForeignPostcode) {
  auto l = bloque(8);
  l->PonTexto("txtCMun", "079");
  l->Escribe("txtPais", "FR");
  EXPECT_FALSE(l->c("txtCMun").enabled);
  EXPECT_EQ(l->t("txtCMun"), "");
  EXPECT_FALSE(l->c("txtPF").locked);  // a foreign person says whether it is natural
  EXPECT_TRUE(l->PaisIntracomunitario);
  l->Escribe("txtPais", "ES");
  EXPECT_TRUE(l->c("txtCMun").enabled);
  l->Escribe("txtZipCode", "X");  // disabled: no typing
  EXPECT_EQ(l->t("txtZipCode"), "");
  l->PonTexto("txtClaRes", "2");
  EXPECT_TRUE(l->c("txtPaisRes").enabled);
  EXPECT_TRUE(l->c("txtZipCode").enabled);
  l->Escribe("txtZipCode", "75001");
  EXPECT_FALSE(l->c("txtCMun").enabled);
  l->Escribe("txtZipCode", "");
  EXPECT_TRUE(l->c("txtCMun").enabled);
  l->Escribe("txtPaisRes", "FR");
  l->Escribe("txtZipCode", "75001");
  l->Escribe("txtClaRes", "1");
  EXPECT_FALSE(l->c("txtPaisRes").enabled);
  EXPECT_EQ(l->t("txtPaisRes"), "FR");  // emptied only when the key box is left
  EXPECT_TRUE(l->c("FraCla").visible);
  l->PonFoco("txtApe1");
  EXPECT_EQ(l->t("txtPaisRes"), "");
  EXPECT_EQ(l->t("txtZipCode"), "");
  EXPECT_FALSE(l->c("FraCla").visible);

  // An EU country with an empty residence key takes key 2 on confirmation.
  auto m = bloque(8);
  m->Escribe("txtPais", "FR");
  m->PonTexto("txtClaRes", "");
  m->Escribe("txtNif", "FR123456789");
  m->PulsaEnter();
  EXPECT_EQ(m->t("txtClaRes"), "2");
  EXPECT_EQ(m->Foco(), "txtPF");
}

TEST_F(CtrlDireccionLogicaTest, ResidenceKeyListOpensAndFills) {
  ScriptedMessages s;
  s.allowUnscripted();
  auto l = bloque(8);
  l->PonTexto("txtClaRes", "");
  l->PonFoco("txtClaRes");
  l->PulsaEnter();  // empty key: the list opens without a message, key 1
  EXPECT_TRUE(s.asked().empty());
  EXPECT_EQ(l->Foco(), "List1");
  EXPECT_EQ(l->t("txtClaRes"), "1");
  EXPECT_TRUE(l->c("FraCla").visible);
  l->PonIndice("List1", 2);
  l->Click("List1");
  EXPECT_EQ(l->t("txtClaRes"), "3");
  EXPECT_EQ(l->Foco(), "List1");
  l->PonIndice("List1", 4);
  l->DobleClick("List1");
  EXPECT_EQ(l->t("txtClaRes"), "5");
  EXPECT_EQ(l->Foco(), "txtClaRes");
  EXPECT_TRUE(l->c("FraCla").visible);
  // The full check shows the message first.
  l->PonTexto("txtClaRes", "");
  l->PonTexto("txtNif", "12345678Z");
  EXPECT_FALSE(l->ValidaDatos(3, true));
  EXPECT_EQ(s.last().text, "La clave de pais de residencia no es válida.\r\nValores correctos < 1 a 6 >");
}

TEST_F(CtrlDireccionLogicaTest, NationalityConfirmedByEnterOrByLeaving) {
  auto l = bloque(9);
  l->Escribe("txtNacion", "250");
  l->PulsaEnter();  // confirmed by Enter, and again as the box is left
  EXPECT_TRUE(l->Extranjero());
  EXPECT_EQ(eventos.filter("CambioNacionalidad").size(), 2);
  l->Escribe("txtNacion", "724");
  l->Tabula();  // leaving without Enter runs the same handling
  EXPECT_FALSE(l->Extranjero());
  EXPECT_EQ(eventos.filter("CambioNacionalidad").size(), 3);
  l->setExtranjero(false);
  l->setExtranjero(false);
  EXPECT_EQ(eventos.filter("CambioNacionalidad").size(), 5);
}

TEST_F(CtrlDireccionLogicaTest, NaturalPersonFlagRelaysTheNameFields) {
  // A foreign person: the flag can be typed.
  auto l = bloque(8);
  l->Escribe("txtPais", "FR");
  l->Escribe("txtNif", "FR123");
  l->ClaseDireccion().NombreCompleto = "ACME SARL";
  l->ClaseDireccion().TmpApe1 = "DUPONT";
  l->ClaseDireccion().TmpNombre = "JEAN";
  l->Escribe("txtPF", "x");
  EXPECT_EQ(l->t("txtPF"), "");
  l->Escribe("txtPF", "n");
  EXPECT_EQ(l->t("txtPF"), "N");
  EXPECT_EQ(l->t("lblApe1"), "Razón Social");
  EXPECT_FALSE(l->EsPersonaFisica());
  EXPECT_FALSE(l->c("txtNom").visible);
  EXPECT_EQ(l->t("txtSexo"), "X");
  EXPECT_EQ(l->t("txtApe1"), "ACME SARL");
  EXPECT_EQ(l->c("txtApe1").width, 9760);
  EXPECT_FALSE(l->c("txtNifRep").enabled);  // mode 8 loses the representative
  l->Escribe("txtPF", "s");
  EXPECT_EQ(l->t("lblApe1"), "Apellido 1");
  EXPECT_TRUE(l->EsPersonaFisica());
  EXPECT_TRUE(l->c("txtNom").visible);
  EXPECT_EQ(l->t("txtApe1"), "DUPONT");
  EXPECT_EQ(l->t("txtNom"), "JEAN");
  EXPECT_EQ(l->t("txtSexo"), "");
  EXPECT_EQ(l->c("txtApe1").width, 2380);  // beside its caption, whole at any font

  // Mode 9: a legal person keeps the representative's number, loses the end date.
  auto m = bloque(9);
  m->PonTexto("txtNifRep", "12345678Z");
  m->PonTexto("TxtFecFRep", "01/01/2030");
  m->Escribe("txtNif", "B12345674");
  EXPECT_EQ(m->t("txtPF"), "N");
  EXPECT_TRUE(m->c("txtPF").locked);
  EXPECT_EQ(m->t("txtNifRep"), "12345678Z");
  EXPECT_EQ(m->t("TxtFecFRep"), "");
  EXPECT_FALSE(m->c("TxtFecFRep").enabled);
  // An empty flag stays empty when left in mode 8 and must be answered.
  ScriptedMessages s;
  s.allowUnscripted();
  auto n = bloque(8);
  n->Escribe("txtPais", "FR");
  n->Escribe("txtPF", "");
  n->Tabula();
  EXPECT_EQ(n->t("txtPF"), "");
  n->PonFoco("txtPF");
  n->PulsaEnter();
  ASSERT_FALSE(s.asked().empty());
  EXPECT_EQ(s.last().text, "Debe indicar si se trata de una persona física. (S/N)");
  EXPECT_EQ(n->Foco(), "txtPF");
}

TEST_F(CtrlDireccionLogicaTest, RepresentativeBlock) {
  persona("11111111H", 0, {"Dir_Baja=S"});
  fila("B12345674", 0, {"Dir_Ape1=ACME SL"});  // no second surname or name at all
  auto l = bloque(9);
  l->PonFoco("txtNifRep");
  eventos.clear();
  l->Escribe("txtNifRep", "1");
  EXPECT_TRUE(l->c("cmdDirRep").enabled);
  l->Escribe("txtNifRep", "");
  EXPECT_FALSE(l->c("cmdDirRep").enabled);
  l->PulsaEnter();  // empty: the block is done
  EXPECT_EQ(eventos, QStringList{"GrabarDatos"});
  EXPECT_EQ(l->Foco(), "txtNifRep");
  // A valid number that is not in the register: the name is emptied and the
  // host is asked for the representative's address, once.
  eventos.clear();
  l->PonTexto("txtNomRep", "OLD");
  l->Escribe("txtNifRep", "22222222");
  l->PulsaEnter();
  EXPECT_EQ(l->t("txtNifRep"), "22222222J");
  EXPECT_EQ(l->t("txtNomRep"), "");
  EXPECT_EQ(eventos, QStringList{"CdmDirRep"});
  EXPECT_EQ(l->Foco(), "txtConRep");
  // Kind of representation: Enter with an empty kind opens the list.
  EXPECT_TRUE(l->c("lstCRep").visible);
  l->PulsaEnter();
  EXPECT_EQ(l->Foco(), "lstCRep");
  l->PonIndice("lstCRep", 2);
  l->PulsaEnter();
  EXPECT_EQ(l->t("txtConRep"), "APODERADO");
  EXPECT_EQ(l->Foco(), "txtConRep");
  l->Escribe("txtDocRep", "ESCRITURA");
  l->PulsaEnter();
  EXPECT_EQ(eventos.last(), "GrabarDatos");

  // The representative's name from the register: -1 and an empty number read
  // address 0, deactivated addresses count, an apostrophe is only a text.
  const struct {
    const char *nif, *ndir;
    bool hallado;
    const char* nombre;
  } casos[] = {{"11111111H", "-1", true, "GARCIA MARTIN ANA"}, {"11111111H", "", true, "GARCIA MARTIN ANA"},
               {"11111111H", "0", true, "GARCIA MARTIN ANA"},  {"11111111H", "3", false, "KEEP"},
               {"O'BRIEN", "0", false, "KEEP"},                 {"B12345674", "0", true, "ACME SL  "}};
  for (const auto& k : casos) {
    l->PonTexto("txtNomRep", "KEEP");
    EXPECT_EQ(l->CargaDatosDiRRep(k.nif, k.ndir), k.hallado) << k.nif << " " << k.ndir;
    EXPECT_EQ(l->t("txtNomRep"), k.nombre) << k.nif << " " << k.ndir;
  }
}

TEST_F(CtrlDireccionLogicaTest, ValidationMessagesBeforeSaving) {
  ScriptedMessages s;
  s.allowUnscripted();
  struct Caso {
    const char* nombre;
    std::function<void(CtrlDireccionLogica&)> prepara;
    const char* mensaje;
    const char* foco;
  };
  const Caso casos[] = {
      {"no tax number", [](CtrlDireccionLogica&) {}, "Debe cubrir el N.I.F.", "txtNif"},
      {"no name", [](CtrlDireccionLogica& l) { l.PonTexto("txtNif", "12345678Z"); },
       "Apellidos y Nombre / Razon Social de la Empresa es un dato Obligatorio.", "txtApe1"},
      {"country not in the catalog", [](CtrlDireccionLogica& l) { l.PonTexto("txtPais", "QQ"); },
       "El Pais: QQ No existe", "txtPais"},
      {"street type not in the catalog", [](CtrlDireccionLogica& l) { l.PonTexto("txtSig", "QQ"); },
       "La Sigla: QQ No existe", "txtSig"},
      {"sex", [](CtrlDireccionLogica& l) { l.setModo(9); l.PonTexto("txtSexo", ""); }, "Debe cubrir el campo sexo.",
       "txtSexo"},
      {"natural person", [](CtrlDireccionLogica& l) { l.PonTexto("txtPais", "FR"); l.PonTexto("txtPF", ""); },
       "Debe indicar si se trata de una persona física. (S/N)", "txtPF"},
      {"residence key", [](CtrlDireccionLogica& l) { l.PonTexto("txtClaRes", "7"); },
       "La clave de pais de residencia no es válida.\r\nValores correctos < 1 a 6 >", "List1"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    s.clear();
    auto l = bloque(8);
    k.prepara(*l);
    EXPECT_FALSE(l->Grabar());
    ASSERT_FALSE(s.asked().empty());
    EXPECT_EQ(s.last().text, k.mensaje);
    EXPECT_EQ(l->Foco(), k.foco);
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Rakoval.dbo.DirCon"), "0");
  // A company name alone passes; a hidden sex box is never required.
  s.clear();
  auto l = bloque(8);
  l->Escribe("txtNif", "B12345674");
  l->PulsaEnter();
  l->PonTexto("txtApe1", "ACME SL");
  EXPECT_TRUE(l->Grabar());
  EXPECT_TRUE(s.asked().empty());
  EXPECT_EQ(col("B12345674", 0, "Dir_Ape1"), "ACME SL");
}

TEST_F(CtrlDireccionLogicaTest, AnEmptyCountryOnSavingOffersTheCatalog) {
  ScriptedMessages s;
  s.allowUnscripted();
  QStringList tipos;
  parties::Ganchos().ElegirDeXml = [&tipos](const QString& tipo) {
    tipos << tipo;
    return QString();
  };
  auto l = bloque(8);
  l->PonTexto("txtNif", "12345678Z");
  l->PonTexto("txtApe1", "X");
  l->PonTexto("txtPais", "");
  EXPECT_FALSE(l->Grabar());
  EXPECT_EQ(tipos, QStringList{"PAISES"});
  EXPECT_EQ(l->Foco(), "txtPais");
  // Residence key 2 with no residence country offers the EU countries.
  l->PonTexto("txtPais", "ES");
  l->PonTexto("txtClaRes", "2");
  EXPECT_FALSE(l->Grabar());
  EXPECT_EQ(tipos.last(), "PAISES INTRACOMUNITARIOS");
  EXPECT_EQ(l->Foco(), "txtPaisRes");
}

TEST_F(CtrlDireccionLogicaTest, TheSexBoxCannotBeLeftWithoutItsCheck) {
  ScriptedMessages s;
  s.allowUnscripted();
  auto l = bloque(9);
  l->PonFoco("txtSexo");
  l->Tabula();
  EXPECT_EQ(l->Foco(), "txtSexo");
  EXPECT_EQ(s.last().text, "Debe cubrir el campo sexo.");
  l->Escribe("txtSexo", "m");
  l->Tabula();  // first attempt runs the check, which passes
  EXPECT_EQ(l->Foco(), "txtSexo");
  l->Tabula();
  EXPECT_EQ(l->Foco(), "txtFNac");
  // Mode 8 accepts V, mode 4 refuses it.
  auto m = bloque(4);
  m->PonFoco("txtSexo");
  m->Escribe("txtSexo", "v");
  EXPECT_EQ(m->t("txtSexo"), "");
}

TEST_F(CtrlDireccionLogicaTest, WhatTheBoxesSaveAndShow) {
  ScriptedMessages s;
  s.allowUnscripted();
  struct Caso {
    int modo;
    const char *cpo, *cmun, *sexo, *ndir, *ndirRep;
    const char *cpostal, *cprov, *cmunGuardado, *sexoGuardado;
    int ndirGuardado, ndirRepGuardado;
  };
  const Caso casos[] = {
      {9, "28001", "28079", "V", "-1", "", "28001", "28", "28079", "H", 0, 0},
      {6, "", "28079", "M", "2", "-1", "", "", "079", "M", 2, -1},
      {8, "ABC", "079", "X", "0", "3", "", "AB", "079", "X", 0, 3},
  };
  for (const Caso& k : casos) {
    CtrlDireccionLogica l;
    l.setModo(k.modo);
    l.PonTexto("txtCpo", k.cpo), l.PonTexto("txtCMun", k.cmun), l.PonTexto("txtSexo", k.sexo);
    l.PonTexto("txtNDir", k.ndir), l.PonTexto("txtNDirRep", k.ndirRep);
    l.RecogeDatos();
    const clsDirConBrelt& d = l.ClaseDireccion();
    SCOPED_TRACE(k.modo);
    EXPECT_EQ(d.CPostal, k.cpostal);
    EXPECT_EQ(d.CProv, k.cprov);
    EXPECT_EQ(d.CMun, k.cmunGuardado);
    EXPECT_EQ(d.Sexo, k.sexoGuardado);
    EXPECT_EQ(d.Ndir, k.ndirGuardado);
    EXPECT_EQ(d.NDirRep, k.ndirRepGuardado);
  }
}

TEST_F(CtrlDireccionLogicaTest, EmptyingFailsLoudly) {
  ScriptedMessages s;
  s.allowUnscripted();
  auto l = bloque(8);
  QString aviso;
  l->ErrorIniciar = [&aviso](const QString& d) { aviso = d; };
  db::pooled(MMain::ConexionCOMUN).execute("DROP TABLE Pais");
  EXPECT_FALSE(l->IniciarControles("FR"));
  EXPECT_FALSE(aviso.isEmpty());
  // Without a handler the block tells the user itself.
  l->ErrorIniciar = nullptr;
  s.clear();
  EXPECT_FALSE(l->IniciarControles("FR"));
  EXPECT_TRUE(s.count(seam::Request::Kind::Message) >= 1);
}

TEST_F(CtrlDireccionLogicaTest, EnterInTheLastBoxesByMode) {
  const struct {
    int modo;
    const char* destino;  // "" : GrabarDatos raised
  } casos[] = {{7, "txtWeb"}, {8, ""}, {9, "txtSexo"}, {10, ""}, {11, "txtSexo"}};
  for (const auto& k : casos) {
    auto l = bloque(k.modo);
    l->PonFoco("txtEmail");
    eventos.clear();
    l->PulsaEnter();
    SCOPED_TRACE(k.modo);
    if (*k.destino) {
      EXPECT_EQ(l->Foco(), k.destino);
      EXPECT_FALSE(eventos.contains("GrabarDatos"));
    } else {
      EXPECT_EQ(l->Foco(), "txtEmail");
      EXPECT_EQ(eventos, QStringList{"GrabarDatos"});
    }
    if (k.modo == 7) {
      l->PulsaEnter();
      EXPECT_EQ(eventos, QStringList{"GrabarDatos"});
    }
  }
}

TEST_F(CtrlDireccionLogicaTest, EnablingFocusAndHostHelpers) {
  auto l = bloque(8);
  l->PonTexto("txtNif", "12345678Z");
  l->HabilitaControles(false);
  EXPECT_EQ(l->t("txtNif"), "");
  EXPECT_FALSE(l->c("txtNif").enabled);
  l->HabilitaControles(true);
  EXPECT_TRUE(l->c("txtNif").enabled);
  EXPECT_FALSE(l->c("txtNie").enabled);
  EXPECT_FALSE(l->c("txtNAbre").enabled);
  l->SeleccionarUltimo();
  EXPECT_EQ(l->Foco(), "txtEmail");
  l->FocoNif();
  EXPECT_EQ(l->Foco(), "txtNif");
  l->setEnabled(false);
  l->PonFoco("txtApe1");
  l->FocoNif();
  EXPECT_EQ(l->Foco(), "txtApe1");
  l->setEnabled(true);
  // Modes 0 to 5 start in the country box.
  auto m = bloque(3);
  EXPECT_EQ(m->Foco(), "txtPais");
  // RellenaNif with an empty country only fills the number and asks for the country.
  m->PonTexto("txtPais", "");
  m->RellenaNif("12345678Z");
  EXPECT_EQ(m->Foco(), "txtPais");
  EXPECT_FALSE(eventos.contains("Encontrado"));
  m->PonTexto("txtPais", "ES");
  m->RellenaNif("12345678Z");
  EXPECT_TRUE(eventos.contains("Encontrado"));
  EXPECT_EQ(m->ValorPais("US"), "");
  EXPECT_EQ(m->t("txtPais"), "US");
  EXPECT_EQ(CtrlDireccionLogica::ColorFondo("FRMCLIEXPS"), 0xD4D0C8u);
  EXPECT_EQ(CtrlDireccionLogica::ColorFondo("frmCliExp"), 0xFFFFFFu);
  // The VIES label copies the tax number and opens the check page.
  m->Click("lblVies");
  EXPECT_EQ(vies.size(), 1);
}

// A new address saved after another workstation took the number shown: it
// is saved under the next free number, which the block shows; the other
// workstation's address stays. Saved again, the same row changes.
TEST_F(CtrlDireccionLogicaTest, ANewAddressTakesItsNumberWhenSaved) {
  persona("12345678Z", 0, {"Dir_Prin=S"});
  ScriptedMessages s;
  s.button(1);  // "&Crear"
  auto l = bloque(9);
  l->CargarDatos("12345678Z", 0, "");
  l->Click("cmdNueDir");
  ASSERT_EQ(l->t("txtNDir"), "1");
  persona("12345678Z", 1, {"Dir_dom=DEL OTRO PUESTO"});
  l->PonTexto("txtSig", "CL");
  l->PonTexto("txtClaRes", "1");
  l->PonTexto("txtDom", "NUEVA");
  EXPECT_TRUE(l->Grabar());
  EXPECT_EQ(l->t("txtNDir"), "2");
  EXPECT_EQ(col("12345678Z", 1, "Dir_dom"), "DEL OTRO PUESTO");
  EXPECT_EQ(col("12345678Z", 2, "Dir_dom"), "NUEVA");
  l->PonTexto("txtDom", "NUEVA BIS");
  EXPECT_TRUE(l->Grabar());
  EXPECT_EQ(l->t("txtNDir"), "2");
  EXPECT_EQ(col("12345678Z", 2, "Dir_dom"), "NUEVA BIS");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '12345678Z'"), "3");
}

TEST_F(CtrlDireccionLogicaTest, NewAddressOfTheSamePerson) {
  persona("12345678Z", 0, {"Dir_Prin=S"});
  persona("12345678Z", 2, {"Dir_dom=SOL"});
  ScriptedMessages s;
  s.button(1);  // "&Crear"
  auto l = bloque(9);
  l->CargarDatos("12345678Z", 0, "");
  eventos.clear();
  l->Click("cmdNueDir");
  EXPECT_EQ(s.last().text, "¿Desea crear una nueva dirección o seleccionar una existente.?");
  EXPECT_EQ(l->t("txtNDir"), "3");
  EXPECT_EQ(l->t("txtCpo"), "");
  EXPECT_EQ(l->t("txtTipoNum"), "NUM");
  EXPECT_EQ(l->t("txtApe1"), "GARCIA");
  EXPECT_FALSE(l->Principal());
  EXPECT_EQ(eventos.last(), "MarcaPrincipal");
  EXPECT_EQ(l->Foco(), "txtSig");
  // "&Seleccionar" abandoned: nothing changes, the mark is still raised.
  s.button(2);
  respuestaDirecciones = [](const parties::PeticionDirecciones&) { return parties::ResultadoDirecciones{}; };
  eventos.clear();
  l->Click("cmdNueDir");
  EXPECT_EQ(l->t("txtNDir"), "3");
  EXPECT_EQ(eventos, QStringList{"MarcaPrincipal"});
}

}  // namespace

TEST_F(CtrlDireccionLogicaTest, ARefusalNamesTheFieldByTheCaptionTheBlockShowsForThePerson) {
  // The first name box is captioned by the kind of person: a company's
  // refusal says "Razón Social", a natural person's "Apellido 1".
  const struct {
    const char* nif;
    QStringList columnas;
    const char* titulo;
  } casos[] = {
      {"B12345674",
       {"Dir_Ape1=ACME SL", "Dir_PF=N", "Dir_Sexo=X", "Dir_Nie=2", "Dir_Sig=CL", "Dir_Dom=MAYOR", "Dir_TipNif=1"},
       "Razón Social"},
      {"12345678Z", {"Dir_Sig=CL", "Dir_Dom=MAYOR", "Dir_TipNif=1"}, "Apellido 1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nif);
    ScriptedMessages s;
    s.allowUnscripted();
    persona(c.nif, 0, c.columnas);
    auto l = bloque(8);
    l->Escribe("txtNif", c.nif);
    l->PulsaEnter();
    EXPECT_EQ(Mutilidades::TituloDeEtiqueta(l->t("lblApe1")), QString::fromUtf8(c.titulo));
    l->PonTexto("txtApe1", "AQUI");
    registro().execute("UPDATE Rakoval.dbo.DirCon SET Dir_Ape1 = 'OTRO' WHERE Dir_Nif = ?", {c.nif});
    EXPECT_FALSE(l->Grabar());
    EXPECT_EQ(s.last().text.toStdString(), db::textoModificadoPorOtro(QString("El NIF %1 (dirección 0)").arg(c.nif),
                                                                      {QString::fromUtf8(c.titulo)})
                                               .toStdString());
    EXPECT_EQ(col(c.nif, 0, "Dir_Ape1"), "OTRO");
  }
}

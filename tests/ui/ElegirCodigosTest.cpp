// The code-field pickers of the invoicing, traffic and place catalogues and the
// payments on account, on both engines.
#include "ElegirCodigosPrueba.h"

#include <QLineEdit>

using elegir_prueba::Oficina;

namespace {

struct Factura : Oficina {
  void SetUp() override {
    Oficina::SetUp();
    empresa().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom, Emp_Tel) VALUES "
                      "(3, 'GARCIA', '911'), (4, 'GARRIDO', '922'), (7, 'ALONSO', '933')");
    empresa().execute("INSERT INTO Conceptos (con_cod, con_des, Con_Per) VALUES (1, 'IVA SOPORTADO', 'M'), "
                      "(2, 'TASA IVA', 'K'), (3, 'HONORARIOS', 'M'), (4, 'CUOTA IVA', 'M')");
    empresas().execute("INSERT INTO Bancos (Ban_cod, Ban_Nom, Ban_Ofi) VALUES ('0049', 'SANTANDER', 'CENTRO'), "
                       "('2100', 'CAIXABANK', 'SOL'), ('9999', NULL, NULL)");
    empresas().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                       "(2021, 1, 'A', 'GENERAL', 10, 'N'), (2021, 1, 'P', 'PROFORMA', 1, 'P'), "
                       "(2020, 1, 'B', 'ANTIGUA', 5, 'N'), (2021, 2, 'C', 'OTRA EMPRESA', 1, 'N')");
  }
};

}  // namespace

TEST_F(Factura, EmployeePickerListsSearchesAndValidates) {
  // "0" is code 0, the company's own cash: no list
  campo.setText("0");
  EXPECT_EQ(ComunF::EligeEmpleado(&campo, false), "0");
  EXPECT_EQ(campo.Tag(), "CAJA EMPRESA");

  // letters: the employees whose name begins with them, by name
  campo.setText("Gar");
  auto v = pick();
  EXPECT_EQ(ComunF::EligeEmpleado(&campo, false), "");
  EXPECT_EQ(v->filas, QStringList({"3", "4"}));
  EXPECT_EQ(v->columnas, QStringList({"Codigo", "Nombre", "Telefono"}));
  EXPECT_EQ(v->orden, 2);
  EXPECT_EQ(v->cabecera, "Selección de Empleados");
  EXPECT_EQ(campo.Tag(), "");

  // the whole list, a row chosen
  campo.setText("");
  v = pick("7");
  EXPECT_EQ(ComunF::EligeEmpleado(&campo, true), "7");
  EXPECT_EQ(v->filas.size(), 4);
  EXPECT_TRUE(v->crear);
  EXPECT_EQ(v->texto, "Empleado a Crear: ");
  EXPECT_EQ(campo.Tag(), "ALONSO");

  // the name lookup: a code that is not there empties the field, keeps the Tag
  campo.setText("55");
  EXPECT_EQ(ComunF::NombreEmpleado(&campo), "ALONSO");
  EXPECT_EQ(campo.Text(), "");
}

TEST_F(Factura, MissingCodesAreOfferedForCreation) {
  // no employee window yet: the user is told, nothing else happens
  msgs.button(seam::Ok);
  campo.setText("55");
  EXPECT_EQ(ComunF::EligeEmpleado(&campo, true), "");
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, " El Empleado No Existe.");

  // with the window: the question, the code handed over, the new row validated
  auto reg = std::make_shared<Ventana>();
  ElegirCodigos::Aperturas().frmEmpleados =
      ventana(reg, [this] { empresa().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (55, 'NUEVO')"); });
  msgs.clear();
  msgs.button(seam::Yes);
  EXPECT_EQ(ComunF::EligeEmpleado(&campo, true), "55");
  EXPECT_EQ(msgs.last().text, " El Empleado No Existe. ¿ Desea Crearlo ?");
  EXPECT_EQ(msgs.last().style, 36);
  EXPECT_EQ(msgs.last().title, MMain::TituloAplicacion);
  ASSERT_EQ(reg->abiertas.size(), 1u);
  EXPECT_EQ(reg->abiertas[0].codigo, "55");
  EXPECT_EQ(reg->abiertas[0].tag, "Crea_Emp");
  EXPECT_EQ(campo.Tag(), "NUEVO");

  // refused: empty
  msgs.button(seam::No);
  campo.setText("56");
  EXPECT_EQ(ComunF::EligeEmpleado(&campo, true), "");
  EXPECT_EQ(reg->abiertas.size(), 1u);

  // a concept code above 997 is proposed as 0
  auto con = std::make_shared<Ventana>();
  ElegirCodigos::Aperturas().Frmconceptos = ventana(con);
  msgs.button(seam::Yes);
  campo.setText("1200");
  EXPECT_EQ(ComunF::EligeConcepto(&campo, true, true, "", false), "");
  EXPECT_EQ(msgs.last().text, " El Concepto Especificado No Existe. ¿ Desea Crearlo ?");
  ASSERT_EQ(con->abiertas.size(), 1u);
  EXPECT_EQ(con->abiertas[0].codigo, "0");

  // banks: the typed code and "crea_ban"
  auto ban = std::make_shared<Ventana>();
  ElegirCodigos::Aperturas().Frmbancos = ventana(ban);
  msgs.button(seam::Yes);
  campo.setText("ABCD");
  EXPECT_EQ(ComunF::EligeBanco(&campo, true), "");
  ASSERT_EQ(ban->abiertas.size(), 1u);
  EXPECT_EQ(ban->abiertas[0].codigo, "ABCD");
  EXPECT_EQ(ban->abiertas[0].tag, "crea_ban");
}

TEST_F(Factura, ConceptPickerModesAndSearches) {
  // "+" searches anywhere in the description; "P" leaves stock articles out
  campo.setText("+IVA");
  auto v = pick();
  EXPECT_EQ(ComunF::EligeConcepto(&campo, false, true, "P", false), "");
  EXPECT_EQ(v->filas, QStringList({"4", "1"}));  // by description
  EXPECT_EQ(v->columnas, QStringList({"Código", "Descripcion"}));
  EXPECT_EQ(v->cabecera, "Selección de Concepto");

  // "K": only stock articles; the whole list by code
  campo.setText("0");
  v = pick("2");
  EXPECT_EQ(ComunF::EligeConcepto(&campo, false, true, "K", false), "2");
  EXPECT_EQ(v->filas, QStringList({"2"}));
  EXPECT_EQ(v->orden, 1);

  // a numeric text without validation comes back unchanged, without a list
  campo.setText("850");
  EXPECT_EQ(ComunF::EligeConcepto(&campo, true, false, "", false), "850");
  // with validation it must exist; the prefix search is quoted
  campo.setText("3");
  EXPECT_EQ(ComunF::EligeConcepto(&campo, false, true, "", false), "3");
  msgs.button(seam::Ok);
  campo.setText("D'IVA");
  EXPECT_EQ(ComunF::EligeConcepto(&campo, false, true, "", false), "");
  EXPECT_EQ(msgs.last().text, "No existen datos en la condición especificada.");

  // the show-all button leaves "VERTODOS" for the caller
  campo.setText("CUO");
  grid_prueba::alMostrarse<FElegir>([](FElegir* d) { d->PulsarVerTodos(); });
  EXPECT_EQ(ComunF::EligeConcepto(&campo, false, true, "K", true), "");
  EXPECT_EQ(campo.Tag(), "VERTODOS");

  // case-file concepts: the description into the Tag
  empresa().execute("INSERT INTO Conceexp (Cexp_cod, Cexp_des) VALUES (8, 'TRANSFERENCIA')");
  campo.setText("TRANS");
  v = pick("8");
  EXPECT_EQ(ComunF::EligeConceptoExpediente(&campo, true), "8");
  EXPECT_FALSE(v->crear);
  EXPECT_EQ(v->cabecera, "Selección Conceptos de Expedientes");
  EXPECT_EQ(campo.Tag(), "TRANSFERENCIA");
}

TEST_F(Factura, BankAndSeriesPickers) {
  const struct {
    QString texto;
    bool lista;
    QStringList filas;
  } casos[] = {
      {"SA", true, {"0049"}},                // two letters: by name
      {"", true, {"0049", "2100"}},          // empty: every bank with a name
      {"0", true, {"0049", "2100", "9999"}}, // "0": every bank
  };
  for (const auto& c : casos) {
    campo.setText(c.texto);
    auto v = pick();
    EXPECT_EQ(ComunF::EligeBanco(&campo, false), "") << c.texto.toStdString();
    v->filas.sort();
    EXPECT_EQ(v->filas, c.filas) << c.texto.toStdString();
  }
  // four characters are a code
  campo.setText("2100");
  EXPECT_EQ(ComunF::EligeBanco(&campo, false), "2100");
  EXPECT_EQ(campo.Tag(), "CAIXABANK");

  // series of the open company and the working year, pro-forma only when asked
  QString codigo;
  auto v = pick("A");
  EXPECT_EQ(ComunF::EligeSerie(codigo, &campo, "", false), "A");
  EXPECT_EQ(v->filas, QStringList({"A"}));
  EXPECT_EQ(v->cabecera, "Selección de Series");
  EXPECT_EQ(v->columnas, QStringList({"Cod.Serie", "Descripción", "Tipo", "Duderea Inicial"}));
  EXPECT_EQ(campo.Tag(), "GENERAL");
  codigo = "P";
  EXPECT_EQ(ComunF::EligeSerie(codigo, &campo, "", false), "");
  EXPECT_EQ(ComunF::EligeSerie(codigo, &campo, "", true), "P");
  codigo = "B";
  EXPECT_EQ(ComunF::EligeSerie(codigo, &campo, "", false), "");
  EXPECT_EQ(ComunF::EligeSerie(codigo, &campo, "2020", false), "B");
  codigo = "x' OR '1'='1";
  EXPECT_EQ(ComunF::EligeSerie(codigo, &campo, "", true), "");

  // the check with warning: the message once, the field emptied
  msgs.button(seam::Ok);
  campo.setText("Z");
  EXPECT_FALSE(ComunF::ValidaSerieAviso(&campo, false));
  EXPECT_EQ(campo.Text(), "");
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, "La serie especificada no existe.");
  campo.setText("A");
  EXPECT_TRUE(ComunF::ValidaSerieAviso(&campo, false));
}

// ---- traffic catalogues ----------------------------------------------------------------------

namespace {
struct Trafico : Oficina {
  void SetUp() override {
    Oficina::SetUp();
    empresa().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo) VALUES ('1234BCD', 'SEAT', 'IBIZA'), "
                      "('1234CCC', 'FORD', 'FOCUS'), ('9999ZZZ', 'AUDI', 'A3')");
    empresa().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (1, 'TRANSFERENCIA', 1), "
                      "(2, 'BAJA', 4), (3, 'MATRICULA', 2), (1500, 'DUPLICADO', 3)");
    empresas().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des) VALUES (1, 'TURISMO'), (2, 'CAMION'), (3, 'TRACTOR')");
    empresas().execute("INSERT INTO Tipveh (TV_Cod, TV_Des) VALUES ('40', 'TURISMO'), ('20', 'CAMION')");
    cadena("comun").execute("INSERT INTO VCarroceriaITV (Codigo, Descripcion) VALUES ('AA', 'BERLINA'), "
                            "('AB', 'BERLINA CON PORTON'), ('BA', 'CAMION')");
    persona("A01", "GARCIA", "LOPEZ", "ANA");
    persona("A02", "MARTIN", "GIL", "LUIS");
    cliente(10, "A01");
    cliente(11, "A02");
    empresa().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ges, Exp_ini) VALUES (100, 10, 1, ?), "
                      "(101, 11, 2, ?), (102, 10, 3, ?)",
                      {QDate(2021, 1, 5), QDate(2021, 2, 5), QDate(2021, 3, 5)});
  }
};
}  // namespace

TEST_F(Trafico, PlatesAndProcedures) {
  // four characters: plates beginning with them; the create button always offered
  campo.setText("1234");
  auto v = pick("1234CCC");
  EXPECT_EQ(ComunF::EligeMatricula(&campo, false), "1234CCC");
  EXPECT_EQ(v->filas, QStringList({"1234CCC", "1234BCD"}));  // by make
  EXPECT_EQ(v->columnas, QStringList({"Matricula", "Marca", "Modelo"}));
  EXPECT_TRUE(v->crear);
  EXPECT_EQ(v->texto, " ");
  // seven: looked up; missing, creation in the vehicle window with "SoloUno"
  auto reg = std::make_shared<Ventana>();
  ElegirCodigos::Aperturas().Frmrefer = ventana(reg);
  msgs.button(seam::Yes);
  campo.setText("5555XYZ");
  EXPECT_EQ(ComunF::EligeMatricula(&campo, true), "");
  EXPECT_EQ(msgs.last().text, " El Vehículo Especificado No Existe. ¿ Desea Crearlo ?");
  ASSERT_EQ(reg->abiertas.size(), 1u);
  EXPECT_EQ(reg->abiertas[0].codigo, "5555XYZ");
  EXPECT_EQ(reg->abiertas[0].tag, "SoloUno");

  // procedures: three letters search the description, four are a code
  std::uint8_t tipo = 0;
  campo.setText("MAT");
  v = pick("3");
  EXPECT_EQ(ComunF::EligeGestion(&campo, false, tipo, true, true), "3");
  EXPECT_EQ(v->cabecera, "Selección de Gestiones");
  EXPECT_EQ(campo.Tag(), "MATRICULA");
  EXPECT_EQ(tipo, 2);
  campo.setText("1500");
  EXPECT_EQ(ComunF::EligeGestion(&campo, false, tipo, true, true), "1500");
  EXPECT_EQ(tipo, 3);
  // declined creation: "-1"
  ElegirCodigos::Aperturas().frmGestiones = ventana(std::make_shared<Ventana>());
  msgs.button(seam::No);
  campo.setText("ABCD");
  EXPECT_EQ(ComunF::EligeGestion(&campo, true, tipo, true, true), "-1");
  EXPECT_EQ(msgs.last().text, " La Gestión Especificada No Existe. ¿ Desea Crearla ?");
  // asked from the procedure window itself: the typed code, no second window
  QWidget propia;
  propia.setObjectName("frmGestiones");
  propia.show();
  ElegirCodigos::Aperturas().frmGestiones = {};
  msgs.button(seam::Yes);
  campo.setText("7777");
  EXPECT_EQ(ComunF::EligeGestion(&campo, true, tipo, true, true), "7777");
}

TEST_F(Trafico, VehicleTypesClassesAndBodywork) {
  // a marker character then a description
  QString codigo = "*TR";
  auto v = pick("3");
  EXPECT_EQ(ComunF::EligeTipoVehiculo(codigo, &campo, false), "3");
  EXPECT_EQ(v->filas, QStringList({"3"}));
  EXPECT_EQ(v->cabecera, "Selección de Tipo de Vehículos");
  codigo = "2";
  EXPECT_EQ(ComunF::EligeTipoVehiculo(codigo, &campo, false), "2");
  msgs.button(seam::Ok);
  codigo = "9";
  EXPECT_EQ(ComunF::EligeTipoVehiculo(codigo, &campo, true), "");
  EXPECT_EQ(msgs.last().text, " El Tipo de Vehículo Especificado No Existe.");

  // classes: every class, the chosen one's description; closed: "-1"
  v = pick("20");
  EXPECT_EQ(ComunF::EligeClaseVehiculo("", &campo), "CAMION");
  EXPECT_EQ(v->filas.size(), 2);
  EXPECT_EQ(v->filas, QStringList({"20", "40"}));  // by the description
  EXPECT_TRUE(v->sql.toUpper().contains("ORDER BY TIPVEH.TV_DES")) << v->sql.toStdString();
  pick();
  EXPECT_EQ(ComunF::EligeClaseVehiculo("TUR", &campo), "-1");
  EXPECT_EQ(ComunF::ValidaClaseVehiculo("40"), "TURISMO");
  EXPECT_EQ(ComunF::ValidaClaseVehiculo("4"), "-1");

  // bodywork: a long name searches, a short text is a code
  campo.setText("BERLINA");
  v = pick("AB");
  EXPECT_EQ(ComunF::EligeCarroceria(&campo, true), "AB");
  EXPECT_EQ(v->filas, QStringList({"AA", "AB"}));
  EXPECT_EQ(campo.Tag(), "BERLINA CON PORTON");
  msgs.button(seam::Ok);
  campo.setText("ZZ");
  EXPECT_EQ(ComunF::EligeCarroceria(&campo, true), "");
  EXPECT_EQ(msgs.last().text, "El código de carrocería no es correcto");
  EXPECT_EQ(campo.Text(), "");
  EXPECT_EQ(campo.Tag(), "");
}

TEST_F(Trafico, CaseFilesAndTheVehicleWindowsClient) {
  // "0" with transfers and de-registrations, by number
  QString codigo = "0";
  auto v = pick("101");
  EXPECT_EQ(ComunF::EligeExpediente(codigo, &campo, -10), "101");
  EXPECT_EQ(v->filas, QStringList({"100", "101"}));
  EXPECT_EQ(v->columnas, QStringList({"Expediente", "Cliente", "Nif", "Fecha"}));
  EXPECT_EQ(v->malinea, "D,I,I,D");
  // digits: the number itself, unchecked
  codigo = "00123";
  EXPECT_EQ(ComunF::EligeExpediente(codigo, &campo, -10), "123");
  // letters: case files whose client's name begins with them
  codigo = "Gar";
  v = pick();
  EXPECT_EQ(ComunF::EligeExpediente(codigo, &campo, -1), "");
  EXPECT_EQ(v->filas, QStringList({"100", "102"}));

  // the vehicle windows' client: empty lists every client; closed sets 0
  campo.setText("");
  v = pick();
  EXPECT_EQ(ComunF::EligeClienteVehiculo(&campo), "");
  EXPECT_EQ(v->filas.size(), 2);
  EXPECT_EQ(campo.Text(), "0");
  campo.setText("11");
  EXPECT_EQ(ComunF::EligeClienteVehiculo(&campo), "MARTIN GIL LUIS");
}

// ---- places ----------------------------------------------------------------------------------

namespace {
struct Lugares : Oficina {
  void SetUp() override {
    Oficina::SetUp();
    cadena("comun").execute("INSERT INTO PaisesISO3166 (Cod_p, Codigo, Pais) VALUES ('250', 'FR', 'FRANCIA'), "
                            "('276', 'DE', 'ALEMANIA'), ('724', 'ES', 'ESPAÑA'), ('504', 'MA', 'MARRUECOS')");
    cadena("comun").execute("INSERT INTO Provincias (Cod, Des) VALUES ('08', 'BARCELONA'), ('28', 'MADRID')");
    empresas().execute("INSERT INTO Municipios (Mun_Cod, Mun_Clave, mun_clave2, Mun_Des) VALUES "
                       "('28', '79', '6', 'MADRID'), ('28', '079', '7', 'MADRID VIEJO'), ('28', '005', '1', 'ALCALA')");
  }
};
}  // namespace

TEST_F(Lugares, CountriesByList) {
  const struct {
    std::uint8_t lista;
    QStringList filas;
  } casos[] = {{2, {"250", "276"}}, {1, {"504"}}, {0, {"250", "276", "504", "724"}}};
  for (const auto& c : casos) {
    QString codigo;
    auto v = pick();
    EXPECT_EQ(ComunF::EligePais(codigo, &campo, c.lista), "");
    EXPECT_EQ(v->filas, c.filas) << int(c.lista);
    EXPECT_EQ(v->cabecera, "Selección de Paises");
  }
  // France typed with list 1 is not found; with list 2 it is
  QString codigo = "250";
  EXPECT_EQ(ComunF::EligePais(codigo, &campo, 1), "");
  EXPECT_EQ(campo.Tag(), "");
  EXPECT_EQ(ComunF::EligePais(codigo, &campo, 2), "250");
  EXPECT_EQ(campo.Tag(), "FRANCIA");
}

TEST_F(Lugares, ProvincesAndMunicipalitiesConvertTheirKeys) {
  // "0": the list; closed, the field is emptied
  campo.setText("0");
  auto v = pick();
  EXPECT_EQ(ComunF::EligeProvincia(&campo), "");
  EXPECT_EQ(v->filas, QStringList({"08", "28"}));
  EXPECT_EQ(campo.Text(), "");
  // a province number is looked up as a number: 8 is "08"
  for (const QString t : {"8", "08", "008"}) {
    campo.setText(t);
    EXPECT_EQ(ComunF::EligeProvincia(&campo), t);
    EXPECT_EQ(campo.Tag(), "BARCELONA");
  }
  campo.setText("8' OR '1'='1");
  EXPECT_EQ(ComunF::EligeProvincia(&campo), "");

  // the municipality name drops leading zeros; the picker compares as typed
  EXPECT_EQ(ComunF::NombreMunicipio(28, "079"), "MADRID");
  EXPECT_EQ(ComunF::NombreMunicipio(28, "79x"), "MADRID");
  EXPECT_EQ(ComunF::NombreMunicipio(8, "79"), "");
  v = pick("079");
  EXPECT_EQ(ComunF::EligeMunicipio("28", &campo), "079");
  EXPECT_EQ(v->filas, QStringList({"005", "79", "079"}));  // by the second key
  EXPECT_EQ(v->columnas, QStringList({"Municipio", "Clave2", "Descripcion"}));
  EXPECT_EQ(campo.Tag(), "MADRID VIEJO");
  // a province without municipalities: the no-data message, empty
  msgs.button(seam::Ok);
  EXPECT_EQ(ComunF::EligeMunicipio("41", &campo), "");
  EXPECT_EQ(msgs.last().text, "No existen datos en la condición especificada.");
  // a lookup that fails is shown, not taken for a missing municipality
  MMain::ConexionPrincipal().close();
  msgs.clear();
  msgs.button(seam::Ok);
  pick("079");
  EXPECT_EQ(ComunF::EligeMunicipio("28", &campo), "");
  EXPECT_EQ(msgs.count(seam::Request::Kind::Error), 1);
}

// ---- payments on account ---------------------------------------------------------------------

TEST_F(Oficina, PaymentsOnAccountAndExistenceTests) {
  const QDate d(2020, 6, 1), d2(2021, 3, 1);
  empresa().execute(
      "INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Importe, Ent_Exp, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_NAlb, Ent_Fecha) "
      "VALUES (1, 1, 10.125, 50, NULL, NULL, NULL, NULL, ?), (1, 2, 5, 50, NULL, NULL, 0, NULL, ?), "
      "(1, 3, 20, NULL, 7, 'A', 2021, NULL, ?), (1, 4, 2.5, NULL, NULL, NULL, 2021, 9, ?), "
      "(2, 5, 100, 60, NULL, NULL, NULL, NULL, ?)",
      {d, d2, d2, d2, d2});
  EXPECT_DOUBLE_EQ(ComunF::SumaEntregas("E", 50, ""), 15.13);  // 15.125 rounded away from zero
  EXPECT_DOUBLE_EQ(ComunF::SumaEntregas("E", 51, ""), 0);
  EXPECT_DOUBLE_EQ(ComunF::SumaEntregas("F", 7, "Ent_Facser = 'A' And ent_facejer = 2021"), 20);
  EXPECT_DOUBLE_EQ(ComunF::SumaEntregas("A", 9, ""), 2.5);
  EXPECT_DOUBLE_EQ(ComunF::SumaEntregas("C", 1, ""), 37.63);  // every payment of the client
  // payments without an invoice count in the year of their date
  EXPECT_DOUBLE_EQ(ComunF::EntregasClienteEjercicio(1, "Ejer = 2021"), 27.5);
  EXPECT_DOUBLE_EQ(ComunF::EntregasClienteEjercicio(1, "Ejer < 2021"), 10.13);
  EXPECT_DOUBLE_EQ(ComunF::EntregasClienteEjercicio(3, ""), 0);

  empresa().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod) VALUES ('A', 2021, 7)");
  EXPECT_TRUE(ComunF::ExisteDuderea(7, "A", 2021));
  EXPECT_FALSE(ComunF::ExisteDuderea(7, "A", 2020));
  EXPECT_FALSE(ComunF::ExisteDuderea(7, "A' OR 'x'='x", 2021));
  EXPECT_TRUE(ComunF::ExisteValorCampo("CabFac", "Fac_cod", 7));
  EXPECT_FALSE(ComunF::ExisteValorCampo("CabFac", "Fac_cod", 8));

  // the save dialog: the chosen path, or empty when cancelled
  QString pedido;
  ElegirCodigos::Aperturas().DialogoGuardar = [&](QWidget*, const QString& carpeta, const QString& filtro,
                                                  const QString& nombre) {
    pedido = carpeta + "|" + filtro + "|" + nombre;
    return nombre == "clientes.txt" ? QString("/tmp/clientes.txt") : QString();
  };
  QString fichero = "clientes.txt";
  ComunF::PideFicheroTxt(fichero, nullptr);
  EXPECT_EQ(fichero, "/tmp/clientes.txt");
  EXPECT_EQ(pedido, "C:\\|*.txt|clientes.txt");
  fichero = "otro.txt";
  ComunF::PideFicheroTxt(fichero, nullptr);
  EXPECT_EQ(fichero, "");
}

// The shared helpers of the invoice routines: progress window, record and
// invoice navigation, company banks, agent check, address, version, stock
// text, HTML table of a view, case-file settings, window openers, the
// workstation's employee and the launch of the sibling programs.

#include "support/EmpresaPrueba.h"
#include "ini/Ansi.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Frmprogre.h"
#include "ui/dialogs/Frmtodo.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

using namespace RutComu;

namespace {

// Puts the openers back as they were when the test ends.
struct AperturasGuardadas {
  Ventanas previas = Aperturas();
  ~AperturasGuardadas() { Aperturas() = previas; }
};

void escribe(const QString& ruta, const QByteArray& datos) {
  QDir().mkpath(QFileInfo(ruta).path());
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

}  // namespace

TEST(AyudasDuderea, VentanaDeProgresoAbiertaYCerrada) {
  MuestraProgreso(true, "uno", false);
  ASSERT_TRUE(Frmprogre::Existe());
  MuestraProgreso(true, "dos", true);
  EXPECT_TRUE(Frmprogre::Instancia()->isVisible());
  EXPECT_EQ(Frmprogre::Instancia()->texto(), "dos");
  MuestraProgreso(false, "", true);
  EXPECT_FALSE(Frmprogre::Existe());
}

TEST(AyudasDuderea, NavegaRegistroConBajasYPermisos) {
  empresa_prueba::Empresa e;
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  e.cliente(120);
  e.cliente(121, "1", 0, 0, "S");
  e.cliente(125);
  EXPECT_EQ(NavegaRegistro("Clientes", "cli_cod", e.bd(), 120, true, "", false), 125);
  EXPECT_EQ(NavegaRegistro("Clientes", "cli_cod", e.bd(), 125, false, "", false), 120);
  EXPECT_EQ(NavegaRegistro("Clientes", "cli_cod", e.bd(), 120, false, "", false), 0);
  ASSERT_EQ(msg.asked().size(), 1u);
  EXPECT_EQ(msg.last().text, "LLegamos al primer Registro.");
  EXPECT_EQ(msg.last().style, 64);
  EXPECT_EQ(NavegaRegistro("Clientes", "cli_cod", e.bd(), 120, true, "Clientes.cli_cod > 200", false), 0);
  EXPECT_EQ(msg.last().text, "LLegamos al último registro.");

  // Companies: 1 withdrawn before the working year, 2 denied to user 005.
  auto& p = e.principal();
  p.execute("INSERT INTO Empresas (emp_cod, emp_nom, emp_baja) VALUES (1, 'UNO', ?)", {QDate(2019, 6, 1)});
  p.execute("INSERT INTO Empresas (emp_cod, emp_nom) VALUES (2, 'DOS')");
  p.execute("INSERT INTO Empresas (emp_cod, emp_nom) VALUES (3, 'TRES')");
  p.execute("INSERT INTO Tornal.dbo.Permisos (emp, usu, apli, deneg) VALUES ('2', '005', 'F', 1)");
  EXPECT_EQ(NavegaRegistro("Empresas", "emp_cod", p, 3, false, "", true), 2);  // the administrator
  MMain::CodUsuario = "005";
  msg.clear();
  EXPECT_EQ(NavegaRegistro("Empresas", "emp_cod", p, 3, false, "", true), 0);
  EXPECT_EQ(msg.last().text, "LLegamos al primer Registro.");
  EXPECT_EQ(NavegaRegistro("Empresas", "emp_cod", p, 0, true, "", true), 3);
}

TEST(AyudasDuderea, NavegaDudereaEntreEjercicios) {
  empresa_prueba::Empresa e;
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  for (auto [ejer, num, serie] : std::initializer_list<std::tuple<int, int, const char*>>{
           {2020, 4999, "A"}, {2020, 5000, "A"}, {2021, 1, "A"}, {2021, 2, "A"}, {2021, 12345678, "A"}, {2021, 3, "B"}})
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod) VALUES (?,?,?)", {serie, ejer, num});
  std::int16_t ejer = 2020;
  EXPECT_EQ(NavegaDuderea(5000, "A", ejer, e.bd(), true), 1);
  EXPECT_EQ(ejer, 2021);
  EXPECT_EQ(NavegaDuderea(1, "A", ejer, e.bd(), false), 5000);
  EXPECT_EQ(ejer, 2020);
  ejer = 2021;
  EXPECT_EQ(NavegaDuderea(2, "A", ejer, e.bd(), true), 12345678);  // past seven digits, still in order
  EXPECT_EQ(NavegaDuderea(12345678, "A", ejer, e.bd(), true), 0);
  EXPECT_EQ(ejer, 2021);
  EXPECT_EQ(msg.last().text, "LLegamos al último registro.");
  ejer = 2020;
  EXPECT_EQ(NavegaDuderea(4999, "A", ejer, e.bd(), false), 0);
  EXPECT_EQ(msg.last().text, "LLegamos al primer Registro.");
}

TEST(AyudasDuderea, BancosDeLaEmpresaSinMostrarLaCuentaEntera) {
  empresa_prueba::Empresa e;
  auto& p = e.principal();
  p.execute("INSERT INTO Bancos (Ban_cod, Ban_Nom) VALUES ('2100', 'CAIXA'), ('X1', 'OTRO'), ('0049', 'TERCERO')");
  p.execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, iban, emp_ctactbl) VALUES "
            "(7, 1, '2100', 'ES9121000418450200051332', '572000001'), "
            "(7, 2, 'X1', 'ES91 2100 0418 4502 0005 1332', '5720001'), "
            "(7, 3, '0049', NULL, NULL), (8, 1, '2100', 'ES9121000418450200051332', '572000001')");
  EXPECT_EQ(BancosEmpresa(false, false),
            QStringList({"1 -CAIXA-ES91***051332 [572.001]", "2 -OTRO", "3 -TERCERO"}));
  EXPECT_EQ(BancosEmpresa(true, true), QStringList({"0 - Todos.", "1 -CAIXA-ES91***051332 [572.001]", "3 -TERCERO"}));
  QComboBox combo;
  combo.addItem("viejo");
  CargaBancosEmpresa(&combo, false, true);
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(0), "1 -CAIXA-ES91***051332 [572.001]");
}

TEST(AyudasDuderea, ValidaColaboradorYDireccion) {
  empresa_prueba::Empresa e;
  e.cliente(40, "1", 0, 1, "", "11111111H");
  e.cliente(41, "1", 0, 0, "", "22222222J");  // not an agent
  e.principal().execute(
      "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
      "('11111111H', 0, 'GARCIA', 'PEÑA', 'ANA'), ('22222222J', 0, 'RUIZ', '', 'LUIS')");
  TnControl::TnEntrada colaborador, cliente;
  QLabel nombre;
  cliente.setText("9");
  nombre.setText("antes");
  colaborador.setText(" 0 ");
  EXPECT_TRUE(ValidaColaborador(&colaborador, &nombre, &cliente));
  EXPECT_EQ(nombre.text(), "antes");  // left as it was
  colaborador.setText("9");
  EXPECT_TRUE(ValidaColaborador(&colaborador, &nombre, &cliente));
  EXPECT_EQ(nombre.text(), "EL MISMO");
  colaborador.setText("40");
  EXPECT_TRUE(ValidaColaborador(&colaborador, &nombre, &cliente));
  EXPECT_EQ(nombre.text(), "GARCIA PEÑA ANA");
  colaborador.setText("41");
  EXPECT_FALSE(ValidaColaborador(&colaborador, &nombre, &cliente));
  EXPECT_EQ(colaborador.text(), "");
  EXPECT_EQ(nombre.text(), "");
  // A name opens the list of agents whose name begins with it; the one picked is taken.
  QTimer::singleShot(0, [] {
    auto* lista = qobject_cast<Frmtodo*>(QApplication::activeModalWidget());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->windowTitle(), "Selección de Clientes");
    ASSERT_EQ(lista->ListView1()->topLevelItemCount(), 1);
    lista->ListView1()->topLevelItem(0)->setSelected(true);
    lista->Selecciona();
  });
  colaborador.setText("GAR");
  EXPECT_TRUE(ValidaColaborador(&colaborador, &nombre, &cliente));
  EXPECT_EQ(colaborador.text(), "40");
  EXPECT_EQ(nombre.text(), "GARCIA PEÑA ANA");
  {
    AperturasGuardadas g;  // the pick list closed without a choice
    Aperturas().EligeCliente = [](const QString&, const QString&, const QString&, QString&) { return QString("-1"); };
    colaborador.setText("GAR");
    EXPECT_FALSE(ValidaColaborador(&colaborador, &nombre, &cliente));
    EXPECT_EQ(colaborador.text(), "");
  }
  EXPECT_FALSE(FaltaDireccion("11111111H", 0));
  EXPECT_TRUE(FaltaDireccion("11111111H", 1));
  EXPECT_TRUE(FaltaDireccion("1' OR '1'='1", 0));
}

TEST(AyudasDuderea, VersionDelProgramaPorEjercicio) {
  QTemporaryDir dir;
  MMain::RutaPrograma = dir.path();
  MMain::Ejercicio = "2021";
  escribe(dir.path() + "/Verfac21.txt", "  3.1.7 \r\nsegunda\r\n");
  EXPECT_EQ(LeeVersion(), "3.1.7");
  MMain::Ejercicio = "2020";
  EXPECT_EQ(LeeVersion(), "");
  MMain::Ejercicio = "2021";
  MMain::RutaPrograma.clear();
}

TEST(AyudasDuderea, TextoDelStockJuntoAlConcepto) {
  EXPECT_EQ(TextoDeStock(1234.5), "   Stock:   1.234,50");
  EXPECT_EQ(TextoDeStock(-3), "   Stock:      -3,00");
  EXPECT_EQ(TextoDeStock(12345678.9), "   Stock: 345.678,90");  // its last ten characters
  empresa_prueba::Empresa e;
  e.concepto(12, "K");
  e.concepto(13, "K");
  e.concepto(14, "M");
  e.bd().execute("INSERT INTO FicMov (Ejer, Serie, FM_NumAlb, FM_NumFac, FM_NumPed, FM_Concod, FM_Lin, FM_Ent, FM_Sal) "
                 "VALUES (2021, 'A', 0, 0, 1, 12, 1, 1234.5, 0), (2021, 'A', 0, 1, 0, 13, 1, 0, 3)");
  QWidget w;
  QLabel etiqueta(&w);
  w.show();
  TextoStock(12, &etiqueta, false);
  EXPECT_TRUE(etiqueta.isVisible());
  EXPECT_EQ(etiqueta.text(), "   Stock:   1.234,50");
  EXPECT_EQ(etiqueta.palette().color(QPalette::WindowText), QColor(0, 0, 255));
  TextoStock(13, &etiqueta, false);
  EXPECT_EQ(etiqueta.palette().color(QPalette::WindowText), QColor(255, 0, 0));
  TextoStock(14, &etiqueta, false);
  EXPECT_FALSE(etiqueta.isVisible());
  TextoStock(12, &etiqueta, true);
  EXPECT_FALSE(etiqueta.isVisible());
  EXPECT_EQ(etiqueta.text(), "");
}

TEST(AyudasDuderea, TablaHtmlByteAByteEnWindows1252) {
  QTemporaryDir dir;
  const QString fichero = dir.path() + "/vista.html";
  escribe(fichero, QByteArray(5000, 'x'));  // an earlier export is replaced entirely
  auto col = [](const char* n) {
    db::Column c;
    c.name = n;
    return c;
  };
  db::Recordset rs = db::Recordset::fromRows({col("num"), col("oculto"), col("nom")},
                   {{12, "no", "A<B & C's"}, {QVariant(), "no", QString("Peña")}});
  rs.moveLast();
  TablaHtml({{true, "Número", "num"}, {false, "Oculto", "oculto"}, {true, "Nombre", "nom"}}, rs, "Vista & co",
            fichero);
  EXPECT_EQ(rs.absolutePosition(), 1);

  const QString th = "<th style='vertical-align: middle;background-color: #C0C0C0; padding-top: 2px; padding-left: "
                     "2px; padding-bottom: 2px; padding-right: 2px; '>";
  const QString ths = "<span style='font-family: Arial; color: #000000; background-color: #C0C0C0; font-size: 9px; "
                      "font-weight: bold;'>";
  const QString td =
      "<td style='border-top-style: solid; border-top-width: 1px; border-top-color: #000000; border-left-style: "
      "solid; border-left-width: 1px; border-left-color: #000000; border-bottom-style: solid; border-bottom-width: "
      "1px; border-bottom-color: #000000; border-right-style: solid; border-right-width: 1px; border-right-color: "
      "#000000; padding-top: 2px; padding-left: 2px; padding-bottom: 2px; padding-right: 2px; text-align: right;'>";
  const QString tds = "<span style='font-family: Arial; color: #000000; font-size: 8px;'>";
  auto celda = [&](const QString& v) { return td + tds + v + "</span>" + "</td>"; };
  const QString esperado =
      QString("<html>") + "<head>" + "<title></title>" +
      "<meta http-equiv='Content-Type' content='text/html; charset=ISO-8859-1'/>" +
      "<style type='text/css'>    a {text-decoration: none}  </style>" + "</head>" +
      "<body text='#000000' link='#000000' alink='#000000' vlink='#000000'>" +
      "<p><span style='font-family: Arial; color: #000000; font-size: 15px; font-weight: bold;'>" +
      "Vista &amp; co" + "</span></p>" +
      "<table style='width: 531px; border-collapse: collapse' cellpadding='0' cellspacing='0' border='0' "
      "bgcolor='white'>" +
      "<tr>" + th + ths + "Número" + "</span>" + "</th>" + th + ths + "Nombre" + "</span>" + "</th>" + "</tr>" +
      "<tr>" + celda("12") + celda("A&lt;B &amp; C&#39;s") + "</tr>" + "<tr>" + celda("") + celda("Peña") + "</tr>" +
      "</table>" + "</body>" + "</html>";
  QFile f(fichero);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes, ansi::encode(esperado));
  EXPECT_TRUE(bytes.contains(char(0xF1)));  // "ñ" as one Windows-1252 byte

  db::Recordset vacio({col("num")}, std::vector<QVariant>{});
  TablaHtml({{true, "Número", "num"}}, vacio, "", fichero);
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().endsWith("</tr></table></body></html>"));
  f.close();
  // A column whose stored values the view shows by name writes the names;
  // a value without one as stored.
  db::Recordset estados = db::Recordset::fromRows({col("exp_est")}, {{1}, {9}});
  TablaHtml({{true, "Estado", "exp_est", {{"1", "1 - Pdte Duderear"}}}}, estados, "", fichero);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString escrito = ansi::decode(f.readAll());
  EXPECT_TRUE(escrito.contains(celda("1 - Pdte Duderear") + "</tr><tr>" + celda("9"))) << escrito.toStdString();
}

TEST(AyudasDuderea, ConfiguracionDeExpedientesDeLaEmpresa) {
  empresa_prueba::Empresa e;
  std::int32_t a = 9, b = 9, c = 9, d = 9, f = 9;
  CargaConfigExpedientes(a, b, c, d, f);
  EXPECT_EQ(std::vector<int>({a, b, c, d, f}), std::vector<int>({0, 0, 0, 0, 0}));
  e.principal().execute("INSERT INTO Config (Con_Emp, Con_Emple, Con_TTrans, Con_TMatri, Con_Hono, Con_Hono2) "
                        "VALUES (7, 3, 10, 11, 20, NULL)");
  CargaConfigExpedientes(a, b, c, d, f);
  EXPECT_EQ(std::vector<int>({a, b, c, d, f}), std::vector<int>({3, 10, 11, 20, 0}));
}

TEST(AyudasDuderea, AbridoresConSusValoresDeInicio) {
  AperturasGuardadas g;
  QStringList registro;
  Ventanas& v = Aperturas();
  v.Empresa = [&](const QString& valor, const QString& tag) { registro << "Empresa " + valor + "|" + tag.trimmed(); };
  v.Sobres = [&](const QString& tag) { registro << "Sobres [" + tag + "]"; };
  v.TiposCliente = [&](std::int32_t cod) { registro << "TiposCliente " + QString::number(cod); };
  v.Modelo620 = [&](const QString& tipo, std::int32_t, const QDate&) { registro << "620 " + tipo; };
  v.ImpresionGestiones = [&] {
    registro << "Gestiones " + QString(Frmprogre::Existe() ? Frmprogre::Instancia()->texto() : "sin progreso");
  };
  MMain::CodEmpresa = 7;
  MMain::NomEmpresa30 = QString("EMPRESA").leftJustified(30);
  AbreEmpresa();
  AbreSobres("1234");
  AbreSobres("");
  AbreTiposCliente();
  AbreImpresionGestiones();
  EXPECT_FALSE(Frmprogre::Existe());
  for (auto [galicia, provincia] : std::initializer_list<std::pair<bool, const char*>>{
           {false, "02"}, {true, "27"}, {false, "28"}, {false, "45"}}) {
    MMain::EmpresaEnGalicia = galicia;
    MMain::ProvinciaEmpresa = provincia;
    AbreModelo620();
  }
  EXPECT_EQ(registro, QStringList({"Empresa 7|EMPRESA", "Sobres [1234]", "Sobres []", "TiposCliente 0",
                                   "Gestiones Cargando Plantillas", "620 CM", "620 G", "620 R", "620 CM"}));
  empresa_prueba::reiniciaAjustes();

  // A window not built yet: the program's stand-in names its caption.
  Aperturas() = AperturasProvisionales();
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  AbreModelo620();
  ASSERT_EQ(msg.asked().size(), 1u);
  EXPECT_EQ(msg.last().text, "La ventana Generación Modelo 620 (frmMod620) no está disponible todavía.");
}

TEST(AyudasDuderea, CambiaEmpleadoDelPuesto) {
  QTemporaryDir raiz;
  paths::setRoot(raiz.path());
  QDir().mkpath(raiz.path() + "/tornalw");
  MMain::NomEquipoLimpio = "PC01";
  const QString ini = "c:\\tornalw\\Zerorivu.ini";
  testing_support::ScriptedMessages msg;
  msg.text("12");
  QString codigo = "5";
  CambiaEmpleado(codigo);
  EXPECT_EQ(codigo, "12");
  EXPECT_EQ(msg.last().defaultText, "5");
  EXPECT_EQ(msg.last().title, "Empleados.");
  EXPECT_EQ(Ficini::LeerValorIni("PC01", "CodigoEmpleado", ini), "12");
  msg.cancel();
  CambiaEmpleado(codigo);
  EXPECT_EQ(codigo, "0");
  EXPECT_EQ(Ficini::LeerValorIni("PC01", "CodigoEmpleado", ini), "12");  // left as stored
  paths::setRoot({});
}

TEST(AyudasDuderea, LanzaAplicacionHermanaSinShell) {
  empresa_prueba::Empresa e;
  testing_support::ScriptedMessages msg;
  QStringList arrancados;
  const ArrancaProceso previo = EstableceArranque([&](const QString& programa, const QStringList& args) {
    arrancados << programa + " " + args.join(" ");
    return true;
  });
  MMain::RutaInf = "D:\\BASE\\datos";
  const QString base = paths::local("D:\\BASE");

  // No table of companies in the portal: nothing starts.
  msg.button(seam::Ok);
  LanzaAplicacion(5, "Tncon", "7", "", 2021, "I");
  EXPECT_EQ(msg.last().text, "No está creada la tabla Empresas en el portal.");
  db::Connection(MMain::ConexionComun).execute("CREATE TABLE empresas (emp_cod INT)");

  escribe(base + "/Tncon/Conta21.Exe", "exe");
  escribe(base + "/Tnnom/NomSql21.Exe", "exe");
  LanzaAplicacion(5, "Tncon", "7", "", 2021, "I");
  ASSERT_EQ(arrancados.size(), 1);
  EXPECT_EQ(arrancados[0], paths::local("D:\\BASE\\Tncon\\Conta21.Exe") + " 001;Usuario;7;NO;;0;F;I");
  EXPECT_TRUE(arrancados[0].endsWith("/D/BASE/Tncon/Conta21.Exe 001;Usuario;7;NO;;0;F;I"));

  msg.clear();
  msg.button(seam::Ok).button(seam::Ok).button(seam::Ok);
  LanzaAplicacion(5, "Tncon", "7", "", 2020, "I");  // no executable of 2020
  EXPECT_EQ(msg.asked().at(0).text, "El programa no se encuentra o la ruta especificada no es correcta.");
  LanzaAplicacion(1, "Brelt", "7", "", 2021, "G");  // no folder
  EXPECT_EQ(msg.asked().at(1).text,
            "No tiene instalada la aplicación de Brelt\r\n\r\nConsulte con su distribuidor 900100200");
  MMain::NomUsuario = "Otro;001";  // would shift the items the program reads
  LanzaAplicacion(5, "Tncon", "7", "", 2021, "I");
  EXPECT_EQ(msg.asked().size(), 3u);
  EXPECT_EQ(arrancados.size(), 1);
  MMain::NomUsuario = "Usuario";

  // The payroll program gets its regime first, even an empty one.
  LanzaAplicacion(3, "Nominas", "007", "", 2021, "I");
  ASSERT_EQ(arrancados.size(), 2);
  EXPECT_TRUE(arrancados[1].endsWith("/Tnnom/NomSql21.Exe 001;Usuario;007;NO;;0;F;I"));
  QFile nomina(paths::local("c:\\tornalw\\Nomina.ini"));
  ASSERT_TRUE(nomina.open(QIODevice::ReadOnly));
  EXPECT_TRUE(nomina.readAll().contains("Regimen="));

  EXPECT_EQ(EjecutableAplicacion(4, 2020), "Tnren\\Renta20.Exe");
  EXPECT_EQ(CarpetaBase("D:\\BASE\\datos"), "D:\\BASE");
  EstableceArranque(previo);
}

// The classic case-file window's menu table, side links and toolbars, the
// toolbar's routines (delete, summary, previous and next, header
// modification, the leave step a level at a time), the search by reference,
// and the window itself offscreen with its menu, toolbars and side panel
// (screenshot).

#include "../ExpedientePrueba.h"
#include "../editor/VistaPrueba.h"
#include "casefiles/classic/Frmexpe.h"
#include "casefiles/classic/MenuExpediente.h"
#include "invoicing/routines/RutComu.h"
#include "ui/controls/TnControl.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>
#include <set>

namespace {

using casefiles::CampoCab;
using casefiles::EditorExpediente;
using casefiles::MenuExpedienteLogica;
using casefiles::VarianteExpediente;
using Paso = casefiles::EditorExpediente::PasoSalida;
using testing_support::ScriptedMessages;
using vista_prueba::VistaPrueba;
QString u(const char* s) { return QString::fromUtf8(s); }

// Company 7 of the lines tests with the persons of its clients, two vehicles
// and case files to search: 100 (plate 1234ABC), 101 to 105 (plate XYZ9),
// 106 without a collaborator on file, 107 without a vehicle on file, and the
// advisory 200.
struct Menu : expediente_prueba::Expediente {
  Menu() {
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) "
                        "VALUES ('N21',0,'MARTIN','SOLA','CARLOS'), ('N30',0,'LOPEZ','RUIZ','BEA'), "
                        "('N20',0,'GARCIA','PEREZ','ANA')");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo) VALUES ('1234ABC','SEAT','IBIZA'), "
                 "('XYZ9','RENAULT','CLIO')");
    bd().execute("UPDATE Expedien SET Exp_ref = '1234ABC', Exp_des = 'VENTA', Exp_CAviso = 0 WHERE Exp_num = 100");
    const std::vector<std::pair<int, QString>> otros = {{101, "COCHE 12 PUERTAS"}, {102, "OTRO"},
                                                        {103, "50% DESCUENTO"},    {104, "O'BRIEN"},
                                                        {105, "500 UNIDADES"},     {106, "SIN COLABORADOR 12"},
                                                        {107, "SIN VEHICULO 12"}};
    for (const auto& [n, des] : otros) {
      expediente(n, 0);
      bd().execute("UPDATE Expedien SET Exp_ref = 'XYZ9', Exp_des = ?, Exp_CAviso = 0 WHERE Exp_num = ?", {des, n});
    }
    bd().execute("UPDATE Expedien SET Exp_nfac = 12 WHERE Exp_num = 102");
    bd().execute("UPDATE Expedien SET Exp_age = 99 WHERE Exp_num = 106");
    bd().execute("UPDATE Expedien SET Exp_ref = 'NOPE' WHERE Exp_num = 107");
    expediente(200, 0, "A", "A", 21);
    bd().execute("UPDATE Expedien SET Exp_des = 'RENTA 12' WHERE Exp_num = 200");
    MMain::TipoExpediente = "G";
  }
  ~Menu() {
    MMain::TipoExpediente.clear();
    MMain::InicioEmpresa.clear();
    MMain::ProvinciaEmpresa.clear();
    MMain::ControlTiempo = false;
  }
};

// What the logic opened: "name[ modal] key=value ...".
struct Abiertas {
  QStringList v;
  void instala(MenuExpedienteLogica& l) {
    l.Abre = [this](const QString& n, const Duderea::Propiedades& p, bool modal) {
      QString t = n + (modal ? " modal" : "");
      for (const auto& [k, x] : p) t += " " + k + "=" + x.toString();
      v << t;
    };
  }
};

TEST(MenuExpediente, WhatEachKindAndCompanyShows) {
  VistaPrueba v;
  EditorExpediente g(v, VarianteExpediente::ClasicoG()), a(v, VarianteExpediente::ClasicoA());
  MenuExpedienteLogica mg(g), ma(a);
  const QStringList noA = {"mnuSIGA",  "mnuref",      "mnuTpVeh",  "mnuPorc",   "mnuLisCboBco", "mnuRelVG",
                           "mnuVisados", "mnuImpGes", "mnuCompVta", "MnuSep4",  "mnuMod06",     "mnuMod05",
                           "mnuSop576", "mnuMod620",  "mnuImpVeh", "mnuTarTrans", "mnusep11",   "mnuTarMat",
                           "MnuTVeh",   "mnu001",     "mnuCalAnt", "mnuSep13",  "mnuTasas",     "mnuItvCad",
                           "mnuSep05",  "MnuTra",     "mnuSep12"};
  MMain::ProvinciaEmpresa = "28";
  for (const QString& n : noA) {
    EXPECT_TRUE(mg.Visible(n)) << n.toStdString();
    EXPECT_FALSE(ma.Visible(n)) << n.toStdString();
  }
  // Every other row of the classic bar shows for both kinds (but the four
  // with a company condition).
  int otras = 0;
  for (const auto& e : casefiles::EntradasBarra(false)) {
    if (noA.contains(e.nombre) || e.mostrada != casefiles::MostradaMenu::Siempre) continue;
    ++otras;
    EXPECT_TRUE(ma.Visible(e.nombre)) << e.nombre.toStdString();
  }
  EXPECT_GE(otras, 60);
  for (const char* n : {"mnuMandato", "mnuEntregaDocumentacion", "mnuPresentador"}) EXPECT_TRUE(ma.Visible(n)) << n;
  // "Impuesto vehículos" only for province "32", of either kind; "Fac&Turas"
  // only when the company starts on its case files; the time control's
  // listings only with time control.
  EXPECT_FALSE(mg.Visible("mnuT03"));
  MMain::ProvinciaEmpresa = "32";
  EXPECT_TRUE(mg.Visible("mnuT03"));
  EXPECT_TRUE(ma.Visible("mnuT03"));
  MMain::InicioEmpresa = "F";
  EXPECT_FALSE(mg.Visible("mnuFac"));
  MMain::InicioEmpresa = "E";
  EXPECT_TRUE(ma.Visible("mnuFac"));
  MMain::ControlTiempo = false;
  EXPECT_FALSE(mg.Visible("mnuCtrTiempos"));
  MMain::ControlTiempo = true;
  EXPECT_TRUE(mg.Visible("mnuCtrTiempos"));
  MMain::ProvinciaEmpresa.clear();
  MMain::InicioEmpresa.clear();
  MMain::ControlTiempo = false;
  // The desk's bar: its own clients' card, plate window and searches.
  std::set<QString> desk, clasica;
  for (const auto& e : casefiles::EntradasBarra(true)) desk.insert(e.nombre + "|" + e.ventana + "|" + e.caption);
  for (const auto& e : casefiles::EntradasBarra(false)) clasica.insert(e.nombre + "|" + e.ventana + "|" + e.caption);
  EXPECT_TRUE(desk.count("mnuCli|frmCliExpS|&Clientes"));
  EXPECT_TRUE(desk.count("mnuref|frmReferS|&Matriculas"));
  EXPECT_TRUE(desk.count(u("mnuBusFec||Por Fecha Presentación")));
  EXPECT_TRUE(clasica.count("mnuCli|frmCliExp|&Clientes"));
  EXPECT_TRUE(clasica.count(u("mnuBusFecPres||Por &Fecha Presentación")));
  EXPECT_FALSE(desk.count(u("mnuSIGA|frmExpGest|&Captura Datos (Rozi 98)")));
  EXPECT_TRUE(casefiles::EsMenuPadre("mnuBusqueda", true));
  EXPECT_FALSE(casefiles::EsMenuPadre("mnuBusqueda", false));
}

TEST(MenuExpediente, ToolbarStates) {
  using casefiles::EstadoBarraExpediente;
  using casefiles::EstadosDeAcciones;
  // "Imprimir" and "Duderear" together; "Salir" always.
  const auto b = EstadoBarraExpediente(false, false, false, true, false, false);
  EXPECT_TRUE(b[3] && b[8] && b[12]);
  EXPECT_FALSE(b[1] || b[5] || b[6] || b[9] || b[11]);
  EXPECT_FALSE(EstadoBarraExpediente(true, true, true, false, true, true)[8]);
  struct Caso {
    std::array<bool, 3> acciones;
    std::array<bool, 6> esperado;  // Borrar, Anterior, Siguiente, Imprimir, Cabecera, Grabar
  } casos[] = {
      {{true, false, true}, {true, true, true, true, true, true}},         // a stored case file
      {{false, false, true}, {true, true, true, false, false, false}},     // the empty window
      {{false, true, false}, {false, false, false, false, false, true}},   // new, or the header modified
      {{false, false, false}, {false, false, false, false, false, false}}  // a line being entered
  };
  for (const Caso& c : casos) EXPECT_EQ(EstadosDeAcciones(c.acciones), c.esperado);
  // "Ver Vehículos" only for a traffic company.
  const auto g = casefiles::EstadoBarraVer(true, "G"), a = casefiles::EstadoBarraVer(true, "A"),
             no = casefiles::EstadoBarraVer(false, "G");
  for (int i : {1, 3, 5, 9}) EXPECT_TRUE(g[size_t(i)] && a[size_t(i)] && !no[size_t(i)]) << i;
  EXPECT_TRUE(g[7]);
  EXPECT_FALSE(a[7]);
  EXPECT_FALSE(no[7]);
  // The captions with their blanks.
  QStringList c;
  for (const auto& x : casefiles::BotonesToolExp()) c << x.caption;
  EXPECT_EQ(c, (QStringList{"Borrar    ", "Imprimir", "Anterior", "Siguiente", "Duderear", "Cabecera", "Grabar   ",
                            "Salir      "}));
  EXPECT_EQ(casefiles::BotonesToolVer()[0].tooltip, u("Gestión Documentos (Cliente) [F11]"));
}

TEST(MenuExpediente, EachEntryAndSideLinkOpensItsWindowWithItsMembers) {
  Menu f;
  ScriptedMessages m;
  m.allowUnscripted();
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  MenuExpedienteLogica l(ed);
  Abiertas ab;
  ab.instala(l);
  ed.ConceptoHonorarios = 11;
  ed.ConceptoHonorarios2 = 12;
  // Every row of the classic bar that names its window opens it.
  int filas = 0;
  for (const auto& e : casefiles::EntradasBarra(false)) {
    if (e.ventana.isEmpty() || e.nombre == "mnuTpVeh" || e.nombre == "mnuFacAgr" || e.nombre == "mnuCompVta" ||
        e.nombre == "mnuItvCad" || e.nombre == "mnuOpcConfi")
      continue;
    ++filas;
    ab.v.clear();
    ASSERT_TRUE(l.Ejecuta(e.nombre)) << e.nombre.toStdString();
    ASSERT_EQ(ab.v.size(), 1) << e.nombre.toStdString();
    EXPECT_TRUE(ab.v[0].startsWith(e.ventana + (e.modal ? " modal" : ""))) << ab.v[0].toStdString();
  }
  EXPECT_GE(filas, 40);
  // The case file on screen and the entries that read it.
  v.pantalla.txtExpediente = "101";
  v.pantalla.txtCodCli = "20";
  v.pantalla.txtNif = "N20";
  v.pantalla.Txtagente = "30";
  v.pantalla.txtTipo = "5";
  v.pantalla.txtMatricula = "1234ABC";
  v.pantalla.Txtmodelo = "IBIZA";
  v.pantalla.txtFInicio = QDate(2021, 3, 1);
  v.pantalla.txtFPres = QDate(2021, 3, 5);
  v.pantalla.fichasEnabled = true;
  v.pantalla.Lblmensa = "X";
  ab.v.clear();
  for (const char* n : {"mnuTpVeh", "mnuFacAgr", "mnuCompVta", "mnuItvCad", "mnuref", "mnuAvisos", "mnuListEnt",
                        "mnuCtrTmpEmpleados", "mnuSIGA"})
    l.Ejecuta(n);
  EXPECT_EQ(ab.v, (QStringList{"frmVehTipo modal", "frmFacAgr CodHono=11 CodHono2=12",
                               "FrmListV CodCli=20 NumExp=101 FecExp=2021-03-01 TipoGest=-10 TipoLis=1",
                               "FrmItvCaduc NumExp=101 FecExp=2021-03-05", "Frmrefer modal",
                               "FrmMavisos modal Mostrar=false CodEmp=" + QString::number(MMain::CodEmpresa), "frmLCobBco Entregas=true Opcion=3",
                               "frmLCtrTiempo Tipo=E", "frmExpGest NExp=0 PantaSiga=false Tipo=SIGA"}));
  EXPECT_TRUE(v.pantalla.Lblmensa.isEmpty());  // "Tipos Vehículos" clears the message line
  // Side links with a case file on screen: the collaborator 30's type (4) to the tariffs.
  ab.v.clear();
  for (int i : {1, 2, 3, 6, 7, 8, 9, 10, 11}) l.PulsaLblMar(i);
  EXPECT_EQ(ab.v, (QStringList{"frmCliExp modal NifCli= CodCli=20", "frmDirFac modal MiNIF=N20", "frmAgenda",
                               "Frmconex modal Cod=0", "frmGestiones modal NCod=5", "frmCarCli CodCliente=20",
                               "Frmrefer modal Dato=1234ABC", "frmTarifa Tipo=5 Colabora=4", "frmVehTipo modal"}));
  EXPECT_EQ(v.pantalla.foco, CampoCab::Gexp);
  // Without one: nothing passed, the focus to the client box.
  v.pantalla = casefiles::PantallaExpediente{};
  ab.v.clear();
  for (int i : {1, 2, 7, 8, 9, 10}) l.PulsaLblMar(i);
  EXPECT_EQ(ab.v, (QStringList{"frmCliExp modal CodCli= NifCli=", "frmDirFac modal", "frmGestiones modal", "frmCarCli",
                               "Frmrefer modal", "frmTarifa"}));
  EXPECT_EQ(v.pantalla.foco, CampoCab::txtCodCli);
  // A plate on screen that is no known vehicle: the record without it; a
  // client whose collaborator has no type: no type to the tariffs.
  v.pantalla.txtMatricula = "0000XXX";
  v.pantalla.txtCodCli = "20";
  v.pantalla.Txtagente = "21";
  ab.v.clear();
  l.PulsaLblMar(9);
  l.PulsaLblMar(10);
  EXPECT_EQ(ab.v, (QStringList{"Frmrefer modal", "frmTarifa"}));
  // The searches by tax number and date: a number positions the window;
  // nothing chosen or no number, nothing.
  QStringList tipos;
  QString tag = "101";
  l.BuscaExpediente = [&](const QString& t) {
    tipos << t;
    return tag;
  };
  l.Ejecuta("mnuBusFecPres");
  EXPECT_EQ(v.pantalla.txtExpediente, "101");
  EXPECT_EQ(v.pantalla.txtExpDes, "COCHE 12 PUERTAS");
  for (const char* t : {"", "ABC"}) {
    tag = t;
    l.Ejecuta("mnuBusNif");
    EXPECT_EQ(v.pantalla.txtExpediente, "101");
  }
  EXPECT_EQ(tipos, (QStringList{"F", "N", "N"}));
}

// The entries with logic of their own: the company options reloaded after
// their window, the workstation's employee, the update run announced only
// when it went through, the invoice window, the help and leaving.
TEST(MenuExpediente, EntriesThatActThemselves) {
  Menu f;
  ScriptedMessages m;
  m.allowUnscripted();
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  MenuExpedienteLogica l(ed);
  Abiertas ab;
  ab.instala(l);
  MMain::CodEmpresa = 7;
  f.principal().execute("INSERT INTO Config (Con_Emp, Con_Emple, Con_TTrans, Con_TMatri, Con_Hono, Con_Hono2) "
                        "VALUES (7, 1, 2, 3, 4, 5)");
  l.Ejecuta("mnuOpcConfi");
  EXPECT_EQ(ab.v, QStringList{"frmConfEmp modal"});
  EXPECT_EQ(ed.EmpleadoDefecto, 1);
  EXPECT_EQ(ed.ConceptoTasasMatriculacion, 3);
  EXPECT_EQ(ed.ConceptoHonorarios2, 5);
  const auto previa = RutComu::Aperturas().CodigoEmpleado;
  QString ofrecido;
  RutComu::Aperturas().CodigoEmpleado = [&](const QString& c) {
    ofrecido = c;
    return QStringLiteral("5");
  };
  ed.EmpleadoEquipo = "3";
  l.Ejecuta("mnuCambEmpleado");
  RutComu::Aperturas().CodigoEmpleado = previa;
  EXPECT_EQ(ofrecido, "3");
  EXPECT_EQ(ed.EmpleadoEquipo, "5");
  const auto act = Duderea::AperturasMenu().ActualizaBaseDatos;
  bool bien = false;
  Duderea::AperturasMenu().ActualizaBaseDatos = [&](std::int32_t e) { return bien && e == 7; };
  m.clear();
  l.Ejecuta("mnuAct");
  EXPECT_TRUE(m.asked().empty());
  bien = true;
  l.Ejecuta("mnuAct");
  Duderea::AperturasMenu().ActualizaBaseDatos = act;
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().text, u("Actualización terminada."));
  int duderea = 0, ayuda = 0, salir = 0;
  l.AbreDuderea = [&] { ++duderea; };
  l.Ayuda = [&] { ++ayuda; };
  l.Salir = [&] { ++salir; };
  for (const char* n : {"mnuFac", "Mnuaycon", "mnugsal"}) EXPECT_TRUE(l.Ejecuta(n)) << n;
  l.PulsaToolExp(12);
  EXPECT_EQ(duderea, 1);
  EXPECT_EQ(ayuda, 1);
  EXPECT_EQ(salir, 2);
  EXPECT_FALSE(l.Ejecuta("mnuNoExiste"));
  // The refresh another window asks for: the header read again (not the
  // lines); with "Cabecera" off, the header locked.
  ed.Colocate(101);
  const std::size_t cargas = v.lineas.size();
  f.bd().execute("UPDATE Expedien SET Exp_des = 'RENOMBRADO' WHERE Exp_num = 101");
  ed.actualizadatos();
  EXPECT_EQ(v.pantalla.txtExpDes, "RENOMBRADO");
  EXPECT_EQ(v.lineas.size(), cargas);
  ed.ModificaCabecera();
  EXPECT_TRUE(v.pantalla.Habilitado(CampoCab::txtCodCli));
  ed.actualizadatos();
  EXPECT_FALSE(v.pantalla.Habilitado(CampoCab::txtCodCli));
  EXPECT_FALSE(v.pantalla.Habilitado(CampoCab::txtExpediente));
}

TEST(MenuExpediente, PreviousAndNextStopAtTheEnds) {
  Menu f;
  ScriptedMessages m;
  m.allowUnscripted();
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.Carga();
  ed.Colocate(100);
  v.opciones = true;
  ed.ExpedienteSiguiente();
  EXPECT_FALSE(v.opciones);  // the options list folded first
  EXPECT_EQ(v.pantalla.txtExpediente, "101");
  EXPECT_EQ(v.pantalla.txtExpDes, "COCHE 12 PUERTAS");
  EXPECT_EQ(v.pantalla.foco, CampoCab::Gexp);
  EXPECT_FALSE(ed.ExpedienteNuevo);
  ed.ExpedienteAnterior();
  EXPECT_EQ(v.pantalla.txtExpediente, "100");
  const std::size_t antes = m.asked().size();
  ed.ExpedienteAnterior();
  ASSERT_EQ(m.asked().size(), antes + 1);
  EXPECT_EQ(m.last().text, "LLegamos al primer Registro.");
  EXPECT_EQ(v.pantalla.txtExpediente, "100");
  EXPECT_EQ(v.pantalla.txtExpDes, "VENTA");
  // The last of the company's kind: the advisory 200 is not the next one.
  ed.Colocate(107);
  ed.ExpedienteSiguiente();
  EXPECT_EQ(m.last().text, u("LLegamos al último registro."));
  EXPECT_EQ(v.pantalla.txtExpediente, "107");
  // An advisory company walks its own kind.
  MMain::TipoExpediente = "A";
  EditorExpediente ea(v, VarianteExpediente::ClasicoA(), vista_prueba::ganchos());
  ea.Carga();
  ea.LimpiaPantalla();
  ea.ExpedienteSiguiente();
  EXPECT_EQ(v.pantalla.txtExpediente, "200");
}

TEST(MenuExpediente, TheLeaveStepGoesBackOneLevelAtATime) {
  Menu f;
  ScriptedMessages m;
  m.allowUnscripted();
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  int lineaDejada = 0;
  ed.DejaEntradaLinea = [&] { ++lineaDejada; };
  ed.Carga();
  ed.Colocate(100);
  v.panelTipo = v.opciones = v.lineaEntrada = true;
  EXPECT_EQ(ed.Salir(), Paso::PanelTipo);
  EXPECT_TRUE(v.opciones);
  EXPECT_EQ(ed.Salir(), Paso::Opciones);
  EXPECT_EQ(ed.Salir(), Paso::Linea);
  EXPECT_EQ(lineaDejada, 1);
  v.lineaEntrada = false;
  v.pantalla.pestana = 1;
  EXPECT_EQ(ed.Salir(), Paso::Pestana);
  EXPECT_EQ(v.pantalla.pestana, 0);
  EXPECT_EQ(v.pantalla.txtExpediente, "100");
  EXPECT_EQ(ed.Salir(), Paso::Limpia);
  EXPECT_TRUE(v.pantalla.txtExpediente.isEmpty());
  // The empty window: another start window opens the invoice window
  // without asking; the case files' own asks.
  m.clear();
  MMain::InicioEmpresa = "F";
  EXPECT_EQ(ed.Salir(), Paso::AbreDuderea);
  EXPECT_TRUE(m.asked().empty());
  MMain::InicioEmpresa = "E";
  m.allowUnscripted(false);
  m.button(seam::No);
  v.pantalla.foco = CampoCab::txtCodCli;
  EXPECT_EQ(ed.Salir(), Paso::Sigue);
  EXPECT_EQ(m.last().text, u("¿ Desea salir de la empresa actual ?"));
  EXPECT_EQ(m.last().style, 4 + 32);
  EXPECT_EQ(v.pantalla.foco, CampoCab::txtCodCli);
  m.button(seam::Yes);
  EXPECT_EQ(ed.Salir(), Paso::Cierra);
  ed.PantaSiga = true;
  const std::size_t antes = m.asked().size();
  EXPECT_EQ(ed.Salir(), Paso::Cierra);
  EXPECT_EQ(m.asked().size(), antes);
}

TEST(MenuExpediente, DeleteSummaryAndHeaderModification) {
  Menu f;
  ScriptedMessages m;
  m.allowUnscripted();
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.Carga();
  ed.LimpiaPantalla();
  // No case file loaded: the range deletion for case files.
  EXPECT_EQ(ed.BorraExpedienteActual(), Paso::Ninguno);
  EXPECT_EQ(v.ventanas.last(), "Frmbran modal Tabla=expedien");
  EXPECT_EQ(v.pantalla.foco, CampoCab::txtExpediente);
  EXPECT_EQ(f.cuenta("Expedien"), 9);
  // The summary of the one on screen.
  ed.Colocate(101);
  ed.ImprimeResumen();
  EXPECT_EQ(v.ventanas.last(), "ResumenEconomico modal Expediente=101 Cliente=20 Colaborador=30 Matricula=XYZ9 Tipo=G");
  // The header modification: number and procedure type stay locked, only the save acts.
  ed.ModificaCabecera();
  EXPECT_TRUE(ed.ModificandoCabecera);
  EXPECT_FALSE(v.pantalla.Habilitado(CampoCab::txtExpediente));
  EXPECT_FALSE(v.pantalla.Habilitado(CampoCab::txtTipo));
  EXPECT_TRUE(v.pantalla.Habilitado(CampoCab::txtFInicio));
  EXPECT_FALSE(v.pantalla.fichasEnabled);
  EXPECT_EQ(v.pantalla.foco, CampoCab::txtFInicio);
  EXPECT_EQ(casefiles::EstadosDeAcciones(v.pantalla.acciones),
            (std::array<bool, 6>{false, false, false, false, false, true}));
  // The one on screen, after its question; the leave step clears the window.
  ed.Colocate(101);
  m.allowUnscripted(false);
  m.button(seam::Yes);
  EXPECT_EQ(ed.BorraExpedienteActual(), Paso::Limpia);
  EXPECT_EQ(m.last().text, u("¿Desea Borrar el Expediente Actual?"));
  EXPECT_EQ(f.cuenta("Expedien WHERE Exp_num = 101"), 0);
  EXPECT_TRUE(v.pantalla.txtExpediente.isEmpty());
  // With the documents panel open the leave step only hides it.
  ed.Colocate(102);
  v.panelTipo = true;
  m.button(seam::Yes);
  EXPECT_EQ(ed.BorraExpedienteActual(), Paso::PanelTipo);
  EXPECT_EQ(f.cuenta("Expedien WHERE Exp_num = 102"), 0);
  EXPECT_EQ(v.pantalla.txtExpediente, "102");
  // Refused in state 1: nothing asked of the case file, nothing deleted.
  f.bd().execute("UPDATE Expedien SET Exp_est = 1 WHERE Exp_num = 103");
  ed.Colocate(103);
  m.allowUnscripted();
  EXPECT_EQ(ed.BorraExpedienteActual(), Paso::Ninguno);
  EXPECT_TRUE(m.last().text.startsWith(u("El Expediente está 1 - Pendiente Duderear.").mid(0, 18)));
  EXPECT_EQ(f.cuenta("Expedien WHERE Exp_num = 103"), 1);
}

// Two windows on one case file: one deletes it; the other's header save
// writes nothing back and says so, and its next is the next one on file.
TEST(MenuExpediente, TwoWindowsOnOneCaseFileAndOneDeletesIt) {
  Menu f;
  ScriptedMessages m;
  m.allowUnscripted();
  VistaPrueba va, vb;
  EditorExpediente a(va, VarianteExpediente::ClasicoG(), vista_prueba::ganchos()),
      b(vb, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  a.Carga();
  b.Carga();
  a.Colocate(101);
  b.Colocate(101);
  f.linea(101, 1, 1, 100.05);
  m.allowUnscripted(false);
  m.button(seam::Yes);
  EXPECT_EQ(b.BorraExpedienteActual(), Paso::Limpia);
  EXPECT_EQ(f.cuenta("Expedien WHERE Exp_num = 101"), 0);
  EXPECT_EQ(f.cuenta("linexp WHERE Exp_num = 101"), 0);
  m.allowUnscripted();
  a.ModificaCabecera();
  va.pantalla.txtExpDes = "CAMBIADO";
  EXPECT_FALSE(a.Grabar());
  EXPECT_EQ(m.last().text, EditorExpediente::TextoExpedienteDesaparecido("101"));
  EXPECT_EQ(f.cuenta("Expedien WHERE Exp_num = 101"), 0);
  a.ExpedienteSiguiente();
  EXPECT_EQ(va.pantalla.txtExpediente, "102");
  EXPECT_EQ(va.pantalla.txtExpDes, "OTRO");
}

// The search by reference on the traffic company: none, one, several; a
// number, an apostrophe and a "%" matched as typed.
TEST(MenuExpediente, SearchByReference) {
  Menu f;
  ScriptedMessages m;
  m.allowUnscripted();
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  QString referencia;
  ed.PideReferencia = [&] { return referencia; };
  QStringList listas;
  QString elegido;
  ed.EligeLista = [&](const QString& sql, const QVariantList& valores, const QString& alineacion,
                      const QString& cabecera) {
    listas << alineacion + "|" + cabecera;
    // The list shows what the search found, the values bound.
    QStringList n;
    for (auto rs = f.bd().query(sql, valores); !rs->eof(); rs->moveNext()) n << rs->value(0).toString();
    listas << n.join(',');
    return elegido;
  };
  ed.Carga();
  ed.Colocate(100);
  const auto numeros = [&](const QString& r, bool trafico = true) {
    QVariantList valores;
    const QString sql = EditorExpediente::SqlBusquedaReferencia(r, trafico, valores);
    QStringList n;
    for (auto rs = f.bd().query(sql, valores); !rs->eof(); rs->moveNext()) n << rs->value(0).toString();
    return n.join(',');
  };
  // A number: description, plate and invoice number only; never a case
  // file without collaborator or vehicle on file, nor an advisory one.
  EXPECT_EQ(numeros("12"), "100,101,102");
  EXPECT_EQ(numeros("12", false), "200");
  EXPECT_EQ(numeros("GARCIA"), "100,101,102,103,104,105");  // the client's name
  EXPECT_EQ(numeros("CLIO"), "101,102,103,104,105");        // the model
  EXPECT_EQ(numeros("BEA"), "100,101,102,103,104,105");     // the collaborator's name
  EXPECT_EQ(numeros("TRANSFER"), "100,101,102,103,104,105");  // the procedure
  EXPECT_EQ(numeros("50%"), "103");
  EXPECT_EQ(numeros("5_0"), "");
  EXPECT_EQ(numeros("[5]0"), "");
  // Esc in the prompt: nothing at all.
  referencia.clear();
  m.clear();
  ed.BuscaPorReferencia();
  EXPECT_EQ(v.pantalla.txtExpediente, "100");
  EXPECT_TRUE(m.asked().empty());
  // None: the message, then the window on number 0.
  referencia = "NADA";
  ed.BuscaPorReferencia();
  EXPECT_EQ(m.last().text, "No existen Expedientes con esa Referencia.");
  EXPECT_EQ(v.pantalla.txtExpediente, "0");
  // One: shown at once; an apostrophe and a "%" as typed.
  referencia = "O'BRIEN";
  ed.BuscaPorReferencia();
  EXPECT_EQ(v.pantalla.txtExpediente, "104");
  EXPECT_EQ(v.pantalla.txtExpDes, "O'BRIEN");
  referencia = "50%";
  ed.BuscaPorReferencia();
  EXPECT_EQ(v.pantalla.txtExpediente, "103");
  EXPECT_TRUE(listas.isEmpty());
  // Several: the pick list; a choice is shown, closing it empties the number.
  referencia = "12";
  elegido = "102";
  ed.BuscaPorReferencia();
  EXPECT_EQ(listas, (QStringList{u("D,I,I,I,D,I,I,I,I,|Selección de Expedientes"), "100,101,102"}));
  EXPECT_EQ(v.pantalla.txtExpediente, "102");
  EXPECT_EQ(v.pantalla.txtExpDes, "OTRO");
  elegido.clear();
  ed.BuscaPorReferencia();
  EXPECT_TRUE(v.pantalla.txtExpediente.isEmpty());
  EXPECT_EQ(v.pantalla.foco, CampoCab::txtExpediente);
}

void suelta(QWidget* w) {
  QMouseEvent e(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// The window: its menu bar, toolbars and side panel by kind, a menu entry
// and a link reaching the logic, the states following the case file, Esc
// as the leave step, and the screenshot.
TEST(MenuExpediente, TheWindowWithItsMenuToolbarsAndSidePanel) {
  Menu f;
  ScriptedMessages m;
  m.allowUnscripted();
  MMain::InicioEmpresa = "E";
  {
    QPointer<casefiles::Frmexpe> a = casefiles::Frmexpe::Abre("A", true);
    ASSERT_TRUE(a && a->Menu);
    EXPECT_FALSE(a->AccionMenu("mnuSIGA")->isVisible());
    EXPECT_FALSE(a->AccionMenu("mnuTasas")->isVisible());
    EXPECT_TRUE(a->AccionMenu("mnuMandato")->isVisible());
    EXPECT_TRUE(a->AccionMenu("mnuFac")->isVisible());
    ASSERT_TRUE(a->Label1[3]);
    EXPECT_EQ(a->Label1[3]->text(), "Otros");
    EXPECT_FALSE(a->Label1[3]->isVisibleTo(a));
    EXPECT_FALSE(a->LblMar[9]->isVisibleTo(a));
    EXPECT_TRUE(a->LblMar[10]->isVisibleTo(a));
    a->close();
    QApplication::processEvents();
  }
  QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Abre("G", true);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->AccionMenu("mnuSIGA")->isVisible());
  EXPECT_EQ(w->Menu->actions().size(), 11);
  EXPECT_EQ(w->LblMar.size(), 12);
  EXPECT_TRUE(w->Label1[3]->isVisibleTo(w));
  // The empty window: the range delete and the browsing.
  EXPECT_TRUE(w->BotonExp(1)->isEnabled());
  EXPECT_TRUE(w->BotonExp(6)->isEnabled());
  EXPECT_FALSE(w->BotonExp(3)->isEnabled());
  EXPECT_FALSE(w->BotonExp(8)->isEnabled());
  EXPECT_TRUE(w->BotonExp(12)->isEnabled());
  EXPECT_FALSE(w->BotonVer(1)->isEnabled());
  EXPECT_EQ(w->BotonExp(3)->toolTip(), u("Resumen económico del expediente"));
  Abiertas ab;
  ab.instala(w->MenuLogica());
  w->AccionMenu("mnuGes")->trigger();
  suelta(w->LblMar[3]);
  EXPECT_EQ(ab.v, (QStringList{"frmGestiones modal NCod=0", "frmAgenda"}));
  // A case file on screen: everything on, "Ver Vehículos" for a traffic company.
  w->Colocate(101);
  QApplication::processEvents();
  EXPECT_EQ(w->txtExpDes->text(), "COCHE 12 PUERTAS");
  for (int i : {1, 3, 5, 6, 8, 9, 11, 12}) EXPECT_TRUE(w->BotonExp(i)->isEnabled()) << i;
  for (int i : {1, 3, 5, 7, 9}) EXPECT_TRUE(w->BotonVer(i)->isEnabled()) << i;
  // The toolbar's next button.
  w->BotonExp(6)->trigger();
  EXPECT_EQ(w->txtExpediente->text(), "102");
  w->resize(1200, 760);
  w->show();
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmexpe_menu.png"));
  // Esc: the notes tab first goes back to the lines, then the window clears.
  w->Fichas->setCurrentIndex(1);
  QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(w, &esc);
  EXPECT_EQ(w->Fichas->currentIndex(), 0);
  EXPECT_EQ(w->txtExpediente->text(), "102");
  QApplication::sendEvent(w, &esc);
  EXPECT_TRUE(w->txtExpediente->text().isEmpty());
  // Empty, PantaSiga: the window closes.
  QApplication::sendEvent(w, &esc);
  QApplication::processEvents();
  EXPECT_FALSE(w);
}

}  // namespace

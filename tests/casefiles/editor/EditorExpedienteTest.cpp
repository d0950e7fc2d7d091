// The case-file editor through its fake window: the rules without a
// database (caption, time geometry, keys, closing), the load of a stored
// case file and of a new one under both kinds, the clearing, the header
// checks in order, the store (a free number, a taken one, a number that is
// no number, a case file deleted elsewhere, the vehicle link, the envelope),
// the modified-header save and two workstations storing at once.

#include "db/RecordSave.h"
#include "../ExpedientePrueba.h"
#include "VistaPrueba.h"
#include "cash/EntregasLogica.h"
#include "ini/Ficini.h"
#include "startup/Configuracion.h"
#include "support/ProcesosPrueba.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

using casefiles::CampoCab;
using casefiles::EditorExpediente;
using casefiles::VarianteExpediente;
using testing_support::ScriptedMessages;
using vista_prueba::VistaPrueba;
QString u(const char* s) { return QString::fromUtf8(s); }

// Company 7 of the lines tests, with the persons of its clients (20 of
// Ourense, 21, collaborator 30), the notice cause 0, the vehicles 1234ABC
// (no case file) and 9999ZZZ (case file 900), procedure type 6 of kind 2,
// the case file 100 with a note and the advisory case file 200.
struct Editor : expediente_prueba::Expediente {
  Editor() {
    persona("N20", "GARCIA", "PEREZ", "ANA", "32", "OURENSE");
    persona("N21", "MARTIN", "SOLA", "CARLOS", "32", "Ourense");
    persona("N30", "LOPEZ", "RUIZ", "BEA", "28", "MADRID");
    bd().execute("UPDATE Clientes SET Cli_ser = 'A', Age_cod = 30, Cli_Fact = 1 WHERE Cli_cod = 21");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo) VALUES ('1234ABC', 'SEAT', 'IBIZA')");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_Exp) VALUES ('9999ZZZ', 'FORD', 900)");
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (6, 'PRORROGA', 2)");
    bd().execute("UPDATE Expedien SET Exp_ref = '1234ABC', Exp_CAviso = 0, Exp_des = 'VENTA' WHERE Exp_num = 100");
    bd().execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (100, 'LLAMAR')");
    expediente(200, 3, "A", "A", 21);
  }
  void persona(const QString& nif, const QString& a1, const QString& a2, const QString& nom, const QString& pro,
               const QString& pob) {
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_CPro, "
                        "Dir_pob) VALUES (?,0,?,?,?,?,?)",
                        {nif, a1, a2, nom, pro, pob});
  }
};

// The header of a new traffic case file that passes every check.
void nuevo(casefiles::PantallaExpediente& p, const QString& numero, const QString& tipo = "5") {
  p.txtExpediente = numero;
  p.txtCodCli = p.txtCliCobro = "20";
  p.Txtagente = "30";
  p.txtTipo = tipo;
  p.txtMatricula = "1234ABC";
  p.txtFacAgr = "N";
  p.txtCAviso = "0";
  p.Txtserie = "A";
  p.txtFInicio = QDate(2021, 3, 1);
}

TEST(EditorExpediente, CaptionGeometryFilterAndNumbers) {
  const QString nombre = QString("EMPRESA DE PRUEBA").leftJustified(30);
  EXPECT_EQ(casefiles::TituloExpediente("A", 7, nombre),
            "Fichero Expedientes de Asesorias. [ Empresa: 7 - EMPRESA DE PRUEBA ] " + QString(36, ' ') +
                "<Ctrl + [F12] Busqueda expediente>");
  EXPECT_TRUE(casefiles::TituloExpediente("G", 7, nombre).startsWith("Fichero Expedientes de Gestorias. [ Empresa: 7"));
  const auto off = casefiles::GeometriaControlTiempo(false);
  EXPECT_FALSE(off.columnaTiempo);
  EXPECT_EQ(off.anchoColumnaTiempo, 0);
  EXPECT_TRUE(off.captionTiempo.isEmpty());
  EXPECT_EQ(off.izquierdaRet, 12500);
  EXPECT_EQ(off.anchoEstado, 2700);
  EXPECT_DOUBLE_EQ(off.anchoColumna8, 2654.929);
  const auto on = casefiles::GeometriaControlTiempo(true);
  EXPECT_EQ(on.captionTiempo, "Tiempo");
  EXPECT_EQ(on.campoTiempo, "Lin_Tiempo");
  EXPECT_DOUBLE_EQ(on.anchoColumnaTiempo, 524.9764);
  EXPECT_DOUBLE_EQ(on.anchoColumna8, 1769.953);
  EXPECT_EQ(on.izquierdaRet, 11610);
  EXPECT_EQ(on.izquierdaTiempo, 11970);
  EXPECT_EQ(on.anchoEstado, 1800);
  EXPECT_EQ(casefiles::FiltroTipo("G"), "(exp_tipoe <> 'A' or exp_tipoe is null)");
  EXPECT_EQ(casefiles::FiltroTipo("A"), "exp_tipoe = 'A'");
  EXPECT_EQ(casefiles::NumeroExpediente(" 125 "), 125);
  for (const char* malo : {"", "12A", "1.5", "-3", "99999999999", "1 2"})
    EXPECT_FALSE(casefiles::NumeroExpediente(malo)) << malo;
}

TEST(EditorExpediente, KeysAndClosing) {
  using casefiles::AccionTecla;
  const auto g = VarianteExpediente::ClasicoG(), a = VarianteExpediente::ClasicoA();
  casefiles::EstadoTeclas nada, lineas;
  lineas.lineasActivas = true;
  casefiles::EstadoTeclas ver9;
  ver9.ver9 = true;
  struct Caso {
    const VarianteExpediente* v;
    int tecla;
    bool ctrl, pulsada;
    casefiles::EstadoTeclas e;
    AccionTecla esperada;
  } casos[] = {
      {&g, Qt::Key_F1, false, true, nada, AccionTecla::Ayuda},
      {&g, Qt::Key_F1, false, false, nada, AccionTecla::Ninguna},
      {&g, Qt::Key_F6, false, true, nada, AccionTecla::Ninguna},  // only on release
      {&a, Qt::Key_F10, false, false, nada, AccionTecla::Ninguna},
      {&g, Qt::Key_F10, false, false, nada, AccionTecla::DudereaDialogo},
      {&a, Qt::Key_F9, false, false, lineas, AccionTecla::DudereaDirecto},
      {&g, Qt::Key_F9, false, false, nada, AccionTecla::Ninguna},
      {&a, Qt::Key_F7, false, false, nada, AccionTecla::Ninguna},
      {&g, Qt::Key_F12, true, false, nada, AccionTecla::BuscaReferencia},
      {&g, Qt::Key_F12, false, false, ver9, AccionTecla::AccionVer9},
      {&g, Qt::Key_F12, false, false, nada, AccionTecla::Ninguna},
      {&g, Qt::Key_Escape, false, false, nada, AccionTecla::Salir},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(casefiles::TeclaExpediente(*c.v, c.tecla, c.ctrl, c.pulsada, c.e), c.esperada) << c.tecla;
  EXPECT_TRUE(casefiles::VuelveAlElegidor("E", false, false));
  EXPECT_FALSE(casefiles::VuelveAlElegidor("E", false, true));  // the invoice window is open
  EXPECT_FALSE(casefiles::VuelveAlElegidor("E", true, false));  // PantaSiga
  EXPECT_FALSE(casefiles::VuelveAlElegidor("F", false, false));
}

TEST(EditorExpediente, LoadsAStoredCaseFileWithItsPartiesAndNotes) {
  Editor e;
  ScriptedMessages m;
  MMain::InicioEmpresa = "E";
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.Carga();
  EXPECT_TRUE(ed.Abriendo);
  EXPECT_TRUE(v.pantalla.mnuFacVisible);
  EXPECT_EQ(ed.EmpleadoEquipo, "0");
  ed.Colocate(100);
  const auto& p = v.pantalla;
  EXPECT_FALSE(ed.ExpedienteNuevo);
  EXPECT_EQ(p.txtCodCli, "20");
  EXPECT_EQ(p.Txtnomc, "GARCIA PEREZ ANA");
  EXPECT_EQ(p.Txtnage, "LOPEZ RUIZ BEA");
  EXPECT_EQ(p.Txtnomcob, "GARCIA PEREZ ANA");
  EXPECT_EQ(p.Txtges, "TRANSFERENCIA");
  EXPECT_EQ(ed.TipoGestion, 1);
  EXPECT_EQ(p.txtMarca, "SEAT");
  EXPECT_EQ(p.TxtDesAvi, "SIN AVISO");
  EXPECT_EQ(p.Txtnotas, "LLAMAR");
  EXPECT_TRUE(p.pestanasNegrita);
  EXPECT_EQ(p.lblEstado, " EN CURSO.");  // from the fourth character
  EXPECT_EQ(ed.RetencionCliente, "S");
  EXPECT_DOUBLE_EQ(ed.PorcentajeRetencion, 15.0);
  EXPECT_FALSE(p.Habilitado(CampoCab::txtCodCli));
  EXPECT_EQ(v.lineas.back(), 100);
  EXPECT_EQ(p.foco, CampoCab::Gexp);
  MMain::InicioEmpresa.clear();
}

TEST(EditorExpediente, ANumberOfTheOtherKindStartsANewCaseFile) {
  Editor e;
  ScriptedMessages m;
  for (const auto& var : {VarianteExpediente::ClasicoA(), VarianteExpediente::ClasicoG()}) {
    VistaPrueba v;
    EditorExpediente ed(v, var, vista_prueba::ganchos());
    ed.Carga();
    // The advisory window does not see 100; the traffic window does not see 200.
    v.pantalla.txtExpediente = var.Asesoria() ? "100" : "200";
    v.pantalla.Txtserie.clear();
    ed.EnterNumero();
    const auto& p = v.pantalla;
    EXPECT_TRUE(ed.ExpedienteNuevo);
    EXPECT_EQ(p.txtExpediente, var.Asesoria() ? "100" : "200");
    EXPECT_EQ(p.txtFInicio, QDate::currentDate());
    EXPECT_EQ(p.Cmbestado, 0);
    EXPECT_EQ(p.Txtserie, "01");
    EXPECT_EQ(p.txtFacAgr, "N");
    EXPECT_TRUE(p.Habilitado(CampoCab::txtCodCli));
    EXPECT_TRUE(p.Habilitado(CampoCab::txtTipo));
    // Still opening: the focus stays in the number.
    EXPECT_EQ(p.foco, CampoCab::txtExpediente);
    EXPECT_TRUE(p.txtMatriculaVisible != var.Asesoria());
  }
}

TEST(EditorExpediente, PartiesInvoiceToCollaboratorAndOurense) {
  Editor e;
  ScriptedMessages m;
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.P().txtCodCli = "21";
  ed.P().Txtserie.clear();
  ed.CargaDatosCliente(true);
  EXPECT_EQ(ed.P().Txtserie, "A");
  EXPECT_EQ(ed.P().Txtagente, "30");
  EXPECT_EQ(ed.P().txtCliCobro, "30");  // Cli_Fact 1: the collaborator pays
  EXPECT_EQ(ed.P().Txtnomcob, "LOPEZ RUIZ BEA");
  EXPECT_FALSE(ed.ClienteOurense);      // "Ourense" in mixed case
  ed.P().txtCodCli = "20";
  ed.ValorAlEntrar = "20";
  ed.CargaDatosCliente(true);
  EXPECT_TRUE(ed.ClienteOurense);
  EXPECT_EQ(ed.P().txtCliCobro, "30");  // not re-derived: same client, collaborator kept
}

TEST(EditorExpediente, ClearingRunsEveryStepAndTheFormKeepsItsTab) {
  Editor e;
  ScriptedMessages m;
  for (const auto& var : {VarianteExpediente::ClasicoG(), VarianteExpediente::Formulario_()}) {
    VistaPrueba v;
    EditorExpediente ed(v, var, vista_prueba::ganchos());
    ed.Carga();
    ed.Colocate(100);
    v.pantalla.pestana = 1;
    ed.actualizadatos();
    ed.LimpiaPantalla();
    const auto& p = ed.P();
    EXPECT_TRUE(p.txtCodCli.isEmpty());
    EXPECT_TRUE(p.Txtnotas.isEmpty());
    EXPECT_EQ(p.Txtserie, "01");
    EXPECT_EQ(p.TxtnfacT, "0");
    EXPECT_EQ(p.foco, CampoCab::txtCodCli);
    EXPECT_FALSE(p.Habilitado(CampoCab::Txtnotas));
    EXPECT_TRUE(p.Habilitado(CampoCab::txtMatricula));
    EXPECT_EQ(p.pestana, var.Formulario ? 1 : 0);
    EXPECT_EQ(p.fichasEnabled, var.Formulario);
    EXPECT_EQ(v.lineas.back(), 0);
    EXPECT_FALSE(ed.ModificandoCabecera);
  }
}

TEST(EditorExpediente, HeaderChecksRunInOrderWithTheirMessagesAndFocus) {
  Editor e;
  struct Caso {
    const char* nombre;
    std::function<void(casefiles::PantallaExpediente&)> cambia;
    const char* texto;  // "" no message of its own
    CampoCab foco;
  } casos[] = {
      {"serie", [](auto& p) { p.Txtserie.clear(); }, "", CampoCab::Txtserie},
      {"cliente vacío", [](auto& p) { p.txtCodCli.clear(); }, "El código de cliente no existe", CampoCab::txtCodCli},
      {"cliente", [](auto& p) { p.txtCodCli = "77"; }, "", CampoCab::txtCodCli},
      {"matrícula vacía", [](auto& p) { p.txtMatricula.clear(); }, "El código de matricula no existe",
       CampoCab::txtMatricula},
      {"matrícula", [](auto& p) { p.txtMatricula = "0000XXX"; }, "El código de matricula no existe",
       CampoCab::txtMatricula},
      {"gestión", [](auto& p) { p.txtTipo = "99"; }, "El Tipo de expedientes no existe", CampoCab::txtExpediente},
      {"colaborador vacío", [](auto& p) { p.Txtagente.clear(); }, "Debe seleccionar un colaborador.",
       CampoCab::Txtagente},
      {"colaborador", [](auto& p) { p.Txtagente = "21"; }, "El código de Colaborador no existe", CampoCab::Txtagente},
      {"cobro vacío", [](auto& p) { p.txtCliCobro.clear(); }, "Debe seleccionar el cliente de cobro.",
       CampoCab::txtCliCobro},
      {"cobro", [](auto& p) { p.txtCliCobro = "77"; }, "El código de cliente de cobro no existe",
       CampoCab::txtCliCobro},
      {"aviso", [](auto& p) { p.txtCAviso = "4"; p.txtFAviso = QDate(2021, 5, 1); },
       "Debe definir una Causa de Aviso: \r\n0 -> Sin aviso, [Enter] -> Elegir Aviso", CampoCab::txtCAviso},
      {"agrupada", [](auto& p) { p.txtFacAgr = "X"; }, "S -> Duderear Agrupado, N -> Duderea Normal",
       CampoCab::txtFacAgr},
  };
  for (const Caso& c : casos) {
    ScriptedMessages m;
    VistaPrueba v;
    EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
    ed.LimpiaPantalla();
    v.pantalla = ed.P();
    for (CampoCab f : {CampoCab::txtTipo, CampoCab::txtExpediente}) v.pantalla.Habilita(f, true);
    nuevo(v.pantalla, "700");
    ed.ExpedienteNuevo = true;
    c.cambia(v.pantalla);
    if (*c.texto) m.button(seam::Ok);
    EXPECT_FALSE(ed.GrabaCabecera(false)) << c.nombre;
    ASSERT_EQ(m.asked().size(), *c.texto ? 1u : 0u) << c.nombre;
    if (*c.texto) {
      EXPECT_EQ(m.last().text, u(c.texto)) << c.nombre;
      EXPECT_EQ(m.last().style, 16) << c.nombre;
    }
    EXPECT_EQ(v.pantalla.foco, c.foco) << c.nombre;
    EXPECT_EQ(e.cuenta("Expedien WHERE Exp_num = 700"), 0) << c.nombre;
  }
  // "SN" is longer than its one-character column: refused by the field's
  // name (AValueLongerThanItsColumnIsRefusedByName); "S" passes, and "s" and
  // an empty field are stored. An advisory case file skips the plate; an
  // empty notice date turns the cause into 0.
  {
    ScriptedMessages m;
    VistaPrueba v;
    EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
    nuevo(ed.P(), "799");
    ed.P().txtFacAgr = "S";
    ed.P().Cmbestado = 1;
    ed.P().TxtnfacT = "33";
    EXPECT_TRUE(ed.ValidaCabecera());
    EXPECT_TRUE(m.asked().empty());
    EXPECT_EQ(ed.P().TxtnfacT, "0");  // state 1
  }
  int n = 700;
  for (const char* fag : {"s", ""}) {
    ScriptedMessages m;
    VistaPrueba v;
    EditorExpediente ed(v, VarianteExpediente::ClasicoA(), vista_prueba::ganchos());
    ed.Carga();
    v.pantalla = ed.P();
    nuevo(v.pantalla, QString::number(++n));
    v.pantalla.txtFacAgr = fag;
    v.pantalla.txtMatricula.clear();
    v.pantalla.txtCAviso = "4";
    v.pantalla.Cmbestado = 0;
    v.pantalla.txtFFin = QDate(2021, 6, 1);
    ed.ExpedienteNuevo = true;
    EXPECT_TRUE(ed.GrabaCabecera(false)) << fag;
    EXPECT_EQ(e.valor("SELECT Exp_CAviso FROM Expedien WHERE Exp_num = ?", {n}).toInt(), 0);
    EXPECT_TRUE(e.valor("SELECT Exp_fin FROM Expedien WHERE Exp_num = ?", {n}).isNull());
    EXPECT_EQ(e.valor("SELECT Exp_TipoE FROM Expedien WHERE Exp_num = ?", {n}).toString(), "A");
  }
}

TEST(EditorExpediente, StoresANewCaseFileOnceAndATakenNumberAsHighestPlusOne) {
  Editor e;
  ScriptedMessages m;
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.Carga();
  ed.Activa();
  // A free number: stored as typed, no message.
  v.pantalla.txtExpediente = "150";
  ed.EnterNumero();
  nuevo(v.pantalla, "150");
  v.pantalla.txtExpDes = "O'BRIEN";
  EXPECT_TRUE(ed.GrabaCabecera(false));
  EXPECT_TRUE(m.asked().empty());
  EXPECT_EQ(e.valor("SELECT Exp_des FROM Expedien WHERE Exp_num = 150").toString(), "O'BRIEN");
  EXPECT_EQ(e.valor("SELECT Exp_TipoE FROM Expedien WHERE Exp_num = 150").toString(), "G");
  EXPECT_EQ(e.valor("SELECT Marca FROM Expedien WHERE Exp_num = 150").toInt(), 0);
  // The window holds the stored case file: confirming again updates it.
  EXPECT_FALSE(ed.ExpedienteNuevo);
  v.pantalla.txtExpDes = "SEGUNDA";
  EXPECT_TRUE(ed.GrabaCabecera(false));
  EXPECT_EQ(e.cuenta("Expedien"), 3);
  EXPECT_EQ(e.valor("SELECT Exp_des FROM Expedien WHERE Exp_num = 150").toString(), "SEGUNDA");
  // A taken number: the highest plus one, with its message.
  ed.LimpiaPantalla();
  v.pantalla = ed.P();
  nuevo(v.pantalla, "100");
  ed.ExpedienteNuevo = true;
  m.button(seam::Ok);
  EXPECT_TRUE(ed.GrabaCabecera(false));
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().text, u("El Nº de expediente solicitado ya esta creado; Se ha creado con el Nº: 201"));
  EXPECT_EQ(m.last().style, 64);
  EXPECT_EQ(v.pantalla.txtExpediente, "201");
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_num = 201 AND Exp_cli = 20"), 1);
}

TEST(EditorExpediente, ANumberThatIsNoNumberAndACaseFileDeletedElsewhere) {
  Editor e;
  ScriptedMessages m;
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.LimpiaPantalla();
  v.pantalla = ed.P();
  nuevo(v.pantalla, "12A");
  ed.ExpedienteNuevo = true;
  m.button(seam::Ok);
  EXPECT_FALSE(ed.GrabaCabecera(false));
  EXPECT_EQ(m.last().text, EditorExpediente::TextoNumeroNoNumerico("12A"));
  EXPECT_EQ(v.pantalla.txtExpediente, "12A");  // what was typed stays
  EXPECT_EQ(v.pantalla.txtCodCli, "20");
  EXPECT_EQ(e.cuenta("Expedien"), 2);
  // Loaded here, deleted at another workstation, then saved: reported.
  ed.Colocate(100);
  e.bd().execute("DELETE FROM Expedien WHERE Exp_num = 100");
  m.clear();
  m.button(seam::Ok);
  EXPECT_FALSE(ed.GrabaCabecera(false));
  EXPECT_EQ(m.last().text, EditorExpediente::TextoExpedienteDesaparecido("100"));
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_num = 100"), 0);
}

TEST(EditorExpediente, VehicleLinkByProcedureKindAndNumber) {
  Editor e;
  ScriptedMessages m;
  struct Caso {
    VarianteExpediente var;
    const char* tipo;
    const char* matricula;
    const char* numero;
    QVariant refExp;  // afterwards
  } casos[] = {
      {VarianteExpediente::ClasicoG(), "5", "1234ABC", "300", 300},   // transfer, no case file yet
      {VarianteExpediente::ClasicoG(), "5", "9999ZZZ", "301", 900},   // linked to a higher number
      {VarianteExpediente::ClasicoG(), "6", "1234ABC", "302", 300},   // kind 2: untouched
      {VarianteExpediente::ClasicoA(), "5", "1234ABC", "303", 300},   // advisory: never
      {VarianteExpediente::Formulario_(), "5", "1234ABC", "304", 304},
  };
  for (const Caso& c : casos) {
    VistaPrueba v;
    EditorExpediente ed(v, c.var, vista_prueba::ganchos());
    ed.Carga();
    v.pantalla = ed.P();
    nuevo(v.pantalla, c.numero, c.tipo);
    v.pantalla.txtMatricula = c.matricula;
    v.pantalla.txtCliCobro = "21";
    ed.ExpedienteNuevo = true;
    ASSERT_TRUE(ed.GrabaCabecera(false)) << c.numero;
    EXPECT_EQ(e.valor("SELECT Ref_Exp FROM Referen WHERE Ref_cod = ?", {c.matricula}).toInt(), c.refExp.toInt())
        << c.numero;
  }
  EXPECT_EQ(e.valor("SELECT Ref_Cli FROM Referen WHERE Ref_cod = '1234ABC'").toString(), "20");
  EXPECT_EQ(e.valor("SELECT Ref_Tit FROM Referen WHERE Ref_cod = '1234ABC'").toString(), "21");
}

TEST(EditorExpediente, EnvelopeBySettings) {
  Editor e;
  ScriptedMessages m;
  const QString ini = Configuracion::ZerorivuIni;
  struct Caso {
    const char *impSobre, *impPla, *plantilla;
    bool formulario, nuevo;
    const char* ventana;  // "" none
  } casos[] = {
      {"0", "", "", false, true, ""},
      {"1", "", "", false, false, "frmlSobExp ImpresionSobre=100 Hasta=100 Informe=LImSobre.rpt"},
      {"1", "", "SOBRE2.rpt", false, true, "frmlSobExp ImpresionSobre=601 Hasta=601 Informe=SOBRE2.rpt"},
      {"1", "1", "", false, true, "frmlSobPla modal Tag=602"},
      {"1", "", "", true, false, ""},  // the form: only a new case file
  };
  int n = 600;
  for (const Caso& c : casos) {
    Ficini::GrabarValorIni("Opciones", Configuracion::Clave::ImpSobre, c.impSobre, ini);
    Ficini::GrabarValorIni("Opciones", Configuracion::Clave::ImpPla, c.impPla, ini);
    Ficini::GrabarValorIni("Opciones", Configuracion::Clave::NPlaSobre, c.plantilla, ini);
    VistaPrueba v;
    EditorExpediente ed(v, c.formulario ? VarianteExpediente::Formulario_() : VarianteExpediente::ClasicoG(),
                        vista_prueba::ganchos());
    if (c.nuevo) {
      ed.LimpiaPantalla();
      v.pantalla = ed.P();
      nuevo(v.pantalla, QString::number(n++));
      ed.ExpedienteNuevo = true;
    } else {
      ed.Colocate(100);
    }
    ASSERT_TRUE(ed.GrabaCabecera(false));
    if (*c.ventana) {
      ASSERT_EQ(v.ventanas.size(), 1) << c.ventana;
      EXPECT_EQ(v.ventanas[0], c.ventana);
    } else {
      EXPECT_TRUE(v.ventanas.isEmpty()) << v.ventanas.join('|').toStdString();
    }
  }
}

TEST(EditorExpediente, DefaultConceptsOnlyForANewCaseFileWhenAsked) {
  Editor e;
  ScriptedMessages m;
  MMain::InsertarConceptos = true;
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.LimpiaPantalla();
  v.pantalla = ed.P();
  nuevo(v.pantalla, "650");
  ed.ExpedienteNuevo = true;
  ASSERT_TRUE(ed.GrabaCabecera(false));
  ASSERT_TRUE(ed.GrabaCabecera(false));  // now an update
  EXPECT_EQ(v.conceptos, std::vector<std::int32_t>{650});
  MMain::InsertarConceptos = false;
}

TEST(EditorExpediente, ModifiedHeaderInStateOneResetsTheLinesInOneTransaction) {
  for (int respuesta : {seam::Yes, seam::No}) {
    Editor e;
    e.linea(100, 1, 1, 10.05, "0");
    e.linea(100, 2, 1, 10.05, "2");
    e.linea(100, 3, 1, 10.05, "3");
    e.linea(100, 4, 1, 10.05, "5");
    e.bd().execute("UPDATE Expedien SET Exp_nfac = '17', Exp_FacEjer = 2021 WHERE Exp_num = 100");
    e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Exp, Ent_Importe) VALUES (20, 1, 100, 50.05)");
    ScriptedMessages m;
    VistaPrueba v;
    EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
    ed.Colocate(100);
    ed.ModificaCabecera();
    EXPECT_FALSE(v.pantalla.Habilitado(CampoCab::txtExpediente));
    EXPECT_TRUE(v.pantalla.Habilitado(CampoCab::txtCliCobro));
    v.pantalla.Cmbestado = 1;
    v.pantalla.txtCliCobro = "21";
    m.button(respuesta);
    EXPECT_TRUE(ed.GuardaCabecera());
    ASSERT_EQ(m.asked().size(), 1u);
    EXPECT_EQ(m.last().text, u("Existen lineas que ya están Dudereadas\r\n¿Desea mantenerlas Como Dudereadas?\r\n"));
    EXPECT_EQ(m.last().style & 0x300, 0);  // Yes is the default
    QStringList estados;
    for (auto rs = e.bd().query("SELECT Lin_lest FROM linexp WHERE Exp_num = 100 ORDER BY Lin_lin"); !rs->eof();
         rs->moveNext())
      estados << rs->value(0).toString();
    EXPECT_EQ(estados, respuesta == seam::Yes ? QStringList({"1", "2", "1", "5"}) : QStringList({"1", "1", "1", "5"}));
    EXPECT_EQ(e.valor("SELECT Exp_nfac FROM Expedien WHERE Exp_num = 100").toString(), "0");
    EXPECT_EQ(e.valor("SELECT Exp_FacEjer FROM Expedien WHERE Exp_num = 100").toInt(), 0);
    EXPECT_EQ(e.valor("SELECT Ent_Cli FROM Entregas WHERE Ent_Exp = 100").toInt(), 21);
    EXPECT_FALSE(ed.ModificandoCabecera);
  }
}

TEST(EditorExpediente, ModifiedHeaderInAnotherStateChangesNoLine) {
  Editor e;
  e.linea(100, 1, 1, 10.05, "2");
  e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Exp, Ent_Importe) VALUES (20, 1, 100, 50.05)");
  ScriptedMessages m;
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.Colocate(100);
  ed.ModificaCabecera();
  v.pantalla.Cmbestado = 3;
  EXPECT_TRUE(ed.GuardaCabecera());
  EXPECT_TRUE(m.asked().empty());
  EXPECT_EQ(e.valor("SELECT Lin_lest FROM linexp WHERE Exp_num = 100").toString(), "2");
  EXPECT_EQ(e.valor("SELECT Exp_est FROM Expedien WHERE Exp_num = 100").toInt(), 3);
  EXPECT_EQ(e.valor("SELECT Ent_Cli FROM Entregas WHERE Ent_Exp = 100").toInt(), 20);
}

TEST(EditorExpediente, NotesAfterTheirQuestionsOneRowPerCaseFile) {
  Editor e;
  ScriptedMessages m;
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.Colocate(100);
  ed.GrabaNotas();  // unchanged: nothing asked
  EXPECT_TRUE(m.asked().empty());
  v.pantalla.Txtnotas = "NUEVA NOTA";
  m.button(seam::No);
  ed.GrabaNotas();
  EXPECT_EQ(m.last().text, u("¿ Grabamos las Notas introducidas en este Expediente ?"));
  EXPECT_EQ(e.valor("SELECT Not_tex FROM Notas WHERE Exp_num = 100").toString(), "LLAMAR");
  m.button(seam::Yes);
  ed.GrabaNotas();
  EXPECT_EQ(e.cuenta("Notas WHERE Exp_num = 100"), 1);
  EXPECT_EQ(e.valor("SELECT Not_tex FROM Notas WHERE Exp_num = 100").toString(), "NUEVA NOTA");
  v.pantalla.Txtnotas.clear();
  m.button(seam::No);
  ed.GrabaNotas();
  EXPECT_EQ(m.last().text, u("¿ Borramos las Notas introducidas en este Expediente ?"));
  EXPECT_EQ(e.cuenta("Notas WHERE Exp_num = 100"), 1);
  m.button(seam::Yes);
  ed.GrabaNotas();
  EXPECT_EQ(e.cuenta("Notas WHERE Exp_num = 100"), 0);
  EXPECT_FALSE(v.pantalla.pestanasNegrita);
  // A new case file not stored yet keeps no notes.
  ed.LimpiaPantalla();
  v.pantalla = ed.P();
  v.pantalla.txtExpediente = "880";
  ed.EnterNumero();
  v.pantalla.Txtnotas = "SIN NUMERO";
  m.clear();
  ed.GrabaNotas();
  EXPECT_TRUE(m.asked().empty());
  EXPECT_EQ(e.cuenta("Notas WHERE Exp_num = 880"), 0);
}

// Notes typed for the case file the window shows: after another workstation
// corrected it (its client, its opening date) they are saved; after it made
// another case file under the number (the same in every column but its
// identity), they are refused and that case file gets none.
TEST(EditorExpediente, NotesSaveAfterACorrectionAndNotUnderAnotherCaseFileOfTheNumber) {
  for (const bool rehecho : {false, true}) {
    SCOPED_TRACE(rehecho ? "made again" : "corrected");
    Editor e;
    ScriptedMessages m;
    VistaPrueba v;
    EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
    ed.Colocate(100);
    if (rehecho) {
      e.bd().execute("DELETE FROM Notas WHERE Exp_num = 100");
      e.bd().execute("UPDATE Expedien SET Exp_RegId = NEWID() WHERE Exp_num = 100");
    } else {
      e.bd().execute("UPDATE Expedien SET Exp_cli = 21, Exp_ini = ? WHERE Exp_num = 100", {QDate(2021, 3, 2)});
    }
    v.pantalla.Txtnotas = "CLIENTE 20: DEBE 300 EUROS, NO ENTREGAR";
    m.button(seam::Yes);
    m.allowUnscripted();
    ed.GrabaNotas();
    if (rehecho) {
      EXPECT_EQ(m.last().text, db::textoPadreReemplazado("El expediente 100"));
      EXPECT_EQ(e.cuenta("Notas WHERE Exp_num = 100"), 0);
    } else {
      EXPECT_EQ(e.valor("SELECT Not_tex FROM Notas WHERE Exp_num = 100").toString(),
                "CLIENTE 20: DEBE 300 EUROS, NO ENTREGAR");
    }
  }
}

// A case file deleted at another workstation while this window still shows
// it gets neither notes nor a payment on account under its number (the next
// case file given that number would show them, or deduct the payment).
TEST(EditorExpediente, NotesAndPaymentsOfACaseFileDeletedElsewhereAreRefused) {
  Editor e;
  ScriptedMessages m;
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.Colocate(100);
  frmEntregasLogica pagos(e.bd());
  pagos.Origen = pagos.Pantalla = "E";
  pagos.Codigo = 100;
  pagos.Cliente = 20;
  pagos.CargaEntregas();
  ASSERT_TRUE(pagos.EstableceModo(frmEntregasLogica::Modo::Anadir));
  const long long entregas = e.cuenta("Entregas");

  QProcess otro;
  otro.start(PUESTO_BORRA, {MMain::ConexionEmpresa, "100"});
  ASSERT_TRUE(otro.waitForFinished(60000));
  ASSERT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
  ASSERT_EQ(otro.readAllStandardOutput().trimmed(), "1");
  ASSERT_EQ(e.cuenta("Expedien WHERE Exp_num = 100"), 0);
  ASSERT_EQ(e.cuenta("Notas WHERE Exp_num = 100"), 0);

  v.pantalla.Txtnotas = "NOTA TARDIA";
  m.button(seam::Yes).button(seam::Ok);
  ed.GrabaNotas();
  EXPECT_EQ(m.last().text, EditorExpediente::TextoExpedienteDesaparecido("100"));
  EXPECT_EQ(e.cuenta("Notas WHERE Exp_num = 100"), 0);

  pagos.Txtfec = "05/03/2021";
  pagos.TxtImporte = "25,50";
  pagos.txtET = "B";
  pagos.CambiaFormaPago();
  m.button(seam::Ok);
  bool grabado = true;
  pagos.EnterFormaPago(grabado);
  EXPECT_FALSE(grabado);
  EXPECT_TRUE(m.last().text.startsWith("El expediente 100 ya no existe: se ha borrado desde otro puesto."))
      << m.last().text.toStdString();
  EXPECT_EQ(e.cuenta("Entregas"), entregas);
  EXPECT_EQ(e.cuenta("Entregas WHERE Ent_Exp = 100"), 0);
}

TEST(EditorExpediente, NumberTypeDatesAndInvoiceBoxes) {
  Editor e;
  ScriptedMessages m;
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.Carga();
  ed.Activa();
  // F2 in the number: the highest plus one; nothing loaded.
  EXPECT_TRUE(ed.TeclaCaja(CampoCab::txtExpediente, Qt::Key_F2, {}, false));
  EXPECT_EQ(v.pantalla.txtExpediente, "201");
  ed.EnterNumero();
  EXPECT_TRUE(ed.ExpedienteNuevo);
  EXPECT_EQ(v.pantalla.foco, CampoCab::txtCodCli);  // not opening any more: on to the next box
  // Reaching the procedure type locks the number.
  ed.FocoTipo();
  EXPECT_FALSE(v.pantalla.Habilitado(CampoCab::txtExpediente));
  v.pantalla.txtTipo = "6";
  EXPECT_TRUE(ed.EnterCaja(CampoCab::txtTipo));
  EXPECT_EQ(v.pantalla.Txtges, "PRORROGA");
  EXPECT_EQ(v.pantalla.txtExpDes, "PRORROGA");
  EXPECT_EQ(ed.TipoGestion, 2);
  // Dates: an empty notice date sets the cause to 0; an empty start date is today.
  v.pantalla.txtCAviso = "5";
  v.pantalla.txtFAviso = QDate();
  ed.EnterFecha(CampoCab::txtFAviso);
  EXPECT_EQ(v.pantalla.txtCAviso, "0");
  v.pantalla.txtFInicio = QDate();
  ed.EnterFecha(CampoCab::txtFInicio);
  EXPECT_EQ(v.pantalla.txtFInicio, QDate::currentDate());
  // The invoice number opens the invoice window on it; 0 does nothing.
  v.pantalla.TxtnfacT = "0";
  EXPECT_FALSE(ed.AbreDudereaExpediente());
  v.pantalla.TxtnfacT = "17";
  v.pantalla.Txtserie = "A";
  v.pantalla.txtEjer = 2021;
  EXPECT_TRUE(ed.AbreDudereaExpediente());
  EXPECT_EQ(v.ventanas.last(), "Frmduderea MuestraFact=17 Serie=A Ejer=2021");
}

// The arrows in the number and the plate, and the series' message line,
// alike in both windows.
TEST(EditorExpediente, ArrowKeysAndTheSeriesMessageLine) {
  Editor e;
  ScriptedMessages m;
  using Mueve = casefiles::PantallaExpediente::Mueve;
  for (const auto& variante : {VarianteExpediente::ClasicoG(), VarianteExpediente::Formulario_()}) {
    std::vector<Mueve> movidas;
    struct Vista : VistaPrueba {
      std::vector<Mueve>* m = nullptr;
      void Muestra(const casefiles::PantallaExpediente& p) override {
        VistaPrueba::Muestra(p);
        m->push_back(p.mueveFoco);
      }
    } v;
    v.m = &movidas;
    EditorExpediente ed(v, variante, vista_prueba::ganchos());
    ed.Carga();
    ed.Activa();
    struct Caso {
      CampoCab caja;
      int tecla;
      bool hecha;
      CampoCab foco;
      Mueve mueve;
    };
    const Caso casos[] = {
        {CampoCab::txtExpediente, Qt::Key_Left, true, CampoCab::txtExpediente, Mueve::Anterior},
        {CampoCab::txtExpediente, Qt::Key_Up, true, CampoCab::txtExpediente, Mueve::Anterior},
        {CampoCab::txtExpediente, Qt::Key_Right, true, CampoCab::txtCodCli, Mueve::No},
        {CampoCab::txtExpediente, Qt::Key_Down, true, CampoCab::txtCodCli, Mueve::No},
        {CampoCab::txtMatricula, Qt::Key_Left, true, CampoCab::txtMatricula, Mueve::Anterior},
        {CampoCab::txtMatricula, Qt::Key_Up, true, CampoCab::txtMatricula, Mueve::Anterior},
        {CampoCab::txtMatricula, Qt::Key_Right, true, CampoCab::txtMatricula, Mueve::Siguiente},
        {CampoCab::txtMatricula, Qt::Key_Down, true, CampoCab::txtMatricula, Mueve::Siguiente},
        // The box's own cursor; the focus stays in the box the key was typed in.
        {CampoCab::txtCodCli, Qt::Key_Left, false, CampoCab::txtCodCli, Mueve::No},
    };
    for (const Caso& c : casos) {
      v.pantalla.foco = CampoCab::Gexp;
      movidas.clear();
      EXPECT_EQ(ed.TeclaCaja(c.caja, c.tecla, {}, false), c.hecha) << int(c.caja) << " " << c.tecla;
      EXPECT_EQ(v.pantalla.foco, c.foco) << int(c.caja) << " " << c.tecla;
      ASSERT_EQ(movidas.size(), 1u);
      EXPECT_EQ(movidas[0], c.mueve) << int(c.caja) << " " << c.tecla;
      EXPECT_EQ(v.pantalla.mueveFoco, c.mueve);
      // The move is done once: the next step shows none.
      ed.FocoTipo();
      EXPECT_EQ(movidas.back(), Mueve::No);
    }
    // Right in the number with the client box disabled: the box keeps the key.
    v.pantalla.Habilita(CampoCab::txtCodCli, false);
    v.pantalla.foco = CampoCab::txtExpediente;
    EXPECT_FALSE(ed.TeclaCaja(CampoCab::txtExpediente, Qt::Key_Right, {}, false));
    EXPECT_EQ(v.pantalla.foco, CampoCab::txtExpediente);
    // The series: its line on the message line, the focus kept there.
    EXPECT_TRUE(v.pantalla.Lblmensa.isEmpty());
    v.pantalla.foco = CampoCab::txtCodCli;
    ed.FocoSerie();
    EXPECT_EQ(v.pantalla.Lblmensa, QString::fromUtf8("Serie en la que se dudereará el expediente; [Enter] Seleccionar. "));
    EXPECT_EQ(v.pantalla.foco, CampoCab::Txtserie);
  }
}

TEST(EditorExpediente, TwoWorkstationsStoringNewCaseFilesGetDistinctNumbers) {
  Editor e;
  QTemporaryDir dir;
  const int veces = 15;
  std::vector<std::unique_ptr<QProcess>> p;
  for (int i = 0; i < 2; ++i) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_EXPEDIENTE, {MMain::ConexionEmpresa, dir.path(), "500", QString::number(veces), MMain::ConexionEmpresas});
    ASSERT_TRUE(p.back()->waitForStarted());
  }
  QFile(dir.path() + "/sigue").open(QIODevice::WriteOnly);
  const std::vector<int> impresos = procesos_prueba::NumerosImpresos(p);
  const std::set<int> numeros(impresos.begin(), impresos.end());
  const int leidos = int(impresos.size());
  EXPECT_EQ(leidos, 2 * veces);
  EXPECT_EQ(int(numeros.size()), 2 * veces);
  EXPECT_EQ(*numeros.begin(), 500);
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_num >= 500"), 2 * veces);
}

}  // namespace

namespace {

// The workstation of PuestoCabecera: it loads case file 100 for a header
// modification, `entretanto` runs here, then it saves its description. Its
// output ("grabado", or "rechazado" and the message).
QString CabeceraDelOtroPuesto(const QString& descripcion, const std::function<void()>& entretanto) {
  QTemporaryDir dir;
  QProcess p;
  p.start(PUESTO_CABECERA, {MMain::ConexionEmpresa, dir.path(), "cabecera", descripcion, MMain::ConexionEmpresas});
  if (!p.waitForStarted()) return "no arranca";
  for (int i = 0; i < 6000 && !QFile::exists(dir.path() + "/cargado"); ++i) QThread::msleep(10);
  entretanto();
  QFile(dir.path() + "/sigue").open(QIODevice::WriteOnly);
  if (!p.waitForFinished(120000)) {
    p.kill();
    return "no termina";
  }
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

TEST(EditorExpediente, AHeaderLoadedBeforeAnotherWorkstationChangedItKeepsTheirColumnsOrIsRefused) {
  Editor e;
  ScriptedMessages m;
  const auto columna = [&](const char* c) {
    return e.valor(QString("SELECT ") + c + " FROM Expedien WHERE Exp_num = 100").toString();
  };
  // Invoiced at the first workstation meanwhile: the description of the
  // second is written, the invoice stays.
  EXPECT_EQ(CabeceraDelOtroPuesto("CAMBIO DE TITULAR",
                                  [&] {
                                    e.bd().execute("UPDATE Expedien SET Exp_est = 2, Exp_nfac = 1, Exp_FacEjer = 2021 "
                                                   "WHERE Exp_num = 100");
                                  }),
            "grabado");
  EXPECT_EQ(columna("Exp_des"), "CAMBIO DE TITULAR");
  EXPECT_EQ(columna("Exp_est"), "2");
  EXPECT_EQ(columna("Exp_nfac").toInt(), 1);
  EXPECT_EQ(columna("Exp_FacEjer"), "2021");
  // The mandate clicked at the first (the case-file form): both stay.
  EXPECT_EQ(CabeceraDelOtroPuesto("SEGUNDA",
                                  [&] {
                                    VistaPrueba v;
                                    EditorExpediente ed(v, VarianteExpediente::Formulario_(), vista_prueba::ganchos());
                                    ed.Colocate(100);
                                    m.button(seam::Yes);
                                    ed.ClickMandato();
                                  }),
            "grabado");
  EXPECT_EQ(columna("Exp_des"), "SEGUNDA");
  EXPECT_EQ(columna("Exp_EstadoMandato"), "1");
  // The description saved at the first meanwhile (the form's header
  // modification): the second's save is refused, nothing of it written.
  const QString salida = CabeceraDelOtroPuesto("TERCERA", [&] {
    VistaPrueba v;
    EditorExpediente ed(v, VarianteExpediente::Formulario_(), vista_prueba::ganchos());
    ed.Colocate(100);
    ed.ModificaCabecera();
    v.pantalla.txtExpDes = "DEL PRIMER PUESTO";
    v.pantalla.Cmbestado = 3;
    ASSERT_TRUE(ed.GuardaCabecera());
  });
  // ... naming the field by the form's caption.
  EXPECT_EQ(salida, "rechazado\n" + db::textoModificadoPorOtro(QString::fromUtf8("El expediente 100"),
                                                                {QString::fromUtf8("Descripción")}));
  EXPECT_EQ(columna("Exp_des"), "DEL PRIMER PUESTO");
  EXPECT_EQ(columna("Exp_est"), "3");
}

// Two workstations saving the notes of one case file at once: one row stays,
// holding one of the texts saved; a save over notes changed since they were
// shown is refused, never written over.
TEST(EditorExpediente, TwoWorkstationsSavingTheNotesLeaveOneRow) {
  Editor e;
  QTemporaryDir dir;
  std::vector<std::unique_ptr<QProcess>> p;
  for (const char* texto : {"PUESTO A", "PUESTO B"}) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_CABECERA, {MMain::ConexionEmpresa, dir.path(), "notas", texto, MMain::ConexionEmpresas});
    ASSERT_TRUE(p.back()->waitForStarted());
  }
  QFile(dir.path() + "/sigue").open(QIODevice::WriteOnly);
  const std::vector<int> rechazadas = procesos_prueba::NumerosImpresos(p);
  ASSERT_EQ(rechazadas.size(), 2u);
  EXPECT_LT(rechazadas[0] + rechazadas[1], 40);
  EXPECT_EQ(e.cuenta("Notas WHERE Exp_num = 100"), 1);
  EXPECT_TRUE(e.valor("SELECT Not_tex FROM Notas WHERE Exp_num = 100").toString().startsWith("PUESTO "));
  // The key: a second row for one case file is refused.
  EXPECT_THROW(e.bd().execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (100, 'OTRA')"), db::Error);
}

TEST(EditorExpediente, NotesChangedElsewhereSinceShownAreNotOverwritten) {
  Editor e;
  ScriptedMessages m;
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.Colocate(100);
  e.bd().execute("UPDATE Notas SET Not_tex = 'LLAMAR. ENTREGADA' WHERE Exp_num = 100");
  v.pantalla.Txtnotas = u("LLAMAR MAÑANA");
  m.button(seam::Yes);
  m.button(seam::Ok);
  ed.GrabaNotas();
  EXPECT_EQ(m.last().text, EditorExpediente::TextoNotasModificadas("100"));
  EXPECT_EQ(e.valor("SELECT Not_tex FROM Notas WHERE Exp_num = 100").toString(), "LLAMAR. ENTREGADA");
  EXPECT_EQ(v.pantalla.Txtnotas, u("LLAMAR MAÑANA"));  // what was typed stays
}

TEST(EditorExpediente, AModifiedHeaderMovesTheVehicleLinkAndPrintsTheEnvelope) {
  Editor e;
  ScriptedMessages m;
  const QString ini = Configuracion::ZerorivuIni;
  Ficini::GrabarValorIni("Opciones", Configuracion::Clave::ImpSobre, "1", ini);
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.Colocate(100);
  ed.ModificaCabecera();
  v.pantalla.txtMatricula = "9999ZZZ";
  e.bd().execute("UPDATE Referen SET Ref_Exp = 90 WHERE Ref_cod = '9999ZZZ'");
  v.ventanas.clear();
  ASSERT_TRUE(ed.GuardaCabecera());
  EXPECT_EQ(e.valor("SELECT Exp_ref FROM Expedien WHERE Exp_num = 100").toString(), "9999ZZZ");
  EXPECT_EQ(e.valor("SELECT Ref_Exp FROM Referen WHERE Ref_cod = '9999ZZZ'").toInt(), 100);
  EXPECT_EQ(v.ventanas, QStringList{"frmlSobExp ImpresionSobre=100 Hasta=100 Informe=LImSobre.rpt"});
  Ficini::GrabarValorIni("Opciones", Configuracion::Clave::ImpSobre, "0", ini);
}

}  // namespace

namespace {

// A value longer than its column is refused by the field's name before any
// statement, in either window; what was typed stays.
TEST(EditorExpediente, AValueLongerThanItsColumnIsRefusedByName) {
  Editor e;
  struct Caso {
    VarianteExpediente v;
    const char* caja;
    QString valor;
    const char* campo;
    int largo;
  } casos[] = {
      {VarianteExpediente::ClasicoG(), "des", QString(101, 'D'), "Descripción", 100},
      {VarianteExpediente::ClasicoG(), "fag", "SN", "Agrupada", 1},
      {VarianteExpediente::Formulario_(), "des", QString(120, 'D'), "Descripción", 100},
      {VarianteExpediente::ClasicoG(), "serie", "ABC", "Serie", 2},
  };
  for (const Caso& c : casos) {
    ScriptedMessages m;
    VistaPrueba v;
    EditorExpediente ed(v, c.v, vista_prueba::ganchos());
    ed.Colocate(100);
    ed.ModificaCabecera();
    QString& campo = QString(c.caja) == "des" ? v.pantalla.txtExpDes
                     : QString(c.caja) == "fag" ? v.pantalla.txtFacAgr
                                                : v.pantalla.Txtserie;
    campo = c.valor;
    m.button(seam::Ok);
    EXPECT_FALSE(ed.GuardaCabecera()) << c.campo;
    EXPECT_EQ(m.last().text, EditorExpediente::TextoDemasiadoLargo(u(c.campo), c.largo));
    EXPECT_EQ(e.valor("SELECT Exp_des FROM Expedien WHERE Exp_num = 100").toString(), "VENTA");
    EXPECT_EQ(campo, c.valor);
  }
}

}  // namespace

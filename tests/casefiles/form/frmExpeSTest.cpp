// The case-file form: its logic through the editor's fake window (the
// desk's openings, the first activation only, the keys, the withdrawn
// images, the documents indicator, the buttons and the side links), a new
// case file stored while another workstation takes its number, and the
// window offscreen inside a main area with the desk disabled while it is
// open, the opener table and the screenshot.

#include "../ExpedientePrueba.h"
#include "../editor/VistaPrueba.h"
#include "casefiles/routines/DocumentosGestion.h"
#include "casefiles/Inicio.h"
#include "casefiles/form/frmExpeS.h"
#include "foundation/ComunF12.h"
#include "ui/controls/TnBotones.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using casefiles::AccionTecla;
using casefiles::CampoCab;
using casefiles::FormularioExpediente;
using testing_support::ScriptedMessages;
using vista_prueba::VistaPrueba;
QString u(const char* s) { return QString::fromUtf8(s); }

// Company 7 of the lines tests with the advisory case file 200 (the
// highest of every kind), a second procedure of kind 1 (7, after 5), the
// vehicle 1234ABC on case file 100 and the clients' persons.
struct Formulario : expediente_prueba::Expediente {
  Formulario() {
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) "
                        "VALUES ('N21',0,'MARTIN','SOLA','CARLOS'), ('N30',0,'LOPEZ','RUIZ','BEA'), "
                        "('N20',0,'GARCIA','PEREZ','ANA')");
    expediente(200, 3, "A", "A", 21);
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (7, 'TRANSFERENCIA MOTO', 1)");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo) VALUES ('1234ABC', 'SEAT', 'IBIZA')");
    bd().execute("UPDATE Expedien SET Exp_ref = '1234ABC', Exp_CAviso = 0, Exp_des = 'VENTA' WHERE Exp_num = 100");
  }
};

struct Logica {
  VistaPrueba v;
  QStringList busquedas, gestor, rutinas;
  QString matricula;  // what the plate picker returns
  std::unique_ptr<FormularioExpediente> f;
  Logica() {
    auto g = vista_prueba::ganchos();
    g.Busca = [this](const casefiles::BusquedaCaja& b, QVariant&) {
      busquedas << b.Pulsacion;
      return QString();
    };
    g.LanzaGestor = [this](const QString& a) { gestor << a; };
    casefiles::GanchosFormulario gf;
    gf.EligeMatricula = [this](const QString&) { return matricula; };
    gf.Rutina = [this](int i) { rutinas << QString::number(i); };
    f = std::make_unique<FormularioExpediente>(v, g, gf);
    f->Carga();
  }
  casefiles::PantallaExpediente& p() { return v.pantalla; }
};

TEST(frmExpeS, TheDesksOpeningsOnTheFirstActivationOnly) {
  Formulario e;
  ScriptedMessages m;
  m.allowUnscripted();
  {
    // Add in the case-file view: the highest number of every kind plus 1,
    // a new case file, the focus in the plate.
    Logica l;
    EXPECT_EQ(l.p().caption, "Expedientes. [ Empresa: 7 - EMPRESA DE PRUEBA ] ");
    l.f->AnadirExp = true;
    EXPECT_TRUE(l.f->Activa());
    EXPECT_EQ(l.p().txtExpediente, "201");
    EXPECT_TRUE(l.f->Editor().ExpedienteNuevo);
    EXPECT_EQ(l.p().foco, CampoCab::txtMatricula);
    EXPECT_TRUE(l.p().txtTipo.isEmpty());
    // A later activation leaves the screen alone.
    l.p().txtExpediente = "201";
    l.p().txtCodCli = "20";
    EXPECT_FALSE(l.f->Activa());
    EXPECT_EQ(l.p().txtCodCli, "20");
  }
  {
    // Add in the procedures view: the first procedure of the kind.
    Logica l;
    l.f->AnadirExp = true;
    l.f->TipGesSiga = 1;
    l.f->Activa();
    EXPECT_EQ(l.p().txtTipo, "5");
    EXPECT_EQ(l.p().Txtges, "TRANSFERENCIA");
    EXPECT_EQ(l.p().foco, CampoCab::txtMatricula);
  }
  {
    // A kind no procedure has: the box gets 0 and its Enter does not run.
    Logica l;
    l.f->AnadirExp = true;
    l.f->TipGesSiga = 9;
    l.f->Activa();
    EXPECT_EQ(l.p().txtTipo, "0");
    EXPECT_TRUE(l.p().Txtges.isEmpty());
    EXPECT_EQ(FormularioExpediente::GestionDeTipo(9), 0);
    EXPECT_EQ(FormularioExpediente::GestionDeTipo(1), 5);
  }
  {
    // Modify: the stored case file; an advisory number is a new one.
    Logica l;
    l.f->NExpe = 100;
    l.f->Activa();
    EXPECT_FALSE(l.f->Editor().ExpedienteNuevo);
    EXPECT_EQ(l.p().txtMatricula, "1234ABC");
    EXPECT_EQ(l.p().txtMarca, "SEAT");
    EXPECT_EQ(l.v.lineas.back(), 100);
    Logica a;
    a.f->NExpe = 200;
    a.f->Activa();
    EXPECT_TRUE(a.f->Editor().ExpedienteNuevo);
    EXPECT_EQ(a.p().txtExpediente, "200");
    EXPECT_TRUE(a.p().txtCodCli.isEmpty());
  }
  {
    // Nothing asked: only the box, with 0.
    Logica l;
    l.f->Activa();
    EXPECT_EQ(l.p().txtExpediente, "0");
    EXPECT_TRUE(l.v.lineas.size() == 1 && l.v.lineas[0] == 0);  // the clearing's empty grid only
    // A Colocate before the first activation stays on screen.
    Logica c;
    c.f->Colocate(100);
    EXPECT_FALSE(c.f->Activa());
    EXPECT_EQ(c.p().txtExpediente, "100");
    EXPECT_EQ(c.p().txtCodCli, "20");
  }
}

TEST(frmExpeS, KeysOfTheForm) {
  casefiles::EstadoTeclas nada, lineas, gestion, fraLin, facAgr;
  lineas.lineasActivas = true;
  gestion.cmdGestion = true;
  fraLin.fraLinVisible = facAgr.facAgrHabilitado = true;
  facAgr.fraLinVisible = false;
  nada.ver1 = nada.ver9 = true;  // no view toolbar in the form: F11 and F12 never act
  struct Caso {
    int tecla;
    bool ctrl, pulsada;
    casefiles::EstadoTeclas e;
    AccionTecla esperada;
  } casos[] = {
      {Qt::Key_F1, false, true, nada, AccionTecla::Ayuda},
      {Qt::Key_F7, false, true, nada, AccionTecla::Ninguna},
      {Qt::Key_F3, false, false, nada, AccionTecla::AbreDuderea},
      {Qt::Key_F5, false, false, nada, AccionTecla::Ninguna},
      {Qt::Key_F5, false, false, gestion, AccionTecla::Documento},
      {Qt::Key_F6, false, false, nada, AccionTecla::FichaCliente},
      {Qt::Key_F7, false, false, nada, AccionTecla::VerVehiculo},
      {Qt::Key_F8, false, false, nada, AccionTecla::Ninguna},
      {Qt::Key_F8, false, false, lineas, AccionTecla::Cerrar},
      {Qt::Key_F9, false, false, nada, AccionTecla::Ninguna},
      {Qt::Key_F9, false, false, lineas, AccionTecla::DudereaDirecto},
      {Qt::Key_F10, false, false, nada, AccionTecla::DudereaDialogo},
      {Qt::Key_F11, false, false, nada, AccionTecla::Ninguna},
      {Qt::Key_F12, false, false, nada, AccionTecla::Ninguna},
      {Qt::Key_F12, true, false, nada, AccionTecla::Ninguna},
      {Qt::Key_Escape, false, false, nada, AccionTecla::Salir},
      {Qt::Key_PageDown, false, false, fraLin, AccionTecla::GrabaLinea},
      {Qt::Key_PageDown, false, false, facAgr, AccionTecla::GrabaCabecera},
      {Qt::Key_PageDown, false, false, nada, AccionTecla::Ninguna},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(FormularioExpediente::Tecla(c.tecla, c.ctrl, c.pulsada, c.e), c.esperada) << c.tecla << " " << c.ctrl;
  // F7: the plain vehicle window even when the company uses the extended one;
  // an empty plate opens nothing.
  Formulario e;
  ScriptedMessages m;
  Logica l;
  MMain::FichaVehiculoAmpliada = true;
  l.f->VerVehiculo();
  EXPECT_TRUE(l.v.ventanas.isEmpty());
  l.p().txtMatricula = "1234ABC";
  l.f->VerVehiculo();
  MMain::FichaVehiculoAmpliada = false;
  EXPECT_EQ(l.v.ventanas, QStringList{"Frmrefer modal Dato=1234ABC"});
}

TEST(frmExpeS, WithdrawnImagesAndTheDocumentsIndicator) {
  Formulario e;
  ScriptedMessages m;
  m.allowUnscripted();
  QTemporaryDir raiz;
  MMain::RutaInf = raiz.path();
  e.bd().execute("UPDATE Clientes SET Cli_Baja = 'S' WHERE Cli_cod = 20");
  {
    // Client withdrawn, collaborator not, paying client the client.
    Logica l;
    l.f->Colocate(100);
    EXPECT_EQ(l.p().LblBaja, (std::array<bool, 3>{true, false, true}));
    EXPECT_FALSE(l.f->HayDocumentos());
    // The client box's Enter: each person by its own code (client 21 is its
    // own paying client, without a collaborator).
    l.p().txtCodCli = "21";
    l.f->EnterCaja(CampoCab::txtCodCli);
    EXPECT_EQ(l.p().txtCliCobro, "21");
    EXPECT_EQ(l.p().LblBaja, (std::array<bool, 3>{false, false, false}));
    l.p().txtCliCobro = "20";
    l.f->MuestraBajas();
    EXPECT_EQ(l.p().LblBaja, (std::array<bool, 3>{false, false, true}));
    // A number not stored hides them all.
    l.f->Colocate(555);
    EXPECT_EQ(l.p().LblBaja, (std::array<bool, 3>{false, false, false}));
  }
  // A paying client that is the collaborator: image 2 follows the
  // collaborator's own state, not the client's.
  e.bd().execute("UPDATE Clientes SET Cli_Baja = 'S' WHERE Cli_cod = 30");
  e.bd().execute("UPDATE Clientes SET Cli_Baja = '' WHERE Cli_cod = 20");
  e.bd().execute("UPDATE Expedien SET Exp_clic = 30 WHERE Exp_num = 100");
  {
    Logica l;
    l.f->Colocate(100);
    EXPECT_EQ(l.p().LblBaja, (std::array<bool, 3>{false, true, true}));
  }
  // Documents: the case file's folder under the collaborator's, by its
  // number (the classic window's test); none, or an empty folder, clears it.
  const QString col = ComunF12::CarpetaColaborador(MMain::CifEmpresa, "N30");
  ASSERT_TRUE(QDir().mkpath(col + "/100 VENTA - 1234ABC - GARCIA PEREZ ANA"));
  {
    Logica l;
    l.f->Colocate(100);
    EXPECT_FALSE(l.f->HayDocumentos());
  }
  QFile(col + "/100 VENTA - 1234ABC - GARCIA PEREZ ANA/permiso.pdf").open(QIODevice::WriteOnly);
  Logica l;
  l.f->Colocate(100);
  EXPECT_TRUE(l.f->HayDocumentos());
  l.f->Colocate(555);
  EXPECT_FALSE(l.f->HayDocumentos());
  MMain::RutaInf.clear();
}

TEST(frmExpeS, ButtonsBesideTheHeaderAndTheCaseFileButtons) {
  Formulario e;
  ScriptedMessages m;
  m.allowUnscripted();
  Logica l;
  // "Aceptar" with a stored header shown: the line when one is entered, else nothing.
  l.f->Colocate(100);
  EXPECT_EQ(l.f->Cmdaceptar(false), FormularioExpediente::Aceptar::Nada);
  EXPECT_EQ(l.f->Cmdaceptar(true), FormularioExpediente::Aceptar::GrabaLinea);
  // "Imprimir": the summary of kind "G" with the paying client and collaborator.
  EXPECT_TRUE(l.f->cmdImp());
  EXPECT_EQ(l.v.ventanas.last(),
            "ResumenEconomico modal Expediente=100 Cliente=20 Colaborador=30 Matricula=1234ABC Tipo=G");
  // With an empty box it says so and prints nothing.
  l.p().Txtagente.clear();
  const int ventanas = int(l.v.ventanas.size());
  EXPECT_FALSE(l.f->cmdImp());
  EXPECT_EQ(m.last().text, FormularioExpediente::TextoImprimirSinDato(CampoCab::Txtagente));
  EXPECT_EQ(int(l.v.ventanas.size()), ventanas);
  EXPECT_EQ(FormularioExpediente::TextoImprimirSinDato(CampoCab::txtExpediente),
            u("No se puede imprimir el resumen del expediente: falta el número de expediente."));
  // "Mod.Cabecera": the header editable but for the number and the type,
  // the form's actions off; "Aceptar" then saves the header.
  l.f->Colocate(100);
  l.f->CmdModCabe();
  EXPECT_TRUE(l.f->Editor().ModificandoCabecera);
  EXPECT_FALSE(l.p().acciones[0]);
  EXPECT_FALSE(l.p().Habilitado(CampoCab::txtExpediente));
  EXPECT_EQ(l.p().foco, CampoCab::txtFInicio);
  l.p().txtExpDes = "VENTA MODIFICADA";
  l.p().Txtserie = "A";
  EXPECT_EQ(l.f->Cmdaceptar(false), FormularioExpediente::Aceptar::GrabaCabecera);
  EXPECT_EQ(e.bd().query("SELECT Exp_des FROM Expedien WHERE Exp_num = 100")->value(0).toString(), "VENTA MODIFICADA");
  EXPECT_FALSE(l.f->Editor().ModificandoCabecera);
  EXPECT_TRUE(l.p().acciones[0]);  // "Mod.Cabecera" and "Imprimir" on again

  // The search buttons: a disabled box, nothing; an enabled one loses what
  // was typed and opens its pick list; the collaborator's moves on.
  l.f->Colocate(100);
  l.busquedas.clear();
  l.f->Busca(CampoCab::txtCodCli);
  EXPECT_TRUE(l.busquedas.isEmpty());
  l.f->Colocate(556);
  l.p().Txtagente = "3";
  l.f->Busca(CampoCab::Txtagente);
  EXPECT_EQ(l.busquedas, QStringList{QString()});
  EXPECT_TRUE(l.p().Txtagente.isEmpty());
  EXPECT_EQ(l.p().foco, CampoCab::Txtagente);
  l.p().txtTipo = "99";
  l.f->Busca(CampoCab::txtTipo);
  EXPECT_EQ(l.busquedas.size(), 2);
  EXPECT_TRUE(l.p().txtTipo.isEmpty());

  // The plate search: closed without a choice empties plate, make and model.
  l.p().txtMatricula = "1234ABC";
  l.p().txtMarca = "SEAT";
  l.p().Txtmodelo = "IBIZA";
  l.matricula.clear();
  l.f->CmdBusVhe();
  EXPECT_TRUE(l.p().txtMatricula.isEmpty() && l.p().txtMarca.isEmpty() && l.p().Txtmodelo.isEmpty());
  EXPECT_EQ(l.p().foco, CampoCab::txtMatricula);
  l.matricula = "1234ABC";
  l.f->CmdBusVhe();
  EXPECT_EQ(l.p().txtMatricula, "1234ABC");
  EXPECT_EQ(l.p().Txtmodelo, "IBIZA");

  // The cards: the person card on a code or for a new person; the vehicle
  // record on a known plate only, the extended one when the company uses it.
  l.v.ventanas.clear();
  l.f->AbreFichaPersona("21");
  l.f->AbreFichaPersona("");
  EXPECT_EQ(l.p().foco, CampoCab::txtCodCli);
  l.f->AbreFichaVehiculo();
  l.p().Txtmodelo.clear();
  l.f->AbreFichaVehiculo();
  MMain::FichaVehiculoAmpliada = true;
  l.f->AbreFichaVehiculo();
  MMain::FichaVehiculoAmpliada = false;
  EXPECT_EQ(l.v.ventanas, (QStringList{"frmCliExpS modal CodCli=21", "frmCliExpS modal Nuevo=true NifCli=",
                                       "Frmrefer modal Dato=1234ABC", "Frmrefer modal", "frmReferN modal"}));
}

TEST(frmExpeS, SideLinks) {
  Formulario e;
  ScriptedMessages m;
  m.allowUnscripted();
  e.bd().execute("UPDATE Clientes SET Age_cod = 30 WHERE Cli_cod = 20");
  Logica l;
  l.f->Colocate(100);
  for (int i = 0; i < 14; ++i) l.f->PulsaLblMar(i);
  EXPECT_EQ(l.rutinas, (QStringList{"0", "4", "5"}));
  EXPECT_EQ(l.v.ventanas, (QStringList{"frmCliExpS modal CodCli=20", "frmDirFac modal MiNIF=N20", "frmAgenda",
                                       "Frmconex modal Cod=0", "frmGestiones modal NCod=5", "frmCarCli CodCliente=20",
                                       "Frmrefer modal Dato=1234ABC", "frmTarifa Tipo=5 Colabora=4",
                                       "frmVehTipo modal"}));
  // 12 and 13: the client's folder and the collaborator's with the case file's.
  ASSERT_EQ(l.gestor.size(), 2);
  EXPECT_TRUE(l.gestor[0].contains("N20"));
  EXPECT_TRUE(l.gestor[1].contains("N30"));
  EXPECT_TRUE(l.gestor[1].contains("100 VENTA - 1234ABC - "));
  // Without a client or a type: the links open their windows without them.
  Logica vacia;
  for (int i : {2, 7, 8, 10}) vacia.f->PulsaLblMar(i);
  EXPECT_EQ(vacia.v.ventanas,
            (QStringList{"frmDirFac modal", "frmGestiones modal NCod=0", "frmCarCli", "frmTarifa"}));
}

// The form's new number taken by another workstation before the header is
// stored: the form stores under the next one and says so.
TEST(frmExpeS, ANewNumberTakenMeanwhileIsStoredUnderTheNextOne) {
  Formulario e;
  ScriptedMessages m;
  Logica l;
  l.f->AnadirExp = true;
  l.f->Activa();
  ASSERT_EQ(l.p().txtExpediente, "201");
  QTemporaryDir dir;
  QProcess otro;
  otro.start(PUESTO_EXPEDIENTE, {MMain::ConexionEmpresa, dir.path(), "201", "1", MMain::ConexionEmpresas});
  ASSERT_TRUE(otro.waitForStarted());
  QFile(dir.path() + "/sigue").open(QIODevice::WriteOnly);
  ASSERT_TRUE(otro.waitForFinished(120000));
  ASSERT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
  EXPECT_EQ(otro.readAllStandardOutput().trimmed(), "201");
  auto& p = l.p();
  p.txtCodCli = p.txtCliCobro = "20";
  p.Txtagente = "30";
  p.txtTipo = "5";
  p.txtMatricula = "1234ABC";
  p.txtCAviso = "0";
  p.Txtserie = "A";
  m.button(1);
  EXPECT_EQ(l.f->Cmdaceptar(false), FormularioExpediente::Aceptar::GrabaCabecera);
  EXPECT_EQ(m.last().text, u("El Nº de expediente solicitado ya esta creado; Se ha creado con el Nº: 202"));
  EXPECT_EQ(p.txtExpediente, "202");
  EXPECT_EQ(e.bd().query("SELECT Exp_TipoE, Exp_fag FROM Expedien WHERE Exp_num = 202")->value(0).toString(), "G");
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_num IN (201, 202)"), 2);
}

// Keys typed as a user types them: into the box that has the focus, after a
// click. The view's refresh after every key leaves the focus, the cursor and
// the selection where they are.
void teclea(const QString& texto) {
  for (QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}
void pulsa(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), k, m); }

TEST(frmExpeS, KeysTypedStayInTheBoxTheUserTypedIn) {
  Formulario e;
  ScriptedMessages m;
  m.allowUnscripted();
  QMdiArea area;
  area.resize(1280, 800);
  area.show();
  area.activateWindow();
  QPointer<casefiles::frmExpeS> w = casefiles::frmExpeS::Abre({{"AnadirExp", true}, {"TipGesSiga", 0}, {"NExpe", 0}}, &area);
  ASSERT_TRUE(w);
  QApplication::processEvents();
  ASSERT_TRUE(w->txtMatricula->hasFocus());
  teclea("1234ABC");
  pulsa(Qt::Key_Return);  // an Enter step: the editor chooses the next box
  QApplication::processEvents();
  ASSERT_EQ(w->txtMarca->text(), "SEAT");
  // A click into the client box, then its code: every key lands there.
  QTest::mouseClick(w->txtCodCli, Qt::LeftButton);
  ASSERT_TRUE(w->txtCodCli->hasFocus());
  teclea("21");
  EXPECT_EQ(w->txtCodCli->text(), "21");
  EXPECT_EQ(w->txtMatricula->text(), "1234ABC");
  // Home and an edit in the middle.
  pulsa(Qt::Key_Home);
  teclea("1");
  pulsa(Qt::Key_Right);
  teclea("0");
  EXPECT_EQ(w->txtCodCli->text(), "1201");
  EXPECT_EQ(w->txtCodCli->cursorPosition(), 3);
  // A selected code overtyped.
  pulsa(Qt::Key_Home);
  pulsa(Qt::Key_End, Qt::ShiftModifier);
  teclea("20");
  EXPECT_EQ(w->txtCodCli->text(), "20");
  pulsa(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(w->Txtnomc->text(), "GARCIA PEREZ ANA");
  // Back into the plate after another Enter step: its keys stay in it.
  QTest::mouseClick(w->txtMatricula, Qt::LeftButton);
  pulsa(Qt::Key_End);
  pulsa(Qt::Key_Backspace);
  teclea("D");
  EXPECT_EQ(w->txtMatricula->text(), "1234ABD");
  EXPECT_EQ(w->txtCodCli->text(), "20");
  EXPECT_TRUE(w->txtMatricula->hasFocus());
  delete w.data();
}

// Closing the form brings the desk back maximised and in front of the other
// windows of the main area (the invoice window opened before it stays
// behind); a window asked for again comes to the front, inside the area.
TEST(frmExpeS, ClosingTheFormBringsTheDeskBackMaximisedInFront) {
  Formulario e;
  ScriptedMessages m;
  m.allowUnscripted();
  QMdiArea area;
  area.resize(1280, 800);
  auto* facturas = new QWidget;
  QMdiSubWindow* subFacturas = area.addSubWindow(facturas);
  subFacturas->resize(700, 500);
  auto* mesa = new QWidget;
  mesa->setObjectName("FrmIniExp");
  QMdiSubWindow* subMesa = area.addSubWindow(mesa);
  area.show();
  subFacturas->show();
  subMesa->showMaximized();
  QPointer<casefiles::frmExpeS> w = casefiles::frmExpeS::Abre({{"NExpe", 100}}, &area);
  ASSERT_TRUE(w);
  QApplication::processEvents();
  w->parentWidget()->close();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_FALSE(w);
  EXPECT_EQ(area.activeSubWindow(), subMesa);
  EXPECT_TRUE(subMesa->isMaximized());
  EXPECT_TRUE(subMesa->isEnabled());
  // The invoice window asked for again, lying mostly outside the area.
  subMesa->showNormal();
  subFacturas->move(1000, 650);
  Mutilidades::TraeAlFrente(facturas);
  QApplication::processEvents();
  EXPECT_EQ(area.activeSubWindow(), subFacturas);
  EXPECT_TRUE(area.viewport()->rect().contains(subFacturas->geometry())) << subFacturas->x() << "," << subFacturas->y();
}

// A click into a filled date box selects its date, whether or not the box
// had the focus, so the digits typed next replace it (the box takes no more
// than ten characters); a drag still selects only what it covers.
TEST(frmExpeS, AClickIntoAFilledDateOrNumberBoxThenDigitsReplaceIt) {
  QWidget ventana;
  auto* otra = new TnControl::txtLetras(&ventana);
  auto* fecha = new TnControl::txtFec(&ventana);
  auto* numero = new TnControl::txtNum(&ventana);
  fecha->move(0, 40);
  numero->move(0, 80);
  for (QLineEdit* e : {static_cast<QLineEdit*>(fecha), static_cast<QLineEdit*>(numero)}) e->resize(120, 24);
  fecha->setValue(QDate(2021, 3, 1));
  numero->setDecimales(2);
  numero->setValue(0);
  ventana.show();
  ventana.activateWindow();
  // A number box holding "0" clicked into, then "1": the box holds 1, not 10.
  struct Caso {
    QLineEdit* caja;
    const char* tecleado;
  };
  for (const Caso& c : {Caso{fecha, "15042021"}, Caso{numero, "1"}}) {
    SCOPED_TRACE(c.caja->metaObject()->className());
    otra->setFocus();
    QApplication::processEvents();
    const QString antes = c.caja->text();
    QTest::mouseClick(c.caja, Qt::LeftButton, {}, QPoint(5, 12));
    ASSERT_TRUE(c.caja->hasFocus());
    EXPECT_EQ(c.caja->selectedText(), antes);
    teclea(c.tecleado);
    // Already in the box, a click selects the text again: typing replaces it.
    QTest::mouseClick(c.caja, Qt::LeftButton, {}, QPoint(5, 12));
    EXPECT_EQ(c.caja->selectedText(), c.caja->text());
  }
  // A drag over part of the date selects only what it covers.
  QTest::mousePress(fecha, Qt::LeftButton, {}, QPoint(2, 12));
  QTest::mouseMove(fecha, QPoint(20, 12));
  QTest::mouseRelease(fecha, Qt::LeftButton, {}, QPoint(20, 12));
  EXPECT_FALSE(fecha->selectedText().isEmpty());
  EXPECT_NE(fecha->selectedText(), fecha->text());
  EXPECT_EQ(fecha->Value(), QDate(2021, 4, 15)) << fecha->text().toStdString();
  EXPECT_DOUBLE_EQ(numero->Value(), 1.0) << numero->text().toStdString();
}

// A key pressed and released on the form, as a user's key (the form acts on
// the release of a key whose press it had).
void suelta(QWidget* w, int key) {
  QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &r);
}

TEST(frmExpeS, TheWindowFromTheDeskAndTheScreenshot) {
  Formulario e;
  ScriptedMessages m;
  m.allowUnscripted();
  QMdiArea area;
  area.resize(1200, 820);
  auto* mesa = new QWidget;
  mesa->setObjectName("FrmIniExp");
  QMdiSubWindow* subMesa = area.addSubWindow(mesa);
  area.show();
  subMesa->show();
  QPointer<casefiles::frmExpeS> w = casefiles::frmExpeS::Abre({{"AnadirExp", true}, {"TipGesSiga", 0}, {"NExpe", 0}}, &area);
  ASSERT_TRUE(w);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(subMesa->isEnabled());  // the desk waits
  EXPECT_EQ(w->windowTitle(), "Expedientes. [ Empresa: 7 - EMPRESA DE PRUEBA ] ");
  EXPECT_EQ(w->txtExpediente->text(), "201");
  EXPECT_TRUE(w->txtMatricula->hasFocus());
  EXPECT_EQ(casefiles::frmExpeS::Abre({}, &area), w.data());  // one instance
  EXPECT_EQ(w->Ficha->widget(0)->palette().color(QPalette::Window), QColor(212, 208, 199));
  for (const char* n : {"ImgCliBaja_0", "ImgCliBaja_1", "ImgCliBaja_2", "ImgDocExp", "ChkFacAgr", "CmdBusVhe",
                        "CmdVerVeh", "Cmdaceptar", "cmdCancelar", "cmdImp", "CmdModCabe", "LblMar_13", "Label1_4"})
    EXPECT_TRUE(w->findChild<QWidget*>(n)) << n;
  EXPECT_EQ(w->LblMar[12]->text(), "del cliente");
  EXPECT_EQ(w->Label1[1]->text(), "Colaboradores / Empleados");
  EXPECT_EQ(w->Ficha->tabText(1), "Observaciones");
  EXPECT_FALSE(w->CmdModCabe->Enabled());
  EXPECT_TRUE(w->ChkFacAgr->isEnabled());
  // F11 and F12 do nothing; F7 opens the plain vehicle window (a stand-in
  // until it is built) only with a plate.
  const std::size_t antes = m.asked().size();
  suelta(w, Qt::Key_F12);
  suelta(w, Qt::Key_F7);
  EXPECT_EQ(m.asked().size(), antes);
  // A stored case file from the desk's search.
  w->Colocate(100);
  QApplication::processEvents();
  EXPECT_EQ(w->txtCodCli->text(), "20");
  EXPECT_EQ(w->Txtnomc->text(), "GARCIA PEREZ ANA");
  EXPECT_TRUE(w->CmdModCabe->Enabled());
  EXPECT_FALSE(w->ChkFacAgr->isEnabled());
  EXPECT_FALSE(w->CmdBusCli->Enabled());
  // The mandate button shows the stored state, as in the classic window:
  // the word over the state, on two lines.
  EXPECT_TRUE(w->cmdMandato->isVisible());
  EXPECT_EQ(w->cmdMandato->text(), "MANDATO\nPendiente de firma");
  ASSERT_TRUE(ComunF12::VentanasExpediente().frmExpeS);
  ASSERT_TRUE(ComunF12::VentanasExpediente().frmExpeS());
  EXPECT_EQ(ComunF12::VentanasExpediente().frmExpeS()->EstadoMostrado(), 0);
  w->parentWidget()->resize(1150, 780);
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmexpes.png"));
  // Its links, in two blocks of groups.
  w->Ficha->setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_TRUE(w->Ficha->grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmexpes_accesos.png"));
  w->Ficha->setCurrentIndex(0);
  QApplication::processEvents();
  // Esc: the form closes, the desk is enabled again and the next opening is fresh.
  suelta(w, Qt::Key_Escape);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(w);
  EXPECT_FALSE(casefiles::frmExpeS::Instancia());
  EXPECT_TRUE(subMesa->isEnabled());
  EXPECT_FALSE(ComunF12::VentanasExpediente().frmExpeS());

  // The desk's modify through the opener table.
  casefiles::frmExpeS::Instala();
  casefiles::AbreVentana("frmExpeS", {{"NExpe", 100}}, false);
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_TRUE(casefiles::frmExpeS::Instancia());
  EXPECT_FALSE(casefiles::frmExpeS::Instancia()->Logica().AnadirExp);
  EXPECT_EQ(casefiles::frmExpeS::Instancia()->txtCodCli->text(), "20");
  delete casefiles::frmExpeS::Instancia();
  casefiles::AperturasExpedientes().Registradas.remove("frmExpeS");
}

}  // namespace

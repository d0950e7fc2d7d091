// The lines of the case-file windows through the editor and its fake window,
// the classic window and the form: numbering, the concept and tariff fill,
// the save rules of each window, the totals, the toolbar and the grid's keys,
// a write that fails, and two workstations adding lines to one case file.

#include "../ExpedientePrueba.h"
#include "VistaPrueba.h"
#include "support/ProcesosPrueba.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

using casefiles::CampoCab;
using casefiles::CampoExp;
using casefiles::EditorExpediente;
using casefiles::VarianteExpediente;
using testing_support::ScriptedMessages;
using vista_prueba::VistaPrueba;
QString u(const char* s) { return QString::fromUtf8(s); }

// Company 7 of the lines tests with the persons of its clients; case file
// 100 holds lines 1, 2 and 5; case file 101 has none.
struct Lineas : expediente_prueba::Expediente {
  Lineas() {
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) "
                        "VALUES ('N20',0,'GARCIA','PEREZ','ANA'), ('N30',0,'LOPEZ','RUIZ','BEA')");
    for (int lin : {1, 2, 5}) linea(100, lin, 1, 10.25);
    expediente(101, 0);
  }
};

// An editor of the kind on case file `numero`, with the lines' pickers
// answering without a list.
struct Ventana {
  VistaPrueba v;
  EditorExpediente ed;
  explicit Ventana(const VarianteExpediente& variante, int numero)
      : ed(v, variante, vista_prueba::ganchos()) {
    ed.GanchosLineas(expediente_prueba::Expediente::ganchos());
    ed.Carga();
    ed.Colocate(numero);
    ed.EmpleadoDefecto = 1;
  }
  casefiles::PantallaExpediente::Lineas& l() { return v.pantalla.lineas; }
  casefiles::CamposLineaExp& c() { return v.pantalla.lineas.campos; }
};

const VarianteExpediente variantes[] = {VarianteExpediente::ClasicoG(), VarianteExpediente::Formulario_()};

TEST(LineasEditor, NumbersEntryOneAfterAnotherAndTheToolbarInBothWindows) {
  for (const VarianteExpediente& var : variantes) {
    Lineas e;
    ScriptedMessages m;
    Ventana w(var, 100);
    // Browsing: the grid listed and enabled, the header off, Add, Modify and
    // Delete on, Save off, the payments on account on.
    ASSERT_EQ(w.l().filas.size(), 3u);
    EXPECT_TRUE(w.l().gridHabilitado);
    EXPECT_FALSE(w.l().fraLinVisible);
    EXPECT_TRUE(w.v.pantalla.cmdCargarVisible);
    EXPECT_FALSE(w.v.pantalla.Habilitado(CampoCab::txtExpediente));
    EXPECT_EQ(w.v.pantalla.foco, CampoCab::Gexp);
    auto b = casefiles::EstadoBarraLineas(w.v.pantalla);
    EXPECT_TRUE(b.activa && b.anadir && b.modificar && b.borrar && b.entregas);
    EXPECT_FALSE(b.grabar);
    EXPECT_EQ(w.ed.MenuLineas(), (std::array<bool, 3>{true, true, true}));
    auto f = casefiles::EstadoBotonesLineasFormulario(w.v.pantalla);  // the form's four buttons
    EXPECT_TRUE(f.anadir && f.modificar && f.borrar && f.entregas);
    // Add: the entry with a new line's defaults, the grid and the actions off.
    w.ed.AnadeLinea();
    EXPECT_TRUE(w.l().fraLinVisible);
    EXPECT_FALSE(w.l().gridHabilitado);
    EXPECT_EQ(w.v.pantalla.acciones, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(w.l().foco, CampoExp::Fecha);
    EXPECT_EQ(w.c().fecha, QDate::currentDate());
    EXPECT_EQ(w.c().estado, 0);
    EXPECT_EQ(w.c().empleado, "1");
    EXPECT_EQ(w.c().ret, "S");  // the paying client bears withholding
    b = casefiles::EstadoBarraLineas(w.v.pantalla);
    EXPECT_TRUE(b.grabar);
    EXPECT_FALSE(b.anadir || b.modificar || b.borrar || b.entregas);
    EXPECT_EQ(w.ed.MenuLineas(), (std::array<bool, 3>{false, false, false}));
    f = casefiles::EstadoBotonesLineasFormulario(w.v.pantalla);
    EXPECT_FALSE(f.anadir || f.modificar || f.borrar || f.entregas);
    EXPECT_TRUE(f.grabar);
    // After 1, 2 and 5 the next is 6; a fresh line follows, the saved one current.
    for (int esperado : {6, 7}) {
      w.c().concepto = "0";
      w.c().descripcion = "LINEA " + QString::number(esperado);
      w.c().importe = 12.5;
      w.c().iva = 21;
      ASSERT_TRUE(w.ed.GrabaLinea());
      EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 100 AND Lin_lin = ? AND Lin_ldes = ?",
                         {esperado, "LINEA " + QString::number(esperado)}),
                1);
      ASSERT_GE(w.l().fila, 0);
      EXPECT_EQ(w.l().filas[size_t(w.l().fila)].lin, esperado);
      EXPECT_TRUE(w.l().fraLinVisible);
      EXPECT_TRUE(w.c().descripcion.isEmpty());
      EXPECT_EQ(w.c().empleado, "1");
      EXPECT_EQ(w.l().foco, CampoExp::Fecha);
    }
    // Back to browsing.
    w.ed.ModoLinea("B");
    EXPECT_FALSE(w.l().fraLinVisible);
    EXPECT_TRUE(w.l().gridHabilitado);
    EXPECT_EQ(w.v.pantalla.acciones, (std::array<bool, 3>{true, false, true}));
    // Modify the current line: the frame filled from it; the save returns to browsing.
    w.l().fila = 0;
    w.ed.ModificaLinea();
    ASSERT_TRUE(w.l().fraLinVisible);
    EXPECT_EQ(w.c().descripcion, "L");
    w.c().descripcion = "CAMBIADA";
    ASSERT_TRUE(w.ed.GrabaLinea());
    EXPECT_FALSE(w.l().fraLinVisible);
    EXPECT_EQ(e.valor("SELECT Lin_ldes FROM linexp WHERE Exp_num = 100 AND Lin_lin = 1").toString(), "CAMBIADA");
    EXPECT_EQ(w.l().filas[size_t(w.l().fila)].lin, 1);
  }
}

TEST(LineasEditor, AnEmptyGridAndDeleting) {
  Lineas e;
  ScriptedMessages m;
  Ventana w(VarianteExpediente::ClasicoG(), 101);
  EXPECT_TRUE(w.l().filas.empty());
  auto b = casefiles::EstadoBarraLineas(w.v.pantalla);
  EXPECT_TRUE(b.anadir);
  EXPECT_FALSE(b.modificar || b.borrar);
  EXPECT_EQ(w.ed.MenuLineas(), (std::array<bool, 3>{true, false, false}));
  // Modify and Delete do nothing at all, the grid's keys neither.
  w.ed.ModificaLinea();
  w.ed.BorraLinea();
  EXPECT_FALSE(w.l().fraLinVisible);
  EXPECT_TRUE(m.asked().empty());
  EXPECT_EQ(w.ed.TeclaGrid(Qt::Key_Delete, false), EditorExpediente::TeclaLineas::Ninguna);
  EXPECT_DOUBLE_EQ(w.l().totales.total, 0);
  // The first line is number 1.
  w.ed.TeclaGrid(Qt::Key_Insert, false);
  w.c().concepto = "0";
  w.c().descripcion = "PRIMERA";
  ASSERT_TRUE(w.ed.GrabaLinea());
  EXPECT_EQ(e.valor("SELECT Lin_lin FROM linexp WHERE Exp_num = 101").toInt(), 1);
  w.ed.ModoLinea("B");
  // Delete: the question (No the default), then the row.
  m.button(seam::No);
  w.ed.TeclaGrid(Qt::Key_Delete, false);
  EXPECT_EQ(m.last().text, u("¿ Está seguro de Borrar la Línea actual ?"));
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 101"), 1);
  m.button(seam::Yes);
  w.ed.BorraLinea();
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 101"), 0);
  EXPECT_TRUE(w.l().filas.empty());
  EXPECT_EQ(w.v.pantalla.foco, CampoCab::Gexp);
  // A case file pending invoicing refuses the commands with its state's text.
  m.allowUnscripted();
  w.v.pantalla.Cmbestado = 1;
  w.ed.AnadeLinea();
  EXPECT_FALSE(w.l().fraLinVisible);
  EXPECT_TRUE(m.last().text.startsWith(u("El Expediente está "))) << m.last().text.toStdString();
}

TEST(LineasEditor, ConceptsZeroAndTooLongTheFillAndTheTariffByWindow) {
  for (const VarianteExpediente& var : variantes) {
    Lineas e;
    ScriptedMessages m;
    m.allowUnscripted();
    e.concepto(4, "NO FACTURABLE", 7.5, 0, 10, "N");
    Ventana w(var, 101);
    w.ed.AnadeLinea();
    // "0": no lookup, nothing filled.
    w.c().concepto = "0";
    EXPECT_TRUE(w.ed.EnterLinea(CampoExp::Concepto));
    EXPECT_DOUBLE_EQ(w.c().importe, 0);
    // "12345": refused, emptied, the focus kept.
    w.c().concepto = "12345";
    EXPECT_FALSE(w.ed.EnterLinea(CampoExp::Concepto));
    EXPECT_EQ(m.last().text, u("El código del concepto no puede tener más de 4 dígitos."));
    EXPECT_TRUE(w.c().concepto.isEmpty());
    EXPECT_EQ(w.l().foco, CampoExp::Concepto);
    // A typed description: the classic window keeps it, the form replaces it.
    w.c().concepto = "4";
    w.c().descripcion = "MIA";
    w.ed.FocoConcepto("");
    EXPECT_TRUE(w.ed.EnterLinea(CampoExp::Concepto));
    EXPECT_EQ(w.c().descripcion, var.Formulario ? "NO FACTURABLE" : "MIA");
    EXPECT_DOUBLE_EQ(w.c().importe, 7.5);
    EXPECT_DOUBLE_EQ(w.c().iva, 10);
    EXPECT_EQ(w.c().factura, "N");  // the concept is not invoiced
    // The collaborator's tariff (type 4, procedure type 5) replaces the concept's prices.
    e.bd().execute("INSERT INTO Tarifas (Tar_Lin, Tar_CliT, Tar_Cexp, Tar_Ges, Tar_Importe, Tar_Tasa) "
                   "VALUES (1, 4, 1, 5, 80.25, 12.5)");
    w.c().concepto = "1";
    w.c().descripcion.clear();
    EXPECT_TRUE(w.ed.EnterLinea(CampoExp::Concepto));
    EXPECT_EQ(w.c().descripcion, "TRANSFERENCIA");
    EXPECT_DOUBLE_EQ(w.c().importe, 80.25);
    EXPECT_DOUBLE_EQ(w.c().tasa, 12.5);
    EXPECT_EQ(w.c().factura, "S");
  }
}

TEST(LineasEditor, SaveRulesOfEachWindow) {
  struct Caso {
    VarianteExpediente var;
    int estado;
    double importe, iva;
    int estadoPantalla;
    bool grabada;
    QString lfac, lest;
    double ivaGrabado;
  };
  const Caso casos[] = {
      // State 5 stores "N" in the classic window; the form has no state 5.
      {VarianteExpediente::ClasicoG(), 5, 50.5, 21, 0, true, "N", "5", 21},
      {VarianteExpediente::Formulario_(), 5, 50.5, 21, 0, false, "", "", 0},
      // Amount 0 stores rate 0.
      {VarianteExpediente::ClasicoG(), 3, 0, 21, 0, true, "S", "3", 0},
      {VarianteExpediente::Formulario_(), 3, 0, 21, 0, true, "S", "3", 0},
      // State 0 in a case file the list shows in state 1 is stored as 1.
      {VarianteExpediente::ClasicoG(), 0, 50.5, 21, 1, true, "S", "1", 21},
      {VarianteExpediente::Formulario_(), 0, 50.5, 21, 1, true, "S", "1", 21},
  };
  for (const Caso& c : casos) {
    Lineas e;
    ScriptedMessages m;
    m.allowUnscripted();
    Ventana w(c.var, 101);
    w.ed.AnadeLinea();
    w.c().concepto = "0";
    w.c().descripcion = "LINEA";
    w.c().importe = c.importe;
    w.c().iva = c.iva;
    w.c().estado = c.estado;
    w.v.pantalla.Cmbestado = c.estadoPantalla;
    EXPECT_EQ(w.ed.GrabaLinea(), c.grabada) << c.var.Formulario << " " << c.estado;
    if (!c.grabada) {
      EXPECT_EQ(m.last().text, u("Debe escoger un estado para la Línea de la duderea."));
      EXPECT_EQ(w.l().foco, CampoExp::Estado);
      EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 101"), 0);
      continue;
    }
    auto rs = e.bd().query("SELECT Lin_lfac, Lin_lest, lin_Iva FROM linexp WHERE Exp_num = 101");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0).toString().trimmed(), c.lfac) << c.var.Formulario << " " << c.estado;
    EXPECT_EQ(rs->value(1).toString().trimmed(), c.lest) << c.var.Formulario << " " << c.estado;
    EXPECT_DOUBLE_EQ(rs->value(2).toDouble(), c.ivaGrabado);
  }
  // A modified line with amount and fees 0 is filled again at saving in the
  // form only.
  for (const VarianteExpediente& var : variantes) {
    Lineas e;
    ScriptedMessages m;
    e.bd().execute("UPDATE linexp SET Lin_limp = 0, Lin_lcon = 2 WHERE Exp_num = 100 AND Lin_lin = 5");
    Ventana w(var, 100);
    w.l().fila = 2;
    w.ed.ModificaLinea();
    ASSERT_EQ(w.c().concepto, "2");
    ASSERT_TRUE(w.ed.GrabaLinea());
    EXPECT_DOUBLE_EQ(e.valor("SELECT Lin_limp FROM linexp WHERE Exp_num = 100 AND Lin_lin = 5").toDouble(),
                     var.Formulario ? 30 : 0);
  }
}

TEST(LineasEditor, FeesDateWarningNeverStopsTheEntry) {
  Lineas e;
  ScriptedMessages m;
  m.allowUnscripted();
  MMain::TasasACaja = true;
  e.bd().execute("INSERT INTO Caja (Caj_cod, Caj_Oper, FCierre) VALUES (1, 'C', ?)", {QDate(2021, 3, 20)});
  Ventana w(VarianteExpediente::ClasicoG(), 101);
  w.ed.AnadeLinea();
  w.c().fecha = QDate(2021, 3, 15);
  w.c().tasa = 20.5;
  EXPECT_TRUE(w.ed.EnterLinea(CampoExp::Tasas));
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().text, u("Está insertando una tasa con fecha 15/03/2021 y hay un cierre de caja con fecha 20/03/2021"));
  // After the close: no warning; the form warns at no Enter.
  w.c().fecha = QDate(2021, 3, 21);
  EXPECT_TRUE(w.ed.EnterLinea(CampoExp::Tasas));
  EXPECT_EQ(m.asked().size(), 1u);
  Ventana f(VarianteExpediente::Formulario_(), 101);
  f.ed.AnadeLinea();
  f.c().fecha = QDate(2021, 3, 15);
  EXPECT_TRUE(f.ed.EnterLinea(CampoExp::Tasas));
  EXPECT_EQ(m.asked().size(), 1u);
  MMain::TasasACaja = false;
}

TEST(LineasEditor, TotalsWithholdingRatesSeriesBAndPaymentsOnAccount) {
  for (const VarianteExpediente& var : variantes) {
    Lineas e;
    ScriptedMessages m;
    MMain::Ejercicio = "2021";
    e.linea(101, 1, 0, 100, "0", QDate(2021, 3, 1), 21, "S", 20);
    Ventana w(var, 101);
    const auto& t = w.l().totales;
    EXPECT_DOUBLE_EQ(t.importe, 100);
    EXPECT_DOUBLE_EQ(t.tasas, 20);
    EXPECT_DOUBLE_EQ(t.iva, 21);
    EXPECT_DOUBLE_EQ(t.retencion, 15);
    EXPECT_DOUBLE_EQ(t.total, 126);
    // A rate of 5 adds its amount and no tax; withholding "N" adds none.
    e.linea(101, 2, 0, 10.5, "0", QDate(2021, 3, 1), 5, "N");
    e.bd().execute("INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_Exp, Ent_Importe, Ent_Fecha) VALUES (1, 20, 101, 30.25, ?)",
                   {QDate(2021, 3, 2)});
    w.ed.CargaLineas(101, true);
    EXPECT_DOUBLE_EQ(t.importe, 110.5);
    EXPECT_DOUBLE_EQ(t.iva, 21);
    EXPECT_DOUBLE_EQ(t.retencion, 15);
    EXPECT_DOUBLE_EQ(t.total, 136.5);
    EXPECT_DOUBLE_EQ(t.entregas, 30.25);
    EXPECT_DOUBLE_EQ(t.totalE, 106.25);
    // A series of type "B": no tax, the withholding stays.
    w.v.pantalla.Txtserie = "B";
    w.ed.MuestraTotalesLineas();
    EXPECT_DOUBLE_EQ(t.iva, 0);
    EXPECT_DOUBLE_EQ(t.retencion, 15);
    EXPECT_DOUBLE_EQ(t.total, 115.5);
    // The payments on account: the window on the case file's paying client, then the totals.
    QStringList abiertas;
    w.ed.AbreEntregas = [&](const QString& origen, std::int32_t cliente, std::int32_t codigo, const QString& serie,
                            std::int16_t ejercicio) {
      abiertas << QString("%1 %2 %3 '%4' %5").arg(origen).arg(cliente).arg(codigo).arg(serie).arg(ejercicio);
      e.bd().execute("UPDATE Entregas SET Ent_Importe = 50 WHERE Ent_Exp = 101");
    };
    w.ed.EntregasExpediente();
    EXPECT_EQ(abiertas, QStringList{"E 20 101 '' 0"});
    EXPECT_DOUBLE_EQ(t.entregas, 50);
    EXPECT_EQ(w.v.pantalla.foco, CampoCab::Gexp);
    w.v.pantalla.txtExpediente.clear();
    w.ed.EntregasExpediente();
    EXPECT_EQ(abiertas.size(), 1);
    MMain::Ejercicio.clear();
  }
}

TEST(LineasEditor, BoxesKeysHelpLineAndTime) {
  Lineas e;
  ScriptedMessages m;
  Ventana w(VarianteExpediente::ClasicoG(), 100);
  w.ed.FocoLineas();
  EXPECT_EQ(w.ed.P().Lblmensa, u("[Ins] Añadir. [Enter] Modificar. [Supr] Borrar  | [F3] Visualizar Duderea | "
                                 "[F8] Cerrar Exp. [F9] Duderear Exp."));
  // The keypad's "+" and "-" only while the case-file toolbar's next and previous are on.
  using T = EditorExpediente::TeclaLineas;
  EXPECT_EQ(w.ed.TeclaGrid(Qt::Key_Plus, true), T::Ninguna);
  w.ed.P().lineas.siguiente = w.ed.P().lineas.anterior = true;
  EXPECT_EQ(w.ed.TeclaGrid(Qt::Key_Plus, true), T::Siguiente);
  EXPECT_EQ(w.ed.TeclaGrid(Qt::Key_Minus, true), T::Anterior);
  EXPECT_EQ(w.ed.TeclaGrid(Qt::Key_Plus, false), T::Ninguna);
  // Enter modifies.
  EXPECT_EQ(w.ed.TeclaGrid(Qt::Key_Return, false), T::Modificar);
  EXPECT_TRUE(w.l().fraLinVisible);
  // The VAT box in the tab order only while the amount is not 0.
  w.ed.CambiaImporte(0);
  EXPECT_FALSE(w.ed.P().lineas.ivaEnTabulacion);
  w.ed.CambiaImporte(0.5);
  EXPECT_TRUE(w.ed.P().lineas.ivaEnTabulacion);
  // F2: the next free concept code, no check.
  w.ed.F2Concepto();
  EXPECT_EQ(w.c().concepto, "4");
  EXPECT_TRUE(m.asked().empty());
  // Withholding's Enter: without time control it saves, with it the time box comes.
  w.c().concepto = "1";
  w.c().descripcion = "CON TIEMPO";
  MMain::ControlTiempo = true;
  EXPECT_FALSE(w.ed.EnterLinea(CampoExp::Retencion));
  EXPECT_TRUE(w.l().tiempoVisible);
  EXPECT_EQ(w.l().foco, CampoExp::Tiempo);
  EXPECT_EQ(e.cuenta("linexp WHERE Lin_ldes = 'CON TIEMPO'"), 0);
  w.c().tiempo = 1.5;
  EXPECT_FALSE(w.ed.EnterLinea(CampoExp::Tiempo));
  EXPECT_EQ(e.cuenta("linexp WHERE Lin_ldes = 'CON TIEMPO' AND lin_Tiempo = 1.5"), 1);
  MMain::ControlTiempo = false;
  w.ed.SaleTiempo();
  EXPECT_EQ(w.ed.P().lineas.anchoEstado, 1905);
  w.ed.ModificaLinea();
  w.c().descripcion = "SIN TIEMPO";
  EXPECT_FALSE(w.ed.EnterLinea(CampoExp::Retencion));
  EXPECT_EQ(e.cuenta("linexp WHERE Lin_ldes = 'SIN TIEMPO'"), 1);
  // The state texts of each window.
  EXPECT_EQ(EditorExpediente::EstadosLinea(false).size(), 6);
  EXPECT_EQ(EditorExpediente::EstadosLinea(false)[5], "5 - Terminado");
  EXPECT_EQ(EditorExpediente::EstadosLinea(true).size(), 5);
  EXPECT_EQ(EditorExpediente::TextoEstadoLinea("4", false), "Impedimento");
  EXPECT_EQ(EditorExpediente::TextoEstadoLinea("4", true), "4");
  EXPECT_EQ(EditorExpediente::TextoEstadoLinea("5", false), "Terminado");
}

TEST(LineasEditor, AWriteThatFailsKeepsTheTypedLineInTheEntry) {
  Lineas e;
  ScriptedMessages m;
  m.allowUnscripted();
  Ventana w(VarianteExpediente::ClasicoG(), 100);
  w.ed.AnadeLinea();
  w.c().concepto = "0";
  w.c().descripcion = "NO SE PIERDE";
  w.c().importe = 33.5;
  e.bd().execute("DROP TABLE linexp");
  EXPECT_FALSE(w.ed.GrabaLinea());
  EXPECT_FALSE(m.asked().empty());
  EXPECT_EQ(m.last().style & 0x70, 16);  // reported with the error icon
  EXPECT_TRUE(w.l().fraLinVisible);
  EXPECT_EQ(w.c().descripcion, "NO SE PIERDE");
  EXPECT_DOUBLE_EQ(w.c().importe, 33.5);
  EXPECT_EQ(w.v.pantalla.txtExpediente, "100");  // the window is not cleared
  EXPECT_TRUE(casefiles::EstadoBarraLineas(w.v.pantalla).grabar);
}

// Two workstations adding lines to one case file through the editor at once.
TEST(LineasEditor, TwoWorkstationsAddingLinesToOneCaseFileGetTwoNumbers) {
  Lineas e;
  QTemporaryDir dir;
  const int veces = 15;
  std::vector<std::unique_ptr<QProcess>> p;
  for (int i = 0; i < 2; ++i) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_LINEAS_EDITOR, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, dir.path(), "100",
                                           QString::number(veces)});
    ASSERT_TRUE(p.back()->waitForStarted());
  }
  QFile(dir.path() + "/sigue").open(QIODevice::WriteOnly);
  const std::vector<int> impresos = procesos_prueba::NumerosImpresos(p);
  const std::set<int> numeros(impresos.begin(), impresos.end());
  const int leidos = int(impresos.size());
  EXPECT_EQ(leidos, 2 * veces);
  EXPECT_EQ(int(numeros.size()), 2 * veces);
  EXPECT_EQ(*numeros.begin(), 6);
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 100"), 3 + 2 * veces);
}

}  // namespace

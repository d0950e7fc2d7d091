// Invoicing and closing the case file on screen, through the fake window:
// the refusals in order, what the invoicing routine is given (a recording
// routine), the date test and the invoice-data dialog, the reload and the
// clearing, the closing; one case file invoiced for real on the company,
// and a second window on it refused afterwards; the plate's vehicle
// import. Offscreen: the keys and the close button of Frmexpe, and its
// long-description panel.

#include "../ExpedientePrueba.h"
#include "VistaPrueba.h"
#include "casefiles/lines/DetExp.h"
#include "casefiles/Inicio.h"
#include "casefiles/classic/Frmexpe.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using casefiles::CampoCab;
using casefiles::EditorExpediente;
using casefiles::VarianteExpediente;
using testing_support::ScriptedMessages;
using vista_prueba::VistaPrueba;
QString u(const char* s) { return QString::fromUtf8(s); }

// Company 7 of the lines tests with the persons of its clients, the plate of
// case file 100 on file, and the two fee concepts 10 and 11.
// The working year is today's: the invoicing proposes today's date (a test of
// a working year before today sets its own).
struct Facturacion : expediente_prueba::Expediente {
  QString tipoPrevio = MMain::TipoExpediente, ejercicioPrevio = MMain::Ejercicio;
  Facturacion() {
    MMain::Ejercicio = QString::number(QDate::currentDate().year());
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) "
                        "VALUES ('N20',0,'GARCIA','PEREZ','ANA'), ('N30',0,'LOPEZ','RUIZ','BEA')");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo) VALUES ('1234ABC', 'SEAT', 'IBIZA')");
    bd().execute("UPDATE Expedien SET Exp_ref = '1234ABC', Exp_CAviso = 0, Exp_des = 'VENTA' WHERE Exp_num = 100");
    concepto(10, "HONORARIOS", 50, 0, 21);
    concepto(11, "HONORARIOS BIS", 50, 0, 21);
    MMain::TipoExpediente = "G";
  }
  ~Facturacion() {
    MMain::TipoExpediente = tipoPrevio;
    MMain::Ejercicio = ejercicioPrevio;
  }
  void estado(int est, const QDate& fin = {}, const QDate& ini = {}) {
    bd().execute("UPDATE Expedien SET Exp_est = ?, Exp_fin = ?, Exp_ini = ? WHERE Exp_num = 100",
                 {est, fin.isValid() ? QVariant(QDateTime(fin, QTime(0, 0))) : QVariant(),
                  ini.isValid() ? QVariant(QDateTime(ini, QTime(0, 0))) : QVariant()});
  }
  QString estados() {
    QStringList e;
    auto rs = bd().query("SELECT Lin_lest FROM linexp WHERE Exp_num = 100 ORDER BY Lin_lin");
    for (; !rs->eof(); rs->moveNext()) e << rs->value(0).toString().trimmed();
    return e.join(",");
  }
  QDate fin() {
    const QVariant v = valor("SELECT Exp_fin FROM Expedien WHERE Exp_num = 100");
    return v.isNull() ? QDate() : v.toDate();
  }
};

// An editor on case file 100 with a recording invoicing routine.
struct EnPantalla {
  VistaPrueba v;
  EditorExpediente ed{v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos()};
  std::vector<EditorExpediente::LlamadaDuderea> llamadas;
  std::function<void()> alDuderear;
  explicit EnPantalla(std::int32_t hono = 0, std::int32_t hono2 = 0) {
    ed.Carga();
    ed.Activa();
    ed.ConceptoHonorarios = hono;
    ed.ConceptoHonorarios2 = hono2;
    ed.RutinaDuderea = [this](const EditorExpediente::LlamadaDuderea& a, QStringList&) {
      llamadas.push_back(a);
      if (alDuderear) alDuderear();
      return true;
    };
    ed.Colocate(100);
  }
};

QVariant dialogo(const QString& tag, const QDate& fecha = {}, int nfac = 0, const QString& serie = "A") {
  return QVariantMap{{"Tag", tag}, {"TxtFecha", fecha}, {"TxtNfac", nfac}, {"Txtserie", serie}};
}

TEST(DudereaExpediente, TheRefusalsInOrderWriteNothing) {
  struct Caso {
    int estado;
    std::vector<std::pair<int, QString>> lineas;  // concept, state
    std::int32_t hono, hono2;
    const char* texto;  // "" passes to the routine
    int estilo;
  } casos[] = {
      {2, {}, 0, 0, "No se puede Duderear, el expediente está LIQUIDADO", 16},
      {5, {}, 10, 0, "No se puede Duderear, el expediente está ANULADO", 16},
      {0, {}, 0, 0, "El expediente no tiene lineas, No se puede Duderear", 64},
      {3, {{1, "0"}, {2, "0"}}, 10, 11, "No se puede Duderear el expediente. No existe el concepto Honorarios. ", 16},
      {0, {{1, "0"}, {11, "0"}}, 0, 11, "", 0},   // the second concept alone
      {0, {{10, "2"}, {1, "0"}}, 10, 11, "", 0},  // the first, on an invoiced line too
      {0, {{1, "3"}}, 0, 0, "", 0},               // no fee concept set: no search
  };
  for (const Caso& c : casos) {
    Facturacion e;
    ScriptedMessages m;
    e.estado(c.estado);
    int n = 0;
    for (const auto& [con, est] : c.lineas) e.linea(100, ++n, con, 10.05, est);
    EnPantalla s(c.hono, c.hono2);
    if (*c.texto) m.button(seam::Ok);
    const bool r = s.ed.Duderear(false);
    if (*c.texto) {
      EXPECT_FALSE(r) << c.texto;
      ASSERT_EQ(m.asked().size(), 1u) << c.texto;
      EXPECT_EQ(m.last().text, u(c.texto));
      EXPECT_EQ(m.last().style, c.estilo) << c.texto;
      EXPECT_TRUE(s.llamadas.empty()) << c.texto;
      EXPECT_FALSE(e.fin().isValid()) << c.texto;  // nothing written
      EXPECT_EQ(s.v.pantalla.txtExpediente, "100");
    } else {
      EXPECT_TRUE(r);
      EXPECT_EQ(s.llamadas.size(), 1u);
      EXPECT_TRUE(m.asked().empty());
    }
  }
}

TEST(DudereaExpediente, WithoutTheDialogTodayTheNextNumberTheLinesMarkedAndTheReload) {
  Facturacion e;
  ScriptedMessages m;
  e.linea(100, 1, 10, 100.05, "0");
  e.linea(100, 2, 2, 30.5, "3");
  e.linea(100, 3, 1, 0.5, "1");
  e.bd().execute("INSERT INTO linexp (Exp_num, Lin_lin, Lin_lcon, Lin_ldes, Lin_limp, Lin_lfac, Lin_lest) "
                 "VALUES (100, 4, 1, 'SIN DUDEREAR', 5, 'N', '0')");
  EnPantalla s(10, 0);
  s.alDuderear = [&] {
    // Inside the window's transaction: marked, closed today, state 1.
    EXPECT_EQ(e.estados(), "1,3,1,0");
    EXPECT_EQ(e.fin(), QDate::currentDate());
    EXPECT_EQ(e.valor("SELECT Exp_est FROM Expedien WHERE Exp_num = 100").toInt(), 1);
  };
  EXPECT_TRUE(s.ed.Duderear(false));
  ASSERT_EQ(s.llamadas.size(), 1u);
  const auto& a = s.llamadas[0];
  EXPECT_EQ(a.expediente, 100);
  EXPECT_EQ(a.fecha, QDate::currentDate());
  EXPECT_TRUE(a.ventanas);
  EXPECT_EQ(a.honorarios, 10);
  EXPECT_EQ(a.honorarios2, 0);
  EXPECT_EQ(a.tipoExpediente, "G");
  EXPECT_EQ(a.ejer, QDate::currentDate().year());
  EXPECT_EQ(a.nfac, 0);
  EXPECT_EQ(a.serie, "A");
  EXPECT_FALSE(a.primera);
  EXPECT_TRUE(s.v.ventanas.filter("frmFactExpe").isEmpty());
  // Not invoiced (state 1 as stored): the window shows it again, not cleared.
  EXPECT_EQ(s.v.pantalla.txtExpediente, "100");
  EXPECT_EQ(s.v.pantalla.Cmbestado, 1);
  EXPECT_EQ(s.v.pantalla.txtFFin, QDate::currentDate());
  // Invoiced by the routine: reloaded in state 2, then the window is cleared.
  s.alDuderear = [&] { e.bd().execute("UPDATE Expedien SET Exp_est = 2 WHERE Exp_num = 100"); };
  s.v.pantalla.txtFFin = QDate(2021, 4, 1);  // an end date on screen is kept
  e.bd().execute("UPDATE Expedien SET Exp_fin = ? WHERE Exp_num = 100", {QDateTime(QDate(2021, 4, 1), QTime(0, 0))});
  EXPECT_TRUE(s.ed.Duderear(false));
  EXPECT_EQ(e.fin(), QDate(2021, 4, 1));
  EXPECT_TRUE(s.v.pantalla.txtExpediente.isEmpty());
  EXPECT_EQ(s.v.pantalla.foco, CampoCab::txtExpediente);
  EXPECT_EQ(s.v.lineas.back(), 0);
}

TEST(DudereaExpediente, TheDialogItsSeriesWrittenBackAndTheDateTest) {
  Facturacion e;
  ScriptedMessages m;
  e.linea(100, 1, 1, 100.05, "0", QDate(2021, 5, 10));
  EnPantalla s;
  auto& cola = s.v.resultados["frmFactExpe"];
  // Left without accepting: nothing written, no invoice.
  cola << dialogo("0");
  EXPECT_FALSE(s.ed.Duderear(true));
  EXPECT_EQ(s.v.ventanas.filter("frmFactExpe").value(0), "frmFactExpe resultado Nser=A");
  EXPECT_TRUE(s.llamadas.empty());
  EXPECT_EQ(e.estados(), "0");
  // Dated before a line: refused and asked again; the series the dialog
  // changed is the case file's at once; then left.
  cola << dialogo("1", QDate(2021, 5, 1), 0, "B") << dialogo("0");
  m.button(seam::Ok);
  EXPECT_FALSE(s.ed.Duderear(true));
  EXPECT_EQ(m.last().text, EditorExpediente::TextoLineasPosteriores());
  EXPECT_EQ(m.last().style, 16);
  EXPECT_EQ(e.valor("SELECT Exp_Serie FROM Expedien WHERE Exp_num = 100").toString(), "B");
  EXPECT_EQ(s.v.pantalla.Txtserie, "B");
  EXPECT_EQ(s.v.ventanas.filter("frmFactExpe").value(2), "frmFactExpe resultado Nser=B");
  EXPECT_TRUE(s.llamadas.empty());
  EXPECT_EQ(e.estados(), "0");
  // Before an invoice of its series and year (invoices of other series do
  // not count), then accepted with its number.
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec) VALUES ('B', 2021, 3, 20, ?), "
                 "('A', 2021, 9, 20, ?)",
                 {QDateTime(QDate(2021, 6, 10), QTime(0, 0)), QDateTime(QDate(2021, 12, 1), QTime(0, 0))});
  cola << dialogo("1", QDate(2021, 6, 1), 0, "B") << dialogo("1", QDate(2021, 6, 10), 7, "B");
  m.button(seam::Ok);
  EXPECT_TRUE(s.ed.Duderear(true));
  EXPECT_EQ(m.last().text, EditorExpediente::TextoDudereasPosteriores());
  ASSERT_EQ(s.llamadas.size(), 1u);
  EXPECT_EQ(s.llamadas[0].fecha, QDate(2021, 6, 10));
  EXPECT_EQ(s.llamadas[0].ejer, 2021);
  EXPECT_EQ(s.llamadas[0].nfac, 7);
  EXPECT_EQ(s.llamadas[0].serie, "B");
  EXPECT_EQ(e.estados(), "1");
}

TEST(DudereaExpediente, WithoutTheDialogTheDatePromptAndItsEnd) {
  Facturacion e;
  ScriptedMessages m;
  const QDate manana = QDate::currentDate().addDays(1);
  MMain::Ejercicio = QString::number(manana.year());  // tomorrow may open the next year
  e.linea(100, 1, 1, 100.05, "0", manana);
  EnPantalla s;
  // Today is before the line: the prompt; "-1" ends with nothing written.
  m.button(seam::Ok).text("-1");
  EXPECT_FALSE(s.ed.Duderear(false));
  EXPECT_EQ(m.asked()[1].kind, seam::Request::Kind::Input);
  EXPECT_EQ(m.asked()[1].text, u("Fecha de la Duderea:"));
  EXPECT_TRUE(s.llamadas.empty());
  EXPECT_EQ(e.estados(), "0");
  // A date that is no date, then the line's date.
  m.button(seam::Ok).text("31/02/2021").button(seam::Ok).text(manana.toString("dd/MM/yyyy"));
  EXPECT_TRUE(s.ed.Duderear(false));
  EXPECT_EQ(m.asked()[4].text, u("Fecha incorrecta."));
  ASSERT_EQ(s.llamadas.size(), 1u);
  EXPECT_EQ(s.llamadas[0].fecha, manana);
}

// An invoice dated after the working year would land in a year the program
// cannot reach: refused and asked again, by the dialog and by the prompt
// that follows today's date when today lies after the working year.
TEST(DudereaExpediente, ADateAfterTheWorkingYearIsRefusedAndAskedAgain) {
  Facturacion e;
  ScriptedMessages m;
  MMain::Ejercicio = "2021";
  e.linea(100, 1, 1, 100.05, "0", QDate(2021, 5, 10));
  EnPantalla s;
  auto& cola = s.v.resultados["frmFactExpe"];
  cola << dialogo("1", QDate(2022, 1, 10), 0, "A") << dialogo("1", QDate(2021, 12, 30), 0, "A");
  m.button(seam::Ok);
  EXPECT_TRUE(s.ed.Duderear(true));
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().text, EditorExpediente::TextoAnioSuperior());
  ASSERT_EQ(s.llamadas.size(), 1u);
  EXPECT_EQ(s.llamadas[0].ejer, 2021);
  if (QDate::currentDate().year() > 2021) {
    e.bd().execute("UPDATE linexp SET Lin_lest = '0' WHERE Exp_num = 100");
    e.bd().execute("UPDATE Expedien SET Exp_est = 0 WHERE Exp_num = 100");
    m.clear();
    m.button(seam::Ok).text(QDate::currentDate().toString("dd/MM/yyyy")).button(seam::Ok).text("30/12/2021");
    EXPECT_TRUE(s.ed.Duderear(false));
    ASSERT_EQ(m.asked().size(), 4u);
    EXPECT_EQ(m.asked()[0].text, EditorExpediente::TextoAnioSuperior());
    EXPECT_EQ(m.asked()[1].kind, seam::Request::Kind::Input);
    EXPECT_EQ(m.asked()[2].text, EditorExpediente::TextoAnioSuperior());
    ASSERT_EQ(s.llamadas.size(), 2u);
    EXPECT_EQ(s.llamadas[1].fecha, QDate(2021, 12, 30));
    EXPECT_EQ(s.llamadas[1].ejer, 2021);
  }
}

TEST(DudereaExpediente, AnErrorIsReportedAndUndoesTheStep) {
  Facturacion e;
  ScriptedMessages m;
  e.linea(100, 1, 1, 100.05, "0");
  EnPantalla s;
  s.ed.RutinaDuderea = [](const EditorExpediente::LlamadaDuderea&, QStringList&) -> bool {
    throw db::Error(1, "LA SERIE ESTA BLOQUEADA");
  };
  m.button(seam::Ok);
  EXPECT_FALSE(s.ed.Duderear(false));
  EXPECT_EQ(m.last().text, "LA SERIE ESTA BLOQUEADA");
  EXPECT_EQ(m.last().style, 16);
  EXPECT_EQ(e.estados(), "0");
  EXPECT_FALSE(e.fin().isValid());
  EXPECT_EQ(s.v.pantalla.txtExpediente, "100");
}

TEST(DudereaExpediente, ClosingRefusalsQuestionsAndTheLines) {
  const QDate hoy = QDate::currentDate();
  struct Caso {
    int estado;
    QDate fin, ini;
    bool lineas, liquidadas;
    std::vector<int> respuestas;  // buttons, in order
    const char* aviso;            // "" closes
    QString resultado;            // the lines afterwards
  } casos[] = {
      {0, {}, {}, false, false, {seam::Ok}, "El expediente no tiene lineas, No se puede Cerrar.", ""},
      {2, {}, {}, true, false, {seam::Ok}, "El expediente ya está Dudereado y Cerrado", "0,5,3"},
      {1, hoy, {}, true, false, {seam::Ok}, "El expediente ya está Cerrado", "0,5,3"},
      {1, QDate(2021, 4, 1), {}, true, false, {seam::No}, "-", "0,5,3"},
      {0, {}, hoy.addDays(1), true, false, {seam::Ok}, "La fecha de inicio es superior a la fecha actual", "0,5,3"},
      {5, QDate(2021, 4, 1), {}, true, false, {seam::Yes}, "", "1,5,1"},
      {0, {}, {}, true, true, {seam::Yes}, "", "1,5,1,2"},
      {0, {}, {}, true, true, {seam::No}, "", "1,5,1,1"},
  };
  for (const Caso& c : casos) {
    Facturacion e;
    ScriptedMessages m;
    e.estado(c.estado, c.fin, c.ini);
    if (c.lineas) {
      e.linea(100, 1, 1, 10.05, "0");
      e.linea(100, 2, 2, 10.05, "5");
      e.linea(100, 3, 3, 10.05, "3");
      if (c.liquidadas) e.linea(100, 4, 3, 10.05, "2");
    }
    EnPantalla s;
    for (int b : c.respuestas) m.button(b);
    const bool cerrado = s.ed.CerrarExpediente();
    EXPECT_EQ(e.estados(), c.resultado) << c.aviso;
    if (*c.aviso) {
      EXPECT_FALSE(cerrado) << c.aviso;
      if (QString(c.aviso) != "-") {
        EXPECT_EQ(m.last().text, u(c.aviso));
      }
      EXPECT_EQ(m.last().style, QString(c.aviso) == "-" ? 4 + 64 : 64) << c.aviso;
      EXPECT_EQ(s.v.pantalla.txtExpediente, "100");
      continue;
    }
    EXPECT_TRUE(cerrado);
    EXPECT_EQ(e.fin(), hoy);
    EXPECT_EQ(e.valor("SELECT Exp_est FROM Expedien WHERE Exp_num = 100").toInt(), 1);
    EXPECT_TRUE(s.v.pantalla.txtExpediente.isEmpty());
    EXPECT_EQ(s.v.pantalla.foco, CampoCab::txtExpediente);
    if (c.liquidadas) {
      EXPECT_EQ(m.last().text, EditorExpediente::TextoMantenerDudereadas());
      EXPECT_EQ(seam::defaultButtonOfStyle(m.last().style), seam::Yes);  // keep them, by default
    } else {
      EXPECT_EQ(m.last().text, u("El expediente ya está cerrado; ¿Desea Cerrarlo con la fecha actual?"));
    }
  }
}

// Two windows on one case file: one invoices it through the invoicing
// routine (the invoice and its lines written, the case file's lines and the
// case file settled, the window cleared); the other, still showing it in
// progress, is refused and writes nothing.
TEST(DudereaExpediente, InvoicedForRealThenRefusedInTheOtherWindow) {
  Facturacion e;
  ScriptedMessages m;
  e.linea(100, 1, 10, 100.05, "0", QDate(2021, 5, 2));
  e.linea(100, 2, 2, 30.5, "0", QDate(2021, 5, 3));
  e.linea(100, 3, 3, 7.25, "3", QDate(2021, 5, 3));
  VistaPrueba v1, v2;
  EditorExpediente ed1(v1, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  EditorExpediente ed2(v2, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  for (EditorExpediente* ed : {&ed1, &ed2}) {
    ed->Carga();
    ed->Activa();
    ed->ConceptoHonorarios = 10;
    ed->Colocate(100);
  }
  v1.resultados["frmFactExpe"] << dialogo("1", QDate(2021, 6, 1), 0, "A");
  EXPECT_TRUE(ed1.Duderear(true));
  EXPECT_EQ(e.estados(), "2,2,3");
  EXPECT_EQ(e.valor("SELECT Exp_est FROM Expedien WHERE Exp_num = 100").toInt(), 2);
  EXPECT_EQ(e.valor("SELECT Exp_nfac FROM Expedien WHERE Exp_num = 100").toString().trimmed(), "1");
  EXPECT_EQ(e.valor("SELECT Exp_FacEjer FROM Expedien WHERE Exp_num = 100").toInt(), 2021);
  EXPECT_EQ(e.fin(), QDate::currentDate());
  EXPECT_EQ(e.cuenta("CabFac WHERE Serie = 'A' AND Ejer = 2021 AND Fac_cod = 1 AND Cli_cod = 20"), 1);
  EXPECT_EQ(e.cuenta("LinFac WHERE Serie = 'A' AND Ejer = 2021 AND Fac_cod = 1 AND Lin_exp = 100 AND Con_cod <> 0"),
            2);
  EXPECT_DOUBLE_EQ(e.valor("SELECT SUM(Fac_bas) FROM LinFac WHERE Fac_cod = 1 AND Serie = 'A'").toDouble(), 130.55);
  EXPECT_TRUE(v1.pantalla.txtExpediente.isEmpty());
  EXPECT_TRUE(m.asked().empty());
  // The other window still shows it in progress.
  EXPECT_EQ(v2.pantalla.Cmbestado, 0);
  m.button(seam::Ok);
  EXPECT_FALSE(ed2.Duderear(false));
  EXPECT_EQ(m.last().text, u("No se puede Duderear, el expediente está LIQUIDADO"));
  EXPECT_EQ(e.cuenta("CabFac"), 1);
  EXPECT_EQ(e.estados(), "2,2,3");
  m.button(seam::Yes).button(seam::Ok);  // keep the invoiced lines; then refused
  EXPECT_FALSE(ed2.CerrarExpediente());
  EXPECT_EQ(m.last().text, u("El expediente ya está Dudereado y Cerrado"));
  EXPECT_EQ(e.estados(), "2,2,3");
}

TEST(DudereaExpediente, ThePlatesVehicleImport) {
  Facturacion e;
  ScriptedMessages m;
  VistaPrueba v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.Carga();
  v.pantalla.txtCodCli = "20";
  v.pantalla.txtMatricula = "OTRA";
  // Left without a vehicle: nothing changes.
  EXPECT_TRUE(ed.TeclaCaja(CampoCab::txtMatricula, Qt::Key_F12, {}, false));
  EXPECT_EQ(v.ventanas, QStringList{"frmImpVeh resultado"});
  EXPECT_EQ(v.pantalla.txtMatricula, "OTRA");
  // A plate imported: the plate's Enter (found, a client: on to the next
  // box), then the vehicle card on it.
  v.resultados["frmImpVeh"] << QString("1234ABC");
  EXPECT_TRUE(ed.TeclaCaja(CampoCab::txtMatricula, Qt::Key_F12, {}, false));
  EXPECT_EQ(v.pantalla.txtMatricula, "1234ABC");
  EXPECT_EQ(v.pantalla.txtMarca, "SEAT");
  EXPECT_EQ(v.ventanas.last(), "Frmrefer modal Dato=1234ABC");
  EXPECT_EQ(v.pantalla.mueveFoco, casefiles::PantallaExpediente::Mueve::Siguiente);
}

// The opener table's value-returning entries: a recording stand-in, and
// the stand-in window for a name not registered.
TEST(DudereaExpediente, TheOpenerTableHandsAValueBack) {
  ScriptedMessages m;
  auto guardadas = casefiles::AperturasExpedientes();
  QStringList abiertas;
  casefiles::AperturasExpedientes().ConResultado["frmImpVeh"] = [&](const Duderea::Propiedades& p) {
    abiertas << "frmImpVeh" + QString::number(p.size());
    return QVariant(QString("9999ZZZ"));
  };
  EXPECT_EQ(casefiles::AbreVentanaResultado("frmImpVeh").toString(), "9999ZZZ");
  EXPECT_EQ(abiertas, QStringList{"frmImpVeh0"});
  m.button(seam::Ok);
  EXPECT_FALSE(casefiles::AbreVentanaResultado("frmNoHay").isValid());
  EXPECT_TRUE(m.last().text.contains("frmNoHay"));
  casefiles::AperturasExpedientes() = guardadas;
}

void suelta(QWidget* w, int tecla) {
  QKeyEvent k(QEvent::KeyRelease, tecla, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &k);
}

// The classic window: F9 and F10 invoice, F8 presses CmdCerrar; the
// long-description panel shows a description of 41 characters, not one of 40.
TEST(DudereaExpediente, FrmexpeKeysCloseButtonAndTheLongDescription) {
  Facturacion e;
  ScriptedMessages m;
  m.allowUnscripted();
  e.linea(100, 1, 1, 100.05, "0");
  auto guardadas = casefiles::AperturasExpedientes();
  int dialogos = 0;
  casefiles::AperturasExpedientes().ConResultado["frmFactExpe"] = [&dialogos](const Duderea::Propiedades&) {
    ++dialogos;
    return dialogo("0");
  };
  QPointer<casefiles::Frmexpe> w = casefiles::Frmexpe::Abre("G", true);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->CmdCerrar->text(), "Cerrar Expediente");
  EXPECT_FALSE(w->CmdCerrar->isEnabled());
  std::vector<EditorExpediente::LlamadaDuderea> llamadas;
  w->Editor().RutinaDuderea = [&](const EditorExpediente::LlamadaDuderea& a, QStringList&) {
    llamadas.push_back(a);
    return true;
  };
  w->resize(1100, 720);
  w->show();
  w->Colocate(100);
  QApplication::processEvents();
  EXPECT_TRUE(w->CmdCerrar->isEnabled());
  suelta(w, Qt::Key_F10);  // the dialog, left
  EXPECT_EQ(dialogos, 1);
  // ToolExp's "Duderear" is the same invoicing with the dialog.
  ASSERT_TRUE(w->BotonExp(8)->isEnabled());
  w->BotonExp(8)->trigger();
  EXPECT_EQ(dialogos, 2);
  EXPECT_TRUE(llamadas.empty());
  suelta(w, Qt::Key_F9);
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(llamadas[0].nfac, 0);
  EXPECT_EQ(w->Cmbestado->currentIndex(), 1);
  m.button(seam::Ok);
  suelta(w, Qt::Key_F8);
  EXPECT_EQ(m.last().text, u("El expediente ya está Cerrado"));
  // The long description.
  auto* des = w->Fichas->findChild<QLineEdit*>("Txtdes");
  ASSERT_TRUE(des);
  des->setText(QString(40, 'D'));
  w->MuestraDescripcionLarga();
  EXPECT_FALSE(w->FraGrande->isVisible());
  des->setText(QString(41, 'D'));
  QFocusEvent entra(QEvent::FocusIn);
  QCoreApplication::sendEvent(des, &entra);
  QApplication::processEvents();
  EXPECT_TRUE(w->FraGrande->isVisible());
  EXPECT_EQ(w->Txtgrande->text(), QString(41, 'D'));
  EXPECT_EQ(w->FraGrande->height(), 1095 / 15);
  auto* grid = w->Fichas->findChild<QWidget*>("Gexp");
  ASSERT_TRUE(grid);
  EXPECT_EQ(w->FraGrande->y() + w->FraGrande->height(), grid->mapTo(w, QPoint(0, 0)).y() + grid->height());
  EXPECT_EQ(w->findChildren<QWidget*>("FraGrande").size(), 1);  // one panel, the window's
  EXPECT_TRUE(w->grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmexpe_descripcion.png"));
  QFocusEvent sale(QEvent::FocusOut);
  QCoreApplication::sendEvent(des, &sale);
  EXPECT_FALSE(w->FraGrande->isVisible());
  w->close();
  QApplication::processEvents();
  casefiles::AperturasExpedientes() = guardadas;
}

}  // namespace

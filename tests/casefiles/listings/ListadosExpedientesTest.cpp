// The four case-file listings: statistics of procedures (counts once per case
// file, sums over the lines, the breakdown's states), case files by state (the
// eleven items, the line dates of the report, the advisory kind), totals of
// case files (the eight selection rules, the payments, the breakdown, the six
// reports, a failed build printing nothing) and control of time (by client
// and by employee, the grouped row, both range messages). Each prints its PDF
// through the shipped definitions.

#include "ListadosPrueba.h"
#include "casefiles/Inicio.h"
#include "casefiles/listings/VentanasListadosExpedientes.h"
#include "foundation/TorRCom.h"
#include "output/PalabrasPdf.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using namespace casefiles::listados_exp;
using listados_prueba::ConInformes;
using testing_support::ScriptedMessages;

QString u(const char* s) { return QString::fromUtf8(s); }

void contiene(const QString& texto, std::initializer_list<const char*> partes) {
  const QString t = texto.simplified();
  for (const char* p : partes) EXPECT_TRUE(t.contains(u(p))) << p << "\n" << t.toStdString();
}

void captura(QWidget& w, const char* nombre) {
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/" + nombre));
}

}  // namespace

// ---- statistics of procedures ---------------------------------------------------

TEST(EstadisticasGestiones, CountsEachCaseFileOnceAndSumsItsLines) {
  ConInformes e;
  ScriptedMessages msgs;
  FrmLEstGes w(nullptr, QDate(2021, 3, 2));
  EXPECT_EQ(w.windowTitle(), u("Impresión de Estadisticas de Gestiones"));
  EXPECT_EQ(w.TIni->text(), "1");
  EXPECT_EQ(w.TFin->text(), "999999");
  EXPECT_EQ(w.FIni->Value(), QDate(2021, 3, 2));
  EXPECT_EQ(w.txtGesFin->text(), "999");
  EXPECT_EQ(w.Lstest->currentItem()->text(), "9 - Todos");
  EXPECT_FALSE(w.Lstest->isEnabled());
  captura(w, "casefiles_frmlestges.png");
  // Case files 1 (three lines) and 2 (one line): one row, NGes 2, the four lines summed.
  w.FIni->setValue(QDate(2021, 3, 1));
  ASSERT_TRUE(w.Listar(false)) << (msgs.asked().empty() ? "" : msgs.last().text.toStdString());
  EXPECT_EQ(EstGes::TablaResumen(), "PC01LEstGes");
  EXPECT_EQ(e.cuenta("PC01LEstGes"), 1);
  EXPECT_EQ(e.valor("SELECT NGes FROM PC01LEstGes").toInt(), 2);
  EXPECT_NEAR(e.valor("SELECT Honorarios FROM PC01LEstGes").toDouble(), 170.75, 1e-9);
  EXPECT_NEAR(e.valor("SELECT Tasas FROM PC01LEstGes").toDouble(), 60.15, 1e-9);
  EXPECT_EQ(e.informes.Informe(), "LEstGesSql.rpt");
  contiene(e.informes.Texto(), {"7 - EMPRESA DE PRUEBA", "Meses 03 a 03", "AGENTE TREINTA ANA", "TRANSFERENCIA",
                                "170,75", "60,15"});
  // A period without case files.
  w.FIni->setValue(QDate(2019, 1, 1));
  w.FFin->setValue(QDate(2019, 1, 31));
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.Listar(false));
  EXPECT_EQ(msgs.last().text, u("No hay datos que cumplan la condición"));
}

TEST(EstadisticasGestiones, TheBreakdownFollowsTheChosenState) {
  ConInformes e;
  ScriptedMessages msgs;
  EstGes g(QDate(2021, 12, 31));
  g.FIni = QDate(2021, 1, 1);
  g.chkDesglose = true;
  g.ClickDesglose();
  EXPECT_EQ(g.estado, 0);
  EXPECT_TRUE(g.LstestActiva());
  ASSERT_TRUE(g.Listar(false));
  EXPECT_EQ(e.informes.Informe(), "LEstDGesSql.rpt");
  EXPECT_EQ(e.columna("SELECT Exp_num FROM PC01LEstDGes"), QStringList({"2"}));
  EXPECT_EQ(e.valor("SELECT Estado FROM PC01LEstDGes").toString(), "EN CURSO");
  const std::pair<int, QStringList> casos[] = {
      {9, {"1", "2", "3", "4", "5", "6", "7"}}, {8, {"6"}}, {6, {"3"}}, {2, {"4"}}};
  for (const auto& [estado, numeros] : casos) {
    g.estado = estado;
    ASSERT_EQ(g.Construye(), numeros.size()) << estado;
    EXPECT_EQ(e.columna("SELECT Exp_num FROM PC01LEstDGes ORDER BY Exp_num"), numeros) << estado;
  }
  g.estado = 9;
  g.Construye();
  EXPECT_EQ(e.valor("SELECT Estado FROM PC01LEstDGes WHERE Exp_num = 6").toString(), "FIN INDETERMINADO");
  EXPECT_EQ(e.valor("SELECT Estado FROM PC01LEstDGes WHERE Exp_num = 3").toString(), "Document. en Admon");
  EXPECT_EQ(e.valor("SELECT NGes FROM PC01LEstDGes WHERE Exp_num = 1").toInt(), 0);
  // A procedure of 44 characters beside its code prints whole, never "###".
  e.bd().execute(u("UPDATE Gestiones SET Ges_des = 'TRANSFERENCIA DE VEHÍCULO ENTRE PARTICULARES' WHERE Ges_cod = 1"));
  ASSERT_TRUE(g.Listar(false));
  const QString t = e.informes.Texto();
  EXPECT_FALSE(t.contains("###")) << t.toStdString();
  contiene(t, {"TRANSFERENCIA", "VEHÍCULO", "ENTRE", "PARTICULARES"});
  e.informes.Captura("casefiles_desglose_gestion_44");
  g.chkDesglose = false;
  g.ClickDesglose();
  EXPECT_EQ(g.estado, 9);
}

TEST(EstadisticasGestiones, RangeRulesStopTheRunWithTheirMessage) {
  ConInformes e;
  ScriptedMessages msgs;
  EstGes g;
  g.TIni = "10";
  g.TFin = "5";
  msgs.button(seam::Ok);
  EXPECT_FALSE(g.Listar(false));
  EXPECT_EQ(msgs.last().text, u("El Nº de Colaborador final Es Inferior al Colaborador Inicial"));
  EXPECT_TRUE(g.TFin.isEmpty());
  EXPECT_EQ(g.foco, EstGes::TFinF);
  g.TFin = "999999";
  g.txtGesIni = "20";
  g.txtGesFin = "3";
  msgs.button(seam::Ok);
  EXPECT_FALSE(g.Listar(false));
  EXPECT_EQ(msgs.last().text, u("La Gestión Inicial no puede ser superior a la Final"));
  EXPECT_EQ(g.foco, EstGes::GesIniF);
  EXPECT_FALSE(e.bd().tableExists("PC01LEstGes"));
  // A cancelled pick keeps the focus in the empty field.
  Ganchos().Colaborador = [](const QString&) { return QString(); };
  g.TIni.clear();
  EXPECT_FALSE(g.ValidaCampos(1, false));
  EXPECT_EQ(g.foco, EstGes::TIniF);
  Ganchos() = {};
}

// ---- case files by state --------------------------------------------------------

TEST(ExpedientesPorEstado, TheElevenItemsAndTheLineDatesOfTheReport) {
  ConInformes e;
  ScriptedMessages msgs;
  Frmlexpest w;
  EXPECT_EQ(w.Txtnum1->text(), "999999999");
  EXPECT_EQ(w.Txtfec0->Value(), QDate(2021, 1, 1));
  EXPECT_EQ(w.Txtfec1->Value(), QDate(2021, 12, 31));
  EXPECT_EQ(w.Lstest->currentItem()->text(), "0 - En curso.");
  EXPECT_FALSE(w.chkEstado->isEnabled());
  EXPECT_FALSE(w.Txtfec2->isEnabled());
  captura(w, "casefiles_frmlexpest.png");
  ASSERT_TRUE(w.Listar(false));
  EXPECT_EQ(e.informes.Informe(), "LExpEstSqlOrd.rpt");
  EXPECT_EQ(e.columna("SELECT Exp_num FROM PC01LexpEst"), QStringList({"2"}));
  EXPECT_TRUE(w.Desactiva);  // a printer run leaves it set
  ExpEst& l = w.Logica();
  EXPECT_TRUE(l.Desactiva);
  // "9" is states 0 and 6, "10" no condition; choosing "10" checks chkEstado.
  l.estado = 9;
  l.Construye();
  EXPECT_EQ(e.columna("SELECT Exp_num FROM PC01LexpEst ORDER BY Exp_num"), QStringList({"2", "3"}));
  w.Lstest->setCurrentRow(10);
  Q_EMIT w.Lstest->itemClicked(w.Lstest->item(10));
  EXPECT_TRUE(w.chkEstado->isChecked());
  EXPECT_TRUE(w.chkEstado->isEnabled());
  w.Chklineas->setChecked(true);
  w.Txtfec2->setValue(QDate(2021, 3, 1));
  w.Txtfec3->setValue(QDate(2021, 3, 31));
  w.chkAgente->setChecked(true);
  ASSERT_TRUE(w.Listar(true));
  EXPECT_FALSE(l.Desactiva);  // after a preview it no longer goes to the back
  EXPECT_EQ(e.informes.Informe(), "LExpEstSql.rpt");
  // Case files 5 (plate missing), 6 (client without register entry) and 8 (2020) drop out.
  EXPECT_EQ(e.columna("SELECT Exp_num FROM PC01LexpEst ORDER BY Exp_num"), QStringList({"1", "2", "3", "4", "7"}));
  EXPECT_EQ(e.valor("SELECT FecLI FROM PC01LexpEst WHERE Exp_num = 1").toString(), "01/03/2021");
  EXPECT_EQ(e.valor("SELECT FecLF FROM PC01LexpEst WHERE Exp_num = 1").toString(), "31/03/2021");
  EXPECT_EQ(e.valor("SELECT NFac FROM PC01LexpEst WHERE Exp_num = 1").toString(), "A - 15");
  EXPECT_EQ(e.valor("SELECT NFac FROM PC01LexpEst WHERE Exp_num = 2").toString(), "");
  EXPECT_EQ(e.valor("SELECT Ref_mar FROM PC01LexpEst WHERE Exp_num = 1").toString(), "SEAT");
  EXPECT_TRUE(e.valor("SELECT Exp_FPres FROM PC01LexpEst WHERE Exp_num = 2").isNull());
  EXPECT_EQ(e.valor("SELECT Agente FROM PC01LexpEst WHERE Exp_num = 4").toString().simplified(),
            "AGENTE TREINTAYUNO BEA");
  contiene(e.informes.Texto(),
           {"7 - EMPRESA DE PRUEBA", "Estado: 10 - Todos", "UNO", "CUATRO", "CLIENTE VEINTE CARLOS", "A - 15",
            "Agente: AGENTE TREINTA ANA"});
  // Without the lines option, 01/01/1990 to 31/12 of the working year plus 10.
  l.Chklineas = false;
  EXPECT_EQ(l.FechasLineas(), (std::array<QString, 2>{"01/01/1990", "31/12/2031"}));
  // The formulas of the run, in order; "Estado" trimmed.
  l.estado = 4;
  l.SigueEstado();
  EXPECT_FALSE(l.chkEstado);
  msgs.button(seam::Ok);
  ASSERT_FALSE(l.Listar(false));  // nothing in state 4: the report service's message
  ASSERT_EQ(TorRCom::LimiteVector(MICrystal::NombresFormulas), 7);
  EXPECT_EQ((*MICrystal::NombresFormulas)[1].toString(), "empresa");
  EXPECT_EQ((*MICrystal::ValoresFormulas)[2].toString(), "S");  // ConAge
  EXPECT_EQ((*MICrystal::ValoresFormulas)[5].toString(), "N");  // ConLin
  EXPECT_EQ((*MICrystal::ValoresFormulas)[7].toString(), "4 - Impedimento");
}

// Each of the five options adds its text, in both layouts (grouped by state
// and by number), in every combination the window's boxes give: the agent,
// the vehicle, the presentation date, the lines dated within the lines' own
// range and the notes, each on a line of its own; no two words on one place.
TEST(ExpedientesPorEstado, EachOptionAddsItsTextInEveryCombination) {
  ConInformes e;
  ScriptedMessages msgs;
  Frmlexpest w;
  w.Txtfec2->setValue(QDate(2021, 3, 1));
  w.Txtfec3->setValue(QDate(2021, 3, 31));
  struct Opcion {
    QCheckBox* caja;
    QStringList textos;  // what case file 1 prints under it
  };
  const std::vector<Opcion> opciones = {
      {w.chkAgente, {u("Agente: AGENTE TREINTA ANA")}},
      {w.chkDatVeh, {u("Vehículo: 1234ABC SEAT IBIZA")}},
      {w.ChkFec, {u("Presentado: 05/03/2021")}},
      {w.Chklineas, {u("Líneas del 01/03/2021 al 31/03/2021:"), u("01/03/2021 LINEA 1.1 100,50"),
                     u("10/03/2021 LINEA 1.2 20,25")}},
      {w.Chknotas, {u("Notas: Primera nota")}},
  };
  for (const int item : {1, 10}) {  // by number; all states, grouped
    w.Lstest->setCurrentRow(item);
    Q_EMIT w.Lstest->itemClicked(w.Lstest->item(item));
    for (int marca = 0; marca < (1 << opciones.size()); ++marca) {
      QStringList marcadas;
      for (size_t i = 0; i < opciones.size(); ++i) {
        opciones[i].caja->setChecked(marca & (1 << i));
        if (marca & (1 << i)) marcadas << opciones[i].caja->text();
      }
      SCOPED_TRACE((w.Lstest->currentItem()->text() + ": " + marcadas.join(", ")).toStdString());
      ASSERT_TRUE(w.Listar(false));
      const auto ws = pdf_prueba::palabras(e.informes.Fichero());
      QStringList t;
      for (const auto& x : ws) t << x.texto;
      const QString texto = t.join(' ');
      for (size_t i = 0; i < opciones.size(); ++i)
        for (const QString& o : opciones[i].textos)
          EXPECT_EQ(texto.contains(o), bool(marca & (1 << i))) << o.toStdString() << "\n" << texto.toStdString();
      // A line of case file 1 dated outside the lines' range never prints.
      EXPECT_FALSE(texto.contains(u("LINEA 1.3")));
      for (size_t i = 0; i < ws.size(); ++i)
        for (size_t j = i + 1; j < ws.size(); ++j) {
          const QRectF c = ws[i].caja.intersected(ws[j].caja);
          EXPECT_FALSE(ws[i].pagina == ws[j].pagina && c.width() > 0.5 && c.height() > 0.5)
              << ws[i].texto.toStdString() << " over " << ws[j].texto.toStdString();
        }
      if (marca == (1 << opciones.size()) - 1) e.informes.Captura(e.informes.Informe().chopped(4) + "_opciones");
    }
  }
}

// A real full name of 61 characters prints whole, word by word in order (a
// compound surname may break at its hyphen): the agent under "Incluir
// Agentes" and the client in the control of time by clients.
TEST(ListadosExpedientes, FullNamesOfSixtyOneCharactersPrintWhole) {
  ConInformes e;
  ScriptedMessages msgs;
  for (const char* nif : {"30000000A", "20000000C"})
    e.principal().execute("UPDATE Rakoval.dbo.DirCon SET dir_ape1 = ?, dir_ape2 = ?, dir_nom = ? WHERE Dir_Nif = ?",
                          {u("FERNÁNDEZ-CASTIÑEIRA"), u("GONZÁLEZ-VALLADARES"), u("MARÍA DEL CARMEN EVA"), nif});
  const QStringList nombre = {u("FERNÁNDEZ-"), u("CASTIÑEIRA"), u("GONZÁLEZ-"), u("VALLADARES"), u("MARÍA"), u("DEL"),
                              u("CARMEN"), u("EVA")};
  auto entero = [&](const QString& captura) {
    e.informes.Captura(captura);
    QStringList ws;
    for (const auto& w : pdf_prueba::palabras(e.informes.Fichero())) ws << w.texto;
    qsizetype i = 0;
    for (const QString& n : nombre) {
      while (i < ws.size() && !ws[i].contains(n)) ++i;
      EXPECT_LT(i, ws.size()) << captura.toStdString() << ": " << n.toStdString() << "\n" << ws.join(' ').toStdString();
    }
  };
  Frmlexpest w;
  w.chkAgente->setChecked(true);
  ASSERT_TRUE(w.Listar(false));
  entero(e.informes.Informe().chopped(4) + "_agente_61");
  frmLCtrTiempo t("C");
  ASSERT_TRUE(t.Listar(false));
  EXPECT_EQ(e.informes.Informe(), "sqlCtrTmpCli.rpt");
  entero("sqlCtrTmpCli_cliente_61");
}

TEST(ExpedientesPorEstado, EmptyBoundsTakeTheirDefaultsAndAStateMustBeChosen) {
  ConInformes e;
  ScriptedMessages msgs;
  ExpEst l;
  l.estado = 10;
  l.Txtnum0.clear();
  l.Txtnum1.clear();
  l.Txtfec1 = QDate();
  EXPECT_EQ(l.Construye(), 5);
  l.estado = -1;
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.Listar(false));
  EXPECT_EQ(msgs.last().text, u("Debe elegir el estado del expediente."));
  EXPECT_EQ(l.foco, ExpEst::LstestF);
  // An advisory company lists case files without a vehicle, make and model blank.
  MMain::TipoExpediente = "A";
  l.estado = 10;
  EXPECT_EQ(l.Construye(), 6);
  EXPECT_EQ(e.valor("SELECT Ref_mar FROM PC01LexpEst WHERE Exp_num = 5").toString(), " ");
  EXPECT_EQ(e.valor("SELECT Ref_ModTipo FROM PC01LexpEst WHERE Exp_num = 1").toString(), " ");
  // A bound that is no number: the message, before any statement.
  l.Txtage1 = "ABC";
  msgs.button(seam::Ok);
  EXPECT_EQ(l.Construye(), -1);
  EXPECT_EQ(msgs.last().text, u("El campo Agente debe ser numérico."));
}

// ---- totals of case files -------------------------------------------------------

TEST(TotalesExpedientes, TheSelectionRulesAndThePaymentsOnAccount) {
  ConInformes e;
  ScriptedMessages msgs;
  Frmltotexp w;
  EXPECT_EQ(w.windowTitle(), "Listar totales de expedientes");
  EXPECT_EQ(w.Lstest->currentItem()->text(), "T - Todos");
  EXPECT_FALSE(w.frmDesCon->isEnabled());
  captura(w, "casefiles_frmltotexp.png");
  ASSERT_TRUE(w.Listar(false));
  EXPECT_EQ(e.informes.Informe(), "lTExpSQL.rpt");
  // 6: paying client without register entry; 7: ended after the final date; 8: started before.
  EXPECT_EQ(e.columna("SELECT Exp_num FROM PC01Totexp ORDER BY Exp_num"), QStringList({"1", "2", "3", "4", "5"}));
  EXPECT_NEAR(e.valor("SELECT Totimp FROM PC01Totexp WHERE Exp_num = 1").toDouble(), 130.75, 1e-9);
  EXPECT_NEAR(e.valor("SELECT TotEnt FROM PC01Totexp WHERE Exp_num = 1").toDouble(), 50.25, 1e-9);
  EXPECT_TRUE(e.valor("SELECT Totimp FROM PC01Totexp WHERE Exp_num = 3").isNull());
  EXPECT_EQ(e.valor("SELECT TotEnt FROM PC01Totexp WHERE Exp_num = 3").toDouble(), 0.0);
  EXPECT_EQ(e.valor("SELECT Estado FROM PC01Totexp WHERE Exp_num = 3").toString(), "Doc. en Admon.");
  contiene(e.informes.Texto(), {"LISTADO DE TOTALES DE EXPEDIENTES", "UNO", "130,75", "50,25", "CLIENTE VEINTE CARLOS"});

  // Client 5 paid by 9: selected by 5, shown under 9.
  TotExp& l = w.Logica();
  l.Txtfec1 = QDate(2022, 12, 31);
  l.txtCli1 = l.txtCli2 = "5";
  ASSERT_TRUE(l.GeneraTotales());
  EXPECT_EQ(e.columna("SELECT Exp_num FROM PC01Totexp"), QStringList({"7"}));
  EXPECT_EQ(e.valor("SELECT Cli_cod FROM PC01Totexp").toInt(), 9);
  EXPECT_NEAR(e.valor("SELECT TotEnt FROM PC01Totexp").toDouble(), 30.00, 1e-9);
  l.txtCli1 = l.txtCli2 = "9";
  ASSERT_TRUE(l.GeneraTotales());
  EXPECT_EQ(e.cuenta("PC01Totexp"), 0);
  // Entry 7 is state 6 alone.
  l.txtCli1 = "1";
  l.txtCli2 = "999999";
  l.estado = 7;
  ASSERT_TRUE(l.GeneraTotales());
  EXPECT_EQ(e.columna("SELECT Exp_num FROM PC01Totexp"), QStringList({"3"}));
}

TEST(TotalesExpedientes, TheBreakdownTheSixReportsAndTheDefaultsAfterARun) {
  ConInformes e;
  ScriptedMessages msgs;
  TotExp l;
  l.chkDesConce = true;
  l.TxtConI = l.TxtConF = "1";
  l.Txtfec2 = QDate(2021, 3, 1);
  l.Txtfec3 = QDate(2021, 3, 31);
  ASSERT_TRUE(l.GeneraDesglose());
  EXPECT_EQ(e.columna("SELECT " + db::concat({"CAST(Exp_num AS NVARCHAR(5))", "'.'", "CAST(Lin_lin AS NVARCHAR(5))"}) +
                      " FROM PC01Totexp ORDER BY Exp_num, Lin_lin"),
            QStringList({"1.1", "2.1"}));
  const struct {
    bool des, age, cli;
    const char* informe;
  } casos[] = {{false, true, true, "lTExpAgeSQL.rpt"}, {false, false, true, "lTExpCliSQL.rpt"},
               {false, false, false, "lTExpSQL.rpt"},  {true, true, false, "lTExpAgeConSQL.rpt"},
               {true, false, true, "lTExpCliConSQL.rpt"}, {true, false, false, "lTExpConSQL.rpt"}};
  for (const auto& c : casos) {
    l.chkAgrAge = c.age;
    l.chkAgrCli = c.cli;
    l.chkDesConce = c.des;
    ASSERT_TRUE(l.Listar(false)) << c.informe;
    EXPECT_EQ(e.informes.Informe(), c.informe);
    const QString t = e.informes.Texto().simplified();
    EXPECT_TRUE(t.contains("UNO")) << c.informe << t.toStdString();
    EXPECT_EQ(t.contains("Agente: 30"), c.age) << c.informe;
    EXPECT_EQ(t.contains("Cliente: 20"), !c.age && c.cli) << c.informe;
    // After every run the defaults, the breakdown off, the grouping kept.
    EXPECT_FALSE(l.chkDesConce);
    EXPECT_EQ(l.chkAgrAge, c.age);
  }
  l.chkAgrAge = true;
  l.ClickAgrAge();
  EXPECT_FALSE(l.chkAgrCli);
  l.chkAgrCli = true;
  l.ClickAgrCli();
  EXPECT_FALSE(l.chkAgrAge);
}

TEST(TotalesExpedientes, AFailedBuildIsReportedAndPrintsNothing) {
  ConInformes e;
  ScriptedMessages msgs;
  TotExp l;
  ASSERT_TRUE(l.Listar(false));
  // A bound that is no number: the message, and not the last run's rows.
  l.txtGesIni = "ABCD";
  EXPECT_TRUE(ValidaGestion(l.txtGesIni));  // four letters pass the field check
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.Listar(false));
  EXPECT_EQ(msgs.last().text, u("El campo Gestión debe ser numérico."));
  EXPECT_FALSE(e.bd().tableExists("PC01Totexp"));
  EXPECT_EQ(l.txtGesIni, "1");  // the defaults again
  // A failing statement: its error, nothing printed.
  e.bd().execute("DROP TABLE Entregas");
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.Listar(false));
  EXPECT_EQ(msgs.last().style, 16);
  EXPECT_TRUE(msgs.last().text.startsWith("Error ")) << msgs.last().text.toStdString();
  EXPECT_FALSE(e.bd().tableExists("PC01Totexp"));
}

// ---- control of time ------------------------------------------------------------

TEST(ControlTiempos, ByClientAndByEmployeeDetailedAndGrouped) {
  ConInformes e;
  ScriptedMessages msgs;
  frmLCtrTiempo w("C");
  EXPECT_EQ(w.windowTitle(), "Control de tiempos de Clientes.");
  EXPECT_EQ(w.lblCliIni->text(), "Cliente Inicial.....");
  EXPECT_EQ(w.chkAgr->text(), "Agrupar por &Cliente");
  captura(w, "casefiles_frmlctrtiempo.png");
  ASSERT_TRUE(w.Listar(false));
  EXPECT_EQ(e.informes.Informe(), "sqlCtrTmpCli.rpt");
  // Lines with no time never count; each case file for its own client.
  QStringList filas;
  for (auto rs = e.bd().query("SELECT CodCli, NumExp, Tiempo FROM PC01LCtrTiempo ORDER BY CodCli"); !rs->eof();
       rs->moveNext())
    filas << rs->value(0).toString() + "/" + rs->value(1).toString() + "/" + QString::number(rs->value(2).toDouble());
  EXPECT_EQ(filas, QStringList({"20/1/3.75", "21/2/0.5", "22/4/3"}));
  contiene(e.informes.Texto(), {"CONTROL DE TIEMPOS", "Por clientes", "CLIENTE VEINTE CARLOS", "TRANSFERENCIA",
                                "3,75", "Tiempo total: 7,25"});
  // By employee, grouped: one row each, with the grouped row's constants.
  CtrTiempo& l = w.Logica();
  l.Tipo = "";
  EXPECT_FALSE(l.PorCliente());
  l.chkAgr = true;
  ASSERT_TRUE(l.Listar(false));
  EXPECT_EQ(e.columna("SELECT Cliente FROM PC01LCtrTiempo ORDER BY CodCli"), QStringList({"MARTA", "LUIS"}));
  EXPECT_NEAR(e.valor("SELECT Tiempo FROM PC01LCtrTiempo WHERE CodCli = 1").toDouble(), 4.25, 1e-9);
  EXPECT_EQ(e.valor("SELECT NumExp FROM PC01LCtrTiempo WHERE CodCli = 2").toInt(), 0);
  EXPECT_EQ(e.valor("SELECT CodGes FROM PC01LCtrTiempo WHERE CodCli = 2").toInt(), 0);
  EXPECT_EQ(e.valor("SELECT FecExp FROM PC01LCtrTiempo WHERE CodCli = 2").toDate(), QDate(1900, 1, 1));
  EXPECT_EQ(e.valor("SELECT Gestion FROM PC01LCtrTiempo WHERE CodCli = 2").toString(), QString(30, ' '));
  ASSERT_EQ(TorRCom::LimiteVector(MICrystal::ValoresFormulas), 3);
  EXPECT_TRUE((*MICrystal::ValoresFormulas)[1].toString().startsWith("7 - EMPRESA DE PRUEBA"));
  EXPECT_EQ((*MICrystal::ValoresFormulas)[1].toString().size(), 34);
  EXPECT_EQ((*MICrystal::ValoresFormulas)[2].toString(), "");
  EXPECT_EQ((*MICrystal::ValoresFormulas)[3].toString(), "S");
  contiene(e.informes.Texto(), {"Por empleados (agrupado)", "MARTA", "4,25"});
}

TEST(ControlTiempos, BothRangeMessagesCanShowAndTheFocusEndsOnTheProcedure) {
  ConInformes e;
  ScriptedMessages msgs;
  CtrTiempo l;
  l.Tipo = "E";
  EXPECT_EQ(l.Textos().titulo, "Control de tiempos de Empleados.");
  l.txtExpeIni = "10";
  l.txtExpeFin = "5";
  l.txtGesIni = "20";
  l.txtGesFin = "3";
  msgs.button(seam::Ok);
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.Listar(false));
  ASSERT_EQ(msgs.asked().size(), 2u);
  EXPECT_EQ(msgs.asked()[0].text, u("El expediente final debe ser superior al expediente Inicial"));
  EXPECT_EQ(msgs.asked()[1].text, u("El Código de la Gestión final debe ser superior al de la Gestión Inicial"));
  EXPECT_EQ(l.foco, CtrTiempo::GesIniF);
  // Equal bounds pass; a final person below the initial names the kind.
  l.txtExpeFin = "10";
  l.txtGesFin = "20";
  l.txtCliIni = "5";
  l.txtCliFin = "4";
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.ValidaCampos(0, true));
  EXPECT_EQ(msgs.last().text, u("El Código de Empleado final debe ser superior al del Empleado Inicial"));
  EXPECT_EQ(l.foco, CtrTiempo::CliIniF);
  l.txtCliFin = "5";
  EXPECT_TRUE(l.ValidaCampos(0, true));
}

// ---- the windows in the program --------------------------------------------------

TEST(ListadosExpedientes, TheOpenerTableOpensEachWindowAndTheStateListTakesItsColour) {
  listados_prueba::Expedientes e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  casefiles::InstalaInicio();
  const auto& r = casefiles::AperturasExpedientes().Registradas;
  for (const char* v : {"frmEntregaDocu", "FrmLEstGes", "Frmlexpest", "Frmltotexp", "frmLCtrTiempo"})
    ASSERT_TRUE(r.contains(v) && r.value(v)) << v;
  casefiles::AbreVentana("frmLCtrTiempo", {{"Tipo", "E"}});
  frmLCtrTiempo* t = frmLCtrTiempo::Abre("E");
  EXPECT_EQ(t->windowTitle(), "Control de tiempos de Empleados.");
  t->close();
  QApplication::processEvents();
  Frmlexpest* x = Frmlexpest::Abre();
  QFocusEvent dentro(QEvent::FocusIn);
  QApplication::sendEvent(x->Lstest, &dentro);
  EXPECT_EQ(x->Lstest->palette().color(QPalette::Base), QColor(192, 255, 255));
  QFocusEvent fuera(QEvent::FocusOut);
  QApplication::sendEvent(x->Lstest, &fuera);
  EXPECT_EQ(x->Lstest->palette().color(QPalette::Base), QColor(Qt::white));
  // Closing gives the focus back to the classic case-file window (its
  // entry point); the totals only for traffic case files.
  const int antes = LlamadasFocoFrmexpe();
  x->close();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(LlamadasFocoFrmexpe(), antes + 1);
  MMain::TipoExpediente = "A";
  Frmltotexp::Abre()->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(LlamadasFocoFrmexpe(), antes + 1);
  MMain::TipoExpediente = "G";
  Frmltotexp::Abre()->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(LlamadasFocoFrmexpe(), antes + 2);
}

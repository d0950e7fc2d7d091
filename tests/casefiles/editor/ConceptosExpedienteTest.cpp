// The default concepts of a procedure type in the case-file windows: the
// load of both variants over the lines record (code order, tariff or the
// concept's price, the workstation's employee, the concept's invoice flag,
// the next line number, rows of amount and fee 0 skipped), Replace and Keep,
// invoiced lines kept and said so, the button refused in states 1 and 2, the
// state read again before writing, the choice window's logic, and two
// workstations loading default concepts into one case file at once.

#include "../ExpedientePrueba.h"
#include "VistaPrueba.h"
#include "casefiles/Inicio.h"
#include "casefiles/lines/frmInsConceptos.h"
#include "casefiles/lines/frmInsConceptosLogica.h"
#include "ui/grid/TnGrid.h"
#include "support/ProcesosPrueba.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace {

using casefiles::EditorExpediente;
using casefiles::VarianteExpediente;
using testing_support::ScriptedMessages;

// Procedure type 7 lists concepts 5, 2 and 9 in that order of its rows;
// concept 5 is not invoiced, 9 has no amount nor fee, and collaborator 30
// (client type 4) has a tariff for concept 2 under type 7. Case file 300
// (type 7) holds lines 1 to 4.
struct Conceptos : expediente_prueba::Expediente {
  Conceptos() {
    gestionConConceptos();
    bd().execute("INSERT INTO Tarifas (Tar_CliT, Tar_Cexp, Tar_Ges, Tar_Importe, Tar_Tasa) VALUES (4, 2, 7, 35.5, 12.25)");
    expediente(300, 0);
    bd().execute("UPDATE Expedien SET Exp_ges = 7 WHERE Exp_num = 300");
    for (int l = 1; l <= 4; ++l) linea(300, l, 0, 10.5);
  }
  // Concept -> line numbers of case file 300.
  std::map<int, std::vector<int>> lineas() {
    std::map<int, std::vector<int>> m;
    for (auto rs = bd().query("SELECT Lin_lcon, Lin_lin FROM linexp WHERE Exp_num = 300 ORDER BY Lin_lin");
         !rs->eof(); rs->moveNext())
      m[rs->value(0).toInt()].push_back(rs->value(1).toInt());
    return m;
  }
};

// The choice window's entry, answered by the test; the program's own back afterwards.
struct Eleccion {
  std::function<QString(const QString&)> previa = casefiles::AperturasExpedientes().frmInsConceptos;
  QStringList tablas;
  std::function<void(const QString&)> haz;  // what the user does over the work table
  QString tag;
  Eleccion() {
    casefiles::AperturasExpedientes().frmInsConceptos = [this](const QString& t) {
      tablas << t;
      if (haz) haz(t);
      return tag;
    };
  }
  ~Eleccion() { casefiles::AperturasExpedientes().frmInsConceptos = previa; }
};

// The fake window that keeps what it was asked to load.
struct Vista : vista_prueba::VistaPrueba {
  struct Carga {
    std::int32_t expediente, colaborador;
    std::int16_t gestion;
    QString retencion;
  };
  std::vector<Carga> cargas;
  void CargaConceptosGestion(std::int32_t e, std::int16_t g, std::int32_t c, const QString& r) override {
    VistaPrueba::CargaConceptosGestion(e, g, c, r);
    cargas.push_back({e, c, g, r});
  }
};

TEST(ConceptosExpediente, CodeOrderTariffOrPriceTheWorkstationsEmployeeFromTheNextLine) {
  for (const VarianteExpediente& variante : {VarianteExpediente::ClasicoG(), VarianteExpediente::Formulario_()}) {
    SCOPED_TRACE(variante.Formulario ? "form" : "classic");
    Conceptos e;
    Eleccion el;
    struct Fila {
      int lin, cod, emp;
      QString fact, ret;
      double imp, tasa;
      bool marca;
    };
    std::vector<Fila> filas;
    el.haz = [&](const QString& t) {
      for (auto rs = e.bd().query("SELECT lin, Cod, Emp, Fact, Ret, Imp, Tasa, Marca FROM " + t + " ORDER BY lin");
           !rs->eof(); rs->moveNext())
        filas.push_back({rs->value(0).toInt(), rs->value(1).toInt(), rs->value(2).toInt(), rs->value(3).toString(),
                         rs->value(4).toString(), rs->value(5).toDouble(), rs->value(6).toDouble(),
                         rs->value(7).toInt() != 0});
    };
    Vista v;
    EditorExpediente ed(v, variante, vista_prueba::ganchos());
    ed.EmpleadoEquipo = "7";
    ed.CargaConceptosGestion(300, 7, 30, "S");
    ASSERT_EQ(el.tablas, QStringList{"CAuxPC01"});
    ASSERT_EQ(filas.size(), 3u);
    const int codigos[] = {2, 5, 9};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(filas[i].lin, int(i) + 1);
      EXPECT_EQ(filas[i].cod, codigos[i]);
      EXPECT_EQ(filas[i].emp, 7);
      EXPECT_EQ(filas[i].ret, "S");
      EXPECT_TRUE(filas[i].marca);
    }
    EXPECT_EQ(filas[0].fact, "S");
    EXPECT_EQ(filas[1].fact, "N");
    EXPECT_DOUBLE_EQ(filas[0].imp, 35.5);  // the collaborator's tariff
    EXPECT_DOUBLE_EQ(filas[0].tasa, 12.25);
    EXPECT_DOUBLE_EQ(filas[1].imp, 40.25);  // the concept's own price
    EXPECT_DOUBLE_EQ(filas[2].imp, 0);
    // Lines 5 and 6; concept 9 (amount and fee 0) takes no line nor number.
    EXPECT_EQ(e.lineas(), (std::map<int, std::vector<int>>{{0, {1, 2, 3, 4}}, {2, {5}}, {5, {6}}}));
    auto rs = e.bd().query("SELECT Lin_lcon, Lin_ldes, Lin_limp, Lin_tasa, Lin_lfac, Lin_lest, Lin_cage, Lin_ECta, "
                           "lin_Tiempo, lin_Iva, lin_Ret, Lin_lfec FROM linexp WHERE Exp_num = 300 AND Lin_lin = 5");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(1).toString(), "GESTION DGT");
    EXPECT_DOUBLE_EQ(rs->value(2).toDouble(), 35.5);
    EXPECT_DOUBLE_EQ(rs->value(3).toDouble(), 12.25);
    EXPECT_EQ(rs->value(4).toString(), "S");
    EXPECT_EQ(rs->value(5).toString(), "0");
    EXPECT_EQ(rs->value(6).toInt(), 7);
    EXPECT_EQ(rs->value(7).toString(), "N");
    EXPECT_DOUBLE_EQ(rs->value(8).toDouble(), 0);
    EXPECT_DOUBLE_EQ(rs->value(9).toDouble(), 21);
    EXPECT_EQ(rs->value(10).toString(), "S");
    EXPECT_EQ(rs->value(11).toDate(), QDate::currentDate());
    EXPECT_EQ(e.valor("SELECT Lin_lfac FROM linexp WHERE Exp_num = 300 AND Lin_lin = 6").toString(), "N");
    EXPECT_EQ(v.lineas, std::vector<std::int32_t>{300});  // the lines shown again
    // A workstation without "CodigoEmpleado" writes employee 0.
    EXPECT_EQ(casefiles::OpcionesConceptos::VentanasExpediente("").empleado, "0");
  }
}

TEST(ConceptosExpediente, ReplaceOrKeepAndInvoicedLinesKept) {
  Conceptos e;
  Eleccion el;
  Vista v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  ed.CargaConceptosGestion(300, 7, 30, "N");
  ASSERT_EQ(e.lineas()[2], std::vector<int>{5});
  const QString pregunta = "El expediente ya tiene conceptos ¿Desea sobreescribir los conceptos existentes?";
  {
    // Keep: nothing added, nothing deleted.
    ScriptedMessages m;
    m.button(seam::No);
    ed.CargaConceptosGestion(300, 7, 30, "N");
    EXPECT_EQ(m.last().text, pregunta);
    EXPECT_EQ(m.last().style & 0x70, 0);  // no icon
    EXPECT_EQ(e.lineas(), (std::map<int, std::vector<int>>{{0, {1, 2, 3, 4}}, {2, {5}}, {5, {6}}}));
  }
  {
    // Replace: concept 2 again under the next number; concept 5, invoiced,
    // stays as it was, and the window says so.
    e.bd().execute("UPDATE linexp SET Lin_lest = '2' WHERE Exp_num = 300 AND Lin_lcon = 5");
    ScriptedMessages m;
    m.button(seam::Yes).button(seam::Ok);
    ed.CargaConceptosGestion(300, 7, 30, "N");
    ASSERT_EQ(m.asked().size(), 2u);
    EXPECT_EQ(m.last().text, casefiles::TextoConceptosLiquidados({5}));
    EXPECT_EQ(m.last().text, "El concepto 5 tiene líneas ya liquidadas y no se ha sobreescrito.");
    EXPECT_EQ(m.last().style & 0x70, 64);
    EXPECT_EQ(e.lineas(), (std::map<int, std::vector<int>>{{0, {1, 2, 3, 4}}, {2, {7}}, {5, {6}}}));
    EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 300 AND Lin_lcon = 5 AND Lin_lest = '2'"), 1);
  }
  {
    // Left with "ESC": no question, nothing written.
    el.tag = "ESC";
    ScriptedMessages m;
    ed.CargaConceptosGestion(300, 7, 30, "N");
    EXPECT_TRUE(m.asked().empty());
    EXPECT_EQ(e.lineas()[2], std::vector<int>{7});
    el.tag.clear();
  }
  {
    // Only unmarked concepts are there: the question is asked and neither
    // answer touches them.
    e.bd().execute("DELETE FROM linexp WHERE Exp_num = 300 AND Lin_lcon = 5");
    el.haz = [&](const QString& t) { e.bd().execute("UPDATE " + t + " SET Marca = 0 WHERE Cod = 2"); };
    ScriptedMessages m;
    m.button(seam::Yes);
    ed.CargaConceptosGestion(300, 7, 30, "N");
    EXPECT_EQ(m.last().text, pregunta);
    EXPECT_EQ(e.lineas(), (std::map<int, std::vector<int>>{{0, {1, 2, 3, 4}}, {2, {7}}, {5, {8}}}));
  }
  {
    // Several invoiced concepts in one message.
    el.haz = {};
    e.bd().execute("UPDATE linexp SET Lin_lest = '2' WHERE Exp_num = 300 AND Lin_lcon IN (2, 5)");
    ScriptedMessages m;
    m.button(seam::Yes).button(seam::Ok);
    ed.CargaConceptosGestion(300, 7, 30, "N");
    EXPECT_EQ(m.last().text, "Los conceptos 2, 5 tienen líneas ya liquidadas y no se han sobreescrito.");
    EXPECT_EQ(e.lineas(), (std::map<int, std::vector<int>>{{0, {1, 2, 3, 4}}, {2, {7}}, {5, {8}}}));
  }
}

TEST(ConceptosExpediente, TheWindowsButtonIsRefusedInStatesOneAndTwoTheLoadItselfIsNot) {
  Conceptos e;
  Eleccion el;
  Vista v;
  EditorExpediente ed(v, VarianteExpediente::ClasicoG(), vista_prueba::ganchos());
  v.pantalla = ed.P();
  v.pantalla.txtExpediente = "300";
  v.pantalla.txtTipo = "7";
  v.pantalla.Txtagente = "30";
  ed.RetencionCliente = "S";
  for (int estado : {1, 2}) {
    v.pantalla.Cmbestado = estado;
    ScriptedMessages m;
    m.button(seam::Ok);
    ed.cmdCargar_Click();
    EXPECT_EQ(m.last().text, EditorExpediente::TextoPermiteLineas(estado, false));
    EXPECT_EQ(m.last().style & 0x70, 64);
    EXPECT_TRUE(v.cargas.empty());
    EXPECT_EQ(v.pantalla.foco, casefiles::CampoCab::Gexp);
  }
  for (int estado : {0, 3}) {
    v.pantalla.Cmbestado = estado;
    ed.cmdCargar_Click();
  }
  ASSERT_EQ(v.cargas.size(), 2u);
  EXPECT_EQ(v.cargas[0].expediente, 300);
  EXPECT_EQ(v.cargas[0].gestion, 7);
  EXPECT_EQ(v.cargas[0].colaborador, 30);
  EXPECT_EQ(v.cargas[0].retencion, "S");
  // Empty type and collaborator boxes load type 0 for no collaborator; a
  // case number that is no number loads nothing.
  v.pantalla.txtTipo.clear();
  v.pantalla.Txtagente.clear();
  ed.cmdCargar_Click();
  ASSERT_EQ(v.cargas.size(), 3u);
  EXPECT_EQ(v.cargas[2].gestion, 0);
  EXPECT_EQ(v.cargas[2].colaborador, 0);
  v.pantalla.txtExpediente = "30A";
  ed.cmdCargar_Click();
  EXPECT_EQ(v.cargas.size(), 3u);

  // The load does not pass the guard on the case file's state: pending
  // invoicing or invoiced, the chosen concepts are added.
  for (int estado : {1, 2}) {
    e.bd().execute("UPDATE Expedien SET Exp_est = ? WHERE Exp_num = 300", {estado});
    e.bd().execute("DELETE FROM linexp WHERE Exp_num = 300 AND Lin_lcon IN (2, 5)");
    const int antes = e.cuenta("linexp WHERE Exp_num = 300");
    el.tablas.clear();
    ScriptedMessages m;
    m.allowUnscripted();
    ed.CargaConceptosGestion(300, 7, 30, "N");
    EXPECT_FALSE(el.tablas.isEmpty()) << estado;
    EXPECT_GT(e.cuenta("linexp WHERE Exp_num = 300"), antes) << estado;
    for (const auto& p : m.asked()) EXPECT_NE(p.text, casefiles::TextoGuardia(estado));
  }
}

TEST(ConceptosExpediente, TheChoiceWindowsLogic) {
  Conceptos e;
  const QString t = casefiles::DetExpLogica::TablaConceptos();
  e.bd().execute("CREATE TABLE " + t + " (Exp int, lin int, Fec smalldatetime,Cod int, Des nvarchar(200), Imp float, "
                 "Tasa float, Emp int, Iva float,Ret NVARCHAR(1), Fact NVARCHAR(1), Marca bit)");
  for (int lin : {3, 1, 2})
    e.bd().execute("INSERT INTO " + t + " (Exp, lin, Fec, Cod, Des, Imp, Tasa, Emp, Iva, Ret, Fact, Marca) "
                   "VALUES (300, ?, ?, ?, 'D''OR', 1.5, 0, 7, 21, 'N', 'S', 1)",
                   {lin, QDate(2021, 3, 1), lin * 10});
  casefiles::frmInsConceptosLogica l(t, e.bd());
  EXPECT_EQ(l.Caption(), "Conceptos expedientes.");
  EXPECT_EQ(l.Etiqueta(), "       Desmarque los conceptos que no desea traspasar.       Los conceptos sin importe no "
                          "se traspasan");
  EXPECT_EQ(l.Tag, "ESC");  // closed by its frame: nothing is written
  l.CargaConceptos();
  ASSERT_EQ(l.Filas().size(), 3u);
  EXPECT_EQ(l.Filas()[0].lin, 1);
  EXPECT_EQ(l.Filas()[2].cod, 30);
  EXPECT_EQ(l.Filas()[1].des, "D'OR");
  EXPECT_EQ(l.Actual(), 0);
  // Enter twice on a row: as it was, and the row stays current.
  l.setActual(1);
  l.Alterna();
  EXPECT_EQ(l.Actual(), 1);
  EXPECT_FALSE(l.Filas()[1].marca);
  EXPECT_EQ(e.cuenta(t + " WHERE Marca = 0"), 1);
  EXPECT_EQ(e.valor("SELECT lin FROM " + t + " WHERE Marca = 0").toInt(), 2);
  l.Alterna();
  EXPECT_EQ(l.Actual(), 1);
  EXPECT_EQ(e.cuenta(t + " WHERE Marca = 1"), 3);
  l.Traspasar();
  EXPECT_EQ(l.Tag, "");
  l.Salir();
  EXPECT_EQ(l.Tag, "ESC");
  // An empty list: Enter does nothing.
  e.bd().execute("DELETE FROM " + t);
  l.CargaConceptos();
  EXPECT_EQ(l.Actual(), -1);
  l.Alterna();
  EXPECT_EQ(l.Actual(), -1);
}

// The choice window at the desktop's fonts: as wide as its columns, each
// heading whole and no column under a scroll bar, inside a 1280 px screen.
TEST(ConceptosExpediente, TheChoiceWindowShowsEveryHeadingAtTheDesktopsFont) {
  Conceptos e;
  const QString t = casefiles::DetExpLogica::TablaConceptos();
  e.bd().execute("CREATE TABLE " + t + " (Exp int, lin int, Fec smalldatetime,Cod int, Des nvarchar(200), Imp float, "
                 "Tasa float, Emp int, Iva float,Ret NVARCHAR(1), Fact NVARCHAR(1), Marca bit)");
  e.bd().execute("INSERT INTO " + t + " (Exp, lin, Fec, Cod, Des, Imp, Tasa, Emp, Iva, Ret, Fact, Marca) "
                 "VALUES (300, 1, ?, 10, 'TASA DGT', 99.45, 0, 7, 21, 'N', 'S', 1)",
                 {QDate(2021, 3, 1)});
  const QFont antes = QApplication::font();
  for (const int pt : {10, 12}) {
    SCOPED_TRACE(pt);
    QFont f = antes;
    f.setPointSize(pt);
    QApplication::setFont(f);
    casefiles::frmInsConceptos w(t);
    w.show();
    QCoreApplication::processEvents();
    QTableView* v = w.Gexp->vista();
    EXPECT_FALSE(v->horizontalScrollBar()->isVisible());
    EXPECT_LE(w.frameGeometry().width(), 1280);
    QHeaderView* h = v->horizontalHeader();
    for (int c = 0; c < h->count(); ++c)
      if (!h->isSectionHidden(c)) {
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << c;
        EXPECT_LE(h->sectionViewportPosition(c) + h->sectionSize(c), v->viewport()->width()) << c;
      }
    EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + QString("/frminsconceptos_%1pt.png").arg(pt)));
  }
  QApplication::setFont(antes);
}

// Two workstations load default concepts into one case file at once, each
// through its own work table: every line gets a number of its own, and the
// shared type's concepts, replaced by both, end up once.
TEST(ConceptosExpediente, TwoWorkstationsLoadingDefaultConceptsIntoOneCaseFile) {
  Conceptos e;
  const int veces = 12;
  const QStringList puestos = {"PUESTO1", "PUESTO2"};
  // Workstation p, run r loads procedure type 100 * p + r: two concepts of its own.
  for (int p = 1; p <= 2; ++p)
    for (int r = 0; r < veces; ++r) {
      const int tipo = 100 * p + r;
      e.bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (?, 'TIPO', 1)", {tipo});
      for (int k = 0; k < 2; ++k) {
        const int codigo = 1000 + 10 * tipo + k;
        e.concepto(codigo, "CONCEPTO", 2.5, 0.5, 21);
        e.bd().execute("INSERT INTO GestAux (Ges_cod, ges_lin, Ges_Doc, Ges_Conce) VALUES (?, ?, 'DOC', ?)",
                       {tipo, k + 1, codigo});
      }
    }
  QTemporaryDir dir;
  std::vector<std::unique_ptr<QProcess>> p;
  for (int i = 0; i < puestos.size(); ++i) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_CONCEPTOS, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, puestos[i],
                                       QString::number(i + 1), "300", QString::number(veces), dir.path()});
  }
  for (auto& x : p) ASSERT_TRUE(x->waitForStarted());
  QFile sigue(dir.filePath("sigue"));
  ASSERT_TRUE(sigue.open(QIODevice::WriteOnly));
  sigue.close();
  const std::vector<int> impresos = procesos_prueba::NumerosImpresos(p);
  const std::set<int> numeros(impresos.begin(), impresos.end());
  const int leidos = int(impresos.size());
  EXPECT_EQ(leidos, 2 * veces * 2);
  EXPECT_EQ(int(numeros.size()), leidos);
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 300 AND Lin_lcon >= 1000"), 2 * veces * 2);
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Lin_lin) FROM linexp WHERE Exp_num = 300").toInt(),
            e.cuenta("linexp WHERE Exp_num = 300"));
  // Each workstation's employee on its own lines.
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 300 AND Lin_lcon >= 2000 AND Lin_lcon < 3000 AND Lin_cage = 1"),
            veces * 2);
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 300 AND Lin_lcon >= 3000 AND Lin_cage = 2"), veces * 2);
  // Type 7, loaded now and then by both with Replace: once.
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 300 AND Lin_lcon = 2"), 1);
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 300 AND Lin_lcon = 5"), 1);
  EXPECT_EQ(e.cuenta("linexp WHERE Exp_num = 300 AND Lin_lcon = 9"), 0);
  for (const QString& puesto : puestos) {
    EXPECT_TRUE(e.bd().tableExists("CAux" + puesto));
    EXPECT_GE(e.cuenta("CAux" + puesto + " WHERE Exp = 300 AND Fact = 'S'"), 1);
  }
}

}  // namespace

// The traffic desk window offscreen: start state without a query, a view
// loaded once when opened, the reloads of its filter controls, the mark
// column and the space bar, the record actions through their entry points,
// the portal only at a web address, Esc and F1, and the screenshot of the
// "Consulta" view.

#include "casefiles/desk/FrmIniExp.h"

#include "EscritorioPrueba.h"
#include "../../invoicing/mailing/ZipPrueba.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/window/MenuDuderea.h"
#include "support/OtroPuestoMientras.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnBotones.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QHeaderView>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using casefiles::EscritorioTrafico;
using escritorio_prueba::Escritorio;
using escritorio_prueba::kHoy;
using testing_support::ScriptedMessages;
QString u(const char* s) { return QString::fromUtf8(s); }

// Records what the desk opens; put back afterwards.
struct Ganchos {
  FrmIniExp::Enganches antes = FrmIniExp::Ganchos();
  QStringList abiertas;
  Duderea::Propiedades ultimas;
  ComunF12::ArgumentosDocumento documento;
  QStringList borrados, documentos;
  bool borra = false;
  Ganchos() {
    auto& g = FrmIniExp::Ganchos();
    g.AbreVentana = [this](const QString& v, const Duderea::Propiedades& p, bool modal) {
      abiertas << v + (modal ? " modal" : "");
      ultimas = p;
    };
    g.AbreDocumentoGestion = [this](ComunF12::ArgumentosDocumento& a) { documento = a; };
    g.BorraExpediente = [this](int n, const db::Record&) {
      borrados << QString::number(n);
      return borra;
    };
    g.AbrePdfAyuda = [this](const QString& p) { documentos << p; };
    g.AbreDocumento = [this](const QString& p, int) {
      documentos << p;
      return true;
    };
  }
  ~Ganchos() { FrmIniExp::Ganchos() = antes; }
  QVariant propiedad(const QString& n) const {
    for (const auto& [k, v] : ultimas)
      if (k == n) return v;
    return {};
  }
};

// The desk shown at the size the program gives it, on the fixture's today.
void muestra(FrmIniExp& w) {
  w.e.Hoy = kHoy;
  w.resize(1280, 760);
  w.show();
  QApplication::processEvents();
}

// "Borrar" on a row holds the record the grid loaded with it: another
// workstation that deleted it and made another one under its number since
// the load keeps its record, and this one is told; with no change there the
// row's record goes.
TEST(FrmIniExp, BorrarRetieneElRegistroQueLaRejillaCargo) {
  const QString tipoAntes = MMain::TipoExpediente;
  MMain::TipoExpediente = QStringLiteral("G");
  const std::shared_ptr<void> repon(nullptr, [tipoAntes](void*) { MMain::TipoExpediente = tipoAntes; });
  const QString hoy = kHoy.toString(Qt::ISODate);
  const QString expediente = "INSERT INTO Expedien (Exp_num, Exp_ges, Exp_cli, Exp_age, Exp_ref, Exp_ini, Exp_est, "
                             "Exp_FPres, Exp_EstadoMandato, MarcaSiga, Usu) VALUES (120, 1, %1, 0, 'NOREF', '" +
                             hoy + "', 0, '" + hoy + "', 2, 0, '')";
  const struct {
    int vista;
    const char* campo;
    int numero;
    QString registro;  // the record, counted
    QString crea;      // the record as made here and, with another value, at the other workstation
  } casos[] = {
      {EscritorioTrafico::Expedientes, "Exp_num", 120, "Expedien WHERE Exp_num = 120", expediente},
      {EscritorioTrafico::Consulta, "Exp_num", 120, "Expedien WHERE Exp_num = 120", expediente},
      {EscritorioTrafico::Gestiones, "ges_cod", 60, "Gestiones WHERE Ges_cod = 60",
       "INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (60, 'GESTION %1', 1)"},
      {EscritorioTrafico::Personas, "cli_cod", 40, "Clientes WHERE Cli_cod = 40",
       "INSERT INTO Clientes (Cli_cod, Cli_TIVA, EmpCon, Cli_Cola, Cli_Baja, Cli_Nif, Cli_NDirCli) "
       "VALUES (40, '1', 0, 0, '', 'N%1', 0)"},
  };
  for (const bool deOtroEquipo : {false, true}) {
    if (deOtroEquipo && !otro_equipo::Disponible()) continue;
    for (const auto& k : casos) {
      SCOPED_TRACE(k.registro.toStdString());
      SCOPED_TRACE(deOtroEquipo ? "otro equipo" : "otro programa");
      Escritorio f;
      f.bd().execute(k.crea.arg(20));
      MMain::InicioEmpresa = "E";
      FrmIniExp w;
      muestra(w);
      w.MuestraVista(k.vista);
      if (k.vista == EscritorioTrafico::Personas) {
        w.ChkTodosP->setChecked(true);
        w.TnBotRef_Click();  // "Actualizar" lists every person
      }
      // The row of the record, as the grid loaded it.
      const auto colocaFila = [&] {
        ui::grid::TnGrid* g = w.Grids[k.vista];
        for (int i = 0; i < g->filas(); ++i) {
          g->setRow(i);
          if (g->valor(QString::fromUtf8(k.campo)).toInt() == k.numero) return true;
        }
        return false;
      };
      ASSERT_TRUE(colocaFila());
      ASSERT_NO_FATAL_FAILURE(otro_puesto::Ejecuta(
          LINEAS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa}, deOtroEquipo,
          {"DELETE FROM " + k.registro, k.crea.arg(21)}));
      {
        ScriptedMessages m;
        m.allowUnscripted();
        m.button(seam::Yes);
        w.Borrar();
        ASSERT_FALSE(m.asked().empty());
        EXPECT_TRUE(m.last().text.contains(u("su número es ahora el de otro registro"))) << m.last().text.toStdString();
      }
      EXPECT_EQ(f.cuenta(k.registro), 1);
      // The other workstation's record stands; once loaded, it is the row's and goes.
      w.CargaVista(k.vista);
      ASSERT_TRUE(colocaFila());
      {
        ScriptedMessages m;
        m.allowUnscripted();
        m.button(seam::Yes);
        w.Borrar();
      }
      EXPECT_EQ(f.cuenta(k.registro), 0);
    }
  }
}

TEST(FrmIniExp, StartStateViewsReloadsMarksAndActions) {
  Escritorio f;
  ScriptedMessages msg;
  Ganchos g;
  MMain::InicioEmpresa = "E";
  FrmIniExp w;
  muestra(w);
  // Right after load nothing ran and the start panels show.
  EXPECT_EQ(w.e.VistaActual, 0);
  EXPECT_EQ(w.Cargas, 0);
  EXPECT_TRUE(w.PicGenExp->isVisible() && w.PicGenTra->isVisible());
  EXPECT_FALSE(w.FraBot->isVisible());
  EXPECT_EQ(w.windowTitle(), u("Gestión tráfico"));

  // "Consulta": one load, period "Hoy" by start date, kind 1.
  w.findChild<QPushButton*>("CmdTra")->click();
  EXPECT_EQ(w.e.VistaActual, 4);
  EXPECT_EQ(w.Cargas, 1);
  EXPECT_EQ(w.LblCabe->text(), "Consulta");
  EXPECT_EQ(w.Grids[4]->filas(), 1);
  EXPECT_EQ(w.LblContar->text(), "1   de   1");
  EXPECT_TRUE(w.TnBotEnv->isVisible() && w.TnBotMarca->isVisible() && !w.TnBotAvi->isVisible());
  EXPECT_FALSE(w.Grids[4]->vista()->isColumnHidden(0));
  // Every heading whole ("Cod.Expediente", "Primer apellido", "Estado Mandato").
  {
    const QHeaderView* h = w.Grids[4]->vista()->horizontalHeader();
    const QFontMetrics fm(h->font());
    for (int c = 0; c < h->count(); ++c) {
      const QString t = h->model()->headerData(c, Qt::Horizontal).toString();
      if (h->isSectionHidden(c)) continue;
      EXPECT_GE(h->sectionSize(c), fm.horizontalAdvance(t)) << t.toStdString();
    }
  }
  // "Fecha Desde / Hasta" shows the dates and does not load; "Ninguno" loads.
  w.CmbPer->setCurrentIndex(4);
  EXPECT_EQ(w.Cargas, 1);
  EXPECT_TRUE(w.Txtdesde->isVisible());
  w.CmbPer->setCurrentIndex(5);
  EXPECT_EQ(w.Cargas, 2);
  EXPECT_FALSE(w.Txtdesde->isVisible());
  EXPECT_EQ(w.Grids[4]->filas(), 3);
  // A header click on column 0 does nothing; on column 3 it reloads.
  Q_EMIT w.Grids[4]->HeadClick(0);
  EXPECT_EQ(w.Cargas, 2);
  Q_EMIT w.Grids[4]->HeadClick(3);
  EXPECT_EQ(w.Cargas, 3);
  EXPECT_TRUE(w.Grids[4]->RecordSource().contains("Order By exp_ini"));
  w.CmbPer->setCurrentIndex(5);  // the same index: no signal, no load
  EXPECT_EQ(w.Cargas, 3);

  // The space bar on 101 marks it for this workstation; again unmarks it.
  f.bd().execute("UPDATE Expedien SET MarcaSiga = -1, Usu = 'PC02' WHERE Exp_num = 102");
  w.TnBotRef_Click();
  w.Grids[4]->setRow(0);
  ASSERT_EQ(w.Grids[4]->valor("Exp_num").toInt(), 101);
  int espacio = Qt::Key_Space;
  Q_EMIT w.Grids[4]->KeyDown(espacio, 0);
  EXPECT_EQ(espacio, 0);
  EXPECT_EQ(f.valor("SELECT MarcaSiga FROM Expedien WHERE Exp_num = 101").toInt(), -1);
  EXPECT_EQ(w.Grids[4]->valor("Exp_num").toInt(), 101);
  EXPECT_EQ(w.TnBotMarca->Caption(), "Desmarcar");
  w.Marcar();
  EXPECT_EQ(f.valor("SELECT MarcaSiga FROM Expedien WHERE Exp_num = 101").toInt(), 0);
  EXPECT_EQ(w.TnBotMarca->Caption(), "Marcar");
  // "Marcar todos", then "Desmarcar todos" leaves PC02's mark on 102.
  w.mnuemer->findChild<QAction*>("mnuemarcar")->trigger();
  EXPECT_EQ(f.cuenta("Expedien WHERE MarcaSiga = -1 AND Usu = 'PC01'"), 3);
  w.mnuemer->findChild<QAction*>("mnuedesmarcar")->trigger();
  EXPECT_EQ(f.cuenta("Expedien WHERE MarcaSiga = -1"), 0);
  f.bd().execute("UPDATE Expedien SET MarcaSiga = -1, Usu = 'PC02' WHERE Exp_num = 102");
  w.e.MarcaTodos(f.bd(), {101}, true);
  w.mnuemer->findChild<QAction*>("mnuedesmarcar")->trigger();
  EXPECT_EQ(f.cuenta("Expedien WHERE MarcaSiga = -1 AND Usu = 'PC02'"), 1);

  // "Enviar": the export desk for transfers, with a mark of this workstation.
  w.e.MarcaTodos(f.bd(), {103}, true);
  w.TnBotEnv->Click();
  ASSERT_EQ(g.abiertas.last(), "frmExpGest");
  EXPECT_EQ(g.propiedad("Gestion").toInt(), 2);
  EXPECT_EQ(g.propiedad("PantaSiga").toBool(), true);
  EXPECT_EQ(g.propiedad("Tipo").toString(), "SIGA");

  // "Editar" opens the procedure's document; "Nuevo" the form with the kind.
  w.Grids[4]->setRow(0);
  w.Editar();
  EXPECT_EQ(g.documento.Tipo, 1);
  EXPECT_EQ(g.documento.Expediente, 101);
  EXPECT_EQ(g.documento.CodCli, 20);
  EXPECT_EQ(g.documento.Matricula, "1234ABC");
  EXPECT_TRUE(g.documento.PantaSiga);
  const int cargas = w.Cargas;
  w.Nuevo();
  EXPECT_EQ(g.abiertas.last(), "frmExpeS");
  EXPECT_EQ(g.propiedad("TipGesSiga").toInt(), 1);
  EXPECT_EQ(g.propiedad("AnadirExp").toBool(), true);
  EXPECT_EQ(w.Cargas, cargas + 1);
  // "Borrar": reload only after a deletion.
  w.Borrar();
  EXPECT_EQ(g.borrados, QStringList{"101"});
  EXPECT_EQ(w.Cargas, cargas + 1);
  g.borra = true;
  w.Borrar();
  EXPECT_EQ(w.Cargas, cargas + 2);

  // Kind 16 unticks and disables "Ver Vehículo" in one load; kind 17 names
  // column 11 "Trámite".
  w.chkVerVehiculo->setChecked(true);
  const int antes = w.Cargas;
  w.Cmbimp->setCurrentIndex(w.Cmbimp->findText(u("16. Informe de Vehículos")));
  EXPECT_EQ(w.Cargas, antes + 1);
  EXPECT_FALSE(w.chkVerVehiculo->isChecked());
  EXPECT_FALSE(w.chkVerVehiculo->isEnabled());
  EXPECT_FALSE(w.TnBotEnv->isVisible());
  w.Cmbimp->setCurrentIndex(w.Cmbimp->findText(u("17. N. Alta/Rehabilitación")));
  EXPECT_TRUE(w.chkVerVehiculo->isEnabled());
  EXPECT_EQ(w.Grids[4]->modelo()->headerData(11, Qt::Horizontal, Qt::DisplayRole).toString(), u("Trámite"));
  w.Cmbimp->setCurrentIndex(0);
  EXPECT_EQ(w.Grids[4]->modelo()->headerData(11, Qt::Horizontal, Qt::DisplayRole).toString(), u("Cód Electrónico"));

  // F1: the desk's help.
  MMain::RutaPrograma = "/prog";
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&w, &f1);
  EXPECT_EQ(g.documentos.last(), "/prog\\Vazide\\ExpedienteSiga.pdf");

  // Row styles by state: 102 sent ("6"), 103 in state "3".
  f.bd().execute("UPDATE Expedien SET Exp_est = 6 WHERE Exp_num = 102");
  f.bd().execute("UPDATE Expedien SET Exp_est = 3 WHERE Exp_num = 103");
  w.CmbPer->setCurrentIndex(0);
  w.CmbPer->setCurrentIndex(5);
  auto fondo = [&](int fila) {
    return w.Grids[4]->modelo()->data(w.Grids[4]->modelo()->index(fila, 1), Qt::BackgroundRole).value<QBrush>().color();
  };
  EXPECT_EQ(fondo(0), FrmIniExp::ColorEstado("0"));
  EXPECT_EQ(fondo(1), FrmIniExp::ColorEstado("6"));
  EXPECT_EQ(fondo(2), FrmIniExp::ColorEstado("9"));
  EXPECT_NE(FrmIniExp::ColorEstado("6"), FrmIniExp::ColorEstado("9"));
  EXPECT_NE(FrmIniExp::ColorEstado("2"), FrmIniExp::ColorEstado("1"));
  // The current row's colour is none of the states': a row in view is never
  // read as pending, sent or settled for being current.
  const QColor actual = w.Grids[4]->vista()->palette().color(QPalette::Highlight);
  for (const char* estado : {"0", "1", "2", "6", "9"}) {
    const QColor c = FrmIniExp::ColorEstado(estado);
    EXPECT_GT(std::abs(c.red() - actual.red()) + std::abs(c.green() - actual.green()) +
                  std::abs(c.blue() - actual.blue()),
              90)
        << estado << " " << c.name().toStdString() << " " << actual.name().toStdString();
  }

  // The screenshot of the "Consulta" view.
  w.CmbPer->setCurrentIndex(5);
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frminiexp.png"));

  // Esc with a view open: back to the start panels without asking; again:
  // the question, No keeps the desk.
  msg.clear();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&w, &esc);
  EXPECT_TRUE(w.PicGenExp->isVisible());
  EXPECT_TRUE(msg.asked().empty());
  msg.button(seam::No);
  QApplication::sendEvent(&w, &esc);
  ASSERT_EQ(msg.asked().size(), 1u);
  EXPECT_EQ(msg.last().text, u("¿ Desea salir de la empresa actual ?"));
  EXPECT_TRUE(w.isVisible());
  MMain::InicioEmpresa.clear();
  MMain::RutaPrograma.clear();
}

// The case-file form holds the desk (disabled) while it is open; what it did
// meanwhile (an invoice that moves the case file to "pending") shows as soon
// as the desk is back, on the row that was current, with no "Refrescar".
TEST(FrmIniExp, BackFromTheFormTheViewShowsWhatTheFormDid) {
  Escritorio f;
  ScriptedMessages msg;
  Ganchos g;
  MMain::InicioEmpresa = "E";
  FrmIniExp w;
  muestra(w);
  w.findChild<QPushButton*>("CmdTra")->click();
  w.CmbPer->setCurrentIndex(5);
  ui::grid::TnGrid* grid = w.Grids[4];
  ASSERT_GE(grid->filas(), 2);
  grid->setRow(1);
  const int expediente = grid->valor("Exp_num").toInt();
  const int cargas = w.Cargas;
  w.setEnabled(false);  // the form opens over the desk
  f.bd().execute("UPDATE Expedien SET Exp_est = 1 WHERE Exp_num = ?", {expediente});
  w.setEnabled(true);  // the form closes
  EXPECT_EQ(w.Cargas, cargas + 1);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->valor("Exp_num").toInt(), expediente);
  EXPECT_EQ(grid->valor("exp_est").toString().trimmed(), "1");
  EXPECT_EQ(grid->modelo()->data(grid->modelo()->index(1, 1), Qt::BackgroundRole).value<QBrush>().color(),
            FrmIniExp::ColorEstado("1"));
  MMain::InicioEmpresa.clear();
}

TEST(FrmIniExp, EmptyViewsCounterAndMessages) {
  Escritorio f;
  ScriptedMessages msg;
  msg.allowUnscripted();
  Ganchos g;
  FrmIniExp w;
  w.show();
  // Vehicles with every box empty: no row, "0   de   0", no current row.
  w.findChild<QPushButton*>("CmdVhe")->click();
  EXPECT_EQ(w.Grids[5]->filas(), 0);
  EXPECT_EQ(w.LblContar->text(), "0   de   0");
  w.Editar();
  ASSERT_FALSE(msg.asked().empty());
  EXPECT_EQ(msg.last().text, "No existe una fila actual");
  w.Borrar();
  EXPECT_EQ(msg.last().text, "No existe una fila actual");
  // "Ver todos los vehículos" empties the boxes; "Consultar" lists them all.
  w.TxtMat->setText("X");
  w.ChkTodos->setChecked(true);
  EXPECT_TRUE(w.TxtMat->text().isEmpty());
  EXPECT_EQ(w.Grids[5]->filas(), 0);
  w.TnBotConsul->Click();
  EXPECT_EQ(w.Grids[5]->filas(), 2);
  w.Nuevo();
  EXPECT_EQ(g.abiertas.last(), "frmReferS modal");
  // Case files: the mandate column's text, the state's text.
  w.findChild<QPushButton*>("CmdExp")->click();
  EXPECT_TRUE(w.TnBotAvi->isVisible());
  EXPECT_FALSE(w.TnBotSiga_->isVisible());
}

// Exports: the title, only the visible columns, cancel writes nothing, an
// empty view asks nothing.
TEST(FrmIniExp, ExportsOfTheView) {
  const std::vector<std::pair<std::pair<int, int>, const char*>> titulos = {
      {{1, 0}, "Expedientes"},         {{2, 0}, "Gestiones"},          {{3, 0}, "Clientes"},
      {{4, 0}, "Consulta - Transmisiones"}, {{4, 2}, "Consulta - Matriculaciones"}, {{4, 4}, "Consulta - Duplicados"},
      {{4, 5}, "Consulta"},            {{4, 9}, "Consulta"},           {{5, 0}, "Vehículos"}};
  for (const auto& [v, t] : titulos)
    EXPECT_EQ(casefiles::EscritorioTrafico::TituloExportacion(v.first, v.second), u(t)) << t;
  Escritorio f;
  ScriptedMessages msg;
  msg.allowUnscripted();
  Ganchos g;
  QTemporaryDir dir;
  QStringList pedidos;
  QString respuesta;
  FrmIniExp::Ganchos().PideFichero = [&](const QString& filtro, const QString& nombre) {
    pedidos << nombre + "|" + filtro;
    return respuesta;
  };
  FrmIniExp w;
  w.e.Hoy = kHoy;
  w.show();
  w.findChild<QPushButton*>("CmdVhe")->click();  // empty: nothing asked
  w.ExportaVista(true, true, false);
  EXPECT_TRUE(pedidos.isEmpty());
  w.findChild<QPushButton*>("CmdTra")->click();
  w.CmbPer->setCurrentIndex(5);
  // Cancelled: nothing written.
  w.ExportaVista(true, true, false);
  ASSERT_EQ(pedidos.size(), 1);
  EXPECT_EQ(pedidos[0], "Consulta - Transmisiones|Exportar HTML (*.html);;Todos los archivos (*.*)");
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  // HTML: the visible columns only ("Cód Electrónico" shown, "CEM" hidden).
  respuesta = dir.filePath("consulta.html");
  w.ExportaVista(true, true, false);
  QFile h(respuesta);
  ASSERT_TRUE(h.open(QIODevice::ReadOnly));
  const QString texto = QString::fromLatin1(h.readAll());
  EXPECT_TRUE(texto.contains("Consulta - Transmisiones"));
  EXPECT_TRUE(texto.contains("NEILL"));
  EXPECT_TRUE(texto.contains("Provincia"));
  EXPECT_FALSE(texto.contains("CEM"));
  EXPECT_FALSE(texto.contains("Bastidor"));
  // XLSX read back.
  respuesta = dir.filePath("consulta.xlsx");
  w.ExportaVista(false, true, true);
  const auto celdas = zip_prueba::Celdas(respuesta);
  QStringList valores = celdas.values();
  EXPECT_TRUE(valores.contains("Cod.Expediente"));
  EXPECT_TRUE(valores.contains("O'NEILL"));
  EXPECT_FALSE(valores.contains("NRC"));
  // View 1 with "Fecha Desde / Hasta": the document's title carries both dates.
  w.findChild<QPushButton*>("LblExp")->click();
  w.CmbPer->setCurrentIndex(4);
  w.Txtdesde->setValue(QDate(2021, 2, 1));
  w.Txthasta->setValue(QDate(2021, 3, 31));
  w.TnBotRef_Click();
  respuesta = dir.filePath("expedientes.html");
  w.ExportaVista(true, true, false);
  EXPECT_TRUE(pedidos.last().startsWith("Expedientes|"));
  QFile e(respuesta);
  ASSERT_TRUE(e.open(QIODevice::ReadOnly));
  const QString t1 = QString::fromLatin1(e.readAll());
  EXPECT_TRUE(t1.contains("Expedientes. Filtro: Con Fecha Inicio  periodo Fecha Desde / Hasta   desde 01/02/2021 hasta 31/03/2021"))
      << t1.left(600).toStdString();
}

// The desk's menu: entries to windows with their members, the searches, the
// employee of the workstation, the update run and "Impuesto vehículos".
TEST(FrmIniExp, MenuEntriesOpenTheirWindows) {
  Escritorio f;
  ScriptedMessages msg;
  msg.allowUnscripted();
  Ganchos g;
  QStringList rutinas;
  QList<int> colocados;
  QString tag;
  FrmIniExp::Ganchos().Rutina = [&](const QString& e) { rutinas << e; };
  FrmIniExp::Ganchos().Colocate = [&](int n) { colocados << n; };
  FrmIniExp::Ganchos().BuscaExpediente = [&](const QString& t) {
    rutinas << "frmBusExp " + t;
    return tag;
  };
  MMain::ProvinciaEmpresa = "28";
  {
    FrmIniExp otra;
    EXPECT_FALSE(otra.Menu->findChild<QAction*>("mnuT03") && otra.Menu->findChild<QAction*>("mnuT03")->isVisible());
  }
  MMain::ProvinciaEmpresa = "32";
  FrmIniExp w;
  QAction* t03 = nullptr;
  for (QMenu* m : w.Menu->findChildren<QMenu*>())
    for (QAction* a : m->actions())
      if (a->objectName() == "mnuT03") t03 = a;
  ASSERT_TRUE(t03);
  EXPECT_TRUE(t03->isVisible());
  MMain::ProvinciaEmpresa.clear();
  w.ConceptoHonorarios = 11;
  w.ConceptoHonorarios2 = 12;
  struct Caso {
    const char* entrada;
    const char* abierta;
    const char* propiedad;
    QVariant valor;
  };
  const std::vector<Caso> casos = {
      {"mnuCli", "frmCliExpS modal", "NifCli", QString()},
      {"mnuGes", "frmGestiones modal", "NCod", "0"},
      {"mnuref", "frmReferS modal", nullptr, {}},
      {"mnuconexp", "Frmconex modal", "Cod", 0},
      {"mnuListEnt", "frmLCobBco", "Entregas", true},
      {"mnuLisCboBco", "frmLCobBco", "Entregas", false},
      {"mnuFacAgr", "frmFacAgr", "CodHono2", 12},
      {"mnuCtrTmpEmpleados", "frmLCtrTiempo", "Tipo", "E"},
      {"mnuCompVta", "FrmListV", "TipoGest", -10},
      {"mnuMod05", "frmMod06", "Modelo", "05"},
      {"mnuCombinar", "Frmcombinar", "Origen", "E"},
      {"mnuBusExpLibres", "frmNFLibres", "Tipo", "E"},
      {"mnuEstItv", "FrmGestItv modal", "Cod", 0},
      {"Mnuacer", "Frmacerca", "Tipo", "E"},
      {"mnuEntregaDocumentacion", "frmEntregaDocu", nullptr, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.entrada);
    QAction* a = nullptr;
    for (QAction* x : w.Menu->findChildren<QAction*>())
      if (x->objectName() == c.entrada) a = x;
    ASSERT_TRUE(a);
    a->trigger();
    ASSERT_FALSE(g.abiertas.isEmpty());
    EXPECT_EQ(g.abiertas.last(), c.abierta);
    if (c.propiedad) {
      EXPECT_EQ(g.propiedad(c.propiedad), c.valor);
    }
  }
  w.EjecutaMenu("mnudir");
  w.EjecutaMenu("mnulImpSobres");
  EXPECT_EQ(rutinas, (QStringList{"mnudir", "mnulImpSobres"}));
  // Searches: a number chosen positions the form; nothing chosen, nothing.
  tag = "1207";
  w.EjecutaMenu("mnuBusFec");
  tag.clear();
  w.EjecutaMenu("mnuBusNif");
  tag = "ABC";
  w.EjecutaMenu("mnuBusNif");
  EXPECT_EQ(colocados, QList<int>{1207});
  EXPECT_TRUE(rutinas.contains("frmBusExp F") && rutinas.contains("frmBusExp N"));
  // "Cambiar Empleado": "3" offered; 5 accepted is written; leaving gives
  // "0" and the file keeps "5".
  const auto previa = RutComu::Aperturas().CodigoEmpleado;
  QString ofrecido, respuesta = "5";
  RutComu::Aperturas().CodigoEmpleado = [&](const QString& c) {
    ofrecido = c;
    return respuesta;
  };
  const QString ini = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
  w.EmpleadoEquipo = "3";
  w.EjecutaMenu("mnuCambEmpleado");
  EXPECT_EQ(ofrecido, "3");
  EXPECT_EQ(w.EmpleadoEquipo, "5");
  EXPECT_EQ(Ficini::LeerValorIni(MMain::NomEquipoLimpio, "CodigoEmpleado", ini), "5");
  respuesta.clear();
  w.EjecutaMenu("mnuCambEmpleado");
  EXPECT_EQ(w.EmpleadoEquipo, "0");
  EXPECT_EQ(Ficini::LeerValorIni(MMain::NomEquipoLimpio, "CodigoEmpleado", ini), "5");
  RutComu::Aperturas().CodigoEmpleado = previa;
  // The update run: the end message only when it went through (a failed
  // run reports its own step and is not announced as finished).
  const auto act = Duderea::AperturasMenu().ActualizaBaseDatos;
  int corridas = 0;
  bool bien = false;
  Duderea::AperturasMenu().ActualizaBaseDatos = [&](std::int32_t) {
    ++corridas;
    return bien;
  };
  const std::size_t antes = msg.asked().size();
  w.EjecutaMenu("mnuAct");
  EXPECT_EQ(corridas, 1);
  EXPECT_EQ(msg.asked().size(), antes);
  bien = true;
  w.EjecutaMenu("mnuAct");
  Duderea::AperturasMenu().ActualizaBaseDatos = act;
  EXPECT_EQ(corridas, 2);
  ASSERT_GT(msg.asked().size(), antes);
  EXPECT_EQ(msg.last().text, u("Actualización terminada."));
}

// "Plataforma SIGA" opens the configured portal only at an http(s) address.
TEST(FrmIniExp, PortalOnlyAtAWebAddress) {
  Escritorio f;
  ScriptedMessages msg;
  msg.allowUnscripted();
  Ganchos g;
  FrmIniExp w;
  const QString ini = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
  for (const char* mala : {"", "javascript:alert(1)", "file:///etc/passwd", "c:\\programa.exe", "http://"}) {
    ASSERT_TRUE(Ficini::GrabarValorIni("Opciones", "PortalSiga", mala, ini) || !*mala);
    w.PlataformaSiga();
    EXPECT_TRUE(g.documentos.isEmpty()) << mala;
  }
  ASSERT_TRUE(Ficini::GrabarValorIni("Opciones", "PortalSiga", "https://portal.local/siga", ini));
  w.PlataformaSiga();
  EXPECT_EQ(g.documentos, QStringList{"https://portal.local/siga"});
}

}  // namespace

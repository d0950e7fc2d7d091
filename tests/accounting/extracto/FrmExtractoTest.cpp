// The ledger statement: the question when an account has no lines, the
// running balance in the order shown, marks, reconciliation, cash marks,
// the counterpart, searches with their repeat question, the exit order, the
// attached document and the window offscreen; both engines. Lines of a
// statement by dates that span two fiscal years are updated in their own year.
#include "accounting/DiarioPrueba.h"
#include "accounting/extracto/FrmExtracto.h"
#include "accounting/extracto/FrmExtractoLogica.h"
#include "accounting/extracto/FrmVerNot.h"
#include "ui/grid/GridModelo.h"
#include "ui/grid/TnGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

using Logica = FrmExtractoLogica;

namespace {

struct Extracto : diario_prueba::ContaConNotas {
  QString comun;
  std::int32_t empresaConta = 0;
  QDate inicio, fin;
  int listas = 0;

  void SetUp() override {
    ContaConNotas::SetUp();
    MMain::ConexionComun = servidor.connectionString("tornal");
    empresaConta = MMain::EmpresaConta;
    inicio = MMain::FechaInicioConta;
    fin = MMain::FechaFinConta;
    MMain::EmpresaConta = 1;
    for (auto [c, t] : {std::pair{"43000001", "CLIENTE UNO"}, {"57200001", "BANCO UNO"}, {"40000001", "PROVEEDOR"},
                        {"70000000", "VENTAS"}})
      bd->execute("INSERT INTO Mayor (may_cuenta, may_titulo) VALUES (?, ?)", {c, t});
  }
  void TearDown() override {
    MMain::EmpresaConta = empresaConta;
    MMain::FechaInicioConta = inicio;
    MMain::FechaFinConta = fin;
    ContaConNotas::TearDown();
  }
  void linea(int ejer, int asiento, int lin, const QDate& fecha, const QString& cuenta, double debe, double haber,
             const QString& concepto, const QString& marca = {}, const QString& concilia = {},
             const QString& tipoFic = {}, const QString& nomFic = {}, const QString& rutaFic = {}) {
    bd->execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, Dia_debe, Dia_haber, dia_descr, "
                "dia_marca, dia_Concilia, Dia_TipoFic, Dia_NomFic, Dia_RutaFic) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?)",
                {ejer, asiento, lin, QDateTime(fecha, {}), cuenta, debe, haber, concepto, marca, concilia, tipoFic,
                 nomFic, rutaFic});
  }
  // Three entries of client 43000001 in 2021 with their bank or sales lines.
  void clienteUno() {
    linea(2021, 2, 1, {2021, 2, 1}, "43000001", 100, 0, "FACTURA A/1");
    linea(2021, 2, 2, {2021, 2, 1}, "70000000", 0, 100, "FACTURA A/1");
    linea(2021, 3, 1, {2021, 1, 15}, "43000001", 50, 0, "Factura abc 2");
    linea(2021, 3, 2, {2021, 1, 15}, "70000000", 0, 50, "FACTURA A/2");
    linea(2021, 4, 1, {2021, 3, 1}, "43000001", 0, 100, "COBRO A/1");
    linea(2021, 4, 2, {2021, 3, 1}, "57200001", 100, 0, "COBRO A/1");
  }
  void prepara(Logica& l, const QString& cuenta) {
    l.AbreEjercicios = [this] { ++listas; };
    l.Carga();
    l.Cuenta = cuenta;
    l.Activa();
  }
  std::vector<double> saldos(const Logica& l) {
    std::vector<double> v;
    for (const auto& f : l.Filas) v.push_back(f.saldo);
    return v;
  }
  std::vector<int> asientos(const Logica& l) {
    std::vector<int> v;
    for (const auto& f : l.Filas) v.push_back(f.asiento);
    return v;
  }
};

TEST_F(Extracto, TheQuestionWhenTheAccountHasNoLines) {
  linea(2020, 2, 1, {2020, 5, 1}, "43000001", 10, 0, "FACTURA 2020");
  linea(2019, 2, 1, {2019, 5, 1}, "43000001", 20, 0, "FACTURA 2019");
  const QString pregunta = QString::fromUtf8(
      "La cuenta: 43000001 No tiene movimientos en el ejercicio seleccionado.\r\n¿Desea ver el extracto de la cuenta "
      "igualmente?");
  {
    // First load, No: the window closes.
    Logica l;
    mensajes.button(seam::No);
    prepara(l, "43000001");
    EXPECT_EQ(mensajes.last().text, pregunta);
    EXPECT_EQ(mensajes.last().style, 292);
    EXPECT_TRUE(l.Cerrar);
  }
  // First load, Yes: empty, zero totals, the year list opens.
  Logica l;
  mensajes.button(seam::Yes);
  prepara(l, "43000001");
  EXPECT_FALSE(l.Cerrar);
  EXPECT_TRUE(l.Filas.empty());
  EXPECT_EQ(l.Pie["Debe"], "0,00");
  EXPECT_EQ(l.Pie["Fecha"], "Totales");
  EXPECT_EQ(listas, 1);
  EXPECT_EQ(l.Ejercicios, QStringList({"2021", "2020", "2019"}));
  // Later loads, by what is selected and what was selected before.
  struct Caso {
    const char* desde;    // miEjerSeg
    const char* ano;      // the year clicked
    int respuesta;
    const char* queda;    // the year selected afterwards
    bool cierra;
    size_t filas;
  };
  const Caso casos[] = {
      {"2020", "2020", seam::Yes, "2020", false, 1},  // lines: no question
      {"2020", "2021", seam::Yes, "2021", false, 0},  // Yes: stays empty
      {"2020", "2021", seam::No, "2020", true, 1},    // back to the year before, then closes
      {"2021", "2021", seam::No, "2021", true, 0},    // same year: back to the first account, closes
  };
  for (const Caso& c : casos) {
    l.Cerrar = false;
    l.miEjerSeg = c.desde;
    if (QString(c.ano) == "2021") mensajes.button(c.respuesta);
    l.ClickEjercicio(c.ano);
    EXPECT_EQ(l.EjerSel, c.queda) << c.desde << " " << c.ano;
    EXPECT_EQ(l.Cerrar, c.cierra) << c.desde << " " << c.ano;
    EXPECT_EQ(l.Filas.size(), c.filas) << c.desde << " " << c.ano;
  }
  // An earlier year without lines, No: the year selected before comes back; the window stays.
  linea(2018, 2, 1, {2018, 5, 1}, "70000000", 20, 0, "OTRA CUENTA");
  l.Ejercicios << "2018";
  l.Cerrar = false;
  l.ClickEjercicio("2019");
  l.miEjerSeg = "2019";
  mensajes.button(seam::No);
  l.ClickEjercicio("2018");
  EXPECT_EQ(l.EjerSel, "2019");
  EXPECT_FALSE(l.Cerrar);
  ASSERT_EQ(l.Filas.size(), 1u);
  EXPECT_EQ(l.Filas[0].concepto, "FACTURA 2019");
}

TEST_F(Extracto, BalanceFollowsTheOrderShownAndTheFooters) {
  clienteUno();
  Logica l;
  prepara(l, "43000001");
  // By date: entry 3 (15/01), 2 (01/02), 4 (01/03).
  EXPECT_EQ(asientos(l), std::vector<int>({3, 2, 4}));
  EXPECT_EQ(saldos(l), std::vector<double>({50, 150, 50}));
  EXPECT_EQ(l.Pie["Debe"], "150,00");
  EXPECT_EQ(l.Pie["Haber"], "100,00");
  EXPECT_EQ(l.TxtNom, "CLIENTE UNO ");
  EXPECT_TRUE(l.ColEfect);
  EXPECT_FALSE(l.ColConcilia);
  EXPECT_DOUBLE_EQ(l.AnchoConcepto, 4124.977);
  // Two clicks on "Apte": ascending, then descending.
  l.ClickCabecera(1);
  EXPECT_EQ(l.Orden(1), "A");
  EXPECT_EQ(asientos(l), std::vector<int>({2, 3, 4}));
  EXPECT_EQ(saldos(l), std::vector<double>({100, 150, 50}));
  l.ClickCabecera(1);
  EXPECT_EQ(l.Orden(1), "D");
  EXPECT_EQ(asientos(l), std::vector<int>({4, 3, 2}));
  EXPECT_EQ(saldos(l), std::vector<double>({-100, -50, 50}));
  EXPECT_EQ(l.Pie["Saldo"], "50,00");
  // A credit line of a client shows the bank counterpart of its entry.
  l.CambiaFila(0);
  EXPECT_EQ(l.Pie["Concepto"], " Contrap: 57200001 - BANCO UNO");
  l.CambiaFila(1);
  EXPECT_EQ(l.Pie["Concepto"], "");
}

TEST_F(Extracto, MarksReachTheLineInItsOwnFiscalYear) {
  // A statement by dates from 1 July 2021 to 30 June 2022 holds lines of two
  // fiscal years that share entry and line numbers.
  linea(2021, 2, 1, {2021, 9, 1}, "43000001", 10, 0, "FACTURA SEPTIEMBRE");
  linea(2022, 2, 1, {2022, 2, 1}, "43000001", 20, 0, "FACTURA FEBRERO");
  MMain::FechaInicioConta = QDate(2021, 7, 1);
  MMain::FechaFinConta = QDate(2022, 6, 30);
  Logica l;
  l.EjercicioNaturalConta = true;
  prepara(l, "43000001");
  ASSERT_EQ(l.Filas.size(), 2u);
  EXPECT_EQ(l.Filas[1].ejer, 2022);
  l.CambiaFila(1);
  struct Caso {
    int tecla;
    bool marca;
    const char* valor;
  };
  const Caso casos[] = {{'A', true, "A"}, {'S', false, "A"}, {'5', false, "A"}, {Qt::Key_Delete, true, " "},
                        {'Z', true, "Z"}, {' ', true, " "}};
  for (const Caso& c : casos) {
    EXPECT_EQ(l.Tecla(c.tecla), c.marca) << c.tecla;
    EXPECT_EQ(l.Filas[1].marca, c.valor) << c.tecla;
  }
  l.Tecla('B');
  EXPECT_EQ(valor("SELECT dia_marca FROM diario WHERE ejer = 2022").toString(), "B");
  EXPECT_TRUE(valor("SELECT dia_marca FROM diario WHERE ejer = 2021").toString().trimmed().isEmpty());
  // A blank mark whose entry has a note of the entry shows "*" after the next load.
  l.Tecla(' ');
  tornal->execute("INSERT INTO Notas (apli, emp, Aux, texto, Apte, Ejer) VALUES ('F', '1', '', 'nota', 2, 2021)");
  l.CargaCta("43000001", false, 2, false);
  EXPECT_EQ(l.Filas[0].marca, "*");
  EXPECT_NE(l.Filas[1].marca, "*");  // entry 2 of 2022 has no note
  // Cash marks go to the entry of the line's year.
  l.CambiaFila(1);
  l.MarcaCobroEfectivo(true);
  EXPECT_EQ(l.Filas[1].efect, "S");
  EXPECT_EQ(valor("SELECT dia_efect FROM diario WHERE ejer = 2022").toString(), "S");
  EXPECT_TRUE(valor("SELECT dia_efect FROM diario WHERE ejer = 2021").toString().trimmed().isEmpty());
  EXPECT_EQ(MMain::Ejercicio, "2021");
}

TEST_F(Extracto, AMarkSetOnAnotherWorkstationMeanwhileIsNotWrittenOver) {
  clienteUno();
  Logica l;
  prepara(l, "43000001");
  l.CambiaFila(0);
  const int asiento = l.Filas[0].asiento;
  const auto marca = [&] {
    return valor("SELECT dia_marca FROM diario WHERE ejer = 2021 AND dia_lin = 1 AND dia_asien = " +
                 QString::number(asiento))
        .toString()
        .trimmed();
  };
  // Another line's mark changed elsewhere does not stop this one.
  bd->execute("UPDATE diario SET dia_marca = 'K' WHERE ejer = 2021 AND dia_asien = ? AND dia_lin = 2", {asiento});
  mensajes.clear();
  EXPECT_TRUE(l.Tecla('A'));
  EXPECT_EQ(marca(), "A");
  EXPECT_EQ(l.Filas[0].marca, "A");
  // The same line marked elsewhere since the list read it: refused, the mark there stays.
  bd->execute("UPDATE diario SET dia_marca = 'B' WHERE ejer = 2021 AND dia_asien = ? AND dia_lin = 1", {asiento});
  EXPECT_TRUE(l.Tecla(' '));
  EXPECT_EQ(marca(), "B");
  EXPECT_EQ(l.Filas[0].marca, "A");
  ASSERT_FALSE(mensajes.asked().empty());
  EXPECT_TRUE(mensajes.last().text.contains("modificado por otro usuario")) << mensajes.last().text.toStdString();
  // The line deleted elsewhere: said, nothing written.
  bd->execute("DELETE FROM diario WHERE ejer = 2021 AND dia_asien = ? AND dia_lin = 1", {asiento});
  l.Filas[0].marca = "B";
  EXPECT_TRUE(l.Tecla('C'));
  EXPECT_TRUE(mensajes.last().text.contains("se ha borrado desde otro puesto")) << mensajes.last().text.toStdString();
  EXPECT_EQ(l.Filas[0].marca, "B");
}

TEST_F(Extracto, ReconciliationOfAWholeEntryAndTheFilter) {
  linea(2021, 2, 1, {2021, 2, 1}, "57200001", 100, 0, "COBRO 1", {}, "X");
  linea(2021, 2, 2, {2021, 2, 1}, "43000001", 0, 100, "COBRO 1", {}, "X");
  linea(2021, 3, 1, {2021, 3, 1}, "57200001", 50, 0, "COBRO 2", {}, "C");
  Logica l;
  prepara(l, "57200001");
  EXPECT_TRUE(l.ColConcilia);
  EXPECT_EQ(l.TopEjer, 1260);
  EXPECT_EQ(l.Filas.size(), 2u);
  l.ClickNoConcilia(true);
  ASSERT_EQ(l.Filas.size(), 1u);
  bool conciliar = false;
  EXPECT_EQ(l.Menu(&conciliar), "mnuVerNotas");
  EXPECT_TRUE(conciliar);
  // Reconciling the last pending line reloads a statement without lines: the question as on a first load.
  mensajes.button(seam::No);
  l.Concilia(true);
  EXPECT_EQ(cuenta("diario WHERE dia_asien = 2 AND dia_Concilia = 'C'"), 2);
  EXPECT_TRUE(l.Cerrar);
  Logica m;
  prepara(m, "57200001");
  m.CambiaFila(1);
  EXPECT_EQ(m.Menu(&conciliar), "mnuVerNotas");
  EXPECT_FALSE(conciliar);
  m.Concilia(false);
  EXPECT_EQ(cuenta("diario WHERE dia_asien = 3 AND COALESCE(dia_Concilia, '') = ''"), 1);
}

TEST_F(Extracto, SearchesWithTheirRepeatQuestionAndTheExitOrder) {
  clienteUno();
  bd->execute("UPDATE Mayor SET May_Alerta = 'CLIENTE MOROSO' WHERE may_cuenta = '43000001'");
  Logica l;
  prepara(l, "43000001");
  EXPECT_TRUE(l.AlertaVisible);
  Logica::Busqueda b;
  l.PideBusqueda = [&] { return b; };
  // Concept in any case: the panel shows and the toolbar offers only exit.
  b.tipo = "C";
  b.texto = "ABC";
  l.Buscar();
  EXPECT_EQ(l.Actual, 0);
  EXPECT_TRUE(l.PicSig);
  EXPECT_TRUE(l.SoloSalir);
  // Past the last match: the repeat question; Yes starts again.
  mensajes.button(seam::Yes);
  l.BuscaSiguiente(false);
  EXPECT_EQ(mensajes.last().text,
            QString::fromUtf8("No existen más coincidencias\r\n\r\n¿Repetimos la búsqueda desde el principio?"));
  EXPECT_EQ(l.Actual, 0);
  // Amounts 0 and 0 find nothing here.
  b.tipo = "I";
  b.imp1 = b.imp2 = 0;
  mensajes.button(seam::Ok);
  l.Buscar();
  EXPECT_EQ(mensajes.last().text, "No existen coincidencias");
  b.imp1 = 90;
  b.imp2 = 110;
  l.Buscar();
  EXPECT_EQ(l.Filas[size_t(l.Actual)].asiento, 2);
  // The entry and the date move without the panel.
  b.tipo = "A";
  b.asiento = 4;
  l.Salir();  // the alert first
  EXPECT_FALSE(l.AlertaVisible);
  EXPECT_TRUE(l.PicSig);
  l.Salir();  // then the panel
  EXPECT_FALSE(l.PicSig);
  EXPECT_FALSE(l.SoloSalir);
  l.Buscar();
  EXPECT_EQ(l.Filas[size_t(l.Actual)].asiento, 4);
  EXPECT_FALSE(l.PicSig);
  // No to the repeat question is the exit action: here it closes.
  b.tipo = "M";
  b.marca = "Q";
  mensajes.button(seam::Ok);
  l.Buscar();
  EXPECT_FALSE(l.Cerrar);
  l.Tecla('Q');
  l.Buscar();
  mensajes.button(seam::No);
  l.BuscaSiguiente(false);
  EXPECT_FALSE(l.PicSig);
  EXPECT_FALSE(l.Cerrar);
  l.Salir();
  EXPECT_TRUE(l.Cerrar);
}

TEST_F(Extracto, TheAttachedDocumentOpensOnlyAnExistingFile) {
  QTemporaryDir dir;
  QFile f(dir.filePath("doc.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QDir().mkpath(dir.filePath("carpeta"));
  linea(2021, 2, 1, {2021, 2, 1}, "40000001", 0, 10, "CON DOCUMENTO", {}, {}, "S", "doc.pdf", dir.path());
  linea(2021, 3, 1, {2021, 2, 2}, "40000001", 0, 10, "SIN DOCUMENTO", {}, {}, "S", "falta.pdf", dir.path());
  linea(2021, 4, 1, {2021, 2, 3}, "40000001", 0, 10, "UNA CARPETA", {}, {}, "S", "carpeta", dir.path());
  Logica l;
  std::vector<QString> abiertos;
  l.VerDocumento = [&](const QString& t, const QString& n, const QString&) { abiertos.push_back(t + n); };
  prepara(l, "40000001");
  mensajes.allowUnscripted();
  for (int i = 0; i < 3; ++i) {
    l.CambiaFila(i);
    EXPECT_TRUE(l.VerDuderea);
    l.AbreDocumento();
  }
  EXPECT_EQ(abiertos, std::vector<QString>({"Sdoc.pdf"}));
}

TEST_F(Extracto, TheWindowOffscreen) {
  clienteUno();
  mensajes.allowUnscripted();
  FrmExtracto w;
  w.Logica().Cuenta = "43000001";
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.Grid()->filas(), 3);
  EXPECT_EQ(w.findChild<QLineEdit*>("txtCta")->text(), "43000001");
  EXPECT_EQ(w.PieDe("Debe")->text(), "150,00");
  EXPECT_EQ(w.findChild<QLabel*>("tnAyu")->text(), Logica::TextoAyuda);
  // Shift with P opens the search; marking through the grid's keys.
  w.Grid()->setRow(1);
  w.Tecla('K', 0);
  EXPECT_EQ(w.Logica().Filas[1].marca, "K");
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/extracto_FrmExtracto.png"));
  w.Salir();
  EXPECT_FALSE(w.isVisible());
}

// One Esc press and release is one exit action: the alert goes first, then
// the search panel, then the window.
TEST_F(Extracto, EscTakesOneStepOfTheExitOrderPerPress) {
  clienteUno();
  bd->execute("UPDATE Mayor SET May_Alerta = 'CLIENTE MOROSO' WHERE may_cuenta = '43000001'");
  FrmExtracto w;
  w.Logica().Cuenta = "43000001";
  w.show();
  QCoreApplication::processEvents();
  QLabel* alerta = w.findChild<QLabel*>("tnAlerta");
  ASSERT_TRUE(alerta->isVisible());
  const auto esc = [&w] {
    QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &pulsa);
    QCoreApplication::sendEvent(&w, &suelta);
  };
  esc();
  EXPECT_FALSE(alerta->isVisible());
  EXPECT_TRUE(w.isVisible());
  w.Logica().PicSig = true;
  w.muestra();
  esc();
  EXPECT_FALSE(w.findChild<QWidget*>("PicSig")->isVisible());
  EXPECT_TRUE(w.isVisible());
  esc();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(Extracto, TheGridShowsPicturesAndTheSortedHeader) {
  linea(2021, 5, 1, {2021, 3, 1}, "57200001", 100, 0, "COBRO", {}, "C", "E", "f.xml");
  linea(2021, 6, 1, {2021, 3, 2}, "57200001", 50, 0, "COBRO 2", {}, "X", "S", "f.pdf");
  linea(2021, 7, 1, {2021, 3, 3}, "57200001", 10, 0, "COBRO 3");
  FrmExtracto w;
  w.Logica().Cuenta = "57200001";
  w.show();
  QCoreApplication::processEvents();
  ui::grid::GridModelo* m = w.Grid()->modelo();
  ASSERT_EQ(m->rowCount(), 3);
  struct Caso {
    int fila, columna;
    bool imagen;
  };
  const Caso casos[] = {{0, 2, true}, {1, 2, true}, {2, 2, false}, {0, 9, true}, {1, 9, true}, {2, 9, false}};
  for (const Caso& c : casos) {
    const QModelIndex i = m->index(c.fila, c.columna);
    EXPECT_EQ(!m->data(i, Qt::DecorationRole).isNull(), c.imagen) << c.fila << " " << c.columna;
    EXPECT_EQ(m->data(i, Qt::DisplayRole).toString(), "") << c.fila << " " << c.columna;
  }
  EXPECT_EQ(m->data(m->index(0, 2), Qt::ToolTipRole).toString(), "C");
  // The two pictures of "C" differ.
  EXPECT_NE(m->data(m->index(0, 2), Qt::DecorationRole).value<QPixmap>().toImage(),
            m->data(m->index(1, 2), Qt::DecorationRole).value<QPixmap>().toImage());
  QHeaderView* h = w.Grid()->vista()->horizontalHeader();
  Q_EMIT w.Grid()->HeadClick(1);
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/extracto_FrmExtracto_banco.png"));
  EXPECT_TRUE(h->isSortIndicatorShown());
  EXPECT_EQ(h->sortIndicatorSection(), 1);
  EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
  Q_EMIT w.Grid()->HeadClick(1);
  EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
  // Cash-collected lines of a client account show their picture.
  linea(2021, 8, 1, {2021, 3, 4}, "43000001", 0, 30, "COBRO EFECTIVO");
  bd->execute("UPDATE diario SET dia_efect = 'S' WHERE dia_asien = 8");
  FrmExtracto c;
  c.Logica().Cuenta = "43000001";
  c.show();
  QCoreApplication::processEvents();
  ASSERT_EQ(c.Grid()->modelo()->rowCount(), 1);
  EXPECT_FALSE(c.Grid()->modelo()->data(c.Grid()->modelo()->index(0, 8), Qt::DecorationRole).isNull());
}

TEST_F(Extracto, AnEmptyStatementOpensTheYearList) {
  linea(2020, 2, 1, {2020, 5, 1}, "43000001", 10, 0, "FACTURA 2020");
  mensajes.button(seam::Yes);
  FrmExtracto w;
  w.Logica().Cuenta = "43000001";
  w.show();
  QCoreApplication::processEvents();
  auto* combo = w.findChild<QComboBox*>("CmbEjercicios");
  EXPECT_TRUE(combo->view()->isVisible());
  EXPECT_EQ(combo->count(), 2);
  combo->hidePopup();
}

// The notes of an entry: its 32-bit number and the line's own fiscal year
// reach the notes window, and the note is stored under them.
TEST_F(Extracto, TheNotesOfAnEntryGoUnderItsNumberAndItsYear) {
  linea(2021, 2, 1, {2021, 9, 1}, "43000001", 10, 0, "FACTURA SEPTIEMBRE");
  linea(2022, 70000, 1, {2022, 2, 1}, "43000001", 20, 0, "FACTURA FEBRERO");
  MMain::FechaInicioConta = QDate(2021, 7, 1);
  MMain::FechaFinConta = QDate(2022, 6, 30);
  FrmExtracto w;
  w.Logica().EjercicioNaturalConta = true;
  w.Logica().Cuenta = "43000001";
  w.show();
  QCoreApplication::processEvents();
  ASSERT_EQ(w.Logica().Filas.size(), 2u);
  w.Grid()->setRow(1);
  w.Logica().CambiaFila(1);
  std::int32_t apte = 0;
  int ejer = 0;
  QTimer::singleShot(0, [&] {
    auto* v = dynamic_cast<FrmVerNot*>(QApplication::activeModalWidget());
    ASSERT_NE(v, nullptr);
    apte = v->Logica().Apte;
    ejer = v->Logica().Ejer;
    v->Txtnot()->setPlainText("NOTA DEL APUNTE");
    v->Guarda();
    v->close();
  });
  w.Logica().VerNotApteExt();
  EXPECT_EQ(apte, 70000);
  EXPECT_EQ(ejer, 2022);
  auto rs = tornal->query("SELECT Apte, Ejer, texto FROM Notas");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value(0).toInt(), 70000);
  EXPECT_EQ(rs->value(1).toInt(), 2022);
  EXPECT_EQ(rs->value(2).toString(), "NOTA DEL APUNTE");
  // Read back in its year; the working year holds no such note.
  FrmVerNotLogica n;
  n.Apte = 70000;
  n.Ejer = 2022;
  n.CargaNota();
  EXPECT_EQ(n.Texto, "NOTA DEL APUNTE");
  n.Ejer = 0;
  n.CargaNota();
  EXPECT_TRUE(n.NotaNueva);
  // A note of entry 70000 of 2022 marks only the 2022 line with "*".
  tornal->execute("INSERT INTO Notas (apli, emp, Aux, texto, Apte, Ejer) VALUES ('F', '1', '', 'nota', 70000, 2022)");
  w.Logica().CargaCta("43000001", false, 2, false);
  EXPECT_EQ(w.Logica().Filas[1].marca, "*");
  EXPECT_NE(w.Logica().Filas[0].marca, "*");
}

}  // namespace

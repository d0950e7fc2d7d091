// The reference pick list as the invoice window runs it (the real pick
// window): the searched text is bound, never written into the statement, so
// configured field names with an apostrophe or a question mark change
// nothing, and the filter bar filters the bound statement.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "ini/Ficini.h"
#include "invoicing/routines/LineasSencillas.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/Frmduderea.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/FElegir.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QTimer>
#include <functional>

using frmduderea_prueba::AperturasDePrueba;
using frmduderea_prueba::Oficina;

namespace {
// Hands the pick window to `mira` once it shows (it must close it).
struct Vigia {
  QTimer t;
  explicit Vigia(std::function<void(FElegir*)> mira) {
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [this, mira] {
      auto* f = qobject_cast<FElegir*>(QApplication::activeModalWidget());
      if (!f) return;
      t.stop();
      mira(f);
    });
    t.start();
  }
};
}  // namespace

TEST(Frmduderea, ListaDeReferenciasConNombresDeCampoConfigurados) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  Ficini::GrabarValorIni("ConfiNotFac", "PorEmpresa7", "N", MMain::RutaInf + "\\Zerorivu.ini");
  Ficini::GrabarValorIni("ConfiNotFac", "Campo1", QString::fromUtf8("¿Pedido?"), "c:\\tornalw\\Zerorivu.ini");
  Ficini::GrabarValorIni("ConfiNotFac", "Campo2", "Ref. d'obra", "c:\\tornalw\\Zerorivu.ini");
  Ficini::GrabarValorIni("Emp7", "SerDef", "01", "c:\\tornalw\\Zerorivu.ini");
  // Two invoices whose only match is the free reference column.
  o.cabecera("01", 2020, 4, 2, QDate(2020, 2, 1), 0, 0, 0);
  o.bd().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_NPed, DFA_NAlb, DFA_CObra, DFA_Texto) VALUES "
                 "('01',2020,5,'P-1','A-1','C-1','OBRA NORTE'),('01',2020,4,'P-2','A-2','C-2','OBRA SUR')");
  QMdiArea mdi;
  mdi.resize(1200, 800);
  mdi.show();
  Frmduderea* w = Frmduderea::Abre(&mdi);
  ASSERT_NE(w, nullptr);
  Duderea::AperturasDuderea().BuscaReferencia = [] { return QStringLiteral("OBRA"); };

  int filas = -1, filtradas = -1;
  QStringList titulos;
  Vigia vigia([&](FElegir* f) {
    ui::grid::TnGrid* g = f->Dbgpri();
    filas = g->filas();
    for (int c = 0; c < g->columnas(); ++c) titulos << g->columna(c).titulo;
    // The filter bar on the number column: the bound statement filtered.
    g->setFilterText(0, "4");
    g->FiltrarGrid();
    filtradas = g->filas();
    f->Elegir();
  });
  QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
  QApplication::sendEvent(w->TxtNfac(), &f6);

  EXPECT_EQ(filas, 2);
  EXPECT_TRUE(titulos.contains(QString::fromUtf8("[¿Pedido?]"))) << titulos.join('|').toStdString();
  EXPECT_TRUE(titulos.contains("[Ref. d'obra]")) << titulos.join('|').toStdString();
  EXPECT_EQ(filtradas, 1);
  EXPECT_EQ(w->Ejercicio(), 2020);
  EXPECT_EQ(w->TxtNfac()->text(), "4");
  EXPECT_EQ(w->Txtclien()->text(), "2");
  EXPECT_TRUE(msg.asked().empty()) << msg.last().text.toStdString();
  delete w->parentWidget();
}

TEST(ComGridNombres, FiltroSobreNombresEntreComillas) {
  // A "quoted" name holding an apostrophe or a question mark: the statement's
  // words are still found, the name stays as written, the "?" stay bound.
  const QString s = "SELECT DFA_Cod AS NFac, DFA_NPed AS \"[Ref. d'obra]\", DFA_Texto AS \"[¿Pedido?]\" "
                    "FROM DatFacAux WHERE (DFA_NPed LIKE ? ESCAPE '!') ORDER BY Ejer DESC";
  std::vector<ComGrid::CeldaFiltro> celdas = {{"NFac", "4"}, {"[Ref. d'obra]", ""}, {"[¿Pedido?]", ""}};
  const std::vector<ComGrid::CampoRs> campos = {
      {"NFac", db::adInteger}, {"[Ref. d'obra]", db::adVarWChar}, {"[¿Pedido?]", db::adVarWChar}};
  const QString r = ComGrid::ConstruirFiltro(s, celdas, campos, false);
  EXPECT_TRUE(r.contains("\"[Ref. d'obra]\"")) << r.toStdString();
  EXPECT_TRUE(r.contains(QString::fromUtf8("\"[¿Pedido?]\""))) << r.toStdString();
  EXPECT_EQ(r.count('?'), 2) << r.toStdString();  // the one bound and the one in the name
  EXPECT_TRUE(r.endsWith("ORDER BY EJER DESC")) << r.toStdString();
  EXPECT_TRUE(r.contains("and ((")) << r.toStdString();
  EXPECT_EQ(ComGrid::NombresColumnas(s), QStringList({"NFac", "[Ref. d'obra]", QString::fromUtf8("[¿Pedido?]")}));
}

// The invoice pick list the number box opens shows each invoice's stored
// total in the money format: 1,02 at 21 % and 1,03 at 10 % stored as 2,37
// (their sum in binary is 2,3699...).
TEST(Frmduderea, LaListaDeDudereasMuestraElTotalGuardadoEnCentimos) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  o.cabecera("01", 2021, 6, 1, QDate(2021, 1, 4), 0, 0, 0);
  lineas_sencillas::graba("01", 2021, 6, {{1.02, 21.0}, {1.03, 10.0}});
  RutComu::ActualizaTotalesDuderea(6, "01", 2021, false, "-1");
  EXPECT_EQ(o.bd().query("SELECT Fac_Tot FROM CabFac WHERE Ejer = 2021 AND Fac_cod = 6")->value(0).toDouble(), 2.37);
  QMdiArea mdi;
  mdi.resize(1200, 800);
  mdi.show();
  Frmduderea* w = Frmduderea::Abre(&mdi);
  ASSERT_NE(w, nullptr);
  QStringList totales;
  Vigia vigia([&](FElegir* f) {
    ui::grid::TnGrid* g = f->Dbgpri();
    for (int c = 0; c < g->columnas(); ++c)
      if (g->columna(c).titulo == "Total")
        for (int r = 0; r < g->filas(); ++r) totales << g->modelo()->texto(r, c);
    f->reject();
  });
  w->TxtNfac()->setFocus();
  w->TxtNfac()->clear();
  QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w->TxtNfac(), &intro);
  EXPECT_EQ(totales, QStringList{"2,37"});
  delete w->parentWidget();
}

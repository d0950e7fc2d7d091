// The walk's check of the money columns (RejillasImporte.h) names a grid
// column of money that a window shows otherwise, and passes one shown in the
// money format, with rows or without.

#include "app/RejillasImporte.h"
#include "support/Scripts.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(RejillasImporte, NombraLaColumnaDeDineroQueSeMuestraDeOtroModo) {
  testing_support::TestServer server;
  const QString cadena = testing_support::creaCatalogo(server, "TnEmp7", "data/scripsF/TablasEmpFac.sql");
  QWidget ventana;
  ventana.setObjectName("Ventana");
  auto* grid = new ui::grid::TnGrid(&ventana);
  grid->setObjectName("Rejilla");
  grid->setCadena(cadena);
  // Without rows: the amounts as the column would show them.
  grid->Abrir("SELECT Fac_cod AS Numero, Fac_tot AS Total FROM CabFac");
  rejillas_importe::Revision r;
  r.revisa("entrada", &ventana);
  EXPECT_TRUE(r.mal.isEmpty()) << r.mal.join("\n").toStdString();
  EXPECT_EQ(r.columnas, 1);
  db::pooled(cadena).execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_tot) VALUES ('A', 2021, 1, 128.3)");
  grid->Refrescar();
  grid->columna(1).formato = "#0.#";
  r.revisa("entrada", &ventana);
  ASSERT_EQ(r.mal.size(), 1);
  EXPECT_EQ(r.mal.front(), "entrada -> Ventana.Rejilla: Total '-1234,5'");
  db::clearPool();
}

// The line tables a window fills itself: a raw double fails anywhere, a
// number of a money column fails out of the money format; rates, quantities
// and codes pass as they show.
TEST(RejillasImporte, NombraLaCeldaDeUnaTablaPropiaQueMuestraUnDobleCrudo) {
  struct Caso {
    QStringList columna;  // the cells of one column
    QString mal;          // the cell named; empty when it passes
  };
  const Caso casos[] = {
      {{"2,37", "128,30", "-1.234,50", ""}, ""},
      {{"21", "5,2", "0,5", "10"}, ""},                   // rates
      {{"1,000", "12,500", "1.234,568"}, ""},             // quotas of three decimals
      {{"HONORARIOS", "1.2.3", "12/01/2027", "1234"}, ""},  // texts, codes
      {{"2,37", "128,3"}, "128,3"},                       // money out of its format
      {{"2,3699999999999997"}, "2,3699999999999997"},
      {{"5", "128.3"}, "128.3"},
      {{"1234,50"}, "1234,50"},
  };
  for (const Caso& k : casos) {
    QWidget ventana;
    ventana.setObjectName("Ventana");
    auto* t = new QTableWidget(int(k.columna.size()), 1, &ventana);
    t->setObjectName("Lineas");
    t->setHorizontalHeaderLabels({"Importe"});
    for (int f = 0; f < k.columna.size(); ++f) t->setItem(f, 0, new QTableWidgetItem(k.columna[f]));
    rejillas_importe::Revision r;
    r.revisa("entrada", &ventana);
    EXPECT_EQ(r.celdas, k.columna.size());
    if (k.mal.isEmpty())
      EXPECT_TRUE(r.mal.isEmpty()) << r.mal.join("\n").toStdString();
    else
      EXPECT_EQ(r.mal.join("\n").toStdString(), ("entrada -> Ventana.Lineas: Importe '" + k.mal + "'").toStdString());
  }
  // A double given as a cell's value, in a model of a view and a tree's branch.
  QWidget ventana;
  ventana.setObjectName("Ventana");
  auto* v = new QTableView(&ventana);
  v->setObjectName("Resumen");
  QStandardItemModel m(1, 1);
  m.setHorizontalHeaderLabels({"Total"});
  m.setData(m.index(0, 0), 2.37);
  v->setModel(&m);
  auto* arbol = new QTreeWidget(&ventana);
  arbol->setObjectName("Arbol");
  arbol->setHeaderLabels({"Cuenta", "Saldo"});
  auto* raiz = new QTreeWidgetItem(arbol, {"430", "1.234,50"});
  new QTreeWidgetItem(raiz, {"4300001", "2.3699999999999997"});
  rejillas_importe::Revision r;
  r.revisa("entrada", &ventana);
  EXPECT_EQ(r.mal.join("\n").toStdString(),
            "entrada -> Ventana.Resumen: Total '2.37' (a double the view shows by its own rules)\n"
            "entrada -> Ventana.Arbol: Saldo '2.3699999999999997'");
}

}  // namespace

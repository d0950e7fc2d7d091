// The money columns of any grid in the money format, on both engines: a
// field that is a money column of the creation scripts (by the column the
// engine names, or by the statement's select item when computed) shows
// "2,37", "128,30", "-1.234,50" whatever its alias; quotas by rate, codes and
// counts show as stored, and a window's own mask stays.

#include "support/Scripts.h"
#include "ui/grid/TnGrid.h"

#include <QWidget>
#include <gtest/gtest.h>

using ui::grid::TnGrid;

namespace {

TEST(GridImportes, LasColumnasDeDineroConFormatoDeDinero) {
  testing_support::TestServer server;
  const QString cadena = testing_support::creaCatalogo(server, "TnEmp7", "data/scripsF/TablasEmpFac.sql");
  db::Connection& c = db::pooled(cadena);
  // As older programs left them: the sums of their parts, never rounded.
  c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_tot, fac_cuo21) VALUES "
            "('A', 2021, 1, 7, 2.3699999999999997, 8.295)");
  c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_tot, fac_cuo21) VALUES ('A', 2021, 2, 7, 128.3, 0)");
  c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_tot, fac_cuo21) VALUES ('A', 2021, 3, 8, -1234.5, 0)");
  c.execute("INSERT INTO Caja (Caj_cod, Caj_des, Caj_debe, Caj_haber) VALUES (1, 'COBRO', 128.3, 0)");

  QWidget ventana;
  auto* grid = new TnGrid(&ventana);
  grid->setCadena(cadena);
  struct Caso {
    const char* sentencia;
    const char* campo;
    QStringList textos;
  } casos[] = {
      {"SELECT Serie, Fac_cod AS Numero, Fac_tot AS Total FROM CabFac ORDER BY Fac_cod", "Total",
       {"2,37", "128,30", "-1.234,50"}},
      {"SELECT f.Fac_cod, f.Fac_tot FROM TnEmp7.dbo.CabFac f ORDER BY f.Fac_cod", "Fac_tot",
       {"2,37", "128,30", "-1.234,50"}},
      {"SELECT Cli_cod, SUM(Fac_tot) AS Suma FROM CabFac GROUP BY Cli_cod ORDER BY Cli_cod", "Suma",
       {"130,67", "-1.234,50"}},
      {"SELECT Serie, Fac_cod AS Numero, Fac_tot AS Total FROM CabFac ORDER BY Fac_cod", "Numero", {"1", "2", "3"}},
      {"SELECT fac_cuo21 AS Cuota FROM CabFac ORDER BY Fac_cod", "Cuota", {"8,295", "0", "0"}},
      {"SELECT * FROM Caja", "Caj_debe", {"128,30"}},
      {"SELECT * FROM Caja", "Caj_haber", {"0,00"}},
      {"SELECT * FROM Caja", "Caj_cod", {"1"}},
      {"SELECT COUNT(*) AS N FROM CabFac", "N", {"3"}},
  };
  for (const Caso& k : casos) {
    grid->setColumnas({});
    grid->Abrir(k.sentencia);
    int col = -1;
    for (int i = 0; i < grid->columnas(); ++i)
      if (grid->columna(i).campo.compare(k.campo, Qt::CaseInsensitive) == 0) col = i;
    ASSERT_GE(col, 0) << k.sentencia;
    QStringList vistos;
    for (int f = 0; f < grid->filas(); ++f) vistos << grid->modelo()->texto(f, col);
    EXPECT_EQ(vistos, k.textos) << k.sentencia << " / " << k.campo;
  }
  // A mask the window gives a money column is the window's.
  grid->setColumnas({});
  grid->Abrir("SELECT Fac_tot AS Total FROM CabFac ORDER BY Fac_cod");
  grid->columna(0).formato = "#0.000";
  EXPECT_EQ(grid->modelo()->texto(1, 0), "128,300");
  db::clearPool();
}

}  // namespace

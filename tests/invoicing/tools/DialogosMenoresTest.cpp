// The preview's totals and hidden columns, and the payment bank of a range.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "invoicing/tools/FrmVistaPLogica.h"
#include "invoicing/tools/frmCambBAbonoLogica.h"
#include "invoicing/tools/frmAlbAuxLogica.h"
#include "invoicing/tools/FrmVistaP.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QTableView>
#include "support/ScriptedMessages.h"

using frmduderea_prueba::Oficina;

TEST(VistaP, ColumnasOcultasYSumadas) {
  for (int c = 0; c <= 13; ++c) EXPECT_EQ(VistaP::ColumnaOculta(c, "3"), c == 3) << c;
  for (int c = 0; c <= 13; ++c) EXPECT_EQ(VistaP::ColumnaOculta(c, "13"), c == 1 || c == 3 || c == 13) << c;
  EXPECT_FALSE(VistaP::ColumnaOculta(0, ""));
  EXPECT_EQ(VistaP::ColumnasSuma("7,8,x,10"), (std::vector<int>{7, 8, 10}));
  EXPECT_TRUE(VistaP::ColumnasSuma("").empty());
  QStringList muchas;
  for (int i = 0; i < 40; ++i) muchas << QString::number(i);
  EXPECT_EQ(VistaP::ColumnasSuma(muchas.join(',')).size(), 30u);
}

TEST(CambBAbono, BancoDelRangoDelEjercicio) {
  Oficina o;
  testing_support::ScriptedMessages m;
  m.button(1);
  EXPECT_EQ(CambBAbono::ValidaNumeros(200, 100, "1 -BANCO"), "Txttra2");
  EXPECT_EQ(m.last().text, "La duderea inicial no puede ser mayor que la final.");
  m.button(1);
  EXPECT_EQ(CambBAbono::ValidaNumeros(0, 999999, ""), "Cmbbanco");
  EXPECT_EQ(CambBAbono::ValidaNumeros(0, 999999, "3 -X"), "");
  o.cabecera("01", 2021, 5, 1, QDate(2021, 3, 4), 1, 1, 0);
  o.cabecera("01", 2021, 6, 1, QDate(2021, 4, 4), 1, 1, 0);
  CambBAbono::CambiaBanco("3 -OTRO BANCO-ES91***051332 [572.001]", "00", "ZZ", 0, 999999, {2021, 3, 1},
                          {2021, 3, 31});
  EXPECT_EQ(o.valor("SELECT Fac_ban FROM CabFac WHERE Fac_cod = 5 AND Ejer = 2021").toInt(), 3);
  EXPECT_NE(o.valor("SELECT Fac_ban FROM CabFac WHERE Fac_cod = 6 AND Ejer = 2021").toInt(), 3);
  EXPECT_NE(o.valor("SELECT Fac_ban FROM CabFac WHERE Fac_cod = 5 AND Ejer = 2020").toInt(), 3);
}

TEST(AlbAux, GrabarYBorrar) {
  Oficina o;
  o.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Alb_Proy) VALUES (2021, 'A', 3, '01', 'OBRA')");
  o.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Alb_Proy) VALUES (2021, 'P', 3, '01', 'OTRA')");
  const AlbAux::Documento d{"01", 3, 2021, "A"};
  auto v = AlbAux::Lee(d);
  EXPECT_EQ(v.Proyecto, "OBRA");
  EXPECT_FALSE(v.FecPed.isValid());
  v.PedPor = "LUIS";
  v.FecPed = QDate(2021, 2, 3);
  AlbAux::GrabaDatos(d, v, true);
  EXPECT_EQ(AlbAux::Lee(d).FecPed, QDate(2021, 2, 3));
  EXPECT_EQ(AlbAux::Lee(d).Proyecto, "OBRA");
  AlbAux::GrabaDatos(d, v, false);
  EXPECT_EQ(o.valor("SELECT Alb_FecPed FROM CabAlb WHERE Alb_Tipo = 'A'").toDate(), QDate(1900, 1, 1));
  EXPECT_EQ(o.valor("SELECT Alb_Proy FROM CabAlb WHERE Alb_Tipo = 'A'").toString(), "");
  EXPECT_EQ(o.valor("SELECT Alb_Proy FROM CabAlb WHERE Alb_Tipo = 'P'").toString(), "OTRA");
  EXPECT_EQ(AlbAux::Titulo("P"), "Datos Auxiliares De  Presupuestos");
}

TEST(VistaP, VentanaDobleClickEnLaQuintaFila) {
  Oficina o;
  for (int n = 1; n <= 6; ++n) o.cabecera("01", 2021, 10 + n, 1, QDate(2021, 3, n), 10 * n, 10 * n, 0);
  FrmVistaP v;
  v.NCon = MMain::ConexionEmpresa;
  v.Ordat = "SELECT Fac_cod AS Duderea, Serie, Fac_fec AS [Fecha Duderea], Fac_est AS Est, Fac_tot AS Total "
            "FROM CabFac WHERE Ejer = 2021 ORDER BY Fac_fec";
  v.Titulo = QString::fromUtf8("Vista Previa Emisión Zerorivu");
  v.OcultaCol = "3";
  v.ColSum = "4,x";
  v.Courier = "S";
  ASSERT_TRUE(v.Carga());
  EXPECT_TRUE(v.GVistaP()->vista()->isColumnHidden(3));
  EXPECT_FALSE(v.GVistaP()->vista()->isColumnHidden(2));
  // The total stands in the column's footer, not in a line of its own.
  EXPECT_EQ(v.Pie(4), "210,00");
  EXPECT_EQ(v.Pie(2), "");
  std::int32_t linea = 0, numero = 0;
  FrmVistaP::Ventanas previas = FrmVistaP::Aperturas();
  FrmVistaP::Aperturas().AbreDuderea = [&](std::int32_t n, const QString&, std::int16_t, std::int32_t l) {
    numero = n;
    linea = l;
  };
  v.show();
  QApplication::processEvents();
  ASSERT_TRUE(v.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("invoicing_frmvistap.png")));
  // Sized in the font they are drawn in: every amount shows whole.
  QTableView* t = v.GVistaP()->vista();
  const QFontMetrics fm(t->font());
  for (int f = 0; f < v.GVistaP()->filas(); ++f) {
    const QString importe = t->model()->index(f, 4).data().toString();
    EXPECT_GE(t->columnWidth(4), fm.horizontalAdvance(importe)) << importe.toStdString();
  }
  EXPECT_TRUE(v.Pies()->isVisible());
  v.GVistaP()->setRow(4);
  v.DobleClick();
  FrmVistaP::Aperturas() = previas;
  EXPECT_EQ(linea, 5);
  EXPECT_EQ(numero, 15);
}

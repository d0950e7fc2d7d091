// The stock movements of the invoice lines: a description group of a stock
// article is deleted with its movement and judged by the stock rule whichever
// of its rows is selected; the renumbering at 400000 takes the movements
// along with their lines.

#include "support/EmpresaPrueba.h"
#include "foundation/Estado.h"
#include "invoicing/masters/ClsControlStock.h"
#include "invoicing/window/LineasDuderea.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using Duderea::LineasDuderea;
using testing_support::ScriptedMessages;

namespace {

struct DudereaConStock : empresa_prueba::Empresa {
  LineasDuderea l;
  DudereaConStock() {
    Duderea::Ganchos() = Duderea::GanchosProvisionales();
    cliente(1);
    concepto(12, "K");
    bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_Bas, Fac_est, Fac_Ent, "
                 "Fac_EstCon, Fac_EstCGtos) VALUES ('01', 2021, 1, 1, ?, 0, 0, '', 0, 'N', '')",
                 {QDate(2021, 3, 4)});
    l.serie = "01";
    l.ejer = 2021;
    l.numero = 1;
    l.fecha = QDate(2021, 3, 4);
    l.cliente = 1;
    l.FechaLinea = QDate(2021, 3, 4);
  }
  ~DudereaConStock() { Duderea::Ganchos() = Duderea::GanchosProvisionales(); }

  // A stored line with its text row (first lines) and its stock movement.
  void linea(int lin, int concepto, double uds, const QString& des, int deslin = 0) {
    bd().execute("INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, Con_cod, Fac_dia, Fac_can, Fac_des, Fac_bas, "
                 "Fac_dto, fac_iva, Fac_tli, fac_deslin, Lin_car, Lin_exp, Fac_biva, Fac_cuo, Fac_cdto, fac_ret, "
                 "Fac_rec, Fac_sup) VALUES ('01',2021,1,?,?,?,?,?,10,0,21,10,?,0,0,10,2.1,0,0,0,0)",
                 {lin, concepto, QDate(2021, 3, 4), uds, des, deslin});
    if (deslin == 0 || deslin == lin) l.GrabaTextoLinea(true, lin, des);
    ClsControlStock s;
    s.Accion = "A";
    s.Tipo = "F";
    s.Ejer = 2021;
    s.Serie = "01";
    s.Numero = 1;
    s.Lin = lin;
    s.ConCod = concepto;
    s.Uds = uds;
    s.Fec = QDate(2021, 3, 4);
    s.GestionaStock();
  }
  // The invoice's movements as "line:exit".
  QStringList movimientos() {
    QStringList r;
    for (auto rs = bd().query("SELECT FM_Lin, FM_Sal FROM FicMov WHERE FM_NumFac = 1 ORDER BY FM_Lin"); !rs->eof();
         rs->moveNext())
      r << QString("%1:%2").arg(rs->value(0).toInt()).arg(rs->value(1).toDouble());
    return r;
  }
  double stock() { return ClsControlStock().DameStock(12); }
};

}  // namespace

TEST(LineasStock, GrupoBorradoDesdeCualquierFilaSeLlevaSuMovimiento) {
  for (int fila : {1, 2}) {
    DudereaConStock f;
    ScriptedMessages msg;
    f.linea(1, 12, 2, "TORNILLO", 1);
    f.linea(2, 0, 0, "LARGO", 1);
    f.linea(3, 12, 1, "OTRO");
    ASSERT_DOUBLE_EQ(f.stock(), -3);
    f.l.SeleccionaLinea(fila);
    msg.button(seam::Yes);
    ASSERT_TRUE(f.l.BorraLinea()) << fila;
    EXPECT_EQ(f.cuenta("LinFac"), 1) << fila;
    EXPECT_EQ(f.movimientos(), QStringList{"3:1"}) << fila;
    EXPECT_DOUBLE_EQ(f.stock(), -1) << fila;
  }
}

TEST(LineasStock, GrupoDeDudereaDeAlbaranesSeJuzgaEntero) {
  for (int fila : {1, 2}) {
    DudereaConStock f;
    ScriptedMessages msg;
    f.linea(1, 12, 2, "TORNILLO", 1);
    f.linea(2, 0, 0, "LARGO", 1);
    f.linea(3, 0, 0, "COMENTARIO");
    f.l.DudereaDeAlbaran = true;
    f.l.SeleccionaLinea(fila);
    msg.button(seam::Ok);
    EXPECT_FALSE(f.l.BorraLinea()) << fila;
    ASSERT_EQ(msg.asked().size(), 1u) << fila;
    EXPECT_EQ(msg.last().text, ClsControlStock::TextoRefusa("B", true));
    EXPECT_EQ(f.cuenta("LinFac"), 3) << fila;
    EXPECT_EQ(f.movimientos(), QStringList{"1:2"}) << fila;
  }
  // A comment of the same invoice still goes.
  DudereaConStock f;
  ScriptedMessages msg;
  f.linea(1, 12, 2, "TORNILLO", 1);
  f.linea(2, 0, 0, "LARGO", 1);
  f.linea(3, 0, 0, "COMENTARIO");
  f.l.DudereaDeAlbaran = true;
  f.l.SeleccionaLinea(3);
  msg.button(seam::Yes);
  EXPECT_TRUE(f.l.BorraLinea());
  EXPECT_EQ(f.cuenta("LinFac"), 2);
}

TEST(LineasStock, RenumerarA400000LlevaLosMovimientosConSusLineas) {
  DudereaConStock f;
  ScriptedMessages msg;
  f.linea(7, 12, 2, "A");
  f.linea(399998, 12, 3, "B", 399998);
  f.linea(399999, 0, 0, "C", 399998);
  f.l.NuevaLinea();
  f.l.c.Txtcon = "12";
  f.l.c.Txtuds = 4;
  f.l.c.txtBas = 10;
  f.l.c.txtIva = 21;
  f.l.c.Txtdes = "D";
  ASSERT_TRUE(f.l.GrabaApunte());
  EXPECT_EQ(f.movimientos(), (QStringList{"1:2", "2:3", "4:4"}));
  f.l.ModoEdicion("B");

  // Modifying a renumbered line changes its movement, adds none.
  f.l.SeleccionaLinea(1);
  msg.button(seam::No);
  f.l.ModificaLinea();
  f.l.c.Txtuds = 5;
  ASSERT_TRUE(f.l.GrabaApunte());
  EXPECT_EQ(f.movimientos(), (QStringList{"1:5", "2:3", "4:4"}));

  // Deleting renumbered lines and a renumbered group takes their movements.
  for (int lin : {4, 2}) {
    f.l.SeleccionaLinea(lin);
    msg.button(seam::Yes);
    ASSERT_TRUE(f.l.BorraLinea()) << lin;
  }
  EXPECT_EQ(f.movimientos(), QStringList{"1:5"});
  EXPECT_DOUBLE_EQ(f.stock(), -5);
}

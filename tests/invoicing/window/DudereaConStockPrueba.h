#pragma once
// Invoice 01/2021/1 of client 1 in a test company with stock article 12, and
// the line area on it: stored lines with their text rows and stock movements,
// and the movements read back.

#include "foundation/Estado.h"
#include "invoicing/masters/ClsControlStock.h"
#include "invoicing/window/LineasDuderea.h"
#include "support/EmpresaPrueba.h"

#include <QStringList>

namespace lineas_prueba {

using Duderea::LineasDuderea;

struct DudereaConStock : empresa_prueba::Empresa {
  LineasDuderea l;
  DudereaConStock() {
    Duderea::Ganchos() = Duderea::GanchosProvisionales();
    cliente(1);
    concepto(12, "K");
    cabecera(1);
    l.serie = "01";
    l.ejer = 2021;
    l.numero = 1;
    l.fecha = QDate(2021, 3, 4);
    l.cliente = 1;
    l.FechaLinea = QDate(2021, 3, 4);
  }
  ~DudereaConStock() {
    Duderea::Ganchos() = Duderea::GanchosProvisionales();
    MMain::ConfirmarEDuderea = false;
  }

  void cabecera(int numero) {
    bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_Bas, Fac_est, Fac_Ent, "
                 "Fac_EstCon, Fac_EstCGtos) VALUES ('01', 2021, ?, 1, ?, 0, 0, '', 0, 'N', '')",
                 {numero, QDate(2021, 3, 4)});
  }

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

}  // namespace lineas_prueba

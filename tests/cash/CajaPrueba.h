#pragma once
// Company 7 on a throw-away server for the cash-desk tests, with a client
// and its person in the address register, and the maker's folder.

#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

namespace caja_prueba {

struct Caja : empresa_prueba::Empresa {
  Caja() {
    MMain::EntregaCuentaACaja = false;
    MMain::DigitosCuenta = 0;
    // Client 12 "GARCIA LOPEZ ANA" (invoicing address 0), client 13 with a
    // mailing address.
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, "
        "dir_num, Dir_cpo, Dir_pob, Dir_pro) VALUES "
        "('11111111H', 0, 'GARCIA', 'LOPEZ', 'ANA', 'C/', 'MAYOR', '3', '15001', 'A CORUÑA', 'A CORUÑA'), "
        "('22222222J', 0, 'PEREZ', 'RUIZ', 'LUIS', 'AV', 'MAR', '', '36001', 'VIGO', 'PONTEVEDRA'), "
        "('22222222J', 1, 'PEREZ', 'RUIZ', 'LUIS', 'R/', 'ENVIO', '9', '36002', 'VIGO', 'PONTEVEDRA')");
    cliente(12, "1", 0, 0, "", "11111111H");
    cliente(13, "1", 0, 0, "", "22222222J");
    bd().execute("UPDATE Clientes SET Cli_IFDirEnv = 'S', Cli_NDirEnv = 1 WHERE Cli_cod = 13");
  }
  ~Caja() {
    MMain::EntregaCuentaACaja = false;
    MMain::DigitosCuenta = 0;
  }
  void expediente(int numero, int estado, int cliente, int clienteFactura) {
    bd().execute("INSERT INTO expedien (Exp_num, Exp_est, Exp_cli, Exp_clic) VALUES (?,?,?,?)",
                 {numero, estado, cliente, clienteFactura});
  }
  void factura(const QString& serie, int ejer, int numero, int cliente, double total, const QString& estado) {
    bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_est) VALUES (?,?,?,?,?,?,?)",
                 {serie, ejer, numero, cliente, QDate(ejer, 3, 1), total, estado});
  }
  // A payment written with every column, as the cash desk writes them.
  void entrega(int lin, int cli, double importe, int exp = 0, int fac = 0, const QString& ser = "", int ejer = 0,
               int alb = 0, int cargo = 0) {
    bd().execute("INSERT INTO Entregas (Ent_Lin, Ent_Cli, Ent_Exp, Ent_FacSer, Ent_FacEjer, Ent_Fac, Ent_NAlb, "
                 "Ent_Importe, Ent_Fecha, Ent_ET, Ent_Caja, Ent_CtaCtb, Ent_CEmp, Lin_car, Ent_Ope) "
                 "VALUES (?,?,?,?,?,?,?,?,?,'E','S','0',0,?,'')",
                 {lin, cli, exp, ser, ejer, fac, alb, importe, QDate(2021, 2, lin % 28 + 1), cargo});
  }
};

}  // namespace caja_prueba

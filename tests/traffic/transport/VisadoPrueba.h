#pragma once
// The visa tests' company: client 123456 (B27000001, TRANSPORTES LUGO SL,
// managed by XAN GERENTE, competence holder ANA CAPAZ 33333333P since
// 1 June 2019, adscription kind 2) with the transport-card case file 40 of
// the vehicle 1234BCD (card 77, MDP NAC).

#include "foundation/Estado.h"
#include "traffic/TraficoPrueba.h"

#include <QDateTime>

namespace visado_prueba {

struct Visados : trafico_prueba::Trafico {
  Visados() {
    MMain::CifEmpresa = QStringLiteral("B99999999");
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_sig, Dir_dom, Dir_num, "
        "Dir_pob, Dir_pro, Dir_cpo, Dir_tel, Dir_nomrep, Dir_nifrep) VALUES ('B27000001', 0, 'TRANSPORTES', 'LUGO', "
        "'SL', 'RU', 'NOVA', '12', 'LUGO', 'LUGO', '27001', '982000000', 'XAN GERENTE', '11111111H')");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NomCap, Cli_NifCap, Cli_FCap, Cli_TAds) "
                 "VALUES (123456, 'B27000001', 0, 'ANA CAPAZ', '33333333P', ?, '2')",
                 {QDateTime(QDate(2019, 6, 1), QTime(0, 0))});
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (61, 'TARJETA', 6)");
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli, Exp_ges, Exp_ref) VALUES (40, 0, 123456, 61, "
                 "'1234BCD')");
    bd().execute("INSERT INTO Referen (Ref_cod) VALUES ('1234BCD')");
    bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_Numero, VTar_Clase, VTar_Ambito) VALUES ('1234BCD', '77', "
                 "'MDP', 'NAC')");
  }
};

}  // namespace visado_prueba

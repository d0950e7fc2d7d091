#pragma once
// Case files with notices in company 7 (working year 2021): collaborators 30
// and 31, clients 20 and 21, each with its register entry, causes 2 and 3.
// Listed by the default ranges, in notice order: 2 (cause 5, missing), 1, 7.
// Never listed: 3 (no notice), 4 (the empty date), 5 (no collaborator),
// 6 (notice of 2020), 8 (cause 0).

#include "support/EmpresaPrueba.h"

#include <QDateTime>

namespace avisos_prueba {

struct Avisos : empresa_prueba::Empresa {
  Avisos() {
    persona("30000000A", "AGENTE", "TREINTA", "ANA");
    persona("31000000B", "AGENTE", "TREINTAYUNO", "BEA");
    persona("20000000C", "CLIENTE", "VEINTE", "CARLOS");
    persona("21000000D", "CLIENTE", "VEINTIUNO", "DORA");
    persona("00000000T", "SIN", "AGENTE", "NADIE");
    alta(30, "30000000A", 1);
    alta(31, "31000000B", 1);
    alta(20, "20000000C", 0);
    alta(21, "21000000D", 0);
    alta(0, "00000000T", 1);
    bd().execute("INSERT INTO CAviso (CAviso_Cod, CAviso_Des) VALUES (2, 'LLAMAR'), (3, 'ITV')");
    const QVariant nada;
    expediente(1, "TRANSFERENCIA UNO", 30, 20, QDateTime(QDate(2021, 6, 10), QTime(0, 0)), 2);
    expediente(2, "MATRICULA DOS", 30, 20, QDateTime(QDate(2021, 2, 1), QTime(0, 0)), 5);
    expediente(3, "SIN AVISO TRES", 30, 20, nada, 2);
    expediente(4, "FECHA VACIA CUATRO", 30, 20, QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2);
    expediente(5, "SIN AGENTE CINCO", 0, 20, QDateTime(QDate(2021, 7, 1), QTime(0, 0)), 2);
    expediente(6, "ANTERIOR SEIS", 30, 20, QDateTime(QDate(2020, 12, 31), QTime(0, 0)), 2);
    expediente(7, "FIN DE ANO SIETE", 31, 21, QDateTime(QDate(2021, 12, 31), QTime(15, 30)), 3);
    expediente(8, "CAUSA CERO OCHO", 31, 21, QDateTime(QDate(2021, 4, 1), QTime(0, 0)), 0);
  }
  void persona(const QString& nif, const QString& ape1, const QString& ape2, const QString& nom) {
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, dir_num, "
        "Dir_pis, Dir_pue, Dir_esc, Dir_cpo, Dir_pob, Dir_pro, Dir_CPro, Dir_tel, Dir_NifRep) "
        "VALUES (?,0,?,?,?,'CL','MAYOR','12','2','A','1','32001','OURENSE','OURENSE','32','988000000','')",
        {nif, ape1, ape2, nom});
  }
  void alta(int cod, const QString& nif, int cola) {
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Cola) VALUES (?,?,0,?)", {cod, nif, cola});
  }
  void expediente(int num, const QString& des, int age, int cli, const QVariant& avi, int causa) {
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_des, Exp_est, Exp_TipoE, Exp_age, Exp_cli, Exp_clic, Exp_avi, "
                 "Exp_CAviso) VALUES (?,?,1,'G',?,?,?,?,?)",
                 {num, des, age, cli, cli, avi, causa});
  }
};

}  // namespace avisos_prueba

#pragma once
// Company 7 for the invoice window's tests: series "01" of 2021 and 2020, two
// clients with names and addresses in the register (one Spanish paying on the
// 10th into company bank 1, one German intra-EU paying by transfer) and
// invoice 5 of 2020 with two lines and its totals.

#include "foundation/Estado.h"
#include "support/EmpresaPrueba.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/routines/RutComu.h"

#include <QDate>

namespace frmduderea_prueba {

using Duderea::AperturasDuderea;
using Duderea::AperturasDudereaProvisionales;
using Duderea::VentanasDuderea;

// Openers that answer as the test says, put back at the end.
struct AperturasDePrueba {
  VentanasDuderea previas = AperturasDuderea();
  RutComu::Ventanas previasRut = RutComu::Aperturas();
  AperturasDePrueba() {
    AperturasDuderea() = AperturasDudereaProvisionales();
    AperturasDuderea().OtraVentanaPrincipal = [] { return false; };
  }
  ~AperturasDePrueba() {
    AperturasDuderea() = previas;
    RutComu::Aperturas() = previasRut;
  }
};


// Company 7 with series "01" of 2021 and 2020, two clients with names and
// addresses, an invoice of 2020 with two lines.
struct Oficina : empresa_prueba::Empresa {
  Oficina() {
    MMain::DecimalesEmpresa = 2;  // as a new company is made
    for (int ejer : {2020, 2021})
      principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                          "(?,7,'01','GENERAL',0,'')",
                          {ejer});
    persona("N1", "GARCIA", "PEREZ", "ANA", "ES", "1");
    persona("N2", "MULLER", "", "HANS", "DE", "2");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Age_cod, Cli_pago, Cli_aplaza, Cli_ban, "
                 "Cli_cta, Cli_bemp, Cli_TIVA) VALUES (1,'N1',0,5,10,0,'2100','0001',1,'1')");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Age_cod, Cli_pago, Cli_aplaza, Cli_TIVA) "
                 "VALUES (2,'N2',0,0,33,0,'1')");
    principal().execute("INSERT INTO Bancos (Ban_cod, Ban_Nom) VALUES ('2100','BANCO UNO')");
    principal().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban) VALUES (7,1,'2100')");
    cabecera("01", 2020, 5, 1, QDate(2020, 3, 4), 121.0, 100.0, 21.0);
    linea("01", 2020, 5, 1, "CONSULTA", 60);
    linea("01", 2020, 5, 2, "INFORME", 40);
  }
  ~Oficina() { MMain::DecimalesEmpresa = 0; }
  void persona(const QString& nif, const QString& a1, const QString& a2, const QString& nom, const QString& pais,
               const QString& tipNif) {
    bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_dom, "
                 "dir_num, Dir_cpo, Dir_pob, Dir_pro, dir_pais, Dir_TipNif) VALUES (?,0,?,?,?,'MAYOR','3',"
                 "'15001','CORUÑA','CORUÑA',?,?)",
                 {nif, a1, a2, nom, pais, tipNif});
  }
  void cabecera(const QString& serie, int ejer, int num, int cli, const QDate& fec, double tot, double bas,
                double cuo) {
    bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_Bas, Fac_dto, "
                 "fac_bas21, fac_cuo21, Fac_est, Fac_Ent) VALUES (?,?,?,?,?,?,?,0,?,?,'',0)",
                 {serie, ejer, num, cli, fec, tot, bas, bas, cuo});
  }
  void linea(const QString& serie, int ejer, int num, int lin, const QString& des, double bas) {
    bd().execute("INSERT INTO LinFac (serie, ejer, Fac_cod, Fac_Lin, Con_cod, Fac_dia, Fac_can, Fac_des, "
                 "Fac_bas, Fac_dto, fac_iva, Fac_tli) VALUES (?,?,?,?,1,?,1,?,?,0,21,?)",
                 {serie, ejer, num, lin, QDate(ejer, 3, 4), des, bas, bas});
  }
};


}  // namespace frmduderea_prueba

#pragma once
// Company 7 with clients, invoices of a normal and a pro-forma series and
// payments on account, for the account statement and the client card.

#include "support/EmpresaPrueba.h"

#include <QDate>

namespace cuenta_prueba {

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& p = e.principal();
    for (int ejer : {2020, 2021}) {
      p.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (?, 7, 'A', 'NORMAL', 0, 'F')",
                {ejer});
      p.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (?, 7, 'PR', 'PROFORMA', 0, 'P')",
                {ejer});
    }
    cliente(1, "ALVAREZ", "ANA");
    cliente(2, "BOUZAS", "LUIS");
    cliente(5, "CASTRO", "AGENTE");
  }
  void cliente(int cod, const QString& ape, const QString& nom) {
    const QString nif = QString("%1X").arg(cod, 8, 10, QChar('0'));
    e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom) VALUES (?, 0, ?, 'RIOS', ?)",
                          {nif, ape, nom});
    e.cliente(cod, "1", 0, 0, "", nif);
  }
  void factura(const QString& serie, int ejer, int num, int cli, const QDate& fecha, double total, const QString& estado,
               int colab = 0) {
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_est, Fac_Colab) "
                   "VALUES (?,?,?,?,?,?,?,?)",
                   {serie, ejer, num, cli, fecha, total, estado, colab});
  }
  void entrega(int cli, int lin, const QDate& fecha, double importe, int fac = 0, const QString& ser = "", int ejer = 0,
               int exp = 0) {
    e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Fecha, Ent_Importe, Ent_Fac, Ent_FacSer, Ent_FacEjer, "
                   "Ent_Exp) VALUES (?,?,?,?,?,?,?,?)",
                   {cli, lin, fecha, importe, fac, ser, ejer, exp});
  }
  empresa_prueba::Empresa e;
};

}  // namespace cuenta_prueba

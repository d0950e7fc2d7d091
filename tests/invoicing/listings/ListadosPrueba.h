#pragma once
// Company 7 with a handful of invoices for the issued-invoice listings: two
// clients and an agent (client 5), series "A" of 2020 and 2021, the pro-forma
// series "PR" and an invoice of a series ("Z") missing from the catalogue.

#include "support/EmpresaPrueba.h"

#include <QDate>
#include <QVariantMap>

namespace listados_prueba {

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& p = e.principal();
    for (int ejer : {2020, 2021})
      p.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (?, 7, 'A', 'NORMAL', 0, 'F')",
                {ejer});
    p.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, 'PR', 'PROFORMA', 0, 'P')");
    cliente(1, "ALVAREZ", "ANA");
    cliente(2, "BOUZAS", "LUIS");
    cliente(5, "CASTRO", "AGENTE");
    // A 1: paid and posted, agent 5, 21 % on 100.
    factura({{"Serie", "A"}, {"Fac_cod", 1}, {"Cli_cod", 1}, {"Fac_fec", QDate(2021, 1, 10)}, {"Fac_est", "PAGADA"},
             {"Fac_EstCon", "C"}, {"Fac_Colab", 5}, {"fac_bas21", 100}, {"fac_cuo21", 21}, {"Fac_Bas", 100},
             {"Fac_tot", 121}});
    // A 2: not emitted, export ("E"), no agent.
    factura({{"Serie", "A"}, {"Fac_cod", 2}, {"Cli_cod", 2}, {"Fac_fec", QDate(2021, 1, 12)}, {"Fac_est", ""},
             {"Fac_TVenta", "E"}, {"fac_bas21", 200}, {"fac_cuo21", 42}, {"Fac_Bas", 200}, {"Fac_tot", 242}});
    // A 3: owed, posted, 30 of outlays, paid beyond its total.
    factura({{"Serie", "A"}, {"Fac_cod", 3}, {"Cli_cod", 1}, {"Fac_fec", QDate(2021, 1, 15)}, {"Fac_est", "DEBIDA"},
             {"Fac_EstCon", "C"}, {"Fac_Colab", 5}, {"fac_bas0", 50}, {"Fac_Bas", 80}, {"Fac_tot", 80},
             {"Fac_Ent", 100}});
    factura({{"Serie", "PR"}, {"Fac_cod", 1}, {"Cli_cod", 1}, {"Fac_fec", QDate(2021, 1, 11)}, {"Fac_est", "PAGADA"},
             {"fac_bas21", 10}, {"fac_cuo21", 2.1}, {"Fac_Bas", 10}, {"Fac_tot", 12.1}});
    factura({{"Serie", "Z"}, {"Fac_cod", 1}, {"Cli_cod", 2}, {"Fac_fec", QDate(2021, 1, 11)}, {"Fac_est", "PAGADA"},
             {"Fac_tot", 5}});
    factura({{"Serie", "A"}, {"Ejer", 2020}, {"Fac_cod", 7}, {"Cli_cod", 2}, {"Fac_fec", QDate(2020, 12, 20)},
             {"Fac_est", "DEVUELTA"}, {"Fac_Colab", 5}, {"fac_bas21", 100}, {"fac_cuo21", 21}, {"Fac_Bas", 100},
             {"Fac_tot", 121}});
    linea("A", 2021, 1, "Honorarios gestion");
    linea("A", 2021, 2, "Tasas de trafico");
  }
  void cliente(int cod, const QString& ape, const QString& nom) {
    const QString nif = QString("%1X").arg(cod, 8, 10, QChar('0'));
    e.principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom) VALUES (?, 0, ?, 'RIOS', ?)",
        {nif, ape, nom});
    e.cliente(cod, "1", 0, 0, "", nif);
    e.bd().execute("UPDATE Clientes SET Age_cod = 0 WHERE Cli_cod = ?", {cod});
  }
  // An invoice header: every amount column not given is 0, the year 2021.
  void factura(QVariantMap v) {
    static const char* ceros[] = {"Fac_Bas", "Fac_dto", "Fac_Rec", "Fac_Ret", "Fac_tot", "Fac_Ent", "Fac_Exp",
                                  "Fac_Colab", "fac_bas21", "fac_bas18", "fac_bas16", "fac_bas10", "fac_bas8",
                                  "fac_bas7", "fac_bas4", "fac_bas0", "fac_cuo21", "fac_cuo18", "fac_cuo16",
                                  "fac_cuo10", "fac_cuo8", "fac_cuo7", "fac_cuo4", "fac_rec21", "fac_rec18",
                                  "fac_rec16", "fac_rec10", "fac_rec8", "fac_rec7", "fac_rec4"};
    for (const char* c : ceros)
      if (!v.contains(c)) v[c] = 0;
    if (!v.contains("Ejer")) v["Ejer"] = 2021;
    if (!v.contains("Fac_EstCon")) v["Fac_EstCon"] = "";
    if (!v.contains("Fac_TVenta")) v["Fac_TVenta"] = "";
    QStringList cols, marcas;
    db::Params p;
    for (auto it = v.begin(); it != v.end(); ++it) {
      cols << it.key();
      marcas << "?";
      p << it.value();
    }
    e.bd().execute("INSERT INTO CabFac (" + cols.join(",") + ") VALUES (" + marcas.join(",") + ")", p);
  }
  void linea(const QString& serie, int ejer, int fac, const QString& des) {
    e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Fac_des) VALUES (?,?,?,1,?)",
                   {serie, ejer, fac, des});
  }
  // An invoice line with its amounts: the line amount is quantity times price
  // less the discount.
  void linea(const QString& serie, int ejer, int fac, int lin, int con, const QString& des, double can, double bas,
             double cuo = 0, double rec = 0, double ret = 0, double cdto = 0, const QDate& dia = QDate(2021, 1, 10)) {
    e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, Fac_can, Fac_bas, Fac_tli, "
                   "Fac_cuo, Fac_rec, fac_ret, Fac_cdto, Fac_dia) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   {serie, ejer, fac, lin, con, des, can, bas, can * bas - cdto, cuo, rec, ret, cdto, dia});
  }
  empresa_prueba::Empresa e;
};

}  // namespace listados_prueba

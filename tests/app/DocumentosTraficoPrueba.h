#pragma once
// The traffic company on a 1280 x 800 screen, each window fitted to it as it
// opens, with transfer case file 12 of client 5 and its vehicle 1234BCD: the
// documents' windows as the user meets them, for the tests of their keys
// and of the wheel over their lists.

#include "support/ScriptedMessages.h"
#include "traffic/TraficoPrueba.h"
#include "ui/dialogs/Pantalla.h"

#include <QDate>
#include <QDateTime>
#include <QRect>
#include <gtest/gtest.h>

namespace documentos_prueba {

struct DocumentosTrafico : ::testing::Test {
  trafico_prueba::Trafico e;
  testing_support::ScriptedMessages msgs;
  void SetUp() override {
    msgs.allowUnscripted();
    ui::FijaAreaPantalla(QRect(0, 0, 1280, 800));
    ui::AjustaVentanasAlAbrir();
    e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_TipoE, Exp_cli, Exp_clic, Exp_ref, Exp_Serie, "
                   "Exp_ges, Exp_CAviso, Exp_des) VALUES (12, 0, 'G', 5, 5, '1234BCD', 'A', 0, 0, "
                   "'TRANSFERENCIA DE UN TURISMO')");
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (5, '11111111H', 0)");
    e.bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_Valor, Ref_AnoVal, Ref_mat) VALUES "
                   "('1234BCD', 'VOLKSWAGEN', 'GOLF', 15000.50, 2020, ?)",
                   {QDateTime(QDate(2018, 3, 15), QTime(0, 0))});
  }
  void TearDown() override { ui::FijaAreaPantalla({}); }
};

}  // namespace documentos_prueba

// The stock book of the traffic fees: the check of a fee against the case
// file it is given to, the save, the deletions, the summary and the window.

#include "../TraficoPrueba.h"
#include "support/InvarianteTasas.h"
#include "startup/Claves.h"
#include "traffic/transfers/GesTasa.h"
#include "traffic/transfers/frmGesTasa.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;

struct Stock : Trafico {
  QTemporaryDir dir;
  Stock() {
    Claves::EstableceFicheroAjustes(dir.path() + "/ajustes.ini");
    MMain::Ejercicio = "2021";
    for (auto [cod, tipo] : {std::pair{1, 1}, std::pair{3, 3}, std::pair{4, 4}, std::pair{9, 9}, std::pair{5, 5}})
      bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_tipo) VALUES (?, 'G', ?)", {cod, tipo});
  }
  ~Stock() { Claves::EstableceFicheroAjustes({}); }
  void expediente(int num, int ges) {
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_ges) VALUES (?, ?)", {num, ges});
  }
  void tasa(const QString& autoli, int lin, int anio, const QString& tasa, int grupo, const QString& tipo, int expe = 0) {
    bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Importe, "
                 "Fic_Expe) VALUES (?,?,?,?,?,?,?,?)",
                 {autoli, lin, QDateTime(QDate(anio, 2, 3), QTime(0, 0)), tasa, grupo, tipo, 10.25, expe});
  }
};

TEST(frmGesTasa, AFeeIsCheckedAgainstTheCaseFileItGoesTo) {
  Stock e;
  e.expediente(10, 1);  // transfer
  e.expediente(11, 1);  // transfer with a sale notification and its own fee
  e.expediente(12, 1);  // transfer with a dealer whose tax number has letters
  e.expediente(30, 3);  // registration
  e.expediente(40, 4);  // temporary de-registration, reason 3
  e.expediente(41, 4);  // de-registration
  e.expediente(90, 9);  // data request
  e.expediente(50, 5);  // a kind without fees
  auto& c = e.bd();
  c.execute("INSERT INTO DocTrans (Trans_Exp, Trans_Tasa, Trans_TNot, Trans_NCVta) VALUES (10, 'T1', '', '0')");
  c.execute("INSERT INTO DocTrans (Trans_Exp, Trans_Tasa, Trans_TNot, Trans_NCVta) VALUES (11, 'T1', '', '7')");
  c.execute("INSERT INTO DocTrans (Trans_Exp, Trans_Tasa, Trans_TNot, Trans_NCVta) VALUES (12, 'T1', '', 'B36000001')");
  c.execute("INSERT INTO DocMat (Mat_Exp, Mat_Tasa) VALUES (30, '')");
  c.execute("INSERT INTO DocBaja (Baja_Exp, Baja_Tasa, Baja_Temp, Baja_TMotivos) VALUES (40, '', 1, '3')");
  c.execute("INSERT INTO DocBaja (Baja_Exp, Baja_Tasa, Baja_Temp, Baja_TMotivos) VALUES (41, '', 0, '1')");
  c.execute("INSERT INTO DocSolDat (Sol_Exp, Sol_Tasa) VALUES (90, 'S1')");
  frmGesTasaLogica l(c);
  const struct {
    int exp;
    const char* tasa;
    int grupo;
    const char* tipo;
    bool pasa;
    const char* mensaje;
  } casos[] = {
      {10, "T1", 1, "2", false, "El expediente 10 es una transferencia, la tasa que intenta asignar no se corresponde."},
      {10, "T1", 1, "5", true, ""},  // the fee it already holds
      {10, "T2", 1, "6", false,
       "El expediente 10 ya tiene una tasa asignada.Debe borrar la tasa asignada al expediente antes de asignarle otra"},
      {11, "T2", 1, "5", true, ""},  // its notification's fee is still empty
      {12, "T2", 1, "6", true, ""},  // the dealer "B36000001" is a dealer
      {30, "M1", 4, "1", false, "El expediente 30 es una Matriculación, la tasa que intenta asignar no se corresponde."},
      {30, "M1", 1, "4", true, ""},
      {40, "N1", 1, "6", true, ""},
      {40, "N1", 4, "1", false, "El expediente 40 es una Notificación, la tasa que intenta asignar no se corresponde."},
      {41, "B1", 4, "1", true, ""},
      {41, "B1", 1, "5", false, "El expediente 41 es una Baja, la tasa que intenta asignar no se corresponde."},
      {90, "S2", 4, "1", false,
       "El expediente 90 ya tiene una tasa asignada.Debe borrar la tasa asignada al expediente antes de asignarle otra"},
      {50, "X", 1, "5", false, "El expediente: 50 no lleva tasas."},
      {77, "X", 1, "5", false, "El expediente: 77 no lleva tasas."},
  };
  ScriptedMessages msgs;
  for (const auto& k : casos) {
    if (!k.pasa) msgs.button(seam::Ok);
    EXPECT_EQ(l.CompruebaTasaExpediente(k.exp, k.tasa, k.grupo, k.tipo), k.pasa) << k.exp << " " << k.tasa;
    if (!k.pasa) {
      EXPECT_EQ(msgs.last().text, QString::fromUtf8(k.mensaje)) << k.exp;
    }
  }
}

TEST(frmGesTasa, SaveChecksANumberFreesWithZeroAndDeletionsKeepHeldFees) {
  Stock e;
  e.expediente(30, 3);
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Tasa) VALUES (30, '')");
  e.tasa("L1", 1, 2021, "T1", 4, "1");
  e.tasa("L1", 2, 2021, "T2", 1, "1", 30);
  frmGesTasaLogica l(e.bd());
  ScriptedMessages msgs;
  frmGesTasaLogica::Fila t1{1, "L1", "T1", 4, "1", 0}, t2{2, "L1", "T2", 1, "1", 30};
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.GrabaTasa(t1, 30));  // a 4.1 fee to a registration: the save checks it too
  EXPECT_EQ(e.bd().query("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = 'T1'")->value(0).toInt(), 0);
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.BorraTasa(t2));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No se puede borrar la tasa: T2, está asignada al expediente: 30"));
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.BorraRango(t1));
  int exp = 0;
  msgs.button(seam::No);
  EXPECT_FALSE(l.ValidaExpediente(exp, t2));
  EXPECT_EQ(exp, 30);  // the holder back
  // A holder another workstation changed meanwhile is not overwritten.
  e.bd().execute("UPDATE FicTasas SET Fic_Expe = 31, Fic_Proceso = NULL WHERE Fic_Tasa = 'T2'");
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.GrabaTasa(t2, 0));
  EXPECT_EQ(e.bd().query("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = 'T2'")->value(0).toInt(), 31);
  e.bd().execute("UPDATE FicTasas SET Fic_Expe = 30, Fic_Proceso = NULL WHERE Fic_Tasa = 'T2'");
  EXPECT_TRUE(l.GrabaTasa(t2, 0));
  EXPECT_EQ(e.bd().query("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = 'T2'")->value(0).toInt(), 0);
  msgs.button(seam::Yes).text("plumo");
  EXPECT_TRUE(l.BorraRango(t1));
  EXPECT_EQ(e.bd().query("SELECT COUNT(*) FROM FicTasas")->value(0).toInt(), 0);
}

// The stock window's deletion of a fee a registration case window holds
// under its provisional number says why it deletes nothing; a save or a
// deletion that finds the row changed meanwhile names the fee and its
// holder now, or says it was deleted.
TEST(frmGesTasa, AProvisionalFeeIsNotDeletedAndAStaleRowIsNamed) {
  Stock e;
  e.tasa("L1", 1, 2021, "T1", 1, "1", -1);
  e.tasa("L1", 2, 2021, "T2", 1, "1");
  e.tasa("L1", 3, 2021, "T3", 1, "1");
  frmGesTasaLogica l(e.bd());
  ScriptedMessages msgs;
  const frmGesTasaLogica::Fila t1{1, "L1", "T1", 1, "1", -1}, t2{2, "L1", "T2", 1, "1", 0}, t3{3, "L1", "T3", 1, "1", 0};
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.BorraTasa(t1));
  EXPECT_EQ(msgs.last().text,
            QString::fromUtf8("No se puede borrar la tasa: T1, está asignada al expediente provisional: -1"));
  EXPECT_EQ(e.cuenta("FicTasas WHERE Fic_Tasa = 'T1' AND Fic_Expe = -1"), 1);
  // T2 taken by another workstation's window, T3 deleted there.
  e.bd().execute("UPDATE FicTasas SET Fic_Expe = -2, Fic_Proceso = NULL WHERE Fic_Tasa = 'T2'");
  e.bd().execute("DELETE FROM FicTasas WHERE Fic_Tasa = 'T3'");
  const struct {
    const frmGesTasaLogica::Fila& fila;
    bool borra;
    const char* mensaje;
  } casos[] = {
      {t2, false, "La tasa T2 ha sido modificada por otro usuario desde que se cargó (ahora está asignada al "
                  "expediente -2). No se ha grabado nada: vuelva a cargar las tasas."},
      {t2, true, "La tasa T2 ha sido modificada por otro usuario desde que se cargó (ahora está asignada al "
                 "expediente -2). No se ha grabado nada: vuelva a cargar las tasas."},
      {t3, false, "La tasa T3 ha sido borrada por otro usuario desde que se cargó. No se ha grabado nada: vuelva a "
                  "cargar las tasas."},
  };
  for (const auto& k : casos) {
    if (k.borra) msgs.button(seam::Yes).text("plumo");
    msgs.button(seam::Ok);
    EXPECT_FALSE(k.borra ? l.BorraTasa(k.fila) : l.GrabaTasa(k.fila, 0)) << k.fila.tasa.toStdString();
    EXPECT_EQ(msgs.last().text, QString::fromUtf8(k.mensaje));
  }
  EXPECT_EQ(e.cuenta("FicTasas WHERE Fic_Tasa = 'T2' AND Fic_Expe = -2"), 1);
  e.bd().execute("UPDATE FicTasas SET Fic_Expe = 0");  // the windows gone
}

// "Rangos" over a settlement with a fee a registration case window holds
// under its provisional number deletes nothing and says which fee stays and
// why, as the single deletion; with every fee free the settlement goes.
TEST(frmGesTasa, TheSettlementsDeletionKeepsAProvisionalFeeAndSaysWhich) {
  Stock e;
  e.tasa("L2", 1, 2021, "T21", 1, "1");
  e.tasa("L2", 2, 2021, "T22", 1, "1", -1);
  e.tasa("L2", 3, 2021, "T23", 1, "1");
  e.tasa("L3", 1, 2021, "T31", 1, "1");
  frmGesTasaLogica l(e.bd());
  ScriptedMessages msgs;
  const frmGesTasaLogica::Fila fila{1, "L2", "T21", 1, "1", 0};
  msgs.button(seam::Ok);
  EXPECT_FALSE(l.BorraRango(fila));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No se pueden borrar el fichero de tasas: la tasa T22 está asignada al "
                                                "expediente provisional -1, de una ventana de matriculación que aún no "
                                                "la ha grabado."));
  EXPECT_EQ(e.cuenta("FicTasas WHERE Fic_Autoli = 'L2'"), 3);
  // Given back by its window: the whole settlement goes, the other stays.
  e.bd().execute("UPDATE FicTasas SET Fic_Expe = 0 WHERE Fic_Tasa = 'T22'");
  msgs.button(seam::Yes).text("plumo");
  EXPECT_TRUE(l.BorraRango(fila));
  EXPECT_EQ(e.cuenta("FicTasas WHERE Fic_Autoli = 'L2'"), 0);
  EXPECT_EQ(e.cuenta("FicTasas WHERE Fic_Autoli = 'L3'"), 1);
}

// A fee given to a case file in the stock window is named by its document;
// freed there, its document no longer names it.
TEST(frmGesTasa, TheDocumentFollowsAFeeGivenOrFreedInTheStockWindow) {
  Stock e;
  e.expediente(30, 3);
  e.expediente(10, 1);
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Tasa) VALUES (30, '')");
  e.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Tasa, Trans_TNot, Trans_NCVta) VALUES (10, '', '', '0')");
  e.tasa("L1", 1, 2021, "M1", 1, "4");
  e.tasa("L1", 2, 2021, "T5", 1, "5");
  frmGesTasaLogica l(e.bd());
  ScriptedMessages msgs;
  auto columna = [&](const char* sql) { return e.valor(sql).toString(); };
  EXPECT_TRUE(l.GrabaTasa({1, "L1", "M1", 1, "4", 0}, 30));
  EXPECT_EQ(columna("SELECT Mat_Tasa FROM DocMat WHERE Mat_Exp = 30"), "M1");
  EXPECT_TRUE(l.GrabaTasa({2, "L1", "T5", 1, "5", 0}, 10));
  EXPECT_EQ(columna("SELECT Trans_Tasa FROM DocTrans WHERE Trans_Exp = 10"), "T5");
  EXPECT_EQ(invariante_tasas::Incoherencias(e.bd()), QStringList());
  EXPECT_TRUE(l.GrabaTasa({1, "L1", "M1", 1, "4", 30}, 0));
  EXPECT_EQ(columna("SELECT Mat_Tasa FROM DocMat WHERE Mat_Exp = 30"), "");
  EXPECT_EQ(e.valor("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = 'M1'").toInt(), 0);
  EXPECT_EQ(invariante_tasas::Incoherencias(e.bd()), QStringList());
}

TEST(frmGesTasa, TheSummaryShowsSixRowsAndTheWindow) {
  Stock e;
  {
    frmGesTasaLogica l(e.bd());
    for (const auto& r : l.Resume(1, 2021)) {
      EXPECT_EQ(r.unidades, 0);
      EXPECT_EQ(r.total, 0);
    }
  }
  e.tasa("L1", 1, 2021, "T1", 1, "5");
  e.tasa("L1", 2, 2021, "T2", 1, "5");
  e.tasa("L1", 3, 2020, "T3", 1, "5");
  e.tasa("L1", 4, 2021, "T4", 4, "4");  // never in the summary
  e.tasa("L1", 5, 2021, "T5", 1, "5", 9);
  frmGesTasaLogica l(e.bd());
  auto r = l.Resume(0, 2021);
  EXPECT_EQ(r[3].unidades, 2);
  EXPECT_DOUBLE_EQ(r[3].total, 20.5);
  EXPECT_EQ(l.Resume(2, 2021)[3].unidades, 1);  // "Ejer. Anteriores"
  EXPECT_EQ(l.Resume(1, 2021)[3].unidades, 3);
  frmGesTasa w;
  w.show();
  EXPECT_EQ(w.Grid1->filas(), 4);  // "Ejercicio actual"
  w.Filtra(2);
  EXPECT_EQ(w.Grid1->filas(), 4);  // "Sin asignar"
  w.Contador();
  EXPECT_EQ(w.cmbFiltro->itemText(2), "Ejer. Anteriores");
  EXPECT_EQ(w.FTasas->rowCount(), 6);
  EXPECT_EQ(w.FTasas->item(3, 3)->text(), "1,00");
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "frmGesTasa.png"));
  // The summary's total in the money format, past a thousand too.
  e.bd().execute("UPDATE FicTasas SET Fic_Importe = 1234.37 WHERE Fic_Tasa = 'T3'");
  w.Contador();
  EXPECT_EQ(w.FTasas->item(3, 4)->text().toStdString(), "1.234,37");
  w.Salir();
  EXPECT_EQ(w.cmbFiltro->itemText(2), "Sin asignar");
  w.Filtra(0);
  w.CambiaModo("M");
  EXPECT_TRUE(w.fraDat->isVisible());
}

}  // namespace

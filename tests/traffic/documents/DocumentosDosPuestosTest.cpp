// Two workstations on one office (two processes of PUESTO_DOCUMENTOS): the
// same new document saved on both leaves one row, the second told; two
// data-request files written in the same second into one folder get two
// names; a transfer deleted on one is not saved again by the other; a stale
// transfer window emptying its fee leaves the fee another one stored.

#include "../PuestosTrafico.h"
#include "../TraficoPrueba.h"

#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "support/InvarianteTasas.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/transfers/DocTransLogica.h"

#include <QDir>

namespace {

// The workstations of PUESTO_DOCUMENTOS, their answers sorted.
struct Puestos : trafico_prueba::Puestos {
  Puestos() { programa = QStringLiteral(PUESTO_DOCUMENTOS); }
  QStringList termina() {
    QStringList r = trafico_prueba::Puestos::termina();
    r.sort();
    return r;
  }
};

TEST(DocumentosDosPuestos, OneNewDocumentSavedOnBothLeavesOneRow) {
  trafico_prueba::Trafico e;
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli) VALUES (120, 0, 20)");
  for (const char* que : {"soldat", "tramite"}) {
    Puestos p;
    for (int i = 0; i < 2; ++i) p.arranca(que, "120");
    ASSERT_TRUE(p.listos());
    p.sigue();
    EXPECT_EQ(p.termina(), QStringList({"0", "1"})) << que;
  }
  EXPECT_EQ(e.cuenta("DocSolDat WHERE Sol_Exp = 120"), 1);
  EXPECT_EQ(e.cuenta("DocTramites WHERE Expediente = 120"), 1);
}

struct Transferencia : trafico_prueba::Trafico {
  testing_support::ScriptedMessages msgs;
  Transferencia() {
    msgs.allowUnscripted();
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli) VALUES (120, 0, 20)");
    for (int i = 1; i <= 3; ++i)
      bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Importe, "
                   "Fic_Expe) VALUES ('A1', ?, ?, ?, 1, '5', 20.05, 0)",
                   {i, QDateTime(QDate(2021, 1, 4), QTime(0, 0)), QString("20000000000%1").arg(i)});
    bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_CPro, Trans_CAdmon, Trans_CDeleg, Trans_NVend, "
                 "Trans_Valor, Trans_VTasa, Trans_Tasa) VALUES (120, '1234BCD', '27', '27', '27600', '11111111H', "
                 "15000.50, 10000.00, ?)",
                 {ModTasas::AsignaSiguiente(4, 120, bd())});
  }
  QString columna() { return valor("SELECT Trans_Tasa FROM DocTrans WHERE Trans_Exp = 120").toString(); }
  int titular(const QString& tasa) { return valor("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = ?", {tasa}).toInt(); }
};

TEST(DocumentosDosPuestos, ATransferDeletedOnOneWorkstationIsNotSavedAgainByTheOther) {
  Transferencia e;
  Puestos p;
  p.arranca("transferencia", "120", {"graba"});
  ASSERT_TRUE(p.listos());
  frmDocTransLogica aqui(e.bd());
  aqui.Expediente = 120;
  aqui.Matricula = "1234BCD";
  aqui.Carga();
  e.msgs.button(seam::Yes);
  ASSERT_TRUE(aqui.Borra());
  p.sigue();
  EXPECT_EQ(p.termina(), QStringList({"0"}));
  EXPECT_EQ(e.cuenta("DocTrans"), 0);
}

TEST(DocumentosDosPuestos, AStaleWindowEmptyingItsFeeLeavesTheFeeAnotherStored) {
  Transferencia e;
  const QString primera = e.columna();
  Puestos p;
  p.arranca("transferencia", "120", {"vacia"});
  ASSERT_TRUE(p.listos());
  // Here the fee is replaced and saved while the other window shows the first.
  const QString otra = ModTasas::AsignaSiguiente(4, 120, e.bd());
  ModTasas::LiberaTasa(primera, 120, e.bd());
  e.bd().execute("UPDATE DocTrans SET Trans_Tasa = ? WHERE Trans_Exp = 120", {otra});
  p.sigue();
  EXPECT_EQ(p.termina(), QStringList({otra}));
  EXPECT_EQ(e.columna(), otra);
  EXPECT_EQ(e.titular(otra), 120);
  EXPECT_EQ(e.titular(primera), 0);
}

// A new transfer whose case file another workstation deletes while it is
// open: its save is refused, no row without its case file, and the fee it
// took, freed with the case file, stays free as the window is left.
TEST(DocumentosDosPuestos, ANewTransferOfACaseFileDeletedElsewhereIsRefused) {
  Transferencia e;
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli, Exp_TipoE) VALUES (121, 0, 20, 'G')");
  Puestos p;
  p.arranca("transferencia", "121", {"toma"});
  ASSERT_TRUE(p.listos());
  const QString tomada = e.valor("SELECT Fic_Tasa FROM FicTasas WHERE Fic_Expe = 121").toString();
  ASSERT_FALSE(tomada.isEmpty());
  e.msgs.button(seam::Yes);
  MMain::TipoExpediente = "G";
  ASSERT_TRUE(ComunF12::BorraExpediente(e.bd(), 121, ComunF12::IdentidadExpediente(e.bd(), 121)));
  MMain::TipoExpediente.clear();
  ASSERT_EQ(e.cuenta("Expedien WHERE Exp_num = 121"), 0);
  p.sigue();
  EXPECT_EQ(p.termina(), QStringList({"0 1"}));
  EXPECT_EQ(e.cuenta("DocTrans WHERE Trans_Exp = 121"), 0);
  EXPECT_EQ(e.titular(tomada), 0);
  EXPECT_EQ(invariante_tasas::Incoherencias(e.bd()), QStringList());
}

// A fee typed over the stored one at one workstation and given to another
// case file by the stock window at this one before the save: the save is
// refused naming that case file, the stored fee stays named and held, and
// typing it back leaves the window with nothing to give back.
TEST(DocumentosDosPuestos, AFeeTypedAtOneWorkstationAndGivenElsewhereBeforeTheSaveStopsIt) {
  Transferencia e;
  const QString guardada = e.columna();
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli, Exp_TipoE) VALUES (121, 0, 20, 'G')");
  e.bd().execute("INSERT INTO DocSolDat (Sol_Exp, Sol_Tasa) VALUES (121, '')");
  Puestos p;
  p.arranca("transferencia", "120", {"teclea", "200000000003"});
  ASSERT_TRUE(p.listos());
  ASSERT_EQ(e.titular("200000000003"), 120);
  ASSERT_EQ(e.titular(guardada), 120);
  {  // the stock window's move
    db::Transaction t(e.bd());
    ModTasas::MueveEnDocumentos("200000000003", 120, 121, e.bd());
    e.bd().execute("UPDATE FicTasas SET Fic_Expe = 121, Fic_Proceso = NULL WHERE Fic_Tasa = '200000000003'");
    t.commit();
  }
  p.sigue();
  EXPECT_EQ(p.termina(), QStringList({"0 " + guardada + " 1"}));
  EXPECT_EQ(e.columna(), guardada);
  EXPECT_EQ(e.titular(guardada), 120);
  EXPECT_EQ(e.titular("200000000003"), 121);
  EXPECT_EQ(invariante_tasas::Incoherencias(e.bd()), QStringList());
}

// Both runs' clocks stand still at one second, so their names are that
// second and the next whatever the load: the name is reserved, not read off
// the clock twice. A run that took the other's private file, while it was
// being created, for a leftover gave both runs' first name up and left that
// file behind: the two names came out one second late, and a hidden file
// stayed in the folder.
TEST(DocumentosDosPuestos, TwoFilesInOneSecondGetTwoNames) {
  trafico_prueba::Trafico e;
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli) VALUES (120, 0, 20)");
  e.bd().execute("INSERT INTO DocSolDat (Sol_Exp, Sol_PrimDat, Sol_SegDat) VALUES (120, '0', '1234BCD')");
  Puestos p;
  for (int i = 0; i < 2; ++i) p.arranca("antecedentes");
  ASSERT_TRUE(p.listos());
  p.sigue();
  const QStringList nombres = p.termina();
  EXPECT_EQ(nombres, QStringList({"Antecedentes_20210305143012.xml", "Antecedentes_20210305143013.xml"}));
  EXPECT_EQ(QDir(p.carpeta.path() + "/salida").entryList(QDir::Files | QDir::Hidden, QDir::Name), nombres);
}

}  // namespace

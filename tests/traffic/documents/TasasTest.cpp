// The traffic fees the documents take from the stock: the picker's entries,
// the order in which free fees are handed out, the release under the key,
// the exit guard, the document columns cleared, and the fee field.

#include "../TraficoPrueba.h"
#include "startup/Claves.h"
#include "traffic/documents/CampoTasa.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/documents/frmTipoTasas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;

struct Tasas : Trafico {
  QTemporaryDir dir;
  Tasas() { Claves::EstableceFicheroAjustes(dir.path() + "/ajustes.ini"); }
  ~Tasas() { Claves::EstableceFicheroAjustes({}); }
  void tasa(const QString& autoli, int lin, const QDate& fec, const QString& tasa, int grupo, const QString& tipo,
            int expe = 0) {
    bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Fec, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Importe, "
                 "Fic_Expe) VALUES (?,?,?,?,?,?,?,?)",
                 {autoli, lin, QDateTime(fec, QTime(0, 0)), tasa, grupo, tipo, 20.05, expe});
  }
  int titular(const QString& tasa) {
    return bd().query("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = ?", {tasa})->value(0).toInt();
  }
};

TEST(ModTasas, TheEntriesOfEachKind) {
  const struct {
    const char* tipo;
    std::vector<int> codigos;
  } casos[] = {{"M", {0, 1, 2, 3, 8}}, {"T", {0, 2, 4, 5, 6, 8}}, {"N", {0, 2, 4, 5, 6, 8}}, {"B", {0, 6, 8}},
               {"V", {0, 6, 8}},      {"15", {0, 7, 8}},          {"17", {0, 6, 8}},          {"19", {0, 8}}};
  for (const auto& c : casos) {
    std::vector<int> codigos;
    for (const auto& e : ModTasas::EntradasTipo(c.tipo)) {
      codigos.push_back(ModTasas::CodigoEntrada(e.texto));
      EXPECT_EQ(codigos.back(), e.codigo) << e.texto.toStdString();
    }
    EXPECT_EQ(codigos, c.codigos) << c.tipo;
  }
  EXPECT_EQ(ModTasas::EntradasTipo("B").back().texto, "-- - Borrar tasa asignada");
}

TEST(ModTasas, TheOldestSettlementThenTheFirstReferenceThenTheLowestLine) {
  Tasas e;
  const QDate d(2021, 3, 1);
  e.tasa("B0002", 1, d, "T05", 1, "5");
  e.tasa("A0001", 7, d, "T03", 1, "5");
  e.tasa("A0001", 2, d, "T02", 1, "5");
  e.tasa("Z9999", 1, d.addDays(-1), "T01", 1, "5");
  e.tasa("A0001", 1, d.addDays(-5), "T00", 1, "6");  // another type
  std::vector<QString> dadas;
  for (int i = 0; i < 4; ++i) dadas.push_back(ModTasas::AsignaSiguiente(4, 100 + i, e.bd()));
  EXPECT_EQ(dadas, (std::vector<QString>{"T01", "T02", "T03", "T05"}));
  EXPECT_EQ(e.titular("T02"), 101);
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_EQ(ModTasas::AsignaSiguiente(4, 200, e.bd()), "X");
  EXPECT_EQ(msgs.last().text, "No existen tasas del tipo especificado.");
}

TEST(frmTipoTasas, ThePickersChoices) {
  Tasas e;
  e.tasa("A1", 1, QDate(2021, 1, 4), "T10", 1, "5");
  ScriptedMessages msgs;
  {  // a case file that holds a fee keeps it whatever entry 0 to 5 is chosen
    frmTipoTasasLogica l(100, "T99", "T", e.bd());
    EXPECT_EQ(l.Inicial(), 5);
    for (int i = 0; i < 5; ++i) {
      msgs.button(seam::Ok);
      EXPECT_TRUE(l.Elige(i));
      EXPECT_EQ(l.Resultado(), "T99");
    }
    EXPECT_EQ(msgs.last().text, "El expediente: 100 ya tiene una tasa asignada.\n\nDebe borrarla para poder asignar otra.");
    EXPECT_EQ(e.titular("T10"), 0);
  }
  {  // no fee of the type: the picker stays; entry 0 then gives none
    frmTipoTasasLogica l(100, "", "B", e.bd());
    EXPECT_EQ(l.Inicial(), 0);
    msgs.button(seam::Ok);
    EXPECT_FALSE(l.Elige(1));
    EXPECT_TRUE(l.Elige(0));
    EXPECT_EQ(l.Resultado(), "");
    msgs.button(seam::Ok);
    EXPECT_FALSE(l.Elige(2));  // nothing to delete
    EXPECT_EQ(msgs.last().text, "El expediente: 100 no tiene ninguna tasa asignada.\n");
  }
  {  // a fee of the type is assigned; Esc gives back what the field held
    frmTipoTasasLogica l(100, "", "T", e.bd());
    EXPECT_TRUE(l.Elige(2));
    EXPECT_EQ(l.Resultado(), "T10");
    EXPECT_EQ(e.titular("T10"), 100);
    frmTipoTasasLogica s(100, "T10", "T", e.bd());
    s.Sale();
    EXPECT_EQ(s.Resultado(), "T10");
  }
  {  // the deletion: a refused key keeps the fee; the key empties the field,
     // and the stock is the field's rule's (a stored fee goes with the save)
    frmTipoTasasLogica l(100, "T10", "T", e.bd());
    msgs.cancel();
    EXPECT_TRUE(l.Elige(5));
    EXPECT_EQ(l.Resultado(), "T10");
    EXPECT_EQ(e.titular("T10"), 100);
    frmTipoTasasLogica m(100, "T10", "T", e.bd());
    msgs.text("plumo");
    EXPECT_TRUE(m.Elige(5));
    EXPECT_EQ(m.Resultado(), "");
    EXPECT_EQ(e.titular("T10"), 100);
    ModTasas::LiberaTasa("T10", 100, e.bd());
  }
  {  // a fee not in the stock under this case file: asked, the stock untouched
    frmTipoTasasLogica l(100, "HECHA", "T", e.bd());
    msgs.text("plumo").button(seam::Yes);
    EXPECT_TRUE(l.Elige(5));
    EXPECT_EQ(l.Resultado(), "");
    EXPECT_EQ(msgs.last().text,
              QString::fromUtf8("La Tasa no pertenece al grupo de tasas electrónicas.\n¿Desea borrarla de todas formas?"));
  }
  frmTipoTasas w(100, "", "T");
  EXPECT_EQ(w.lstTasas->count(), 6);
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "frmTipoTasas.png"));
}

TEST(ModTasas, TheDocumentColumnsTheMovesAndTheExitGuard) {
  Tasas e;
  e.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Tasa, Trans_TNot, Trans_TCmbSer) VALUES (5, 'A', 'B', 'C')");
  for (const auto& [sub, columna] : {std::pair{"S", "Trans_TCmbSer"}, std::pair{"N", "Trans_TNot"},
                                     std::pair{"T", "Trans_Tasa"}}) {
    QString tipo = "trans";
    ModTasas::QuitaTasaDocumento(5, tipo, sub, e.bd());
    EXPECT_EQ(tipo, "TRANS");
    EXPECT_EQ(e.bd().query(QString("SELECT %1 FROM DocTrans WHERE Trans_Exp = 5").arg(columna))->value(0).toString(), "");
  }
  e.tasa("A1", 1, QDate(2021, 1, 4), "T1", 1, "5", -3);
  e.tasa("A1", 2, QDate(2021, 1, 4), "T2", 1, "5", -3);
  ModTasas::CambiaExpedienteTasas(-3, -3, e.bd());
  EXPECT_EQ(e.titular("T1"), -3);
  ModTasas::CambiaExpedienteTasas(-3, 40, e.bd());
  EXPECT_EQ(e.titular("T2"), 40);
  ModTasas::LiberaTasa("T1", 40, e.bd());
  EXPECT_EQ(e.titular("T1"), 0);
  EXPECT_EQ(e.titular("T2"), 40);  // only that fee
  ScriptedMessages msgs;
  // A saved document whose field shows what it loaded, or nothing: it may close.
  EXPECT_TRUE(ModTasas::AvisoTasaSinGrabar("T2", "T2", 40, false, e.bd()));
  EXPECT_TRUE(ModTasas::AvisoTasaSinGrabar("", "T2", 40, false, e.bd()));
  EXPECT_TRUE(msgs.asked().empty());
  msgs.button(seam::Ok);
  EXPECT_FALSE(ModTasas::AvisoTasaSinGrabar("T9", "T2", 40, false, e.bd()));
  // A new document: the key asked for each fee; refused, the window stays
  // open with the fee held (nothing stored names it); given, the fee goes.
  msgs.cancel();
  EXPECT_FALSE(ModTasas::AvisoTasaSinGrabar("T2", "T7", 40, true, e.bd()));
  EXPECT_EQ(msgs.asked().size(), 2u);
  EXPECT_EQ(e.titular("T2"), 40);
  msgs.text("plumo");
  EXPECT_TRUE(ModTasas::AvisoTasaSinGrabar("T2", "", 40, true, e.bd()));
  EXPECT_EQ(e.titular("T2"), 0);
}

TEST(CampoTasa, DigitsAfterTheFirstAndOnlyTheFeeTheWindowTookGoesBackAtOnce) {
  Tasas e;
  e.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Tasa, Trans_TNot) VALUES (7, 'T1', 'T2')");
  e.tasa("A1", 1, QDate(2021, 1, 4), "T1", 1, "5", 7);
  e.tasa("A1", 2, QDate(2021, 1, 4), "T2", 1, "5", 7);
  e.tasa("A1", 3, QDate(2021, 1, 4), "T3", 1, "5");
  QWidget ventana;
  CampoTasa campo(&ventana);
  TnControl::txtLetras otro(&ventana);
  campo.Expediente = [] { return 7; };
  campo.TipoExpe = "T";
  campo.Documento = "TRANS";
  campo.Subtipo = "T";
  ventana.show();
  ventana.activateWindow();
  QApplication::processEvents();
  campo.setFocus();
  for (QChar c : QString("t1a2")) {
    QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&campo, &k);
  }
  EXPECT_EQ(campo.text(), "T12");
  campo.setText("T1");
  otro.setFocus();
  campo.setFocus();
  EXPECT_EQ(campo.Retenida(), "T1");
  auto columna = [&](const char* c) {
    return e.bd().query(QString("SELECT %1 FROM DocTrans WHERE Trans_Exp = 7").arg(c))->value(0).toString();
  };
  // The stored fee emptied: held and named until the document is saved.
  campo.clear();
  otro.setFocus();
  EXPECT_EQ(e.titular("T1"), 7);
  EXPECT_EQ(columna("Trans_Tasa"), "T1");
  // A free fee typed is taken; emptied again, this field's own goes back
  // at once, and only it.
  campo.setFocus();
  campo.setText("T3");
  otro.setFocus();
  EXPECT_EQ(e.titular("T3"), 7);
  campo.setFocus();
  campo.clear();
  otro.setFocus();
  EXPECT_EQ(e.titular("T3"), 0);
  EXPECT_EQ(e.titular("T1"), 7);
  EXPECT_EQ(e.titular("T2"), 7);  // the notification's fee stays held
  EXPECT_EQ(columna("Trans_Tasa"), "T1");
  EXPECT_EQ(columna("Trans_TNot"), "T2");
}

}  // namespace

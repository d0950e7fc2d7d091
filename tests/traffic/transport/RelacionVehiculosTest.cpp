// The visa vehicle lists of RelVeh: the rebuilds of the goods visa (kind-6
// case files) and of the private visa (kinds 6 and 10, with town and
// province), the de-registered vehicles leaving them, the line editor's checks
// and numbers, and two workstations adding lines and rebuilding at once.

#include "foundation/ComunF12.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "traffic/PuestosTrafico.h"
#include "traffic/TraficoPrueba.h"
#include "traffic/transport/RelVeh.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using transporte::LineaVehiculo;
using transporte::ListaVisado;

struct Relacion : trafico_prueba::Trafico {
  int siguiente = 500;
  Relacion() {
    for (auto [cod, tipo] : {std::pair{61, 6}, std::pair{62, 6}, std::pair{10, 10}, std::pair{1, 1}, std::pair{4, 4}})
      bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (?, 'G', ?)", {cod, tipo});
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli) VALUES (40, 0)");  // the visa's case file
  }
  // A vehicle with its card.
  void vehiculo(const QString& mat, const QString& numero, const QString& pob = "LUGO") {
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_pob, Ref_pro) VALUES (?, ?, 'LUGO')", {mat, pob});
    bd().execute("INSERT INTO VehTarj (VTar_cod, VTar_Numero, VTar_Clase, VTar_Ambito) VALUES (?, ?, 'MDP', 'NAC')",
                 {mat, numero});
  }
  void expediente(int gestion, const QString& mat, int cliente = 900, int dia = 1) {
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ges, Exp_ref, Exp_ini) VALUES (?, ?, ?, ?, ?)",
                 {++siguiente, cliente, gestion, mat, QDateTime(QDate(2021, 1, dia), QTime(0, 0))});
  }
  QStringList lineas(int expe = 40) {
    QStringList r;
    for (const LineaVehiculo& l : transporte::LineasVehiculos(bd(), expe))
      r << QString::number(l.Lin) + " " + l.Matricula;
    return r;
  }
};

TEST(RelacionVehiculos, TheGoodsVisaRebuildTakesEachCardVehicleOnceAndDropsTheDeregistered) {
  Relacion t;
  // No transport-card case file: an empty list (and an old list goes).
  t.bd().execute("INSERT INTO RelVeh (Exp_num, Lin, Matricula) VALUES (40, 7, 'VIEJA01')");
  t.vehiculo("1111AAA", "11");
  t.expediente(1, "1111AAA");
  transporte::RehaceRelacionVehiculos(t.bd(), 40, 900, ListaVisado::Mercancias);
  EXPECT_TRUE(t.lineas().isEmpty());

  // Three card vehicles, the first with two case files; one without a card;
  // another client's; kind 10 is not the goods visa's.
  t.vehiculo("2222BBB", "22");
  t.vehiculo("3333CCC", "33");
  t.bd().execute("INSERT INTO Referen (Ref_cod) VALUES ('4444DDD')");
  t.vehiculo("5555EEE", "55");
  t.expediente(61, "1111AAA");
  t.expediente(62, "1111AAA");
  t.expediente(61, "2222BBB");
  t.expediente(61, "3333CCC");
  t.expediente(61, "4444DDD");
  t.expediente(61, "5555EEE", 901);
  t.expediente(10, "5555EEE");
  transporte::RehaceRelacionVehiculos(t.bd(), 40, 900, ListaVisado::Mercancias);
  EXPECT_EQ(t.lineas(), QStringList({"1 1111AAA", "2 2222BBB", "3 3333CCC"}));
  const auto l = transporte::LineasVehiculos(t.bd(), 40);
  EXPECT_EQ(l[0].NumAuto, "11");
  EXPECT_EQ(l[0].ClaseAmbito, "MDP  NAC");  // two blanks
  EXPECT_TRUE(l[0].Localidad.isEmpty());

  // The client de-registered the second vehicle (after a transfer of it):
  // 1 and 3 stay with their numbers, a line added gets 4.
  t.expediente(1, "2222BBB", 900, 2);
  t.expediente(4, "2222BBB", 900, 3);
  EXPECT_TRUE(transporte::VehiculoDadoDeBaja(t.bd(), "2222BBB", 900));
  EXPECT_FALSE(transporte::VehiculoDadoDeBaja(t.bd(), "1111AAA", 900));
  EXPECT_FALSE(transporte::VehiculoDadoDeBaja(t.bd(), "2222BBB", 901));
  transporte::RehaceRelacionVehiculos(t.bd(), 40, 900, ListaVisado::Mercancias);
  EXPECT_EQ(t.lineas(), QStringList({"1 1111AAA", "3 3333CCC"}));
  EXPECT_EQ(transporte::AnadeLinea(t.bd(), 40, {0, "6666FFF", "66", "MDP  NAC", {}, {}}, ComunF12::IdentidadExpediente(t.bd(), 40)), 4);
  EXPECT_EQ(t.lineas(), QStringList({"1 1111AAA", "3 3333CCC", "4 6666FFF"}));
}

TEST(RelacionVehiculos, ThePrivateVisaRebuildTakesBothKindsWithTownAndProvince) {
  Relacion t;
  const QString largo = QString(50, QChar('M'));  // a town of 50 characters
  t.vehiculo("1111AAA", "11", largo);
  t.bd().execute("UPDATE VehTarj SET VTar_Clase = ?, VTar_Ambito = ? WHERE VTar_cod = '1111AAA'",
                 {QString(100, QChar('C')), QString(100, QChar('A'))});
  t.vehiculo("2222BBB", "22");
  t.expediente(61, "1111AAA");
  t.expediente(10, "1111AAA");
  t.expediente(10, "2222BBB");
  t.expediente(10, "2222BBB");
  transporte::RehaceRelacionVehiculos(t.bd(), 40, 900, ListaVisado::Privado);
  // Kind 10 first; the vehicle of both kinds twice.
  const auto l = transporte::LineasVehiculos(t.bd(), 40);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(t.lineas(), QStringList({"1 1111AAA", "2 2222BBB", "3 1111AAA"}));
  EXPECT_EQ(l[0].Localidad, largo);
  EXPECT_EQ(l[0].ClaseAmbito.size(), 202);
  EXPECT_EQ(l[1].Provincia, "LUGO");
  // The plate look-up joins with one blank; an unknown plate gives nothing.
  EXPECT_EQ(transporte::DatosVehiculo(t.bd(), "2222BBB").ClaseAmbito, "MDP NAC");
  EXPECT_EQ(transporte::DatosVehiculo(t.bd(), "2222BBB").Localidad, "LUGO");
  t.bd().execute("INSERT INTO Referen (Ref_cod, Ref_pob) VALUES ('7777GGG', 'SARRIA')");
  EXPECT_TRUE(transporte::DatosVehiculo(t.bd(), "7777GGG").NumAuto.isEmpty());
  EXPECT_TRUE(transporte::DatosVehiculo(t.bd(), "7777GGG").ClaseAmbito.isEmpty());
  EXPECT_EQ(transporte::DatosVehiculo(t.bd(), "7777GGG").Localidad, "SARRIA");
  EXPECT_TRUE(transporte::DatosVehiculo(t.bd(), "9999ZZZ").Localidad.isEmpty());
}

TEST(RelacionVehiculos, AFailedRebuildLeavesThePreviousList) {
  Relacion t;
  t.vehiculo("1111AAA", "11");
  t.expediente(61, "1111AAA");
  transporte::RehaceRelacionVehiculos(t.bd(), 40, 900, ListaVisado::Mercancias);
  // A failure after the old lines went (the card table is gone): the
  // rebuild is undone whole.
  t.bd().execute("DROP TABLE VehTarj");
  EXPECT_THROW(transporte::RehaceRelacionVehiculos(t.bd(), 40, 900, ListaVisado::Mercancias), db::Error);
  EXPECT_EQ(t.lineas(), QStringList({"1 1111AAA"}));
  // The visa's case file deleted at another workstation: no list is rebuilt
  // under its number.
  t.bd().execute("DELETE FROM RelVeh");
  t.bd().execute("DELETE FROM Expedien WHERE Exp_num = 40");
  EXPECT_TRUE(transporte::RehaceRelacionVehiculos(t.bd(), 40, 900, ListaVisado::Mercancias).empty());
  EXPECT_EQ(t.lineas(), QStringList());
}

TEST(RelacionVehiculos, TheLineEditorsChecksAndNumbers) {
  Relacion t;
  struct Caso {
    LineaVehiculo l;
    int indice;
    bool todos;
    const char* mensaje;
    int campo;
  };
  const LineaVehiculo bien{0, "123456", "1", "MDP", {}, {}};
  for (const Caso& k : {
           Caso{{0, "", "1", "C", {}, {}}, 0, false, "Debe cubrir los datos de la Matrícula.", 0},
           Caso{{0, "12345", "1", "C", {}, {}}, 0, false,
                "Revise los datos de la Matrícula. La matricula no puede ser inferior a 6 dígitos.", 0},
           Caso{bien, 0, true, "", -1},
           Caso{{0, "", "1", "", {}, {}}, 1, false, "", -1},  // the number alone
           Caso{{0, "123456", "", "C", {}, {}}, 0, true, "Debe cubrir los datos del Número de Autorización.", 1},
           Caso{{0, "123456", "1", "", {}, {}}, 2, false, "Debe cubrir los datos de la Clase y Ambito.", 2},
           Caso{{0, "", "", "", {}, {}}, 3, false, "", -1},
       }) {
    int campo = -1;
    EXPECT_EQ(transporte::ValidaLinea(k.l, k.indice, k.todos, &campo), QString::fromUtf8(k.mensaje)) << k.mensaje;
    EXPECT_EQ(campo, k.campo) << k.mensaje;
  }
  // Lines 1, 2 and 5: a line added gets 6; the same plate twice is allowed.
  for (int lin : {1, 2, 5})
    t.bd().execute("INSERT INTO RelVeh (Exp_num, Lin, Matricula) VALUES (40, ?, '123456')", {lin});
  t.bd().execute("INSERT INTO RelVeh (Exp_num, Lin, Matricula) VALUES (41, 9, 'OTRO01')");
  EXPECT_EQ(transporte::AnadeLinea(t.bd(), 40, bien, ComunF12::IdentidadExpediente(t.bd(), 40)), 6);
  t.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli) VALUES (42, 0)");
  EXPECT_EQ(transporte::AnadeLinea(t.bd(), 42, bien, ComunF12::IdentidadExpediente(t.bd(), 42)), 1);
  transporte::BorraLinea(t.bd(), 40, ComunF12::IdentidadExpediente(t.bd(), 40), 2);
  EXPECT_EQ(t.lineas(), QStringList({"1 123456", "5 123456", "6 123456"}));
  using R = db::RecordSave;
  LineaVehiculo m{5, "654321", "9", "X", "VIGO", "PONTEVEDRA"};
  const LineaVehiculo cinco{5, "123456", "", "", {}, {}};
  EXPECT_EQ(transporte::ModificaLinea(t.bd(), 40, ComunF12::IdentidadExpediente(t.bd(), 40), cinco, m, false).outcome, R::Written);
  auto l = transporte::LineasVehiculos(t.bd(), 40);
  EXPECT_EQ(l[1].Matricula, "654321");
  EXPECT_TRUE(l[1].Localidad.isEmpty());
  EXPECT_EQ(transporte::ModificaLinea(t.bd(), 40, ComunF12::IdentidadExpediente(t.bd(), 40), {5, "654321", "9", "X", {}, {}}, m, true).outcome, R::Written);
  EXPECT_EQ(transporte::LineasVehiculos(t.bd(), 40)[1].Provincia, "PONTEVEDRA");
  // Changed on another workstation since the editor loaded it: the edit is
  // refused whole, the other change stays.
  t.bd().execute("UPDATE RelVeh SET NumAuto = '8' WHERE Exp_num = 40 AND Lin = 5");
  LineaVehiculo otra = m;
  otra.NumAuto = "10";
  otra.Localidad = "LUGO";
  const db::RecordSave r = transporte::ModificaLinea(t.bd(), 40, ComunF12::IdentidadExpediente(t.bd(), 40), m, otra, true);
  EXPECT_EQ(r.outcome, R::Conflict);
  EXPECT_TRUE(transporte::AvisoLinea(r).contains("modificado por otro usuario")) << transporte::AvisoLinea(r).toStdString();
  EXPECT_EQ(transporte::LineasVehiculos(t.bd(), 40)[1].NumAuto, "8");
  EXPECT_EQ(transporte::LineasVehiculos(t.bd(), 40)[1].Localidad, "VIGO");
  // The value the other workstation wrote is no conflict; the rest is written.
  otra.NumAuto = "8";
  EXPECT_EQ(transporte::ModificaLinea(t.bd(), 40, ComunF12::IdentidadExpediente(t.bd(), 40), m, otra, true).outcome, R::Written);
  EXPECT_EQ(transporte::LineasVehiculos(t.bd(), 40)[1].Localidad, "LUGO");
  m.Lin = 2;
  const db::RecordSave ida = transporte::ModificaLinea(t.bd(), 40, ComunF12::IdentidadExpediente(t.bd(), 40), m, m, true);
  EXPECT_EQ(ida.outcome, R::Missing);
  EXPECT_EQ(transporte::AvisoLinea(ida), "La línea ya no está en la relación de vehículos: otro puesto la ha borrado.");
}

TEST(RelacionVehiculos, TheOldYearColumnIsDroppedOnlyWhenThere) {
  Relacion t;
  transporte::QuitaColumnaEjer(t.bd());  // not there: nothing
  t.bd().execute("ALTER TABLE RelVeh ADD Ejer INT");
  transporte::QuitaColumnaEjer(t.bd());
  for (const db::ColumnInfo& k : t.bd().columns("RelVeh")) EXPECT_NE(k.name.toUpper(), "EJER");
  EXPECT_EQ(t.bd().columns("RelVeh").size(), 7u);
}

// Two workstations add a line to one list at once: two numbers. A rebuild
// meanwhile leaves one whole list (the lines added after it stay after it).
TEST(RelacionVehiculos, TwoWorkstationsAddingAndRebuildingAtOnce) {
  Relacion t;
  t.vehiculo("1111AAA", "11");
  t.vehiculo("2222BBB", "22");
  t.expediente(61, "1111AAA");
  t.expediente(61, "2222BBB");
  {
    trafico_prueba::Puestos p;
    p.arranca("linea", "40");
    p.arranca("linea", "40");
    ASSERT_TRUE(p.listos());
    for (auto& q : p.p) q->readLine();
    p.sigue();
    QStringList n = p.termina();
    n.sort();
    EXPECT_EQ(n, QStringList({"1", "2"}));
  }
  {
    trafico_prueba::Puestos p;
    p.arranca("rehace", "40", {"900"});
    p.arranca("linea", "40");
    p.arranca("rehace", "40", {"900"});
    ASSERT_TRUE(p.listos());
    for (auto& q : p.p) q->readLine();
    p.sigue();
    p.termina();
  }
  // Whatever the order: the rebuilt list once, then any line added after it.
  const QStringList l = t.lineas();
  ASSERT_GE(l.size(), 2);
  EXPECT_EQ(l.mid(0, 2), QStringList({"1 1111AAA", "2 2222BBB"}));
  EXPECT_LE(l.size(), 3);
  if (l.size() == 3) {
    EXPECT_EQ(l[2], "3 PUESTO1");
  }
}

}  // namespace

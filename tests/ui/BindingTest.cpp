// Control binding: a record loaded into the bound controls of a container,
// cleared, and the INSERT/UPDATE built from them (column order, the values as
// bound parameters), the pairs of lists, and a round trip on both engines.

#include "support/TestDatabase.h"
#include "ui/binding/ModCtrl1.h"
#include "ui/controls/TnControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct Ventana {
  QWidget w;
  QWidget* marco;
  TnControl::txtLetras* cod;
  TnControl::txtLetras* nom;
  TnControl::txtNum* imp;
  TnControl::txtFec* fec;
  TnControl::TnCheck* act;     // Tag "S": stored as S/N
  QCheckBox* plano;            // platform check box: 1/0
  QComboBox* tipo;             // Tag 3: the first three characters
  QLineEdit* obs;              // platform text box
  TnControl::txtLetras* fuera; // outside the container

  Ventana() {
    w.setObjectName("FrmPrueba");
    marco = new QWidget(&w);
    marco->setObjectName("Marco");
    cod = letras("txtCod", "Cod", "T1");
    nom = letras("txtNom", "Nom", "T1");
    nom->setValorDefecto("SIN NOMBRE");
    imp = new TnControl::txtNum(marco);
    imp->setDecimales(2);
    imp->setDataField("Imp");
    imp->setTabla("T1");
    fec = new TnControl::txtFec(marco);
    fec->setDataField("Fec");
    fec->setTabla("T1");
    act = new TnControl::TnCheck(marco);
    act->setDataField("Act");
    act->setTag("S");
    plano = new QCheckBox(marco);
    plano->setProperty("DataField", "Plano");
    tipo = new QComboBox(marco);
    tipo->addItems({"ABC uno", "DEF dos"});
    tipo->setProperty("DataField", "Tipo");
    tipo->setProperty("Tag", "3");
    obs = new QLineEdit(marco);
    obs->setProperty("DataField", "Obs");
    fuera = new TnControl::txtLetras(&w);
    fuera->setDataField("Fuera");
    fuera->setTabla("T1");
  }
  // The name control saved into two tables (column Nom of T1, Nombre of T2).
  void dosTablas() {
    nom->setDataField("Nom,Nombre");
    nom->setTabla("T1,T2");
  }
  TnControl::txtLetras* letras(const char* nombre, const char* campo, const char* tabla) {
    auto* t = new TnControl::txtLetras(marco);
    t->setObjectName(nombre);
    t->setTipotexto(0);
    t->setDataField(campo);
    t->setTabla(tabla);
    return t;
  }
};

db::Recordset fila(const QVariantList& valores) {
  const QStringList nombres{"Cod", "Nom", "Nombre", "Imp", "Fec", "Act", "Plano", "Tipo", "Obs", "Fuera"};
  std::vector<db::Column> cols;
  for (const QString& n : nombres) cols.push_back(db::Column{n});
  std::vector<QVariant> v(valores.begin(), valores.end());
  return db::Recordset(cols, {v});
}

TEST(Binding, LoadsTheContainerOnly) {
  Ventana v;
  db::Recordset rs = fila({"7", "ANA", "OTRO", 12.5, QDate(2021, 3, 4), "s", 1, "def x", "nota", "F"});
  ModCtrl1::CargaControles(&v.w, rs, "marco", QString());
  EXPECT_EQ(v.cod->text(), "7");
  EXPECT_EQ(v.imp->Value(), 12.5);
  EXPECT_EQ(v.fec->text(), "04/03/2021");
  EXPECT_TRUE(v.act->isChecked());  // "s" in lower case ticks it
  EXPECT_TRUE(v.plano->isChecked());
  EXPECT_EQ(v.tipo->currentIndex(), 1);
  EXPECT_EQ(v.obs->text(), "nota");
  EXPECT_EQ(v.fuera->text(), "");  // not in the container
  // The window's name takes in every control; a value not in the list shows
  // the first entry; an empty date and a null number.
  db::Recordset otra = fila({"8", "LUIS", "", QVariant(), QDate(1900, 1, 1), "N", 0, "zzz", "", "F"});
  ModCtrl1::CargaControles(&v.w, otra, "FRMPRUEBA", QString());
  EXPECT_EQ(v.fuera->text(), "F");
  EXPECT_EQ(v.tipo->currentIndex(), 0);
  EXPECT_EQ(v.fec->text(), "");
  EXPECT_EQ(v.imp->Value(), 0);
  EXPECT_FALSE(v.act->isChecked());
}

TEST(Binding, ATwoTableControlLoadsAndClearsForItsFirstTableOnly) {
  Ventana v;
  v.dosTablas();
  db::Recordset rs = fila({"7", "ANA", "OTRO", 1, QDate(), "N", 0, "ABC", "", ""});
  ModCtrl1::CargaControles(&v.w, rs, "Marco", "T2");
  EXPECT_EQ(v.nom->text(), "");  // T2 is its second table
  ModCtrl1::CargaControles(&v.w, rs, "Marco", "T1");
  EXPECT_EQ(v.nom->text(), "ANA");
  EXPECT_EQ(v.obs->text(), "");  // platform text boxes have no table
  ModCtrl1::LimpiaControles(&v.w, "Marco", false, false, "T2");
  EXPECT_EQ(v.nom->text(), "ANA");
  ModCtrl1::LimpiaControles(&v.w, "Marco", false, false, "T1");
  EXPECT_EQ(v.nom->text(), "SIN NOMBRE");
  EXPECT_EQ(v.cod->text(), "");
  EXPECT_FALSE(v.cod->isEnabled());
}

TEST(Binding, ClearingKeepingValues) {
  Ventana v;
  v.cod->setText("7");
  v.nom->setText("ANA");
  v.imp->setValue(3);
  v.fec->setText("01/02/2021");
  v.tipo->setCurrentIndex(1);
  v.plano->setChecked(true);
  v.act->setChecked(true);
  ModCtrl1::LimpiaControles(&v.w, "Marco", true, true, QString());
  EXPECT_EQ(v.cod->text(), "7");
  EXPECT_EQ(v.nom->text(), "SIN NOMBRE");  // the default goes in whatever the flag says
  EXPECT_EQ(v.imp->Value(), 3);
  EXPECT_EQ(v.fec->text(), "01/02/2021");
  EXPECT_EQ(v.tipo->currentIndex(), -1);
  EXPECT_TRUE(v.act->isChecked());  // check boxes keep their value
  EXPECT_TRUE(v.plano->isChecked());
  EXPECT_TRUE(v.cod->isEnabled());
  v.tipo->setProperty("Tag", "N");
  v.tipo->setCurrentIndex(1);
  ModCtrl1::LimpiaControles(&v.w, "Marco", false, false, QString());
  EXPECT_EQ(v.tipo->currentIndex(), 1);
  EXPECT_EQ(v.cod->text(), "");
  EXPECT_EQ(v.imp->Value(), 0);
}

TEST(Binding, SaveStatementsKeepTheColumnOrderAndBindEveryValue) {
  Ventana v;
  v.cod->setText("7");
  v.nom->setText("O'BRIEN");
  v.imp->setValue(12.5);
  v.fec->setText("04/03/2021");
  v.act->setChecked(false);
  v.plano->setChecked(true);
  v.tipo->setCurrentIndex(1);
  v.obs->setText("x");
  v.dosTablas();
  const QVector<ModCtrl1::CampoExtra> extras{{"Clave", "N", 5}, {"", "C", "nunca"}, {"Alta", "D", QVariant()}};

  struct Caso {
    bool insertando;
    QString tabla;
    bool porListas;
    QString sql;
  };
  const Caso casos[] = {
      {true, "T1", false,
       "INSERT INTO T1 (Cod,Nom,Imp,Fec,Act,Plano,Tipo,Obs,Clave,Alta) VALUES (?,?,?,?,?,?,?,?,?,?)"},
      {false, "T1", false,
       "UPDATE T1 SET Cod = ?,Nom = ?,Imp = ?,Fec = ?,Act = ?,Plano = ?,Tipo = ?,Obs = ?,Clave = ?,Alta = ? Where Id = ?"},
      // By table lists: platform text boxes are left out and the two-table
      // control goes under the column paired with the table.
      {true, "T2", true, "INSERT INTO T2 (NOMBRE,Act,Plano,Tipo,Clave,Alta) VALUES (?,?,?,?,?,?)"},
      {true, "dbo.T1", true, "INSERT INTO dbo.T1 (COD,NOM,IMP,FEC,Act,Plano,Tipo,Clave,Alta) VALUES (?,?,?,?,?,?,?,?,?)"},
  };
  for (const Caso& c : casos) {
    const auto s = ModCtrl1::SentenciaGrabacion(&v.w, "Marco", c.insertando, c.tabla, extras, "Id = ?", {3}, c.porListas);
    EXPECT_EQ(s.sql, c.sql);
  }
  const auto s = ModCtrl1::SentenciaGrabacion(&v.w, "Marco", true, "T1", extras, QString(), {}, false);
  const db::Params esperado{"7", "O'BRIEN", 12.5, QDate(2021, 3, 4), "N", 1, "DEF", "x", 5, db::emptyDate()};
  ASSERT_EQ(s.params.size(), esperado.size());
  for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(s.params[i], esperado[i]) << i;
  // Nothing to save is an error before anything runs.
  QWidget vacia;
  vacia.setObjectName("Vacia");
  EXPECT_THROW(ModCtrl1::SentenciaGrabacion(&vacia, "Vacia", true, "T1", {}, QString(), {}, false), db::Error);
}

TEST(Binding, PairsOfLists) {
  struct Caso {
    const char* nombre;
    const char* nombres;
    const char* valores;
    bool primero;
    const char* esperado;
  };
  const Caso casos[] = {
      {"T2", "T1,T2", "a,b", false, "b"},   {"T2", "T1,T2", "a,b", true, ""},
      {"db.T2", "T1, T2", "a, b", false, "b"}, {"T3", "T1,T2", "a,b", false, ""},
      {"T1", "T1", "a", false, "a"},        {"T2", "T1,T2", "a", false, "a"},
      {"T3", "T1,T2,T3", "a,b", false, ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ModSQL::ValorEnListas(c.nombre, c.nombres, c.valores, c.primero), c.esperado) << c.nombre;
  EXPECT_TRUE(ModSQL::EsPrimeraDeLista("t1", "T1, T2"));
  EXPECT_TRUE(ModSQL::EsPrimeraDeLista("T1", " t1 "));
  EXPECT_FALSE(ModSQL::EsPrimeraDeLista("T2", "T1,T2"));
  EXPECT_FALSE(ModSQL::EsPrimeraDeLista("T3", "T1,T2"));
}

TEST(Binding, RoundTripOnTheEngine) {
  testing_support::TestServer servidor;
  servidor.createCatalog("pruebas");
  db::Connection c(servidor.connectionString("pruebas"));
  c.execute("CREATE TABLE T1 (Id INT, Cod NVARCHAR(10), Nom NVARCHAR(40), Imp FLOAT, Fec DATETIME, Act NVARCHAR(1), "
            "Plano INT, Tipo NVARCHAR(3), Obs NVARCHAR(20), Clave INT, Alta DATETIME)");
  Ventana v;
  v.cod->setText("7");
  v.nom->setText("O'BRIEN; DROP TABLE T1");
  v.imp->setValue(12.5);
  v.fec->setText("04/03/2021");
  v.act->setChecked(true);
  v.tipo->setCurrentIndex(0);
  ModCtrl1::GrabaControles(&v.w, "Marco", true, "T1", {{"Id", "N", 1}}, QString(), {}, c, false);
  v.nom->setText("ANA");
  ModCtrl1::GrabaControles(&v.w, "Marco", false, "T1", {}, "Id = ?", {1}, c, false);

  Ventana w;
  EXPECT_FALSE(ModSQL::CargaFormulario(&w.w, "Marco", "SELECT * FROM T1 WHERE Id = ?", c, QString(), true, {1}));
  EXPECT_EQ(w.nom->text(), "ANA");
  EXPECT_EQ(w.imp->Value(), 12.5);
  EXPECT_EQ(w.fec->text(), "04/03/2021");
  EXPECT_TRUE(w.act->isChecked());
  EXPECT_EQ(w.tipo->currentIndex(), 0);
  EXPECT_EQ(c.query("SELECT Tipo FROM T1")->value(0).toString(), "ABC");
  // A number box is saved as it reads its text, left or not: the point before
  // two digits is the decimal one, a thousands point in a valid grouping.
  for (const auto& [tecleado, leido] : {std::pair{"12.50", 12.5}, {"1.234,56", 1234.56}, {"0.5", 0.5}}) {
    v.imp->setText(tecleado);
    ModCtrl1::GrabaControles(&v.w, "Marco", false, "T1", {}, "Id = ?", {1}, c, false);
    EXPECT_DOUBLE_EQ(c.query("SELECT Imp FROM T1 WHERE Id = 1")->value(0).toDouble(), leido) << tecleado;
  }
  // No row: cleared and enabled.
  EXPECT_TRUE(ModSQL::CargaFormulario(&w.w, "Marco", "SELECT * FROM T1 WHERE Id = ?", c, QString(), true, {2}));
  EXPECT_EQ(w.nom->text(), "SIN NOMBRE");
  EXPECT_TRUE(w.nom->isEnabled());
}

// A stored record is saved against its load: what this window did not touch
// keeps what another connection wrote meanwhile; a column both changed
// refuses the save (nothing written); after a save the next one starts from
// what was written; a row deleted meanwhile refuses it.
TEST(Binding, AStoredRecordSavesOnlyWhatTheWindowChanged) {
  testing_support::TestServer servidor;
  servidor.createCatalog("pruebas");
  db::Connection c(servidor.connectionString("pruebas"));
  db::Connection otra(servidor.connectionString("pruebas"));
  c.execute("CREATE TABLE T1 (Id INT, Cod NVARCHAR(10), Nom NVARCHAR(40), Imp FLOAT, Fec DATETIME, Act NVARCHAR(1), "
            "Plano INT, Tipo NVARCHAR(3), Obs NVARCHAR(20), Clave INT, Alta DATETIME)");
  c.execute("INSERT INTO T1 (Id, Cod, Nom, Imp, Fec, Act, Plano, Tipo) VALUES (1, '7', 'ANA', 12.5, ?, 'N', 0, 'ABC')",
            {QDate(2021, 3, 4)});
  const auto carga = [&](Ventana& v) {
    ASSERT_FALSE(ModSQL::CargaFormulario(&v.w, "Marco", "SELECT * FROM T1 WHERE Id = ?", c, QString(), true, {1}));
  };
  Ventana v;
  carga(v);
  otra.execute("UPDATE T1 SET Imp = 35.75 WHERE Id = 1");
  v.nom->setText("ANA MARIA");
  auto r = ModCtrl1::GrabaControles(&v.w, "Marco", false, "T1", {}, "Id = ?", {1}, c, false);
  EXPECT_EQ(r.outcome, db::RecordSave::Written);
  EXPECT_EQ(r.written, QStringList({"Nom"}));
  EXPECT_DOUBLE_EQ(c.query("SELECT Imp FROM T1")->value(0).toDouble(), 35.75);
  EXPECT_EQ(c.query("SELECT Nom FROM T1")->value(0).toString(), "ANA MARIA");
  // Saved again from the same load: its own write is not someone else's.
  v.nom->setText("ANA MARIA LUISA");
  EXPECT_EQ(ModCtrl1::GrabaControles(&v.w, "Marco", false, "T1", {}, "Id = ?", {1}, c, false).outcome,
            db::RecordSave::Written);
  // The same column changed by both: refused, the other one's value stays.
  otra.execute("UPDATE T1 SET Nom = 'OTRA' WHERE Id = 1");
  v.nom->setText("ANA");
  v.act->setChecked(true);
  r = ModCtrl1::GrabaControles(&v.w, "Marco", false, "T1", {}, "Id = ?", {1}, c, false);
  EXPECT_EQ(r.outcome, db::RecordSave::Conflict);
  EXPECT_EQ(c.query("SELECT Nom FROM T1")->value(0).toString(), "OTRA");
  EXPECT_EQ(c.query("SELECT Act FROM T1")->value(0).toString(), "N");
  EXPECT_EQ(ModCtrl1::TextoRechazo("El registro 1", r),
            QString::fromUtf8("El registro 1 ha sido modificado por otro usuario desde que se cargó (Nom). No se ha "
                              "grabado nada: vuelva a cargarlo."));
  // Deleted meanwhile: refused, nothing written back.
  Ventana w;
  carga(w);
  otra.execute("DELETE FROM T1");
  w.nom->setText("NUEVA");
  r = ModCtrl1::GrabaControles(&w.w, "Marco", false, "T1", {}, "Id = ?", {1}, c, false);
  EXPECT_EQ(r.outcome, db::RecordSave::Missing);
  EXPECT_EQ(ModCtrl1::TextoRechazo("El registro 1", r),
            QString::fromUtf8("El registro 1 ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada."));
  EXPECT_EQ(c.query("SELECT COUNT(*) FROM T1")->value(0).toInt(), 0);
}

}  // namespace

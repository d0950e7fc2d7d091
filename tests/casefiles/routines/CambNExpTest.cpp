// Case-file renumbering: every table that carries the number, the checks and
// their texts, the range searched, a shift onto its own range, a failure that
// leaves everything as before, and two workstations renumbering at once.

#include "casefiles/routines/CambioNumeroExpediente.h"
#include "casefiles/Inicio.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "casefiles/routines/frmCambNExp.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testing_support::ScriptedMessages;
QString u(const char* s) { return QString::fromUtf8(s); }

struct Renumera : empresa_prueba::Empresa {
  // Case file n with two lines, a vehicle in RelVeh and one row in every
  // other table that carries its number.
  void siembra(int n) {
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_des) VALUES (?, ?)", {n, QString("EXP %1").arg(n)});
    for (int l : {1, 2}) bd().execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_limp) VALUES (?, ?, 10.05)", {n, l});
    bd().execute("INSERT INTO RelVeh (Exp_num, Lin, Matricula) VALUES (?, 1, 'M')", {n});
    bd().execute("INSERT INTO Caja (Caj_cod, Caj_Exp) VALUES (?, ?)", {n, n});
    bd().execute("INSERT INTO CajaEmp (CEm_cod, CEm_Exp) VALUES (?, ?)", {n, n});
    bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Exp) VALUES (1, ?, ?)", {n, n});
    bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_Exp) VALUES ('A', 2021, ?, ?)", {n, n});
    bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Lin_exp) VALUES ('A', 2021, ?, 1, ?)", {n, n});
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_Exp) VALUES (?, ?)", {QString("R%1").arg(n), n});
    for (const auto& [t, c] : casefiles::TablasNumeroExpediente()) {
      static const QStringList hechas = {"Expedien", "LinExp", "RelVeh", "Caja",  "CajaEmp",
                                         "Entregas", "CabFac", "LinFac", "Referen"};
      if (!hechas.contains(t)) bd().execute("INSERT INTO " + t + " (" + c + ") VALUES (?)", {n});
    }
  }
  // The numbers of one table, sorted, without repeats.
  QList<int> numeros(const QString& t, const QString& c) {
    QList<int> r;
    for (auto rs = bd().query("SELECT DISTINCT " + c + " FROM " + t + " ORDER BY 1"); !rs->eof(); rs->moveNext())
      r << rs->value(0).toInt();
    return r;
  }
  // Every table holds these numbers (LinExp two lines each).
  void esperaEnTodas(const QList<int>& n) {
    for (const auto& [t, c] : casefiles::TablasNumeroExpediente()) EXPECT_EQ(numeros(t, c), n) << t.toStdString();
    EXPECT_EQ(cuenta("LinExp"), 2 * n.size());
  }
};

TEST(CambioNumeroExpediente, OneCaseFileTakesItsNewNumberInEveryTable) {
  Renumera e;
  e.siembra(120);
  e.siembra(121);
  ScriptedMessages m;
  frmCambNExp w;
  EXPECT_EQ(w.windowTitle(), u("Cambio Nº de Expediente."));
  EXPECT_FALSE(w.fraRangos->isVisibleTo(&w));
  EXPECT_TRUE(w.fraUno->isVisibleTo(&w));
  w.txtExpeOri->setValue(120);
  EXPECT_TRUE(w.ValidarCampo(1, false));
  EXPECT_EQ(w.Lblori->text(), "Origen.: EXP 120");
  w.txtExpeDes->setValue(900);
  m.button(seam::Ok);
  w.Traspasar();
  EXPECT_EQ(m.last().text, u("Proceso de cambio de expediente realizado."));
  EXPECT_EQ(m.last().style, 64);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  e.esperaEnTodas({121, 900});
  EXPECT_EQ(e.valor("SELECT Exp_des FROM Expedien WHERE Exp_num = 900").toString(), "EXP 120");
}

TEST(CambioNumeroExpediente, EachRefusalHasItsTextAndLeavesTheField) {
  Renumera e;
  for (int n : {10, 11, 15, 20, 120}) e.siembra(n);
  ScriptedMessages m;
  frmCambNExp w;
  struct Caso {
    bool rangos;
    int ori, des, ini, fin, primero;
    const char* texto;
    int campo;       // the field refused
    double queda;    // what it holds afterwards
  } casos[] = {
      {false, 120, 120, 0, 0, 0, "El Nº de expediente ya está creado. Seleccione un Nº que no esté creado.", 2, 0},
      {false, 121, 900, 0, 0, 0, "El Nº de expediente no está creado.", 1, 0},
      {false, 120, 0, 0, 0, 0, "No se puede crear un expediente con Nº 0.", 2, 0},
      {true, 0, 0, 12, 20, 50, "El Nº de expediente inicial no está creado.", 3, 0},
      {true, 0, 0, 20, 10, 50, "El expediente inicial no puede ser mayor que el final.", 4, 10},
      {true, 0, 0, 10, 21, 50, "El Nº de expediente Final no está creado.", 4, 0},
      {true, 0, 0, 10, 20, 15,
       "El Nº de expediente ya está creado. Seleccione un Nº que no esté creado.", 5, 0},
      {true, 0, 0, 10, 20, 14, "El Nº de expediente destino no puede estár en el rango de expedientes seleccionados.",
       5, 0},
      {true, 0, 0, 10, 20, 0, "No se puede crear un expediente con Nº 0.", 5, 0},
  };
  for (const Caso& c : casos) {
    w.chkRangos->setChecked(c.rangos);
    w.txtExpeOri->setValue(c.ori);
    w.txtExpeDes->setValue(c.des);
    w.txtExpI->setValue(c.ini);
    w.txtExpF->setValue(c.fin);
    w.txtRUno->setValue(c.primero);
    m.clear();
    m.button(seam::Ok);
    w.Traspasar();
    ASSERT_EQ(m.asked().size(), 1u) << c.texto;
    EXPECT_EQ(m.last().text, u(c.texto));
    EXPECT_EQ(m.last().style, 64);
    TnControl::txtNum* campos[] = {w.txtExpeOri, w.txtExpeDes, w.txtExpI, w.txtExpF, w.txtRUno};
    EXPECT_EQ(campos[c.campo - 1]->Value(), c.queda) << c.texto;
    EXPECT_NE(w.result(), QDialog::Accepted);
  }
  e.esperaEnTodas({10, 11, 15, 20, 120});
}

TEST(CambioNumeroExpediente, TheRangeSearchedAndAShiftOntoItsOwnRange) {
  EXPECT_EQ(casefiles::RangoBuscado(10, 15, 5), std::make_pair(qint64(5), qint64(9)));
  EXPECT_EQ(casefiles::RangoBuscado(10, 20, 25), std::make_pair(qint64(25), qint64(35)));
  EXPECT_EQ(casefiles::RangoBuscado(10, 15, 2), std::make_pair(qint64(2), qint64(7)));
  Renumera e;
  for (int n : {10, 11, 13, 15, 40}) e.siembra(n);
  e.siembra(7);
  ScriptedMessages m;
  {
    // A case file in 5..9: refused as a whole.
    frmCambNExp w;
    w.chkRangos->setChecked(true);
    w.txtExpI->setValue(10);
    w.txtExpF->setValue(15);
    w.txtRUno->setValue(5);
    m.button(seam::Ok);
    w.Traspasar();
    EXPECT_EQ(m.last().text, u("No se puede hacer el cambio de número de expedientes, existen expedientes creados "
                               "en el rango de destino."));
    EXPECT_NE(w.result(), QDialog::Accepted);
    e.esperaEnTodas({7, 10, 11, 13, 15, 40});
  }
  e.bd().execute("DELETE FROM Expedien WHERE Exp_num = 7");
  for (const auto& [t, c] : casefiles::TablasNumeroExpediente()) e.bd().execute("DELETE FROM " + t + " WHERE " + c + " = 7");
  frmCambNExp w;
  w.chkRangos->setChecked(true);
  w.txtExpI->setValue(10);
  w.txtExpF->setValue(15);
  w.txtRUno->setValue(5);
  m.button(seam::Ok);
  w.Traspasar();
  EXPECT_EQ(m.last().text, u("Proceso de cambio de expedientes realizado."));
  // 10..15 became 5..10, gaps kept; LinExp and RelVeh keys never met twice.
  e.esperaEnTodas({5, 6, 8, 10, 40});
  EXPECT_EQ(e.valor("SELECT Exp_des FROM Expedien WHERE Exp_num = 10").toString(), "EXP 15");
  // Upwards, onto free numbers.
  ASSERT_EQ(casefiles::CambiaRango(e.bd(), 5, 10, 25), casefiles::ResultadoCambio::Hecho);
  e.esperaEnTodas({25, 26, 28, 30, 40});
}

TEST(CambioNumeroExpediente, AFailureInTheEighthUpdateLeavesEverythingAsBefore) {
  Renumera e;
  e.siembra(120);
  e.siembra(121);
  e.bd().execute("DROP TABLE DocPro");
  ScriptedMessages m;
  m.allowUnscripted();
  frmCambNExp w;
  w.txtExpeOri->setValue(120);
  w.txtExpeDes->setValue(900);
  w.Traspasar();
  EXPECT_NE(w.result(), QDialog::Accepted);
  ASSERT_FALSE(m.asked().empty());
  for (const auto& [t, c] : casefiles::TablasNumeroExpediente()) {
    if (t != "DocPro") {
      EXPECT_EQ(e.numeros(t, c), QList<int>({120, 121})) << t.toStdString();
    }
  }
  EXPECT_THROW(casefiles::CambiaRango(e.bd(), 120, 121, 5), db::Error);
  EXPECT_EQ(e.numeros("LinExp", "Exp_num"), QList<int>({120, 121}));
}

TEST(CambioNumeroExpediente, TheWindowIsInTheOpenerTable) {
  casefiles::InstalaInicio();
  EXPECT_TRUE(casefiles::AperturasExpedientes().Registradas.contains("frmCambNExp"));
  Renumera e;
  e.siembra(3);
  frmCambNExp w;
  w.chkRangos->setChecked(true);
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.fraRangos->isVisible());
  EXPECT_FALSE(w.fraUno->isVisible());
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmcambnexp.png"));
}

// Two workstations move overlapping ranges at once: one waits for the other
// and is then refused; no case file is lost or doubled.
TEST(CambioNumeroExpediente, TwoWorkstationsRenumberingOverlappingRangesAtOnce) {
  Renumera e;
  for (int n = 10; n <= 20; ++n) e.siembra(n);
  QTemporaryDir carpeta;
  std::vector<std::unique_ptr<QProcess>> p;
  const std::array<QStringList, 2> rangos = {QStringList{"10", "15", "100"}, QStringList{"12", "20", "200"}};
  for (const auto& r : rangos) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_RENUMERA, QStringList{MMain::ConexionEmpresa, carpeta.path()} + r);
  }
  QFile(carpeta.filePath("sigue")).open(QIODevice::WriteOnly);
  QStringList salidas;
  for (auto& q : p) {
    ASSERT_TRUE(q->waitForFinished(120000));
    EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
    salidas << QString::fromUtf8(q->readAllStandardOutput()).trimmed();
  }
  salidas.sort();
  EXPECT_EQ(salidas, QStringList({"hecho", "origen"}));
  const QList<int> a = e.numeros("Expedien", "Exp_num");
  EXPECT_EQ(a.size(), 11);
  const QList<int> primero = {16, 17, 18, 19, 20, 100, 101, 102, 103, 104, 105};
  const QList<int> segundo = {10, 11, 200, 201, 202, 203, 204, 205, 206, 207, 208};
  EXPECT_TRUE(a == primero || a == segundo) << QStringList([&] {
                                                QStringList s;
                                                for (int n : a) s << QString::number(n);
                                                return s;
                                              }())
                                                   .join(",")
                                                   .toStdString();
  e.esperaEnTodas(a);
}

}  // namespace

namespace {

// A deleted case file leaves no row under its number: what belongs to it
// goes, what outlives it (invoices, payments on account, cash rows, the
// vehicle) stays without the number; the next case file numbered after the
// highest takes the number and finds nothing of the deleted one.
TEST(CambioNumeroExpediente, ADeletedCaseFileLeavesNothingANewOneUnderItsNumberWouldInherit) {
  Renumera e;
  e.siembra(7);
  e.siembra(8);
  MMain::TipoExpediente = "G";
  ScriptedMessages m;
  m.button(seam::Yes);
  ASSERT_TRUE(ComunF12::BorraExpediente(e.bd(), 8, ComunF12::IdentidadExpediente(e.bd(), 8)));
  for (const auto& x : ComunF12::TablasConNumeroExpediente()) {
    EXPECT_EQ(e.cuenta(x.tabla + " WHERE " + x.columna + " = 8"), 0) << x.tabla.toStdString();
    EXPECT_EQ(e.cuenta(x.tabla + " WHERE " + x.columna + " = 7"), x.tabla == "LinExp" ? 2 : 1) << x.tabla.toStdString();
  }
  for (const char* t : {"Caja", "CajaEmp", "Entregas", "CabFac", "LinFac", "Referen", "FicTasas"})
    EXPECT_EQ(e.cuenta(t), 2) << t;  // kept, without the number
  EXPECT_EQ(e.cuenta("Entregas WHERE Ent_Exp = 0"), 1);
  EXPECT_EQ(e.cuenta("Referen WHERE Ref_Exp IS NULL"), 1);
  // Renumbering onto a number that another table still carries is refused
  // as onto a stored case file (a case file deleted before this program
  // cleared its rows).
  e.bd().execute("DELETE FROM Expedien WHERE Exp_num = 7");
  e.siembra(20);
  EXPECT_EQ(casefiles::CambiaUno(e.bd(), 20, 7), casefiles::ResultadoCambio::DestinoOcupado);
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_num = 20"), 1);
}

}  // namespace

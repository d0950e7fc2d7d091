// Deletion of documents by range.
#include "invoicing/albaranes/AlbaranPrueba.h"
#include "support/EmpresaPrueba.h"
#include "invoicing/masters/FrmbranLogica.h"
#include "foundation/ComunF12.h"
#include "support/ProcesosPrueba.h"

#include <QProcess>
#include <QThread>
#include <memory>

using empresa_prueba::Empresa;

namespace {

struct Borrado : ::testing::Test {
  Empresa e;
  int lin = 0;
  // An invoice with one line that billed a client charge, an extra text line,
  // a stock movement, a payment on account, a billed delivery note and extra data.
  void factura(const QString& serie, int ejer, int num, const QDate& fecha, int cliente = 1) {
    ++lin;
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec) VALUES (?,?,?,?,?)",
                   {serie, ejer, num, cliente, fecha});
    e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Lin_car) VALUES (?,?,?,1,?)",
                   {serie, ejer, num, lin});
    e.bd().execute("INSERT INTO LinFacAux (serie, ejer, Fac_cod, Fac_Lin, Fac_des) VALUES (?,?,?,1,'X')",
                   {serie, ejer, num});
    e.bd().execute("INSERT INTO FicMov (Ejer, Serie, FM_NumFac, FM_Concod, FM_Sal) VALUES (?,?,?,1,1)",
                   {ejer, serie, num});
    e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Exp) "
                   "VALUES (?,?,?,?,?,0)",
                   {cliente, lin, num, serie, ejer});
    e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Alb_Estado, Alb_NFac, Alb_EjerFac) "
                   "VALUES (?, 'A', ?, ?, 1, ?, ?)",
                   {ejer, 500 + lin, serie, num, ejer});
    e.bd().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod) VALUES (?,?,?)", {serie, ejer, num});
    e.bd().execute("INSERT INTO CargosCli (Ejer, Car_lin, Car_Clicod, Car_Estado, Car_EstadoAnt, Car_NFac, "
                   "Car_SerFac) VALUES (?,?,?,'F','S',?,?)",
                   {QString::number(ejer), lin, cliente, QString::number(num), serie});
  }
  long long n(const QString& t) { return e.cuenta(t); }
};

// One workstation deletes the range (`borrado`, the arguments of the deletion
// program) while another saves a line through `programa`: the deletion starts
// first and stops on the row `retiene` holds, the save starts meanwhile, and
// the row is let go a moment later. Both programs have ended on return.
void BorraMientrasGraba(std::unique_ptr<db::Transaction> retiene, const QStringList& borrado, const QString& programa,
                        const QStringList& grabado, QProcess& borra, QProcess& graba) {
  borra.start(BORRADO_PUESTO, borrado);
  ASSERT_TRUE(borra.waitForStarted());
  EXPECT_TRUE(procesos_prueba::EsperaBloqueados({borra.processId()}, MMain::ConexionBDEmpresa()))
      << "the deletion never stopped on the row held";
  graba.start(programa, grabado);
  ASSERT_TRUE(graba.waitForStarted());
  EXPECT_TRUE(procesos_prueba::EsperaBloqueados({borra.processId(), graba.processId()}, MMain::ConexionBDEmpresa()))
      << "the save never waited";
  retiene->rollback();
  retiene.reset();
  ASSERT_TRUE(borra.waitForFinished(60000));
  ASSERT_TRUE(graba.waitForFinished(60000));
  EXPECT_EQ(borra.exitCode(), 0) << borra.readAllStandardError().toStdString();
}

TEST_F(Borrado, FacturasDelRangoConTodoLoQueCuelga) {
  factura("01", 2021, 1, {2021, 5, 3});
  factura("02", 2021, 2, {2021, 5, 31});
  factura("01", 2021, 3, {2021, 6, 1});   // out of the dates
  factura("01", 2020, 1, {2020, 5, 3});   // another year, same number and series
  e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Exp) "
                 "VALUES (1, 99, 1, '01', 2021, 7)");
  Frmbran::Rango r = Frmbran::RangoInicial({2026, 5, 17}, 2021);
  EXPECT_EQ(r.fec1, QDate(2021, 5, 1));
  EXPECT_EQ(r.fec2, QDate(2021, 5, 31));
  r.Tabla = "cabfac";
  Frmbran::BorraRango(r);
  EXPECT_EQ(n("CabFac"), 2);
  EXPECT_EQ(n("CabFac WHERE Ejer = 2020 AND Fac_cod = 1"), 1);
  EXPECT_EQ(n("CabFac WHERE Ejer = 2021 AND Fac_cod = 3"), 1);
  for (const char* t : {"LinFac", "LinFacAux", "FicMov", "DatFacAux"}) EXPECT_EQ(n(t), 2) << t;
  EXPECT_EQ(n("Entregas WHERE Ent_Exp = 0"), 2);
  EXPECT_EQ(n("Entregas WHERE Ent_Exp = 7"), 1);  // a case file's payment stays
  EXPECT_EQ(n("CabAlb WHERE Alb_Estado = 0 AND Alb_NFac = 0"), 2);
  EXPECT_EQ(n("CabAlb WHERE Alb_Estado = 1"), 2);
  // the charges billed by the deleted lines are pending again, the others untouched
  EXPECT_EQ(n("CargosCli WHERE Car_Estado = 'S' AND Car_NFac = '' AND Car_SerFac = '' AND Ejer = ''"), 2);
  EXPECT_EQ(n("CargosCli WHERE Car_Estado = 'F'"), 2);
}

// A range deletion leaves nothing under the deleted numbers, as the single
// deletion: the case file billed is back to not invoiced, the cash entry no
// longer names the invoice. An invoice in a remittance stops the whole range.
TEST_F(Borrado, FacturasDelRangoNoDejanNadaBajoSuNumero) {
  factura("01", 2021, 1, {2021, 5, 3});
  factura("01", 2021, 2, {2021, 5, 4});
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_Serie, Exp_est, Exp_nfac, Exp_FacEjer) "
                 "VALUES (8, 1, '01', 2, '1', 2021)");
  e.bd().execute("INSERT INTO CajaEmp (CEm_cod, CEm_FacSerie, CEm_FacEjer, CEm_Fac, CEm_debe) "
                 "VALUES (1, '01', 2021, 2, 40)");
  e.bd().execute("INSERT INTO SoporteAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES ('01', 2021, 2, 1)");
  Frmbran::Rango r = Frmbran::RangoInicial({2021, 5, 1}, 2021);
  r.Tabla = "CabFac";
  try {
    Frmbran::BorraRango(r);
    ADD_FAILURE() << "deleted";
  } catch (const db::Error& err) {
    EXPECT_EQ(db::UserText(err), QString::fromUtf8("Duderea Nº: 01/2. La Duderea no se puede borrar. Está en el "
                                                   "soporte de la remesa que se prepara."));
  }
  EXPECT_EQ(n("CabFac"), 2);
  EXPECT_EQ(n("Expedien WHERE Exp_est = 2 AND Exp_nfac = '1'"), 1);
  e.bd().execute("DELETE FROM SoporteAgr");
  Frmbran::BorraRango(r);
  EXPECT_EQ(n("CabFac"), 0);
  EXPECT_EQ(n("Expedien WHERE Exp_est = 1 AND Exp_nfac = '0' AND Exp_FacEjer = 0"), 1);
  EXPECT_EQ(n("CajaEmp WHERE CEm_Fac = 0 AND CEm_FacSerie = '' AND CEm_FacEjer = 0 AND CEm_debe = 40"), 1);
}

// The range is judged as a whole: the first invoice (by series and number)
// that may not go names the refusal, even when it is the last one selected,
// and nothing is deleted or given back.
TEST_F(Borrado, LaPrimeraQueNoPuedeIrParaElRangoEntero) {
  for (int i = 1; i <= 4; ++i) factura("01", 2021, i, {2021, 5, i});
  factura("02", 2021, 9, {2021, 5, 9});
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_NumFacRecti, Fac_SerRecti, "
                 "Fac_EjerRecti) VALUES ('R1', 2021, 1, 1, ?, 9, '02', 2021)",
                 {QDate(2021, 7, 1)});
  e.bd().execute("INSERT INTO CajaEmp (CEm_cod, CEm_FacSerie, CEm_FacEjer, CEm_Fac, CEm_debe) "
                 "VALUES (1, '01', 2021, 1, 40)");
  Frmbran::Rango r = Frmbran::RangoInicial({2021, 5, 1}, 2021);
  r.Tabla = "CabFac";
  const auto rechaza = [&](const char* mensaje) {
    const long long antes = n("CabFac");
    try {
      Frmbran::BorraRango(r);
      ADD_FAILURE() << "deleted";
    } catch (const db::Error& err) {
      EXPECT_EQ(db::UserText(err), QString::fromUtf8(mensaje));
    }
    EXPECT_EQ(n("CabFac"), antes);
    EXPECT_EQ(n("CajaEmp WHERE CEm_Fac = 1"), 1);
  };
  rechaza("Duderea Nº: 02/9. La Duderea no se puede borrar. La rectifica la Duderea Nº: R1/1/2021");
  // An earlier one in a remittance sent to the bank comes first; the same one
  // in both remittances gives the one being prepared.
  e.bd().execute("INSERT INTO SoporteHistAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES ('01', 2021, 3, 1)");
  rechaza("Duderea Nº: 01/3. La Duderea no se puede borrar. Se cobró en una remesa enviada al banco.");
  e.bd().execute("INSERT INTO SoporteAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES ('01', 2021, 3, 1)");
  rechaza("Duderea Nº: 01/3. La Duderea no se puede borrar. Está en el soporte de la remesa que se prepara.");
}

// What names several selected invoices outside their rows is given back for
// all of them, and only for them.
TEST_F(Borrado, ElRangoLiberaLoQueNombraACadaUna) {
  for (int i = 1; i <= 3; ++i) factura("01", 2021, i, {2021, 5, i});
  factura("01", 2021, 4, {2021, 6, 1});  // out of the dates
  for (int i = 1; i <= 4; ++i) {
    e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_Serie, Exp_est, Exp_nfac, Exp_FacEjer) "
                   "VALUES (?, 1, '01', 2, ?, 2021)",
                   {10 + i, QString::number(i)});
    e.bd().execute("INSERT INTO CajaEmp (CEm_cod, CEm_FacSerie, CEm_FacEjer, CEm_Fac, CEm_debe) "
                   "VALUES (?, '01', 2021, ?, 40)",
                   {i, i});
    e.bd().execute("INSERT INTO CargosCliHist (Ejer, Car_lin, Car_Clicod, Car_Estado, Car_EstadoAnt, Car_NFac, "
                   "Car_SerFac) VALUES ('2021', ?, 1, 'F', 'S', ?, '01')",
                   {i, QString::number(i)});
    e.bd().execute("INSERT INTO ErrContables (Ejer, Serie, NFac) VALUES (2021, '01', ?)", {i});
  }
  Frmbran::Rango r = Frmbran::RangoInicial({2021, 5, 1}, 2021);
  r.Tabla = "CabFac";
  Frmbran::BorraRango(r);
  EXPECT_EQ(n("CabFac"), 1);
  EXPECT_EQ(n("Expedien WHERE Exp_est = 1 AND Exp_nfac = '0' AND Exp_FacEjer = 0"), 3);
  EXPECT_EQ(n("Expedien WHERE Exp_est = 2 AND Exp_nfac = '4'"), 1);
  EXPECT_EQ(n("CajaEmp WHERE CEm_Fac = 0 AND CEm_FacSerie = '' AND CEm_FacEjer = 0 AND CEm_debe = 40"), 3);
  EXPECT_EQ(n("CajaEmp WHERE CEm_Fac = 4"), 1);
  EXPECT_EQ(n("CargosCliHist WHERE Car_Estado = 'S' AND Car_NFac = '' AND Car_SerFac = '' AND Ejer = ''"), 3);
  EXPECT_EQ(n("CargosCliHist WHERE Car_Estado = 'F' AND Car_NFac = '4'"), 1);
  EXPECT_EQ(n("ErrContables"), 1);
  EXPECT_EQ(n("ErrContables WHERE NFac = 4"), 1);
}

TEST_F(Borrado, LasSeriesLimitanYUnRangoVacioNoFalla) {
  factura("01", 2021, 1, {2021, 5, 3});
  factura("02", 2021, 2, {2021, 5, 4});
  factura("R", 2021, 3, {2021, 5, 5});
  Frmbran::Rango r = Frmbran::RangoInicial({2021, 5, 1}, 2021);
  r.Tabla = "CabFac";
  r.ser1 = "02";
  r.ser2 = "02";
  Frmbran::BorraRango(r);
  EXPECT_EQ(n("CabFac"), 2);
  EXPECT_EQ(n("CabFac WHERE Serie = '02'"), 0);
  EXPECT_EQ(n("LinFac WHERE Serie = '02'"), 0);
  r.ser1 = "00";
  r.ser2 = "ZZ";
  r.cod1 = 50;
  r.cod2 = 60;
  EXPECT_NO_THROW(Frmbran::BorraRango(r));
  EXPECT_EQ(n("CabFac"), 2);
  // a series bound that looks like SQL is only a value
  r.cod1 = 1;
  r.ser1 = "0' OR '1'='1";
  r.ser2 = "0' OR '1'='1";
  Frmbran::BorraRango(r);
  EXPECT_EQ(n("CabFac"), 2);
}

TEST_F(Borrado, AlbaranesDevuelvenLosPresupuestosAPendientes) {
  auto alb = [&](const QString& tipo, int cod, int ejer, int estado = 0, int nfac = 0, int ejerFac = 0) {
    e.bd().execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Fec, Alb_Estado, Alb_NFac, Alb_EjerFac) "
                   "VALUES (?,?,?,?,?,?,?)",
                   {ejer, tipo, cod, QDate(ejer, 5, 10), estado, nfac, ejerFac});
    e.bd().execute("INSERT INTO LinAlb (Alb_Cod, Ejer, Alb_Tipo, Alb_Lin, Alb_des) VALUES (?,?,?,1,'L')",
                   {cod, ejer, tipo});
    e.bd().execute("INSERT INTO LinAlbAux (Ejer, Alb_Tipo, Alb_cod, Alb_Lin, Alb_des) VALUES (?,?,?,1,'T')",
                   {ejer, tipo, cod});
  };
  alb("A", 10, 2021);
  alb("P", 4, 2021, 3, 10, 2021);  // converted into note 10 of 2021
  alb("P", 5, 2020, 3, 10, 2020);  // converted into note 10 of 2020
  alb("P", 10, 2021);              // a quote with the note's number
  e.bd().execute("INSERT INTO FicMov (Ejer, FM_NumAlb, FM_Concod) VALUES (2021, 10, 1)");
  e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_NAlb, Ent_FacEjer, Ent_Exp) VALUES (1, 1, 10, 2021, 0)");
  for (const char* tipo : {"A", "P"})
    e.bd().execute("INSERT INTO AlbReserva (Tabla, Ejer, Alb_Tipo, Alb_Cod, Marca) VALUES ('CabAlb', 2021, ?, 10, 'M')",
                   {QString(tipo)});
  Frmbran::Rango r = Frmbran::RangoInicial({2021, 5, 1}, 2021);
  r.Tabla = "CabAlb";
  r.Tipo = "A";
  Frmbran::BorraRango(r);
  EXPECT_EQ(n("CabAlb WHERE Alb_Tipo = 'A'"), 0);
  // the deleted note's reservation mark goes; the quote of its number keeps its own
  EXPECT_EQ(n("AlbReserva WHERE Alb_Tipo = 'A'"), 0);
  EXPECT_EQ(n("AlbReserva WHERE Alb_Tipo = 'P'"), 1);
  EXPECT_EQ(n("CabAlb WHERE Alb_Tipo = 'P' AND Alb_Cod = 4 AND Alb_Estado = 0 AND Alb_NFac = 0 AND Alb_EjerFac = 0"), 1);
  EXPECT_EQ(n("CabAlb WHERE Alb_Tipo = 'P' AND Alb_Cod = 5 AND Alb_Estado = 3"), 1);
  EXPECT_EQ(n("LinAlb WHERE Alb_Tipo = 'P'"), 3);
  EXPECT_EQ(n("LinAlb WHERE Alb_Tipo = 'A'"), 0);
  EXPECT_EQ(n("LinAlbAux WHERE Alb_Tipo = 'A'"), 0);
  EXPECT_EQ(n("FicMov"), 0);
  EXPECT_EQ(n("Entregas"), 0);
  r.Tipo = "P";
  Frmbran::BorraRango(r);
  EXPECT_EQ(n("CabAlb"), 1);  // the quote of 2020
  EXPECT_EQ(n("LinAlbAux"), 1);
}

TEST_F(Borrado, AlbaranesDeProveedorYExpedientes) {
  e.bd().execute("INSERT INTO CabAlbP (Ejer, Alb_Tipo, Alb_Cod, Alb_Fec) VALUES (2021, 'A', 3, ?)", {QDate(2021, 5, 2)});
  e.bd().execute("INSERT INTO LinAlbP (Alb_Cod, Ejer, Alb_Tipo, Alb_Lin) VALUES (3, 2021, 'A', 1)");
  e.bd().execute("INSERT INTO FicMov (Ejer, FM_NumPed, FM_Concod) VALUES (2021, 3, 1)");
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_ini, Exp_TipoE) VALUES (3, ?, 'A')", {QDate(2019, 5, 2)});
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_ini, Exp_TipoE) VALUES (4, ?, 'G')", {QDate(2019, 5, 2)});
  e.bd().execute("INSERT INTO LinExp (Exp_num, Lin_lin) VALUES (3, 1)");
  // Its transport card, visa and cash row: the card and visa go with it, the
  // cash row stays without its number.
  e.bd().execute("INSERT INTO Transpor1 (exp_num) VALUES (3)");
  e.bd().execute("INSERT INTO Visado (VisTipo, Exp_num) VALUES (0, 3)");
  e.bd().execute("INSERT INTO Transpor1 (exp_num) VALUES (4)");
  e.bd().execute("INSERT INTO Caja (Caj_cod, Caj_Exp) VALUES (1, 3)");
  Frmbran::Rango r;
  r.Tabla = "CabAlbP";
  r.fec1 = QDate(2021, 5, 1);
  r.fec2 = QDate(2021, 5, 31);
  Frmbran::BorraRango(r);
  EXPECT_EQ(n("CabAlbP") + n("LinAlbP") + n("FicMov"), 0);
  MMain::TipoExpediente = "A";
  r.Tabla = "expedien";
  r.fec1 = {};  // an empty date is the earliest
  Frmbran::BorraRango(r);
  EXPECT_EQ(n("Expedien"), 1);
  EXPECT_EQ(n("Expedien WHERE Exp_num = 4"), 1);
  EXPECT_EQ(n("LinExp"), 0);
  EXPECT_EQ(n("Transpor1 WHERE exp_num = 3") + n("Visado"), 0);
  EXPECT_EQ(n("Transpor1 WHERE exp_num = 4"), 1);
  EXPECT_EQ(n("Caja WHERE Caj_Exp = 0"), 1);
  MMain::TipoExpediente.clear();
}

// A range of case files deleted, then the purge of the documents they leave:
// the fees they held go back with them, as when one case file is deleted,
// and a document left by a case file deleted earlier gives back the fee its
// number still held; a fee of a case file outside the range, and one a gone
// case file's document names but another case file holds, stay. The fee
// check closes the test.
TEST_F(Borrado, UnRangoDeExpedientesYLaPurgaDevuelvenSusTasas) {
  for (int exp : {3, 4, 5})
    e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_ini, Exp_TipoE) VALUES (?, ?, 'A')", {exp, QDate(2019, 5, 2)});
  e.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Tasa, Trans_TNot) VALUES (3, '1234BCD', 'T3', 'N3')");
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Tasa) VALUES (4, 'M4')");
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Tasa) VALUES (5, 'M5')");
  // Case file 9 was deleted before its fee went back; its document names
  // the fee 5 holds too.
  e.bd().execute("INSERT INTO DocBaja (Baja_Exp, Baja_Ref, Baja_Tasa) VALUES (9, '5678FGH', 'B9')");
  e.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Tasa) VALUES (9, '9999ZZZ', 'M5')");
  int linea = 0;
  for (auto [tasa, expe] : {std::pair{"T3", 3}, std::pair{"N3", 3}, std::pair{"M4", 4}, std::pair{"M5", 5},
                            std::pair{"B9", 9}})
    e.bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Tasa, Fic_Expe) VALUES ('L1', ?, ?, ?)",
                   {++linea, tasa, expe});
  MMain::TipoExpediente = "A";
  Frmbran::Rango r;
  r.Tabla = "expedien";
  r.cod1 = 3;
  r.cod2 = 4;
  r.fec1 = {};
  r.fec2 = QDate(2021, 12, 31);
  Frmbran::BorraRango(r);
  // The deletion itself gives back what the case files it deleted held;
  // what a case file deleted before held waits for the purge.
  EXPECT_EQ(n("FicTasas WHERE Fic_Expe = 0"), 3);
  EXPECT_EQ(n("FicTasas WHERE Fic_Expe = 9"), 1);
  ComunF12::PurgaDocumentosHuerfanos(e.bd());
  MMain::TipoExpediente.clear();
  EXPECT_EQ(n("Expedien"), 1);
  EXPECT_EQ(n("DocTrans") + n("DocBaja") + n("DocMat WHERE Mat_Exp <> 5"), 0);
  EXPECT_EQ(n("FicTasas WHERE Fic_Expe = 0"), 4);
  EXPECT_EQ(n("FicTasas WHERE Fic_Expe = 5 AND Fic_Tasa = 'M5'"), 1);
}

TEST_F(Borrado, UnFalloAMitadDejaTodoComoEstaba) {
  factura("01", 2021, 1, {2021, 5, 3});
  e.bd().execute("DROP TABLE DatFacAux");  // the seventh step fails
  Frmbran::Rango r = Frmbran::RangoInicial({2021, 5, 1}, 2021);
  r.Tabla = "CabFac";
  EXPECT_THROW(Frmbran::BorraRango(r), db::Error);
  for (const char* t : {"CabFac", "LinFac", "LinFacAux", "FicMov", "Entregas", "CabAlb WHERE Alb_Estado = 1",
                        "CargosCli WHERE Car_Estado = 'F'"})
    EXPECT_EQ(n(t), 1) << t;
}

// Two workstations, each a process of its own: one deletes the range while
// the other saves a line of an invoice in it; a third connection holds the
// invoice's extra data meanwhile, so the deletion has taken the lines and
// waits before the header. The line is refused; none is left without its
// invoice for the next invoice of that number to inherit.
TEST_F(Borrado, UnaLineaGrabadaMientrasSeBorraElRangoNoQuedaSuelta) {
  e.cliente(1);
  factura("01", 2021, 1, {2021, 3, 4});
  e.bd().execute("UPDATE CabFac SET Fac_tot = 12.10, Fac_Bas = 10, Fac_est = '', Fac_Ent = 0, Fac_EstCon = 'N' "
                 "WHERE Fac_cod = 1");
  db::Connection otro(MMain::ConexionEmpresa);
  auto retiene = std::make_unique<db::Transaction>(otro);
  otro.execute("UPDATE DatFacAux SET DFA_Texto = 'RETENIDO' WHERE Serie = '01' AND Ejer = 2021 AND DFA_Cod = 1");
  const QStringList conexiones = {MMain::ConexionEmpresas, MMain::ConexionEmpresa};
  QProcess borra, graba;
  BorraMientrasGraba(std::move(retiene), conexiones + QStringList{"1", "1"}, PUESTO_PRUEBA,
                     conexiones + QStringList{"graba-linea", "01", "2021", "1"}, borra, graba);
  EXPECT_EQ(n("CabFac"), 0);
  EXPECT_EQ(n("LinFac"), 0) << graba.readAllStandardOutput().toStdString();
  EXPECT_EQ(n("LinFacAux"), 0);
  EXPECT_EQ(n("FicMov"), 0);
}

// The same for delivery notes, quotes, supplier delivery notes and case
// files: the line is saved by the document's own line logic at another
// workstation while the range is deleted; the deletion has taken the lines
// and waits (a third connection holds the document's first line) before the
// header. The line either went with its document or was refused; none is left
// for the next document of that number to load.
TEST(BorradoRango, UnaLineaGrabadaMientrasSeBorraNoQuedaSinSuDocumento) {
  const struct {
    const char *tabla, *tipo, *parte, *lineas, *textos, *retiene;
  } casos[] = {
      {"CabAlb", "A", "C", "LinAlb", "LinAlbAux",
       "UPDATE LinAlb SET Alb_des = Alb_des WHERE Ejer = 2021 AND Alb_Tipo = 'A' AND Alb_Cod = 1 AND Alb_Lin = 1"},
      {"CabAlb", "P", "C", "LinAlb", "LinAlbAux",
       "UPDATE LinAlb SET Alb_des = Alb_des WHERE Ejer = 2021 AND Alb_Tipo = 'P' AND Alb_Cod = 1 AND Alb_Lin = 1"},
      {"CabAlbP", "A", "P", "LinAlbP", "LinAlbPAux",
       "UPDATE LinAlbP SET Alb_des = Alb_des WHERE Ejer = 2021 AND Alb_Tipo = 'A' AND Alb_Cod = 1 AND Alb_Lin = 1"},
      {"expedien", "", "", "linexp", nullptr, "UPDATE linexp SET Lin_ldes = Lin_ldes WHERE Exp_num = 1 AND Lin_lin = 1"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.tabla) + k.tipo);
    Empresa e;
    const bool expediente = QString(k.tabla) == "expedien";
    if (expediente) {
      e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_ini, Exp_TipoE, Exp_est, Exp_ges) VALUES (1, ?, 'A', 0, 0)",
                     {QDate(2021, 3, 1)});
      e.bd().execute("INSERT INTO linexp (Exp_num, Lin_lin, Lin_lfec, Lin_lcon, Lin_ldes, Lin_limp, Lin_lfac, "
                     "Lin_lest, Lin_tasa, Lin_cage, Lin_ECta, lin_Tiempo, lin_Iva, lin_Ret) "
                     "VALUES (1, 1, ?, 0, 'PRIMERA', 10.05, 'S', '0', 0, 0, 'N', 0, 21, 'N')",
                     {QDate(2021, 3, 1)});
    } else {
      if (QString(k.parte) == "C") albaran_prueba::cliente(e, 5, "CLIENTE CINCO");
      else albaran_prueba::proveedor(e, 5, "PROVEEDOR CINCO");
      albaran_prueba::cabecera(e, k.tabla, k.tipo, 1, 5);
      albaran_prueba::fila(e, k.lineas, k.tipo, 1, 1, "PRIMERA", 1, 10.05);
      e.bd().execute(QString("INSERT INTO ") + k.textos +
                         " (Ejer, Alb_Tipo, Alb_cod, Alb_Lin, Alb_des) VALUES (2021, ?, 1, 1, 'PRIMERA')",
                     {QString(k.tipo)});
    }
    db::Connection otro(MMain::ConexionEmpresa);
    auto retiene = std::make_unique<db::Transaction>(otro);
    otro.execute(k.retiene);
    const QStringList conexiones = {MMain::ConexionEmpresas, MMain::ConexionEmpresa};
    QProcess borra, graba;
    BorraMientrasGraba(std::move(retiene), conexiones + QStringList{"1", "1", k.tabla, k.tipo},
                       expediente ? PUESTO_LINEAS : ALBARAN_PUESTO,
                       conexiones + (expediente ? QStringList{"PUESTO2", "1", "1"}
                                                : QStringList{"7", "graba-linea", k.tipo, k.parte, "1"}),
                       borra, graba);
    const QString salida = QString::fromUtf8(graba.readAllStandardOutput());
    const QString errores = QString::fromUtf8(graba.readAllStandardError());
    // Saved before the deletion, or refused cleanly: no database error.
    if (expediente)
      EXPECT_TRUE(graba.exitCode() == 0 || errores.contains("El expediente ha sido borrado en otro puesto"))
          << errores.toStdString();
    else
      EXPECT_EQ(graba.exitCode(), 0) << errores.toStdString();
    // On the server the deletion holds the header before the save begins:
    // the save is refused with the document's own message.
    if (e.servidor.isPostgres()) {
      if (expediente)
        EXPECT_TRUE(errores.contains("El expediente ha sido borrado en otro puesto")) << errores.toStdString();
      else
        EXPECT_TRUE(salida.contains("ya no existe: se ha borrado desde otro puesto") && salida.contains("rechazada"))
            << salida.toStdString();
    }
    EXPECT_EQ(e.cuenta(k.tabla), 0);
    EXPECT_EQ(e.cuenta(k.lineas), 0) << "out: " << salida.toStdString() << " err: " << errores.toStdString();
    if (k.textos) {
      EXPECT_EQ(e.cuenta(k.textos), 0);
    }
  }
}

TEST(FrmbranTextos, TituloYEtiquetas) {
  EXPECT_EQ(Frmbran::Titulo("CABFAC", "2021"), "Borrado entre Rangos del Ejercicio: 2021");
  EXPECT_EQ(Frmbran::Titulo("CabAlb", "2021"), "Borrado entre Rangos");
  EXPECT_EQ(Frmbran::EtiquetaInicial("A"), "Albarán Inicial ...");
  EXPECT_EQ(Frmbran::EtiquetaFinal("P"), "Presupuesto Final ");
  EXPECT_EQ(Frmbran::EtiquetaInicial(""), "Duderea Inicial ...");
}

}  // namespace

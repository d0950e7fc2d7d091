// Deletion of an invoice with what hangs on it (all or nothing) and the
// payment state of an invoice.

#include "support/EmpresaPrueba.h"
#include "invoicing/routines/RutComu.h"

#include <QFile>
#include <QRegularExpression>
#include <map>

using namespace RutComu;

namespace {

// Invoice `numero` of series A in `ejer` with a line, a long text, a stock
// movement, a payment of its own and extra data.
void factura(empresa_prueba::Empresa& e, int numero, int ejer, int entLin) {
  auto& c = e.bd();
  c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod) VALUES ('A', ?, ?, 1)", {ejer, numero});
  c.execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_can) VALUES ('A', ?, ?, 1, 12, 2)",
            {ejer, numero});
  c.execute("INSERT INTO LinFacAux (serie, ejer, Fac_cod, Fac_Lin, Fac_des) VALUES ('A', ?, ?, 1, 'texto')",
            {ejer, numero});
  c.execute("INSERT INTO FicMov (Ejer, Serie, FM_NumAlb, FM_NumFac, FM_NumPed, FM_Concod, FM_Lin, FM_Ent, FM_Sal) "
            "VALUES (?, 'A', 0, ?, 0, 12, 1, 0, 2)",
            {ejer, numero});
  c.execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Importe, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Exp, Ent_NAlb) "
            "VALUES (1, ?, 10, ?, 'A', ?, 0, 0)",
            {entLin, numero, ejer});
  c.execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_Texto) VALUES ('A', ?, ?, 'extra')", {ejer, numero});
}

struct Montaje {
  explicit Montaje(empresa_prueba::Empresa& e) {
    factura(e, 12, 2021, 1);
    factura(e, 12, 2020, 2);
    auto& c = e.bd();
    // A delivery note's payment (its year is the note's), a case file's, and
    // a case file's payment that went into invoice 12 of series B.
    c.execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Importe, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Exp, "
              "Ent_NAlb) VALUES (1, 3, 5, 12, 'A', 2020, 0, 3)");
    c.execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Importe, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Exp, "
              "Ent_NAlb) VALUES (1, 4, 6, 12, 'A', 2021, 8, 0)");
    c.execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Importe, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Exp, "
              "Ent_NAlb) VALUES (1, 5, 7, 12, 'B', 2021, 9, 0)");
    // Note 3 of 2020, invoiced into A/12 of 2021.
    c.execute("INSERT INTO CabAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Serie, Alb_Estado, Alb_NFac, Alb_EjerFac) "
              "VALUES (2020, 'A', 3, 'A', 1, 12, 2021)");
    c.execute("INSERT INTO CargosCli (Car_lin, Car_Clicod, Car_SerFac, Car_NFac, Ejer, Car_Estado, Car_EstadoAnt) "
              "VALUES (1, 1, 'A', '12', '2021', 'F', 'S')");
    c.execute("INSERT INTO CargosCli (Car_lin, Car_Clicod, Car_SerFac, Car_NFac, Ejer, Car_Estado, Car_EstadoAnt) "
              "VALUES (2, 1, 'A', '12', '2020', 'F', 'S')");
  }
};

long long filasDe(empresa_prueba::Empresa& e, int ejer) {
  long long n = 0;
  n += e.cuenta("CabFac WHERE Fac_cod=12 AND Ejer=?", {ejer});
  n += e.cuenta("LinFac WHERE Fac_cod=12 AND Ejer=?", {ejer});
  n += e.cuenta("LinFacAux WHERE Fac_cod=12 AND ejer=?", {ejer});
  n += e.cuenta("FicMov WHERE FM_NumFac=12 AND Ejer=?", {ejer});
  n += e.cuenta("Entregas WHERE Ent_Fac=12 AND Ent_FacEjer=? AND Ent_Exp=0 AND Ent_NAlb=0", {ejer});
  n += e.cuenta("DatFacAux WHERE DFA_Cod=12 AND Ejer=?", {ejer});
  return n;
}

}  // namespace

TEST(BorraDuderea, BorraLaFacturaYDevuelveLoQueHabiaAbsorbido) {
  empresa_prueba::Empresa e;
  Montaje m(e);
  EXPECT_EQ(BorraDuderea(12, "A", 2021, RutComu::IdentidadDuderea(MMain::ConexionBDEmpresa(), "A", 2021, 12)), "");
  EXPECT_EQ(filasDe(e, 2021), 0);
  EXPECT_EQ(filasDe(e, 2020), 6);  // the same number of the year before stays whole

  auto ent = e.bd().query("SELECT Ent_Lin, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_NAlb, Ent_Exp FROM Entregas "
                          "WHERE Ent_Lin >= 3 ORDER BY Ent_Lin");
  ASSERT_EQ(ent->recordCount(), 3);
  // the delivery note's payment: unlinked, the note's year kept
  EXPECT_EQ(ent->value("Ent_Fac").toInt(), 0);
  EXPECT_EQ(ent->value("Ent_FacSer").toString(), "");
  EXPECT_EQ(ent->value("Ent_FacEjer").toInt(), 2020);
  EXPECT_EQ(ent->value("Ent_NAlb").toInt(), 3);
  ent->moveNext();  // the case file's payment: unlinked, year 0
  EXPECT_EQ(ent->value("Ent_Fac").toInt(), 0);
  EXPECT_EQ(ent->value("Ent_FacSer").toString(), "");
  EXPECT_EQ(ent->value("Ent_FacEjer").toInt(), 0);
  EXPECT_EQ(ent->value("Ent_Exp").toInt(), 8);
  ent->moveNext();  // another invoice's payment keeps its link
  EXPECT_EQ(ent->value("Ent_Fac").toInt(), 12);
  EXPECT_EQ(ent->value("Ent_FacSer").toString(), "B");
  EXPECT_EQ(ent->value("Ent_FacEjer").toInt(), 2021);

  auto alb = e.bd().query("SELECT Alb_Estado, Alb_NFac, Alb_EjerFac FROM CabAlb");
  EXPECT_EQ(alb->value("Alb_Estado").toInt(), 0);
  EXPECT_EQ(alb->value("Alb_NFac").toInt(), 0);
  EXPECT_EQ(alb->value("Alb_EjerFac").toInt(), 0);

  auto car = e.bd().query("SELECT Car_SerFac, Car_NFac, Ejer, Car_Estado FROM CargosCli ORDER BY Car_lin");
  EXPECT_EQ(car->value("Car_Estado").toString(), "S");
  EXPECT_EQ(car->value("Car_SerFac").toString(), "");
  EXPECT_EQ(car->value("Car_NFac").toString(), "");
  EXPECT_EQ(car->value("Ejer").toString(), "");
  car->moveNext();  // the charge of the 2020 invoice is left alone
  EXPECT_EQ(car->value("Car_Estado").toString(), "F");
  EXPECT_EQ(car->value("Ejer").toString(), "2020");

  // An invoice that does not exist: nothing changes, nothing is raised.
  EXPECT_EQ(BorraDuderea(99, "A", 2021, RutComu::IdentidadDuderea(MMain::ConexionBDEmpresa(), "A", 2021, 99)), "");
  EXPECT_EQ(filasDe(e, 2020), 6);
}

TEST(BorraDuderea, UnFalloAMitadDejaLaFacturaEntera) {
  empresa_prueba::Empresa e;
  Montaje m(e);
  // The extra data table is missing: the sixth step fails.
  e.bd().execute("DROP TABLE DatFacAux");
  EXPECT_THROW((void)BorraDuderea(12, "A", 2021, RutComu::IdentidadDuderea(MMain::ConexionBDEmpresa(), "A", 2021, 12)), db::Error);
  EXPECT_EQ(e.cuenta("CabFac WHERE Fac_cod=12 AND Ejer=2021"), 1);
  EXPECT_EQ(e.cuenta("LinFac WHERE Fac_cod=12 AND Ejer=2021"), 1);
  EXPECT_EQ(e.cuenta("FicMov WHERE FM_NumFac=12 AND Ejer=2021"), 1);
  EXPECT_EQ(e.cuenta("Entregas WHERE Ent_Lin=1"), 1);
  EXPECT_EQ(e.valor("SELECT Alb_Estado FROM CabAlb").toInt(), 1);
}

TEST(EstadoPagoDuderea, EstadoSegunTotalEntregasYEstadoAnterior) {
  struct Caso {
    double total, entregas;
    const char* anterior;
    const char* estado;
    bool graba;
    double grabado;
  };
  const Caso casos[] = {
      {100, 99.75, "DEBIDA", "PAGADA", true, 99.75},   {100, 99.70, "DEBIDA", "PAGADA", true, 99.70},
      {100, 99.60, "DEBIDA", "DEBIDA", true, 99.60},   {100, 0, "", "", false, 0},
      {100, 0, "PAGADA", "DEBIDA", false, 0},          {100, -100, "PAGADA", "DEVUELTA", true, 0},
      {-50, -50, "DEBIDA", "PAGADA", true, -50},       {0, 0, "PAGADA", "DEVUELTA", false, 0},
      {0, 20, "", "PAGADA", false, 20},                {100, 0, "DEBIDA", "DEBIDA", false, 0},
      {100, 50, "pagada", "DEBIDA", true, 50},
  };
  for (const Caso& c : casos) {
    const EstadoPago e = DecideEstadoPago(c.total, c.entregas, c.anterior);
    EXPECT_EQ(e.estado, c.estado) << c.total << " " << c.entregas << " " << c.anterior;
    EXPECT_EQ(e.grabaEntregas, c.graba) << c.total << " " << c.entregas;
    if (e.grabaEntregas) {
      EXPECT_DOUBLE_EQ(e.entregas, c.grabado);
    }
  }
}

TEST(EstadoPagoDuderea, GrabaElEstadoYLasEntregasSoloConTotalYEntregas) {
  empresa_prueba::Empresa e;
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Fac_tot, Fac_Ent, Fac_est) VALUES ('A', 2021, 1, 100, 5, '')");
  ActualizaEstadoPago(1, "A", 2021, 100, -100, "PAGADA");
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac").toString(), "DEVUELTA");
  EXPECT_EQ(e.valor("SELECT Fac_Ent FROM CabFac").toDouble(), 0);
  e.bd().execute("UPDATE CabFac SET Fac_Ent = 5");
  ActualizaEstadoPago(1, "A", 2021, 0, 20, "");
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac").toString(), "PAGADA");
  EXPECT_EQ(e.valor("SELECT Fac_Ent FROM CabFac").toDouble(), 5);  // total 0: not written
}

TEST(EstadoPagoDuderea, DesdeCajaRecalculaYJuzgaDeNuevo) {
  empresa_prueba::Empresa e;
  e.cliente(1);
  InsertaCabeceraDuderea(1, "A", 1, QDate(2021, 1, 4), {}, 0, 1, {}, "", "", {}, {});
  LineaDuderea l;
  l.serie = "A";
  l.ejer = 2021;
  l.Fac_cod = 1;
  l.Fac_Lin = 1;
  l.Con_cod = 1;
  l.Fac_can = 1;
  l.fac_iva = 21;
  l.Fac_biva = l.Fac_tli = 100;
  GrabaLineaDuderea(true, l);
  e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Importe, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Exp, "
                 "Ent_NAlb) VALUES (1, 1, 50, 1, 'A', 2021, 0, 0)");
  ActualizaTotalesDuderea(1, "A", 2021, true, "-1");
  e.bd().execute("UPDATE CabFac SET Fac_est = 'PAGADA', Fac_Ent = 121");
  // The cash desk removed a payment of 71 that had paid the rest.
  ActualizaPagoDesdeCaja(1, "A", 2021);
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac").toString(), "DEBIDA");
  EXPECT_EQ(e.valor("SELECT Fac_Ent FROM CabFac").toDouble(), 50);
  EXPECT_EQ(e.valor("SELECT Fac_EstCon FROM CabFac").toString(), "N");
  EXPECT_EQ(e.valor("SELECT Fac_tot FROM CabFac").toDouble(), 121);
  EXPECT_NO_THROW(ActualizaPagoDesdeCaja(2, "A", 2021));  // no such invoice: nothing written
}

// What named the deleted invoice no longer names its number: the case file it
// billed is back to finished and not invoiced, its lines pending again; a
// cash entry keeps its money without the invoice; the charges' history is
// back as the charges are. The next invoice given the number has none of it.
TEST(BorraDuderea, ElSiguienteConSuNumeroNoHeredaNada) {
  empresa_prueba::Empresa e;
  Montaje m(e);
  auto& c = e.bd();
  c.execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_Serie, Exp_est, Exp_nfac, Exp_FacEjer) "
            "VALUES (8, 1, 'A', 2, '12', 2021)");
  c.execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_lfac, Lin_lest) VALUES (8, 1, 'S', '2')");
  // Billed to another series than its own: found by the invoice's lines.
  c.execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_Serie, Exp_est, Exp_nfac, Exp_FacEjer) "
            "VALUES (9, 1, 'C', 2, '12', 2021)");
  c.execute("UPDATE LinFac SET Lin_exp = 9 WHERE Fac_cod = 12 AND Ejer = 2021");
  // Invoice 12 of 2020 billed case file 10: it stays so.
  c.execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_Serie, Exp_est, Exp_nfac, Exp_FacEjer) "
            "VALUES (10, 1, 'A', 2, '12', 2020)");
  c.execute("INSERT INTO CajaEmp (CEm_cod, CEm_FacSerie, CEm_FacEjer, CEm_Fac, CEm_des, CEm_debe) "
            "VALUES (1, 'A', 2021, 12, 'COBRO', 40)");
  c.execute("INSERT INTO CargosCliHist (Car_lin, Car_Clicod, Car_SerFac, Car_NFac, Ejer, Car_Estado, Car_EstadoAnt) "
            "VALUES (1, 1, 'A', '12', '2021', 'F', 'S')");
  c.execute("INSERT INTO ErrContables (Ejer, Serie, NFac, Motivo) VALUES (2021, 'A', 12, 'SIN CUENTA')");
  ASSERT_EQ(BorraDuderea(12, "A", 2021, RutComu::IdentidadDuderea(MMain::ConexionBDEmpresa(), "A", 2021, 12)), "");

  for (int exp : {8, 9}) {
    SCOPED_TRACE(exp);
    auto x = c.query("SELECT Exp_est, Exp_nfac, Exp_FacEjer FROM Expedien WHERE Exp_num = ?", {exp});
    EXPECT_EQ(x->value("Exp_est").toInt(), 1);
    EXPECT_EQ(x->value("Exp_nfac").toString(), "0");
    EXPECT_EQ(x->value("Exp_FacEjer").toInt(), 0);
  }
  EXPECT_EQ(e.valor("SELECT Lin_lest FROM LinExp WHERE Exp_num = 8").toString(), "1");
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_num = 10 AND Exp_est = 2 AND Exp_nfac = '12' AND Exp_FacEjer = 2020"), 1);
  auto caja = c.query("SELECT CEm_Fac, CEm_FacSerie, CEm_FacEjer, CEm_debe FROM CajaEmp WHERE CEm_cod = 1");
  EXPECT_EQ(caja->value("CEm_Fac").toInt(), 0);
  EXPECT_EQ(caja->value("CEm_FacSerie").toString(), "");
  EXPECT_EQ(caja->value("CEm_FacEjer").toInt(), 0);
  EXPECT_DOUBLE_EQ(caja->value("CEm_debe").toDouble(), 40);
  EXPECT_EQ(e.valor("SELECT Car_Estado FROM CargosCliHist WHERE Car_lin = 1").toString(), "S");

  factura(e, 12, 2021, 20);
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_nfac = '12' AND Exp_FacEjer = 2021"), 0);
  EXPECT_EQ(e.cuenta("CajaEmp WHERE CEm_Fac = 12 AND CEm_FacSerie = 'A' AND CEm_FacEjer = 2021"), 0);
  EXPECT_EQ(e.cuenta("CargosCliHist WHERE Car_NFac = '12' AND Car_SerFac = 'A' AND Ejer = '2021'"), 0);
  EXPECT_EQ(e.cuenta("CargosCli WHERE Car_NFac = '12' AND Car_SerFac = 'A' AND Ejer = '2021'"), 0);
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_NFac = 12 AND Alb_EjerFac = 2021"), 0);
  EXPECT_EQ(e.cuenta("ErrContables WHERE NFac = 12 AND Serie = 'A' AND Ejer = 2021"), 0);
}

// An invoice a remittance charges (being prepared or sent) or another invoice
// rectifies is not deleted: the message says why and nothing changes.
TEST(BorraDuderea, UnaRemesaOUnaRectificativaLaGuardan) {
  const struct {
    const char* fila;
    const char* motivo;
  } casos[] = {
      {"INSERT INTO SoporteAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES ('A', 2021, 12, 3)",
       "Está en el soporte de la remesa que se prepara."},
      {"INSERT INTO SoporteHistAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES ('A', 2021, 12, 3)",
       "Se cobró en una remesa enviada al banco."},
      {"INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_NumFacRecti, Fac_SerRecti, Fac_EjerRecti) "
       "VALUES ('R', 2022, 4, 1, 12, 'A', 2021)",
       "La rectifica la Duderea Nº: R/4/2022"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.fila);
    empresa_prueba::Empresa e;
    Montaje m(e);
    // The same invoice number of another year in a remittance does not count.
    e.bd().execute("INSERT INTO SoporteAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES ('A', 2020, 12, 2)");
    e.bd().execute(caso.fila);
    EXPECT_EQ(BorraDuderea(12, "A", 2021, RutComu::IdentidadDuderea(MMain::ConexionBDEmpresa(), "A", 2021, 12)), "La Duderea no se puede borrar. " + QString::fromUtf8(caso.motivo));
    EXPECT_EQ(filasDe(e, 2021), 6);
    EXPECT_EQ(e.valor("SELECT Alb_Estado FROM CabAlb").toInt(), 1);
  }
}

// Every table of the creation scripts with a column naming an invoice by its
// number is deleted with it, given back its state, stops the deletion, or has
// its reason here; one added without either fails.
TEST(BorraDuderea, CadaTablaConNumeroDeDudereaEstaEnElBorradoOElRechazo) {
  static const QRegularExpression crea("CREATE TABLE\\s+(\\w+)\\s*\\((.*?)\\n\\);",
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression columna("^(\\w*fac_cod|dfa_cod|\\w*nfac|\\w*numfac\\w*|\\w+_fac)$",
                                          QRegularExpression::CaseInsensitiveOption);
  QFile f(QStringLiteral(MORVAN_SOURCE_DIR "/data/scripsF/TablasEmpFac.sql"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList conDuderea;
  for (auto m = crea.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
    const auto t = m.next();
    for (const QString& linea : t.captured(2).split('\n'))
      if (columna.match(linea.trimmed().section(' ', 0, 0)).hasMatch() && !conDuderea.contains(t.captured(1)))
        conDuderea << t.captured(1);
  }
  QStringList tratadas;
  for (const TablaDeLaDuderea& t : TablasDeLaDuderea()) tratadas << t.tabla;
  const std::map<QString, QString> porque = {
      {"CabAlbP", "a supplier's delivery note: its number is the supplier's invoice, not one of ours"},
      {"Soporte", "a remittance line: each invoice in it has its SoporteAgr row, which stops the deletion"},
      {"SoporteHist", "a sent remittance's line: each invoice in it has its SoporteHistAgr row, which stops it"},
  };
  QStringList sinSitio;
  for (const QString& t : conDuderea)
    if (!tratadas.contains(t, Qt::CaseInsensitive) && !porque.count(t)) sinSitio << t;
  EXPECT_EQ(sinSitio.join(", ").toStdString(), "");
  EXPECT_GE(conDuderea.size(), 12);
}

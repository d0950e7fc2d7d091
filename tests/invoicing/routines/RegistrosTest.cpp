// Header and line records of an invoice, and its numbering by series and year
// (also across workstations: real processes on the test's engine).

#include "support/EmpresaPrueba.h"
#include "invoicing/routines/RutComu.h"

#include <QProcess>
#include <set>

using namespace RutComu;

namespace {

LineaDuderea linea(std::int32_t numero, std::int32_t lin, std::int32_t concepto, double can) {
  LineaDuderea r;
  r.serie = "A";
  r.ejer = 2021;
  r.Fac_cod = numero;
  r.Fac_Lin = lin;
  r.Con_cod = concepto;
  r.Fac_dia = QDate(2021, 2, 1);
  r.Fac_can = can;
  r.fac_iva = 21;
  r.Fac_bas = 10;
  r.Fac_biva = r.Fac_tli = 10 * can;
  return r;
}

void serie(empresa_prueba::Empresa& e, int ejer, const QString& s, int numfac, const QString& des = "SERIE 1",
           const QString& tipo = "A") {
  e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (?,7,?,?,?,?)",
                        {ejer, s, des, numfac, tipo});
}

}  // namespace

TEST(RegistrosDuderea, CabeceraDeLaVentanaConTotalesACeroYElEjercicioDeTrabajo) {
  empresa_prueba::Empresa e;
  DatosRectificacion r;
  r.EjerRecti = 2020;
  r.SerRecti = "B";
  r.NumFacRecti = 44;
  r.NumRecti = "B-44";
  r.FechaRecti = QString("15/12/2020");
  r.BaseRecti = 1234.56;
  r.ClaveRecti = "R1";
  r.TipoRecti = "S";
  InsertaCabeceraDuderea(12, "A", 3, QDate(2020, 12, 30), QVariant(), 9, 2, r, "1", "Venta d'O", QDate(2021, 1, 1),
                         QDate(2021, 1, 31));
  auto rs = e.bd().query("SELECT * FROM CabFac");
  ASSERT_EQ(rs->recordCount(), 1);
  EXPECT_EQ(rs->value("Ejer").toInt(), 2021);  // the working year, whatever the date
  EXPECT_EQ(rs->value("Fac_cod").toInt(), 12);
  EXPECT_EQ(rs->value("Cli_cod").toInt(), 3);
  EXPECT_EQ(rs->value("Fac_fec").toDate(), QDate(2020, 12, 30));
  EXPECT_TRUE(rs->value("Fac_ven").isNull());  // as the caller gives it
  EXPECT_EQ(rs->value("Fac_Colab").toInt(), 9);
  EXPECT_EQ(rs->value("Fac_ban").toInt(), 2);
  for (const char* c : {"Fac_Tot", "Fac_bas", "Fac_dto", "Fac_rec", "Fac_ret", "Fac_Ent", "Fac_Bas21", "Fac_Cuo21",
                        "Fac_Bas0", "Fac_Exp", "Fac_LinSop", "fac_br21", "fac_ret21"})
    EXPECT_EQ(rs->value(c).toDouble(), 0) << c;
  for (const char* c : {"Fac_est", "Fac_EstCon", "Fac_EstCGtos"}) EXPECT_EQ(rs->value(c).toString(), "") << c;
  EXPECT_EQ(rs->value("Fac_NumRecti").toString(), "B-44");
  EXPECT_EQ(rs->value("Fac_FechaRecti").toDate(), QDate(2020, 12, 15));
  EXPECT_DOUBLE_EQ(rs->value("Fac_BaseRecti").toDouble(), 1234.56);
  EXPECT_EQ(rs->value("Fac_TipoRecti").toString(), "S");
  EXPECT_EQ(rs->value("fac_tventatexto").toString(), "Venta d'O");
  EXPECT_EQ(rs->value("Fac_PerFecF").toDate(), QDate(2021, 1, 31));

  // An empty invoice date is stored as 01/01/1900, as is an empty
  // rectification date.
  InsertaCabeceraDuderea(13, "A", 3, QString(), QString(""), 0, 1, {}, "", "", {}, {});
  EXPECT_EQ(e.valor("SELECT Fac_fec FROM CabFac WHERE Fac_cod=13").toDate(), QDate(1900, 1, 1));
  EXPECT_EQ(e.valor("SELECT Fac_ven FROM CabFac WHERE Fac_cod=13").toDate(), QDate(1900, 1, 1));
  EXPECT_EQ(e.valor("SELECT Fac_FechaRecti FROM CabFac WHERE Fac_cod=13").toDate(), QDate(1900, 1, 1));
  // The key is the key: the same number again is refused.
  EXPECT_THROW(InsertaCabeceraDuderea(13, "A", 3, QString(), QVariant(), 0, 1, {}, "", "", {}, {}), db::Error);
}

TEST(RegistrosDuderea, CabeceraGeneradaConLosTotalesDeSusLineasYElEstadoDeGastos) {
  empresa_prueba::Empresa e;
  e.cliente(1, "1", 5);
  e.cliente(2, "1", 0);
  for (int numero : {1, 2}) {
    GrabaLineaDuderea(true, linea(numero, 1, 1, 3));
    GrabaLineaDuderea(true, linea(numero, 2, 1, 1));
  }
  e.bd().execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Importe, Ent_Fac, Ent_FacSer, Ent_FacEjer) "
                 "VALUES (1, 1, 20, 1, 'A', 2021)");
  GrabaDudereaCalculada(1, "A", 2021, 1, QDate(2021, 2, 1), QDate(2021, 3, 1), 0, 1, 77, "1", "texto");
  GrabaDudereaCalculada(2, "A", 2021, 2, QDate(2021, 2, 1), QDate(2021, 3, 1), 0, 1, 0, "1", "texto");
  auto rs = e.bd().query("SELECT * FROM CabFac ORDER BY Fac_cod");
  ASSERT_EQ(rs->recordCount(), 2);
  EXPECT_EQ(rs->value("Fac_EstCGtos").toString(), "G");
  EXPECT_EQ(rs->value("Fac_Exp").toInt(), 77);
  EXPECT_DOUBLE_EQ(rs->value("Fac_Bas21").toDouble(), 40);
  EXPECT_DOUBLE_EQ(rs->value("Fac_Cuo21").toDouble(), 8.4);
  EXPECT_DOUBLE_EQ(rs->value("Fac_Tot").toDouble(), 48.4);
  EXPECT_DOUBLE_EQ(rs->value("Fac_Ent").toDouble(), 20);
  EXPECT_EQ(rs->value("Fac_TVentaTexto").toString(), "texto");
  EXPECT_EQ(rs->value("Fac_ven").toDate(), QDate(2021, 3, 1));
  rs->moveNext();
  EXPECT_EQ(rs->value("Fac_EstCGtos").toString(), "");
  EXPECT_DOUBLE_EQ(rs->value("Fac_Ent").toDouble(), 0);
}

TEST(RegistrosDuderea, LineaNuevaYCambiadaSinTocarSuClave) {
  empresa_prueba::Empresa e;
  LineaDuderea l = linea(5, 1, 1, 1);
  l.Fac_des = "Reparación d'un 'equipo'";
  l.Fac_tli = 1234.56;
  l.Fac_sup = true;
  l.Fac_ExpRef = "REF";
  GrabaLineaDuderea(true, l);
  EXPECT_EQ(e.valor("SELECT Fac_des FROM LinFac").toString(), "Reparación d'un 'equipo'");
  EXPECT_DOUBLE_EQ(e.valor("SELECT Fac_tli FROM LinFac").toDouble(), 1234.56);
  EXPECT_EQ(e.valor("SELECT Fac_sup FROM LinFac").toInt(), 1);
  EXPECT_EQ(e.valor("SELECT Fac_ExpFec FROM LinFac").toDate(), QDate(1900, 1, 1));
  EXPECT_TRUE(e.valor("SELECT Fac_oper FROM LinFac").isNull());  // the 2021 edition does not write it

  l.Fac_des = "otra";
  l.Fac_can = 4;
  l.Fac_sup = false;
  GrabaLineaDuderea(false, l);
  auto rs = e.bd().query("SELECT * FROM LinFac");
  ASSERT_EQ(rs->recordCount(), 1);
  EXPECT_EQ(rs->value("Fac_des").toString(), "otra");
  EXPECT_EQ(rs->value("Fac_can").toDouble(), 4);
  EXPECT_EQ(rs->value("Fac_sup").toInt(), 0);
  EXPECT_EQ(rs->value("Serie").toString(), "A");
  EXPECT_EQ(rs->value("Fac_cod").toInt(), 5);
  EXPECT_EQ(rs->value("Fac_Lin").toInt(), 1);

  // The 2020 edition writes the operation field as well.
  MMain::Ejercicio = "2020";
  LineaDuderea v = linea(6, 1, 1, 1);
  v.ejer = 2020;
  v.Fac_oper = "OP";
  GrabaLineaDuderea(true, v);
  EXPECT_EQ(e.valor("SELECT Fac_oper FROM LinFac WHERE Fac_cod=6").toString(), "OP");
}

TEST(RegistrosDuderea, ElPasoDeStockDeCadaLinea) {
  empresa_prueba::Empresa e;
  e.concepto(12, "K");
  auto movimientos = [&](int numero) { return e.cuenta("FicMov WHERE FM_NumFac = ?", {numero}); };

  GrabaLineaDuderea(true, linea(1, 1, 12, 0));  // quantity 0: "A" writes nothing
  EXPECT_EQ(movimientos(1), 0);
  GrabaLineaDuderea(false, linea(1, 1, 12, 5));  // "M" without its row: inserted now
  EXPECT_EQ(movimientos(1), 1);
  EXPECT_EQ(e.valor("SELECT FM_Sal FROM FicMov WHERE FM_NumFac=1").toDouble(), 5);
  GrabaLineaDuderea(false, linea(1, 1, 12, 2));  // "M" on the row: updated
  EXPECT_EQ(e.valor("SELECT FM_Sal FROM FicMov WHERE FM_NumFac=1").toDouble(), 2);

  LineaDuderea exp = linea(2, 1, 12, 3);
  exp.Lin_exp = 40;
  GrabaLineaDuderea(true, exp);
  LineaDuderea alb = linea(3, 1, 12, 3);
  alb.SinStock = "S";
  GrabaLineaDuderea(true, alb);
  GrabaLineaDuderea(true, linea(4, 1, 0, 0));  // a text line
  EXPECT_EQ(movimientos(2) + movimientos(3) + movimientos(4), 0);
}

TEST(NumeracionDuderea, SiguienteNumeroPorSerieYEjercicio) {
  empresa_prueba::Empresa e;
  struct Caso {
    const char* serie;
    int numfac;  // -1: no series row
    int maximo;  // 0: no invoices
    int esperado;
  };
  const Caso casos[] = {{"A", 100, 57, 101}, {"B", 0, 57, 58}, {"C", 56, 57, 58}, {"D", -1, 0, 1}, {"E", -1, 9, 10}};
  for (const Caso& c : casos) {
    if (c.numfac >= 0) serie(e, 2021, c.serie, c.numfac);
    if (c.maximo > 0) InsertaCabeceraDuderea(c.maximo, c.serie, 1, QDate(2021, 1, 1), {}, 0, 1, {}, "", "", {}, {});
    QString des = "x", tipo = "sin tocar";
    EXPECT_EQ(SiguienteNumeroDuderea(c.serie, des, false, tipo), c.esperado) << c.serie;
    EXPECT_EQ(des, c.numfac >= 0 ? " SERIE 1" : "") << c.serie;
    EXPECT_EQ(tipo, c.numfac >= 0 ? "A" : "sin tocar") << c.serie;
  }
  QString des = "x", tipo = "t";
  EXPECT_EQ(SiguienteNumeroDuderea("", des, false, tipo), 0);
  EXPECT_EQ(des, "");

  // The previous year's rows and invoices with the flag.
  serie(e, 2020, "A", 300, "VIEJA", "B");
  MMain::Ejercicio = "2020";
  InsertaCabeceraDuderea(450, "A", 1, QDate(2020, 1, 1), {}, 0, 1, {}, "", "", {}, {});
  MMain::Ejercicio = "2021";
  EXPECT_EQ(SiguienteNumeroDuderea("A", des, true, tipo), 451);
  EXPECT_EQ(des, " VIEJA");
  EXPECT_EQ(tipo, "B");

  EXPECT_EQ(TipoSerie("A", 2020, des), "B");
  EXPECT_EQ(des, " VIEJA");
  EXPECT_EQ(TipoSerie("Z", 2021, des), "");
  EXPECT_EQ(des, "");
  EXPECT_EQ(TipoSerie("", 2021, des), "");
}

TEST(NumeracionDuderea, UnFalloAlGrabarNoGastaElNumero) {
  empresa_prueba::Empresa e;
  serie(e, 2021, "A", 0);
  EXPECT_THROW(NumeraYGraba("A",
                            [](std::int32_t n) {
                              InsertaCabeceraDuderea(n, "A", 1, QDate(2021, 1, 1), {}, 0, 1, {}, "", "", {}, {});
                              throw db::Error(db::kErrCommand, "fallo");
                            }),
               db::Error);
  EXPECT_EQ(e.cuenta("CabFac"), 0);
  const std::int32_t n = NumeraYGraba("A", [](std::int32_t numero) {
    InsertaCabeceraDuderea(numero, "A", 1, QDate(2021, 1, 1), {}, 0, 1, {}, "", "", {}, {});
  });
  EXPECT_EQ(n, 1);
  EXPECT_EQ(NumeraYGraba("", [](std::int32_t) { FAIL() << "nothing runs for an empty series"; }), 0);
}

TEST(NumeracionDuderea, DosPuestosALaVezRecibenNumerosDistintos) {
  empresa_prueba::Empresa e;
  serie(e, 2021, "A", 0);
  const int veces = 25;
  const QStringList args = {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "A", QString::number(veces)};
  QProcess p1, p2;
  p1.start(NUMERADOR_PRUEBA, args);
  p2.start(NUMERADOR_PRUEBA, args);
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  EXPECT_EQ(p1.exitCode(), 0) << p1.readAllStandardError().toStdString();
  EXPECT_EQ(p2.exitCode(), 0) << p2.readAllStandardError().toStdString();
  std::set<int> numeros;
  int leidos = 0;
  for (QProcess* p : {&p1, &p2})
    for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
      if (!l.trimmed().isEmpty()) {
        numeros.insert(l.trimmed().toInt());
        ++leidos;
      }
  EXPECT_EQ(leidos, 2 * veces);
  EXPECT_EQ(int(numeros.size()), 2 * veces);  // no number given twice
  EXPECT_EQ(*numeros.begin(), 1);
  EXPECT_EQ(*numeros.rbegin(), 2 * veces);   // and none skipped
  EXPECT_EQ(e.cuenta("CabFac WHERE Serie='A' AND Ejer=2021"), 2 * veces);
}

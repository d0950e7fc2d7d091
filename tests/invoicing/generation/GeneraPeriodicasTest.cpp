// The periodic invoice run: the amounts of a line, the selection of lines and
// charges due, the generation of one invoice per client in one transaction.
#include "foundation/ComunF12.h"
#include "invoicing/generation/GeneraPeriodicas.h"
#include "db/Importes.h"
#include "invoicing/charges/frmCarCliLogica.h"
#include "invoicing/masters/TarifaFac.h"
#include "parties/ModCli.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cmath>
#include <cstdio>

using empresa_prueba::Empresa;
namespace gp = GeneraPeriodicas;

namespace {

// A company with series "A" and "B" of 2021 and helpers for lines and charges.
struct Oficina : Empresa {
  Oficina() {
    for (const char* s : {"A", "B"})
      principal().execute(
          "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021,7,?,?,0,'N')",
          {QString(s), QString("SERIE ") + s});
    MMain::DecimalesEmpresa = 2;
    MMain::TraspasoConta = true;
  }
  void cli(int cod, const QString& serie = "A", const QVariant& facCola = "N", const QString& baja = "") {
    cliente(cod, "1", 0, 0, baja);
    bd().execute("UPDATE Clientes SET cli_ser = ?, cli_tar = 1, Cli_FacCola = ?, cli_pago = 0, cli_aplaza = 0, "
                 "cli_rec = 'N', cli_ret = 0, Age_cod = 0, Cli_bemp = 0 WHERE Cli_cod = ?",
                 {serie, facCola, cod});
  }
  void con(int cod, const QString& des, double imp1 = 0, double imp2 = 0) {
    concepto(cod, "N", 0, 0, des);
    bd().execute("UPDATE Conceptos SET con_imp1 = ?, con_imp2 = ?, Con_CtaCtb = ? WHERE con_cod = ?",
                 {imp1, imp2, QString("705%1").arg(cod), cod});
  }
  void lin(int cli, int con, const QString& per, const QDate& inicio, double bas, const QVariant& fin = QVariant(),
           const QString& largo = QString(), double iva = 21, double ret = 0) {
    bd().execute("INSERT INTO Lineas (Cli_cod, con_cod, Lin_des, Lin_bas, lin_dto, Lin_Iva, Lin_cuo, Lin_Rec, "
                 "Lin_per, Lin_fec, Lin_fin, Lin_ret, Lin_sup, Lin_CEmp, Lin_DesLA) "
                 "VALUES (?,?,'LINEA',?,0,?,0,0,?,?,?,?,'N',0,?)",
                 {cli, con, bas, iva, per, inicio, fin.isValid() ? fin : QVariant(QMetaType(QMetaType::QDate)), ret,
                  largo.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(largo)});
  }
  void car(int lin, int cli, int con, const QDate& fecha, double importe, const QString& estado, double unid = 1) {
    bd().execute("INSERT INTO CargosCli (Car_lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Dto, Car_IVA, "
                 "Car_Fecha, Car_Estado, Car_Sup, Car_Unid, CEmp) VALUES (?,?,?,?,?,0,21,?,?,'N',?,0)",
                 {lin, cli, con, QString("CARGO %1").arg(lin), importe, fecha, estado, unid});
  }
  // Rows of the selection as "client:kind:concept".
  QStringList selecciona(const gp::Condiciones& k, const QDate& fecha) {
    const auto q = gp::Seleccion(k, fecha);
    QStringList r;
    if (q.sql.isEmpty()) return r;
    auto rs = bd().query(q.sql, q.params);
    EXPECT_EQ(rs->fieldCount(), 36);
    for (; !rs->eof(); rs->moveNext())
      r << QString("%1:%2:%3").arg(rs->value("cli_cod").toInt()).arg(rs->value("Orden").toInt()).arg(
               rs->value("con_cod").toInt());
    return r;
  }
  gp::Resultado genera(const gp::Condiciones& k, const QDate& fecha) {
    bool vacia = true;
    auto r = gp::Genera(k, fecha, gp::OpcionesEmpresa(), vacia);
    EXPECT_FALSE(vacia);
    return r;
  }
  QStringList lineas(const QString& serie, int fac) {
    auto rs = bd().query("SELECT Fac_Lin, Con_cod, Fac_can, Fac_des, Fac_bas, Fac_biva, Fac_cuo, Fac_dia FROM LinFac "
                         "WHERE serie = ? AND Fac_cod = ? ORDER BY Fac_Lin",
                         {serie, fac});
    QStringList r;
    for (; !rs->eof(); rs->moveNext())
      r << QString("%1|%2|%3|%4|%5|%6|%7|%8")
               .arg(rs->value(0).toInt())
               .arg(rs->value(1).toInt())
               .arg(rs->value(2).toDouble())
               .arg(rs->value(3).toString().trimmed())
               .arg(rs->value(4).toDouble())
               .arg(rs->value(5).toDouble())
               .arg(rs->value(6).toDouble())
               .arg(rs->value(7).toDate().toString("dd/MM/yyyy"));
    return r;
  }
};

gp::Condiciones solo(std::initializer_list<int> items) {
  gp::Condiciones k;
  k.periodos.fill(false);
  for (int i : items) k.periodos[i] = true;
  return k;
}

}  // namespace

TEST(GeneraPeriodicas, ImportesDeLinea) {
  struct Caso {
    const char* nombre;
    bool redondeo;
    double precio, cantidad, dto, iva;
    QString rec;
    double cliRet;
    bool agrario;
    double linRet;
    QString sup;
    bool tasas;
    // expected
    double ePrecio, eBase, eCuota, eRec, eRet, eDto, eBruto, eIva;
  };
  const Caso casos[] = {
      {"iva incluido", true, 121, 1, 0, -21, "N", 0, false, 0, "N", false, 100, 100, 21, 0, 0, 0, 100, 21},
      {"recargo redondeado", true, 100, 2, 10, 21, "S", 0, false, 0, "N", false, 100, 180, 37.8, 9.36, 0, 20, 200, 21},
      {"recargo sin redondeo", false, 100, 2, 10, 21, "S", 0, false, 0, "N", false, 100, 180, 37.8,
       double(5.2f) / 100 * 180, 0, 20, 200, 21},
      {"iva 0 con recargo", true, 50, 1, 0, 0, "S", 0, false, 0, "N", false, 50, 50, 0, 0, 0, 0, 50, 0},
      {"suplido", true, 50, 1, 0, 0, "N", 0, false, 0, "S", false, 50, 0, 0, 0, 0, 0, 50, 0},
      {"suplido con tasas", true, 50, 1, 0, 0, "N", 0, false, 0, "S", true, 0, 0, 0, 50, 0, 0, 0, 0},
      {"agrario al 12", true, 100, 1, 0, 12, "N", 2, true, 0, "N", false, 100, 100, 12, 0, 2.24, 0, 100, 12},
      {"agrario al 21", true, 100, 1, 0, 21, "N", 2, true, 0, "N", false, 100, 100, 21, 0, 2, 0, 100, 21},
      {"Lin_ret se queda", true, 50, 1, 0, 21, "N", 15, false, 15, "N", false, 50, 50, 10.5, 0, 15, 0, 50, 21},
      {"Lin_ret recalculada", false, 50, 1, 0, 21, "N", 15, false, 15, "N", false, 50, 50, 10.5, 0, 7.5, 0, 50, 21},
      {"sin retencion guarda Lin_ret", true, 50, 1, 0, 21, "N", 0, false, 3, "N", false, 50, 50, 10.5, 0, 3, 0, 50, 21},
      {"sin retencion a 0", false, 50, 1, 0, 21, "N", 0, false, 3, "N", false, 50, 50, 10.5, 0, 0, 0, 50, 21},
  };
  for (const Caso& c : casos) {
    gp::LineaActual l;
    l.precio = c.precio;
    l.cantidad = c.cantidad;
    l.dto = c.dto;
    l.iva = c.iva;
    l.retencion = c.linRet;
    l.suplido = c.sup;
    gp::TerminosCliente t{c.rec, c.cliRet, c.agrario};
    gp::Sumas s;
    if (c.redondeo)
      gp::CalculaLineaRedondeo(l, t, s, false, c.tasas);
    else
      gp::CalculaLinea(l, t, s, false, c.tasas, 2);
    SCOPED_TRACE(c.nombre);
    EXPECT_DOUBLE_EQ(l.precio, c.ePrecio);
    EXPECT_DOUBLE_EQ(l.base, c.eBase);
    EXPECT_NEAR(l.cuota, c.eCuota, 1e-9);
    EXPECT_NEAR(l.recargo, c.eRec, 1e-12);
    EXPECT_NEAR(l.retencion, c.eRet, 1e-9);
    EXPECT_DOUBLE_EQ(l.importeDto, c.eDto);
    EXPECT_DOUBLE_EQ(l.bruto, c.eBruto);
    EXPECT_DOUBLE_EQ(l.iva, c.eIva);
    EXPECT_DOUBLE_EQ(s.base, c.eBase);  // a periodic line adds to the group
  }
  // The surcharge rate is single precision; a charge leaves the group alone.
  EXPECT_EQ(double(gp::TipoRecargo(21)), 5.19999980926513671875);
  gp::LineaActual l;
  l.precio = 10;
  l.iva = 21;
  gp::Sumas s;
  gp::CalculaLineaRedondeo(l, {"N", 0, false}, s, true, false);
  EXPECT_EQ(s.base, 0);
}

TEST(GeneraPeriodicas, NombresDeMesYFechas) {
  EXPECT_EQ(gp::NombreMes(3), "MARZO");
  EXPECT_EQ(gp::NombreMes(12), "DICIEMBRE");
  EXPECT_FALSE(gp::FechaProceso(31, 4, 2021).isValid());
  EXPECT_FALSE(gp::FechaProceso(29, 2, 2021).isValid());
  EXPECT_EQ(gp::FechaProceso(5, 3, 2021), QDate(2021, 3, 5));
}

TEST(GeneraPeriodicas, SeleccionDeLineasYCargos) {
  Oficina e;
  e.con(1, "UNO", 10);
  const QDate feb(2021, 2, 1);
  e.cli(1);
  e.lin(1, 11, "M", {2020, 1, 5}, 10);
  e.lin(1, 12, "B", {2020, 12, 5}, 10);  // 2 months before February
  e.lin(1, 13, "T", {2020, 11, 15}, 10);  // November, February, ...
  e.lin(1, 14, "C", {2020, 10, 5}, 10);
  e.lin(1, 15, "S", {2020, 8, 5}, 10);
  e.lin(1, 16, "A", {2020, 2, 5}, 10);
  e.lin(1, 17, "X", {2020, 2, 5}, 10);
  e.lin(1, 18, "A", {2020, 3, 5}, 10);    // not due in February
  e.lin(1, 19, "M", {2021, 2, 2}, 10);    // starts after the run date
  e.lin(1, 20, "M", {2020, 1, 1}, 10, QDate(2021, 1, 31));  // ended
  e.lin(1, 21, "M", {2020, 1, 1}, 10, feb);                 // ends on the run date
  e.lin(1, 22, "M", {2020, 1, 1}, 10, QDate(1900, 1, 1));   // no end
  e.car(1, 1, 30, {2020, 12, 1}, 5, "A");
  e.car(2, 1, 31, {2021, 1, 10}, 5, "S");
  e.car(3, 1, 32, {2021, 2, 2}, 5, "S");  // after the run date
  e.car(4, 1, 33, {2021, 1, 9}, 5, "F");  // invoiced already
  e.cli(2, "B", QVariant(QMetaType(QMetaType::QString)));  // Cli_FacCola NULL
  e.lin(2, 11, "M", {2020, 1, 1}, 10);                      // end date NULL: no end
  e.cli(3, "A", "S");                                         // lines left out, charges kept
  e.lin(3, 11, "M", {2020, 1, 1}, 10);
  e.car(5, 3, 30, {2021, 1, 1}, 5, "S");
  e.cli(4, "A", "N", "S");                                    // dropped: nothing
  e.lin(4, 11, "M", {2020, 1, 1}, 10);
  e.car(6, 4, 30, {2021, 1, 1}, 5, "S");

  // By client, kind, start date and concept.
  const QStringList todos = {"1:1:21", "1:1:22", "1:1:11", "1:1:16", "1:1:15", "1:1:14", "1:1:13", "1:1:12",
                             "1:2:31", "1:3:30", "2:1:11", "3:2:30"};
  gp::Condiciones k;
  EXPECT_EQ(e.selecciona(k, feb), todos);
  // Only the charges, by client, state and date.
  EXPECT_EQ(e.selecciona(solo({gp::Cargos}), feb), QStringList({"1:2:31", "1:3:30", "3:2:30"}));
  // Monthly lines with the charges: the "X" lines come too.
  EXPECT_EQ(e.selecciona(solo({gp::Mensual, gp::Cargos}), feb),
            QStringList({"1:1:21", "1:1:22", "1:1:11", "1:1:17", "1:2:31", "1:3:30", "2:1:11", "3:2:30"}));
  // Quarterly lines only, no charge; with reference day 15 still, with 1 not.
  EXPECT_EQ(e.selecciona(solo({gp::Trimestral}), feb), QStringList({"1:1:13"}));
  auto r15 = solo({gp::Trimestral});
  r15.referencia = 15;
  EXPECT_EQ(e.selecciona(r15, feb), QStringList({"1:1:13"}));
  r15.referencia = 1;
  EXPECT_TRUE(e.selecciona(r15, feb).isEmpty());
  // One series: both halves.
  k.serie = "B";
  EXPECT_EQ(e.selecciona(k, feb), QStringList({"2:1:11"}));
  // Client bounds.
  k.serie = "0";
  k.cliente1 = 3;
  EXPECT_EQ(e.selecciona(k, feb), QStringList({"3:2:30"}));
}

TEST(GeneraPeriodicas, GuardasDeIva) {
  Oficina e;
  e.cli(1);
  e.lin(1, 11, "M", {2020, 1, 1}, 10, QVariant(), QString(), 18);
  gp::Condiciones k;
  EXPECT_TRUE(gp::CompruebaIva2010(e.bd(), k, QDate(2021, 3, 1)).isEmpty());
  EXPECT_TRUE(gp::CompruebaIva2012(e.bd(), k, QDate(2021, 3, 1)).startsWith("No se puede duderear con fecha superior al '01/09/2012'. \r\n"));
  // With the charges item the periodic lines are not looked at.
  EXPECT_TRUE(gp::CompruebaIva2012(e.bd(), solo({gp::Cargos}), QDate(2021, 3, 1)).isEmpty());
  // Nothing selected in the list: no periodic line is looked at.
  EXPECT_TRUE(gp::CompruebaIva2012(e.bd(), solo({}), QDate(2021, 3, 1)).isEmpty());
  e.car(1, 1, 30, {2012, 1, 1}, 5, "S");
  EXPECT_TRUE(gp::CompruebaIva2012(e.bd(), solo({gp::Cargos}), QDate(2012, 3, 1))
                  .startsWith("No se puede duderear con fecha anterior al '01/09/2012'."));
  EXPECT_TRUE(gp::CompruebaIva2012(e.bd(), solo({}), QDate(2012, 3, 1))
                  .startsWith("No se puede duderear con fecha anterior al '01/09/2012'."));
}

TEST(GeneraPeriodicas, UnaDudereaPorClienteSinAgrupar) {
  Oficina e;
  e.con(11, "CUOTA UNO", 10);
  e.con(12, "CUOTA DOS", 20, 25);
  e.cli(1);
  e.bd().execute("UPDATE Clientes SET cli_pago = 10 WHERE Cli_cod = 1");
  e.lin(1, 12, "M", {2020, 1, 31}, 0);       // tariff price, dated on the 30th in April
  e.lin(1, 11, "M", {2020, 1, 5}, 40);
  e.cli(2);                                    // only an "A" charge: no invoice
  e.car(1, 2, 30, {2021, 4, 1}, 7, "A");
  e.cli(3);
  e.car(2, 3, 998, {2021, 4, 2}, 60, "S");     // provision: a payment, no line
  e.cli(4, "B");
  e.lin(4, 11, "M", {2020, 1, 5}, 40, QVariant(), QString(120, 'a').replace(50, 1, ' ').replace(100, 1, ' '));
  e.cli(5);
  e.car(3, 5, 30, {2021, 4, 1}, 7, "S");
  e.car(4, 5, 31, {2021, 4, 1}, 8, "A", 2);
  const QDate abril(2021, 4, 10);
  const auto r = e.genera(gp::Condiciones{}, abril);
  EXPECT_EQ(r.facturas, 4);
  // Client 1: one invoice, lines in order of start date and concept.
  EXPECT_EQ(e.lineas("A", 1), QStringList({"1|11|1|CUOTA UNO|40|40|8.4|05/04/2021", "2|12|1|CUOTA DOS|20|20|4.2|30/04/2021"}));
  EXPECT_EQ(e.valor("SELECT Cli_cod FROM CabFac WHERE serie = 'A' AND Fac_cod = 1").toInt(), 1);
  EXPECT_EQ(e.valor("SELECT Fac_ven FROM CabFac WHERE serie = 'A' AND Fac_cod = 1").toDate(), QDate(2021, 4, 10));
  EXPECT_EQ(e.valor("SELECT Fac_fec FROM CabFac WHERE serie = 'A' AND Fac_cod = 1").toDate(), abril);
  EXPECT_EQ(e.valor("SELECT Fac_ctaimp FROM LinFac WHERE serie = 'A' AND Fac_cod = 1 AND Fac_Lin = 1").toString().trimmed(),
            "70511");
  // Client 2 had nothing else: its number went to client 3, its charge stays.
  EXPECT_EQ(e.valor("SELECT Car_Estado FROM CargosCli WHERE Car_lin = 1").toString(), "A");
  EXPECT_EQ(e.valor("SELECT Cli_cod FROM CabFac WHERE serie = 'A' AND Fac_cod = 2").toInt(), 3);
  EXPECT_EQ(e.cuenta("LinFac WHERE serie = 'A' AND Fac_cod = 2"), 0);
  EXPECT_EQ(e.valor("SELECT Ent_Importe FROM Entregas WHERE Ent_Fac = 2 AND Ent_FacSer = 'A'").toDouble(), 60);
  EXPECT_EQ(e.valor("SELECT Ent_ET FROM Entregas WHERE Ent_Fac = 2").toString(), "E");
  EXPECT_EQ(e.valor("SELECT Lin_car FROM Entregas WHERE Ent_Fac = 2").toInt(), 2);
  EXPECT_EQ(e.valor("SELECT Car_Estado FROM CargosCli WHERE Car_lin = 2").toString(), "F");
  // Client 4 of series B: the long text in capitals, two continuation lines.
  const auto b = e.lineas("B", 1);
  ASSERT_EQ(b.size(), 3);
  EXPECT_EQ(b[0].section('|', 3, 3), QString(50, 'A'));
  EXPECT_TRUE(b[1].startsWith("2|0|0|"));
  EXPECT_EQ(e.valor("SELECT Fac_des FROM LinFacAux WHERE serie = 'B' AND Fac_cod = 1").toString().size(), 120);
  // Client 5: "S" charge first, then the "A" one; both marked with the invoice.
  EXPECT_EQ(e.lineas("A", 3), QStringList({"1|30|1|CARGO 3|7|7|1.47|01/04/2021", "2|31|2|CARGO 4|8|16|3.36|01/04/2021"}));
  EXPECT_EQ(e.cuenta("CargosCli WHERE Car_lin IN (3, 4) AND Car_Estado = 'F' AND Car_NFac = '3' AND Car_SerFac = 'A' "
                     "AND Ejer = '2021'"),
            2);
}

TEST(GeneraPeriodicas, AgrupadaConTituloYCargo) {
  Oficina e;
  e.con(11, "CUOTA UNO", 10);
  e.con(12, "CUOTA DOS", 20);
  e.cli(1);
  e.lin(1, 11, "M", {2020, 1, 5}, 100);
  e.lin(1, 12, "M", {2020, 1, 6}, 50, QVariant(), QString(), 10);
  e.car(1, 1, 30, {2021, 3, 1}, 7, "S");
  gp::Condiciones k;
  k.agrupado = true;
  k.titulo = "CUOTA MENSUAL ALQUILER PROGRAMAS";
  e.genera(k, {2021, 3, 1});
  EXPECT_EQ(e.lineas("A", 1), QStringList({"1|0|1|CUOTA MENSUAL ALQUILER PROGRAMAS|150|150|26|06/03/2021",
                                           "2|30|1|CARGO 1|7|7|1.47|01/03/2021"}));
  // The rates of the last periodic line; the account "0" on both.
  EXPECT_EQ(e.valor("SELECT fac_iva FROM LinFac WHERE Fac_Lin = 1").toDouble(), 10);
  EXPECT_EQ(e.cuenta("LinFac WHERE Fac_ctaimp = '0'"), 2);
  // The header's totals come from the lines by their rates: the grouped base
  // counts at the rate of its last periodic line.
  EXPECT_NEAR(e.valor("SELECT Fac_Tot FROM CabFac WHERE Fac_cod = 1").toDouble(), 150 + 15 + 7 + 1.47, 1e-9);
}

// A company of three decimals: a client's tariff of 10,004 and a charge of
// 0,335 a unit are kept as typed, and the periodic run bills 100 units of the
// charge for 33,50 (40,54 with its 21 %).
TEST(GeneraPeriodicas, TarifaYCargoConLosDecimalesDeLaEmpresa) {
  Oficina e;
  MMain::DecimalesEmpresa = 3;
  // What the company's opening tells the data layer.
  db::importes::ponDecimalesEmpresa(3);
  struct Vuelve {
    ~Vuelve() { db::importes::ponDecimalesEmpresa(-1); }
  } vuelve;
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  e.con(11, "CUOTA", 10);
  e.cli(1);
  TarifaFac::Tarifa t;
  t.Cli_Cod = 1;
  t.Con_Cod = 11;
  t.Importe = 10.004;
  t.Iva = 21;
  t.Suplido = "N";
  TarifaFac::Graba(t, true);
  CarCli::Cargo c;
  c.cli = 1;
  c.con = 11;
  c.des = "CARGO";
  c.unid = 100;
  c.importe = 0.335;
  c.iva = 21;
  c.estado = "S";
  c.fecha = QDate(2021, 3, 1);
  ASSERT_TRUE(CarCli::GrabaCargo(c, true, ""));
  EXPECT_EQ(e.valor("SELECT Importe FROM TarifaFac").toDouble(), 10.004);
  EXPECT_EQ(e.valor("SELECT Car_Importe FROM CargosCli").toDouble(), 0.335);
  e.genera(gp::Condiciones(), {2021, 3, 1});
  EXPECT_EQ(e.lineas("A", 1), QStringList({"1|11|100|CARGO|0.335|33.5|7.035|01/03/2021"}));
  EXPECT_NEAR(e.valor("SELECT Fac_Tot FROM CabFac WHERE Fac_cod = 1").toDouble(), 40.54, 1e-9);
}

TEST(GeneraPeriodicas, UnFalloNoDejaNada) {
  Oficina e;
  e.con(11, "CUOTA UNO", 10);
  e.bd().execute("UPDATE Conceptos SET Con_per = 'K' WHERE con_cod = 11");  // moves stock
  e.cli(1);
  e.lin(1, 11, "M", {2020, 1, 5}, 100);
  e.car(1, 1, 998, {2021, 3, 1}, 7, "S");
  e.cli(2);
  e.lin(2, 11, "M", {2020, 1, 5}, 100, QVariant(), "TEXTO LARGO");
  // The long text of the second client cannot be written.
  e.bd().execute("DROP TABLE LinFacAux");
  bool vacia = true;
  EXPECT_THROW(gp::Genera(gp::Condiciones{}, {2021, 3, 1}, gp::OpcionesEmpresa(), vacia), db::Error);
  EXPECT_EQ(e.cuenta("CabFac"), 0);
  EXPECT_EQ(e.cuenta("LinFac"), 0);
  EXPECT_EQ(e.cuenta("Entregas"), 0);
  EXPECT_EQ(e.cuenta("FicMov"), 0);
  EXPECT_EQ(e.valor("SELECT Car_Estado FROM CargosCli WHERE Car_lin = 1").toString(), "S");
  // The same run once the table is back writes both invoices and their stock.
  e.bd().execute("CREATE TABLE LinFacAux (serie NVARCHAR(2), ejer INT, Fac_cod INT, Fac_Lin INT, Fac_des NTEXT)");
  EXPECT_EQ(gp::Genera(gp::Condiciones{}, {2021, 3, 1}, gp::OpcionesEmpresa(), vacia).facturas, 2);
  EXPECT_EQ(e.cuenta("FicMov"), 2);
}

TEST(GeneraPeriodicas, ConceptoQueFaltaSeAvisaAlFinal) {
  Oficina e;
  e.cli(1);
  e.lin(1, 77, "M", {2020, 1, 5}, 30);
  const auto r = e.genera(gp::Condiciones{}, {2021, 3, 1});
  EXPECT_EQ(r.avisos, QStringList({"No existe el concepto número 77. Revise la duderea 1"}));
  EXPECT_EQ(e.lineas("A", 1), QStringList({"1|77|1||30|30|6.3|05/03/2021"}));
}

// Another workstation takes invoice numbers of the same series while the run
// writes its invoices: no number is given twice and every generated invoice
// keeps its own lines.
TEST(GeneraPeriodicas, OtroPuestoNumerandoALaVez) {
  Oficina e;
  e.con(11, "CUOTA", 10);
  e.cliente(1);
  for (int c = 10; c < 40; ++c) {
    e.cli(c);
    e.lin(c, 11, "M", {2020, 1, 5}, c);
  }
  const int veces = 25;
  QProcess otro;
  otro.start(NUMERADOR_PRUEBA, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "A", QString::number(veces)});
  ASSERT_TRUE(otro.waitForStarted());
  // The other one numbering: its first invoice written.
  while (!otro.canReadLine()) ASSERT_TRUE(otro.waitForReadyRead(60000)) << otro.readAllStandardError().toStdString();
  const auto r = e.genera(gp::Condiciones{}, {2021, 3, 1});
  ASSERT_TRUE(otro.waitForFinished(120000));
  EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
  EXPECT_EQ(r.facturas, 30);
  EXPECT_EQ(e.cuenta("CabFac WHERE Serie = 'A'"), 30 + veces);
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Fac_cod) FROM CabFac WHERE Serie = 'A'").toInt(), 30 + veces);
  // Each generated invoice holds exactly its client's line.
  EXPECT_EQ(e.cuenta("CabFac C WHERE C.Cli_cod >= 10 AND (SELECT COUNT(*) FROM LinFac L WHERE L.serie = C.Serie AND "
                     "L.Fac_cod = C.Fac_cod AND L.Fac_bas = C.Cli_cod) = 1"),
            30);
  EXPECT_EQ(e.cuenta("LinFac"), 30);
}

// Another workstation writes payments on account while the run writes those
// of its provisions of funds (concept 998): every payment keeps a line number
// of its own and neither side fails.
TEST(GeneraPeriodicas, OtroPuestoEntregandoALaVez) {
  Oficina e;
  e.con(11, "CUOTA", 10);
  e.cli(1);
  for (int c = 10; c < 40; ++c) {
    e.cli(c);
    e.lin(c, 11, "M", {2020, 1, 5}, c);
    e.car(c, c, 998, {2021, 3, 1}, c, "S");
  }
  const int veces = 60;
  QProcess otro;
  otro.start(ENTREGAS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "1", QString::number(veces)});
  ASSERT_TRUE(otro.waitForStarted());
  // The run starts once the other workstation is writing.
  ASSERT_TRUE(otro.waitForReadyRead(30000));
  const auto r = e.genera(gp::Condiciones{}, {2021, 3, 1});
  ASSERT_TRUE(otro.waitForFinished(120000));
  EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromLatin1(otro.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size(), veces);
  EXPECT_EQ(r.facturas, 30);
  EXPECT_EQ(e.cuenta("Entregas"), 30 + veces);
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Ent_Lin) FROM Entregas").toInt(), 30 + veces);
  // Each provision became the payment of its client's invoice.
  EXPECT_EQ(e.cuenta("Entregas E WHERE E.Ent_Cli >= 10 AND E.Ent_Importe = E.Ent_Cli AND E.Lin_car = E.Ent_Cli AND "
                     "EXISTS (SELECT 1 FROM CabFac C WHERE C.Serie = E.Ent_FacSer AND C.Fac_cod = E.Ent_Fac AND "
                     "C.Cli_cod = E.Ent_Cli)"),
            30);
  EXPECT_EQ(e.cuenta("CargosCli WHERE Car_Estado = 'F'"), 30);
  // The payments' numbering stays the run's until it commits: its numbers
  // come in one unbroken stretch, after the other workstation's first.
  EXPECT_EQ(e.valor("SELECT MAX(Ent_Lin) - MIN(Ent_Lin) FROM Entregas WHERE Ent_Cli >= 10").toInt(), 29);
  EXPECT_GT(e.valor("SELECT MIN(Ent_Lin) FROM Entregas WHERE Ent_Cli >= 10").toInt(), 1);
}

// A client with two periodic lines (discounts, surcharge and withholding) and
// a charge "S": grouped, one line with the sums and the rates of the last
// periodic line, then the charge's own line; not grouped, each line in turn.
TEST(GeneraPeriodicas, LineasYCargoConYSinAgrupar) {
  struct Caso {
    bool agrupado;
    QStringList lineas;  // Fac_Lin|Con_cod|Fac_des|bas|biva|cuo|rec|ret|cdto|tli|dto|iva
  };
  const Caso casos[] = {
      {true,
       {"1|0|CUOTAS|150|130|22.9|5.24|19.5|20|150|20|10", "2|30|CARGO 1|7|7|1.47|0.36|1.05|0|7|0|21"}},
      {false,
       {"1|11|CUOTA UNO|100|90|18.9|4.68|13.5|10|100|10|21", "2|12|CUOTA DOS|50|40|4|0.56|6|10|50|20|10",
        "3|30|CARGO 1|7|7|1.47|0.36|1.05|0|7|0|21"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.agrupado ? "agrupado" : "sin agrupar");
    Oficina e;
    e.con(11, "CUOTA UNO", 10);
    e.con(12, "CUOTA DOS", 20);
    e.cli(1);
    e.bd().execute("UPDATE Clientes SET cli_rec = 'S', cli_ret = 15 WHERE Cli_cod = 1");
    e.lin(1, 11, "M", {2020, 1, 5}, 100);
    e.lin(1, 12, "M", {2020, 1, 6}, 50, QVariant(), QString(), 10);
    e.bd().execute("UPDATE Lineas SET lin_dto = CASE WHEN con_cod = 11 THEN 10 ELSE 20 END");
    e.car(1, 1, 30, {2021, 3, 1}, 7, "S");
    gp::Condiciones k;
    k.agrupado = c.agrupado;
    k.titulo = "CUOTAS";
    e.genera(k, {2021, 3, 1});
    auto rs = e.bd().query("SELECT Fac_Lin, Con_cod, Fac_des, Fac_bas, Fac_biva, Fac_cuo, Fac_rec, fac_ret, Fac_cdto, "
                           "Fac_tli, Fac_dto, fac_iva FROM LinFac WHERE serie = 'A' AND Fac_cod = 1 ORDER BY Fac_Lin");
    QStringList lineas;
    for (; !rs->eof(); rs->moveNext()) {
      QStringList v{QString::number(rs->value(0).toInt()), QString::number(rs->value(1).toInt()),
                    rs->value(2).toString().trimmed()};
      for (int i = 3; i < 12; ++i) v << QString::number(TorRCom::Redondea(rs->value(i).toDouble(), 6));
      lineas << v.join('|');
    }
    EXPECT_EQ(lineas, c.lineas);
  }
}

// An invoice of more than 255 lines: the line numbers go on past 255.
TEST(GeneraPeriodicas, MasDe255Lineas) {
  Oficina e;
  e.cli(1);
  // One line per concept, as a client holds them.
  for (int i = 0; i < 300; ++i) {
    e.con(11 + i, "CUOTA", 10);
    e.lin(1, 11 + i, "M", {2020, 1, 5}, 1);
  }
  EXPECT_EQ(e.genera(gp::Condiciones{}, {2021, 3, 1}).facturas, 1);
  EXPECT_EQ(e.cuenta("LinFac WHERE serie = 'A' AND Fac_cod = 1"), 300);
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Fac_Lin) FROM LinFac").toInt(), 300);
  EXPECT_EQ(e.valor("SELECT MIN(Fac_Lin) FROM LinFac").toInt(), 1);
  EXPECT_EQ(e.valor("SELECT MAX(Fac_Lin) FROM LinFac").toInt(), 300);
  EXPECT_NEAR(e.valor("SELECT Fac_Tot FROM CabFac WHERE serie = 'A' AND Fac_cod = 1").toDouble(), 363, 1e-9);
}

// An employee code above 255 reaches the invoice line whole.
TEST(GeneraPeriodicas, CodigoDeEmpleadoEntero) {
  Oficina e;
  e.con(11, "CUOTA UNO", 10);
  e.cli(1);
  e.lin(1, 11, "M", {2020, 1, 5}, 40.25);
  e.bd().execute("UPDATE Lineas SET Lin_CEmp = 1234 WHERE Cli_cod = 1");
  const auto r = e.genera(gp::Condiciones{}, QDate(2021, 4, 10));
  EXPECT_EQ(r.facturas, 1);
  EXPECT_EQ(e.valor("SELECT Fac_CEmp FROM LinFac WHERE serie = 'A' AND Fac_cod = 1 AND Fac_Lin = 1").toInt(), 1234);
}

// The other workstation deleting a client: run only as the child of the
// test below, on the company database it names.
TEST(GeneraPeriodicasHijo, BorraElCliente) {
  const QString cadena = qEnvironmentVariable("MORVAN_HIJO_CADENA");
  if (cadena.isEmpty()) GTEST_SKIP() << "child of UnClienteBorradoAMitadNoRecibeDuderea";
  MMain::ConexionEmpresa = cadena;
  MMain::ConexionBDEmpresa().open(cadena);
  testing_support::ScriptedMessages m;
  m.allowUnscripted();
  std::printf("BORRADO=%d\n", ModCli::BorraCliente(2, 2, MMain::ConexionBDEmpresa(), false, ComunF12::IdentidadCliente(MMain::ConexionBDEmpresa(), 2)) ? 1 : 0);
}

// Another workstation deletes a client the run has selected but not reached:
// whichever comes first, no invoice is left under a client that is gone (the
// next client given its code would be billed for it), and a client the run
// invoiced meanwhile is not deleted.
TEST(GeneraPeriodicas, UnClienteBorradoAMitadNoRecibeDuderea) {
  Oficina e;
  e.con(11, "CUOTA", 10);
  for (int c : {1, 2, 3}) {
    e.cli(c);
    e.lin(c, 11, "M", {2020, 1, 5}, 10 * c);
  }
  QProcess hijo;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVAN_HIJO_CADENA", MMain::ConexionEmpresa);
  hijo.setProcessEnvironment(env);
  gp::Opciones o = gp::OpcionesEmpresa();
  o.progreso = [&](int, std::int32_t cliente) {
    if (cliente != 2 || hijo.state() != QProcess::NotRunning) return;
    hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=GeneraPeriodicasHijo.BorraElCliente"});
    ASSERT_TRUE(hijo.waitForStarted());
    // Where the deletion need not wait for this run, it ends before the run goes on.
    hijo.waitForFinished(5000);
  };
  bool vacia = true;
  const auto r = gp::Genera(gp::Condiciones{}, {2021, 3, 1}, o, vacia);
  ASSERT_TRUE(hijo.state() == QProcess::NotRunning || hijo.waitForFinished(120000));
  ASSERT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardError().toStdString();
  const bool borrado = hijo.readAllStandardOutput().contains("BORRADO=1");
  EXPECT_EQ(e.cuenta("Clientes WHERE Cli_cod = 2"), borrado ? 0 : 1);
  EXPECT_EQ(e.cuenta("CabFac WHERE Cli_cod = 2"), borrado ? 0 : 1);
  EXPECT_EQ(e.cuenta("CabFac WHERE Cli_cod NOT IN (SELECT Cli_cod FROM Clientes)"), 0);
  EXPECT_EQ(e.cuenta("LinFac L WHERE NOT EXISTS (SELECT 1 FROM CabFac C WHERE C.Serie = L.Serie AND "
                     "C.Ejer = L.Ejer AND C.Fac_cod = L.Fac_cod)"),
            0);
  EXPECT_EQ(r.facturas, borrado ? 2 : 3);
  EXPECT_EQ(e.cuenta("CabFac WHERE Cli_cod IN (1, 3)"), 2);
}

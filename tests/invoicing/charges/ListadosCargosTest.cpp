// The listings of periodic lines and charges: the month rule, the mail-merge
// table, the fees per client, the clients by concept and the charges listing,
// each rendered to PDF through the report engine of an installed office.

#include "invoicing/charges/ListadosCargosLogica.h"
#include "invoicing/listings/MarcoListado.h"
#include "invoicing/listings/ProgramasLogica.h"

#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Oficina {
  empresa_prueba::Empresa e;
  std::vector<std::pair<QString, QString>> combinados;
  Oficina() {
    MMain::Ejercicio = "2021";
    e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, "
                   "Dir_num, Dir_cpo, Dir_pob, Dir_pro, Dir_email) VALUES "
                   "('N1', 0, 'ALONSO', 'GIL', 'ANA', 'C', 'MAYOR', '1', '28001', 'MADRID', 'MADRID', 'a@b.es'), "
                   "('N1', 1, 'ALONSO', 'GIL', 'ANA (ENVIO)', 'AV', 'AVENIDA', '2', '28002', 'MADRID', 'MADRID', "
                   "'una.direccion.de.correo.muy.larga.que.no.cabe@en-cincuenta-letras.es'), "
                   "('N2', 0, 'BENITO', 'DIAZ', 'LUIS', 'C', 'MENOR', '3', '28003', 'MADRID', 'MADRID', ''), "
                   "('N3', 0, 'CANO', 'EGEA', 'EVA', 'C', 'BAJA', '4', '28004', 'MADRID', 'MADRID', '')");
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Cli_FacCola, Age_cod, Cli_Baja, "
                   "Cli_ban, Cli_cta, Cli_cod2, Cli_Cola, Cli_CodAnt) VALUES "
                   "(1, 'N1', 0, 1, 'N', NULL, '', '20381234', '121234567890', 'A1', 0, 0), "
                   "(2, 'N2', 0, 0, 'N', 5, '', '20381234', '1234567890', '', 0, 0), "
                   "(3, 'N3', 0, 0, 'N', NULL, 'S', '', '', '', 0, 0)");
    listados::Frmcombinar() = [this](const QString& o, const QString& t) { combinados.emplace_back(o, t); };
  }
  ~Oficina() { listados::Frmcombinar() = nullptr; }
  void linea(int cli, int con, const char* des, const char* per, QDate fec, double bas, QVariant fin = QVariant(),
             double cuo = 0, double rec = 0, double ret = 0) {
    e.bd().execute("INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_per, lin_fec, lin_fin, lin_bas, lin_cuo, "
                   "lin_rec, lin_ret, lin_dto, lin_iva) VALUES (?,?,?,?,?,?,?,?,?,?,0,21)",
                   {cli, con, des, per, fec, fin.isNull() ? QVariant(QDate(1900, 1, 1)) : fin, bas, cuo, rec, ret});
  }
  QSet<QString> descripciones(const QString& tabla, const char* col = "Lin_des") {
    QSet<QString> s;
    for (auto rs = e.bd().query(QString("SELECT %1 FROM %2").arg(col, tabla)); !rs->eof(); rs->moveNext())
      s.insert(rs->value(0).toString().trimmed());
    return s;
  }
};

}  // namespace

TEST(FrmLCobros, ReglaDelMes) {
  Oficina o;
  o.linea(1, 1, "ANUAL DIC", "A", QDate(2020, 12, 10), 100);
  o.linea(1, 2, "BIMES MAR", "B", QDate(2021, 3, 1), 50);
  o.linea(1, 3, "PROPIA", "X", QDate(2021, 1, 1), 10);
  o.linea(1, 4, "MENSUAL", "M", QDate(2021, 1, 31), 10);
  o.linea(2, 5, "ACABADA", "M", QDate(2020, 1, 1), 10, QDate(2021, 2, 28));
  o.linea(2, 6, "SIN FIN NULA", "M", QDate(2020, 1, 1), 10);
  o.e.bd().execute("UPDATE Lineas SET lin_fin = NULL WHERE con_cod = 6");
  o.linea(3, 7, "DE BAJA", "M", QDate(2020, 1, 1), 10);
  LCobros::Opciones op;
  const QString t = LCobros::TablaConasig();
  EXPECT_EQ(t, "PC01conasig");
  auto lista = [&](int mes) {
    op.mes = mes;
    LCobros::LlenaConasig(op);
    return o.descripciones(t);
  };
  EXPECT_TRUE(lista(12).contains("ANUAL DIC"));
  EXPECT_FALSE(lista(11).contains("ANUAL DIC"));
  EXPECT_TRUE(lista(5).contains("BIMES MAR"));
  EXPECT_FALSE(lista(4).contains("BIMES MAR"));
  EXPECT_FALSE(lista(5).contains("PROPIA"));
  EXPECT_TRUE(lista(0).contains("PROPIA"));  // the whole year: every periodicity
  EXPECT_FALSE(lista(0).contains("DE BAJA"));
  EXPECT_FALSE(lista(3).contains("ACABADA"));
  EXPECT_TRUE(lista(3).contains("SIN FIN NULA"));
  op.sacaCli = true;
  EXPECT_TRUE(lista(3).contains("ACABADA"));
  op.sacaCli = false;
  // Charge day and agents: a client without agent counts as agent 0.
  op.dia = 31;
  EXPECT_EQ(lista(0), (QSet<QString>{"MENSUAL"}));
  op.dia = 0;
  op.age = {1, 999999};
  EXPECT_EQ(lista(0), (QSet<QString>{"ACABADA", "SIN FIN NULA"}));
  op.age = {0, 999999};
  // One concept with "Sacar ...": its lines of the ticked periodicities whatever
  // the month; the client range still holds.
  op.todos = false;
  op.concepto = "BIMES MAR";
  op.saca = true;
  EXPECT_EQ(lista(4), (QSet<QString>{"BIMES MAR"}));
  op.cli = {2, 2};
  EXPECT_TRUE(lista(4).isEmpty());
  LCobros::Opciones ninguna;
  ninguna.per.fill(false);
  EXPECT_EQ(LCobros::Valida(ninguna), "Debe especificar la periodicidad.");
}

TEST(FrmLCobros, FusionCuentasImportesYSeptimaLinea) {
  Oficina o;
  o.linea(1, 1, "CONTABILIDAD DE LA EMPRESA Y DE SUS SOCIOS Y MAS", "T", QDate(2021, 3, 5), 1234.5, {}, 259.25, 0,
          185.18);
  for (int c = 2; c <= 6; ++c) o.linea(1, c, "PROG", "T", QDate(2021, 6, 1), 10);
  o.linea(1, 7, "FUERA", "T", QDate(2021, 6, 1), 10);     // concept above 6: left out
  o.linea(1, 8, "MENSUAL", "M", QDate(2021, 6, 1), 10);   // monthly: left out
  o.linea(2, 3, "NOMINAS", "S", QDate(2021, 2, 1), 20);
  EXPECT_EQ(LCobros::Importe(1234.5), "1234,50");
  EXPECT_EQ(LCobros::ReglaCuenta(QVariant("20381234"), QVariant("1234567890"))[3], "P. CONTADO");
  EXPECT_EQ(LCobros::ReglaCuenta(QVariant(), QVariant("121234567890"))[3], "P. CONTADO");
  // Six lines of client 1 and its seventh? Here client 1 has six due lines
  // (codes 1 to 6); add one more of code 6 through another concept code 0.
  o.linea(1, 0, "SEPTIMA", "T", QDate(2021, 6, 1), 5);
  LCobros::Opciones op;
  const long long filas = LCobros::CreaFusion(op);
  EXPECT_EQ(filas, 3);  // client 1 on two rows, client 2 on one
  ASSERT_EQ(o.combinados.size(), 1u);
  EXPECT_EQ(o.combinados[0].first, "P");
  const QString t = o.combinados[0].second;
  EXPECT_EQ(t, "PC01Fusion");
  auto rs = o.e.bd().query("SELECT Cod, Nombre, Calle, Email, Entidad, Oficina, DC, Cuenta, Prog2, Imp2, Venci2, TImp2, "
                           "Prog6, Sel FROM " + t + " WHERE Cod = 1 AND Prog1 = 'SEPTIMA'");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value("Nombre").toString(), "ALONSO GIL ANA (ENVIO)");  // the mailing address
  EXPECT_EQ(rs->value("Calle").toString(), "AVENIDA");
  EXPECT_EQ(rs->value("Email").toString().size(), 50);  // cut to its column
  EXPECT_EQ(rs->value("Entidad").toString(), "2038");
  EXPECT_EQ(rs->value("DC").toString(), "12");
  EXPECT_EQ(rs->value("Cuenta").toString(), "1234567890");
  EXPECT_EQ(rs->value("Prog2").toString(), "CONTABILIDAD DE LA EMPRESA Y D");
  EXPECT_EQ(rs->value("Venci2").toString(), "20/03/2021");
  EXPECT_EQ(rs->value("TImp2").toString(), "1308,57");
  EXPECT_FALSE(rs->value("Prog6").toString().isEmpty());
  EXPECT_EQ(o.e.cuenta(t + " WHERE Cod = 1"), 2);
  EXPECT_EQ(o.e.valor("SELECT Cuenta FROM " + t + " WHERE Cod = 2").toString(), "P. CONTADO");
  EXPECT_EQ(o.e.valor("SELECT Prog2 FROM " + t + " WHERE Cod = 2").toString(), "");
  EXPECT_EQ(o.e.cuenta(t + " WHERE Prog1 = 'FUERA' OR Prog1 = 'MENSUAL'"), 0);
}

TEST(frmImpCliTor, ImportesPorClienteYFinNulo) {
  Oficina o;
  const QDate control(2021, 5, 31);
  o.linea(1, 1, "P1", "M", QDate(2020, 1, 1), 10);
  o.linea(1, 3, "P3", "M", QDate(2020, 1, 1), 30, QDate(2021, 6, 30));
  o.linea(1, 4, "P4", "M", QDate(2020, 1, 1), 40, QDate(2021, 5, 31));  // ends on the control date
  o.linea(1, 6, "P6", "M", QDate(2020, 1, 1), 60);                      // above 5
  o.linea(2, 2, "P2", "M", QDate(2020, 1, 1), 20);
  o.e.bd().execute("UPDATE Lineas SET lin_fin = NULL WHERE cli_cod = 2");  // no end
  o.linea(3, 1, "BAJA", "M", QDate(2020, 1, 1), 99);
  EXPECT_EQ(ImpCliTor::Llena(1, 999999, control), 2);
  const QString t = ImpCliTor::Tabla();
  EXPECT_EQ(o.e.valor("SELECT Total FROM " + t + " WHERE Cod = 1").toDouble(), 40);
  EXPECT_EQ(o.e.valor("SELECT Prg4 FROM " + t + " WHERE Cod = 1").toDouble(), 0);
  EXPECT_EQ(o.e.valor("SELECT Prg2 FROM " + t + " WHERE Cod = 2").toDouble(), 20);
  EXPECT_EQ(o.e.valor("SELECT Nom FROM " + t + " WHERE Cod = 2").toString().trimmed(), "BENITO DIAZ LUIS");
  EXPECT_EQ(ImpCliTor::Llena(2, 2, control), 1);  // emptied, not added to
  EXPECT_EQ(o.e.cuenta(t), 1);
}

TEST(FrmTnLisCon, BaseMensualAgentesYFechas) {
  Oficina o;
  o.linea(1, 1, "BIMESTRAL", "B", QDate(2021, 3, 1), 120);
  o.linea(1, 2, "PROPIA", "X", QDate(2021, 3, 1), 120);
  o.linea(2, 3, "ANUAL MAYO", "A", QDate(2021, 5, 1), 1200, QDate(2021, 12, 31));
  o.linea(2, 4, "ANUAL JUNIO", "A", QDate(2021, 6, 1), 1200);
  o.e.bd().execute("UPDATE Lineas SET lin_fin = NULL WHERE con_cod = 4");
  o.e.bd().execute("UPDATE Clientes SET Cli_Cola = 1 WHERE Cli_cod = 1");  // client 1 is an agent
  o.e.bd().execute("UPDATE Clientes SET Age_cod = 1 WHERE Cli_cod = 2");
  for (int c = 1; c <= 4; ++c)
    o.e.bd().execute("INSERT INTO LinAux (cli_cod, con_cod, RegG, Lin_Reg) VALUES (?, ?, 'S', 'GEN')",
                     {c <= 2 ? 1 : 2, c});
  TnLisCon::Opciones op;
  op.fec = {QDate(2021, 1, 1), QDate(2021, 12, 31)};
  EXPECT_EQ(TnLisCon::Llena(op), 4);
  const QString t = LCobros::TablaConasig();
  EXPECT_EQ(o.e.valor("SELECT Base FROM " + t + " WHERE ConCod = 1").toDouble(), 60);
  EXPECT_TRUE(o.e.valor("SELECT Base FROM " + t + " WHERE ConCod = 2").isNull());
  EXPECT_EQ(o.e.valor("SELECT RegG FROM " + t + " WHERE ConCod = 1").toString().trimmed(), "G");
  EXPECT_EQ(o.e.valor("SELECT Agecod FROM " + t + " WHERE ConCod = 3").toInt(), 1);
  // An agent outside the range: still listed, without agent data.
  op.age = {2, 9};
  TnLisCon::Llena(op);
  EXPECT_TRUE(o.e.valor("SELECT Agecod FROM " + t + " WHERE ConCod = 3").isNull());
  // Yearly lines of one month.
  op.per = 'A';
  op.mes = 5;
  EXPECT_EQ(TnLisCon::Llena(op), 1);
  // Active today: a NULL end date is no end; a line that ended is out.
  op.per = ' ';
  op.porFecha = 2;
  TnLisCon::Llena(op, QDate(2022, 1, 15));
  EXPECT_EQ(o.descripciones(t, "des"), (QSet<QString>{"BIMESTRAL", "PROPIA", "ANUAL JUNIO"}));
  // The month prompt: 13 and "abc" are refused, cancelling ends.
  testing_support::ScriptedMessages msg;
  msg.text("13").button(seam::Ok).text("abc").button(seam::Ok).text("7");
  EXPECT_EQ(TnLisCon::PideMes(), 7);
  EXPECT_EQ(msg.count(seam::Request::Kind::Message), 2);
  msg.cancel();
  EXPECT_EQ(TnLisCon::PideMes(), -1);
}

TEST(frmLCarCli, ImportesProvisionesYEstados) {
  Oficina o;
  o.e.bd().execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (4, 'PEPE')");
  o.e.bd().execute("INSERT INTO CargosCli (Car_Lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Estado, "
                   "Car_Fecha, CEmp) VALUES (1, 1, 998, 'PROVISIONES ', 50, 'S', ?, 4), (2, 1, 1, 'HON', 100, 'F', ?, "
                   "0), (3, 2, 1, 'HON', 10, 'N', ?, 4)",
                   {QDate(2021, 3, 1), QDate(2021, 3, 2), QDate(2021, 3, 3)});
  EXPECT_EQ(LCarCliListado::CreaTabla(false, "CargosCli", QDate(2021, 1, 1), QDate(2021, 12, 31), 1, 999999, "T"), 3);
  const QString t = LCarCliListado::TablaClientes();
  EXPECT_EQ(o.e.valor("SELECT P FROM " + t + " WHERE Car_DesCon = 'PROVISIONES '").toDouble(), 50);
  EXPECT_EQ(o.e.valor("SELECT I FROM " + t + " WHERE Car_DesCon = 'PROVISIONES '").toDouble(), 0);
  EXPECT_EQ(o.e.valor("SELECT estado FROM " + t + " WHERE I = 100").toString().trimmed(), "Dudereado");
  EXPECT_TRUE(o.e.valor("SELECT car_estado FROM " + t + " WHERE I = 100").isNull());
  EXPECT_EQ(o.e.valor("SELECT estado FROM " + t + " WHERE I = 10").toString().trimmed(), "No Duderear");
  EXPECT_EQ(LCarCliListado::CreaTabla(false, "CargosCli", QDate(2021, 1, 1), QDate(2021, 12, 31), 1, 999999, "s"), 1);
  EXPECT_EQ(LCarCliListado::CreaTabla(true, "CargosCli", QDate(2021, 1, 1), QDate(2021, 12, 31), 1, 9999, "T"), 2);
}

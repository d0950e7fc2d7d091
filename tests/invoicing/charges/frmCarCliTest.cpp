// Client charges: the list and its filters, the entry rules (provisions, VAT
// questions, grouping), saving with its previous state, the reversal, the
// range changes and the history with its move back.

#include "invoicing/charges/FrmasigLogica.h"
#include "invoicing/charges/frmCarCliLogica.h"

#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <set>
#include <gtest/gtest.h>

namespace {

struct Cargos {
  empresa_prueba::Empresa e;
  Cargos() {
    e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
                   "('N1', 0, 'GARCIA', 'LOPEZ', 'ANA'), ('N2', 0, 'PEREZ', 'RUIZ', 'LUIS'), "
                   "('N3', 0, 'BAJA', 'BAJA', 'BAJA')");
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_dto, Cli_tar, Cli_Ret, Cli_TVenta, "
                   "Cli_Baja) VALUES (25, 'N1', 0, 5, 2, 15, '', ''), (26, 'N2', 0, 0, 1, 0, 'E', ''), "
                   "(27, 'N3', 0, 0, 1, 0, '', 'S')");
  }
  void cargo(int lin, int cli, int con, double imp, const char* estado, QDate fecha, const QString& tabla = "CargosCli") {
    e.bd().execute("INSERT INTO " + tabla +
                       " (Car_Lin, Car_Clicod, Car_CodCon, Car_DesCon, Car_Importe, Car_Estado, Car_Fecha, "
                       "Car_EstadoAnt, Ejer, Car_NFac, Car_SerFac) VALUES (?,?,?,'CARGO',?,?,?,'S','2021','7','A')",
                   {lin, cli, con, imp, estado, fecha});
  }
};

}  // namespace

TEST(frmCarCli, ListaEstadosOrdenYEstilos) {
  Cargos k;
  k.cargo(1, 25, 1, 100, "S", QDate(2021, 3, 1));
  k.cargo(2, 25, 1, 30, "A", QDate(2021, 2, 1));
  k.cargo(3, 26, 1, 10, "N", QDate(2021, 1, 1));
  k.cargo(4, 25, 1, 20, "F", QDate(2021, 5, 1));
  k.cargo(5, 27, 1, 20, "S", QDate(2021, 5, 1));  // withdrawn client: never listed
  k.cargo(6, 25, 1, 5, "F", QDate(2021, 6, 1));
  k.e.bd().execute("INSERT INTO CargosCli (Car_Lin, Car_Clicod, Car_Estado) VALUES (7, 25, ''), (8, 25, NULL)");
  EXPECT_EQ(CarCli::PurgaSinEstado(), 2);
  auto lins = [](const std::vector<CarCli::Cargo>& v) {
    std::vector<int> r;
    for (const auto& c : v) r.push_back(c.lin);
    return r;
  };
  EXPECT_EQ(lins(CarCli::Lista(CarCli::kActual, "SA", 0, 0)), (std::vector<int>{2, 1}));
  EXPECT_EQ(lins(CarCli::Lista(CarCli::kActual, "N", 0, 0)), (std::vector<int>{3}));
  EXPECT_EQ(lins(CarCli::Lista(CarCli::kActual, "F", 0, 0)), (std::vector<int>{6, 4}));  // newest first
  EXPECT_EQ(lins(CarCli::Lista(CarCli::kActual, "T", 0, 26)), (std::vector<int>{3}));
  EXPECT_EQ(lins(CarCli::Lista(CarCli::kActual, "T", 7, 0)), (std::vector<int>{6, 3, 4, 2, 1}));  // by amount
  EXPECT_EQ(CarCli::Lista(CarCli::kActual, "T", 0, 27).size(), 0u);
  EXPECT_EQ(CarCli::Lista(CarCli::kActual, "F", 0, 0)[0].nfac, "7");
  EXPECT_EQ(CarCli::CodigoEstado(-1), "SA");
  EXPECT_EQ(CarCli::CodigoEstado(3), "T");
  EXPECT_EQ(CarCli::EstiloFila("s"), "sinfact");
  EXPECT_EQ(CarCli::EstiloFila("A"), "sinfact");
  EXPECT_EQ(CarCli::EstiloFila("F"), "fact");
  EXPECT_EQ(CarCli::EstiloFila("N"), "nofact");
  EXPECT_EQ(CarCli::EstiloFila("X"), "");
}

TEST(frmCarCli, ProvisionesIvaYAgrupacion) {
  Cargos k;
  k.cargo(1, 25, 1, 100, "S", QDate(2021, 3, 1));
  k.cargo(2, 25, 1, 30, "S", QDate(2021, 3, 1));
  k.cargo(3, 25, 998, 50, "S", QDate(2021, 3, 1));
  k.cargo(4, 25, 1, 1000, "A", QDate(2021, 3, 1));  // grouped: not counted
  EXPECT_NEAR(CarCli::TotalPendiente(CarCli::kActual, 25), 80.00, 1e-9);

  testing_support::ScriptedMessages msg;
  struct Caso {
    double iva;
    QDate fecha;
    const char* pregunta;  // nullptr: no question
    bool ok;
  } casos[] = {
      {21, QDate(2012, 8, 15), "Está indicando Valores de Iva posteriores al 01/09/2012\r\n¿Desea Continuar?", false},
      {18, QDate(2012, 9, 1), "Está indicando Valores de Iva anteriores al 01/09/2012\r\n¿Desea Continuar?", false},
      {12, QDate(2012, 8, 15), "Está indicando Valores de Iva posteriores al 01/09/2012\r\n¿Desea Continuar?", false},
      {12, QDate(2012, 9, 1), "Está indicando Valores de Iva anteriores al 01/09/2012\r\n¿Desea Continuar?", false},
      {-21, QDate(2021, 1, 1), nullptr, true},
      {0, QDate(2012, 8, 15), nullptr, true},
  };
  for (const auto& c : casos) {
    msg.clear();
    if (c.pregunta) msg.button(seam::No);
    EXPECT_EQ(CarCli::ValidaIva(c.iva, c.fecha, false), c.ok) << c.iva;
    if (c.pregunta) {
      ASSERT_EQ(msg.asked().size(), 1u);
      EXPECT_EQ(msg.last().text, c.pregunta);
    } else {
      EXPECT_TRUE(msg.asked().empty());
    }
  }
  msg.button(seam::Ok);
  EXPECT_FALSE(CarCli::ValidaIva(11, QDate(2021, 1, 1), false));
  EXPECT_EQ(msg.last().text, " Valores Correctos de Iva: 0, 4, 7, 7.5, 8, 8.5, 9, 10, 10.5, 12, 16, 18 o 21");

  // State "A" needs a periodic line in force at the charge date.
  k.e.bd().execute("INSERT INTO Lineas (cli_cod, con_cod, lin_fin) VALUES (25, 1, ?)", {QDate(2020, 12, 31)});
  CarCli::Cargo c;
  c.cli = 25;
  c.con = 1;
  c.des = "HONORARIOS";
  c.importe = 10;
  c.estado = "A";
  c.fecha = QDate(2021, 1, 15);
  msg.button(seam::Ok);
  EXPECT_FALSE(CarCli::GrabaCargo(c, true, ""));
  EXPECT_EQ(msg.last().text, "No se puede agrupar la duderea.\rEl cliente no tiene conceptos asignados.");
  EXPECT_EQ(c.estado, "S");
  EXPECT_EQ(k.e.cuenta("CargosCli"), 4);
  // A line without end (01/01/1900) lets it group.
  k.e.bd().execute("INSERT INTO Lineas (cli_cod, con_cod, lin_fin) VALUES (25, 2, ?)", {QDate(1900, 1, 1)});
  c.estado = "a";
  auto lin = CarCli::GrabaCargo(c, true, "");
  ASSERT_TRUE(lin);
  EXPECT_EQ(*lin, 5);
  EXPECT_EQ(k.e.valor("SELECT Car_EstadoAnt FROM CargosCli WHERE Car_Lin = 5").toString().trimmed(), "A");
  // A NULL end date means no end too.
  k.e.bd().execute("DELETE FROM Lineas");
  k.e.bd().execute("INSERT INTO Lineas (cli_cod, con_cod, lin_fin) VALUES (25, 3, NULL)");
  EXPECT_TRUE(CarCli::LineasEnVigor(25, QDate(2030, 1, 1)));

  // Modifying keeps the previous state the row had; the sale-type warning.
  c.estado = "N";
  c.estadoAnt = "S";
  c.iva = 21;
  msg.button(seam::Ok);
  ASSERT_TRUE(CarCli::GrabaCargo(c, false, "E"));
  EXPECT_TRUE(msg.last().text.startsWith("Datos incoherentes en la linea.\r\nEl cliente tiene tipo de venta"));
  EXPECT_EQ(k.e.valor("SELECT Car_EstadoAnt FROM CargosCli WHERE Car_Lin = 5").toString().trimmed(), "S");
  EXPECT_EQ(k.e.valor("SELECT Car_Estado FROM CargosCli WHERE Car_Lin = 5").toString().trimmed(), "N");

  // Reversal of an invoiced charge keeps the invoice columns.
  k.cargo(9, 25, 1, 10, "F", QDate(2021, 3, 1));
  CarCli::RevierteCargo(9);
  EXPECT_EQ(k.e.valor("SELECT Car_Estado FROM CargosCli WHERE Car_Lin = 9").toString().trimmed(), "S");
  EXPECT_EQ(k.e.valor("SELECT Car_NFac FROM CargosCli WHERE Car_Lin = 9").toString().trimmed(), "7");
}

TEST(frmCarCli, RangosEHistorico) {
  Cargos k;
  k.cargo(1, 25, 1, 1, "N", QDate(2021, 5, 1));
  k.cargo(2, 25, 1, 1, "N", QDate(2021, 5, 31));
  k.cargo(3, 25, 1, 1, "N", QDate(2021, 6, 1));
  k.cargo(4, 25, 1, 1, "S", QDate(2021, 5, 10));
  k.cargo(5, 25, 1, 1, "A", QDate(2021, 5, 10));
  k.cargo(6, 25, 1, 1, "F", QDate(2021, 5, 10));
  const QDate i(2021, 5, 1), f(2021, 5, 31);
  EXPECT_EQ(CarCli::CambiaEstado(CarCli::kActual, i, f, "N", "S"), 2);
  EXPECT_EQ(k.e.cuenta("CargosCli WHERE Car_Estado = 'N'"), 1);
  EXPECT_EQ(CarCli::CambiaEstado(CarCli::kActual, i, f, "S", "N"), 3);
  // Deletion by range: "t" deletes nothing, "P" only pending, "T" pending and
  // not-to-invoice; grouped and invoiced stay.
  EXPECT_EQ(CarCli::BorraRango(CarCli::kActual, i, f, "t"), 0);
  k.e.bd().execute("UPDATE CargosCli SET Car_Estado = 'S' WHERE Car_Lin = 4");
  EXPECT_EQ(CarCli::BorraRango(CarCli::kActual, i, f, "P"), 1);
  EXPECT_EQ(CarCli::BorraRango(CarCli::kActual, i, f, "T"), 2);
  EXPECT_EQ(k.e.cuenta("CargosCli"), 3);  // 3 (June), 5 (A), 6 (F)
  EXPECT_EQ(CarCli::CambiaFecha(CarCli::kActual, i, f, QDate(2021, 7, 1)), 2);  // invoiced too
  EXPECT_EQ(k.e.cuenta("CargosCli WHERE Car_Fecha = ?", {QDate(2021, 7, 1)}), 2);

  // The history repeats line numbers between years: each action reaches the
  // one charge named by number and date.
  ASSERT_TRUE(CarCli::ExisteHistorico());
  k.cargo(6, 25, 1, 11, "F", QDate(2019, 3, 1), CarCli::kHistorico);
  k.cargo(6, 25, 1, 22, "F", QDate(2020, 3, 1), CarCli::kHistorico);
  k.cargo(7, 25, 1, 33, "F", QDate(2020, 4, 1), CarCli::kHistorico);
  auto nuevo = CarCli::PasaCargoActual(6, QDate(2020, 3, 1));
  ASSERT_TRUE(nuevo);
  EXPECT_EQ(*nuevo, 7);
  EXPECT_EQ(k.e.valor("SELECT Car_Importe FROM CargosCli WHERE Car_Lin = 7").toDouble(), 22);
  EXPECT_EQ(k.e.cuenta("CargosCliHist"), 2);
  EXPECT_FALSE(CarCli::PasaCargoActual(6, QDate(2021, 3, 1)));  // no such charge
  EXPECT_TRUE(CarCli::BorraCargo(CarCli::kHistorico, 6, QDate(2019, 3, 1)));
  EXPECT_EQ(k.e.cuenta("CargosCliHist"), 1);
  k.cargo(7, 25, 1, 44, "F", QDate(2020, 4, 1), CarCli::kHistorico);  // two rows alike
  EXPECT_FALSE(CarCli::BorraCargo(CarCli::kHistorico, 7, QDate(2020, 4, 1)));
  EXPECT_EQ(k.e.cuenta("CargosCliHist"), 2);
  EXPECT_TRUE(CarCli::BorraCargo(CarCli::kActual, 7, {}));
}

TEST(frmCarCli, OtroPuestoBorraLoQueSeModifica) {
  Cargos k;
  k.cargo(1, 25, 1, 100, "S", QDate(2021, 3, 1));
  k.e.bd().execute("INSERT INTO Lineas (cli_cod, con_cod, lin_des, lin_bas) VALUES (25, 1, 'CUOTA', 10)");
  testing_support::ScriptedMessages msg;
  // This workstation read the charge and the line; the other deletes both.
  auto c = CarCli::Lista(CarCli::kActual, "SA", 0, 0).at(0);
  FrmasigLogica l;
  l.cliente.cod = 25;
  LineaAsig lin = l.Lineas(25).at(0);
  {
    db::Connection otro(k.e.servidor.connectionString("TnEmp7"));
    otro.execute("DELETE FROM CargosCli WHERE Car_Lin = 1");
    otro.execute("DELETE FROM Lineas WHERE cli_cod = 25");
  }
  c.importe = 999;
  msg.button(seam::Ok);
  EXPECT_FALSE(CarCli::GrabaCargo(c, false, ""));
  EXPECT_EQ(msg.last().text, "El cargo ya no existe: otro puesto lo ha borrado. No se ha grabado.");
  EXPECT_EQ(k.e.cuenta("CargosCli"), 0);
  lin.bas = 999;
  msg.button(seam::Ok);
  EXPECT_FALSE(l.GrabaLinea(lin));
  EXPECT_EQ(msg.last().text, "La línea ya no existe: otro puesto la ha borrado. No se ha grabado.");
  EXPECT_EQ(k.e.cuenta("Lineas"), 0);
  // The reversal of an invoiced charge the other workstation deleted says so.
  k.cargo(2, 25, 1, 10, "F", QDate(2021, 3, 1));
  {
    db::Connection otro(k.e.servidor.connectionString("TnEmp7"));
    otro.execute("DELETE FROM CargosCli WHERE Car_Lin = 2");
  }
  msg.clear();
  msg.button(seam::Ok);
  EXPECT_FALSE(CarCli::RevierteCargo(2));
  ASSERT_EQ(msg.asked().size(), 1u);
  EXPECT_EQ(msg.last().text, "El cargo ya no existe: otro puesto lo ha borrado. No se ha cambiado el estado.");
  EXPECT_EQ(k.e.cuenta("CargosCli"), 0);
}

// Without a line number the charge is not written: neither under 0 nor under
// any other number. The lookup gives a number no line can hold, or it cannot
// run at all because another workstation keeps the numbering past the
// command time-out; adding and the move back both stop.
TEST(frmCarCli, SinNumeroDeLineaNoSeGraba) {
  Cargos k;
  testing_support::ScriptedMessages msg;
  CarCli::Cargo c;
  c.cli = 25;
  c.con = 1;
  c.des = "HONORARIOS";
  c.importe = 10;
  c.fecha = QDate(2021, 3, 1);
  k.cargo(2147483647, 25, 1, 1, "S", QDate(2021, 3, 1));
  k.cargo(6, 25, 1, 22, "F", QDate(2020, 3, 1), CarCli::kHistorico);
  EXPECT_FALSE(CarCli::SiguienteLinea(k.e.bd()));
  EXPECT_THROW(CarCli::GrabaCargo(c, true, ""), db::Error);
  EXPECT_THROW(CarCli::PasaCargoActual(6, QDate(2020, 3, 1)), db::Error);
  EXPECT_EQ(k.e.cuenta("CargosCli"), 1);
  EXPECT_EQ(k.e.cuenta("CargosCliHist"), 1);

  k.e.bd().execute("DELETE FROM CargosCli");
  k.cargo(4, 25, 1, 1, "S", QDate(2021, 3, 1));
  ASSERT_EQ(CarCli::SiguienteLinea(k.e.bd()), 5);
  const int espera = k.e.bd().commandTimeout();
  k.e.bd().setCommandTimeout(1);
  // The embedded engine cannot even begin the transaction; on the server the
  // lookup itself fails and shows its error.
  const bool servidor = k.e.bd().engine() == db::Engine::PostgreSQL;
  if (servidor) msg.button(seam::Ok).button(seam::Ok);
  {
    db::Connection otro(k.e.servidor.connectionString("TnEmp7"));
    db::Transaction t(otro);
    otro.lockNumbering("CargosCli");
    try {
      CarCli::GrabaCargo(c, true, "");
      ADD_FAILURE() << "saved while the other workstation held the numbering";
    } catch (const db::Error& e) {
      if (servidor) {
        EXPECT_EQ(e.description(), "No se ha podido obtener el número de línea del cargo. No se ha grabado.");
      } else {
        EXPECT_EQ(e.number(), db::kErrTimeout) << e.description().toStdString();
      }
    }
    EXPECT_THROW(CarCli::PasaCargoActual(6, QDate(2020, 3, 1)), db::Error);
    // The lookup's error shows once no unit of work is open on this thread
    // (the other workstation's stands for one here).
    EXPECT_TRUE(msg.asked().empty());
  }
  if (servidor) {
    ASSERT_EQ(msg.asked().size(), 2u);
    EXPECT_TRUE(msg.asked()[0].text.contains(QString::fromUtf8("no ha respondido a tiempo"))) << msg.asked()[0].text.toStdString();
  }
  k.e.bd().setCommandTimeout(espera);
  EXPECT_EQ(k.e.cuenta("CargosCli"), 1);
  EXPECT_EQ(k.e.cuenta("CargosCli WHERE Car_Lin = 0"), 0);
  EXPECT_EQ(k.e.cuenta("CargosCliHist"), 1);
  // The numbering free again, the charge goes in under the next number.
  auto lin = CarCli::GrabaCargo(c, true, "");
  ASSERT_TRUE(lin);
  EXPECT_EQ(*lin, 5);
}

TEST(frmCarCli, PedirEmpleadoEnElZerorivuDelPadreDeDatos) {
  Cargos k;
  QDir().mkpath(k.e.raiz.path() + "/Tornal/datos");
  MMain::RutaInf = "c:\\Tornal\\datos";
  EXPECT_FALSE(CarCli::LeePedirEmpleado());
  CarCli::GrabaPedirEmpleado(true);
  EXPECT_TRUE(CarCli::LeePedirEmpleado());
  QFile f(k.e.raiz.path() + "/Tornal/Zerorivu.ini");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString t = QString::fromLatin1(f.readAll());
  EXPECT_TRUE(t.contains("[Emp7]")) << t.toStdString();
  EXPECT_TRUE(t.contains("PCEmp=S")) << t.toStdString();
}

TEST(frmCarCli, DosPuestosAnadenCargosConNumerosDistintos) {
  Cargos k;
  const int veces = 40;
  const QStringList args = {MMain::ConexionEmpresas, MMain::ConexionEmpresa, QString::number(veces)};
  QProcess p1, p2;
  p1.start(CARGOS_PUESTO, args);
  p2.start(CARGOS_PUESTO, args);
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
  EXPECT_EQ(int(numeros.size()), 2 * veces);
  EXPECT_EQ(k.e.cuenta("CargosCli"), 2 * veces);
  EXPECT_EQ(k.e.cuenta("CargosCli WHERE Car_EstadoAnt = 'S'"), 2 * veces);  // each with its previous state
}

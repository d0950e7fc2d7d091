// Client tariffs: the grid query and its orders, the existing-pair update,
// Lin over the whole table, the outlay rule, deletion; and two workstations
// (real processes) adding the same pairs at once leave one row per pair.

#include "invoicing/masters/MComVta.h"
#include "invoicing/masters/TarifaFac.h"
#include "invoicing/masters/frmTarFac.h"

#include "support/EmpresaPrueba.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"
#include "support/ProcesosPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace {

void datos(empresa_prueba::Empresa& e) {
  for (auto [cod, nif] : std::initializer_list<std::pair<int, const char*>>{{1, "A1"}, {2, "B2"}, {3, "C3"}}) {
    e.cliente(cod, "1", 0, 0, "", nif);
    db::Connection r(e.servidor.connectionString("Rakoval"));
    r.execute("INSERT INTO DirCon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) VALUES (?, 0, 'APE', 'LLIDO', ?)",
              {QString(nif), QString("NOMBRE%1").arg(cod)});
  }
  e.bd().execute("UPDATE Clientes SET cli_tar = 2 WHERE cli_cod = 2");
  for (int c = 1; c <= 25; ++c)
    e.bd().execute("INSERT INTO Conceptos (con_cod, con_des, con_imp1, con_imp2, con_iva, Con_Supli) VALUES (?,?,?,?,?,?)",
                   {c, QString("CONCEPTO %1").arg(c), 10.0 * c, 11.0 * c, c == 5 ? 0.0 : 21.0, c == 5 ? "S" : "N"});
}

}  // namespace

TEST(frmTarFac, ParExistenteLinYOrdenes) {
  empresa_prueba::Empresa e;
  datos(e);
  TarifaFac::Tarifa t{2, 3, 30, 21, "N"};
  EXPECT_EQ(TarifaFac::Graba(t, true), 1);  // empty table: 1
  EXPECT_EQ(TarifaFac::Graba({1, 4, 40, 10, "N"}, true), 2);
  const TarifaFac::Tarifa mostrada = t;
  t.Importe = 33;
  // The pair exists and this window did not load it: refused, the row as it was.
  try {
    TarifaFac::Graba(t, true);
    ADD_FAILURE() << "a pair whose row was not loaded was written over";
  } catch (const db::Error& x) {
    EXPECT_TRUE(x.description().contains("modificado por otro usuario")) << x.description().toStdString();
  }
  EXPECT_EQ(e.valor("SELECT Importe FROM TarifaFac WHERE Lin = 1").toDouble(), 30);
  // Loaded into the panel from its row: saved as a change of it, Lin kept.
  EXPECT_EQ(TarifaFac::Graba(t, true, 1, &mostrada), 1);
  EXPECT_EQ(e.cuenta("TarifaFac"), 2);
  EXPECT_EQ(e.valor("SELECT Importe FROM TarifaFac WHERE Lin = 1").toDouble(), 33);
  // A client deleted meanwhile gets no tariff, and the message names it.
  e.bd().execute("DELETE FROM Clientes WHERE Cli_cod = 3");
  try {
    TarifaFac::Graba({3, 4, 12.5, 21, "N"}, true);
    ADD_FAILURE() << "a tariff was written under a deleted client";
  } catch (const db::Error& x) {
    EXPECT_EQ(x.description(), "El cliente 3 ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.");
  }
  EXPECT_EQ(e.valor("SELECT COUNT(*) FROM TarifaFac WHERE Cli_Cod = 3").toInt(), 0);

  double precio = 0, iva = 0;
  QString sup;
  EXPECT_TRUE(MComVta::TarifaCliente(2, 3, precio, iva, sup));
  EXPECT_EQ(precio, 33);
  EXPECT_FALSE(MComVta::TarifaCliente(2, 4, precio, iva, sup));
  EXPECT_EQ(precio, 33);  // left unchanged

  auto rs = e.bd().query(TarifaFac::SqlTarifas(0, "1,3"));
  ASSERT_EQ(rs->recordCount(), 2);
  EXPECT_EQ(rs->value("Cli_Cod").toInt(), 1);
  EXPECT_EQ(rs->value("NomCli").toString(), "APE LLIDO NOMBRE1");
  EXPECT_EQ(rs->value("Concepto").toString(), "CONCEPTO 4");
  EXPECT_EQ(e.bd().query(TarifaFac::SqlTarifas(0, "3,1"))->value("Con_Cod").toInt(), 3);
  EXPECT_EQ(e.bd().query(TarifaFac::SqlTarifas(2, "1,3"))->recordCount(), 1);
  EXPECT_EQ(TarifaFac::OrdenDeColumna(0), "1,3");
  EXPECT_EQ(TarifaFac::OrdenDeColumna(2), "3,1");
  EXPECT_EQ(TarifaFac::OrdenDeColumna(3), "4");
}

TEST(frmTarFac, VentanaAltaDeParExistenteSuplidoYBorrado) {
  empresa_prueba::Empresa e;
  datos(e);
  TarifaFac::Graba({2, 3, 30, 21, "N"}, true);
  testing_support::ScriptedMessages msg;
  frmTarFac w;
  w.show();
  EXPECT_EQ(w.lblOrden->text(), "Ordenado Por: Cliente");
  w.Ordena(3);
  EXPECT_EQ(w.lblOrden->text(), QString::fromUtf8("Ordenado Por: Descripción Concepto"));

  // Adding a concept the client has: the message, its values, the save updates it.
  w.TnTool1->Pulsa(2);
  ASSERT_TRUE(w.Anadiendo());
  w.txtCodCli->setText("2");
  ASSERT_TRUE(w.EntraCliente());
  EXPECT_EQ(w.txtNomCli->text(), "APE LLIDO NOMBRE2");
  w.txtCodCon->setText("3");
  msg.button(seam::Ok);
  ASSERT_TRUE(w.EntraConcepto());
  EXPECT_EQ(msg.last().text, "El concepto ya esta asignado al cliente.");
  EXPECT_EQ(w.txtImporte->text(), "30");
  w.txtImporte->setText("35");
  w.txtIva->setText("21");
  w.EntraIva();  // a rate other than 0: "N" and saved at once
  EXPECT_EQ(e.cuenta("TarifaFac"), 1);
  EXPECT_EQ(e.valor("SELECT Importe FROM TarifaFac WHERE Lin = 1").toDouble(), 35);
  EXPECT_EQ(e.valor("SELECT Suplido FROM TarifaFac WHERE Lin = 1").toString(), "N");

  // A new pair proposes the concept's price of the client's list (2: con_imp2);
  // rate 0 proposes the outlay flag and waits.
  w.TnTool1->Pulsa(2);
  w.txtCodCli->setText("2");
  w.EntraCliente();
  w.txtCodCon->setText("5");
  ASSERT_TRUE(w.EntraConcepto());
  EXPECT_EQ(w.txtImporte->text(), "55");
  w.txtIva->setText("0");
  w.EntraIva();
  EXPECT_EQ(w.txtSupli->text(), "S");
  EXPECT_EQ(e.cuenta("TarifaFac"), 1);
  w.GrabaTarifa();
  EXPECT_EQ(e.valor("SELECT Lin FROM TarifaFac WHERE Con_Cod = 5").toInt(), 2);

  // Deleting with No changes nothing; Yes deletes the current row.
  w.GTar->setRow(0);
  msg.button(seam::No);
  w.Borra();
  EXPECT_EQ(e.cuenta("TarifaFac"), 2);
  w.GTar->setRow(0);
  msg.button(seam::Yes);
  w.Borra();
  EXPECT_EQ(e.cuenta("TarifaFac"), 1);

  w.resize(900, 420);
  EXPECT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmTarFac.png")));
}

// A pair loaded from its row, then its concept typed over without Enter or
// its client changed: saved as the new pair, the loaded row as it was.
TEST(frmTarFac, UnParCargadoYCambiadoSeGrabaComoElNuevo) {
  empresa_prueba::Empresa e;
  datos(e);
  TarifaFac::Graba({2, 3, 30, 21, "N"}, true);
  testing_support::ScriptedMessages msg;
  msg.allowUnscripted();
  frmTarFac w;
  w.show();
  const struct {
    const char *cli, *con;
  } casos[] = {{"2", "7"}, {"1", "3"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.cli) + "/" + k.con);
    w.TnTool1->Pulsa(2);
    w.txtCodCli->setText("2");
    ASSERT_TRUE(w.EntraCliente());
    w.txtCodCon->setText("3");
    ASSERT_TRUE(w.EntraConcepto());
    EXPECT_EQ(msg.last().text, "El concepto ya esta asignado al cliente.");
    w.txtCodCli->setText(k.cli);
    w.txtCodCon->setText(k.con);
    w.txtImporte->setText("44");
    w.txtIva->setText("21");
    w.txtSupli->setText("N");
    msg.clear();
    w.GrabaTarifa();
    for (const auto& r : msg.asked()) ADD_FAILURE() << r.text.toStdString();
    EXPECT_EQ(e.valor(QString("SELECT Importe FROM TarifaFac WHERE Cli_Cod = %1 AND Con_Cod = %2").arg(k.cli, k.con))
                  .toDouble(),
              44);
    EXPECT_EQ(e.valor("SELECT Importe FROM TarifaFac WHERE Cli_Cod = 2 AND Con_Cod = 3").toDouble(), 30);
  }
  EXPECT_EQ(e.cuenta("TarifaFac"), 3);
}

// A save that fails is said and the entry stays open with what was typed.
TEST(frmTarFac, GrabarFallidoNoPierdeLoTecleado) {
  empresa_prueba::Empresa e;
  datos(e);
  testing_support::ScriptedMessages msg;
  frmTarFac w;
  w.show();
  w.TnTool1->Pulsa(2);
  w.txtCodCli->setText("2");
  ASSERT_TRUE(w.EntraCliente());
  w.txtCodCon->setText("3");
  ASSERT_TRUE(w.EntraConcepto());
  w.txtImporte->setText("77");
  w.txtIva->setText("0");
  w.txtSupli->setText("S");
  e.bd().execute("DROP TABLE TarifaFac");  // the save cannot reach the table
  msg.button(seam::Ok);
  w.GrabaTarifa();
  EXPECT_EQ(msg.asked().size(), 1u);
  EXPECT_TRUE(w.fraDat->isVisible());
  EXPECT_TRUE(w.Anadiendo());
  EXPECT_EQ(w.txtImporte->text(), "77");
}

// The other workstation: adds the tariffs of client 1 for concepts 1 to 20,
// at its own amounts (the concept plus the cents it is given), once the start
// file appears, and prints each pair it added ("+c") or was refused ("-c").
// Run only as a child of the test below.
TEST(DISABLED_TarifaFacPuesto, Alta) {
  const QString cadena = qEnvironmentVariable("MORVAN_TARIFA_CADENA");
  const QString inicio = qEnvironmentVariable("MORVAN_TARIFA_INICIO");
  const double centimos = qEnvironmentVariable("MORVAN_TARIFA_CENTIMOS").toDouble();
  ASSERT_FALSE(cadena.isEmpty());
  MMain::ConexionBDEmpresa().open(cadena);
  while (!QFile::exists(inicio)) QThread::msleep(5);
  for (int c = 1; c <= 20; ++c) {
    try {
      TarifaFac::Graba({1, c, c + centimos, 21, "N"}, true);
      std::printf("+%d\n", c);
    } catch (const db::Error& e) {
      EXPECT_TRUE(e.description().contains("modificado por otro usuario")) << e.description().toStdString();
      std::printf("-%d\n", c);
    }
  }
  MMain::ConexionBDEmpresa().close();
}

// Two workstations adding the same pairs at once: each pair is added by one,
// with that one's values, and refused to the other.
TEST(frmTarFac, DosPuestosAnadenLosMismosParesYQuedanLosValoresDelPrimero) {
  empresa_prueba::Empresa e;
  datos(e);
  const QString inicio = e.raiz.path() + "/inicio";
  QProcess p1, p2;
  const std::pair<QProcess*, const char*> puestos[] = {{&p1, "0.25"}, {&p2, "0.75"}};
  for (const auto& [p, centimos] : puestos) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MORVAN_TARIFA_CADENA", MMain::ConexionEmpresa);
    env.insert("MORVAN_TARIFA_INICIO", inicio);
    env.insert("MORVAN_TARIFA_CENTIMOS", centimos);
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(),
             {"--gtest_filter=DISABLED_TarifaFacPuesto.Alta", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(p->waitForStarted());
  }
  // Both at the starting line (polling for it).
  EXPECT_TRUE(procesos_prueba::EsperaEnEspera({p1.processId(), p2.processId()}));
  QFile f(inicio);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  std::map<int, double> anadidos;  // pair -> the amount of the workstation that added it
  int rechazados = 0;
  for (const auto& [p, centimos] : puestos) {
    ASSERT_TRUE(p->waitForFinished(120000));
    const QString salida = QString::fromUtf8(p->readAllStandardOutput());
    EXPECT_EQ(p->exitCode(), 0) << salida.toStdString();
    for (const QString& l : salida.split('\n')) {
      const QString t = l.trimmed();
      if (t.size() < 2 || (t[0] != '+' && t[0] != '-')) continue;
      bool ok = false;
      const int c = t.mid(1).toInt(&ok);
      if (!ok) continue;
      if (t[0] == '-') {
        ++rechazados;
        continue;
      }
      EXPECT_FALSE(anadidos.count(c)) << "pair " << c << " added by both";
      anadidos[c] = c + QString(centimos).toDouble();
    }
  }
  EXPECT_EQ(anadidos.size(), 20u);
  EXPECT_EQ(rechazados, 20);
  for (const auto& [c, importe] : anadidos) {
    SCOPED_TRACE(c);
    auto rs = e.bd().query("SELECT Importe, Lin FROM TarifaFac WHERE Cli_Cod = 1 AND Con_Cod = ?", {c});
    ASSERT_FALSE(rs->eof());
    EXPECT_DOUBLE_EQ(rs->value(0).toDouble(), importe);
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
  }
  EXPECT_EQ(e.valor("SELECT COUNT(DISTINCT Lin) FROM TarifaFac").toInt(), 20);
  EXPECT_EQ(e.valor("SELECT MAX(Lin) FROM TarifaFac").toInt(), 20);
}

// The company clean-up: each duplicated company code keeps one row, the
// first by name and tax number, on the test's engine and under the guard.

#include "ReferenciasServidor.h"
#include "maintenance/DepuraEmpresas.h"
#include "maintenance/FrmDepNif.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace PurgaNif;
using referencias_prueba::Servidor;

namespace {

// A table without key, as databases brought from the old server have it.
void rellena(Servidor& s) {
  db::Connection& e = s.c("empresas");
  e.execute("DROP TABLE Empresas");
  e.execute("CREATE TABLE Empresas (emp_cod INT, emp_nom NVARCHAR(40), emp_cif NVARCHAR(15), emp_ndir INT)");
  e.execute("INSERT INTO Empresas VALUES (9, 'ZETA', 'B9', 1), (7, 'BETA', 'B7', 2), (3, 'TRES', 'B3', 1), "
            "(7, 'ALFA', 'B7', 3), (9, 'EME', 'B9', 4)");
}

QString filas(Servidor& s) {
  QStringList r;
  for (auto rs = s.c("empresas").query("SELECT emp_cod, emp_nom, emp_ndir FROM Empresas ORDER BY 1, 2"); !rs->eof();
       rs->moveNext())
    r << rs->value(0).toString() + rs->value(1).toString() + rs->value(2).toString();
  return r.join(' ');
}

TEST(DepuraEmpresas, CadaCodigoDuplicadoDejaUnaSolaFila) {
  Servidor s;
  rellena(s);
  const EmpresasDepuradas d = DepuraEmpresas(s.c("empresas"));
  EXPECT_FALSE(d.ocupada);
  EXPECT_EQ(filas(s), "3TRES1 7ALFA3 9EME4");
  EXPECT_EQ(MensajeEmpresas(d.codigos),
            QString::fromUtf8("Proceso de depuración Terminado\r\n\r\nEmpresas duplicadas: 7 , 9"));
  EXPECT_TRUE(DepuraEmpresas(s.c("empresas")).codigos.isEmpty());
  EXPECT_EQ(MensajeEmpresas({}), "NO existen EMPRESAS Duplicadas");
}

TEST(DepuraEmpresas, OtroPuestoConUnaEmpresaAbiertaLaImpide) {
  Servidor s;
  rellena(s);
  QTemporaryDir dir;
  QProcess otro;
  otro.start(PUESTO_ABIERTA, {s.cadena("empresas"), "PC02", "3", dir.filePath("sigue")});
  ASSERT_TRUE(otro.waitForReadyRead(60000));
  ASSERT_EQ(otro.readLine().trimmed(), "1");
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Ok);
  const EmpresasDepuradas d = DepuraEmpresas(s.c("empresas"));
  EXPECT_TRUE(d.ocupada);
  EXPECT_EQ(d.equipos, QStringList{"PC02"});
  EXPECT_EQ(filas(s), "3TRES1 7ALFA3 7BETA2 9EME4 9ZETA1");
  QFile(dir.filePath("sigue")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(otro.waitForFinished(60000));
}

TEST(FrmDepNif, ModoEmpresasSinEmpresaAbierta) {
  Servidor s;
  rellena(s);
  MMain::ConexionPrincipal().close();
  MMain::ConexionEmpresas = s.cadena("empresas");
  FrmDepNif w(false);
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Depuración de Empresas"));
  EXPECT_EQ(w.Label1->text(), QString::fromUtf8("- Se Buscarán las Empresas duplicadas para dejar sólo una."));
  w.show();
  w.grab().save(QCoreApplication::applicationDirPath() + "/FrmDepNif.png");
  testing_support::ScriptedMessages msgs;
  msgs.button(seam::Ok);
  w.Depurar->trigger();
  EXPECT_EQ(msgs.last().text, MensajeEmpresas({7, 9}));
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(filas(s), "3TRES1 7ALFA3 9EME4");
}

}  // namespace

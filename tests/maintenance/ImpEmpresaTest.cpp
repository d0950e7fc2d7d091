// Tables of another company copied into the open one: the boxes, the checks,
// the copy of the ticked groups, a failing copy that leaves every table as
// it was, on company databases of the creation script on the test's engine.

#include "maintenance/ImpEmpresa.h"
#include "maintenance/frmImpEmpresa.h"

#include "foundation/Estado.h"
#include "startup/CreaBDemp.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/pickers/FElegir.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The open company 7 and the source company 5.
struct Oficina {
  empresa_prueba::Empresa e;
  Oficina() {
    e.servidor.createCatalog("TnEmp5");
    CreaBDemp::EjecutarScript(testing_support::sourceDir() + "/data/scripsF/TablasEmpFac.sql", origen());
    MMain::CodEmpresa = 7;
    origen().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (1, 'A', 0), (2, 'B', 1)");
    origen().execute("INSERT INTO NotCli (Cli_Cod, Notas) VALUES (1, 'NOTA')");
    origen().execute("INSERT INTO CliTipo (CliT_Cod, CliT_Des) VALUES (3, 'TIPO')");
    origen().execute("INSERT INTO Conceptos (con_cod, con_iva) VALUES (11, 21)");
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli) VALUES (9, 'Z', 0)");
    e.bd().execute("INSERT INTO NotCli (Cli_Cod, Notas) VALUES (9, 'PROPIA')");
    e.bd().execute("INSERT INTO Conceptos (con_cod, con_iva) VALUES (99, 10)");
  }
  ~Oficina() { db::clearPool(); }
  db::Connection& origen() { return db::pooled(e.servidor.connectionString("TnEmp5")); }
  QString destino() {
    QStringList r;
    for (const char* sql : {"SELECT Cli_cod FROM Clientes ORDER BY 1", "SELECT Cli_Cod FROM NotCli ORDER BY 1",
                            "SELECT CliT_Cod FROM CliTipo ORDER BY 1", "SELECT con_cod FROM Conceptos ORDER BY 1"}) {
      QStringList f;
      for (auto rs = e.bd().query(sql); !rs->eof(); rs->moveNext()) f << rs->value(0).toString();
      r << f.join(',');
    }
    return r.join(" | ");
  }
};

TEST(ImpEmpresa, LasCasillasYLasTablasDeCadaGrupo) {
  ImpEmpresa::Grupos g;
  EXPECT_EQ(ImpEmpresa::Tablas(g).join(',').toStdString(),
            "clientes,notcli,cliaux,clitipo,Empleados,Conceptos,Conceexp,Lineas,LinAux,Gestiones,GestAux,Tarifas");
  g.conceptos = false;
  auto c = ImpEmpresa::ActualizaCasillas(g);
  EXPECT_FALSE(g.asignados);
  EXPECT_FALSE(g.tarifas);
  EXPECT_FALSE(c.asignadosActiva);
  EXPECT_FALSE(c.tarifasActiva);
  // Tariffs ticked, then procedures unticked: disabled but still ticked.
  g = {};
  g.gestiones = false;
  c = ImpEmpresa::ActualizaCasillas(g);
  EXPECT_TRUE(g.tarifas);
  EXPECT_FALSE(c.tarifasActiva);
  EXPECT_TRUE(c.asignadosActiva);
  EXPECT_TRUE(ImpEmpresa::Tablas(g).contains("Tarifas"));

  const struct {
    const char *texto, *motivo;
  } casos[] = {{"", "Debe seleccionar la empresa Origen."},
               {"0", "Debe seleccionar la empresa Origen."},
               {"5 OR 1", "El código de la empresa origen sólo lleva cifras."},
               {"7", "La empresa origen no puede ser la empresa abierta: sus datos se perderían."},
               {"5", ""}};
  for (const auto& k : casos)
    EXPECT_EQ(ImpEmpresa::CompruebaOrigen(k.texto, 7).toStdString(), QString::fromUtf8(k.motivo).toStdString()) << k.texto;
}

TEST(ImpEmpresa, LaVentanaCopiaLosGruposMarcadosYUnaCopiaQueFallaNoCambiaNada) {
  Oficina o;
  testing_support::ScriptedMessages msgs;
  const QString antes = o.destino();

  // The fourth table of the source lacks a column of the target's.
  o.origen().execute("ALTER TABLE CliTipo DROP COLUMN CliT_Des");
  {
    frmImpEmpresa w;
    w.show();
    w.txtEmp->setText("5");
    msgs.allowUnscripted();
    msgs.button(seam::Yes);
    w.Cmdcamb->click();
    EXPECT_EQ(msgs.last().text, QString::fromUtf8("La importación no se ha completado: no se ha cambiado ningún dato."));
    bool columna = false;  // the failure is the missing column's
    for (const auto& r : msgs.asked()) columna = columna || r.statement.startsWith("INSERT INTO clitipo");
    EXPECT_TRUE(columna);
    EXPECT_EQ(o.destino(), antes);
    msgs.allowUnscripted(false);
  }
  o.origen().execute("DROP TABLE CliTipo");
  o.origen().execute("CREATE TABLE CliTipo (CliT_Cod INT NOT NULL, CliT_Des NVARCHAR(50), PRIMARY KEY (CliT_Cod))");
  o.origen().execute("INSERT INTO CliTipo (CliT_Cod, CliT_Des) VALUES (3, 'TIPO')");

  // "05" names no database; No changes nothing; every box unticked empties nothing.
  for (const char* cod : {"05"}) {
    frmImpEmpresa w;
    w.show();
    w.txtEmp->setText(cod);
    msgs.button(seam::Ok);
    w.Cmdcamb->click();
    EXPECT_EQ(msgs.last().text, "No existe la estructura de la empresa origen.");
    EXPECT_FALSE(w.isVisible());
  }
  {
    frmImpEmpresa w;
    w.show();
    w.txtEmp->setText("5");
    msgs.button(seam::No);
    w.Cmdcamb->click();
    EXPECT_EQ(o.destino(), antes);
  }
  {
    frmImpEmpresa w;
    w.show();
    w.txtEmp->setText("5");
    for (QCheckBox* c : {w.chkCli, w.chkEmpleados, w.ChkConce, w.chkGestiones}) c->click();
    EXPECT_FALSE(w.chkConAsig->isChecked());
    EXPECT_FALSE(w.chkConAsig->isEnabled());
    msgs.button(seam::Yes).button(seam::Ok);
    w.Cmdcamb->click();
    EXPECT_EQ(msgs.last().text, QString::fromUtf8("Importación realizada correctamente."));
    EXPECT_EQ(o.destino(), antes);
  }
  // The clients and the concepts.
  frmImpEmpresa w;
  w.show();
  w.txtEmp->setText("5");
  for (QCheckBox* c : {w.chkEmpleados, w.chkGestiones}) c->click();
  w.grab().save(QCoreApplication::applicationDirPath() + "/frmImpEmpresa.png");
  msgs.button(seam::Yes).button(seam::Ok);
  w.Cmdcamb->click();
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("Importación realizada correctamente."));
  EXPECT_EQ(o.destino().toStdString(), "1,2 | 1 | 3 | 11");
  EXPECT_EQ(o.e.valor("SELECT Cli_Nif FROM Clientes WHERE Cli_cod = 2").toString(), "B");
  // Each client copied is a record of this company: an identity of its own,
  // none the source's.
  const QString id = o.e.valor("SELECT Cli_RegId FROM Clientes WHERE Cli_cod = 2").toString();
  EXPECT_EQ(id.size(), 32);
  auto fuente = o.origen().query("SELECT COUNT(*) FROM Clientes WHERE Cli_RegId = ?", {id});
  EXPECT_EQ(fuente->value(0).toInt(), 0);
}

// The open company's tables are emptied and refilled: another workstation
// with it open refuses the import, naming that workstation, and nothing changes.
TEST(ImpEmpresa, OtroPuestoConLaEmpresaAbiertaLaImpide) {
  Oficina o;
  const QString antes = o.destino();
  QTemporaryDir dir;
  QProcess otro;
  otro.start(PUESTO_ABIERTA, {MMain::ConexionEmpresas, "PC02", "7", dir.filePath("sigue")});
  ASSERT_TRUE(otro.waitForReadyRead(60000));
  ASSERT_EQ(otro.readLine().trimmed(), "1");
  testing_support::ScriptedMessages msgs;
  frmImpEmpresa w;
  w.show();
  w.txtEmp->setText("5");
  msgs.button(seam::Yes).button(seam::Ok);
  w.Cmdcamb->click();
  EXPECT_EQ(msgs.last().text, "Hay equipos trabajando con la empresa: PC02");
  EXPECT_EQ(o.destino(), antes);
  QFile(dir.filePath("sigue")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(otro.waitForFinished(60000));
}

}  // namespace

// A user denied a company: the picker does not offer it, and typed it is
// refused before anything is asked or changed.
TEST(ImpEmpresa, UnaEmpresaDenegadaAlUsuarioNoEsOrigen) {
  Oficina o;
  o.e.principal().execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir, emp_nom) VALUES (5, 'E5', 0, 'CINCO'), "
                          "(6, 'E6', 0, 'SEIS')");
  db::Connection(o.e.servidor.connectionString("Rakoval"))
      .execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES ('E5', 0, 'CINCO', '', ''), "
               "('E6', 0, 'SEIS', '', '')");
  db::Connection(MMain::ConexionComun)
      .execute("INSERT INTO Permisos (emp, usu, apli, deneg) VALUES ('6', '002', 'F', 1), ('5', '002', 'C', 1)");
  MMain::CodUsuario = "002";
  const QString antes = o.destino();
  testing_support::ScriptedMessages msgs;
  frmImpEmpresa w;
  w.show();
  QStringList vistos;
  QTimer t;
  t.setInterval(10);
  QObject::connect(&t, &QTimer::timeout, [&] {
    auto* f = qobject_cast<FElegir*>(QApplication::activeModalWidget());
    if (!f || !f->isVisible()) return;
    for (int i = 0; i < f->Dbgpri()->filas(); ++i) {
      f->Dbgpri()->setRow(i);
      vistos << f->Dbgpri()->valor(0).toString();
    }
    f->Cerrar();
  });
  t.start();
  EXPECT_TRUE(w.EligeEmpresaOrigen().isEmpty());
  t.stop();
  vistos.sort();
  EXPECT_EQ(vistos, QStringList{"5"});

  w.txtEmp->setText("6");
  msgs.button(seam::Ok);
  w.Cmdcamb->click();
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, "No tiene acceso a la empresa: 6");
  EXPECT_EQ(o.destino(), antes);
  MMain::CodUsuario = "001";
}

// Two workstations on the lines of one invoice, as two processes: a line saved
// while the other workstation deletes the invoice or the line is refused and
// writes nothing (no line, text row or stock movement); the e-invoice prompt
// of a line is open with no lock held, so another workstation saves meanwhile.

#include "invoicing/window/DudereaConStockPrueba.h"
#include "support/ScriptedMessages.h"

#include <QProcess>
#include <gtest/gtest.h>

using Duderea::LineasDuderea;
using testing_support::ScriptedMessages;

namespace {

// Waits for the other workstation to end (it may have ended already).
bool termina(QProcess& p) { return p.state() == QProcess::NotRunning || p.waitForFinished(30000); }

struct DosPuestos : lineas_prueba::DudereaConStock {
  QStringList argumentos(const QStringList& resto) {
    return QStringList{MMain::ConexionEmpresas, MMain::ConexionEmpresa} + resto;
  }
  // Starts the other workstation and waits until its deletion is done but
  // not committed.
  void borraEnOtroPuesto(QProcess& p, const QStringList& accion) {
    p.start(PUESTO_PRUEBA, argumentos(accion));
    ASSERT_TRUE(p.waitForStarted(20000));
    while (!p.canReadLine()) ASSERT_TRUE(p.waitForReadyRead(30000)) << p.readAllStandardError().toStdString();
    ASSERT_EQ(p.readLine().trimmed(), "listo");
  }
};

}  // namespace

TEST(LineasPuestos, LineaDeUnaDudereaQueOtroPuestoBorraNoSeGraba) {
  // The other workstation's deletion ended before the save, or is still
  // under way when the save begins: the save waits for it and refuses.
  for (int espera : {0, 700}) {
    DosPuestos f;
    ScriptedMessages msg;
    f.l.NuevaLinea();
    f.l.c.Txtcon = "12";
    f.l.c.Txtuds = 2;
    f.l.c.txtBas = 10;
    f.l.c.txtIva = 21;
    f.l.c.txtDescrip = QString(55, 'a') + " SEGUNDA";
    f.l.c.txtDescripVisible = true;
    QProcess otro;
    f.borraEnOtroPuesto(otro, {"borra-duderea", "01", "2021", "1", QString::number(espera)});
    if (espera == 0) {
      ASSERT_TRUE(termina(otro));
    }
    msg.button(seam::Ok);
    EXPECT_FALSE(f.l.GrabaApunte()) << espera;
    ASSERT_TRUE(termina(otro));
    EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
    ASSERT_EQ(msg.asked().size(), 1u);
    EXPECT_EQ(msg.last().text, "La duderea 01/2021/1 ya no existe: se ha borrado desde otro puesto.\n\n"
                               "La línea no se ha grabado.");
    for (const char* tabla : {"CabFac", "LinFac", "LinFacAux", "FicMov"})
      EXPECT_EQ(f.cuenta(tabla), 0) << tabla << " " << espera;
    // The editor keeps what was typed.
    EXPECT_TRUE(f.l.editor.abierto);
    EXPECT_EQ(f.l.c.txtDescrip, QString(55, 'a') + " SEGUNDA");
    // The next invoice under that number starts empty.
    f.cabecera(1);
    f.l.RecalculaTotales();
    EXPECT_DOUBLE_EQ(f.valor("SELECT Fac_tot FROM CabFac").toDouble(), 0);
  }
}

TEST(LineasPuestos, LineaQueOtroPuestoBorraNoSeVuelveAGrabar) {
  // A line saved in place, and a group's line that the save re-creates.
  for (bool grupo : {false, true}) {
    DosPuestos f;
    ScriptedMessages msg;
    if (grupo) {
      f.linea(1, 12, 2, "PRIMERA", 1);
      f.linea(2, 0, 0, "SEGUNDA", 1);
    } else {
      f.linea(1, 12, 2, "PRIMERA");
    }
    f.linea(3, 0, 0, "COMENTARIO");
    ASSERT_EQ(f.cuenta("FicMov"), 1);
    f.l.SeleccionaLinea(1);
    msg.button(seam::No);  // bases not recomputed
    f.l.ModificaLinea();
    f.l.c.Txtuds = 3;
    QProcess otro;
    f.borraEnOtroPuesto(otro, {"borra-linea", "01", "2021", "1", "1", "700"});
    msg.button(seam::Ok);
    EXPECT_FALSE(f.l.GrabaApunte()) << grupo;
    ASSERT_TRUE(termina(otro));
    EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
    EXPECT_EQ(msg.last().text, "La línea ya no está en la duderea: se ha borrado desde otro puesto.\n\n"
                               "No se ha grabado.");
    EXPECT_EQ(f.cuenta("FicMov"), 0) << grupo;
    EXPECT_EQ(f.cuenta("LinFac"), 1) << grupo;  // the comment alone
    EXPECT_EQ(f.cuenta("LinFacAux"), 1) << grupo;
    // Gone before the save began: refused as well.
    f.l.ModoEdicion("B");
    f.l.SeleccionaLinea(3);
    msg.button(seam::No);
    f.l.ModificaLinea();
    f.bd().execute("DELETE FROM LinFac WHERE fac_lin = 3");
    msg.button(seam::Ok);
    EXPECT_FALSE(f.l.GrabaApunte());
    EXPECT_EQ(f.cuenta("LinFac"), 0);
    EXPECT_EQ(f.cuenta("FicMov"), 0);
  }
}

TEST(LineasPuestos, PreguntaEDudereaAbiertaSinBloquearLaEmpresa) {
  DosPuestos f;
  ScriptedMessages msg;
  MMain::ConfirmarEDuderea = true;
  f.cabecera(2);
  bool enTransaccion = true;
  int salida = -1;
  QByteArray dice;
  QString infGuardada;
  // While the prompt is open, another workstation saves a line of the company.
  Duderea::Ganchos().PideDatosEDudereaLinea = [&](RutComu::LineaDuderea& r, bool) {
    enTransaccion = f.bd().inTransaction();
    infGuardada = r.Fac_InfAdicional;
    QProcess otro;
    otro.start(PUESTO_PRUEBA, f.argumentos({"graba-linea", "01", "2021", "2"}));
    if (otro.waitForStarted(20000) && termina(otro)) {
      salida = otro.exitCode();
      dice = otro.readAllStandardOutput().trimmed();
    } else {
      otro.kill();
      otro.waitForFinished();
    }
    r.Fac_InfAdicional = "DATO";
  };
  f.l.NuevaLinea();
  f.l.c.Txtcon = "5";
  f.l.c.Txtuds = 1;
  f.l.c.txtBas = 10;
  f.l.c.txtIva = 21;
  f.l.c.Txtdes = "MIA";
  ASSERT_TRUE(f.l.GrabaApunte());
  EXPECT_FALSE(enTransaccion);
  EXPECT_EQ(salida, 0);
  EXPECT_EQ(dice, "grabada");
  EXPECT_EQ(f.cuenta("LinFac WHERE Fac_cod = 2"), 1);
  EXPECT_EQ(f.valor("SELECT Fac_InfAdicional FROM LinFac WHERE Fac_cod = 1").toString(), "DATO");

  // A modified line: the prompt shows what is stored, and its answer is written.
  f.l.ModoEdicion("B");
  f.l.SeleccionaLinea(1);
  msg.button(seam::No);
  f.l.ModificaLinea();
  f.l.c.txtBas = 20;
  ASSERT_TRUE(f.l.GrabaApunte());
  EXPECT_EQ(infGuardada, "DATO");
  EXPECT_EQ(f.cuenta("LinFac WHERE Fac_cod = 2"), 2);
  EXPECT_DOUBLE_EQ(f.valor("SELECT Fac_bas FROM LinFac WHERE Fac_cod = 1").toDouble(), 20);
}

TEST(LineasPuestos, UltimaLineaBorradaMientrasOtroPuestoAnadeUnaNoSeLlevaLaDuderea) {
  DosPuestos f;
  f.linea(1, 12, 2, "PRIMERA");
  f.l.SeleccionaLinea(1);
  // While the invoice question is open, another workstation adds a line.
  int salida = -1;
  const seam::Presenter antes = seam::setPresenter([&](const seam::Request& r) {
    if (r.text == QStringLiteral("¿Desea Borrar la Duderea Actual?")) {
      QProcess otro;
      otro.start(PUESTO_PRUEBA, f.argumentos({"graba-linea", "01", "2021", "1"}));
      if (otro.waitForStarted(20000) && termina(otro)) salida = otro.exitCode();
    }
    return seam::Answer{seam::Yes};
  });
  bool dudereaBorrada = true;
  const bool borrada = f.l.BorraLinea(&dudereaBorrada);
  seam::setPresenter(antes);
  EXPECT_TRUE(borrada);
  EXPECT_EQ(salida, 0);
  EXPECT_FALSE(dudereaBorrada);
  EXPECT_EQ(f.cuenta("CabFac"), 1);
  EXPECT_EQ(f.cuenta("LinFac"), 1);
  EXPECT_EQ(f.valor("SELECT Fac_des FROM LinFac").toString(), "OTRO PUESTO");
}

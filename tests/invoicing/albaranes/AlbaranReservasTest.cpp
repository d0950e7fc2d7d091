// Placeholders of new delivery notes across workstations, each second
// workstation a process of its own: leaving a new note deletes only this
// window's own placeholder, and saving its header writes only over it;
// placeholders a workstation left when it stopped are removed when the same
// workstation opens the window again; the note's deletion holds its header
// first, so a line saved at another workstation meanwhile never outlives it.
#include "invoicing/albaranes/AlbaranPrueba.h"
#include "invoicing/albaranes/FrmAlbaran1.h"
#include "invoicing/albaranes/FrmAlbaran1Logica.h"
#include "db/WorkTable.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "support/ProcesosPrueba.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using albaran_prueba::cabecera;
using albaran_prueba::cliente;
using albaran_prueba::fila;
using Albaranes::FrmAlbaran1Logica;
using empresa_prueba::Empresa;
using testing_support::ScriptedMessages;

namespace {

struct Reservas : ::testing::Test {
  Empresa e;
  ScriptedMessages m;
  const QString equipo = MMain::NomEquipoLimpio;
  const QString instancia = db::workTableInstance();
  void SetUp() override {
    m.allowUnscripted();
    MMain::DecimalesEmpresa = 2;
    cliente(e, 5, "CLIENTE CINCO");
    cliente(e, 6, "CLIENTE SEIS");
  }
  void TearDown() override {
    MMain::DecimalesEmpresa = 0;
    MMain::NomEquipoLimpio = equipo;
    db::setWorkTableInstance(instancia);
  }
  // Another workstation presses F2 (and saves the header for `cliente`
  // when not 0), then stops without leaving the window: the number it got.
  int otroPuesto(const QString& pc, const QString& usuario, int cli) {
    QProcess p;
    p.start(ALBARAN_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "nueva", pc, usuario,
                             QString::number(cli)});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().trimmed().toInt();
  }
  // Note 7 of client 5 (its line 1 with a long text) on the window with a
  // new line typed; a third workstation holds that long text for 2.5 s and a
  // second one runs `modo` on the note, which waits on it; meanwhile the
  // typed line is saved (`grabada`: whether it was) and both finish.
  void grabaMientrasOtroPuestoBorra(FrmAlbaran1Logica& a, QProcess& retiene, QProcess& borra, const QString& modo,
                                    bool& grabada) {
    e.bd().execute("INSERT INTO LinAlbAux (Ejer, Alb_Tipo, Alb_cod, Alb_Lin, Alb_des) VALUES (2021,'A',7,1,'uno')");
    a.TxtNAlb = 7;
    a.CargaAlbaran(QDate(2021, 3, 1));
    ASSERT_FALSE(a.AlbaranNuevo);
    a.editor.anadiendo = true;
    a.EditaLinea("A");
    a.linea.con = 0;
    a.linea.can = 1;
    a.txtDescrip = "NUEVA";
    retiene.start(ALBARAN_PUESTO,
                  {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "retiene-texto", "7", "1", "2500"});
    ASSERT_TRUE(retiene.waitForReadyRead(60000)) << retiene.readAllStandardError().toStdString();
    ASSERT_EQ(retiene.readLine().trimmed(), "retenida");
    borra.start(ALBARAN_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", modo, "7"});
    while (!borra.canReadLine())
      ASSERT_TRUE(borra.waitForReadyRead(60000)) << borra.readAllStandardError().toStdString();
    ASSERT_EQ(borra.readLine().trimmed(), "borrando");
    // The deletion under way, waiting on the long text.
    EXPECT_TRUE(procesos_prueba::EsperaBloqueados({borra.processId()}, e.bd())) << "the deletion never waited";
    grabada = a.GrabaLinea();
    ASSERT_TRUE(borra.waitForFinished(60000));
  }
  long long placeholder(int numero) { return e.cuenta("CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=? AND Cli_Cod=0", {numero}); }
  int clienteDe(int numero) {
    return e.valor("SELECT Cli_Cod FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=?", {numero}).toInt();
  }
};

// The number of a new note is range-deleted while it is on screen, and
// another workstation takes it: leaving the note, or saving its header,
// touches the other workstation's note not at all.
TEST_F(Reservas, SoloLaReservaPropiaSeBorraOSeGraba) {
  // This window reserves the next number, the number is range-deleted and
  // the other workstation takes it (saving it for `cli` when not 0).
  const auto perdida = [&](FrmAlbaran1Logica& l, int numero, int cli) {
    l.TxtNAlb = l.NAlbCrear();
    l.CargaAlbaran(QDate(2021, 3, 1));
    ASSERT_TRUE(l.ReservaPropia);
    ASSERT_EQ(l.TxtNAlb, numero);
    e.bd().execute("DELETE FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=?", {numero});
    ASSERT_EQ(otroPuesto("PC02", "", cli), numero);
  };
  FrmAlbaran1Logica a("A", "C");
  perdida(a, 1, 5);
  fila(e, "LinAlb", "A", 1, 1, "SUYA");
  a.LiberaReserva();
  EXPECT_EQ(clienteDe(1), 5);
  EXPECT_EQ(e.cuenta("LinAlb WHERE Alb_Cod=1"), 1);
  // Only a placeholder of the other workstation: it stays as well.
  FrmAlbaran1Logica b("A", "C");
  perdida(b, 2, 0);
  b.LiberaReserva();
  EXPECT_EQ(placeholder(2), 1);
  // A header saved over a placeholder that is no longer this window's goes
  // to the next free number, and says so.
  FrmAlbaran1Logica c("A", "C");
  perdida(c, 3, 5);
  c.txtDCli = "6";
  c.Txtser = "01";
  ASSERT_TRUE(c.GrabaCabecera());
  EXPECT_EQ(c.TxtNAlb, 4);
  EXPECT_EQ(clienteDe(3), 5);
  EXPECT_EQ(clienteDe(4), 6);
  EXPECT_EQ(c.LblModificado,
            QString::fromUtf8("El Albarán solicitado está siendo modificado por otro usuario. Se creará el nº 4"));
  // Its own placeholder becomes the note, without the reservation's mark;
  // who ordered it, typed in the auxiliary data before the header was
  // saved, stays.
  FrmAlbaran1Logica d("A", "C");
  d.NuevoAlbaran(QDate(2021, 3, 1));
  ASSERT_EQ(d.TxtNAlb, 5);
  EXPECT_EQ(e.cuenta("AlbReserva WHERE Alb_Tipo='A' AND Alb_Cod=5"), 1);
  EXPECT_TRUE(e.valor("SELECT Alb_PedPor FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=5").isNull());
  e.bd().execute("UPDATE CabAlb SET Alb_PedPor = 'LUISA' WHERE Alb_Tipo='A' AND Alb_Cod=5");
  d.txtDCli = "6";
  d.Txtser = "01";
  ASSERT_TRUE(d.GrabaCabecera());
  EXPECT_EQ(d.TxtNAlb, 5);
  EXPECT_EQ(clienteDe(5), 6);
  EXPECT_EQ(e.valor("SELECT Alb_PedPor FROM CabAlb WHERE Alb_Tipo='A' AND Alb_Cod=5").toString(), "LUISA");
  EXPECT_EQ(e.cuenta("AlbReserva WHERE Alb_Tipo='A' AND Alb_Cod=5"), 0);
}

// Workstations that stopped with a new note on screen: the same workstation
// (computer and user) removes its own placeholders when it opens the window;
// another workstation's, an unmarked one and those this run holds stay.
TEST_F(Reservas, LasReservasDeUnPuestoCaidoSeBorranAlAbrir) {
  MMain::NomEquipoLimpio = "PC01";
  db::setWorkTableInstance("ANA");
  FrmAlbaran1Logica viva("A", "C");
  viva.NuevoAlbaran(QDate(2021, 3, 1));
  ASSERT_EQ(viva.TxtNAlb, 1);
  ASSERT_EQ(otroPuesto("PC01", "ANA", 0), 2);   // this workstation, an earlier run
  ASSERT_EQ(otroPuesto("PC02", "ANA", 0), 3);   // another computer
  ASSERT_EQ(otroPuesto("PC01", "LUIS", 0), 4);  // another user of this computer
  cabecera(e, "CabAlb", "A", 5, 0);             // a placeholder without a mark
  fila(e, "LinAlb", "A", 2, 1, "HUERFANA");
  FrmAlbaran1Logica q("A", "C");
  EXPECT_EQ(q.BorraReservasCaidas(), 1);
  for (int n : {1, 3, 4, 5}) EXPECT_EQ(placeholder(n), 1) << n;
  EXPECT_EQ(placeholder(2), 0);
  EXPECT_EQ(e.cuenta("LinAlb WHERE Alb_Cod=2"), 0);
  // Opening the window does it.
  ASSERT_EQ(otroPuesto("PC01", "ANA", 0), 6);
  {
    FrmAlbaran1 w("A", "C");
    EXPECT_EQ(placeholder(6), 0);
    EXPECT_EQ(w.TxtCrea->text(), "6");
  }
  EXPECT_EQ(placeholder(1), 1);
  viva.LiberaReserva();
  EXPECT_EQ(placeholder(1), 0);
}

// One user runs the program twice on one computer, each a process of its own:
// the second program opens the window while the first one has a new note on
// screen, and leaves that note's placeholder. Once both have stopped without
// leaving the window (a crash), the next program of that user removes both.
TEST_F(Reservas, UnSegundoProgramaDelMismoUsuarioDejaLaReservaViva) {
  QTemporaryDir d;
  const QString sigue = d.filePath("sigue");
  // a user of this test alone: another test run's programs hold none of its run numbers
  const QString ana = "ana" + QString::number(QCoreApplication::applicationPid());
  QProcess primero;
  primero.start(ALBARAN_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "programa", "PC01", ana, sigue});
  for (const char* esperado : {"borradas 0", "1"}) {
    while (!primero.canReadLine())
      ASSERT_TRUE(primero.waitForReadyRead(60000)) << primero.readAllStandardError().toStdString();
    ASSERT_EQ(primero.readLine().trimmed(), esperado);
  }
  const auto programa = [&] {
    QProcess p;
    p.start(ALBARAN_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", "programa", "PC01", ana, "-"});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n').first().trimmed();
  };
  EXPECT_EQ(programa(), "borradas 0");
  EXPECT_EQ(placeholder(1), 1);
  EXPECT_EQ(placeholder(2), 1);
  primero.kill();
  ASSERT_TRUE(primero.waitForFinished(60000));
  EXPECT_EQ(placeholder(1), 1);
  EXPECT_EQ(programa(), "borradas 2");
  EXPECT_EQ(placeholder(2), 0);
}

// A note deleted while another workstation saves a line on it: the deletion
// holds the header before it deletes anything, so the save waits and finds
// the note gone (or, on the embedded engine, comes first and goes with the
// note); no line or long text is left without its note. The deletion is made
// to wait between its lines and its header by a third workstation holding a
// long-text row.
TEST_F(Reservas, BorradoDeNotaConLineaGrabadaDesdeOtroPuesto) {
  cabecera(e, "CabAlb", "A", 7, 5);
  fila(e, "LinAlb", "A", 7, 1, "UNO", 1, 10.25);
  fila(e, "LinAlb", "A", 7, 2, "DOS", 2, 3.335);
  FrmAlbaran1Logica a("A", "C");
  QProcess retiene, borra;
  bool grabada = false;
  grabaMientrasOtroPuestoBorra(a, retiene, borra, "borra-nota", grabada);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(retiene.waitForFinished(60000));
  EXPECT_EQ(borra.exitCode(), 0) << borra.readAllStandardError().toStdString();
  EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Cod=7"), 0);
  EXPECT_EQ(e.cuenta("LinAlb WHERE Alb_Cod=7"), 0);
  EXPECT_EQ(e.cuenta("LinAlbAux WHERE Alb_cod=7"), 0);
  if (!grabada) {
    EXPECT_EQ(m.last().text, QString::fromUtf8("El albarán 7 ya no existe: se ha borrado desde otro puesto.\n\n"
                                               "La línea no se ha grabado."));
  }
  if (e.servidor.isPostgres()) {
    EXPECT_FALSE(grabada);
  }
}

// The last line of a note deleted at one workstation while another saves a
// line on it: the note goes in the line's own transaction and only when, with
// its header held, it has no line left. The other line is either refused
// (the note went) or kept with its note; never saved and then lost with it.
TEST_F(Reservas, UltimaLineaBorradaMientrasOtroPuestoGrabaUna) {
  cabecera(e, "CabAlb", "A", 7, 5);
  fila(e, "LinAlb", "A", 7, 1, "UNO", 1, 10.25);
  FrmAlbaran1Logica a("A", "C");
  QProcess retiene, borra;
  bool grabada = false;
  grabaMientrasOtroPuestoBorra(a, retiene, borra, "borra-ultima", grabada);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(retiene.waitForFinished(60000));
  EXPECT_EQ(borra.exitCode(), 0) << borra.readAllStandardError().toStdString();
  const QByteArray dice = borra.readAllStandardOutput().trimmed();
  if (grabada) {
    // The new line came first: the deleted line went alone.
    EXPECT_EQ(dice, "queda");
    EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Cod=7"), 1);
    EXPECT_EQ(e.cuenta("LinAlb WHERE Alb_Cod=7"), 1);
    EXPECT_EQ(e.cuenta("LinAlb WHERE Alb_Cod=7 AND Alb_des='NUEVA'"), 1);
  } else {
    EXPECT_EQ(dice, "borrada");
    EXPECT_EQ(m.last().text, QString::fromUtf8("El albarán 7 ya no existe: se ha borrado desde otro puesto.\n\n"
                                               "La línea no se ha grabado."));
    EXPECT_EQ(e.cuenta("CabAlb WHERE Alb_Cod=7"), 0);
    EXPECT_EQ(e.cuenta("LinAlb WHERE Alb_Cod=7"), 0);
    EXPECT_EQ(e.cuenta("LinAlbAux WHERE Alb_cod=7"), 0);
  }
  // On the server the deletion holds the header before the save asks for it.
  if (e.servidor.isPostgres()) {
    EXPECT_FALSE(grabada);
  }
}

}  // namespace

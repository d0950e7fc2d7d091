// Two workstations write form 620 at once on one company, on both engines:
// every transfer stamped as sent is in a file that was written, and no
// half-written file is left.

#include "Modelo620Prueba.h"
// The workstations are processes of taxforms_puesto.
#define PUESTO_TRAFICO PUESTO_MODELO620
#include "traffic/PuestosTrafico.h"
#include "traffic/platform/FormatoGA.h"

#include <QDir>

#include <csignal>

namespace {

using namespace modelo620;

// Three marked transfers and the workstations' folder with its settings.
void prepara(Datos& d, trafico_prueba::Puestos& p) {
  d.tresTransferencias();
  // The transfer file's sections, which the workstations write for real,
  // need the traffic office of each transfer.
  d.bd().execute("UPDATE DocTrans SET Trans_CPro = '36'");
  Ficini::GrabarValorIni("Plataforma", "NifDesarrollador", "A11111111", p.carpeta.path() + "/IniTor.ini");
  QDir().mkpath(p.carpeta.path() + "/salida");
}

// What shows case file `n` in a file of that kind.
QByteArray marca(const QString& tipo, int n) {
  return tipo == "xml" ? QByteArray("<NUMERO_EXPEDIENTE>") + QByteArray::number(n) + "</NUMERO_EXPEDIENTE>"
                       : QByteArray("A1111111133333333P") + QByteArray::number(n) + "\r\n";
}

TEST(DosPuestosModelo620, EveryStampedTransferIsInAWrittenFile) {
  for (const char* tipo : {"xml", "imp"}) {
    SCOPED_TRACE(tipo);
    Datos d;
    trafico_prueba::Puestos p;
    prepara(d, p);
    for (int i = 0; i < 2; ++i) p.arranca(tipo, MMain::ConexionCOMUN);
    ASSERT_TRUE(p.listos());
    p.sigue();
    const QStringList nombres = p.termina();
    QString mensajes;
    for (auto& q : p.p) mensajes += QString::fromUtf8(q->readAllStandardError());
    QStringList escritos = nombres;
    escritos.removeAll("fallido");
    ASSERT_FALSE(escritos.isEmpty()) << nombres.join(", ").toStdString() << "\n" << mensajes.toStdString();
    QStringList enCarpeta = QDir(p.carpeta.path() + "/salida").entryList(QDir::Files, QDir::Name);
    escritos.sort();
    EXPECT_EQ(enCarpeta, escritos);
    EXPECT_EQ(d.estados(), "EEE");
    for (int n : {201, 202, 203}) {
      int veces = 0;
      for (const QString& f : escritos) veces += lee(p.carpeta.path() + "/salida/" + f).count(marca(tipo, n)) > 0 ? 1 : 0;
      EXPECT_GE(veces, 1) << n;
      // Written by one only, unless the second started after the first had finished.
      if (nombres.contains("fallido")) {
        EXPECT_EQ(veces, 1) << n;
      }
    }
  }
}

// The second workstation selects while the first one has not written yet:
// whichever commits second finds every transfer taken, leaves it out and
// writes no file; each transfer is in one file only.
TEST(DosPuestosModelo620, TwoDesksThatSelectedTogetherWriteEachTransferOnce) {
  for (const char* tipo : {"xml", "imp"}) {
    SCOPED_TRACE(tipo);
    Datos d;
    trafico_prueba::Puestos p;
    prepara(d, p);
    for (int i = 0; i < 2; ++i) p.arranca(tipo, MMain::ConexionCOMUN, {"espera"});
    ASSERT_TRUE(p.listos());
    for (auto& q : p.p) q->readLine();
    p.sigue();
    ASSERT_TRUE(p.listos());  // both have read their selection
    QFile(p.carpeta.path() + "/sigue2").open(QIODevice::WriteOnly);
    const QStringList nombres = p.termina();
    EXPECT_EQ(nombres.count("fallido"), 1) << nombres.join(", ").toStdString();
    const QStringList enCarpeta = QDir(p.carpeta.path() + "/salida").entryList(QDir::Files);
    ASSERT_EQ(enCarpeta.size(), 1);
    const QByteArray b = lee(p.carpeta.path() + "/salida/" + enCarpeta[0]);
    for (int n : {201, 202, 203}) EXPECT_EQ(b.count(marca(tipo, n)), 1) << n;
    EXPECT_EQ(d.estados(), "EEE");
  }
}

// Killed between its commit and the file's placement: the transfers are
// stamped and their file is the private one; the next run places it whole,
// asks nothing, and the books and the folder agree.
TEST(DosPuestosModelo620, ARunKilledBeforeItsPlacementIsPlacedByTheNext) {
  for (const char* tipo : {"xml", "imp"}) {
    SCOPED_TRACE(tipo);
    Datos d;
    trafico_prueba::Puestos p;
    prepara(d, p);
    p.arranca(tipo, MMain::ConexionCOMUN, {"colocando"});
    ASSERT_TRUE(p.listos());
    p.p[0]->readLine();
    p.sigue();
    ASSERT_TRUE(p.listos());
    ASSERT_EQ(p.p[0]->readLine().trimmed(), QByteArray("parado"));
    ::kill(pid_t(p.p[0]->processId()), SIGKILL);
    p.p[0]->waitForFinished();
    p.p.clear();
    const QString salida = p.carpeta.path() + "/salida";
    EXPECT_EQ(QDir(salida).entryList(QDir::Files), QStringList());
    EXPECT_EQ(d.estados(), "EEE");

    testing_support::ScriptedMessages msg;
    msg.allowUnscripted();
    EXPECT_TRUE(FormatoGA::AsientaRestos(salida));
    const QStringList enCarpeta = QDir(salida).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(enCarpeta.size(), 1) << enCarpeta.join(", ").toStdString();
    // Nothing asked; the user is told which file took its name.
    ASSERT_EQ(msg.asked().size(), 1u);
    EXPECT_EQ(msg.last().style & 7, 0);
    EXPECT_TRUE(msg.last().text.contains(enCarpeta[0])) << msg.last().text.toStdString();
    const QByteArray b = lee(salida + "/" + enCarpeta[0]);
    for (int n : {201, 202, 203}) EXPECT_EQ(b.count(marca(tipo, n)), 1) << n;
    EXPECT_EQ(d.valor("SELECT COUNT(*) FROM FicSal").toInt(), 0);
  }
}

}  // namespace

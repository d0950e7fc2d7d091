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

// Killed with -9 between its commit and the file's placement: the transfers
// are stamped and their file is the private one; the next run places it
// whole, asks nothing, and the books and the folder agree. Killed just
// before its commit (or the box file, which records nothing in the books,
// before its placement): nothing is stamped, the next settling removes the
// private file without a word and the next run writes every transfer once.
TEST(DosPuestosModelo620, ARunKilledBeforeItsPlacementIsSettledByTheBooks) {
  const struct {
    const char* tipo;
    const char* paso;
    bool confirmado;
  } casos[] = {{"xml", "colocando", true},
               {"imp", "colocando", true},
               {"xml", "commit", false},
               {"imp", "commit", false},
               {"casillas", "colocando", false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.tipo) + " " + caso.paso);
    const QString tipo = caso.tipo;
    Datos d;
    trafico_prueba::Puestos p;
    prepara(d, p);
    p.arranca(tipo, MMain::ConexionCOMUN, {caso.paso});
    ASSERT_TRUE(p.listos());
    p.p[0]->readLine();
    p.sigue();
    ASSERT_TRUE(p.listos());
    ASSERT_EQ(p.p[0]->readLine().trimmed(), QByteArray("parado")) << p.p[0]->readAllStandardError().toStdString();
    ::kill(pid_t(p.p[0]->processId()), SIGKILL);
    p.p[0]->waitForFinished();
    p.p.clear();
    const QString salida = p.carpeta.path() + "/salida";
    EXPECT_EQ(QDir(salida).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(salida).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(d.estados(), caso.confirmado ? "EEE" : "---");

    testing_support::ScriptedMessages msg;
    msg.allowUnscripted();
    EXPECT_TRUE(FormatoGA::AsientaRestos(salida));
    QStringList enCarpeta = QDir(salida).entryList(QDir::Files | QDir::Hidden);
    if (caso.confirmado) {
      ASSERT_EQ(enCarpeta.size(), 1) << enCarpeta.join(", ").toStdString();
      // Nothing asked; the user is told which file took its name.
      ASSERT_EQ(msg.asked().size(), 1u);
      EXPECT_EQ(msg.last().style & 7, 0);
      EXPECT_TRUE(msg.last().text.contains(enCarpeta[0])) << msg.last().text.toStdString();
    } else {
      EXPECT_EQ(enCarpeta, QStringList());
      EXPECT_EQ(msg.asked().size(), 0u);
      // The next run writes them.
      p.arranca(tipo, MMain::ConexionCOMUN);
      ASSERT_TRUE(p.listos());
      p.p[0]->readLine();
      p.sigue();
      const QStringList r = p.termina();
      ASSERT_NE(r, QStringList{"fallido"});
      enCarpeta = QDir(salida).entryList(QDir::Files | QDir::Hidden);
      ASSERT_EQ(enCarpeta, r);
    }
    const QByteArray b = lee(salida + "/" + enCarpeta[0]);
    if (tipo == "casillas") {
      EXPECT_TRUE(b.trimmed().endsWith("</documentos>"));
      EXPECT_EQ(b.count("<documento>"), 3);
    } else {
      for (int n : {201, 202, 203}) EXPECT_EQ(b.count(marca(tipo, n)), 1) << n;
      EXPECT_EQ(d.estados(), "EEE");
    }
    EXPECT_EQ(d.valor("SELECT COUNT(*) FROM FicSal").toInt(), 0);
  }
}

}  // namespace

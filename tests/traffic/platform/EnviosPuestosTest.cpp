// Platform files where two workstations or a stopped run meet them (processes
// of PUESTO_TRAFICO on one office, both engines): two desks sending one range
// at once put each case file in one file; a run killed with -9 at each step
// leaves no file under a final name that the books do not know, and the next
// run sends each case file once; while a run's warning waits, another
// workstation saves what the run touched.

#include "../DatosVehiculoPrueba.h"
#include "../PuestosTrafico.h"
#include "ini/Ficini.h"
#include "traffic/platform/ExpGestLogica.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

namespace {

using namespace ExpGestLogica;

struct Envios : datos_vehiculo::Datos {
  Envios() {
    principal().execute(
        "INSERT INTO Repres (rep_emp, rep_NProf, Rep_NomProf, rep_ProvProf, Rep_CProvProf, Rep_NifProf, REP_TEL, "
        "Rep_Nom) VALUES (7, 123, 'GESTOR UNO', 'PONTEVEDRA', '36', '33333333P', '986000000', 'PRESENTADOR')");
    comun().execute("INSERT INTO Provincias (Cod, Des, Cla) VALUES ('36', 'PONTEVEDRA', 'PO')");
    persona("11111111H", 0, "GARCIA", "LOPEZ", "ANA");
    cliente(1, "11111111H");
    persona("22222222J", 0, "PEREZ & HIJOS", "", "LUIS");  // its "&" warns
    cliente(2, "22222222J");
  }
  // `n` case files of a kind from `primero` on, in state 3 and marked for the
  // export, presented on 10/03/2021.
  void casos(int tipo, int primero, int n, int cli = 1) {
    const QDate d(2021, 3, 10);
    for (int i = primero; i < primero + n; ++i) {
      const QString placa = QString("%1BCD").arg(i, 4, 10, QChar('0'));
      expediente(i, cli, 30, placa);
      bd().execute("UPDATE Expedien SET Exp_est = 3, Marca = 1 WHERE Exp_num = ?", {i});
      coche(placa);
      if (tipo == Matriculacion) {
        matriculacion(i, placa, d, d);
        bd().execute("UPDATE DocMat SET Mat_CPro = '36', Mat_Tasa = 'T1' WHERE Mat_Exp = ?", {i});
      } else if (tipo == Transferencia) {
        traspaso(i, placa, d, d);
        bd().execute("UPDATE DocTrans SET Trans_CPro = '36', Trans_Tasa = 'T1' WHERE Trans_Exp = ?", {i});
      } else if (tipo == Baja) {
        baja(i, placa, d);
        bd().execute("UPDATE DocBaja SET Baja_CPro = '36', Baja_Tasa = 'T1' WHERE Baja_Exp = ?", {i});
      } else {
        bd().execute("INSERT INTO DocSolDat (Sol_Exp, Sol_Fecha, Sol_Tasa, Sol_PrimDat, Sol_SegDat) "
                     "VALUES (?, ?, 'T1', '0', ?)",
                     {i, datos_vehiculo::dia(d), placa});
      }
    }
  }
  QString estado(int exp) {
    auto rs = bd().query("SELECT Exp_est, Marca FROM Expedien WHERE Exp_num = ?", {exp});
    return QString("%1 %2").arg(rs->value(0).toInt()).arg(rs->value(1).toInt());
  }
};

// The case numbers the files of a folder carry, in order, each time it stands.
QList<int> expedientesEn(const QString& carpeta) {
  static const QRegularExpression numero("<(?:NUMERO_EXPEDIENTE|numerodocumento)>(\\d+)<");
  QList<int> r;
  for (const QString& f : QDir(carpeta).entryList(QDir::Files)) {
    QFile fichero(carpeta + "/" + f);
    if (!fichero.open(QIODevice::ReadOnly)) continue;
    const QString texto = QString::fromLatin1(fichero.readAll());
    for (auto m = numero.globalMatch(texto); m.hasNext();) r << m.next().captured(1).toInt();
  }
  std::sort(r.begin(), r.end());
  return r;
}

QList<int> desde(int primero, int n) {
  QList<int> r;
  for (int i = primero; i < primero + n; ++i) r << i;
  return r;
}

void ponNif(trafico_prueba::Puestos& p) {
  Ficini::GrabarValorIni("Plataforma", "NifDesarrollador", "A11111111", p.carpeta.path() + "/IniTor.ini");
}

// Waits until the workstation printed that line.
bool esperaLinea(QProcess& q, const QByteArray& linea) {
  QByteArray visto;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 60000) {
    if (!q.canReadLine() && !q.waitForReadyRead(1000)) continue;
    while (q.canReadLine()) {
      visto = q.readLine().trimmed();
      if (visto == linea) return true;
    }
  }
  return false;
}

TEST(EnviosPuestos, TwoDesksSendingOneRangeSendEachCaseFileOnce) {
  Envios o;
  const std::pair<int, int> tipos[] = {{Baja, 100}, {Matriculacion, 200}, {Transferencia, 300}, {SolicitudDatos, 400}};
  for (const auto& [tipo, primero] : tipos) o.casos(tipo, primero, 20);
  // A case file outside states 0, 3 and 4 keeps its mark when sent: the two
  // desks still send it once.
  o.bd().execute("UPDATE Expedien SET Exp_est = 5 WHERE Exp_num IN (105, 205, 305)");
  for (const auto& [tipo, primero] : tipos) {
    SCOPED_TRACE(tipo);
    trafico_prueba::Puestos p;
    ponNif(p);
    for (int i = 0; i < 2; ++i) p.arranca("envia", QString::number(tipo), {MMain::ConexionCOMUN});
    ASSERT_TRUE(p.listos());
    p.sigue();
    const QStringList r = p.termina();
    EXPECT_TRUE(r.contains("escrito")) << r.join(",").toStdString();
    EXPECT_EQ(expedientesEn(p.carpeta.path() + "/salida"), desde(primero, 20));
    // No private file stays behind.
    EXPECT_EQ(QDir(p.carpeta.path() + "/salida").entryList({".*.parcial"}, QDir::Files | QDir::Hidden),
              QStringList());
  }
  for (int i : {100, 119, 200, 219, 300, 319}) EXPECT_EQ(o.estado(i), "6 0") << i;
  for (int i : {105, 205, 305}) EXPECT_EQ(o.estado(i), "5 1") << i;
  EXPECT_EQ(o.estado(400), "3 0");
}

// Killed before its unit of work, while writing, just before the commit,
// between the commit and the placement and (a de-registration with a
// warning) while a warning after the commit waits: no final name but that of
// a committed run. The next run asks nothing: the books settle the folder
// (the committed file placed, the other removed) and what is left marked goes
// once. The data-request file's run too.
TEST(EnviosPuestos, ARunKilledAtEachStepLeavesNoUnknownFileAndTheNextSendsOnce) {
  struct Paso {
    int tipo;
    const char* nombre;
    bool confirmado;  // the books took the case files before the kill
    bool colocado;    // and the file had its name
  };
  const Paso pasos[] = {{Baja, "antes", false, false},          {Baja, "escribiendo", false, false},
                        {Baja, "commit", false, false},         {Baja, "colocando", true, false},
                        {Baja, "tras", true, true},             {SolicitudDatos, "antes", false, false},
                        {SolicitudDatos, "escribiendo", false, false}, {SolicitudDatos, "commit", false, false},
                        {SolicitudDatos, "colocando", true, false}};
  for (const Paso& paso : pasos) {
    SCOPED_TRACE(std::to_string(paso.tipo) + " " + paso.nombre);
    Envios o;
    o.casos(paso.tipo, 100, 2, 2);
    o.casos(paso.tipo, 102, 1);
    const QString enviado = paso.tipo == Baja ? "6 0" : "3 0";
    const QString patron = paso.tipo == Baja ? "Baja_*.ga.xml" : "Antecedentes_*.xml";
    trafico_prueba::Puestos p;
    ponNif(p);
    const QString salida = p.carpeta.path() + "/salida";
    p.arranca("envia", QString::number(paso.tipo), {MMain::ConexionCOMUN, paso.nombre});
    ASSERT_TRUE(p.listos());
    p.p[0]->readLine();
    p.sigue();
    ASSERT_TRUE(esperaLinea(*p.p[0], "parado")) << p.p[0]->readAllStandardError().toStdString();
    ::kill(pid_t(p.p[0]->processId()), SIGKILL);
    p.p[0]->waitForFinished();
    p.p.clear();

    EXPECT_EQ(QDir(salida).entryList({patron}, QDir::Files).size(), paso.colocado ? 1 : 0);
    for (int i : {100, 101, 102}) EXPECT_EQ(o.estado(i), paso.confirmado ? enviado : "3 1") << i;

    // The next run: nothing asked; what the books still hold marked goes once.
    p.arranca("envia", QString::number(paso.tipo), {MMain::ConexionCOMUN});
    ASSERT_TRUE(p.p[0]->waitForFinished(120000));
    const QString avisos = QString::fromUtf8(p.p[0]->readAllStandardError());
    EXPECT_EQ(p.p[0]->exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(p.p[0]->readAllStandardOutput()).trimmed().split('\n').last(),
              paso.confirmado ? "fallido" : "escrito");
    EXPECT_FALSE(avisos.contains(QString::fromUtf8("¿"))) << avisos.toStdString();
    EXPECT_EQ(QDir(salida).entryList({patron}, QDir::Files).size(), 1);
    EXPECT_EQ(QDir(salida).entryList({".*.parcial"}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(expedientesEn(salida), desde(100, 3));
    for (int i : {100, 101, 102}) EXPECT_EQ(o.estado(i), enviado) << i;
    EXPECT_EQ(o.valor("SELECT COUNT(*) FROM FicSal").toInt(), 0);
  }
}

// While the run's warning waits (after its commit), another workstation
// saves an unrelated client, a case file the run has written and a person of
// the address register, each at once.
TEST(EnviosPuestos, WhileARunsWarningWaitsAnotherWorkstationSaves) {
  Envios o;
  o.casos(Baja, 100, 2, 2);
  o.cliente(9, "99999999R");
  trafico_prueba::Puestos p;
  ponNif(p);
  p.arranca("envia", QString::number(Baja), {MMain::ConexionCOMUN, "aviso"});
  ASSERT_TRUE(p.listos());
  p.sigue();
  while (!QFile::exists(p.carpeta.path() + "/aviso")) QThread::msleep(20);
  const int antes = o.bd().commandTimeout();
  o.bd().setCommandTimeout(5);
  o.principal().setCommandTimeout(5);
  QElapsedTimer t;
  t.start();
  EXPECT_NO_THROW({
    db::Transaction a(o.bd());
    o.bd().execute("UPDATE Clientes SET Cli_Sexo = 'M' WHERE Cli_cod = 9");
    o.bd().execute("UPDATE Expedien SET Exp_des = 'OTRO PUESTO' WHERE Exp_num = 100");
    a.commit();
    db::Transaction b(o.principal());
    o.principal().execute("UPDATE Rakoval.dbo.DirCon SET Dir_tel = '986111111' WHERE Dir_Nif = '22222222J'");
    b.commit();
  });
  EXPECT_LT(t.elapsed(), 5000);
  o.bd().setCommandTimeout(antes);
  o.principal().setCommandTimeout(antes);
  QFile(p.carpeta.path() + "/sigue2").open(QIODevice::WriteOnly);
  EXPECT_EQ(p.termina(), QStringList{"escrito"});
  EXPECT_EQ(expedientesEn(p.carpeta.path() + "/salida"), desde(100, 2));
  EXPECT_EQ(o.valor("SELECT Exp_des FROM Expedien WHERE Exp_num = 100").toString(), "OTRO PUESTO");
}

}  // namespace

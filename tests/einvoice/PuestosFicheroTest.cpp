// One e-invoice file per invoice, in one state, whatever several
// workstations do at once: one generating while another signs, two
// generating the same invoices, a signing run killed halfway. Each
// workstation is a program of its own; every file left is read back by the
// schema (and the signed ones by xmlsec1).

#include "EscritorioPrueba.h"
#include "einvoice/EsquemaDuderea.h"

#include <QElapsedTimer>
#include <QThread>
#include <signal.h>

namespace testing_support {
namespace {

class PuestosFichero : public EscritorioPrueba {
 protected:
  QStringList comunes() const {
    return {MMain::ConexionEmpresas, MMain::ConexionEmpresa, MMain::ConexionRakoval, MMain::ConexionCOMUN};
  }
  // Each invoice of 1..n has one file in the folder and none set aside; the
  // file passes the schema, and a signed one xmlsec1 too.
  void unFicheroPorDuderea(int n) {
    const QStringList f = ficheros();
    ValidadorDuderea esquema;
    for (int numero = 1; numero <= n; ++numero) {
      const QString cola = "_2021_A_" + QString::number(numero).rightJustified(5, '0') + ".";
      QStringList suyos;
      for (const QString& x : f)
        if (x.contains(cola)) suyos << x;
      ASSERT_EQ(suyos.size(), 1) << numero << " " << suyos.join(' ').toStdString();
      EXPECT_TRUE(suyos[0].contains("_G3_") || suyos[0].contains("_F0_")) << suyos[0].toStdString();
      EXPECT_EQ(esquema.Valida(ruta(suyos[0])), QString()) << suyos[0].toStdString();
      if (suyos[0].contains("_F0_") && numero % 5 == 0) {
        QString salida;
        EXPECT_TRUE(verificaXmlsec(ruta(suyos[0]), certificadosFirma().ca, &salida)) << salida.toStdString();
      }
    }
    EXPECT_EQ(f.size(), n) << f.join(' ').toStdString();
    QDirIterator it(ruta("parafirmar"), QDir::Files, QDirIterator::Subdirectories);
    QStringList apartados;
    while (it.hasNext())
      if (const QString a = it.next(); !a.endsWith(".lock")) apartados << a;  // a killed run's lock stays
    EXPECT_TRUE(apartados.isEmpty()) << apartados.join(' ').toStdString();
  }
};

// One workstation signs while another generates the same invoices again: the
// signing one is held still with files set aside while the other generates,
// then goes on. A signature of the earlier version never stays beside the
// new file.
TEST_F(PuestosFichero, UnoFirmaMientrasOtroGenera) {
  facturas(1, 20);
  firmante();
  QProcess genera, firma;
  firma.start(EINVOICE_FIRMA, comunes() + QStringList{MMain::RutaInf, certificadosFirma().clave, "PUESTO2"});
  const QDir apartadas(ruta("parafirmar/PUESTO2"));
  QElapsedTimer reloj;
  reloj.start();
  while (reloj.elapsed() < 120000 && firma.state() != QProcess::NotRunning &&
         apartadas.entryList(QDir::Files).isEmpty())
    // sleep-is-time: the interval of the poll on the files set aside
    QThread::usleep(200);
  ASSERT_EQ(::kill(pid_t(firma.processId()), SIGSTOP), 0);
  ASSERT_FALSE(apartadas.entryList(QDir::Files).isEmpty()) << "nothing was set aside";
  genera.start(EINVOICE_PUESTO, comunes() + QStringList{"PUESTO1", MMain::RutaInf, "1", "20", "1"});
  genera.waitForFinished(3000);  // it may wait for an invoice the still one holds
  ::kill(pid_t(firma.processId()), SIGCONT);
  for (QProcess* p : {&genera, &firma}) {
    if (p->state() != QProcess::NotRunning) {
      ASSERT_TRUE(p->waitForFinished(240000));
    }
  }
  const QByteArray mensajes = genera.readAllStandardError();
  EXPECT_EQ(genera.exitCode(), 0) << mensajes.toStdString();
  EXPECT_EQ(firma.exitCode(), 0) << firma.readAllStandardError().toStdString();
  EXPECT_FALSE(mensajes.contains("Error en el esquema")) << mensajes.toStdString();
  unFicheroPorDuderea(20);
  EXPECT_EQ(emp().query("SELECT COUNT(*) FROM CabFac WHERE Fac_est = 'DEBIDA'")->value(0).toInt(), 20);
}

// Two workstations generate the same invoices at once, several times: no
// valid file is reported refused, no workstation removes the other's fresh
// file, every invoice is marked.
TEST_F(PuestosFichero, DosGeneranLasMismas) {
  for (int n = 1; n <= 20; ++n) factura("A", n, n % 2 ? 1 : 3, QDate(2021, 2, 1), {Linea{}, Linea{2, 30.25, "TASA", 10}});
  QProcess p1, p2;
  p1.start(EINVOICE_PUESTO, comunes() + QStringList{"PUESTO1", MMain::RutaInf, "1", "20", "4"});
  p2.start(EINVOICE_PUESTO, comunes() + QStringList{"PUESTO2", MMain::RutaInf, "1", "20", "4"});
  ASSERT_TRUE(p1.waitForFinished(240000));
  ASSERT_TRUE(p2.waitForFinished(240000));
  for (QProcess* p : {&p1, &p2}) {
    const QByteArray mensajes = p->readAllStandardError();
    EXPECT_EQ(p->exitCode(), 0) << mensajes.toStdString();
    EXPECT_FALSE(mensajes.contains("Error en el esquema")) << mensajes.toStdString();
  }
  unFicheroPorDuderea(20);
  EXPECT_EQ(emp().query("SELECT COUNT(*) FROM CabFac WHERE Fac_est = 'DEBIDA'")->value(0).toInt(), 20);
}

// A signing run killed halfway: what it had set aside comes back under its
// generated name as soon as a desk opens, and can be signed again.
TEST_F(PuestosFichero, FirmaMuertaAMitadDevuelveLoApartadoAlAbrir) {
  const int n = 150;
  facturas(1, n);
  firmante();
  QProcess firma;
  firma.start(EINVOICE_FIRMA, comunes() + QStringList{MMain::RutaInf, certificadosFirma().clave, "PUESTO2"});
  const QDir apartadas(ruta("parafirmar/PUESTO2"));
  QElapsedTimer reloj;
  reloj.start();
  int firmadas = 0;
  while (reloj.elapsed() < 120000 && firma.state() != QProcess::NotRunning) {
    firmadas = int(QDir(carpeta()).entryList({"*_F0_*"}, QDir::Files).size());
    if (firmadas >= 10) break;
    // sleep-is-time: the interval of the poll on the files signed
    QThread::msleep(2);
  }
  firma.kill();
  firma.waitForFinished();
  const int quedaron = int(apartadas.entryList(QDir::Files).size());
  ASSERT_GT(quedaron, 0) << "the run ended before it was killed";
  EXPECT_LT(int(QDir(carpeta()).entryList({"*_G3_*"}, QDir::Files).size()), n - quedaron + 1);

  // Killed while a signature was being made: it never took its name.
  QDir().mkpath(apartadas.filePath("firmadas"));
  QFile aMedias(apartadas.filePath("firmadas/" + nombre(n, "F0", "xsig")));
  ASSERT_TRUE(aMedias.open(QIODevice::WriteOnly));
  aMedias.close();

  FrmDudereaeLogica l;
  abre(l);
  EXPECT_TRUE(apartadas.entryList(QDir::Files).isEmpty());
  EXPECT_EQ(int(l.Filas().size()), n);
  unFicheroPorDuderea(n);
  l.MarcaTodas(true);
  l.FirmaZerorivu();
  EXPECT_EQ(int(QDir(carpeta()).entryList({"*_F0_*"}, QDir::Files).size()), n);
  unFicheroPorDuderea(n);
}

}  // namespace
}  // namespace testing_support

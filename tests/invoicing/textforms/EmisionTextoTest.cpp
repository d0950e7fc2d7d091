// Emission through the invoice text layouts: the work table as emission builds
// it feeds the layouts, and only the invoices written are marked and posted.
#include "invoicing/emission/EmisionFixture.h"
#include "collections/Enganches.h"
#include "invoicing/textforms/FormatfacTexto.h"
#include "paths/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>

using testing_support::EmisionPrueba;
using testing_support::Linea;

namespace {

class EmisionTexto : public EmisionPrueba {
 protected:
  void TearDown() override {
    collections::Ganchos() = {};
    EmisionPrueba::TearDown();
  }
  QString estado(int numero) {
    auto rs = emp().query("SELECT Fac_est FROM CabFac WHERE Serie = 'A' AND Fac_cod = ?", {numero});
    return TorRCom::TextoNoNulo(rs->value(0));
  }
  testing_support::ScriptedMessages mensajes;
};

TEST_F(EmisionTexto, SoloSeMarcanLasZerorivuEscritas) {
  factura("A", 1, 1, QDate(2021, 2, 1), std::vector<Linea>(17));
  factura("A", 2, 1, QDate(2021, 2, 1), {Linea{}, Linea{}});
  MMain::ContabilizarAlEmitir = true;
  QStringList contabilizadas;
  Emitir::Ganchos().Contabiliza = [&](const QString& t) {
    auto rs = emp().query("SELECT Fac_Cod FROM " + t);
    for (; !rs->eof(); rs->moveNext()) contabilizadas << rs->value(0).toString();
  };
  QString vista;
  collections::Ganchos().VistaPreviaRecibos = [&](const QString& r) { vista = r; };
  mensajes.button(seam::Ok);
  Emitir::EmiteZerorivu(peticion("F4"));
  EXPECT_EQ(mensajes.last().text,
            QString::fromUtf8("La duderea Nº: 1 excede de 16 lineas, no se puede imprimir con este formato"));
  EXPECT_EQ(vista, Formatfac::FicheroImpresion("F4"));
  EXPECT_EQ(estado(1), "");
  EXPECT_EQ(estado(2), "DEBIDA");
  EXPECT_EQ(contabilizadas, QStringList{"2"});
  // The work table's columns reach the layout: client, number, line amounts.
  QFile f(vista);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> l = f.readAll().split('\n');
  ASSERT_GE(l.size(), 48);
  EXPECT_EQ(l[18].trimmed(), "A/0000002          11111111H");
  EXPECT_EQ(l[22].mid(9, 35).trimmed(), "HONORARIOS");
  EXPECT_EQ(l[22].mid(62, 11), "     100,00");
  MMain::ContabilizarAlEmitir = false;
}

// Every one of the 23 invoice text layouts emits through the driver as the
// program wires it: the print file of its code is shown and the invoice is
// marked; no layout is refused as missing.
TEST_F(EmisionTexto, CadaFormatoDeTextoSeEmite) {
  const QStringList codigos = {"F4",  "F5",   "F12",  "F28",  "F29",  "F37",  "F43",  "F45",
                               "F55", "F58",  "F65",  "F66",  "F67",  "F68",  "F72",  "F73",
                               "F121", "F168", "F169", "F173", "F178", "F673", "F699"};
  QString vista;
  collections::Ganchos().VistaPreviaRecibos = [&](const QString& r) { vista = r; };
  mensajes.allowUnscripted();
  for (int i = 0; i < codigos.size(); ++i) {
    const QString& c = codigos[i];
    ASSERT_TRUE(Emitir::EsFacturaTexto(c));
    factura("A", i + 1, 1, QDate(2021, 2, 1), {Linea{}, Linea{}});
    vista.clear();
    const std::size_t antes = mensajes.asked().size();
    Emitir::EmiteZerorivu(peticion(c, QString::number(i + 1), QString::number(i + 1)));
    for (std::size_t k = antes; k < mensajes.asked().size(); ++k)
      EXPECT_FALSE(mensajes.asked()[k].text.contains(QString::fromUtf8("no está disponible")))
          << c.toStdString() << ": " << mensajes.asked()[k].text.toStdString();
    EXPECT_EQ(vista, Formatfac::FicheroImpresion(c)) << c.toStdString();
    EXPECT_GT(QFileInfo(Formatfac::FicheroImpresion(c)).size(), 0) << c.toStdString();
    EXPECT_EQ(estado(i + 1), "DEBIDA") << c.toStdString();
  }
}

}  // namespace

// Two workstations emitting text invoices at once, the second one this test
// program run again as a separate process (EmisionTextoHijo, only when asked):
// each prints only its own series and both series end up marked.
namespace {

// Emits series `serie` in F4 ten times; the number of print files that held
// anything but that series' five invoices, or that were not shown.
int emiteTextoVariasVeces(const QString& serie) {
  int errores = 0, vistas = 0;
  collections::Ganchos().VistaPreviaRecibos = [&](const QString& ruta) {
    ++vistas;
    QFile f(ruta);
    const QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const QByteArray otra = serie == "A" ? "B/000" : "A/000";
    bool bien = b.count("\r\n") == 5 * 48 && !b.contains(otra);
    for (int n = 1; n <= 5; ++n) bien = bien && b.contains((serie + "/000000" + QString::number(n)).toLatin1());
    if (!bien) ++errores;
  };
  for (int i = 0; i < 10; ++i) {
    Emitir::Peticion p;
    p.formato = "F4";
    p.facturaDesde = "1";
    p.facturaHasta = "100";
    p.serie = serie;
    p.fechaDesde = "01/01/2021";
    p.fechaHasta = "31/12/2021";
    Emitir::EmiteZerorivu(p);
  }
  collections::Ganchos() = {};
  return errores + (10 - vistas);
}

}  // namespace

TEST_F(EmisionTexto, DosPuestosImprimenALaVez) {
  for (const char* s : {"A", "B"})
    for (int n = 1; n <= 5; ++n) factura(s, n, 1, QDate(2021, 3, 1), {Linea{}, Linea{}});
  Emitir::LlenaRecibos(peticion("R3"));  // the server's text domains, created once
  QTemporaryDir raiz;
  QProcess hijo;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVAN_TEXTO_PUESTO", "PC02");
  env.insert("MORVAN_TEXTO_RAIZ", raiz.path());
  env.insert("MORVAN_TEXTO_EMPRESAS", MMain::ConexionEmpresas);
  env.insert("MORVAN_TEXTO_RAKOVAL", MMain::ConexionRakoval);
  env.insert("MORVAN_TEXTO_EMPRESA", MMain::ConexionEmpresa);
  hijo.setProcessEnvironment(env);
  hijo.setProcessChannelMode(QProcess::MergedChannels);
  hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=EmisionTextoHijo.*"});
  ASSERT_TRUE(hijo.waitForStarted(10000));
  QByteArray leido;
  while (!leido.contains("LISTO") && hijo.waitForReadyRead(30000)) leido += hijo.readAll();
  ASSERT_TRUE(leido.contains("LISTO")) << leido.toStdString();
  EXPECT_EQ(emiteTextoVariasVeces("A"), 0);
  ASSERT_TRUE(hijo.waitForFinished(120000));
  const QString salida = QString::fromUtf8(leido + hijo.readAll());
  EXPECT_EQ(hijo.exitCode(), 0) << salida.toStdString();
  EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test")) << salida.toStdString();
  auto rs = emp().query("SELECT COUNT(*) FROM CabFac WHERE Fac_est = 'DEBIDA'");
  EXPECT_EQ(rs->value(0).toInt(), 10);
}

// The second workstation, in its own process and its own maker's folder.
TEST(EmisionTextoHijo, ImprimeSuSerie) {
  const QString puesto = qEnvironmentVariable("MORVAN_TEXTO_PUESTO");
  if (puesto.isEmpty()) GTEST_SKIP() << "only as the second workstation of EmisionTexto";
  paths::setRoot(qEnvironmentVariable("MORVAN_TEXTO_RAIZ"));
  MMain::CodEmpresa = 1;
  MMain::Ejercicio = "2021";
  MMain::NomEquipoLimpio = puesto;
  MMain::EmpresaIgic = false;
  MMain::ControlTasas = "N";
  MMain::MostrarTotalDudereado = false;
  MMain::DudereaDebito = "S";
  MMain::ContabilizarAlEmitir = false;
  MMain::ConexionEmpresas = qEnvironmentVariable("MORVAN_TEXTO_EMPRESAS");
  MMain::ConexionRakoval = qEnvironmentVariable("MORVAN_TEXTO_RAKOVAL");
  MMain::ConexionEmpresa = qEnvironmentVariable("MORVAN_TEXTO_EMPRESA");
  MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
  MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  std::printf("LISTO\n");
  std::fflush(stdout);
  EXPECT_EQ(emiteTextoVariasVeces("B"), 0);
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  paths::setRoot({});
}

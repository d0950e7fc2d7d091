// Two workstations load and print the contract table at once on one
// company: each prints its own case file's contract from its own table.

#include "ContratosPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {

QString pdfTexto(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

TEST(ContratoDosPuestos, TwoWorkstationsLoadAndPrintAtOnceEachTheirOwnContract) {
  contratos_prueba::Contratos e;
  const QString programa = e.raiz.filePath("TNFAC21");
  QDir().mkpath(programa + "/informes");
  QFile::copy(testing_support::sourceDir() + "/data/informes/COMVTAC1.json", programa + "/informes/COMVTAC1.json");
  QTemporaryDir carpeta;
  {
    QFile f(carpeta.filePath("puestos"));
    f.open(QIODevice::WriteOnly);
    f.write("PCA PCB");
  }
  std::vector<std::unique_ptr<QProcess>> p;
  const std::pair<const char*, const char*> puestos[] = {{"PCA", "20"}, {"PCB", "22"}};
  for (const auto& [nombre, exp] : puestos) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_CONTRATO,
                    {MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path(), programa, nombre, exp});
  }
  {
    QFile f(carpeta.filePath("sigue"));
    f.open(QIODevice::WriteOnly);
  }
  for (auto& q : p) {
    ASSERT_TRUE(q->waitForFinished(120000));
    EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
  }
  EXPECT_EQ(p[0]->readAllStandardOutput().trimmed(), "1");
  EXPECT_EQ(p[1]->readAllStandardOutput().trimmed(), "1");
  const QString a = pdfTexto(carpeta.filePath("PCA.pdf"));
  const QString b = pdfTexto(carpeta.filePath("PCB.pdf"));
  EXPECT_TRUE(a.contains("LOPEZ RIO LUIS") && a.contains("T20")) << a.toStdString();
  EXPECT_FALSE(a.contains("T22"));
  EXPECT_TRUE(b.contains("Y1234567X") && b.contains("T22")) << b.toStdString();
  EXPECT_FALSE(b.contains("T20"));
  EXPECT_TRUE(e.bd().tableExists("PCALComVta"));
  EXPECT_TRUE(e.bd().tableExists("PCBLComVta"));
}

}  // namespace

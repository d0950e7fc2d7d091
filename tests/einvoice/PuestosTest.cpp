// Two workstations generating the electronic invoices of one company at the
// same time: each keeps its own lisfacEle and TblCtbl rows, every file is
// whole and valid.

#include "einvoice/EsquemaDuderea.h"
#include "invoicing/emission/EmisionFixture.h"
#include "invoicing/window/EDuderea.h"
#include "OficinaInstalada.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

class PuestosDuderea : public EmisionPrueba {};

TEST_F(PuestosDuderea, DosPuestosGeneranALaVez) {
  comun();
  MMain::RutaInf = DatosOficinaInstalada();
  QDir(Duderea::CarpetaEDuderea()).removeRecursively();
  for (int n = 1; n <= 40; ++n)
    factura("A", n, n % 2 ? 1 : 3, QDate(2021, 2, 1), {Linea{}, Linea{2, 30.25, "TASA", 10}});
  const int veces = 4;
  QProcess p1, p2;
  const QStringList comunes = {MMain::ConexionEmpresas, MMain::ConexionEmpresa, MMain::ConexionRakoval,
                               MMain::ConexionCOMUN};
  p1.start(EINVOICE_PUESTO, comunes + QStringList{"PUESTO1", MMain::RutaInf, "1", "20", QString::number(veces)});
  p2.start(EINVOICE_PUESTO, comunes + QStringList{"PUESTO2", MMain::RutaInf, "21", "40", QString::number(veces)});
  ASSERT_TRUE(p1.waitForFinished(240000));
  ASSERT_TRUE(p2.waitForFinished(240000));
  for (QProcess* p : {&p1, &p2}) {
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    EXPECT_EQ(p->readAllStandardOutput().trimmed().split('\n'), QList<QByteArray>(veces, "20"));
  }
  auto cuenta = [&](const QString& sql) { return emp().query(sql)->value(0).toInt(); };
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TblCtbl WHERE Usuario = 'PUESTO1' AND Fac_Cod BETWEEN 1 AND 20"), 20);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TblCtbl WHERE Usuario = 'PUESTO2' AND Fac_Cod BETWEEN 21 AND 40"), 20);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TblCtbl"), 40);
  EXPECT_EQ(cuenta("SELECT COUNT(DISTINCT Fac_cod) FROM PUESTO1lisfacEle WHERE Fac_cod BETWEEN 1 AND 20"), 20);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM PUESTO2lisfacEle WHERE Fac_cod < 21"), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM CabFac WHERE Fac_est = 'DEBIDA'"), 40);
  const QStringList f = QDir(Duderea::CarpetaEDuderea()).entryList(QDir::Files);
  EXPECT_EQ(f.size(), 40);
  ValidadorDuderea v;
  for (const QString& n : f) {
    EXPECT_TRUE(n.contains("_G3_")) << n.toStdString();
    EXPECT_EQ(v.Valida(QDir(Duderea::CarpetaEDuderea()).filePath(n)), QString()) << n.toStdString();
  }
  QDir(Duderea::CarpetaEDuderea()).removeRecursively();
}

}  // namespace
}  // namespace testing_support

// The other computer of the tests: a program started through it has a name,
// a root, settings, a view of the disk and a clock of its own, while the
// test's own view of the disk is left as it was; the process the test holds
// is the program itself, so a kill of it kills the program.
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "startup/MMain.h"
#include "support/OtroEquipo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void escribe(const QString& f, const QByteArray& x = {}) {
  QDir().mkpath(QFileInfo(f).path());
  QFile q(f);
  ASSERT_TRUE(q.open(QIODevice::WriteOnly));
  q.write(x);
}

QString lista(const QString& carpeta) {
  return QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(',');
}

TEST(OtroEquipo, HasItsOwnNameSettingsRootDiskAndClock) {
  if (!otro_equipo::Disponible()) GTEST_SKIP() << "no namespaces or libfaketime here";
  QTemporaryDir dir;
  const QString raizA = dir.path() + "/a", comun = dir.path() + "/comun";
  // Computer A: its settings, its platform folder under its root, and a
  // folder both computers share with a private folder of A's inside it.
  escribe(raizA + "/tornalw/Zerorivu.ini", "[Confi]\r\nRutaInf=C:\\DatosA\r\n");
  escribe(raizA + "/EnlaceSiga/deA.txt");
  escribe(comun + "/compartido.txt");
  escribe(comun + "/privada/deA.txt");

  struct Caso {
    const char* nombre;
    const char* limpio;
    std::chrono::seconds reloj;
  };
  for (const Caso& c : {Caso{"PUESTO-B", "PUESTOB", std::chrono::hours(3)},
                        Caso{"puesto-c.oficina", "PUESTOC", -std::chrono::minutes(45)}}) {
    SCOPED_TRACE(c.nombre);
    otro_equipo::Equipo b;
    b.nombre = c.nombre;
    b.raiz = raizA;  // the same path as A's root, its own folder there
    b.Comparte(raizA, dir.path() + "/" + c.limpio);
    b.Vacia(comun + "/privada");
    b.reloj = c.reloj;
    b.Zerorivu("[Confi]\r\nRutaInf=C:\\Datos" + QByteArray(c.limpio) + "\r\n");
    EXPECT_EQ(b.SuTornalw(), dir.path() + "/" + c.limpio + "/tornalw");

    auto p = b.Arranca(EQUIPO_PUESTO, {raizA + "/EnlaceSiga", comun, comun + "/privada"});
    ASSERT_TRUE(p);
    const qint64 pid = p->processId();
    const qint64 antes = QDateTime::currentSecsSinceEpoch();
    const otro_equipo::Resultado r = otro_equipo::Termina(*p);
    ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
    const QList<QByteArray> l = r.salida.split('\n');
    ASSERT_GE(l.size(), 9) << r.salida.toStdString();
    EXPECT_EQ(l[0].toLongLong(), pid);
    EXPECT_EQ(QString(l[1]), c.limpio);
    EXPECT_EQ(QString(l[2]), raizA);
    EXPECT_EQ(QString(l[3]), raizA + "/tornalw");
    EXPECT_EQ(QString(l[4]), QString("C:\\Datos") + c.limpio);
    EXPECT_NEAR(l[5].toLongLong() - antes, static_cast<long long>(c.reloj.count()), 60);
    EXPECT_EQ(QString(l[6]), "-");  // A's platform folder is not on this computer
    EXPECT_EQ(QString(l[7]), "compartido.txt,privada");
    EXPECT_EQ(QString(l[8]), "");  // its own empty folder at that path
  }
  // The test's own computer, disk and clock are as they were.
  MMain::IdentificaPuesto();
  EXPECT_NE(MMain::NomEquipoLimpio, "PUESTOB");
  EXPECT_EQ(Ficini::LeerValorIni("Confi", "RutaInf", raizA + "/tornalw/Zerorivu.ini"), "C:\\DatosA");
  EXPECT_EQ(lista(raizA + "/EnlaceSiga"), "deA.txt");
  EXPECT_EQ(lista(comun + "/privada"), "deA.txt");
}

}  // namespace

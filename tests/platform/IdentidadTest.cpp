#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "process/Identidad.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// Another install: the program as started with another root.
struct RaizPropia {
  QTemporaryDir dir;
  QByteArray antes = qgetenv("MORVAN_ROOT");
  RaizPropia() {
    qputenv("MORVAN_ROOT", dir.path().toLocal8Bit());
    paths::setRoot(dir.path());
    identidad::PonEquipo({}, {});
  }
  ~RaizPropia() {
    qputenv("MORVAN_ROOT", antes);
    paths::setRoot({});
    identidad::PonEquipo({}, {});
  }
};
}  // namespace

// The install's id is made once and kept in its settings beside its name;
// another install (another root) gets its own, and a settings file that
// already names one is kept.
TEST(Identidad, TheInstallKeepsTheIdItMadeAndAnotherInstallHasItsOwn) {
  QString primera;
  {
    RaizPropia r;
    primera = identidad::IdEquipo();
    EXPECT_EQ(primera.size(), 32);
    EXPECT_EQ(identidad::IdEquipo(), primera);
    EXPECT_EQ(Ficini::LeerValorIni("Puesto", "Id", identidad::FicheroPuesto()), primera);
    EXPECT_FALSE(identidad::NombreEquipo().isEmpty());
    EXPECT_EQ(Ficini::LeerValorIni("Puesto", "Nombre", identidad::FicheroPuesto()), identidad::NombreEquipo());
  }
  {
    RaizPropia r;
    EXPECT_NE(identidad::IdEquipo(), primera);
    Ficini::GrabarValorIni("Puesto", "Id", "0123456789abcdef0123456789ABCDEF", identidad::FicheroPuesto());
    Ficini::GrabarValorIni("Puesto", "Nombre", "puesto-a", identidad::FicheroPuesto());
    identidad::PonEquipo({}, {});
    EXPECT_EQ(identidad::IdEquipo(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(identidad::NombreEquipo(), "puesto-a");
    identidad::PonEquipo("fedcba9876543210fedcba9876543210", "PUESTOA");
    EXPECT_EQ(identidad::IdEquipo(), "fedcba9876543210fedcba9876543210");
    EXPECT_EQ(identidad::NombreEquipo(), "PUESTOA");
  }
}

// A run of this computer is live while its program holds its file; once
// nobody does it is over (and its file goes); a run of another computer
// cannot be told from here.
TEST(Identidad, ARunIsLiveWhileItsProgramHoldsItsFile) {
  RaizPropia r;
  const QString equipo = identidad::IdEquipo();
  const QString mia = identidad::IdEjecucion();
  EXPECT_EQ(mia.size(), 32);
  EXPECT_EQ(identidad::EstadoEjecucion(equipo, mia), identidad::Estado::Viva);
  EXPECT_EQ(identidad::EstadoEjecucion("0123456789abcdef0123456789abcdef", mia), identidad::Estado::Desconocido);

  const QString otra = "00000000000000000000000000000001";
  const QString fichero = paths::tornalw() + "/ejecuciones/" + otra + ".ejecucion";
  EXPECT_EQ(identidad::EstadoEjecucion(equipo, otra), identidad::Estado::Terminada);
  QDir().mkpath(paths::tornalw() + "/ejecuciones");
  const int fd = ::open(QFile::encodeName(fichero).constData(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_EQ(identidad::EstadoEjecucion(equipo, otra), identidad::Estado::Viva);
  ::close(fd);
  EXPECT_EQ(identidad::EstadoEjecucion(equipo, otra), identidad::Estado::Terminada);
  EXPECT_FALSE(QFile::exists(fichero));
  EXPECT_EQ(identidad::EstadoEjecucion(equipo, ""), identidad::Estado::Desconocido);
}

#pragma once
// A small disk of its own for the tests of a full disk: a tmpfs of a few
// megabytes mounted on a folder of a temporary one (the test process must be
// allowed to mount; the test is skipped where it is not), unmounted at the
// end. llena() leaves it with less free space than `queda` bytes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/mount.h>

namespace disco_pequeno {

struct Disco {
  QTemporaryDir base;
  QString punto;
  bool montado = false;

  explicit Disco(qint64 megas = 3, bool soloLectura = false) {
    punto = base.filePath(QStringLiteral("disco"));
    QDir().mkpath(punto);
    const QByteArray opciones = "size=" + QByteArray::number(megas) + "m";
    montado = ::mount("tmpfs", QFile::encodeName(punto).constData(), "tmpfs", soloLectura ? MS_RDONLY : 0,
                      opciones.constData()) == 0;
  }
  ~Disco() {
    if (montado) ::umount2(QFile::encodeName(punto).constData(), MNT_DETACH);
  }
  Disco(const Disco&) = delete;
  Disco& operator=(const Disco&) = delete;

  QString ruta(const QString& nombre) const { return punto + QLatin1Char('/') + nombre; }
  qint64 libre() const { return QStorageInfo(punto).bytesAvailable(); }

  // A file of filler that takes all but `queda` bytes of the disk.
  void llena(qint64 queda) {
    QFile f(ruta(QStringLiteral("relleno")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
    const QByteArray bloque(4096, 'x');
    while (libre() > queda + bloque.size()) {
      ASSERT_EQ(f.write(bloque), bloque.size());
      ASSERT_TRUE(f.flush());
    }
    f.close();
  }
};

}  // namespace disco_pequeno

// Skips the test where no disk of its own could be mounted.
#define DISCO_PEQUENO_O_SALTA(d) \
  if (!(d).montado) GTEST_SKIP() << "no tmpfs may be mounted here"

#include "paths/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Paths, WindowsPathsMapUnderTheRootAndMatchExistingNamesWithoutCase) {
  QTemporaryDir tmp;
  paths::setRoot(tmp.path());
  QDir(tmp.path()).mkpath("TornalW/Log");
  QFile f(tmp.path() + "/TornalW/IniTor.INI");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(paths::local("c:\\tornalw\\IniTor.ini"), tmp.path() + "/TornalW/IniTor.INI");
  EXPECT_EQ(paths::local("C:\\TORNALW\\log\\Morvan21.log"), tmp.path() + "/TornalW/Log/Morvan21.log");
  EXPECT_EQ(paths::local("c:\\nuevo\\datos"), tmp.path() + "/nuevo/datos");
  EXPECT_EQ(paths::local("d:\\x"), tmp.path() + "/D/x");
  EXPECT_EQ(paths::tornalw(), tmp.path() + "/TornalW");
  paths::setRoot({});
}

// ".." never leads above the drive's folder: outside text cannot reach the
// rest of the disk through a Windows path.
TEST(Paths, DotDotStopsAtTheDrive) {
  QTemporaryDir tmp;
  paths::setRoot(tmp.path());
  const struct { QString in, out; } cases[] = {
      {"c:\\..\\..\\etc\\passwd", tmp.path() + "/etc/passwd"},
      {"c:\\tornalw\\..\\..\\x", tmp.path() + "/x"},
      {"c:\\a\\b\\..\\c", tmp.path() + "/a/c"},
      {"d:\\..\\y", tmp.path() + "/D/y"},
      {"/srv/../../etc", "/etc"},
  };
  for (const auto& k : cases) EXPECT_EQ(paths::local(k.in), k.out) << k.in.toStdString();
  paths::setRoot({});
}

// A folder that is there (made by this or by another workstation) counts as
// made; one whose parent is missing, or a file of that name, does not.
TEST(Paths, MakeFolderIsTrueWhenTheFolderIsThereAfterwards) {
  QTemporaryDir d;
  const QString nueva = d.filePath("salida");
  EXPECT_TRUE(paths::makeFolder(nueva));
  EXPECT_TRUE(QFileInfo(nueva).isDir());
  EXPECT_TRUE(paths::makeFolder(nueva));
  EXPECT_FALSE(paths::makeFolder(d.filePath("falta/salida")));
  QFile f(d.filePath("fichero"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_FALSE(paths::makeFolder(f.fileName()));
}

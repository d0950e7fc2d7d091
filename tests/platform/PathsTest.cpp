#include "paths/Paths.h"

#include <QDir>
#include <QFile>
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

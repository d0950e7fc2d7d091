#include "ini/Ansi.h"
#include "startup/ModEncrP.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kClave = "Morvan";  // M=77 o=111 r=114 v=118 a=97 n=110

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(ModEncrP, ShiftsEachCodeByTheKeyStartingAtItsSecondCharacter) {
  const struct {
    QString plano, cifrado;
  } casos[] = {
      {"", ""},
      {"AB", u("°´")},                       // 65+111, 66+114
      {"aaaaaaa", u("ÐÓ×ÂÏ®Ð")},             // the sixth uses the first key letter, then again
      {"\r\nA", u("\r\n·")},                 // line breaks kept, key still advances: 65+118
      {u("ÿ"), "n"},                         // 255+111 wraps to 110
      {u("€"), u("ï")},                      // 128+111 = 239
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ModEncrP::Encripta(c.plano, kClave), c.cifrado) << c.plano.toStdString();
    EXPECT_EQ(ModEncrP::Desencripta(c.cifrado, kClave), c.plano) << c.plano.toStdString();
  }
}

TEST(ModEncrP, RoundTripsEveryCodeButTheLineBreaksItMakes) {
  QByteArray codigos;
  for (int c = 0; c < 256; ++c) codigos.append(char(c));
  const QString todos = ansi::decode(codigos) + u("Contraseña");
  const QString cifrado = ModEncrP::Encripta(todos, kClave);
  const QString vuelta = ModEncrP::Desencripta(cifrado, kClave);
  ASSERT_EQ(cifrado.size(), todos.size());
  ASSERT_EQ(vuelta.size(), todos.size());
  for (qsizetype i = 0; i < todos.size(); ++i) {
    const bool salto = cifrado[i] == '\r' || cifrado[i] == '\n';
    EXPECT_EQ(vuelta[i], salto ? cifrado[i] : todos[i]) << i;
  }

  // 155 + 111 = 266 = 10: stored as a line feed, which comes back unchanged.
  const QString tope = QString::fromUtf16(u"\u203a");  // code 155 in the code page
  EXPECT_EQ(ModEncrP::Encripta(tope, kClave), "\n");
  EXPECT_EQ(ModEncrP::Desencripta("\n", kClave), "\n");
}

TEST(ModEncrP, TheKeyIsASettingWithABuiltInDefault) {
  QTemporaryDir dir;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.path() + "/sys");
  EXPECT_EQ(ModEncrP::Clave(), ModEncrP::ClaveDefecto);
  EXPECT_EQ(ModEncrP::Clave(), kClave);
  EXPECT_EQ(ModEncrP::Encripta("AB"), u("°´"));
  {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Morvan", "Morvan");
    s.setValue("ScramblerKey", "Abcdef");
  }
  EXPECT_EQ(ModEncrP::Clave(), "Abcdef");
  EXPECT_EQ(ModEncrP::Encripta("A"), QString(QChar(65 + 98)));
  EXPECT_EQ(ModEncrP::Desencripta(ModEncrP::Encripta("Pedusu")), "Pedusu");
  EXPECT_EQ(ModEncrP::Encripta(""), "");
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, "/etc/xdg");
}

TEST(ModEncrP, UserAndComputerNames) {
  EXPECT_FALSE(ModEncrP::NombreUsuarioEquipo(1).isEmpty());
  EXPECT_EQ(ModEncrP::NombreUsuarioEquipo(1), ModEncrP::NombreUsuarioEquipo(-3));
  const QString equipo = ModEncrP::NombreUsuarioEquipo(0);
  EXPECT_FALSE(equipo.isEmpty());
  EXPECT_FALSE(equipo.contains('.'));
}

TEST(ModEncrP, DistributorIsAnyCodeButEmptyOrTheMakers) {
  EXPECT_FALSE(ModEncrP::EsColaborador(""));
  EXPECT_FALSE(ModEncrP::EsColaborador("TORNAL"));
  EXPECT_FALSE(ModEncrP::EsColaborador("tornal"));
  EXPECT_FALSE(ModEncrP::EsColaborador("Tornal"));
  EXPECT_TRUE(ModEncrP::EsColaborador("DISTRI01"));
}

}  // namespace

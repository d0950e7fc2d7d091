#include "process/ZonaHoraria.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <ctime>

namespace {

// The process's TZ as it was, put back after each case.
class ZonaHorariaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    habia_ = qEnvironmentVariableIsSet("TZ");
    antes_ = qgetenv("TZ");
  }
  void TearDown() override {
    if (habia_) qputenv("TZ", antes_);
    else qunsetenv("TZ");
    tzset();
  }
  static QList<int> desplazamientos() {
    return {QDateTime(QDate(2021, 1, 15), QTime(12, 0)).offsetFromUtc(),
            QDateTime(QDate(2021, 7, 15), QTime(12, 0)).offsetFromUtc(),
            QDateTime(QDate(2021, 3, 28), QTime(3, 30)).offsetFromUtc()};
  }
  bool habia_ = false;
  QByteArray antes_;
};

TEST_F(ZonaHorariaTest, WithoutTzTheSystemZoneIsNamedAndEveryLocalTimeStaysTheSame) {
  qunsetenv("TZ");
  tzset();
  const QList<int> antes = desplazamientos();
  const QByteArray zona = QTimeZone::systemTimeZoneId();
  ZonaHoraria::FijaLaDelSistema();
  EXPECT_EQ(qgetenv("TZ"), ":/etc/localtime");
  EXPECT_EQ(desplazamientos(), antes);
  EXPECT_EQ(QTimeZone::systemTimeZoneId(), zona);
}

TEST_F(ZonaHorariaTest, AZoneTheUserSetIsKept) {
  qputenv("TZ", QByteArrayLiteral("America/Mexico_City"));
  tzset();
  const QList<int> antes = desplazamientos();
  ZonaHoraria::FijaLaDelSistema();
  EXPECT_EQ(qgetenv("TZ"), "America/Mexico_City");
  EXPECT_EQ(desplazamientos(), antes);
  EXPECT_EQ(QDateTime(QDate(2021, 1, 15), QTime(12, 0)).offsetFromUtc(), -6 * 3600);
}

}  // namespace

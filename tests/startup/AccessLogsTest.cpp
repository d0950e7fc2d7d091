#include "paths/Paths.h"
#include "startup/AccessLogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AccessLogs : public ::testing::Test {
 protected:
  void SetUp() override {
    paths::setRoot(tmp.path());
    QDir(tmp.path()).mkpath("TORNALW/DATOS");
  }
  void TearDown() override { paths::setRoot({}); }
  QByteArray leer(const QString& nombre) const {
    QFile f(tmp.path() + "/TORNALW/DATOS/" + nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir tmp;
  const QString rutaInf = "C:\\TORNALW\\DATOS";
};

const QByteArray kGuiones = " " + QByteArray(79, '-') + "\r\n";

TEST_F(AccessLogs, NamesTakeTheLastTwoDigitsOfTheYear) {
  EXPECT_EQ(MMain::RutaLogAccesos(rutaInf, "2021"), "C:\\TORNALW\\DATOS\\FacAcc21.acc");
  EXPECT_EQ(MMain::RutaLogEntradas(rutaInf, "2021"), "C:\\TORNALW\\DATOS\\FacEnt21.acc");
}

TEST_F(AccessLogs, HeadersAreWrittenByteForByte) {
  MMain::CrearLogAccesos(MMain::RutaLogAccesos(rutaInf, "2021"));
  MMain::CrearLogEntradas(MMain::RutaLogEntradas(rutaInf, "2021"));
  EXPECT_EQ(leer("FacAcc21.acc"),
            QByteArray(" Listado Acceso a ficheros de Dudereaci\xf3n\r\n\r\n"
                       " Fecha y Hora       Usuario       Emp  Fichero    Registro              Acc Ejer\r\n") +
                kGuiones);
  EXPECT_EQ(leer("FacEnt21.acc"),
            QByteArray(" Listado de Entrada a la Dudereaci\xf3n\r\n\r\n"
                       " Fecha y Hora       Usuario       Control                                       \r\n") +
                kGuiones);
}

TEST_F(AccessLogs, EntryLinesHaveFixedColumnsInUpperCase) {
  const QDateTime t(QDate(2021, 12, 16), QTime(9, 5, 7));
  const struct {
    QString usuario;
    bool aceptado;
    QString linea;
  } casos[] = {
      {"Usuario", true, " 16/12/21 09:05:07  USUARIO       ACEPTADO"},
      {"Administradora general", false, " 16/12/21 09:05:07  ADMINISTRADOR RECHAZADO"},
      {QString::fromUtf8("peña straße"), true, QString::fromUtf8(" 16/12/21 09:05:07  PEÑA STRAßE   ACEPTADO")},
      {"", true, " 16/12/21 09:05:07                ACEPTADO"},
  };
  for (const auto& c : casos) EXPECT_EQ(MMain::LineaEntrada(c.usuario, c.aceptado, t), c.linea);
  EXPECT_EQ(MMain::LineaEntrada("x", true, QDateTime(QDate(2021, 1, 2), QTime(23, 0, 0))).left(18),
            " 02/01/21 23:00:00");
}

TEST_F(AccessLogs, EntriesAreAppendedToTheExistingLogOnly) {
  const QString log = MMain::RutaLogEntradas(rutaInf, "2021");
  try {
    MMain::AnotarEntrada(log, "Usuario", true);
    ADD_FAILURE() << "no error for a missing log";
  } catch (const MMain::ErrorArchivo& e) {
    EXPECT_EQ(e.numero(), 53);
  }
  EXPECT_EQ(leer("FacEnt21.acc"), "<missing>");

  MMain::CrearLogEntradas(log);
  const QByteArray cabecera = leer("FacEnt21.acc");
  MMain::AnotarEntrada(log, QString::fromUtf8("Señor"), false);
  MMain::AnotarEntrada(log, "Usuario", true);
  const QByteArray datos = leer("FacEnt21.acc");
  ASSERT_TRUE(datos.startsWith(cabecera));
  const QList<QByteArray> lineas = datos.mid(cabecera.size()).split('\n');
  ASSERT_EQ(lineas.size(), 3);
  const QRegularExpression forma("^ \\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d  $");
  EXPECT_TRUE(forma.match(QString::fromLatin1(lineas[0].left(20))).hasMatch());
  EXPECT_EQ(lineas[0].mid(20), QByteArray("SE\xd1OR         RECHAZADO\r"));
  EXPECT_EQ(lineas[1].mid(20), QByteArray("USUARIO       ACEPTADO\r"));
  EXPECT_EQ(lineas[2], QByteArray());

  // A second creation appends another header; the caller creates only missing logs.
  MMain::CrearLogEntradas(log);
  EXPECT_EQ(leer("FacEnt21.acc"), datos + cabecera);
}

TEST_F(AccessLogs, AnUnreachableDataFolderRaisesTheFileError) {
  try {
    MMain::CrearLogAccesos("C:\\NOEXISTE\\FacAcc21.acc");
    ADD_FAILURE() << "no error for a missing folder";
  } catch (const MMain::ErrorArchivo& e) {
    EXPECT_EQ(e.numero(), 76);
  }
}

}  // namespace

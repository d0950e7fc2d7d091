#pragma once
// A PostgreSQL server of the test's own (scripts/pg-test-server.sh in a
// temporary folder, on a free loopback port), which the test may stop and
// start again, as an office's server restarted, without touching the server
// every other test of the run shares. Only in the server pass (MORVAN_TEST_PG
// set: the server's programs are there); `Disponible()` says whether it
// started.
//
//   servidor_propio::Servidor s;
//   if (!s.Disponible()) GTEST_SKIP();
//   db::Connection c("Initial Catalog=TnEmp1;Data Source=" + s.Fuente());
//   s.Para(); ... s.Arranca();

#include "support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servidor_propio {

class Servidor {
 public:
  Servidor() {
    if (qEnvironmentVariable("MORVAN_TEST_PG").isEmpty() || !dir_.isValid()) return;
    // The server's programs run as its own user, which goes through the folder.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
    puerto_ = puertoLibre();
    if (puerto_ == 0) return;
    const QString salida = script({QStringLiteral("start"), carpeta(), QString::number(puerto_)});
    // The script may have moved on to the next free port: it says which.
    const QString conninfo = salida.trimmed().section(QLatin1Char('\n'), -1);
    if (!conninfo.startsWith(QStringLiteral("host="))) return;
    puerto_ = conninfo.section(QStringLiteral("port="), 1).section(QLatin1Char(' '), 0, 0).toInt();
    conninfo_ = conninfo;
    arrancado_ = true;
  }
  ~Servidor() {
    if (!conninfo_.isEmpty()) script({QStringLiteral("stop"), carpeta()});
  }
  Servidor(const Servidor&) = delete;
  Servidor& operator=(const Servidor&) = delete;

  bool Disponible() const { return !conninfo_.isEmpty(); }
  // The server's administrator, as libpq takes it.
  const QString& Conninfo() const { return conninfo_; }
  // As the role `rol` of the office (the script's "morvan_instala",
  // "morvan_puesto").
  QString Conninfo(const QString& rol) const {
    return QString(conninfo_).replace(QStringLiteral("user=postgres"), QStringLiteral("user=") + rol);
  }
  // The value for "Data Source".
  QString Fuente() const { return QStringLiteral("pg:") + conninfo_; }
  // Stopped (every session ended, no new one taken) and started again.
  void Para() {
    script({QStringLiteral("stop"), carpeta()});
    arrancado_ = false;
  }
  void Arranca() {
    script({QStringLiteral("resume"), carpeta(), QString::number(puerto_)});
    arrancado_ = true;
  }

 private:
  static quint16 puertoLibre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    quint16 puerto = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
      puerto = ntohs(a.sin_port);
    ::close(s);
    return puerto;
  }
  QString carpeta() const { return dir_.path() + QStringLiteral("/srv"); }
  static QString script(const QStringList& argumentos) {
    QProcess p;
    p.start(testing_support::sourceDir() + QStringLiteral("/scripts/pg-test-server.sh"), argumentos);
    if (!p.waitForFinished(300000)) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
  }
  QTemporaryDir dir_;
  quint16 puerto_ = 0;
  QString conninfo_;
  bool arrancado_ = false;
};

// While it lives, the test's databases (testing_support::TestServer, the
// offices the fixtures lay out) are made on a server of its own, as the
// suite's server pass makes them on the shared one: a base of a fixture,
// before the members that make them.
class Oficina {
 public:
  Oficina() : antes_(qEnvironmentVariable("MORVAN_TEST_PG")), antesLogin_(qEnvironmentVariable("MORVAN_TEST_PG_LOGIN")) {
    if (!servidor_.Disponible()) return;
    qputenv("MORVAN_TEST_PG", servidor_.Conninfo(QStringLiteral("morvan_instala")).toUtf8());
    qputenv("MORVAN_TEST_PG_LOGIN", servidor_.Conninfo(QStringLiteral("morvan_puesto")).toUtf8());
  }
  ~Oficina() {
    qputenv("MORVAN_TEST_PG", antes_.toUtf8());
    qputenv("MORVAN_TEST_PG_LOGIN", antesLogin_.toUtf8());
  }
  Oficina(const Oficina&) = delete;
  Oficina& operator=(const Oficina&) = delete;
  Servidor& servidor() { return servidor_; }

 private:
  Servidor servidor_;
  QString antes_, antesLogin_;
};

}  // namespace servidor_propio

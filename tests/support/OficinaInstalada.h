#pragma once
// An office laid out by MorvanInstala in a temporary root, on the engine of a
// throw-away server, and the run-time state pointed at it as the program does
// after login: the main connection and company 1 open. The installer's path is
// a compile definition of each test program, so it is passed in.

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "startup/Conexiones.h"
#include "startup/Configuracion.h"
#include "startup/CreaBDemp.h"
#include "startup/MMain.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace testing_support {

// Lays out (or updates) the office under `raiz` with the installer `instalador`,
// on the server's engine; its standard output in `salida`.
inline void instalaOficina(const QString& instalador, const TestServer& server, const QString& raiz,
                           QString* salida = nullptr) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVAN_ROOT", raiz);
  p.setProcessEnvironment(env);
  QStringList args = {"--data", sourceDir() + "/data"};
  if (server.isPostgres()) args << "--server" << server.source();
  p.start(instalador, args);
  ASSERT_TRUE(p.waitForFinished(240000));
  const QByteArray out = p.readAllStandardOutput();
  ASSERT_EQ(p.exitCode(), 0) << out.toStdString() << p.readAllStandardError().toStdString();
  if (salida) *salida = QString::fromUtf8(out);
}

// Points paths and the run-time state at the office installed under `raiz`
// (workstation "PC01") and opens the main connection and company 1.
inline void abreOficina(const QString& raiz) {
  paths::setRoot(raiz);
  const QString base = raiz + "/Tornal";
  MMain::NomServidor =
      Configuracion::ServidorGuardado(Ficini::LeerValorIni("Confi", "NomServidor", "c:\\Tornal\\IniTor.ini"), base);
  MMain::AutenSql = "N";
  MMain::RutaInf = "c:\\Tornal\\datos";
  MMain::RutaPrograma = base + "/TNFAC21";
  MMain::NomEquipoLimpio = "PC01";
  ASSERT_TRUE(MMain::AbrirConexionPrincipal());
  ASSERT_TRUE(CreaBDemp::AbrirBDEmpresa("1"));
}

// Installs the office and opens it.
inline void instalaYAbreOficina(const QString& instalador, const TestServer& server, const QString& raiz) {
  ASSERT_NO_FATAL_FAILURE(instalaOficina(instalador, server, raiz));
  ASSERT_NO_FATAL_FAILURE(abreOficina(raiz));
}

// Closes what abreOficina opened and clears what it set.
inline void cierraOficina() {
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  MMain::RutaPrograma.clear();
  MMain::RutaInf.clear();
  MMain::NomServidor.clear();
  paths::setRoot(QString());
}

}  // namespace testing_support

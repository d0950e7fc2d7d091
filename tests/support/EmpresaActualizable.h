#pragma once
// Company 9 made by the creation script on a throw-away server, with the
// shared catalog Rakoval and a program folder that holds the company update
// scripts of data/actualiza/TnF: a test makes it look like a database made
// before (drops a key, writes rows the key refuses), records the version it
// stood at in Rakoval.Actualiza and runs ComunF::ActualizaBaseDatos(9, false).

#include "db/Database.h"
#include "foundation/Estado.h"
#include "startup/CreaBDemp.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace testing_support {

struct EmpresaActualizable {
  TestServer server;
  QTemporaryDir programa;
  db::Connection rakoval;
  db::Connection* empresa = nullptr;

  EmpresaActualizable() {
    server.createCatalog("Rakoval");
    rakoval.open(server.connectionString("Rakoval"));
    CreaBDemp::EjecutarScript(sourceDir() + "/data/catalogs/rakoval.sql", rakoval);
    MMain::NomServidor = server.source();
    MMain::AutenSql = "N";
    MMain::RutaPrograma = programa.path() + "/TNFAC21";
    const QString destino = MMain::RutaPrograma + "/actualiza/TnF";
    QDir().mkpath(destino);
    for (QDirIterator it(sourceDir() + "/data/actualiza/TnF", QDir::Files); it.hasNext();) {
      it.next();
      QFile::copy(it.filePath(), destino + "/" + it.fileName());
    }
    server.createCatalog("TnEmp9");
    empresa = &db::pooled(server.connectionString("TnEmp9"));
    CreaBDemp::EjecutarScript(sourceDir() + "/data/scripsF/TablasEmpFac.sql", *empresa);
  }
  ~EmpresaActualizable() {
    db::clearPool();
    MMain::RutaPrograma.clear();
  }
  // The version the company stood at before the update.
  void Version(const QString& version) {
    rakoval.execute("INSERT INTO Actualiza (version, Apli, emp) VALUES (?, 'F', '9')", {version});
  }
};

}  // namespace testing_support

#pragma once
// The users' corner of an office for the login tests: the common catalog
// "tornal" on a throw-away server (ConexionComun), the maker's folder for
// c:\tornalw\Zerorivu.ini, an entry log, the installation keys in a settings
// file of the test, and a fixed today. Everything is put back afterwards.

#include "db/Database.h"
#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "startup/AccessLogs.h"
#include "startup/Claves.h"
#include "startup/Usuarios.h"
#include "support/Scripts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace usuarios_prueba {

class Oficina {
 public:
  Oficina() {
    paths::setRoot(raiz.path());
    QDir().mkpath(raiz.path() + "/tornalw");
    servidor.createCatalog("tornal");
    MMain::ConexionComun = servidor.connectionString("tornal");
    comun().execute("SELECT 1");
    testing_support::ejecutaScript(comun(), "data/catalogs/tornal.sql");
    MMain::LogEntradas = raiz.path() + "/FacEnt21.acc";
    MMain::CrearLogEntradas(MMain::LogEntradas);
    Claves::EstableceFicheroAjustes(raiz.path() + "/ajustes.ini");
    MMain::CodUsuario = "001";
    MMain::NomUsuario = "Usuario";
    MMain::EsAdministrador = false;
  }
  ~Oficina() {
    Claves::EstableceFicheroAjustes({});
    Usuarios::EstableceHoy({});
    MMain::CodUsuario = "001";
    MMain::NomUsuario = "Usuario";
    MMain::EsAdministrador = false;
    MMain::ConexionComun.clear();
    MMain::LogEntradas.clear();
    db::clearPool();
    paths::setRoot({});
  }

  db::Connection& comun() { return db::pooled(MMain::ConexionComun); }

  // A user row; pass is the stored form as given.
  void alta(const QString& usu, const QString& nom, const QVariant& pass, const QDate& caduca = {},
            int mostrar = 1, int bloqueo = 0, int copias = 0) {
    comun().execute("INSERT INTO Usuarios (usu, nom, Pass, Caduca, Mostrar, bloqueo, copias) VALUES (?,?,?,?,?,?,?)",
                    {usu, nom, pass, caduca.isValid() ? QVariant(QDateTime(caduca, QTime(0, 0))) : QVariant(),
                     mostrar, bloqueo, copias});
  }
  // A user whose password is set the way the program sets it now.
  void altaConClave(const QString& usu, const QString& nom, const QString& clave, const QDate& caduca = {},
                    int mostrar = 1) {
    alta(usu, nom, Claves::Resumen(clave.toUpper()), caduca, mostrar);
  }
  QString pass(const QString& usu) {
    auto rs = comun().query("SELECT Pass FROM Usuarios WHERE usu = ?", {usu});
    return rs->eof() ? QString() : rs->value("Pass").toString();
  }
  int bloqueo(const QString& usu) {
    auto rs = comun().query("SELECT bloqueo FROM Usuarios WHERE usu = ?", {usu});
    return rs->value("bloqueo").toInt();
  }
  // Lines of the entry log after its header.
  QStringList lineasLog() {
    QFile f(MMain::LogEntradas);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList l = QString::fromLatin1(f.readAll()).split("\r\n");
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l.mid(4);
  }

  QTemporaryDir raiz;
  testing_support::TestServer servidor;
};

}  // namespace usuarios_prueba

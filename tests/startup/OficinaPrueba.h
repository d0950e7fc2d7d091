#pragma once
// A laid-out office in a temporary root for the start-up tests: the maker's
// folder with its IniTor.ini, the base folder "Tornal" with its IniTor.ini
// naming the test server, the data folder "datos" and the program folder
// "TNFAC21"; the catalogs "empresas" and "Rakoval" from the repository's
// scripts. The run-time state that start-up touches is put back afterwards.

#include "db/Database.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "startup/ClsActualiza.h"
#include "startup/Frmini1.h"
#include "startup/Instalacion.h"
#include "startup/MMain.h"
#include "startup/Recientes.h"
#include "support/Scripts.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace oficina_prueba {

inline QString fuente(const QString& relativa) { return testing_support::sourceDir() + "/" + relativa; }

inline void escribe(const QString& ruta, const QByteArray& datos = {}) {
  QDir().mkpath(QFileInfo(ruta).path());
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

inline void reiniciaEstado() {
  MMain::Ganchos() = {};
  Frmini1::Ganchos() = {};
  // Opening a company hooks the program's numbered update steps in; a later
  // test's updates run without them, as in a program that opened none.
  ClsActualiza::EstablecePaso({});
  MMain::EstableceCarpetaPrograma({});
  MMain::EstableceArgumentosPrograma({});
  MMain::CodUsuario = "001";
  MMain::NomUsuario = "Usuario";
  MMain::CodEmpresa = 0;
  MMain::InicioNormal = true;
  MMain::TareaLanzadorSI = false;
  MMain::TareaLanzadorNif.clear();
  MMain::TareaLanzadorNDir = 0;
  MMain::CancelarInicio = false;
  MMain::NomServidor.clear();
  MMain::RutaInf.clear();
  MMain::RutaCon.clear();
  MMain::RutaPrograma.clear();
  MMain::Colaborador.clear();
  MMain::ImagenColaborador.clear();
  MMain::ConexionEmpresa.clear();
  MMain::ConexionConta.clear();
  MMain::Ejercicio = "2021";
  MMain::ReiniciaDatosEmpresa();
  MMain::ConexionPrincipal().close();
  MMain::ConexionBDEmpresa().close();
  db::clearPool();
}

// Leaves the program as a test of the demo office found it: the recent
// companies' store, the program's connections and pool, its state and root.
inline void CierraOficina() {
  ComunF::EstableceAlmacenRecientes({});
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  reiniciaEstado();
  paths::setRoot({});
}

// The demo office as the installer lays it out under `raiz`, on the test
// server, with the program Morvan21 started with `argumentos` and its recent
// companies kept under `raiz`.
inline void InstalaDemo(const QTemporaryDir& raiz, const testing_support::TestServer& servidor,
                        const QString& argumentos) {
  reiniciaEstado();
  paths::setRoot(raiz.path());
  Instalacion::Opciones opciones;
  opciones.datos = testing_support::sourceDir() + "/data";
  if (servidor.isPostgres()) opciones.servidor = servidor.source();
  QStringList informe;
  ASSERT_TRUE(Instalacion::Instala(opciones, informe)) << informe.join('\n').toStdString();
  MMain::EstableceCarpetaPrograma(paths::local("c:\\Tornal\\TNFAC21"));
  MMain::EstableceArgumentosPrograma(argumentos);
  ComunF::EstableceAlmacenRecientes(raiz.filePath("recientes.ini"));
}

class Oficina {
 public:
  // conCatalogos: creates "empresas" and "Rakoval" with their scripts.
  explicit Oficina(bool conCatalogos = true) {
    reiniciaEstado();
    paths::setRoot(raiz.path());
    base = raiz.path() + "/Tornal";
    programa = base + "/TNFAC21";
    datos = base + "/datos";
    QDir().mkpath(programa);
    QDir().mkpath(datos);
    QDir().mkpath(raiz.path() + "/tornalw/log");
    Ficini::GrabarValorIni("Confi", "AutenSql", "N", "c:\\tornalw\\IniTor.ini");
    Ficini::GrabarValorIni("Confi", "NomServidor", servidor.source(), base + "/IniTor.ini");
    MMain::EstableceCarpetaPrograma(programa);
    if (conCatalogos) {
      testing_support::creaCatalogo(servidor, "empresas", "data/catalogs/empresas.sql");
      testing_support::creaCatalogo(servidor, "Rakoval", "data/catalogs/rakoval.sql");
    }
  }
  ~Oficina() {
    if (Frmini1* w = Frmini1::Instancia()) delete w;
    reiniciaEstado();
    paths::setRoot({});
  }
  void marcador(const QString& nombre) { escribe(programa + "/" + nombre); }

  QTemporaryDir raiz;
  testing_support::TestServer servidor;
  QString base, programa, datos;
};

}  // namespace oficina_prueba

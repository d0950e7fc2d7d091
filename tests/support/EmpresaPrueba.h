#pragma once
// A company open on a throw-away server for the invoicing tests: the catalogs
// "empresas", "Rakoval" and "Tornal" and company 7's database "TnEmp7" from the
// repository's scripts, the run-time state pointing at them (working year
// 2021, every company setting off), the maker's folder in a temporary root.
// Everything is put back afterwards.

#include "db/Database.h"
#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "startup/CreaBDemp.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace empresa_prueba {

inline void reiniciaAjustes() {
  MMain::Ejercicio = "2021";
  MMain::CodEmpresa = 7;
  MMain::CodUsuario = "001";
  MMain::NomUsuario = "Usuario";
  MMain::EmpresaIgic = false;
  MMain::ControlTasas = "N";
  MMain::GestionProveedores = "N";
  MMain::EDudereaActiva = false;
  MMain::EmpresaEnGalicia = false;
  MMain::ProvinciaEmpresa.clear();
  MMain::NomEquipoLimpio = "PC01";
  MMain::NomEmpresa30 = QString("EMPRESA DE PRUEBA").leftJustified(30);
  MMain::RutaInf.clear();
  MMain::RutaPrograma.clear();
  MMain::TelefonoSoporte = "900100200";
}

// Run on the company database as a test's company closes, while it is still
// open (the fee check of the traffic and case-file suites).
inline std::function<void(db::Connection&)>& AlCerrarEmpresa() {
  static std::function<void(db::Connection&)> f;
  return f;
}

class Empresa {
 public:
  Empresa() {
    paths::setRoot(raiz.path());
    QDir().mkpath(raiz.path() + "/tornalw");
    for (const char* c : {"empresas", "Rakoval", "Tornal", "TnEmp7"}) servidor.createCatalog(c);
    script("empresas", "data/catalogs/empresas.sql");
    script("Rakoval", "data/catalogs/rakoval.sql");
    script("Tornal", "data/catalogs/tornal.sql");
    script("TnEmp7", "data/scripsF/TablasEmpFac.sql");
    reiniciaAjustes();
    MMain::ConexionEmpresas = servidor.connectionString("empresas");
    MMain::ConexionEmpresa = servidor.connectionString("TnEmp7");
    MMain::ConexionComun = servidor.connectionString("Tornal");
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
  }
  ~Empresa() {
    if (AlCerrarEmpresa()) AlCerrarEmpresa()(bd());
    MMain::ConexionPrincipal().close();
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
    MMain::ConexionEmpresas.clear();
    MMain::ConexionEmpresa.clear();
    MMain::ConexionComun.clear();
    reiniciaAjustes();
    MMain::CodEmpresa = 0;
    paths::setRoot({});
  }

  db::Connection& bd() { return MMain::ConexionBDEmpresa(); }
  db::Connection& principal() { return MMain::ConexionPrincipal(); }

  // One value of the first row of a query on the company database.
  QVariant valor(const QString& sql, const db::Params& p = {}) {
    auto rs = bd().query(sql, p);
    return rs->eof() ? QVariant() : rs->value(0);
  }
  long long cuenta(const QString& tablaYCondicion, const db::Params& p = {}) {
    return valor("SELECT COUNT(*) FROM " + tablaYCondicion, p).toLongLong();
  }

  void cliente(int codigo, const QString& tiva = "1", int empCon = 0, int cola = 0, const QString& baja = "",
               const QString& nif = "") {
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_TIVA, EmpCon, Cli_Cola, Cli_Baja, Cli_Nif, Cli_NDirCli) "
                 "VALUES (?,?,?,?,?,?,0)",
                 {codigo, tiva, empCon, cola, baja, nif.isEmpty() ? QString("N%1").arg(codigo) : nif});
  }
  void concepto(int codigo, const QString& per, double min = 0, double max = 0, const QString& des = "ART") {
    bd().execute("INSERT INTO Conceptos (con_cod, con_des, Con_Per, Con_StockMin, Con_StockMax) VALUES (?,?,?,?,?)",
                 {codigo, des, per, min, max});
  }

  QTemporaryDir raiz;
  testing_support::TestServer servidor;

 private:
  void script(const QString& catalogo, const QString& relativa) {
    db::Connection c(servidor.connectionString(catalogo));
    CreaBDemp::EjecutarScript(testing_support::sourceDir() + "/" + relativa, c);
  }
};

}  // namespace empresa_prueba

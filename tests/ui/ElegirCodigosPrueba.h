#pragma once
// A small office for the code-field picker tests: the catalogs "empresas",
// "Rakoval", "tornal", "comun", company 1's database and an accounting
// database from the repository's scripts, the run-time state pointed at them,
// a few rows of each catalogue, the scripted message boxes, and a way to see
// and answer the next pick window.

#include "GridPrueba.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "support/Scripts.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"

#include <QLabel>
#include <memory>

namespace elegir_prueba {

// What the pick window showed.
struct Vista {
  bool mostrada = false;
  QString sql, cabecera, texto, malinea;
  QStringList columnas, filas;  // headings; first column of each row, as shown
  int orden = 0;
  bool crear = false;
};

struct Oficina : ::testing::Test {
  testing_support::TestServer server;
  testing_support::ScriptedMessages msgs;
  TnControl::txtLetras campo;
  QString conta;
  QString guardados[8];

  void SetUp() override {
    guardados[0] = MMain::ConexionEmpresas;
    guardados[1] = MMain::ConexionEmpresa;
    guardados[2] = MMain::ConexionComun;
    guardados[3] = MMain::ConexionCOMUN;
    guardados[4] = MMain::Ejercicio;
    guardados[5] = MMain::CodUsuario;
    for (const char* c : {"empresas", "Rakoval", "tornal", "comun", "TnEmp1", "TnCon1"}) server.createCatalog(c);
    MMain::ConexionEmpresas = server.connectionString("empresas");
    MMain::ConexionEmpresa = server.connectionString("TnEmp1");
    MMain::ConexionComun = server.connectionString("tornal");
    MMain::ConexionCOMUN = server.connectionString("comun");
    MMain::Ejercicio = "2021";
    MMain::CodEmpresa = 1;
    MMain::CodUsuario = "001";
    MMain::FichaVehiculoAmpliada = false;
    conta = server.connectionString("TnCon1");
    {
      db::Connection e(MMain::ConexionEmpresas), r(server.connectionString("Rakoval")), t(MMain::ConexionComun),
          c(MMain::ConexionCOMUN), f(MMain::ConexionEmpresa), k(conta);
      testing_support::ejecutaScript(e, "data/catalogs/empresas.sql");
      testing_support::ejecutaScript(r, "data/catalogs/rakoval.sql");
      testing_support::ejecutaScript(t, "data/catalogs/tornal.sql");
      testing_support::ejecutaScript(c, "data/catalogs/comun.sql");
      testing_support::ejecutaScript(f, "data/scripsF/TablasEmpFac.sql");
      testing_support::ejecutaScript(k, "data/catalogs/contabilidad.sql");
    }
    MMain::ConexionPrincipal().open(MMain::ConexionEmpresas);
    MMain::ConexionBDEmpresa().open(MMain::ConexionEmpresa);
    ElegirCodigos::Aperturas() = {};
  }
  void TearDown() override {
    ElegirCodigos::Aperturas() = {};
    MMain::ConexionPrincipal().close();
    MMain::ConexionBDEmpresa().close();
    db::clearPool();
    MMain::ConexionEmpresas = guardados[0];
    MMain::ConexionEmpresa = guardados[1];
    MMain::ConexionComun = guardados[2];
    MMain::ConexionCOMUN = guardados[3];
    MMain::Ejercicio = guardados[4];
    MMain::CodUsuario = guardados[5];
    MMain::CodEmpresa = 0;
  }

  db::Connection& empresa() { return MMain::ConexionBDEmpresa(); }
  db::Connection& empresas() { return MMain::ConexionPrincipal(); }
  db::Connection& cadena(const QString& catalogo) { return db::pooled(server.connectionString(catalogo)); }

  // A person of the address register.
  void persona(const QString& nif, const QString& ape1, const QString& ape2, const QString& nom,
               const QVariant& razon = {}) {
    cadena("Rakoval").execute(
        "INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_Raz, Dir_tel) VALUES (?, 1, ?, ?, ?, ?, ?)",
        {nif, ape1, ape2, nom, razon, QString("9" + nif.right(2) + "000000")});
  }
  void cliente(int cod, const QString& nif, int cola = 0, const QString& baja = "", const QString& pcon = "",
               const QString& tabla = "Clientes") {
    empresa().execute("INSERT INTO " + tabla +
                          " (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Cola, Cli_Baja, Cli_PCon, Age_cod) VALUES (?, ?, 1, ?, ?, ?, 0)",
                      {cod, nif, cola, baja, pcon});
  }

  // The next pick window is looked at, then the row whose first column is
  // `elegir` is chosen (closed without a choice when empty or not listed).
  std::shared_ptr<Vista> pick(const QString& elegir = {}) {
    auto v = std::make_shared<Vista>();
    grid_prueba::alMostrarse<FElegir>([v, elegir](FElegir* d) {
      v->mostrada = true;
      v->sql = d->sSql;
      v->cabecera = d->Cabecera;
      v->texto = d->Texto;
      v->malinea = d->malinea;
      v->orden = d->Orden;
      v->crear = d->Crear;
      ui::grid::TnGrid* g = d->Dbgpri();
      for (int c = 0; c < g->modelo()->columnCount(); ++c)
        v->columnas << g->modelo()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      int elegida = -1;
      for (int r = 0; r < g->filas(); ++r) {
        v->filas << g->modelo()->texto(r, 0).trimmed();
        if (!elegir.isEmpty() && v->filas.back() == elegir) elegida = r;
      }
      if (elegida >= 0) {
        g->EntrarFilas();
        g->setRow(elegida);
        d->Elegir();
      } else {
        d->Cerrar();
      }
    });
    return v;
  }

  // A stand-in maintenance window that records what it was handed and runs
  // `alGuardar` (say, the row the user saves); returns `tag`.
  struct Ventana {
    std::vector<ElegirCodigos::Alta> abiertas;
  };
  ElegirCodigos::Ventanas::Apertura ventana(std::shared_ptr<Ventana> registro, std::function<void()> alGuardar = {},
                                           QString tag = {}) {
    return [registro, alGuardar, tag](const ElegirCodigos::Alta& a) {
      registro->abiertas.push_back(a);
      if (alGuardar) alGuardar();
      return tag;
    };
  }
};

}  // namespace elegir_prueba

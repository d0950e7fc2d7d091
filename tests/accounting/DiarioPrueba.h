#pragma once
// An accounting database "TnCon1" on a throw-away server, built from the
// repository's script, with ConexionConta pointing at it, working year 2021,
// a payment form 1 of 40/30/30 % at 30/60/90 days, the journal's windows
// recorded and its questions answered from a script.

#include "accounting/ClsDiario.h"
#include "accounting/EnganchesDiario.h"
#include "foundation/Estado.h"
#include "support/ScriptedMessages.h"
#include "support/Scripts.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace diario_prueba {

struct Conta : ::testing::Test {
  testing_support::TestServer servidor;
  testing_support::ScriptedMessages mensajes;
  std::unique_ptr<db::Connection> bd;
  QString ejercicio, comun;
  std::vector<QString> ventanas;  // the journal's windows, in the order shown

  void SetUp() override {
    ejercicio = MMain::Ejercicio;
    MMain::Ejercicio = QStringLiteral("2021");
    comun = MMain::ConexionComun;
    servidor.createCatalog("TnCon1");
    servidor.createCatalog("Rakoval");
    {
      // The address register, where the names of tax numbers are read.
      db::Connection r(servidor.connectionString("Rakoval"));
      testing_support::ejecutaScript(r, "data/catalogs/rakoval.sql");
      MMain::ConexionComun = servidor.connectionString("Rakoval");
    }
    MMain::ConexionConta = servidor.connectionString("TnCon1");
    bd = std::make_unique<db::Connection>(MMain::ConexionConta);
    testing_support::ejecutaScript(*bd, "data/catalogs/contabilidad.sql");
    bd->execute("INSERT INTO FPagos (Fpa_cod, Fpa_des, fpa_tipo, fpa_por1, fpa_por2, fpa_por3, fpa_por4, fpa_plazo1, "
                "fpa_plazo2, fpa_plazo3, fpa_plazo4) VALUES (1, 'GIRO 30-60-90', 'A', 40, 30, 30, 0, 30, 60, 90, 0)");
    auto& g = contabilidad::Ganchos();
    g = {};
    g.frmCtaIva = [this](ClsDiario&, bool) { ventanas.push_back("frmCtaIva"); };
    g.frmInversiones = [this](contabilidad::VentanaInversion&) { ventanas.push_back("frmInversiones"); };
    g.frmPideAmor = [this](contabilidad::VentanaInversion&) { ventanas.push_back("frmPideAmor"); };
    g.FrmLibSubven = [this](contabilidad::VentanaLibSubven&) { ventanas.push_back("FrmLibSubven"); };
    g.frmPideRet = [this](contabilidad::VentanaPideRet&) { ventanas.push_back("frmPideRet"); };
    g.frmCobEfec = [this](contabilidad::VentanaCobEfec&) { ventanas.push_back("frmCobEfec"); };
  }
  void TearDown() override {
    contabilidad::Ganchos() = {};
    bd.reset();
    db::clearPool();
    MMain::ConexionConta.clear();
    MMain::ConexionComun = comun;
    MMain::Ejercicio = ejercicio;
  }

  QVariant valor(const QString& sql, const db::Params& p = {}) {
    auto rs = bd->query(sql, p);
    return rs->eof() ? QVariant() : rs->value(0);
  }
  long long cuenta(const QString& tablaYCondicion, const db::Params& p = {}) {
    return valor("SELECT COUNT(*) FROM " + tablaYCondicion, p).toLongLong();
  }
};

// The same with the maker's catalog "tornal" (notes) beside the journal;
// messages answered by default.
struct ContaConNotas : Conta {
  std::unique_ptr<db::Connection> tornal;

  void SetUp() override {
    Conta::SetUp();
    servidor.createCatalog("tornal");
    tornal = std::make_unique<db::Connection>(servidor.connectionString("tornal"));
    testing_support::ejecutaScript(*tornal, "data/catalogs/tornal.sql");
    mensajes.allowUnscripted();
  }
  void TearDown() override {
    tornal.reset();
    Conta::TearDown();
  }
};

// A new line of an entry: the fields every line sets.
inline void linea(ClsDiario& d, std::int32_t lin, const QString& cuenta, double debe, double haber,
                  const QString& descr = QStringLiteral("FACTURA")) {
  d.Anadir = true;
  d.Lin = lin;
  d.Subcta = cuenta;
  d.Debe = debe;
  d.Haber = haber;
  d.DesC = descr;
  if (!d.Fecha.isValid()) d.Fecha = QDate(2021, 3, 15);
}

}  // namespace diario_prueba

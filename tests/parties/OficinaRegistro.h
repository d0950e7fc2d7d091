#pragma once
// A throw-away office for the register's tests: the shared catalogs made from
// the creation scripts, the run-time connection strings pointed at them, and
// the register's windows replaced by scripted answers.

#include "parties/EnganchesParties.h"
#include "support/OficinaCatalogos.h"
#include "support/TextoLegible.h"

#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

class OficinaRegistro : public OficinaCatalogos {
 protected:
  void SetUp() override {
    empresas();
    MMain::ConexionEmpresasCopia = MMain::ConexionEmpresas;
    rakoval();
    comun();
    MMain::ConexionComun = creaCatalogo("Tornal", "data/catalogs/tornal.sql");
    empresa();
    parties::Ganchos() = {};
    // Without a script, a window would be a failure of the test.
    parties::Ganchos().AbreDirecciones = [this](const parties::PeticionDirecciones& p) {
      direcciones.push_back(p);
      if (!respuestaDirecciones) ADD_FAILURE() << "addresses window not expected";
      return respuestaDirecciones ? respuestaDirecciones(p) : parties::ResultadoDirecciones{};
    };
    parties::Ganchos().AbreElegir = [this](const parties::PeticionElegir& p) {
      elegir.push_back(p);
      filas = ejecuta(p.cadena, p.sql);
      return eleccion ? eleccion(filas) : QStringList{};
    };
  }
  void TearDown() override {
    parties::Ganchos() = {};
    db::clearPool();
  }

  // Every row of a statement, as texts.
  static std::vector<QStringList> ejecuta(const QString& cadena, const QString& sql) {
    std::vector<QStringList> r;
    auto rs = db::pooled(cadena).query(sql);
    for (; !rs->eof(); rs->moveNext()) {
      QStringList fila;
      for (int i = 0; i < rs->fieldCount(); ++i) fila << rs->value(i).toString();
      r.push_back(fila);
    }
    return r;
  }
  db::Connection& registro() { return db::pooled(MMain::ConexionEmpresas); }
  // A register row with the columns given ("col=value" pairs besides the key).
  void fila(const QString& nif, int ndir, const QStringList& columnas = {}) {
    QStringList nombres{"Dir_Nif", "Dir_NDir"};
    db::Params v{nif, ndir};
    QStringList marcas{"?", "?"};
    for (const QString& c : columnas) {
      const auto par = c.split('=');
      nombres << par[0];
      v << par.mid(1).join('=');
      marcas << "?";
    }
    registro().execute("INSERT INTO Rakoval.dbo.DirCon (" + nombres.join(",") + ") VALUES (" + marcas.join(",") + ")",
                       v);
  }
  QString valor(const QString& sql, const db::Params& v = {}) {
    auto rs = registro().query(sql, v);
    return rs->eof() ? QStringLiteral("<none>") : rs->value(0).toString();
  }
  int cuenta(const QString& nif) {
    return valor("SELECT COUNT(*) FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ?", {nif}).toInt();
  }

  std::vector<parties::PeticionDirecciones> direcciones;
  std::function<parties::ResultadoDirecciones(const parties::PeticionDirecciones&)> respuestaDirecciones;
  std::vector<parties::PeticionElegir> elegir;
  std::vector<QStringList> filas;  // what the last pick list listed
  std::function<QStringList(const std::vector<QStringList>&)> eleccion;
};

}  // namespace testing_support

// Lists readable in failure messages (texts: support/TextoLegible.h).
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join('|').toStdString() << ']'; }

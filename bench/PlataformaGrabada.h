#pragma once
// The raw side of a platform-file run that is replayed: one run of the layer
// (after a first one, so that the states it reads are those every later run
// finds) is recorded through the statement observer with its transactions,
// and the file it wrote is cut into lines (bench/PlataformaCrudo.h). Each
// iteration reserves the file's name, runs the recorded statements up to the
// run's last commit (each text prepared once, every row stepped through),
// writes the file again with plain code, puts it in place (synced, renamed)
// and then commits, as the layer's writer does.

#include "PlataformaCrudo.h"

#include <QFile>
#include <map>
#include <string>
#include <unistd.h>

namespace bench {

struct CorridaGrabada {
  Grabacion hastaCommit;  // the statements before the run's last commit
  Grabacion resto;        // that commit and what follows it
  PlantillaXml fichero;
};

// `corrida` runs the layer once and gives the file it wrote.
template <typename F>
CorridaGrabada grabaCorrida(F&& corrida, const char* elemento) {
  QFile::remove(corrida());
  QString ruta;
  Grabacion g = graba([&] { ruta = corrida(); }, true);
  CorridaGrabada c;
  c.fichero = leePlantilla(ruta, elemento);
  QFile::remove(ruta);
  std::size_t corte = g.size();
  for (std::size_t i = g.size(); i-- > 0;)
    if (g[i].valores.isEmpty() && g[i].sql.startsWith("COMMIT")) {
      corte = i;
      break;
    }
  c.hastaCommit.assign(g.begin(), g.begin() + std::ptrdiff_t(corte));
  c.resto.assign(g.begin() + std::ptrdiff_t(corte), g.end());
  return c;
}

// One iteration of the replay with `r` (ReproduceSqlite or ReproducePg).
template <typename R>
void reproduceCorrida(benchmark::State& state, R& r, const CorridaGrabada& c) {
  const std::string ruta = rutaCruda();
  std::string error;
  {
    EscritorXml f(ruta);
    if (!r.corre(c.hastaCommit, error)) state.SkipWithError(error.c_str());
    f.lineas(c.fichero.cabecera);
    for (const auto& caso : c.fichero.casos) f.lineas(caso);
    f.lineas(c.fichero.pie);
    f.cierra();
    if (!r.corre(c.resto, error)) state.SkipWithError(error.c_str());
  }
  state.PauseTiming();
  ::unlink(ruta.c_str());
  state.ResumeTiming();
}

// The raw SQLite connection of each catalog the recording names, with the
// other catalogs attached under their names.
class CatalogosSqlite {
 public:
  explicit CatalogosSqlite(std::vector<QString> catalogos) : catalogos_(std::move(catalogos)) {}
  ~CatalogosSqlite() {
    for (auto& [n, d] : abiertos_) sqlite3_close(d);
  }
  sqlite3* operator()(const QString& catalogo) {
    sqlite3*& d = abiertos_[catalogo];
    if (!d) {
      d = sqliteDirecto((catalogo + ".db").toUtf8().constData());
      for (const QString& otro : catalogos_)
        if (otro != catalogo)
          exec(d, QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(tmp->path(), otro).toUtf8().constData());
    }
    return d;
  }

 private:
  std::vector<QString> catalogos_;
  std::map<QString, sqlite3*> abiertos_;
};

// The raw libpq connection of each catalog's schema the recording names.
class CatalogosPg {
 public:
  ~CatalogosPg() {
    for (auto& [n, c] : abiertos_) PQfinish(c);
  }
  PGconn* operator()(const QString& catalogo) {
    PGconn*& c = abiertos_[catalogo];
    if (!c) c = pgDirecto(catalogo.toUtf8().constData());
    return c;
  }

 private:
  std::map<QString, PGconn*> abiertos_;
};

}  // namespace bench

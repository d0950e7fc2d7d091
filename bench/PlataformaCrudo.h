#pragma once
// The raw side of the platform-file benchmarks: the engine's own API runs,
// in one transaction, the selection of the case numbers and then, per case
// file, each statement of `lecturas` (the case number as $1) and of `claves`
// (no parameter), all prepared once, and writes no file.

#include "BenchComun.h"

#include <string>
#include <vector>

namespace bench {

struct Crudo {
  const char* seleccion;               // the case numbers, in order
  std::vector<const char*> lecturas;   // per case file, $1 the case number
  std::vector<const char*> claves;     // per case file, without parameters
  int casos;                           // for the items processed
  void (*oficina)(bool pg);            // the office, once
  void (*prepara)();                   // untimed, before each iteration
  long long (*cuenta)();               // untimed, after: the counter "marcados"
};

inline void sqliteCrudo(benchmark::State& state, const Crudo& c) {
  c.oficina(false);
  for (auto _ : state) {
    state.PauseTiming();
    c.prepara();
    MMain::ConexionBDEmpresa().close();
    MMain::ConexionPrincipal().close();
    db::clearPool();
    state.ResumeTiming();
    sqlite3* d = sqliteDirecto("tnemp1.db");
    for (const char* cat : {"rakoval", "comun", "empresas"})
      exec(d, ("ATTACH DATABASE '" + tmp->path().toUtf8() + "/" + cat + ".db' AS " + cat).constData());
    exec(d, "BEGIN IMMEDIATE");
    auto prepara = [&](const std::vector<const char*>& textos) {
      std::vector<sqlite3_stmt*> st;
      for (const char* s : textos) {
        st.push_back(nullptr);
        sqlite3_prepare_v2(d, QByteArray(s).replace("$1", "?1").constData(), -1, &st.back(), nullptr);
      }
      return st;
    };
    const std::vector<sqlite3_stmt*> st = prepara(c.lecturas), cl = prepara(c.claves);
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(d, c.seleccion, -1, &sel, nullptr);
    std::vector<long long> casos;
    while (sqlite3_step(sel) == SQLITE_ROW) casos.push_back(sqlite3_column_int64(sel, 0));
    sqlite3_finalize(sel);
    long long leidas = 0;
    for (long long n : casos) {
      for (sqlite3_stmt* s : st) {
        sqlite3_bind_int64(s, 1, n);
        while (sqlite3_step(s) == SQLITE_ROW) leidas += sqlite3_column_count(s);
        sqlite3_reset(s);
      }
      for (sqlite3_stmt* s : cl) {
        while (sqlite3_step(s) == SQLITE_ROW) ++leidas;
        sqlite3_reset(s);
      }
    }
    for (sqlite3_stmt* s : st) sqlite3_finalize(s);
    for (sqlite3_stmt* s : cl) sqlite3_finalize(s);
    exec(d, "COMMIT");
    sqlite3_close(d);
    state.PauseTiming();
    abreConexiones();
    state.counters["marcados"] = double(c.cuenta());
    benchmark::DoNotOptimize(leidas);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * c.casos);
}

inline void pgCrudo(benchmark::State& state, const Crudo& c) {
  c.oficina(true);
  PGconn* pg = pgDirecto("tnemp1");
  for (auto _ : state) {
    state.PauseTiming();
    c.prepara();
    state.ResumeTiming();
    PQclear(PQexec(pg, "BEGIN"));
    for (std::size_t k = 0; k < c.lecturas.size(); ++k)
      PQclear(PQprepare(pg, ("l" + std::to_string(k)).c_str(), c.lecturas[k], 1, nullptr));
    for (std::size_t k = 0; k < c.claves.size(); ++k)
      PQclear(PQprepare(pg, ("k" + std::to_string(k)).c_str(), c.claves[k], 0, nullptr));
    PGresult* r = PQexec(pg, c.seleccion);
    std::vector<QByteArray> casos;
    for (int f = 0; f < PQntuples(r); ++f) casos.push_back(PQgetvalue(r, f, 0));
    PQclear(r);
    long long leidas = 0;
    for (const QByteArray& n : casos) {
      const char* v[1] = {n.constData()};
      for (std::size_t k = 0; k < c.lecturas.size(); ++k) {
        PGresult* x = PQexecPrepared(pg, ("l" + std::to_string(k)).c_str(), 1, v, nullptr, nullptr, 0);
        leidas += PQntuples(x) * PQnfields(x);
        PQclear(x);
      }
      for (std::size_t k = 0; k < c.claves.size(); ++k) {
        PGresult* x = PQexecPrepared(pg, ("k" + std::to_string(k)).c_str(), 0, nullptr, nullptr, nullptr, 0);
        leidas += PQntuples(x);
        PQclear(x);
      }
    }
    PQclear(PQexec(pg, "DEALLOCATE ALL"));
    PQclear(PQexec(pg, "COMMIT"));
    state.PauseTiming();
    state.counters["marcados"] = double(c.cuenta());
    benchmark::DoNotOptimize(leidas);
    state.ResumeTiming();
  }
  PQfinish(pg);
  state.SetItemsProcessed(state.iterations() * c.casos);
}

}  // namespace bench

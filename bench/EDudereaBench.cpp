// Electronic invoices over 1,000 invoices of three lines: the whole run of the
// generation window (lisfacEle, one file per invoice written and checked
// against the schema, then TblCtbl and the marks in one transaction), and the
// run's writes alone (this workstation's TblCtbl rows and the marks of the
// invoices) beside the raw engine doing the same inserts, reads and updates
// through its own API in one transaction, with the folder listed once.
// Runs on the embedded database; also on PostgreSQL when MORVAN_TEST_PG holds
// a libpq conninfo of a server where databases may be created.

#include "BenchComun.h"
#include "db/Database.h"
#include "einvoice/ClsFactuE.h"
#include "einvoice/FrmGDudereaELogica.h"
#include "foundation/Estado.h"
#include "invoicing/emission/Emitir.h"
#include "invoicing/window/EDuderea.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace bench;

constexpr int kFacturas = 1000;
constexpr int kLineas = 3;

// One company with 50 clients and 1,000 invoices of three lines of 2021; the
// data folder with the schema copy.
void oficina(bool pg) {
  creaOficina(pg);
  abreConexiones();
  MMain::NomEquipo = "PC01";
  MMain::ControlTasas = "N";
  MMain::DudereaDebito = "S";
  MMain::RutaInf = tmp->path() + "/datos";
  QDir().mkpath(MMain::RutaInf + "/xsd");
  for (const char* f : {"Dudereaev3_2.xsd", "xmldsig-core-schema.xsd"}) {
    QFile::remove(MMain::RutaInf + "/xsd/" + f);
    QFile::copy(raiz() + "/data/xsd/" + f, MMain::RutaInf + "/xsd/" + f);
  }
  QDir(Duderea::CarpetaEDuderea()).removeRecursively();
  auto& e = MMain::ConexionPrincipal();
  e.execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir) VALUES (1, 'B11111111', 1)");
  e.execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo) VALUES (2021, 1, 'A', 'SERIE A', 'A')");
  db::Connection r(MMain::ConexionRakoval);
  db::Transaction tr(r);
  auto dir = r.prepare("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, "
                       "dir_num, Dir_cpo, Dir_pob, Dir_pro, dir_pais, Dir_Prin) VALUES (?,1,?,'GARCIA','ANA','C/',"
                       "'MAYOR','1','28001','MADRID','MADRID','ES','S')");
  dir.run({"B11111111", "ASESORIA"});
  for (int i = 1; i <= 50; ++i) dir.run({QString("%1X").arg(i, 8, 10, QChar('0')), QString("CLIENTE %1").arg(i)});
  tr.commit();
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  auto cli = c.prepare("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban, Cli_cta, Cli_pago, Cli_bemp) "
                       "VALUES (?,?,1,'0049','1234567890',1,1)");
  for (int i = 1; i <= 50; ++i) cli.run({i, QString("%1X").arg(i, 8, 10, QChar('0'))});
  auto cab = c.prepare("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_ven, Fac_tot, Fac_Ent, "
                       "Fac_ban, Fac_Bas, Fac_dto, Fac_Rec, Fac_Ret, fac_bas21, fac_cuo21, Fac_est) VALUES "
                       "('A',2021,?,?,?,?,363,0,1,300,0,0,0,300,63,'')");
  auto lin = c.prepare("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_des, fac_iva, Fac_cuo, "
                       "Fac_dia, Fac_can, Fac_bas, Fac_dto, Fac_rec, Fac_cdto, Fac_tli, Fac_sup, fac_ret) VALUES "
                       "('A',2021,?,?,1,?,21,21,?,1,100,0,0,0,100,0,0)");
  for (int n = 1; n <= kFacturas; ++n) {
    const QDate f = QDate(2021, 1, 1).addDays(n % 360);
    cab.run({n, 1 + n % 50, f, f.addDays(30)});
    for (int l = 1; l <= kLineas; ++l) lin.run({n, l, QString("CONCEPTO %1 DE LA DUDEREA %2").arg(l).arg(n), f});
  }
  t.commit();
  if (pg) {
    c.execute("ANALYZE");
    db::Connection(MMain::ConexionRakoval).execute("ANALYZE");
  }
}

void genera(ClsFactuE* escritor = nullptr) {
  FrmGDudereaELogica l;
  l.ImprimeSql("F", 4, 0, "1", QString::number(kFacturas), "A", "01/01/2021", "31/12/2021", "0", "", "", true);
  if (escritor) escritor->EscribeFicheros(true);
}

// The whole run of the generation window.
void BM_Generacion(benchmark::State& state) {
  oficina(state.range(0) == 1);
  for (auto _ : state) genera();
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

// The run's writes alone: TblCtbl rows and marks, one transaction.
void BM_Escrituras(benchmark::State& state) {
  oficina(state.range(0) == 1);
  ClsFactuE f;
  genera(&f);
  // The connections opened again, as the raw side opens its own after the
  // generation: both start from the file the generation left, its log of
  // pages written back into it when its last connection closed.
  cierraConexiones();
  abreConexiones();
  for (auto _ : state) {
    state.PauseTiming();
    MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET Fac_est = ''");
    state.ResumeTiming();
    FrmGDudereaELogica::MarcaGeneradas(f, "01/01/2021", "31/12/2021", "");
    state.PauseTiming();
    if (MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM CabFac WHERE Fac_est <> ''")->value(0).toInt() != kFacturas)
      state.SkipWithError("not every invoice marked");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

const char* kBorra = "DELETE FROM TblCtbl WHERE Usuario = 'PC01'";
// Both bind what the layer binds: the row's series, number, year and
// workstation; the mark's series, year and number.
const char* kInserta = "INSERT INTO TblCtbl (Serie, Fac_Cod, Ejer, Usuario) VALUES (%1, %2, %3, %4)";
// The mark of one invoice, as the layer's statement (option DudereaDebito "S").
const char* kMarca =
    "UPDATE CabFac SET Fac_est = CASE WHEN ROUND(ABS(COALESCE(Fac_tot,0) - COALESCE(Fac_Ent,0)), 2) <= 0.03 THEN "
    "'PAGADA' WHEN Fac_est IS NULL OR Fac_est = '' THEN 'DEBIDA' ELSE Fac_est END WHERE Serie = %1 AND Ejer = %2 "
    "AND Fac_cod = %3";

// What the layer reads between the two writes: this workstation's rows back,
// the invoices of the range with their clients, and the e-invoice folder
// once (the files each invoice has).
const char* kLee = "SELECT Serie, Fac_Cod, Ejer FROM TblCtbl WHERE Usuario = 'PC01'";
const char* kSelecciona =
    "SELECT CabFac.Serie, CabFac.Ejer, CabFac.Fac_cod FROM CabFac INNER JOIN Clientes ON Clientes.Cli_cod = "
    "CabFac.Cli_cod WHERE CabFac.Ejer = 2021 AND CabFac.Fac_cod BETWEEN 1 AND 1000 AND CabFac.Fac_fec >= '2021-01-01' "
    "AND CabFac.Fac_fec < '2022-01-01'";

// The e-invoice folder listed once: each name folded to lower case and filed
// under the number it carries (the digits between a "_" and a ".").
struct Indice {
  std::vector<std::string> nombres;
  std::unordered_map<std::string, std::vector<std::size_t>> porNumero;
};

Indice indexa(const QString& carpeta) {
  Indice x;
  std::error_code e;
  for (const auto& f : std::filesystem::directory_iterator(carpeta.toStdString(), e)) {
    if (!f.is_regular_file(e)) continue;
    std::string n = f.path().filename().string();
    for (char& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t k = x.nombres.size();
    for (std::size_t i = n.find('_'); i != std::string::npos; i = n.find('_', i + 1)) {
      std::size_t j = i + 1;
      while (j < n.size() && std::isdigit(static_cast<unsigned char>(n[j]))) ++j;
      if (j > i + 1 && j < n.size() && n[j] == '.') x.porNumero[n.substr(i + 1, j - i - 1)].push_back(k);
    }
    x.nombres.push_back(std::move(n));
  }
  return x;
}

// Whether invoice `numero` of series `serie` (2021, company 1) has a file in
// a state other than the generation errors G0, G1 and G2.
bool conFichero(const Indice& x, std::string serie, int numero) {
  char num[16];
  std::snprintf(num, sizeof num, "%05d", numero);
  const auto it = x.porNumero.find(num);
  if (it == x.porNumero.end()) return false;
  for (char& c : serie) c = char(std::tolower(static_cast<unsigned char>(c)));
  const std::string antes = "eduderea_1_", despues = "_2021_" + serie + "_" + num + ".x";
  for (const std::size_t k : it->second) {
    const std::string& n = x.nombres[k];
    if (n.compare(0, antes.size(), antes) != 0 || n.find(despues, antes.size()) == std::string::npos) continue;
    const std::size_t a = antes.size(), b = n.find('_', a);
    const std::string estado = n.substr(a, b - a);
    if (estado != "g0" && estado != "g1" && estado != "g2") return true;
  }
  return false;
}

void BM_Crudo(benchmark::State& state) {
  const bool pg = state.range(0) == 1;
  oficina(pg);
  ClsFactuE f;
  genera(&f);  // TblCtbl exists
  const QString carpeta = Duderea::CarpetaEDuderea();
  MMain::ConexionBDEmpresa().close();
  MMain::ConexionPrincipal().close();
  db::clearPool();
  sqlite3* d = nullptr;
  PGconn* k = nullptr;
  if (pg) k = pgDirecto("tnemp1");
  else d = sqliteCiego("tnemp1.db");
  const auto corre = [&](const QString& sql) {
    if (pg) PQclear(PQexec(k, sql.toUtf8().constData()));
    else exec(d, sql.toUtf8().constData());
  };
  // Reads every row of a statement, each value as text; with an index, counts
  // the rows (series, number) that have a file of their own in it.
  const auto lee = [&](const char* sql, const Indice* x = nullptr) {
    std::size_t n = 0;
    if (pg) {
      PGresult* r = PQexec(k, sql);
      for (int i = 0; i < PQntuples(r); ++i) {
        for (int j = 0; j < PQnfields(r); ++j) benchmark::DoNotOptimize(PQgetvalue(r, i, j));
        if (!x || conFichero(*x, PQgetvalue(r, i, 0), std::atoi(PQgetvalue(r, i, 1)))) ++n;
      }
      PQclear(r);
    } else {
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(d, sql, -1, &s, nullptr);
      while (sqlite3_step(s) == SQLITE_ROW) {
        for (int j = 0; j < sqlite3_column_count(s); ++j) benchmark::DoNotOptimize(sqlite3_column_text(s, j));
        if (!x || conFichero(*x, reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_int(s, 1)))
          ++n;
      }
      sqlite3_finalize(s);
    }
    return n;
  };
  // The folders of files set aside for signing, listed as the layer lists
  // them (none here): how many names they hold.
  const std::string preparadas = (carpeta + "/parafirmar").toStdString();
  const auto apartados = [&] {
    std::size_t n = 0;
    std::error_code e;
    for (const auto& f : std::filesystem::directory_iterator(preparadas, e))
      if (f.is_directory(e)) n += indexa(QString::fromStdString(f.path().string())).nombres.size();
    return n;
  };
  for (auto _ : state) {
    state.PauseTiming();
    corre("UPDATE CabFac SET Fac_est = ''");
    state.ResumeTiming();
    if (pg) {
      PQclear(PQexec(k, "BEGIN"));
      PQclear(PQexec(k, kBorra));
      PQclear(PQprepare(k, "ins", QString(kInserta).arg("$1", "$2", "$3", "$4").toUtf8().constData(), 4, nullptr));
      PQclear(PQprepare(k, "upd", QString(kMarca).arg("$1", "$2", "$3").toUtf8().constData(), 3, nullptr));
      ColaPg cola(k);  // the writes pipelined, as the layer sends them
      for (int n = 1; n <= kFacturas; ++n) {
        const QByteArray v = QByteArray::number(n);
        const char* p[] = {"A", v.constData(), "2021", "PC01"};
        cola.envia("ins", 4, p);
      }
      // the answers read before the reads, as the layer reads them
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
      const Indice x = indexa(carpeta);
      if (apartados() != 0 || lee(kLee, &x) != kFacturas || lee(kSelecciona) != kFacturas)
        state.SkipWithError("wrong row count");
      for (int n = 1; n <= kFacturas; ++n) {
        const QByteArray v = QByteArray::number(n);
        const char* p[] = {"A", "2021", v.constData()};
        cola.envia("upd", 3, p);
      }
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
      PQclear(PQexec(k, "DEALLOCATE ins"));
      PQclear(PQexec(k, "DEALLOCATE upd"));
      PQclear(PQexec(k, "COMMIT"));
    } else {
      exec(d, "BEGIN IMMEDIATE");
      exec(d, kBorra);
      sqlite3_stmt *ins = nullptr, *upd = nullptr;
      sqlite3_prepare_v2(d, QString(kInserta).arg("?", "?", "?", "?").toUtf8().constData(), -1, &ins, nullptr);
      sqlite3_prepare_v2(d, QString(kMarca).arg("?", "?", "?").toUtf8().constData(), -1, &upd, nullptr);
      const auto corrida = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
      };
      for (int n = 1; n <= kFacturas; ++n) {
        sqlite3_bind_text(ins, 1, "A", 1, SQLITE_STATIC);
        sqlite3_bind_int(ins, 2, n);
        sqlite3_bind_int(ins, 3, 2021);
        sqlite3_bind_text(ins, 4, "PC01", 4, SQLITE_STATIC);
        corrida(ins);
      }
      const Indice x = indexa(carpeta);
      if (apartados() != 0 || lee(kLee, &x) != kFacturas || lee(kSelecciona) != kFacturas)
        state.SkipWithError("wrong row count");
      for (int n = 1; n <= kFacturas; ++n) {
        sqlite3_bind_text(upd, 1, "A", 1, SQLITE_STATIC);
        sqlite3_bind_int(upd, 2, 2021);
        sqlite3_bind_int64(upd, 3, n);
        corrida(upd);
      }
      sqlite3_finalize(ins);
      sqlite3_finalize(upd);
      exec(d, "COMMIT");
    }
  }
  if (d) sqlite3_close(d);
  if (k) PQfinish(k);
  state.SetItemsProcessed(state.iterations() * kFacturas);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_eduderea_bench");
  const auto ms = benchmark::kMillisecond;
  auto registra = [&](const char* motor, int arg) {
    const QString m = motor;
    benchmark::RegisterBenchmark(("Layer/generacion1000x3/" + m).toUtf8().constData(), BM_Generacion)
        ->Arg(arg)->Unit(ms)->Iterations(3);
    benchmark::RegisterBenchmark(("Layer/escrituras1000/" + m).toUtf8().constData(), BM_Escrituras)
        ->Arg(arg)->Unit(ms)->Iterations(5);
    benchmark::RegisterBenchmark(("Raw/escrituras1000/" + m).toUtf8().constData(), BM_Crudo)
        ->Arg(arg)->Unit(ms)->Iterations(5);
  };
  registra("sqlite", 0);
  if (pg) registra("postgres", 1);
  Corre(argc, argv);
  return 0;
}

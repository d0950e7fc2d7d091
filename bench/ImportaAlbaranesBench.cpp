// The import of a delivery-note workbook of 10,000 rows (one note of one
// line each, in the standard one-sheet layout, .xlsx) through the
// program's workbook run (ModImportaAlbaran::ImportaLibroAlbaranes: the
// workbook read, the client, employee and price look-ups, the numbering and
// the inserts, one transaction), against the engine's own API doing the
// same inserts (the headers, lines and lines' texts, three prepared statements) in one
// transaction. Embedded
// database; also PostgreSQL when MORVAN_TEST_PG holds a libpq conninfo.

#include "BenchComun.h"
#include "db/Database.h"
#include "exchange/workbooks/LibroHojas.h"
#include "exchange/workbooks/ModImportaAlbaran.h"
#include "foundation/Estado.h"
#include "foundation/ModOffice.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cmath>

namespace {

using namespace bench;
namespace M = exchange::workbooks::ModImportaAlbaran;

constexpr int kFilas = 10000;

QString libro() { return tmp->filePath("albaranes.xlsx"); }

// The workbook: client 5, employee 7, concept 3, a day of 2021 on each row.
void creaLibro() {
  ModOffice::LibroExcel l(libro());
  ModOffice::HojaExcel& h = l.AnadeHoja(QStringLiteral("2021"));
  h.Texto(1, 1, QStringLiteral("Cliente"));
  h.Texto(1, 2, QStringLiteral("Nombre"));
  for (int f = 2; f <= kFilas + 1; ++f) {
    h.Numero(f, 1, 5);
    h.Texto(f, 2, QStringLiteral("TALLERES NORTE"));
    h.Numero(f, 6, 7);
    h.Numero(f, 13, 3);
    h.Fecha(f, 14, QDate(2021, 1 + f % 12, 1 + f % 28).startOfDay());
  }
  l.Guarda();
}

void oficina(bool pg) {
  creaOficina(pg);
  abreConexiones();
  auto& c = MMain::ConexionBDEmpresa();
  c.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_dto, Cli_tar, Cli_ser) "
            "VALUES (5, 'B5', 0, 0, 1, '01')");
  c.execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (7, 'JUAN-PEREZ')");
  c.execute("INSERT INTO Conceptos (con_cod, con_des, con_imp1, con_imp2, con_iva) "
            "VALUES (3, 'PORTES', 10.5, 20.25, 21)");
}

const char* kReinicia[] = {"DELETE FROM LinAlbAux", "DELETE FROM LinAlb", "DELETE FROM CabAlb"};

// The raw runs' three statements, prepared once, and each row's values: the
// rows the workbook run writes (the note, its line, and the line's whole
// text, which the note's window reads back).
const char* kCab =
    "INSERT INTO CabAlb (ejer, alb_cod, alb_tipo, Alb_Fec, cli_cod, alb_estado, ALB_nFAC, ALB_SERIE, Alb_CEmp, "
    "Alb_EjerFac) VALUES (2021, %1, 'A', %2, 5, 0, 0, '01', 7, 0)";
const char* kLin =
    "INSERT INTO LinAlb (Ejer, Alb_Tipo, Alb_Cod, Alb_Lin, con_cod, Alb_can, Alb_des, Alb_bas, Alb_dto, Alb_iva, "
    "Alb_rec, Alb_tli, Alb_Sup, Alb_deslin) VALUES (2021, 'A', %1, 1, 3, 1, 'PORTES', 10.5, 0, 21, 0, 10.5, 0, 0)";
const char* kTex = "INSERT INTO LinAlbAux (Ejer, Alb_Tipo, Alb_Cod, Alb_lin, Alb_des) VALUES (2021, 'A', %1, 1, 'PORTES')";

QByteArray sentencia(const char* s, bool pg) {
  return QString::fromLatin1(s)
      .replace("%1", pg ? "$1" : "?1")
      .replace("%2", pg ? "$2::timestamp" : "?2")
      .toUtf8();
}
QByteArray fecha(const QDate& d, bool pg) {
  return d.toString(pg ? "yyyy-MM-dd" : "yyyy-MM-dd 00:00:00").toUtf8();
}

// The workbook read with the program's reader, as the run reads it: per row
// the client, employee, concept and date cells, up to the first row with
// neither of its first two cells.
struct Fila {
  QString cliente, empleado;
  int concepto = 0;
  QDate dia;
};
std::vector<Fila> leeLibro() {
  namespace W = exchange::workbooks;
  W::LibroHojas l(W::LibroHojas::Presupuesto());
  QString error;
  std::vector<Fila> filas;
  if (!l.Abre(libro(), error)) return filas;
  const int h = l.Hoja(QStringLiteral("2021"));
  for (int f = 2; !(l.Texto(h, f, 1).isEmpty() && l.Texto(h, f, 2).isEmpty()); ++f) {
    Fila x;
    x.cliente = l.Texto(h, f, 1);
    x.empleado = l.Texto(h, f, 6);
    x.concepto = int(std::llround(M::Numero(l, h, f, 13)));
    if (const auto d = M::FechaDe(l.Valor(h, f, 14))) x.dia = *d;
    filas.push_back(x);
  }
  return filas;
}

void BM_ImportaLayer(benchmark::State& state) {
  oficina(state.range(0) == 1);
  auto& c = MMain::ConexionBDEmpresa();
  M::Ganchos().Progreso = [](const QString&) {};
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* s : kReinicia) c.execute(s);
    state.ResumeTiming();
    if (!M::ImportaLibroAlbaranes(libro(), QStringLiteral("2021")))
      state.SkipWithError("the workbook run ended on an error");
  }
  if (c.query("SELECT COUNT(*) FROM CabAlb")->value(0).toInt() != kFilas)
    state.SkipWithError("a different number of notes was written");
  state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_ImportaSqlite(benchmark::State& state) {
  oficina(false);
  cierraConexiones();
  sqlite3* d = sqliteCiego("tnemp1.db");
  sqlite3_stmt *cab = nullptr, *lin = nullptr, *tex = nullptr;
  sqlite3_prepare_v2(d, sentencia(kCab, false).constData(), -1, &cab, nullptr);
  sqlite3_prepare_v2(d, sentencia(kLin, false).constData(), -1, &lin, nullptr);
  sqlite3_prepare_v2(d, sentencia(kTex, false).constData(), -1, &tex, nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* r : kReinicia) exec(d, r);
    state.ResumeTiming();
    const std::vector<Fila> filas = leeLibro();
    if (filas.size() != size_t(kFilas)) state.SkipWithError("the workbook was not read");
    exec(d, "BEGIN IMMEDIATE");
    int n = 0;
    for (const Fila& x : filas) {
      const QByteArray dia = fecha(x.dia, false);
      sqlite3_bind_int(cab, 1, ++n);
      sqlite3_bind_text(cab, 2, dia.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(lin, 1, n);
      sqlite3_bind_int(tex, 1, n);
      for (sqlite3_stmt* x : {cab, lin, tex}) {
        if (sqlite3_step(x) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(d));
        sqlite3_reset(x);
      }
    }
    exec(d, "COMMIT");
  }
  sqlite3_finalize(cab);
  sqlite3_finalize(lin);
  sqlite3_finalize(tex);
  sqlite3_close(d);
  state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_ImportaPg(benchmark::State& state) {
  oficina(true);
  cierraConexiones();
  PGconn* c = pgDirecto("tnemp1");
  PQclear(PQprepare(c, "cab", sentencia(kCab, true).constData(), 0, nullptr));
  PQclear(PQprepare(c, "lin", sentencia(kLin, true).constData(), 0, nullptr));
  PQclear(PQprepare(c, "tex", sentencia(kTex, true).constData(), 0, nullptr));
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* r : kReinicia) PQclear(PQexec(c, r));
    state.ResumeTiming();
    const std::vector<Fila> filas = leeLibro();
    if (filas.size() != size_t(kFilas)) state.SkipWithError("the workbook was not read");
    PQclear(PQexec(c, "BEGIN"));
    int f = 0;
    {
      ColaPg cola(c);  // the inserts pipelined, as the layer sends them
      for (const Fila& x : filas) {
        const QByteArray n = QByteArray::number(++f), dia = fecha(x.dia, true);
        const char* valores[] = {n.constData(), dia.constData()};
        for (const char* x : {"cab", "lin", "tex"}) cola.envia(x, x[0] == 'c' ? 2 : 1, valores);
      }
      if (!cola.espera()) state.SkipWithError(cola.error().c_str());
    }
    PQclear(PQexec(c, "COMMIT"));
  }
  PQfinish(c);
  state.SetItemsProcessed(state.iterations() * kFilas);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool pg = Prepara(dir, "morvan_bench_importa_albaranes");
  creaLibro();
  registraPar(pg, "Raw", "ImportaAlbaranes10000", BM_ImportaLayer, BM_ImportaSqlite, BM_ImportaPg);
  Corre(argc, argv);
  return 0;
}

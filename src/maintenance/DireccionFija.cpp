#include "maintenance/DireccionFija.h"

#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace PurgaNif {
namespace {

struct Repunte {
  const char* tabla;
  const char* ndir;
  const char* nif;
};

const Repunte kEmpconta[] = {{"Empconta", "NDir", "Emp_Cif"},
                             {"Empconta", "NDirrep", "emp_NifRep"},
                             {"Empconta", "Emp_NDirpo1", "emp_nifpo1"},
                             {"Empconta", "Emp_NDirpo2", "emp_nifpo2"},
                             {"Empconta", "Emp_NDirpo3", "emp_nifpo3"},
                             {"Comuneros", "Com_ndir", "Com_nif"}};
const Repunte kContabilidad[] = {{"Mayor", "Ndir", "May_Nif"}, {"Diario", "Ndir", "dia_Nif"}, {"Fijos", "NDir", "fij_Nif"}};
const Repunte kEmpresa[] = {{"Clientes", "Cli_NdirCli", "Cli_Nif"},
                            {"Clientes", "Cli_NdirEnv", "Cli_Nif"},
                            {"Clientes", "Cli_NDirRep", "Cli_RepNif"},
                            {"DocBaja", "Baja_NdirA", "Baja_NifA"},
                            {"DocMat", "Mat_NDirV", "Mat_NVend"},
                            {"DocMat", "Mat_NDir2T", "Mat_Nif2T"},
                            {"DocMat", "Mat_NDir3T", "Mat_Nif3T"},
                            {"DocMat", "Mat_NDirRenting", "Mat_NifRenting"},
                            {"DocMat", "Mat_NDirCond", "Mat_NifCond"},
                            {"DocTrans", "Trans_NDir2C", "Trans_N2Comp"},
                            {"DocTrans", "Trans_NDirCV", "Trans_NCVta"},
                            {"DocTrans", "Trans_NDirV", "Trans_NVend"},
                            {"DocTrans", "Trans_NDir2V", "Trans_N2Vend"},
                            {"DocTrans", "Trans_NDirRenting", "Trans_NifRenting"},
                            {"DocTrans", "Trans_NDirCond", "Trans_NifCond"},
                            {"DocTrans", "Trans_NDirArrendador", "Trans_NifArrendador"}};

// The catalog of the server that stands for a company of a list: its class
// and number ("TnBrelt0012" for accounting company 12), else the plain name.
QString catalogoDe(const Entorno& e, ClaseCatalogo clase, const QString& prefijo, std::int32_t codigo) {
  for (const QString& b : e.catalogos.bases)
    if (Clase(b) == clase && NumeroDeCatalogo(b) == codigo) return b;
  return prefijo + QString::number(codigo);
}

// Whether the company's catalog is on the server: from the catalogs read
// with the environment once they are read, else asked of the server.
bool existeBase(const Entorno& e, const QString& catalogo) {
  if (e.catalogos.leidos) return e.catalogos.bases.contains(catalogo, Qt::CaseInsensitive);
  return ExisteCatalogo(catalogo, e.cadena);
}

std::vector<std::int32_t> activas(const QString& cadena, const QString& nif) {
  std::vector<std::int32_t> r;
  auto rs = db::pooled(CadenaCatalogo(cadena, "Rakoval"))
                .query("SELECT dir_ndir FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ? AND dir_baja <> 'S' ORDER BY dir_Ndir",
                       {nif});
  for (; !rs->eof(); rs->moveNext()) r.push_back(std::int32_t(rs->value(0).toLongLong()));
  return r;
}

}  // namespace

QString ListaActiva(const std::vector<std::int32_t>& activas, std::int32_t k) {
  QString l;
  for (std::int32_t n : activas) l += QString::number(n) + ", ";
  return l + " " + QString::number(k);
}

namespace {

// One statement of the run: in `catalogo`.`tabla`, the column `columna` of
// the rows of the tax number (column `colNif`) that the step reaches. A
// re-pointing step reaches the rows whose address is not in the active list
// and sets K; the register's revision step every address of the tax number
// ('R'); its withdrawal step the addresses not in the list ('S').
enum class ClasePaso { Repunte, Revision, Baja };
struct Paso {
  QString catalogo, tabla, columna, colNif;
  ClasePaso clase = ClasePaso::Repunte;
};

std::vector<Paso> Pasos(const Entorno& e) {
  std::vector<Paso> r;
  auto repunta = [&](const QString& catalogo, const QString& tabla, const QString& ndir, const QString& colNif) {
    if (!NombreCatalogoValido(catalogo)) throw db::Error(db::kErrCommand, "Nombre de base de datos no válido: " + catalogo);
    r.push_back({catalogo, tabla, ndir, colNif, ClasePaso::Repunte});
  };
  for (const Repunte& x : kEmpconta) repunta("Rakoval", x.tabla, x.ndir, x.nif);
  if (ExisteModelos(e)) {
    for (const char* t : {"Mod110", "Mod111", "Mod115", "Mod123", "Mod130", "Mod131", "Mod184", "Mod202", "Mod303",
                          "Mod310", "Mod340", "Mod347", "Mod349", "Mod370", "Mod390", "Mod180", "Mod190"})
      repunta("Modelos", t, "NDir", "cif");
    repunta("Modelos", "CtaAnu1", "NDirPres", "NifPres");
    repunta("Modelos", "CtaAnu1", "NDir", "Cif");
  }
  db::Connection& rakoval = db::pooled(CadenaCatalogo(e.cadena, "Rakoval"));
  for (auto rs = rakoval.query("SELECT emp_cod, Apli FROM Rakoval.dbo.Empconta ORDER BY Emp_cod"); !rs->eof();
       rs->moveNext()) {
    const std::int32_t cod = std::int32_t(rs->value(0).toLongLong());
    const bool conta = rs->value(1).toString() == QLatin1String("C");
    const QString cat = conta ? catalogoDe(e, ClaseCatalogo::Contabilidad, "TnCon", cod)
                              : catalogoDe(e, ClaseCatalogo::Estimacion, "TnBrelt", cod);
    if (!existeBase(e, cat)) continue;
    for (const Repunte& x : kContabilidad) repunta(cat, x.tabla, x.ndir, x.nif);
  }
  // This program's companies always keep their persons in the register.
  repunta("Empresas", "Empresas", "Emp_NDir", "Emp_Cif");
  db::Connection& empresas = db::pooled(CadenaCatalogo(e.cadena, "empresas"));
  for (auto rs = empresas.query("SELECT emp_cod FROM Empresas.dbo.Empresas ORDER BY Emp_cod"); !rs->eof(); rs->moveNext()) {
    const QString cat = catalogoDe(e, ClaseCatalogo::Empresa, "TnEmp", std::int32_t(rs->value(0).toLongLong()));
    if (!existeBase(e, cat)) continue;
    for (const Repunte& x : kEmpresa) repunta(cat, x.tabla, x.ndir, x.nif);
  }
  for (const QString& renta : CatalogosRenta(e)) {
    repunta(renta, "Personal", "ndir", "Dec");
    repunta(renta, "Famili", "ndir", "Fam_nif");
  }
  r.push_back({"Rakoval", "DirCon", "Revision", "Dir_Nif", ClasePaso::Revision});
  r.push_back({"Rakoval", "DirCon", "Dir_Baja", "Dir_Nif", ClasePaso::Baja});
  for (const QString& nomina : CatalogosNomina(e)) {
    repunta(nomina, "Empresas", "NDir", "Empcif");
    repunta(nomina, "Datos", "NDir", "OpeDni");
  }
  return r;
}

QString tablaDe(const Paso& p) { return p.catalogo + ".dbo." + p.tabla; }

// The value a step writes.
QVariant nuevoValor(const Paso& p, std::int32_t k) {
  switch (p.clase) {
    case ClasePaso::Revision: return QStringLiteral("R");
    case ClasePaso::Baja: return QStringLiteral("S");
    case ClasePaso::Repunte: break;
  }
  return k;
}

}  // namespace

std::vector<std::pair<QString, QString>> SentenciasDireccionFija(const Entorno& e, const QString& nif, std::int32_t k,
                                                                  const std::vector<std::int32_t>& act) {
  const QString lista = ListaActiva(act, k), n = db::quote(nif), kk = QString::number(k);
  std::vector<std::pair<QString, QString>> r;
  for (const Paso& p : Pasos(e)) {
    switch (p.clase) {
      case ClasePaso::Repunte:
        r.emplace_back(p.catalogo, "UPDATE " + tablaDe(p) + " SET " + p.columna + " = " + kk + " WHERE " + p.colNif +
                                       " = " + n + " AND " + p.columna + " NOT IN (" + lista + ")");
        break;
      case ClasePaso::Revision:
        r.emplace_back(p.catalogo, "UPDATE Rakoval.dbo.DirCon SET Revision = 'R' WHERE Dir_Nif = " + n);
        break;
      case ClasePaso::Baja:
        r.emplace_back(p.catalogo, "UPDATE Rakoval.dbo.DirCon SET Dir_Baja = 'S' WHERE Dir_Nif = " + n +
                                       " AND dir_Ndir NOT IN (" + lista + ")");
        break;
    }
  }
  return r;
}

void EmpiezaTransaccion(db::Connection& c, const QString& cadena) {
  if (db::ConnectionInfo::parse(cadena).engine() == db::Engine::PostgreSQL) c.begin();
  else c.savepoint(QStringLiteral("direccion_fija"));
}

std::function<void(const QString&)>& TrasConfirmar() {
  static std::function<void(const QString&)> f;
  return f;
}

namespace {

bool embebido(const Entorno& e) { return db::ConnectionInfo::parse(e.cadena).engine() != db::Engine::PostgreSQL; }

QString tablaFilas() { return QStringLiteral("DireccionFijaPendienteFila"); }

void creaTabla(db::Connection& c, const QString& tabla, const QString& columnas) {
  if (c.tableExists(tabla)) return;
  try {
    c.execute("CREATE TABLE " + tabla + " (" + columnas + ")");
  } catch (const db::Error&) {
    if (!c.tableExists(tabla)) throw;  // another program created it meanwhile
  }
}

void creaPendientes(db::Connection& c) {
  creaTabla(c, TablaPendientes(),
            "Dfp_Nif NVARCHAR(20) NOT NULL, Dfp_NDir INT NOT NULL, Dfp_Activas NVARCHAR(4000), "
            "Dfp_Equipo NVARCHAR(60), Dfp_Desde DATETIME, PRIMARY KEY (Dfp_Nif, Dfp_NDir)");
  // The rows the run is to change, each by its table and row key and the
  // value it had when the run read it, and the value it gets.
  creaTabla(c, tablaFilas(),
            "Dfp_Nif NVARCHAR(20) NOT NULL, Dfp_NDir INT NOT NULL, Dff_Orden INT NOT NULL, Dff_Catalogo NVARCHAR(63), "
            "Dff_Tabla NVARCHAR(63), Dff_Columna NVARCHAR(63), Dff_ColNif NVARCHAR(63), Dff_Clase INT, Dff_Fila BIGINT, "
            "Dff_Valor NVARCHAR(40), PRIMARY KEY (Dfp_Nif, Dfp_NDir, Dff_Orden)");
}

void quitaPendiente(db::Connection& c, const QString& nif, std::int32_t k) {
  db::Transaction t(c);
  c.execute("DELETE FROM " + TablaPendientes() + " WHERE Dfp_Nif = ? AND Dfp_NDir = ?", {nif, k});
  if (c.tableExists(tablaFilas())) {
    // With no other note left every row is of this one or of none (a run
    // stopped while it noted): the table is emptied whole, which the
    // embedded engine does by its pages rather than row by row.
    if (c.query("SELECT COUNT(*) FROM " + TablaPendientes())->value(0).toLongLong() == 0)
      c.execute("DELETE FROM " + tablaFilas());
    else
      c.execute("DELETE FROM " + tablaFilas() + " WHERE Dfp_Nif = ? AND Dfp_NDir = ?", {nif, k});
  }
  t.commit();
}

// A statement of a run on the catalog it writes.
struct Escritura {
  QString catalogo, sql;
  db::Params valores;
};

// The statements run: one connection per catalog written (the server: one
// for all), each in its transaction until the last statement has run, then
// committed in turn. `confirmados` receives the catalogs committed, so that a
// failure tells what stays written.
long long ejecuta(const Entorno& e, const std::vector<Escritura>& escrituras, QStringList& confirmados) {
  const bool servidor = !embebido(e);
  // Each catalog's transaction goes on its pooled connection (the one the
  // run read and noted on), or on one of its own while a unit of work holds
  // that; the server's one on Rakoval's. The time limit is the run's until
  // the end.
  std::map<QString, db::Connection*> porCatalogo;
  std::vector<std::unique_ptr<db::Connection>> propias;
  std::vector<std::pair<QString, db::Connection*>> orden;
  struct Plazos {
    std::vector<std::pair<db::Connection*, int>> antes;
    ~Plazos() {
      for (const auto& [c, segundos] : antes) c->setCommandTimeout(segundos);
    }
  } plazos;
  auto conexion = [&](const QString& catalogo) -> db::Connection& {
    const QString nombre = servidor ? QStringLiteral("Rakoval") : catalogo;
    db::Connection*& c = porCatalogo[nombre.toLower()];
    if (c) return *c;
    db::Connection& p = db::pooled(CadenaCatalogo(e.cadena, nombre));
    if (!p.inTransaction()) {
      plazos.antes.emplace_back(&p, p.commandTimeout());
      c = &p;
    } else {
      propias.push_back(std::make_unique<db::Connection>(CadenaCatalogo(e.cadena, nombre)));
      c = propias.back().get();
    }
    c->setCommandTimeout(300);
    EmpiezaTransaccion(*c, e.cadena);
    orden.emplace_back(nombre, c);
    return *c;
  };
  long long filas = 0;
  try {
    const QString* ultimo = nullptr;  // the catalog of the write before, and its connection
    db::Connection* deUltimo = nullptr;
    for (const Escritura& w : escrituras) {
      if (!ultimo || *ultimo != w.catalogo) {
        deUltimo = &conexion(w.catalogo);
        ultimo = &w.catalogo;
      }
      db::Connection& c = *deUltimo;
      // A text that holds the tax number and the kept address is run once, not kept prepared.
      filas += w.valores.isEmpty() ? c.executeOnce(w.sql) : c.execute(w.sql, w.valores);
    }
    for (const auto& [catalogo, c] : orden) {
      c->commit();
      confirmados << catalogo;
      if (TrasConfirmar()) TrasConfirmar()(catalogo);
    }
  } catch (...) {
    for (const auto& [catalogo, c] : orden)
      if (c->inTransaction()) {
        try {
          c->rollback();
        } catch (const db::Error&) {
        }
      }
    throw;
  }
  return filas;
}

std::vector<Escritura> escriturasDe(const std::vector<std::pair<QString, QString>>& sentencias) {
  std::vector<Escritura> r;
  for (const auto& [catalogo, sql] : sentencias) r.push_back({catalogo, sql, {}});
  return r;
}

// The rows a step of a run is to change, as noted: those of the note of N
// and K whose order is in desde..hasta and that name the step.
struct Tramo {
  Paso paso;
  qint64 desde = 0, hasta = 0, filas = 0;
};

// The value of the step's column as noted and as compared: its text without
// blanks; a register letter that is null reads as empty.
QString valorDe(const Paso& p) {
  const QString v = "TRIM(CAST(" + p.columna + " AS TEXT))";
  return p.clase == ClasePaso::Repunte ? v : "COALESCE(" + v + ", '')";
}

// The condition that picks, in the step's table, the noted rows of the step
// that still hold the value noted; its values: N, K, desde, hasta, then the
// step's names.
QString notadas(const Paso& p) {
  return "(rowid, " + valorDe(p) + ") IN (SELECT Dff_Fila, " +
         (p.clase == ClasePaso::Repunte ? QStringLiteral("Dff_Valor") : QStringLiteral("COALESCE(Dff_Valor, '')")) +
         " FROM Empresas.dbo." + tablaFilas() +
         " WHERE Dfp_Nif = ? AND Dfp_NDir = ? AND Dff_Orden BETWEEN ? AND ? AND Dff_Catalogo = ? AND Dff_Tabla = ? "
         "AND Dff_Columna = ?)";
}
db::Params valoresNotadas(const Tramo& t, const QString& nif, std::int32_t k) {
  return {nif, k, t.desde, t.hasta, t.paso.catalogo, t.paso.tabla, t.paso.columna};
}

// The rows of N a step reaches now, in its table: re-pointing, the address
// column out of the active list; withdrawal, the address number out of the
// list; revision, every address; the register's letter only where it is
// not already the one written. Its values: N, then the letter.
QString alcance(const Paso& p, const QString& lista, db::Params& v, const QString& nif, std::int32_t k) {
  QString sql = p.colNif + " = ?";
  v << nif;
  if (p.clase == ClasePaso::Repunte) return sql + " AND " + p.columna + " NOT IN (" + lista + ")";
  if (p.clase == ClasePaso::Baja) sql += " AND dir_Ndir NOT IN (" + lista + ")";
  v << nuevoValor(p, k).toString().toUpper();
  return sql + " AND UPPER(" + valorDe(p) + ") <> ?";
}

// The statements that change exactly the noted rows, a step each.
// Finishing a note (`lista` empty), each row only while it still holds the
// value the run read: a row another workstation changed since (a client
// pointed at an address added meanwhile) stays as it was left, and a row
// already changed changes nothing more. In the run that noted them, under
// the same guard: the noted rows that the step still reaches.
std::vector<Escritura> escriturasDe(const std::vector<Tramo>& tramos, const QString& nif, std::int32_t k,
                                    const std::optional<QString>& lista = std::nullopt) {
  std::vector<Escritura> r;
  r.reserve(tramos.size());
  for (const Tramo& t : tramos) {
    const Paso& p = t.paso;
    db::Params v{nuevoValor(p, k)};
    QString sql = "UPDATE " + tablaDe(p) + " SET " + p.columna + " = ? WHERE ";
    if (lista) {
      sql += alcance(p, *lista, v, nif, k) + " AND rowid IN (SELECT Dff_Fila FROM Empresas.dbo." + tablaFilas() +
             " WHERE Dfp_Nif = ? AND Dfp_NDir = ? AND Dff_Orden BETWEEN ? AND ?)";
      v << nif << k << t.desde << t.hasta;
    } else {
      sql += p.colNif + " = ? AND " + notadas(p);
      v << nif << valoresNotadas(t, nif, k);
    }
    r.push_back({p.catalogo, sql, v});
  }
  return r;
}

std::vector<std::int32_t> numeros(const QString& texto) {
  std::vector<std::int32_t> r;
  for (const QString& n : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) r.push_back(n.trimmed().toInt());
  return r;
}

QString texto(const std::vector<std::int32_t>& v) {
  QStringList l;
  for (std::int32_t n : v) l << QString::number(n);
  return l.join(QLatin1Char(','));
}

// Notes what a run of N and K is to change on the embedded engine, before
// anything is written: each step's rows as its statement would reach them
// now, by row key and the value read, copied into the note by the
// catalog's own connection (the note's catalog attached to it), a
// transaction per catalog. The run's own row goes last, once every row is
// noted: rows without it are no note, and the next run of N and K drops
// them. Returns the steps with rows to change (none: nothing noted).
std::vector<Tramo> anota(const Entorno& e, db::Connection& empresas, const QString& nif, std::int32_t k,
                         const std::vector<std::int32_t>& act) {
  creaPendientes(empresas);
  quitaPendiente(empresas, nif, k);
  const QString lista = ListaActiva(act, k);
  const QString insercion = "INSERT INTO Empresas.dbo." + tablaFilas() +
                            " (Dfp_Nif, Dfp_NDir, Dff_Orden, Dff_Catalogo, Dff_Tabla, Dff_Columna, Dff_ColNif, "
                            "Dff_Clase, Dff_Fila, Dff_Valor) SELECT ?, ?, ? + 1 + rowid - (SELECT MIN(rowid) FROM ";
  std::vector<Tramo> r;
  qint64 orden = 0;
  const std::vector<Paso> pasos = Pasos(e);
  for (size_t i = 0; i < pasos.size();) {
    // The steps of one catalog in a row, on its pooled connection (one of
    // its own while a unit of work holds that).
    const size_t inicio = i;
    const QString cadena = CadenaCatalogo(e.cadena, pasos[i].catalogo);
    std::unique_ptr<db::Connection> propia;
    db::Connection* conexion = &db::pooled(cadena);
    if (conexion->inTransaction()) conexion = (propia = std::make_unique<db::Connection>(cadena)).get();
    db::Connection& c = *conexion;
    EmpiezaTransaccion(c, e.cadena);
    try {
      for (; i < pasos.size(); ++i) {
        const Paso& p = pasos[i];
        if (p.catalogo.compare(pasos[inicio].catalogo, Qt::CaseInsensitive) != 0) break;
        db::Params v{nif, k, orden, p.catalogo, p.tabla, p.columna, p.colNif, int(p.clase)};
        const QString sql = insercion + tablaDe(p) + "), ?, ?, ?, ?, ?, rowid, TRIM(CAST(" + p.columna + " AS TEXT)) FROM " +
                            tablaDe(p) + " WHERE " + alcance(p, lista, v, nif, k);
        // A row's order is the step's base and its row key's place from the
        // table's first, so that the step's rows come in the order of the
        // table and the next step starts past the last of them.
        const qint64 n = c.execute(sql, v);
        if (n == 0) continue;
        const qint64 ultimo = c.query("SELECT MAX(Dff_Orden) FROM Empresas.dbo." + tablaFilas() +
                                          " WHERE Dfp_Nif = ? AND Dfp_NDir = ?",
                                      {nif, k})
                                  ->value(0)
                                  .toLongLong();
        r.push_back({p, orden + 1, ultimo, n});
        orden = ultimo;
      }
      c.commit();
    } catch (...) {
      if (c.inTransaction()) {
        try {
          c.rollback();
        } catch (const db::Error&) {
        }
      }
      throw;
    }
  }
  if (r.empty()) return r;
  empresas.execute("INSERT INTO " + TablaPendientes() +
                       " (Dfp_Nif, Dfp_NDir, Dfp_Activas, Dfp_Equipo, Dfp_Desde) VALUES (?, ?, ?, ?, ?)",
                   {nif, k, texto(act), MMain::NomEquipoLimpio, QDateTime::currentDateTime()});
  return r;
}

// A noted run as its note holds it.
struct Pendiente {
  QString nif;
  std::int32_t k = 0;
  std::vector<std::int32_t> activas;
  std::vector<Tramo> tramos;
};

std::vector<Pendiente> leePendientes(db::Connection& empresas) {
  std::vector<Pendiente> r;
  if (!empresas.tableExists(TablaPendientes())) return r;
  for (auto rs = empresas.query("SELECT Dfp_Nif, Dfp_NDir, Dfp_Activas FROM " + TablaPendientes() +
                                " ORDER BY Dfp_Desde, Dfp_Nif");
       !rs->eof(); rs->moveNext())
    r.push_back({rs->value(0).toString(), std::int32_t(rs->value(1).toLongLong()), numeros(rs->value(2).toString()), {}});
  if (!empresas.tableExists(tablaFilas())) return r;
  for (Pendiente& p : r)
    for (auto rs = empresas.query("SELECT Dff_Catalogo, Dff_Tabla, Dff_Columna, Dff_ColNif, Dff_Clase, MIN(Dff_Orden), "
                                  "MAX(Dff_Orden), COUNT(*) FROM " + tablaFilas() +
                                  " WHERE Dfp_Nif = ? AND Dfp_NDir = ? GROUP BY Dff_Catalogo, Dff_Tabla, Dff_Columna, "
                                  "Dff_ColNif, Dff_Clase ORDER BY MIN(Dff_Orden)",
                                  {p.nif, p.k});
         !rs->eof(); rs->moveNext()) {
      Paso paso{rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString(), rs->value(3).toString(),
                ClasePaso(std::clamp(rs->value(4).toInt(), 0, 2))};
      // Names the note brings into a statement are plain names, nothing else.
      static const QRegularExpression nombreSimple(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
      for (const QString& nombre : {paso.catalogo, paso.tabla, paso.columna, paso.colNif})
        if (!nombreSimple.match(nombre).hasMatch())
          throw db::Error(db::kErrCommand, QString::fromUtf8("Nota de asignación de dirección no válida: ") + nombre);
      p.tramos.push_back({paso, rs->value(5).toLongLong(), rs->value(6).toLongLong(), rs->value(7).toLongLong()});
    }
  return r;
}

}  // namespace

QString TablaPendientes() { return QStringLiteral("DireccionFijaPendiente"); }

QStringList NifsPendientes(const Entorno& e, db::Connection& empresas) {
  QStringList r;
  if (!embebido(e)) return r;
  for (const Pendiente& p : leePendientes(empresas)) r << p.nif;
  return r;
}

int CompletaPendientes(const Entorno& e, db::Connection& empresas, QStringList* confirmados) {
  if (!embebido(e)) return 0;
  const std::vector<Pendiente> pendientes = leePendientes(empresas);
  QStringList hechos;
  try {
    for (const Pendiente& p : pendientes) {
      // The noted rows, each only while it holds what the run read. A note
      // of an earlier version holds no rows: its statements again, with the
      // list of its start.
      if (p.tramos.empty()) {
        ejecuta(e, escriturasDe(SentenciasDireccionFija(e, p.nif, p.k, p.activas)), hechos);
      } else {
        // A catalog gone since (a company deleted) has nothing left to change;
        // each catalog is asked for once, not once per step.
        std::map<QString, bool> existe;
        const auto sigue = [&](const QString& catalogo) {
          if (catalogo.compare(QLatin1String("Rakoval"), Qt::CaseInsensitive) == 0 ||
              catalogo.compare(QLatin1String("Empresas"), Qt::CaseInsensitive) == 0)
            return true;
          const auto [it, nuevo] = existe.try_emplace(catalogo.toLower(), false);
          if (nuevo) it->second = ExisteCatalogo(catalogo, e.cadena);
          return it->second;
        };
        std::vector<Tramo> quedan;
        for (const Tramo& t : p.tramos)
          if (sigue(t.paso.catalogo)) quedan.push_back(t);
        try {
          ejecuta(e, escriturasDe(quedan, p.nif, p.k), hechos);
        } catch (const db::Error& x) {
          // What stops it: the tables of the note gone from catalogs still
          // there, or else the statement's error. The rows left: those of a
          // missing table, and those that still hold what the run read.
          QStringList faltan;
          long long filas = 0;
          for (const Tramo& t : quedan) {
            const Paso& ps = t.paso;
            db::Connection& cc = db::pooled(CadenaCatalogo(e.cadena, ps.catalogo));
            bool hay = true;
            try {
              hay = cc.tableExists(ps.tabla);
            } catch (const db::Error&) {
            }
            if (!hay) {
              const QString falta = QStringLiteral("la tabla %1 de %2").arg(ps.tabla, ps.catalogo);
              if (!faltan.contains(falta)) faltan << falta;
              filas += t.filas;
              continue;
            }
            try {
              filas += cc.query("SELECT COUNT(*) FROM " + tablaDe(ps) + " WHERE " + notadas(ps),
                                valoresNotadas(t, p.nif, p.k))
                           ->value(0)
                           .toLongLong();
            } catch (const db::Error&) {
              filas += t.filas;
            }
          }
          throw PendienteAtascada(p.nif, p.k, faltan, int(filas), db::UserText(x));
        }
      }
      quitaPendiente(empresas, p.nif, p.k);
    }
  } catch (...) {
    if (confirmados) *confirmados << hechos;
    throw;
  }
  if (confirmados) *confirmados << hechos;
  return int(pendientes.size());
}

Fijada FijaDireccion(const Entorno& e, db::Connection& conexionEmpresas, const QString& nif, std::int32_t k,
                     QStringList* confirmados) {
  Fijada f;
  GuardaMantenimiento::Guarda guarda(conexionEmpresas, GuardaMantenimiento::kTodasLasEmpresas);
  if (!guarda.concedida()) {
    f.resultado = ResultadoFija::Ocupada;
    f.equipos = guarda.equipos();
    return f;
  }
  if (!embebido(e)) {
    // One transaction holds everything.
    QStringList hechos;
    f.filas = ejecuta(e, escriturasDe(SentenciasDireccionFija(e, nif, k, activas(e.cadena, nif))), hechos);
    return f;
  }
  // On the embedded engine each catalog commits on its own: the rows the run
  // is to change are noted before the first commit and the note goes after
  // the last, so that a run stopped between two commits is finished by the
  // next one, changing only what this one was to change. What finishing an
  // earlier note writes is not this run's: `confirmados` names only its own.
  CompletaPendientes(e, conexionEmpresas);
  const std::vector<std::int32_t> act = activas(e.cadena, nif);
  const std::vector<Tramo> tramos = anota(e, conexionEmpresas, nif, k, act);
  if (tramos.empty()) return f;
  QStringList hechos;
  try {
    f.filas = ejecuta(e, escriturasDe(tramos, nif, k, ListaActiva(act, k)), hechos);
  } catch (...) {
    if (confirmados) *confirmados << hechos;
    // Nothing committed: nothing to finish. Else the note stays for the next run.
    if (hechos.isEmpty()) {
      try {
        quitaPendiente(conexionEmpresas, nif, k);
      } catch (const db::Error&) {
      }
    }
    throw;
  }
  if (confirmados) *confirmados << hechos;
  quitaPendiente(conexionEmpresas, nif, k);
  return f;
}

void TerminaPendientes(const Entorno& e, db::Connection& empresas, Terminadas& t) {
  t = Terminadas{};
  t.nifs = NifsPendientes(e, empresas);
  if (t.nifs.isEmpty()) return;
  GuardaMantenimiento::Guarda guarda(empresas, GuardaMantenimiento::kTodasLasEmpresas, false);
  if (!guarda.concedida()) {
    t.resultado = ResultadoFija::Ocupada;
    t.equipos = guarda.equipos();
    return;
  }
  // Read again under the guard: another workstation may have finished them.
  t.nifs = NifsPendientes(e, empresas);
  CompletaPendientes(e, empresas, &t.confirmados);
}

namespace {
QString textoAtascada(const QString& nif, std::int32_t k, const QStringList& faltan, int filas, const QString& causa) {
  QString r = QString::fromUtf8("La asignación de dirección anotada del NIF %1 (dirección %2) no se puede completar: ")
                  .arg(nif)
                  .arg(k);
  r += faltan.isEmpty() ? causa.trimmed() : "falta " + faltan.join(QStringLiteral(", falta "));
  if (!r.endsWith(QLatin1Char('.'))) r += QLatin1Char('.');
  return r + QStringLiteral(" Quedan %1 filas sin cambiar.").arg(filas);
}
}  // namespace

PendienteAtascada::PendienteAtascada(const QString& n, std::int32_t kk, const QStringList& f, int fl, const QString& c)
    : db::Error(db::kErrCommand, textoAtascada(n, kk, f, fl, c)), nif(n), k(kk), faltan(f), filas(fl), causa(c) {}

QString MensajeAtascada(const PendienteAtascada& a) { return a.description(); }

QString PreguntaDescartar(const PendienteAtascada& a) {
  return MensajeAtascada(a) +
         QString::fromUtf8("\n\n¿Desea descartar esa nota? Las filas que quedan no se cambiarán, y las asignaciones y "
                           "depuraciones siguientes ya no se detendrán en ella.");
}

bool DescartaPendiente(db::Connection& empresas, const QString& nif, std::int32_t k, QStringList* equipos) {
  GuardaMantenimiento::Guarda guarda(empresas, GuardaMantenimiento::kTodasLasEmpresas, false);
  if (!guarda.concedida()) {
    if (equipos) *equipos = guarda.equipos();
    return false;
  }
  if (empresas.tableExists(TablaPendientes())) quitaPendiente(empresas, nif, k);
  return true;
}

QString MensajeFijaFallida(const QStringList& confirmados) {
  if (confirmados.isEmpty()) return QStringLiteral("No se ha cambiado nada.");
  return "Ya se han guardado los cambios en: " + confirmados.join(QStringLiteral(", ")) +
         QString::fromUtf8(". El resto queda anotado y se completará en la próxima asignación de dirección o al abrir "
                           "de nuevo la depuración de direcciones.");
}

QString MensajeTerminadas(const Terminadas& t) {
  if (t.resultado == ResultadoFija::Ocupada)
    return QString::fromUtf8("Hay una asignación de dirección interrumpida (NIF ") + t.nifs.join(QStringLiteral(", ")) +
           ") que no se puede completar ahora. " + GuardaMantenimiento::MensajeOcupada(t.equipos);
  return QString::fromUtf8("Se ha completado la asignación de dirección que quedó interrumpida (NIF ") +
         t.nifs.join(QStringLiteral(", ")) + ").";
}

}  // namespace PurgaNif

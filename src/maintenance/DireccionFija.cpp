#include "maintenance/DireccionFija.h"

#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"

#include <QDateTime>

#include <functional>
#include <map>
#include <memory>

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

std::vector<std::pair<QString, QString>> SentenciasDireccionFija(const Entorno& e, const QString& nif, std::int32_t k,
                                                                  const std::vector<std::int32_t>& act) {
  const QString lista = ListaActiva(act, k), n = db::quote(nif), kk = QString::number(k);
  std::vector<std::pair<QString, QString>> r;
  auto repunta = [&](const QString& catalogo, const QString& tabla, const QString& ndir, const QString& colNif) {
    if (!NombreCatalogoValido(catalogo)) throw db::Error(db::kErrCommand, "Nombre de base de datos no válido: " + catalogo);
    r.emplace_back(catalogo, "UPDATE " + catalogo + ".dbo." + tabla + " SET " + ndir + " = " + kk + " WHERE " + colNif +
                                 " = " + n + " AND " + ndir + " NOT IN (" + lista + ")");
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
  r.emplace_back("Rakoval", "UPDATE Rakoval.dbo.DirCon SET Revision = 'R' WHERE Dir_Nif = " + n);
  r.emplace_back("Rakoval",
                 "UPDATE Rakoval.dbo.DirCon SET Dir_Baja = 'S' WHERE Dir_Nif = " + n + " AND dir_Ndir NOT IN (" + lista + ")");
  for (const QString& nomina : CatalogosNomina(e)) {
    repunta(nomina, "Empresas", "NDir", "Empcif");
    repunta(nomina, "Datos", "NDir", "OpeDni");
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

void creaPendientes(db::Connection& c) {
  if (c.tableExists(TablaPendientes())) return;
  try {
    c.execute("CREATE TABLE " + TablaPendientes() +
              " (Dfp_Nif NVARCHAR(20) NOT NULL, Dfp_NDir INT NOT NULL, Dfp_Activas NVARCHAR(4000), "
              "Dfp_Equipo NVARCHAR(60), Dfp_Desde DATETIME, PRIMARY KEY (Dfp_Nif, Dfp_NDir))");
  } catch (const db::Error&) {
    if (!c.tableExists(TablaPendientes())) throw;  // another program created it meanwhile
  }
}

void quitaPendiente(db::Connection& c, const QString& nif, std::int32_t k) {
  c.execute("DELETE FROM " + TablaPendientes() + " WHERE Dfp_Nif = ? AND Dfp_NDir = ?", {nif, k});
}

// The statements run: one connection per catalog written (the server: one
// for all), each in its transaction until the last statement has run, then
// committed in turn. `confirmadas` counts the catalogs committed, so that a
// failure tells whether anything stays written.
long long ejecuta(const Entorno& e, const std::vector<std::pair<QString, QString>>& sentencias, int& confirmadas) {
  const bool servidor = !embebido(e);
  std::map<QString, std::unique_ptr<db::Connection>> conexiones;
  std::vector<std::pair<QString, db::Connection*>> orden;
  auto conexion = [&](const QString& catalogo) -> db::Connection& {
    const QString clave = servidor ? QStringLiteral("Rakoval") : catalogo.toLower();
    auto& c = conexiones[clave];
    if (!c) {
      c = std::make_unique<db::Connection>(CadenaCatalogo(e.cadena, servidor ? QStringLiteral("Rakoval") : catalogo));
      c->setCommandTimeout(300);
      EmpiezaTransaccion(*c, e.cadena);
      orden.emplace_back(clave, c.get());
    }
    return *c;
  };
  long long filas = 0;
  try {
    // Each text holds the tax number and the kept address: run once, not kept prepared.
    for (const auto& [catalogo, sql] : sentencias) filas += conexion(catalogo).executeOnce(sql);
    for (const auto& [catalogo, c] : orden) {
      c->commit();
      ++confirmadas;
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

}  // namespace

QString TablaPendientes() { return QStringLiteral("DireccionFijaPendiente"); }

int CompletaPendientes(const Entorno& e, db::Connection& empresas) {
  if (!embebido(e) || !empresas.tableExists(TablaPendientes())) return 0;
  struct Pendiente {
    QString nif;
    std::int32_t k;
    std::vector<std::int32_t> activas;
  };
  std::vector<Pendiente> pendientes;
  for (auto rs = empresas.query("SELECT Dfp_Nif, Dfp_NDir, Dfp_Activas FROM " + TablaPendientes() +
                                " ORDER BY Dfp_Desde, Dfp_Nif");
       !rs->eof(); rs->moveNext())
    pendientes.push_back({rs->value(0).toString(), std::int32_t(rs->value(1).toLongLong()),
                          numeros(rs->value(2).toString())});
  for (const Pendiente& p : pendientes) {
    // The same statements with the list of its start: those already
    // committed change nothing more.
    int confirmadas = 0;
    ejecuta(e, SentenciasDireccionFija(e, p.nif, p.k, p.activas), confirmadas);
    quitaPendiente(empresas, p.nif, p.k);
  }
  return int(pendientes.size());
}

Fijada FijaDireccion(const Entorno& e, db::Connection& conexionEmpresas, const QString& nif, std::int32_t k) {
  Fijada f;
  GuardaMantenimiento::Guarda guarda(conexionEmpresas, GuardaMantenimiento::kTodasLasEmpresas);
  if (!guarda.concedida()) {
    f.resultado = ResultadoFija::Ocupada;
    f.equipos = guarda.equipos();
    return f;
  }
  // On the embedded engine each catalog commits on its own: the run is noted
  // before the first commit and its note goes after the last, so that a run
  // stopped between two commits is finished by the next one.
  const bool nota = embebido(e);
  if (nota) CompletaPendientes(e, conexionEmpresas);
  const std::vector<std::int32_t> act = activas(e.cadena, nif);
  const auto sentencias = SentenciasDireccionFija(e, nif, k, act);
  if (nota) {
    creaPendientes(conexionEmpresas);
    db::Transaction t(conexionEmpresas);
    quitaPendiente(conexionEmpresas, nif, k);
    conexionEmpresas.execute("INSERT INTO " + TablaPendientes() +
                                 " (Dfp_Nif, Dfp_NDir, Dfp_Activas, Dfp_Equipo, Dfp_Desde) VALUES (?, ?, ?, ?, ?)",
                             {nif, k, texto(act), MMain::NomEquipoLimpio, QDateTime::currentDateTime()});
    t.commit();
  }
  int confirmadas = 0;
  try {
    f.filas = ejecuta(e, sentencias, confirmadas);
  } catch (...) {
    // Nothing committed: nothing to finish. Else the note stays for the next run.
    if (nota && confirmadas == 0) {
      try {
        quitaPendiente(conexionEmpresas, nif, k);
      } catch (const db::Error&) {
      }
    }
    throw;
  }
  if (nota) quitaPendiente(conexionEmpresas, nif, k);
  return f;
}

}  // namespace PurgaNif

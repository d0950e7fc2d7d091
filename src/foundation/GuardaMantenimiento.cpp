#include "foundation/GuardaMantenimiento.h"

#include "foundation/Estado.h"
#include "db/WorkTable.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QHash>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include <signal.h>

namespace GuardaMantenimiento {
namespace {

// What this program last wrote in its row, so that a refresh that finds the
// row gone (taken for stale by another program) writes it again as it was,
// and so that the refresh thread never reads the run-time state.
struct Propio {
  bool registrado = false;
  std::int32_t empresa = 0;
  std::int32_t exclusiva = 0;
  QDateTime desde;
  QString proceso, equipo, programa, usuario;
  QString cadena;  // the connection the row was last written on
  QString cadenaEmpresas;  // catalog "empresas", where an older program keeps its rows
};
// The main thread changes it and writes the row holding this lock; the
// refresh thread reads it under the lock.
std::mutex& cerrojo() {
  static std::mutex m;
  return m;
}
Propio& propio() {
  static Propio p;
  return p;
}

struct Fila {
  QString equipo;
  QString proceso;
  std::int32_t empresa = 0;
  std::int32_t exclusiva = 0;
  int edad = 0;          // seconds without a sign of its program
  bool vigilada = false;  // its program's instance is held on this computer
};

// The sign of life of a row: on the server, the time of its last refresh
// (the server's clock, the one clock every workstation reads); on the
// embedded engine, the counter its program increments at each refresh (a
// row an older program wrote, without one: the time it wrote, compared only
// with itself). The asker notes, on its own monotonic clock, when it first
// saw each row's sign as it stands: no two computers' clocks are ever
// compared, and a clock set back or forward, or a daylight-saving change,
// changes nothing.
struct Senyal {
  QString proceso;
  QString origen;        // the table's catalog: a row may stand in two
  QVariant visto, latido;
};

std::mutex& cerrojoSenyales() {
  static std::mutex m;
  return m;
}
// catalog|process -> the sign as last seen and since when (monotonic ms)
QHash<QString, std::pair<QString, qint64>>& senyales() {
  static QHash<QString, std::pair<QString, qint64>> h;
  return h;
}
qint64 monotono() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// What the last refusal saw of each workstation in the way.
QHash<QString, QString>& avisos() {
  static QHash<QString, QString> a;
  return a;
}

QDateTime aFecha(const QVariant& v);
QDateTime aFechaVisto(const QVariant& v) { return aFecha(v); }
QDateTime aFecha(const QVariant& v) {
  if (v.userType() == QMetaType::QDateTime) return v.toDateTime();
  const QString s = v.toString().trimmed();
  for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz"}) {
    const QDateTime d = QDateTime::fromString(s.left(QString(f).size()), QString::fromLatin1(f));
    if (d.isValid()) return d;
  }
  return v.toDateTime();
}

// The server's clock, so that workstations whose clocks differ agree on which
// rows are stale.
QDateTime ahora(db::Connection& c) {
  auto rs = c.query(QStringLiteral("SELECT getdate() AS T"));
  QDateTime d = aFecha(rs->value(0));
  if (!d.isValid()) d = QDateTime::currentDateTime();
  return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
}

QDateTime aFechaVisto(const QVariant& v);

// The one rule of whether another program's row still counts (see Vivo):
// `f.edad` is set to the seconds without a sign of its program. A program
// of this computer counts while its instance is held, and not at all once it
// is free; any other counts until it has given no sign for the lifetime.
// Returns false for a row that no longer counts (its program is gone).
bool cuenta(db::Connection& c, Fila& f, const Senyal& s, const QDateTime& momento) {
  switch (db::workTableOwnerState(f.proceso)) {
    case db::OwnerState::Ended:
      return false;
    case db::OwnerState::Running:
      f.vigilada = true;
      break;
    case db::OwnerState::Unknown:
      break;
  }
  if (c.engine() == db::Engine::PostgreSQL) {
    const QDateTime visto = aFechaVisto(s.visto);
    f.edad = visto.isValid() ? int(qMax<qint64>(0, visto.secsTo(momento))) : std::numeric_limits<int>::max();
  } else {
    const QString senyal = s.latido.isNull() ? s.visto.toString() : s.latido.toString();
    const QString clave = s.origen + QLatin1Char('|') + s.proceso;
    const qint64 t = monotono();
    std::lock_guard<std::mutex> l(cerrojoSenyales());
    auto it = senyales().find(clave);
    if (it == senyales().end() || it->first != senyal) {
      senyales().insert(clave, {senyal, t});
      f.edad = 0;
    } else {
      f.edad = int((t - it->second) / 1000);
    }
  }
  return f.vigilada || f.edad <= PlazosEnUso().caducidad;
}

// The rows of a table of the guard (the program's own left out), each
// judged by `cuenta`; those that no longer count go to `acabados`.
void leeFilas(db::Connection& c, const QString& origen, bool conLatido, const QDateTime& momento,
              std::vector<Fila>& r, QStringList* acabados) {
  auto rs = c.query("SELECT Pue_Equipo, Pue_Proceso, Pue_Empresa, Pue_Exclusiva, Pue_Visto" +
                        QString(conLatido ? ", Pue_Latido" : "") + " FROM " + Tabla() + " WHERE Pue_Proceso <> ?",
                    {ProcesoActual()});
  for (; !rs->eof(); rs->moveNext()) {
    Fila f{rs->value(QStringLiteral("Pue_Equipo")).toString().trimmed(),
           rs->value(QStringLiteral("Pue_Proceso")).toString().trimmed(),
           rs->value(QStringLiteral("Pue_Empresa")).toInt(), rs->value(QStringLiteral("Pue_Exclusiva")).toInt()};
    const Senyal s{f.proceso, origen, rs->value(QStringLiteral("Pue_Visto")),
                   conLatido ? rs->value(QStringLiteral("Pue_Latido")) : QVariant()};
    if (!cuenta(c, f, s, momento)) {
      if (acabados) acabados->append(f.proceso);
      continue;
    }
    r.push_back(f);
  }
}

bool embebido(const db::Connection& c);

// The table an older program keeps its rows in: "PuestosEmpresa" of
// catalog "empresas" itself, on the embedded engine (on the server the
// table has always lived there, and is the one table). Null when there is
// none.
db::Connection* antigua(db::Connection& empresas) {
  if (!embebido(empresas) || !empresas.isOpen()) return nullptr;
  try {
    return empresas.tableExists(Tabla()) ? &empresas : nullptr;
  } catch (const db::Error&) {
    return nullptr;
  }
}

// The other programs' rows that still count (see `cuenta`), in this
// program's table and in an older program's; the rows of this table that no
// longer count go to `acabados` (an older program's table is swept by its
// own programs). No unit of work of a repair holds this table, so no
// refresh waits behind one.
std::vector<Fila> vivos(db::Connection& empresas, db::Connection& c, const QDateTime& momento, QStringList* acabados) {
  std::vector<Fila> r;
  leeFilas(c, c.catalog(), true, momento, r, acabados);
  if (db::Connection* viejos = antigua(empresas)) {
    // A repair's unit of work may hold that catalog: a short wait.
    const int espera = viejos->commandTimeout();
    viejos->setCommandTimeout(2);
    try {
      leeFilas(*viejos, viejos->catalog(), false, momento, r, nullptr);
    } catch (const db::Error&) {
      // Unreadable now: read again at the next question.
    }
    viejos->setCommandTimeout(espera);
  }
  return r;
}

// A workstation in the way, with what its row tells: a row of another
// computer that missed its refresh is named with its age and what is left.
void anade(QStringList* lista, const Fila& f) {
  const Plazos& p = PlazosEnUso();
  QString aviso;
  if (!f.vigilada && f.edad > p.refresco + p.refresco / 2)
    aviso = QString::fromUtf8(" (sin señal desde hace %1 segundos: el proceso puede haberse detenido; si no vuelve a "
                              "darla, la empresa quedará libre dentro de %2 segundos)")
                .arg(f.edad)
                .arg(qMax(0, p.caducidad - f.edad));
  QString& a = avisos()[f.equipo];
  // Of two rows of one workstation, the one that still answers speaks for it.
  if (!lista || !lista->contains(f.equipo) || aviso.isEmpty()) a = aviso;
  if (lista && !lista->contains(f.equipo)) lista->append(f.equipo);
}

// The rows of programs gone for good: their marks go now.
void borraAcabados(db::Connection& c, const QStringList& acabados) {
  for (const QString& p : acabados) c.execute("DELETE FROM " + Tabla() + " WHERE Pue_Proceso = ?", {p});
}

bool embebido(const db::Connection& c) { return c.engine() != db::Engine::PostgreSQL; }

// The unit of work that reads and writes the table under its lock. On the
// server a transaction holding the table's numbering lock. On the embedded
// engine the table's file is written first inside a transaction begun by a
// savepoint: that takes the write lock of that one file (a plain begin would
// take that of every catalog the connection attaches, "empresas" among
// them, and wait for a repair's unit of work on a company).
class Unidad {
 public:
  explicit Unidad(db::Connection& c) : c_(c) {
    if (embebido(c_)) {
      c_.savepoint(QStringLiteral("puestos_empresa"));
      c_.execute("UPDATE " + Tabla() + " SET Pue_Proceso = Pue_Proceso WHERE 1 = 0");
    } else {
      c_.begin();
      c_.lockNumbering(Tabla());
    }
  }
  ~Unidad() {
    if (hecha_) return;
    try {
      c_.rollback();
    } catch (const db::Error&) {
    }
  }
  Unidad(const Unidad&) = delete;
  Unidad& operator=(const Unidad&) = delete;
  void commit() {
    c_.commit();
    hecha_ = true;
  }

 private:
  db::Connection& c_;
  bool hecha_ = false;
};

// This program's row as `propio()` holds it, seen now (the lock held); its
// counter moves on. The older program's table has no counter (`latido`
// false): there the row is judged by its time only.
void escribeFila(db::Connection& c, const Propio& p, const QDateTime& momento, bool latido = true) {
  const long long n = c.execute("UPDATE " + Tabla() +
                                    " SET Pue_Empresa = ?, Pue_Exclusiva = ?, Pue_Desde = ?, Pue_Visto = ?, "
                                    "Pue_Equipo = ?, Pue_Programa = ?, Pue_Usuario = ?" +
                                    (latido ? QStringLiteral(", Pue_Latido = COALESCE(Pue_Latido, 0) + 1") : QString()) +
                                    " WHERE Pue_Proceso = ?",
                                {p.empresa, p.exclusiva, p.desde, momento, p.equipo, p.programa, p.usuario, p.proceso});
  if (n > 0) return;
  db::Params valores{p.proceso, p.equipo, p.programa, p.usuario, p.empresa, p.desde, momento, p.exclusiva};
  // A counter that starts anywhere: a row written again under the name of a
  // program gone (and swept) never shows the sign an asker last saw of that one.
  if (latido) valores << QRandomGenerator::global()->bounded(1, 1 << 30);
  c.execute("INSERT INTO " + Tabla() +
                " (Pue_Proceso, Pue_Equipo, Pue_Programa, Pue_Usuario, Pue_Empresa, Pue_Desde, Pue_Visto, "
                "Pue_Exclusiva" +
                (latido ? QStringLiteral(", Pue_Latido) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        : QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?)")),
            valores);
}

// This program's row in an older program's table too (while there is one),
// as that program writes its own: it judges a row by its time. A repair's
// unit of work on a company may hold that catalog's lock: a short wait, and
// a write missed now is made by the next refresh.
void escribeAntigua(db::Connection& empresas, const Propio& p) {
  if (!embebido(empresas)) return;
  const int espera = empresas.commandTimeout();
  try {
    if (!empresas.tableExists(Tabla())) return;
    empresas.setCommandTimeout(2);
    escribeFila(empresas, p, ahora(empresas), false);
  } catch (const db::Error&) {
  }
  empresas.setCommandTimeout(espera);
}

void quitaAntigua(db::Connection& empresas, const QString& proceso) {
  if (!embebido(empresas)) return;
  const int espera = empresas.commandTimeout();
  try {
    empresas.setCommandTimeout(2);
    if (empresas.tableExists(Tabla())) empresas.execute("DELETE FROM " + Tabla() + " WHERE Pue_Proceso = ?", {proceso});
  } catch (const db::Error&) {
  }
  empresas.setCommandTimeout(espera);
}

void escribe(db::Connection& c, const QDateTime& momento) {
  Propio& p = propio();
  if (!p.desde.isValid()) p.desde = momento;
  p.proceso = ProcesoActual();
  p.equipo = MMain::NomEquipoLimpio;
  p.programa = MMain::NombreEjecutable;
  p.usuario = MMain::CodUsuario;
  p.cadena = c.connectionString();
  escribeFila(c, p, momento);
  p.registrado = true;
}

// The refresh of this program's row from a thread of its own, on a
// connection of its own: the row stays fresh while the main thread runs a
// repair that never yields, and stops with the program however it stops.
class Refrescador {
 public:
  // What the thread uses lives longer than the thread.
  Refrescador() {
    cerrojo();
    propio();
    PlazosEnUso();
  }
  ~Refrescador() { para(); }
  // Both from the main thread.
  void arranca() {
    if (hilo_.joinable()) return;
    {
      std::lock_guard<std::mutex> l(m_);
      parar_ = false;
    }
    hilo_ = std::thread([this] { bucle(); });
  }
  void para() {
    if (!hilo_.joinable()) return;
    {
      std::lock_guard<std::mutex> l(m_);
      parar_ = true;
    }
    cv_.notify_all();
    hilo_.join();
  }
  bool permanente = false;  // ArrancaRefresco: until the program quits

 private:
  void bucle() {
    std::unique_ptr<db::Connection> c;
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
      if (cv_.wait_for(l, std::chrono::seconds(qMax(1, PlazosEnUso().refresco)), [this] { return parar_; })) break;
      l.unlock();
      refresca(c);
      l.lock();
    }
    l.unlock();
    c.reset();
    viejos_.reset();
    db::clearPool();
  }

  void refresca(std::unique_ptr<db::Connection>& c) {
    QString proceso, cadena;
    {
      std::lock_guard<std::mutex> l(cerrojo());
      if (!propio().registrado) return;
      proceso = propio().proceso;
      cadena = propio().cadena;
    }
    try {
      if (!c || c->connectionString() != cadena) {
        c.reset();
        c = std::make_unique<db::Connection>(cadena);
        c->setCommandTimeout(20);
      }
      const QDateTime momento = ahora(*c);
      if (c->execute("UPDATE " + Tabla() +
                         " SET Pue_Visto = ?, Pue_Latido = COALESCE(Pue_Latido, 0) + 1 WHERE Pue_Proceso = ?",
                     {momento, proceso}) == 0) {
        // Taken for stale meanwhile (or not there yet): written again as this
        // program last wrote it, unless the program let its row go.
        std::lock_guard<std::mutex> l(cerrojo());
        if (propio().registrado && propio().proceso == proceso && c->tableExists(Tabla()))
          escribeFila(*c, propio(), momento);
      }
    } catch (const db::Error&) {
      // A refresh missed now is made up by the next one, on a new connection.
      c.reset();
    }
    refrescaAntigua(proceso);
  }

  // An older program's table, on a connection of its own.
  void refrescaAntigua(const QString& proceso) {
    Propio p;
    {
      std::lock_guard<std::mutex> l(cerrojo());
      if (!propio().registrado || propio().proceso != proceso || propio().cadenaEmpresas.isEmpty()) return;
      p = propio();
    }
    try {
      if (!viejos_ || viejos_->connectionString() != p.cadenaEmpresas) {
        viejos_.reset();
        viejos_ = std::make_unique<db::Connection>(p.cadenaEmpresas);
      }
      escribeAntigua(*viejos_, p);
    } catch (const db::Error&) {
      viejos_.reset();
    }
  }
  std::unique_ptr<db::Connection> viejos_;

  std::thread hilo_;
  std::mutex m_;
  std::condition_variable cv_;
  bool parar_ = false;
};
Refrescador& refrescador() {
  static Refrescador r;
  return r;
}

}  // namespace

QString Tabla() { return QStringLiteral("PuestosEmpresa"); }

Plazos& PlazosEnUso() {
  static Plazos p;
  return p;
}

QString ProcesoActual() {
  QString p = db::workTableKey(MMain::NomEquipoLimpio, 60);
  if (db::workTableInstance().isEmpty()) p += "#" + QString::number(QCoreApplication::applicationPid());
  return p;
}

QString CatalogoPuestos() { return QStringLiteral("PuestosEmpresa"); }

db::Connection& Conexion(db::Connection& empresas) {
  if (!embebido(empresas)) return empresas;
  const QString catalogo = CatalogoPuestos();
  if (!empresas.catalogExists(catalogo)) {
    try {
      empresas.createCatalog(catalogo);
    } catch (const db::Error&) {
      // Another program created it meanwhile.
      if (!empresas.catalogExists(catalogo)) throw;
    }
  }
  const db::ConnectionInfo info = db::ConnectionInfo::parse(empresas.connectionString());
  return db::pooled("Initial Catalog=" + catalogo + ";Data Source=" + db::connectionValue(info.server));
}

void CreaTablaSiFalta(db::Connection& empresas) {
  db::Connection& c = Conexion(empresas);
  const auto conLatido = [&c] {
    for (const db::ColumnInfo& ci : c.columns(Tabla()))
      if (ci.name.compare(QLatin1String("Pue_Latido"), Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  if (c.tableExists(Tabla())) {
    // A table of an earlier version gets the counter of its refreshes.
    if (conLatido()) return;
    try {
      c.execute("ALTER TABLE " + Tabla() + " ADD Pue_Latido INT");
    } catch (const db::Error&) {
      if (!conLatido()) throw;  // else another program added it meanwhile
    }
    return;
  }
  try {
    c.execute("CREATE TABLE " + Tabla() +
              " (Pue_Proceso NVARCHAR(80) NOT NULL, Pue_Equipo NVARCHAR(60), Pue_Programa NVARCHAR(30), "
              "Pue_Usuario NVARCHAR(30), Pue_Empresa INT, Pue_Desde DATETIME, Pue_Visto DATETIME, "
              "Pue_Exclusiva INT, Pue_Latido INT, PRIMARY KEY (Pue_Proceso))");
  } catch (const db::Error&) {
    // Another program created it meanwhile.
    if (!c.tableExists(Tabla())) throw;
  }
}

namespace {
// The table read inside a unit of work (which holds its lock): the server's
// time, the rows that count and the programs gone for good.
struct Vistos {
  QDateTime momento;
  std::vector<Fila> filas;
  QStringList acabados;
};
Vistos leeBajoCerrojo(db::Connection& empresas, db::Connection& c) {
  Vistos v;
  v.momento = ahora(c);
  v.filas = vivos(empresas, c, v.momento, &v.acabados);
  return v;
}
}  // namespace

bool RegistraApertura(db::Connection& empresas, std::int32_t empresa, QStringList* equipos) {
  CreaTablaSiFalta(empresas);
  db::Connection& c = Conexion(empresas);
  std::lock_guard<std::mutex> l(cerrojo());
  Unidad t(c);
  const Vistos v = leeBajoCerrojo(empresas, c);
  const QDateTime& momento = v.momento;
  const QStringList& acabados = v.acabados;
  bool libre = true;
  if (empresa != 0)
    for (const Fila& f : v.filas)
      if (f.exclusiva == kTodasLasEmpresas || f.exclusiva == empresa) {
        libre = false;
        anade(equipos, f);
      }
  if (!libre) {
    // The rows of programs gone for good go even so.
    if (!acabados.isEmpty()) {
      borraAcabados(c, acabados);
      t.commit();
    }
    return false;
  }
  // Rows of programs gone for good go with the next launch.
  borraAcabados(c, acabados);
  Propio& p = propio();
  if (p.empresa != empresa || !p.registrado) p.desde = momento;
  p.empresa = empresa;
  p.cadenaEmpresas = embebido(empresas) ? empresas.connectionString() : QString();
  escribe(c, momento);
  t.commit();
  escribeAntigua(empresas, p);
  return true;
}

QString MensajeApertura(const QStringList& equipos) {
  QStringList l;
  for (const QString& e : equipos) l << e + Aviso(e);
  return "La empresa está reservada por un proceso de mantenimiento en el equipo: " + l.join(QStringLiteral(", "));
}

QString Aviso(const QString& equipo) { return avisos().value(equipo); }

void Refresca(db::Connection& empresas) {
  std::lock_guard<std::mutex> l(cerrojo());
  if (!propio().registrado) return;
  db::Connection& c = Conexion(empresas);
  // A connection moved to another office meanwhile gets no table from a refresh.
  if (!c.tableExists(Tabla())) return;
  Unidad t(c);
  escribe(c, ahora(c));
  t.commit();
  escribeAntigua(empresas, propio());
}

void QuitaPuesto(db::Connection& empresas) {
  refrescador().para();
  refrescador().permanente = false;
  std::lock_guard<std::mutex> l(cerrojo());
  if (!propio().registrado) return;
  const QString proceso = propio().proceso;
  propio() = Propio{};
  db::Connection& c = Conexion(empresas);
  if (c.tableExists(Tabla())) c.execute("DELETE FROM " + Tabla() + " WHERE Pue_Proceso = ?", {proceso});
  quitaAntigua(empresas, proceso);
}

bool Toma(db::Connection& empresas, std::int32_t ambito, QStringList* equipos) {
  CreaTablaSiFalta(empresas);
  db::Connection& c = Conexion(empresas);
  {
    std::lock_guard<std::mutex> l(cerrojo());
    Unidad t(c);
    const Vistos v = leeBajoCerrojo(empresas, c);
    const QDateTime& momento = v.momento;
    const QStringList& acabados = v.acabados;
    bool libre = true;
    for (const Fila& f : v.filas) {
      const bool trabaja = ambito == kTodasLasEmpresas ? f.empresa != 0 : f.empresa == ambito;
      const bool marca = f.exclusiva != 0 &&
                         (ambito == kTodasLasEmpresas || f.exclusiva == kTodasLasEmpresas || f.exclusiva == ambito);
      if (trabaja || marca) {
        libre = false;
        anade(equipos, f);
      }
    }
    // The rows of programs gone for good go now.
    borraAcabados(c, acabados);
    if (!libre) {
      if (!acabados.isEmpty()) t.commit();
      return false;
    }
    Propio& p = propio();
    if (!p.registrado) p.empresa = MMain::CodEmpresa;
    p.exclusiva = ambito;
    p.cadenaEmpresas = embebido(empresas) ? empresas.connectionString() : QString();
    escribe(c, momento);
    t.commit();
    escribeAntigua(empresas, p);
  }
  // The mark lives while this program runs, whatever its main thread does.
  refrescador().arranca();
  return true;
}

void Suelta(db::Connection& empresas) {
  if (!refrescador().permanente) refrescador().para();
  std::lock_guard<std::mutex> l(cerrojo());
  Propio& p = propio();
  if (p.exclusiva == 0) return;
  p.exclusiva = 0;
  if (!p.registrado) return;
  db::Connection& c = Conexion(empresas);
  Unidad t(c);
  c.execute("UPDATE " + Tabla() + " SET Pue_Exclusiva = 0 WHERE Pue_Proceso = ?", {p.proceso});
  t.commit();
  escribeAntigua(empresas, p);
}

bool Vivo(db::Connection& empresas, const QString& proceso) {
  const QString p = proceso.trimmed();
  if (p.isEmpty()) return false;
  if (p == ProcesoActual()) return true;
  // A program that claimed no instance is named with its process number
  // (ProcesoActual): while a process of that number runs here it may be it.
  if (const qsizetype marca = p.lastIndexOf(QLatin1Char('#')); marca >= 0) {
    bool ok = false;
    const qint64 pid = p.mid(marca + 1).toLongLong(&ok);
    if (ok && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) return true;
  }
  switch (db::workTableOwnerState(p)) {
    case db::OwnerState::Running: return true;
    case db::OwnerState::Ended: return false;
    case db::OwnerState::Unknown: break;
  }
  CreaTablaSiFalta(empresas);
  db::Connection& c = Conexion(empresas);
  const QDateTime momento = ahora(c);
  for (const Fila& f : vivos(empresas, c, momento, nullptr))
    if (f.proceso == p) return true;
  return false;
}

QString MensajeOcupada(const QStringList& equipos) {
  QStringList l;
  for (const QString& e : equipos) l << e + Aviso(e);
  return "Hay equipos trabajando con la empresa: " + l.join(QStringLiteral(", "));
}

Guarda::Guarda(db::Connection& empresas, std::int32_t ambito, bool avisa) : c_(empresas) {
  concedida_ = Toma(c_, ambito, &equipos_);
  if (!concedida_ && avisa) seam::message(MensajeOcupada(equipos_), 48, MMain::TituloAplicacion);
}

Guarda::~Guarda() {
  if (!concedida_) return;
  try {
    Suelta(c_);
  } catch (const db::Error&) {
    // The mark goes stale with the row when the program cannot write it.
  }
}

void ArrancaRefresco(db::Connection& empresas) {
  refrescador().permanente = true;
  refrescador().arranca();
  static bool enganchado = false;
  QCoreApplication* app = QCoreApplication::instance();
  if (enganchado || !app) return;
  enganchado = true;
  db::Connection* c = &empresas;
  QObject::connect(app, &QCoreApplication::aboutToQuit, app, [c] {
    try {
      if (c->isOpen()) QuitaPuesto(*c);
    } catch (const db::Error&) {
    }
  });
}

}  // namespace GuardaMantenimiento

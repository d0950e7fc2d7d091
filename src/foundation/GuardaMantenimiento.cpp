#include "foundation/GuardaMantenimiento.h"

#include "foundation/Estado.h"
#include "db/WorkTable.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>
#include <QTimer>

namespace GuardaMantenimiento {
namespace {

// What this program last wrote in its row, so that a refresh that finds the
// row gone (taken for stale by another program) writes it again as it was.
struct Propio {
  bool registrado = false;
  std::int32_t empresa = 0;
  std::int32_t exclusiva = 0;
  QDateTime desde;
};
Propio& propio() {
  static Propio p;
  return p;
}

struct Fila {
  QString equipo;
  QString proceso;
  std::int32_t empresa = 0;
  std::int32_t exclusiva = 0;
};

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

// The other programs' rows seen in the last three minutes.
std::vector<Fila> vivos(db::Connection& c, const QDateTime& momento) {
  std::vector<Fila> r;
  auto rs = c.query("SELECT Pue_Equipo, Pue_Proceso, Pue_Empresa, Pue_Exclusiva, Pue_Visto FROM " + Tabla() +
                    " WHERE Pue_Proceso <> ?",
                    {ProcesoActual()});
  const QDateTime limite = momento.addSecs(-kSegundosCaducidad);
  for (; !rs->eof(); rs->moveNext()) {
    const QDateTime visto = aFecha(rs->value(QStringLiteral("Pue_Visto")));
    if (!visto.isValid() || visto < limite) continue;
    r.push_back({rs->value(QStringLiteral("Pue_Equipo")).toString().trimmed(),
                 rs->value(QStringLiteral("Pue_Proceso")).toString().trimmed(),
                 rs->value(QStringLiteral("Pue_Empresa")).toInt(), rs->value(QStringLiteral("Pue_Exclusiva")).toInt()});
  }
  return r;
}

void anade(QStringList* lista, const QString& equipo) {
  if (lista && !lista->contains(equipo)) lista->append(equipo);
}

// This program's row as `propio()` holds it, seen now.
void escribe(db::Connection& c, const QDateTime& momento) {
  Propio& p = propio();
  if (!p.desde.isValid()) p.desde = momento;
  const long long n = c.execute("UPDATE " + Tabla() +
                                    " SET Pue_Empresa = ?, Pue_Exclusiva = ?, Pue_Desde = ?, Pue_Visto = ?, "
                                    "Pue_Equipo = ?, Pue_Programa = ?, Pue_Usuario = ? WHERE Pue_Proceso = ?",
                                {p.empresa, p.exclusiva, p.desde, momento, MMain::NomEquipoLimpio,
                                 MMain::NombreEjecutable, MMain::CodUsuario, ProcesoActual()});
  if (n == 0)
    c.execute("INSERT INTO " + Tabla() +
                  " (Pue_Proceso, Pue_Equipo, Pue_Programa, Pue_Usuario, Pue_Empresa, Pue_Desde, Pue_Visto, "
                  "Pue_Exclusiva) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              {ProcesoActual(), MMain::NomEquipoLimpio, MMain::NombreEjecutable, MMain::CodUsuario, p.empresa,
               p.desde, momento, p.exclusiva});
  p.registrado = true;
}

}  // namespace

QString Tabla() { return QStringLiteral("PuestosEmpresa"); }

QString ProcesoActual() {
  QString p = db::workTableKey(MMain::NomEquipoLimpio, 60);
  if (db::workTableInstance().isEmpty()) p += "#" + QString::number(QCoreApplication::applicationPid());
  return p;
}

void CreaTablaSiFalta(db::Connection& c) {
  if (c.tableExists(Tabla())) return;
  try {
    c.execute("CREATE TABLE " + Tabla() +
              " (Pue_Proceso NVARCHAR(80) NOT NULL, Pue_Equipo NVARCHAR(60), Pue_Programa NVARCHAR(30), "
              "Pue_Usuario NVARCHAR(30), Pue_Empresa INT, Pue_Desde DATETIME, Pue_Visto DATETIME, "
              "Pue_Exclusiva INT, PRIMARY KEY (Pue_Proceso))");
  } catch (const db::Error&) {
    // Another program created it meanwhile.
    if (!c.tableExists(Tabla())) throw;
  }
}

bool RegistraApertura(db::Connection& c, std::int32_t empresa, QStringList* equipos) {
  CreaTablaSiFalta(c);
  db::Transaction t(c);
  c.lockNumbering(Tabla());
  const QDateTime momento = ahora(c);
  bool libre = true;
  if (empresa != 0)
    for (const Fila& f : vivos(c, momento))
      if (f.exclusiva == kTodasLasEmpresas || f.exclusiva == empresa) {
        libre = false;
        anade(equipos, f.equipo);
      }
  if (!libre) return false;  // the transaction rolls back: nothing written
  // Rows of programs gone for good go with the next launch.
  c.execute("DELETE FROM " + Tabla() + " WHERE Pue_Visto < ? AND Pue_Proceso <> ?",
            {momento.addSecs(-kSegundosCaducidad), ProcesoActual()});
  Propio& p = propio();
  if (p.empresa != empresa || !p.registrado) p.desde = momento;
  p.empresa = empresa;
  escribe(c, momento);
  t.commit();
  return true;
}

QString MensajeApertura(const QStringList& equipos) {
  return "La empresa está reservada por un proceso de mantenimiento en el equipo: " + equipos.join(QStringLiteral(", "));
}

void Refresca(db::Connection& c) {
  // A connection moved to another office meanwhile gets no table from a refresh.
  if (!propio().registrado || !c.tableExists(Tabla())) return;
  db::Transaction t(c);
  c.lockNumbering(Tabla());
  escribe(c, ahora(c));
  t.commit();
}

void QuitaPuesto(db::Connection& c) {
  if (!propio().registrado) return;
  if (c.tableExists(Tabla())) c.execute("DELETE FROM " + Tabla() + " WHERE Pue_Proceso = ?", {ProcesoActual()});
  propio() = Propio{};
}

bool Toma(db::Connection& c, std::int32_t ambito, QStringList* equipos) {
  CreaTablaSiFalta(c);
  db::Transaction t(c);
  c.lockNumbering(Tabla());
  const QDateTime momento = ahora(c);
  bool libre = true;
  for (const Fila& f : vivos(c, momento)) {
    const bool trabaja = ambito == kTodasLasEmpresas ? f.empresa != 0 : f.empresa == ambito;
    const bool marca = f.exclusiva != 0 &&
                       (ambito == kTodasLasEmpresas || f.exclusiva == kTodasLasEmpresas || f.exclusiva == ambito);
    if (trabaja || marca) {
      libre = false;
      anade(equipos, f.equipo);
    }
  }
  if (!libre) return false;
  Propio& p = propio();
  if (!p.registrado) p.empresa = MMain::CodEmpresa;
  p.exclusiva = ambito;
  escribe(c, momento);
  t.commit();
  return true;
}

void Suelta(db::Connection& c) {
  Propio& p = propio();
  if (p.exclusiva == 0) return;
  p.exclusiva = 0;
  if (!p.registrado) return;
  db::Transaction t(c);
  c.lockNumbering(Tabla());
  c.execute("UPDATE " + Tabla() + " SET Pue_Exclusiva = 0 WHERE Pue_Proceso = ?", {ProcesoActual()});
  t.commit();
}

QString MensajeOcupada(const QStringList& equipos) {
  return "Hay equipos trabajando con la empresa: " + equipos.join(QStringLiteral(", "));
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
  static QTimer* reloj = nullptr;
  QCoreApplication* app = QCoreApplication::instance();
  if (reloj || !app) return;
  reloj = new QTimer(app);
  reloj->setInterval(kSegundosRefresco * 1000);
  db::Connection* c = &empresas;
  QObject::connect(reloj, &QTimer::timeout, app, [c] {
    try {
      if (c->isOpen()) Refresca(*c);
    } catch (const db::Error&) {
      // A refresh missed now is made up by the next one.
    }
  });
  QObject::connect(app, &QCoreApplication::aboutToQuit, app, [c] {
    try {
      if (c->isOpen()) QuitaPuesto(*c);
    } catch (const db::Error&) {
    }
  });
  reloj->start();
}

}  // namespace GuardaMantenimiento

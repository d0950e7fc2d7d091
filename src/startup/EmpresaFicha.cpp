#include "startup/EmpresaFicha.h"

#include "foundation/Bancos.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "startup/Conexiones.h"
#include "startup/Permisos.h"
#include "foundation/ComunF.h"
#include "paths/Paths.h"
#include "process/Identidad.h"
#include "seam/MessageSeam.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>
#include <vector>

namespace EmpresaFicha {

namespace {

constexpr int vbYes = 6;

QString nombreBD(std::int32_t n) { return "TnEmp" + QString::number(n); }

// The name of the server-side lock that marks a company as open.
QString claveUso(std::int32_t n) { return "morvan.empresa." + nombreBD(n).toLower(); }

// The embedded database's file of a company, "" on the server.
QString ficheroEmbebido(std::int32_t n) {
  const db::ConnectionInfo info = db::ConnectionInfo::parse("Data Source=" + MMain::NomServidor);
  if (info.engine() != db::Engine::SQLite) return {};
  return QDir(info.server).filePath(nombreBD(n).toLower() + ".db");
}

// An exclusive hold on an embedded database file: it succeeds only when no
// other connection, of this or another workstation, has the file open.
class BloqueoFichero {
 public:
  explicit BloqueoFichero(const QString& fichero) {
    if (sqlite3_open_v2(fichero.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      cierra();
      return;
    }
    sqlite3_busy_timeout(db_, 200);
    ok_ = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master;",
                       nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~BloqueoFichero() { cierra(); }
  bool ok() const { return ok_; }
  void cierra() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

// This workstation's own connections to the company are closed first, so
// that only other workstations count.
void cierraConexionesPropias(std::int32_t n) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  if (c.isOpen() && c.catalog().compare(nombreBD(n), Qt::CaseInsensitive) == 0) c.close();
  if (c.isOpen() && MMain::CodEmpresa == n) c.close();
  if (!ModSQL::ExisteBaseDatos(nombreBD(n), MMain::ConexionEmpresas)) return;
  try {
    db::pooled(MMain::CadenaConexionEmpresa(n, MMain::NomServidor)).close();
  } catch (const db::Error&) {
  }
}

void mensajeBloqueada() {
  seam::message(QStringLiteral("La empresa está bloqueada, imposible borrar") + "\r\n" +
                    QStringLiteral("intentelo más tarde"),
                64, MMain::TituloAplicacion);
}

// The computers that have it open, by name, when the server names them (a
// program of an older version marks it without its name).
void mensajeEnUso(std::int32_t n, const QStringList& equipos) {
  const QString donde = equipos.isEmpty() ? QString() : " (" + equipos.join(QStringLiteral(", ")) + ")";
  seam::message("La empresa " + QString::number(n) + " está abierta en otro puesto" + donde + ", imposible borrar" +
                    "\r\n" + QStringLiteral("Ciérrela en los demás puestos e intentelo más tarde"),
                64, MMain::TituloAplicacion);
}

// ---- the server's record of who has a company open ----------------------------
//
// Beside the shared session lock, each workstation that has the company open
// keeps a row naming itself (its install, its run, its machine and boot, its
// name) in morvan_sys.open_marks: the row outlives the workstation's server
// session, so the company stays open to the others while that session is
// gone and its lock free.

struct Marca {
  qint64 numero = 0;  // mark_no: the row itself (one made again is another)
  QString equipo, ejecucion, nombre;
};

// The rows of the other holders of the company (every row but this run's).
std::vector<Marca> marcasDeOtros(db::Connection& c, std::int32_t n) {
  std::vector<Marca> r;
  for (auto rs = c.query("SELECT mark_no, install_id, run_id, computer FROM morvan_sys.open_marks "
                         "WHERE lock_key = ? ORDER BY mark_no",
                         {claveUso(n)});
       !rs->eof(); rs->moveNext()) {
    Marca m{rs->value(0).toLongLong(), rs->value(1).toString(), rs->value(2).toString(), rs->value(3).toString()};
    if (m.equipo == identidad::IdEquipo() && m.ejecucion == identidad::IdEjecucion()) continue;
    r.push_back(m);
  }
  return r;
}

QStringList nombres(const std::vector<Marca>& marcas) {
  QStringList r;
  for (const Marca& m : marcas)
    if (!r.contains(m.nombre)) r << m.nombre;
  return r;
}

QList<qint64> numeros(const std::vector<Marca>& marcas) {
  QList<qint64> r;
  for (const Marca& m : marcas) r << m.numero;
  return r;
}

// The rows that runs of this install left when they ended without closing
// (a crash, the program killed, the server gone at its end) go: each judged
// as this computer judges its own runs; another computer's stay.
void asientaMarcasPropias(db::Connection& c) {
  const QStringList ids = identidad::IdsEquipo();
  QStringList huecos;
  db::Params params;
  for (const QString& id : ids) {
    huecos << QStringLiteral("?");
    params << id;
  }
  std::vector<Marca> terminadas;
  for (auto rs = c.query("SELECT mark_no, install_id, run_id FROM morvan_sys.open_marks WHERE install_id IN (" +
                             huecos.join(',') + ")",
                         params);
       !rs->eof(); rs->moveNext()) {
    const Marca m{rs->value(0).toLongLong(), rs->value(1).toString(), rs->value(2).toString(), {}};
    if (identidad::EstadoEjecucion(m.equipo, m.ejecucion) == identidad::Estado::Terminada) terminadas.push_back(m);
  }
  for (const Marca& m : terminadas) c.execute("DELETE FROM morvan_sys.open_marks WHERE mark_no = ?", {m.numero});
}

// Whether no session holds the company's lock now (taken and given back at
// once, without waiting).
bool claveLibre(db::Connection& c, std::int32_t n) {
  auto rs = c.query("SELECT pg_try_advisory_lock(hashtext(?)) AS libre", {claveUso(n)});
  const bool libre = rs->value(0).toBool() || rs->value(0).toString() == QLatin1String("t");
  if (libre) c.query("SELECT pg_advisory_unlock(hashtext(?))", {claveUso(n)});
  return libre;
}

// The holders whose lock is free (their session gone: a computer that
// stopped, crashed or lost the network) are settled only by the user:
// asked, with no unit of work open, naming them; No by default.
bool borrarDeTodasFormas(std::int32_t n, const std::vector<Marca>& marcas) {
  const QStringList equipos = nombres(marcas);
  const QString texto =
      "La empresa " + QString::number(n) + " consta abierta en " +
      (equipos.size() == 1 ? "el puesto " + equipos.first() : "los puestos " + equipos.join(QStringLiteral(", "))) +
      QStringLiteral(", que ahora no tiene conexión con el servidor (apagado, detenido o sin red).") + "\r\n" +
      QStringLiteral("Si sigue trabajando en ella, perderá lo que no haya grabado y no podrá seguir.") + "\r\n" +
      QStringLiteral("¿Desea borrar la empresa de todas formas?");
  return seam::message(texto, 4 + 32 + 256, MMain::TituloAplicacion) == vbYes;
}

void borraFilas(std::int32_t n, db::Connection& c) {
  c.execute("DELETE FROM empresas WHERE Emp_cod = ?", {n});
  c.execute("DELETE FROM Series WHERE Emp = ?", {n});
  c.execute("DELETE FROM BancosE WHERE Emp_cod = ?", {n});
  c.execute("DELETE FROM formatos WHERE CodEmp = ?", {QString::number(n)});  // a text column
  if (ModSQL::ExisteTablaCadena(QStringLiteral("Actualiza"), QStringLiteral("emp"), MMain::ConexionRakoval))
    c.execute("DELETE FROM Rakoval.dbo.Actualiza WHERE emp = ? and apli = 'F'", {QString::number(n)});
}

}  // namespace

QString ProximoCodigo() {
  return ModSQL::SiguienteCodigo(MMain::ConexionPrincipal(), QStringLiteral("empresas"), QStringLiteral("emp_cod"),
                                 QString());
}

bool NumeroValido(const QString& texto) {
  static const QRegularExpression digitos(QStringLiteral("^\\d{1,4}$"));
  return digitos.match(texto).hasMatch() && texto.toInt() > 0;
}

void NuevaEmpresa(std::int32_t n) {
  db::Connection& c = MMain::ConexionPrincipal();
  db::Transaction t(c);
  c.lockNumbering(QStringLiteral("Series"));
  c.execute("Delete From Series where Emp = ?", {n});
  static const char* const series[][4] = {{"SERIE 1", "01", "0", "A"},
                                          {"SERIE 2", "02", "0", "B"},
                                          {"RECTIFICATIVAS", "R", "0", "R"},
                                          {"ZERORIVU PROFORMA", "PR", "0", "P"},
                                          {"ZERORIVU ABONO", "AB", "0", "H"}};
  for (const auto& s : series)
    c.execute("INSERT INTO Series (Ejer,Emp,Ser_Des,Ser_Serie,Ser_NumFac,Ser_Tipo) VALUES (?,?,?,?,?,?)",
              {MMain::Ejercicio, n, QString::fromUtf8(s[0]), QString::fromLatin1(s[1]), 0, QString::fromLatin1(s[3])});
  c.execute("Delete From BancosE where Emp_cod = ?", {n});
  c.execute("Insert into BancosE (emp_cod, Emp_numban, emp_ban,emp_cta,emp_suf, emp_ctactbl) "
            "VALUES (?,1,'PAG_CONT','CONTADO','000','57000000000')",
            {n});
  // The cash office, once for every company.
  if (c.query("SELECT Ban_cod FROM Bancos WHERE Upper(Ban_cod) = ?", {QStringLiteral("PAG_CONT")})->eof())
    c.execute("Insert into Bancos (Ban_Cod, Ban_Nom, Ban_Dir,Ban_Ofi,Ban_Pob, Ban_Cpo, Ban_Pro,Ban_Tel) "
              "VALUES (?,?,'','','','','','')",
              {QStringLiteral("PAG_CONT"), QStringLiteral("CONTADO")});
  t.commit();
}

void QuitaSeriesNuevas(std::int32_t n) {
  MMain::ConexionPrincipal().execute("DELETE FROM Series WHERE Ejer = ? And Emp = ?", {MMain::Ejercicio, n});
}

QString SentenciaSeries(std::int32_t n) {
  return "Select ejer,ser_serie,ser_des,ser_tipo,ser_numfac From series Where emp = " + QString::number(n) +
         " order by ejer desc, ser_serie asc ";
}

QString SentenciaBancos(std::int32_t n) {
  return "SELECT bancos.Ban_nom,BancosE.Emp_numban,BancosE.Emp_ban,BancosE.Emp_cta,BancosE.Emp_suf,iban "
         "From bancosE INNER JOIN Bancos ON BancosE.Emp_ban = bancos.Ban_cod Where Emp_cod = " +
         QString::number(n) + " ORDER BY Emp_numban";
}

bool ValidaOpciones(Opciones& o) {
  if (o.gesProv.isEmpty()) o.gesProv = QStringLiteral("N");
  if (o.incCuo.isEmpty()) o.incCuo = QStringLiteral("N");
  if (o.tipoAlb.isEmpty()) o.tipoAlb = QStringLiteral("A1");
  if (!o.tipoAlb.startsWith('A') && !o.tipoAlb.startsWith('P')) {
    seam::message(QStringLiteral("El tipo de albarán seleccionado no es correcto."), 64, MMain::TituloAplicacion);
    return false;
  }
  if (o.nCopias == 0) o.nCopias = 1;
  if (o.criCP != QLatin1String("S")) o.criCP = QStringLiteral("N");
  return true;
}

bool ValidaBancos(db::Recordset& rs, int* fila) {
  if (fila) *fila = 0;
  if (rs.recordCount() == 0) {
    seam::message(QStringLiteral("Debe existir al menos un banco en la empresa."), 64, MMain::TituloAplicacion);
    return false;
  }
  int i = 0;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
    const QString ban = TorRCom::TextoNoNulo(rs.value("emp_ban"));
    const QString cta = TorRCom::TextoNoNulo(rs.value("emp_cta"));
    bool numero = false;
    const double valor = cta.trimmed().toDouble(&numero);
    if (!numero || valor <= 0) continue;
    QString calculados;
    if (Mutilidades::CompruebaCcc(ban, cta, calculados)) continue;
    const int r = seam::message("La cuenta bancaria " + ban + " " + cta + " es errónea." + "\r\n" +
                                    QStringLiteral("¿Desea continuar de todas formas?"),
                                4 + 64, MMain::TituloAplicacion);
    if (r != vbYes) {
      if (fila) *fila = i;
      return false;
    }
  }
  rs.moveFirst();
  return true;
}

bool GrabaEmpresa(const std::function<bool()>& grabaPersona, const std::function<void(db::Connection&)>& escribeFila) {
  if (!grabaPersona()) return false;
  db::Connection& c = MMain::ConexionPrincipal();
  db::Transaction t(c);
  escribeFila(c);
  t.commit();
  return true;
}

std::int32_t Navega(std::int32_t actual, bool adelante) {
  const QString condicion = " AND " + ComunF::FiltroBajaEmpresaSql(false) +
                            ModBDSql::FiltroPermisos(QStringLiteral("emp_cod"), true, true);
  const QString sql = adelante ? "SELECT emp_cod FROM empresas WHERE emp_cod > ?" + condicion +
                                     " ORDER BY emp_cod" + db::limit(1)
                               : "SELECT Max(emp_cod) AS emp_cod FROM empresas WHERE emp_cod < ?" + condicion;
  auto rs = MMain::ConexionPrincipal().query(sql, {actual});
  if (rs->eof() || rs->value(0).isNull()) {
    seam::message(adelante ? QStringLiteral("LLegamos al último registro.") : QStringLiteral("LLegamos al primer Registro."),
                  64, MMain::TituloAplicacion);
    return 0;
  }
  return std::int32_t(rs->value(0).toDouble());
}

// ---- removal ------------------------------------------------------------------

bool EnUsoEnOtroPuesto(std::int32_t n) {
  cierraConexionesPropias(n);
  const QString fichero = ficheroEmbebido(n);
  if (!fichero.isEmpty()) {
    if (!QFileInfo::exists(fichero)) return false;
    return !BloqueoFichero(fichero).ok();
  }
  db::Connection& c = MMain::ConexionPrincipal();
  asientaMarcasPropias(c);
  return !claveLibre(c, n) || !marcasDeOtros(c, n).empty();
}

void MarcaAbierta(db::Connection& conexion, std::int32_t n) {
  if (conexion.engine() != db::Engine::PostgreSQL) return;
  asientaMarcasPropias(conexion);
  const QString clave = claveUso(n), equipo = identidad::IdEquipo(), ejecucion = identidad::IdEjecucion();
  // The lock and this run's row; taken again with a session the server
  // ended. Where another workstation took the company meanwhile (to remove
  // it) or removed this run's row, the company's connection refuses every
  // statement until the company is opened again.
  const db::Connection::SessionRecord fila{
      {QStringLiteral("INSERT INTO morvan_sys.open_marks (lock_key, install_id, run_id, machine, boot, computer) "
                      "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (lock_key, install_id, run_id) "
                      "DO UPDATE SET computer = EXCLUDED.computer"),
       {clave, equipo, ejecucion, identidad::HuellaMaquina(), identidad::HuellaArranque(), identidad::NombreEquipo()}},
      {QStringLiteral("SELECT mark_no FROM morvan_sys.open_marks WHERE lock_key = ? AND install_id = ? AND run_id = ?"),
       {clave, equipo, ejecucion}},
      {QStringLiteral("DELETE FROM morvan_sys.open_marks WHERE lock_key = ? AND install_id = ? AND run_id = ?"),
       {clave, equipo, ejecucion}}};
  conexion.holdSessionLock(clave, true,
                           QString::fromUtf8("Se ha perdido la conexión con el servidor de la base de datos y, "
                                             "mientras tanto, otro puesto ha tomado la empresa %1 para borrarla: no "
                                             "se ha grabado nada. Vuelva a abrir la empresa.")
                               .arg(n),
                           fila);
  // A program that ends gives the marks of its company connection back
  // (closing a connection, as opening another company does, gives them back
  // too).
  static bool enganchado = false;
  QCoreApplication* app = QCoreApplication::instance();
  if (enganchado || !app) return;
  enganchado = true;
  QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] {
    db::Connection& c = MMain::ConexionBDEmpresa();
    for (const QString& k : c.sessionLocks())
      if (k.startsWith(QLatin1String("morvan.empresa."))) c.releaseSessionLock(k);
  });
}

Borrado BorraEmpresa(std::int32_t n, db::Connection& c) {
  cierraConexionesPropias(n);
  const QString nombre = nombreBD(n);
  const QString fichero = ficheroEmbebido(n);
  try {
    if (!fichero.isEmpty()) {
      // Embedded: hold the file alone, delete the rows, move the file aside,
      // commit, then remove the file; any failure puts everything back.
      const bool hayBD = QFileInfo::exists(fichero);
      BloqueoFichero bloqueo(hayBD ? fichero : QString());
      if (hayBD && !bloqueo.ok()) {
        mensajeEnUso(n, {});
        return Borrado::EnUso;
      }
      db::Transaction t(c);
      borraFilas(n, c);
      QStringList movidos;
      const QString sufijo = ".borrada";
      auto devuelve = [&] {
        for (const QString& f : movidos) QFile::rename(f + sufijo, f);
      };
      for (const QString& f : {fichero, fichero + "-wal", fichero + "-shm"}) {
        if (!QFileInfo::exists(f)) continue;
        QFile::remove(f + sufijo);
        if (!QFile::rename(f, f + sufijo)) {
          devuelve();
          throw db::Error(db::kErrCommand, "No se puede borrar " + f);
        }
        movidos << f;
      }
      try {
        t.commit();
      } catch (...) {
        devuelve();
        throw;
      }
      bloqueo.cierra();
      for (const QString& f : movidos) QFile::remove(f + sufijo);
    } else {
      // Server: a workstation whose lock is held has it open; one whose row
      // stays with its lock free (its session gone) only if the user says
      // so. Asked before the unit of work.
      asientaMarcasPropias(c);
      const std::vector<Marca> acordadas = marcasDeOtros(c, n);
      if (!claveLibre(c, n) || (!acordadas.empty() && !borrarDeTodasFormas(n, acordadas))) {
        mensajeEnUso(n, nombres(acordadas));
        return Borrado::EnUso;
      }
      // The database is dropped inside the transaction of the rows.
      db::Transaction t(c);
      c.execute(QStringLiteral("SET LOCAL lock_timeout = '5s'"));
      // Taken alone, recorded: a workstation whose session the server ended
      // (its lock with it) learns it when its new session marks the company.
      // Under it, the holders' rows must be those the user agreed to.
      const bool libre = c.takeAloneInTransaction(claveUso(n));
      const std::vector<Marca> ahora = marcasDeOtros(c, n);
      if (!libre || numeros(ahora) != numeros(acordadas)) {
        t.rollback();  // said with nothing held
        mensajeEnUso(n, nombres(ahora));
        return Borrado::EnUso;
      }
      c.execute("DELETE FROM morvan_sys.open_marks WHERE lock_key = ?", {claveUso(n)});
      if (c.catalogExists(nombre)) c.dropCatalog(nombre);
      borraFilas(n, c);
      t.commit();
    }
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 64, MMain::TituloAplicacion);
    mensajeBloqueada();
    return Borrado::Fallo;
  }
  // Files an older installation left in the data folder.
  for (const QString& ext : {QStringLiteral(".mdf"), QStringLiteral(".ldf")}) {
    const QString f = paths::local(MMain::RutaInf + "\\" + nombre + ext);
    if (QFileInfo::exists(f)) QFile::remove(f);
  }
  return Borrado::Hecho;
}

}  // namespace EmpresaFicha

#include "foundation/ModSQL.h"

#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "foundation/LogErrores.h"
#include "seam/MessageSeam.h"

namespace ModSQL {
namespace {

std::function<void()>& ocultaHook() {
  static std::function<void()> h;
  return h;
}

// The error path of the connection-string family: the error window with the
// failing statement (unless told not to show it), then the error again.
[[noreturn]] void errorCadena(const db::Error& e, const QString& sql, bool mostrar) {
  const QString exe = MMain::NombreEjecutable.left(3).toUpper();
  if (exe == "NOM" || exe == "REN") throw e;
  if (mostrar) MuestraErrorSentencia(e, sql);
  // The statement is the caller's; the reason stays the engine's, so the
  // message that follows says it in Spanish.
  db::Error otro(e.number(), e.description(), sql);
  throw otro.withReason(e.reason());
}

// Shown once the caller's unit of work has ended, when one is open.
void mensajeError(std::int32_t numero, const QString& descripcion) {
  const QString texto = QStringLiteral("Error: %1\n%2").arg(numero).arg(descripcion);
  db::afterWriteUnits([texto] { seam::message(texto, 0, MMain::TituloAplicacion); });
}

// The value of a column read as a number (leading digits of its text) plus
// one, in plain digits.
QString masUno(const QVariant& v) {
  QString t = v.toString().trimmed();
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
    const double d = v.toDouble();
    t = QString::number(d, 'f', 0);
  }
  bool negative = false;
  int i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
    negative = t[i] == '-';
    ++i;
  }
  QString digits;
  while (i < t.size() && t[i].isDigit()) digits += t[i++];
  while (digits.size() > 1 && digits[0] == '0') digits.remove(0, 1);
  if (digits.isEmpty()) digits = "0";
  if (negative && digits != "0") {
    // a negative maximum: -n + 1
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    return ok ? QString::number(1 - n) : QStringLiteral("1");
  }
  // decimal increment of any length
  QString out = digits;
  int k = int(out.size()) - 1;
  while (k >= 0) {
    if (out[k] == '9') {
      out[k] = '0';
      --k;
    } else {
      out[k] = QChar(out[k].unicode() + 1);
      break;
    }
  }
  if (k < 0) out.prepend('1');
  return out;
}

QString sentenciaMaximo(const QString& tabla, const QString& columna, const QString& condicion, bool bigint) {
  const QString ref = "[" + tabla.trimmed() + "].[" + columna.trimmed() + "]";
  QString sql = bigint ? "SELECT MAX(cast(" + ref + " as bigint) ) AS T " + "FROM [" + tabla + "] "
                       : "SELECT MAX(" + ref + ") AS T " + "FROM [" + tabla + "] ";
  if (!condicion.isEmpty()) sql += "WHERE " + condicion;
  return sql;
}

}  // namespace

void MuestraErrorSentencia(const db::Error& e, const QString& sql) {
  // The log line first: it is written whether or not a window shows the error.
  LogErrores::Escribe(e.number(), e.description(), sql);
  // A guarded run whose guard another workstation took while it stood still:
  // that is what the user is told, not the statement it stopped at.
  if (dynamic_cast<const GuardaMantenimiento::GuardaPerdida*>(&e) || GuardaMantenimiento::PerdidaAhora()) {
    db::afterWriteUnits([] { seam::message(GuardaMantenimiento::MensajePerdida(), 16); });
    return;
  }
  seam::Request r;
  r.kind = seam::Request::Kind::Error;
  r.title = QStringLiteral("Error en el programa");
  r.errorNumber = e.number();
  r.errorDescription = db::UserText(e);
  r.statement = sql;
  // Inside a unit of work the window waits for its end (the caller's
  // rollback as the error reaches it): no lock is held while it is open.
  db::afterWriteUnits([r] {
    OcultaFormularios();
    seam::ask(r);
  });
}

void OcultaFormularios() {
  if (ocultaHook()) ocultaHook()();
}
void EstableceOcultaFormularios(std::function<void()> hook) { ocultaHook() = std::move(hook); }

void AbreRsConexion(RecordsetPtr& rs, const QString& sql, int, db::Connection& conexion) {
  CierraRs(rs);
  rs = conexion.query(sql);
}

void AbreRsCadena(RecordsetPtr& rs, const QString& sql, int, const QString& cadena) {
  CierraRs(rs);
  try {
    rs = db::pooled(cadena).query(sql);
  } catch (const db::Error& e) {
    errorCadena(e, sql, true);
  }
}

void AbreRsTiempo(RecordsetPtr& rs, const QString& sql, const QString& cadena, int minutos) {
  CierraRs(rs);
  try {
    db::Connection c;
    c.setCommandTimeout(qBound(0, minutos, 546) * 60);
    c.setConnectionTimeout(qBound(0, minutos, 546) * 60);
    c.open(cadena);
    rs = c.query(sql);
  } catch (const db::Error& e) {
    errorCadena(e, sql, true);
  }
}

void CierraRs(RecordsetPtr& rs) noexcept {
  try {
    if (rs && rs->isOpen()) rs->close();
  } catch (...) {
  }
  rs.reset();
}

void EjecutaConexion(const QString& sql, db::Connection& conexion) { conexion.execute(sql); }

void EjecutaCadena(const QString& sql, const QString& cadena, bool mostrarError) {
  try {
    db::pooled(cadena).execute(sql);
  } catch (const db::Error& e) {
    errorCadena(e, sql, mostrarError);
  }
}

bool ExisteRegistro(const QString& sql, const QString& cadena) {
  RecordsetPtr rs;
  AbreRsCadena(rs, sql, adOpenForwardOnly, cadena);
  const bool any = !rs->eof();
  CierraRs(rs);
  return any;
}

std::int32_t CuentaFilas(const QString& expresion, const QString& tabla, db::Connection& conexion,
                         const QString& cola) {
  RecordsetPtr rs;
  AbreRsConexion(rs, "SELECT count(" + expresion + ") as nre from " + tabla + "  " + cola, adOpenDynamic, conexion);
  std::int32_t n = 0;
  if (!rs->eof()) n = std::int32_t(rs->value("NRe").toLongLong());
  CierraRs(rs);
  return n;
}

QString SiguienteCodigo(db::Connection& conexion, const QString& tabla, const QString& columna,
                        const QString& condicion) {
  QString result;
  RecordsetPtr rs;
  try {
    // Inside a transaction the numbering of the table stays ours until
    // commit, so the row written under this code cannot collide with another
    // workstation's.
    conexion.lockNumbering(tabla.trimmed());
    AbreRsConexion(rs, sentenciaMaximo(tabla, columna, condicion, false), adOpenForwardOnly, conexion);
    result = "1";
    if (!rs->eof() && !rs->value("T").isNull()) result = masUno(rs->value("T"));
  } catch (const db::Error& e) {
    mensajeError(e.number(), db::UserText(e));
  }
  CierraRs(rs);
  return result;
}

QString SiguienteCodigoCadena(const QString& cadena, const QString& tabla, const QString& columna,
                              const QString& condicion, std::uint8_t limiteDigitos, bool bigint) {
  QString result;
  RecordsetPtr rs;
  try {
    AbreRsCadena(rs, sentenciaMaximo(tabla, columna, condicion, bigint), adOpenForwardOnly, cadena);
    result = "1";
    if (!rs->eof() && !rs->value("T").isNull()) result = masUno(rs->value("T"));
    if (limiteDigitos != 0 && result.size() > limiteDigitos) {
      // The next code is taken inside the unit that writes its row: told
      // once that unit has ended.
      const QString texto = "No se pueden crear códigos superiores al " + QString(limiteDigitos, '9') + "." + "\n" +
                            "Teclee el código manualmente";
      db::afterWriteUnits([texto] { seam::message(texto, 64, MMain::TituloAplicacion); });
      result.clear();
    }
  } catch (const db::Error& e) {
    mensajeError(e.number(), db::UserText(e));
    result.clear();
  }
  CierraRs(rs);
  return result;
}

bool BuscaEnRs(db::Recordset& rs, const QString& columna, const QString& valor) {
  if (valor.isEmpty() || (rs.bof() && rs.eof())) return false;
  rs.moveFirst();
  const int c = rs.fieldIndex(columna);
  if (c < 0) return rs.find(columna, valor);  // raises the missing-item error
  const int type = rs.field(c).type;
  QVariant v = valor;
  if (db::isDateType(type)) {
    QDate d = QDate::fromString(valor, "dd/MM/yyyy");
    if (!d.isValid()) d = QDate::fromString(valor, "d/M/yyyy");
    if (!d.isValid()) d = QDate::fromString(valor, "dd-MM-yy").addYears(100);
    v = QDateTime(d, QTime(0, 0));
  }
  rs.find(columna, v);
  return !rs.eof();
}

// ---- schema probes ---------------------------------------------------------------

bool ExisteCampoConexion(const QString& tabla, const QString& campo, db::Connection& conexion) {
  try {
    EjecutaConexion("SELECT " + campo + " From " + tabla + db::limit(1), conexion);
    return true;
  } catch (...) {
    return false;
  }
}

bool ExisteCampoCadena(const QString& tabla, const QString& campo, const QString& cadena) {
  try {
    EjecutaCadena("SELECT " + campo + " From " + tabla + db::limit(1), cadena, false);
    return true;
  } catch (...) {
    return false;
  }
}

bool ExisteTablaConexion(const QString& tabla, const QString& campo, db::Connection& conexion) {
  return ExisteCampoConexion(tabla, campo, conexion);
}

bool ExisteTablaCadena(const QString& tabla, const QString& campo, const QString& cadena) {
  return ExisteCampoCadena(tabla, campo, cadena);
}

EstadoBaseDatos EstadoBaseDatosServidor(const QString& nombre, const QString& cadena) {
  try {
    return db::pooled(cadena).catalogExists(nombre) ? EstadoBaseDatos::Existe : EstadoBaseDatos::NoExiste;
  } catch (...) {
    return EstadoBaseDatos::Desconocido;
  }
}

bool ExisteBaseDatos(const QString& nombre, const QString& cadena) {
  return EstadoBaseDatosServidor(nombre, cadena) != EstadoBaseDatos::NoExiste;
}

// ---- schema changes ----------------------------------------------------------------

bool BorraTablaConexion(const QString& tabla, db::Connection& conexion) {
  try {
    EjecutaConexion("DROP TABLE " + tabla, conexion);
    return true;
  } catch (const db::Error& e) {
    return e.number() == db::kErrObjectMissing;
  } catch (...) {
    return false;
  }
}

bool BorraTablaCadena(const QString& tabla, const QString& cadena) {
  try {
    EjecutaCadena("DROP TABLE " + tabla, cadena, false);
    return true;
  } catch (const db::Error& e) {
    return e.number() == db::kErrObjectMissing;
  } catch (...) {
    return false;
  }
}

bool AnadeColumna(const QString& tabla, const QString& columna, std::int32_t tipo, const QString& cadena,
                  bool admiteNulos, std::uint8_t longitud) {
  QString tipoTexto;
  QString defecto = "0";
  const QString fechaVacia = db::dateLiteral(db::emptyDate());
  switch (tipo) {
    case 0: tipoTexto = "NVARCHAR(" + QString::number(longitud) + ") "; defecto = "''"; break;
    case 1: tipoTexto = "TINYINT "; break;
    case 2: tipoTexto = "SMALLINT "; break;
    case 3: tipoTexto = "INT "; break;
    case 4: tipoTexto = "FLOAT "; break;
    case 5: tipoTexto = "BIT "; break;
    case 6: tipoTexto = "SMALLDATETIME "; defecto = fechaVacia; break;
    case 7: tipoTexto = "NTEXT "; defecto = "''"; break;
    case 8: tipoTexto = "DATETIME "; defecto = fechaVacia; break;
    default: break;
  }
  // A column that admits no nulls takes its default in the same step, so
  // that tables with rows accept it.
  const QString nulos = admiteNulos ? QStringLiteral("NULL ") : QStringLiteral("NOT NULL DEFAULT ") + defecto + " ";
  try {
    EjecutaCadena("ALTER TABLE " + tabla + " ADD " + columna + " " + tipoTexto + nulos, cadena, true);
    EjecutaCadena("UPDATE " + tabla + " SET " + columna + " = " + defecto, cadena, false);
    return true;
  } catch (...) {
    return false;
  }
}

bool BorraColumna(const QString& tabla, const QString& columna, db::Connection& conexion) {
  try {
    EjecutaConexion("ALTER TABLE " + tabla + " DROP COLUMN " + columna, conexion);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace ModSQL

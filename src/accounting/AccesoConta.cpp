#include "accounting/AccesoConta.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"

namespace contabilidad {

db::Connection& AccesoConta::Conexion() {
  if (externa_) return *externa_;
  if (!propia_) {
    propia_ = std::make_unique<db::Connection>();
    propia_->open(MMain::ConexionConta);
  }
  return *propia_;
}

void AccesoConta::muestraFallo(const db::Error& e, const QString& sql) {
  muestra([e, sql] { ModSQL::MuestraErrorSentencia(e, sql); });
}

void AccesoConta::muestra(std::function<void()> ventana) {
  if (Aplaza) Aplaza(std::move(ventana));
  else ventana();
}

db::RecordsetPtr AccesoConta::consulta(const QString& sql, const db::Params& valores) {
  try {
    return Conexion().query(sql, valores);
  } catch (const db::Error& e) {
    muestraFallo(e, sql);
    throw;
  }
}

long long AccesoConta::ejecuta(const QString& sql, const db::Params& valores) {
  try {
    return Conexion().execute(sql, valores);
  } catch (const db::Error& e) {
    muestraFallo(e, sql);
    throw;
  }
}

void AccesoConta::bloqueaNumeracion(const QString& tabla) {
  if ((numeracionBloqueada_ || numeracionDelAmbito_) && (tabla.compare(QLatin1String("diario"), Qt::CaseInsensitive) == 0 ||
                               tabla.compare(QLatin1String("vencim"), Qt::CaseInsensitive) == 0))
    return;
  Conexion().lockNumbering(tabla);
}

std::int64_t AccesoConta::siguiente(const QString& tabla, const QString& columna, const QString& condicion,
                                    const db::Params& valores) {
  bloqueaNumeracion(tabla);
  auto rs = consulta("SELECT MAX(" + columna + ") AS T FROM " + tabla +
                         (condicion.isEmpty() ? QString() : " WHERE " + condicion),
                     valores);
  if (rs->eof() || rs->value(0).isNull()) return 1;
  return rs->value(0).toLongLong() + 1;
}

bool FechaVacia(const QDate& fecha) { return !fecha.isValid() || fecha.year() <= 1900; }

QVariant FechaSql(const QDate& fecha) { return FechaVacia(fecha) ? db::emptyDate() : fecha; }

QDate FechaLeida(const QVariant& valor) {
  const QDateTime d = TorRCom::FechaNoNula(valor);
  return FechaVacia(d.date()) ? QDate() : d.date();
}

QDate MismoDiaEnAno(const QDate& fecha, int ano) {
  if (!fecha.isValid()) return fecha;
  const QDate primero(ano, fecha.month(), 1);
  return QDate(ano, fecha.month(), qMin(fecha.day(), primero.daysInMonth()));
}

double Importe(double valor) { return TorRCom::Redondea(valor, 2); }

int EjercicioActual() { return MMain::Ejercicio.toInt(); }

}  // namespace contabilidad

#pragma once
// The accounting database as the journal's record classes reach it: the
// connection they write on (the caller's, inside its batch transaction, or a
// connection of their own on MMain::ConexionConta, opened on first use) and
// statements with bound values whose failure shows the error window with the
// statement before the error goes on to the caller.

#include "db/Database.h"

#include <QString>
#include <functional>
#include <memory>

namespace contabilidad {

class AccesoConta {
 public:
  AccesoConta() = default;
  AccesoConta(const AccesoConta&) = delete;
  AccesoConta& operator=(const AccesoConta&) = delete;
  virtual ~AccesoConta() = default;

  // Writes go on the caller's connection from now on (a batch that holds its
  // own transaction on the accounting database).
  void UsaConexion(db::Connection& conexion) { externa_ = &conexion; }
  // The caller's transaction took the numbering locks of the journal and of
  // the due dates before any of its work (a posting run): they are not asked
  // for again on every entry.
  void NumeracionBloqueada(bool bloqueada) { numeracionBloqueada_ = bloqueada; }
  db::Connection& Conexion();
  // Where the record's messages and error windows go while another record's
  // unit of work is open on its connection (the journal writer shows them
  // once its scope has ended); none: shown at once.
  std::function<void(std::function<void()>)> Aplaza;

 protected:
  // The table's numbering lock in the open transaction.
  void bloqueaNumeracion(const QString& tabla);
  // The error window of a failed statement (the error then goes on to the
  // caller); a record that writes inside a unit of work shows it once the
  // unit has ended.
  virtual void muestraFallo(const db::Error& e, const QString& sql);
  // A message or window of the record, through Aplaza when it is set.
  void muestra(std::function<void()> ventana);
  db::RecordsetPtr consulta(const QString& sql, const db::Params& valores = {});
  long long ejecuta(const QString& sql, const db::Params& valores = {});
  // The largest value of the column plus one (1 when there is none), under
  // the table's numbering lock of the open transaction.
  std::int64_t siguiente(const QString& tabla, const QString& columna, const QString& condicion,
                         const db::Params& valores);
  // The record's own scope holds the numbering locks of the journal and of
  // the due dates while it is open: the next numbers taken inside it do not
  // ask for them again.
  void NumeracionDelAmbito(bool tomada) { numeracionDelAmbito_ = tomada; }

 private:
  db::Connection* externa_ = nullptr;
  std::unique_ptr<db::Connection> propia_;
  bool numeracionBloqueada_ = false;
  bool numeracionDelAmbito_ = false;
};

// Dates as the accounting database keeps them: an empty date (none, or of
// 1900 or earlier) is stored as 01/01/1900.
bool FechaVacia(const QDate& fecha);
QVariant FechaSql(const QDate& fecha);
QDate FechaLeida(const QVariant& valor);
// The same date in another year; 29 February becomes 28 February.
QDate MismoDiaEnAno(const QDate& fecha, int ano);
// Amounts go to the books rounded half away from zero to the cent.
double Importe(double valor);
// The working year as a number.
int EjercicioActual();

}  // namespace contabilidad

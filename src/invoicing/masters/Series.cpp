// The series of a company: list, checks, save, deletion and purge.
#include "invoicing/masters/Series.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/pickers/FElegir.h"

#include <QLineEdit>

namespace Series {

namespace {
db::Connection& cn() { return MMain::ConexionPrincipal(); }

Serie leeSerie(const db::Recordset& rs) {
  Serie s;
  s.ejer = rs.value("Ejer").toInt();
  s.serie = rs.value("Ser_Serie").toString();
  s.des = rs.value("Ser_Des").toString();
  s.tipo = rs.value("Ser_Tipo").toString();
  s.numFac = rs.value("Ser_NumFac").toInt();
  s.centro = rs.value("Ser_Centro").toInt();
  return s;
}
}  // namespace

QString SentenciaLista(std::int32_t emp, std::int32_t ejer) {
  return QStringLiteral("SELECT ejer, ser_serie, ser_des, ser_tipo, ser_numfac FROM series WHERE Emp = %1 "
                        "AND ejer = %2 ORDER BY ser_serie")
      .arg(emp)
      .arg(ejer);
}

std::vector<Serie> Lista(std::int32_t emp, std::int32_t ejer) {
  std::vector<Serie> r;
  auto rs = cn().query(
      "SELECT Ejer, Ser_Serie, Ser_Des, Ser_Tipo, Ser_NumFac, Ser_Centro FROM series WHERE Emp = ? AND Ejer = ? "
      "ORDER BY Ser_Serie",
      {emp, ejer});
  for (; !rs->eof(); rs->moveNext()) r.push_back(leeSerie(*rs));
  return r;
}

bool Existe(std::int32_t emp, std::int32_t ejer, const QString& serie) {
  return !cn().query("SELECT Ser_Serie FROM series WHERE Emp = ? AND Ejer = ? AND ser_serie = ?",
                     {emp, ejer, serie})
              ->eof();
}

int ValidaSerie(int campo, bool todo, bool anadiendo, std::int32_t emp, const Serie& s) {
  if (campo == 1 || todo) {
    if (anadiendo && Existe(emp, s.ejer, s.serie)) {
      seam::message("EL código de serie: " + s.serie + " ya está asignado. Imposible asignar de nuevo.", 64);
      return 1;
    }
    if (s.serie.trimmed().isEmpty()) {
      seam::message("Debe especificar el código de la serie.", 64);
      return 1;
    }
  }
  if (campo == 3 || todo) {
    if (s.des.trimmed().isEmpty()) {
      seam::message("Debe especificar la descripción de la serie.", 64);
      return 3;
    }
  }
  return 0;
}

void GrabaSerie(std::int32_t emp, std::int32_t ejerActual, const Serie& s, bool anadiendo,
                const db::Record& cargada) {
  const QString tipo = s.tipo.toUpper();
  if (anadiendo) {
    cn().execute("INSERT INTO series (Ejer, Emp, Ser_Serie, Ser_Des, Ser_Tipo, Ser_NumFac, Ser_Centro) "
                 "VALUES (?,?,?,?,?,?,0)",
                 {s.ejer, emp, s.serie, s.des, tipo, s.numFac});
  } else {
    if (cargada.empty())
      throw db::Error(db::kErrCommand, "La serie " + s.serie + " no se ha leído: no se ha grabado nada.");
    // The centre belongs to the accounting set-up of the series: a change of
    // the description, kind or start number leaves it as it was.
    const db::RecordKey clave{QStringLiteral("series"), QStringLiteral("Emp = ? AND ejer = ? AND ser_serie = ?"),
                              {emp, ejerActual, s.serie}};
    const db::RecordSave r = db::saveRecord(
        cn(), clave, cargada,
        {{QStringLiteral("Ejer"), s.ejer}, {QStringLiteral("Ser_Des"), s.des}, {QStringLiteral("Ser_Tipo"), tipo},
         {QStringLiteral("Ser_NumFac"), s.numFac}});
    const QString serie = "La serie " + s.serie;
    if (r.outcome == db::RecordSave::Missing)
      throw db::Error(db::kErrCommand,
                      serie + " ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.");
    if (r.outcome == db::RecordSave::Conflict)
      throw db::Error(db::kErrCommand,
                      db::textoModificadoPorOtro(
                          serie, db::captionsOf(r.conflicts, {{QStringLiteral("Ejer"), QStringLiteral("Ejercicio")},
                                                              {QStringLiteral("Ser_Des"), QStringLiteral("Descripción")},
                                                              {QStringLiteral("Ser_Tipo"), QStringLiteral("Tipo")},
                                                              {QStringLiteral("Ser_NumFac"),
                                                               QStringLiteral("Duderea Inicial")}})));
  }
}

void BorraSerie(std::int32_t emp, std::int32_t ejer, const QString& serie) {
  cn().execute("DELETE FROM series WHERE Emp = ? AND ejer = ? AND ser_serie = ?", {emp, ejer, serie});
}

int DepuraSeries(std::int32_t emp) {
  db::Transaction t(cn());
  cn().lockNumbering(QStringLiteral("Series"));
  auto rs = cn().query(
      "SELECT Ejer, Emp, Ser_Serie, Ser_Des, Ser_NumFac, Ser_Tipo, Ser_Centro FROM Series WHERE emp = ? "
      "ORDER BY ejer, emp, ser_serie",
      {emp});
  // Groups are runs of rows with the same year and code; the first row of a
  // run is the one kept.
  std::vector<std::pair<Serie, int>> grupos;
  for (; !rs->eof(); rs->moveNext()) {
    const Serie s = leeSerie(*rs);
    if (!grupos.empty() && grupos.back().first.ejer == s.ejer &&
        grupos.back().first.serie.compare(s.serie, Qt::CaseInsensitive) == 0)
      ++grupos.back().second;
    else
      grupos.push_back({s, 1});
  }
  int reducidos = 0;
  for (const auto& [s, filas] : grupos) {
    if (filas < 2) continue;
    cn().execute("DELETE FROM Series WHERE Emp = ? AND ser_serie = ? AND ejer = ?", {emp, s.serie, s.ejer});
    cn().execute("INSERT INTO Series (Ejer, emp, Ser_Des, Ser_Serie, Ser_NumFac, Ser_Tipo, Ser_Centro) "
                 "VALUES (?,?,?,?,?,?,?)",
                 {s.ejer, emp, s.des, s.serie, s.numFac, s.tipo, s.centro});
    ++reducidos;
  }
  t.commit();
  return reducidos;
}

QString MensajeDepuracion(int reducidos) {
  return reducidos > 0 ? QStringLiteral("Se han eliminado las series duplicadas.\n\nProceso de depuración terminado.")
                       : QStringLiteral("No existen series duplicadas.");
}

Selector& EligeSerie() {
  static Selector s = EligeSerieBase;
  return s;
}

QString EligeSerieBase(const QString& texto, std::int32_t ejer, bool proformas) {
  const QString condicion = QStringLiteral("Emp = %1 AND Ejer = %2").arg(MMain::CodEmpresa).arg(ejer) +
                            (proformas ? QString() : QStringLiteral(" AND ISNULL(Ser_Tipo,'') <> 'P'"));
  if (!texto.trimmed().isEmpty()) {
    auto rs = MMain::ConexionPrincipal().query(
        "SELECT Ser_Serie FROM Series WHERE " + condicion + " AND Ser_Serie = ?", {texto.trimmed()});
    return rs->eof() ? QString() : rs->value(0).toString();
  }
  QLineEdit campo;
  ComunF::AbreElegir("SELECT Ser_Serie AS Serie, Ser_Des AS Descripción FROM Series WHERE " + condicion,
                     &campo, MMain::ConexionEmpresas, 1, false, QString(), "Selección de Series", "I,I,");
  return campo.text().trimmed();
}

}  // namespace Series

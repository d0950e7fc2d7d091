#include "casefiles/listings/AvisosLogica.h"

#include "db/Database.h"
#include "startup/Permisos.h"
#include "startup/Recientes.h"

namespace avisos {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// The company as a number; nullopt for a text that is none.
std::optional<int> empresa(const QString& codEmp) {
  bool ok = false;
  const int n = codEmp.trimmed().toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}
}  // namespace

Sentencia Lista(db::Connection& comun, Mostrar m, const QString& codEmp, const QDate& hoy, const QString& ordenCampo,
                const QString& desc) {
  Sentencia s;
  s.sql = "Select avisos.ope as Ope, fecha, aviso, dias, linea, anular, Emp_Nom as Operario "
          "From Avisos LEFT JOIN empresas.dbo.empresas empresas ON Avisos.Ope = empresas.emp_cod "
          "Where Avisos.apli = 'F' ";
  const bool conEmpresa = !codEmp.trimmed().isEmpty();
  const std::optional<int> emp = empresa(codEmp);
  if (conEmpresa && !emp) {
    s.sql += "And 1 = 0 ";
  } else if (conEmpresa) {
    s.sql += "AND avisos.ope = ? ";
    s.valores << *emp;
  }
  if (m == Mostrar::Anulados) s.sql += "And anular <> 0 ";
  if (m == Mostrar::Pendientes) {
    // The due rule in the program: the numbers of the due reminders.
    QString q = "SELECT linea, Fecha, Dias FROM Avisos WHERE apli = 'F' AND anular = 0";
    db::Params p;
    if (emp && conEmpresa) {
      q += " AND Ope = ?";
      p.push_back(*emp);
    }
    QStringList lineas;
    for (auto rs = comun.query(q, p); !rs->eof(); rs->moveNext())
      if (ComunF::AvisoVencido(rs->value("Fecha"), rs->value("Dias"), hoy))
        lineas << QString::number(rs->value("linea").toLongLong());
    s.sql += lineas.isEmpty() ? QStringLiteral("And 1 = 0 ") : "And anular = 0 And linea IN (" + lineas.join(',') + ") ";
  }
  s.sql += ModBDSql::FiltroPermisos(QStringLiteral("emp_cod"), true, true);
  static const QStringList campos = {"ope", "aviso", "fecha", "dias", "anular"};
  const QString campo = campos.contains(ordenCampo, Qt::CaseInsensitive) ? ordenCampo : QStringLiteral("ope");
  s.sql += " Order by " + campo + (desc.compare("DESC", Qt::CaseInsensitive) == 0 ? " DESC" : "") + ", linea";
  return s;
}

QString TituloListado(bool modoAviso) {
  return QStringLiteral("Listado de Avisos ") + (modoAviso ? QStringLiteral(" Pendientes ") : QString());
}

db::RecordSave CambiaEstado(db::Connection& comun, std::int64_t linea, bool anulado) {
  // A flag: taken by a conditional update on the state the list showed.
  db::RecordSave r;
  db::Transaction t(comun);
  if (comun.execute(anulado ? QStringLiteral("UPDATE Avisos SET anular = 0 WHERE linea = ? AND anular <> 0")
                            : QStringLiteral("UPDATE Avisos SET anular = -1 WHERE linea = ? AND anular = 0"),
                    {qlonglong(linea)}) == 1) {
    r.outcome = db::RecordSave::Written;
    r.written << QStringLiteral("anular");
  } else {
    const bool existe = !comun.query(QStringLiteral("SELECT linea FROM Avisos WHERE linea = ?"), {qlonglong(linea)})->eof();
    r.outcome = existe ? db::RecordSave::Conflict : db::RecordSave::Missing;
    if (existe) r.conflicts << QStringLiteral("anular");
  }
  t.commit();
  return r;
}

void Borra(db::Connection& comun, std::int64_t linea) {
  comun.execute("DELETE FROM Avisos Where linea = ?", {qlonglong(linea)});
}

QString Valida(const Entrada& e) {
  if (e.aviso.trimmed().isEmpty()) return u("Debe poner algún texto de aviso");
  if (!e.fecha.isValid() || e.fecha <= db::emptyDate()) return u("Debe cubrir la fecha de aviso");
  return {};
}

std::int64_t Graba(db::Connection& comun, const Entrada& e) {
  const std::optional<int> emp = empresa(e.ope);
  const QVariant ope = emp ? QVariant(*emp) : QVariant();
  db::Transaction t(comun);
  comun.lockNumbering(QStringLiteral("Avisos"));
  const std::int64_t n = comun.query("SELECT MAX(linea) FROM Avisos")->value(0).toLongLong() + 1;
  comun.execute("INSERT INTO Avisos (linea, ope, aviso, fecha, dias, anular, apli, regimen) "
                "VALUES (?, ?, ?, ?, ?, 0, 'F', '')",
                {qlonglong(n), ope, e.aviso, e.fecha, e.dias});
  t.commit();
  return n;
}

db::RecordSave Modifica(db::Connection& comun, std::int64_t linea, const db::Record& cargada, const Entrada& e) {
  const db::Record editada{{QStringLiteral("aviso"), e.aviso},
                           {QStringLiteral("fecha"), e.fecha.isValid() ? QVariant(e.fecha) : QVariant()},
                           {QStringLiteral("dias"), e.dias}};
  return db::saveRecord(comun, {QStringLiteral("Avisos"), QStringLiteral("linea = ?"), {qlonglong(linea)}}, cargada,
                        editada);
}

}  // namespace avisos

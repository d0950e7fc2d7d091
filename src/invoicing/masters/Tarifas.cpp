#include "invoicing/masters/Tarifas.h"

#include "foundation/ModSQL.h"
#include "db/RecordSave.h"

namespace Tarifas {

QString NombreTipo(const QVariant& tipo) {
  static const char* nombres[] = {"SINGESTION", "TRANSFERENCIA", "PRORROGA", "MATRICULACION", "BAJA", "DUPLICADO"};
  if (tipo.isNull()) return {};
  bool ok = false;
  const int n = tipo.toInt(&ok);
  if (ok && n >= 0 && n <= 5) return nombres[n];
  return tipo.toString();
}

QString NombreTipoGestion(int tipo) {
  static const char* nombres[] = {"Sin Gestión", "Transferencia", "Prorroga", "Matriculación", "Baja", "Duplicado"};
  if (tipo < 0 || tipo > 5) return {};
  return QString::fromUtf8(nombres[tipo]).toUpper();
}

QString SqlLista(int tipo, int colabora, int columna) {
  QString sql =
      "SELECT Tarifas.Tar_CliT, CliTipo.CliT_Des, Tarifas.Tar_Cexp, Conceexp.Cexp_des, Tarifas.Tar_Ges, "
      "Gestiones.Ges_des, Gestiones.Ges_Tipo AS Tar_tipo, Tarifas.Tar_Importe, Tarifas.Tar_Tasa, Tarifas.Tar_Lin "
      "FROM ((Tarifas LEFT JOIN Conceexp ON Tarifas.Tar_Cexp = Conceexp.Cexp_cod) "
      "LEFT JOIN CliTipo ON Tarifas.Tar_CliT = CliTipo.CliT_Cod) "
      "LEFT JOIN Gestiones ON Tarifas.Tar_Ges = Gestiones.Ges_cod";
  QStringList w;
  if (tipo > 0) w << "Tarifas.Tar_Ges = " + QString::number(tipo);
  if (colabora > 0) w << "Tarifas.Tar_CliT = " + QString::number(colabora);
  if (!w.isEmpty()) sql += " WHERE " + w.join(" AND ");
  // The line number last, so that equal values keep one order on both engines.
  return sql + " ORDER BY " + QString::number(qBound(0, columna, 9) + 1) + ", 10";
}

int BuscaLineaTarifa(db::Connection& c, int tipoCli, int concepto, int gestion) {
  auto rs = c.query("SELECT Tar_Lin FROM Tarifas WHERE Tar_CliT = ? AND Tar_Cexp = ? AND Tar_Ges = ? ORDER BY Tar_Lin",
                    {tipoCli, concepto, gestion});
  return rs->eof() ? 0 : rs->value(0).toInt();
}

int GrabaTarifa(db::Connection& c, const Linea& l, bool anadir, int linea, const db::Record& cargada) {
  if (!anadir && cargada.empty())
    throw db::Error(db::kErrCommand, QString::fromUtf8("La línea de tarifas ") + QString::number(linea) +
                                         QString::fromUtf8(" no se ha leído: no se ha grabado nada."));
  db::Transaction t(c);
  c.lockNumbering("Tarifas");
  // Adding a combination that exists updates that line with what was typed
  // (the window never showed it: every field is the user's); a modification
  // writes only the fields changed here, and one another workstation changed
  // meanwhile is not written over.
  const int existente = anadir ? BuscaLineaTarifa(c, l.tipoCli, l.concepto, l.gestion) : 0;
  if (anadir && existente < 1) {
    linea = ModSQL::SiguienteCodigo(c, "Tarifas", "Tar_lin", "").toInt();
    c.execute("INSERT INTO Tarifas (Tar_CliT, Tar_Importe, Tar_Cexp, Tar_Ges, Tar_Tasa, Tar_Lin) VALUES (?,?,?,?,?,?)",
              {l.tipoCli, l.importe, l.concepto, l.gestion, l.tasa, linea});
  } else {
    if (anadir) linea = existente;
    const db::RecordSave r = db::saveRecord(
        c, {QStringLiteral("Tarifas"), QStringLiteral("Tar_Lin = ?"), {linea}}, anadir ? db::Record{} : cargada,
        {{QStringLiteral("Tar_CliT"), l.tipoCli}, {QStringLiteral("Tar_Importe"), l.importe},
         {QStringLiteral("Tar_Cexp"), l.concepto}, {QStringLiteral("Tar_Ges"), l.gestion},
         {QStringLiteral("Tar_Tasa"), l.tasa}});
    const QString linea_ = QString::fromUtf8("La línea de tarifas ") + QString::number(linea);
    if (r.outcome == db::RecordSave::Missing)
      throw db::Error(db::kErrCommand,
                      linea_ + " ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.");
    if (r.outcome == db::RecordSave::Conflict)
      throw db::Error(db::kErrCommand,
                      db::textoModificadoPorOtro(
                          linea_, db::captionsOf(r.conflicts, {{QStringLiteral("Tar_CliT"), QStringLiteral("Tipo Colaborador")},
                                                               {QStringLiteral("Tar_Importe"), QStringLiteral("Importe")},
                                                               {QStringLiteral("Tar_Cexp"), QStringLiteral("Concepto")},
                                                               {QStringLiteral("Tar_Ges"), QStringLiteral("Gestión")},
                                                               {QStringLiteral("Tar_Tasa"), QStringLiteral("Tasa")}})));
  }
  t.commit();
  return linea;
}

void Borra(db::Connection& c, int linea) { c.execute("DELETE FROM Tarifas WHERE Tar_Lin = ?", {linea}); }

}  // namespace Tarifas

#include "maintenance/CambiosEmpresas.h"

#include "foundation/GuardaMantenimiento.h"
#include "foundation/ModSQL.h"
#include "foundation/ModSQLTexto.h"
#include "invoicing/masters/frmActIVA.h"

namespace CambiosEmpresas {

std::vector<std::int32_t> EmpresasDelRango(db::Connection& empresas, std::int32_t desde, std::int32_t hasta) {
  std::vector<std::int32_t> r;
  for (auto rs = empresas.query(QStringLiteral("SELECT Emp_cod FROM Empresas WHERE Emp_cod >= ? AND Emp_cod <= ? "
                                               "AND ISNULL(Emp_Igic, '') <> 'S' ORDER BY Emp_cod"),
                                {desde, hasta});
       !rs->eof(); rs->moveNext())
    r.push_back(std::int32_t(rs->value(0).toLongLong()));
  return r;
}

Resultado Recorre(db::Connection& empresas, std::int32_t desde, std::int32_t hasta,
                  const std::function<QString(std::int32_t)>& cadena,
                  const std::function<void(db::Connection&)>& cambia,
                  const std::function<void(std::int32_t)>& progreso) {
  Resultado r;
  const std::vector<std::int32_t> todas = EmpresasDelRango(empresas, desde, hasta);
  if (todas.empty()) {
    r.fin = Fin::SinEmpresas;
    return r;
  }
  const std::vector<std::int32_t> codigos = ActIva::ConBaseDatos(todas, empresas.connectionString());
  // Every company of the range free before anything is written.
  for (std::int32_t cod : codigos) {
    GuardaMantenimiento::Guarda g(empresas, cod, false);
    if (!g.concedida())
      for (const QString& e : g.equipos())
        if (!r.equipos.contains(e)) r.equipos << e;
  }
  if (!r.equipos.isEmpty()) {
    r.fin = Fin::Ocupada;
    return r;
  }
  // Each company held by the guard while it changes.
  const ActIva::Recorrido hecho = ActIva::RecorreEmpresas(
      codigos, cadena, [&](std::int32_t, db::Connection& c) { cambia(c); }, progreso,
      [&](std::int32_t cod, const std::function<void()>& unidad) {
        GuardaMantenimiento::Guarda g(empresas, cod, false);
        if (!g.concedida()) throw db::Error(db::kErrCommand, GuardaMantenimiento::MensajeOcupada(g.equipos()));
        unidad();
      });
  r.hechas = hecho.hechas;
  if (!hecho.fallida.isEmpty()) {
    r.fin = Fin::Fallo;
    r.fallida = hecho.fallida;
    r.error = hecho.error;
  }
  return r;
}

QString MensajeFallo(const Resultado& r) {
  QString s = ActIva::MensajeFallo({r.hechas, r.fallida, r.error});
  if (!r.error.isEmpty()) s += "\r\n\r\n" + r.error;
  return s;
}

// ---- VAT ----

const std::vector<PasoIva>& TablaIva() {
  static const std::vector<PasoIva> t{{8.5, 10.5}, {10, 12}, {8, 10}, {18, 21}};
  return t;
}

namespace {

bool tieneColumna(db::Connection& c, const QString& tabla, const QString& columna) {
  for (const db::ColumnInfo& i : c.columns(tabla))
    if (i.name.compare(columna, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void ejecuta(db::Connection& c, const QString& sql, const db::Params& p) {
  try {
    c.execute(sql, p);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    throw;
  }
}
void ejecuta(db::Connection& c, const QString& sql) { ActIva::EjecutaSentencias(c, {sql}); }

}  // namespace

void AnadeColumnasAnteriores(db::Connection& c, bool conceptos, bool asignados) {
  struct Col {
    const char *tabla, *columna;
    bool conceptos;
  };
  const Col cols[] = {{"Conceptos", "Con_IvaAnt", true},
                      {"Conceexp", "Cexp_IvaAnt", true},
                      {"Lineas", "Lin_IvaAnt", false},
                      {"CargosCli", "Car_IVAAnt", false}};
  for (const Col& k : cols) {
    if (k.conceptos ? !conceptos : !asignados) continue;
    if (tieneColumna(c, k.tabla, k.columna)) continue;
    ejecuta(c, QStringLiteral("ALTER TABLE %1 ADD %2 FLOAT").arg(k.tabla, k.columna));
    ejecuta(c, QStringLiteral("UPDATE %1 SET %2 = 0").arg(k.tabla, k.columna));
  }
}

QStringList SentenciasPaso(const PasoIva& paso, bool conceptos, bool asignados) {
  QStringList s = ActIva::Sentencias(paso.viejo, paso.nuevo, conceptos, asignados, true);
  if (asignados) {
    // The withholding of the lines of this step's old rate, on the quota just
    // written (added for a client of VAT kind 4 with withholding 2).
    const QString cliente = QStringLiteral("(SELECT clientes.%1 FROM clientes WHERE clientes.Cli_cod = Lineas.Cli_cod)");
    const QString ret = cliente.arg("Cli_ret"), tiva = cliente.arg("Cli_TIVA");
    const QString sql =
        "UPDATE Lineas SET Lin_ret = " +
        ModSQL::RedondeoSql("((Lin_bas - Lin_bas * Lin_dto / 100) + CASE WHEN " + tiva + " = '4' AND " + ret +
                                " = 2 THEN Lin_cuo ELSE 0 END) * " + ret + " / 100",
                            2) +
        " WHERE EXISTS (SELECT 1 FROM clientes WHERE clientes.Cli_cod = Lineas.Cli_cod) AND abs(Lin_IvaAnt) = " +
        ActIva::Numero(paso.viejo);
    s.insert(s.size() - 1, sql);  // before the pending charges
  }
  return s;
}

void CambiaIvaEmpresa(db::Connection& c, bool conceptos, bool asignados) {
  AnadeColumnasAnteriores(c, conceptos, asignados);
  for (const PasoIva& p : TablaIva()) ActIva::EjecutaSentencias(c, SentenciasPaso(p, conceptos, asignados));
}

// ---- withholding ----

void CambiaRetencionEmpresa(db::Connection& c, double viejo, double nuevo, bool clientes, bool asignados, bool ret0) {
  if (clientes) ejecuta(c, QStringLiteral("UPDATE clientes SET cli_ret = ? WHERE cli_ret = ?"), {nuevo, viejo});
  if (asignados) {
    const QString ret = QStringLiteral("(SELECT clientes.Cli_ret FROM clientes WHERE clientes.Cli_cod = Lineas.Cli_cod)");
    ejecuta(c,
            "UPDATE Lineas SET Lin_ret = " + ModSQL::RedondeoSql("(Lin_bas - (Lin_bas * Lin_dto / 100)) * " + ret + " / 100", 2) +
                " WHERE EXISTS (SELECT 1 FROM clientes WHERE clientes.Cli_cod = Lineas.Cli_cod AND clientes.cli_ret = ?)" +
                (ret0 ? QString() : QStringLiteral(" AND Lin_ret > 0")),
            {nuevo});
  }
}

}  // namespace CambiosEmpresas

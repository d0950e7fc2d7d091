#include "invoicing/masters/MComVta.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

#include <QDateTime>
#include <algorithm>
#include <vector>

namespace MComVta {

bool TarifaCliente(std::int32_t cliente, std::int32_t concepto, double& precio, double& iva, QString& suplido) {
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT Importe, Iva, Suplido From TarifaFac WHERE Cli_Cod= ? AND Con_Cod= ?", {cliente, concepto});
  if (rs->eof()) return false;
  precio = TorRCom::NumeroNoNulo(rs->value("Importe")).toDouble();
  iva = TorRCom::NumeroNoNulo(rs->value("Iva")).toDouble();
  suplido = TorRCom::TextoNoNulo(rs->value("Suplido"));
  return true;
}

bool TarifaColaborador(std::int32_t colaborador, std::int32_t concepto, std::int32_t gestion, float& importe,
                       float& tasa) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  auto cli = c.query("SELECT Cli_Tipo FROM Clientes WHERE Cli_cod = ? AND Cli_cola = 1", {colaborador});
  const int tipo = cli->eof() ? 0 : TorRCom::NumeroNoNulo(cli->value(0)).toInt();
  auto rs = c.query("SELECT Tar_Importe, Tar_Tasa FROM Tarifas WHERE Tar_CliT = ? AND Tar_Cexp = ? AND Tar_Ges = ?",
                    {tipo, concepto, gestion});
  if (rs->eof()) return false;
  importe = TorRCom::NumeroNoNulo(rs->value(0)).toFloat();
  tasa = TorRCom::NumeroNoNulo(rs->value(1)).toFloat();
  return true;
}

namespace {

// One table renumbered by its key: every row first moves to a number below
// all the old ones (one statement, an injective shift), then each row takes
// its new number. Neither pass can meet a key in use.
struct Renumeracion {
  QString tabla, columna, clave;  // clave: the other key column, or empty
};

void renumera(db::Connection& c, const Renumeracion& r, const std::vector<std::pair<QVariant, qint64>>& viejos,
              const std::vector<qint64>& nuevos) {
  if (viejos.empty()) return;
  qint64 minimo = viejos.front().second, maximo = minimo;
  for (const auto& v : viejos) {
    minimo = std::min(minimo, v.second);
    maximo = std::max(maximo, v.second);
  }
  // old value v goes to v - d: below every old value and below 1
  const qint64 d = std::max({maximo - minimo, maximo, qint64(0)}) + 1;
  c.execute("UPDATE " + r.tabla + " SET " + r.columna + " = " + r.columna + " - ?", {d});
  const QString condicion =
      " WHERE " + r.columna + " = ?" + (r.clave.isEmpty() ? QString() : " AND " + r.clave + " = ?");
  auto lote = c.prepare("UPDATE " + r.tabla + " SET " + r.columna + " = ?" + condicion);
  for (std::size_t i = 0; i < viejos.size(); ++i) {
    db::Params p{nuevos[i], viejos[i].second - d};
    if (!r.clave.isEmpty()) p.push_back(viejos[i].first);
    lote.run(p);
  }
}

}  // namespace

void RenumeraLineas() {
  db::Connection& c = MMain::ConexionBDEmpresa();
  {
    db::Transaction t(c);
    c.lockNumbering(QStringLiteral("linexp"));
    auto rs = c.query("SELECT Exp_num, Lin_lin FROM linexp ORDER BY Exp_num, Lin_lin");
    std::vector<std::pair<QVariant, qint64>> viejos;
    std::vector<qint64> nuevos;
    qint64 n = 0;
    QVariant anterior;
    for (; !rs->eof(); rs->moveNext()) {
      const QVariant exp = rs->value(0);
      const qint64 lin = rs->value(1).toLongLong();
      n = (viejos.empty() || exp != anterior) ? 1 : n + 1;
      anterior = exp;
      viejos.emplace_back(exp, lin);
      nuevos.push_back(n);
    }
    renumera(c, {"linexp", "Lin_lin", "Exp_num"}, viejos, nuevos);
    t.commit();
  }
  {
    db::Transaction t(c);
    c.lockNumbering(QStringLiteral("Caja"));
    auto rs = c.query("SELECT Caj_age, Caj_fecha, Caj_cod FROM Caja");
    struct Fila {
      qint64 age;
      QDateTime fecha;
      qint64 cod;
    };
    std::vector<Fila> filas;
    for (; !rs->eof(); rs->moveNext())
      filas.push_back({TorRCom::NumeroNoNulo(rs->value(0)).toLongLong(),
                       rs->value(1).isNull() ? QDateTime() : rs->value(1).toDateTime(), rs->value(2).toLongLong()});
    // agent, date (a missing one first), old code: the same order on both engines
    std::sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
      if (a.age != b.age) return a.age < b.age;
      if (a.fecha != b.fecha) return !a.fecha.isValid() || (b.fecha.isValid() && a.fecha < b.fecha);
      return a.cod < b.cod;
    });
    std::vector<std::pair<QVariant, qint64>> viejos;
    std::vector<qint64> nuevos;
    for (std::size_t i = 0; i < filas.size(); ++i) {
      viejos.emplace_back(QVariant(), filas[i].cod);
      nuevos.push_back(qint64(i) + 1);
    }
    renumera(c, {"Caja", "Caj_cod", ""}, viejos, nuevos);
    t.commit();
  }
}

}  // namespace MComVta

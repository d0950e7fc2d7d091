#include "maintenance/DepuraEmpresas.h"

#include "foundation/GuardaMantenimiento.h"

namespace PurgaNif {

EmpresasDepuradas DepuraEmpresas(db::Connection& c) {
  EmpresasDepuradas r;
  GuardaMantenimiento::Guarda guarda(c, GuardaMantenimiento::kTodasLasEmpresas);
  if (!guarda.concedida()) {
    r.ocupada = true;
    r.equipos = guarda.equipos();
    return r;
  }
  QList<std::int32_t> codigos;
  for (auto rs = c.query("SELECT emp_cod FROM empresas.dbo.empresas GROUP BY emp_cod HAVING count(emp_cod) > 1 "
                         "ORDER BY emp_cod");
       !rs->eof(); rs->moveNext())
    codigos << std::int32_t(rs->value(0).toLongLong());
  for (std::int32_t cod : codigos) {
    db::Transaction t(c);
    auto rs = c.query("SELECT * FROM empresas.dbo.empresas WHERE emp_cod = ? ORDER BY emp_nom, emp_cif", {cod});
    if (rs->eof()) continue;
    QStringList columnas, marcas;
    db::Params valores;
    for (int i = 0; i < rs->fieldCount(); ++i) {
      columnas << rs->field(i).name;
      marcas << QStringLiteral("?");
      valores.push_back(rs->value(i));
    }
    c.execute("DELETE FROM empresas.dbo.empresas WHERE emp_cod = ?", {cod});
    c.execute("INSERT INTO empresas.dbo.empresas (" + columnas.join(", ") + ") VALUES (" + marcas.join(", ") + ")",
              valores);
    t.commit();
    r.codigos << cod;
  }
  return r;
}

QString MensajeEmpresas(const QList<std::int32_t>& codigos) {
  if (codigos.isEmpty()) return QStringLiteral("NO existen EMPRESAS Duplicadas");
  QString lista;
  for (std::int32_t c : codigos) lista += QString::number(c) + " , ";
  lista.chop(3);
  return QString::fromUtf8("Proceso de depuración Terminado\r\n\r\nEmpresas duplicadas: ") + lista;
}

}  // namespace PurgaNif

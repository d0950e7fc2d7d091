#include "traffic/vehicledata/UsoEmpresas.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

namespace UsoEmpresas {

QString EmpresaConVehiculo(const QString& condicion, const db::Params& valores) {
  const QString sql = "SELECT Ref_cod FROM Referen WHERE " + condicion;
  db::Connection& abierta = MMain::ConexionBDEmpresa();
  if (abierta.isOpen() && !abierta.query(sql, valores)->eof())
    return QString::number(MMain::CodEmpresa) + " " + MMain::NomEmpresa30.trimmed();
  db::Connection& p = MMain::ConexionPrincipal();
  const QString propia = abierta.isOpen() ? abierta.catalog() : QString();
  auto rs = p.query(QStringLiteral("SELECT emp_cod, emp_nom FROM Empresas ORDER BY emp_cod"));
  for (; !rs->eof(); rs->moveNext()) {
    const qint64 cod = TorRCom::NumeroNoNulo(rs->value(0)).toLongLong();
    const QString cat = "TnEmp" + QString::number(cod);
    if (cat.compare(propia, Qt::CaseInsensitive) == 0 || !p.catalogExists(cat) || !p.tableExists(cat + ".Referen"))
      continue;
    if (!p.query("SELECT Ref_cod FROM " + cat + ".dbo.Referen WHERE " + condicion, valores)->eof())
      return QString::number(cod) + " " + TorRCom::TextoNoNulo(rs->value(1)).trimmed();
  }
  return {};
}

}  // namespace UsoEmpresas

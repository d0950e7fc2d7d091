#include "collections/EmitirEmpresa.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"

namespace Emitir {

void AbreDatosEmpresa(ModSQL::RecordsetPtr& rs, std::int32_t empresa) {
  rs = std::make_unique<db::Recordset>();
  const QString sql =
      "SELECT emp_cod, " + ComunF::NombreCompletoSql(QStringLiteral("emp_nom"), QString()) +
      ", emp_cif, Dir_Sig AS emp_sig, Dir_dom AS emp_dir, Dir_Num AS emp_num, Dir_pue AS emp_pue, "
      "Dir_pis AS Emp_pis, Dir_Cpo AS emp_cpos, Dir_pob AS emp_pob, Dir_tel AS emp_tel, Dir_pro AS Emp_pro "
      "FROM Empresas INNER JOIN Rakoval.dbo.DirCon DirCon ON "
      "Empresas.emp_cif = DirCon.Dir_nif AND Empresas.emp_ndir = DirCon.dir_Ndir "
      "WHERE emp_cod = " + QString::number(empresa);
  ModSQL::AbreRsConexion(rs, sql, ModSQL::adOpenForwardOnly, MMain::ConexionPrincipal());
}

}  // namespace Emitir

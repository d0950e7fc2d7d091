#include "foundation/ModFacExpComun.h"

#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"

namespace ModFacExp {

QString TablaDocumentacion() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("LGest")); }

void ImprimeDocumentacion(std::int32_t gestion, const QString& descripcion, QObject* padre) {
  const QString tabla = TablaDocumentacion();
  db::Connection& c = MMain::ConexionBDEmpresa();
  ModSQL::BorraTablaConexion(tabla, c);
  ModSQL::EjecutaConexion(db::createTableAs(tabla, "Select Ges_Doc from gestaux where ges_cod=" +
                                                       QString::number(gestion) + " order by ges_lin"),
                          c);
  ComunF::PeticionInforme p;
  p.tabla1 = tabla;
  p.conexion = &c;
  p.informe = QStringLiteral("LDocumentacion.rpt");
  p.vistaPrevia = false;
  p.padre = padre;
  p.copias = 1;
  TorRCom::AnadeAVector(p.formulas, QStringLiteral("Empresa"));
  TorRCom::AnadeAVector(p.valores, MMain::NomEmpresa30.leftJustified(30, ' ', true));
  TorRCom::AnadeAVector(p.formulas, QStringLiteral("Gestion"));
  TorRCom::AnadeAVector(p.valores, descripcion);
  ComunF::ImprimeInforme(p);
}

std::int32_t SiguienteCliente() {
  ModSQL::RecordsetPtr rs;
  ModSQL::AbreRsConexion(rs,
                         "Select c.Cli_cod+1 as Cod From clientes C " +
                             QStringLiteral("Where Not Exists(Select Cli_cod From clientes C2 Where "
                                            "C2.Cli_cod=C.cli_cod+1) order by Cod") +
                             db::limit(1),
                         ModSQL::adOpenForwardOnly, MMain::ConexionBDEmpresa());
  const std::int32_t codigo = rs->eof() ? 0 : rs->value("Cod").toInt();
  ModSQL::CierraRs(rs);
  return codigo;
}

}  // namespace ModFacExp

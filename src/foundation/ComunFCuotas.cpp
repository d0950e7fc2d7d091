#include "foundation/ComunFCuotas.h"

#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

namespace ComunF {
namespace {

constexpr int kInformacion = 64;
constexpr int kLargoConDes = 50;  // width of TblDis.ConDes

// Inserts one row of TblDis; a failure shows the error window and is raised.
void inserta(db::Connection& c, const QString& sql, const db::Params& valores) {
  try {
    (void)c.execute(sql, valores).rows();  // its failure is shown as its own
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    throw db::Error(e.number(), e.description(), sql).withReason(e.reason());
  }
}

}  // namespace

QString TablaDiscrepancias() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("TblDis")); }

void CreaTblDis() {
  const QString tabla = TablaDiscrepancias();
  ModSQL::BorraTablaCadena(tabla, MMain::ConexionEmpresa);
  ModSQL::EjecutaConexion("CREATE TABLE " + tabla +
                              " (Tipo SMALLINT, CodCli INT, ConCod INT, ConDes NVARCHAR(50), NFac NVARCHAR(15), "
                              "CuoA FLOAT, CuoB FLOAT)",
                          MMain::ConexionBDEmpresa());
}

void RevisaCuotasLineas(QObject* padre) {
  CreaTblDis();
  const QString tabla = TablaDiscrepancias();

  // Periodic fee lines: the quota of the base less the discount, at the
  // line's rate, rounded to six decimals.
  const QString q = "(ISNULL((Lin_bas - Lin_bas * lin_dto / 100) * Lin_Iva / 100, 0))";
  const QString buena = "(" + ModSQL::RedondeoSql(q, 6) + ")";
  ModSQL::RecordsetPtr cuotas;
  ModSQL::AbreRsCadena(cuotas,
                       "SELECT Cli_cod, Con_Cod, Lin_des, lin_cuo, " + buena + " AS CuoBuena FROM Lineas " +
                           "WHERE ABS(" + buena + " - lin_cuo) > 0.01 ORDER BY Cli_cod, Con_Cod",
                       ModSQL::adOpenForwardOnly, MMain::ConexionEmpresa);
  // Invoice lines of the working year against their base and rate.
  const QString cuota = "(L.fac_biva * L.fac_iva / 100)";
  ModSQL::RecordsetPtr facturas;
  ModSQL::AbreRsCadena(facturas,
                       "SELECT L.Serie, L.Fac_cod, L.con_cod, L.fac_des, L.fac_cuo, " + cuota +
                           " AS CuoA, C.cli_cod FROM LinFac L INNER JOIN CabFac C ON L.Serie = C.Serie AND "
                           "L.Ejer = C.Ejer AND L.Fac_cod = C.Fac_cod WHERE L.Ejer = " +
                           QString::number(MMain::Ejercicio.toInt()) + " AND ABS(L.fac_cuo - " + cuota +
                           ") > 0.01 ORDER BY L.Serie, L.Fac_cod, L.con_cod",
                       ModSQL::adOpenForwardOnly, MMain::ConexionEmpresa);

  // The rows in one transaction: a listing may hold many.
  const QString insercion =
      "INSERT INTO " + tabla + " (Tipo, CodCli, ConCod, ConDes, NFac, CuoA, CuoB) VALUES (?, ?, ?, ?, ?, ?, ?)";
  db::Connection& empresa = MMain::ConexionBDEmpresa();
  db::Transaction transaccion(empresa);
  for (; !cuotas->eof(); cuotas->moveNext())
    inserta(empresa, insercion,
            {1, cuotas->value("Cli_cod"), cuotas->value("Con_Cod"),
             TorRCom::TextoNoNulo(cuotas->value("Lin_des")).left(kLargoConDes), QString(""),
             cuotas->value("CuoBuena"), cuotas->value("lin_cuo")});
  for (; !facturas->eof(); facturas->moveNext())
    inserta(empresa, insercion,
            {2, facturas->value("cli_cod"), facturas->value("con_cod"),
             TorRCom::TextoNoNulo(facturas->value("fac_des")).left(kLargoConDes),
             TorRCom::TextoNoNulo(facturas->value("Serie")) + "-" + TorRCom::TextoNoNulo(facturas->value("Fac_cod")),
             facturas->value("CuoA"), facturas->value("fac_cuo")});
  transaccion.commit();
  ModSQL::CierraRs(cuotas);
  ModSQL::CierraRs(facturas);

  if (!ModSQL::ExisteRegistro("SELECT Tipo FROM " + tabla + db::limit(1), MMain::ConexionEmpresa)) {
    seam::message(QStringLiteral("No hay discrepancias en bases y cuotas de la empresa."), kInformacion,
                  MMain::TituloAplicacion);
    return;
  }
  PeticionInforme p;
  p.tabla1 = tabla;
  p.conexion = &MMain::ConexionBDEmpresa();
  p.informe = QStringLiteral("LDiscrepa.rpt");
  p.vistaPrevia = true;
  p.padre = padre;
  p.copias = 1;
  TorRCom::AnadeAVector(p.formulas, QStringLiteral("empresa"));
  TorRCom::AnadeAVector(p.valores, QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa30);
  ImprimeInforme(p);
}

}  // namespace ComunF

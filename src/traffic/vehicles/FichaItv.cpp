#include "traffic/vehicles/FichaItv.h"

#include "db/Database.h"

namespace vehiculos {

namespace {
QString u(const char* t) { return QString::fromUtf8(t); }
}  // namespace

QString SentenciaFichaItv(const QString& matricula) {
  const bool todas = matricula.isEmpty();
  auto nombre = [](const char* a) {
    return db::concat({QStringLiteral("COALESCE(%1.dir_ape1,'')").arg(a), QStringLiteral("' '"),
                       QStringLiteral("COALESCE(%1.dir_ape2,'')").arg(a), QStringLiteral("' '"),
                       QStringLiteral("COALESCE(%1.dir_nom,'')").arg(a)});
  };
  // A person of the listing of every card must exist with a principal
  // address; the card of one vehicle shows what there is.
  const QString union_ = todas ? QStringLiteral("INNER JOIN ") : QStringLiteral("LEFT JOIN ");
  auto persona = [&](const char* cliente, const char* direccion, const char* columna) {
    return union_ + QStringLiteral("Clientes %1 ON CAST(%1.Cli_cod AS NVARCHAR(15)) = r.%3 ").arg(cliente, columna) +
           union_ +
           QStringLiteral("Rakoval.dbo.DirCon %2 ON %2.dir_nif = %1.Cli_Nif ").arg(cliente, direccion) +
           (todas ? QString() : QStringLiteral("AND %2.dir_ndir = %1.Cli_NDirCli ").arg(cliente, direccion)) +
           QStringLiteral("AND %1.dir_prin = 's' ").arg(direccion);
  };
  return "SELECT r.Ref_CITV, r.Ref_cod, r.Ref_Des, r.Ref_bas, r.Ref_mar, r.Ref_cil, r.Ref_pla, r.Ref_tar, r.Ref_pma, "
         "r.Ref_mat, r.Ref_itv, r.Ref_fcom, r.Ref_eje, r.Ref_com, r.Ref_carga, r.Ref_ModTipo, r.Ref_Clasif, r.Ref_TVeh, "
         "r.Ref_Plomo, r.Ref_ITVTipo, r.Ref_ITVVariante, r.Ref_ITVVersion, r.Ref_ITVHomologacion, r.Ref_ITVPotNM, "
         "r.Ref_PotPeso, r.Ref_ITVPlaPie, r.Ref_DCHda, r.Ref_MTMA, r.Ref_pot, r.Ref_cilin, r.Ref_ClaITV, r.Ref_NSerITV, "
         "r.Ref_ClaDirec, r.Ref_CO2, r.Ref_Epigrafe, r.Ref_Kilom, r.Ref_Obser, r.Ref_Exp, t.vehT_Clave, t.VehT_Des, "
         "CASE LTRIM(RTRIM(r.Ref_com)) WHEN '0' THEN 'DIESEL' WHEN '1' THEN 'GASOLINA' WHEN '2' THEN 'ELECTRICO' "
         "WHEN '3' THEN 'BUTANO' WHEN '4' THEN 'SOLAR' WHEN '5' THEN 'OTROS MEDIOS' ELSE 'SIN TRACCION' END AS "
         "Carburante, "
         "CASE LTRIM(RTRIM(r.Ref_Obser)) WHEN '00' THEN " +
         db::quote(u("Resto de Vehículos")) + " WHEN '01' THEN " + db::quote(u("Vehículo tipo quad")) +
         " WHEN '02' THEN " + db::quote(u("Vehíc Todo Terreno")) + " WHEN '03' THEN " +
         db::quote(u("Vehículo Vivienda")) +
         " ELSE '' END AS Observaciones, 1 AS Marca, r.Ref_cli, r.Ref_tit, r.Ref_cli AS CodCli, " + nombre("dc") +
         " AS cliente, r.Ref_tit AS CodTit, " + nombre("dt") + " AS Titular FROM Referen r " + union_ +
         "empresas.dbo.VehTipo t ON t.VehT_Cod = r.Ref_TVeh " + persona("cc", "dc", "Ref_cli") +
         persona("ct", "dt", "Ref_tit") +
         (todas ? QStringLiteral("WHERE COALESCE(r.Ref_CITV, '') <> ''")
                : QStringLiteral("WHERE r.Ref_cod = ") + db::quote(matricula));
}

}  // namespace vehiculos

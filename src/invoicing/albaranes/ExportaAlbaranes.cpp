#include "invoicing/albaranes/ExportaAlbaranes.h"

#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "mail/ventanas/frmExportPDF.h"

namespace Albaranes {

AperturaExportacion& VentanaExportacion() {
  static AperturaExportacion f = [](const QString& origen, const QString& tabla, const QString& informe,
                                    const QString& orden, bool envioMail) {
    frmExportPDF::Muestra(origen, tabla, informe, orden, envioMail);
  };
  return f;
}

int LlenaExporAlb(const ArgumentosImpresion& a) {
  const bool proveedor = a.tpAlb == QLatin1String("P");
  const QString cab = proveedor ? QStringLiteral("CabAlbP") : QStringLiteral("CabAlb");
  const QString lin = proveedor ? QStringLiteral("LinAlbP") : QStringLiteral("LinAlb");
  const QString parte = proveedor ? QStringLiteral("Proveedo") : QStringLiteral("Clientes");
  const QString seleccion =
      "SELECT " + cab + ".Ejer, " + cab + ".Alb_Tipo, " + cab + ".Alb_Cod, " + cab + ".Alb_Serie, " + cab +
      ".Alb_Fec, " + cab + ".Cli_Cod, " + ComunF::NombreCompletoSql(QStringLiteral("CliNom"), {}) +
      ", COALESCE(DirCon.Dir_email, '') AS Dir_email, " + parte + ".Cli_Nif, " + lin + ".Alb_Lin, " + lin +
      ".con_cod, " + lin + ".Alb_des, " + lin + ".Alb_can, " + lin + ".Alb_bas, " + lin + ".Alb_dto, " + lin +
      ".Alb_iva, " + lin + ".Alb_rec, " + lin + ".Alb_tli FROM (" + cab + " LEFT JOIN " + lin + " ON " + cab +
      ".Alb_Cod = " + lin + ".Alb_Cod AND " + cab + ".Alb_Tipo = " + lin + ".Alb_Tipo AND " + cab + ".Ejer = " + lin +
      ".Ejer) INNER JOIN (" + parte + " " + ComunF::JoinDirConSql({}, proveedor ? QStringLiteral("P") : QStringLiteral("C")) +
      ") ON " + cab + ".Cli_Cod = " + parte + ".Cli_cod";
  const QString tabla = db::workTable(MMain::NomEquipoLimpio, QStringLiteral("ExporAlb"));
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  if (c.tableExists(tabla)) c.execute("DROP TABLE " + tabla);
  c.execute("CREATE TABLE " + tabla + " AS " + seleccion + " WHERE 1 = 0");
  const int filas = static_cast<int>(c.execute(
      "INSERT INTO " + tabla + " " + seleccion + " WHERE " + cab + ".Ejer = ? AND " + cab + ".Alb_Tipo = ? AND " + cab +
          ".Alb_Cod BETWEEN ? AND ? AND " + cab + ".Cli_Cod BETWEEN ? AND ? AND " + cab + ".Alb_Fec >= ? AND " + cab +
          ".Alb_Fec < ? ORDER BY " + cab + ".Alb_Cod, " + lin + ".Alb_Lin",
      {FrmAlbaran1Logica::Ejer(), a.tipo, a.albI, a.albF, a.cliI, a.cliF, a.fecI, a.fecF.addDays(1)}));
  t.commit();
  return filas;
}

void ExportaAlbaranesPdf(const ArgumentosImpresion& a) {
  LlenaExporAlb(a);
  const QString tabla = db::workTable(MMain::NomEquipoLimpio, QStringLiteral("lisAlb"));
  const bool mail = a.salida == 5;
  VentanaExportacion()(QStringLiteral("A"), tabla, "SlAlba" + a.formato + ".rpt",
                       tabla + (mail ? QStringLiteral(".Alb_cod") : QStringLiteral(".alb_cod")), mail);
}

}  // namespace Albaranes

#include "parties/ModCliCuenta.h"

#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"

namespace ModCli {

namespace {
QString n(std::int64_t v) { return QString::number(v); }
}  // namespace

QString TablaCuenta() { return db::workTable(MMain::NomEquipoLimpio, "cuenta"); }

std::function<bool(const QString&, const QString&, bool, QWidget*)>& ImprimeCuenta() {
  static std::function<bool(const QString&, const QString&, bool, QWidget*)> f;
  return f;
}

QString SqlCuentaFacturas(std::int32_t desde, std::int32_t hasta, bool todosAnios, bool porAgente) {
  const QString ejer = n(MMain::Ejercicio.toInt());
  QString interior = "SELECT CabFac.Cli_cod, " + ComunF::NombreCompletoSql("Cli_Nom", "DirCon") +
                     ", CabFac.Serie AS FacSerie, CabFac.Fac_cod AS duderea, CabFac.Fac_fec AS fecha, CabFac.Ejer, "
                     "CabFac.Fac_tot AS Importe, CabFac.fac_est AS estado";
  if (porAgente)
    interior += ", CabFac.Fac_colab AS fac_colab, CASE WHEN COALESCE(CabFac.Fac_colab, 0) = 0 THEN 'Sin Agente ' "
                "ELSE Ag.Nombre END AS Agente";
  interior += " FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " +
              ComunF::JoinDirConSql("DirCon", "C") +
              "INNER JOIN empresas.dbo.Series S ON S.Ser_Serie = CabFac.Serie AND S.Ejer = CabFac.Ejer ";
  if (porAgente)
    interior += "LEFT OUTER JOIN (SELECT Clientes.Cli_cod AS CodAgente, " + ComunF::NombreCompletoSql("Nombre", "D2") +
                " FROM Clientes " + ComunF::JoinDirConSql("D2", "C") + ") Ag ON Ag.CodAgente = CabFac.Fac_colab ";
  interior += "WHERE " + QString(porAgente ? "CabFac.Fac_colab" : "CabFac.Cli_cod") + " BETWEEN " + n(desde) +
              " AND " + n(hasta) + " AND COALESCE(S.Ser_Tipo, '') <> 'P' AND S.Emp = " + n(MMain::CodEmpresa);
  if (!todosAnios) interior += " AND CabFac.Ejer = " + ejer;

  QString entregas = "SELECT Ent_Cli, Ent_FacEjer, Ent_Fac, Ent_FacSer, SUM(Ent_Importe) AS Suma FROM Entregas";
  QStringList w;
  if (!porAgente) w << "Ent_Cli BETWEEN " + n(desde) + " AND " + n(hasta);
  if (!todosAnios) w << "YEAR(Ent_Fecha) = " + ejer;
  if (!w.isEmpty()) entregas += " WHERE " + w.join(" AND ");
  entregas += " GROUP BY Ent_Cli, Ent_FacEjer, Ent_Fac, Ent_FacSer";

  QString sql = "SELECT Fac.Cli_cod, Fac.Cli_Nom, Fac.FacSerie, Fac.duderea, Fac.fecha, Fac.Importe, Fac.estado, "
                "E.Suma AS entregas";
  if (porAgente) sql += ", Fac.fac_colab, Fac.Agente";
  sql += " FROM (" + interior + ") Fac LEFT OUTER JOIN (" + entregas +
         ") E ON E.Ent_Fac = Fac.duderea AND E.Ent_FacSer = Fac.FacSerie AND E.Ent_Cli = Fac.Cli_cod "
         "AND E.Ent_FacEjer = Fac.Ejer ORDER BY Fac.fecha, Fac.duderea";
  return db::createTableAs(TablaCuenta(), sql);
}

bool GeneraTablaCuenta(std::int32_t desde, std::int32_t hasta, std::int16_t todosAnios, std::int16_t porAgente) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const QString tabla = TablaCuenta();
  ModSQL::BorraTablaConexion(tabla, c);
  QString sql;
  try {
    db::Transaction t(c);
    sql = SqlCuentaFacturas(desde, hasta, todosAnios != 0, porAgente != 0);
    c.execute(sql);
    // Payments on account tied to no invoice and no case file.
    sql = "INSERT INTO " + tabla +
          " (Cli_cod, Cli_Nom, FacSerie, duderea, fecha, Importe, estado, entregas) "
          "SELECT Entregas.Ent_Cli, " +
          ComunF::NombreCompletoSql("", "DirCon") +
          ", '', 0, Entregas.Ent_Fecha, 0, 'ENTREGA', Entregas.Ent_Importe FROM Entregas "
          "INNER JOIN Clientes ON Entregas.Ent_Cli = Clientes.Cli_cod " +
          ComunF::JoinDirConSql("DirCon", "C") +
          "WHERE COALESCE(Entregas.Ent_Exp, 0) = 0 AND COALESCE(Entregas.Ent_Fac, 0) = 0";
    db::Params p;
    if (porAgente == 0) {
      sql += " AND Entregas.Ent_Cli BETWEEN ? AND ?";
      p << desde << hasta;
    }
    if (todosAnios == 0) {
      sql += " AND YEAR(Entregas.Ent_Fecha) = ?";
      p << MMain::Ejercicio.toInt();
    }
    c.execute(sql, p);
    t.commit();
  } catch (const db::Error& e) {
    seam::message("Error Nº" + QString::number(e.number()) + "\n" + db::UserText(e), 64);
    return false;
  }
  return true;
}

bool ImprimeExtractoCuenta(bool preliminar, std::int32_t desde, std::int32_t hasta, bool lineas,
                           std::int16_t todosAnios, QWidget* padre, std::int16_t porAgente) {
  if (!GeneraTablaCuenta(desde, hasta, todosAnios, porAgente)) return false;
  const QString informe = porAgente != 0 ? "LcuentaSqlAgr.rpt" : "LcuentaSql.rpt";
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, "empresa");
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas,
                        QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa30.leftJustified(30, ' ', true));
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, "Lineas");
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, lineas ? "S" : "N");
  if (ImprimeCuenta())
    ImprimeCuenta()(TablaCuenta(), informe, preliminar, padre);
  else
    MICrystal::ImprimeInforme(TablaCuenta(), MMain::ConexionBDEmpresa(), informe, preliminar, padre);
  return true;
}

}  // namespace ModCli

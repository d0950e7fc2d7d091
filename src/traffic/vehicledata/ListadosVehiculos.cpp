#include "traffic/vehicledata/ListadosVehiculos.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"

namespace ListadosVehiculos {

namespace {

QString n(int v) { return QString::number(v); }
// The days from d1 to d2, both included, over a date column.
QString entreFechas(const QString& columna, const QDate& d1, const QDate& d2) {
  return columna + " >= " + db::dateLiteral(d1) + " AND " + columna + " < " + db::dateLiteral(d2.addDays(1));
}
const QString kAgente =
    " INNER JOIN Clientes Age ON Expedien.Exp_age = Age.Cli_cod "
    "INNER JOIN Rakoval.dbo.DirCon DA ON Age.Cli_Nif = DA.dir_nif AND Age.Cli_NDirCli = DA.dir_ndir";

void rehace(db::Connection& c, const QString& tabla, const QString& select) {
  ModSQL::BorraTablaConexion(tabla, c);
  c.execute(db::createTableAs(tabla, select));
}

}  // namespace

QString TablaLVeh() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("LVeh")); }
QString TablaLVisado() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("LVisado")); }
QString TablaItvCad() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("TblItvCad")); }

void CreaTablaLVeh(db::Connection& c, const QDate& fIni, const QDate& fFin, int colIni, int colFin) {
  rehace(c, TablaLVeh(),
         "SELECT DocTrans.Trans_Fecha AS Fecha, Expedien.Exp_ref, Referen.Ref_mar, Referen.Ref_ModTipo, "
         "Clientes.Cli_cod, " +
             ComunF::NombreCompletoSql("Cli_Nom", QString()) + ", Clientes.Cli_Nif, Age.Cli_cod AS CodAge, " +
             ComunF::NombreCompletoSql("Agente", "DA") +
             ", Expedien.Exp_ges "
             "FROM Expedien INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod "
             "INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod " +
             ComunF::JoinDirConSql(QString(), "C") +
             " INNER JOIN Gestiones ON Expedien.Exp_ges = Gestiones.Ges_cod "
             "INNER JOIN DocTrans ON Expedien.Exp_num = DocTrans.Trans_Exp" +
             kAgente + " WHERE " + entreFechas("DocTrans.Trans_Fecha", fIni, fFin) + " AND Age.Cli_cod >= " +
             n(colIni) + " AND Age.Cli_cod <= " + n(colFin) +
             " AND Age.Cli_Cola = 1 AND COALESCE(Age.Cli_Baja, '') <> 'S'");
}

void CreaTablaLVisado(db::Connection& c, const RangoVisados& r) {
  const QString fecha = r.porCaducidad ? QStringLiteral("VehTarj.VTar_FCad") : QStringLiteral("VehTarj.VTar_FBaja");
  QString select =
      "SELECT DISTINCT Age.Cli_cod AS AgeCod, Referen.Ref_cod, Clientes.Cli_cod, " +
      ComunF::NombreCompletoSql("Cli_Nom", QString()) +
      ", VehTarj.VTar_Clase AS Clase, VehTarj.VTar_Ambito AS Ambito, VehTarj.VTar_FCad AS FCad, " +
      ComunF::NombreCompletoSql("AgeNom", "DA") + ", VehTarj.VTar_FBaja AS FBaja, VehTarj.VTar_MBaja AS MBaja";
  if (r.porCaducidad)
    select += ", CASE WHEN ISNUMERIC(Referen.Ref_pma) = 1 THEN CAST(CAST(Referen.Ref_pma AS FLOAT) AS INT) "
              "ELSE NULL END AS MMA";
  select += " FROM Referen INNER JOIN Expedien ON Referen.Ref_cod = Expedien.Exp_ref "
            "INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod " +
            ComunF::JoinDirConSql(QString(), "C") + " INNER JOIN VehTarj ON Referen.Ref_cod = VehTarj.VTar_cod" +
            kAgente + " WHERE Age.Cli_cod >= " + n(r.ageIni) + " AND Age.Cli_cod <= " + n(r.ageFin) +
            " AND Clientes.Cli_cod >= " + n(r.cliIni) + " AND Clientes.Cli_cod <= " + n(r.cliFin) +
            " AND COALESCE(Clientes.Cli_Baja, '') <> 'S' AND " + entreFechas(fecha, r.fIni, r.fFin) +
            " AND Expedien.Exp_ges >= " + n(r.gesIni) + " AND Expedien.Exp_ges <= " + n(r.gesFin);
  rehace(c, TablaLVisado(), select);
}

QString InformeVisados(bool porCaducidad, bool agrupado) {
  if (porCaducidad) return agrupado ? QStringLiteral("lVisadoagrSql.rpt") : QStringLiteral("lVisadoSql.rpt");
  return agrupado ? QStringLiteral("lVisadoagrFBSql.rpt") : QStringLiteral("lVisadoFBSql.rpt");
}

QString NombreMes(int mes) {
  static const char* const meses[12] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                        "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  return mes >= 1 && mes <= 12 ? QString::fromLatin1(meses[mes - 1]) : QString();
}

namespace {
// A part of the date, null for a date the program keeps as empty (null, 1900
// or earlier): the listing prints no "1 de Enero de 1900".
QString parteSql(const QString& fecha, const QString& parte) {
  return "CASE WHEN " + fecha + " IS NULL OR YEAR(" + fecha + ") <= 1900 THEN NULL ELSE " + parte + " END";
}
QString diaSql(const QString& fecha) { return parteSql(fecha, "DAY(" + fecha + ")"); }
QString anoSql(const QString& fecha) { return parteSql(fecha, "YEAR(" + fecha + ")"); }
QString mesSql(const QString& fecha) {
  QString s = "CASE MONTH(" + fecha + ")";
  for (int m = 1; m <= 12; ++m) s += " WHEN " + n(m) + " THEN " + db::quote(NombreMes(m));
  return parteSql(fecha, s + " END");
}
}  // namespace

void CreaTablaItvCad(db::Connection& c, int expIni, int expFin, const QDate& fIni, const QDate& fFin,
                     const QDate& fechaDocumento) {
  const QString rango = "Expedien.Exp_num >= " + n(expIni) + " AND Expedien.Exp_num <= " + n(expFin);
  QString dia, mes, ano;
  if (fechaDocumento.isValid() && fechaDocumento.year() > 1900) {
    dia = n(fechaDocumento.day());
    mes = db::quote(NombreMes(fechaDocumento.month()));
    ano = n(fechaDocumento.year());
  } else {
    dia = diaSql("Expedien.Exp_FPres");
    mes = mesSql("Expedien.Exp_FPres");
    ano = anoSql("Expedien.Exp_FPres");
  }
  const QString nombre = ComunF::NombreCompletoSql("Nombre", QString());
  const QString clientes = "INNER JOIN Clientes ON ";
  const QString select =
      "SELECT " + nombre + ", Expedien.Exp_Ref, DocTrans.Trans_jef, " + dia + " AS Dia, " + mes + " AS Mes, " + ano +
      " AS Ano FROM Expedien INNER JOIN DocTrans ON Expedien.Exp_num = DocTrans.Trans_Exp "
      "INNER JOIN Referen ON Expedien.Exp_Ref = Referen.Ref_Cod " +
      clientes + "Referen.Ref_Cli = CAST(Clientes.Cli_cod AS NVARCHAR(15)) " +
      ComunF::JoinDirConSql(QString(), "C") + " WHERE " + rango + " AND " +
      entreFechas("DocTrans.Trans_FPres", fIni, fFin) +
      " UNION SELECT " + nombre + ", Expedien.Exp_Ref, DocBaja.Baja_Jef, " + diaSql("DocBaja.Baja_Fecha") + ", " +
      mesSql("DocBaja.Baja_Fecha") + ", " + anoSql("DocBaja.Baja_Fecha") + " "
      "FROM Expedien INNER JOIN DocBaja ON Expedien.Exp_num = DocBaja.Baja_Exp "
      "INNER JOIN Referen ON Expedien.Exp_Ref = Referen.Ref_Cod " +
      clientes + "Expedien.Exp_cli = Clientes.Cli_cod " + ComunF::JoinDirConSql(QString(), "C") + " WHERE " +
      rango + " AND " + entreFechas("DocBaja.Baja_Fecha", fIni, fFin);
  rehace(c, TablaItvCad(), select);
}

}  // namespace ListadosVehiculos

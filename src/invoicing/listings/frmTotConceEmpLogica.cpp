#include "invoicing/listings/frmTotConceEmpLogica.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/TorRCom.h"

namespace listados {

frmTotConceEmpLogica::frmTotConceEmpLogica(const QString& tipo, const QDate& hoy) : tipo_(tipo), hoy_(hoy) {
  InicializaCampos();
}

QStringList frmTotConceEmpLogica::Estados() const {
  if (Albaranes()) return {"Todos", "Sin Duderear", "Dudereados"};
  return {"Todas", "Pagadas", "Debidas", "Devueltas"};
}

QString frmTotConceEmpLogica::RotuloEstado() const {
  return Albaranes() ? QStringLiteral("Estado Albaranes ....") : QStringLiteral("Estado Zerorivu .....");
}

QString frmTotConceEmpLogica::AyudaEstado() const {
  return Albaranes() ? QStringLiteral("Estado de los albaranes") : QStringLiteral("Estado de las zerorivu");
}

void frmTotConceEmpLogica::InicializaCampos() {
  p_.Txtcli = {"1", "999999"};
  p_.txtEmp = {"1", "999999"};
  p_.Txtcon = {"0", "9999"};
  p_.Txtfec = MesActual(hoy_);
  p_.Cmbestado = 0;
}

bool frmTotConceEmpLogica::campo(std::array<QString, 2>& textos, int i, Campo tipo, const QString& nombre) {
  QString t = textos[i];
  ValidaCampo(tipo, t);
  if (t == QLatin1String("-1")) t.clear();
  textos[i] = t;
  if (t.trimmed().isEmpty()) {
    p_.foco = nombre + QString::number(i);
    return false;
  }
  return true;
}

bool frmTotConceEmpLogica::ValidaCampos(int posicion, bool todos) {
  auto mayor = [](const std::array<QString, 2>& t) {
    return Numero(t[0]).value_or(0) > Numero(t[1]).value_or(0);
  };
  if (todos || posicion == 0)
    if (!campo(p_.Txtcli, 0, Campo::Cliente, "Txtcli")) return false;
  if (todos || posicion == 1) {
    if (!campo(p_.Txtcli, 1, Campo::Cliente, "Txtcli")) return false;
    if (mayor(p_.Txtcli)) {
      Aviso("El Código de cliente inicial no puede ser mayor que el cliente final");
      p_.foco = "Txtcli0";
      return false;
    }
  }
  if (todos || posicion == 2)
    if (!campo(p_.Txtcon, 0, Campo::Concepto, "Txtcon")) return false;
  if (todos || posicion == 3) {
    if (!campo(p_.Txtcon, 1, Campo::Concepto, "Txtcon")) return false;
    if (mayor(p_.Txtcon)) {
      Aviso("El Código del concepto inicial no puede ser mayor que el concepto final");
      p_.foco = "Txtcon0";
      return false;
    }
  }
  if ((todos || posicion == 5) && p_.Txtfec[0].isValid() && p_.Txtfec[1].isValid() && p_.Txtfec[0] > p_.Txtfec[1]) {
    Aviso("La fecha inicial no puede ser mayor que la fecha final");
    p_.foco = "Txtfec0";
    return false;
  }
  if (todos || posicion == 6)
    if (!campo(p_.txtEmp, 0, Campo::Empleado, "txtEmp")) return false;
  if (todos || posicion == 7) {
    if (!campo(p_.txtEmp, 1, Campo::Empleado, "txtEmp")) return false;
    if (mayor(p_.txtEmp)) {
      Aviso("El Código del empleado inicial no puede ser mayor al del empleado final");
      p_.foco = "txtEmp0";
      return false;
    }
  }
  p_.foco.clear();
  return true;
}

bool frmTotConceEmpLogica::Rellena() {
  auto n = [](const QString& t) { return Numero(t).value_or(0); };
  const QString nombre = ComunF::NombreCompletoSql(Albaranes() ? "Cli_Nom" : "Nombre", "DirCon");
  db::Params v;
  QString sql;
  if (!Albaranes()) {
    const QString recargo =
        MMain::ControlTasas == QLatin1String("S") ? QStringLiteral("CAST(0 AS FLOAT)") : QStringLiteral("LinFac.Fac_rec");
    sql = "SELECT LinFac.Fac_CEmp AS Fac_CEmp, LinFac.Serie AS Serie, LinFac.Ejer AS Ejer, CabFac.Cli_cod AS Cli_Cod, "
          "LinFac.Con_cod AS con_cod, " +
          db::concat({"LinFac.Serie", "'/'", "CAST(LinFac.Fac_cod AS VARCHAR(12))"}) +
          " AS NumFac, LinFac.Fac_dia AS Fac_dia, LinFac.Fac_des AS Fac_des, LinFac.Fac_can AS Cantidad, "
          "LinFac.fac_tli AS Importe, LinFac.Fac_iva AS Fac_iva, LinFac.fac_cdto AS Dto, LinFac.Fac_cuo AS Cuota, " +
          recargo + " AS Recargo, LinFac.Fac_ret AS Retencion, " +
          ModSQL::RedondeoSql("ISNULL(LinFac.fac_can, 0) * ISNULL(LinFac.fac_bas, 0) + ISNULL(LinFac.fac_cuo, 0) + "
                              "ISNULL(LinFac.fac_rec, 0) - ISNULL(LinFac.fac_cdto, 0) - ISNULL(LinFac.fac_ret, 0)",
                              2) +
          " AS Total, LinFac.Fac_sup AS Fac_sup, " + nombre +
          ", Clientes.Cli_Nif AS Nif, Empleados.Emp_Nom AS Emp_nom, CASE WHEN ISNULL(CabFac.fac_est, '') = '' THEN "
          "'S E' WHEN CabFac.fac_est = 'PAGADA' THEN 'PAG' WHEN CabFac.fac_est = 'DEBIDA' THEN 'DEB' ELSE 'DEV' END AS "
          "Estado FROM CabFac INNER JOIN LinFac ON CabFac.Serie = LinFac.Serie AND CabFac.Ejer = LinFac.Ejer AND "
          "CabFac.Fac_cod = LinFac.Fac_cod INNER JOIN empresas.dbo.series series ON CabFac.Serie = series.Ser_Serie "
          "AND CabFac.Ejer = series.Ejer INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " +
          ComunF::JoinDirConSql("DirCon", "C") +
          "INNER JOIN Empleados ON LinFac.Fac_CEmp = Empleados.Emp_Cod WHERE ISNULL(series.Ser_Tipo, '') <> 'P' AND "
          "series.emp = ? AND LinFac.Ejer = ? AND CabFac.Cli_cod BETWEEN ? AND ? AND LinFac.Con_cod BETWEEN ? AND ? "
          "AND LinFac.Fac_dia BETWEEN ? AND ? AND LinFac.Fac_CEmp BETWEEN ? AND ?";
    v << MMain::CodEmpresa << MMain::Ejercicio.toInt() << n(p_.Txtcli[0]) << n(p_.Txtcli[1]) << n(p_.Txtcon[0])
      << n(p_.Txtcon[1]) << p_.Txtfec[0] << p_.Txtfec[1] << n(p_.txtEmp[0]) << n(p_.txtEmp[1]);
    if (p_.Cmbestado > 0) {
      sql += " AND CabFac.Fac_Est = ?";
      v << Estados().value(p_.Cmbestado).chopped(1).toUpper();
    }
    sql += " ORDER BY LinFac.Fac_CEmp, CabFac.Cli_cod, LinFac.Serie, LinFac.Fac_cod, LinFac.Fac_dia";
  } else {
    const QString dto = "ISNULL(LinAlb.Alb_tli, 0) * ISNULL(LinAlb.Alb_dto, 0) / 100";
    sql = "SELECT Cab.NAlb AS NAlb, Cab.Fec AS Fec, Cab.CCli AS CCli, Cab.Cli_Nom AS Cli_Nom, Cab.Estado AS Estado, "
          "Cab.NFac AS NFac, Cab.CEmp AS CEmp, Cab.NomC AS NomC, Lin.Con_Cod AS Con_Cod, Lin.Alb_Des AS Alb_Des, "
          "Lin.Unid AS Unid, Lin.Alb_iva AS Alb_iva, Lin.Base AS Base, Lin.Dto AS Dto, Lin.Iva AS Iva, Lin.Rec AS Rec, "
          "Lin.Base + Lin.Iva + Lin.Rec - Lin.Dto AS Total FROM (SELECT CabAlb.Ejer AS Ejer, CabAlb.Alb_Tipo AS Tipo, "
          "CabAlb.Alb_Cod AS NAlb, CabAlb.Alb_Fec AS Fec, CabAlb.Cli_Cod AS CCli, " +
          nombre + ", CabAlb.Alb_Estado AS Estado, " +
          db::concat({"ISNULL(CabAlb.Alb_Serie, '')", "'/'", "CAST(ISNULL(CabAlb.Alb_NFac, 0) AS VARCHAR(12))"}) +
          " AS NFac, CabAlb.Alb_CEmp AS CEmp, Empleados.Emp_Nom AS NomC FROM CabAlb INNER JOIN Clientes ON "
          "CabAlb.Cli_Cod = Clientes.Cli_cod " +
          ComunF::JoinDirConSql("DirCon", "C") +
          "INNER JOIN Empleados ON CabAlb.Alb_CEmp = Empleados.Emp_Cod WHERE CabAlb.Alb_Tipo = 'A' AND CabAlb.Ejer = ? "
          "AND CabAlb.Cli_Cod BETWEEN ? AND ? AND CabAlb.Alb_Fec BETWEEN ? AND ? AND CabAlb.Alb_CEmp BETWEEN ? AND ?";
    v << MMain::Ejercicio.toInt() << n(p_.Txtcli[0]) << n(p_.Txtcli[1]) << p_.Txtfec[0] << p_.Txtfec[1]
      << n(p_.txtEmp[0]) << n(p_.txtEmp[1]);
    if (p_.Cmbestado > 0) {
      sql += " AND CabAlb.Alb_Estado = ?";
      v << p_.Cmbestado - 1;
    }
    sql += ") Cab INNER JOIN (SELECT LinAlb.Ejer AS Ejer, LinAlb.Alb_Tipo AS Tipo, LinAlb.Alb_Cod AS NAlb, "
           "LinAlb.con_cod AS Con_Cod, LinAlb.Alb_des AS Alb_Des, LinAlb.Alb_iva AS Alb_iva, SUM(LinAlb.Alb_can) AS "
           "Unid, SUM(ISNULL(LinAlb.Alb_tli, 0)) AS Base, SUM(" +
           ModSQL::RedondeoSql(dto, 2) + ") AS Dto, SUM(" +
           ModSQL::RedondeoSql("(ISNULL(LinAlb.Alb_tli, 0) - " + dto + ") * ISNULL(LinAlb.Alb_iva, 0) / 100", 2) +
           ") AS Iva, SUM(ISNULL(LinAlb.Alb_rec, 0)) AS Rec FROM LinAlb WHERE LinAlb.Alb_Tipo = 'A' AND LinAlb.Ejer = ? "
           "AND LinAlb.con_cod BETWEEN ? AND ? GROUP BY LinAlb.Ejer, LinAlb.Alb_Tipo, LinAlb.Alb_Cod, LinAlb.con_cod, "
           "LinAlb.Alb_des, LinAlb.Alb_iva) Lin ON Cab.Ejer = Lin.Ejer AND Cab.Tipo = Lin.Tipo AND Cab.NAlb = Lin.NAlb "
           "ORDER BY Cab.CEmp, Cab.CCli, Cab.NAlb, Cab.Fec, Lin.Con_Cod";
    v << MMain::Ejercicio.toInt() << n(p_.Txtcon[0]) << n(p_.Txtcon[1]);
  }
  LlenaTabla(Tabla(), sql, v);
  return !MMain::ConexionBDEmpresa().query("SELECT * FROM " + Tabla() + db::limit(1))->eof();
}

bool frmTotConceEmpLogica::GeneraListado(bool preliminar, QWidget* padre) {
  if (!ValidaCampos(0, true)) return false;
  bool hecho = false;
  if (!Rellena()) {
    Aviso(QString::fromUtf8("No existen datos en la condición especificada."));
  } else {
    VaciaFormulas();
    AnadeFormula("empresa", FormulaEmpresa());
    AnadeFormula("rango", QString::fromUtf8("Período desde el ") + p_.Txtfec[0].toString("dd/MM/yyyy") +
                              " hasta el " + p_.Txtfec[1].toString("dd/MM/yyyy"));
    hecho = Imprime()(Tabla(), Albaranes() ? "LConceEmpA.rpt" : "LConceEmp.rpt", preliminar, padre, {});
  }
  InicializaCampos();
  return hecho;
}

}  // namespace listados

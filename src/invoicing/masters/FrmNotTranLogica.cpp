// The transport note's work table and formulas.
#include "invoicing/masters/FrmNotTranLogica.h"

#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"

namespace FrmNotTranLogica {

Seleccion PreparaCampos(const QDate& hoy, int ejercicio) {
  Seleccion s;
  QDate d(ejercicio, hoy.month(), hoy.day());
  if (!d.isValid()) d = QDate(ejercicio, hoy.month(), 28);  // 29 February of a common year
  s.fec1 = s.fec2 = d;
  return s;
}

QString TablaLista() { return db::workTable(MMain::NomEquipoLimpio, "LisNotTrans"); }

long long ConstruyeLista(const Seleccion& s) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const QString tabla = TablaLista();
  ModSQL::BorraTablaConexion(tabla, c);
  const QString nombre = db::concat({"ISNULL(cli.cli_nom,'')", "' '", "ISNULL(cli.cli_ape1,'')", "' '",
                                     "ISNULL(cli.cli_ape2,'')"});
  const QString dir = db::concat({"ISNULL(dc.dir_dom,'')", "' '", "ISNULL(dc.dir_num,'')", "' '",
                                  "ISNULL(dc.dir_pis,'')"});
  const QString select =
      "SELECT SUM(det.alb_can) AS cantidad, det.alb_des, cli.cli_cod, " + nombre + " AS nomcliente, " + dir +
      " AS dircli, dc.dir_pob AS pobcli, dc.dir_tel AS telcli, dc.dir_movil AS movcli "
      "FROM CabAlb alb INNER JOIN LinAlb det ON alb.alb_cod = det.alb_cod AND alb.ejer = det.ejer AND "
      "alb.alb_tipo = det.alb_tipo INNER JOIN Clientes cli ON alb.cli_cod = cli.cli_cod "
      "INNER JOIN Rakoval.dbo.DirCon dc ON dc.dir_nif = cli.cli_nif AND dc.dir_ndir = cli.cli_ndircli "
      "WHERE alb.alb_fec BETWEEN ? AND ? AND alb.alb_cod BETWEEN ? AND ? AND det.ejer = ? AND det.alb_tipo = 'A' "
      "GROUP BY det.alb_des, cli.cli_cod, cli.cli_nom, cli.cli_ape1, cli.cli_ape2, dc.dir_dom, dc.dir_num, "
      "dc.dir_pis, dc.dir_pob, dc.dir_tel, dc.dir_movil";
  c.execute(db::createTableAs(tabla, select),
            {s.fec1, s.fec2, s.alb1, s.alb2, MMain::Ejercicio.toInt()});
  return c.query("SELECT COUNT(*) FROM " + tabla)->value(0).toLongLong();
}

DireccionEmpresa LeeDireccionEmpresa() {
  DireccionEmpresa d;
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT d.dir_sig, d.dir_dom, d.dir_num, d.dir_pis, d.dir_pue, d.dir_esc, d.dir_cpo, d.dir_pob, d.dir_tel, "
      "d.dir_fax FROM empresas.dbo.Empresas e INNER JOIN Rakoval.dbo.DirCon d ON e.Emp_cif = d.Dir_nif AND "
      "e.emp_ndir = d.dir_Ndir WHERE e.Emp_cod = ?",
      {MMain::CodEmpresa});
  if (rs->eof()) return d;
  auto t = [&](const char* c) { return rs->value(c).toString().trimmed(); };
  return {t("dir_sig"), t("dir_dom"), t("dir_num"), t("dir_pis"), t("dir_pue"),
          t("dir_esc"), t("dir_cpo"), t("dir_pob"), t("dir_tel"), t("dir_fax")};
}

QString Direccion(const DireccionEmpresa& d) {
  QString r = d.sig + "  " + d.dom;
  if (!d.num.isEmpty()) r += ", " + d.num;
  if (!d.pis.isEmpty()) r += ", " + d.pis + "º" + d.pue;
  if (!d.esc.isEmpty()) r += "-" + d.esc;
  return r;
}

std::vector<std::pair<QString, QString>> Formulas(const DireccionEmpresa& d, const QDate& hoy) {
  return {{"empresa", MMain::NomEmpresa},
          {"cif", MMain::CifEmpresa},
          {"direccion", Direccion(d)},
          {"resto", d.cpo + " - " + d.pob},
          {"tel", "TELEFONO:  " + d.tel + " -  FAX:  " + d.fax},
          {"Fecha", QStringLiteral("%1/%2/%3").arg(hoy.day()).arg(hoy.month()).arg(hoy.year())}};
}

}  // namespace FrmNotTranLogica

#include "invoicing/charges/frmActPvPLogica.h"

#include "db/Database.h"
#include "db/Importes.h"
#include "foundation/Estado.h"

namespace ActPvPLineas {

namespace {
// The net base of a line: its base less its discount rounded to 2 decimals.
QString neto() { return "(Lin_bas - " + db::importes::redondeoSql("(Lin_bas * Lin_dto) / 100", 2) + ")"; }
// The equivalence-surcharge percent of the line's VAT rate.
const char* kRecargo =
    "(CASE WHEN Lin_iva = 4 THEN 0.5 WHEN Lin_iva = 7 OR Lin_iva = 8 THEN 1 WHEN Lin_iva = 10 THEN 1.4 "
    "WHEN Lin_iva = 16 OR Lin_iva = 18 THEN 4 WHEN Lin_iva = 21 THEN 5.2 ELSE 0 END)";
}  // namespace

QString SentenciaBases(const Datos& d) {
  const QString m = d.multiplo && d.decimales > 0 ? "5" : "1";
  QString s;
  if (d.decimales > 0)
    s = "UPDATE lineas SET Lin_bas = " + db::importes::redondeoSql("((lin_bas + (lin_bas * ?)))/" + m, d.decimales) +
        "* " + m + " ";
  else
    s = "UPDATE lineas SET Lin_bas = CEILING((lin_bas + (lin_bas * ?))) ";
  s += "WHERE Cli_cod in (SELECT Cli_cod From clientes Where isnull(Cli_TarAct,0) = ? And Cli_cod >= ? And "
       "Cli_cod <= ?) And con_cod >= ? And con_cod <= ? ";
  if (!d.periodo.isEmpty()) s += "And Lin_per = ? ";
  if (d.alta.isValid()) s += "And Lin_fec < ? ";
  return s;
}

long long Actualiza(const Datos& d, bool retencionCero) {
  auto& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  db::Params p{d.porcentaje / 100.0, d.tarAct, d.cli1, d.cli2, d.con1, d.con2};
  if (!d.periodo.isEmpty()) p << d.periodo;
  if (d.alta.isValid()) p << d.alta;
  const long long n = c.execute(SentenciaBases(d), p);
  // Every line of the company gets its VAT amount from its base.
  c.execute("UPDATE lineas SET Lin_cuo = " + db::importes::redondeoSql(neto() + " * Lin_iva / 100", 2));
  c.execute("UPDATE lineas SET Lin_Rec = " + db::importes::redondeoSql(neto() + " * " + kRecargo + " / 100", 2) +
                " WHERE Cli_cod in (SELECT Cli_cod FROM clientes WHERE isnull(Cli_Rec,'') = 'S' And "
                "Cli_cod >= ? And Cli_cod <= ?)",
            {d.cli1, d.cli2});
  c.execute("UPDATE lineas SET Lin_ret = " +
                db::importes::redondeoSql(neto() + " * (SELECT isnull(clientes.Cli_ret,0) FROM clientes WHERE "
                                                  "clientes.Cli_cod = lineas.Cli_cod) / 100",
                                          2) +
                " WHERE Cli_cod in (SELECT Cli_cod FROM clientes WHERE isnull(Cli_TarAct,0) = ? And Cli_cod >= ? "
                "And Cli_cod <= ?)" +
                QString(retencionCero ? "" : " And lineas.lin_ret > 0"),
            {d.tarAct, d.cli1, d.cli2});
  t.commit();
  return n;
}

}  // namespace ActPvPLineas

#include "foundation/ComunF.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/Mutilidades.h"
#include "foundation/TorRCom.h"

namespace ComunF {

namespace {

using TorRCom::detail::recorta;

QString nombreCompleto(const QString& column, const QString& alias, const QString& defaultAlias) {
  const QString p = (alias.isEmpty() ? defaultAlias : alias) + '.';
  QString s = db::concat({p + "dir_ape1", "' '", p + "dir_ape2", "' '", p + "dir_nom"});
  if (!column.isEmpty()) s += " As " + column;
  return s;
}

bool esDigito(const QString& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// Text before the first blank, trimmed; the whole text when it has none.
QString antesDelBlanco(const QString& text) {
  const qsizetype blank = text.indexOf(' ');
  return recorta(blank < 0 ? text : text.left(blank));
}

}  // namespace

QString NombreCompletoSql(const QString& column, const QString& alias) {
  return nombreCompleto(column, alias, QStringLiteral("DirCon"));
}

QString NombreCompletoDirconSql(const QString& column, const QString& alias) {
  return nombreCompleto(column, alias, QStringLiteral("dircon"));
}

QString JoinDirConSql(const QString& alias, const QString& kind) {
  const QString a = alias.isEmpty() ? QStringLiteral("DirCon") : alias;
  const QString table = kind == QLatin1String("C") ? QStringLiteral("Clientes") : QStringLiteral("Proveedo");
  return "Inner join Rakoval.dbo.DirCon " + a + " on " + table + ".Cli_Nif = " + a + ".dir_nif " + "AND " + table +
         ".Cli_NDirCli = " + a + ".dir_ndir ";
}

QString JoinDirConTipoSql(const QString& kind, const QString& alias) {
  const QString a = alias.isEmpty() ? QStringLiteral("dircon") : alias;
  if (kind == QLatin1String("E"))
    return "Inner join Rakoval.dbo.dircon " + a + " on empresas.emp_cif = " + a + ".dir_nif " +
           "AND empresas.Emp_Ndir = " + a + ".dir_ndir ";
  if (kind == QLatin1String("EC"))
    return "Inner join Rakoval.dbo.dircon " + a + " on EmpConta.emp_cif = " + a + ".dir_nif " +
           "AND EmpConta.Ndir = " + a + ".dir_ndir ";
  if (kind == QLatin1String("C"))
    return "Inner join Rakoval.dbo.dircon " + a + " on Clientes.Cli_Nif = " + a + ".dir_nif " +
           "AND Clientes.Cli_NDirCli = " + a + ".dir_ndir ";
  return "INNER JOIN Rakoval.dbo.dircon " + a + " ON mayor.may_nif = " + a + ".Dir_Nif " + "AND mayor.ndir = " + a +
         ".dir_ndir ";
}

QString DireccionSql(const QString& condition) {
  QString s = "SELECT Dir_Nif, " + NombreCompletoSql(QStringLiteral("dir_nom"), QString()) +
              ", Dir_dom,Dir_sig, Dir_num, Dir_pis, Dir_pue, Dir_esc, " +
              "Dir_cpo,Dir_pob,Dir_pro,Dir_tel, Dir_fax, Dir_email, Dir_NDir, Dir_Movil, " +
              "Dir_CMun, Dir_nomrep, dir_nifrep FROM Rakoval.dbo.DirCon DirCon ";
  if (!condition.isEmpty()) s += "WHERE " + condition;
  return s;
}

QString ClienteSql(const QString& condition) {
  QString s = "SELECT Cli_cod, Cli_Nif, " + NombreCompletoSql(QStringLiteral("cli_nom"), QString()) +
              ", Cli_raz, Age_cod, Cli_NDirCli, Cli_dto, " +
              "Cli_ret, Cli_rec, Cli_tar, Cli_pago, Cli_aplaza, Cli_ser,cli_ban, cli_cta, " +
              "Cli_Fact, Cli_Cola, Cli_Tipo, Cli_bemp, Dir_CPro, Dir_Pob, Cli_Refer1, Cli_Refer2, Cli_FacAgr " +
              "FROM clientes " + JoinDirConSql(QString(), QStringLiteral("C"));
  if (!condition.isEmpty()) s += "WHERE " + condition;
  return s;
}

QString ParteNombre(QString& fullName, const QString& taxNumber, const QString& part) {
  fullName = recorta(fullName);
  const QString& n = fullName;
  QString s1, s2, m;
  const QString first = taxNumber.left(1);
  if (!first.isEmpty() && !QStringLiteral("0123456789XxYyZz").contains(first[0])) {
    s1 = n;
  } else if (const qsizetype comma = n.indexOf(','); comma >= 0) {
    const QString h = n.left(comma);
    s1 = antesDelBlanco(h);
    s2 = recorta(h.mid(s1.size() + 1));
    m = recorta(n.mid(h.size() + 1));
  } else if (!n.contains(' ')) {
    s1 = n;
  } else {
    s1 = antesDelBlanco(n);
    const QString r = recorta(n.mid(s1.size()));
    s2 = antesDelBlanco(r);
    m = recorta(r.mid(s2.size()));
  }
  s1 = ModSQL::Reemplaza(s1, QStringLiteral("."), QStringLiteral(" "));
  s2 = ModSQL::Reemplaza(s2, QStringLiteral("."), QStringLiteral(" "));
  m = ModSQL::Reemplaza(m, QStringLiteral("."), QStringLiteral(" "));
  if (part == QLatin1String("NOM")) return m;
  if (part == QLatin1String("PE1")) return s1;
  if (part == QLatin1String("PE2")) return s2;
  return {};
}

QString TipoIdentificacion(QString& taxNumber, const QString& country) {
  taxNumber = recorta(taxNumber);
  const QString f = taxNumber.left(1);
  const QString l = taxNumber.right(1);
  const QString upper = taxNumber.toUpper();
  if (upper == QLatin1String("CONTADO") || upper == QLatin1String("REGULARIZ") || upper == QLatin1String("RETENCION"))
    return QStringLiteral("9");
  if (!country.isEmpty() && country != QLatin1String("ES")) return QStringLiteral("9");
  if (esDigito(f) && !esDigito(l)) return QStringLiteral("1");
  if (esDigito(f) && esDigito(l)) return QStringLiteral("2");
  if (Mutilidades::EsNifExtranjero(f)) {
    if (f == QLatin1String("X") || f == QLatin1String("Y") || f == QLatin1String("Z")) return QStringLiteral("6");
    return f;
  }
  return QStringLiteral("9");
}

QString FiltroBajaEmpresaSql(bool withdrawn) {
  const QString y = MMain::Ejercicio;
  if (withdrawn)
    return "Year(emp_baja) < " + y + " and isnull(year(emp_baja),0)<>0 AND " + "year(emp_baja)> 1900";
  return "(Year(emp_baja) >= " + y + " Or year(emp_baja) is null OR " + "year(emp_baja)<= 1900)";
}

double TextoANumero(QString& text) {
  const qsizetype point = text.indexOf('.');
  if (point >= 0) text[point] = ',';
  return TorRCom::detail::aDoble(QVariant(text));
}

}  // namespace ComunF

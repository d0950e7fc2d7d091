#include "invoicing/charges/ListadosCargosLogica.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/listings/MarcoListado.h"
#include "invoicing/listings/ProgramasLogica.h"
#include "ui/dialogs/Frmalert.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QLocale>
#include <cmath>
#include <vector>

namespace {

constexpr int kInfo = 64, kError = 16;

db::Connection& bd() { return MMain::ConexionBDEmpresa(); }

QString nombre(const QString& alias) {
  return db::concat({alias + ".dir_ape1", "' '", alias + ".dir_ape2", "' '", alias + ".dir_nom"});
}

// An end date that is missing or of 1900 or before: no end.
QString sinFin(const QString& col) { return "(" + col + " IS NULL OR YEAR(" + col + ") <= 1900)"; }

}  // namespace

// ---- periodic charges due in a month ---------------------------------------

namespace LCobros {

QString ReglaMes(int m, const Opciones& o) {
  QStringList t;
  // In the order of the rule: A, B, T, C, S, then M.
  const struct {
    int caja;
    int p;
  } r[] = {{6, 12}, {2, 2}, {3, 3}, {4, 4}, {5, 6}};
  const char letras[] = {'A', 'B', 'T', 'C', 'S'};
  for (int i = 0; i < 5; ++i)
    if (o.per[0] || o.per[std::size_t(r[i].caja)])
      t << QString("(lineas.lin_per = '%1' AND MONTH(lineas.lin_fec) %% %2 = %3)")
               .arg(letras[i])
               .arg(r[i].p)
               .arg(m % r[i].p)
               .replace("%%", "%");
  if (o.per[0] || o.per[1]) t << "lineas.lin_per = 'M'";
  return t.isEmpty() ? QString() : "(" + t.join(" OR ") + ")";
}

QString Valida(const Opciones& o) {
  if (!o.todos && o.concepto.trimmed().isEmpty()) return " Debe especificar el Concepto específico para el Listado";
  bool alguna = false;
  for (bool b : o.per) alguna = alguna || b;
  if (!alguna) return "Debe especificar la periodicidad.";
  return {};
}

QString Sentencia(const Opciones& o, bool combinar, db::Params& p) {
  const QString nom = nombre("DirCon");
  QString s = "SELECT clientes.Cli_cod, clientes.Cli_cod2, " + nom +
              " AS Cli_Nom, lineas.Lin_des, lineas.Lin_per, lineas.Lin_fec, lineas.Lin_bas, lineas.Lin_dto, "
              "lineas.Lin_iva, lineas.Lin_Cuo, lineas.Lin_Rec, lineas.Lin_Ret";
  if (combinar)
    s += ", " + nom +
         " AS dir_Nom, DirCon.Dir_sig, DirCon.Dir_dom, DirCon.Dir_num, DirCon.Dir_pis, DirCon.Dir_pue, "
         "DirCon.Dir_esc, DirCon.Dir_cpo, DirCon.Dir_pob, DirCon.Dir_pro, DirCon.Dir_email, clientes.Cli_ban, "
         "clientes.Cli_cta FROM clientes INNER JOIN Rakoval.dbo.DirCon DirCon ON DirCon.Dir_Nif = clientes.Cli_Nif "
         "AND DirCon.dir_ndir = clientes.cli_ndirEnv ";
  else
    s += " FROM clientes " + ComunF::JoinDirConSql("", "C") + " ";
  s += "INNER JOIN lineas ON clientes.Cli_cod = lineas.Cli_cod WHERE IsNull(clientes.Cli_Baja,'')<>'S' "
       "AND lineas.cli_cod >= ? AND lineas.cli_cod <= ?";
  p << o.cli[0] << o.cli[1];
  if (!o.todos) {
    s += " AND ltrim(rtrim(lineas.lin_des)) LIKE ?";
    p << o.concepto.trimmed();
  }
  QStringList marcadas;
  for (int i = 1; i <= 6; ++i)
    if (o.per[std::size_t(i)]) marcadas << QString("'%1'").arg(kLetras[i - 1]);
  if (!o.per[0]) s += " AND lineas.lin_per IN (" + (marcadas.isEmpty() ? QString("''") : marcadas.join(",")) + ")";
  if (o.mes > 0 && !o.sacaCli) {
    const QDate primero(MMain::Ejercicio.toInt(), o.mes, 1);
    s += " AND lineas.lin_fec <= ? AND (lineas.lin_fin >= ? OR " + sinFin("lineas.lin_fin") + ")";
    p << TorRCom::UltimoDiaMes(primero) << primero;
  }
  if (o.dia > 0) {
    s += " AND DAY(lineas.lin_fec) = ?";
    p << o.dia;
  }
  s += " AND IsNull(clientes.age_cod,0) >= ? AND IsNull(clientes.age_cod,0) <= ? AND clientes.Cli_FacCola <> 'S'";
  p << o.age[0] << o.age[1];
  if (o.mes != 0) {
    if (o.saca) {
      // The lines of the chosen periodicities that bear no charge in the month
      // join those due in it; every other condition still holds.
      s += " AND lineas.lin_per IN (" + (marcadas.isEmpty() ? QString("''") : marcadas.join(",")) + ")";
    } else {
      const QString regla = ReglaMes(o.mes, o);
      s += " AND " + (regla.isEmpty() ? QString("1 = 0") : regla);
    }
  }
  if (combinar) s += " AND lineas.con_cod <= 6";
  return s + " ORDER BY " + nom + ", clientes.Cli_cod, lineas.con_cod";
}

QString TablaConasig() { return listados::TablaTrabajo("conasig"); }

long long LlenaConasig(const Opciones& o) {
  db::Params p;
  const QString sql = Sentencia(o, false, p);
  listados::LlenaTabla(TablaConasig(), sql, p);
  return bd().query("SELECT COUNT(*) FROM " + TablaConasig())->value(0).toLongLong();
}

bool Imprime(const Opciones& o, bool preliminar, bool chkTot, bool chkDuplicados, QWidget* padre) {
  const QString v = Valida(o);
  if (!v.isEmpty()) {
    ModMsgBox::MuestraMensaje(v, kError);
    return false;
  }
  LlenaConasig(o);
  QLocale es(QLocale::Spanish);
  listados::VaciaFormulas();
  listados::AnadeFormula("empresa", listados::FormulaEmpresa());
  listados::AnadeFormula("mes", o.mes > 0 ? "MES " + es.standaloneMonthName(o.mes).toUpper()
                                          : QString::fromUtf8("TODO EL AÑO"));
  listados::AnadeFormula("concepto", o.todos || o.concepto.trimmed().isEmpty() ? "TODOS LOS CONCEPTOS"
                                                                                : o.concepto.trimmed());
  listados::AnadeFormula("Agrupar", chkTot ? "S" : "N");
  listados::AnadeFormula("IGIC", listados::FormulaIgic());
  listados::AnadeFormula("Duplicados", chkDuplicados ? "S" : "N");
  return listados::Imprime()(TablaConasig(), "LgescobSql16.rpt", preliminar, padre, {});
}

std::array<QString, 4> ReglaCuenta(const QVariant& ban, const QVariant& cta) {
  const QString b = ban.toString().trimmed(), c = cta.toString().trimmed();
  bool nb = false, nc = false;
  b.toLongLong(&nb);
  c.toLongLong(&nc);
  if (ban.isNull() || cta.isNull() || !nb || !nc) return {"", "", "", "P. CONTADO"};
  std::array<QString, 4> r;
  if (b.size() == 8) {
    r[0] = b.left(4);
    r[1] = b.right(4);
  }
  if (c.size() == 12) {
    r[2] = c.left(2);
    r[3] = c.right(10);
  } else {
    r[3] = "P. CONTADO";
  }
  return r;
}

QString Importe(double v) {
  QLocale es(QLocale::Spanish);
  es.setNumberOptions(QLocale::OmitGroupSeparator);
  return es.toString(v, 'f', 2);
}

long long CreaFusion(Opciones o) {
  o.per[0] = false;
  o.per[1] = false;
  const QString v = Valida(o);
  if (!v.isEmpty()) {
    ModMsgBox::MuestraMensaje(v, kError);
    return 0;
  }
  db::Params p;
  auto rs = bd().query(Sentencia(o, true, p), p);
  if (rs->eof()) {
    ModMsgBox::MuestraMensaje("No hay datos para combinar", kInfo);
    return 0;
  }
  // Columns and widths of the table the mail-merge window reads.
  struct Col {
    QString nombre;
    int ancho;  // 0: int
  };
  std::vector<Col> cols = {{"Cod", 0},        {"Nombre", 50},    {"Sig", 2},       {"Calle", 50},
                           {"Numero", 4},     {"Piso", 2},       {"Puerta", 2},    {"Escalera", 2},
                           {"CPostal", 5},    {"Poblacion", 50}, {"Provincia", 50}, {"Email", 50},
                           {"Sel", 0},        {"Entidad", 4},    {"Oficina", 4},   {"DC", 2},
                           {"Cuenta", 10}};
  for (int i = 1; i <= 6; ++i)
    for (const auto& [n, a] : std::initializer_list<std::pair<const char*, int>>{
             {"Prog", 30}, {"Imp", 10}, {"Venci", 10}, {"TImp", 10}})
      cols.push_back({n + QString::number(i), a});
  QStringList defs, nombres, marcas;
  for (const Col& c : cols) {
    defs << c.nombre + (c.ancho ? QString(" NVARCHAR(%1) NULL").arg(c.ancho) : QString(" INT NULL"));
    nombres << c.nombre;
    marcas << "?";
  }
  const QString t = listados::TablaFusion();
  auto& k = bd();
  db::Transaction tr(k);
  if (k.tableExists(t)) k.execute("DROP TABLE " + t);
  k.execute("CREATE TABLE " + t + " (" + defs.join(", ") + ")");
  auto ins = k.prepare("INSERT INTO " + t + " (" + nombres.join(", ") + ") VALUES (" + marcas.join(", ") + ")");
  db::Params fila;
  int hueco = 0;
  long long n = 0;
  auto corta = [&](std::size_t i, const QVariant& v) -> QVariant {
    return cols[i].ancho ? QVariant(TorRCom::TextoNoNulo(v).trimmed().left(cols[i].ancho)) : v;
  };
  auto escribe = [&] {
    while (fila.size() < qsizetype(cols.size())) fila << QString();
    ins.run(fila);
    ++n;
  };
  std::int32_t actual = -1;
  db::Params cabecera;
  for (; !rs->eof(); rs->moveNext()) {
    const std::int32_t cli = rs->value("Cli_cod").toInt();
    // A new client, or a seventh charge of the same one, starts a row.
    if (cli != actual || hueco == 6) {
      if (actual != -1) escribe();
      if (cli != actual) {
        const auto cuenta = ReglaCuenta(rs->value("Cli_ban"), rs->value("Cli_cta"));
        const char* campos[] = {"dir_Nom", "Dir_sig", "Dir_dom", "Dir_num", "Dir_pis", "Dir_pue",
                                "Dir_esc", "Dir_cpo", "Dir_pob", "Dir_pro", "Dir_email"};
        cabecera = {cli};
        for (std::size_t i = 0; i < 11; ++i) cabecera << corta(i + 1, rs->value(campos[i]));
        cabecera << 0;
        for (std::size_t i = 0; i < 4; ++i) cabecera << corta(13 + i, cuenta[i]);
      }
      actual = cli;
      fila = cabecera;
      hueco = 0;
    }
    const std::size_t base = 17 + std::size_t(hueco) * 4;
    const QDate fec = rs->value("Lin_fec").toDate();
    const double total = TorRCom::Redondea(rs->value("Lin_bas").toDouble() + rs->value("Lin_Cuo").toDouble() +
                                               rs->value("Lin_Rec").toDouble() - rs->value("Lin_Ret").toDouble(),
                                           2);
    fila << corta(base, rs->value("Lin_des")) << corta(base + 1, Importe(rs->value("Lin_bas").toDouble()))
         << corta(base + 2, "20/" + QString("%1").arg(fec.month(), 2, 10, QChar('0')) + "/" + MMain::Ejercicio)
         << corta(base + 3, Importe(total));
    ++hueco;
  }
  escribe();
  tr.commit();
  listados::Frmcombinar()(QStringLiteral("P"), t);
  return n;
}

}  // namespace LCobros

// ---- fees of concepts 1 to 5 per client --------------------------------------

namespace ImpCliTor {

QString Tabla() { return listados::TablaTrabajo("ListImpTor"); }

long long Llena(std::int32_t cli1, std::int32_t cli2, const QDate& control) {
  auto& k = bd();
  const QString t = Tabla();
  db::Transaction tr(k);
  if (k.tableExists(t)) k.execute("DELETE FROM " + t);
  else
    k.execute("CREATE TABLE " + t +
              " (Cod INT NULL, Nom NVARCHAR(75) NULL, Prg1 FLOAT NULL, Prg2 FLOAT NULL, Prg3 FLOAT NULL, "
              "Prg4 FLOAT NULL, Prg5 FLOAT NULL, Total FLOAT NULL)");
  auto rs = k.query("SELECT Cli.Cod, Cli.Nom, Lin.Conce, Lin.Imp FROM (SELECT clientes.Cli_cod AS Cod, " +
                        nombre("DirCon") +
                        " AS Nom FROM clientes INNER JOIN Rakoval.dbo.DirCon DirCon ON clientes.cli_nif = "
                        "DirCon.dir_nif AND clientes.cli_ndircli = DirCon.dir_ndir WHERE "
                        "IsNull(clientes.Cli_Baja,'')<>'S' AND clientes.Cli_cod >= ? AND clientes.Cli_cod <= ?) Cli "
                        "INNER JOIN (SELECT Cli_cod, Con_cod AS Conce, Lin_bas AS Imp FROM Lineas WHERE con_cod <= 5 "
                        "AND (" +
                        sinFin("lin_fin") + " OR lin_fin > ?)) Lin ON Cli.Cod = Lin.Cli_cod ORDER BY Cli.Cod, Lin.Conce",
                    {cli1, cli2, control});
  auto ins = k.prepare("INSERT INTO " + t + " (Cod, Nom, Prg1, Prg2, Prg3, Prg4, Prg5, Total) VALUES (?,?,?,?,?,?,?,?)");
  long long n = 0;
  std::int32_t cod = 0;
  QString nom;
  std::array<double, 5> prg{};
  bool hay = false;
  auto escribe = [&] {
    double total = 0;
    for (double x : prg) total += x;
    ins.run({cod, nom.left(75), prg[0], prg[1], prg[2], prg[3], prg[4], total});
    ++n;
  };
  for (; !rs->eof(); rs->moveNext()) {
    const std::int32_t c = rs->value(0).toInt();
    if (hay && c != cod) {
      escribe();
      prg = {};
    }
    cod = c;
    nom = rs->value(1).toString().trimmed();
    hay = true;
    const int con = rs->value(2).toInt();
    if (con >= 1 && con <= 5) prg[std::size_t(con - 1)] = TorRCom::NumeroNoNulo(rs->value(3)).toDouble();
  }
  if (hay) escribe();
  tr.commit();
  return n;
}

bool Imprime(std::int32_t cli1, std::int32_t cli2, const QDate& control, bool preliminar, QWidget* padre) {
  Llena(cli1, cli2, control);
  listados::VaciaFormulas();
  listados::AnadeFormula("empresa", listados::FormulaEmpresa());
  return listados::Imprime()(Tabla(), "LImpCliTor.rpt", preliminar, padre, {});
}

}  // namespace ImpCliTor

// ---- clients by periodic concept -----------------------------------------------

namespace TnLisCon {

int PideMes() {
  for (;;) {
    const QString r = ComunF::PideDato(QStringLiteral("Mes a considerar para el Listado:"), "S", 3,
                                       QString::number(QDate::currentDate().month()));
    bool ok = false;
    const double v = r.trimmed().toDouble(&ok);
    const int mes = ok ? int(std::lround(v)) : 0;
    if (r == "-1" || mes <= -1) return -1;
    if (mes >= 1 && mes <= 12) return mes;
    ModMsgBox::MuestraMensaje("Mes tecleado no es correcto", kError);
  }
}

QString Sentencia(const Opciones& o, db::Params& p, const QDate& hoy) {
  QString s =
      "SELECT CliAge.Clicod, CliAge.CliNom, CliAge.Agecod, CliAge.Agenom, Lin.des, Lin.fec, Lin.fin, Lin.Base, "
      "Lin.iva, Lin.per, Lin.Reg, Lin.rangos, Lin.puestos, Lin.modelos, Lin.RegG, Lin.RegA, Lin.RegM, Lin.RegT, "
      "Lin.ConCod FROM (SELECT lineas.cli_cod AS LinCli, lineas.lin_des AS des, lineas.lin_fec AS fec, "
      "lineas.lin_fin AS fin, CASE lineas.lin_per WHEN 'M' THEN lineas.lin_bas WHEN 'B' THEN lineas.lin_bas / 2 "
      "WHEN 'T' THEN lineas.lin_bas / 3 WHEN 'C' THEN lineas.lin_bas / 4 WHEN 'S' THEN lineas.lin_bas / 6 "
      "WHEN 'A' THEN lineas.lin_bas / 12 ELSE NULL END AS Base, lineas.lin_iva AS iva, lineas.lin_per AS per, "
      "LinAux.Lin_Reg AS Reg, LinAux.rangos, LinAux.puestos, LinAux.modelos, "
      "CASE WHEN LinAux.RegG = 'S' THEN 'G' ELSE '' END AS RegG, CASE WHEN LinAux.RegA = 'S' THEN 'A' ELSE '' END "
      "AS RegA, CASE WHEN LinAux.RegM = 'S' THEN 'M' ELSE '' END AS RegM, CASE WHEN LinAux.RegT = 'S' THEN 'T' "
      "ELSE '' END AS RegT, lineas.con_cod AS ConCod FROM lineas INNER JOIN LinAux ON lineas.cli_cod = "
      "LinAux.cli_cod AND lineas.con_cod = LinAux.con_cod WHERE lineas.cli_cod >= ? AND lineas.cli_cod <= ?";
  p << o.cli[0] << o.cli[1];
  if (!o.todos) {
    s += " AND ltrim(rtrim(lineas.lin_des)) LIKE ?";
    p << o.concepto.trimmed();
  }
  if (o.per == 'A') {
    s += " AND MONTH(lineas.lin_fec) = ?";
    p << o.mes;
  }
  const QVariant f1 = o.fec[0].isValid() ? QVariant(o.fec[0]) : QVariant(db::emptyDate());
  const QVariant f2 = o.fec[1].isValid() ? QVariant(o.fec[1]) : QVariant(db::emptyDate());
  if (o.porFecha == 1) {
    s += " AND lineas.lin_fin >= ? AND lineas.lin_fin <= ?";
    p << f1 << f2;
  } else if (o.porFecha == 2) {
    s += " AND (lineas.lin_fin > ? OR " + sinFin("lineas.lin_fin") + ") AND lineas.lin_fec >= ? AND lineas.lin_fec <= ?";
    p << hoy << f1 << f2;
  } else {
    s += " AND lineas.lin_fec >= ? AND lineas.lin_fec <= ?";
    p << f1 << f2;
  }
  if (o.per != ' ') {
    s += " AND lineas.lin_per = ?";
    p << QString(o.per);
  }
  const QString nuevos = o.soloNuevos ? " AND IsNull(clientes.Cli_CodAnt,0) = 0" : "";
  s += ") Lin INNER JOIN (SELECT Cli.CliCod, Cli.CliNom, Age.AgeCod, Age.AgeNom FROM (SELECT clientes.cli_cod AS "
       "CliCod, " +
       nombre("DirCon") + " AS CliNom, clientes.Age_cod FROM clientes " + ComunF::JoinDirConSql("", "C") +
       " WHERE clientes.cli_cod >= ? AND clientes.cli_cod <= ? AND IsNull(clientes.Cli_Baja,'')<>'S'" + nuevos +
       ") Cli LEFT JOIN (SELECT clientes.cli_cod AS AgeCod, " + nombre("DirCon") + " AS AgeNom FROM clientes " +
       ComunF::JoinDirConSql("", "C") + " WHERE clientes.cli_cola = 1 AND clientes.cli_cod >= ? AND "
       "clientes.cli_cod <= ?" + nuevos + ") Age ON Cli.Age_cod = Age.AgeCod) CliAge ON Lin.LinCli = CliAge.CliCod";
  p << o.cli[0] << o.cli[1] << o.age[0] << o.age[1];
  s += " ORDER BY ";
  if (o.agrupaAgente) s += "CliAge.Agecod, ";
  s += o.porCodigo ? "CliAge.Clicod" : "CliAge.CliNom";
  return s + ", Lin.ConCod";
}

long long Llena(const Opciones& o, const QDate& hoy) {
  db::Params p;
  const QString sql = Sentencia(o, p, hoy);
  const QString t = LCobros::TablaConasig();
  listados::LlenaTabla(t, sql, p);
  return bd().query("SELECT COUNT(*) FROM " + t)->value(0).toLongLong();
}

bool Imprime(const Opciones& o, bool preliminar, QWidget* padre) {
  Llena(o);
  listados::VaciaFormulas();
  listados::AnadeFormula("empresa", listados::FormulaEmpresa());
  listados::AnadeFormula("concepto", o.todos || o.concepto.trimmed().isEmpty() ? "TODOS LOS CONCEPTOS"
                                                                                : o.concepto.trimmed());
  return listados::Imprime()(LCobros::TablaConasig(), o.agrupaAgente ? "LconasigTnAgr.rpt" : "LconasigTnSql.rpt",
                             preliminar, padre, {});
}

}  // namespace TnLisCon

// ---- client charges ------------------------------------------------------------

namespace LCarCliListado {

QString TablaClientes() { return listados::TablaTrabajo("LCarCli"); }
QString TablaEmpleados() { return listados::TablaTrabajo("LCarCliEmp"); }

long long CreaTabla(bool porEmpleado, const QString& tabla, const QDate& f1, const QDate& f2, std::int32_t c1,
                    std::int32_t c2, const QString& estado) {
  const QString T = tabla.compare("CargosCliHist", Qt::CaseInsensitive) == 0 ? "CargosCliHist" : "CargosCli";
  QString s = "SELECT Car_Clicod, " + nombre("DirCon") +
              " AS Cli_Nom, Car_Fecha, Car_DesCon, CASE WHEN car_codcon = 998 THEN 0 ELSE car_importe END AS I, "
              "CASE WHEN car_codcon = 998 THEN car_importe ELSE 0 END AS P, Car_unid, Car_Dto, Car_IVA, "
              "CASE WHEN car_estado='S' THEN 'Sin Duderear' END AS car_estado, "
              "CASE WHEN car_estado='N' THEN 'No Duderear' ELSE CASE WHEN car_estado='S' THEN 'Sin Duderear' ELSE "
              "'Dudereado' END END AS estado";
  if (porEmpleado) s += ", " + T + ".Cemp, Empleados.Emp_nom";
  s += " FROM " + T + " INNER JOIN (Clientes " + ComunF::JoinDirConSql("", "C") + ") ON " + T +
       ".Car_Clicod = clientes.Cli_cod ";
  if (porEmpleado) s += "INNER JOIN Empleados ON " + T + ".CEmp = Empleados.Emp_Cod ";
  const QString col = porEmpleado ? T + ".CEmp" : T + ".Car_Clicod";
  s += "WHERE " + col + " >= ? AND " + col + " <= ? AND " + T + ".Car_Fecha >= ? AND " + T + ".Car_Fecha <= ?";
  db::Params p{c1, c2, f1.isValid() ? QVariant(f1) : QVariant(db::emptyDate()),
               f2.isValid() ? QVariant(f2) : QVariant(db::emptyDate())};
  if (estado != "T") {
    s += " AND " + T + ".Car_Estado = ?";
    p << estado;
  }
  const QString t = porEmpleado ? TablaEmpleados() : TablaClientes();
  listados::LlenaTabla(t, s, p);
  return bd().query("SELECT COUNT(*) FROM " + t)->value(0).toLongLong();
}

bool Imprime(bool porEmpleado, const QString& tabla, const QDate& f1, const QDate& f2, std::int32_t c1,
             std::int32_t c2, const QString& estado, bool preliminar, QWidget* padre) {
  CreaTabla(porEmpleado, tabla, f1, f2, c1, c2, estado);
  listados::VaciaFormulas();
  listados::AnadeFormula("empresa", listados::FormulaEmpresa());
  return listados::Imprime()(porEmpleado ? TablaEmpleados() : TablaClientes(),
                             porEmpleado ? "LcarcliEmp.rpt" : "LcarcliSql.rpt", preliminar, padre, {});
}

}  // namespace LCarCliListado

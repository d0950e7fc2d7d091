#include "invoicing/generation/ImpresionAlbaranes.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/albaranes/ExportaAlbaranes.h"
#include "output/MICrystal.h"

#include <QWidget>

namespace MGenFac {

namespace {

QString n(long long v) { return QString::number(v); }
QString co(const QString& e) { return "COALESCE(" + e + ", '')"; }

// The document tables of the party kind.
struct Tablas {
  QString cab, lin, parte;
  bool cliente = true;
};
Tablas TablasDe(const QString& tpAlb) {
  if (tpAlb == QLatin1String("C") || tpAlb.isEmpty()) return {"CabAlb", "LinAlb", "Clientes", true};
  return {"CabAlbP", "LinAlbP", "Proveedo", false};
}

// The year condition: one year when both dates fall in it, else the span.
QString CondicionEjer(const QString& columna, const QDate& d1, const QDate& d2) {
  if (d1.year() == d2.year()) return columna + " = " + n(d1.year());
  return columna + " BETWEEN " + n(d1.year()) + " AND " + n(d2.year());
}

QString Direccion(const QString& separacionPuerta) {
  return db::concat({co("DirCon.Dir_sig"), "' '", co("DirCon.Dir_dom"), "' '", co("DirCon.dir_num"), "' '",
                     co("DirCon.Dir_pis"), separacionPuerta, co("DirCon.Dir_pue"), "' '", co("DirCon.Dir_esc")});
}

}  // namespace

int NumeroFormato(const QString& codigo) {
  const QString c = codigo.trimmed().isEmpty() ? QStringLiteral("A1") : codigo.trimmed();
  if (c.size() < 2) return 0;
  return (c.at(1).isDigit() ? c.mid(1) : c.mid(2)).toInt();
}

bool FormatoIva(const QString& codigo) {
  const QString c = codigo.trimmed().toUpper();
  return c == QLatin1String("A78") || c == QLatin1String("P5") || c == QLatin1String("P4");
}

QString TablaImpresion(int salida) {
  return db::workTable(MMain::NomEquipoLimpio,
                       salida == 3 || salida == 5 ? QStringLiteral("ExporAlb") : QStringLiteral("LisAlb"));
}

QString ConsultaAlbaranes(const QString& tabla, const QString& formato, const Albaranes::ArgumentosImpresion& a) {
  const QString f = formato.trimmed().isEmpty() ? QStringLiteral("A1") : formato.trimmed().toUpper();
  const int nf = NumeroFormato(f);
  const Tablas t = TablasDe(a.tpAlb);
  const bool exporta = a.salida == 3 || a.salida == 5;
  const QString cab = t.cab, lin = t.lin, parte = t.parte;
  QStringList c = {cab + ".Alb_Cod", cab + ".Alb_Fec", lin + ".con_cod", lin + ".Alb_can", lin + ".Alb_des",
                   lin + ".Alb_bas", lin + ".Alb_dto", lin + ".Alb_iva", lin + ".Alb_tli", lin + ".Alb_rec",
                   lin + ".Alb_Sup", ComunF::NombreCompletoSql(QStringLiteral("CliNom"), {}),
                   cab + ".Cli_Cod AS cli_cod"};
  if (f == QLatin1String("A25") || f == QLatin1String("A29") || f == QLatin1String("A34"))
    c << co(parte + ".Cli_Cod2") + " AS Cli_Cod2";
  if (nf >= 28) c << "DirCon.Dir_tel AS TelfCli" << "DirCon.Dir_Raz";
  c << Direccion("' '") + " AS CliDir" << db::concat({co("DirCon.Dir_cpo"), "' '", co("DirCon.Dir_pob")}) + " AS clipob"
    << "DirCon.Dir_pro AS clipro" << parte + ".Cli_Nif" << cab + ".Alb_notas" << cab + ".Alb_PedPor"
    << cab + ".Alb_Numpedido" << cab + ".Alb_fecPed" << cab + ".Alb_Proy" << "Ent.TotEnt" << lin + ".Alb_lin";
  // The transfer rule: payment form 33, or a bank code that begins "TRANS".
  const QString trans = "(COALESCE(" + parte + ".Cli_pago, 0) = 33 OR UPPER(LEFT(" + co(parte + ".Cli_ban") +
                        ", 5)) = 'TRANS')";
  if (nf >= 28) {
    c << parte + ".Cli_pago AS FPago" << "BE.emp_ban AS BanEmp" << "BE.emp_cta AS CtaEmp" << "BE.iban AS emp_iban"
      << "BBE.Ban_Nom AS NomBanE" << "BBE.Ban_Ofi AS OfiBanE";
    c << "CASE WHEN " + trans + " THEN " +
             db::concat({"'Transferencia: '", co("BBE.Ban_Nom"), "' - '", co("BBE.Ban_Ofi")}) + " ELSE " +
             db::concat({co("BC.Ban_Nom"), "'-'", co("BC.Ban_Ofi")}) + " END AS FormaPago";
    // The party's own IBAN, for clients and suppliers alike.
    c << "CASE WHEN " + trans + " THEN CASE WHEN " + co("BE.iban") + " <> '' THEN BE.iban ELSE " +
             db::concat({co("BE.emp_ban"), "'-'", co("BE.emp_cta")}) + " END ELSE CASE WHEN " + co(parte + ".Iban") +
             " <> '' THEN " + parte + ".Iban ELSE " + db::concat({co(parte + ".Cli_ban"), "'-'", co(parte + ".Cli_cta")}) +
             " END END AS CCC";
  }
  if (nf >= 47)
    c << "CASE WHEN COALESCE(" + cab + ".Alb_CEmp, 0) = 0 THEN 'EMPRESA' ELSE Empleados.Emp_Nom END AS Empleado";
  c << cab + ".Alb_Serie AS Serie" << cab + ".Alb_Matricula AS Matricula";
  if (exporta) c << "DirCon.Dir_email AS Dir_Email";

  const QString rangoNum = " BETWEEN " + n(a.albI) + " AND " + n(a.albF);
  const QString rangoCli = " BETWEEN " + n(a.cliI) + " AND " + n(a.cliF);
  const QString entregas =
      "(SELECT Ent_Cli, Ent_NAlb, Ent_FacEjer, SUM(Ent_Importe) AS TotEnt FROM Entregas WHERE Ent_NAlb" + rangoNum +
      " AND Ent_Cli" + rangoCli + " AND " + CondicionEjer("Ent_FacEjer", a.fecI, a.fecF) +
      " GROUP BY Ent_Cli, Ent_NAlb, Ent_FacEjer) Ent";
  QString from = "((" + cab + " INNER JOIN " + lin + " ON " + cab + ".Ejer = " + lin + ".Ejer AND " + cab +
                 ".Alb_Tipo = " + lin + ".Alb_Tipo AND " + cab + ".Alb_Cod = " + lin + ".Alb_Cod) INNER JOIN (" +
                 parte + " " + ComunF::JoinDirConSql({}, t.cliente ? QStringLiteral("C") : QStringLiteral("P")) +
                 ") ON " + cab + ".Cli_Cod = " + parte + ".Cli_cod) LEFT JOIN " + entregas + " ON Ent.Ent_Cli = " +
                 cab + ".Cli_Cod AND Ent.Ent_NAlb = " + cab + ".Alb_Cod AND Ent.Ent_FacEjer = " + cab + ".Ejer";
  if (nf >= 28)
    from = "(((" + from + ") LEFT JOIN empresas.dbo.BancosE BE ON BE.emp_cod = " + n(MMain::CodEmpresa) +
           " AND BE.emp_numban = " + parte + ".Cli_bemp) LEFT JOIN empresas.dbo.Bancos BBE ON BBE.Ban_cod = "
           "BE.emp_ban) LEFT JOIN empresas.dbo.Bancos BC ON BC.Ban_cod = " + parte + ".Cli_ban";
  if (nf >= 47) from = "(" + from + ") LEFT JOIN Empleados ON Empleados.Emp_Cod = " + cab + ".Alb_CEmp";
  const QString where = " WHERE " + cab + ".Alb_Cod" + rangoNum + " AND " + cab + ".Cli_Cod" + rangoCli + " AND " +
                        cab + ".Alb_Fec >= " + db::dateLiteral(a.fecI) + " AND " + cab + ".Alb_Fec < " +
                        db::dateLiteral(a.fecF.addDays(1)) + " AND " + cab + ".Alb_Tipo = " + db::quote(a.tipo) +
                        " AND " + CondicionEjer(cab + ".Ejer", a.fecI, a.fecF);
  return db::createTableAs(tabla, "SELECT " + c.join(", ") + " FROM " + from + where + " ORDER BY " + cab +
                                      ".Alb_Cod, " + lin + ".Alb_lin");
}

QString ConsultaAlbaranesIva(const QString& tabla, const Albaranes::ArgumentosImpresion& a, bool conCorreo) {
  const int ejer = MMain::Ejercicio.toInt();
  const QString rangoNum = " BETWEEN " + n(a.albI) + " AND " + n(a.albF);
  const QString rangoCli = " BETWEEN " + n(a.cliI) + " AND " + n(a.cliF);
  auto suma = [](const QString& cond, const QString& valor) {
    return "SUM(CASE WHEN " + cond + " THEN " + valor + " ELSE 0 END)";
  };
  const QString sup = "COALESCE(L.Alb_Sup, 0)";
  // The sums of each document over its lines with quantity and price.
  const QString sumas =
      "(SELECT L.Ejer, L.Alb_Tipo, L.Alb_Cod, " + suma("L.Alb_iva = 0 AND " + sup + " = 0", "L.Alb_tli") + " AS Bas0, " +
      suma("L.Alb_iva = 4", "L.Alb_tli") + " AS Bas4, " + suma("L.Alb_iva IN (7, 8, 10)", "L.Alb_tli") + " AS Bas8, " +
      suma("L.Alb_iva IN (16, 18, 21)", "L.Alb_tli") + " AS Bas18, " + suma("L.Alb_iva = 4", "L.Alb_rec") + " AS Rec4, " +
      suma("L.Alb_iva IN (7, 8, 10)", "L.Alb_rec") + " AS Rec8, " + suma("L.Alb_iva IN (16, 18, 21)", "L.Alb_rec") +
      " AS Rec18, MAX(CASE WHEN L.Alb_iva IN (16, 18, 21) THEN L.Alb_iva ELSE 0 END) AS Por1, "
      "MAX(CASE WHEN L.Alb_iva IN (7, 8, 10) THEN L.Alb_iva ELSE 0 END) AS Por2, "
      "SUM(L.Alb_tli * L.Alb_dto / 100) AS Dto, " +
      suma("L.Alb_iva = 0 AND " + sup + " <> 0", "L.Alb_tli") +
      " AS Suplid FROM LinAlb L WHERE L.Alb_can <> 0 AND L.Alb_bas <> 0 AND L.Ejer = " + n(ejer) +
      " GROUP BY L.Ejer, L.Alb_Tipo, L.Alb_Cod) S";
  QStringList c = {"CabAlb.Alb_Cod", "CabAlb.Alb_Serie AS Serie", "CabAlb.Alb_Fec", "LinAlb.con_cod",
                   "LinAlb.Alb_can", "LinAlb.Alb_des", "LinAlb.Alb_bas", "LinAlb.Alb_dto", "LinAlb.Alb_iva",
                   "LinAlb.Alb_tli", "LinAlb.Alb_rec", "LinAlb.Alb_Sup",
                   ComunF::NombreCompletoSql(QStringLiteral("CliNom"), {}), "CabAlb.Cli_Cod AS cli_cod",
                   Direccion("'  '") + " AS CliDir",
                   db::concat({co("DirCon.Dir_cpo"), "' '", co("DirCon.Dir_pob")}) + " AS clipob",
                   "DirCon.Dir_pro AS clipro", "Clientes.Cli_Nif", "CabAlb.Alb_notas", "CabAlb.Alb_PedPor",
                   "CabAlb.Alb_Numpedido", "CabAlb.Alb_fecPed", "CabAlb.Alb_Proy", "Ent.TotEnt", "LinAlb.Alb_lin",
                   "S.Bas0", "S.Bas4", "S.Bas8", "S.Bas18", "S.Rec4", "S.Rec8", "S.Rec18", "S.Por1", "S.Por2",
                   "S.Dto", "S.Suplid", "Clientes.Cli_ban", "Clientes.Cli_cta", "Clientes.Cli_ser",
                   "Clientes.Cli_pago AS FPago", "Clientes.Cli_BEmp", "CabAlb.Alb_Matricula AS Matricula"};
  const QString t33 = "COALESCE(Clientes.Cli_pago, 0) = 33";
  c << "CASE WHEN " + t33 + " THEN " +
           db::concat({"'Transferencia: '", co("BBE.Ban_Nom"), "' - '", co("BBE.Ban_Ofi")}) + " ELSE " +
           db::concat({co("BC.Ban_Nom"), "'-'", co("BC.Ban_Ofi")}) + " END AS FormaPago";
  c << "CASE WHEN " + t33 + " THEN " + db::concat({co("BE.emp_ban"), "'-'", co("BE.emp_cta")}) + " ELSE " +
           db::concat({co("Clientes.Cli_ban"), "'-'", co("Clientes.Cli_cta")}) + " END AS CCC";
  if (conCorreo) c << "DirCon.Dir_email AS Dir_Email";
  const QString entregas =
      "(SELECT Ent_Cli, Ent_NAlb, Ent_FacEjer, SUM(Ent_Importe) AS TotEnt FROM Entregas WHERE Ent_NAlb" + rangoNum +
      " AND Ent_Cli" + rangoCli + " AND Ent_FacEjer = " + n(ejer) + " GROUP BY Ent_Cli, Ent_NAlb, Ent_FacEjer) Ent";
  const QString from =
      "((((((CabAlb INNER JOIN LinAlb ON CabAlb.Ejer = LinAlb.Ejer AND CabAlb.Alb_Tipo = LinAlb.Alb_Tipo AND "
      "CabAlb.Alb_Cod = LinAlb.Alb_Cod) INNER JOIN (Clientes " +
      ComunF::JoinDirConSql({}, QStringLiteral("C")) + ") ON CabAlb.Cli_Cod = Clientes.Cli_cod) INNER JOIN " + sumas +
      " ON S.Ejer = CabAlb.Ejer AND S.Alb_Tipo = CabAlb.Alb_Tipo AND S.Alb_Cod = CabAlb.Alb_Cod) LEFT JOIN " +
      entregas + " ON Ent.Ent_Cli = CabAlb.Cli_Cod AND Ent.Ent_NAlb = CabAlb.Alb_Cod AND Ent.Ent_FacEjer = CabAlb.Ejer)"
      " LEFT JOIN empresas.dbo.BancosE BE ON BE.emp_cod = " + n(MMain::CodEmpresa) +
      " AND BE.emp_numban = Clientes.Cli_bemp) LEFT JOIN empresas.dbo.Bancos BBE ON BBE.Ban_cod = BE.emp_ban)"
      " LEFT JOIN empresas.dbo.Bancos BC ON BC.Ban_cod = Clientes.Cli_ban";
  const QString where = " WHERE CabAlb.Alb_Cod" + rangoNum + " AND CabAlb.Cli_Cod" + rangoCli +
                        " AND CabAlb.Alb_Fec >= " + db::dateLiteral(a.fecI) + " AND CabAlb.Alb_Fec < " +
                        db::dateLiteral(a.fecF.addDays(1)) + " AND CabAlb.Alb_Tipo = " + db::quote(a.tipo) +
                        " AND CabAlb.Ejer = " + n(ejer);
  return db::createTableAs(tabla, "SELECT " + c.join(", ") + " FROM " + from + where +
                                      " ORDER BY CabAlb.Alb_Cod, LinAlb.Alb_lin");
}

std::vector<std::pair<QString, QString>> FormulasAlbaran(const QString& formato, const QString& tipo,
                                                         const QString& ocultaImportes) {
  const QString f = formato.trimmed().toUpper();
  db::Connection& c = MMain::ConexionPrincipal();
  auto rs = c.query("SELECT Empresas.emp_nom, Empresas.emp_cif, Empresas.Lop1, Empresas.emp_reg, DirCon.Dir_sig, "
                    "DirCon.Dir_dom, DirCon.dir_num, DirCon.Dir_pis, DirCon.Dir_pue, DirCon.Dir_esc, DirCon.Dir_cpo, "
                    "DirCon.Dir_pob, DirCon.Dir_tel, DirCon.Dir_fax, DirCon.Dir_pro, DirCon.Dir_email, DirCon.dir_Web, "
                    "DirCon.Dir_Pueblo FROM Empresas LEFT JOIN Rakoval.dbo.DirCon DirCon ON Empresas.emp_cif = "
                    "DirCon.Dir_Nif AND Empresas.emp_ndir = DirCon.Dir_NDir WHERE Empresas.emp_cod = ?",
                    {MMain::CodEmpresa});
  auto v = [&](int i) { return rs->eof() || rs->value(i).isNull() ? QString() : rs->value(i).toString().trimmed(); };
  QString direccion = v(4) + "  " + v(5);
  if (!v(6).isEmpty()) direccion += ", " + v(6);
  if (!v(7).isEmpty()) direccion += ", " + v(7) + "º" + v(8);
  if (!v(9).isEmpty()) direccion += "-" + v(9);
  std::vector<std::pair<QString, QString>> r = {
      {"empresa", v(0)},
      {"cif", v(1)},
      {"direccion", direccion},
      {"resto", v(10) + " - " + v(11)},
      {"tel", "TELEFONO:  " + v(12) + " -  FAX:  " + v(13)},
      {"tipo", tipo},
  };
  if (f == QLatin1String("P5") || f == QLatin1String("P4")) {
    r.push_back({"Provincia", v(14)});
    r.push_back({"LOP", v(2)});
    r.push_back({"Email", v(15)});
    r.push_back({"Web", v(16)});
    r.push_back({"Registro", v(3)});
  }
  if (f == QLatin1String("A6")) r.push_back({"Email", v(15)});
  if (f == QLatin1String("A6") || f == QLatin1String("A12")) r.push_back({"registro", v(3)});
  if (NumeroFormato(f) >= 47) r.push_back({"Pueblo", v(17)});
  r.push_back({"OcultarImportes", ocultaImportes});
  return r;
}

void ImprimeAlbaranes(const Albaranes::ArgumentosImpresion& entrada, QObject* ventana) {
  Albaranes::ArgumentosImpresion a = entrada;
  if (a.formato.trimmed().isEmpty()) a.formato = QStringLiteral("A1");
  a.formato = a.formato.trimmed();
  const bool iva = FormatoIva(a.formato);
  const bool exporta = a.salida == 3 || a.salida == 5;
  const QString tabla = TablaImpresion(a.salida);
  db::Connection& c = MMain::ConexionBDEmpresa();
  {
    db::Transaction t(c);
    if (c.tableExists(tabla)) c.execute("DROP TABLE " + tabla);
    c.execute(iva ? ConsultaAlbaranesIva(tabla, a, exporta) : ConsultaAlbaranes(tabla, a.formato, a));
    t.commit();
  }
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  for (const auto& [nombre, valor] : FormulasAlbaran(a.formato, a.tipo, a.ocultaImportes)) {
    TorRCom::AnadeAVector(MICrystal::NombresFormulas, nombre);
    TorRCom::AnadeAVector(MICrystal::ValoresFormulas, valor);
  }
  if (exporta) {
    const QString lis = db::workTable(MMain::NomEquipoLimpio, QStringLiteral("lisAlb"));
    const bool mail = a.salida == 5;
    Albaranes::VentanaExportacion()(QStringLiteral("A"), lis, "SlAlba" + a.formato + ".rpt",
                                    lis + (mail ? QStringLiteral(".Alb_cod") : QStringLiteral(".alb_cod")), mail);
    return;
  }
  MICrystal::ImprimeInforme(tabla, c, "Slalba" + a.formato + ".rpt", a.salida == 1,
                            qobject_cast<QWidget*>(ventana));
}

}  // namespace MGenFac

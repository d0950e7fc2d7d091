// Works certifications (layouts F208 and F189): one row per invoice and group
// of lines, with the quantities and totals accumulated over the client's
// certifications up to this one.

#include "invoicing/emission/Emitir.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

namespace Emitir {

namespace {

// The accumulated totals, each header summed once, in the order of the row.
const QStringList kAcumulados = {
    "BasRet", "SumBas", "fac_bas21", "fac_bas18", "fac_bas16", "fac_bas10", "fac_bas8", "fac_bas7", "fac_bas4",
    "fac_bas0", "fac_cuo21", "fac_cuo18", "fac_cuo16", "fac_cuo10", "fac_cuo8", "fac_cuo7", "fac_cuo4", "fac_Rec21",
    "fac_Rec18", "fac_Rec16", "fac_Rec10", "fac_Rec8", "fac_Rec7", "fac_Rec4", "Entregas", "TotDto", "TotRec",
    "TotRet", "TotFac"};

QString sumas() {
  QStringList s;
  s << "SUM(COALESCE(fac_br21,0) + COALESCE(fac_br18,0) + COALESCE(fac_br16,0) + COALESCE(fac_br10,0) + "
       "COALESCE(fac_br8,0) + COALESCE(fac_br7,0) + COALESCE(fac_br4,0) + COALESCE(fac_br0,0))"
    << "SUM(Fac_Bas)";
  for (const char* r : {"21", "18", "16", "10", "8", "7", "4", "0"}) s << QStringLiteral("SUM(fac_bas%1)").arg(r);
  for (const char* r : {"21", "18", "16", "10", "8", "7", "4"}) s << QStringLiteral("SUM(fac_cuo%1)").arg(r);
  for (const char* r : {"21", "18", "16", "10", "8", "7", "4"}) s << QStringLiteral("SUM(fac_rec%1)").arg(r);
  s << "SUM(Fac_Ent)" << "SUM(Fac_dto)" << "SUM(Fac_Rec)" << "SUM(Fac_Ret)" << "SUM(Fac_tot)";
  for (int i = 0; i < s.size(); ++i) s[i] += QStringLiteral(" AS a%1").arg(i);
  return s.join(", ");
}

QString valorClave(const QString& notas, const QString& clave, int minimo, int maximo) {
  const qsizetype k = notas.indexOf(clave);
  if (k < 0) return {};
  qsizetype fin = notas.indexOf(QStringLiteral("\r\n"), k);
  if (fin < 0) fin = notas.size();
  const QString trozo = notas.mid(k, fin - k);
  if (trozo.size() < minimo) return {};
  return trozo.mid(clave.size()).left(maximo).trimmed();
}

}  // namespace

QString ExtraeCampoAsterisco(const QString& texto, int campo) {
  if (texto.isEmpty() || campo <= 0) return {};
  qsizetype pos = 0;
  QString hallado;
  bool encontrado = false;
  for (int n = 0; n < campo; ++n) {
    const qsizetype a = texto.indexOf('*', pos);
    if (a < 0) return {};
    const qsizetype b = texto.indexOf('*', a + 1);
    if (b < 0) return {};
    hallado = texto.mid(a + 1, b - a - 1);
    encontrado = true;
    pos = b;
  }
  return encontrado ? hallado.left(50) : QString();
}

DatosObra DatosObraCliente(int cliente) {
  DatosObra d;
  auto rs = MMain::ConexionBDEmpresa().query(QStringLiteral("SELECT Notas FROM NotCli WHERE Cli_Cod = ?"), {cliente});
  if (rs->eof()) return d;
  const QString notas = TorRCom::TextoNoNulo(rs->value("Notas")).toUpper();
  d.obra = valorClave(notas, QStringLiteral("OBRA:"), 7, 60);
  d.promocion = valorClave(notas, QStringLiteral("PROMOCION:"), 12, 60);
  d.contrato = valorClave(notas, QStringLiteral("CONTRATO:"), 11, 20);
  bool ok = false;
  const int previas = valorClave(notas, QStringLiteral("CERTIFICACION:"), 15, 20).toInt(&ok);
  d.certificacionesPrevias = ok ? std::int16_t(previas) : std::int16_t(0);
  return d;
}

std::int16_t NumeroCertificacion(long long factura, int cliente, const QString& serie) {
  auto rs = MMain::ConexionBDEmpresa().query(
      QStringLiteral("SELECT COUNT(*) AS n FROM CabFac INNER JOIN Clientes ON Clientes.Cli_cod = CabFac.Cli_cod "
                     "WHERE CabFac.Cli_cod = ? AND CabFac.Fac_cod <= ? AND Clientes.Cli_ser = ?"),
      {cliente, factura, serie});
  return rs->eof() ? std::int16_t(0) : std::int16_t(rs->value("n").toInt());
}

std::vector<double> AcumuladoCertificaciones(long long factura, int cliente, const QString& serie) {
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT " + sumas() + " FROM CabFac WHERE Cli_cod = ? AND Serie = ? AND Fac_cod <= ?", {cliente, serie, factura});
  std::vector<double> v(kAcumulados.size(), 0.0);
  if (!rs->eof())
    for (int i = 0; i < kAcumulados.size(); ++i) v[i] = rs->value(i).toDouble();
  return v;
}

void LlenaCertificaciones(const Peticion& p, const QString& tabla) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  QString where;
  if (!p.claves.vacia()) {
    QStringList l;
    for (long long n : p.claves.numeros) l << QString::number(n);
    where = "CabFac.Fac_cod IN (" + l.join(',') + ")";
    if (!p.claves.serie.isEmpty()) where += " AND CabFac.Serie = " + db::quote(p.claves.serie);
    if (p.claves.ejercicio) where += " AND CabFac.Ejer = " + QString::number(p.claves.ejercicio);
  } else {
    const QDate f1 = QDate::fromString(p.fechaDesde.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QDate f2 = QDate::fromString(p.fechaHasta.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!f1.isValid() || !f2.isValid()) throw ErrorSeleccion(QStringLiteral("Las fechas del rango no son válidas."));
    where = QStringLiteral("CabFac.Fac_cod BETWEEN %1 AND %2")
                .arg(p.facturaDesde.trimmed().toLongLong())
                .arg(p.facturaHasta.trimmed().toLongLong());
    const QString serie = p.serie.trimmed();
    if (serie != QLatin1String("0") && !serie.isEmpty()) where += " AND CabFac.Serie = " + db::quote(serie);
    where += " AND CabFac.Fac_fec >= " + db::dateLiteral(f1) + " AND CabFac.Fac_fec < " + db::dateLiteral(f2.addDays(1));
    if (p.bancoEmpresa != 0) where += QStringLiteral(" AND Clientes.Cli_bemp = %1").arg(p.bancoEmpresa);
  }
  if (!p.claseImpresion.trimmed().isEmpty())
    where += " AND Clientes.Cli_ClaImp = " + db::quote(p.claseImpresion.trimmed());
  where += QStringLiteral(" AND S.Emp = %1").arg(MMain::CodEmpresa);

  const QString facturas =
      "SELECT CabFac.Fac_cod, CabFac.Fac_fec, CabFac.Serie, CabFac.Ejer, CabFac.Fac_ven, CabFac.Fac_Ent, "
      "CabFac.Fac_Exp, CabFac.Fac_Colab, CabFac.Cli_cod, CabFac.Fac_Bas, CabFac.fac_cuo21, CabFac.fac_cuo18, "
      "CabFac.fac_cuo16, CabFac.fac_cuo10, CabFac.fac_cuo8, CabFac.fac_cuo7, CabFac.fac_cuo4, CabFac.Fac_Ret, "
      "CabFac.Fac_tot, Clientes.Cli_Tipo, Clientes.Cli_Nif, Clientes.Cli_ban, Clientes.Cli_cta, Clientes.Cli_ser, "
      "Clientes.Cli_Ret, " +
      db::concat({"COALESCE(D.dir_ape1,'')", "' '", "COALESCE(D.dir_ape2,'')", "' '", "COALESCE(D.dir_nom,'')"}) +
      " AS Cli_Nom, D.Dir_Raz, D.Dir_sig, D.Dir_dom, D.dir_num, D.Dir_pis, D.Dir_pue, D.Dir_esc, D.Dir_cpo, "
      "D.Dir_pob, D.Dir_pro, D.Dir_tel, S.Ser_Tipo, S.Ser_Des, B.Ban_Nom, B.Ban_Ofi, B.Ban_dir, B.Ban_Pob "
      "FROM CabFac INNER JOIN Clientes ON Clientes.Cli_cod = CabFac.Cli_cod "
      "INNER JOIN Rakoval.dbo.DirCon D ON D.Dir_Nif = Clientes.Cli_Nif AND D.Dir_NDir = Clientes.Cli_NDirCli "
      "LEFT JOIN empresas.dbo.Bancos B ON B.Ban_cod = Clientes.Cli_ban "
      "INNER JOIN empresas.dbo.Series S ON S.Ser_Serie = CabFac.Serie AND S.Ejer = CabFac.Ejer WHERE " +
      where + " ORDER BY CabFac.Fac_cod, CabFac.Serie, CabFac.Ejer";

  const bool tasas = MMain::ControlTasas.toUpper() == QLatin1String("S");
  const QString sbLin = tasas ? "(COALESCE(L.Fac_bas,0) + COALESCE(L.Fac_rec,0))" : "L.Fac_bas";
  const QString stLin = tasas ? "SUM(COALESCE(L.Fac_bas,0) * COALESCE(L.Fac_can,0) + COALESCE(L.Fac_rec,0))"
                              : "SUM(L.Fac_tli)";
  const QString lineas =
      "SELECT L.Con_cod, L.Fac_des, L.Fac_dto, L.fac_iva, L.Fac_sup, " + sbLin + " AS SBLin, SUM(L.Fac_can) AS Cant, " +
      "SUM(L.Fac_cuo) AS Cuota, SUM(L.Fac_rec) AS Rec, SUM(L.Fac_cdto) AS CDto, " + stLin +
      " AS STLin, SUM(COALESCE(L.Fac_tli,0) + COALESCE(L.Fac_cuo,0) - COALESCE(L.Fac_cdto,0)) AS STLinIVA FROM LinFac L "
      "INNER JOIN CabFac C ON C.Fac_cod = L.Fac_cod AND C.Serie = L.Serie AND C.Ejer = L.Ejer WHERE C.Cli_cod = ? AND "
      "C.Serie = ? AND C.Fac_cod <= ? GROUP BY L.Con_cod, L.Fac_des, L.Fac_dto, L.fac_iva, L.Fac_sup, " +
      sbLin + " ORDER BY L.Con_cod, L.Fac_des";

  QStringList cols = {"Fac_cod", "FecFac", "Serie", "Ejer", "fac_ven", "fac_ent", "Fac_Exp", "fac_Colab", "Cli_tipo",
                      "Cli_Nif", "Cli_Nom", "Cli_Raz", "Cli_Sig", "Cli_Dom", "cli_num", "cli_pis", "cli_pue", "Cli_esc",
                      "Cli_cpo", "Cli_pob", "Cli_pro", "Cli_tel", "Cli_ban", "Cli_cta", "Cli_Ser", "Cli_ret", "Fac_dia",
                      "Fac_can", "Fac_des", "Fac_dto", "Fac_iva", "Con_Cod", "Fac_Sup", "Fac_Cuo", "Fac_rec",
                      "Fac_CDto", "BaseLin", "Totlin", "TotlinIVA"};
  cols << kAcumulados;
  cols << QStringList{"TipSerie", "DescSerie", "ban_Nom", "ban_Ofi", "ban_Dir", "ban_Pob", "NumCert", "NumCont",
                      "Promocion", "Obra", "BaseF", "CuotaF", "RetenF", "TotalF", "OrdenFila"};
  QStringList marcas;
  for (int i = 0; i < cols.size(); ++i) marcas << "?";

  db::Transaction t(c);
  auto fs = c.query(facturas);
  auto ins = c.prepare("INSERT INTO " + tabla + " (" + cols.join(", ") + ") VALUES (" + marcas.join(',') + ")");
  int orden = 0;
  auto tx = [](const QVariant& v) { return TorRCom::TextoNoNulo(v); };
  for (; !fs->eof(); fs->moveNext()) {
    const long long numero = fs->value("Fac_cod").toLongLong();
    const int cliente = fs->value("Cli_cod").toInt();
    const QString serie = fs->value("Serie").toString();
    const DatosObra obra = DatosObraCliente(cliente);
    const int cert = NumeroCertificacion(numero, cliente, serie) + obra.certificacionesPrevias;
    const std::vector<double> acum = AcumuladoCertificaciones(numero, cliente, serie);
    double cuotaF = 0;
    for (const char* r : {"21", "18", "16", "10", "8", "7", "4"}) cuotaF += fs->value(QString("fac_cuo") + r).toDouble();
    auto ls = c.query(lineas, {cliente, fs->value("Cli_ser").toString(), numero});
    for (; !ls->eof(); ls->moveNext()) {
      db::Params v{fs->value("Fac_cod"), fs->value("Fac_fec"), fs->value("Serie"), fs->value("Ejer"),
                   fs->value("Fac_ven"), fs->value("Fac_Ent"), fs->value("Fac_Exp"), fs->value("Fac_Colab"),
                   fs->value("Cli_Tipo"), fs->value("Cli_Nif"), fs->value("Cli_Nom"), fs->value("Dir_Raz"),
                   tx(fs->value("Dir_sig")), tx(fs->value("Dir_dom")), tx(fs->value("dir_num")),
                   tx(fs->value("Dir_pis")), tx(fs->value("Dir_pue")), tx(fs->value("Dir_esc")),
                   fs->value("Dir_cpo"), fs->value("Dir_pob"), fs->value("Dir_pro"), fs->value("Dir_tel"),
                   fs->value("Cli_ban"), fs->value("Cli_cta"), fs->value("Cli_ser"), fs->value("Cli_Ret"),
                   fs->value("Fac_fec"), ls->value("Cant"), ls->value("Fac_des"), ls->value("Fac_dto"),
                   ls->value("fac_iva"), ls->value("Con_cod"), ls->value("Fac_sup"), ls->value("Cuota"),
                   ls->value("Rec"), ls->value("CDto"), ls->value("SBLin"), ls->value("STLin"),
                   ls->value("STLinIVA")};
      for (double a : acum) v << a;
      v << fs->value("Ser_Tipo") << fs->value("Ser_Des") << tx(fs->value("Ban_Nom")) << tx(fs->value("Ban_Ofi"))
        << tx(fs->value("Ban_dir")) << tx(fs->value("Ban_Pob")) << cert << obra.contrato << obra.promocion
        << obra.obra << fs->value("Fac_Bas").toDouble() << cuotaF << fs->value("Fac_Ret").toDouble()
        << fs->value("Fac_tot").toDouble() << ++orden;
      ins.run(v);
    }
  }
  t.commit();
}

}  // namespace Emitir

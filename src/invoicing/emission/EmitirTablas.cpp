// Extra tables of layouts F104 (case-file notes) and F599 (client notes), the
// notes cutter, report definitions and the texts of personal layouts.

#include "invoicing/emission/Emitir.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"

namespace Emitir {

namespace {

// Invoices of the selection for the extra tables: keys, else number range,
// series ("0" = every series), dates and company bank; print class always.
QString seleccionFacturas(const Peticion& p, const QString& columnas, const QString& union_) {
  QString s = "SELECT " + columnas + " FROM CabFac INNER JOIN Clientes ON Clientes.Cli_cod = CabFac.Cli_cod " + union_ +
              " WHERE ";
  if (!p.claves.vacia()) {
    QStringList l;
    for (long long n : p.claves.numeros) l << QString::number(n);
    s += "CabFac.Fac_cod IN (" + l.join(',') + ")";
    if (!p.claves.serie.isEmpty()) s += " AND CabFac.Serie = " + db::quote(p.claves.serie);
    if (p.claves.ejercicio) s += " AND CabFac.Ejer = " + QString::number(p.claves.ejercicio);
  } else {
    const QDate f1 = QDate::fromString(p.fechaDesde.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QDate f2 = QDate::fromString(p.fechaHasta.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!f1.isValid() || !f2.isValid()) throw ErrorSeleccion(QStringLiteral("Las fechas del rango no son válidas."));
    s += QStringLiteral("CabFac.Fac_cod BETWEEN %1 AND %2")
             .arg(p.facturaDesde.trimmed().toLongLong())
             .arg(p.facturaHasta.trimmed().toLongLong());
    const QString serie = p.serie.trimmed();
    if (serie != QLatin1String("0") && !serie.isEmpty()) s += " AND CabFac.Serie = " + db::quote(serie);
    s += " AND CabFac.Fac_fec >= " + db::dateLiteral(f1) + " AND CabFac.Fac_fec < " + db::dateLiteral(f2.addDays(1));
    if (p.bancoEmpresa != 0) s += QStringLiteral(" AND Clientes.Cli_bemp = %1").arg(p.bancoEmpresa);
  }
  if (!p.claseImpresion.trimmed().isEmpty())
    s += " AND Clientes.Cli_ClaImp = " + db::quote(p.claseImpresion.trimmed());
  return s + " ORDER BY CabFac.Fac_cod, CabFac.Serie, CabFac.Ejer";
}

}  // namespace

void CreaTablaF104(db::Connection& c) {
  const QString t = Tabla(QStringLiteral("TblF104"));
  BorraTabla(c, t);
  c.execute("CREATE TABLE " + t +
            " (FacCod INT, serie NVARCHAR(2), Fac_Ejer INT, lin1 NVARCHAR(50), lin2 NVARCHAR(50), lin3 NVARCHAR(50), "
            "lin4 NVARCHAR(50), lin5 NVARCHAR(50), FacRef NVARCHAR(15), FacDes NVARCHAR(50))");
}

void CreaTablaF599(db::Connection& c) {
  const QString t = Tabla(QStringLiteral("TblF599"));
  BorraTabla(c, t);
  QString s = "CREATE TABLE " + t + " (FacCod INT, serie NVARCHAR(2), Fac_Ejer INT";
  for (int i = 1; i <= 10; ++i) s += QStringLiteral(", Tit%1 NVARCHAR(20), Lin%1 NVARCHAR(50)").arg(i);
  c.execute(s + ", FacRef NVARCHAR(1))");
}

void LlenaTablaF104(const Peticion& p) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const QString sql = seleccionFacturas(
      p, "CabFac.Fac_cod, CabFac.Serie, CabFac.Ejer, Expe.Exp_ref, Expe.Exp_des, N.Not_tex",
      "INNER JOIN Expedien Expe ON Expe.Exp_num = CabFac.Fac_Exp AND Expe.Exp_nfac = CAST(CabFac.Fac_cod AS "
      "VARCHAR(20)) AND Expe.Exp_FacEjer = CabFac.Ejer AND Expe.Exp_Serie = CabFac.Serie LEFT JOIN Notas N ON "
      "N.Exp_num = Expe.Exp_num");
  db::Transaction t(c);
  CreaTablaF104(c);
  auto rs = c.query(sql);
  auto ins = c.prepare("INSERT INTO " + Tabla(QStringLiteral("TblF104")) +
                       " (FacCod, serie, Fac_Ejer, lin1, lin2, lin3, lin4, lin5, FacRef, FacDes) VALUES "
                       "(?,?,?,?,?,?,?,?,?,?)");
  for (; !rs->eof(); rs->moveNext()) {
    const QString notas = TorRCom::TextoNoNulo(rs->value("Not_tex"));
    db::Params v{rs->value("Fac_cod"), rs->value("Serie"), rs->value("Ejer")};
    for (int i = 1; i <= 5; ++i) v << ExtraeCampoAsterisco(notas, i);
    v << TorRCom::TextoNoNulo(rs->value("Exp_ref")).left(15) << TorRCom::TextoNoNulo(rs->value("Exp_des")).left(50);
    ins.run(v);
  }
  t.commit();
}

void LlenaTablaF599(const Peticion& p) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  const QString sql = seleccionFacturas(p, "CabFac.Fac_cod, CabFac.Serie, CabFac.Ejer, N.Notas",
                                        "LEFT JOIN NotCli N ON N.Cli_Cod = CabFac.Cli_cod");
  db::Transaction t(c);
  CreaTablaF599(c);
  auto rs = c.query(sql);
  QString cols = "FacCod, serie, Fac_Ejer", marcas = "?,?,?";
  for (int i = 1; i <= 10; ++i) {
    cols += QStringLiteral(", Tit%1, Lin%1").arg(i);
    marcas += ",?,?";
  }
  auto ins = c.prepare("INSERT INTO " + Tabla(QStringLiteral("TblF599")) + " (" + cols + ", FacRef) VALUES (" +
                       marcas + ",'')");
  std::vector<QString> tit, tex;
  for (; !rs->eof(); rs->moveNext()) {
    const QString notas = TorRCom::TextoNoNulo(rs->value("Notas")).trimmed();
    if (!ParteNotas(notas, tit, tex)) continue;
    db::Params v{rs->value("Fac_cod"), rs->value("Serie"), rs->value("Ejer")};
    // Cut to the widths of the columns so that a long note never stops the emission.
    for (int i = 1; i <= 10; ++i) v << tit[i].left(20) << tex[i].left(50);
    ins.run(v);
  }
  t.commit();
}

bool ParteNotas(const QString& notas, std::vector<QString>& titulos, std::vector<QString>& textos) {
  titulos.assign(11, QString());
  textos.assign(11, QString());
  QString r = notas;
  if (!r.contains('*')) return false;
  int i = 1;
  do {
    const qsizetype p = r.indexOf('*') + 1;  // 1-based
    qsizetype e = r.indexOf(QStringLiteral("\r\n"), p) + 1;
    if (e == 0) e = r.indexOf('*', p) + 1;
    if (e == 0) e = 50;
    QString s = r.mid(p, qMax<qsizetype>(0, e - 2)).trimmed();
    s.remove(QStringLiteral("\r\n"));
    r = r.mid(e - 1);
    const qsizetype a = s.indexOf('['), b = s.indexOf(']');
    if (a >= 0 && b >= 0) {
      titulos[i] = s.mid(a + 1, qMax<qsizetype>(0, b - a - 1));
      textos[i] = s.mid(b + 1).trimmed();
    } else {
      textos[i] = s;
    }
    ++i;
  } while (r.contains('*') && i <= 10);
  return true;
}

std::int32_t GrabaInforme(const QString& base, const QString& informe, bool porDefecto) {
  db::Connection& c = db::pooled(MMain::ConexionComun);
  db::Transaction t(c);
  c.lockNumbering(QStringLiteral("informes"));
  auto rs = c.query(QStringLiteral("SELECT MAX(lin) AS m FROM informes"));
  const std::int32_t lin = (rs->eof() || rs->isNull("m")) ? 1 : rs->value("m").toInt() + 1;
  const QString sql = QStringLiteral("INSERT INTO informes (base, inf, def, lin) VALUES (?,?,?,?)");
  try {
    c.execute(sql, {base.toUpper(), informe, porDefecto ? 1 : 0, lin});
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    throw;
  }
  t.commit();
  return lin;
}

std::optional<std::pair<QString, QString>> TextosFormatoPersonal(const QString& formato) {
  if (!formato.trimmed().toUpper().startsWith('P')) return std::nullopt;
  auto rs = db::pooled(MMain::ConexionEmpresas)
                .query(QStringLiteral("SELECT TextoRegistro, TextoLopd FROM formatos WHERE CodEmp = ? AND Apli = 'F' "
                                      "AND Formato = ?"),
                       {QString::number(MMain::CodEmpresa), formato.trimmed()});
  if (rs->eof()) return std::make_pair(QString(), QString());
  QString lop = TorRCom::TextoNoNulo(rs->value("TextoLopd"));
  while (lop.startsWith(' ')) lop.remove(0, 1);
  return std::make_pair(TorRCom::TextoNoNulo(rs->value("TextoRegistro")), lop);
}

}  // namespace Emitir

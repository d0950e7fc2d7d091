#include "collections/remesas/FrmsopmarLogica.h"

#include "collections/Enganches.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/TorRCom.h"
#include "reports/Report.h"
#include "ui/binding/ModCtrl1.h"

#include <QFileInfo>

namespace remesas {

namespace {
db::Connection& empresa() { return MMain::ConexionBDEmpresa(); }

// The columns of a line, as the history keeps them.
const QString kColumnas = QStringLiteral(
    "Serie, sop_reg, sop_pre, sop_cli, sop_nom, sop_ban, sop_cta, sop_pts, sop_f01, sop_f02, sop_fac, sop_op1, "
    "sop_op2, sop_op3, sop_op4, sop_op5, sop_ent, sop_bemp, sop_ctab, sop_fec, Sop_Mar, Sop_c1, Sop_n1, Sop_CodCli, "
    "Sop_Lin, Sop_Agrup, Sop_NumFac, Sop_PorAgente, Ibancli, Biccli, Ibanemp, FVenci");
}  // namespace

const std::vector<ColumnaApunte>& ColumnasApuntes() {
  static const std::vector<ColumnaApunte> c = {
      {"Cli", "Sop_cli", "####", "Sop_cli, sop_f02"},
      {"Nombre", "Nom", "", "Nom, sop_f02"},
      {"Duderea", "NumFac", "", "NumFac, sop_f02"},
      {"Ser", "Serie", "", "Serie, sop_f02"},
      {"Importe", "Im", "###,###,##0.00", "Im, sop_f02"},
      {"Banco cliente", "sop_ban", "", "sop_ban, sop_f02"},
      {"Cuenta cliente", "sop_cta", "", "sop_cta, sop_f02"},
      {"Iban cliente", "ibancli", "", "ibancli, sop_f02"},
      {"Tipo", "sop_c1", "", "sop_c1, sop_f02"},
      {"M", "sop_mar", "", "sop_mar, sop_f02"},
      {"sop_f02", "sop_f02", "", "sop_f02"},
  };
  return c;
}

const std::vector<TipoAdeudo>& TiposAdeudo() {
  static const std::vector<TipoAdeudo> t = {
      {"FRST", "Primer adeudo de una serie de adeudos recurrentes (FRST)"},
      {"FNAL", "Ultimo adeudo de una serie de adeudos recurrentes (FNAL)"},
      {"RCUR", "Adeudo recurrente sin ser ni el primero ni el último    (RCUR)"},
      {"OOFF", "Operación con un único pago (OOFF)"},
  };
  return t;
}

namespace FrmsopmarLogica {

QString MarcaFiltro(int opcion) {
  switch (opcion) {
    case 0: return QStringLiteral("P");
    case 1: return QStringLiteral("L");
    case 2: return QStringLiteral("D");
    default: return QStringLiteral("T");
  }
}

QString OrdenReferencia() { return QStringLiteral("sop_f02"); }

QString SentenciaApuntes(const QString& marca, const QString& orden, db::Params& v) {
  QString s = QStringLiteral(
      "SELECT sop_codcli AS Sop_cli, LEFT(sop_nom, 30) AS Nom, ibancli, ibanemp, LTRIM(RTRIM(Sop_NumFac)) AS NumFac, "
      "CAST(sop_pts AS FLOAT) / 100 AS Im, sop_bemp, sop_ctab, sop_mar, Sop_Ban, Sop_Cta, Sop_c1, sop_f02, Sop_CodCli, "
      "Sop_Lin, Serie, Sop_PorAgente FROM soporte ");
  if (marca == QLatin1String("P") || marca == QLatin1String("L") || marca == QLatin1String("D")) {
    s += QStringLiteral("WHERE sop_mar = ? ");
    v << marca;
  }
  return s + QStringLiteral("ORDER BY ") + (orden.isEmpty() ? OrdenReferencia() : orden);
}

QString TextoTotal(double total) {
  for (const ColumnaApunte& c : ColumnasApuntes())
    if (c.campo == QLatin1String("Im")) return reports::formatValue(total, c.formato);
  return reports::formatValue(total, QStringLiteral("###,###,##0.00"));
}

double CalculaTotal(const QString& marca) {
  QString s = QStringLiteral("SELECT SUM(CAST(sop_pts AS FLOAT)) / 100 FROM soporte");
  db::Params v;
  if (marca != QLatin1String("T")) {
    s += QStringLiteral(" WHERE sop_mar = ?");
    v << marca;
  }
  const auto rs = empresa().query(s, v);
  return rs->eof() ? 0 : TorRCom::NumeroNoNulo(rs->value(0)).toDouble();
}

QString EtiquetaCuenta(const QString& ibanemp, const QString& bemp, const QString& ctab) {
  return QStringLiteral("Iban abono.: ") + ibanemp + QStringLiteral(" (") + bemp + QLatin1Char(' ') + ctab +
         QLatin1Char(')');
}

QString MarcaApunte(std::int32_t linea, const QString& marca, const QVariant& mostrada) {
  db::Record leida;
  if (mostrada.isValid()) leida = {{QStringLiteral("sop_mar"), mostrada}};
  db::RecordSave r =
      db::saveRecord(empresa(), {QStringLiteral("soporte"), QStringLiteral("Sop_Lin = ?"), {linea}}, leida,
                     {{QStringLiteral("sop_mar"), marca}});
  // The mark as the list's heading names it.
  r.conflicts = db::captionsOf(r.conflicts, {{QStringLiteral("sop_mar"), QStringLiteral("M")}});
  return ModCtrl1::TextoRechazo("El apunte " + QString::number(linea) + " del soporte", r);
}

int FilaTrasMarcar(const QStringList& referencias, const QString& marcada) {
  if (referencias.isEmpty()) return -1;
  const long long m = marcada.trimmed().toLongLong();
  for (int i = 0; i < referencias.size(); ++i)
    if (referencias.at(i).trimmed().toLongLong() >= m) return i;
  return 0;
}

void GrabaTipoAdeudo(const QString& codigo, std::int32_t cliente, const QString& referencia) {
  empresa().execute(QStringLiteral("UPDATE soporte SET Sop_c1 = ? WHERE sop_codcli = ? AND sop_f02 = ?"),
                    {codigo, cliente, referencia});
}

void BorraApunte(std::int32_t linea) {
  db::Connection& c = empresa();
  db::Transaction t(c);
  c.lockNumbering(QStringLiteral("Soporte"));
  DevuelveDudereas(c, linea);
  c.execute(QStringLiteral("DELETE FROM soporte WHERE Sop_Lin = ?"), {linea});
  c.execute(QStringLiteral("DELETE FROM SoporteAgr WHERE Fac_LinSop = ?"), {linea});
  c.execute(QStringLiteral("UPDATE CabFac SET Fac_LinSop = 0 WHERE Fac_LinSop = ?"), {linea});
  t.commit();
}

QString SentenciaHistorico() {
  const int ejercicio = MMain::Ejercicio.trimmed().toInt();
  return QStringLiteral("SELECT Soporte, Orden, Fecha, ") +
         ModSQL::RedondeoSql(QStringLiteral("SUM(CAST(sop_pts AS FLOAT)) / 100"), 2) +
         QStringLiteral(" AS Total FROM SoporteHist WHERE YEAR(Fecha) = ") +
         QString::number(ejercicio) +
         QStringLiteral(" GROUP BY Soporte, Orden, Fecha ORDER BY Fecha DESC, Soporte, Orden");
}

QDate FechaElegida(const QString& texto) {
  const QString t = texto.trimmed().left(10);
  QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
  return d;
}

bool RestauraHistorico(const RemesaHistorica& r) {
  if (!r.fecha.isValid()) return false;
  db::Connection& c = empresa();
  db::Transaction t(c);
  c.lockNumbering(QStringLiteral("Soporte"));
  const db::Params clave{r.soporte, r.orden, r.fecha};
  const QString donde = QStringLiteral(" WHERE Soporte = ? AND Orden = ? AND Fecha = ?");
  // A remittance the history no longer holds leaves the preparation alone.
  if (c.query("SELECT COUNT(*) FROM SoporteHist" + donde, clave)->value(0).toInt() == 0) return false;
  DevuelveDudereas(c, 0);
  c.execute(QStringLiteral("DELETE FROM soporte"));
  c.execute(QStringLiteral("DELETE FROM SoporteAgr"));
  c.execute("INSERT INTO soporte (" + kColumnas + ") SELECT " + kColumnas + " FROM SoporteHist" + donde, clave);
  c.execute("INSERT INTO SoporteAgr (Serie, Ejer, Fac_cod, Fac_LinSop) SELECT Serie, Ejer, Fac_cod, Fac_LinSop "
            "FROM SoporteHistAgr" + donde,
            clave);
  c.execute(QStringLiteral("UPDATE CabFac SET Fac_LinSop = 0 WHERE Fac_LinSop <> 0"));
  // Every invoice of the remittance has its row (single-invoice lines too).
  c.execute(QStringLiteral("UPDATE CabFac SET Fac_LinSop = (SELECT MAX(a.Fac_LinSop) FROM SoporteAgr a WHERE "
                           "a.Serie = CabFac.Serie AND a.Fac_cod = CabFac.Fac_cod AND a.Ejer = CabFac.Ejer) "
                           "WHERE EXISTS (SELECT 1 FROM SoporteAgr a WHERE a.Serie = CabFac.Serie AND "
                           "a.Fac_cod = CabFac.Fac_cod AND a.Ejer = CabFac.Ejer)"));
  // The restored lines debit their invoices again: they are paid as the build
  // leaves them, also those the discarded preparation held and gave back
  // above, so that no later build takes them a second time.
  if (MMain::DudereaDebito != QLatin1String("D")) {
    const auto cambian = c.query(QStringLiteral(
        "SELECT Fac_cod, Serie, Ejer FROM CabFac WHERE Fac_LinSop <> 0 AND COALESCE(Fac_est, '') <> 'PAGADA'"));
    for (; !cambian->eof(); cambian->moveNext())
      collections::AvisaDudereaCambiada(c, cambian->value(0).toInt(), cambian->value(1).toString(),
                           std::int16_t(cambian->value(2).toInt()));
    c.execute(QStringLiteral("UPDATE CabFac SET Fac_est = 'PAGADA' WHERE Fac_LinSop <> 0"));
  }
  t.commit();
  return true;
}

int NumeroErrorFichero(const QString& ruta) {
  const QFileInfo f(ruta);
  if (!f.exists()) return 52;
  if (!f.isReadable()) return 70;
  return 75;
}

QString MensajeErrorFichero(int numero, const QString& descripcion) {
  if (numero == 52) return QStringLiteral("Inserte el disco en la unidad:");
  return QStringLiteral("Error: ") + QString::number(numero) + QLatin1Char('\n') + descripcion;
}

}  // namespace FrmsopmarLogica

void DevuelveDudereas(db::Connection& c, std::int32_t linea) {
  const auto& recalcula = collections::Ganchos().RecalculaEstadoPago;
  if (!recalcula) return;
  QString s = QStringLiteral(
      "SELECT CabFac.Fac_cod, CabFac.Serie, CabFac.Ejer FROM CabFac INNER JOIN Soporte ON CabFac.Fac_LinSop = "
      "Soporte.Sop_Lin WHERE CabFac.Fac_LinSop <> 0 AND COALESCE(Soporte.Sop_Mar,'') <> 'L' "
      "AND CabFac.Fac_est = 'PAGADA'");
  db::Params v;
  if (linea != 0) {
    s += QStringLiteral(" AND Soporte.Sop_Lin = ?");
    v << linea;
  }
  struct Clave {
    std::int32_t n;
    QString s;
    std::int16_t e;
  };
  std::vector<Clave> claves;
  {
    const auto rs = c.query(s, v);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
      claves.push_back({rs->value(0).toInt(), TorRCom::TextoNoNulo(rs->value(1)),
                        static_cast<std::int16_t>(rs->value(2).toInt())});
  }
  for (const Clave& k : claves) recalcula(k.n, k.s, k.e);
}

}  // namespace remesas

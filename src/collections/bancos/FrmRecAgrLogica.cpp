#include "collections/bancos/FrmRecAgrLogica.h"
#include "db/Importes.h"

#include "collections/Enganches.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

#include <cmath>

namespace collections {

namespace {
db::Connection& bd() { return MMain::ConexionBDEmpresa(); }
const QString kPrefijo = QStringLiteral("SUS ZERORIVU Nº: ");
const QString kSeparador = QStringLiteral(" - ");
bool enBlanco(const QString& s) { return s.trimmed().isEmpty(); }
QString quitaSeparador(QString s) {
  if (s.endsWith(kSeparador)) s.chop(kSeparador.size());
  return s.leftJustified(40, QLatin1Char(' '), true);
}
QString noNulo(const QString& s) { return s.isEmpty() ? QStringLiteral("0") : s; }
}  // namespace

QString FrmRecAgrLogica::Sentencia() const {
  return "SELECT C.Fac_cod, C.fac_fec, fac_tot, S.fac_LinSop, Cli_Cod, Fac_Ent as Entregas, C.Serie, C.Ejer" +
         QString(porAgente_ ? ", Fac_Colab" : "") +
         " FROM CabFac C Inner Join SoporteAgr S On c.Serie=S.Serie and C.Ejer=S.Ejer And C.Fac_Cod =S.Fac_Cod "
         "Where S.fac_LinSop = ? And " +
         columnaCodigo() + " = ? ORDER BY C.Fac_cod, C.fac_fec";
}

double FrmRecAgrLogica::Total() const {
  double total = 0;
  for (auto rs = bd().query(Sentencia(), Parametros()); !rs->eof(); rs->moveNext())
    total += TorRCom::NumeroNoNulo(rs->value("fac_tot")).toDouble() -
             TorRCom::NumeroNoNulo(rs->value("Entregas")).toDouble();
  return total;
}

std::array<QString, 15> FrmRecAgrLogica::LineasConcepto(const QStringList& numeros) {
  std::array<QString, 15> l;
  l.fill(QString(40, QLatin1Char(' ')));
  int cur = 1;
  for (const QString& n : numeros) {
    while (cur <= 15) {
      QString& linea = l[cur - 1];
      if ((cur == 1 || cur == 4 || cur == 7 || cur == 10) && enBlanco(linea)) linea = kPrefijo;
      const QString texto = enBlanco(linea) ? QString() : linea;
      if ((texto + n + kSeparador).size() > 40) {
        linea = quitaSeparador(texto);
        ++cur;
        continue;
      }
      linea = texto + n + kSeparador;
      break;
    }
  }
  cur = std::min(cur, 15);
  l[cur - 1] = quitaSeparador(enBlanco(l[cur - 1]) ? QString() : l[cur - 1]);
  return l;
}

bool FrmRecAgrLogica::CalculaLinea(LineaAgrupada& l) const {
  const QString codigo = QString::number(codCli_);
  auto deudor = bd().query("Select Cli_cod, " + ComunF::NombreCompletoSql("cli_nom", QString()) +
                               ", Cli_nif, Cli_Ban, Cli_Cta From Clientes " +
                               ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
                               " WHERE cli_cta <> '' and Cli_cod = ?",
                           {codCli_});
  if (deudor->eof()) return false;
  auto linea = bd().query(QStringLiteral("Select sop_pre, sop_fac, sop_f02 from Soporte WHERE Sop_CodCli = ? AND "
                                         "Sop_lin = ?"),
                          {codCli_, numLin_});
  if (linea->eof()) return false;
  const QString pre = TorRCom::TextoNoNulo(linea->value("sop_pre"));
  const QString referencia = (QString(12, QLatin1Char('0')) + codigo.trimmed()).right(12);
  const auto registro = [&](int k, const QString& c1, const QString& c2, const QString& c3) {
    return "568" + QString::number(k) + pre + referencia + c1 + c2 + c3 + QString(13, QLatin1Char(' ')) + ".";
  };
  const QString blanco(40, QLatin1Char(' '));
  l.op.fill(QStringLiteral("0"));
  if (!TorRCom::TextoNoNulo(linea->value("sop_fac")).startsWith(QLatin1Char('0')))
    l.op[0] = registro(1, blanco, blanco, blanco);

  // Payments on account count for the invoice of their own series and year.
  QStringList numeros;
  double importe = 0;
  auto fac = bd().query("SELECT CabFac.Serie, CabFac.Ejer, Fac_cod, fac_tot, Sum(Ent_Importe) AS TotEnt FROM CabFac "
                        "LEFT JOIN Entregas ON CabFac.Fac_cod = Entregas.Ent_Fac and "
                        "CabFac.Serie=Entregas.ent_facser and cabfac.ejer=entregas.ent_facejer "
                        "Where Fac_LinSop = ? AND " +
                            columnaCodigo() +
                            " = ? GROUP BY CabFac.Serie, CabFac.Ejer, Fac_cod, fac_tot Order by Fac_cod, CabFac.Serie",
                        {numLin_, codCli_});
  QString ultima = QStringLiteral("0");
  for (; !fac->eof(); fac->moveNext()) {
    ultima = QString::number(fac->value("Fac_cod").toLongLong());
    numeros << ultima;
    importe += TorRCom::NumeroNoNulo(fac->value("fac_tot")).toDouble() -
               TorRCom::NumeroNoNulo(fac->value("TotEnt")).toDouble();
  }
  const auto conceptos = LineasConcepto(numeros);
  if (numeros.size() > 1) {
    l.numFac = QStringLiteral("AGRUPADO");
    l.agrup = QStringLiteral("S");
    l.sopF02 = TorRCom::TextoNoNulo(linea->value("sop_f02"));
  } else {
    l.numFac = ultima;
    l.agrup = QStringLiteral("N");
    l.sopF02 = ultima.rightJustified(10, QLatin1Char(' '));
  }
  for (int k = 1; k <= 4; ++k)
    if (!enBlanco(conceptos[3 * k - 3]))
      l.op[k - 1] = registro(k, conceptos[3 * k - 3], conceptos[3 * k - 2], conceptos[3 * k - 1]);
  l.op[4] = QStringLiteral("0");
  const long long centimos = db::importes::centimos(importe);
  l.sopPts = QString::number(centimos).rightJustified(10, QLatin1Char('0'));
  return true;
}

bool FrmRecAgrLogica::QuitaRecibo(const QString& serie, std::int32_t ejer, std::int32_t facCod) {
  if (seam::message(QStringLiteral("¿Está seguro de eliminar el recibo del soporte?"), 4 + 64 + 256,
                    MMain::TituloAplicacion) != seam::Yes)
    return false;
  db::Connection& c = bd();
  {
    db::Transaction t(c);
    c.execute("Update CabFac Set fac_LinSop = 0 WHERE Fac_cod = ? And Serie = ? And Ejer = ? And " + columnaCodigo() +
                  " = ? And Fac_LinSop = ?",
              {facCod, serie, ejer, codCli_, numLin_});
    c.execute(QStringLiteral("Delete From SoporteAgr Where Serie = ? And Fac_cod = ? And Fac_LinSop = ? And Ejer = ?"),
              {serie, facCod, numLin_, ejer});
    // Out of a line not yet written to a bank file, the invoice the build
    // marked paid owes again, so a later remittance can take it.
    const auto& recalcula = Ganchos().RecalculaEstadoPago;
    if (recalcula &&
        c.query(QStringLiteral("SELECT COUNT(*) FROM CabFac WHERE Fac_cod = ? AND Serie = ? AND Ejer = ? AND "
                               "Fac_est = 'PAGADA' AND NOT EXISTS (SELECT 1 FROM Soporte WHERE Sop_Lin = ? AND "
                               "COALESCE(Sop_Mar,'') = 'L')"),
                {facCod, serie, ejer, numLin_})
                ->value(0)
                .toInt() > 0)
      recalcula(facCod, serie, static_cast<std::int16_t>(ejer));
    LineaAgrupada l;
    if (CalculaLinea(l)) {
      c.execute(QStringLiteral("UPDATE soporte SET sop_f02 = ?, sop_pts = ?, sop_NumFac = ?, sop_op1 = ?, "
                               "sop_op2 = ?, sop_op3 = ?, sop_op4 = ?, sop_op5 = ?, sop_agrup = ? Where sop_Lin = ?"),
                {noNulo(l.sopF02), noNulo(l.sopPts), l.numFac, noNulo(l.op[0]), noNulo(l.op[1]), noNulo(l.op[2]),
                 noNulo(l.op[3]), noNulo(l.op[4]), l.agrup, numLin_});
      t.commit();
      return true;
    }
  }
  seam::message(QStringLiteral("Error al quitar la duderea, vuelva a generar el soporte"), 64,
                MMain::TituloAplicacion);
  return false;
}

}  // namespace collections

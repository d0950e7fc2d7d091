// Collection-state desk: see FrmctrfacLogica.h.

#include "invoicing/state/FrmctrfacLogica.h"
#include "collections/Enganches.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/RutComu.h"
#include "ui/dialogs/ModMsgBox.h"

namespace Ctrfac {

namespace {
db::Connection& empresa() { return MMain::ConexionBDEmpresa(); }
// The insert of the returned collection failed: the line number may have been
// taken meanwhile by a writer outside the numbering lock.
struct LineaOcupada {
  db::Error error;
};
bool anulaCobro(const ClaveFactura& clave, const QDate& hoy);
}  // namespace

QString SqlControl(bool todos) {
  QString interior =
      "SELECT CabFac.Fac_cod, CabFac.serie, CabFac.Fac_est, "
      "CASE WHEN COALESCE(CabFac.fac_Estcon, '') = '' THEN 'N' ELSE CabFac.fac_Estcon END AS fac_Estcon, "
      "CASE WHEN COALESCE(CabFac.Fac_EstCGtos, '') = '' THEN 'N' ELSE CabFac.Fac_EstCGtos END AS Fac_EstCGtos, " +
      ComunF::NombreCompletoSql(QStringLiteral("Cli_nom"), QString()) +
      ", CabFac.fac_fec, CabFac.fac_tot, CabFac.fac_ent, CabFac.Cli_cod, "
      "CabFac.Fac_tot - CabFac.fac_ent AS Total, CabFac.Ejer, CabFac.Fac_RegId "
      "FROM CabFac INNER JOIN Clientes ON CabFac.Cli_cod = Clientes.Cli_cod " +
      ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
      "INNER JOIN empresas.dbo.series ON series.Ser_Serie = CabFac.serie AND series.ejer = CabFac.ejer "
      "WHERE CabFac.fac_est <> ''";
  if (!todos) interior += " AND CabFac.ejer = " + QString::number(MMain::Ejercicio.toInt());
  interior += " AND COALESCE(series.Ser_Tipo, '') <> 'P' AND series.emp = " + QString::number(MMain::CodEmpresa);
  return "SELECT Fac_cod, serie, Fac_est, fac_Estcon, Fac_EstCGtos, Cli_nom, fac_fec, fac_ent, fac_tot, Cli_cod, "
         "Total, Ejer, Fac_RegId FROM (" +
         interior + ") AS Control ORDER BY Fac_cod, serie, Ejer";
}

const std::vector<ColumnaControl>& ColumnasControl() {
  static const std::vector<ColumnaControl> c = {
      {"fac_cod", "N.Fac."},        {"serie", "Ser"},        {"fac_est", "Estado"},
      {"Fac_Estcon", "C/I"},        {"Fac_EstCGtos", "C/G"}, {"cli_nom", "Nombre Cliente"},
      {"fac_fec", "Fecha"},         {"Fac_ent", "Entregas"}, {"Fac_tot", "Importe"},
      {"Total", "TOTAL"}};
  return c;
}

QString EstadoDeLetra(const QString& letra) {
  const QString l = letra.trimmed().toUpper();
  if (l == QLatin1String("P")) return QStringLiteral("PAGADA");
  if (l == QLatin1String("D")) return QStringLiteral("DEBIDA");
  if (l == QLatin1String("T")) return QStringLiteral("DEVUELTA");
  return {};
}

QString EstadoDeLetraRango(const QString& letra) {
  const QString l = letra.trimmed().toUpper();
  if (l == QLatin1String("P")) return QStringLiteral("PAGADA");
  if (l == QLatin1String("D")) return QStringLiteral("DEBIDA");
  return QStringLiteral("DEVUELTA");
}

Cambio CambiaEstado(const FilaEstado& fila, const QString& letra) {
  // The grid may be old: another workstation may have added payments or
  // changed the state since; the rules go by what the invoice holds now.
  QString actual = fila.estado.trimmed();
  double entregas = fila.entregas;
  const auto rs = empresa().query("SELECT Fac_est, fac_ent FROM CabFac WHERE Fac_cod = ? AND serie = ? AND ejer = ?",
                                  {fila.clave.numero, fila.clave.serie, int(fila.clave.ejer)});
  if (!rs->eof()) {
    actual = rs->value(0).toString().trimmed();
    entregas = TorRCom::NumeroNoNulo(rs->value(1)).toDouble();
  }
  if (entregas != 0 && actual != QLatin1String("PAGADA")) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("Esta duderea tiene entregas a cuenta.\nSólo puede cambiar su "
                                                "estado Añadiendo o Borrando entregas."),
                              64);
    return Cambio::ConEntregas;
  }
  if (actual == QLatin1String("ENTREGA")) {
    ModMsgBox::MuestraMensaje(QStringLiteral("A las entregas a cuenta no se les puede cambiar el estado"), 64);
    return Cambio::EsEntrega;
  }
  const QString nuevo = EstadoDeLetra(letra);
  if (nuevo.isEmpty()) return Cambio::LetraNoValida;
  // The returned collection, its state and the new state go together; the
  // line number is taken again when another writer got it first.
  for (int intento = 1;; ++intento) {
    try {
      db::Transaction t(empresa());
      if (nuevo == QLatin1String("DEVUELTA")) anulaCobro(fila.clave, QDate::currentDate());
      empresa().execute("UPDATE CabFac SET Fac_est = ? WHERE Fac_cod = ? AND serie = ? AND ejer = ?",
                        {nuevo, fila.clave.numero, fila.clave.serie, int(fila.clave.ejer)});
      collections::AvisaDudereaCambiada(empresa(), fila.clave.numero, fila.clave.serie, fila.clave.ejer);
      t.commit();
      return Cambio::Hecho;
    } catch (const LineaOcupada& e) {
      if (intento == 3) throw e.error;
    }
  }
}

bool AnulaCobroBanco(const ClaveFactura& clave, const QDate& hoy) {
  try {
    db::NestedTransaction t(empresa());
    const bool hecho = anulaCobro(clave, hoy);
    t.commit();
    return hecho;
  } catch (const LineaOcupada& e) {
    throw e.error;
  }
}

namespace {
bool anulaCobro(const ClaveFactura& clave, const QDate& hoy) {
  db::Connection& c = empresa();
  // The invoice's lock first: a second workstation returning the same
  // invoice waits here and then finds the negative copy as the newest bank
  // entry, so the collection is undone once.
  c.execute("UPDATE CabFac SET Fac_est = Fac_est WHERE Fac_cod = ? AND serie = ? AND ejer = ?",
            {clave.numero, clave.serie, int(clave.ejer)});
  const auto rs = c.query(
      "SELECT CabFac.Fac_Tot, Entregas.Ent_Lin, Entregas.Ent_Cli, Entregas.Ent_ET, Entregas.Ent_CEmp, "
      "Entregas.Lin_car, Entregas.Ent_NAlb, Entregas.Ent_Importe FROM CabFac INNER JOIN Entregas ON "
      "Entregas.Ent_Fac = CabFac.Fac_cod AND Entregas.Ent_FacSer = CabFac.serie AND Entregas.Ent_FacEjer = "
      "CabFac.ejer WHERE CabFac.Fac_cod = ? AND CabFac.serie = ? AND CabFac.ejer = ? AND Entregas.Ent_ET = 'B' "
      "ORDER BY Entregas.Ent_Lin DESC",
      {clave.numero, clave.serie, int(clave.ejer)});
  if (rs->eof()) return false;
  const double total = TorRCom::NumeroNoNulo(rs->value("Fac_Tot")).toDouble();
  // Only the newest bank entry counts, and only when it collected the whole total.
  if (total == 0 || TorRCom::NumeroNoNulo(rs->value("Ent_Importe")).toDouble() != total) return false;
  const QString lin = ModSQL::SiguienteCodigo(c, QStringLiteral("Entregas"), QStringLiteral("Ent_Lin"), QString());
  try {
    (void)c.execute("INSERT INTO Entregas (Ent_Lin, Ent_Exp, Ent_FacSer, Ent_FacEjer, Ent_Fac, Ent_Cli, Ent_Importe, "
            "Ent_Fecha, Ent_Caja, Ent_CtaCtb, Ent_ET, Ent_CEmp, Lin_car, Ent_NAlb) "
            "VALUES (?, 0, ?, ?, ?, ?, ?, ?, 'N', 'N', ?, ?, ?, ?)",
            {lin.toLongLong(), clave.serie, int(clave.ejer), clave.numero, rs->value("Ent_Cli"), -total, hoy,
             rs->value("Ent_ET"), rs->value("Ent_CEmp"), rs->value("Lin_car"), rs->value("Ent_NAlb")})
        .rows();  // read here: a line number taken meanwhile is told as such
  } catch (const db::Error& e) {
    throw LineaOcupada{e};
  }
  RutComu::ActualizaEstadoPago(clave.numero, clave.serie, clave.ejer, total, -total, QStringLiteral("PAGADA"));
  return true;
}
}  // namespace

int EstadoPorRangos(std::int32_t desde, std::int32_t hasta, const QDate& fec1, const QDate& fec2,
                    const QString& estado) {
  db::Transaction t(empresa());
  const QString rango =
      " WHERE Fac_cod >= ? AND Fac_cod <= ? AND fac_fec >= ? AND fac_fec < ? AND COALESCE(Fac_est, '') <> "
      "'ENTREGA' AND (COALESCE(fac_ent, 0) = 0 OR COALESCE(Fac_est, '') = 'PAGADA')";
  // The invoices whose state this changes, read under the write lock.
  const auto cambian = empresa().query("SELECT Fac_cod, Serie, Ejer FROM CabFac" + rango + " AND COALESCE(Fac_est, '') <> ?",
                                       {desde, hasta, fec1, fec2.addDays(1), estado});
  for (; !cambian->eof(); cambian->moveNext())
    collections::AvisaDudereaCambiada(empresa(), cambian->value(0).toInt(), cambian->value(1).toString(),
                                      std::int16_t(cambian->value(2).toInt()));
  const int n = empresa().execute("UPDATE CabFac SET Fac_est = ?" + rango, {estado, desde, hasta, fec1, fec2.addDays(1)});
  t.commit();
  return n;
}

int FilaDe(const std::vector<ClaveFactura>& filas, const ClaveFactura& recordada) {
  for (size_t i = 0; i < filas.size(); ++i)
    if (filas[i] == recordada) return int(i);
  for (size_t i = 0; i < filas.size(); ++i)
    if (filas[i].numero == recordada.numero) return int(i);
  return -1;
}

QStringList OpcionesMenuEstado(const QString& estado) {
  const QString e = estado.trimmed();
  QString oculta = QStringLiteral("Pagada");
  if (e == QLatin1String("DEBIDA")) oculta = QStringLiteral("Debida");
  if (e == QLatin1String("DEVUELTA")) oculta = QStringLiteral("Devuelta");
  QStringList r = {QStringLiteral("Pagada"), QStringLiteral("Debida"), QStringLiteral("Devuelta")};
  r.removeAll(oculta);
  return r;
}

}  // namespace Ctrfac

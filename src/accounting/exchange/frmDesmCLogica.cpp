#include "accounting/exchange/frmDesmCLogica.h"

#include "accounting/exchange/EnganchesEnlace.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "startup/Claves.h"

namespace {

QString fecha(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QDate lee(const QString& t) {
  const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : db::emptyDate();
}
std::int32_t numero(const QString& t) {
  bool ok = false;
  const std::int32_t n = t.trimmed().toInt(&ok);
  return ok ? n : 0;
}

}  // namespace

void frmDesmCLogica::ParametrosPorDefecto() {
  const QDate hoy = Hoy();
  P.txtFecI = fecha(TorRCom::PrimerDiaMes(hoy));
  P.txtFecF = fecha(TorRCom::UltimoDiaMes(hoy));
  P.txtNFacI = QStringLiteral("0");
  P.txtNfacF = QStringLiteral("999999");
  P.txtSerI = QStringLiteral("00");
  P.txtSerF = QStringLiteral("ZZ");
}

bool frmDesmCLogica::ValidaCampo(int campo, bool todos) {
  for (int i = 1; i <= 2; ++i) {
    if (campo != i && !todos) continue;
    QString& serie = i == 1 ? P.txtSerI : P.txtSerF;
    if (!serie.isEmpty()) continue;
    if (EligeSerie) serie = EligeSerie(serie);
    if (serie.isEmpty()) {
      serie = i == 1 ? QStringLiteral("00") : QStringLiteral("ZZ");
      P.Foco = i == 1 ? QStringLiteral("txtSerI") : QStringLiteral("txtSerF");
      return false;
    }
  }
  return true;
}

bool frmDesmCLogica::Desmarca() {
  if (!ValidaCampo(0, true)) return false;
  const bool clave =
      PideClave ? PideClave()
                : Claves::PedirClaveBorrado(QStringLiteral("Teclee la clave de borrado"), QStringLiteral("Desmarcado"));
  if (clave) {
    MMain::ConexionBDEmpresa().execute(
        "UPDATE CabFac SET Fac_EstCon = 'N', Fac_EstCGtos = CASE WHEN Fac_EstCGtos = 'T' THEN 'G' ELSE '' END "
        "WHERE Serie >= ? AND Serie <= ? AND fac_cod >= ? AND fac_cod <= ? AND fac_fec >= ? AND fac_fec < ?",
        {P.txtSerI, P.txtSerF, numero(P.txtNFacI), numero(P.txtNfacF), lee(P.txtFecI), lee(P.txtFecF).addDays(1)});
  }
  if (enlace::Ganchos().RestauraControl) enlace::Ganchos().RestauraControl();
  return true;
}

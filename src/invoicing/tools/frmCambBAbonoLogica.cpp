// Payment bank of a range of invoices: see frmCambBAbonoLogica.h.

#include "invoicing/tools/frmCambBAbonoLogica.h"

#include "foundation/Estado.h"
#include "ui/dialogs/ModMsgBox.h"

namespace CambBAbono {

bool ValidaSerie(QString& serie, const QString& porDefecto, const std::function<QString()>& elige) {
  if (!serie.trimmed().isEmpty()) return true;
  if (elige) serie = elige().trimmed();
  if (!serie.isEmpty() && serie != QLatin1String("-1")) return true;
  serie = porDefecto;
  return false;
}

QString NumeroBanco(const QString& entrada) { return entrada.section(QLatin1Char('-'), 0, 0).trimmed(); }

QString ValidaNumeros(double inicial, double final_, const QString& entradaBanco) {
  if (inicial > final_) {
    ModMsgBox::MuestraMensaje(QStringLiteral("La duderea inicial no puede ser mayor que la final."), 64);
    return QStringLiteral("Txttra2");
  }
  if (entradaBanco.trimmed().isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe seleccionar un banco de abono."), 64);
    return QStringLiteral("Cmbbanco");
  }
  return {};
}

void CambiaBanco(const QString& entradaBanco, const QString& ser1, const QString& ser2, std::int32_t nfac1,
                 std::int32_t nfac2, const QDate& fec1, const QDate& fec2) {
  MMain::ConexionBDEmpresa().execute(
      "UPDATE CabFac SET Fac_ban = ? WHERE fac_cod >= ? AND fac_cod <= ? AND Serie >= ? AND Serie <= ? "
      "AND Fac_Fec >= ? AND Fac_Fec < ? AND Ejer = ?",
      {NumeroBanco(entradaBanco).toInt(), nfac1, nfac2, ser1, ser2, fec1, fec2.addDays(1), MMain::Ejercicio.toInt()});
}

}  // namespace CambBAbono

#include "casefiles/masters/Gestiones.h"

#include "foundation/Estado.h"
#include "ui/dialogs/ModMsgBox.h"

namespace casefiles {

const QStringList& TiposGestion() {
  static const QStringList t = {
      QStringLiteral("0  - Sin Gestión"),
      QStringLiteral("1  - Transferencia"),
      QStringLiteral("2  -  Prorroga"),
      QStringLiteral("3  -  Matriculación"),
      QStringLiteral("4  -  Baja"),
      QStringLiteral("5  -  Duplicado"),
      QStringLiteral("6  - Tarjeta Transporte"),
      QStringLiteral("7  - S. Visado M.Publico"),
      QStringLiteral("8  - S. Visado M.Privado"),
      QStringLiteral("9  - Solicitud de datos"),
      QStringLiteral("10- Tar. Transporte Nueva"),
      QStringLiteral("11- S. Visado M.Privado (Nuevo)"),
      QStringLiteral("12- Canje Permiso Conducción"),
      QStringLiteral("13- Solicitud Lic. Cond. Ciclomotores"),
      QStringLiteral("14- Solicitud Cuestiones Varias"),
      QStringLiteral("15- Duplicado Permiso Circulación"),
      QStringLiteral("16- Informe Vehículo"),
      QStringLiteral("17- Alta de Baja Temporal / Rehabilitación"),
      QStringLiteral("18- Permiso Temporal"),
      QStringLiteral("19- Notificación de Conductor Habitual"),
  };
  return t;
}

QString TextoTipoGestion(int tipo) {
  const QStringList& t = TiposGestion();
  return tipo >= 0 && tipo < t.size() ? t[tipo] : QString();
}

bool ConceptoFacturado(const QVariant& cexpFact) {
  return cexpFact.isNull() || cexpFact.toString() != QStringLiteral("N");
}

}  // namespace casefiles

namespace ComunF12 {

bool BorraGestion(std::int32_t codigo, const db::Record& leida) {
  constexpr int kSiNoInformacion = 4 + 64;
  if (ModMsgBox::MuestraMensaje(QStringLiteral("¿Desea borrar toda la gestión actual?"), kSiNoInformacion) != 6)
    return false;
  if (leida.empty()) return true;
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  const db::RecordDeletion d = db::deleteRecord(
      c,
      {QStringLiteral("Gestiones"), QStringLiteral("ges_cod = ?"), {codigo}, QStringLiteral("Ges_cod"),
       QString::fromUtf8("La gestión ") + QString::number(codigo), leida},
      [&] {
        c.execute(QStringLiteral("DELETE FROM Gestaux WHERE ges_cod = ?"), {codigo});
        return QString();
      });
  if (!d) {
    t.rollback();
    ModMsgBox::MuestraMensaje(d.refusal, 16);
    return false;
  }
  t.commit();
  return true;
}

}  // namespace ComunF12

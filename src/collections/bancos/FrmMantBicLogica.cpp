#include "collections/bancos/FrmMantBicLogica.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "foundation/Bancos.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "startup/ActBD.h"
#include "ui/binding/ModCtrl1.h"
#include "ui/dialogs/ModMsgBox.h"

namespace collections::FrmMantBicLogica {

namespace {
db::Connection& tornal() { return db::pooled(MMain::ConexionComun); }
}

QString SentenciaLista(const QString& campo, bool descendente) {
  const QString c = campo.toLower();
  const QString columna = (c == "banco" || c == "bic") ? c : QStringLiteral("cod");
  return "SELECT cod,banco,bic FROM bicbanco ORDER BY " + columna + (descendente ? " DESC" : "");
}

bool BicValido(const QString& bic) {
  // What the table gives goes into every bank file: only a BIC the pain
  // schemas take.
  return Mutilidades::EsBic(bic.trimmed());
}

bool ValidaBic(const QString& cod, const QString& bic, bool anadiendo, QString& foco) {
  bool bien = true;
  if (anadiendo) {
    auto rs = tornal().query(QStringLiteral("SELECT cod FROM bicbanco WHERE cod = ?"), {cod});
    if (!rs->eof()) {
      ModMsgBox::MuestraMensaje("El banco " + cod + " ya tiene asignado un Bic");
      foco = QStringLiteral("txtBan");
      bien = false;
    }
  }
  if (!BicValido(bic)) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Código Bic del banco erróneo"));
    if (bien) foco = QStringLiteral("TxtBic");
    bien = false;
  }
  return bien;
}

QString GrabaBic(const QString& cod, const QString& banco, const QString& bic, bool anadiendo,
                 const std::optional<BicMostrado>& leido) {
  const QString c = cod.trimmed();
  if (anadiendo) {
    tornal().execute(QStringLiteral("INSERT INTO bicbanco (cod, banco, bic) VALUES (?,?,?)"), {c, banco, bic.trimmed()});
    return {};
  }
  db::Record leida;
  if (leido) leida = {{QStringLiteral("banco"), leido->banco}, {QStringLiteral("bic"), leido->bic.trimmed()}};
  db::RecordSave r =
      db::saveRecord(tornal(), {QStringLiteral("bicbanco"), QStringLiteral("cod = ?"), {c}}, leida,
                     {{QStringLiteral("banco"), banco}, {QStringLiteral("bic"), bic.trimmed()}});
  r.conflicts = db::captionsOf(r.conflicts, {{QStringLiteral("banco"), QStringLiteral("Descripción")},
{QStringLiteral("bic"), QStringLiteral("Bic/Swift")}});
  return ModCtrl1::TextoRechazo("El Bic del banco " + c, r);
}

bool OfreceAsignacion() {
  if (ModMsgBox::MuestraMensaje(QStringLiteral("¿Desea asignar el Bic actual a los clientes?"), 36) != seam::Yes)
    return false;
  ActBD::ActualizarBicEmpresas();
  ModMsgBox::MuestraMensaje(QStringLiteral("Proceso de asignación terminado"));
  return true;
}

}  // namespace collections::FrmMantBicLogica

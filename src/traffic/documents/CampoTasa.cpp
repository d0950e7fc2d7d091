#include "traffic/documents/CampoTasa.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "traffic/documents/ModTasas.h"

#include <QKeyEvent>

CampoTasa::CampoTasa(QWidget* parent) : TnControl::txtLetras(parent) {
  setLupa(true);
  setMaxLength(12);
  connect(this, &TnControl::txtLetras::LupaClick, this, &CampoTasa::Elige);
}

db::Connection& CampoTasa::empresa() { return MMain::ConexionBDEmpresa(); }

bool CampoTasa::acepta(QChar c) const {
  // The first character as a text box takes it (or a digit and the letters
  // admitted); after it only digits.
  if (cursorPosition() == 0 && (text().isEmpty() || hasSelectedText()))
    return PrimeraLetras.isEmpty() ? txtLetras::acepta(c) : c.isDigit() || PrimeraLetras.contains(c);
  return c.isDigit();
}

void CampoTasa::Elige() {
  const QString antes = text();
  if (retenida_.isEmpty()) retenida_ = antes;
  setText(Selector(Expediente(), antes, TipoExpe));
  // The picker took what it hands back.
  sueltaSiCambiada(false);
}

void CampoTasa::sueltaSiCambiada(bool tecleada) {
  const QString ahora = text().trimmed();
  const QString antes = retenida_.trimmed();
  if (antes == ahora) {
    retenida_ = text();
    return;
  }
  QString tipo = Documento;
  if (tecleada && !ahora.isEmpty()) {
    // A fee typed by hand is taken from the stock like a picked one, or
    // refused with the fee the field held kept.
    const ModTasas::Tecleada t = ModTasas::TomaTecleada(ahora, Expediente(), TipoExpe,
                                                        ModTasas::ColumnaDocumento(Documento, Subtipo), empresa());
    if (!t.admitida()) {
      setText(retenida_);
      seam::message(ModTasas::MensajeTecleada(t, ahora), 48);
      return;
    }
  }
  if (!antes.isEmpty()) {
    // The column and the stock together.
    db::NestedTransaction t(empresa());
    const QString columna = ModTasas::QuitaTasaDocumento(Expediente(), tipo, Subtipo, empresa(), retenida_);
    ModTasas::LiberaTasa(antes, Expediente(), empresa());
    t.commit();
    if (!columna.isEmpty()) {
      vaciada_ = antes;
      if (Quitada) Quitada(columna, QString());
    }
  }
  if (!ahora.isEmpty() && ahora == vaciada_) {
    // The fee this field emptied from the stored column is back in it (typed
    // or picked again): the column names it again.
    const QString columna = ModTasas::ReponeTasaDocumento(Expediente(), tipo, Subtipo, empresa(), ahora);
    vaciada_.clear();
    if (!columna.isEmpty() && Quitada) Quitada(columna, ahora);
  }
  retenida_ = text();
}

void CampoTasa::focusInEvent(QFocusEvent* e) {
  retenida_ = text();
  txtLetras::focusInEvent(e);
}

void CampoTasa::focusOutEvent(QFocusEvent* e) {
  sueltaSiCambiada(true);
  txtLetras::focusOutEvent(e);
}

void CampoTasa::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Elige();
    return;
  }
  txtLetras::keyPressEvent(e);
}

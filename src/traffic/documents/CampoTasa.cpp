#include "traffic/documents/CampoTasa.h"

#include "foundation/Estado.h"
#include "traffic/documents/ModTasas.h"

#include <QKeyEvent>

CampoTasa::CampoTasa(QWidget* parent) : TnControl::txtLetras(parent) {
  setLupa(true);
  setMaxLength(12);
  connect(this, &TnControl::txtLetras::LupaClick, this, &CampoTasa::Elige);
}

db::Connection& CampoTasa::empresa() { return MMain::ConexionBDEmpresa(); }

bool CampoTasa::acepta(QChar c) const {
  // The first character as a text box takes it; after it only digits.
  if (cursorPosition() == 0 && (text().isEmpty() || hasSelectedText())) return txtLetras::acepta(c);
  return c.isDigit();
}

void CampoTasa::Elige() {
  const QString antes = text();
  setText(ModTasas::EligeTasa(Expediente(), antes, TipoExpe));
  if (antes.isEmpty() || !text().isEmpty()) return;
  retenida_ = antes;
  sueltaSiVacia();
}

void CampoTasa::sueltaSiVacia() {
  if (retenida_.isEmpty() || !text().isEmpty()) return;
  QString tipo = Documento;
  ModTasas::QuitaTasaDocumento(Expediente(), tipo, Subtipo, empresa());
  ModTasas::LiberaTasa(retenida_, Expediente(), empresa());
  retenida_.clear();
}

void CampoTasa::focusInEvent(QFocusEvent* e) {
  retenida_ = text();
  txtLetras::focusInEvent(e);
}

void CampoTasa::focusOutEvent(QFocusEvent* e) {
  sueltaSiVacia();
  txtLetras::focusOutEvent(e);
}

void CampoTasa::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Elige();
    return;
  }
  txtLetras::keyPressEvent(e);
}

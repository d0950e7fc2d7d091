#include "traffic/documents/CampoTasa.h"

#include "db/Database.h"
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
  sueltaSiCambiada();
}

void CampoTasa::sueltaSiCambiada() {
  const QString ahora = text().trimmed();
  if (!retenida_.trimmed().isEmpty() && retenida_.trimmed() != ahora) {
    // The column and the stock together.
    QString tipo = Documento;
    db::NestedTransaction t(empresa());
    const QString columna = ModTasas::QuitaTasaDocumento(Expediente(), tipo, Subtipo, empresa(), retenida_);
    ModTasas::LiberaTasa(retenida_.trimmed(), Expediente(), empresa());
    t.commit();
    if (!columna.isEmpty() && Quitada) Quitada(columna);
  }
  retenida_ = text();
}

void CampoTasa::focusInEvent(QFocusEvent* e) {
  retenida_ = text();
  txtLetras::focusInEvent(e);
}

void CampoTasa::focusOutEvent(QFocusEvent* e) {
  sueltaSiCambiada();
  txtLetras::focusOutEvent(e);
}

void CampoTasa::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Elige();
    return;
  }
  txtLetras::keyPressEvent(e);
}

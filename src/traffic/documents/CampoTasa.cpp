#include "traffic/documents/CampoTasa.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "traffic/documents/ModTasas.h"
#include "ui/dialogs/Pantalla.h"

#include <QEvent>
#include <QKeyEvent>

CampoTasa::CampoTasa(QWidget* parent) : TnControl::txtLetras(parent) {
  setLupa(true);
  setMaxLength(12);
  anchoFijado();
  connect(this, &TnControl::txtLetras::LupaClick, this, &CampoTasa::Elige);
}

void CampoTasa::anchoFijado() {
  // A fee of every digit the field takes, whole beside the magnifier, at
  // whatever font the window gives it.
  ui::AnchoParaTexto(this, QString(maxLength(), QLatin1Char('0')));
}

void CampoTasa::changeEvent(QEvent* e) {
  txtLetras::changeEvent(e);
  if (e->type() == QEvent::FontChange) anchoFijado();
}

db::Connection& CampoTasa::empresa() { return MMain::ConexionBDEmpresa(); }

bool CampoTasa::acepta(QChar c) const {
  // The first character as a text box takes it (or a digit and the letters
  // admitted), never a blank: a fee is stored without blanks around it;
  // after it only digits.
  if (c.isSpace()) return false;
  // A selection is replaced from its start.
  const int en = hasSelectedText() ? selectionStart() : cursorPosition();
  if (en == 0 && (text().isEmpty() || hasSelectedText()))
    return PrimeraLetras.isEmpty() ? txtLetras::acepta(c) : c.isDigit() || PrimeraLetras.contains(c);
  return c.isDigit();
}

void CampoTasa::Elige() {
  if (EligeVentana) return EligeVentana();
  const QString antes = text();
  if (retenida_.isEmpty()) retenida_ = antes;
  setText(Selector(Expediente(), antes, TipoExpe));
  // The picker took what it hands back.
  sueltaSiCambiada(false);
}

void CampoTasa::sueltaSiCambiada(bool tecleada) {
  ModTasas::TasasVentana& tasas = Tasas ? *Tasas : propias_;
  const ModTasas::CambioTasa c = tasas.Cambia(Expediente(), TipoExpe, ModTasas::ColumnaDocumento(Documento, Subtipo),
                                              retenida_, text(), tecleada, empresa());
  if (!c.admitida) {
    setText(retenida_);
    seam::message(c.mensaje, 48);
    return;
  }
  retenida_ = text();
}

void CampoTasa::focusInEvent(QFocusEvent* e) {
  retenida_ = text();
  txtLetras::focusInEvent(e);
}

void CampoTasa::VentanaSeVa(QWidget* ventana) {
  QList<ModTasas::TasasVentana*> dejadas;
  for (CampoTasa* c : ventana->findChildren<CampoTasa*>()) {
    c->ido_ = true;
    // Gone unsaved, as a window left without saving: what it took and no
    // stored column names goes back (nothing once it was left or saved).
    ModTasas::TasasVentana* t = c->Tasas ? c->Tasas : &c->propias_;
    if (dejadas.contains(t)) continue;
    dejadas << t;
    try {
      t->Deja(c->Expediente(), c->empresa());
    } catch (const db::Error&) {
      // The data layer logged the statement, and a window going has no one
      // to tell: the fee stays held, as if the program had stopped here.
    }
  }
}

void CampoTasa::focusOutEvent(QFocusEvent* e) {
  if (!ido_ && !EligeVentana) sueltaSiCambiada(true);
  txtLetras::focusOutEvent(e);
}

void CampoTasa::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Elige();
    return;
  }
  txtLetras::keyPressEvent(e);
}

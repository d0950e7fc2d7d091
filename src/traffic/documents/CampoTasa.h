#pragma once
// The fee field of every traffic document: after its first character only
// digits; the magnifier opens the fee picker (ModTasas::EligeTasa) and the
// field takes the fee it hands back. A fee the field held when it got the
// focus and that is gone when it loses it (emptied by hand or released in
// the picker) is cleared from the document's fee column and released in the
// stock; only that fee: another fee of the case file, in another column,
// stays held.

#include "ui/controls/TnControl.h"

#include <functional>

namespace db {
class Connection;
}

class CampoTasa : public TnControl::txtLetras {
  Q_OBJECT
 public:
  explicit CampoTasa(QWidget* parent = nullptr);

  // What the field needs of its document: the case file it shows, the
  // picker's kind ("M", "T", "N", "B", "V", "15" ...) and the document's kind
  // and sub-kind for its fee column ("TRANS" with "T", "N" or "S", "MAT",
  // "BAJA", "SOLDAT").
  std::function<int()> Expediente = [] { return 0; };
  QString TipoExpe, Documento, Subtipo;

  // The magnifier (and F2): the picker, then the field takes its answer.
  void Elige();
  // The fee the field held when it got the focus.
  const QString& Retenida() const { return retenida_; }

 protected:
  bool acepta(QChar c) const override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // The held fee gone: its column cleared, the fee freed.
  void sueltaSiVacia();
  db::Connection& empresa();
  QString retenida_;
};

#pragma once
// The fee field of every traffic document: after its first character only
// digits; the magnifier opens the fee picker (ModTasas::EligeTasa) and the
// field takes the fee it hands back; a fee typed is taken from the stock when
// free and of the field's kind, kept when the case file holds it, and refused
// naming the case file that holds it otherwise (ModTasas::TomaTecleada). The
// fee the field held when it got the focus and that is gone when it loses it
// or after the picker follows its window's rule (ModTasas::TasasVentana): a
// stored fee stays held and named until the document is saved without it; a
// fee the window took and did not save goes back at once.

#include "traffic/documents/ModTasas.h"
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
  // The letters the first character may be besides a digit; empty: any.
  QString PrimeraLetras;
  // The picker (case file, the field's fee, kind) -> the fee the field takes.
  std::function<QString(int, const QString&, const QString&)> Selector = ModTasas::EligeTasa;
  // The fees of the field's window (its logic's); a field on its own keeps
  // its own.
  ModTasas::TasasVentana* Tasas = nullptr;
  // A window that takes and gives back the field's fees itself (the
  // registration case window, under its provisional numbers): the magnifier
  // and F2 call it, and the field keeps only its typing rule.
  std::function<void()> EligeVentana;

  // The magnifier (and F2): the picker, then the field takes its answer.
  void Elige();
  // Called by a window as it is destroyed, its logic still there: a field
  // losing the keyboard then (the window hidden as it goes, its logic gone
  // before its fields) takes and gives back nothing, and each fee the window
  // took that no stored column names goes back to the stock, as when the
  // window is left without saving (ModTasas::TasasVentana::Deja).
  static void VentanaSeVa(QWidget* ventana);
  // The fee the field held when it got the focus.
  const QString& Retenida() const { return retenida_; }

 protected:
  bool acepta(QChar c) const override;
  void focusInEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // The held fee gone from the field, by the window's rule; a fee typed
  // (not picked) is first taken from the stock or refused.
  void sueltaSiCambiada(bool tecleada);
  // Wide enough for a whole fee in the field's font.
  void anchoFijado();
  db::Connection& empresa();
  QString retenida_;
  ModTasas::TasasVentana propias_;
  bool ido_ = false;
};

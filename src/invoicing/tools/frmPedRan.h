#pragma once
// "Selección de rangos": a range of invoice numbers, a range of dates and the
// final payment state letter (P, D or E) for the state change over ranges.
// The caller shows it modal and reads Tag ("" accepted, "-1" cancelled, the
// close box included) and the five fields.

#include <QDate>
#include <QDialog>
#include <QString>

class QLabel;
namespace TnControl {
class txtNum;
class txtFec;
class txtLetras;
class TnMensa;
}  // namespace TnControl

namespace Duderea {

struct frmPedRanLogica {
  double txtCod1 = 1, txtCod2 = 999999;
  QDate Txtfec1, Txtfec2;
  QString txtEstado;
  QString Tag;
  // Initial values for the day given: the whole month of it.
  void Inicia(const QDate& hoy);
  // The three checks in order; the name of the field that gets the cursor, or
  // "" when they pass (the message has been shown).
  QString ValidaRangos() const;
};

}  // namespace Duderea

class frmPedRan : public QDialog {
  Q_OBJECT
 public:
  explicit frmPedRan(QWidget* parent = nullptr);
  Duderea::frmPedRanLogica L;
  QString Tag() const { return L.Tag; }
  TnControl::txtNum* txtCod1() const { return txtCod1_; }
  TnControl::txtNum* txtCod2() const { return txtCod2_; }
  TnControl::txtFec* Txtfec1() const { return Txtfec1_; }
  TnControl::txtFec* Txtfec2() const { return Txtfec2_; }
  TnControl::txtLetras* txtEstado() const { return txtEstado_; }
  void Aceptar();
  void Salir();

 protected:
  // Escape and the close box cancel, as Salir does, so the caller never acts
  // on a range the user did not accept.
  void reject() override;

 private:
  void lee();
  TnControl::txtNum *txtCod1_ = nullptr, *txtCod2_ = nullptr;
  TnControl::txtFec *Txtfec1_ = nullptr, *Txtfec2_ = nullptr;
  TnControl::txtLetras* txtEstado_ = nullptr;
  TnControl::TnMensa* TnAyu_ = nullptr;
};

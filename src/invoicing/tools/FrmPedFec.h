#pragma once
// The date prompt of the invoice window ("Pedir Fecha"): a new invoice date
// or a new due date for the invoice shown, written into CabFac at once.
//
// FrmPedFecLogica holds the rule and the update; FrmPedFec is the modal
// window around it. The invoice is looked for under the year the invoice
// window shows (Ejer), which may differ from the working year. The invoice
// window hands in its header save (`Graba`, the record save against the
// header as it read it); without it the date is written as it stands.

#include "db/RecordSave.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

class QLabel;
namespace TnControl {
class txtFec;
class TnBoton;
}  // namespace TnControl

namespace Duderea {

struct FrmPedFecLogica {
  std::int32_t NFac = 0;
  QString Serie;
  bool Venci = false;     // true: the due date; false: the invoice date
  std::int16_t Ejer = 0;  // the year of the invoice shown
  // The header save of the invoice window: false when it refused the change
  // (it has said why and shown the invoice as stored).
  std::function<bool(const db::Record& editada)> Graba = {};
  mutable bool Rechazada = false;  // Graba refused: the prompt closes unsaved

  QString Titulo() const;
  // Writes the date; false when refused (the message has been shown). An
  // empty due date is written as the empty date.
  bool GrabaFecha(const QDate& fecha) const;
};

}  // namespace Duderea

class FrmPedFec : public QDialog {
  Q_OBJECT
 public:
  explicit FrmPedFec(QWidget* parent = nullptr);
  Duderea::FrmPedFecLogica L;
  // Prepares the title and the date box from L and the date given.
  void Prepara(const QDate& fecha);
  // Accept: true when the date was saved and the window closed.
  bool Acepta();
  bool Grabada() const { return grabada_; }
  QDate Fecha() const;
  TnControl::txtFec* Tfec() const { return Tfec_; }

  // Shows the prompt modal; the date saved, or nullopt when left.
  static bool Pide(std::int32_t nfac, const QString& serie, bool venci, std::int16_t ejer, QDate& fecha,
                   std::function<bool(const db::Record& editada)> graba = {});

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  QLabel* Lbltit_ = nullptr;
  TnControl::txtFec* Tfec_ = nullptr;
  bool grabada_ = false;
};

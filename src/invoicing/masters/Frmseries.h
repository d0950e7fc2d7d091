#pragma once
// "Mantenimiento de Series": the series of one company for the working year,
// listed, added, modified, deleted and purged of duplicates. The company
// record window opens it with Frmseries::Abre(company code, parent), modal.

#include "db/RecordSave.h"

#include <QDialog>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class TnTool;
namespace ui::grid {
class TnGrid;
}

class Frmseries : public QDialog {
  Q_OBJECT
 public:
  explicit Frmseries(std::int32_t cemp, QWidget* parent = nullptr);

  // The entry point of the company record window: shows the series of the
  // company modally.
  static void Abre(std::int32_t cemp, QWidget* parent = nullptr);

  std::int32_t CEmp() const { return cemp_; }
  void CargaSeries();
  void ModoEdicion(const QString& modo);
  bool ValidaSerie(int campo, bool todo);
  void GrabaSerie();
  void Borra();
  void Depura();
  void Salir();

  ui::grid::TnGrid* Gser = nullptr;
  TnTool* TnTool1 = nullptr;
  QGroupBox* FraDatos = nullptr;
  QLineEdit *Tcod = nullptr, *Teje = nullptr, *Ttip = nullptr, *Tdes = nullptr, *TFac = nullptr;
  QLabel* TnAyu = nullptr;

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  void reject() override { Salir(); }

 private:
  std::int32_t cemp_;
  int ejer_;
  bool anadiendo_ = false;
  db::Record cargada_;  // the series being modified as the list showed it
};

#pragma once
// "Situarse en el diario": the window over FrmSituLogica. Alt + letter picks
// a kind, Enter in a field accepts, Esc cancels ("X"); closed from its close
// box it hands back the kind as it was.

#include "accounting/extracto/FrmSituLogica.h"

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class TnTool;
namespace TnControl {
class txtNum;
}

class FrmSitu : public QDialog {
 public:
  explicit FrmSitu(QWidget* parent = nullptr);
  FrmSituLogica& Logica() { return logica_; }
  // Set Logica().Desde first.
  void Carga();
  void Acepta();
  void Salir();
  QWidget* Campo(const QString& nombre) const;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;

 private:
  void recoge();
  void muestra();
  FrmSituLogica logica_;
  QLabel* lblcabe_;
  QTreeWidget* tree_;
  QGroupBox *fraFec_, *fraAsto_, *fraImp_, *frades_, *fraMarca_;
  QLabel *labelAsto_, *lblFec_;
  QDateEdit *txtfec_, *txtfec1_, *txtfec2_;
  QLineEdit *txtasien_, *txtdes_, *txtMarca_;
  TnControl::txtNum *txtimp1_, *txtimp2_;
  TnTool* barra_;
  bool cargando_ = false;
};

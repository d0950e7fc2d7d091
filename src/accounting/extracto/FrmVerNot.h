#pragma once
// "Visor de Notas": the window over FrmVerNotLogica. Esc closes, Page Down
// saves; leaving the note box and closing offer to save a changed note.

#include "accounting/extracto/FrmVerNotLogica.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class TnTool;

class FrmVerNot : public QDialog {
 public:
  explicit FrmVerNot(QWidget* parent = nullptr);
  FrmVerNotLogica& Logica() { return logica_; }
  // Loads the note of the fields the opener set (Apte, Cta, NomCta).
  void Carga();
  void Guarda();
  void Borra();
  // Prints on the default printer and says "Impresión Finalizada".
  void Imprime();
  QPlainTextEdit* Txtnot() const { return txtnot_; }
  TnTool* Barra() const { return barra_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void reject() override;

 private:
  void muestra();
  FrmVerNotLogica logica_;
  QLabel* lblcabe_;
  QPlainTextEdit* txtnot_;
  TnTool* barra_;
};

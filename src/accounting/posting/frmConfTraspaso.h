#pragma once
// "Configuración Datos Contables": the window over frmConfTraspasoLogica.
// Its controls carry the names the logic uses; after every step the window
// takes the logic's texts, disabled and hidden controls.

#include "accounting/posting/frmConfTraspasoLogica.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QPushButton;

class frmConfTraspasoVentana : public QDialog {
 public:
  explicit frmConfTraspasoVentana(std::int32_t codEmp, QWidget* parent = nullptr);
  frmConfTraspasoLogica& Logica() { return l_; }
  QLineEdit* Campo(const QString& nombre) const;
  // Toolbar "Grabar" and "Borrar"; both close the window when they succeed.
  void Grabar();
  void Borrar();
  // The user checks one of the two programs ("C" or "O").
  void EligeAplicacion(const QString& aplicacion);
  // Enter in a field, as the keyboard does it.
  void Enter(const QString& campo);
  // Opens the window modally for the company.
  static void Abrir(std::int32_t codEmp);
  // The series set-up (company, application, accounting company), filled at start.
  static std::function<void(std::int32_t, const QString&, std::int32_t)>& AbreCentros();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void muestra();
  void recoge();
  void centros();
  QLineEdit* campo(QWidget* padre, const char* nombre, int largo, const char* patron, const QString& ayuda);

  frmConfTraspasoLogica l_;
  QRadioButton *chkConta_, *chkEstimacion_;
  QLineEdit* txtBasu_;
  QListWidget *lstClaves_, *lstSubCla_;
  QLabel* ayuda_;
  bool activada_ = false;
};

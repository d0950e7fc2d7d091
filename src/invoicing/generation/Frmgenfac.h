#pragma once
// "Generación Automática de Zerorivu.": the periodic invoice window, opened
// modal from the invoice window's menu Generar > "&Zerorivu". Its logic is
// FrmgenfacLogica; the window shows it and hands the events over.

#include "invoicing/generation/FrmgenfacLogica.h"

#include <QDialog>
#include <array>

class QListWidget;
class QProgressBar;
class QRadioButton;
namespace TnControl {
class txtLetras;
class txtNum;
class TnBoton;
class TnMensa;
}  // namespace TnControl

class Frmgenfac : public QDialog {
  Q_OBJECT
 public:
  explicit Frmgenfac(QWidget* parent = nullptr);
  ~Frmgenfac() override;
  FrmgenfacLogica& Logica() { return logica_; }

  // Shows the logic's state in the controls, and takes it back.
  void Muestra();
  void Recoge();
  void Genera();

  // Opens the window modal (the invoice window's menu entry).
  static void Abre(QWidget* parent);

  std::array<QRadioButton*, 13> OptMes{};
  std::array<TnControl::txtNum*, 13> ImpMes{};
  TnControl::txtNum *Txtmes = nullptr, *Txtdia = nullptr, *Txtref = nullptr;
  QListWidget* Lstper = nullptr;
  TnControl::txtLetras *Txtagru = nullptr, *Txtdes = nullptr, *Txtcli1 = nullptr, *Txtcli2 = nullptr,
                       *Txtser = nullptr;
  TnControl::TnBoton *Cmdgen = nullptr, *Cmdsalir = nullptr;
  QProgressBar* PBar = nullptr;
  TnControl::TnMensa* tnAyu = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void foco(const QString& control);
  FrmgenfacLogica logica_;
  bool mostrando_ = false;
};

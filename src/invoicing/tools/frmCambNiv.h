#pragma once
// "Cambio Nivel" (a new account level for client, concept and invoice-line
// accounts) and "Actualiza conceptos" (a concept's income account onto its
// invoice lines of a date range), over CambioNivel.

#include <QDate>
#include <QDialog>
#include <array>
#include <functional>

namespace TnControl {
class txtLetras;
class txtFec;
class TnMensa;
class TnBoton;
}  // namespace TnControl

class frmCambNiv : public QDialog {
  Q_OBJECT
 public:
  static frmCambNiv* Abre(QWidget* parent = nullptr);
  explicit frmCambNiv(QWidget* parent = nullptr);
  // "&Cambiar": checks the level, refuses accounts that would not fit, asks
  // and rewrites; true when the change was made.
  bool Cambiar();
  TnControl::txtLetras* txtNivO = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

class frmCambNivConce : public QDialog {
  Q_OBJECT
 public:
  static frmCambNivConce* Abre(QWidget* parent = nullptr);
  explicit frmCambNivConce(QWidget* parent = nullptr, const QDate& hoy = QDate::currentDate());
  bool ValidaConcepto();
  // "&Cambiar": the concept's account onto its lines; true when it ran.
  bool Cambiar();
  TnControl::txtLetras* Txtcod = nullptr;
  std::array<TnControl::txtFec*, 2> Txtfec{};
  TnControl::TnMensa* TnAyu = nullptr;
  TnControl::TnBoton *cmdAceptar = nullptr, *cmdSalir = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

#pragma once
// "Modificación de Listados": the definition of a report as text with a
// preview of its first page, saved over a personal layout or, from a base
// layout, under a numbered personal name (FrmCRysDesLogica).

#include "invoicing/listings/FrmCRysDesLogica.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class FrmCRysDes : public QDialog {
  Q_OBJECT
  Q_PROPERTY(bool Desactivar MEMBER Desactivar)
 public:
  // Shows the window modally over the report the opener names.
  static void Abre(const QString& nominf, const QString& tipoInf, QWidget* parent = nullptr);
  explicit FrmCRysDes(QWidget* parent = nullptr);
  listados::FrmCRysDesLogica& Logica() { return logica_; }
  bool Desactivar = true;

  // The steps of the toolbar and the number panel.
  void CargaInforme();
  void Grabar();
  void GrabarNumero();
  void Actualizar();
  void Ayuda();
  void VistaPrevia();

  QPlainTextEdit* CrDesig = nullptr;
  QLabel* Vista = nullptr;
  QLineEdit* TnomInf = nullptr;
  QWidget* PicGra = nullptr;
  QLineEdit* TxtNom = nullptr;
  QPushButton *Cmdgra = nullptr, *Cmdsal = nullptr, *Grabar_ = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  listados::FrmCRysDesLogica logica_;
  bool cargado_ = false;
};

#pragma once
// "Mantemiento de bancos de la empresa": the bank accounts of one company
// (CEmp), opened modally from the company record window's banks button. The
// grid lists the accounts; the frame FraDatos edits one. Rules in
// FrmBanEmpLogica.

#include "collections/bancos/FrmBanEmpLogica.h"

#include <QDialog>
#include <QMap>

class QGroupBox;
class QLineEdit;
class TnTool;
namespace ui::grid {
class TnGrid;
}
namespace TnControl {
class TnMensa;
}

namespace collections {

class FrmBanEmp : public QDialog {
  Q_OBJECT
 public:
  explicit FrmBanEmp(std::int32_t emp, QWidget* parent = nullptr);
  // The window for company `emp`, modal; returns when it closes.
  static void Abre(std::int32_t emp);

  FrmBanEmpLogica& Logica() { return logica_; }
  ui::grid::TnGrid* Gban() const { return gban_; }
  QLineEdit* Campo(const QString& nombre) const { return campos_.value(nombre); }
  bool Editando() const;

  void CargaBancos();
  void CambiaModo(bool editar, bool anadir);
  // Validation of field n (1 to 4) or of all; the focus goes to the field at fault.
  bool ValidaCampos(int n, bool todos);
  void GrabaBanco();
  void BorraBanco();
  void Salir();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  DatosBancoEmpresa datos() const;
  void muestra(const DatosBancoEmpresa& d);
  void cargaFila();
  FrmBanEmpLogica logica_;
  TnTool* tool_;
  ui::grid::TnGrid* gban_;
  QGroupBox* fraDatos_;
  QMap<QString, QLineEdit*> campos_;
  TnControl::TnMensa* ayuda_;
};

}  // namespace collections

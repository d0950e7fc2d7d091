#pragma once
// "Mantenimiento de Tipos de Colaboradores.": the list of client types with
// an edit panel below it. Browsing ("B"), adding ("A") and modifying ("M");
// opened with a code (Cod) it starts adding that code and closes after the
// save, so the opener finds the new type. The rules live in parties::CliTipo.

#include <QDialog>
#include "parties/CliTipo.h"

#include <cstdint>
#include <vector>

class QFrame;
class TnTool;
namespace TnControl {
class txtLetras;
class TnMensa;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

namespace parties {

class frmCliTipo : public QDialog {
  Q_OBJECT
 public:
  explicit frmCliTipo(QWidget* parent = nullptr, std::int32_t cod = 0);

  std::int32_t Cod = 0;

  // The toolbar's events and the search button.
  void Anadir();
  void Modificar();
  void Borrar();
  void Grabar();
  void Salir();
  void Situarse();
  // Enter in the code field: True when it passes and the focus moved on.
  bool EnterCodigo();

  QChar Modo() const { return modo_; }
  ui::grid::TnGrid* Grid1() const { return grid_; }
  TnControl::txtLetras* TxtCod() const { return cod_; }
  TnControl::txtLetras* Txtdes() const { return des_; }
  TnTool* TnTool1() const { return tool_; }
  QFrame* fradat() const { return panel_; }
  // The code of the current row; 0 when the list is empty.
  std::int32_t CodigoActual() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void CargaTipos(std::int32_t situar = 0);
  void ModoEdicion(QChar modo);
  int filas() const;
  std::vector<CliTipo::Tipo> ListaVentana();

  QChar modo_ = 'B';
  QString desLeida_;  // the description shown when the modification began
  ui::grid::TnGrid* grid_;
  QFrame* panel_;
  TnControl::txtLetras* cod_;
  TnControl::txtLetras* des_;
  TnControl::TnMensa* ayuda_;
  TnTool* tool_;
};

// Shows the window modally (0: a plain opening; a code: create that code).
void AbreTiposCliente(std::int32_t cod);

}  // namespace parties

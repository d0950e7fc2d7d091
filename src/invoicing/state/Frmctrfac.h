#pragma once
// "Mantenimiento de Control de Zerorivu": the invoices with a payment state in
// a grid with its filter bar; P, D and T (or the right-button menu) change the
// current invoice's state, "&Estado por Rangos" a range's; deletion, range
// deletion, printing, and a double-click that shows the invoice in the invoice
// window. One instance, modeless. The rules live in FrmctrfacLogica.h.

#include "invoicing/state/FrmctrfacLogica.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QMenu;
namespace ui::grid {
class TnGrid;
}
namespace TnControl {
class TnMensa;
class TnBoton;
}  // namespace TnControl

class Frmctrfac : public QWidget {
  Q_OBJECT
 public:
  // The windows of other areas it opens; stand-ins until they are built.
  struct Ventanas {
    std::function<void(std::int32_t cliente)> Entregas;  // frmEntregas, Origen "R"
    std::function<void()> Combinar;                      // frmCombFact
    std::function<void()> Desmarcar;                     // frmDesmC
    // The invoice window shows that invoice (MuestraFact).
    std::function<void(const Ctrfac::ClaveFactura&)> MuestraFact;
  };
  static Ventanas& Aperturas();

  explicit Frmctrfac(QWidget* parent = nullptr);
  ~Frmctrfac() override;
  // The one instance, created and shown on first use.
  static Frmctrfac* Abre();
  static Frmctrfac* Instancia();

  void CargaGrid();
  // Requeries the list and lands on the invoice that was current (number,
  // series and year).
  void Restaura();

  // Actions, as the keys, buttons and menu run them.
  void CambiaEstado(const QString& letra);
  void EstadoPorRangos();
  void BorrarActual();
  void BorrarRangos();
  void Entregas();
  void Combinar();
  void Imprimir();
  void DobleClick();
  void Salir();
  // The state-menu items the right button shows for the current row.
  QStringList OpcionesMenu() const;

  ui::grid::TnGrid* Gcontrol() const { return grid_; }
  QCheckBox* chkTodos() const { return chkTodos_; }
  bool tieneFila() const;
  Ctrfac::ClaveFactura claveActual() const;

 protected:
  // Each activation with an empty list says so and lists every year.
  void changeEvent(QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void teclaGrid(int& tecla, int shift);
  void menuEstado(const QPoint& donde);
  ui::grid::TnGrid* grid_;
  QCheckBox* chkTodos_;
  TnControl::TnMensa* TnAyu_;
  QMenu* mnuEst_;
  // The empty-list message is up; the activation its closing gives back is
  // no new activation of the window.
  bool avisando_ = false, vuelveDelAviso_ = false;
};

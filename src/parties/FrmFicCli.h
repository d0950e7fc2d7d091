#pragma once
// "Estado de la ficha del cliente": a client's invoices and four figures
// (sales and payments on account of the working year, balance of earlier
// years, balance in the firm's favour). Reads only. From it an invoice opens
// in the invoice window, the payments on account open, and the account
// statement prints.

#include <QDialog>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
namespace TnControl {
class txtNum;
}
namespace ui::grid {
class TnGrid;
}

class FrmFicCli : public QDialog {
  Q_OBJECT
 public:
  // Shows the card of a client modal.
  static void Muestra(std::int32_t codCli, const QString& nom, bool desdeZerorivu, QWidget* parent = nullptr);

  // Set by the opener before Carga().
  std::int32_t CodCli = 0;
  QString Nom;
  bool DesdeZerorivu = false;

  explicit FrmFicCli(QWidget* parent = nullptr);
  // What the load does: title, the two sets of figures, the list.
  void Carga();
  void CargaZerorivu(bool soloEjercicio, bool proforma);
  void CalculaTotales(bool ejercicio);
  // Double-click: closes the card (and the client window under it) and shows
  // the invoice; false on an empty grid.
  bool AbreFactura();
  void VerEntregas();
  bool ImprimeFicha();

  ui::grid::TnGrid* Gridest() const { return grid_; }
  QCheckBox *chkProforma = nullptr, *ChkTodos = nullptr;
  TnControl::txtNum *TtotV = nullptr, *TtotE = nullptr, *TsalAnt = nullptr, *Tsaldo = nullptr;
  QPushButton* Cmdentregas = nullptr;
  QLabel* Lbltit = nullptr;

  // Windows of other areas the card opens. Each is empty until its owner
  // fills it: the invoice (number, series, year: the invoice window's
  // MuestraFact, filled by the invoicing area), the payments on account of a client (modal), and
  // the close of the client window that opened the card.
  struct Aperturas {
    std::function<void(std::int32_t, const QString&, std::int16_t)> MuestraFact;
    std::function<void(std::int32_t cliente)> Entregas;
    std::function<void()> CierraVentanaCliente;
  };
  static Aperturas& Ganchos();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  ui::grid::TnGrid* grid_ = nullptr;
};

#pragma once
// "Gestión de Remesas." (Frmsopmar): the desk of the remittance in
// preparation. One instance, modeless, opened from the invoice window; its
// logic is FrmsopmarLogica. The toolbar opens the build (Frmgensop), the
// range marking, the listing, the file and posting windows (entry points of
// collections::Ganchos()), the file contents and the mandate documents.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
namespace ui::grid {
class TnGrid;
}

namespace remesas {

class Frmsopmar : public QWidget {
  Q_OBJECT
 public:
  static Frmsopmar* Abre(QWidget* opener = nullptr);
  static Frmsopmar* Instancia();
  explicit Frmsopmar(QWidget* parent = nullptr);
  ~Frmsopmar() override;

  // Reloads the grid with the current filter and puts the focus on it.
  void Actualiza();
  // Set by the range-marking window: the filter option of the mark it set, 10 none.
  int IndOpt = 10;

  QString MarcaFiltro() const;
  void CargaApuntes(const QString& orden, const QString& marca, std::int32_t linea);
  void RefrescaApuntes();
  void CalculaTotal(const QString& marca);
  void MarcaLinea(const QString& letra);
  void GrabaTipoAdeudo(const QString& codigo);
  void BorraApunte();
  void AbreGeneracion(bool generar);
  void AbreMarcarRangos();
  void AbreSoporte();
  void AbreContabilizacion();
  void AbreDesglose();
  void VerHistorico();
  void CambiaVista();
  void MuestraContenido();
  QString EligeFichero();
  void Salir();
  // A header click: the lines of the current mark sorted by that column.
  void OrdenaPorColumna(int col);

  ui::grid::TnGrid* Grid() const { return grid_; }
  QToolBar* Toolbar1() const { return toolbar_; }
  std::array<QRadioButton*, 4> Option1{};
  QLineEdit* txtTotal = nullptr;
  QLabel* lblCuenta = nullptr;
  QCheckBox* chkIban = nullptr;
  QPushButton *cmdDesglose = nullptr, *cmdHistorico = nullptr, *cmdMandatos = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void alCambiarFila();
  void ponVista();
  void teclaGrid(int& tecla, int shift);
  void menuTipo(const QPoint& donde);
  QAction* boton(const QString& nombre, const QString& caption, const QString& ayuda, void (Frmsopmar::*accion)());
  bool bloqueada() const;

  ui::grid::TnGrid* grid_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QString orden_;
  QString ultimaRemesa_;
  static QPointer<Frmsopmar> instancia_;
};

}  // namespace remesas

#pragma once
// The company chooser: the companies of the working year that the user may
// open, with a filter bar over the columns, order by a heading click, the
// user's recent companies on request, the company launch (Enter or double
// click), F2 for the company record window, the utilities across companies in
// its menus, and the distributor layout. A child window of the main window,
// kept for the whole run; closing it ends the program.
//
// The list and the launch live in FElegirEmpresaLogica; this window shows the
// rows in the program's data grid (its filter bar narrows the statement) and
// turns keys, clicks and menus into those calls.

#include <QMap>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QMdiSubWindow;
class QAction;
namespace ui::grid {
class TnGrid;
}

class FElegirEmpresa : public QWidget {
  Q_OBJECT
 public:
  explicit FElegirEmpresa(QWidget* parent = nullptr);
  ~FElegirEmpresa() override;

  // The chooser of the run; created and shown in the main window on first use.
  static FElegirEmpresa* Instancia();
  static FElegirEmpresa* Mostrar();
  // Fills the entry points of start-up and of the main window that the
  // chooser serves (those not set already).
  static void InstalaEnganches();
  // The windows of later areas that the menus open, by window name: each menu
  // entry runs the opener registered under its window's name, else the
  // stand-in that names the window. The programs fill it at start.
  static QMap<QString, std::function<void()>>& Aperturas();

  // Rebuilds the list ordered by the column ("cod" is "emp_cod").
  void Cargar(QString orden);
  // Puts the user at the start of the list, ready to type in the filter bar.
  void Focogrid();
  void ActualizaEmp();
  // The company launch for a code.
  bool LanzaEmp(std::int32_t codigo);
  // The window's closing; true when it was cancelled (recent filter turned off).
  bool Unload();
  // Each time the window becomes active again.
  void Activar();

  // Actions also called by the main window's toolbar.
  void GempDblClick();
  void mnuEmpClick();
  void mnuGestionClick();

  // The list as shown (after the filter bar): rows and the code of a row.
  int Filas() const;
  std::int32_t CodigoFila(int fila) const;
  QString Texto(int fila, int columna) const;
  int FilaActual() const;
  const QString& Sentencia() const { return sentencia_; }

  ui::grid::TnGrid* Gemp() const { return gemp_; }
  QCheckBox* chkRecientes() const { return chkRecientes_; }
  QLineEdit* Filtro(int columna) const;
  QMdiSubWindow* Marco() const { return marco_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void construyeMenus(QMenuBar* barra);
  void recargarLista(bool conFoco);
  void teclaGrid(int& tecla);
  void teclaF2(bool enFiltro);
  void noDisponible(const QString& titulo, const QString& nombre);
  void abre(const QString& titulo, const QString& nombre);

  ui::grid::TnGrid* gemp_;
  QCheckBox* chkRecientes_;
  QLabel* tnMensa_;
  QLabel* lbleje_;
  QLabel* lblver_;
  QLabel* lblEje2_;
  QLabel* lblVer2_;
  QLabel* label2_;
  QLabel* image1_;
  QAction* mnuImpor_ = nullptr;
  QAction* mnuImpCITV_ = nullptr;
  QAction* mnuConfTickets_ = nullptr;
  QAction* mnuinst_ = nullptr;
  QMdiSubWindow* marco_ = nullptr;
  QString sentencia_;
  QString orden_ = QStringLiteral("Emp_Cod");
  bool primeraActivacion_ = true;
  bool cerrando_ = false;
};

#pragma once
// The program's frame: an MDI window inside which the other windows open, the
// cool bar with the chooser's two toolbars, the seven-panel status bar, the
// one-minute timer of the timed import of delivery notes, the closing
// question and the report of the application lock.

#include <QDate>
#include <QList>
#include <QMainWindow>
#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QToolBar;
class QAction;

class Frmini1 : public QMainWindow {
  Q_OBJECT
 public:
  // Entry points of the windows that the toolbars and the timer open or run.
  struct Enganches {
    std::function<void()> EntrarEmpresa;           // Toolbar6 1: launch the chosen company
    std::function<void()> MantenimientoEmpresas;   // Toolbar6 3: company record, new company
    std::function<void()> GestionDocumental;       // Toolbar6 5: the document manager
    std::function<void()> Ayuda;                   // Toolbar3 3: the help panel
    std::function<void()> Salir;                   // Toolbar3 4: the chooser's closing
    // The timed import of delivery notes from the folder (show, date).
    std::function<void(bool, const QDate&)> ImportaAlbaranesCarpeta;
    // The loaded windows in load order, this one first; default: this window
    // and the windows of its MDI area.
    std::function<QList<QWidget*>()> Cargados;
  };
  static Enganches& Ganchos();

  explicit Frmini1(QWidget* parent = nullptr);
  ~Frmini1() override;

  // The main window while it is loaded; none before start-up or after it closed.
  static Frmini1* Instancia();

  QMdiArea* Mdi() const { return mdi_; }
  QToolBar* CoolBar1() const { return coolBar_; }
  QToolBar* Toolbar6() const { return toolbar6_; }
  QToolBar* Toolbar3() const { return toolbar3_; }
  QTimer* tImpAlb() const { return timer_; }

  // Status bar panels 1 to 7. A text wider than its panel shows cut in the
  // middle ("…") with the whole text as tooltip; Panel gives the whole text.
  void PonPanel(int panel, const QString& texto);
  QString Panel(int panel) const;
  // Refreshes the date and time panels (6 and 7).
  void ActualizaFechaHora();

  // The icon: the distributor's own picture, or the program's.
  void PonIcono(bool pictureColaborador, const QString& imagen = {});
  bool IconoColaborador() const { return iconoColaborador_; }

  // Toolbar buttons by index (from 1), as their click handlers act.
  void Toolbar6Click(int boton);
  void Toolbar3Click(int boton);

  void AbreAvisos();

  // Whether the window may close; asks the question when it applies.
  bool ConsultaCierre();
  // Unloads every other loaded window, the most recently loaded first.
  void DescargaFormularios();
  // Closes the main window from the program (start-up failures).
  void Descargar();

  // The application lock of the installation ("S" after unscrambling).
  static bool AplicacionBloqueada();
  // Report of the lock when the window is maximized.
  void ComprobarBloqueo();

  // One tick of the timed import.
  void TickImportacion();

  QList<QWidget*> Cargados();

  // Grows the window, within the screen's free area, until the child fits.
  void AjustaAHijo(QMdiSubWindow* hijo);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QMdiArea* mdi_;
  QToolBar* coolBar_;
  QToolBar* toolbar6_;
  QToolBar* toolbar3_;
  QList<QLabel*> paneles_;
  QTimer* timer_;
  QTimer* reloj_;
  bool iconoColaborador_ = false;
  bool cerrando_ = false;
  bool bloqueoPedido_ = false;
  // The lock told for this maximize: until the window system has taken the
  // window off the screen, what it still says of the maximize is not told
  // again.
  bool bloqueoDicho_ = false;
  void PideComprobarBloqueo();
};

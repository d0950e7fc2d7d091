#pragma once
// The invoice window: one child of the main window's MDI area, created once
// while the company is open (Abre), in which the user finds and shows a
// stored invoice of any year or starts a new one up to its written header.
//
// The window is thin: each field's Enter, function key or change copies the
// fields into its logic (Duderea::FrmdudereaLogica), runs the step there and
// shows the result (fields, enabled states, focus, lines and totals). Other
// windows use its public members: MuestraFact, BuscarDuderea, ActualizaSerie,
// actualizadatos, Ejercicio, BanCli, VisPrevLisEmi, LineaVP.

#include "invoicing/window/FrmdudereaLogica.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolBar;
class QToolButton;
class QAction;
namespace TnControl {
class TnEntrada;
class txtLetras;
class txtNum;
class txtFec;
class TnMensa;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}
namespace Duderea {
class MenuDuderea;
}
class FraDatosLineas;

class Frmduderea : public QWidget {
  Q_OBJECT
 public:
  // The loaded window, or none.
  static Frmduderea* Instancia();
  // Creates the window on first use as a child of the MDI area (the main
  // window's when none is given) and shows it.
  static Frmduderea* Abre(QMdiArea* area = nullptr);

  // Makes this window the company launch's start window for companies that
  // open on invoices ("F"), and the target of the client card's invoices and
  // of the imports' series refresh. The program calls it once, before start-up.
  static void InstalaInicio();

  explicit Frmduderea(QWidget* parent = nullptr);
  ~Frmduderea() override;

  Duderea::FrmdudereaLogica& Logica() { return logica_; }

  // Public members of the window.
  std::int16_t& Ejercicio() { return logica_.Ejercicio; }
  std::uint8_t& BanCli() { return logica_.BanCli; }
  bool& VisPrevLisEmi() { return logica_.VisPrevLisEmi; }
  std::int32_t& LineaVP() { return logica_.LineaVP; }
  void BuscarDuderea();
  void MuestraFact(std::int32_t numero, const QString& serie, std::int16_t ejer);
  // Another window changed that invoice's header (its totals, payments on
  // account, payment or posting state): when the window shows it, those are
  // read again and shown; what the user is typing and the rows are kept.
  void DudereaCambiada(std::int32_t numero, const QString& serie, std::int16_t ejer);
  void ActualizaSerie();
  void actualizadatos();
  QString OcultaVisPrev();

  // Controls by their names, for the callers and the tests.
  TnControl::txtLetras* Txtser() const { return Txtser_; }
  TnControl::txtNum* TxtNfac() const { return TxtNfac_; }
  TnControl::txtLetras* Txtclien() const { return Txtclien_; }
  TnControl::txtFec* txtFecFac() const { return txtFecFac_; }
  QComboBox* CmbEjercicios() const { return CmbEjercicios_; }
  ui::grid::TnGrid* Gfac() const { return Gfac_; }
  QTableWidget* Flexiva() const { return Flexiva_; }

  // Line area (grid, line editor, state frame): FraDatos.h.
  FraDatosLineas* Lineas() const { return lineas_; }
  void Repinta() { pinta(); }

  // The window's Escape and toolbar steps, as the keys run them.
  void Tecla(int tecla, bool alt = false);
  void PulsaToolFac(int boton);  // 1 to 8

  // Application menu, side panel and the "&Cambiar " and "Ver" toolbars.
  Duderea::MenuDuderea* Menu() const { return menu_; }
  // Runs a step of the logic between reading and showing the fields.
  void Paso(const std::function<void()>& f);
  // "&Salir": closes at once, without the question Escape asks.
  void CierraSinPreguntar() { cierra(); }
  // A key event that reached `o` belongs to this window: `o` is part of it,
  // the focus is in it and no drop-down menu or list is open.
  bool teclaDeLaVentana(QObject* o) const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void construye();
  void conecta();
  void lee();    // fields -> logic
  void pinta();  // logic -> fields
  void pintaTotales();
  // The panel's, the grid's and the editor's decimals from the company's
  // (at load, and again when the company's data changed them).
  void tomaDecimales();
  // The company's settings as loaded now, when its window saved them while
  // this one was open: the decimals, and the captions that follow its fee
  // setting. Run at each step and whenever the window comes to the front.
  void tomaAjustesEmpresa();
  void ponRotulos();  // the surcharge captions as the logic gives them
  template <class F>
  void paso(F&& f);
  void enterCampo(QObject* campo);
  void teclaCampo(QObject* campo, int vk);
  void cierra();

  Duderea::FrmdudereaLogica logica_;
  Duderea::MenuDuderea* menu_ = nullptr;
  bool pintando_ = false;
  int decimalesTomados_ = -1;
  bool cerrando_ = false;
  QString lineasMostradas_;
  // The stored header of the invoice as the window last showed it
  // (FrmdudereaLogica::HuellaCabecera).
  QString cabeceraMostrada_;
  void anotaCabecera();
  void releeCabecera();
  void compruebaCabecera();

  QToolBar* ToolFac_ = nullptr;
  QToolBar* ToolExt_ = nullptr;
  QToolBar* ToolVer_ = nullptr;
  QToolButton* cambiar_ = nullptr;
  QList<QAction*> botonesFac_, itemsCambiar_, botonesVer_;
  QComboBox* CmbEjercicios_ = nullptr;
  QPushButton* cmdEjer_ = nullptr;
  QWidget* Picture1_ = nullptr;
  QList<QLabel*> LblMar_;
  TnControl::txtLetras *Txtser_ = nullptr, *Txtclien_ = nullptr, *txtNomCli_ = nullptr, *Txtdircli_ = nullptr,
                       *TxtpobCli_ = nullptr, *Txtprocli_ = nullptr, *txtTVenta_ = nullptr;
  TnControl::txtNum *TxtNfac_ = nullptr, *Txtagente_ = nullptr, *TSerCrea_ = nullptr, *lblExpediente_ = nullptr;
  TnControl::txtFec *txtFecFac_ = nullptr, *Txtfven_ = nullptr, *txtFecI_ = nullptr, *txtFecF_ = nullptr;
  QLabel *Lblnomser_ = nullptr, *lblEtiCrea_ = nullptr, *LblcreaCli_ = nullptr, *lblEtiExpe_ = nullptr,
         *lblTipoVenta_ = nullptr, *lblEstado_ = nullptr, *Lblconta_ = nullptr, *lblGtos_ = nullptr,
         *lblErrCtbl_ = nullptr, *lblFPago_ = nullptr, *lblIva_ = nullptr, *lblError_ = nullptr,
         *lblTitIva_ = nullptr, *lblTitRec_ = nullptr;
  QLabel* lblTitCon_[2] = {nullptr, nullptr};
  QCheckBox* chkVerNotas_ = nullptr;
  QPlainTextEdit* Txtnotas_ = nullptr;
  TnControl::txtNum *Lblsbases_ = nullptr, *Lbldescuen_ = nullptr, *Lblbasiva_ = nullptr, *Lblcuoiva_ = nullptr,
                    *Lbltrec_ = nullptr, *Lbltret_ = nullptr, *Lbltot_ = nullptr, *lblEntCta_ = nullptr,
                    *lblTotal_ = nullptr;
  QPushButton* Cmddes_ = nullptr;
  QPushButton* TnVPLisEmi_ = nullptr;
  QTableWidget* Flexiva_ = nullptr;
  ui::grid::TnGrid* Gfac_ = nullptr;
  QFrame* FraDatos_ = nullptr;
  TnControl::TnMensa* tnAyu_ = nullptr;
  FraDatosLineas* lineas_ = nullptr;  // line area
};

#pragma once
// "Datos Empresa: ": the company record window. It creates, edits, withdraws
// and removes the companies of the firm (table empresas); the company's person
// and main address are entered in the address block ctrlDireccion; every other
// field is bound to its column of empresas (DataField/Tabla/ValorDefecto) and
// loaded, cleared and saved through ModCtrl1. The record rules (new company's
// rows, checks, the save with its person in one transaction, removal,
// navigation) live in EmpresaFicha (src/startup).
//
// Opened through Frmempresa::Abrir, which start-up reaches through the
// chooser's entry point (FElegirEmpresaLogica::Ganchos().AbreFrmempresa,
// filled by Frmempresa::InstalaEnganches): "0" opens the free maintenance, a
// company number the restricted opening on that company, and the launcher's
// task company the task opening. The windows the tools open (banks, series,
// accounting options, registry data, mail settings) are entry points of
// Frmempresa::Aperturas(), with a stand-in message until they exist.

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TnTool;
class ctrlDireccion;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
class TnMensa;
}  // namespace TnControl
namespace ui::grid {
class TnGrid;
}

class Frmempresa : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Tag READ Tag WRITE setTag)
 public:
  // Windows the tools open, modal, with the company number.
  struct Aperturas {
    std::function<void(std::int32_t)> Bancos;         // FrmBanEmp
    std::function<void(std::int32_t)> Series;         // Frmseries
    std::function<void(std::int32_t)> ConfTraspaso;   // frmConfTraspaso
    std::function<void(const QString&)> EmpConta;     // frmEmpConta
    std::function<void(const QString&)> RegMerc;      // FrmRegMerc
    std::function<void(std::int16_t)> ConfMail;       // FrmConfMail
  };
  static Aperturas& Ganchos();

  explicit Frmempresa(QWidget* parent = nullptr);
  ~Frmempresa() override;

  // Opens the window in the main window as the chooser asks (see above).
  // tag: the open company's name when opened from inside it (saving then
  // closes the window), as RutComu::Aperturas().Empresa passes it.
  static Frmempresa* Abrir(const QString& emp, const QString& tag = {});
  // Fills the chooser's entry point of this window and the connection
  // settings window of start-up (those not set already).
  static void InstalaEnganches();
  static Frmempresa* Instancia();

  // Members the opener sets before the first activation.
  QString Valor;  // restricted opening on that company
  QString Emp;    // the launcher's task company
  std::int32_t Cod = 0;
  QString Tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }

  // The first activation (also run by Abrir).
  void PrimeraActivacion();

  // Taking a company number (Enter in txtCodigo); true when accepted.
  bool TomaNumero();
  // Add: the proposed number, taken.
  void Anadir();
  // Saving; cerrar: the close flag. True when written.
  bool Grabar(bool cerrar);
  // Exit (toolbar Exit, Esc).
  void Salir();
  // Delete (toolbar Delete): asks twice, then removes.
  void Borrar();
  void Navega(bool adelante);
  // Going into the company (toolbar Bot1).
  void EntrarEmpresa();
  void OpcionesContables();
  void DatosRegistro();
  void VerEmpresasBaja();
  void LimpiaPantalla();

  bool Anadiendo() const { return anadiendo_; }
  TnControl::txtLetras* txtCodigo() const { return txtCodigo_; }
  QLineEdit* campo(const QString& nombre) const;
  ctrlDireccion* Direccion() const { return direccion_; }
  QPlainTextEdit* txtLOP() const { return txtLOP_; }
  ui::grid::TnGrid* Gban() const { return gban_; }
  ui::grid::TnGrid* Gser() const { return gser_; }
  TnTool* TnTool1() const { return tnTool1_; }
  QTabWidget* Fichas() const { return fichas_; }
  QLabel* lblcrea() const { return lblcrea_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void construye();
  void cargaEmpresa(std::int32_t n);
  void nuevaEmpresa(std::int32_t n);
  void cargaSeries(std::int32_t n);
  void cargaBancos(std::int32_t n);
  bool valida(bool todas, bool bancos);
  void modoEdicion();
  void seleccionTab(int i);
  std::int32_t numero() const;

  QString tag_;
  bool anadiendo_ = false;
  // The window of the main window's area it opened over, and whether that
  // one was maximised then: back so once this one closes.
  QPointer<QWidget> debajo_;
  bool debajoMaximizada_ = false;
  bool activado_ = false;
  TnControl::txtLetras* txtCodigo_ = nullptr;
  QLineEdit* txtNombre_ = nullptr;
  QLabel* lblcrea_ = nullptr;
  TnControl::TnMensa* tnAyu_ = nullptr;
  TnTool* tnTool1_ = nullptr;
  QTabWidget* fichas_ = nullptr;
  ctrlDireccion* direccion_ = nullptr;
  QPlainTextEdit* txtLOP_ = nullptr;
  ui::grid::TnGrid* gser_ = nullptr;
  ui::grid::TnGrid* gban_ = nullptr;
  QPushButton* cmdSeries_ = nullptr;
  QPushButton* cmdBancos_ = nullptr;
  QPushButton* cmdGestion_ = nullptr;
  QPushButton* cmdVerEmpBaja_ = nullptr;
  QPushButton* cmdOpcCont_ = nullptr;
  QPushButton* cmdReg_ = nullptr;
  std::map<QString, QLineEdit*> campos_;
};

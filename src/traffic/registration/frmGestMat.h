#pragma once
// "Matriculaciones": the registration case window of development runs.
// Modeless inside the main window, one instance; the window loaded before it
// waits disabled until it closes. Its logic is GestMatLogica; the window
// shows `Pantalla` and reads it back around each step. The lines tab hosts
// the shared case-file lines control.

#include "casefiles/widgets/VentanaPrevia.h"
#include "casefiles/routines/DocumentosGestion.h"
#include "traffic/registration/GestMatLogica.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QFrame;
class QMenu;
class QListWidget;
class CampoTasa;
namespace TnControl {
class txtNum;
}
namespace casefiles {
class DetExp;
}

class frmGestMat : public QWidget {
  Q_OBJECT
 public:
  explicit frmGestMat(QWidget* parent = nullptr);
  ~frmGestMat() override;
  // The one instance (made the first time, inside the main window when there
  // is one), loaded on the case number, or for a new one of that kind.
  static frmGestMat* Abre(std::uint8_t tipoTramite, std::int32_t expediente);
  static frmGestMat* Instancia();

  registro::GestMatLogica& logica() { return *l_; }
  void Carga();
  // ToolFac's buttons by index (1 "Grabar" ... 12 "Salir").
  void Boton(int indice);
  bool Grabar(bool silencioso);
  void Salir();
  void Panel(const QString& modo);
  void OpcionElegida(int opcion);
  void muestra();
  void lee();
  void PonFocoPestana();
  // A click on the invoice number: the invoice window on it; this window
  // then closes unless the company starts on the case-file desk.
  void AbreFactura();
  // Enter in the client code and in the plate: the lookups.
  void EnterCliente();
  void EnterMatricula();
  // The client of the code field through the client picker, then its data
  // into the window; false (the field emptied, with the focus) when no
  // client results.
  bool CompruebaCliente();
  // The search window over the clients (a first key narrows it to first
  // surnames that begin with it); a row chosen goes through Enter. False
  // when nothing was chosen (the field emptied, with the focus).
  bool BuscaCliente(const QString& primera);
  // The tax-number dialog under the code field: the client's code, "0" for
  // none, empty after Esc; the typed number stays as the field's hint.
  QString BuscaPorNif();
  void AbreFichaCliente(const QString& codigo);
  // The vehicle window, on the plate when its model is shown.
  void AbreFichaVehiculo();
  // F2 in the plate: the pick list, then Enter on what was chosen.
  void EligeMatriculaF2();

  QFrame *PicCab = nullptr, *PicExpe = nullptr, *PicGes = nullptr, *PicTeclaFuncion = nullptr;
  QLineEdit *txtExpediente = nullptr, *txtCodCli = nullptr, *txtNif = nullptr, *Txtnomc = nullptr,
            *txtMatricula = nullptr, *txtMarca = nullptr, *Txtmodelo = nullptr, *txtFInicio = nullptr,
            *txtFFin = nullptr, *TxtnfacT = nullptr, *txtEjer = nullptr, *txtLet = nullptr, *txtBasu = nullptr;
  QComboBox *cmbTramite = nullptr, *Cmbestado = nullptr;
  QToolButton *CmdBusCli = nullptr, *CmdVerCli = nullptr, *CmdBusVhe = nullptr, *CmdVerVeh = nullptr,
              *cmdVerDir = nullptr;
  QLabel* LblNomVend = nullptr;
  QFrame *fraCta = nullptr, *fraTarjeta = nullptr;
  QPushButton* cmdTipo = nullptr;
  QLineEdit *txtFMat = nullptr, *txtFCadITV = nullptr, *txtFecPres = nullptr, *txtFecOper = nullptr,
            *txtClaveF = nullptr, *txtClExen = nullptr, *txtBanco = nullptr, *txtCuenta = nullptr,
            *txtJefatura = nullptr, *txtCProv = nullptr, *txtNVend = nullptr, *txtNDirV = nullptr,
            *txtCAdmon = nullptr, *txtNRC = nullptr, *txtNTarj = nullptr, *txtMMCad = nullptr, *txtAACad = nullptr,
            *txtCEMAgricola = nullptr, *txtCEMat = nullptr;
  // The tax's amounts: number boxes.
  TnControl::txtNum *txtBImpo = nullptr, *txtGravamen = nullptr, *txtTarTri = nullptr, *txtNTrim = nullptr,
                    *txtDeduc = nullptr, *txtBIRed = nullptr, *txtCuota = nullptr, *txtCaIng = nullptr,
                    *txtAIngAy = nullptr;
  // The fee field of every traffic document; this window takes and gives
  // back its fees itself (GestMatLogica::TasaBorrada, PideTasa).
  CampoTasa* txtTasa = nullptr;
  QComboBox *CmbSer = nullptr, *CmbProc = nullptr, *CmbMedioTrans = nullptr, *CmbTVeh = nullptr, *CmbVNuevo = nullptr,
            *cmbCausaImp = nullptr, *Cmbfpago = nullptr;
  QCheckBox *chkExento = nullptr, *chkNSujeto = nullptr, *chkVehImp = nullptr, *chkCambDom = nullptr,
            *chkRenting = nullptr, *chkFamNum = nullptr;
  QLabel *lblCotitulares = nullptr, *lblArrendatario = nullptr, *lblCondHabitual = nullptr,
         *lblDatosDudereacion = nullptr, *lblAvisos = nullptr, *lblAnagrama = nullptr, *tnTipVeh = nullptr,
         *Lblmensa = nullptr;
  QListWidget* lstExencion = nullptr;  // the exemption keys, shown while txtClExen has the focus
  QTabWidget* SSTab = nullptr;
  casefiles::DetExp* DetalleExpe = nullptr;
  QPlainTextEdit* Txtnotas = nullptr;
  std::array<QToolButton*, 12> ToolFac{};
  QFrame* BarraHerramientas = nullptr;  // holds ToolFac, the options, the document buttons and the anagram
  std::array<QToolButton*, 3> ToolVer{};
  QToolButton* TnOpciones = nullptr;
  QMenu* menuOpciones = nullptr;  // the options offered, unfolded under TnOpciones

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  // The fee picker (F2 and the magnifier of txtTasa).
  void eligeTasa();
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void construye();
  void cambiaPestana(int i);
  void enfoca();   // the focus to the field the last step named
  void cargado();  // after a load: make, model, vehicle data, documents picture
  void CargaLineas();  // the lines control on the case file loaded
  // The window closed by its exit or its own steps (the frame's close runs
  // the exit's checks first).
  void cierra();
  // The exit's checks: the line being edited left, the fee rule (a question,
  // or a refusal while the box holds a fee its document does not name), the
  // fees this window took given back, the desk refreshed. False: it stays.
  bool puedeSalir();
  void muestraTarjeta(bool completa);
  std::unique_ptr<registro::GestMatLogica> l_;
  casefiles::VentanaPrevia previa_;
  bool cargando_ = false;
  bool cerrada_ = false;  // a load found no vehicle and closed the window
  bool saliendo_ = false;  // closed through cierra(): its checks are behind it
  QString tarjeta_;  // the card number as typed; the field masks it unfocused
};

namespace registro {
// The registration case window as the case files' document button opens it
// (by name, with its members "Expediente" and "TipoTramite").
std::shared_ptr<ComunF12::VentanaDocumento> VentanaGestMat();
// The print question: 1 "&Nueva" (kind 15), 2 "&Antigua" (kind 3), 3 "No
// &Imprimir".
int PreguntaImpresion();
// frmGestMat by name for the openers (registered by traffic::InstalaInicio).
void InstalaGestMat();
}  // namespace registro

#pragma once
// "Matriculación de Vehículos.": the registration case file's document
// window, opened modal by the document switch of the case files (kind 3). It
// edits the case file's DocMat row through frmDocMatLogica: front page
// (registration data, model 576 tax and its payment, municipal tax) and back
// page (co-holders, seller, documents handed in, observations; F3). It hands
// back Tag "3"/"0"/"" and the amount to pay to the tax agency ("txtCaIng").
//
// The card number shows only its last four digits while its field has not
// the focus.

#include "casefiles/routines/DocumentosGestion.h"
#include "traffic/documents/DocMatLogica.h"

#include <QDialog>
#include <QMap>

class CampoTasa;
class QComboBox;
class QListWidget;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QWidget;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
class TnCheck;
class TnBoton;
class TnMensa;
}  // namespace TnControl

class frmDocMat : public QDialog, public ComunF12::VentanaDocumento {
  Q_OBJECT
 public:
  explicit frmDocMat(QWidget* parent = nullptr);
  ~frmDocMat() override;

  // ComunF12::VentanaDocumento
  void PonMiembro(const QString& nombre, const QVariant& valor) override;
  void Muestra(bool modal) override;
  QString Tag() const override { return logica_.Tag; }
  double Importe(const QString& campo) const override;

  frmDocMatLogica& logica() { return logica_; }
  // Load and first activation (Muestra runs both); false without vehicle.
  bool Carga();
  bool Graba();
  bool Borra();
  bool Sale();
  void Imprime();
  void Reverso();
  bool ReversoVisible() const;
  void Recalcula();
  void BuscaCodigoElectronico();
  // The lessee ("A", F4) or the habitual driver ("C", F5) in the auxiliary
  // data window.
  void PideAuxiliar(const QString& tipo);
  QString Tarjeta() const { return tarjeta_; }

  QMap<QString, QWidget*> campos;  // column -> its control
  TnControl::txtNum *txtExpediente = nullptr, *txtBImpo = nullptr, *txtGravamen = nullptr, *txtBIRed = nullptr,
                    *txtCuota = nullptr, *txtDeduc = nullptr, *txtCaIng = nullptr, *txtNTrim = nullptr,
                    *txtTarTri = nullptr, *txtAIngAy = nullptr;
  CampoTasa* txtTasa = nullptr;
  QListWidget* lstExencion = nullptr;
  TnControl::txtLetras *txtMatricula = nullptr, *txtCProv = nullptr, *txtJefatura = nullptr,
                       *txtCEMat = nullptr, *txtCEMAgricola = nullptr, *txtMatVAnt = nullptr, *txtClExen = nullptr,
                       *txtClaveF = nullptr, *txtNRC = nullptr, *txtCAdmon = nullptr, *txtLet = nullptr,
                       *txtBanco = nullptr, *txtCuenta = nullptr, *txtNTarj = nullptr, *txtMMCad = nullptr,
                       *txtAACad = nullptr, *txtNif2T = nullptr, *txtNif3T = nullptr, *txtNVend = nullptr;
  TnControl::txtFec *txtFMat = nullptr, *txtFCadITV = nullptr, *txtFecPres = nullptr, *txtFecOper = nullptr;
  QComboBox *cmbTMatriculacion = nullptr, *CmbSer = nullptr, *CmbTVeh = nullptr, *CmbMedioTrans = nullptr,
            *CmbProc = nullptr, *CmbVNuevo = nullptr, *CmbVUsado = nullptr, *cmbCausaImp = nullptr,
            *Cmbfpago = nullptr;
  TnControl::TnCheck *chkFamNum = nullptr, *chkPlanPre = nullptr, *chkExento = nullptr, *chkNSujeto = nullptr,
                     *chkIVTM = nullptr, *chkVehImp = nullptr, *TnCheck1 = nullptr;
  QLabel* lblEnlaceEtiqueta = nullptr;  // the tax agency's page on the label letters
  // Its address: setting "EnlaceEtiquetas" of section "Opciones".
  static QString EnlaceEtiquetas();
  QLabel *lblTitular = nullptr, *lblDatVeh = nullptr, *LblNomVend = nullptr, *LblNom2T = nullptr,
         *LblNom3T = nullptr;
  QPlainTextEdit* txtObserva = nullptr;
  QWidget *fraFrente = nullptr, *fraReverso = nullptr, *fraCta = nullptr, *fraTarjeta = nullptr;
  QStackedWidget* paginas = nullptr;
  TnControl::TnBoton *cmdReverso = nullptr, *BotGra = nullptr, *BotBor = nullptr, *BotImp = nullptr,
                     *BotBot1 = nullptr, *BotSal = nullptr, *cmdCEMat = nullptr, *cmdDatArr = nullptr,
                     *cmdDatCond = nullptr;
  TnControl::TnBoton* cmdVerDir[3] = {};  // second holder, seller, third holder
  TnControl::TnMensa* Lblmensa = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void aCampos();
  void deCampos();
  void pagoCambiado();
  void servicioCambiado();
  void muestraTarjeta(bool completa);
  void aspectoBotones();

  frmDocMatLogica logica_;
  QString tarjeta_;
  bool cargando_ = false;
  QString nifAlEntrar_;
  void habilitaDirecciones();
};

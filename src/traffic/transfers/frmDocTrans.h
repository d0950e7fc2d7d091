#pragma once
// "Transferencias de Vehículos": the transfer case file's document window,
// opened modal by the document switch of the case files (kind 1). It edits
// the case file's DocTrans row through frmDocTransLogica: front face
// (offices, kinds, parties, tax data, payment, fees) and back face
// (limitation of disposal, notes, accompanying documents, F3). It hands
// back Tag "1"/"0" and the total to pay ("txtTotal").
//
// The card number shows only its last four digits while its field has not
// the focus.

#include "casefiles/routines/DocumentosGestion.h"
#include "traffic/transfers/DocTransLogica.h"

#include <QDialog>
#include <utility>
#include <vector>
#include <QMap>
#include <memory>

class CampoTasa;
class QComboBox;
class QLabel;
class QListWidget;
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

class frmDocTrans : public QDialog, public ComunF12::VentanaDocumento {
  Q_OBJECT
 public:
  explicit frmDocTrans(QWidget* parent = nullptr);
  ~frmDocTrans() override;

  // ComunF12::VentanaDocumento
  void PonMiembro(const QString& nombre, const QVariant& valor) override;
  void Muestra(bool modal) override;
  QString Tag() const override { return logica_.Tag; }
  double Importe(const QString& campo) const override;

  frmDocTransLogica& logica() { return logica_; }
  // The fields bound to the document's columns: column and field.
  std::vector<std::pair<QString, QWidget*>> Enlazados();
  // Load and first activation (Muestra runs both).
  void Carga();
  bool PrimeraActivacion();
  bool Graba();
  bool Borra();
  // Exit over the three fees; true when the window may go.
  bool Sale();
  void Imprime();
  void Pantalla();
  void Reverso();
  bool ReversoVisible() const;
  void CalculaCuota();
  void PideAuxiliar(int parte);
  // The address card of a party row (cmdVerDir, F2 in its NIF field): 0
  // second buyer, 1 dealer, 2 seller, 3 second seller.
  void VerDireccion(int fila);
  // Enter in a field or combo: where the focus goes, what it runs; true when
  // the key is taken.
  bool EnterEn(QWidget* campo);
  // The card number as stored (the field may show it masked).
  QString Tarjeta() const { return tarjeta_; }

  TnControl::txtNum *txtExpediente = nullptr, *txtValor = nullptr, *txtAnoVal = nullptr, *txtVTasa = nullptr,
                    *txtGravamen = nullptr, *txtCTrib = nullptr, *txtTotal = nullptr, *txtNDirC = nullptr,
                    *txtNDir2C = nullptr, *txtNDirCV = nullptr, *txtNDir2V = nullptr, *txtNDirV = nullptr,
                    *txtMMCad = nullptr, *txtAACad = nullptr;
  TnControl::txtLetras *txtMatricula = nullptr, *txtCProv = nullptr, *txtJefatura = nullptr, *txtCAdmon = nullptr,
                       *txtDAdmon = nullptr, *txtCDeleg = nullptr, *txtDDeleg = nullptr, *txtNVend = nullptr,
                       *txtNComp = nullptr, *txtN2Comp = nullptr, *txtNCVta = nullptr, *txtN2Vend = nullptr,
                       *txtFLegal = nullptr, *txtNLiqIsd = nullptr, *txtNRC = nullptr, *txtAutonomo = nullptr,
                       *txtIAE = nullptr, *txtBan = nullptr, *txtCta = nullptr, *txtNifTit = nullptr,
                       *txtNTarj = nullptr, *txtNomTitular = nullptr, *txtCEMat = nullptr, *txtCEMAgricola = nullptr,
                       *txtCET = nullptr, *txtCEM = nullptr, *txtTpLim = nullptr, *txtFinLim = nullptr,
                       *txtNumRLim = nullptr, *txtTransOtros = nullptr;
  TnControl::txtFec *txtFTrans = nullptr, *txtFecPres = nullptr, *txtFecFac = nullptr, *txtFecLim = nullptr;
  QComboBox *CmbTipoTrans = nullptr, *CmbTTrans = nullptr, *CmbTadj = nullptr, *CmbSer = nullptr,
            *cmbNueSer = nullptr, *CmbMotivoITV = nullptr, *CmbUso = nullptr, *CmbModItp = nullptr,
            *CmbModISP = nullptr, *Cmbfpago = nullptr;
  TnControl::TnCheck *chkCamSer = nullptr, *chkEsCVta = nullptr, *chkNotPrevia = nullptr, *TnCheck1 = nullptr,
                     *TnCheck2 = nullptr, *chkExento = nullptr, *chkNSujeto = nullptr, *chkContrato = nullptr,
                     *chkSoloDatos = nullptr;
  TnControl::TnCheck* chkDocs[6] = {};
  CampoTasa *txtTasa = nullptr, *txtTNot = nullptr, *txtTCmbServ = nullptr;
  QLabel *lblDatVeh = nullptr, *lblIngreso = nullptr, *LblNomVend = nullptr, *LblNomComp = nullptr,
         *LblNom2Comp = nullptr, *LblNomCompVta = nullptr, *LblNom2Vend = nullptr, *lblNotificacion = nullptr,
         *lblCmbSer = nullptr;
  QListWidget* lstExencion = nullptr;
  QPlainTextEdit* txtObserva = nullptr;
  QWidget *fraFrente = nullptr, *fraReverso = nullptr, *fraCta = nullptr, *fraTarjeta = nullptr;
  TnControl::TnBoton *cmdReverso = nullptr, *cmdImportar = nullptr, *cmdDatArr = nullptr, *cmdDatCond = nullptr,
                     *cmdDatArrendador = nullptr, *BotGra = nullptr, *BotBor = nullptr, *BotImp = nullptr,
                     *BotBot1 = nullptr, *BotSal = nullptr;
  TnControl::TnBoton* cmdVerDir[4] = {};
  TnControl::TnMensa* Lblmensa = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The fields bound to columns.
  void aCampos();
  void deCampos();
  void estadoControles();
  void cambioServicio();
  void pagoCambiado();
  void contratoCambiado();
  void fundamentoLegal();
  void muestraTarjeta(bool completa);
  bool confirmaInteresado(TnControl::txtLetras* nif, TnControl::txtNum* ndir, QLabel* nombre, bool vendedor);
  void buscaNombre(TnControl::txtLetras* nif, TnControl::txtNum* ndir, QLabel* nombre);
  void provinciaInexistente(QWidget* caja, const QString& tecleado);
  // The validation steps of one control (Enter in it); false keeps the focus.
  bool validaControl(const char* control);
  // The legal-basis list placed under its field, sized to its entries.
  void colocaExenciones();
  void limitacion();
  QString ayudaDe(QWidget* w) const;

  frmDocTransLogica logica_;
  QString tarjeta_;
  QString nifAlEntrar_;
  double valorAlEntrar_ = 0;
  bool saliendo_ = false;
};

#pragma once
// "Solicitud de Baja de Vehículos": the de-registration document of a case
// file (kind 4, table DocBaja under case number and plate), opened modal by
// the case files' document switch. Front page: presentation date, traffic
// office, fee, capacity, service, the temporary or definitive kind with its
// reason, the destination country, the acquirer of a transfer
// de-registration; back page (F3): observations and the documents
// delivered. Tag "4" when the document exists, "0" when not.

#include "traffic/documents/DocumentosVarios.h"
#include "traffic/documents/VentanaDocGestion.h"

class CampoTasa;
class QComboBox;
class QLabel;
class QPlainTextEdit;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
class TnCheck;
class TnBoton;
}  // namespace TnControl

class frmDocBaja : public documentos::VentanaDocGestion {
  Q_OBJECT
 public:
  explicit frmDocBaja(QWidget* parent = nullptr);
  ~frmDocBaja() override;
  documentos::frmDocBajaLogica& logica() { return l_; }

  void Carga() override;
  bool PrimeraActivacion() override;
  bool Graba() override;
  void Imprime() override;
  bool Sale() override;
  // The page button (F3).
  void Reverso();
  bool ReversoVisible() const;
  // The acquirer's tax number completed and looked up; false when no person.
  bool ValidaNifAdquirente();

  TnControl::txtNum *txtExpediente = nullptr, *txtNDirA = nullptr, *txtVTasa = nullptr;
  TnControl::txtLetras *txtMatricula = nullptr, *txtJefatura = nullptr, *txtCProv = nullptr, *txtCEMAgricola = nullptr,
                       *txtCPais = nullptr, *txtNIFA = nullptr;
  TnControl::txtFec *txtFBaja = nullptr, *txtFecVen = nullptr;
  CampoTasa* txtTasa = nullptr;
  QComboBox *CmbActu = nullptr, *CmbSer = nullptr, *CmdBTMotivo = nullptr, *CmdBDMotivo = nullptr,
            *CmdBMTrans = nullptr;
  TnControl::TnCheck *chkBajaTemp = nullptr, *chkBajaDef = nullptr, *chkBajaDocPc = nullptr, *chkBajaDocITV = nullptr,
                     *chkBajaDocBIM = nullptr, *chkBajaDocJDSk6 = nullptr, *chkBajaDocPdad = nullptr,
                     *chkBajaDocPIM = nullptr;
  QPlainTextEdit* txtObserva = nullptr;
  QLabel *lblDatVeh = nullptr, *LblPais = nullptr, *LblNomAdq = nullptr;
  QWidget *pctBaja = nullptr, *pctBajaRev = nullptr, *fraAdq = nullptr;
  TnControl::TnBoton *cmdReverso = nullptr, *cmdVerDir = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The logic's row and states to the fields.
  void refleja();
  void verDireccion();
  documentos::frmDocBajaLogica l_;
  QString nifAlEntrar_;
};

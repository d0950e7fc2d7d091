#pragma once
// "Solicitud": the request document of a case file for the driver's
// procedures (kinds 12 exchange of a driving licence, 13 moped licence, 14
// various questions; table DocVar), opened modal by the case files' document
// switch with the kind in "Tipo". One panel a kind; the request text of kind
// 14 is kept in seven pieces of up to 60 characters. Tag the kind when the
// document exists, "0" when not.

#include "traffic/documents/DocumentosVarios.h"
#include "traffic/documents/VentanaDocGestion.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl

class frmDocVar : public documentos::VentanaDocGestion {
  Q_OBJECT
 public:
  explicit frmDocVar(QWidget* parent = nullptr);
  documentos::frmDocVarLogica& logica() { return l_; }

  void Carga() override;
  bool PrimeraActivacion() override;
  bool Graba() override;
  void Imprime() override;

  TnControl::txtNum* txtExpediente = nullptr;
  TnControl::txtFec *txtFecPres = nullptr, *txtFecPer = nullptr;
  TnControl::txtLetras *txtCenRec = nullptr, *txtClPer = nullptr, *txtNumPer = nullptr, *txtOrg = nullptr,
                       *txtNomAuto = nullptr, *txtNumAuto = nullptr, *txtSecAuto = nullptr, *txtDgtCon = nullptr,
                       *txtNomCen = nullptr;
  QComboBox *CmbOrigen = nullptr, *cmbNivCul = nullptr;
  QPlainTextEdit* txtObserva = nullptr;
  QLabel *lblDatVeh = nullptr, *lblCenR = nullptr;
  QWidget *PicCanje = nullptr, *PicSolLic = nullptr, *PicCVar = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  documentos::frmDocVarLogica l_;
};

#pragma once
// "Solicitud de Datos": the data-request document of a case file (kind 9,
// table DocSolDat), opened modal by the case files' document switch: the
// reason, the vehicle by plate or by chassis number (never both), the
// presentation date and the fee. Tag "4" when the document exists, "0" when
// not.

#include "traffic/documents/DocumentosVarios.h"
#include "traffic/documents/VentanaDocGestion.h"

class CampoTasa;
class QComboBox;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl

class FrmSolDatos : public documentos::VentanaDocGestion {
  Q_OBJECT
 public:
  explicit FrmSolDatos(QWidget* parent = nullptr);
  ~FrmSolDatos() override;
  documentos::FrmSolDatosLogica& logica() { return l_; }

  void Carga() override;
  bool Graba() override;
  bool Sale() override;

  TnControl::txtNum* txtExpediente = nullptr;
  TnControl::txtFec* txtFecPres = nullptr;
  QComboBox* CmbMotivo = nullptr;
  TnControl::txtLetras *txtmotivo = nullptr, *txtMatricula = nullptr, *txtBastidor = nullptr;
  CampoTasa* txtTasa = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void identificadores();
  documentos::FrmSolDatosLogica l_;
};

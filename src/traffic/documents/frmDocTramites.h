#pragma once
// "Tramites": the document of a miscellaneous traffic procedure of a case
// file (kinds 15 to 19, table DocTramites through ClsTramites), opened modal
// by the case files' document switch with the kind in "TipoTramite": the
// presentation date, the fee (not for kind 19) and one panel of the kind's
// own data. Tag the kind when the document exists, "0" when not.

#include "traffic/documents/TramitesLogica.h"
#include "traffic/documents/VentanaDocGestion.h"

#include <array>

class CampoTasa;
class QComboBox;
class QLabel;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
class TnCheck;
}  // namespace TnControl

class frmDocTramites : public documentos::VentanaDocGestion {
  Q_OBJECT
 public:
  explicit frmDocTramites(QWidget* parent = nullptr);
  ~frmDocTramites() override;
  documentos::frmDocTramitesLogica& logica() { return l_; }

  void Carga() override;
  bool PrimeraActivacion() override;
  bool Graba() override;
  bool Borra() override;
  void Imprime() override;
  bool Sale() override;

  TnControl::txtNum* txtExpediente = nullptr;
  TnControl::txtLetras* txtMatricula = nullptr;
  TnControl::txtFec* txtFecPres = nullptr;
  CampoTasa* txtTasa = nullptr;
  QLabel *lblDatVeh = nullptr, *lblTasa = nullptr, *Lblcabe = nullptr;
  QComboBox *cmbMotivo1 = nullptr, *cmbMotivo2 = nullptr, *cmbMotivo3 = nullptr;
  std::array<TnControl::txtLetras*, 8> txtMat{};
  TnControl::TnCheck *chkAlta = nullptr, *chkRehabilitacion = nullptr;
  TnControl::txtLetras *txtNifCH = nullptr, *txtNombreCH = nullptr, *txtApe1CH = nullptr, *txtApe2CH = nullptr;
  QWidget *PicCab = nullptr, *PicDup = nullptr, *PicInforme = nullptr, *PicAlta = nullptr, *PicPermiso = nullptr,
          *PicNotificacion = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The record's fields to the window and back.
  void aVentana();
  void deVentana();
  // The step of a field's Enter; true when it passed.
  bool paso(int n);
  documentos::frmDocTramitesLogica l_;
};

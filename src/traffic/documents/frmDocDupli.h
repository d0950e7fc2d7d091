#pragma once
// The duplicate ("Solicitud de Duplicados", kind 5, table DocDupli) and the
// extension ("Solicitud de Prorroga.", kind 2, table DocPro) documents of a
// case file, opened modal by the case files' document switch: traffic
// office, class of the permit, the duplicate's type and cause or the
// extension's examination centre, and the documents delivered. Tag "5" or
// "2" when the document exists, "0" when not. Neither has a fee.

#include "traffic/documents/DocumentosVarios.h"
#include "traffic/documents/VentanaDocGestion.h"

class QComboBox;
class QLabel;
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
class TnCheck;
}  // namespace TnControl

namespace documentos {
// The fields both windows share, over their logic.
class VentanaDupliProrroga : public VentanaDocGestion {
  Q_OBJECT
 public:
  VentanaDupliProrroga(bool prorroga, QWidget* parent);
  frmDocDupliLogica& logica() { return l_; }

  void Carga() override;
  bool PrimeraActivacion() override;
  bool Graba() override;
  void Imprime() override;

  TnControl::txtNum* txtExpediente = nullptr;
  TnControl::txtLetras *txtMatricula = nullptr, *txtJefatura = nullptr, *txtPermiso = nullptr;
  TnControl::txtFec* txtFecha = nullptr;  // txtFDuplicado or txtFPro
  QLabel* lblDatVeh = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  // The last field: Enter there saves.
  QWidget* ultimo_ = nullptr;
  frmDocDupliLogica l_;
};
}  // namespace documentos

class frmDocDupli : public documentos::VentanaDupliProrroga {
  Q_OBJECT
 public:
  explicit frmDocDupli(QWidget* parent = nullptr);
  void Carga() override;
  // The type chosen: the vehicle label, the caption, the toolbar.
  void AjustaTipoDuplicado(bool avisar = true);

  QComboBox *CmbDupTipo = nullptr, *CmbDupCausa = nullptr;
  TnControl::TnCheck *chkDupDocDni = nullptr, *chkDupDocFoto = nullptr, *chkDupDocPerm = nullptr;
  TnControl::txtLetras *txtDupOtros1 = nullptr, *txtDupOtros2 = nullptr;
};

class frmDocProrroga : public documentos::VentanaDupliProrroga {
  Q_OBJECT
 public:
  explicit frmDocProrroga(QWidget* parent = nullptr);
  TnControl::txtLetras *txtCenRec = nullptr, *txtProOtros1 = nullptr;
  TnControl::TnCheck *chkProDocDni = nullptr, *chkProDocPsico = nullptr, *chkProDocFoto = nullptr,
                     *chkProDocPerm = nullptr;
};

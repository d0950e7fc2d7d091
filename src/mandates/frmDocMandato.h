#pragma once
// The mandate window "Documento de Mandato" over DocMandato (the logic and
// the state of its controls, DocMandato.h). One instance, modeless; closing
// it keeps the chosen model in "DocMan" and releases it.

#include "mandates/DocMandato.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QWidget;
namespace TnControl {
class txtLetras;
class txtFec;
class TnCheck;
}  // namespace TnControl

class frmDocMandato : public QDialog {
  Q_OBJECT
  // The listing windows' flag: while set, losing the activation sends the
  // window behind the others; the print preview clears it while it is open.
  Q_PROPERTY(bool Desactiva MEMBER Desactiva)
 public:
  bool Desactiva = true;
  frmDocMandato(int numExp, int codCli, const QDate& fecExp, int tpMandato, QWidget* parent = nullptr);

  mandatos::DocMandato d;
  QComboBox* cboTipo = nullptr;
  TnControl::TnCheck *ChkBlanco = nullptr, *chkMatricula = nullptr, *chkVend = nullptr, *chkSociedad = nullptr;
  QWidget *pctDatos = nullptr, *pctBlanco = nullptr;
  TnControl::txtLetras *txtExpeIni = nullptr, *txtExpeFin = nullptr, *txtCliIni = nullptr, *txtCliFin = nullptr;
  TnControl::txtFec *txtFecIni = nullptr, *txtFecFin = nullptr, *txtFecPres1 = nullptr, *txtFecPres = nullptr;
  TnControl::txtLetras *txtNifMand = nullptr, *txtMandante = nullptr, *txtDir = nullptr, *txtPob = nullptr,
                       *txtNifRep = nullptr, *txtNomRep = nullptr, *txtGestion = nullptr, *txtMatricula = nullptr;
  QLabel *lblDir = nullptr, *lblPob = nullptr, *TnAyu = nullptr;
  QAction *btnPantalla = nullptr, *btnImprimir = nullptr, *btnNuevo = nullptr, *btnModificar = nullptr,
          *btnBorrar = nullptr, *btnSalir = nullptr;

  // The controls from the state, and the state from the controls.
  void Muestra();
  void Lee();
  // Runs an action of the logic over the controls' values.
  void Accion(const std::function<void()>& f);

  static frmDocMandato* Abre(int numExp, int codCli, const QDate& fecExp, int tpMandato);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool cargando_ = false;
};

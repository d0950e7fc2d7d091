#pragma once
// The cash operation dialog ("Control de Caja: "): the document of a cash
// operation (employee, client, case file, invoice or supplier), its amount,
// concept and form of payment. The logic lives in frmCtrCajaLogica; the
// caller sets EjerCobroFac and txtET, calls ControlOperacion or CDatos,
// shows it modally and reads the fields back when Tag is "0".

#include "cash/CtrCaja.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
namespace TnControl {
class txtLetras;
class txtNum;
}

class frmCtrCaja : public QDialog {
  Q_OBJECT
 public:
  explicit frmCtrCaja(QWidget* parent = nullptr);

  frmCtrCajaLogica& logica() { return logica_; }
  void ControlOperacion(const QString& Oper);
  void CDatos(const QString& Cod, const QString& Nom, const QString& Con, double Impt, const QString& Oper,
              const QString& Ser, std::int16_t Ejer, const QString& ET);

  QGroupBox *fraEmp = nullptr, *fraCli = nullptr, *fraExp = nullptr, *fraFac = nullptr, *fraPro = nullptr;
  TnControl::txtLetras *txtEmp = nullptr, *Txtcli = nullptr, *txtNExp = nullptr, *txtEjer = nullptr,
                       *Txtser = nullptr, *TxtNfac = nullptr, *txtProveedor = nullptr, *txtFacPago = nullptr,
                       *Txtcon = nullptr, *txtET = nullptr, *txtBasu = nullptr;
  TnControl::txtNum* txtImp = nullptr;
  QLabel *lblNomEmp = nullptr, *lblNomCli = nullptr, *lblCliExp = nullptr, *lblCliFac = nullptr,
         *lblNomProveedor = nullptr, *lblCon = nullptr, *lblFacPago = nullptr, *Lblmensa = nullptr;
  QPushButton* Cmdaceptar = nullptr;

  void Aceptar();
  void Cancelar();
  // Enter in a field: false when the key is swallowed.
  bool Enter(QObject* campo);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void muestra();
  void leeCampos();
  frmCtrCajaLogica logica_;
};

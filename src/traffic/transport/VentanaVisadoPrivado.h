#pragma once
// "Solicitud de Visado de autorización de transporte MPC (Privado)": the
// private transport visa window frmSolVisPriv of the case files' document
// button (kind 11), modeless, one per opening, kept until closed. Each field
// carries its Transpor1 column as its object name; the logic is
// transporte::SolicitudVisadoPrivado. The band "Relación de vehículos." shows
// the case file's RelVeh lines in the grid GVeh, edited in the entry frame
// fraDat through the vehicle toolbar TnToolV.
//
// When the window goes (Exit, Esc or the title bar alike) its result code
// reaches the case-file window that opened it, when one is open, as the
// transport cards do. Esc while the entry frame is open closes the frame. A
// database error of an action is shown; the window stays.

#include "casefiles/routines/DocumentosGestion.h"
#include "traffic/transport/SolicitudVisadoPrivado.h"

#include <QMap>
#include <QWidget>
#include <memory>

class QFrame;
class TnTool;

namespace ui::grid {
class TnGrid;
}
namespace TnControl {
class txtLetras;
}

class frmSolVisPriv : public QWidget,
                      public ComunF12::VentanaDocumento,
                      public std::enable_shared_from_this<frmSolVisPriv> {
 public:
  frmSolVisPriv();
  ~frmSolVisPriv() override;
  // A window whose last reference deletes it later, never inside its close.
  static std::shared_ptr<frmSolVisPriv> Nueva() {
    return std::shared_ptr<frmSolVisPriv>(new frmSolVisPriv, [](frmSolVisPriv* w) { w->deleteLater(); });
  }
  // The open windows (kept until closed).
  static int Abiertas();

  // ComunF12::VentanaDocumento
  void PonMiembro(const QString& nombre, const QVariant& valor) override;
  void Muestra(bool modal) override;
  QString Tag() const override { return logica_.Tag; }
  double Importe(const QString&) const override { return 0; }

  transporte::SolicitudVisadoPrivado& logica() { return logica_; }
  // The load (Muestra runs it).
  void Carga();
  // The application toolbar's buttons.
  void Borrar();
  void Grabar();
  void Imprimir();
  void Salir();
  // The vehicle lines: the list, the entry frame's modes ('A' add, 'M'
  // modify, 'B' browse), the plate look-up, the save and the delete.
  void CargaVehiculos();
  void CambiaModoVehiculo(char modo);
  bool ValidaVehiculo(int indice, bool todos);
  void BuscaDatosVehiculo(const QString& matricula);
  void GrabaVehiculo();
  void BorraVehiculo();
  // The field bound to a column (no regard to case); null when none.
  QWidget* Campo(const QString& columna) const { return campos_.value(columna.toUpper()); }

  TnTool *TnToolL = nullptr, *TnToolV = nullptr;
  ui::grid::TnGrid* GVeh = nullptr;
  QFrame* fraDat = nullptr;
  TnControl::txtLetras* txtDV[5] = {};
  bool Desactiva = false;
  bool AltaVehiculo = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void construye();
  void aCampos();
  void deCampos();
  void grabaConTecla();
  void estadoVehiculos(bool enReposo);
  template <class F>
  bool protegido(F&& f);

  transporte::SolicitudVisadoPrivado logica_;
  QMap<QString, QWidget*> campos_;
  bool saliendo_ = false;
  bool avisado_ = false;
};

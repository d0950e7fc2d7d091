#pragma once
// The header frame FraCab of both case-file windows: the boxes bound to
// Expedien, the descriptions beside them, the state, the withdrawn marks and
// the mandate button. The classic window lays it out with its own labels and
// the grouped-invoicing text box; the case-file form with the form's labels,
// the check box ChkFacAgr, the withdrawn images ImgCliBaja and the picture
// buttons that search a box (CmdBus...) or open a card (CmdVer...).
//
// A window derives from it (the boxes are its members by their control
// names) and calls ConstruyeCabecera once in its constructor.

#include "casefiles/editor/VistaExpediente.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QEvent;
class QLabel;
class QObject;
class QPushButton;
class QWidget;
class TnBotSiga;
namespace ComunF12 {
class VentanaExpediente;
}
namespace TnControl {
class txtLetras;
class txtNum;
class txtFec;
}  // namespace TnControl

namespace casefiles {

class EditorExpediente;

struct CabeceraExpediente {
  enum class Diseno { Clasico, Formulario };

  // Builds FraCab as a child of `ventana` (not yet added to a layout).
  void ConstruyeCabecera(QWidget* ventana, Diseno diseno);

  // The form's layout only: the boxes read into the screen and shown from
  // it, and the box of each field (ChkFacAgr for txtFacAgr).
  QWidget* CampoCabecera(CampoCab c) const;
  void LeeCabecera(PantallaExpediente& p) const;
  void MuestraCabecera(const PantallaExpediente& p);

  // The header boxes' focus and keys, for both windows' event filters: the
  // notes saved when `notas` loses the focus, the procedure type's and the
  // series' focus, the dates' Enter, then a box's Enter and other keys
  // through the editor's steps, or the window's own (`enter`, `tecla`) where
  // it wraps them. True when the event is swallowed.
  using EnterCajaFn = std::function<bool(CampoCab caja)>;
  using TeclaCajaFn = std::function<bool(CampoCab caja, int tecla, const QString& texto, bool mayusculas)>;
  bool FiltraCabecera(QObject* o, QEvent* e, const QWidget* notas, EditorExpediente& ed, const EnterCajaFn& enter = {},
                      const TeclaCajaFn& tecla = {}) const;

  // The header boxes and `notas` send their events to `filtro` (the
  // window, whose event filter runs FiltraCabecera).
  void FiltraCajas(QObject* filtro, QWidget* notas) const;
  // Where `caja` stands, in twips of a 96-dpi screen, for the search window:
  // the box inside FraCab, FraCab inside `ventana`, the window on the screen
  // (which holds the main window's bands above it). Nothing for a box outside
  // FraCab or a hidden window.
  std::optional<MedidasBusqueda> MedidasEnCabecera(const QWidget* ventana, const QWidget* caja) const;
  // The presentation date's view of the window: the state it shows and its
  // presentation date box.
  ComunF12::VentanaExpediente* VistaFechaPresentacion();

  QFrame* FraCab = nullptr;
  TnControl::txtLetras *txtExpediente = nullptr, *txtCodCli = nullptr, *txtTipo = nullptr, *txtMatricula = nullptr,
                       *Txtagente = nullptr, *txtCliCobro = nullptr, *txtExpDes = nullptr, *txtFacAgr = nullptr,
                       *Txtserie = nullptr, *txtCAviso = nullptr, *TxtnfacT = nullptr, *txtNif = nullptr,
                       *Txtges = nullptr, *Txtnage = nullptr, *Txtnomc = nullptr, *Txtnomcob = nullptr,
                       *txtMarca = nullptr, *Txtmodelo = nullptr, *TxtDesAvi = nullptr;
  TnControl::txtNum *txtEjer = nullptr, *txtTipoDoc = nullptr;
  TnControl::txtFec *txtFInicio = nullptr, *txtFAviso = nullptr, *txtFFin = nullptr, *txtFPres = nullptr;
  QComboBox* Cmbestado = nullptr;
  QLabel* lblEstado = nullptr;
  // The classic window's labels LblBaja; the form's images ImgCliBaja (0
  // client, 1 collaborator, 2 paying client).
  std::array<QLabel*, 3> LblBaja{};
  QPushButton* cmdMandato = nullptr;
  // The form's grouped invoicing (the classic window: txtFacAgr).
  QCheckBox* ChkFacAgr = nullptr;
  // The form's picture buttons beside the boxes.
  TnBotSiga *CmdBusCli = nullptr, *CmdBusFacA = nullptr, *CmdBusCola = nullptr, *CmdBusTra = nullptr,
            *CmdBusAvi = nullptr, *CmdBusVhe = nullptr, *CmdVerCli = nullptr, *CmdVerClicob = nullptr,
            *CmdVerCola = nullptr, *CmdVerVeh = nullptr;

 protected:
  // The labels of the plate, make and model (hidden with the plate).
  std::array<QLabel*, 3> etiquetasVehiculo_{};
  QString mandatoMostrado_;  // the form's txtEstadoMandato

 private:
  std::shared_ptr<ComunF12::VentanaExpediente> vistaFecha_;
};

}  // namespace casefiles

#pragma once
// "Mantenimiento de Direcciones" without a screen: the opening contract, the
// toolbar masks, the keys and the principal mark of the address window
// frmDirFac around its address block (the block's logic does the look-up,
// the checks and the writing of the DirCon row).
//
// Two modes, fixed by MiNIF when the window is shown: on a tax number (closes
// after one good save or on Exit) and free maintenance (stays open across
// saves; Exit first empties the block, a second Exit closes). Representative
// mode only changes the header, the block's layout and the heights.

#include "parties/ctrldireccion/CtrlDireccionLogica.h"

#include <QString>
#include <functional>

namespace parties {

class frmDirFacLogica {
 public:
  // Windows the address window opens; tests replace them.
  struct Enlaces {
    std::function<void()> frmPurgaNif;   // "Depuración de Direcciones", modal
    std::function<void()> frmDepuraNif;  // "Depuración de direcciones", modal
    // The nested window for a representative's address (a window of its own).
    std::function<void(const QString& nifRep)> Representante;
  };
  static Enlaces& Ventanas();

  explicit frmDirFacLogica(ctrldireccion::CtrlDireccionLogica& direccion);
  frmDirFacLogica(const frmDirFacLogica&) = delete;
  frmDirFacLogica& operator=(const frmDirFacLogica&) = delete;

  // ---- set by the opener ----
  QString MiNIF;
  QString MiNdir;  // empty counts as "0"
  bool Representante = false;

  // ---- to the window ----
  std::function<void()> alCambiar;
  std::function<void()> cierra;  // hide: the modal display returns

  // ---- what the window shows ----
  QString Cabecera = QStringLiteral("Mantenimiento de Direcciones");
  int AltoVentana = 6225, AltoControl = 4170, AltoMarco = 4245;  // twips
  bool PrincipalVisible = false;
  // The toolbar: which buttons are enabled.
  bool Anadir = false, Grabar = false, Salir = true, Boton2 = false, Boton3 = false;
  bool Cerrada() const { return cerrada_; }

  // ---- life ----
  void Carga();
  void Activacion();
  void Reset();
  void PersonaEnPantalla();  // the block's Encontrado
  void MarcaPrincipal();     // the block's MarcaPrincipal
  void Guarda();             // toolbar Save, Page Down, GrabarDatos
  void Sal();                // toolbar Exit, Esc
  void Oculta();             // custom button 2
  void Purga();              // custom button 3
  void F8();
  void F12();
  void CdmDirRep();

 private:
  void aviso();
  void cierraVentana();
  ctrldireccion::CtrlDireccionLogica& dir_;
  bool primeraActivacion_ = false;
  bool cerrada_ = false;
};

}  // namespace parties

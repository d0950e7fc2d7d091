#include "parties/frmDirFacLogica.h"

#include "parties/EnganchesParties.h"
#include "parties/frmDirFac.h"
#include "ui/dialogs/ModMsgBox.h"

namespace parties {

namespace {
constexpr int kPregunta = 32, kSiNo = 4, kSi = 6;
}

frmDirFacLogica::Enlaces& frmDirFacLogica::Ventanas() {
  static Enlaces e = [] {
    Enlaces v;
    v.frmPurgaNif = [] { VentanaProvisional(QStringLiteral("Depuración de Direcciones"), QStringLiteral("frmPurgaNif")); };
    v.frmDepuraNif = [] {
      VentanaProvisional(QStringLiteral("Depuración de direcciones"), QStringLiteral("frmDepuraNif"));
    };
    // A second window of its own, not the one open below.
    v.Representante = [](const QString& nifRep) { AbreDirecciones(nifRep, QString(), true); };
    return v;
  }();
  return e;
}

frmDirFacLogica::frmDirFacLogica(ctrldireccion::CtrlDireccionLogica& direccion) : dir_(direccion) {
  auto encadena = [](std::function<void()>& ev, std::function<void()> propio) {
    auto previo = ev;
    ev = [previo, propio] {
      if (previo) previo();
      propio();
    };
  };
  encadena(dir_.GrabarDatos, [this] { Guarda(); });
  encadena(dir_.Encontrado, [this] { PersonaEnPantalla(); });
  encadena(dir_.MarcaPrincipal, [this] { MarcaPrincipal(); });
  encadena(dir_.CdmDirRep, [this] { CdmDirRep(); });
}

void frmDirFacLogica::aviso() {
  if (alCambiar) alCambiar();
}

void frmDirFacLogica::cierraVentana() {
  cerrada_ = true;
  if (cierra) cierra();
}

void frmDirFacLogica::Carga() {
  Reset();
  primeraActivacion_ = true;
}

void frmDirFacLogica::Activacion() {
  if (!primeraActivacion_) return;
  if (Representante) {
    Cabecera = QStringLiteral("Mantenimiento de Dirección del Representante");
    dir_.setModo(10);
    AltoVentana = 4965;
    AltoControl = 2955;
    AltoMarco = 3015;
  } else {
    dir_.setModo(9);
    AltoVentana = 6225;
    AltoControl = 4170;
    AltoMarco = 4245;
  }
  dir_.IniciarControles();
  primeraActivacion_ = false;
  if (!MiNIF.isEmpty()) {
    if (MiNdir.isEmpty()) MiNdir = QStringLiteral("0");
    dir_.CargarDatos(MiNIF, MiNdir.toInt(), QString());
    dir_.RellenaNif(MiNIF);
  }
  aviso();
}

void frmDirFacLogica::Reset() {
  dir_.IniciarControles();
  PrincipalVisible = false;
  Anadir = Boton3 = Salir = true;
  Grabar = Boton2 = false;
  if (dir_.c("txtNif").visible) dir_.FocoNif();
  aviso();
}

void frmDirFacLogica::PersonaEnPantalla() {
  PrincipalVisible = dir_.Principal();
  Grabar = Salir = Boton2 = Boton3 = true;
  Anadir = false;
  aviso();
}

void frmDirFacLogica::MarcaPrincipal() {
  PrincipalVisible = dir_.Principal();
  aviso();
}

void frmDirFacLogica::Guarda() {
  if (!dir_.Grabar()) return;
  if (!MiNIF.isEmpty()) cierraVentana();
  else Reset();
}

void frmDirFacLogica::Sal() {
  if (!dir_.t("txtNif").trimmed().isEmpty() && MiNIF.isEmpty()) {
    Reset();
    return;
  }
  cierraVentana();
}

void frmDirFacLogica::Oculta() {
  if (ModMsgBox::MuestraMensaje(QStringLiteral("Con esta operación se ocultará la dirección seleccionada.\n¿Desea "
                                               "continuar con el proceso?."),
                                kPregunta + kSiNo) != kSi)
    return;
  dir_.DardeBaja();
  Sal();
}

void frmDirFacLogica::Purga() { Ventanas().frmPurgaNif(); }

void frmDirFacLogica::F8() {
  dir_.AbreDirecciones();
  Sal();
}

void frmDirFacLogica::F12() { Ventanas().frmDepuraNif(); }

void frmDirFacLogica::CdmDirRep() {
  if (Ventanas().Representante) Ventanas().Representante(dir_.t("txtNifRep"));
  dir_.CargaDatosDiRRep(dir_.t("txtNifRep"), dir_.t("txtNDirRep"));
}

}  // namespace parties

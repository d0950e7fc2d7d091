#pragma once
// The logic of the person-and-address block ctrlDireccion, without a screen.
//
// The block is a fixed set of child controls (boxes, lists, captions, buttons)
// kept here as plain `Campo` records: text, visibility, enabled and read-only
// state, tab order, geometry in twips and the input settings of the boxes.
// Every rule of the block (what a change of a box does to the others, what
// Enter checks, what leaving a box runs, the load and save cycle through its
// clsDirConBrelt record, the layouts of the modes) works on these records.
//
// Two drivers feed it the user's actions:
//  - the widget ctrlDireccion, which mirrors each record in a real Qt control
//    and forwards Qt's change, key and focus events to the handlers below;
//  - tests without a widget, which call Escribe, PulsaEnter, Tabula and
//    PonFoco; focus moves then run the leave check, the lost-focus and the
//    got-focus handlers in the order the widget would.
// The block tells its host what happened through the six event callbacks.

#include "db/RecordSave.h"
#include "parties/clsDirConBrelt.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ctrldireccion {

// One child control.
struct Campo {
  enum Tipo { Texto, Fecha, Boton, Lista, Marco, Etiqueta, Forma, TextoPlano };
  QString nombre;
  Tipo tipo = Texto;
  QString texto;  // the text of a box, the caption of a label, button or frame
  QString tag;
  bool visible = true, enabled = true, locked = false, tabStop = true;
  int tabIndex = -1;
  int left = 0, top = 0, width = 0, height = 285;  // twips
  QString padre;                                   // the frame that holds it
  // input settings of the boxes
  int maxLength = 0;
  QString incluirsolo, excluir, incluir;
  bool sinblancos = false, simbolos = true, solonumeros = false, numeros = true;
  bool lupa = false, lupaenter = false, teclaenter = true;
  int tipotexto = 1;
  bool opcion4 = false;  // the fourth box option the layouts switch on tax-number boxes
  QString ayuda;         // help text shown on the host when the box takes the focus
  // lists
  QStringList items;
  int indice = -1;
  // The text the box would keep of a typed text (settings applied).
  QString filtra(const QString& t) const;
  bool esCaja() const { return tipo == Texto || tipo == Fecha; }
};

// Entry points to windows the block opens, for tests to answer without a
// screen; unset, the block opens the real ones.
struct Enganches {
  // The client and supplier finder in its register mode (frmBusCli): the
  // chosen person's tax number, address number and country; an empty tax
  // number when nothing was chosen.
  std::function<void(QString& nif, QString& ndir, QString& pais)> AbreBuscador;
  // Opens the tax agency's VAT-number check page (an installation setting).
  std::function<void(const QString& direccion)> AbreVies;
};
Enganches& Ganchos();

// The address of the VAT-number check page: key "DireccionVies" of section
// "Opciones" of the workstation's Zerorivu.ini, the European Commission's page
// when it is not set.
QString DireccionVies();

// The EU member states other than Spain, by edition (MMain::Ejercicio).
const QStringList& PaisesIntracomunitarios();

class CtrlDireccionLogica {
 public:
  CtrlDireccionLogica();
  ~CtrlDireccionLogica();
  CtrlDireccionLogica(const CtrlDireccionLogica&) = delete;
  CtrlDireccionLogica& operator=(const CtrlDireccionLogica&) = delete;

  // ---- events to the host (none takes arguments) ----
  std::function<void()> CambioNacionalidad, GrabarDatos, Encontrado, MarcaPrincipal, CdmDirRep, FocoControlNif;
  // A failure while emptying the block, for the host to report.
  std::function<void(const QString& descripcion)> ErrorIniciar;

  // ---- the driver ----
  // The widget mirrors a record after each change of it.
  std::function<void(const QString& nombre)> alCambiarCampo;
  // With a widget: moves the real focus / names the focused child ("" outside).
  std::function<void(const QString& nombre)> ponFocoVista;
  std::function<QString()> focoVista;
  // Writes a help text into the host's control named `control`; unset: no host.
  std::function<void(const QString& control, const QString& texto)> ayudaHost;
  // The block sets its own height (mode 10).
  std::function<void(int twips)> ponAlto;
  // Host values NuevaDireccion reads in modes 8 to 10 ("txtCodCli", "txtNDirEnv").
  std::function<QString(const QString& control)> valorHost;
  // The host window, asked when needed (the block may be placed after it is
  // built); unset: none.
  std::function<QWidget*()> ventanaHost;

  // ---- records ----
  Campo& c(const QString& nombre);
  const Campo& c(const QString& nombre) const;
  bool existe(const QString& nombre) const { return campos_.count(nombre) > 0; }
  const std::vector<QString>& nombres() const { return orden_; }
  QString t(const QString& nombre) const { return c(nombre).texto; }
  // Writes a text; runs the box's change handling when the text changes.
  void PonTexto(const QString& nombre, const QString& texto);
  // Property setters that tell the driver.
  void PonVisible(const QString& nombre, bool v);
  void PonEnabled(const QString& nombre, bool v);
  void PonLocked(const QString& nombre, bool v);
  void PonTabStop(const QString& nombre, bool v);
  void PonCaption(const QString& nombre, const QString& texto) { PonTextoSinEvento(nombre, texto); }
  void Coloca(const QString& nombre, int left, int top, int width = -1, int height = -1);
  void PonIndice(const QString& nombre, int indice);

  // ---- handlers the driver calls ----
  void Cambio(const QString& nombre);
  void TeclaPulsada(const QString& nombre, int& tecla);
  void TeclaAbajo(const QString& nombre, int& tecla, int shift);
  void TomaFoco(const QString& nombre);
  void Valida(const QString& nombre, bool& cancelar);
  void PierdeFoco(const QString& nombre);
  void Lupa(const QString& nombre);
  void Click(const QString& nombre);
  void DobleClick(const QString& nombre);

  // ---- driving without a widget ----
  // The user types `texto` into the box (replacing its text), after the box's
  // settings filter it; the box takes the focus first.
  void Escribe(const QString& nombre, const QString& texto);
  // Enter in the focused box: its key handling, then the move to the next field
  // when the key was not consumed and the box moves on by itself.
  void PulsaEnter();
  void PulsaTecla(int codigo, int shift = 0);  // key down in the focused box
  // Tab (Shift+Tab with `atras`) from the focused control.
  void Tabula(bool atras = false);
  // Moves the focus as SetFocus does; "" takes it out of the block.
  void PonFoco(const QString& nombre);
  QString Foco() const;  // the focused child, "" outside the block

  // ---- public interface of the block ----
  bool TieneFocoNif() const { return mTieneFocoNif; }
  void setTieneFocoNif(bool b) { mTieneFocoNif = b; }
  int Modo() const { return mModo; }
  void setModo(int modo);
  bool EsPersonaFisica() const { return mEsPersonaFisica; }
  void setEsPersonaFisica(bool b) { mEsPersonaFisica = b; }
  bool Principal() const { return mPrincipal; }
  void setPrincipal(bool b) { mPrincipal = b; }
  QString NombreCompleto() const { return mNombreCompleto; }
  void setNombreCompleto(const QString& s) { mNombreCompleto = s; }
  bool Extranjero() const { return mExtranjero; }
  void setExtranjero(bool b);
  QString Pais() const { return mPais; }
  void setPais(const QString& p) { mPais = p; }
  void txtNif_KeyPress(int& tecla);
  void CargarDatos(const QString& nif, int ndir, const QString& pais);
  bool Grabar();
  // The register's columns as the block names them now (a refusal of its
  // save lists them so): each by the caption of the label beside its box in
  // the mode shown; a column worked out from a box (the province from the
  // postcode, the country's number from the country, the document type from
  // the tax number, the abbreviation, the street type's code, the
  // representative's address) by that box's label; the address's parts and
  // marks no box shows by the address's caption.
  std::vector<std::pair<QString, QString>> Titulos() const;
  bool DardeBaja();
  // Empties the block; false (and ErrorIniciar) when a step failed.
  bool IniciarControles(const QString& pais = QStringLiteral("ES"), bool todos = true);
  void HabilitaControles(bool estado);
  void SeleccionarUltimo();
  bool Enabled() const { return enabled_; }
  void setEnabled(bool b);
  QString ActiveControl() const { return Foco(); }
  void FocoNif();
  void FocoResidencia();
  void RellenaNif(const QString& miNif);
  QString DevuelveNif() const { return t("txtNif"); }
  QString ValorPais(const QString& pais);
  void CargaDatos(const QString& nif, int ndir, const QString& pais);
  void AbreDirecciones();
  bool CargaDatosDiRRep(const QString& nifRep, const QString& nDirRep);
  // The representative's name as the block last loaded it: the address's
  // own text, or the representative's register row (CargaDatosDiRRep) with
  // its three parts as stored. A card writes the name back only when the box
  // shows another.
  struct RepresentanteCargado {
    QString nif;
    int ndir = -1;
    QString nombre;
    db::Record partes;  // Dir_Nom, Dir_Ape1, Dir_Ape2; empty when not read from the register
  };
  const RepresentanteCargado& Representante() const { return representante_; }
  clsDirConBrelt& ClaseDireccion() { return Direccion(); }
  // Reads the stored design-time properties (mode, Extranjero, Enabled) and
  // applies the layout; `host` is the host window's name (colour rule).
  void LeePropiedades(int modo, bool extranjero, bool enabled);
  // The block's back colour for a host window name.
  static unsigned ColorFondo(const QString& host);

  // ---- helpers (public for tests) ----
  void MuestraDatos();
  void RecogeDatos();
  void ActualizaNombre();
  bool SaleHaciaCampo(const QString& nombre) const;
  bool EsPaisIntracomunitario() const;
  bool ValidaDatos(int paso, bool completa);
  bool ValidaMunicipio();
  void NuevaDireccion(bool crear);
  void ColocaControles();
  void AjustaPersonaFisica();
  bool CompruebaFechaNacimiento();
  QString ControlAyuda;
  bool SaltarSalida = false;
  bool DireccionExtranjera = false;
  bool PaisIntracomunitario = false;
  clsDirConBrelt& Direccion();

 private:
  void crea(Campo campo);
  void creaCampos();
  void PonTextoSinEvento(const QString& nombre, const QString& texto);
  void avisa(const QString& nombre);
  void MuestraAyuda(const QString& nombre);
  bool usable(const QString& nombre) const;  // visible and enabled
  QString siguiente(const QString& desde, bool atras) const;
  // The confirmation of the tax number (Enter, leaving, finder, RellenaNif).
  void ConfirmaNif(int& tecla);
  void MueveFocoNif(bool defectoResidencia);
  void ElegirNif();
  void AbreBuscador();
  void EnterCpo();
  void EnterCMun(int& tecla);
  void EnterNacion(int& tecla);
  void EnterSexo(int& tecla);
  void CambioPais();
  void CambioPF();
  void ExtranjeroDeNacion() { setExtranjero(!t("txtNacion").isEmpty() && t("txtNacion") != "724"); }
  void ColocaComun();
  void ColocaModo8();
  void ColocaModo9();
  void ColocaModo7();
  void ColocaModo0a6();
  void ColocaFraCla();
  void CicloFoco(const QString& nombre);
  // Runs a member of the record that reads and writes a control's "text" and
  // "Tag", and copies what it left back into the box.
  template <class F>
  auto conCaja(const QString& nombre, F f);

  std::map<QString, Campo> campos_;
  std::vector<QString> orden_;
  std::unique_ptr<clsDirConBrelt> direccion_;
  QString foco_;
  QString pendiente_;
  bool enTransicion_ = false;
  // The municipality look-up runs because the user left its box: it does not
  // pull the focus back, so a code it finds nothing for never holds the user.
  bool saliendoCMun_ = false;
  bool enabled_ = true;
  int mModo = 0;
  RepresentanteCargado representante_;
  bool mExtranjero = false;
  bool mEsPersonaFisica = false;
  bool mPrincipal = false;
  QString mPais;
  bool mTieneFocoNif = false;
  QString mNombreCompleto;
  QString ControlSiguiente;
  bool hayControlSiguiente_ = false;
};

}  // namespace ctrldireccion

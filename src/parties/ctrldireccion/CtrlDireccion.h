#pragma once
// ctrlDireccion: the block in which the company, client, supplier and
// case-file client windows enter and show one person of the shared register
// of persons and addresses, with one address (placed under the control name
// "Direccion"). The host sets the mode, hands the block a tax number and an
// address number, reacts to its signals and, after Grabar, reads the key back
// through Nif and Ndir; the block alone reads and writes the register.
//
// All rules live in ctrldireccion::CtrlDireccionLogica; this widget shows its
// child controls as real entry boxes and forwards Qt's change, key and focus
// events to it.

#include "parties/ctrldireccion/CtrlDireccionLogica.h"

#include <QWidget>
#include <map>

class ctrlDireccion : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Modo READ Modo WRITE setModo)
  Q_PROPERTY(bool Extranjero READ Extranjero WRITE setExtranjero)
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled_)

 public:
  explicit ctrlDireccion(QWidget* parent = nullptr);
  ~ctrlDireccion() override;

  // The stored design-time properties, read when the host creates the block:
  // mode, Extranjero (no event) and enabled state; then the layout and the
  // back colour of the host (grey in frmCliExpS, white elsewhere).
  void LeePropiedades(int modo = 0, bool extranjero = false, bool enabled = true);

  bool TieneFocoNif() const { return l_.TieneFocoNif(); }
  void setTieneFocoNif(bool b) { l_.setTieneFocoNif(b); }
  int Modo() const { return l_.Modo(); }
  void setModo(int modo);
  bool EsPersonaFisica() const { return l_.EsPersonaFisica(); }
  void setEsPersonaFisica(bool b) { l_.setEsPersonaFisica(b); }
  bool Principal() const { return l_.Principal(); }
  void setPrincipal(bool b) { l_.setPrincipal(b); }
  QString NombreCompleto() const { return l_.NombreCompleto(); }
  void setNombreCompleto(const QString& s) { l_.setNombreCompleto(s); }
  bool Extranjero() const { return l_.Extranjero(); }
  void setExtranjero(bool b) { l_.setExtranjero(b); }
  QString Pais() const { return l_.Pais(); }
  void setPais(const QString& p) { l_.setPais(p); }
  void txtNif_KeyPress(int& tecla) { l_.txtNif_KeyPress(tecla); }
  void CargarDatos(const QString& nif, int ndir, const QString& pais) { l_.CargarDatos(nif, ndir, pais); }
  bool Grabar() { return l_.Grabar(); }
  bool DardeBaja() { return l_.DardeBaja(); }
  bool IniciarControles(const QString& pais = QStringLiteral("ES"), bool todos = true) {
    return l_.IniciarControles(pais, todos);
  }
  void HabilitaControles(bool estado) { l_.HabilitaControles(estado); }
  void SeleccionarUltimo() { l_.SeleccionarUltimo(); }
  bool Enabled() const { return l_.Enabled(); }
  void setEnabled_(bool b);
  // The child control that has the focus; nullptr outside the block.
  QWidget* ActiveControl() const;
  void FocoNif() { l_.FocoNif(); }
  void FocoResidencia() { l_.FocoResidencia(); }
  void RellenaNif(const QString& miNif) { l_.RellenaNif(miNif); }
  QString Nif() const { return l_.t("txtNif"); }
  void setNif(const QString& v) { l_.PonTexto("txtNif", v); }
  QString Ndir() const { return l_.t("txtNDir"); }
  void setNdir(const QString& v) { l_.PonTexto("txtNDir", v); }
  QString NifRep() const { return l_.t("txtNifRep"); }
  void setNifRep(const QString& v) { l_.PonTexto("txtNifRep", v); }
  QString NDirRep() const { return l_.t("txtNDirRep"); }
  void setNDirRep(const QString& v) { l_.PonTexto("txtNDirRep", v); }
  QString NomRep() const { return l_.t("txtNomRep"); }
  void setNomRep(const QString& v) { l_.PonTexto("txtNomRep", v); }
  QString ConRep() const { return l_.t("txtConRep"); }
  void setConRep(const QString& v) { l_.PonTexto("txtConRep", v); }
  QString DocRep() const { return l_.t("txtDocRep"); }
  void setDocRep(const QString& v) { l_.PonTexto("txtDocRep", v); }
  QString FechaNacimiento() const { return l_.t("txtFNac"); }
  void setFechaNacimiento(const QString& v) { l_.PonTexto("txtFNac", v); }
  QString Sexo() const { return l_.t("txtSexo"); }
  void setSexo(const QString& v) { l_.PonTexto("txtSexo", v); }
  QString NumeroDireccion() const { return Ndir(); }
  void setNumeroDireccion(const QString& v) { setNdir(v); }
  QString PersonaContacto() const { return l_.t("txtPCon"); }
  void setPersonaContacto(const QString& v) { l_.PonTexto("txtPCon", v); }
  clsDirConBrelt& ClaseDireccion() { return l_.ClaseDireccion(); }
  void CargaDatos(const QString& nif, quint8 ndir, const QString& pais) { l_.CargaDatos(nif, ndir, pais); }
  QString DevuelveNif() const { return l_.DevuelveNif(); }
  QString ValorPais(const QString& pais) { return l_.ValorPais(pais); }
  void AbreDirecciones() { l_.AbreDirecciones(); }
  bool CargaDatosDiRRep(const QString& nifRep, const QString& nDirRep) { return l_.CargaDatosDiRRep(nifRep, nDirRep); }

  // The logic behind the block, and one child by name (tests).
  ctrldireccion::CtrlDireccionLogica& Logica() { return l_; }
  QWidget* Hijo(const QString& nombre) const;

  // The rows are laid out in twips for an 8-point font and drawn at the
  // block's own font (its window's): every length grows by how much larger
  // that font is. Pixels of a length in twips at the block's font.
  int Pixeles(int twips) const;
  // The height the host gives the block, in twips (the rows below it are
  // not shown).
  void setAltoTwips(int twips);
  int AltoTwips() const { return altoTwips_; }
  // The block asks its window's layout for the size its rows take at its
  // font, and no less.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void CambioNacionalidad();
  void GrabarDatos();
  void Encontrado();
  void MarcaPrincipal();
  void CdmDirRep();
  void FocoControlNif();
  // Emptying the block failed (the description says why). Without a handler
  // the block shows it in a message box.
  void ErrorIniciar(const QString& descripcion);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  QWidget* ventanaPropia() const;
  void creaHijos();
  void sincroniza(const QString& nombre);
  // Shows a child the mode shows only where it lies within the block's
  // height: the boxes a mode leaves below its last row are not seen, and so
  // take no focus either.
  void muestra(const QString& nombre, QWidget* w);
  void ordenTab();
  ctrldireccion::CtrlDireccionLogica l_;
  std::map<QString, QWidget*> hijos_;
  std::map<QObject*, QString> nombreDe_;
  bool sincronizando_ = false;
  double escala_ = 1;     // the font scale the rows are laid out at
  int altoTwips_ = 4170;  // the height the mode gives the block
};

#include "casefiles/widgets/CabeceraExpediente.h"

#include "casefiles/routines/DocumentosGestion.h"
#include "casefiles/editor/EditorExpediente.h"

#include "ui/Imagenes.h"
#include "ui/controls/Fondos.h"
#include "ui/controls/TnBotones.h"
#include "ui/controls/TnControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

namespace casefiles {

namespace {

template <class T>
T* control(const QString& nombre, QWidget* padre) {
  auto* c = new T(padre);
  c->setObjectName(nombre);
  return c;
}

// A picture-only button beside a box: the search picture or the card's.
TnBotSiga* botonImagen(const char* nombre, bool busqueda, QWidget* padre) {
  auto* b = control<TnBotSiga>(QString::fromLatin1(nombre), padre);
  b->setSoloImagen(true);
  b->setPicture(busqueda ? ui::imagenes::botones(7) : ui::imagenes::lbot(3));
  b->setFixedSize(26, 24);
  b->setToolTip(busqueda ? QStringLiteral("Buscar") : QStringLiteral("Ver ficha"));
  return b;
}

}  // namespace

void CabeceraExpediente::ConstruyeCabecera(QWidget* ventana, Diseno diseno) {
  const bool f = diseno == Diseno::Formulario;
  FraCab = control<QFrame>(QStringLiteral("FraCab"), ventana);
  FraCab->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(FraCab);
  g->setContentsMargins(6, 6, 6, 6);
  int fila = 0, col = 0;
  const auto pon = [&](const QString& etiqueta, QWidget* w, int ancho = 1) {
    QLabel* l = nullptr;
    if (!etiqueta.isEmpty()) g->addWidget(l = new QLabel(etiqueta, FraCab), fila, col);
    g->addWidget(w, fila, col + 1, 1, ancho);
    col += 1 + ancho;
    return l;
  };
  const auto linea = [&] { ++fila; col = 0; };
  const auto letras = [&](const char* n) { return control<TnControl::txtLetras>(QString::fromLatin1(n), FraCab); };
  // The form's picture buttons sit in the free label column that follows a
  // box; `propia` gives one a column of its own.
  const auto junto = [&](TnBotSiga*& b, const char* nombre, bool busqueda, bool propia = false) {
    if (!f) return;
    b = botonImagen(nombre, busqueda, FraCab);
    g->addWidget(b, fila, propia ? col++ : col);
  };
  const auto rotulo = [&](const char* clasico, const char* formulario) {
    return QString::fromUtf8(f ? formulario : clasico);
  };
  // The boxes a refusal names: by the editor's own captions.
  const auto rotuloDe = [&](CampoCab caja) { return RotuloCabecera(caja, f); };
  txtExpediente = letras("txtExpediente");
  Cmbestado = control<QComboBox>(QStringLiteral("Cmbestado"), FraCab);
  for (const QString& e : EstadosExpediente()) Cmbestado->addItem(e);
  lblEstado = control<QLabel>(QStringLiteral("lblEstado"), FraCab);
  pon(rotuloDe(CampoCab::txtExpediente), txtExpediente);
  pon(rotuloDe(CampoCab::Cmbestado), Cmbestado, 2);
  pon({}, lblEstado, 2);
  linea();
  txtCodCli = letras("txtCodCli");
  Txtnomc = letras("Txtnomc");
  txtNif = letras("txtNif");
  LblBaja[0] = control<QLabel>(f ? QStringLiteral("ImgCliBaja_0") : QStringLiteral("LblBaja_0"), FraCab);
  pon(rotuloDe(CampoCab::txtCodCli), txtCodCli);
  junto(CmdBusCli, "CmdBusCli", true);
  pon({}, Txtnomc, 3);
  junto(CmdVerCli, "CmdVerCli", false);
  pon(rotulo("NIF", ""), txtNif);
  g->addWidget(LblBaja[0], fila, col++);
  linea();
  Txtagente = letras("Txtagente");
  Txtnage = letras("Txtnage");
  LblBaja[1] = control<QLabel>(f ? QStringLiteral("ImgCliBaja_1") : QStringLiteral("LblBaja_1"), FraCab);
  pon(rotuloDe(CampoCab::Txtagente), Txtagente);
  junto(CmdBusCola, "CmdBusCola", true);
  pon({}, Txtnage, 3);
  junto(CmdVerCola, "CmdVerCola", false);
  col += 2;
  g->addWidget(LblBaja[1], fila, col++);
  linea();
  txtCliCobro = letras("txtCliCobro");
  Txtnomcob = letras("Txtnomcob");
  LblBaja[2] = control<QLabel>(f ? QStringLiteral("ImgCliBaja_2") : QStringLiteral("LblBaja_2"), FraCab);
  pon(rotuloDe(CampoCab::txtCliCobro), txtCliCobro);
  junto(CmdBusFacA, "CmdBusFacA", true);
  pon({}, Txtnomcob, 3);
  junto(CmdVerClicob, "CmdVerClicob", false);
  col += 2;
  g->addWidget(LblBaja[2], fila, col++);
  linea();
  txtTipo = letras("txtTipo");
  Txtges = letras("Txtges");
  txtMatricula = letras("txtMatricula");
  txtMarca = letras("txtMarca");
  Txtmodelo = letras("Txtmodelo");
  pon(rotuloDe(CampoCab::txtTipo), txtTipo);
  junto(CmdBusTra, "CmdBusTra", true);
  pon({}, Txtges, 3);
  etiquetasVehiculo_ = {pon(rotuloDe(CampoCab::txtMatricula), txtMatricula)};
  if (f) {
    // The vehicle's search and card side by side in one column.
    auto* botones = new QWidget(FraCab);
    botones->setObjectName(QStringLiteral("BotonesVehiculo"));
    auto* h = new QHBoxLayout(botones);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    h->addWidget(CmdBusVhe = botonImagen("CmdBusVhe", true, botones));
    h->addWidget(CmdVerVeh = botonImagen("CmdVerVeh", false, botones));
    h->addStretch();
    g->addWidget(botones, fila, col++);
  }
  linea();
  etiquetasVehiculo_[1] = pon(QStringLiteral("Marca"), txtMarca);
  etiquetasVehiculo_[2] = pon(rotulo("Modelo - Tipo", "Modelo"), Txtmodelo, 3);
  linea();
  txtFInicio = control<TnControl::txtFec>(QStringLiteral("txtFInicio"), FraCab);
  txtFAviso = control<TnControl::txtFec>(QStringLiteral("txtFAviso"), FraCab);
  txtFFin = control<TnControl::txtFec>(QStringLiteral("txtFFin"), FraCab);
  txtFPres = control<TnControl::txtFec>(QStringLiteral("txtFPres"), FraCab);
  pon(rotuloDe(CampoCab::txtFInicio), txtFInicio);
  pon(rotuloDe(CampoCab::txtFAviso), txtFAviso);
  pon(rotuloDe(CampoCab::txtFFin), txtFFin);
  pon(rotuloDe(CampoCab::txtFPres), txtFPres);
  linea();
  txtCAviso = letras("txtCAviso");
  TxtDesAvi = letras("TxtDesAvi");
  Txtserie = letras("Txtserie");
  pon(rotuloDe(CampoCab::txtCAviso), txtCAviso);
  junto(CmdBusAvi, "CmdBusAvi", true);
  pon({}, TxtDesAvi, 3);
  pon(rotuloDe(CampoCab::Txtserie), Txtserie);
  if (f) {
    ChkFacAgr = control<QCheckBox>(QStringLiteral("ChkFacAgr"), FraCab);
    ChkFacAgr->setText(rotuloDe(CampoCab::txtFacAgr));
    // over the columns of the invoice's year and the mandate below it
    g->addWidget(ChkFacAgr, fila, col, 1, 3);
    col += 3;
  } else {
    txtFacAgr = letras("txtFacAgr");
    pon(rotuloDe(CampoCab::txtFacAgr), txtFacAgr);
  }
  linea();
  txtExpDes = letras("txtExpDes");
  TxtnfacT = letras("TxtnfacT");
  txtEjer = control<TnControl::txtNum>(QStringLiteral("txtEjer"), FraCab);
  txtTipoDoc = control<TnControl::txtNum>(QStringLiteral("txtTipoDoc"), FraCab);
  txtTipoDoc->hide();
  pon(rotuloDe(CampoCab::txtExpDes), txtExpDes, 5);
  pon(rotuloDe(CampoCab::TxtnfacT), TxtnfacT);
  // The invoice's year has no caption: in the form it takes the narrow
  // column beside the invoice number and the mandate the two after it, so
  // the names above have the width they need at a desktop's font.
  if (f) g->addWidget(txtEjer, fila, col++);
  else pon({}, txtEjer);
  // Each box takes no more than its column holds.
  for (const LargoCabecera& l : LargosCabecera())
    if (auto* caja = qobject_cast<TnControl::txtLetras*>(CampoCabecera(l.caja))) caja->setMaxLength(l.largo);
  cmdMandato = control<QPushButton>(QStringLiteral("cmdMandato"), FraCab);
  g->addWidget(cmdMandato, fila, col, 1, f ? 2 : 1);
  col += f ? 2 : 1;
  for (QWidget* w : {static_cast<QWidget*>(Txtnomc), static_cast<QWidget*>(txtNif), static_cast<QWidget*>(Txtnage),
                     static_cast<QWidget*>(Txtnomcob), static_cast<QWidget*>(Txtges), static_cast<QWidget*>(txtMarca),
                     static_cast<QWidget*>(Txtmodelo), static_cast<QWidget*>(TxtDesAvi)})
    w->setEnabled(false);
  for (QLabel* l : LblBaja) {
    if (f) {
      // The form's picture of a withdrawn person, its word as a tooltip.
      l->setPixmap(ui::imagenes::lbot(6));
      l->setToolTip(QStringLiteral("BAJA"));
      l->hide();
      continue;
    }
    l->setText(QStringLiteral("BAJA"));
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  }
}

QWidget* CabeceraExpediente::CampoCabecera(CampoCab c) const {
  switch (c) {
    case CampoCab::txtExpediente: return txtExpediente;
    case CampoCab::txtCodCli: return txtCodCli;
    case CampoCab::txtTipo: return txtTipo;
    case CampoCab::txtMatricula: return txtMatricula;
    case CampoCab::Txtagente: return Txtagente;
    case CampoCab::txtCliCobro: return txtCliCobro;
    case CampoCab::txtFInicio: return txtFInicio;
    case CampoCab::txtFAviso: return txtFAviso;
    case CampoCab::txtFFin: return txtFFin;
    case CampoCab::txtExpDes: return txtExpDes;
    case CampoCab::txtFacAgr: return ChkFacAgr ? static_cast<QWidget*>(ChkFacAgr) : txtFacAgr;
    case CampoCab::Txtserie: return Txtserie;
    case CampoCab::txtCAviso: return txtCAviso;
    case CampoCab::Cmbestado: return Cmbestado;
    case CampoCab::TxtnfacT: return TxtnfacT;
    case CampoCab::txtFPres: return txtFPres;
    default: return nullptr;
  }
}

void CabeceraExpediente::LeeCabecera(PantallaExpediente& p) const {
  p.txtExpediente = txtExpediente->text();
  p.txtCodCli = txtCodCli->text();
  p.txtTipo = txtTipo->text();
  p.txtMatricula = txtMatricula->text();
  p.Txtagente = Txtagente->text();
  p.txtCliCobro = txtCliCobro->text();
  p.txtFInicio = txtFInicio->Value();
  p.txtFAviso = txtFAviso->Value();
  p.txtFFin = txtFFin->Value();
  p.txtFPres = txtFPres->Value();
  p.txtExpDes = txtExpDes->text();
  if (txtFacAgr) p.txtFacAgr = txtFacAgr->text();
  if (ChkFacAgr) p.ChkFacAgr = ChkFacAgr->isChecked();
  p.Txtserie = Txtserie->text();
  p.txtCAviso = txtCAviso->text();
  p.Cmbestado = std::max(0, Cmbestado->currentIndex());
  p.TxtnfacT = TxtnfacT->text();
  p.txtEjer = static_cast<int>(txtEjer->Value());
  p.txtTipoDoc = static_cast<int>(txtTipoDoc->Value());
  p.txtEstadoMandato = mandatoMostrado_;
}

namespace {

// A box whose text is already the one shown keeps its cursor and selection:
// the view refreshes the others while the user types in one of them.
void ponTexto(QLineEdit* w, const QString& t) {
  if (w->text() != t) w->setText(t);
}
void ponFecha(TnControl::txtFec* w, const QDate& d) {
  if (w->Value() != d) w->setValue(d);
}

}  // namespace

void CabeceraExpediente::MuestraCabecera(const PantallaExpediente& p) {
  ponTexto(txtExpediente, p.txtExpediente);
  ponTexto(txtCodCli, p.txtCodCli);
  ponTexto(txtTipo, p.txtTipo);
  ponTexto(txtMatricula, p.txtMatricula);
  ponTexto(Txtagente, p.Txtagente);
  ponTexto(txtCliCobro, p.txtCliCobro);
  ponFecha(txtFInicio, p.txtFInicio);
  ponFecha(txtFAviso, p.txtFAviso);
  ponFecha(txtFFin, p.txtFFin);
  ponFecha(txtFPres, p.txtFPres);
  ponTexto(txtExpDes, p.txtExpDes);
  if (txtFacAgr) ponTexto(txtFacAgr, p.txtFacAgr);
  if (ChkFacAgr) ChkFacAgr->setChecked(p.ChkFacAgr);
  ponTexto(Txtserie, p.Txtserie);
  ponTexto(txtCAviso, p.txtCAviso);
  if (Cmbestado->currentIndex() != p.Cmbestado) Cmbestado->setCurrentIndex(p.Cmbestado);
  ponTexto(TxtnfacT, p.TxtnfacT);
  if (txtEjer->Value() != p.txtEjer) txtEjer->setValue(p.txtEjer);
  if (txtTipoDoc->Value() != p.txtTipoDoc) txtTipoDoc->setValue(p.txtTipoDoc);
  mandatoMostrado_ = p.txtEstadoMandato;
  ponTexto(txtNif, p.txtNif);
  ponTexto(Txtges, p.Txtges);
  ponTexto(Txtnage, p.Txtnage);
  ponTexto(Txtnomc, p.Txtnomc);
  ponTexto(Txtnomcob, p.Txtnomcob);
  ponTexto(txtMarca, p.txtMarca);
  ponTexto(Txtmodelo, p.Txtmodelo);
  ponTexto(TxtDesAvi, p.TxtDesAvi);
  lblEstado->setText(p.lblEstado);
  for (int i = 0; i < 3; ++i) LblBaja[size_t(i)]->setVisible(p.LblBaja[size_t(i)]);
  // The mandate state as the editor draws it (caption and text colour).
  // The caption's run of blanks parts its two lines (the state under the
  // word), as the button shows them.
  static const QRegularExpression blancos(QStringLiteral("\\s{2,}"));
  cmdMandato->setText(p.opciones.mandatoCaption.trimmed().split(blancos).join(QLatin1Char('\n')));
  QPalette pal = cmdMandato->palette();
  pal.setColor(QPalette::ButtonText, ModSubClassing::AColor(p.opciones.mandatoColor));
  cmdMandato->setPalette(pal);
  cmdMandato->setVisible(p.cmdMandatoVisible);
  txtEjer->setEnabled(p.Habilitado(CampoCab::TxtnfacT));
  for (int c = 1; c < static_cast<int>(CampoCab::NumCampos); ++c)
    if (QWidget* w = CampoCabecera(static_cast<CampoCab>(c))) w->setEnabled(p.Habilitado(static_cast<CampoCab>(c)));
  // The buttons beside a box follow it.
  const std::pair<TnBotSiga*, QWidget*> junto[] = {{CmdBusCli, txtCodCli},   {CmdBusFacA, txtCliCobro},
                                                   {CmdBusCola, Txtagente},  {CmdBusTra, txtTipo},
                                                   {CmdBusAvi, txtCAviso},   {CmdBusVhe, txtMatricula}};
  for (const auto& [b, w] : junto)
    if (b) b->setEnabled_(w->isEnabled());
}

bool CabeceraExpediente::FiltraCabecera(QObject* o, QEvent* e, const QWidget* notas, EditorExpediente& ed,
                                        const EnterCajaFn& enter, const TeclaCajaFn& tecla) const {
  if (o == notas && e->type() == QEvent::FocusOut) ed.GrabaNotas();
  if (o == txtTipo && e->type() == QEvent::FocusIn) ed.FocoTipo();
  if (o == Txtserie && e->type() == QEvent::FocusIn) ed.FocoSerie();
  if (e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  const bool esEnter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (o == txtFInicio || o == txtFAviso) {
    if (esEnter) ed.EnterFecha(o == txtFInicio ? CampoCab::txtFInicio : CampoCab::txtFAviso);
    return false;
  }
  CampoCab caja = CampoCab::Ninguno;
  for (int c = 1; c < static_cast<int>(CampoCab::NumCampos); ++c)
    if (CampoCabecera(static_cast<CampoCab>(c)) == o) caja = static_cast<CampoCab>(c);
  if (caja == CampoCab::Ninguno || k->isAutoRepeat()) return false;
  if (esEnter) {
    if (!(enter ? enter(caja) : ed.EnterCaja(caja))) return true;  // swallowed: the focus stays
    return caja == CampoCab::txtExpediente || caja == CampoCab::txtCliCobro;
  }
  const bool mayusculas = k->modifiers() & Qt::ShiftModifier;
  return tecla ? tecla(caja, k->key(), k->text(), mayusculas) : ed.TeclaCaja(caja, k->key(), k->text(), mayusculas);
}

namespace {

class FechaPresentacionCabecera : public ComunF12::VentanaExpediente {
 public:
  explicit FechaPresentacionCabecera(const CabeceraExpediente& c) : c_(c) {}
  int EstadoMostrado() const override { return c_.Cmbestado->currentIndex(); }
  void PonFechaPresentacion(const QDate& fecha) override { c_.txtFPres->setValue(fecha); }

 private:
  const CabeceraExpediente& c_;
};

}  // namespace

void CabeceraExpediente::FiltraCajas(QObject* filtro, QWidget* notas) const {
  for (QWidget* w : {static_cast<QWidget*>(txtExpediente), static_cast<QWidget*>(txtCodCli),
                     static_cast<QWidget*>(txtTipo), static_cast<QWidget*>(txtMatricula),
                     static_cast<QWidget*>(Txtagente), static_cast<QWidget*>(txtCliCobro),
                     static_cast<QWidget*>(txtCAviso), static_cast<QWidget*>(txtFInicio),
                     static_cast<QWidget*>(txtFAviso), static_cast<QWidget*>(Txtserie), notas})
    w->installEventFilter(filtro);
}

std::optional<MedidasBusqueda> CabeceraExpediente::MedidasEnCabecera(const QWidget* ventana,
                                                                     const QWidget* caja) const {
  if (!caja || !FraCab->isAncestorOf(caja) || !ventana->isVisible()) return std::nullopt;
  constexpr int twips = 15;
  MedidasBusqueda m;
  const QPoint enFra = caja->mapTo(FraCab, QPoint(0, 0)), fra = FraCab->mapTo(ventana, QPoint(0, 0));
  const QPoint enPantalla = ventana->mapToGlobal(QPoint(0, 0));
  m.cajaTop = enFra.y() * twips, m.cajaLeft = enFra.x() * twips, m.cajaAlto = caja->height() * twips;
  m.fraTop = fra.y() * twips, m.fraLeft = fra.x() * twips;
  m.ventanaTop = enPantalla.y() * twips, m.ventanaLeft = enPantalla.x() * twips;
  m.ventanaAncho = ventana->width() * twips;
  return m;
}

ComunF12::VentanaExpediente* CabeceraExpediente::VistaFechaPresentacion() {
  if (!vistaFecha_) vistaFecha_ = std::make_shared<FechaPresentacionCabecera>(*this);
  return vistaFecha_.get();
}

}  // namespace casefiles

#include "accounting/posting/frmContabiliza.h"

#include "accounting/posting/frmConfTraspaso.h"
#include "foundation/Estado.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/EscSuelta.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QLineEdit* caja(QWidget* padre, const char* nombre, int largo, const QString& ayuda, const char* patron, int ancho) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(nombre);
  e->setMaxLength(largo);
  e->setToolTip(ayuda);
  if (patron) e->setValidator(new QRegularExpressionValidator(QRegularExpression(patron), e));
  e->setFixedWidth(ancho);
  return e;
}

}  // namespace

frmContabiliza::frmContabiliza(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmContabiliza");
  setWindowTitle("Contabilización de Zerorivu");
  auto* lv = new QVBoxLayout(this);
  auto* barra = new QToolBar(this);
  barra->setObjectName("ToolExp");
  contabilizar_ = barra->addAction("Contabilizar");
  barra->addSeparator();
  configuracion_ = barra->addAction("Configuración");
  barra->addSeparator();
  salir_ = barra->addAction("Salir    ");
  lv->addWidget(barra);
  auto* cabecera = new QLabel("Contabilización de Zerorivu", this);
  cabecera->setObjectName("Label1");
  QFont f = cabecera->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  cabecera->setFont(f);
  auto* fila = new QHBoxLayout;
  fila->addWidget(cabecera, 1);
  // The manual's page of this window.
  auto* ayuda = new QLabel("?", this);
  ayuda->setObjectName("Image2");
  ayuda->setCursor(Qt::PointingHandCursor);
  ayuda->setToolTip("Ayuda");
  ayuda->installEventFilter(this);
  fila->addWidget(ayuda);
  lv->addLayout(fila);
  lblTitulo_ = new QLabel(this);
  lblTitulo_->setObjectName("LblTitulo");
  lblDatTras_ = new QLabel(this);
  lblDatTras_->setObjectName("lblDatTras");
  lblCriCP_ = new QLabel("EMPRESA EN REGIMEN DE CRITERIO DE CAJA", this);
  lblCriCP_->setObjectName("lblCriCP");
  lblCriCP_->setStyleSheet("color: #b00000; font-weight: bold;");
  for (auto* l : {lblTitulo_, lblDatTras_, lblCriCP_}) lv->addWidget(l);

  txtSerI_ = caja(this, "txtSerI", 2, QString(), nullptr, 50);
  txtSerF_ = caja(this, "txtSerF", 2, QString(), nullptr, 50);
  txtNFacI_ = caja(this, "txtNFacI", 6, "Duderea inicial a contabilizar.", "\\d{0,6}", 80);
  txtNfacF_ = caja(this, "txtNfacF", 6, "Duderea final a contabilizar.", "\\d{0,6}", 80);
  txtFecI_ = caja(this, "txtFecI", 10, "Fecha inicial de la duderea a contabiiizar.", nullptr, 100);
  txtFecF_ = caja(this, "txtFecF", 10, "Fecha final de la duderea a contabilizar.", nullptr, 100);
  txtFecCob_ = caja(this, "txtFecCob", 10, "Fecha de cobro.", nullptr, 100);
  txtTraGtos_ = caja(this, "txtTraGtos", 1, "Contabilizar las zerorivu de gastos de cada cliente.", "[SsNn]", 30);
  txtSoloGtos_ = caja(this, "txtSoloGtos", 1, "Contabilizar sólo las zerorivu de gastos (S/N).", "[SsNn]", 30);
  for (auto* e : {txtFecI_, txtFecF_, txtFecCob_}) e->setInputMask("99/99/9999;_");
  chkAnotaFac_ = new QCheckBox("Anotar el Cobro de las Zerorivu de Contado en la Fecha de la Duderea", this);
  chkAnotaFac_->setObjectName("chkAnotaFac");
  chkAnotaFac_->setToolTip("Anotar Cobro en Zerorivu de Contado");

  auto* g = new QGridLayout;
  const std::pair<const char*, QLineEdit*> filas[] = {
      {"Serie Inicial ................", txtSerI_},   {"Serie Final ..................", txtSerF_},
      {"Duderea Inicial ........", txtNFacI_},         {"Duderea Final ..........", txtNfacF_},
      {"Fecha Inicial ..........", txtFecI_},          {"Fecha Final ............", txtFecF_}};
  int r = 0;
  for (const auto& [etiqueta, e] : filas) {
    g->addWidget(new QLabel(QString::fromUtf8(etiqueta), this), r / 2, (r % 2) * 2);
    g->addWidget(e, r / 2, (r % 2) * 2 + 1);
    ++r;
  }
  g->addWidget(chkAnotaFac_, 3, 0, 1, 4);
  g->addWidget(new QLabel("Fecha Cobro ..........", this), 4, 0);
  g->addWidget(txtFecCob_, 4, 1);
  auto* nota = new QLabel(" Con  forma de  pago  Contado  si no     quiere que  se anote  el cobro  deje     la fecha "
                          "de cobro vacía.",
                          this);
  nota->setObjectName("lblMensaPago");
  nota->setWordWrap(true);
  g->addWidget(nota, 4, 2, 1, 2);
  g->addWidget(new QLabel("Anotar las zerorivu de gastos en la contabilidad/Estimación del cliente", this), 5, 0, 1, 4);
  g->addWidget(new QLabel("Anotar zerorivu de Gastos ....", this), 6, 0);
  g->addWidget(txtTraGtos_, 6, 1);
  g->addWidget(new QLabel(QString::fromUtf8("Anotar sólo fact. de Gastos ..."), this), 6, 2);
  g->addWidget(txtSoloGtos_, 6, 3);
  lv->addLayout(g);
  pbar1_ = new QProgressBar(this);
  pbar1_->setObjectName("Pbar1");
  pbar1_->setRange(0, 100);
  lv->addWidget(pbar1_);
  tnAyu_ = new QLabel(this);
  tnAyu_->setObjectName("tnAyu");
  lv->addWidget(tnAyu_);

  for (auto* e : {txtSerI_, txtSerF_, txtTraGtos_, txtSoloGtos_}) {
    e->installEventFilter(this);
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) { e->setText(t.toUpper()); });
  }
  for (auto* e : {txtFecCob_}) e->installEventFilter(this);
  chkAnotaFac_->installEventFilter(this);
  connect(chkAnotaFac_, &QCheckBox::toggled, this, [this](bool m) {
    recoge();
    logica_.CambiaAnotaFac(m);
    muestra();
  });
  connect(txtTraGtos_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) return;
    recoge();
    logica_.CambiaTraGtos(t);
    muestra();
  });
  connect(contabilizar_, &QAction::triggered, this, [this] { PulsaBoton(1); });
  connect(configuracion_, &QAction::triggered, this, [this] { PulsaBoton(3); });
  connect(salir_, &QAction::triggered, this, [this] { PulsaBoton(5); });
  // Esc anywhere in the window, its boxes included, leaves it as "Salir" does.
  ui::EscSueltaCierra(this, [this] { PulsaBoton(5); });

  logica_.Ventana = this;
  logica_.AbreConfiguracion = [] { frmConfTraspasoVentana::Abrir(MMain::CodEmpresa); };
  logica_.EligeSerie = [] {
    QString codigo;
    return ComunF::EligeSerie(codigo, nullptr, QString(), false);
  };
  // Loaded: centred in the main window, and the window open before it
  // waits until this one closes.
  ui::AjustaAPantalla(this, QSize(560, 420));
  TorRCom::CentraFormulario(this, ui::formularios::Principal());
  Comun05::PintaFormulario(this, "Z");
  ComunF::ActivaFormularioPrevio(false, this);
  logica_.Carga();
  muestra();
  pbar1_->setVisible(false);
}

frmContabiliza::~frmContabiliza() { ComunF::CierraFormularioHijo(this); }

QLineEdit* frmContabiliza::Campo(const QString& nombre) const { return findChild<QLineEdit*>(nombre); }

QAction* frmContabiliza::Boton(int indice) const {
  return indice == 1 ? contabilizar_ : indice == 3 ? configuracion_ : indice == 5 ? salir_ : nullptr;
}

void frmContabiliza::recoge() {
  auto& p = logica_.P;
  p.SerI = txtSerI_->text();
  p.SerF = txtSerF_->text();
  p.NFacI = txtNFacI_->text();
  p.NFacF = txtNfacF_->text();
  const auto fecha = [](QLineEdit* e) {
    const QString t = e->text();
    return t.contains(QRegularExpression("\\d")) ? t : QString();
  };
  p.FecI = fecha(txtFecI_);
  p.FecF = fecha(txtFecF_);
  p.FecCob = fecha(txtFecCob_);
  p.AnotaFac = chkAnotaFac_->isChecked();
  p.TraGtos = txtTraGtos_->text();
  p.SoloGtos = txtSoloGtos_->text();
}

void frmContabiliza::muestra() {
  const auto& p = logica_.P;
  const auto pon = [](QLineEdit* e, const QString& v) {
    if (e->text() != v) e->setText(v);
  };
  pon(txtSerI_, p.SerI);
  pon(txtSerF_, p.SerF);
  pon(txtNFacI_, p.NFacI);
  pon(txtNfacF_, p.NFacF);
  pon(txtFecI_, p.FecI);
  pon(txtFecF_, p.FecF);
  if (p.FecCob.isEmpty()) txtFecCob_->clear();
  else pon(txtFecCob_, p.FecCob);
  txtFecCob_->setEnabled(p.FecCobHabilitado);
  {
    const QSignalBlocker b(chkAnotaFac_);
    chkAnotaFac_->setChecked(p.AnotaFac);
  }
  {
    const QSignalBlocker b(txtTraGtos_);
    pon(txtTraGtos_, p.TraGtos);
  }
  txtTraGtos_->setProperty("marcado", p.TraGtos == QLatin1String("S"));
  pon(txtSoloGtos_, p.SoloGtos);
  txtTraGtos_->setEnabled(p.TraGtosHabilitado);
  txtSoloGtos_->setEnabled(p.SoloGtosHabilitado);
  lblTitulo_->setText(p.LblTitulo);
  lblDatTras_->setText(p.LblDatTras);
  lblCriCP_->setVisible(p.CriCPVisible);
  contabilizar_->setEnabled(p.ContabilizarHabilitado);
  if (!p.Foco.isEmpty())
    if (QLineEdit* e = Campo(p.Foco); e && e->isEnabled()) e->setFocus();
}

void frmContabiliza::PulsaBoton(int indice) {
  recoge();
  switch (indice) {
    case 1:
      if (logica_.Contabilizando()) return;
      contabilizar_->setEnabled(false);  // no second posting while one runs
      logica_.Contabiliza();
      break;
    case 3: logica_.Configuracion(); break;
    case 5: close(); return;
    default: return;
  }
  muestra();
}

frmContabiliza* frmContabiliza::Abre(QWidget* padre) {
  static QPointer<frmContabiliza> ventana;
  return Mutilidades::VentanaUnica(ventana, padre ? padre : QApplication::activeWindow());
}

void frmContabiliza::MuestraBarra(bool visible) { pbar1_->setVisible(visible); }
void frmContabiliza::ValorBarra(int valor) { pbar1_->setValue(valor); }
void frmContabiliza::Mensa(const QString& texto) { tnAyu_->setText(texto); }

bool frmContabiliza::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && !activando_) {
    activando_ = true;
    recoge();
    logica_.Activacion();
    muestra();
    activando_ = false;
  }
  return QWidget::event(e);
}

void frmContabiliza::Ayuda() {
  if (ClsContabilizaF::GanchosTraspaso().AbreAyuda)
    ClsContabilizaF::GanchosTraspaso().AbreAyuda(MMain::RutaPrograma + "\\Vazide\\ManualDuderea09.pdf#page=80");
}

bool frmContabiliza::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && o->objectName() == QLatin1String("Image2")) {
    Ayuda();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      recoge();
      if (o == txtSerI_ || o == txtSerF_) {
        const bool ok = logica_.ValidaCampo(o == txtSerI_ ? 1 : 2, false);
        muestra();
        if (!ok) return true;
      } else if (o == chkAnotaFac_ && !txtFecCob_->isEnabled() && !txtTraGtos_->isEnabled()) {
        return true;
      } else if (o == txtFecCob_ && !txtTraGtos_->isEnabled()) {
        return true;
      }
      focusNextChild();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void frmContabiliza::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    Ayuda();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

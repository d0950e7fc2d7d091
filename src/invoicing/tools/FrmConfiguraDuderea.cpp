// The invoice layouts window and the copy window: see FrmConfiguraDuderea.h.

#include "invoicing/tools/FrmConfiguraDuderea.h"

#include "foundation/Estado.h"
#include "invoicing/tools/FrmAyuda.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/window/Frmduderea.h"
#include "paths/Paths.h"
#include "startup/Frmini1.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Formularios.h"
#include "ui/pickers/Elegir.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<FrmConfiguraDuderea>& unica() {
  static QPointer<FrmConfiguraDuderea> v;
  return v;
}

// A caption of the window (FrmConfiguraDudereaLogica::Etiqueta).
QString E(const char* control) {
  return DisenoDuderea::FrmConfiguraDudereaLogica::Etiqueta(QString::fromLatin1(control));
}

QCheckBox* caja(QWidget* padre, const char* nombre, const QString& texto) {
  auto* c = new QCheckBox(texto, padre);
  c->setObjectName(QString::fromLatin1(nombre));
  return c;
}

QLineEdit* texto(QWidget* padre, const char* nombre, int longitud) {
  auto* t = new QLineEdit(padre);
  t->setObjectName(QString::fromLatin1(nombre));
  if (longitud > 0) t->setMaxLength(longitud);
  return t;
}

QLabel* imagen(QWidget* padre, const char* nombre, int x, int y, int w, int h) {
  auto* l = new QLabel(padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setGeometry(x, y, w, h);
  l->setScaledContents(true);
  return l;
}

bool esEnter(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  return k == Qt::Key_Return || k == Qt::Key_Enter;
}

}  // namespace

FrmConfiguraDuderea::FrmConfiguraDuderea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrmConfiguraDuderea"));
  setWindowTitle(QStringLiteral("Diseño Zerorivu"));
  auto* v = new QVBoxLayout(this);
  tool = new TnTool(this);
  tool->setObjectName(QStringLiteral("TnTool"));
  tool->setVisibleAna(false);
  tool->setVisibleMod(false);
  tool->setVisibleImp(true);
  tool->setVisibleBot1(true);
  tool->setVisibleBot2(true);
  tool->setVisibleBot3(true);
  tool->setBot1Caption(QStringLiteral("Nuevo"));
  tool->setBot1Tool(QStringLiteral("Crear Formato"));
  tool->setBot2Caption(QStringLiteral("Exportar"));
  tool->setBot2Tool(QStringLiteral("Exportar formato"));
  tool->setBot3Caption(E("Bot3"));
  tool->setBot3Tool(QStringLiteral("Cambiar diseño Formato"));
  tool->HabiManual(false, false, true, false, true, false, false, true, true, true, true, true);
  tool->Refresca();
  v->addWidget(tool);

  auto* cabecera = new QHBoxLayout;
  auto* titulo = new QLabel(QStringLiteral("Asistente configuración Zerorivu"), this);
  titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt"));
  cabecera->addWidget(titulo);
  cabecera->addStretch();
  Image1 = new QToolButton(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setText(QStringLiteral("?"));
  Image1->setToolTip(QStringLiteral("Ayuda"));
  cabecera->addWidget(Image1);
  v->addLayout(cabecera);

  auto* cuerpo = new QHBoxLayout;
  auto* marco = new QGroupBox(E("marco"), this);
  auto* g = new QGridLayout(marco);
  int fila = 0;
  Label1 = new QLabel(QStringLiteral("FORMATO NUEVO"), marco);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setStyleSheet(QStringLiteral("font-weight: bold"));
  g->addWidget(Label1, fila++, 0, 1, 3);
  g->addWidget(new QLabel(E("txtNumero"), marco), fila, 0);
  txtNumero = texto(marco, "txtNumero", 3);
  txtNumero->setValidator(new QIntValidator(1, 999, txtNumero));
  txtNumero->setMaximumWidth(50);
  g->addWidget(txtNumero, fila++, 1);
  g->addWidget(new QLabel(E("txtDescripcion"), marco), fila, 0);
  txtDescripcion = texto(marco, "txtDescripcion", 20);
  g->addWidget(txtDescripcion, fila++, 1, 1, 2);
  chkLogo = caja(marco, "chkLogo", E("chkLogo"));
  g->addWidget(chkLogo, fila++, 0, 1, 3);
  auto* filaLogo = new QHBoxLayout;
  txtLogo = texto(marco, "txtLogo", 255);
  txtLogo->setReadOnly(true);
  btnLogo = new QToolButton(marco);
  btnLogo->setObjectName(QStringLiteral("btnLogo"));
  btnLogo->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
  btnLogo->setText(QStringLiteral("..."));
  filaLogo->addWidget(txtLogo);
  filaLogo->addWidget(btnLogo);
  g->addLayout(filaLogo, fila++, 0, 1, 3);
  Label2 = new QLabel(E("Label2"), marco);
  Label2->setObjectName(QStringLiteral("Label2"));
  g->addWidget(Label2, fila++, 0, 1, 3);
  ChkPosIzqda = caja(marco, "ChkPosIzqda", QStringLiteral("Izquierda"));
  chkPosDer = caja(marco, "chkPosDer", QStringLiteral("Derecha"));
  ImgLogo = new QLabel(marco);
  ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
  ImgLogo->setFixedSize(80, 40);
  ImgLogo->setScaledContents(true);
  g->addWidget(ChkPosIzqda, fila, 0);
  g->addWidget(chkPosDer, fila, 1);
  g->addWidget(ImgLogo, fila++, 2);
  chkDatContacto = caja(marco, "chkDatContacto", E("chkDatContacto"));
  g->addWidget(chkDatContacto, fila++, 0, 1, 3);
  g->addWidget(new QLabel(E("CmbAlineacion"), marco), fila, 0);
  CmbAlineacion = new QComboBox(marco);
  CmbAlineacion->setObjectName(QStringLiteral("CmbAlineacion"));
  CmbAlineacion->addItems({QStringLiteral("Izquierda"), QStringLiteral("Centrado"), QStringLiteral("Derecha")});
  g->addWidget(CmbAlineacion, fila++, 1);
  chkDatLOPD = caja(marco, "chkDatLOPD", E("chkDatLOPD"));
  g->addWidget(chkDatLOPD, fila++, 0, 1, 3);
  TxtLOPD = texto(marco, "TxtLOPD", 0);
  g->addWidget(TxtLOPD, fila++, 0, 1, 3);
  chkDatRegistro = caja(marco, "chkDatRegistro", E("chkDatRegistro"));
  g->addWidget(chkDatRegistro, fila++, 0, 1, 3);
  Txtreg = texto(marco, "Txtreg", 0);
  g->addWidget(Txtreg, fila++, 0, 1, 3);
  chkMultibase = caja(marco, "chkMultibase", E("chkMultibase"));
  g->addWidget(chkMultibase, fila++, 0, 1, 3);
  chkPredeterminado = caja(marco, "chkPredeterminado", E("chkPredeterminado"));
  g->addWidget(chkPredeterminado, fila++, 0, 1, 3);
  cuerpo->addWidget(marco, 1);

  // The sample page with its two strips over its lower edge.
  auto* muestra = new QWidget(this);
  muestra->setFixedSize(177, 250);
  ImgVPrevFondo = imagen(muestra, "ImgVPrevFondo", 0, 0, 175, 248);
  ImgVPrevLopd = imagen(muestra, "ImgVPrevLopd", 1, 230, 175, 14);
  ImgVPrevRegMer = imagen(muestra, "ImgVPrevRegMer", 1, 238, 162, 12);
  ImgVPrevFondo->setFrameShape(QFrame::Box);
  cuerpo->addWidget(muestra, 0, Qt::AlignTop);
  v->addLayout(cuerpo);
  Txtreg->setText(l_.c.textoRegistro);
  TxtLOPD->setText(l_.c.textoLopd);

  l_.Foco = [this](const QString& c) { foco(c); };
  l_.Delante = [this] { PonDelante(); };
  l_.Ventana = this;

  connect(tool, &TnTool::BotBor, this, &FrmConfiguraDuderea::Borra);
  connect(tool, &TnTool::BotGra, this, [this] { GrabaFormato(); });
  connect(tool, &TnTool::BotSal, this, &QWidget::close);
  connect(tool, &TnTool::BotBot1, this, [this] { CargaFormato(QString()); });
  connect(tool, &TnTool::BotBot2, this, &FrmConfiguraDuderea::Exportar);
  connect(tool, &TnTool::BotBot3, this, &FrmConfiguraDuderea::Avanzado);
  connect(tool, &TnTool::BotImp, this, &FrmConfiguraDuderea::VistaPrevia);
  connect(chkLogo, &QCheckBox::clicked, this, [this] {
    habilita();
    PintaMuestra();
  });
  connect(chkPosDer, &QCheckBox::clicked, this, [this] { pulsaPosicion(chkPosDer, ChkPosIzqda); });
  connect(ChkPosIzqda, &QCheckBox::clicked, this, [this] { pulsaPosicion(ChkPosIzqda, chkPosDer); });
  for (QCheckBox* c : {chkDatLOPD, chkDatRegistro, chkDatContacto, chkMultibase})
    connect(c, &QCheckBox::clicked, this, [this] {
      habilita();
      PintaMuestra();
    });
  connect(btnLogo, &QToolButton::clicked, this, &FrmConfiguraDuderea::EligeLogo);
  connect(Image1, &QToolButton::clicked, this, [this] {
    FrmLeer f(this);
    f.Fichero = MMain::RutaPrograma + "\\Vazide\\Formato.pdf";
    f.NoVerCheck = false;
    f.BotonContinuar = false;
    if (f.Carga()) f.exec();
  });
  for (QLineEdit* t : {txtLogo, TxtLOPD, Txtreg}) t->installEventFilter(this);
}

void FrmConfiguraDuderea::foco(const QString& control) {
  if (auto* w = findChild<QWidget*>(control)) w->setFocus();
}

void FrmConfiguraDuderea::Lee() {
  if (mostrando_) return;
  auto& c = l_.c;
  c.numero = txtNumero->text();
  c.descripcion = txtDescripcion->text();
  c.logo = chkLogo->isChecked();
  c.txtLogo = txtLogo->text();
  c.posIzqda = ChkPosIzqda->isChecked();
  c.posDer = chkPosDer->isChecked();
  c.contacto = chkDatContacto->isChecked();
  c.alineacion = CmbAlineacion->currentText();
  c.lopd = chkDatLOPD->isChecked();
  c.textoLopd = TxtLOPD->text();
  c.registro = chkDatRegistro->isChecked();
  c.textoRegistro = Txtreg->text();
  c.multibase = chkMultibase->isChecked();
  c.predeterminado = chkPredeterminado->isChecked();
}

void FrmConfiguraDuderea::Muestra() {
  mostrando_ = true;
  const auto& c = l_.c;
  Formato = l_.Formato;
  Label1->setText(l_.Titulo);
  txtNumero->setText(c.numero);
  txtDescripcion->setText(c.descripcion);
  chkLogo->setChecked(c.logo);
  txtLogo->setText(c.txtLogo);
  ChkPosIzqda->setChecked(c.posIzqda);
  chkPosDer->setChecked(c.posDer);
  chkDatContacto->setChecked(c.contacto);
  CmbAlineacion->setCurrentText(c.alineacion);
  chkDatLOPD->setChecked(c.lopd);
  TxtLOPD->setText(c.textoLopd);
  chkDatRegistro->setChecked(c.registro);
  Txtreg->setText(c.textoRegistro);
  chkMultibase->setChecked(c.multibase);
  chkPredeterminado->setChecked(c.predeterminado);
  mostrando_ = false;
  habilita();
  PintaMuestra();
}

void FrmConfiguraDuderea::habilita() {
  const bool logo = chkLogo->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(txtLogo), static_cast<QWidget*>(btnLogo), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(ChkPosIzqda), static_cast<QWidget*>(chkPosDer)})
    w->setEnabled(logo);
  TxtLOPD->setEnabled(chkDatLOPD->isChecked());
  Txtreg->setEnabled(chkDatRegistro->isChecked());
}

void FrmConfiguraDuderea::pulsaPosicion(QCheckBox* pulsada, QCheckBox* otra) {
  if (pulsada->isChecked()) otra->setChecked(false);
  PintaMuestra();
}

void FrmConfiguraDuderea::PintaMuestra() {
  Lee();
  ImgVPrevFondo->setPixmap(QPixmap(l_.FicheroMuestra()));
  ImgVPrevLopd->setPixmap(QPixmap(l_.FicheroLopd()));
  ImgVPrevRegMer->setPixmap(QPixmap(l_.FicheroRegistro()));
  ImgVPrevLopd->setVisible(l_.c.lopd);
  ImgVPrevRegMer->setVisible(l_.c.registro);
  ImgVPrevLopd->raise();
  ImgVPrevRegMer->raise();
}

void FrmConfiguraDuderea::Carga() {
  DisenoDuderea::FrmConfiguraDudereaLogica::PreparaTablaVacia();
  CargaFormato(Formato);
}

void FrmConfiguraDuderea::CargaFormato(const QString& codigo) {
  l_.CargaFormato(codigo);
  Muestra();
}

bool FrmConfiguraDuderea::GrabaFormato() {
  Lee();
  const bool hecho = l_.GrabaFormato(false);
  Muestra();
  return hecho;
}

void FrmConfiguraDuderea::Borra() {
  Lee();
  if (l_.Borra()) close();
}

void FrmConfiguraDuderea::Avanzado() {
  Lee();
  l_.Avanzado();
  Muestra();
}

void FrmConfiguraDuderea::Exportar() {
  Lee();
  FrmExportarModelo f(*this, this);
  f.exec();
}

void FrmConfiguraDuderea::VistaPrevia() {
  Lee();
  if (DisenoDuderea::EsBaseConLogo(l_.CalculaPlantilla()) && l_.LogoValido())
    ImgLogo->setPixmap(QPixmap(paths::local(l_.c.rutaLogo + l_.c.txtLogo)));
  l_.VistaPrevia();
}

void FrmConfiguraDuderea::EligeLogo() {
  const QString f = QFileDialog::getOpenFileName(this, {}, paths::local(QStringLiteral("C:\\")),
                                                 QStringLiteral("Archivos de imagen (*.jpg *.png *.bmp)"));
  if (f.isEmpty()) {
    txtLogo->clear();
  } else {
    const int i = f.lastIndexOf('/');
    l_.c.rutaLogo = f.left(i + 1);
    txtLogo->setText(f.mid(i + 1));
  }
  txtLogo->setFocus();
}

void FrmConfiguraDuderea::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  QWidget::keyPressEvent(e);
}

void FrmConfiguraDuderea::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

bool FrmConfiguraDuderea::eventFilter(QObject* o, QEvent* e) {
  if (esEnter(e)) {
    if (o == txtLogo && txtLogo->text().isEmpty()) {
      EligeLogo();
      return true;
    }
    if (o == TxtLOPD || o == Txtreg) {
      Mutilidades::TeclaSiguiente();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void FrmConfiguraDuderea::PonDelante() {
  activateWindow();
  setFocus();
  const auto& g = DisenoDuderea::Ganchos();
  if (g.DesactivaEmision) g.DesactivaEmision(true);
  if (QWidget* emision = g.VentanaEmision ? g.VentanaEmision() : nullptr) emision->raise();
  raise();
}

void FrmConfiguraDuderea::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::ActivationChange || isActiveWindow()) return;
  // The window that took the activation is known once the change is over.
  QTimer::singleShot(0, this, [this] {
    QWidget* activa = QApplication::activeWindow();
    if (activa && (activa == Frmini1::Instancia() || activa == Frmduderea::Instancia())) PonDelante();
  });
}

void FrmConfiguraDuderea::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  const auto& g = DisenoDuderea::Ganchos();
  if (QWidget* emision = g.VentanaEmision ? g.VentanaEmision() : nullptr) {
    if (g.InicializaEmision) g.InicializaEmision();
    emision->setEnabled(true);
    emision->show();
  }
}

FrmConfiguraDuderea* FrmConfiguraDuderea::Abre(const QString& formato) {
  if (unica()) {
    unica()->Formato = formato;
    unica()->CargaFormato(formato);
    unica()->raise();
    return unica();
  }
  auto* f = new FrmConfiguraDuderea;
  f->setAttribute(Qt::WA_DeleteOnClose);
  unica() = f;
  f->Formato = formato;
  // The emission window waits while the designer is open.
  const auto& g = DisenoDuderea::Ganchos();
  if (QWidget* emision = g.VentanaEmision ? g.VentanaEmision() : nullptr) emision->setEnabled(false);
  ComunF::PreparaFormulario(f, true);
  f->Carga();
  f->show();
  return f;
}

// ---- FrmExportarModelo ---------------------------------------------------------

FrmExportarModelo::FrmExportarModelo(FrmConfiguraDuderea& origen, QWidget* parent)
    : QDialog(parent), origen_(origen), l_(origen.Logica()) {
  setObjectName(QStringLiteral("FrmExportarModelo"));
  setWindowTitle(QStringLiteral("Exportar Modelo"));
  auto* f = new QFormLayout(this);
  txtNumero = new QLineEdit(this);
  txtNumero->setObjectName(QStringLiteral("txtNumero"));
  txtNumero->setMaxLength(4);
  txtNumero->setValidator(new QIntValidator(0, 9999, txtNumero));
  f->addRow(QStringLiteral("Modelo  P"), txtNumero);
  txtEmpresa = new QLineEdit(this);
  txtEmpresa->setObjectName(QStringLiteral("txtEmpresa"));
  txtEmpresa->installEventFilter(this);
  auto* filaEmpresa = new QHBoxLayout;
  filaEmpresa->addWidget(txtEmpresa);
  auto* busca = new QToolButton(this);
  busca->setText(QStringLiteral("..."));
  filaEmpresa->addWidget(busca);
  f->addRow(QStringLiteral("Empresa"), filaEmpresa);
  chkExportLogo = new QCheckBox(QStringLiteral("Exportar logo"), this);
  chkExportLogo->setObjectName(QStringLiteral("chkExportLogo"));
  f->addRow(chkExportLogo);
  auto* botones = new QHBoxLayout;
  auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  aceptar->setObjectName(QStringLiteral("Cmdaceptar"));
  auto* salir = new QPushButton(QStringLiteral("&Salir"), this);
  salir->setObjectName(QStringLiteral("Cmdsal"));
  botones->addWidget(aceptar);
  botones->addWidget(salir);
  f->addRow(botones);
  aceptar->setAutoDefault(false);
  salir->setAutoDefault(false);
  connect(aceptar, &QPushButton::clicked, this, [this] {
    if (Acepta()) accept();
  });
  connect(salir, &QPushButton::clicked, this, &QDialog::reject);
  connect(busca, &QToolButton::clicked, this, [this] {
    txtEmpresa->clear();
    const QString e = Elegir::ElegirEmpresa(txtEmpresa, false, false, false);
    if (!e.isEmpty()) txtEmpresa->setText(e);
  });
  l_.Foco = [this](const QString& c) {
    if (auto* w = findChild<QWidget*>(c)) w->setFocus();
  };
  origen_.Lee();
  l_.Carga();
  chkExportLogo->setChecked(l_.chkExportLogo);
}

bool FrmExportarModelo::Acepta() {
  origen_.Lee();
  l_.txtNumero = txtNumero->text();
  l_.txtEmpresa = txtEmpresa->text();
  l_.chkExportLogo = chkExportLogo->isChecked();
  return l_.Acepta();
}

void FrmExportarModelo::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) return;  // closes on release
  QDialog::keyPressEvent(e);
}

void FrmExportarModelo::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

bool FrmExportarModelo::eventFilter(QObject* o, QEvent* e) {
  if (o == txtEmpresa && esEnter(e)) {
    const QString c = Elegir::ElegirEmpresa(txtEmpresa, false, false, false);
    if (!c.isEmpty()) txtEmpresa->setText(c);
    return true;
  }
  return QDialog::eventFilter(o, e);
}

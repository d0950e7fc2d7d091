#include "accounting/exchange/frmExpFac.h"

#include "accounting/exchange/EnganchesEnlace.h"
#include "ui/dialogs/EscSuelta.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

frmExpFac::frmExpFac(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmExpFac");
  Mutilidades::AlFondoAlDesactivar(this);
  setWindowTitle(QString::fromUtf8("Exportación de Zerorivu"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* lv = new QVBoxLayout(this);
  auto* titulo = new QLabel(" Exportar Zerorivu", this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  lv->addWidget(titulo);
  auto* marco = new QGroupBox(QString::fromUtf8(" Rangos Exportación "), this);
  auto* g = new QGridLayout(marco);
  const auto caja = [this, marco](const char* nombre, int largo) {
    auto* e = new QLineEdit(marco);
    e->setObjectName(nombre);
    e->setMaxLength(largo);
    e->installEventFilter(this);
    return e;
  };
  txtRuta_ = caja("txtRuta", 50);
  txtFIni_ = caja("txtFIni", 10);
  txtFFin_ = caja("txtFFin", 10);
  TxtfacI_ = caja("TxtfacI", 6);
  txtFacF_ = caja("txtFacF", 6);
  for (auto* e : {TxtfacI_, txtFacF_}) e->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,6}"), e));
  auto* buscar = new QToolButton(marco);
  buscar->setText("...");
  g->addWidget(new QLabel("Ruta de Datos ........", marco), 0, 0);
  g->addWidget(txtRuta_, 0, 1, 1, 2);
  g->addWidget(buscar, 0, 3);
  g->addWidget(new QLabel("Fecha Inicial ..........", marco), 1, 0);
  g->addWidget(txtFIni_, 1, 1);
  g->addWidget(new QLabel("Fecha Final ............", marco), 2, 0);
  g->addWidget(txtFFin_, 2, 1);
  g->addWidget(new QLabel("Duderea Inicial ........", marco), 3, 0);
  g->addWidget(TxtfacI_, 3, 1);
  g->addWidget(new QLabel("Duderea Final ..........", marco), 4, 0);
  g->addWidget(txtFacF_, 4, 1);
  lv->addWidget(marco);
  ChkGenCta_ = new QCheckBox("Generar Cuenta con Codigo Colaborador....", this);
  ChkGenCta_->setObjectName("ChkGenCta");
  chkDesgloseIVA_ = new QCheckBox("Traspaso con desglose de los tipos de I.V.A.", this);
  chkDesgloseIVA_->setObjectName("chkDesgloseIVA");
  lv->addWidget(ChkGenCta_);
  lv->addWidget(chkDesgloseIVA_);
  auto* botones = new QHBoxLayout;
  Cmdaceptar_ = new QPushButton("&Aceptar", this);
  Cmdaceptar_->setObjectName("Cmdaceptar");
  Cmdsalir_ = new QPushButton("&Salir", this);
  Cmdsalir_->setObjectName("Cmdsalir");
  for (auto* b : {Cmdaceptar_, Cmdsalir_}) {
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  lv->addLayout(botones);
  tnAyu_ = new QLabel(this);
  tnAyu_->setObjectName("tnAyu");
  lv->addWidget(tnAyu_);
  connect(Cmdaceptar_, &QPushButton::clicked, this, [this] { Acepta(); });
  connect(Cmdsalir_, &QPushButton::clicked, this, &QWidget::close);
  // Esc anywhere in the window, its boxes included, leaves it as "Salir" does
  // (not while a run keeps "Salir" off).
  ui::EscSueltaCierra(this, [this] {
    if (Cmdsalir_->isEnabled()) close();
  });
  connect(buscar, &QToolButton::clicked, this, [this] {
    txtRuta_->setText(Mutilidades::EligeCarpeta(this, QString::fromUtf8("Carpeta de Exportación:"), 64));
    txtRuta_->setFocus();
  });
  // The export fills its file inside a unit of work, holding the file's
  // name: the progress repaints, nothing else runs.
  logica_.Refresca = [this] {
    tnAyu_->setText(logica_.P.Progreso);
    ui::RepintaProgreso(this);
  };
  logica_.Carga();
  Muestra();
}

frmExpFac* frmExpFac::Abre(QWidget* parent) {
  static QPointer<frmExpFac> w;
  if (!w) w = new frmExpFac(parent ? parent : QApplication::activeWindow());
  Mutilidades::TraeAlFrente(w);
  return w;
}

void frmExpFac::recoge() {
  auto& p = logica_.P;
  p.txtRuta = txtRuta_->text();
  p.txtFIni = txtFIni_->text();
  p.txtFFin = txtFFin_->text();
  p.TxtfacI = TxtfacI_->text();
  p.txtFacF = txtFacF_->text();
  p.ChkGenCta = ChkGenCta_->isChecked();
  p.chkDesgloseIVA = chkDesgloseIVA_->isChecked();
}

void frmExpFac::Muestra() {
  const auto& p = logica_.P;
  txtRuta_->setText(p.txtRuta);
  txtFIni_->setText(p.txtFIni);
  txtFFin_->setText(p.txtFFin);
  TxtfacI_->setText(p.TxtfacI);
  txtFacF_->setText(p.txtFacF);
  ChkGenCta_->setChecked(p.ChkGenCta);
  chkDesgloseIVA_->setChecked(p.chkDesgloseIVA);
  Cmdaceptar_->setEnabled(p.BotonesHabilitados);
  Cmdsalir_->setEnabled(p.BotonesHabilitados);
  tnAyu_->setText(p.Progreso);
  if (!p.Foco.isEmpty())
    if (auto* w = findChild<QWidget*>(p.Foco)) w->setFocus();
}

void frmExpFac::Acepta() {
  recoge();
  Cmdaceptar_->setEnabled(false);
  Cmdsalir_->setEnabled(false);
  const bool hecho = logica_.Exporta();
  Muestra();
  if (hecho) close();
}

bool frmExpFac::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      int campo = -1;
      if (o == txtRuta_ || o == txtFacF_) campo = 0;
      else if (o == txtFFin_) campo = 1;
      else if (o == TxtfacI_) campo = 2;
      if (campo >= 0) {
        recoge();
        logica_.P.Foco.clear();
        const bool bien = logica_.CompruebaDatos(campo, false);
        Muestra();
        if (!bien) return true;
      }
      focusNextChild();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void frmExpFac::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    if (enlace::Ganchos().Ayuda) enlace::Ganchos().Ayuda(this);
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmExpFac::keyReleaseEvent(QKeyEvent* e) {
  QWidget::keyReleaseEvent(e);
}

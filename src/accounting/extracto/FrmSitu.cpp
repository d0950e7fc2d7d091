#include "accounting/extracto/FrmSitu.h"
#include "foundation/TorRCom.h"
#include "ui/controls/TnControl.h"

#include "ui/controls/TnTool.h"
#include "ui/dialogs/Formularios.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// An amount typed, read the one way (TorRCom::LeeImporte); 0 when it is none.
double importe(const TnControl::txtNum* e) { return e->Value(); }

QString textoImporte(double v) { return v == 0 ? QStringLiteral("0") : QLocale(QLocale::Spanish).toString(v, 'f', 2); }

QDateEdit* fecha(QWidget* padre, const char* nombre) {
  auto* d = new QDateEdit(padre);
  d->setObjectName(QLatin1String(nombre));
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  d->setCalendarPopup(true);
  return d;
}

QLineEdit* caja(QWidget* padre, const char* nombre) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(QLatin1String(nombre));
  return e;
}

}  // namespace

FrmSitu::FrmSitu(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmSitu"));
  setWindowTitle(QStringLiteral("Situarse en el diario"));
  auto* lv = new QVBoxLayout(this);
  auto* cabecera = new QWidget(this);
  cabecera->setObjectName(QStringLiteral("Picture1"));
  cabecera->setStyleSheet(QStringLiteral("#Picture1 { background: rgb(122, 150, 223); }"));
  cabecera->setFixedHeight(40);
  auto* lc = new QHBoxLayout(cabecera);
  lblcabe_ = new QLabel(QStringLiteral("Situarse en el diario"), cabecera);
  lblcabe_->setObjectName(QStringLiteral("Lblcabe"));
  lblcabe_->setStyleSheet(QStringLiteral("color: yellow; font: bold 9.75pt 'Tahoma';"));
  lc->addWidget(lblcabe_);
  lv->addWidget(cabecera);
  barra_ = new TnTool(this);
  barra_->setObjectName(QStringLiteral("TnTool1"));
  for (auto oculta : {&TnTool::setVisibleAna, &TnTool::setVisibleMod, &TnTool::setVisibleFil,
                      &TnTool::setVisibleImp, &TnTool::setVisibleAnt, &TnTool::setVisibleSig})
    (barra_->*oculta)(false);
  barra_->HabiManual(false, false, false, false, false, false, false, false, false, false, true, true);
  lv->addWidget(barra_);

  auto* frame1 = new QGroupBox(QStringLiteral("Situarse por "), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* lf = new QHBoxLayout(frame1);
  tree_ = new QTreeWidget(frame1);
  tree_->setObjectName(QStringLiteral("Tree"));
  tree_->setHeaderHidden(true);
  tree_->setFixedWidth(140);
  lf->addWidget(tree_);
  auto* derecha = new QVBoxLayout;
  lf->addLayout(derecha, 1);

  fraFec_ = new QGroupBox(QStringLiteral("Fecha"), frame1);
  fraFec_->setObjectName(QStringLiteral("FraFec"));
  txtfec_ = fecha(fraFec_, "Txtfec");
  auto* g1 = new QGridLayout(fraFec_);
  g1->addWidget(new QLabel(QStringLiteral("Fecha a Buscar......"), fraFec_), 0, 0);
  g1->addWidget(txtfec_, 0, 1);

  fraAsto_ = new QGroupBox(QStringLiteral("Apunte"), frame1);
  fraAsto_->setObjectName(QStringLiteral("FraAsto"));
  txtasien_ = caja(fraAsto_, "Txtasien");
  auto* g2 = new QGridLayout(fraAsto_);
  labelAsto_ = new QLabel(QStringLiteral("Apunte a Buscar......"), fraAsto_);
  labelAsto_->setObjectName(QStringLiteral("Label1_1"));
  g2->addWidget(labelAsto_, 0, 0);
  g2->addWidget(txtasien_, 0, 1);

  fraImp_ = new QGroupBox(QStringLiteral("Importe"), frame1);
  fraImp_->setObjectName(QStringLiteral("FraImp"));
  txtimp1_ = TnControl::CajaImporte(fraImp_, "Txtimp1");
  txtimp2_ = TnControl::CajaImporte(fraImp_, "Txtimp2");
  txtfec1_ = fecha(fraImp_, "Txtfec1");
  txtfec2_ = fecha(fraImp_, "Txtfec2");
  auto* g3 = new QGridLayout(fraImp_);
  auto* label2 = new QLabel(QStringLiteral("Inicial                    Final"), fraImp_);
  label2->setObjectName(QStringLiteral("Label2"));
  g3->addWidget(label2, 0, 1, 1, 2);
  auto* lblImp = new QLabel(QStringLiteral("Importe....."), fraImp_);
  lblImp->setObjectName(QStringLiteral("lblImp"));
  g3->addWidget(lblImp, 1, 0);
  g3->addWidget(txtimp1_, 1, 1);
  g3->addWidget(txtimp2_, 1, 2);
  lblFec_ = new QLabel(QStringLiteral("Fecha..............."), fraImp_);
  lblFec_->setObjectName(QStringLiteral("Lblfec"));
  g3->addWidget(lblFec_, 2, 0);
  g3->addWidget(txtfec1_, 2, 1);
  g3->addWidget(txtfec2_, 2, 2);

  frades_ = new QGroupBox(QStringLiteral("Concepto"), frame1);
  frades_->setObjectName(QStringLiteral("Frades"));
  txtdes_ = caja(frades_, "Txtdes");
  auto* g4 = new QVBoxLayout(frades_);
  g4->addWidget(new QLabel(QStringLiteral("Teclee el texto a buscar:"), frades_));
  g4->addWidget(txtdes_);

  fraMarca_ = new QGroupBox(QStringLiteral("Marca"), frame1);
  fraMarca_->setObjectName(QStringLiteral("FraMarca"));
  txtMarca_ = caja(fraMarca_, "txtMarca");
  auto* g5 = new QGridLayout(fraMarca_);
  g5->addWidget(new QLabel(QStringLiteral("Marca a Buscar......"), fraMarca_), 0, 0);
  g5->addWidget(txtMarca_, 0, 1);

  for (QGroupBox* f : {fraFec_, fraAsto_, fraImp_, frades_, fraMarca_}) {
    derecha->addWidget(f);
    f->hide();
  }
  derecha->addStretch();
  lv->addWidget(frame1, 1);

  for (QWidget* w : std::initializer_list<QWidget*>{txtfec_, txtasien_, txtimp1_, txtimp2_, txtfec1_, txtfec2_, txtdes_,
                                                    txtMarca_})
    w->installEventFilter(this);
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
    if (cargando_) return;
    recoge();
    logica_.SeleccionaBusqueda(tree_->indexOfTopLevelItem(it) + 1);
    muestra();
  });
  connect(barra_, &TnTool::BotGra, this, [this] { Acepta(); });
  connect(barra_, &TnTool::BotSal, this, [this] { Salir(); });
  resize(520, 300);
}

QWidget* FrmSitu::Campo(const QString& nombre) const { return findChild<QWidget*>(nombre); }

void FrmSitu::Carga() {
  ComunF::PreparaFormulario(this, false);
  logica_.Carga();
  cargando_ = true;
  tree_->clear();
  for (const auto& n : logica_.Nodos) {
    auto* it = new QTreeWidgetItem(tree_, {n.texto});
    it->setData(0, Qt::UserRole, n.clave);
  }
  cargando_ = false;
  setWindowTitle(logica_.Caption);
  muestra();
}

void FrmSitu::recoge() {
  logica_.Txtfec = txtfec_->date();
  logica_.Txtasien = txtasien_->text();
  logica_.Txtimp1 = importe(txtimp1_);
  logica_.Txtimp2 = importe(txtimp2_);
  logica_.Txtfec1 = txtfec1_->date();
  logica_.Txtfec2 = txtfec2_->date();
  logica_.Txtdes = txtdes_->text();
  logica_.TxtMarca = txtMarca_->text();
}

void FrmSitu::muestra() {
  lblcabe_->setText(logica_.Caption);
  fraAsto_->setTitle(logica_.CaptionFraAsto);
  labelAsto_->setText(logica_.LabelAsto);
  frades_->setTitle(logica_.CaptionFrades);
  for (QWidget* w : std::initializer_list<QWidget*>{txtfec1_, txtfec2_, lblFec_}) w->setVisible(logica_.FilaFechas);
  using M = FrmSituLogica::Marco;
  fraFec_->setVisible(logica_.Visible == M::FraFec);
  fraAsto_->setVisible(logica_.Visible == M::FraAsto);
  fraImp_->setVisible(logica_.Visible == M::FraImp);
  frades_->setVisible(logica_.Visible == M::Frades);
  fraMarca_->setVisible(logica_.Visible == M::FraMarca);
  for (int i = 0; i < tree_->topLevelItemCount(); ++i)
    tree_->topLevelItem(i)->setForeground(0, i + 1 == logica_.Seleccionado ? QColor(Qt::red) : QColor(Qt::black));
  if (logica_.Txtfec.isValid()) txtfec_->setDate(logica_.Txtfec);
  if (logica_.Txtfec1.isValid()) txtfec1_->setDate(logica_.Txtfec1);
  if (logica_.Txtfec2.isValid()) txtfec2_->setDate(logica_.Txtfec2);
  txtimp1_->setText(textoImporte(logica_.Txtimp1));
  txtimp2_->setText(textoImporte(logica_.Txtimp2));
  if (auto* f = Campo(logica_.Foco)) f->setFocus();
}

void FrmSitu::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  logica_.PrimeraActivacion();
  muestra();
}

void FrmSitu::Acepta() {
  recoge();
  if (logica_.Acepta())
    hide();
  else
    muestra();
}

void FrmSitu::Salir() {
  logica_.Salir();
  hide();
}

void FrmSitu::reject() { hide(); }

void FrmSitu::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  if ((e->modifiers() & Qt::AltModifier) && !e->text().isEmpty()) {
    recoge();
    if (logica_.TeclaAlt(e->text().at(0))) muestra();
    return;
  }
  if (e->modifiers() & Qt::AltModifier) {
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) {
      recoge();
      if (logica_.TeclaAlt(QChar('A' + (k - Qt::Key_A)))) muestra();
      return;
    }
  }
  QDialog::keyPressEvent(e);
}

bool FrmSitu::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape || (k->modifiers() & Qt::AltModifier)) {
      keyPressEvent(k);
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (o == txtimp2_ && logica_.FilaFechas) {
        txtfec1_->setFocus();
        return true;
      }
      if (o == txtimp1_ || o == txtfec1_) return QDialog::eventFilter(o, e);
      Acepta();
      return true;
    }
  }
  if (o == txtimp2_ && e->type() == QEvent::FocusIn) {
    recoge();
    logica_.EntraImporteFinal();
    txtimp2_->setText(textoImporte(logica_.Txtimp2));
  }
  return QDialog::eventFilter(o, e);
}

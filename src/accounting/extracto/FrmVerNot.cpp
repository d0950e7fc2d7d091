#include "accounting/extracto/FrmVerNot.h"

#include "foundation/Estado.h"
#include "reports/Report.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Formularios.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QVBoxLayout>

namespace {
// Buttons of the record toolbar that need a stored note.
constexpr int kBorrar = 4;
constexpr int kImprimir = 6;
}  // namespace

FrmVerNot::FrmVerNot(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmVerNot"));
  setWindowTitle(QStringLiteral("Visor de Notas"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  resize(8550 / 15, 5085 / 15);
  setStyleSheet(QStringLiteral("FrmVerNot { background: rgb(246, 245, 242); }"));
  auto* lv = new QVBoxLayout(this);
  lv->setContentsMargins(0, 0, 0, 6);
  auto* cabecera = new QWidget(this);
  cabecera->setObjectName(QStringLiteral("Picture1"));
  cabecera->setFixedHeight(675 / 15);
  cabecera->setAutoFillBackground(true);
  cabecera->setStyleSheet(QStringLiteral("#Picture1 { background: rgb(122, 150, 223); }"));
  auto* lc = new QHBoxLayout(cabecera);
  lblcabe_ = new QLabel(QStringLiteral("Notas"), cabecera);
  lblcabe_->setObjectName(QStringLiteral("Lblcabe"));
  lblcabe_->setStyleSheet(QStringLiteral("color: yellow; font: bold 9.75pt 'Tahoma';"));
  lc->addWidget(lblcabe_);
  lv->addWidget(cabecera);
  barra_ = new TnTool(this);
  barra_->setObjectName(QStringLiteral("TnTool1"));
  barra_->setVisibleAna(false);
  barra_->setVisibleMod(false);
  barra_->setVisibleImp(true);
  lv->addWidget(barra_);
  auto* marco = new QGroupBox(QStringLiteral("Notas "), this);
  marco->setObjectName(QStringLiteral("Frame1"));
  marco->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(128, 0, 0); font: 9pt 'Tahoma'; }"));
  auto* lm = new QVBoxLayout(marco);
  txtnot_ = new QPlainTextEdit(marco);
  txtnot_->setObjectName(QStringLiteral("Txtnot"));
  txtnot_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtnot_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: palette(tooltip-base); color: rgb(0, 0, 128); "
                                        "font: 9pt 'Tahoma'; }"));
  txtnot_->installEventFilter(this);
  lm->addWidget(txtnot_);
  lv->addWidget(marco, 1);

  connect(txtnot_, &QPlainTextEdit::textChanged, this, [this] { logica_.Texto = txtnot_->toPlainText(); });
  connect(barra_, &TnTool::BotBor, this, [this] { Borra(); });
  connect(barra_, &TnTool::BotImp, this, [this] { Imprime(); });
  connect(barra_, &TnTool::BotGra, this, [this] { Guarda(); });
  connect(barra_, &TnTool::BotSal, this, [this] { close(); });
}

void FrmVerNot::muestra() {
  lblcabe_->setText(logica_.Titulo());
  if (txtnot_->toPlainText() != logica_.Texto) txtnot_->setPlainText(logica_.Texto);
  const bool hay = logica_.HayNota();
  barra_->HabiManual(false, false, hay, false, hay, false, false, false, false, false, true, true);
}

void FrmVerNot::Carga() {
  ComunF::PreparaFormulario(this, true);
  logica_.CargaNota();
  muestra();
  if (txtnot_->isVisible() && txtnot_->isEnabled()) txtnot_->setFocus();
}

void FrmVerNot::Guarda() {
  logica_.Texto = txtnot_->toPlainText();
  logica_.GuardaNota();
  muestra();
}

void FrmVerNot::Borra() {
  if (logica_.BorraNota())
    muestra();
  else
    txtnot_->setFocus();
}

void FrmVerNot::Imprime() {
  logica_.Texto = txtnot_->toPlainText();
  try {
    auto r = logica_.Impresion();
    QPrinter impresora;
    r->print(impresora);
  } catch (const std::exception& e) {
    seam::message(QString::fromUtf8(e.what()), 64, MMain::TituloAplicacion);
    return;
  }
  seam::message(QStringLiteral("Impresión Finalizada"), 64, MMain::TituloAplicacion);
}

bool FrmVerNot::eventFilter(QObject* o, QEvent* e) {
  if (o == txtnot_ && e->type() == QEvent::FocusOut) {
    logica_.Texto = txtnot_->toPlainText();
    logica_.OfreceGuardar();
    muestra();
  }
  if (o == txtnot_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_PageDown) {
      Guarda();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      close();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void FrmVerNot::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_PageDown) {
    Guarda();
    return;
  }
  QDialog::keyPressEvent(e);
}

void FrmVerNot::reject() { close(); }

void FrmVerNot::showEvent(QShowEvent* e) {
  txtnot_->installEventFilter(this);
  QDialog::showEvent(e);
}

void FrmVerNot::closeEvent(QCloseEvent* e) {
  logica_.Texto = txtnot_->toPlainText();
  // The focus leaving the box asks first; the close only asks when that
  // question was not put (the text changed without the box losing focus).
  txtnot_->removeEventFilter(this);
  logica_.OfreceGuardar();
  e->accept();
  QDialog::done(QDialog::Rejected);
}

#include "maintenance/frmActSeries.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "maintenance/CambiosClientes.h"
#include "ui/dialogs/EscSuelta.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

frmActSeries::frmActSeries(QWidget* parent) : QDialog(parent) {
  setObjectName("frmActSeries");
  setWindowTitle(QString::fromUtf8("Actualización de Series en clientes"));
  auto* v = new QVBoxLayout(this);
  auto* tool = new QToolBar(this);
  tool->setObjectName("TnTool1");
  Actualizar = tool->addAction(QStringLiteral("Actualizar"));
  Salir = tool->addAction(QStringLiteral("Salir"));
  v->addWidget(tool);
  auto* marco = new QGroupBox(QString::fromUtf8(" Especificación de Series "), this);
  auto* g = new QGridLayout(marco);
  g->addWidget(new QLabel(QStringLiteral("Serie a actualizar.............."), marco), 0, 0);
  CmbSer = new QComboBox(marco);
  CmbSer->setObjectName("CmbSer");
  g->addWidget(CmbSer, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("por"), marco), 1, 0);
  Txtser = new TnControl::txtLetras(marco);
  Txtser->setObjectName("Txtser");
  Txtser->setMaxLength(2);
  g->addWidget(Txtser, 1, 1);
  v->addWidget(marco);
  CmbSer->installEventFilter(this);
  connect(Txtser, &TnControl::txtLetras::KeyPress, this, [this](int& tecla) {
    if (tecla == 13 && !ValidaSeries(1, false)) tecla = 0;  // Enter
  });
  connect(Actualizar, &QAction::triggered, this, &frmActSeries::Actualiza);
  connect(Salir, &QAction::triggered, this, &QDialog::reject);
  // Esc released anywhere in the window closes it.
  ui::EscSueltaCierra(this, [this] { reject(); });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  CargaSeries();
}

bool frmActSeries::eventFilter(QObject* o, QEvent* e) {
  if (o == CmbSer && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Txtser->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmActSeries::CargaSeries() {
  CmbSer->clear();
  try {
    CmbSer->addItems(CambiosClientes::SeriesDeClientes(db::pooled(MMain::ConexionEmpresa)));
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
  }
  CmbSer->setCurrentIndex(-1);
}

bool frmActSeries::ValidaSeries(int indice, bool todas) {
  if ((indice == 0 || todas) && CmbSer->currentIndex() < 0) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe seleccionar la serie a cambiar."), 64);
    return false;
  }
  if (indice == 1 || todas) {
    QString codigo = Txtser->text();
    Txtser->setText(ComunF::EligeSerie(codigo, Txtser, MMain::Ejercicio, true));
    if (Txtser->text().isEmpty()) {
      ModMsgBox::MuestraMensaje(QStringLiteral("Debe seleccionar la serie por la que se va a cambiar."), 64);
      Txtser->setFocus();
      return false;
    }
  }
  return true;
}

void frmActSeries::Actualiza() {
  if (!ValidaSeries(0, true)) return;
  try {
    CambiosClientes::CambiaSerie(db::pooled(MMain::ConexionEmpresa), CmbSer->currentText(), Txtser->text());
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
    return;
  }
  Txtser->clear();
  CargaSeries();
  CmbSer->setFocus();
  ModMsgBox::MuestraMensaje(CambiosClientes::MensajeSerieActualizada(), 64);
}

void frmActSeries::Abre() {
  frmActSeries f;
  f.exec();
}

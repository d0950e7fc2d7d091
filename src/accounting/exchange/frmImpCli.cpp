#include "accounting/exchange/frmImpCli.h"

#include "accounting/exchange/EnganchesEnlace.h"
#include "ui/dialogs/Frmerror.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

frmImpCli::frmImpCli(const QString& apli, QWidget* parent) : QDialog(parent) {
  setObjectName("frmImpCli");
  logica_.Apli = apli;
  auto* lv = new QVBoxLayout(this);
  auto* marco = new QGroupBox(" Datos Importación ", this);
  marco->setObjectName("Label7");
  auto* h = new QHBoxLayout(marco);
  LblCodEmp_ = new QLabel(marco);
  LblCodEmp_->setObjectName("LblCodEmp");
  txtEmp_ = new QLineEdit(marco);
  txtEmp_->setObjectName("txtEmp");
  txtEmp_->setMaxLength(4);
  txtEmp_->setToolTip(QString::fromUtf8("Código de empresa de contabilidad"));
  txtEmp_->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,4}"), txtEmp_));
  txtEmp_->installEventFilter(this);
  h->addWidget(LblCodEmp_);
  h->addWidget(txtEmp_);
  lv->addWidget(marco);
  auto* botones = new QHBoxLayout;
  auto* aceptar = new QPushButton("&Aceptar", this);
  aceptar->setObjectName("Cmdaceptar");
  auto* salir = new QPushButton("&Cancelar", this);
  salir->setObjectName("Cmdsalir");
  for (auto* b : {aceptar, salir}) {
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  lv->addLayout(botones);
  tnAyu_ = new QLabel(this);
  tnAyu_->setObjectName("tnAyu");
  lv->addWidget(tnAyu_);
  connect(aceptar, &QPushButton::clicked, this, [this] { Acepta(); });
  connect(salir, &QPushButton::clicked, this, &QDialog::reject);
  logica_.EligeEmpresa = [this](const QString& texto) {
    std::uint8_t nivel = 0;
    bool centros = false;
    QString m340;
    txtEmp_->setText(texto);
    return ComunF::EligeEmpresaContable(txtEmp_, QStringLiteral("Empresas"), logica_.ConexionRakovalConta, nivel,
                                        logica_.Apli, centros, m340);
  };
  logica_.MuestraIncidencias = [this](const QString& caption, const QString& fichero, const QString& mensaje) {
    Frmerror w(false, this);
    w.setWindowTitle(caption);
    w.CargaFichero(fichero);
    w.Lblmensa()->setText(mensaje);
    w.exec();
  };
  logica_.Refresca = [this] {
    muestra();
    ui::TurnoEventos();
  };
  logica_.Carga();
  muestra();
}

void frmImpCli::Abre(const QString& apli, QWidget* parent) {
  frmImpCli w(apli, parent ? parent : QApplication::activeWindow());
  w.exec();
}

void frmImpCli::muestra() {
  setWindowTitle(logica_.P.Caption);
  LblCodEmp_->setText(logica_.P.LblCodEmp);
  txtEmp_->setText(logica_.P.txtEmp);
  tnAyu_->setText(logica_.P.tnAyu);
}

void frmImpCli::Acepta() {
  logica_.P.txtEmp = txtEmp_->text();
  logica_.P.Foco.clear();
  if (!logica_.ValidaEmpresa(1, true)) {
    muestra();
    txtEmp_->setFocus();
    return;
  }
  logica_.ImportaCuentas();
  // One import per opening, whatever happened.
  if (logica_.P.Foco.isEmpty()) {
    reject();
    return;
  }
  muestra();
  txtEmp_->setFocus();
}

bool frmImpCli::eventFilter(QObject* o, QEvent* e) {
  if (o == txtEmp_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      logica_.P.txtEmp = txtEmp_->text();
      const bool bien = logica_.ValidaEmpresa(0, false);
      muestra();
      return !bien || QDialog::eventFilter(o, e);
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmImpCli::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    if (enlace::Ganchos().Ayuda) enlace::Ganchos().Ayuda(this);
    return;
  }
  QDialog::keyPressEvent(e);
}

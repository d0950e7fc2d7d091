#include "exchange/clients/frmExpCli.h"

#include "invoicing/tools/ModPdf.h"
#include "ui/dialogs/EscSuelta.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace exchange::clients {

frmExpCli::frmExpCli(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmExpCli"));
  Mutilidades::AlFondoAlDesactivar(this);
  setWindowTitle(QString::fromUtf8("Exportación de Clientes"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* lv = new QVBoxLayout(this);
  auto* marco = new QGroupBox(QString::fromUtf8(" Datos de Exportación "), this);
  auto* g = new QGridLayout(marco);
  const auto caja = [this, marco](const char* nombre, int largo) {
    auto* e = new QLineEdit(marco);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    e->installEventFilter(this);
    return e;
  };
  txtRuta = caja("txtRuta", 50);
  Txtcli0 = caja("Txtcli_0", 6);
  Txtcli1 = caja("Txtcli_1", 6);
  auto* buscar = new QToolButton(marco);
  buscar->setObjectName(QStringLiteral("cmdRuta"));
  buscar->setText(QStringLiteral("..."));
  g->addWidget(new QLabel(QStringLiteral("Ruta de Datos ........"), marco), 0, 0);
  g->addWidget(txtRuta, 0, 1, 1, 2);
  g->addWidget(buscar, 0, 3);
  g->addWidget(new QLabel(QStringLiteral("Cliente Inicial .........."), marco), 1, 0);
  g->addWidget(Txtcli0, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Cliente Final ............"), marco), 2, 0);
  g->addWidget(Txtcli1, 2, 1);
  lv->addWidget(marco);
  auto* botones = new QHBoxLayout;
  Cmdaceptar = new QPushButton(QStringLiteral("&Exportar"), this);
  Cmdaceptar->setObjectName(QStringLiteral("Cmdaceptar"));
  Cmdsalir = new QPushButton(QStringLiteral("&Salir"), this);
  Cmdsalir->setObjectName(QStringLiteral("Cmdsalir"));
  for (auto* b : {Cmdaceptar, Cmdsalir}) {
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  lv->addLayout(botones);
  tnAyu_ = new QLabel(this);
  tnAyu_->setObjectName(QStringLiteral("tnAyu"));
  lv->addWidget(tnAyu_);
  connect(Cmdaceptar, &QPushButton::clicked, this, [this] { Exportar(); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QWidget::close);
  // Esc anywhere in the window, its boxes included, leaves it as "Salir" does
  // (not while a run keeps "Salir" off).
  ui::EscSueltaCierra(this, [this] {
    if (Cmdsalir->isEnabled()) close();
  });
  connect(buscar, &QToolButton::clicked, this, [this] {
    txtRuta->setText(Mutilidades::EligeCarpeta(this, QString::fromUtf8("Carpeta de Exportación:"), 64));
    txtRuta->setFocus();
  });
  logica_.EligeCliente = [this](const QString& texto) {
    QString codigo = texto;
    QObject* campo = Txtcli0->hasFocus() ? static_cast<QObject*>(Txtcli0) : Txtcli1;
    return ComunF::EligeCliente(codigo, campo, false, QString(), QString(), false, QString());
  };
  logica_.Refresca = [this] {
    tnAyu_->setText(logica_.P.Progreso);
    ui::Pausa();
  };
  logica_.Carga();
  Muestra();
}

frmExpCli* frmExpCli::Abre(QWidget* parent) {
  static QPointer<frmExpCli> w;
  if (!w) w = new frmExpCli(parent ? parent : QApplication::activeWindow());
  Mutilidades::TraeAlFrente(w);
  return w;
}

void frmExpCli::recoge() {
  auto& p = logica_.P;
  p.txtRuta = txtRuta->text();
  p.Txtcli0 = Txtcli0->text();
  p.Txtcli1 = Txtcli1->text();
}

void frmExpCli::Muestra() {
  const auto& p = logica_.P;
  txtRuta->setText(p.txtRuta);
  Txtcli0->setText(p.Txtcli0);
  Txtcli1->setText(p.Txtcli1);
  tnAyu_->setText(p.Progreso);
  if (!p.Foco.isEmpty())
    if (auto* w = findChild<QWidget*>(p.Foco)) w->setFocus();
}

void frmExpCli::Exportar() {
  recoge();
  Cmdaceptar->setEnabled(false);
  Cmdsalir->setEnabled(false);
  const bool hecho = logica_.Exporta();
  Cmdaceptar->setEnabled(true);
  Cmdsalir->setEnabled(true);
  Muestra();
  if (hecho) close();
}

bool frmExpCli::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      const int campo = o == Txtcli0 ? 0 : o == Txtcli1 ? 1 : o == txtRuta ? 2 : -1;
      if (campo >= 0) {
        recoge();
        logica_.P.Foco.clear();
        const bool bien = logica_.ValidaCampos(campo, false);
        Muestra();
        if (!bien) return true;
      }
      focusNextChild();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void frmExpCli::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmExpCli::keyReleaseEvent(QKeyEvent* e) {
  QWidget::keyReleaseEvent(e);
}

}  // namespace exchange::clients

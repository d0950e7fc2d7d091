#include "parties/Frmlcuenta.h"

#include "parties/ModCliCuenta.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QVBoxLayout>

Frmlcuenta::Frmlcuenta(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmlcuenta");
  setWindowTitle("Listado Cuenta Cliente");
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel("    Listado    Cta Clientes", this));
  auto* marco = new QGroupBox(" Rangos Consulta ", this);
  auto* g = new QGridLayout(marco);
  const char* etiquetas[] = {"Cliente Inicial ..", "Cliente Final ...."};
  for (int i = 0; i < 2; ++i) {
    Txtcli[i] = new TnControl::txtLetras(marco);
    Txtcli[i]->setObjectName(QString("Txtcli(%1)").arg(i));
    Txtcli[i]->setMaxLength(30);
    Txtcli[i]->installEventFilter(this);
    g->addWidget(new QLabel(etiquetas[i], marco), i, 0);
    g->addWidget(Txtcli[i], i, 1);
  }
  Check1 = new QCheckBox("Sacar lineas de detalle.", marco);
  Check1->setObjectName("Check1");
  Check2 = new QCheckBox(QString::fromUtf8("Sacar todos los años."), marco);
  Check2->setObjectName("Check2");
  chkAgrAgente = new QCheckBox("Agrupar por Agente ....", marco);
  chkAgrAgente->setObjectName("chkAgrAgente");
  g->addWidget(Check1, 2, 0, 1, 2);
  g->addWidget(Check2, 3, 0, 1, 2);
  g->addWidget(chkAgrAgente, 4, 0, 1, 2);
  v->addWidget(marco);
  auto* botones = new QHBoxLayout;
  auto* aceptar = new TnControl::TnBoton(this);
  aceptar->setObjectName("CmdAceptar");
  aceptar->setText("&Aceptar");
  aceptar->setToolTip("Comenzar el listado");
  auto* imprimir = new TnControl::TnBoton(this);
  imprimir->setObjectName("cmdImprimir");
  imprimir->setText("&Imprimir");
  imprimir->setToolTip("Listar etiquetas");
  auto* salir = new TnControl::TnBoton(this);
  salir->setObjectName("Cmdsalir");
  salir->setText("&Salir");
  salir->setToolTip("Salir de la pantalla");
  for (auto* b : {aceptar, imprimir, salir}) botones->addWidget(b);
  v->addLayout(botones);
  connect(aceptar, &QPushButton::clicked, this, [this] { Listar(true); });
  connect(imprimir, &QPushButton::clicked, this, [this] { Listar(false); });
  connect(salir, &QPushButton::clicked, this, &QDialog::close);
  Comun05::PintaFormulario(this, "Z");
  IniciaRangos();
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
}

void Frmlcuenta::IniciaRangos() {
  Txtcli[0]->setText("1");
  Txtcli[1]->setText("999999");
}

bool Frmlcuenta::Listar(bool preliminar) {
  Txtcli[0]->setFocus();
  const auto desde = static_cast<std::int32_t>(Txtcli[0]->text().trimmed().toLongLong());
  const auto hasta = static_cast<std::int32_t>(Txtcli[1]->text().trimmed().toLongLong());
  if (!ModCli::ImprimeExtractoCuenta(preliminar, desde, hasta, Check1->isChecked(), Check2->isChecked() ? 1 : 0, this,
                                     chkAgrAgente->isChecked() ? 1 : 0))
    return false;
  IniciaRangos();
  return true;
}

bool Frmlcuenta::EligeRango(int indice) {
  auto* campo = Txtcli[indice];
  const QString t = campo->text().trimmed();
  if (ElegirCodigos::EsNumerico(t)) return true;
  QString codigo = t;
  const QString r = ComunF::EligeCliente(codigo, campo, false, "IsNull(Cli_Baja,'')<>'S'", {}, false, {});
  campo->setText(r == "-1" ? QString() : r);
  return !campo->text().isEmpty();
}

bool Frmlcuenta::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      for (int i = 0; i < 2; ++i)
        if (o == Txtcli[i] && !EligeRango(i)) return true;  // the focus stays
    }
  }
  return QDialog::eventFilter(o, e);
}

void Frmlcuenta::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

Frmlcuenta* Frmlcuenta::Abre(QWidget* parent) {
  static QPointer<Frmlcuenta> unica;
  if (!unica) {
    unica = new Frmlcuenta(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}

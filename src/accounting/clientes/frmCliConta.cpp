#include "accounting/clientes/frmCliConta.h"

#include "accounting/AyudaVentanas.h"

#include "foundation/Estado.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

frmCliConta::frmCliConta(bool unCliente, QWidget* parent) : QDialog(parent) {
  l_.UnCliente = unCliente;
  setObjectName(unCliente ? QStringLiteral("Frmctacon") : QStringLiteral("frmCliConta"));
  setWindowTitle(unCliente ? QStringLiteral("Crear Cliente en Contabilidad")
                           : QString::fromUtf8("Revisión de clientes en contabilidad"));
  setModal(true);
  auto* lv = new QVBoxLayout(this);
  const auto caja = [this](QWidget* padre, const char* nombre, int largo, const char* patron) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    if (patron) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(patron)), e));
    e->installEventFilter(this);
    return e;
  };
  const auto marca = [this](QWidget* padre, const char* nombre, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->installEventFilter(this);
    return c;
  };
  auto* rut = new QGroupBox(QStringLiteral("Petición de datos "), this);
  rut->setObjectName(QStringLiteral("FraRut"));
  auto* g = new QGridLayout(rut);
  int r = 0;
  if (unCliente) {
    g->addWidget(new QLabel(QStringLiteral("Servidor Contabilidad:"), rut), r, 0);
    QLineEdit* s = caja(rut, "txtSerConta", 50, nullptr);
    s->setReadOnly(true);
    g->addWidget(s, r++, 1, 1, 2);
  }
  g->addWidget(new QLabel(QString::fromUtf8("Código de Empresa de Contabilidad."), rut), r, 0);
  g->addWidget(caja(rut, "txtEmp", 4, "\\S{0,4}"), r++, 1);
  g->addWidget(new QLabel(QStringLiteral("Forma de Pago en Contabilidad........."), rut), r, 0);
  g->addWidget(caja(rut, "txtFPago", 2, "\\d{0,2}"), r++, 1);
  g->addWidget(marca(rut, "chkCtaSup", "Crear la Cta tasas en contablidad"), r, 0);
  g->addWidget(caja(rut, "txtCtaTasas", 5, "\\d{0,5}"), r++, 1);
  g->addWidget(marca(rut, "Chk347", "Incluir en el 347......................."), r++, 0);
  if (!unCliente) g->addWidget(marca(rut, "chkExclu", "Excluir clientes sin Cta Contable .."), r++, 0);
  lv->addWidget(rut);
  auto* acep = new QWidget(this);
  acep->setObjectName(QStringLiteral("pctAcep"));
  auto* ha = new QHBoxLayout(acep);
  auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), acep);
  aceptar->setObjectName(QStringLiteral("CmdAceptar"));
  auto* salir = new QPushButton(unCliente ? QStringLiteral("&Cancelar") : QStringLiteral("&Salir"), acep);
  salir->setObjectName(QStringLiteral("Cmdsalir"));
  ha->addStretch();
  ha->addWidget(aceptar);
  ha->addWidget(salir);
  lv->addWidget(acep);
  connect(aceptar, &QPushButton::clicked, this, &frmCliConta::Aceptar);
  connect(salir, &QPushButton::clicked, this, &QDialog::reject);
  if (unCliente) {
    auto* cli = new QGroupBox(this);
    cli->setObjectName(QStringLiteral("FraCli"));
    auto* gc = new QGridLayout(cli);
    auto* l3 = new QLabel(cli);
    l3->setObjectName(QStringLiteral("Label3"));
    gc->addWidget(l3, 0, 0, 1, 2);
    gc->addWidget(new QLabel(QStringLiteral("Cuenta.."), cli), 1, 0);
    gc->addWidget(caja(cli, "txtCcta", 11, "\\d{0,11}"), 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("C.I.F......."), cli), 2, 0);
    gc->addWidget(caja(cli, "txtNif", 15, nullptr), 2, 1);
    auto* lblCli = new QLabel(cli);
    lblCli->setObjectName(QStringLiteral("lblCli"));
    gc->addWidget(lblCli, 3, 0);
    gc->addWidget(caja(cli, "Txtnom", 50, nullptr), 3, 1);
    gc->addWidget(marca(cli, "ChkModBan", "Modificar cuenta bancaria"), 4, 0, 1, 2);
    lv->addWidget(cli);
    auto* cont = new QWidget(this);
    cont->setObjectName(QStringLiteral("pctCont"));
    auto* hc = new QHBoxLayout(cont);
    auto* gra = new QPushButton(QStringLiteral("&Continuar"), cont);
    gra->setObjectName(QStringLiteral("cmdGraCli"));
    auto* can = new QPushButton(QStringLiteral("&Salir"), cont);
    can->setObjectName(QStringLiteral("cmdCancelar"));
    hc->addStretch();
    hc->addWidget(gra);
    hc->addWidget(can);
    lv->addWidget(cont);
    connect(gra, &QPushButton::clicked, this, &frmCliConta::Continuar);
    connect(can, &QPushButton::clicked, this, &QDialog::reject);
  }
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  connect(Marca("chkCtaSup"), &QCheckBox::clicked, this, [this](bool b) {
    recoge();
    l_.ClickCtaSup(b);
    muestra();
  });

  Comun05::PintaFormulario(this, "Z");
  l_.EligeEmpresa = [this](const QString&, const QString& cadena, std::uint8_t& nivel) {
    bool centros = false;
    QString m340;
    return ComunF::EligeEmpresaContable(Campo("txtEmp"), QStringLiteral("Empresas"), cadena, nivel,
                                        QStringLiteral("C"), centros, m340);
  };
  l_.EligeFPago = [this](const QString&, const QString& cadena) {
    std::uint8_t nivel = 0;
    bool centros = false;
    QString m340;
    return ComunF::EligeEmpresaContable(Campo("txtFPago"), QStringLiteral("Fpagos"), cadena, nivel,
                                        QStringLiteral("C"), centros, m340);
  };
  l_.Carga();
  muestra();
  ui::AjustaAPantalla(this, QSize(520, unCliente ? 420 : 300));
}

QLineEdit* frmCliConta::Campo(const QString& nombre) const { return findChild<QLineEdit*>(nombre); }
QCheckBox* frmCliConta::Marca(const QString& nombre) const { return findChild<QCheckBox*>(nombre); }

void frmCliConta::recoge() {
  for (QLineEdit* e : findChildren<QLineEdit*>()) l_.pon(e->objectName(), e->text());
  l_.chkCtaSup = Marca("chkCtaSup")->isChecked();
  l_.Chk347 = Marca("Chk347")->isChecked();
  if (QCheckBox* c = Marca("chkExclu")) l_.chkExclu = c->isChecked();
  if (QCheckBox* c = Marca("ChkModBan")) l_.ChkModBan = c->isChecked();
}

void frmCliConta::muestra() {
  setWindowTitle(l_.t("caption"));
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    const QString n = e->objectName();
    if (e->text() != l_.t(n)) e->setText(l_.t(n));
    e->setEnabled(!l_.Deshabilitados.contains(n));
    e->setVisible(!l_.Ocultos.contains(n));
  }
  for (QLabel* e : findChildren<QLabel*>())
    if (!e->objectName().isEmpty() && l_.Texto.contains(e->objectName())) e->setText(l_.t(e->objectName()));
  const auto pon = [this](const char* n, bool v) {
    if (QCheckBox* c = Marca(QString::fromLatin1(n))) {
      c->setChecked(v);
      c->setEnabled(!l_.Deshabilitados.contains(QString::fromLatin1(n)));
    }
  };
  pon("chkCtaSup", l_.chkCtaSup);
  pon("Chk347", l_.Chk347);
  pon("chkExclu", l_.chkExclu);
  pon("ChkModBan", l_.ChkModBan);
  for (const char* n : {"FraRut", "pctAcep", "FraCli", "pctCont"})
    if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setVisible(!l_.Ocultos.contains(QString::fromLatin1(n)));
  if (!l_.Foco.isEmpty()) {
    if (QLineEdit* e = Campo(l_.Foco); e && e->isEnabled() && e->isVisible()) e->setFocus();
    l_.Foco.clear();
  }
}

void frmCliConta::tras() {
  if (l_.Cerrar) {
    done(QDialog::Rejected);
    return;
  }
  muestra();
}

void frmCliConta::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!l_.PrimeraVez) return;
  l_.Activa();
  tras();
}

void frmCliConta::Aceptar() {
  recoge();
  if (l_.UnCliente) l_.CrearCuenta();
  else l_.Traspasar();
  tras();
}

void frmCliConta::Continuar() {
  recoge();
  l_.ActualizarCuenta();
  tras();
}

void frmCliConta::Enter(const QString& campo) {
  recoge();
  l_.Enter(campo);
  tras();
}

bool frmCliConta::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F1 && !l_.UnCliente) {
      contabilidad::Ayuda(this);
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      const QString n = o->objectName();
      recoge();
      if (n == QLatin1String("chkCtaSup")) {
        l_.ClickCtaSup(l_.chkCtaSup);
      } else if ((n == QLatin1String("chkExclu") && !l_.UnCliente) || (n == QLatin1String("Chk347") && l_.UnCliente)) {
        Aceptar();
        return true;
      } else if (n == QLatin1String("ChkModBan")) {
        Continuar();
        return true;
      } else if (!l_.Enter(n)) {
        tras();
        return true;
      }
      tras();
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmCliConta::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

void frmCliConta::Abre() {
  frmCliConta v;
  v.exec();
}

void Frmctacon::Abre(const QString& clicod, const QString& cuenta, bool proveedores) {
  Frmctacon v;
  v.Logica().Clicod = clicod;
  v.Logica().Tag = cuenta;
  v.Logica().DesdeProveedores = proveedores;
  v.exec();
}

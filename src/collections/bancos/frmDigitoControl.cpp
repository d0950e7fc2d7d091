#include "collections/bancos/frmDigitoControl.h"

#include "collections/bancos/FrmBanEmpLogica.h"
#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/GridModelo.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace collections {

frmDigitoControl::frmDigitoControl(QWidget* parent) : QDialog(parent) {
  setObjectName("frmDigitoControl");
  setWindowTitle(QStringLiteral("Cálculo del dígito de contol."));
  auto* v = new QVBoxLayout(this);
  auto* marco = new QGroupBox(QStringLiteral("Banco y Cuenta"), this);
  auto* g = new QGridLayout(marco);
  const auto campo = [&](const char* nombre, int largo, bool soloLectura) {
    auto* t = new TnControl::txtLetras(marco);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    t->setReadOnly(soloLectura);
    t->installEventFilter(this);
    return t;
  };
  g->addWidget(new QLabel(QStringLiteral("Banco"), marco), 0, 0);
  g->addWidget(campo("txtBan", 8, false), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Cuenta"), marco), 0, 2);
  g->addWidget(campo("txtCta", 10, false), 0, 3);
  g->addWidget(campo("Tnomban", 50, true), 1, 0, 1, 4);
  g->addWidget(campo("txtB", 8, true), 2, 1);
  g->addWidget(new QLabel(QStringLiteral("DC"), marco), 2, 2);
  auto* dc = new QHBoxLayout;
  dc->addWidget(campo("txtDC", 2, true));
  dc->addWidget(campo("txtC", 10, true));
  g->addLayout(dc, 2, 3);
  g->addWidget(new QLabel(QStringLiteral("Iban"), marco), 3, 0);
  g->addWidget(campo("TxtIban", 34, true), 3, 1, 1, 3);
  v->addWidget(marco);
  auto* b = new QHBoxLayout;
  b->addStretch();
  auto* limpiar = new QPushButton(QStringLiteral("Limpiar"), this);
  limpiar->setObjectName("CmdGra");
  auto* salir = new QPushButton(QStringLiteral("Cancelar"), this);
  salir->setObjectName("CmdSal");
  b->addWidget(limpiar);
  b->addWidget(salir);
  v->addLayout(b);
  connect(limpiar, &QPushButton::clicked, this, &frmDigitoControl::Limpia);
  connect(salir, &QPushButton::clicked, this, &QDialog::reject);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  Limpia();
}

void frmDigitoControl::Abre() {
  frmDigitoControl f;
  f.exec();
}

QLineEdit* frmDigitoControl::Campo(const QString& nombre) const { return findChild<QLineEdit*>(nombre); }

void frmDigitoControl::muestra() {
  Campo("txtBan")->setText(d_.txtBan);
  Campo("txtCta")->setText(d_.txtCta);
  Campo("txtB")->setText(d_.txtB);
  Campo("txtDC")->setText(d_.txtDC);
  Campo("txtC")->setText(d_.txtC);
  Campo("TxtIban")->setText(d_.TxtIban);
  Campo("Tnomban")->setText(d_.Tnomban);
}

bool frmDigitoControl::PasoBanco() {
  QLineEdit* ban = Campo("txtBan");
  d_.txtB = ban->text();
  d_.txtBan = ComunF::EligeBanco(ban, true);
  d_.Tnomban = d_.txtBan.isEmpty() ? QString() : ui::campo::Tag(ban);
  muestra();
  return !d_.txtBan.isEmpty();
}

bool frmDigitoControl::PasoCuenta() {
  d_.txtBan = Campo("txtBan")->text();
  d_.txtCta = Campo("txtCta")->text();
  const bool bien = d_.PasoCuenta();
  muestra();
  return bien;
}

void frmDigitoControl::Limpia() {
  d_.Limpia();
  muestra();
  if (Campo("txtBan")->isVisible()) Campo("txtBan")->setFocus();
}

bool frmDigitoControl::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == Campo("txtBan")) {
        if (PasoBanco()) Campo("txtCta")->setFocus();
        return true;
      }
      if (o == Campo("txtCta")) {
        if (PasoCuenta()) focusNextChild();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

// ---- incidences ------------------------------------------------------------

FrmCompCta::FrmCompCta(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmCompCta");
  setWindowTitle(QStringLiteral("Listado de incidencias en la adaptación de cuentas bancarias"));
  resize(760, 460);
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel(QStringLiteral("Listado de incidencias en la adaptación de cuentas bancarias"), this);
  QFont f = cab->font();
  f.setBold(true);
  cab->setFont(f);
  v->addWidget(cab);
  grid_ = new ui::grid::TnGrid(this);
  grid_->setObjectName("GDat");
  grid_->setConexion(&MMain::ConexionBDEmpresa());
  grid_->setColumnas(Columnas({{"cli_cod", "Cliente"},
                               {"nombre", "Nombre"},
                               {"cli_ban", "Banco"},
                               {"cli_cta", "Cuenta"},
                               {"des", "Incidencia"}}));
  v->addWidget(grid_, 1);
  auto* pie = new QHBoxLayout;
  chk_ = new QCheckBox(QStringLiteral("Ver sólo clientes con conceptos asignados"), this);
  chk_->setObjectName("ChkConce");
  pie->addWidget(chk_);
  num_ = new QLabel(this);
  num_->setObjectName("Lblnum");
  pie->addWidget(num_);
  pie->addStretch();
  auto* imp = new QPushButton(QStringLiteral("Imprimir"), this);
  imp->setObjectName("CmdImp");
  auto* xls = new QPushButton(QStringLiteral("Exportar a excel"), this);
  xls->setObjectName("CmdExcel");
  auto* sal = new QPushButton(QStringLiteral("Salir"), this);
  sal->setObjectName("CmdSal");
  pie->addWidget(imp);
  pie->addWidget(xls);
  pie->addWidget(sal);
  v->addLayout(pie);
  connect(chk_, &QCheckBox::clicked, this, &FrmCompCta::CargaIncidencias);
  connect(imp, &QPushButton::clicked, this, [this] { Imprime(true); });
  connect(xls, &QPushButton::clicked, this, &FrmCompCta::ExportaExcel);
  connect(sal, &QPushButton::clicked, this, &QDialog::reject);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  CargaIncidencias();
}

void FrmCompCta::Abre() {
  FrmCompCta f;
  f.exec();
}

void FrmCompCta::CargaIncidencias() {
  db::Params p;
  const QString s = FrmCompCtaLogica::Sentencia(chk_->isChecked(), p);
  grid_->setParametros(p);
  grid_->Abrir(s);
  num_->setText(QStringLiteral("Nº de registros ") + QString::number(grid_->filas()));
}

bool FrmCompCta::Imprime(bool preliminar) {
  const QString t = FrmCompCtaLogica::TituloListado();
  return grid_->ImprimirGrid(preliminar, t, t, QStringLiteral("H"));
}

bool FrmCompCta::ExportaExcel() { return FrmCompCtaLogica::ExportaExcel(chk_->isChecked()); }

}  // namespace collections

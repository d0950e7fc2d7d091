#include "accounting/posting/frmEmpConta.h"

#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Pantalla.h"
#include "foundation/Estado.h"
#include "ui/pickers/ElegirCodigos.h"
#include "startup/Conexiones.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QLineEdit* caja(QWidget* padre, const char* nombre, int largo, const QString& ayuda, const char* patron) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(nombre);
  e->setMaxLength(largo);
  e->setProperty("ayuda", ayuda);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(patron), e));
  e->setFixedWidth(60);
  return e;
}

}  // namespace

frmEmpConta::frmEmpConta(const QString& codEmp, QWidget* parent) : QDialog(parent) {
  setObjectName("frmEmpConta");
  setWindowTitle("Opciones contables");
  logica_.CodEmp = codEmp;
  auto* lv = new QVBoxLayout(this);
  auto* titulo = new QLabel("Opciones contables de la empresa.", this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  lv->addWidget(titulo);
  auto* g = new QGridLayout;
  txtCtrFacGas_ = caja(this, "txtCtrFacGas", 1, "Activar la contabilización de las zerorivu de gastos.", "[SsNn]");
  txtEmpCon_ = caja(this, "txtEmpCon", 4, "Código empresa contabilidad", "\\S{0,4}");
  txtTraCon_ = caja(this, "txtTraCon", 1, "Activar la contabilización por conceptos.", "[SsNn]");
  txtNivel_ = caja(this, "txtNivel", 2, QString(), "\\d{0,2}");
  const std::pair<const char*, QLineEdit*> filas[] = {
      {"Activar Contab. de Zerorivu de Gastos ....", txtCtrFacGas_},
      {"Código de Empresa de Contabilidad ........", txtEmpCon_},
      {"Activar la contabilización por conceptos ...", txtTraCon_},
      {"Nivel de las cuentas en contabilidad ........", txtNivel_}};
  int r = 0;
  for (const auto& [etiqueta, e] : filas) {
    g->addWidget(new QLabel(QString::fromUtf8(etiqueta), this), r, 0);
    g->addWidget(e, r++, 1);
    e->installEventFilter(this);
  }
  lv->addLayout(g);
  auto* botones = new QHBoxLayout;
  auto* aceptar = new QPushButton("&Aceptar", this);
  aceptar->setObjectName("Cmdaceptar");
  auto* borrar = new QPushButton("&Borrar", this);
  borrar->setObjectName("cmdBorrar");
  auto* salir = new QPushButton("&Cancelar", this);
  salir->setObjectName("Cmdsalir");
  for (auto* b : {aceptar, borrar, salir}) {
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  lv->addLayout(botones);
  ayuda_ = new QLabel(this);
  ayuda_->setObjectName("lblAyuda");
  lv->addWidget(ayuda_);

  for (auto* e : {txtCtrFacGas_, txtTraCon_})
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) { e->setText(t.toUpper()); });
  connect(txtEmpCon_, &QLineEdit::textEdited, this, [this](const QString& t) {
    recoge();
    logica_.CambiaEmpCon(t);
    muestra();
  });
  connect(aceptar, &QPushButton::clicked, this, &frmEmpConta::Aceptar);
  connect(borrar, &QPushButton::clicked, this, &frmEmpConta::Borrar);
  connect(salir, &QPushButton::clicked, this, &QDialog::reject);

  Comun05::PintaFormulario(this, "Z");
  logica_.EligeEmpresa = [this](const QString&) {
    std::uint8_t digitos = 0;
    bool regpr2 = false;
    QString m340;
    const QString cadena = MMain::CadenaConexionContabilidad(0, MMain::NomServidor, "E", "C");
    return ComunF::EligeEmpresaContable(txtEmpCon_, "Empresas", cadena, digitos, "C", regpr2, m340);
  };
  logica_.Carga();
  muestra();
  ui::AjustaAPantalla(this, QSize(460, 230));
}

QLineEdit* frmEmpConta::Campo(const QString& nombre) const { return findChild<QLineEdit*>(nombre); }

void frmEmpConta::recoge() {
  logica_.P.CtrFacGas = txtCtrFacGas_->text();
  logica_.P.EmpCon = txtEmpCon_->text();
  logica_.P.TraCon = txtTraCon_->text();
  logica_.P.Nivel = txtNivel_->text();
}

void frmEmpConta::muestra() {
  const auto& p = logica_.P;
  txtCtrFacGas_->setText(p.CtrFacGas);
  if (txtEmpCon_->text() != p.EmpCon) txtEmpCon_->setText(p.EmpCon);
  txtTraCon_->setText(p.TraCon);
  txtNivel_->setText(p.Nivel);
  txtNivel_->setEnabled(p.NivelHabilitado);
  txtTraCon_->setEnabled(p.TraConHabilitado);
  if (!p.Foco.isEmpty())
    if (QLineEdit* e = Campo(p.Foco)) e->setFocus();
}

void frmEmpConta::Aceptar() {
  recoge();
  const bool ok = logica_.GrabarDatos(true);
  muestra();
  if (ok) accept();
}

void frmEmpConta::Borrar() {
  recoge();
  // Refused (changed or deleted on another workstation), the window stays.
  if (logica_.GrabarDatos(false)) accept();
}

bool frmEmpConta::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn)
    if (auto* w = qobject_cast<QLineEdit*>(o)) ayuda_->setText(w->property("ayuda").toString());
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      recoge();
      const int campo = o == txtEmpCon_ ? 2 : o == txtNivel_ ? 4 : 0;
      if (campo && !logica_.ValidaCampos(campo, false)) {
        muestra();
        return true;
      }
      muestra();
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmEmpConta::Abrir(const QString& codEmp) {
  frmEmpConta w(codEmp);
  w.exec();
}

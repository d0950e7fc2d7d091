// Posting set-up window: see frmConfTraspaso.h.

#include "accounting/posting/frmConfTraspaso.h"

#include "accounting/posting/ModTrasContaBrelt.h"
#include "foundation/Estado.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/pickers/Elegir.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct Fila {
  const char* etiqueta;  // object name of the label, or nullptr
  const char* campo;     // its caption: frmConfTraspaso::Etiqueta
  int largo;
  const char* patron;
  const char* ayuda;
};

constexpr const char* kCuenta = "[0-9.]{0,11}";
constexpr const char* kCuentaQ = "[0-9.?]{0,11}";
constexpr const char* kSN = "[SsNn]";
constexpr const char* kClave = "[gGnNhHpPxX]";
constexpr const char* kSubClave = "[0-4]{0,2}";

const char* const kAyudaIva = "Cuenta de Iva. Cuenta IVA + [?] forma la cuenta del iva según el %";
const char* const kAyudaTasas =
    "Cuenta de Tasas. Cta Tasas + [?] Forma la cuenta de Tasas según la Cta del cliente.";
const char* const kAyudaSupli = "Contabilizar sólo los suplidos (S/N).";
const char* const kAyudaTitulo = "Título del apunte de los suplidos.";

// Controls that the logic may hide.
const QStringList& Ocultables() {
  static const QStringList o = {"fraCon",    "Fra1",       "Fra2",      "fraBrelt",    "fraProv",     "fraProvO",
                                "txtCen",    "lblCen",     "cmdCentros", "txtSubCla",  "lblSubCla",   "txtSubClaO",
                                "lblSubClaO", "txtDesGastos", "lblDesGastos"};
  return o;
}

}  // namespace

std::function<void(std::int32_t, const QString&, std::int32_t)>& frmConfTraspasoVentana::AbreCentros() {
  static std::function<void(std::int32_t, const QString&, std::int32_t)> f;
  return f;
}

QLineEdit* frmConfTraspasoVentana::campo(QWidget* padre, const char* nombre, int largo, const char* patron,
                                         const QString& ayuda) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(QString::fromLatin1(nombre));
  e->setMaxLength(largo);
  e->setProperty("ayuda", ayuda);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(patron)), e));
  if (largo > 11) e->setMinimumWidth(240);
  else if (largo > 4) e->setFixedWidth(120);
  else e->setFixedWidth(50);
  e->installEventFilter(this);
  connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
    if (e->property("mayusculas").toString() == QLatin1String("S") && t != t.toUpper()) e->setText(t.toUpper());
    recoge();
    l_.Cambia(e->objectName());
    muestra();
  });
  return e;
}

frmConfTraspasoVentana::frmConfTraspasoVentana(std::int32_t codEmp, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmConfTraspaso"));
  setWindowTitle(QString::fromUtf8("Configuración Datos Contables"));
  setModal(true);
  l_.CodEmp = codEmp;
  auto* lv = new QVBoxLayout(this);

  auto* barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("ToolExp"));
  QAction* borrar = barra->addAction(QStringLiteral("Borrar"));
  barra->addSeparator();
  QAction* grabar = barra->addAction(QStringLiteral("Grabar"));
  QAction* salir = barra->addAction(QStringLiteral("Salir"));
  borrar->setObjectName(QStringLiteral("Borrar"));
  grabar->setObjectName(QStringLiteral("Grabar"));
  salir->setObjectName(QStringLiteral("Salir"));
  connect(borrar, &QAction::triggered, this, &frmConfTraspasoVentana::Borrar);
  connect(grabar, &QAction::triggered, this, &frmConfTraspasoVentana::Grabar);
  connect(salir, &QAction::triggered, this, &QDialog::reject);
  lv->addWidget(barra);

  auto* banner = new QLabel(QString::fromUtf8("Configuración Datos contables."), this);
  QFont f = banner->font();
  f.setBold(true);
  banner->setFont(f);
  lv->addWidget(banner);

  // Header: the program, the accounting company, its centre and level.
  auto* cab = new QGroupBox(this);
  cab->setObjectName(QStringLiteral("FraCab"));
  auto* gc = new QGridLayout(cab);
  gc->addWidget(new QLabel(frmConfTraspaso::Etiqueta("chkConta"), cab), 0, 0, 1, 2);
  chkConta_ = new QRadioButton(QStringLiteral("Contabilidad"), cab);
  chkConta_->setObjectName(QStringLiteral("chkConta"));
  chkEstimacion_ = new QRadioButton(QString::fromUtf8("Estimación"), cab);
  chkEstimacion_->setObjectName(QStringLiteral("chkEstimacion"));
  chkConta_->setChecked(true);
  auto* opciones = new QHBoxLayout;
  opciones->addWidget(chkConta_);
  opciones->addWidget(chkEstimacion_);
  opciones->addStretch();
  gc->addLayout(opciones, 0, 2, 1, 2);
  auto* lblEmp = new QLabel(cab);
  lblEmp->setObjectName(QStringLiteral("lblEmp"));
  gc->addWidget(lblEmp, 1, 0);
  gc->addWidget(campo(cab, "txtEmp", 4, "\\S{0,4}", QStringLiteral("Código de la empresa contable.")), 1, 1);
  auto* lblNivel = new QLabel(cab);
  lblNivel->setObjectName(QStringLiteral("lblNivel"));
  gc->addWidget(lblNivel, 1, 2);
  auto* lblCen = new QLabel(cab);
  lblCen->setObjectName(QStringLiteral("lblCen"));
  gc->addWidget(lblCen, 2, 0);
  gc->addWidget(campo(cab, "txtCen", 3, "\\d{0,3}", QString()), 2, 1);
  auto* cmdCentros = new QPushButton(cab);
  cmdCentros->setObjectName(QStringLiteral("cmdCentros"));
  cmdCentros->setAutoDefault(false);
  gc->addWidget(cmdCentros, 2, 2);
  connect(cmdCentros, &QPushButton::clicked, this, &frmConfTraspasoVentana::centros);
  lv->addWidget(cab);
  for (QRadioButton* r : {chkConta_, chkEstimacion_})
    connect(r, &QRadioButton::clicked, this, [this, r] { EligeAplicacion(r == chkConta_ ? "C" : "O"); });

  const auto marco = [&](const char* nombre, std::initializer_list<Fila> filas) {
    auto* g = new QGroupBox(frmConfTraspaso::TituloMarco(QString::fromLatin1(nombre)), this);
    g->setObjectName(QString::fromLatin1(nombre));
    auto* gl = new QGridLayout(g);
    int r = 0;
    for (const Fila& fi : filas) {
      auto* et = new QLabel(frmConfTraspaso::Etiqueta(QString::fromLatin1(fi.campo)), g);
      if (fi.etiqueta) et->setObjectName(QString::fromLatin1(fi.etiqueta));
      QLineEdit* e = campo(g, fi.campo, fi.largo, fi.patron, QString::fromUtf8(fi.ayuda));
      if (fi.patron == kSN || fi.patron == kClave) e->setProperty("mayusculas", "S");
      gl->addWidget(et, r / 2, (r % 2) * 2);
      gl->addWidget(e, r / 2, (r % 2) * 2 + 1);
      ++r;
    }
    lv->addWidget(g);
  };
  marco("fraCon",
        {{nullptr, "txtCtaIvaC", 11, kCuentaQ, kAyudaIva},
         {nullptr, "txtCtaRetC", 11, kCuenta, ""},
         {nullptr, "txtCtaVtasC", 11, kCuenta, ""},
         {nullptr, "txtCtaTasas", 11, kCuentaQ, kAyudaTasas},
         {nullptr, "txtCtaCobro", 11, kCuenta, ""},
         {nullptr, "txtSupliC", 1, kSN, kAyudaSupli},
         {nullptr, "txtDesSupliC", 40, ".{0,40}", kAyudaTitulo}});
  marco("fraBrelt",
        {{nullptr, "txtCtaVtasO", 11, kCuenta, ""},
         {nullptr, "txtCtaCobroO", 11, kCuenta, ""}});
  marco("fraProv",
        {{nullptr, "txtCtaIvaP", 11, kCuentaQ, kAyudaIva},
         {nullptr, "txtCtaRetP", 11, kCuenta, ""},
         {nullptr, "txtCtaGastos", 11, kCuenta, ""},
         {nullptr, "txtCtaPago", 11, kCuenta, ""},
         {nullptr, "txtClRet", 1, kClave, ""},
         {"lblSubCla", "txtSubCla", 2, kSubClave, ""},
         {"lblDesGastos", "txtDesGastos", 1, kSN, ""},
         {nullptr, "txtSupliP", 1, kSN, kAyudaSupli},
         {nullptr, "txtDesSupliP", 40, ".{0,40}", kAyudaTitulo}});
  marco("fraProvO",
        {{nullptr, "txtCtaGastosO", 11, kCuenta, ""},
         {nullptr, "txtCtaPagoO", 11, kCuenta, ""},
         {nullptr, "txtClRetO", 1, kClave, ""},
         {"lblSubClaO", "txtSubClaO", 2, kSubClave, ""},
         {nullptr, "txtLetras1", 1, kSN, ""},
         {nullptr, "txtLetras7", 40, ".{0,40}", ""}});
  marco("Fra1",
        {{nullptr, "txtTraCon", 1, kSN, "Activar la contabilización por conceptos."},
         {nullptr, "txtDesVtas", 1, kSN, "Contabilizar las ventas desglosadas por cuenta."},
         {nullptr, "txtDesTasas", 1, kSN, "Contabilizar las tasas desglosadas por cuenta."}});
  marco("Fra2",
        {{nullptr, "txtCtrFacGas", 1, kSN,
          "Activar la contabilización de las zerorivu de gastos."},
         {nullptr, "txtAnotaFacGas", 1, kSN, "Contabilizar las zerorivu de gastos de cada cliente."},
         {nullptr, "txtCtaIVASop", 2, "[0-9?]{0,2}", ""}});

  // The reference lists of the withholding keys and sub-keys.
  lstClaves_ = new QListWidget(this);
  lstClaves_->setObjectName(QStringLiteral("Lstclaves"));
  lstClaves_->addItems({QString::fromUtf8("G.-A.Profesionales Dinerarios"), QString::fromUtf8("N.-A.Profesionales Especie"),
                        QString::fromUtf8("H.-Agrícolas y Ganad. Dinerarios"),
                        QString::fromUtf8("P.-Agrícolas y Ganad. Especie"),
                        QString::fromUtf8("X.-No incluir: 110/115/180 ó 190")});
  lstSubCla_ = new QListWidget(this);
  lstSubCla_->setObjectName(QStringLiteral("lstSubCla"));
  for (QListWidget* l : {lstClaves_, lstSubCla_}) {
    l->setFocusPolicy(Qt::NoFocus);
    l->setMaximumHeight(110);
    l->hide();
    lv->addWidget(l);
  }
  txtBasu_ = new QLineEdit(this);
  txtBasu_->setObjectName(QStringLiteral("txtBasu"));
  txtBasu_->hide();
  ayuda_ = new QLabel(this);
  ayuda_->setObjectName(QStringLiteral("lblAyuda"));
  lv->addWidget(ayuda_);
  lv->addStretch();

  Comun05::PintaFormulario(this, "Z");
  l_.EligeEmpresa = [this](const QString&, int& nivel, bool& centros) {
    std::uint8_t digitos = std::uint8_t(nivel);
    bool regpr2 = false;
    QString m340;
    const QString r = ComunF::EligeEmpresaContable(Campo("txtEmp"), "Empresas", l_.CadenaRakoval, digitos,
                                                   l_.Aplicacion, regpr2, m340);
    nivel = digitos;
    centros = regpr2;
    return r;
  };
  l_.EligeCuenta = [this](const QString& texto, const QString& filtro) {
    txtBasu_->setText(texto);
    QString codigo = texto, condicion = filtro;
    return Elegir::ElegirEmpresaConta("MAYOR", codigo, txtBasu_, MMain::ConexionContaEmisor, condicion);
  };
  l_.Abre();
  muestra();
  ui::AjustaAPantalla(this, QSize(640, 520));
}

QLineEdit* frmConfTraspasoVentana::Campo(const QString& nombre) const { return findChild<QLineEdit*>(nombre); }

void frmConfTraspasoVentana::recoge() {
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (e != txtBasu_) l_.pon(e->objectName(), e->text());
}

void frmConfTraspasoVentana::muestra() {
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    if (e == txtBasu_) continue;
    const QString& t = l_.t(e->objectName());
    if (e->text() != t) e->setText(t);
    e->setEnabled(!l_.Deshabilitados.contains(e->objectName()));
  }
  for (QLabel* e : findChildren<QLabel*>())
    if (l_.Texto.contains(e->objectName())) e->setText(l_.t(e->objectName()));
  auto* centros = findChild<QPushButton*>("cmdCentros");
  centros->setText(l_.t("cmdCentros"));
  for (const QString& n : Ocultables())
    if (auto* w = findChild<QWidget*>(n)) w->setVisible(!l_.Ocultos.contains(n));
  for (const char* m : {"Fra2", "fraBrelt", "fraProv"})
    findChild<QWidget*>(m)->setEnabled(l_.MarcosHabilitados);
  chkConta_->setChecked(l_.Aplicacion == QLatin1String("C"));
  chkEstimacion_->setChecked(l_.Aplicacion != QLatin1String("C"));
  // Field lengths at the account level.
  const int nivel = qBound(1, l_.Nivel, 11);
  for (const char* c : {"txtCtaIvaC", "txtCtaTasas", "txtCtaCobro", "txtCtaRetC", "txtCtaVtasO",
                        "txtCtaIvaP", "txtCtaRetP", "txtCtaPago", "txtCtaGastos"})
    Campo(c)->setMaxLength(nivel);
  adjustSize();
}

void frmConfTraspasoVentana::EligeAplicacion(const QString& aplicacion) {
  recoge();
  l_.CambiaAplicacion(aplicacion);
  muestra();
  if (QLineEdit* e = Campo("txtEmp"); e->isEnabled()) e->setFocus();
}

void frmConfTraspasoVentana::centros() {
  recoge();
  const QString emp = l_.t("txtEmp").trimmed();
  if (emp.isEmpty() || emp == QLatin1String("0")) {
    Campo("txtEmp")->setFocus();
    return;
  }
  l_.PreparaCentros();
  if (AbreCentros()) AbreCentros()(l_.CodEmp, chkConta_->isChecked() ? "C" : "O", emp.toInt());
}

void frmConfTraspasoVentana::Grabar() {
  recoge();
  const bool ok = l_.Grabar();
  muestra();
  if (ok) {
    accept();
    return;
  }
  if (QLineEdit* e = Campo(l_.Foco)) e->setFocus();
}

void frmConfTraspasoVentana::Borrar() {
  const bool hecho = l_.BorraConfiguracion();
  muestra();
  // Refused (changed or deleted on another workstation), the window stays.
  if (hecho) accept();
}

void frmConfTraspasoVentana::Enter(const QString& nombre) {
  recoge();
  const int n = frmConfTraspasoLogica::NumeroCampo(nombre);
  if (n != 0 && !l_.ValidaDatos(n, false)) {
    muestra();
    if (QLineEdit* e = Campo(l_.Foco.isEmpty() ? nombre : l_.Foco)) e->setFocus();
    return;
  }
  muestra();
  const auto habilitado = [this](const char* c) { return Campo(c)->isEnabled(); };
  if ((nombre == "txtCtrFacGas" && !habilitado("txtAnotaFacGas")) || nombre == "txtDesSupliP" ||
      nombre == "txtCtaIVASop") {
    Grabar();
    return;
  }
  if (nombre == "txtAnotaFacGas") {
    if (habilitado("txtCtaIVASop")) Campo("txtCtaIVASop")->setFocus();
    else Grabar();
    return;
  }
  if (nombre == "txtSupliP") {
    if (habilitado("txtDesSupliP")) Campo("txtDesSupliP")->setFocus();
    else Grabar();
    return;
  }
  if (nombre == "txtCtaPago" && Campo("txtDesGastos")->isHidden()) return;
  focusNextChild();
}

bool frmConfTraspasoVentana::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QLineEdit*>(o);
  if (w && e->type() == QEvent::FocusIn) {
    ayuda_->setText(w->property("ayuda").toString());
    const QString n = w->objectName();
    if (n == "txtClRet" || n == "txtClRetO") {
      lstClaves_->show();
    } else if (n == "txtSubCla" || n == "txtSubClaO") {
      QStringList lista;
      ModTrasContaBrelt::CargaClavesRetencion(Campo(n == "txtSubCla" ? "txtClRet" : "txtClRetO")->text(), lista);
      lstSubCla_->clear();
      lstSubCla_->addItems(lista);
      lstSubCla_->show();
    }
  } else if (w && e->type() == QEvent::FocusOut) {
    lstClaves_->hide();
    lstSubCla_->hide();
  } else if (w && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Enter(w->objectName());
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmConfTraspasoVentana::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  l_.Visible = true;
  if (activada_) return;
  activada_ = true;
  const QString emp = l_.t("txtEmp").trimmed();
  if (!emp.isEmpty()) Campo("txtEmp")->setFocus();
  if (!emp.isEmpty() && emp != QLatin1String("0")) {
    l_.ValidaDatos(1, false);
    muestra();
  }
}

void frmConfTraspasoVentana::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

void frmConfTraspasoVentana::Abrir(std::int32_t codEmp) {
  frmConfTraspasoVentana w(codEmp);
  w.exec();
}

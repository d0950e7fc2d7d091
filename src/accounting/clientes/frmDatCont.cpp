#include "accounting/clientes/frmDatCont.h"

#include "accounting/AyudaVentanas.h"

#include "accounting/posting/ModTrasContaBrelt.h"
#include "foundation/Estado.h"
#include "ui/dialogs/Comun05.h"
#include "ui/Imagenes.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/pickers/Elegir.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

frmDatCont::frmDatCont(std::int32_t codCli, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDatCont"));
  setWindowTitle(QString::fromUtf8("Datos Contables. Contabilización de gastos"));
  setModal(true);
  l_.CodCli = codCli;
  auto* lv = new QVBoxLayout(this);
  auto* cab = new QLabel(QStringLiteral("Datos contables para el asiento de Gastos"), this);
  QFont f = cab->font();
  f.setBold(true);
  cab->setFont(f);
  lv->addWidget(cab);
  auto* g = new QGridLayout;
  int r = 0;
  const auto caja = [&](const char* nombre, int largo, const char* patron) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    if (patron) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(patron)), e));
    e->installEventFilter(this);
    return e;
  };
  // A label by its name and the control it labels (its caption:
  // frmDatContLogica::Etiqueta; the program's labels are filled by the logic).
  const auto etiqueta = [&](const char* nombre, const char* control) {
    auto* l = new QLabel(frmDatContLogica::Etiqueta(QString::fromLatin1(control)), this);
    if (nombre) l->setObjectName(QString::fromLatin1(nombre));
    return l;
  };
  g->addWidget(etiqueta(nullptr, "txtNomSer"), r, 0);
  g->addWidget(caja("txtNomSer", 50, nullptr), r++, 1, 1, 2);
  Campo("txtNomSer")->setReadOnly(true);
  g->addWidget(etiqueta(nullptr, "chkConta"), r, 0);
  chkConta_ = new QCheckBox(QStringLiteral("Contabilidad"), this);
  chkConta_->setObjectName(QStringLiteral("chkConta"));
  chkEstimacion_ = new QCheckBox(QString::fromUtf8("Estimación"), this);
  chkEstimacion_->setObjectName(QStringLiteral("chkEstimacion"));
  g->addWidget(chkConta_, r, 1);
  g->addWidget(chkEstimacion_, r++, 2);
  g->addWidget(etiqueta("lblEmp", ""), r, 0);
  g->addWidget(caja("txtEmp", 4, "\\S{0,4}"), r++, 1);
  g->addWidget(etiqueta("lblPro", ""), r, 0);
  g->addWidget(caja("txtCtaPro", 11, "[0-9.?]{0,11}"), r, 1);
  g->addWidget(caja("txtAct", 2, "\\d{0,2}"), r++, 2);
  Campo("txtAct")->setToolTip(QString::fromUtf8("Teclee el código de actividad o bien pulse enter para elegir"));
  g->addWidget(etiqueta(nullptr, "txtCtaGtos"), r, 0);
  g->addWidget(caja("txtCtaGtos", 11, "[0-9.]{0,11}"), r++, 1);
  g->addWidget(etiqueta(nullptr, "txtCtaTasas"), r, 0);
  g->addWidget(caja("txtCtaTasas", 11, "[0-9.-]{0,11}"), r++, 1);
  g->addWidget(etiqueta(nullptr, "txtCtaRet"), r, 0);
  g->addWidget(caja("txtCtaRet", 11, "[0-9.]{0,11}"), r++, 1);
  g->addWidget(etiqueta(nullptr, "txtCl"), r, 0);
  g->addWidget(caja("txtCl", 1, "[GgNnHhPpUuXxTt]"), r++, 1);
  g->addWidget(etiqueta(nullptr, "txtSubCl"), r, 0);
  g->addWidget(caja("txtSubCl", 2, "[0-4]{0,2}"), r++, 1);
  for (const char* n : {"txtEmp", "txtCtaPro", "txtCtaGtos", "txtAct", "txtCtaTasas", "txtCtaRet"}) {
    QAction* lupa = Campo(QString::fromLatin1(n))->addAction(QIcon(ui::imagenes::botones(7)), QLineEdit::TrailingPosition);
    lupa->setObjectName(QStringLiteral("Lupa"));
    const QString campo = QString::fromLatin1(n);
    connect(lupa, &QAction::triggered, this, [this, campo] { Lupa(campo); });
  }
  chkProrra_ = new QCheckBox(frmDatContLogica::Etiqueta("chkProrra"), this);
  chkProrra_->setObjectName(QStringLiteral("chkProrra"));
  g->addWidget(chkProrra_, r++, 0, 1, 2);
  lv->addLayout(g);
  lstClaves_ = new QListWidget(this);
  lstClaves_->setObjectName(QStringLiteral("Lstclaves"));
  lstClaves_->addItems(frmDatContLogica::ClavesRetencion());
  lstClaves_->hide();
  lstClH_ = new QListWidget(this);
  lstClH_->setObjectName(QStringLiteral("lstClH"));
  lstClH_->hide();
  // The two lists float over the window, out of its layout, while their box
  // has the focus (see eventFilter).
  auto* botones = new QHBoxLayout;
  auto* nivel = etiqueta("lblNivel", "");
  nivel->setText(QStringLiteral("NIVEL CONTABLE"));
  auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  aceptar->setObjectName(QStringLiteral("Cmdaceptar"));
  auto* borrar = new QPushButton(QStringLiteral("&Borrar"), this);
  borrar->setObjectName(QStringLiteral("cmdBorrar"));
  auto* salir = new QPushButton(QStringLiteral("&Cancelar"), this);
  salir->setObjectName(QStringLiteral("Cmdsalir"));
  for (QPushButton* b : {aceptar, borrar, salir}) b->setAutoDefault(false);
  botones->addWidget(nivel);
  botones->addStretch();
  botones->addWidget(aceptar);
  botones->addWidget(borrar);
  botones->addWidget(salir);
  lv->addLayout(botones);
  connect(aceptar, &QPushButton::clicked, this, &frmDatCont::Aceptar);
  connect(borrar, &QPushButton::clicked, this, &frmDatCont::Borrar);
  connect(salir, &QPushButton::clicked, this, &QDialog::reject);
  chkConta_->installEventFilter(this);
  chkEstimacion_->installEventFilter(this);
  connect(chkConta_, &QCheckBox::clicked, this, [this] {
    recoge();
    l_.ClickConta();
    muestra();
  });
  connect(chkEstimacion_, &QCheckBox::clicked, this, [this] {
    recoge();
    l_.ClickEstimacion();
    muestra();
  });
  connect(Campo("txtCtaRet"), &QLineEdit::textEdited, this, [this](const QString& t) {
    l_.CambiaCtaRet(t);
    muestra();
  });

  Comun05::PintaFormulario(this, "Z");
  l_.EligeEmpresa = [this](const QString&, const QString& cadena, const QString& modalidad) {
    std::uint8_t d = 8;
    bool c = false;
    QString m340;
    return ComunF::EligeEmpresaContable(Campo("txtEmp"), QStringLiteral("Empresas"), cadena, d, modalidad, c, m340);
  };
  l_.EligeCuenta = [](const QString& texto, const QString& cadena, const QString& condicion) {
    QLineEdit e;
    e.setText(texto);
    QString codigo = texto, c = condicion;
    return Elegir::ElegirEmpresaConta(QStringLiteral("MAYOR"), codigo, &e, cadena, c);
  };
  l_.EligeActividad = [this](const QString& texto, const QString& cadena, const QString& condicion) {
    QString codigo = texto, c = condicion;
    return Elegir::ElegirEmpresaConta(QStringLiteral("RAMAS"), codigo, Campo("txtAct"), cadena, c);
  };
  ui::AjustaAPantalla(this, QSize(560, 480));
}

QLineEdit* frmDatCont::Campo(const QString& nombre) const { return findChild<QLineEdit*>(nombre); }

void frmDatCont::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (cargado_) return;
  cargado_ = true;
  l_.Carga();
  muestra();
}

void frmDatCont::recoge() {
  for (QLineEdit* e : findChildren<QLineEdit*>()) l_.pon(e->objectName(), e->text());
  l_.chkProrra = chkProrra_->isChecked();
}

void frmDatCont::muestra() {
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    const QString n = e->objectName();
    if (n.isEmpty()) continue;
    if (e->text() != l_.t(n)) e->setText(l_.t(n));
    e->setEnabled(!l_.Deshabilitados.contains(n));
    e->setVisible(!l_.Ocultos.contains(n));
  }
  for (const char* c : {"txtCtaPro", "txtCtaGtos", "txtCtaTasas", "txtCtaRet"})
    Campo(QString::fromLatin1(c))->setMaxLength(l_.LargoCuentas);
  for (QLabel* e : findChildren<QLabel*>())
    if (!e->objectName().isEmpty() && l_.Texto.contains(e->objectName())) e->setText(l_.t(e->objectName()));
  chkConta_->setChecked(l_.chkConta);
  chkEstimacion_->setChecked(l_.chkEstimacion);
  chkProrra_->setChecked(l_.chkProrra);
  chkProrra_->setEnabled(!l_.Deshabilitados.contains(QStringLiteral("chkProrra")));
  if (!l_.Foco.isEmpty()) {
    if (QLineEdit* e = Campo(l_.Foco); e && e->isEnabled()) e->setFocus();
    l_.Foco.clear();
  }
}

void frmDatCont::Enter(const QString& campo) {
  recoge();
  l_.Enter(campo);
  muestra();
}

void frmDatCont::pulsaEnter(QWidget* caja) {
  recoge();
  if (l_.Enter(caja->objectName())) {
    caja->setFocus();
    focusNextChild();
  }
  muestra();
}

void frmDatCont::Lupa(const QString& campo) {
  QLineEdit* e = Campo(campo);
  if (!e || !e->isEnabled()) return;
  if (campo == QLatin1String("txtCtaTasas") || campo == QLatin1String("txtCtaRet")) {
    recoge();
    l_.ValidaCampos(frmDatContLogica::NumeroCampo(campo), false, true);
    muestra();
    return;
  }
  pulsaEnter(e);
}

void frmDatCont::keyPressEvent(QKeyEvent* e) {
  // F1 from any control: the text boxes answer it in the event filter.
  if (e->key() == Qt::Key_F1) {
    contabilidad::Ayuda(this);
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmDatCont::Aceptar() {
  recoge();
  const bool ok = l_.GrabarDatos(true);
  muestra();
  if (ok) accept();
}

void frmDatCont::Borrar() {
  // Refused (changed or deleted on another workstation), the window stays.
  if (l_.GrabarDatos(false)) accept();
}

bool frmDatCont::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F1) {
      contabilidad::Ayuda(this);
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // Enter on a mode box: to the company when it is ticked, else to the other box.
      if (o == chkConta_ || o == chkEstimacion_) {
        auto* caja = static_cast<QCheckBox*>(o);
        if (caja->isChecked()) Campo(QStringLiteral("txtEmp"))->setFocus();
        else (caja == chkConta_ ? chkEstimacion_ : chkConta_)->setFocus();
        return true;
      }
      pulsaEnter(static_cast<QWidget*>(o));
      return true;
    }
  } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
    const bool entra = e->type() == QEvent::FocusIn;
    // A list as large as its lines, placed over the window and in front.
    const auto muestraLista = [this](QListWidget* lista, int izquierda, int arriba, bool porAbajo) {
      const int alto = lista->sizeHintForRow(0) * lista->count() + 2 * lista->frameWidth();
      lista->resize(lista->sizeHintForColumn(0) + 2 * lista->frameWidth() + 4, alto);
      lista->move(izquierda, porAbajo ? arriba - alto : arriba);
      lista->raise();
      lista->show();
    };
    if (o->objectName() == QLatin1String("txtCl")) {
      // Left edge at 1,200 twips, bottom on the box's top edge.
      if (entra) muestraLista(lstClaves_, 80, Campo("txtCl")->mapTo(this, QPoint(0, 0)).y(), true);
      else lstClaves_->hide();
    }
    if (o->objectName() == QLatin1String("txtSubCl")) {
      if (entra) {
        QStringList l;
        ModTrasContaBrelt::CargaClavesRetencion(Campo("txtCl")->text().toUpper(), l);
        lstClH_->clear();
        lstClH_->addItems(l);
        // At 675 twips from the left, its top on the box's bottom edge: the
        // fixed top of the old form would stand over the company and
        // supplier rows of this layout.
        QWidget* caja = Campo("txtSubCl");
        muestraLista(lstClH_, 45, caja->mapTo(this, QPoint(0, caja->height())).y(), false);
      } else {
        lstClH_->hide();
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmDatCont::Abre(std::int32_t codCli) {
  frmDatCont v(codCli);
  v.exec();
}

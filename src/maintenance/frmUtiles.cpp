#include "maintenance/frmUtiles.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/window/MenuDuderea.h"
#include "ui/dialogs/Comun05.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmUtiles::frmUtiles(QWidget* parent)
    : QDialog(parent), logica_(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal()) {
  setObjectName("frmUtiles");
  setWindowTitle(frmUtilesLogica::Titulo(12));
  auto* v = new QVBoxLayout(this);
  const QString blancos(7, QLatin1Char(' '));
  for (const char* aviso : {"Estas opciones pueden variar los datos de su dudereación. Si no esta seguro de su utilidad "
                            "no las utilice.",
                            "Antes de utilizar cualquiera de las opciones es recomendable hacer  una copia de "
                            "seguridad de su empresa."}) {
    auto* l = new QLabel(blancos + QString::fromUtf8(aviso), this);
    l->setWordWrap(true);
    v->addWidget(l);
  }
  v->addWidget(new QLabel(blancos + QString::fromUtf8("Seleccione la opción deseada y pulse en el boton aceptar"), this));
  picMensa = new QFrame(this);
  picMensa->setObjectName("picMensa");
  auto* pm = new QHBoxLayout(picMensa);
  lblMensa = new QLabel(QStringLiteral("Actualizando....."), picMensa);
  lblMensa->setObjectName("lblMensa");
  lblMensa->setStyleSheet(QStringLiteral("font-weight: bold;"));
  pm->addWidget(lblMensa);
  v->addWidget(picMensa);
  picMensa->hide();
  auto* grupo = new QButtonGroup(this);
  for (int i = 1; i <= frmUtilesLogica::kOpciones; ++i) {
    auto* o = new QRadioButton(frmUtilesLogica::Titulo(i), this);
    o->setObjectName(QStringLiteral("OptOpcion_%1").arg(i));
    // Options not offered yet stay visible, and cannot be chosen.
    o->setEnabled(frmUtilesLogica::Disponible(i));
    grupo->addButton(o, i);
    OptOpcion[std::size_t(i)] = o;
    v->addWidget(o);
  }
  auto* botones = new QHBoxLayout;
  Cmdaceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  Cmdaceptar->setObjectName("Cmdaceptar");
  Cmdsalir = new QPushButton(QStringLiteral("&Salir"), this);
  Cmdsalir->setObjectName("Cmdsalir");
  Cmdsalir->setToolTip(QString::fromUtf8("Cancelar la operación actual"));
  cmdDC = new QPushButton(QStringLiteral("Digito control"), this);
  cmdDC->setObjectName("cmdDC");
  for (auto* b : {Cmdaceptar, Cmdsalir, cmdDC}) {
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  v->addLayout(botones);
  connect(Cmdaceptar, &QPushButton::clicked, this, &frmUtiles::Aceptar);
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdDC, &QPushButton::clicked, this, [] {
    // The check-digit calculator, by its name in the menus' opener table.
    auto& r = Duderea::AperturasMenu().Registradas;
    const auto f = r.constFind(QStringLiteral("frmDigitoControl"));
    if (f != r.constEnd()) (*f)({}, true);
  });
  logica_.Progreso = [this](const QString& t) {
    if (!t.isEmpty()) lblMensa->setText(t);
    picMensa->show();
    lblMensa->repaint();
  };
  logica_.OcultaProgreso = [this] { picMensa->hide(); };
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

int frmUtiles::Elegida() const {
  for (int i = 1; i <= frmUtilesLogica::kOpciones; ++i)
    if (OptOpcion[std::size_t(i)]->isChecked()) return i;
  return 0;
}

void frmUtiles::Aceptar() {
  const int opcion = Elegida();
  if (logica_.Ejecuta(opcion) == frmUtilesLogica::Resultado::SinOpcion) return;
  accept();  // the window closes after every run
}

void frmUtiles::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this, QString());
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmUtiles::Abre() {
  frmUtiles f;
  f.exec();
}

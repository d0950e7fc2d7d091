#include "collections/bancos/frmLCobBco.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/dialogs/EscSuelta.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace collections {

frmLCobBco::frmLCobBco(QWidget* parent) : QWidget(parent) {
  // Esc released anywhere in the window leaves it, as its "Salir" does (a
  // line edit keeps the release for itself).
  ui::EscSueltaCierra(this, [this] { close(); });
  setObjectName("frmLCobBco");
  setWindowTitle(QStringLiteral("Listado Entregas"));
  auto* v = new QVBoxLayout(this);
  cabe_ = new QLabel(this);
  cabe_->setObjectName("Lblcabe");
  cabe1_ = new QLabel(this);
  cabe1_->setObjectName("Lblcabe1");
  QFont f = cabe1_->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  cabe1_->setFont(f);
  v->addWidget(cabe_);
  v->addWidget(cabe1_);
  tab_ = new QTabWidget(this);
  tab_->setObjectName("STab");
  const auto fecha = [](QWidget* p, const char* n) {
    auto* t = new TnControl::txtFec(p);
    t->setObjectName(n);
    return t;
  };
  const auto texto = [](QWidget* p, const char* n, int largo) {
    auto* t = new TnControl::txtLetras(p);
    t->setObjectName(n);
    t->setMaxLength(largo);
    return t;
  };
  auto* fechas = new QWidget(tab_);
  auto* g = new QGridLayout(fechas);
  g->addWidget(new QLabel(QStringLiteral("Fecha Inicial......"), fechas), 0, 0);
  g->addWidget(fecha(fechas, "txtFInicio"), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Fecha Final........"), fechas), 1, 0);
  g->addWidget(fecha(fechas, "txtFFin"), 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Forma Cobro..............."), fechas), 2, 0);
  g->addWidget(texto(fechas, "txtFPago", 1), 2, 1);
  g->addWidget(new QLabel(QStringLiteral("(En blanco todos)"), fechas), 2, 2);
  chk_ = new QCheckBox(QStringLiteral("Mostrar sólo albaranes cobrados"), fechas);
  chk_->setObjectName("ChkAlbCob");
  g->addWidget(chk_, 3, 0, 1, 3);
  tab_->addTab(fechas, QStringLiteral("Por Fechas"));
  auto* clientes = new QWidget(tab_);
  auto* c = new QGridLayout(clientes);
  const auto numero = [](QWidget* p, const char* n) {
    auto* t = new TnControl::txtNum(p);
    t->setObjectName(n);
    t->setEnteros(6);
    return t;
  };
  c->addWidget(new QLabel(QStringLiteral("Cliente Inicial...."), clientes), 0, 0);
  c->addWidget(numero(clientes, "txtCliI"), 0, 1);
  c->addWidget(new QLabel(QStringLiteral("Cliente Final......"), clientes), 1, 0);
  c->addWidget(numero(clientes, "txtCliF"), 1, 1);
  c->addWidget(new QLabel(QStringLiteral("Fecha Inicial......"), clientes), 2, 0);
  c->addWidget(fecha(clientes, "txtFecI"), 2, 1);
  c->addWidget(new QLabel(QStringLiteral("Fecha Final........"), clientes), 3, 0);
  c->addWidget(fecha(clientes, "txtFecF"), 3, 1);
  c->addWidget(new QLabel(QStringLiteral("Forma Cobro..................."), clientes), 4, 0);
  c->addWidget(texto(clientes, "txtFP", 1), 4, 1);
  c->addWidget(new QLabel(QStringLiteral("(En blanco todos)"), clientes), 4, 2);
  tab_->addTab(clientes, QStringLiteral("Por Clientes"));
  v->addWidget(tab_);
  auto* b = new QHBoxLayout;
  b->addStretch();
  auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
  aceptar->setObjectName("Cmdaceptar");
  auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
  imprimir->setObjectName("cmdImprimir");
  auto* salir = new QPushButton(QStringLiteral("Salir"), this);
  salir->setObjectName("Cmdsalir");
  b->addWidget(aceptar);
  b->addWidget(imprimir);
  b->addWidget(salir);
  v->addLayout(b);
  connect(aceptar, &QPushButton::clicked, this, [this] { Ejecuta(true); });
  connect(imprimir, &QPushButton::clicked, this, [this] { Ejecuta(false); });
  connect(salir, &QPushButton::clicked, this, &QWidget::close);
  connect(Fecha("txtFFin"), &QLineEdit::editingFinished, this, &frmLCobBco::CompruebaFechas);
  connect(Fecha("txtFInicio"), &QLineEdit::editingFinished, this, &frmLCobBco::CompruebaFechas);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
}

TnControl::txtFec* frmLCobBco::Fecha(const QString& nombre) const { return findChild<TnControl::txtFec*>(nombre); }
QLineEdit* frmLCobBco::Campo(const QString& nombre) const { return findChild<QLineEdit*>(nombre); }

void frmLCobBco::Carga() {
  Desactiva = true;
  cabe_->setText(Entregas ? QStringLiteral("Entregas") : QStringLiteral("Cobros de Zerorivu"));
  cabe1_->setText("Listado de " + cabe_->text());
  IniciaCampos();
  tab_->setTabEnabled(1, Opcion == 1 && Entregas);
  chk_->setVisible(Opcion == 2);
  tab_->setCurrentIndex(0);
}

void frmLCobBco::IniciaCampos() {
  const RangoCobros r = FrmLCobBcoLogica::RangoInicial(QDate::currentDate());
  Fecha("txtFInicio")->setValue(r.inicio);
  Fecha("txtFFin")->setValue(r.fin);
  Fecha("txtFecI")->setValue(r.inicio);
  Fecha("txtFecF")->setValue(r.fin);
  Campo("txtFPago")->clear();
  Campo("txtFP")->clear();
  Campo("txtCliI")->setText("1");
  Campo("txtCliF")->setText("999999");
}

void frmLCobBco::CompruebaFechas() {
  auto* ini = Fecha("txtFInicio");
  auto* fin = Fecha("txtFFin");
  if (ini->Value().isValid() && fin->Value().isValid() && fin->Value() < ini->Value()) {
    seam::message(QStringLiteral("La Fecha Final no puede ser inferior a la Fecha Inicial"), 16,
                  MMain::TituloAplicacion);
    fin->setValue(ini->Value());
  }
}

bool frmLCobBco::Ejecuta(bool preliminar) {
  const bool porClientes = tab_->currentIndex() == 1;
  FrmLCobBcoLogica l;
  l.Entregas = Entregas;
  l.Opcion = Opcion;
  l.AlbaranesCobrados = chk_->isChecked();
  RangoCobros r;
  if (porClientes) {
    r.inicio = Fecha("txtFecI")->Value();
    r.fin = Fecha("txtFecF")->Value();
    r.formaPago = Campo("txtFP")->text();
    r.cliI = Campo("txtCliI")->text().toInt();
    r.cliF = Campo("txtCliF")->text().toInt();
  } else {
    r.inicio = Fecha("txtFInicio")->Value();
    r.fin = Fecha("txtFFin")->Value();
    r.formaPago = Campo("txtFPago")->text();
  }
  if (preliminar) Desactiva = false;
  IniciaCampos();
  return l.Ejecuta(porClientes, r, preliminar, this);
}

frmLCobBco* frmLCobBco::Abre(bool entregas, std::uint8_t opcion, QWidget* padre) {
  static QPointer<frmLCobBco> ventana;
  // Another entry (payments instead of collections, another option) opens
  // its own settings: the window open with other ones makes way.
  if (ventana && (ventana->Entregas != entregas || ventana->Opcion != opcion)) {
    QPointer<frmLCobBco> vieja = ventana;
    ventana = nullptr;
    vieja->close();
  }
  if (!ventana) {
    ventana = new frmLCobBco(padre);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setWindowFlag(Qt::Window);
    ventana->Entregas = entregas;
    ventana->Opcion = opcion;
    ventana->Carga();
  }
  Mutilidades::TraeAlFrente(ventana);
  return ventana;
}

}  // namespace collections

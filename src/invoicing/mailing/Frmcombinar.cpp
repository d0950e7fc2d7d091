#include "invoicing/mailing/Frmcombinar.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// ---- frmSeleccion --------------------------------------------------------------

frmSeleccion::frmSeleccion(QWidget* parent) : QDialog(parent) {
  setObjectName("frmSeleccion");
  setWindowTitle(u("Selección de rangos"));
  const auto d = seleccion::frmSeleccionLogica::Defectos();
  auto* v = new QVBoxLayout(this);
  auto* cabecera = new QLabel(u("Selección de Rangos"), this);
  cabecera->setObjectName("Label1");
  v->addWidget(cabecera);
  auto* g = new QGridLayout;
  TxtFec0 = new TnControl::txtFec(this);
  TxtFec0->setObjectName("TxtFec0");
  TxtFec1 = new TnControl::txtFec(this);
  TxtFec1->setObjectName("TxtFec1");
  TxtFec0->setValue(d.fechaDesde);
  TxtFec1->setValue(d.fechaHasta);
  TxtCau0 = new QLineEdit(QString::number(d.causaDesde), this);
  TxtCau0->setObjectName("TxtCau0");
  TxtCau1 = new QLineEdit(QString::number(d.causaHasta), this);
  TxtCau1->setObjectName("TxtCau1");
  for (QLineEdit* t : {TxtCau0, TxtCau1}) t->setValidator(new QIntValidator(0, 999999999, t));
  g->addWidget(new QLabel(u("Fecha Inicial de Aviso:"), this), 0, 0);
  g->addWidget(TxtFec0, 0, 1);
  g->addWidget(new QLabel(u("Fecha Final de Aviso:"), this), 1, 0);
  g->addWidget(TxtFec1, 1, 1);
  g->addWidget(new QLabel(u("Causa Inicial:"), this), 2, 0);
  g->addWidget(TxtCau0, 2, 1);
  g->addWidget(new QLabel(u("Causa Final.:"), this), 3, 0);
  g->addWidget(TxtCau1, 3, 1);
  v->addLayout(g);
  auto* b = new QHBoxLayout;
  auto* ok = new QPushButton("&Aceptar", this);
  ok->setObjectName("Cmdaceptar");
  auto* no = new QPushButton("&Salir", this);
  no->setObjectName("Cmdsalir");
  for (QPushButton* p : {ok, no}) p->setAutoDefault(false);
  b->addWidget(ok);
  b->addWidget(no);
  v->addLayout(b);
  for (QWidget* w : {static_cast<QWidget*>(TxtFec0), static_cast<QWidget*>(TxtFec1),
                     static_cast<QWidget*>(TxtCau0), static_cast<QWidget*>(TxtCau1)})
    w->installEventFilter(this);
  connect(ok, &QPushButton::clicked, this, &frmSeleccion::Acepta);
  connect(no, &QPushButton::clicked, this, &frmSeleccion::Salir);
  Comun05::PintaFormulario(this, "G");
  ModPdf::TeclaAyuda(this);
}

combinar::CondicionExpedientes frmSeleccion::valores() const {
  return {TxtCau0->text().trimmed().toInt(), TxtCau1->text().trimmed().toInt(), TxtFec0->Value(),
          TxtFec1->Value()};
}

bool frmSeleccion::Intro(QWidget* campo) {
  using seleccion::Campo;
  Campo c;
  if (campo == TxtFec0) c = Campo::FechaInicial;
  else if (campo == TxtFec1) c = Campo::FechaFinal;
  else if (campo == TxtCau0) c = Campo::CausaInicial;
  else if (campo == TxtCau1) c = Campo::CausaFinal;
  else return true;
  const auto fallo = seleccion::frmSeleccionLogica::CompruebaRango(c, valores());
  if (!fallo) return true;
  seam::message(fallo->mensaje, 64, MMain::TituloAplicacion);
  static_cast<QLineEdit*>(campo)->setText(fallo->valor);
  campo->setFocus();
  return false;
}

bool frmSeleccion::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && o->isWidgetType() && !Intro(static_cast<QWidget*>(o)))
      return true;  // the key is dropped
  }
  return QDialog::eventFilter(o, e);
}

void frmSeleccion::Acepta() {
  bool a = false, b = false;
  TxtCau0->text().trimmed().toInt(&a);
  TxtCau1->text().trimmed().toInt(&b);
  if (!a || !b) {
    seam::message(u("La causa de aviso debe ser numérica."), 64, MMain::TituloAplicacion);
    return;
  }
  Resultado = valores();
  Tag = seleccion::frmSeleccionLogica::Condicion(*Resultado);
  accept();
}

void frmSeleccion::Salir() {
  Resultado.reset();
  Tag.clear();
  reject();
}

// ---- Frmcombinar ----------------------------------------------------------------

Frmcombinar* Frmcombinar::Abre(const QString& origen, const QString& tabla, QWidget* parent) {
  static QPointer<Frmcombinar> unica;
  // The window open for the same origin comes back as it was left; another
  // origin starts it again.
  const combinar::FrmcombinarLogica pedida(origen, tabla);
  if (unica && unica->Logica().Origen() == pedida.Origen() && unica->Logica().Tabla() == pedida.Tabla()) {
    Mutilidades::TraeAlFrente(unica);
    return unica;
  }
  if (unica) unica->close();
  QWidget* abridor = QApplication::activeWindow();
  unica = new Frmcombinar(origen, tabla, parent);
  unica->abridor_ = abridor;
  unica->setAttribute(Qt::WA_DeleteOnClose);
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}

Frmcombinar::Frmcombinar(const QString& origen, const QString& tabla, QWidget* parent)
    : VentanaListado(parent), logica_(origen, tabla) {
  setObjectName("Frmcombinar");
  setWindowTitle("Combinar Correspondencia");
  auto* raiz = new QHBoxLayout(this);
  auto* izq = new QVBoxLayout;
  auto* Frame1 = new QGroupBox(u(" Opción : "), this);
  Frame1->setObjectName("Frame1");
  auto* f1 = new QHBoxLayout(Frame1);
  Opt0 = new QRadioButton("Correo", Frame1);
  Opt0->setObjectName("Opt0");
  Opt1 = new QRadioButton("E - Mail", Frame1);
  Opt1->setObjectName("Opt1");
  ChkCli = new QCheckBox("Incluir Clientes con E-Mail", Frame1);
  ChkCli->setObjectName("ChkCli");
  f1->addWidget(Opt0);
  f1->addWidget(Opt1);
  f1->addWidget(ChkCli);
  izq->addWidget(Frame1);
  auto* Frame2 = new QGroupBox(" Plantilla : ", this);
  Frame2->setObjectName("Frame2");
  auto* f2 = new QGridLayout(Frame2);
  CmdCarga = new QPushButton("Cargar Plantilla de Word", Frame2);
  CmdCarga->setObjectName("CmdCarga");
  Tplan = new QLineEdit(Frame2);
  Tplan->setObjectName("Tplan");
  Tplan->setReadOnly(true);
  Cmdplan = new QPushButton("Modificar Plantilla de Word", Frame2);
  Cmdplan->setObjectName("Cmdplan");
  CmdCarga->setEnabled(false);
  Cmdplan->setEnabled(false);
  f2->addWidget(Tplan, 0, 0, 1, 2);
  f2->addWidget(CmdCarga, 1, 0);
  f2->addWidget(Cmdplan, 1, 1);
  izq->addWidget(Frame2);
  Grid = listados::RejillaMarcas(this, "Grid", {u("Código"), "Nombre", "Marca"}, this);
  Grid->horizontalHeader()->setStretchLastSection(false);
  Grid->setColumnWidth(0, 70);
  Grid->setColumnWidth(1, 300);
  Grid->setColumnWidth(2, 60);
  Grid->setMinimumSize(450, 280);
  izq->addWidget(Grid, 1);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  izq->addWidget(Lblmensa);
  Picrangos = new QGroupBox(this);
  Picrangos->setObjectName("Picrangos");
  auto* pr = new QGridLayout(Picrangos);
  Tcli0 = new QLineEdit(Picrangos);
  Tcli0->setObjectName("Tcli0");
  Tcli1 = new QLineEdit(Picrangos);
  Tcli1->setObjectName("Tcli1");
  txtClaImp = new QLineEdit(Picrangos);
  txtClaImp->setObjectName("txtClaImp");
  txtClaImp->setMaxLength(5);
  txtClaImp->installEventFilter(this);
  Cmdm = new QPushButton("Marcar", Picrangos);
  Cmdm->setObjectName("Cmdm");
  pr->addWidget(new QLabel("Cliente Inicial  ....", Picrangos), 0, 0);
  pr->addWidget(Tcli0, 0, 1);
  pr->addWidget(new QLabel(u("Cliente Final  ......."), Picrangos), 1, 0);
  pr->addWidget(Tcli1, 1, 1);
  pr->addWidget(new QLabel(u("Clave Impresión ...."), Picrangos), 2, 0);
  pr->addWidget(txtClaImp, 2, 1);
  pr->addWidget(Cmdm, 3, 1);
  Picrangos->hide();
  izq->addWidget(Picrangos);
  raiz->addLayout(izq, 1);
  auto* der = new QVBoxLayout;
  OptE = new QCheckBox("Seleccionar", this);
  OptE->setObjectName("OptE");
  OptE->setVisible(logica_.Origen() == "E");
  der->addWidget(OptE);
  Cmdmar = new QPushButton("Marcar Rangos", this);
  Cmdmar->setObjectName("Cmdmar");
  Comdes = new QPushButton("Desmarcar Rangos", this);
  Comdes->setObjectName("Comdes");
  Cmdcombinar = new QPushButton("Combinar", this);
  Cmdcombinar->setObjectName("Cmdcombinar");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  for (QPushButton* b : {Cmdmar, Comdes, Cmdcombinar, Cmdsalir}) der->addWidget(b);
  der->addStretch();
  raiz->addLayout(der);

  connect(Opt0, &QRadioButton::toggled, this, [this](bool on) {
    if (on) CambiaOpcion(combinar::Opcion::Correo);
  });
  connect(Opt1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) CambiaOpcion(combinar::Opcion::Email);
  });
  connect(ChkCli, &QCheckBox::clicked, this, [this](bool on) {
    try {
      logica_.PulsaChkCli(on);
      MuestraFilas();
    } catch (const std::exception& e) {
      listados::ErrorBaseDatos(e);
    }
  });
  connect(CmdCarga, &QPushButton::clicked, this, &Frmcombinar::cargaPlantilla);
  connect(Cmdplan, &QPushButton::clicked, this, [this] { logica_.ModificaPlantilla(); });
  connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { MarcaActual(); });
  connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    static const char* campos[] = {"cod", "nombre", "sel"};
    try {
      logica_.CargaRejilla(u(campos[c]));
      MuestraFilas();
    } catch (const std::exception& e) {
      listados::ErrorBaseDatos(e);
    }
  });
  connect(Cmdmar, &QPushButton::clicked, this, [this] { AbreRangos(true); });
  connect(Comdes, &QPushButton::clicked, this, [this] { AbreRangos(false); });
  connect(Cmdm, &QPushButton::clicked, this, &Frmcombinar::AplicaRango);
  connect(OptE, &QCheckBox::clicked, this, &Frmcombinar::PulsaOptE);
  connect(Cmdcombinar, &QPushButton::clicked, this, [this] {
    try {
      logica_.Combinar();
    } catch (const std::exception& e) {
      listados::ErrorBaseDatos(e);
    }
    Grid->setFocus();
  });
  connect(Cmdsalir, &QPushButton::clicked, this, &Frmcombinar::salir);

  EligeExpedientes = [this]() -> std::optional<combinar::CondicionExpedientes> {
    frmSeleccion s(this);
    s.exec();
    return s.Resultado;
  };
  Comun05::PintaFormulario(this, "Z");
  try {
    logica_.Carga();
  } catch (const std::exception& e) {
    listados::ErrorBaseDatos(e);
  }
  MuestraFilas();
}

void Frmcombinar::MuestraFilas() {
  const auto& filas = logica_.Filas();
  listados::LlenaRejilla(Grid, int(filas.size()), [&filas](int i) {
    const auto& f = filas[size_t(i)];
    return QStringList{QString::number(f.cod), f.nombre, QString::number(f.sel)};
  });
  for (int i = 0; i < Grid->rowCount(); ++i) Grid->item(i, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void Frmcombinar::MarcaActual() {
  listados::MarcaFilaActual(
      Grid, [this](std::int32_t codigo) { logica_.Marca(codigo); }, [this] { MuestraFilas(); });
}

void Frmcombinar::AbreRangos(bool marcar) {
  if (Grid->rowCount() == 0) return;
  Cmdm->setText(marcar ? "Marcar" : "Desmarcar");
  Tcli0->setText("1");
  Tcli1->setText("99999");
  Picrangos->show();
  Tcli0->setFocus();
}

void Frmcombinar::AplicaRango() {
  Picrangos->hide();
  try {
    logica_.MarcaRango(Cmdm->text() == "Marcar", Tcli0->text(), Tcli1->text(), txtClaImp->text());
  } catch (const std::exception& e) {
    listados::ErrorBaseDatos(e);
  }
  MuestraFilas();
  Grid->setFocus();
}

void Frmcombinar::CambiaOpcion(combinar::Opcion o) {
  const bool correo = o == combinar::Opcion::Correo;
  Opt0->setStyleSheet(correo ? "background-color:#C0FFC0" : "background-color:#F4F4F4");
  Opt1->setStyleSheet(correo ? "background-color:#F4F4F4" : "background-color:#C0FFC0");
  if (!correo) Tplan->clear();
  Cmdplan->setEnabled(false);
  CmdCarga->setEnabled(correo);
  try {
    logica_.chkCli = ChkCli->isChecked();
    logica_.EligeOpcion(o);
  } catch (const std::exception& e) {
    listados::ErrorBaseDatos(e);
  }
  MuestraFilas();
}

void Frmcombinar::PulsaOptE(bool marcada) {
  OptE->setChecked(marcada);
  OptE->setText(marcada ? "Todos" : "Seleccionar");
  std::optional<combinar::CondicionExpedientes> c;
  if (marcada) {
    c = EligeExpedientes ? EligeExpedientes() : std::nullopt;
    if (!c) {
      PulsaOptE(false);
      return;
    }
  }
  try {
    logica_.SeleccionExpedientes(c);
  } catch (const std::exception& e) {
    listados::ErrorBaseDatos(e);
  }
  MuestraFilas();
}

void Frmcombinar::cargaPlantilla() {
  const QString f = QFileDialog::getOpenFileName(this, u("Cargar Plantilla de Word"), QDir::homePath(),
                                                 u("Documentos de texto (*.odt *.docx *.doc)"));
  Tplan->setText(f);
  logica_.Tplan = f;
  Cmdplan->setEnabled(!f.isEmpty() && QFileInfo::exists(f));
}

void Frmcombinar::salir() {
  if (Picrangos->isVisible()) {
    Picrangos->hide();
    Grid->setFocus();
    return;
  }
  close();
}

bool Frmcombinar::eventFilter(QObject* o, QEvent* e) {
  if (o == Grid && e->type() == QEvent::FocusIn)
    Lblmensa->setText(u("[Enter ó Dbl Click] -> Marcar/Desmarcar Cliente seleccionado"));
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (o == Grid && (enter || k == Qt::Key_Space)) {
      MarcaActual();
      return true;
    }
    if (o == txtClaImp && enter) {
      AplicaRango();
      return true;
    }
  }
  return VentanaListado::eventFilter(o, e);
}

void Frmcombinar::closeEvent(QCloseEvent* e) {
  // The listing that opened the merge goes back to its own behaviour.
  if ((logica_.Origen() == "P" || logica_.Origen() == "F") && abridor_) abridor_->setProperty("Desactiva", true);
  VentanaListado::closeEvent(e);
}

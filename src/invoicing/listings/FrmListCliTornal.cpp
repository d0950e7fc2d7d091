#include "invoicing/listings/FrmListCliTornal.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// ---- FrmListCliTornal --------------------------------------------------------------

FrmListCliTornal* FrmListCliTornal::Abre(QWidget* parent) {
  static QPointer<FrmListCliTornal> unica;
  return Mutilidades::VentanaUnica(unica, parent);
}

FrmListCliTornal::FrmListCliTornal(QWidget* parent) : VentanaListado(parent) {
  setObjectName("FrmListCliTornal");
  setWindowTitle("Listado Clientes De Tornal ");
  auto* v = new QVBoxLayout(this);
  auto* arriba = new QHBoxLayout;
  auto* grupo = new QGroupBox("Seleccion Programas Para Listado", this);
  auto* g = new QVBoxLayout(grupo);
  for (int i = 0; i < 5; ++i) {
    TnCheck1[i] = new QCheckBox(listados::NombreProgramaTornal(i), grupo);
    TnCheck1[i]->setObjectName(QString("TnCheck1_%1").arg(i));
    g->addWidget(TnCheck1[i]);
  }
  arriba->addWidget(grupo);
  auto* d = new QGridLayout;
  txtFecCon = new TnControl::txtFec(this);
  txtFecCon->setObjectName("txtFecCon");
  txtFecCon->setValue(logica_.txtFecCon);
  d->addWidget(new QLabel("Fecha Control:", this), 0, 0);
  d->addWidget(txtFecCon, 0, 1);
  Label2 = new QLabel("0", this);
  Label2->setObjectName("Label2");
  Label3 = new QLabel("0", this);
  Label3->setObjectName("Label3");
  d->addWidget(new QLabel(u("Nº Total de Clientes"), this), 1, 0);
  d->addWidget(Label2, 1, 1);
  d->addWidget(new QLabel(u("Nº Total Seleccionados"), this), 2, 0);
  d->addWidget(Label3, 2, 1);
  arriba->addLayout(d);
  v->addLayout(arriba);
  GDat = listados::RejillaMarcas(this, "GDat", {"Codigo", "Nombre", "Telefono", "Marca"}, this);
  GDat->setColumnWidth(1, 260);
  GDat->setMinimumSize(560, 260);
  v->addWidget(GDat, 1);
  Lblmensa = new QLabel("Seleccione (El o Los)  Programas para solicitar Listado", this);
  Lblmensa->setObjectName("Lblmensa");
  v->addWidget(Lblmensa);
  auto* b = new QHBoxLayout;
  CmdCargCon = Boton(b, "CmdCargCon", "Cargar Consulta", {}, [this] { CargaConsulta(); });
  CmdExport = Boton(b, "CmdExport", "&Exportar", {}, [this] { Exportar(); });
  Cmdsalir = Boton(b, "Cmdsalir", "&Salir", {}, [this] { close(); });
  CmdExport->setEnabled(false);
  v->addLayout(b);
  connect(GDat, &QTableWidget::cellDoubleClicked, this, [this] { MarcaActual(); });
  Comun05::PintaFormulario(this, "Z");
}

void FrmListCliTornal::CargaConsulta() {
  for (int i = 0; i < 5; ++i) logica_.programas[size_t(i)] = TnCheck1[i]->isChecked();
  logica_.txtFecCon = txtFecCon->Value();
  try {
    if (!logica_.CargaConsulta()) return;
  } catch (const std::exception& e) {
    listados::ErrorBaseDatos(e);
    return;
  }
  MuestraConsulta();
  if (!CmdExport->isEnabled() && logica_.Total() > 0) {
    CmdExport->setEnabled(true);
    CmdExport->setFocus();
  } else if (CmdExport->isEnabled() && logica_.Total() < 1) {
    CmdExport->setEnabled(false);
  }
}

void FrmListCliTornal::MuestraConsulta() {
  const auto& f = logica_.Filas();
  listados::LlenaRejilla(GDat, int(f.size()), [&f](int i) {
    const auto& x = f[size_t(i)];
    return QStringList{QString::number(x.cod), x.nombre, x.telefono, QString::number(x.marca)};
  });
  Label2->setText(QString::number(logica_.Total()));
  Label3->setText(QString::number(logica_.Seleccionados()));
}

void FrmListCliTornal::MarcaActual() {
  listados::MarcaFilaActual(
      GDat, [this](std::int32_t codigo) { logica_.Marca(codigo); }, [this] { MuestraConsulta(); });
}

void FrmListCliTornal::Exportar() {
  if (logica_.PuedeExportar()) FrmExpCliTornal::Abre(logica_.Tabla(), parentWidget());
}

bool FrmListCliTornal::eventFilter(QObject* o, QEvent* e) {
  if (o == GDat && e->type() == QEvent::FocusIn)
    Lblmensa->setText(u("[Enter ó Dbl Click] -> Marcar/Desmarcar Cliente seleccionado"));
  if (o == GDat && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      MarcaActual();
      return true;
    }
  }
  return VentanaListado::eventFilter(o, e);
}

// ---- FrmExpCliTornal ---------------------------------------------------------------

FrmExpCliTornal* FrmExpCliTornal::Abre(const QString& tabla, QWidget* parent) {
  static QPointer<FrmExpCliTornal> unica;
  return Mutilidades::VentanaUnica(unica, parent, tabla);
}

FrmExpCliTornal::FrmExpCliTornal(const QString& tabla, QWidget* parent) : VentanaListado(parent), tabla_(tabla) {
  setObjectName("FrmExpCliTornal");
  setWindowTitle("Exportacion Bd acces Clientes Tornal");
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMinMaxButtonsHint);
  auto* v = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(u(" Datos de Exportación "), this);
  auto* g = new QHBoxLayout(grupo);
  g->addWidget(new QLabel("Ruta de Datos ........", grupo));
  txtRuta = new QLineEdit(grupo);
  txtRuta->setObjectName("txtRuta");
  txtRuta->setMaxLength(50);
  txtRuta->setMinimumWidth(300);
  txtRuta->installEventFilter(this);
  g->addWidget(txtRuta);
  Lupa = new QPushButton("...", grupo);
  Lupa->setObjectName("Lupa");
  g->addWidget(Lupa);
  v->addWidget(grupo);
  auto* b = new QHBoxLayout;
  Cmdaceptar = Boton(b, "Cmdaceptar", "&Exportar", {}, [this] {
    if (Exportar()) close();
  });
  Cmdsalir = Boton(b, "Cmdsalir", "&Salir", {}, [this] { close(); });
  v->addLayout(b);
  connect(Lupa, &QPushButton::clicked, this, [this] {
    txtRuta->setText(Mutilidades::EligeCarpeta(this, u("Carpeta de Exportación:"), 64, false));
    txtRuta->setFocus();
  });
  Comun05::PintaFormulario(this, "Z");
  txtRuta->setText(listados::FrmExpCliTornalLogica::CarpetaRecordada());
  setFixedSize(sizeHint());
}

bool FrmExpCliTornal::Exportar() {
  logica_.txtRuta = txtRuta->text();
  bool hecho = false;
  try {
    hecho = logica_.Exporta(tabla_);
  } catch (const std::exception& e) {
    listados::ErrorBaseDatos(e);
  }
  txtRuta->setText(logica_.txtRuta);
  if (!hecho) txtRuta->setFocus();
  return hecho;
}

bool FrmExpCliTornal::eventFilter(QObject* o, QEvent* e) {
  if (o == txtRuta && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      logica_.txtRuta = txtRuta->text();
      const bool valida = logica_.RutaValida();
      txtRuta->setText(logica_.txtRuta);
      if (!valida) return true;
    }
  }
  return VentanaListado::eventFilter(o, e);
}

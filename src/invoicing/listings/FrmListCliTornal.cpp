#include "invoicing/listings/FrmListCliTornal.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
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
void errorBd(const std::exception& e) {
  const auto* d = dynamic_cast<const db::Error*>(&e);
  seam::message(d ? "Error " + QString::number(d->number()) + "\n" + d->description() : QString::fromUtf8(e.what()),
                16, MMain::TituloAplicacion);
}
}  // namespace

// ---- FrmListCliTornal --------------------------------------------------------------

FrmListCliTornal* FrmListCliTornal::Abre(QWidget* parent) {
  static QPointer<FrmListCliTornal> unica;
  if (!unica) {
    unica = new FrmListCliTornal(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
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
  GDat = new QTableWidget(0, 4, this);
  GDat->setObjectName("GDat");
  GDat->setHorizontalHeaderLabels({"Codigo", "Nombre", "Telefono", "Marca"});
  GDat->setSelectionBehavior(QAbstractItemView::SelectRows);
  GDat->setSelectionMode(QAbstractItemView::SingleSelection);
  GDat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GDat->verticalHeader()->hide();
  GDat->setColumnWidth(1, 260);
  GDat->setMinimumSize(560, 260);
  GDat->installEventFilter(this);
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
    errorBd(e);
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
  const int actual = GDat->currentRow() >= 0 && GDat->currentRow() < GDat->rowCount()
                         ? GDat->item(GDat->currentRow(), 0)->text().toInt()
                         : -1;
  GDat->setRowCount(int(f.size()));
  int vuelve = 0;
  for (int i = 0; i < int(f.size()); ++i) {
    const auto& x = f[size_t(i)];
    GDat->setItem(i, 0, new QTableWidgetItem(QString::number(x.cod)));
    GDat->setItem(i, 1, new QTableWidgetItem(x.nombre));
    GDat->setItem(i, 2, new QTableWidgetItem(x.telefono));
    GDat->setItem(i, 3, new QTableWidgetItem(QString::number(x.marca)));
    if (x.cod == actual) vuelve = i;
  }
  if (!f.empty()) GDat->setCurrentCell(vuelve, 0);
  Label2->setText(QString::number(logica_.Total()));
  Label3->setText(QString::number(logica_.Seleccionados()));
}

void FrmListCliTornal::MarcaActual() {
  const int r = GDat->currentRow();
  if (r < 0 || r >= GDat->rowCount()) return;
  try {
    logica_.Marca(GDat->item(r, 0)->text().toInt());
  } catch (const std::exception& e) {
    errorBd(e);
  }
  MuestraConsulta();
  GDat->setFocus();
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
  if (!unica) {
    unica = new FrmExpCliTornal(tabla, parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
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
  ModPdf::TeclaAyuda(this);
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
    errorBd(e);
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

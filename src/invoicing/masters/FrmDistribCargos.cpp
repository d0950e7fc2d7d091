// "Distribución de cargos" and "Cargos a Clientes".
#include "invoicing/masters/FrmDistribCargos.h"
#include "ui/controls/TnControl.h"
#include "foundation/TorRCom.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/masters/CargosComu.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace {
// An amount as typed, read as every amount box reads it.
double numero(const QString& t) { return TorRCom::LeeImporte(t).value_or(0.0); }
}  // namespace

FrmDistribCargos::FrmDistribCargos(QWidget* parent) : QWidget(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName("FrmDistribCargos");
  setWindowTitle("Distribución de cargos");
  auto* v = new QVBoxLayout(this);
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setBot1Caption("Distribuir");
  TnTool1->setVisibleBot1(true);
  v->addWidget(TnTool1);
  cmbEstado = new QComboBox(this);
  cmbEstado->setObjectName("cmbEstado");
  cmbEstado->addItems({"Sin distribuir", "Distribuidos"});
  v->addWidget(cmbEstado);
  tdbgCar = new ui::grid::TnGrid(this);
  tdbgCar->setObjectName("tdbgCar");
  // The filter bar comes with the filter button; exit leaves the window at
  // the first click until then.
  tdbgCar->setFilterBar(false);
  tdbgCar->setConexion(&MMain::ConexionBDEmpresa());
  tdbgCar->setColumnas({{"CarCod", "Cod", 50},
                        {"CarDesc", "Descripción", 260},
                        {"CarImp", "Importe", 90, Qt::AlignRight, 2},
                        {"CarPlazo", "Plazos", 55},
                        {"CarFecIni", "F.Inicio", 75},
                        {"CarDist", "", 0, {}, -1, {}, false},
                        {"Marca", "Dist", 40}});
  v->addWidget(tdbgCar, 1);
  fraDat = new QGroupBox(this);
  fraDat->setObjectName("fraDat");
  auto* f = new QFormLayout(fraDat);
  auto campo = [&](QLineEdit*& c, const char* nombre, const QString& etiqueta, int largo) {
    c = new QLineEdit(fraDat);
    c->setObjectName(nombre);
    c->setMaxLength(largo);
    f->addRow(etiqueta, c);
  };
  campo(txtCodCar, "txtCodCar", "Código del cargo", 4);
  txtCodCar->setValidator(new QIntValidator(0, 9999, txtCodCar));
  campo(txtDesCar, "txtDesCar", "Descripción del cargo", 255);
  // The charge is typed at the company's decimals, as it is kept.
  txtImpCar = TnControl::CajaImporte(fraDat, "txtImpCar", "", nullptr, 9);
  txtImpCar->setDecimales(MMain::DecimalesEmpresa);
  txtImpCar->setNegativos(true);
  f->addRow("Importe del cargo", txtImpCar);
  txtImpCar->setText("0,0");
  campo(txtPlazoCar, "txtPlazoCar", "Plazos del cargo", 4);
  txtPlazoCar->setValidator(new QIntValidator(0, 9999, txtPlazoCar));
  TxtFecIniCar = new QDateEdit(fraDat);
  TxtFecIniCar->setObjectName("TxtFecIniCar");
  TxtFecIniCar->setDisplayFormat("dd/MM/yyyy");
  f->addRow("Fecha en la que se inicia el cargo", TxtFecIniCar);
  v->addWidget(fraDat);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  v->addWidget(Lblmensa);
  fraDat->hide();
  resize(640, 460);

  connect(cmbEstado, &QComboBox::currentIndexChanged, this, [this] {
    CargaCargos();
    tdbgCar->setFocus();
  });
  connect(TnTool1, &TnTool::BotAna, this, [this] { anadiendo_ = true; CambiaModo("A"); });
  connect(TnTool1, &TnTool::BotMod, this, [this] { anadiendo_ = false; CambiaModo("M"); });
  connect(TnTool1, &TnTool::BotBor, this, &FrmDistribCargos::Borra);
  connect(TnTool1, &TnTool::BotGra, this, &FrmDistribCargos::GrabaCargo);
  connect(TnTool1, &TnTool::BotSal, this, &FrmDistribCargos::Salir);
  connect(TnTool1, &TnTool::BotBot1, this, &FrmDistribCargos::Distribuye);
  connect(TnTool1, &TnTool::BotFil, this, [this] {
    if (tdbgCar->filas() == 0) return;
    tdbgCar->setFilterBar(true);
    tdbgCar->setRow(0);
    tdbgCar->setEnabled(true);
    tdbgCar->EntrarFiltro(0);
  });
  connect(tdbgCar, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    Lblmensa->setText("Pulse:  [ Enter ] para Modificar  [ Insertar ] Para añadir   [ Suprimir ] para Borrar  "
                      "[ Espacio ] Marcar.");
  });
  auto modificar = [this] {
    if (TnTool1->BotonActivo(3)) TnTool1->Pulsa(3);
  };
  connect(tdbgCar, &ui::grid::TnGrid::DobleClick, this, modificar);
  connect(tdbgCar, &ui::grid::TnGrid::TeclaEnter, this, modificar);
  connect(tdbgCar, &ui::grid::TnGrid::KeyDown, this, [this](int& tecla, int) {
    if (tecla == Qt::Key_Insert && TnTool1->BotonActivo(2)) TnTool1->Pulsa(2);
    else if (tecla == Qt::Key_Delete && TnTool1->BotonActivo(4)) TnTool1->Pulsa(4);
    else if (tecla == Qt::Key_Space && tdbgCar->filas() > 0) MarcaCargo();
    else return;
    tecla = 0;
  });
  CargaCargos();
}

FrmDistribCargos::~FrmDistribCargos() {
  if (!desmarcado_) try { CargosComu::DesmarcaTodos(); } catch (...) {}
}

void FrmDistribCargos::closeEvent(QCloseEvent* e) {
  // Every mark is cleared when the window goes, on this workstation or any other.
  try {
    CargosComu::DesmarcaTodos();
    desmarcado_ = true;
  } catch (const db::Error& err) {
    seam::message(db::UserText(err));
  }
  QWidget::closeEvent(e);
}

void FrmDistribCargos::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) Salir();
  else if (e->key() == Qt::Key_PageDown && TnTool1->BotonActivo(14)) GrabaCargo();
  else QWidget::keyReleaseEvent(e);
}

void FrmDistribCargos::CargaCargos() {
  tdbgCar->Abrir(CargosComu::SentenciaLista(cmbEstado->currentIndex() == 1 ? "S" : "N"));
  TnTool1->Habilita(true, tdbgCar->filas() == 0);
  TnTool1->HabiAux(tdbgCar->filas() > 0, 1);
}

void FrmDistribCargos::CambiaModo(const QString& modo) {
  fraDat->setVisible(fraDat->isHidden());
  if (modo == "A" || modo == "M") {
    TnTool1->Habilita(false, false, modo == "A");
    tdbgCar->setEnabled(false);
    TnTool1->HabiAux(false, 1);
    if (modo == "A") {
      if (cmbEstado->currentIndex() != 0) cmbEstado->setCurrentIndex(0);
      txtCodCar->setText(QString::number(CargosComu::SiguienteCodigo()));
      txtDesCar->clear();
      txtImpCar->setText("0,0");
      txtPlazoCar->setText("0");
      TxtFecIniCar->setDate(QDate::currentDate());
      codigoActual_ = 0;
      cargado_.reset();
    } else {
      codigoActual_ = tdbgCar->valor("CarCod").toInt();
      txtCodCar->setText(QString::number(codigoActual_));
      txtDesCar->setText(tdbgCar->valor("CarDesc").toString());
      txtImpCar->setText(QLocale(QLocale::Spanish, QLocale::Spain).toString(tdbgCar->valor("CarImp").toDouble(), 'f',
                                                                             MMain::DecimalesEmpresa));
      txtPlazoCar->setText(tdbgCar->valor("CarPlazo").toString());
      TxtFecIniCar->setDate(tdbgCar->valor("CarFecIni").toDate());
      // The charge as shown: the save writes only what is changed from it.
      cargado_ = CargosComu::Cargo{codigoActual_, tdbgCar->valor("CarDesc").toString(),
                                   tdbgCar->valor("CarImp").toDouble(), tdbgCar->valor("CarPlazo").toInt(),
                                   tdbgCar->valor("CarFecIni").toDate()};
    }
    txtCodCar->setFocus();
  } else {
    TnTool1->HabiAux(tdbgCar->filas() > 0, 1);
    TnTool1->Habilita(true, tdbgCar->filas() == 0);
    tdbgCar->setEnabled(true);
    tdbgCar->setFocus();
  }
}

void FrmDistribCargos::Posiciona(std::int32_t cod) {
  for (int i = 0; i < tdbgCar->filas(); ++i) {
    tdbgCar->setRow(i);
    if (tdbgCar->valor("CarCod").toInt() == cod) return;
  }
  if (tdbgCar->filas() > 0) tdbgCar->setRow(0);
}

bool FrmDistribCargos::GrabaCargo() {
  const CargosComu::Cargo c{txtCodCar->text().toInt(), txtDesCar->text(), numero(txtImpCar->text()),
                            txtPlazoCar->text().toInt(), TxtFecIniCar->date()};
  try {
    const int falla = CargosComu::ValidaCargo(c, anadiendo_, codigoActual_);
    if (falla != 0) {
      QWidget* campos[] = {txtCodCar, txtDesCar, txtImpCar, txtPlazoCar, TxtFecIniCar, txtCodCar};
      campos[falla - 1]->setFocus();
      return false;
    }
    const QString rechazo = CargosComu::GrabaCargo(c, anadiendo_, codigoActual_, cargado_);
    if (!rechazo.isEmpty()) {
      // Nothing was saved: said once the save is over, the entry stays open.
      seam::message(rechazo, 48);
      return false;
    }
  } catch (const db::Error& e) {
    // Nothing was saved: the entry stays open with what was typed.
    seam::message(db::UserText(e), 16);
    return false;
  }
  CargaCargos();
  if (anadiendo_) {
    // The window stays in adding, ready for the next charge.
    TnTool1->Habilita(false, false, true);
    TnTool1->HabiAux(false, 1);
    txtCodCar->setText(QString::number(CargosComu::SiguienteCodigo()));
    txtDesCar->clear();
    txtImpCar->setText("0");
    txtPlazoCar->setText("0");
    TxtFecIniCar->setDate(QDate::currentDate());
    txtCodCar->setFocus();
  } else {
    CambiaModo("B");
  }
  Posiciona(c.cod);
  return true;
}

void FrmDistribCargos::MarcaCargo() {
  const std::int32_t cod = tdbgCar->valor("CarCod").toInt();
  try {
    CargosComu::MarcaCargo(cod);
  } catch (const db::Error& e) {
    seam::message(db::UserText(e));
    return;
  }
  CargaCargos();
  Posiciona(cod);
}

void FrmDistribCargos::Borra() {
  if (seam::message(" ¿ Está Seguro de Eliminar La línea Actual de Cargos ?", 4 + 16 + 256) == seam::Yes) {
    try {
      CargosComu::BorraCargo(tdbgCar->valor("CarCod").toInt());
    } catch (const db::Error& e) {
      seam::message(db::UserText(e));
    }
    CargaCargos();
  }
  if (tdbgCar->filas() > 0) tdbgCar->setRow(0);
  tdbgCar->setFocus();
}

void FrmDistribCargos::Distribuye() {
  try {
    CargosComu::DistribuyeCargos();
  } catch (const db::Error& e) {
    seam::message("Error: " + QString::number(e.number()) + "\n" + db::UserText(e));
  }
  CargaCargos();
  tdbgCar->setFocus();
}

void FrmDistribCargos::Salir() {
  if (!fraDat->isHidden()) {
    anadiendo_ = false;
    CambiaModo("B");
  } else if (tdbgCar->FilterBar()) {
    tdbgCar->LimpiarFiltro();
    tdbgCar->setFilterBar(false);
    CargaCargos();
    tdbgCar->setFocus();
  } else if (TnTool1->BotonActivo(2) && anadiendo_) {
    TnTool1->HabiManual(true, true, true, true, true, true, true, true, true, true, true, true);
    TnTool1->Habilita(true, tdbgCar->filas() == 0);
    anadiendo_ = false;
  } else {
    close();
  }
}

frmMuestraCargos::frmMuestraCargos(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmMuestraCargos");
  setWindowTitle("Cargos a Clientes");
  auto* v = new QVBoxLayout(this);
  ToolFac = new TnTool(this);
  ToolFac->setObjectName("ToolFac");
  ToolFac->HabiManual(false, false, false, false, false, false, false, true, true, false, false, false);
  ToolFac->setBot1Caption("Continuar");
  ToolFac->setBot2Caption("Cancelar");
  ToolFac->setVisibleBot1(true);
  ToolFac->setVisibleBot2(true);
  v->addWidget(ToolFac);
  tdbgCar = new ui::grid::TnGrid(this);
  tdbgCar->setObjectName("tdbgCar");
  tdbgCar->setConexion(&MMain::ConexionBDEmpresa());
  tdbgCar->setColumnas({{"Car_clicod", "C.Cli"},
                        {"Nombre", "Cliente"},
                        {"CEmp", "Emp"},
                        {"Car_codcon", "C.Co"},
                        {"Car_descon", "Concepto"},
                        {"Car_unid", "Unid"},
                        {"Car_importe", "Importe", -1, Qt::AlignRight, 2},
                        {"Car_dto", "Dto", -1, Qt::AlignRight, 2},
                        {"Car_fecha", "F.Cargo"}});
  v->addWidget(tdbgCar, 1);
  connect(ToolFac, &TnTool::BotBot1, this, [this] {
    Tag.clear();
    hide();
    done(QDialog::Accepted);
  });
  connect(ToolFac, &TnTool::BotBot2, this, [this] {
    Tag = "ESC";
    hide();
    done(QDialog::Rejected);
  });
  resize(760, 420);
}

int frmMuestraCargos::exec() {
  tdbgCar->Abrir(Sql);
  return QDialog::exec();
}

// "Configuración contable de series.".
#include "invoicing/masters/frmConfSer.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

frmConfSer::frmConfSer(std::int32_t cemp, const QString& aplicacion, std::int32_t codApli, QWidget* parent)
    : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  l_.CEmp = cemp;
  l_.Aplicacion = aplicacion;
  l_.CodApli = codApli;
  setObjectName("frmConfSer");
  setWindowTitle("Configuración contable de series.");
  auto* v = new QVBoxLayout(this);
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setVisibleAna(false);
  v->addWidget(TnTool1);
  Gser = new ui::grid::TnGrid(this);
  Gser->setObjectName("Gser");
  Gser->setConexion(&MMain::ConexionPrincipal());
  Gser->setColumnas({{"Ejer", "", 0, {}, -1, {}, false},
                     {"Ser_Serie", "Cod.Serie", 70},
                     {"Ser_Tipo", "Tipo", 45},
                     {"Ser_Des", "Descripción", 220},
                     {"Ser_Centro", l_.TituloCentro(), 80}});
  v->addWidget(Gser, 1);
  FraDatos = new QGroupBox(this);
  FraDatos->setObjectName("FraDatos");
  auto* f = new QFormLayout(FraDatos);
  TCentro = new QLineEdit(FraDatos);
  TCentro->setObjectName("TCentro");
  TCentro->setMaxLength(3);
  TCentro->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), TCentro));
  f->addRow(l_.TituloCentro(), TCentro);
  v->addWidget(FraDatos);
  FraDatos->hide();
  TnAyu = new QLabel(this);
  v->addWidget(TnAyu);
  connect(TnTool1, &TnTool::BotMod, this, [this] { ModoEdicion("M"); });
  connect(TnTool1, &TnTool::BotBor, this, [this] {
    seam::message(frmConfSerLogica::kNoBorrar, 64);
    Gser->setFocus();
  });
  connect(TnTool1, &TnTool::BotGra, this, &frmConfSer::GrabaCentro);
  connect(TnTool1, &TnTool::BotSal, this, &frmConfSer::Salir);
  connect(TCentro, &QLineEdit::returnPressed, this, &frmConfSer::GrabaCentro);
  auto modificar = [this] {
    if (TnTool1->BotonActivo(3)) ModoEdicion("M");
  };
  connect(Gser, &ui::grid::TnGrid::DobleClick, this, modificar);
  connect(Gser, &ui::grid::TnGrid::TeclaEnter, this, modificar);
  connect(Gser, &ui::grid::TnGrid::FocoRecibido, this, [this] { TnAyu->setText("[Enter]->Modificar"); });
  l_.Carga();
  CargaSeries();
}

void frmConfSer::Abre(std::int32_t cemp, const QString& aplicacion, std::int32_t codApli, QWidget* parent) {
  frmConfSer f(cemp, aplicacion, codApli, parent);
  f.exec();
}

void frmConfSer::CargaSeries() {
  Gser->Abrir(l_.SentenciaLista());
  TnTool1->Habilita(true, Gser->filas() == 0);
}

void frmConfSer::ModoEdicion(const QString& modo) {
  FraDatos->setVisible(FraDatos->isHidden());
  if (modo == "M") {
    TnTool1->Habilita(false, false);
    Gser->setEnabled(false);
    TCentro->setText(Gser->valor("Ser_Centro").toString());
    centroLeido_ = Gser->valor("Ser_Centro");  // as shown: the save goes against it
    TCentro->setFocus();
  } else {
    TnTool1->Habilita(true, Gser->filas() == 0);
    Gser->setEnabled(true);
    Gser->setFocus();
  }
}

bool frmConfSer::GrabaCentro() {
  QString centro = TCentro->text();
  const QString serie = Gser->valor("Ser_Serie").toString();
  bool ok = false;
  QString rechazo;
  try {
    ok = l_.GrabaCentro(serie, centro, centroLeido_, &rechazo);
  } catch (const db::Error& e) {
    rechazo = db::UserText(e);
  }
  // Said once the save is over: nothing was written.
  if (!rechazo.isEmpty()) seam::message(rechazo, 16);
  TCentro->setText(centro);
  if (!ok) {
    TCentro->setFocus();
    return false;
  }
  CargaSeries();
  for (int i = 0; i < Gser->filas(); ++i) {
    Gser->setRow(i);
    if (Gser->valor("Ser_Serie").toString() == serie) break;
  }
  ModoEdicion("B");
  return true;
}

void frmConfSer::Salir() {
  if (!FraDatos->isHidden()) ModoEdicion("B");
  else done(QDialog::Accepted);
}

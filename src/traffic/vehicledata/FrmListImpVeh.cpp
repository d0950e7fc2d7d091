#include "traffic/vehicledata/FrmListImpVeh.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "traffic/vehicledata/ModImpVeh.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/TnGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ImpuestoVehiculos {

QString ValidaCriterios(const Criterios& c, QString* campo) {
  if (c.expFin < c.expIni) {
    if (campo) *campo = "txtExpeIni";
    return QString::fromUtf8("El Nº de expediente inicial no puede ser mayor que el Nº de expediente final ");
  }
  if (c.fIni > c.fFin) {
    if (campo) *campo = "txtFInicio";
    return QStringLiteral("La Fecha de inicio no puede ser mayor que la fecha final ");
  }
  return {};
}

QString SentenciaLista() {
  return "SELECT Expedien.Exp_Cli AS CodCli, Expedien.Exp_num AS NExp, DocMat.Mat_Fecha AS Fecha, "
         "Clientes.Cli_Nif AS Nif, " +
         ComunF::NombreCompletoSql(QStringLiteral("Cliente"), QString()) +
         ", Expedien.Exp_ref AS Matricula "
         "FROM Expedien INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod " +
         ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
         " INNER JOIN DocMat ON Expedien.Exp_num = DocMat.Mat_Exp "
         "INNER JOIN Rakoval.dbo.DirCon Dir ON Clientes.Cli_Nif = Dir.Dir_Nif "
         "WHERE Expedien.Exp_num >= ? AND Expedien.Exp_num <= ? AND DocMat.Mat_Fecha >= ? AND DocMat.Mat_Fecha < ? "
         "AND Dir.Dir_CPro = '32' AND (Dir.Dir_Pob = 'OURENSE' OR Dir.Dir_Pob = 'ORENSE') "
         "AND Expedien.Exp_TipoDoc = 3 ORDER BY Expedien.Exp_num";
}

db::Params Valores(const Criterios& c) {
  return {c.expIni, c.expFin, QDateTime(c.fIni, QTime(0, 0)), QDateTime(c.fFin.addDays(1), QTime(0, 0))};
}

}  // namespace ImpuestoVehiculos

FrmListImpVeh::FrmListImpVeh(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmListImpVeh");
  setWindowTitle(QString::fromUtf8("Listado Impuesto Vehículos"));
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  txtExpeIni = new TnControl::txtNum(this);
  txtExpeIni->setObjectName("txtExpeIni");
  txtExpeIni->setToolTip(QString::fromUtf8("Nº Expediente inicial."));
  txtExpeFin = new TnControl::txtNum(this);
  txtExpeFin->setObjectName("txtExpeFin");
  txtExpeFin->setToolTip(QString::fromUtf8("Nº Expediente final."));
  txtFInicio = new TnControl::txtFec(this);
  txtFInicio->setObjectName("txtFInicio");
  txtFInicio->setToolTip("Fecha inicio.");
  txtFFin = new TnControl::txtFec(this);
  txtFFin->setObjectName("txtFFin");
  txtFFin->setToolTip("Fecha fin.");
  txtFFin->installEventFilter(this);
  g->addWidget(new QLabel(QString::fromUtf8("Nº Exp. Inicial"), this), 0, 0);
  g->addWidget(txtExpeIni, 0, 1);
  g->addWidget(new QLabel("Hasta", this), 0, 2);
  g->addWidget(txtExpeFin, 0, 3);
  g->addWidget(new QLabel("Fecha Inicial", this), 1, 0);
  g->addWidget(txtFInicio, 1, 1);
  g->addWidget(new QLabel("Hasta", this), 1, 2);
  g->addWidget(txtFFin, 1, 3);
  v->addLayout(g);
  GImpVeh = new ui::grid::TnGrid(this);
  GImpVeh->setObjectName("GImpVeh");
  GImpVeh->setCadena(MMain::ConexionEmpresa);
  GImpVeh->setToolTip(QString::fromUtf8("[Enter o Dbl Click] Abrir Impuesto Vehículos"));
  GImpVeh->setColumnas({{"CodCli", "CodCli", 60},
                        {"NExp", "NExp", 70},
                        {"Fecha", "Fecha", 90, {}, -1, {}, true, "dd/mm/yyyy"},
                        {"Nif", "NIF", 90},
                        {"Cliente", "Nombre", 240},
                        {"Matricula", "Matricula", 90}});
  v->addWidget(GImpVeh, 1);
  auto* b = new QHBoxLayout;
  lblMensa = new QLabel(this);
  lblMensa->setObjectName("lblMensa");
  b->addWidget(lblMensa, 1);
  cmdPanta = new QPushButton("&Pantalla", this);
  cmdPanta->setObjectName("cmdPanta");
  cmdSalir = new QPushButton("&Salir", this);
  cmdSalir->setObjectName("cmdSalir");
  b->addWidget(cmdPanta);
  b->addWidget(cmdSalir);
  v->addLayout(b);
  resize(720, 460);
  connect(cmdPanta, &QPushButton::clicked, this, &FrmListImpVeh::Pantalla);
  connect(cmdSalir, &QPushButton::clicked, this, &QDialog::close);
  connect(GImpVeh, &ui::grid::TnGrid::DobleClick, this, &FrmListImpVeh::Pantalla);
  connect(GImpVeh, &ui::grid::TnGrid::TeclaEnter, this, &FrmListImpVeh::Pantalla);
  GImpVeh->installEventFilter(this);
  Comun05::PintaFormulario(this, QStringLiteral("A"));
  Mutilidades::AlFondoAlDesactivar(this);
  txtExpeIni->setText("1");
  txtExpeFin->setText("999999");
  txtFInicio->setValue(QDate::currentDate());
  txtFFin->setValue(QDate::currentDate());
}

bool FrmListImpVeh::CargaLista() {
  ImpuestoVehiculos::Criterios c;
  c.expIni = txtExpeIni->text().trimmed().toInt();
  c.expFin = txtExpeFin->text().trimmed().toInt();
  c.fIni = TnControl::txtFec::leeFecha(txtFInicio->text());
  c.fFin = TnControl::txtFec::leeFecha(txtFFin->text());
  QString campo;
  const QString error = ImpuestoVehiculos::ValidaCriterios(c, &campo);
  if (!error.isEmpty()) {
    seam::message(error, 64);
    (campo == "txtExpeIni" ? static_cast<QWidget*>(txtExpeIni) : txtFInicio)->setFocus();
    return false;
  }
  GImpVeh->setParametros(ImpuestoVehiculos::Valores(c));
  GImpVeh->Abrir(ImpuestoVehiculos::SentenciaLista());
  if (GImpVeh->filas() == 0) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("No existen ningún expediente en el rango seleccionado."), 64,
                              MMain::TituloAplicacion);
    txtExpeIni->setFocus();
    return false;
  }
  GImpVeh->setFocus();
  return true;
}

void FrmListImpVeh::Pantalla() {
  if (GImpVeh->filas() == 0 || GImpVeh->Row() < 0) return;
  ModImpVeh::ExpedienteModelo = GImpVeh->valor("NExp").toInt();
  ModImpVeh::ClienteModelo = GImpVeh->valor("CodCli").toInt();
  ModImpVeh::MatriculaModelo = GImpVeh->valor("Matricula").toString().trimmed();
  ModImpVeh::LanzaModelo(QStringLiteral("T03Ourense"));
}

bool FrmListImpVeh::eventFilter(QObject* o, QEvent* e) {
  if (o == GImpVeh && e->type() == QEvent::FocusIn) lblMensa->setText(GImpVeh->toolTip());
  if (o == txtFFin && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      CargaLista();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void FrmListImpVeh::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

FrmListImpVeh* FrmListImpVeh::Abre() {
  static QPointer<FrmListImpVeh> ventana;
  return Mutilidades::VentanaUnica(ventana, nullptr);
}

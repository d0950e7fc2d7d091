#include "traffic/vehicledata/FrmItvCaduc.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "output/MICrystal.h"
#include "traffic/vehicledata/VentanaListado.h"
#include "traffic/vehicledata/ListadosVehiculos.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

FrmItvCaduc::FrmItvCaduc(int numExp, const QDate& fecExp, QWidget* parent) : QDialog(parent) {
  setObjectName("FrmItvCaduc");
  setWindowTitle("Listado ITV caducadas");
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel("Itv caducadas", this);
  cab->setObjectName("Lblcabe");
  cab->setStyleSheet("font-weight: bold;");
  v->addWidget(cab);
  v->addWidget(new QLabel("Listado transferencias ITV caducadas", this));
  auto* g = new QGridLayout;
  const char* expedientes[2] = {"Expediente inicial...", "Expediente. final..."};
  for (int i = 0; i < 2; ++i) {
    txtExp[i] = new TnControl::txtLetras(this);
    txtExp[i]->setObjectName(QString("txtExp_%1").arg(i));
    txtExp[i]->setAlignment(Qt::AlignRight);
    txtExp[i]->installEventFilter(this);
    g->addWidget(new QLabel(expedientes[i], this), i, 0);
    g->addWidget(txtExp[i], i, 1);
  }
  const char* fechas[3] = {"Fecha inicial............", "Fecha final.............", "Fecha documento..."};
  for (int i = 0; i < 3; ++i) {
    Txtfec[i] = new TnControl::txtFec(this);
    Txtfec[i]->setObjectName(QString("Txtfec_%1").arg(i));
    g->addWidget(new QLabel(fechas[i], this), 2 + i, 0);
    g->addWidget(Txtfec[i], 2 + i, 1);
  }
  v->addLayout(g);
  const auto botones = ListadosVehiculos::FilaBotones(this, [this](bool preliminar) { ImprimeListado(preliminar); });
  CmdAceptar = botones.pantalla;
  cmdImprimir = botones.impresora;
  Cmdsalir = botones.salir;
  v->addLayout(botones.fila);
  Comun05::PintaFormulario(this, QStringLiteral("G"));
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
  txtExp[0]->setText(numExp != 0 ? QString::number(numExp) : QStringLiteral("1"));
  txtExp[1]->setText(numExp != 0 ? QString::number(numExp) : QStringLiteral("9999999"));
  const QDate f = fecExp.isValid() ? fecExp : QDate::currentDate();
  for (auto* t : Txtfec) t->setValue(f);
  HabilitaFechaDocumento();
}

void FrmItvCaduc::HabilitaFechaDocumento() {
  Txtfec[2]->setEnabled(txtExp[0]->text() == txtExp[1]->text());
}

bool FrmItvCaduc::ImprimeListado(bool preliminar) {
  bool ok0 = false, ok1 = false;
  const int expIni = txtExp[0]->text().trimmed().toInt(&ok0);
  const int expFin = txtExp[1]->text().trimmed().toInt(&ok1);
  if (!ok0 || !ok1) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El número de expediente debe ser un número entero."), 16);
    txtExp[ok0 ? 1 : 0]->setFocus();
    return false;
  }
  const QDate fIni = TnControl::txtFec::leeFecha(Txtfec[0]->text());
  const QDate fFin = TnControl::txtFec::leeFecha(Txtfec[1]->text());
  if (!fIni.isValid() || !fFin.isValid()) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("Las fechas inicial y final deben ser fechas válidas."), 16);
    Txtfec[fIni.isValid() ? 1 : 0]->setFocus();
    return false;
  }
  const QDate documento = Txtfec[2]->isEnabled() ? TnControl::txtFec::leeFecha(Txtfec[2]->text()) : QDate();
  try {
    ListadosVehiculos::CreaTablaItvCad(MMain::ConexionBDEmpresa(), expIni, expFin, fIni, fFin, documento);
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(QString::number(e.number()) + " " + db::UserText(e), 16);
    return false;
  }
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  return MICrystal::ImprimeInforme(ListadosVehiculos::TablaItvCad(), MMain::ConexionBDEmpresa(),
                                   "LTransfItvCad.rpt", preliminar, this, {}, false, {}, {}, {}, 1);
}

bool FrmItvCaduc::eventFilter(QObject* o, QEvent* e) {
  if ((o == txtExp[0] || o == txtExp[1]) && e->type() == QEvent::FocusOut) HabilitaFechaDocumento();
  return QDialog::eventFilter(o, e);
}

void FrmItvCaduc::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

FrmItvCaduc* FrmItvCaduc::Abre(int numExp, const QDate& fecExp) {
  static QPointer<FrmItvCaduc> ventana;
  return Mutilidades::VentanaUnica(ventana, nullptr, numExp, fecExp);
}

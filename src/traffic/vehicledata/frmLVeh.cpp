#include "traffic/vehicledata/frmLVeh.h"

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
#include "ui/pickers/ElegirCodigos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

frmLVeh::frmLVeh(QWidget* parent) : QDialog(parent) {
  setObjectName("frmLVeh");
  setWindowTitle(QString::fromUtf8("Relación de Transferencias de Vehículos."));
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel(QString::fromUtf8("Listado de la relación de transferencias de vehículos"), this);
  cab->setObjectName("Lblcabe");
  cab->setStyleSheet("font-weight: bold;");
  v->addWidget(cab);
  v->addWidget(new QLabel(QString::fromUtf8("Relación trasferencias vehículos"), this));
  auto* g = new QGridLayout;
  TIni = new TnControl::txtLetras(this);
  TIni->setObjectName("TIni");
  TIni->setMaxLength(8);
  TIni->setToolTip("Colab. Inicial. En Blanco -> Elegir");
  TFin = new TnControl::txtLetras(this);
  TFin->setObjectName("TFin");
  TFin->setMaxLength(8);
  TFin->setToolTip("Colab. Final. En Blanco -> Elegir");
  FIni = new TnControl::txtFec(this);
  FIni->setObjectName("FIni");
  FIni->setToolTip("Fecha Inicial");
  FFin = new TnControl::txtFec(this);
  FFin->setObjectName("FFin");
  FFin->setToolTip("Fecha Final");
  for (QWidget* w : {static_cast<QWidget*>(TIni), static_cast<QWidget*>(TFin), static_cast<QWidget*>(FIni)})
    w->installEventFilter(this);
  g->addWidget(new QLabel("Colaborador Inicial.....", this), 0, 0);
  g->addWidget(TIni, 0, 1);
  g->addWidget(new QLabel("Colaborador Final.......", this), 1, 0);
  g->addWidget(TFin, 1, 1);
  g->addWidget(new QLabel("Fecha Inicial................", this), 2, 0);
  g->addWidget(FIni, 2, 1);
  g->addWidget(new QLabel("Fecha Final.................", this), 3, 0);
  g->addWidget(FFin, 3, 1);
  v->addLayout(g);
  const auto botones = ListadosVehiculos::FilaBotones(this, [this](bool preliminar) { ImprimeListado(preliminar); });
  CmdAceptar = botones.pantalla;
  cmdImprimir = botones.impresora;
  Cmdsalir = botones.salir;
  v->addLayout(botones.fila);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
  TIni->setText("1");
  TFin->setText("999999");
  FIni->setValue(QDate::currentDate());
  FFin->setValue(QDate(QDate::currentDate().year(), 12, 31));
}

bool frmLVeh::ValidaDatos(int campo, bool todo) {
  auto valida = [](TnControl::txtLetras* t) {
    const QString texto = t->text().trimmed();
    if (texto.isEmpty() || !ElegirCodigos::EsNumerico(texto)) {
      QString codigo = texto;
      t->setText(ComunF::EligeColaborador(codigo, t, false, {}));
    }
    bool numero = false;
    t->text().trimmed().toInt(&numero);
    if (!numero) t->clear();
    if (t->text().trimmed().isEmpty()) {
      t->setFocus();
      return false;
    }
    return true;
  };
  if ((campo == 1 || todo) && !valida(TIni)) return false;
  if ((campo == 2 || todo) && !valida(TFin)) return false;
  if (!todo) return true;
  if (TIni->text().trimmed().toInt() > TFin->text().trimmed().toInt()) {
    ModMsgBox::MuestraMensaje("El Nº de Colaborador final Es Inferior al Colaborador Inicial", 64);
    TFin->clear();
    TFin->setFocus();
    return false;
  }
  const QDate ini = TnControl::txtFec::leeFecha(FIni->text());
  const QDate fin = TnControl::txtFec::leeFecha(FFin->text());
  if ((fin.isValid() ? fin : QDate(1899, 12, 30)) < (ini.isValid() ? ini : QDate(1899, 12, 30))) {
    ModMsgBox::MuestraMensaje("La Fecha Inicial no puede ser superior a la Final", 64);
    FIni->setFocus();
    return false;
  }
  // Without a start date every transfer of the past would be listed.
  if (!ini.isValid()) {
    ModMsgBox::MuestraMensaje("Indique la Fecha Inicial del listado", 64);
    FIni->setFocus();
    return false;
  }
  return true;
}

bool frmLVeh::ImprimeListado(bool preliminar) {
  if (!ValidaDatos(1, true)) return false;
  TIni->setFocus();
  const QDate ini = TnControl::txtFec::leeFecha(FIni->text());
  const QDate fin = TnControl::txtFec::leeFecha(FFin->text());
  try {
    ListadosVehiculos::CreaTablaLVeh(MMain::ConexionBDEmpresa(), ini, fin.isValid() ? fin : ini,
                                     TIni->text().trimmed().toInt(), TFin->text().trimmed().toInt());
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
    return false;
  }
  if (preliminar) Desactiva = false;
  auto& n = MICrystal::NombresFormulas;
  auto& val = MICrystal::ValoresFormulas;
  n.reset();
  val.reset();
  TorRCom::AnadeAVector(n, "empresa");
  TorRCom::AnadeAVector(val, QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa30.leftJustified(30, ' ', true));
  TorRCom::AnadeAVector(n, "MesIni");
  TorRCom::AnadeAVector(val, ini.toString("MM"));
  TorRCom::AnadeAVector(n, "MesfIn");
  TorRCom::AnadeAVector(val, fin.isValid() ? fin.toString("MM") : QString());
  return MICrystal::ImprimeInforme(ListadosVehiculos::TablaLVeh(), MMain::ConexionBDEmpresa(), "LVehGesSql.rpt",
                                   preliminar, this, {}, false, {}, {}, {}, 1);
}

bool frmLVeh::eventFilter(QObject* o, QEvent* e) {
  if (o == FIni && e->type() == QEvent::FocusIn && FIni->text().trimmed().isEmpty())
    FIni->setValue(QDate::currentDate());
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && (o == TIni || o == TFin)) {
      if (ValidaDatos(o == TIni ? 1 : 2, false)) focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmLVeh::keyPressEvent(QKeyEvent* e) {
  if (!ListadosVehiculos::TeclaVentana(this, e)) QDialog::keyPressEvent(e);
}

frmLVeh* frmLVeh::Abre() {
  static QPointer<frmLVeh> ventana;
  return Mutilidades::VentanaUnica(ventana, nullptr);
}

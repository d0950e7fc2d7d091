#include "traffic/vehicledata/frmLVisados.h"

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

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmLVisados::frmLVisados(QWidget* parent) : QDialog(parent) {
  setObjectName("frmLVisados");
  setWindowTitle("Listado de Visados");
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel("Listado de visados", this);
  cab->setObjectName("Lblcabe");
  cab->setStyleSheet("font-weight: bold;");
  v->addWidget(cab);
  auto* g = new QGridLayout;
  const char* etiquetas[4] = {"Cliente Inicial.......", "Cliente Final......", "Agente Inicial.......",
                              "Agente Final......"};
  for (int i = 0; i < 4; ++i) {
    txtCliAge[i] = new TnControl::txtLetras(this);
    txtCliAge[i]->setObjectName(QString("txtCliAge_%1").arg(i));
    txtCliAge[i]->setMaxLength(6);
    txtCliAge[i]->installEventFilter(this);
    g->addWidget(new QLabel(etiquetas[i], this), i / 2, (i % 2) * 2);
    g->addWidget(txtCliAge[i], i / 2, (i % 2) * 2 + 1);
  }
  const char* fechas[2] = {"Fecha Inicial.........", "Fecha Final........"};
  for (int i = 0; i < 2; ++i) {
    Txtfec[i] = new TnControl::txtFec(this);
    Txtfec[i]->setObjectName(QString("Txtfec_%1").arg(i));
    g->addWidget(new QLabel(fechas[i], this), 2, i * 2);
    g->addWidget(Txtfec[i], 2, i * 2 + 1);
  }
  txtGesIni = new TnControl::txtLetras(this);
  txtGesIni->setObjectName("txtGesIni");
  txtGesIni->setMaxLength(3);
  txtGesFin = new TnControl::txtLetras(this);
  txtGesFin->setObjectName("txtGesFin");
  txtGesFin->setMaxLength(3);
  txtGesIni->installEventFilter(this);
  txtGesFin->installEventFilter(this);
  g->addWidget(new QLabel(QString::fromUtf8("Gestión Inicial......"), this), 3, 0);
  g->addWidget(txtGesIni, 3, 1);
  g->addWidget(new QLabel(QString::fromUtf8("Gestión Final......"), this), 3, 2);
  g->addWidget(txtGesFin, 3, 3);
  v->addLayout(g);
  auto* grupo = new QButtonGroup(this);
  OptFecha[0] = new QRadioButton("Control Fecha &Caducidad Visado", this);
  OptFecha[1] = new QRadioButton("Control  por  Fecha &Baja  Visado ", this);
  for (int i = 0; i < 2; ++i) {
    OptFecha[i]->setObjectName(QString("OptFecha_%1").arg(i));
    OptFecha[i]->installEventFilter(this);
    grupo->addButton(OptFecha[i]);
    v->addWidget(OptFecha[i]);
  }
  chkAgr = new QCheckBox("Agrupar por &Agente....", this);
  chkAgr->setObjectName("chkAgr");
  v->addWidget(chkAgr);
  const auto botones = ListadosVehiculos::FilaBotones(this, [this](bool preliminar) { GeneraListado(preliminar); });
  CmdAceptar = botones.pantalla;
  cmdImprimir = botones.impresora;
  Cmdsalir = botones.salir;
  v->addLayout(botones.fila);
  Comun05::PintaFormulario(this, QStringLiteral("G"));
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
  ValoresIniciales();
}

void frmLVisados::ValoresIniciales() {
  const int ano = MMain::Ejercicio.toInt();
  txtCliAge[0]->setText("1");
  txtCliAge[1]->setText("999999");
  txtCliAge[2]->setText("1");
  txtCliAge[3]->setText("999999");
  Txtfec[0]->setValue(QDate(ano, 1, 1));
  Txtfec[1]->setValue(QDate(ano, 12, 31));
  txtGesIni->setText("1");
  txtGesFin->setText("999");
}

bool frmLVisados::ValidaDatos(int campo, bool todo) {
  auto numero = [](const QString& t) {
    bool ok = false;
    t.trimmed().toInt(&ok);
    return ok;
  };
  // A box left empty, or with no code after its picker, is refused.
  auto queda = [&](TnControl::txtLetras* t) {
    if (!numero(t->text())) t->clear();
    if (t->text().trimmed().isEmpty()) {
      t->setFocus();
      return false;
    }
    return true;
  };
  for (int i = 0; i < 4; ++i) {
    if (campo != i && !todo) continue;
    auto* t = txtCliAge[i];
    if (t->text().trimmed().isEmpty() || !ElegirCodigos::EsNumerico(t->text())) {
      QString codigo = t->text().trimmed();
      const QString r = i < 2 ? ComunF::EligeCliente(codigo, t, false, {}, {}, false, {})
                              : ComunF::EligeColaborador(codigo, t, false, {});
      t->setText(r == "-1" ? QString() : r);
    }
    if (!queda(t)) return false;
  }
  for (int i = 4; i < 6; ++i) {
    if (campo != i && !todo) continue;
    auto* t = i == 4 ? txtGesIni : txtGesFin;
    if (t->text().trimmed().isEmpty() || !ElegirCodigos::EsNumerico(t->text())) {
      std::uint8_t tipo = 0;
      const QString r = ComunF::EligeGestion(t, false, tipo, false, false);
      t->setText(r == "-1" ? QString() : r);
    }
    if (!queda(t)) return false;
  }
  if (!todo) return true;
  auto v = [](TnControl::txtLetras* t) { return t->text().trimmed().toInt(); };
  if (v(txtCliAge[1]) < v(txtCliAge[0])) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El Código de Cliente final debe ser superior al del Cliente Inicial"), 64);
    txtCliAge[0]->setFocus();
    return false;
  }
  if (v(txtCliAge[3]) < v(txtCliAge[2])) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El Código de Cliente final debe ser superior al del Cliente Inicial"), 64);
    txtCliAge[2]->setFocus();
    return false;
  }
  const QDate ini = TnControl::txtFec::leeFecha(Txtfec[0]->text());
  const QDate fin = TnControl::txtFec::leeFecha(Txtfec[1]->text());
  if (!ini.isValid() || !fin.isValid() || ini > fin) {
    ModMsgBox::MuestraMensaje("La fecha final debe ser superior a la fecha Inicial", 64);
    Txtfec[0]->setFocus();
    return false;
  }
  if (v(txtGesFin) < v(txtGesIni)) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El Código de la Gestión final debe ser superior al de la Gestión Inicial"),
                              64);
    txtGesIni->setFocus();
    return false;
  }
  return true;
}

bool frmLVisados::GeneraListado(bool preliminar) {
  if (!ValidaDatos(0, true)) return false;
  ListadosVehiculos::RangoVisados r;
  r.cliIni = txtCliAge[0]->text().trimmed().toInt();
  r.cliFin = txtCliAge[1]->text().trimmed().toInt();
  r.ageIni = txtCliAge[2]->text().trimmed().toInt();
  r.ageFin = txtCliAge[3]->text().trimmed().toInt();
  r.fIni = TnControl::txtFec::leeFecha(Txtfec[0]->text());
  r.fFin = TnControl::txtFec::leeFecha(Txtfec[1]->text());
  r.gesIni = txtGesIni->text().trimmed().toInt();
  r.gesFin = txtGesFin->text().trimmed().toInt();
  r.porCaducidad = OptFecha[0]->isChecked();
  auto& bd = MMain::ConexionBDEmpresa();
  bool filas = false;
  try {
    ListadosVehiculos::CreaTablaLVisado(bd, r);
    filas = bd.query("SELECT COUNT(*) FROM " + ListadosVehiculos::TablaLVisado())->value(0).toInt() > 0;
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("No se ha podido preparar el listado de visados: ") + db::UserText(e),
                              16);
    return false;
  }
  txtCliAge[0]->setFocus();
  if (!filas) {
    ModMsgBox::MuestraMensaje("No existen datos para listar en el rango seleccionado.", 64);
    return false;
  }
  if (preliminar) Desactiva = false;
  auto& n = MICrystal::NombresFormulas;
  auto& val = MICrystal::ValoresFormulas;
  n.reset();
  val.reset();
  TorRCom::AnadeAVector(n, "Empresa");
  TorRCom::AnadeAVector(val, QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa30.leftJustified(30, ' ', true));
  TorRCom::AnadeAVector(n, "FInicio");
  TorRCom::AnadeAVector(val, Txtfec[0]->text());
  TorRCom::AnadeAVector(n, "FFIn");
  TorRCom::AnadeAVector(val, Txtfec[1]->text());
  const bool ok = MICrystal::ImprimeInforme(ListadosVehiculos::TablaLVisado(), bd,
                                            ListadosVehiculos::InformeVisados(r.porCaducidad, chkAgr->isChecked()),
                                            preliminar, this, {}, false, {}, {}, {}, 1);
  ValoresIniciales();
  return ok;
}

bool frmLVisados::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      for (int i = 0; i < 4; ++i)
        if (o == txtCliAge[i]) {
          if (ValidaDatos(i, false)) focusNextChild();
          return true;
        }
      if (o == txtGesIni || o == txtGesFin) {
        if (ValidaDatos(o == txtGesIni ? 4 : 5, false)) focusNextChild();
        return true;
      }
      if (o == OptFecha[0] || o == OptFecha[1]) {
        focusNextChild();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmLVisados::keyPressEvent(QKeyEvent* e) {
  if (!ListadosVehiculos::TeclaVentana(this, e)) QDialog::keyPressEvent(e);
}

frmLVisados* frmLVisados::Abre() {
  static QPointer<frmLVisados> ventana;
  return Mutilidades::VentanaUnica(ventana, nullptr);
}

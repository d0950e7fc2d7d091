#include "invoicing/charges/FrmLCobros.h"

#include "foundation/Estado.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

FrmLCobros* FrmLCobros::Abre(QWidget* parent) {
  static QPointer<FrmLCobros> unica;
  if (!unica) {
    unica = new FrmLCobros(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  Mutilidades::TraeAlFrente(unica);
  return unica;
}

FrmLCobros::FrmLCobros(QWidget* parent) : listados::VentanaListado(parent) {
  setObjectName("FrmLCobros");
  setWindowTitle(QString::fromUtf8("Listado de Previsión de Cobros"));
  auto* v = new QVBoxLayout(this);
  auto* per = new QGroupBox("Periodicidad", this);
  auto* gp = new QGridLayout(per);
  const char* rot[] = {"Todos", "Mensuales", "Bimensuales", "Trimestrales", "Cuatrimestrales", "Semestrales", "Anuales"};
  for (int i = 0; i < 7; ++i) {
    ChkPer[std::size_t(i)] = new QCheckBox(rot[i], per);
    ChkPer[std::size_t(i)]->setObjectName(QString("ChkPer_%1").arg(i));
    gp->addWidget(ChkPer[std::size_t(i)], i / 4, i % 4);
  }
  connect(ChkPer[0], &QCheckBox::clicked, this, [this](bool b) {
    if (b)
      for (int i = 1; i < 7; ++i) ChkPer[std::size_t(i)]->setChecked(true);
  });
  for (int i = 1; i < 7; ++i)
    connect(ChkPer[std::size_t(i)], &QCheckBox::clicked, this, [this](bool b) {
      if (!b) ChkPer[0]->setChecked(false);
    });
  v->addWidget(per);
  auto* g = new QGridLayout;
  int f = 0;
  Txtmes = new QSpinBox(this);
  Txtmes->setObjectName("Txtmes");
  Txtmes->setRange(0, 12);
  Label5 = new QLabel(this);
  Label5->setObjectName("Label5");
  connect(Txtmes, &QSpinBox::valueChanged, this, [this](int m) {
    Label5->setText(m == 0 ? QString::fromUtf8("Todo el año") : QLocale(QLocale::Spanish).standaloneMonthName(m).toUpper());
  });
  g->addWidget(new QLabel("Mes a listar", this), f, 0);
  g->addWidget(Txtmes, f, 1);
  g->addWidget(Label5, f++, 2);
  txtDRef = new QSpinBox(this);
  txtDRef->setObjectName("txtDRef");
  txtDRef->setRange(0, 31);
  txtDRef->setToolTip("0 -> Duderear todo el mes, ó el día que esten asignados");
  g->addWidget(new QLabel(QString::fromUtf8("Día Referencia"), this), f, 0);
  g->addWidget(txtDRef, f++, 1);
  ChkTodos = new QCheckBox("&Todos los Conceptos", this);
  ChkTodos->setObjectName("ChkTodos");
  Cmbcon = new QComboBox(this);
  Cmbcon->setObjectName("Cmbcon");
  Cmbcon->setToolTip(QString::fromUtf8("Deshabilite la casilla de Todos los conceptos si quiere listar un concepto en "
                                       "concreto. "));
  auto rs = MMain::ConexionBDEmpresa().query(QString("SELECT con_des FROM conceptos ORDER BY ") +
                                             (MMain::OpcionDirCon ? "con_cod" : "con_des"));
  for (; !rs->eof(); rs->moveNext()) Cmbcon->addItem(rs->value(0).toString().trimmed());
  g->addWidget(ChkTodos, f++, 0, 1, 3);
  g->addWidget(new QLabel("Concepto...", this), f, 0);
  g->addWidget(Cmbcon, f++, 1, 1, 2);
  Chksaca = new QCheckBox("Sacar conceptos asignados sin cuota en el periodo", this);
  Chksaca->setObjectName("Chksaca");
  ChksacaCli = new QCheckBox("Sacar clientes de baja", this);
  ChksacaCli->setObjectName("ChksacaCli");
  chkTot = new QCheckBox(QString::fromUtf8("Sólo I&mprimir Totales"), this);
  chkTot->setObjectName("chkTot");
  chkDuplicados = new QCheckBox("Mostrar campos repetidos", this);
  chkDuplicados->setObjectName("chkDuplicados");
  for (QCheckBox* c : {Chksaca, ChksacaCli, chkTot, chkDuplicados}) g->addWidget(c, f++, 0, 1, 3);
  connect(ChkTodos, &QCheckBox::toggled, this, [this](bool b) {
    Cmbcon->setEnabled(!b);
    Cmbcon->setCurrentIndex(b ? -1 : 0);
    if (b) Chksaca->setChecked(false);
    Chksaca->setEnabled(!b);
  });
  const char* rc[] = {"Cliente Inicial:", "Cliente Final.:"};
  const char* ra[] = {"Agente Inicial:", "Agente Final:"};
  for (int i = 0; i < 2; ++i) {
    Txtcli[std::size_t(i)] = new QLineEdit(this);
    Txtcli[std::size_t(i)]->setObjectName(QString("Txtcli_%1").arg(i));
    TxtAge[std::size_t(i)] = new QLineEdit(this);
    TxtAge[std::size_t(i)]->setObjectName(QString("TxtAge_%1").arg(i));
    g->addWidget(new QLabel(rc[i], this), f, 0);
    g->addWidget(Txtcli[std::size_t(i)], f, 1);
    g->addWidget(new QLabel(ra[i], this), f, 2);
    g->addWidget(TxtAge[std::size_t(i)], f++, 3);
  }
  chkTornal = new QCheckBox("Listado Tornal", this);
  chkTornal->setObjectName("chkTornal");
  chkTornal->setVisible(MMain::OpcionDirCon);
  lblIni = new QLabel("NO Limpiar campos", this);
  lblIni->setObjectName("lblIni");
  lblIni->hide();
  g->addWidget(chkTornal, f, 0);
  g->addWidget(lblIni, f++, 1);
  v->addLayout(g);
  auto* fila = FilaBotones({}, [this](bool p) { HacerListado(p); });
  Cmdcombinar = Boton(fila, "Cmdcombinar", "&Combinar", {}, [this] { Combinar(); });
  findChild<QPushButton*>("Cmdaceptar")->setText("&Pantalla");
  findChild<QPushButton*>("cmdImprimir")->setText("&Impresora");
  v->addLayout(fila);
  ValoresIniciales();
}

void FrmLCobros::ValoresIniciales() {
  Txtcli[0]->setText("1");
  Txtcli[1]->setText("999999");
  TxtAge[0]->setText("0");
  TxtAge[1]->setText("999999");
  Txtmes->setValue(QDate::currentDate().month());
  Cmdcombinar->setVisible(MMain::OpcionDirCon);
  ChkTodos->setChecked(true);
  for (QCheckBox* c : ChkPer) c->setChecked(true);
  ChkTodos->setEnabled(Cmbcon->count() > 0);
  Cmbcon->setEnabled(false);
}

LCobros::Opciones FrmLCobros::Recoge() const {
  LCobros::Opciones o;
  for (std::size_t i = 0; i < 7; ++i) o.per[i] = ChkPer[i]->isChecked();
  o.mes = Txtmes->value();
  o.dia = txtDRef->value();
  o.todos = ChkTodos->isChecked();
  o.concepto = o.todos ? QString() : Cmbcon->currentText().trimmed();
  o.saca = Chksaca->isChecked();
  o.sacaCli = ChksacaCli->isChecked();
  for (std::size_t i = 0; i < 2; ++i) {
    o.cli[i] = listados::Numero(Txtcli[i]->text()).value_or(i ? 999999 : 1);
    o.age[i] = listados::Numero(TxtAge[i]->text()).value_or(i ? 999999 : 0);
  }
  return o;
}

bool FrmLCobros::HacerListado(bool preliminar) {
  // A client or agent bound typed without Enter must still be a number.
  std::array<std::int32_t, 2> c{}, a{};
  std::array<QString, 2> tc{Txtcli[0]->text(), Txtcli[1]->text()}, ta{TxtAge[0]->text(), TxtAge[1]->text()};
  if (!listados::LeeLimites({{"Cliente", &tc, &c}, {"Agente", &ta, &a}})) return false;
  const bool ok = LCobros::Imprime(Recoge(), preliminar, chkTot->isChecked(), chkDuplicados->isChecked(), this);
  Txtcli[0]->setFocus();
  if (lblIni->isHidden() && !chkTornal->isChecked()) ValoresIniciales();
  return ok;
}

long long FrmLCobros::Combinar() {
  ChkPer[0]->setChecked(false);
  ChkPer[1]->setChecked(false);
  Desactiva = false;
  return LCobros::CreaFusion(Recoge());
}

void FrmLCobros::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F12) lblIni->setVisible(lblIni->isHidden());
  listados::VentanaListado::keyReleaseEvent(e);
}

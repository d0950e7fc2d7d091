#include "invoicing/charges/VentanasListadosCargos.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QDateEdit* fecha(QWidget* padre, const QString& nombre) {
  auto* d = new QDateEdit(padre);
  d->setObjectName(nombre);
  d->setDisplayFormat("dd/MM/yyyy");
  d->setCalendarPopup(true);
  return d;
}

QLineEdit* texto(QWidget* padre, const QString& nombre) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(nombre);
  return e;
}

}  // namespace

// ---- fees of concepts 1 to 5 ---------------------------------------------------

frmImpCliTor* frmImpCliTor::Abre(QWidget* parent) {
  static QPointer<frmImpCliTor> p;
  return Mutilidades::VentanaUnica(p, parent);
}

frmImpCliTor::frmImpCliTor(QWidget* parent) : listados::VentanaListado(parent) {
  setObjectName("frmImpCliTor");
  setWindowTitle("Listado importes asignados a clientes.");
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  const char* et[] = {"Cliente Inicial....", "Cliente Final......"};
  for (int i = 0; i < 2; ++i) {
    Txtcli[std::size_t(i)] = texto(this, QString("Txtcli_%1").arg(i));
    g->addWidget(new QLabel(et[i], this), i, 0);
    g->addWidget(Txtcli[std::size_t(i)], i, 1);
  }
  Txtfec = fecha(this, "Txtfec");
  Txtfec->setToolTip("Fecha Inicial");
  g->addWidget(new QLabel("Fecha Control ...", this), 2, 0);
  g->addWidget(Txtfec, 2, 1);
  v->addWidget(new QLabel(" Rangos Consulta ", this));
  v->addLayout(g);
  auto* fila = FilaBotones({}, [this](bool p) { HacerListado(p); });
  v->addLayout(fila);
  findChild<QPushButton*>("Cmdaceptar")->setText("&Pantalla");
  findChild<QPushButton*>("cmdImprimir")->setText("&Impresora");
  ValoresIniciales();
}

void frmImpCliTor::ValoresIniciales() {
  Txtcli[0]->setText("1");
  Txtcli[1]->setText("999999");
  Txtfec->setDate(TorRCom::UltimoDiaMes(QDate::currentDate()));
}

bool frmImpCliTor::HacerListado(bool preliminar) {
  std::array<std::int32_t, 2> c{};
  std::array<QString, 2> t{Txtcli[0]->text(), Txtcli[1]->text()};
  if (!listados::LeeLimites({{"Cliente", &t, &c}})) return false;
  Txtcli[0]->setFocus();
  const bool ok = ImpCliTor::Imprime(c[0], c[1], Txtfec->date(), preliminar, this);
  ValoresIniciales();
  return ok;
}

// ---- clients by periodic concept -------------------------------------------------

FrmTnLisCon* FrmTnLisCon::Abre(QWidget* parent) {
  static QPointer<FrmTnLisCon> p;
  return Mutilidades::VentanaUnica(p, parent);
}

FrmTnLisCon::FrmTnLisCon(QWidget* parent) : listados::VentanaListado(parent) {
  setObjectName("FrmTnLisCon");
  setWindowTitle("Listado de conceptos asignados a Clientes.");
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel("Listado conceptos asignados a clientes", this));
  auto* g = new QGridLayout;
  int f = 0;
  const char* ec[] = {"Cliente Inicial..", "Cliente Final...."};
  const char* ea[] = {"Agente Inicial..", "Agente Final...."};
  for (int i = 0; i < 2; ++i) {
    Txtcli[std::size_t(i)] = texto(this, QString("Txtcli_%1").arg(i));
    Txtage[std::size_t(i)] = texto(this, QString("Txtage_%1").arg(i));
    g->addWidget(new QLabel(ec[i], this), f, 0);
    g->addWidget(Txtcli[std::size_t(i)], f, 1);
    g->addWidget(new QLabel(ea[i], this), f, 2);
    g->addWidget(Txtage[std::size_t(i)], f++, 3);
  }
  Cmbcon = new QComboBox(this);
  Cmbcon->setObjectName("Cmbcon");
  for (auto rs = MMain::ConexionBDEmpresa().query(
           "SELECT con_des FROM conceptos WHERE Con_cod >= 1 AND Con_cod <= 6 order by con_cod");
       !rs->eof(); rs->moveNext())
    Cmbcon->addItem(rs->value(0).toString().trimmed());
  ChkTodos = new QCheckBox("&Todos los Conceptos", this);
  ChkTodos->setObjectName("ChkTodos");
  connect(ChkTodos, &QCheckBox::toggled, this, [this](bool b) {
    Cmbcon->setEnabled(!b);
    Cmbcon->setCurrentIndex(b ? -1 : 0);
  });
  g->addWidget(new QLabel("Concepto:", this), f, 0);
  g->addWidget(Cmbcon, f, 1);
  g->addWidget(ChkTodos, f++, 2, 1, 2);
  Lstper = new QListWidget(this);
  Lstper->setObjectName("Lstper");
  Lstper->addItems({"   - Todos", QString::fromUtf8("M - Sólo Mensuales "), QString::fromUtf8("B - Sólo Bimensuales"),
                    QString::fromUtf8("T - Sólo Trimestrales "), QString::fromUtf8("C - Sólo Cuatrimestrales "),
                    QString::fromUtf8("S - Sólo Semestrales "), QString::fromUtf8("A - Sólo Anuales")});
  Lstper->setMaximumHeight(80);
  g->addWidget(new QLabel("Periodicidad:", this), f, 0);
  g->addWidget(Lstper, f++, 1, 1, 3);
  const char* op[] = {"F. Alta", "F. Baja", "Solo de alta actualmente"};
  g->addWidget(new QLabel("Rango fechas Por:", this), f, 0);
  for (int i = 0; i < 3; ++i) {
    OptPer[std::size_t(i)] = new QRadioButton(op[i], this);
    OptPer[std::size_t(i)]->setObjectName(QString("OptPer_%1").arg(i));
    g->addWidget(OptPer[std::size_t(i)], f, i + 1);
  }
  ++f;
  Txtfec[0] = fecha(this, "Txtfec_0");
  Txtfec[1] = fecha(this, "Txtfec_1");
  g->addWidget(new QLabel("Fec.Inicial.. ", this), f, 0);
  g->addWidget(Txtfec[0], f, 1);
  g->addWidget(new QLabel("Fec.Final....", this), f, 2);
  g->addWidget(Txtfec[1], f++, 3);
  auto* ord = new QWidget(this);
  auto* ho = new QHBoxLayout(ord);
  ho->setContentsMargins(0, 0, 0, 0);
  Optord[0] = new QRadioButton("Por Nombre", ord);
  Optord[1] = new QRadioButton(QString::fromUtf8("Por Código"), ord);
  Optord[0]->setObjectName("Optord_0");
  Optord[1]->setObjectName("Optord_1");
  ho->addWidget(Optord[0]);
  ho->addWidget(Optord[1]);
  g->addWidget(new QLabel("Ordenado Por:", this), f, 0);
  g->addWidget(ord, f, 1, 1, 2);
  chkAgrAge = new QCheckBox("Agrupar por Agente", this);
  chkAgrAge->setObjectName("chkAgrAge");
  g->addWidget(chkAgrAge, f++, 3);
  v->addLayout(g);
  v->addLayout(FilaBotones({}, [this](bool p) { HacerListado(p); }));
  findChild<QPushButton*>("Cmdaceptar")->setText("&Pantalla");
  findChild<QPushButton*>("cmdImprimir")->setText("&Impresora");
  ValoresIniciales();
}

void FrmTnLisCon::ValoresIniciales() {
  Txtcli[0]->setText("1");
  Txtcli[1]->setText("999999");
  Txtage[0]->setText("1");
  Txtage[1]->setText("999999");
  const int ejer = MMain::Ejercicio.toInt();
  Txtfec[0]->setDate(QDate(ejer, 1, 1));
  Txtfec[1]->setDate(QDate(ejer, 12, 31));
  OptPer[0]->setChecked(true);
  Lstper->setCurrentRow(0);
  chkAgrAge->setChecked(false);
  ChkTodos->setChecked(true);
  ChkTodos->setEnabled(Cmbcon->count() > 0);
  Optord[0]->setChecked(true);
  Cmbcon->setEnabled(false);
}

bool FrmTnLisCon::HacerListado(bool preliminar) {
  TnLisCon::Opciones o;
  o.todos = ChkTodos->isChecked();
  o.concepto = o.todos ? QString() : Cmbcon->currentText().trimmed();
  if (!o.todos && o.concepto.isEmpty()) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8(" Debe especificar el Concepto específico para el Listado"), 16);
    Cmbcon->setFocus();
    return false;
  }
  if (!Lstper->currentItem()) {
    ModMsgBox::MuestraMensaje("Debe especificar la periodicidad.", 16);
    Lstper->setFocus();
    return false;
  }
  o.per = Lstper->currentItem()->text().at(0);
  if (o.per == 'A') {
    o.mes = TnLisCon::PideMes();
    if (o.mes < 0) return false;
  }
  if (OptPer[0]->isChecked() && MMain::OpcionDirCon)
    SoloClientesNuevos = ModMsgBox::MuestraMensaje(QString::fromUtf8("¿Solo clientes nuevos?"), 36) == seam::Yes;
  std::array<QString, 2> tc{Txtcli[0]->text(), Txtcli[1]->text()}, ta{Txtage[0]->text(), Txtage[1]->text()};
  if (!listados::LeeLimites({{"Cliente", &tc, &o.cli}, {"Agente", &ta, &o.age}})) return false;
  o.porFecha = OptPer[1]->isChecked() ? 1 : OptPer[2]->isChecked() ? 2 : 0;
  o.fec = {Txtfec[0]->date(), Txtfec[1]->date()};
  o.porCodigo = Optord[1]->isChecked();
  o.agrupaAgente = chkAgrAge->isChecked();
  o.soloNuevos = SoloClientesNuevos;
  Txtcli[0]->setFocus();
  const bool ok = TnLisCon::Imprime(o, preliminar, this);
  ValoresIniciales();
  return ok;
}

// ---- client charges ----------------------------------------------------------------

frmLCarCli* frmLCarCli::Abre(const QString& tabla, QWidget* parent) {
  static QPointer<frmLCarCli> p;
  auto* w = Mutilidades::VentanaUnica(p, parent);
  w->Tabla = tabla;
  return w;
}

frmLCarCli::frmLCarCli(QWidget* parent) : listados::VentanaListado(parent) {
  setObjectName("frmLCarCli");
  setWindowTitle("Listado de Cargos a Clientes");
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  Option1[0] = new QRadioButton("Por Clientes", this);
  Option1[1] = new QRadioButton("Por Empleados", this);
  for (int i = 0; i < 2; ++i) {
    Option1[std::size_t(i)]->setObjectName(QString("Option1_%1").arg(i));
    g->addWidget(Option1[std::size_t(i)], 0, i);
  }
  Option1[0]->setChecked(true);
  for (int i = 0; i < 2; ++i) {
    lblCod[std::size_t(i)] = new QLabel(this);
    Txtcod[std::size_t(i)] = texto(this, QString("Txtcod_%1").arg(i));
    g->addWidget(lblCod[std::size_t(i)], i + 1, 0);
    g->addWidget(Txtcod[std::size_t(i)], i + 1, 1);
  }
  auto rotulos = [this](bool emp) {
    lblCod[0]->setText(emp ? "Empleado Inicial......" : "Cliente Inicial.......");
    lblCod[1]->setText(emp ? "Empleado Final........" : "Cliente Final.........");
  };
  rotulos(false);
  connect(Option1[1], &QRadioButton::toggled, this, rotulos);
  const char* ef[] = {"Fecha Inicial.........", "Fecha Final..........."};
  for (int i = 0; i < 2; ++i) {
    Txtfec[std::size_t(i)] = fecha(this, QString("Txtfec_%1").arg(i));
    g->addWidget(new QLabel(ef[i], this), i + 3, 0);
    g->addWidget(Txtfec[std::size_t(i)], i + 3, 1);
  }
  txtEstado = texto(this, "txtEstado");
  txtEstado->setMaxLength(1);
  txtEstado->setText("T");
  txtEstado->setToolTip("[T]-> Todos [S]-> Sin Duderear [N]-> No Duderear [F]-> Dudereados");
  g->addWidget(new QLabel("Estado................", this), 5, 0);
  g->addWidget(txtEstado, 5, 1);
  v->addLayout(g);
  v->addLayout(FilaBotones({}, [this](bool p) { HacerListado(p); }));
  ValoresIniciales();
}

void frmLCarCli::ValoresIniciales() {
  Txtcod[0]->setText("1");
  Txtcod[1]->setText("999999");
  const int y = QDate::currentDate().year();
  Txtfec[0]->setDate(QDate(y, 1, 1));
  Txtfec[1]->setDate(QDate(y, 12, 31));
}

bool frmLCarCli::ValidarCampos(int campo, bool todos) {
  const bool emp = Option1[1]->isChecked();
  for (int i = 0; i < 2; ++i) {
    if (!todos && campo != i) continue;
    QLineEdit* t = Txtcod[std::size_t(i)];
    if (!listados::Numero(t->text())) {
      QString c = t->text();
      t->setText(emp ? ComunF::EligeEmpleado(t, true) : ComunF::EligeCliente(c, t, false, {}, {}, true, {}));
      if (t->text().trimmed().isEmpty() || !listados::Numero(t->text())) {
        t->clear();
        t->setFocus();
        return false;
      }
    }
  }
  if (!todos) return true;
  const QString tipo = emp ? "empleado" : "cliente";
  if (listados::Numero(Txtcod[1]->text()).value_or(0) < listados::Numero(Txtcod[0]->text()).value_or(0)) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El Nº de ") + tipo + " final Es Inferior al " + tipo + " Inicial", 64);
    Txtcod[1]->setFocus();
    return false;
  }
  if (Txtfec[1]->date() < Txtfec[0]->date()) {
    ModMsgBox::MuestraMensaje("La Fecha Inicial no puede ser superior a la Final", 64);
    Txtfec[0]->setFocus();
    return false;
  }
  return true;
}

bool frmLCarCli::HacerListado(bool preliminar) {
  if (!ValidarCampos(1, true)) return false;
  bool ok = false;
  try {
    ok = LCarCliListado::Imprime(Option1[1]->isChecked(), Tabla, Txtfec[0]->date(), Txtfec[1]->date(),
                                 listados::Numero(Txtcod[0]->text()).value_or(1),
                                 listados::Numero(Txtcod[1]->text()).value_or(999999), txtEstado->text().trimmed(),
                                 preliminar, this);
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), 64);
  }
  ValoresIniciales();
  return ok;
}

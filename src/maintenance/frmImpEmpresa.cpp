#include "maintenance/frmImpEmpresa.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/dialogs/EscSuelta.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "startup/Permisos.h"
#include "ui/pickers/FElegir.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QCheckBox* caja(QWidget* padre, const char* nombre, const char* texto, const char* ayuda) {
  auto* c = new QCheckBox(QString::fromUtf8(texto), padre);
  c->setObjectName(nombre);
  c->setToolTip(QString::fromUtf8(ayuda));
  c->setChecked(true);
  return c;
}
}  // namespace

frmImpEmpresa::frmImpEmpresa(QWidget* parent) : QDialog(parent) {
  setObjectName("frmImpEmpresa");
  setWindowTitle(QStringLiteral("Importar Datos"));
  auto* v = new QVBoxLayout(this);
  auto* marco = new QGroupBox(QString::fromUtf8(" Datos de Importación"), this);
  auto* g = new QGridLayout(marco);
  txtEmp = new QLineEdit(marco);
  txtEmp->setObjectName("txtEmp");
  txtEmp->setMaxLength(4);
  txtEmp->setToolTip(QString::fromUtf8("Código de la Empresa [ Enter ] -> Elegir"));
  txtEmp->installEventFilter(this);
  g->addWidget(new QLabel(QStringLiteral("Empresa Origen .."), marco), 0, 0);
  g->addWidget(txtEmp, 0, 1);
  chkCli = caja(marco, "chkCli", "Clientes", "Traspasar datos de clientes");
  chkEmpleados = caja(marco, "chkEmpleados", "Empleados", "Traspasar datos de Empleados");
  ChkConce = caja(marco, "ChkConce", "Conceptos", "Traspasar Conceptos");
  chkConAsig = caja(marco, "chkConAsig", "Conceptos Asignados", "Traspasar Conceptos asignados a Clientes");
  chkGestiones = caja(marco, "chkGestiones", "Gestiones", "Traspasar Gestiones de expedientes");
  chkTarifa = caja(marco, "chkTarifa", "Tarifas", "Traspasar Tarifas de clientes.");
  int i = 0;
  for (QCheckBox* c : {chkCli, chkEmpleados, ChkConce, chkConAsig, chkGestiones, chkTarifa}) {
    g->addWidget(c, 1 + i / 2, i % 2);
    ++i;
  }
  v->addWidget(marco);
  auto* h = new QHBoxLayout;
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  Cmdcamb = new QPushButton(QStringLiteral("&Importar"), this);
  Cmdcamb->setObjectName("Cmdcamb");
  Cmdsalir = new QPushButton(QStringLiteral("&Salir"), this);
  Cmdsalir->setObjectName("Cmdsalir");
  for (QPushButton* b : {Cmdcamb, Cmdsalir}) b->setAutoDefault(false);
  h->addWidget(Lblmensa, 1);
  h->addWidget(Cmdcamb);
  h->addWidget(Cmdsalir);
  v->addLayout(h);
  for (QCheckBox* c : {ChkConce, chkCli, chkGestiones}) connect(c, &QCheckBox::clicked, this, &frmImpEmpresa::ActualizaCasillas);
  connect(Cmdcamb, &QPushButton::clicked, this, [this] {
    if (!ValidaDatos()) return;
    ImportaDatos();
    accept();
  });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
  ModPdf::TeclaAyuda(this);
  // Esc released anywhere in the window closes it.
  ui::EscSueltaCierra(this, [this] { reject(); });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  // Losing the activation, the window goes to the back.
  Mutilidades::AlFondoAlDesactivar(this);
}

ImpEmpresa::Grupos frmImpEmpresa::grupos() const {
  ImpEmpresa::Grupos g;
  g.clientes = chkCli->isChecked();
  g.empleados = chkEmpleados->isChecked();
  g.conceptos = ChkConce->isChecked();
  g.asignados = chkConAsig->isChecked();
  g.gestiones = chkGestiones->isChecked();
  g.tarifas = chkTarifa->isChecked();
  return g;
}

void frmImpEmpresa::ActualizaCasillas() {
  ImpEmpresa::Grupos g = grupos();
  const ImpEmpresa::Casillas c = ImpEmpresa::ActualizaCasillas(g);
  chkConAsig->setChecked(g.asignados);
  chkTarifa->setChecked(g.tarifas);
  chkConAsig->setEnabled(c.asignadosActiva);
  chkTarifa->setEnabled(c.tarifasActiva);
}

bool frmImpEmpresa::eventFilter(QObject* o, QEvent* e) {
  if (o == txtEmp && e->type() == QEvent::FocusIn) Lblmensa->setText(txtEmp->toolTip());
  if (o == txtEmp && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      bool numero = false;
      const int v = txtEmp->text().trimmed().toInt(&numero);
      if ((!numero || v == 0) && EligeEmpresaOrigen().isEmpty()) return true;
      chkCli->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

QString frmImpEmpresa::EligeEmpresaOrigen() {
  QString sql = "SELECT Emp_cod AS Código," + ComunF::NombreCompletoSql(QStringLiteral("Empresa"), QString()) +
                " FROM empresas " + ComunF::JoinDirConTipoSql(QStringLiteral("E"), QString()) + " ";
  bool numero = false;
  txtEmp->text().trimmed().toInt(&numero);
  if (!txtEmp->text().trimmed().isEmpty() && !numero)
    sql += "WHERE emp_nom LIKE " + db::quote(txtEmp->text().trimmed() + "%") + " ";
  // The companies denied to the user are not offered.
  sql += ModBDSql::FiltroPermisos(QStringLiteral("emp_cod"), true, true);
  txtEmp->clear();
  ComunF::AbreElegir(sql, txtEmp, MMain::ConexionEmpresas, 1, false, QString(), QStringLiteral("Selección de Empresas"),
                     QStringLiteral("D,I"));
  return txtEmp->text();
}

bool frmImpEmpresa::ValidaDatos() {
  const QString motivo = ImpEmpresa::CompruebaOrigen(txtEmp->text(), MMain::CodEmpresa);
  if (!motivo.isEmpty()) {
    ModMsgBox::MuestraMensaje(motivo, 64);
    txtEmp->setFocus();
    return false;
  }
  // A company denied to the user is no source either when typed.
  if (!ModBDSql::TieneAcceso(txtEmp->text().trimmed(), QStringLiteral("F"))) {
    txtEmp->setFocus();
    return false;
  }
  ActualizaCasillas();
  return true;
}

void frmImpEmpresa::ImportaDatos() {
  if (ModSQL::EstadoBaseDatosServidor("TnEmp" + txtEmp->text().trimmed(), MMain::ConexionEmpresa) !=
      ModSQL::EstadoBaseDatos::Existe) {
    ModMsgBox::MuestraMensaje(QStringLiteral("No existe la estructura de la empresa origen."), 64);
    return;
  }
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8("Se reemplazarán los datos de la empresa de destino.\r\n Desea "
                                                  "continuar de todas formas?"),
                                4 + 32) != seam::Yes)
    return;
  try {
    db::Connection empresa(MMain::ConexionEmpresa);
    if (ImpEmpresa::ImportaDatos(empresa, MMain::ConexionPrincipal(), MMain::CodEmpresa, txtEmp->text().trimmed().toInt(),
                                 grupos()) == ImpEmpresa::Fin::Ocupada)
      return;  // the guard has named the workstations in the way
  } catch (const db::Error&) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("La importación no se ha completado: no se ha cambiado ningún dato."), 48);
    return;
  }
  ModMsgBox::MuestraMensaje(QString::fromUtf8("Importación realizada correctamente."), 64);
}

void frmImpEmpresa::Abre() {
  frmImpEmpresa w;
  w.exec();
}

#include "casefiles/listings/frmEntregaDocu.h"

#include "foundation/Estado.h"
#include "invoicing/listings/MarcoListado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/dialogs/EscSuelta.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
const char* kAyudaRejilla = "[Enter o Dbl Click] marcar o desmarcar el expediente.";
}  // namespace

using casefiles::entrega::Campos;

frmEntregaDocu::frmEntregaDocu(QWidget* parent, const QDate& hoy) : QDialog(parent), l_(hoy) {
  // Esc released anywhere in the window leaves it, as its "Salir" does (a
  // line edit keeps the release for itself).
  ui::EscSueltaCierra(this, [this] { close(); });
  setObjectName("frmEntregaDocu");
  setWindowTitle(u("Entrega de documentación"));
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  auto texto = [this](const char* nombre, int largo, const QString& ayuda = {}) {
    auto* t = new TnControl::txtLetras(this);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    t->setToolTip(ayuda);
    t->installEventFilter(this);
    return t;
  };
  auto fecha = [this](const char* nombre, const QString& ayuda = {}) {
    auto* f = new TnControl::txtFec(this);
    f->setObjectName(nombre);
    f->setToolTip(ayuda);
    f->installEventFilter(this);
    return f;
  };
  txtColaborador = texto("txtColaborador", 8);
  txtNomColaborador = texto("txtNomColaborador", 100);
  txtNomColaborador->setReadOnly(true);
  txtExpeIni = texto("txtExpeIni", 9);
  txtExpeFin = texto("txtExpeFin", 9);
  txtFInicio = fecha("txtFInicio");
  txtFFin = fecha("txtFFin");
  g->addWidget(new QLabel("Colaborador", this), 0, 0);
  g->addWidget(txtColaborador, 0, 1);
  g->addWidget(new QLabel("Nombre:", this), 0, 2);
  g->addWidget(txtNomColaborador, 0, 3);
  g->addWidget(new QLabel(u("Nº Exp. desde"), this), 1, 0);
  g->addWidget(txtExpeIni, 1, 1);
  g->addWidget(new QLabel("hasta", this), 1, 2);
  g->addWidget(txtExpeFin, 1, 3);
  g->addWidget(new QLabel("Fecha desde", this), 2, 0);
  g->addWidget(txtFInicio, 2, 1);
  g->addWidget(new QLabel("hasta", this), 2, 2);
  g->addWidget(txtFFin, 2, 3);
  v->addLayout(g);
  auto* marco = new QGroupBox(u("  Entregado a   "), this);
  auto* mg = new QGridLayout(marco);
  txtNifEntrega = texto("txtNifEntrega", 15, u("N.I.F de quien recoge la documentación."));
  txtNomEntrega = texto("txtNomEntrega", 100, u("Nombre de quien recoge la documentación."));
  txtFEntrega = fecha("txtFEntrega", u("Fecha de Entrega de la documentación"));
  mg->addWidget(new QLabel("D.N.I. .:", marco), 0, 0);
  mg->addWidget(txtNifEntrega, 0, 1);
  mg->addWidget(new QLabel("Nombre:", marco), 0, 2);
  mg->addWidget(txtNomEntrega, 0, 3);
  mg->addWidget(new QLabel("Fecha entrega", marco), 1, 0);
  mg->addWidget(txtFEntrega, 1, 1);
  v->addWidget(marco);
  chkNotaEntrega = new TnControl::TnCheck(this);
  chkNotaEntrega->setObjectName("chkNotaEntrega");
  chkNotaEntrega->setText(u("Crear en notas del expediente resumen de la entrega"));
  v->addWidget(chkNotaEntrega);
  tdbgExp = listados::RejillaMarcas(this, "tdbgExp", {"NExp", "Fecha", "NIF", "Nombre", "Matricula", "Marca"}, this);
  tdbgExp->setToolTip(u(kAyudaRejilla));
  tdbgExp->horizontalHeader()->setStretchLastSection(true);
  tdbgExp->setColumnWidth(3, 260);
  connect(tdbgExp, &QTableWidget::cellDoubleClicked, this, [this] { MarcaActual(); });
  v->addWidget(tdbgExp, 1);
  auto* b = new QHBoxLayout;
  auto boton = [&](const char* nombre, const QString& rotulo) {
    auto* p = new TnControl::TnBoton(this);
    p->setObjectName(nombre);
    p->setText(rotulo);
    p->setAutoDefault(false);
    b->addWidget(p);
    return p;
  };
  cmdMarcar = boton("cmdMarcar", "Desmar&car todos");
  cmdMarcar->setCheckable(true);
  Cmdaceptar = boton("Cmdaceptar", "&Pantalla");
  cmdImprimir = boton("cmdImprimir", "&Impresora");
  cmdCorreos = boton("cmdCorreos", "&Fichero correos");
  Cmdsalir = boton("Cmdsalir", "&Salir");
  v->addLayout(b);
  Lblmensa = new TnControl::TnMensa(this);
  Lblmensa->setObjectName("Lblmensa");
  v->addWidget(Lblmensa);
  connect(cmdMarcar, &QPushButton::clicked, this, [this] { ClickMarcar(); });
  connect(Cmdaceptar, &QPushButton::clicked, this, [this] { RegistraEntrega(true); });
  connect(cmdImprimir, &QPushButton::clicked, this, [this] { RegistraEntrega(false); });
  connect(cmdCorreos, &QPushButton::clicked, this, [this] { GeneraEnvioCorreos(); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::close);
  ComunF12::AplicaEstiloFormulario(this);
  resize(760, 560);
  Muestra();
}

void frmEntregaDocu::Recoge() {
  Campos& c = l_.C();
  c.txtColaborador = txtColaborador->text();
  c.txtExpeIni = txtExpeIni->text();
  c.txtExpeFin = txtExpeFin->text();
  c.txtFInicio = txtFInicio->Value();
  c.txtFFin = txtFFin->Value();
  c.txtNifEntrega = txtNifEntrega->text();
  c.txtNomEntrega = txtNomEntrega->text();
  c.txtFEntrega = txtFEntrega->Value();
  c.chkNotaEntrega = chkNotaEntrega->isChecked();
  c.cmdMarcar = cmdMarcar->isChecked();
}

void frmEntregaDocu::Muestra() {
  const Campos& c = l_.C();
  txtColaborador->setText(c.txtColaborador);
  txtNomColaborador->setText(c.txtNomColaborador);
  txtExpeIni->setText(c.txtExpeIni);
  txtExpeFin->setText(c.txtExpeFin);
  txtFInicio->setValue(c.txtFInicio);
  txtFFin->setValue(c.txtFFin);
  txtNifEntrega->setText(c.txtNifEntrega);
  txtNomEntrega->setText(c.txtNomEntrega);
  txtNifEntrega->setEnabled(c.entregadoActivo);
  txtNomEntrega->setEnabled(c.entregadoActivo);
  txtFEntrega->setValue(c.txtFEntrega);
  chkNotaEntrega->setChecked(c.chkNotaEntrega);
  cmdMarcar->setChecked(c.cmdMarcar);
  cmdMarcar->setText(l_.RotuloMarcar());
  Cmdaceptar->setEnabled(c.Cmdaceptar);
  cmdImprimir->setEnabled(c.cmdImprimir);
  cmdCorreos->setEnabled(c.cmdCorreos);
}

void frmEntregaDocu::MuestraRejilla() {
  auto rs = MMain::ConexionBDEmpresa().query("SELECT NExp, Fecha, NIF, Cliente, Matricula, Marca FROM " +
                                             casefiles::entrega::Tabla() + " ORDER BY Fecha, NExp");
  listados::LlenaRejilla(tdbgExp, int(rs->recordCount()), [&](int i) {
    rs->setAbsolutePosition(i + 1);
    return QStringList{rs->value(0).toString(), rs->value(1).toDate().toString("dd/MM/yyyy"), rs->value(2).toString(),
                       rs->value(3).toString(), rs->value(4).toString(), QString::number(rs->value(5).toInt())};
  });
}

void frmEntregaDocu::error(const std::exception& e) { listados::ErrorBaseDatos(e); }

void frmEntregaDocu::ponFoco() {
  switch (l_.C().foco) {
    case Campos::Colaborador: txtColaborador->setFocus(); break;
    case Campos::ExpeIni: txtExpeIni->setFocus(); break;
    case Campos::FInicio: txtFInicio->setFocus(); break;
    case Campos::NifEntrega: txtNifEntrega->setFocus(); break;
    case Campos::FEntrega: txtFEntrega->setFocus(); break;
    default: break;
  }
}

bool frmEntregaDocu::Confirma(QObject* campo) {
  Recoge();
  bool ok = false;
  try {
    if (campo == txtColaborador) {
      ok = l_.ConfirmaColaborador();
    } else {
      const int modo = campo == txtNifEntrega ? 3 : (campo == txtExpeIni || campo == txtExpeFin) ? 1 : 2;
      ok = l_.ValidaCampos(modo, false);
      if (ok && modo != 3) l_.CargaExpedientes();
    }
    if (ok && campo != txtNifEntrega) {
      cargada_ = true;
      MuestraRejilla();
    }
  } catch (const std::exception& e) {
    error(e);
  }
  Muestra();
  if (!ok) ponFoco();
  return ok;
}

void frmEntregaDocu::MarcaActual() {
  listados::MarcaFilaActual(
      tdbgExp, [this](std::int32_t n) { l_.MarcaFila(n); }, [this] { MuestraRejilla(); });
}

void frmEntregaDocu::ClickMarcar() {
  Recoge();
  try {
    l_.MarcaTodas();
    MuestraRejilla();
    tdbgExp->setFocus();
  } catch (const std::exception& e) {
    error(e);
  }
  Muestra();
}

bool frmEntregaDocu::RegistraEntrega(bool pantalla) {
  Recoge();
  bool r = false;
  try {
    r = l_.RegistraEntrega(pantalla, this);
  } catch (const std::exception& e) {
    error(e);
  }
  Muestra();
  ponFoco();
  return r;
}

bool frmEntregaDocu::GeneraEnvioCorreos() {
  Recoge();
  bool r = false;
  try {
    r = l_.GeneraEnvioCorreos();
  } catch (const std::exception& e) {
    error(e);
  }
  Muestra();
  ponFoco();
  return r;
}

bool frmEntregaDocu::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (auto* w = qobject_cast<QWidget*>(o)) Lblmensa->setText(w->toolTip());
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == tdbgExp) {
      if (enter || k->key() == Qt::Key_Space) {
        MarcaActual();
        return true;
      }
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier && k->key() == Qt::Key_Tab) Cmdaceptar->setFocus();
        else if (mods == Qt::ShiftModifier) txtFEntrega->setFocus();
        return true;
      }
    }
    if (enter && (o == txtColaborador || o == txtExpeIni || o == txtExpeFin || o == txtFInicio || o == txtFFin ||
                  o == txtNifEntrega)) {
      if (Confirma(o)) focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmEntregaDocu::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) return;  // closes on release
  QDialog::keyPressEvent(e);
}

void frmEntregaDocu::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

void frmEntregaDocu::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && !isActiveWindow() && Desactiva) lower();
}

void frmEntregaDocu::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (primera_) {
    primera_ = false;
    txtColaborador->setFocus();
  }
}

frmEntregaDocu* frmEntregaDocu::Abre() {
  static QPointer<frmEntregaDocu> v;
  return Mutilidades::VentanaUnica(v, nullptr);
}

#include "maintenance/frmActualizaIVA.h"

#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "invoicing/masters/frmActIVA.h"
#include "invoicing/tools/ModPdf.h"
#include "maintenance/CambiosClientes.h"
#include "maintenance/CambiosEmpresas.h"
#include "ui/dialogs/EscSuelta.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/Elegir.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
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

const QString kAyudaEmpresa = QStringLiteral("Código de la Empresa [ Enter ] -> Elegir");

QLineEdit* campo(QWidget* padre, const char* nombre, const QString& texto = {}) {
  auto* t = new QLineEdit(texto, padre);
  t->setObjectName(nombre);
  return t;
}
QCheckBox* caja(QWidget* padre, const char* nombre, const char* texto) {
  auto* c = new QCheckBox(QString::fromUtf8(texto), padre);
  c->setObjectName(nombre);
  return c;
}
QPushButton* boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), padre);
  b->setObjectName(nombre);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// ---------------------------------------------------------------- the range

RangoEmpresas::RangoEmpresas(QDialog* ventana, QLineEdit* desde, QLineEdit* hasta, QLabel* mensaje)
    : QObject(ventana), txtcampo{desde, hasta}, Lblmensa(mensaje) {
  for (QLineEdit* t : txtcampo) {
    t->setMaxLength(6);
    t->setToolTip(kAyudaEmpresa);
    t->installEventFilter(this);
  }
  // Esc released anywhere in the window closes it.
  ui::EscSueltaCierra(ventana, [ventana] { ventana->reject(); });
}

bool RangoEmpresas::eventFilter(QObject* o, QEvent* e) {
  for (QLineEdit* t : txtcampo) {
    if (o != t) continue;
    if (e->type() == QEvent::FocusIn) Lblmensa->setText(kAyudaEmpresa);
    if (e->type() != QEvent::KeyPress) continue;
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) continue;
    bool numero = false;
    const long long v = t->text().trimmed().toLongLong(&numero);
    if (!numero || v == 0) Elegir::ElegirEmpresa(t, false, false, false);
    if (t->text().trimmed().isEmpty()) return true;  // stays in the field
    if (QWidget* siguiente = t->nextInFocusChain()) siguiente->setFocus(Qt::TabFocusReason);
    return true;
  }
  return QObject::eventFilter(o, e);
}

bool RangoEmpresas::CompruebaCodigos() {
  const char* textos[2][2] = {{"Debe seleccionar la empresa inicial.", "El código de la empresa inicial no es válido."},
                              {"Debe seleccionar la empresa final.", "El código de la empresa final no es válido."}};
  for (int i = 0; i < 2; ++i) {
    const QString s = txtcampo[i]->text().trimmed();
    bool ok = false;
    const int v = s.toInt(&ok);
    if (s.isEmpty() || (ok && v == 0) || !ok) {
      ModMsgBox::MuestraMensaje(QString::fromUtf8(textos[i][s.isEmpty() || ok ? 0 : 1]), 64);
      txtcampo[i]->setFocus();
      return false;
    }
  }
  return true;
}

std::int32_t RangoEmpresas::desde() const { return txtcampo[0]->text().trimmed().toInt(); }
std::int32_t RangoEmpresas::hasta() const { return txtcampo[1]->text().trimmed().toInt(); }

bool RangoEmpresas::Ejecuta(const std::function<void(db::Connection&)>& cambia, const QString& sinEmpresas) {
  CambiosEmpresas::Resultado r;
  try {
    r = CambiosEmpresas::Recorre(
        MMain::ConexionPrincipal(), desde(), hasta(),
        [](std::int32_t cod) { return frmActIVA::CadenaConexionEmpresa(cod); }, cambia,
        [this](std::int32_t cod) {
          Lblmensa->setText("Actualizando Empresa: " + QString::number(cod));
          ui::TurnoEventos();
        });
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
    return false;
  }
  return Informa(r, sinEmpresas);
}

bool RangoEmpresas::Informa(const CambiosEmpresas::Resultado& r, const QString& sinEmpresas) {
  switch (r.fin) {
    case CambiosEmpresas::Fin::Hecho:
      return true;
    case CambiosEmpresas::Fin::SinEmpresas:
      ModMsgBox::MuestraMensaje(sinEmpresas, 64);
      return false;
    case CambiosEmpresas::Fin::Ocupada:
      ModMsgBox::MuestraMensaje(GuardaMantenimiento::MensajeOcupada(r.equipos), 48);
      return false;
    case CambiosEmpresas::Fin::Fallo:
      ModMsgBox::MuestraMensaje(CambiosEmpresas::MensajeFallo(r), 16);
      return false;
  }
  return false;
}

namespace {

// The frame with the two company fields, shared by both windows.
QGroupBox* marcoEmpresas(QDialog* w, QLineEdit* (&txt)[2], const char* ini, const char* fin, QGridLayout*& g) {
  auto* marco = new QGroupBox(QStringLiteral(" Datos de Cambio "), w);
  g = new QGridLayout(marco);
  txt[0] = campo(marco, "txtcampo_0");
  txt[1] = campo(marco, "txtcampo_1");
  g->addWidget(new QLabel(QString::fromUtf8(ini), marco), 0, 0);
  g->addWidget(txt[0], 0, 1);
  g->addWidget(new QLabel(QString::fromUtf8(fin), marco), 1, 0);
  g->addWidget(txt[1], 1, 1);
  return marco;
}

void pie(QDialog* w, QVBoxLayout* v, QLabel*& mensa, QPushButton*& camb, QPushButton*& salir) {
  camb = boton(w, "Cmdcamb", "&Cambiar");
  salir = boton(w, "Cmdsalir", "&Salir");
  mensa = new QLabel(w);
  mensa->setObjectName("Lblmensa");
  auto* h = new QHBoxLayout;
  h->addWidget(mensa, 1);
  h->addWidget(camb);
  h->addWidget(salir);
  v->addLayout(h);
  QObject::connect(salir, &QPushButton::clicked, w, &QDialog::reject);
}

}  // namespace

// ---------------------------------------------------------------- VAT

frmActualizaIVA::frmActualizaIVA(QWidget* parent) : QDialog(parent) {
  setObjectName("frmActualizaIVA");
  auto* v = new QVBoxLayout(this);
  QGridLayout* g = nullptr;
  v->addWidget(marcoEmpresas(this, txtcampo, "Empresa Inicial ..", "Empresa Final ...", g));
  auto* tabla = new QLabel(
      QString::fromUtf8("Porcentaje a actualizar .......... 18,00 %   por  21,00 %\n"
                        "                                                  8,00 %   por  10,00 %\n"
                        "                                                10,00 %   por  12,00 %\n"
                        "                                                  8,50 %   por  10,50 %"),
      this);
  g->addWidget(tabla, 2, 0, 1, 2);
  ChkConce = caja(this, "ChkConce", "Conceptos");
  chkConAsig = caja(this, "chkConAsig", "Conceptos Asignados");
  g->addWidget(ChkConce, 3, 0);
  g->addWidget(chkConAsig, 3, 1);
  pie(this, v, Lblmensa, Cmdcamb, Cmdsalir);
  rango_ = new RangoEmpresas(this, txtcampo[0], txtcampo[1], Lblmensa);
  connect(Cmdcamb, &QPushButton::clicked, this, [this] {
    if (!CompruebaDatos()) return;
    ActualizaEmpresas();
    txtcampo[0]->setFocus();
  });
  ModPdf::TeclaAyuda(this);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  // Losing the activation, the window goes to the back.
  Mutilidades::AlFondoAlDesactivar(this);
  setWindowTitle(QStringLiteral("Cambio porcentaje IVA "));
}

bool frmActualizaIVA::CompruebaDatos() {
  if (!rango_->CompruebaCodigos()) return false;
  if (!ChkConce->isChecked() && !chkConAsig->isChecked()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe seleccionar los ficheros que desea actualizar."), 64);
    ChkConce->setFocus();
    return false;
  }
  return true;
}

void frmActualizaIVA::ActualizaEmpresas() {
  const bool conceptos = ChkConce->isChecked(), asignados = chkConAsig->isChecked();
  if (!rango_->Ejecuta([&](db::Connection& c) { CambiosEmpresas::CambiaIvaEmpresa(c, conceptos, asignados); },
                       QString::fromUtf8("En el rango de empresas seleccionadas, están todas sujetas a IGIC.")))
    return;
  ModMsgBox::MuestraMensaje(QStringLiteral("Cambio de ivas realizado correctamente."), 64);
}

void frmActualizaIVA::Abre() {
  frmActualizaIVA w;
  w.exec();
}

// ---------------------------------------------------------------- withholding

frmActualizaReten::frmActualizaReten(QWidget* parent) : QDialog(parent) {
  setObjectName("frmActualizaReten");
  setWindowTitle(QString::fromUtf8("Cambio Porcentaje Retención"));
  auto* v = new QVBoxLayout(this);
  QGridLayout* g = nullptr;
  v->addWidget(marcoEmpresas(this, txtcampo, "Empresa Inicial ........", "Empresa Final ..........", g));
  Txtini = campo(this, "Txtini", QStringLiteral("0,00"));
  Txtini->setToolTip(QStringLiteral("Porcentaje actual"));
  Txtfin = campo(this, "Txtfin", QStringLiteral("0,00"));
  Txtfin->setToolTip(QStringLiteral("Porcentaje nuevo."));
  g->addWidget(new QLabel(QStringLiteral("Porcentaje a cambiar..."), this), 2, 0);
  g->addWidget(Txtini, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("Sustituir por................."), this), 3, 0);
  g->addWidget(Txtfin, 3, 1);
  ChkClientes = caja(this, "ChkClientes", "Clientes");
  chkConAsig = caja(this, "chkConAsig", "Conceptos Asignados");
  chkRet0 = caja(this, "chkRet0", "Actualizar Conceptos con Retención 0");
  chkRet0->setToolTip(QString::fromUtf8("X -> También se actualizan los conceptos con retención = 0"));
  chkRet0->setEnabled(false);
  g->addWidget(ChkClientes, 4, 0);
  g->addWidget(chkConAsig, 4, 1);
  g->addWidget(chkRet0, 5, 0, 1, 2);
  pie(this, v, Lblmensa, Cmdcamb, Cmdsalir);
  rango_ = new RangoEmpresas(this, txtcampo[0], txtcampo[1], Lblmensa);
  connect(chkConAsig, &QCheckBox::clicked, this, [this] {
    chkRet0->setEnabled(chkConAsig->isChecked());
    if (!chkConAsig->isChecked()) chkRet0->setChecked(false);
  });
  connect(Cmdcamb, &QPushButton::clicked, this, [this] {
    if (!CompruebaDatos()) return;
    ActualizaEmpresas();
    txtcampo[0]->setFocus();
  });
  ModPdf::TeclaAyuda(this);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  // Losing the activation, the window goes to the back.
  Mutilidades::AlFondoAlDesactivar(this);
}

bool frmActualizaReten::CompruebaDatos() {
  if (!rango_->CompruebaCodigos()) return false;
  if (!ChkClientes->isChecked() && !chkConAsig->isChecked()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe seleccionar las opciones que desea actualizar."), 64);
    ChkClientes->setFocus();
    return false;
  }
  for (QLineEdit* t : {Txtini, Txtfin})
    if (!CambiosClientes::Porcentaje(t->text())) {
      ModMsgBox::MuestraMensaje(QString::fromUtf8("El porcentaje debe ser un número."), 64);
      t->setFocus();
      return false;
    }
  return true;
}

void frmActualizaReten::ActualizaEmpresas() {
  const double viejo = *CambiosClientes::Porcentaje(Txtini->text());
  const double nuevo = *CambiosClientes::Porcentaje(Txtfin->text());
  const bool clientes = ChkClientes->isChecked(), asignados = chkConAsig->isChecked(), ret0 = chkRet0->isChecked();
  if (!rango_->Ejecuta(
          [&](db::Connection& c) { CambiosEmpresas::CambiaRetencionEmpresa(c, viejo, nuevo, clientes, asignados, ret0); },
          QStringLiteral("No existen empresas en el rango seleccionado.")))
    return;
  ModMsgBox::MuestraMensaje(QStringLiteral("Cambio de Porcentajes realizado correctamente."), 64);
}

void frmActualizaReten::Abre() {
  frmActualizaReten w;
  w.exec();
}

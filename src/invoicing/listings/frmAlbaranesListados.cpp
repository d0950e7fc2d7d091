#include "invoicing/listings/frmAlbaranesListados.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

void errorBd(const db::Error& e) {
  seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
}

template <class T>
T* campo(QWidget* padre, QGridLayout* g, const QString& nombre, const QString& etiqueta, int fila, int col = 0) {
  auto* t = new T(padre);
  t->setObjectName(nombre);
  g->addWidget(new QLabel(etiqueta, padre), fila, col);
  g->addWidget(t, fila, col + 1);
  return t;
}

}  // namespace

// ---- frmTotAlb -----------------------------------------------------------------

frmTotAlb::frmTotAlb(const QString& tipo, const QString& tpAlb, QWidget* parent)
    : VentanaListado(parent), logica_(tipo, tpAlb) {
  setObjectName("frmTotAlb");
  setWindowTitle("Totales Albaranes");
  const bool prov = logica_.Proveedores();
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(prov ? "Listado de Compras" : "Listado de Ventas", this));
  auto* marco = new QGroupBox(" Tipo de listado ", this);
  auto* h = new QHBoxLayout(marco);
  optListado[0] = new QRadioButton("Por &Conceptos", marco);
  optListado[1] = new QRadioButton(prov ? "Por &Proveed" : "Por C&lientes", marco);
  for (int i = 0; i < 2; ++i) {
    optListado[i]->setObjectName(QString("optListado(%1)").arg(i));
    h->addWidget(optListado[i]);
    connect(optListado[i], &QRadioButton::toggled, this, [this, i](bool m) {
      if (mostrando_ || !m) return;
      Recoge();
      logica_.EligeListado(i);
      Muestra();
    });
  }
  v->addWidget(marco);
  auto* g = new QGridLayout;
  txtCli[0] = campo<TnControl::txtLetras>(this, g, "txtCli(0)",
                                          prov ? "Proveedor Inicial.........." : "Cliente Inicial............", 0);
  txtCli[1] = campo<TnControl::txtLetras>(this, g, "txtCli(1)",
                                          prov ? "Proveedor Final............" : "Cliente Final..............", 1);
  txtCli[0]->setToolTip(prov ? u("Código Proveedor Inicial. [Enter] -> Elegir")
                             : u("Código Cliente Inicial. [Enter] -> Elegir"));
  if (!prov) txtCli[1]->setToolTip(u("Código Cliente Final. [Enter] -> Elegir"));
  Txtcon[0] = campo<TnControl::txtLetras>(this, g, "Txtcon(0)", "Concepto Inicial ........", 2);
  Txtcon[1] = campo<TnControl::txtLetras>(this, g, "Txtcon(1)", "Concepto Final ..........", 3);
  Txtfec[0] = campo<TnControl::txtFec>(this, g, "Txtfec(0)", "Fecha Inicial ..............", 4);
  Txtfec[1] = campo<TnControl::txtFec>(this, g, "Txtfec(1)", "Fecha Final ...............", 5);
  for (auto* c : Txtcon) c->setMaxLength(4);
  v->addLayout(g);
  chkImportes = new QCheckBox("Ocultar Importes ..................", this);
  chkImportes->setObjectName("chkImportes");
  chkDesCon = new QCheckBox("Desglose de conceptos ........", this);
  chkDesCon->setObjectName("chkDesCon");
  chkDesCon->setToolTip("Desglose de los conceptos por cliente.");
  v->addWidget(chkImportes);
  v->addWidget(chkDesCon);
  auto* b = new QHBoxLayout;
  Boton(b, "Cmdaceptar", "&Pantalla", {}, [this] { Listar(true); });
  Boton(b, "cmdImpresora", "&Impresora", {}, [this] { Listar(false); });
  Boton(b, "Cmdsalir", "&Salir", {}, [this] { close(); });
  v->addLayout(b);
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void frmTotAlb::Muestra() {
  mostrando_ = true;
  const auto& p = logica_.P();
  optListado[p.optListado]->setChecked(true);
  for (int i = 0; i < 2; ++i) {
    txtCli[i]->setText(p.txtCli[i]);
    txtCli[i]->setEnabled(p.optListado == 1);
    Txtcon[i]->setText(p.Txtcon[i]);
    Txtfec[i]->setValue(p.Txtfec[i]);
  }
  chkImportes->setChecked(p.chkImportes);
  chkDesCon->setChecked(p.chkDesCon);
  chkDesCon->setEnabled(p.optListado == 0);
  mostrando_ = false;
}

void frmTotAlb::Recoge() {
  auto& p = logica_.P();
  p.optListado = optListado[1]->isChecked() ? 1 : 0;
  for (int i = 0; i < 2; ++i) {
    p.txtCli[i] = txtCli[i]->text();
    p.Txtcon[i] = Txtcon[i]->text();
    p.Txtfec[i] = Txtfec[i]->Value();
  }
  p.chkImportes = chkImportes->isChecked();
  p.chkDesCon = chkDesCon->isChecked();
}

void frmTotAlb::Listar(bool preliminar) {
  Recoge();
  if (preliminar) Desactiva = false;
  try {
    logica_.HacerListado(preliminar, this);
  } catch (const db::Error& e) {
    errorBd(e);
  }
  Muestra();
}

frmTotAlb* frmTotAlb::Abre(const QString& tipo, const QString& tpAlb, QWidget* parent) {
  static QPointer<frmTotAlb> unica;
  // The window of the other kind makes way: it is deleted later, so it is
  // forgotten now and a new one opens with this entry's settings.
  if (unica && (unica->Logica().Tipo() != tipo || unica->Logica().TpAlb() != tpAlb)) {
    QPointer<frmTotAlb> vieja = unica;
    unica = nullptr;
    vieja->close();
  }
  if (!unica) {
    unica = new frmTotAlb(tipo, tpAlb, parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}

// ---- frmLConAlb ------------------------------------------------------------------

frmLConAlb::frmLConAlb(const QString& tipo, QWidget* parent) : VentanaListado(parent), logica_(tipo) {
  setObjectName("frmLConAlb");
  const bool alb = logica_.Albaranes();
  setWindowTitle(logica_.Caption());
  auto* v = new QVBoxLayout(this);
  Lbltit = new QLabel(alb ? " Listado Control Albaranes" : "Listado Control Presupuestos", this);
  Lbltit->setObjectName("Lbltit");
  v->addWidget(Lbltit);
  auto* rangos = new QGroupBox(" Rangos Consulta ", this);
  auto* g = new QGridLayout(rangos);
  Txtfac[0] = campo<TnControl::txtLetras>(rangos, g, "Txtfac(0)", u(alb ? "Albarán Inicial..." : "Presup. Inicial.."), 0);
  Txtfac[1] = campo<TnControl::txtLetras>(rangos, g, "Txtfac(1)", u(alb ? "Albarán Final...." : "Presup. Final...."), 1);
  Txtfec[0] = campo<TnControl::txtFec>(rangos, g, "Txtfec(0)", "Fecha Inicial.....", 2);
  Txtfec[1] = campo<TnControl::txtFec>(rangos, g, "Txtfec(1)", "Fecha Final.......", 3);
  txtCli[0] = campo<TnControl::txtLetras>(rangos, g, "txtCli(0)", "Cliente Inicial....", 4);
  txtCli[1] = campo<TnControl::txtLetras>(rangos, g, "txtCli(1)", "Cliente Final.....", 5);
  v->addWidget(rangos);
  auto* tipos = new QGroupBox(" Tipo a Listar", this);
  auto* h = new QHBoxLayout(tipos);
  const char* rotulos[3] = {"&Dudereados", alb ? "&Sin Duderear" : "&Pendientes",
                            alb ? "&Pendientes &Cobro" : "&Rechazados"};
  for (int i = 0; i < 3; ++i) {
    Chkop[i] = new QCheckBox(rotulos[i], tipos);
    Chkop[i]->setObjectName(QString("Chkop(%1)").arg(i));
    h->addWidget(Chkop[i]);
    connect(Chkop[i], &QCheckBox::clicked, this, [this, i](bool m) {
      Recoge();
      logica_.PulsaEstado(i, m);
      Muestra();
    });
  }
  v->addWidget(tipos);
  ChkCli = new QCheckBox("Agrupar por cliente", this);
  ChkCli->setObjectName("ChkCli");
  connect(ChkCli, &QCheckBox::clicked, this, [this](bool m) {
    Recoge();
    logica_.PulsaAgrupar(m);
    Muestra();
  });
  v->addWidget(ChkCli);
  chkEmp = new QCheckBox("Desglose de empleados", this);
  chkEmp->setObjectName("chkEmp");
  connect(chkEmp, &QCheckBox::clicked, this, [this](bool m) {
    Recoge();
    logica_.PulsaEmpleados(m);
    Muestra();
  });
  v->addWidget(chkEmp);
  fraDesEmp = new QWidget(this);
  fraDesEmp->setObjectName("fraDesEmp");
  auto* ge = new QGridLayout(fraDesEmp);
  txtEmp[0] = campo<TnControl::txtLetras>(fraDesEmp, ge, "txtEmp(0)", "Empleado Inicial......", 0);
  txtEmp[1] = campo<TnControl::txtLetras>(fraDesEmp, ge, "txtEmp(1)", "Empleado Final......", 1);
  v->addWidget(fraDesEmp);
  chkEmp->setVisible(MMain::PedirEmpleado);
  fraDesEmp->setVisible(MMain::PedirEmpleado);
  auto* b = new QHBoxLayout;
  Boton(b, "Cmdaceptar", "&Pantalla", {}, [this] { Listar(true); });
  Boton(b, "cmdImprimir", "&Impresora", {}, [this] { Listar(false); });
  Boton(b, "Cmdsalir", "&Salir", {}, [this] { close(); });
  v->addLayout(b);
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void frmLConAlb::Muestra() {
  mostrando_ = true;
  const auto& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    Txtfac[i]->setText(p.Txtfac[i]);
    txtCli[i]->setText(p.txtCli[i]);
    txtEmp[i]->setText(p.txtEmp[i]);
    Txtfec[i]->setValue(p.Txtfec[i]);
  }
  for (int i = 0; i < 3; ++i) Chkop[i]->setChecked(p.Chkop[size_t(i)]);
  ChkCli->setChecked(p.ChkCli);
  chkEmp->setChecked(p.chkEmp);
  chkEmp->setEnabled(!p.ChkCli);
  fraDesEmp->setEnabled(p.chkEmp);
  mostrando_ = false;
}

void frmLConAlb::Recoge() {
  auto& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    p.Txtfac[i] = Txtfac[i]->text();
    p.txtCli[i] = txtCli[i]->text();
    p.txtEmp[i] = txtEmp[i]->text();
    p.Txtfec[i] = Txtfec[i]->Value();
  }
  for (int i = 0; i < 3; ++i) p.Chkop[size_t(i)] = Chkop[i]->isChecked();
  p.ChkCli = ChkCli->isChecked();
  p.chkEmp = chkEmp->isChecked();
}

void frmLConAlb::Listar(bool preliminar) {
  Recoge();
  if (preliminar) Desactiva = false;
  try {
    logica_.HacerListado(preliminar, this);
  } catch (const db::Error& e) {
    errorBd(e);
  }
  Muestra();
}

frmLConAlb* frmLConAlb::Abre(const QString& tipo, QWidget* parent) {
  static QPointer<frmLConAlb> unica;
  // The window of the other kind makes way: it is deleted later, so it is
  // forgotten now and a new one opens with this entry's settings.
  if (unica && unica->Logica().Albaranes() != (tipo == QLatin1String("A"))) {
    QPointer<frmLConAlb> vieja = unica;
    unica = nullptr;
    vieja->close();
  }
  if (!unica) {
    unica = new frmLConAlb(tipo, parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}

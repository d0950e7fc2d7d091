#include "invoicing/listings/VentanasListadosFacturas.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
void errorBase(const db::Error& e) {
  seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
}

}  // namespace

// ---- Frmrelefec ---------------------------------------------------------

Frmrelefec::Frmrelefec(QWidget* parent, const QDate& hoy) : VentanaListado(parent), logica_(hoy) {
  setObjectName("Frmrelefec");
  setWindowTitle("Listado del Control de Efectos: Cargos por Entidad");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel("   Control   de Efectos", this);
  titulo->setObjectName("Lbltit");
  v->addWidget(titulo);
  auto* marco = new QGroupBox(" Rangos Consulta ", this);
  auto* g = new QGridLayout(marco);
  const char* eb[] = {"Banco Inicial..", "Banco Final..."};
  const char* es[] = {"Serie Inicial...", "Serie Final..."};
  const char* ef[] = {"Fecha Inicial..", "Fecha Final.."};
  for (int i = 0; i < 2; ++i) {
    Cmbban[i] = new QComboBox(marco);
    Cmbban[i]->setObjectName(QString("Cmbban(%1)").arg(i));
    Cmbban[i]->installEventFilter(this);
    g->addWidget(new QLabel(eb[i], marco), i, 0);
    g->addWidget(Cmbban[i], i, 1);
  }
  for (int i = 0; i < 2; ++i) {
    Txtser[i] = new TnControl::txtLetras(marco);
    Txtser[i]->setObjectName(QString("Txtser(%1)").arg(i));
    Txtser[i]->installEventFilter(this);
    g->addWidget(new QLabel(es[i], marco), 2 + i, 0);
    g->addWidget(Txtser[i], 2 + i, 1);
  }
  for (int i = 0; i < 2; ++i) {
    Txtfec[i] = new TnControl::txtFec(marco);
    Txtfec[i]->setObjectName(QString("Txtfec(%1)").arg(i));
    Txtfec[i]->installEventFilter(this);
    g->addWidget(new QLabel(ef[i], marco), 4 + i, 0);
    g->addWidget(Txtfec[i], 4 + i, 1);
  }
  v->addWidget(marco);
  v->addLayout(FilaPantalla([this](bool pantalla) { Listar(pantalla); }, {}, {}, {}, QStringLiteral("cmdImprimir"),
                            QStringLiteral("Cmdsalir"), QStringLiteral("CmdAceptar")));
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void Frmrelefec::Muestra() {
  const auto& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    if (Cmbban[i]->count() != p.Cmbban.size()) {
      Cmbban[i]->clear();
      Cmbban[i]->addItems(p.Cmbban);
    }
    Cmbban[i]->setCurrentIndex(p.CmbbanIndice[i]);
    Txtser[i]->setText(p.Txtser[i]);
    Txtfec[i]->setValue(p.Txtfec[i]);
  }
}

void Frmrelefec::Recoge() {
  auto& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    p.CmbbanIndice[i] = Cmbban[i]->currentIndex();
    p.Txtser[i] = Txtser[i]->text();
    p.Txtfec[i] = Txtfec[i]->Value();
  }
}

void Frmrelefec::ponFoco() {
  const QString f = logica_.P().foco;
  if (f.isEmpty()) return;
  const int i = f.right(1).toInt();
  if (f.startsWith("Txtser")) Txtser[i]->setFocus();
  else if (f.startsWith("Txtfec")) Txtfec[i]->setFocus();
  else Cmbban[i]->setFocus();
}

void Frmrelefec::Listar(bool preliminar) {
  Recoge();
  try {
    logica_.ImprimeEfectos(preliminar, this);
  } catch (const db::Error& e) {
    errorBase(e);
  }
  Muestra();
  ponFoco();
}

bool Frmrelefec::eventFilter(QObject* o, QEvent* e) {
  for (QComboBox* c : Cmbban) {
    if (o != c) continue;
    if (e->type() == QEvent::FocusIn) c->setStyleSheet("background-color: rgb(192, 255, 255);");
    if (e->type() == QEvent::FocusOut) c->setStyleSheet("background-color: white;");
  }
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == Cmbban[0]) {
        Cmbban[1]->setFocus();
        return true;
      }
      if (o == Cmbban[1]) {
        Txtser[0]->setFocus();
        return true;
      }
      for (int i = 0; i < 2; ++i) {
        if (o != Txtser[i]) continue;
        Recoge();
        const bool pasa = logica_.ValidaRangos(i, false);
        Muestra();
        if (!pasa) {
          ponFoco();
          return true;
        }
      }
      if (o == Txtfec[1]) {
        if (auto* b = findChild<QWidget*>("CmdAceptar")) b->setFocus();
        return true;
      }
    }
  }
  return VentanaListado::eventFilter(o, e);
}

Frmrelefec* Frmrelefec::Abre(QWidget* parent) {
  static QPointer<Frmrelefec> p;
  return Mutilidades::VentanaUnica(p, parent);
}

// ---- FrmlsupFac ---------------------------------------------------------

FrmlsupFac::FrmlsupFac(QWidget* parent) : VentanaListado(parent) {
  setObjectName("FrmlsupFac");
  setWindowTitle("Listado de Suplidos");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel("Listado de Suplidos", this);
  titulo->setObjectName("Lbltit");
  v->addWidget(titulo);
  auto* marco = new QGroupBox(" Rangos Consulta ", this);
  auto* g = new QGridLayout(marco);
  const char* ef[] = {"Fecha Inicial ............", "Fecha Final ............."};
  const char* en[] = {"Duderea Inicial ..", "Duderea Final ...."};
  for (int i = 0; i < 2; ++i) {
    Txtfec[i] = new TnControl::txtFec(marco);
    Txtfec[i]->setObjectName(QString("Txtfec(%1)").arg(i));
    g->addWidget(new QLabel(ef[i], marco), i, 0);
    g->addWidget(Txtfec[i], i, 1);
    Txtfac[i] = new TnControl::txtNum(marco);
    Txtfac[i]->setObjectName(QString("Txtfac(%1)").arg(i));
    g->addWidget(new QLabel(en[i], marco), 2 + i, 0);
    g->addWidget(Txtfac[i], 2 + i, 1);
  }
  v->addWidget(marco);
  v->addLayout(FilaPantalla([this](bool pantalla) { Listar(pantalla); }, {}, {}, {}, QStringLiteral("cmdImprimir"),
                            QStringLiteral("CmdSalir")));
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void FrmlsupFac::Muestra() {
  for (int i = 0; i < 2; ++i) {
    Txtfec[i]->setValue(logica_.Txtfec[i]);
    Txtfac[i]->setText(logica_.Txtfac[i]);
  }
}

void FrmlsupFac::Listar(bool preliminar) {
  for (int i = 0; i < 2; ++i) {
    logica_.Txtfec[i] = Txtfec[i]->Value();
    logica_.Txtfac[i] = Txtfac[i]->text();
  }
  try {
    logica_.ImprimeSuplidos(preliminar, this);
  } catch (const db::Error& e) {
    errorBase(e);
  }
  Muestra();
}

FrmlsupFac* FrmlsupFac::Abre(QWidget* parent) {
  static QPointer<FrmlsupFac> p;
  return Mutilidades::VentanaUnica(p, parent);
}

// ---- frmlCtaAge ---------------------------------------------------------

frmlCtaAge::frmlCtaAge(QWidget* parent) : VentanaListado(parent) {
  setObjectName("frmlCtaAge");
  setWindowTitle("Cuenta de Agentes");
  auto* v = new QVBoxLayout(this);
  auto* marco = new QGroupBox(" Rangos Consulta ", this);
  auto* g = new QGridLayout(marco);
  const char* ea[] = {"Agente Inicial .....", "Agente Final ......."};
  for (int i = 0; i < 2; ++i) {
    txtCli[i] = new TnControl::txtLetras(marco);
    txtCli[i]->setObjectName(QString("txtCli(%1)").arg(i));
    txtCli[i]->installEventFilter(this);
    g->addWidget(new QLabel(ea[i], marco), i, 0);
    g->addWidget(txtCli[i], i, 1);
  }
  chkProforma = new QCheckBox("Sacar Zerorivu Proforma", marco);
  chkProforma->setObjectName("chkProforma");
  g->addWidget(chkProforma, 2, 0, 1, 2);
  v->addWidget(marco);
  v->addLayout(FilaPantalla([this](bool pantalla) { Listar(pantalla); }, {}, {}, {}, QStringLiteral("cmdImprimir"),
                            QStringLiteral("Cmdsalir"), QStringLiteral("CmdAceptar")));
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void frmlCtaAge::Muestra() {
  for (int i = 0; i < 2; ++i) txtCli[i]->setText(logica_.txtCli[i]);
  chkProforma->setChecked(logica_.chkProforma);
}

void frmlCtaAge::Listar(bool preliminar) {
  for (int i = 0; i < 2; ++i) logica_.txtCli[i] = txtCli[i]->text();
  logica_.chkProforma = chkProforma->isChecked();
  try {
    logica_.ImprimeCuentaAgentes(preliminar, this);
  } catch (const db::Error& e) {
    errorBase(e);
  }
  Muestra();
  txtCli[logica_.foco == QLatin1String("txtCli1") ? 1 : 0]->setFocus();
}

bool frmlCtaAge::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    for (int i = 0; i < 2 && (k == Qt::Key_Return || k == Qt::Key_Enter); ++i) {
      if (o != txtCli[i]) continue;
      logica_.txtCli[i] = txtCli[i]->text();
      const bool pasa = logica_.ValidaAgentes(i, false);
      Muestra();
      if (!pasa) return true;
    }
  }
  return VentanaListado::eventFilter(o, e);
}

frmlCtaAge* frmlCtaAge::Abre(QWidget* parent) {
  static QPointer<frmlCtaAge> p;
  return Mutilidades::VentanaUnica(p, parent);
}

#include "invoicing/listings/VentanasSoporte.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/CierreAlAbrir.h"
#include "ui/dialogs/Comun05.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

// ---- FrmSopRan ----------------------------------------------------------

FrmSopRan::FrmSopRan(QWidget* parent) : VentanaListado(parent) {
  Desactiva = false;
  setObjectName("FrmSopRan");
  setWindowTitle("Marcar apuntes del soporte por rangos");
  auto* v = new QVBoxLayout(this);
  auto* g0 = new QGridLayout;
  CmbMar = new QComboBox(this);
  CmbMar->setObjectName("CmbMar");
  CmbMar->addItems(listados::FrmSopRanLogica::Marcas());
  CmbMar->installEventFilter(this);
  Cmbbanco = new QComboBox(this);
  Cmbbanco->setObjectName("Cmbbanco");
  Cmbbanco->addItems(logica_.P().Cmbbanco);
  Cmbbanco->installEventFilter(this);
  g0->addWidget(new QLabel("Marca..", this), 0, 0);
  g0->addWidget(CmbMar, 0, 1);
  g0->addWidget(new QLabel("Banco.", this), 1, 0);
  g0->addWidget(Cmbbanco, 1, 1);
  v->addLayout(g0);
  connect(CmbMar, &QComboBox::activated, this, [this] { focusNextChild(); });
  auto* marco = new QGroupBox(" Rangos   ", this);
  auto* g = new QGridLayout(marco);
  int fila = 0;
  auto pon = [&](QWidget* w, const char* nombre, const char* rotulo) {
    w->setObjectName(nombre);
    w->installEventFilter(this);
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), marco), fila, 0);
    g->addWidget(w, fila++, 1);
  };
  pon(Txtser1 = new TnControl::txtLetras(marco), "Txtser1", "Serie Inicial .............");
  pon(Txtser2 = new TnControl::txtLetras(marco), "Txtser2", "Serie Final .................");
  pon(Tcli1 = new TnControl::txtLetras(marco), "Tcli1", "Cliente Inicial .....");
  pon(Tcli2 = new TnControl::txtLetras(marco), "Tcli2", "Cliente Final ..........");
  pon(Txtcod1 = new TnControl::txtNum(marco), "Txtcod1", "Duderea Inicial .....");
  pon(Txtcod2 = new TnControl::txtNum(marco), "Txtcod2", "Duderea Final ........");
  pon(Txtfec1 = new TnControl::txtFec(marco), "Txtfec1", "Fecha Inicial ......");
  pon(Txtfec2 = new TnControl::txtFec(marco), "Txtfec2", "Fecha Final ..........");
  v->addWidget(marco);
  auto* botones = new QHBoxLayout;
  Boton(botones, "Cmdaceptar", "&Marcar", {}, [this] { Marcar(); });
  Boton(botones, "Cmdsalir", "&Salir", {}, [this] { close(); });
  v->addLayout(botones);
  Comun05::PintaFormulario(this, "Z");
  Muestra();
  CmbMar->setCurrentIndex(-1);
}

void FrmSopRan::Muestra() {
  const auto& p = logica_.P();
  CmbMar->setCurrentIndex(p.CmbMar);
  Cmbbanco->setCurrentIndex(p.CmbbancoIndice);
  Txtser1->setText(p.Txtser1);
  Txtser2->setText(p.Txtser2);
  Tcli1->setText(p.Tcli1);
  Tcli2->setText(p.Tcli2);
  Txtcod1->setText(p.Txtcod1);
  Txtcod2->setText(p.Txtcod2);
  Txtfec1->setValue(p.Txtfec1);
  Txtfec2->setValue(p.Txtfec2);
}

void FrmSopRan::Recoge() {
  auto& p = logica_.P();
  p.CmbMar = CmbMar->currentIndex();
  p.CmbbancoIndice = Cmbbanco->currentIndex();
  p.Txtser1 = Txtser1->text();
  p.Txtser2 = Txtser2->text();
  p.Tcli1 = Tcli1->text();
  p.Tcli2 = Tcli2->text();
  p.Txtcod1 = Txtcod1->text();
  p.Txtcod2 = Txtcod2->text();
  p.Txtfec1 = Txtfec1->Value();
  p.Txtfec2 = Txtfec2->Value();
}

void FrmSopRan::ponFoco() {
  const QString f = logica_.P().foco;
  if (auto* w = findChild<QWidget*>(f)) w->setFocus();
}

void FrmSopRan::Marcar() {
  Recoge();
  if (!logica_.ValidaRangos(0, true)) {
    Muestra();
    ponFoco();
    return;
  }
  logica_.MarcaApuntes();
  close();
}

void FrmSopRan::showEvent(QShowEvent* e) {
  VentanaListado::showEvent(e);
  ui::EnSuApertura abriendo(this);
  if (Cmbbanco->count() == 0) {
    seam::message(QString::fromUtf8("No existe bancos numéricos en la empresa."), 64, MMain::TituloAplicacion);
    ui::CierraVentana(this);
  }
}

bool FrmSopRan::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == CmbMar || o == Cmbbanco) {
        focusNextChild();
        return true;
      }
      const QObject* campos[] = {Txtser1, Txtser2, Tcli1, Tcli2};
      for (int i = 0; i < 4; ++i) {
        if (o != campos[i]) continue;
        Recoge();
        const bool pasa = logica_.ValidaRangos(i + 1, false);
        Muestra();
        if (!pasa) {
          ponFoco();
          return true;
        }
      }
    }
  }
  return VentanaListado::eventFilter(o, e);
}

std::int16_t FrmSopRan::Abre(QWidget* parent) {
  FrmSopRan w(parent);
  w.exec();
  return w.IndOpt();
}

// ---- Frmrelsop ----------------------------------------------------------

Frmrelsop::Frmrelsop(QWidget* parent) : VentanaListado(parent) {
  setObjectName("Frmrelsop");
  setWindowTitle(QString::fromUtf8("Opciones del listado del soporte."));
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel("Listado soporte", this);
  titulo->setObjectName("Lbltit");
  v->addWidget(titulo);
  auto* g = new QGridLayout;
  auto caja = [&](const char* nombre, const QString& rotulo, const QString& nota, int fila) {
    auto* c = new QCheckBox(rotulo, this);
    c->setObjectName(nombre);
    g->addWidget(c, fila, 0);
    if (!nota.isEmpty()) g->addWidget(new QLabel(nota, this), fila, 1);
    return c;
  };
  ChkLin = caja("ChkLin", QString::fromUtf8("Líneas de detalle ............"), {}, 0);
  ChkOrd = caja("ChkOrd", "Ordenado por duderea ........", "(Desmarcado ordenará por iban)", 1);
  ChkIban = caja("ChkIban", "Mostrar Iban ..................", QString::fromUtf8("(Desmarcado mostrará banco y cuenta)"), 2);
  v->addLayout(g);
  connect(ChkLin, &QCheckBox::clicked, this, [this](bool marcado) {
    logica_.ChkIban = ChkIban->isChecked();
    logica_.MarcaLineas(marcado);
    Muestra();
  });
  v->addLayout(FilaPantalla([this](bool pantalla) { Listar(pantalla); }, {}, {}, {}, QStringLiteral("cmdImprimir"),
                            QStringLiteral("Cmdsal")));
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void Frmrelsop::Muestra() {
  ChkLin->setChecked(logica_.ChkLin);
  ChkOrd->setChecked(logica_.ChkOrd);
  ChkIban->setChecked(logica_.ChkIban);
  ChkIban->setEnabled(logica_.ChkIbanHabilitado);
}

void Frmrelsop::Listar(bool preliminar) {
  logica_.ChkLin = ChkLin->isChecked();
  logica_.ChkOrd = ChkOrd->isChecked();
  logica_.ChkIban = ChkIban->isChecked();
  try {
    logica_.ImprimeListado(preliminar, this);
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
  }
  Muestra();
}

Frmrelsop* Frmrelsop::Abre(QWidget* parent) {
  static QPointer<Frmrelsop> unica;
  if (!unica) {
    unica = new Frmrelsop(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}

// ---- FrmOp32 ------------------------------------------------------------

FrmOp32::FrmOp32(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmOp32");
  setWindowTitle("Opciones Norma 32");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  TxtOrd = new TnControl::txtLetras(this);
  TxtOrd->setObjectName("TxtOrd");
  TxtOrd->setMaxLength(4);
  TxtOrd->setAlignment(Qt::AlignRight);
  TxtOrd->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), TxtOrd));
  TxtOrd->setText("1");
  TxtOrd->installEventFilter(this);
  Cmbgas = new QComboBox(this);
  Cmbgas->setObjectName("Cmbgas");
  Cmbgas->addItems(listados::FrmOp32Logica::Gastos());
  Cmbgas->setCurrentIndex(0);
  Cmbgas->installEventFilter(this);
  g->addWidget(new QLabel(QString::fromUtf8("Número de Orden del Fichero .........."), this), 0, 0);
  g->addWidget(TxtOrd, 0, 1);
  g->addWidget(new QLabel(QString::fromUtf8("Cláusula Gastos..."), this), 1, 0);
  g->addWidget(Cmbgas, 1, 1);
  v->addLayout(g);
  auto* b = new TnControl::TnBoton(this);
  b->setObjectName("Cmdacep");
  b->setText("&Aceptar");
  connect(b, &QPushButton::clicked, this, [this] { Acepta(); });
  v->addWidget(b);
  TnAyu = new TnControl::TnMensa(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);
  Comun05::PintaFormulario(this, "G");
}

void FrmOp32::Acepta() {
  logica_.Acepta(TxtOrd->text(), Cmbgas->currentIndex());
  accept();
}

bool FrmOp32::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (o == Cmbgas) TnAyu->setText("Indicar la modalidad de gastos");
    if (o == TxtOrd) TnAyu->setText("Indicar secuencia DIARIA de envio");
  }
  if (o == Cmbgas && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Acepta();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

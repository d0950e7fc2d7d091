#include "traffic/vehicledata/FrmManVeh.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/TnGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

FrmManVeh::FrmManVeh(QWidget* parent) : QWidget(parent, Qt::Window), logica_(MMain::ConexionPrincipal()) {
  setObjectName("FrmManVeh");
  setWindowTitle(QString::fromUtf8("Mantenimiento de Vehículos"));
  resize(640, 480);
  auto* v = new QVBoxLayout(this);
  v->addWidget(ui::mantenimiento::Cabecera(this, QString::fromUtf8("Tipo de vehículos"),
                                           QString::fromUtf8("Mantenimiento de tipos de vehículos")));
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setVisibleImp(true);
  TnTool1->setBot1Caption(QStringLiteral("V.Previa"));
  TnTool1->setVisibleBot1(true);
  v->addWidget(TnTool1);
  Grid1 = new ui::grid::TnGrid(this);
  Grid1->setObjectName("Grid1");
  Grid1->setConexion(&MMain::ConexionPrincipal());
  Grid1->setColumnas({{"Tv_Cod", QString::fromUtf8("Código"), 60},
                      {"Tv_Des", QString::fromUtf8("Descripción"), 300},
                      {"Tv_Aeat", QString::fromUtf8("Descripción AEAT"), 240}});
  Grid1->PrepararGrid(0, false, 0, false);
  v->addWidget(Grid1, 1);

  FraDatos = new QFrame(this);
  FraDatos->setObjectName("FraDatos");
  FraDatos->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(FraDatos);
  auto campo = [&](TnControl::txtLetras*& c, const char* nombre, const char* columna, const QString& etiqueta,
                   int largo, const QString& ayuda, int fila) {
    c = new TnControl::txtLetras(FraDatos);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(largo);
    c->setDataField(QString::fromLatin1(columna));
    c->setTabla(QStringLiteral("Tipveh"));
    if (!ayuda.isEmpty()) c->setToolTip(ayuda);
    c->installEventFilter(this);
    g->addWidget(new QLabel(etiqueta, FraDatos), fila, 0);
    g->addWidget(c, fila, 1);
  };
  campo(TxtCod, "TxtCod", "TV_cod", QString::fromUtf8("Código"), 2, QString(), 0);
  campo(TxtDes, "TxtDes", "TV_des", QString::fromUtf8("Descripción"), 50, QString::fromUtf8("Descripción del Vehículo"), 1);
  campo(txtDAEAT, "txtDAEAT", "TV_AEAT", QStringLiteral("Desc. AEAT"), 40,
        QString::fromUtf8("Descripción del Vehículo según tabla de la A.E.A.T."), 2);
  v->addWidget(FraDatos);
  Ayuda = new TnControl::TnMensa(this);
  Ayuda->setObjectName("Ayuda");
  Ayuda->setText(QStringLiteral("Ayuda"));
  v->addWidget(Ayuda);

  connect(TnTool1, &TnTool::BotAna, this, &FrmManVeh::Anadir);
  connect(TnTool1, &TnTool::BotMod, this, &FrmManVeh::Modificar);
  connect(TnTool1, &TnTool::BotBor, this, &FrmManVeh::Borrar);
  connect(TnTool1, &TnTool::BotGra, this, &FrmManVeh::Grabar);
  connect(TnTool1, &TnTool::BotSal, this, &FrmManVeh::Salir);
  connect(TnTool1, &TnTool::BotImp, this, [this] { Imprimir(false); });
  connect(TnTool1, &TnTool::BotBot1, this, [this] { Imprimir(true); });
  connect(Grid1, &ui::grid::TnGrid::FilaCambiada, this, [this](int) {
    const QString cod = Grid1->filas() > 0 ? Grid1->valor(0).toString().trimmed() : QString();
    for (int i = 0; i < int(logica_.Lista().size()); ++i)
      if (logica_.Lista()[i].cod.trimmed() == cod) logica_.setActual(i);
  });
  ui::mantenimiento::TeclasRegistro(Grid1, TnTool1, {[this] { Anadir(); }, [this] { Modificar(); }, [this] { Borrar(); }});
  connect(Grid1, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    Ayuda->setText(QString::fromUtf8("Para Modificar: Pulse ENTER o botón Modificar. Para Añadir: Pulse INSERT o botón "
                                     "Añadir."));
  });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  cargada_ = logica_.CargaLista();
  if (cargada_) muestra();
  Mutilidades::AlFondoAlDesactivar(this);
}

void FrmManVeh::situaGrid(int actual) {
  if (actual < 0 || actual >= int(logica_.Lista().size())) return;
  const QString cod = logica_.Lista()[actual].cod.trimmed();
  for (int i = 0; i < Grid1->filas(); ++i) {
    Grid1->setRow(i);
    if (Grid1->valor(0).toString().trimmed() == cod) return;
  }
}

void FrmManVeh::muestra() {
  const bool editando = logica_.modo() != FrmManVehLogica::Modo::Browse;
  FraDatos->setVisible(editando);
  Grid1->setEnabled(!editando);
  if (editando) {
    ponCampos();
    TnTool1->Habilita(false, false, logica_.anadiendo());
    TnTool1->HabiAux(false, 1);
    TxtCod->setFocus();
  } else {
    const int actual = logica_.Actual();  // the grid's reload moves to its first row
    Grid1->Abrir(QStringLiteral("SELECT TV_cod, TV_des, TV_AEAT FROM Tipveh ORDER BY TV_cod"));
    situaGrid(actual);
    TnTool1->Habilita(true, logica_.Lista().empty());
    TnTool1->HabiAux(!logica_.Lista().empty(), 1);
    Grid1->setFocus();
  }
}

void FrmManVeh::ponCampos() {
  TxtCod->setText(logica_.TxtCod);
  TxtDes->setText(logica_.TxtDes);
  txtDAEAT->setText(logica_.txtDAEAT);
}

void FrmManVeh::leeCampos() {
  logica_.TxtCod = TxtCod->text();
  logica_.TxtDes = TxtDes->text();
  logica_.txtDAEAT = txtDAEAT->text();
}

void FrmManVeh::Anadir() {
  logica_.Anadir();
  muestra();
}

void FrmManVeh::Modificar() {
  if (logica_.Modificar()) muestra();
}

void FrmManVeh::Borrar() {
  logica_.Borrar();
  muestra();
}

void FrmManVeh::Grabar() {
  leeCampos();
  logica_.Grabar();
  if (logica_.modo() == FrmManVehLogica::Modo::Browse) muestra();
}

void FrmManVeh::Salir() {
  bool filtrado = false;
  for (int c = 0; c < Grid1->columnas(); ++c) filtrado = filtrado || !Grid1->FilterText(c).isEmpty();
  if (filtrado && logica_.modo() == FrmManVehLogica::Modo::Browse) {
    Grid1->LimpiarFiltro();
    logica_.CargaLista();
    muestra();
    return;
  }
  if (logica_.modo() != FrmManVehLogica::Modo::Browse) {
    logica_.Cancela();
    muestra();
    return;
  }
  close();
}

void FrmManVeh::Imprimir(bool previa) {
  Grid1->setFocus();
  Grid1->ImprimirGrid(previa,
                      previa ? QStringLiteral("MANTENIMIENTO TIPO DE VEHICULOS")
                             : QStringLiteral("MANTENIMIENTO DE TIPO DE VEHICULOS"),
                      QString(), QStringLiteral("V"));
}

bool FrmManVeh::EnterCampo(int campo) {
  leeCampos();
  const bool paso = logica_.ValidaCampos(campo, false);
  ponCampos();
  if (!paso) {
    (campo == 1 ? TxtCod : campo == 2 ? TxtDes : txtDAEAT)->setFocus();
    return false;
  }
  if (campo == 1) TxtDes->setFocus();
  else if (campo == 2) txtDAEAT->setFocus();
  else Grabar();
  return true;
}

void FrmManVeh::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (ui::mantenimiento::TeclaVentana(e->key(), FraDatos->isVisible(), [this] { Salir(); }, [this] { Grabar(); }))
    return;
  QWidget::keyPressEvent(e);
}

bool FrmManVeh::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
  auto* ke = static_cast<QKeyEvent*>(e);
  const int k = ke->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (k == Qt::Key_Escape || (k == Qt::Key_PageDown && FraDatos->isVisible())) {
    keyPressEvent(ke);
    return true;
  }
  if (!enter) return QWidget::eventFilter(o, e);
  if (o == TxtCod) EnterCampo(1);
  else if (o == TxtDes) EnterCampo(2);
  else if (o == txtDAEAT) EnterCampo(3);
  else return QWidget::eventFilter(o, e);
  return true;
}

FrmManVeh* FrmManVeh::Abre() {
  static QPointer<FrmManVeh> ventana;
  FrmManVeh* w = Mutilidades::VentanaUnica(ventana, nullptr);
  // a table that cannot be read: the window goes once its message is shown
  if (!w->cargada()) QTimer::singleShot(0, w, &QWidget::close);
  return w;
}

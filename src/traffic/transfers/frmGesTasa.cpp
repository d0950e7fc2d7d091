#include "traffic/transfers/frmGesTasa.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/ComGrid.h"
#include "ui/grid/TnGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
int ejercicio() { return MMain::Ejercicio.toInt(); }
// "###,###,##0.00"
QString cifra(double v) { return QLocale(QLocale::Spanish, QLocale::Spain).toString(v, 'f', 2); }
}  // namespace

frmGesTasa::frmGesTasa(QWidget* parent) : QWidget(parent, Qt::Window), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("frmGesTasa");
  setWindowTitle(QStringLiteral("Control de Tasas"));
  resize(760, 560);
  auto* v = new QVBoxLayout(this);
  v->addWidget(ui::mantenimiento::Cabecera(this, QStringLiteral("Control de tasas"),
                                           QStringLiteral("Mantenimiento del control de tasas")));
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setVisibleAna(false);
  TnTool1->setVisibleImp(true);
  TnTool1->setBot1Caption(QStringLiteral("Contador"));
  TnTool1->setVisibleBot1(true);
  TnTool1->setBot2Caption(QStringLiteral("Rangos"));
  TnTool1->setVisibleBot2(true);
  v->addWidget(TnTool1);
  cmbFiltro = new QComboBox(this);
  cmbFiltro->setObjectName("cmbFiltro");
  cmbFiltro->addItems({QStringLiteral("Ejercicio actual"), QStringLiteral("Todas"), QStringLiteral("Sin asignar")});
  cmbFiltro->installEventFilter(this);
  v->addWidget(cmbFiltro);
  Grid1 = new ui::grid::TnGrid(this);
  Grid1->setObjectName("Grid1");
  Grid1->setConexion(&MMain::ConexionBDEmpresa());
  Grid1->setColumnas({{"Fic_Autoli", QStringLiteral("Fichero"), 110},
                      {"Fic_Fec", QStringLiteral("Fecha"), 90},
                      {"Fic_Tasa", QStringLiteral("Tasa"), 120},
                      {"TipoTasa", QStringLiteral("T. Tasa"), 70},
                      {"Fic_Expe", QStringLiteral("Expediente"), 100, Qt::AlignRight, -1, {}, true, "##,###,##0"},
                      {"Fic_Importe", QStringLiteral("Importe"), 90, Qt::AlignRight, -1, {}, true, "#,##0.00"}});
  Grid1->PrepararGrid(0, false, 0, false);
  Grid1->setFilterBar(false);
  Grid1->setToolTip(QStringLiteral("Para Modificar: Pulse ENTER o botón Modificar. "));
  v->addWidget(Grid1, 1);

  fraDat = new QFrame(this);
  fraDat->setObjectName("fraDat");
  fraDat->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(fraDat);
  auto fijo = [&](TnControl::txtLetras*& c, const char* nombre, const QString& etiqueta, int fila, int col) {
    c = new TnControl::txtLetras(fraDat);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setReadOnly(true);
    g->addWidget(new QLabel(etiqueta, fraDat), fila, col * 2);
    g->addWidget(c, fila, col * 2 + 1);
  };
  fijo(txtAutoLiq, "txtAutoLiq", QStringLiteral("Fichero"), 0, 0);
  fijo(Txtfec, "Txtfec", QStringLiteral("Fecha"), 0, 1);
  fijo(txtTasa, "txtTasa", QStringLiteral("Tasa"), 1, 0);
  fijo(txtTipoTasa, "txtTipoTasa", QStringLiteral("T. Tasa"), 1, 1);
  fijo(txtImp, "txtImp", QStringLiteral("Importe"), 2, 0);
  txtExpe = new TnControl::txtNum(fraDat);
  txtExpe->setObjectName("txtExpe");
  txtExpe->setEnteros(9);
  txtExpe->setDecimales(0);
  txtExpe->setNegativos(false);
  txtExpe->installEventFilter(this);
  g->addWidget(new QLabel(QStringLiteral("Expediente"), fraDat), 2, 2);
  g->addWidget(txtExpe, 2, 3);
  v->addWidget(fraDat);
  fraDat->hide();

  PicTasa = new QFrame(this);
  PicTasa->setObjectName("PicTasa");
  PicTasa->setFrameShape(QFrame::Box);
  auto* pv = new QVBoxLayout(PicTasa);
  pv->addWidget(new QLabel(QStringLiteral("RESUMEN DE TASAS DISPONIBLES"), PicTasa));
  FTasas = new QTableWidget(0, 5, PicTasa);
  FTasas->setObjectName("FTasas");
  FTasas->setHorizontalHeaderLabels({QString(), QStringLiteral("Tipo Tasa"), QString::fromUtf8("Ambito de Aplicación"),
                                     QStringLiteral("Unidades"), QStringLiteral("Total")});
  FTasas->verticalHeader()->hide();
  FTasas->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  FTasas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pv->addWidget(FTasas);
  v->addWidget(PicTasa);
  PicTasa->hide();

  tnAyu = new TnControl::TnMensa(this);
  tnAyu->setObjectName("tnAyu");
  v->addWidget(tnAyu);

  connect(TnTool1, &TnTool::BotMod, this, [this] { CambiaModo("M"); });
  connect(TnTool1, &TnTool::BotBor, this, &frmGesTasa::Borrar);
  connect(TnTool1, &TnTool::BotFil, this, [this] {
    if (Grid1->filas() == 0) return;
    Grid1->setFilterBar(true);
    Grid1->setEnabled(true);
    Grid1->ActivarFiltro();
  });
  connect(TnTool1, &TnTool::BotImp, this, &frmGesTasa::Imprimir);
  connect(TnTool1, &TnTool::BotGra, this, &frmGesTasa::GrabaTasa);
  connect(TnTool1, &TnTool::BotSal, this, &frmGesTasa::Salir);
  connect(TnTool1, &TnTool::BotBot1, this, &frmGesTasa::Contador);
  connect(TnTool1, &TnTool::BotBot2, this, &frmGesTasa::BorraRango);
  connect(cmbFiltro, &QComboBox::activated, this, &frmGesTasa::Filtra);
  ui::mantenimiento::TeclasRegistro(Grid1, TnTool1, {[] {}, [this] { CambiaModo("M"); }, [this] { Borrar(); }});
  connect(Grid1, &ui::grid::TnGrid::FocoRecibido, this, [this] { tnAyu->setText(Grid1->toolTip()); });
  ComunF12::AplicaEstiloFormulario(this);
  Filtra(0);
  Mutilidades::AlFondoAlDesactivar(this);
}

bool frmGesTasa::resumenVisible() const { return PicTasa->isVisible() || PicTasa->property("Resumen").toBool(); }

void frmGesTasa::Filtra(int item) {
  cmbFiltro->setCurrentIndex(item);
  if (resumenVisible()) {
    escribeResumen();
    return;
  }
  db::Params valores;
  const QString condicion = frmGesTasaLogica::Condicion(item, false, ejercicio(), valores);
  CargaTasas(condicion, valores);
}

void frmGesTasa::CargaTasas(const QString& condicion, const db::Params& valores) {
  Grid1->setParametros(valores);
  Grid1->Abrir(frmGesTasaLogica::Sentencia(condicion));
  modoLista();
}

void frmGesTasa::modoLista() {
  fraDat->hide();
  const bool vacia = Grid1->filas() == 0;
  TnTool1->Habilita(true, vacia);
  TnTool1->HabiAux(true, 1);
  TnTool1->HabiAux(TnTool1->BotonActivo(4), 2);
  Grid1->setEnabled(true);
  Grid1->setFocus();
}

frmGesTasaLogica::Fila frmGesTasa::filaActual() const {
  frmGesTasaLogica::Fila f;
  if (Grid1->filas() == 0 || Grid1->Row() < 0) return f;
  f.lin = Grid1->valor(QStringLiteral("Fic_Lin")).toInt();
  f.autoli = TorRCom::TextoNoNulo(Grid1->valor(QStringLiteral("Fic_Autoli")));
  f.tasa = TorRCom::TextoNoNulo(Grid1->valor(QStringLiteral("Fic_Tasa")));
  f.grupo = Grid1->valor(QStringLiteral("Fic_Grupo")).toInt();
  f.tipo = TorRCom::TextoNoNulo(Grid1->valor(QStringLiteral("Fic_Tipo")));
  f.expe = Grid1->valor(QStringLiteral("Fic_Expe")).toInt();
  return f;
}

void frmGesTasa::CambiaModo(const QString& modo) {
  if (modo != QLatin1String("M")) {
    modoLista();
    return;
  }
  if (Grid1->filas() == 0) return;
  fraDat->show();
  TnTool1->Habilita(false);
  TnTool1->HabiAux(false, 1);
  TnTool1->HabiAux(TnTool1->BotonActivo(4), 2);
  Grid1->setEnabled(false);
  const auto f = filaActual();
  txtAutoLiq->setText(f.autoli);
  Txtfec->setText(Grid1->valor(QStringLiteral("Fic_Fec")).toDate().toString(QStringLiteral("dd/MM/yy")));
  txtTasa->setText(f.tasa);
  txtTipoTasa->setText(TorRCom::TextoNoNulo(Grid1->valor(QStringLiteral("TipoTasa"))));
  txtImp->setText(cifra(Grid1->valor(QStringLiteral("Fic_Importe")).toDouble()));
  txtExpe->setValue(f.expe);
  txtExpe->setFocus();
}

void frmGesTasa::situa(const QString& tasa) {
  for (int i = 0; i < Grid1->filas(); ++i) {
    Grid1->setRow(i);
    if (TorRCom::TextoNoNulo(Grid1->valor(QStringLiteral("Fic_Tasa"))) == tasa) return;
  }
}

void frmGesTasa::GrabaTasa() {
  if (!fraDat->isVisible() || !TnControl::ImportesCorrectos(this)) return;
  const auto f = filaActual();
  if (!logica_.GrabaTasa(f, int(txtExpe->Value()))) {
    txtExpe->setValue(f.expe);
    txtExpe->setFocus();
    return;
  }
  CargaTasas(QString());  // every fee, whatever the filter box shows
  situa(f.tasa);
}

void frmGesTasa::EnterExpediente() {
  int expediente = int(txtExpe->Value());
  const bool pasa = logica_.ValidaExpediente(expediente, filaActual());
  txtExpe->setValue(expediente);
  if (pasa) GrabaTasa();
}

void frmGesTasa::Borrar() {
  if (Grid1->filas() == 0) return;
  if (logica_.BorraTasa(filaActual())) Filtra(1);
  Grid1->setFocus();
}

void frmGesTasa::BorraRango() {
  if (Grid1->filas() == 0) return;
  if (logica_.BorraRango(filaActual())) Filtra(1);
  Grid1->setFocus();
}

void frmGesTasa::escribeResumen() {
  FTasas->setRowCount(0);
  int n = 0;
  for (const auto& r : logica_.Resume(cmbFiltro->currentIndex(), ejercicio())) {
    FTasas->insertRow(n);
    const QStringList celdas{QString::number(n + 1), QString::fromLatin1(r.tipo), QString::fromUtf8(r.ambito),
                             cifra(r.unidades), ComGrid::ConMiles(r.total, 2)};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(celdas[c]);
      item->setTextAlignment(c == 1 ? Qt::AlignCenter : c >= 3 ? (Qt::AlignRight | Qt::AlignVCenter)
                                                               : (Qt::AlignLeft | Qt::AlignVCenter));
      FTasas->setItem(n, c, item);
    }
    ++n;
  }
}

void frmGesTasa::Contador() {
  cmbFiltro->setItemText(2, QStringLiteral("Ejer. Anteriores"));
  PicTasa->setProperty("Resumen", true);
  PicTasa->show();
  PicTasa->raise();
  TnTool1->HabiManual(false, false, false, false, false, false, false, false, false, false, false, true);
  escribeResumen();
}

void frmGesTasa::Salir() {
  if (fraDat->isVisible()) {
    CambiaModo("B");
    return;
  }
  if (Grid1->EnBarraFiltro()) {
    Grid1->setFocus();
    Grid1->EntrarFilas();
    return;
  }
  if (resumenVisible()) {
    PicTasa->hide();
    PicTasa->setProperty("Resumen", false);
    cmbFiltro->setItemText(2, QStringLiteral("Sin asignar"));
    Filtra(cmbFiltro->currentIndex());
    return;
  }
  close();
}

void frmGesTasa::Imprimir() {
  // The settlement column is left out of the print.
  Grid1->columna(0).visible = false;
  Grid1->ImprimirGrid(false, windowTitle(), windowTitle(), QStringLiteral("V"));
  Grid1->columna(0).visible = true;
  Filtra(1);
}

void frmGesTasa::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (ui::mantenimiento::TeclaVentana(e->key(), fraDat->isVisible(), [this] { Salir(); }, [this] { GrabaTasa(); }))
    return;
  QWidget::keyPressEvent(e);
}

bool frmGesTasa::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
  auto* ke = static_cast<QKeyEvent*>(e);
  const int k = ke->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (o == txtExpe && enter) {
    EnterExpediente();
    return true;
  }
  if (o == cmbFiltro && enter) {
    if (Grid1->isEnabled()) Grid1->setFocus();
    return true;
  }
  if (o == txtExpe && (k == Qt::Key_Escape || k == Qt::Key_PageDown)) {
    keyPressEvent(ke);
    return true;
  }
  return QWidget::eventFilter(o, e);
}

frmGesTasa* frmGesTasa::Abre() {
  static QPointer<frmGesTasa> ventana;
  return Mutilidades::VentanaUnica(ventana, nullptr);
}

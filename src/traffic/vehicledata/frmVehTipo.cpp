#include "traffic/vehicledata/frmVehTipo.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/TnGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const char* const kSqlLista = "SELECT VehT_Cod, VehT_Des, VehT_Tar, VehT_Clave FROM VehTipo ORDER BY VehT_Cod";
}

frmVehTipo::frmVehTipo(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionPrincipal()) {
  setObjectName("frmVehTipo");
  setWindowTitle(QString::fromUtf8("Mantenimiento de Tipos de Vehículos."));
  resize(600, 460);
  auto* v = new QVBoxLayout(this);
  v->addWidget(ui::mantenimiento::Cabecera(this, QString::fromUtf8("Tipos de vehículos"),
                                           QString::fromUtf8("Mantenimiento de tipo de vehículos")));
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setBot1Caption(QStringLiteral("Situarse"));
  TnTool1->setVisibleBot1(true);
  v->addWidget(TnTool1);
  Grid1 = new ui::grid::TnGrid(this);
  Grid1->setObjectName("Grid1");
  Grid1->setConexion(&MMain::ConexionPrincipal());
  Grid1->setColumnas({{"veht_cod", QString::fromUtf8("Código"), 60, Qt::AlignRight},
                      {"veht_clave", QStringLiteral("Cla"), 50},
                      {"veht_des", QString::fromUtf8("Descripción"), 330},
                      {"veht_tar", QStringLiteral("Tar"), 40}});
  Grid1->setToolTip(QString::fromUtf8("[Enter] -> Modificar [Ins] -> Añadir [Del] -> Borrar"));
  Grid1->PrepararGrid(0, false, 0, false);
  Grid1->setFilterBar(false);
  v->addWidget(Grid1, 1);

  fraDat = new QFrame(this);
  fraDat->setObjectName("fraDat");
  fraDat->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(fraDat);
  auto campo = [&](TnControl::txtLetras*& c, const char* nombre, const char* columna, const QString& etiqueta,
                   int largo, const QString& ayuda, int fila) {
    c = new TnControl::txtLetras(fraDat);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(largo);
    c->setDataField(QString::fromLatin1(columna));
    c->setTabla(QStringLiteral("VehTipo"));
    c->setToolTip(ayuda);
    c->installEventFilter(this);
    g->addWidget(new QLabel(etiqueta, fraDat), fila, 0);
    g->addWidget(c, fila, 1);
  };
  campo(TxtCod, "TxtCod", "VehT_Cod", QString::fromUtf8("Código"), 3, QStringLiteral("Especificar el Código del Registro"), 0);
  TxtCod->setSolonumeros(true);
  campo(TxtClave, "TxtClave", "VehT_Clave", QStringLiteral("Clave"), 6,
        QString::fromUtf8("Clave Según Tráfico. [F2]-> Ver Claves"), 1);
  TxtClave->setAlignment(Qt::AlignCenter);
  campo(Txtdes, "Txtdes", "VehT_Des", QString::fromUtf8("Descripción"), 50, QStringLiteral("Descripción del concepto"), 2);
  campo(txtTar, "txtTar", "VehT_Tar", QStringLiteral("Tarjeta"), 1, QString::fromUtf8("Vehículo con tarjeta [S/N]"), 3);
  txtTar->setAlignment(Qt::AlignCenter);
  txtTar->setIncluirsolo(QStringLiteral("sSnN"));
  v->addWidget(fraDat);
  TnAyu = new TnControl::TnMensa(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);

  connect(TnTool1, &TnTool::BotAna, this, &frmVehTipo::Anadir);
  connect(TnTool1, &TnTool::BotMod, this, &frmVehTipo::Modificar);
  connect(TnTool1, &TnTool::BotBor, this, &frmVehTipo::Borrar);
  connect(TnTool1, &TnTool::BotGra, this, &frmVehTipo::Grabar);
  connect(TnTool1, &TnTool::BotSal, this, &frmVehTipo::Salir);
  connect(TnTool1, &TnTool::BotBot1, this, &frmVehTipo::Situarse);
  connect(Grid1, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) { logica_.setActual(fila); });
  ui::mantenimiento::TeclasRegistro(Grid1, TnTool1, {[this] { Anadir(); }, [this] { Modificar(); }, [this] { Borrar(); }});
  connect(Grid1, &ui::grid::TnGrid::FocoRecibido, this, [this] { TnAyu->setText(Grid1->toolTip()); });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  logica_.CargaLista();
  muestra();
}

void frmVehTipo::muestra() {
  const bool editando = logica_.modo() != frmVehTipoLogica::Modo::Browse;
  fraDat->setVisible(editando);
  Grid1->setEnabled(!editando);
  if (editando) {
    ponCampos();
    TxtCod->setEnabled(logica_.codEditable);
    TxtCod->setReadOnly(logica_.codBloqueado);
    TnTool1->Habilita(false, false, logica_.anadiendo());
    TnTool1->HabiAux(false, 1);
    (logica_.codEditable ? TxtCod : TxtClave)->setFocus();
  } else {
    const int actual = logica_.Actual();  // the grid's reload moves to its first row
    Grid1->Abrir(QString::fromLatin1(kSqlLista));
    if (actual >= 0 && Grid1->filas() > actual) Grid1->setRow(actual);
    logica_.setActual(actual);
    TnTool1->Habilita(true, logica_.Lista().empty());
    TnTool1->HabiAux(true, 1);
    Grid1->setFocus();
  }
}

void frmVehTipo::ponCampos() {
  TxtCod->setText(logica_.TxtCod);
  TxtClave->setText(logica_.TxtClave);
  Txtdes->setText(logica_.Txtdes);
  txtTar->setText(logica_.txtTar);
}

void frmVehTipo::leeCampos() {
  logica_.TxtCod = TxtCod->text();
  logica_.TxtClave = TxtClave->text();
  logica_.Txtdes = Txtdes->text();
  logica_.txtTar = txtTar->text();
}

void frmVehTipo::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  TxtClave->setEnabled(true);
  if (primeraActivacion_) {
    primeraActivacion_ = false;
    logica_.Cod = Cod;
    if (!Cod.isEmpty()) Anadir();
  }
}

void frmVehTipo::Anadir() {
  logica_.Anadir();
  muestra();
}

void frmVehTipo::Modificar() {
  if (logica_.Modificar()) muestra();
}

void frmVehTipo::Borrar() {
  logica_.Borrar();
  muestra();
}

void frmVehTipo::Grabar() {
  leeCampos();
  bool cerrar = false;
  const bool escrito = logica_.Grabar(cerrar);
  if (cerrar) {
    Cod.clear();
    setProperty("Tag", logica_.TxtCod);
    accept();
    return;
  }
  if (escrito || logica_.modo() == frmVehTipoLogica::Modo::Browse) muestra();
}

void frmVehTipo::Salir() {
  if (!logica_.Cod.isEmpty()) {
    Cod.clear();
    logica_.Cod.clear();
    reject();
    return;
  }
  if (logica_.modo() != frmVehTipoLogica::Modo::Browse) {
    logica_.Cancela();
    muestra();
    return;
  }
  reject();
}

void frmVehTipo::Situarse() {
  if (logica_.Lista().empty()) {
    Grid1->setFocus();
    return;
  }
  const seam::Answer a = seam::input(
      QString::fromUtf8(" Código de Registro a Buscar ó  \n Tipo Vehículo a buscar:\n Esc -> Salir"),
      QStringLiteral("Situarse"));
  const int fila = logica_.Situarse(a.accepted ? a.text : QString());
  if (fila >= 0) Grid1->setRow(fila);
  Grid1->setFocus();
}

bool frmVehTipo::EnterCodigo() {
  leeCampos();
  if (!logica_.ValidaCampos(1, false)) {
    TxtCod->setFocus();
    return false;
  }
  TxtClave->setFocus();
  return true;
}

bool frmVehTipo::EnterClave() {
  leeCampos();
  const bool paso = logica_.EnterClave(TxtClave);
  ponCampos();
  if (paso) Txtdes->setFocus();
  return paso;
}

void frmVehTipo::F2Clave() {
  leeCampos();
  logica_.EligeClave(TxtClave);
  ponCampos();
}

bool frmVehTipo::EnterDescripcion() {
  leeCampos();
  if (!logica_.ValidaCampos(2, false)) return false;
  txtTar->setFocus();
  return true;
}

void frmVehTipo::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (!ui::mantenimiento::TeclaVentana(e->key(), fraDat->isVisible(), [this] { Salir(); }, [this] { Grabar(); }))
    QDialog::keyPressEvent(e);
}

bool frmVehTipo::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (k == Qt::Key_Escape || (k == Qt::Key_PageDown && fraDat->isVisible())) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  if (o == TxtClave && k == Qt::Key_F2) {
    F2Clave();
    return true;
  }
  if (!enter) return QDialog::eventFilter(o, e);
  if (o == TxtCod) EnterCodigo();
  else if (o == TxtClave) EnterClave();
  else if (o == Txtdes) EnterDescripcion();
  else if (o == txtTar) Grabar();
  else return QDialog::eventFilter(o, e);
  return true;
}

void frmVehTipo::Abre() {
  frmVehTipo f;
  f.exec();
}

QString frmVehTipo::AbreParaCrear(const QString& numero) {
  frmVehTipo f;
  f.Cod = numero;
  f.TxtClave->clear();
  f.exec();
  return f.property("Tag").toString();
}

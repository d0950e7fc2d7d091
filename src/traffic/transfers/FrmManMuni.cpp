#include "traffic/transfers/FrmManMuni.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "traffic/vehicledata/frmPideRuta.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/TnGrid.h"

#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kSql =
    QStringLiteral("SELECT mun_cod, mun_des, mun_clave, mun_clave2, mun_lin FROM Municipios ORDER BY mun_cod");
}

FrmManMuni::FrmManMuni(QWidget* parent) : QWidget(parent, Qt::Window), logica_(MMain::ConexionPrincipal()) {
  setObjectName("FrmManMuni");
  setWindowTitle(QStringLiteral("Mantenimiento de Municipios"));
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(640, 480);
  auto* v = new QVBoxLayout(this);
  v->addWidget(ui::mantenimiento::Cabecera(this, QStringLiteral("Municipios"),
                                           QStringLiteral("Mantenimiento de municipios")));
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setVisibleImp(true);
  TnTool1->setBot1Caption(QStringLiteral("V.Previa"));
  TnTool1->setVisibleBot1(true);
  TnTool1->setBot2Caption(QStringLiteral("Importar"));
  TnTool1->setVisibleBot2(true);
  v->addWidget(TnTool1);
  Grid1 = new ui::grid::TnGrid(this);
  Grid1->setObjectName("Grid1");
  Grid1->setConexion(&MMain::ConexionPrincipal());
  Grid1->setColumnas({{"Mun_Cod", QString::fromUtf8("Código"), 60},
                      {"Mun_des", QString::fromUtf8("Descripción"), 330},
                      {"Mun_Clave", QStringLiteral("Clave"), 70},
                      {"Mun_Clave2", QStringLiteral("Clave2"), 70}});
  Grid1->PrepararGrid(0, false, 0, false);
  Grid1->setFilterBar(true);
  v->addWidget(Grid1, 1);

  FraDatos = new QFrame(this);
  FraDatos->setObjectName("FraDatos");
  FraDatos->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(FraDatos);
  auto campo = [&](TnControl::txtLetras*& c, const char* nombre, const char* columna, const QString& etiqueta,
                   int largo, bool digitos, const QString& ayuda, int fila) {
    c = new TnControl::txtLetras(FraDatos);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(largo);
    c->setSolonumeros(digitos);
    c->setDataField(QString::fromLatin1(columna));
    c->setTabla(QStringLiteral("Municipios"));
    c->setToolTip(ayuda);
    c->setTextoayuda(ayuda);
    c->installEventFilter(this);
    g->addWidget(new QLabel(etiqueta, FraDatos), fila, 0);
    g->addWidget(c, fila, 1);
  };
  campo(TxtCod, "TxtCod", "mun_cod", QString::fromUtf8("Código"), 2, true,
        QString::fromUtf8("Especificar el Código de Provincia."), 0);
  campo(TxtDes, "TxtDes", "mun_des", QString::fromUtf8("Descripción"), 100, false,
        QStringLiteral("Nombre del Municipio"), 1);
  campo(TxtClave, "TxtClave", "mun_clave", QStringLiteral("Clave"), 3, true, QStringLiteral("Clave del municipio"), 2);
  campo(txtClave2, "txtClave2", "mun_clave2", QStringLiteral("Clave2"), 3, true,
        QStringLiteral("Clave del municipio"), 3);
  v->addWidget(FraDatos);
  Ayuda = new TnControl::TnMensa(this);
  Ayuda->setObjectName("Ayuda");
  Ayuda->setText(QStringLiteral("Ayuda"));
  v->addWidget(Ayuda);

  connect(TnTool1, &TnTool::BotAna, this, &FrmManMuni::Anadir);
  connect(TnTool1, &TnTool::BotMod, this, &FrmManMuni::Modificar);
  connect(TnTool1, &TnTool::BotBor, this, &FrmManMuni::Borrar);
  connect(TnTool1, &TnTool::BotGra, this, &FrmManMuni::Grabar);
  connect(TnTool1, &TnTool::BotSal, this, &FrmManMuni::Salir);
  connect(TnTool1, &TnTool::BotImp, this, [this] { Imprimir(false); });
  connect(TnTool1, &TnTool::BotBot1, this, [this] { Imprimir(true); });
  connect(TnTool1, &TnTool::BotBot2, this, &FrmManMuni::Importar);
  connect(Grid1, &ui::grid::TnGrid::FilaCambiada, this, [this](int) {
    if (Grid1->filas() == 0) return;
    const int lin = Grid1->valor(QStringLiteral("mun_lin")).toInt();
    for (int i = 0; i < int(logica_.Lista().size()); ++i)
      if (logica_.Lista()[i].lin == lin) logica_.setActual(i);
  });
  ui::mantenimiento::TeclasRegistro(Grid1, TnTool1, {[this] { Anadir(); }, [this] { Modificar(); }, [this] { Borrar(); }});
  connect(Grid1, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    Ayuda->setText(QString::fromUtf8("Para Modificar: Pulse ENTER o botón Modificar. Para Añadir: Pulse INSERT o botón "
                                     "Añadir."));
  });
  ComunF12::AplicaEstiloFormulario(this);
  cargada_ = logica_.CargaMunicipios();
  if (cargada_) muestra();
  Mutilidades::AlFondoAlDesactivar(this);
}

bool FrmManMuni::filtrado() const {
  for (int c = 0; c < Grid1->columnas(); ++c)
    if (!Grid1->FilterText(c).isEmpty()) return true;
  return false;
}

QStringList FrmManMuni::mostradas() const {
  QStringList l;
  if (!filtrado()) return l;  // every row: the logic's list
  for (int i = 0; i < Grid1->filas(); ++i) l << Grid1->modelo()->index(i, 1).data().toString();
  return l.isEmpty() ? QStringList{QString()} : l;
}

void FrmManMuni::situaGrid(int actual) {
  if (actual < 0 || actual >= int(logica_.Lista().size())) return;
  const int lin = logica_.Lista()[actual].lin;
  for (int i = 0; i < Grid1->filas(); ++i) {
    Grid1->setRow(i);
    if (Grid1->valor(QStringLiteral("mun_lin")).toInt() == lin) return;
  }
}

void FrmManMuni::muestra() {
  const bool editando = logica_.modo() != FrmManMuniLogica::Modo::Browse;
  FraDatos->setVisible(editando);
  Grid1->setEnabled(!editando);
  if (bloqueada_) {
    TnTool1->HabiManual(false, false, false, false, false, false, false, false, false, false, false, true);
    return;
  }
  if (editando) {
    ponCampos();
    TnTool1->Habilita(false, false, logica_.anadiendo());
    TnTool1->HabiAux(false, 1);
    TxtCod->setFocus();
  } else {
    const int actual = logica_.Actual();  // the grid's reload moves to its first row
    Grid1->Abrir(kSql);
    situaGrid(actual);
    TnTool1->Habilita(true, logica_.Lista().empty());
    TnTool1->HabiAux(!logica_.Lista().empty(), 1);
    Grid1->setFocus();
  }
  TnTool1->HabiAux(!importado_, 2);
}

void FrmManMuni::ponCampos() {
  TxtCod->setText(logica_.TxtCod);
  TxtDes->setText(logica_.TxtDes);
  TxtClave->setText(logica_.TxtClave);
  txtClave2->setText(logica_.txtClave2);
}

void FrmManMuni::leeCampos() {
  logica_.TxtCod = TxtCod->text();
  logica_.TxtDes = TxtDes->text();
  logica_.TxtClave = TxtClave->text();
  logica_.txtClave2 = txtClave2->text();
}

void FrmManMuni::Anadir() {
  logica_.Anadir();
  muestra();
}

void FrmManMuni::Modificar() {
  if (logica_.Modificar()) muestra();
}

void FrmManMuni::Borrar() {
  if (filtrado()) return;
  logica_.Borra();
  muestra();
}

void FrmManMuni::Grabar() {
  if (logica_.modo() == FrmManMuniLogica::Modo::Browse) return;
  leeCampos();
  if (logica_.GrabaMunicipio(mostradas())) {
    Grid1->LimpiarFiltro();
    muestra();
    return;
  }
  (logica_.TxtDes.isEmpty() || !logica_.anadiendo() ? TxtDes : TxtCod)->setFocus();
}

void FrmManMuni::Salir() {
  if (filtrado() && logica_.modo() == FrmManMuniLogica::Modo::Browse) {
    Grid1->LimpiarFiltro();
    logica_.CargaMunicipios();
    muestra();
    return;
  }
  if (logica_.modo() != FrmManMuniLogica::Modo::Browse) {
    logica_.Cancela();
    muestra();
    return;
  }
  close();
}

void FrmManMuni::Imprimir(bool previa) {
  Grid1->setFocus();
  Grid1->ImprimirGrid(previa,
                      previa ? QStringLiteral("MANTENIMIENTO MUNICIPIOS") : QStringLiteral("MANTENIMIENTO DE MUNICIPIOS"),
                      previa ? QStringLiteral("MANTENIMIENTO MUNICIPIOS") : QStringLiteral("MANTENIMIENTO DE MUNICIPIOS"),
                      QStringLiteral("V"));
}

void FrmManMuni::Importar() {
  const QString ruta = frmPideRuta::Pide(QStringLiteral("M"));
  if (!ruta.isEmpty() && ruta != QLatin1String("ESC")) ImportaFichero(ruta);
  Grid1->setFocus();
}

void FrmManMuni::ImportaFichero(const QString& ruta) {
  TnTool1->HabiManual(false, false, false, false, false, false, false, false, false, false, false, true);
  const bool hecho = logica_.ImportaFichero(ruta);
  if (!hecho && !QFile::exists(ruta)) {  // nothing was started
    muestra();
    return;
  }
  importado_ = true;
  bloqueada_ = !hecho;
  Grid1->LimpiarFiltro();
  muestra();
}

bool FrmManMuni::EnterCampo(int campo) {
  leeCampos();
  if (!logica_.ValidaDatos(campo, false, mostradas())) {
    (campo == 1 ? TxtCod : TxtDes)->setFocus();
    return false;
  }
  (campo == 1 ? TxtDes : TxtClave)->setFocus();
  return true;
}

void FrmManMuni::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (ui::mantenimiento::TeclaVentana(e->key(), FraDatos->isVisible(), [this] { Salir(); }, [this] { Grabar(); }))
    return;
  QWidget::keyPressEvent(e);
}

bool FrmManMuni::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
  auto* ke = static_cast<QKeyEvent*>(e);
  const int k = ke->key();
  if (k == Qt::Key_Escape || (k == Qt::Key_PageDown && FraDatos->isVisible())) {
    keyPressEvent(ke);
    return true;
  }
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return QWidget::eventFilter(o, e);
  if (o == TxtCod) EnterCampo(1);
  else if (o == TxtDes) EnterCampo(2);
  else if (o == TxtClave) txtClave2->setFocus();
  else if (o == txtClave2) Grabar();
  else return QWidget::eventFilter(o, e);
  return true;
}

FrmManMuni* FrmManMuni::Abre() {
  static QPointer<FrmManMuni> ventana;
  FrmManMuni* w = Mutilidades::VentanaUnica(ventana, nullptr);
  // a table that cannot be read: the window goes once its message is shown
  if (!w->cargada()) QTimer::singleShot(0, w, &QWidget::close);
  return w;
}

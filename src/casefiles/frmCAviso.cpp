#include "casefiles/frmCAviso.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace casefiles {

namespace {
const char* const kSqlLista = "SELECT CAviso_Cod, CAviso_Des FROM CAviso ORDER BY CAviso_Cod";
}

frmCAviso::frmCAviso(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("frmCAviso");
  setWindowTitle(QStringLiteral("Mantenimiento de Causas de Aviso"));
  resize(560, 440);
  auto* v = new QVBoxLayout(this);
  v->addWidget(ui::mantenimiento::Cabecera(this, QStringLiteral("Causas de aviso"),
                                           QStringLiteral("Mantenimiento de causas de aviso")));
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setBot1Caption(QStringLiteral("Situarse"));
  TnTool1->setVisibleBot1(true);
  v->addWidget(TnTool1);
  Grid1 = new ui::grid::TnGrid(this);
  Grid1->setObjectName("Grid1");
  Grid1->setConexion(&MMain::ConexionBDEmpresa());
  Grid1->setColumnas({{"caviso_cod", QString::fromUtf8("Código"), 60, Qt::AlignRight},
                      {"caviso_des", QString::fromUtf8("Descripción"), 380}});
  Grid1->PrepararGrid(0, false, 0, false);
  Grid1->setFilterBar(false);
  v->addWidget(Grid1, 1);

  fradat = new QFrame(this);
  fradat->setObjectName("fradat");
  fradat->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(fradat);
  auto campo = [&](TnControl::txtLetras*& c, const char* nombre, const char* columna, const QString& etiqueta,
                   int largo, const QString& ayuda, int fila) {
    c = new TnControl::txtLetras(fradat);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(largo);
    c->setDataField(QString::fromLatin1(columna));
    c->setTabla(QStringLiteral("CAviso"));
    c->setTextoayuda(ayuda);
    c->installEventFilter(this);
    g->addWidget(new QLabel(etiqueta, fradat), fila, 0);
    g->addWidget(c, fila, 1);
  };
  campo(TxtCod, "TxtCod", "CAviso_Cod", QString::fromUtf8("Código"), 2,
        QStringLiteral("Especificar el Código del Registro"), 0);
  TxtCod->setSolonumeros(true);
  campo(Txtdes, "Txtdes", "CAviso_Des", QString::fromUtf8("Descripción"), 50, QStringLiteral("Descripción del Aviso"),
        1);
  v->addWidget(fradat);
  TnAyu = new TnControl::TnMensa(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);

  connect(TnTool1, &TnTool::BotAna, this, &frmCAviso::Anadir);
  connect(TnTool1, &TnTool::BotMod, this, &frmCAviso::Modificar);
  connect(TnTool1, &TnTool::BotBor, this, &frmCAviso::Borrar);
  connect(TnTool1, &TnTool::BotGra, this, &frmCAviso::Grabar);
  connect(TnTool1, &TnTool::BotSal, this, &frmCAviso::Salir);
  connect(TnTool1, &TnTool::BotBot1, this, &frmCAviso::Situarse);
  connect(Grid1, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) { logica_.setActual(fila); });
  ui::mantenimiento::TeclasRegistro(Grid1, TnTool1, {[this] { Anadir(); }, [this] { Modificar(); }, [this] { Borrar(); }});
  connect(Grid1, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    TnAyu->setText(Grid1->toolTip());
    if (pendienteAnadir_) {
      pendienteAnadir_ = false;
      QTimer::singleShot(0, this, [this] { Anadir(); });
    }
  });
  ComunF12::AplicaEstiloFormulario(this);
  logica_.CargarCausas();
  muestra();
}

void frmCAviso::muestra() {
  const bool editando = logica_.modo() != frmCAvisoLogica::Modo::Browse;
  fradat->setVisible(editando);
  Grid1->setEnabled(!editando);
  if (editando) {
    TxtCod->setText(logica_.TxtCod);
    Txtdes->setText(logica_.Txtdes);
    TxtCod->setReadOnly(!logica_.anadiendo());
    TnTool1->Habilita(false, false, logica_.anadiendo());
    TnTool1->HabiAux(false, 1);
    (logica_.anadiendo() ? TxtCod : Txtdes)->setFocus();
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

void frmCAviso::leeCampos() {
  logica_.TxtCod = TxtCod->text();
  logica_.Txtdes = Txtdes->text();
}

void frmCAviso::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Opened for a code: the Tag becomes "0" and the first grid focus adds it.
  const QString tag = property("Tag").toString();
  logica_.paraCodigo = !tag.isEmpty();
  if (logica_.paraCodigo) {
    setProperty("Tag", QStringLiteral("0"));
    logica_.Cod = TxtCod->text();
    const QString c = logica_.Cod.trimmed();
    if (!c.isEmpty() && c != QLatin1String("0")) {
      pendienteAnadir_ = true;
      if (Grid1->hasFocus() || Grid1->isAncestorOf(QApplication::focusWidget())) {
        pendienteAnadir_ = false;
        Anadir();
      }
    }
  }
}

void frmCAviso::Anadir() {
  logica_.Anadir();
  muestra();
}

void frmCAviso::Modificar() {
  if (logica_.Modificar()) muestra();
}

void frmCAviso::Borrar() {
  logica_.Borrar();
  muestra();
}

void frmCAviso::Grabar() {
  leeCampos();
  bool cerrar = false;
  const bool escrito = logica_.GrabarCausa(cerrar);
  if (cerrar) {
    accept();
    return;
  }
  if (escrito || logica_.modo() == frmCAvisoLogica::Modo::Browse) muestra();
  else Txtdes->setText(logica_.Txtdes);
}

void frmCAviso::Salir() {
  if (logica_.modo() != frmCAvisoLogica::Modo::Browse) {
    logica_.Cancela();
    muestra();
    return;
  }
  reject();
}

void frmCAviso::Situarse() {
  if (logica_.Lista().empty()) {
    Grid1->setFocus();
    return;
  }
  const seam::Answer a = seam::input(
      QString::fromUtf8(" Código de Registro a Buscar ó  \n Tipo Cliente a buscar:\n Esc -> Salir"),
      QStringLiteral("Situarse"));
  const int fila = logica_.Situarse(a.accepted ? a.text : QString());
  if (fila >= 0) Grid1->setRow(fila);
  Grid1->setFocus();
}

bool frmCAviso::EnterCodigo() {
  leeCampos();
  if (!logica_.ValidarCampo(1, false)) {
    TxtCod->setFocus();
    return false;
  }
  TxtCod->setText(logica_.TxtCod);
  Txtdes->setFocus();
  return true;
}

bool frmCAviso::EnterDescripcion() {
  leeCampos();
  if (!logica_.ValidarCampo(2, false)) return false;
  Txtdes->setText(logica_.Txtdes);
  Grabar();
  return true;
}

void frmCAviso::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (!ui::mantenimiento::TeclaVentana(e->key(), fradat->isVisible(), [this] { Salir(); }, [this] { Grabar(); }))
    QDialog::keyPressEvent(e);
}

bool frmCAviso::eventFilter(QObject* o, QEvent* e) {
  if (o == TxtCod && e->type() == QEvent::FocusIn && !logica_.anadiendo() && fradat->isVisible()) {
    QTimer::singleShot(0, Txtdes, [this] { Txtdes->setFocus(); });
    return false;
  }
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k == Qt::Key_Escape || (k == Qt::Key_PageDown && fradat->isVisible())) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return QDialog::eventFilter(o, e);
  if (o == TxtCod) EnterCodigo();
  else if (o == Txtdes) EnterDescripcion();
  else return QDialog::eventFilter(o, e);
  return true;
}

void frmCAviso::Abre() {
  frmCAviso f;
  f.exec();
}

void frmCAviso::AbreParaCrear(const QString& codigo) {
  frmCAviso f;
  f.setProperty("Tag", QStringLiteral("frmexpe"));
  f.TxtCod->setText(codigo);
  f.exec();
}

}  // namespace casefiles

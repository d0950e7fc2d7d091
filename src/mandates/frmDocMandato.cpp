#include "mandates/frmDocMandato.h"

#include "casefiles/Inicio.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"

#include <QAction>
#include <QComboBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

frmDocMandato::frmDocMandato(int numExp, int codCli, const QDate& fecExp, int tpMandato, QWidget* parent)
    : QDialog(parent), d(numExp, codCli, fecExp, tpMandato) {
  setObjectName("frmDocMandato");
  setWindowTitle("Documento de Mandato");
  d.padre = this;
  auto* v = new QVBoxLayout(this);
  auto* bar = new QToolBar(this);
  bar->setObjectName("ToolComp");
  btnPantalla = bar->addAction("Pantalla");
  btnImprimir = bar->addAction("Imprimir");
  bar->addSeparator();
  btnNuevo = bar->addAction("Nuevo");
  btnModificar = bar->addAction("Modificar");
  btnBorrar = bar->addAction("Borrar");
  bar->addSeparator();
  btnSalir = bar->addAction("Salir");
  v->addWidget(bar);
  auto* cab = new QLabel("Documento de mandato", this);
  cab->setStyleSheet("font-weight: bold;");
  v->addWidget(cab);
  v->addWidget(new QLabel("Listado de documento de mandato", this));
  auto* top = new QGridLayout;
  cboTipo = new QComboBox(this);
  cboTipo->setObjectName("cboTipo");
  ChkBlanco = new TnControl::TnCheck(this);
  ChkBlanco->setObjectName("ChkBlanco");
  ChkBlanco->setText("En blanco");
  top->addWidget(new QLabel("Tipo Mandato............", this), 0, 0);
  top->addWidget(cboTipo, 0, 1);
  top->addWidget(ChkBlanco, 0, 2);
  v->addLayout(top);

  const auto caja = [this](const char* nombre, int largo, const char* ayuda = nullptr) {
    auto* t = new TnControl::txtLetras(this);
    t->setObjectName(nombre);
    if (largo > 0) t->setMaxLength(largo);
    if (ayuda) t->setToolTip(u(ayuda));
    return t;
  };
  const auto fecha = [this](const char* nombre) {
    auto* t = new TnControl::txtFec(this);
    t->setObjectName(nombre);
    return t;
  };
  pctDatos = new QWidget(this);
  pctDatos->setObjectName("pctDatos");
  auto* g = new QGridLayout(pctDatos);
  txtExpeIni = caja("txtExpeIni", 10, "Expediente Inicial. En Blanco -> Elegir");
  txtExpeFin = caja("txtExpeFin", 10, "Expediente finial. En Blanco -> Elegir");
  txtCliIni = caja("txtCliIni", 0, "Cliente Inicial. En Blanco -> Elegir");
  txtCliFin = caja("txtCliFin", 0, "Cliente Final. En Blanco -> Elegir");
  txtFecIni = fecha("txtFecIni");
  txtFecFin = fecha("txtFecFin");
  txtFecPres1 = fecha("txtFecPres1");
  chkMatricula = new TnControl::TnCheck(this);
  chkMatricula->setObjectName("chkMatricula");
  chkMatricula->setText(u("¿ Sacar Matrícula ?"));
  chkVend = new TnControl::TnCheck(this);
  chkVend->setObjectName("chkVend");
  int f = 0;
  const auto par = [&](const char* a, QWidget* wa, const char* b, QWidget* wb) {
    g->addWidget(new QLabel(u(a), pctDatos), f, 0);
    g->addWidget(wa, f, 1);
    if (wb) {
      g->addWidget(new QLabel(u(b), pctDatos), f, 2);
      g->addWidget(wb, f, 3);
    }
    ++f;
  };
  par("Expediente Inicial......", txtExpeIni, "Final..........", txtExpeFin);
  par("Cliente Inicial............", txtCliIni, "Final..........", txtCliFin);
  par("Fecha Inicial.............", txtFecIni, "Final..........", txtFecFin);
  par("Fecha Presentación ...............", txtFecPres1, "", nullptr);
  g->addWidget(chkMatricula, f, 1);
  g->addWidget(chkVend, f, 3);
  v->addWidget(pctDatos);

  pctBlanco = new QWidget(this);
  pctBlanco->setObjectName("pctBlanco");
  auto* b = new QGridLayout(pctBlanco);
  chkSociedad = new TnControl::TnCheck(pctBlanco);
  chkSociedad->setObjectName("chkSociedad");
  chkSociedad->setText("Sociedad/Representante .................");
  chkSociedad->setToolTip(u("El mandante es una Sociedad o Persona física con representante legal."));
  txtFecPres = fecha("txtFecPres");
  txtNifMand = caja("txtNifMand", 15);
  txtMandante = caja("txtMandante", 50);
  txtDir = caja("txtDir", 50);
  txtPob = caja("txtPob", 30);
  txtNifRep = caja("txtNifRep", 15);
  txtNomRep = caja("txtNomRep", 50);
  txtGestion = caja("txtGestion", 50);
  txtMatricula = caja("txtMatricula", 10, "Matricula del vehículo.");
  lblDir = new QLabel(u("Dirección .."), pctBlanco);
  lblPob = new QLabel(u("Población.."), pctBlanco);
  int k = 0;
  b->addWidget(chkSociedad, k++, 0, 1, 2);
  const auto fila = [&](QLabel* l, QWidget* w) {
    b->addWidget(l, k, 0);
    b->addWidget(w, k++, 1);
  };
  fila(new QLabel(u("Fecha Presentación ..............."), pctBlanco), txtFecPres);
  fila(new QLabel(u("C.I.F. Mandante ..."), pctBlanco), txtNifMand);
  fila(new QLabel(u("Mandante..."), pctBlanco), txtMandante);
  fila(lblDir, txtDir);
  fila(lblPob, txtPob);
  fila(new QLabel(u("C.I.F. Represen. ..."), pctBlanco), txtNifRep);
  fila(new QLabel(u("Represen..."), pctBlanco), txtNomRep);
  fila(new QLabel(u("Gestión....."), pctBlanco), txtGestion);
  fila(new QLabel(u("Matricula...."), pctBlanco), txtMatricula);
  v->addWidget(pctBlanco);
  TnAyu = new QLabel(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);
  d.Ayuda = [this](const QString& texto) {
    TnAyu->setText(texto);
    TnAyu->repaint();
  };

  connect(cboTipo, &QComboBox::activated, this, [this](int i) { Accion([this, i] { d.CambiaModelo(i); }); });
  connect(ChkBlanco, &QCheckBox::clicked, this, [this] { Accion([this] { d.MuestraPaneles(!d.p.chkBlanco); }); });
  connect(chkSociedad, &QCheckBox::clicked, this, [this] { Accion([this] { d.CompruebaNifMandante(); }); });
  connect(txtNifMand, &QLineEdit::textEdited, this, [this] { Accion([this] { d.ActivaSociedadPorNif(); }); });
  connect(txtNifMand, &QLineEdit::returnPressed, this, [this] { Accion([this] { d.CompruebaNifMandante(); }); });
  connect(txtExpeIni, &QLineEdit::returnPressed, this, [this] {
    Accion([this] {
      if (d.ValidaCampos(3, false)) d.p.txtExpeFin = d.p.txtExpeIni;
    });
  });
  connect(txtExpeFin, &QLineEdit::returnPressed, this, [this] { Accion([this] { d.ValidaCampos(4, false); }); });
  connect(txtCliIni, &QLineEdit::returnPressed, this, [this] { Accion([this] { d.ValidaCampos(1, false); }); });
  connect(txtCliFin, &QLineEdit::returnPressed, this, [this] { Accion([this] { d.ValidaCampos(2, false); }); });
  const auto boton = [this](QAction* a, int n) {
    connect(a, &QAction::triggered, this, [this, n] {
      Accion([this, n] {
        d.Boton(n);
      });
    });
  };
  boton(btnPantalla, 1);
  boton(btnImprimir, 2);
  boton(btnNuevo, 4);
  boton(btnModificar, 5);
  boton(btnBorrar, 6);
  connect(btnSalir, &QAction::triggered, this, &QDialog::close);
  txtFecIni->installEventFilter(this);
  Comun05::PintaFormulario(this, QStringLiteral("G"));
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });

  cargando_ = true;
  d.Carga();
  Muestra();
  cargando_ = false;
}

void frmDocMandato::Muestra() {
  const mandatos::Panel& p = d.p;
  cboTipo->blockSignals(true);
  if (cboTipo->count() != p.modelos.size() || [&] {
        for (int i = 0; i < p.modelos.size(); ++i)
          if (cboTipo->itemText(i) != p.modelos[i]) return true;
        return false;
      }()) {
    cboTipo->clear();
    cboTipo->addItems(p.modelos);
  }
  cboTipo->setCurrentIndex(p.modelo);
  cboTipo->blockSignals(false);
  ChkBlanco->setChecked(p.chkBlanco);
  ChkBlanco->setEnabled(p.chkBlancoActivo);
  pctDatos->setVisible(p.pctDatos);
  pctBlanco->setVisible(!p.pctDatos);
  btnModificar->setEnabled(p.modificar);
  btnBorrar->setEnabled(p.borrar);
  txtExpeIni->setText(p.txtExpeIni);
  txtExpeFin->setText(p.txtExpeFin);
  txtCliIni->setText(p.txtCliIni);
  txtCliFin->setText(p.txtCliFin);
  txtFecIni->setValue(p.txtFecIni);
  txtFecFin->setValue(p.txtFecFin);
  txtFecPres1->setValue(p.txtFecPres1);
  chkMatricula->setChecked(p.chkMatricula);
  chkMatricula->setEnabled(p.chkMatriculaActivo);
  chkVend->setChecked(p.chkVend);
  chkVend->setVisible(p.chkVendVisible);
  chkVend->setText(p.chkVendTexto);
  chkVend->setToolTip(p.chkVendAyuda);
  chkSociedad->setChecked(p.chkSociedad);
  chkSociedad->setEnabled(p.chkSociedadActivo);
  txtFecPres->setValue(p.txtFecPres);
  txtNifMand->setText(p.txtNifMand);
  txtMandante->setText(p.txtMandante);
  txtDir->setText(p.txtDir);
  txtPob->setText(p.txtPob);
  txtNifRep->setText(p.txtNifRep);
  txtNomRep->setText(p.txtNomRep);
  txtNifRep->setEnabled(p.representanteActivo);
  txtNomRep->setEnabled(p.representanteActivo);
  txtGestion->setText(p.txtGestion);
  txtGestion->setEnabled(false);
  txtMatricula->setText(p.txtMatricula);
  lblDir->setText(p.etiquetaDir);
  lblPob->setText(p.etiquetaPob);
  if (!p.foco.isEmpty()) {
    if (auto* w = findChild<QWidget*>(p.foco)) w->setFocus();
    d.p.foco.clear();
  }
}

void frmDocMandato::Lee() {
  mandatos::Panel& p = d.p;
  p.modelo = cboTipo->currentIndex();
  p.chkBlanco = ChkBlanco->isChecked();
  p.txtExpeIni = txtExpeIni->text();
  p.txtExpeFin = txtExpeFin->text();
  p.txtCliIni = txtCliIni->text();
  p.txtCliFin = txtCliFin->text();
  p.txtFecIni = txtFecIni->Value();
  p.txtFecFin = txtFecFin->Value();
  p.txtFecPres1 = txtFecPres1->Value();
  p.chkMatricula = chkMatricula->isChecked();
  p.chkVend = chkVend->isChecked();
  p.chkSociedad = chkSociedad->isChecked();
  p.txtFecPres = txtFecPres->Value();
  p.txtNifMand = txtNifMand->text();
  p.txtMandante = txtMandante->text();
  p.txtDir = txtDir->text();
  p.txtPob = txtPob->text();
  p.txtNifRep = txtNifRep->text();
  p.txtNomRep = txtNomRep->text();
  p.txtGestion = txtGestion->text();
  p.txtMatricula = txtMatricula->text();
}

void frmDocMandato::Accion(const std::function<void()>& f) {
  Lee();
  try {
    f();
  } catch (const std::exception& e) {
    seam::message(QString::fromUtf8(e.what()), 16, MMain::TituloAplicacion);
  }
  Muestra();
}

frmDocMandato* frmDocMandato::Abre(int numExp, int codCli, const QDate& fecExp, int tpMandato) {
  static QPointer<frmDocMandato> una;
  if (!una) {
    una = new frmDocMandato(numExp, codCli, fecExp, tpMandato);
    una->setAttribute(Qt::WA_DeleteOnClose);
  }
  una->show();
  una->raise();
  una->activateWindow();
  if (una->d.PresentadorIncompleto) {
    // Without the presenter's data the window closes and the presenter's
    // window opens for them.
    QPointer<frmDocMandato> w = una;
    w->close();
    casefiles::AbreVentana(QStringLiteral("frmPres"), {}, true);
    return nullptr;
  }
  return una;
}

void frmDocMandato::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !cargando_ && !d.PresentadorIncompleto) {
    cargando_ = true;
    Accion([this] { d.SeleccionaUltimoModelo(); });
    cargando_ = false;
  }
}

void frmDocMandato::closeEvent(QCloseEvent* e) {
  Lee();
  d.Cierra();
  QDialog::closeEvent(e);
}

// An empty initial date becomes today's when it takes the focus.
bool frmDocMandato::eventFilter(QObject* o, QEvent* e) {
  if (o == txtFecIni && e->type() == QEvent::FocusIn && !txtFecIni->Value().isValid())
    txtFecIni->setValue(mandatos::DocMandato::Hoy()());
  return QDialog::eventFilter(o, e);
}

void frmDocMandato::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && cboTipo->hasFocus()) {
    Accion([this] {
      if (d.ValidaCampos(5, false)) focusNextChild();
    });
    return;
  }
  QDialog::keyPressEvent(e);
}

// The batch emission window: see Frmemifac.h.

#include "invoicing/generation/Frmemifac.h"

#include "foundation/Estado.h"
#include "invoicing/tools/FrmAyuda.h"
#include "invoicing/tools/FrmConfiguraDudereaLogica.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/window/Frmduderea.h"
#include "invoicing/window/MenuDuderea.h"
#include "startup/Frmini1.h"
#include "ui/dialogs/Pantalla.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<Frmemifac>& unica() {
  static QPointer<Frmemifac> f;
  return f;
}
const char* kFoco = "background-color: rgb(192, 255, 255);";

TnControl::TnBoton* boton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda = {}) {
  auto* b = new TnControl::TnBoton(padre);
  b->setObjectName(nombre);
  b->setText(texto);
  if (!ayuda.isEmpty()) b->setToolTip(ayuda);
  b->setAutoDefault(false);
  return b;
}
}  // namespace

Frmemifac::Frmemifac(const QString& emitexto, QWidget* parent) : QWidget(parent) {
  l_.Emitexto = emitexto;
  setObjectName("Frmemifac");
  setWindowTitle(QStringLiteral("Listado de Zerorivu."));
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* raiz = new QVBoxLayout(this);
  lblTitulo = new QLabel(QStringLiteral("Listado  de Zerorivu"), this);
  lblTitulo->setObjectName("lblTitulo");
  raiz->addWidget(lblTitulo);

  auto* arriba = new QGridLayout;
  raiz->addLayout(arriba);
  Lblforma = new QLabel(QStringLiteral("Formato de Duderea:"), this);
  Lblforma->setObjectName("Lblforma");
  Lstforma = new QListWidget(this);
  Lstforma->setObjectName("Lstforma");
  Lstforma->setToolTip(QStringLiteral("seleccione el Formato de la duderea."));
  Lstban = new QListWidget(this);
  Lstban->setObjectName("Lstban");
  Lstban->setToolTip(QStringLiteral("Seleccione el banco a listar."));
  arriba->addWidget(Lblforma, 0, 0);
  arriba->addWidget(Lstforma, 1, 0);
  arriba->addWidget(new QLabel(QStringLiteral("Banco a Listar:"), this), 0, 1);
  arriba->addWidget(Lstban, 1, 1);
  Txtreg = new TnControl::txtLetras(this);
  Txtreg->setObjectName("Txtreg");
  Txtreg->setTipotexto(0);
  Txtreg->setToolTip(QStringLiteral("Inscripción en el registro mercantil."));
  arriba->addWidget(new QLabel(QStringLiteral("Inscripción Registro Mercantil:"), this), 2, 0);
  arriba->addWidget(Txtreg, 3, 0, 1, 2);

  auto* medio = new QGridLayout;
  raiz->addLayout(medio);
  Txtser = new TnControl::txtLetras(this);
  Txtser->setObjectName("Txtser");
  Txtser->setMaxLength(2);
  Txtser->setLupa(true);
  Txtser->setTeclaenter(false);
  Txtser->setToolTip(QStringLiteral("Serie de las zerorivu a Listar. [ Enter ] -> Elegir."));
  txtClaImp = new TnControl::txtLetras(this);
  txtClaImp->setObjectName("txtClaImp");
  txtClaImp->setMaxLength(5);
  txtClaImp->setToolTip(QStringLiteral("Clave de Impresión. En blanco lista las zerorivu de todos los clientes"));
  chkZerorivu = new TnControl::TnCheck(this);
  chkZerorivu->setObjectName("chkZerorivu");
  chkZerorivu->setText(QStringLiteral("Selección Zerorivu"));
  medio->addWidget(new QLabel(QStringLiteral("Serie ................."), this), 0, 0);
  medio->addWidget(Txtser, 0, 1);
  medio->addWidget(new QLabel(QStringLiteral("Clave de Impresión ...."), this), 1, 0);
  medio->addWidget(txtClaImp, 1, 1);
  medio->addWidget(chkZerorivu, 2, 0, 1, 2);
  medio->addWidget(new QLabel(QStringLiteral(" Selección de Rangos: "), this), 3, 0, 1, 2);

  fraSel = new QFrame(this);
  fraSel->setObjectName("fraSel");
  auto* gs = new QGridLayout(fraSel);
  const char* etiquetasFac[2] = {"Duderea Inicial ...........", "Duderea Final ......"};
  const char* ayudasFac[2] = {"Código de duderea inicial a listar.", "Código de duderea final a listar"};
  const char* etiquetasFec[2] = {"Fecha Inicial .......", "Fecha Final ........"};
  const char* ayudasFec[2] = {"Fecha de duderea inical a listar", "Fecha de duderea final a listar"};
  for (int i = 0; i < 2; ++i) {
    Txtfac[i] = new TnControl::txtNum(fraSel);
    Txtfac[i]->setObjectName(QString("Txtfac(%1)").arg(i));
    Txtfac[i]->setEnteros(6);
    Txtfac[i]->setToolTip(QString::fromUtf8(ayudasFac[i]));
    Txtfec[i] = new TnControl::txtFec(fraSel);
    Txtfec[i]->setObjectName(QString("Txtfec(%1)").arg(i));
    Txtfec[i]->setToolTip(QString::fromUtf8(ayudasFec[i]));
    gs->addWidget(new QLabel(QString::fromUtf8(etiquetasFac[i]), fraSel), i, 0);
    gs->addWidget(Txtfac[i], i, 1);
    gs->addWidget(new QLabel(QString::fromUtf8(etiquetasFec[i]), fraSel), i, 2);
    gs->addWidget(Txtfec[i], i, 3);
  }
  const auto caja = [&](TnControl::txtLetras*& t, const char* nombre, const QString& ayuda) {
    t = new TnControl::txtLetras(fraSel);
    t->setObjectName(nombre);
    t->setLupa(true);
    t->setToolTip(ayuda);
  };
  caja(txtCliI, "txtCliI", QStringLiteral("Código Agente. [ 0 Todos]"));
  caja(txtCliF, "txtCliF", QStringLiteral("Código Agente. [ 0 Todos]"));
  caja(Txtage, "Txtage", QStringLiteral("Código Agente. [ 0 Todos]"));
  gs->addWidget(new QLabel(QStringLiteral("Cliente Inicial ........."), fraSel), 2, 0);
  gs->addWidget(txtCliI, 2, 1);
  gs->addWidget(new QLabel(QStringLiteral("Cliente Final ........."), fraSel), 2, 2);
  gs->addWidget(txtCliF, 2, 3);
  gs->addWidget(new QLabel(QStringLiteral("Código Agente ....."), fraSel), 3, 0);
  gs->addWidget(Txtage, 3, 1);
  raiz->addWidget(fraSel);

  fraFact = new QFrame(this);
  fraFact->setObjectName("fraFact");
  auto* gf = new QVBoxLayout(fraFact);
  gf->addWidget(new QLabel(QStringLiteral("Nº de zerorivu a listar."), fraFact));
  txtNumFac = new TnControl::txtLetras(fraFact);
  txtNumFac->setObjectName("txtNumFac");
  txtNumFac->setIncluirsolo(QStringLiteral("0123456789,.-"));
  txtNumFac->setSinblancos(true);
  txtNumFac->setToolTip(QStringLiteral("Nº de duderea a listar"));
  gf->addWidget(txtNumFac);
  gf->addWidget(new QLabel(
      QStringLiteral("Escriba  los numeos  de zerorivu  e intervalos separados por comas y guiones."), fraFact));
  gf->addWidget(new QLabel(QStringLiteral("Ejemplo: 2, 35, 1586-1600, 1700, 1800-850 ....."), fraFact));
  fraFact->setVisible(false);
  raiz->addWidget(fraFact);

  auto* botones = new QHBoxLayout;
  Cmdaceptar = boton(this, "Cmdaceptar", QStringLiteral("&Pantalla"), QStringLiteral("Hacer el listado "));
  cmdImpresora = boton(this, "cmdImpresora", QStringLiteral("&Impresora"));
  cmdExporta = boton(this, "cmdExporta", QStringLiteral("&Exporta PDF"), QStringLiteral("Exportar a PDF"));
  cmdMail = boton(this, "cmdMail", QStringLiteral("@E&mail"), QStringLiteral("Envío de zerorivu por E-Mail"));
  Cmdsalir = boton(this, "Cmdsalir", QStringLiteral("&Salir"), QStringLiteral("Salir del listado"));
  for (auto* b : {Cmdaceptar, cmdImpresora, cmdExporta, cmdMail, Cmdsalir}) botones->addWidget(b);
  raiz->addLayout(botones);
  auto* personal = new QHBoxLayout;
  personal->addWidget(new QLabel(QStringLiteral(" Personalizar"), this));
  cmdNuevo = boton(this, "cmdNuevo", QStringLiteral("Nuevo"));
  cmdModificar = boton(this, "cmdModificar", QStringLiteral("Modificar"));
  CmdAyu = boton(this, "CmdAyu", QStringLiteral("Ayuda"));
  for (auto* b : {cmdNuevo, cmdModificar, CmdAyu}) personal->addWidget(b);
  raiz->addLayout(personal);
  tnAyu = new TnControl::TnMensa(this);
  tnAyu->setObjectName("tnAyu");
  raiz->addWidget(tnAyu);

  // Hooks of the logic.
  auto& g = l_.G();
  g.EligeSerie = [this](const QString& t) {
    QString c = t;
    QString r;
    sinReiniciar([&] { r = ComunF::EligeSerie(c, Txtser, MMain::Ejercicio, true); });
    return r;
  };
  g.EligeColaborador = [this](const QString& t) {
    QString c = t;
    QString r;
    sinReiniciar([&] { r = ComunF::EligeColaborador(c, Txtage, false, {}); });
    return r;
  };
  g.EligeCliente = [this]() {
    QString c;
    QString r;
    QObject* caja = txtCliF->hasFocus() ? txtCliF : txtCliI;
    sinReiniciar([&] { r = ComunF::EligeCliente(c, caja, false, {}, {}, true, {}); });
    return r;
  };
  g.Foco = [this](const QString& c) { foco(c); };

  const std::pair<TnControl::TnBoton*, int> salidas[] = {
      {Cmdaceptar, 1}, {cmdImpresora, 2}, {cmdExporta, 3}, {cmdMail, 5}};
  for (const auto& [b, tipo] : salidas) connect(b, &QPushButton::clicked, this, [this, tipo = tipo] { Emite(tipo); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QWidget::close);
  connect(cmdNuevo, &QPushButton::clicked, this, [this] { AbreDisenador(true); });
  connect(cmdModificar, &QPushButton::clicked, this, [this] { AbreDisenador(false); });
  connect(CmdAyu, &QPushButton::clicked, this, [this] {
    sinReiniciar([&] {
      FrmLeer f(this);
      f.Fichero = MMain::RutaPrograma + "\\Vazide\\Formato.pdf";
      f.NoVerCheck = true;
      f.BotonContinuar = false;
      if (f.Carga()) f.exec();
    });
  });
  connect(chkZerorivu, &QCheckBox::toggled, this, [this](bool marcado) {
    fraFact->setVisible(marcado);
    fraSel->setVisible(!marcado);
    txtClaImp->setEnabled(!marcado);
  });
  connect(Lstforma, &QListWidget::currentRowChanged, this, [this](int fila) {
    if (mostrando_) return;
    l_.SeleccionaFormato(fila);
    cmdModificar->setEnabled(l_.P().cmdModificarHabilitado);
  });
  connect(Txtser, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (MMain::GestionProveedores == QLatin1String("S")) return;
    Recoge();
    l_.PrimeraZerorivUerie(l_.P().Txtfac[0], t, false);
    Muestra();
  });
  connect(txtNumFac, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t.contains('.')) {
      QString c = t;
      txtNumFac->setText(c.replace('.', ','));
    }
  });
  const auto alIntro = [this](TnControl::TnEntrada* caja, int campo) {
    connect(caja, &TnControl::TnEntrada::KeyPress, this, [this, campo](int& tecla) {
      if (tecla != 13) return;
      Recoge();
      const bool ok = l_.ValidaCampos(campo, false);
      Muestra();
      if (!ok) {
        tecla = 0;
        return;
      }
      if (campo == 0) {
        tecla = 0;
        if (MMain::GestionProveedores != QLatin1String("S") && l_.PrimeraZerorivUerie(l_.P().Txtfac[0], l_.P().Txtser, true)) {
          seam::message(QStringLiteral("Va a imprimir zerorivu de la Serie 2, Revise formato"), 64,
                        QStringLiteral("ATENCIÓN"));
          focusNextChild();
        }
      }
    });
  };
  alIntro(Txtser, 0);
  alIntro(Txtage, 1);
  alIntro(txtCliI, 2);
  alIntro(txtCliF, 3);
  connect(Txtreg, &TnControl::TnEntrada::KeyPress, this, [this](int& tecla) {
    if (tecla != 13) return;
    tecla = 0;
    l_.P().Txtreg = Txtreg->text();
    l_.GrabaRegistro();
    focusNextChild();
  });
  for (QWidget* w : {static_cast<QWidget*>(Lstforma), static_cast<QWidget*>(Lstban), static_cast<QWidget*>(Txtreg)})
    w->installEventFilter(this);

  Comun05::PintaFormulario(this, "Z");
  ComunF::PreparaFormulario(this, true);
  cmdModificar->setEnabled(false);
  l_.Carga();
  cmdNuevo->setVisible(l_.P().cmdNuevoVisible);
  Muestra();
  cargado_ = true;
  // Behind the others while Desactiva says so, but not while a step of its
  // own moves the activation around.
  Mutilidades::AlFondoAlDesactivar(this, [this] { return l_.Desactiva && !ignorarActivacion_; });
}

Frmemifac::~Frmemifac() {
  // The invoice window, disabled while the designer was open, is usable again.
  if (auto* f = Frmduderea::Instancia()) f->setEnabled(true);
}

void Frmemifac::sinReiniciar(const std::function<void()>& f) {
  ignorarActivacion_ = true;
  f();
  QTimer::singleShot(0, this, [this] { ignorarActivacion_ = false; });
}

void Frmemifac::Inicializa() {
  Recoge();
  l_.Inicializa();
  Muestra();
}

void Frmemifac::Muestra() {
  mostrando_ = true;
  const auto& p = l_.P();
  setWindowTitle(p.Caption);
  lblTitulo->setText(p.Caption);
  Lblforma->setText(p.Lblforma);
  Lstforma->clear();
  Lstforma->addItems(p.Lstforma);
  Lstforma->setCurrentRow(p.LstformaSel);
  if (Lstban->count() != p.Lstban.size()) {
    Lstban->clear();
    Lstban->addItems(p.Lstban);
  }
  Lstban->setCurrentRow(p.LstbanSel);
  Txtreg->setText(p.Txtreg);
  Txtser->setText(p.Txtser);
  txtClaImp->setText(p.txtClaImp);
  Txtage->setText(p.Txtage);
  txtCliI->setText(p.txtCliI);
  txtCliF->setText(p.txtCliF);
  txtNumFac->setText(p.txtNumFac);
  for (int i = 0; i < 2; ++i) {
    Txtfac[i]->setText(p.Txtfac[i]);
    Txtfec[i]->setText(p.Txtfec[i]);
  }
  chkZerorivu->setChecked(p.chkZerorivu);
  cmdModificar->setEnabled(p.cmdModificarHabilitado);
  Txtreg->setEnabled(true);
  Lstforma->setEnabled(true);
  mostrando_ = false;
}

void Frmemifac::Recoge() {
  auto& p = l_.P();
  p.LstformaSel = Lstforma->currentRow();
  p.LstbanSel = Lstban->currentRow();
  p.Txtreg = Txtreg->text();
  p.Txtser = Txtser->text();
  p.txtClaImp = txtClaImp->text();
  p.Txtage = Txtage->text();
  p.txtCliI = txtCliI->text();
  p.txtCliF = txtCliF->text();
  p.txtNumFac = txtNumFac->text();
  for (int i = 0; i < 2; ++i) {
    p.Txtfac[i] = Txtfac[i]->text();
    p.Txtfec[i] = Txtfec[i]->text();
  }
  p.chkZerorivu = chkZerorivu->isChecked();
}

void Frmemifac::Emite(int tipoSalida) {
  Recoge();
  sinReiniciar([&] { l_.Emite(tipoSalida, this); });
  Muestra();
}

void Frmemifac::AbreDisenador(bool nuevo) {
  Recoge();
  sinReiniciar([&] {
    if (FrmLeer::MostrarAviso()) {
      FrmLeer f(this);
      f.Fichero = MMain::RutaPrograma + "\\Vazide\\Formato.pdf";
      f.NoVerCheck = false;
      f.BotonContinuar = true;
      if (f.Carga()) f.exec();
    }
  });
  const auto& p = l_.P();
  QString formato;
  if (!nuevo && p.LstformaSel >= 0 && p.LstformaSel < p.Lstforma.size())
    formato = p.Lstforma.at(p.LstformaSel).left(4).trimmed();
  l_.Desactiva = false;
  if (auto* f = Frmduderea::Instancia()) f->setEnabled(false);
  Duderea::AbreVentana(QStringLiteral("FrmConfiguraDuderea"), {{QStringLiteral("Formato"), formato}}, false);
}

void Frmemifac::foco(const QString& c) {
  QWidget* w = nullptr;
  if (c == QLatin1String("Txtfac0"))
    w = Txtfac[0];
  else if (c == QLatin1String("siguiente")) {
    focusNextChild();
    return;
  } else
    w = findChild<QWidget*>(c);
  if (w) w->setFocus();
}

bool Frmemifac::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && cargado_ && !ignorarActivacion_) {
    Inicializa();
  }
  return QWidget::event(e);
}

void Frmemifac::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    sinReiniciar([&] { ModPdf::AyudaFormulario(this); });
    e->accept();
    return;
  }
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      (focusWidget() == Lstforma || focusWidget() == Lstban)) {
    focusNextChild();
    return;
  }
  QWidget::keyPressEvent(e);
}

void Frmemifac::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (e->key() == Qt::Key_Up && focusWidget() == Txtreg) {
    Lstban->setFocus();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

bool Frmemifac::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
    auto* w = qobject_cast<QWidget*>(o);
    const bool entra = e->type() == QEvent::FocusIn;
    w->setStyleSheet(entra ? QString::fromLatin1(kFoco) : QStringLiteral("background-color: white;"));
    tnAyu->setText(entra ? w->toolTip() : QString());
  }
  return QWidget::eventFilter(o, e);
}

void Frmemifac::closeEvent(QCloseEvent* e) {
  setAttribute(Qt::WA_DeleteOnClose);
  QWidget::closeEvent(e);
}

Frmemifac* Frmemifac::Instancia() { return unica(); }

void Frmemifac::InstalaEnganches() {
  auto& g = DisenoDuderea::Ganchos();
  g.VentanaEmision = []() -> QWidget* { return unica(); };
  g.DesactivaEmision = [](bool d) {
    if (unica()) unica()->setDesactiva(d);
  };
  g.InicializaEmision = [] {
    if (unica()) unica()->Inicializa();
  };
}

Frmemifac* Frmemifac::Abre(const QString& emitexto) {
  if (unica()) {
    unica()->Logica().Emitexto = emitexto;
    unica()->Inicializa();
  } else {
    // Over the main window, out of the task bar; no taller than the screen's
    // free area (the two lists give up rows first).
    unica() = new Frmemifac(emitexto, Frmini1::Instancia());
    ui::AjustaAPantalla(unica(), unica()->sizeHint());
  }
  // Asked for again: back as it was left, not minimised. In front and
  // active, once more after the step of the window whose menu opened it
  // (that window paints itself again after the step).
  Mutilidades::TraeAlFrente(unica());
  return unica();
}

#include "traffic/transport/VentanaVisado.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/tools/ModPdf.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"
#include "traffic/transport/RelVeh.h"
#include "traffic/transport/VentanaTarjeta.h"
#include "ui/controls/Fondos.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kInformacion = 64;
constexpr int kSiNo = 4;
constexpr int kTwipsPorPixel = 15;
const QString kTitulo = QStringLiteral("SOLICITUD DE VISADO DE AUTORIZACION: ");

// The check boxes' back colours: the focused box's and the panel's own.
constexpr quint32 kCasillaConFoco = 0xFFFFC0, kCasillaSinFoco = 0xC0E0FF;

void fondo(QWidget* w, quint32 color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ModSubClassing::AColor(color));
  p.setColor(w->backgroundRole(), ModSubClassing::AColor(color));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QList<std::shared_ptr<frmSolVMer>>& abiertas() {
  static QList<std::shared_ptr<frmSolVMer>> l;
  return l;
}

QFrame* marcoCasillas(QWidget* padre, const char* titulo, const char* nombre) {
  auto* f = new QFrame(padre);
  f->setObjectName(QString::fromLatin1(nombre));
  f->setFrameShape(QFrame::StyledPanel);
  auto* v = new QVBoxLayout(f);
  v->setSpacing(1);
  v->addWidget(new QLabel(QString::fromUtf8(titulo), f));
  return f;
}

}  // namespace

frmSolVMer::frmSolVMer() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("frmSolVMer"));
  setWindowTitle(kTitulo);
  construye();
}

frmSolVMer::~frmSolVMer() = default;

void frmSolVMer::construye() {
  auto* raiz = new QVBoxLayout(this);
  auto* botones = new QHBoxLayout;
  auto boton = [&](QPushButton*& b, const char* nombre, const char* texto) {
    b = new TnControl::TnBoton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(QString::fromUtf8(texto));
    botones->addWidget(b);
  };
  boton(cmdVPR, "cmdVPR", "Vista Previa &Reverso");
  boton(cmdVPA, "cmdVPA", "Vista &Previa Anverso");
  boton(Cmdgra, "Cmdgra", "&Grabar");
  boton(Cmdbor, "Cmdbor", "&Borrar");
  boton(Cmdimpri, "Cmdimpri", "&Imprimir");
  boton(Cmdsalir, "Cmdsalir", "&Salir");
  botones->addStretch();
  raiz->addLayout(botones);
  auto* cuerpo = new QHBoxLayout;
  raiz->addLayout(cuerpo, 1);
  marco_ = new QWidget(this);
  marco_->setObjectName(QStringLiteral("Picture2"));
  cuerpo->addWidget(marco_, 1);
  Vsc = new QScrollBar(Qt::Vertical, this);
  Vsc->setObjectName(QStringLiteral("Vsc"));
  cuerpo->addWidget(Vsc);

  Picture1 = new QWidget(marco_);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  auto* panel = new QVBoxLayout(Picture1);
  panel->setSpacing(2);
  auto* datos = new QGridLayout;
  int fila = 0, col = 0;
  for (const transporte::SeccionVisado& sec : transporte::SolicitudVisado::Secciones()) {
    if (col != 0) ++fila;
    col = 0;
    auto* rotulo = new QLabel(QString::fromUtf8(sec.rotulo), Picture1);
    rotulo->setObjectName(QStringLiteral("lblSeccion") + QString::number(fila));
    QFont negrita = rotulo->font();
    negrita.setBold(true);
    rotulo->setFont(negrita);
    datos->addWidget(rotulo, fila++, 0, 1, 8);
  for (const transporte::TextoVisado& t : sec.textos) {
    auto* e = new TnControl::txtLetras(Picture1);
    e->setObjectName(QString::fromLatin1(t.columna));
    e->setMaxLength(t.largo);
    e->setSolonumeros(QLatin1String(t.columna) == QLatin1String("Dato7"));
    campos_[e->objectName().toUpper()] = e;
    datos->addWidget(new QLabel(QString::fromUtf8(t.rotulo), Picture1), fila, col);
    datos->addWidget(e, fila, col + 1);
    if (QLatin1String(t.columna) == QLatin1String("Dato10")) {
      auto* f = new TnControl::txtFec(Picture1);
      f->setObjectName(QStringLiteral("Fecha2"));
      campos_["FECHA2"] = f;
      datos->addWidget(new QLabel(transporte::SolicitudVisado::Rotulo(QStringLiteral("Fecha2")), Picture1), fila,
                       col + 2);
      datos->addWidget(f, fila, col + 3);
    }
    col = col == 0 ? 4 : 0;
    if (col == 0) ++fila;
  }
  }
  panel->addLayout(datos);

  // The three documentation frames; the private kind's seven boxes share
  // the public kind's columns.
  fraDoc = marcoCasillas(Picture1, "Documentación que se acompaña", "fraDoc");
  fraDocPres = marcoCasillas(Picture1, "Documentación a presentar (orden 27-08-99 e R.D. 1830/99 de 3 Dec.)", "fraDocPres");
  fraDocPres1 = marcoCasillas(Picture1, "Documentación a presentar (orden 24-08-99)", "fraDocPres1");
  for (const QFrame* f : {fraDoc, fraDocPres, fraDocPres1}) panel->addWidget(const_cast<QFrame*>(f));
  auto casilla = [&](QFrame* f, int opt, int indice) {
    auto* c = new TnControl::TnCheck(f);
    c->setText(transporte::SolicitudVisado::Rotulo("Opt" + QString::number(opt)));
    c->setObjectName("Opt" + QString::number(opt) + (indice > 20 ? "_" + QString::number(indice) : QString()));
    static_cast<QVBoxLayout*>(f->layout())->addWidget(c);
    return c;
  };
  for (int i = 0; i <= 8; ++i) {
    auto* c = casilla(fraDoc, i, i);
    campos_["OPT" + QString::number(i)] = c;
    if (i == 0 || i == 1 || i == 2) {
      auto* fila2 = new QHBoxLayout;
      QWidget* w = nullptr;
      if (i == 2) {
        auto* f = new TnControl::txtFec(fraDoc);
        f->setObjectName(QStringLiteral("Fecha1"));
        f->setPermitirnulo(true);
        campos_["FECHA1"] = f;
        w = f;
      } else {
        auto* e = new TnControl::txtLetras(fraDoc);
        e->setObjectName(i == 0 ? QStringLiteral("Dato8") : QStringLiteral("Dato9"));
        e->setMaxLength(i == 0 ? 12 : 50);
        campos_[e->objectName().toUpper()] = e;
        w = e;
      }
      w->setEnabled(false);
      fila2->addSpacing(24);
      fila2->addWidget(w);
      static_cast<QVBoxLayout*>(fraDoc->layout())->addLayout(fila2);
    }
    connect(c, &QCheckBox::clicked, this, [this] { dependencias(); });
  }
  for (int i = 9; i <= 20; ++i) campos_["OPT" + QString::number(i)] = casilla(fraDocPres, i, i);
  int indice = 21;
  for (int o : {10, 11, 12, 13, 14, 19, 20}) campos_["PRIV" + QString::number(o)] = casilla(fraDocPres1, o, indice++);

  panel->addWidget(new QLabel(QString::fromUtf8("Relación vehículos de laEmpresa."), Picture1));
  auto* linea = new QFrame(Picture1);
  linea->setFrameShape(QFrame::HLine);
  panel->addWidget(linea);
  GVeh = new ui::grid::TnGrid(Picture1);
  GVeh->setObjectName(QStringLiteral("GVeh"));
  GVeh->setMinimumHeight(180);
  panel->addWidget(GVeh);

  fraDat = new QFrame(Picture1);
  fraDat->setObjectName(QStringLiteral("fraDat"));
  auto* ed = new QHBoxLayout(fraDat);
  const int largos[] = {10, 20, 20};
  const char* rotulos[] = {"Matrícula", "Número Autorización", "Clase e Ambito"};
  for (int i = 0; i < 3; ++i) {
    txtDV[i] = new TnControl::txtLetras(fraDat);
    txtDV[i]->setObjectName("txtDV" + QString::number(i));
    txtDV[i]->setMaxLength(largos[i]);
    txtDV[i]->setSolonumeros(i == 1);
    ed->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), fraDat));
    ed->addWidget(txtDV[i]);
    connect(txtDV[i], &QLineEdit::returnPressed, this, [this, i] {
      if (i == 2) {
        protegido([&] { GrabaLinea(); });
        return;
      }
      transporte::LineaVehiculo l{0, txtDV[0]->text(), txtDV[1]->text(), txtDV[2]->text(), {}, {}};
      int campo = i;
      const QString m = transporte::ValidaLinea(l, i, false, &campo);
      if (!m.isEmpty()) {
        seam::message(m, kInformacion, MMain::TituloAplicacion);
        txtDV[campo]->setFocus();
      } else {
        txtDV[i + 1]->setFocus();
      }
    });
  }
  fraDat->hide();
  panel->addWidget(fraDat);
  auto* tira = new QHBoxLayout;
  auto bl = [&](QPushButton*& b, const char* n, const char* t) {
    b = new TnControl::TnBoton(Picture1);
    b->setObjectName(QString::fromUtf8(n));
    b->setText(QString::fromUtf8(t));
    tira->addWidget(b);
  };
  bl(cmdAnadir, "cmdAñadir", "&Añadir");
  bl(cmdModifi, "cmdModifi", "&Modificar");
  bl(CmdBorrar, "CmdBorrar", "Bo&rrar");
  bl(cmdSubir, "cmdSubir", "Subir F3");
  cmdSubir->hide();
  tira->addStretch();
  panel->addLayout(tira);

  connect(Vsc, &QScrollBar::valueChanged, this, [this] { colocaPanel(); });
  connect(Cmdgra, &QPushButton::clicked, this, [this] { Grabar(); });
  connect(Cmdbor, &QPushButton::clicked, this, [this] { Borrar(); });
  connect(Cmdimpri, &QPushButton::clicked, this, [this] { Imprimir(); });
  connect(cmdVPA, &QPushButton::clicked, this, [this] { VistaAnverso(); });
  connect(cmdVPR, &QPushButton::clicked, this, [this] { VistaReverso(); });
  connect(Cmdsalir, &QPushButton::clicked, this, [this] { Salir(); });
  connect(cmdAnadir, &QPushButton::clicked, this, [this] {
    anadiendo_ = true;
    MuestraEditorLinea('A');
  });
  connect(cmdModifi, &QPushButton::clicked, this, [this] {
    anadiendo_ = false;
    MuestraEditorLinea('M');
  });
  connect(CmdBorrar, &QPushButton::clicked, this, [this] { protegido([&] { BorraLinea(); }); });
  // The box's focus scrolls to the top and hides the button.
  connect(cmdSubir, &QPushButton::clicked, this, [this] {
    if (QWidget* c = Campo(fraDocPres->isVisible() ? "Opt20" : "Priv20")) c->setFocus();
  });
  for (auto* c : Picture1->findChildren<TnControl::TnCheck*>()) {
    c->installEventFilter(this);
    fondo(c, kCasillaSinFoco);
  }
  connect(GVeh, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    Vsc->setValue(Vsc->maximum());
    cmdSubir->show();
  });
  connect(GVeh, &ui::grid::TnGrid::KeyDown, this, [this](int& k, int) {
    if (k == Qt::Key_Insert && cmdAnadir->isEnabled()) {
      k = 0;
      cmdAnadir->click();
    } else if ((k == Qt::Key_Return || k == Qt::Key_Enter) && cmdModifi->isEnabled()) {
      k = 0;
      cmdModifi->click();
    } else if (k == Qt::Key_Delete && CmdBorrar->isEnabled()) {
      k = 0;
      CmdBorrar->click();
    }
  });
  ModPdf::TeclaAyuda(this);
  resize(900, 640);
}

template <class F>
bool frmSolVMer::protegido(F&& f) {
  try {
    f();
    return true;
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    return false;
  }
}

void frmSolVMer::PonMiembro(const QString& nombre, const QVariant& valor) {
  auto es = [&](const char* n) { return nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
  if (es("Tipo")) tipo_ = std::uint8_t(valor.toUInt() > 1 ? 1 : valor.toUInt());
  else if (es("Expe")) expe_ = valor.toInt();
  else if (es("Clien")) clien_ = valor.toInt();
  else if (es("ExpeSiga")) expeSiga_ = valor.toBool();
  else if (es("PantaSiga")) pantaSiga_ = valor.toBool();
}

void frmSolVMer::Muestra(bool) {
  if (!abiertas().contains(shared_from_this())) abiertas().append(shared_from_this());
  db::Connection& c = MMain::ConexionBDEmpresa();
  logica_ = std::make_unique<transporte::SolicitudVisado>(c, tipo_);
  logica_->Expe = expe_;
  logica_->Clien = clien_;
  logica_->PantaSiga = pantaSiga_;
  logica_->ExpeSiga = expeSiga_;
  const bool publico = tipo_ == 0;
  setWindowTitle(kTitulo + (publico ? QStringLiteral("MERCANCIAS PUBLICO: LIGERO Y PESADO")
                                    : QStringLiteral("MERCANCIAS PRIVADO: MPC")));
  fraDoc->setVisible(publico);
  fraDocPres->setVisible(publico);
  fraDocPres1->setVisible(!publico);
  Vsc->setRange(0, publico ? 600 : 400);
  Picture1->adjustSize();
  // The check boxes stand on a panel of their own colour.
  fondo(Picture1, kCasillaSinFoco);
  marco_->setMinimumHeight(360);
  protegido([&] {
    transporte::QuitaColumnaEjer(c);
    logica_->CargaVisado();
  });
  GVeh->setConexion(&c);
  GVeh->setColumnas({{"Exp_num", "Expediente"},
                     {"Lin", "Lin"},
                     {"Matricula", QString::fromUtf8("Matrícula")},
                     {"NumAuto", QString::fromUtf8("Número Autorización")},
                     {"ClaseAmbito", "Clase e Ambito"}});
  refrescaLineas();
  aCampos();
  HabilitaBotones(true);
  Vsc->setValue(0);
  show();
  transporte::CentraEnPrincipal(this);
  colocaPanel();
  raise();
  activateWindow();
}

void frmSolVMer::refrescaLineas() {
  protegido([&] {
    GVeh->setParametros({expe_});
    GVeh->Abrir(QStringLiteral("SELECT Exp_num, Lin, Matricula, NumAuto, ClaseAmbito FROM RelVeh WHERE Exp_num = ? "
                               "ORDER BY Lin"));
  });
}

void frmSolVMer::aCampos() {
  for (const transporte::Columna& k : logica_->columnas()) {
    QWidget* w = Campo(k.nombre);
    if (tipo_ == 1 && k.clase == transporte::Columna::Casilla) w = Campo("Priv" + k.nombre.mid(3));
    if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(logica_->d.marca(k.nombre));
    else if (auto* f = qobject_cast<TnControl::txtFec*>(w)) f->setValue(logica_->d.fecha(k.nombre));
    else if (auto* t = qobject_cast<QLineEdit*>(w)) t->setText(logica_->d.texto(k.nombre));
  }
  if (tipo_ == 0)
    for (int i : {0, 1, 2, 3}) {
      const bool si = logica_->d.marca("Opt" + QString::number(i));
      if (i == 0) Campo("Dato8")->setEnabled(si);
      if (i == 1) Campo("Dato9")->setEnabled(si);
      if (i == 2) Campo("Fecha1")->setEnabled(si);
      if (i == 3)
        for (int j = 5; j <= 8; ++j) Campo("Opt" + QString::number(j))->setEnabled(si);
    }
}

void frmSolVMer::deCampos() {
  for (const transporte::Columna& k : logica_->columnas()) {
    QWidget* w = Campo(k.nombre);
    if (tipo_ == 1 && k.clase == transporte::Columna::Casilla) w = Campo("Priv" + k.nombre.mid(3));
    if (auto* c = qobject_cast<QCheckBox*>(w)) logica_->d.pon(k.nombre, c->isChecked());
    else if (auto* f = qobject_cast<TnControl::txtFec*>(w)) logica_->d.pon(k.nombre, f->Value());
    else if (auto* t = qobject_cast<QLineEdit*>(w)) logica_->d.pon(k.nombre, t->text());
  }
}

// Boxes 0 to 3 enable their fields; unticking 2 empties the date, unticking
// 3 unticks boxes 5 to 8.
void frmSolVMer::dependencias() {
  auto marcada = [&](int i) { return static_cast<QCheckBox*>(Campo("Opt" + QString::number(i)))->isChecked(); };
  Campo("Dato8")->setEnabled(marcada(0));
  Campo("Dato9")->setEnabled(marcada(1));
  auto* f1 = static_cast<TnControl::txtFec*>(Campo("Fecha1"));
  f1->setEnabled(marcada(2));
  if (!marcada(2)) f1->setValue(QDate());
  for (int j = 5; j <= 8; ++j) {
    auto* c = static_cast<QCheckBox*>(Campo("Opt" + QString::number(j)));
    c->setEnabled(marcada(3));
    if (!marcada(3)) c->setChecked(false);
  }
}

void frmSolVMer::HabilitaBotones(bool si) {
  const bool fila = si && GVeh->filas() > 0;
  cmdModifi->setEnabled(fila);
  CmdBorrar->setEnabled(fila);
  for (QPushButton* b : {Cmdbor, Cmdgra, Cmdimpri, cmdAnadir, cmdVPA, cmdVPR, cmdSubir}) b->setEnabled(si);
}

void frmSolVMer::MuestraEditorLinea(char modo) {
  fraDat->setVisible(!fraDat->isVisible());
  if (modo == 'B') {
    HabilitaBotones(true);
    return;
  }
  for (auto* t : txtDV) t->clear();
  if (modo == 'M' && GVeh->Row() >= 0) {
    txtDV[0]->setText(GVeh->valor(QStringLiteral("Matricula")).toString());
    txtDV[1]->setText(GVeh->valor(QStringLiteral("NumAuto")).toString());
    txtDV[2]->setText(GVeh->valor(QStringLiteral("ClaseAmbito")).toString());
  }
  HabilitaBotones(false);
  txtDV[0]->setFocus();
}

bool frmSolVMer::GrabaLinea() {
  transporte::LineaVehiculo l{0, txtDV[0]->text(), txtDV[1]->text(), txtDV[2]->text(), {}, {}};
  int campo = 0;
  const QString m = transporte::ValidaLinea(l, 0, true, &campo);
  if (!m.isEmpty()) {
    seam::message(m, kInformacion, MMain::TituloAplicacion);
    txtDV[campo]->setFocus();
    return false;
  }
  bool ok = true;
  if (anadiendo_) {
    ok = protegido([&] { logica_->AnadeLinea(l); });
  } else {
    // The line as the editor loaded it: a change another workstation made
    // to it since refuses the edit.
    l.Lin = GVeh->valor(QStringLiteral("Lin")).toInt();
    const transporte::LineaVehiculo cargada{l.Lin, GVeh->valor(QStringLiteral("Matricula")).toString(),
                                            GVeh->valor(QStringLiteral("NumAuto")).toString(),
                                            GVeh->valor(QStringLiteral("ClaseAmbito")).toString(), {}, {}};
    ok = protegido([&] {
      const QString aviso = transporte::AvisoLinea(logica_->ModificaLinea(cargada, l));
      if (!aviso.isEmpty()) seam::message(aviso, kInformacion, MMain::TituloAplicacion);
    });
  }
  refrescaLineas();
  MuestraEditorLinea('B');
  if (ok && anadiendo_) cmdAnadir->click();  // the editor opens again for the next vehicle
  else GVeh->setFocus();
  return ok;
}

void frmSolVMer::BorraLinea() {
  if (GVeh->Row() < 0) return;
  const int lin = GVeh->valor(QStringLiteral("Lin")).toInt();
  if (seam::message(QString::fromUtf8("Desea Borrar la Mátricula seleccionada"), kInformacion + kSiNo,
                    MMain::TituloAplicacion) == seam::Yes) {
    transporte::BorraLinea(MMain::ConexionBDEmpresa(), expe_, logica_->ExpedienteLeido(), lin);
    refrescaLineas();
    GVeh->setFocus();
  }
  HabilitaBotones(true);
}

void frmSolVMer::Grabar() {
  deCampos();
  const bool antes = logica_->Grabada;
  logica_->Grabada = true;
  bool ok = false;
  protegido([&] { ok = logica_->GrabaVisado(); });
  if (!ok) {
    logica_->Grabada = antes;
    return;
  }
  // Saved: back to the top, on the company's name.
  Vsc->setValue(0);
  Campo("Dato1")->setFocus();
}

void frmSolVMer::Borrar() {
  deCampos();
  protegido([&] { logica_->Borra(); });
  refrescaLineas();
  aCampos();
  HabilitaBotones(true);
  Campo("Dato1")->setFocus();
}

void frmSolVMer::ImprimeVisado(char destino, char cara) {
  const bool vista = destino == 'P';
  auto informe = [&](const char* tabla, const QString& rpt) {
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("expe"));
    TorRCom::AnadeAVector(MICrystal::ValoresFormulas, QString::number(expe_));
    MICrystal::ImprimeInforme(QString::fromLatin1(tabla), MMain::ConexionBDEmpresa(), rpt, vista, this);
  };
  if (cara == 'A' || cara == 'T') {
    informe("Visado", tipo_ == 0 ? QStringLiteral("VisPublSQL.rpt") : QStringLiteral("VisPrivSQL.rpt"));
    if (destino == 'I')
      seam::message(QString::fromUtf8("Introduzca la hoja por la otra carilla para imprimir el reverso."), kInformacion,
                    MMain::TituloAplicacion);
  }
  if (cara == 'R' || cara == 'T') informe("RelVeh", QStringLiteral("VisRevSQL.rpt"));
}

void frmSolVMer::Imprimir() {
  deCampos();
  protegido([&] {
    if (logica_->Nueva) {
      const bool grabada = logica_->Grabada;
      if (!logica_->GrabaVisado()) return;
      logica_->Grabada = grabada;
    }
    ImprimeVisado('I', 'T');
  });
}

void frmSolVMer::VistaAnverso() {
  deCampos();
  protegido([&] {
    if (logica_->Nueva && !logica_->GrabaVisado()) return;
    ImprimeVisado('P', 'A');
  });
}

void frmSolVMer::VistaReverso() {
  deCampos();
  protegido([&] {
    if (logica_->Nueva && !logica_->GrabaVisado()) return;
    ImprimeVisado('P', 'R');
  });
}

void frmSolVMer::Salir() {
  if (fraDat->isVisible()) {
    MuestraEditorLinea('B');
    GVeh->setFocus();
    return;
  }
  deCampos();
  if (!logica_->Grabada) {
    if (seam::message(QStringLiteral("¿Desea salir sin grabar los datos "), kInformacion + kSiNo,
                      MMain::TituloAplicacion) == seam::No)
      Grabar();
    if (!logica_->Grabada) {
      if (!protegido([&] { logica_->SaleSinGrabar(); })) return;
      logica_->PonResultado(false);
      saliendo_ = true;
      close();
      return;
    }
  }
  protegido([&] { logica_->RecuerdaGestor(); });
  logica_->PonResultado(true);
  saliendo_ = true;
  close();
}

void frmSolVMer::closeEvent(QCloseEvent* e) {
  // The title bar's close is the Salir too.
  if (!saliendo_ && logica_) {
    Salir();
    if (!saliendo_) {
      e->ignore();
      return;
    }
  }
  e->accept();
  if (!avisado_ && logica_) {
    avisado_ = true;
    transporte::AvisaVentanaExpediente(logica_->Tag, logica_->PantaSiga, logica_->ExpeSiga);
  }
  std::shared_ptr<frmSolVMer> yo;
  for (const auto& p : abiertas())
    if (p.get() == this) yo = p;
  if (yo) abiertas().removeAll(yo);
}

// A check box with the focus shows it in its colour, brings the panel back
// to its top and hides "Subir F3"; losing it, the box takes the panel's
// colour again.
bool frmSolVMer::eventFilter(QObject* o, QEvent* e) {
  if (auto* c = qobject_cast<TnControl::TnCheck*>(o)) {
    if (e->type() == QEvent::FocusIn) {
      fondo(c, kCasillaConFoco);
      if (Vsc->value() > 0) Vsc->setValue(0);
      cmdSubir->hide();
    } else if (e->type() == QEvent::FocusOut) {
      fondo(c, kCasillaSinFoco);
    }
  }
  return QWidget::eventFilter(o, e);
}

// Deactivated, the window goes to the bottom of the window order.
void frmSolVMer::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) lower();
  QWidget::changeEvent(e);
}

// The scroll range is the kind's own (600 public, 400 private) unless the
// panel is taller than that range shows: then the range reaches the panel's
// foot, so that the line buttons and "Subir F3" come into view.
void frmSolVMer::colocaPanel() {
  const int sobra = Picture1->sizeHint().height() - marco_->height();
  const int rango = qMax(tipo_ == 0 ? 600 : 400, sobra > 0 ? (sobra * kTwipsPorPixel + 9) / 10 : 0);
  if (Vsc->maximum() != rango) Vsc->setRange(0, rango);
  Picture1->setGeometry(0, TopPanel(Vsc->value()) / kTwipsPorPixel, marco_->width(), Picture1->sizeHint().height());
}

void frmSolVMer::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  colocaPanel();
}

void frmSolVMer::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_PageUp:
      if (!fraDat->isVisible() && Vsc->value() > 0) {
        Vsc->setValue(0);
        Campo("Dato1")->setFocus();
      }
      return;
    case Qt::Key_PageDown:
      if (Vsc->value() < Vsc->maximum()) {
        Vsc->setValue(Vsc->maximum());
        GVeh->setFocus();
      }
      return;
    case Qt::Key_F3:
      if (cmdSubir->isVisible() && cmdSubir->isEnabled()) cmdSubir->click();
      return;
    default: QWidget::keyPressEvent(e);
  }
}

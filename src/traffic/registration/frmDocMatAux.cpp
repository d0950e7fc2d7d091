#include "traffic/registration/frmDocMatAux.h"

#include "casefiles/masters/frmCAviso.h"
#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "parties/frmCliExp.h"
#include "parties/frmDirFac.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"
#include "ui/pickers/frmBusqueda.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

bool esIntro(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  return k == Qt::Key_Return || k == Qt::Key_Enter;
}

}  // namespace

frmDocMatAux::frmDocMatAux(QWidget* parent)
    : QDialog(parent), logica_(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal()) {
  setObjectName(QStringLiteral("frmDocMatAux"));
  setWindowTitle(u("Datos Auxiliares"));
  auto* raiz = new QVBoxLayout(this);
  Lblcabe = new QLabel(this);
  Lblcabe->setObjectName(QStringLiteral("Lblcabe"));
  Lblcabe1 = new QLabel(this);
  Lblcabe1->setObjectName(QStringLiteral("Lblcabe1"));
  raiz->addWidget(Lblcabe);
  raiz->addWidget(Lblcabe1);

  const auto marco = [&](QWidget*& w, const char* nombre) {
    w = new QWidget(this);
    w->setObjectName(QString::fromLatin1(nombre));
    w->hide();
    raiz->addWidget(w);
    return new QGridLayout(w);
  };
  const auto letras = [](QWidget* padre, const QString& nombre, int largo) {
    auto* t = new TnControl::txtLetras(padre);
    t->setObjectName(nombre);
    if (largo) t->setMaxLength(largo);
    return t;
  };
  const auto numero = [](QWidget* padre, const QString& nombre, int enteros) {
    auto* n = new TnControl::txtNum(padre);
    n->setObjectName(nombre);
    n->setEnteros(enteros);
    n->setDecimales(0);
    return n;
  };
  const auto fecha = [](QWidget* padre, const QString& nombre) {
    auto* f = new TnControl::txtFec(padre);
    f->setObjectName(nombre);
    f->setPermitirnulo(true);
    f->setMiformato(QStringLiteral("dd/MM/yyyy"));
    return f;
  };
  const auto boton = [](QWidget* padre, const QString& nombre, const QString& texto) {
    auto* b = new TnControl::TnBoton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    return b;
  };
  const auto persona = [&](QGridLayout* g, QWidget* padre, int fila, const QString& titulo, const QString& nif,
                           const QString& ndir, const QString& nombre, int indice) {
    CamposPersona c;
    g->addWidget(new QLabel(titulo, padre), fila, 0);
    c.nif = letras(padre, nif, 15);
    c.ndir = numero(padre, ndir, 3);
    c.nombre = new QLabel(padre);
    c.nombre->setObjectName(nombre);
    c.ver = boton(padre, QStringLiteral("cmdVerDir%1").arg(indice), QStringLiteral("..."));
    c.ver->setToolTip(u("Ir a Formulario Direcciones"));
    g->addWidget(c.nif, fila, 1);
    g->addWidget(c.ndir, fila, 2);
    g->addWidget(c.nombre, fila, 3);
    g->addWidget(c.ver, fila, 4);
    return c;
  };
  const auto periodo = [&](QGridLayout* g, QWidget* padre, int fila, const QStringList& titulos,
                           const QStringList& nombres) {
    CamposPeriodo p;
    p.inicio = fecha(padre, nombres[0]);
    p.hIni = numero(padre, nombres[1], 2);
    p.mIni = numero(padre, nombres[2], 2);
    p.fin = fecha(padre, nombres[3]);
    p.hFin = numero(padre, nombres[4], 2);
    p.mFin = numero(padre, nombres[5], 2);
    g->addWidget(new QLabel(titulos[0], padre), fila, 0);
    g->addWidget(p.inicio, fila, 1);
    g->addWidget(new QLabel(titulos[1], padre), fila + 1, 0);
    g->addWidget(p.hIni, fila + 1, 1);
    g->addWidget(p.mIni, fila + 1, 2);
    g->addWidget(new QLabel(titulos[2], padre), fila + 2, 0);
    g->addWidget(p.fin, fila + 2, 1);
    g->addWidget(new QLabel(titulos[3], padre), fila + 3, 0);
    g->addWidget(p.hFin, fila + 3, 1);
    g->addWidget(p.mFin, fila + 3, 2);
    p.hFin->setEnabled(false);
    p.mFin->setEnabled(false);
    return p;
  };

  auto* ga = marco(fraArrendatario, "fraArrendatario");
  personaA = persona(ga, fraArrendatario, 0, u("N.I.F. Arrendatario ."), "txtNifA", "txtNDirA", "LblNomA", 0);
  periodoR = periodo(ga, fraArrendatario, 1,
                     {u("Fecha Inicio Renting .........."), u("Hora Inicio Renting ............."),
                      u("Fecha Fin Renting .............."), u("Hora Fin Renting ................")},
                     {"txtFIniR", "txtHIniR", "txtMIniR", "txtFFinR", "txtHFinR", "txtMFinR"});
  auto* gc = marco(fraConductor, "fraConductor");
  personaC = persona(gc, fraConductor, 0, u("N.I.F.               Conductor habitual ......."), "txtNifC",
                     "txtNDirC", "lblNomC", 1);
  periodoC = periodo(gc, fraConductor, 1,
                     {u("Fecha Inicio ........................"), u("Hora Inicio ............."),
                      u("Fecha Fin ............................"), u("Hora Fin ................")},
                     {"txtFIniC", "txtHIniC", "txtMIniC", "txtFFinC", "txtHFinC", "txtMFinC"});
  auto* gt = marco(fraTitulares, "fraTitulares");
  persona2T = persona(gt, fraTitulares, 0, u("N.I.F. 2º titular ......... "), "txtNif2T", "txtNDir2T",
                      "LblNom2Tit", 2);
  persona3T = persona(gt, fraTitulares, 1, u("N.I.F. 3º titular ......... "), "txtNif3T", "txtNDir3T",
                      "LblNom3Tit", 3);
  auto* gv = marco(fraAvisos, "fraAvisos");
  gv->addWidget(new QLabel(u("Fecha Aviso ....."), fraAvisos), 0, 0);
  gv->addWidget(txtFAviso = fecha(fraAvisos, "txtFAviso"), 0, 1);
  gv->addWidget(new QLabel(u("Causa aviso"), fraAvisos), 1, 0);
  gv->addWidget(txtCAviso = letras(fraAvisos, "txtCAviso", 3), 1, 1);
  gv->addWidget(TxtDesAvi = letras(fraAvisos, "TxtDesAvi", 0), 1, 2);
  gv->addWidget(CmdBusAvi = boton(fraAvisos, "CmdBusAvi", QStringLiteral("...")), 1, 3);
  TxtDesAvi->setReadOnly(true);
  txtCAviso->setTextoayuda(
      u("Causa Aviso.  [ Enter ] -> Elegir   [ Carác ] -> Seleción por Descripción.  [ F2 ] -> Aviso a Crear."));
  auto* gf = marco(fraDatFac, "fraDatFac");
  gf->addWidget(new QLabel(u("Colaborador ..."), fraDatFac), 0, 0);
  gf->addWidget(Txtagente = letras(fraDatFac, "Txtagente", 9), 0, 1);
  gf->addWidget(Txtnage = letras(fraDatFac, "Txtnage", 0), 0, 2);
  gf->addWidget(CmdBusCola = boton(fraDatFac, "CmdBusCola", QStringLiteral("...")), 0, 3);
  gf->addWidget(CmdVerCola = boton(fraDatFac, "CmdVerCola", QStringLiteral("F")), 0, 4);
  gf->addWidget(new QLabel(u("Duderear a ....."), fraDatFac), 1, 0);
  gf->addWidget(txtCliCobro = letras(fraDatFac, "txtCliCobro", 9), 1, 1);
  gf->addWidget(Txtnomcob = letras(fraDatFac, "Txtnomcob", 0), 1, 2);
  gf->addWidget(CmdBusFacA = boton(fraDatFac, "CmdBusFacA", QStringLiteral("...")), 1, 3);
  gf->addWidget(CmdVerClicob = boton(fraDatFac, "CmdVerClicob", QStringLiteral("F")), 1, 4);
  gf->addWidget(new QLabel(u("Serie"), fraDatFac), 2, 0);
  gf->addWidget(Txtserie = letras(fraDatFac, "Txtserie", 2), 2, 1);
  ChkFacAgr = new QCheckBox(u("Duderear agrupado"), fraDatFac);
  ChkFacAgr->setObjectName(QStringLiteral("ChkFacAgr"));
  gf->addWidget(ChkFacAgr, 2, 2);
  gf->addWidget(new QLabel(u("Descripción ..."), fraDatFac), 3, 0);
  gf->addWidget(txtExpDes = letras(fraDatFac, "txtExpDes", 0), 3, 1, 1, 3);
  Txtnage->setReadOnly(true);
  Txtnomcob->setReadOnly(true);
  Txtagente->setTextoayuda(u("Código de Colaborador.  [ Enter ] -> Elegir   [ Carác ] -> Seleccíón por nombre.  "
                             "[ F2 ] -> Colaborador a Crear. [ F4 ] -> Datos Colaborador "));
  txtCliCobro->setTextoayuda(u("Código de Cliente de cobro.   [ Enter ] -> Elegir   [ Carác ] -> Seleccíón por "
                               "nombre.  [ F2 ] -> Cliente a Crear."));
  Txtserie->setTextoayuda(u("Serie en la que se dudereará el expediente; [Enter] Seleccionar."));
  txtExpDes->setTextoayuda(u("Descripción del expediente"));

  auto* barra = new QHBoxLayout;
  barra->addWidget(cmdAceptar = boton(this, "cmdAceptar", u("Aceptar   ")));
  barra->addWidget(cmdBorrar = boton(this, "cmdBorrar", u("Borrar   ")));
  barra->addWidget(cmdSalir = boton(this, "cmdSalir", u("Salir   ")));
  raiz->addLayout(barra);
  Lblmensa = new TnControl::TnMensa(this);
  Lblmensa->setObjectName(QStringLiteral("Lblmensa"));
  raiz->addWidget(Lblmensa);
  connect(cmdAceptar, &QPushButton::clicked, this, &frmDocMatAux::Aceptar);
  connect(cmdBorrar, &QPushButton::clicked, this, &frmDocMatAux::Borrar);
  connect(cmdSalir, &QPushButton::clicked, this, &frmDocMatAux::Salir);

  for (CamposPersona* c : {&personaA, &personaC, &persona2T, &persona3T}) {
    c->nif->installEventFilter(this);
    connect(c->ver, &QPushButton::clicked, this, [c] {
      c->nif->setFocus();
      parties::AbreDirecciones(c->nif->text().trimmed(), QString());
    });
  }
  for (QWidget* w : {static_cast<QWidget*>(periodoR.inicio), static_cast<QWidget*>(periodoR.fin),
                     static_cast<QWidget*>(periodoC.inicio), static_cast<QWidget*>(periodoC.fin),
                     static_cast<QWidget*>(txtFAviso), static_cast<QWidget*>(txtCAviso),
                     static_cast<QWidget*>(Txtagente), static_cast<QWidget*>(txtCliCobro),
                     static_cast<QWidget*>(Txtserie)})
    w->installEventFilter(this);
  connect(CmdBusAvi, &QPushButton::clicked, this, [this] {
    if (!txtCAviso->isEnabled()) return;
    txtCAviso->clear();
    deCampos();
    logica_.ValidaCampos(31, false);
    aCampos();
  });
  for (auto [boton, campo] : {std::pair{CmdBusCola, Txtagente}, std::pair{CmdBusFacA, txtCliCobro}})
    connect(boton, &QPushButton::clicked, this, [this, campo] {
      if (!campo->isEnabled()) return;
      campo->clear();
      campo->setFocus();
      deCampos();
      if (campo == Txtagente) logica_.IntroAgente();
      else logica_.IntroCliCobro();
      aCampos();
      focusNextChild();
    });
  connect(CmdVerCola, &QPushButton::clicked, this, [this] {
    parties::AbreFicha(parties::DisenoFicha::Botones, Txtagente->text().trimmed(), this);
    Txtagente->setFocus();
  });
  connect(CmdVerClicob, &QPushButton::clicked, this, [this] {
    parties::AbreFicha(parties::DisenoFicha::Botones, txtCliCobro->text().trimmed(), this);
    Txtagente->setFocus();
  });

  // What the checks ask of the program's pickers and windows.
  logica_.Personas.InstalaVentanas();
  logica_.ListaCausas = [this](const QString& sql, const QString& texto) {
    TnControl::txtLetras campo;
    campo.setText(texto);
    ComunF12::AbreElegir(sql, &campo, MMain::ConexionEmpresa, 1, true, u("Aviso a Crear: "),
                         u("Selección de Avisos"), QStringLiteral("D,I"), QString(), false);
    return campo.text();
  };
  logica_.CreaCausa = [](const QString& codigo) { casefiles::frmCAviso::AbreParaCrear(codigo); };
  logica_.EligeColaborador = [](const QString& codigo) {
    TnControl::txtLetras campo;
    QString c = codigo;
    const QString r = ComunF::EligeColaborador(c, &campo, true, QString());
    return std::make_pair(r, campo.Tag());
  };
  logica_.EligeCliente = [](const QString& codigo) {
    TnControl::txtLetras campo;
    QString c = codigo;
    const QString r = ComunF::EligeCliente(c, &campo, true, QString(), QString(), false, QString());
    return std::make_pair(r, campo.Tag());
  };
  logica_.Busqueda = [](const QString& sql, const QString& where, const QString& tecleado) {
    frmBusqueda b;
    b.StrBus = sql;
    b.StrWhere = where;
    b.Pulsacion = tecleado;
    b.lColBus = 1;
    b.lColMos = 0;
    b.Mostrar();
    return b.Tag;
  };
  logica_.ValidaSerie = [](const QString& serie) {
    TnControl::txtLetras campo;
    campo.setText(serie);
    ComunF::ValidaSerieAviso(&campo, false);
    return campo.text().trimmed();
  };
}

frmDocMatAux::~frmDocMatAux() = default;

void frmDocMatAux::Prepara() {
  const bool editable = logica_.Editable();
  cmdAceptar->setEnabled(editable);
  cmdBorrar->setEnabled(editable);
  for (QWidget* w : {fraArrendatario, fraTitulares, fraConductor, fraAvisos, fraDatFac}) w->hide();
  if (auto* w = findChild<QWidget*>(logica_.Marco())) {
    w->setEnabled(editable);
    w->show();
  }
  Lblcabe->setText(logica_.Titulo());
  Lblcabe1->setText(logica_.Subtitulo());
  logica_.PrimeraActivacion();
  aCampos();
}

int frmDocMatAux::Muestra() {
  Prepara();
  return exec();
}

void frmDocMatAux::aCampos() {
  const auto persona = [](const CamposPersona& c, const frmDocMatAuxLogica::Persona& p) {
    c.nif->setText(p.nif);
    c.ndir->setValue(p.ndir);
    c.nombre->setText(p.nombre);
    c.ver->setEnabled(c.ndir->isEnabled() || p.ndir != 0);
  };
  const auto periodo = [](const CamposPeriodo& c, const frmDocMatAuxLogica::Periodo& p) {
    c.inicio->setValue(p.inicio);
    c.hIni->setValue(p.hIni);
    c.mIni->setValue(p.mIni);
    c.fin->setValue(p.fin);
    c.hFin->setValue(p.hFin);
    c.mFin->setValue(p.mFin);
    c.hFin->setEnabled(p.horaFinHabilitada);
    c.mFin->setEnabled(p.horaFinHabilitada);
  };
  const auto& l = logica_;
  persona(personaA, l.A);
  persona(personaC, l.C);
  persona(persona2T, l.T2);
  persona(persona3T, l.T3);
  periodo(periodoR, l.renting);
  periodo(periodoC, l.conductor);
  txtFAviso->setValue(l.fAviso);
  txtCAviso->setText(l.causa);
  TxtDesAvi->setText(l.desCausa);
  txtCAviso->setEnabled(l.causaHabilitada);
  CmdBusAvi->setEnabled(l.causaHabilitada);
  Txtagente->setText(l.agente);
  Txtnage->setText(l.nomAgente);
  txtCliCobro->setText(l.cliCobro);
  Txtnomcob->setText(l.nomCobro);
  Txtserie->setText(l.serie);
  txtExpDes->setText(l.descripcion);
  ChkFacAgr->setChecked(l.agrupado);
}

void frmDocMatAux::deCampos() {
  const auto persona = [](const CamposPersona& c, frmDocMatAuxLogica::Persona& p) {
    p.nif = c.nif->text();
    p.ndir = int(c.ndir->Value());
  };
  const auto periodo = [](const CamposPeriodo& c, frmDocMatAuxLogica::Periodo& p) {
    p.inicio = c.inicio->Value();
    p.hIni = int(c.hIni->Value());
    p.mIni = int(c.mIni->Value());
    p.fin = c.fin->Value();
    p.hFin = int(c.hFin->Value());
    p.mFin = int(c.mFin->Value());
  };
  auto& l = logica_;
  persona(personaA, l.A);
  persona(personaC, l.C);
  persona(persona2T, l.T2);
  persona(persona3T, l.T3);
  periodo(periodoR, l.renting);
  periodo(periodoC, l.conductor);
  l.fAviso = txtFAviso->Value();
  l.causa = txtCAviso->text();
  l.agente = Txtagente->text();
  l.cliCobro = txtCliCobro->text();
  l.serie = Txtserie->text();
  l.descripcion = txtExpDes->text();
  l.agrupado = ChkFacAgr->isChecked();
}

void frmDocMatAux::Aceptar() {
  deCampos();
  if (!logica_.Aceptar()) {
    aCampos();
    if (QWidget* w = findChild<QWidget*>(logica_.Foco)) w->setFocus();
    return;
  }
  hide();
  accept();
}

void frmDocMatAux::Borrar() {
  logica_.Borrar();
  hide();
  accept();
}

void frmDocMatAux::Salir() {
  logica_.Salir();
  hide();
  reject();
}

void frmDocMatAux::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  if (e->key() == Qt::Key_PageDown) {
    Aceptar();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

void frmDocMatAux::closeEvent(QCloseEvent* e) {
  if (isVisible()) {
    e->ignore();
    Salir();
    return;
  }
  QDialog::closeEvent(e);
}

bool frmDocMatAux::eventFilter(QObject* o, QEvent* e) {
  // Esc goes to the window (the dialog would reject without "ESC").
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    Salir();
    return true;
  }
  for (CamposPersona* c : {&personaA, &personaC, &persona2T, &persona3T}) {
    if (o != c->nif) continue;
    if (e->type() == QEvent::FocusIn) {
      deCampos();
      frmDocMatAuxLogica::Persona& p = c == &personaA   ? logica_.A
                                       : c == &personaC ? logica_.C
                                       : c == &persona2T ? logica_.T2
                                                          : logica_.T3;
      p.nifAlEntrar = p.nif;
    }
    if (esIntro(e)) {
      deCampos();
      frmDocMatAuxLogica::Persona& p = c == &personaA   ? logica_.A
                                       : c == &personaC ? logica_.C
                                       : c == &persona2T ? logica_.T2
                                                          : logica_.T3;
      const bool ok = logica_.IntroNif(p);
      aCampos();
      if (!ok) return true;
      focusNextChild();
      return true;
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
      c->ver->click();
      return true;
    }
  }
  // A letter in a code field opens the search with it.
  if ((o == Txtagente || o == txtCliCobro) && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      deCampos();
      logica_.AbreBusqueda(o == Txtagente, k->text());
      aCampos();
      return true;
    }
  }
  if (!esIntro(e)) return QDialog::eventFilter(o, e);
  deCampos();
  bool seguir = true;
  if (o == periodoR.inicio) seguir = logica_.ValidaCampos(1, false);
  else if (o == periodoC.inicio) seguir = logica_.ValidaCampos(10, false);
  else if (o == txtFAviso) seguir = logica_.ValidaCampos(30, false);
  else if (o == txtCAviso) seguir = logica_.ValidaCampos(31, false);
  else if (o == periodoR.fin || o == periodoC.fin) {
    seguir = logica_.ValidaCampos(o == periodoR.fin ? 2 : 20, false);
    aCampos();
    const CamposPeriodo& p = o == periodoR.fin ? periodoR : periodoC;
    if (seguir && p.hFin->isEnabled()) p.hFin->setFocus();
    else if (seguir) Aceptar();
    return true;
  } else if (o == Txtagente) seguir = logica_.IntroAgente();
  else if (o == txtCliCobro) seguir = logica_.IntroCliCobro();
  else if (o == Txtserie) logica_.IntroSerie();
  aCampos();
  if (seguir) focusNextChild();
  return true;
}

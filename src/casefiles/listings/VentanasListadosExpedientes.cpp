#include "casefiles/listings/VentanasListadosExpedientes.h"

#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

namespace casefiles::listados_exp {

QListWidget* ListaEstados(QWidget* padre, const QStringList& estados, QObject* filtro) {
  auto* l = new QListWidget(padre);
  l->setObjectName("Lstest");
  l->addItems(estados);
  l->setToolTip(QString::fromUtf8("Estado del Expediente."));
  l->installEventFilter(filtro);
  ColorLista(l, false);
  return l;
}

void ColorLista(QListWidget* l, bool foco) {
  QPalette p = l->palette();
  p.setColor(QPalette::Base, foco ? QColor(192, 255, 255) : QColor(Qt::white));
  l->setPalette(p);
  l->setAutoFillBackground(true);
}

}  // namespace casefiles::listados_exp

namespace {
using namespace casefiles::listados_exp;
QString u(const char* s) { return QString::fromUtf8(s); }

QLineEdit* texto(QWidget* w, const char* nombre, int largo, const QString& ayuda = {}) {
  auto* t = new TnControl::txtLetras(w);
  t->setObjectName(nombre);
  t->setMaxLength(largo);
  if (!ayuda.isEmpty()) t->setToolTip(ayuda);
  t->installEventFilter(w);
  return t;
}
TnControl::txtFec* fecha(QWidget* w, const char* nombre, const QString& ayuda = {}) {
  auto* f = new TnControl::txtFec(w);
  f->setObjectName(nombre);
  if (!ayuda.isEmpty()) f->setToolTip(ayuda);
  f->installEventFilter(w);
  return f;
}
QCheckBox* casilla(QWidget* w, const char* nombre, const QString& rotulo) {
  auto* c = new TnControl::TnCheck(w);
  c->setObjectName(nombre);
  c->setText(rotulo);
  return c;
}
void filas(QGridLayout* g, QWidget* w, std::initializer_list<std::pair<QString, QWidget*>> l, int columna = 0,
           int desde = 0) {
  int f = desde;
  for (const auto& [rotulo, campo] : l) {
    g->addWidget(new QLabel(rotulo, w), f, columna);
    g->addWidget(campo, f++, columna + 1);
  }
}
QLabel* cabecera(QVBoxLayout* v, QWidget* w, const QString& a, const QString& b) {
  auto* c = new QLabel(a, w);
  c->setObjectName("Lblcabe");
  c->setStyleSheet("font-weight: bold;");
  v->addWidget(c);
  v->addWidget(new QLabel(b, w));
  return c;
}
bool esEnter(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  return k == Qt::Key_Return || k == Qt::Key_Enter;
}
// The state list's colour follows its focus.
bool colorFoco(QObject* o, QEvent* e, QListWidget* l) {
  if (o != l) return false;
  if (e->type() == QEvent::FocusIn) ColorLista(l, true);
  if (e->type() == QEvent::FocusOut) ColorLista(l, false);
  return false;
}
int fila(const QListWidget* l) { return l->currentRow(); }
void situa(QListWidget* l, int i) { l->setCurrentRow(i); }
}  // namespace

// ---- FrmLEstGes ---------------------------------------------------------------------

FrmLEstGes::FrmLEstGes(QWidget* parent, const QDate& hoy) : VentanaListado(parent), l_(hoy) {
  setObjectName("FrmLEstGes");
  setWindowTitle(u("Impresión de Estadisticas de Gestiones"));
  auto* v = new QVBoxLayout(this);
  cabecera(v, this, u("Impresión estadisticas de gestiones"), u("Listado de estadisticas de gestiones"));
  auto* g = new QGridLayout;
  TIni = texto(this, "TIni", 8, u("Colaborador Inicial. En Blanco -> Elegir"));
  TFin = texto(this, "TFin", 8, u("Colaborador Final. En Blanco -> Elegir"));
  FIni = fecha(this, "FIni", u("Fecha Inicial."));
  FFin = fecha(this, "FFin", u("Fecha Final"));
  txtGesIni = texto(this, "txtGesIni", 3, u("Gestion Inicial. En Blanco -> Elegir"));
  txtGesFin = texto(this, "txtGesFin", 3, u("Gestion Final. En Blanco -> Elegir"));
  filas(g, this,
        {{u("Colaborador Inicial."), TIni},
         {u("Colaborador Final..."), TFin},
         {u("Fecha Inicial............"), FIni},
         {u("Fecha Final............."), FFin},
         {u("Gestión Inicial..........."), txtGesIni},
         {u("Gestión Final............."), txtGesFin}});
  chkDesglose = casilla(this, "chkDesglose", u("Desglose Expedientes"));
  chkDesglose->setToolTip(u("Marcar si Desglose Expedientes"));
  g->addWidget(chkDesglose, 6, 0, 1, 2);
  g->addWidget(new QLabel(u("Estado del Expediente"), this), 0, 2);
  Lstest = ListaEstados(this, EstGes::Estados(), this);
  g->addWidget(Lstest, 1, 2, 6, 1);
  v->addLayout(g);
  TnAyu = new TnControl::TnMensa(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);
  v->addLayout(FilaPantalla([this](bool p) { Listar(p); }, {}, {}, {}, "cmdImprimir", "Cmdsalir", "CmdAceptar"));
  connect(chkDesglose, &QCheckBox::clicked, this, [this] {
    Recoge();
    l_.ClickDesglose();
    Muestra();
  });
  for (QWidget* w : std::initializer_list<QWidget*>{TIni, TFin, FIni, FFin, txtGesIni, txtGesFin, chkDesglose})
    w->installEventFilter(this);
  ComunF12::AplicaEstiloFormulario(this);
  Muestra();
}

void FrmLEstGes::Recoge() {
  l_.TIni = TIni->text();
  l_.TFin = TFin->text();
  l_.FIni = FIni->Value();
  l_.FFin = FFin->Value();
  l_.txtGesIni = txtGesIni->text();
  l_.txtGesFin = txtGesFin->text();
  l_.chkDesglose = chkDesglose->isChecked();
  l_.estado = fila(Lstest);
}

void FrmLEstGes::Muestra() {
  TIni->setText(l_.TIni);
  TFin->setText(l_.TFin);
  FIni->setValue(l_.FIni);
  FFin->setValue(l_.FFin);
  txtGesIni->setText(l_.txtGesIni);
  txtGesFin->setText(l_.txtGesFin);
  chkDesglose->setChecked(l_.chkDesglose);
  situa(Lstest, l_.estado);
  Lstest->setEnabled(l_.LstestActiva());
}

void FrmLEstGes::ponFoco() {
  QWidget* w = nullptr;
  switch (l_.foco) {
    case EstGes::TIniF: w = TIni; break;
    case EstGes::TFinF: w = TFin; break;
    case EstGes::FIniF: w = FIni; break;
    case EstGes::GesIniF: w = txtGesIni; break;
    case EstGes::GesFinF: w = txtGesFin; break;
    default: break;
  }
  if (w) w->setFocus();
}

bool FrmLEstGes::Listar(bool preliminar) {
  Recoge();
  const bool r = l_.Listar(preliminar, this);
  Muestra();
  ponFoco();
  return r;
}

bool FrmLEstGes::eventFilter(QObject* o, QEvent* e) {
  colorFoco(o, e, Lstest);
  if (e->type() == QEvent::FocusIn) {
    if (o == Lstest) TnAyu->setText(Lstest->toolTip());
    else if (auto* w = qobject_cast<QWidget*>(o); w && !w->toolTip().isEmpty()) TnAyu->setText(w->toolTip());
    if (o == FIni && !FIni->Value().isValid()) FIni->setValue(QDate::currentDate());
  }
  if (esEnter(e)) {
    if (o == Lstest) {
      focusNextChild();
      return true;
    }
    const std::pair<QObject*, int> campos[] = {{TIni, 1}, {TFin, 2}, {txtGesIni, 3}, {txtGesFin, 4}};
    for (const auto& [c, n] : campos)
      if (o == c) {
        Recoge();
        const bool ok = l_.ValidaCampos(n, false);
        Muestra();
        if (!ok) {
          ponFoco();
          return true;
        }
        focusNextChild();
        return true;
      }
  }
  return VentanaListado::eventFilter(o, e);
}

FrmLEstGes* FrmLEstGes::Abre() {
  static QPointer<FrmLEstGes> v;
  return Mutilidades::VentanaUnica(v, nullptr);
}

// ---- Frmlexpest ---------------------------------------------------------------------

Frmlexpest::Frmlexpest(QWidget* parent) : VentanaListado(parent) {
  setObjectName("Frmlexpest");
  setWindowTitle(u("Listar expedientes por estado"));
  auto* v = new QVBoxLayout(this);
  cabecera(v, this, u("Listar expedientes por estado"), u("Listado de expedientes por estado"));
  auto* g = new QGridLayout;
  Txtnum0 = texto(this, "Txtnum0", 9);
  Txtnum1 = texto(this, "Txtnum1", 9);
  Txtfec0 = fecha(this, "Txtfec0");
  Txtfec1 = fecha(this, "Txtfec1");
  Txtage1 = texto(this, "Txtage1", 8, u("Colaborador Inicial. En Blanco -> Elegir"));
  Txtage2 = texto(this, "Txtage2", 8, u("Colaborador Final. En Blanco -> Elegir"));
  txtGesIni = texto(this, "txtGesIni", 3);
  txtGesFin = texto(this, "txtGesFin", 3);
  filas(g, this,
        {{u("Exped. Inicial...."), Txtnum0},
         {u("Exped. Final......"), Txtnum1},
         {u("Fecha Inicial......"), Txtfec0},
         {u("Fecha Final........"), Txtfec1},
         {u("Agente Inicial...."), Txtage1},
         {u("Agente Final......"), Txtage2},
         {u("Gestión Inicial..."), txtGesIni},
         {u("Gestión Final....."), txtGesFin}});
  g->addWidget(new QLabel(u("Estado del Expediente"), this), 0, 2);
  Lstest = ListaEstados(this, ExpEst::Estados(), this);
  g->addWidget(Lstest, 1, 2, 6, 1);
  chkEstado = casilla(this, "chkEstado", u("Agrupado por &Estado"));
  g->addWidget(chkEstado, 7, 2);
  v->addLayout(g);
  auto* op = new QGroupBox(u("Opciones:"), this);
  auto* og = new QGridLayout(op);
  chkAgente = casilla(op, "chkAgente", u("Incluir &Agentes"));
  chkDatVeh = casilla(op, "chkDatVeh", u("&Datos Vehículos"));
  ChkFec = casilla(op, "ChkFec", u("&Fechas Expedientes"));
  Chklineas = casilla(op, "Chklineas", u("Incuir &Líneas"));
  Chknotas = casilla(op, "Chknotas", u("&Incluir Notas "));
  og->addWidget(chkAgente, 0, 0);
  og->addWidget(chkDatVeh, 0, 1);
  og->addWidget(ChkFec, 1, 0);
  og->addWidget(Chklineas, 1, 1);
  og->addWidget(Chknotas, 2, 0);
  v->addWidget(op);
  auto* cargos = new QGroupBox(u("Opciones Fechas Cargos:"), this);
  auto* cg = new QGridLayout(cargos);
  Txtfec2 = fecha(cargos, "Txtfec2");
  Txtfec3 = fecha(cargos, "Txtfec3");
  filas(cg, cargos, {{u("Fecha Inicial......"), Txtfec2}, {u("Fecha Final........"), Txtfec3}});
  v->addWidget(cargos);
  v->addLayout(FilaPantalla([this](bool p) { Listar(p); }, {}, {}, {}, "cmdImprimir", "Cmdsalir", "CmdAceptar"));
  connect(Lstest, &QListWidget::itemClicked, this, [this] {
    Recoge();
    l_.SigueEstado();
    Muestra();
  });
  connect(Chklineas, &QCheckBox::clicked, this, [this] {
    Recoge();
    Muestra();
  });
  ComunF12::AplicaEstiloFormulario(this);
  Muestra();
}

Frmlexpest::~Frmlexpest() {
  // The classic case-file window takes the focus back.
  if (FocoFrmexpe()) FocoFrmexpe()();
}

void Frmlexpest::Recoge() {
  l_.Txtnum0 = Txtnum0->text();
  l_.Txtnum1 = Txtnum1->text();
  l_.Txtfec0 = Txtfec0->Value();
  l_.Txtfec1 = Txtfec1->Value();
  l_.Txtfec2 = Txtfec2->Value();
  l_.Txtfec3 = Txtfec3->Value();
  l_.Txtage1 = Txtage1->text();
  l_.Txtage2 = Txtage2->text();
  l_.txtGesIni = txtGesIni->text();
  l_.txtGesFin = txtGesFin->text();
  l_.estado = fila(Lstest);
  l_.chkEstado = chkEstado->isChecked();
  l_.chkAgente = chkAgente->isChecked();
  l_.chkDatVeh = chkDatVeh->isChecked();
  l_.ChkFec = ChkFec->isChecked();
  l_.Chklineas = Chklineas->isChecked();
  l_.Chknotas = Chknotas->isChecked();
}

void Frmlexpest::Muestra() {
  Txtnum0->setText(l_.Txtnum0);
  Txtnum1->setText(l_.Txtnum1);
  Txtfec0->setValue(l_.Txtfec0);
  Txtfec1->setValue(l_.Txtfec1);
  Txtfec2->setValue(l_.Txtfec2);
  Txtfec3->setValue(l_.Txtfec3);
  Txtage1->setText(l_.Txtage1);
  Txtage2->setText(l_.Txtage2);
  txtGesIni->setText(l_.txtGesIni);
  txtGesFin->setText(l_.txtGesFin);
  situa(Lstest, l_.estado);
  chkEstado->setChecked(l_.chkEstado);
  chkEstado->setEnabled(l_.chkEstadoActivo());
  chkAgente->setChecked(l_.chkAgente);
  chkDatVeh->setChecked(l_.chkDatVeh);
  ChkFec->setChecked(l_.ChkFec);
  Chklineas->setChecked(l_.Chklineas);
  Chknotas->setChecked(l_.Chknotas);
  Txtfec2->setEnabled(l_.FechasLineasActivas());
  Txtfec3->setEnabled(l_.FechasLineasActivas());
  Desactiva = l_.Desactiva;
}

bool Frmlexpest::Listar(bool preliminar) {
  Recoge();
  const bool r = l_.Listar(preliminar, this);
  Muestra();
  switch (l_.foco) {
    case ExpEst::Age1F: Txtage1->setFocus(); break;
    case ExpEst::Age2F: Txtage2->setFocus(); break;
    case ExpEst::GesIniF: txtGesIni->setFocus(); break;
    case ExpEst::GesFinF: txtGesFin->setFocus(); break;
    case ExpEst::LstestF: Lstest->setFocus(); break;
    case ExpEst::Txtnum0F: Txtnum0->setFocus(); break;
    default: break;
  }
  return r;
}

bool Frmlexpest::eventFilter(QObject* o, QEvent* e) {
  colorFoco(o, e, Lstest);
  if (o == Lstest && e->type() == QEvent::FocusOut) {
    Recoge();
    l_.SigueEstado();
    Muestra();
  }
  if (esEnter(e)) {
    if (o == Lstest) {
      chkAgente->setFocus();
      return true;
    }
    const std::pair<QLineEdit*, int> campos[] = {{Txtage1, 1}, {Txtage2, 2}, {txtGesIni, 3}, {txtGesFin, 4}};
    for (const auto& [c, n] : campos)
      if (o == c) {
        Recoge();
        const bool ok = l_.ValidaCampos(n, false);
        Muestra();
        if (ok) focusNextChild();
        else c->setFocus();
        return true;
      }
  }
  return VentanaListado::eventFilter(o, e);
}

void Frmlexpest::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;  // this window does not close on Esc
  VentanaListado::keyPressEvent(e);
}

Frmlexpest* Frmlexpest::Abre() {
  static QPointer<Frmlexpest> v;
  return Mutilidades::VentanaUnica(v, nullptr);
}

// ---- Frmltotexp ---------------------------------------------------------------------

Frmltotexp::Frmltotexp(QWidget* parent) : VentanaListado(parent) {
  setObjectName("Frmltotexp");
  setWindowTitle(u("Listar totales de expedientes"));
  auto* v = new QVBoxLayout(this);
  cabecera(v, this, u("Listar totales de expedientes"), u("Listado de totales de expedientes"));
  auto* g = new QGridLayout;
  Txtnum0 = texto(this, "Txtnum0", 9);
  Txtnum1 = texto(this, "Txtnum1", 9);
  Txtfec0 = fecha(this, "Txtfec0");
  Txtfec1 = fecha(this, "Txtfec1");
  Txtage1 = texto(this, "Txtage1", 8, u("Colaborador Inicial. En Blanco -> Elegir"));
  Txtage2 = texto(this, "Txtage2", 8, u("Colaborador Final. En Blanco -> Elegir"));
  txtCli1 = texto(this, "txtCli1", 8, u("Cliente  Inicial. En Blanco -> Elegir"));
  txtCli2 = texto(this, "txtCli2", 8, u("Cliente Final. En Blanco -> Elegir"));
  txtGesIni = texto(this, "txtGesIni", 3);
  txtGesFin = texto(this, "txtGesFin", 3);
  filas(g, this,
        {{u("Exped. Inicial..."), Txtnum0},
         {u("Exped. Final......."), Txtnum1},
         {u("Fecha Inicial....."), Txtfec0},
         {u("Fecha Final........."), Txtfec1},
         {u("Agente Inicial..."), Txtage1},
         {u("Agente Final......."), Txtage2},
         {u("Cliente Inicial..."), txtCli1},
         {u("Cliente Final......."), txtCli2},
         {u("Gestión Inicial..."), txtGesIni},
         {u("Gestión Final......."), txtGesFin}});
  g->addWidget(new QLabel(u("Estado del Expediente"), this), 0, 2);
  Lstest = ListaEstados(this, TotExp::Estados(), this);
  g->addWidget(Lstest, 1, 2, 7, 1);
  chkAgrAge = casilla(this, "chkAgrAge", u("Agrupar por Agente"));
  chkAgrCli = casilla(this, "chkAgrCli", u("Agrupar por Cliente"));
  chkDesConce = casilla(this, "chkDesConce", u("Desglose de conceptos"));
  g->addWidget(chkAgrAge, 8, 2);
  g->addWidget(chkAgrCli, 9, 2);
  g->addWidget(chkDesConce, 10, 0, 1, 2);
  v->addLayout(g);
  frmDesCon = new QGroupBox(this);
  frmDesCon->setObjectName("frmDesCon");
  auto* dg = new QGridLayout(frmDesCon);
  TxtConI = texto(frmDesCon, "TxtConI", 8);
  TxtConF = texto(frmDesCon, "TxtConF", 8);
  Txtfec2 = fecha(frmDesCon, "Txtfec2", u("Fecha Cargo inicial"));
  Txtfec3 = fecha(frmDesCon, "Txtfec3", u("Fecha Cargo final"));
  for (QWidget* w : std::initializer_list<QWidget*>{TxtConI, TxtConF, Txtfec2, Txtfec3}) w->installEventFilter(this);
  filas(dg, frmDesCon, {{u("Concepto Inicial .."), TxtConI}, {u("Concepto Final...."), TxtConF}});
  filas(dg, frmDesCon, {{u("F. Cargo Inicial....."), Txtfec2}, {u("F. Cargo Final..."), Txtfec3}}, 2);
  v->addWidget(frmDesCon);
  v->addLayout(FilaPantalla([this](bool p) { Listar(p); }, {}, {}, {}, "cmdImprimir", "Cmdsalir", "CmdAceptar"));
  connect(chkAgrAge, &QCheckBox::clicked, this, [this] {
    Recoge();
    l_.ClickAgrAge();
    Muestra();
  });
  connect(chkAgrCli, &QCheckBox::clicked, this, [this] {
    Recoge();
    l_.ClickAgrCli();
    Muestra();
  });
  connect(chkDesConce, &QCheckBox::clicked, this, [this] {
    Recoge();
    Muestra();
  });
  ComunF12::AplicaEstiloFormulario(this);
  Muestra();
}

Frmltotexp::~Frmltotexp() {
  if (MMain::TipoExpediente == QLatin1String("G") && FocoFrmexpe()) FocoFrmexpe()();
}

void Frmltotexp::Recoge() {
  l_.Txtnum0 = Txtnum0->text();
  l_.Txtnum1 = Txtnum1->text();
  l_.Txtfec0 = Txtfec0->Value();
  l_.Txtfec1 = Txtfec1->Value();
  l_.Txtfec2 = Txtfec2->Value();
  l_.Txtfec3 = Txtfec3->Value();
  l_.estado = std::max(0, fila(Lstest));
  l_.Txtage1 = Txtage1->text();
  l_.Txtage2 = Txtage2->text();
  l_.txtCli1 = txtCli1->text();
  l_.txtCli2 = txtCli2->text();
  l_.txtGesIni = txtGesIni->text();
  l_.txtGesFin = txtGesFin->text();
  l_.TxtConI = TxtConI->text();
  l_.TxtConF = TxtConF->text();
  l_.chkAgrAge = chkAgrAge->isChecked();
  l_.chkAgrCli = chkAgrCli->isChecked();
  l_.chkDesConce = chkDesConce->isChecked();
}

void Frmltotexp::Muestra() {
  Txtnum0->setText(l_.Txtnum0);
  Txtnum1->setText(l_.Txtnum1);
  Txtfec0->setValue(l_.Txtfec0);
  Txtfec1->setValue(l_.Txtfec1);
  Txtfec2->setValue(l_.Txtfec2);
  Txtfec3->setValue(l_.Txtfec3);
  situa(Lstest, l_.estado);
  Txtage1->setText(l_.Txtage1);
  Txtage2->setText(l_.Txtage2);
  txtCli1->setText(l_.txtCli1);
  txtCli2->setText(l_.txtCli2);
  txtGesIni->setText(l_.txtGesIni);
  txtGesFin->setText(l_.txtGesFin);
  TxtConI->setText(l_.TxtConI);
  TxtConF->setText(l_.TxtConF);
  chkAgrAge->setChecked(l_.chkAgrAge);
  chkAgrCli->setChecked(l_.chkAgrCli);
  chkDesConce->setChecked(l_.chkDesConce);
  frmDesCon->setEnabled(l_.DesgloseActivo());
  Desactiva = l_.Desactiva;
}

bool Frmltotexp::Listar(bool preliminar) {
  Recoge();
  Txtnum0->setFocus();
  const bool r = l_.Listar(preliminar, this);
  Muestra();
  return r;
}

bool Frmltotexp::eventFilter(QObject* o, QEvent* e) {
  colorFoco(o, e, Lstest);
  if (esEnter(e)) {
    if (o == Lstest) {
      chkAgrCli->setFocus();
      return true;
    }
    const std::pair<QLineEdit*, int> campos[] = {{Txtage1, 1}, {Txtage2, 2}, {TxtConI, 3}, {TxtConF, 4},
                                                 {txtCli1, 5}, {txtCli2, 6}, {txtGesIni, 7}, {txtGesFin, 8}};
    for (const auto& [c, n] : campos)
      if (o == c) {
        Recoge();
        const bool ok = l_.ValidaCampo(n);
        Muestra();
        if (ok) focusNextChild();
        else c->setFocus();
        return true;
      }
  }
  return VentanaListado::eventFilter(o, e);
}

Frmltotexp* Frmltotexp::Abre() {
  static QPointer<Frmltotexp> v;
  return Mutilidades::VentanaUnica(v, nullptr);
}

// ---- frmLCtrTiempo ------------------------------------------------------------------

frmLCtrTiempo::frmLCtrTiempo(const QString& tipo, QWidget* parent) : VentanaListado(parent) {
  setObjectName("frmLCtrTiempo");
  l_.Tipo = tipo;
  const auto r = l_.Textos();
  setWindowTitle(r.titulo);
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel(u("Control de Tiempos"), this);
  cab->setObjectName("Lblcabe");
  cab->setStyleSheet("font-weight: bold;");
  v->addWidget(cab);
  auto* rangos = new QGroupBox(u(" Rangos Consulta "), this);
  auto* g = new QGridLayout(rangos);
  txtCliIni = texto(this, "txtCliIni", 8, r.hintCliIni);
  txtCliFin = texto(this, "txtCliFin", 8, r.hintCliFin);
  txtExpeIni = texto(this, "txtExpeIni", 9);
  txtExpeFin = texto(this, "txtExpeFin", 9);
  txtGesIni = texto(this, "txtGesIni", 3);
  txtGesFin = texto(this, "txtGesFin", 3);
  txtFecIni = fecha(this, "txtFecIni");
  txtFecFin = fecha(this, "txtFecFin");
  lblCliIni = new QLabel(r.lblCliIni, rangos);
  lblCliIni->setObjectName("lblCliIni");
  lblCliFin = new QLabel(r.lblCliFin, rangos);
  lblCliFin->setObjectName("lblCliFin");
  g->addWidget(lblCliIni, 0, 0);
  g->addWidget(txtCliIni, 0, 1);
  g->addWidget(lblCliFin, 1, 0);
  g->addWidget(txtCliFin, 1, 1);
  filas(g, rangos,
        {{u("Exped. Inicial...."), txtExpeIni},
         {u("Exped. Final......"), txtExpeFin},
         {u("Gestión Inicial..........."), txtGesIni},
         {u("Gestión Final............."), txtGesFin},
         {u("Fecha Inicial ........"), txtFecIni},
         {u("Fecha Final ..........."), txtFecFin}},
        0, 2);
  v->addWidget(rangos);
  auto* cargos = new QGroupBox(u("  Opciones Fechas Cargos  "), this);
  auto* cg = new QGridLayout(cargos);
  Txtfec0 = fecha(this, "Txtfec0");
  Txtfec1 = fecha(this, "Txtfec1");
  filas(cg, cargos, {{u("Fecha Inicial......"), Txtfec0}, {u("Fecha Final........"), Txtfec1}});
  v->addWidget(cargos);
  chkAgr = casilla(this, "chkAgr", r.chkAgr);
  chkAgr->setToolTip(u("Marque la casilla si desea el listado agrupado."));
  v->addWidget(chkAgr);
  v->addLayout(FilaPantalla([this](bool p) { Listar(p); }, {}, {}, {}, "cmdImprimir", "Cmdsalir", "CmdAceptar"));
  ComunF12::AplicaEstiloFormulario(this);
  Muestra();
}

void frmLCtrTiempo::Recoge() {
  l_.txtCliIni = txtCliIni->text();
  l_.txtCliFin = txtCliFin->text();
  l_.txtExpeIni = txtExpeIni->text();
  l_.txtExpeFin = txtExpeFin->text();
  l_.txtGesIni = txtGesIni->text();
  l_.txtGesFin = txtGesFin->text();
  l_.txtFecIni = txtFecIni->Value();
  l_.txtFecFin = txtFecFin->Value();
  l_.Txtfec0 = Txtfec0->Value();
  l_.Txtfec1 = Txtfec1->Value();
  l_.chkAgr = chkAgr->isChecked();
}

void frmLCtrTiempo::Muestra() {
  txtCliIni->setText(l_.txtCliIni);
  txtCliFin->setText(l_.txtCliFin);
  txtExpeIni->setText(l_.txtExpeIni);
  txtExpeFin->setText(l_.txtExpeFin);
  txtGesIni->setText(l_.txtGesIni);
  txtGesFin->setText(l_.txtGesFin);
  txtFecIni->setValue(l_.txtFecIni);
  txtFecFin->setValue(l_.txtFecFin);
  Txtfec0->setValue(l_.Txtfec0);
  Txtfec1->setValue(l_.Txtfec1);
  chkAgr->setChecked(l_.chkAgr);
}

bool frmLCtrTiempo::Listar(bool preliminar) {
  Recoge();
  const bool r = l_.Listar(preliminar, this);
  Muestra();
  switch (l_.foco) {
    case CtrTiempo::CliIniF: txtCliIni->setFocus(); break;
    case CtrTiempo::CliFinF: txtCliFin->setFocus(); break;
    case CtrTiempo::GesIniF: txtGesIni->setFocus(); break;
    case CtrTiempo::GesFinF: txtGesFin->setFocus(); break;
    case CtrTiempo::FecIniF: txtFecIni->setFocus(); break;
    case CtrTiempo::ExpeIniF: txtExpeIni->setFocus(); break;
    default: break;
  }
  return r;
}

bool frmLCtrTiempo::eventFilter(QObject* o, QEvent* e) {
  if (esEnter(e)) {
    const std::pair<QLineEdit*, int> campos[] = {{txtCliIni, 0}, {txtCliFin, 1}, {txtGesIni, 2}, {txtGesFin, 3}};
    for (const auto& [c, n] : campos)
      if (o == c) {
        Recoge();
        const bool ok = l_.ValidaCampos(n, false);
        Muestra();
        if (ok) focusNextChild();
        else c->setFocus();
        return true;
      }
  }
  return VentanaListado::eventFilter(o, e);
}

frmLCtrTiempo* frmLCtrTiempo::Abre(const QString& tipo) {
  static QPointer<frmLCtrTiempo> v;
  // Every run reads the current kind; the captions are those of the opening.
  if (v) v->setTipo(tipo);
  return Mutilidades::VentanaUnica(v, nullptr, tipo);
}

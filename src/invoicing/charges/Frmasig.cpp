#include "invoicing/charges/Frmasig.h"
#include "ui/controls/TnControl.h"
#include "foundation/TorRCom.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/ComGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

namespace {

// Boxes of both kinds, walked alike.
using Cajas = std::initializer_list<QLineEdit*>;

constexpr int kInfo = 64, kError = 16, kPregunta = 36;

QString fecha(const QDate& d) { return d.isValid() ? d.toString("dd/MM/yyyy") : QString(); }
QDate leeFecha(const QString& t) {
  const QString s = t.trimmed();
  QDate d = QDate::fromString(s, "dd/MM/yyyy");
  if (!d.isValid()) {
    d = QDate::fromString(s, "dd/MM/yy");
    if (d.isValid()) d = d.addYears(100);  // two digits: this century
  }
  return d;
}
QString numero(double v, int dec) { return QLocale(QLocale::Spanish).toString(v, 'f', dec); }
// A number typed, read as every amount box reads it (TorRCom::LeeImporte);
// 0 when it is none.
double leeNumero(const QString& t) { return TorRCom::LeeImporte(t).value_or(0.0); }

QLineEdit* campo(QWidget* padre, const char* nombre, int longitud, const QString& ayuda = {}) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(nombre);
  if (longitud > 0) e->setMaxLength(longitud);
  e->setToolTip(ayuda);
  e->setStatusTip(ayuda);
  return e;
}

// An amount box of the line: a number box of the whole digits its length
// leaves, with its help.
TnControl::txtNum* importe(QWidget* padre, const char* nombre, int longitud, const QString& ayuda = {}) {
  auto* e = TnControl::CajaImporte(padre, nombre, "", nullptr, std::max(1, longitud - 3));
  e->setNegativos(true);
  e->setToolTip(ayuda);
  e->setStatusTip(ayuda);
  return e;
}

}  // namespace

Frmasig* Frmasig::Abre(std::int32_t codCliente, bool desdeDuderea, QWidget* parent) {
  static QPointer<Frmasig> unica;
  if (!unica) {
    unica = new Frmasig(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
    unica->abridor_ = BuscaAbridor(ui::formularios::Cargados(), unica, unica->OrigenAlbaran);
    if (unica->abridor_) {
      unica->abridor_->setEnabled(false);
      // The opener comes back when the window goes, however it goes.
      QObject::connect(unica, &QObject::destroyed, unica->abridor_, [a = unica->abridor_] {
        if (a) a->setEnabled(true);
      });
    }
  }
  unica->CodCliente = codCliente;
  unica->DesdeDuderea = desdeDuderea;
  Mutilidades::TraeAlFrente(unica);
  if (codCliente > 0) {
    unica->abiertoConCliente_ = true;
    unica->Txtcli->setText(QString::number(codCliente));
    unica->EntraCliente();
  }
  return unica;
}

QWidget* Frmasig::BuscaAbridor(const QList<QWidget*>& cargados, const QWidget* propia, bool& origenAlbaran) {
  origenAlbaran = false;
  QWidget* factura = nullptr;
  for (auto i = cargados.size() - 1; i >= 0; --i) {
    QWidget* w = cargados[i];
    if (!w || w == propia) continue;
    const QString n = ui::formularios::Nombre(w);
    if (n == QLatin1String("FrmAlbaran1")) {
      origenAlbaran = true;
      return w;
    }
    if (n == QLatin1String("Frmduderea")) {
      factura = w;
      break;
    }
  }
  return factura;
}

std::function<void(std::int32_t)>& Frmasig::FichaCliente() {
  static std::function<void(std::int32_t)> f = [](std::int32_t) {};
  return f;
}

Frmasig::Frmasig(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Frmasig");
  setWindowTitle("Conceptos asignados a clientes");
  ModPdf::TeclaAyuda(this);
  auto* v = new QVBoxLayout(this);

  auto* fila = new QHBoxLayout;
  Txtcli = campo(this, "Txtcli", 40,
                 "Teclee Código de Cliente. [ Enter ] -> Elegir. [ Caracteres inicio nombre ] -> Selección específica");
  lblBaja = new QLabel("Cliente de BAJA", this);
  lblBaja->setObjectName("lblBaja");
  lblBaja->setStyleSheet("color: red; font-weight: bold");
  lblBaja->hide();
  Tcrea = campo(this, "Tcrea", 6);
  Tcrea->setReadOnly(true);
  TxtNom = campo(this, "TxtNom", 0);
  TxtNom->setReadOnly(true);
  fila->addWidget(new QLabel(QString::fromUtf8("Código cliente. "), this));
  fila->addWidget(Txtcli);
  fila->addWidget(lblBaja);
  fila->addWidget(new QLabel("A crear..", this));
  fila->addWidget(Tcrea);
  fila->addWidget(new QLabel("Nombre.", this));
  fila->addWidget(TxtNom, 1);
  v->addLayout(fila);

  auto* gestion = new QGroupBox("Gestionar conceptos ", this);
  auto* hg = new QHBoxLayout(gestion);
  cmdAsigRan = new QPushButton("Asignar conceptos por rangos", gestion);
  cmdAsigRan->setObjectName("cmdAsigRan");
  cmdBorRan = new QPushButton("Borrar conceptos por rangos", gestion);
  cmdBorRan->setObjectName("cmdBorRan");
  hg->addWidget(cmdAsigRan);
  hg->addWidget(cmdBorRan);
  v->addWidget(gestion);

  auto* barra = new QHBoxLayout;
  TnToolL = new TnTool(this);
  TnToolL->setObjectName("TnToolL");
  TnToolL->setVisibleAnt(true);
  TnToolL->setVisibleSig(true);
  cmdRangos = new QPushButton("Rangos programa", this);
  cmdRangos->setObjectName("cmdRangos");
  cmdRangos->setVisible(MMain::OpcionDirCon);
  cmdRangos->setEnabled(false);
  barra->addWidget(TnToolL);
  barra->addWidget(cmdRangos);
  barra->addStretch();
  v->addLayout(barra);

  Grid = new QTableWidget(0, 13, this);
  Grid->setObjectName("Grid");
  Grid->setHorizontalHeaderLabels({"Con", QString::fromUtf8("Descripción"), "C.E", "F.Inicio", "Per", "Base", "Dto",
                                   logica_.igic ? "IGIC" : "Iva", "Cuota", QString::fromUtf8("Retención"), "Recargo",
                                   "Sup", "F.Baja"});
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  Grid->setColumnHidden(2, !logica_.empleados);
  Grid->installEventFilter(this);
  v->addWidget(Grid, 1);

  Editor = new QWidget(this);
  Editor->setObjectName("Editor");
  auto* he = new QHBoxLayout(Editor);
  he->setContentsMargins(0, 0, 0, 0);
  Txtcon = campo(Editor, "Txtcon", 6,
                 QString::fromUtf8("Código de Concepto. [ Enter ] -> Elegir. [ Caracteres inicio nombre ] -> "
                                   "Selección específica"));
  Txtdes = campo(Editor, "Txtdes", 50);
  Txtdes->setReadOnly(true);
  txtCEmp = campo(Editor, "txtCEmp", 4, QString::fromUtf8("Cód.Empleado. [0]-> Sin Empleado."));
  txtCEmp->setVisible(logica_.empleados);
  Txtini = campo(Editor, "Txtini", 10,
                 QString::fromUtf8("Fecha a partir de la cual será efectivo el cargo de este concepto al cliente."));
  Txtper = campo(Editor, "Txtper", 1,
                 "Periodicidad de Cargo:     M = Mensual,     B = Bimestral,     T = Trimestral,      C = "
                 "Cuatrimestral,     S = Semestral,      A = Anual");
  txtBas = importe(Editor, "txtBas", 12, "Importe de la base del concepto");
  txtDto = importe(Editor, "txtDto", 6,
                   QString::fromUtf8("Porcentaje de Descuento que tendrá el cliente en el concepto"));
  txtIva = importe(Editor, "txtIva", 5);
  Txtcuo = importe(Editor, "Txtcuo", 13, "Importe de la cuota de Iva del concepto");
  txtRet = importe(Editor, "txtRet", 13, QString::fromUtf8("Importe de la Retención que se le aplica al concepto"));
  txtRec = importe(Editor, "txtRec", 13, "Importe del Recargo que se le aplica al concepto");
  Txtsup = campo(Editor, "Txtsup", 1, "S-> El concepto se considera como Suplido. N-> No es un suplido");
  Txtfin = campo(Editor, "Txtfin", 10, "Fecha a partir de la cual el cliente deja de tener el concepto asignado");
  txtIva->setStatusTip(logica_.igic
                           ? "Tipo de IGIC del concepto.       Valores Correctos de IGIC: 0, 2, 5, 9 o 13"
                           : "Tipo de Iva del concepto.        Valores Correctos de Iva: 0, 4, 7, 8, 10, 16, 18 o 21");
  // Each box sits under its column and is named by its heading.
  int columna = 0;
  for (QLineEdit* e :
       Cajas{Txtcon, Txtdes, txtCEmp, Txtini, Txtper, txtBas, txtDto, txtIva, Txtcuo, txtRet, txtRec, Txtsup, Txtfin}) {
    he->addWidget(e, e == Txtdes ? 3 : 1);
    e->installEventFilter(this);
    e->setAccessibleName(Grid->horizontalHeaderItem(columna++)->text());
  }
  Editor->hide();
  v->addWidget(Editor);

  auto* pie = new QHBoxLayout;
  lblNomEmp = new QLabel(this);
  lblNomEmp->setObjectName("lblNomEmp");
  lblNomEmp->setVisible(logica_.empleados);
  txtSumBas = campo(this, "txtSumBas", 0);
  txtSumBas->setReadOnly(true);
  txtSumBas->setAlignment(Qt::AlignRight);
  txtSumBas->hide();
  pie->addWidget(lblNomEmp);
  pie->addStretch();
  pie->addWidget(txtSumBas);
  v->addLayout(pie);

  // Range panels.
  auto panel = [&](const char* nombre, const QString& titulo, std::initializer_list<std::pair<QLineEdit**, const char*>> c,
                   std::initializer_list<QString> etiquetas) {
    auto* g = new QGroupBox(titulo, this);
    g->setObjectName(nombre);
    auto* l = new QGridLayout(g);
    auto et = etiquetas.begin();
    int i = 0;
    for (auto [p, n] : c) {
      *p = campo(g, n, 6);
      (*p)->installEventFilter(this);
      l->addWidget(new QLabel(*et++, g), i / 2, (i % 2) * 2);
      l->addWidget(*p, i / 2, (i % 2) * 2 + 1);
      ++i;
    }
    g->hide();
    v->addWidget(g);
    return g;
  };
  fraAsig = panel("fraAsig", "ASIGNAR CONCEPTOS A CLIENTES",
                  {{&Txtcli1, "Txtcli1"}, {&Txtcli2, "Txtcli2"}, {&txtSec1, "txtSec1"}, {&txtSec2, "txtSec2"}},
                  {"Cliente Inicial...", "Cliente Final.....", QString::fromUtf8("Sección Inicial.."),
                   QString::fromUtf8("Sección Final....")});
  fraBor = panel("fraBor", "BORRAR CONCEPTOS ASIGNADOS",
                 {{&Txtcbor1, "Txtcbor1"},
                  {&Txtcbor2, "Txtcbor2"},
                  {&TxtSeccbor1, "TxtSeccbor1"},
                  {&TxtSeccbor2, "TxtSeccbor2"},
                  {&Txtccb, "Txtccb"}},
                 {"Cliente Inicial...........", "Cliente Final.............", QString::fromUtf8("Sección Inicial.........."),
                  QString::fromUtf8("Sección Final............"), QString::fromUtf8("Cód. Concepto a Borrar.")});
  Txtccb->setMaxLength(3);

  fraProg = new QGroupBox("RANGOS DE LOS PROGRAMAS", this);
  fraProg->setObjectName("fraProg");
  auto* lp = new QGridLayout(fraProg);
  struct C {
    QLineEdit** p;
    const char* n;
    const char* et;
    int lon;
  } cp[] = {{&txtRuta, "txtRuta", "Desc..", 60},       {&txtRan, "txtRan", "Rango..", 2},
            {&txtMod, "txtMod", "Modelos...", 1},      {&txtPtos, "txtPtos", "Puestos...", 2},
            {&txtReg, "txtReg", "Regimenes.", 10},     {&txtRangos, "txtRangos", "Rangos ..", 4},
            {&txtPuestos, "txtPuestos", "Puestos.", 2}, {&txtModelos, "txtModelos", "Impresos...", 1},
            {&txtRegG, "txtRegG", "General.", 1},      {&txtRegA, "txtRegA", "Agrario.", 1},
            {&txtRegM, "txtRegM", "Mar.", 1},          {&txtRegT, "txtRegT", "Artistas.", 1}};
  int i = 0;
  for (const C& c : cp) {
    *c.p = campo(fraProg, c.n, c.lon);
    (*c.p)->installEventFilter(this);
    auto* et = new QLabel(QString::fromUtf8(c.et), fraProg);
    if (c.p == &txtModelos) lblModelos = et;
    if (c.p == &txtRegG) lblRegG = et;
    if (c.p == &txtRegA) lblRegA = et;
    if (c.p == &txtRegM) lblRegM = et;
    if (c.p == &txtRegT) lblRegT = et;
    lp->addWidget(et, i / 4, (i % 4) * 2);
    lp->addWidget(*c.p, i / 4, (i % 4) * 2 + 1);
    ++i;
  }
  lblRegimenes = new QLabel("Regimenes:", fraProg);
  lblRegimenes->setObjectName("lblRegimenes");
  lp->addWidget(lblRegimenes, 3, 0);
  auto* grabaProg = new QPushButton("Grabar", fraProg);
  grabaProg->setObjectName("cmdGrabaProg");
  lp->addWidget(grabaProg, 3, 7);
  fraProg->hide();
  v->addWidget(fraProg);

  TnAyu = new QLabel(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);

  Txtcli->installEventFilter(this);
  connect(cmdAsigRan, &QPushButton::clicked, this, [this] { AbreAsignar(); });
  connect(cmdBorRan, &QPushButton::clicked, this, [this] { AbreBorrar(); });
  connect(cmdRangos, &QPushButton::clicked, this, [this] {
    if (Grid->currentRow() >= 0) CargaRangosPrograma();
  });
  connect(grabaProg, &QPushButton::clicked, this, [this] { GrabaRangosPrograma(); });
  connect(TnToolL, &TnTool::BotAna, this, [this] {
    if (logica_.cliente.baja &&
        ModMsgBox::MuestraMensaje(
            QString::fromUtf8("El cliente está dado de baja. Desea asignarle conceptos igualmente"), kPregunta) !=
            seam::Yes)
      return;
    CambiaModo("A");
  });
  connect(TnToolL, &TnTool::BotMod, this, [this] { CambiaModo("M"); });
  connect(TnToolL, &TnTool::BotBor, this, [this] { BorraActual(); });
  connect(TnToolL, &TnTool::BotGra, this, [this] { GrabaLinea(true); });
  connect(TnToolL, &TnTool::BotAnt, this, [this] { NavegaCliente(false); });
  connect(TnToolL, &TnTool::BotSig, this, [this] { NavegaCliente(true); });
  connect(TnToolL, &TnTool::BotSal, this, [this] { Salir(); });
  connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { TeclaRejilla(Qt::Key_Return, false); });
  connect(Grid, &QTableWidget::currentCellChanged, this, [this](int fila) {
    if (fila < 0 || fila >= int(filas_.size())) {
      lblNomEmp->setText("Sin Empleado");
      return;
    }
    const auto& l = filas_[std::size_t(fila)];
    if (l.cemp == 0) {
      lblNomEmp->setText("Sin Empleado");
    } else {
      QLineEdit t(QString::number(l.cemp));
      lblNomEmp->setText(ComunF::NombreEmpleado(&t));
    }
    if (fraProg->isVisible()) CargaRangosPrograma();
  });

  TnToolL->HabiManual(false, false, false, false, false, false, false, false, false, false, false, true);
  Tcrea->setText(ModSQL::SiguienteCodigo(MMain::ConexionBDEmpresa(), "clientes", "cli_cod", ""));
  CargaLineas();
  resize(980, 560);
  Mutilidades::AlFondoAlDesactivar(this);
}

void Frmasig::MuestraSumaBases(bool mostrar) {
  txtSumBas->setVisible(mostrar);
  if (mostrar) txtSumBas->setText(QLocale(QLocale::Spanish).toString(logica_.SumaBases(filas_), 'f', 2));
}

void Frmasig::Navegando() {
  TnToolL->Habilita(true, filas_.empty());
  cmdRangos->setEnabled(true);
}

void Frmasig::EntraCliente() {
  logica_.ModoRangos = false;
  fraAsig->hide();
  fraBor->hide();
  fraProg->hide();
  QString t = Txtcli->text().trimmed();
  bool num = false;
  t.toLongLong(&num);
  if (num && t.size() > 6) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El código de cliente no puede ser mayor de 6 dígitos"), kError);
    Txtcli->clear();
    return;
  }
  if (!num || t.toInt() <= 0) {
    QString codigo = t;
    t = ComunF::EligeCliente(codigo, Txtcli, false, {}, {}, false, "IsNull(Cli_Baja,'')<>'S'");
  }
  if (t.isEmpty() || t == "-1") {
    Txtcli->clear();
    Txtcli->setFocus();
    return;
  }
  Txtcli->setText(t);
  Tcrea->setText(ModSQL::SiguienteCodigo(MMain::ConexionBDEmpresa(), "clientes", "cli_cod", ""));
  const std::int32_t cod = t.toInt();
  const QString anterior = logica_.cliente.nombre;
  const bool leido = logica_.CargaCliente(cod);
  lblBaja->setVisible(logica_.cliente.baja);
  cmdAsigRan->setEnabled(false);
  cmdBorRan->setEnabled(false);
  Txtcli->setEnabled(false);
  TxtNom->setText(leido ? logica_.cliente.nombre : anterior);
  CargaLineas();
}

void Frmasig::CargaLineas() {
  filas_ = logica_.Lineas(Txtcli->text().trimmed().toInt());
  Grid->setRowCount(int(filas_.size()));
  const int dec = logica_.decimales;
  for (int r = 0; r < int(filas_.size()); ++r) {
    const auto& l = filas_[std::size_t(r)];
    const QStringList c{QString::number(l.con), l.des, QString::number(l.cemp), l.ini.toString("dd/MM/yy"), l.per,
                        ComGrid::ConMiles(l.bas, std::max(2, dec)), numero(l.dto, 2),
                        QString::number(l.iva).replace('.', ','), ComGrid::ConMiles(l.cuo, 2),
                        ComGrid::ConMiles(l.ret, 2), ComGrid::ConMiles(l.rec, 2), l.sup, l.fin.toString("dd/MM/yy")};
    for (int k = 0; k < c.size(); ++k) Grid->setItem(r, k, new QTableWidgetItem(c[k]));
  }
  Grid->resizeColumnsToContents();
  if (logica_.cliente.cod == 0 && Txtcli->text().trimmed().isEmpty()) return;
  Navegando();
  if (isVisible()) Grid->setFocus();
  if (!filas_.empty()) Grid->setCurrentCell(0, 0);
  MuestraSumaBases(true);
}

LineaAsig Frmasig::LeeEditor() const {
  LineaAsig l;
  l.con = Txtcon->text().trimmed().toInt();
  l.des = Txtdes->text();
  l.desLA = desLA_;
  l.cemp = txtCEmp->text().trimmed().toInt();
  l.ini = leeFecha(Txtini->text());
  l.per = Txtper->text().trimmed();
  l.bas = leeNumero(txtBas->text());
  l.dto = leeNumero(txtDto->text());
  l.iva = leeNumero(txtIva->text());
  l.cuo = leeNumero(Txtcuo->text());
  l.ret = leeNumero(txtRet->text());
  l.rec = leeNumero(txtRec->text());
  l.sup = Txtsup->text().trimmed();
  l.fin = leeFecha(Txtfin->text());
  return l;
}

void Frmasig::MuestraEditor(const LineaAsig& l) {
  Txtcon->setText(l.con ? QString::number(l.con) : QString());
  Txtdes->setText(l.des);
  desLA_ = l.desLA;
  txtCEmp->setText(QString::number(l.cemp));
  Txtini->setText(fecha(l.ini));
  Txtper->setText(l.per);
  txtBas->setText(numero(l.bas, logica_.decimales));
  txtDto->setText(numero(l.dto, 2));
  txtIva->setText(QString::number(l.iva).replace('.', ','));
  Txtcuo->setText(numero(l.cuo, 6));
  txtRet->setText(numero(l.ret, 6));
  txtRec->setText(numero(l.rec, 6));
  Txtsup->setText(l.sup);
  Txtfin->setText(fecha(l.fin));
}

void Frmasig::CambiaModo(const QString& modo) {
  logica_.AbreEditor(modo);
  const bool editando = logica_.editor.abierto;
  Grid->setEnabled(!editando);
  Editor->setVisible(editando);
  if (editando) {
    if (!logica_.ModoRangos) TnToolL->Habilita(false, false, logica_.editor.anadiendo);
    cmdRangos->setEnabled(false);
    if (logica_.editor.anadiendo) {
      MuestraEditor(LineaAsig{});
      txtBas->clear();
      Txtsup->setEnabled(false);
      txtCEmp->setText("0");
    } else {
      const int r = Grid->currentRow();
      if (r >= 0 && r < int(filas_.size())) MuestraEditor(filas_[std::size_t(r)]);
      Txtsup->setEnabled(leeNumero(txtIva->text()) == 0);
    }
    Txtcon->setEnabled(logica_.editor.anadiendo);
    (logica_.editor.anadiendo ? Txtcon : Txtini)->setFocus();
  } else {
    if (!logica_.ModoRangos) Navegando();
    Grid->setFocus();
  }
}

bool Frmasig::EnterConcepto() {
  QString t = Txtcon->text().trimmed();
  bool num = false;
  const int cod = t.toInt(&num);
  if (!num || cod <= 0) {
    t = ComunF::EligeConcepto(Txtcon, false, true, "P", false);
    Txtcon->setText(t);
  }
  if (Txtcon->text().trimmed().isEmpty()) {
    Txtcon->setFocus();
    return false;
  }
  LineaAsig l = LeeEditor();
  if (!logica_.RellenaDesdeConcepto(Txtcon->text().trimmed().toInt(), l, filas_)) {
    if (!filas_.empty()) Grid->setCurrentCell(int(filas_.size()) - 1, 0);
    Txtcon->setFocus();
    return false;
  }
  if (logica_.editor.recalcular && logica_.cliente.cod) l.dto = logica_.cliente.dto;
  logica_.CalculaCuotas(l);
  MuestraEditor(l);
  Txtsup->setEnabled(l.iva == 0);
  (txtCEmp->isVisible() ? txtCEmp : Txtini)->setFocus();
  return true;
}

void Frmasig::GrabaLinea(bool recalcula) {
  LineaAsig l = LeeEditor();
  if (l.con <= 0) {
    Txtcon->setFocus();
    return;
  }
  if (!EnterEmpleado()) return;
  l.cemp = txtCEmp->text().trimmed().toInt();
  const QString falla = logica_.ValidaGrabar(l);
  if (!falla.isEmpty()) {
    if (auto* w = findChild<QLineEdit*>(falla)) w->setFocus();
    return;
  }
  if (logica_.ModoRangos) {
    RangoAsig r{Txtcli1->text().toInt(), Txtcli2->text().toInt(), txtSec1->text().toInt(), txtSec2->text().toInt()};
    bool abierto = false;
    logica_.Progreso = [&abierto](std::int32_t cod) {
      RutComu::MuestraProgreso(true, "ASIGNANDO AL CLIENTE: " + QString::number(cod), abierto);
      abierto = true;
    };
    try {
      logica_.AsignaRango(r, l);
    } catch (const std::exception& e) {
      ModMsgBox::MuestraMensaje(QString::fromUtf8(e.what()), kError);
    }
    logica_.Progreso = nullptr;
    if (abierto) RutComu::MuestraProgreso(false, {}, true);
    CambiaModo("B");
    fraAsig->hide();
    Txtcli->setEnabled(true);
    Txtcli->setFocus();
    return;
  }
  try {
    if (recalcula) logica_.CalculaCuotas(l);
    logica_.GrabaLinea(l);
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), kError);
  }
  CargaLineas();
  for (int r = 0; r < int(filas_.size()); ++r)
    if (filas_[std::size_t(r)].con == l.con) Grid->setCurrentCell(r, 0);
  CambiaModo("B");
  if (cmdRangos->isVisible() && Grid->currentRow() >= 0) CargaRangosPrograma();
  MuestraSumaBases(true);
}

bool Frmasig::EnterEmpleado() {
  const LineasDocumento::EmpleadoLinea e = LineasDocumento::CompruebaEmpleado(
      logica_.empleados, txtCEmp->text(),
      [this](const QString& codigo) { return LineasDocumento::EligeEmpleadoEnCampo(txtCEmp, codigo); });
  txtCEmp->setText(e.codigo);
  if (e.etiqueta) lblNomEmp->setText(*e.etiqueta);
  if (!e.admitido) txtCEmp->setFocus();
  return e.admitido;
}

bool Frmasig::TeclaRejilla(int tecla, bool teclado) {
  // The line toolbar's buttons; the keypad's "+" and "-" step through the
  // clients while a row is current (delete offered).
  const bool fila = TnToolL->BotonActivo(4);
  const LineasDocumento::OfertaRejilla oferta{TnToolL->BotonActivo(2), TnToolL->BotonActivo(3), fila, fila, fila};
  using LineasDocumento::AccionRejilla;
  switch (LineasDocumento::AccionDeTecla(tecla, teclado, oferta)) {
    case AccionRejilla::Anadir: TnToolL->Pulsa(2); return true;
    case AccionRejilla::Modificar: TnToolL->Pulsa(3); return true;
    case AccionRejilla::Borrar: TnToolL->Pulsa(4); return true;
    case AccionRejilla::Siguiente: NavegaCliente(true); return true;
    case AccionRejilla::Anterior: NavegaCliente(false); return true;
    case AccionRejilla::Ninguna: break;
  }
  return false;
}

void Frmasig::BorraActual() {
  const int r = Grid->currentRow();
  if (r < 0 || r >= int(filas_.size())) return;
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8(" ¿ Está Seguro de Eliminar el concepto Actual ?"), kPregunta) ==
      seam::Yes) {
    logica_.BorraLinea(filas_[std::size_t(r)].con);
    const QString suma = txtSumBas->text();
    CargaLineas();
    txtSumBas->setText(suma);  // the sum stays until the next load
  }
  Grid->setFocus();
}

void Frmasig::NavegaCliente(bool siguiente) {
  const std::int32_t cod = RutComu::NavegaRegistro("lineas", "cli_cod", MMain::ConexionBDEmpresa(),
                                                   Txtcli->text().trimmed().toInt(), siguiente, {}, false);
  if (cod > 0) {
    Txtcli->setText(QString::number(cod));
    EntraCliente();
  }
  Grid->setFocus();
}

void Frmasig::AbreAsignar() {
  logica_.ModoRangos = true;
  fraBor->hide();
  fraAsig->show();
  Txtcli->setEnabled(false);
  for (QLineEdit* e : {Txtcli1, Txtcli2, txtSec1, txtSec2}) e->setText("0");
  Txtcli1->setFocus();
}

void Frmasig::AbreBorrar() {
  logica_.ModoRangos = true;
  fraAsig->hide();
  fraBor->show();
  Txtcli->setEnabled(false);
  for (QLineEdit* e : {Txtcbor1, Txtcbor2, TxtSeccbor1, TxtSeccbor2, Txtccb}) e->setText("0");
  Txtcbor1->setFocus();
}

void Frmasig::EnterConceptoBorrar() {
  bool num = false;
  const int cod = Txtccb->text().trimmed().toInt(&num);
  if (!num || cod <= 0) Txtccb->setText(ComunF::EligeConcepto(Txtccb, false, true, "", true));
  if (Txtccb->text().trimmed().isEmpty()) {
    Txtccb->setFocus();
    return;
  }
  logica_.BorraRango(RangoAsig{Txtcbor1->text().toInt(), Txtcbor2->text().toInt(), TxtSeccbor1->text().toInt(),
                               TxtSeccbor2->text().toInt()},
                     Txtccb->text().trimmed().toInt());
  fraBor->hide();
  Txtcli->setEnabled(true);
  Txtcli->setFocus();
}

void Frmasig::CargaRangosPrograma() {
  const int r = Grid->currentRow();
  if (r < 0 || r >= int(filas_.size())) return;
  const auto& l = filas_[std::size_t(r)];
  TnToolL->HabiManual(false, false, false, false, false, false, false, false, false, false, false, true);
  fraProg->setTitle("Programa: " + QString::number(l.con) + " - " + l.des);
  const LinAuxAsig a = logica_.CargaLinAux(logica_.cliente.cod, l.con, linAuxNueva_, &linAuxLeida_);
  txtRuta->setText(a.ruta);
  txtRan->setText(a.ran);
  txtMod->setText(a.mod);
  txtPtos->setText(a.ptos);
  txtReg->setText(a.reg);
  txtRangos->setText(a.rangos);
  txtPuestos->setText(a.puestos);
  txtModelos->setText(a.modelos);
  txtRegG->setText(a.regG);
  txtRegA->setText(a.regA);
  txtRegM->setText(a.regM);
  txtRegT->setText(a.regT);
  // The layout by concept: what each program contracts.
  txtModelos->setEnabled(l.con != 4);
  lblModelos->setText(l.con == 2 ? "Albaranes.." : l.con == 3 ? "Delta/Con.." : "Impresos...");
  const bool regimenes = l.con == 2 || l.con == 3;
  lblRegimenes->setText(l.con == 2 ? "Expedientes:" : l.con == 5 ? "Solo si no tiene impresos" : "Regimenes:");
  lblRegG->setText(l.con == 2 ? "Gestorias" : l.con == 5 ? "Sii:" : "General.");
  lblRegA->setText(l.con == 2 ? "Asesorias" : "Agrario.");
  txtRegG->setStatusTip(l.con == 2 ? QString::fromUtf8("Tiene contratados Expedientes de Gestoría. S/N")
                                   : "Tiene contratados Regimen General. S/N");
  txtRegA->setStatusTip(l.con == 2 ? QString::fromUtf8("Tiene contratados Expedientes de Asesoría. S/N")
                                   : "Tiene contratados Regimen Agrario. S/N");
  txtModelos->setStatusTip(l.con == 2   ? QString::fromUtf8("Tiene contratados Albaránes y Presupuestos. S/N")
                           : l.con == 3 ? QString::fromUtf8("Tiene contratado Módulo Delta y Contrata. S/N")
                                        : QString("Tiene contratados Modelos de hacienda. S/N"));
  lblRegimenes->setVisible(regimenes || l.con == 5);
  for (auto [e, t, ver] : {std::tuple{lblRegG, txtRegG, regimenes || l.con == 5}, std::tuple{lblRegA, txtRegA, regimenes},
                           std::tuple{lblRegM, txtRegM, l.con == 3}, std::tuple{lblRegT, txtRegT, l.con == 3}}) {
    e->setVisible(ver);
    t->setVisible(ver);
  }
  fraProg->show();
  txtRuta->setFocus();
}

void Frmasig::GrabaRangosPrograma() {
  const int r = Grid->currentRow();
  if (r < 0 || r >= int(filas_.size()) || !TnControl::ImportesCorrectos(this)) return;
  LinAuxAsig a;
  a.ruta = txtRuta->text();
  a.ran = txtRan->text();
  a.mod = txtMod->text();
  a.ptos = txtPtos->text();
  a.reg = txtReg->text();
  a.rangos = txtRangos->text();
  a.puestos = txtPuestos->text();
  a.modelos = txtModelos->text();
  a.regG = txtRegG->text();
  a.regA = txtRegA->text();
  a.regM = txtRegM->text();
  a.regT = txtRegT->text();
  QString rechazo;
  try {
    rechazo = logica_.GrabaLinAux(logica_.cliente.cod, filas_[std::size_t(r)].con, a, linAuxNueva_, linAuxLeida_);
  } catch (const db::Error& e) {
    rechazo = db::UserText(e);
  }
  if (!rechazo.isEmpty()) {
    // Nothing was saved: said, and the panel stays with what was typed.
    ModMsgBox::MuestraMensaje(rechazo, 48);
    return;
  }
  linAuxNueva_ = false;
  Salir();
}

void Frmasig::Salir() {
  if (logica_.editor.abierto) return CambiaModo("B");
  if (fraAsig->isVisible() || fraBor->isVisible()) {
    fraAsig->hide();
    fraBor->hide();
    Txtcli->setEnabled(true);
    Txtcli->setFocus();
    return;
  }
  if (fraProg->isVisible()) {
    Navegando();
    fraProg->hide();
    Grid->setFocus();
    return;
  }
  if (Txtcli->text().trimmed().isEmpty() || abiertoConCliente_) {
    if (CodCliente > 0) CodCliente = Txtcli->text().trimmed().toInt();
    const std::int32_t cod = CodCliente;
    const bool ficha = !DesdeDuderea && cod > 0 && MMain::InicioEmpresa != QLatin1String("E");
    close();
    if (ficha) FichaCliente()(cod);
    return;
  }
  Txtcli->clear();
  TxtNom->clear();
  txtSumBas->hide();
  lblBaja->hide();
  logica_.cliente.cod = 0;
  filas_.clear();
  Grid->setRowCount(0);
  TnToolL->HabiManual(false, false, false, false, false, false, false, false, false, false, false, true);
  cmdRangos->setEnabled(false);
  cmdAsigRan->setEnabled(true);
  cmdBorRan->setEnabled(true);
  Txtcli->setEnabled(true);
  Txtcli->setFocus();
}

bool Frmasig::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (o == Grid)
      TnAyu->setText(QString::fromUtf8("Pulse:  [ Enter ] para Modificar  [ Insertar ] Para añadir   [ Suprimir ] "
                                       "para Borrar."));
    if (o == txtIva) {
      // The rates offered follow the start date of the line.
      txtIva->setStatusTip(AsigReglas::AyudaIva(logica_.igic, leeFecha(Txtini->text()), logica_.cliente.tiva4));
      if (!logica_.igic) Grid->horizontalHeaderItem(7)->setText("Iva");
    }
    if (o != Grid)
      if (auto* w = qobject_cast<QLineEdit*>(o)) TnAyu->setText(w->statusTip());
    if (o == txtDto && logica_.editor.recalcular) txtDto->setText(numero(logica_.cliente.dto, 2));
  }
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (o == Grid) return TeclaRejilla(k->key(), k->modifiers() & Qt::KeypadModifier);
  if (!enter) return QWidget::eventFilter(o, e);
  if (o == Txtcli) return EntraCliente(), true;
  if (o == Txtcon) return EnterConcepto(), true;
  if (o == Txtfin) return GrabaLinea(false), true;
  if (o == txtSec2) {
    CambiaModo("A");
    return true;
  }
  if (o == Txtccb) return EnterConceptoBorrar(), true;
  if (o == txtCEmp && !EnterEmpleado()) return true;
  if (o == Txtper && !AsigReglas::PeriodicidadValida(Txtper->text())) {
    ModMsgBox::MuestraMensaje("M = MENSUAL, B = BIMESTRAL, T = TRIMESTRAL, C = Cuatrimestral, S = SEMESTRAL, A = ANUAL",
                              kError, QStringLiteral("Periodicidad de Cargo"));
    return true;
  }
  if (o == txtIva) {
    LineaAsig l = LeeEditor();
    if (!logica_.ValidaIva(l)) return true;
    Txtsup->setEnabled(l.iva == 0);
    if (logica_.editor.Calcula()) {
      logica_.CalculaCuotas(l);
      MuestraEditor(l);
    }
  }
  if (o == txtRegT || (o == txtPuestos && !txtModelos->isEnabled())) return GrabaRangosPrograma(), true;
  focusNextChild();
  return true;
}

void Frmasig::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return Salir();
  if (e->key() == Qt::Key_PageDown) {
    if (logica_.editor.abierto) return GrabaLinea(true);
    if (fraProg->isVisible()) return GrabaRangosPrograma();
  }
  QWidget::keyPressEvent(e);
}

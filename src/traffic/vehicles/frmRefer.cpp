#include "traffic/vehicles/frmRefer.h"
#include "db/RecordSave.h"
#include "traffic/vehicles/FichaItv.h"

#include "db/WorkTable.h"
#include "foundation/ComunF12.h"
#include "foundation/ComunFItv.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/ModSQLTexto.h"
#include "foundation/TorRCom.h"
#include "invoicing/tools/ModPdf.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "traffic/vehicledata/frmImpVeh.h"
#include "ui/binding/ModCtrl1.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Frmalert.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using vehiculos::CampoRefer;
using vehiculos::Tipo;
using vehiculos::Variante;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }
const QString kDosSaltos = QStringLiteral("\r\n\r\n");
const char* const kMarcas[] = {"ChkExcPeso", "ChkRenItv", "chkFicITV", "chkFicElectronica", "chkHistorico"};

QDate fechaDe(const QVariant& v) {
  const QDateTime f = TorRCom::FechaNoNula(v);
  return f == TorRCom::FechaCero() ? QDate() : f.date();
}
QVariant fechaParam(TnControl::txtFec* f) {
  const QDate d = f->Value();
  return d.isValid() ? QVariant(d) : QVariant(db::emptyDate());
}

// A box's narrowest width: its widest value (up to twenty characters of a
// text or a list's entry, every digit of a number with its separators, a
// whole date) in the box's own font.
void anchoDeValor(QWidget* w, const CampoRefer& c) {
  const vehiculos::Reglas& r = c.reglas;
  switch (c.tipo) {
    case Tipo::Letras: ui::AnchoParaTexto(w, QString(std::min(r.largo > 0 ? r.largo : 20, 20), QLatin1Char('0'))); break;
    case Tipo::Numero: {
      const int enteros = std::max(1, r.enteros);
      QString m = QString(enteros + (enteros - 1) / 3, QLatin1Char('0'));
      if (r.decimales > 0) m += QLatin1Char(',') + QString(r.decimales, QLatin1Char('0'));
      if (r.negativos) m.prepend(QLatin1Char('-'));
      ui::AnchoParaTexto(w, m);
      break;
    }
    case Tipo::Fecha: ui::AnchoParaTexto(w, QStringLiteral("00/00/0000")); break;
    case Tipo::Lista:
      if (auto* l = qobject_cast<QComboBox*>(w)) {
        const QFontMetrics fm(l->font());
        int ancho = 0;
        for (int i = 0; i < l->count(); ++i) ancho = std::max(ancho, fm.horizontalAdvance(l->itemText(i)));
        // As wide as its longest entry, twenty characters at most (the
        // observations), its drop-down as wide as the longest; the width
        // through the list's own hint, which the groups' grids keep (a least
        // width set on a list whose hint they ignore overran its cell).
        const int junto = l->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 3 * fm.averageCharWidth();
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        l->setMinimumContentsLength(std::min<int>(20, (ancho + fm.averageCharWidth() - 1) / std::max(1, fm.averageCharWidth())));
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        l->view()->setMinimumWidth(ancho + junto);
      }
      break;
    case Tipo::Marca: break;
  }
}

}  // namespace

frmRefer::frmRefer(Variante v, QWidget* parent) : QDialog(parent), datos_(vehiculos::Datos(v)) {
  setObjectName(QString::fromLatin1(datos_.nombre));
  setWindowTitle(datos_.titulo);
  setAttribute(Qt::WA_DeleteOnClose, false);
  construye();
  // load: commands, every bound field cleared and disabled, first tabs, the
  // class box's list, no card, waiting for the first activation
  comandos(false, false);
  ModCtrl1::LimpiaControles(this, objectName(), false, false, QString());
  SSTab1->setCurrentIndex(0);
  if (SSTab2) SSTab2->setCurrentIndex(0);
  CargaClases();
  TieneTarjeta = false;
  SSTab1->setTabEnabled(2, false);
  if (datos_.pestanas.size() > 4) SSTab1->setTabVisible(4, false);
  PrimeraActivacion = true;
  ModPdf::TeclaAyuda(this);
}

// ---- construction ---------------------------------------------------------------------------------

void frmRefer::construye() {
  // Wide enough on a 1280 x 800 screen for a VIN, a model and a date in the
  // three fields of a row at the design font (two at a larger one); a
  // smaller screen takes what there is.
  resize(1200, 680);
  auto* v = new QVBoxLayout(this);
  if (datos_.cabecera) {
    auto* cab = new QFrame(this);
    cab->setObjectName("PicCabe");
    auto* hc = new QVBoxLayout(cab);
    auto* l1 = new QLabel(u("Mantenimiento de vehículos"), cab);
    l1->setObjectName("Lblcabe");
    auto* l2 = new QLabel(u("Vehículos"), cab);
    l2->setObjectName("Label7_0");
    QFont f = l1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    l1->setFont(f);
    hc->addWidget(l1);
    hc->addWidget(l2);
    v->addWidget(cab);
  }
  if (datos_.barraRegistro) {
    TnTool1 = new TnTool(this);
    TnTool1->setObjectName("TnTool1");
    TnTool1->setVisibleAna(false);
    TnTool1->setVisibleMod(false);
    TnTool1->setVisibleFil(false);
    TnTool1->setVisibleAnt(false);
    TnTool1->setVisibleSig(false);
    v->addWidget(TnTool1);
    connect(TnTool1, &TnTool::BotBor, this, &frmRefer::Borrar);
    connect(TnTool1, &TnTool::BotImp, this, &frmRefer::Imprimir);
    connect(TnTool1, &TnTool::BotGra, this, &frmRefer::GrabaDatosVehiculo);
    connect(TnTool1, &TnTool::BotSal, this, &frmRefer::Salir);
  }

  // the plate strip
  auto* tira = new QFrame(this);
  tira->setObjectName("fraMatricula");
  auto* ht = new QHBoxLayout(tira);
  ht->addWidget(new QLabel(u("Matrícula"), tira));
  TxtCod = new TnControl::txtLetras(tira);
  TxtCod->setObjectName("TxtCod");
  TxtCod->setMaxLength(10);
  TxtCod->setExcluir("-");
  TxtCod->setIncluir("+%");
  TxtCod->setSimbolos(false);
  TxtCod->setTipotexto(1);
  TxtCod->setTeclaenter(false);
  TxtCod->setTeclaanterior(false);
  TxtCod->setLupa(true);
  const QString ayudaCod = u("Matricula del vehículo. [Caracter + F2] Selección por descripción. [+] Búsqueda por "
                             "provisional. [ F12 ] -> Importar vehículo de fichero");
  TxtCod->setToolTip(ayudaCod);
  TxtCod->setTextoayuda(ayudaCod);
  TxtCod->setFixedWidth(110);
  ht->addWidget(TxtCod);
  lblVehTipo = new QLabel(tira);
  lblVehTipo->setObjectName("lblVehTipo");
  ht->addWidget(lblVehTipo, 1);
  PicMat = new QFrame(this);
  PicMat->setObjectName("PicMat");
  auto* hp = new QHBoxLayout(PicMat);
  hp->addWidget(new QLabel(u("Teclee la matrícula y si no la tiene los 6 últimos dígitos del bastidor."), PicMat));
  PicMat->setVisible(false);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  for (const QString& t : datos_.pestanas) {
    auto* p = new QWidget(SSTab1);
    p->setObjectName("Pestana" + QString::number(SSTab1->count()));
    SSTab1->addTab(p, t);
  }
  if (datos_.subpestanas) {
    SSTab2 = new QTabWidget(SSTab1->widget(0));
    SSTab2->setObjectName("SSTab2");
    for (const char* t : {"Datos generales", "Alimentación - Consumo", "Procedencia", "Ruedas", "Otros Datos",
                          "Datos Vehículo Base"}) {
      auto* p = new QWidget(SSTab2);
      p->setObjectName("SubPestana" + QString::number(SSTab2->count()));
      SSTab2->addTab(p, u(t));
    }
  }

  // the frames of the groups, placed by the variant
  const QString grupos = QStringLiteral("PMGAOWXBDIH");
  QHash<QChar, QGridLayout*> rejillas;
  // each group's fields in order: its caption (or none) and its box
  QHash<QChar, QList<std::pair<QWidget*, QWidget*>>> piezas;
  auto* pag0 = new QVBoxLayout(SSTab1->widget(0));
  auto* cont0 = new QWidget;
  auto* lay0 = new QVBoxLayout(cont0);
  lay0->addWidget(tira);
  lay0->addWidget(PicMat);
  auto* pag1 = new QVBoxLayout(SSTab1->widget(1));
  for (QChar g : grupos) {
    auto* marco = new QFrame;
    marco->setObjectName(QStringLiteral("fra") + g);
    marco->setFrameShape(QFrame::StyledPanel);
    rejillas[g] = new QGridLayout(marco);
    const bool auxiliar = g == 'D' || g == 'I' || g == 'H' || (g == 'B' && !SSTab2);
    if (auxiliar) {
      pag1->addWidget(marco);
    } else if (SSTab2 && QStringLiteral("GAOWXB").contains(g)) {
      auto* p = SSTab2->widget(QStringLiteral("GAOWXB").indexOf(g));
      auto* l = new QVBoxLayout(p);
      l->addWidget(marco);
      l->addStretch();
    } else {
      lay0->addWidget(marco);
    }
  }
  if (SSTab2) lay0->addWidget(SSTab2);
  lay0->addStretch();
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(cont0);
  pag0->addWidget(scroll);
  pag1->addStretch();

  // the bound fields
  auto coloca = [&](char g, QWidget* etiqueta, QWidget* w) { piezas[QChar(g)].append(std::pair<QWidget*, QWidget*>(etiqueta, w)); };
  // Three fields a row, or two where three would be wider than the tab
  // shows in the font in use.
  auto disponer = [&](int porFila) {
    for (auto it = piezas.cbegin(); it != piezas.cend(); ++it) {
      QGridLayout* r = rejillas[it.key()];
      while (QLayoutItem* i = r->takeAt(0)) delete i;
      int n = 0;
      for (const auto& [etiqueta, w] : it.value()) {
        const int fila = n / porFila, col = (n % porFila) * 2;
        ++n;
        if (etiqueta) r->addWidget(etiqueta, fila, col);
        r->addWidget(w, fila, etiqueta ? col + 1 : col, 1, etiqueta ? 1 : 2);
      }
    }
  };
  auto corto = [](const QString& etiqueta) {
    QString t = etiqueta.section(';', 0, 0).trimmed();
    if (const int p = t.indexOf(QLatin1String(". ")); p > 8) t = t.left(p);
    return t;
  };
  // A caption longer than its column goes on two lines, whole.
  auto etiqueta = [&](const QString& texto, QWidget* marco) {
    auto* l = new QLabel(corto(texto), marco);
    if (l->text().size() > 24) l->setWordWrap(true);
    return l;
  };
  for (const CampoRefer* c : vehiculos::CamposDe(datos_.variante)) {
    const QString nombre = QString::fromLatin1(c->control);
    const vehiculos::Reglas& r = c->reglas;
    QWidget* w = nullptr;
    QWidget* marco = rejillas[QChar(c->grupo)]->parentWidget();
    switch (c->tipo) {
      case Tipo::Letras: {
        auto* t = new TnControl::txtLetras(marco);
        if (r.largo) t->setMaxLength(r.largo);
        if (r.solo) t->setIncluirsolo(QString::fromUtf8(r.solo));
        if (r.tambien) t->setIncluir(QString::fromUtf8(r.tambien));
        if (r.excluye) t->setExcluir(QString::fromUtf8(r.excluye));
        t->setSimbolos(!r.sinSimbolos);
        t->setSinblancos(r.sinBlancos);
        t->setSolonumeros(r.soloDigitos);
        t->setNumeros(!r.sinDigitos);
        if (r.defecto) t->setValorDefecto(QString::fromUtf8(r.defecto));
        if (r.lupa) t->setLupa(true);
        t->setDataField(QString::fromLatin1(c->columna));
        t->setTextoayuda(c->etiqueta);
        w = t;
        break;
      }
      case Tipo::Numero: {
        auto* n = new TnControl::txtNum(marco);
        n->setEnteros(r.enteros);
        n->setDecimales(r.decimales);
        n->setNegativos(r.negativos);
        n->setDataField(QString::fromLatin1(c->columna));
        n->setTextoayuda(c->etiqueta);
        w = n;
        break;
      }
      case Tipo::Fecha: {
        auto* f = new TnControl::txtFec(marco);
        f->setPermitirnulo(true);
        f->setDataField(QString::fromLatin1(c->columna));
        f->setTextoayuda(c->etiqueta);
        w = f;
        break;
      }
      case Tipo::Marca: {
        auto* m = new TnControl::TnCheck(marco);
        m->setText(c->etiqueta);
        m->setDataField(QString::fromLatin1(c->columna));
        m->setTag(QStringLiteral("S"));  // stored as "S"/"N"
        w = m;
        break;
      }
      case Tipo::Lista: {
        auto* l = new QComboBox(marco);
        l->setEditable(false);
        l->setProperty("DataField", QString::fromLatin1(c->columna));
        if (nombre == QLatin1String("cmbObs")) {
          l->addItems(datos_.observaciones);
          l->setProperty("Tag", QStringLiteral("2"));
        }
        for (const vehiculos::ListaFija& lf : vehiculos::Listas())
          if (nombre == QLatin1String(lf.control)) {
            l->addItems(lf.elementos);
            l->setProperty("Tag", QString::fromLatin1(lf.tag));
          }
        l->setCurrentIndex(-1);
        w = l;
        break;
      }
    }
    w->setObjectName(nombre);
    w->setToolTip(c->etiqueta);
    // the grid shares the width of the tab among its columns, each box no
    // narrower than its widest value in the font in use
    if (c->tipo != Tipo::Marca) {
      w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
      anchoDeValor(w, *c);
    }
    campos_.insert(nombre, w);
    if (c->tipo == Tipo::Marca) {
      coloca(c->grupo, nullptr, w);
    } else if (nombre == QLatin1String("tAnoFab")) {
      lblAnoFab = new QLabel(datos_.variante == Variante::S ? u("Año de fabricación ..........................")
                                                            : u("Año Fabricación ..."),
                             marco);
      lblAnoFab->setObjectName("lblAnoFab");
      coloca(c->grupo, lblAnoFab, w);
    } else {
      coloca(c->grupo, etiqueta(c->etiqueta, marco), w);
    }
  }
  // the display fields beside the codes
  lblNomCli = new QLabel(rejillas[QChar('P')]->parentWidget());
  lblNomCli->setObjectName("lblNomCli");
  coloca('P', nullptr, lblNomCli);
  lblNomtit = new QLabel(rejillas[QChar('P')]->parentWidget());
  lblNomtit->setObjectName("lblNomtit");
  coloca('P', nullptr, lblNomtit);
  if (QWidget* potencia = campo("txtITVPotenciaNM")) {
    lblCV = new QLabel(potencia->parentWidget());
    lblCV->setObjectName("lblCV");
    coloca('G', nullptr, lblCV);
  }
  lblSinPlomo = new QLabel(u("Sin Plomo..."), rejillas[QChar('M')]->parentWidget());
  lblSinPlomo->setObjectName("lblSinPlomo");
  coloca('M', nullptr, lblSinPlomo);
  disponer(3);
  // the window's width less the tabs' frames and the margins around the groups
  const int cabe = std::min(width(), ui::AreaPantalla(this).width() - 16) - 110;
  int ancho = 0;
  for (QGridLayout* r : std::as_const(rejillas)) ancho = std::max(ancho, r->parentWidget()->minimumSizeHint().width());
  if (ancho > cabe) disponer(2);

  // the transport card
  auto* tar = SSTab1->widget(2);
  auto* gt = new QGridLayout(tar);
  const bool largos = datos_.variante == Variante::S;
  int fila = 0;
  auto pon = [&](const char* largo, const char* corto, QWidget* w, const char* nombre, const char* ayuda, int col = 1) {
    w->setObjectName(QString::fromLatin1(nombre));
    if (ayuda) w->setToolTip(u(ayuda));
    if (col == 1) gt->addWidget(new QLabel(u(largos ? largo : corto), tar), fila, 0);
    gt->addWidget(w, fila, col);
    if (col == 1) ++fila;
  };
  cboClase = new QComboBox(tar);
  cboClase->setEditable(true);
  pon("Clase.......", "Clase.......", cboClase, "cboClase", "Clase");
  CmbAmbito = new QComboBox(tar);
  CmbAmbito->addItems(vehiculos::Ambitos());
  CmbAmbito->setCurrentIndex(-1);
  pon("Ambito.....", "Ambito.....", CmbAmbito, "CmbAmbito", "Ambito");
  txtNumero = new TnControl::txtLetras(tar);
  txtNumero->setMaxLength(10);
  txtNumero->setSolonumeros(true);
  pon("Numero....", "Numero....", txtNumero, "txtNumero", "Número");
  txtFExpe = new TnControl::txtFec(tar);
  pon("Fecha de expedición....", "F. Expe....", txtFExpe, "txtFExpe", "Fecha de Expedición");
  txtJefatura = new TnControl::txtLetras(tar);
  txtJefatura->setMaxLength(20);
  pon("Jefatura...", "Jefatura...", txtJefatura, "txtJefatura", "Jefatura");
  txtFPres = new TnControl::txtFec(tar);
  pon("Fecha de presentación.....", "F. Pres.....", txtFPres, "txtFPres", "Fecha de Presentación");
  txtFComp = new TnControl::txtFec(tar);
  pon("Fecha de completación..", "F. Comp...", txtFComp, "txtFComp", "Fecha de completación");
  txtFCad = new TnControl::txtFec(tar);
  pon("Fecha de caducidad.......", "F. Cad......", txtFCad, "txtFCad", "Fecha de Caducidad");
  txtVisMes = new TnControl::txtNum(tar);
  txtVisMes->setEnteros(2);
  txtVisMes->setNegativos(false);
  txtVisAno = new TnControl::txtNum(tar);
  txtVisAno->setEnteros(4);
  txtVisAno->setNegativos(false);
  pon("Visados........................", "Visados....", txtVisMes, "txtVisMes", "Mes del visado");
  --fila;
  pon("", "", txtVisAno, "txtVisAño", "Año del visado", 2);
  ++fila;
  txtFBaja = new TnControl::txtFec(tar);
  pon("Fecha de baja...............", "F. Baja.....", txtFBaja, "txtFBaja", "Fecha de Baja");
  txtMBaja = new TnControl::txtLetras(tar);
  txtMBaja->setMaxLength(20);
  pon("Motivo de la baja..........", "M. Baja.....", txtMBaja, "txtMBaja", "Motivo de la Baja");
  lblVehTipo2 = new QLabel(tar);
  pon("C. Vehículo...................", "C. Veh......", lblVehTipo2, "lblVehTipo2", nullptr);
  Txtnotas = new TnControl::txtLetras(tar);
  pon("Notas y observaciones:", "Notas y observaciones:", Txtnotas, "Txtnotas", nullptr);
  gt->setRowStretch(fila, 1);
  for (int i = 3; i < SSTab1->count(); ++i) new QVBoxLayout(SSTab1->widget(i));

  v->addWidget(SSTab1, 1);
  if (!datos_.barraRegistro) {
    auto* hb = new QHBoxLayout;
    hb->addStretch();
    auto boton = [&](TnControl::TnBoton*& b, const char* nombre, const char* texto) {
      b = new TnControl::TnBoton(this);
      b->setObjectName(QString::fromLatin1(nombre));
      b->setText(u(texto));
      b->setAutoDefault(false);
      hb->addWidget(b);
    };
    boton(cmdBorrar, "cmdBorrar", "&Borrar");
    boton(CmdGrabar, "CmdGrabar", "&Aceptar");
    boton(Cmdsalir, "Cmdsalir", "&Cancelar");
    v->addLayout(hb);
    connect(cmdBorrar, &QPushButton::clicked, this, &frmRefer::Borrar);
    connect(CmdGrabar, &QPushButton::clicked, this, &frmRefer::GrabaDatosVehiculo);
    connect(Cmdsalir, &QPushButton::clicked, this, &frmRefer::Salir);
  }
  tnAyu = new TnControl::TnMensa(this);
  tnAyu->setObjectName("tnAyu");
  v->addWidget(tnAyu);

  if (datos_.obsEstrecha) campo("cmbObs")->setMinimumWidth(datos_.obsEstrecha);
  // handlers
  if (auto* com = campo<QComboBox>("CmbCom"))
    connect(com, &QComboBox::currentIndexChanged, this, [this] { CambiaCombustible(); });
  if (auto* cat = campo<TnControl::txtLetras>("txtClaDirec"))
    connect(cat, &TnControl::txtLetras::LupaClick, this, &frmRefer::AyudaCategoria);
  connect(TxtCod, &TnControl::txtLetras::LupaClick, this, [this] { EnterMatricula(); });
  if (auto* p = campo<TnControl::txtNum>("txtITVPotenciaNM"))
    connect(p, &QLineEdit::textChanged, this, [this] { CalculaPotenciaCV(); });
  if (auto* car = campo<TnControl::txtLetras>("txtCarroceria"))
    connect(car, &TnControl::txtLetras::LupaClick, this, [car] { car->setText(ComunF::EligeCarroceria(car, true)); });
  construyeAuxiliares();
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  // What the user typed or picked since the vehicle was loaded, cleared or
  // saved: leaving asks before dropping it.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (e != TxtCod) connect(e, &QLineEdit::textEdited, this, [this] { modificado_ = true; });
  for (QComboBox* c : findChildren<QComboBox*>())
    connect(c, &QComboBox::activated, this, [this] { modificado_ = true; });
  for (QAbstractButton* b : findChildren<QAbstractButton*>())
    if (b->isCheckable()) connect(b, &QAbstractButton::clicked, this, [this] { modificado_ = true; });
}

QWidget* frmRefer::campo(const QString& nombre) const { return campos_.value(nombre, nullptr); }

// ---- small helpers ----------------------------------------------------------------------------------

bool frmRefer::pregunta(const QString& t) { return seam::message(t, 4 + 64, MMain::TituloAplicacion) != seam::No; }
void frmRefer::aviso(const QString& t) { seam::message(t, 64, MMain::TituloAplicacion); }
void frmRefer::foco(const char* nombre) {
  if (QWidget* w = campo(QString::fromLatin1(nombre))) w->setFocus();
}
QString frmRefer::texto(const char* nombre) const {
  if (auto* e = qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nombre)))) return e->text();
  return {};
}
void frmRefer::ponTexto(const char* nombre, const QString& t) {
  if (auto* e = qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nombre)))) e->setText(t);
}
double frmRefer::valor(const char* nombre) const {
  if (auto* n = qobject_cast<TnControl::txtNum*>(campo(QString::fromLatin1(nombre)))) return n->Value();
  return 0;
}

void frmRefer::comandos(bool cargado, bool nuevo) {
  if (TnTool1) {
    const bool guardado = cargado && !nuevo;
    TnTool1->HabiManual(false, false, guardado, false, guardado, false, false, false, false, false, cargado, true);
  } else {
    cmdBorrar->setEnabled(cargado && !nuevo);
    CmdGrabar->setEnabled(cargado);
    Cmdsalir->setEnabled(true);
  }
}

bool frmRefer::GrabarHabilitado() const { return TnTool1 ? TnTool1->Grabar() : CmdGrabar->isEnabled(); }

void frmRefer::desmarcaChecks() {
  for (const char* n : kMarcas)
    if (auto* c = campo<TnControl::TnCheck>(n)) c->setChecked(false);
}

void frmRefer::limpiaTarjeta() {
  cboClase->setEditText(QString());
  for (TnControl::TnEntrada* e : std::initializer_list<TnControl::TnEntrada*>{
           txtNumero, txtFExpe, txtJefatura, txtFPres, txtFComp, txtFCad, txtVisMes, txtVisAno, txtFBaja, txtMBaja,
           Txtnotas})
    e->setText(QString());
  CmbAmbito->setCurrentIndex(-1);
}

db::RecordsetPtr frmRefer::BuscaTipoVehiculo(const QString& clave, bool porCodigo) {
  const QString sql = QStringLiteral("SELECT VehT_Cod, VehT_Tar, VehT_Clave, VehT_Des FROM VehTipo WHERE ");
  if (!porCodigo) return MMain::ConexionPrincipal().query(sql + QStringLiteral("VehT_Clave = ?"), {clave});
  return MMain::ConexionPrincipal().query(sql + QStringLiteral("VehT_Cod = ?"),
                                          {int(vehiculos::ValorInicial(clave))});
}

bool frmRefer::buscaTipo(bool& tarjeta, QString& descripcion) {
  const QString t = texto("txtTipo").trimmed();
  if (t.isEmpty()) return false;
  const bool ok = TorRCom::LeeCodigo(t).has_value();
  if (!ok) return false;
  auto rs = BuscaTipoVehiculo(t, true);
  if (rs->eof()) return false;
  tarjeta = TorRCom::TextoNoNulo(rs->value("VehT_Tar")).trimmed().toUpper() == QLatin1String("S");
  descripcion = TorRCom::TextoNoNulo(rs->value("VehT_Des"));
  return true;
}

// The type's description in both labels and its transport-card flag.
void frmRefer::ponTipo(bool tarjeta, const QString& descripcion) {
  TieneTarjeta = tarjeta;
  lblVehTipo->setText(descripcion);
  lblVehTipo2->setText(descripcion);
}

namespace {
const char* const kFilaVehiculo = "SELECT * FROM Referen WHERE ref_cod = ?";
const char* const kFilaTarjeta = "SELECT * FROM VehTarj WHERE VTar_cod = ?";
QStringList valores(db::Recordset& rs) {
  QStringList v;
  if (rs.eof()) return v;
  for (int i = 0; i < rs.fieldCount(); ++i) v << TorRCom::TextoNoNulo(rs.value(i));
  return v;
}
}  // namespace

QStringList frmRefer::leeFila(const QString& sql, const QString& matricula) {
  auto rs = MMain::ConexionBDEmpresa().query(sql, {matricula});
  return valores(*rs);
}

QString frmRefer::TablaFicha() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("FicITV")); }

// ---- lifecycle ---------------------------------------------------------------------------------------

void frmRefer::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (PrimeraActivacion) QTimer::singleShot(0, this, &frmRefer::Activacion);
}

void frmRefer::Activacion() {
  if (!PrimeraActivacion) return;
  PrimeraActivacion = false;
  if (Dato.isEmpty()) {
    TxtCod->setFocus();
    return;
  }
  TxtCod->setText(Dato);
  if (TxtCod->isVisibleTo(this) && TxtCod->isEnabled()) EnterMatricula();
}

void frmRefer::cierra() {
  // released by its opener (each opening builds a new window)
  done(QDialog::Accepted);
}

void frmRefer::LimpiaVehiculo() {
  modificado_ = false;
  comandos(false, false);
  ModCtrl1::LimpiaControles(this, objectName(), false, false, QString());
  SSTab1->setCurrentIndex(0);
  lblVehTipo->clear();
  lblVehTipo2->clear();
  lblNomCli->clear();
  lblNomtit->clear();
  lblSinPlomo->setVisible(false);
  if (auto* p = campo("txtSinPlomo")) p->setVisible(false);
  TieneTarjeta = false;
  SSTab1->setTabEnabled(2, false);
  if (datos_.pestanas.size() > 4) SSTab1->setTabVisible(4, false);
  if (auto* com = campo<QComboBox>("CmbCom")) com->setCurrentIndex(0);
  if (datos_.desmarcaHistorico)
    if (auto* h = campo<TnControl::TnCheck>("chkHistorico")) {
      h->setChecked(false);
      h->setEnabled(false);
    }
  // A clearing starts the next vehicle from nothing: no ticks and no card
  // of the vehicle shown before.
  desmarcaChecks();
  limpiaTarjeta();
  sinEntrada_.clear();
  Nuevo = false;
  TxtCod->clear();
  TxtCod->setEnabled(true);
  TxtCod->setFocus();
}

void frmRefer::Salir() {
  // A vehicle typed and not saved is not dropped without a word.
  if (modificado_ && !TxtCod->text().trimmed().isEmpty() && GrabarHabilitado()) {
    const int r = seam::message(u("¿Desea grabar los datos del vehículo ") + TxtCod->text().trimmed() + " ?", 3 + 32,
                                MMain::TituloAplicacion);
    if (r == seam::Cancel) return;
    if (r == seam::Yes) {
      GrabaDatosVehiculo();  // saved, it clears or closes as a save does; refused, it stays
      return;
    }
  }
  modificado_ = false;
  if (datos_.variante == Variante::S || TxtCod->text().isEmpty() || !Dato.isEmpty()) {
    done(QDialog::Rejected);
    return;
  }
  LimpiaVehiculo();
}

void frmRefer::Borrar() {
  if (!ComunF12::BorraVehiculo(MMain::ConexionBDEmpresa(), TxtCod->text())) return;
  if (datos_.variante == Variante::S) done(QDialog::Accepted);
  else LimpiaVehiculo();
}

// ---- keys ----------------------------------------------------------------------------------------------

void frmRefer::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_F3:
      if (auto* c = campo("ChkExcPeso"); c && c->isEnabled()) c->setFocus();
      return;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return;  // Esc acts on its release; Enter belongs to the fields
    default:
      QDialog::keyPressEvent(e);
  }
}

void frmRefer::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  if (e->key() == Qt::Key_PageDown) {
    if (GrabarHabilitado()) GrabaDatosVehiculo();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

bool frmRefer::eventFilter(QObject* o, QEvent* e) {
  if (bool consumido = false; eventoAuxiliar(o, e, consumido)) return consumido;
  if (e->type() == QEvent::KeyRelease) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Escape || k == Qt::Key_PageDown) {
      keyReleaseEvent(static_cast<QKeyEvent*>(e));
      return true;
    }
    return false;
  }
  if (e->type() == QEvent::FocusIn) {
    if (o == TxtCod) {
      if (SSTab1->currentIndex() != 0) SSTab1->setCurrentIndex(0);
      if (SSTab2) SSTab2->setCurrentIndex(0);
      if (datos_.pistaMatricula && TxtCod->text().isEmpty()) PicMat->setVisible(true);
    } else if (o == cboClase || o == CmbAmbito) {
      tnAyu->setText(static_cast<QWidget*>(o)->toolTip());
    } else if (auto* w = qobject_cast<QWidget*>(o); w && campos_.value(w->objectName()) == w) {
      const QString n = w->objectName();
      if (SSTab2 && n == QLatin1String("CmbCom")) SSTab2->setCurrentIndex(1);
      if (SSTab2 && n == QLatin1String("cmbFabricacion")) SSTab2->setCurrentIndex(2);
      if (n == QLatin1String("cmbObs") && datos_.obsAncha) w->setMinimumWidth(datos_.obsAncha);
      if (n != QLatin1String("CmbCatEle")) tnAyu->setText(w->toolTip());
    }
    return false;
  }
  if (e->type() == QEvent::FocusOut && o == TxtCod) {
    if (datos_.pistaMatricula) PicMat->setVisible(false);
    return false;
  }
  if (e->type() == QEvent::FocusOut && datos_.obsAncha && o == campo("cmbObs")) {
    static_cast<QWidget*>(o)->setMinimumWidth(datos_.obsEstrecha);
    return false;
  }
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* ke = static_cast<QKeyEvent*>(e);
  const int k = ke->key();
  if (k == Qt::Key_Escape) return true;  // acted on at the release
  if (k == Qt::Key_F3) {
    keyPressEvent(ke);
    return true;
  }
  if (o == TxtCod && k == Qt::Key_F2) {
    EligeMatriculaDescripcion();
    return true;
  }
  if (o == TxtCod && k == Qt::Key_F12) {
    F12Importa();
    return true;
  }
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (!enter) return false;
  auto* w = qobject_cast<QWidget*>(o);
  const QString n = w ? w->objectName() : QString();
  if (o == TxtCod) return !EnterMatricula();
  if (qobject_cast<QComboBox*>(o) && (campos_.contains(n) || o == CmbAmbito)) {
    focusNextChild();
    return true;
  }
  if (n == QLatin1String("txtClaDirec") || n == QLatin1String("txtEpi") || n == QLatin1String("txtCarroceria") ||
      n == QLatin1String("txtCodEstITV"))
    return !ValidaDatosVehiculo(n, false);
  if (n == QLatin1String("txtCITV")) {
    EnterCodigoItv();
    return false;
  }
  if (n == QLatin1String("txtTipo")) return !EnterTipoVehiculo();
  const bool sinRelacion = valor("txtRelPotPeso") == 0 || Nuevo;
  if (n == QLatin1String("txtITVPotenciaNM")) {
    if (sinRelacion) CalculaPotenciaCV();
    return false;
  }
  if (n == QLatin1String("txtMTMA")) {
    if (valor("txtPMA") == 0)
      if (auto* pma = campo<TnControl::txtNum>("txtPMA")) pma->setValue(valor("txtMTMA"));
    if (sinRelacion) CalculaPotenciaCV();
    return false;
  }
  if (n == QLatin1String("txtPMA")) {
    if (auto* c = campo<TnControl::txtNum>("txtCarga"))
      c->setValue(vehiculos::CalculaCarga(valor("txtPMA"), valor("txtTar")));
    return false;
  }
  const bool tAnoFabOculto = !tAnoFabVisible_;
  const char* ultimo = datos_.variante == Variante::S   ? "txtMaSerBas"
                       : datos_.variante == Variante::N ? "txtFecUTrans"
                                                        : "txtVTasa";
  if (n == QLatin1String("tAnoFab") || (n == QLatin1String("txtDCHda") && tAnoFabOculto) ||
      n == QLatin1String(ultimo)) {
    GrabaDatosVehiculo();
    return true;
  }
  return false;
}

// ---- plate entry and record load ----------------------------------------------------------------------

bool frmRefer::EnterMatricula() {
  const QString t = TxtCod->text();
  if (t.startsWith('+')) return BuscaMatriculaProvisional();
  if (t.contains('%')) {
    EligeMatriculaDescripcion();
    return true;
  }
  CargaVehiculo();
  return false;
}

// Both searches ignore letter case on either engine.
bool frmRefer::CompruebaMatriculaProvisional(const QString& provisional, const QString& cargada) {
  if (provisional.toUpper() == cargada.toUpper()) return false;
  db::Connection& bd = MMain::ConexionBDEmpresa();
  QString matricula = provisional;
  auto rs = bd.query(QStringLiteral("SELECT Ref_mar, Ref_ModTipo FROM Referen WHERE UPPER(Ref_cod) = UPPER(?)") +
                         db::limit(1),
                     {provisional});
  if (rs->eof()) {
    rs = bd.query(QStringLiteral("SELECT Ref_cod, Ref_mar, Ref_ModTipo FROM Referen WHERE UPPER(Ref_cod) <> "
                                 "UPPER(?) AND UPPER(REF_MProv) = UPPER(?) ORDER BY Ref_cod") +
                      db::limit(1),
                  {cargada, provisional});
    if (rs->eof()) return false;
    matricula = TorRCom::TextoNoNulo(rs->value("Ref_cod"));
  }
  const QString cuatro = QStringLiteral("    ");
  aviso(u("La Matricula Provisional ") + provisional.toUpper() + u(" no es correcta. ") + QStringLiteral("\r\n") +
        u("Pertenece al vehículo:") + kDosSaltos + cuatro + matricula + QStringLiteral("\r\n") + cuatro +
        TorRCom::TextoNoNulo(rs->value("Ref_mar")) + QStringLiteral("\r\n") + cuatro +
        TorRCom::TextoNoNulo(rs->value("Ref_ModTipo")) + QStringLiteral("\r\n"));
  return true;
}

bool frmRefer::BuscaMatriculaProvisional() {
  const QString p = ComunF::PideDato(
      u("Introduzca la Matrícula Provisional del Vehículo.") + QStringLiteral("\r\n") + u("Esc-Cancela la entrada."),
      QStringLiteral("C"), 15);
  if (p == QLatin1String("-1")) return false;
  TxtCod->clear();
  // letter case and trailing blanks aside, alike on both engines
  auto rs = MMain::ConexionBDEmpresa().query(
      QStringLiteral("SELECT Ref_cod FROM Referen WHERE UPPER(RTRIM(REF_MProv)) = UPPER(RTRIM(?)) ORDER BY Ref_cod") +
          db::limit(1),
      {p});
  if (!rs->eof()) TxtCod->setText(TorRCom::TextoNoNulo(rs->value("Ref_cod")));
  rs.reset();
  if (TxtCod->text().isEmpty()) return false;
  EnterMatricula();
  return true;
}

void frmRefer::EligeMatriculaDescripcion() {
  const QString t = TxtCod->text();
  QString sql = QStringLiteral("SELECT ref_cod AS Matricula, ref_mar AS Marca, Ref_ModTipo AS modelo FROM Referen");
  if (!t.isEmpty()) sql += " WHERE ref_cod LIKE " + db::quote(t + "%");
  ComunF::AbreElegir(sql, TxtCod, MMain::ConexionEmpresa, t.isEmpty() ? 1 : 2, false, QString(),
                     u("Selección de Matriculas por descripción"), QString());
}

void frmRefer::F12Importa() {
  const QString m = frmImpVeh::Pide();
  if (m.isEmpty()) return;
  TxtCod->setText(m);
  EnterMatricula();
}

bool frmRefer::CargaVehiculo() {
  const QString t = TxtCod->text();
  if (t.size() < 3) {
    QString sql = QStringLiteral(
        "SELECT ref_cod AS Matricula, ref_mar AS Marca, Ref_ModTipo AS modelo, ref_MProv AS [Mat Prov] FROM Referen");
    if (!t.isEmpty()) sql += " WHERE ref_mar LIKE " + db::quote(t + "%");
    ComunF::AbreElegir(sql, TxtCod, MMain::ConexionEmpresa, t.isEmpty() ? 1 : 2, false, QString(),
                       u("Selección de Matricula"), QString());
    if (TxtCod->text().isEmpty()) return false;
  }
  const QString matricula = TxtCod->text();
  auto rs = MMain::ConexionBDEmpresa().query(QLatin1String(kFilaVehiculo), {matricula});
  sinEntrada_.clear();
  limpiaTarjeta();
  filaCargada_ = valores(*rs);
  tarjetaCargada_ = leeFila(QLatin1String(kFilaTarjeta), matricula);
  if (!rs->eof()) {
    ModSQL::CargaControlesRs(this, *rs, objectName());
    Nuevo = false;
    // A stored code that no item of its list matches leaves the list
    // without a selection (the shared binding falls back on the first item),
    // and the save keeps that code.
    for (QComboBox* l : findChildren<QComboBox*>()) {
      const QString df = l->property("DataField").toString();
      if (df.isEmpty()) continue;
      const QString tag = l->property("Tag").toString();
      bool numero = false;
      const int ancho = tag == QLatin1String("T") ? 99 : tag.toInt(&numero);
      QStringList elementos;
      for (int i = 0; i < l->count(); ++i) elementos << l->itemText(i);
      const QString guardado = TorRCom::TextoNoNulo(rs->value(df));
      const int i = ModSQL::BuscaEnLista(elementos, guardado, std::uint8_t(numero || ancho == 99 ? ancho : 1), true);
      l->setCurrentIndex(i);
      if (i < 0 && !guardado.trimmed().isEmpty()) sinEntrada_.insert(l->objectName());
    }
  } else {
    ModCtrl1::LimpiaControles(this, objectName(), true, false, QString());
    Nuevo = true;
  }
  if (Nuevo) {
    TxtCod->setText(matricula);
    TxtCod->setEnabled(true);
    desmarcaChecks();
    foco("txtMatProv");
    if (auto* com = campo<QComboBox>("CmbCom")) com->setCurrentIndex(0);
    CambiaCombustible();
  } else {
    MuestraVehiculo();
    if (datos_.combustibleTrasMostrar) CambiaCombustible();
  }
  if (datos_.pruebaFichaItv) SSTab1->setTabVisible(4, ExisteFichaItv(TxtCod->text()));
  comandos(true, Nuevo);
  if (auto* f = campo("txtDCHda")) f->setEnabled(false);
  CmdSelecVeh->setEnabled(false);
  modificado_ = false;
  return true;
}

void frmRefer::MuestraVehiculo() {
  TxtCod->setEnabled(false);
  MatriculaCargada = TxtCod->text();
  bool tarjeta = false;
  QString des;
  if (buscaTipo(tarjeta, des)) {
    ponTipo(tarjeta, des);
    SSTab1->setTabEnabled(2, TieneTarjeta);
  }
  if (auto* c = campo("txtCodCli"); !texto("txtCodCli").isEmpty()) lblNomCli->setText(ComunF::EligeClienteVehiculo(c));
  if (auto* c = campo("txtCodTit"); !texto("txtCodTit").isEmpty()) lblNomtit->setText(ComunF::EligeClienteVehiculo(c));
  if (TieneTarjeta) CargaTarjeta(TxtCod->text());
  // historic: 25 calendar years or more since the first registration (else
  // the current one); only the year numbers count
  auto* fcom = campo<TnControl::txtFec>("txtFCom");
  auto* fmat = campo<TnControl::txtFec>("txtMat");
  QDate ref = fcom->Value();
  if (!ref.isValid()) ref = fmat->Value();
  const int anyoRef = ref.isValid() ? ref.year() : 1899;
  auto* h = campo<TnControl::TnCheck>("chkHistorico");
  if (QDate::currentDate().year() - anyoRef >= 25) {
    h->setEnabled(true);
  } else {
    h->setEnabled(false);
    h->setChecked(false);
  }
  if (auto* c = campo("txtCodCli"); c && c->isVisible()) c->setFocus();
}

void frmRefer::CambiaCombustible() {
  auto* com = campo<QComboBox>("CmbCom");
  auto* cat = campo<QComboBox>("CmbCatEle");
  auto* aut = campo<TnControl::txtNum>("txtAutEle");
  if (!com || !cat || !aut) return;
  if (com->currentIndex() == 2) {
    cat->setEnabled(true);
    aut->setEnabled(true);
    if (cat->currentIndex() < 0) cat->setCurrentIndex(0);
  } else {
    cat->setEnabled(false);
    cat->setCurrentIndex(-1);
    aut->setEnabled(false);
    aut->setValue(0);
  }
}

// ---- type-approval data -----------------------------------------------------------------------------

void frmRefer::EnterCodigoItv() {
  const QString codigo = texto("txtCITV");
  auto* ficha = campo<TnControl::TnCheck>("chkFicITV");
  const bool sinMarca = texto("txtMarca").isEmpty();
  if (MComVta::CompruebaCodigoItv(codigo)) {
    if (!sinMarca) return;
    CargaDatosCodigoItv(codigo);
    if (ficha) ficha->setChecked(true);
    return;
  }
  aviso(u("El código de I.T.V. no se ha validado, Revise los datos"));
  if (sinMarca && ficha) ficha->setChecked(false);
}

void frmRefer::CargaDatosCodigoItv(const QString& codigo) {
  const bool completa = datos_.variante != Variante::S;
  QString sql = QStringLiteral(
      "SELECT Itv_Bast, Itv_Marca, Itv_Modelo, Itv_Carb, Itv_Cilind, Itv_Plazas, Itv_Tara, Itv_PMA, Itv_Ind, "
      "Itv_PReal, Itv_CO2, Itv_Fab, Itv_Homo, Itv_Car, Itv_Consumo, Itv_DEjes, Itv_VAnt, Itv_VPos, Itv_TAlim, "
      "Itv_NivEmi, Itv_ConHomo, Itv_Tipo, Itv_Variante");
  if (completa) sql += QStringLiteral(", Itv_Version, Itv_RelPotPeso, Itv_PlazasPie, Itv_Procedencia");
  sql += QStringLiteral(" FROM CodITV WHERE Itv_Cod = ?");
  auto rs = MMain::ConexionPrincipal().query(sql, {codigo});
  if (rs->eof()) {
    aviso(u("No se ha encontrado el codigo de I.T.V. correspondiente al Vehículo"));
    return;
  }
  auto txt = [&](const char* col) { return TorRCom::TextoNoNulo(rs->value(col)); };
  auto letras = [&](const char* control, const char* col) { ponTexto(control, txt(col)); };
  // a number as stored; a null column leaves the box empty
  auto numero = [&](const char* control, const char* col) {
    auto* n = campo<TnControl::txtNum>(control);
    if (!n) return;
    const QVariant v = rs->value(col);
    if (v.isNull()) n->setText(QString());
    else n->setValue(v.toDouble());
  };
  auto elige = [&](const char* control, int posicion) {
    if (auto* l = campo<QComboBox>(control); l && posicion >= 0) l->setCurrentIndex(posicion);
  };
  letras("txtBas", "Itv_Bast");
  letras("txtMarca", "Itv_Marca");
  letras("txtModTipo", "Itv_Modelo");
  letras("txtDCHda", "Itv_Modelo");
  elige("CmbCom", vehiculos::PosicionCombustibleItv(txt("Itv_Carb")));
  numero("txtCilin", "Itv_Cilind");
  ponTexto("txtPla", vehiculos::PlazasItv(datos_.variante, txt("Itv_Plazas")));
  if (completa)
    if (auto* pie = campo<TnControl::txtNum>("txtITVPlPie")) pie->setValue(vehiculos::ValorInicial(txt("Itv_PlazasPie")));
  numero("txtTar", "Itv_Tara");
  numero("txtPMA", "Itv_PMA");
  if (auto* c = campo<TnControl::txtNum>("txtCarga"))
    c->setValue(vehiculos::CalculaCarga(valor("txtPMA"), valor("txtTar")));
  letras("txtClasif", "Itv_Ind");
  numero("txtITVPotenciaNM", "Itv_PReal");
  numero("txtCO2", "Itv_CO2");
  letras("txtFabricante", "Itv_Fab");
  letras("txtClaDirec", "Itv_Homo");
  letras("txtCarroceria", "Itv_Car");
  numero("txtConsumo", "Itv_Consumo");
  numero("txtDistEjes", "Itv_DEjes");
  numero("txtViaAnt", "Itv_VAnt");
  numero("txtVPost", "Itv_VPos");
  elige("cmbTpAlimentacion", vehiculos::PosicionAlimentacionItv(txt("Itv_TAlim")));
  letras("txtNivEmision", "Itv_NivEmi");
  letras("txtITVHomologacion", "Itv_ConHomo");
  letras("txtITVTipo", "Itv_Tipo");
  letras("txtITVVariante", "Itv_Variante");
  if (completa) {
    letras("txtITVVersion", "Itv_Version");
    if (rs->value("Itv_RelPotPeso").toDouble() > 0) numero("txtRelPotPeso", "Itv_RelPotPeso");
    elige("cmbFabricacion", vehiculos::PosicionProcedenciaItv(txt("Itv_Procedencia")));
  }
  rs.reset();
  if (valor("txtValor") == 0 && !texto("txtMarca").isEmpty()) EligeModeloHacienda(true);
  if (valor("txtRelPotPeso") == 0 || Nuevo) CalculaPotenciaCV();
  if (!texto("txtTipo").isEmpty()) {
    QString tipo = texto("txtTipo");
    const QString r = ComunF::EligeTipoVehiculo(tipo, campo("txtTipo"), true);
    if (r != QLatin1String("-1") && !r.isEmpty()) {
      ponTexto("txtTipo", r);
      bool tarjeta = false;
      QString des;
      if (buscaTipo(tarjeta, des)) ponTipo(tarjeta, des);
    } else {
      ponTexto("txtTipo", QString());
    }
  }
  SSTab1->setTabEnabled(2, TieneTarjeta);
}

bool frmRefer::EnterTipoVehiculo() {
  QString tipo = texto("txtTipo");
  const QString r = ComunF::EligeTipoVehiculo(tipo, campo("txtTipo"), true);
  if (r == QLatin1String("-1") || r.isEmpty()) {
    ponTexto("txtTipo", QStringLiteral("0"));
    TieneTarjeta = false;
    return false;
  }
  ponTexto("txtTipo", r);
  bool tarjeta = false;
  QString des;
  if (buscaTipo(tarjeta, des)) ponTipo(tarjeta, des);
  SSTab1->setTabEnabled(2, TieneTarjeta);
  return true;
}

void frmRefer::CalculaPotenciaCV() {
  if (lblCV) lblCV->setText(vehiculos::PotenciaCV(valor("txtITVPotenciaNM")));
}

void frmRefer::AyudaCategoria() {
  ModPdf::AbrePdfAyuda(MMain::RutaPrograma + QStringLiteral("\\Vazide\\Clasificacion vehiculos.pdf"));
}

// ---- validation and save ---------------------------------------------------------------------------------

bool frmRefer::ValidaDatosVehiculo(const QString& nombre, bool completo) {
  auto es = [&](const char* n) { return completo || nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
  auto solo = [&](const char* n) { return nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
  const auto continuar = u("¿Desea continuar de todas Formas?");
  // 1. vehicle type
  if (es("txtTipo")) {
    bool tarjeta = false;
    QString des;
    if (!buscaTipo(tarjeta, des)) {
      aviso(u("Debe elegir un tipo de Vehículo"));
      foco("txtTipo");
      return false;
    }
  }
  // 2. type-approval code
  if (solo("txtCITV") || (completo && datos_.citvEnCompleto)) {
    const QString c = texto("txtCITV");
    if (c.isEmpty()) {
      if (!pregunta(u("El Codigo de I.T.V. Esta vacio, ") + kDosSaltos + continuar)) {
        foco("txtCITV");
        return false;
      }
    } else if (!MComVta::CompruebaCodigoItv(c)) {
      if (!pregunta(u("El código de I.T.V. no se ha validado, ") + kDosSaltos + continuar)) {
        foco("txtCITV");
        return false;
      }
    }
  }
  // 3. provisional plate
  if (es("txtMatProv") && !texto("txtMatProv").isEmpty()) {
    if (texto("txtMatProv").toUpper() == TxtCod->text().toUpper()) {
      aviso(u("La matricula provisional no puede ser igual a la Definitiva "));
      ponTexto("txtMatProv", QString());
      foco("txtMatProv");
      return false;
    }
    if (CompruebaMatriculaProvisional(texto("txtMatProv"), MatriculaCargada)) {
      ponTexto("txtMatProv", QString());
      foco("txtMatProv");
      return false;
    }
  }
  // 4. inspection-card type
  if (solo("txtITVTipo") || (completo && (!datos_.tipoItvSoloSinNive || texto("txtNive").isEmpty()))) {
    if (texto("txtITVTipo").isEmpty() &&
        !pregunta(u("El campo Tipo es obligatorio para la matriculación debería cubrirlo. ") + kDosSaltos +
                  continuar)) {
      foco("txtITVTipo");
      return false;
    }
  }
  // 5. category
  if (es("txtClaDirec") && !vehiculos::CategoriaValida(datos_.variante, texto("txtClaDirec"))) {
    aviso(u("El Valor introducido para la Clasificación no es correcto."));
    ponTexto("txtClaDirec", QString());
    foco("txtClaDirec");
    return false;
  }
  // 6. epigraph
  if (es("txtEpi") && !vehiculos::EpigrafeValido(texto("txtEpi"))) {
    aviso(u("El Valor introducido para el Epígrafe no es correcto."));
    ponTexto("txtEpi", QString());
    foco("txtEpi");
    return false;
  }
  // 7. inspection station
  if (es("txtCodEstITV") && (!texto("txtCodEstITV").isEmpty() || !texto("txtProItv").isEmpty())) {
    const QString prov = texto("txtProItv");
    bool ok = false;
    if (prov.isEmpty() || (prov.toInt(&ok) == 0 && ok)) {
      ModMsgBox::MuestraMensaje(u("Debe seleccionar la provincia de la estación de ITV."), 64, MMain::TituloAplicacion,
                                true, 0);
      foco("txtProItv");
      return false;
    }
    QString cod = texto("txtCodEstITV");
    bool numero = false;
    const int n = cod.toInt(&numero);
    if (numero) cod = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    ponTexto("txtCodEstITV", cod);
    auto* est = campo("txtCodEstITV");
    const QString r = ComunF::EligeEstacionItv(est, prov);
    ponTexto("txtCodEstITV", r);
    if (r.isEmpty()) {
      foco("txtCodEstITV");
      return false;
    }
    ponTexto("txtEstItv", est->property("Tag").toString());
  }
  // 8. bodywork
  if (es("txtCarroceria") && !texto("txtCarroceria").isEmpty()) {
    const QString r = ComunF::EligeCarroceria(campo("txtCarroceria"), true);
    ponTexto("txtCarroceria", r);
    if (r.isEmpty()) {
      foco("txtCarroceria");
      return false;
    }
  }
  // 9. whole record: reminders and defaults, none refuses
  if (completo) {
    if (vehiculos::MatriculaConCaracteresRaros(TxtCod->text())) aviso(vehiculos::AvisoMatricula());
    if (auto* a = campo<TnControl::txtNum>("txtAnoVal"); a && a->Value() == 0) a->setValue(QDate::currentDate().year());
    const QString cert = vehiculos::AvisoCertificado(texto("txtPla"), valor("txtPMA"), valor("txtCarga"));
    if (!cert.isEmpty()) aviso(cert);
    if (texto("txtSinPlomo").isEmpty()) ponTexto("txtSinPlomo", QStringLiteral("S"));
    if (texto("txtClasif").isEmpty())
      aviso(u("RECUERDE:") + kDosSaltos +
            u("La clasificación es imprescindible en la transmisión telemática, debería cubrirlo.") + kDosSaltos);
    if (datos_.avisoEpigrafe && texto("txtEpi").trimmed().isEmpty())
      aviso(u("RECUERDE:") + kDosSaltos + u("El epígrafe es necesario para el calculo del gravamen, debería cubrirlo.") +
            kDosSaltos);
  }
  return true;
}

void frmRefer::GrabaDatosVehiculo() {
  if (!TnControl::ImportesCorrectos(this)) return;
  const QString matricula = TxtCod->text();
  if (matricula.isEmpty()) {
    TxtCod->setFocus();
    return;
  }
  if (!ValidaDatosVehiculo(QStringLiteral("txtMarca"), true)) return;
  const bool conClase = !cboClase->currentText().isEmpty();
  if (TieneTarjeta && (conClase || CmbAmbito->currentIndex() != -1) && !ValidaTarjeta()) return;

  db::Connection& bd = MMain::ConexionBDEmpresa();
  ModCtrl1::Sentencia s;
  try {
    // The row, its card and the registrations' expiry date in one
    // transaction: a failure leaves nothing written and the vehicle still new.
    db::Transaction t(bd);
    bd.lockNumbering(QStringLiteral("Referen"));
    if (Nuevo) {
      if (!bd.query(QStringLiteral("SELECT Ref_cod FROM Referen WHERE Ref_cod = ?"), {matricula})->eof()) {
        t.rollback();
        aviso(u("Ya existe un vehículo con código: ") + matricula);
        return;
      }
    }
    // Changed at another workstation since the window loaded it, or no longer
    // there under its plate (deleted, or given another plate).
    const auto cambiado = [&] {
      const bool existe = !bd.query(QStringLiteral("SELECT Ref_cod FROM Referen WHERE Ref_cod = ?"), {matricula})->eof();
      t.rollback();
      aviso(existe ? u("El vehículo ") + matricula +
                         u(" ha cambiado en otro puesto desde que se cargó: no se ha grabado. Vuelva a cargarlo.")
                   : u("El vehículo ") + matricula +
                         u(" ya no existe: se ha borrado o ha cambiado en otro puesto desde que se cargó (su "
                           "matrícula). No se ha grabado nada."));
    };
    if (!Nuevo && leeFila(QLatin1String(kFilaTarjeta), matricula) != tarjetaCargada_) {
      cambiado();
      return;
    }
    // a list whose stored code has no item keeps its column as stored
    QList<QComboBox*> apartadas;
    if (!Nuevo)
      for (const QString& n : sinEntrada_)
        if (auto* l = campo<QComboBox>(n.toLatin1().constData()); l && l->currentIndex() < 0) {
          apartadas << l;
          l->setProperty("DataField", QString());
        }
    // A stored vehicle through the record save: only what this window
    // changed since it loaded the row is written; a column saved at another
    // workstation meanwhile where this one changed it refuses the save.
    db::RecordSave r;
    if (Nuevo) {
      s = ModCtrl1::SentenciaGrabacion(this, objectName(), Nuevo, QStringLiteral("Referen"),
                                       {{QStringLiteral("ref_cod"), QStringLiteral("C"), matricula}},
                                       QStringLiteral("ref_cod = ?"), {matricula}, false);
    } else {
      const db::Record editada = ModCtrl1::RegistroGrabacion(
          this, objectName(), QStringLiteral("Referen"), {{QStringLiteral("ref_cod"), QStringLiteral("C"), matricula}},
          false);
      // The row as loaded: the values kept then, by the columns' names.
      db::Record leida;
      auto rs = bd.query(QLatin1String(kFilaVehiculo), {matricula});
      for (int i = 0; i < rs->fieldCount() && i < filaCargada_.size(); ++i)
        leida.emplace_back(rs->field(i).name, filaCargada_[i]);
      rs.reset();
      r = db::saveRecord(bd, {QStringLiteral("Referen"), QStringLiteral("ref_cod = ?"), {matricula}}, leida, editada);
    }
    for (QComboBox* l : apartadas) {
      for (const CampoRefer* c : vehiculos::CamposDe(datos_.variante))
        if (l->objectName() == QLatin1String(c->control)) l->setProperty("DataField", QString::fromLatin1(c->columna));
    }
    if (!Nuevo && r.outcome == db::RecordSave::Conflict) {
      t.rollback();
      aviso(db::textoModificadoPorOtro(u("El vehículo ") + matricula, db::captionsOf(r.conflicts, Titulos())));
      return;
    }
    if (!Nuevo && r.outcome == db::RecordSave::Missing) {
      cambiado();
      return;
    }
    if (Nuevo) bd.execute(s.sql, s.params);
    if (TieneTarjeta && conClase && CmbAmbito->currentIndex() != 0) GrabaTarjeta(matricula);
    const QDate cad = campo<TnControl::txtFec>("txtFEDR")->Value();
    if (cad.isValid() && cad.year() > 1900)
      bd.execute(QStringLiteral("UPDATE DocMat SET Mat_FCadITV = ? WHERE Mat_ref = ?"), {cad, matricula});
    t.commit();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, s.sql);
    return;
  }
  Nuevo = false;
  modificado_ = false;
  if (!property("Tag").toString().isEmpty()) {
    cierra();
  } else if (!Dato.isEmpty()) {
    if (MComVta::Ganchos().RefrescaExpediente) MComVta::Ganchos().RefrescaExpediente();
    cierra();
  } else {
    LimpiaVehiculo();
  }
}

std::vector<std::pair<QString, QString>> frmRefer::Titulos() const {
  std::vector<std::pair<QString, QString>> r;
  for (const CampoRefer* c : vehiculos::CamposDe(datos_.variante))
    r.emplace_back(QString::fromLatin1(c->columna), Mutilidades::TituloDe(campo(QString::fromLatin1(c->control))));
  return r;
}

// ---- transport card --------------------------------------------------------------------------------------

void frmRefer::CargaClases() {
  const QString actual = cboClase->currentText();
  cboClase->clear();
  auto rs = MMain::ConexionBDEmpresa().query(QStringLiteral(
      "SELECT DISTINCT VTar_Clase FROM VehTarj WHERE VTar_Clase IS NOT NULL ORDER BY VTar_Clase"));
  for (; !rs->eof(); rs->moveNext()) {
    const QString c = TorRCom::TextoNoNulo(rs->value(0)).trimmed();
    if (!c.isEmpty() && cboClase->findText(c) < 0) cboClase->addItem(c);
  }
  cboClase->setEditText(actual);
}

void frmRefer::CargaTarjeta(const QString& matricula) {
  auto rs = MMain::ConexionBDEmpresa().query(
      QStringLiteral("SELECT VTar_cod, VTar_Clase, VTar_Ambito, VTar_Numero, VTar_FExp, VTar_Jef, VTar_FPres, "
                     "VTar_FCom, VTar_FCad, VTar_VMes, VTar_VAño, VTar_FBaja, VTar_MBaja, VTar_Notas, VTar_TAmbito "
                     "FROM VehTarj WHERE VTar_cod = ?"),
      {matricula});
  if (rs->eof()) {
    limpiaTarjeta();
    return;
  }
  auto txt = [&](const char* c) { return TorRCom::TextoNoNulo(rs->value(QString::fromUtf8(c))).trimmed(); };
  auto fec = [&](TnControl::txtFec* f, const char* c) { f->setValue(fechaDe(rs->value(QString::fromUtf8(c)))); };
  cboClase->setEditText(txt("VTar_Clase"));
  txtNumero->setText(txt("VTar_Numero"));
  txtJefatura->setText(txt("VTar_Jef"));
  txtVisMes->setText(txt("VTar_VMes"));
  txtVisAno->setText(txt("VTar_VAño"));
  txtMBaja->setText(txt("VTar_MBaja"));
  fec(txtFExpe, "VTar_FExp");
  fec(txtFPres, "VTar_FPres");
  fec(txtFComp, "VTar_FCom");
  fec(txtFCad, "VTar_FCad");
  fec(txtFBaja, "VTar_FBaja");
  Txtnotas->setText(TorRCom::TextoNoNulo(rs->value("VTar_Notas")));
  const int ambito = TorRCom::NumeroNoNulo(rs->value("VTar_TAmbito")).toInt();
  CmbAmbito->setCurrentIndex(ambito >= 0 && ambito < CmbAmbito->count() ? ambito : -1);
}

bool frmRefer::ValidaTarjeta() {
  struct Paso {
    bool falla;
    const char* mensaje;
    QWidget* foco;
  };
  const Paso pasos[] = {
      {cboClase->currentText().isEmpty(), "Debe elegir una clase.", cboClase},
      {CmbAmbito->currentIndex() == 0, "Debe elegir un ambito.", CmbAmbito},
      {!txtFExpe->Value().isValid(), "Rellene la fecha de expedición.", txtFExpe},
      {txtJefatura->text().isEmpty(), "Rellene la Jefatura.", txtJefatura},
      {!txtFPres->Value().isValid(), "Rellene la fecha de Presentación.", txtFPres},
      {!txtFCad->Value().isValid(), "Rellene la fecha de Caducidad.", txtFCad},
  };
  for (const Paso& p : pasos) {
    if (!p.falla) continue;
    aviso(u(p.mensaje));
    if (SSTab1->currentIndex() != 2) SSTab1->setCurrentIndex(2);
    p.foco->setFocus();
    return false;
  }
  return true;
}

void frmRefer::GrabaTarjeta(const QString& matricula) {
  db::Connection& bd = MMain::ConexionBDEmpresa();
  // the existence test and the write under one lock of the card table
  bd.lockNumbering(QStringLiteral("VehTarj"));
  const bool existe =
      !bd.query(QStringLiteral("SELECT VTar_cod FROM VehTarj WHERE VTar_cod = ?"), {matricula})->eof();
  const int indice = CmbAmbito->currentIndex();
  auto entero = [](TnControl::txtNum* n) { return QVariant(qlonglong(n->Value())); };
  const db::Params valores = {cboClase->currentText(), txtNumero->text(),    fechaParam(txtFExpe),
                              txtJefatura->text(),     fechaParam(txtFPres), fechaParam(txtFComp),
                              fechaParam(txtFCad),     entero(txtVisMes),    entero(txtVisAno),
                              fechaParam(txtFBaja),    txtMBaja->text(),     Txtnotas->text(),
                              indice,                  vehiculos::NombreAmbito(indice)};
  const QString columnas[] = {"VTar_Clase", "VTar_Numero", "VTar_FExp",  "VTar_Jef",     "VTar_FPres",
                              "VTar_FCom",  "VTar_FCad",   "VTar_VMes",  "VTar_VAño",    "VTar_FBaja",
                              "VTar_MBaja", "VTar_Notas",  "VTar_TAmbito", "VTar_Ambito"};
  QStringList c;
  for (const QString& n : columnas) c << n;
  if (existe) {
    QStringList pares;
    for (const QString& n : c) pares << n + " = ?";
    db::Params p = valores;
    p << matricula;
    bd.execute("UPDATE VehTarj SET " + pares.join(',') + " WHERE VTar_cod = ?", p);
  } else {
    db::Params p;
    p << matricula;
    p += valores;
    QStringList marcas;
    for (int i = 0; i <= c.size(); ++i) marcas << QStringLiteral("?");
    bd.execute("INSERT INTO VehTarj (VTar_cod," + c.join(',') + ") VALUES (" + marcas.join(',') + ")", p);
  }
}

// ---- print -----------------------------------------------------------------------------------------------

void frmRefer::Imprimir() {
  const QString tabla = TablaFicha();
  const QString sql = vehiculos::SentenciaFichaItv(TxtCod->text());
  try {
    ModSQL::BorraTablaCadena(tabla, MMain::ConexionEmpresa);
    ModSQL::EjecutaCadena(db::createTableAs(tabla, sql), MMain::ConexionEmpresa, true);
  } catch (const db::Error&) {
    return;  // the error window has shown the statement
  }
  cierra();
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  // The window has closed: the preview is handed none (the window it was
  // opened over may be one the preview cannot treat, the main window).
  MICrystal::ImprimeInforme(tabla, MMain::ConexionBDEmpresa(), QStringLiteral("lFicITV.rpt"), true, nullptr);
}

// ---- openers ---------------------------------------------------------------------------------------------

QString frmRefer::AbreParaCrear(Variante v, const QString& matricula) {
  frmRefer w(v, QApplication::activeWindow());
  w.TxtCod->setText(matricula);
  w.setProperty("Tag", QStringLiteral("SoloUno"));
  w.exec();
  return w.property("Tag").toString();
}

void frmRefer::Abre(Variante v, const QString& dato) {
  frmRefer w(v, QApplication::activeWindow());
  w.Dato = dato;
  w.exec();
}

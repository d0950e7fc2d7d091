#include "invoicing/albaranes/FrmAlbaran1.h"
#include "foundation/TorRCom.h"
#include "db/Importes.h"

#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/albaranes/DialogosAlbaran.h"
#include "invoicing/albaranes/MenuAlbaran.h"
#include "invoicing/albaranes/frmEleForma.h"
#include "invoicing/masters/Frmbran.h"
#include "invoicing/masters/frmActPvPProv.h"
#include "invoicing/masters/frmGTFacAlb.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/tools/frmAlbAux.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/Frmduderea.h"
#include "invoicing/window/MenuDuderea.h"
#include "seam/MessageSeam.h"
#include "startup/FElegirEmpresaLogica.h"
#include "startup/Frmini1.h"
#include "ui/controls/PanelLateral.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/TablaTeclas.h"
#include "ui/dialogs/VentanaNoDisponible.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QApplication>
#include <cmath>
#include <QCloseEvent>
#include <QCheckBox>
#include <QGroupBox>
#include <QFrame>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using Albaranes::FrmAlbaran1Logica;

namespace {

// An amount as the program reads it, rounded by the one rounding (2,175
// shows "2,18" at two decimals, never its double's "2,17").
QString dinero(double v, int decimales = 2) { return db::importes::textoImporte(db::importes::decimal(v), decimales); }
// A number typed, read as every amount box reads it.
double valor(const TnControl::txtNum* caja) { return caja->Value(); }
QString numeroTexto(double v) {
  QString t = QString::number(v, 'g', 12);
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return t;
}

// Every open window of this class.
QList<FrmAlbaran1*> abiertas() {
  QList<FrmAlbaran1*> r;
  if (Frmini1* m = Frmini1::Instancia())
    for (QMdiSubWindow* s : m->Mdi()->subWindowList())
      if (auto* f = qobject_cast<FrmAlbaran1*>(s->widget())) r << f;
  return r;
}

// The window in front of the others with the keyboard: its frame shown and
// active in the main window, the main window raised. Again once the event
// that opened it is over, since the menu of the window it was opened from
// gives the focus back to that window when it closes, which would bring that
// one forward again.
void alFrente(FrmAlbaran1* w) {
  const QPointer<FrmAlbaran1> p(w);
  const auto trae = [p] {
    if (!p) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
    if (sub) {
      if (sub->isMinimized()) sub->showMaximized();
      else sub->show();
      if (QMdiArea* a = sub->mdiArea()) a->setActiveSubWindow(sub);
      sub->raise();
    } else {
      p->show();
      p->raise();
    }
    p->window()->raise();
    p->window()->activateWindow();
    if (p->TxtNAlb->isEnabled()) p->TxtNAlb->setFocus();
  };
  trae();
  QTimer::singleShot(0, p, trae);
}

bool abierta(const QString& nombre) {
  Frmini1* m = Frmini1::Instancia();
  if (!m) return false;
  for (QMdiSubWindow* s : m->Mdi()->subWindowList())
    if (s->widget() && s->widget()->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

FrmAlbaran1::FrmAlbaran1(const QString& tipo, const QString& tpAlb, QWidget* parent)
    : QWidget(parent), l_(tipo, tpAlb) {
  setObjectName(QStringLiteral("FrmAlbaran1"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Caption());
  construye();
  declaraTeclas();
  if (l_.Proveedor()) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
    setPalette(p);
  }
  l_.Salir = [this] {
    l_.LiberaReserva();
    l_.LimpiaAlbaran();
  };
  l_.OfrecePvp = [this](double p1, double p2, std::int32_t con, int tarifa, double nuevo) {
    frmActPvPProv f(this);
    f.Precio1 = p1;
    f.Precio2 = p2;
    f.Codcon = QString::number(con);
    f.TipoPVP = std::uint8_t(tarifa);
    f.NuevoPVP = nuevo;
    f.exec();
  };
  // Placeholders this workstation left when it stopped without leaving the
  // window are its to remove.
  l_.BorraReservasCaidas();
  l_.LimpiaAlbaran();
  Muestra();
}

QString FrmAlbaran1::Caption() const {
  return "Fichero de " + QString(l_.Tipo == QLatin1String("A") ? "Albaranes" : "Presupuestos") +
         (l_.Proveedor() ? " De Proveedores" : "") + ". [ Empresa: " + QString::number(MMain::CodEmpresa) + " - " +
         MMain::NomEmpresa.trimmed() + " ]";
}

FrmAlbaran1* FrmAlbaran1::Abre(const QString& tipo, const QString& tpAlb) {
  auto* w = new FrmAlbaran1(tipo, tpAlb);
  if (Frmini1* m = Frmini1::Instancia()) {
    QMdiSubWindow* sub = m->Mdi()->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
  } else {
    w->show();
  }
  alFrente(w);
  return w;
}

FrmAlbaran1* FrmAlbaran1::Trae(const QString& tipo, const QString& tpAlb) {
  const FrmAlbaran1Logica clase(tipo, tpAlb);
  for (FrmAlbaran1* f : abiertas())
    if (f->Tipo() == clase.Tipo && f->TpAlb() == clase.TpAlb) {
      alFrente(f);
      return f;
    }
  return Abre(tipo, tpAlb);
}

void FrmAlbaran1::construye() {
  auto* v = new QVBoxLayout(this);
  Barra = new QMenuBar(this);
  Barra->setObjectName("MenuAlbaran");
  QMap<QString, QMenu*> menus;
  for (const auto& en : Albaranes::EntradasMenuAlbaran(l_.Tipo, l_.TpAlb, MMain::InicioEmpresa, MMain::ImportaAlbaranes)) {
    QMenu* padre = menus.value(en.padre);
    const bool tieneHijos = [&] {
      for (const auto& o : Albaranes::EntradasMenuAlbaran(l_.Tipo, l_.TpAlb, MMain::InicioEmpresa, MMain::ImportaAlbaranes))
        if (o.padre == en.nombre) return true;
      return false;
    }();
    if (tieneHijos) {
      QMenu* m = padre ? padre->addMenu(en.caption) : Barra->addMenu(en.caption);
      m->setObjectName(en.nombre);
      menus.insert(en.nombre, m);
      continue;
    }
    QAction* a = padre ? padre->addAction(en.caption) : Barra->addAction(en.caption);
    a->setObjectName(en.nombre);
    a->setEnabled(Albaranes::MenuAlbaranHabilitado(en.nombre, l_.TpAlb, MMain::InicioEmpresa));
    connect(a, &QAction::triggered, this, [this, n = en.nombre, c = en.caption] { EjecutaMenu(n, c); });
  }
  v->setMenuBar(Barra);
  // Side bar of the most used entries, left of the note.
  auto* cuerpo = new QHBoxLayout;
  v->addLayout(cuerpo, 1);
  auto* frame2 = new QGroupBox(this);
  frame2->setObjectName("Frame2");
  // Its design width, grown with a desktop's larger font so that each link
  // reads whole.
  frame2->setMaximumWidth(int(std::lround(150 * ui::EscalaFuente(font()))));
  auto* lpic = new QVBoxLayout(frame2);
  lpic->setContentsMargins(2, 2, 2, 2);
  QList<ui::GrupoLateral> grupos;
  for (const Albaranes::GrupoLblMar& g : Albaranes::BarraLblMar(l_.TpAlb)) grupos.push_back({g.titulo, g.etiquetas});
  for (QLabel* lbl : ui::EtiquetasLaterales(frame2, lpic, grupos))
    if (lbl) {
      lbl->installEventFilter(this);
      LblMar.insert(lbl->property("indiceLblMar").toInt(), lbl);
    }
  lpic->addStretch();
  cuerpo->addWidget(frame2);
  auto* der = new QVBoxLayout;
  cuerpo->addLayout(der, 1);
  Lbltit = new QLabel(this);
  Lbltit->setObjectName("Lbltit");
  QFont f = Lbltit->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  Lbltit->setFont(f);
  TnToolG = new TnTool(this);
  TnToolG->setObjectName("TnToolG");
  TnToolG->setBot1Caption("Cabecera");
  TnToolG->setBot2Caption("Duderear");
  TnToolG->setBot3Caption("Entregas");
  TnToolG->setVisibleImp(true);
  TnToolG->setVisibleAnt(true);
  TnToolG->setVisibleSig(true);
  TnToolG->setVisibleBot1(true);
  TnToolG->setVisibleBot2(true);
  TnToolG->setVisibleBot3(true);
  TnToolG->setVisibleFil(false);
  // The toolbar beside the title where the screen has room for both beside
  // the side links, else (a large font) on a row of its own over the side
  // links and the note.
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Lbltit);
  arriba->addStretch();
  const int titulo = std::max(QFontMetrics(Lbltit->font()).horizontalAdvance(QStringLiteral("PRESUPUESTO")),
                              QFontMetrics(Lbltit->font()).horizontalAdvance(QStringLiteral("ALBARAN")));
  // (the frames of the main window and of this window, the margins)
  const int cabe = ui::AreaPantalla(this).width() - 48 - frame2->sizeHint().width();
  if (titulo + 12 + TnToolG->sizeHint().width() <= cabe)
    arriba->addWidget(TnToolG);
  else
    v->insertWidget(v->indexOf(cuerpo), TnToolG, 0, Qt::AlignLeft);
  der->addLayout(arriba);

  auto* cab = new QGridLayout;
  auto campo = [this](const QString& nombre, int ancho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nombre);
    if (ancho) e->setMaximumWidth(ancho);
    e->installEventFilter(this);
    return e;
  };
  TxtNAlb = campo("TxtNAlb", 90);
  TxtCrea = new QLabel(this);
  TxtCrea->setObjectName("TxtCrea");
  // The invoice window's date box: a date is typed whole ("20/06/2021",
  // "200621") and read as typed; a wrong one is told when the box is left.
  txtFecAlb = new TnControl::txtFec(this);
  txtFecAlb->setObjectName("txtFecAlb");
  txtFecAlb->setTextoayuda(QString::fromUtf8("Teclee la Fecha del Albarán."));
  txtFecAlb->setMaximumWidth(100);
  txtFecAlb->installEventFilter(this);
  txtDCli = campo("txtDCli", 90);
  txtNCli = campo("txtNCli", 0);
  txtNCli->setReadOnly(true);
  Txtser = campo("Txtser", 50);
  lblTitFact = new QLabel("Número", this);
  txtNumFac = campo("txtNumFac", 90);
  txtNumFac->setReadOnly(true);
  txtNumFac->setToolTip("Doble click: la duderea o el albarán");
  lbEstado = new QLabel(this);
  lbEstado->setObjectName("lbEstado");
  lbEstado->installEventFilter(this);
  lblEmpleado = new QLabel(this);
  lblMatricula = new QLabel(this);
  lblMatricula->installEventFilter(this);
  lblTipoVenta = new QLabel(this);
  LblImportacion = new QLabel(this);
  LblImportacion->setObjectName("LblImportacion");
  LblImportacion->installEventFilter(this);
  lblStock = new QLabel(this);
  lblStock->setObjectName("lblStock");
  LblModificado = new QLabel(this);
  LblModificado->setStyleSheet("color: red");
  cab->addWidget(new QLabel(" Número ", this), 0, 0);
  cab->addWidget(TxtNAlb, 0, 1);
  cab->addWidget(new QLabel("A crear:", this), 0, 2);
  cab->addWidget(TxtCrea, 0, 3);
  cab->addWidget(new QLabel("Fecha", this), 0, 4);
  cab->addWidget(txtFecAlb, 0, 5);
  cab->addWidget(new QLabel("Serie", this), 0, 6);
  cab->addWidget(Txtser, 0, 7);
  cab->addWidget(lbEstado, 0, 8);
  cab->addWidget(new QLabel(l_.Proveedor() ? "Proveedor" : "Cliente", this), 1, 0);
  cab->addWidget(txtDCli, 1, 1);
  cab->addWidget(txtNCli, 1, 2, 1, 4);
  cab->addWidget(lblTitFact, 1, 6);
  cab->addWidget(txtNumFac, 1, 7);
  cab->addWidget(lblEmpleado, 2, 0, 1, 2);
  cab->addWidget(lblMatricula, 2, 2, 1, 2);
  cab->addWidget(lblTipoVenta, 2, 4, 1, 3);
  cab->addWidget(lblStock, 2, 7, 1, 1);
  cab->addWidget(LblImportacion, 2, 8, 1, 1);
  cab->addWidget(LblModificado, 3, 0, 1, 9);
  LblImportacion->setVisible(l_.AlbaranCliente() && MMain::ImportaAlbaranes);
  if (LblImportacion->isVisible()) LblImportacion->setText(Albaranes::TextoImportacion(importacionActiva()));
  der->addLayout(cab);

  GAlb = new QTableWidget(0, 8, this);
  GAlb->setObjectName("GAlb");
  GAlb->setHorizontalHeaderLabels({"C.Co", "Descripción del concepto", "Uni.", "Precio", "Dt",
                                   MMain::EmpresaIgic ? "IGIC" : "Iva", "Recarg", "Total"});
  GAlb->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  GAlb->setSelectionBehavior(QAbstractItemView::SelectRows);
  GAlb->setSelectionMode(QAbstractItemView::SingleSelection);
  GAlb->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GAlb->installEventFilter(this);
  connect(GAlb, &QTableWidget::currentCellChanged, this, [this](int fila) {
    if (fila < 0 || fila >= int(l_.Lineas.size())) {
      lblStock->hide();
      return;
    }
    RutComu::TextoStock(l_.Lineas[std::size_t(fila)].con, lblStock, true);
  });
  GAlb->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GAlb, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (l_.txtEstado == QLatin1String("1")) return;
    QMenu Emer(this);
    Emer.setObjectName("Emer");
    const bool habil = TnToolL->isEnabled() && TnToolL->Enabled();
    Emer.addAction("Añadir", this, [this] { TnToolL->Pulsa(2); })->setEnabled(habil);
    Emer.addAction("Borrar", this, [this] { TnToolL->Pulsa(4); })->setEnabled(habil);
    Emer.addAction("Modificar", this, [this] { TnToolL->Pulsa(3); })->setEnabled(habil);
    Emer.addAction("Salir", this, &FrmAlbaran1::Salir);
    Emer.exec(GAlb->viewport()->mapToGlobal(p));
  });
  connect(GAlb, &QTableWidget::cellDoubleClicked, this, [this] { teclaRejilla(Qt::Key_Return, false); });
  der->addWidget(GAlb, 1);

  fradat = new QFrame(this);
  fradat->setObjectName("fradat");
  fradat->setFrameShape(QFrame::StyledPanel);
  auto* lf = new QGridLayout(fradat);
  auto cl = [this](const QString& n, int ancho) {
    auto* e = new QLineEdit(fradat);
    e->setObjectName(n);
    if (ancho) e->setMaximumWidth(ancho);
    e->installEventFilter(this);
    return e;
  };
  Txtcon = cl("Txtcon", 70);
  Txtcon->setToolTip("Cód.concepto. [En Blanco]-> Elegir.  [0]-> Comentario ó Concep.Inexistente. [F2]-> Código a Crear.");
  Txtdes = cl("Txtdes", 0);
  // The amounts of the line: number boxes at the decimals of the invoice
  // window's line editor.
  auto cn = [this](const QString& n, int ancho, int decimales) {
    auto* e = new TnControl::txtNum(fradat);
    e->setObjectName(n);
    e->setMaximumWidth(ancho);
    e->setDecimales(decimales);
    e->setNegativos(true);
    e->installEventFilter(this);
    return e;
  };
  const int d = MMain::DecimalesEmpresa > 2 ? MMain::DecimalesEmpresa : 2;
  Txtuds = cn("Txtuds", 70, 2);
  txtBas = cn("txtBas", 90, d);
  txtDto = cn("txtDto", 50, 3);
  txtIva = cn("txtIva", 50, 2);
  txtRec = cn("txtRec", 70, d);
  Txttli = cn("Txttli", 90, d);
  Txttli->setReadOnly(true);
  int c = 0;
  for (auto [t, e] : std::initializer_list<std::pair<const char*, QLineEdit*>>{
           {"Concepto", Txtcon}, {"Descripción", Txtdes}, {"Uds.", Txtuds}, {"Precio", txtBas},
           {"Dto.", txtDto}, {MMain::EmpresaIgic ? "IGIC" : "IVA", txtIva}, {"Recargo", txtRec}, {"Total", Txttli}}) {
    lf->addWidget(new QLabel(QString::fromUtf8(t), fradat), 0, c);
    lf->addWidget(e, 1, c++);
  }
  txtDescrip = new QPlainTextEdit(fradat);
  txtDescrip->setObjectName("txtDescrip");
  txtDescrip->setMaximumHeight(70);
  txtDescrip->hide();
  txtDescrip->installEventFilter(this);
  // A "+" typed first widens the concept for a name, as every line editor's.
  connect(Txtcon, &QLineEdit::textEdited, this, &FrmAlbaran1::medidaConcepto);
  lblPrecios = new QLabel(fradat);
  lf->addWidget(txtDescrip, 2, 0, 1, c);
  lf->addWidget(lblPrecios, 3, 0, 1, c);
  der->addWidget(fradat);

  FraNot = new QGroupBox(this);
  FraNot->setObjectName("FraNot");
  auto* ln = new QHBoxLayout(FraNot);
  Txtnotas = new QPlainTextEdit(FraNot);
  Txtnotas->setObjectName("Txtnotas");
  Txtnotas->setMaximumHeight(60);
  Txtnotas->installEventFilter(this);
  chkVerNotas = new QCheckBox("Ver Notas Cliente (Alt + N)", FraNot);
  chkVerNotas->setObjectName("chkVerNotas");
  ln->addWidget(Txtnotas, 1);
  ln->addWidget(chkVerNotas);
  connect(chkVerNotas, &QCheckBox::clicked, this, [this](bool marcado) {
    Lee();
    l_.VerNotasCliente(marcado);
    Muestra();
    if (!marcado) (l_.NumeroHabilitado ? static_cast<QWidget*>(TxtNAlb) : GAlb)->setFocus();
  });
  der->addWidget(FraNot);
  // Earlier prices of the concept for the party, in place of the notes while a
  // line is entered.
  GPVP = new QTableWidget(0, 6, this);
  GPVP->setObjectName("GPVP");
  GPVP->setHorizontalHeaderLabels({QString::fromUtf8("Albarán"), "Fecha", QString::fromUtf8("Descripción"), "Uds.",
                                   "Precio", "Dto."});
  GPVP->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  GPVP->setSelectionBehavior(QAbstractItemView::SelectRows);
  GPVP->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GPVP->setFocusPolicy(Qt::NoFocus);
  GPVP->setMaximumHeight(110);
  GPVP->hide();
  der->addWidget(GPVP);

  auto* pie = new QHBoxLayout;
  TnToolL = new TnTool(this);
  TnToolL->setObjectName("TnToolL");
  TnToolL->setVisibleBot1(false);
  TnToolL->setVisibleBot2(false);
  TnToolL->setVisibleBot3(false);
  TnToolL->setVisibleFil(false);
  TnToolL->setVisibleImp(false);
  TnToolL->setVisibleAnt(false);
  TnToolL->setVisibleSig(false);
  pie->addWidget(TnToolL);
  cmdCobrar = new QPushButton("<F12> Cobrar", this);
  cmdCobrar->setObjectName("cmdCobrar");
  pie->addWidget(cmdCobrar);
  auto* tot = new QGridLayout;
  int k = 0;
  for (auto [t, lab] : std::initializer_list<std::pair<const char*, QLabel**>>{
           {"Base", &Lblsbases}, {"Descuento", &Lbldescuen}, {MMain::EmpresaIgic ? "IGIC" : "IVA ", &lblIva},
           {"Recargo", &Lbltrec}, {"Suplidos", &lblSuplid}, {"Total albarán", &Lbltot}, {"Entregas", &lblEnt},
           {"Total a pagar", &LbltotAlb}}) {
    tot->addWidget(new QLabel(QString::fromUtf8(t), this), 0, k);
    *lab = new QLabel(this);
    (*lab)->setAlignment(Qt::AlignRight);
    (*lab)->setFrameShape(QFrame::Panel);
    (*lab)->setMinimumWidth(70);
    tot->addWidget(*lab, 1, k++);
  }
  // The lines' toolbar whole with the collection beside it, the totals on a
  // row of their own under them: side by side they do not fit the window's
  // width at a desktop's font.
  pie->addStretch(1);
  der->addLayout(pie);
  der->addLayout(tot);
  tnAyu = new QLabel(this);
  tnAyu->setObjectName("tnAyu");
  tnAyu->setFrameShape(QFrame::Panel);
  tnAyu->setFrameShadow(QFrame::Sunken);
  v->addWidget(tnAyu);

  connect(TnToolG, &TnTool::BotAna, this, &FrmAlbaran1::NuevoAlbaran);
  connect(TnToolG, &TnTool::BotSal, this, &FrmAlbaran1::Salir);
  connect(TnToolG, &TnTool::BotImp, this, &FrmAlbaran1::Imprime);
  connect(TnToolG, &TnTool::BotGra, this, &FrmAlbaran1::EnterSerie);
  connect(TnToolG, &TnTool::BotBor, this, [this] {
    Lee();
    if (l_.TxtNAlb == 0) {
      // No note on screen: the deletion of a range of this window's kind.
      FrmbranVentana::Abre(l_.TablaCab, l_.Tipo, this);
      l_.LimpiaAlbaran();
      Muestra();
      TxtNAlb->setFocus();
      return;
    }
    if (seam::message("Desea borrar el albarán", 4 + 64) != seam::Yes) return;
    l_.BorraAlbaran();
    l_.LimpiaAlbaran();
    Muestra();
    TxtNAlb->setFocus();
  });
  auto navega = [this](bool adelante) {
    Lee();
    const std::int32_t n = l_.Navega(adelante);
    if (n != 0) MuestraAlb(n);
  };
  connect(TnToolG, &TnTool::BotAnt, this, [navega] { navega(false); });
  connect(TnToolG, &TnTool::BotSig, this, [navega] { navega(true); });
  connect(TnToolG, &TnTool::BotBot1, this, [this] {
    txtFecAlb->setEnabled(true);
    Txtser->setEnabled(true);
    cmdCobrar->setEnabled(false);
    TnToolG->HabiManual(false, false, false, false, false, false, false, false, false, false, true, true);
    txtFecAlb->setFocus();
  });
  connect(TnToolG, &TnTool::BotBot2, this, &FrmAlbaran1::Duderear);
  connect(TnToolG, &TnTool::BotBot3, this, [this] {
    if (!TnControl::ImportesCorrectos(this)) return;
    Lee();
    l_.VerEntregas();
    Muestra();
  });
  connect(TnToolL, &TnTool::BotAna, this, [this] {
    l_.EditaLinea("A");
    Muestra();
    Txtcon->setFocus();
  });
  connect(TnToolL, &TnTool::BotMod, this, [this] {
    l_.fila = GAlb->currentRow();
    l_.EditaLinea("M");
    Muestra();
    Txtdes->setFocus();
  });
  connect(TnToolL, &TnTool::BotGra, this, &FrmAlbaran1::GrabaLinea);
  connect(TnToolL, &TnTool::BotBor, this, [this] {
    l_.fila = GAlb->currentRow();
    l_.BorraLinea();
    Muestra();
  });
  connect(TnToolL, &TnTool::BotSal, this, &FrmAlbaran1::Salir);
  connect(cmdCobrar, &QPushButton::clicked, this, &FrmAlbaran1::Cobrar);
}

void FrmAlbaran1::Muestra() {
  const FrmAlbaran1Logica& l = l_;
  setWindowTitle(Caption());
  Lbltit->setText(l.Tipo == QLatin1String("A") ? "ALBARAN" : "PRESUPUESTO");
  TxtNAlb->setText(l.TxtNAlb ? QString::number(l.TxtNAlb) : QString());
  TxtNAlb->setEnabled(l.NumeroHabilitado);
  TxtCrea->setText(QString::number(l.TxtCrea));
  txtFecAlb->setValue(l.txtFecAlb);
  txtDCli->setText(l.txtDCli);
  txtNCli->setText(l.txtNCli);
  Txtser->setText(l.Txtser);
  txtNumFac->setText(l.txtNumFac ? QString::number(l.txtNumFac) : QStringLiteral("0"));
  lbEstado->setText(l.lbEstado);
  lblTitFact->setText(l.lblTitFact);
  lblEmpleado->setText(l.lblEmpleado);
  lblMatricula->setText(l.lblMatricula);
  lblMatricula->setVisible(!l.lblMatricula.isEmpty());
  lblTipoVenta->setText(l.lblTipoVenta);
  lblTipoVenta->setVisible(!l.txtTVenta.trimmed().isEmpty());
  LblModificado->setText(l.LblModificado);
  LblModificado->setVisible(!l.LblModificado.isEmpty());
  const bool nueva = !l.NumeroHabilitado && l.ReservaPropia;
  const bool editable = l.NumeroHabilitado || nueva || l.AlbaranNuevo;
  txtFecAlb->setEnabled(editable);
  txtDCli->setEnabled(!l.NumeroHabilitado && (nueva || l.AlbaranNuevo));
  Txtser->setEnabled(!l.NumeroHabilitado && (nueva || l.AlbaranNuevo));
  muestraLineas();
  cmdCobrar->setVisible(l.AlbaranCliente());
  cmdCobrar->setEnabled(l.CobroHabilitado() && !l.editor.abierto);
  fradat->setVisible(l.editor.abierto);
  FraNot->setTitle(l.CaptionNotas());
  chkVerNotas->setChecked(l.chkVerNotas);
  if (Txtnotas->toPlainText() != l.Txtnotas) Txtnotas->setPlainText(l.Txtnotas);
  Txtnotas->setEnabled(!l.NumeroHabilitado || l.chkVerNotas);
  GAlb->setEnabled(!l.editor.abierto);
  muestraPrecios();
  const bool abierta = l.txtEstado == QLatin1String("0");
  if (l.NumeroHabilitado) {
    TnToolG->HabiManual(true, false, true, false, false, false, false, false, false, false, false, true);
    TnToolL->setEnabledBarra(false);
  } else if (l.editor.abierto || nueva || l.AlbaranNuevo) {
    TnToolG->HabiManual(false, false, false, false, false, false, false, false, false, false,
                        nueva || l.AlbaranNuevo, true);
    TnToolL->setEnabledBarra(l.editor.abierto);
    if (l.editor.abierto) TnToolL->Habilita(false, l.Lineas.empty(), l.editor.anadiendo);
  } else {
    TnToolG->HabiManual(false, false, abierta, false, true, true, true, abierta, abierta && !l.Proveedor(),
                        l.AlbaranCliente(), false, true);
    TnToolL->setEnabledBarra(!l.LineasBloqueadas);
    if (l.LineasBloqueadas)
      TnToolL->HabiManual(false, false, false, false, false, false, false, false, false, false, false, false);
    else
      TnToolL->Habilita(true, l.Lineas.empty());
  }
  muestraLinea();
}

void FrmAlbaran1::muestraLineas() {
  const FrmAlbaran1Logica& l = l_;
  const int dec = MMain::DecimalesEmpresa > 2 ? MMain::DecimalesEmpresa : 2;
  GAlb->setRowCount(int(l.Lineas.size()));
  for (int i = 0; i < int(l.Lineas.size()); ++i) {
    const Albaranes::Linea& x = l.Lineas[std::size_t(i)];
    const QStringList celdas = {x.con ? QString::number(x.con) : QString(), x.des, dinero(x.can, dec),
                                dinero(x.bas, dec), numeroTexto(x.dto), numeroTexto(x.iva), dinero(x.rec, dec),
                                dinero(x.tli, dec)};
    for (int c = 0; c < 8; ++c) {
      auto* it = new QTableWidgetItem(celdas[c]);
      if (c != 1) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GAlb->setItem(i, c, it);
    }
  }
  if (l.fila >= 0 && l.fila < GAlb->rowCount()) GAlb->selectRow(l.fila);
  const Albaranes::Totales& t = l.totales;
  Lblsbases->setText(dinero(t.bases));
  Lbldescuen->setText(dinero(t.descuentos));
  lblIva->setText(dinero(t.iva));
  Lbltrec->setText(dinero(t.recargo));
  lblSuplid->setText(dinero(t.suplidos));
  Lbltot->setText(dinero(t.total));
  lblEnt->setText(dinero(t.entregas));
  LbltotAlb->setText(dinero(t.aPagar));
  anotaLineas();
}

void FrmAlbaran1::anotaLineas() {
  try {
    lineasMostradas_ = l_.HuellaLineas();
  } catch (const db::Error&) {
    lineasMostradas_.clear();  // read again at the next look
  }
}

void FrmAlbaran1::compruebaLineas() {
  try {
    const QString ahora = l_.HuellaLineas();
    if (!lineasMostradas_.isEmpty() && !ahora.isEmpty() && ahora != lineasMostradas_ &&
        ahora.section(u'|', 0, 0) == lineasMostradas_.section(u'|', 0, 0)) {
      l_.ReleeLineas();
      muestraLineas();
      return;
    }
    lineasMostradas_ = ahora;
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
  }
}

bool FrmAlbaran1::event(QEvent* e) {
  // (The window's frame, a sub-window of the main window, hands it on when
  // the main window comes to the front.)
  if (e->type() == QEvent::WindowActivate) compruebaLineas();
  return QWidget::event(e);
}

void FrmAlbaran1::muestraLinea() {
  const Albaranes::Linea& x = l_.linea;
  Txtcon->setText(x.con || l_.editor.abierto ? QString::number(x.con) : QString());
  Txtdes->setText(x.des);
  Txtuds->setText(numeroTexto(x.can));
  txtBas->setText(numeroTexto(x.bas));
  txtDto->setText(numeroTexto(x.dto));
  txtIva->setText(numeroTexto(x.iva));
  txtRec->setText(numeroTexto(x.rec));
  Txttli->setText(numeroTexto(x.tli));
  Txtcon->setEnabled(l_.editor.anadiendo);
  txtDescrip->setPlainText(l_.txtDescrip);
  txtDescrip->setVisible(!l_.txtDescrip.isEmpty());
  lblPrecios->setText(l_.lblPrecios);
}

void FrmAlbaran1::muestraPrecios() {
  const int dec = MMain::DecimalesEmpresa > 2 ? MMain::DecimalesEmpresa : 2;
  const auto& v = l_.UltimosPrecios;
  GPVP->setRowCount(int(v.size()));
  for (int i = 0; i < int(v.size()); ++i) {
    const auto& p = v[std::size_t(i)];
    const QStringList celdas = {QString::number(p.alb), p.fec.toString("dd/MM/yyyy"), p.des, dinero(p.can, dec),
                                dinero(p.bas, dec), numeroTexto(p.dto)};
    for (int c = 0; c < 6; ++c) {
      auto* it = new QTableWidgetItem(celdas[c]);
      if (c != 2) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GPVP->setItem(i, c, it);
    }
  }
  const bool ver = l_.VerPrecios && l_.editor.abierto;
  GPVP->setVisible(ver);
  FraNot->setVisible(!ver);
}

void FrmAlbaran1::Lee() {
  l_.TxtNAlb = TxtNAlb->text().trimmed().toInt();
  l_.txtFecAlb = txtFecAlb->Value();
  l_.txtDCli = txtDCli->text();
  l_.Txtser = Txtser->text().trimmed();
  if (l_.editor.abierto) leeLinea();
}

void FrmAlbaran1::leeLinea() {
  Albaranes::Linea& x = l_.linea;
  x.con = Txtcon->text().trimmed().toInt();
  x.des = Txtdes->text();
  x.can = valor(Txtuds);
  x.bas = valor(txtBas);
  x.dto = valor(txtDto);
  x.iva = valor(txtIva);
  x.rec = valor(txtRec);
  l_.txtDescrip = txtDescrip->isVisible() ? txtDescrip->toPlainText() : QString();
}

void FrmAlbaran1::EjecutaMenu(const QString& nombre, const QString& caption) {
  if (nombre == QLatin1String("mnusalir")) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close(); else close();
    return;
  }
  if (nombre == QLatin1String("mnuConfiguracion")) {
    ActivaImportacion(true);
    return;
  }
  if (nombre == QLatin1String("Mnuaycon")) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (nombre == QLatin1String("mnuAct")) {
    const auto& a = Duderea::AperturasMenu().ActualizaBaseDatos;
    if (a) a(MMain::CodEmpresa);
    seam::message(QString::fromUtf8("Actualización terminada."), 64);
    return;
  }
  const Albaranes::DestinoMenu d = Albaranes::DestinoMenuAlbaran(nombre, l_.Tipo, l_.TpAlb);
  if (d.ventana == QLatin1String("frmGTFacAlb")) {
    bool duderea = true;
    for (const auto& [k, v] : d.propiedades)
      if (k == QLatin1String("Duderea")) duderea = v.toBool();
    frmGTFacAlb::Abre(l_.Tipo, duderea, this);
    ActCabeceraAlb();
    return;
  }
  if (d.ventana == QLatin1String("FrmImpAlb")) {
    FrmImpAlb::Abre(l_.Tipo, l_.TpAlb, MMain::TipoAlbaran);
    return;
  }
  if (d.ventana == QLatin1String("FrmAlbaran1")) {
    // This window's own entries for another kind: always a new window.
    QString tipo, tpAlb;
    for (const auto& [k, v] : d.propiedades) {
      if (k == QLatin1String("Tipo")) tipo = v.toString();
      if (k == QLatin1String("TpAlb")) tpAlb = v.toString();
    }
    Abre(tipo, tpAlb);
    return;
  }
  abreDestino(d, nombre, caption);
}

void FrmAlbaran1::abreDestino(const Albaranes::DestinoMenu& d, const QString& nombre, const QString& caption) {
  const auto& r = Duderea::AperturasMenu().Registradas;
  if (!d.ventana.isEmpty() && r.contains(d.ventana) && r.value(d.ventana)) {
    r.value(d.ventana)(d.propiedades, d.modal);
    return;
  }
  QString t = caption;
  t.remove(QLatin1Char('&'));
  ui::VentanaNoDisponible(t.trimmed(), d.ventana.isEmpty() ? nombre : d.ventana);
}

void FrmAlbaran1::PulsaLblMar(int indice) {
  Lee();
  const bool fijada = !txtDCli->isEnabled() && !txtDCli->text().trimmed().isEmpty();
  const Albaranes::DestinoMenu d =
      Albaranes::DestinoLblMar(indice, l_.Tipo, l_.TpAlb, MMain::InicioEmpresa, fijada, txtDCli->text().trimmed().toInt());
  QLabel* lbl = LblMar.value(indice);
  abreDestino(d, "LblMar_" + QString::number(indice), lbl ? lbl->text() : QString());
  if (indice == 1 && fijada) {
    if (GAlb->isEnabled())
      GAlb->setFocus();
    else if (txtDCli->isEnabled())
      txtDCli->setFocus();
  }
}

void FrmAlbaran1::AlbaranesCliente() {
  const auto& busca = Duderea::AperturasDuderea().BuscaCliente;
  const std::int32_t cli = busca ? busca(false).trimmed().toInt() : 0;
  if (cli == 0) {
    TxtNAlb->clear();
    TxtNAlb->setFocus();
    return;
  }
  ComunF::AbreElegir(TxtNAlb, l_.SqlListaAlbaranes(cli), MMain::ConexionEmpresa, QString::fromUtf8("Selección de Albaranes"),
                     QStringLiteral("D,D,I,D,"));
  if (TxtNAlb->text().trimmed().toInt() == 0) {
    TxtNAlb->setText(QStringLiteral("0"));
    TxtNAlb->setFocus();
    return;
  }
  EnterNumero();
}

void FrmAlbaran1::EnlaceDuderea() {
  if (l_.txtNumFac <= 0) return;
  QWidget* cerrar = parentWidget() ? parentWidget() : this;
  if (l_.txtEstado == QLatin1String("1")) {
    const bool estaba = Frmduderea::Instancia() != nullptr;
    const int ejer = l_.txtEjerFac != 0 ? l_.txtEjerFac : l_.txtFecAlb.year();
    if (Frmduderea* f = Frmduderea::Abre()) f->MuestraFact(l_.txtNumFac, l_.Txtser, std::int16_t(ejer));
    if (estaba) cerrar->close();
    return;
  }
  const std::int32_t n = l_.txtNumFac;
  FrmAlbaran1* w = Abre(QStringLiteral("A"), QStringLiteral("C"));
  w->MuestraAlb(n);
  cerrar->close();
}

bool FrmAlbaran1::importacionActiva() const {
  Frmini1* m = Frmini1::Instancia();
  return m && m->tImpAlb() && m->tImpAlb()->isActive();
}

void FrmAlbaran1::ActivaImportacion(bool forzado) {
  bool activa = importacionActiva();
  LblImportacion->setText(Albaranes::ActivaImportacion(forzado, activa));
  if (Frmini1* m = Frmini1::Instancia(); m && m->tImpAlb()) {
    if (activa) m->tImpAlb()->start(60000); else m->tImpAlb()->stop();
  }
}

void FrmAlbaran1::NAlbCrear() {
  l_.NAlbCrear();
  TxtCrea->setText(QString::number(l_.TxtCrea));
}

void FrmAlbaran1::ActCabeceraAlb() {
  l_.ActCabeceraAlb();
  Muestra();
}

void FrmAlbaran1::MuestraAlb(std::int32_t numero) {
  if (!l_.NumeroHabilitado) Salir();
  TxtNAlb->setText(QString::number(numero));
  EnterNumero();
}

void FrmAlbaran1::EnterNumero() {
  Lee();
  if (l_.TxtNAlb == 0) {
    ComunF::AbreElegir(TxtNAlb, l_.SqlListaAlbaranes(0), MMain::ConexionEmpresa,
                       "Selección de " + QString(l_.Tipo == QLatin1String("A") ? "Albaranes" : "Presupuestos"),
                       QStringLiteral("D,I"));
    l_.TxtNAlb = TxtNAlb->text().trimmed().toInt();
    if (l_.TxtNAlb == 0) {
      TxtNAlb->setText(QStringLiteral("0"));
      return;
    }
  }
  l_.CargaAlbaran();
  Muestra();
  if (l_.ReservaPropia)
    txtFecAlb->setFocus();
  else
    GAlb->setFocus();
}

void FrmAlbaran1::NuevoAlbaran() {
  l_.LimpiaAlbaran();
  l_.NuevoAlbaran();
  Muestra();
  txtFecAlb->setFocus();
}

void FrmAlbaran1::EnterCliente() {
  QString codigo = txtDCli->text().trimmed();
  if (!(codigo.size() > 6 && !codigo.isEmpty() && codigo.toLongLong() != 0)) {
    const QString r = l_.Proveedor() ? ComunF::EligeProveedor(codigo, txtDCli, true, {}, {}, false)
                                     : ComunF::EligeCliente(codigo, txtDCli, true, {}, {}, false,
                                                            QStringLiteral("IsNull(Cli_Baja,'')<>'S'"));
    txtDCli->setText(r == QLatin1String("-1") ? QString() : r);
  }
  Lee();
  if (!l_.ValidaCabecera(1, false)) {
    txtDCli->setText(l_.txtDCli);
    txtDCli->setFocus();
    return;
  }
  l_.CargaDatosCliente(true);
  Muestra();
  Txtser->setFocus();
}

void FrmAlbaran1::EnterFecha() {
  // A text that is no date is told as such, not as a date of another year.
  if (!txtFecAlb->ValidarSalida()) return;
  Lee();
  if (l_.ValidaCabecera(2, false)) txtDCli->isEnabled() ? txtDCli->setFocus() : Txtser->setFocus();
}

void FrmAlbaran1::EnterSerie() {
  QString codigo = Txtser->text().trimmed();
  Txtser->setText(ComunF::EligeSerie(codigo, Txtser, MMain::Ejercicio, false));
  Lee();
  const bool nueva = l_.AlbaranNuevo || l_.ReservaPropia;
  if (l_.GrabaSerie()) {
    if (MMain::DatosAuxAlbaran && nueva)
      l_.PideMatricula([this](const QString& m) { return frmPedMatriculaAlb::Pide(l_.TxtNAlb, l_.Tipo, m, this); });
    Muestra();
    Txtcon->setFocus();
  } else {
    Muestra();
  }
}

void FrmAlbaran1::EnterConcepto() {
  Lee();
  if (Txtcon->text().trimmed().isEmpty() || Txtcon->text().trimmed().toInt() != 0) {
    const QString modo = l_.Tipo == QLatin1String("A") && !FrmAlbaran1Logica::ArticulosStock().isEmpty() ? QStringLiteral("K")
                                                                                          : QString();
    const QString c = ComunF::EligeConcepto(Txtcon, true, true, modo, modo.isEmpty());
    if (c.isEmpty()) return;
    Txtcon->setText(c);
  }
  if (!l_.BuscaConcepto(Txtcon->text().trimmed().toInt(), false)) {
    Txtcon->setFocus();
    return;
  }
  l_.MuestraUltimosPrecios(l_.linea.con, txtDCli->text().trimmed().toInt(), l_.TxtNAlb);
  RutComu::TextoStock(l_.linea.con, lblStock, true);
  muestraLinea();
  muestraPrecios();
  switch (l_.CampoTrasConcepto()) {
    case LineasDocumento::CampoTrasConcepto::CajaTexto: txtDescrip->setFocus(); break;
    case LineasDocumento::CampoTrasConcepto::Descripcion: Txtdes->setFocus(); break;
    default: Txtuds->setFocus(); break;
  }
}

void FrmAlbaran1::EnterIva() {
  Lee();
  if (!l_.EntraIva()) return;
  muestraLinea();
  txtRec->setFocus();
}

void FrmAlbaran1::GrabaLinea() {
  Lee();
  if (!l_.GrabaLinea()) {
    txtIva->setFocus();
    return;
  }
  Muestra();
  if (l_.editor.abierto) Txtcon->setFocus(); else GAlb->setFocus();
}

void FrmAlbaran1::Salir() {
  LblModificado->hide();
  Lee();
  if (l_.NumeroHabilitado) {
    bool solo = !abierta(QStringLiteral("frmduderea"));
    for (FrmAlbaran1* f : abiertas())
      if (f != this && (f->Tipo() != Tipo() || f->TpAlb() != TpAlb())) solo = false;
    if (solo && seam::message(QString::fromUtf8("¿ Desea salir de la empresa actual ?"), 4 + 32) != seam::Yes) {
      TxtNAlb->setFocus();
      return;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
      sub->close();
    else
      close();
    return;
  }
  if (l_.editor.abierto) {
    l_.EditaLinea("B");
    Muestra();
    GAlb->setFocus();
    return;
  }
  l_.LiberaReserva();
  l_.LimpiaAlbaran();
  Muestra();
  TxtNAlb->setFocus();
}

void FrmAlbaran1::Duderear() {
  Lee();
  frmGFacAlb d(l_.Txtser, l_.Tipo, this);
  d.exec();
  if (!d.Logica().Tag.isEmpty()) {
    GAlb->setFocus();
    return;
  }
  l_.Duderear(d.Logica().TxtNfac, d.Logica().txtFecAlb, d.Logica().chkImpFac, tnAyu);
  Muestra();
}

void FrmAlbaran1::Imprime() {
  Lee();
  l_.ImprimeAlbaran(true, [this](const QString& forma) { return frmEleForma::Elige(forma, this); });
  GAlb->setFocus();
}

void FrmAlbaran1::Cobrar() {
  if (!TnControl::ImportesCorrectos(this)) return;
  Lee();
  if (!l_.CobroHabilitado()) return;
  l_.CobraAlbaran();
  Muestra();
}

bool FrmAlbaran1::eventFilter(QObject* o, QEvent* e) {
  if (o == txtDCli && e->type() == QEvent::FocusIn && l_.Proveedor() && l_.Tipo == QLatin1String("A") &&
      TxtNAlb->text().trimmed() == QLatin1String("1") && txtDCli->isEnabled()) {
    // Supplier note 1 belongs to the stock supplier.
    txtDCli->setText(QStringLiteral("1"));
    QMetaObject::invokeMethod(this, [this] {
      EnterCliente();
      txtDCli->setEnabled(false);
    }, Qt::QueuedConnection);
  }
  if (e->type() == QEvent::MouseButtonRelease && o->property("indiceLblMar").isValid()) {
    PulsaLblMar(o->property("indiceLblMar").toInt());
    return true;
  }
  if (o == LblImportacion && e->type() == QEvent::MouseButtonDblClick) {
    ActivaImportacion(false);
    return true;
  }
  if (o == txtNumFac && e->type() == QEvent::MouseButtonDblClick) {
    EnlaceDuderea();
    return true;
  }
  if (e->type() == QEvent::MouseButtonDblClick) {
    if (o == lbEstado) {
      if (!TnControl::ImportesCorrectos(this)) return true;
      Lee();
      l_.CambiaEstadoPresupuesto();
      Muestra();
      return true;
    }
    if (o == lblMatricula && l_.txtNumFac == 0) {
      l_.PideMatricula([this](const QString& m) { return frmPedMatriculaAlb::Pide(l_.TxtNAlb, l_.Tipo, m, this); });
      Muestra();
      return true;
    }
  }
  if (o == GAlb && e->type() == QEvent::FocusIn)
    tnAyu->setText(QString::fromUtf8("Modificar: Pulse [ENTER] ó Doble Click. Añadir: Pulse [INSERT] ó Botón Añadir. "
                                     "Menú con Opciones botón Drcho del Ratón"));
  if (o == Txtnotas && e->type() == QEvent::FocusIn) {
    Txtnotas->setStyleSheet("background-color: #C0FFFF");
    l_.Txtnotas = Txtnotas->toPlainText();
    l_.EntraNotas();
  }
  if (o == Txtnotas && e->type() == QEvent::FocusOut) {
    Txtnotas->setStyleSheet(QString());
    l_.Txtnotas = Txtnotas->toPlainText();
    l_.SaleNotas();
  }
  if (e->type() == QEvent::FocusIn && l_.editor.abierto && fradat->isAncestorOf(qobject_cast<QWidget*>(o))) {
    // Only when the user moves into a field, not when the window gets the
    // focus back from a message or a popup.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) entraCampo(o);
  }
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (o == txtDescrip) {
    switch (LineasDocumento::TeclaEnCajaTexto(k->key(), k->text())) {
      case LineasDocumento::TeclaCaja::Rechazada: return true;
      case LineasDocumento::TeclaCaja::Sigue: Txtuds->setFocus(); return true;
      case LineasDocumento::TeclaCaja::Escribe: return QWidget::eventFilter(o, e);
    }
  }
  if (o == TxtNAlb && enter) return EnterNumero(), true;
  if (o == TxtNAlb && k->key() == Qt::Key_F2) return NuevoAlbaran(), true;
  if (o == TxtNAlb && k->key() == Qt::Key_F5) return AlbaranesCliente(), true;
  if (o == txtDCli && enter) return EnterCliente(), true;
  if (o == txtFecAlb && enter) return EnterFecha(), true;
  if (o == Txtser && enter) return EnterSerie(), true;
  if (o == Txtcon && enter) return EnterConcepto(), true;
  if (o == txtIva && enter) return EnterIva(), true;
  if ((o == txtRec) && enter) return GrabaLinea(), true;
  if (o == Txtdes && k->key() == Qt::Key_F4) {
    txtDescrip->setPlainText(Txtdes->text());
    txtDescrip->show();
    txtDescrip->setFocus();
    return true;
  }
  if (enter) {
    using LineasDocumento::Campo;
    const std::pair<QWidget*, Campo> campos[] = {{Txtcon, Campo::Concepto}, {Txtdes, Campo::Descripcion},
                                                 {Txtuds, Campo::Cantidad}, {txtBas, Campo::Precio},
                                                 {txtDto, Campo::Descuento}, {txtIva, Campo::Tipo},
                                                 {txtRec, Campo::Recargo}};
    for (const auto& [w, campo] : campos) {
      if (w != o) continue;
      const auto siguiente = FrmAlbaran1Logica::SiguienteCampo(campo);
      if (!siguiente) break;
      for (const auto& [destino, c] : campos)
        if (c == *siguiente) destino->setFocus();
      return true;
    }
  }
  if (o == GAlb) {
    l_.fila = GAlb->currentRow();
    if (teclaRejilla(k->key(), k->modifiers() & Qt::KeypadModifier)) return true;
  }
  return QWidget::eventFilter(o, e);
}

void FrmAlbaran1::medidaConcepto(const QString& texto) {
  // 945 twips for a code, 2250 for a name.
  const LineasDocumento::MedidaConcepto m = LineasDocumento::MedidaCampoConcepto(texto);
  Txtcon->setMaxLength(m.largo);
  Txtcon->setMaximumWidth(m.ancho ? 150 : 63);
}

void FrmAlbaran1::entraCampo(QObject* o) {
  using LineasDocumento::Campo;
  if (o == Txtcon) {
    medidaConcepto({});
    l_.ConceptoAlEntrar = Txtcon->text();
    return;
  }
  if (o == txtIva) {
    txtIva->setToolTip(l_.AyudaIva());
    tnAyu->setText(l_.AyudaIva());
    return;
  }
  if (o != Txtdes && o != txtDto) return;
  Lee();
  const FrmAlbaran1Logica::FocoLinea f = l_.FocoEn(o == Txtdes ? Campo::Descripcion : Campo::Descuento,
                                                  txtDescrip->isVisible());
  txtDto->setText(numeroTexto(l_.linea.dto));
  Txttli->setText(numeroTexto(l_.linea.tli));
  if (f.campo == Campo::CajaTexto) {
    txtDescrip->show();
    txtDescrip->setFocus();
    txtDescrip->moveCursor(QTextCursor::End);
  } else if (f.alFinal && o == Txtdes) {
    Txtdes->end(false);
  }
}

bool FrmAlbaran1::teclaRejilla(int tecla, bool teclado) {
  // The line toolbar's buttons, and the window toolbar's next and previous
  // note.
  const bool navega = TnToolG->isEnabled();
  const LineasDocumento::OfertaRejilla oferta{TnToolL->BotonActivo(2), TnToolL->BotonActivo(3),
                                              TnToolL->BotonActivo(4), navega && TnToolG->BotonActivo(9),
                                              navega && TnToolG->BotonActivo(8)};
  using LineasDocumento::AccionRejilla;
  switch (LineasDocumento::AccionDeTecla(tecla, teclado, oferta)) {
    case AccionRejilla::Anadir: TnToolL->Pulsa(2); return true;
    case AccionRejilla::Modificar: TnToolL->Pulsa(3); return true;
    case AccionRejilla::Borrar: TnToolL->Pulsa(4); return true;
    case AccionRejilla::Siguiente: TnToolG->Pulsa(9); return true;
    case AccionRejilla::Anterior: TnToolG->Pulsa(8); return true;
    case AccionRejilla::Ninguna: break;
  }
  return false;
}

void FrmAlbaran1::declaraTeclas() {
  using ui::teclas::Efecto;
  using ui::teclas::EntradaTecla;
  // The window's keys from whichever box has the focus: on the press F1, F12
  // while the collection is offered and Insert on a blank note (the header
  // toolbar's add, as F2 in the number; elsewhere Insert is the grid's line
  // add); on the release Esc and, in a client window whose line toolbar is
  // on, F10 and F11 (the note's order data and project).
  const auto auxiliares = [this] {
    return l_.TpAlb == QLatin1String("C") && TnToolL->isEnabled() && TnToolL->Enabled();
  };
  const auto aux = [this](bool proyecto) {
    return [this, proyecto] {
      frmAlbAux::Abre({l_.Txtser, l_.TxtNAlb, FrmAlbaran1Logica::Ejer(), l_.Tipo}, proyecto);
    };
  };
  QList<EntradaTecla> t;
  t << EntradaTecla{Qt::Key_F1, false, Efecto::Ayuda, "manual", [this] { ModPdf::AyudaFormulario(this); }};
  t << EntradaTecla{Qt::Key_F12, false, Efecto::Ventana, "cobro", [this] { Cobrar(); },
                    [this] { return cmdCobrar->isEnabled(); }};
  t << EntradaTecla{Qt::Key_Insert, false, Efecto::Nuevo, "albarán nuevo", [this] { NuevoAlbaran(); },
                    [this] { return TxtNAlb->isEnabled(); }};
  t << EntradaTecla{Qt::Key_Escape, true, Efecto::Sale, "sale", [this] { Salir(); }};
  t << EntradaTecla{Qt::Key_F10, true, Efecto::Ventana, "datos del pedido", aux(false), auxiliares};
  t << EntradaTecla{Qt::Key_F11, true, Efecto::Ventana, "datos del proyecto", aux(true), auxiliares};
  new ui::teclas::TablaTeclas(this, std::move(t));
}

void FrmAlbaran1::closeEvent(QCloseEvent* e) {
  l_.LiberaReserva();
  bool volver = true;
  if (abierta(QStringLiteral("FrmExpe"))) volver = false;
  for (FrmAlbaran1* f : abiertas())
    if (f->Tipo() == QLatin1String("P")) volver = false;
  if (volver && l_.TpAlb == QLatin1String("C") && MMain::InicioEmpresa == QLatin1String("A") && !cerrando_) {
    cerrando_ = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
          if (Duderea::AperturasDuderea().VuelveAlElegidor) Duderea::AperturasDuderea().VuelveAlElegidor();
        },
        Qt::QueuedConnection);
  }
  QWidget::closeEvent(e);
}

void FrmAlbaran1::InstalaAlbaranes() {
  using FElegirEmpresaLogica::VentanaInicio;
  auto& g = FElegirEmpresaLogica::Ganchos();
  const auto otras = g.AbreVentanaInicio;
  g.AbreVentanaInicio = [otras](VentanaInicio v) {
    if (v == VentanaInicio::Albaranes) {
      Abre(QStringLiteral("A"), QStringLiteral("C"));
      return;
    }
    if (otras) otras(v);
  };
  // The menus of the other windows: the open window of the kind comes
  // forward, or a new one opens.
  Duderea::AperturasMenu().Registradas["FrmAlbaran1"] = [](const Duderea::Propiedades& p, bool) {
    QString tipo = QStringLiteral("A"), tpAlb = QStringLiteral("C");
    for (const auto& [k, v] : p) {
      if (k == QLatin1String("Tipo")) tipo = v.toString();
      if (k == QLatin1String("TpAlb")) tpAlb = v.toString();
    }
    Trae(tipo, tpAlb);
  };
  Duderea::AperturasMenu().Registradas["FrmImpAlb"] = [](const Duderea::Propiedades& p, bool) {
    QString tipo = QStringLiteral("A"), tpAlb = QStringLiteral("C");
    for (const auto& [k, v] : p) {
      if (k == QLatin1String("Tipo")) tipo = v.toString();
      if (k == QLatin1String("TpAlb")) tpAlb = v.toString();
    }
    FrmImpAlb::Abre(tipo, tpAlb, MMain::TipoAlbaran);
  };
  Duderea::AperturasDuderea().MuestraAlbaranes = [] {
    const QList<FrmAlbaran1*> v = abiertas();
    if (v.isEmpty()) {
      Abre(QStringLiteral("A"), QStringLiteral("C"));
      return;
    }
    alFrente(v.first());
  };
  frmGTFacAlb::SeleccionAlbaranes() = [](const QString& tipo, int cliI, int cliF, const QDate& fecI,
                                         const QDate& fecF, int albI, int albF) {
    return frmSelAlb::Selecciona(tipo, cliI, cliF, fecI, fecF, albI, albF, nullptr);
  };
  frmGTFacAlb::ActCabeceraAlb() = [] {
    for (FrmAlbaran1* f : abiertas()) f->ActCabeceraAlb();
  };
}

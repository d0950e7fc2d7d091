// The periodic invoice window: see Frmgenfac.h.

#include "invoicing/generation/Frmgenfac.h"

#include "invoicing/masters/FrmDistribCargos.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/window/Frmduderea.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char* const kMeses[12] = {"&1 Enero",      "&2 Febrero", "&3 Marzo",    "&4 Abril",
                                "&5 Mayo",       "&6 Junio",   "&7 Julio",    "&8 Agosto",
                                "&9 Septiembre", "10 &Octubre", "11 &Noviembre", "12 &Diciembre"};
const char* kCian = "background-color: #C0FFFF;";
}  // namespace

Frmgenfac::Frmgenfac(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmgenfac");
  setWindowTitle(QStringLiteral("Generación Automática de Zerorivu."));
  auto* raiz = new QVBoxLayout(this);
  auto* arriba = new QHBoxLayout;
  raiz->addLayout(arriba);

  auto* meses = new QGroupBox(QStringLiteral(" Seleccione Mes a duderear"), this);
  auto* gm = new QGridLayout(meses);
  for (int i = 1; i <= 12; ++i) {
    OptMes[i] = new QRadioButton(QString::fromUtf8(kMeses[i - 1]), meses);
    OptMes[i]->setObjectName(QString("OptMes(%1)").arg(i));
    OptMes[i]->installEventFilter(this);
    ImpMes[i] = new TnControl::txtNum(meses);
    ImpMes[i]->setObjectName(QString("ImpMes(%1)").arg(i));
    ImpMes[i]->setLocked(true);
    ImpMes[i]->setDecimales(2);
    ImpMes[i]->setMaxLength(16);
    ImpMes[i]->setFocusPolicy(Qt::NoFocus);
    gm->addWidget(OptMes[i], i - 1, 0);
    gm->addWidget(ImpMes[i], i - 1, 1);
  }
  arriba->addWidget(meses);

  auto* derecha = new QVBoxLayout;
  arriba->addLayout(derecha);
  auto* dia = new QGroupBox(QStringLiteral(" Seleccione Dia a duderear"), this);
  auto* gd = new QGridLayout(dia);
  Txtmes = new TnControl::txtNum(dia);
  Txtmes->setObjectName("Txtmes");
  Txtmes->setEnteros(2);
  Txtmes->setVisible(false);
  Txtdia = new TnControl::txtNum(dia);
  Txtdia->setObjectName("Txtdia");
  Txtdia->setEnteros(2);
  Txtdia->setNegativos(false);
  Txtdia->setToolTip(QStringLiteral("Teclee el día a Duderear"));
  gd->addWidget(new QLabel(QStringLiteral("Día a Duderear..........."), dia), 0, 0);
  gd->addWidget(Txtdia, 0, 1);
  gd->addWidget(new QLabel(QStringLiteral("Periodicidad:"), dia), 1, 0);
  Lstper = new QListWidget(dia);
  Lstper->setObjectName("Lstper");
  Lstper->setSelectionMode(QAbstractItemView::MultiSelection);
  for (const char* t : FrmgenfacLogica::kPeriodos) Lstper->addItem(QString::fromUtf8(t));
  Lstper->installEventFilter(this);
  gd->addWidget(Lstper, 2, 0, 1, 2);
  Txtref = new TnControl::txtNum(dia);
  Txtref->setObjectName("Txtref");
  Txtref->setEnteros(2);
  Txtref->setNegativos(false);
  Txtref->setToolTip(QStringLiteral("0 -> Duderear todo el mes, ó el día que esten asignados"));
  gd->addWidget(new QLabel(QStringLiteral("Día Referencia (0=Todos).."), dia), 3, 0);
  gd->addWidget(Txtref, 3, 1);
  derecha->addWidget(dia);

  auto* agru = new QGroupBox(QStringLiteral(" Generación agrupada "), this);
  auto* ga = new QGridLayout(agru);
  Txtagru = new TnControl::txtLetras(agru);
  Txtagru->setObjectName("Txtagru");
  Txtagru->setMaxLength(1);
  Txtagru->setIncluirsolo(QStringLiteral("SNsn"));
  Txtagru->setAlignment(Qt::AlignCenter);
  Txtagru->setToolTip(QStringLiteral("S -> Duderear Agrupado. N -> No agrupado"));
  Txtdes = new TnControl::txtLetras(agru);
  Txtdes->setObjectName("Txtdes");
  Txtdes->setMaxLength(50);
  Txtdes->setToolTip(QStringLiteral("Título del concepto al duderear agrupado"));
  ga->addWidget(new QLabel(QStringLiteral("Duderear Agrupado(S/N).."), agru), 0, 0);
  ga->addWidget(Txtagru, 0, 1);
  ga->addWidget(new QLabel(QStringLiteral("Título:"), agru), 1, 0);
  ga->addWidget(Txtdes, 1, 1);
  derecha->addWidget(agru);

  auto* otros = new QGroupBox(QStringLiteral(" Otros Datos "), this);
  auto* go = new QGridLayout(otros);
  const auto cajaCliente = [&](TnControl::txtLetras*& t, const char* nombre, const char* ayuda) {
    t = new TnControl::txtLetras(otros);
    t->setObjectName(nombre);
    t->setMaxLength(15);
    t->setLupa(true);
    t->setTeclaenter(false);
    t->setToolTip(QString::fromUtf8(ayuda));
  };
  cajaCliente(Txtcli1, "Txtcli1", "Cliente Inicial. [En Blanco] -> Elegir");
  cajaCliente(Txtcli2, "Txtcli2", "Cliente Final. [En Blanco] -> Elegir");
  go->addWidget(new QLabel(QStringLiteral("Cliente Inicial.........."), otros), 0, 0);
  go->addWidget(Txtcli1, 0, 1);
  go->addWidget(new QLabel(QStringLiteral("Cliente Final.......... "), otros), 1, 0);
  go->addWidget(Txtcli2, 1, 1);
  derecha->addWidget(otros);

  auto* ser = new QGroupBox(QStringLiteral(" Seleccione Serie "), this);
  auto* gs = new QGridLayout(ser);
  Txtser = new TnControl::txtLetras(ser);
  Txtser->setObjectName("Txtser");
  Txtser->setMaxLength(2);
  Txtser->setSimbolos(false);
  Txtser->setLupa(true);
  Txtser->setTeclaenter(false);
  Txtser->setToolTip(QStringLiteral("Serie a Generar. 0 -> Todas [En Blanco] -> Elegir"));
  gs->addWidget(new QLabel(QStringLiteral("Serie a Generar...."), ser), 0, 0);
  gs->addWidget(Txtser, 0, 1);
  derecha->addWidget(ser);

  PBar = new QProgressBar(this);
  PBar->setObjectName("PBar");
  PBar->setVisible(false);
  raiz->addWidget(PBar);
  auto* botones = new QHBoxLayout;
  Cmdgen = new TnControl::TnBoton(this);
  Cmdgen->setObjectName("Cmdgen");
  Cmdgen->setText(QStringLiteral("&Generar"));
  Cmdgen->setToolTip(QStringLiteral("Generar las zerorivu "));
  Cmdsalir = new TnControl::TnBoton(this);
  Cmdsalir->setObjectName("Cmdsalir");
  Cmdsalir->setText(QStringLiteral("&Salir"));
  Cmdsalir->setToolTip(QStringLiteral("Cancelar la operación actual"));
  Cmdgen->setAutoDefault(false);
  Cmdsalir->setAutoDefault(false);
  botones->addStretch();
  botones->addWidget(Cmdgen);
  botones->addWidget(Cmdsalir);
  raiz->addLayout(botones);
  tnAyu = new TnControl::TnMensa(this);
  tnAyu->setObjectName("tnAyu");
  raiz->addWidget(tnAyu);

  // Help of the focused field in the message bar.
  const QList<QPair<QWidget*, QString>> ayudas = {{Txtdia, "Teclee el día a Duderear"},
                                                 {Txtref, "0 -> Duderear todo el mes, ó el día que esten asignados"},
                                                 {Txtmes, "Teclee el mes a Duderear"}};
  for (const auto& [w, t] : ayudas) {
    auto* e = static_cast<TnControl::TnEntrada*>(w);
    connect(e, &TnControl::TnEntrada::GotFocus, this, [this, t = t] { tnAyu->setText(t); });
  }

  // The hooks of the logic.
  auto& g = logica_.G();
  g.EligeSerie = [this](const QString& texto) {
    QString codigo = texto;
    return ComunF::EligeSerie(codigo, Txtser, QString(), false);
  };
  g.EligeCliente = [this]() {
    QString codigo;
    QObject* caja = Txtcli2->hasFocus() ? Txtcli2 : Txtcli1;
    return ComunF::EligeCliente(codigo, caja, false, {}, {}, true, {});
  };
  g.MuestraCargos = [this](const QString& sql) {
    frmMuestraCargos c(this);
    c.Sql = sql;
    c.exec();
    return c.Tag != QLatin1String("ESC");
  };
  g.Foco = [this](const QString& c) { foco(c); };
  g.Progreso = [this](int pct, std::int32_t cliente) {
    PBar->setValue(pct);
    tnAyu->setText(QStringLiteral("Generando duderea cliente: ") + QString::number(cliente));
    ui::RepintaProgreso(this);
  };

  connect(Cmdgen, &QPushButton::clicked, this, [this] { Genera(); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
  connect(Txtagru, &QLineEdit::textChanged, this, [this] {
    if (mostrando_) return;
    Recoge();
    logica_.CambiaAgrupado();
    Muestra();
  });
  connect(Lstper, &QListWidget::itemClicked, this, [this] {
    Recoge();
    logica_.ControlaSeleccionPeriodos();
    Muestra();
  });
  connect(Lstper, &QListWidget::itemDoubleClicked, this, [this] {
    Recoge();
    logica_.ControlaSeleccionPeriodos();
    Muestra();
    Txtref->setFocus();
  });
  const auto alIntro = [this](TnControl::TnEntrada* caja, int campo) {
    connect(caja, &TnControl::TnEntrada::KeyPress, this, [this, campo](int& tecla) {
      if (tecla != 13) return;
      tecla = 0;
      Recoge();
      logica_.Validar(campo, false);
      Muestra();
    });
  };
  alIntro(Txtser, 0);
  alIntro(Txtcli1, 1);
  alIntro(Txtcli2, 2);
  const auto alLupa = [this](TnControl::txtLetras* caja, int campo) {
    connect(caja, &TnControl::txtLetras::LupaClick, this, [this, caja, campo] {
      Recoge();
      QString& t = campo == 0 ? logica_.P().Txtser : campo == 1 ? logica_.P().Txtcli1 : logica_.P().Txtcli2;
      caja->setFocus();
      t.clear();
      logica_.Validar(campo, false);
      Muestra();
    });
  };
  alLupa(Txtser, 0);
  alLupa(Txtcli1, 1);
  alLupa(Txtcli2, 2);

  Comun05::PintaFormulario(this, "Z");
  logica_.ValoresIniciales();
  Muestra();
}

Frmgenfac::~Frmgenfac() {
  // The invoice window shows the next number of its series again: a run may
  // have taken some.
  if (auto* f = Frmduderea::Instancia()) f->ActualizaSerie();
}

void Frmgenfac::Muestra() {
  mostrando_ = true;
  const auto& p = logica_.P();
  for (int i = 1; i <= 12; ++i) {
    OptMes[i]->setChecked(p.OptMes == i);
    ImpMes[i]->setValue(p.ImpMes[i]);
  }
  Txtmes->setText(p.Txtmes);
  Txtdia->setText(p.Txtdia);
  Txtref->setText(p.Txtref);
  Txtagru->setText(p.Txtagru);
  Txtdes->setText(p.Txtdes);
  Txtdes->setEnabled(p.TxtdesHabilitado);
  Txtcli1->setText(p.Txtcli1);
  Txtcli2->setText(p.Txtcli2);
  Txtser->setText(p.Txtser);
  for (int i = 0; i < FrmgenfacLogica::kFilasPeriodo; ++i) Lstper->item(i)->setSelected(p.Lstper[i]);
  if (p.LstperActual >= 0)
    Lstper->setCurrentRow(p.LstperActual, QItemSelectionModel::NoUpdate);
  mostrando_ = false;
}

void Frmgenfac::Recoge() {
  auto& p = logica_.P();
  for (int i = 1; i <= 12; ++i)
    if (OptMes[i]->isChecked()) p.OptMes = i;
  p.Txtmes = Txtmes->text();
  p.Txtdia = Txtdia->text();
  p.Txtref = Txtref->text();
  p.Txtagru = Txtagru->text();
  p.Txtdes = Txtdes->text();
  p.Txtcli1 = Txtcli1->text();
  p.Txtcli2 = Txtcli2->text();
  p.Txtser = Txtser->text();
  for (int i = 0; i < FrmgenfacLogica::kFilasPeriodo; ++i) p.Lstper[i] = Lstper->item(i)->isSelected();
  p.LstperActual = Lstper->currentRow();
}

void Frmgenfac::Genera() {
  if (!TnControl::ImportesCorrectos(this)) return;
  Recoge();
  if (!logica_.Validar(0, true)) {
    Muestra();
    return;
  }
  PBar->setRange(0, 100);
  PBar->setValue(0);
  PBar->setVisible(true);
  const bool hecho = logica_.GeneraZerorivu();
  PBar->setVisible(false);
  Muestra();
  if (hecho) accept();
}

void Frmgenfac::foco(const QString& c) {
  QWidget* w = nullptr;
  if (c == QLatin1String("OptMes")) {
    const int m = logica_.P().Txtmes.toInt();
    if (m >= 1 && m <= 12) w = OptMes[m];
  } else if (c == QLatin1String("siguiente")) {
    if (QWidget* f = focusWidget()) w = f->nextInFocusChain();
  } else {
    w = findChild<QWidget*>(c);
  }
  if (w) w->setFocus();
}

void Frmgenfac::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    e->accept();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Enter on a month option or in the list moves on.
    if (focusWidget() == Lstper) {
      Txtref->setFocus();
      return;
    }
    for (int i = 1; i <= 12; ++i)
      if (focusWidget() == OptMes[i]) {
        focusNextChild();
        return;
      }
    return;
  }
  QDialog::keyPressEvent(e);
}

bool Frmgenfac::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
    auto* w = qobject_cast<QWidget*>(o);
    const bool entra = e->type() == QEvent::FocusIn;
    if (w == Lstper) {
      w->setStyleSheet(entra ? QString::fromLatin1(kCian) : QStringLiteral("background-color: #FFFFFF;"));
      if (!entra) {
        Recoge();
        logica_.SaleLista();
        Muestra();
      }
    } else if (w) {
      w->setStyleSheet(entra ? QString::fromLatin1(kCian) : QStringLiteral("background-color: #F6F5F2;"));
    }
  }
  return QDialog::eventFilter(o, e);
}

void Frmgenfac::Abre(QWidget* parent) {
  Frmgenfac f(parent ? parent : QApplication::activeWindow());
  f.exec();
}

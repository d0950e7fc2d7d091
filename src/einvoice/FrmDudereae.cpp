// The e-invoice desk: see FrmDudereae.h.

#include "einvoice/FrmDudereae.h"

#include "einvoice/FrmGDudereaE.h"
#include "einvoice/VistaDuderea.h"
#include "foundation/Estado.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/FrmEnvCor.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QPointer<FrmDudereae>& unica() {
  static QPointer<FrmDudereae> v;
  return v;
}

// The colour of a state in the "Estado" column.
QColor colorEstado(const QString& visible) {
  if (visible == QLatin1String("GEN")) return QColor(0x20, 0x60, 0xc0);
  if (visible == QLatin1String("FIR")) return QColor(0x10, 0x80, 0x30);
  if (visible == QLatin1String("ENV")) return QColor(0x10, 0x50, 0x10);
  return QColor(0xc0, 0x20, 0x20);
}

}  // namespace

FrmDudereae::FrmDudereae(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmDudereae"));
  setWindowTitle(QStringLiteral("Duderea Electrónica"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* v = new QVBoxLayout(this);

  auto* barras = new QHBoxLayout;
  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  const struct {
    const char* caption;
    const char* tip;
  } botones[] = {{"Generar", "Generar Zerorivu Electronicas"},
                 {"Borrar", "Borrar Duderea"},
                 {"Firmar Fac.", "Firmar Duderea"},
                 {"Firmar\\Env.", "Firmar y Enviar Duderea"},
                 {"Visualizar", "Visualizar duderea"},
                 {"Ver Fichero", "Abrir carpeta ficheros"},
                 {"Salir", "Cancelar operación actual o Salir"}};
  for (int i = 1; i <= 7; ++i) {
    Boton[i] = Toolbar1->addAction(QString::fromUtf8(botones[i - 1].caption));
    Boton[i]->setObjectName(QStringLiteral("Toolbar1_%1").arg(i));
    Boton[i]->setToolTip(QString::fromUtf8(botones[i - 1].tip));
  }
  barras->addWidget(Toolbar1, 1);
  Tool = new QToolBar(this);
  Tool->setObjectName(QStringLiteral("Tool"));
  Tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  QAction* ayuda = Tool->addAction(QStringLiteral("Ayuda"));
  ayuda->setObjectName(QStringLiteral("Tool_Ayuda"));
  barras->addWidget(Tool);
  v->addLayout(barras);

  auto* opciones = new QGroupBox(QStringLiteral("Opciones"), this);
  auto* ho = new QHBoxLayout(opciones);
  ho->addWidget(new QLabel(QStringLiteral("Periodo"), opciones));
  CmbPer = new QComboBox(opciones);
  CmbPer->setObjectName(QStringLiteral("CmbPer"));
  CmbPer->addItems({QStringLiteral("Hoy"), QStringLiteral("Una Semana"), QStringLiteral("Un Mes"),
                    QStringLiteral("Un Año"), QStringLiteral("Ninguno")});
  ho->addWidget(CmbPer);
  ho->addSpacing(20);
  auto caja = [&](TnControl::TnCheck*& c, const char* nombre, const char* texto, const char* tip) {
    c = new TnControl::TnCheck(opciones);
    c->setObjectName(QLatin1String(nombre));
    c->setText(QString::fromUtf8(texto));
    if (tip) c->setToolTip(QString::fromUtf8(tip));
    ho->addWidget(c);
  };
  caja(TnChTodos, "TnChTodos", "Todos", nullptr);
  caja(TnChGen, "TnChGen", "Generadas", "Mostrar las zerorivu generadas");
  caja(TnChFir, "TnChFir", "Firmadas", "Mostrar las zerorivu firmadas");
  caja(TnChEnv, "TnChEnv", "Enviadas", "Mostrar zerorivu enviadas");
  ho->addStretch();
  CmdMarca = new TnControl::TnBoton(opciones);
  CmdMarca->setObjectName(QStringLiteral("CmdMarca"));
  CmdMarca->setText(QStringLiteral("Marcar"));
  CmdMarca->setToolTip(QStringLiteral("Marcar todas las zerorivu"));
  CmdDesmar = new TnControl::TnBoton(opciones);
  CmdDesmar->setObjectName(QStringLiteral("CmdDesmar"));
  CmdDesmar->setText(QStringLiteral("Desmarcar"));
  CmdDesmar->setToolTip(QStringLiteral("Desmarcar todas las zerorivu"));
  ho->addWidget(CmdMarca);
  ho->addWidget(CmdDesmar);
  v->addWidget(opciones);

  auto* marco = new QGroupBox(QStringLiteral("Zerorivu Electrónicas"), this);
  auto* vm = new QVBoxLayout(marco);
  Gfac = new QTableWidget(0, 8, marco);
  Gfac->setObjectName(QStringLiteral("Gfac"));
  Gfac->setHorizontalHeaderLabels({QStringLiteral("Serie"), QStringLiteral("Número"), QStringLiteral("Ejer."),
                                   QStringLiteral("Fecha"), QStringLiteral("Cliente"), QStringLiteral("Correo"),
                                   QStringLiteral("Marcar"), QStringLiteral("Estado")});
  Gfac->setSelectionBehavior(QAbstractItemView::SelectRows);
  Gfac->setSelectionMode(QAbstractItemView::SingleSelection);
  Gfac->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Gfac->verticalHeader()->hide();
  Gfac->horizontalHeader()->setSectionsClickable(true);
  // The columns to their headings and values in the font in use; the
  // client takes what is left, the e-mail address a width for a usual one.
  for (int c : {0, 1, 2, 3, 6, 7}) Gfac->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  Gfac->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
  Gfac->setColumnWidth(5, Gfac->fontMetrics().horizontalAdvance(QStringLiteral("administracion@gestoria-ejemplo.es")));
  vm->addWidget(Gfac);
  v->addWidget(marco, 1);

  auto* pie = new QHBoxLayout;
  TnAyu = new QLabel(this);
  TnAyu->setObjectName(QStringLiteral("TnAyu"));
  TnAyu->setFrameShape(QFrame::Panel);
  TnAyu->setFrameShadow(QFrame::Sunken);
  pie->addWidget(TnAyu, 1);
  for (int i = 0; i < 2; ++i) {
    lblValida[i] = new QLabel(i == 0 ? QStringLiteral("Validación Online dudereae") : QStringLiteral("»"), this);
    lblValida[i]->setObjectName(QStringLiteral("lblValida_%1").arg(i));
    lblValida[i]->setStyleSheet(QStringLiteral("color: #1040c0; text-decoration: underline;"));
    lblValida[i]->setCursor(Qt::PointingHandCursor);
    lblValida[i]->installEventFilter(this);
    lblValida[i]->hide();
    pie->addWidget(lblValida[i]);
  }
  lblEnlaceEtiqueta = new QLabel(QStringLiteral(" Enlace Plataforma FACE."), this);
  lblEnlaceEtiqueta->setObjectName(QStringLiteral("lblEnlaceEtiqueta"));
  lblEnlaceEtiqueta->setStyleSheet(QStringLiteral("color: #1040c0; text-decoration: underline;"));
  lblEnlaceEtiqueta->setCursor(Qt::PointingHandCursor);
  lblEnlaceEtiqueta->installEventFilter(this);
  pie->addWidget(lblEnlaceEtiqueta);
  v->addLayout(pie);

  // What the desk opens.
  auto& g = l_.G();
  g.Generacion = [] { FrmGDudereaE::Abre(QString(), 0); };
  g.PideDatosCorreo = [this](FrmDudereaeLogica::DatosCorreo& d) {
    FrmEnvCor w(this);
    w.Carga();
    w.exec();
    if (!w.Acepto) return false;
    d.Asunto = w.Asunto();
    d.Cuerpo = w.Contenido();
    d.Acuse = w.Acuse();
    return true;
  };
  g.Progreso = [](bool mostrar, const QString& texto) {
    if (mostrar)
      RutComu::MuestraProgreso(true, texto, false);
    else
      RutComu::MuestraProgreso(false, QString(), true);
  };
  g.Ver = [this](const QString& fichero) { VistaDuderea::Muestra(fichero, this); };
  g.AbreDocumento = [](const QString& ruta, int mostrar) { return Mutilidades::AbreDocumento(ruta, mostrar); };

  connect(Boton[1], &QAction::triggered, this, [this] { corre([this] { l_.GeneraZerorivu(); }); });
  connect(Boton[2], &QAction::triggered, this, [this] { corre([this] { l_.BorraZerorivu(); }); });
  connect(Boton[3], &QAction::triggered, this, [this] { corre([this] { l_.FirmaZerorivu(); }); });
  connect(Boton[4], &QAction::triggered, this, [this] { corre([this] { l_.FirmaYEnvia(); }); });
  connect(Boton[5], &QAction::triggered, this, [this] { l_.VerDuderea(Gfac->currentRow()); });
  connect(Boton[6], &QAction::triggered, this, [this] { l_.AbreCarpeta(); });
  connect(Boton[7], &QAction::triggered, this, [this] {
    if (!l_.Ejecutando()) close();
  });
  connect(ayuda, &QAction::triggered, this, [] {
    ModPdf::AbrePdfAyuda(MMain::RutaPrograma + QStringLiteral("\\Vazide\\DudereElectronica.pdf"));
  });
  connect(CmbPer, &QComboBox::activated, this, [this](int) {
    corre([this] { l_.EligePeriodo(CmbPer->currentText()); });
  });
  int n = 0;
  for (TnControl::TnCheck* c : {TnChTodos, TnChGen, TnChFir, TnChEnv}) {
    const int caja = n++;
    connect(c, &QCheckBox::clicked, this, [this, caja](bool marcada) {
      corre([this, caja, marcada] { l_.ClickEstado(caja, marcada); });
    });
  }
  connect(CmdMarca, &QPushButton::clicked, this, [this] {
    l_.MarcaTodas(true);
    Muestra();
    Gfac->setFocus();
  });
  connect(CmdDesmar, &QPushButton::clicked, this, [this] {
    l_.MarcaTodas(false);
    Muestra();
    Gfac->setFocus();
  });
  connect(Gfac->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { corre([this, c] { l_.ClickCabecera(c); }); });
  connect(Gfac, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { filaActual(); });
  connect(Gfac, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { l_.VerDuderea(fila); });
  connect(Gfac, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (mostrando_ || it->column() != 6) return;
    auto& filas = l_.Filas();
    if (it->row() < int(filas.size())) filas[size_t(it->row())].Marcar = it->checkState() == Qt::Checked;
  });
  Mutilidades::AlFondoAlDesactivar(this);
  resize(1000, 560);
}

FrmDudereae* FrmDudereae::Instancia() { return unica(); }

FrmDudereae* FrmDudereae::Abre(const QString& eSer, std::int32_t eNFac, bool Todos) {
  if (unica()) {
    unica()->show();
    unica()->raise();
    unica()->activateWindow();
    return unica();
  }
  auto* w = new FrmDudereae(QApplication::activeWindow());
  w->Logica().eSer = eSer;
  w->Logica().eNFac = eNFac;
  w->Logica().Todos = Todos;
  unica() = w;
  w->Carga();
  w->show();
  return w;
}

void FrmDudereae::Carga() {
  corre([this] { l_.Abre(); });
}

void FrmDudereae::corre(const std::function<void()>& paso) {
  try {
    paso();
  } catch (const std::exception&) {
    // A failed lookup has shown its error window; the list stays as it was.
  }
  Muestra();
}

void FrmDudereae::Muestra() {
  const auto& p = l_.P();
  mostrando_ = true;
  TnChTodos->setChecked(p.TnChTodos);
  TnChGen->setChecked(p.TnChGen);
  TnChFir->setChecked(p.TnChFir);
  TnChEnv->setChecked(p.TnChEnv);
  const int per = CmbPer->findText(p.CmbPer);
  CmbPer->setCurrentIndex(per);
  const auto& filas = l_.Filas();
  Gfac->setRowCount(int(filas.size()));
  for (int i = 0; i < int(filas.size()); ++i) {
    const auto& f = filas[size_t(i)];
    const QString celdas[] = {f.Serie,
                              QString::number(f.Numero),
                              QString::number(f.Ejer),
                              f.Fecha.isValid() && f.Fecha.year() > 1900 ? f.Fecha.toString(QStringLiteral("dd/MM/yyyy"))
                                                                           : QString(),
                              f.Cliente,
                              f.Correo,
                              QString(),
                              f.Estado};
    for (int c = 0; c < 8; ++c) {
      auto* it = new QTableWidgetItem(celdas[c]);
      if (c == 1 || c == 2) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c == 6) {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(f.Marcar ? Qt::Checked : Qt::Unchecked);
      } else {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
      if (c == 7) {
        it->setTextAlignment(Qt::AlignCenter);
        it->setForeground(colorEstado(f.Estado));
        QFont fuente = it->font();
        fuente.setBold(true);
        it->setFont(fuente);
      }
      Gfac->setItem(i, c, it);
    }
  }
  auto* cab = Gfac->horizontalHeader();
  cab->setSortIndicatorShown(l_.ColumnaFlecha() >= 0);
  if (l_.ColumnaFlecha() >= 0)
    cab->setSortIndicator(l_.ColumnaFlecha(), l_.Descendente() ? Qt::DescendingOrder : Qt::AscendingOrder);
  for (QWidget* w : {static_cast<QWidget*>(CmdMarca), static_cast<QWidget*>(CmdDesmar), static_cast<QWidget*>(Gfac)})
    w->setEnabled(p.ConFilas);
  for (int i : {2, 3, 5}) Boton[i]->setEnabled(p.ConFilas);
  Boton[4]->setEnabled(p.FirmarEnviar);
  lblEnlaceEtiqueta->setVisible(!p.UrlPortal.isEmpty());
  mostrando_ = false;
  if (!filas.empty() && Gfac->currentRow() < 0) Gfac->setCurrentCell(0, 0);
  filaActual();
}

void FrmDudereae::filaActual() {
  l_.FilaActual(Gfac->rowCount() ? Gfac->currentRow() : -1);
  TnAyu->setText(l_.P().TnAyu);
  const bool ver = l_.P().lblValida && !l_.P().UrlValidacion.isEmpty();
  for (QLabel* lbl : lblValida) lbl->setVisible(ver);
}

void FrmDudereae::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape:
      if (!l_.Ejecutando()) close();
      return;
    case Qt::Key_F5:
      corre([this] { l_.F5(); });
      return;
    case Qt::Key_F1:
      ModPdf::AyudaFormulario(this);
      return;
    default:
      QDialog::keyPressEvent(e);
  }
}

bool FrmDudereae::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    if (o == lblValida[0] || o == lblValida[1]) {
      l_.AbreValidacion();
      return true;
    }
    if (o == lblEnlaceEtiqueta) {
      l_.AbrePortal();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

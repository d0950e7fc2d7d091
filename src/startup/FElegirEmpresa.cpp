#include "startup/FElegirEmpresa.h"

#include "foundation/ComunFGestorDocumental.h"
#include "startup/FrmCopiaEmp.h"
#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/AcercaDe.h"
#include "startup/FElegirEmpresaLogica.h"
#include "startup/Frmini1.h"
#include "startup/MMain.h"
#include "startup/ModEncrP.h"
#include "startup/Recientes.h"
#include "ui/dialogs/VentanaNoDisponible.h"
#include "ui/grid/TnGrid.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <QToolBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPointer<FElegirEmpresa>& actual() {
  static QPointer<FElegirEmpresa> v;
  return v;
}

// The grid's columns: caption and data field.
struct Columna {
  const char* titulo;
  const char* campo;
};
constexpr Columna kColumnas[] = {
    {"Código", "Emp_cod"}, {"Nombre empresa", "Emp_nom"}, {"C.I.F.", "emp_cif"}, {"Tipo", "Inicio"}};
constexpr int kNumColumnas = 4;

QString version() { return Frmacerca::LeeVersion(); }

}  // namespace

FElegirEmpresa::FElegirEmpresa(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FElegirEmpresa"));
  actual() = this;
  auto* todo = new QVBoxLayout(this);
  auto* barra = new QMenuBar(this);
  barra->setNativeMenuBar(false);
  construyeMenus(barra);
  todo->setMenuBar(barra);

  auto* cabecera = new QHBoxLayout;
  label2_ = new QLabel(QStringLiteral("DUDEREACIÓN"), this);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->hide();
  lbleje_ = new QLabel(this);
  lbleje_->setObjectName(QStringLiteral("Lbleje"));
  lblEje2_ = new QLabel(this);
  lblEje2_->setObjectName(QStringLiteral("LblEje2"));
  lblEje2_->hide();
  lblver_ = new QLabel(this);
  lblver_->setObjectName(QStringLiteral("Lblver"));
  lblver_->setToolTip(QStringLiteral("Mostrar Histórico "));
  lblver_->setCursor(Qt::PointingHandCursor);
  lblver_->installEventFilter(this);
  lblVer2_ = new QLabel(this);
  lblVer2_->setObjectName(QStringLiteral("LblVer2"));
  lblVer2_->hide();
  QFont grande = lbleje_->font();
  grande.setPointSize(grande.pointSize() + 6);
  grande.setBold(true);
  for (QLabel* l : {label2_, lbleje_, lblEje2_}) l->setFont(grande);
  cabecera->addWidget(label2_);
  cabecera->addWidget(lbleje_);
  cabecera->addWidget(lblEje2_);
  cabecera->addStretch();
  cabecera->addWidget(lblver_);
  cabecera->addWidget(lblVer2_);
  todo->addLayout(cabecera);

  auto* cuerpo = new QHBoxLayout;
  image1_ = new QLabel(this);
  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->hide();
  cuerpo->addWidget(image1_);
  auto* lista = new QVBoxLayout;
  gemp_ = new ui::grid::TnGrid(this);
  gemp_->setObjectName(QStringLiteral("Gemp"));
  gemp_->setConexion(&MMain::ConexionPrincipal());
  std::vector<ui::grid::ColumnaGrid> columnas;
  for (const Columna& c : kColumnas) {
    ui::grid::ColumnaGrid g;
    g.campo = QString::fromLatin1(c.campo);
    g.titulo = QString::fromUtf8(c.titulo);
    columnas.push_back(g);
  }
  for (const char* v : {"A", "F", "EG", "EA"})
    columnas[3].valores.insert(QString::fromLatin1(v), FElegirEmpresaLogica::TextoTipo(QString::fromLatin1(v)));
  gemp_->setColumnas(columnas);
  gemp_->PrepararGrid(0, true, 0, false);
  connect(gemp_, &ui::grid::TnGrid::DobleClick, this, [this] { GempDblClick(); });
  connect(gemp_, &ui::grid::TnGrid::TeclaEnter, this, [this] {
    if (Filas() > 0) GempDblClick();
  });
  connect(gemp_, &ui::grid::TnGrid::KeyDown, this, [this](int& tecla, int) { teclaGrid(tecla); });
  connect(gemp_, &ui::grid::TnGrid::HeadClick, this, [this](int c) {
    Cargar(gemp_->modelo()->columnas()[size_t(c)].campo);
    Focogrid();
  });
  lista->addWidget(gemp_, 1);
  cuerpo->addLayout(lista, 1);
  todo->addLayout(cuerpo, 1);

  auto* pie = new QHBoxLayout;
  tnMensa_ = new QLabel(
      QStringLiteral("Teclee los datos de la empresa o desplácese con los cursores; F2-> Empresa a Crear"), this);
  tnMensa_->setObjectName(QStringLiteral("TnMensa"));
  chkRecientes_ = new QCheckBox(QStringLiteral("Ver Recientes"), this);
  chkRecientes_->setObjectName(QStringLiteral("chkRecientes"));
  connect(chkRecientes_, &QCheckBox::clicked, this, [this] {
    Cargar(QStringLiteral("emp_cod"));
    if (gemp_->isEnabled()) gemp_->setFocus();
  });
  pie->addWidget(tnMensa_, 1);
  pie->addWidget(chkRecientes_);
  todo->addLayout(pie);

  // Loading.
  lbleje_->setText(MMain::Ejercicio);
  QString titulo = QStringLiteral("Tornal Informática");
  if (!MMain::ImagenColaborador.isEmpty()) {
    label2_->show();
    lbleje_->hide();
    lblEje2_->show();
    lblEje2_->setText("Ejercicio " + MMain::Ejercicio);
    lblver_->hide();
    lblVer2_->show();
    lblVer2_->setText("Versión " + version());
    image1_->setPixmap(QPixmap(paths::local(MMain::ImagenColaborador)).scaledToHeight(620, Qt::SmoothTransformation));
    image1_->show();
  }
  if (mnuImpor_) mnuImpor_->setVisible(false);
  if (ModEncrP::EsColaborador(MMain::Colaborador)) {
    titulo = MMain::Colaborador;
    if (mnuImpor_) mnuImpor_->setVisible(true);
    if (mnuImpCITV_) mnuImpCITV_->setVisible(false);
  }
  titulo += QString(46, '_') + QStringLiteral("Atención al cliente ") + MMain::TelefonoSoporte;
  setWindowTitle(titulo);
  if (mnuConfTickets_)
    mnuConfTickets_->setVisible(QFileInfo(paths::local(MMain::RutaInf + "/Tickets.con")).isFile());
  lblver_->setText(version());
  if (Frmini1* w = Frmini1::Instancia()) {
    const QList<QAction*> b = w->Toolbar3()->actions();
    if (b.size() > 1) b[1]->setVisible(false);
    w->PonPanel(4, QString());
    w->PonPanel(5, "Usuario: " + MMain::CodUsuario + " - " + MMain::NomUsuario);
  }
  // Started by the launcher with its command line: no installation data here.
  if (mnuinst_ && !MMain::ArgumentosPrograma().isEmpty()) mnuinst_->setVisible(false);

  FElegirEmpresaLogica::Ganchos().VuelveElegir = [] {
    FElegirEmpresa* e = Instancia();
    if (!e || e->cerrando_) return;
    if (e->marco_) e->marco_->show();
    e->show();
    e->Activar();
    e->Focogrid();
  };
  FElegirEmpresaLogica::Ganchos().OcultaElegir = [] {
    if (FElegirEmpresa* e = Instancia()) {
      if (e->marco_) e->marco_->hide();
      else e->hide();
    }
  };
  FElegirEmpresaLogica::Ganchos().Cursor = [](bool espera) {
    if (FElegirEmpresa* e = Instancia()) {
      if (espera) e->setCursor(Qt::WaitCursor);
      else e->unsetCursor();
    }
  };
  resize(900, 560);
  Cargar(QStringLiteral("Emp_Cod"));
}

FElegirEmpresa::~FElegirEmpresa() {
  if (actual() == this) actual() = nullptr;
}

FElegirEmpresa* FElegirEmpresa::Instancia() { return actual().data(); }

FElegirEmpresa* FElegirEmpresa::Mostrar() {
  FElegirEmpresa* e = Instancia();
  if (!e) {
    Frmini1* w = Frmini1::Instancia();
    e = new FElegirEmpresa;
    if (w) {
      e->marco_ = w->Mdi()->addSubWindow(e);
      e->marco_->setWindowIcon(w->windowIcon());
      e->marco_->setAttribute(Qt::WA_DeleteOnClose);
      e->marco_->resize(w->Mdi()->size());
      e->marco_->showMaximized();
    }
  }
  e->show();
  e->Focogrid();
  // The first activation carries the launcher's task; it runs once the window
  // is on the screen.
  QTimer::singleShot(0, e, [e] { e->Activar(); });
  return e;
}

void FElegirEmpresa::InstalaEnganches() {
  auto& m = MMain::Ganchos();
  if (!m.MostrarElegirEmpresa) m.MostrarElegirEmpresa = [] { Mostrar(); };
  if (!m.RecargarElegirEmpresa)
    m.RecargarElegirEmpresa = [] {
      if (FElegirEmpresa* e = Instancia()) e->ActualizaEmp();
    };
  if (!m.HayAvisos) m.HayAvisos = [] { return ComunF::HayAvisos(-1, false); };
  if (!m.MostrarAvisos)
    m.MostrarAvisos = [](bool, const QString&) {
      ui::VentanaNoDisponible(QStringLiteral("Avisos"), QStringLiteral("FrmMavisos"));
    };
}

void FElegirEmpresa::Cargar(QString orden) {
  sentencia_ = FElegirEmpresaLogica::SentenciaLista(orden, chkRecientes_->isChecked());
  orden_ = orden;
  gemp_->Abrir(sentencia_);
  gemp_->AjustarColumnas();
  // The name takes the width the other columns leave.
  gemp_->vista()->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void FElegirEmpresa::Focogrid() {
  if (!isVisible()) return;
  gemp_->setMarqueeStyle(6);
  if (gemp_->filas() == 0) return;
  gemp_->setRow(0);
  gemp_->EntrarFiltro(0);
  // The column being searched, in the colour of the grid's search mark.
  gemp_->setColorCabecera(0, QColor(128, 128, 255));
}

void FElegirEmpresa::ActualizaEmp() {
  Cargar(QStringLiteral("Emp_Cod"));
  Focogrid();
}

void FElegirEmpresa::recargarLista(bool conFoco) {
  gemp_->LimpiarFiltro();
  Cargar(QStringLiteral("emp_cod"));
  if (gemp_->isEnabled()) gemp_->vista()->setFocus();
  if (conFoco) Focogrid();
}

int FElegirEmpresa::Filas() const { return gemp_->filas(); }
std::int32_t FElegirEmpresa::CodigoFila(int fila) const {
  return static_cast<std::int32_t>(gemp_->modelo()->valor(fila, 0).toDouble());
}
QString FElegirEmpresa::Texto(int fila, int columna) const { return gemp_->modelo()->texto(fila, columna); }
int FElegirEmpresa::FilaActual() const { return gemp_->Row(); }
QLineEdit* FElegirEmpresa::Filtro(int c) const { return gemp_->celdaFiltro(c); }

bool FElegirEmpresa::LanzaEmp(std::int32_t codigo) { return FElegirEmpresaLogica::LanzaEmp(codigo); }

void FElegirEmpresa::GempDblClick() {
  if (Filas() == 0) return;
  LanzaEmp(CodigoFila(std::max(0, FilaActual())));
}

void FElegirEmpresa::teclaF2(bool enFiltro) {
  std::int32_t cod = 0;
  if (enFiltro) cod = FElegirEmpresaLogica::CodigoEmpresaNueva();
  else if (FilaActual() >= 0) cod = CodigoFila(FilaActual());  // past the last row: 0
  if (FElegirEmpresaLogica::Ganchos().AbreFrmempresa) FElegirEmpresaLogica::Ganchos().AbreFrmempresa(QString::number(cod));
  else noDisponible(QStringLiteral("Datos Empresa"), QStringLiteral("Frmempresa"));
}

void FElegirEmpresa::Activar() {
  if (Frmini1* w = Frmini1::Instancia()) {
    w->PonPanel(4, QString());
    w->tImpAlb()->stop();
    w->CoolBar1()->setVisible(true);
    w->CoolBar1()->setEnabled(true);
  }
  if (primeraActivacion_) {
    primeraActivacion_ = false;
    if (FElegirEmpresaLogica::TareaLanzador() == FElegirEmpresaLogica::Tarea::SinAcceso) Unload();
    return;
  }
  recargarLista(true);
  // A run started for one company ends when the chooser comes back.
  if (!MMain::InicioNormal) Unload();
}

bool FElegirEmpresa::Unload() {
  if (chkRecientes_->isChecked()) {
    chkRecientes_->setChecked(false);
    Cargar(QStringLiteral("emp_cod"));
    return true;
  }
  cerrando_ = true;
  MMain::EntregaAlLanzador();
  MMain::ConexionPrincipal().close();
  if (Frmini1* w = Frmini1::Instancia()) w->close();
  if (marco_) marco_->close();
  else close();
  return false;
}

void FElegirEmpresa::closeEvent(QCloseEvent* e) {
  if (!cerrando_ && Unload()) {
    e->ignore();
    return;
  }
  e->accept();
}

void FElegirEmpresa::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Unload();
    return;
  }
  if (e->key() == Qt::Key_F1) {
    noDisponible(QStringLiteral("Ayuda"), QStringLiteral("ModPdf"));
    return;
  }
  QWidget::keyPressEvent(e);
}

bool FElegirEmpresa::eventFilter(QObject* o, QEvent* e) {
  if (o == lblver_ && e->type() == QEvent::MouseButtonRelease) {
    const QString pdf = paths::local(MMain::RutaInf + "/morvanw" + MMain::Ejercicio.right(2) + ".pdf");
    if (QFileInfo(pdf).isFile()) ComunF::AbreDocumento(pdf);
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void FElegirEmpresa::teclaGrid(int& tecla) {
  switch (tecla) {
    case Qt::Key_F2:
      teclaF2(gemp_->EnBarraFiltro());
      tecla = 0;
      break;
    case Qt::Key_F11:
      mnuGestionClick();
      tecla = 0;
      break;
    case Qt::Key_F1:
      noDisponible(QStringLiteral("Ayuda"), QStringLiteral("ModPdf"));
      tecla = 0;
      break;
    case Qt::Key_Escape:
      tecla = 0;
      Unload();
      break;
    default: break;
  }
}

// ---- menus ----------------------------------------------------------------------

void FElegirEmpresa::noDisponible(const QString& titulo, const QString& nombre) {
  ui::VentanaNoDisponible(titulo, nombre);
}

QMap<QString, std::function<void()>>& FElegirEmpresa::Aperturas() {
  static QMap<QString, std::function<void()>> a;
  return a;
}

void FElegirEmpresa::abre(const QString& titulo, const QString& nombre) {
  const auto it = Aperturas().constFind(nombre);
  if (it != Aperturas().constEnd() && *it)
    (*it)();
  else
    noDisponible(titulo, nombre);
}

void FElegirEmpresa::mnuEmpClick() {
  if (FElegirEmpresaLogica::Ganchos().AbreFrmempresa) FElegirEmpresaLogica::Ganchos().AbreFrmempresa(QStringLiteral("0"));
  else noDisponible(QStringLiteral("Datos Empresa"), QStringLiteral("Frmempresa"));
}

void FElegirEmpresa::mnuGestionClick() {
  ComunF::LanzaGestorDocumental(ComunF::ArgumentosGestorDocumental(QString(), QString(), QStringLiteral("F"), QString(),
                                                                   QString(), 5, QStringLiteral("0"),
                                                                   QStringLiteral("0"), MMain::Ejercicio, true,
                                                                   QString(), MMain::CodUsuario));
}

void FElegirEmpresa::construyeMenus(QMenuBar* barra) {
  auto entrada = [this](QMenu* menu, const char* nombre, const QString& texto, std::function<void()> accion) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nombre));
    Mutilidades::ConectaEntradaMenu(a, this, std::move(accion));
    return a;
  };
  auto provisional = [this](const QString& titulo, const QString& nombre) {
    return [this, titulo, nombre] { abre(titulo, nombre); };
  };
  QAction* emp = barra->addAction(QStringLiteral("Datos &Empresas"));
  emp->setObjectName(QStringLiteral("mnuEmp"));
  connect(emp, &QAction::triggered, this, &FElegirEmpresa::mnuEmpClick);
  QAction* gest = barra->addAction(QStringLiteral("&Gestión [F11]"));
  gest->setObjectName(QStringLiteral("mnuGestion"));
  connect(gest, &QAction::triggered, this, &FElegirEmpresa::mnuGestionClick);

  QMenu* util = barra->addMenu(QStringLiteral("&Utilidades"));
  util->setObjectName(QStringLiteral("Mnuutil"));
  mnuinst_ = entrada(util, "Mnuinst", QStringLiteral("&Datos de Instalación"), [] {
    if (MMain::Ganchos().ConfiguracionConexion) MMain::Ganchos().ConfiguracionConexion();
  });
  util->addSeparator();
  mnuImpCITV_ = entrada(util, "mnuImpCITV", QStringLiteral("&Importar Codigos I.T.V."),
                        provisional(QStringLiteral("Importar Codigos I.T.V."), QStringLiteral("frmImpITV")));
  util->addSeparator();
  entrada(util, "mnuActIVA", QStringLiteral("Actualizar Iva"),
          provisional(QStringLiteral("Actualizar Iva"), QStringLiteral("frmActualizaIVA")));
  entrada(util, "mnuActIGIC", QStringLiteral("Actualizar IGIC"),
          provisional(QStringLiteral("Actualizar IGIC"), QStringLiteral("frmActIVA")));
  entrada(util, "mnuActRet", QStringLiteral("Actualizar Retención"),
          provisional(QStringLiteral("Actualizar Retención"), QStringLiteral("frmActualizaReten")));
  util->addSeparator();
  entrada(util, "mnuDepNif", QStringLiteral("Depura Nif "), provisional(QStringLiteral("Depurar Nif"), QStringLiteral("FrmDepNif")));
  util->addSeparator();
  entrada(util, "mnuDuplEmpresa", QStringLiteral("Duplicar empresa"), [] { FrmCopiaEmp::Mostrar(); });
  util->addSeparator();
  mnuConfTickets_ = entrada(util, "mnuConfTickets", QStringLiteral("Configuración &Tickets"),
                            [provisional = provisional(QStringLiteral("Configuración Tickets"),
                                                       QStringLiteral("frmConTicket"))] {
                              if (FElegirEmpresaLogica::Ganchos().AbreConTicket)
                                FElegirEmpresaLogica::Ganchos().AbreConTicket();
                              else
                                provisional();
                            });
  entrada(util, "mnumanbic", QStringLiteral("Mantenimiento códigos Bic/Swift"),
          [bic = provisional(QStringLiteral("Mantenimiento códigos Bic/Swift"), QStringLiteral("FrmMantBic"))] {
            if (FElegirEmpresaLogica::Ganchos().AbreMantBic) FElegirEmpresaLogica::Ganchos().AbreMantBic();
            else bic();
          });

  QAction* avisos = barra->addAction(QStringLiteral("&Avisos"));
  avisos->setObjectName(QStringLiteral("mnuAvisos"));
  connect(avisos, &QAction::triggered, this, [] {
    if (MMain::Ganchos().MostrarAvisos) MMain::Ganchos().MostrarAvisos(false, QString());
  });
  QMenu* impor = barra->addMenu(QStringLiteral("Importación"));
  impor->setObjectName(QStringLiteral("mnuImpor"));
  mnuImpor_ = impor->menuAction();
  entrada(impor, "mnuImpV47", QStringLiteral("Importar Datos Bolvex"),
          provisional(QStringLiteral("Importar Datos Bolvex"), QStringLiteral("frmImpV47")));
  QMenu* ejemplo = barra->addMenu(QStringLiteral("&Ejemplo"));
  ejemplo->setObjectName(QStringLiteral("mnuEjemplo"));
  auto curso = [](const QString& fichero) {
    return [fichero] {
      const QString pdf = paths::local(MMain::RutaPrograma + "/Vazide/" + fichero);
      if (QFileInfo(pdf).isFile()) ComunF::AbreDocumento(pdf);
      else seam::message("No se encuentra el documento " + fichero, 64, MMain::TituloAplicacion);
    };
  };
  entrada(ejemplo, "mnuExpe", QStringLiteral("&Expedientes"), curso(QStringLiteral("Curso_ExpA.pdf")));
  entrada(ejemplo, "mnuFact", QStringLiteral("&Zerorivu"), curso(QStringLiteral("Curso_de_Dudereacion.pdf")));
  entrada(ejemplo, "mnuGesDoc", QStringLiteral("&Gestión Documental"), curso(QStringLiteral("Curso_GestionDoc.pdf")));
}

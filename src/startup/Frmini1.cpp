#include "startup/Frmini1.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "startup/FElegirEmpresa.h"
#include "startup/MMain.h"
#include "startup/ModEncrP.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/VentanaNoDisponible.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>

namespace {

QPointer<Frmini1>& actual() {
  static QPointer<Frmini1> v;
  return v;
}

// The program's own icon: a blue page with a white fold.
QIcon iconoPrograma(bool colaborador, const QString& imagen) {
  if (colaborador && !imagen.isEmpty()) {
    QPixmap p(imagen);
    if (!p.isNull()) return QIcon(p);
  }
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(colaborador ? QColor(0, 120, 90) : QColor(30, 70, 160));
  g.setPen(Qt::NoPen);
  g.drawRoundedRect(3, 2, 26, 28, 3, 3);
  g.setBrush(Qt::white);
  for (int y = 9; y <= 23; y += 5) g.drawRect(8, y, 16, 2);
  return QIcon(p);
}

// A status bar panel: when its text does not fit, it shows the text cut in
// the middle with "…" and the whole text as its tooltip. It asks for the
// width of the whole text and takes less when the window is narrow (a
// panel kept whole, never less).
class PanelEstado : public QLabel {
 public:
  using QLabel::QLabel;
  void ponTexto(const QString& texto) {
    completo_ = texto;
    // An empty panel (the company's in the chooser) leaves its room to the
    // others: the server's path shows whole where the bar has room for it.
    // The bar still counts its least width (BarraEstado), so no window
    // changes its size for it.
    setMinimumWidth(entero_ ? std::max(minimo_, std::min(sizeHint().width(), tope())) : vacio() ? 0 : minimo_);
    updateGeometry();
    ajusta();
  }
  const QString& completo() const { return completo_; }
  // The least width the panel keeps for the bar's own least width while it
  // takes none.
  int reservado() const { return !entero_ && vacio() ? minimo_ : 0; }
  // A panel whose text is short (the program, the year, the user, the date
  // and the time) shows it whole at any font (a user's name of more than
  // forty characters is cut, never widening the window past the screen); the
  // others narrow to their least width and then cut their text in the middle.
  void setAncho(int minimo, bool entero) {
    minimo_ = minimo;
    entero_ = entero;
    ponTexto(completo_);
  }
  QSize sizeHint() const override {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(completo_) + m.left() + m.right() + 2 * margin() + 4,
            QLabel::sizeHint().height()};
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QLabel::resizeEvent(e);
    ajusta();
  }

 private:
  void ajusta() {
    const int ancho = std::max(0, contentsRect().width() - 2 * margin());
    const QString visible = fontMetrics().elidedText(completo_, Qt::ElideMiddle, ancho);
    QLabel::setText(visible);
    setToolTip(visible == completo_ ? QString() : completo_);
  }
  bool vacio() const { return completo_.trimmed().isEmpty(); }
  int tope() const { return fontMetrics().averageCharWidth() * 40; }
  QString completo_;
  int minimo_ = 0;
  bool entero_ = false;
};

QAction* boton(QToolBar* barra, QStyle::StandardPixmap icono, const QString& tip, const QString& nombre) {
  QAction* a = barra->addAction(barra->style()->standardIcon(icono), QString());
  a->setToolTip(tip);
  a->setObjectName(nombre);
  return a;
}

// The status bar asks the window for no more width than its panels' least:
// a long text in a panel is cut there, it never widens the window.
// An empty panel's least width is counted as if it held text: the windows'
// sizes never depend on whether the company is chosen.
class BarraEstado : public QStatusBar {
 public:
  using QStatusBar::QStatusBar;
  QSize sizeHint() const override { return {minimumSizeHint().width(), QStatusBar::sizeHint().height()}; }
  QSize minimumSizeHint() const override {
    QSize m = QStatusBar::minimumSizeHint();
    for (const PanelEstado* p : findChildren<PanelEstado*>())
      if (p->isVisibleTo(this)) m.rwidth() += p->reservado();
    return m;
  }
};

}  // namespace

Frmini1::Enganches& Frmini1::Ganchos() {
  static Enganches g;
  return g;
}

Frmini1::Frmini1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Frmini1"));
  setAttribute(Qt::WA_DeleteOnClose);
  actual() = this;

  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("MDIForm"));
  mdi_->setBackground(QColor(128, 128, 128));
  setCentralWidget(mdi_);
  // The window grows, within the screen, to hold a child window at its size.
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* s) { AjustaAHijo(s); });

  // The cool bar: band 1 the chooser's actions, band 2 reminders, help, exit.
  coolBar_ = new QToolBar(this);
  coolBar_->setObjectName(QStringLiteral("CoolBar1"));
  coolBar_->setMovable(false);
  coolBar_->setFloatable(false);
  toolbar6_ = new QToolBar(coolBar_);
  toolbar6_->setObjectName(QStringLiteral("Toolbar6"));
  toolbar3_ = new QToolBar(coolBar_);
  toolbar3_->setObjectName(QStringLiteral("Toolbar3"));
  coolBar_->addWidget(toolbar6_);
  coolBar_->addSeparator();
  coolBar_->addWidget(toolbar3_);
  addToolBar(Qt::TopToolBarArea, coolBar_);

  const QList<QAction*> b6 = {
      boton(toolbar6_, QStyle::SP_DialogOkButton, QStringLiteral("Entrar en la empresa seleccionada"),
            QStringLiteral("Button1")),
      toolbar6_->addSeparator(),
      boton(toolbar6_, QStyle::SP_FileDialogDetailedView, QStringLiteral("Mantenimiento de Empresas"),
            QStringLiteral("Button3")),
      toolbar6_->addSeparator(),
      boton(toolbar6_, QStyle::SP_DirOpenIcon, QStringLiteral("Gestión Documental"), QStringLiteral("Button5")),
  };
  for (int i = 0; i < b6.size(); ++i)
    connect(b6[i], &QAction::triggered, this, [this, i] { Toolbar6Click(i + 1); });
  const QList<QAction*> b3 = {
      boton(toolbar3_, QStyle::SP_MessageBoxWarning, QStringLiteral("Avisos"), QStringLiteral("Button1")),
      boton(toolbar3_, QStyle::SP_ComputerIcon, QStringLiteral("Calculadora"), QStringLiteral("Button2")),
      boton(toolbar3_, QStyle::SP_DialogHelpButton, QStringLiteral("Ayuda"), QStringLiteral("Button3")),
      boton(toolbar3_, QStyle::SP_DialogCloseButton, QStringLiteral("Salir o cancelar"), QStringLiteral("Button4")),
  };
  for (int i = 0; i < b3.size(); ++i)
    connect(b3[i], &QAction::triggered, this, [this, i] { Toolbar3Click(i + 1); });

  // Status bar: program, server, year, company, user, date, time.
  QStatusBar* stb = new BarraEstado(this);
  stb->setObjectName(QStringLiteral("Stb"));
  const int anchos[] = {170, 220, 90, 180, 160, 80, 50};
  for (int i = 0; i < 7; ++i) {
    auto* l = new PanelEstado(stb);
    l->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAncho(anchos[i], i != 1 && i != 3);
    if (i == 3 || i == 4) {
      // The company and the user take what the others leave (the user never
      // less than the name), so the server panel shows its whole path
      // wherever the bar has room for it.
      l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      stb->addWidget(l, 1);
    } else {
      stb->addWidget(l);
    }
    paneles_ << l;
  }
  setStatusBar(stb);

  reloj_ = new QTimer(this);
  reloj_->setInterval(1000);
  connect(reloj_, &QTimer::timeout, this, &Frmini1::ActualizaFechaHora);
  reloj_->start();
  ActualizaFechaHora();

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("tImpAlb"));
  timer_->setInterval(60000);
  connect(timer_, &QTimer::timeout, this, &Frmini1::TickImportacion);

  PonIcono(false);
  resize(1024, 700);
}

Frmini1::~Frmini1() = default;

Frmini1* Frmini1::Instancia() { return actual().data(); }

void Frmini1::PonPanel(int panel, const QString& texto) {
  if (panel >= 1 && panel <= paneles_.size()) static_cast<PanelEstado*>(paneles_[panel - 1])->ponTexto(texto);
}

QString Frmini1::Panel(int panel) const {
  return panel >= 1 && panel <= paneles_.size() ? static_cast<PanelEstado*>(paneles_[panel - 1])->completo()
                                                 : QString();
}

void Frmini1::ActualizaFechaHora() {
  const QDateTime ahora = QDateTime::currentDateTime();
  PonPanel(6, ahora.toString(QStringLiteral("dd/MM/yyyy")));
  PonPanel(7, ahora.toString(QStringLiteral("HH:mm")));
}

void Frmini1::PonIcono(bool colaborador, const QString& imagen) {
  iconoColaborador_ = colaborador;
  setWindowIcon(iconoPrograma(colaborador, imagen));
}

void Frmini1::Toolbar6Click(int boton) {
  const Enganches& g = Ganchos();
  // Without an entry point of their own the buttons act on the company chooser.
  FElegirEmpresa* e = FElegirEmpresa::Instancia();
  switch (boton) {
    case 1:
      if (g.EntrarEmpresa) g.EntrarEmpresa();
      else if (e) e->GempDblClick();
      break;
    case 3:
      if (g.MantenimientoEmpresas) g.MantenimientoEmpresas();
      else if (e) e->mnuEmpClick();
      break;
    case 5:
      if (g.GestionDocumental) g.GestionDocumental();
      else if (e) e->mnuGestionClick();
      break;
    default: break;
  }
}

void Frmini1::Toolbar3Click(int boton) {
  const Enganches& g = Ganchos();
  switch (boton) {
    case 1: AbreAvisos(); break;
    case 3:
      if (g.Ayuda) g.Ayuda();
      else
        ui::VentanaNoDisponible(QStringLiteral("Panel de ayuda"), QStringLiteral("FrmPanAyuda"));
      break;
    case 4:
      if (g.Salir) g.Salir();
      else if (FElegirEmpresa* e = FElegirEmpresa::Instancia()) e->Unload();
      else close();
      break;
    default: break;
  }
}

void Frmini1::AbreAvisos() {
  const auto& mostrar = MMain::Ganchos().MostrarAvisos;
  if (!mostrar) {
    ui::VentanaNoDisponible(QStringLiteral("Avisos"), QStringLiteral("FrmMavisos"));
    return;
  }
  // While a company's start window works the reminders are those of the company.
  const QString codEmp = coolBar_->isHidden() ? QString::number(MMain::CodEmpresa) : QString();
  mostrar(false, codEmp);
}

QList<QWidget*> Frmini1::Cargados() {
  if (Ganchos().Cargados) return Ganchos().Cargados();
  QList<QWidget*> v{this};
  for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::CreationOrder)) v << s;
  return v;
}

bool Frmini1::ConsultaCierre() {
  if (Cargados().size() <= 2) return true;
  if (!MMain::InicioNormal) return true;
  return seam::message(QStringLiteral("¿ Desea cerrar la aplicación ?"), 68, MMain::TituloAplicacion) == seam::Yes;
}

void Frmini1::DescargaFormularios() {
  QList<QWidget*> v = Cargados();
  for (qsizetype i = v.size() - 1; i >= 0; --i) {
    QWidget* w = v[i];
    if (!w || w == this) continue;
    w->close();
  }
}

void Frmini1::Descargar() { close(); }

void Frmini1::AjustaAHijo(QMdiSubWindow* hijo) {
  if (!hijo || isMaximized() || isFullScreen()) return;
  const QSize falta = hijo->sizeHint() - mdi_->viewport()->size();
  if (falta.width() <= 0 && falta.height() <= 0) return;
  ui::AjustaAPantalla(this, size() + falta.expandedTo(QSize(0, 0)));
}

void Frmini1::closeEvent(QCloseEvent* e) {
  if (cerrando_) {
    e->accept();
    return;
  }
  if (!ConsultaCierre()) {
    e->ignore();
    return;
  }
  cerrando_ = true;
  DescargaFormularios();
  timer_->stop();
  reloj_->stop();
  e->accept();
}

bool Frmini1::AplicacionBloqueada() {
  // IniTor.ini of the folder that holds the program folder.
  const QString padre = QFileInfo(QDir::cleanPath(MMain::CarpetaPrograma())).path();
  const QString valor = Ficini::LeerValorIni(Configuracion::Seccion::Confi, Configuracion::Clave::BloqueoApli,
                                             Configuracion::IniTorBase(padre));
  return ModEncrP::Desencripta(valor) == QLatin1String("S");
}

void Frmini1::ComprobarBloqueo() {
  // A minimized window keeps the maximized flag it will be restored with:
  // it is not maximized for the user until it is restored.
  if (!isMaximized() || isMinimized()) return;
  // Told once for each maximize: the window system's late word of it (its
  // state or its size, after the window was asked to minimize, or while the
  // message is shown) is the same maximize, until it has taken the window
  // off the screen.
  if (bloqueoDicho_ || !AplicacionBloqueada()) return;
  bloqueoDicho_ = true;
  if (QWindow* h = windowHandle()) h->installEventFilter(this);
  seam::message(QStringLiteral("La aplicación está bloqueada."), 64, MMain::TituloAplicacion);
  // Minimized alone: a window manager given the maximized flag with it
  // maximizes the window again, which would report the lock once more.
  setWindowState(Qt::WindowMinimized);
}

void Frmini1::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  PideComprobarBloqueo();
}

// Maximized again from the task bar at the size it had, the window gets no
// resize from the window system, only its change of state; a resize and a
// change of state in one turn read the lock once.
void Frmini1::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() != QEvent::WindowStateChange) return;
  // Maximized by the program itself: a maximize of its own, whatever the
  // window system has still to say of the one before (a screen the program
  // draws itself says nothing).
  if (!e->spontaneous() && isMaximized() && !isMinimized()) bloqueoDicho_ = false;
  PideComprobarBloqueo();
}

// The window system's word of the window: once it has taken the window off
// the screen, the next maximize tells the lock again. Its word of the state
// is no sign: on a busy desktop it may still say "minimized" of the time
// before (the window asked to maximize was not shown yet), then
// "maximized" of the maximize already told, and only then minimize it.
bool Frmini1::eventFilter(QObject* o, QEvent* e) {
  if (o == windowHandle() && e->spontaneous() && e->type() == QEvent::Expose && !windowHandle()->isExposed())
    bloqueoDicho_ = false;
  return QMainWindow::eventFilter(o, e);
}

void Frmini1::PideComprobarBloqueo() {
  if (!isMaximized() || isMinimized() || bloqueoPedido_) return;
  bloqueoPedido_ = true;
  QTimer::singleShot(0, this, [this] {
    bloqueoPedido_ = false;
    ComprobarBloqueo();
  });
}

void Frmini1::TickImportacion() {
  ++MMain::ContadorImportacion;
  if (MMain::ContadorImportacion < MMain::MinutosImportacion) return;
  const QDate fecha = MMain::FechaImportacion.isValid() && MMain::FechaImportacion.year() > 1900
                          ? MMain::FechaImportacion
                          : QDate::currentDate();
  const auto& importa = Ganchos().ImportaAlbaranesCarpeta;
  if (!MMain::ImportandoAlbaranes && importa) {
    MMain::ImportandoAlbaranes = true;
    try {
      importa(true, fecha);
    } catch (...) {
      MMain::ImportandoAlbaranes = false;
      MMain::ContadorImportacion = 0;
      throw;
    }
    MMain::ImportandoAlbaranes = false;
  }
  // Delivery-note windows refresh their count of notes to create.
  for (QWidget* w : Cargados()) {
    if (!w) continue;
    QWidget* ventana = w;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->widget()) ventana = sub->widget();
    if (ventana->objectName().toUpper() == QLatin1String("FRMALBARAN1"))
      QMetaObject::invokeMethod(ventana, "NAlbCrear", Qt::DirectConnection);
  }
  MMain::ContadorImportacion = 0;
}

#include "output/FrmLisCrN.h"

#include "ui/dialogs/UtilidadesVentana.h"

#include "foundation/Estado.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/EscSuelta.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>

namespace output {

VisorPagina::VisorPagina(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void VisorPagina::setInforme(std::shared_ptr<reports::Report> informe) {
  informe_ = std::move(informe);
  pagina_ = 0;
  updateGeometry();
  adjustSize();
  update();
}

void VisorPagina::setPagina(int pagina) {
  if (!informe_) return;
  pagina_ = qBound(0, pagina, qMax(0, informe_->pageCount() - 1));
  update();
}

void VisorPagina::setZoom(double zoom) {
  zoom_ = zoom;
  updateGeometry();
  adjustSize();
  update();
}

QSize VisorPagina::sizeHint() const {
  if (!informe_) return {600, 800};
  const QSizeF du = informe_->layout().pageSize;  // tenths of a millimetre
  const double px = 96.0 / 254.0 * zoom_;
  return QSize(int(du.width() * px) + 20, int(du.height() * px) + 20);
}

void VisorPagina::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(128, 128, 128));
  if (!informe_ || informe_->pageCount() == 0) return;
  const QSizeF du = informe_->layout().pageSize;
  const double px = 96.0 / 254.0 * zoom_;
  p.translate(10, 10);
  p.fillRect(QRectF(0, 0, du.width() * px, du.height() * px), Qt::white);
  reports::Report::scalePainter(p, 96.0 * zoom_);
  informe_->paintPage(p, pagina_);
}

}  // namespace output

namespace {
QPointer<FrmLisCrN>& instancia() {
  static QPointer<FrmLisCrN> p;
  return p;
}
}  // namespace

FrmLisCrN* FrmLisCrN::Instancia() {
  if (!instancia()) instancia() = new FrmLisCrN;
  return instancia();
}

bool FrmLisCrN::Existe() { return !instancia().isNull(); }

std::function<QString(QWidget*)>& FrmLisCrN::PideFichero() {
  static std::function<QString(QWidget*)> f = [](QWidget* w) {
    return QFileDialog::getSaveFileName(w, QStringLiteral("Exportar"), Mutilidades::CarpetaOficina(),
                                        QStringLiteral("Portable Document Format (*.pdf)"));
  };
  return f;
}

FrmLisCrN::FrmLisCrN(QWidget* parent) : QMainWindow(parent) {
  // Esc released anywhere in the window leaves it, as its "Salir" does (a
  // line edit keeps the release for itself).
  ui::EscSueltaCierra(this, [this] { close(); });
  setObjectName("FrmLisCrN");
  setWindowTitle(QStringLiteral("Visor de Listados"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(900, 700);

  auto* exp = menuBar()->addAction(QStringLiteral("Exportar"));
  exp->setObjectName("Mnuexp");
  connect(exp, &QAction::triggered, this, &FrmLisCrN::Exportar);
  auto* sal = menuBar()->addAction(QStringLiteral("Salir"));
  sal->setObjectName("mnuSal");
  connect(sal, &QAction::triggered, this, &QWidget::close);

  // The viewer's own toolbar: pages and zoom.
  auto* barra = addToolBar(QStringLiteral("Visor"));
  barra->setObjectName("BarraVisor");
  barra->setMovable(false);
  auto* primera = barra->addAction(QStringLiteral("|<"));
  auto* anterior = barra->addAction(QStringLiteral("<"));
  pagina_ = new QSpinBox;
  pagina_->setObjectName("txtPagina");
  pagina_->setMinimum(1);
  barra->addWidget(pagina_);
  paginas_ = new QLabel;
  paginas_->setObjectName("lblPaginas");
  barra->addWidget(paginas_);
  auto* siguiente = barra->addAction(QStringLiteral(">"));
  auto* ultima = barra->addAction(QStringLiteral(">|"));
  barra->addSeparator();
  auto* mas = barra->addAction(QStringLiteral("+"));
  auto* menos = barra->addAction(QStringLiteral("-"));
  connect(primera, &QAction::triggered, this, [this] { irAPagina(0); });
  connect(anterior, &QAction::triggered, this, [this] { irAPagina(paginaActual() - 1); });
  connect(siguiente, &QAction::triggered, this, [this] { irAPagina(paginaActual() + 1); });
  connect(ultima, &QAction::triggered, this, [this] { irAPagina(Crp ? Crp->pageCount() - 1 : 0); });
  connect(pagina_, &QSpinBox::valueChanged, this, [this](int v) { irAPagina(v - 1); });
  connect(mas, &QAction::triggered, this, [this] { visor_->setZoom(qMin(4.0, visor_->zoom() * 1.25)); });
  connect(menos, &QAction::triggered, this, [this] { visor_->setZoom(qMax(0.25, visor_->zoom() / 1.25)); });

  auto* central = new QWidget;
  crviewer91_ = new QScrollArea(central);
  crviewer91_->setObjectName("crviewer91");
  crviewer91_->setAlignment(Qt::AlignHCenter);
  visor_ = new output::VisorPagina;
  visor_->setObjectName("VisorPagina");
  crviewer91_->setWidget(visor_);
  // Shown while a report is being prepared.
  auto* picmen = new QWidget(central);
  picmen->setObjectName("Picmen");
  auto* label1 = new QLabel(QStringLiteral("Generando Informe espere ...."), picmen);
  label1->setObjectName("Label1");
  picmen->hide();
  setCentralWidget(central);
}

int FrmLisCrN::trato(const QWidget* w) {
  const QString n = w->objectName();
  auto es = [&](std::initializer_list<const char*> nombres) {
    for (const char* x : nombres)
      if (n.compare(QLatin1String(x), Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  if (es({"frmduderea", "frmGTFacAlb", "frmExpe", "frmExpeS"})) return 0;
  if (es({"frmconfiguraDuderea", "frmcaja", "frmcajaemp", "frmnottran", "frmrefer", "frmrefern"})) return 1;
  return 2;
}

void FrmLisCrN::Imprime() {
  // A preview asked from another window while this one is open: the first
  // calling window gets its state back now, since only one is kept.
  if (tratado_ && tratado_ != FormPadre) restauraPadre();
  tratado_ = nullptr;
  if (FormPadre) {
    switch (trato(FormPadre)) {
      case 1: FormPadre->setEnabled(false); break;
      case 2:
        if (!FormPadre->property("Desactiva").isValid())
          throw std::runtime_error("El objeto no admite esta propiedad o método (Desactiva)");
        FormPadre->setProperty("Desactiva", false);
        break;
      default: break;
    }
    tratado_ = FormPadre;
  }
  visor_->setInforme(Crp);
  actualizaPagina();
}

void FrmLisCrN::restauraPadre() {
  QWidget* w = tratado_;
  tratado_ = nullptr;
  if (!w) return;
  switch (trato(w)) {
    case 1:
      w->setEnabled(true);
      w->show();
      w->raise();
      break;
    case 2:
      w->setProperty("Desactiva", true);
      break;
    default: break;
  }
}

int FrmLisCrN::paginaActual() const { return visor_->pagina(); }

void FrmLisCrN::irAPagina(int pagina) {
  visor_->setPagina(pagina);
  actualizaPagina();
}

void FrmLisCrN::actualizaPagina() {
  const int n = Crp ? Crp->pageCount() : 0;
  pagina_->blockSignals(true);
  pagina_->setMaximum(qMax(1, n));
  pagina_->setValue(visor_->pagina() + 1);
  pagina_->blockSignals(false);
  paginas_->setText(QStringLiteral(" de %1 ").arg(n));
}

void FrmLisCrN::Exportar() {
  if (!Crp) return;
  const QString fichero = PideFichero()(this);
  if (fichero.isEmpty()) return;
  try {
    Crp->toPdf(fichero);
  } catch (const reports::ReportError& e) {
    ModMsgBox::MuestraMensaje(e.text(), 64, MMain::TituloAplicacion);
  }
}

void FrmLisCrN::closeEvent(QCloseEvent* e) {
  // The next preview gets a new window; the calling window gets its state back.
  if (instancia() == this) instancia() = nullptr;
  restauraPadre();
  QMainWindow::closeEvent(e);
}

void FrmLisCrN::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // The viewer fills the window less the frame the program always left.
  if (QWidget* c = centralWidget()) crviewer91_->setGeometry(0, 0, qMax(0, c->width()), qMax(0, c->height()));
}

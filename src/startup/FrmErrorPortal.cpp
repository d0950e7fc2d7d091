#include "startup/FrmErrorPortal.h"

#include "foundation/Estado.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

namespace {

constexpr int px(int twips) { return twips / 15; }

const QString kDesdePrograma = QStringLiteral("Desde el Programa");
const QString kDesdeWeb = QStringLiteral("A través de la web");
const QString kAyudaPrograma = QStringLiteral(
    "Para actualizar desde el programa, utilice la opción actualizador del menú del propio gestor de aplicaciones");
const QString kAyudaWeb =
    QStringLiteral("Pulse aquí para descargar el gestor de aplicaciones. (Recuerde que debe cerrar el programa)");

FrmErrorPortal::Lanzador& lanzador() {
  static FrmErrorPortal::Lanzador l;
  return l;
}

bool lanzadorPorDefecto(const QString& programa) {
  return QProcess::startDetached(programa, {}, QFileInfo(programa).path());
}

// The help line reacts to a click as a button would.
class EtiquetaPulsable : public QLabel {
 public:
  EtiquetaPulsable(QWidget* padre, std::function<void()> alPulsar)
      : QLabel(padre), alPulsar_(std::move(alPulsar)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) alPulsar_();
  }

 private:
  std::function<void()> alPulsar_;
};

}  // namespace

FrmErrorPortal::Lanzador FrmErrorPortal::EstableceLanzador(Lanzador l) {
  return std::exchange(lanzador(), std::move(l));
}

QString FrmErrorPortal::DireccionDescarga() {
  const QByteArray v = qgetenv("MORVAN_DESCARGA_GESTOR");
  if (!v.isEmpty()) return QString::fromLocal8Bit(v).trimmed();
  QSettings ajustes(QSettings::NativeFormat, QSettings::UserScope, "Morvan", "Morvan");
  return ajustes.value(QStringLiteral("DescargaGestor")).toString().trimmed();
}

FrmErrorPortal::FrmErrorPortal(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmErrorPortal"));
  setWindowTitle(QStringLiteral("Version Obsoleta"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  setFixedSize(px(9975), px(3030));

  auto* titulo = new QLabel(QStringLiteral("APLICACIÓN SIN ACTUALIZAR"), this);
  titulo->setObjectName(QStringLiteral("Label1"));
  QFont negrita = titulo->font();
  negrita.setBold(true);
  negrita.setPointSizeF(negrita.pointSizeF() * 1.3);
  titulo->setFont(negrita);
  QPalette rojo = titulo->palette();
  rojo.setColor(QPalette::WindowText, Qt::red);
  titulo->setPalette(rojo);
  titulo->setGeometry(px(240), px(150), px(9500), px(360));

  auto* texto = new QLabel(
      QStringLiteral("Para continuar utilizando el programa es necesario que actualice el gestor de aplicaciones."),
      this);
  texto->setObjectName(QStringLiteral("Label2"));
  texto->setGeometry(px(240), px(630), px(9500), px(300));

  auto* pregunta = new QLabel(QStringLiteral("¿Cómo desea actualizar el gestor?...."), this);
  pregunta->setObjectName(QStringLiteral("Label3"));
  pregunta->setGeometry(px(240), px(1140), px(3700), px(330));

  cmbMetodo_ = new QComboBox(this);
  cmbMetodo_->setObjectName(QStringLiteral("CmbMetodo"));
  cmbMetodo_->addItems({kDesdePrograma, kDesdeWeb});
  cmbMetodo_->setGeometry(px(4000), px(1110), px(3300), px(360));

  lblAyuda_ = new EtiquetaPulsable(this, [this] { LblAyudaClick(); });
  lblAyuda_->setObjectName(QStringLiteral("LblAyuda"));
  lblAyuda_->setWordWrap(true);
  lblAyuda_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette azul = lblAyuda_->palette();
  azul.setColor(QPalette::WindowText, QColor(0, 0, 192));
  lblAyuda_->setPalette(azul);
  lblAyuda_->setGeometry(px(240), px(1680), px(7900), px(600));

  cmdAceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
  cmdAceptar_->setObjectName(QStringLiteral("Cmdaceptar"));
  cmdAceptar_->setGeometry(px(8280), px(2340), px(1455), px(495));
  cmdAceptar_->setDefault(true);

  connect(cmbMetodo_, &QComboBox::currentIndexChanged, this, &FrmErrorPortal::cambiaMetodo);
  connect(cmdAceptar_, &QPushButton::clicked, this, &FrmErrorPortal::CmdaceptarClick);
  // On loading the first choice is selected.
  cmbMetodo_->setCurrentIndex(0);
  cambiaMetodo(0);
}

void FrmErrorPortal::cambiaMetodo(int indice) {
  const bool web = indice == 1;
  lblAyuda_->setText(web ? kAyudaWeb : kAyudaPrograma);
  QFont f = lblAyuda_->font();
  f.setUnderline(web);
  lblAyuda_->setFont(f);
  lblAyuda_->setCursor(web ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void FrmErrorPortal::LblAyudaClick() {
  if (cmbMetodo_->currentIndex() != 1) return;
  const QString direccion = DireccionDescarga();
  if (direccion.isEmpty()) {
    seam::message(QStringLiteral("No se ha configurado la dirección de descarga del gestor de aplicaciones."), 64,
                  MMain::TituloAplicacion);
    return;
  }
  Mutilidades::AbreDocumento(direccion, 1);
}

void FrmErrorPortal::CmdaceptarClick() {
  close();
  // The launcher's window, when this program holds it.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != this && w->windowTitle() == QLatin1String("Gestor de aplicaciones")) {
      w->showMaximized();
      w->activateWindow();
      return;
    }
  }
  const QString programa = paths::local(RutaAplicacion + "\\TornalE.exe");
  if (RutaAplicacion.isEmpty() || !QFileInfo(programa).isFile()) return;
  (lanzador() ? lanzador() : lanzadorPorDefecto)(programa);
}

void FrmErrorPortal::Muestra(const QString& rutaAplicacion) {
  QWidget* duenyo = QApplication::activeWindow();
  FrmErrorPortal frm(duenyo);
  frm.RutaAplicacion = rutaAplicacion;
  // Centred on its owner, or on the screen when there is none.
  QRect zona = duenyo ? duenyo->frameGeometry() : QRect();
  if (zona.isEmpty())
    if (QScreen* s = QGuiApplication::primaryScreen()) zona = s->availableGeometry();
  if (!zona.isEmpty()) frm.move(zona.center() - frm.rect().center());
  frm.exec();
}

// The help viewer and the formats notice: see FrmAyuda.h.

#include "invoicing/tools/FrmAyuda.h"

#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "invoicing/routines/RutComu.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QPdfView* vistaPdf(QWidget* padre, QPdfDocument* doc) {
  auto* v = new QPdfView(padre);
  v->setObjectName(QStringLiteral("WebBrowser1"));
  v->setDocument(doc);
  v->setPageMode(QPdfView::PageMode::MultiPage);
  v->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  return v;
}

QString descripcion(QPdfDocument::Error e) {
  switch (e) {
    case QPdfDocument::Error::FileNotFound: return QStringLiteral("No se encuentra el fichero");
    case QPdfDocument::Error::InvalidFileFormat: return QStringLiteral("El fichero no es un documento PDF");
    case QPdfDocument::Error::IncorrectPassword: return QStringLiteral("El documento está protegido con contraseña");
    case QPdfDocument::Error::UnsupportedSecurityScheme: return QStringLiteral("El documento está protegido");
    default: return QStringLiteral("No se puede abrir el documento");
  }
}

}  // namespace

FrmAyuda::FrmAyuda(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmAyuda"));
  setWindowTitle(QStringLiteral("Ayuda"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* cabecera = new QLabel(QString::fromUtf8("Ayuda de Dudereación"), this);
  cabecera->setObjectName(QStringLiteral("LblTitulo"));
  cabecera->setStyleSheet(QStringLiteral("background:#000080;color:white;font-weight:bold;padding:8px;"));
  v->addWidget(cabecera);
  doc_ = new QPdfDocument(this);
  auto* marco = new QVBoxLayout;
  marco->setContentsMargins(8, 8, 8, 8);
  vista_ = vistaPdf(this, doc_);
  marco->addWidget(vista_, 1);
  v->addLayout(marco, 1);
  auto* fila = new QHBoxLayout;
  fila->addStretch();
  auto* salir = new QPushButton(QStringLiteral("&Salir"), this);
  salir->setObjectName(QStringLiteral("Cmdsal"));
  salir->setAutoDefault(false);
  fila->addWidget(salir);
  fila->setContentsMargins(8, 0, 12, 8);
  v->addLayout(fila);
  connect(salir, &QPushButton::clicked, this, &QDialog::reject);
}

QString FrmAyuda::Documento(const QString& nomPdf) {
  const int corte = nomPdf.indexOf(QStringLiteral("#page"));
  return corte < 0 ? nomPdf : nomPdf.left(corte);
}

bool FrmAyuda::Carga() {
  // As large as the main window, at the screen's top left corner.
  QSize tam;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("Frmini1")) tam = w->size();
  const QRect pantalla = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  if (!tam.isValid()) tam = pantalla.size();
  setGeometry(QRect(pantalla.topLeft(), tam));
  const QPdfDocument::Error e = doc_->load(paths::local(Documento(NomPdf)));
  if (e == QPdfDocument::Error::None) return true;
  ModMsgBox::MuestraMensaje(QStringLiteral("Error: ") + QString::number(static_cast<int>(e)) + QStringLiteral(". ") +
                                descripcion(e),
                            64, MMain::TituloAplicacion);
  return false;
}

void FrmAyuda::Muestra(const QString& nomPdf) {
  FrmAyuda f(QApplication::activeWindow());
  f.NomPdf = nomPdf;
  f.Carga();
  f.exec();
}

void FrmAyuda::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;  // closes on release
  QDialog::keyPressEvent(e);
}

void FrmAyuda::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

FrmLeer::FrmLeer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmLeer"));
  setWindowTitle(QStringLiteral("Aviso Importante"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* v = new QVBoxLayout(this);
  doc_ = new QPdfDocument(this);
  vista_ = vistaPdf(this, doc_);
  v->addWidget(vista_, 1);
  auto* fila = new QHBoxLayout;
  ChkMen = new QCheckBox(QStringLiteral("No volver a mostrar el aviso"), this);
  ChkMen->setObjectName(QStringLiteral("ChkMen"));
  fila->addWidget(ChkMen);
  fila->addStretch();
  Tnbtn1 = new QPushButton(QStringLiteral("Continuar   >>"), this);
  Tnbtn1->setObjectName(QStringLiteral("Tnbtn1"));
  Tnbtn1->setAutoDefault(false);
  fila->addWidget(Tnbtn1);
  v->addLayout(fila);
  connect(Tnbtn1, &QPushButton::clicked, this, [this] { Pulsa(); });
  resize(838, 601);  // 12570 x 9015 twips
}

QString FrmLeer::Documento() const {
  return Fichero.isEmpty() ? MMain::RutaPrograma + QStringLiteral("\\Ayunom\\AyuFormatos.pdf") : Fichero;
}

bool FrmLeer::Carga() {
  RutComu::MuestraProgreso(true, QStringLiteral("Abriendo Documento espere..."), false);
  if (!BotonContinuar) Tnbtn1->setText(QStringLiteral("Salir"));
  const bool ok = doc_->load(paths::local(Documento())) == QPdfDocument::Error::None;
  ChkMen->setVisible(!NoVerCheck);
  RutComu::MuestraProgreso(false, QString(), true);
  if (!ok) Pulsa();
  return ok;
}

void FrmLeer::Pulsa() {
  // A hidden box says nothing about the notice: the setting stays as it is.
  if (!NoVerCheck)
    Ficini::GrabarValorIni(QStringLiteral("Formatos"), QStringLiteral("AyuFormatos"),
                           ChkMen->isChecked() ? QStringLiteral("N") : QStringLiteral("S"),
                           Configuracion::ZerorivuIni);
  accept();
}

bool FrmLeer::MostrarAviso() {
  return Ficini::LeerValorIni(QStringLiteral("Formatos"), QStringLiteral("AyuFormatos"), Configuracion::ZerorivuIni) !=
         QLatin1String("N");
}

void FrmLeer::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;  // no control box: only the button closes
  QDialog::keyPressEvent(e);
}

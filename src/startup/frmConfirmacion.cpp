#include "startup/frmConfirmacion.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "startup/VentanasModales.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Formularios.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frmConfirmacion::frmConfirmacion(QWidget* parent) : QDialog(parent) {
  setObjectName("frmConfirmacion");
  setWindowTitle(QStringLiteral("Proceso Crítico"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);
  auto* v = new QVBoxLayout(this);
  auto etiqueta = [this, v](const char* nombre, const QString& texto) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    v->addWidget(l);
    return l;
  };
  QLabel* titulo = etiqueta("Label1", QStringLiteral("Atención: creando nueva empresa"));
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  titulo->setFont(f);
  titulo->setStyleSheet(QStringLiteral("color: #a00000"));
  etiqueta("Label4", QStringLiteral("Generación de la estructura de la empresa "));
  lblEmpresa_ = etiqueta("LblEmpresa", QStringLiteral("   Empresa: "));
  etiqueta("Label5", QStringLiteral("   ASEGÚRESE QUE ESTA EMPRESA ES DE NUEVA CREACIÓN."));
  etiqueta("Label3", QStringLiteral("      Si está seguro del proceso marque la opción para confirmar la creación de "
                                    "la estructura y pulse aceptar"));
  etiqueta("Label2", QStringLiteral("      Si no desea generar esta B.D. pulse el botón de cancelar"));
  lblmen_ = etiqueta("Lblmen", QString());
  chkContinua_ = new TnControl::TnCheck(this);
  chkContinua_->setObjectName("chkContinua");
  chkContinua_->setText(QStringLiteral("Marque esta opción para confirmar la creación de la estructura ........."));
  v->addWidget(chkContinua_);
  auto* h = new QHBoxLayout;
  cmdAceptar_ = ui::formularios::Boton(this, "cmdAceptar", QStringLiteral("&Aceptar"), 1);
  cmdSal_ = ui::formularios::Boton(this, "CmdSal", QStringLiteral("Cancelar"), 2);
  cmdAceptar_->setEnabled(false);
  h->addStretch();
  h->addWidget(cmdAceptar_);
  h->addWidget(cmdSal_);
  v->addLayout(h);
  setMinimumWidth(560);
  connect(chkContinua_, &QCheckBox::toggled, this, &frmConfirmacion::ChkContinuaClick);
  connect(cmdAceptar_, &QPushButton::clicked, this, &frmConfirmacion::CmdAceptarClick);
  connect(cmdSal_, &QPushButton::clicked, this, &frmConfirmacion::CmdSalClick);
}

QString frmConfirmacion::Parte(const QString& apli) {
  if (apli == QLatin1String("C")) return QStringLiteral("del diario");
  if (apli == QLatin1String("O")) return QStringLiteral("de los libros");
  if (apli == QLatin1String("F")) return QStringLiteral("de los datos ");
  return {};
}

namespace {
QString textoEmpresa() {
  return QString::number(MMain::CodEmpresa) + " " + MMain::NomEmpresa30.leftJustified(30, ' ', true);
}
QString textoMensaje(const QString& parte) {
  return QStringLiteral("    Al crear la estructura ") + parte +
         QStringLiteral(" de la empresa se perderá la información ") + QStringLiteral("guardada si ya existiera ");
}
}  // namespace

QString frmConfirmacion::Pregunta(const QString& apli) {
  if (!VentanasModales::SePuedenMostrar()) {
    const QString parte = Parte(apli);
    QString texto = QStringLiteral("Atención: creando nueva empresa") + "\n\n" + QStringLiteral("   Empresa: ") +
                    textoEmpresa() + "\n\n" +
                    QStringLiteral("   ASEGÚRESE QUE ESTA EMPRESA ES DE NUEVA CREACIÓN.");
    if (!parte.isEmpty()) texto += "\n\n" + textoMensaje(parte);
    const int boton = seam::message(texto, 4 + 32 + 256, QStringLiteral("Proceso Crítico"));
    return boton == seam::Yes ? QStringLiteral("SI") : QStringLiteral("ESC");
  }
  frmConfirmacion f;
  f.Apli = apli;
  f.exec();
  return f.Tag;
}

void frmConfirmacion::Carga() {
  cargado_ = true;
  ComunF::PreparaFormulario(this, true);
  const QString parte = Parte(Apli);
  if (parte.isEmpty()) {
    lblmen_->clear();
    return;
  }
  lblEmpresa_->setText(lblEmpresa_->text() + textoEmpresa());
  lblmen_->setText(textoMensaje(parte));
}

void frmConfirmacion::showEvent(QShowEvent* e) {
  if (!cargado_) Carga();
  QDialog::showEvent(e);
}

void frmConfirmacion::ChkContinuaClick() { cmdAceptar_->setEnabled(chkContinua_->Value() == 1); }

void frmConfirmacion::CmdAceptarClick() {
  if (!cmdAceptar_->isEnabled()) return;
  Tag = QStringLiteral("SI");
  done(Accepted);
}

void frmConfirmacion::CmdSalClick() {
  Tag = QStringLiteral("ESC");
  done(Rejected);
}

#include "invoicing/tools/frmCambNiv.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/listings/MarcoListado.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/tools/frmCambNivLogica.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int kInformacion = 64;

}  // namespace

// ---- frmCambNiv ---------------------------------------------------------

frmCambNiv::frmCambNiv(QWidget* parent) : QDialog(parent) {
  setObjectName("frmCambNiv");
  setWindowTitle("Cambio Nivel");
  ModPdf::TeclaAyuda(this);
  auto* g = new QGridLayout(this);
  txtNivO = new TnControl::txtLetras(this);
  txtNivO->setObjectName("txtNivO");
  txtNivO->setText("8");
  g->addWidget(new QLabel("Nuevo Nivel ........", this), 0, 0);
  g->addWidget(txtNivO, 0, 1);
  auto* b = new TnControl::TnBoton(this);
  b->setObjectName("cmdAceptar");
  b->setText("&Cambiar");
  g->addWidget(b, 1, 1);
  connect(b, &QPushButton::clicked, this, [this] { Cambiar(); });
  Comun05::PintaFormulario(this, "Z");
}

bool frmCambNiv::Cambiar() {
  bool ok = false;
  const int n = txtNivO->text().trimmed().toInt(&ok);
  if (!ok || n < 8 || n > 11) {
    seam::message("Error en Nivel Contable. Valores: de 8 a 11", kInformacion, MMain::TituloAplicacion);
    return false;
  }
  db::Connection& c = MMain::ConexionBDEmpresa();
  // Two different accounts must never become one: accounts whose
  // significant part does not fit the level are listed and nothing changes.
  const QStringList largas = CambioNivel::NoCaben(c, n);
  if (!largas.isEmpty()) {
    seam::message(QString::fromUtf8("No se puede cambiar el nivel contable a %1: estas cuentas no caben en %1 "
                                    "caracteres.\n\n")
                          .arg(n) +
                      largas.join('\n'),
                  kInformacion, MMain::TituloAplicacion);
    return false;
  }
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8("Se cambiarán a %1 caracteres las cuentas contables de clientes, "
                                                  "conceptos y líneas de zerorivu.\n\n¿Desea continuar?")
                                    .arg(n),
                                4 + 32 + 256, MMain::TituloAplicacion) != 6)
    return false;
  CambioNivel::CambiaNivel(c, n);
  seam::message("Proceso Terminado.", kInformacion, MMain::TituloAplicacion);
  close();
  return true;
}

void frmCambNiv::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

frmCambNiv* frmCambNiv::Abre(QWidget* parent) {
  static QPointer<frmCambNiv> p;
  return Mutilidades::VentanaUnica(p, parent);
}

// ---- frmCambNivConce ----------------------------------------------------

frmCambNivConce::frmCambNivConce(QWidget* parent, const QDate& hoy) : QDialog(parent) {
  setObjectName("frmCambNivConce");
  setWindowTitle("Actualiza conceptos");
  ModPdf::TeclaAyuda(this);
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel(QString::fromUtf8("Actualización de cuenta contable a conceptos dudereados"), this);
  titulo->setObjectName("Lbltit");
  v->addWidget(titulo);
  auto* aviso = new QLabel(QString::fromUtf8(
                               "Con esta opción puede variar el codigo contable de conceptos contabilizados, y con "
                               "ello el  resultado de la CONTABILIAZACIÓN de sus zerorivu. Si no esta seguro de su "
                               "utilidad no la utilice."),
                           this);
  aviso->setWordWrap(true);
  v->addWidget(aviso);
  auto* g = new QGridLayout;
  Txtcod = new TnControl::txtLetras(this);
  Txtcod->setObjectName("Txtcod");
  Txtcod->setToolTip(QString::fromUtf8("Especificar el Código del Concepto."));
  Txtcod->installEventFilter(this);
  g->addWidget(new QLabel(QString::fromUtf8("Código Concepto .."), this), 0, 0);
  g->addWidget(Txtcod, 0, 1);
  const auto mes = listados::MesActual(hoy);
  const char* ef[] = {"Fecha Inicial ..............", "Fecha Final ..............."};
  for (int i = 0; i < 2; ++i) {
    Txtfec[i] = new TnControl::txtFec(this);
    Txtfec[i]->setObjectName(QString("Txtfec(%1)").arg(i));
    Txtfec[i]->setValue(mes[i]);
    g->addWidget(new QLabel(ef[i], this), i + 1, 0);
    g->addWidget(Txtfec[i], i + 1, 1);
  }
  v->addLayout(g);
  auto* fila = new QHBoxLayout;
  cmdAceptar = new TnControl::TnBoton(this);
  cmdAceptar->setObjectName("cmdAceptar");
  cmdAceptar->setText("&Cambiar");
  cmdSalir = new TnControl::TnBoton(this);
  cmdSalir->setObjectName("cmdSalir");
  cmdSalir->setText("&Salir");
  fila->addWidget(cmdAceptar);
  fila->addWidget(cmdSalir);
  v->addLayout(fila);
  TnAyu = new TnControl::TnMensa(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);
  connect(cmdAceptar, &QPushButton::clicked, this, [this] { Cambiar(); });
  connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);
  Comun05::PintaFormulario(this, "Z");
}

bool frmCambNivConce::ValidaConcepto() {
  QString t = Txtcod->text();
  const auto& elige = listados::Ganchos().Concepto;
  t = elige ? elige(t.trimmed()) : QString();
  Txtcod->setText(t);
  if (t.trimmed().isEmpty()) {
    Txtcod->setFocus();
    return false;
  }
  return true;
}

bool frmCambNivConce::Cambiar() {
  if (!ValidaConcepto()) return false;
  cmdAceptar->setEnabled(false);
  cmdSalir->setEnabled(false);
  TnAyu->setText(QString::fromUtf8("Actualizando Duderea: ") + Txtcod->text());
  try {
    CambioNivel::ActualizaConcepto(MMain::ConexionBDEmpresa(), Txtcod->text().trimmed().toInt(), Txtfec[0]->Value(),
                                   Txtfec[1]->Value());
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
    cmdAceptar->setEnabled(true);
    cmdSalir->setEnabled(true);
    return false;
  }
  seam::message("Proceso Terminado.", kInformacion, MMain::TituloAplicacion);
  close();
  return true;
}

bool frmCambNivConce::eventFilter(QObject* o, QEvent* e) {
  if (o == Txtcod && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !ValidaConcepto()) return true;
  }
  return QDialog::eventFilter(o, e);
}

void frmCambNivConce::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

frmCambNivConce* frmCambNivConce::Abre(QWidget* parent) {
  static QPointer<frmCambNivConce> p;
  return Mutilidades::VentanaUnica(p, parent);
}

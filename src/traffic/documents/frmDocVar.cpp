#include "traffic/documents/frmDocVar.h"

#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

using documentos::frmDocVarLogica;

namespace {
constexpr int kMaximoSolicitud = 400;
}

frmDocVar::frmDocVar(QWidget* parent)
    : VentanaDocGestion(l_, "frmDocVar", QStringLiteral("Solicitud"), QStringLiteral("Solicitud"),
                        QStringLiteral("Proceso de solicitudes varias"), parent),
      l_(MMain::ConexionBDEmpresa()) {
  using namespace TnControl;
  l_.Ventana = this;
  lblDatVeh = new QLabel(this);
  lblDatVeh->setObjectName("lblDatVeh");
  lblDatVeh->setAlignment(Qt::AlignCenter);
  cuerpo->addWidget(lblDatVeh);
  auto* cab = new QGridLayout;
  cuerpo->addLayout(cab);
  txtExpediente = campo<txtNum>(this, "txtExpediente", 16);
  txtExpediente->setLocked(true);
  txtFecPres = campo<txtFec>(this, "txtFecPres", 0, QString::fromUtf8("Fecha de Presentación"));
  txtFecPres->setMiformato(QStringLiteral("dd/mm/yy"));
  lblCenR = new QLabel(QStringLiteral("Centro de Reconocimiento ..."), this);
  lblCenR->setObjectName("lblCenR");
  txtCenRec = campo<txtLetras>(this, "txtCenRec", 7, QStringLiteral("Centro de Reconicimiento."));
  txtCenRec->setSolonumeros(true);
  cab->addWidget(new QLabel(QStringLiteral("Expediente.."), this), 0, 0);
  cab->addWidget(txtExpediente, 0, 1);
  cab->addWidget(new QLabel(QString::fromUtf8("F. Presentación...."), this), 0, 2);
  cab->addWidget(txtFecPres, 0, 3);
  cab->addWidget(lblCenR, 1, 0);
  cab->addWidget(txtCenRec, 1, 1);

  auto panel = [&](QWidget*& p, const char* nombre) {
    p = new QWidget(this);
    p->setObjectName(QString::fromLatin1(nombre));
    p->hide();
    cuerpo->addWidget(p);
    return new QGridLayout(p);
  };
  auto fila = [](QGridLayout* g, QWidget* padre, const QString& etiqueta, QWidget* w) {
    const int f = g->rowCount();
    g->addWidget(new QLabel(etiqueta, padre), f, 0);
    g->addWidget(w, f, 1);
  };
  QGridLayout* g = panel(PicCanje, "PicCanje");
  CmbOrigen = combo(PicCanje, "CmbOrigen", frmDocVarLogica::Origenes(), QStringLiteral("Seleccione el origen del permiso."));
  txtClPer = campo<txtLetras>(PicCanje, "txtClPer", 15, QStringLiteral("Clase del permiso"));
  txtNumPer = campo<txtLetras>(PicCanje, "txtNumPer", 15, QString::fromUtf8("Número del permiso"));
  txtNumPer->setSolonumeros(true);
  txtFecPer = campo<txtFec>(PicCanje, "txtFecPer", 0, QStringLiteral("Fecha del permiso."));
  txtFecPer->setMiformato(QStringLiteral("dd/mm/yy"));
  txtOrg = campo<txtLetras>(PicCanje, "txtOrg", 60, QStringLiteral("Organismo o pais que lo expidio"));
  fila(g, PicCanje, QStringLiteral("Origen el Permiso ......."), CmbOrigen);
  fila(g, PicCanje, QStringLiteral("Clase del Permiso ......."), txtClPer);
  fila(g, PicCanje, QString::fromUtf8("Número del Permiso ......."), txtNumPer);
  fila(g, PicCanje, QStringLiteral("Fecha Permiso...."), txtFecPer);
  fila(g, PicCanje, QStringLiteral("Organismo ................"), txtOrg);

  g = panel(PicSolLic, "PicSolLic");
  cmbNivCul = combo(PicSolLic, "cmbNivCul", frmDocVarLogica::NivelesCulturales(), QStringLiteral("Seleccione el nivel cultural."));
  txtNomAuto = campo<txtLetras>(PicSolLic, "txtNomAuto", 20, QStringLiteral("Nombre de la autoescuela."));
  txtNumAuto = campo<txtLetras>(PicSolLic, "txtNumAuto", 7, QString::fromUtf8("Número de la Autoescuela."));
  txtNumAuto->setSolonumeros(true);
  txtSecAuto = campo<txtLetras>(PicSolLic, "txtSecAuto", 8, QString::fromUtf8("Sección de la Autoescuela."));
  txtDgtCon = campo<txtLetras>(PicSolLic, "txtDgtCon", 8, QString::fromUtf8("Dígito de control de la Autoescuela"));
  txtDgtCon->setSolonumeros(true);
  txtNomCen = campo<txtLetras>(PicSolLic, "txtNomCen", 60, QStringLiteral("Nombre de quien espide el certificado."));
  fila(g, PicSolLic, QStringLiteral("Nivel Cultural ..........."), cmbNivCul);
  g->addWidget(new QLabel(QStringLiteral(" DATOS DE LA AUTOESCUELA QUE EXPIDE EL CERTIFICADO"), PicSolLic), g->rowCount(), 0, 1, 2);
  fila(g, PicSolLic, QStringLiteral("Nombre ................"), txtNomAuto);
  fila(g, PicSolLic, QString::fromUtf8("Número ........"), txtNumAuto);
  fila(g, PicSolLic, QString::fromUtf8("Sección ......"), txtSecAuto);
  fila(g, PicSolLic, QString::fromUtf8("Dígito Control ......"), txtDgtCon);
  g->addWidget(new QLabel(QString::fromUtf8(" DATOS COLEGIO, INSTITUTO U OTRO CENTRO DE FORMACIÓN QUE EXPIDE EL CERTIFICADO"),
                          PicSolLic),
               g->rowCount(), 0, 1, 2);
  fila(g, PicSolLic, QStringLiteral("Nombre ................"), txtNomCen);

  g = panel(PicCVar, "PicCVar");
  g->addWidget(new QLabel(QStringLiteral(" SOLICITO: (explique lo que pide con toda claridad) Max 400 caract. "), PicCVar), 0, 0);
  txtObserva = new QPlainTextEdit(PicCVar);
  txtObserva->setObjectName("txtObserva");
  txtObserva->setToolTip(QStringLiteral("Datos que se solicitan."));
  txtObserva->installEventFilter(this);
  g->addWidget(txtObserva, 1, 0);
  // Upper case, on one line (a pasted break or tab becomes a blank), at
  // most 400 characters.
  connect(txtObserva, &QPlainTextEdit::textChanged, this, [this] {
    const QString t = txtObserva->toPlainText();
    const QString bien = frmDocVarLogica::SinSaltos(t).toUpper().left(kMaximoSolicitud);
    if (bien == t) return;
    const int pos = txtObserva->textCursor().position();
    const QSignalBlocker quieto(txtObserva);
    txtObserva->setPlainText(bien);
    QTextCursor c = txtObserva->textCursor();
    c.setPosition(std::min(pos, int(bien.size())));
    txtObserva->setTextCursor(c);
  });
}

void frmDocVar::Carga() {
  l_.Carga();
  const int tipo = l_.TipoPantalla();
  enlaza("Var_FPres", txtFecPres);
  enlaza("Var_NumCenR", txtCenRec);
  if (tipo == 12) {
    enlaza("Var_Dato1", CmbOrigen, &frmDocVarLogica::Origenes());
    enlaza("Var_Dato2", txtClPer);
    enlaza("Var_Dato3", txtNumPer);
    enlaza("Var_Fecha", txtFecPer);
    enlaza("Var_DatoL1", txtOrg);
  } else if (tipo == 13) {
    enlaza("Var_Dato1", cmbNivCul, &frmDocVarLogica::NivelesCulturales());
    enlaza("Var_Dato2", txtNomAuto);
    enlaza("Var_Dato3", txtNumAuto);
    enlaza("Var_Dato4", txtSecAuto);
    enlaza("Var_Dato5", txtDgtCon);
    enlaza("Var_DatoL1", txtNomCen);
  }
  PicCanje->setVisible(tipo == 12);
  PicSolLic->setVisible(tipo == 13);
  PicCVar->setVisible(tipo == 14);
  lblCenR->setVisible(tipo != 14);
  txtCenRec->setVisible(tipo != 14);
  lblDatVeh->setText(frmDocVarLogica::TituloTipo(tipo));
  aCampos();
  txtObserva->setPlainText(l_.Solicitud);
  txtExpediente->setValue(l_.Expediente);
}

bool frmDocVar::PrimeraActivacion() { return l_.CompruebaCliente(); }

bool frmDocVar::Graba() {
  deCampos();
  l_.Solicitud = txtObserva->toPlainText();
  if (!l_.GrabaDocumento()) {
    enfoca(l_.Foco);
    return false;
  }
  cierra();
  return true;
}

void frmDocVar::Imprime() { l_.Imprime(); }

bool frmDocVar::eventFilter(QObject* o, QEvent* e) {
  if (o == txtObserva) {
    if (e->type() == QEvent::FocusIn) txtObserva->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 255);"));
    if (e->type() == QEvent::FocusOut) txtObserva->setStyleSheet(QString());
    if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) return true;  // the request has no line breaks
    }
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Up) {
      focusNextPrevChild(false);
      return true;
    }
  }
  if ((o == CmbOrigen || o == cmbNivCul) && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      focusNextPrevChild(true);
      return true;
    }
  }
  return VentanaDocGestion::eventFilter(o, e);
}

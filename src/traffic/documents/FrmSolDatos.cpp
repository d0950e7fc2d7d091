#include "traffic/documents/FrmSolDatos.h"

#include "foundation/Estado.h"
#include "traffic/documents/CampoTasa.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

using documentos::FrmSolDatosLogica;

FrmSolDatos::FrmSolDatos(QWidget* parent)
    : VentanaDocGestion(l_, "FrmSolDatos", QStringLiteral("Solicitud de Datos"), QStringLiteral("Solicitud de datos"),
                        QStringLiteral("Proceso de solicitud de datos"), parent),
      l_(MMain::ConexionBDEmpresa()) {
  using namespace TnControl;
  auto* titulo = new QLabel(QStringLiteral("SOLICITUD DE DATOS"), this);
  titulo->setAlignment(Qt::AlignCenter);
  cuerpo->addWidget(titulo);
  auto* g = new QGridLayout;
  cuerpo->addLayout(g);
  txtExpediente = campo<txtNum>(this, "txtExpediente", 16);
  txtExpediente->setEnabled(false);
  txtFecPres = campo<txtFec>(this, "txtFecPres", 0, QString::fromUtf8("Fecha de Presentación"));
  txtFecPres->setMiformato(QStringLiteral("dd/mm/yyyy"));
  CmbMotivo = combo(this, "CmbMotivo", FrmSolDatosLogica::Motivos(), QStringLiteral("Seleccione un motivo"));
  txtmotivo = campo<txtLetras>(this, "txtmotivo", 1, QStringLiteral("Identificador"));
  txtmotivo->setSolonumeros(true);
  txtmotivo->setAlignment(Qt::AlignCenter);
  txtmotivo->setValorDefecto(QStringLiteral("0"));
  txtMatricula = campo<txtLetras>(this, "txtMatricula", 9, QStringLiteral("Matricula"));
  txtBastidor = campo<txtLetras>(this, "txtBastidor", 19, QStringLiteral("Bastidor"));
  for (auto* t : {txtMatricula, txtBastidor}) t->setTeclaenter(false);
  txtTasa = new CampoTasa(this);
  txtTasa->setObjectName("txtTasa");
  txtTasa->setToolTip(QStringLiteral("Tasa. Pulse en la Lupa para seleccionar la tasa correspondiente"));
  txtTasa->installEventFilter(this);
  txtTasa->Expediente = [this] { return l_.Expediente; };
  txtTasa->TipoExpe = l_.TipoTasa();
  txtTasa->Documento = QStringLiteral("SOLDAT");
  txtTasa->Tasas = &l_.Tasas;
  int f = 0;
  auto fila = [&](const QString& etiqueta, QWidget* w, QWidget* otro = nullptr) {
    g->addWidget(new QLabel(etiqueta, this), f, 0);
    g->addWidget(w, f, 1);
    if (otro) g->addWidget(otro, f, 2);
    ++f;
  };
  fila(QStringLiteral("Expediente..."), txtExpediente);
  fila(QString::fromUtf8("F. Presentación ."), txtFecPres);
  fila(QStringLiteral("Motivo.............."), CmbMotivo, txtmotivo);
  fila(QStringLiteral("Matricula ........."), txtMatricula);
  fila(QStringLiteral("Bastidor ..."), txtBastidor);
  fila(QStringLiteral("Tasa ........"), txtTasa);
  // Nothing to print here.
  TnTool1->setVisibleImp(false);

  enlaza("Sol_Fecha", txtFecPres);
  enlaza("Sol_PrimDat", txtmotivo);
  enlaza("Sol_SegDat", txtMatricula);
  enlaza("Sol_TerDat", txtBastidor);
  enlaza("Sol_Tasa", txtTasa);

  connect(CmbMotivo, &QComboBox::currentIndexChanged, this, [this](int i) {
    l_.CambiaMotivo(i);
    txtmotivo->setText(l_.texto("Sol_PrimDat"));
  });
  connect(txtMatricula, &QLineEdit::textEdited, this, [this](const QString& t) {
    l_.CambiaMatricula(t);
    identificadores();
  });
  connect(txtBastidor, &QLineEdit::textEdited, this, [this](const QString& t) {
    l_.CambiaBastidor(t);
    identificadores();
  });
}

FrmSolDatos::~FrmSolDatos() { CampoTasa::VentanaSeVa(this); }

void FrmSolDatos::identificadores() {
  txtMatricula->setText(l_.texto("Sol_SegDat"));
  txtBastidor->setText(l_.texto("Sol_TerDat"));
  txtMatricula->setEnabled(l_.MatriculaHabilitada);
  txtBastidor->setEnabled(l_.BastidorHabilitado);
}

void FrmSolDatos::Carga() {
  l_.Carga();
  aCampos();
  txtExpediente->setValue(l_.Expediente);
  {
    const QSignalBlocker quieto(CmbMotivo);
    CmbMotivo->setCurrentIndex(l_.IndiceMotivo());
  }
  identificadores();
  botones(!l_.Nuevo, false);
}

bool FrmSolDatos::Graba() {
  if (!TnControl::ImportesCorrectos(this)) return false;
  deCampos();
  if (!l_.GrabaDocumento()) {
    enfoca(l_.Foco);
    return false;
  }
  cierra();
  return true;
}

bool FrmSolDatos::Sale() {
  if (!l_.PuedeSalir(txtTasa->text())) return false;
  cierra();
  return true;
}

bool FrmSolDatos::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (enter && o == CmbMotivo) {
      (txtMatricula->isEnabled() ? txtMatricula : txtBastidor)->setFocus();
      return true;
    }
    if (enter && (o == txtMatricula || o == txtBastidor)) {
      auto* este = static_cast<TnControl::txtLetras*>(o);
      auto* otro = o == txtMatricula ? txtBastidor : txtMatricula;
      if (este->text().isEmpty()) {
        otro->setEnabled(true);
        otro->setFocus();
      } else {
        Graba();
      }
      return true;
    }
  }
  return VentanaDocGestion::eventFilter(o, e);
}

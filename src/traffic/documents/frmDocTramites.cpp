#include "traffic/documents/frmDocTramites.h"

#include "foundation/Estado.h"
#include "traffic/documents/CampoTasa.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

using documentos::frmDocTramitesLogica;
using documentos::MotivosTramite;

frmDocTramites::frmDocTramites(QWidget* parent)
    : VentanaDocGestion(l_, "frmDocTramites", QStringLiteral("Tramites"), QStringLiteral("Tramites"),
                        QString::fromUtf8("Proceso de trámites varios"), parent),
      l_(MMain::ConexionBDEmpresa()) {
  using namespace TnControl;
  Lblcabe = new QLabel(this);
  Lblcabe->setObjectName("Lblcabe");
  Lblcabe->setAlignment(Qt::AlignCenter);
  cuerpo->addWidget(Lblcabe);
  auto* cab = new QGridLayout;
  cuerpo->addLayout(cab);
  txtExpediente = campo<txtNum>(this, "txtExpediente", 16);
  txtExpediente->setLocked(true);
  txtMatricula = campo<txtLetras>(this, "txtMatricula", 10);
  txtMatricula->setEnabled(false);
  lblDatVeh = new QLabel(this);
  lblDatVeh->setObjectName("lblDatVeh");
  cab->addWidget(new QLabel(QStringLiteral("Expediente.."), this), 0, 0);
  cab->addWidget(txtExpediente, 0, 1);
  cab->addWidget(new QLabel(QStringLiteral("Matricula....."), this), 0, 2);
  cab->addWidget(txtMatricula, 0, 3);
  cab->addWidget(lblDatVeh, 1, 0, 1, 4);

  auto panel = [&](QWidget*& p, const char* nombre) {
    p = new QWidget(this);
    p->setObjectName(QString::fromLatin1(nombre));
    cuerpo->addWidget(p);
    return new QGridLayout(p);
  };
  auto marcaFija = [&](QWidget* padre, const QString& texto) {
    auto* c = new TnCheck(padre);
    c->setText(texto);
    c->setChecked(true);
    c->setEnabled(false);
    return c;
  };
  QGridLayout* g = panel(PicCab, "PicCab");
  txtFecPres = campo<txtFec>(PicCab, "txtFecPres", 0, QString::fromUtf8("Fecha de presentación del documento"));
  lblTasa = new QLabel(QStringLiteral("Tasa ......."), PicCab);
  lblTasa->setObjectName("lblTasa");
  txtTasa = new CampoTasa(PicCab);
  txtTasa->setObjectName("txtTasa");
  txtTasa->setToolTip(QStringLiteral("Tasa. Pulse en la Lupa para seleccionar la tasa correspondiente"));
  txtTasa->installEventFilter(this);
  txtTasa->Expediente = [this] { return l_.Expediente; };
  txtTasa->Documento = QStringLiteral("TRAMITES");
  txtTasa->Tasas = &l_.Tasas;
  g->addWidget(new QLabel(QString::fromUtf8("F. Presentación............"), PicCab), 0, 0);
  g->addWidget(txtFecPres, 0, 1);
  g->addWidget(lblTasa, 0, 2);
  g->addWidget(txtTasa, 0, 3);

  g = panel(PicDup, "PicDup");
  g->addWidget(marcaFija(PicDup, QString::fromUtf8("Duplicado del Permiso de Circulación ")), 0, 0, 1, 2);
  cmbMotivo1 = combo(PicDup, "cmbMotivo1", MotivosTramite(15),
                     QString::fromUtf8("Seleccionel el motivo del duplicado del permiso de circulación."));
  g->addWidget(new QLabel(QStringLiteral("Motivo...."), PicDup), 1, 0);
  g->addWidget(cmbMotivo1, 1, 1);

  g = panel(PicInforme, "PicInforme");
  g->addWidget(marcaFija(PicInforme, QString::fromUtf8("Informe de vehículos (Indicar las matrículas)")), 0, 0, 1, 4);
  for (int i = 0; i < 8; ++i) {
    const QByteArray nombre = "txtMat" + QByteArray::number(i + 1);
    txtMat[size_t(i)] = campo<txtLetras>(PicInforme, nombre.constData(), 9,
                                         QString::fromUtf8("Indique la matricula del vehículo"));
    g->addWidget(new QLabel(QStringLiteral("Dato %1 ......................").arg(i + 1), PicInforme), 1 + i / 2,
                 (i % 2) * 2);
    g->addWidget(txtMat[size_t(i)], 1 + i / 2, (i % 2) * 2 + 1);
  }

  g = panel(PicAlta, "PicAlta");
  chkAlta = campo<TnCheck>(PicAlta, "chkAlta");
  chkAlta->setText(QStringLiteral("Alta de Baja Temporal"));
  chkRehabilitacion = campo<TnCheck>(PicAlta, "chkRehabilitacion");
  chkRehabilitacion->setText(QString::fromUtf8("Rehabilitación"));
  cmbMotivo2 = combo(PicAlta, "cmbMotivo2", MotivosTramite(17));
  g->addWidget(chkAlta, 0, 0);
  g->addWidget(chkRehabilitacion, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Motivo...."), PicAlta), 1, 0);
  g->addWidget(cmbMotivo2, 1, 1);

  g = panel(PicPermiso, "PicPermiso");
  g->addWidget(marcaFija(PicPermiso, QStringLiteral("Permiso Temporal")), 0, 0, 1, 2);
  cmbMotivo3 = combo(PicPermiso, "cmbMotivo3", MotivosTramite(18));
  g->addWidget(new QLabel(QStringLiteral("Motivo...."), PicPermiso), 1, 0);
  g->addWidget(cmbMotivo3, 1, 1);

  g = panel(PicNotificacion, "PicNotificacion");
  g->addWidget(marcaFija(PicNotificacion, QString::fromUtf8("Notificación de conductor habitual")), 0, 0, 1, 2);
  txtNifCH = campo<txtLetras>(PicNotificacion, "txtNifCH", 15, QStringLiteral("N.I.F. Conductor habitual"));
  txtNombreCH = campo<txtLetras>(PicNotificacion, "txtNombreCH", 100, QStringLiteral("Nombre del conductor habitual"));
  txtApe1CH = campo<txtLetras>(PicNotificacion, "txtApe1CH", 100, QStringLiteral("Primer apellido del conductor habitual"));
  txtApe2CH = campo<txtLetras>(PicNotificacion, "txtApe2CH", 100, QStringLiteral("Segundo apellido del conductor habitual"));
  const std::pair<const char*, QWidget*> filas[] = {
      {"N.I.F. .....", txtNifCH}, {"Nombre ..", txtNombreCH}, {"Ape 1...", txtApe1CH}, {"Ape 2...", txtApe2CH}};
  int f = 1;
  for (const auto& [etiqueta, w] : filas) {
    g->addWidget(new QLabel(QString::fromLatin1(etiqueta), PicNotificacion), f, 0);
    g->addWidget(w, f++, 1);
  }
  for (auto* t : {txtNifCH, txtNombreCH, txtApe1CH, txtApe2CH}) t->setTeclaenter(false);
  for (auto* t : txtMat) t->setTeclaenter(false);

  connect(chkAlta, &QCheckBox::clicked, this, [this](bool m) {
    deVentana();
    l_.CambiaAlta(m);
    aVentana();
  });
  connect(chkRehabilitacion, &QCheckBox::clicked, this, [this](bool m) {
    deVentana();
    l_.CambiaRehabilitacion(m);
    aVentana();
  });
}

frmDocTramites::~frmDocTramites() { CampoTasa::VentanaSeVa(this); }

void frmDocTramites::aVentana() {
  const auto& v = l_.v;
  txtExpediente->setValue(v.Expediente);
  txtMatricula->setText(v.Matricula);
  txtFecPres->setValue(v.FecPres);
  {
    const QSignalBlocker a(cmbMotivo1), b(cmbMotivo2), c(cmbMotivo3), d(chkAlta), e(chkRehabilitacion);
    cmbMotivo1->setCurrentIndex(v.Motivo1);
    cmbMotivo2->setCurrentIndex(v.Motivo2);
    cmbMotivo3->setCurrentIndex(v.Motivo3);
    chkAlta->setChecked(v.Alta);
    chkRehabilitacion->setChecked(v.Rehabilitacion);
  }
  cmbMotivo2->setEnabled(l_.Motivo2Habilitado);
  for (size_t i = 0; i < 8; ++i) txtMat[i]->setText(v.Mat[i]);
  txtNifCH->setText(v.NifCH);
  txtNombreCH->setText(v.NombreCH);
  txtApe1CH->setText(v.Ape1CH);
  txtApe2CH->setText(v.Ape2CH);
  txtTasa->setText(v.Tasa);
}

void frmDocTramites::deVentana() {
  auto& v = l_.v;
  v.FecPres = txtFecPres->Value();
  v.Motivo1 = cmbMotivo1->currentIndex();
  v.Motivo2 = cmbMotivo2->currentIndex();
  v.Motivo3 = cmbMotivo3->currentIndex();
  v.Alta = chkAlta->isChecked();
  v.Rehabilitacion = chkRehabilitacion->isChecked();
  for (size_t i = 0; i < 8; ++i) v.Mat[i] = txtMat[i]->text();
  v.NifCH = txtNifCH->text();
  v.NombreCH = txtNombreCH->text();
  v.Ape1CH = txtApe1CH->text();
  v.Ape2CH = txtApe2CH->text();
  v.Tasa = txtTasa->text();
}

void frmDocTramites::Carga() {
  l_.Carga();
  const int tipo = l_.Tipo;
  txtTasa->TipoExpe = l_.TipoTasa();
  txtTasa->Subtipo = QString::number(tipo);
  lblTasa->setVisible(l_.TieneTasa());
  txtTasa->setVisible(l_.TieneTasa());
  PicDup->setVisible(tipo == 15);
  PicInforme->setVisible(tipo == 16);
  PicAlta->setVisible(tipo == 17);
  PicPermiso->setVisible(tipo == 18);
  PicNotificacion->setVisible(tipo == 19);
  Lblcabe->setText(frmDocTramitesLogica::TituloTipo(tipo));
  aVentana();
  const bool existe = !l_.Nuevo;
  TnTool1->HabiManual(false, false, existe, false, existe, false, false, existe, false, false, true, true);
}

bool frmDocTramites::PrimeraActivacion() {
  if (!l_.PrimeraActivacion()) return false;
  lblDatVeh->setText(l_.EtiquetaVehiculo);
  txtMatricula->setText(l_.Matricula);
  txtExpediente->setValue(l_.Expediente);
  return true;
}

bool frmDocTramites::Graba() {
  if (!TnControl::ImportesCorrectos(this)) return false;
  deVentana();
  if (!l_.GrabaDocumento()) {
    aVentana();
    enfoca(l_.Foco);
    return false;
  }
  cierra();
  return true;
}

bool frmDocTramites::Borra() {
  if (!l_.BorraTramite()) return false;
  cierra();
  return true;
}

void frmDocTramites::Imprime() { l_.Imprime(); }

bool frmDocTramites::Sale() {
  if (!l_.PuedeSalir(txtTasa->text())) return false;
  cierra();
  return true;
}

bool frmDocTramites::paso(int n) {
  deVentana();
  const bool bien = l_.ValidaDatos(n, false);
  aVentana();
  if (!bien) enfoca(l_.Foco);
  return bien;
}

bool frmDocTramites::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return VentanaDocGestion::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return VentanaDocGestion::eventFilter(o, e);
  // Enter: the field's step; then save, move on or stay as each field does.
  auto guarda = [&](int n) {
    if (paso(n)) Graba();
    return true;
  };
  if (o == cmbMotivo1) return guarda(1);
  if (o == chkRehabilitacion) return guarda(3);
  if (o == cmbMotivo2) return guarda(4);
  if (o == cmbMotivo3) return guarda(5);
  if (o == txtApe2CH) return guarda(8);
  for (size_t i = 0; i < 8; ++i)
    if (o == txtMat[i]) {
      if (!paso(2)) return true;
      if (i == 7) Graba();
      else focusNextPrevChild(true);
      return true;
    }
  if (o == chkAlta) {
    if (paso(3)) (chkAlta->isChecked() ? static_cast<QWidget*>(cmbMotivo2) : chkRehabilitacion)->setFocus();
    return true;
  }
  const std::pair<QObject*, int> siguen[] = {{txtNifCH, 6}, {txtNombreCH, 7}, {txtApe1CH, 8}};
  for (const auto& [campo, n] : siguen)
    if (o == campo) {
      if (paso(n)) focusNextPrevChild(true);
      return true;
    }
  return VentanaDocGestion::eventFilter(o, e);
}

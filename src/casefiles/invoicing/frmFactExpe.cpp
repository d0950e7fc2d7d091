#include "casefiles/invoicing/frmFactExpe.h"

#include "foundation/Estado.h"
#include "invoicing/routines/RutComu.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

DatosSerieFactura DatosSerie(const QString& serie) {
  DatosSerieFactura d;
  QString tipo;
  d.siguiente = RutComu::SiguienteNumeroDuderea(serie.trimmed(), d.descripcion, false, tipo);
  return d;
}

QString FacturaYaCreada(std::int32_t numero, const QString& serie, const QDate& fecha) {
  // The invoice is written in the year of its date: that is where the
  // number must be free.
  const int ejer = fecha.isValid() ? fecha.year() : MMain::Ejercicio.toInt();
  if (numero == 0 || !ComunF::ExisteDuderea(numero, serie.trimmed(), ejer)) return {};
  return QString::fromUtf8("La Duderea Nº ") + QString::number(numero) + " de la serie: " + serie.trimmed() +
         QString::fromUtf8(" ,Ya está creada ");
}

}  // namespace casefiles

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

frmFactExpe::frmFactExpe(QWidget* parent) : QDialog(parent) {
  setObjectName("frmFactExpe");
  setWindowTitle("Duderear");
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel("Duderear Expediente", this);
  cab->setObjectName("Lblcabe");
  cab->setStyleSheet("font-weight: bold;");
  v->addWidget(cab);
  auto* g = new QGridLayout;
  Txtserie = new QLineEdit(this);
  Txtserie->setObjectName("Txtserie");
  Txtserie->setMaxLength(2);
  Txtserie->installEventFilter(this);
  TxtNfac = new QLineEdit(this);
  TxtNfac->setObjectName("TxtNfac");
  TxtNfac->setMaxLength(9);
  TxtNfac->installEventFilter(this);
  TxtFecha = new TnControl::txtFec(this);
  TxtFecha->setObjectName("TxtFecha");
  g->addWidget(new QLabel(u("Serie Duderea....."), this), 0, 0);
  g->addWidget(Txtserie, 0, 1);
  g->addWidget(new QLabel(u("Nº de Duderea...."), this), 1, 0);
  g->addWidget(TxtNfac, 1, 1);
  g->addWidget(new QLabel(u("Fecha Duderea...."), this), 2, 0);
  g->addWidget(TxtFecha, 2, 1);
  v->addLayout(g);
  auto* marco = new QFrame(this);
  marco->setObjectName("FraSerie");
  marco->setFrameShape(QFrame::StyledPanel);
  auto* m = new QHBoxLayout(marco);
  m->addWidget(new QLabel("SERIE A CREAR:  ", marco));
  TSerCrea = new QLineEdit(marco);
  TSerCrea->setObjectName("TSerCrea");
  TSerCrea->setReadOnly(true);
  TSerCrea->setFocusPolicy(Qt::NoFocus);
  m->addWidget(TSerCrea);
  Lblnomser = new QLabel(marco);
  Lblnomser->setObjectName("Lblnomser");
  m->addWidget(Lblnomser, 1);
  v->addWidget(marco);
  auto* b = new QHBoxLayout;
  CmdAceptar = new QPushButton("&Aceptar", this);
  CmdAceptar->setObjectName("CmdAceptar");
  CmdSalir = new QPushButton("&Salir", this);
  CmdSalir->setObjectName("CmdSalir");
  for (auto* p : {CmdAceptar, CmdSalir}) {
    p->setAutoDefault(false);
    b->addWidget(p);
  }
  v->addLayout(b);
  connect(Txtserie, &QLineEdit::textChanged, this, [this] { CambiaSerie(); });
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
  connect(CmdSalir, &QPushButton::clicked, this, [this] { Salir(); });
  TxtFecha->setValue(QDate::currentDate());
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  ComunF12::CentraFormularioMDI(this);
}

void frmFactExpe::CambiaSerie() {
  TxtNfac->setText("0");
  const casefiles::DatosSerieFactura d = casefiles::DatosSerie(Txtserie->text());
  TSerCrea->setText(QString::number(d.siguiente));
  TxtNfac->setText(QString::number(d.siguiente));
  Lblnomser->setText(d.descripcion);
}

bool frmFactExpe::ValidaSerie() {
  QString codigo = Txtserie->text().trimmed();
  const QString elegida = ComunF::EligeSerie(codigo, Txtserie, QString(), false).trimmed();
  if (Txtserie->text().trimmed() != elegida) Txtserie->setText(elegida);
  if (elegida.isEmpty()) {
    Txtserie->setFocus();
    return false;
  }
  TxtNfac->setFocus();
  return true;
}

bool frmFactExpe::Aceptar() {
  const std::int32_t numero = TxtNfac->text().trimmed().toInt();
  const QString aviso = casefiles::FacturaYaCreada(numero, Txtserie->text(), TxtFecha->Value());
  if (!aviso.isEmpty()) {
    ModMsgBox::MuestraMensaje(aviso, 64);
    TxtNfac->setText("0");
    TxtNfac->setFocus();
    return false;
  }
  Tag = QStringLiteral("1");
  hide();
  return true;
}

void frmFactExpe::Salir() {
  Tag = QStringLiteral("0");
  hide();
}

void frmFactExpe::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Txtserie->setText(Nser);
  Txtserie->setFocus();
}

bool frmFactExpe::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == Txtserie) {
        ValidaSerie();
        return true;
      }
      if (o == TxtNfac) {
        TxtFecha->setFocus();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmFactExpe::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QDialog::keyPressEvent(e);
}

std::optional<casefiles::FacturaExpediente> frmFactExpe::Pide(const QString& nser, QWidget* padre) {
  frmFactExpe w(padre);
  w.Nser = nser;
  w.exec();
  if (w.Tag != QLatin1String("1")) return std::nullopt;
  casefiles::FacturaExpediente f;
  f.serie = w.Txtserie->text().trimmed();
  f.numero = w.TxtNfac->text().trimmed().toInt();
  f.fecha = w.TxtFecha->Value();
  return f;
}

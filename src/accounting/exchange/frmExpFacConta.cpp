#include "accounting/exchange/frmExpFacConta.h"

#include "accounting/exchange/EnganchesEnlace.h"
#include "foundation/Estado.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

QLineEdit* frmExpFacConta::caja(const QString& nombre) {
  auto* e = new QLineEdit(this);
  e->setObjectName(nombre);
  e->installEventFilter(this);
  return e;
}

frmExpFacConta::frmExpFacConta(QWidget* parent) : QDialog(parent) {
  setObjectName("frmExpFacConta");
  Mutilidades::AlFondoAlDesactivar(this);
  setWindowTitle("Enlace contable");
  auto* lv = new QVBoxLayout(this);
  auto* titulo = new QLabel("Enlace contable de Zerorivu", this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  lv->addWidget(titulo);
  auto* g = new QGridLayout;
  int fila = 0;
  const auto pon = [&](const char* etiqueta, QWidget* w, int col = 0) {
    g->addWidget(new QLabel(QString::fromUtf8(etiqueta), this), fila, col);
    g->addWidget(w, fila, col + 1);
  };
  txtRuta_ = caja("txtRuta");
  auto* ruta = new QWidget(this);
  auto* hr = new QHBoxLayout(ruta);
  hr->setContentsMargins(0, 0, 0, 0);
  hr->addWidget(txtRuta_);
  auto* buscar = new QToolButton(ruta);
  buscar->setText("...");
  hr->addWidget(buscar);
  g->addWidget(new QLabel("Ruta Ficheros Enlace ...", this), fila, 0);
  g->addWidget(ruta, fila++, 1, 1, 3);
  Txtfec_[0] = caja("Txtfec(0)");
  Txtfec_[1] = caja("Txtfec(1)");
  pon("Fecha Inicial ..........", Txtfec_[0]);
  pon("Fecha Final ............", Txtfec_[1], 2);
  ++fila;
  Txtser1_ = caja("Txtser1");
  Txtser2_ = caja("Txtser2");
  for (auto* s : {Txtser1_, Txtser2_}) s->setMaxLength(2);
  pon("Serie Inicial ................", Txtser1_);
  pon("Serie Final ..................", Txtser2_, 2);
  ++fila;
  for (int i : {2, 3, 4, 5, 6, 7, 14, 15}) Txttra_[i] = caja(QString("Txttra(%1)").arg(i));
  pon("Duderea Inicial ........", Txttra_[2]);
  pon("Duderea Final ..........", Txttra_[3], 2);
  ++fila;
  pon("Cuenta Iva .............", Txttra_[4]);
  pon("Cuenta Ventas ........", Txttra_[5], 2);
  ++fila;
  pon("Cta Retención ...", Txttra_[6]);
  pon("Cuenta Tasas .........", Txttra_[7], 2);
  ++fila;
  pon("Desglose de Ventas ...........", Txttra_[14]);
  pon("Desglose de Tasas .............", Txttra_[15], 2);
  ++fila;
  for (int i : {14, 15}) Txttra_[i]->setMaxLength(1);
  lv->addLayout(g);
  PicIva_ = new QLabel(QString::fromUtf8(" En Zerorivu multibase, si desea           traspasarlas a distintas cuentas de      "
                                         "IVA deberá poner un ? al final de la     cuenta de iva."),
                       this);
  PicIva_->setObjectName("PicIva");
  PicIva_->setWordWrap(true);
  PicIva_->setFrameShape(QFrame::Box);
  PicIva_->hide();
  lv->addWidget(PicIva_);
  Pbar1_ = new QProgressBar(this);
  Pbar1_->setObjectName("Pbar1");
  Pbar1_->setRange(0, 100);
  lv->addWidget(Pbar1_);
  auto* botones = new QHBoxLayout;
  Cmdaceptar_ = new QPushButton("&Aceptar", this);
  Cmdaceptar_->setObjectName("Cmdaceptar");
  Cmdaceptar_->setToolTip("Traspasar datos a contabilidad");
  Cmdsalir_ = new QPushButton("&Salir", this);
  Cmdsalir_->setObjectName("Cmdsalir");
  Cmdsalir_->setToolTip("Salir de la pantalla");
  for (auto* b : {Cmdaceptar_, Cmdsalir_}) {
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  lv->addLayout(botones);
  tnAyu_ = new QLabel(this);
  tnAyu_->setObjectName("tnAyu");
  lv->addWidget(tnAyu_);
  resize(std::max(496, sizeHint().width()), sizeHint().height());  // at least 7,440 twips

  logica_.EligeSerie = [](const QString& texto) {
    QString codigo = texto;
    return ComunF::EligeSerie(codigo, nullptr, MMain::Ejercicio, false);
  };
  // The run works under its lock: the progress repaints, nothing else runs.
  logica_.Refresca = [this] {
    Muestra();
    ui::RepintaProgreso(this);
  };
  connect(Cmdaceptar_, &QPushButton::clicked, this, [this] { acepta(); });
  connect(Cmdsalir_, &QPushButton::clicked, this, &QDialog::reject);
  connect(buscar, &QToolButton::clicked, this, [this] {
    txtRuta_->setText(Mutilidades::EligeCarpeta(this, "Ruta Ficheros Enlace", 64));
    txtRuta_->setFocus();
  });
  connect(Txttra_[14], &QLineEdit::textEdited, this, [this](const QString& t) {
    if (logica_.EnCurso()) return;  // the run reads the boxes it started with
    recoge();
    logica_.CambiaDesgloseVentas(t.toUpper());
    Muestra();
  });
  logica_.Carga();
  Muestra();
}

void frmExpFacConta::Abre(QWidget* parent) {
  frmExpFacConta w(parent ? parent : QApplication::activeWindow());
  w.exec();
}

void frmExpFacConta::recoge() {
  auto& p = logica_.P;
  p.txtRuta = txtRuta_->text();
  p.Txtser1 = Txtser1_->text();
  p.Txtser2 = Txtser2_->text();
  for (int i = 0; i < 2; ++i) p.Txtfec[std::size_t(i)] = Txtfec_[i]->text();
  for (auto it = Txttra_.cbegin(); it != Txttra_.cend(); ++it) p.Txttra[std::size_t(it.key())] = it.value()->text();
}

void frmExpFacConta::Muestra() {
  const auto& p = logica_.P;
  txtRuta_->setText(p.txtRuta);
  Txtser1_->setText(p.Txtser1);
  Txtser2_->setText(p.Txtser2);
  for (int i = 0; i < 2; ++i) Txtfec_[i]->setText(p.Txtfec[std::size_t(i)]);
  for (auto it = Txttra_.cbegin(); it != Txttra_.cend(); ++it) it.value()->setText(p.Txttra[std::size_t(it.key())]);
  Txttra_[15]->setEnabled(p.Txttra15Habilitado);
  Pbar1_->setVisible(p.Pbar1Visible);
  Pbar1_->setValue(p.Pbar1);
  tnAyu_->setText(p.tnAyu);
  Cmdaceptar_->setEnabled(p.BotonesHabilitados);
  Cmdsalir_->setEnabled(p.BotonesHabilitados);
}

void frmExpFacConta::acepta() {
  if (logica_.EnCurso()) return;
  recoge();
  logica_.P.Foco.clear();
  logica_.Traspasa();
  Muestra();
  if (!logica_.P.Foco.isEmpty())
    if (auto* w = findChild<QWidget*>(logica_.P.Foco)) w->setFocus();
}

bool frmExpFacConta::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn && o == Txttra_[4]) PicIva_->show();
  if (e->type() == QEvent::FocusOut && o->objectName().startsWith("Txttra")) PicIva_->hide();
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return QDialog::eventFilter(o, e);
  // While a run goes on (it lets events through) Enter neither checks a box
  // nor, in the fees account, starts another run.
  if (logica_.EnCurso()) return true;
  recoge();
  logica_.P.Foco.clear();
  int campo = 0;
  if (o == txtRuta_) campo = frmExpFacContaLogica::kRuta;
  else if (o == Txtser1_) campo = frmExpFacContaLogica::kSerie1;
  else if (o == Txtser2_) campo = frmExpFacContaLogica::kSerie2;
  else
    for (auto it = Txttra_.cbegin(); it != Txttra_.cend(); ++it)
      if (it.value() == o) campo = it.key();
  if (campo == 0) return QDialog::eventFilter(o, e);
  const bool bien = logica_.ValidaCampo(campo, false);
  Muestra();
  if (!bien) return true;
  if (campo == 7) {
    acepta();
    return true;
  }
  focusNextChild();
  return true;
}

void frmExpFacConta::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    if (enlace::Ganchos().Ayuda) enlace::Ganchos().Ayuda(this);
    return;
  }
  QDialog::keyPressEvent(e);
}

// The run lets events through while it shows its progress: the window must
// not go away under it.
void frmExpFacConta::reject() {
  if (logica_.EnCurso()) return;
  QDialog::reject();
}

void frmExpFacConta::closeEvent(QCloseEvent* e) {
  if (logica_.EnCurso()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

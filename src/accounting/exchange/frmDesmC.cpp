#include "accounting/exchange/frmDesmC.h"

#include "accounting/exchange/EnganchesEnlace.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QPointer<frmDesmC>& instancia() {
  static QPointer<frmDesmC> w;
  return w;
}
}  // namespace

frmDesmC::frmDesmC(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmDesmC");
  setWindowTitle("Desmarcar Zerorivu Contabilizadas.");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* lv = new QVBoxLayout(this);
  auto* barra = new QToolBar(this);
  barra->setObjectName("ToolExp");
  auto* desmarcar = barra->addAction("Desmarcar");
  desmarcar->setObjectName("Desmarcar");
  barra->addSeparator();
  auto* salir = barra->addAction("Salir   ");
  salir->setObjectName("Salir");
  lv->addWidget(barra);
  auto* titulo = new QLabel("Desmarcar Zerorivu Contabilizadas.", this);
  titulo->setObjectName("Label1");
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  lv->addWidget(titulo);
  const auto caja = [this](const char* nombre, int largo, const char* ayuda) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nombre);
    e->setMaxLength(largo);
    e->setToolTip(QString::fromUtf8(ayuda));
    e->installEventFilter(this);
    return e;
  };
  txtSerI_ = caja("txtSerI", 2, "");
  txtSerF_ = caja("txtSerF", 2, "");
  txtNFacI_ = caja("txtNFacI", 6, "Duderea inicial a contabilizar.");
  txtNfacF_ = caja("txtNfacF", 6, "Duderea final a contabilizar.");
  for (auto* e : {txtNFacI_, txtNfacF_}) e->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,6}"), e));
  txtFecI_ = caja("txtFecI", 10, "Fecha inicial de la duderea a contabiiizar.");
  txtFecF_ = caja("txtFecF", 10, "Fecha final de la duderea a contabilizar.");
  auto* g = new QGridLayout;
  const std::pair<const char*, QLineEdit*> filas[] = {
      {"Serie Inicial ............", txtSerI_}, {"Serie Final ...............", txtSerF_},
      {"Duderea Inicial ..", txtNFacI_},       {"Duderea Final .....", txtNfacF_},
      {"Fecha Inicial ....", txtFecI_},         {"Fecha Final .......", txtFecF_}};
  int r = 0;
  for (const auto& [etiqueta, e] : filas) {
    g->addWidget(new QLabel(QString::fromUtf8(etiqueta), this), r / 2, (r % 2) * 2);
    g->addWidget(e, r / 2, (r % 2) * 2 + 1);
    ++r;
  }
  lv->addLayout(g);
  tnAyu_ = new QLabel(this);
  tnAyu_->setObjectName("tnAyu");
  lv->addWidget(tnAyu_);
  connect(desmarcar, &QAction::triggered, this, [this] { PulsaBoton(1); });
  connect(salir, &QAction::triggered, this, [this] { PulsaBoton(3); });
  logica_.EligeSerie = [](const QString& texto) {
    QString codigo = texto;
    return ComunF::EligeSerie(codigo, nullptr, MMain::Ejercicio, false);
  };
  logica_.ParametrosPorDefecto();
  Muestra();
}

frmDesmC::~frmDesmC() {
  if (parentWidget()) ComunF::ActivaFormularioPrevio(true, this);
}

frmDesmC* frmDesmC::Abre(QWidget* parent) {
  auto& w = instancia();
  if (!w) {
    w = new frmDesmC(parent ? parent : QApplication::activeWindow());
    if (w->parentWidget()) ComunF::ActivaFormularioPrevio(false, w);
  }
  Mutilidades::TraeAlFrente(w);
  return w;
}

void frmDesmC::recoge() {
  auto& p = logica_.P;
  p.txtSerI = txtSerI_->text();
  p.txtSerF = txtSerF_->text();
  p.txtNFacI = txtNFacI_->text();
  p.txtNfacF = txtNfacF_->text();
  p.txtFecI = txtFecI_->text();
  p.txtFecF = txtFecF_->text();
}

void frmDesmC::Muestra() {
  const auto& p = logica_.P;
  txtSerI_->setText(p.txtSerI);
  txtSerF_->setText(p.txtSerF);
  txtNFacI_->setText(p.txtNFacI);
  txtNfacF_->setText(p.txtNfacF);
  txtFecI_->setText(p.txtFecI);
  txtFecF_->setText(p.txtFecF);
  if (!p.Foco.isEmpty())
    if (auto* w = findChild<QWidget*>(p.Foco)) w->setFocus();
}

void frmDesmC::PulsaBoton(int indice) {
  if (indice == 3) {
    close();
    return;
  }
  if (indice != 1) return;
  recoge();
  logica_.P.Foco.clear();
  const QString sql = QStringLiteral("UPDATE CabFac");
  try {
    if (!logica_.Desmarca()) {
      Muestra();
      return;
    }
  } catch (const db::Error& e) {
    // The window stays open with the range, so it can be tried again.
    ModSQL::MuestraErrorSentencia(e, e.statement().isEmpty() ? sql : e.statement());
    return;
  }
  close();
}

bool frmDesmC::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == txtFecF_) {
        PulsaBoton(1);
        return true;
      }
      if (o == txtSerI_ || o == txtSerF_) {
        recoge();
        logica_.P.Foco.clear();
        const bool bien = logica_.ValidaCampo(o == txtSerI_ ? 1 : 2, false);
        Muestra();
        if (!bien) return true;
      }
      focusNextChild();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void frmDesmC::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

void frmDesmC::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    if (enlace::Ganchos().Ayuda) enlace::Ganchos().Ayuda(this);
    return;
  }
  QWidget::keyPressEvent(e);
}

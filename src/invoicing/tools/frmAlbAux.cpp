// Auxiliary data of delivery notes and quotes: see frmAlbAux.h.

#include "invoicing/tools/frmAlbAux.h"

#include "foundation/Estado.h"
#include "db/Database.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

frmAlbAux::frmAlbAux(const AlbAux::Documento& d, bool proyecto, QWidget* parent) : QDialog(parent), doc_(d) {
  setObjectName(QStringLiteral("frmAlbAux"));
  setWindowTitle(AlbAux::Titulo(d.Tipo));
  auto* lv = new QVBoxLayout(this);
  TnToolG = new TnTool(this);
  TnToolG->setObjectName(QStringLiteral("TnToolG"));
  TnToolG->setVisibleAna(false);
  TnToolG->setVisibleMod(false);
  TnToolG->HabiManual(false, false, true, false, false, false, false, false, false, false, true, true);
  lv->addWidget(TnToolG);
  Marco = new QGroupBox(proyecto ? QStringLiteral(" Proyecto ") : QStringLiteral(" Datos del Pedido"), this);
  Marco->setObjectName(QStringLiteral("Label13_2"));
  auto* g = new QGridLayout(Marco);
  auto* lPed = new QLabel(QStringLiteral("Pedido  Por: "), Marco);
  txtPedPor = new QLineEdit(Marco);
  txtPedPor->setObjectName(QStringLiteral("txtPedPor"));
  txtPedPor->setMaxLength(50);
  auto* lNum = new QLabel(QString::fromUtf8(" Núm Pedido:"), Marco);
  txtNPed = new QLineEdit(Marco);
  txtNPed->setObjectName(QStringLiteral("txtNPed"));
  txtNPed->setMaxLength(20);
  auto* lFec = new QLabel(QStringLiteral(" Fecha Pedido:"), Marco);
  txtfecPed = new TnControl::txtFec(Marco);
  txtfecPed->setObjectName(QStringLiteral("txtfecPed"));
  txtfecPed->setMiformato(QStringLiteral("dd/mm/yyyy"));
  txtfecPed->setPermitirnulo(true);
  txtfecPed->setMaximumWidth(110);
  txtProyecto = new QPlainTextEdit(Marco);
  txtProyecto->setObjectName(QStringLiteral("txtProyecto"));
  txtProyecto->setMinimumSize(420, 110);
  connect(txtProyecto, &QPlainTextEdit::textChanged, this, [this] {
    // The project holds at most 250 characters.
    const QString t = txtProyecto->toPlainText();
    if (t.size() > 250) {
      txtProyecto->setPlainText(t.left(250));
      txtProyecto->moveCursor(QTextCursor::End);
    }
  });
  g->addWidget(lPed, 0, 0);
  g->addWidget(txtPedPor, 0, 1, 1, 3);
  g->addWidget(lNum, 1, 0);
  g->addWidget(txtNPed, 1, 1);
  g->addWidget(lFec, 1, 2);
  g->addWidget(txtfecPed, 1, 3);
  g->addWidget(txtProyecto, 2, 0, 1, 4);
  for (QWidget* w : {static_cast<QWidget*>(lPed), static_cast<QWidget*>(txtPedPor), static_cast<QWidget*>(lNum),
                     static_cast<QWidget*>(txtNPed), static_cast<QWidget*>(lFec), static_cast<QWidget*>(txtfecPed)})
    w->setVisible(!proyecto);
  txtProyecto->setVisible(proyecto);
  lv->addWidget(Marco);
  txtfecPed->installEventFilter(this);
  txtProyecto->installEventFilter(this);

  connect(TnToolG, &TnTool::BotGra, this, [this] { GrabaDatos(true); });
  connect(TnToolG, &TnTool::BotBor, this, [this] { GrabaDatos(false); });
  connect(TnToolG, &TnTool::BotSal, this, &QDialog::reject);
  Comun05::PintaFormulario(this, "Z");

  const AlbAux::Datos v = AlbAux::Lee(doc_);
  leidos_ = v;
  txtPedPor->setText(v.PedPor.trimmed());
  txtNPed->setText(v.NumPedido.trimmed());
  txtfecPed->setValue(v.FecPed);
  txtProyecto->setPlainText(v.Proyecto.trimmed());
}

bool frmAlbAux::GrabaDatos(bool guardar) {
  AlbAux::Datos v;
  v.PedPor = txtPedPor->text();
  v.NumPedido = txtNPed->text();
  v.FecPed = txtfecPed->Value();
  v.Proyecto = txtProyecto->toPlainText();
  QString rechazo;
  try {
    rechazo = AlbAux::GrabaDatos(doc_, v, guardar, leidos_);
  } catch (const db::Error& e) {
    rechazo = db::UserText(e);
  }
  if (!rechazo.isEmpty()) {
    // Nothing was saved: said, and the window stays with what was typed.
    seam::message(rechazo, 48);
    return false;
  }
  accept();
  return true;
}

QString frmAlbAux::Manual(const QString& tipo) {
  return MMain::RutaInf +
         (tipo == QLatin1String("A") ? QStringLiteral("\\Vazide\\ManualAlbaranes09.pdf#page=2")
                                     : QStringLiteral("\\Vazide\\ManualPresupuestos09.pdf#page=2"));
}

bool frmAlbAux::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && (o == txtfecPed || o == txtProyecto)) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      GrabaDatos(true);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmAlbAux::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AbrePdfAyuda(Manual(doc_.Tipo));
    return;
  }
  if (e->key() == Qt::Key_Escape) return;  // closes on release
  QDialog::keyPressEvent(e);
}

void frmAlbAux::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

void frmAlbAux::Abre(const AlbAux::Documento& d, bool proyecto) {
  frmAlbAux w(d, proyecto, QApplication::activeWindow());
  w.exec();
}

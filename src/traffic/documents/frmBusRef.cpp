#include "traffic/documents/frmBusRef.h"

#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

frmBusRef::frmBusRef(QWidget* parent) : QDialog(parent) {
  setObjectName("frmBusRef");
  setWindowTitle(QStringLiteral("Escriba la Referencia a Buscar"));
  auto* h = new QHBoxLayout(this);
  h->addWidget(new QLabel(QStringLiteral("Referencia ...."), this));
  Txtref = new TnControl::txtLetras(this);
  Txtref->setObjectName("Txtref");
  Txtref->setMinimumWidth(260);
  Txtref->installEventFilter(this);
  h->addWidget(Txtref);
  setProperty("Tag", QString());
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

bool frmBusRef::eventFilter(QObject* o, QEvent* e) {
  if (o == Txtref && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
      setProperty("Tag", k == Qt::Key_Escape ? QString() : Txtref->text());
      hide();
      done(k == Qt::Key_Escape ? Rejected : Accepted);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

QString frmBusRef::Pide() {
  frmBusRef f;
  f.exec();
  return f.property("Tag").toString();
}

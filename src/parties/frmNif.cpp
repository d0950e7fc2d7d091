#include "parties/frmNif.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/Vnif.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace parties {

frmNif::frmNif(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool) {
  setObjectName("frmNif");
  auto* h = new QHBoxLayout(this);
  auto* l = new QLabel(QStringLiteral("C.I.F. del Cliente:"), this);
  l->setObjectName("Label1");
  h->addWidget(l);
  txtNif_ = new TnControl::txtLetras(this);
  txtNif_->setObjectName("txtNif");
  txtNif_->setMaxLength(9);
  txtNif_->setSimbolos(false);
  txtNif_->setTeclaenter(false);
  txtNif_->installEventFilter(this);
  h->addWidget(txtNif_);
  Comun05::PintaFormulario(this, QStringLiteral("A"));
}

void frmNif::Acepta() {
  if (txtNif_->text().isEmpty()) {
    hide();
    accept();
    return;
  }
  Vnif& v = Vnif::Compartido();
  v.setNif(txtNif_->text());
  txtNif_->setText(v.Validar(txtNif_->text()));
  CodCli = CodigoCliente(txtNif_->text());
  accept();
}

QString frmNif::CodigoCliente(const QString& nif) {
  auto rs = MMain::ConexionBDEmpresa().query(QStringLiteral("SELECT Cli_cod,Cli_Nif From clientes WHERE Cli_Nif = ?"),
                                             {nif});
  return rs->eof() ? QStringLiteral("0") : TorRCom::TextoNoNulo(rs->value(0));
}

void frmNif::reject() {
  CodCli.clear();
  QDialog::reject();
}

bool frmNif::eventFilter(QObject* o, QEvent* e) {
  if (o == txtNif_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Acepta();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace parties

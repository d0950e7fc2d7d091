#include "parties/Frmbancos.h"

#include "db/Database.h"
#include "parties/BancosEntidad.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace parties {

namespace {
struct Campo {
  const char* etiqueta;
  int largo;
  const char* ayuda;
};
constexpr Campo kCampos[] = {{"Código.......", 8, "Código del Banco.  [Enter] -> Elegir"},
                             {"Nombre......", 50, "Nombre del Banco"},
                             {"Dirección....", 50, "Dirección del banco"},
                             {"Oficina.......", 50, "Oficina"},
                             {"Población....", 50, "Población"},
                             {"Cód. Postal.", 5, "Código Postal"}};
}  // namespace

Frmbancos::Frmbancos(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmbancos");
  setWindowTitle(QStringLiteral("Mantenimiento de entidades bancarias "));
  resize(520, 300);
  auto* v = new QVBoxLayout(this);
  tool_ = new TnTool(this);
  tool_->setObjectName("TnTool1");
  tool_->setVisibleAna(false);
  tool_->setVisibleMod(false);
  tool_->setVisibleImp(false);
  tool_->setVisibleFil(false);
  tool_->setVisibleAnt(false);
  tool_->setVisibleSig(false);
  v->addWidget(tool_);
  auto* g = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    auto* t = new TnControl::txtLetras(this);
    t->setObjectName(QStringLiteral("Txtcampo%1").arg(i));
    t->setProperty("Index", i);
    t->setMaxLength(kCampos[i].largo);
    t->setDataField(BancosEntidad::Columnas()[i]);
    t->setTabla("bancos");
    t->setTextoayuda(QString::fromUtf8(kCampos[i].ayuda));
    if (i == 5) {
      t->setSolonumeros(true);
      t->setSinblancos(true);
    }
    t->installEventFilter(this);
    g->addWidget(new QLabel(QString::fromUtf8(kCampos[i].etiqueta), this), i, 0);
    g->addWidget(t, i, 1);
    campos_[i] = t;
  }
  v->addLayout(g);
  ayuda_ = new TnControl::TnMensa(this);
  ayuda_->setObjectName("TnAyu");
  v->addWidget(ayuda_);
  connect(tool_, &TnTool::BotBor, this, &Frmbancos::Borrar);
  connect(tool_, &TnTool::BotGra, this, &Frmbancos::GrabaBanco);
  connect(tool_, &TnTool::BotSal, this, &Frmbancos::Salir);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  LimpiaPantalla();
}

void Frmbancos::LimpiaPantalla() {
  tool_->Habilita(true);
  for (auto* c : campos_) {
    c->clear();
    c->setEnabled(false);
  }
  campos_[0]->setEnabled(true);
  if (campos_[0]->isVisible()) campos_[0]->setFocus();
  nuevo_ = false;
  leidos_.reset();
}

bool Frmbancos::EnterCodigo() {
  const QString t = campos_[0]->text().trimmed();
  if (t.isEmpty() || t == "0") {
    campos_[0]->setText("0");
    campos_[0]->setText(ComunF::EligeBanco(campos_[0], false));
    if (campos_[0]->text().trimmed().isEmpty()) {
      campos_[0]->setFocus();
      return false;
    }
  }
  const auto fila = BancosEntidad::Busca(campos_[0]->text());
  nuevo_ = !fila;
  leidos_ = fila;
  for (int i = 0; i < 6; ++i) {
    campos_[i]->setEnabled(true);
    if (fila) campos_[i]->setText(fila->at(i));
  }
  tool_->Habilita(false, false, nuevo_);
  campos_[0]->setEnabled(false);
  campos_[1]->setFocus();
  return true;
}

void Frmbancos::GrabaBanco() {
  if (campos_[0]->isEnabled()) return;  // nothing on screen
  QStringList valores;
  for (auto* c : campos_) valores << c->text();
  QString rechazo;
  try {
    rechazo = BancosEntidad::Graba(valores, nuevo_ || !leidos_ ? nullptr : &*leidos_);
  } catch (const db::Error&) {
    // The error window has said why; what was typed stays for the user.
    campos_[1]->setFocus();
    return;
  }
  if (!rechazo.isEmpty()) {
    // Deleted or changed meanwhile elsewhere: nothing was written; what was
    // typed stays on screen.
    ModMsgBox::MuestraMensaje(rechazo, 64);
    campos_[1]->setFocus();
    return;
  }
  if (!Tag.isEmpty()) {
    accept();
    return;
  }
  LimpiaPantalla();
}

void Frmbancos::Borrar() {
  if (campos_[0]->isEnabled()) return;
  if (BancosEntidad::Borra(campos_[0]->text())) LimpiaPantalla();
  else campos_[1]->setFocus();
}

void Frmbancos::Salir() {
  if (campos_[0]->isEnabled()) {
    reject();
    return;
  }
  LimpiaPantalla();
}

void Frmbancos::keyPressEvent(QKeyEvent* e) {
  if (!ui::mantenimiento::TeclaVentana(e->key(), tool_->Grabar(), [this] { Salir(); }, [this] { GrabaBanco(); }))
    QDialog::keyPressEvent(e);
}

bool Frmbancos::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    for (auto* c : campos_)
      if (o == c) ayuda_->setText(c->textoayuda());
  }
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == campos_[0]) {
        EnterCodigo();
        return true;
      }
      if (o == campos_[5]) {
        GrabaBanco();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

QString AbreBancoCreacion(const QString& codigo) {
  Frmbancos f;
  f.Tag = QStringLiteral("crea_ban");
  f.Txtcampo(0)->setText(codigo);
  f.exec();
  return f.Tag;
}

}  // namespace parties

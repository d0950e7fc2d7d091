#include "traffic/documents/frmTipoTasas.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/ComunF12.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

frmTipoTasasLogica::frmTipoTasasLogica(int expediente, const QString& tasa, const QString& tipoExpe,
                                       db::Connection& empresa, bool asigna)
    : asigna_(asigna), expediente_(expediente), tasa_(tasa), resultado_(tasa), entradas_(ModTasas::EntradasTipo(tipoExpe)),
      c_(empresa) {}

int frmTipoTasasLogica::Inicial() const { return tasa_.isEmpty() ? 0 : int(entradas_.size()) - 1; }

bool frmTipoTasasLogica::Elige(int i) {
  if (i < 0 || i >= int(entradas_.size())) return false;
  const int codigo = ModTasas::CodigoEntrada(entradas_[std::size_t(i)].texto);
  const QString exp = QString::number(expediente_);
  if (!tasa_.isEmpty() && codigo < 8) {
    seam::message("El expediente: " + exp + " ya tiene una tasa asignada.\n\nDebe borrarla para poder asignar otra.",
                  64);
    resultado_ = tasa_;
    return true;
  }
  if (codigo == 0) {
    resultado_.clear();
    return true;
  }
  if (codigo < 8 && !asigna_) {
    // Taken by the caller once the picker has closed; none of that type
    // free now: choose again.
    if (!ModTasas::HayTasaLibre(codigo, c_)) {
      seam::message(ModTasas::MensajeSinTasas(), 64);
      return false;
    }
    tipo_ = codigo;
    return true;
  }
  if (codigo < 8) {
    const QString tasa = ModTasas::AsignaSiguiente(codigo, expediente_, c_);
    if (tasa == QLatin1String("X")) return false;  // none of that type: choose again
    resultado_ = tasa;
    return true;
  }
  if (tasa_.isEmpty()) {
    seam::message("El expediente: " + exp + " no tiene ninguna tasa asignada.\n", 64);
    return false;
  }
  // The key asked; the fee goes back by the field's rule (a stored one with
  // the save, one the window took at once).
  resultado_ = ModTasas::BorraTasa(tasa_, expediente_, c_, false) ? QString() : tasa_;
  return true;
}

frmTipoTasas::frmTipoTasas(int expediente, const QString& tasa, const QString& tipoExpe, QWidget* parent,
                           bool asigna)
    : QDialog(parent), logica_(expediente, tasa, tipoExpe, MMain::ConexionBDEmpresa(), asigna) {
  setObjectName("frmTipoTasas");
  setWindowTitle(QString::fromUtf8("Selección de Tipo Tasas"));
  auto* v = new QVBoxLayout(this);
  lstTasas = new QListWidget(this);
  lstTasas->setObjectName("lstTasas");
  for (const auto& e : logica_.Entradas()) lstTasas->addItem(e.texto);
  lstTasas->setCurrentRow(logica_.Inicial());
  lstTasas->installEventFilter(this);
  lstTasas->setMinimumWidth(lstTasas->sizeHintForColumn(0) + 30);
  v->addWidget(lstTasas);
  Label1 = new QLabel(QStringLiteral("Doble click o Enter sobre el tipo de tasa a seleccionar."), this);
  Label1->setObjectName("Label1");
  v->addWidget(Label1);
  lblEsc = new QLabel(QStringLiteral("Esc Salir."), this);
  lblEsc->setObjectName("lblEsc");
  lblEsc->installEventFilter(this);
  v->addWidget(lblEsc);
  connect(lstTasas, &QListWidget::itemDoubleClicked, this, [this] { Elige(); });
  ComunF12::AplicaEstiloFormulario(this);
}

void frmTipoTasas::Elige() {
  if (logica_.Elige(lstTasas->currentRow())) accept();
}

void frmTipoTasas::Sale() {
  logica_.Sale();
  reject();
}

void frmTipoTasas::keyPressEvent(QKeyEvent* e) {
  // Esc acts on its release, as Enter acts on the list.
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

void frmTipoTasas::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Sale();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

bool frmTipoTasas::eventFilter(QObject* o, QEvent* e) {
  if (o == lstTasas && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Elige();
      return true;
    }
  }
  if (o == lblEsc && e->type() == QEvent::MouseButtonRelease) {
    Sale();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

namespace ModTasas {

QString EligeTasa(int expediente, const QString& tasa, const QString& tipoExpe) {
  frmTipoTasas f(expediente, tasa, tipoExpe);
  f.exec();
  return f.logica().Resultado();
}

EleccionTasa EligeTipoTasa(int expediente, const QString& tasa, const QString& tipoExpe) {
  frmTipoTasas f(expediente, tasa, tipoExpe, nullptr, false);
  f.exec();
  return {f.logica().Resultado(), f.logica().Tipo()};
}

}  // namespace ModTasas

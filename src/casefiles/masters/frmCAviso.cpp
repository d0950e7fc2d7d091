#include "casefiles/masters/frmCAviso.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QTimer>

namespace casefiles {

frmCAviso::frmCAviso(QWidget* parent)
    : VentanaDe(parent, {QStringLiteral("frmCAviso"),
                              QStringLiteral("Mantenimiento de Causas de Aviso"),
                              {560, 440},
                              QStringLiteral("Causas de aviso"),
                              QStringLiteral("Mantenimiento de causas de aviso"),
                              &MMain::ConexionBDEmpresa(),
                              {{"caviso_cod", QString::fromUtf8("Código"), 60, Qt::AlignRight},
                               {"caviso_des", QString::fromUtf8("Descripción"), 380}},
                              QStringLiteral("fradat"),
                              QStringLiteral("SELECT CAviso_Cod, CAviso_Des FROM CAviso ORDER BY CAviso_Cod"),
                              QString::fromUtf8(" Código de Registro a Buscar ó  \n Tipo Cliente a buscar:\n Esc -> Salir")}) {
  fradat = marco();
  TxtCod = campo("TxtCod", "CAviso_Cod", QStringLiteral("CAviso"), QString::fromUtf8("Código"), 2, 0);
  TxtCod->setTextoayuda(QStringLiteral("Especificar el Código del Registro"));
  TxtCod->setSolonumeros(true);
  Txtdes = campo("Txtdes", "CAviso_Des", QStringLiteral("CAviso"), QString::fromUtf8("Descripción"), 50, 1);
  Txtdes->setTextoayuda(QStringLiteral("Descripción del Aviso"));
  Conecta();
  connect(Grid1, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    TnAyu->setText(Grid1->toolTip());
    if (pendienteAnadir_) {
      pendienteAnadir_ = false;
      QTimer::singleShot(0, this, [this] { Anadir(); });
    }
  });
  ComunF12::AplicaEstiloFormulario(this);
  logica_.CargarCausas();
  muestra();
}

void frmCAviso::muestra() {
  if (logica_.modo() == frmCAvisoLogica::Modo::Browse) {
    muestraLista();
    return;
  }
  muestraEdicion(logica_.anadiendo());
  TxtCod->setText(logica_.TxtCod);
  Txtdes->setText(logica_.Txtdes);
  TxtCod->setReadOnly(!logica_.anadiendo());
  (logica_.anadiendo() ? TxtCod : Txtdes)->setFocus();
}

void frmCAviso::leeCampos() {
  logica_.TxtCod = TxtCod->text();
  logica_.Txtdes = Txtdes->text();
}

void frmCAviso::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Opened for a code: the Tag becomes "0" and the first grid focus adds it.
  const QString tag = property("Tag").toString();
  logica_.paraCodigo = !tag.isEmpty();
  if (logica_.paraCodigo) {
    setProperty("Tag", QStringLiteral("0"));
    logica_.Cod = TxtCod->text();
    const QString c = logica_.Cod.trimmed();
    if (!c.isEmpty() && c != QLatin1String("0")) {
      pendienteAnadir_ = true;
      if (Grid1->hasFocus() || Grid1->isAncestorOf(QApplication::focusWidget())) {
        pendienteAnadir_ = false;
        Anadir();
      }
    }
  }
}

void frmCAviso::Anadir() {
  logica_.Anadir();
  muestra();
}

void frmCAviso::Modificar() {
  if (logica_.Modificar()) muestra();
}

void frmCAviso::Borrar() {
  logica_.Borrar();
  muestra();
}

void frmCAviso::Grabar() {
  leeCampos();
  bool cerrar = false;
  const bool escrito = logica_.GrabarCausa(cerrar);
  if (cerrar) {
    accept();
    return;
  }
  if (escrito || logica_.modo() == frmCAvisoLogica::Modo::Browse) muestra();
  else Txtdes->setText(logica_.Txtdes);
}

void frmCAviso::Salir() {
  if (logica_.modo() != frmCAvisoLogica::Modo::Browse) {
    logica_.Cancela();
    muestra();
    return;
  }
  reject();
}

bool frmCAviso::EnterCodigo() {
  leeCampos();
  if (!logica_.ValidarCampo(1, false)) {
    TxtCod->setFocus();
    return false;
  }
  TxtCod->setText(logica_.TxtCod);
  Txtdes->setFocus();
  return true;
}

bool frmCAviso::EnterDescripcion() {
  leeCampos();
  if (!logica_.ValidarCampo(2, false)) return false;
  Txtdes->setText(logica_.Txtdes);
  Grabar();
  return true;
}

void frmCAviso::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  VentanaCodigos::keyPressEvent(e);
}

bool frmCAviso::eventFilter(QObject* o, QEvent* e) {
  if (o == TxtCod && e->type() == QEvent::FocusIn && !logica_.anadiendo() && fradat->isVisible()) {
    QTimer::singleShot(0, Txtdes, [this] { Txtdes->setFocus(); });
    return false;
  }
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  if (TeclaDeCampo(e)) return true;
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return QDialog::eventFilter(o, e);
  if (o == TxtCod) EnterCodigo();
  else if (o == Txtdes) EnterDescripcion();
  else return QDialog::eventFilter(o, e);
  return true;
}

void frmCAviso::Abre() {
  frmCAviso f;
  f.exec();
}

void frmCAviso::AbreParaCrear(const QString& codigo) {
  frmCAviso f;
  f.setProperty("Tag", QStringLiteral("frmexpe"));
  f.TxtCod->setText(codigo);
  f.exec();
}

}  // namespace casefiles

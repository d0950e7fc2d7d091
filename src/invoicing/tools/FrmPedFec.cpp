// The date prompt of the invoice window: see FrmPedFec.h.

#include "invoicing/tools/FrmPedFec.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/dialogs/Formularios.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Duderea {

QString FrmPedFecLogica::Titulo() const {
  return Venci ? QStringLiteral("Fecha de Vencimiento..") : QStringLiteral("Fecha de Duderea.........");
}

bool FrmPedFecLogica::GrabaFecha(const QDate& fecha) const {
  if (!Venci) {
    if (!fecha.isValid()) return false;  // the invoice date box refuses an empty date
    if (fecha.year() > MMain::Ejercicio.toInt()) {
      ModMsgBox::MuestraMensaje(QStringLiteral("El año de la fecha es superior a la del año a trabajar"), 16);
      return false;
    }
  }
  const QDate valor = fecha.isValid() && fecha.year() > 1900 ? fecha : db::emptyDate();
  const QString columna = Venci ? QStringLiteral("fac_ven") : QStringLiteral("fac_fec");
  if (Graba) {
    Rechazada = !Graba({{columna, valor}});
    return !Rechazada;
  }
  MMain::ConexionBDEmpresa().execute("UPDATE CabFac SET " + columna + " = ? WHERE fac_cod = ? AND serie = ? AND ejer = ?",
                                     {valor, NFac, Serie, Ejer});
  return true;
}

}  // namespace Duderea

FrmPedFec::FrmPedFec(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName(QStringLiteral("FrmPedFec"));
  setWindowTitle(QStringLiteral("Pedir Fecha"));
  auto* l = new QVBoxLayout(this);
  auto* fila = new QHBoxLayout;
  Lbltit_ = new QLabel(this);
  Lbltit_->setObjectName(QStringLiteral("Lbltit"));
  Tfec_ = new TnControl::txtFec(this);
  Tfec_->setObjectName(QStringLiteral("Tfec"));
  fila->addWidget(Lbltit_);
  fila->addWidget(Tfec_);
  l->addLayout(fila);
  const auto [aceptar, salir] = ui::formularios::FilaAceptarSalir(this, l);
  connect(aceptar, &QPushButton::clicked, this, [this] { Acepta(); });
  connect(salir, &QPushButton::clicked, this, &QDialog::reject);
  connect(Tfec_, &TnControl::TnEntrada::KeyPress, this, [this](int& k) {
    if (k != 13) return;
    k = 0;
    Acepta();
  });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

void FrmPedFec::Prepara(const QDate& fecha) {
  Lbltit_->setText(L.Titulo());
  Tfec_->setPermitirnulo(L.Venci);
  Tfec_->setValue(fecha);
}

QDate FrmPedFec::Fecha() const { return Tfec_->Value(); }

bool FrmPedFec::Acepta() {
  if (!L.GrabaFecha(Tfec_->Value())) {
    if (L.Rechazada) {
      reject();
      return false;
    }
    Tfec_->setFocus();
    return false;
  }
  grabada_ = true;
  accept();
  return true;
}

void FrmPedFec::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) reject();
  QDialog::keyReleaseEvent(e);
}

bool FrmPedFec::Pide(std::int32_t nfac, const QString& serie, bool venci, std::int16_t ejer, QDate& fecha,
                     std::function<bool(const db::Record& editada)> graba) {
  FrmPedFec f(QApplication::activeWindow());
  f.L = {nfac, serie, venci, ejer, std::move(graba)};
  f.Prepara(fecha);
  f.exec();
  if (!f.Grabada()) return false;
  fecha = f.Fecha();
  return true;
}

#include "collections/bancos/frmPedFPago.h"

#include "collections/bancos/FrmPedFPagoLogica.h"
#include "ui/dialogs/Comun05.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace collections {

frmPedFPago::frmPedFPago(QWidget* parent) : QDialog(parent) {
  setObjectName("frmPedFPago");
  setWindowTitle(QStringLiteral("Seleccione Banco de Abono."));
  auto* v = new QVBoxLayout(this);
  auto* fila = new QHBoxLayout;
  fila->addWidget(new QLabel(QStringLiteral("Banco Abono .."), this));
  combo_ = new QComboBox(this);
  combo_->setObjectName("Cmbbanco");
  combo_->setToolTip(QStringLiteral("Elegir el Banco de la Empresa"));
  combo_->setMinimumWidth(360);
  fila->addWidget(combo_, 1);
  v->addLayout(fila);
  auto* b = new QHBoxLayout;
  b->addStretch();
  auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
  aceptar->setObjectName("Cmdaceptar");
  aceptar->setDefault(true);
  auto* salir = new QPushButton(QStringLiteral("Salir"), this);
  salir->setObjectName("Cmdsal");
  b->addWidget(aceptar);
  b->addWidget(salir);
  v->addLayout(b);
  connect(aceptar, &QPushButton::clicked, this, &frmPedFPago::Acepta);
  connect(salir, &QPushButton::clicked, this, &QDialog::reject);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  if (BancosEmpresaAbono()) entradas_ = BancosEmpresaAbono()();
  combo_->addItems(entradas_);
  combo_->setCurrentIndex(-1);
}

void frmPedFPago::Activa() { combo_->setCurrentIndex(FrmPedFPagoLogica::EntradaInicial(entradas_, BAbono)); }

void frmPedFPago::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Activa();
}

bool frmPedFPago::Acepta() {
  std::int32_t banco = 0;
  if (SinGrabar ? !FrmPedFPagoLogica::Elige(entradas_, combo_->currentIndex(), banco)
                : !FrmPedFPagoLogica::Acepta(entradas_, combo_->currentIndex(), NFac, Serie, Ejercicio, banco)) {
    combo_->setFocus();
    return false;
  }
  BAbono = banco;
  accept();
  return true;
}

std::optional<std::int32_t> frmPedFPago::Pide(std::int32_t nfac, const QString& serie, std::int32_t banco,
                                              std::int32_t ejer, bool sinGrabar) {
  frmPedFPago f;
  f.SinGrabar = sinGrabar;
  f.NFac = nfac;
  f.Serie = serie;
  f.BAbono = banco;
  f.Ejercicio = ejer;
  if (f.exec() != QDialog::Accepted) return std::nullopt;
  return f.BAbono;
}

}  // namespace collections

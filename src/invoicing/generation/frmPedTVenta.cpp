#include "invoicing/generation/frmPedTVenta.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

frmPedTVenta::frmPedTVenta(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPedTVenta"));
  setWindowTitle(QStringLiteral("Seleccione el Tipo de Venta"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Tipo Venta."), this), 0, 0);
  CmbIntra = new QComboBox(this);
  CmbIntra->setObjectName(QStringLiteral("CmbIntra"));
  CmbIntra->addItems(frmPedTVentaLogica::Elementos());
  g->addWidget(CmbIntra, 0, 1);
  lblTexto = new QLabel(QStringLiteral("Texto."), this);
  g->addWidget(lblTexto, 1, 0);
  txtTextoTVenta = new QLineEdit(this);
  txtTextoTVenta->setObjectName(QStringLiteral("txtTextoTVenta"));
  txtTextoTVenta->setMaxLength(100);
  txtTextoTVenta->setMinimumWidth(420);
  g->addWidget(txtTextoTVenta, 1, 1);
  auto* botones = new QHBoxLayout;
  Cmdaceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  Cmdaceptar->setObjectName(QStringLiteral("Cmdaceptar"));
  Cmdsal = new QPushButton(QStringLiteral("&Salir"), this);
  Cmdsal->setObjectName(QStringLiteral("Cmdsal"));
  // Enter accepts from the combo box or the mention box only, once.
  for (QPushButton* b : {Cmdaceptar, Cmdsal}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  botones->addStretch();
  botones->addWidget(Cmdaceptar);
  botones->addWidget(Cmdsal);
  g->addLayout(botones, 2, 0, 1, 2);

  connect(CmbIntra, &QComboBox::currentIndexChanged, this, [this](int i) {
    l_.Selecciona(i);
    muestra();
    if (l_.mencionVisible) txtTextoTVenta->setFocus();
  });
  connect(Cmdaceptar, &QPushButton::clicked, this, [this] { acepta(); });
  connect(Cmdsal, &QPushButton::clicked, this, [this] { reject(); });
  connect(txtTextoTVenta, &QLineEdit::returnPressed, this, [this] { acepta(); });
}

void frmPedTVenta::Prepara() {
  l_.Carga();
  l_.Activa();
  const QSignalBlocker b(CmbIntra);
  CmbIntra->setCurrentIndex(l_.seleccionado);
  muestra();
  // The first selection is a selection too: an item with a mention opens
  // with the focus in its box, ready to edit.
  if (l_.mencionVisible) txtTextoTVenta->setFocus();
}

void frmPedTVenta::muestra() {
  txtTextoTVenta->setText(l_.txtTextoTVenta);
  txtTextoTVenta->setVisible(l_.mencionVisible);
  lblTexto->setVisible(l_.mencionVisible);
}

void frmPedTVenta::acepta() {
  l_.txtTextoTVenta = txtTextoTVenta->text();
  if (l_.Acepta()) accept();
}

void frmPedTVenta::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (CmbIntra->hasFocus()) acepta();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

void frmPedTVenta::reject() {
  l_.Cancela();
  QDialog::reject();
}

Duderea::ResultadoTipoVenta frmPedTVenta::Abre(std::int32_t nfac, const QString& serie, bool sinGrabar,
                                               const QString& tventa, bool desdeAlbaran, const QString& tipo,
                                               QWidget* parent,
                                               std::function<void(const QString&, const QString&)> graba) {
  frmPedTVenta f(parent);
  auto& l = f.Logica();
  l.NFac = nfac;
  l.Serie = serie;
  l.SinGrabar = sinGrabar;
  l.TVenta = tventa;
  l.DesdeAlbaran = desdeAlbaran;
  l.TipoDocumento = tipo;
  l.GrabaCabecera = std::move(graba);
  f.Prepara();
  f.exec();
  Duderea::ResultadoTipoVenta r;
  r.Tag = l.Tag.isEmpty() && f.result() == QDialog::Accepted ? QString() : QStringLiteral("ESC");
  if (r.Tag.isEmpty()) {
    r.TVenta = l.TVenta;
    r.textoTVenta = l.textoTVenta;
  }
  return r;
}

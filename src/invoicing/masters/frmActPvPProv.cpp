#include "invoicing/masters/frmActPvPProv.h"
#include "ui/controls/TnControl.h"
#include "foundation/TorRCom.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {
QString importe(double v) { return QLocale(QLocale::Spanish).toString(v, 'f', 2); }
// A price typed, read the one way (TorRCom::LeeImporte).
bool leeImporte(const QString& t, double& v) {
  const std::optional<double> r = TorRCom::LeeImporte(t);
  v = r.value_or(0.0);
  return r.has_value();
}
}  // namespace

frmActPvPProv::frmActPvPProv(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmActPvPProv");
  setWindowTitle(QString::fromUtf8("Actualización de precios."));
  auto* g = new QGridLayout(this);
  lblPVP1 = new QLabel(this);
  lblPVP1->setObjectName("lblPVP1");
  lblPVP2 = new QLabel(this);
  lblPVP2->setObjectName("lblPVP2");
  txtPvp1 = TnControl::CajaImporte(this, "txtPvp1", "", nullptr, 12);
  txtPvp2 = TnControl::CajaImporte(this, "txtPvp2", "", nullptr, 12);
  for (auto* t : {txtPvp1, txtPvp2}) {
    t->setNegativos(true);
    t->setToolTip("Precio Unitario del Concepto");
  }
  g->addWidget(new QLabel("Precio 1 ..", this), 0, 0);
  g->addWidget(lblPVP1, 0, 1);
  g->addWidget(txtPvp1, 0, 2);
  g->addWidget(new QLabel("Precio 2 ..", this), 1, 0);
  g->addWidget(lblPVP2, 1, 1);
  g->addWidget(txtPvp2, 1, 2);
  auto* texto = new QLabel(QString::fromUtf8(
      "Para actualizar el precio del concepto pulse Actualizar en caso contrario pulse cancelar o [Esc]."), this);
  texto->setWordWrap(true);
  g->addWidget(texto, 2, 0, 1, 3);
  cmdActualizar = new QPushButton("&Actualizar", this);
  cmdActualizar->setObjectName("cmdActualizar");
  cmdCancelar = new QPushButton("&Cancelar", this);
  cmdCancelar->setObjectName("cmdCancelar");
  g->addWidget(cmdActualizar, 3, 1);
  g->addWidget(cmdCancelar, 3, 2);
  connect(cmdActualizar, &QPushButton::clicked, this, [this] { cmdActualizar_Click(); });
  connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);  // Esc too (QDialog)
}

void frmActPvPProv::Propuesta(double p1, double p2, std::uint8_t tipo, double nuevo, double& pvp1, double& pvp2) {
  if (tipo == 1) {
    pvp1 = nuevo;
    pvp2 = nuevo - p1 + p2;
  } else {
    pvp2 = nuevo;
    pvp1 = nuevo - p2 + p1;
  }
}

void frmActPvPProv::Carga() {
  lblPVP1->setText(importe(Precio1));
  lblPVP2->setText(importe(Precio2));
  double a = 0, b = 0;
  Propuesta(Precio1, Precio2, TipoPVP, NuevoPVP, a, b);
  txtPvp1->setText(importe(a));
  txtPvp2->setText(importe(b));
}

void frmActPvPProv::showEvent(QShowEvent* e) {
  if (!cargado_) cargado_ = true, Carga();
  QDialog::showEvent(e);
}

void frmActPvPProv::cmdActualizar_Click() {
  if (!TnControl::ImportesCorrectos(this)) return;
  double a = 0, b = 0;
  if (!leeImporte(txtPvp1->text(), a) || !leeImporte(txtPvp2->text(), b)) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El precio no es un número válido."), 64);
    return;
  }
  QString rechazo;
  try {
    // Against the prices shown: a price changed meanwhile at another
    // workstation is not written over.
    const QString imp1 = QStringLiteral("Con_Imp1"), imp2 = QStringLiteral("Con_Imp2");
    const db::RecordSave r =
        db::saveRecord(MMain::ConexionBDEmpresa(),
                       {QStringLiteral("Conceptos"), QStringLiteral("Con_Cod = ?"), {Codcon.trimmed().toInt()}},
                       {{imp1, Precio1}, {imp2, Precio2}}, {{imp1, a}, {imp2, b}});
    const QString concepto = QStringLiteral("El concepto ") + Codcon.trimmed();
    if (r.outcome == db::RecordSave::Missing)
      rechazo = concepto + QString::fromUtf8(" ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.");
    else if (r.outcome == db::RecordSave::Conflict)
      rechazo = db::textoModificadoPorOtro(concepto,
                                           db::captionsOf(r.conflicts, {{imp1, QStringLiteral("Precio 1")},
                                                                        {imp2, QStringLiteral("Precio 2")}}));
  } catch (const db::Error& e) {
    rechazo = db::UserText(e);
  }
  if (!rechazo.isEmpty()) {
    // Not saved: said, and the prices stay on screen.
    ModMsgBox::MuestraMensaje(rechazo, 16);
    return;
  }
  accept();
}

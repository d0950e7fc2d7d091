#include "traffic/documents/frmFicITV.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/tools/ModPdf.h"
#include "output/MICrystal.h"
#include "traffic/vehicles/FichaItv.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

frmFicITV::frmFicITV(QWidget* parent) : QDialog(parent) {
  setObjectName("frmFicITV");
  setWindowTitle(QStringLiteral("Ficha ITV"));
  auto* h = new QHBoxLayout(this);
  cmdListar = new QPushButton(QStringLiteral("&Listar"), this);
  cmdListar->setObjectName("cmdListar");
  Cmdsalir = new QPushButton(QStringLiteral("&Salir"), this);
  Cmdsalir->setObjectName("Cmdsalir");
  Cmdsalir->setToolTip(QString::fromUtf8("Cancelar la operación actual"));
  for (auto* b : {cmdListar, Cmdsalir}) {
    b->setAutoDefault(false);
    h->addWidget(b);
  }
  connect(cmdListar, &QPushButton::clicked, this, &frmFicITV::Listar);
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::close);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
}

bool frmFicITV::LlenaTabla() {
  const QString tabla = frmRefer::TablaFicha();
  try {
    ModSQL::BorraTablaCadena(tabla, MMain::ConexionEmpresa);
    ModSQL::EjecutaCadena(db::createTableAs(tabla, vehiculos::SentenciaFichaItv({})), MMain::ConexionEmpresa, true);
  } catch (const db::Error&) {
    return false;  // the error window has shown the statement
  }
  return true;
}

bool frmFicITV::Listar() {
  if (!LlenaTabla()) return false;
  const QString tabla = frmRefer::TablaFicha();
  close();
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  // The window has closed: the preview is handed none.
  MICrystal::ImprimeInforme(tabla, MMain::ConexionBDEmpresa(), QStringLiteral("lFicITV.rpt"), true, nullptr);
  return true;
}

void frmFicITV::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this, QString());
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

frmFicITV* frmFicITV::Abre() {
  static QPointer<frmFicITV> ventana;
  return Mutilidades::VentanaUnica(ventana, nullptr);
}

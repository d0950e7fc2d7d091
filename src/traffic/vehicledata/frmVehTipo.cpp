#include "traffic/vehicledata/frmVehTipo.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/TnGrid.h"

#include <QKeyEvent>

frmVehTipo::frmVehTipo(QWidget* parent)
    : VentanaDe(parent,
                     {QStringLiteral("frmVehTipo"),
                      QString::fromUtf8("Mantenimiento de Tipos de Vehículos."),
                      {600, 460},
                      QString::fromUtf8("Tipos de vehículos"),
                      QString::fromUtf8("Mantenimiento de tipo de vehículos"),
                      &MMain::ConexionPrincipal(),
                      {{"veht_cod", QString::fromUtf8("Código"), 60, Qt::AlignRight},
                       {"veht_clave", QStringLiteral("Cla"), 50},
                       {"veht_des", QString::fromUtf8("Descripción"), 330},
                       {"veht_tar", QStringLiteral("Tar"), 40}},
                      QStringLiteral("fraDat"),
                      QStringLiteral("SELECT VehT_Cod, VehT_Des, VehT_Tar, VehT_Clave FROM VehTipo ORDER BY VehT_Cod"),
                      QString::fromUtf8(" Código de Registro a Buscar ó  \n Tipo Vehículo a buscar:\n Esc -> Salir")}) {
  Grid1->setToolTip(QString::fromUtf8("[Enter] -> Modificar [Ins] -> Añadir [Del] -> Borrar"));
  fraDat = marco();
  const QString tabla = QStringLiteral("VehTipo");
  TxtCod = campo("TxtCod", "VehT_Cod", tabla, QString::fromUtf8("Código"), 3, 0);
  TxtCod->setToolTip(QStringLiteral("Especificar el Código del Registro"));
  TxtCod->setSolonumeros(true);
  TxtClave = campo("TxtClave", "VehT_Clave", tabla, QStringLiteral("Clave"), 6, 1);
  TxtClave->setToolTip(QString::fromUtf8("Clave Según Tráfico. [F2]-> Ver Claves"));
  TxtClave->setAlignment(Qt::AlignCenter);
  Txtdes = campo("Txtdes", "VehT_Des", tabla, QString::fromUtf8("Descripción"), 50, 2);
  Txtdes->setToolTip(QStringLiteral("Descripción del concepto"));
  txtTar = campo("txtTar", "VehT_Tar", tabla, QStringLiteral("Tarjeta"), 1, 3);
  txtTar->setToolTip(QString::fromUtf8("Vehículo con tarjeta [S/N]"));
  txtTar->setAlignment(Qt::AlignCenter);
  txtTar->setIncluirsolo(QStringLiteral("sSnN"));
  Conecta();
  connect(Grid1, &ui::grid::TnGrid::FocoRecibido, this, [this] { TnAyu->setText(Grid1->toolTip()); });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  logica_.CargaLista();
  muestra();
}

void frmVehTipo::muestra() {
  if (logica_.modo() == frmVehTipoLogica::Modo::Browse) {
    muestraLista();
    return;
  }
  muestraEdicion(logica_.anadiendo());
  ponCampos();
  TxtCod->setEnabled(logica_.codEditable);
  TxtCod->setReadOnly(logica_.codBloqueado);
  (logica_.codEditable ? TxtCod : TxtClave)->setFocus();
}

void frmVehTipo::ponCampos() {
  TxtCod->setText(logica_.TxtCod);
  TxtClave->setText(logica_.TxtClave);
  Txtdes->setText(logica_.Txtdes);
  txtTar->setText(logica_.txtTar);
}

void frmVehTipo::leeCampos() {
  logica_.TxtCod = TxtCod->text();
  logica_.TxtClave = TxtClave->text();
  logica_.Txtdes = Txtdes->text();
  logica_.txtTar = txtTar->text();
}

void frmVehTipo::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  TxtClave->setEnabled(true);
  if (primeraActivacion_) {
    primeraActivacion_ = false;
    logica_.Cod = Cod;
    if (!Cod.isEmpty()) Anadir();
  }
}

void frmVehTipo::Anadir() {
  logica_.Anadir();
  muestra();
}

void frmVehTipo::Modificar() {
  if (logica_.Modificar()) muestra();
}

void frmVehTipo::Borrar() {
  logica_.Borrar();
  muestra();
}

void frmVehTipo::Grabar() {
  leeCampos();
  bool cerrar = false;
  const bool escrito = logica_.Grabar(cerrar);
  if (cerrar) {
    Cod.clear();
    setProperty("Tag", logica_.TxtCod);
    accept();
    return;
  }
  if (escrito || logica_.modo() == frmVehTipoLogica::Modo::Browse) muestra();
}

void frmVehTipo::Salir() {
  if (!logica_.Cod.isEmpty()) {
    Cod.clear();
    logica_.Cod.clear();
    reject();
    return;
  }
  if (logica_.modo() != frmVehTipoLogica::Modo::Browse) {
    logica_.Cancela();
    muestra();
    return;
  }
  reject();
}

bool frmVehTipo::EnterCodigo() {
  leeCampos();
  if (!logica_.ValidaCampos(1, false)) {
    TxtCod->setFocus();
    return false;
  }
  TxtClave->setFocus();
  return true;
}

bool frmVehTipo::EnterClave() {
  leeCampos();
  const bool paso = logica_.EnterClave(TxtClave);
  ponCampos();
  if (paso) Txtdes->setFocus();
  return paso;
}

void frmVehTipo::F2Clave() {
  leeCampos();
  logica_.EligeClave(TxtClave);
  ponCampos();
}

bool frmVehTipo::EnterDescripcion() {
  leeCampos();
  if (!logica_.ValidaCampos(2, false)) return false;
  txtTar->setFocus();
  return true;
}

void frmVehTipo::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  VentanaCodigos::keyPressEvent(e);
}

bool frmVehTipo::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  if (TeclaDeCampo(e)) return true;
  const int k = static_cast<QKeyEvent*>(e)->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (o == TxtClave && k == Qt::Key_F2) {
    F2Clave();
    return true;
  }
  if (!enter) return QDialog::eventFilter(o, e);
  if (o == TxtCod) EnterCodigo();
  else if (o == TxtClave) EnterClave();
  else if (o == Txtdes) EnterDescripcion();
  else if (o == txtTar) Grabar();
  else return QDialog::eventFilter(o, e);
  return true;
}

void frmVehTipo::Abre() {
  frmVehTipo f;
  f.exec();
}

QString frmVehTipo::AbreParaCrear(const QString& numero) {
  frmVehTipo f;
  f.Cod = numero;
  f.TxtClave->clear();
  f.exec();
  return f.property("Tag").toString();
}

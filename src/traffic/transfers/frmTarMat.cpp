#include "traffic/transfers/frmTarMat.h"

#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/Teclas.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>

frmTarMat::frmTarMat(QWidget* parent) : VentanaTarificacion(0, parent) {
  setObjectName("frmTarMat");
  setWindowTitle(QString::fromUtf8("Tarificación de Matriculaciones."));
  Lblcabe->setText(QString::fromUtf8("Tarificación de Matriculas"));
  Lblcabe1->setText(QString::fromUtf8("Proceso de tarificación de matriculas."));
  for (auto* n : {TxtPotencia, txtCilindros, TxtCilindrada}) n->setLocked(true);
  cboCombus = new QComboBox(this);
  cboCombus->setObjectName("cboCombus");
  cboCombus->addItems({QStringLiteral("Gasolina"), QStringLiteral("Diesel")});
  cboCombus->setCurrentIndex(-1);
  cboCombus->setToolTip(QStringLiteral("Tipo de combustible"));
  txtEpigrafe = new TnControl::txtLetras(this);
  txtEpigrafe->setObjectName("txtEpigrafe");
  txtEpigrafe->setSolonumeros(true);
  txtEpigrafe->setToolTip(QString::fromUtf8(
      "Epígrafe según Ley de Calidad del Aire y protección de la Atmósfera. Valores: 01,02,03,04,05,06,07,08,09"));
  auto numero = [this](const char* nombre, const QString& ayuda) {
    auto* n = new TnControl::txtNum(this);
    n->setObjectName(QString::fromLatin1(nombre));
    n->setEnteros(6);
    n->setDecimales(2);
    n->setToolTip(ayuda);
    return n;
  };
  txtGraTrans = numero("txtGraTrans", QString::fromUtf8("Gravamen Transmisión"));
  txtCMatr = numero("txtCMatr", {});
  txtCMatr->setLocked(true);
  TXTIVTM = numero("TXTIVTM", QString::fromUtf8("Importe impuesto de vehículos de tracción mecánica"));
  txtGravamen->setToolTip(QString::fromUtf8("Gravamen matriculación"));

  fila(0, 0, QStringLiteral("Marca:"), txtMarca);
  fila(0, 1, QStringLiteral("Mod-Tipo:"), txtModTipo);
  fila(1, 0, QStringLiteral("Potencia:"), TxtPotencia);
  fila(1, 1, QStringLiteral("Cilindros:"), txtCilindros);
  fila(2, 0, QStringLiteral("Cilindrada:"), TxtCilindrada);
  fila(2, 1, QStringLiteral("Combustible:"), cboCombus);
  fila(3, 0, QStringLiteral("F. Matricula:"), txtFMatri);
  fila(3, 1, QStringLiteral("Valor:"), txtValor);
  fila(4, 0, QStringLiteral("V. Tasación:"), txtVTasa);
  fila(4, 1, QStringLiteral("Años"), txtAnios);
  fila(5, 0, QStringLiteral("Por."), txtPor);
  fila(5, 1, QString::fromUtf8("Epígrafe."), txtEpigrafe);
  fila(6, 0, QStringLiteral("Grav. Matric."), txtGravamen);
  fila(6, 1, QStringLiteral("Imp. Matricu."), txtCTrib);
  fila(7, 0, QStringLiteral("Grav. Trans."), txtGraTrans);
  fila(7, 1, QStringLiteral("Imp.Transm."), txtCMatr);
  fila(8, 0, QStringLiteral("I.V.T.M"), TXTIVTM);
  fila(8, 1, QStringLiteral("Tasas:"), Txttasas);
  fila(9, 0, QStringLiteral("Otros Cargos"), txtCargos);
  fila(9, 1, QStringLiteral("Honorarios"), txtHonorarios);
  filasImpuestos(10, QStringLiteral("TOTAL:"));

  for (auto* n : {txtGraTrans, txtGravamen, TXTIVTM}) recalculaAlSalir(n);
  connect(cboCombus, &QComboBox::activated, this, [this] { AplicaEpigrafe(); });
  txtEpigrafe->installEventFilter(this);
  connect(txtEpigrafe, &TnControl::TnEntrada::GotFocus, this, [this] { epigrafeAnterior_ = txtEpigrafe->text(); });
  connect(txtEpigrafe, &TnControl::TnEntrada::LostFocus, this, [this] {
    if (txtEpigrafe->text() != epigrafeAnterior_) AplicaEpigrafe();
  });

  // The help line shows the help text of the field that has the focus.
  for (QWidget* w : findChildren<QWidget*>())
    if (qobject_cast<TnControl::TnEntrada*>(w) || w == cboCombus) w->installEventFilter(this);

  leeAjustes();
  txtGravamen->setValue(4);
  TxtClave->setValue(0);
}

frmTarMat* frmTarMat::Abre() {
  static QPointer<frmTarMat> ventana;
  return Mutilidades::VentanaUnica(ventana, nullptr);
}

tarificacion::Presupuesto frmTarMat::Lee() const {
  auto p = VentanaTarificacion::Lee();
  p.Combustible = cboCombus->currentIndex();
  p.Epigrafe = txtEpigrafe->text();
  p.GraMat = txtGravamen->Value();
  p.ImpMat = txtCTrib->Value();
  p.GraTrans = txtGraTrans->Value();
  p.ImpTrans = txtCMatr->Value();
  p.IVTM = TXTIVTM->Value();
  return p;
}

void frmTarMat::Muestra(const tarificacion::Presupuesto& p) {
  VentanaTarificacion::Muestra(p);
  cboCombus->setCurrentIndex(p.Combustible);
  txtEpigrafe->setText(p.Epigrafe);
  txtGravamen->setValue(p.GraMat);
  txtCTrib->setValue(p.ImpMat);
  txtGraTrans->setValue(p.GraTrans);
  txtCMatr->setValue(p.ImpTrans);
  TXTIVTM->setValue(p.IVTM);
}

void frmTarMat::Recalcula() {
  auto p = Lee();
  tarificacion::RecalculaMatriculacion(p);
  Muestra(p);
}

void frmTarMat::AplicaEpigrafe() {
  auto p = Lee();
  tarificacion::Epigrafe(p, txtEpigrafe->text());
  Muestra(p);
}

void frmTarMat::LimpiaDatos() {
  VentanaTarificacion::LimpiaDatos();
  txtEpigrafe->clear();
  txtGravamen->setValue(4);
}

void frmTarMat::FechaCambiada(const QDate& anterior) {
  const QDate f = txtFMatri->Value();
  if (f.isValid() && f == anterior) return;
  auto p = Lee();
  p.FMatri = anterior;  // the routine values a date other than the one kept
  tarificacion::FechaMatriculacion(p, f);
  Muestra(p);
  if (f.isValid()) txtGravamen->setFocus();
}

void frmTarMat::CargaVehiculo(int codigo) {
  cboCombus->setCurrentIndex(-1);
  VentanaTarificacion::CargaVehiculo(codigo);
  if (txtMarca->text().isEmpty()) return;
  cboCombus->setCurrentIndex(0);
  AplicaEpigrafe();
  const QDate f = txtFMatri->Value();
  if (f.isValid()) {
    std::uint8_t porcentaje = 0, edad = 0;
    auto p = Lee();
    p.VTasa = MComVta::CalculaValorTasacion(f, p.Valor, p.VTasa, {}, porcentaje, edad);
    tarificacion::RecalculaMatriculacion(p);
    Muestra(p);
  }
  txtEpigrafe->setFocus();
}

bool frmTarMat::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn && (qobject_cast<TnControl::TnEntrada*>(o) || o == cboCombus))
    tnAyu->setText(static_cast<QWidget*>(o)->toolTip());
  if (o == cboCombus && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      ui::teclas::siguienteCampo(cboCombus);
      return true;
    }
  }
  if (o == txtEpigrafe && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && txtEpigrafe->text().trimmed().isEmpty())
      ModMsgBox::MuestraMensaje(QString::fromUtf8("Debe cubrir el epígrafe para calcular el valor del gravamen."));
  }
  return VentanaTarificacion::eventFilter(o, e);
}

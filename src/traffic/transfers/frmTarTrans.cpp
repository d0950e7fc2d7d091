#include "traffic/transfers/frmTarTrans.h"

#include "foundation/ComunFMatriculacion.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

frmTarTrans::frmTarTrans(QWidget* parent) : VentanaTarificacion(1, parent) {
  setObjectName("frmTarTrans");
  setWindowTitle(QString::fromUtf8("Tarificación de Transferencias"));
  Lblcabe->setText(QString::fromUtf8("Tarificación  de Transferencias"));
  Lblcabe1->setText(QString::fromUtf8("Proceso de tarificación de transferencias."));
  txtKW = new TnControl::txtNum(this);
  txtKW->setObjectName("txtKW");
  txtKW->setEnteros(4);
  txtKW->setDecimales(0);
  txtCProv = new TnControl::txtLetras(this);
  txtCProv->setObjectName("txtCProv");
  txtCProv->setMaxLength(2);
  txtCProv->setToolTip(QStringLiteral("Codigo de la Provincia."));
  txtNomProv = new TnControl::txtLetras(this);
  txtNomProv->setObjectName("txtNomProv");
  txtNomProv->setLocked(true);
  txtCuotafija = new TnControl::txtLetras(this);
  txtCuotafija->setObjectName("txtCuotafija");
  txtCuotafija->setEnabled(false);
  txtCuotafija->setToolTip(QString::fromUtf8("Valoración con cuota tributaria fija."));
  PicCalculo = new QLabel(QStringLiteral("C A L C U L A N D O      V A L O R A C I O N  "), this);
  PicCalculo->setObjectName("PicCalculo");
  PicCalculo->setStyleSheet(QStringLiteral("background: yellow; font-weight: bold;"));
  PicCalculo->hide();
  ImgRecalcular = new TnControl::TnBoton(this);
  ImgRecalcular->setObjectName("ImgRecalcular");
  ImgRecalcular->setText(QStringLiteral("Recalcular"));
  ImgRecalcular->setToolTip(QStringLiteral("Recalcular importes"));

  fila(0, 0, QStringLiteral("Marca......."), txtMarca);
  fila(0, 1, QStringLiteral("Mod-Tipo.."), txtModTipo);
  fila(1, 0, QStringLiteral("F. Matricula.."), txtFMatri);
  fila(1, 1, QStringLiteral("Valor........."), txtValor);
  fila(2, 0, QStringLiteral("V. Tasación.."), txtVTasa);
  fila(2, 1, QStringLiteral("Potencia...."), TxtPotencia);
  fila(3, 0, QStringLiteral("Cilindros...."), txtCilindros);
  fila(3, 1, QStringLiteral("Cilindrada."), TxtCilindrada);
  fila(4, 0, QStringLiteral("KW"), txtKW);
  fila(4, 1, QStringLiteral("Años"), txtAnios);
  fila(5, 0, QStringLiteral("Por."), txtPor);
  fila(5, 1, QStringLiteral("Provincia de la transmisión ..."), txtCProv);
  fila(6, 1, QString(), txtNomProv);
  fila(6, 0, QStringLiteral("Gravamen...."), txtGravamen);
  fila(7, 0, QStringLiteral("Valor Cuota Trib. Fija.."), txtCuotafija);
  fila(7, 1, QStringLiteral("C.Tributaria.."), txtCTrib);
  fila(8, 0, QStringLiteral("Tasas.........."), Txttasas);
  fila(8, 1, QStringLiteral("Cargos........"), txtCargos);
  fila(9, 0, QStringLiteral("Honorarios..."), txtHonorarios);
  filasImpuestos(10, QStringLiteral("TOTAL......"));
  rejilla()->addWidget(ImgRecalcular, 12, 3);
  rejilla()->addWidget(PicCalculo, 13, 0, 1, 5);

  pausa_ = new QTimer(this);
  pausa_->setSingleShot(true);
  pausa_->setInterval(400);
  connect(pausa_, &QTimer::timeout, this, [this] {
    PicCalculo->hide();
    ocupado_ = false;
    if (pendiente_) {
      pendiente_ = false;
      Recalcula();
    }
  });
  connect(ImgRecalcular, &QPushButton::clicked, this, &frmTarTrans::RecalcularImportes);
  connect(txtCProv, &TnControl::TnEntrada::GotFocus, this, [this] { provinciaAnterior_ = txtCProv->text().toInt(); });
  connect(txtCProv, &TnControl::TnEntrada::LostFocus, this, [this] {
    if (txtCProv->text().toInt() != provinciaAnterior_) Recalcula();
  });
  connect(txtGravamen, &TnControl::TnEntrada::GotFocus, this, [this] { gravamenAnterior_ = float(txtGravamen->Value()); });
  connect(txtGravamen, &TnControl::TnEntrada::LostFocus, this, [this] {
    if (float(txtGravamen->Value()) == float(gravamenAnterior_)) return;
    TipoManual = seam::message(QString::fromUtf8("¿Desea realizar el calculo con el gravamen introducido manualmente?"),
                               4 + 32 + 256) == seam::Yes;
    Recalcula();
  });
  txtCProv->installEventFilter(this);
  txtCilindros->installEventFilter(this);

  // Load: the association's province, the settings, the start values.
  txtCProv->setText(QString::number(ComunF::ProvinciaProfesional(MMain::CodEmpresa)));
  leeAjustes();
  txtCuotafija->setText(QStringLiteral("N"));
  txtGravamen->setValue(8);
  TxtClave->setValue(0);
}

frmTarTrans* frmTarTrans::Abre() {
  static QPointer<frmTarTrans> ventana;
  return Mutilidades::VentanaUnica(ventana, nullptr);
}

tarificacion::Presupuesto frmTarTrans::Lee() const {
  auto p = VentanaTarificacion::Lee();
  p.GraTrans = p.GraMat = txtGravamen->Value();
  p.ImpTrans = txtCTrib->Value();
  p.KW = txtKW->Value();
  p.ProvTrans = txtCProv->text().trimmed();
  p.CTribFijo = txtCuotafija->text().trimmed().isEmpty() ? QStringLiteral("N") : txtCuotafija->text().trimmed();
  return p;
}

void frmTarTrans::Muestra(const tarificacion::Presupuesto& p) {
  VentanaTarificacion::Muestra(p);
  txtKW->setValue(p.KW);
  txtCuotafija->setText(p.CTribFijo);
  txtCProv->setText(p.ProvTrans);
  txtGravamen->setValue(p.GraTrans);
  txtCTrib->setValue(p.ImpTrans);
  txtTotal->setValue(p.Total);
}

bool frmTarTrans::ValidaDatos() {
  if (!isVisible()) return true;
  struct Prueba {
    TnControl::TnEntrada* campo;
    double valor;
    const char* mensaje;
  } pruebas[] = {
      {txtCProv, double(txtCProv->text().trimmed().toInt()), "Debe cubrir el código de la provincia de transmisión."},
      {TxtCilindrada, TxtCilindrada->Value(), "Debe cubrir la cilindrada del vehículo."},
      {txtCilindros, txtCilindros->Value(), "Debe cubrir el número de cilindros del vehículo."},
      {TxtPotencia, TxtPotencia->Value(), "Debe cubrir la potencia del vehículo."},
  };
  for (const Prueba& p : pruebas) {
    if (p.valor != 0) continue;
    ModMsgBox::MuestraMensaje(QString::fromUtf8(p.mensaje));
    p.campo->setFocus();
    return false;
  }
  return true;
}

bool frmTarTrans::ValidaProvincia() {
  if (txtCProv->text().trimmed().isEmpty()) txtCProv->setText(QStringLiteral("0"));
  const QString r = ComunF::EligeProvincia(txtCProv);
  txtCProv->setText(r);
  if (r.isEmpty()) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("Debe cubrir la provincia de transmisión."));
    txtCProv->setFocus();
    return false;
  }
  txtNomProv->setText(ui::campo::Tag(txtCProv));
  return true;
}

void frmTarTrans::Recalcula() {
  if (ocupado_) {
    pendiente_ = true;
    return;
  }
  if (!ValidaDatos()) return;
  ocupado_ = true;
  PicCalculo->show();
  auto p = Lee();
  tarificacion::RecalculaTransferencia(p, TipoManual);
  txtIva->blockSignals(true);
  txtRet->blockSignals(true);
  txtCuotafija->setText(p.CTribFijo);
  txtGravamen->setValue(p.GraTrans);
  txtCTrib->setValue(p.ImpTrans);
  txtImpIva->setValue(p.CuoIva);
  txtImpRet->setValue(p.CuoRet);
  txtTotal->setValue(p.Total);
  txtIva->blockSignals(false);
  txtRet->blockSignals(false);
  pausa_->start();
}

void frmTarTrans::RecalcularImportes() {
  TipoManual = false;
  Recalcula();
}

void frmTarTrans::LimpiaDatos() {
  VentanaTarificacion::LimpiaDatos();
  txtGravamen->setValue(8);
  txtKW->setValue(0);
}

void frmTarTrans::FechaCambiada(const QDate& anterior) {
  const QDate f = txtFMatri->Value();
  if (!f.isValid() || f.year() <= 1900 || f == anterior) return;
  std::uint8_t porcentaje = 0, edad = 0;
  txtVTasa->setValue(
      MComVta::CalculaValorTasacion(f, float(txtValor->Value()), float(txtVTasa->Value()), {}, porcentaje, edad));
  txtAnios->setValue(edad);
  txtPor->setValue(porcentaje);
  txtGravamen->setFocus();
  Recalcula();
}

void frmTarTrans::CargaVehiculo(int codigo) {
  VentanaTarificacion::CargaVehiculo(codigo);
  txtKW->setValue(property("kwCatalogo").toDouble());
  const QDate f = txtFMatri->Value();
  if (f.isValid() && f.year() > 1900) {
    std::uint8_t porcentaje = 0, edad = 0;
    txtVTasa->setValue(
        MComVta::CalculaValorTasacion(f, float(txtValor->Value()), float(txtVTasa->Value()), {}, porcentaje, edad));
    txtAnios->setValue(edad);
    txtPor->setValue(porcentaje);
    Recalcula();
  }
  txtFMatri->setFocus();
}

void frmTarTrans::showEvent(QShowEvent* e) {
  VentanaTarificacion::showEvent(e);
  if (!primera_) return;
  primera_ = false;
  QTimer::singleShot(0, this, [this] { ValidaProvincia(); });
}

bool frmTarTrans::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == txtCProv && enter && !ValidaProvincia()) return true;
    if (o == txtCilindros && enter) Recalcula();
  }
  return VentanaTarificacion::eventFilter(o, e);
}

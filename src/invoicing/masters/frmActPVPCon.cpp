#include "invoicing/masters/frmActPVPCon.h"
#include "ui/controls/TnControl.h"
#include "foundation/TorRCom.h"

#include "db/Database.h"
#include "db/Importes.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ActPvp {

QString Sentencia(int tipo, int decimales, bool multiplo) {
  // m is the program's own small integer (1 or 5), written as
  // digits; the percentage and the bounds are bound.
  const QString m = multiplo && decimales > 0 ? "5" : "1";
  auto asignacion = [&](const QString& c) {
    if (decimales > 0)
      return c + " = " + db::importes::redondeoSql("((" + c + " + (" + c + " * ?)))/" + m, decimales) + "* " + m + " ";
    return c + " = CEILING((" + c + " + (" + c + " * ?))) ";
  };
  QString a;
  if (tipo == 0) a = asignacion("Con_imp1") + ", " + asignacion("Con_imp2");
  else a = asignacion(tipo == 1 ? "Con_imp1" : "Con_imp2");
  return "Update Conceptos Set " + a + "WHERE con_cod >= ? AND con_cod <= ? ";
}

long long ActualizaPrecios(int tipo, std::int32_t desde, std::int32_t hasta, double porcentaje, int decimales,
                           bool multiplo) {
  const double p = porcentaje / 100.0;
  db::Params params;
  params << p;
  if (tipo == 0) params << p;
  params << desde << hasta;
  return MMain::ConexionBDEmpresa().execute(Sentencia(tipo, decimales, multiplo), params);
}

}  // namespace ActPvp

frmActPVPCon::frmActPVPCon(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmActPVPCon");
  setWindowTitle(QString::fromUtf8("Actualización de precios"));
  auto* marco = new QGroupBox(QString::fromUtf8(" Datos Actualización "), this);
  auto* g = new QGridLayout(marco);
  CmbTipo = new QComboBox(marco);
  CmbTipo->setObjectName("CmbTipo");
  CmbTipo->addItems({"Todos", "Precio 1", "Precio 2"});
  g->addWidget(new QLabel(QString::fromUtf8("Tipo actualización ."), marco), 0, 0);
  g->addWidget(CmbTipo, 0, 1);
  const char* etiquetas[2] = {"Concepto Inicial ..", "Concepto Final .."};
  const char* valores[2] = {"1", "9999"};
  for (int i = 0; i < 2; ++i) {
    Txtcon[i] = new QLineEdit(valores[i], marco);
    Txtcon[i]->setObjectName(QString("Txtcon_%1").arg(i));
    Txtcon[i]->setMaxLength(5);
    Txtcon[i]->installEventFilter(this);
    g->addWidget(new QLabel(etiquetas[i], marco), i + 1, 0);
    g->addWidget(Txtcon[i], i + 1, 1);
  }
  txtPor = TnControl::CajaImporte(marco, "txtPor", "", nullptr, 3);
  txtPor->setNegativos(true);
  txtPor->setText("0");
  g->addWidget(new QLabel("Porcentaje a Act ..", marco), 3, 0);
  g->addWidget(txtPor, 3, 1);
  txtDec = new QSpinBox(marco);
  txtDec->setObjectName("txtDec");
  txtDec->setRange(0, 2);
  txtDec->setValue(2);
  g->addWidget(new QLabel("Redondeo ........", marco), 4, 0);
  g->addWidget(txtDec, 4, 1);
  chkMultiplo = new QCheckBox("Red. Multiplo 0.05", marco);
  chkMultiplo->setObjectName("chkMultiplo");
  g->addWidget(chkMultiplo, 5, 1);
  Cmdaceptar = new QPushButton("&Aceptar", this);
  Cmdaceptar->setObjectName("Cmdaceptar");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  Cmdsalir->setToolTip("Salir de la pantalla");
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(Cmdaceptar);
  b->addWidget(Cmdsalir);
  auto* v = new QVBoxLayout(this);
  v->addWidget(marco);
  v->addLayout(b);
  connect(txtDec, &QSpinBox::valueChanged, this, [this](int d) {
    if (d == 0) chkMultiplo->setChecked(false);
    chkMultiplo->setEnabled(d != 0);
  });
  connect(Cmdaceptar, &QPushButton::clicked, this, [this] { Cmdaceptar_Click(); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmActPVPCon::ValidaDatos(std::int16_t campo, bool todos) {
  for (int i = 0; i < 2; ++i) {
    if (!(todos || campo == i + 2)) continue;
    QLineEdit* t = Txtcon[i];
    bool numero = false;
    t->text().trimmed().toInt(&numero);
    if (!numero) {
      // An empty bound or a name: the concept picker (no creation offered).
      ComunF::EligeConcepto(t, false, true, "", false);
      t->text().trimmed().toInt(&numero);
      if (!numero && !t->text().trimmed().isEmpty()) {
        ModMsgBox::MuestraMensaje(QString::fromUtf8("El código de concepto no es válido."), 64);
        t->clear();
      }
    }
    if (t->text().trimmed().isEmpty()) {
      t->setFocus();
      return false;
    }
  }
  return true;
}

void frmActPVPCon::Cmdaceptar_Click() {
  if (!ValidaDatos(1, true)) return;
  const std::optional<double> leido = TorRCom::LeeImporte(txtPor->text());
  const bool ok = leido.has_value();
  const double p = leido.value_or(0.0);
  if (!ok || p < -100 || p > 100) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El porcentaje debe ser un número entre -100 y 100."), 64);
    txtPor->setFocus();
    return;
  }
  try {
    ActPvp::ActualizaPrecios(CmbTipo->currentIndex(), Txtcon[0]->text().trimmed().toInt(),
                             Txtcon[1]->text().trimmed().toInt(), p, txtDec->value(), chkMultiplo->isChecked());
  } catch (const db::Error& e) {
    // One statement: nothing was updated. Said, and the window stays as it was.
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
    return;
  }
  ModMsgBox::MuestraMensaje(QString::fromUtf8("Proceso de actualización de PVP Terminado."), 64);
  accept();
}

bool frmActPVPCon::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    for (int i = 0; i < 2; ++i) {
      if (o == Txtcon[i] && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        if (ValidaDatos(std::int16_t(i + 2), false)) focusNextChild();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmActPVPCon::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return reject();
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(e);
}

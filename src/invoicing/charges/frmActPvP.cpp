#include "invoicing/charges/frmActPvP.h"
#include "ui/controls/TnControl.h"
#include "foundation/TorRCom.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

frmActPvP::frmActPvP(QWidget* parent) : QDialog(parent) {
  setObjectName("frmActPvP");
  setWindowTitle(QString::fromUtf8("Actualización de Precios"));
  ModPdf::TeclaAyuda(this);
  auto* marco = new QGroupBox(QString::fromUtf8(" Datos Actualización "), this);
  auto* g = new QGridLayout(marco);
  int f = 0;
  auto fila = [&](const QString& et, QWidget* w) {
    g->addWidget(new QLabel(et, marco), f, 0);
    g->addWidget(w, f++, 1);
  };
  const char* etCli[2] = {"Cliente Inicial ......", "Cliente Final ......"};
  const char* etCon[2] = {"Concepto Inicial ..", "Concepto Final .."};
  const char* defCli[2] = {"1", "999999"};
  const char* defCon[2] = {"1", "9999"};
  for (int i = 0; i < 2; ++i) {
    txtCli[i] = new QLineEdit(defCli[i], marco);
    txtCli[i]->setObjectName(QString("txtCli_%1").arg(i));
    txtCli[i]->setMaxLength(i == 0 ? 5 : 6);
    txtCli[i]->installEventFilter(this);
    fila(etCli[i], txtCli[i]);
  }
  for (int i = 0; i < 2; ++i) {
    txtCon[i] = new QLineEdit(defCon[i], marco);
    txtCon[i]->setObjectName(QString("txtCon_%1").arg(i));
    txtCon[i]->setMaxLength(5);
    txtCon[i]->installEventFilter(this);
    fila(etCon[i], txtCon[i]);
  }
  txtPor = TnControl::CajaImporte(marco, "txtPor", "", nullptr, 3);
  txtPor->setNegativos(true);
  txtPor->setText("0,00");
  fila("Porcentaje a Act ..", txtPor);
  txtDec = new QLineEdit("2", marco);
  txtDec->setObjectName("txtDec");
  txtDec->setMaxLength(1);
  fila("Redondeo ........", txtDec);
  chkMultiplo = new QCheckBox("Red. Multiplo 0.05", marco);
  chkMultiplo->setObjectName("chkMultiplo");
  g->addWidget(chkMultiplo, f++, 1);
  Txtalta = new QLineEdit(marco);
  Txtalta->setObjectName("Txtalta");
  fila("Considerar hasta fecha de alta..", Txtalta);
  Lstper = new QListWidget(marco);
  Lstper->setObjectName("Lstper");
  Lstper->addItems({"   - Todos", "M - Sólo Mensuales ", "B - Sólo Bimensuales", "T - Sólo Trimestrales ",
                    "S - Sólo Semestrales ", "A - Sólo Anuales"});
  Lstper->setCurrentRow(0);
  Lstper->installEventFilter(this);
  fila("Periodicidad:", Lstper);
  txtTarAct = new QLineEdit(marco);
  txtTarAct->setObjectName("txtTarAct");
  txtTarAct->setMaxLength(1);
  txtTarAct->setToolTip(QString::fromUtf8("Tipo Actualización precios.Valores:  [ 0, 1 ó 2 ]"));
  lblTarAct = new QLabel(QString::fromUtf8("Tipo Actualización P.V.P.."), marco);
  auto* expl = new QLabel(QString::fromUtf8("(Valores [ 0, 1 ó 2 ]). Uso interno, para Clientes a los que no se le "
                                            "actualiza la cuota. Campo en la ficha del Cliente."),
                          marco);
  expl->setWordWrap(true);
  g->addWidget(lblTarAct, f, 0);
  g->addWidget(txtTarAct, f++, 1);
  g->addWidget(expl, f++, 0, 1, 2);
  for (QWidget* w : {static_cast<QWidget*>(lblTarAct), static_cast<QWidget*>(txtTarAct), static_cast<QWidget*>(expl)})
    w->setVisible(MMain::OpcionDirCon);
  CmdAceptar = new QPushButton("&Aceptar", this);
  CmdAceptar->setObjectName("CmdAceptar");
  CmdAceptar->setToolTip("Comenzar el listado");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  Cmdsalir->setToolTip("Salir de la pantalla");
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(CmdAceptar);
  b->addWidget(Cmdsalir);
  auto* v = new QVBoxLayout(this);
  v->addWidget(marco);
  v->addLayout(b);
  connect(txtDec, &QLineEdit::textChanged, this, [this](const QString& t) {
    const bool cero = t.trimmed().toInt() == 0;
    if (cero) chkMultiplo->setChecked(false);
    chkMultiplo->setEnabled(!cero);
  });
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
}

void frmActPvP::Abre(QWidget* parent) {
  frmActPvP w(parent);
  w.exec();
}

bool frmActPvP::ValidaRangos(int campo, bool todos) {
  for (int i = 0; i < 4; ++i) {
    if (!todos && campo != i) continue;
    QLineEdit* t = i < 2 ? txtCli[i] : txtCon[i - 2];
    bool numero = false;
    t->text().trimmed().toLongLong(&numero);
    if (numero) continue;
    if (i < 2) {
      QString codigo = t->text().trimmed();
      t->setText(ComunF::EligeCliente(codigo, t, false, {}, {}, true, {}));
      if (t->text().trimmed().isEmpty() || t->text().trimmed() == "-1") {
        t->clear();
        t->setFocus();
        return false;
      }
    } else {
      t->setText(ComunF::EligeConcepto(t, false, true, "", true));
      if (t->text().trimmed().isEmpty()) {
        t->setFocus();
        return false;
      }
    }
  }
  return true;
}

void frmActPvP::CmdAceptar_Click() {
  if (!ValidaRangos(0, true)) return;
  const std::optional<double> leido = TorRCom::LeeImporte(txtPor->text());
  const bool ok = leido.has_value();
  const double p = leido.value_or(0.0);
  if (!ok || p < -100 || p > 100) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El porcentaje debe ser un número entre -100 y 100."), 64);
    txtPor->setFocus();
    return;
  }
  ActPvPLineas::Datos d;
  d.cli1 = txtCli[0]->text().trimmed().toInt();
  d.cli2 = txtCli[1]->text().trimmed().toInt();
  d.con1 = txtCon[0]->text().trimmed().toInt();
  d.con2 = txtCon[1]->text().trimmed().toInt();
  d.porcentaje = p;
  d.decimales = std::clamp(txtDec->text().trimmed().toInt(), 0, 2);
  d.multiplo = chkMultiplo->isChecked() && d.decimales > 0;
  d.tarAct = std::clamp(txtTarAct->text().trimmed().toInt(), 0, 2);  // empty: class 0
  if (Lstper->currentRow() > 0) d.periodo = Lstper->currentItem()->text().left(1);
  const QDate alta = QDate::fromString(Txtalta->text().trimmed(), "dd/MM/yyyy");
  if (alta.isValid() && alta.year() > 1900) d.alta = alta;
  // Asked before the update begins, so no lock waits on the answer.
  const bool retencionCero =
      ModMsgBox::MuestraMensaje(QString::fromUtf8("¿Actualizamos las cuotas de retención de aquellos conceptos cuya "
                                                  "cuota actual de retención es 0?"),
                                292, QString::fromUtf8("Actualización Cuotas de Retención")) == seam::Yes;
  try {
    ActPvPLineas::Actualiza(d, retencionCero);
  } catch (const db::Error& e) {
    // One transaction: nothing was changed.
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
    return;
  }
  ModMsgBox::MuestraMensaje(QString::fromUtf8("Proceso de actualización de PVP Terminado."), 64);
  accept();
}

bool frmActPvP::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn && o == Lstper) Lstper->setStyleSheet("background-color: #C0FFFF");
  if (e->type() == QEvent::FocusOut && o == Lstper) Lstper->setStyleSheet("background-color: #FFFFFF");
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      for (int i = 0; i < 4; ++i)
        if (o == (i < 2 ? txtCli[i] : txtCon[i - 2])) {
          if (ValidaRangos(i, false)) focusNextChild();
          return true;
        }
      if (o == Lstper) {
        focusNextChild();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmActPvP::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return reject();
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(e);
}

#include "cash/frmCierreCaja.h"

#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/ComGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QString texto(double v) { return ComGrid::ConMiles(v, 2); }
}  // namespace

frmCierreCaja::frmCierreCaja(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("frmCierreCaja");
  setWindowTitle(QStringLiteral("Cierre de Caja."));
  auto* v = new QVBoxLayout(this);
  ToolExp = new TnControl1::Tntool(this);
  ToolExp->setObjectName("ToolExp");
  ToolExp->HabiManual(false, false, false, false, false, false, false, true, false, false, false, true);
  ToolExp->setVisibleBot1(true);
  ToolExp->setVisibleAna(false);
  ToolExp->setVisibleMod(false);
  ToolExp->setVisibleBor(false);
  ToolExp->setBot1Caption(QStringLiteral("Cerrar"));
  v->addWidget(ToolExp);
  auto* g = new QGridLayout;
  auto fila = [&](int f, const char* etiqueta, QWidget* w, int col = 0) {
    g->addWidget(new QLabel(QString::fromUtf8(etiqueta), this), f, col);
    g->addWidget(w, f, col + 1);
  };
  Txtfec = new TnControl::txtFec(this);
  Txtfec->setObjectName("Txtfec");
  fila(0, "Fecha Cierre", Txtfec);
  txtEmp = new TnControl::txtLetras(this);
  txtEmp->setObjectName("txtEmp");
  txtEmp->setMaxLength(3);
  fila(1, "Empleado", txtEmp);
  lblNomCli = new QLabel(this);
  lblNomCli->setObjectName("lblNomCli");
  g->addWidget(lblNomCli, 1, 2, 1, 2);
  auto solo = [this](QLineEdit*& e, const char* nombre) {
    e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
  };
  g->addWidget(new QLabel(QStringLiteral("Totales día:"), this), 2, 0);
  fila(3, "Talón", solo(txtTotTalon, "txtTotTalon"));
  fila(3, "Efectivo", solo(txtTotEfec, "txtTotEfec"), 2);
  fila(4, "Tarjeta", solo(txtTotTar, "txtTotTar"));
  fila(4, "Banco", solo(txtTotBanco, "txtTotBanco"), 2);
  g->addWidget(new QLabel(QStringLiteral("Traspasos"), this), 5, 0);
  txtTraTal = TnControl::CajaImporte(this, "txtTraTal");
  txtTraEfec = TnControl::CajaImporte(this, "txtTraEfec");
  for (auto* t : {txtTraTal, txtTraEfec}) t->setNegativos(false);
  fila(6, "Talón", txtTraTal);
  fila(6, "Efectivo", txtTraEfec, 2);
  g->addWidget(new QLabel(QStringLiteral("Saldo"), this), 7, 0);
  fila(8, "Talón", solo(txtSaldoT, "txtSaldoT"));
  fila(8, "Efectivo", solo(txtSaldoE, "txtSaldoE"), 2);
  fila(9, "Total Saldo", solo(txtTotS, "txtTotS"), 2);
  chkApertura = new QCheckBox(QStringLiteral("Realizar apertura de caja en el día siguiente."), this);
  chkApertura->setObjectName("chkApertura");
  g->addWidget(chkApertura, 10, 0, 1, 4);
  txtFecAper = new TnControl::txtFec(this);
  txtFecAper->setObjectName("txtFecAper");
  fila(11, "Fecha Apertura", txtFecAper);
  v->addLayout(g);
  for (QObject* o : std::initializer_list<QObject*>{Txtfec, txtEmp}) o->installEventFilter(this);
  connect(ToolExp, &TnTool::BotBot1, this, [this] { PulsaBoton(1); });
  connect(ToolExp, &TnTool::BotSal, this, [this] { PulsaBoton(5); });
  for (auto* t : {txtTraTal, txtTraEfec})
    connect(t, &QLineEdit::textEdited, this, [this] {
      leeCampos();
      logica_.CalculaSaldos();
      txtSaldoT->setText(texto(logica_.txtSaldoT));
      txtSaldoE->setText(texto(logica_.txtSaldoE));
      txtTotS->setText(texto(logica_.txtTotS));
    });
  connect(chkApertura, &QCheckBox::toggled, this, [this](bool b) { txtFecAper->setReadOnly(!b); });
  logica_.EligeEmpleado = [this](const QString&, QString& nombre) {
    const QString c = ComunF::EligeEmpleado(txtEmp, false);
    nombre = txtEmp->property("Tag").toString();
    return c;
  };
  Comun05::PintaFormulario(this, "Z");
}

void frmCierreCaja::Carga() {
  logica_.Carga();
  muestra();
}

void frmCierreCaja::muestra() {
  Txtfec->setValue(logica_.Txtfec);
  txtEmp->setText(logica_.txtEmp);
  lblNomCli->setText(logica_.lblNomCli);
  txtTotTalon->setText(texto(logica_.txtTotTalon));
  txtTotEfec->setText(texto(logica_.txtTotEfec));
  txtTotTar->setText(texto(logica_.txtTotTar));
  txtTotBanco->setText(texto(logica_.txtTotBanco));
  txtTraTal->setText(texto(logica_.txtTraTal));
  txtTraEfec->setText(texto(logica_.txtTraEfec));
  txtSaldoT->setText(texto(logica_.txtSaldoT));
  txtSaldoE->setText(texto(logica_.txtSaldoE));
  txtTotS->setText(texto(logica_.txtTotS));
  chkApertura->setChecked(logica_.chkApertura);
  txtFecAper->setValue(logica_.txtFecAper);
  txtFecAper->setReadOnly(!logica_.chkApertura);
  if (!logica_.Foco.isEmpty())
    if (auto* w = findChild<QWidget*>(logica_.Foco)) w->setFocus();
}

void frmCierreCaja::leeCampos() {
  logica_.Txtfec = Txtfec->Value();
  logica_.txtEmp = txtEmp->text();
  logica_.txtTraTal = txtTraTal->Value();
  logica_.txtTraEfec = txtTraEfec->Value();
  logica_.chkApertura = chkApertura->isChecked();
  logica_.txtFecAper = txtFecAper->Value();
}

void frmCierreCaja::PulsaBoton(int indice) {
  if (indice == 5) {
    reject();
    return;
  }
  if (indice != 1 || !TnControl::ImportesCorrectos(this)) return;
  // A transfer that is no amount is told, naming its box, and not closed.
  for (TnControl::txtNum* t : {txtTraTal, txtTraEfec})
    if (!t->ValidarSalida()) {
      t->setFocus();
      return;
    }
  leeCampos();
  const bool cierra = logica_.RealizaCierre();
  muestra();
  if (cierra) reject();
}

bool frmCierreCaja::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      leeCampos();
      if (o == Txtfec) {
        logica_.EnterFecha();
        muestra();
      } else if (o == txtEmp) {
        if (!logica_.ValidaCampos(1, false)) {
          muestra();
          return true;
        }
        muestra();
      }
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

#include "cash/frmCtrCaja.h"

#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Twips to pixels at the program's 15 twips per pixel.
int pixeles(int twips) { return twips / 15; }
}  // namespace

frmCtrCaja::frmCtrCaja(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("frmCtrCaja");
  setWindowTitle(QStringLiteral("Control de Caja: "));
  auto* v = new QVBoxLayout(this);
  auto caja = [this](TnControl::txtLetras*& c, const char* nombre, int largo, QWidget* padre) {
    c = new TnControl::txtLetras(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(largo);
    c->setTipotexto(0);
    c->installEventFilter(this);
    return c;
  };
  auto etiqueta = [](QLabel*& l, const char* nombre, QWidget* padre) {
    l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
  };
  auto marco = [&](QGroupBox*& f, const char* nombre, const QString& titulo) {
    f = new QGroupBox(titulo, this);
    f->setObjectName(QString::fromLatin1(nombre));
    f->setVisible(false);
    v->addWidget(f);
    return new QGridLayout(f);
  };
  auto* ge = marco(fraEmp, "fraEmp", QStringLiteral(" Empleado "));
  ge->addWidget(caja(txtEmp, "txtEmp", 3, fraEmp), 0, 0);
  ge->addWidget(etiqueta(lblNomEmp, "lblNomEmp", fraEmp), 0, 1);
  auto* gc = marco(fraCli, "fraCli", QStringLiteral(" Cliente "));
  gc->addWidget(caja(Txtcli, "Txtcli", 8, fraCli), 0, 0);
  gc->addWidget(etiqueta(lblNomCli, "lblNomCli", fraCli), 0, 1);
  auto* gx = marco(fraExp, "fraExp", QStringLiteral(" Expediente "));
  gx->addWidget(caja(txtNExp, "txtNExp", 8, fraExp), 0, 0);
  gx->addWidget(etiqueta(lblCliExp, "lblCliExp", fraExp), 0, 1);
  auto* gf = marco(fraFac, "fraFac", QStringLiteral("Ejercicio Serie      Duderea "));
  gf->addWidget(caja(txtEjer, "txtEjer", 4, fraFac), 0, 0);
  gf->addWidget(caja(Txtser, "Txtser", 2, fraFac), 0, 1);
  gf->addWidget(caja(TxtNfac, "TxtNfac", 8, fraFac), 0, 2);
  gf->addWidget(etiqueta(lblCliFac, "lblCliFac", fraFac), 1, 0, 1, 3);
  auto* gp = marco(fraPro, "fraPro", QStringLiteral(" Proveedor"));
  gp->addWidget(caja(txtProveedor, "txtProveedor", 8, fraPro), 0, 0);
  gp->addWidget(etiqueta(lblNomProveedor, "lblNomProveedor", fraPro), 0, 1);
  auto* g = new QGridLayout;
  lblFacPago = new QLabel(QStringLiteral("Nº Duderea"), this);
  g->addWidget(lblFacPago, 0, 0);
  g->addWidget(caja(txtFacPago, "txtFacPago", 20, this), 0, 1);
  lblCon = new QLabel(QStringLiteral("Concepto"), this);
  g->addWidget(lblCon, 1, 0);
  g->addWidget(caja(Txtcon, "Txtcon", 50, this), 1, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Importe "), this), 2, 0);
  txtImp = TnControl::CajaImporte(this, "txtImp", "", this);
  g->addWidget(txtImp, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("T/E"), this), 2, 2);
  g->addWidget(caja(txtET, "txtET", 1, this), 2, 3);
  v->addLayout(g);
  caja(txtBasu, "txtBasu", 4, this)->setVisible(false);
  Lblmensa = etiqueta(Lblmensa, "Lblmensa", this);
  v->addWidget(Lblmensa);
  Cmdaceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  Cmdaceptar->setObjectName("Cmdaceptar");
  v->addWidget(Cmdaceptar);
  connect(Cmdaceptar, &QPushButton::clicked, this, &frmCtrCaja::Aceptar);
  logica_.Carga(QString());
  logica_.EligeDuderea = [this](frmCtrCajaLogica& l, const QString& sql) {
    TxtNfac->setText(l.TxtNfac);
    ComunF::AbreElegir(sql, TxtNfac, MMain::ConexionEmpresa, 1, false, QString(),
                       QStringLiteral("Selección de Zerorivu"), QStringLiteral("I,D,D,I,D,D,I,"), Txtser);
    l.TxtNfac = TxtNfac->text();
    l.Txtser = Txtser->text();
  };
  logica_.EligeEjercicio = [this](const QString& sql) {
    txtBasu->clear();
    ComunF::AbreElegir(sql, txtBasu, MMain::ConexionEmpresa, 1, false, QString(),
                       QStringLiteral("Selección de Zerorivu"), QStringLiteral("D,D,D,I,D,D,I,"));
    return txtBasu->text();
  };
  Comun05::PintaFormulario(this, "Z");
}

void frmCtrCaja::muestra() {
  setWindowTitle(logica_.Caption);
  using M = frmCtrCajaLogica::Marco;
  fraEmp->setVisible(logica_.marco == M::Empleado);
  fraCli->setVisible(logica_.marco == M::Cliente);
  fraExp->setVisible(logica_.marco == M::Expediente);
  fraFac->setVisible(logica_.marco == M::Duderea);
  fraPro->setVisible(logica_.marco == M::Proveedor);
  const bool pago = logica_.marco == M::Proveedor;
  lblFacPago->setVisible(pago);
  txtFacPago->setVisible(pago);
  lblCon->setText(logica_.etiquetaConcepto);
  txtEmp->setText(logica_.txtEmp);
  lblNomEmp->setText(logica_.lblNomEmp);
  Txtcli->setText(logica_.Txtcli);
  lblNomCli->setText(logica_.lblNomCli);
  txtNExp->setText(logica_.txtNExp);
  lblCliExp->setText(logica_.lblCliExp);
  txtEjer->setText(logica_.txtEjer);
  Txtser->setText(logica_.Txtser);
  TxtNfac->setText(logica_.TxtNfac);
  lblCliFac->setText(logica_.lblCliFac);
  txtProveedor->setText(logica_.txtProveedor);
  lblNomProveedor->setText(logica_.lblNomProveedor);
  txtFacPago->setText(logica_.txtFacPago);
  Txtcon->setText(logica_.Txtcon);
  Txtcon->setEnabled(logica_.conceptoEditable);
  txtImp->setText(QString::number(logica_.txtImp, 'f', 2).replace('.', ','));
  txtET->setText(logica_.txtET);
  for (auto* c : {txtEmp, Txtcli, txtNExp, TxtNfac}) c->setEnabled(logica_.codigoEditable);
  adjustSize();
  resize(std::max(width(), 430), std::max(sizeHint().height(), pixeles(logica_.Alto)));
  if (logica_.marco == M::Duderea && !logica_.Txtser.isEmpty()) TxtNfac->setFocus();
}

void frmCtrCaja::leeCampos() {
  logica_.txtEmp = txtEmp->text();
  logica_.lblNomEmp = lblNomEmp->text();
  logica_.Txtcli = Txtcli->text();
  logica_.txtNExp = txtNExp->text();
  logica_.txtEjer = txtEjer->text();
  logica_.Txtser = Txtser->text();
  logica_.TxtNfac = TxtNfac->text();
  logica_.txtProveedor = txtProveedor->text();
  logica_.txtFacPago = txtFacPago->text();
  logica_.Txtcon = Txtcon->text();
  logica_.txtImp = txtImp->Value();
  logica_.txtET = txtET->text();
}

void frmCtrCaja::ControlOperacion(const QString& Oper) {
  logica_.txtET = txtET->text();
  logica_.ControlOperacion(Oper);
  muestra();
}

void frmCtrCaja::CDatos(const QString& Cod, const QString& Nom, const QString& Con, double Impt, const QString& Oper,
                        const QString& Ser, std::int16_t Ejer, const QString& ET) {
  logica_.CDatos(Cod, Nom, Con, Impt, Oper, Ser, Ejer, ET);
  muestra();
}

void frmCtrCaja::Aceptar() {
  // An amount that is no amount is told, naming its box, and not taken.
  if (!txtImp->ValidarSalida()) {
    txtImp->setFocus();
    return;
  }
  leeCampos();
  logica_.Aceptar();
  setProperty("Tag", logica_.Tag);
  hide();
}

void frmCtrCaja::Cancelar() {
  logica_.Cancelar();
  setProperty("Tag", logica_.Tag);
  hide();
}

bool frmCtrCaja::Enter(QObject* campo) {
  leeCampos();
  if (campo == txtEmp) {
    const QString cod = ComunF::EligeEmpleado(txtEmp, true);
    if (cod.isEmpty()) {
      txtEmp->setText(QStringLiteral("0"));
      return false;
    }
    txtEmp->setText(cod);
    lblNomEmp->setText(txtEmp->Tag());
  } else if (campo == Txtcli) {
    QString cod = Txtcli->text();
    cod = ComunF::EligeCliente(cod, Txtcli, false, QString(), QString(), false, QString());
    if (cod.isEmpty() || cod == "-1") {
      Txtcli->clear();
      return false;
    }
    Txtcli->setText(cod);
    lblNomCli->setText(Txtcli->Tag());
  } else if (campo == txtProveedor) {
    QString cod = txtProveedor->text();
    cod = ComunF::EligeProveedor(cod, txtProveedor, false, QString(), QString(), false);
    if (cod.isEmpty() || cod == "-1") {
      txtProveedor->clear();
      return false;
    }
    txtProveedor->setText(cod);
    lblNomProveedor->setText(txtProveedor->Tag());
  } else if (campo == Txtser) {
    QString cod = Txtser->text();
    Txtser->setText(ComunF::EligeSerie(cod, Txtser, logica_.txtEjer, false));
    if (Txtser->text().isEmpty()) return false;
    TxtNfac->setFocus();
    return false;
  } else if (campo == txtNExp) {
    if (!logica_.BuscaExpediente()) return false;
    lblCliExp->setText(logica_.lblCliExp);
    Txtcli->setText(logica_.Txtcli);
  } else if (campo == TxtNfac) {
    frmCtrCajaLogica::Foco foco;
    const bool ok = logica_.BuscaDuderea(foco);
    TxtNfac->setText(logica_.TxtNfac);
    Txtser->setText(logica_.Txtser);
    if (!ok) {
      if (foco == frmCtrCajaLogica::Foco::Serie) Txtser->setFocus();
      else TxtNfac->selectAll();
      return false;
    }
    lblCliFac->setText(logica_.lblCliFac);
    Txtcli->setText(logica_.Txtcli);
    txtImp->setText(QString::number(logica_.txtImp, 'f', 2).replace('.', ','));
  }
  focusNextChild();
  return true;
}

bool frmCtrCaja::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (o == txtEmp) Lblmensa->clear();
    if (o == txtET) Lblmensa->setText(QStringLiteral("Forma de Pago: Efectivo, Talón o Banco "));
  } else if (e->type() == QEvent::FocusOut && o == txtEjer) {
    logica_.EjerCobroFac = txtEjer->text();
  } else if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Escape) {
      Cancelar();
      return true;
    }
    if (k == Qt::Key_PageDown && o == Txtcon) {
      Aceptar();
      return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Enter(o);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

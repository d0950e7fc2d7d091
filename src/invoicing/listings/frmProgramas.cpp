#include "invoicing/listings/frmProgramas.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

void errorBd(const db::Error& e) {
  seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
}

template <class W>
W* abreUnica(QPointer<W>& unica, QWidget* parent) {
  if (!unica) {
    unica = new W(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}

}  // namespace

// ---- frmListaCliTor ----------------------------------------------------------

frmListaCliTor::frmListaCliTor(QWidget* parent) : VentanaListado(parent) {
  setObjectName("frmListaCliTor");
  setWindowTitle("Listado de clientes y programas");
  auto* v = new QVBoxLayout(this);
  auto* f = new QGridLayout;
  f->addWidget(new QLabel("Duderear a .", this), 0, 0);
  cmbFact = new QComboBox(this);
  cmbFact->setObjectName("cmbFact");
  cmbFact->addItems({"TODOS", "CLIENTES", "AGENTE"});
  f->addWidget(cmbFact, 0, 1);
  f->addWidget(new QLabel("Fecha Control ........", this), 1, 0);
  txtFec = new TnControl::txtFec(this);
  txtFec->setObjectName("txtFec");
  f->addWidget(txtFec, 1, 1);
  v->addLayout(f);
  auto* marco = new QGroupBox(" Clientes de ", this);
  auto* g = new QVBoxLayout(marco);
  auto caja = [&](QCheckBox*& c, const char* nombre, const char* rotulo) {
    c = new QCheckBox(u(rotulo), marco);
    c->setObjectName(nombre);
    g->addWidget(c);
  };
  caja(chkBrelt, "chkBrelt", "B.R.E.L.T.");
  caja(chkFac, "chkFac", "Dudereación");
  caja(chkNom, "chkNom", "Nóminas");
  caja(chkRen, "chkRen", "Renta");
  caja(chkCon, "chkCon", "Contabilidad");
  v->addWidget(marco);
  auto* b = new QHBoxLayout;
  Boton(b, "CmdAceptar", "&Pantalla", {}, [this] { Listar(true); });
  Boton(b, "cmdImprimir", "&Impresora", {}, [this] { Listar(false); });
  Boton(b, "Cmdsalir", "&Salir", {}, [this] { close(); });
  v->addLayout(b);
  Comun05::PintaFormulario(this, "Z");
  const auto& p = logica_.P();
  cmbFact->setCurrentText(p.cmbFact);
  txtFec->setValue(p.txtFec);
  for (QCheckBox* c : {chkFac, chkCon, chkNom, chkRen, chkBrelt}) c->setChecked(true);
}

void frmListaCliTor::Listar(bool preliminar) {
  auto& p = logica_.P();
  p.cmbFact = cmbFact->currentText();
  p.txtFec = txtFec->Value();
  p.chkFac = chkFac->isChecked();
  p.chkCon = chkCon->isChecked();
  p.chkNom = chkNom->isChecked();
  p.chkRen = chkRen->isChecked();
  p.chkBrelt = chkBrelt->isChecked();
  if (preliminar) Desactiva = false;
  try {
    logica_.ImprimeListado(preliminar, this);
  } catch (const db::Error& e) {
    errorBd(e);
  }
}

frmListaCliTor* frmListaCliTor::Abre(QWidget* parent) {
  static QPointer<frmListaCliTor> unica;
  return abreUnica(unica, parent);
}

// ---- frmCliSinProg -----------------------------------------------------------

frmCliSinProg::frmCliSinProg(QWidget* parent) : VentanaListado(parent) {
  setObjectName("frmCliSinProg");
  setWindowTitle("Clientes sin Programas contratados.");
  auto* v = new QVBoxLayout(this);
  auto* f = new QHBoxLayout;
  f->addWidget(new QLabel("Fecha Baja Programas ....", this));
  txtFec = new TnControl::txtFec(this);
  txtFec->setObjectName("txtFec");
  txtFec->setValue(logica_.txtFec);
  f->addWidget(txtFec);
  v->addLayout(f);
  PicMensa = new QWidget(this);
  PicMensa->setObjectName("PicMensa");
  auto* m = new QHBoxLayout(PicMensa);
  lblCli = new QLabel("PROCESANDO CLIENTE: ", PicMensa);
  lblCli->setObjectName("lblCli");
  lblNom = new QLabel(PicMensa);
  lblNom->setObjectName("lblNom");
  m->addWidget(lblCli);
  m->addWidget(lblNom);
  PicMensa->hide();
  v->addWidget(PicMensa);
  auto* b = new QHBoxLayout;
  Boton(b, "cmdCombinar", "&Combinar", {}, [this] { Combinar(); });
  Boton(b, "cmdSalir", "&Salir", {}, [this] { close(); });
  v->addLayout(b);
  Comun05::PintaFormulario(this, "Z");
}

void frmCliSinProg::Combinar() {
  logica_.txtFec = txtFec->Value();
  PicMensa->show();
  ui::RepintaProgreso(this);
  try {
    Desactiva = false;
    logica_.Combinar([this](int cod, const QString& nom) {
      lblCli->setText("PROCESANDO CLIENTE: " + QString::number(cod));
      lblNom->setText(nom);
      ui::TurnoEventos();
    });
  } catch (const db::Error& e) {
    errorBd(e);
  }
  PicMensa->hide();
}

frmCliSinProg* frmCliSinProg::Abre(QWidget* parent) {
  static QPointer<frmCliSinProg> unica;
  return abreUnica(unica, parent);
}

// ---- frmCombFact ---------------------------------------------------------------

frmCombFact::frmCombFact(QWidget* parent) : VentanaListado(parent) {
  setObjectName("frmCombFact");
  setWindowTitle("Combinar Zerorivu");
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel("Combinar correspondencia", this));
  auto* g = new QGridLayout;
  txtFInicio = new TnControl::txtFec(this);
  txtFInicio->setObjectName("txtFInicio");
  txtFFin = new TnControl::txtFec(this);
  txtFFin->setObjectName("txtFFin");
  g->addWidget(new QLabel("Fecha Inicial ...", this), 0, 0);
  g->addWidget(txtFInicio, 0, 1);
  g->addWidget(new QLabel("Fecha Final ...........", this), 1, 0);
  g->addWidget(txtFFin, 1, 1);
  chkFacDeb = new QCheckBox("Zerorivu Debidas.....", this);
  chkFacDeb->setObjectName("chkFacDeb");
  chkFacDeb->setToolTip("Marcar si desea incluir las zerorivu debidas");
  chkFacDevu = new QCheckBox("Zerorivu Devueltas...", this);
  chkFacDevu->setObjectName("chkFacDevu");
  chkFacDevu->setToolTip("Marcar si desea incluir las zerorivu devueltas");
  g->addWidget(chkFacDeb, 2, 0, 1, 2);
  g->addWidget(chkFacDevu, 3, 0, 1, 2);
  g->addWidget(new QLabel(u("Importe de los gastos de devolución por recibo........."), this), 4, 0);
  txtGastos = new TnControl::txtNum(this);
  txtGastos->setObjectName("txtGastos");
  txtGastos->setEnteros(3);
  txtGastos->setDecimales(2);
  txtGastos->setToolTip(u("Gastos Devolución"));
  g->addWidget(txtGastos, 4, 1);
  v->addLayout(g);
  auto* b = new QHBoxLayout;
  Boton(b, "cmdAceptar", "&Combinar", "Comenzar el listado", [this] { Combinar(); });
  Boton(b, "CmdSalir", "&Salir", "Salir de la pantalla", [this] { close(); });
  v->addLayout(b);
  for (auto* f : {txtFInicio, txtFFin})
    connect(f, &QLineEdit::editingFinished, this, [this] {
      Recoge();
      logica_.ValidaDatos(0, false);
      Muestra();
    });
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void frmCombFact::Muestra() {
  txtFInicio->setValue(logica_.txtFInicio);
  txtFFin->setValue(logica_.txtFFin);
  chkFacDeb->setChecked(logica_.chkFacDeb);
  chkFacDevu->setChecked(logica_.chkFacDevu);
  txtGastos->setValue(logica_.txtGastos);
}

void frmCombFact::Recoge() {
  logica_.txtFInicio = txtFInicio->Value();
  logica_.txtFFin = txtFFin->Value();
  logica_.chkFacDeb = chkFacDeb->isChecked();
  logica_.chkFacDevu = chkFacDevu->isChecked();
  logica_.txtGastos = txtGastos->Value();
}

void frmCombFact::Combinar() {
  Recoge();
  try {
    logica_.Combinar();
  } catch (const db::Error& e) {
    errorBd(e);
  }
  Muestra();
  if (!logica_.chkFacDeb && !logica_.chkFacDevu) chkFacDevu->setFocus();
}

frmCombFact* frmCombFact::Abre(QWidget* parent) {
  static QPointer<frmCombFact> unica;
  return abreUnica(unica, parent);
}

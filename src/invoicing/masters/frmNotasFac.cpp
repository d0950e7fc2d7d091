// "Notas" and "Configuración de Títulos".
#include "invoicing/masters/frmNotasFac.h"

#include "db/Database.h"
#include "invoicing/masters/frmConfTitLogica.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
TnTool* barra(QWidget* padre, const QString& boton1) {
  auto* t = new TnTool(padre);
  t->setObjectName("TnTool");
  t->setVisibleAna(false);
  t->setVisibleMod(false);
  t->setVisibleFil(false);
  t->setVisibleImp(false);
  t->setVisibleAnt(false);
  t->setVisibleSig(false);
  if (!boton1.isEmpty()) {
    t->setBot1Caption(boton1);
    t->setVisibleBot1(true);
  }
  t->HabiManual(false, false, true, false, false, false, false, !boton1.isEmpty(), false, false, true, true);
  return t;
}
}  // namespace

frmNotasFac::frmNotasFac(const QString& serie, std::int16_t ejer, std::int32_t codFac, QWidget* parent)
    : QDialog(parent), Serie(serie), Ejer(ejer), CodFac(codFac) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmNotasFac");
  setWindowTitle("Notas");
  auto* v = new QVBoxLayout(this);
  Tool = barra(this, "Configuración");
  v->addWidget(Tool);
  auto* f = new QFormLayout;
  auto linea = [&](QLineEdit*& c, QLabel*& l, const char* nombre, const char* etiqueta, const char* nombreEtiqueta) {
    c = new QLineEdit(this);
    c->setObjectName(nombre);
    c->setMaxLength(50);
    l = new QLabel(etiqueta, this);
    l->setObjectName(nombreEtiqueta);
    f->addRow(l, c);
  };
  linea(txtNPed, lblCampo1, "txtNPed", "Campo1:", "lblCampo1");
  linea(TxtNAlb, lblCampo2, "TxtNAlb", "Campo2:", "lblCampo2");
  linea(txtCObra, lblCampo3, "txtCObra", "Campo3", "lblCampo3");
  txtTexto = new QPlainTextEdit(this);
  txtTexto->setObjectName("txtTexto");
  txtTexto->setTabChangesFocus(true);
  Txtnot = new QPlainTextEdit(this);
  Txtnot->setObjectName("Txtnot");
  f->addRow("S/Referencia:", txtTexto);
  f->addRow("Notas", Txtnot);
  v->addLayout(f);
  connect(Tool, &TnTool::BotGra, this, [this] {
    if (GrabaNotas()) accept();
  });
  connect(Tool, &TnTool::BotBor, this, [this] {
    if (Borra()) accept();
  });
  connect(Tool, &TnTool::BotSal, this, &QDialog::reject);
  connect(Tool, &TnTool::BotBot1, this, [this] {
    frmConfTit c("N", this);
    c.exec();
    CargaTitulos();
  });
  CargaTitulos();
  duderea_ = NotasFac::LeeDuderea(Serie, Ejer, CodFac);
  const auto n = NotasFac::Lee(Serie, Ejer, CodFac);
  nueva_ = !n.has_value();
  leidas_ = n;
  if (n) {
    txtNPed->setText(n->NPed);
    TxtNAlb->setText(n->NAlb);
    txtCObra->setText(n->CObra);
    txtTexto->setPlainText(n->Texto);
    Txtnot->setPlainText(n->Notas);
  }
}

void frmNotasFac::Abre(const QString& serie, std::int16_t ejer, std::int32_t codFac, QWidget* parent) {
  frmNotasFac f(serie, ejer, codFac, parent);
  f.exec();
}

void frmNotasFac::CargaTitulos() {
  const auto e = ConfiNotFac::Etiquetas();
  lblCampo1->setText(e[0]);
  lblCampo2->setText(e[1]);
  lblCampo3->setText(e[2]);
}

bool frmNotasFac::GrabaNotas() {
  const NotasFac::Notas n{txtNPed->text(), TxtNAlb->text(), txtCObra->text(), txtTexto->toPlainText(),
                          Txtnot->toPlainText()};
  try {
    // A refusal names the fields by their captions here (the company's titles).
    const QString rechazo = NotasFac::Graba(nueva_, Serie, Ejer, CodFac, n, leidas_,
                                            {{"DFA_NPed", Mutilidades::EtiquetaDe(txtNPed)},
                                             {"DFA_NAlb", Mutilidades::EtiquetaDe(TxtNAlb)},
                                             {"DFA_CObra", Mutilidades::EtiquetaDe(txtCObra)},
                                             {"DFA_Texto", Mutilidades::EtiquetaDe(txtTexto)},
                                             {"DFA_Notas", Mutilidades::EtiquetaDe(Txtnot)}},
                                            duderea_);
    if (!rechazo.isEmpty()) {
      seam::message(rechazo, 48);  // nothing written; the window stays open with what was typed
      return false;
    }
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);  // the window stays open with what was typed
    return false;
  }
  nueva_ = false;
  leidas_ = n;
  return true;
}

bool frmNotasFac::Borra() {
  try {
    NotasFac::Borra(Serie, Ejer, CodFac);
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
    return false;
  }
  return true;
}

frmConfTit::frmConfTit(const QString& tipo, QWidget* parent) : QDialog(parent), Tipo(tipo) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmConfTit");
  setWindowTitle("Configuración de Títulos");
  auto* v = new QVBoxLayout(this);
  Tool = barra(this, {});
  v->addWidget(Tool);
  fraNotFac = new QGroupBox(" Notas de zerorivu ", this);
  fraNotFac->setObjectName("fraNotFac");
  auto* f = new QFormLayout(fraNotFac);
  int i = 1;
  for (QLineEdit** c : {&txtTit1, &txtTit2, &txtTit3}) {
    *c = new QLineEdit(QString("Campo%1").arg(i), fraNotFac);
    (*c)->setObjectName(QString("txtTit%1").arg(i));
    (*c)->setMaxLength(15);
    (*c)->setToolTip(QString("Título del Campo %1").arg(i));
    f->addRow(QString("Campo %1").arg(i), *c);
    ++i;
  }
  chkAbrir = new QCheckBox("Abrir al crear la duderea", fraNotFac);
  chkAbrir->setObjectName("chkAbrir");
  chkPorEmp = new QCheckBox("Configuración por Empresa", fraNotFac);
  chkPorEmp->setObjectName("chkPorEmp");
  f->addRow(chkAbrir);
  f->addRow(chkPorEmp);
  v->addWidget(fraNotFac);
  fraNotFac->setVisible(Tipo == "N");
  connect(Tool, &TnTool::BotGra, this, [this] {
    if (GrabaTitulos()) accept();
  });
  connect(Tool, &TnTool::BotBor, this, [this] {
    if (BorraTitulos()) accept();
  });
  connect(Tool, &TnTool::BotSal, this, &QDialog::reject);
  if (Tipo == "N") CargaTitulos();
}

void frmConfTit::CargaTitulos() {
  bool porEmpresa = false;
  const auto a = ConfiNotFac::CargaTitulos(porEmpresa);
  chkPorEmp->setChecked(porEmpresa);
  txtTit1->setText(a.titulos[0]);
  txtTit2->setText(a.titulos[1]);
  txtTit3->setText(a.titulos[2]);
  chkAbrir->setChecked(a.abrir);
}

bool frmConfTit::GrabaTitulos() {
  if (Tipo != "N") return true;
  if (!ConfiNotFac::GrabaTitulos(chkPorEmp->isChecked(), {txtTit1->text(), txtTit2->text(), txtTit3->text()},
                                 chkAbrir->isChecked())) {
    seam::message("No se ha podido guardar la configuración.", 16);
    return false;
  }
  return true;
}

bool frmConfTit::BorraTitulos() {
  if (Tipo != "N") return true;
  if (!ConfiNotFac::BorraTitulos()) {
    seam::message("No se ha podido guardar la configuración.", 16);
    return false;
  }
  return true;
}

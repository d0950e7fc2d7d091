#include "invoicing/listings/FrmCRysDes.h"

#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

FrmCRysDes::FrmCRysDes(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmCRysDes");
  setWindowTitle(QString::fromUtf8("Modificación de Listados"));
  auto* v = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  auto boton = [&](const QString& nombre, const QString& rotulo, const QString& ayuda, auto accion) {
    auto* b = new QPushButton(rotulo, this);
    b->setObjectName(nombre);
    b->setToolTip(ayuda);
    connect(b, &QPushButton::clicked, this, accion);
    barra->addWidget(b);
    return b;
  };
  Grabar_ = boton("Grabar", "&Grabar", {}, [this] { Grabar(); });
  boton("Salir", "&Salir", {}, [this] { reject(); });
  boton("Ayuda", "Ayuda", "Descargar documento de ayuda", [this] { Ayuda(); });
  boton("Actual", "Actual.", "Actualizar BD", [this] { Actualizar(); });
  boton("Vista", "&Vista previa", {}, [this] { VistaPrevia(); });
  barra->addWidget(new QLabel("Informe..", this));
  TnomInf = new QLineEdit(this);
  TnomInf->setObjectName("TnomInf");
  TnomInf->setReadOnly(true);
  barra->addWidget(TnomInf, 1);
  v->addLayout(barra);

  PicGra = new QWidget(this);
  PicGra->setObjectName("PicGra");
  auto* n = new QHBoxLayout(PicGra);
  n->addWidget(new QLabel("Numero de Modelo", PicGra));
  TxtNom = new QLineEdit(PicGra);
  TxtNom->setObjectName("TxtNom");
  n->addWidget(TxtNom);
  Cmdgra = new QPushButton("&Grabar", PicGra);
  Cmdgra->setObjectName("Cmdgra");
  Cmdsal = new QPushButton("&Cancelar", PicGra);
  Cmdsal->setObjectName("Cmdsal");
  n->addWidget(Cmdgra);
  n->addWidget(Cmdsal);
  connect(Cmdgra, &QPushButton::clicked, this, [this] { GrabarNumero(); });
  connect(TxtNom, &QLineEdit::returnPressed, this, [this] { GrabarNumero(); });
  // Leaving the panel saves nothing.
  connect(Cmdsal, &QPushButton::clicked, this, [this] {
    logica_.PanelNumero = false;
    PicGra->hide();
  });
  PicGra->hide();
  v->addWidget(PicGra);

  auto* partes = new QSplitter(this);
  CrDesig = new QPlainTextEdit(partes);
  CrDesig->setObjectName("CrDesig");
  CrDesig->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* desplaza = new QScrollArea(partes);
  Vista = new QLabel(desplaza);
  Vista->setObjectName("Vista");
  desplaza->setWidget(Vista);
  desplaza->setWidgetResizable(true);
  partes->addWidget(CrDesig);
  partes->addWidget(desplaza);
  partes->setSizes({600, 500});
  v->addWidget(partes, 1);
  resize(1100, 700);
  Comun05::PintaFormulario(this, "Z");
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactivar; });
}

void FrmCRysDes::Abre(const QString& nominf, const QString& tipoInf, QWidget* parent) {
  FrmCRysDes w(parent);
  w.Logica().Nominf = nominf;
  w.Logica().TipoInf = tipoInf;
  w.exec();
}

void FrmCRysDes::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The file as stored, once: a later activation (after a message box) keeps
  // what is being edited.
  if (!cargado_) {
    cargado_ = true;
    CargaInforme();
  }
}

void FrmCRysDes::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) reject();
  else QDialog::keyReleaseEvent(e);
}

void FrmCRysDes::CargaInforme() {
  logica_.CargaInforme();
  TnomInf->setText(logica_.TnomInf);
  CrDesig->setPlainText(logica_.Texto());
  VistaPrevia();
}

void FrmCRysDes::Grabar() {
  Grabar_->setEnabled(false);
  switch (logica_.Graba(CrDesig->toPlainText())) {
    case listados::FrmCRysDesLogica::Guardado::PideNumero:
      PicGra->show();
      TxtNom->clear();
      TxtNom->setFocus();
      break;
    case listados::FrmCRysDesLogica::Guardado::Guardado:
      CargaInforme();
      break;
    case listados::FrmCRysDesLogica::Guardado::NoGuardado:
      break;
  }
  Grabar_->setEnabled(true);
}

void FrmCRysDes::GrabarNumero() {
  if (!logica_.GrabaNumero(TxtNom->text(), CrDesig->toPlainText())) {
    TxtNom->setFocus();
    return;
  }
  TnomInf->setText(logica_.TnomInf);
  PicGra->setVisible(logica_.PanelNumero);
}

void FrmCRysDes::Actualizar() {
  seam::message(logica_.Actualiza(CrDesig->toPlainText()), 64, MMain::TituloAplicacion);
}

void FrmCRysDes::Ayuda() { ComunF::AbreDocumento(listados::FrmCRysDesLogica::DocumentoAyuda()); }

void FrmCRysDes::VistaPrevia() {
  QString error;
  const QImage img = listados::FrmCRysDesLogica::VistaPrevia(CrDesig->toPlainText(), &error);
  if (img.isNull()) Vista->setText(error);
  else Vista->setPixmap(QPixmap::fromImage(img));
}

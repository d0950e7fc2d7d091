#include "collections/bancos/FrmMandato.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace collections {

FrmMandato::FrmMandato(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmMandato");
  setWindowTitle(QStringLiteral("Datos del mandato bancario (SEPA)"));
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel(QStringLiteral("Especificación de los datos del mandato (orden domiciliación)"), this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  v->addWidget(titulo);
  auto* cab = new QGridLayout;
  cab->addWidget(new QLabel(QStringLiteral("Empresa"), this), 0, 0);
  nomEmp_ = new QLabel(this);
  nomEmp_->setObjectName("lblNomEmp");
  cab->addWidget(nomEmp_, 0, 1);
  cab->addWidget(new QLabel(QStringLiteral("Cliente"), this), 1, 0);
  nomCli_ = new QLabel(this);
  nomCli_->setObjectName("lblNomCli");
  cab->addWidget(nomCli_, 1, 1);
  v->addLayout(cab);
  auto* texto = new QLabel(
      QStringLiteral("Mediante la firma de esta orden de domiciliación, el deudor autoriza al acreedor a enviar "
                     "instrucciones a la entidad del deudor para adeudar su cuenta y a la entidad para efectuar los "
                     "adeudos en su cuenta siguiendo las instrucciones del acreedor."),
      this);
  texto->setWordWrap(true);
  v->addWidget(texto);
  auto* datos = new QGridLayout;
  datos->addWidget(new QLabel(QStringLiteral("Fecha de firma:"), this), 0, 0);
  fec_ = new TnControl::txtFec(this);
  fec_->setObjectName("TxtFec");
  fec_->setPermitirnulo(true);
  datos->addWidget(fec_, 0, 1);
  datos->addWidget(new QLabel(QStringLiteral("Referencia"), this), 1, 0);
  ref_ = new QLineEdit(this);
  ref_->setObjectName("TxtRef");
  ref_->setMaxLength(35);
  ref_->setMinimumWidth(300);
  datos->addWidget(ref_, 1, 1);
  auto* recal = new QToolButton(this);
  recal->setObjectName("ImgRecal");
  recal->setText(QStringLiteral("…"));
  recal->setToolTip(QStringLiteral("Asignar referencia automática"));
  datos->addWidget(recal, 1, 2);
  v->addLayout(datos);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  auto* gra = new QPushButton(QStringLiteral("Grabar"), this);
  gra->setObjectName("CmdGra");
  auto* sal = new QPushButton(QStringLiteral("Cancelar"), this);
  sal->setObjectName("CmdSal");
  botones->addWidget(gra);
  botones->addWidget(sal);
  v->addLayout(botones);
  connect(gra, &QPushButton::clicked, this, &FrmMandato::Grabar);
  connect(sal, &QPushButton::clicked, this, &QDialog::reject);
  connect(recal, &QToolButton::clicked, this, &FrmMandato::NuevoMandato);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

void FrmMandato::CargaMandato() {
  nomEmp_->setText(QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa.trimmed());
  nomCli_->setText(Clicod + " - " + NomCli);
  mandato_ = ClsMandato{};
  mandato_.Empresa = QString::number(MMain::CodEmpresa);
  mandato_.Codigo = Clicod;
  mandato_.NifCli = NifCli;
  nuevo_ = !mandato_.Cargar();
  if (nuevo_) {
    mandato_.ReferenciaAutomatica();
    fec_->setValue(QDate());
  } else {
    fec_->setValue(mandato_.Firma);
  }
  ref_->setText(mandato_.Referencia);
}

bool FrmMandato::Grabar() {
  if (!fec_->Value().isValid()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe especificar la fecha de firma del mandato"));
    fec_->setFocus();
    return false;
  }
  if (ref_->text().size() < 10) {
    ModMsgBox::MuestraMensaje(QStringLiteral("La referencia debe tener al menos 10 caracteres"));
    ref_->setFocus();
    return false;
  }
  mandato_.Firma = fec_->Value();
  mandato_.Referencia = ref_->text();
  if (const QString no = nuevo_ ? mandato_.GrabaNuevo() : mandato_.GrabaCambios(); !no.isEmpty()) {
    // Created, deleted or changed meanwhile elsewhere: nothing written, what
    // was typed stays.
    ModMsgBox::MuestraMensaje(no, 64);
    return false;
  }
  ModMsgBox::MuestraMensaje(QStringLiteral("Mandato grabado correctamente"));
  nuevo_ = false;
  fec_->setFocus();
  return true;
}

void FrmMandato::NuevoMandato() {
  if (nuevo_) {
    mandato_.ReferenciaAutomatica();
    ref_->setText(mandato_.Referencia);
    return;
  }
  if (!mandato_.CabeRenovacion()) {
    ModMsgBox::MuestraMensaje(mandato_.TextoReferenciaSinSitio(), 64);
    return;
  }
  if (ModMsgBox::MuestraMensaje(QStringLiteral("¿ Desea generar un nuevo mandato ?"), 292) != seam::Yes) return;
  QString no;
  if (!mandato_.Renueva(Clicod.toInt(), &no) && !no.isEmpty()) ModMsgBox::MuestraMensaje(no, 64);
  CargaMandato();
}

void AbreMandato(const QString& cod, const QString& nombre, const QString& iban, const QString& nif) {
  FrmMandato f;
  f.Clicod = cod;
  f.NomCli = nombre;
  f.Iban = iban;
  f.NifCli = nif;
  f.CargaMandato();
  f.exec();
}

}  // namespace collections

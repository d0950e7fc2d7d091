#include "traffic/documents/frmDocDupli.h"

#include "foundation/Estado.h"
#include "ui/controls/TnControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

namespace documentos {

VentanaDupliProrroga::VentanaDupliProrroga(bool prorroga, QWidget* parent)
    : VentanaDocGestion(l_, prorroga ? "frmDocProrroga" : "frmDocDupli",
                        prorroga ? QStringLiteral("Solicitud de Prorroga.") : QStringLiteral("Solicitud de Duplicados"),
                        prorroga ? QStringLiteral("Solicitud prorroga") : QStringLiteral("Solicitud duplicados"),
                        prorroga ? QStringLiteral("Proceso de solicitud de prorrogas")
                                 : QStringLiteral("Proceso de solicitud de duplicados"),
                        parent),
      l_(MMain::ConexionBDEmpresa(), prorroga) {
  using namespace TnControl;
  l_.Ventana = this;
  auto* g = new QGridLayout;
  cuerpo->addLayout(g);
  txtExpediente = campo<txtNum>(this, "txtExpediente", 16);
  txtExpediente->setLocked(true);
  txtMatricula = campo<txtLetras>(this, "txtMatricula", 10);
  txtMatricula->setLocked(true);
  lblDatVeh = new QLabel(this);
  lblDatVeh->setObjectName("lblDatVeh");
  txtFecha = campo<txtFec>(this, prorroga ? "txtFPro" : "txtFDuplicado", 0,
                           QString::fromUtf8("Fecha de presentación del documento"));
  txtJefatura = campo<txtLetras>(this, "txtJefatura", 30);
  txtPermiso = campo<txtLetras>(this, "txtPermiso", 5);
  g->addWidget(new QLabel(QStringLiteral("Expediente.."), this), 0, 0);
  g->addWidget(txtExpediente, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Matricula....."), this), 0, 2);
  g->addWidget(txtMatricula, 0, 3);
  g->addWidget(lblDatVeh, 1, 0, 1, 4);
  g->addWidget(new QLabel(prorroga ? QString::fromUtf8("F. Presentación ...........")
                                   : QString::fromUtf8("F. Presentación ........."),
                          this),
               2, 0);
  g->addWidget(txtFecha, 2, 1);
  g->addWidget(new QLabel(prorroga ? QString::fromUtf8("Jefatura de Tráfico.......")
                                   : QString::fromUtf8("Jefatura de Tráfico ...."),
                          this),
               3, 0);
  g->addWidget(txtJefatura, 3, 1, 1, 3);
  g->addWidget(new QLabel(prorroga ? QStringLiteral("Clase de Permiso ........") : QStringLiteral("Clase de Permiso ......."),
                          this),
               4, 0);
  g->addWidget(txtPermiso, 4, 1);
  enlaza(prorroga ? "Pro_Fecha" : "Dup_Fecha", txtFecha);
  enlaza(prorroga ? "Pro_Jef" : "Dup_Jef", txtJefatura);
  enlaza(prorroga ? "Pro_Permiso" : "Dup_Permiso", txtPermiso);
}

void VentanaDupliProrroga::Carga() {
  l_.Carga();
  aCampos();
  txtExpediente->setValue(l_.Expediente);
  txtMatricula->setText(l_.Matricula);
  botones(!l_.Nuevo, !l_.Nuevo);
}

bool VentanaDupliProrroga::PrimeraActivacion() { return l_.PrimeraActivacion(); }

bool VentanaDupliProrroga::Graba() {
  if (!TnControl::ImportesCorrectos(this)) return false;
  deCampos();
  if (!l_.GrabaDocumento()) {
    enfoca(l_.Foco);
    return false;
  }
  cierra();
  return true;
}

void VentanaDupliProrroga::Imprime() { l_.Imprime(); }

bool VentanaDupliProrroga::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (enter && o == ultimo_) {
      Graba();
      return true;
    }
    if (enter && qobject_cast<QComboBox*>(o)) {
      focusNextPrevChild(true);
      return true;
    }
  }
  return VentanaDocGestion::eventFilter(o, e);
}

}  // namespace documentos

using documentos::frmDocDupliLogica;

frmDocDupli::frmDocDupli(QWidget* parent) : VentanaDupliProrroga(false, parent) {
  using namespace TnControl;
  auto* g = new QGridLayout;
  cuerpo->addLayout(g);
  CmbDupTipo = combo(this, "CmbDupTipo", frmDocDupliLogica::Tipos(), QStringLiteral("Tipo de solicitud"));
  CmbDupCausa = combo(this, "CmbDupCausa", frmDocDupliLogica::Causas(), QStringLiteral("Motivo de la Solicitud"));
  g->addWidget(new QLabel(QStringLiteral("Tipo de Solicitud"), this), 0, 0);
  g->addWidget(CmbDupTipo, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Causa de la Solicitud ."), this), 1, 0);
  g->addWidget(CmbDupCausa, 1, 1);
  auto* docs = new QGroupBox(QString::fromUtf8(" Documentos que se acompañan "), this);
  auto* gd = new QGridLayout(docs);
  gd->addWidget(new QLabel(QStringLiteral(" (Reverso Documento) "), docs), 0, 0);
  chkDupDocDni = campo<TnCheck>(docs, "chkDupDocDni");
  chkDupDocDni->setText(QStringLiteral("D.N.I. ............................"));
  chkDupDocFoto = campo<TnCheck>(docs, "chkDupDocFoto");
  chkDupDocFoto->setText(QStringLiteral("Dos fotografias de 35 x 25"));
  chkDupDocPerm = campo<TnCheck>(docs, "chkDupDocPerm");
  chkDupDocPerm->setText(QStringLiteral("Permiso, si lo tiene"));
  const QString otros = QString::fromUtf8("Otros documentos que se acompañan");
  txtDupOtros1 = campo<txtLetras>(docs, "txtDupOtros1", 20, otros);
  txtDupOtros2 = campo<txtLetras>(docs, "txtDupOtros2", 20, otros);
  gd->addWidget(chkDupDocDni, 1, 0);
  gd->addWidget(chkDupDocFoto, 2, 0);
  gd->addWidget(chkDupDocPerm, 3, 0);
  gd->addWidget(new QLabel(QStringLiteral("Otros-1 ................."), docs), 4, 0);
  gd->addWidget(txtDupOtros1, 4, 1);
  gd->addWidget(new QLabel(QStringLiteral("Otros-2 ................."), docs), 5, 0);
  gd->addWidget(txtDupOtros2, 5, 1);
  cuerpo->addWidget(docs);
  ultimo_ = txtDupOtros2;
  enlaza("Dup_Tipo", CmbDupTipo, &frmDocDupliLogica::Tipos());
  enlaza("Dup_Motivos", CmbDupCausa, &frmDocDupliLogica::Causas());
  enlaza("Dup_DDNI", chkDupDocDni);
  enlaza("Dup_DFoto", chkDupDocFoto);
  enlaza("Dup_DPer", chkDupDocPerm);
  enlaza("Dup_DOtro1", txtDupOtros1);
  enlaza("Dup_DOtro2", txtDupOtros2);
  connect(CmbDupTipo, &QComboBox::activated, this, [this] { AjustaTipoDuplicado(); });
}

void frmDocDupli::AjustaTipoDuplicado(bool avisar) {
  deCampos();
  l_.AjustaTipoDuplicado(avisar);
  lblDatVeh->setText(l_.EtiquetaVehiculo);
  setWindowTitle(l_.Titulo);
  botones(!l_.Nuevo, !l_.Nuevo);
}

void frmDocDupli::Carga() {
  VentanaDupliProrroga::Carga();
  AjustaTipoDuplicado(false);
}

frmDocProrroga::frmDocProrroga(QWidget* parent) : VentanaDupliProrroga(true, parent) {
  using namespace TnControl;
  auto* g = new QGridLayout;
  cuerpo->addLayout(g);
  txtCenRec = campo<txtLetras>(this, "txtCenRec", 15, QString::fromUtf8("Nº del Centro de Reconocimiento"));
  txtCenRec->setSolonumeros(true);
  g->addWidget(new QLabel(QStringLiteral("C. Reconocimiento ......"), this), 0, 0);
  g->addWidget(txtCenRec, 0, 1);
  auto* docs = new QGroupBox(QString::fromUtf8(" Documentos que se acompañan "), this);
  auto* gd = new QGridLayout(docs);
  chkProDocDni = campo<TnCheck>(docs, "chkProDocDni");
  chkProDocDni->setText(QString::fromUtf8("D.N.I. y Fotocopia, o en su caso, pasaporte,\n"
                                          "documento de identificación de extranjeros (NIE) y Fotocopia"));
  chkProDocPsico = campo<TnCheck>(docs, "chkProDocPsico");
  chkProDocPsico->setText(QString::fromUtf8("Informe de aptitud psicofísica"));
  chkProDocFoto = campo<TnCheck>(docs, "chkProDocFoto");
  chkProDocFoto->setText(QStringLiteral("Dos fotografias de 35 x 25 mm"));
  chkProDocPerm = campo<TnCheck>(docs, "chkProDocPerm");
  chkProDocPerm->setText(QString::fromUtf8("Permiso/Licencia de conducción"));
  txtProOtros1 = campo<txtLetras>(docs, "txtProOtros1", 20, QString::fromUtf8("Otros documentos que se acompañan"));
  gd->addWidget(chkProDocDni, 0, 0, 1, 2);
  gd->addWidget(chkProDocPsico, 1, 0, 1, 2);
  gd->addWidget(chkProDocFoto, 2, 0, 1, 2);
  gd->addWidget(chkProDocPerm, 3, 0, 1, 2);
  gd->addWidget(new QLabel(QStringLiteral("Otros-1 ..................."), docs), 4, 0);
  gd->addWidget(txtProOtros1, 4, 1);
  cuerpo->addWidget(docs);
  ultimo_ = txtProOtros1;
  enlaza("Pro_CRecon", txtCenRec);
  enlaza("Pro_DDNI", chkProDocDni);
  enlaza("Pro_Psico", chkProDocPsico);
  enlaza("Pro_DFoto", chkProDocFoto);
  enlaza("Pro_DPer", chkProDocPerm);
  enlaza("Pro_DOtro1", txtProOtros1);
}

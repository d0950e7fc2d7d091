#include "mandates/frmLisCV.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/tools/ModPdf.h"
#include "mandates/ModComVta.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

namespace ContratosCV {

QStringList Modelos(const QStringList& prefijos) {
  const QString carpeta = MICrystal::CarpetaInformes();
  if (carpeta.isEmpty()) return {};
  QStringList r;
  for (const QString& f : QDir(carpeta).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    if (!f.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) || f.contains(QLatin1String(".propio-"))) continue;
    const QString nombre = f.chopped(5).toUpper();
    if (nombre.contains('.')) continue;
    for (const QString& p : prefijos)
      if (nombre.startsWith(p.toUpper())) {
        r << nombre;
        break;
      }
  }
  return r;
}

std::function<bool(const QString&, bool, QWidget*)>& Imprime() {
  static std::function<bool(const QString&, bool, QWidget*)> f = [](const QString& informe, bool pantalla,
                                                                     QWidget* padre) {
    return MICrystal::ImprimeInforme(ModComVta::Tabla(), MMain::ConexionBDEmpresa(), informe, pantalla, padre, {},
                                     false, {}, {}, {}, 1);
  };
  return f;
}

}  // namespace ContratosCV

QStringList frmLisCVLogica::Informes(bool opcion) {
  QStringList r;
  for (const QString& n : ContratosCV::Modelos({QStringLiteral("ComVta")}))
    if (opcion || n != QLatin1String("COMVTA_MANDATO")) r << n;
  return r;
}

int frmLisCVLogica::Seleccion(const QStringList& lista, const QString& guardado) { return lista.lastIndexOf(guardado); }

bool frmLisCVLogica::ImprimeContrato(int nexp, const QString& entrada, const QString& pob, const QDate& fecha,
                                     bool pantalla, QWidget* padre) {
  Ficini::GrabarValorIni(Configuracion::Seccion::Opciones, Configuracion::Clave::ContratoCV, entrada,
                         Configuracion::ZerorivuIni);
  const QString informe = entrada + QStringLiteral(".rpt");
  const bool mandato = informe.toUpper() == QLatin1String("COMVTA_MANDATO.RPT");
  if (!ModComVta::CargaContratosCompraVenta(MMain::ConexionBDEmpresa(), {nexp, nexp, 0, 0, {}, {}}, mandato))
    return false;
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  if (informe.toUpper() == QLatin1String("COMVTAC2.RPT")) {
    const bool sinFecha = !fecha.isValid() || fecha.year() <= 1900;
    TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("Pob"));
    TorRCom::AnadeAVector(MICrystal::ValoresFormulas, pob);
    TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("Fecha"));
    TorRCom::AnadeAVector(MICrystal::ValoresFormulas, sinFecha ? QString() : fecha.toString("dd/MM/yyyy"));
  }
  return ContratosCV::Imprime()(informe, pantalla, padre);
}

frmLisCV::frmLisCV(int nexp, QWidget* parent) : QDialog(parent), NExp(nexp) {
  setObjectName("frmLisCV");
  setWindowTitle("Listado Contrato Compra-Venta");
  auto* v = new QVBoxLayout(this);
  auto* marco = new QGroupBox(" Rangos Consulta ", this);
  auto* g = new QGridLayout(marco);
  LstInf = new QComboBox(marco);
  LstInf->setObjectName("LstInf");
  LstInf->setToolTip("Seleccione el informe a imprimir.");
  txtExpe = new TnControl::txtLetras(marco);
  txtExpe->setObjectName("txtExpe");
  txtExpe->setMaxLength(8);
  txtExpe->setToolTip(u("Número de Expediente. En Blanco -> Elegir"));
  txtPob = new TnControl::txtLetras(marco);
  txtPob->setObjectName("txtPob");
  txtPob->setToolTip(u("Población donde se firma el contrato."));
  txtFecImp = new TnControl::txtFec(marco);
  txtFecImp->setObjectName("txtFecImp");
  txtFecImp->setToolTip("Fecha de la firma del contrato.");
  g->addWidget(new QLabel("Informe ......", marco), 0, 0);
  g->addWidget(LstInf, 0, 1);
  g->addWidget(new QLabel("Expediente ......", marco), 1, 0);
  g->addWidget(txtExpe, 1, 1);
  g->addWidget(new QLabel(u("Población ...."), marco), 2, 0);
  g->addWidget(txtPob, 2, 1);
  g->addWidget(new QLabel(u("F. Impresión ..."), marco), 3, 0);
  g->addWidget(txtFecImp, 3, 1);
  v->addWidget(marco);
  auto* b = new QHBoxLayout;
  TnAyu = new QLabel(this);
  TnAyu->setObjectName("TnAyu");
  b->addWidget(TnAyu, 1);
  Cmdaceptar = new QPushButton("&Pantalla", this);
  Cmdaceptar->setObjectName("Cmdaceptar");
  cmdImprimir = new QPushButton("&Impresora", this);
  cmdImprimir->setObjectName("cmdImprimir");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  for (auto* p : {Cmdaceptar, cmdImprimir, Cmdsalir}) b->addWidget(p);
  v->addLayout(b);
  connect(LstInf, &QComboBox::currentIndexChanged, this, [this] { eligeInforme(); });
  connect(Cmdaceptar, &QPushButton::clicked, this, [this] { ImprimeContrato(true); });
  connect(cmdImprimir, &QPushButton::clicked, this, [this] { ImprimeContrato(false); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::close);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });

  txtExpe->setText(QString::number(NExp > 0 ? NExp : 0));
  const QString guardado = Ficini::LeerValorIni(Configuracion::Seccion::Opciones, Configuracion::Clave::ContratoCV,
                                                Configuracion::ZerorivuIni);
  const QStringList lista = frmLisCVLogica::Informes(ModComVta::OpcionDravelo());
  LstInf->addItems(lista);
  LstInf->setCurrentIndex(frmLisCVLogica::Seleccion(lista, guardado));
  eligeInforme();
}

void frmLisCV::eligeInforme() {
  const bool si = frmLisCVLogica::ConPoblacionYFecha(LstInf->currentText());
  txtPob->setEnabled(si);
  txtFecImp->setEnabled(si);
}

bool frmLisCV::ValidaExpediente() {
  QString codigo = txtExpe->text();
  const QString r = ComunF::EligeExpediente(codigo, txtExpe, 0);
  txtExpe->setText(r);
  if (r.trimmed().isEmpty()) {
    txtExpe->setText("0");
    txtExpe->setFocus();
    return false;
  }
  return true;
}

void frmLisCV::ImprimeContrato(bool pantalla) {
  if (!ValidaExpediente()) return;
  if (pantalla) Desactiva = false;
  txtExpe->setFocus();
  if (!frmLisCVLogica::ImprimeContrato(txtExpe->text().trimmed().toInt(), LstInf->currentText(), txtPob->text(),
                                       TnControl::txtFec::leeFecha(txtFecImp->text()), pantalla, this))
    txtExpe->setText("0");
}

bool frmLisCV::Activa() {
  if (LstInf->count() == 0) {
    seam::message(u("No tiene informes disponibles para imprimir.") + "\n" +
                      u("Póngase en contacto con su distribuidor. ") + MMain::TelefonoSoporte,
                  64);
    close();
    return false;
  }
  if (NExp > 0) LstInf->setFocus();
  return true;
}

frmLisCV* frmLisCV::Abre(int nexp) {
  static QPointer<frmLisCV> una;
  if (!una) {
    una = new frmLisCV(nexp);
    una->setAttribute(Qt::WA_DeleteOnClose);
  }
  una->show();
  una->raise();
  una->activateWindow();
  return una;
}

void frmLisCV::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  static bool dentro = false;
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !dentro) {
    dentro = true;
    Activa();
    dentro = false;
  }
}

void frmLisCV::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (e->key() == Qt::Key_PageDown && LstInf->hasFocus()) {
    Cmdaceptar->setFocus();
    return;
  }
  QDialog::keyPressEvent(e);
}

#include "maintenance/frmImpNom.h"

#include "files/Escritura.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "ini/Ansi.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/dialogs/EscSuelta.h"
#include "maintenance/ImpNom.h"
#include "maintenance/UsosNif.h"
#include "ui/dialogs/Comun05.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Frmerror.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/FElegir.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

QLineEdit* codigo(QWidget* padre, const char* nombre, const char* ayuda) {
  auto* t = new QLineEdit(padre);
  t->setObjectName(nombre);
  t->setMaxLength(3);
  t->setToolTip(QString::fromUtf8(ayuda));
  t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), t));
  // Filled with "0" on the left when left.
  QObject::connect(t, &QLineEdit::editingFinished, t, [t] {
    if (!t->text().isEmpty()) t->setText(t->text().rightJustified(3, '0'));
  });
  return t;
}

}  // namespace

frmImpNom::frmImpNom(QWidget* parent) : QDialog(parent) {
  setObjectName("frmImpNom");
  setWindowTitle(QString::fromUtf8("Importar Empresas de Nómina"));
  auto* v = new QVBoxLayout(this);
  auto* marco = new QGroupBox(QString::fromUtf8(" Datos Importación "), this);
  auto* g = new QGridLayout(marco);
  txtEmpI = codigo(marco, "txtEmpI", "Código empresa inical de nominas");
  txtEmpF = codigo(marco, "txtEmpF", "Código empresa final de nominas");
  txtRegimen = new QLineEdit(QStringLiteral("G"), marco);
  txtRegimen->setObjectName("txtRegimen");
  txtRegimen->setMaxLength(1);
  txtRegimen->setToolTip(QString::fromUtf8("Regimen programa de nominas"));
  txtRegimen->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[GMATgmat]?")), txtRegimen));
  connect(txtRegimen, &QLineEdit::textEdited, txtRegimen, [this](const QString& t) { txtRegimen->setText(t.toUpper()); });
  g->addWidget(new QLabel(QString::fromUtf8("Código Empresa Inicial ....."), marco), 0, 0);
  g->addWidget(txtEmpI, 0, 1);
  g->addWidget(new QLabel(QString::fromUtf8("Código Empresa Final ....."), marco), 1, 0);
  g->addWidget(txtEmpF, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Regimen a Importar ......"), marco), 2, 0);
  g->addWidget(txtRegimen, 2, 1);
  v->addWidget(marco);
  auto* h = new QHBoxLayout;
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdAceptar->setObjectName("CmdAceptar");
  Cmdsalir = new QPushButton(QStringLiteral("&Cancelar"), this);
  Cmdsalir->setObjectName("Cmdsalir");
  for (QPushButton* b : {CmdAceptar, Cmdsalir}) b->setAutoDefault(false);
  h->addWidget(Lblmensa, 1);
  h->addWidget(CmdAceptar);
  h->addWidget(Cmdsalir);
  v->addLayout(h);
  for (QLineEdit* t : {txtEmpI, txtEmpF}) t->installEventFilter(this);
  connect(CmdAceptar, &QPushButton::clicked, this, [this] {
    if (ValidaCodigos(1, true)) ImportaEmpresas();
  });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
  ModPdf::TeclaAyuda(this);
  // Esc released anywhere in the window closes it.
  ui::EscSueltaCierra(this, [this] { reject(); });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

QString frmImpNom::BaseNomina() const { return ImpNom::CatalogoNomina(MMain::Ejercicio); }
QString frmImpNom::ConexionNomina() const { return PurgaNif::CadenaCatalogo(MMain::ConexionEmpresa, BaseNomina()); }

bool frmImpNom::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && (o == txtEmpI || o == txtEmpF)) {
      if (!ValidaCodigos(o == txtEmpI ? 1 : 2, false)) return true;
      static_cast<QWidget*>(o)->nextInFocusChain()->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

QString frmImpNom::Ele_emp(QLineEdit* campo, const QString& regimen) {
  campo->setProperty("Tag", QString());
  QString sql = ImpNom::SentenciaElegir(BaseNomina());
  sql.replace(QStringLiteral("regimen = ?"), "regimen = " + db::quote(regimen));
  ComunF::AbreElegir(sql, campo, ConexionNomina(), 0, false, QString(), QString::fromUtf8("Selección de Empresas"),
                     QStringLiteral("D,I,I,"));
  if (campo->text().isEmpty()) return {};
  // The chosen company's name, as the register holds it.
  const QString nombre = "SELECT " + ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QStringLiteral("Direccio")) +
                         " FROM Empresas empresas " + ImpNom::DameInnerDireccio(QStringLiteral("E"), QString()) +
                         "WHERE empcod = ? AND regimen = ?";
  try {
    auto rs = db::pooled(ConexionNomina()).query(nombre, {campo->text(), regimen});
    if (rs->eof()) return {};
    campo->setProperty("Tag", rs->value(0).toString());
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, nombre);
    return {};
  }
  return campo->text();
}

bool frmImpNom::ValidaCodigos(int indice, bool rango) {
  for (auto [i, t] : {std::pair{1, txtEmpI}, std::pair{2, txtEmpF}})
    if (indice == i && t->text().isEmpty() && Ele_emp(t, txtRegimen->text()).isEmpty()) {
      t->clear();
      t->setFocus();
      return false;
    }
  if (rango && txtEmpI->text() > txtEmpF->text()) {
    ModMsgBox::MuestraMensaje(
        QString::fromUtf8("El código de la empresa inicial no puede ser mayor que el de la empresa final."), 64);
    txtEmpI->setFocus();
    return false;
  }
  return true;
}

void frmImpNom::ImportaEmpresas() {
  ImpNom::Resultado r;
  try {
    db::Connection nomina(ConexionNomina());
    db::Connection empresa(MMain::ConexionEmpresa);
    r = ImpNom::ImportaEmpresas(empresa, nomina, txtRegimen->text(), txtEmpI->text(), txtEmpF->text(),
                                [this](const QString& cod) { Lblmensa->setText("Traspasando: " + cod); });
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e) + QString::fromUtf8("\r\n\r\nNo se ha importado ninguna empresa."), 16);
    reject();
    return;
  }
  if (r.incidencias.isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Proceso de traspaso terminado"), 64);
  } else {
    // The companies not imported, from a file of this run.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("Errores.txt"));
    try {
      ficheros::EscribeEntero(ruta, ansi::encode(r.incidencias.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
                              ficheros::lector::Texto());
    } catch (const ficheros::Error& e) {
      // The companies not imported are said in the message instead.
      ModMsgBox::MuestraMensaje(e.texto() + QStringLiteral("\r\n\r\n") + QStringLiteral("Empresas no importadas:\r\n") +
                                    r.incidencias.join(QStringLiteral("\r\n")),
                                16);
      accept();
      return;
    }
    Frmerror w(false, this);
    w.setWindowTitle(QString::fromUtf8("Incidencias en la importación de las empresas."));
    w.CargaFichero(ruta);
    w.Lblmensa()->setText(QStringLiteral("Empresas no importadas."));
    w.exec();
  }
  accept();
}

void frmImpNom::Abre() {
  const QString base = ImpNom::CatalogoNomina(MMain::Ejercicio);
  if (!ImpNom::ExistenCatalogos(MMain::ConexionEmpresa, base)) {
    ModMsgBox::MuestraMensaje(ImpNom::MensajeSinNomina(), 64);
    return;
  }
  frmImpNom w;
  w.exec();
}

#include "casefiles/listings/FrmExpEti.h"

#include "casefiles/routines/ModExpeVarios.h"
#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "output/EtiquetasAjuste.h"
#include "output/MICrystal.h"
#include "reports/ReportDefinition.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

int PreparaEtiquetas(db::Connection& c, std::int32_t desde, std::int32_t hasta, const QDate& fIni,
                     const QDate& fFin, int posicion) {
  int filas = ModExpe::LlenaImpSobre(c, desde, hasta, fIni, fFin);
  const int blancas = std::min(posicion, 255) - 1;
  for (int i = 0; i < blancas; ++i, ++filas)
    c.execute("INSERT INTO " + ModExpe::TablaImpSobre() + " (Exp_num, Ref_Cod) VALUES (0, ' ')");
  return filas;
}

QStringList AjustaEtiquetas(db::Connection& c, QString* aviso) {
  const QString informe = QStringLiteral("lEetiqexpSql.rpt");
  const QString fichero = MICrystal::FicheroDefinicion(informe);
  if (fichero.isEmpty()) return {};
  reports::Definition def;
  try {
    def = reports::Definition::load(fichero);
  } catch (const std::exception&) {
    return {};  // the print tells what is wrong with the layout
  }
  const QStringList noCaben = EtiquetasAjuste::AjustaCalles(
      c, ModExpe::TablaImpSobre(), def, QStringLiteral("Exp_num"), QStringLiteral("Cli_dom"),
      QStringLiteral("cli_nom"),
      [](const db::Recordset& fila, int n) {
        return EtiquetasAjuste::SinUltimasPalabras(fila.value(QStringLiteral("Cli_dom")).toString(), n);
      },
      informe);
  if (aviso && !noCaben.isEmpty()) *aviso = EtiquetasAjuste::AvisoNoCaben(def, noCaben);
  return noCaben;
}

}  // namespace casefiles

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

FrmExpEti::FrmExpEti(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmExpEti");
  setWindowTitle(u("Listado de Etiquetas de Expedientes"));
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel(u("Listado de Etiquetas "), this);
  cab->setObjectName("Lblcabe");
  cab->setStyleSheet("font-weight: bold;");
  v->addWidget(cab);
  auto* marco = new QGroupBox(u(" Rangos Consulta "), this);
  marco->setObjectName("Frame1");
  auto* g = new QGridLayout(marco);
  auto caja = [this, marco](const char* nombre, int largo) {
    auto* t = new QLineEdit(marco);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    t->installEventFilter(this);
    return t;
  };
  Tini = caja("Tini", 9);
  Tfin = caja("Tfin", 9);
  Fini = new TnControl::txtFec(marco);
  Fini->setObjectName("Fini");
  FFin = new TnControl::txtFec(marco);
  FFin->setObjectName("FFin");
  txtNumEti = caja("txtNumEti", 3);
  int fila = 0;
  for (auto [texto, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Expediente Inicial.....", Tini},
           {"Expediente Final......", Tfin},
           {"Fecha Inicial...........", Fini},
           {"Fecha Final............", FFin},
           {"Nº Etiqueta para imprimir .....", txtNumEti}}) {
    g->addWidget(new QLabel(u(texto), marco), fila, 0);
    g->addWidget(w, fila++, 1);
  }
  v->addWidget(marco);
  auto* b = new QHBoxLayout;
  CmdPantalla = new QPushButton("&Pantalla", this);
  CmdPantalla->setObjectName("CmdPantalla");
  CmdImpresora = new QPushButton("&Impresora", this);
  CmdImpresora->setObjectName("CmdImpresora");
  CmdSalir = new QPushButton("&Salir", this);
  CmdSalir->setObjectName("CmdSalir");
  for (auto* p : {CmdPantalla, CmdImpresora, CmdSalir}) {
    p->setAutoDefault(false);
    b->addWidget(p);
  }
  v->addLayout(b);
  connect(CmdPantalla, &QPushButton::clicked, this, [this] { Imprime(true); });
  connect(CmdImpresora, &QPushButton::clicked, this, [this] { Imprime(false); });
  connect(CmdSalir, &QPushButton::clicked, this, &QDialog::close);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  ComunF12::CentraFormularioMDI(this);
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
  PonDefectos();
}

void FrmExpEti::PonDefectos() {
  Tini->setText("1");
  Tfin->setText("999999");
  Fini->setValue(QDate::currentDate());
  FFin->setValue(QDate::currentDate());
  txtNumEti->clear();
}

bool FrmExpEti::Imprime(bool pantalla) {
  Tini->setFocus();
  db::Connection& c = MMain::ConexionBDEmpresa();
  try {
    casefiles::PreparaEtiquetas(c, Tini->text().trimmed().toInt(), Tfin->text().trimmed().toInt(), Fini->Value(),
                                FFin->Value(), txtNumEti->text().trimmed().toInt());
    QString aviso;
    casefiles::AjustaEtiquetas(c, &aviso);
    if (!aviso.isEmpty()) ModMsgBox::MuestraMensaje(aviso, 48);
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
    return false;
  }
  if (pantalla) Desactiva = false;
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  const bool hecho = MICrystal::ImprimeInforme(ModExpe::TablaImpSobre(), c, QStringLiteral("lEetiqexpSql.rpt"),
                                               pantalla, this, {}, false, {}, {}, {}, 1);
  PonDefectos();
  return hecho;
}

bool FrmExpEti::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && (o == Tini || o == Tfin || o == txtNumEti)) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void FrmExpEti::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

FrmExpEti* FrmExpEti::Abre() {
  static QPointer<FrmExpEti> ventana;
  return Mutilidades::VentanaUnica(ventana, nullptr);
}

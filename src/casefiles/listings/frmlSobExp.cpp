#include "casefiles/listings/frmlSobExp.h"

#include "casefiles/listings/frmlSobExpLogica.h"
#include "collections/Frmeditor.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ComunF12.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
namespace sobres = casefiles::sobres;
const char* const kCian = "background-color: rgb(192, 255, 255);";
const char* const kBlanco = "background-color: white;";

QPointer<frmlSobExp>& instancia() {
  static QPointer<frmlSobExp> v;
  return v;
}

TnControl::txtNum* numero(QWidget* padre, const char* nombre) {
  auto* t = new TnControl::txtNum(padre);
  t->setObjectName(nombre);
  t->setEnteros(9);
  t->setDecimales(0);
  t->setNegativos(false);
  t->setMaxLength(9);
  t->setAlignment(Qt::AlignRight);
  return t;
}

TnControl::TnBoton* boton(QWidget* padre, const char* nombre, const char* texto, const char* ayuda) {
  auto* b = new TnControl::TnBoton(padre);
  b->setObjectName(nombre);
  b->setText(u(texto));
  if (ayuda) b->setToolTip(u(ayuda));
  b->setAutoDefault(false);
  return b;
}

std::int32_t valor(const TnControl::txtNum* t) { return std::int32_t(t->Value()); }

}  // namespace

frmlSobExp::frmlSobExp(QWidget* parent) : QDialog(parent) {
  setObjectName("frmlSobExp");
  setWindowTitle(u("Impresión de Sobres de Expedientes."));
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel(u("Impresión Sobres Expedientes"), this);
  titulo->setObjectName("Lblcabe");
  titulo->setStyleSheet("font-weight: bold;");
  v->addWidget(titulo);

  auto* rango = new QGroupBox(u(" Datos Listado: "), this);
  rango->setObjectName("Frame1");
  auto* g = new QGridLayout(rango);
  txtSec0 = numero(rango, "txtSec_0");
  txtSec1 = numero(rango, "txtSec_1");
  g->addWidget(new QLabel(u("Expediente Inicial..."), rango), 0, 0);
  g->addWidget(txtSec0, 0, 1);
  g->addWidget(new QLabel(u("Expediente Final....."), rango), 1, 0);
  g->addWidget(txtSec1, 1, 1);
  chkImpr = new TnControl::TnCheck(rango);
  chkImpr->setObjectName("chkImpr");
  chkImpr->setText(u("Imprimir &despues de grabar Expediente"));
  chkImpPla = new TnControl::TnCheck(rango);
  chkImpPla->setObjectName("chkImpPla");
  chkImpPla->setText(u("Imprimir S&obre Plantilla"));
  g->addWidget(chkImpr, 2, 0, 1, 2);
  g->addWidget(chkImpPla, 3, 0, 1, 2);
  v->addWidget(rango);

  pctPla = new QFrame(this);
  pctPla->setObjectName("pctPla");
  auto* p = new QGridLayout(pctPla);
  p->setContentsMargins(0, 0, 0, 0);
  lblNombre = new QLabel(u("Nombre Plantilla: Sobre**.Pla"), pctPla);
  lblNombre->setObjectName("lblNombre");
  txtPlantilla = new TnControl::txtLetras(pctPla);
  txtPlantilla->setObjectName("txtPlantilla");
  txtPlantilla->setReadOnly(true);
  archPlan = new QListWidget(pctPla);
  archPlan->setObjectName("archPlan");
  archPlan->setMinimumHeight(110);
  archPlan->installEventFilter(this);
  cmdAbrEditor = boton(pctPla, "cmdAbrEditor", "Abrir &Editor", nullptr);
  p->addWidget(lblNombre, 0, 0, 1, 2);
  p->addWidget(txtPlantilla, 1, 0, 1, 2);
  p->addWidget(archPlan, 2, 0);
  p->addWidget(cmdAbrEditor, 2, 1, Qt::AlignTop);
  v->addWidget(pctPla);

  auto* b = new QHBoxLayout;
  Cmdaceptar = boton(this, "Cmdaceptar", "&Pantalla", "Comenzar el listado");
  cmdImprimir = boton(this, "cmdImprimir", "&Impresora", "Listar etiquetas");
  CmdSalir = boton(this, "CmdSalir", "&Salir", "Salir de la pantalla");
  b->addStretch();
  for (auto* x : {Cmdaceptar, cmdImprimir, CmdSalir}) b->addWidget(x);
  v->addLayout(b);

  // The notes panel lies over the window's top left corner while it waits.
  pctNot = new QFrame(this);
  pctNot->setObjectName("pctNot");
  pctNot->setFrameShape(QFrame::Box);
  pctNot->setAutoFillBackground(true);
  auto* n = new QGridLayout(pctNot);
  n->addWidget(new QLabel(u("Notas "), pctNot), 0, 0);
  txtNotas = new QLineEdit(pctNot);
  txtNotas->setObjectName("txtNotas");
  txtNotas->installEventFilter(this);
  n->addWidget(txtNotas, 0, 1);
  n->addWidget(new QLabel(u("[Enter] Imprimir. [Esc] Salir sin imprimir."), pctNot), 1, 0, 1, 2);
  pctNot->hide();

  connect(chkImpr, &QCheckBox::toggled, this, [this](bool marcado) {
    if (!cargando_) sobres::GrabaAjuste(Configuracion::Clave::ImpSobre, marcado ? "1" : "0");
  });
  connect(chkImpPla, &QCheckBox::toggled, this, [this](bool marcado) {
    if (cargando_) return;
    pctPla->setEnabled(true);
    lblNombre->setVisible(marcado);
    ponPatron(marcado);
    if (archPlan->isVisible()) archPlan->setFocus();
    sobres::GrabaAjuste(Configuracion::Clave::ImpPla, marcado ? "1" : "0");
  });
  connect(archPlan, &QListWidget::itemDoubleClicked, this, [this] { TomaEntrada(); });
  connect(cmdAbrEditor, &QPushButton::clicked, this, [this] { AbreEditor(); });
  connect(Cmdaceptar, &QPushButton::clicked, this, [this] { Imprimir(true); });
  connect(cmdImprimir, &QPushButton::clicked, this, [this] { Imprimir(false); });
  connect(CmdSalir, &QPushButton::clicked, this, &QDialog::close);

  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  ComunF12::CentraFormularioMDI(this);
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
  Carga();
}

void frmlSobExp::ponPatron(bool plantillas) {
  archPlan->clear();
  archPlan->addItems(plantillas ? sobres::Plantillas() : sobres::Informes());
  archPlan->setCurrentRow(-1);
}

void frmlSobExp::seleccionaPlantillaGuardada() {
  QStringList lista;
  for (int i = 0; i < archPlan->count(); ++i) lista << archPlan->item(i)->text();
  const int i = sobres::EntradaGuardada(lista, sobres::Ajuste(Configuracion::Clave::NPlaSobre));
  if (i < 0) return;
  txtPlantilla->setText(paths::join(MMain::RutaPrograma, lista[i].trimmed()));
  // The whole path, its file name at the end included.
  ui::AnchoParaTexto(txtPlantilla, txtPlantilla->text());
  archPlan->setCurrentRow(i);
}

void frmlSobExp::Carga() {
  cargando_ = true;
  txtNotas->clear();
  pctNot->hide();
  chkImpr->setChecked(sobres::Ajuste(Configuracion::Clave::ImpSobre).trimmed().toDouble() == 1);
  const bool plantillas = sobres::Ajuste(Configuracion::Clave::ImpPla).trimmed().toDouble() == 1;
  chkImpPla->setChecked(plantillas);
  lblNombre->setVisible(plantillas);
  ponPatron(plantillas);
  cmdAbrEditor->setEnabled(plantillas);
  seleccionaPlantillaGuardada();
  cargando_ = false;
}

void frmlSobExp::Activa() {
  std::int32_t desde = 0, hasta = 0;
  if (!sobres::RangoDeTag(Tag, desde, hasta)) return;
  txtSec0->setValue(desde);
  txtSec1->setValue(hasta);
}

bool frmlSobExp::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Activa();
  return QDialog::event(e);
}

void frmlSobExp::TomaEntrada() {
  QListWidgetItem* it = archPlan->currentItem();
  if (!it) return;
  txtPlantilla->setText(paths::join(MMain::RutaPrograma, it->text().trimmed()));
  sobres::GrabaAjuste(Configuracion::Clave::NPlaSobre, it->text());
  focusNextChild();
}

void frmlSobExp::Imprimir(bool pantalla) {
  const std::int32_t desde = valor(txtSec0), hasta = valor(txtSec1);
  if (desde > hasta) {
    seam::message(u("El expediente de inicio no puede ser mayor que el expediente de fin"), 16, MMain::TituloAplicacion);
    return;
  }
  txtSec0->setFocus();
  if (chkImpPla->isChecked()) {
    ImpresionSobrePla(desde, hasta, txtPlantilla->text(), pantalla);
  } else {
    QListWidgetItem* it = archPlan->currentItem();
    ImpresionSobre(desde, hasta, it && it->isSelected() ? it->text() : QString(), pantalla, true);
  }
  Carga();
}

bool frmlSobExp::ImpresionSobrePla(std::int32_t desde, std::int32_t hasta, const QString& plantilla,
                                   bool pantalla) {
  return sobres::ImpresionSobrePla(desde, hasta, plantilla, pantalla);
}

void frmlSobExp::ImpresionSobre(std::int32_t desde, std::int32_t hasta, const QString& informe, bool pantalla,
                                bool imprimirYa) {
  if (imprimirYa) {
    ImprimeSobre(desde, hasta, informe, pantalla, QString());
    return;
  }
  pctNot->move(0, 0);
  pctNot->resize(std::max(width(), pctNot->sizeHint().width()), pctNot->sizeHint().height());
  pctNot->show();
  pctNot->raise();
  txtSec0->setValue(desde);
  txtSec1->setValue(hasta);
  informeEspera_ = informe;
  pantallaEspera_ = pantalla;
  Tag = QStringLiteral("NO");
  txtNotas->setFocus();
}

bool frmlSobExp::ImprimeSobre(std::int32_t desde, std::int32_t hasta, const QString& informe, bool pantalla,
                              const QString& nota) {
  return sobres::ImprimeSobre(desde, hasta, informe, pantalla, nota, this);
}

void frmlSobExp::ImprimeConNotas() {
  ImprimeSobre(valor(txtSec0), valor(txtSec1), informeEspera_, pantallaEspera_, txtNotas->text());
  close();
}

QString frmlSobExp::FicheroEditor() const {
  if (archPlan->count() == 0) return {};
  QListWidgetItem* it = archPlan->currentItem();
  if (!it || !it->isSelected()) return paths::join(MMain::RutaPrograma, sobres::NombrePlantillaNueva(archPlan->count()));
  return paths::join(MMain::RutaPrograma, it->text().trimmed());
}

void frmlSobExp::AbreEditor() {
  Frmeditor editor(this);
  editor.Apli = QStringLiteral("F");
  const QString fichero = FicheroEditor();
  if (!fichero.isEmpty()) editor.CargaFichero(fichero);
  // The fields a template may take: layout B's columns.
  try {
    auto rs = MMain::ConexionBDEmpresa().query(sobres::SqlDatosSobre(0, 0, true));
    editor.CargaCampos(*rs);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
  }
  Desactiva = false;
  editor.exec();
  Desactiva = true;
  const bool plantillas = chkImpPla->isChecked();
  ponPatron(plantillas);
}

bool frmlSobExp::eventFilter(QObject* o, QEvent* e) {
  if (o == archPlan) {
    if (e->type() == QEvent::FocusIn) {
      archPlan->setStyleSheet(kCian);
      if (!archPlan->currentItem() && archPlan->count() > 0) archPlan->setCurrentRow(0);
    } else if (e->type() == QEvent::FocusOut) {
      archPlan->setStyleSheet(kBlanco);
    } else if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        TomaEntrada();
        return true;
      }
    }
  } else if (o == txtNotas) {
    if (e->type() == QEvent::FocusIn) txtNotas->setStyleSheet(kCian);
    else if (e->type() == QEvent::FocusOut) txtNotas->setStyleSheet(kBlanco);
    else if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_PageDown) {
        ImprimeConNotas();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmlSobExp::keyPressEvent(QKeyEvent* e) {
  // The window does not act on Esc (the notes panel's hint names it; the
  // window stays as it is).
  if (e->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(e);
}

frmlSobExp* frmlSobExp::Abre(const QString& tag) {
  frmlSobExp* w = Mutilidades::VentanaUnica(instancia(), nullptr);
  w->Tag = tag;
  w->Activa();
  return w;
}

frmlSobExp* frmlSobExp::Instancia() { return instancia(); }

#include "casefiles/lines/frmInsConceptos.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Formularios.h"
#include "ui/grid/TnGrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace casefiles {

namespace {

using ui::grid::Columna;

ui::grid::ColumnaGrid oculta(const char* campo) {
  ui::grid::ColumnaGrid c = Columna(campo, "", 0);
  c.visible = false;
  return c;
}

}  // namespace

frmInsConceptos::frmInsConceptos(const QString& tabla, QWidget* parent)
    : QDialog(parent), l_(tabla, MMain::ConexionBDEmpresa()) {
  setObjectName(QStringLiteral("frmInsConceptos"));
  setWindowTitle(frmInsConceptosLogica::Caption());
  setModal(true);
  auto* v = new QVBoxLayout(this);
  Label1 = new QLabel(frmInsConceptosLogica::Etiqueta(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setStyleSheet(QStringLiteral("color: rgb(0,0,192); font-weight: bold"));
  v->addWidget(Label1);
  Gexp = new ui::grid::TnGrid(this);
  Gexp->setObjectName(QStringLiteral("Gexp"));
  Gexp->setConexion(&MMain::ConexionBDEmpresa());
  Gexp->setFilterBar(false);
  ui::grid::ColumnaGrid marca = Columna("Marca", "Traspasar", 70);
  marca.valores = {{QStringLiteral("1"), QStringLiteral("Sí")},     {QStringLiteral("-1"), QStringLiteral("Sí")},
                   {QStringLiteral("true"), QStringLiteral("Sí")},  {QStringLiteral("0"), QStringLiteral("No")},
                   {QStringLiteral("false"), QStringLiteral("No")}};
  marca.alineacion = Qt::AlignCenter;
  Gexp->setColumnas({oculta("Exp"), oculta("lin"), Columna("Fec", "Fecha", 70, "dd/mm/yy"), Columna("Cod", "Con", 45, "###0"),
                     Columna("Des", "Descripción del Concepto", 300), Columna("Imp", "Importe", 80, "#,##0.00"),
                     Columna("Iva", "IVA", 45, "#0.#"), Columna("Tasa", "Tasas", 80, "#,##0.00"),
                     Columna("Emp", "Emp", 45, "###0"), Columna("Ret", "Ret", 35), marca});
  // Every column whole beside the row header and the scroll bar, at the
  // font in use: the window is as wide as its columns.
  Gexp->setMinimumWidth(Gexp->AnchoParaColumnas(Gexp->AnchoDicho()));
  v->addWidget(Gexp, 1);
  auto* b = new QHBoxLayout;
  b->addStretch();
  Cmdaceptar = ui::formularios::Boton(this, "Cmdaceptar", QStringLiteral("&Traspasar"), 1);
  Cmdaceptar->setToolTip(QStringLiteral("Grabar la gestión actual"));
  Cmdsalir = ui::formularios::Boton(this, "Cmdsalir", QStringLiteral("&Salir"), 2);
  Cmdsalir->setToolTip(QStringLiteral("Cancelar la operación actual"));
  b->addWidget(Cmdaceptar);
  b->addWidget(Cmdsalir);
  v->addLayout(b);
  resize(860, 380);

  connect(Cmdaceptar, &QPushButton::clicked, this, [this] {
    l_.Traspasar();
    hide();
  });
  connect(Cmdsalir, &QPushButton::clicked, this, [this] {
    l_.Salir();
    hide();
  });
  connect(Gexp, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) { l_.setActual(fila); });
  connect(Gexp, &ui::grid::TnGrid::DobleClick, this, [this] { Alterna(); });
  connect(Gexp, &ui::grid::TnGrid::TeclaEnter, this, [this] { Alterna(); });
  connect(Gexp, &ui::grid::TnGrid::KeyDown, this, [this](int&, int) {
    // After any key the grid keeps the focus.
    QMetaObject::invokeMethod(this, [this] { Gexp->setFocus(); }, Qt::QueuedConnection);
  });

  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  CargaConceptos();
}

QString frmInsConceptos::Abre(const QString& tabla) {
  frmInsConceptos f(tabla, ui::formularios::Principal());
  f.exec();
  return f.Tag();
}

void frmInsConceptos::CargaConceptos() {
  try {
    l_.CargaConceptos();
    const int fila = l_.Actual();
    Gexp->Abrir(l_.Sentencia());
    l_.setActual(fila);
  } catch (const db::Error&) {
    // A work table that cannot be read lists nothing; the opener reads it again.
    l_.setActual(-1);
    return;
  }
  if (l_.Actual() >= 0) Gexp->setRow(l_.Actual());
}

void frmInsConceptos::Alterna() {
  if (Gexp->Row() >= 0) l_.setActual(Gexp->Row());
  if (l_.Actual() < 0) return;
  l_.Alterna();
  const int fila = l_.Actual();
  Gexp->Refrescar();
  if (fila >= 0) Gexp->setRow(fila);
  l_.setActual(fila);
  Gexp->setFocus();
}

void frmInsConceptos::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    e->accept();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    l_.Salir();
    hide();
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmInsConceptos::closeEvent(QCloseEvent* e) {
  // Closed by its frame: as "&Salir", nothing is written.
  l_.Salir();
  QDialog::closeEvent(e);
}

void frmInsConceptos::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (centrada_) return;
  centrada_ = true;
  TorRCom::CentraFormulario(this, ui::formularios::Principal());
  Gexp->setFocus();
}

}  // namespace casefiles

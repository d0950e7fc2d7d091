#include "maintenance/frmDepuraNif.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "maintenance/PurgaNifLista.h"
#include "maintenance/UsosNif.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/TnGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

frmDepuraNif::frmDepuraNif(QWidget* parent) : QDialog(parent) {
  setObjectName("frmDepuraNif");
  setWindowTitle(QString::fromUtf8("Depuración de direcciones"));
  auto* v = new QVBoxLayout(this);
  auto* tool = new QToolBar(this);
  tool->setObjectName("TnTool1");
  Filtro = tool->addAction(QStringLiteral("Filtro"));
  Marcar = tool->addAction(QStringLiteral("Marcar       "));
  Marcar->setToolTip(QStringLiteral("Macar el N.I.F. como Baja"));
  Desmarcar = tool->addAction(QStringLiteral("Desmarcar"));
  Desmarcar->setToolTip(QStringLiteral("Marca el N.I.F. como Alta"));
  Salir = tool->addAction(QStringLiteral("Salir"));
  v->addWidget(tool);
  auto* fila = new QHBoxLayout;
  fila->addWidget(new QLabel(QStringLiteral("Filtro:"), this));
  cmbFil = new QComboBox(this);
  cmbFil->setObjectName("cmbFil");
  cmbFil->addItems({"TODAS", "SOLO VISIBLES", "SOLO OCULTAS"});
  fila->addWidget(cmbFil);
  fila->addStretch(1);
  v->addLayout(fila);
  GNif = new ui::grid::TnGrid(this);
  GNif->setObjectName("GNif");
  GNif->setColumnas({ui::grid::Columna("dir_nif", "N.I.F.", 90), ui::grid::Columna("dir_ndir", "NDir", 40),
                     ui::grid::Columna("Pais", "Pais", 40), ui::grid::Columna("Nom", "Nombre", 240),
                     ui::grid::Columna("dir_raz", "Razon Social", 220), ui::grid::Columna("BAJA", "Ocultas", 55)});
  GNif->setFilterBar(false);
  v->addWidget(GNif, 1);
  TnAyu = new QLabel(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);
  connect(cmbFil, &QComboBox::currentIndexChanged, this, [this] {
    CargarLista();
    if (GNif->isEnabled() && GNif->isVisible()) GNif->setFocus();
  });
  connect(Marcar, &QAction::triggered, this, [this] { MarcarBaja(true); });
  connect(Desmarcar, &QAction::triggered, this, [this] { MarcarBaja(false); });
  connect(Filtro, &QAction::triggered, this, [this] { GNif->ActivarFiltro(); });
  connect(Salir, &QAction::triggered, this, &frmDepuraNif::Sale);
  connect(GNif, &ui::grid::TnGrid::FilterChange, this, [this] { GNif->FiltrarGrid(); });
  auto alterna = [this] {
    if (GNif->Row() >= 0) MarcarBaja(GNif->valor("BAJA").toInt() != 1);
  };
  connect(GNif, &ui::grid::TnGrid::DobleClick, this, alterna);
  connect(GNif, &ui::grid::TnGrid::KeyDown, this, [this, alterna](int& tecla, int) {
    if (tecla == Qt::Key_Space && !GNif->EnBarraFiltro()) {
      alterna();
      tecla = 0;
    } else if (tecla == Qt::Key_F3) {
      GNif->ActivarFiltro();
      tecla = 0;
    }
  });
  connect(GNif, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    TnAyu->setText(QStringLiteral("Para Marcar/Desmarcar el Apunte -> [ Doble Clik ] o [Barra Espaciadora ]."));
  });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  resize(900, 560);
  CargarLista();
}

db::Connection& frmDepuraNif::rakoval() {
  return db::pooled(PurgaNif::CadenaCatalogo(MMain::ConexionEmpresa, "Rakoval"));
}

void frmDepuraNif::CargarLista() {
  try {
    GNif->setConexion(&rakoval());
    GNif->Abrir(PurgaNif::SentenciaDepura(cmbFil->currentIndex()));
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, GNif->RecordSource());
    return;
  }
  const bool hay = GNif->filas() > 0;
  Marcar->setEnabled(hay);
  Desmarcar->setEnabled(hay);
  Filtro->setEnabled(hay);
}

void frmDepuraNif::MarcarBaja(bool marca) {
  if (GNif->Row() < 0 || (GNif->valor("BAJA").toInt() == 1) == marca) return;
  const QString nif = GNif->valor("dir_nif").toString();
  try {
    PurgaNif::EscribeBajaPais(rakoval(), nif, std::int32_t(GNif->valor("dir_ndir").toLongLong()), GNif->valor("Pais"),
                              marca);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
    return;
  }
  CargarLista();
  QStringList valores;
  auto* m = GNif->modelo();
  for (int r = 0; r < GNif->filas(); ++r) valores << m->data(m->index(r, 0), Qt::EditRole).toString();
  const int fila = PurgaNif::FilaNoMenor(valores, nif);
  if (fila >= 0) GNif->setRow(fila);
}

void frmDepuraNif::QuitarFiltro() {
  GNif->LimpiarFiltro();
  CargarLista();
  GNif->setFocus();
}

void frmDepuraNif::Sale() {
  if (GNif->FilterBar()) {
    GNif->setFilterBar(false);
    QuitarFiltro();
    return;
  }
  reject();
}

void frmDepuraNif::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Sale();
    return;
  }
  if (e->key() == Qt::Key_F3) {
    GNif->ActivarFiltro();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmDepuraNif::Abre() {
  frmDepuraNif f;
  f.exec();
}

#include "collections/bancos/frmRecAgr.h"

#include "collections/bancos/FrmBanEmpLogica.h"
#include "collections/bancos/FrmRecAgrLogica.h"
#include "foundation/Estado.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/GridModelo.h"
#include "ui/grid/TnGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace collections {

frmRecAgr::frmRecAgr(QWidget* parent) : QDialog(parent) {
  setObjectName("frmRecAgr");
  setWindowTitle(QStringLiteral("Desglose de Recibos"));
  resize(520, 400);
  auto* v = new QVBoxLayout(this);
  cliente_ = new QLabel(this);
  cliente_->setObjectName("lblCliente");
  QFont f = cliente_->font();
  f.setBold(true);
  cliente_->setFont(f);
  v->addWidget(cliente_);
  grid_ = new ui::grid::TnGrid(this);
  grid_->setObjectName("Gsop");
  grid_->setConexion(&MMain::ConexionBDEmpresa());
  auto columnas = Columnas({{"Fac_Cod", "Duderea"}, {"Fac_Fec", "Fecha"}, {"Entregas", "Entregas"}, {"Fac_Tot", "Total"}});
  columnas[2].decimales = 2;
  columnas[3].decimales = 2;
  grid_->setColumnas(columnas);
  v->addWidget(grid_, 1);
  auto* pie = new QHBoxLayout;
  eliminar_ = new QPushButton(QStringLiteral("Quitar del recibo"), this);
  eliminar_->setObjectName("cmdEliminar");
  pie->addWidget(eliminar_);
  pie->addStretch();
  pie->addWidget(new QLabel(QStringLiteral("Total"), this));
  tot_ = new QLineEdit(this);
  tot_->setObjectName("Ttot");
  tot_->setReadOnly(true);
  tot_->setAlignment(Qt::AlignRight);
  pie->addWidget(tot_);
  auto* salir = new QPushButton(QStringLiteral("Salir"), this);
  salir->setObjectName("Cmdsalir");
  pie->addWidget(salir);
  v->addLayout(pie);
  connect(eliminar_, &QPushButton::clicked, this, &frmRecAgr::Eliminar);
  connect(salir, &QPushButton::clicked, this, &QDialog::reject);
  connect(grid_, &ui::grid::TnGrid::KeyDown, this, [this](int& tecla, int) {
    if (tecla == Qt::Key_Delete && eliminar_->isEnabled()) {
      tecla = 0;
      Eliminar();
    }
  });
  Comun05::PintaFormulario(this, QStringLiteral("G"));
}

void frmRecAgr::CargaZerorivu() {
  FrmRecAgrLogica l(CodCli, NumLin, PorAgente);
  grid_->setParametros(l.Parametros());
  grid_->Abrir(l.Sentencia());
  tot_->setText(QLocale().toString(l.Total(), 'f', 2));
  eliminar_->setEnabled(grid_->filas() > 1);
}

void frmRecAgr::Eliminar() {
  if (grid_->Row() < 0) return;
  FrmRecAgrLogica l(CodCli, NumLin, PorAgente);
  if (l.QuitaRecibo(grid_->valor(QStringLiteral("Serie")).toString(), grid_->valor(QStringLiteral("Ejer")).toInt(),
                    grid_->valor(QStringLiteral("Fac_cod")).toInt()))
    CargaZerorivu();
  grid_->setFocus();
}

}  // namespace collections

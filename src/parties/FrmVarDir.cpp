#include "parties/FrmVarDir.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ui/grid/TnGrid.h"
#include "ui/dialogs/Comun05.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties {

FrmVarDir::FrmVarDir(const QString& nif, QWidget* parent) : QDialog(parent) {
  setObjectName("FrmVarDir");
  setWindowTitle(QStringLiteral("Elección de dirección"));
  resize(620, 360);
  auto* v = new QVBoxLayout(this);
  lblnom_ = new QLabel(QStringLiteral(" "), this);
  lblnom_->setObjectName("Lblnom");
  v->addWidget(lblnom_);
  lista_ = new ui::grid::TnGrid(this);
  lista_->setObjectName("tdbDir");
  v->addWidget(lista_, 1);
  auto* h = new QHBoxLayout;
  auto* cop = new QPushButton(QStringLiteral("&Copiar"), this);
  cop->setObjectName("Cmdcop");
  auto* sal = new QPushButton(QStringLiteral("&Cancelar"), this);
  sal->setObjectName("Cmdsal");
  h->addStretch();
  h->addWidget(cop);
  h->addWidget(sal);
  v->addLayout(h);
  connect(cop, &QPushButton::clicked, this, &FrmVarDir::Copiar);
  connect(sal, &QPushButton::clicked, this, &FrmVarDir::Cancelar);
  connect(lista_, &ui::grid::TnGrid::DobleClick, this, &FrmVarDir::Copiar);
  connect(lista_, &ui::grid::TnGrid::TeclaEnter, this, &FrmVarDir::Copiar);
  lista_->setCadena(MMain::ConexionEmpresas);
  lista_->setColumnas({{"Dir_ndir", "Dir_Ndir", 60, Qt::AlignRight},
                       {"dir_nif", "N.I.F.", 100},
                       {"Dir_dom", "Domicilio", 200},
                       {"Dir_pob", "Población", 120},
                       {"Dir_pro", "Provincia", 120}});
  // The grid runs the statement as text: the tax number goes in quoted.
  lista_->Abrir("SELECT Dir_NDir,Dir_Nif," + ComunF::NombreCompletoSql(QStringLiteral("dir_Nom"), QStringLiteral("DirCon")) +
                ",Dir_dom,Dir_pob,Dir_pro FROM Rakoval.dbo.DirCon DirCon WHERE Dir_Nif = " + db::quote(nif) +
                " ORDER BY Dir_NDir");
  lista_->PrepararGrid(0, false, 0, false);
  lista_->setRow(0);
  lblnom_->setText(" " + (lista_->filas() > 0 ? TorRCom::TextoNoNulo(lista_->valor(QStringLiteral("dir_Nom"))) : QString()));
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

QString FrmVarDir::Nombre() const { return lblnom_->text(); }

void FrmVarDir::Copiar() {
  // Nothing on an empty list.
  Tag = lista_->Row() >= 0 && lista_->filas() > 0 ? TorRCom::TextoNoNulo(lista_->valor(QStringLiteral("Dir_NDir")))
                                                  : QString();
  accept();
}

void FrmVarDir::Cancelar() {
  Tag.clear();
  QDialog::reject();
}

}  // namespace parties

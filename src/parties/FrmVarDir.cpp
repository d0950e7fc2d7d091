#include "parties/FrmVarDir.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "parties/Consultas.h"
#include "parties/ListaDatos.h"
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
  lista_ = new ListaDatos(this);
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
  connect(lista_, &ListaDatos::Elegida, this, &FrmVarDir::Copiar);
  auto rs = Consulta(MMain::ConexionEmpresas,
                     "SELECT Dir_NDir,Dir_Nif," + ComunF::NombreCompletoSql(QStringLiteral("dir_Nom"), QStringLiteral("DirCon")) +
                         ",Dir_dom,Dir_pob,Dir_pro FROM Rakoval.dbo.DirCon DirCon WHERE Dir_Nif = ? ORDER BY Dir_NDir",
                     {nif});
  lista_->Carga(*rs, {"Dir_Ndir", "N.I.F.", "Nombre", "Domicilio", "Población", "Provincia"});
  lista_->setColumnHidden(2, true);
  lblnom_->setText(" " + lista_->valor("dir_Nom", 0));
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

QString FrmVarDir::Nombre() const { return lblnom_->text(); }

void FrmVarDir::Copiar() {
  Tag = lista_->valor("Dir_NDir");  // empty on an empty list
  accept();
}

void FrmVarDir::Cancelar() {
  Tag.clear();
  QDialog::reject();
}

}  // namespace parties

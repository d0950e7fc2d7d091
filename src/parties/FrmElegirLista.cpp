#include "parties/FrmElegirLista.h"

#include "parties/ListaDatos.h"
#include "ui/dialogs/Comun05.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties {

FrmElegirLista::FrmElegirLista(const PeticionElegir& p, QWidget* parent) : QDialog(parent) {
  setObjectName("FElegir");
  setWindowTitle(p.titulo);
  resize(640, 420);
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel(p.titulo, this);
  cab->setObjectName("Cabecera");
  v->addWidget(cab);
  if (!p.texto.isEmpty()) v->addWidget(new QLabel(p.texto, this));
  lista_ = new ListaDatos(this);
  lista_->setObjectName("Grid");
  v->addWidget(lista_);
  auto* b = new QPushButton(QStringLiteral("&Aceptar"), this);
  b->setObjectName("cmdAceptar");
  v->addWidget(b, 0, Qt::AlignRight);
  connect(b, &QPushButton::clicked, this, &FrmElegirLista::Elige);
  connect(lista_, &ListaDatos::Elegida, this, &FrmElegirLista::Elige);
  lista_->CargaSql(p.sql, p.cadena);
  const QStringList al = p.alineaciones.split(',');
  for (int c = 0; c < al.size() && c < lista_->modelo()->columnCount(); ++c)
    for (int f = 0; f < lista_->filas(); ++f)
      lista_->modelo()->item(f, c)->setTextAlignment(al[c].trimmed() == "D" ? Qt::AlignRight | Qt::AlignVCenter
                                                                             : Qt::AlignLeft | Qt::AlignVCenter);
  if (p.orden > 0) lista_->Ordena(p.orden - 1);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

void FrmElegirLista::Elige() {
  eleccion_ = lista_->valoresFila();
  accept();
}

QStringList FrmElegirLista::Abre(const PeticionElegir& p) {
  FrmElegirLista f(p, QApplication::activeWindow());
  f.exec();
  return f.result() == QDialog::Accepted ? f.Eleccion() : QStringList{};
}

}  // namespace parties

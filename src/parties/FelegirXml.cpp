#include "parties/FelegirXml.h"

#include "parties/LeeXmlAeat.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace parties {

FelegirXml::FelegirXml(const QString& tipo, QWidget* parent) : QDialog(parent), Tipo(tipo) {
  setObjectName("FelegirXml");
  setWindowTitle(QStringLiteral("Selección"));
  resize(520, 460);
  auto* v = new QVBoxLayout(this);
  lbltit_ = new QLabel(" SELECCION DE " + Tipo, this);
  lbltit_->setObjectName("Lbltit");
  v->addWidget(lbltit_);
  auto* h = new QHBoxLayout;
  auto* lblNom = new QLabel(QStringLiteral("Nombre........."), this);
  lblNom->setObjectName("LblNom");
  h->addWidget(lblNom);
  txtbus_ = new TnControl::txtLetras(this);
  txtbus_->setObjectName("Txtbus");
  txtbus_->setTeclaenter(false);
  h->addWidget(txtbus_, 1);
  v->addLayout(h);
  lista_ = new QTreeWidget(this);
  lista_->setObjectName("ListView1");
  lista_->setHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nombre")});
  lista_->setRootIsDecorated(false);
  lista_->setColumnWidth(0, 90);
  v->addWidget(lista_, 1);
  auto* b = new QHBoxLayout;
  auto* copiar = new QPushButton(QStringLiteral("Co&piar"), this);
  copiar->setObjectName("Cmdcopiar");
  auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
  cerrar->setObjectName("CmdCerrar");
  b->addStretch();
  b->addWidget(copiar);
  b->addWidget(cerrar);
  v->addLayout(b);
  connect(copiar, &QPushButton::clicked, this, &FelegirXml::Copiar);
  connect(cerrar, &QPushButton::clicked, this, &FelegirXml::Cerrar);
  connect(lista_, &QTreeWidget::itemDoubleClicked, this, &FelegirXml::Copiar);
  txtbus_->installEventFilter(this);
  lista_->installEventFilter(this);
  if (const auto* t = LeeXmlAeat::TablaDeTipo(Tipo))
    for (const auto& e : *t) lista_->addTopLevelItem(new QTreeWidgetItem({e.Clave, e.Nombre}));
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

QString FelegirXml::Elige(const QString& tipo) {
  FelegirXml f(tipo, QApplication::activeWindow());
  f.exec();
  return f.ValorDev;
}

QString FelegirXml::Titulo() const { return lbltit_->text(); }

int FelegirXml::Seleccionada() const {
  for (int i = 0; i < lista_->topLevelItemCount(); ++i)
    if (lista_->topLevelItem(i)->isSelected()) return i;
  return -1;
}

void FelegirXml::Copiar() {
  const int i = Seleccionada();
  if (i >= 0) ValorDev = lista_->topLevelItem(i)->text(0);
  accept();
}

void FelegirXml::Cerrar() {
  ValorDev.clear();
  QDialog::reject();
}

bool FelegirXml::Busca(const QString& texto) {
  QTreeWidgetItem* destino = nullptr;
  if (lista_->topLevelItemCount() > 0) {
    if (texto.isEmpty()) {
      destino = lista_->topLevelItem(0);
    } else {
      for (int i = 0; i < lista_->topLevelItemCount() && !destino; ++i) {
        QTreeWidgetItem* it = lista_->topLevelItem(i);
        if (it->text(1).left(texto.size()).toUpper() == texto.toUpper()) destino = it;
      }
    }
  }
  if (!destino) return false;
  lista_->clearSelection();
  destino->setSelected(true);
  lista_->setCurrentItem(destino);
  lista_->scrollToItem(destino);
  return true;
}

bool FelegirXml::TeclaBusqueda(QChar c) {
  if (c == '.') {
    txtbus_->setText(txtbus_->text() + c);
    return true;
  }
  const QString t = txtbus_->text().trimmed() + c;
  if (!Busca(t)) return false;
  txtbus_->setText(txtbus_->text() + c);
  return true;
}

void FelegirXml::Borrar() {
  txtbus_->backspace();
  Busca(txtbus_->text());
}

void FelegirXml::Suprimir() {
  txtbus_->del();
  Busca(txtbus_->text());
}

void FelegirXml::MueveSeleccion(bool abajo) {
  const int pos = Seleccionada() + 1;  // 1-based, 0 none
  int nueva = -1;
  if (abajo && pos < lista_->topLevelItemCount()) nueva = pos;       // the row after
  if (!abajo && pos >= 2) nueva = pos - 2;                            // the row before
  if (nueva < 0) return;
  lista_->clearSelection();
  lista_->topLevelItem(nueva)->setSelected(true);
  const QString nombre = lista_->topLevelItem(nueva)->text(1);
  txtbus_->setText(nombre);
  Busca(nombre);
  txtbus_->setCursorPosition(int(txtbus_->text().size()));
}

bool FelegirXml::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (o == lista_ && enter) {
    Copiar();
    return true;
  }
  if (o != txtbus_) return QDialog::eventFilter(o, e);
  if (enter) {
    Copiar();
    return true;
  }
  switch (k->key()) {
    case Qt::Key_Backspace:
      Borrar();
      return true;
    case Qt::Key_Delete:
      Suprimir();
      return true;
    case Qt::Key_Down:
      MueveSeleccion(true);
      return true;
    case Qt::Key_Up:
      MueveSeleccion(false);
      return true;
    default:
      break;
  }
  const QString t = k->text();
  if (t.size() == 1 && t.at(0).isPrint()) {
    TeclaBusqueda(t.at(0));
    return true;
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace parties

#include "invoicing/listings/frmTotConceEmp.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

frmTotConceEmp::frmTotConceEmp(const QString& tipo, QWidget* parent, const QDate& hoy)
    : VentanaListado(parent), logica_(tipo, hoy) {
  setObjectName("frmTotConceEmp");
  setWindowTitle("Listado Conceptos por Empleado");
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel("Listado Ventas por Empleado", this);
  titulo->setObjectName("Lbltit");
  v->addWidget(titulo);
  lblTipo = new QLabel(logica_.Titulo(), this);
  lblTipo->setObjectName("lblTipo");
  v->addWidget(lblTipo);
  auto* g = new QGridLayout;
  int fila = 0;
  auto par = [&](auto& campos, const char* nombre, const QString& e0, const QString& e1, const QString& a0,
                 const QString& a1, int largo) {
    const QString etiquetas[2] = {e0, e1};
    const QString ayudas[2] = {a0, a1};
    for (int i = 0; i < 2; ++i) {
      campos[i] = new std::remove_pointer_t<std::decay_t<decltype(campos[i])>>(this);
      campos[i]->setObjectName(QString("%1(%2)").arg(nombre).arg(i));
      if (!ayudas[i].isEmpty()) campos[i]->setToolTip(ayudas[i]);
      if (largo > 0) campos[i]->setMaxLength(largo);
      campos[i]->installEventFilter(this);
      g->addWidget(new QLabel(etiquetas[i], this), fila, 0);
      g->addWidget(campos[i], fila++, 1);
    }
  };
  par(txtEmp, "txtEmp", "Empleado Inicial ......", "Empleado Final .......", {}, {}, 0);
  par(Txtcli, "Txtcli", "Cliente Inicial............", "Cliente Final..............",
      QString::fromUtf8("Código Cliente Inicial. [Enter] -> Elegir"),
      QString::fromUtf8("Código Cliente Final. [Enter] -> Elegir"), 0);
  par(Txtcon, "Txtcon", "Concepto Inicial ........", "Concepto Final ..........",
      QString::fromUtf8("Cód.Concepto Inicial. [Enter] -> Elegir"),
      QString::fromUtf8("Cód. Concepto Final. [Enter] -> Elegir"), 4);
  par(Txtfec, "Txtfec", "Fecha Inicial ..............", "Fecha Final ...............", {}, {}, 0);
  lblEstado = new QLabel(logica_.RotuloEstado(), this);
  lblEstado->setObjectName("lblEstado");
  Cmbestado = new QComboBox(this);
  Cmbestado->setObjectName("Cmbestado");
  Cmbestado->setToolTip(logica_.AyudaEstado());
  Cmbestado->addItems(logica_.Estados());
  Cmbestado->installEventFilter(this);
  g->addWidget(lblEstado, fila, 0);
  g->addWidget(Cmbestado, fila++, 1);
  v->addLayout(g);
  TnAyu = new TnControl::TnMensa(this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);
  v->addLayout(FilaPantalla([this](bool pantalla) { Listar(pantalla); }, QStringLiteral("Hacer el listado "), {},
                            QStringLiteral("Salir del listado"), QStringLiteral("cmdImpresora")));
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void frmTotConceEmp::Muestra() {
  const auto& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    txtEmp[i]->setText(p.txtEmp[i]);
    Txtcli[i]->setText(p.Txtcli[i]);
    Txtcon[i]->setText(p.Txtcon[i]);
    Txtfec[i]->setValue(p.Txtfec[i]);
  }
  Cmbestado->setCurrentIndex(p.Cmbestado);
}

void frmTotConceEmp::Recoge() {
  auto& p = logica_.P();
  for (int i = 0; i < 2; ++i) {
    p.txtEmp[i] = txtEmp[i]->text();
    p.Txtcli[i] = Txtcli[i]->text();
    p.Txtcon[i] = Txtcon[i]->text();
    p.Txtfec[i] = Txtfec[i]->Value();
  }
  p.Cmbestado = std::max(0, Cmbestado->currentIndex());
}

void frmTotConceEmp::ponFoco() {
  const QString f = logica_.P().foco;
  if (f.isEmpty()) return;
  const int i = f.right(1).toInt();
  if (f.startsWith("Txtcli")) Txtcli[i]->setFocus();
  else if (f.startsWith("Txtcon")) Txtcon[i]->setFocus();
  else if (f.startsWith("txtEmp")) txtEmp[i]->setFocus();
  else if (f.startsWith("Txtfec")) Txtfec[i]->setFocus();
}

void frmTotConceEmp::Listar(bool preliminar) {
  Recoge();
  try {
    logica_.GeneraListado(preliminar, this);
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
  }
  Muestra();
  ponFoco();
}

bool frmTotConceEmp::eventFilter(QObject* o, QEvent* e) {
  if (o == Cmbestado && e->type() == QEvent::FocusIn) TnAyu->setText(Cmbestado->toolTip());
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == Cmbestado) {
        focusNextChild();
        return true;
      }
      int posicion = -1;
      for (int i = 0; i < 2; ++i) {
        if (o == Txtcli[i]) posicion = i;
        if (o == Txtcon[i]) posicion = i + 2;
        if (o == txtEmp[i]) posicion = i + 6;
      }
      if (posicion >= 0) {
        Recoge();
        const bool pasa = logica_.ValidaCampos(posicion, false);
        Muestra();
        if (!pasa) {
          ponFoco();
          return true;
        }
      }
    }
  }
  return VentanaListado::eventFilter(o, e);
}

frmTotConceEmp* frmTotConceEmp::Abre(const QString& tipo, QWidget* parent) {
  static QPointer<frmTotConceEmp> unica;
  if (unica && unica->Logica().Albaranes() != (tipo == QLatin1String("A"))) {
    unica->close();
    unica = nullptr;
  }
  if (!unica) {
    unica = new frmTotConceEmp(tipo, parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}

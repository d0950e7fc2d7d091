#include "invoicing/mailing/Frmeti.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

Frmeti* Frmeti::Abre(QWidget* parent) {
  static QPointer<Frmeti> unica;
  return Mutilidades::VentanaUnica(unica, parent);
}

Frmeti::Frmeti(QWidget* parent) : VentanaListado(parent) {
  setObjectName("Frmeti");
  setWindowTitle("Listado de etiquetas de clientes");
  auto* raiz = new QVBoxLayout(this);
  Shconte = new QWidget(this);
  Shconte->setObjectName("Shconte");
  auto* g = new QGridLayout(Shconte);
  auto linea = [&](QLineEdit*& t, const char* nombre, const char* rotulo, int fila, int col, int largo) {
    t = new QLineEdit(Shconte);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    g->addWidget(new QLabel(u(rotulo), Shconte), fila, col);
    g->addWidget(t, fila, col + 1);
  };
  linea(Txtcli0, "Txtcli0", "Cliente Inicial.....", 0, 0, 6);
  linea(Txtcli1, "Txtcli1", "Cliente Final......", 1, 0, 6);
  linea(txtSec0, "txtSec0", "Sección Inicial....", 0, 2, 4);
  linea(txtSec1, "txtSec1", "Sección Final......", 1, 2, 4);
  linea(txtClaImp, "txtClaImp", "Clave Impresión ....", 2, 0, 5);
  txtClaImp->setToolTip(u("Clave de Impresión. En blanco lista las zerorivu de todos los clientes"));
  for (QLineEdit* t : {Txtcli0, Txtcli1}) t->installEventFilter(this);
  fraTipo = new QGroupBox(Shconte);
  auto* ft = new QHBoxLayout(fraTipo);
  const char* tipos[] = {"&Todos", "&Clientes", "A&gentes"};
  for (int i = 0; i < 3; ++i) {
    optFiltro[i] = new QRadioButton(u(tipos[i]), fraTipo);
    optFiltro[i]->setObjectName(QString("optFiltro%1").arg(i));
    ft->addWidget(optFiltro[i]);
  }
  optFiltro[0]->setChecked(true);
  g->addWidget(fraTipo, 3, 0, 1, 4);
  ChkFacEmi = new QCheckBox("Etiquetas de clientes con zerorivu emitidas", Shconte);
  ChkFacEmi->setObjectName("ChkFacEmi");
  g->addWidget(ChkFacEmi, 4, 0, 1, 4);
  fraFechas = new QGroupBox(Shconte);
  auto* ff = new QHBoxLayout(fraFechas);
  txtFecI = new TnControl::txtFec(fraFechas);
  txtFecI->setObjectName("txtFecI");
  txtFecI->setToolTip(u("Fecha de duderea inical"));
  txtFecF = new TnControl::txtFec(fraFechas);
  txtFecF->setObjectName("txtFecF");
  txtFecF->setToolTip(u("Fecha de duderea final"));
  ff->addWidget(new QLabel("F. Inicial", fraFechas));
  ff->addWidget(txtFecI);
  ff->addWidget(new QLabel("F. Final", fraFechas));
  ff->addWidget(txtFecF);
  fraFechas->setEnabled(false);
  g->addWidget(fraFechas, 5, 0, 1, 4);
  auto caja = [&](QCheckBox*& c, const char* nombre, const char* rotulo, int fila, int col) {
    c = new QCheckBox(u(rotulo), Shconte);
    c->setObjectName(nombre);
    g->addWidget(c, fila, col, 1, 2);
  };
  caja(ChkDirCom, "ChkDirCom", "Dirección Envio", 6, 0);
  caja(Chksaca, "Chksaca", "Código Cliente", 6, 2);
  caja(chkSacaTel, "chkSacaTel", "Teléfono Cliente", 7, 0);
  caja(chkEtiRep, "chkEtiRep", "Etiquetas Repetidas.", 7, 2);
  fraRep = new QGroupBox(Shconte);
  auto* fr = new QHBoxLayout(fraRep);
  txtNEti = new QSpinBox(fraRep);
  txtNEti->setObjectName("txtNEti");
  txtNEti->setRange(1, 100);
  fr->addWidget(new QLabel(u("Nº Etiquetas......."), fraRep));
  fr->addWidget(txtNEti);
  fraRep->setEnabled(false);
  g->addWidget(fraRep, 8, 2, 1, 2);
  Txtfuente = new QSpinBox(Shconte);
  Txtfuente->setObjectName("Txtfuente");
  Txtfuente->setRange(0, 99);
  g->addWidget(new QLabel(u("Tamaño de la Fuente..."), Shconte), 8, 0);
  auto* fu = new QHBoxLayout;
  fu->addWidget(Txtfuente);
  fu->addWidget(new QLabel(u("(8 Mín. , 12 Max.)"), Shconte));
  g->addLayout(fu, 8, 1);
  Lstforma = new QListWidget(Shconte);
  Lstforma->setObjectName("Lstforma");
  Lstorden = new QListWidget(Shconte);
  Lstorden->setObjectName("Lstorden");
  Lstorden->addItems({"1 - Nom. y Apellidos", u("2 - Código Cliente")});
  for (QListWidget* l : {Lstforma, Lstorden}) {
    l->setMaximumHeight(70);
    l->installEventFilter(this);
  }
  g->addWidget(Lstforma, 9, 0, 1, 2);
  g->addWidget(new QLabel(u("Ordenación:"), Shconte), 10, 2);
  g->addWidget(Lstorden, 9, 2, 1, 2);
  raiz->addWidget(Shconte);
  Grid = listados::RejillaMarcas(this, "Grid", {u("Código"), "Nombre", "Marca"}, this);
  Grid->setColumnWidth(1, 300);
  Grid->hide();
  auto* b = new QHBoxLayout;
  CmdAceptar = Boton(b, "CmdAceptar", "&Pantalla", {}, [this] { Imprime(true); });
  cmdImp = Boton(b, "cmdImp", "&Impresora", {}, [this] { Imprime(false); });
  cmdSeleccionar = Boton(b, "cmdSeleccionar", "Se&leccionar", {}, [this] { Seleccionar(); });
  Cmdsalir = Boton(b, "Cmdsalir", "&Salir", {}, [this] { Salir(); });
  raiz->addLayout(b);

  connect(chkEtiRep, &QCheckBox::toggled, fraRep, &QWidget::setEnabled);
  connect(ChkFacEmi, &QCheckBox::toggled, this, [this](bool on) {
    fraFechas->setEnabled(on);
    fraTipo->setEnabled(!on);
  });
  connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { MarcaActual(); });
  connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    static const char* campos[] = {"CodCli", "NomCli", "Sel"};
    try {
      logica_.CargaSeleccion(u(campos[c]));
    } catch (const std::exception& e) {
      listados::ErrorBaseDatos(e);
    }
    MuestraSeleccion();
  });
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void Frmeti::Muestra() {
  const auto& p = logica_.P();
  Txtcli0->setText(p.cli0);
  Txtcli1->setText(p.cli1);
  txtSec0->setText(p.sec0);
  txtSec1->setText(p.sec1);
  txtClaImp->setText(p.claImp);
  optFiltro[std::clamp(p.filtro, 0, 2)]->setChecked(true);
  ChkFacEmi->setChecked(p.chkFacEmi);
  txtFecI->setValue(p.fecI);
  txtFecF->setValue(p.fecF);
  ChkDirCom->setChecked(p.chkDirCom);
  Chksaca->setChecked(p.chksaca);
  chkSacaTel->setChecked(p.chkSacaTel);
  chkEtiRep->setChecked(p.chkEtiRep);
  txtNEti->setValue(p.nEti);
  Txtfuente->setValue(p.fuente);
  Lstforma->clear();
  Lstforma->addItems(p.formatos);
  if (!p.formatos.isEmpty()) Lstforma->setCurrentRow(p.forma);
  CmdAceptar->setEnabled(!p.formatos.isEmpty());
  Lstorden->setCurrentRow(p.orden);
}

void Frmeti::Recoge() {
  auto& p = logica_.P();
  p.cli0 = Txtcli0->text();
  p.cli1 = Txtcli1->text();
  p.sec0 = txtSec0->text();
  p.sec1 = txtSec1->text();
  p.claImp = txtClaImp->text();
  for (int i = 0; i < 3; ++i)
    if (optFiltro[i]->isChecked()) p.filtro = i;
  p.chkFacEmi = ChkFacEmi->isChecked();
  p.fecI = txtFecI->Value();
  p.fecF = txtFecF->Value();
  p.chkDirCom = ChkDirCom->isChecked();
  p.chksaca = Chksaca->isChecked();
  p.chkSacaTel = chkSacaTel->isChecked();
  p.chkEtiRep = chkEtiRep->isChecked();
  p.nEti = txtNEti->value();
  p.fuente = Txtfuente->value();
  p.forma = std::max(0, Lstforma->currentRow());
  p.orden = std::max(0, Lstorden->currentRow());
}

void Frmeti::Imprime(bool preliminar) {
  Recoge();
  try {
    if (!logica_.FuenteValida()) {
      Txtfuente->setFocus();
      return;
    }
    logica_.ImprimeEtiquetas(preliminar, this);
  } catch (const std::exception& e) {
    listados::ErrorBaseDatos(e);
  }
  Muestra();
  Txtcli0->setFocus();
}

void Frmeti::Seleccionar() {
  if (logica_.Seleccionando()) {
    Grid->setFocus();
    return;
  }
  Recoge();
  try {
    logica_.AbreSeleccion();
  } catch (const std::exception& e) {
    listados::ErrorBaseDatos(e);
    return;
  }
  Grid->setGeometry(Shconte->geometry().adjusted(4, 4, -4, -4));
  Grid->show();
  Grid->raise();
  MuestraSeleccion();
  Grid->setFocus();
}

void Frmeti::Salir() {
  if (logica_.Seleccionando()) {
    logica_.CierraSeleccion();
    Grid->hide();
    Txtcli0->setFocus();
    return;
  }
  close();
}

void Frmeti::MuestraSeleccion() {
  const auto& f = logica_.Filas();
  listados::LlenaRejilla(Grid, int(f.size()), [&f](int i) {
    const auto& x = f[size_t(i)];
    return QStringList{QString::number(x.cod), x.nombre, QString::number(x.sel)};
  });
}

void Frmeti::MarcaActual() {
  listados::MarcaFilaActual(
      Grid, [this](std::int32_t codigo) { logica_.Marca(codigo); }, [this] { MuestraSeleccion(); });
}

bool Frmeti::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
    if (auto* l = qobject_cast<QListWidget*>(o))
      l->setStyleSheet(e->type() == QEvent::FocusIn ? "background-color:#C0FFFF" : "background-color:#FFFFFF");
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (o == Grid && enter) {
      MarcaActual();
      return true;
    }
    if (enter && (o == Txtcli0 || o == Txtcli1)) {
      auto* t = static_cast<QLineEdit*>(o);
      QString texto = t->text();
      if (!listados::ValidaCampo(listados::Campo::Cliente, texto)) {
        t->setText(texto);
        return true;
      }
      t->setText(texto);
      if (texto.isEmpty()) return true;
    }
  }
  return VentanaListado::eventFilter(o, e);
}

void Frmeti::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  VentanaListado::keyPressEvent(e);
}

void Frmeti::resizeEvent(QResizeEvent* e) {
  VentanaListado::resizeEvent(e);
  if (Grid && Grid->isVisible()) Grid->setGeometry(Shconte->geometry().adjusted(4, 4, -4, -4));
}

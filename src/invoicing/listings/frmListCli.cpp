#include "invoicing/listings/frmListCli.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

frmListCli::frmListCli(const QString& tipo, QWidget* parent) : VentanaListado(parent), logica_(tipo) {
  setObjectName("frmListCli");
  setWindowTitle(logica_.Caption());
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel(logica_.Titulo(), this);
  titulo->setObjectName("lblTit");
  v->addWidget(titulo);

  auto* arriba = new QHBoxLayout;
  auto* cajas = new QGroupBox(" Campos Disponibles ", this);
  auto* g = new QGridLayout(cajas);
  for (int i = 0; i < listados::kCajasCliente; ++i) {
    Chkcampo[i] = new QCheckBox(u(listados::CajasCliente[i].caption), cajas);
    Chkcampo[i]->setObjectName(QString("Chkcampo(%1)").arg(i));
    if (i >= 34) g->addWidget(Chkcampo[i], 13 + (i - 34) / 3, (i - 34) % 3);
    else g->addWidget(Chkcampo[i], i % 12, i / 12);
    connect(Chkcampo[i], &QCheckBox::toggled, this, [this, i](bool m) {
      if (mostrando_) return;
      Recoge();
      logica_.CambiaCampo(i, m);
      Muestra();
    });
  }
  g->addWidget(new QLabel(u("Campos solo válidos para exportación"), cajas), 12, 0, 1, 3);
  Chkcampo[0]->setEnabled(false);
  arriba->addWidget(cajas);

  auto* derecha = new QVBoxLayout;
  derecha->addWidget(new QLabel("Listado Ordenado Por:", this));
  Lstord = new QListWidget(this);
  Lstord->setObjectName("Lstord");
  for (const char* e : listados::OrdenesCliente) Lstord->addItem(u(e));
  derecha->addWidget(Lstord);
  auto* fp = new QHBoxLayout;
  fp->addWidget(new QLabel(u("Número de Posiciones."), this));
  Lblpos = new QLabel(this);
  Lblpos->setObjectName("Lblpos");
  fp->addWidget(Lblpos);
  derecha->addLayout(fp);
  lblAviso = new QLabel(u("Con más de 130 posiciones, Solo prodra exportar."), this);
  lblAviso->setObjectName("lblAviso");
  derecha->addWidget(lblAviso);
  arriba->addLayout(derecha);
  v->addLayout(arriba);

  auto* rangos = new QGroupBox(" Rangos Listado ", this);
  auto* r = new QGridLayout(rangos);
  auto campo = [&](TnControl::txtLetras*& t, const char* nombre, const char* etiqueta, int longitud, int fila, int col,
                   int columnas = 1) {
    t = new TnControl::txtLetras(rangos);
    t->setObjectName(nombre);
    t->setMaxLength(longitud);
    auto* l = new QLabel(u(etiqueta), rangos);
    r->addWidget(l, fila, col);
    r->addWidget(t, fila, col + 1, 1, columnas);
    return l;
  };
  campo(Txtcli1, "Txtcli1", "Cliente Inicial ........", 10, 0, 0);
  campo(Txtcli2, "Txtcli2", "Cliente Final .........", 10, 1, 0);
  colaborador_ << campo(Txttipo1, "Txttipo1", "Colaborador Inicial.", 8, 0, 2) << Txttipo1;
  colaborador_ << campo(Txttipo2, "Txttipo2", "Colaborador Final...", 8, 1, 2) << Txttipo2;
  campo(txtPro1, "txtPro1", "Provincia Inicial ........", 2, 2, 0);
  campo(txtPro2, "txtPro2", "Provincia Final .........", 2, 3, 0);
  campo(txtClaImp, "txtClaImp", "Clave Impresión ....", 5, 2, 2);
  // The heading's 30 letters whole: the box across the row.
  campo(Txtcab, "Txtcab", "Cabecera Listado: ", 30, 4, 0, 3);
  ui::AnchoParaTexto(Txtcab, QStringLiteral("LISTADO DEL FICHERO DE CLIENTES"));
  r->addWidget(new QLabel("Tipo", rangos), 3, 2);
  CmbTipo = new QComboBox(rangos);
  CmbTipo->setObjectName("CmbTipo");
  CmbTipo->addItems({"Todos", "Clientes", "Colaboradores"});
  r->addWidget(CmbTipo, 3, 3);
  r->addWidget(new QLabel("Incluir Clientes .........", rangos), 5, 0);
  CmbFiltroClientes = new QComboBox(rangos);
  CmbFiltroClientes->setObjectName("CmbFiltroClientes");
  CmbFiltroClientes->addItems({"De Alta", "De Baja", "Todos"});
  r->addWidget(CmbFiltroClientes, 5, 1);
  Chkmor = new QCheckBox("Moroso", rangos);
  Chkmor->setObjectName("Chkmor");
  r->addWidget(Chkmor, 5, 2);
  Chkasig = new QCheckBox(u("Imprimir sólo clientes con conceptos asignados....."), rangos);
  Chkasig->setObjectName("Chkasig");
  r->addWidget(Chkasig, 6, 0, 1, 4);
  v->addWidget(rangos);

  auto* botones = new QHBoxLayout;
  cmdExport = Boton(botones, "cmdExport", "&Exportar", {}, [this] { Exportar(); });
  CmdLista = Boton(botones, "CmdLista", "&Pantalla", {}, [this] { Listar(true); });
  cmdImprimir = Boton(botones, "cmdImprimir", "&Impresora", {}, [this] { Listar(false); });
  Boton(botones, "cmdSalir", "&Salir", {}, [this] { close(); });
  v->addLayout(botones);
  for (QWidget* w : {static_cast<QWidget*>(Txtcli1), static_cast<QWidget*>(Txtcli2), static_cast<QWidget*>(Txttipo1),
                     static_cast<QWidget*>(Txttipo2)})
    w->installEventFilter(this);
  Comun05::PintaFormulario(this, "Z");
  Muestra();
}

void frmListCli::Muestra() {
  mostrando_ = true;
  const auto& p = logica_.P();
  for (int i = 0; i < listados::kCajasCliente; ++i) Chkcampo[i]->setChecked(p.Chkcampo[i]);
  Chkcampo[29]->setVisible(p.VerPorcen);
  Chkcampo[30]->setVisible(p.VerMoroso);
  Chkmor->setVisible(p.VerMoroso);
  Chkmor->setChecked(p.Chkmor);
  Chkasig->setVisible(p.VerAsig);
  Chkasig->setChecked(p.Chkasig);
  for (QWidget* w : colaborador_) w->setVisible(p.VerColab);
  Lstord->setCurrentRow(p.Lstord);
  CmbTipo->setCurrentIndex(p.CmbTipo);
  CmbFiltroClientes->setCurrentIndex(p.CmbFiltroClientes);
  Txtcli1->setText(p.Txtcli1);
  Txtcli2->setText(p.Txtcli2);
  Txttipo1->setText(p.Txttipo1);
  Txttipo2->setText(p.Txttipo2);
  txtPro1->setText(p.txtPro1);
  txtPro2->setText(p.txtPro2);
  txtClaImp->setText(p.txtClaImp);
  Txtcab->setText(p.Txtcab);
  Lblpos->setText(QString::number(p.Lblpos));
  lblAviso->setVisible(p.lblAviso);
  CmdLista->setEnabled(p.Imprimir);
  cmdImprimir->setEnabled(p.Imprimir);
  mostrando_ = false;
}

void frmListCli::Recoge() {
  auto& p = logica_.P();
  p.Chkmor = Chkmor->isChecked();
  p.Chkasig = Chkasig->isChecked();
  p.Lstord = std::max(0, Lstord->currentRow());
  p.CmbTipo = CmbTipo->currentIndex();
  p.CmbFiltroClientes = CmbFiltroClientes->currentIndex();
  p.Txtcli1 = Txtcli1->text();
  p.Txtcli2 = Txtcli2->text();
  p.Txttipo1 = Txttipo1->text();
  p.Txttipo2 = Txttipo2->text();
  p.txtPro1 = txtPro1->text();
  p.txtPro2 = txtPro2->text();
  p.txtClaImp = txtClaImp->text();
  p.Txtcab = Txtcab->text();
}

bool frmListCli::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      const int campo = o == Txtcli1 ? 0 : o == Txtcli2 ? 1 : o == Txttipo1 ? 2 : 3;
      Recoge();
      const bool bien = logica_.ValidaDatos(campo, false);
      Muestra();
      if (!bien) return true;
    }
  }
  return VentanaListado::eventFilter(o, e);
}

void frmListCli::Listar(bool preliminar) {
  Recoge();
  if (preliminar) Desactiva = false;
  try {
    logica_.GeneraListado(preliminar, this);
  } catch (const db::Error& e) {
    seam::message("Error " + QString::number(e.number()) + "\n" + db::UserText(e), 64, MMain::TituloAplicacion);
  }
  Muestra();
}

void frmListCli::Exportar() {
  Recoge();
  QString fichero;
  ComunF::PideFicheroTxt(fichero, this);
  try {
    logica_.Exporta(fichero);
  } catch (const db::Error& e) {
    seam::message(QString::number(e.number()) + "\n" + db::UserText(e), 64, MMain::TituloAplicacion);
  }
  Muestra();
}

frmListCli* frmListCli::Abre(const QString& tipo, QWidget* parent) {
  static QPointer<frmListCli> unica;
  const QString t = tipo == QLatin1String("P") ? tipo : QStringLiteral("C");
  // The window of the other kind makes way: it is deleted later, so it is
  // forgotten now and a new one opens with this entry's settings.
  if (unica && unica->Logica().Tipo() != t) {
    QPointer<frmListCli> vieja = unica;
    unica = nullptr;
    vieja->close();
  }
  if (!unica) {
    unica = new frmListCli(t, parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}

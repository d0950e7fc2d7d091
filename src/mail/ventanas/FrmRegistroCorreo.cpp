// The sent-mail history window: see FrmRegistroCorreo.h.

#include "mail/ventanas/FrmRegistroCorreo.h"

#include "mail/ventanas/AyudaCorreo.h"

#include "foundation/Estado.h"
#include "mail/GestionCorreo.h"
#include "foundation/TorRCom.h"
#include "startup/Recientes.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/grid/TnGrid.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FrmRegistroCorreo::FrmRegistroCorreo(int ejercicio, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmRegistroCorreo"));
  setWindowTitle(QStringLiteral("Histórico Envío de correos"));
  auto* v = new QVBoxLayout(this);
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3_0"));
  v->addWidget(Label3);
  auto* barra = new QHBoxLayout;
  CmdConsultar = new QPushButton(QStringLiteral("Consultar"), this);
  CmdImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
  CmdSalir = new QPushButton(QStringLiteral("Salir"), this);
  for (auto* b : {CmdConsultar, CmdImprimir, CmdSalir}) barra->addWidget(b);
  barra->addStretch();
  v->addLayout(barra);

  auto* filtros = new QGridLayout;
  ChkEmpresa = new QCheckBox(QStringLiteral("Buscar por empresa"), this);
  ChkEmpresa->setObjectName(QStringLiteral("ChkEmpresa"));
  auto campo = [&](QLineEdit*& e, const char* nombre) {
    e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nombre));
    return e;
  };
  Label1_0 = new QLabel(this);
  Label1_1 = new QLabel(this);
  filtros->addWidget(ChkEmpresa, 0, 0, 1, 2);
  filtros->addWidget(Label1_0, 1, 0);
  filtros->addWidget(campo(txtDato1, "txtDato1"), 1, 1);
  filtros->addWidget(Label1_1, 2, 0);
  filtros->addWidget(campo(txtDato2, "txtDato2"), 2, 1);
  filtros->addWidget(new QLabel(QStringLiteral("Mes inicial ............................"), this), 1, 2);
  filtros->addWidget(campo(txtMesI, "txtMesI"), 1, 3);
  filtros->addWidget(new QLabel(QStringLiteral("Mes final .............................."), this), 2, 2);
  filtros->addWidget(campo(txtMesF, "txtMesF"), 2, 3);
  v->addLayout(filtros);

  auto* centro = new QHBoxLayout;
  Grid = new ui::grid::TnGrid(this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setCadena(MMain::ConexionEmpresa);
  Grid->setEnabled(false);
  centro->addWidget(Grid, 1);
  PicDes = new QFrame(this);
  PicDes->setObjectName(QStringLiteral("PicDes"));
  PicDes->setFrameShape(QFrame::Box);
  auto* vp = new QVBoxLayout(PicDes);
  vp->addWidget(new QLabel(QStringLiteral(" Lista de Archivos adjuntos"), PicDes));
  List1 = new QListWidget(PicDes);
  List1->setObjectName(QStringLiteral("List1"));
  vp->addWidget(List1);
  CmdCie = new QPushButton(QStringLiteral("Cerrar"), PicDes);
  CmdCie->setObjectName(QStringLiteral("CmdCie"));
  vp->addWidget(CmdCie);
  PicDes->hide();
  centro->addWidget(PicDes);
  v->addLayout(centro, 1);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName(QStringLiteral("Lblmensa"));
  v->addWidget(Lblmensa);

  connect(ChkEmpresa, &QCheckBox::clicked, this, [this](bool marcado) {
    recoge();
    logica.CambiaModo(marcado);
    muestra();
    (marcado ? txtMesI : txtDato1)->setFocus();
  });
  connect(CmdConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
  connect(CmdImprimir, &QPushButton::clicked, this,
          [this] { Grid->ImprimirGrid(true, windowTitle(), windowTitle(), QStringLiteral("V")); });
  connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
  connect(CmdCie, &QPushButton::clicked, this, &FrmRegistroCorreo::CierraAdjuntos);
  connect(Grid, &ui::grid::TnGrid::FilaCambiada, this, [this](int) { filaActual(); });
  connect(Grid, &ui::grid::TnGrid::DobleClick, this, &FrmRegistroCorreo::MuestraAdjuntos);
  connect(Grid, &ui::grid::TnGrid::TeclaEnter, this, &FrmRegistroCorreo::MuestraAdjuntos);
  connect(txtMesF, &QLineEdit::returnPressed, this, [this] { Consultar(); });

  // Enter belongs to the fields (each has its own step), never to a default button.
  for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  for (QLineEdit* e : {txtDato1, txtDato2, txtMesI, txtMesF}) e->installEventFilter(this);
  logica.Abre(ejercicio, QDate::currentDate().month());
  muestra();
  resize(900, 500);
}

void FrmRegistroCorreo::Abre(QWidget* parent) {
  FrmRegistroCorreo v(MMain::Ejercicio.toInt(), parent);
  v.exec();
}

void FrmRegistroCorreo::muestra() {
  const auto& p = logica.p;
  ChkEmpresa->setChecked(p.ChkEmpresa);
  Label1_0->setText(p.Label1_0);
  Label1_1->setText(p.Label1_1);
  txtDato1->setText(p.txtDato1);
  txtDato2->setText(p.txtDato2);
  txtDato1->setEnabled(p.DatosHabilitados && !p.PicDesVisible);
  txtDato2->setEnabled(p.DatosHabilitados && !p.PicDesVisible);
  txtMesI->setText(p.txtMesI);
  txtMesF->setText(p.txtMesF);
  Label3->setText(p.Label3);
  Lblmensa->setText(p.Lblmensa);
  PicDes->setVisible(p.PicDesVisible);
  txtMesI->setEnabled(!p.PicDesVisible);
  txtMesF->setEnabled(!p.PicDesVisible);
  ChkEmpresa->setEnabled(!p.PicDesVisible);
  List1->clear();
  List1->addItems(p.List1);
}

void FrmRegistroCorreo::recoge() {
  auto& p = logica.p;
  p.txtDato1 = txtDato1->text();
  p.txtDato2 = txtDato2->text();
  p.txtMesI = txtMesI->text();
  p.txtMesF = txtMesF->text();
}

bool FrmRegistroCorreo::Consultar() {
  recoge();
  const QString mal = logica.ValidaMeses();
  if (!mal.isEmpty()) {
    findChild<QLineEdit*>(mal)->setFocus();
    return false;
  }
  db::Params valores;
  const QString sql = logica.Consulta(valores);
  Grid->setColumnas({{QStringLiteral("Fecha"), QStringLiteral("Fecha"), -1, {}, -1, {}, true, QStringLiteral("dd/mm/yyyy")},
                     {QStringLiteral("EmpCli"), QStringLiteral("Emp / Cli")},
                     {QStringLiteral("Para"), QStringLiteral("Para")},
                     {QStringLiteral("Asunto"), QStringLiteral("Asunto")},
                     {QStringLiteral("Adjuntos"), QStringLiteral("Adjuntos")},
                     {QStringLiteral("Estado"), QStringLiteral("Estado"), -1, {}, -1,
                      {{"0", QStringLiteral("Fallido")}, {"1", QStringLiteral("Enviado")}, {"2", QStringLiteral("Outlook")}}},
                     {QStringLiteral("Motivo"), QStringLiteral("Motivo")},
                     {QStringLiteral("Usuario"), QString(), -1, {}, -1, {}, false}});
  Grid->setParametros(valores);
  Grid->Abrir(sql);
  const bool hay = !Grid->Recordset().eof() || Grid->Recordset().recordCount() > 0;
  Grid->setEnabled(hay);
  if (!hay) {
    ModMsgBox::MuestraMensaje(QStringLiteral("No existen resultados en el periodo"), 64, MMain::TituloAplicacion);
    return false;
  }
  Grid->setRow(0);
  Grid->setFocus();
  filaActual();
  return true;
}

void FrmRegistroCorreo::filaActual() {
  auto& rs = Grid->Recordset();
  if (rs.eof() || rs.bof()) return;
  logica.p.Lblmensa = FrmRegistroCorreoLogica::MensajeFila(TorRCom::TextoNoNulo(rs.value(QStringLiteral("Usuario"))),
                                                           TorRCom::TextoNoNulo(rs.value(QStringLiteral("Adjuntos"))));
  Lblmensa->setText(logica.p.Lblmensa);
}

void FrmRegistroCorreo::MuestraAdjuntos() {
  auto& rs = Grid->Recordset();
  if (rs.eof() || rs.bof()) return;
  recoge();
  logica.MuestraAdjuntos(TorRCom::TextoNoNulo(rs.value(QStringLiteral("Adjuntos"))));
  Grid->setEnabled(false);
  muestra();
  List1->setFocus();
}

void FrmRegistroCorreo::CierraAdjuntos() {
  recoge();
  logica.CierraAdjuntos();
  muestra();
  Grid->setEnabled(true);
  Grid->setFocus();
}

void FrmRegistroCorreo::busca(QLineEdit* campo) {
  if (campo == txtMesI || campo == txtMesF) {
    campo->setText(ComunF::EligeMes(campo->text()));
    return;
  }
  QString codigo = campo->text();
  const QString elegido = ComunF::EligeCliente(codigo, campo, false, QString(), QString(), true, QString());
  if (!elegido.isEmpty() && elegido != QLatin1String("-1")) campo->setText(elegido);
}

bool FrmRegistroCorreo::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* campo = qobject_cast<QLineEdit*>(o);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  if (tecla == Qt::Key_F3) {
    busca(campo);
    return true;
  }
  if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return QDialog::eventFilter(o, e);
  if (campo == txtDato1 || campo == txtDato2) {
    // An empty range field in client mode opens the picker.
    if (logica.Modo == QLatin1String("C") && campo->text().trimmed().isEmpty()) busca(campo);
    (campo == txtDato1 ? txtDato2 : txtMesI)->setFocus();
    return true;
  }
  if (campo == txtMesI) {
    txtMesF->setFocus();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void FrmRegistroCorreo::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    if (logica.p.PicDesVisible) return CierraAdjuntos();
    return reject();
  }
  if (e->key() == Qt::Key_F1) return AyudaCorreo::Muestra(this);
  QDialog::keyPressEvent(e);
}

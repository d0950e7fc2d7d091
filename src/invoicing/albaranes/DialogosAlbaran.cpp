#include "invoicing/albaranes/DialogosAlbaran.h"

#include "db/Database.h"
#include "invoicing/albaranes/frmEleForma.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// ---- frmSelAlb ---------------------------------------------------------------------

frmSelAlb::frmSelAlb(QWidget* parent) : QDialog(parent) {
  setObjectName("frmSelAlb");
  auto* v = new QVBoxLayout(this);
  grid = new QTableWidget(0, 7, this);
  grid->setObjectName("grid");
  grid->setHorizontalHeaderLabels({"Cliente", "N.I.F.", "Nombre", "Fecha", "N Albarán", "Serie", "Sel"});
  grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->installEventFilter(this);
  connect(grid, &QTableWidget::cellDoubleClicked, this, &frmSelAlb::Marca);
  v->addWidget(grid, 1);
  v->addWidget(new QLabel("[ Enter ] o [Dbl Click] -> Marcar o desmarcar empresas", this));
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  connect(Cmdsalir, &QPushButton::clicked, this, &frmSelAlb::reject);
  v->addWidget(Cmdsalir, 0, Qt::AlignRight);
  resize(760, 420);
}

bool frmSelAlb::Selecciona(const QString& tipo, int cliI, int cliF, const QDate& fecI, const QDate& fecF, int albI,
                           int albF, QWidget* parent) {
  frmSelAlb f(parent);
  f.l_.Tipo = tipo;
  f.l_.CliI = cliI;
  f.l_.CliF = cliF;
  f.l_.FecI = fecI;
  f.l_.FecF = fecF;
  f.l_.NAlbI = albI;
  f.l_.NAlbF = albF;
  f.Carga();
  f.exec();
  return f.l_.HayDatos;
}

void frmSelAlb::Carga() {
  Comun05::PintaFormulario(this, "Z");
  setWindowTitle(l_.Caption());
  l_.Carga();
  muestra();
}

void frmSelAlb::muestra() {
  grid->setRowCount(int(l_.Filas.size()));
  for (int i = 0; i < int(l_.Filas.size()); ++i) {
    const auto& f = l_.Filas[std::size_t(i)];
    const QStringList c = {QString::number(f.cliente), f.nif, f.nombre, f.fecha.toString("dd/MM/yyyy"),
                           QString::number(f.numero), f.serie, f.marca};
    for (int k = 0; k < 7; ++k) grid->setItem(i, k, new QTableWidgetItem(c[k]));
  }
  if (!l_.Filas.empty()) grid->selectRow(l_.fila);
  grid->setFocus();
}

void frmSelAlb::Marca() {
  l_.fila = grid->currentRow() < 0 ? 0 : grid->currentRow();
  l_.Marca();
  muestra();
}

bool frmSelAlb::eventFilter(QObject* o, QEvent* e) {
  if (o == grid && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      Marca();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmSelAlb::reject() {
  l_.Salir();
  QDialog::reject();
}

// ---- frmGFacAlb --------------------------------------------------------------------

frmGFacAlb::frmGFacAlb(const QString& serie, const QString& tipo, QWidget* parent) : QDialog(parent) {
  setObjectName("frmGFacAlb");
  l_.Serie = serie;
  l_.Tipo = tipo;
  auto* g = new QGridLayout(this);
  TxtNfac = new QLineEdit(this);
  TxtNfac->setObjectName("TxtNfac");
  TxtNfac->setMaxLength(7);
  TxtNfac->setValidator(new QIntValidator(0, 999999, TxtNfac));
  txtFecAlb = new TnControl::txtFec(this);
  txtFecAlb->setObjectName("txtFecAlb");
  chkImpFac = new QCheckBox("Imprimir Duderea..", this);
  chkImpFac->setToolTip("Imprimir Zerorivu Generadas");
  cmdAceptar = new QPushButton("&Aceptar", this);
  cmdAceptar->setToolTip("Duderear");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setToolTip("Cancelar la operación actual");
  g->addWidget(new QLabel("Nº de Duderea..", this), 0, 0);
  g->addWidget(TxtNfac, 0, 1);
  g->addWidget(new QLabel("Fecha Duderea..", this), 1, 0);
  g->addWidget(txtFecAlb, 1, 1);
  g->addWidget(chkImpFac, 2, 0, 1, 2);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(cmdAceptar);
  b->addWidget(Cmdsalir);
  g->addLayout(b, 3, 0, 1, 2);
  connect(cmdAceptar, &QPushButton::clicked, this, &frmGFacAlb::Aceptar);
  connect(Cmdsalir, &QPushButton::clicked, this, &frmGFacAlb::reject);
  Comun05::PintaFormulario(this, "Z");
  l_.Carga();
  setWindowTitle(l_.Caption());
  TxtNfac->setText(QString::number(l_.TxtNfac));
  txtFecAlb->setValue(l_.txtFecAlb);
}

void frmGFacAlb::Aceptar() {
  l_.TxtNfac = TxtNfac->text().trimmed().toInt();
  l_.txtFecAlb = txtFecAlb->Value();
  l_.chkImpFac = chkImpFac->isChecked();
  switch (l_.Aceptar()) {
    case 0:
      accept();
      return;
    case 1:
      txtFecAlb->setFocus();
      return;
    default:
      TxtNfac->setText(QString::number(l_.TxtNfac));
      TxtNfac->setFocus();
  }
}

void frmGFacAlb::reject() {
  l_.Salir();
  QDialog::reject();
}

// ---- frmPedMatriculaAlb -----------------------------------------------------------

frmPedMatriculaAlb::frmPedMatriculaAlb(std::int32_t nalb, const QString& tipo, const QString& matricula,
                                       QWidget* parent)
    : QDialog(parent), nalb_(nalb), tipo_(tipo), leida_(matricula), nota_(Albaranes::IdentidadNota(nalb, tipo)) {
  setObjectName("frmPedMatriculaAlb");
  setWindowTitle("Matrícula vehículo");
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel("Matrícula vehículo .....", this));
  txtMatricula = new QLineEdit(matricula, this);
  txtMatricula->setObjectName("txtMatricula");
  txtMatricula->setToolTip("Matricula del vehículo.  ");
  v->addWidget(txtMatricula);
  Cmdaceptar = new QPushButton("OK", this);
  Cmdaceptar->setObjectName("Cmdaceptar");
  Cmdaceptar->setDefault(true);
  v->addWidget(Cmdaceptar, 0, Qt::AlignRight);
  connect(Cmdaceptar, &QPushButton::clicked, this, &frmPedMatriculaAlb::Aceptar);
  Comun05::PintaFormulario(this, "Z");
}

void frmPedMatriculaAlb::Aceptar() {
  QString rechazo;
  try {
    rechazo = Albaranes::GrabaMatricula(nalb_, tipo_, txtMatricula->text(), leida_, nota_);
  } catch (const db::Error& e) {
    rechazo = db::UserText(e);
  }
  if (!rechazo.isEmpty()) {
    // Nothing was saved: said, and the plate stays as typed.
    seam::message(rechazo, 48);
    return;
  }
  accept();
}

std::optional<QString> frmPedMatriculaAlb::Pide(std::int32_t nalb, const QString& tipo, const QString& matricula,
                                                QWidget* parent) {
  frmPedMatriculaAlb f(nalb, tipo, matricula, parent);
  if (f.exec() != QDialog::Accepted) return std::nullopt;
  return f.txtMatricula->text();
}

// ---- frmEleForma -------------------------------------------------------------------

frmEleForma::frmEleForma(const QString& forma, QWidget* parent) : QDialog(parent) {
  setObjectName("frmEleForma");
  setWindowTitle("Formato Zerorivu");
  auto* v = new QVBoxLayout(this);
  auto* t = new QLabel("Selección de Formato ", this);
  QFont f = t->font();
  f.setBold(true);
  t->setFont(f);
  v->addWidget(t);
  Lstforma = new QListWidget(this);
  Lstforma->setObjectName("Lstforma");
  Lstforma->installEventFilter(this);
  v->addWidget(Lstforma, 1);
  auto* b = new QHBoxLayout;
  cmdPantalla = new QPushButton("&Pantalla", this);
  cmdImpresora = new QPushButton("&Impresora", this);
  cmdExporta = new QPushButton("PDF / &Email", this);
  cmdExporta->setToolTip("Exportar a PDF / Enviar por Correo electrónico");
  cmdCancelar = new QPushButton("&Cancelar", this);
  for (QPushButton* p : {cmdPantalla, cmdImpresora, cmdExporta, cmdCancelar}) b->addWidget(p);
  v->addLayout(b);
  connect(cmdPantalla, &QPushButton::clicked, this, [this] { elige("P"); });
  connect(cmdImpresora, &QPushButton::clicked, this, [this] { elige("I"); });
  connect(cmdExporta, &QPushButton::clicked, this, [this] { elige("E"); });
  connect(cmdCancelar, &QPushButton::clicked, this, [this] {
    l_.Cancela();
    reject();
  });
  connect(Lstforma, &QListWidget::itemDoubleClicked, this, [this] { elige("P"); });
  Comun05::PintaFormulario(this, "Z");
  l_.Forma = forma;
  l_.Carga();
  Lstforma->addItems(l_.Lstforma);
  if (l_.seleccion >= 0) Lstforma->setCurrentRow(l_.seleccion);
  cmdExporta->setVisible(l_.ExportaVisible);
  resize(420, 320);
}

QString frmEleForma::Elige(const QString& forma, QWidget* parent) {
  frmEleForma f(forma, parent);
  f.exec();
  return f.l_.Tag;
}

void frmEleForma::elige(const QString& salida) {
  l_.seleccion = Lstforma->currentRow();
  l_.Elige(salida);
  accept();
}

bool frmEleForma::eventFilter(QObject* o, QEvent* e) {
  if (o == Lstforma) {
    if (e->type() == QEvent::FocusIn) Lstforma->setStyleSheet("background-color: #C0FFFF");
    if (e->type() == QEvent::FocusOut) Lstforma->setStyleSheet("background-color: #FFFFFF");
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

// ---- FrmImpAlb ---------------------------------------------------------------------

FrmImpAlb::FrmImpAlb(const QString& tipo, const QString& tpAlb, const QString& tipoAlba, QWidget* parent)
    : QDialog(parent) {
  setObjectName("FrmImpAlb");
  setAttribute(Qt::WA_DeleteOnClose);
  l_.Tipo = tipo;
  l_.TpAlb = tpAlb;
  l_.TipoAlba = tipoAlba;
  const auto t = l_.Rotulos();
  setWindowTitle(t.caption);
  auto* g = new QGridLayout(this);
  auto* titulo = new QLabel(t.titulo, this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  g->addWidget(titulo, 0, 0, 1, 2);
  g->addWidget(new QLabel(t.seleccion, this), 1, 0, 1, 2);
  const QString etiquetas[4] = {t.albI, t.albF, t.cliI, t.cliF};
  for (int i = 0; i < 2; ++i) {
    txtAlb[i] = new QLineEdit(this);
    txtAlb[i]->setMaxLength(6);
    txtAlb[i]->setObjectName(QString("txtAlb%1").arg(i));
    txtCli[i] = new QLineEdit(this);
    txtCli[i]->setMaxLength(6);
    txtCli[i]->setObjectName(QString("txtCli%1").arg(i));
    txtCli[i]->installEventFilter(this);
    Txtfec[i] = new TnControl::txtFec(this);
    g->addWidget(new QLabel(etiquetas[i], this), 2 + i, 0);
    g->addWidget(txtAlb[i], 2 + i, 1);
    g->addWidget(new QLabel(etiquetas[2 + i], this), 4 + i, 0);
    g->addWidget(txtCli[i], 4 + i, 1);
  }
  g->addWidget(new QLabel("Fecha Inicial", this), 6, 0);
  g->addWidget(Txtfec[0], 6, 1);
  g->addWidget(new QLabel("Fecha Final", this), 7, 0);
  g->addWidget(Txtfec[1], 7, 1);
  chkOcultaImportes = new QCheckBox("Ocultar Importes ...............", this);
  chkOcultaImportes->setToolTip("Marcar para ocultar los importes");
  g->addWidget(chkOcultaImportes, 8, 0, 1, 2);
  CmdAceptar = new QPushButton("&Pantalla", this);
  cmdImprime = new QPushButton("&Impresora", this);
  cmdExporta = new QPushButton("PDF / &Email", this);
  cmdExporta->setToolTip("Exportar a PDF / Enviar por Correo electrónico");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setToolTip("Salir de la pantalla");
  CmdAceptar->setToolTip("Comenzar el listado");
  cmdImprime->setToolTip("Comenzar el listado");
  auto* b = new QHBoxLayout;
  for (QPushButton* p : {CmdAceptar, cmdImprime, cmdExporta, Cmdsalir}) b->addWidget(p);
  g->addLayout(b, 9, 0, 1, 2);
  connect(CmdAceptar, &QPushButton::clicked, this, [this] { Imprimir(1); });
  connect(cmdImprime, &QPushButton::clicked, this, [this] { Imprimir(2); });
  connect(cmdExporta, &QPushButton::clicked, this, [this] { Imprimir(5); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::close);
  Comun05::PintaFormulario(this, "Z");
  l_.ValoresIniciales();
  muestra();
  // Until the first print request it goes behind the others when it loses
  // the activation.
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
}

FrmImpAlb* FrmImpAlb::Abre(const QString& tipo, const QString& tpAlb, const QString& tipoAlba) {
  auto* f = new FrmImpAlb(tipo, tpAlb, tipoAlba);
  f->setModal(false);
  f->show();
  return f;
}

void FrmImpAlb::muestra() {
  for (int i = 0; i < 2; ++i) {
    txtAlb[i]->setText(l_.txtAlb[i]);
    txtCli[i]->setText(l_.txtCli[i]);
    Txtfec[i]->setValue(l_.Txtfec[i]);
  }
}

void FrmImpAlb::Imprimir(int salida) {
  Desactiva = false;
  for (int i = 0; i < 2; ++i) {
    l_.txtAlb[i] = txtAlb[i]->text();
    l_.txtCli[i] = txtCli[i]->text();
    l_.Txtfec[i] = Txtfec[i]->Value();
  }
  l_.chkOcultaImportes = chkOcultaImportes->isChecked();
  const int mal = l_.ValidaRangos();
  if (mal >= 0) {
    (mal < 2 ? txtAlb[mal] : txtCli[mal - 2])->setFocus();
    return;
  }
  l_.Imprimir(salida);
  muestra();
}

bool FrmImpAlb::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      for (QLineEdit* c : txtCli) {
        if (o != c) continue;
        bool ok = false;
        c->text().trimmed().toInt(&ok);
        if (ok) return QDialog::eventFilter(o, e);
        QString codigo = c->text().trimmed();
        const QString r = l_.TpAlb == QLatin1String("P") ? ComunF::EligeProveedor(codigo, c, false, {}, {}, false)
                                                         : ComunF::EligeCliente(codigo, c, false, {}, {}, false, {});
        c->setText(r.isEmpty() || r == QLatin1String("-1") ? QStringLiteral("1") : r);
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

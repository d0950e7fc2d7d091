#include "invoicing/masters/frmTarifa.h"

#include "db/Database.h"
#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/masters/Tarifas.h"
#include "invoicing/tools/ModPdf.h"
#include "parties/ModCli.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Paints each row's background by its procedure type (column 6 holds the
// stored type); rows of another type or without procedure keep the grid's own.
class ColorPorTipo : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  static QColor color(int tipo) {
    switch (tipo) {
      case 0: return Qt::white;
      case 1: return QToolTip::palette().color(QPalette::ToolTipBase);
      case 2: return QColor(248, 234, 233);
      case 3: return QColor(217, 244, 251);
      case 4: return QColor(232, 253, 233);
      case 5: return QColor(234, 234, 234);
      default: return {};
    }
  }
 protected:
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    const QVariant v = i.sibling(i.row(), 6).data(Qt::EditRole);
    const QString t = i.sibling(i.row(), 6).data(Qt::DisplayRole).toString();
    static const QStringList nombres{"SINGESTION", "TRANSFERENCIA", "PRORROGA", "MATRICULACION", "BAJA", "DUPLICADO"};
    int tipo = nombres.indexOf(t);
    if (tipo < 0 && !t.isEmpty()) {
      bool ok = false;
      tipo = v.toInt(&ok);
      if (!ok) tipo = -1;
    }
    const QColor c = color(tipo);
    if (c.isValid()) o->backgroundBrush = c;
  }
};

const char* kTitulos[] = {"T.C.", "Tipo Colaborador", "C.C.", "Descripción Concepto", "C.G.", "Gestión",
                          "Tipo Gestión", "Importe", "Tasa"};

TnControl::txtLetras* letras(QWidget* p, const char* nombre, int largo) {
  auto* t = new TnControl::txtLetras(p);
  t->setObjectName(nombre);
  t->setMaxLength(largo);
  return t;
}
TnControl::txtNum* numero(QWidget* p, const char* nombre, int enteros, int decimales, bool negativos) {
  auto* t = new TnControl::txtNum(p);
  t->setObjectName(nombre);
  t->setEnteros(enteros);
  t->setDecimales(decimales);
  t->setNegativos(negativos);
  return t;
}

}  // namespace

frmTarifa::frmTarifa(QWidget* parent, int tipo, int colabora) : QDialog(parent), Tipo(tipo), Colabora(colabora) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmTarifa");
  setWindowTitle("Tarifas");
  auto* v = new QVBoxLayout(this);
  tool_ = new TnTool(this);
  tool_->setObjectName("TnTool1");
  tool_->setVisibleImp(true);
  tool_->setVisibleBot1(true);
  tool_->setBot1Caption("Situarse");
  tool_->setVisibleBot2(true);
  tool_->setBot2Caption("Vista Previa");
  v->addWidget(tool_);
  v->addWidget(new QLabel("Tarifas\nMantenimiento de tarifas", this));
  lblOrden_ = new QLabel(this);
  lblOrden_->setObjectName("lblOrden");
  v->addWidget(lblOrden_);
  grid_ = new ui::grid::TnGrid(this);
  grid_->setObjectName("GTar");
  grid_->setToolTip("Para ordenar por una columna hacer click sobre ella ");
  grid_->setConexion(&MMain::ConexionBDEmpresa());
  std::vector<ui::grid::ColumnaGrid> cols{
      {"Tar_CliT", kTitulos[0], 45},          {"CliT_Des", kTitulos[1], 150},
      {"Tar_Cexp", kTitulos[2], 45},          {"Cexp_des", QString::fromUtf8(kTitulos[3]), 180},
      {"Tar_Ges", kTitulos[4], 45},           {"Ges_des", QString::fromUtf8(kTitulos[5]), 150},
      {"Tar_tipo", QString::fromUtf8(kTitulos[6]), 110},
      {"Tar_Importe", kTitulos[7], 90, Qt::AlignRight, 2}, {"Tar_Tasa", kTitulos[8], 90, Qt::AlignRight, 2},
      {"Tar_Lin", "", 0}};
  for (int t = 0; t <= 5; ++t) cols[6].valores.insert(QString::number(t), Tarifas::NombreTipo(t));
  cols[9].visible = false;
  grid_->setColumnas(cols);
  grid_->vista()->setItemDelegate(new ColorPorTipo(grid_->vista()));
  v->addWidget(grid_, 1);
  auto* filaTipo = new QHBoxLayout;
  filaTipo->addWidget(new QLabel(QString::fromUtf8("Tipo de Gestión: "), this));
  lblTGestion_ = new QLabel(this);
  lblTGestion_->setObjectName("lblTGestion");
  filaTipo->addWidget(lblTGestion_, 1);
  v->addLayout(filaTipo);

  fradat_ = new QFrame(this);
  fradat_->setObjectName("fradat");
  auto* g = new QGridLayout(fradat_);
  txtCodCola = letras(fradat_, "txtCodCola", 4);
  txtNomCola = letras(fradat_, "txtNomCola", 50);
  txtCodCon = letras(fradat_, "txtCodCon", 4);
  txtConce = letras(fradat_, "txtConce", 50);
  txtCodGestion = numero(fradat_, "txtCodGestion", 4, 0, false);
  txtConGest = letras(fradat_, "txtConGest", 50);
  txtImporte = numero(fradat_, "txtImporte", 9, 2, false);
  txtImporte->setMaxLength(14);
  txtTasa = numero(fradat_, "txtTasa", 9, 2, true);
  txtTasa->setMaxLength(15);
  for (auto* d : {txtNomCola, txtConce, txtConGest}) d->setEnabled(false);
  g->addWidget(new QLabel("Tipo Colaborador", fradat_), 0, 0);
  g->addWidget(txtCodCola, 0, 1);
  g->addWidget(txtNomCola, 0, 2);
  g->addWidget(new QLabel("Concepto", fradat_), 1, 0);
  g->addWidget(txtCodCon, 1, 1);
  g->addWidget(txtConce, 1, 2);
  g->addWidget(new QLabel(QString::fromUtf8("Gestión"), fradat_), 2, 0);
  g->addWidget(txtCodGestion, 2, 1);
  g->addWidget(txtConGest, 2, 2);
  g->addWidget(new QLabel("Importe", fradat_), 3, 0);
  g->addWidget(txtImporte, 3, 1);
  g->addWidget(new QLabel("Tasa", fradat_), 4, 0);
  g->addWidget(txtTasa, 4, 1);
  v->addWidget(fradat_);
  fradat_->hide();

  fraPDatos_ = new QFrame(this);
  fraPDatos_->setObjectName("fraPDatos");
  auto* h = new QGridLayout(fraPDatos_);
  h->addWidget(new QLabel(" Insertar los datos a buscar ", fraPDatos_), 0, 0, 1, 6);
  txtPCola = letras(fraPDatos_, "txtPCola", 3);
  txtPCon = letras(fraPDatos_, "txtPCon", 4);
  txtPGes = letras(fraPDatos_, "txtPGes", 3);
  h->addWidget(new QLabel("Cod. Cola.", fraPDatos_), 1, 0);
  h->addWidget(txtPCola, 1, 1);
  h->addWidget(new QLabel("Cod. Conc.", fraPDatos_), 1, 2);
  h->addWidget(txtPCon, 1, 3);
  h->addWidget(new QLabel("Cod. Ges.", fraPDatos_), 1, 4);
  h->addWidget(txtPGes, 1, 5);
  v->addWidget(fraPDatos_);
  fraPDatos_->hide();
  ayuda_ = new QLabel(this);
  ayuda_->setObjectName("TnAyu");
  v->addWidget(ayuda_);

  for (QObject* o : std::initializer_list<QObject*>{txtCodCola, txtCodCon, txtCodGestion, txtTasa, txtPGes})
    o->installEventFilter(this);
  connect(tool_, &TnTool::BotAna, this, [this] {
    if (grid_->filas() > 0) grid_->setRow(grid_->filas() - 1);
    ModoEdicion("A");
  });
  connect(tool_, &TnTool::BotMod, this, [this] { ModoEdicion("M"); });
  connect(tool_, &TnTool::BotBor, this, &frmTarifa::Borrar);
  connect(tool_, &TnTool::BotImp, this, [this] { Imprimir(false); });
  connect(tool_, &TnTool::BotGra, this, [this] { GrabaTarifa(); });
  connect(tool_, &TnTool::BotSal, this, &frmTarifa::Salir);
  connect(tool_, &TnTool::BotBot1, this, &frmTarifa::Situarse);
  connect(tool_, &TnTool::BotBot2, this, [this] { Imprimir(true); });
  connect(grid_, &ui::grid::TnGrid::HeadClick, this, &frmTarifa::Ordena);
  connect(grid_, &ui::grid::TnGrid::FilaCambiada, this, [this](int) {
    lblTGestion_->setText(grid_->texto(6) + "  ");
  });
  auto modifica = [this] {
    if (tool_->BotonActivo(3)) ModoEdicion("M");
  };
  connect(grid_, &ui::grid::TnGrid::DobleClick, this, modifica);
  connect(grid_, &ui::grid::TnGrid::TeclaEnter, this, modifica);
  connect(grid_, &ui::grid::TnGrid::KeyDown, this, [this](int& k, int) {
    if (k == Qt::Key_Insert && tool_->BotonActivo(2)) {
      k = 0;
      ModoEdicion("A");
    } else if (k == Qt::Key_Delete && tool_->BotonActivo(4)) {
      k = 0;
      Borrar();
    }
  });
  connect(grid_, &ui::grid::TnGrid::FocoRecibido, this, [this] { ayuda_->setText(grid_->toolTip()); });
  // The search panel closes when the focus leaves its three fields for
  // another control of this window.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
    if (fraPDatos_->isHidden() || !ahora || ahora->window() != this) return;
    const auto enPanel = [this](QWidget* w) { return w == txtPCola || w == txtPCon || w == txtPGes; };
    if (enPanel(antes) && !enPanel(ahora)) CierraBusqueda();
  });

  CargaTarifas(1);
  lblOrden_->setText(QString("Ordenado Por: ") + kTitulos[0]);
}

void frmTarifa::CargaTarifas(int columna) {
  grid_->Abrir(Tarifas::SqlLista(Tipo, Colabora, columna));
  tool_->Habilita(true, grid_->filas() == 0);
  if (grid_->filas() > 0) grid_->setRow(0);
}

void frmTarifa::vaALinea(int linea) {
  for (int i = 0; i < grid_->filas(); ++i) {
    grid_->setRow(i);
    if (grid_->valor(9).toInt() == linea) return;
  }
}

void frmTarifa::Ordena(int columna) {
  if (!fradat_->isHidden()) {
    if (txtCodCola->isEnabled()) txtCodCola->setFocus();
    return;
  }
  if (columna < 0 || columna > 5) return;
  const QString titulo = QString::fromUtf8(kTitulos[columna]);
  if (lblOrden_->text().contains(titulo)) return;
  const int linea = grid_->Row() >= 0 ? grid_->valor(9).toInt() : 0;
  CargaTarifas(columna);
  vaALinea(linea);
  lblOrden_->setText("Ordenado Por: " + titulo);
  grid_->setFocus();
}

void frmTarifa::ModoEdicion(const QString& modo) {
  anadir_ = modo == "A";
  if (grid_->EnBarraFiltro()) {
    grid_->AnularFiltro();
    grid_->setFocus();
    return;
  }
  if (modo == "A" || modo == "M") {
    if (modo == "M" && grid_->Row() < 0) return;
    fradat_->show();
    grid_->setEnabled(false);
    tool_->Habilita(false, grid_->filas() == 0, anadir_);
    tool_->HabiAux(false, 1);
    tool_->HabiAux(false, 2);
    for (auto* c : {txtNomCola, txtConce, txtConGest}) c->clear();
    if (anadir_) {
      for (auto* c : {txtCodCola, txtCodCon}) {
        c->clear();
        c->setEnabled(true);
      }
      for (auto* c : {txtCodGestion, txtImporte, txtTasa}) {
        c->clear();
        c->setEnabled(true);
      }
      txtCodCola->setFocus();
    } else {
      txtCodCola->setText(TorRCom::TextoNoNulo(grid_->valor(0)));
      txtNomCola->setText(TorRCom::TextoNoNulo(grid_->valor(1)));
      txtCodCon->setText(TorRCom::TextoNoNulo(grid_->valor(2)));
      txtConce->setText(TorRCom::TextoNoNulo(grid_->valor(3)));
      txtCodGestion->setValue(grid_->valor(4).toDouble());
      txtConGest->setText(TorRCom::TextoNoNulo(grid_->valor(5)));
      txtImporte->setValue(grid_->valor(7).toDouble());
      txtTasa->setValue(grid_->valor(8).toDouble());
      for (QWidget* c : std::initializer_list<QWidget*>{txtCodCola, txtCodCon, txtCodGestion}) c->setEnabled(false);
      txtImporte->setEnabled(true);
      txtTasa->setEnabled(true);
      txtImporte->setFocus();
    }
  } else {
    fradat_->hide();
    tool_->Habilita(true, grid_->filas() == 0);
    tool_->HabiAux(true, 1);
    tool_->HabiAux(true, 2);
    grid_->setEnabled(true);
    grid_->setFocus();
  }
}

bool frmTarifa::ValidaCampo(QObject* campo) {
  if (campo == txtCodCola) {
    // The type field takes letters: a text that is not a code opens the list
    // of types, as an empty one does. An unknown code is offered for creation
    // in the client-types window.
    const QString t = txtCodCola->text().trimmed();
    txtCodCola->setText(ElegirCodigos::EsNumerico(t) ? ElegirCodigos::ParteEntera(t) : QString());
    txtNomCola->clear();
    if (!ModCli::ValidaTipoCliente(txtCodCola)) return false;
    txtNomCola->setText(txtCodCola->Tag());
    return true;
  }
  if (campo == txtCodCon) {
    const QString c = ComunF::EligeConceptoExpediente(txtCodCon, true);
    if (c.isEmpty() || c == "-1") return false;
    txtCodCon->setText(c);
    txtConce->setText(txtCodCon->Tag());
    return true;
  }
  if (campo == txtCodGestion) {
    std::uint8_t tipo = 0;
    const QString c = ComunF::EligeGestion(txtCodGestion, true, tipo, true, true);
    if (c.isEmpty() || c == "-1") return false;
    txtCodGestion->setText(c);
    txtConGest->setText(txtCodGestion->Tag());
    lblTGestion_->setText(Tarifas::NombreTipoGestion(tipo) + "  ");
    return true;
  }
  return true;
}

bool frmTarifa::ValidaTarifa() {
  const struct {
    QWidget* campo;
    const char* mensaje;
  } checks[] = {{txtCodCola, "Debe cubrir el tipo de colaborador."},
                {txtCodCon, "Debe cubrir el código de concepto."},
                {txtCodGestion, "Debe cubrir el código de de la gestión."}};
  for (const auto& c : checks) {
    if (static_cast<TnControl::TnEntrada*>(c.campo)->text().trimmed().isEmpty()) {
      seam::message(QString::fromUtf8(c.mensaje), 64);
      c.campo->setFocus();
      return false;
    }
  }
  return true;
}

bool frmTarifa::GrabaTarifa() {
  if (fradat_->isHidden() || !ValidaTarifa()) return false;
  Tarifas::Linea l;
  bool ok1 = false, ok2 = false, ok3 = false;
  l.tipoCli = txtCodCola->text().trimmed().toInt(&ok1);
  l.concepto = txtCodCon->text().trimmed().toInt(&ok2);
  l.gestion = txtCodGestion->text().trimmed().toInt(&ok3);
  l.importe = txtImporte->Value();
  l.tasa = txtTasa->Value();
  int linea = 0;
  try {
    if (!ok1 || !ok2 || !ok3) throw db::Error(0, "Los códigos deben ser números enteros.");
    // The line as the list shows it: what a modification started from.
    db::Record cargada;
    if (!anadir_)
      cargada = {{QStringLiteral("Tar_CliT"), grid_->valor(0)}, {QStringLiteral("Tar_Importe"), grid_->valor(7)},
                 {QStringLiteral("Tar_Cexp"), grid_->valor(2)}, {QStringLiteral("Tar_Ges"), grid_->valor(4)},
                 {QStringLiteral("Tar_Tasa"), grid_->valor(8)}};
    linea = Tarifas::GrabaTarifa(MMain::ConexionBDEmpresa(), l, anadir_, anadir_ ? 0 : grid_->valor(9).toInt(),
                                 cargada);
  } catch (const db::Error& e) {
    // The panel stays open with what was typed, so that nothing is lost.
    seam::message(db::UserText(e), 16);
    return false;
  }
  CargaTarifas(1);
  vaALinea(linea);
  ModoEdicion("B");
  return true;
}

void frmTarifa::Borrar() {
  if (grid_->filas() == 0) return;
  if (seam::message(QString::fromUtf8(" ¿ Está Seguro de Eliminar La línea de Tarifas Actual ?"), 4 + 16 + 256) ==
      seam::Yes)
    Tarifas::Borra(MMain::ConexionBDEmpresa(), grid_->valor(9).toInt());
  CargaTarifas(1);
  grid_->setFocus();
}

void frmTarifa::Situarse() {
  if (grid_->filas() == 0) {
    grid_->setFocus();
    return;
  }
  txtPCola->clear();
  txtPCon->clear();
  txtPGes->setText("0");
  fraPDatos_->show();
  txtPCola->setFocus();
}

void frmTarifa::Busca() {
  auto entero = [](const QString& t) { return t.trimmed().toInt(); };  // other text counts as 0
  const int linea = Tarifas::BuscaLineaTarifa(MMain::ConexionBDEmpresa(), entero(txtPCola->text()),
                                              entero(txtPCon->text()), entero(txtPGes->text()));
  if (linea > 0)
    vaALinea(linea);
  else
    seam::message("El registro no Existe.", 64);
  CierraBusqueda();
  if (grid_->isEnabled()) grid_->setFocus();
}

void frmTarifa::CierraBusqueda() {
  fraPDatos_->hide();
  tool_->Habilita(true, grid_->filas() == 0);
}

bool frmTarifa::Imprimir(bool vistaPrevia) {
  grid_->setFocus();
  return grid_->ImprimirGrid(vistaPrevia, "Listado de Tarifas", "Listado de Tarifas", "V");
}

void frmTarifa::Salir() {
  if (!fradat_->isHidden())
    ModoEdicion("B");
  else if (!fraPDatos_->isHidden())
    CierraBusqueda();
  else
    close();
}

void frmTarifa::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmTarifa::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (k == Qt::Key_F2) {
      auto& c = MMain::ConexionBDEmpresa();
      if (o == txtCodCola) txtCodCola->setText(ModSQL::SiguienteCodigo(c, "CliTipo", "CliT_cod", ""));
      if (o == txtCodCon) txtCodCon->setText(ModSQL::SiguienteCodigo(c, "Conceexp", "Cexp_cod", ""));
      if (o == txtCodGestion) txtCodGestion->setText(ModSQL::SiguienteCodigo(c, "Gestiones", "Ges_cod", ""));
      return o == txtCodCola || o == txtCodCon || o == txtCodGestion;
    }
    if (enter) {
      if (o == txtTasa) {
        GrabaTarifa();
        return true;
      }
      if (o == txtPGes) {
        Busca();
        return true;
      }
      if ((o == txtCodCola || o == txtCodCon || o == txtCodGestion) && !ValidaCampo(o)) return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

frmTarifa* frmTarifa::Abre(int tipo, int colabora, QWidget* parent) {
  static QPointer<frmTarifa> unica;
  // The window open from the same kind and collaborator comes back as it was
  // left; another one starts it again.
  if (unica && unica->Tipo == tipo && unica->Colabora == colabora) {
    Mutilidades::TraeAlFrente(unica);
    return unica;
  }
  if (unica) unica->close();
  unica = new frmTarifa(parent, tipo, colabora);
  unica->setAttribute(Qt::WA_DeleteOnClose);
  unica->show();
  return unica;
}

#include "invoicing/masters/frmTarFac.h"

#include "db/RecordSave.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"

#include "foundation/ComunF.h"
#include "db/Database.h"
#include "foundation/Estado.h"
#include "invoicing/masters/TarifaFac.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const char* kTitulos[] = {"Cliente", "Nombre", "Concepto", "Descripción Concepto", "Importe", "IVA", "Sup"};

// Row styles "Tipo0" (even client) and "Tipo1" (odd client).
class EstiloFilas : public QStyledItemDelegate {
 public:
  EstiloFilas(ui::grid::TnGrid* g, QObject* parent) : QStyledItemDelegate(parent), g_(g) {}
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    const auto& rs = g_->Recordset();
    if (!rs.isOpen() || i.row() >= int(rs.rowCount())) return;
    const int f = rs.fieldIndex("Cli_Cod");
    if (f < 0) return;
    const bool impar = rs.cell(i.row(), f).toLongLong() % 2 != 0;
    o->backgroundBrush = impar ? QColor(235, 242, 255) : QColor(Qt::white);
  }

 private:
  ui::grid::TnGrid* g_;
};

double numero(TnControl::txtNum* t) { return t->Value(); }
QString texto(double v) { return QString::number(v, 'g', 15).replace('.', ','); }
bool enter(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  return k == Qt::Key_Return || k == Qt::Key_Enter;
}

}  // namespace

frmTarFac::frmTarFac(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmTarFac");
  setWindowTitle("Tarifas");
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel("Mantenimiento de tarifas", this));
  v->addWidget(new QLabel(QString::fromUtf8("Tarifas de conceptos de dudereación"), this));
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setBot1Caption("Vista Previa");
  v->addWidget(TnTool1);
  GTar = new ui::grid::TnGrid(this);
  GTar->setObjectName("GTar");
  GTar->setToolTip("Para ordenar por una columna hacer click sobre ella ");
  if (auto* vista = GTar->findChild<QTableView*>()) vista->setItemDelegate(new EstiloFilas(GTar, vista));
  v->addWidget(GTar, 1);
  lblOrden = new QLabel(this);
  lblOrden->setObjectName("lblOrden");
  v->addWidget(lblOrden);
  fraDat = new QWidget(this);
  fraDat->setObjectName("fraDat");
  auto* g = new QGridLayout(fraDat);
  auto campo = [&](const char* nombre, const char* ayuda, int fila, int col, int max, bool bloqueado) {
    auto* t = new QLineEdit(fraDat);
    t->setObjectName(nombre);
    t->setToolTip(QString::fromUtf8(ayuda));
    t->setMaxLength(max);
    t->setReadOnly(bloqueado);
    t->installEventFilter(this);
    g->addWidget(new QLabel(QString::fromUtf8(ayuda), fraDat), fila * 2, col);
    g->addWidget(t, fila * 2 + 1, col);
    return t;
  };
  txtCodCli = campo("txtCodCli", "Código de Cliente", 0, 0, 6, false);
  txtNomCli = campo("txtNomCli", "Nombre Cliente", 0, 1, 50, true);
  txtCodCon = campo("txtCodCon", "Código Concepto", 1, 0, 4, false);
  txtConce = campo("txtConce", "Descripción Concepto", 1, 1, 50, true);
  // The amounts are number boxes: a text that is no number is refused as it
  // is typed, never saved as 0.
  auto numeroCampo = [&](const char* nombre, const char* ayuda, int col, int max, int enteros, int decimales,
                         bool negativos) {
    auto* t = new TnControl::txtNum(fraDat);
    t->setObjectName(nombre);
    t->setToolTip(QString::fromUtf8(ayuda));
    t->setMaxLength(max);
    t->setEnteros(enteros);
    t->setDecimales(decimales);
    t->setNegativos(negativos);
    t->setTeclaenter(false);
    t->installEventFilter(this);
    g->addWidget(new QLabel(QString::fromUtf8(ayuda), fraDat), 4, col);
    g->addWidget(t, 5, col);
    return t;
  };
  txtImporte = numeroCampo("txtImporte", "Importe", 0, 14, 9, MMain::DecimalesEmpresa, false);
  txtIva = numeroCampo("txtIva", "IVA", 1, 6, 2, 2, true);
  txtSupli = campo("txtSupli", "¿ Es un suplido ? (S, N o blanco)", 2, 2, 1, true);
  v->addWidget(fraDat);
  fraDat->hide();
  TnAyu = new QLabel("Para ordenar por una columna haga click sobre ella ", this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);

  connect(TnTool1, &TnTool::BotAna, this, [this] {
    if (GTar->filas() > 0) GTar->setRow(GTar->filas() - 1);
    ModoEdicion("A");
  });
  connect(TnTool1, &TnTool::BotMod, this, [this] { ModoEdicion("M"); });
  connect(TnTool1, &TnTool::BotBor, this, [this] { Borra(); });
  connect(TnTool1, &TnTool::BotGra, this, [this] { GrabaTarifa(); });
  connect(TnTool1, &TnTool::BotSal, this, [this] {
    if (fraDat->isVisible()) ModoEdicion("B");
    else reject();
  });
  connect(TnTool1, &TnTool::BotImp, this, [this] {
    GTar->setFocus();
    GTar->ImprimirGrid(false, "Listado de Tarifas", "Listado de Tarifas", "H");
  });
  connect(TnTool1, &TnTool::BotBot1, this,
          [this] { GTar->ImprimirGrid(true, "Listado de Tarifas", "Listado de Tarifas", "H"); });
  connect(GTar, &ui::grid::TnGrid::HeadClick, this, [this](int c) { Ordena(c); });
  connect(GTar, &ui::grid::TnGrid::FocoRecibido, this, [this] { TnAyu->setText(GTar->toolTip()); });
  connect(GTar, &ui::grid::TnGrid::TeclaEnter, this, [this] {
    if (TnTool1->BotonActivo(3)) ModoEdicion("M");
  });
  connect(GTar, &ui::grid::TnGrid::DobleClick, this, [this] {
    if (TnTool1->BotonActivo(3)) ModoEdicion("M");
  });
  connect(GTar, &ui::grid::TnGrid::KeyDown, this, [this](int& k, int) {
    if (k == Qt::Key_Insert && TnTool1->BotonActivo(2)) k = 0, TnTool1->Pulsa(2);
    else if (k == Qt::Key_Delete && TnTool1->BotonActivo(4) && !GTar->EnBarraFiltro()) k = 0, Borra();
  });
}

void frmTarFac::showEvent(QShowEvent* e) {
  if (!cargado_) {
    cargado_ = true;
    CargaTarifas(Cliente, "1,3");
    lblOrden->setText("Ordenado Por: Cliente");
  }
  QDialog::showEvent(e);
}

void frmTarFac::leeClientes(std::int32_t cliente) {
  clientesLeidos_.clear();
  const QString id = db::identityColumn(QStringLiteral("Clientes"));
  auto rs = cliente > 0 ? MMain::ConexionBDEmpresa().query("SELECT Cli_cod, " + id + " FROM Clientes WHERE Cli_cod = ?",
                                                           {cliente})
                        : MMain::ConexionBDEmpresa().query("SELECT Cli_cod, " + id +
                                                           " FROM Clientes WHERE Cli_cod IN (SELECT Cli_Cod FROM TarifaFac)");
  for (; !rs->eof(); rs->moveNext()) clientesLeidos_[rs->value(0).toInt()] = {{id, rs->value(1)}};
}

QString frmTarFac::CargaTarifas(std::int32_t cliente, const QString& orden) {
  leeClientes(cliente);
  const QString sql = TarifaFac::SqlTarifas(cliente, orden);
  GTar->setConexion(&MMain::ConexionBDEmpresa());
  std::vector<ui::grid::ColumnaGrid> cols;
  const char* campos[] = {"Cli_Cod", "NomCli", "Con_Cod", "Concepto", "Importe", "IVA", "Suplido"};
  for (int i = 0; i < 7; ++i) {
    ui::grid::ColumnaGrid c{campos[i], QString::fromUtf8(kTitulos[i])};
    if (i == 4 || i == 5) c.decimales = 2;
    cols.push_back(c);
  }
  cols.push_back(ui::grid::ColumnaGrid{"Lin", "Lin", -1, {}, -1, {}, false});
  GTar->setColumnas(cols);
  GTar->Abrir(sql);
  if (!fraDat->isVisible()) TnTool1->Habilita(true, GTar->filas() == 0);
  return sql;
}

void frmTarFac::Ordena(int col) {
  if (fraDat->isVisible()) {
    if (txtCodCli->isEnabled()) txtCodCli->setFocus();
    return;
  }
  CargaTarifas(Cliente, TarifaFac::OrdenDeColumna(col));
  lblOrden->setText("Ordenado Por: " + QString::fromUtf8(kTitulos[std::clamp(col, 0, 6)]));
  GTar->setFocus();
}

void frmTarFac::ModoEdicion(const QString& modo) {
  anadiendo_ = modo == "A";
  linDelPar_ = 0;
  if (GTar->EnBarraFiltro()) {
    GTar->AnularFiltro();
    GTar->setFocus();
    return;
  }
  fraDat->setVisible(modo != "B");
  if (modo == "B") {
    TnTool1->Habilita(true, GTar->filas() == 0);
    TnTool1->HabiAux(true, 1);
    GTar->setEnabled(true);
    GTar->setFocus();
    return;
  }
  GTar->setEnabled(false);
  TnTool1->Habilita(false, false, anadiendo_);
  TnTool1->HabiAux(false, 1);
  if (modo == "M") {
    txtCodCli->setText(GTar->valor("Cli_Cod").toString());
    txtNomCli->setText(GTar->valor("NomCli").toString());
    txtCodCon->setText(GTar->valor("Con_Cod").toString());
    txtConce->setText(GTar->valor("Concepto").toString());
    txtImporte->setText(texto(GTar->valor("Importe").toDouble()));
    txtIva->setText(texto(GTar->valor("IVA").toDouble()));
    txtSupli->setText(GTar->valor("Suplido").toString());
    txtCodCli->setReadOnly(true);
    txtCodCon->setReadOnly(true);
    txtImporte->setFocus();
    return;
  }
  for (auto* t : {txtCodCli, txtNomCli, txtCodCon, txtConce, txtSupli}) t->clear();
  txtImporte->setText("0,00");
  txtIva->setText("0,00");
  txtCodCli->setReadOnly(false);
  txtCodCon->setReadOnly(false);
  txtSupli->setReadOnly(false);
  if (Cliente != 0 && GTar->filas() > 0) {
    txtCodCli->setText(GTar->valor("Cli_Cod").toString());
    txtNomCli->setText(GTar->valor("NomCli").toString());
    EntraCliente();
    txtCodCon->setFocus();
  } else {
    txtCodCli->setFocus();
  }
}

bool frmTarFac::EntraCliente() {
  QString t = txtCodCli->text().trimmed();
  bool numero = false;
  t.toLongLong(&numero);
  if (numero && t.size() > 6) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El código de cliente no puede ser mayor de 6 dígitos"), 16);
    txtCodCli->clear();
    return false;
  }
  QString codigo = t;
  const QString r = ComunF::EligeCliente(codigo, txtCodCli, false, numero ? QString() : "IsNull(Cli_Baja,'')<>'S' ",
                                         {}, true, {});
  if (r.isEmpty() || r == "-1") {
    txtCodCli->clear();
    txtNomCli->clear();
    return false;
  }
  txtCodCli->setText(r);
  const int cli = r.toInt();
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT " + ComunF::NombreCompletoSql("cli_nom", "") + ", Cli_Baja, cli_tar FROM Clientes " +
          ComunF::JoinDirConSql("", "C") + " WHERE cli_cod = ?",
      {cli});
  if (!rs->eof() && rs->value("Cli_Baja").toString() == "S" &&
      ModMsgBox::MuestraMensaje(QString::fromUtf8("El cliente está de baja. ¿ Le asignamos tarifas de todos modos ?"),
                                4 + 32 + 256) != seam::Yes) {
    txtCodCli->clear();
    return false;
  }
  txtNomCli->setText(rs->eof() ? QString() : rs->value(0).toString());
  tarifaCliente_ = rs->eof() ? 0 : rs->value("cli_tar").toInt();
  CargaTarifas(cli, "3,1");
  txtCodCon->setFocus();
  return true;
}

void frmTarFac::SituaEnLinea(std::int32_t lin) {
  for (int i = std::max(0, GTar->Row()); i < GTar->filas(); ++i) {
    GTar->setRow(i);
    if (GTar->valor("Lin").toInt() == lin) return;
  }
}

bool frmTarFac::EntraConcepto() {
  const QString t = txtCodCon->text().trimmed();
  bool numero = false;
  t.toLongLong(&numero);
  if (numero && t.size() >= 4 && t != "0") return false;
  txtIva->setReadOnly(false);
  txtSupli->setReadOnly(false);
  if (anadiendo_) {
    const QString r = ComunF::EligeConcepto(txtCodCon, true, true, "", false);
    if (r.isEmpty() || r.toDouble() <= 0) return false;
    txtCodCon->setText(r);
  }
  const int con = txtCodCon->text().trimmed().toInt();
  const int lin = TarifaFac::LineaTarifa(txtCodCli->text().trimmed().toInt(), con);
  linDelPar_ = 0;
  if (lin == 0) {
    auto rs = MMain::ConexionBDEmpresa().query(
        "Select con_des,con_imp1,con_imp2,con_iva, Con_Supli From Conceptos Where con_cod = ?", {con});
    if (!rs->eof()) {
      txtConce->setText(rs->value("con_des").toString());
      txtImporte->setText(texto(rs->value(tarifaCliente_ == 2 ? "con_imp2" : "con_imp1").toDouble()));
      txtIva->setText(texto(rs->value("con_iva").toDouble()));
      txtSupli->setText(rs->value("Con_Supli").isNull() ? " " : rs->value("Con_Supli").toString());
    }
  } else {
    SituaEnLinea(lin);
    ModMsgBox::MuestraMensaje("El concepto ya esta asignado al cliente.", 64);
    if (GTar->valor("Lin").toInt() == lin) {
      linDelPar_ = lin;
      parCargado_ = filaDelGrid();
      txtNomCli->setText(GTar->valor("NomCli").toString());
      txtConce->setText(GTar->valor("Concepto").toString());
      txtImporte->setText(texto(GTar->valor("Importe").toDouble()));
      txtIva->setText(texto(GTar->valor("IVA").toDouble()));
      txtSupli->setText(GTar->valor("Suplido").toString());
    }
  }
  txtImporte->setFocus();
  return true;
}

void frmTarFac::EntraIva() {
  if (numero(txtIva) == 0) {
    txtSupli->setText("S");
    txtSupli->setReadOnly(false);
    txtSupli->setFocus();
  } else {
    txtSupli->setText("N");
    txtSupli->setReadOnly(true);
    GrabaTarifa();
  }
}

bool frmTarFac::ValidaTarifa(std::int16_t campo, bool todos) {
  if ((campo == 1 || todos) && txtCodCli->text().trimmed().isEmpty()) {
    seam::message(QString::fromUtf8("Debe cubrir el código de cliente."), 64, MMain::TituloAplicacion);
    txtCodCli->setFocus();
    return false;
  }
  if ((campo == 2 || todos) && txtCodCon->text().trimmed().isEmpty()) {
    seam::message(QString::fromUtf8("Debe cubrir el código de concepto."), 64, MMain::TituloAplicacion);
    txtCodCon->setFocus();
    return false;
  }
  return true;
}

TarifaFac::Tarifa frmTarFac::filaDelGrid() const {
  TarifaFac::Tarifa t;
  t.Cli_Cod = GTar->valor("Cli_Cod").toInt();
  t.Con_Cod = GTar->valor("Con_Cod").toInt();
  t.Importe = GTar->valor("Importe").toDouble();
  t.Iva = GTar->valor("IVA").toDouble();
  t.Suplido = GTar->valor("Suplido").toString();
  return t;
}

void frmTarFac::GrabaTarifa() {
  if (!ValidaTarifa(1, true) || !TnControl::ImportesCorrectos(this)) return;
  TarifaFac::Tarifa t;
  t.Cli_Cod = txtCodCli->text().trimmed().toInt();
  t.Con_Cod = txtCodCon->text().trimmed().toInt();
  t.Importe = numero(txtImporte);
  t.Iva = numero(txtIva);
  t.Suplido = txtSupli->text().toUpper();
  if (const auto leido = clientesLeidos_.find(t.Cli_Cod); leido != clientesLeidos_.end()) t.clienteLeido = leido->second;
  // A pair loaded from its row whose client or concept was changed since (a
  // client entered, a concept typed over): the new pair is what is saved,
  // looked up afresh; the loaded row stays as it is.
  if (anadiendo_ && linDelPar_ > 0 && (t.Cli_Cod != parCargado_.Cli_Cod || t.Con_Cod != parCargado_.Con_Cod))
    linDelPar_ = 0;
  try {
    // The row as the list shows it: what a modification started from; while
    // adding, the pair's row the panel was loaded from (none: a new pair).
    const TarifaFac::Tarifa cargada = anadiendo_ ? parCargado_ : filaDelGrid();
    const std::int32_t linCargada = anadiendo_ ? linDelPar_ : GTar->valor("Lin").toInt();
    const bool conCargada = !anadiendo_ || linDelPar_ > 0;
    const int lin = TarifaFac::Graba(t, anadiendo_, linCargada, conCargada ? &cargada : nullptr);
    fraDat->hide();
    CargaTarifas(Cliente, "1,3");
    GTar->setRow(0);
    SituaEnLinea(lin);
  } catch (const std::exception& e) {
    // Nothing was saved: the entry stays open with what was typed.
    const auto* d = dynamic_cast<const db::Error*>(&e);
    ModMsgBox::MuestraMensaje(d ? db::UserText(*d) : QString::fromUtf8(e.what()), 16);
    return;
  }
  ModoEdicion("B");
}

void frmTarFac::Borra() {
  if (GTar->filas() == 0 || GTar->Row() < 0) return;
  if (seam::message(QString::fromUtf8(" ¿ Está Seguro de Eliminar La línea de Tarifas Actual ?"), 4 + 16 + 256,
                    MMain::TituloAplicacion) == seam::Yes) {
    try {
      TarifaFac::Borra(GTar->valor("Lin").toInt());
    } catch (const db::Error& e) {
      ModMsgBox::MuestraMensaje(db::UserText(e), 16);  // not deleted: said, the list as it is
    }
  }
  CargaTarifas(Cliente, "1,3");
  GTar->setFocus();
}

void frmTarFac::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    if (fraDat->isVisible()) ModoEdicion("B");
    else if (!(anadiendo_ && fraDat->isEnabled() && fraDat->isVisible())) reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmTarFac::eventFilter(QObject* o, QEvent* e) {
  if (o == txtCodCon && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
    if (!txtCodCon->isReadOnly()) txtCodCon->setText(TarifaFac::SiguienteConcepto());
    return true;
  }
  if (enter(e)) {
    if (o == txtCodCli) EntraCliente();
    else if (o == txtCodCon) EntraConcepto();
    else if (o == txtIva) EntraIva();
    else if (o == txtSupli) GrabaTarifa();
    else focusNextChild();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

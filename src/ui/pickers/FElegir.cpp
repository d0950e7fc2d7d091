#include "ui/pickers/FElegir.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/Campo.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using ui::grid::TnGrid;

namespace {
// The numeric value of a text, as the runtime's Val reads it: the leading number.
double valorNumerico(const QString& t) {
  QString n;
  for (QChar c : t.trimmed()) {
    if (c.isDigit() || (c == '.' && !n.contains('.')) || ((c == '-' || c == '+') && n.isEmpty())) n += c;
    else break;
  }
  return n.toDouble();
}
}  // namespace

FElegir::FElegir(QWidget* parent) : QDialog(parent) {
  setObjectName("FElegir");
  setWindowTitle("Elección Personalizada");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  resize(9210 / 15, 6210 / 15);
  auto* v = new QVBoxLayout(this);
  lblCabecera_ = new QLabel(this);
  lblCabecera_->setObjectName("LblCabecera");
  lblCabecera_->hide();
  QFont fc = lblCabecera_->font();
  fc.setBold(true);
  lblCabecera_->setFont(fc);
  v->addWidget(lblCabecera_);
  grid_ = new TnGrid(this);
  grid_->setObjectName("Dbgpri");
  v->addWidget(grid_, 1);
  auto* pistas = new QHBoxLayout;
  label1_ = new QLabel("Click en cabecera columna ordenar datos", this);
  label1_->setObjectName("Label1_1");
  lblComodin_ = new QLabel("[%].- Carácter Comodín.", this);
  lblComodin_->setObjectName("lblComodin");
  lblEliminar_ = new QLabel("Boton derecho eliminar registro activo.", this);
  lblEliminar_->setObjectName("lblEliminar");
  lblEliminar_->hide();
  pistas->addWidget(label1_);
  pistas->addWidget(lblComodin_);
  pistas->addWidget(lblEliminar_);
  pistas->addStretch();
  v->addLayout(pistas);
  lblCrea_ = new QLabel(this);
  lblCrea_->setObjectName("Lblcrea");
  v->addWidget(lblCrea_);
  auto* botones = new QHBoxLayout;
  cmdTodos_ = new QPushButton("Ver &Todos", this);
  cmdTodos_->setObjectName("cmdTodos");
  cmdTodos_->hide();
  cmdCrear_ = new QPushButton("Crear &Nuevo", this);
  cmdCrear_->setObjectName("Cmdcrear");
  cmdCopiar_ = new QPushButton("C&opiar", this);
  cmdCopiar_->setObjectName("cmdCopiar");
  cmdCerrar_ = new QPushButton("C&errar", this);
  cmdCerrar_->setObjectName("cmdCerrar");
  for (QPushButton* b : {cmdTodos_, cmdCrear_, cmdCopiar_, cmdCerrar_}) b->setAutoDefault(false);
  botones->addWidget(cmdTodos_);
  botones->addStretch();
  botones->addWidget(cmdCrear_);
  botones->addWidget(cmdCopiar_);
  botones->addWidget(cmdCerrar_);
  v->addLayout(botones);

  connect(cmdCopiar_, &QPushButton::clicked, this, &FElegir::Elegir);
  connect(cmdCerrar_, &QPushButton::clicked, this, &FElegir::Cerrar);
  connect(cmdCrear_, &QPushButton::clicked, this, &FElegir::PulsarCrear);
  connect(cmdTodos_, &QPushButton::clicked, this, &FElegir::PulsarVerTodos);
  connect(grid_, &TnGrid::TeclaEnter, this, &FElegir::Elegir);
  connect(grid_, &TnGrid::DobleClick, this, [this] {
    try {
      Elegir();
    } catch (const std::exception& e) {
      seam::message(QString::fromUtf8(e.what()), 0, MMain::TituloAplicacion);
    }
  });
  connect(grid_, &TnGrid::HeadClick, this, &FElegir::Reordenar);
  connect(grid_, &TnGrid::FocoRecibido, this, [this] { grid_->AjustarColumnas(); });
  connect(grid_, &TnGrid::KeyDown, this, [this](int& key, int) {
    if (key == Qt::Key_Insert && cmdCrear_->isEnabled()) {
      key = 0;
      PulsarCrear();
    }
  });
  grid_->vista()->viewport()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_->vista()->viewport(), &QWidget::customContextMenuRequested, this, &FElegir::menu);
}

FElegir::~FElegir() = default;

QString FElegir::texto(int col) const {
  const QVariant v = grid_->valor(col);
  return TorRCom::TextoNoNulo(v);
}

void FElegir::Mostrar() {
  try {
    cargar();
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16, MMain::TituloAplicacion);
    ui::campo::setTexto(cControl, {});
    return;
  }
  if (!activar()) return;
  terminado_ = false;
  exec();
}

// Window load: list settings and the list.
void FElegir::cargar() {
  lblEliminar_->setVisible(Eliminar);
  grid_->setCadena(CString);
  cmdTodos_->setVisible(VerTodos);
  actualizadatos();
}

void FElegir::actualizadatos() {
  const QString t = sSql.trimmed();
  if (t.endsWith(';')) sSql = t.left(t.size() - 1);
  grid_->Abrir(sSql);
  sinDatos_ = false;
  if (grid_->filas() == 0 && !VerTodos) {
    seam::message(TextoSinDatos(), 64, MMain::TituloAplicacion);
    sinDatos_ = true;
  }
}

QString FElegir::NombreDelCampo() const {
  if (!NombreCampo.isEmpty()) return NombreCampo;
  auto* caja = qobject_cast<QWidget*>(cControl.data());
  if (!caja) return {};
  return Mutilidades::EtiquetaDe(caja);
}

QString FElegir::TextoSinDatos() const {
  QString t = QString::fromUtf8("No existen datos en la condición especificada.");
  const QString campo = NombreDelCampo();
  if (campo.isEmpty()) return t;
  t += QStringLiteral("\r\n\r\n") + campo;
  const QString tecleado = ui::campo::Texto(cControl).trimmed();
  if (!tecleado.isEmpty()) t += QStringLiteral(": ") + tecleado;
  return t;
}

// Window activation: automatic results, the proposed code, header,
// alignments. False when the window closes without showing.
bool FElegir::activar() {
  try {
    if (!Crear) cmdCrear_->setEnabled(false);
    if (sinDatos_) {
      ui::campo::setTexto(cControl, {});
      return false;
    }
    if (EleGen && grid_->filas() == 1) {
      grid_->setRow(0);
      ui::campo::setTexto(cControl, texto(0));
      ui::campo::setTag(cControl, texto(1));
      if (!Campo2.isEmpty() && cCont2) ui::campo::setTexto(cCont2, TorRCom::TextoNoNulo(grid_->valor(Campo2)));
      return false;
    }
    if (grid_->filas() > 0 && Orden > 0) Reordenar(Orden - 1);
    ui::campo::setTexto(cControl, {});
    propuesta();
    lblCabecera_->setVisible(!Cabecera.isEmpty());
    if (!Cabecera.isEmpty()) lblCabecera_->setText(" " + Cabecera);
    formatoImportes();
    grid_->AplicarAlineaciones(malinea);
    return true;
  } catch (const db::Error& e) {
    if (e.number() == db::kErrGeneral) {
      seam::message("Revise los datos, existen errores en algún campo", 16, MMain::TituloAplicacion);
      ui::campo::setTexto(cControl, {});
      return false;
    }
    return true;
  }
}

void FElegir::propuesta() {
  const double sig = valorNumerico(SigCrear);
  if (sig == 0 && grid_->filas() > 0 && Crear) {
    const db::Recordset& rs = grid_->Recordset();
    const int f = grid_->modelo()->campoDeColumna(Colret);
    const db::Column col = f >= 0 ? rs.field(f) : db::Column{};
    if (col.baseTable.toUpper() == "REFEREN" || col.baseTable.isEmpty() || col.baseColumn.isEmpty()) {
      propuesta_.clear();
    } else {
      db::Connection c(CString);
      QString tabla = col.baseTable;
      const QString catalogo = db::ConnectionInfo::parse(CString).catalog;
      if (!col.baseCatalog.isEmpty() && col.baseCatalog.compare(catalogo, Qt::CaseInsensitive) != 0)
        tabla = col.baseCatalog + ".." + tabla;
      propuesta_ = ModSQL::SiguienteCodigo(c, tabla, col.baseColumn, QString());
    }
    cmdCrear_->setEnabled(true);
    lblCrea_->setText(" " + Texto + " " + propuesta_);
    grid_->setRow(0);
  } else if (sig != 0) {
    propuesta_ = SigCrear;
    lblCrea_->setText(" " + Texto + " " + SigCrear);
  } else {
    propuesta_ = QStringLiteral("999");
  }
}

void FElegir::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  QTimer::singleShot(0, this, &FElegir::posicionar);
}

// The cursor into the filter bar: first cell (its heading light blue), then
// the cell of the sort column.
void FElegir::posicionar() {
  grid_->setMarqueeStyle(6);
  if (grid_->filas() == 0) return;
  grid_->setRow(0);
  grid_->EntrarFiltro(0);
  grid_->setColorCabecera(0, QColor(128, 128, 255));
  if (Orden > 1) grid_->EntrarFiltro(Orden - 1);
}

void FElegir::Reordenar(int col) {
  sSql = ComGrid::Mayusculas(sSql);
  const QString base = ComGrid::SinOrden(sSql);
  QString tabla, columna;
  const int f = grid_->modelo()->campoDeColumna(col);
  if (f >= 0) {
    tabla = grid_->Recordset().field(f).baseTable;
    columna = grid_->Recordset().field(f).baseColumn;
  }
  const QVariant v = grid_->Row() >= 0 ? grid_->valor(col) : QVariant();
  const bool numero = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                      v.typeId() == QMetaType::Double || (v.isValid() && ComGrid::EsNumero(v.toString()));
  const QString porPosicion = base + " ORDER BY " + QString::number(col + 1);
  if (numero && !tabla.isEmpty() && !columna.isEmpty()) {
    try {
      grid_->Abrir(base + " ORDER BY " + tabla + "." + columna);
    } catch (const db::Error&) {
      // the table is named under an alias in the statement: its position sorts the same
      grid_->Abrir(porPosicion);
    }
  } else {
    grid_->Abrir(porPosicion);
  }
  grid_->setFocus();
  formatoImportes();
  grid_->AplicarAlineaciones(malinea);
}

void FElegir::formatoImportes() {
  for (int c = 0; c < grid_->columnas(); ++c)
    if (importes.contains(grid_->columna(c).campo, Qt::CaseInsensitive)) grid_->columna(c).decimales = 2;
}

void FElegir::Elegir() {
  if (grid_->Row() >= 0) {
    ui::campo::setTexto(cControl, texto(0));
    ui::campo::setTag(cControl, texto(1));
    if (!Campo2.isEmpty() && cCont2) {
      ui::campo::setTexto(cCont2, TorRCom::TextoNoNulo(grid_->valor(Campo2)));
      ui::campo::setTag(cCont2, texto(2));
    }
    if (cCont3) ui::campo::setTexto(cCont3, texto(2));
    if (ElegirNif) {
      MPais = TorRCom::TextoNoNulo(grid_->valor(QStringLiteral("pais")));
      if (MPais.isEmpty()) MPais = "ES";
      Mndir = TorRCom::TextoNoNulo(grid_->valor(QStringLiteral("ndir")));
      if (Mndir.isEmpty()) Mndir = "0";
    }
  } else {
    ui::campo::setTexto(cControl, {});
    ui::campo::setTag(cControl, {});
    if (!Campo2.isEmpty()) ui::campo::setTexto(cCont2, {});
    MPais = "ES";
    Mndir = "0";
  }
  terminado_ = true;
  accept();
}

void FElegir::Cerrar() {
  ui::campo::setTexto(cControl, {});
  if (!Campo2.isEmpty()) ui::campo::setTexto(cCont2, {});
  terminado_ = true;
  QDialog::reject();
}

void FElegir::PulsarVerTodos() {
  ui::campo::setTag(cControl, QStringLiteral("VERTODOS"));
  if (!Campo2.isEmpty()) ui::campo::setTexto(cCont2, {});
  terminado_ = true;
  accept();
}

void FElegir::PulsarCrear() {
  ui::campo::setTexto(cControl, propuesta_);
  terminado_ = true;
  accept();
}

void FElegir::menu(const QPoint& donde) {
  if (Ruta.isEmpty() || !Eliminar) return;
  QMenu m("Opciones", this);
  m.setObjectName("mnuOpc");
  QAction* a = m.addAction("&Eliminar Registro activo");
  a->setObjectName("mnuBorrReg");
  const QModelIndex i = grid_->vista()->indexAt(donde);
  if (i.isValid()) grid_->setRow(i.row());
  if (m.exec(grid_->vista()->viewport()->mapToGlobal(donde)) == a) EliminarRegistro();
}

void FElegir::EliminarRegistro() {
  if (seam::message("¿Desea eliminar el registro seleccionado?", 4 + 64 + 256, MMain::TituloAplicacion) != seam::Yes)
    return;
  if (grid_->Row() < 0) return;
  const db::Recordset& rs = grid_->Recordset();
  const int f0 = grid_->modelo()->campoDeColumna(0);
  if (f0 < 0) return;
  const QString t = rs.field(f0).baseTable;
  const QString k = rs.field(f0).baseColumn;
  const QString v = texto(0);
  if (t.isEmpty() || k.isEmpty()) return;
  QStringList sentencias;
  QString condicion = k + " =" + db::quote(v);
  db::Params valores;
  if (Ruta.toUpper() == "SOPORTE") {
    const int f1 = grid_->modelo()->campoDeColumna(1);
    const QString k2 = f1 >= 0 ? rs.field(f1).baseColumn : QString();
    const qint16 n = qint16(grid_->valor(1).toInt());
    if (!k2.isEmpty()) condicion += " AND " + k2 + "=" + QString::number(n);
    // A remittance is its name, order and charge date: the same name and
    // order on another date is another remittance.
    const int f2 = grid_->modelo()->campoDeColumna(2);
    if (f2 >= 0 && rs.field(f2).baseColumn.compare(QLatin1String("Fecha"), Qt::CaseInsensitive) == 0) {
      condicion += " AND " + rs.field(f2).baseColumn + " = ?";
      valores << grid_->valor(2).toDate();
    }
    sentencias << "Delete  FROM " + t + " WHERE " + condicion;
    if (t.toUpper() == "SOPORTEHIST") sentencias << "Delete From SoporteHistAgr Where " + condicion;
  } else {
    sentencias << "Delete  FROM " + t + " WHERE " + condicion;
  }
  // all the deletes, or none
  db::Connection& c = MMain::ConexionBDEmpresa();
  try {
    db::Transaction tr(c);
    for (const QString& s : sentencias) c.execute(s, valores);
    tr.commit();
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16, MMain::TituloAplicacion);
    return;
  }
  actualizadatos();
  cmdCopiar_->setEnabled(grid_->filas() > 0);
}

void FElegir::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Cerrar();
    return;
  }
  QDialog::keyPressEvent(e);
}

void FElegir::closeEvent(QCloseEvent* e) {
  if (!terminado_) {
    ui::campo::setTexto(cControl, {});
    if (!Campo2.isEmpty()) ui::campo::setTexto(cCont2, {});
  }
  QDialog::closeEvent(e);
}

namespace {

// The picker over `sql` in its usual form; `ajusta` sets what one caller adds.
// A failure while the window is shown does not reach the caller.
template <typename Ajuste>
void abreElegir(const QString& sql, QObject* control, const QString& cadena, std::uint8_t orden, bool crear,
                const QString& texto, const QString& cabecera, const QString& alineaciones, Ajuste ajusta) {
  try {
    FElegir f;
    f.sSql = sql;
    f.CString = cadena;
    f.cControl = control;
    f.Orden = orden;
    f.Crear = crear;
    f.Texto = texto;
    f.Cabecera = cabecera;
    f.malinea = alineaciones;
    ajusta(f);
    f.Mostrar();
  } catch (...) {
  }
}

}  // namespace

namespace ComunF {

void AbreElegir(const QString& sql, QObject* control, const QString& cadena, std::uint8_t orden, bool crear,
                const QString& texto, const QString& cabecera, const QString& alineaciones, QObject* control2,
                bool verTodos) {
  abreElegir(sql, control, cadena, orden, crear, texto, cabecera, alineaciones, [&](FElegir& f) {
    f.VerTodos = verTodos;
    if (control2) {
      f.cCont2 = control2;
      f.Campo2 = QStringLiteral("Clave2");
    }
  });
}

}  // namespace ComunF

namespace ComunF12 {

void AbreElegir(const QString& sql, QObject* control, const QString& cadena, std::uint8_t orden, bool crear,
                const QString& texto, const QString& cabecera, const QString& alineaciones, const QString& sigCrear,
                bool esTipo) {
  abreElegir(sql, control, cadena, orden, crear, texto, cabecera, alineaciones, [&](FElegir& f) {
    f.SigCrear = sigCrear;
    f.EsTipo = esTipo;
  });
}

}  // namespace ComunF12

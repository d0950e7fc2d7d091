#include "collections/remesas/Frmsopmar.h"

#include "collections/Enganches.h"
#include "collections/FrmLista.h"
#include "collections/bancos/frmRecAgr.h"
#include "collections/remesas/Frmgendis.h"
#include "collections/remesas/Frmgensop.h"
#include "collections/remesas/FrmsopmarLogica.h"
#include "collections/sepa/FrmMandatoDoc.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/dialogs/VentanaNoDisponible.h"
#include "ui/grid/GridModelo.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/FElegir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace remesas {

QPointer<Frmsopmar> Frmsopmar::instancia_;

namespace {
const QColor kAgrupado(255, 255, 192);
}

Frmsopmar* Frmsopmar::Instancia() { return instancia_; }

Frmsopmar* Frmsopmar::Abre(QWidget* opener) {
  if (!instancia_) {
    instancia_ = new Frmsopmar(nullptr);
    instancia_->setAttribute(Qt::WA_DeleteOnClose);
    (void)opener;
    ComunF::ActivaFormularioPrevio(false, instancia_);  // the opener waits until this window closes
  }
  Mutilidades::TraeAlFrente(instancia_);
  return instancia_;
}

QAction* Frmsopmar::boton(const QString& nombre, const QString& caption, const QString& ayuda,
                          void (Frmsopmar::*accion)()) {
  QAction* a = toolbar_->addAction(caption);
  a->setObjectName(nombre);
  a->setToolTip(ayuda);
  connect(a, &QAction::triggered, this, [this, accion] {
    if (!bloqueada()) (this->*accion)();
  });
  return a;
}

Frmsopmar::Frmsopmar(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Frmsopmar");
  setWindowTitle(QStringLiteral("Gestión de Remesas."));
  auto* v = new QVBoxLayout(this);
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName("Toolbar1");
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  boton("Generar", "Generar  ", "Generar Zerorivu para Soporte", nullptr);
  // (the generation buttons carry their mode)
  toolbar_->actions().last()->disconnect();
  connect(toolbar_->actions().last(), &QAction::triggered, this, [this] {
    if (!bloqueada()) AbreGeneracion(true);
  });
  boton("Incluir", "Incluir  ", "Incluir Zerorivu", nullptr);
  toolbar_->actions().last()->disconnect();
  connect(toolbar_->actions().last(), &QAction::triggered, this, [this] {
    if (!bloqueada()) AbreGeneracion(false);
  });
  boton("Borrar", "Borrar   ", "Borrar apunte del soporte", &Frmsopmar::BorraApunte);
  QAction* relacion = toolbar_->addAction(QStringLiteral("Relación "));
  relacion->setObjectName("Relacion");
  relacion->setToolTip(QStringLiteral("Listado de relación del soporte"));
  connect(relacion, &QAction::triggered, this, [this] {
    if (bloqueada()) return;
    if (collections::Ganchos().AbreRelacionSoporte)
      collections::Ganchos().AbreRelacionSoporte(this);
    else
      ui::VentanaNoDisponible(QStringLiteral("Relación del soporte"), QStringLiteral("Frmrelsop"));
  });
  boton("Fichero", "Fichero  ", "Generar fichero", &Frmsopmar::AbreSoporte);
  boton("Contenido", "Contenido", "Mostrar el contenido del soporte", &Frmsopmar::MuestraContenido);
  toolbar_->addSeparator();
  boton("Marcar", "Marcar   ", "Marcar apuntes por rangos", &Frmsopmar::AbreMarcarRangos);
  toolbar_->addSeparator();
  boton("AContable", "A. Contable", "Contabilizar Soporte", &Frmsopmar::AbreContabilizacion);
  toolbar_->addSeparator();
  boton("Salir", "Salir    ", "Cancelar operación actual o Salir", &Frmsopmar::Salir);
  v->addWidget(toolbar_);

  auto* arriba = new QHBoxLayout;
  auto* filtro = new QGroupBox(QStringLiteral("Filtro de remesas"), this);
  filtro->setObjectName("fraFiltro");
  auto* hf = new QHBoxLayout(filtro);
  const char* opciones[] = {"&Preparados", "&Liquidados", "Pen&dientes", "&Todos"};
  for (int i = 0; i < 4; ++i) {
    Option1[i] = new QRadioButton(QString::fromUtf8(opciones[i]), filtro);
    Option1[i]->setObjectName(QString("Option1(%1)").arg(i));
    hf->addWidget(Option1[i]);
    connect(Option1[i], &QRadioButton::clicked, this, [this] {
      orden_ = FrmsopmarLogica::OrdenReferencia();
      CargaApuntes(orden_, MarcaFiltro(), 0);
      grid_->setFocus();
    });
  }
  arriba->addWidget(filtro);
  chkIban = new QCheckBox(QStringLiteral("Ver banco y cuenta"), this);
  chkIban->setObjectName("chkIban");
  arriba->addWidget(chkIban);
  v->addLayout(arriba);
  connect(chkIban, &QCheckBox::clicked, this, &Frmsopmar::CambiaVista);

  grid_ = new ui::grid::TnGrid(this);
  grid_->setObjectName("DbgSop");
  grid_->setConexion(&MMain::ConexionBDEmpresa());
  std::vector<ui::grid::ColumnaGrid> columnas;
  for (const ColumnaApunte& c : ColumnasApuntes()) {
    ui::grid::ColumnaGrid g;
    g.campo = c.campo;
    g.titulo = c.caption;
    g.formato = c.formato;
    // The line's own reference (the invoice number in ten characters) keys
    // the rows; the invoice number shows in its own column.
    g.visible = c.campo != QLatin1String("sop_f02");
    columnas.push_back(g);
  }
  grid_->setColumnas(columnas);
  grid_->setFilterBar(true);
  grid_->setOrdenAlPulsar(false);
  grid_->vista()->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid_->vista()->setContextMenuPolicy(Qt::CustomContextMenu);
  grid_->modelo()->estiloFila = [this](int fila, int role) -> QVariant {
    if (role != Qt::BackgroundRole) return {};
    // Grid style "Agrupado": a line grouping several invoices.
    if (grid_->modelo()->valor(fila, 2).toString().trimmed() == QLatin1String("AGRUPADO")) return kAgrupado;
    return {};
  };
  v->addWidget(grid_, 1);
  connect(grid_, &ui::grid::TnGrid::FilaCambiada, this, [this](int) { alCambiarFila(); });
  connect(grid_, &ui::grid::TnGrid::Refrescado, this, [this] { alCambiarFila(); });
  connect(grid_, &ui::grid::TnGrid::KeyDown, this, &Frmsopmar::teclaGrid);
  connect(grid_, &ui::grid::TnGrid::HeadClick, this, &Frmsopmar::OrdenaPorColumna);
  connect(grid_->vista(), &QWidget::customContextMenuRequested, this, &Frmsopmar::menuTipo);

  auto* abajo = new QHBoxLayout;
  cmdDesglose = new QPushButton(QStringLiteral("D&esglose del apunte"), this);
  cmdDesglose->setObjectName("cmdDesglose");
  cmdHistorico = new QPushButton(QStringLiteral("&Ver histórico remesas"), this);
  cmdHistorico->setObjectName("cmdHistorico");
  cmdMandatos = new QPushButton(QStringLiteral("&Orden de domiciliación ( mandatos )"), this);
  cmdMandatos->setObjectName("cmdMandatos");
  abajo->addWidget(cmdDesglose);
  abajo->addWidget(cmdHistorico);
  abajo->addWidget(cmdMandatos);
  abajo->addStretch();
  abajo->addWidget(new QLabel(QStringLiteral("Total de apuntes preparados para el soporte.."), this));
  txtTotal = new QLineEdit(this);
  txtTotal->setObjectName("txtTotal");
  txtTotal->setReadOnly(true);
  txtTotal->setAlignment(Qt::AlignRight);
  // The largest total whole at the desktop's font.
  ui::AnchoParaTexto(txtTotal, FrmsopmarLogica::TextoTotal(999999999.99));
  abajo->addWidget(txtTotal);
  v->addLayout(abajo);
  connect(cmdDesglose, &QPushButton::clicked, this, &Frmsopmar::AbreDesglose);
  connect(cmdHistorico, &QPushButton::clicked, this, &Frmsopmar::VerHistorico);
  connect(cmdMandatos, &QPushButton::clicked, this, [] { collections::FrmMandatoDoc::Abre(0, nullptr); });

  lblCuenta = new QLabel(this);
  lblCuenta->setObjectName("lblCuenta");
  v->addWidget(lblCuenta);
  auto* leyenda = new QLabel(
      QStringLiteral("Marcas:  P -> Preparado para el soporte.  L ->  Liquidado. (ya generado).   D -> Pendiente de incluir"),
      this);
  leyenda->setObjectName("lblMarcas");
  v->addWidget(leyenda);

  ponVista();
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  resize(900, 560);
  if (collections::Ganchos().TeclaAyuda) collections::Ganchos().TeclaAyuda(this);
  orden_ = FrmsopmarLogica::OrdenReferencia();
  Option1[0]->setChecked(true);
  CargaApuntes(orden_, QStringLiteral("P"), 0);
}

Frmsopmar::~Frmsopmar() = default;

bool Frmsopmar::bloqueada() const {
  // While the listing window is the last one loaded, the toolbar does nothing.
  const QWidget* w = QApplication::activeWindow();
  return w && w->objectName().toUpper() == QLatin1String("FRMRELSOP");
}

QString Frmsopmar::MarcaFiltro() const {
  for (int i = 0; i < 4; ++i)
    if (Option1[i]->isChecked()) return FrmsopmarLogica::MarcaFiltro(i);
  return QStringLiteral("T");
}

void Frmsopmar::CargaApuntes(const QString& orden, const QString& marca, std::int32_t linea) {
  db::Params v;
  const QString sql = FrmsopmarLogica::SentenciaApuntes(marca, orden, v);
  grid_->setParametros(v);
  grid_->Abrir(sql);
  grid_->AjustarColumnas();
  if (linea > 0 && grid_->filas() > 0) {
    // The line's row, by its number; the first row when it is gone.
    int fila = 0;
    for (int i = 0; i < grid_->filas(); ++i) {
      grid_->setRow(i);
      if (grid_->valor(QStringLiteral("Sop_Lin")).toInt() == linea) {
        fila = i;
        break;
      }
    }
    grid_->setRow(fila);
  }
  alCambiarFila();
  txtTotal->setText(QStringLiteral("0"));
  CalculaTotal(marca);
}

void Frmsopmar::CalculaTotal(const QString& marca) {
  txtTotal->setText(FrmsopmarLogica::TextoTotal(FrmsopmarLogica::CalculaTotal(marca)));
}

void Frmsopmar::RefrescaApuntes() {
  grid_->LimpiarFiltro();
  orden_ = FrmsopmarLogica::OrdenReferencia();
  CargaApuntes(orden_, MarcaFiltro(), 0);
}

void Frmsopmar::Actualiza() {
  CargaApuntes(orden_, MarcaFiltro(), 0);
  grid_->setFocus();
}

void Frmsopmar::OrdenaPorColumna(int col) {
  const auto& c = ColumnasApuntes();
  if (col < 0 || col >= int(c.size())) return;
  // Sorted by the column clicked; the mark shown and its total stay.
  orden_ = c[size_t(col)].orden;
  CargaApuntes(orden_, MarcaFiltro(), 0);
}

void Frmsopmar::alCambiarFila() {
  const bool hay = grid_->filas() > 0 && grid_->Row() >= 0;
  cmdDesglose->setEnabled(hay && grid_->valor(QStringLiteral("NumFac")).toString().trimmed() == "AGRUPADO");
  lblCuenta->setText(hay ? FrmsopmarLogica::EtiquetaCuenta(grid_->valor(QStringLiteral("ibanemp")).toString(),
                                                           grid_->valor(QStringLiteral("sop_bemp")).toString(),
                                                           grid_->valor(QStringLiteral("sop_ctab")).toString())
                         : QString());
}

void Frmsopmar::MarcaLinea(const QString& letra) {
  if (grid_->filas() == 0 || grid_->Row() < 0) return;
  const std::int32_t linea = grid_->valor(QStringLiteral("Sop_Lin")).toInt();
  const QString ref = grid_->valor(QStringLiteral("sop_f02")).toString();
  const QString no = FrmsopmarLogica::MarcaApunte(linea, letra, grid_->valor(QStringLiteral("sop_mar")));
  RefrescaApuntes();
  if (!no.isEmpty()) {
    // Changed meanwhile elsewhere: the grid now shows the line as stored.
    seam::message(no, 64, MMain::TituloAplicacion);
    return;
  }
  QStringList refs;
  for (int i = 0; i < grid_->filas(); ++i) {
    grid_->setRow(i);
    refs << grid_->valor(QStringLiteral("sop_f02")).toString();
  }
  const int fila = FrmsopmarLogica::FilaTrasMarcar(refs, ref);
  if (fila >= 0) grid_->setRow(fila);
  alCambiarFila();
}

void Frmsopmar::teclaGrid(int& tecla, int shift) {
  if (shift != 0 || grid_->filas() == 0 || grid_->EnBarraFiltro()) return;
  if (tecla == Qt::Key_P || tecla == Qt::Key_L || tecla == Qt::Key_D) {
    const QString letra = tecla == Qt::Key_P ? "P" : tecla == Qt::Key_L ? "L" : "D";
    tecla = 0;
    MarcaLinea(letra);
  } else if (tecla == Qt::Key_Delete) {
    tecla = 0;
    BorraApunte();
  }
}

void Frmsopmar::menuTipo(const QPoint& donde) {
  QMenu m(this);
  m.setObjectName("mnuTipo");
  m.addSection(QStringLiteral("Seleccione el tipo de adeudo:"));
  for (const TipoAdeudo& t : TiposAdeudo()) {
    QAction* a = m.addAction(t.texto);
    a->setData(t.codigo);
  }
  if (QAction* a = m.exec(grid_->vista()->viewport()->mapToGlobal(donde)); a && a->data().isValid())
    GrabaTipoAdeudo(a->data().toString());
}

void Frmsopmar::GrabaTipoAdeudo(const QString& codigo) {
  const QModelIndexList sel = grid_->vista()->selectionModel()->selectedRows();
  if (sel.isEmpty()) return;
  QString primera;
  for (const QModelIndex& i : sel) {
    grid_->setRow(i.row());
    const QString ref = grid_->valor(QStringLiteral("sop_f02")).toString();
    if (primera.isNull()) primera = ref;
    FrmsopmarLogica::GrabaTipoAdeudo(codigo, grid_->valor(QStringLiteral("Sop_CodCli")).toInt(), ref);
  }
  grid_->Refrescar();
  for (int i = 0; i < grid_->filas(); ++i) {
    grid_->setRow(i);
    if (grid_->valor(QStringLiteral("sop_f02")).toString() == primera) break;
  }
  grid_->setFocus();
}

void Frmsopmar::BorraApunte() {
  if (!grid_->EnBarraFiltro() && grid_->filas() > 0 && grid_->Row() >= 0 &&
      seam::message(QStringLiteral("¿Está seguro de Borrar el Apunte Actual del soporte?"), 4 + 32 + 256,
                    MMain::TituloAplicacion) == seam::Yes) {
    const std::int32_t linea = grid_->valor(QStringLiteral("Sop_Lin")).toInt();
    FrmsopmarLogica::BorraApunte(linea);
    CargaApuntes(orden_, MarcaFiltro(), 0);
  }
  grid_->setFocus();
}

void Frmsopmar::AbreGeneracion(bool generar) {
  Frmgensop* w = Frmgensop::Abre(generar, this);
  w->AlCerrar = [this] {
    if (!instancia_) return;
    Actualiza();
    // Back in front with the keyboard once the generation closes.
    raise();
    activateWindow();
  };
}

void Frmsopmar::AbreMarcarRangos() {
  const int ind = collections::Ganchos().AbreMarcarRangos ? collections::Ganchos().AbreMarcarRangos(this) : 10;
  if (!collections::Ganchos().AbreMarcarRangos)
    ui::VentanaNoDisponible(QStringLiteral("Marcar apuntes del soporte por rangos"), QStringLiteral("FrmSopRan"));
  IndOpt = ind;
  if (IndOpt == 10 || IndOpt < 0 || IndOpt > 3) return;
  Option1[IndOpt]->setChecked(true);
  RefrescaApuntes();
}

void Frmsopmar::AbreSoporte() {
  if (collections::Ganchos().AbreFicheroRemesa)
    collections::Ganchos().AbreFicheroRemesa(this);
  else
    collections::AbreFrmgendis(this);
  Option1[0]->setChecked(true);
  RefrescaApuntes();
}

void Frmsopmar::AbreContabilizacion() {
  if (collections::Ganchos().AbreTraspasoRemesa)
    collections::Ganchos().AbreTraspasoRemesa(this);
  else
    ui::VentanaNoDisponible(QStringLiteral("Contabilizar Soporte"), QStringLiteral("frmTraFacSop"));
}

void Frmsopmar::AbreDesglose() {
  if (!cmdDesglose->isEnabled()) return;
  const std::int32_t linea = grid_->valor(QStringLiteral("Sop_Lin")).toInt();
  collections::frmRecAgr w(this);
  w.NumLin = linea;
  w.CodCli = grid_->valor(QStringLiteral("Sop_CodCli")).toInt();
  w.PorAgente = grid_->valor(QStringLiteral("Sop_PorAgente")).toString() == QLatin1String("S");
  w.lblCliente()->setText(grid_->valor(QStringLiteral("Nom")).toString().trimmed());
  w.CargaZerorivu();
  w.exec();
  orden_ = FrmsopmarLogica::OrdenReferencia();
  CargaApuntes(orden_, MarcaFiltro(), linea);
}

void Frmsopmar::ponVista() {
  // Ticked: the client's bank and account; not ticked: the client's IBAN.
  const bool banco = chkIban->isChecked();
  chkIban->setText(banco ? QStringLiteral("Ver Iban cliente") : QStringLiteral("Ver banco y cuenta"));
  for (int c : {5, 6, 7}) {
    grid_->columna(c).visible = (c == 7) != banco;
    grid_->vista()->setColumnHidden(c, !grid_->columna(c).visible);
  }
}

void Frmsopmar::CambiaVista() {
  ponVista();
  grid_->setFocus();
}

void Frmsopmar::VerHistorico() {
  FElegir f(this);
  f.setWindowTitle(QStringLiteral("Seleccion de Remesas"));
  f.sSql = FrmsopmarLogica::SentenciaHistorico();
  f.CString = MMain::ConexionEmpresa;
  f.malinea = QStringLiteral("I,D,I,D,");
  f.importes = {QStringLiteral("Total")};
  f.Crear = false;
  f.Eliminar = true;
  f.Ruta = QStringLiteral("soporte");
  f.Campo2 = QStringLiteral("Fecha");
  QLineEdit nombre, fecha;
  nombre.setText(ultimaRemesa_);
  f.cControl = &nombre;
  f.cCont2 = &fecha;
  f.Mostrar();
  const QString soporte = nombre.text().trimmed();
  // The picker gives the order as the name's Tag only when a remittance was chosen.
  if (soporte.isEmpty() || nombre.property("Tag").toString().isEmpty()) {
    grid_->setFocus();
    return;
  }
  RemesaHistorica r;
  r.soporte = nombre.text();
  r.orden = nombre.property("Tag").toInt();
  r.fecha = FrmsopmarLogica::FechaElegida(fecha.text());
  ultimaRemesa_ = soporte;
  if (!FrmsopmarLogica::RestauraHistorico(r)) {
    // The preparation stays as it was.
    seam::message(QStringLiteral("No se puede recuperar la remesa ") + soporte + QStringLiteral(" del histórico"), 64,
                  MMain::TituloAplicacion);
    grid_->setFocus();
    return;
  }
  orden_ = FrmsopmarLogica::OrdenReferencia();
  CargaApuntes(orden_, MarcaFiltro(), 0);
}

QString Frmsopmar::EligeFichero() {
  const QString ini = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
  const QString seccion = QStringLiteral("Emp") + QString::number(MMain::CodEmpresa);
  QString ruta = Ficini::LeerValorIni(seccion, QStringLiteral("RutaSop"), ini);
  const QString ext = Ficini::LeerValorIni(seccion, QStringLiteral("ExtFich"), ini);
  if (ruta.isEmpty()) ruta = QStringLiteral("C:");
  const QString carpeta = paths::local(ruta + QStringLiteral("\\"));
  return QFileDialog::getOpenFileName(this, QString(), carpeta,
                                      QStringLiteral("Soporte (*.") + ext + QStringLiteral(");;Todos (*.*)"));
}

void Frmsopmar::MuestraContenido() {
  const QString nombre = EligeFichero();
  if (nombre.isEmpty()) return;
  if (!QFileInfo(nombre).isFile()) {
    seam::message(QStringLiteral("No existe el nombre del soporte. Asegurese de especificar la unidad y el fichero"), 64,
                  MMain::TituloAplicacion);
    return;
  }
  FrmLista l(this);
  l.setWindowTitle(QStringLiteral("Contenido del soporte"));
  l.cmdImp()->setVisible(true);
  try {
    l.CargaFichero(nombre);
  } catch (const std::exception& e) {
    seam::message(FrmsopmarLogica::MensajeErrorFichero(FrmsopmarLogica::NumeroErrorFichero(nombre),
                                                       QString::fromUtf8(e.what())),
                  64, MMain::TituloAplicacion);
    return;
  }
  l.PonTamanoFuente(10);
  // The long fixed-width records do not wrap.
  l.Texto()->setLineWrapMode(QTextEdit::NoWrap);
  l.exec();
}

void Frmsopmar::Salir() {
  if (grid_->EnBarraFiltro()) {
    grid_->LimpiarFiltro();
    CargaApuntes(orden_, MarcaFiltro(), 0);
    grid_->EntrarFilas();
    return;
  }
  close();
}

void Frmsopmar::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QWidget::keyPressEvent(e);
}

void Frmsopmar::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !Option1[0]->isChecked()) {
    Option1[0]->setChecked(true);
    RefrescaApuntes();
  }
}

void Frmsopmar::closeEvent(QCloseEvent* e) {
  ComunF::ActivaFormularioPrevio(true, this);
  if (Frmgensop* g = Frmgensop::Instancia()) g->AlCerrar = nullptr;
  QWidget::closeEvent(e);
}

}  // namespace remesas

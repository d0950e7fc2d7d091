#include "maintenance/frmPurgaNif.h"

#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "foundation/ModSQL.h"
#include "invoicing/tools/ModPdf.h"
#include "maintenance/DireccionFija.h"
#include "ui/dialogs/EscSuelta.h"
#include "maintenance/FrmDepNif.h"
#include "parties/Frmdatcli.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/TnGrid.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

namespace {

QCheckBox* caja(QWidget* padre, const char* nombre, const char* titulo) {
  auto* c = new QCheckBox(QString::fromUtf8(titulo), padre);
  c->setObjectName(nombre);
  return c;
}

QPushButton* boton(QWidget* padre, const char* nombre, const char* titulo) {
  auto* b = new QPushButton(QString::fromUtf8(titulo), padre);
  b->setObjectName(nombre);
  b->setAutoDefault(false);
  return b;
}

const QString kAyudaMarca = QStringLiteral("Para Marcar/Desmarcar el Apunte -> [ Doble Clik ] o [Barra Espaciadora ].");

}  // namespace

std::function<void()>& frmPurgaNif::Depurar() {
  // The register clean-up window in tax-number mode; tests put their own.
  static std::function<void()> f = [] { FrmDepNif::Abre(true); };
  return f;
}

frmPurgaNif::frmPurgaNif(QWidget* parent) : QDialog(parent) {
  setObjectName("frmPurgaNif");
  setWindowTitle(QString::fromUtf8("Depuración de Direcciones"));
  entorno_.cadena = MMain::ConexionEmpresa;
  entorno_.ejercicio = MMain::Ejercicio.toInt();
  auto* v = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QAction* mnuAyuda = menu->addAction(QStringLiteral("&Ayuda"));
  mnuAyuda->setObjectName("mnuAyuda");
  connect(mnuAyuda, &QAction::triggered, this, &frmPurgaNif::Ayuda);
  v->setMenuBar(menu);
  auto* filtrosCaja = new QGridLayout;
  ChkNif = caja(this, "ChkNif", "N.I.F Duplicados");
  ChkNom = caja(this, "ChkNom", "Nombres Duplicados");
  chkNifPeque = caja(this, "chkNifPeque", "N.I.F < 5 Dígitos");
  chkTodosNif = caja(this, "chkTodosNif", "Ver todos los N.I.F");
  chkTodos = caja(this, "chkTodos", "Ver Todos");
  chkOcultos = caja(this, "chkOcultos", "Ver Sólo Marcados");
  chkRevision = caja(this, "chkRevision", "Pendientes de Revisar");
  chkFijDatos = caja(this, "chkFijDatos", "Fijar datos Resumen");
  chkRevision->setChecked(true);
  int i = 0;
  for (QCheckBox* c : {ChkNif, ChkNom, chkNifPeque, chkTodosNif, chkTodos, chkOcultos, chkRevision, chkFijDatos}) {
    filtrosCaja->addWidget(c, i / 4, i % 4);
    ++i;
  }
  v->addLayout(filtrosCaja);
  auto* centro = new QHBoxLayout;
  GNif = new ui::grid::TnGrid(this);
  GNif->setObjectName("GNif");
  GNif->setColumnas({ui::grid::Columna("dir_nif", "N.I.F.", 90), ui::grid::Columna("dir_ndir", "NDir", 40),
                     ui::grid::Columna("Nom", "Nombre", 220), ui::grid::Columna("Prin", "Principal", 55),
                     ui::grid::Columna("Rev", "Rev", 35), ui::grid::Columna("Baja", "M", 30),
                     ui::grid::Columna("Pob", "Población", 160), ui::grid::Columna("dom", "Dirección", 220),
                     ui::grid::Columna("dir_sexo", "Sexo", 40), ui::grid::Columna("dir_fnac", "Fecha Naci", 80)});
  GNif->columna(5).valores = {{"1", "M"}, {"0", ""}};
  centro->addWidget(GNif, 3);
  picEstado = new QFrame(this);
  picEstado->setObjectName("picEstado");
  picEstado->setFrameShape(QFrame::StyledPanel);
  auto* pe = new QVBoxLayout(picEstado);
  auto* cabeza = new QHBoxLayout;
  lblTitEstado = new QLabel(QStringLiteral("Resumen del Nif :"), picEstado);
  lblTitEstado->setObjectName("lblTitEstado");
  Cierra = boton(picEstado, "Cierra", "X");
  cabeza->addWidget(lblTitEstado, 1);
  cabeza->addWidget(Cierra);
  pe->addLayout(cabeza);
  LstEstado = new QTableView(picEstado);
  LstEstado->setObjectName("LstEstado");
  PurgaNif::PreparaListaEstado(estado);
  LstEstado->setModel(&estado);
  LstEstado->setColumnHidden(0, true);
  LstEstado->verticalHeader()->hide();
  LstEstado->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pe->addWidget(LstEstado);
  PicSin = new QLabel(QStringLiteral("SIN ASIGNAR"), picEstado);
  PicSin->setObjectName("PicSin");
  PicSin->setAlignment(Qt::AlignCenter);
  PicSin->setStyleSheet(QStringLiteral("font-weight: bold; color: darkred;"));
  pe->addWidget(PicSin);
  PicSin->hide();
  centro->addWidget(picEstado, 2);
  picEstado->hide();
  PicFicCli = new QFrame(this);
  PicFicCli->setObjectName("PicFicCli");
  PicFicCli->setFrameShape(QFrame::StyledPanel);
  auto* pf = new QGridLayout(PicFicCli);
  auto* tool = new QToolBar(PicFicCli);
  tool->setObjectName("ToolFac");
  CliAnt = tool->addAction(QStringLiteral("Cli.Ant "));
  CliSig = tool->addAction(QStringLiteral("Cli.Sig "));
  cmdCierraFicCli = boton(PicFicCli, "cmdCierraFicCli", "X");
  pf->addWidget(tool, 0, 0, 1, 2);
  pf->addWidget(cmdCierraFicCli, 0, 2);
  pf->addWidget(new QLabel(QString::fromUtf8("Dirección Fiscal"), PicFicCli), 1, 0, 1, 3);
  int fila = 2;
  auto etiqueta = [&](QLabel*& l, const char* nombre, const char* titulo) {
    l = new QLabel(PicFicCli);
    l->setObjectName(nombre);
    pf->addWidget(new QLabel(QString::fromUtf8(titulo), PicFicCli), fila, 0);
    pf->addWidget(l, fila++, 1, 1, 2);
  };
  etiqueta(Lblcodcli, "Lblcodcli", "Cód..");
  etiqueta(Lblcif, "Lblcif", "Cif ..........");
  etiqueta(Lblnom, "Lblnom", "Nom...");
  etiqueta(Lblcontac, "Lblcontac", "Cont...");
  etiqueta(Lbldir, "Lbldir", "Direc...");
  etiqueta(Lblcp, "Lblcp", "C. Pos..");
  etiqueta(Lblpob, "Lblpob", "Pob.");
  etiqueta(Lblpro, "Lblpro", "Prov...");
  etiqueta(Lbltel, "Lbltel", "Teléf...");
  etiqueta(Lblmov, "Lblmov", "Móvil.");
  etiqueta(Lblmail, "Lblmail", "Email..");
  etiqueta(lblNDir, "lblNDir", "");
  lblSin = new QLabel(QStringLiteral("SIN CLIENTE"), PicFicCli);
  lblSin->setObjectName("lblSin");
  lblSin->setStyleSheet(QStringLiteral("font-weight: bold; color: darkred;"));
  lblDirEnv = new QLabel(QStringLiteral(" * * * Direccion de envio distinta * * * "), PicFicCli);
  lblDirEnv->setObjectName("lblDirEnv");
  pf->addWidget(lblSin, fila, 0, 1, 3);
  pf->addWidget(lblDirEnv, fila + 1, 0, 1, 3);
  lblDirEnv->hide();
  centro->addWidget(PicFicCli, 2);
  PicFicCli->hide();
  connect(CliAnt, &QAction::triggered, this, [this] { MueveCuenta(false); });
  connect(CliSig, &QAction::triggered, this, [this] { MueveCuenta(true); });
  connect(cmdCierraFicCli, &QPushButton::clicked, this, [this] {
    if (!chkFijDatos->isChecked()) ToggleResumen();
    GNif->setFocus();
  });
  v->addLayout(centro, 1);
  TnAyu = new QLabel(kAyudaMarca, this);
  TnAyu->setObjectName("TnAyu");
  v->addWidget(TnAyu);
  auto* botones = new QGridLayout;
  CmdEstado = boton(this, "CmdEstado", "Borrado del N.I.F.");
  cmdOculta = boton(this, "cmdOculta", "Marcar NIF Sin Asignar");
  cmdBorra = boton(this, "cmdBorra", "Borrar NIF Marcados");
  cmdBorraNifSinA = boton(this, "cmdBorraNifSinA", "Borrar NIF Sin Asignar");
  cmdDetener = boton(this, "cmdDetener", "Detener Proceso");
  cmdFijar = boton(this, "cmdFijar", "Asignar dirección");
  cmdFicCli = boton(this, "cmdFicCli", "Ficha Cliente");
  cmdDepurar = boton(this, "cmdDepurar", "Depurar Duplicados");
  i = 0;
  for (QPushButton* b : {CmdEstado, cmdOculta, cmdBorra, cmdBorraNifSinA, cmdDetener, cmdFijar, cmdFicCli, cmdDepurar}) {
    botones->addWidget(b, i / 4, i % 4);
    ++i;
  }
  v->addLayout(botones);
  cmdDetener->setEnabled(false);
  cmdFijar->setEnabled(false);
  cmdFicCli->setEnabled(false);

  // The filter boxes: each handler runs whether its box was ticked or cleared.
  connect(ChkNif, &QCheckBox::clicked, this, [this] {
    alPulsarFiltro(ChkNif, {chkNifPeque, ChkNom, chkTodosNif, chkRevision, chkOcultos}, {chkFijDatos, chkTodos}, true, true);
  });
  connect(ChkNom, &QCheckBox::clicked, this, [this] {
    alPulsarFiltro(ChkNom, {ChkNif, chkNifPeque, chkTodosNif, chkRevision, chkOcultos}, {chkFijDatos, chkTodos}, true, true);
  });
  connect(chkNifPeque, &QCheckBox::clicked, this,
          [this] { alPulsarFiltro(chkNifPeque, {ChkNif, ChkNom, chkTodosNif}, {}, false, false); });
  connect(chkTodosNif, &QCheckBox::clicked, this,
          [this] { alPulsarFiltro(chkTodosNif, {ChkNif, chkNifPeque, ChkNom}, {}, false, false); });
  connect(chkOcultos, &QCheckBox::clicked, this, [this] { alPulsarFiltro(chkOcultos, {chkTodos}, {}, true, false); });
  connect(chkTodos, &QCheckBox::clicked, this, [this] { alPulsarFiltro(chkTodos, {chkOcultos}, {}, true, false); });
  connect(chkRevision, &QCheckBox::clicked, this, [this] { alPulsarFiltro(chkRevision, {}, {}, true, false); });
  connect(chkFijDatos, &QCheckBox::clicked, this, [this] { ToggleResumen(); });
  connect(GNif, &ui::grid::TnGrid::FilaCambiada, this, [this](int) { alCambiarFila(); });
  connect(GNif, &ui::grid::TnGrid::FilterChange, this, [this] {
    GNif->FiltrarGrid();
  });
  connect(GNif, &ui::grid::TnGrid::DobleClick, this, [this] {
    if (GNif->Row() >= 0) MarcaBaja(!PurgaNif::Marcada(GNif->valor("BAJA")));
  });
  connect(GNif, &ui::grid::TnGrid::KeyDown, this, [this](int& tecla, int shift) { alPulsarTecla(tecla, shift); });
  connect(GNif, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    if (chkFijDatos->isChecked()) return;
    picEstado->hide();
    PicFicCli->hide();
    TnAyu->setText(kAyudaMarca);
  });
  connect(Cierra, &QPushButton::clicked, this, [this] {
    if (!chkFijDatos->isChecked()) ToggleResumen();
    GNif->setFocus();
  });
  connect(cmdFijar, &QPushButton::clicked, this, &frmPurgaNif::Fijar);
  connect(cmdFicCli, &QPushButton::clicked, this, [this] {
    parties::Frmdatcli f(campo("dir_nif"), campo("Nom"), this);
    if (f.HayClientes()) f.exec();
    if (GNif->isVisible()) GNif->setFocus();
  });
  connect(cmdOculta, &QPushButton::clicked, this, [this] { Lote(PurgaNif::Lote::Marcar); });
  connect(cmdBorraNifSinA, &QPushButton::clicked, this, [this] { Lote(PurgaNif::Lote::BorrarSinAsignar); });
  connect(cmdBorra, &QPushButton::clicked, this, &frmPurgaNif::Borrar);
  connect(CmdEstado, &QPushButton::clicked, this, &frmPurgaNif::Estado);
  connect(cmdDetener, &QPushButton::clicked, this, [this] { Detener = true; });
  connect(cmdDepurar, &QPushButton::clicked, this, [this] {
    if (Depurar()) Depurar()();
    CargaLista();
  });
  // Esc released anywhere in the window, the grid's filter bar included:
  // a stop request while a run is going, else the window closes.
  ui::EscSueltaCierra(this, [this] {
    if (EnProceso) Detener = true;
    else reject();
  });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  resize(1100, 620);
  CargaLista();
  // The catalogs of the server the analysis and the kept address reach.
  try {
    entorno_.catalogos = PurgaNif::CargaCatalogos(entorno_.cadena, entorno_.ejercicio);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
  }
  // An assignment stopped between two catalogs is finished now, not at the
  // next one, which may come days later.
  TerminaInterrumpidas();
}

db::Connection& frmPurgaNif::rakoval() { return db::pooled(PurgaNif::CadenaCatalogo(entorno_.cadena, "Rakoval")); }

QString frmPurgaNif::campo(const char* nombre) const {
  const QVariant v = GNif->valor(QString::fromLatin1(nombre));
  return v.isNull() ? QString() : v.toString();
}

PurgaNif::Filtros frmPurgaNif::filtros() const {
  PurgaNif::Filtros f;
  f.nif = ChkNif->isChecked();
  f.nom = ChkNom->isChecked();
  f.nifPeque = chkNifPeque->isChecked();
  f.todosNif = chkTodosNif->isChecked();
  f.todos = chkTodos->isChecked();
  f.ocultos = chkOcultos->isChecked();
  f.revision = chkRevision->isChecked();
  return f;
}

void frmPurgaNif::alPulsarFiltro(QCheckBox* c, std::initializer_list<QCheckBox*> limpia,
                                 std::initializer_list<QCheckBox*> marca, bool titulo, bool resumen) {
  if (c->isChecked()) {
    for (QCheckBox* x : limpia) x->setChecked(false);
    for (QCheckBox* x : marca) x->setChecked(true);
  }
  if (titulo) TituloBorrar();
  CargaLista();
  if (resumen) ToggleResumen();
}

void frmPurgaNif::TituloBorrar() { cmdBorra->setText(PurgaNif::TituloBorrar(chkOcultos->isChecked())); }

void frmPurgaNif::CargaLista() {
  cargando_ = true;
  try {
    GNif->setConexion(&rakoval());
    GNif->Abrir(PurgaNif::SentenciaLista(filtros()));
    GNif->FiltrarGrid();
  } catch (const db::Error& e) {
    cargando_ = false;
    ModSQL::MuestraErrorSentencia(e, GNif->RecordSource());
    return;
  }
  cargando_ = false;
  const bool hay = GNif->filas() > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{cmdOculta, cmdBorraNifSinA, cmdBorra, cmdFicCli, CmdEstado, chkFijDatos})
    w->setEnabled(hay);
  if (!hay) chkFijDatos->setChecked(false);
  cmdDepurar->setEnabled(true);
  alCambiarFila();
  if (GNif->isVisible()) GNif->setFocus();
}

void frmPurgaNif::Reposiciona(const QString& nif, const QString& nombre) {
  const bool porNombre = ChkNom->isChecked();
  const int col = porNombre ? 2 : 0;
  QStringList valores;
  auto* m = GNif->modelo();
  for (int r = 0; r < GNif->filas(); ++r) valores << m->data(m->index(r, col), Qt::DisplayRole).toString();
  const int fila = PurgaNif::FilaNoMenor(valores, porNombre ? nombre : nif);
  if (fila >= 0) GNif->setRow(fila);
}

void frmPurgaNif::MarcaBaja(bool marca) {
  if (GNif->Row() < 0 || PurgaNif::Marcada(GNif->valor("BAJA")) == marca) return;
  const QString nif = campo("dir_nif"), nombre = campo("Nom");
  try {
    PurgaNif::EscribeBaja(rakoval(), nif, std::int32_t(GNif->valor("dir_ndir").toLongLong()), marca);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
    return;
  }
  CargaLista();
  Reposiciona(nif, nombre);
}

void frmPurgaNif::MarcaRevision(const QString& letra) {
  if (GNif->Row() < 0 || letra == campo("Rev").trimmed().toUpper()) return;
  const QString nif = campo("dir_nif"), nombre = campo("Nom");
  try {
    PurgaNif::EscribeRevision(rakoval(), nif, std::int32_t(GNif->valor("dir_ndir").toLongLong()), letra);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
    return;
  }
  CargaLista();
  Reposiciona(nif, nombre);
}

void frmPurgaNif::alPulsarTecla(int& tecla, int) {
  if (GNif->EnBarraFiltro() || GNif->Row() < 0) return;
  if (tecla == Qt::Key_Space) {
    MarcaBaja(!PurgaNif::Marcada(GNif->valor("BAJA")));
    tecla = 0;
  } else if (tecla == Qt::Key_Delete) {
    if (CmdEstado->isEnabled()) CmdEstado->click();
    tecla = 0;
  } else if (tecla >= Qt::Key_A && tecla <= Qt::Key_Z) {
    if (const auto nueva = PurgaNif::NuevaRevision(tecla, campo("Rev"))) MarcaRevision(*nueva);
    GNif->setFocus();
    tecla = 0;
  }
}

void frmPurgaNif::alCambiarFila() {
  if (cargando_) return;
  cmdFijar->setEnabled(false);
  if (GNif->Row() < 0) {
    cmdBorra->setEnabled(false);
    return;
  }
  const bool marcada = PurgaNif::Marcada(GNif->valor("BAJA"));
  cmdFijar->setEnabled(!marcada && !EnProceso);
  if (chkFijDatos->isChecked()) MuestraResumen();
  cmdBorra->setEnabled(marcada);
}

void frmPurgaNif::MuestraFicha(const PurgaNif::CuentaNif* cuenta) {
  const PurgaNif::Ficha f = PurgaNif::LeeFicha(rakoval(), cuenta);
  const std::pair<QLabel*, const QString*> pares[] = {
      {Lblcodcli, &f.codcli}, {Lblcif, &f.cif}, {Lblnom, &f.nom}, {Lblcontac, &f.contac}, {Lbldir, &f.dir},
      {Lblcp, &f.cp},         {Lblpob, &f.pob}, {Lblpro, &f.pro}, {Lbltel, &f.tel},       {Lblmov, &f.mov},
      {Lblmail, &f.mail},     {lblNDir, &f.ndir}};
  for (const auto& [l, t] : pares) l->setText(*t);
  for (QLabel* l : {Lblnom, Lblcontac, Lbldir, Lblpob, Lblpro}) l->setToolTip(f.direccion ? l->text() : QString());
  if (cuenta) lblDirEnv->hide();
  lblSin->setVisible(!f.direccion);
}

void frmPurgaNif::CargaCuentasNif(const QString& nif) {
  MuestraFicha(nullptr);
  cuentas_.clear();
  cuenta_ = 0;
  if (!MMain::ConexionContaEmisor.isEmpty()) {
    CliAnt->setEnabled(false);
    CliSig->setEnabled(false);
    try {
      cuentas_ = PurgaNif::CuentasNif(MMain::ConexionContaEmisor, nif);
    } catch (const db::Error& e) {
      ModSQL::MuestraErrorSentencia(e, QString());
    }
  }
  if (cuentas_.empty()) {
    lblSin->show();
    return;
  }
  CliSig->setEnabled(cuentas_.size() > 1);
  MuestraFicha(&cuentas_[0]);
  // An account was found: the sheet has a client even when its address is gone.
  lblSin->hide();
}

void frmPurgaNif::MueveCuenta(bool siguiente) {
  if (cuentas_.empty()) return;
  if (siguiente && cuenta_ + 1 < cuentas_.size()) ++cuenta_;
  else if (!siguiente && cuenta_ > 0) --cuenta_;
  else return;
  CliAnt->setEnabled(cuenta_ > 0);
  CliSig->setEnabled(cuenta_ + 1 < cuentas_.size());
  MuestraFicha(&cuentas_[cuenta_]);
}

void frmPurgaNif::MuestraResumen() {
  const QString nif = campo("dir_nif");
  CargaCuentasNif(nif);
  PicFicCli->show();
  lblTitEstado->setText(QStringLiteral("           Resumen del N.I.F.: ") + nif);
  PurgaNif::PreparaListaEstado(estado);
  LstEstado->setColumnHidden(0, true);
  bool usado = false;
  try {
    usado = PurgaNif::BuscaUsosNif(entorno_, nif, std::nullopt, false, &estado);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
    return;
  }
  LstEstado->setColumnHidden(0, true);  // the running number, emptied with the list
  PicSin->setVisible(!usado);
  picEstado->show();
}

void frmPurgaNif::ToggleResumen() {
  if (chkFijDatos->isChecked() && GNif->Row() >= 0) {
    MuestraResumen();
    return;
  }
  picEstado->hide();
  PicFicCli->hide();
  GNif->setFocus();
}

void frmPurgaNif::Fijar() {
  if (GNif->Row() < 0 || EnProceso) return;
  const QString nif = campo("dir_nif"), nombre = campo("Nom");
  const std::int32_t k = std::int32_t(GNif->valor("dir_ndir").toLongLong());
  QStringList confirmados;
  try {
    PurgaNif::FijaDireccion(entorno_, MMain::ConexionPrincipal(), nif, k, &confirmados);
  } catch (const PurgaNif::PendienteAtascada& a) {
    // An earlier note that cannot finish: this assignment wrote nothing.
    OfreceDescartar(a);
    return;
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
    ModMsgBox::MuestraMensaje(PurgaNif::MensajeFijaFallida(confirmados), 48);
    if (confirmados.isEmpty()) return;
  }
  CargaLista();
  Reposiciona(nif, nombre);
}

void frmPurgaNif::TerminaInterrumpidas() {
  PurgaNif::Terminadas t;
  try {
    PurgaNif::TerminaPendientes(entorno_, MMain::ConexionPrincipal(), t);
  } catch (const PurgaNif::PendienteAtascada& a) {
    if (!t.confirmados.isEmpty()) CargaLista();
    OfreceDescartar(a);
    return;
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
    ModMsgBox::MuestraMensaje(PurgaNif::MensajeFijaFallida(t.confirmados), 48);
    if (!t.confirmados.isEmpty()) CargaLista();
    return;
  }
  if (t.nifs.isEmpty()) return;
  ModMsgBox::MuestraMensaje(PurgaNif::MensajeTerminadas(t), t.resultado == PurgaNif::ResultadoFija::Hecho ? 64 : 48);
  if (t.resultado == PurgaNif::ResultadoFija::Hecho) CargaLista();
}

void frmPurgaNif::OfreceDescartar(const PurgaNif::PendienteAtascada& a) {
  // Asked with no unit of work open; the note goes under the guard.
  if (ModMsgBox::MuestraMensaje(PurgaNif::PreguntaDescartar(a), 4 + 48 + 256) != seam::Yes) return;
  QStringList equipos;
  try {
    if (!PurgaNif::DescartaPendiente(MMain::ConexionPrincipal(), a.nif, a.k, &equipos))
      ModMsgBox::MuestraMensaje(GuardaMantenimiento::MensajeOcupada(equipos), 48);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
  }
}

std::vector<PurgaNif::FilaLote> frmPurgaNif::FilasLista() const {
  std::vector<PurgaNif::FilaLote> r;
  auto* m = GNif->modelo();
  for (int i = 0; i < GNif->filas(); ++i) {
    PurgaNif::FilaLote f;
    f.nif = m->data(m->index(i, 0), Qt::EditRole).toString();
    f.ndir = std::int32_t(m->data(m->index(i, 1), Qt::EditRole).toLongLong());
    f.marcada = PurgaNif::Marcada(m->data(m->index(i, 5), Qt::EditRole));
    r.push_back(f);
  }
  return r;
}

void frmPurgaNif::EnLote(bool en) {
  EnProceso = en;
  for (QWidget* w : std::initializer_list<QWidget*>{GNif, ChkNif, ChkNom, chkNifPeque, chkTodosNif, chkTodos, chkOcultos,
                                                    chkRevision, chkFijDatos, CmdEstado, cmdOculta, cmdBorra,
                                                    cmdBorraNifSinA, cmdFijar, cmdFicCli, cmdDepurar})
    w->setEnabled(!en);
  cmdDetener->setEnabled(en);
  if (en) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

void frmPurgaNif::Falla(const db::Error& e) {
  ModSQL::MuestraErrorSentencia(e, QString());
  ModMsgBox::MuestraMensaje(PurgaNif::MensajeSinCambios(), 48);
}

bool frmPurgaNif::Termina(const PurgaNif::ResultadoPurga& r) {
  // The guard has already named the workstations in the way.
  if (r.fin == PurgaNif::Fin::Ocupada) return false;
  if (r.fin == PurgaNif::Fin::Detenido) ModMsgBox::MuestraMensaje(PurgaNif::MensajeDetenido(r.ultimoNif), 64);
  return true;
}

void frmPurgaNif::Lote(PurgaNif::Lote lote) {
  chkFijDatos->setChecked(false);
  ToggleResumen();
  if (lote != PurgaNif::Lote::Marcar && ModMsgBox::MuestraMensaje(PurgaNif::AvisoBorrado(), 4 + 32) != seam::Yes) return;
  Detener = false;
  const std::vector<PurgaNif::FilaLote> filas = FilasLista();
  const std::size_t desde =
      ModMsgBox::MuestraMensaje(PurgaNif::PreguntaInicio(), 4 + 32 + 256) == seam::Yes || GNif->Row() < 0
          ? 0
          : std::size_t(GNif->Row());
  PurgaNif::Control control;
  control.pausa = [] { ui::TurnoEventos(); };
  control.detener = [this] { return Detener; };
  Corre([&] { return PurgaNif::EjecutaLote(entorno_, MMain::ConexionPrincipal(), lote, filas, desde, control); });
  CargaLista();
}

bool frmPurgaNif::Corre(const std::function<PurgaNif::ResultadoPurga()>& run) {
  PurgaNif::ResultadoPurga r;
  std::optional<db::Error> fallo;
  std::optional<PurgaNif::PendienteAtascada> atascada;
  {
    // It yields between rows (no unit of work open then): nothing that writes
    // can be pressed meanwhile, and the state comes back however it ends.
    EnLote(true);
    const auto fin = qScopeGuard([this] { EnLote(false); });
    try {
      r = run();
    } catch (const PurgaNif::PendienteAtascada& a) {
      atascada = a;
    } catch (const db::Error& e) {
      fallo = e;
    }
  }
  if (atascada) {
    // An assignment noted since the window opened that cannot finish: the
    // run did nothing; the note is offered to drop, as at the opening.
    OfreceDescartar(*atascada);
    return false;
  }
  if (fallo) {
    // The run ends at the failing row; the rows done before it stay done.
    ModSQL::MuestraErrorSentencia(*fallo, QString());
    return false;
  }
  return Termina(r);
}

void frmPurgaNif::Borrar() {
  if (chkOcultos->isChecked()) {
    Lote(PurgaNif::Lote::BorrarMarcadas);
    return;
  }
  if (GNif->Row() < 0) return;
  const QString nif = campo("dir_nif");
  if (ModMsgBox::MuestraMensaje(PurgaNif::PreguntaPurgaNif(nif), 4 + 32) != seam::Yes) return;
  Corre([&] {
    return PurgaNif::PurgaNifActivo(entorno_, MMain::ConexionPrincipal(), nif, [] { ui::TurnoEventos(); });
  });
  CargaLista();
  // The first row when nothing is at or after the tax number.
  QStringList valores;
  for (const auto& f : FilasLista()) valores << f.nif;
  int fila = 0;
  while (fila < valores.size() && QString::compare(valores[fila], nif, Qt::CaseInsensitive) < 0) ++fila;
  if (!valores.isEmpty()) GNif->setRow(fila < valores.size() ? fila : 0);
}

void frmPurgaNif::Estado() {
  if (GNif->Row() < 0) return;
  const QString nif = campo("dir_nif"), nombre = campo("Nom");
  const std::int32_t ndir = std::int32_t(GNif->valor("dir_ndir").toLongLong());
  const bool marcada = PurgaNif::Marcada(GNif->valor("BAJA"));
  lblTitEstado->setText(QStringLiteral("           Resumen del N.I.F.: ") + nif);
  PurgaNif::PreparaListaEstado(estado);
  LstEstado->setColumnHidden(0, true);
  const PurgaNif::NumeroDireccion cual = marcada ? PurgaNif::NumeroDireccion(ndir) : std::nullopt;
  try {
    const bool usado = PurgaNif::BuscaUsosNif(entorno_, nif, cual, false, &estado);
    LstEstado->setColumnHidden(0, true);
    if (!usado) {
      const QString pregunta = marcada ? PurgaNif::PreguntaBorraDireccion(nif, ndir) : PurgaNif::PreguntaBorraNif();
      if (ModMsgBox::MuestraMensaje(pregunta, 4 + 64) == seam::Yes &&
          Termina(PurgaNif::BorraDireccion(entorno_, MMain::ConexionPrincipal(), nif, cual))) {
        CargaLista();
        Reposiciona(nif, nombre);
      }
      return;
    }
  } catch (const db::Error& e) {
    Falla(e);
    return;
  }
  PicSin->hide();
  picEstado->show();
  if (chkFijDatos->isChecked()) GNif->setFocus();
  else LstEstado->setFocus();
}

void frmPurgaNif::Ayuda() { ModPdf::AbrePdfAyuda(MMain::RutaPrograma + "\\Ayucon\\AyudaDirecciones.pdf"); }

// Esc acts on its release (a stop request while a batch runs).
void frmPurgaNif::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(e);
}

void frmPurgaNif::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    Ayuda();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

void frmPurgaNif::Abre() {
  frmPurgaNif f;
  f.exec();
}

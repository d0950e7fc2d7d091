#include "casefiles/desk/FrmIniExp.h"

#include "casefiles/masters/Gestiones.h"
#include "casefiles/classic/MenuExpediente.h"
#include "casefiles/routines/frmBusExp.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/Mutilidades.h"
#include "ini/Ficini.h"
#include "invoicing/mailing/ModExportaXLS.h"
#include "invoicing/routines/RutComu.h"
#include "paths/Paths.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/window/Frmduderea.h"
#include "parties/ModCli.h"
#include "startup/FElegirEmpresaLogica.h"
#include "startup/Frmini1.h"
#include "startup/MMain.h"
#include "ui/controls/TnBotones.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/TnGrid.h"


#include <QCheckBox>
#include <cmath>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

using casefiles::EscritorioTrafico;
QString u(const char* s) { return QString::fromUtf8(s); }
const QString kZerorivu = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
FrmIniExp* instancia = nullptr;

// Colours of the legends and of the matching row styles.
const QColor kDudereado(198, 239, 206), kSinDuderear(255, 255, 255);
const QColor kEnCurso(255, 255, 255), kLiquidado(198, 239, 206), kEnviado(189, 215, 238),
    kPendiente(220, 200, 245), kOtro(230, 230, 230);  // none near the grid's current-row colour

QFrame* marco(const QString& nombre, QWidget* padre) {
  auto* f = new QFrame(padre);
  f->setObjectName(nombre);
  return f;
}

TnBotSiga* boton(const QString& nombre, const QString& texto, QWidget* padre, QHBoxLayout* l) {
  auto* b = new TnBotSiga(padre);
  b->setObjectName(nombre);
  b->setCaption(texto);
  // As wide as its caption on one line.
  b->setMinimumSize(std::max(80, QFontMetrics(b->Font()).horizontalAdvance(texto) + 16), 40);
  l->addWidget(b);
  return b;
}

QLineEdit* caja(const QString& nombre, const QString& rotulo, QWidget* padre, QHBoxLayout* l) {
  l->addWidget(new QLabel(rotulo, padre));
  auto* t = new QLineEdit(padre);
  t->setObjectName(nombre);
  l->addWidget(t);
  return t;
}

std::vector<ui::grid::ColumnaGrid> columnas(int vista) {
  std::vector<ui::grid::ColumnaGrid> r;
  const auto& c = EscritorioTrafico::Columnas(vista);
  for (std::size_t i = 0; i < c.size(); ++i) {
    ui::grid::ColumnaGrid g;
    g.campo = c[i].Campo;
    g.titulo = c[i].Titulo;
    g.formato = c[i].Formato;
    r.push_back(g);
  }
  auto textos = [&](int col, QString (*f)(const QString&), int desde, int hasta) {
    for (int v = desde; v <= hasta; ++v) r[col].valores.insert(QString::number(v), f(QString::number(v)));
  };
  if (vista == EscritorioTrafico::Expedientes) {
    textos(3, EscritorioTrafico::TextoEstadoExpediente, 0, 8);
    textos(4, EscritorioTrafico::TextoTipoTramite, 0, 19);
  }
  if (vista == EscritorioTrafico::Gestiones) textos(2, EscritorioTrafico::TextoTipoGestion, 1, 14);
  return r;
}

}  // namespace

FrmIniExp::Enganches& FrmIniExp::Ganchos() {
  static Enganches g = [] {
    Enganches x;
    x.AbreVentana = [](const QString& v, const Duderea::Propiedades& p, bool modal) { Duderea::AbreVentana(v, p, modal); };
    x.AbreDocumentoGestion = [](ComunF12::ArgumentosDocumento& a) { ComunF12::AbreDocumentoGestion(a); };
    // The record of the row is held by the identity the grid loaded with
    // it: one made under its number since the load stays.
    x.BorraExpediente = [](int n, const db::Record& leido) { return ComunF12::BorraExpediente(n, leido); };
    x.BorraGestion = [](int n, const db::Record& leido) { return ComunF12::BorraGestion(n, leido); };
    x.BorraCliente = [](int n, const db::Record& leido) {
      return ModCli::BorraCliente(n, n, MMain::ConexionBDEmpresa(), true, leido);
    };
    x.BorraVehiculo = [](const QString& m) { return ComunF12::BorraVehiculo(m); };
    x.AbrePdfAyuda = [](const QString& pdf) { ModPdf::AbrePdfAyuda(pdf); };
    x.AbreDocumento = [](const QString& r, int m) { return Mutilidades::AbreDocumento(r, m); };
    x.Avisos = [] {
      Duderea::AbreVentana(QStringLiteral("FrmMavisos"),
                           {{QStringLiteral("Mostrar"), false}, {QStringLiteral("CodEmp"), QString::number(MMain::CodEmpresa)}},
                           true);
    };
    x.Rutina = [](const QString& e) {
      if (e == "mnudir") RutComu::AbreDireccionesDudereacion();
      if (e == "mnuEmp") RutComu::AbreEmpleados();
      if (e == "mnuEmpre") RutComu::AbreEmpresa();
      if (e == "mnuCliTipo") RutComu::AbreTiposCliente();
      if (e == "mnulImpSobres") RutComu::AbreSobres(QString());
      if (e == "mnuImpGes") RutComu::AbreImpresionGestiones();
      if (e == "mnuMod620") RutComu::AbreModelo620();
    };
    x.Colocate = [](int n) { Duderea::AbreVentana(QStringLiteral("frmExpeS"), {{"Colocate", n}}, false); };
    x.BuscaExpediente = [](const QString& tipo) { return frmBusExp::Abre(tipo); };
    x.PideFichero = [](const QString& filtro, const QString& nombre) {
      return QFileDialog::getSaveFileName(Frmini1::Instancia(), QString(),
                                          paths::local(QStringLiteral("c:\\tornalw")) + "/" + nombre, filtro);
    };
    return x;
  }();
  return g;
}

FrmIniExp* FrmIniExp::Instancia() { return instancia; }

QColor FrmIniExp::ColorEstado(const QString& estado) {
  // styles 10 to 14
  if (estado == QLatin1String("0")) return kEnCurso;
  if (estado == QLatin1String("2")) return kLiquidado;
  if (estado == QLatin1String("6")) return kEnviado;
  if (estado == QLatin1String("1")) return kPendiente;
  return kOtro;
}

FrmIniExp* FrmIniExp::Abre() {
  if (instancia) {
    // The desk fills the main window's area: again in front of the others.
    Mutilidades::TraeAlFrente(instancia, true);
    return instancia;
  }
  auto* w = new FrmIniExp;
  if (Frmini1* m = Frmini1::Instancia()) {
    QMdiSubWindow* sub = m->Mdi()->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(QStringLiteral("FrmIniExp"));
    sub->showMaximized();
    // A window opened from the desk takes the maximised state over and
    // leaves the desk restored, most of it off the area; once that window
    // closes (the desk active again, or no window left in front of it), the
    // desk fills the area as before. A desk the user restored himself stays
    // as he left it.
    auto restaurada = std::make_shared<bool>(false);
    QMdiArea* area = m->Mdi();
    const auto vuelve = [sub, area, restaurada](const QObject* cerrada) {
      QMdiSubWindow* activa = area->activeSubWindow();
      if (!*restaurada || (activa && activa != sub && activa != cerrada)) return;
      *restaurada = false;
      if (sub->isMinimized()) return;
      sub->showMaximized();
      area->setActiveSubWindow(sub);
    };
    connect(sub, &QMdiSubWindow::windowStateChanged, sub,
            [sub, area, restaurada, vuelve](Qt::WindowStates antes, Qt::WindowStates ahora) {
              if (!(antes & Qt::WindowMaximized) || (ahora & (Qt::WindowMaximized | Qt::WindowMinimized))) return;
              // The window that took the state over is maximised once the
              // change is through.
              QTimer::singleShot(0, sub, [sub, area, restaurada, vuelve] {
                if (sub->isMaximized()) return;
                for (QMdiSubWindow* s : area->subWindowList())
                  if (s != sub && s->isVisible() && s->isMaximized()) {
                    *restaurada = true;
                    connect(s, &QObject::destroyed, sub, [vuelve, s] { vuelve(s); });
                  }
              });
            });
    connect(area, &QMdiArea::subWindowActivated, sub, [sub, vuelve](QMdiSubWindow* activa) {
      if (activa == sub) vuelve(nullptr);
    });
  } else {
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
  }
  return w;
}

FrmIniExp::FrmIniExp(QWidget* parent) : QWidget(parent) {
  instancia = this;
  setObjectName(QStringLiteral("FrmIniExp"));
  setWindowTitle(u("Gestión tráfico"));
  e.Equipo = MMain::NomEquipoLimpio;
  construye();
  // Load: start state, no query; the fee concepts and this workstation's employee.
  OcultaVistas();
  std::int32_t empleado = 0, tasasT = 0, tasasM = 0;
  try {
    RutComu::CargaConfigExpedientes(empleado, tasasT, tasasM, ConceptoHonorarios, ConceptoHonorarios2);
  } catch (const db::Error&) {
    ConceptoHonorarios = ConceptoHonorarios2 = 0;
  }
  EmpleadoEquipo = Ficini::LeerValorIni(MMain::NomEquipoLimpio, QStringLiteral("CodigoEmpleado"), kZerorivu).trimmed();
  if (EmpleadoEquipo.isEmpty()) EmpleadoEquipo = QStringLiteral("0");
}

FrmIniExp::~FrmIniExp() {
  if (instancia == this) instancia = nullptr;
}

void FrmIniExp::construyeMenu() {
  // The case-file side's menu table, the desk's rows.
  Menu = new QMenuBar(this);
  Menu->setObjectName("MenuEscritorio");
  QHash<QString, QMenu*> menus;
  for (const casefiles::EntradaMenuExpediente& x : casefiles::EntradasBarra(true)) {
    QMenu* m = x.padre.isEmpty() ? nullptr : menus.value(x.padre);
    if (x.Separador()) {
      if (m) m->addSeparator();
      continue;
    }
    if (casefiles::EsMenuPadre(x.nombre, true)) {
      QMenu* sub = m ? m->addMenu(x.caption) : Menu->addMenu(x.caption);
      sub->setObjectName(x.nombre);
      menus[x.nombre] = sub;
      continue;
    }
    QAction* a = m ? m->addAction(x.caption) : Menu->addAction(x.caption);
    a->setObjectName(x.nombre);
    const QString nombre = x.nombre;
    Mutilidades::ConectaEntradaMenu(a, this, [this, nombre] { EjecutaMenu(nombre); });
    // Only for the companies of province 32.
    if (x.mostrada == casefiles::MostradaMenu::Provincia32) a->setVisible(casefiles::VisibleEnClasica(x, "G"));
  }
}

void FrmIniExp::EjecutaMenu(const QString& entrada) {
  auto& g = Ganchos();
  for (const casefiles::EntradaMenuExpediente& x : casefiles::EntradasBarra(true)) {
    if (entrada != x.nombre || x.ventana.isEmpty()) continue;
    Duderea::Propiedades p = x.propiedades;
    if (entrada == QLatin1String("mnuFacAgr")) p = {{"CodHono", ConceptoHonorarios}, {"CodHono2", ConceptoHonorarios2}};
    g.AbreVentana(x.ventana, p, x.modal);
    if (entrada == QLatin1String("mnuOpcConfi")) {
      std::int32_t empleado = 0, t = 0, m = 0;
      try {
        RutComu::CargaConfigExpedientes(empleado, t, m, ConceptoHonorarios, ConceptoHonorarios2);
      } catch (const db::Error&) {
      }
    }
    return;
  }
  static const QStringList rutinas = {"mnudir", "mnuEmp", "mnuEmpre", "mnuCliTipo", "mnulImpSobres", "mnuImpGes", "mnuMod620"};
  if (rutinas.contains(entrada)) {
    g.Rutina(entrada);
  } else if (entrada == QLatin1String("mnuBusNif") || entrada == QLatin1String("mnuBusFec")) {
    const QString tag = g.BuscaExpediente(entrada == QLatin1String("mnuBusNif") ? QStringLiteral("N") : QStringLiteral("F"));
    bool ok = false;
    const double n = tag.trimmed().toDouble(&ok);
    if (!tag.trimmed().isEmpty() && ok) g.Colocate(int(std::lround(n)));
  } else if (entrada == QLatin1String("mnuCambEmpleado")) {
    RutComu::CambiaEmpleado(EmpleadoEquipo);
  } else if (entrada == QLatin1String("mnuAct")) {
    // The message only when the run went through (a failed run reports its step).
    casefiles::ControlActualizaciones();
  } else if (entrada == QLatin1String("mnuFac")) {
    Frmduderea::Abre();
  } else if (entrada == QLatin1String("mnuAvisos")) {
    if (g.Avisos) g.Avisos();
  } else if (entrada == QLatin1String("Mnuaycon")) {
    g.AbrePdfAyuda(MMain::RutaPrograma + u("\\Vazide\\ExpedienteSiga.pdf"));
  } else if (entrada == QLatin1String("mnugsal")) {
    Salir();
  }
}

void FrmIniExp::construye() {
  auto* v = new QVBoxLayout(this);
  construyeMenu();
  v->setMenuBar(Menu);
  // Section band.
  Picture3 = marco("Picture3", this);
  auto* lb = new QHBoxLayout(Picture3);
  auto* bExp = new QPushButton(u("Expedientes"), Picture3);
  bExp->setObjectName("LblExp");
  auto* bTra = new QPushButton(u("Trámites  ( Consulta )"), Picture3);
  bTra->setObjectName("LblTra");
  lb->addWidget(bExp);
  lb->addWidget(bTra);
  lb->addStretch();
  connect(bExp, &QPushButton::clicked, this, [this] { MuestraVista(1); });
  connect(bTra, &QPushButton::clicked, this, [this] { MuestraVista(4); });
  v->addWidget(Picture3);
  // Start panels.
  auto* inicio = new QHBoxLayout;
  PicGenExp = marco("PicGenExp", this);
  PicGenTra = marco("PicGenTra", this);
  const std::vector<std::tuple<QFrame*, const char*, const char*, int>> vistas = {
      {PicGenExp, "CmdCli", "Personas", 3},  {PicGenExp, "CmdGes", "Gestiones", 2},
      {PicGenExp, "CmdExp", "Expedientes", 1}, {PicGenTra, "CmdVhe", "Vehículos", 5},
      {PicGenTra, "CmdTra", "Trámites", 4},    {PicGenTra, "CmdCli1", "Personas", 3}};
  for (QFrame* f : {PicGenExp, PicGenTra}) new QVBoxLayout(f);
  for (const auto& [f, nombre, texto, vista] : vistas) {
    auto* b = new QPushButton(u(texto), f);
    b->setObjectName(nombre);
    b->setMinimumHeight(48);
    f->layout()->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, vista = vista] { MuestraVista(vista); });
  }
  inicio->addWidget(PicGenExp);
  inicio->addWidget(PicGenTra);
  v->addLayout(inicio);
  // View header.
  PicCab = marco("PicCab", this);
  auto* lc = new QHBoxLayout(PicCab);
  LblCabe = new QLabel(PicCab);
  LblCabe->setObjectName("LblCabe");
  QFont f = LblCabe->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  LblCabe->setFont(f);
  auto* cierra = new QPushButton(u("X"), PicCab);
  cierra->setObjectName("CmdCierra");
  lc->addWidget(LblCabe);
  lc->addStretch();
  lc->addWidget(cierra);
  connect(cierra, &QPushButton::clicked, this, [this] { OcultaVistas(); });
  v->addWidget(PicCab);
  // Filter header of views 1 and 4.
  Piccab1 = marco("Piccab1", this);
  auto* lf = new QHBoxLayout(Piccab1);
  lf->addWidget(new QLabel(u("Tipo impreso"), Piccab1));
  Cmbimp = new QComboBox(Piccab1);
  Cmbimp->setObjectName("Cmbimp");
  lf->addWidget(Cmbimp);
  FraEst = marco("FraEst", Piccab1);
  auto* le = new QHBoxLayout(FraEst);
  le->addWidget(new QLabel(u("Filtro estado"), FraEst));
  CmbEst = new QComboBox(FraEst);
  CmbEst->setObjectName("CmbEst");
  le->addWidget(CmbEst);
  lf->addWidget(FraEst);
  lf->addWidget(new QLabel(u("Con"), Piccab1));
  CmbCon = new QComboBox(Piccab1);
  CmbCon->setObjectName("CmbCon");
  lf->addWidget(CmbCon);
  lf->addWidget(new QLabel(u("Periodo"), Piccab1));
  CmbPer = new QComboBox(Piccab1);
  CmbPer->setObjectName("CmbPer");
  lf->addWidget(CmbPer);
  auto* lDesde = new QLabel(u("Desde"), Piccab1);
  lDesde->setObjectName("Lbldesde");
  Txtdesde = new TnControl::txtFec(Piccab1);
  Txtdesde->setObjectName("Txtdesde");
  auto* lHasta = new QLabel(u("hasta"), Piccab1);
  lHasta->setObjectName("lblhasta");
  Txthasta = new TnControl::txtFec(Piccab1);
  Txthasta->setObjectName("Txthasta");
  for (QWidget* w : std::initializer_list<QWidget*>{lDesde, Txtdesde, lHasta, Txthasta}) {
    lf->addWidget(w);
    w->hide();
  }
  // Each drop-down as wide as its longest entry (the kinds of view 4 are
  // longer than the choices of view 1).
  for (QComboBox* c : {Cmbimp, CmbEst, CmbCon, CmbPer}) c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  lf->addStretch();
  v->addWidget(Piccab1);
  // Check boxes and counter.
  PicFiltro = marco("PicFiltro", this);
  auto* lk = new QHBoxLayout(PicFiltro);
  chkVerColaborador = new QCheckBox(u("Ver Colaborador"), PicFiltro);
  chkVerColaborador->setObjectName("chkVerColaborador");
  chkVerVehiculo = new QCheckBox(u("Ver Vehículo"), PicFiltro);
  chkVerVehiculo->setObjectName("chkVerVehiculo");
  LblContar = new QLabel(u("1      de           365"), PicFiltro);
  LblContar->setObjectName("LblContar");
  lk->addWidget(chkVerColaborador);
  lk->addWidget(chkVerVehiculo);
  lk->addStretch();
  lk->addWidget(new QLabel(u("Datos"), PicFiltro));
  lk->addWidget(LblContar);
  v->addWidget(PicFiltro);
  // The five panels.
  const std::array<const char*, 6> paneles = {"", "PicExpe", "PicGes", "PicCli", "PicTra", "PicVhe"};
  const std::array<const char*, 6> grids = {"", "GridExp", "GridGes", "GridCli", "GridTra", "GridVhe"};
  for (int i = 1; i <= 5; ++i) {
    Paneles[i] = marco(paneles[i], this);
    auto* lp = new QVBoxLayout(Paneles[i]);
    if (i == EscritorioTrafico::Vehiculos) {
      auto* l1 = new QHBoxLayout;
      TxtMat = caja("TxtMat", u("Matrícula"), Paneles[i], l1);
      Txtbasti = caja("Txtbasti", u("Bastidor"), Paneles[i], l1);
      TxtCodItv = caja("TxtCodItv", u("Cod.Itv"), Paneles[i], l1);
      TxtDni = caja("TxtDni", u("Nif"), Paneles[i], l1);
      TxtApe1 = caja("TxtApe1", u("Primer apellido"), Paneles[i], l1);
      auto* l2 = new QHBoxLayout;
      TxtApe2 = caja("TxtApe2", u("Segundo apellido"), Paneles[i], l2);
      TxtNom = caja("TxtNom", u("Nombre"), Paneles[i], l2);
      TxtMarca = caja("TxtMarca", u("Marca"), Paneles[i], l2);
      TxtModelo = caja("TxtModelo", u("Modelo"), Paneles[i], l2);
      ChkTodos = new QCheckBox(u("Ver todos los vehículos"), Paneles[i]);
      ChkTodos->setObjectName("ChkTodos");
      l2->addWidget(ChkTodos);
      TnBotConsul = boton("TnBotConsul", u("Consultar"), Paneles[i], l2);
      lp->addLayout(l1);
      lp->addLayout(l2);
    }
    if (i == EscritorioTrafico::Personas) {
      auto* l1 = new QHBoxLayout;
      TxtDniP = caja("TxtDniP", u("Nif"), Paneles[i], l1);
      TxtApe1P = caja("TxtApe1P", u("Primer apellido"), Paneles[i], l1);
      TxtApe2P = caja("TxtApe2P", u("Segundo apellido"), Paneles[i], l1);
      TxtNomP = caja("TxtNomP", u("Nombre"), Paneles[i], l1);
      auto* l2 = new QHBoxLayout;
      TxtPobP = caja("TxtPobP", u("Población"), Paneles[i], l2);
      TxtProP = caja("TxtProP", u("Provincia"), Paneles[i], l2);
      TxtCpP = caja("TxtCpP", u("C.P."), Paneles[i], l2);
      ChkTodosP = new QCheckBox(u("Ver todas las personas"), Paneles[i]);
      ChkTodosP->setObjectName("ChkTodosP");
      l2->addWidget(ChkTodosP);
      lp->addLayout(l1);
      lp->addLayout(l2);
    }
    auto* g = new ui::grid::TnGrid(Paneles[i]);
    g->setObjectName(grids[i]);
    g->setConexion(&MMain::ConexionBDEmpresa());
    g->setColumnas(columnas(i));
    g->PrepararGrid(0, false, 0, false);
    Grids[i] = g;
    lp->addWidget(g);
    if (i == EscritorioTrafico::Expedientes) {
      auto* leyenda = new QLabel(u("Dudereado"), Paneles[i]);
      leyenda->setStyleSheet(QStringLiteral("background:%1").arg(kDudereado.name()));
      lp->addWidget(leyenda);
      g->modelo()->estiloFila = [g](int fila, int role) -> QVariant {
        const int c = g->Recordset().fieldIndex("Exp_nfac");
        if (role != Qt::BackgroundRole || c < 0) return {};
        const QVariant n = g->Recordset().cell(fila, c);
        const bool sin = n.isNull() || n.toString().trimmed().isEmpty() || n.toString().trimmed() == "0";
        return QBrush(sin ? kSinDuderear : kDudereado);  // "SinDuderear" / "Dudereado"
      };
    }
    if (i == EscritorioTrafico::Consulta) {
      auto* ll = new QHBoxLayout;
      for (const auto& [texto, color] : std::vector<std::pair<const char*, QColor>>{
               {"Enviado", kEnviado}, {"Pendiente de duderear", kPendiente}, {"Liquidado", kLiquidado}}) {
        auto* leyenda = new QLabel(u(texto), Paneles[i]);
        leyenda->setStyleSheet(QStringLiteral("background:%1").arg(color.name()));
        ll->addWidget(leyenda);
      }
      ll->addStretch();
      lp->addLayout(ll);
      g->modelo()->estiloFila = [g](int fila, int role) -> QVariant {
        const int c = g->Recordset().fieldIndex("exp_est");
        if (role != Qt::BackgroundRole || c < 0) return {};
        return QBrush(ColorEstado(g->Recordset().cell(fila, c).toString().trimmed()));
      };
    }
    connect(g, &ui::grid::TnGrid::DobleClick, this, [this] { Editar(); });
    connect(g, &ui::grid::TnGrid::TeclaEnter, this, [this] { Editar(); });
    connect(g, &ui::grid::TnGrid::HeadClick, this, [this, i](int col) {
      if (i == EscritorioTrafico::Consulta && col <= 0) return;
      CargaVista(e.VistaActual, col);
    });
    connect(g, &ui::grid::TnGrid::FilaCambiada, this, [this](int) {
      muestraContador();
      captionMarca();
    });
    connect(g, &ui::grid::TnGrid::FilterChange, this, [this] { muestraContador(); });
    v->addWidget(Paneles[i], 1);
  }
  connect(Grids[4], &ui::grid::TnGrid::KeyDown, this, [this](int& key, int) {
    if (key == Qt::Key_Space) {
      key = 0;
      Marcar();
    }
  });
  mnuemer = new QMenu(u("Emer"), this);
  mnuemer->setObjectName("mnuemer");
  mnuemer->addAction(u("Marcar todos"), this, [this] { MarcaTodos(true); })->setObjectName("mnuemarcar");
  mnuemer->addAction(u("Desmarcar todos"), this, [this] { MarcaTodos(false); })->setObjectName("mnuedesmarcar");
  Grids[4]->vista()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grids[4]->vista(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (HayRegistros() && TnBotMarca->isVisible()) mnuemer->popup(Grids[4]->vista()->viewport()->mapToGlobal(p));
  });
  // Toolbar.
  FraBot = marco("FraBot", this);
  auto* lt = new QHBoxLayout(FraBot);
  TnBotAna = boton("TnBotAna", u("Nuevo"), FraBot, lt);
  TnBotMod = boton("TnBotMod", u("Editar"), FraBot, lt);
  TnBotBor = boton("TnBotBor", u("Borrar"), FraBot, lt);
  TnBotRef = boton("TnBotRef", u("Refrescar"), FraBot, lt);
  TnBotAvi = boton("TnBotAvi", u("Avisos"), FraBot, lt);
  TnBotExpHtml = boton("TnBotExpHtml", u("Exportar HTML"), FraBot, lt);
  TnBotExpXLS = boton("TnBotExpXLS", u("Exportar XLS"), FraBot, lt);
  TnBotListado = boton("TnBotListado", u("Listado"), FraBot, lt);
  TnBotVistaP = boton("TnBotVistaP", u("Vista Previa"), FraBot, lt);
  TnBotEnv = boton("TnBotEnv", u("Enviar"), FraBot, lt);
  TnBotSiga_ = boton("TnBotSiga", u("Plataforma SIGA"), FraBot, lt);
  TnBotMarca = boton("TnBotMarca", u("Marcar"), FraBot, lt);
  TnBotCrear = boton("TnBotCrear", u("Crear"), FraBot, lt);
  TnBotCrear->setVisible(Mutilidades::SinAccion());
  lt->addStretch();
  v->addWidget(FraBot);
  connect(TnBotAna, &TnBotSiga::Click, this, [this] { Nuevo(); });
  connect(TnBotMod, &TnBotSiga::Click, this, [this] { Editar(); });
  connect(TnBotCrear, &TnBotSiga::Click, this, [this] { Crear(); });
  connect(TnBotBor, &TnBotSiga::Click, this, [this] { Borrar(); });
  connect(TnBotRef, &TnBotSiga::Click, this, [this] { TnBotRef_Click(); });
  connect(TnBotConsul, &TnBotSiga::Click, this, [this] { TnBotRef_Click(); });
  connect(TnBotAvi, &TnBotSiga::Click, this, [] {
    if (Ganchos().Avisos) Ganchos().Avisos();
  });
  connect(TnBotEnv, &TnBotSiga::Click, this, [this] { Enviar(); });
  connect(TnBotSiga_, &TnBotSiga::Click, this, [this] { PlataformaSiga(); });
  connect(TnBotMarca, &TnBotSiga::Click, this, [this] {
    if (HayRegistros()) Marcar();
  });
  connect(TnBotExpHtml, &TnBotSiga::Click, this, [this] { ExportaVista(true, true, false); });
  connect(TnBotExpXLS, &TnBotSiga::Click, this, [this] { ExportaVista(false, true, true); });
  connect(TnBotListado, &TnBotSiga::Click, this, [this] { ExportaVista(false, false, false); });
  connect(TnBotVistaP, &TnBotSiga::Click, this, [this] { ExportaVista(false, true, false); });

  // Change handlers, explicit reloads.
  connect(CmbPer, &QComboBox::currentIndexChanged, this, [this, lDesde, lHasta](int i) {
    if (cargando_) return;
    const bool fechas = CmbPer->currentText().startsWith('F');
    for (QWidget* w : std::initializer_list<QWidget*>{lDesde, Txtdesde, lHasta, Txthasta}) w->setVisible(fechas);
    if (!fechas) {
      Txtdesde->setValue({});
      Txthasta->setValue({});
    }
    if (i != 4) CargaVista(e.VistaActual);
  });
  connect(CmbCon, &QComboBox::currentIndexChanged, this, [this](int) {
    if (cargando_) return;
    if ((e.VistaActual == 1 && Paneles[1]->isVisible()) || (e.VistaActual == 4 && Paneles[4]->isVisible()))
      CargaVista(e.VistaActual);
  });
  connect(CmbEst, &QComboBox::currentIndexChanged, this, [this](int) {
    if (!cargando_ && e.VistaActual == 4 && Paneles[4]->isVisible()) CargaVista(e.VistaActual);
  });
  connect(Cmbimp, &QComboBox::currentIndexChanged, this, [this](int) {
    e.CambiaImpreso(Cmbimp->currentText());
    chkVerVehiculo->setEnabled(true);
    if (!cargando_ && e.VistaActual == 4 && Paneles[4]->isVisible()) CargaVista(e.VistaActual);
  });
  for (QCheckBox* c : {chkVerColaborador, chkVerVehiculo})
    connect(c, &QCheckBox::toggled, this, [this] {
      if (!cargando_ && e.VistaActual) TnBotRef_Click();
    });
  connect(ChkTodos, &QCheckBox::toggled, this, [this](bool on) {
    if (on)
      for (QLineEdit* t : {TxtMat, Txtbasti, TxtCodItv, TxtDni, TxtApe1, TxtApe2, TxtNom, TxtModelo, TxtMarca})
        t->clear();
  });
  connect(ChkTodosP, &QCheckBox::toggled, this, [this](bool on) {
    if (on)
      for (QLineEdit* t : {TxtDniP, TxtApe1P, TxtApe2P, TxtNomP, TxtPobP, TxtProP, TxtCpP}) t->clear();
  });
}

ui::grid::TnGrid* FrmIniExp::Grid(int vista) const { return vista >= 1 && vista <= 5 ? Grids[vista] : nullptr; }
QFrame* FrmIniExp::Panel(int vista) const { return vista >= 1 && vista <= 5 ? Paneles[vista] : nullptr; }

void FrmIniExp::OcultaVistas() {
  for (int i = 1; i <= 5; ++i) Paneles[i]->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{PicCab, Piccab1, PicFiltro, FraBot}) w->hide();
  PicGenExp->show();
  PicGenTra->show();
}

void FrmIniExp::MuestraVista(int vista) {
  OcultaVistas();
  e.MuestraVista(vista);
  PicGenExp->hide();
  PicGenTra->hide();
  chkVerColaborador->hide();
  chkVerVehiculo->hide();
  LblCabe->setText(EscritorioTrafico::Cabecera(vista));
  if (vista == 1 || vista == 4) {
    chkVerColaborador->show();
    chkVerVehiculo->show();
    cargando_ = true;
    Cmbimp->clear();
    Cmbimp->addItems(EscritorioTrafico::EntradasImpreso(vista));
    FraEst->setVisible(vista == 4);
    for (auto [c, l] : {std::pair{CmbEst, &EscritorioTrafico::EntradasEstado}, {CmbCon, &EscritorioTrafico::EntradasCon},
                        {CmbPer, &EscritorioTrafico::EntradasPeriodo}}) {
      c->clear();
      c->addItems(l());
    }
    for (QComboBox* c : {Cmbimp, CmbCon, CmbPer, CmbEst}) c->setCurrentIndex(0);
    for (QWidget* w : Piccab1->findChildren<QWidget*>(QRegularExpression("^(Lbldesde|Txtdesde|lblhasta|Txthasta)$")))
      w->hide();
    chkVerVehiculo->setEnabled(true);
    cargando_ = false;
    Piccab1->show();
  }
  Paneles[vista]->show();
  FraBot->show();
  PicCab->show();
  PicFiltro->show();
  CargaVista(vista);  // the one load of a view when it opens
  Grids[vista]->setFocus();
}

void FrmIniExp::recoge() {
  e.Impreso = Cmbimp->currentText();
  e.Estado = std::max(0, CmbEst->currentIndex());
  e.Con = std::max(0, CmbCon->currentIndex());
  e.Periodo = std::max(0, CmbPer->currentIndex());
  e.Desde = Txtdesde->Value().isValid() ? std::optional<QDate>(Txtdesde->Value()) : std::nullopt;
  e.Hasta = Txthasta->Value().isValid() ? std::optional<QDate>(Txthasta->Value()) : std::nullopt;
  e.VerColaborador = chkVerColaborador->isChecked();
  e.VerVehiculo = chkVerVehiculo->isChecked();
  e.Mat = TxtMat->text().trimmed();
  e.Basti = Txtbasti->text().trimmed();
  e.CodItv = TxtCodItv->text().trimmed();
  e.Dni = TxtDni->text().trimmed();
  e.Ape1 = TxtApe1->text().trimmed();
  e.Ape2 = TxtApe2->text().trimmed();
  e.Nom = TxtNom->text().trimmed();
  e.Marca = TxtMarca->text().trimmed();
  e.Modelo = TxtModelo->text().trimmed();
  e.Todos = ChkTodos->isChecked();
  e.DniP = TxtDniP->text().trimmed();
  e.Ape1P = TxtApe1P->text().trimmed();
  e.Ape2P = TxtApe2P->text().trimmed();
  e.NomP = TxtNomP->text().trimmed();
  e.PobP = TxtPobP->text().trimmed();
  e.ProP = TxtProP->text().trimmed();
  e.CpP = TxtCpP->text().trimmed();
  e.TodosP = ChkTodosP->isChecked();
}

void FrmIniExp::CargaVista(int vista, int columnaOrden) {
  ui::grid::TnGrid* g = Grid(vista);
  if (!g) return;
  recoge();
  const QString sql = e.SentenciaVista(vista, columnaOrden);
  // The build may have unticked and disabled "Ver Vehículo" (kinds 16, 18),
  // or unticked "Ver todos": the boxes follow without a second load.
  cargando_ = true;
  chkVerVehiculo->setChecked(e.VerVehiculo);
  chkVerVehiculo->setEnabled(e.VerVehiculoHabilitado);
  ChkTodos->setChecked(e.Todos);
  ChkTodosP->setChecked(e.TodosP);
  cargando_ = false;
  try {
    g->Abrir(sql);
  } catch (const db::Error& err) {
    ModSQL::MuestraErrorSentencia(err, sql);
    return;
  }
  ++Cargas;
  // The columns take their headings' and values' width as the grid loads
  // them; one the user resized stays as wide.
  if (vista == 1)
    for (int c = 0; c < EscritorioTrafico::kColumnasExp; ++c) g->vista()->setColumnHidden(c, !e.VisibleExp[c]);
  if (vista == 4) {
    for (int c = 0; c < EscritorioTrafico::kColumnasTra; ++c) g->vista()->setColumnHidden(c, !e.VisibleTra[c]);
    g->columna(11).titulo = e.TituloTra11;
    g->modelo()->headerDataChanged(Qt::Horizontal, 11, 11);
  }
  // The columns are as wide as what they list: those past the right edge are
  // reached by the scroll bar across.
  g->vista()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  colocaBotones();
  muestraContador();
  captionMarca();
  if (g->isVisible() && g->isEnabled()) g->setFocus();
}

void FrmIniExp::TnBotRef_Click() { CargaVista(e.VistaActual); }

void FrmIniExp::changeEvent(QEvent* ev) {
  QWidget::changeEvent(ev);
  if (ev->type() != QEvent::EnabledChange || !isEnabled() || cargando_) return;
  ui::grid::TnGrid* g = Grid(e.VistaActual);
  if (!g || !g->isVisible()) return;
  // The same row stays current, as far as the list still reaches it.
  const int fila = g->Row();
  CargaVista(e.VistaActual);
  if (fila >= 0 && g->filas() > 0) g->setRow(std::min(fila, g->filas() - 1));
}

void FrmIniExp::colocaBotones() {
  const auto b = e.ColocaBotones(e.VistaActual);
  TnBotAvi->setVisible(b.Avi);
  TnBotEnv->setVisible(b.Env);
  TnBotSiga_->setVisible(b.Siga);
  TnBotMarca->setVisible(b.Marca);
}

bool FrmIniExp::HayRegistros() const {
  const ui::grid::TnGrid* g = Grid(e.VistaActual);
  return g && g->filas() > 0;
}

void FrmIniExp::muestraContador() {
  ui::grid::TnGrid* g = Grid(e.VistaActual);
  if (!g) return;
  LblContar->setText(EscritorioTrafico::Contador(g->Row() + 1, g->filas()));
}

void FrmIniExp::captionMarca() {
  TnBotMarca->setCaption(u("Marcar"));
  ui::grid::TnGrid* g = Grids[4];
  if (e.VistaActual == 4 && g->filas() > 0 && TnBotMarca->isVisibleTo(FraBot) && g->Row() >= 0 &&
      g->Recordset().fieldIndex(QStringLiteral("marcasiga")) >= 0 && g->valor(QStringLiteral("marcasiga")).toInt() == -1)
    TnBotMarca->setCaption(u("Desmarcar"));
}

// ---- record actions --------------------------------------------------------------

void FrmIniExp::Nuevo() {
  auto& g = Ganchos();
  switch (e.VistaActual) {
    case 1:
    case 4:
      g.AbreVentana(QStringLiteral("frmExpeS"),
                    {{"AnadirExp", true},
                     {"TipGesSiga", e.VistaActual == 4 ? EscritorioTrafico::TipoGestionImpreso(Cmbimp->currentText()) : 0},
                     {"NExpe", 0}},
                    false);
      break;
    case 2: g.AbreVentana(QStringLiteral("frmGestiones"), {{"NCod", QStringLiteral("0")}, {"PantaSiga", true}}, true); break;
    case 3: g.AbreVentana(QStringLiteral("frmCliExpS"), {{"Nuevo", true}, {"NifCli", QString()}}, true); break;
    case 5: g.AbreVentana(QStringLiteral("frmReferS"), {{"Dato", QString()}}, true); break;
    default: return;
  }
  CargaVista(e.VistaActual);
}

void FrmIniExp::Crear() {
  if (!Mutilidades::SinAccion()) return;
  Ganchos().AbreVentana(QStringLiteral("frmGestMat"), {{"TipoTramite", 3}, {"Expediente", 0}}, false);
}

void FrmIniExp::Editar() {
  if (!HayRegistros()) {
    ModMsgBox::MuestraMensaje(u("No existe una fila actual"), 64);
    return;
  }
  auto& g = Ganchos();
  ui::grid::TnGrid* grid = Grid(e.VistaActual);
  switch (e.VistaActual) {
    case 1: g.AbreVentana(QStringLiteral("frmExpeS"), {{"NExpe", grid->valor("Exp_num").toInt()}}, false); break;
    case 2:
      g.AbreVentana(QStringLiteral("frmGestiones"),
                    {{"NCod", grid->valor("ges_cod").toString().trimmed()}, {"PantaSiga", true}}, true);
      break;
    case 3:
      g.AbreVentana(QStringLiteral("frmCliExpS"),
                    {{"NifCli", QString()}, {"CodCli", grid->valor("cli_cod").toString().trimmed()}}, true);
      break;
    case 4: {
      ComunF12::ArgumentosDocumento a;
      a.Tipo = EscritorioTrafico::TipoGestionImpreso(Cmbimp->currentText());
      a.Matricula = grid->valor("Exp_ref").toString().trimmed();
      a.Expediente = grid->valor("Exp_num").toInt();
      a.CodCli = grid->valor("Exp_cli").toInt();
      a.PantaSiga = true;
      // The registration case window while the create button is offered.
      a.AbreGestMat = Mutilidades::SinAccion();
      g.AbreDocumentoGestion(a);
      break;
    }
    case 5: g.AbreVentana(QStringLiteral("frmReferS"), {{"Dato", grid->valor("ref_cod").toString().trimmed()}}, true); break;
    default: break;
  }
}

void FrmIniExp::Borrar() {
  if (!HayRegistros()) {
    ModMsgBox::MuestraMensaje(u("No existe una fila actual"), 64);
    return;
  }
  auto& g = Ganchos();
  ui::grid::TnGrid* grid = Grid(e.VistaActual);
  bool borrado = false;
  switch (e.VistaActual) {
    case 1:
    case 4:
      borrado = g.BorraExpediente(grid->valor("Exp_num").toInt(), grid->identidadDeFila(QStringLiteral("Expedien")));
      break;
    case 2: borrado = g.BorraGestion(grid->valor("ges_cod").toInt(), grid->identidadDeFila(QStringLiteral("Gestiones"))); break;
    case 3: borrado = g.BorraCliente(grid->valor("cli_cod").toInt(), grid->identidadDeFila(QStringLiteral("Clientes"))); break;
    case 5: borrado = g.BorraVehiculo(grid->valor("ref_cod").toString().trimmed()); break;
    default: break;
  }
  if (borrado) CargaVista(e.VistaActual);
}

void FrmIniExp::Marcar() {
  ui::grid::TnGrid* g = Grids[4];
  if (e.VistaActual != 4 || g->filas() == 0 || !TnBotMarca->isVisibleTo(FraBot) || g->Row() < 0 ||
      g->Recordset().fieldIndex(QStringLiteral("marcasiga")) < 0)
    return;
  const int fila = g->Row();
  try {
    e.CambiaMarca(MMain::ConexionBDEmpresa(), g->valor("Exp_num").toLongLong(), g->valor("marcasiga").toInt());
  } catch (const db::Error& err) {
    ModSQL::MuestraErrorSentencia(err, err.statement());
    return;
  }
  CargaVista(4);
  g->setRow(std::min(fila, g->filas() - 1));  // the cursor stays on the case file
  captionMarca();
}

void FrmIniExp::MarcaTodos(bool marcar) {
  ui::grid::TnGrid* g = Grids[4];
  QList<long long> listados;
  const int col = g->Recordset().fieldIndex("Exp_num");
  if (col >= 0)
    for (int f = 0; f < g->filas(); ++f) listados << g->Recordset().cell(f, col).toLongLong();
  try {
    e.MarcaTodos(MMain::ConexionBDEmpresa(), listados, marcar);
  } catch (const db::Error& err) {
    ModSQL::MuestraErrorSentencia(err, err.statement());
    return;
  }
  CargaVista(e.VistaActual);
}

void FrmIniExp::Enviar() {
  bool marcados = false;
  try {
    recoge();
    marcados = e.HayExpedientesMarcados(MMain::ConexionBDEmpresa());
  } catch (const db::Error& err) {
    ModSQL::MuestraErrorSentencia(err, err.statement());
    return;
  }
  Ganchos().AbreVentana(QStringLiteral("frmExpGest"),
                        {{"PantaSiga", marcados},
                         {"NExp", 0},
                         {"Tipo", QStringLiteral("SIGA")},
                         {"Gestion", EscritorioTrafico::TipoExportacion(EscritorioTrafico::TipoGestionImpreso(Cmbimp->currentText()))}},
                        false);
}

void FrmIniExp::ExportaVista(bool html, bool preview, bool xlsx) {
  if (!HayRegistros()) return;
  ui::grid::TnGrid* g = Grid(e.VistaActual);
  QString titulo = EscritorioTrafico::TituloExportacion(e.VistaActual, Cmbimp->currentIndex());
  QString fichero;
  if (html || xlsx) {
    fichero = Ganchos().PideFichero(
        html ? u("Exportar HTML (*.html);;Todos los archivos (*.*)") : u("Exportar XLSX (*.xlsx);;Todos los archivos (*.*)"),
        titulo);
    if (fichero.isEmpty()) return;
  }
  if (e.VistaActual == EscritorioTrafico::Expedientes) {
    titulo = "Expedientes. Filtro: Con " + CmbCon->currentText() + "  periodo " + CmbPer->currentText();
    if (CmbPer->currentText().startsWith('F'))
      titulo += "   desde " + Txtdesde->text() + " hasta " + Txthasta->text();
  }
  try {
    if (html) {
      std::vector<RutComu::ColumnaVista> columnas;
      for (int c = 0; c < g->columnas(); ++c)
        columnas.push_back(
            {!g->vista()->isColumnHidden(c), g->columna(c).titulo, g->columna(c).campo, g->columna(c).valores});
      const int fila = g->Row();
      RutComu::TablaHtml(columnas, g->Recordset(), titulo, fichero);
      g->setRow(fila);
    } else if (xlsx) {
      ModExportaXLS::ExportaRejilla(*g, titulo, fichero);
    } else {
      g->ImprimirGrid(preview, titulo, titulo, QStringLiteral("H"));
    }
  } catch (const std::exception&) {
    // Any error ends the export without a message of its own.
  }
}

QString FrmIniExp::DireccionPortal() {
  return Ficini::LeerValorIni(QStringLiteral("Opciones"), QStringLiteral("PortalSiga"), kZerorivu).trimmed();
}

void FrmIniExp::PlataformaSiga() {
  const QString d = DireccionPortal();
  const QUrl url(d, QUrl::StrictMode);
  const QString esquema = url.scheme().toLower();
  if (d.isEmpty() || !url.isValid() || (esquema != "http" && esquema != "https") || url.host().isEmpty()) {
    ModMsgBox::MuestraMensaje(u("La dirección de la plataforma no es una dirección web (http o https): ") + d, 48);
    return;
  }
  Ganchos().AbreDocumento(d, 1);
}

void FrmIniExp::Salir() {
  for (int i = 1; i <= 5; ++i)
    if (Paneles[i]->isVisible()) {
      OcultaVistas();
      return;
    }
  if (MMain::InicioEmpresa != QLatin1String("E")) {
    (parentWidget() ? parentWidget() : this)->close();
    return;
  }
  if (ModMsgBox::MuestraMensaje(u("¿ Desea salir de la empresa actual ?"), 4 + 32) == 6)
    (qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this)->close();
}

void FrmIniExp::keyPressEvent(QKeyEvent* ev) {
  if (ev->key() == Qt::Key_F1) {
    Ganchos().AbrePdfAyuda(MMain::RutaPrograma + u("\\Vazide\\ExpedienteSiga.pdf"));
    return;
  }
  if (ev->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QWidget::keyPressEvent(ev);
}

void FrmIniExp::closeEvent(QCloseEvent* ev) {
  if (instancia == this) instancia = nullptr;
  if (MMain::InicioEmpresa != QLatin1String("E")) {
    Frmduderea::Abre();
  } else {
    if (Frmini1* m = Frmini1::Instancia()) m->CoolBar1()->show();
    if (FElegirEmpresaLogica::Ganchos().VuelveElegir) FElegirEmpresaLogica::Ganchos().VuelveElegir();
  }
  QWidget::closeEvent(ev);
}

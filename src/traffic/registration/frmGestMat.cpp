#include "traffic/registration/frmGestMat.h"
#include "foundation/TorRCom.h"

#include "casefiles/Inicio.h"
#include "casefiles/desk/FrmIniExp.h"
#include "casefiles/editor/EditorExpediente.h"
#include "casefiles/lines/DetExp.h"
#include "casefiles/widgets/OpcionesExpediente.h"
#include "db/Database.h"
#include "cash/frmEntregas.h"
#include "foundation/ComunF.h"
#include "foundation/ComunFGestorDocumental.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/window/MenuDuderea.h"
#include "parties/frmCliExp.h"
#include "parties/frmDirFac.h"
#include "parties/frmNif.h"
#include "seam/MessageSeam.h"
#include "startup/Frmini1.h"
#include "traffic/documents/CampoTasa.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/registration/frmDocMatAux.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "traffic/vehicles/InicioVehiculos.h"
#include "ui/controls/TnControl.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/frmBusqueda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
QPointer<frmGestMat> instancia;

template <class W>
W* control(const QString& nombre, QWidget* padre) {
  auto* w = new W(padre);
  w->setObjectName(nombre);
  return w;
}
QString fecha(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QDate fecha(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }
QString numero(double v) { return QString::number(v, 'f', 2); }
// An amount typed, read the one way (TorRCom::LeeImporte); 0 when it is none.
double numero(const TnControl::txtNum* caja) { return caja->Value(); }
void lista(QComboBox* c, const QStringList& l, int i) {
  if (c->count() != l.size()) {
    c->clear();
    c->addItems(l);
  }
  c->setCurrentIndex(i);
}
// The tax agency's page of the label (only a web address opens).
const QString kPaginaAgencia = QStringLiteral("https://sede.agenciatributaria.gob.es/");
}  // namespace

frmGestMat* frmGestMat::Instancia() { return instancia.data(); }

frmGestMat* frmGestMat::Abre(std::uint8_t tipoTramite, std::int32_t expediente) {
  if (!instancia) {
    QMdiArea* area = Frmini1::Instancia() ? Frmini1::Instancia()->Mdi() : nullptr;
    auto* w = new frmGestMat;
    w->logica().TipoTramite = tipoTramite;
    w->logica().Expediente = expediente;
    QMdiSubWindow* sub = nullptr;
    if (area) {
      sub = area->addSubWindow(w);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      sub->setObjectName(QStringLiteral("frmGestMat"));
    } else {
      w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->previa_.Toma(area, sub, w);
    w->Carga();
    // A stored registration whose vehicle has no record: the load said so
    // and the window is gone.
    if (w->cerrada_) return nullptr;
  }
  QWidget* marco = instancia->parentWidget() ? instancia->parentWidget() : instancia.data();
  marco->show();
  instancia->show();
  instancia->activateWindow();
  return instancia;
}

frmGestMat::frmGestMat(QWidget* parent)
    : QWidget(parent), l_(std::make_unique<registro::GestMatLogica>(MMain::ConexionBDEmpresa())) {
  setObjectName(QStringLiteral("frmGestMat"));
  setWindowTitle(QStringLiteral("Matriculaciones"));
  instancia = this;
  auto& l = *l_;
  l.EligeProvincia = [this](const QString& codigo, QString& nombre) {
    txtCProv->setText(codigo);
    const QString r = ComunF::EligeProvincia(txtCProv);
    nombre = ui::campo::Tag(txtCProv);
    return r;
  };
  l.TipoExpediente = MMain::TipoExpediente.isEmpty() ? QStringLiteral("G") : MMain::TipoExpediente;
  l.CompruebaTasa = [](const QString& t) { return MComVta::CompruebaNumeroTasa(t); };
  l.PreguntaImpresion = [] { return registro::PreguntaImpresion(); };
  // The names of the side panels' balloons.
  l.NombreDireccion = [](const QString& nif, int ndir) {
    return registro::NombreDireccion(MMain::ConexionPrincipal(), nif, ndir);
  };
  l.DescripcionAviso = [](int codigo) { return registro::DescripcionAviso(MMain::ConexionBDEmpresa(), codigo); };
  l.NombreColaborador = [this](int codigo) {
    QString texto = QString::number(codigo);
    txtBasu->setText(texto);
    txtBasu->setText(ComunF::EligeColaborador(texto, txtBasu, false, QString()));
    return txtBasu->text().isEmpty() ? QString() : ui::campo::Tag(txtBasu);
  };
  l.NombreCliente = [this](int codigo) {
    QString texto = QString::number(codigo);
    txtBasu->setText(texto);
    txtBasu->setText(ComunF::EligeCliente(texto, txtBasu, false, QString(), QString(), false, QString()));
    return txtBasu->text().isEmpty() ? QString() : ui::campo::Tag(txtBasu);
  };
  construye();
}

frmGestMat::~frmGestMat() {
  // Gone while shown (not left by its exit): the fees it took and no stored
  // column names go back, as when it is left without saving.
  if (saliendo_ || !l_) return;
  try {
    l_->Deja();
  } catch (const db::Error&) {
    // The data layer logged the statement, and a window going has no one
    // to tell: the fee stays held, as if the program had stopped here.
  }
}

void frmGestMat::construye() {
  auto* raiz = new QVBoxLayout(this);
  // Toolbar: a control of its own, as a toolbar is; the gaps between its
  // buttons are its surface, not the window's (a move over them leaves the
  // options panel unfolded).
  BarraHerramientas = control<QFrame>(QStringLiteral("BarraHerramientas"), this);
  auto* barra = new QHBoxLayout(BarraHerramientas);
  barra->setContentsMargins(0, 0, 0, 0);
  const char* botones[12] = {"Grabar", "Imprimir", "", "Anterior", "Siguiente", "", "Duderear", "Cabecera",
                             "",       "Cerrar Exp.", "", "Salir"};
  for (int i = 0; i < 12; ++i) {
    ToolFac[std::size_t(i)] = control<QToolButton>(QStringLiteral("ToolFac%1").arg(i + 1), this);
    ToolFac[std::size_t(i)]->setText(u(botones[i]));
    ToolFac[std::size_t(i)]->setVisible(*botones[i] != 0);
    barra->addWidget(ToolFac[std::size_t(i)]);
    connect(ToolFac[std::size_t(i)], &QToolButton::clicked, this, [this, i] { Boton(i + 1); });
  }
  TnOpciones = control<QToolButton>(QStringLiteral("TnOpciones"), this);
  TnOpciones->setText(QStringLiteral("OPCIONES"));
  barra->addWidget(TnOpciones);
  menuOpciones = new QMenu(TnOpciones);
  menuOpciones->setObjectName(QStringLiteral("menuOpciones"));
  connect(menuOpciones, &QMenu::triggered, this, [this](QAction* a) { OpcionElegida(a->data().toInt()); });
  connect(TnOpciones, &QToolButton::clicked, this, [this] {
    // Rebuilt on each click, from the options offered now; unfolded as the
    // other case-file windows unfold theirs (a move over the window or its
    // header folds it).
    if (casefiles::VentanaActivaDe(this) != objectName()) return;
    casefiles::PliegaSobreElFondo(menuOpciones, this, {PicCab});
    menuOpciones->clear();
    const auto o = registro::GestMatLogica::OpcionesOfrecidas(MMain::ProvinciaEmpresa, l_->CliOurense);
    for (int i = 0; i < 9; ++i) {
      if (!o[std::size_t(i)]) continue;
      QAction* a = menuOpciones->addAction(casefiles::EditorExpediente::TextoOpcion(i + 1));
      a->setObjectName(QStringLiteral("opcion%1").arg(i + 1));
      a->setData(i + 1);
    }
    menuOpciones->popup(TnOpciones->mapToGlobal(QPoint(0, TnOpciones->height())));
  });
  for (int i : {0, 2}) {
    ToolVer[std::size_t(i)] = control<QToolButton>(QStringLiteral("ToolVer%1").arg(i + 1), this);
    ToolVer[std::size_t(i)]->setToolTip(i == 0 ? u("Gestión Documentos (Cliente) [F11]")
                                               : u("Gestión Documentos (Colaborador) [F12]"));
    ToolVer[std::size_t(i)]->setText(i == 0 ? QStringLiteral("Cliente") : QStringLiteral("Colaborador"));
    barra->addWidget(ToolVer[std::size_t(i)]);
    connect(ToolVer[std::size_t(i)], &QToolButton::clicked, this, [this, i] {
      lee();
      const QString a = l_->ArgumentosDocumentos(i + 1, MMain::CifEmpresa, MMain::NomEmpresa, MMain::CodEmpresa,
                                                 MMain::Ejercicio, MMain::CodUsuario);
      if (!a.isEmpty()) ComunF::LanzaGestorDocumental(a);
    });
  }
  barra->addStretch();
  lblAnagrama = control<QLabel>(QStringLiteral("lblAnagrama"), this);
  lblAnagrama->setText(QStringLiteral("AEAT"));
  lblAnagrama->setToolTip(kPaginaAgencia);
  lblAnagrama->setCursor(Qt::PointingHandCursor);
  lblAnagrama->installEventFilter(this);
  barra->addWidget(lblAnagrama);
  raiz->addWidget(BarraHerramientas);

  // Header.
  PicCab = control<QFrame>(QStringLiteral("PicCab"), this);
  auto* cab = new QVBoxLayout(PicCab);
  PicExpe = control<QFrame>(QStringLiteral("PicExpe"), PicCab);
  auto* g = new QGridLayout(PicExpe);
  auto caja = [&](QLineEdit*& e, const char* n, const char* etiqueta, int fila, int col, QWidget* padre,
                  QGridLayout* lay) {
    e = control<QLineEdit>(QString::fromLatin1(n), padre);
    lay->addWidget(new QLabel(u(etiqueta), padre), fila, col);
    lay->addWidget(e, fila, col + 1);
  };
  caja(txtExpediente, "txtExpediente", "Expediente", 0, 0, PicExpe, g);
  txtExpediente->setReadOnly(true);
  cmbTramite = control<QComboBox>(QStringLiteral("cmbTramite"), PicExpe);
  g->addWidget(new QLabel(u("Trámite"), PicExpe), 0, 2);
  g->addWidget(cmbTramite, 0, 3);
  cmdTipo = control<QPushButton>(QStringLiteral("cmdTipo"), PicExpe);
  cmdTipo->setText(QStringLiteral("..."));
  g->addWidget(cmdTipo, 0, 4);
  Cmbestado = control<QComboBox>(QStringLiteral("Cmbestado"), PicExpe);
  g->addWidget(new QLabel(QStringLiteral("Estado"), PicExpe), 0, 5);
  g->addWidget(Cmbestado, 0, 6);
  // A code box with its search and card buttons beside it.
  auto cajaBotones = [&](QLineEdit*& e, const char* n, const char* etiqueta, int fila, QToolButton*& busca,
                         const char* nBusca, const char* tipBusca, QToolButton*& ver, const char* nVer,
                         const char* tipVer) {
    auto* celda = new QWidget(PicExpe);
    auto* h = new QHBoxLayout(celda);
    h->setContentsMargins(0, 0, 0, 0);
    e = control<QLineEdit>(QString::fromLatin1(n), celda);
    busca = control<QToolButton>(QString::fromLatin1(nBusca), celda);
    busca->setText(QStringLiteral("..."));
    busca->setToolTip(u(tipBusca));
    busca->setFocusPolicy(Qt::NoFocus);
    ver = control<QToolButton>(QString::fromLatin1(nVer), celda);
    ver->setText(QStringLiteral("F"));
    ver->setToolTip(u(tipVer));
    ver->setFocusPolicy(Qt::NoFocus);
    h->addWidget(e, 1);
    h->addWidget(busca);
    h->addWidget(ver);
    g->addWidget(new QLabel(u(etiqueta), PicExpe), fila, 0);
    g->addWidget(celda, fila, 1);
  };
  cajaBotones(txtCodCli, "txtCodCli", "Cliente", 1, CmdBusCli, "CmdBusCli", "Buscar cliente", CmdVerCli, "CmdVerCli",
              "Ficha del cliente");
  caja(txtNif, "txtNif", "NIF", 1, 2, PicExpe, g);
  caja(Txtnomc, "Txtnomc", "Nombre", 1, 5, PicExpe, g);
  cajaBotones(txtMatricula, "txtMatricula", "Matrícula", 2, CmdBusVhe, "CmdBusVhe", "Buscar vehículo", CmdVerVeh,
              "CmdVerVeh", "Ficha del vehículo");
  caja(txtMarca, "txtMarca", "Marca", 2, 2, PicExpe, g);
  caja(Txtmodelo, "Txtmodelo", "Modelo", 2, 5, PicExpe, g);
  caja(txtFInicio, "txtFInicio", "F. Inicio", 3, 0, PicExpe, g);
  caja(txtFFin, "txtFFin", "F. Fin", 3, 2, PicExpe, g);
  caja(TxtnfacT, "TxtnfacT", "Factura", 3, 5, PicExpe, g);
  caja(txtEjer, "txtEjer", "Ejercicio", 4, 5, PicExpe, g);
  caja(txtLet, "txtLet", "Letras", 4, 0, PicExpe, g);
  TxtnfacT->setReadOnly(true);
  txtEjer->setReadOnly(true);
  cab->addWidget(PicExpe);
  PicTeclaFuncion = control<QFrame>(QStringLiteral("PicTeclaFuncion"), PicCab);
  auto* teclas = new QHBoxLayout(PicTeclaFuncion);
  auto etiqueta = [&](QLabel*& e, const char* n, const char* t, const QString& modo) {
    e = control<QLabel>(QString::fromLatin1(n), PicTeclaFuncion);
    e->setText(u(t));
    e->setProperty("modo", modo);
    // Each key's caption whole, however narrow the window, bold as a panel
    // with data shows it.
    QFont negrita = e->font();
    negrita.setBold(true);
    e->setMinimumWidth(QFontMetrics(negrita).horizontalAdvance(e->text()) + 2 * e->margin() + 4);
    teclas->addWidget(e);
  };
  etiqueta(lblCotitulares, "lblCotitulares", "<F3> Cotitulares", "T");
  etiqueta(lblArrendatario, "lblArrendatario", "<F4> Arrendatario", "A");
  etiqueta(lblCondHabitual, "lblCondHabitual", "<F5> Conductor Habitual", "C");
  etiqueta(lblDatosDudereacion, "lblDatosDudereacion", "<F6> Datos Dudereación", "F");
  etiqueta(lblAvisos, "lblAvisos", "<F7> Avisos", "V");
  for (QLabel* e : {lblCotitulares, lblArrendatario, lblCondHabitual, lblDatosDudereacion, lblAvisos}) {
    e->installEventFilter(this);
    e->setMouseTracking(true);
  }
  teclas->addStretch();
  cab->addWidget(PicTeclaFuncion);
  raiz->addWidget(PicCab);

  // Tabs.
  SSTab = control<QTabWidget>(QStringLiteral("SSTab"), this);
  PicGes = control<QFrame>(QStringLiteral("PicGes"), SSTab);
  auto* gg = new QGridLayout(PicGes);
  int f = 0;
  auto par = [&](QLineEdit*& e, const char* n, const char* t, int col) {
    caja(e, n, t, f, col, PicGes, gg);
  };
  auto importe = [&](TnControl::txtNum*& e, const char* n, const char* t, int col) {
    e = TnControl::CajaImporte(PicGes, n);
    gg->addWidget(new QLabel(u(t), PicGes), f, col);
    gg->addWidget(e, f, col + 1);
  };
  auto combo = [&](QComboBox*& c, const char* n, const char* t, const QStringList& l, const char* tip, int col) {
    c = control<QComboBox>(QString::fromLatin1(n), PicGes);
    c->addItems(l);
    c->setToolTip(u(tip));
    gg->addWidget(new QLabel(u(t), PicGes), f, col);
    gg->addWidget(c, f, col + 1);
  };
  auto marca = [&](QCheckBox*& k, const char* n, const char* t, int col) {
    k = control<QCheckBox>(QString::fromLatin1(n), PicGes);
    k->setText(u(t));
    gg->addWidget(k, f, col, 1, 2);
  };
  using L = registro::GestMatLogica;
  par(txtFMat, "txtFMat", "F. Matriculación", 0);
  par(txtFecPres, "txtFecPres", "F. Presentación", 2);
  par(txtFCadITV, "txtFCadITV", "Caducidad ITV", 4);
  ++f;
  combo(CmbSer, "CmbSer", "Servicio", L::Servicios(), "Servicio al que se destina el vehículo", 0);
  combo(CmbProc, "CmbProc", "Procedencia", L::Procedencias(), "Procedencia del vehículo", 2);
  combo(CmbMedioTrans, "CmbMedioTrans", "Medio transporte", L::MediosTransporte(), "Tipo del Medio de Transporte", 4);
  ++f;
  combo(CmbTVeh, "CmbTVeh", "Tipo vehículo", L::TiposVehiculo(), "Tipo Vehículo.", 0);
  combo(CmbVNuevo, "CmbVNuevo", "Vehículo nuevo", L::VehiculosNuevos(),
        "Características medio de trasnsporte vehiculo nuevo.", 2);
  combo(cmbCausaImp, "cmbCausaImp", "Causa", L::CausasImponible(), "Causa del hecho imponible.", 4);
  ++f;
  marca(chkRenting, "chkRenting", "Renting", 0);
  marca(chkCambDom, "chkCambDom", "Cambio domicilio", 2);
  marca(chkVehImp, "chkVehImp", "Vehículo importado", 4);
  ++f;
  par(txtNVend, "txtNVend", "NIF vendedor", 0);
  par(txtNDirV, "txtNDirV", "Dir. vendedor", 2);
  {
    // The seller's name and the address register's button beside its number.
    auto* celda = new QWidget(PicGes);
    auto* h = new QHBoxLayout(celda);
    h->setContentsMargins(0, 0, 0, 0);
    gg->removeWidget(txtNDirV);
    txtNDirV->setParent(celda);
    cmdVerDir = control<QToolButton>(QStringLiteral("cmdVerDir"), celda);
    cmdVerDir->setText(QStringLiteral("..."));
    cmdVerDir->setToolTip(u("Ir a Formulario Direcciones"));
    cmdVerDir->setFocusPolicy(Qt::NoFocus);
    LblNomVend = control<QLabel>(QStringLiteral("LblNomVend"), celda);
    h->addWidget(txtNDirV);
    h->addWidget(cmdVerDir);
    h->addWidget(LblNomVend, 1);
    gg->addWidget(celda, f, 3);
  }
  {
    txtTasa = control<CampoTasa>(QStringLiteral("txtTasa"), PicGes);
    txtTasa->TipoExpe = QStringLiteral("M");
    txtTasa->Documento = QStringLiteral("MAT");
    txtTasa->PrimeraLetras = QStringLiteral("aAmM");
    txtTasa->EligeVentana = [this] { eligeTasa(); };
    gg->addWidget(new QLabel(u("Tasa"), PicGes), f, 4);
    gg->addWidget(txtTasa, f, 5);
  }
  ++f;
  par(txtCProv, "txtCProv", "Jefatura (prov.)", 0);
  par(txtJefatura, "txtJefatura", "Jefatura", 2);
  par(txtCAdmon, "txtCAdmon", "Administración", 4);
  ++f;
  par(txtCEMat, "txtCEMat", "Cód. electrónico", 0);
  par(txtCEMAgricola, "txtCEMAgricola", "Cód. maquinaria agrícola", 2);
  par(txtNRC, "txtNRC", "NRC", 4);
  ++f;
  importe(txtBImpo, "txtBImpo", "Base imponible", 0);
  importe(txtGravamen, "txtGravamen", "Tipo %", 2);
  importe(txtDeduc, "txtDeduc", "Deducción", 4);
  ++f;
  importe(txtBIRed, "txtBIRed", "Base reducida", 0);
  importe(txtCuota, "txtCuota", "Cuota", 2);
  importe(txtCaIng, "txtCaIng", "A ingresar", 4);
  ++f;
  marca(chkFamNum, "chkFamNum", "Familia numerosa", 0);
  marca(chkExento, "chkExento", "Exento", 2);
  marca(chkNSujeto, "chkNSujeto", "No sujeto", 4);
  ++f;
  par(txtClExen, "txtClExen", "Clave exención", 0);
  par(txtClaveF, "txtClaveF", "Clave no sujeción", 2);
  par(txtFecOper, "txtFecOper", "F. operación", 4);
  ++f;
  combo(Cmbfpago, "Cmbfpago", "Forma de pago", L::FormasPago(), "Forma de Pago", 0);
  // The bank account and the credit card of the payment form, each in its
  // frame (the account shown unless the card is chosen; the card only then).
  auto marco = [&](QFrame*& fr, const char* n, std::initializer_list<std::pair<QLineEdit**, std::pair<const char*, const char*>>> cajas) {
    fr = control<QFrame>(QString::fromLatin1(n), PicGes);
    auto* h = new QHBoxLayout(fr);
    h->setContentsMargins(0, 0, 0, 0);
    for (const auto& [e, nt] : cajas) {
      h->addWidget(new QLabel(u(nt.second), fr));
      *e = control<QLineEdit>(QString::fromLatin1(nt.first), fr);
      h->addWidget(*e, 1);
    }
  };
  marco(fraCta, "fraCta", {{&txtBanco, {"txtBanco", "Banco"}}, {&txtCuenta, {"txtCuenta", "Cuenta"}}});
  gg->addWidget(fraCta, f, 2, 1, 4);
  ++f;
  marco(fraTarjeta, "fraTarjeta",
        {{&txtNTarj, {"txtNTarj", "Tarjeta"}}, {&txtMMCad, {"txtMMCad", "Mes cad."}}, {&txtAACad, {"txtAACad", "Año cad."}}});
  gg->addWidget(fraTarjeta, f, 0, 1, 6);
  ++f;
  importe(txtNTrim, "txtNTrim", "Trimestres", 0);
  importe(txtTarTri, "txtTarTri", "Tarifa trimestre", 2);
  importe(txtAIngAy, "txtAIngAy", "Impuesto circulación", 4);
  for (QLineEdit* e : {txtBIRed, txtCuota, txtCaIng, txtAIngAy}) e->setReadOnly(true);
  ++f;
  lstExencion = control<QListWidget>(QStringLiteral("lstExencion"), PicGes);
  lstExencion->addItems(L::ClavesExencion());
  lstExencion->setFocusPolicy(Qt::NoFocus);
  lstExencion->hide();
  tnTipVeh = control<QLabel>(QStringLiteral("tnTipVeh"), PicGes);
  tnTipVeh->setStyleSheet(QStringLiteral("background:#ffffe1; border:1px solid gray"));
  tnTipVeh->hide();
  gg->addWidget(tnTipVeh, f, 0, 1, 6);
  SSTab->addTab(PicGes, u("Gestión"));
  DetalleExpe = new casefiles::DetExp(SSTab);
  DetalleExpe->setObjectName(QStringLiteral("DetalleExpe"));
  SSTab->addTab(DetalleExpe, u("Económicos"));
  auto* notas = new QWidget(SSTab);
  auto* nl = new QVBoxLayout(notas);
  nl->addWidget(new QLabel(QStringLiteral("Consideraciones y Notas del Expediente"), notas));
  Txtnotas = control<QPlainTextEdit>(QStringLiteral("Txtnotas"), notas);
  Txtnotas->installEventFilter(this);
  nl->addWidget(Txtnotas);
  SSTab->addTab(notas, QStringLiteral("Notas"));
  raiz->addWidget(SSTab, 1);
  Lblmensa = control<QLabel>(QStringLiteral("Lblmensa"), this);
  raiz->addWidget(Lblmensa);

  connect(SSTab, &QTabWidget::currentChanged, this, [this](int i) { cambiaPestana(i); });
  // Payments on account of the case file, then the totals again.
  connect(DetalleExpe, &casefiles::DetExp::AbreEntregas, this, [this] {
    if (!txtExpediente->text().trimmed().isEmpty())
      if (frmEntregas::Abre(QStringLiteral("E"), txtCodCli->text().toInt(), txtExpediente->text().toInt(), QString(), 0))
        DetalleExpe->Total();
    DetalleExpe->PonFoco();
  });
  connect(DetalleExpe, &casefiles::DetExp::EditarLinea, this, [this] {
    SSTab->setTabEnabled(0, DetalleExpe->Editar());
    SSTab->setTabEnabled(2, DetalleExpe->Editar());
  });
  connect(chkRenting, &QCheckBox::toggled, this, [this](bool m) { lblArrendatario->setEnabled(m); });
  for (QCheckBox* k : {chkExento, chkNSujeto, chkFamNum})
    connect(k, &QCheckBox::toggled, this, [this, k] {
      if (cargando_) return;
      lee();
      if (k == chkFamNum) l_->CalculaCuota576();
      else l_->CambiaExencion();
      muestra();
    });
  connect(Cmbfpago, &QComboBox::currentIndexChanged, this, [this](int i) {
    fraCta->setVisible(i != 2);
    fraTarjeta->setVisible(i == 2);
    txtCuenta->setFocusPolicy(i == 1 ? Qt::StrongFocus : Qt::NoFocus);
    txtBanco->setFocusPolicy(i == 1 ? Qt::StrongFocus : Qt::NoFocus);
  });
  fraTarjeta->hide();
  // The client and plate buttons.
  connect(CmdBusCli, &QToolButton::clicked, this, [this] {
    if (!txtCodCli->isEnabled() || !PicExpe->isEnabled()) return;
    txtCodCli->clear();
    EnterCliente();
  });
  connect(CmdVerCli, &QToolButton::clicked, this, [this] { AbreFichaCliente(txtCodCli->text().trimmed()); });
  connect(CmdBusVhe, &QToolButton::clicked, this, [this] {
    if (!txtMatricula->isEnabled() || !PicExpe->isEnabled()) return;
    EligeMatriculaF2();
  });
  connect(CmdVerVeh, &QToolButton::clicked, this, [this] { AbreFichaVehiculo(); });
  connect(cmdVerDir, &QToolButton::clicked, this, [this] {
    txtNVend->setFocus();
    parties::AbreDirecciones(txtNVend->text().trimmed(), txtNDirV->text().trimmed());
  });
  connect(txtCodCli, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!t.isEmpty()) return;
    txtNif->clear();
    Txtnomc->clear();
  });
  connect(txtMatricula, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!t.isEmpty()) return;
    txtMarca->clear();
    Txtmodelo->clear();
  });
  // The combos: their tip in the message line, Enter and the up arrow move on.
  for (QComboBox* c : {cmbCausaImp, Cmbfpago, CmbMedioTrans, CmbProc, CmbSer, CmbTVeh, CmbVNuevo})
    c->installEventFilter(this);
  connect(lblAnagrama, &QLabel::linkActivated, this, [](const QString&) {});
  // A new procedure type on the next free code; the list then shows the
  // procedures of this kind (the case file's own when opened on one).
  txtBasu = control<QLineEdit>(QStringLiteral("txtBasu"), this);
  txtBasu->hide();
  connect(cmdTipo, &QPushButton::clicked, this, [this] {
    lee();
    txtBasu->setText(ModSQL::SiguienteCodigoCadena(MMain::ConexionEmpresa, QStringLiteral("Gestiones"),
                                                   QStringLiteral("ges_cod"), QString(), 0, false));
    std::uint8_t tipo = l_->TipoTramite ? l_->TipoTramite : l_->Registro.ExpTipoDoc;
    ComunF::CreaGestion(txtBasu, tipo, false);
    l_->LlenaTramites(l_->TipoTramite ? l_->TipoTramite : l_->Registro.ExpTipoDoc, txtBasu->text().toInt());
    muestra();
    PonFocoPestana();
  });
  // The case file's invoice in the invoice window.
  TxtnfacT->installEventFilter(this);
  txtTasa->installEventFilter(this);
  txtCodCli->installEventFilter(this);
  txtMatricula->installEventFilter(this);
  // The card number is shown whole only while its field has the focus.
  txtNTarj->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{txtFMat, txtNTrim, txtTarTri, txtClExen, chkCambDom, chkRenting})
    w->installEventFilter(this);
  connect(txtNTarj, &QLineEdit::textEdited, this, [this](const QString& t) { tarjeta_ = t; });
  txtTasa->setToolTip(u("F2: elegir tasa"));
}

void frmGestMat::PonFocoPestana() {
  if (SSTab->currentIndex() == 1) DetalleExpe->PonFoco();
  else if (SSTab->currentIndex() == 2) Txtnotas->setFocus();
  else if (PicExpe->isEnabled() && txtMatricula->isVisible() && txtMatricula->isEnabled()) txtMatricula->setFocus();
}

void frmGestMat::AbreFactura() {
  bool ok = false;
  const std::int32_t n = TxtnfacT->text().trimmed().toInt(&ok);
  if (!ok || n <= 0) return;
  casefiles::AbreDudereaDelExpediente(QStringLiteral("Frmduderea"), {{QStringLiteral("MuestraFact"), n},
                                                                     {QStringLiteral("Serie"), l_->p.SerFac},
                                                                     {QStringLiteral("Ejer"), txtEjer->text().toInt()}});
  if (MMain::InicioEmpresa != QLatin1String("E")) cierra();
}

void frmGestMat::cierra() {
  saliendo_ = true;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
  else close();
}

void frmGestMat::EnterCliente() {
  lee();
  if (txtCodCli->text().trimmed().isEmpty()) {
    BuscaCliente(QString());
    return;
  }
  if (!CompruebaCliente()) return;
  if (txtMatricula->text().trimmed().isEmpty()) txtMatricula->setFocus();
  else chkCambDom->setFocus();
}

bool frmGestMat::CompruebaCliente() {
  QString codigo = txtCodCli->text().trimmed();
  const QString r = ComunF::EligeCliente(codigo, txtCodCli, true, QString(), txtCodCli->property("Tag").toString(),
                                         false, QString());
  if (r.isEmpty() || r == QLatin1String("-1")) {
    txtCodCli->clear();
    txtCodCli->setFocus();
    return false;
  }
  txtCodCli->setText(r);
  lee();
  l_->CargaDatosCliente(r.toInt());
  muestra();
  lblCotitulares->setEnabled(true);
  lblDatosDudereacion->setEnabled(true);
  return true;
}

bool frmGestMat::BuscaCliente(const QString& primera) {
  frmBusqueda b(this);
  b.StrBus = u("SELECT Cli_cod AS Código, ") + ComunF::NombreCompletoSql(QStringLiteral("Cliente"), QString()) +
             ", Cli_Nif AS NIF FROM Clientes " + ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
             " ORDER BY Cliente";
  b.StrWhere = QStringLiteral("Dir_ape1 LIKE ");
  b.Pulsacion = primera;
  b.lColBus = 1;
  b.lColMos = 0;
  b.CampSec = QStringLiteral("NIF");
  // Under the code field, inside the window's width.
  const QPoint bajo = txtCodCli->mapToGlobal(QPoint(0, txtCodCli->height()));
  const QRect ventana(mapToGlobal(QPoint(0, 0)), size());
  int izquierda = bajo.x();
  if (ventana.right() < izquierda + b.width()) izquierda = ventana.right() - b.width() - 2;
  b.move(izquierda, bajo.y());
  b.Mostrar();
  if (b.Tag.trimmed().isEmpty() || b.Tag.compare(QLatin1String("ESC"), Qt::CaseInsensitive) == 0) {
    txtCodCli->clear();
    txtCodCli->setFocus();
    return false;
  }
  txtCodCli->setText(b.Tag);
  EnterCliente();
  return true;
}

QString frmGestMat::BuscaPorNif() {
  parties::frmNif f(this);
  f.move(txtCodCli->mapToGlobal(QPoint(0, txtCodCli->height() + 4)));
  f.exec();
  txtCodCli->setProperty("Tag", f.txtNif()->text());
  return f.CodCli;
}

void frmGestMat::AbreFichaCliente(const QString& codigo) { parties::AbreFicha(parties::DisenoFicha::Barra, codigo, this); }

void frmGestMat::AbreFichaVehiculo() {
  vehiculos::AbreFichaVehiculo(Txtmodelo->text().isEmpty() ? QString() : txtMatricula->text().trimmed());
}

void frmGestMat::EligeMatriculaF2() {
  const QString r = ComunF::EligeMatricula(txtMatricula, false);
  txtMatricula->setText(r);
  if (r.isEmpty()) {
    txtMarca->clear();
    Txtmodelo->clear();
    txtMatricula->setFocus();
  } else {
    EnterMatricula();
  }
}

void frmGestMat::EnterMatricula() {
  lee();
  QString placa = txtMatricula->text().trimmed();
  if (placa.isEmpty() || placa.contains('%')) {
    const QString r = ComunF::EligeMatricula(txtMatricula, false);
    txtMatricula->setText(r);
    if (placa.isEmpty()) return txtMatricula->setFocus();
    if (r.isEmpty()) {
      txtMarca->clear();
      Txtmodelo->clear();
      return txtMatricula->setFocus();
    }
    lee();
    l_->CargaMarcaModelo();
    if (!l_->CargaDatosVehiculo()) return cierra();
  } else if (l_->CargaMarcaModelo()) {
    if (!l_->CargaDatosVehiculo()) return cierra();
  } else {
    const QString r = ComunF::CreaVehiculo(txtMatricula);
    txtMatricula->setText(r);
    if (r.isEmpty()) return txtMatricula->setFocus();
    lee();
    l_->CargaMarcaModelo();
  }
  muestra();
  lblCondHabitual->setEnabled(true);
  focusNextChild();
}

void frmGestMat::eligeTasa() {
  lee();
  l_->PideTasa([](std::int32_t n, const QString& t) { return ModTasas::EligeTipoTasa(n, t, QStringLiteral("M")); });
  txtTasa->setText(l_->p.txtTasa);
}

bool frmGestMat::eventFilter(QObject* o, QEvent* e) {
  if (o == txtCodCli && e->type() == QEvent::KeyPress) {
    // The tax-number hint lives until the next key.
    auto* k = static_cast<QKeyEvent*>(e);
    txtCodCli->setProperty("Tag", QString());
    if (k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      BuscaCliente(QString(QChar(k->key())).toUpper());
      return true;
    }
    if (k->key() == Qt::Key_Asterisk) {
      const QString r = BuscaPorNif();
      txtCodCli->setText(r);
      if (r.isEmpty()) return txtCodCli->setFocus(), true;
      // No client has that tax number: the next free code, and the picker
      // offers to create the client with it.
      if (r.toDouble() == 0)
        txtCodCli->setText(ModSQL::SiguienteCodigo(MMain::ConexionBDEmpresa(), QStringLiteral("Clientes"),
                                                   QStringLiteral("Cli_cod"), QString()));
      EnterCliente();
      return true;
    }
    if (k->key() == Qt::Key_F4) {
      if (!txtNif->text().isEmpty()) AbreFichaCliente(txtCodCli->text().trimmed());
      return true;
    }
  }
  if (o == txtCodCli && e->type() == QEvent::FocusOut && txtCodCli->text().trimmed().isEmpty()) {
    lblCotitulares->setEnabled(false);
    lblDatosDudereacion->setEnabled(false);
  }
  if (o == txtMatricula && e->type() == QEvent::FocusOut && txtMatricula->text().trimmed().isEmpty())
    lblCondHabitual->setEnabled(false);
  if (auto* c = qobject_cast<QComboBox*>(o); c && c->parentWidget() == PicGes) {
    if (e->type() == QEvent::FocusIn) Lblmensa->setText(c->toolTip());
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (c == CmbMedioTrans) CmbTVeh->setFocus();
        else if (c == Cmbfpago && Cmbfpago->currentIndex() == 0) Boton(1);
        else focusNextChild();
        return true;
      }
    }
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Up && c != CmbMedioTrans) {
      focusPreviousChild();
      return true;
    }
  }
  if ((o == txtCodCli || o == txtMatricula) && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (o == txtCodCli) EnterCliente();
      else EnterMatricula();
      return true;
    }
    if (o == txtCodCli && k->key() == Qt::Key_F2) {
      // The next free client code: the picker then offers to create it.
      txtCodCli->setText(ModSQL::SiguienteCodigo(MMain::ConexionBDEmpresa(), QStringLiteral("Clientes"),
                                                 QStringLiteral("Cli_cod"), QString()));
      EnterCliente();
      return true;
    }
    if (o == txtMatricula && k->key() == Qt::Key_F2) {
      EligeMatriculaF2();
      return true;
    }
    if (o == txtMatricula && k->key() == Qt::Key_F4) {
      if (!Txtmodelo->text().isEmpty()) AbreFichaVehiculo();
      return true;
    }
    if (k->key() == Qt::Key_Right || k->key() == Qt::Key_Down) {
      focusNextChild();
      return true;
    }
    if (o == txtMatricula && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Up)) {
      focusPreviousChild();
      return true;
    }
  }
  if (o == txtFMat && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      lee();
      l_->EnterFechaMatriculacion();
      muestra();
      return true;
    }
  }
  if ((o == txtNTrim || o == txtTarTri) && !cargando_) {
    if (e->type() == QEvent::FocusIn) l_->EntraCampoTrimestre(numero(static_cast<TnControl::txtNum*>(o)));
    if (e->type() == QEvent::FocusOut) {
      lee();
      if (l_->SaleCampoTrimestre(o == txtNTrim ? l_->p.txtNTrim : l_->p.txtTarTri))
        txtAIngAy->setText(numero(l_->p.txtAIngAy));
    }
  }
  if (o == txtClExen && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
    if (e->type() == QEvent::FocusIn) {
      const QRect r = txtClExen->geometry();
      lstExencion->setGeometry(r.left(), r.bottom() + 1, std::max(r.width(), lstExencion->sizeHintForColumn(0) + 8),
                               lstExencion->sizeHintForRow(0) * lstExencion->count() + 4);
      lstExencion->raise();
    }
    lstExencion->setVisible(e->type() == QEvent::FocusIn);
  }
  if ((o == chkCambDom || o == chkRenting) && e->type() == QEvent::FocusIn && SSTab->currentIndex() != 0)
    SSTab->setCurrentIndex(0);
  if (o == txtNTarj && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
    muestraTarjeta(e->type() == QEvent::FocusIn);
  if (o == txtTasa) {
    if (e->type() == QEvent::FocusIn) l_->TasaAnterior = txtTasa->text().trimmed();
    if (e->type() == QEvent::FocusOut && !cargando_) {
      lee();
      l_->TasaBorrada();
      txtTasa->setText(l_->p.txtTasa);  // a refused fee: the one it held
    }
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_F2) {
        eligeTasa();
        return true;
      }
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        for (QLineEdit* d : {txtCProv, txtCAdmon})
          if (d->isEnabled() && d->text().isEmpty()) return d->setFocus(), true;
        if (txtCEMat->isEnabled() && (txtCEMat->focusPolicy() & Qt::TabFocus)) return txtCEMat->setFocus(), true;
        if (txtCEMAgricola->isEnabled()) txtCEMAgricola->setFocus();
        return true;
      }
    }
  }
  if (o == TxtnfacT && (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick)) {
    AbreFactura();
    return false;
  }
  if (auto* lab = qobject_cast<QLabel*>(o)) {
    if (e->type() == QEvent::MouseButtonRelease && lab->isEnabled()) {
      if (lab == lblAnagrama) {
        const QUrl url(lab->toolTip());
        if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
          QDesktopServices::openUrl(url);
      } else {
        Panel(lab->property("modo").toString());
      }
      return true;
    }
    if (e->type() == QEvent::Enter && lab->isEnabled() && lab != lblAnagrama) {
      lee();
      const auto r = l_->MuestraResumen(lab->property("modo").toString());
      lab->setToolTip("<b>" + r.titulo.toHtmlEscaped() + "</b><pre>" + r.texto.toHtmlEscaped() + "</pre>");
    }
  }
  if (o == Txtnotas && e->type() == QEvent::FocusOut) {
    lee();
    l_->GrabaNotas();
    muestra();
  }
  return QWidget::eventFilter(o, e);
}

void frmGestMat::muestraTarjeta(bool completa) {
  if (completa || tarjeta_.size() <= 4) txtNTarj->setText(tarjeta_);
  else txtNTarj->setText(QString(tarjeta_.size() - 4, '*') + tarjeta_.right(4));
}

void frmGestMat::Carga() {
  l_->Carga();
  cargado();
}

void frmGestMat::cargado() {
  if (!l_->Nuevo) {
    // The client, the vehicle and the renting state of a stored case file.
    muestra();
    CompruebaCliente();
    l_->CargaMarcaModelo();
    if (!l_->CargaDatosVehiculo()) {
      // Its message is shown: a registration without its vehicle is not
      // worked on.
      cerrada_ = true;
      cierra();
      return;
    }
    l_->ActualizaIconoDocumentos(MMain::CifEmpresa);
  } else {
    // A new case file: the electronic code leaves the tab order (the Enter
    // of the fee field then goes past it).
    txtCEMat->setFocusPolicy(Qt::ClickFocus);
  }
  muestra();
  lblArrendatario->setEnabled(chkRenting->isChecked());
  // Whatever the tab, the lines shown are those of the case file loaded.
  if (SSTab->currentIndex() == 1) CargaLineas();
}

void frmGestMat::CargaLineas() {
  std::int32_t n = l_->Expediente;  // the control may change the number it is given
  DetalleExpe->CargarDatos(n, false);
  DetalleExpe->PonFoco();
}

void frmGestMat::lee() {
  if (cargando_) return;
  auto& p = l_->p;
  p.txtCodCli = txtCodCli->text().trimmed();
  p.txtNif = txtNif->text();
  p.Txtnomc = Txtnomc->text();
  p.txtMatricula = txtMatricula->text().trimmed();
  p.txtLet = txtLet->text();
  p.cmbTramite = cmbTramite->currentIndex();
  p.Cmbestado = Cmbestado->currentIndex();
  p.txtFInicio = fecha(txtFInicio);
  p.txtFFin = fecha(txtFFin);
  p.txtFecPres = fecha(txtFecPres);
  p.txtFMat = fecha(txtFMat);
  p.txtFCadITV = fecha(txtFCadITV);
  p.txtFecOper = fecha(txtFecOper);
  p.CmbSer = CmbSer->currentIndex();
  p.CmbProc = CmbProc->currentIndex();
  p.CmbMedioTrans = CmbMedioTrans->currentIndex();
  p.CmbTVeh = CmbTVeh->currentIndex();
  p.CmbVNuevo = CmbVNuevo->currentIndex();
  p.cmbCausaImp = cmbCausaImp->currentIndex();
  p.Cmbfpago = Cmbfpago->currentIndex();
  p.chkExento = chkExento->isChecked();
  p.chkNSujeto = chkNSujeto->isChecked();
  p.chkVehImp = chkVehImp->isChecked();
  p.chkCambDom = chkCambDom->isChecked();
  p.chkRenting = chkRenting->isChecked();
  p.chkFamNum = chkFamNum->isChecked();
  p.txtClaveF = txtClaveF->text();
  p.txtClExen = txtClExen->text();
  p.txtBanco = txtBanco->text();
  p.txtCuenta = txtCuenta->text();
  p.txtJefatura = txtJefatura->text();
  p.txtCProv = txtCProv->text().trimmed();
  p.txtNVend = txtNVend->text();
  p.txtNDirV = txtNDirV->text();
  p.txtTasa = txtTasa->text().trimmed();
  p.txtCAdmon = txtCAdmon->text();
  p.txtNRC = txtNRC->text();
  p.txtNTarj = tarjeta_;
  p.txtMMCad = txtMMCad->text();
  p.txtAACad = txtAACad->text();
  p.txtCEMAgricola = txtCEMAgricola->text();
  p.txtBImpo = numero(txtBImpo);
  p.txtGravamen = numero(txtGravamen);
  p.txtTarTri = numero(txtTarTri);
  p.txtNTrim = numero(txtNTrim);
  p.txtDeduc = numero(txtDeduc);
  p.Txtnotas = Txtnotas->toPlainText();
}

void frmGestMat::muestra() {
  cargando_ = true;
  const auto& p = l_->p;
  txtExpediente->setText(p.txtExpediente);
  txtCodCli->setText(p.txtCodCli);
  txtNif->setText(p.txtNif);
  Txtnomc->setText(p.Txtnomc);
  txtMatricula->setText(p.txtMatricula);
  txtMarca->setText(p.txtMarca);
  Txtmodelo->setText(p.Txtmodelo);
  txtLet->setText(p.txtLet);
  lista(cmbTramite, p.Tramites, p.cmbTramite);
  lista(Cmbestado, p.Estados, p.Cmbestado);
  txtFInicio->setText(fecha(p.txtFInicio));
  txtFFin->setText(fecha(p.txtFFin));
  txtFecPres->setText(fecha(p.txtFecPres));
  txtFMat->setText(fecha(p.txtFMat));
  txtFCadITV->setText(fecha(p.txtFCadITV));
  txtFecOper->setText(fecha(p.txtFecOper));
  TxtnfacT->setText(p.TxtnfacT);
  txtEjer->setText(p.txtEjer);
  CmbSer->setCurrentIndex(p.CmbSer);
  CmbProc->setCurrentIndex(p.CmbProc);
  CmbMedioTrans->setCurrentIndex(p.CmbMedioTrans);
  CmbTVeh->setCurrentIndex(p.CmbTVeh);
  CmbVNuevo->setCurrentIndex(p.CmbVNuevo);
  cmbCausaImp->setCurrentIndex(p.cmbCausaImp);
  Cmbfpago->setCurrentIndex(p.Cmbfpago);
  chkExento->setChecked(p.chkExento);
  chkNSujeto->setChecked(p.chkNSujeto);
  chkVehImp->setChecked(p.chkVehImp);
  chkCambDom->setChecked(p.chkCambDom);
  chkRenting->setChecked(p.chkRenting);
  chkFamNum->setChecked(p.chkFamNum);
  txtClaveF->setText(p.txtClaveF);
  txtClExen->setText(p.txtClExen);
  for (QLineEdit* clave : {txtClExen, txtClaveF}) clave->setFocusPolicy(p.clavesEnOrden ? Qt::StrongFocus : Qt::ClickFocus);
  txtBanco->setText(p.txtBanco);
  txtCuenta->setText(p.txtCuenta);
  txtJefatura->setText(p.txtJefatura);
  txtCProv->setText(p.txtCProv);
  txtNVend->setText(p.txtNVend);
  txtNDirV->setText(p.txtNDirV);
  txtTasa->setText(p.txtTasa);
  txtCAdmon->setText(p.txtCAdmon);
  txtNRC->setText(p.txtNRC);
  tarjeta_ = p.txtNTarj;
  muestraTarjeta(txtNTarj->hasFocus());
  txtMMCad->setText(p.txtMMCad);
  txtAACad->setText(p.txtAACad);
  txtCEMAgricola->setText(p.txtCEMAgricola);
  txtBImpo->setText(numero(p.txtBImpo));
  txtGravamen->setText(numero(p.txtGravamen));
  txtTarTri->setText(numero(p.txtTarTri));
  txtNTrim->setText(QString::number(p.txtNTrim));
  txtDeduc->setText(numero(p.txtDeduc));
  txtBIRed->setText(numero(p.txtBIRed));
  txtCuota->setText(numero(p.txtCuota));
  txtCaIng->setText(numero(p.txtCaIng));
  txtAIngAy->setText(numero(p.txtAIngAy));
  Txtnotas->setPlainText(p.Txtnotas);
  tnTipVeh->setText(p.certificado);
  tnTipVeh->setVisible(!p.certificado.isEmpty());
  for (int i = 0; i < 12; ++i) ToolFac[std::size_t(i)]->setEnabled(p.botones[std::size_t(i)]);
  for (int i = 0; i < 3; ++i) SSTab->setTabEnabled(i, p.pestanas[std::size_t(i)]);
  PicExpe->setEnabled(p.cabeceraHabilitada);
  PicGes->setEnabled(p.cabeceraHabilitada);
  TnOpciones->setEnabled(p.opciones);
  QFont negrita = SSTab->font();
  negrita.setBold(p.notasMarcadas);
  SSTab->tabBar()->setFont(negrita);
  const std::array<QLabel*, 5> etiquetas = {lblCotitulares, lblArrendatario, lblCondHabitual, lblDatosDudereacion,
                                            lblAvisos};
  for (int i = 0; i < 5; ++i) {
    QLabel* e = etiquetas[std::size_t(i)];
    const bool datos = p.panelMarcado[std::size_t(i)];
    QFont fnt = e->font();
    if (datos) fnt.setBold(true);
    e->setFont(fnt);
    e->setStyleSheet(datos ? QStringLiteral("color:#ff0000") : QStringLiteral("color:#0000c0"));
  }
  ToolVer[2]->setProperty("imagen", p.imagenDocumentos);
  ToolVer[2]->setText(p.imagenDocumentos == 22 ? u("Colaborador (con documentos)") : QStringLiteral("Colaborador"));
  cargando_ = false;
}

void frmGestMat::cambiaPestana(int i) {
  if (cargando_) return;
  l_->AplicaBloqueoCabecera();
  PicExpe->setEnabled(l_->p.cabeceraHabilitada);
  PicGes->setEnabled(l_->p.cabeceraHabilitada);
  if (i == 0) {
    if (PicGes->isEnabled() && SSTab->tabBar()->isVisible()) chkRenting->setFocus();
  } else if (i == 1) {
    CargaLineas();
  } else if (i == 2) {
    Txtnotas->setFocus();
  }
}

bool frmGestMat::Grabar(bool silencioso) {
  if (!TnControl::ImportesCorrectos(this)) return false;
  lee();
  bool ok = true;
  switch (SSTab->currentIndex()) {
    case 0: ok = l_->GrabaMatriculacion(silencioso); break;
    case 1:
      if (!DetalleExpe->Salir()) DetalleExpe->GrabarLinea();
      break;
    case 2:
      ok = l_->GrabaMatriculacion(silencioso);
      if (ok) l_->GrabaNotas();
      break;
    default: break;
  }
  muestra();
  enfoca();
  return ok;
}

void frmGestMat::enfoca() {
  if (l_->Foco.isEmpty()) return;
  if (auto* w = findChild<QWidget*>(l_->Foco.section(':', 0, 0))) w->setFocus();
  // "txtCodCli:F6": then the key F6 goes to the window, which opens the
  // billing-data panel.
  if (l_->Foco.section(':', 1, 1) == QLatin1String("F6")) {
    l_->Foco = l_->Foco.section(':', 0, 0);  // once: a later focus does not open it again
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &f6);
  }
}

void frmGestMat::Boton(int indice) {
  switch (indice) {
    case 1: Grabar(false); break;
    case 2: lee(); l_->ImprimeSolicitud(l_->Expediente, l_->PreguntaImpresion ? l_->PreguntaImpresion() : 3); break;
    case 4:
    case 5:
      if (l_->NavegaExpediente(indice == 5)) cargado();
      break;
    case 7:
      lee();
      l_->DudereaMatriculacion();
      enfoca();
      break;
    case 10:
      lee();
      if (l_->CierraExpediente()) muestra();
      enfoca();
      break;
    case 8:
      l_->DesbloqueaCabecera();
      muestra();
      SSTab->setCurrentIndex(0);
      cmdTipo->setEnabled(false);
      cmbTramite->setEnabled(false);
      txtCodCli->setFocus();
      break;
    case 12: Salir(); break;
    default: break;
  }
}

bool frmGestMat::puedeSalir() {
  if (!DetalleExpe->Salir()) {
    DetalleExpe->Cerrar();
    return false;
  }
  lee();
  if (!ModTasas::AvisoTasaSinGrabar(l_->p.txtTasa, l_->TasaInicial, l_->Expediente, l_->Nuevo,
                                    MMain::ConexionBDEmpresa()))
    return false;
  l_->Deja();
  if (FrmIniExp* mesa = FrmIniExp::Instancia()) mesa->TnBotRef_Click();
  return true;
}

void frmGestMat::Salir() {
  if (puedeSalir()) cierra();
}

void frmGestMat::closeEvent(QCloseEvent* e) {
  // The frame (its own or its sub-window's) runs the exit's checks; refused,
  // the window stays as it does after Esc.
  if (!saliendo_ && isVisible() && !puedeSalir()) {
    e->ignore();
    return;
  }
  saliendo_ = true;
  previa_.Devuelve(this);
  QWidget::closeEvent(e);
}

void frmGestMat::Panel(const QString& modo) {
  if (SSTab->currentIndex() != 0) return;
  lee();
  auto& p = l_->p;
  frmDocMatAux w(this);
  auto& a = w.logica();
  a.Tipo = modo;
  a.Estado = std::uint8_t(p.Cmbestado);
  a.Cliente = p.txtCodCli.toInt();
  if (modo == "A") { a.Nif = p.NifA; a.Ndir = p.NDirA; a.Fini = p.FIniA; a.FFin = p.FFinA; }
  else if (modo == "C") { a.Nif = p.NifC; a.Ndir = p.NDirC; a.Fini = p.FIniC; a.FFin = p.FFinC; }
  else if (modo == "T") { a.Nif = p.Nif2; a.Ndir = p.NDir2; a.Nif3 = p.Nif3; a.NDir3 = p.NDir3; }
  else if (modo == "V") { a.Fini = p.FAvi; a.CAviso = p.CAviso; }
  else if (modo == "F") { a.CodCola = p.CodCola; a.CodCliFac = p.CodCliFac; a.FacAgr = p.FacAgr; a.SerFac = p.SerFac; a.DesGest = p.DesGest; }
  w.Muestra();
  if (a.Tag != QLatin1String("ESC")) {
    if (modo == "A") { p.NifA = a.Nif; p.NDirA = std::uint8_t(a.Ndir); p.FIniA = a.Fini; p.FFinA = a.FFin; }
    else if (modo == "C") { p.NifC = a.Nif; p.NDirC = std::uint8_t(a.Ndir); p.FIniC = a.Fini; p.FFinC = a.FFin; }
    else if (modo == "T") { p.Nif2 = a.Nif; p.NDir2 = std::uint8_t(a.Ndir); p.Nif3 = a.Nif3; p.NDir3 = std::uint8_t(a.NDir3); }
    else if (modo == "V") { p.FAvi = a.Fini; p.CAviso = a.CAviso; }
    else if (modo == "F") { p.CodCola = a.CodCola; p.CodCliFac = a.CodCliFac; p.FacAgr = a.FacAgr; p.SerFac = a.SerFac; p.DesGest = a.DesGest; }
    // Not editable here: the panel's data are stored at once.
    if (!ToolFac[0]->isEnabled() && TnControl::ImportesCorrectos(this)) l_->GrabaMatriculacion(true);
  }
  l_->MarcaPaneles();
  muestra();
}

void frmGestMat::OpcionElegida(int opcion) {
  lee();
  const std::int32_t n = l_->p.txtExpediente.toInt();
  const QVariant num = QVariant::fromValue<std::int32_t>(n);
  const QDate presentacion = l_->FechaPresentacion(n);
  switch (opcion) {
    case 1:
      casefiles::AbreVentana(QStringLiteral("frmExpGest"),
                             {{"PantaSiga", false}, {"Tipo", QStringLiteral("SIGA")}, {"Gestion", 3},
                              {"FecGes", presentacion}, {"NExp", num}},
                             false);
      break;
    case 2:
    case 3:
      casefiles::AbreVentana(QStringLiteral("frmMod06"),
                             {{"Modelo", opcion == 2 ? QStringLiteral("05") : QStringLiteral("06")}, {"NExp", num},
                              {"FecGes", l_->p.txtFecPres}},
                             false);
      break;
    case 4: casefiles::AbreVentana(QStringLiteral("frmSop576"), {{"NExp", num}, {"FecGes", presentacion}}, false); break;
    case 7:
      casefiles::AbreVentana(QStringLiteral("frmDocMandato"),
                             {{"NumExp", num}, {"CodCli", QVariant::fromValue<std::int32_t>(l_->p.txtCodCli.toInt())},
                              {"FecExp", l_->p.txtFInicio}, {"TpMandato", 0}},
                             false);
      break;
    case 8:
      casefiles::AbreVentana(QStringLiteral("LanzaModelo"),
                             {{"ExpedienteModelo", num}, {"ClienteModelo", l_->p.txtCodCli.toInt()},
                              {"MatriculaModelo", l_->p.txtMatricula}, {"nombre", QStringLiteral("T03Ourense")}},
                             false);
      break;
    default: break;
  }
}

void frmGestMat::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  const std::array<std::pair<int, QLabel*>, 5> f = {{{Qt::Key_F3, lblCotitulares}, {Qt::Key_F4, lblArrendatario},
                                                     {Qt::Key_F5, lblCondHabitual}, {Qt::Key_F6, lblDatosDudereacion},
                                                     {Qt::Key_F7, lblAvisos}}};
  for (const auto& [k, lab] : f)
    if (e->key() == k) {
      if (lab->isEnabled()) Panel(lab->property("modo").toString());
      return;
    }
  QWidget::keyPressEvent(e);
}

void frmGestMat::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Boton(12);
    return;
  }
  if (e->key() == Qt::Key_PageDown) {
    if (SSTab->currentIndex() == 0) Grabar(false);
    else if (SSTab->currentIndex() == 1 && !DetalleExpe->Salir()) DetalleExpe->GrabarLinea();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

// ---- the openers -------------------------------------------------------------------------

namespace registro {

int PreguntaImpresion() {
  seam::Request r;
  r.text = u("¿Desea Imprimir la solicitud de Matriculación?");
  r.title = u("Solicitud de Matriculación");
  r.style = 6 + 32;
  r.captions = {u("&Nueva"), u("&Antigua"), u("No &Imprimir")};
  return seam::ask(r).button;
}

namespace {
class AperturaGestMat : public ComunF12::VentanaDocumento {
 public:
  void PonMiembro(const QString& nombre, const QVariant& valor) override {
    if (nombre.compare(QLatin1String("Expediente"), Qt::CaseInsensitive) == 0) expediente_ = valor.toInt();
    if (nombre.compare(QLatin1String("TipoTramite"), Qt::CaseInsensitive) == 0) tipo_ = std::uint8_t(valor.toInt());
  }
  void Muestra(bool) override { frmGestMat::Abre(tipo_, expediente_); }
  QString Tag() const override { return {}; }
  double Importe(const QString& campo) const override {
    frmGestMat* w = frmGestMat::Instancia();
    return w && campo.compare(QLatin1String("txtCaIng"), Qt::CaseInsensitive) == 0 ? w->logica().p.txtCaIng : 0;
  }

 private:
  std::int32_t expediente_ = 0;
  std::uint8_t tipo_ = 0;
};
QVariant propiedad(const Duderea::Propiedades& p, const char* nombre) {
  for (const auto& [n, v] : p)
    if (n.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return v;
  return {};
}
}  // namespace

std::shared_ptr<ComunF12::VentanaDocumento> VentanaGestMat() { return std::make_shared<AperturaGestMat>(); }

void InstalaGestMat() {
  ComunF12::VentanasDocumento().Ventanas["frmGestMat"] = [] { return VentanaGestMat(); };
  Duderea::AperturasMenu().Registradas["frmGestMat"] = [](const Duderea::Propiedades& p, bool) {
    frmGestMat::Abre(std::uint8_t(propiedad(p, "TipoTramite").toInt()), propiedad(p, "Expediente").toInt());
  };
}

}  // namespace registro

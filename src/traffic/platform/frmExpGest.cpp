#include "traffic/platform/frmExpGest.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/window/MenuDuderea.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "traffic/platform/MExpGest.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/TnGrid.h"
#include "ui/dialogs/Pantalla.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<frmExpGest>& ventana() {
  static QPointer<frmExpGest> v;
  return v;
}
QString u(const char* s) { return QString::fromUtf8(s); }
QString seccionInifac() { return Configuracion::Seccion::InifacEmpresa(QString::number(MMain::CodEmpresa)); }
QString seccionEmp() { return Configuracion::Seccion::Empresa(QString::number(MMain::CodEmpresa)); }
}  // namespace

frmExpGest* frmExpGest::Instancia() { return ventana(); }

frmExpGest::frmExpGest(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmExpGest");
  setWindowTitle(u("Envío telemático de gestiones plataforma SIGA"));
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel(u("Envío telemático de gestiones "), this);
  cab->setObjectName("Lblcabe");
  cab->setStyleSheet("font-weight: bold;");
  v->addWidget(cab);
  auto* cab1 = new QLabel(u("Proceso de envío telemático de gestiones. Plataforma SIGA"), this);
  cab1->setObjectName("Lblcabe1");
  v->addWidget(cab1);

  auto* arriba = new QHBoxLayout;
  fraTipoDoc = new QGroupBox(u(" Elija el tipo de Gestión a Exportar"), this);
  fraTipoDoc->setObjectName("fraTipoDoc");
  auto* tl = new QGridLayout(fraTipoDoc);
  for (int k : ExpGestLogica::kTipos) {
    const auto d = ExpGestLogica::Datos(k);
    auto* o = new QRadioButton(u(d.caption), fraTipoDoc);
    o->setObjectName(QStringLiteral("optTipoTrans_%1").arg(k));
    o->setToolTip(u(d.toolTip));
    o->installEventFilter(this);
    tl->addWidget(o, (d.y - 255) / 345, d.x > 120 ? 1 : 0);
    connect(o, &QRadioButton::clicked, this, [this, k] { EligeTipo(k); });
    optTipoTrans[k] = o;
  }
  arriba->addWidget(fraTipoDoc);
  auto* prof = new QGridLayout;
  auto texto = [&](TnControl::txtLetras*& t, const char* nombre, int longitud, const char* tip) {
    t = new TnControl::txtLetras(this);
    t->setObjectName(nombre);
    t->setMaxLength(longitud);
    t->setToolTip(u(tip));
    t->installEventFilter(this);
    ui::AnchoParaTexto(t, QStringLiteral("00/00/0000"));
  };
  auto numero = [&](TnControl::txtNum*& t, const char* nombre, int longitud, const char* tip) {
    t = new TnControl::txtNum(this);
    t->setObjectName(nombre);
    t->setMaxLength(longitud);
    t->setToolTip(u(tip));
    t->installEventFilter(this);
    ui::AnchoParaTexto(t, QStringLiteral("00/00/0000"));
  };
  auto fecha = [&](TnControl::txtFec*& t, const char* nombre, const char* tip) {
    t = new TnControl::txtFec(this);
    t->setObjectName(nombre);
    t->setToolTip(u(tip));
    t->installEventFilter(this);
    ui::AnchoParaTexto(t, QStringLiteral("00/00/0000"));
  };
  texto(txtNomProf, "txtNomProf", 40, "Nombre del Profesional.");
  numero(txtNProf, "txtNProf", 7, "Nº de profesional.");
  texto(txtCiudad, "txtCiudad", 40, "Ciudad donde radica la gestoría.");
  texto(txtCProv, "txtCProv", 4, "Código de provincia.");
  txtNomProf->setEnabled(false);
  txtNProf->setReadOnly(true);
  txtCiudad->setEnabled(false);
  txtCProv->setEnabled(false);
  prof->addWidget(new QLabel("Nombre:", this), 0, 0);
  prof->addWidget(txtNomProf, 0, 1, 1, 3);
  // The letter marked in the caption takes the focus to its box.
  auto* lblNProf = new QLabel(u("Nº &Profesional:"), this);
  lblNProf->setBuddy(txtNProf);
  prof->addWidget(lblNProf, 1, 0);
  prof->addWidget(txtNProf, 1, 1);
  prof->addWidget(new QLabel("Ciudad:", this), 2, 0);
  prof->addWidget(txtCiudad, 2, 1);
  prof->addWidget(new QLabel("C.Prov.", this), 2, 2);
  prof->addWidget(txtCProv, 2, 3);
  fecha(TxtFecha, "TxtFecha", "Fecha Exportación.");
  numero(txtContador, "txtContador", 6, "Contador de relaciones");
  prof->addWidget(new QLabel("Fecha", this), 3, 0);
  prof->addWidget(TxtFecha, 3, 1);
  prof->addWidget(new QLabel("Contador...", this), 3, 2);
  prof->addWidget(txtContador, 3, 3);
  arriba->addLayout(prof, 1);
  v->addLayout(arriba);

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  auto* g = new QGridLayout(Frame1);
  numero(txtExpeIni, "txtExpeIni", 9, "Nº Expediente inicial.");
  numero(txtExpeFin, "txtExpeFin", 9, "Nº Expediente final.");
  fecha(txtFInicio, "txtFInicio", "Fecha inicio.");
  fecha(txtFFin, "txtFFin", "Fecha fin.");
  g->addWidget(new QLabel(u("Nº Exp. desde"), Frame1), 0, 0);
  g->addWidget(txtExpeIni, 0, 1);
  g->addWidget(new QLabel("hasta", Frame1), 0, 2);
  g->addWidget(txtExpeFin, 0, 3);
  g->addWidget(new QLabel("Fecha desde", Frame1), 1, 0);
  g->addWidget(txtFInicio, 1, 1);
  g->addWidget(new QLabel("hasta", Frame1), 1, 2);
  g->addWidget(txtFFin, 1, 3);
  cmdMarcar = new QPushButton(u("Desmar&car todos"), Frame1);
  cmdMarcar->setObjectName("cmdMarcar");
  cmdMarcar->setCheckable(true);
  cmdMarcar->setChecked(true);
  g->addWidget(cmdMarcar, 0, 4, 2, 1);
  v->addWidget(Frame1);

  tdbgExp = new ui::grid::TnGrid(this);
  tdbgExp->setObjectName("tdbgExp");
  tdbgExp->setConexion(&MMain::ConexionBDEmpresa());
  tdbgExp->setToolTip("[Enter o Dbl Click] marcar o desmarcar el expediente.");
  tdbgExp->setColumnas({{"NExp", "NExp", 70},
                        {"Fecha", "Fecha", 80, {}, -1, {}, true, "dd/mm/yyyy"},
                        {"Nif", "NIF", 90},
                        {"Cliente", "Nombre", 240},
                        {"Matricula", "Matricula", 90},
                        {"Marca", "Marca", 45}});
  tdbgExp->installEventFilter(this);
  v->addWidget(tdbgExp, 1);

  auto* r = new QHBoxLayout;
  r->addWidget(new QLabel(u("Carpeta generación ficheros enlace...."), this));
  Txtrinter = new TnControl::txtLetras(this);
  Txtrinter->setObjectName("Txtrinter");
  Txtrinter->setMaxLength(60);
  Txtrinter->setToolTip(u("Ruta donde se guarda el modelo generado."));
  Txtrinter->installEventFilter(this);
  r->addWidget(Txtrinter, 1);
  Cmdarbol3 = new QPushButton("...", this);
  Cmdarbol3->setObjectName("Cmdarbol3");
  r->addWidget(Cmdarbol3);
  v->addLayout(r);

  auto* b = new QHBoxLayout;
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  b->addWidget(Lblmensa, 1);
  cmdExportar = new QPushButton("&Enviar", this);
  cmdExportar->setObjectName("cmdExportar");
  cmdExportar->installEventFilter(this);
  cmdRelacion = new QPushButton(u("Relación &Tráfico"), this);
  cmdRelacion->setObjectName("cmdRelacion");
  cmdRelGestores = new QPushButton(u("Relación Colegio &Gestores"), this);
  cmdRelGestores->setObjectName("cmdRelGestores");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  for (QPushButton* p : {cmdExportar, cmdRelacion, cmdRelGestores, Cmdsalir}) b->addWidget(p);
  v->addLayout(b);
  resize(860, 600);

  connect(cmdMarcar, &QPushButton::clicked, this, &frmExpGest::Marcar);
  connect(tdbgExp, &ui::grid::TnGrid::DobleClick, this, &frmExpGest::CambiaMarca);
  connect(tdbgExp, &ui::grid::TnGrid::TeclaEnter, this, &frmExpGest::CambiaMarca);
  connect(cmdExportar, &QPushButton::clicked, this, &frmExpGest::Enviar);
  connect(Cmdsalir, &QPushButton::clicked, this, &frmExpGest::Salir);
  connect(cmdRelacion, &QPushButton::clicked, this, [this] {
    ExpGestLogica::RelacionMatriculaciones(Filtros(), PantaSiga, txtNomProf->text(), txtNProf->text(), telefono_,
                                           this);
  });
  connect(cmdRelGestores, &QPushButton::clicked, this, [this] {
    const int n = ExpGestLogica::RelacionColegio(tipo_, Filtros(), PantaSiga, this);
    if (n >= 0) txtContador->setText(QString::number(n));
  });
  connect(Cmdarbol3, &QPushButton::clicked, this, [this] {
    const QString titulo = u("Ruta Presentación Telemática:");
    Txtrinter->setText(Mutilidades::EligeCarpeta(this, titulo));
    Txtrinter->setFocus();
  });
  Comun05::PintaFormulario(this, QStringLiteral("G"));
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });

  // Load.
  const QString ruta = Ficini::LeerValorIni(seccionInifac(), Configuracion::Clave::RESiga, Configuracion::ZerorivuIni);
  Mutilidades::MuestraCarpeta(Txtrinter, ruta, QStringLiteral("C:\\EnlaceSiga"));
  Txtrinter->setFocusPolicy(ruta.isEmpty() ? Qt::StrongFocus : Qt::ClickFocus);
  auto rs = MExpGest::LeePresentador(MMain::CodEmpresa);
  sinPresentador_ = rs->eof();
  if (!sinPresentador_) {
    const auto t = [&](const char* c) { return TorRCom::TextoNoNulo(rs->value(c)); };
    txtNProf->setText(QString::number(TorRCom::NumeroNoNulo(rs->value("rep_NProf")).toLongLong()));
    txtNomProf->setText(t("Rep_NomProf"));
    txtCiudad->setText(t("rep_provprof"));
    txtCProv->setText(t("rep_CProvProf"));
    telefono_ = t("REP_TEL");
  }
  rs.reset();
  if (sinPresentador_) seam::message(u("Debe cubrir antes los datos del presentador y profesional."), 64);
  TxtFecha->setValue(QDate::currentDate());
  ValoresIniciales();
  cmdExportar->setEnabled(false);
}

frmExpGest::~frmExpGest() = default;

void frmExpGest::ValoresIniciales() {
  txtFInicio->setValue(QDate::currentDate());
  txtFFin->setValue(QDate::currentDate());
  txtExpeIni->setText("1");
  txtExpeFin->setText("999999999");
}

ExpGestLogica::Filtros frmExpGest::Filtros() const {
  ExpGestLogica::Filtros f;
  f.desde = txtExpeIni->text().trimmed().toInt();
  f.hasta = txtExpeFin->text().trimmed().toInt();
  f.fechaDesde = TnControl::txtFec::leeFecha(txtFInicio->text());
  f.fechaHasta = TnControl::txtFec::leeFecha(txtFFin->text());
  return f;
}

void frmExpGest::Activa() {
  if (sinPresentador_) {
    // Without presenter the desk never reaches the user: the presenter's
    // window opens in its place.
    close();
    Duderea::AbreVentana(QStringLiteral("frmPres"), {}, true);
    return;
  }
  if (!primeraPendiente_) return;
  primeraPendiente_ = false;
  if (Txtrinter->focusPolicy() == Qt::ClickFocus) TxtFecha->setFocus();
  if (NExp >= 1 && !PantaSiga) {
    txtExpeIni->setText(QString::number(NExp));
    txtExpeFin->setText(QString::number(NExp));
    txtFInicio->setValue(FecGes);
    txtFFin->setValue(FecGes);
  }
  Frame1->setEnabled(!PantaSiga);
  const int k = ExpGestLogica::TipoInicial(NExp, PantaSiga, Gestion);
  if (k >= 0 && k < 9 && optTipoTrans[k]) {
    optTipoTrans[k]->setChecked(true);
    EligeTipo(k);
    // The message line names the kind the desk opened on, not the one that
    // held the focus before, nor the first kind that a desk shown for the
    // first time would give the focus to.
    if (!focusWidget() || qobject_cast<QRadioButton*>(focusWidget())) optTipoTrans[k]->setFocus();
    const auto d = ExpGestLogica::Datos(k);
    Lblmensa->setText(u(*d.mensaje ? d.mensaje : d.toolTip));
  }
}

void frmExpGest::EligeTipo(int tipo) {
  cmdRelacion->setVisible(tipo == ExpGestLogica::Matriculacion);
  cmdRelGestores->setVisible(tipo != ExpGestLogica::Justificante);
  tipo_ = tipo;
  txtContador->setText(QString::number(
      ExpGestLogica::LeeContador(MMain::ConexionBDEmpresa(), tipo, MMain::Ejercicio.toInt())));
  CargaLista();
}

void frmExpGest::CargaLista() {
  if (tipo_ < 0) return;
  const auto f = Filtros();
  QString mensaje;
  if (!PantaSiga) {
    if (const int r = ExpGestLogica::CompruebaFiltros(f, &mensaje)) {
      seam::message(mensaje, 64);
      (r == 1 ? static_cast<QWidget*>(txtExpeIni) : txtFInicio)->setFocus();
      return;
    }
  }
  lista_ = ExpGestLogica::Lista(tipo_, f, PantaSiga);
  cmdMarcar->setChecked(true);
  cmdMarcar->setText(u("Desmar&car todos"));
  ExpGestLogica::MarcaTodos(MMain::ConexionBDEmpresa(), lista_, true);
  tdbgExp->setParametros(lista_.parametros);
  tdbgExp->Abrir(lista_.sql());
  cmdExportar->setEnabled(tdbgExp->filas() > 0);
}

void frmExpGest::Marcar() {
  const bool marcar = cmdMarcar->isChecked();
  cmdMarcar->setText(marcar ? u("Desmar&car todos") : u("Mar&car todos"));
  ExpGestLogica::MarcaTodos(MMain::ConexionBDEmpresa(), lista_, marcar);
  try {
    tdbgExp->Refrescar();
  } catch (const db::Error&) {
  }
}

void frmExpGest::CambiaMarca() {
  if (tdbgExp->Row() < 0) return;
  const std::int32_t nexp = tdbgExp->valor("NExp").toInt();
  ExpGestLogica::CambiaMarca(MMain::ConexionBDEmpresa(), nexp);
  tdbgExp->Refrescar();
  for (int i = 0; i < tdbgExp->filas(); ++i) {
    tdbgExp->setRow(i);
    if (tdbgExp->valor("NExp").toInt() == nexp) break;
  }
}

bool frmExpGest::CompruebaCarpeta() {
  const QString texto = Txtrinter->text().trimmed();
  const QString carpeta = paths::local(texto);
  if (!texto.isEmpty() && QFileInfo(carpeta).isDir()) return true;
  if (!texto.isEmpty() &&
      seam::message(u("No existe el Directorio seleccionado.") + "\n" + u("¿ Creamos el directorio ?"),
                    4 + 32 + 256) == seam::Yes) {
    if (QDir().mkdir(carpeta)) return true;
    seam::message(u("No se puede tener acceso a la unidad: ") + texto, 0);
  }
  Txtrinter->setFocus();
  return false;
}

void frmExpGest::Enviar() {
  cmdExportar->setEnabled(false);
  Cmdsalir->setEnabled(false);
  bool escrito = false;
  // The developer's number first, before any question or folder is made:
  // every file of this desk but the data requests begins its document
  // numbers with it.
  const QString sinNif =
      tipo_ == ExpGestLogica::SolicitudDatos ? QString() : MExpGest::CompruebaNifDesarrollador();
  if (!sinNif.isEmpty()) {
    seam::message(sinNif, 64);
  } else if (CompruebaCarpeta()) {
    const auto f = Filtros();
    QString mensaje;
    const int r = PantaSiga ? 0 : ExpGestLogica::CompruebaFiltros(f, &mensaje);
    if (r) {
      seam::message(mensaje, 64);
      (r == 1 ? static_cast<QWidget*>(txtExpeIni) : txtFInicio)->setFocus();
    } else {
      escrito = ExpGestLogica::Exporta(tipo_, f, PantaSiga, Txtrinter->text().trimmed()) ==
                ExpGestLogica::Resultado::Escrito;
      if (PantaSiga) tdbgExp->setFocus();
      else if (tipo_ >= 0 && optTipoTrans[tipo_]) optTipoTrans[tipo_]->setFocus();
    }
  }
  if (escrito) exportado_ = true;
  cmdExportar->setEnabled(tdbgExp->filas() > 0);
  Cmdsalir->setEnabled(true);
  if (escrito && NExp >= 1) Salir();
}

void frmExpGest::Salir() {
  const QString ini = Configuracion::ZerorivuIni;
  if (txtNProf->text().trimmed().toLongLong() != 0) {
    Ficini::GrabarValorIni(seccionEmp(), "NProf", txtNProf->text(), ini);
    Ficini::GrabarValorIni(seccionEmp(), "NomProf", txtNomProf->text(), ini);
    Ficini::GrabarValorIni(seccionEmp(), "Ciudad", txtCiudad->text(), ini);
    Ficini::GrabarValorIni(seccionEmp(), "CProv", txtCProv->text(), ini);
  }
  Ficini::GrabarValorIni(seccionInifac(), Configuracion::Clave::RESiga, Txtrinter->text(), ini);
  if (exportado_) {
    try {
      ExpGestLogica::LimpiaMarcas(MMain::ConexionBDEmpresa(), MMain::NomEquipoLimpio);
    } catch (const db::Error& e) {
      seam::message(e.what(), 16);
    }
  }
  close();
}

void frmExpGest::SaleContador() {
  if (tipo_ < 0) return;
  db::Connection& c = MMain::ConexionBDEmpresa();
  const int ejercicio = MMain::Ejercicio.toInt();
  if (seam::message(u("¿Desea Actualizar el valor del contador?"), 4 + 64) == seam::Yes)
    ExpGestLogica::GrabaContador(c, tipo_, ejercicio, txtContador->text().trimmed().toInt());
  else
    txtContador->setText(QString::number(ExpGestLogica::LeeContador(c, tipo_, ejercicio)));
}

void frmExpGest::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  static bool dentro = false;
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !dentro) {
    dentro = true;
    Activa();
    dentro = false;
  }
}

bool frmExpGest::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (auto* w = qobject_cast<QWidget*>(o)) {
      QString m;
      if (o == cmdExportar) m = u("Generar Exportación.");
      else if (o == Txtrinter) m = Lblmensa->text();
      else if (auto* op = qobject_cast<QRadioButton*>(w)) {
        for (int k : ExpGestLogica::kTipos)
          if (optTipoTrans[k] == op) m = u(ExpGestLogica::Datos(k).mensaje);
        if (m.isEmpty()) m = Lblmensa->text();
      } else m = w->toolTip();
      Lblmensa->setText(m);
    }
  }
  if (e->type() == QEvent::FocusOut && o == txtContador) {
    QTimer::singleShot(0, this, [p = QPointer<frmExpGest>(this)] {
      if (p) p->SaleContador();
    });
  }
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return QWidget::eventFilter(o, e);
    if (o == txtExpeIni || o == txtExpeFin || o == txtFFin) {
      CargaLista();
      return true;
    }
    if (o == txtFInicio) {
      if (TnControl::txtFec::leeFecha(txtFInicio->text()).isValid()) CargaLista();
      return true;
    }
    if (o == Txtrinter) {
      if (CompruebaCarpeta()) focusNextChild();
      return true;
    }
    if (qobject_cast<QRadioButton*>(o)) {
      focusNextChild();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void frmExpGest::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QWidget::keyPressEvent(e);
}

frmExpGest* frmExpGest::Abre(bool pantaSiga, int gestion, const QDate& fecGes, std::int32_t nexp) {
  QPointer<frmExpGest>& v = ventana();
  const bool nueva = !v;
  if (nueva) {
    v = new frmExpGest(nullptr);
    v->setAttribute(Qt::WA_DeleteOnClose);
  } else {
    // An opening while the desk is open is a request of its own: the
    // opener's properties and the filter defaults, configured again as on
    // a first activation. What was exported stays to be cleared on closing.
    v->ValoresIniciales();
    v->primeraPendiente_ = true;
  }
  v->PantaSiga = pantaSiga;
  v->Gestion = gestion;
  v->FecGes = fecGes;
  v->NExp = nexp;
  if (nueva) {
    if (v->presentadorFalta()) {
      // The presenter window in place of the desk.
      v->deleteLater();
      v = nullptr;
      Duderea::AbreVentana(QStringLiteral("frmPres"), {}, true);
      return nullptr;
    }
  }
  Mutilidades::VentanaUnica(v, nullptr);
  v->Activa();
  return v;
}

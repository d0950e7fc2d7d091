#include "taxforms/frmMod06.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/tools/ModPdf.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "traffic/vehicledata/frmSop576.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "taxforms/VentanaSeleccion.h"
#include "ui/grid/TnGrid.h"
#include "ui/dialogs/Pantalla.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
const QString kDefecto = QStringLiteral("C:\\AEAT\\06");
QString seccion() { return QStringLiteral("Emp") + QString::number(MMain::CodEmpresa); }
}  // namespace

// ---- the logic ------------------------------------------------------------------------

namespace {
// The FROM ... WHERE of the list and of the marks, with the four criteria's
// placeholders.
QString desde(const QString& modelo) {
  return " FROM Expedien INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod " +
         ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
         " INNER JOIN DocMat ON Expedien.Exp_num = DocMat.Mat_Exp WHERE " + frmMod06Logica::CondicionClave(modelo) +
         " AND Expedien.Exp_num >= ? AND Expedien.Exp_num <= ? AND DocMat.Mat_FPres >= ? AND DocMat.Mat_FPres < ?";
}
}  // namespace

// The registration document has no sent state here: mark-all marks every
// listed case file.
frmMod06Logica::frmMod06Logica(db::Connection& conexion, const QString& modelo_)
    : frmSop576Logica(conexion, desde(modelo_), QString(), &frmSop576Logica::Valores), modelo(modelo_) {}

QString frmMod06Logica::CondicionClave(const QString& modelo) {
  return modelo == QLatin1String("05") ? QStringLiteral("DocMat.Mat_ClaveF = DocMat.Mat_ClaveF")
                                       : QStringLiteral("DocMat.Mat_ClaveF <> ''");
}

QString frmMod06Logica::ValidaCriterios(const Criterios& c, QString* campo) {
  if (c.expFin < c.expIni) {
    if (campo) *campo = "txtExpeIni";
    return u("El Nº de expediente inicial no puede ser mayor que el Nº de expediente final");
  }
  if (c.fIni > c.fFin) {
    if (campo) *campo = "txtFInicio";
    return QStringLiteral("La Fecha de inicio no puede ser mayor que la fecha final");
  }
  return {};
}

QString frmMod06Logica::SentenciaLista() const {
  return "SELECT Expedien.Exp_num AS NExp, DocMat.Mat_Fecha AS Fecha, Clientes.Cli_Nif AS NIF, " +
         ComunF::NombreCompletoSql(QStringLiteral("Cliente"), QString()) +
         ", Expedien.Exp_ref AS Matricula, Expedien.Marca, DocMat.Mat_ClaveF AS Clave" + desde(modelo) +
         " ORDER BY Expedien.Exp_num";
}

std::vector<Mod06::Seleccion> frmMod06Logica::AbreSeleccion(const Criterios& c) {
  auto rs = c_.query(
      "SELECT Expedien.Exp_num AS NExp, Expedien.Exp_ref AS Matricula, Expedien.Exp_cli AS Cliente, "
      "DocMat.Mat_VNuevo FROM Expedien INNER JOIN DocMat ON Expedien.Exp_ref = DocMat.Mat_Ref "
      "AND Expedien.Exp_num = DocMat.Mat_Exp WHERE Expedien.Marca = 1 AND " +
          CondicionClave(modelo) +
          " AND Expedien.Exp_num >= ? AND Expedien.Exp_num <= ? AND DocMat.Mat_FPres >= ? AND DocMat.Mat_FPres < ?"
          " ORDER BY Expedien.Exp_num",
      frmSop576Logica::Valores(c));
  std::vector<Mod06::Seleccion> r;
  for (; !rs->eof(); rs->moveNext())
    r.push_back({rs->value(0).toInt(), TorRCom::TextoNoNulo(rs->value(1)).trimmed(), rs->value(2).toInt(),
                 rs->value(3)});
  return r;
}

bool frmMod06Logica::Complementaria(int expIni, int expFin, const QDate& hoy) const {
  return expIni == expFin && hoy >= QDate(2012, 4, 10) && modelo != QLatin1String("05");
}

bool frmMod06Logica::Mod05Disponible(const QDate& hoy) const { return hoy >= QDate(2021, 2, 1); }

// ---- the window -----------------------------------------------------------------------

std::function<QDate()>& frmMod06::Hoy() {
  static std::function<QDate()> h = [] { return QDate::currentDate(); };
  return h;
}

frmMod06::frmMod06(const QString& modelo, QWidget* parent)
    : QDialog(parent), Modelo(modelo), logica_(MMain::ConexionBDEmpresa(), modelo) {
  const bool es05 = modelo == QLatin1String("05");
  setObjectName("frmMod06");
  setWindowTitle(u("Generación Modelo 06 (Solicitud de exención o no sujección)."));
  auto* v = new QVBoxLayout(this);
  Lblcabe = new QLabel(es05 ? "Generar modelo 05" : "Generar modelo 06", this);
  Lblcabe->setObjectName("Lblcabe");
  Lblcabe->setStyleSheet("font-weight: bold;");
  v->addWidget(Lblcabe);
  Label7 = new QLabel(es05 ? u("Generación modelo 05 ") : u("Generación modelo 06 ( solicitud de exención o no sujección )"),
                      this);
  Label7->setObjectName("Label7_0");
  v->addWidget(Label7);
  auto* arriba = new QHBoxLayout;
  auto* g = new QGridLayout;
  txtExpeIni = new TnControl::txtNum(this);
  txtExpeIni->setObjectName("txtExpeIni");
  txtExpeFin = new TnControl::txtNum(this);
  txtExpeFin->setObjectName("txtExpeFin");
  txtFInicio = new TnControl::txtFec(this);
  txtFInicio->setObjectName("txtFInicio");
  txtFFin = new TnControl::txtFec(this);
  txtFFin->setObjectName("txtFFin");
  for (QWidget* w : {static_cast<QWidget*>(txtExpeIni), static_cast<QWidget*>(txtExpeFin),
                     static_cast<QWidget*>(txtFInicio), static_cast<QWidget*>(txtFFin)})
    w->installEventFilter(this);
  // The numbers and dates whole at the desktop's font.
  for (auto* n : {txtExpeIni, txtExpeFin}) ui::AnchoParaTexto(n, QStringLiteral("999999"));
  for (auto* d : {txtFInicio, txtFFin}) ui::AnchoParaTexto(d, QStringLiteral("00/00/0000"));
  // Form 05 has no complementary declaration: the four boxes stand in one row.
  const int filaFechas = es05 ? 0 : 1, col = es05 ? 4 : 0;
  g->addWidget(new QLabel(u("Nº Exp. Inil ..."), this), 0, 0);
  g->addWidget(txtExpeIni, 0, 1);
  g->addWidget(new QLabel("Hasta ..", this), 0, 2);
  g->addWidget(txtExpeFin, 0, 3);
  g->addWidget(new QLabel("Fecha Inicial .......", this), filaFechas, col);
  g->addWidget(txtFInicio, filaFechas, col + 1);
  g->addWidget(new QLabel("Hasta ..", this), filaFechas, col + 2);
  g->addWidget(txtFFin, filaFechas, col + 3);
  arriba->addLayout(g);
  fraDecComp = new QGroupBox(u("En caso de declaración complementaria:"), this);
  fraDecComp->setObjectName("fraDecComp");
  auto* fd = new QGridLayout(fraDecComp);
  txtNJust = new TnControl::txtLetras(fraDecComp);
  txtNJust->setObjectName("txtNJust");
  txtNJust->setMaxLength(13);
  txtImpDeduc = new TnControl::txtNum(fraDecComp);
  txtImpDeduc->setObjectName("txtImpDeduc");
  txtImpDeduc->setDecimales(2);
  txtImpDeduc->setText("0");
  fd->addWidget(new QLabel(u("Nº just. decl. anterior"), fraDecComp), 0, 0);
  fd->addWidget(txtNJust, 0, 1);
  fd->addWidget(new QLabel("Importe a deducir", fraDecComp), 1, 0);
  fd->addWidget(txtImpDeduc, 1, 1);
  arriba->addWidget(fraDecComp, 1);
  fraDecComp->setVisible(!es05);
  auto* ops = new QVBoxLayout;
  Opt[0] = new QRadioButton("&Borrador", this);
  Opt[0]->setObjectName("Opt_0");
  Opt[1] = new QRadioButton(u("&Presentación"), this);
  Opt[1]->setObjectName("Opt_1");
  Opt[1]->setChecked(true);
  for (auto* o : Opt) {
    o->setVisible(!es05);
    o->installEventFilter(this);
    ops->addWidget(o);
    connect(o, &QRadioButton::clicked, this, [this] { tdbgExp->setFocus(); });
  }
  arriba->addLayout(ops);
  v->addLayout(arriba);
  tdbgExp = new ui::grid::TnGrid(this);
  tdbgExp->setObjectName("tdbgExp");
  tdbgExp->setConexion(&MMain::ConexionBDEmpresa());
  tdbgExp->setToolTip("[Enter o Dbl Click] marcar o desmarcar el expediente.");
  tdbgExp->setColumnas({{"NExp", "NExp", 70},
                        {"Fecha", "Fecha", 80, {}, -1, {}, true, "dd/mm/yy"},
                        {"NIF", "NIF", 90},
                        {"Cliente", "Nombre", 220},
                        {"Matricula", "Matricula", 80},
                        {"Clave", "Clave", 50},
                        {"Marca", "Marc", 40}});
  tdbgExp->installEventFilter(this);
  v->addWidget(tdbgExp, 1);
  auto* r = new QHBoxLayout;
  r->addWidget(new QLabel(u("Ruta Present. telemática ......."), this));
  Txtrinter = new TnControl::txtLetras(this);
  Txtrinter->setObjectName("Txtrinter");
  Txtrinter->setMaxLength(120);
  Txtrinter->installEventFilter(this);
  r->addWidget(Txtrinter, 1);
  cmdLupa = new QPushButton("...", this);
  cmdLupa->setObjectName("cmdLupa");
  r->addWidget(cmdLupa);
  v->addLayout(r);
  auto* b = new QHBoxLayout;
  cmdMarcar = new QCheckBox(u("Desmarcar &todos"), this);
  cmdMarcar->setObjectName("cmdMarcar");
  cmdMarcar->setTristate(true);
  cmdMarcar->setCheckState(Qt::PartiallyChecked);
  b->addWidget(cmdMarcar);
  TnAyu = new QLabel(this);
  TnAyu->setObjectName("TnAyu");
  b->addWidget(TnAyu, 1);
  cmdExportar = new QPushButton("&Exportar", this);
  cmdExportar->setObjectName("cmdExportar");
  cmdExportar->setEnabled(false);
  cmdExportar->installEventFilter(this);
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  b->addWidget(cmdExportar);
  b->addWidget(Cmdsalir);
  v->addLayout(b);
  resize(840, es05 ? 500 : 580);

  connect(cmdMarcar, &QCheckBox::clicked, this, &frmMod06::Marcar);
  connect(tdbgExp, &ui::grid::TnGrid::DobleClick, this, &frmMod06::CambiaMarca);
  connect(tdbgExp, &ui::grid::TnGrid::TeclaEnter, this, &frmMod06::CambiaMarca);
  connect(cmdExportar, &QPushButton::clicked, this, &frmMod06::Exportar);
  connect(Cmdsalir, &QPushButton::clicked, this, &frmMod06::Salir);
  connect(cmdLupa, &QPushButton::clicked, this, [this] {
    const QString titulo = u("Ruta Presentación Telemática:");
    Txtrinter->setText(Mutilidades::EligeCarpeta(this, titulo));
    Txtrinter->setFocus();
  });
  Comun05::PintaFormulario(this, QStringLiteral("G"));
  Mutilidades::AlFondoAlDesactivar(this);

  const QString ruta = Ficini::LeerValorIni(seccion(), Configuracion::Clave::RutaInter, FicheroIni());
  // The folder as this computer names it, as the export desk shows it.
  Mutilidades::MuestraCarpeta(Txtrinter, ruta, kDefecto);
  Txtrinter->setFocusPolicy(ruta.isEmpty() ? Qt::StrongFocus : Qt::ClickFocus);
  txtFInicio->setValue(Hoy()());
  txtFFin->setValue(Hoy()());
  txtExpeIni->setText("1");
  txtExpeFin->setText("999999");
  const QString viejo = paths::local(QStringLiteral("c:\\Aeat\\Mod06"));
  if (QFileInfo(viejo).isFile()) QFile::remove(viejo);
}

frmMod06::~frmMod06() = default;

frmMod06Logica::Criterios frmMod06::Criterios() const {
  frmMod06Logica::Criterios c;
  c.expIni = txtExpeIni->text().trimmed().toInt();
  c.expFin = txtExpeFin->text().trimmed().toInt();
  c.fIni = TnControl::txtFec::leeFecha(txtFInicio->text());
  c.fFin = TnControl::txtFec::leeFecha(txtFFin->text());
  return c;
}

bool frmMod06::CargaExpedientes() {
  const auto c = Criterios();
  QString campo;
  const QString error = frmMod06Logica::ValidaCriterios(c, &campo);
  if (!error.isEmpty()) {
    seam::message(error, 64);
    (campo == "txtExpeIni" ? static_cast<QWidget*>(txtExpeIni) : txtFInicio)->setFocus();
    return false;
  }
  // Every refresh unmarks the new range.
  cmdMarcar->setCheckState(Qt::Unchecked);
  cmdMarcar->setText("Marcar &todos");
  logica_.MarcaTodos(c, false);
  logica_.recordada = c;
  tdbgExp->setParametros(frmSop576Logica::Valores(c));
  tdbgExp->Abrir(logica_.SentenciaLista());
  cmdExportar->setEnabled(tdbgExp->filas() > 0);
  if (NExp > 0) {
    if (cmdExportar->isEnabled()) {
      cmdMarcar->setCheckState(Qt::Checked);
      Marcar();
    } else {
      seam::message(u("Falta la clave de exención en el expediente."), 64);
      Salir();
      return false;
    }
  }
  return true;
}

void frmMod06::Marcar() {
  const bool marcar = cmdMarcar->checkState() != Qt::Unchecked;
  cmdMarcar->setText(marcar ? u("Desmarcar &todos") : u("Marcar &todos"));
  logica_.MarcaTodos(logica_.recordada, marcar);
  try {
    tdbgExp->Refrescar();
  } catch (const db::Error&) {
  }
}

void frmMod06::CambiaMarca() {
  seleccion::CambiaMarca(*tdbgExp, [this](int nexp, bool marcada) { logica_.CambiaMarca(nexp, marcada); });
}

bool frmMod06::CompruebaCarpeta() {
  // One level only: a folder whose parent is missing is not created.
  return CompruebaCarpetaPresentacion(Txtrinter, false);
}

void frmMod06::HabilitaComplementaria() {
  const bool si = logica_.Complementaria(txtExpeIni->text().trimmed().toInt(), txtExpeFin->text().trimmed().toInt(),
                                         Hoy()());
  if (si) {
    txtNJust->clear();
    txtImpDeduc->setText("0");
  }
  fraDecComp->setEnabled(si);
}

void frmMod06::Exportar() {
  if (!CompruebaCarpeta()) return;
  // An amount to deduct that is no amount is told, naming its box.
  if (!txtImpDeduc->ValidarSalida()) {
    txtImpDeduc->setFocus();
    return;
  }
  const auto c = Criterios();
  QString campo;
  const QString error = frmMod06Logica::ValidaCriterios(c, &campo);
  std::vector<Mod06::Seleccion> filas;
  if (!error.isEmpty()) {
    seam::message(error, 64);
    (campo == "txtExpeIni" ? static_cast<QWidget*>(txtExpeIni) : txtFInicio)->setFocus();
  } else {
    filas = logica_.AbreSeleccion(c);
  }
  if (filas.empty()) {
    seam::message("Imposible Cargar los datos ", 64);
    return;
  }
  Mod06::Opciones o;
  o.modelo = Modelo == QLatin1String("05") ? QStringLiteral("05") : QStringLiteral("06");
  o.carpeta = Txtrinter->text().trimmed();
  o.tipo = Opt[0]->isChecked() ? QStringLiteral("B") : QStringLiteral("P");
  o.justificante = txtNJust->text();
  o.importeADeducir = txtImpDeduc->Value();
  ultimo = Mod06::Genera(MMain::ConexionBDEmpresa(), MMain::ConexionPrincipal(), filas, o);
  if (!ultimo.error.isEmpty()) seam::message(ultimo.error, 16);
  if (NExp < 1) CargaExpedientes();
  else Salir();
}

void frmMod06::Salir() {
  Ficini::GrabarValorIni(seccion(), Configuracion::Clave::RutaInter, Txtrinter->text(), FicheroIni());
  close();
}

bool frmMod06::Activa() {
  if (Modelo == QLatin1String("05") && !logica_.Mod05Disponible(Hoy()())) {
    seam::message(u("Para realizar un Modelo 05 debe de ir al programa del ejercicio 2020 y sacarlo desde el "
                    "expediente."),
                  64);
    close();
    return false;
  }
  if (NExp > 0) {
    txtExpeIni->setText(QString::number(NExp));
    txtExpeFin->setText(QString::number(NExp));
    txtFInicio->setValue(FecGes);
    txtFFin->setValue(FecGes);
    HabilitaComplementaria();
    return CargaExpedientes();
  }
  return true;
}

frmMod06* frmMod06::Abre(const QString& modelo, int nexp, const QDate& fecha) {
  return seleccion::AbreUna<frmMod06, &frmMod06::Modelo>(modelo, nexp, fecha);
}

void frmMod06::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  seleccion::AlActivar(*this, e, [this] { Activa(); });
}

bool frmMod06::eventFilter(QObject* o, QEvent* e) {
  if (seleccion::AyudaYEnter(o, e, *TnAyu, tdbgExp, QStringLiteral("[Enter o Dbl Click] marcar o desmarcar el expediente."),
                             cmdExportar)) {
    if (o == txtExpeIni || o == txtExpeFin) {
      HabilitaComplementaria();
      CargaExpedientes();
      return true;
    }
    if (o == txtFInicio) {
      if (TnControl::txtFec::leeFecha(txtFInicio->text()).isValid()) CargaExpedientes();
      return true;
    }
    if (o == txtFFin) {
      CargaExpedientes();
      return true;
    }
    if (o == Opt[0] || o == Opt[1]) {
      tdbgExp->setFocus();
      return true;
    }
    if (o == Txtrinter) {
      if (CompruebaCarpeta()) focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmMod06::keyPressEvent(QKeyEvent* e) {
  if (!seleccion::Tecla(*this, e, [this] { Salir(); })) QDialog::keyPressEvent(e);
}

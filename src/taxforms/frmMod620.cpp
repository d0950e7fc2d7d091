#include "taxforms/frmMod620.h"

#include "casefiles/Inicio.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/Mod620.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/tools/ModPdf.h"
#include "parties/Vnif.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "taxforms/Mod620Ficheros.h"
#include "traffic/platform/MExpGest.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "taxforms/VentanaSeleccion.h"
#include "ui/grid/TnGrid.h"

#include <algorithm>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
QVariant dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
const QString kDefecto = QStringLiteral("C:\\AEAT\\620");
QString seccion() { return QStringLiteral("Emp") + QString::number(MMain::CodEmpresa); }
QDate hoy() { return MExpGest::Ahora().date(); }

const QString kDesde =
    " FROM Expedien INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod " +
    ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
    " INNER JOIN DocTrans ON Expedien.Exp_num = DocTrans.Trans_Exp "
    "WHERE Expedien.Exp_num >= ? AND Expedien.Exp_num <= ? AND DocTrans.Trans_FPres >= ? AND DocTrans.Trans_FPres <= ?";
}  // namespace

// ---- the logic ------------------------------------------------------------------------

QString frmMod620Logica::Sufijo(const QString& tipo) {
  if (tipo == QLatin1String("G")) return QStringLiteral(" GALICIA.");
  if (tipo == QLatin1String("CM")) return QStringLiteral(" CASTILLA LA MANCHA.");
  return QStringLiteral(" RESTO.");
}

QString frmMod620Logica::SentenciaLista() {
  return "SELECT Expedien.Exp_num AS NExp, DocTrans.Trans_Fecha AS Fecha, Clientes.Cli_Nif AS NIF, " +
         ComunF::NombreCompletoSql(QStringLiteral("Cliente"), QString()) +
         ", Expedien.Exp_ref AS Matricula, Expedien.Marca, "
         "CASE WHEN COALESCE(DocTrans.Trans_Estado, '') = '' THEN 'P' ELSE DocTrans.Trans_Estado END AS Estado" +
         kDesde + " ORDER BY Expedien.Exp_num";
}

db::Params frmMod620Logica::Valores(const Criterios& c) { return {c.expIni, c.expFin, dia(c.fIni), dia(c.fFin)}; }

// The marks, the toggle and the row toggle are the model 576 window's, over
// the transfer document.
frmMod620Logica::frmMod620Logica(db::Connection& conexion)
    : frmSop576Logica(conexion, kDesde, QStringLiteral("DocTrans.Trans_Estado"), &frmMod620Logica::Valores) {}

db::RecordsetPtr frmMod620Logica::AbreSeleccion(const Criterios& c) {
  const auto consulta = Mod620::SeleccionaTransferencias(c.expIni, c.expFin, c.fIni, c.fFin, false);
  return c_.query(consulta.sql + " ORDER BY expedien.Exp_num", consulta.parametros);
}

// ---- the window -----------------------------------------------------------------------

frmMod620::frmMod620(const QString& tipo, QWidget* parent)
    : QDialog(parent), Tipo(tipo), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("frmMod620");
  const QString sufijo = frmMod620Logica::Sufijo(tipo);
  setWindowTitle(u("Generación Modelo 620") + sufijo);
  auto* v = new QVBoxLayout(this);
  Lblcabe = new QLabel("Generar modelo 620" + sufijo, this);
  Lblcabe->setObjectName("Lblcabe");
  Lblcabe->setStyleSheet("font-weight: bold;");
  v->addWidget(Lblcabe);
  Label7 = new QLabel(u("Proceso de generación del modelo 620"), this);
  Label7->setObjectName("Label7");
  v->addWidget(Label7);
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
  g->addWidget(new QLabel(u("Nº Exp. Inicial..."), this), 0, 0);
  g->addWidget(txtExpeIni, 0, 1);
  g->addWidget(new QLabel(u("Nº Exp. Final..."), this), 0, 2);
  g->addWidget(txtExpeFin, 0, 3);
  g->addWidget(new QLabel("F. Inicial...", this), 1, 0);
  g->addWidget(txtFInicio, 1, 1);
  g->addWidget(new QLabel("F. Final...", this), 1, 2);
  g->addWidget(txtFFin, 1, 3);
  v->addLayout(g);
  tdbgExp = new ui::grid::TnGrid(this);
  tdbgExp->setObjectName("tdbgExp");
  tdbgExp->setConexion(&MMain::ConexionBDEmpresa());
  tdbgExp->setToolTip("[Enter o Dbl Click] marcar o desmarcar el expediente.");
  tdbgExp->setColumnas({{"NExp", "NExp", 70},
                        {"Fecha", "Fecha", 80, {}, -1, {}, true, "dd/mm/yy"},
                        {"NIF", "NIF", 90},
                        {"Cliente", "Nombre", 220},
                        {"Matricula", "Matricula", 80},
                        {"Marca", "Marc", 40},
                        {"Estado", "Estado", 50}});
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
  auto* p = new QGridLayout;
  txtNif = new TnControl::txtLetras(this);
  txtNif->setObjectName("txtNif");
  txtNif->setMaxLength(15);
  txtNif->installEventFilter(this);
  txtNomProf = new TnControl::txtLetras(this);
  txtNomProf->setObjectName("txtNomProf");
  txtNomProf->setMaxLength(70);
  txtNProf = new TnControl::txtNum(this);
  txtNProf->setObjectName("txtNProf");
  txtCProv = new TnControl::txtNum(this);
  txtCProv->setObjectName("txtCProv");
  txtCiudad = new TnControl::txtLetras(this);
  txtCiudad->setObjectName("txtCiudad");
  TxtFecha = new TnControl::txtFec(this);
  TxtFecha->setObjectName("TxtFecha");
  TxtFecha->setEnabled(false);
  p->addWidget(new QLabel("N.I.F....", this), 0, 0);
  p->addWidget(txtNif, 0, 1);
  p->addWidget(new QLabel("Nombre..", this), 0, 2);
  p->addWidget(txtNomProf, 0, 3);
  // The letter marked in the caption takes the focus to its box.
  auto* lblNProf = new QLabel(u("Nº &Profesional.."), this);
  lblNProf->setBuddy(txtNProf);
  p->addWidget(lblNProf, 1, 0);
  p->addWidget(txtNProf, 1, 1);
  p->addWidget(new QLabel("C.Prov....", this), 1, 2);
  p->addWidget(txtCProv, 1, 3);
  p->addWidget(new QLabel("Ciudad...", this), 2, 0);
  p->addWidget(txtCiudad, 2, 1);
  p->addWidget(new QLabel("Fecha................", this), 2, 2);
  p->addWidget(TxtFecha, 2, 3);
  v->addLayout(p);
  auto* b = new QHBoxLayout;
  cmdMarcar = new QCheckBox(u("Desmarcar &todos"), this);
  cmdMarcar->setObjectName("cmdMarcar");
  cmdMarcar->setTristate(true);
  cmdMarcar->setCheckState(Qt::PartiallyChecked);
  b->addWidget(cmdMarcar);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  b->addWidget(Lblmensa, 1);
  cmdExportar = new QPushButton("&Exportar", this);
  cmdExportar->setObjectName("cmdExportar");
  cmdExportar->setEnabled(false);
  cmdExportar->installEventFilter(this);
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  b->addWidget(cmdExportar);
  b->addWidget(Cmdsalir);
  v->addLayout(b);
  // The grid shows its columns at their stated widths beside its vertical
  // scroll bar at the font in use: no heading under the bar.
  tdbgExp->setMinimumWidth(tdbgExp->AnchoParaColumnas(tdbgExp->AnchoDicho()));
  resize(std::max(840, minimumSizeHint().width()), 620);

  connect(cmdMarcar, &QCheckBox::clicked, this, &frmMod620::Marcar);
  connect(tdbgExp, &ui::grid::TnGrid::DobleClick, this, &frmMod620::CambiaMarca);
  connect(tdbgExp, &ui::grid::TnGrid::TeclaEnter, this, &frmMod620::CambiaMarca);
  connect(cmdExportar, &QPushButton::clicked, this, &frmMod620::Exportar);
  connect(Cmdsalir, &QPushButton::clicked, this, &frmMod620::Salir);
  connect(cmdLupa, &QPushButton::clicked, this, [this] {
    const QString titulo = u("Ruta Presentación Telemática:");
    Txtrinter->setText(Mutilidades::EligeCarpeta(this, titulo));
    Txtrinter->setFocus();
  });
  Comun05::PintaFormulario(this, QStringLiteral("G"));
  Mutilidades::AlFondoAlDesactivar(this);

  // The company's presenter and professional.
  db::RecordsetPtr pres;
  faltaPresentador_ = true;
  if (ModSQL::ExisteTablaConexion("repres", "rep_cif", MMain::ConexionPrincipal())) {
    pres = MExpGest::LeePresentador(MMain::CodEmpresa);
    faltaPresentador_ = pres->eof();
  }
  if (faltaPresentador_) seam::message("Debe cubrir antes los datos del presentador y profesional.", 64);
  const QString ruta = Ficini::LeerValorIni(Configuracion::Seccion::Inifac, Configuracion::Clave::RInter620,
                                            FicheroIni());
  // The folder as this computer names it, as the export desk shows it.
  Mutilidades::MuestraCarpeta(Txtrinter, ruta, kDefecto);
  Txtrinter->setFocusPolicy(ruta.isEmpty() ? Qt::StrongFocus : Qt::ClickFocus);
  if (pres && !pres->eof()) {
    txtNProf->setText(TorRCom::TextoNoNulo(TorRCom::NumeroNoNulo(pres->value("rep_NProf"))));
    txtNomProf->setText(TorRCom::TextoNoNulo(pres->value("rep_NomAut")));
    txtCiudad->setText(TorRCom::TextoNoNulo(pres->value("rep_provprof")));
    txtCProv->setText(TorRCom::TextoNoNulo(pres->value("rep_CProvProf")));
    txtNif->setText(TorRCom::TextoNoNulo(pres->value("Rep_NifAut")));
  }
  TxtFecha->setValue(hoy());
  txtFInicio->setValue(hoy());
  txtFFin->setValue(hoy());
  txtExpeIni->setText("1");
  txtExpeFin->setText("999999999");
  const QString viejo = paths::local(QStringLiteral("c:\\Aeat\\Mod620"));
  if (QFileInfo(viejo).isFile()) QFile::remove(viejo);
}

frmMod620::~frmMod620() = default;

frmMod620Logica::Criterios frmMod620::Criterios() const {
  frmMod620Logica::Criterios c;
  c.expIni = txtExpeIni->text().trimmed().toInt();
  c.expFin = txtExpeFin->text().trimmed().toInt();
  c.fIni = TnControl::txtFec::leeFecha(txtFInicio->text());
  c.fFin = TnControl::txtFec::leeFecha(txtFFin->text());
  return c;
}

void frmMod620::ponBoton() {
  const auto b = logica_.boton;
  cmdMarcar->setCheckState(b == frmMod620Logica::Boton::Soltado   ? Qt::Unchecked
                           : b == frmMod620Logica::Boton::Pulsado ? Qt::Checked
                                                                  : Qt::PartiallyChecked);
  cmdMarcar->setText(frmSop576Logica::TextoBoton(b));
}

bool frmMod620::CargaLista() {
  const auto c = Criterios();
  QString campo;
  const QString error = frmSop576Logica::ValidaCriterios(c, &campo);
  if (!error.isEmpty()) {
    seam::message(error, 64);
    (campo == "txtExpeIni" ? static_cast<QWidget*>(txtExpeIni) : txtFInicio)->setFocus();
    return false;
  }
  logica_.CargaSeleccion(c);
  ponBoton();
  tdbgExp->setParametros(frmMod620Logica::Valores(c));
  tdbgExp->Abrir(frmMod620Logica::SentenciaLista());
  cmdExportar->setEnabled(tdbgExp->filas() > 0);
  if (NExp > 0) {
    if (cmdExportar->isEnabled()) {
      logica_.boton = frmMod620Logica::Boton::Pulsado;
      ponBoton();
      Marcar();
    } else {
      seam::message(u("No existen datos en la condición especificada."), 64);
      close();
      return false;
    }
  }
  return true;
}

void frmMod620::Marcar() {
  logica_.boton = cmdMarcar->checkState() != Qt::Unchecked ? frmMod620Logica::Boton::Pulsado
                                                           : frmMod620Logica::Boton::Soltado;
  ponBoton();
  logica_.MarcaTodos(logica_.recordada, logica_.boton == frmMod620Logica::Boton::Pulsado);
  try {
    tdbgExp->Refrescar();
    tdbgExp->setFocus();
  } catch (const db::Error&) {
  }
}

void frmMod620::CambiaMarca() {
  seleccion::CambiaMarca(*tdbgExp, [this](int nexp, bool marcada) { logica_.CambiaMarca(nexp, marcada); });
}

bool frmMod620::CompruebaCarpeta() { return CompruebaCarpetaPresentacion(Txtrinter, false); }

void frmMod620::FinExpediente() {
  if (frmMod620Logica::InicioDeEjercicio(txtExpeIni->text().trimmed().toInt(), txtExpeFin->text().trimmed().toInt()))
    txtFInicio->setValue(QDate(MMain::Ejercicio.toInt(), 1, 1));
  CargaLista();
}

void frmMod620::Exportar() {
  ultimo.clear();
  // The developer's number before any question or folder is made (the
  // platform file and the text file carry it).
  if (Tipo != QLatin1String("CM")) {
    if (const QString falta = MExpGest::CompruebaNifDesarrollador(); !falta.isEmpty()) {
      seam::message(falta, 64);
      return;
    }
  }
  if (!CompruebaCarpeta()) return;
  const auto c = Criterios();
  QString campo;
  const QString error = frmSop576Logica::ValidaCriterios(c, &campo);
  if (!error.isEmpty()) {
    seam::message(error, 64);
    (campo == "txtExpeIni" ? static_cast<QWidget*>(txtExpeIni) : txtFInicio)->setFocus();
    return;
  }
  auto sel = logica_.AbreSeleccion(c);
  if (sel->eof()) {
    seam::message("Imposible Cargar los datos ", 64);
    return;
  }
  const QString carpeta = Txtrinter->text().trimmed();
  if (Tipo == QLatin1String("G"))
    ultimo = Mod620::GeneraXmlPlataforma(*sel, {}, txtNif->text(), txtNomProf->text(), txtNProf->text(),
                                         txtCProv->text(), txtCiudad->text(), carpeta);
  else if (Tipo == QLatin1String("CM"))
    ultimo = Mod620::GeneraFicheroCasillas(*sel, carpeta);
  else
    ultimo = Mod620::GeneraFicheroImp(*sel, txtNif->text(), carpeta);
  sel->close();
  if (NExp < 1) CargaLista();
  else Salir();
}

void frmMod620::Salir() {
  const QString ini = FicheroIni();
  Ficini::GrabarValorIni(Configuracion::Seccion::Inifac, Configuracion::Clave::RInter620, Txtrinter->text(), ini);
  Ficini::GrabarValorIni(seccion(), Configuracion::Clave::NifProf, txtNif->text(), ini);
  Ficini::GrabarValorIni(seccion(), Configuracion::Clave::NProf, txtNProf->text(), ini);
  Ficini::GrabarValorIni(seccion(), Configuracion::Clave::NomProf, txtNomProf->text(), ini);
  Ficini::GrabarValorIni(seccion(), Configuracion::Clave::Ciudad, txtCiudad->text(), ini);
  Ficini::GrabarValorIni(seccion(), Configuracion::Clave::CProv, txtCProv->text(), ini);
  close();
}

bool frmMod620::Activa() {
  if (faltaPresentador_) {
    close();
    casefiles::AbreVentana(QStringLiteral("frmPres"), {}, true);
    return false;
  }
  if (NExp > 0) {
    txtExpeIni->setText(QString::number(NExp));
    txtExpeFin->setText(QString::number(NExp));
    txtFInicio->setValue(FecGes);
    txtFFin->setValue(FecGes);
    return CargaLista();
  }
  return true;
}

frmMod620* frmMod620::Abre(const QString& tipo, int nexp, const QDate& fecha) {
  return seleccion::AbreUna<frmMod620, &frmMod620::Tipo>(tipo, nexp, fecha);
}

void frmMod620::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  seleccion::AlActivar(*this, e, [this] { Activa(); });
}

bool frmMod620::eventFilter(QObject* o, QEvent* e) {
  if (seleccion::AyudaYEnter(o, e, *Lblmensa, tdbgExp, tdbgExp->toolTip(), cmdExportar)) {
    if (o == txtExpeIni || o == txtFFin) {
      CargaLista();
      return true;
    }
    if (o == txtExpeFin) {
      FinExpediente();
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
    if (o == txtNif) {
      Vnif v;
      txtNif->setText(v.Validar(txtNif->text()));
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmMod620::keyPressEvent(QKeyEvent* e) {
  if (!seleccion::Tecla(*this, e, [this] { Salir(); })) QDialog::keyPressEvent(e);
}

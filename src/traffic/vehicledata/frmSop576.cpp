#include "traffic/vehicledata/frmSop576.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/tools/ModPdf.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/TnGrid.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

namespace Mod576 {

std::vector<Llamada>& Llamadas() {
  static std::vector<Llamada> l;
  return l;
}

Enganches& Ganchos() {
  static Enganches g{[](const std::vector<Marcado>& filas, QString&, int tipo, const QString& justificante,
                        double importe, const QString& carpeta) {
    Llamadas().push_back({filas, tipo, justificante, importe, carpeta});
    seam::message(QString::fromUtf8("La generación del soporte del modelo 576 (Mod576) no está disponible todavía."),
                  64);
  }};
  return g;
}

}  // namespace Mod576

namespace {

const QString kDesde =
    " FROM Expedien INNER JOIN Clientes ON Expedien.Exp_cli = Clientes.Cli_cod " +
    ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
    " INNER JOIN DocMat ON Expedien.Exp_num = DocMat.Mat_Exp "
    "WHERE Expedien.Exp_num >= ? AND Expedien.Exp_num <= ? AND DocMat.Mat_FPres >= ? AND DocMat.Mat_FPres < ?";

QDateTime dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

}  // namespace

frmSop576Logica::frmSop576Logica(db::Connection& conexion)
    : frmSop576Logica(conexion, kDesde, QStringLiteral("DocMat.Mat_Estado"), &frmSop576Logica::Valores) {}

frmSop576Logica::frmSop576Logica(db::Connection& conexion, QString desde, QString estado,
                                 db::Params (*valores)(const Criterios&))
    : c_(conexion), desde_(std::move(desde)), estado_(std::move(estado)), valores_(valores) {}

QString frmSop576Logica::ValidaCriterios(const Criterios& c, QString* campo) {
  if (c.expFin < c.expIni) {
    if (campo) *campo = "txtExpeIni";
    return QString::fromUtf8("El Nº de expediente inicial no puede ser mayor que el Nº de expediente final ");
  }
  if (c.fIni > c.fFin) {
    if (campo) *campo = "txtFInicio";
    return QStringLiteral("La Fecha de inicio no puede ser mayor que la fecha final ");
  }
  return {};
}

QString frmSop576Logica::SentenciaSeleccion() {
  return "SELECT Expedien.Exp_num AS NExp, DocMat.Mat_Fecha AS Fecha, Clientes.Cli_Nif AS Nif, " +
         ComunF::NombreCompletoSql(QStringLiteral("Cliente"), QString()) +
         ", Expedien.Exp_ref AS Matricula, Expedien.Marca, DocMat.Mat_NRC AS nrc, "
         "CASE WHEN COALESCE(DocMat.Mat_Estado, '') = '' THEN 'P' ELSE DocMat.Mat_Estado END AS estado" +
         kDesde + " ORDER BY Expedien.Exp_num";
}

db::Params frmSop576Logica::Valores(const Criterios& c) {
  return {c.expIni, c.expFin, dia(c.fIni), dia(c.fFin.addDays(1))};
}

void frmSop576Logica::MarcaTodos(const std::optional<Criterios>& seleccion, bool marcar) {
  if (!seleccion) return;
  // By the case numbers of the list, so that only the listed case files
  // change on either engine.
  QString sql = "UPDATE Expedien SET Marca = ? WHERE Exp_num IN (SELECT Expedien.Exp_num" + desde_;
  if (marcar && !estado_.isEmpty()) sql += " AND (" + estado_ + " <> 'E' OR " + estado_ + " IS NULL)";
  db::Params p{marcar ? 1 : 0};
  p.append(valores_(*seleccion));
  c_.execute(sql + ")", p);
}

void frmSop576Logica::CambiaMarca(int nexp, bool marcada) {
  c_.execute("UPDATE Expedien SET Marca = ? WHERE Exp_num = ?", {marcada ? 0 : 1, nexp});
}

void frmSop576Logica::CargaSeleccion(const Criterios& c) {
  MarcaTodos(c, true);
  if (boton == Boton::Soltado) {
    MarcaTodos(c, false);
  } else {
    boton = Boton::Soltado;
    MarcaTodos(recordada, false);
  }
  recordada = c;
  boton = Boton::Soltado;
}

std::vector<Mod576::Marcado> frmSop576Logica::AbreMarcados(const Criterios& c) {
  auto rs = c_.query(
      "SELECT Expedien.Exp_num AS NExp, Expedien.Exp_ref AS Matricula, Expedien.Exp_cli AS Cliente "
      "FROM Expedien INNER JOIN DocMat ON Expedien.Exp_ref = DocMat.Mat_Ref AND Expedien.Exp_num = DocMat.Mat_Exp "
      "WHERE Expedien.Exp_num >= ? AND Expedien.Exp_num <= ? AND DocMat.Mat_FPres >= ? AND DocMat.Mat_FPres < ? "
      "AND Expedien.Marca <> 0 ORDER BY Expedien.Exp_num",
      Valores(c));
  std::vector<Mod576::Marcado> r;
  for (; !rs->eof(); rs->moveNext())
    r.push_back({rs->value(0).toInt(), TorRCom::TextoNoNulo(rs->value(1)).trimmed(), rs->value(2).toInt()});
  return r;
}

// ---- the window ------------------------------------------------------------------------

frmSop576::frmSop576(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("frmSop576");
  setWindowTitle(QString::fromUtf8("Soporte Modelo 576."));
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel("Soporte modelo 576", this);
  cab->setObjectName("Lblcabe");
  cab->setStyleSheet("font-weight: bold;");
  v->addWidget(cab);
  auto* cab1 = new QLabel(QString::fromUtf8("Generación del soporte del modelo 576"), this);
  cab1->setObjectName("Lblcabe1");
  v->addWidget(cab1);
  auto* arriba = new QHBoxLayout;
  auto* tipos = new QGroupBox(this);
  auto* tl = new QVBoxLayout(tipos);
  const char* textos[3] = {"&Individual", "&Colectiva", "&Lotes"};
  for (int i = 0; i < 3; ++i) {
    OptTipo[i] = new QRadioButton(textos[i], tipos);
    OptTipo[i]->setObjectName(QString("OptTipo_%1").arg(i));
    OptTipo[i]->setToolTip(i == 0 ? QString::fromUtf8("Presentación individual. Se crea un fichero por cada expediente.")
                                  : QString::fromUtf8("Presentación colectiva. Se crea un único fichero con todos los expedientes."));
    OptTipo[i]->installEventFilter(this);
    tl->addWidget(OptTipo[i]);
    connect(OptTipo[i], &QRadioButton::clicked, this, [this] { CargaSeleccion(); });
  }
  OptTipo[0]->setChecked(true);
  arriba->addWidget(tipos);
  fraDecComp = new QGroupBox(QString::fromUtf8("En caso de declaración complementaria:"), this);
  fraDecComp->setObjectName("fraDecComp");
  auto* fd = new QGridLayout(fraDecComp);
  txtNJust = new TnControl::txtLetras(fraDecComp);
  txtNJust->setObjectName("txtNJust");
  txtNJust->setMaxLength(13);
  txtNJust->setToolTip(QString::fromUtf8("Nº justificante declaración anterior"));
  txtNJust->installEventFilter(this);
  txtImpDeduc = new TnControl::txtNum(fraDecComp);
  txtImpDeduc->setObjectName("txtImpDeduc");
  txtImpDeduc->setDecimales(2);
  txtImpDeduc->setMaxLength(13);
  txtImpDeduc->setText("0,00");
  txtImpDeduc->setToolTip(QString::fromUtf8("Importe a deducir declaración anterior"));
  fd->addWidget(new QLabel(QString::fromUtf8("Nº just. decl. anterior"), fraDecComp), 0, 0);
  fd->addWidget(txtNJust, 0, 1);
  fd->addWidget(new QLabel("Importe a deducir", fraDecComp), 1, 0);
  fd->addWidget(txtImpDeduc, 1, 1);
  arriba->addWidget(fraDecComp, 1);
  v->addLayout(arriba);
  auto* g = new QGridLayout;
  txtExpeIni = new TnControl::txtNum(this);
  txtExpeIni->setObjectName("txtExpeIni");
  txtExpeIni->setToolTip(QString::fromUtf8("Número de Expediente inicial"));
  txtExpeFin = new TnControl::txtNum(this);
  txtExpeFin->setObjectName("txtExpeFin");
  txtExpeFin->setToolTip(QString::fromUtf8("Número de Expediente final"));
  txtFInicio = new TnControl::txtFec(this);
  txtFInicio->setObjectName("txtFInicio");
  txtFInicio->setToolTip("Fecha de inicio");
  txtFFin = new TnControl::txtFec(this);
  txtFFin->setObjectName("txtFFin");
  txtFFin->setToolTip("Fecha de fin");
  for (QWidget* w : {static_cast<QWidget*>(txtExpeIni), static_cast<QWidget*>(txtExpeFin),
                     static_cast<QWidget*>(txtFInicio), static_cast<QWidget*>(txtFFin)})
    w->installEventFilter(this);
  g->addWidget(new QLabel(QString::fromUtf8("Nº Exp. Ini ......."), this), 0, 0);
  g->addWidget(txtExpeIni, 0, 1);
  g->addWidget(new QLabel("Hasta ......", this), 0, 2);
  g->addWidget(txtExpeFin, 0, 3);
  g->addWidget(new QLabel("Fecha Inicial...", this), 1, 0);
  g->addWidget(txtFInicio, 1, 1);
  g->addWidget(new QLabel("Hasta .......", this), 1, 2);
  g->addWidget(txtFFin, 1, 3);
  cmdMarcar = new QPushButton(this);
  cmdMarcar->setObjectName("cmdMarcar");
  cmdMarcar->setCheckable(true);
  g->addWidget(cmdMarcar, 0, 4, 2, 1);
  v->addLayout(g);
  tdbgExp = new ui::grid::TnGrid(this);
  tdbgExp->setObjectName("tdbgExp");
  tdbgExp->setConexion(&MMain::ConexionBDEmpresa());
  tdbgExp->setToolTip("[Enter o Dbl Click] marcar o desmarcar el expediente.");
  tdbgExp->setColumnas({{"NExp", "NExp", 70},
                        {"Fecha", "Fecha", 80, {}, -1, {}, true, "dd/mm/yy"},
                        {"Nif", "NIF", 90},
                        {"Cliente", "Nombre", 220},
                        {"Matricula", "Matricula", 80},
                        {"nrc", "NRC", 150},
                        {"estado", "Estado", 80, {}, -1, {{"P", "Preparado"}, {"E", "Enviado"}}},
                        {"Marca", "Marc", 40}});
  v->addWidget(tdbgExp, 1);
  auto* r = new QHBoxLayout;
  r->addWidget(new QLabel(QString::fromUtf8("Ruta Present. telemática ......."), this));
  Txtrinter = new TnControl::txtLetras(this);
  Txtrinter->setObjectName("Txtrinter");
  Txtrinter->setMaxLength(60);
  Txtrinter->setToolTip(QString::fromUtf8("Ruta donde se guarda el modelo generado."));
  Txtrinter->installEventFilter(this);
  r->addWidget(Txtrinter, 1);
  cmdLupa = new QPushButton("...", this);
  cmdLupa->setObjectName("cmdLupa");
  r->addWidget(cmdLupa);
  v->addLayout(r);
  auto* b = new QHBoxLayout;
  lblMensa = new QLabel(this);
  lblMensa->setObjectName("lblMensa");
  b->addWidget(lblMensa, 1);
  cmdExportar = new QPushButton("&Aceptar", this);
  cmdExportar->setObjectName("cmdExportar");
  cmdExportar->setEnabled(false);
  cmdExportar->installEventFilter(this);
  cmdSalir = new QPushButton("&Salir", this);
  cmdSalir->setObjectName("cmdSalir");
  b->addWidget(cmdExportar);
  b->addWidget(cmdSalir);
  v->addLayout(b);
  resize(820, 560);

  connect(cmdMarcar, &QPushButton::clicked, this, &frmSop576::Marcar);
  connect(tdbgExp, &ui::grid::TnGrid::DobleClick, this, &frmSop576::CambiaMarca);
  connect(tdbgExp, &ui::grid::TnGrid::TeclaEnter, this, &frmSop576::CambiaMarca);
  connect(cmdExportar, &QPushButton::clicked, this, &frmSop576::Exportar);
  connect(cmdSalir, &QPushButton::clicked, this, &frmSop576::Salir);
  connect(cmdLupa, &QPushButton::clicked, this, [this] {
    const QString titulo = QString::fromUtf8("Ruta Presentación Telemática:");
    Txtrinter->setText(Mutilidades::EligeCarpeta(this, titulo));
    Txtrinter->setFocus();
  });
  Comun05::PintaFormulario(this, QStringLiteral("G"));
  Mutilidades::AlFondoAlDesactivar(this);

  // Load.
  const QString ruta = Ficini::LeerValorIni("Inifac", "RInter", FicheroIni());
  Txtrinter->setText(ruta.isEmpty() ? QStringLiteral("C:\\AEAT\\576") : ruta);
  Txtrinter->setFocusPolicy(ruta.isEmpty() ? Qt::StrongFocus : Qt::ClickFocus);
  txtFInicio->setValue(QDate::currentDate());
  txtFFin->setValue(QDate::currentDate());
  txtExpeIni->setText("1");
  txtExpeFin->setText("999999");
  const QString viejo = paths::local(QStringLiteral("c:\\Aeat\\Mod576"));
  if (QFileInfo(viejo).isFile()) QFile::remove(viejo);
  ponBoton();
}

frmSop576::~frmSop576() = default;

void frmSop576::ponBoton() {
  cmdMarcar->setChecked(logica_.boton != frmSop576Logica::Boton::Soltado);
  cmdMarcar->setText(frmSop576Logica::TextoBoton(logica_.boton));
}

frmSop576Logica::Criterios frmSop576::Criterios() const {
  frmSop576Logica::Criterios c;
  c.expIni = txtExpeIni->text().trimmed().toInt();
  c.expFin = txtExpeFin->text().trimmed().toInt();
  c.fIni = TnControl::txtFec::leeFecha(txtFInicio->text());
  c.fFin = TnControl::txtFec::leeFecha(txtFFin->text());
  return c;
}

int frmSop576::Tipo() const { return OptTipo[0]->isChecked() ? 0 : OptTipo[1]->isChecked() ? 1 : 2; }

bool frmSop576::CargaSeleccion() {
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
  tdbgExp->setParametros(frmSop576Logica::Valores(c));
  tdbgExp->Abrir(frmSop576Logica::SentenciaSeleccion());
  tdbgExp->setFocus();
  cmdExportar->setEnabled(tdbgExp->filas() > 0);
  if (NExp > 0) {
    if (cmdExportar->isEnabled()) {
      logica_.boton = frmSop576Logica::Boton::Pulsado;
      ponBoton();
      logica_.MarcaTodos(logica_.recordada, true);
      tdbgExp->Refrescar();
    } else {
      seam::message(QString::fromUtf8("No existen datos en la condición especificada."), 64);
      Salir();
    }
  }
  return true;
}

void frmSop576::Marcar() {
  logica_.boton = cmdMarcar->isChecked() ? frmSop576Logica::Boton::Pulsado : frmSop576Logica::Boton::Soltado;
  ponBoton();
  logica_.MarcaTodos(logica_.recordada, logica_.boton == frmSop576Logica::Boton::Pulsado);
  try {
    tdbgExp->Refrescar();
    tdbgExp->setFocus();
  } catch (const db::Error&) {
  }
}

void frmSop576::CambiaMarca() {
  if (tdbgExp->Row() < 0) return;
  const int nexp = tdbgExp->valor("NExp").toInt();
  logica_.CambiaMarca(nexp, tdbgExp->valor("Marca").toInt() != 0);
  tdbgExp->Refrescar();
  for (int i = 0; i < tdbgExp->filas(); ++i) {
    tdbgExp->setRow(i);
    if (tdbgExp->valor("NExp").toInt() == nexp) break;
  }
}

bool frmSop576::ValidaCarpeta() {
  if (Txtrinter->text().trimmed().isEmpty()) Txtrinter->setText(QStringLiteral("C:\\AEAT\\576"));
  return CompruebaCarpetaPresentacion(Txtrinter, true);
}

bool CompruebaCarpetaPresentacion(TnControl::txtLetras* caja, bool conPadres) {
  const QString texto = caja->text().trimmed();
  if (texto.isEmpty()) {
    seam::message(QString::fromUtf8("Indique la ruta de presentación telemática."), 64);
    caja->setFocus();
    return false;
  }
  const QString carpeta = paths::local(texto);
  if (QFileInfo(carpeta).isDir()) return true;
  if (seam::message(QString::fromUtf8("No existe el Directorio de presentación telemática.") + "\n" +
                        QString::fromUtf8("¿ Creamos el directorio ?"),
                    4 + 32 + 256) == seam::Yes) {
    if (conPadres ? QDir().mkpath(carpeta) : QDir().mkdir(carpeta)) return true;
    seam::message(QString::fromUtf8("No se puede crear el directorio ") + texto, 16);
  }
  caja->setFocus();
  return false;
}

void frmSop576::HabilitaComplementaria() {
  const bool iguales = txtExpeIni->text().trimmed() == txtExpeFin->text().trimmed();
  if (!iguales) {
    txtNJust->clear();
    txtImpDeduc->setText("0");
  }
  fraDecComp->setEnabled(iguales);
}

void frmSop576::Exportar() {
  const int tipo = Tipo();
  if (!ValidaCarpeta()) return;
  // An amount to deduct that is no amount is told, naming its box.
  if (!txtImpDeduc->ValidarSalida()) {
    txtImpDeduc->setFocus();
    return;
  }
  const auto c = Criterios();
  QString campo;
  const QString error = frmSop576Logica::ValidaCriterios(c, &campo);
  if (!error.isEmpty()) {
    seam::message(error, 64);
    (campo == "txtExpeIni" ? static_cast<QWidget*>(txtExpeIni) : txtFInicio)->setFocus();
    return;
  }
  const auto filas = logica_.AbreMarcados(c);
  if (filas.empty()) {
    seam::message("Imposible Cargar los datos ", 64);
    return;
  }
  QString mensaje;
  const double importe = txtImpDeduc->Value();
  Mod576::Ganchos().GeneraSoporte576(filas, mensaje, tipo, txtNJust->text(), importe,
                                     paths::local(Txtrinter->text().trimmed()));
  if (NExp <= 0) CargaSeleccion();
  else Salir();
}

void frmSop576::Salir() {
  Ficini::GrabarValorIni("inifac", "RInter", Txtrinter->text(), FicheroIni());
  close();
}

void frmSop576::Activa() {
  if (NExp < 1) return;
  txtExpeIni->setText(QString::number(NExp));
  txtExpeFin->setText(QString::number(NExp));
  txtFInicio->setValue(FecGes);
  txtFFin->setValue(FecGes);
  CargaSeleccion();
}

void frmSop576::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
}

void frmSop576::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  static bool dentro = false;
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !dentro) {
    dentro = true;
    Activa();
    dentro = false;
  }
}

bool frmSop576::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (auto* w = qobject_cast<QWidget*>(o)) {
      if (o == cmdExportar) lblMensa->setText(QString::fromUtf8("Generar Exportación."));
      else if (!w->toolTip().isEmpty()) lblMensa->setText(w->toolTip());
    }
  }
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return QDialog::eventFilter(o, e);
    if (o == txtExpeIni || o == txtExpeFin) {
      HabilitaComplementaria();
      CargaSeleccion();
      return true;
    }
    if (o == txtFInicio) {
      if (TnControl::txtFec::leeFecha(txtFInicio->text()).isValid()) CargaSeleccion();
      return true;
    }
    if (o == txtFFin) {
      CargaSeleccion();
      return true;
    }
    for (auto* op : OptTipo)
      if (o == op) {
        txtExpeIni->setFocus();
        return true;
      }
    if (o == txtNJust) {
      txtImpDeduc->setEnabled(!txtNJust->text().isEmpty());
      return true;
    }
    if (o == Txtrinter) {
      ValidaCarpeta();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmSop576::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QDialog::keyPressEvent(e);
}

frmSop576* frmSop576::Abre(int nexp, const QDate& fecha) {
  static QPointer<frmSop576> ventana;
  const bool nueva = !ventana;
  if (nueva) {
    ventana = new frmSop576(nullptr);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
  }
  ventana->NExp = nexp;
  ventana->FecGes = fecha;
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
  return ventana;
}

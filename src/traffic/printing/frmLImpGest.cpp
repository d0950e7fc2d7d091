#include "traffic/printing/frmLImpGest.h"

#include "collections/Formatrec.h"
#include "collections/Frmeditor.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "ini/Ficini.h"
#include "invoicing/tools/ModPdf.h"
#include "parties/Consultas.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "traffic/printing/ConsultasGestion.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
const char* const kCian = "background-color: rgb(192, 255, 255);";
const char* const kBlanco = "background-color: white;";
const QString kVentana = QStringLiteral("frmLImpGest");

QPointer<frmLImpGest>& instancia() {
  static QPointer<frmLImpGest> v;
  return v;
}

// The key of a code's remembered template: the window's name from its fourth
// letter and the code.
QString clavePlantilla(int codigo) { return kVentana.mid(3) + QString::number(codigo); }

QString ajuste(const QString& seccion, const QString& clave) {
  return Ficini::LeerValorIni(seccion, clave, Configuracion::ZerorivuIni);
}
void grabaAjuste(const QString& seccion, const QString& clave, const QString& valor) {
  Ficini::GrabarValorIni(seccion, clave, valor, Configuracion::ZerorivuIni);
}

void informa(const QString& texto) { ModMsgBox::MuestraMensaje(texto, 64); }

TnControl::txtLetras* campo(QWidget* padre, const char* nombre, int largo) {
  auto* t = new TnControl::txtLetras(padre);
  t->setObjectName(nombre);
  t->setMaxLength(largo);
  return t;
}

TnControl::TnBoton* boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* b = new TnControl::TnBoton(padre);
  b->setObjectName(nombre);
  b->setText(u(texto));
  b->setAutoDefault(false);
  return b;
}

struct Modelo {
  int indice;
  const char* titulo;
  int codigo;
};
// The models of each kind, their captions and document codes.
const std::vector<Modelo> kModelos[6] = {
    {},
    {{0, "Modelo 620", 0},
     {1, "Solicitud de Transmisión", 1},
     {2, "Notificación de Transmisión", 2},
     {3, "Contrato Compra-Venta", 3},
     {4, "Registros", 17},
     {5, "Otros", 12}},
    {{0, "Solicitud de Duplicado", 10}, {1, "Solicitud de Prorroga", 11}, {2, "Registros", 19}},
    {{0, "Solicitud de Matriculación", 5},
     {2, "Modelo 06", 7},
     {3, "Declaración-Liquidación I.V.T.M.", 8},
     {4, "Registros", 18},
     {5, "Otros ", 13}},
    {{0, "Solicitud de baja del Vehículo", 4}, {1, "Registros", 20}, {2, "Contrato Compra-Venta", 23}},
    {{0, "Clientes", 14},
     {1, "Matriculas", 15},
     {2, "Clientes y Matriculas", 16},
     {3, "Clientes y Clientes ", 21},
     {4, "Clientes y Matriculas por Expediente", 22}},
};
const char* const kGrupos[6] = {"", "optModTrans", "optModDup", "optModMat", "optModBaja", "optOtros"};
const char* const kTipos[6] = {"", "&TRANSFERENCIA", "&DUPLICADO Y PRORROGA", "&MATRICULACION", "&BAJA", "&Otros"};

bool esEnter(int k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

}  // namespace

frmLImpGest::frmLImpGest(QWidget* parent) : QDialog(parent) {
  setObjectName(kVentana);
  setWindowTitle(u("Impresión de Documentos"));
  auto* v = new QVBoxLayout(this);
  auto* cabecera = new QLabel(u("Impresión de documentos"), this);
  cabecera->setObjectName("Lblcabe");
  cabecera->setStyleSheet("font-weight: bold;");
  v->addWidget(cabecera);

  auto* medio = new QHBoxLayout;
  auto* tipos = new QGroupBox(u(" Elija el tipo de Gestión a Imprimir "), this);
  tipos->setObjectName("fraTipoDoc");
  auto* vt = new QVBoxLayout(tipos);
  for (int i = 1; i <= 5; ++i) {
    auto* o = new QRadioButton(u(kTipos[i]), tipos);
    o->setObjectName(QString("optTipoTrans_%1").arg(i));
    o->installEventFilter(this);
    connect(o, &QRadioButton::clicked, this, [this, i] { SeleccionaTipo(i); });
    optTipoTrans[i] = o;
    vt->addWidget(o);
  }
  medio->addWidget(tipos);
  for (int k = 1; k <= 5; ++k) {
    auto* g = new QGroupBox(u(" Elija el Modelo a Imprimir  "), this);
    g->setObjectName(QString("fraModelos_%1").arg(k));
    auto* vm = new QVBoxLayout(g);
    for (const Modelo& m : kModelos[k]) {
      auto* o = new QRadioButton(u(m.titulo), g);
      o->setObjectName(QString("%1_%2").arg(QString::fromLatin1(kGrupos[k])).arg(m.indice));
      o->setProperty("Tag", m.codigo);
      o->installEventFilter(this);
      const int indice = m.indice;
      connect(o, &QRadioButton::clicked, this, [this, k, indice] { SeleccionaModelo(k, indice); });
      Modelos[k][m.indice] = o;
      vm->addWidget(o);
    }
    vm->addStretch();
    fraModelos[k] = g;
    medio->addWidget(g);
    g->setVisible(k == 1);
  }
  v->addLayout(medio);

  auto* rango = new QGridLayout;
  lblIni = new QLabel(u("Nº Expediente Inicial....."), this);
  lblIni->setObjectName("lblIni");
  lblFin = new QLabel(u("Nº Expediente Final........."), this);
  lblFin->setObjectName("lblFin");
  txtExpeIni = campo(this, "txtExpeIni", 8);
  txtExpeFin = campo(this, "txtExpeFin", 8);
  txtMatIni = campo(this, "txtMatIni", 10);
  for (auto* t : {txtExpeIni, txtExpeFin}) {
    t->setText("0");
    t->setTeclaenter(false);
  }
  txtMatIni->setTeclaenter(false);
  rango->addWidget(lblIni, 0, 0);
  rango->addWidget(txtExpeIni, 0, 1);
  rango->addWidget(lblFin, 1, 0);
  rango->addWidget(txtExpeFin, 1, 1);
  rango->addWidget(txtMatIni, 1, 2);
  txtMatIni->hide();
  auto* carpeta = new QLabel(u("Carpeta Plantillas ....."), this);
  carpeta->setObjectName("Label1_0");
  txtRPlan = campo(this, "txtRPlan", 255);
  txtRPlan->setTipotexto(0);
  txtRPlan->setTeclaenter(false);
  txtRPlan->setLupa(true);
  txtRPlan->setTextoayuda(u("Carpeta de Informes del Programa"));
  txtRPlan->setToolTip(u("Carpeta de Informes del Programa"));
  rango->addWidget(carpeta, 2, 0);
  rango->addWidget(txtRPlan, 2, 1, 1, 2);
  v->addLayout(rango);

  auto* plantillas = new QGridLayout;
  txtPlantilla = campo(this, "txtPlantilla", 255);
  txtPlantilla->setTipotexto(0);
  txtPlantilla->setReadOnly(true);
  txtPlantilla->setFocusPolicy(Qt::ClickFocus);
  archPlan = new QListWidget(this);
  archPlan->setObjectName("archPlan");
  archPlan->setMinimumHeight(110);
  archPlan->installEventFilter(this);
  cmdAbrEditor = boton(this, "cmdAbrEditor", "Abrir &Editor");
  cmdAbrEditor->setFocusPolicy(Qt::ClickFocus);
  plantillas->addWidget(txtPlantilla, 0, 0, 1, 2);
  plantillas->addWidget(archPlan, 1, 0);
  plantillas->addWidget(cmdAbrEditor, 1, 1, Qt::AlignTop);
  v->addLayout(plantillas);

  auto* b = new QHBoxLayout;
  Cmdaceptar = boton(this, "Cmdaceptar", "&V. Previa");
  cmdImpre = boton(this, "cmdImpre", "&Imprimir");
  Cmdsalir = boton(this, "Cmdsalir", "&Salir");
  b->addStretch();
  for (auto* x : {Cmdaceptar, cmdImpre, Cmdsalir}) b->addWidget(x);
  v->addLayout(b);

  for (auto* t : {txtExpeIni, txtExpeFin, txtMatIni, txtRPlan}) t->installEventFilter(this);
  connect(txtRPlan, &TnControl::txtLetras::LupaClick, this, [this] {
    txtRPlan->setText(Mutilidades::EligeCarpeta(this, u("Directorio Dudereación:")));
    txtRPlan->setFocus();
  });
  connect(txtPlantilla, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!cargando_) grabaAjuste(Configuracion::Seccion::Plantillas, kVentana, t);
  });
  connect(archPlan, &QListWidget::itemDoubleClicked, this, [this] { TomaEntrada(); });
  connect(cmdAbrEditor, &QPushButton::clicked, this, [this] { AbreEditor(); });
  connect(Cmdaceptar, &QPushButton::clicked, this, [this] { VistaPrevia(); });
  connect(cmdImpre, &QPushButton::clicked, this, [this] { Imprimir(); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::close);

  // Load: the folder remembered (else the program's), the last template
  // shown, kind 1 and "Modelo 620".
  ComunF12::AplicaEstiloFormulario(this);
  ComunF12::CentraFormularioMDI(this);
  Mutilidades::AlFondoAlDesactivar(this, [this] { return !editorAbierto_; });
  ModPdf::TeclaAyuda(this);
  QString ruta = ajuste(Configuracion::Seccion::RutaPlan, kVentana);
  if (ruta.isEmpty()) ruta = MMain::RutaPrograma;
  txtRPlan->setText(ruta);
  // The folder is read whole, wherever the program stands.
  ui::AnchoParaTexto(txtRPlan, ruta);
  MuestraCarpeta(ruta);
  const QSettings registro(QSettings::NativeFormat, QSettings::UserScope, "Morvan", "Zerorivu");
  txtPlantilla->setText(registro.value(Configuracion::Seccion::Plantillas + "/" + kVentana).toString());
  txtPlantilla->setText(ajuste(Configuracion::Seccion::Plantillas, kVentana));
  optTipoTrans[1]->setChecked(true);
  Modelos[1][0]->setChecked(true);
  cargando_ = false;
}

void frmLImpGest::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (primeraActivacion_) {
    primeraActivacion_ = false;
    optTipoTrans[1]->setFocus();
  }
}

void frmLImpGest::closeEvent(QCloseEvent* e) {
  grabaAjuste(Configuracion::Seccion::RutaPlan, kVentana, txtRPlan->text());
  QDialog::closeEvent(e);
}

void frmLImpGest::keyPressEvent(QKeyEvent* e) {
  // Esc leaves when the key is let go (keyReleaseEvent).
  if (e->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(e);
}

void frmLImpGest::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

QRadioButton* frmLImpGest::ModeloActual() const {
  if (TipoGestion < 1 || TipoGestion > 5) return nullptr;
  const auto it = Modelos[TipoGestion].find(IndiceModelo);
  return it == Modelos[TipoGestion].end() ? nullptr : it->second;
}

int frmLImpGest::CodigoActual() const {
  QRadioButton* o = ModeloActual();
  return o ? o->property("Tag").toInt() : 0;
}

void frmLImpGest::EnfocaModelo() {
  if (QRadioButton* o = ModeloActual()) o->setFocus();
}

void frmLImpGest::SeleccionaTipo(int i) {
  if (i < 1 || i > 5) return;
  for (int k = 1; k <= 5; ++k) fraModelos[k]->setVisible(k == i);
  optTipoTrans[i]->setChecked(true);
  lblIni->setText(u("Nº Expediente Inicial........"));
  lblFin->setText(u("Nº Expediente Final.........."));
  if (i == 5) {
    lblIni->setText(u("Cliente Inicial................."));
    lblFin->setText(u("Cliente Final..................."));
  }
  // Always the kind's first model, even when another was selected.
  Modelos[i][0]->setChecked(true);
  TipoGestion = i;
  SeleccionaModelo(i, 0);
}

void frmLImpGest::SeleccionaModelo(int tipo, int indice) {
  const auto it = Modelos[tipo].find(indice);
  if (it == Modelos[tipo].end()) return;
  TipoGestion = tipo;
  it->second->setChecked(true);
  if (tipo == 5) {
    const bool matricula = indice == 1 || indice == 2;
    txtMatIni->setVisible(matricula);
    lblIni->setVisible(indice != 1);
    txtExpeIni->setVisible(indice != 1);
    txtExpeFin->setVisible(!matricula);
    lblFin->setVisible(true);
    switch (indice) {
      case 0:
        lblIni->setText(u("Cliente Inicial..................."));
        lblFin->setText(u("Cliente Final....................."));
        break;
      case 1: lblFin->setText(u("Matrícula................")); break;
      case 2:
        lblIni->setText(u("Cliente...................."));
        lblFin->setText(u("Matrícula................."));
        break;
      case 3:
        lblIni->setText(u("Campo Cliente....................."));
        lblFin->setText(u("Campo Cliente 2..................."));
        break;
      case 4:
        lblIni->setText(u("Nº Expediente Inicial.........."));
        lblFin->setText(u("Nº Expediente Final............"));
        break;
    }
  }
  // The visible effect of a model click: the template remembered for its
  // code is selected.
  RecuperaPlantilla(it->second->property("Tag").toInt());
  IndiceModelo = indice;
}

void frmLImpGest::MuestraCarpeta(const QString& carpeta) {
  archPlan->clear();
  if (carpeta.trimmed().isEmpty()) return;
  const QDir d(paths::local(carpeta));
  QStringList nombres;
  static const QRegularExpression patron(QStringLiteral("\\.(pla|tnf)$"), QRegularExpression::CaseInsensitiveOption);
  for (const QString& f : d.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
    if (patron.match(f).hasMatch()) nombres << f;
  archPlan->addItems(nombres);
}

void frmLImpGest::RecuperaPlantilla(int codigo) {
  const QString guardada = ajuste(Configuracion::Seccion::Plantillas, clavePlantilla(codigo)).trimmed();
  if (guardada.isEmpty()) return;
  for (int i = 0; i < archPlan->count(); ++i)
    if (archPlan->item(i)->text().trimmed().compare(guardada, Qt::CaseInsensitive) == 0) {
      txtPlantilla->setText(guardada);
      archPlan->setCurrentRow(i);
      return;
    }
}

void frmLImpGest::GuardaPlantilla(int tipo, const QString& plantilla) {
  int codigo = 0;
  if (tipo >= 1 && tipo <= 5) {
    const auto it = Modelos[tipo].find(IndiceModelo);
    if (it != Modelos[tipo].end()) codigo = it->second->property("Tag").toInt();
  }
  grabaAjuste(Configuracion::Seccion::Plantillas, clavePlantilla(codigo), plantilla);
}

db::RecordsetPtr frmLImpGest::ConsultaDocumento(int codigo, std::int32_t desde, std::int32_t hasta,
                                                const QString& matricula) {
  RecuperaPlantilla(codigo);
  const auto consulta = ConsultasGestion::De(codigo, desde, hasta, matricula);
  if (!consulta) return nullptr;
  const QString sql = consulta->sql(MMain::ConexionBDEmpresa());
  try {
    return MMain::ConexionBDEmpresa().query(sql, consulta->valores);
  } catch (const db::Error& e) {
    // A statement the server refuses is shown, and the action stops.
    ModSQL::MuestraErrorSentencia(e, sql);
    return nullptr;
  }
}

bool frmLImpGest::Rango(std::int32_t& desde, std::int32_t& hasta) {
  for (TnControl::txtLetras* t : {txtExpeIni, txtExpeFin}) {
    bool ok = false;
    const QString texto = t->text().trimmed();
    const qlonglong n = texto.isEmpty() ? 0 : texto.toLongLong(&ok);
    if (!texto.isEmpty() && (!ok || n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())) {
      informa(u("El rango debe ser un número entero"));
      if (t->isVisible()) t->setFocus();
      return false;
    }
    (t == txtExpeIni ? desde : hasta) = std::int32_t(n);
  }
  return true;
}

void frmLImpGest::VistaPrevia() {
  const int codigo = CodigoActual();
  if (txtPlantilla->text().trimmed().isEmpty()) {
    informa(u("Debe elegir un modelo de plantilla"));
    return;
  }
  GuardaPlantilla(TipoGestion, txtPlantilla->text());
  std::int32_t desde = 0, hasta = 0;
  if (!Rango(desde, hasta)) return;
  db::RecordsetPtr rs = ConsultaDocumento(codigo, desde, hasta, txtMatIni->text());
  if (!rs) return;
  if (rs->eof()) {
    rs.reset();
    informa(u("No existen datos en la condición especificada"));
    if (TipoGestion == 5 && codigo == 15)
      txtMatIni->setFocus();
    else
      txtExpeIni->setFocus();
    return;
  }
  Formatrec::SacaPlantilla(*rs, txtRPlan->text(), txtPlantilla->text(), true,
                           Formatrec::ReglaMarcador::VistaConMarcador);
  rs.reset();
  EnfocaModelo();
}

void frmLImpGest::Imprimir() {
  const int codigo = CodigoActual();
  std::int32_t desde = 0, hasta = 0;
  if (!Rango(desde, hasta)) return;
  // The template shown is the one printed: remembered for the code as the
  // preview does, so that the query's recall of the code's template does
  // not put another in its place.
  if (!txtPlantilla->text().trimmed().isEmpty()) GuardaPlantilla(TipoGestion, txtPlantilla->text());
  // The plate chosen is printed, as it is previewed.
  db::RecordsetPtr rs = ConsultaDocumento(codigo, desde, hasta, txtMatIni->text());
  if (!rs) return;
  Formatrec::SacaPlantilla(*rs, txtRPlan->text(), txtPlantilla->text(), false,
                           Formatrec::ReglaMarcador::VistaConMarcador);
  rs.reset();
  EnfocaModelo();
}

QString frmLImpGest::FicheroEditor() const {
  if (archPlan->count() == 0) return {};
  QListWidgetItem* it = archPlan->currentItem();
  const QString nombre = it && it->isSelected() ? it->text() : txtPlantilla->text();
  return txtRPlan->text() + "\\" + nombre;
}

void frmLImpGest::AbreEditor() {
  Frmeditor editor(this);
  editor.Apli = QStringLiteral("F");
  const QString fichero = FicheroEditor();
  if (!fichero.isEmpty()) editor.CargaFichero(paths::local(fichero));
  // The code's columns, without rows, are the fields offered.
  if (db::RecordsetPtr rs = ConsultaDocumento(CodigoActual(), 0, 0, QStringLiteral("0"))) editor.CargaCampos(*rs);
  editorAbierto_ = true;
  editor.exec();
  editorAbierto_ = false;
  MuestraCarpeta(txtRPlan->text());
}

void frmLImpGest::TomaEntrada() {
  if (QListWidgetItem* it = archPlan->currentItem()) txtPlantilla->setText(it->text());
}

bool frmLImpGest::ValidaCampoRango(int numero) {
  TnControl::txtLetras* f = numero == 1 ? txtExpeIni : numero == 2 ? txtExpeFin : txtMatIni;
  const bool general = TipoGestion == 5 && IndiceModelo == 4;
  if (numero == 3 && TipoGestion != 5) return true;
  if (numero == 3 && general) return true;
  QString texto = f->text(), r;
  bool cliente = false;
  if (TipoGestion >= 1 && TipoGestion <= 4) {
    r = ComunF::EligeExpediente(texto, f, TipoGestion);
  } else if (general) {
    r = EligeExpedienteGeneral(texto, f);
  } else if (numero == 3) {
    r = ComunF::EligeMatricula(f, false);
  } else {
    r = ComunF::EligeCliente(texto, f, false, {}, {}, false, {});
    cliente = true;
  }
  f->setText(r);
  if (r.isEmpty() || (cliente && r == QLatin1String("-1"))) {
    f->setText(numero == 3 ? QString() : QStringLiteral("0"));
    f->setFocus();
    return false;
  }
  return true;
}

QString frmLImpGest::EligeExpedienteGeneral(QString& texto, QObject* control) {
  const QString t = texto.trimmed();
  QString sql =
      "SELECT expedien.Exp_num AS Expediente, expedien.Exp_des AS Gestion, expedien.Exp_ref AS Matricula, "
      "expedien.Exp_cli AS CodCli, clientes.Cli_Nom AS Cliente, expedien.Exp_ini AS Fecha "
      "FROM expedien INNER JOIN clientes ON expedien.Exp_cli = clientes.Cli_cod";
  if (!t.isEmpty() && t != QLatin1String("0")) {
    if (ElegirCodigos::EsNumerico(t)) {
      texto = ElegirCodigos::ParteEntera(t);
      return texto;
    }
    // The text is a value: its "%" and "_" stand for themselves.
    sql += " WHERE expedien.Exp_des LIKE " + db::quote(parties::PatronLiteral(t) + "%") + parties::kEscape;
  }
  // The list writes the row chosen into the field; nothing chosen leaves it empty.
  if (control) control->setProperty("Text", QString());
  FElegir f(this);
  f.sSql = sql;
  f.CString = MMain::ConexionEmpresa;
  f.cControl = control;
  f.Orden = 1;
  f.malinea = QStringLiteral("D,I,I,D,I,D");
  f.Mostrar();
  const QVariant valor = control ? control->property("Text") : QVariant();
  texto = valor.isValid() ? valor.toString() : QString();
  return texto;
}

bool frmLImpGest::ExisteCarpetaPlantillas(bool omitir) {
  if (omitir) return true;
  const QString carpeta = txtRPlan->text().trimmed();
  if (!carpeta.isEmpty() && QDir(paths::local(carpeta)).exists()) return true;
  ModMsgBox::MuestraMensaje(u(" No existe el Directorio de Plantillas"), 16);
  return false;
}

bool frmLImpGest::EnterCarpeta() {
  if (ExisteCarpetaPlantillas(false)) {
    MuestraCarpeta(txtRPlan->text());
    return true;
  }
  txtRPlan->setText(MMain::RutaPrograma);
  MuestraCarpeta(MMain::RutaPrograma);
  txtRPlan->setFocus();
  return false;
}

bool frmLImpGest::eventFilter(QObject* o, QEvent* e) {
  const bool pulsada = e->type() == QEvent::KeyPress;
  const int k = pulsada || e->type() == QEvent::KeyRelease ? static_cast<QKeyEvent*>(e)->key() : 0;
  auto* opcion = qobject_cast<QRadioButton*>(o);
  if (opcion) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
      QFont f = opcion->font();
      f.setItalic(e->type() == QEvent::FocusIn);
      opcion->setFont(f);
    } else if (pulsada && esEnter(k)) {
      focusNextChild();
      return true;
    } else if (e->type() == QEvent::KeyRelease && k == Qt::Key_PageDown && !optTipoTrans.empty() &&
               std::find(optTipoTrans.begin(), optTipoTrans.end(), opcion) == optTipoTrans.end()) {
      optTipoTrans[TipoGestion]->setFocus();
      return true;
    }
    return QDialog::eventFilter(o, e);
  }
  if (o == archPlan) {
    if (e->type() == QEvent::FocusIn) {
      archPlan->setStyleSheet(kCian);
      if (archPlan->selectedItems().isEmpty() && archPlan->count() > 0) archPlan->setCurrentRow(0);
    } else if (e->type() == QEvent::FocusOut) {
      archPlan->setStyleSheet(kBlanco);
    } else if (pulsada && esEnter(k)) {
      TomaEntrada();
      focusNextChild();
      return true;
    }
    return QDialog::eventFilter(o, e);
  }
  if (!pulsada) return QDialog::eventFilter(o, e);
  if (o == txtExpeIni || o == txtExpeFin) {
    if (esEnter(k)) {
      const bool inicio = o == txtExpeIni;
      if (ValidaCampoRango(inicio ? 1 : 2)) {
        if (inicio) txtExpeFin->setText(txtExpeIni->text());
        focusNextChild();
      }
      return true;
    }
    if (k == Qt::Key_PageDown) {
      focusPreviousChild();
      return true;
    }
  } else if (o == txtMatIni && esEnter(k)) {
    if (ValidaCampoRango(3)) focusNextChild();
    return true;
  } else if (o == txtRPlan) {
    if (esEnter(k)) {
      if (EnterCarpeta()) focusNextChild();
      return true;
    }
    if (k == Qt::Key_F3) {
      txtRPlan->setText(QStringLiteral("C:\\TORNALW\\TNFAC"));
      txtRPlan->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

frmLImpGest* frmLImpGest::Abre() { return Mutilidades::VentanaUnica(instancia(), nullptr); }

frmLImpGest* frmLImpGest::Instancia() { return instancia(); }

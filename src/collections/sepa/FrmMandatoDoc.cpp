#include "collections/sepa/FrmMandatoDoc.h"

#include "foundation/Estado.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/grid/TnGrid.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace collections {

FrmMandatoDoc::FrmMandatoDoc(QWidget* parent) : QWidget(parent) {
  setObjectName("FrmMandatoDoc");
  setWindowTitle(QStringLiteral("Generación de mandatos (SEPA)"));
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel(QStringLiteral("Especificación de los rangos de envío de los mandatos"), this);
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  titulo->setFont(f);
  v->addWidget(titulo);

  const auto combo = [this](const char* nombre, const QStringList& items) {
    auto* c = new QComboBox(this);
    c->setObjectName(nombre);
    c->addItems(items);
    return c;
  };
  const auto check = [this](const char* nombre, const QString& texto) {
    auto* c = new QCheckBox(texto, this);
    c->setObjectName(nombre);
    return c;
  };
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Mostrar......"), this), 0, 0);
  mostrar_ = combo("cmbMostrar", {QStringLiteral("Clientes pendientes de enviar mandato"),
                                  QStringLiteral("Clientes con mandato enviado"), QStringLiteral("Todos los clientes")});
  g->addWidget(mostrar_, 0, 1);
  mail_ = check("ChkMail", QStringLiteral("Ver sólo los clientes con correo electrónico"));
  g->addWidget(mail_, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("Modo de envío "), this), 1, 0);
  env_ = combo("CmbEnv", {QStringLiteral("Impresión"), QStringLiteral("Exportación a Pdf"),
                          QStringLiteral("Envío por correo electrónico")});
  g->addWidget(env_, 1, 1);
  recal_ = check("ChkRecal", QStringLiteral("Generar una nueva referencia"));
  g->addWidget(recal_, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Formato del mandato"), this), 2, 0);
  for_ = combo("CmbFor", {QStringLiteral("B2B (empresas/autónomos)"), QStringLiteral("Básico ( consumidores )")});
  g->addWidget(for_, 2, 1);
  actDir_ = check("chkActDirRef", QStringLiteral("Actualizar dirección en la referencia"));
  g->addWidget(actDir_, 2, 2);
  v->addLayout(g);

  fraPdf_ = new QGroupBox(QStringLiteral("Exportación"), this);
  fraPdf_->setObjectName("FraPdf");
  auto* gp = new QGridLayout(fraPdf_);
  gp->addWidget(new QLabel(QStringLiteral("Modo salida ................."), fraPdf_), 0, 0);
  tipSal_ = new QComboBox(fraPdf_);
  tipSal_->setObjectName("cmbTipSal");
  tipSal_->addItems({QStringLiteral("Todos los mandatos en un documento"),
                     QStringLiteral("Cada mandato en un documento")});
  tipSal_->setCurrentIndex(-1);
  gp->addWidget(tipSal_, 0, 1, 1, 2);
  gp->addWidget(new QLabel(QStringLiteral("Carpeta exportación ...."), fraPdf_), 1, 0);
  ruta_ = new QLineEdit(fraPdf_);
  ruta_->setObjectName("txtRutafic");
  ruta_->setToolTip(QStringLiteral("Ruta donde se guardarán los informes."));
  gp->addWidget(ruta_, 1, 1);
  auto* examinar = new QToolButton(fraPdf_);
  examinar->setObjectName("cmdRutafic");
  examinar->setText(QStringLiteral("…"));
  gp->addWidget(examinar, 1, 2);
  v->addWidget(fraPdf_);

  fraCorreo_ = new QGroupBox(QStringLiteral("Mensaje de correo"), this);
  fraCorreo_->setObjectName("FraCorreo");
  auto* gc = new QGridLayout(fraCorreo_);
  gc->addWidget(new QLabel(QStringLiteral("Asunto .............."), fraCorreo_), 0, 0);
  asunto_ = new QLineEdit(fraCorreo_);
  asunto_->setObjectName("TxtAsunMail");
  asunto_->setToolTip(QStringLiteral("Asunto del mensaje"));
  gc->addWidget(asunto_, 0, 1);
  gc->addWidget(new QLabel(QStringLiteral("Contenido del mensaje ............."), fraCorreo_), 1, 0, Qt::AlignTop);
  contenido_ = new QTextEdit(fraCorreo_);
  contenido_->setObjectName("TxtConteMail");
  contenido_->setAcceptRichText(false);
  contenido_->setMaximumHeight(90);
  gc->addWidget(contenido_, 1, 1);
  v->addWidget(fraCorreo_);

  v->addWidget(new QLabel(QStringLiteral("Doble click marcar cliente seleccionado"), this));
  grid_ = new ui::grid::TnGrid(this);
  grid_->setObjectName("GDat");
  grid_->setFilterBar(false);
  grid_->setColumnas({{"sel", QStringLiteral("Sel"), 40, Qt::AlignCenter},
                      {"cli_cod", QStringLiteral("Cliente"), 70},
                      {"Nombre", QStringLiteral("Nombre"), 260},
                      {"dir_email", QStringLiteral("E-mail"), 200},
                      {"Gen", QStringLiteral("Gen"), 40, Qt::AlignCenter},
                      {"fecha", QStringLiteral("Fecha envío"), 90, {}, -1, {}, true, QStringLiteral("dd/mm/yyyy")}});
  grid_->setMinimumHeight(220);
  v->addWidget(grid_, 1);
  v->addWidget(new QLabel(QStringLiteral("Sólo se seleccionaran los clientes que tengan cubierto el Iban y el Bic"), this));

  panel_ = new QFrame(this);
  panel_->setObjectName("picMensa");
  auto* pl = new QHBoxLayout(panel_);
  prog_ = new QLabel(panel_);
  prog_->setObjectName("LblProg");
  pl->addWidget(prog_);
  panel_->hide();
  v->addWidget(panel_);

  auto* b = new QHBoxLayout;
  const auto boton = [this, b](const char* nombre, const QString& texto) {
    auto* p = new QPushButton(texto, this);
    p->setObjectName(nombre);
    b->addWidget(p);
    return p;
  };
  auto* marca = boton("CmdMarca", QStringLiteral("Marcar todos"));
  desmarca_ = boton("CmdDesmar", QStringLiteral("Desmarcar todos"));
  auto* listar = boton("cmdImprimir", QStringLiteral("Listar"));
  auto* refs = boton("cmdImpRef", QStringLiteral("Listar Referencias Mandatos"));
  b->addStretch();
  auto* acep = boton("CmdAcep", QStringLiteral("Aceptar"));
  auto* sal = boton("Cmdsal", QStringLiteral("Cancelar"));
  v->addLayout(b);

  connect(marca, &QPushButton::clicked, this, [this] { Marcar(0); });
  connect(desmarca_, &QPushButton::clicked, this, [this] { Desmarcar(0); });
  connect(listar, &QPushButton::clicked, this, [this] { Listar(); });
  connect(refs, &QPushButton::clicked, this, &FrmMandatoDoc::ListarReferencias);
  connect(acep, &QPushButton::clicked, this, &FrmMandatoDoc::Aceptar);
  connect(sal, &QPushButton::clicked, this, &QWidget::close);
  connect(grid_, &ui::grid::TnGrid::DobleClick, this, &FrmMandatoDoc::CambiaMarcaFilaActual);
  connect(mostrar_, &QComboBox::currentIndexChanged, this, [this] { cambiaVista(); });
  connect(mail_, &QCheckBox::toggled, this, [this] { cambiaVista(); });
  connect(env_, &QComboBox::currentIndexChanged, this, [this] { cambiaModo(); });
  connect(examinar, &QToolButton::clicked, this, [this] {
    ruta_->setText(Mutilidades::EligeCarpeta(this, QStringLiteral("Carpeta de exportación")));
    ruta_->setFocus();
  });
  l_.Progreso = [this](const QString& t) { progreso(t); };
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
}

QComboBox* FrmMandatoDoc::Combo(const QString& nombre) const { return findChild<QComboBox*>(nombre); }
QCheckBox* FrmMandatoDoc::Check(const QString& nombre) const { return findChild<QCheckBox*>(nombre); }

void FrmMandatoDoc::Carga() {
  cargando_ = true;
  l_.CodigoCliente = CodigoCliente;
  FrmMandatoDocLogica::CreaTablaMandatoDoc();
  l_.CargaDatosEmpresa();
  Desactiva = true;
  env_->setCurrentIndex(0);
  cambiaModo();
  for_->setCurrentIndex(1);
  mostrar_->setCurrentIndex(0);
  cargando_ = false;
  cambiaVista();
  if (CodigoCliente != 0) {
    // One client: the view is fixed and the client marked at once.
    mostrar_->setEnabled(false);
    mail_->setEnabled(false);
    desmarca_->setEnabled(false);
    Marcar(0);
  }
}

void FrmMandatoDoc::tomaControles() {
  l_.Mostrar = mostrar_->currentIndex();
  l_.SoloMail = mail_->isChecked();
  l_.ModoEnvio = env_->currentIndex();
  l_.Formato = for_->currentIndex();
  l_.NuevaReferencia = recal_->isChecked();
  l_.ActualizaDireccion = actDir_->isChecked();
  l_.TipoSalida = tipSal_->currentIndex();
  l_.Carpeta = ruta_->text();
  l_.Asunto = asunto_->text();
  l_.Contenido = contenido_->toPlainText();
}

void FrmMandatoDoc::CargaGrid() {
  tomaControles();
  QList<QVariant> p;
  const QString sql = l_.SentenciaGrid(p);
  grid_->setConexion(&MMain::ConexionBDEmpresa());
  grid_->setParametros(p);
  grid_->Abrir(sql);
}

void FrmMandatoDoc::cambiaVista() {
  if (cargando_) return;
  l_.DesmarcaClientes(0);
  CargaGrid();
}

void FrmMandatoDoc::cambiaModo() {
  tomaControles();
  l_.CambiaModoEnvio();
  ruta_->setText(l_.Carpeta);
  if (l_.TipoSalida >= 0) tipSal_->setCurrentIndex(l_.TipoSalida);
  fraPdf_->setVisible(l_.MarcoExportacion());
  fraCorreo_->setVisible(l_.MarcoCorreo());
  if (l_.MarcoExportacion()) ruta_->setFocus();
  if (l_.MarcoCorreo()) asunto_->setFocus();
}

void FrmMandatoDoc::progreso(const QString& texto) {
  panel_->setVisible(!texto.isEmpty());
  prog_->setText(texto);
  ui::RepintaProgreso(this);
}

void FrmMandatoDoc::Marcar(std::int32_t codCli) {
  tomaControles();
  l_.MarcaClientes(codCli);
  const int fila = grid_->Row();
  CargaGrid();
  if (codCli != 0 && fila >= 0) grid_->setRow(fila);
  grid_->setFocus();
}

void FrmMandatoDoc::Desmarcar(std::int32_t codCli) {
  l_.DesmarcaClientes(codCli);
  const int fila = grid_->Row();
  CargaGrid();
  if (codCli != 0 && fila >= 0) grid_->setRow(fila);
  if (grid_->isVisible()) grid_->setFocus();
}

void FrmMandatoDoc::CambiaMarcaFilaActual() {
  if (grid_->Row() < 0) return;
  const std::int32_t cod = grid_->valor(QStringLiteral("cli_cod")).toInt();
  if (grid_->valor(QStringLiteral("sel")).toInt() == 0) Marcar(cod);
  else Desmarcar(cod);
}

void FrmMandatoDoc::Aceptar() {
  tomaControles();
  FrmMandatoDocLogica::Foco foco = FrmMandatoDocLogica::Foco::Ninguno;
  const bool ok = l_.ValidaGeneracion(foco);
  ruta_->setText(l_.Carpeta);
  if (l_.MarcoCorreo()) CargaGrid();
  switch (foco) {
    case FrmMandatoDocLogica::Foco::Grid: grid_->setFocus(); break;
    case FrmMandatoDocLogica::Foco::Carpeta: ruta_->setFocus(); break;
    case FrmMandatoDocLogica::Foco::Asunto: asunto_->setFocus(); break;
    case FrmMandatoDocLogica::Foco::Contenido: contenido_->setFocus(); break;
    case FrmMandatoDocLogica::Foco::Ninguno: break;
  }
  if (!ok) return;
  if (l_.ModoEnvio == 0) {
    Desactiva = false;
    l_.ImprimeMandatos(this);
  } else {
    l_.GeneraMandatos(l_.ModoEnvio == 2);
  }
  CargaGrid();
}

void FrmMandatoDoc::Listar(bool preview) {
  const QString t = FrmMandatoDocLogica::TituloListado(mostrar_->currentIndex());
  grid_->ImprimirGrid(preview, t, t, QStringLiteral("V"));
}

void FrmMandatoDoc::ListarReferencias() { l_.ListaReferencias(this); }

void FrmMandatoDoc::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) close();
  else QWidget::keyReleaseEvent(e);
}

FrmMandatoDoc* FrmMandatoDoc::Abre(std::int32_t codigoCliente, QWidget* padre) {
  static QPointer<FrmMandatoDoc> ventana;
  if (!ventana) {
    ventana = new FrmMandatoDoc(padre);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setWindowFlag(Qt::Window);
    ventana->CodigoCliente = codigoCliente;
    ventana->Carga();
  }
  Mutilidades::TraeAlFrente(ventana);
  return ventana;
}

}  // namespace collections

#include "accounting/remesas/frmTraFacSop.h"

#include "accounting/AyudaVentanas.h"
#include "accounting/posting/frmConfTraspaso.h"

#include "foundation/Estado.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/Elegir.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QPointer<frmTraFacSop>& instancia() {
  static QPointer<frmTraFacSop> v;
  return v;
}

QDate fechaLista(const QString& t) {
  QDate d = QDateTime::fromString(t.trimmed(), Qt::ISODate).date();
  if (!d.isValid()) d = QDate::fromString(t.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) d = QDate::fromString(t.trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
  return d;
}

}  // namespace

QLineEdit* frmTraFacSop::campo(const char* nombre, int largo) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString::fromLatin1(nombre));
  if (largo > 0) e->setMaxLength(largo);
  e->installEventFilter(this);
  return e;
}

frmTraFacSop::frmTraFacSop(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTraFacSop"));
  setWindowTitle(QStringLiteral("Contabilizar remesa"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* lv = new QVBoxLayout(this);
  auto* titulo = new QLabel(this);
  titulo->setObjectName(QStringLiteral("LblTitulo"));
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  lv->addWidget(titulo);

  auto* cab = new QGridLayout;
  cab->addWidget(new QLabel(QStringLiteral("Nombre del servidor ............"), this), 0, 0);
  QLineEdit* ser = campo("Txtser", 0);
  ser->setReadOnly(true);
  cab->addWidget(ser, 0, 1);
  auto* lblEmp = new QLabel(this);
  lblEmp->setObjectName(QStringLiteral("lblEmp"));
  cab->addWidget(lblEmp, 1, 0);
  QLineEdit* tra = campo("Txttra", 4);
  tra->setReadOnly(true);
  tra->setFixedWidth(60);
  cab->addWidget(tra, 1, 1);
  auto* lblAno = new QLabel(QStringLiteral("Ejercicio ...."), this);
  lblAno->setObjectName(QStringLiteral("Lblano"));
  cab->addWidget(lblAno, 2, 0);
  QLineEdit* ano = campo("txtAno", 4);
  ano->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), ano));
  ano->setFixedWidth(60);
  cab->addWidget(ano, 2, 1);
  auto* periodo = new QLabel(this);
  periodo->setObjectName(QStringLiteral("lblPeriodo"));
  cab->addWidget(periodo, 2, 2);
  connect(ano, &QLineEdit::textEdited, this, [this](const QString& t) {
    l_.CambiaAno(t);
    muestra();
  });
  lv->addLayout(cab);

  datos_ = new QWidget(this);
  datos_->setObjectName(QStringLiteral("PicDat"));
  auto* g = new QGridLayout(datos_);
  historico_ = new QPushButton(QStringLiteral("..."), datos_);
  historico_->setObjectName(QStringLiteral("cmdHistorico"));
  historico_->setAutoDefault(false);
  historico_->setToolTip(QStringLiteral("Seleccion de Remesas"));
  connect(historico_, &QPushButton::clicked, this, &frmTraFacSop::Historico);
  auto* nom = new QLabel(datos_);
  nom->setObjectName(QStringLiteral("lblNomSop"));
  g->addWidget(historico_, 0, 0);
  g->addWidget(nom, 0, 1, 1, 2);
  const auto fila = [&](int r, const char* etiqueta, const char* nombre, int largo, bool soloLectura) {
    g->addWidget(new QLabel(QString::fromUtf8(etiqueta), datos_), r, 0);
    QLineEdit* e = campo(nombre, largo);
    e->setParent(datos_);
    e->setReadOnly(soloLectura);
    g->addWidget(e, r, 1);
    return e;
  };
  fila(1, "Fecha soporte .....", "TxtFecSop", 10, true);
  fila(2, "Total soporte .......", "txtImpSop", 0, true);
  fila(3, "Cta abono ..........", "txtCtaSop", 0, true);
  auto* estado = new QLabel(datos_);
  estado->setObjectName(QStringLiteral("lblEstadoSop"));
  g->addWidget(estado, 3, 2);
  QLineEdit* cuantos = campo("txtCuantos", 0);
  cuantos->setParent(datos_);
  cuantos->setReadOnly(true);
  cuantos->setFixedWidth(60);
  g->addWidget(cuantos, 2, 2);
  QLineEdit* cobro = fila(4, "Fecha cobro ..........", "txtFecCob", 10, false);
  cobro->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
  QLineEdit* banco = fila(5, "Cta banco ............", "txtCtaBanco", 11, false);
  banco->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]{0,11}")), banco));
  auto* buscar = new QPushButton(QStringLiteral("..."), datos_);
  buscar->setObjectName(QStringLiteral("cmdBuscaCta"));
  buscar->setAutoDefault(false);
  g->addWidget(buscar, 5, 2);
  connect(buscar, &QPushButton::clicked, this, [this] {
    recoge();
    l_.BuscaCtaBanco();
    muestra();
  });
  lv->addWidget(datos_);

  for (const char* n : {"txtBasu1", "txtBasu2"}) campo(n, 0)->hide();

  barra_ = new QProgressBar(this);
  barra_->setObjectName(QStringLiteral("Pbar1"));
  barra_->setRange(0, 100);
  lv->addWidget(barra_);
  auto* ayu = new QLabel(this);
  ayu->setObjectName(QStringLiteral("tnAyu"));
  lv->addWidget(ayu);
  auto* botones = new QHBoxLayout;
  aceptar_ = new QPushButton(QStringLiteral("Traspasar datos a contabilidad"), this);
  aceptar_->setObjectName(QStringLiteral("Cmdaceptar"));
  aceptar_->setAutoDefault(false);
  salir_ = new QPushButton(QStringLiteral("Salir de la pantalla"), this);
  salir_->setObjectName(QStringLiteral("Cmdsalir"));
  salir_->setAutoDefault(false);
  connect(aceptar_, &QPushButton::clicked, this, &frmTraFacSop::Aceptar);
  connect(salir_, &QPushButton::clicked, this, &frmTraFacSop::Salir);
  botones->addWidget(aceptar_);
  botones->addStretch();
  botones->addWidget(salir_);
  lv->addLayout(botones);

  Comun05::PintaFormulario(this, "Z");
  l_.EligeEmpresa = [this](const QString&, const QString& apli, const QString& cadena, std::uint8_t& digitos,
                           bool& centros) {
    QString m340;
    return ComunF::EligeEmpresaContable(Campo("Txttra"), QStringLiteral("Empresas"), cadena, digitos, apli,
                                        centros, m340);
  };
  l_.EligeCuenta = [this](const QString& texto, const QString& condicion) {
    QLineEdit* e = Campo("txtCtaBanco");
    e->setText(texto);
    QString codigo = texto, c = condicion;
    return Elegir::ElegirEmpresaConta(QStringLiteral("MAYOR"), codigo, e, MMain::ConexionContaEmisor, c);
  };
  l_.TieneAcceso = [](const QString& empresa, const QString& apli) {
    return Elegir::permisos().TieneAcceso ? Elegir::permisos().TieneAcceso(empresa, apli)
                                          : Elegir::TieneAccesoPorDefecto(empresa, apli);
  };
  l_.EligeRemesa = [this](QString& nombre, QString& orden, QDate& fecha) {
    QLineEdit* b1 = Campo("txtBasu1");
    QLineEdit* b2 = Campo("txtBasu2");
    b1->clear();
    b2->clear();
    FElegir f(this);
    f.sSql = frmTraFacSopLogica::SentenciaRemesas();
    f.CString = MMain::ConexionEmpresa;
    f.cControl = b1;
    f.cCont2 = b2;
    f.Campo2 = QStringLiteral("Orden");
    f.setWindowTitle(QStringLiteral("Seleccion de Remesas"));
    f.malinea = QStringLiteral("I,D,I,D,");
    f.importes = {QStringLiteral("Total")};
    f.Eliminar = true;
    f.Ruta = QStringLiteral("SOPORTE");
    f.Mostrar();
    nombre = b1->text();
    orden = b2->text();
    fecha = fechaLista(ui::campo::Tag(b2));
    return !nombre.isEmpty() && !orden.isEmpty();
  };
  l_.AbreConfiguracion = [](std::int32_t empresa) { frmConfTraspasoVentana::Abrir(empresa); };
  l_.Repinta = [this] {
    barra_->setValue(l_.Progreso);
    if (auto* a = findChild<QLabel*>(QStringLiteral("tnAyu"))) a->setText(l_.t("tnAyu"));
    ui::RepintaProgreso(this);
  };
  l_.Carga();
  muestra();
  ui::AjustaAPantalla(this, QSize(560, 420));
}

frmTraFacSop::~frmTraFacSop() = default;

QLineEdit* frmTraFacSop::Campo(const QString& nombre) const { return findChild<QLineEdit*>(nombre); }

void frmTraFacSop::recoge() {
  for (const char* n : {"txtAno", "txtFecCob", "txtCtaBanco"})
    l_.pon(QString::fromLatin1(n), Campo(QString::fromLatin1(n))->text());
}

void frmTraFacSop::muestra() {
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    const QString& t = l_.t(e->objectName());
    if (e->text() != t) e->setText(t);
    e->setVisible(!l_.Ocultos.contains(e->objectName()) && !e->objectName().startsWith(QLatin1String("txtBasu")));
  }
  for (QLabel* e : findChildren<QLabel*>()) {
    if (l_.Texto.contains(e->objectName())) e->setText(l_.t(e->objectName()));
    if (!e->objectName().isEmpty()) e->setVisible(!l_.Ocultos.contains(e->objectName()));
  }
  Campo("txtCtaBanco")->setMaxLength(qMax(1, int(l_.Digitos) + 1));
  datos_->setEnabled(!l_.Deshabilitados.contains(QStringLiteral("PicDat")));
  aceptar_->setEnabled(!l_.Deshabilitados.contains(QStringLiteral("Cmdaceptar")));
  salir_->setEnabled(!l_.Deshabilitados.contains(QStringLiteral("Cmdsalir")));
  barra_->setVisible(!l_.Ocultos.contains(QStringLiteral("Pbar1")));
  barra_->setValue(l_.Progreso);
  if (!l_.Foco.isEmpty()) {
    if (auto* w = findChild<QWidget*>(l_.Foco); w && w->isEnabled() && w->isVisible()) w->setFocus();
    l_.Foco.clear();
  }
}

void frmTraFacSop::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  activacion();
}

bool frmTraFacSop::event(QEvent* e) {
  const bool r = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate) activacion();
  return r;
}

void frmTraFacSop::activacion() {
  if (activando_ || !l_.PrimeraActivacion || !isVisible()) return;
  activando_ = true;
  const bool sigue = l_.Activa();
  activando_ = false;
  if (!sigue) {
    close();
    return;
  }
  muestra();
}

void frmTraFacSop::Historico() {
  recoge();
  l_.Historico();
  muestra();
}

void frmTraFacSop::Aceptar() {
  recoge();
  const bool hecho = l_.Aceptar();
  muestra();
  // A posting brings the window back to its loaded state: the checks of the
  // first activation run again as the window takes the user back.
  if (hecho) activacion();
}

void frmTraFacSop::Salir() {
  if (l_.Traspasando) return;
  close();
}

void frmTraFacSop::Enter(const QString& nombre) {
  recoge();
  if (nombre == QLatin1String("txtAno")) l_.EnterAno();
  else if (nombre == QLatin1String("txtFecCob")) l_.EnterFecCob();
  else if (nombre == QLatin1String("txtCtaBanco")) l_.EnterCtaBanco();
  else if (nombre == QLatin1String("Txttra")) l_.EnterEmpresa();
  muestra();
}

bool frmTraFacSop::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      Enter(o->objectName());
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmTraFacSop::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    contabilidad::Ayuda(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    // Esc is ignored while a posting runs.
    Salir();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmTraFacSop::closeEvent(QCloseEvent* e) {
  if (l_.Traspasando) {
    e->ignore();
    return;
  }
  ComunF::CierraFormularioHijo(this);
  QDialog::closeEvent(e);
}

void AbreFrmTraFacSop(QWidget* padre) {
  if (instancia()) {
    instancia()->show();
    instancia()->raise();
    instancia()->activateWindow();
    return;
  }
  auto* v = new frmTraFacSop(padre);
  v->setAttribute(Qt::WA_DeleteOnClose, true);
  instancia() = v;
  ComunF::ActivaFormularioPrevio(false, v);
  v->show();
}

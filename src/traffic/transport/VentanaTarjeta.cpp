#include "traffic/transport/VentanaTarjeta.h"

#include "casefiles/classic/Frmexpe.h"
#include "casefiles/form/frmExpeS.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/Teclas.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using transporte::Modelo;

namespace {

// A section: its band caption (none when empty) and its rows; a token
// starting with ':' is a plain caption.
struct Seccion {
  const char* banda;
  std::vector<std::vector<const char*>> filas;
};

const std::vector<Seccion>& seccionesA() {
  static const std::vector<Seccion> s = {
      {"", {{"Dato1", "Dato2", "Dato3"}, {"Dato4", "Dato5", "Dato6"}, {"Dato7", "Dato8", "Cli_cod"}}},
      {" Procedimiento",
       {{"Opt1", "Opt2"}, {"Opt3", "Opt4"}, {"Opt5", "Opt6"}, {"Opt7", "Opt8"}, {"Opt9", "Opt10"}, {"Opt11", "Opt12"},
        {"Opt13"}}},
      {" Datos da capacitacion profesional y de empresa",
       {{"Dato9", "Dato10", "Fecha1"},
        {":Tipo adscripcion", "Opt14", "Opt15", "Opt16", "Opt17"},
        {":Tipo de empresa", "Opt18", "Opt19"},
        {"Opt20", "Opt21"}}},
      {" Datos da autorización que se solicita",
       {{"Matri", ":Ambito", "Opt22", "Opt23", "Opt24"},
        {"Opt25", "Opt26", "Opt27"},
        {"Dato11", "Dato12", "Dato13"},
        {"Dato14", "Dato15"},
        {"Fecha2", "Dato16", "Dato17"},
        {"Dato18", "Dato19", ":Local Autorizado", "Opt28", "Opt29"},
        {":Disposición Vehículo", "Opt30", "Opt31", "Opt32"}}},
      {" Tipo de vehiculo", {{"Opt33", "Opt34", "Opt35", "Opt36", "Opt37"}, {"Opt38", "Opt39", "Opt40", "Opt41", "Opt42"}}},
      {" Datos da autorizacion da que trae causa", {{"Dato20"}, {"Dato21"}}},
      {" Datos da autorizacion da que trae causa",
       {{"Opt43", "Opt44", "Opt45", "Opt46"}, {"Opt47", "Opt48", "Opt49", "Opt50"}, {"Opt51", "Opt52", "Opt53"},
        {"Opt54", "Opt55", "Opt56"}}},
      {"", {{"Dato22", "Fecha3"}}},
  };
  return s;
}

const std::vector<Seccion>& seccionesB() {
  static const std::vector<Seccion> s = {
      {" Expediente", {{"Dato25", "Dato26"}}},
      {" Datos del Solicitante",
       {{"Dato1", "Dato2", "Dato3"}, {"Dato4", "Dato5", "Dato6"}, {"Dato27", "Dato28"}, {"Dato7", "Dato8", "Cli_cod"}}},
      {" Tipo de Empresa", {{"Opt18", "Opt19", "Opt20", "Opt21", "Opt1"}}},
      {" Datos da capacitacion profesional",
       {{"Dato9", "Dato10", "Fecha1"}, {":Tipo adscripcion", "Opt14", "Opt15", "Opt16", "Opt17"}}},
      {" Datos da autorización que se solicita",
       {{"Dato11", "Dato29", ":Ámbito", "Opt22", "Opt24", "Opt27"},
        {"Dato17", "Dato16"},
        {"Dato18", "Dato19", "Dato30"},
        {"Matri", "Fecha2", "Dato12"},
        {"Dato31", "Dato13", "Dato14"},
        {"Dato15", ":Disposición Vehículo:", "Opt30", "Opt31", "Opt32"}}},
      {" Tipo de vehiculo", {{"Opt33", "Opt34", "Opt35", "Opt36"}, {"Opt38", "Opt39", "Opt41", "Opt40"}}},
      {" Datos de la autorizacion causante", {{"Dato20", "Dato21"}}},
      {" Causa o causas de la solicitud",
       {{"Opt43", "Opt44", "Opt45", "Opt46"}, {"Opt48", "Opt49", "Opt50", "Opt51"}, {"Opt52", "Opt53"}}},
      {" Autorizacións", {{"Opt54", "Opt55"}, {"Opt56", "Opt57"}}},
      {" Lugar de presentación.", {{"Dato24", "Fecha3"}, {"Dato22"}}},
  };
  return s;
}

bool soloDigitos(Modelo m, const QString& c) {
  static const QStringList a = {"Dato6", "Dato12", "Dato13", "Dato14", "Dato15", "Dato19"};
  static const QStringList b = {"Dato6", "Dato12", "Dato13", "Dato14", "Dato15", "Dato19", "Dato26", "Dato29", "Dato31"};
  return (m == Modelo::A ? a : b).contains(c, Qt::CaseInsensitive);
}

// One twip is a fifteenth of a pixel.
constexpr int kTwipsPorPixel = 15;

QList<std::shared_ptr<VentanaTarjeta>>& abiertas() {
  static QList<std::shared_ptr<VentanaTarjeta>> l;
  return l;
}

}  // namespace

void transporte::AvisaVentanaExpediente(const QString& resultado, bool pantaSiga, bool expeSiga) {
  if (pantaSiga) return;
  const auto clase = std::uint8_t(resultado.trimmed().toInt());
  if (expeSiga) {
    if (auto* f = casefiles::frmExpeS::Instancia()) f->ActulizaBoton(clase);
  } else if (auto* x = casefiles::Frmexpe::Instancia()) {
    x->ActulizaBoton(clase);
  }
}

void transporte::CentraEnPrincipal(QWidget* ventana) {
  ui::formularios::Registra(ventana);
  const int i = int(ui::formularios::Cargados().indexOf(ventana));
  QWidget* principal = ui::formularios::Principal();
  if (i >= 0 && principal != ventana) TorRCom::CentraFormulario(i, principal);
}

int VentanaTarjeta::Abiertas() { return int(abiertas().size()); }

VentanaTarjeta::VentanaTarjeta(Modelo modelo)
    : QWidget(nullptr, Qt::Window), logica_(MMain::ConexionBDEmpresa(), modelo) {
  setObjectName(modelo == Modelo::A ? QStringLiteral("Frmsoltar") : QStringLiteral("frmSoltarB"));
  setWindowTitle(QStringLiteral("Solicitud de tarjeta de transporte."));
  construye();
}

VentanaTarjeta::~VentanaTarjeta() = default;

void VentanaTarjeta::construye() {
  const Modelo m = logica_.modelo();
  auto* raiz = new QVBoxLayout(this);
  TnToolL = new TnTool(this);
  TnToolL->setObjectName(QStringLiteral("TnToolL"));
  TnToolL->setVisibleAna(false);
  TnToolL->setVisibleMod(false);
  TnToolL->setVisibleFil(false);
  TnToolL->setVisibleImp(true);
  TnToolL->setVisibleAnt(false);
  TnToolL->setVisibleSig(false);
  TnToolL->setVisibleSal(true);
  TnToolL->HabiManual(false, false, true, false, true, false, false, false, false, false, true, true);
  raiz->addWidget(TnToolL);
  if (m == Modelo::B) {
    for (const char* t : {"Solicitud tarjeta de transporte", "Solicitud de tarjeta de transporte"}) {
      auto* cab = new TnControl1::TnCabecera(this);
      cab->setText(QString::fromUtf8(t));
      raiz->addWidget(cab);
    }
  }
  auto* cuerpo = new QHBoxLayout;
  raiz->addLayout(cuerpo, 1);
  marco_ = new QWidget(this);
  marco_->setObjectName(QStringLiteral("marco"));
  cuerpo->addWidget(marco_, 1);
  Vsc = new QScrollBar(Qt::Vertical, this);
  Vsc->setObjectName(QStringLiteral("Vsc"));
  Vsc->setRange(0, m == Modelo::A ? 430 : 450);
  cuerpo->addWidget(Vsc);

  Picture1 = new QWidget(marco_);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  auto* panel = new QVBoxLayout(Picture1);
  panel->setSpacing(2);
  for (const Seccion& s : m == Modelo::A ? seccionesA() : seccionesB()) {
    if (*s.banda) {
      auto* banda = new QLabel(QString::fromUtf8(s.banda), Picture1);
      banda->setStyleSheet(QStringLiteral("background:#1f4e79;color:white;font-weight:bold"));
      panel->addWidget(banda);
    }
    for (const auto& fila : s.filas) {
      auto* h = new QHBoxLayout;
      for (const char* token : fila) {
        const QString n = QString::fromUtf8(token);
        if (n.startsWith(':')) {
          h->addWidget(new QLabel(n.mid(1), Picture1));
          continue;
        }
        const transporte::RotuloTarjeta* r = transporte::RotuloDe(n);
        const QString caption = QString::fromUtf8(r ? (m == Modelo::A ? r->a : r->b) : "");
        const int largo = r ? (m == Modelo::A ? r->largoA : r->largoB) : 0;
        QWidget* w = nullptr;
        if (n.startsWith(QLatin1String("Opt"))) {
          auto* c = new TnControl::TnCheck(Picture1);
          c->setText(caption);
          w = c;
        } else if (n.startsWith(QLatin1String("Fecha"))) {
          auto* f = new TnControl::txtFec(Picture1);
          // The second model lets its first two dates stay empty.
          f->setPermitirnulo(m == Modelo::B && n != QLatin1String("Fecha3"));
          f->setFixedWidth(90);
          if (!caption.isEmpty()) h->addWidget(new QLabel(caption, Picture1));
          w = f;
        } else {
          auto* t = new TnControl::txtLetras(Picture1);
          if (largo > 0) t->setMaxLength(largo);
          t->setSolonumeros(soloDigitos(m, n));
          if (largo > 0 && largo <= 15) t->setFixedWidth(12 + 9 * largo);
          if (!caption.isEmpty()) h->addWidget(new QLabel(caption, Picture1));
          w = t;
        }
        w->setObjectName(n);
        w->installEventFilter(this);
        campos_[n.toUpper()] = w;
        h->addWidget(w, w->maximumWidth() < QWIDGETSIZE_MAX ? 0 : 1);
      }
      h->addStretch();
      panel->addLayout(h);
    }
  }
  Picture1->adjustSize();
  const int alto = Picture1->sizeHint().height();
  // The range shows the whole panel: its foot comes up at the maximum.
  marco_->setMinimumHeight(std::max(200, alto - 5 * Vsc->maximum() / kTwipsPorPixel + 45 / kTwipsPorPixel));
  resize(980, marco_->minimumHeight() + TnToolL->sizeHint().height() + (m == Modelo::B ? 70 : 20));
  connect(Vsc, &QScrollBar::valueChanged, this, [this](int v) { colocaPanel(v); });
  colocaPanel(0);

  if (m == Modelo::B) {
    for (int o : {54, 55, 56, 57}) {
      auto* c = static_cast<TnControl::TnCheck*>(Campo("Opt" + QString::number(o)));
      connect(c, &QCheckBox::clicked, this, [this, o, c] {
        logica_.d.pon("Opt" + QString::number(o), c->isChecked());
        logica_.PulsaConsentimiento(o);
        const int otra = o == 54 ? 55 : o == 55 ? 54 : o == 56 ? 57 : 56;
        static_cast<TnControl::TnCheck*>(Campo("Opt" + QString::number(otra)))
            ->setChecked(logica_.d.marca("Opt" + QString::number(otra)));
      });
    }
  }
  connect(TnToolL, &TnTool::BotBor, this, [this] { Borrar(); });
  connect(TnToolL, &TnTool::BotGra, this, [this] { Grabar(); });
  connect(TnToolL, &TnTool::BotImp, this, [this] { Imprimir(); });
  connect(TnToolL, &TnTool::BotSal, this, [this] { Salir(); });
}

void VentanaTarjeta::colocaPanel(int v) {
  Picture1->setGeometry(0, TopPanel(v) / kTwipsPorPixel, marco_->width(), Picture1->sizeHint().height());
}

template <class F>
void VentanaTarjeta::protegido(F&& f) {
  try {
    f();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
  }
}

void VentanaTarjeta::PonMiembro(const QString& nombre, const QVariant& valor) {
  auto& l = logica_;
  if (nombre.compare(QLatin1String("Expe"), Qt::CaseInsensitive) == 0) l.Expe = valor.toInt();
  else if (nombre.compare(QLatin1String("Clien"), Qt::CaseInsensitive) == 0) l.Clien = valor.toInt();
  else if (nombre.compare(QLatin1String("Matricu"), Qt::CaseInsensitive) == 0) l.Matricu = valor.toString();
  else if (nombre.compare(QLatin1String("ExpeSiga"), Qt::CaseInsensitive) == 0) l.ExpeSiga = valor.toBool();
  else if (nombre.compare(QLatin1String("PantaSiga"), Qt::CaseInsensitive) == 0) l.PantaSiga = valor.toBool();
}

void VentanaTarjeta::Carga() {
  Desactiva = true;
  protegido([&] { logica_.CargaSolicitud(); });
  aCampos();
}

void VentanaTarjeta::Muestra(bool) {
  // Modeless: kept alive until it is closed.
  if (!abiertas().contains(shared_from_this())) abiertas().append(shared_from_this());
  Carga();
  show();
  transporte::CentraEnPrincipal(this);
  if (objectName() == QLatin1String("frmSoltarB")) ComunF12::AplicaEstiloFormulario(this);
  raise();
  activateWindow();
}

void VentanaTarjeta::aCampos() {
  for (const transporte::Columna& k : logica_.columnas()) {
    QWidget* w = Campo(k.nombre);
    if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(logica_.d.marca(k.nombre));
    else if (auto* f = qobject_cast<TnControl::txtFec*>(w)) f->setValue(logica_.d.fecha(k.nombre));
    else if (auto* t = qobject_cast<QLineEdit*>(w)) t->setText(logica_.d.texto(k.nombre));
  }
}

void VentanaTarjeta::deCampos() {
  for (const transporte::Columna& k : logica_.columnas()) {
    QWidget* w = Campo(k.nombre);
    if (auto* c = qobject_cast<QCheckBox*>(w)) logica_.d.pon(k.nombre, c->isChecked());
    else if (auto* f = qobject_cast<TnControl::txtFec*>(w)) logica_.d.pon(k.nombre, f->Value());
    else if (auto* t = qobject_cast<QLineEdit*>(w)) logica_.d.pon(k.nombre, t->text());
  }
}

void VentanaTarjeta::tras(bool grabada) {
  aCampos();
  if (grabada) Vsc->setValue(0);
  if (QWidget* d = Campo(QStringLiteral("Dato1"))) d->setFocus();
}

void VentanaTarjeta::Borrar() {
  deCampos();
  protegido([&] { logica_.Borra(); });
  tras(false);
}

void VentanaTarjeta::Grabar() {
  deCampos();
  bool ok = false;
  protegido([&] { ok = logica_.Guarda(); });
  tras(ok);
}

void VentanaTarjeta::Imprimir() {
  deCampos();
  // The preview clears the window's Desactiva while it is open, so that the
  // window stays in place while the preview has the focus.
  protegido([&] { logica_.Imprime(this); });
  aCampos();
}

void VentanaTarjeta::Salir() {
  deCampos();
  logica_.Sale();
  saliendo_ = true;
  close();
}

void VentanaTarjeta::closeEvent(QCloseEvent* e) {
  // The title bar's close is the Exit too.
  if (!saliendo_) {
    deCampos();
    logica_.Sale();
    saliendo_ = true;
  }
  e->accept();
  if (!avisado_) {
    avisado_ = true;
    transporte::AvisaVentanaExpediente(logica_.Tag, logica_.PantaSiga, logica_.ExpeSiga);
    // The last reference goes once the close is over.
    std::shared_ptr<VentanaTarjeta> yo;
    for (const auto& p : abiertas())
      if (p.get() == this) yo = p;
    // The window goes once the close is over (Nueva's deleter defers it).
    if (yo) abiertas().removeAll(yo);
  }
}

void VentanaTarjeta::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && !isActiveWindow() && Desactiva && isVisible()) lower();
  QWidget::changeEvent(e);
}

void VentanaTarjeta::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::TeclaAyuda(this);
    return;
  }
  QWidget::keyPressEvent(e);
}

void VentanaTarjeta::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QWidget::keyReleaseEvent(e);
}

bool VentanaTarjeta::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || !campos_.contains(w->objectName().toUpper())) return QWidget::eventFilter(o, e);
  const QString n = w->objectName();
  const bool a = logica_.modelo() == Modelo::A;
  if (e->type() == QEvent::FocusIn) {
    if (a && n == QLatin1String("Opt33")) Vsc->setValue(430);
    else if (a && n == QLatin1String("Opt32")) Vsc->setValue(0);
    else if (!a && n == QLatin1String("Dato20")) Vsc->setValue(Vsc->maximum());
    else if (!a && n == QLatin1String("Opt40")) Vsc->setValue(0);
    return false;
  }
  if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    Salir();
    return true;
  }
  if (e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  const bool fecha = qobject_cast<TnControl::txtFec*>(w) != nullptr;
  if (k->key() == Qt::Key_F1) {
    ModPdf::TeclaAyuda(this);
    return true;
  }
  if (k->key() == Qt::Key_PageDown && !fecha) {
    deCampos();
    bool ok = false;
    protegido([&] { ok = logica_.GrabaSolicitud(); });
    tras(ok);
    return true;
  }
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  if (n == QLatin1String("Cli_cod")) return true;
  if (n == QLatin1String(a ? "Fecha3" : "Dato22")) {
    deCampos();
    bool ok = false;
    protegido([&] { ok = logica_.GrabaSolicitud(); });
    tras(ok);
    return true;
  }
  if (n == QLatin1String("Dato2")) {
    deCampos();
    logica_.TipoEmpresaPorNif(logica_.d.texto(QStringLiteral("Dato2")));
    aCampos();
  }
  ui::teclas::siguienteCampo(w);
  return true;
}

#include "traffic/transport/VentanaVisadoPrivado.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "traffic/transport/RelVeh.h"
#include "traffic/transport/VentanaTarjeta.h"
#include "ui/controls/Mantenimiento.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/Teclas.h"
#include "ui/grid/TnGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QVBoxLayout>

namespace {

constexpr int kInformacion = 64;
constexpr int kSiNo = 4;
const char* const kTitulo = "Solicitud de Visado de autorización de transporte MPC (Privado)";

QList<std::shared_ptr<frmSolVisPriv>>& abiertas() {
  static QList<std::shared_ptr<frmSolVisPriv>> l;
  return l;
}

QLabel* banda(const QString& texto, QWidget* padre) {
  auto* b = new QLabel(texto, padre);
  b->setStyleSheet(QStringLiteral("background:#1f4e79;color:white;font-weight:bold"));
  return b;
}

}  // namespace

int frmSolVisPriv::Abiertas() { return int(abiertas().size()); }

frmSolVisPriv::frmSolVisPriv() : QWidget(nullptr, Qt::Window), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName(QStringLiteral("frmSolVisPriv"));
  setWindowTitle(QString::fromUtf8(kTitulo));
  construye();
}

frmSolVisPriv::~frmSolVisPriv() = default;

void frmSolVisPriv::construye() {
  auto* raiz = new QVBoxLayout(this);
  raiz->setSpacing(2);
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
  for (const char* t : {kTitulo, "Solicitud de Visado de autorización de transporte"}) {
    auto* cab = new TnControl1::TnCabecera(this);
    cab->setText(QString::fromUtf8(t));
    raiz->addWidget(cab);
  }
  auto pinta = [&](const std::vector<std::vector<transporte::CampoFila>>& tabla) {
    for (const auto& fila : tabla) {
      if (*fila.front().columna == '#') {
        raiz->addWidget(banda(QString::fromUtf8(fila.front().rotulo), this));
        continue;
      }
      auto* h = new QHBoxLayout;
      for (const transporte::CampoFila& k : fila) {
        const QString n = QString::fromLatin1(k.columna), rotulo = QString::fromUtf8(k.rotulo);
        if (n == QLatin1String(":")) {
          h->addWidget(new QLabel(rotulo, this));
          continue;
        }
        QWidget* w = nullptr;
        if (n.startsWith(QLatin1String("Opt"))) {
          auto* c = new TnControl::TnCheck(this);
          c->setText(rotulo);
          w = c;
        } else if (n.startsWith(QLatin1String("Fecha"))) {
          auto* f = new TnControl::txtFec(this);
          f->setPermitirnulo(true);  // an emptied date keeps the stored one
          f->setFixedWidth(90);
          h->addWidget(new QLabel(rotulo, this));
          w = f;
        } else {
          auto* t = new TnControl::txtLetras(this);
          t->setMaxLength(k.largo);
          t->setSolonumeros(n == QLatin1String("Dato6") || n == QLatin1String("Dato26"));
          if (k.largo <= 15) t->setFixedWidth(12 + 9 * k.largo);
          if (!rotulo.isEmpty()) h->addWidget(new QLabel(rotulo, this));
          w = t;
        }
        w->setObjectName(n);
        campos_[n.toUpper()] = w;
        h->addWidget(w, w->maximumWidth() < QWIDGETSIZE_MAX ? 0 : 1);
      }
      h->addStretch();
      raiz->addLayout(h);
    }
  };
  pinta(transporte::SolicitudVisadoPrivado::Filas());

  // The vehicle lines.
  raiz->addWidget(banda(QString::fromUtf8("    Relación de vehículos."), this));
  TnToolV = new TnTool(this);
  TnToolV->setObjectName(QStringLiteral("TnToolV"));
  TnToolV->setPantaGrid(true);
  TnToolV->setVisibleFil(false);
  TnToolV->setVisibleImp(false);
  TnToolV->setVisibleAnt(false);
  TnToolV->setVisibleSig(false);
  raiz->addWidget(TnToolV);
  GVeh = new ui::grid::TnGrid(this);
  GVeh->setObjectName(QStringLiteral("GVeh"));
  GVeh->setMinimumHeight(150);
  GVeh->setColumnas({{"Exp_num", "Expediente"},
                     {"Lin", "Lin"},
                     {"Matricula", QString::fromUtf8("Matrícula")},
                     {"NumAuto", QString::fromUtf8("Número Autorización")},
                     {"ClaseAmbito", "Clase e Ambito"},
                     {"Localidad", "Localidad"},
                     {"Provincia", "Provincia"}});
  raiz->addWidget(GVeh, 1);
  fraDat = new QFrame(this);
  fraDat->setObjectName(QStringLiteral("fraDat"));
  fraDat->setFrameShape(QFrame::StyledPanel);
  auto* ed = new QHBoxLayout(fraDat);
  const char* const columnas[] = {"Matricula", "NumAuto", "ClaseAmbito", "Localidad", "Provincia"};
  const char* const rotulos[] = {"Matrícula", "Número Autorización", "Clase e Ambito", "Localidad", "Provincia"};
  for (int i = 0; i < 5; ++i) {
    txtDV[i] = new TnControl::txtLetras(fraDat);
    txtDV[i]->setObjectName("txtDV" + QString::number(i));
    txtDV[i]->setProperty("columna", QString::fromLatin1(columnas[i]));
    txtDV[i]->setMaxLength(i == 0 ? 10 : 20);
    txtDV[i]->setSolonumeros(i == 1);
    ed->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), fraDat));
    ed->addWidget(txtDV[i], 1);
  }
  fraDat->hide();
  raiz->addWidget(fraDat);
  pinta(transporte::SolicitudVisadoPrivado::FilasConsentimientos());
  resize(980, 720);

  // The window sees the keys before its controls.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  ModPdf::TeclaAyuda(this);

  connect(TnToolL, &TnTool::BotBor, this, [this] { Borrar(); });
  connect(TnToolL, &TnTool::BotGra, this, [this] { Grabar(); });
  connect(TnToolL, &TnTool::BotImp, this, [this] { Imprimir(); });
  connect(TnToolL, &TnTool::BotSal, this, [this] { Salir(); });
  connect(TnToolV, &TnTool::BotAna, this, [this] { CambiaModoVehiculo('A'); });
  connect(TnToolV, &TnTool::BotMod, this, [this] { CambiaModoVehiculo('M'); });
  connect(TnToolV, &TnTool::BotBor, this, [this] { BorraVehiculo(); });
  connect(TnToolV, &TnTool::BotGra, this, [this] { GrabaVehiculo(); });
  connect(TnToolV, &TnTool::BotSal, this, [this] {
    if (fraDat->isVisible()) CambiaModoVehiculo('B');
  });
  ui::mantenimiento::TeclasRegistro(GVeh, TnToolV,
                                    {[this] { TnToolV->Pulsa(2); }, [this] { TnToolV->Pulsa(3); },
                                     [this] { TnToolV->Pulsa(4); }});
}

template <class F>
bool frmSolVisPriv::protegido(F&& f) {
  try {
    f();
    return true;
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    return false;
  }
}

void frmSolVisPriv::PonMiembro(const QString& nombre, const QVariant& valor) {
  auto es = [&](const char* n) { return nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
  if (es("Expe")) logica_.Expe = valor.toInt();
  else if (es("Clien")) logica_.Clien = valor.toInt();
  else if (es("ExpeSiga")) logica_.ExpeSiga = valor.toBool();
  else if (es("PantaSiga")) logica_.PantaSiga = valor.toBool();
}

void frmSolVisPriv::Carga() {
  db::Connection& c = MMain::ConexionBDEmpresa();
  Desactiva = true;
  // Older databases carry a column Ejer in the visa tables.
  protegido([&] { transporte::QuitaColumnaEjer(c); });
  protegido([&] { logica_.CargaSolicitud(); });
  aCampos();
  GVeh->setConexion(&c);
  CargaVehiculos();
}

void frmSolVisPriv::Muestra(bool) {
  // Modeless: kept alive until it is closed.
  if (!abiertas().contains(shared_from_this())) abiertas().append(shared_from_this());
  Carga();
  show();
  transporte::CentraEnPrincipal(this);
  ComunF12::AplicaEstiloFormulario(this);
  raise();
  activateWindow();
}

void frmSolVisPriv::aCampos() {
  for (const transporte::Columna& k : logica_.columnas()) {
    QWidget* w = Campo(k.nombre);
    if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(logica_.d.marca(k.nombre));
    else if (auto* f = qobject_cast<TnControl::txtFec*>(w)) f->setValue(logica_.d.fecha(k.nombre));
    else if (auto* t = qobject_cast<QLineEdit*>(w)) t->setText(logica_.d.texto(k.nombre));
  }
}

void frmSolVisPriv::deCampos() {
  for (const transporte::Columna& k : logica_.columnas()) {
    QWidget* w = Campo(k.nombre);
    if (auto* c = qobject_cast<QCheckBox*>(w)) logica_.d.pon(k.nombre, c->isChecked());
    else if (auto* f = qobject_cast<TnControl::txtFec*>(w)) logica_.d.pon(k.nombre, f->Value());
    else if (auto* t = qobject_cast<QLineEdit*>(w)) logica_.d.pon(k.nombre, t->text());
  }
}

void frmSolVisPriv::Grabar() {
  deCampos();
  bool ok = false;
  protegido([&] { ok = logica_.Guarda(); });
  aCampos();
  if (ok && GVeh->isEnabled()) GVeh->setFocus();
}

void frmSolVisPriv::grabaConTecla() {
  deCampos();
  bool ok = false;
  protegido([&] { ok = logica_.GrabaSolicitud(); });
  aCampos();
  if (ok && GVeh->isEnabled()) GVeh->setFocus();
}

void frmSolVisPriv::Borrar() {
  deCampos();
  bool borrada = false;
  protegido([&] { borrada = logica_.Borra(); });
  aCampos();
  // The defaults rebuilt the vehicle list.
  if (borrada) CargaVehiculos();
  Campo(QStringLiteral("Dato25"))->setFocus();
}

void frmSolVisPriv::Imprimir() {
  deCampos();
  Desactiva = false;
  protegido([&] { logica_.Imprime(); });
  Desactiva = true;
  aCampos();
}

void frmSolVisPriv::Salir() {
  deCampos();
  logica_.Sale();
  saliendo_ = true;
  close();
}

void frmSolVisPriv::closeEvent(QCloseEvent* e) {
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
    std::shared_ptr<frmSolVisPriv> yo;
    for (const auto& p : abiertas())
      if (p.get() == this) yo = p;
    // The window goes once the close is over (Nueva's deleter defers it).
    if (yo) abiertas().removeAll(yo);
  }
}

void frmSolVisPriv::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && !isActiveWindow() && Desactiva && isVisible()) lower();
  QWidget::changeEvent(e);
}

// ---- the vehicle lines ----------------------------------------------------------------

void frmSolVisPriv::estadoVehiculos(bool enReposo) {
  if (enReposo) TnToolV->Habilita(true, GVeh->filas() == 0);
  else TnToolV->Habilita(false, false);
  // Only add, modify, delete and save as Habilita left them; exit while
  // editing.
  const bool anadir = TnToolV->BotonActivo(2);
  TnToolV->HabiManual(anadir, TnToolV->BotonActivo(3), TnToolV->BotonActivo(4), false, false, false, false, false,
                      false, false, TnToolV->BotonActivo(14), !anadir);
}

void frmSolVisPriv::CargaVehiculos() {
  protegido([&] {
    GVeh->setParametros({logica_.Expe});
    GVeh->Abrir(QStringLiteral("SELECT Exp_num, Matricula, NumAuto, ClaseAmbito, Lin, Localidad, Provincia "
                               "FROM RelVeh WHERE Exp_num = ? ORDER BY Lin"));
  });
  estadoVehiculos(true);
}

void frmSolVisPriv::CambiaModoVehiculo(char modo) {
  AltaVehiculo = modo == 'A';
  if (modo == 'B') {
    fraDat->hide();
    estadoVehiculos(true);
    GVeh->setEnabled(true);
    GVeh->setFocus();
    return;
  }
  fraDat->show();
  estadoVehiculos(false);
  GVeh->setEnabled(false);
  const int largos[] = {10, 20, 20, 20, 20};
  for (int i = 0; i < 5; ++i) {
    txtDV[i]->setMaxLength(largos[i]);
    txtDV[i]->clear();
  }
  if (modo == 'M' && GVeh->Row() >= 0) {
    for (auto* t : txtDV) {
      const QString v = GVeh->valor(t->property("columna").toString()).toString();
      // A longer stored value (a rebuilt line) is shown whole, never cut.
      if (v.size() > t->maxLength()) t->setMaxLength(int(v.size()));
      t->setText(v);
    }
  }
  txtDV[0]->setFocus();
}

bool frmSolVisPriv::ValidaVehiculo(int indice, bool todos) {
  const transporte::LineaVehiculo l{0, txtDV[0]->text(), txtDV[1]->text(), txtDV[2]->text(), {}, {}};
  int campo = 0;
  const QString m = transporte::ValidaLinea(l, indice, todos, &campo);
  if (m.isEmpty()) return true;
  seam::message(m, kInformacion, MMain::TituloAplicacion);
  txtDV[campo]->setFocus();
  return false;
}

void frmSolVisPriv::BuscaDatosVehiculo(const QString& matricula) {
  protegido([&] {
    const transporte::LineaVehiculo l = transporte::DatosVehiculo(MMain::ConexionBDEmpresa(), matricula);
    const QString v[] = {l.NumAuto, l.ClaseAmbito, l.Localidad, l.Provincia};
    for (int i = 0; i < 4; ++i) {
      if (v[i].size() > txtDV[i + 1]->maxLength()) txtDV[i + 1]->setMaxLength(int(v[i].size()));
      txtDV[i + 1]->setText(v[i]);
    }
  });
  txtDV[1]->setFocus();
}

void frmSolVisPriv::GrabaVehiculo() {
  if (!ValidaVehiculo(0, true)) return;
  transporte::LineaVehiculo l{0, txtDV[0]->text(), txtDV[1]->text(), txtDV[2]->text(), txtDV[3]->text(),
                              txtDV[4]->text()};
  db::Connection& c = MMain::ConexionBDEmpresa();
  int lin = AltaVehiculo ? 0 : GVeh->valor(QStringLiteral("Lin")).toInt();
  protegido([&] {
    if (AltaVehiculo) {
      lin = transporte::AnadeLinea(c, logica_.Expe, l, logica_.ExpedienteLeido());
    } else {
      // The line as the grid loaded it: a change another workstation made
      // to it since refuses the edit.
      l.Lin = lin;
      const auto v = [&](const char* k) { return GVeh->valor(QString::fromLatin1(k)).toString(); };
      const transporte::LineaVehiculo cargada{lin, v("Matricula"), v("NumAuto"), v("ClaseAmbito"), v("Localidad"),
                                              v("Provincia")};
      const QString aviso = transporte::AvisoLinea(
          transporte::ModificaLinea(c, logica_.Expe, logica_.ExpedienteLeido(), cargada, l, true));
      if (!aviso.isEmpty()) seam::message(aviso, kInformacion, MMain::TituloAplicacion);
    }
  });
  CargaVehiculos();
  for (int f = 0; f < GVeh->filas(); ++f) {
    GVeh->setRow(f);
    if (GVeh->valor(QStringLiteral("Lin")).toInt() == lin) break;
  }
  CambiaModoVehiculo('B');
}

void frmSolVisPriv::BorraVehiculo() {
  if (GVeh->Row() < 0) return;
  const int lin = GVeh->valor(QStringLiteral("Lin")).toInt();
  if (seam::message(QString::fromUtf8("Desea Borrar la Mátricula seleccionada"), kInformacion + kSiNo,
                    MMain::TituloAplicacion) != seam::Yes)
    return;
  protegido(
      [&] { transporte::BorraLinea(MMain::ConexionBDEmpresa(), logica_.Expe, logica_.ExpedienteLeido(), lin); });
  CargaVehiculos();
  GVeh->setFocus();
}

bool frmSolVisPriv::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    if (fraDat->isVisible()) TnToolV->Pulsa(15);
    else Salir();
    return true;
  }
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  for (int i = 0; i < 5; ++i) {
    if (o != txtDV[i] || !enter) continue;
    if (i == 4) {
      GrabaVehiculo();
    } else if (ValidaVehiculo(i, false)) {
      if (i == 0) BuscaDatosVehiculo(txtDV[0]->text());
      else txtDV[i + 1]->setFocus();
    }
    return true;
  }
  auto* t = qobject_cast<QLineEdit*>(o);
  if (!t || qobject_cast<TnControl::txtFec*>(o) || Campo(t->objectName()) != t) return QWidget::eventFilter(o, e);
  if (k->key() == Qt::Key_PageDown) {
    grabaConTecla();
    return true;
  }
  if (!enter) return false;
  if (t->objectName() == QLatin1String("Dato22")) grabaConTecla();
  else ui::teclas::siguienteCampo(t);
  return true;
}

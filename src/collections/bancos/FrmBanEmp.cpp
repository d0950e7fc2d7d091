#include "collections/bancos/FrmBanEmp.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace collections {

namespace {
struct DefCampo {
  const char* nombre;
  const char* etiqueta;
  int largo;
};
constexpr DefCampo kCampos[] = {{"Tnum", "Número", 4},         {"Tban", "Banco", 8},   {"Tnom", "Nombre", 50},
                                {"Tcta", "Cuenta", 24},        {"Tsuf", "Sufijo", 3},  {"txtCtaCtbl", "Cta contable", 11},
                                {"Tiban", "Iban", 34},         {"Tbic", "Bic", 11}};
}  // namespace

FrmBanEmp::FrmBanEmp(std::int32_t emp, QWidget* parent) : QDialog(parent), logica_(emp) {
  setObjectName("FrmBanEmp");
  setWindowTitle(QStringLiteral("Mantemiento de bancos de la empresa"));
  resize(760, 470);
  auto* v = new QVBoxLayout(this);
  tool_ = new TnTool(this);
  tool_->setObjectName("TnTool1");
  tool_->setVisibleFil(false);
  tool_->setVisibleImp(false);
  tool_->setVisibleAnt(false);
  tool_->setVisibleSig(false);
  v->addWidget(tool_);
  gban_ = new ui::grid::TnGrid(this);
  gban_->setObjectName("Gban");
  gban_->setConexion(&MMain::ConexionPrincipal());
  gban_->setColumnas(Columnas({{"emp_numban", "Numero"},
                               {"emp_ban", "Banco"},
                               {"emp_cta", "Cuenta"},
                               {"iban", "Iban"},
                               {"Ban_nom", "Nombre"},
                               {"emp_suf", "Sufijo"},
                               {"emp_ctactbl", "Cta Ctbl"}}));
  v->addWidget(gban_, 1);
  fraDatos_ = new QGroupBox(this);
  fraDatos_->setObjectName("FraDatos");
  auto* g = new QGridLayout(fraDatos_);
  int i = 0;
  for (const auto& c : kCampos) {
    auto* t = new TnControl::txtLetras(fraDatos_);
    t->setObjectName(c.nombre);
    t->setMaxLength(c.largo);
    t->installEventFilter(this);
    campos_.insert(c.nombre, t);
    g->addWidget(new QLabel(QString::fromUtf8(c.etiqueta), fraDatos_), i / 2, (i % 2) * 2);
    g->addWidget(t, i / 2, (i % 2) * 2 + 1);
    ++i;
  }
  campos_["Tnum"]->setReadOnly(true);
  campos_["Tnom"]->setReadOnly(true);
  static_cast<TnControl::txtLetras*>(campos_["Tsuf"])->setValorDefecto("000");
  static_cast<TnControl::txtLetras*>(campos_["txtCtaCtbl"])->setSolonumeros(true);
  v->addWidget(fraDatos_);
  ayuda_ = new TnControl::TnMensa(this);
  ayuda_->setObjectName("TnAyu");
  v->addWidget(ayuda_);

  logica_.setElegirBanco([this](const QString&, QString& nombre) {
    QLineEdit* ban = campos_["Tban"];
    const QString codigo = ComunF::EligeBanco(ban, true);
    nombre = ui::campo::Tag(ban);
    return codigo;
  });
  connect(tool_, &TnTool::BotAna, this, [this] { CambiaModo(true, true); });
  connect(tool_, &TnTool::BotMod, this, [this] { CambiaModo(true, false); });
  connect(tool_, &TnTool::BotBor, this, &FrmBanEmp::BorraBanco);
  connect(tool_, &TnTool::BotGra, this, &FrmBanEmp::GrabaBanco);
  connect(tool_, &TnTool::BotSal, this, &FrmBanEmp::Salir);
  connect(gban_, &ui::grid::TnGrid::FilaCambiada, this, [this](int) { cargaFila(); });
  connect(gban_, &ui::grid::TnGrid::Refrescado, this, [this] { cargaFila(); });
  const auto modifica = [this] {
    if (tool_->Modificar()) CambiaModo(true, false);
  };
  connect(gban_, &ui::grid::TnGrid::DobleClick, this, modifica);
  connect(gban_, &ui::grid::TnGrid::TeclaEnter, this, modifica);
  connect(gban_, &ui::grid::TnGrid::FocoRecibido, this,
          [this] { ayuda_->setText(QStringLiteral("[Enter]->Modificar, [Ins]->Añadir, [Del]->Borrar")); });
  connect(gban_, &ui::grid::TnGrid::KeyDown, this, [this](int& tecla, int) {
    if (tecla == Qt::Key_Insert && tool_->Anadir()) {
      tecla = 0;
      CambiaModo(true, true);
    } else if (tecla == Qt::Key_Delete && tool_->Borrar()) {
      tecla = 0;
      BorraBanco();
    }
  });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  fraDatos_->setEnabled(false);
  CargaBancos();
  CambiaModo(false, false);
}

void FrmBanEmp::Abre(std::int32_t emp) {
  FrmBanEmp f(emp);
  f.exec();
}

bool FrmBanEmp::Editando() const { return fraDatos_->isEnabled(); }

void FrmBanEmp::CargaBancos() {
  gban_->setParametros(logica_.ParametrosLista());
  gban_->Abrir(FrmBanEmpLogica::SentenciaLista());
  if (gban_->filas() > 0 && gban_->Row() < 0) gban_->setRow(0);
  tool_->Habilita(true, gban_->filas() == 0);
  cargaFila();
}

DatosBancoEmpresa FrmBanEmp::datos() const {
  const auto t = [this](const char* n) { return campos_.value(n)->text(); };
  return {t("Tnum"), t("Tban"), t("Tnom"), t("Tcta"), t("Tsuf"), t("txtCtaCtbl"), t("Tiban"), t("Tbic")};
}

void FrmBanEmp::muestra(const DatosBancoEmpresa& d) {
  campos_["Tnum"]->setText(d.num);
  campos_["Tban"]->setText(d.ban);
  campos_["Tnom"]->setText(d.nom);
  campos_["Tcta"]->setText(d.cta);
  campos_["Tsuf"]->setText(d.suf);
  campos_["txtCtaCtbl"]->setText(d.ctaCtbl);
  campos_["Tiban"]->setText(d.iban);
  campos_["Tbic"]->setText(d.bic);
}

void FrmBanEmp::cargaFila() {
  if (Editando()) return;
  if (gban_->filas() == 0 || gban_->Row() < 0) {
    muestra({});
    return;
  }
  const auto v = [this](const char* c) { return gban_->valor(QString(c)).toString(); };
  muestra({v("emp_numban"), v("emp_ban"), v("Ban_nom"), v("emp_cta"), v("emp_suf"), v("emp_ctactbl"), v("iban"),
           v("bic")});
}

void FrmBanEmp::CambiaModo(bool editar, bool anadir) {
  fraDatos_->setEnabled(editar);
  gban_->setEnabled(!editar);
  if (editar) {
    logica_.setAnadiendo(anadir);
    tool_->Habilita(false, false, anadir);
    if (anadir) {
      DatosBancoEmpresa d;
      d.suf = QStringLiteral("000");
      d.num = QString::number(logica_.SiguienteNumero());
      muestra(d);
    }
    campos_["Tban"]->setFocus();
  } else {
    tool_->Habilita(true, gban_->filas() == 0);
    gban_->setFocus();
  }
}

bool FrmBanEmp::ValidaCampos(int n, bool todos) {
  auto d = datos();
  QString foco;
  const bool bien = logica_.ValidaCampos(d, n, todos, foco);
  muestra(d);
  if (!bien && campos_.contains(foco)) campos_[foco]->setFocus();
  return bien;
}

void FrmBanEmp::GrabaBanco() {
  if (!Editando() || !ValidaCampos(1, true)) return;
  auto d = datos();
  // The row as the list shows it (the list stays on it while editing).
  const auto v = [this](const char* c) { return gban_->valor(QString(c)).toString(); };
  const DatosBancoEmpresa cargado{v("emp_numban"), v("emp_ban"), v("Ban_nom"), v("emp_cta"),
                                  v("emp_suf"),    v("emp_ctactbl"), v("iban"), v("bic")};
  try {
    logica_.GrabaBanco(d, logica_.Anadiendo() ? nullptr : &cargado);
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16, MMain::TituloAplicacion);
    CambiaModo(false, false);
    CargaBancos();
    return;
  }
  CargaBancos();
  for (int f = 0; f < gban_->filas(); ++f) {
    gban_->setRow(f);
    if (gban_->valor(QStringLiteral("emp_numban")).toString() == d.num) break;
  }
  CambiaModo(false, false);
  cargaFila();
}

void FrmBanEmp::BorraBanco() {
  if (gban_->filas() == 0 || gban_->Row() < 0) return;
  if (seam::message(QStringLiteral("¿ Está seguro de borrar el Banco actual ?"), 4 + 32 + 256,
                    MMain::TituloAplicacion) == seam::Yes) {
    logica_.BorraBanco(gban_->valor(QStringLiteral("emp_numban")).toInt());
    CargaBancos();
    cargaFila();
  }
  gban_->setFocus();
}

void FrmBanEmp::Salir() {
  if (Editando()) CambiaModo(false, false);
  else reject();
}

bool FrmBanEmp::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == campos_["txtCtaCtbl"]) {
        GrabaBanco();
        return true;
      }
      const int n = o == campos_["Tban"] ? 1 : o == campos_["Tcta"] ? 2 : o == campos_["Tiban"] ? 4 : 0;
      if (n && !ValidaCampos(n, false)) return true;
      if (n) {
        focusNextChild();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void FrmBanEmp::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace collections

#include "parties/Frmdatcli.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/CierreAlAbrir.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace parties {

namespace {
const char* kCaptions[] = {"Direc.......", "Codpos....", "Población...", "Provincia...", "Teléfono...", "Móvil.", "Email..."};
const char* kNombres[] = {"Lbldir", "Lblcp", "Lblpob", "Lblpro", "Lbltel", "Lblmov", "Lblmail"};
QString telefono(const QString& t) { return TelefonoConMascara(t); }
}  // namespace

QString TelefonoConMascara(const QString& t) {
  // "### ## ## ##" over the digits, as the numbers are written down.
  if (t.size() != 9) return t;
  return t.left(3) + " " + t.mid(3, 2) + " " + t.mid(5, 2) + " " + t.mid(7, 2);
}

Frmdatcli::Frmdatcli(const QString& nif, const QString& nom, QWidget* parent) : QDialog(parent), nif_(nif), nom_(nom) {
  setObjectName("Frmdatcli");
  setWindowTitle(QStringLiteral("Datos del cliente"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(620, 440);
  auto* v = new QVBoxLayout(this);
  auto* tool = new QToolBar(this);
  tool->setObjectName("ToolFac");
  botones_ << tool->addAction(QStringLiteral("Cli.Ant ")) << tool->addAction(QStringLiteral("Cli.Sig "))
           << tool->addAction(QStringLiteral("Salir     "));
  v->addWidget(tool);
  connect(botones_[0], &QAction::triggered, this, [this] { MueveCliente(false); });
  connect(botones_[1], &QAction::triggered, this, [this] { MueveCliente(true); });
  connect(botones_[2], &QAction::triggered, this, &QDialog::reject);

  auto* g = new QGridLayout;
  auto etiqueta = [&](const QString& nombre, const QString& caption, int fila, int col) {
    g->addWidget(new QLabel(caption, this), fila, col);
    auto* l = new QLabel(this);
    l->setObjectName(nombre);
    g->addWidget(l, fila, col + 1);
  };
  etiqueta("Lblcodcli", QStringLiteral("Código.."), 0, 0);
  etiqueta("Lblcif", QStringLiteral("Cif .........."), 0, 2);
  etiqueta("Lblnom", QStringLiteral("Nombre..."), 1, 0);
  etiqueta("Lblcontac", QStringLiteral("Contac.."), 2, 0);
  v->addLayout(g);
  for (const QString& sufijo : {QString(), QStringLiteral("E")}) {
    auto* caja = new QGroupBox(sufijo.isEmpty() ? QStringLiteral("Dirección Fiscal") : QStringLiteral("Dirección Envio"), this);
    auto* bg = new QGridLayout(caja);
    auto* num = new QLabel(caja);
    num->setObjectName(sufijo.isEmpty() ? "lblNDir" : "lblNDirEnv");
    bg->addWidget(num, 0, 1);
    for (int i = 0; i < 7; ++i) {
      bg->addWidget(new QLabel(QString::fromUtf8(kCaptions[i]), caja), i + 1, 0);
      auto* l = new QLabel(caja);
      l->setObjectName(QString::fromLatin1(kNombres[i]) + sufijo);
      bg->addWidget(l, i + 1, 1);
    }
    v->addWidget(caja);
  }
  auto* apps = new QGroupBox(QStringLiteral(" Aplicaciones "), this);
  auto* ah = new QHBoxLayout(apps);
  for (int i = 1; i <= 5; ++i) {
    auto* c = new QCheckBox(apps);
    c->setObjectName(QStringLiteral("Chkpro_%1").arg(i));
    c->setEnabled(false);
    ah->addWidget(c);
  }
  v->addWidget(apps);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));

  auto rs = Consulta(MMain::ConexionEmpresa,
                     QStringLiteral("SELECT Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Cli_Raz FROM clientes Where cli_nif = ? "
                                    "ORDER BY Cli_cod"),
                     {nif});
  clientes_.reset(rs.release());
  hay_ = !clientes_->eof();
  if (hay_) {
    MuestraCliente();
    botones_[0]->setEnabled(false);
    botones_[1]->setEnabled(clientes_->recordCount() > 1);
  }
}

Frmdatcli::~Frmdatcli() = default;

QAction* Frmdatcli::Boton(int n) const { return botones_.value(n - 1); }

QString Frmdatcli::Etiqueta(const QString& nombre) const {
  auto* l = findChild<QLabel*>(nombre);
  return l ? l->text() : QString();
}

bool Frmdatcli::EnvioVisible() const { return findChild<QLabel*>("lblNDirEnv")->isVisibleTo(this); }

void Frmdatcli::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ui::EnSuApertura abriendo(this);
  if (!hay_) {
    ModMsgBox::MuestraMensaje("No existen clientes con el CIF: " + nif_, 64);
    ui::CierraVentana(this, QDialog::Rejected);
  }
}

void Frmdatcli::llenaBloque(const QString& sufijo, int ndir, bool conNombre) {
  auto rs = Consulta(MMain::ConexionEmpresas,
                     "SELECT dir_nif, dir_ndir, " +
                         db::concat({"dir_Ape1", "' '", "dir_ape2", "' '", "Dir_Nom"}) +
                         " as Nombre, dir_sig, dir_dom, dir_num, dir_pis, dir_pue, dir_esc, dir_cpo, dir_pob, dir_pro, "
                         "dir_tel, dir_movil, Dir_Email FROM Rakoval.dbo.DirCon WHERE Dir_Nif = ? AND Dir_NDir = ?",
                     {nif_, ndir});
  if (rs->eof()) {
    if (conNombre) seam::message("No existen datos del cliente: \r\n\r\n" + nom_, 64, MMain::TituloAplicacion);
    return;
  }
  auto t = [&](const char* c) { return TorRCom::TextoNoNulo(rs->value(QString(c))); };
  auto pon = [&](const QString& nombre, const QString& valor, bool tip) {
    if (auto* l = findChild<QLabel*>(nombre)) {
      l->setText(" " + valor);
      if (tip) l->setToolTip(" " + valor);
    }
  };
  if (conNombre) {
    pon("Lblcif", t("dir_nif"), false);
    pon("Lblnom", t("Nombre"), true);
    pon("Lblcontac", TorRCom::TextoNoNulo(clientes_->value(QStringLiteral("Cli_Raz"))), true);
  }
  pon("Lbldir" + sufijo, QStringList{t("dir_sig"), t("dir_dom"), t("dir_num"), "-", t("dir_pis"), t("dir_pue"), t("dir_esc")}.join(' '), true);
  pon("Lblcp" + sufijo, t("dir_cpo"), false);
  pon("Lblpob" + sufijo, t("dir_pob"), true);
  pon("Lblpro" + sufijo, t("dir_pro"), true);
  pon("Lbltel" + sufijo, telefono(t("dir_tel")), false);
  pon("Lblmov" + sufijo, telefono(t("dir_movil")), false);
  pon("Lblmail" + sufijo, t("Dir_Email"), false);
  for (auto* c : findChildren<QCheckBox*>()) c->setChecked(false);
}

void Frmdatcli::MuestraCliente() {
  const QVariant cod = clientes_->value(QStringLiteral("Cli_cod"));
  const int ndirCli = clientes_->value(QStringLiteral("Cli_NDirCli")).toInt();
  const int ndirEnv = clientes_->value(QStringLiteral("Cli_NDirEnv")).toInt();
  findChild<QLabel*>("Lblcodcli")->setText(" " + TorRCom::TextoNoNulo(cod));
  findChild<QLabel*>("lblNDir")->setText(QString::number(ndirCli));
  llenaBloque(QString(), ndirCli, true);
  auto* numEnv = findChild<QLabel*>("lblNDirEnv");
  if (ndirCli == ndirEnv) {
    for (const char* n : kNombres) {
      auto* l = findChild<QLabel*>(QString::fromLatin1(n) + "E");
      l->setText(" ");
      l->setToolTip(" ");
    }
    numEnv->setVisible(false);
    return;
  }
  numEnv->setVisible(true);
  numEnv->setText(QString::number(ndirEnv));
  llenaBloque(QStringLiteral("E"), ndirEnv, false);
}

void Frmdatcli::MueveCliente(bool adelante) {
  if (adelante) {
    clientes_->moveNext();
    botones_[0]->setEnabled(true);
    clientes_->moveNext();
    botones_[1]->setEnabled(!clientes_->eof());
    clientes_->movePrevious();
  } else {
    clientes_->movePrevious();
    botones_[1]->setEnabled(true);
    clientes_->movePrevious();
    botones_[0]->setEnabled(!clientes_->bof());
    clientes_->moveNext();
  }
  if (clientes_->eof() || clientes_->bof()) return;
  MuestraCliente();
}

}  // namespace parties

#include "parties/frmMDirCo.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "parties/Consultas.h"
#include "foundation/TorRCom.h"
#include "ui/grid/TnGrid.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties {

namespace {
// Detail fields: control name, data field, label.
struct Detalle {
  const char *nombre, *campo, *etiqueta;
};
constexpr Detalle kDetalle[] = {
    {"txtSig", "Dir_Sig", "Sig"},        {"txtDom", "Dir_Dom", "Nombre de la Calle, Av. etc. "},
    {"txtNum", "Dir_Num", "Num"},        {"txtPis", "Dir_Pis", "Piso"},
    {"txtPue", "Dir_pue", "Puer"},       {"txtEsc", "Dir_esc", "Esc"},
    {"txtCP", "Dir_Cpo", "Cód.Pos...."}, {"txtPob", "Dir_pob", "Población.."},
    {"txtPro", "Dir_Pro", "Provincia..."}, {"txtTel", "Dir_tel", "Teléfono.."},
    {"txtFax", "Dir_Fax", "Fax.."},      {"txtCProv", "Dir_CPro", "C.Prov."},
    {"txtCMun", "Dir_CMun", "C. Mun."},  {"Temail", "Dir_email", "Email ......."},
    {"Tnif", "Dir_nif", ""},             {"tNDir", "Dir_NDir", ""},
};
const QHash<QString, QString> kMarca{{"S", "●"}, {"N", ""}};
}  // namespace

frmMDirCo::frmMDirCo(const PeticionDirecciones& p, QWidget* parent) : QDialog(parent), p_(p) {
  setObjectName("frmMDirCo");
  setWindowTitle(QStringLiteral("Direcciones"));
  resize(760, 520);
  auto* v = new QVBoxLayout(this);
  auto* cab = new QWidget(this);
  cab->setObjectName("Picture1");
  auto* cv = new QVBoxLayout(cab);
  lblTit_ = new QLabel(QStringLiteral("Selección de direcciones."), cab);
  lblTit_->setObjectName("lblTit");
  Lblnom_ = new QLabel(QStringLiteral(" "), cab);
  Lblnom_->setObjectName("Lblnom");
  cv->addWidget(lblTit_);
  cv->addWidget(Lblnom_);
  v->addWidget(cab);

  TnTool1_ = new TnControl1::Tntool(this);
  TnTool1_->setObjectName("TnTool1");
  TnTool1_->setBot1Caption(QStringLiteral("Selección"));
  TnTool1_->setBot2Caption(QStringLiteral("Principal"));
  TnTool1_->setBot2Tool(QStringLiteral("Establecer como dirección Principal"));
  TnTool1_->setVisibleBot1(true);
  TnTool1_->setVisibleBot2(true);
  TnTool1_->setVisibleMod(false);
  TnTool1_->setVisibleBor(false);
  TnTool1_->setVisibleGra(false);
  v->addWidget(TnTool1_);

  tdbDir_ = new ui::grid::TnGrid(this);
  tdbDir_->setObjectName("tdbDir");
  tdbDir_->setToolTip(QStringLiteral(
      "Nueva dirección: [INSERT] ó Botón Añadir. Seleccionar dirección [ENTER] o Boton Selección"));
  tdbDir_->vista()->setContextMenuPolicy(Qt::CustomContextMenu);
  tdbDir_->setCadena(MMain::ConexionEmpresasCopia);
  // The province column is wider when the hidden mark is not shown.
  tdbDir_->setColumnas({{"Dir_ndir", "N", 40, Qt::AlignRight},
                        {"dir_nif", "N.I.F.", 100},
                        {"Dir_dom", "Domicilio", 180},
                        {"Dir_pob", "Población", 130},
                        {"Dir_pro", "Provincia", p_.todas ? 114 : 137},
                        {"prin", "P", 34, Qt::AlignCenter, -1, kMarca},
                        {"Baja", "B", 34, Qt::AlignCenter, -1, kMarca, p_.todas},
                        {"DirEnv", "En", 34, Qt::AlignCenter, -1, kMarca}});
  tdbDir_->PrepararGrid(0, false, 0, false);
  v->addWidget(tdbDir_, 1);

  Picdir_ = new QWidget(this);
  Picdir_->setObjectName("Picdir");
  auto* g = new QGridLayout(Picdir_);
  g->addWidget(new QLabel(QStringLiteral("Dirección..."), Picdir_), 0, 0);
  int i = 0;
  for (const auto& d : kDetalle) {
    auto* t = new TnControl::txtLetras(Picdir_);
    t->setObjectName(d.nombre);
    t->setDataField(d.campo);
    const int fila = 1 + i / 4, col = (i % 4) * 2;
    if (*d.etiqueta) g->addWidget(new QLabel(QString::fromUtf8(d.etiqueta), Picdir_), fila, col);
    g->addWidget(t, fila, col + 1);
    ++i;
  }
  Picdir_->findChild<QWidget*>("Tnif")->setVisible(false);
  Picdir_->findChild<QWidget*>("tNDir")->setVisible(false);
  Picdir_->setEnabled(false);
  v->addWidget(Picdir_);

  auto* pie = new QHBoxLayout;
  TnAyu_ = new TnControl::TnMensa(this);
  TnAyu_->setObjectName("TnAyu");
  pie->addWidget(TnAyu_, 1);
  auto* leyenda = new QLabel(QStringLiteral("● Dirección principal"), this);
  leyenda->setObjectName("Label3_6");
  pie->addWidget(leyenda);
  Cmdest_ = new QPushButton(QStringLiteral("Establecer Dirección de envío"), this);
  Cmdest_->setObjectName("Cmdest");
  pie->addWidget(Cmdest_);
  v->addLayout(pie);

  mnudirecc_ = new QMenu(this);
  mnudirecc_->setObjectName("mnudirecc");
  mnuDarBaja_ = mnudirecc_->addAction(QStringLiteral("Dar de Baja"));
  mnuDarBaja_->setObjectName("mnuDarBaja");
  mnuActivar_ = mnudirecc_->addAction(QStringLiteral("Activar"));
  mnuActivar_->setObjectName("mnuActivar");

  connect(TnTool1_, &TnTool::BotSal, this, &frmMDirCo::Salir);
  connect(TnTool1_, &TnTool::BotAna, this, &frmMDirCo::NuevaDireccion);
  connect(TnTool1_, &TnTool::BotBot1, this, &frmMDirCo::Seleccion);
  connect(TnTool1_, &TnTool::BotBot2, this, &frmMDirCo::EstablecePrincipal);
  connect(tdbDir_, &ui::grid::TnGrid::DobleClick, this, &frmMDirCo::Seleccion);
  connect(tdbDir_, &ui::grid::TnGrid::TeclaEnter, this, &frmMDirCo::Seleccion);
  connect(tdbDir_, &ui::grid::TnGrid::FilaCambiada, this, &frmMDirCo::MuestraDireccion);
  connect(tdbDir_, &ui::grid::TnGrid::FocoRecibido, this, [this] { TnAyu_->setText(tdbDir_->toolTip()); });
  connect(tdbDir_, &ui::grid::TnGrid::KeyDown, this, [this](int& tecla, int) {
    if (tecla == Qt::Key_Insert && TnTool1_->Anadir()) {
      tecla = 0;
      NuevaDireccion();
    }
  });
  connect(Cmdest_, &QPushButton::clicked, this, &frmMDirCo::EstableceEnvio);
  connect(mnuDarBaja_, &QAction::triggered, this, &frmMDirCo::DarDeBaja);
  connect(mnuActivar_, &QAction::triggered, this, &frmMDirCo::Activar);
  connect(tdbDir_->vista(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    if (PreparaMenu()) mnudirecc_->popup(tdbDir_->vista()->viewport()->mapToGlobal(pos));
  });

  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  CargaDirecciones();
  Cmdest_->setVisible(!p_.repres);
  if (tdbDir_->filas() > 0) Lblnom_->setText(" " + Campo("dir_Nom"));
  principal_ = DamePrincipal(p_.nif);
  TnTool1_->Habilita(true, tdbDir_->filas() == 0);
  MuestraDireccion();
}

ResultadoDirecciones frmMDirCo::Abre(const PeticionDirecciones& p) {
  frmMDirCo f(p, QApplication::activeWindow());
  f.exec();
  return {f.Tag(), f.DirPrincipal()};
}

QString frmMDirCo::cadenaEmpresa() const {
  return MMain::ConexionEmpresa.isEmpty() ? MMain::ConexionEmpresasCopia : MMain::ConexionEmpresa;
}

QString frmMDirCo::Nombre() const { return Lblnom_->text(); }

QString frmMDirCo::Campo(const char* campo) const {
  if (tdbDir_->Row() < 0) return {};
  return TorRCom::TextoNoNulo(tdbDir_->valor(QString::fromLatin1(campo)));
}

void frmMDirCo::CargaDirecciones() {
  // The grid runs the statement as text: the tax number goes in quoted.
  QString sql = "SELECT Dir_NDir, Dir_Nif, " + ComunF::NombreCompletoSql(QStringLiteral("dir_Nom"), QStringLiteral("DirCon")) +
                ", dir_sig, Dir_dom, dir_num, dir_pis, dir_pue, dir_esc, Dir_pob, Dir_pro, dir_cpo, dir_tel, dir_fax, "
                "dir_email, dir_cpro, dir_cmun, dir_prin as Prin, Dir_baja as Baja, Case When dir_ndir = " +
                QString::number(p_.nDirEnv) + " Then 'S' Else 'N' End as DirEnv FROM Rakoval.dbo.DirCon DirCon WHERE Dir_Nif = " +
                db::quote(p_.nif);
  if (!p_.todas) sql += QStringLiteral(" AND IsNull(dir_baja,'')<>'S'");
  tdbDir_->Abrir(sql + QStringLiteral(" ORDER BY Dir_NDir"));
  MuestraDireccion();
}

int frmMDirCo::DamePrincipal(const QString& nif) {
  auto rs = Consulta(MMain::ConexionEmpresasCopia,
                     QStringLiteral("Select dir_Ndir From Rakoval.dbo.Dircon DirCon where dir_Nif = ? AND dir_prin='S'"),
                     {nif});
  return rs->eof() ? -1 : rs->value(0).toInt();
}

void frmMDirCo::MuestraDireccion() {
  const bool hay = tdbDir_->Row() >= 0 && tdbDir_->filas() > 0;
  for (const auto& d : kDetalle) {
    auto* t = Picdir_->findChild<TnControl::txtLetras*>(d.nombre);
    if (t) t->setText(hay ? Campo(d.campo) : QString());
  }
  Picdir_->setEnabled(false);
  if (!hay) return;
  Lblnom_->setText(Campo("dir_Nom"));
  TnTool1_->HabiAux(Campo("Prin") != QLatin1String("S"), 2);
}

void frmMDirCo::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!primeraVez_) return;
  primeraVez_ = false;
  if (principal_ == -1)
    ModMsgBox::MuestraMensaje(QStringLiteral("No tiene asignada ninguna dirección principal al Nif. Debería asignar "
                                             "una de las direcciones como principal."),
                              64);
}

void frmMDirCo::CompruebaPrincipal() {
  principal_ = DamePrincipal(p_.nif);
  if (principal_ == -1)
    ModMsgBox::MuestraMensaje(QStringLiteral("No tiene asignada ninguna dirección principal al Nif. Debe asignar una "
                                             "de las direcciones como principal antes de salir."),
                              64);
  dirPrincipal_ = p_.ndir == principal_;
  if (principal_ != -1) Oculta();
}

void frmMDirCo::Oculta() {
  puedeCerrar_ = true;
  done(QDialog::Accepted);
  hide();
}

void frmMDirCo::Salir() { CompruebaPrincipal(); }

void frmMDirCo::reject() {
  tag_.clear();
  CompruebaPrincipal();
}

void frmMDirCo::Seleccion() {
  if (tdbDir_->Row() < 0) return;
  tag_ = Campo("Dir_NDir");
  CompruebaPrincipal();
}

void frmMDirCo::NuevaDireccion() {
  auto rs = Consulta(cadenaEmpresa(), QStringLiteral("SELECT MAX(Dir_NDir) FROM Rakoval.dbo.DirCon WHERE dir_nif = ?"),
                     {p_.nif});
  tag_ = rs->eof() || rs->value(0).isNull() ? QStringLiteral("1") : QString::number(rs->value(0).toLongLong() + 1);
  CompruebaPrincipal();
}

void frmMDirCo::EstablecePrincipal() {
  if (tdbDir_->Row() < 0) return;
  if (Campo("Baja") == QLatin1String("S")) {
    ModMsgBox::MuestraMensaje(QStringLiteral("No se puede establecer la dirección seleccionada como dirección "
                                             "principal, ya que esta no está activa. "),
                              64);
    return;
  }
  if (ModMsgBox::MuestraMensaje(QStringLiteral("¿Desea establecer la dirección actual como dirección principal?"),
                                4 + 32) != seam::Yes)
    return;
  Ejecuta(cadenaEmpresa(),
          QStringLiteral("Update Rakoval.dbo.DirCon set dir_prin = case when dir_ndir = ? then 'S' else 'N' end "
                         "where dir_nif = ?"),
          {Campo("Dir_NDir").toInt(), p_.nif});
  CargaDirecciones();
}

bool frmMDirCo::PreparaMenu() {
  if (tdbDir_->Row() < 0) return false;
  const bool oculta = Campo("Baja") == QLatin1String("S");
  mnuActivar_->setVisible(oculta);
  mnuDarBaja_->setVisible(!oculta);
  return Campo("Prin") != QLatin1String("S");
}

void frmMDirCo::DarDeBaja() {
  if (tdbDir_->Row() < 0) return;
  if (ModMsgBox::MuestraMensaje(QStringLiteral("Con esta operación se ocultará la dirección seleccionada.") + "\r\n" +
                                    QStringLiteral("¿Desea continuar con el proceso?."),
                                4 + 32) != seam::Yes)
    return;
  Ejecuta(cadenaEmpresa(), QStringLiteral("UPDATE Rakoval.dbo.DirCon SET dir_Baja = 'S' WHERE dir_nif = ? And Dir_ndir = ?"),
          {Campo("Dir_Nif"), Campo("Dir_NDir").toInt()});
  CargaDirecciones();
}

void frmMDirCo::Activar() {
  if (tdbDir_->Row() < 0) return;
  if (ModMsgBox::MuestraMensaje(
          QStringLiteral("Con esta operación se activará nuevamente la dirección seleccionada.") + "\r\n" +
              QStringLiteral("¿Desea continuar con el proceso?."),
          4 + 32) != seam::Yes)
    return;
  Ejecuta(cadenaEmpresa(), QStringLiteral("UPDATE Rakoval.dbo.DirCon SET dir_Baja = 'N' WHERE dir_nif = ? And Dir_ndir = ?"),
          {Campo("Dir_Nif"), Campo("Dir_NDir").toInt()});
  CargaDirecciones();
}

void frmMDirCo::EstableceEnvio() {
  if (tdbDir_->Row() < 0) return;
  const int n = Campo("Dir_NDir").toInt();
  if (n == p_.nDirEnv) {
    if (p_.empresas) {
      tag_ = QString::number(n);
      Oculta();
    } else {
      seam::message(QStringLiteral("La dirección de envío es la actual."), 64, MMain::TituloAplicacion);
      tdbDir_->setFocus();
    }
    return;
  }
  if (seam::message(QStringLiteral("¿Desea establecer la dirección actual como dirección de envío ?"), 4 + 32,
                    MMain::TituloAplicacion) != seam::Yes) {
    tdbDir_->setFocus();
    return;
  }
  if (p_.frmBase) {
    Ejecuta(cadenaEmpresa(), QStringLiteral("UPDATE clientes SET Cli_NDirEnv = ? Where cli_cod = ?"), {n, p_.codCli});
    if (QObject* campo = p_.frmBase->findChild<QObject*>("txtNDirEnv")) campo->setProperty("text", QString::number(n));
  } else {
    tag_ = QString::number(n);
  }
  Oculta();
}

void frmMDirCo::closeEvent(QCloseEvent* e) {
  if (!puedeCerrar_) e->ignore();
  else QDialog::closeEvent(e);
}

void frmMDirCo::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Insert && TnTool1_->Anadir()) NuevaDireccion();
  QDialog::keyReleaseEvent(e);
}

}  // namespace parties

#include "maintenance/FrmDepNif.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "maintenance/DepuraEmpresas.h"
#include "maintenance/PurgaRegistro.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/TnGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(nombre);
  return l;
}

// The catalog "empresas": the program's own connection, or one of this
// window's when no company has been opened yet.
class Empresas {
 public:
  Empresas() {
    c_ = &MMain::ConexionPrincipal();
    if (!c_->isOpen()) {
      propia_.open(MMain::ConexionEmpresas);
      c_ = &propia_;
    }
  }
  db::Connection& c() { return *c_; }

 private:
  db::Connection propia_;
  db::Connection* c_ = nullptr;
};

// Twips of the old layout to pixels.
int px(double twips) { return int(twips / 15.0 + 0.5); }

}  // namespace

FrmDepNif::FrmDepNif(bool depNif, QWidget* parent) : QDialog(parent), DepNif(depNif) {
  setObjectName("FrmDepNif");
  auto* v = new QVBoxLayout(this);
  auto* tool = new QToolBar(this);
  tool->setObjectName("TnTool1");
  Depurar = tool->addAction(QStringLiteral("Depurar"));
  Depurar->setToolTip(QStringLiteral("Empezar el Proceso"));
  Salir = tool->addAction(QStringLiteral("Salir"));
  v->addWidget(tool);
  LblCabe = etiqueta(this, "LblCabe", QString::fromUtf8(DepNif ? "Depuración de Nifs" : "Depuración de Empresas"));
  LblCabe->setStyleSheet(QStringLiteral("font-weight: bold;"));
  v->addWidget(LblCabe);
  auto* marco = new QGroupBox(QStringLiteral("Proceso"), this);
  marco->setObjectName("Frame1");
  auto* m = new QVBoxLayout(marco);
  Label1 = etiqueta(marco, "Label1",
                    QString::fromUtf8(DepNif ? "- Se Borrarán las direcciones que no tengan Nif"
                                             : "- Se Buscarán las Empresas duplicadas para dejar sólo una."));
  Label2 = etiqueta(marco, "Label2",
                    QString::fromUtf8("- Se Buscarán las direcciones que tengan el Nif duplicado para dejar sólo uno."));
  Label2->setVisible(DepNif);
  m->addWidget(Label1);
  m->addWidget(Label2);
  v->addWidget(marco);
  setWindowTitle(DepNif ? QStringLiteral("Depurar Nif") : LblCabe->text());
  connect(Depurar, &QAction::triggered, this, [this] { DepNif ? DepurarNifs() : DepurarEmpresas(); });
  connect(Salir, &QAction::triggered, this, &QDialog::reject);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
}

void FrmDepNif::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

void FrmDepNif::DepurarNifs() {
  PurgaNif::NifsDepurados d;
  try {
    Empresas empresas;
    d = PurgaNif::DepuraNifs(empresas.c(), db::pooled(MMain::ConexionEmpresasCopia),
                             db::pooled(MMain::ConexionCOMUN), [this](const PurgaNif::ParDuplicado& p) {
                               FrmDepNifDup f(p.nif, p.ndir, this);
                               f.exec();
                               return f.fin() != FrmDepNifDup::Fin::Fallo;
                             });
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
    ModMsgBox::MuestraMensaje(
        QString::fromUtf8("El proceso no se ha completado: el paso en curso no ha cambiado ningún dato."), 48);
    return;
  }
  if (d.ocupada || d.interrumpido) return;  // the guard or the chooser has said why
  ModMsgBox::MuestraMensaje(PurgaNif::MensajeNifs(d.pares), 64);
  accept();
}

void FrmDepNif::DepurarEmpresas() {
  try {
    Empresas empresas;
    const PurgaNif::EmpresasDepuradas d = PurgaNif::DepuraEmpresas(empresas.c());
    if (d.ocupada) return;  // the guard has named the workstations in the way
    ModMsgBox::MuestraMensaje(PurgaNif::MensajeEmpresas(d.codigos), 64);
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, QString());
    ModMsgBox::MuestraMensaje(PurgaNif::MensajeSinCambios(), 48);
    return;
  }
  accept();
}

void FrmDepNif::Abre(bool depNif) {
  FrmDepNif f(depNif);
  f.exec();
}

// ---------------------------------------------------------------- the chooser

FrmDepNifDup::FrmDepNifDup(const QString& nif, std::int32_t ndir, QWidget* parent)
    : QDialog(parent), MNif(nif), Mndir(ndir) {
  setObjectName("FrmDepNifDup");
  setWindowTitle(QString::fromUtf8("Dirección duplicada"));
  auto* v = new QVBoxLayout(this);
  LblCabe = etiqueta(this, "LblCabe", QStringLiteral("Lista de direcciones duplicadas"));
  LblCabe->setStyleSheet(QStringLiteral("font-weight: bold;"));
  v->addWidget(LblCabe);
  auto* fila = new QHBoxLayout;
  Label1 = etiqueta(this, "Label1", QStringLiteral("Nif/Cif..."));
  fila->addWidget(Label1);
  Tnif = new QLineEdit(MNif, this);
  Tnif->setObjectName("Tnif");
  Tnif->setReadOnly(true);
  Tnif->setEnabled(false);
  Tnif->setMaximumWidth(160);
  fila->addWidget(Tnif);
  fila->addStretch(1);
  v->addLayout(fila);
  Label2 = etiqueta(this, "Label2", QString::fromUtf8("Haga Dbl.Click en la dirección que desea mantener"));
  v->addWidget(Label2);
  tdbDir = new ui::grid::TnGrid(this);
  tdbDir->setObjectName("tdbDir");
  using ui::grid::Columna;
  tdbDir->setColumnas({Columna("dir_pais", "País", px(515)), Columna("Dir_ape1", "Apellido1", px(2489.953)),
                       Columna("dir_ape2", "Apellido2", px(1769.953)), Columna("dir_nom", "Nombre", px(1769.953)),
                       Columna("dir_sig", "Sig", px(464.8819)), Columna("dir_dom", "Domicilio", px(2160)),
                       Columna("dir_num", "Num", px(615.1182)), Columna("dir_pis", "Pis", px(615.1182)),
                       Columna("dir_cpo", "C.Postal", px(1500.095)), Columna("dir_cmun", "C.Munic", px(945.0709)),
                       Columna("dir_pob", "Poblacion", px(945.0709)), Columna("dir_pro", "Provincia", px(1964.976)),
                       Columna("dir_tel", "Teléfono", px(1860.095)), Columna("dir_movil", "Movil", px(1500.095)),
                       Columna("dir_fax", "Fax", px(1500.095))});
  tdbDir->setFilterBar(false);
  tdbDir->PrepararGrid(0, false, 0, false);
  v->addWidget(tdbDir, 1);
  connect(tdbDir, &ui::grid::TnGrid::DobleClick, this, [this] { Elige(tdbDir->Row()); });
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  resize(1100, 360);
  CargarDuplicados();
}

void FrmDepNifDup::CargarDuplicados() {
  try {
    tdbDir->setConexion(&db::pooled(MMain::ConexionEmpresasCopia));
    tdbDir->setParametros({MNif, Mndir});
    tdbDir->Abrir(PurgaNif::SentenciaPar());
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, PurgaNif::SentenciaPar());
  }
}

void FrmDepNifDup::mouseDoubleClickEvent(QMouseEvent* e) {
  // The window's free area: the list again.
  CargarDuplicados();
  QDialog::mouseDoubleClickEvent(e);
}

void FrmDepNifDup::Elige(int fila) {
  if (fila < 0 || fila >= tdbDir->filas()) return;
  PurgaNif::Eleccion el;
  const db::Recordset& rs = tdbDir->Recordset();
  for (long r = 0; r < rs.rowCount(); ++r) {
    std::vector<QVariant> valores;
    for (int c = 0; c < rs.fieldCount(); ++c) valores.push_back(rs.cell(r, c));
    el.mostradas.push_back(std::move(valores));
  }
  el.elegida = std::size_t(fila);
  try {
    if (PurgaNif::ResuelvePar({MNif, Mndir}, el) == PurgaNif::Resolucion::Cambiado) {
      ModMsgBox::MuestraMensaje(PurgaNif::MensajeParCambiado(), 48);
      CargarDuplicados();
      return;
    }
    fin_ = Fin::Resuelto;
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("No se ha podido depurar el N.I.F. %1 (dirección %2): sus "
                                                "direcciones quedan como estaban.\r\n\r\n%3")
                                  .arg(MNif)
                                  .arg(Mndir)
                                  .arg(db::UserText(e)),
                              48);
    fin_ = Fin::Fallo;
  }
  accept();
}

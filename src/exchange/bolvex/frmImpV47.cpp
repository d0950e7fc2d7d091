#include "exchange/bolvex/frmImpV47.h"

#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/CreaBDemp.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/dialogs/TurnoEventos.h"
#include "ui/pickers/FElegir.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kIni = QStringLiteral("C:\\Tornalw\\Zerorivu.ini");

QString sqlEmpresas() {
  return "SELECT Emp_cod AS Código, " + ComunF::NombreCompletoSql(QStringLiteral("Empresa"), QStringLiteral("DirCon")) +
         " FROM empresas INNER JOIN Rakoval.dbo.DirCon DirCon ON Empresas.emp_cif = DirCon.Dir_nif AND "
         "empresas.emp_ndir = DirCon.dir_Ndir ";
}

}  // namespace

std::function<std::unique_ptr<FuenteCatalogo>()>& frmImpV47::Fuente() {
  static std::function<std::unique_ptr<FuenteCatalogo>()> f = [] { return FuenteAccess(); };
  return f;
}

std::function<QString(const QString&, const QString&)>& frmImpV47::DialogoAbrir() {
  static std::function<QString(const QString&, const QString&)> d;
  return d;
}

void frmImpV47::Abre() {
  frmImpV47 f;
  f.exec();
}

frmImpV47::frmImpV47(QWidget* parent) : QDialog(parent) {
  setObjectName("frmImpV47");
  setWindowTitle(QStringLiteral("Importación de datos de Bolvex."));
  auto* v = new QVBoxLayout(this);
  PicDat = new QWidget(this);
  PicDat->setObjectName("PicDat");
  auto* g = new QGridLayout(PicDat);
  Label1 = new QLabel(QStringLiteral("Datos Bolvex ..."), PicDat);
  Label1->setObjectName("Label1");
  txtRutafic = new QLineEdit(QStringLiteral("C:\\DATOSBOLVEX\\BOL47.MDB"), PicDat);
  txtRutafic->setObjectName("txtRutafic");
  txtRutafic->setToolTip(QStringLiteral("Ruta de la Base de Datos de Bolvex"));
  // The usual path whole at the window's font.
  ui::AnchoParaTexto(txtRutafic, txtRutafic->text());
  cmdRuta = new QPushButton(QStringLiteral("..."), PicDat);
  cmdRuta->setObjectName("cmdRuta");
  Label2 = new QLabel(QStringLiteral("Código Empresa ."), PicDat);
  Label2->setObjectName("Label2");
  txtEmp = new QLineEdit(PicDat);
  txtEmp->setObjectName("txtEmp");
  txtEmp->setToolTip(QStringLiteral("Código empresa destino."));
  cmdEmp = new QPushButton(QStringLiteral("..."), PicDat);
  cmdEmp->setObjectName("cmdEmp");
  lblEmp = new QLabel(PicDat);
  lblEmp->setObjectName("lblEmp");
  g->addWidget(Label1, 0, 0);
  g->addWidget(txtRutafic, 0, 1, 1, 2);
  g->addWidget(cmdRuta, 0, 3);
  g->addWidget(Label2, 1, 0);
  g->addWidget(txtEmp, 1, 1);
  g->addWidget(cmdEmp, 1, 3);
  g->addWidget(lblEmp, 2, 1, 1, 3);
  Frame1 = new QGroupBox(QStringLiteral(" Opciones de Importación "), PicDat);
  Frame1->setObjectName("Frame1");
  auto* vo = new QVBoxLayout(Frame1);
  auto caja = [&](const char* nombre, const QString& texto) {
    auto* c = new QCheckBox(texto, Frame1);
    c->setObjectName(nombre);
    c->setChecked(true);
    vo->addWidget(c);
    return c;
  };
  ChkEmpresas = caja("ChkEmpresas", QStringLiteral("Sustituir los datos de la empresa"));
  chkPersonas = caja("chkPersonas", QStringLiteral("Importar Personas"));
  ChkConceptos = caja("ChkConceptos", QStringLiteral("Importar Conceptos"));
  chkZerorivu = caja("chkZerorivu", QStringLiteral("Importar Zerorivu"));
  chkExpedientes = caja("chkExpedientes", QStringLiteral("Importar Expedientes"));
  g->addWidget(Frame1, 3, 0, 1, 4);
  v->addWidget(PicDat);
  fraProgreso = new QGroupBox(QStringLiteral(" PROGRESO IMPORTACION "), this);
  fraProgreso->setObjectName("fraProgreso");
  auto* vp = new QGridLayout(fraProgreso);
  lblProgreso = new QLabel(QStringLiteral("Progreso."), fraProgreso);
  lblProgreso->setObjectName("lblProgreso");
  prgb = new QProgressBar(fraProgreso);
  prgb->setObjectName("prgb");
  prgb->setTextVisible(false);
  lblPorcen = new QLabel(QStringLiteral("100%"), fraProgreso);
  lblPorcen->setObjectName("lblPorcen");
  vp->addWidget(lblProgreso, 0, 0, 1, 2);
  vp->addWidget(prgb, 1, 0);
  vp->addWidget(lblPorcen, 1, 1);
  fraProgreso->hide();
  v->addWidget(fraProgreso);
  auto* h = new QHBoxLayout;
  cmdTrapasar = new QPushButton(QStringLiteral(" Trapasar "), this);
  cmdTrapasar->setObjectName("ToolImp_1");
  cmdSalir = new QPushButton(QStringLiteral("Salir     "), this);
  cmdSalir->setObjectName("ToolImp_2");
  h->addWidget(cmdTrapasar);
  h->addWidget(cmdSalir);
  v->addLayout(h);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  v->addWidget(Lblmensa);

  const QString ini = Ficini::LeerValorIni(QStringLiteral("ImpBolvex"), QStringLiteral("DirDatos"), paths::local(kIni));
  if (!ini.isEmpty()) txtRutafic->setText(ini);

  connect(cmdTrapasar, &QPushButton::clicked, this, &frmImpV47::RealizaTraspaso);
  connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
  connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this,
          &frmImpV47::RealizaTraspaso);
  connect(cmdRuta, &QPushButton::clicked, this, &frmImpV47::examinar);
  connect(cmdEmp, &QPushButton::clicked, this, [this] { CompruebaDatos(0, false); });
  connect(txtEmp, &QLineEdit::returnPressed, this, [this] { CompruebaDatos(0, false); });
  connect(txtRutafic, &QLineEdit::returnPressed, this, [this] {
    if (CompruebaDatos(1, false))
      Ficini::GrabarValorIni(QStringLiteral("ImpBolvex"), QStringLiteral("DirDatos"), txtRutafic->text(),
                             paths::local(kIni));
  });
  const std::pair<QCheckBox*, bolvex::Opcion> acoplos[] = {{ChkEmpresas, bolvex::Opcion::Empresas},
                                                          {chkPersonas, bolvex::Opcion::Personas},
                                                          {ChkConceptos, bolvex::Opcion::Conceptos},
                                                          {chkZerorivu, bolvex::Opcion::Zerorivu},
                                                          {chkExpedientes, bolvex::Opcion::Expedientes}};
  for (const auto& [caja, cual] : acoplos)
    connect(caja, &QCheckBox::clicked, this, [this, cual = cual](bool puesto) {
      bolvex::Opciones o;
      leeOpciones(o);
      bolvex::Acopla(o, cual, puesto);
      ponOpciones(o);
    });
}

frmImpV47::~frmImpV47() = default;

void frmImpV47::leeOpciones(bolvex::Opciones& o) const {
  o.empresas = ChkEmpresas->isChecked();
  o.personas = chkPersonas->isChecked();
  o.conceptos = ChkConceptos->isChecked();
  o.zerorivu = chkZerorivu->isChecked();
  o.expedientes = chkExpedientes->isChecked();
}

void frmImpV47::ponOpciones(const bolvex::Opciones& o) {
  const std::pair<QCheckBox*, bool> v[] = {{ChkEmpresas, o.empresas}, {chkPersonas, o.personas},
                                           {ChkConceptos, o.conceptos}, {chkZerorivu, o.zerorivu},
                                           {chkExpedientes, o.expedientes}};
  for (const auto& [caja, puesto] : v)
    if (caja->isEnabled()) caja->setChecked(puesto);
}

void frmImpV47::examinar() {
  const QString inicial = paths::local(QStringLiteral("C:\\"));
  const QString filtro = QStringLiteral("*.Mdb");
  txtRutafic->setText(DialogoAbrir() ? DialogoAbrir()(inicial, filtro)
                                     : QFileDialog::getOpenFileName(this, QString(), inicial, filtro));
}

void frmImpV47::EligeEmpresa() {
  bool numero = false;
  txtEmp->text().trimmed().toInt(&numero);
  if (txtEmp->text().trimmed() == QLatin1String("0") || !numero) {
    FElegir f(this);
    f.sSql = sqlEmpresas();
    if (!numero) {
      // the name is bound by doubling its apostrophes: the picker lists a statement
      QString t = txtEmp->text();
      f.sSql += "WHERE emp_nom LIKE '" + t.replace('\'', QStringLiteral("''")) + "%'";
    }
    f.CString = MMain::ConexionEmpresas;
    f.cControl = txtEmp;
    f.Orden = 1;
    f.Cabecera = QStringLiteral("Selección de Empresas");
    f.malinea = QStringLiteral("D,I");
    f.Mostrar();
  }
  const int codigo = txtEmp->text().trimmed().toInt(&numero);
  if (!numero) return;
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT emp_cod, " + ComunF::NombreCompletoSql(QStringLiteral("emp_nom"), QStringLiteral("DirCon")) +
          " FROM Empresas INNER JOIN Rakoval.dbo.DirCon DirCon ON Empresas.emp_cif = DirCon.Dir_nif AND "
          "Empresas.emp_ndir = DirCon.dir_Ndir WHERE emp_cod = ?",
      {codigo});
  if (rs->eof()) txtEmp->setText(QStringLiteral("SD"));
  else nombreEmpresa_ = rs->value(1).isNull() ? QString() : rs->value(1).toString();
}

bool frmImpV47::CompruebaDatos(int modo, bool completa) {
  if (modo == 0 || completa) {
    EligeEmpresa();
    const QString t = txtEmp->text().trimmed();
    if (t == QLatin1String("SD")) {
      seam::message(QStringLiteral("Antes de realizar el traspaso compruebe que existe la empresa a la que desea "
                                   "trapasar."),
                    64, MMain::TituloAplicacion);
      txtEmp->clear();
      txtEmp->setFocus();
      return false;
    }
    if (t.isEmpty() || t == QLatin1String("-1")) {
      txtEmp->clear();
      txtEmp->setFocus();
      return false;
    }
    lblEmp->setText(nombreEmpresa_);
  }
  if (modo == 1 || completa) {
    if (txtRutafic->text().isEmpty()) examinar();
    fuente_ = Fuente()();
    const QString m = bolvex::CompruebaOrigen(*fuente_, txtRutafic->text());
    if (!m.isEmpty()) {
      seam::message(m, 64, MMain::TituloAplicacion);
      txtRutafic->clear();
      txtRutafic->setFocus();
      return false;
    }
  }
  if (!completa) return true;
  if (!ChkConceptos->isChecked() && !chkPersonas->isChecked() && !chkZerorivu->isChecked() &&
      !chkExpedientes->isChecked()) {
    seam::message(QStringLiteral("Debe seleccionar una de las opciones de traspaso."), 64, MMain::TituloAplicacion);
    ChkConceptos->setFocus();
    return false;
  }
  if (!CreaBDemp::AbrirBDEmpresa(txtEmp->text().trimmed())) return false;
  bolvex::ImportaBolvex imp(MMain::ConexionBDEmpresa(), *fuente_);
  if (!imp.EmpresaVacia() &&
      seam::message(QStringLiteral("La empresa de destino tiene datos, se borraran los datos antes de realizar el "
                                   "traspaso."),
                    36, MMain::TituloAplicacion) != seam::Yes) {
    txtEmp->setFocus();
    return false;
  }
  return true;
}

void frmImpV47::RealizaTraspaso() {
  if (!CompruebaDatos(0, true)) return;
  const std::int32_t empresa = txtEmp->text().trimmed().toInt();
  fraProgreso->show();
  PicDat->setEnabled(false);
  cmdTrapasar->setEnabled(false);
  bolvex::ImportaBolvex imp(MMain::ConexionBDEmpresa(), *fuente_);
  imp.Etiqueta = [this](const QString& t) { lblProgreso->setText(t); };
  imp.Progreso = [this](int valor, int maximo) {
    prgb->setMaximum(std::max(maximo, 1));
    prgb->setValue(valor);
    lblPorcen->setText(QString::number(maximo > 0 ? valor * 100 / maximo : 100) + "%");
    ui::RepintaProgreso(this);
  };
  bolvex::Opciones o;
  leeOpciones(o);
  imp.Ejecuta(empresa, o);
  PicDat->setEnabled(true);
  cmdTrapasar->setEnabled(true);
  fraProgreso->hide();
}

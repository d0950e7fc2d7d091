#include "casefiles/listings/frmLEstadosMandatos.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "output/MICrystal.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

QString TablaLEstadoMandato() {
  return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("LEstadoMandato"));
}

QString TextoEstadoMandato(int estado) {
  switch (estado) {
    case 1: return QStringLiteral("Mandatos pendientes de recibir");
    case 2: return QStringLiteral("Mandatos recibidos");
    default: return QStringLiteral("Mandatos pendientes de firma");
  }
}

int LlenaLEstadoMandato(db::Connection& c, const SeleccionMandatos& s) {
  const QString t = TablaLEstadoMandato();
  ModSQL::BorraTablaConexion(t, c);  // errors passed over
  const QDate fIni = s.fIni.isValid() ? s.fIni : db::emptyDate();
  const QDate fFin = s.fFin.isValid() ? s.fFin : db::emptyDate();
  // The selection's values enter as numbers read from the fields and as date
  // literals, never as typed text; the last day is taken whole.
  auto n = [](qint64 v) { return QString::number(v); };
  c.execute(db::createTableAs(
      t, "SELECT Expedien.Exp_num AS Expediente, Expedien.exp_cli, " +
             ComunF::NombreCompletoSql(QStringLiteral("Cliente"), QStringLiteral("DC")) +
             ", Gestiones.ges_des AS [Gestión], Expedien.Exp_age, " +
             ComunF::NombreCompletoSql(QStringLiteral("Colaborador"), QStringLiteral("DA")) +
             ", Expedien.Exp_ref AS Matricula "
             "FROM Expedien INNER JOIN Gestiones ON Expedien.Exp_ges = Gestiones.Ges_cod "
             "INNER JOIN Clientes C ON Expedien.Exp_cli = C.Cli_cod "
             "INNER JOIN Rakoval.dbo.DirCon DC ON C.cli_nif = DC.dir_nif AND C.cli_ndircli = DC.dir_ndir "
             "INNER JOIN Clientes A ON Expedien.Exp_age = A.Cli_cod "
             "INNER JOIN Rakoval.dbo.DirCon DA ON A.cli_nif = DA.dir_nif AND A.cli_ndircli = DA.dir_ndir "
             "WHERE Expedien.Exp_estadomandato = " +
             n(std::clamp(s.estado, 0, 2)) + " AND Expedien.exp_num BETWEEN " + n(s.expIni) + " AND " + n(s.expFin) +
             " AND Expedien.exp_ini >= " + db::dateLiteral(fIni) + " AND Expedien.exp_ini < " +
             db::dateLiteral(fFin.addDays(1)) + " ORDER BY Expedien.exp_num"));
  auto rs = c.query("SELECT COUNT(*) FROM " + t);
  return rs->eof() ? 0 : rs->value(0).toInt();
}

}  // namespace casefiles

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
qint64 numero(const QLineEdit* t) { return t->text().trimmed().toLongLong(); }  // 0 when not a number
}  // namespace

frmLEstadosMandatos::frmLEstadosMandatos(QWidget* parent) : QDialog(parent) {
  setObjectName("frmLEstadosMandatos");
  setWindowTitle(u("Estados Mandatos"));
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel(u("Estados Mandatos"), this);
  cab->setObjectName("Lblcabe");
  cab->setStyleSheet("font-weight: bold;");
  v->addWidget(cab);
  v->addWidget(new QLabel(u("Listado del estado de los mandatos"), this));
  auto* g = new QGridLayout;
  auto caja = [this](const char* nombre) {
    auto* t = new QLineEdit(this);
    t->setObjectName(nombre);
    t->setAlignment(Qt::AlignRight);
    t->installEventFilter(this);
    return t;
  };
  txtExp0 = caja("txtExp0");
  txtExp1 = caja("txtExp1");
  Txtfec0 = new TnControl::txtFec(this);
  Txtfec0->setObjectName("Txtfec0");
  Txtfec1 = new TnControl::txtFec(this);
  Txtfec1->setObjectName("Txtfec1");
  cmbEstadoMandato = new QComboBox(this);
  cmbEstadoMandato->setObjectName("cmbEstadoMandato");
  cmbEstadoMandato->addItems({u("Pendientes de Firma"), u("Pendientes de Recibir"), u("Recibidos")});
  cmbEstadoMandato->installEventFilter(this);
  int fila = 0;
  for (auto [texto, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Expediente inicial...", txtExp0},
           {"Expediente. final...", txtExp1},
           {"Fecha inicial............", Txtfec0},
           {"Fecha final.............", Txtfec1},
           {"Estado Mandato...", cmbEstadoMandato}}) {
    g->addWidget(new QLabel(u(texto), this), fila, 0);
    g->addWidget(w, fila++, 1);
  }
  v->addLayout(g);
  auto* b = new QHBoxLayout;
  Cmdaceptar = new QPushButton(u("&Pantalla"), this);
  Cmdaceptar->setObjectName("Cmdaceptar");
  Cmdaceptar->setToolTip(u("Comenzar el listado"));
  cmdImprimir = new QPushButton(u("&Impresora"), this);
  cmdImprimir->setObjectName("cmdImprimir");
  cmdImprimir->setToolTip(u("Listar etiquetas"));
  Cmdsalir = new QPushButton(u("&Salir"), this);
  Cmdsalir->setObjectName("Cmdsalir");
  Cmdsalir->setToolTip(u("Salir de la pantalla"));
  for (auto* p : {Cmdaceptar, cmdImprimir, Cmdsalir}) {
    p->setAutoDefault(false);
    b->addWidget(p);
  }
  v->addLayout(b);
  connect(Cmdaceptar, &QPushButton::clicked, this, [this] { Listar(true); });
  connect(cmdImprimir, &QPushButton::clicked, this, [this] { Listar(false); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::close);
  ComunF12::AplicaEstiloFormulario(this);
  if (QWidget* principal = ui::formularios::Principal(); principal && principal != this)
    move(principal->geometry().center() - rect().center());
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
  PonDefectos();
}

void frmLEstadosMandatos::PonDefectos(const QDate& hoy) {
  txtExp0->setText("1");
  txtExp1->setText("9999999");
  Txtfec0->setValue(QDate(hoy.year(), hoy.month(), 1));
  Txtfec1->setValue(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
  cmbEstadoMandato->setCurrentIndex(0);
}

casefiles::SeleccionMandatos frmLEstadosMandatos::Seleccion() const {
  casefiles::SeleccionMandatos s;
  s.estado = std::max(0, cmbEstadoMandato->currentIndex());
  s.expIni = numero(txtExp0);
  s.expFin = numero(txtExp1);
  s.fIni = Txtfec0->Value();
  s.fFin = Txtfec1->Value();
  return s;
}

bool frmLEstadosMandatos::Listar(bool pantalla) {
  const casefiles::SeleccionMandatos s = Seleccion();
  // Error 3265 (an item missing from a collection) is passed over at every
  // step; any other ends the listing with its number and description.
  auto paso = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const db::Error& e) {
      if (e.number() == 3265) return true;
      ModMsgBox::MuestraMensaje(QString::number(e.number()) + " " + db::UserText(e), 16);
      return false;
    }
    return true;
  };
  if (!paso([&] { casefiles::LlenaLEstadoMandato(MMain::ConexionBDEmpresa(), s); })) return false;
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("empresa"));
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, QString::number(MMain::CodEmpresa) + " - " +
                                                        MMain::NomEmpresa.trimmed() + "  -  " +
                                                        MMain::CifEmpresa.trimmed() + ".");
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, QStringLiteral("EstadoMandato"));
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, casefiles::TextoEstadoMandato(s.estado));
  if (pantalla) Desactiva = false;
  bool hecho = false;
  paso([&] {
    hecho = MICrystal::ImprimeInforme(casefiles::TablaLEstadoMandato(), MMain::ConexionBDEmpresa(),
                                      QStringLiteral("LEstadoMandato.rpt"), pantalla, this, {}, false, {}, {}, {}, 1);
  });
  return hecho;
}

bool frmLEstadosMandatos::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == cmbEstadoMandato) {
        Cmdaceptar->setFocus();
        return true;
      }
      if (o == txtExp0 || o == txtExp1) {
        focusNextChild();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmLEstadosMandatos::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

frmLEstadosMandatos* frmLEstadosMandatos::Abre() {
  static QPointer<frmLEstadosMandatos> ventana;
  return Mutilidades::VentanaUnica(ventana, nullptr);
}

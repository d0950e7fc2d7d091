#include "casefiles/listings/Frmlexpavi.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/tools/ModPdf.h"
#include "output/MICrystal.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"
#include "ui/pickers/FElegir.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

QString TablaLexpavi() { return db::workTable(MMain::NomEquipoLimpio, QStringLiteral("lexpavi")); }

int LlenaLexpavi(db::Connection& c, const RangoAvisos& r) {
  const QString t = TablaLexpavi();
  if (c.tableExists(t))
    c.execute("DELETE FROM " + t);
  else
    c.execute("CREATE TABLE " + t +
              " (lexpavi_num INT,lexpavi_des NVARCHAR(30),lexpavi_avi SMALLDATETIME,lexpavi_cau NVARCHAR(30),"
              "lexpavi_est NVARCHAR(1),lexpavi_age NVARCHAR(30),lexpavi_Cli NVARCHAR(30))");
  auto n = [](int v) { return QString::number(v); };
  // Days are whole: the last day is taken up to its end.
  const QDate fIni = r.fIni.isValid() ? r.fIni : db::emptyDate();
  const QDate fFin = r.fFin.isValid() ? r.fFin : db::emptyDate();
  c.execute("INSERT INTO " + t +
            " (lexpavi_age,lexpavi_Cli,lexpavi_num,lexpavi_des,lexpavi_est,lexpavi_avi,lexpavi_cau) "
            "SELECT left(" +
            ComunF::NombreCompletoSql(QString(), QString()) + ",30) AS Age_nom, left(" +
            ComunF::NombreCompletoSql(QString(), QStringLiteral("Dir_1")) +
            ",30), Expedien.Exp_num, left(Expedien.Exp_des,30) as Exp_des, Expedien.Exp_est, Expedien.Exp_avi, "
            "left(CAviso.CAviso_Des,30) AS Exp_cau "
            "FROM Expedien INNER JOIN clientes ON Expedien.Exp_age = clientes.Cli_cod " +
            ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
            " LEFT JOIN CAviso ON Expedien.Exp_CAviso = CAviso.CAviso_Cod "
            "INNER JOIN clientes clientes_1 ON Expedien.Exp_cli = clientes_1.Cli_cod "
            "INNER JOIN Rakoval.dbo.DirCon Dir_1 ON clientes_1.Cli_Nif = Dir_1.dir_nif "
            "AND clientes_1.Cli_NDirCli = Dir_1.dir_ndir "
            "WHERE Expedien.Exp_num >= " +
            n(r.expIni) + " AND Expedien.Exp_num <= " + n(r.expFin) + " AND Expedien.Exp_age >= " + n(r.ageIni) +
            " AND Expedien.Exp_age <= " + n(r.ageFin) + " AND Expedien.Exp_CAviso >= " + n(r.cauIni) +
            " AND Expedien.Exp_CAviso <= " + n(r.cauFin) + " AND Expedien.Exp_avi >= " + db::dateLiteral(fIni) +
            " AND Expedien.Exp_avi < " + db::dateLiteral(fFin.addDays(1)) +
            // the empty date (01/01/1900) is no notice
            " AND Expedien.Exp_avi > " + db::dateLiteral(db::emptyDate()) + " ORDER BY Expedien.Exp_avi");
  auto rs = c.query("SELECT COUNT(*) FROM " + t);
  return rs->eof() ? 0 : rs->value(0).toInt();
}

QString InformeLexpavi(bool agrupar, bool apaisado) {
  if (agrupar && apaisado) return QStringLiteral("lexpaviagrapaSql.rpt");
  if (apaisado) return QStringLiteral("lexpaviapaSql.rpt");
  if (agrupar) return QStringLiteral("lexpaviagrSql.rpt");
  return QStringLiteral("lexpaviSql.rpt");
}

}  // namespace casefiles

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
int numero(const QLineEdit* t) { return t->text().trimmed().toInt(); }  // 0 when empty or not a number
}  // namespace

Frmlexpavi::Frmlexpavi(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmlexpavi");
  setWindowTitle(u("Listado por Fecha de Aviso"));
  auto* v = new QVBoxLayout(this);
  auto* cab = new QLabel(u("Listado de expedientes por fechas de aviso"), this);
  cab->setObjectName("Lblcabe");
  cab->setStyleSheet("font-weight: bold;");
  v->addWidget(cab);
  v->addWidget(new QLabel(u("Listar por fechas de aviso"), this));
  auto* g = new QGridLayout;
  auto caja = [this](const char* nombre, int largo) {
    auto* t = new QLineEdit(this);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    t->installEventFilter(this);
    return t;
  };
  Txtnum0 = caja("Txtnum0", 9);
  Txtnum1 = caja("Txtnum1", 9);
  Txtfec0 = new TnControl::txtFec(this);
  Txtfec0->setObjectName("Txtfec0");
  Txtfec1 = new TnControl::txtFec(this);
  Txtfec1->setObjectName("Txtfec1");
  Txtage1 = caja("Txtage1", 30);
  Txtage2 = caja("Txtage2", 30);
  txtCavi1 = caja("txtCavi1", 30);
  txtCavi2 = caja("txtCavi2", 30);
  chkAgrAgente = new QCheckBox(u("Agrupar por Agente...."), this);
  chkAgrAgente->setObjectName("chkAgrAgente");
  chkApaisado = new QCheckBox(u("Listado apaisado........"), this);
  chkApaisado->setObjectName("chkApaisado");
  int fila = 0;
  for (auto [texto, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Exped. Inicial...", Txtnum0},
           {"Exped. Final....", Txtnum1},
           {"F. Inicial Aviso.", Txtfec0},
           {"F. Final Aviso...", Txtfec1},
           {"Agente Inicial...", Txtage1},
           {"Agente Final....", Txtage2},
           {"Causa Inicial....", txtCavi1},
           {"Causa Final.....", txtCavi2}}) {
    g->addWidget(new QLabel(u(texto), this), fila, 0);
    g->addWidget(w, fila++, 1);
  }
  g->addWidget(chkAgrAgente, fila++, 0, 1, 2);
  g->addWidget(chkApaisado, fila++, 0, 1, 2);
  v->addLayout(g);
  auto* b = new QHBoxLayout;
  CmdPantalla = new QPushButton("&Pantalla", this);
  CmdPantalla->setObjectName("CmdPantalla");
  CmdImpresora = new QPushButton("&Impresora", this);
  CmdImpresora->setObjectName("CmdImpresora");
  CmdSalir = new QPushButton("&Salir", this);
  CmdSalir->setObjectName("CmdSalir");
  for (auto* p : {CmdPantalla, CmdImpresora, CmdSalir}) {
    p->setAutoDefault(false);
    b->addWidget(p);
  }
  v->addLayout(b);
  connect(CmdPantalla, &QPushButton::clicked, this, [this] { Ejecuta(true); });
  connect(CmdImpresora, &QPushButton::clicked, this, [this] { Ejecuta(false); });
  connect(CmdSalir, &QPushButton::clicked, this, &QDialog::close);
  ComunF12::AplicaEstiloFormulario(this);
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
  PonDefectos();
}

void Frmlexpavi::PonDefectos() {
  const int ano = MMain::Ejercicio.toInt();
  Txtnum0->setText("1");
  Txtnum1->setText("999999999");
  Txtfec0->setValue(QDate(ano, 1, 1));
  Txtfec1->setValue(QDate(ano, 12, 31));
  Txtage1->setText("1");
  Txtage2->setText("999999");
  txtCavi1->setText("1");
  txtCavi2->setText("999");
}

casefiles::RangoAvisos Frmlexpavi::Rango() const {
  casefiles::RangoAvisos r;
  r.expIni = numero(Txtnum0);
  r.expFin = numero(Txtnum1);
  r.ageIni = numero(Txtage1);
  r.ageFin = numero(Txtage2);
  r.cauIni = numero(txtCavi1);
  r.cauFin = numero(txtCavi2);
  r.fIni = Txtfec0->Value();
  r.fFin = Txtfec1->Value();
  return r;
}

bool Frmlexpavi::Ejecuta(bool pantalla) {
  Txtnum0->setFocus();
  int filas = 0;
  try {
    filas = casefiles::LlenaLexpavi(MMain::ConexionBDEmpresa(), Rango());
  } catch (const db::Error& e) {
    // A failed fill is no empty listing: say what failed and stop.
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
    return false;
  }
  bool hecho = false;
  if (filas > 0) {
    if (pantalla) Desactiva = false;
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    hecho = MICrystal::ImprimeInforme(casefiles::TablaLexpavi(), MMain::ConexionBDEmpresa(),
                                      casefiles::InformeLexpavi(chkAgrAgente->isChecked(), chkApaisado->isChecked()),
                                      pantalla, this, {}, false, {}, {}, {}, 1);
  } else {
    ModMsgBox::MuestraMensaje(u("No existen datos en la condición especificada"), 64);
  }
  PonDefectos();
  return hecho;
}

bool Frmlexpavi::ValidaCampo(QLineEdit* t) {
  const QString texto = t->text().trimmed();
  if (texto.isEmpty() || !ElegirCodigos::EsNumerico(texto)) {
    if (t == Txtage1 || t == Txtage2) {
      QString codigo = texto;
      t->setText(ComunF::EligeColaborador(codigo, t, false, {}));
    } else {
      ComunF::AbreElegir(QStringLiteral("SELECT CAviso_Cod as Código,CAviso_Des FROM CAviso; "), t,
                         MMain::ConexionEmpresa, 1, false, QString(), u("Selección de Causas de Aviso"),
                         QStringLiteral("D,I"));
    }
  }
  // What the pick leaves that is no number is no code.
  if (!ElegirCodigos::EsNumerico(t->text().trimmed())) t->clear();
  if (t->text().trimmed().isEmpty()) {
    t->setFocus();
    return false;
  }
  return true;
}

bool Frmlexpavi::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == Txtage1 || o == Txtage2 || o == txtCavi1 || o == txtCavi2) {
        if (ValidaCampo(static_cast<QLineEdit*>(o))) focusNextChild();
        return true;
      }
      if (o == Txtnum0 || o == Txtnum1) {
        focusNextChild();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void Frmlexpavi::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

Frmlexpavi* Frmlexpavi::Abre() {
  static QPointer<Frmlexpavi> ventana;
  return Mutilidades::VentanaUnica(ventana, nullptr);
}

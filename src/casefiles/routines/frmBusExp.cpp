#include "casefiles/routines/frmBusExp.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/tools/ModPdf.h"
#include "parties/Vnif.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/ComunF12.h"
#include "ui/dialogs/Formularios.h"
#include "ui/dialogs/Frmalert.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/FElegir.h"
#include "seam/MessageSeam.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace casefiles {

namespace {

QString columnas() {
  return "SELECT expedien.Exp_num as Exp_num, expedien.Exp_ref, Gestiones.Ges_des, expedien.Exp_des, "
         "expedien.Exp_est, expedien.Exp_ini, "
         // the end date is empty while it is the empty date
         "CASE WHEN expedien.Exp_fin <= " +
         db::dateLiteral(db::emptyDate()) + " THEN NULL ELSE expedien.Exp_fin END AS expfin, " +
         ComunF::NombreCompletoSql(QStringLiteral("cli_nom"), QStringLiteral("DirCon")) + ", expedien.exp_age, " +
         ComunF::NombreCompletoSql(QStringLiteral("NomAge"), QStringLiteral("D1"));
}

QString agente() {
  return QStringLiteral(
      "LEFT JOIN (Clientes AS Age INNER JOIN Rakoval.dbo.DirCon D1 ON "
      "Age.Cli_Nif = D1.dir_nif AND Age.Cli_NDirCli = D1.dir_ndir) ON expedien.Exp_age = Age.Cli_cod ");
}

QString cliente() {
  return "LEFT JOIN (clientes " + ComunF::JoinDirConSql(QString(), QStringLiteral("C")) +
         ") ON expedien.Exp_cli = clientes.Cli_cod ";
}

QString orden(int n) { return " ORDER BY " + QString::number(std::clamp(n, 0, 9) + 1); }

}  // namespace

QString ConsultaExpedientesNif(const QString& nif, int n, db::Params& p) {
  p.clear();
  QString s = columnas() + " FROM expedien LEFT JOIN DocTrans ON DocTrans.Trans_Exp = expedien.Exp_num " + cliente() +
              "INNER JOIN Gestiones ON expedien.Exp_ges = Gestiones.Ges_cod "
              "LEFT JOIN (clientes AS clientes_2 INNER JOIN Rakoval.dbo.DirCon D ON "
              "clientes_2.Cli_Nif = D.dir_nif AND clientes_2.Cli_NDirCli = D.dir_ndir) "
              "ON expedien.Exp_age = clientes_2.Cli_cod "
              "LEFT JOIN clientes AS clientes_1 ON expedien.Exp_clic = clientes_1.Cli_cod " +
              agente();
  if (!nif.isEmpty()) {
    s += "WHERE DocTrans.Trans_N2Comp = ? OR DocTrans.Trans_NCVta = ? OR DocTrans.Trans_NVend = ? "
         "OR DocTrans.Trans_N2Vend = ? OR clientes.Cli_Nif = ? OR clientes_2.Cli_Nif = ? OR clientes_1.Cli_Nif = ?";
    for (int i = 0; i < 7; ++i) p << nif;
  }
  return s + orden(n);
}

QString ConsultaExpedientesFecha(const QDate& fecha, int n, db::Params& p) {
  p = {QDateTime(fecha, QTime(0, 0)), QDateTime(fecha.addDays(1), QTime(0, 0))};
  return columnas() + " FROM expedien " + cliente() +
         "INNER JOIN Gestiones ON expedien.Exp_ges = Gestiones.Ges_cod " + agente() +
         "WHERE expedien.Exp_fpres >= ? AND expedien.Exp_fpres < ?" + orden(n);
}

QString CompletaNif(const QString& texto) {
  const QString t = texto.trimmed();
  bool numero = !t.isEmpty();
  for (QChar c : t) numero = numero && c.isDigit();
  if (!numero || t.size() >= 9) return texto;
  Vnif v;
  return v.Validar(t);
}

bool EsNombre(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.size() <= 2) return true;
  const QString medio = t.mid(1, t.size() - 2);
  bool ok = false;
  medio.toDouble(&ok);
  return !ok;
}

QString SqlPersonas(const QString& texto, int& n) {
  const QString t = texto.trimmed();
  const QString nombre = ComunF::NombreCompletoSql(QString(), QStringLiteral("DirCon"));
  if (t.isEmpty()) {
    n = 1;
    return "SELECT dir_nif as NIF, " + nombre + " AS Nombre FROM Rakoval.dbo.DirCon DirCon ";
  }
  if (!EsNombre(t)) return {};
  n = 2;
  // The typed text is a value: quoted, never part of the statement's text.
  return "SELECT dir_nif as NIF, " + nombre + " AS Nombre FROM Rakoval.dbo.DirCon DirCon WHERE " + nombre +
         " LIKE " + db::quote(t + "%");
}

}  // namespace casefiles

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct Col {
  const char *campo, *titulo;
};
const Col kColumnas[] = {{"exp_num", "N.Exp"},      {"exp_ref", "Matrícula"}, {"ges_des", "Tipo"},
                         {"exp_des", "Descripción"}, {"exp_est", "Estado"},    {"exp_ini", "F.Ini"},
                         {"expfin", "F.Fin"},        {"cli_nom", "Titular"},   {"exp_age", "C.Age"},
                         {"NomAge", "Nombre Agente"}};

bool esFecha(int col) { return col == 5 || col == 6; }

}  // namespace

frmBusExp::frmBusExp(QWidget* parent) : QDialog(parent) {
  setObjectName("frmBusExp");
  setWindowTitle(u("Busqueda Expedientes por C.I.F."));
  auto* v = new QVBoxLayout(this);
  lblTitulo = new QLabel(u("Búsqueda de expedientes por CIF"), this);
  lblTitulo->setObjectName("lblTitulo");
  lblTitulo->setStyleSheet("font-weight: bold;");
  lblProceso = new QLabel(u("Proceso de búsqueda de expedientes por CIF"), this);
  lblProceso->setObjectName("lblProceso");
  v->addWidget(lblTitulo);
  v->addWidget(lblProceso);

  fraNif = new QFrame(this);
  fraNif->setObjectName("fraNif");
  auto* hn = new QHBoxLayout(fraNif);
  txtNif = new TnControl::TnEntrada(fraNif);
  txtNif->setObjectName("txtNif");
  txtNif->setMaxLength(15);
  txtNif->setToolTip(u("[Enter] -> Buscar Datos; [F2] -> Mostrar Todos "));
  txtNom = new TnControl::TnEntrada(fraNif);
  txtNom->setObjectName("txtNom");
  txtNom->setLocked(true);
  txtNom->setFocusPolicy(Qt::NoFocus);
  hn->addWidget(new QLabel(u("N.I.F.:"), fraNif));
  hn->addWidget(txtNif, 1);
  hn->addWidget(txtNom, 3);
  v->addWidget(fraNif);

  fraFecha = new QFrame(this);
  fraFecha->setObjectName("fraFecha");
  auto* hf = new QHBoxLayout(fraFecha);
  txtFecPres = new TnControl::txtFec(fraFecha);
  txtFecPres->setObjectName("txtFecPres");
  hf->addWidget(new QLabel(u("Fecha de presentación:"), fraFecha));
  hf->addWidget(txtFecPres);
  hf->addStretch();
  v->addWidget(fraFecha);

  tdbgExp = new ui::grid::TnGrid(this);
  tdbgExp->setObjectName("tdbgExp");
  tdbgExp->setConexion(&MMain::ConexionBDEmpresa());
  std::vector<ui::grid::ColumnaGrid> cols;
  for (const Col& c : kColumnas) {
    ui::grid::ColumnaGrid g;
    g.campo = c.campo;
    g.titulo = u(c.titulo);
    if (QLatin1String(c.campo) == QLatin1String("exp_est"))
      g.valores = {{"0", "En Curso"},           {"1", "Pend Duderear"}, {"2", "Liquidado"},
                   {"3", u("Pend Documentación")}, {"4", "Impedimento"},   {"5", "Anulado"},
                   {"6", u("Doc. Admón.")}};
    cols.push_back(g);
  }
  tdbgExp->setColumnas(cols);
  tdbgExp->PrepararGrid(0, false, 0, false);
  v->addWidget(tdbgExp, 1);

  auto* b = new QHBoxLayout;
  cmdVer = new QPushButton(u("&Ver Expediente"), this);
  cmdVer->setObjectName("cmdVer");
  cmdImprimir = new QPushButton(this);
  cmdImprimir->setObjectName("cmdImprimir");
  cmdImprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  cmdImprimir->setToolTip(u("Imprimir"));
  for (auto* p : {cmdVer, cmdImprimir}) p->setAutoDefault(false);
  b->addWidget(cmdVer);
  b->addWidget(cmdImprimir);
  b->addStretch();
  v->addLayout(b);
  lblAyuda = new QLabel(this);
  lblAyuda->setObjectName("lblAyuda");
  v->addWidget(lblAyuda);

  txtNif->installEventFilter(this);
  txtFecPres->installEventFilter(this);
  tdbgExp->vista()->installEventFilter(this);
  connect(cmdVer, &QPushButton::clicked, this, [this] { Elige(); });
  connect(cmdImprimir, &QPushButton::clicked, this, [this] { Imprime(); });
  connect(tdbgExp, &ui::grid::TnGrid::DobleClick, this, [this] { Elige(); });
  connect(tdbgExp, &ui::grid::TnGrid::TeclaEnter, this, [this] { Elige(); });
  connect(tdbgExp, &ui::grid::TnGrid::HeadClick, this, [this](int c) { OrdenaPor(c); });
  connect(tdbgExp, &ui::grid::TnGrid::CeldaCambiada, this, [this](int, int) {
    if (tdbgExp->Col() != colMarcada_) marcaColumna(colMarcada_, tdbgExp->Col());
  });
  connect(tdbgExp, &ui::grid::TnGrid::KeyDown, this, [this](int& k, int shift) {
    if (k == Qt::Key_P && (shift & 2)) {
      k = 0;
      BuscaEnColumna();
    }
  });
  connect(tdbgExp, &ui::grid::TnGrid::FocoRecibido, this, [this] {
    lblAyuda->setText(u("[Ctrl + P] -> Posicionarse por columna seleccionada; [Flechas ] -> Desplazamiento."));
  });
  resize(900, 520);
}

void frmBusExp::Carga() {
  const bool fecha = Tipo == QLatin1String("F");
  fraNif->setVisible(!fecha);
  fraFecha->setVisible(fecha);
  ComunF12::AplicaEstiloFormulario(this);
  if (QWidget* principal = ui::formularios::Principal(); principal && principal != this)
    move(principal->geometry().center() - rect().center());
  if (fecha) {
    lblTitulo->setText(u("Búsqueda de expedientes por Fecha"));
    lblProceso->setText(u("Proceso de búsqueda de expedientes por Fecha"));
  }
  Reinicia();
}

void frmBusExp::Reinicia() {
  txtNif->clear();
  txtNom->clear();
  txtFecPres->setValue(QDate());
  tdbgExp->setParametros({});
  tdbgExp->Abrir(QStringLiteral("Select Exp_num from expedien where exp_num =0"));
}

void frmBusExp::llena(const QString& sql, const db::Params& p) {
  tdbgExp->setParametros(p);
  tdbgExp->Abrir(sql);
}

bool frmBusExp::BuscaNif() {
  txtNif->setText(casefiles::CompletaNif(txtNif->text()));
  int n = 1;
  const QString personas = casefiles::SqlPersonas(txtNif->text(), n);
  if (!personas.isEmpty())
    ComunF12::AbreElegir(personas, txtNif, MMain::ConexionEmpresas, std::uint8_t(n), false, QString(),
                         u("Selección de Nif"), QStringLiteral("I,I"), QString(), false);
  if (txtNif->text().trimmed().isEmpty()) {
    txtNif->setText(QStringLiteral(" "));
    txtNif->setFocus();
    return false;
  }
  const QString nif = txtNif->text().trimmed();
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT " + ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QStringLiteral("DirCon")) +
          " FROM Rakoval.dbo.DirCon DirCon WHERE dir_nif = ?",
      {nif});
  txtNom->setText(rs->eof() ? QString() : TorRCom::TextoNoNulo(rs->value(0)));
  db::Params p;
  const QString sql = casefiles::ConsultaExpedientesNif(nif, 1, p);
  llena(sql, p);
  return true;
}

void frmBusExp::MuestraTodos() {
  db::Params p;
  const QString sql = casefiles::ConsultaExpedientesNif(txtNif->text().trimmed(), 0, p);
  llena(sql, p);
  tdbgExp->EntrarFilas();
}

bool frmBusExp::BuscaFecha() {
  const QDate f = txtFecPres->Value();
  if (!f.isValid()) {
    seam::message(u("Debe seleccionar una fecha correcta"), 64, MMain::TituloAplicacion);
    txtFecPres->setValue(QDate());
    txtFecPres->setFocus();
    return false;
  }
  db::Params p;
  const QString sql = casefiles::ConsultaExpedientesFecha(f, 1, p);
  llena(sql, p);
  tdbgExp->EntrarFilas();
  return true;
}

void frmBusExp::consultaDelModo(int orden) {
  db::Params p;
  const QString sql = Tipo == QLatin1String("F")
                          ? casefiles::ConsultaExpedientesFecha(txtFecPres->Value(), orden, p)
                          : casefiles::ConsultaExpedientesNif(txtNif->text().trimmed(), orden, p);
  llena(sql, p);
}

void frmBusExp::OrdenaPor(int col) {
  if (Tipo == QLatin1String("F") && !txtFecPres->Value().isValid()) return;  // no date: nothing listed
  consultaDelModo(col);
}

QString frmBusExp::titulo(int col) const { return u(kColumnas[std::clamp(col, 0, 9)].titulo); }

void frmBusExp::marcaColumna(int previa, int actual) {
  auto* m = tdbgExp->modelo();
  if (previa >= 0 && previa < tdbgExp->columnas()) {
    tdbgExp->columna(previa).titulo = titulo(previa);
    Q_EMIT m->headerDataChanged(Qt::Horizontal, previa, previa);
  }
  if (actual >= 0 && actual < tdbgExp->columnas()) {
    tdbgExp->columna(actual).titulo = "->" + titulo(actual) + "<-";
    Q_EMIT m->headerDataChanged(Qt::Horizontal, actual, actual);
  }
  colMarcada_ = actual;
}

void frmBusExp::BuscaEnColumna() {
  const int col = std::clamp(tdbgExp->Col(), 0, 9);
  int largo = 10;
  const db::Recordset& rs = tdbgExp->Recordset();
  const int campo = tdbgExp->modelo()->campoDeColumna(col);
  const bool fecha = esFecha(col) || (campo >= 0 && db::isDateType(rs.field(campo).type));
  if (!fecha && campo >= 0 && rs.field(campo).definedSize > 0) largo = rs.field(campo).definedSize;
  QString r = ComunF::PideDato(titulo(col) + " a buscar", fecha ? QStringLiteral("D") : QString(), largo);
  r = r.toUpper();
  if (r.isEmpty() || r == QLatin1String("-1")) return;
  consultaDelModo(col);
  tdbgExp->setCol(col);
  // The first row from the top that holds the answer.
  const QDate buscada = QDate::fromString(r.trimmed(), QStringLiteral("dd/MM/yyyy"));
  bool ok = false;
  const double numero = r.trimmed().toDouble(&ok);
  for (int f = 0; f < tdbgExp->filas(); ++f) {
    const QVariant v = tdbgExp->modelo()->valor(f, col);
    bool es = false;
    if (fecha) {
      es = !v.isNull() && v.toDateTime().date() == buscada;
    } else if (v.typeId() == QMetaType::QString || v.isNull()) {
      es = v.toString().toUpper().startsWith(r);
    } else {
      es = ok && v.toDouble() == numero;
    }
    if (es) {
      tdbgExp->setRow(f);
      break;
    }
  }
}

void frmBusExp::Elige() {
  if (tdbgExp->filas() == 0 || tdbgExp->Row() < 0) return;
  Tag = TorRCom::TextoNoNulo(tdbgExp->valor(QStringLiteral("exp_num")));
  accept();
}

void frmBusExp::Escape() {
  const bool fecha = Tipo == QLatin1String("F");
  QWidget* campo = fecha ? static_cast<QWidget*>(txtFecPres) : txtNif;
  const bool lleno = fecha ? txtFecPres->Value().isValid() : !txtNif->text().trimmed().isEmpty();
  // the dialog's own focus, whether or not it is the active window
  const bool fuera = focusWidget() && focusWidget() != campo;
  if (lleno || fuera) {
    Reinicia();
    tdbgExp->AnularFiltro();
    campo->setFocus();
    return;
  }
  Tag.clear();
  reject();
}

void frmBusExp::Imprime() {
  tdbgExp->AjustarColumnas();
  // VERDANA on the office's machines; its Linux counterpart here.
  QFont f = tdbgExp->font();
  f.setFamily(QStringLiteral("DejaVu Sans"));
  tdbgExp->setFont(f);
  tdbgExp->ImprimirGrid(true, QStringLiteral("RELACION DE EXPEDIENTES"), QStringLiteral("RELACION DE EXPEDIENTES"),
                        QStringLiteral("H"));
  f = tdbgExp->font();
  f.setPointSizeF(8.25);
  tdbgExp->setFont(f);
}

bool frmBusExp::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      Escape();
      return true;
    }
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == txtNif && enter) {
      BuscaNif();
      return true;
    }
    if (o == txtNif && k->key() == Qt::Key_F2) {
      MuestraTodos();
      return true;
    }
    if (o == txtFecPres && enter) {
      BuscaFecha();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmBusExp::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Escape();
    return;
  }
  QDialog::keyPressEvent(e);
}

QString frmBusExp::Abre(const QString& tipo) {
  frmBusExp w;
  w.Tipo = tipo;
  w.Carga();
  w.exec();
  return w.Tag;
}

#include "casefiles/listings/FrmMavisos.h"

#include "casefiles/Inicio.h"
#include "casefiles/listings/AvisosLogica.h"
#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "startup/MMain.h"
#include "startup/Permisos.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/FElegir.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
FrmMavisos* instancia = nullptr;

QPixmap punto(const QColor& c) {
  QPixmap p(12, 12);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(c);
  g.setPen(Qt::NoPen);
  g.drawEllipse(1, 1, 10, 10);
  return p;
}

const QStringList kCampos = {"ope", "aviso", "fecha", "dias", "anular"};

db::Connection& comun() { return db::pooled(MMain::ConexionComun); }

// The full name of a company's register row, as "Selección de Empresas" shows it.
QString sqlEmpresas() {
  return "SELECT Emp_cod AS " + u("Código") + ", " + ComunF::NombreCompletoSql(QStringLiteral("Empresa"), {}) +
         " FROM empresas inner join Rakoval.dbo.DirCon DirCon on Empresas.emp_cif = DirCon.Dir_nif AND "
         "empresas.emp_ndir = DirCon.dir_Ndir ";
}

}  // namespace

FrmMavisos* FrmMavisos::Instancia() { return instancia; }

FrmMavisos::FrmMavisos(QWidget* parent) : QDialog(parent) {
  instancia = this;
  setObjectName(QStringLiteral("FrmMavisos"));
  setWindowTitle(u("Avisos"));
  auto* v = new QVBoxLayout(this);
  auto* cab = new QFrame(this);
  cab->setObjectName("Picture1");
  auto* lc = new QHBoxLayout(cab);
  Label1 = new QLabel(u("Avisos y Recordatorios ..."), cab);
  Label1->setObjectName("Label1");
  Lbldoble = new QLabel(u("Doble Click Cambiar Estado"), cab);
  Lbldoble->setObjectName("Lbldoble");
  lc->addWidget(Label1);
  lc->addStretch();
  lc->addWidget(Lbldoble);
  v->addWidget(cab);
  auto* lm = new QHBoxLayout;
  lm->addWidget(new QLabel(u("Mostrar...."), this));
  Cmbmos = new QComboBox(this);
  Cmbmos->setObjectName("Cmbmos");
  Cmbmos->addItems({u("Todos"), u("Pendientes"), u("Anulados")});
  Cmbmos->setCurrentIndex(-1);
  lm->addWidget(Cmbmos);
  lm->addStretch();
  v->addLayout(lm);
  Gdat = new ui::grid::TnGrid(this);
  Gdat->setObjectName("Gdat");
  Gdat->setCadena(MMain::ConexionComun);
  std::vector<ui::grid::ColumnaGrid> cols(5);
  cols[0].campo = "ope";
  cols[0].titulo = u("Empresa");
  cols[0].ancho = 70;
  cols[1].campo = "aviso";
  cols[1].titulo = u("Aviso");
  cols[1].ancho = 380;
  cols[2].campo = "fecha";
  cols[2].titulo = u("Fecha");
  cols[2].formato = "dd/mm/yy";
  cols[2].ancho = 80;
  cols[3].campo = "dias";
  cols[3].titulo = u("Días");
  cols[3].ancho = 50;
  cols[4].campo = "anular";
  cols[4].titulo = u("Est");
  cols[4].ancho = 40;
  cols[4].imagenes = {{"0", punto(QColor(220, 60, 40))}, {"-1", punto(QColor(40, 160, 70))},
                      {"1", punto(QColor(40, 160, 70))}};
  Gdat->setColumnas(cols);
  Gdat->PrepararGrid(0, false, 0, false);
  // The filter bar comes with the filter button (F3); without it open, exit
  // closes the window at the first click.
  Gdat->setFilterBar(false);
  v->addWidget(Gdat, 1);
  auto* ln = new QHBoxLayout;
  ln->addWidget(new QLabel(u("Empresa.."), this));
  Txtnom = new QLineEdit(this);
  Txtnom->setObjectName("Txtnom");
  Txtnom->setReadOnly(true);
  ln->addWidget(Txtnom, 1);
  v->addLayout(ln);
  Fradat = new QFrame(this);
  Fradat->setObjectName("Fradat");
  auto* lf = new QHBoxLayout(Fradat);
  Txtope = new QLineEdit(Fradat);
  Txtope->setObjectName("Txtope");
  Txtavi = new QLineEdit(Fradat);
  Txtavi->setObjectName("Txtavi");
  Txtfec = new TnControl::txtFec(Fradat);
  Txtfec->setObjectName("Txtfec");
  Txtdias = new QLineEdit(Fradat);
  Txtdias->setObjectName("Txtdias");
  lf->addWidget(Txtope);
  lf->addWidget(Txtavi, 1);
  lf->addWidget(Txtfec);
  lf->addWidget(Txtdias);
  Fradat->hide();
  v->addWidget(Fradat);
  Tntool1 = new TnTool(this);
  Tntool1->setObjectName("Tntool1");
  Tntool1->setVisibleFil(true);
  Tntool1->setVisibleImp(true);
  v->addWidget(Tntool1);
  resize(720, 460);

  connect(Tntool1, &TnTool::BotAna, this, [this] { ModoEdicion("A"); });
  connect(Tntool1, &TnTool::BotMod, this, [this] { ModoEdicion("M"); });
  connect(Tntool1, &TnTool::BotBor, this, [this] { BorraAviso(); });
  connect(Tntool1, &TnTool::BotFil, this, [this] { Gdat->ActivarFiltro(); });
  connect(Tntool1, &TnTool::BotImp, this, [this] { Imprime(); });
  connect(Tntool1, &TnTool::BotGra, this, [this] { GrabaAviso(); });
  connect(Tntool1, &TnTool::BotSal, this, [this] { Salir(); });
  connect(Cmbmos, &QComboBox::currentIndexChanged, this, [this](int) {
    CargaAvisos(0, false);
    if (Gdat->isEnabled() && Gdat->isVisible()) Gdat->setFocus();
  });
  connect(Gdat, &ui::grid::TnGrid::DobleClick, this, [this] { CambiaEstado(); });
  connect(Gdat, &ui::grid::TnGrid::HeadClick, this, [this](int c) { CargaAvisos(c, true); });
  connect(Gdat, &ui::grid::TnGrid::FilaCambiada, this, [this](int) { muestraEmpresa(); });
  connect(Gdat, &ui::grid::TnGrid::FilterChange, this, [this] {
    if (!Mostrar) Tntool1->Habilita(true, Gdat->filas() == 0);
  });
  connect(Gdat, &ui::grid::TnGrid::KeyDown, this, [this](int& k, int) {
    if (k == Qt::Key_Insert && Tntool1->BotonActivo(2)) {
      k = 0;
      ModoEdicion("A");
    } else if (k == Qt::Key_Delete && Tntool1->BotonActivo(4)) {
      k = 0;
      BorraAviso();
    } else if (k == Qt::Key_F3 && Tntool1->BotonActivo(5)) {
      k = 0;
      Gdat->ActivarFiltro();
    }
  });
  connect(Gdat, &ui::grid::TnGrid::TeclaEnter, this, [this] {
    if (Tntool1->BotonActivo(3)) ModoEdicion("M");
  });
  Txtope->installEventFilter(this);
  Txtdias->installEventFilter(this);
}

FrmMavisos::~FrmMavisos() {
  if (instancia == this) instancia = nullptr;
}

void FrmMavisos::Carga() {
  if (Mostrar) {
    Gdat->vista()->setColumnHidden(3, true);
    Gdat->vista()->setColumnWidth(1, Gdat->vista()->columnWidth(1) + Gdat->AnchoALaFuente(50));
    Cmbmos->setCurrentIndex(1);
    Cmbmos->setEnabled(false);
  } else {
    Cmbmos->setCurrentIndex(0);
  }
}

void FrmMavisos::Abre(bool mostrar, const QString& codEmp) {
  FrmMavisos f;
  f.Mostrar = mostrar;
  f.CodEmp = codEmp;
  f.Carga();
  f.exec();
}

QString FrmMavisos::TituloListado() const { return avisos::TituloListado(Mostrar); }

void FrmMavisos::estadoReposo() {
  if (Mostrar)
    Tntool1->HabiManual(false, false, false, false, true, false, false, false, false, false, false, true);
  else
    Tntool1->Habilita(true, Gdat->filas() == 0);
}

void FrmMavisos::CargaAvisos(int columna, bool invertir) {
  if (columna < 0 || columna >= kCampos.size()) columna = 0;
  const QString dir = invertir ? Gdat->OrdenarRecordset(columna, true) : Gdat->SentidoOrden(columna);
  const auto m = static_cast<avisos::Mostrar>(std::max(0, Cmbmos->currentIndex()));
  try {
    const avisos::Sentencia s = avisos::Lista(comun(), m, CodEmp, Hoy, kCampos[columna], dir);
    Gdat->setParametros(s.valores);
    Gdat->Abrir(s.sql);
  } catch (const db::Error& e) {
    // The list statement that fails is reported; the grid keeps its rows.
    ModSQL::MuestraErrorSentencia(e, e.statement());
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
  }
  estadoReposo();
  muestraEmpresa();
}

void FrmMavisos::muestraEmpresa() {
  Txtnom->clear();
  if (Gdat->filas() > 0 && Gdat->Row() >= 0) Txtnom->setText(Gdat->valor(QStringLiteral("Operario")).toString().trimmed());
}

void FrmMavisos::CambiaEstado() {
  if (Gdat->filas() == 0 || Gdat->Row() < 0) return;
  const std::int64_t n = Gdat->valor(QStringLiteral("linea")).toLongLong();
  try {
    const db::RecordSave r = avisos::CambiaEstado(comun(), n, Gdat->valor(QStringLiteral("anular")).toInt() != 0);
    if (r.outcome == db::RecordSave::Conflict || r.outcome == db::RecordSave::Missing) {
      const QString aviso = u("El aviso ") + QString::number(n);
      ModMsgBox::MuestraMensaje(r.outcome == db::RecordSave::Missing
                                    ? aviso + u(" ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.")
                                    : db::textoModificadoPorOtro(aviso, {u("Anulado")}),
                                16);
    }
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    return;
  }
  CargaAvisos(0, false);
  if (Gdat->filas() == 0) close();
}

void FrmMavisos::BorraAviso() {
  if (Gdat->EnBarraFiltro() || Gdat->filas() == 0 || Gdat->Row() < 0) return;
  if (ModMsgBox::MuestraMensaje(u("¿Está seguro de Borrar el Aviso actual ? "), 4 + 32 + 256) != 6) return;
  try {
    avisos::Borra(comun(), Gdat->valor(QStringLiteral("linea")).toLongLong());
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    ModMsgBox::MuestraMensaje(QString::number(e.number()) + " " + db::UserText(e), 16);
    return;
  }
  CargaAvisos(0, false);
  Gdat->setFocus();
}

void FrmMavisos::ModoEdicion(const QString& modo) {
  Fradat->setVisible(!Fradat->isVisible());
  Anadiendo = modo == QLatin1String("A");
  if (modo == QLatin1String("A") || modo == QLatin1String("M")) {
    Tntool1->Habilita(false, false, Anadiendo);
    Gdat->setEnabled(false);
    Cmbmos->setEnabled(false);
    if (Anadiendo) {
      for (QLineEdit* t : {Txtope, Txtavi, Txtdias}) {
        t->clear();
        t->setEnabled(true);
      }
      Txtfec->setValue({});
      if (Gdat->filas() > 0) Gdat->setRow(Gdat->filas() - 1);
      Txtnom->clear();
      if (!CodEmp.isEmpty()) {
        Txtope->setText(CodEmp);
        ValidaAviso(1, false);
      }
      Txtope->setFocus();
    } else {
      Txtope->setText(Gdat->valor(QStringLiteral("Ope")).toString().trimmed());
      Txtavi->setText(Gdat->valor(QStringLiteral("aviso")).toString());
      Txtfec->setValue(Gdat->valor(QStringLiteral("fecha")).toDate());
      Txtdias->setText(Gdat->valor(QStringLiteral("dias")).toString().trimmed());
      Txtope->setEnabled(false);
      Txtavi->setFocus();
    }
    return;
  }
  Fradat->hide();
  estadoReposo();
  muestraEmpresa();
  Cmbmos->setEnabled(!Mostrar);
  Gdat->setEnabled(true);
  Gdat->setFocus();
}

QString FrmMavisos::EligeEmpresa() {
  const QString t = Txtope->text().trimmed();
  bool numero = false;
  t.toInt(&numero);
  if (t.isEmpty() || t == QLatin1String("0") || !numero) {
    const bool todas = t.isEmpty() || t == QLatin1String("0");
    QString sql = sqlEmpresas();
    if (!todas) sql += "WHERE " + ComunF::NombreCompletoSql({}, {}) + " LIKE " + db::quote(t + "%") + " ";
    sql += ModBDSql::FiltroPermisos(QStringLiteral("emp_cod"), !todas, true);
    Txtope->clear();
    ComunF::AbreElegir(sql, Txtope, MMain::ConexionEmpresas, 1, false, QString(), u("Selección de Empresas"),
                       QStringLiteral("D,I"));
  }
  nombreEmpresa_.clear();
  bool ok = false;
  const int n = Txtope->text().trimmed().toInt(&ok);
  if (ok) {
    auto rs = MMain::ConexionPrincipal().query(
        "Select emp_cod, " + ComunF::NombreCompletoSql(QStringLiteral("emp_nom"), {}) +
            " from Empresas inner join Rakoval.dbo.DirCon DirCon on Empresas.emp_cif = DirCon.Dir_nif AND "
            "empresas.emp_ndir = DirCon.dir_Ndir where emp_cod = ?",
        {n});
    if (!rs->eof()) nombreEmpresa_ = rs->value("emp_nom").toString().trimmed();
  }
  return Txtope->text().trimmed();
}

bool FrmMavisos::ValidaAviso(int campo, bool todos) {
  if (campo == 1 || todos) {
    const QString ope = EligeEmpresa();
    if (ope.isEmpty()) {
      Txtnom->clear();
      Txtope->setFocus();
      return false;
    }
    if (!ModBDSql::TieneAcceso(ope, QStringLiteral("F"))) {
      Txtope->clear();
      return false;
    }
    Txtnom->setText(nombreEmpresa_);
  }
  avisos::Entrada e{Txtope->text().trimmed(), Txtavi->text(), Txtfec->Value(), Txtdias->text().trimmed().toInt()};
  if (campo == 2 || todos) {
    if (e.aviso.trimmed().isEmpty()) {
      ModMsgBox::MuestraMensaje(u("Debe poner algún texto de aviso"), 64);
      Txtavi->setFocus();
      return false;
    }
  }
  if (todos && !avisos::Valida(e).isEmpty()) {
    ModMsgBox::MuestraMensaje(avisos::Valida(e), 64);
    Txtfec->setFocus();
    return false;
  }
  return true;
}

bool FrmMavisos::GrabaAviso() {
  if (!ValidaAviso(1, true)) return false;
  const avisos::Entrada e{Txtope->text().trimmed(), Txtavi->text(), Txtfec->Value(), Txtdias->text().trimmed().toInt()};
  std::int64_t n = 0;
  try {
    if (Anadiendo) {
      n = avisos::Graba(comun(), e);
    } else {
      // The reminder as the list showed it: only what this window changed is
      // written, and a field changed meanwhile at another workstation where
      // this one changed too refuses the save, what was typed kept.
      n = Gdat->valor(QStringLiteral("linea")).toLongLong();
      db::Record cargada;
      for (const char* c : {"aviso", "fecha", "dias"})
        cargada.emplace_back(QString::fromLatin1(c), Gdat->valor(QString::fromLatin1(c)));
      const db::RecordSave r = avisos::Modifica(comun(), n, cargada, e);
      if (r.outcome == db::RecordSave::Conflict || r.outcome == db::RecordSave::Missing) {
        const QString aviso = u("El aviso ") + QString::number(n);
        ModMsgBox::MuestraMensaje(r.outcome == db::RecordSave::Missing
                                      ? aviso + u(" ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada.")
                                      : db::textoModificadoPorOtro(
                                            aviso, db::captionsOf(r.conflicts, {{"aviso", u("Aviso")},
                                                                                {"fecha", u("Fecha")},
                                                                                {"dias", u("Días")}})),
                                  16);
        return false;
      }
    }
  } catch (const db::Error& err) {
    ModSQL::MuestraErrorSentencia(err, err.statement());
    return false;
  }
  if (Gdat->FilterBar()) {
    Gdat->LimpiarFiltro();
    Gdat->setFilterBar(false);
  }
  CargaAvisos(0, false);
  ModoEdicion("B");
  for (int f = 0; f < Gdat->filas(); ++f) {
    Gdat->setRow(f);
    if (Gdat->valor(QStringLiteral("linea")).toLongLong() == n) break;
  }
  return true;
}

void FrmMavisos::Imprime() { Gdat->ImprimirGrid(true, TituloListado(), TituloListado(), QStringLiteral("V")); }

void FrmMavisos::Salir() {
  if (Fradat->isVisible()) {
    ModoEdicion("B");
  } else if (Gdat->FilterBar()) {
    Gdat->LimpiarFiltro();
    Gdat->setFilterBar(false);
    CargaAvisos(0, false);
  } else {
    close();
  }
}

void FrmMavisos::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_PageDown && Tntool1->BotonActivo(14)) GrabaAviso();
  if (e->key() == Qt::Key_Escape) Salir();
  QDialog::keyReleaseEvent(e);
}

bool FrmMavisos::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (o == Txtope) {
        if (ValidaAviso(1, false)) Txtavi->setFocus();
        return true;
      }
      if (o == Txtdias) {
        GrabaAviso();
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

namespace avisos {

void Instala() {
  MMain::Ganchos().MostrarAvisos = [](bool mostrar, const QString& codEmp) { FrmMavisos::Abre(mostrar, codEmp); };
  casefiles::AperturasExpedientes().Registradas[QStringLiteral("FrmMavisos")] = [](const Duderea::Propiedades& p,
                                                                                    bool) {
    bool mostrar = false;
    QString emp;
    for (const auto& [n, v] : p) {
      if (n == QLatin1String("Mostrar")) mostrar = v.toBool();
      if (n == QLatin1String("CodEmp")) emp = v.toString();
    }
    FrmMavisos::Abre(mostrar, emp);
  };
}

}  // namespace avisos

#include "parties/frmAgenda.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "parties/Consultas.h"
#include "parties/ListaDatos.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties {

namespace {
const char* kCampos[] = {"Dir_nif", "Dir_nom", "dir_tel", "dir_pro"};
const char* kTitulos[] = {"N.I.F.", "Nombre", "Teléfono", "Provincia"};
struct Campo {
  const char *nombre, *campo, *etiqueta;
};
constexpr Campo kDetalle[] = {
    {"txtCif", "dir_nif", "C.I.F..."}, {"txtNom", "dir_nom", "Nombre..."},
    {"txtSig", "dir_sig", "Sig"},      {"txtDom", "dir_Dom", "Nombre de la Calle, Av. etc. "},
    {"txtNum", "dir_Num", "Num"},      {"txtPiso", "dir_pis", "Piso"},
    {"txtEsc", "dir_esc", "Esc"},      {"txtPta", "dir_pue", "Puer"},
    {"txtCP", "dir_cpo", "Cód.Pos....."}, {"txtPob", "dir_pob", "Población."},
    {"txtProv", "dir_Pro", "Provincia.."}, {"txtTelf", "dir_tel", "Teléfono....."},
    {"txtFax", "dir_Fax", "Fax.."},    {"txtEmail", "dir_email", "E-Mail.."},
};
}  // namespace

frmAgenda::frmAgenda(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmAgenda");
  setWindowTitle(QStringLiteral("Agenda"));
  resize(760, 560);
  auto* v = new QVBoxLayout(this);
  auto* fh = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    auto* f = new QLineEdit(this);
    f->setObjectName(QStringLiteral("Filtro%1").arg(i));
    f->setPlaceholderText(QString::fromUtf8(kTitulos[i]));
    fh->addWidget(f);
    filtros_ << f;
    textos_ << QString();
    connect(f, &QLineEdit::textEdited, this, [this, i, f](const QString& t) {
      if (!Filtra(i, t)) f->setText(textos_[i]);
    });
  }
  v->addLayout(fh);
  lista_ = new ListaDatos(this);
  lista_->setObjectName("dbDir");
  lista_->setSortingEnabled(false);
  v->addWidget(lista_, 1);
  connect(lista_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (c >= 0 && c < 4) CargaAgenda(QString::fromLatin1(kCampos[c]));
  });
  connect(lista_, &ListaDatos::FilaCambiada, this, &frmAgenda::MuestraFila);

  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Dirección...."), this), 0, 0);
  int i = 0;
  for (const auto& d : kDetalle) {
    auto* t = new TnControl::txtLetras(this);
    t->setObjectName(d.nombre);
    t->setDataField(d.campo);
    t->setLocked(true);
    g->addWidget(new QLabel(QString::fromUtf8(d.etiqueta), this), 1 + i / 3, (i % 3) * 2);
    g->addWidget(t, 1 + i / 3, (i % 3) * 2 + 1);
    ++i;
  }
  v->addLayout(g);
  auto* pie = new QHBoxLayout;
  auto* ayuda = new TnControl::TnMensa(this);
  ayuda->setObjectName("TnAyu");
  ayuda->setText(QStringLiteral("[F3] -> Posicionarse en filtro. [Flechas ] -> Desplazamiento; [Click Nombre columna] -> Ordenar"));
  pie->addWidget(ayuda, 1);
  auto* salir = new QPushButton(QStringLiteral("&Salir"), this);
  salir->setObjectName("cmdSalir");
  connect(salir, &QPushButton::clicked, this, &QWidget::close);
  pie->addWidget(salir);
  v->addLayout(pie);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  CargaAgenda(QStringLiteral("dir_nif"));
}

void frmAgenda::CargaAgenda(const QString& orden) {
  // The order is always one of the list's own fields.
  orden_ = QStringLiteral("Dir_nif");
  for (const char* c : kCampos)
    if (orden.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) orden_ = QString::fromLatin1(c);
  const QString sql = "SELECT Dir_Nif," + ComunF::NombreCompletoSql(QStringLiteral("Dir_nom"), QStringLiteral("DirCon")) +
                      ",Dir_tel,Dir_pro,Dir_sig,Dir_dom,Dir_num,Dir_pis,Dir_pue,Dir_esc,Dir_cpo,Dir_pob,Dir_fax,"
                      "Dir_email FROM Rakoval.dbo.DirCon DirCon Order by " + orden_;
  auto rs = Consulta(MMain::ConexionEmpresas, sql);
  lista_->Carga(*rs, {"N.I.F.", "Nombre", "Teléfono", "Provincia"});
  for (int c = 4; c < lista_->modelo()->columnCount(); ++c) lista_->setColumnHidden(c, true);
  lista_->horizontalHeader()->setStretchLastSection(false);
  const int anchos[] = {110, 330, 130, 150};
  for (int c = 0; c < 4; ++c) lista_->setColumnWidth(c, anchos[c]);
  aplicaFiltros();
  MuestraFila();
}

void frmAgenda::aplicaFiltros() {
  int primera = -1;
  for (int f = 0; f < lista_->filas(); ++f) {
    bool ok = true;
    for (int c = 0; c < 4 && ok; ++c)
      ok = textos_[c].isEmpty() || lista_->valor(c, f).contains(textos_[c], Qt::CaseInsensitive);
    lista_->setRowHidden(f, !ok);
    if (ok && primera < 0) primera = f;
  }
  if (primera >= 0) lista_->ponFila(primera);
}

bool frmAgenda::Filtra(int columna, const QString& texto) {
  if (columna < 0 || columna >= 4) return false;
  const QString antes = textos_[columna];
  textos_[columna] = texto;
  aplicaFiltros();
  if (FilasVisibles() == 0 && lista_->filas() > 0) {
    textos_[columna] = antes;
    aplicaFiltros();
    return false;
  }
  filtros_[columna]->setText(texto);
  MuestraFila();
  return true;
}

int frmAgenda::FilasVisibles() const {
  int n = 0;
  for (int f = 0; f < lista_->filas(); ++f) n += lista_->isRowHidden(f) ? 0 : 1;
  return n;
}

QString frmAgenda::Detalle(const QString& nombre) const {
  auto* t = findChild<TnControl::txtLetras*>(nombre);
  return t ? t->text() : QString();
}

void frmAgenda::MuestraFila() {
  const bool hay = lista_->fila() >= 0 && FilasVisibles() > 0;
  for (const auto& d : kDetalle) {
    auto* t = findChild<TnControl::txtLetras*>(d.nombre);
    if (!t) continue;
    t->setText(hay ? lista_->valor(QString::fromLatin1(d.campo)) : QString());
    t->setEnabled(hay);
  }
}

void frmAgenda::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && !isActiveWindow()) lower();
}

void frmAgenda::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) close();
  else if (e->key() == Qt::Key_F3 && !filtros_.isEmpty()) filtros_[0]->setFocus();
  QWidget::keyReleaseEvent(e);
}

}  // namespace parties

#include "parties/frmAgenda.h"

#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/ComGrid.h"
#include "ui/dialogs/Pantalla.h"
#include "ui/grid/TnGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties {

namespace {
const char* kCampos[] = {"Dir_nif", "Dir_nom", "dir_tel", "dir_pro"};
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
// Telephone and fax as the list and the detail show them.
const QString kPatronTelefonoLista = QStringLiteral("## ## ### ## ## ##");
const QString kPatronTelefonoDetalle = QStringLiteral("# ## ### ## ## ##");
}  // namespace

frmAgenda::frmAgenda(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmAgenda");
  setWindowTitle(QStringLiteral("Agenda"));
  resize(760, 560);
  auto* v = new QVBoxLayout(this);
  lista_ = new ui::grid::TnGrid(this);
  lista_->setObjectName("dbDir");
  lista_->setCadena(MMain::ConexionEmpresas);
  lista_->setColumnas({{"Dir_nif", "N.I.F.", 110},
                       {"Dir_nom", "Nombre", 330},
                       {.campo = "dir_tel", .titulo = "Teléfono", .ancho = 130, .formato = kPatronTelefonoLista},
                       {.campo = "dir_pro", .titulo = "Provincia", .ancho = 150, .formato = "####"}});
  lista_->PrepararGrid(0, false, 0, false);
  lista_->setFilterBar(true);
  v->addWidget(lista_, 1);
  connect(lista_, &ui::grid::TnGrid::HeadClick, this, [this](int c) {
    if (c >= 0 && c < 4) CargaAgenda(QString::fromLatin1(kCampos[c]));
  });
  connect(lista_, &ui::grid::TnGrid::FilaCambiada, this, &frmAgenda::MuestraFila);
  connect(lista_, &ui::grid::TnGrid::Refrescado, this, &frmAgenda::MuestraFila);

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
    // The name shown whole, as the list above shows it.
    if (QLatin1String(d.nombre) == "txtNom") ui::AnchoParaTexto(t, QStringLiteral("FERNANDEZ DE LA TORRE MARIA"));
    // A tax number and a telephone whole at the desktop's font.
    if (QLatin1String(d.nombre) == "txtCif") ui::AnchoParaTexto(t, QStringLiteral("X12345678Z"));
    if (QLatin1String(d.nombre) == "txtTelf" || QLatin1String(d.nombre) == "txtFax")
      ui::AnchoParaTexto(t, QStringLiteral("  999 99 99 99"));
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
  Mutilidades::AlFondoAlDesactivar(this);
}

void frmAgenda::CargaAgenda(const QString& orden) {
  // The order is always one of the list's own fields.
  orden_ = QStringLiteral("Dir_nif");
  for (const char* c : kCampos)
    if (orden.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) orden_ = QString::fromLatin1(c);
  lista_->Abrir("SELECT Dir_Nif," + ComunF::NombreCompletoSql(QStringLiteral("Dir_nom"), QStringLiteral("DirCon")) +
                ",Dir_tel,Dir_pro,Dir_sig,Dir_dom,Dir_num,Dir_pis,Dir_pue,Dir_esc,Dir_cpo,Dir_pob,Dir_fax,"
                "Dir_email FROM Rakoval.dbo.DirCon DirCon Order by " + orden_);
  lista_->setRow(0);
  MuestraFila();
}

void frmAgenda::Filtra(int columna, const QString& texto) {
  if (columna < 0 || columna >= 4) return;
  lista_->setFilterText(columna, texto);
  lista_->FiltrarGrid();
  MuestraFila();
}

int frmAgenda::FilasVisibles() const { return lista_->filas(); }

QString frmAgenda::Detalle(const QString& nombre) const {
  auto* t = findChild<TnControl::txtLetras*>(nombre);
  return t ? t->text() : QString();
}

void frmAgenda::MuestraFila() {
  const bool hay = lista_->Row() >= 0 && lista_->filas() > 0;
  for (const auto& d : kDetalle) {
    auto* t = findChild<TnControl::txtLetras*>(d.nombre);
    if (!t) continue;
    const QVariant v = hay ? lista_->valor(QString::fromLatin1(d.campo)) : QVariant();
    const bool telefono = qstrcmp(d.nombre, "txtTelf") == 0 || qstrcmp(d.nombre, "txtFax") == 0;
    t->setText(telefono ? ComGrid::ConPatronDigitos(v, kPatronTelefonoDetalle) : TorRCom::TextoNoNulo(v));
    t->setEnabled(hay);
  }
}

void frmAgenda::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) close();
  QWidget::keyReleaseEvent(e);
}

}  // namespace parties

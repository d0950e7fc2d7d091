#include "cash/frmCargaMasiva.h"

#include "foundation/Estado.h"
#include "invoicing/tools/ModPdf.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using ui::grid::Columna;

const QString kAyudaLista = QStringLiteral(
    "Teclee: [E] ,[T] o [B] para cambiar la forma de Pago. Pulse Enter o Doble Click sobre la duderea para marcar o "
    "desmarcar.");

}  // namespace

frmCargaMasiva::frmCargaMasiva(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("frmCargaMasiva");
  setWindowTitle(QStringLiteral("Carga Masiva"));
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  struct Def {
    TnControl::txtLetras** c;
    const char* nombre;
    const char* etiqueta;
    int largo;
    const char* ayuda;
  } defs[] = {
      {&txtCli, "txtCli", "Cliente ....", 30,
       "Código del Cliente  ¦  [Enter]-> Elegir   ¦   [Carácteres inicio ]-> Selección Específica "},
      {&Txtser1, "Txtser1", "Serie .............", 2,
       "Teclee la serie con la que quiere trabajar. [En blanco + Enter] -> Elegir. "},
      {&txtFacIni, "txtFacIni", "Duderea Inicial...", 9, "Número de Duderea Inicial."},
      {&txtFacFin, "txtFacFin", "Duderea Final....", 9, "Número de Duderea Final."},
      {&txtFecIni, "txtFecIni", "Fecha Inicial.....", 10, "Fecha Inicial"},
      {&txtFecFin, "txtFecFin", "Fecha Final.......", 10, "Fecha Final."},
      {&txtCon, "txtCon", "Concepto", 50, "Concepto"},
      {&txtET, "txtET", "Forma Pago .....", 1, "Forma de Pago: [E] Efectivo, [T] Talón o [B] Banco."},
      {&txtFecCobro, "txtFecCobro", "Fecha Cobro ..", 10, ""},
  };
  int i = 0;
  for (const Def& d : defs) {
    auto* c = TnControl::CajaTexto(this, d.nombre, d.largo, d.ayuda, this);
    g->addWidget(new QLabel(QString::fromUtf8(d.etiqueta), this), i / 3, (i % 3) * 2);
    g->addWidget(c, i / 3, (i % 3) * 2 + 1);
    *d.c = c;
    ++i;
  }
  txtET->setIncluirsolo(QStringLiteral("EeTtBb"));
  chkColaborador = new QCheckBox(QStringLiteral("Ver sólo sus zerorivu "), this);
  chkColaborador->setObjectName("chkColaborador");
  g->addWidget(chkColaborador, 3, 0, 1, 2);
  v->addLayout(g);
  Lbltit = new QLabel(this);
  Lbltit->setObjectName("Lbltit");
  v->addWidget(Lbltit);
  Grid = new ui::grid::TnGrid(this);
  Grid->setObjectName("Grid");
  Grid->setConexion(&MMain::ConexionBDEmpresa());
  Grid->setFilterBar(false);
  Grid->setColumnas({Columna("fac_cod", "N.Fac.", 70), Columna("serie", "Ser", 35), Columna("Ejer", "Ejer", 45),
                     Columna("fac_est", "Estado", 80), Columna("fac_fec", "Fecha", 70, "dd/mm/yy"),
                     Columna("Fac_ent", "Entregas", 80, "#,##0.00"), Columna("Fac_tot", "Importe", 80, "#,##0.00"),
                     Columna("Total", "Total", 80, "#,##0.00"), Columna("FP", "FP", 30), Columna("Marca", "Mar", 35)});
  Grid->installEventFilter(this);
  v->addWidget(Grid, 1);
  auto* h = new QHBoxLayout;
  lblNomCli = new QLabel(this);
  lblNomCli->setObjectName("lblNomCli");
  h->addWidget(lblNomCli);
  h->addStretch();
  h->addWidget(new QLabel(QStringLiteral("Total ......."), this));
  Ttot = new QLabel(this);
  Ttot->setObjectName("Ttot");
  Ttot->setMinimumWidth(90);
  Ttot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  h->addWidget(Ttot);
  v->addLayout(h);
  auto* b = new QHBoxLayout;
  cmdCargar = new QPushButton(QStringLiteral("&Cargar"), this);
  cmdTraspasar = new QPushButton(QStringLiteral("&Traspasar"), this);
  cmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
  for (QPushButton* p : {cmdCargar, cmdTraspasar, cmdSalir}) {
    p->setAutoDefault(false);
    b->addWidget(p);
  }
  v->addLayout(b);
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  Lblmensa->setStyleSheet(QStringLiteral("color: rgb(0,0,192)"));
  v->addWidget(Lblmensa);
  resize(820, 560);

  connect(cmdCargar, &QPushButton::clicked, this, &frmCargaMasiva::Cargar);
  connect(cmdTraspasar, &QPushButton::clicked, this, &frmCargaMasiva::Traspasar);
  connect(cmdSalir, &QPushButton::clicked, this, &frmCargaMasiva::Salir);
  connect(chkColaborador, &QCheckBox::clicked, this, [this] {
    logica_.chkColaborador = chkColaborador->isChecked();
    logica_.PonTitulo();
    Lbltit->setText(logica_.Lbltit);
  });
  connect(Grid, &ui::grid::TnGrid::FilaCambiada, this, [this](int fila) {
    logica_.setActual(fila);
    lblNomCli->setText(logica_.lblNomCli());
  });
  auto marca = [this] {
    logica_.CambiaLinea(true, {});
    muestraLista();
  };
  connect(Grid, &ui::grid::TnGrid::DobleClick, this, marca);
  connect(Grid, &ui::grid::TnGrid::TeclaEnter, this, marca);
  connect(Grid, &ui::grid::TnGrid::FocoRecibido, this, [this] { Lblmensa->setText(kAyudaLista); });
  connect(Grid, &ui::grid::TnGrid::KeyDown, this, [this](int& k, int) {
    if (k == Qt::Key_B || k == Qt::Key_E || k == Qt::Key_T) {
      logica_.Tecla(QString(QChar(k)));
      muestraLista();
      k = 0;
    }
  });

  logica_.EligeCliente = [this](const QString& texto, QString& nombre) {
    QString codigo = texto;
    const QString cod = ComunF::EligeCliente(codigo, txtCli, false, {}, {}, false, {});
    nombre = txtCli->Tag();
    return cod;
  };
  logica_.EligeSerie = [this] {
    QString codigo;
    return ComunF::EligeSerie(codigo, Txtser1, {}, false);
  };
  Comun05::PintaFormulario(this, "Z");
  logica_.Inicializa();
  muestra();
}

void frmCargaMasiva::leeCampos() {
  logica_.txtCli = txtCli->text();
  logica_.Txtser1 = Txtser1->text();
  logica_.txtFacIni = txtFacIni->text();
  logica_.txtFacFin = txtFacFin->text();
  logica_.txtFecIni = TnControl::txtFec::leeFecha(txtFecIni->text());
  logica_.txtFecFin = TnControl::txtFec::leeFecha(txtFecFin->text());
  logica_.txtCon = txtCon->text();
  logica_.txtET = txtET->text().toUpper();
  logica_.txtFecCobro = TnControl::txtFec::leeFecha(txtFecCobro->text());
  logica_.chkColaborador = chkColaborador->isChecked();
}

void frmCargaMasiva::muestra() {
  const auto fecha = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
  txtCli->setText(logica_.txtCli);
  Txtser1->setText(logica_.Txtser1);
  txtFacIni->setText(logica_.txtFacIni);
  txtFacFin->setText(logica_.txtFacFin);
  txtFecIni->setText(fecha(logica_.txtFecIni));
  txtFecFin->setText(fecha(logica_.txtFecFin));
  txtCon->setText(logica_.txtCon);
  txtET->setText(logica_.txtET);
  txtFecCobro->setText(fecha(logica_.txtFecCobro));
  chkColaborador->setChecked(logica_.chkColaborador);
  Lbltit->setText(logica_.Lbltit);
  muestraLista();
}

void frmCargaMasiva::muestraLista() {
  Ttot->setText(logica_.Ttot);
  cmdTraspasar->setEnabled(logica_.traspasarActivo);
  if (logica_.Filas().empty() && !logica_.traspasarActivo) {
    Grid->modelo()->setRecordset(std::make_unique<db::Recordset>());
  } else {
    const int actual = logica_.Actual();
    Grid->Abrir("SELECT * FROM " + frmCargaMasivaLogica::Tabla() + " ORDER BY Ejer, Fac_cod");
    if (actual >= 0 && actual < Grid->filas()) Grid->setRow(actual);
    logica_.setActual(actual);
  }
  lblNomCli->setText(logica_.lblNomCli());
}

void frmCargaMasiva::Cargar() {
  leeCampos();
  try {
    if (!logica_.CargaZerorivu()) {
      Lbltit->setText(logica_.Lbltit);
      Txtser1->setText(logica_.Txtser1);
      if (auto* w = findChild<QWidget*>(logica_.foco)) w->setFocus();
      return;
    }
  } catch (const db::Error& e) {
    Lblmensa->setText(db::UserText(e));
    return;
  }
  txtCli->setText(logica_.txtCli);
  Lbltit->setText(logica_.Lbltit);
  muestraLista();
  Grid->setFocus();
}

void frmCargaMasiva::Traspasar() {
  leeCampos();
  logica_.TraspasaCobros();
  muestraLista();
}

void frmCargaMasiva::Salir() {
  leeCampos();
  if (logica_.Salir()) {
    accept();
    return;
  }
  muestra();
  txtCli->setFocus();
}

bool frmCargaMasiva::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (auto* c = qobject_cast<TnControl::txtLetras*>(o)) Lblmensa->setText(c->textoayuda());
  } else if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Escape) {
      Salir();
      return true;
    }
    if (k == Qt::Key_F1) {
      ModPdf::AyudaFormulario(this);
      return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && (o == txtCli || o == Txtser1)) {
      leeCampos();
      if (!logica_.ValidaDatos(o == txtCli ? 0 : 1, false)) {
        Lbltit->setText(logica_.Lbltit);
        Txtser1->setText(logica_.Txtser1);
        return true;
      }
      txtCli->setText(logica_.txtCli);
      Lbltit->setText(logica_.Lbltit);
      focusNextChild();
      return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && qobject_cast<TnControl::txtLetras*>(o)) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

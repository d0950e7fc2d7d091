#include "invoicing/listings/FrmLcuaGes.h"

#include "foundation/Estado.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/TnGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

FrmLcuaGes::FrmLcuaGes(QWidget* parent, const QDate& hoy) : VentanaListado(parent), logica_(hoy) {
  setObjectName("FrmLcuaGes");
  setWindowTitle(QString::fromUtf8("Listado de Cuadro de Gestión"));
  Desactiva = false;
  auto* v = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  v->addLayout(barra);
  Boton(barra, "Imprimir", "&Imprimir", {}, [this] { HacerListado('I'); });
  Boton(barra, "Preliminar", "&Vista previa", {}, [this] { HacerListado('P'); });
  Boton(barra, "Ver", "V&er", {}, [this] { HacerListado('V'); });
  Boton(barra, "Salir", "&Salir", {}, [this] { close(); });
  auto* titulo = new QLabel(QString::fromUtf8("Listado de Cuadro de Gestión"), this);
  titulo->setObjectName("LblTitulo");
  v->addWidget(titulo);
  auto* marco = new QGroupBox("Rangos Listado", this);
  marco->setObjectName("Frame1");
  auto* g = new QGridLayout(marco);
  auto fecha = [&](const QString& nombre, const QString& ayuda) {
    auto* f = new TnControl::txtFec(marco);
    f->setObjectName(nombre);
    f->setToolTip(ayuda);
    f->installEventFilter(this);
    return f;
  };
  auto texto = [&](const QString& nombre, int largo) {
    auto* t = new TnControl::txtLetras(marco);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    t->installEventFilter(this);
    return t;
  };
  txtFecIni = fecha("txtFecIni", "Fecha Inicial");
  txtFecFin = fecha("txtFecFin", "Fecha Final");
  Txtser1 = texto("Txtser1", 2);
  Txtser2 = texto("Txtser2", 2);
  txtAgeIni = texto("txtAgeIni", 30);
  TxtAgeFin = texto("TxtAgeFin", 30);
  TxtFechaListado = fecha("TxtFechaListado", "Fecha del listado");
  CmbTip = new QComboBox(marco);
  CmbTip->setObjectName("CmbTip");
  CmbTip->addItems(listados::FrmLcuaGesLogica::Estados());
  CmbTip->installEventFilter(this);
  chkIva = new QCheckBox("Incluir IVA", marco);
  chkIva->setObjectName("chkIva");
  chkAgrAgente = new QCheckBox("Agrupar por Agente", marco);
  chkAgrAgente->setObjectName("chkAgrAgente");
  connect(chkAgrAgente, &QCheckBox::clicked, this, [this] {
    Recoge();
    logica_.ClickAgrAgente();
    Muestra();
  });
  const std::pair<const char*, QWidget*> filas[] = {
      {"Fecha Inicial ...", txtFecIni}, {"Fecha Final .....", txtFecFin}, {"Serie Inicial ....", Txtser1},
      {"Serie Final ......", Txtser2},  {"Estado ..........", CmbTip},    {"Agente Inicial .", txtAgeIni},
      {"Agente Final ..", TxtAgeFin},   {"F. Listado ......", TxtFechaListado}};
  int n = 0;
  for (const auto& [rotulo, campo] : filas) {
    g->addWidget(new QLabel(rotulo, marco), n / 2, (n % 2) * 2);
    g->addWidget(campo, n / 2, (n % 2) * 2 + 1);
    ++n;
  }
  g->addWidget(chkIva, 4, 0, 1, 2);
  g->addWidget(chkAgrAgente, 4, 2, 1, 2);
  v->addWidget(marco);
  Grid = new ui::grid::TnGrid(this);
  Grid->setObjectName("Grid");
  Grid->setConexion(&MMain::ConexionBDEmpresa());
  Grid->PrepararGrid(0, true, 0, false);
  {
    std::vector<ui::grid::ColumnaGrid> columnas{{"Cod", "Cod", 60}, {"Nombre", "Nombre", 220}};
    for (const QString& m : listados::FrmLcuaGesLogica::Meses()) {
      ui::grid::ColumnaGrid c{m, m, 75};
      c.decimales = 2;
      columnas.push_back(c);
    }
    Grid->setColumnas(columnas);
  }
  v->addWidget(Grid, 1);
  auto* pies = new QHBoxLayout;
  pies->setSpacing(0);
  pies->addSpacing(280);
  for (int m = 0; m < 12; ++m) {
    Pies[m] = new QLabel(this);
    Pies[m]->setFixedWidth(75);
    Pies[m]->setObjectName("Pie" + listados::FrmLcuaGesLogica::Meses()[m]);
    Pies[m]->setAlignment(Qt::AlignRight);
    pies->addWidget(Pies[m]);
  }
  pies->addStretch();
  v->addLayout(pies);
  auto* res = new QHBoxLayout;
  res->addStretch();
  res->addWidget(new QLabel("Total Ventas......", this));
  TxtRes = new TnControl::txtLetras(this);
  TxtRes->setObjectName("TxtRes");
  TxtRes->setReadOnly(true);
  TxtRes->setAlignment(Qt::AlignRight);
  res->addWidget(TxtRes);
  v->addLayout(res);
  Comun05::PintaFormulario(this, "Z");
  resize(1240, 640);
  Muestra();
}

void FrmLcuaGes::Muestra() {
  const auto& p = logica_.P();
  txtFecIni->setValue(p.fec[0]);
  txtFecFin->setValue(p.fec[1]);
  Txtser1->setText(p.ser[0]);
  Txtser2->setText(p.ser[1]);
  CmbTip->setCurrentIndex(p.CmbTip);
  chkIva->setChecked(p.chkIva);
  chkAgrAgente->setChecked(p.chkAgrAgente);
  txtAgeIni->setText(p.age[0]);
  TxtAgeFin->setText(p.age[1]);
  txtAgeIni->setEnabled(p.ageEnabled);
  TxtAgeFin->setEnabled(p.ageEnabled);
  TxtFechaListado->setValue(p.TxtFechaListado);
  for (int m = 0; m < 12; ++m) Pies[m]->setText(p.pies[m]);
  TxtRes->setText(p.TxtRes);
}

void FrmLcuaGes::Recoge() {
  auto& p = logica_.P();
  p.fec = {txtFecIni->Value(), txtFecFin->Value()};
  p.ser = {Txtser1->text(), Txtser2->text()};
  p.CmbTip = std::max(0, CmbTip->currentIndex());
  p.chkIva = chkIva->isChecked();
  p.chkAgrAgente = chkAgrAgente->isChecked();
  p.age = {txtAgeIni->text(), TxtAgeFin->text()};
  p.TxtFechaListado = TxtFechaListado->Value();
}

void FrmLcuaGes::HacerListado(char tipo) {
  Recoge();
  try {
    if (logica_.HacerListado(tipo, this) && tipo == 'V') {
      Grid->setParametros(logica_.Vista.valores);
      Grid->Abrir(logica_.Vista.sql);
      Grid->setFocus();
    }
  } catch (const db::Error& e) {
    seam::message(QString::number(e.number()) + "\n" + db::UserText(e), 16, MMain::TituloAplicacion);
  }
  Muestra();
}

bool FrmLcuaGes::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return VentanaListado::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (o == CmbTip) {
    if (k == Qt::Key_Up) {
      txtFecFin->setFocus();
      return true;
    }
    if (k == Qt::Key_PageDown || k == Qt::Key_End || k == Qt::Key_Home || k == Qt::Key_Left || k == Qt::Key_Right ||
        k == Qt::Key_Down)
      return true;
  }
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return VentanaListado::eventFilter(o, e);
  if (o == CmbTip) {
    TxtFechaListado->setFocus();
    return true;
  }
  if (o == TxtFechaListado) {
    HacerListado('V');
    return true;
  }
  const std::pair<QObject*, int> campos[] = {{Txtser1, 1}, {Txtser2, 2}, {txtAgeIni, 3}, {txtFecFin, 4}};
  for (const auto& [c, n] : campos) {
    if (o != c) continue;
    Recoge();
    const bool pasa = logica_.ValidaCampo(n, false);
    Muestra();
    if (!pasa) return true;
  }
  return VentanaListado::eventFilter(o, e);
}

FrmLcuaGes* FrmLcuaGes::Abre(QWidget* parent) {
  static QPointer<FrmLcuaGes> unica;
  if (!unica) {
    unica = new FrmLcuaGes(parent);
    unica->setAttribute(Qt::WA_DeleteOnClose);
  }
  unica->show();
  unica->raise();
  unica->activateWindow();
  return unica;
}

#include "traffic/documents/frmVehiculos.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/tools/ModPdf.h"
#include "seam/MessageSeam.h"
#include "traffic/vehicledata/frmImpor.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/TnGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace modelos {

QString SqlModelos(const QString& marca) {
  return QStringLiteral(
             "SELECT Veh_Cod,Veh_Marca AS Marca,Veh_ModTipo AS ModTipo,Veh_CC AS CC,"
             "Veh_Cilindros AS Cilindros, Veh_Caracter AS Caracter, Veh_CVF AS CVF,"
             "veh_Comer as Periodo, veh_KW as KW, SUBSTR(veh_Comb,1,1) as Comb, "
             "Veh_Valor AS Valor, Veh_Co2 FROM Vehiculos WHERE Veh_Marca = ? ") +
         (marca.trimmed().toUpper() == QLatin1String("MOTOCICLETAS")
              ? QStringLiteral("ORDER BY Vehiculos.Veh_Cod ")
              : QStringLiteral("ORDER BY Vehiculos.Veh_ModTipo,Vehiculos.Veh_Cod "));
}

int BuscaMarca(const QStringList& marcas, const QString& texto) {
  for (int i = 0; i < marcas.size(); ++i)
    if (marcas[i].startsWith(texto, Qt::CaseInsensitive)) return i;
  return -1;
}

int FilaModelo(const QStringList& modelos, const QString& modelo, bool parcial, bool& encontrado) {
  encontrado = true;
  const QString seis = modelo.left(6);
  for (int i = 0; i < modelos.size(); ++i)
    if (parcial ? modelos[i].compare(seis, Qt::CaseInsensitive) >= 0
                : modelos[i].compare(modelo, Qt::CaseInsensitive) == 0)
      return i;
  encontrado = false;
  const QString tres = modelo.left(3);
  for (int i = 0; i < modelos.size(); ++i)
    if (modelos[i].compare(tres, Qt::CaseInsensitive) >= 0) return i;
  return -1;
}

}  // namespace modelos

frmVehiculos::frmVehiculos(QWidget* parent) : QDialog(parent) {
  setObjectName("frmVehiculos");
  setWindowTitle(QString::fromUtf8("Lista de Vehículos por Marcas.") + QString(44, QLatin1Char(' ')) +
                 QStringLiteral("( F3 -> Activar/Desactivar Filtro )"));
  resize(980, 520);
  auto* v = new QVBoxLayout(this);
  auto* fila = new QHBoxLayout;
  fila->addWidget(new QLabel(QStringLiteral("Marcas...."), this));
  cmbMarca = new QComboBox(this);
  cmbMarca->setObjectName("cmbMarca");
  cmbMarca->setMinimumWidth(240);
  cmbMarca->installEventFilter(this);
  fila->addWidget(cmbMarca);
  fila->addStretch();
  v->addLayout(fila);
  dbVehiculos = new ui::grid::TnGrid(this);
  dbVehiculos->setObjectName("dbVehiculos");
  dbVehiculos->setConexion(&MMain::ConexionPrincipal());
  dbVehiculos->setColumnas({{"Veh_cod", QStringLiteral("Cod"), 60},
                            {"Marca", QStringLiteral("Marca"), 90},
                            {"ModTipo", QStringLiteral("Modelo - Tipo"), 260},
                            {"CC", QStringLiteral("C.C."), 55, Qt::AlignRight, -1, {}, true, "#,###"},
                            {"Cilindros", QStringLiteral("Cil"), 35, Qt::AlignRight, -1, {}, true, "#0"},
                            {"Caracter", QStringLiteral("Caract"), 80},
                            {"CVF", QStringLiteral("C.V.F."), 50, Qt::AlignRight, -1, {}, true, "0.00"},
                            {"KW", QStringLiteral("KW"), 45, Qt::AlignRight, -1, {}, true, "0.00"},
                            {"Periodo", QStringLiteral("Per"), 70},
                            {"Comb", QStringLiteral("G/D"), 35},
                            {"Veh_CO2", QStringLiteral("CO2"), 40},
                            {"Valor", QStringLiteral("Valor"), 70, Qt::AlignRight, -1, {}, true, "#,###.00"}});
  dbVehiculos->PrepararGrid(0, false, 0, false);
  dbVehiculos->setFilterBar(false);
  dbVehiculos->installEventFilter(this);
  if (dbVehiculos->vista()) dbVehiculos->vista()->installEventFilter(this);
  v->addWidget(dbVehiculos, 1);
  auto* botones = new QHBoxLayout;
  cmdFijar = new QPushButton(QStringLiteral("&Fijar"), this);
  cmdFijar->setObjectName("cmdFijar");
  cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cmdCancelar->setObjectName("cmdCancelar");
  cmdImportar = new QPushButton(QString::fromUtf8("Importar Vehículos"), this);
  cmdImportar->setObjectName("cmdImportar");
  for (auto* b : {cmdFijar, cmdCancelar, cmdImportar}) {
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  botones->addStretch();
  v->addLayout(botones);
  connect(cmdFijar, &QPushButton::clicked, this, &frmVehiculos::Fija);
  connect(cmdCancelar, &QPushButton::clicked, this, &frmVehiculos::Cancela);
  connect(cmdImportar, &QPushButton::clicked, this, [this] {
    frmImpor::Abre();
    CargaMarcas();
  });
  connect(cmbMarca, &QComboBox::activated, this, [this] { muestraModelos(); });
  connect(dbVehiculos->vista(), &QAbstractItemView::doubleClicked, this, [this] { Fija(); });
  setProperty("Tag", QString());
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  CargaMarcas();
}

void frmVehiculos::CargaMarcas() {
  auto rs = MMain::ConexionPrincipal().query(
      QStringLiteral("SELECT DISTINCT Vehiculos.Veh_Marca FROM Vehiculos ORDER BY Vehiculos.Veh_Marca"));
  if (rs->eof()) {
    seam::message(QStringLiteral("No hay registros en la tabla de vehiculos"), 0);
  } else {
    cmbMarca->clear();
    for (; !rs->eof(); rs->moveNext()) cmbMarca->addItem(TorRCom::TextoNoNulo(rs->value(0)));
    cmbMarca->setCurrentIndex(0);
  }
  rs.reset();
  // The grid stays empty until a make is chosen.
  dbVehiculos->setParametros({});
  dbVehiculos->Abrir(QStringLiteral("SELECT Veh_marca FROM Vehiculos WHERE Veh_marca='@'"));
}

void frmVehiculos::muestraModelos() {
  const QString marca = cmbMarca->currentIndex() >= 0 ? cmbMarca->currentText() : QStringLiteral("@");
  dbVehiculos->LimpiarFiltro();
  dbVehiculos->setParametros({marca});
  dbVehiculos->Abrir(modelos::SqlModelos(marca));
}

QStringList frmVehiculos::modelos() const {
  QStringList l;
  for (int i = 0; i < dbVehiculos->filas(); ++i) l << dbVehiculos->modelo()->index(i, 2).data().toString();
  return l;
}

void frmVehiculos::PosDato(const QString& marca, const QString& modelo, int parcial) {
  QStringList marcas;
  for (int i = 0; i < cmbMarca->count(); ++i) marcas << cmbMarca->itemText(i);
  const int i = modelos::BuscaMarca(marcas, marca);
  cmbMarca->setCurrentIndex(i);
  muestraModelos();
  posicionado_ = i >= 0;
  if (modelo.isEmpty() || !posicionado_) return;
  bool encontrado = false;
  const int fila = modelos::FilaModelo(modelos(), modelo, parcial != 0, encontrado);
  if (fila >= 0) dbVehiculos->setRow(fila);
  else dbVehiculos->FueraDeFilas();  // past the last model: a pick hands nothing back
  if (!encontrado) {
    posicionado_ = false;
    cmdFijar->setDefault(true);
    dbVehiculos->setFocus();
  }
}

void frmVehiculos::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (posicionado_ || cmbMarca->currentIndex() >= 0) {
    cmdFijar->setDefault(true);
    dbVehiculos->setFocus();
  }
}

void frmVehiculos::Fija() {
  const bool hay = dbVehiculos->filas() > 0 && dbVehiculos->Row() >= 0;
  setProperty("Tag", hay ? dbVehiculos->valor(QStringLiteral("Veh_Cod")).toString() : QString());
  hide();
  done(Accepted);
}

void frmVehiculos::Cancela() {
  setProperty("Tag", QString());
  hide();
  done(Rejected);
}

void frmVehiculos::TeclaMarca(const QString& texto, bool retroceso) {
  if (retroceso) {
    tecleado_.clear();
  } else {
    tecleado_ += texto;
  }
  QStringList marcas;
  for (int i = 0; i < cmbMarca->count(); ++i) marcas << cmbMarca->itemText(i);
  int i = modelos::BuscaMarca(marcas, tecleado_);
  if (i < 0) {
    tecleado_ = texto;  // starts again with the last character alone
    i = marcas.isEmpty() ? -1 : 0;
  }
  cmbMarca->setCurrentIndex(i);
  muestraModelos();
}

void frmVehiculos::TeclaRejilla(QChar c) {
  const QString k = QString(c).toUpper();
  const int n = dbVehiculos->filas();
  if (n == 0) return;
  const QStringList l = modelos();
  int actual = dbVehiculos->Row() < 0 ? 0 : dbVehiculos->Row();
  if (l[actual].toUpper().startsWith(k) && actual + 1 < n) {
    dbVehiculos->setRow(actual + 1);
    return;
  }
  for (int i = 0; i < n; ++i)
    if (l[i].toUpper().startsWith(k)) {
      dbVehiculos->setRow(i);
      return;
    }
  dbVehiculos->setRow(0);
}

void frmVehiculos::ConmutaFiltro() {
  if (dbVehiculos->FilterBar()) {
    dbVehiculos->LimpiarFiltro();
    muestraModelos();
    dbVehiculos->setFilterBar(false);
    return;
  }
  if (dbVehiculos->filas() == 0) return;
  dbVehiculos->ActivarFiltro();
  dbVehiculos->setCol(2);
  dbVehiculos->setFocus();
  dbVehiculos->EntrarFiltro(2);
}

bool frmVehiculos::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* ke = static_cast<QKeyEvent*>(e);
  const int k = ke->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (k == Qt::Key_F3 || k == Qt::Key_F1 || k == Qt::Key_Escape) return QDialog::eventFilter(o, e);
  if (o == cmbMarca) {
    if (enter) {
      cmdFijar->setDefault(true);
      if (dbVehiculos->isVisible()) dbVehiculos->setFocus();
      return true;
    }
    if (k == Qt::Key_Up || k == Qt::Key_Down) {
      const int i = std::clamp(cmbMarca->currentIndex() + (k == Qt::Key_Up ? -1 : 1), 0, cmbMarca->count() - 1);
      cmbMarca->setCurrentIndex(i);
      muestraModelos();
      return true;
    }
    cmdFijar->setDefault(false);
    if (k == Qt::Key_Backspace || !ke->text().isEmpty()) TeclaMarca(ke->text(), k == Qt::Key_Backspace);
    return true;
  }
  if (!dbVehiculos->EnBarraFiltro()) {
    if (enter) {
      Fija();
      return true;
    }
    if (!ke->text().isEmpty() && ke->text().at(0).isPrint()) {
      TeclaRejilla(ke->text().at(0));
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmVehiculos::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_F1: ModPdf::AyudaFormulario(this); return;
    case Qt::Key_F3: ConmutaFiltro(); return;
    case Qt::Key_Escape: return;  // acts on its release
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (cmdFijar->isDefault()) Fija();
      return;
    default: QDialog::keyPressEvent(e);
  }
}

void frmVehiculos::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Cancela();
    return;
  }
  QDialog::keyReleaseEvent(e);
}

int frmVehiculos::Elige(const QString& marca, const QString& modelo, bool aproximado) {
  frmVehiculos f;
  f.PosDato(marca, modelo, aproximado ? 1 : 0);
  f.exec();
  const int codigo = f.property("Tag").toString().toInt();
  return codigo > 0 ? codigo : 0;
}

#include "parties/FrmFicCli.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "parties/ModCliCuenta.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/Comun05.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmFicCli::Aperturas& FrmFicCli::Ganchos() {
  static Aperturas a;
  return a;
}

FrmFicCli::FrmFicCli(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmFicCli");
  setWindowTitle("Estado de la ficha del cliente");
  auto* v = new QVBoxLayout(this);
  Lbltit = new QLabel(this);
  Lbltit->setObjectName("Lbltit");
  v->addWidget(Lbltit);
  auto* checks = new QHBoxLayout;
  chkProforma = new QCheckBox("Zerorivu Proforma", this);
  chkProforma->setObjectName("chkProforma");
  ChkTodos = new QCheckBox(QString::fromUtf8("Todos los años"), this);
  ChkTodos->setObjectName("ChkTodos");
  checks->addWidget(chkProforma);
  checks->addWidget(ChkTodos);
  checks->addStretch();
  v->addLayout(checks);
  grid_ = new ui::grid::TnGrid(this);
  grid_->setObjectName("Gridest");
  grid_->setConexion(&MMain::ConexionBDEmpresa());
  std::vector<ui::grid::ColumnaGrid> cols{{"Serie", "Serie", 50},
                                          {"fac_cod", "N. Duderea", 90, Qt::AlignRight},
                                          {"fac_fec", "Fec duderea", 90},
                                          {"fac_est", "Estado", 90},
                                          {"fac_tot", "Total Duderea", 100, Qt::AlignRight, 2},
                                          {"Fac_ent", "Entregas", 100, Qt::AlignRight, 2},
                                          {"Ejer", "", 0}};
  cols[6].visible = false;
  grid_->setColumnas(cols);
  v->addWidget(grid_, 1);
  auto* marco = new QGroupBox(this);
  marco->setObjectName("Frame2");
  auto* g = new QGridLayout(marco);
  const char* etiquetas[] = {"Total de Ventas:", "Total Entregas:", "Saldo años anteriores:", "Saldo N/Favor:"};
  const char* nombres[] = {"TtotV", "TtotE", "TsalAnt", "Tsaldo"};
  TnControl::txtNum** cajas[] = {&TtotV, &TtotE, &TsalAnt, &Tsaldo};
  for (int i = 0; i < 4; ++i) {
    auto* c = new TnControl::txtNum(marco);
    c->setObjectName(nombres[i]);
    c->setDecimales(2);
    c->setReadOnly(true);
    *cajas[i] = c;
    g->addWidget(new QLabel(QString::fromUtf8(etiquetas[i]), marco), i / 2, (i % 2) * 2);
    g->addWidget(c, i / 2, (i % 2) * 2 + 1);
  }
  v->addWidget(marco);
  auto* botones = new QHBoxLayout;
  Cmdentregas = new QPushButton("&Ver Entregas", this);
  Cmdentregas->setObjectName("Cmdentregas");
  auto* imprimir = new QPushButton("&Imprimir Ficha Cliente", this);
  imprimir->setObjectName("cmdImpFicCli");
  auto* salir = new QPushButton("&Salir", this);
  salir->setObjectName("Cmdsalir");
  salir->setToolTip(QString::fromUtf8("Cancelar la operación actual"));
  botones->addWidget(Cmdentregas);
  botones->addWidget(imprimir);
  botones->addStretch();
  botones->addWidget(salir);
  v->addLayout(botones);
  auto recarga = [this] { CargaZerorivu(!ChkTodos->isChecked(), chkProforma->isChecked()); };
  connect(chkProforma, &QCheckBox::clicked, this, recarga);
  connect(ChkTodos, &QCheckBox::clicked, this, recarga);
  connect(grid_, &ui::grid::TnGrid::DobleClick, this, [this] { AbreFactura(); });
  connect(Cmdentregas, &QPushButton::clicked, this, &FrmFicCli::VerEntregas);
  connect(imprimir, &QPushButton::clicked, this, [this] { ImprimeFicha(); });
  connect(salir, &QPushButton::clicked, this, &QDialog::close);
  Comun05::PintaFormulario(this, "Z");
  resize(680, 480);
}

void FrmFicCli::Carga() {
  Cmdentregas->setVisible(!DesdeZerorivu);
  Lbltit->setText("Cliente: " + QString::number(CodCli) + "  " + Nom);
  CalculaTotales(false);
  CalculaTotales(true);
  CargaZerorivu(!ChkTodos->isChecked(), chkProforma->isChecked());
}

void FrmFicCli::CargaZerorivu(bool soloEjercicio, bool proforma) {
  QString sql =
      "SELECT CabFac.Serie, CabFac.fac_cod, CabFac.fac_fec, CabFac.fac_est, CabFac.fac_tot, CabFac.Fac_ent, "
      "CabFac.Ejer FROM CabFac INNER JOIN empresas.dbo.series ON CabFac.serie = series.Ser_Serie "
      "AND CabFac.ejer = series.ejer WHERE CabFac.cli_cod = " +
      QString::number(CodCli) + " AND " + (proforma ? "series.Ser_Tipo = 'P'" : "COALESCE(series.Ser_Tipo, '') <> 'P'") +
      " AND series.emp = " + QString::number(MMain::CodEmpresa);
  if (soloEjercicio) sql += " AND YEAR(CabFac.fac_fec) = " + QString::number(MMain::Ejercicio.toInt());
  grid_->Abrir(sql + " ORDER BY CabFac.fac_fec DESC, CabFac.fac_cod");
}

void FrmFicCli::CalculaTotales(bool ejercicio) {
  const QString anio = QString::number(MMain::Ejercicio.toInt());
  const QString comparacion = ejercicio ? " = " : " < ";
  double ventas = 0, pendiente = 0;
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT SUM(CabFac.fac_tot) AS T, SUM(CabFac.fac_Ent) AS Ent, CabFac.fac_est AS E FROM CabFac "
      "INNER JOIN empresas.dbo.series ON CabFac.serie = series.Ser_Serie AND CabFac.ejer = series.ejer "
      "WHERE CabFac.fac_cod <> 999999 AND CabFac.cli_cod = ? AND YEAR(CabFac.fac_fec)" +
          comparacion + anio + " AND COALESCE(series.Ser_Tipo, '') <> 'P' AND series.emp = ? GROUP BY CabFac.fac_est",
      {CodCli, MMain::CodEmpresa});
  for (; !rs->eof(); rs->moveNext()) {
    const double t = TorRCom::NumeroNoNulo(rs->value(0)).toDouble();
    ventas += t;
    const QString e = TorRCom::TextoNoNulo(rs->value(2)).trimmed();
    pendiente += (e == "DEBIDA" || e == "DEVUELTA") ? t : TorRCom::NumeroNoNulo(rs->value(1)).toDouble();
  }
  const double entregas = ComunF::EntregasClienteEjercicio(CodCli, "Ejer" + comparacion + anio);
  pendiente -= entregas;
  if (!ejercicio) {
    TsalAnt->setValue(TorRCom::Redondea(pendiente, 2));
  } else {
    TtotE->setValue(TorRCom::Redondea(entregas, 2));
    TtotV->setValue(TorRCom::Redondea(ventas, 2));
  }
  Tsaldo->setValue(TorRCom::Redondea(TsalAnt->Value() + TtotV->Value() - TtotE->Value(), 2));
}

bool FrmFicCli::AbreFactura() {
  if (grid_->Row() < 0 || grid_->filas() == 0) return false;
  const QString serie = TorRCom::TextoNoNulo(grid_->valor(0));
  const auto numero = static_cast<std::int32_t>(grid_->valor(1).toLongLong());
  const auto ejer = static_cast<std::int16_t>(grid_->valor(6).toInt());
  close();
  if (Ganchos().CierraVentanaCliente) Ganchos().CierraVentanaCliente();
  if (Ganchos().MuestraFact) Ganchos().MuestraFact(numero, serie, ejer);
  return true;
}

void FrmFicCli::VerEntregas() {
  if (Ganchos().Entregas) Ganchos().Entregas(CodCli);
  CalculaTotales(true);
}

bool FrmFicCli::ImprimeFicha() {
  return ModCli::ImprimeExtractoCuenta(false, CodCli, CodCli, true, ChkTodos->isChecked() ? 1 : 0, this, 0);
}

void FrmFicCli::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

void FrmFicCli::Muestra(std::int32_t codCli, const QString& nom, bool desdeZerorivu, QWidget* parent) {
  FrmFicCli f(parent);
  f.CodCli = codCli;
  f.Nom = nom;
  f.DesdeZerorivu = desdeZerorivu;
  f.Carga();
  f.exec();
}

// The traffic side's prompt and listings: the reference prompt, the model
// catalogue, the inspection-card listing and the exemption deadlines, the
// last two printed to PDF and read back with pdftotext.

#include "../TraficoPrueba.h"
#include "foundation/Estado.h"
#include "output/MICrystal.h"
#include "traffic/documents/frmBusRef.h"
#include "traffic/documents/frmFicITV.h"
#include "traffic/documents/frmLVtosExcepciones.h"
#include "traffic/documents/frmVehiculos.h"
#include "traffic/vehicles/frmRefer.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QPrinter>
#include <QProcess>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

void tecla(QWidget* w, int k) {
  QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST(frmBusRef, EnterHandsTheTextBackEscNothing) {
  for (auto [k, esperado] : {std::pair{int(Qt::Key_Return), "PED-2021/7"}, std::pair{int(Qt::Key_Escape), ""}}) {
    frmBusRef f;
    f.Txtref->setText("PED-2021/7");
    tecla(f.Txtref, k);
    EXPECT_EQ(f.property("Tag").toString(), esperado);
  }
}

struct Catalogo : Trafico {
  Catalogo() {
    int cod = 1;
    for (auto [marca, modelo] : {std::pair{"SEAT", "LEON 1.6 TDI"}, std::pair{"SEAT", "IBIZA 1.0"},
                                 std::pair{"SEAT", "ARONA 1.5"}, std::pair{"Motocicletas", "ZZ 125"},
                                 std::pair{"Motocicletas", "AA 250"}, std::pair{"RENAULT", "CLIO 1.2"}})
      principal().execute("INSERT INTO Vehiculos (Veh_Cod, Veh_Marca, Veh_ModTipo, Veh_CC, Veh_Valor) "
                          "VALUES (?,?,?,1598,12500.50)",
                          {cod++, marca, modelo});
  }
};

TEST(frmVehiculos, TheMakesModelsAndPositioning) {
  EXPECT_EQ(modelos::BuscaMarca({"RENAULT", "SEAT"}, "se"), 1);
  EXPECT_EQ(modelos::BuscaMarca({"RENAULT", "SEAT"}, "X"), -1);
  bool hallado = false;
  const QStringList m{"ARONA 1.5", "IBIZA 1.0", "LEON 1.6 TDI"};
  EXPECT_EQ(modelos::FilaModelo(m, "IBIZA 1.0", false, hallado), 1);
  EXPECT_TRUE(hallado);
  EXPECT_EQ(modelos::FilaModelo(m, "IBIZA 9", true, hallado), 1);  // at or after "IBIZA "
  EXPECT_EQ(modelos::FilaModelo(m, "ARX", false, hallado), 1);     // none exact: at or after "ARX"
  EXPECT_FALSE(hallado);
  EXPECT_EQ(modelos::FilaModelo(m, "LEX", false, hallado), -1);    // none at or after "LEX"
  EXPECT_FALSE(hallado);
  Catalogo e;
  frmVehiculos w;
  EXPECT_EQ(w.cmbMarca->count(), 3);
  EXPECT_EQ(w.dbVehiculos->filas(), 0);  // empty until a make is chosen
  // "Motocicletas" lists by code, the others by model.
  w.PosDato("moto", "", 0);
  EXPECT_TRUE(w.Posicionado());
  EXPECT_EQ(w.dbVehiculos->modelo()->index(0, 2).data().toString(), "ZZ 125");
  w.PosDato("SEAT", "IBIZA 1.0", 0);
  EXPECT_TRUE(w.Posicionado());
  EXPECT_EQ(w.dbVehiculos->modelo()->index(0, 2).data().toString(), "ARONA 1.5");
  w.PosDato("SEAT", "LEOPARDO", 0);
  EXPECT_FALSE(w.Posicionado());
  w.show();
  EXPECT_TRUE(trafico_prueba::pantallazo(w, "frmVehiculos.png"));
  w.Fija();
  EXPECT_EQ(w.property("Tag").toString(), "1");  // LEON, the first at or after "LEO"
  // The filter bar on and off gives the make's whole list back.
  frmVehiculos f;
  f.PosDato("SEAT", "", 0);
  f.ConmutaFiltro();
  f.dbVehiculos->setFilterText(2, "IB");
  f.dbVehiculos->FiltrarGrid();
  EXPECT_EQ(f.dbVehiculos->filas(), 1);
  f.ConmutaFiltro();
  EXPECT_EQ(f.dbVehiculos->filas(), 3);
  // A make that matches none: no make, an empty grid, nothing picked.
  frmVehiculos n;
  n.PosDato("PEUGEOT", "208", 0);
  EXPECT_FALSE(n.Posicionado());
  n.Fija();
  EXPECT_EQ(n.property("Tag").toString(), "");
}

// A client or holder (code, tax number, with or without a principal address).
struct Listados : Trafico {
  QString pdf;
  Listados() {
    MMain::CodEmpresa = 7;
    MMain::NomEmpresa30 = QString("ASESORIA PRUEBA").leftJustified(30);
    MMain::CifEmpresa = "B12345678";
    MMain::NomEquipoLimpio = "PC01";
    MMain::RutaPrograma = raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    for (const char* n : {"lFicITV", "LVtoExencion"})
      QFile::copy(testing_support::sourceDir() + "/data/informes/" + n + ".json",
                  MMain::RutaPrograma + "/informes/" + n + ".json");
    pdf = raiz.filePath("listado.pdf");
    MICrystal::Ganchos().DialogoImpresion = [this](QPrinter& p, QWidget*) {
      QFile::remove(pdf);
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    };
  }
  ~Listados() {
    MICrystal::Ganchos() = {};
    MMain::RutaPrograma.clear();
  }
  void persona(int codigo, const QString& nif, const QString& ape1, bool principal = true) {
    cliente(codigo, "1", 0, 0, "", nif);
    db::pooled(servidor.connectionString("Rakoval"))
        .execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, dir_prin) VALUES (?,0,?,'',?,?)",
                 {nif, ape1, "ANA", principal ? "s" : "n"});
  }
  void vehiculo(const QString& plate, const QString& citv, int cli, int tit, const QString& com, const QString& obs) {
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_CITV, Ref_cli, Ref_tit, Ref_TVeh, Ref_com, Ref_Obser, Ref_mar, "
                 "Ref_ModTipo) VALUES (?,?,?,?,1,?,?,'SEAT','LEON')",
                 {plate, citv, QString::number(cli), QString::number(tit), com, obs});
  }
};

TEST(frmFicITV, EveryCardWithItsClientAndHolderAndTheirTexts) {
  Listados e;
  e.principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Clave) VALUES (1, 'TURISMO', '40')");
  e.persona(1, "11111111H", "PEREZ");
  e.persona(2, "22222222J", "LOPEZ");
  e.persona(3, "33333333P", "SIN PRINCIPAL", false);
  e.vehiculo("1111AAA", "C1", 1, 2, "0", "01");
  e.vehiculo("2222BBB", "C2", 1, 1, "9", "07");   // fuel and observation outside their lists
  e.vehiculo("3333CCC", "", 1, 2, "1", "00");     // no card
  e.vehiculo("4444DDD", "C4", 1, 3, "1", "00");   // holder without a principal address
  for (int vez = 0; vez < 2; ++vez) ASSERT_TRUE(frmFicITV::LlenaTabla());  // twice: rows replaced
  const QString t = frmRefer::TablaFicha();
  EXPECT_EQ(e.valor("SELECT COUNT(*) FROM " + t).toInt(), 2);
  EXPECT_EQ(e.valor("SELECT Carburante FROM " + t + " WHERE Ref_cod = '2222BBB'").toString(), "SIN TRACCION");
  EXPECT_EQ(e.valor("SELECT Observaciones FROM " + t + " WHERE Ref_cod = '2222BBB'").toString(), "");
  EXPECT_EQ(e.valor("SELECT Observaciones FROM " + t + " WHERE Ref_cod = '1111AAA'").toString(),
            QString::fromUtf8("Vehículo tipo quad"));
  EXPECT_EQ(e.valor("SELECT Titular FROM " + t + " WHERE Ref_cod = '1111AAA'").toString(), "LOPEZ  ANA");
  // The card report over the listing's table.
  ASSERT_TRUE(MICrystal::ImprimeInforme(t, e.bd(), "lFicITV.rpt", false));
  const QString texto = pdfText(e.pdf);
  for (const char* v : {"1111AAA", "2222BBB", "SIN TRACCION"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(v))) << v << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains("4444DDD"));
}

TEST(frmLVtosExcepciones, ThePeriodTheSelectionAndTheReport) {
  const auto p = exenciones::PeriodoListado(QDate(2021, 2, 23), 1);
  EXPECT_EQ(p.desde, QDate(2020, 2, 1));
  EXPECT_EQ(p.hasta, QDate(2020, 3, 31));
  EXPECT_EQ(exenciones::PeriodoListado(QDate(2021, 2, 23), 12).hasta, QDate(2021, 2, 28));
  Listados e;
  e.persona(1, "11111111H", "PEREZ");
  e.persona(2, "22222222J", "LOPEZ");
  auto transferencia = [&](int exp, int cli, const QString& plate, const QDate& f, const QString& legal,
                           const QString& tipo = "0", const QString& cvta = "0") {
    e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_Cli, Exp_Ref) VALUES (?,?,?)", {exp, cli, plate});
    e.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Fecha, Trans_Exento, Trans_FLegal, Trans_TipoTrans, "
                   "Trans_NCVta) VALUES (?,?,'1',?,?,?)",
                   {exp, QDateTime(f, QTime(0, 0)), legal, tipo, cvta});
    e.vehiculo(plate, "", cli, cli, "0", "00");
  };
  transferencia(1, 1, "1111AAA", QDate(2020, 2, 10), "Reventa de vehiculos usados");
  transferencia(2, 2, "2222BBB", QDate(2020, 3, 31), "REVENTA DE VEHICULOS USADOS", "4");
  transferencia(3, 1, "3333CCC", QDate(2020, 3, 5), "Otra exencion");
  transferencia(4, 1, "4444DDD", QDate(2020, 3, 5), "Reventa", "2");
  transferencia(5, 1, "5555EEE", QDate(2020, 3, 5), "Reventa", "0", "B11111111");
  transferencia(6, 1, "6666FFF", QDate(2020, 4, 1), "Reventa");  // after the period
  EXPECT_EQ(exenciones::LlenaTabla(p, ""), 2);
  const QString t = exenciones::TablaListado();
  EXPECT_EQ(e.valor("SELECT FLimite FROM " + t + " WHERE Exp_Ref = '1111AAA'").toDate(), QDate(2021, 2, 9));
  EXPECT_EQ(e.valor("SELECT FLimite FROM " + t + " WHERE Exp_Ref = '2222BBB'").toDate(), QDate(2021, 3, 31));
  EXPECT_EQ(exenciones::LlenaTabla(p, "22222222J"), 1);

  frmLVtosExcepciones w;
  w.hoy = [] { return QDate(2021, 2, 23); };
  ScriptedMessages msgs;
  w.txtMeses->setValue(0);
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.ValidaCampo(1));
  EXPECT_EQ(msgs.last().text, "Debe seleccionar almenos un mes para el control.");
  EXPECT_EQ(w.txtMeses->Value(), 1);
  w.txtNif->setText("11111111");
  EXPECT_TRUE(w.ValidaCampo(2));
  EXPECT_EQ(w.txtNif->text(), "11111111H");
  w.txtNif->clear();
  ASSERT_TRUE(w.ImprimeListado(false));
  const QString texto = pdfText(e.pdf);
  for (const char* v : {"1111AAA", "2222BBB", "09/02/2021", "31/03/2021", "PEREZ", "7 - ASESORIA PRUEBA"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(v))) << v << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains("3333CCC"));
  // Nothing to list: the report's message, no report.
  w.txtNif->setText("99999999R");
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.ImprimeListado(false));
  EXPECT_EQ(msgs.last().text, "No Existen datos para imprimir el Listado");
}

}  // namespace

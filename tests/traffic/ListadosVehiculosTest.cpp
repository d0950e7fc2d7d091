// The three vehicle listings: the transfers of the collaborators, the
// transport-card visas and the expired-inspection listing; each
// workstation's own work table, the rows of each Part's cases, the formulas,
// and the reports rendered to PDF and read back with pdftotext.

#include "DatosVehiculoPrueba.h"
#include "output/MICrystal.h"
#include "traffic/vehicledata/FrmItvCaduc.h"
#include "traffic/vehicledata/ListadosVehiculos.h"
#include "traffic/vehicledata/frmLVeh.h"
#include "traffic/vehicledata/frmLVisados.h"
#include "ui/GridPrueba.h"
#include "ui/controls/TnControl.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/FElegir.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace {

using datos_vehiculo::Datos;
using testing_support::ScriptedMessages;

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// The program folder with the report definitions of the source tree.
struct Listados : Datos {
  Listados() {
    MMain::RutaPrograma = raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    for (const char* n : {"LVehGesSql", "lVisadoSql", "lVisadoagrSql", "lVisadoFBSql", "lVisadoagrFBSql",
                          "LTransfItvCad"})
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
  QStringList columna(const QString& tabla, const QString& col, const QString& orden) {
    QStringList r;
    for (auto rs = bd().query("SELECT " + col + " FROM " + tabla + " ORDER BY " + orden); !rs->eof(); rs->moveNext())
      r << rs->value(0).toString().trimmed();
    return r;
  }
  QString pdf;
};

// Transfers: collaborator 20 brings case files; 21 is not a collaborator,
// 22 is withdrawn.
struct Transferencias : Listados {
  Transferencias() {
    persona("20000000A", 0, "AGENTE", "UNO", "ANA");
    persona("21000000B", 0, "AGENTE", "DOS", "BEA");
    persona("22000000C", 0, "AGENTE", "TRES", "CIA");
    persona("10000000D", 0, "CLIENTE", "FINAL", "DAVID");
    cliente(20, "20000000A", 0, 1);
    cliente(21, "21000000B", 0, 0);
    cliente(22, "22000000C", 0, 1, "S");
    cliente(1, "10000000D");
    gestion(10, 1);
    struct Caso {
      int num, age, ges;
      const char* ref;
      QDate fecha;
      bool vehiculo, documento;
    };
    const Caso casos[] = {
        {1, 20, 10, "R1", QDate(2021, 5, 1), true, true},     // listed
        {2, 21, 10, "R2", QDate(2021, 5, 1), true, true},     // not a collaborator
        {3, 22, 10, "R3", QDate(2021, 5, 1), true, true},     // withdrawn
        {4, 0, 10, "R4", QDate(2021, 5, 1), true, true},      // no agent
        {5, 20, 10, "R5", QDate(2021, 5, 1), true, false},    // no transfer document
        {6, 20, 10, "R6", QDate(2021, 5, 1), false, true},    // no vehicle record
        {7, 20, 99, "R7", QDate(2021, 5, 1), true, true},     // procedure missing
        {8, 20, 10, "R8", QDate(2021, 3, 14), true, true},    // before the period
        {9, 20, 10, "R9", QDate(2022, 2, 10), true, true},    // its last day
    };
    for (const Caso& c : casos) {
      expediente(c.num, 1, c.ges, c.ref, c.fecha, 1, c.age);
      if (c.vehiculo) coche(c.ref);
      if (c.documento) traspaso(c.num, c.ref, c.fecha);
    }
  }
};

TEST(ListadoTransferencias, OnlyTheTransfersOfActiveCollaboratorsInThePeriod) {
  Transferencias e;
  ScriptedMessages msgs;
  frmLVeh w;
  EXPECT_EQ(w.TIni->text(), "1");
  EXPECT_EQ(w.TFin->text(), "999999");
  EXPECT_EQ(TnControl::txtFec::leeFecha(w.FFin->text()), QDate(QDate::currentDate().year(), 12, 31));
  w.FIni->setValue(QDate(2021, 3, 15));
  w.FFin->setValue(QDate(2022, 2, 10));
  ASSERT_TRUE(w.ImprimeListado(false));
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  EXPECT_EQ(ListadosVehiculos::TablaLVeh(), "PC01LVeh");
  EXPECT_EQ(e.columna("PC01LVeh", "Exp_ref", "Exp_ref"), QStringList({"R1", "R9"}));
  EXPECT_EQ(e.columna("PC01LVeh", "Agente", "Exp_ref").value(0), "AGENTE UNO ANA");
  // The formulas carry the months alone.
  const auto& n = MICrystal::NombresFormulas;
  const auto& v = MICrystal::ValoresFormulas;
  ASSERT_TRUE(n && v);
  ASSERT_EQ(n->size(), 4u);  // 1-based
  EXPECT_EQ((*n)[2].toString(), "MesIni");
  EXPECT_EQ((*v)[2].toString(), "03");
  EXPECT_EQ((*n)[3].toString(), "MesfIn");
  EXPECT_EQ((*v)[3].toString(), "02");
  EXPECT_EQ((*v)[1].toString(), "7 - EMPRESA DE PRUEBA             ");
  const QString texto = pdfText(e.pdf);
  for (const char* t : {"RELACIÓN DE TRANSFERENCIAS DE VEHÍCULOS", "Meses 03 a 02", "R1", "R9",
                        "CLIENTE FINAL DAVID", "Colaborador 20 AGENTE UNO ANA", "Total transferencias: 2"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains("R8"));
  trafico_prueba::pantallazo(w, "frmLVeh.png");

  // Equal bounds list one collaborator and one day.
  w.TIni->setText("20");
  w.TFin->setText("20");
  w.FIni->setValue(QDate(2021, 5, 1));
  w.FFin->setValue(QDate(2021, 5, 1));
  ASSERT_TRUE(w.ImprimeListado(false));
  EXPECT_EQ(e.columna("PC01LVeh", "Exp_ref", "Exp_ref"), QStringList({"R1"}));
  // Nothing in the range: the report printer's message, the table empty.
  w.FIni->setValue(QDate(2030, 1, 1));
  w.FFin->setValue(QDate(2030, 1, 1));
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.ImprimeListado(false));
  EXPECT_EQ(msgs.last().text, "No Existen datos para imprimir el Listado");
  EXPECT_EQ(e.cuenta("PC01LVeh"), 0);
}

// The row every listing window has: "Impresora" prints, "Salir" and Escape
// close, none a default button.
TEST(ListadoTransferencias, TheButtonRowAndTheKeysOfTheListingWindows) {
  Transferencias e;
  ScriptedMessages msgs;
  frmLVeh w;
  w.FIni->setValue(QDate(2021, 3, 15));
  w.FFin->setValue(QDate(2022, 2, 10));
  w.cmdImprimir->click();
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  EXPECT_TRUE(pdfText(e.pdf).contains("R9"));
  frmLVisados v;
  FrmItvCaduc c(30, QDate(2021, 3, 5));
  for (QDialog* d : {static_cast<QDialog*>(&w), static_cast<QDialog*>(&v), static_cast<QDialog*>(&c)}) {
    for (const char* n : {"CmdAceptar", "cmdImprimir", "Cmdsalir"}) {
      auto* b = d->findChild<QPushButton*>(n);
      ASSERT_TRUE(b) << n;
      EXPECT_FALSE(b->autoDefault()) << n;
    }
    d->show();
    d->findChild<QPushButton*>("Cmdsalir")->click();
    EXPECT_FALSE(d->isVisible()) << d->objectName().toStdString();
    d->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(d, &esc);
    EXPECT_FALSE(d->isVisible()) << d->objectName().toStdString();
  }
}

TEST(ListadoTransferencias, TheRangesAreCheckedAndAnEmptyStartDateIsRefused) {
  Transferencias e;
  ScriptedMessages msgs;
  frmLVeh w;
  w.TIni->setText("30");
  w.TFin->setText("20");
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.ImprimeListado(false));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El Nº de Colaborador final Es Inferior al Colaborador Inicial"));
  EXPECT_TRUE(w.TFin->text().isEmpty());
  w.TFin->setText("40");
  w.FIni->setValue(QDate(2021, 5, 2));
  w.FFin->setValue(QDate(2021, 5, 1));
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.ImprimeListado(false));
  EXPECT_EQ(msgs.last().text, "La Fecha Inicial no puede ser superior a la Final");
  w.FIni->clear();
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.ImprimeListado(false));
  EXPECT_EQ(msgs.last().text, "Indique la Fecha Inicial del listado");
  EXPECT_FALSE(e.bd().tableExists("PC01LVeh"));  // refused before the work table

  // Letters open the collaborator picker on them; the code chosen replaces
  // them, an empty choice leaves the field empty and refused.
  w.TIni->setText("AGENTE UNO");
  int filas = -1;
  grid_prueba::alMostrarse<FElegir>([&](FElegir* f) {
    filas = f->Dbgpri()->filas();
    f->Dbgpri()->setRow(0);
    f->Elegir();
  });
  EXPECT_TRUE(w.ValidaDatos(1, false));
  EXPECT_EQ(filas, 1);
  EXPECT_EQ(w.TIni->text(), "20");
  w.TFin->setText("NADIE");
  msgs.allowUnscripted();
  grid_prueba::alMostrarse<FElegir>([&](FElegir* f) { f->Cerrar(); });
  EXPECT_FALSE(w.ValidaDatos(2, false));
  EXPECT_TRUE(w.TFin->text().isEmpty());
}

// Transport cards: V1 of client 1 by agents 20 and 21, V2 of a withdrawn
// client, V3 without a card, V4 without an agent.
struct Visados : Listados {
  Visados() {
    persona("20000000A", 0, "AGENTE", "UNO", "ANA");
    persona("21000000B", 0, "AGENTE", "DOS", "BEA");
    persona("10000000D", 0, "CLIENTE", "ACTIVO", "DAVID");
    persona("11000000E", 0, "CLIENTE", "BAJA", "ELSA");
    cliente(20, "20000000A");  // an agent need not be a collaborator
    cliente(21, "21000000B");
    cliente(1, "10000000D");
    cliente(2, "11000000E", 0, 0, "S");
    gestion(60, 6);
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_pma) VALUES ('V1', '3500'), ('V2', '12000'), ('V3', '1'), ('V4', '2')");
    tarjeta("V1", "111", "MDP", "NACIONAL", QDate(2021, 6, 30), QDate(2021, 8, 1), "VENTA");
    tarjeta("V2", "222", "MDL", "COMARCAL", QDate(2021, 7, 15), QDate(2021, 9, 1), "BAJA");
    tarjeta("V4", "444", "MDL", "COMARCAL", QDate(2021, 7, 15), QDate(2021, 9, 1), "BAJA");
    expediente(1, 1, 60, "V1", QDate(2021, 1, 5), 0, 20);
    expediente(2, 1, 60, "V1", QDate(2021, 2, 5), 0, 20);
    expediente(3, 1, 60, "V1", QDate(2021, 3, 5), 0, 21);
    expediente(4, 2, 60, "V2", QDate(2021, 3, 5), 0, 20);
    expediente(5, 1, 60, "V3", QDate(2021, 3, 5), 0, 20);
    expediente(6, 1, 60, "V4", QDate(2021, 3, 5), 0, 0);
  }
};

TEST(ListadoVisados, ByExpiryOrWithdrawalDatePlainOrGroupedByAgent) {
  Visados e;
  ScriptedMessages msgs;
  frmLVisados w;
  EXPECT_EQ(TnControl::txtFec::leeFecha(w.Txtfec[0]->text()), QDate(2021, 1, 1));
  EXPECT_EQ(TnControl::txtFec::leeFecha(w.Txtfec[1]->text()), QDate(2021, 12, 31));
  EXPECT_EQ(w.txtGesFin->text(), "999");

  // Neither option: by withdrawal date, no MMA column, grouped by agent.
  w.chkAgr->setChecked(true);
  ASSERT_TRUE(w.GeneraListado(false));
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  const QString t = "PC01LVisado";
  bool mma = false;
  for (const auto& c : e.bd().columns(t)) mma = mma || c.name.compare("MMA", Qt::CaseInsensitive) == 0;
  EXPECT_FALSE(mma);
  QString texto = pdfText(e.pdf);
  for (const char* s : {"LISTADO DE VISADOS POR FECHA DE BAJA", "Agente 20 AGENTE UNO ANA", "Agente 21 AGENTE DOS BEA",
                        "01/08/2021", "VENTA"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains("ELSA"));

  // By expiry date, plain.
  w.OptFecha[0]->setChecked(true);
  w.chkAgr->setChecked(false);
  w.txtCliAge[3]->setText("50");
  ASSERT_TRUE(w.GeneraListado(false));
  EXPECT_EQ(e.columna(t, "Ref_cod", "AgeCod"), QStringList({"V1", "V1"}));
  EXPECT_EQ(e.columna(t, "AgeCod", "AgeCod"), QStringList({"20", "21"}));
  EXPECT_EQ(e.columna(t, "MMA", "AgeCod"), QStringList({"3500", "3500"}));
  EXPECT_EQ(w.txtCliAge[3]->text(), "999999");  // initial values again after rows
  texto = pdfText(e.pdf);
  for (const char* s : {"LISTADO DE VISADOS POR FECHA DE CADUCIDAD", "Del 01/01/2021 al 31/12/2021", "AGENTE UNO ANA",
                        "CLIENTE ACTIVO DAVID", "30/06/2021", "3500", "Total tarjetas: 2"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
  trafico_prueba::pantallazo(w, "frmLVisados.png");

  EXPECT_EQ(ListadosVehiculos::InformeVisados(true, false), "lVisadoSql.rpt");
  EXPECT_EQ(ListadosVehiculos::InformeVisados(true, true), "lVisadoagrSql.rpt");
  EXPECT_EQ(ListadosVehiculos::InformeVisados(false, false), "lVisadoFBSql.rpt");
  EXPECT_EQ(ListadosVehiculos::InformeVisados(false, true), "lVisadoagrFBSql.rpt");
}

TEST(ListadoVisados, RangesAndAnEmptyListing) {
  Visados e;
  ScriptedMessages msgs;
  frmLVisados w;
  w.txtCliAge[2]->setText("30");
  w.txtCliAge[3]->setText("20");
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.GeneraListado(false));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El Código de Cliente final debe ser superior al del Cliente Inicial"));
  w.txtCliAge[2]->setText("20");
  w.txtCliAge[3]->setText("20");
  w.txtGesIni->setText("70");
  w.txtGesFin->setText("60");
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.GeneraListado(false));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El Código de la Gestión final debe ser superior al de la Gestión Inicial"));
  // Equal dates list the cards of that day; none expires on 1 March.
  w.txtGesIni->setText("60");
  w.OptFecha[0]->setChecked(true);
  w.Txtfec[0]->setValue(QDate(2021, 3, 1));
  w.Txtfec[1]->setValue(QDate(2021, 3, 1));
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.GeneraListado(false));
  EXPECT_EQ(msgs.last().text, "No existen datos para listar en el rango seleccionado.");
  EXPECT_EQ(w.txtGesFin->text(), "60");  // the boxes keep what was typed
  w.Txtfec[0]->setValue(QDate(2021, 6, 30));
  w.Txtfec[1]->setValue(QDate(2021, 6, 30));
  EXPECT_TRUE(w.GeneraListado(false));
  EXPECT_EQ(e.cuenta("PC01LVisado"), 1);
  // A database error is shown and stops the listing.
  e.bd().execute("DROP TABLE VehTarj");
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.GeneraListado(false));
  EXPECT_EQ(msgs.last().style, 16);
  EXPECT_TRUE(msgs.last().text.startsWith(QString::fromUtf8("No se ha podido preparar el listado de visados: ")));
}

// A transfer and a de-registration of case file 30; the transfer names the
// vehicle's client (1), the de-registration the case file's (2).
struct Caducadas : Listados {
  Caducadas() {
    persona("10000000D", 0, "TITULAR", "DEL", "COCHE");
    persona("11000000E", 0, "CLIENTE", "DEL", "EXPEDIENTE");
    cliente(1, "10000000D");
    cliente(2, "11000000E");
    coche("R5", {}, {}, "1");
    expediente(30, 2, 10, "R5", QDate(2021, 3, 4));
    traspaso(30, "R5", QDate(2021, 3, 1), QDate(2021, 3, 5), "OURENSE");
    baja(30, "R5", QDate(2021, 3, 5), "LUGO");
    expediente(31, 2, 10, "R5", QDate(2021, 3, 4));
  }
};

TEST(ListadoItvCaducadas, TransfersAndDeRegistrationsWithTheirDates) {
  Caducadas e;
  ScriptedMessages msgs;
  {
    FrmItvCaduc desk;  // from the traffic desk: the whole range, today
    EXPECT_EQ(desk.txtExp[0]->text(), "1");
    EXPECT_EQ(desk.txtExp[1]->text(), "9999999");
    EXPECT_EQ(TnControl::txtFec::leeFecha(desk.Txtfec[2]->text()), QDate::currentDate());
    EXPECT_FALSE(desk.Txtfec[2]->isEnabled());
  }
  FrmItvCaduc w(30, QDate(2021, 3, 5));
  EXPECT_EQ(w.txtExp[1]->text(), "30");
  EXPECT_TRUE(w.Txtfec[2]->isEnabled());
  ASSERT_TRUE(w.ImprimeListado(false));
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  const QString t = "PC01TblItvCad";
  EXPECT_EQ(e.columna(t, "Trans_jef", "Trans_jef"), QStringList({"LUGO", "OURENSE"}));
  EXPECT_EQ(e.columna(t, "Nombre", "Trans_jef"), QStringList({"CLIENTE DEL EXPEDIENTE", "TITULAR DEL COCHE"}));
  EXPECT_EQ(e.columna(t, "Dia", "Trans_jef"), QStringList({"5", "5"}));
  EXPECT_EQ(e.columna(t, "Mes", "Trans_jef"), QStringList({"Marzo", "Marzo"}));
  const QString texto = pdfText(e.pdf);
  for (const char* s : {"TRANSFERENCIAS CON ITV CADUCADA", "TITULAR DEL COCHE", "OURENSE", "5 de Marzo de 2021",
                        "CLIENTE DEL EXPEDIENTE", "LUGO"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
  trafico_prueba::pantallazo(w, "FrmItvCaduc.png");

  // Two case numbers: no document date, the transfer takes the case file's date.
  w.txtExp[1]->setText("31");
  w.HabilitaFechaDocumento();
  EXPECT_FALSE(w.Txtfec[2]->isEnabled());
  ASSERT_TRUE(w.ImprimeListado(false));
  EXPECT_EQ(e.columna(t, "Dia", "Trans_jef"), QStringList({"5", "4"}));

  // Case files saved with an empty presentation date (kept as 1 January 1900)
  // or with none: their transfers list with no date at all.
  e.expediente(32, 2, 10, "R5", QDate(1900, 1, 1));
  e.traspaso(32, "R5", QDate(2021, 3, 1), QDate(2021, 3, 5), "VIGO");
  e.expediente(33, 2, 10, "R5");
  e.traspaso(33, "R5", QDate(2021, 3, 1), QDate(2021, 3, 5), "LEON");
  w.txtExp[1]->setText("33");
  w.HabilitaFechaDocumento();
  ASSERT_TRUE(w.ImprimeListado(false));
  EXPECT_EQ(e.columna(t, "Trans_jef", "Trans_jef"), QStringList({"LEON", "LUGO", "OURENSE", "VIGO"}));
  EXPECT_EQ(e.columna(t, "Dia", "Trans_jef"), QStringList({"", "5", "4", ""}));
  const QString sinFecha = pdfText(e.pdf);
  EXPECT_TRUE(sinFecha.contains("VIGO") && sinFecha.contains("LEON")) << sinFecha.toStdString();
  EXPECT_FALSE(sinFecha.contains("1900")) << sinFecha.toStdString();
  EXPECT_FALSE(sinFecha.contains("de de")) << sinFecha.toStdString();
  EXPECT_TRUE(sinFecha.contains("4 de Marzo de 2021")) << sinFecha.toStdString();

  // A case number that is not a whole number is refused before any statement.
  e.bd().execute("DROP TABLE " + t);
  w.txtExp[0]->setText("3O");
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.ImprimeListado(false));
  EXPECT_EQ(msgs.last().style, 16);
  EXPECT_FALSE(e.bd().tableExists(t));
  EXPECT_EQ(ListadosVehiculos::NombreMes(12), "Diciembre");
  // A database error: its number and description, and nothing printed.
  w.txtExp[0]->setText("30");
  e.bd().execute("DROP TABLE DocBaja");
  QFile::remove(e.pdf);
  msgs.button(seam::Ok);
  EXPECT_FALSE(w.ImprimeListado(false));
  EXPECT_EQ(msgs.last().style, 16);
  EXPECT_FALSE(QFileInfo::exists(e.pdf));
}

// Two workstations list at once, each a different collaborator: each prints
// its own rows, from its own work table.
TEST(ListadoTransferencias, TwoWorkstationsListingAtOnceEachPrintTheirOwnRows) {
  Transferencias e;
  e.bd().execute("UPDATE Clientes SET Cli_Cola = 1 WHERE Cli_cod = 21");
  QTemporaryDir carpeta;
  {
    QFile f(carpeta.filePath("puestos"));
    f.open(QIODevice::WriteOnly);
    f.write("PCA PCB");
  }
  std::vector<std::unique_ptr<QProcess>> p;
  const std::pair<const char*, const char*> puestos[] = {{"PCA", "20"}, {"PCB", "21"}};
  for (const auto& [nombre, agente] : puestos) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_LISTADOS, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path(),
                                      MMain::RutaPrograma, nombre, agente, agente});
  }
  {
    QFile f(carpeta.filePath("sigue"));
    f.open(QIODevice::WriteOnly);
  }
  for (auto& q : p) {
    ASSERT_TRUE(q->waitForFinished(120000));
    EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
  }
  EXPECT_EQ(p[0]->readAllStandardOutput().trimmed(), "2");  // R1 and R8 of 2021
  EXPECT_EQ(p[1]->readAllStandardOutput().trimmed(), "1");
  const QString a = pdfText(carpeta.filePath("PCA.pdf"));
  const QString b = pdfText(carpeta.filePath("PCB.pdf"));
  EXPECT_TRUE(a.contains("R1") && a.contains("R8")) << a.toStdString();
  EXPECT_FALSE(a.contains("R2"));
  EXPECT_TRUE(b.contains("R2")) << b.toStdString();
  EXPECT_FALSE(b.contains("R1"));
  EXPECT_TRUE(e.bd().tableExists("PCALVeh"));
  EXPECT_TRUE(e.bd().tableExists("PCBLVeh"));
}

}  // namespace

// The shared case-file routines (transport certificate, tax-number kind, the
// envelope and label table), the label window, the invoice dialog and the
// economic summary, on a small company; both reports printed from an office
// laid out by MorvanInstala.

#include "../AvisosPrueba.h"
#include "casefiles/listings/FrmExpEti.h"
#include "casefiles/Inicio.h"
#include "casefiles/routines/ModExpeVarios.h"
#include "casefiles/invoicing/frmFactExpe.h"
#include "output/MICrystal.h"
#include "output/PalabrasPdf.h"
#include "support/ScriptedMessages.h"
#include "support/OficinaInstalada.h"
#include "ui/controls/TnControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

QString pdfTexto(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

TEST(CertificadoTransporte, SeatsLoadAndMass) {
  struct Caso {
    QVariant plazas, masa, carga;
    bool aviso;
  } casos[] = {
      {"9", 0, 0, false},          {"10", 0, 0, true},        {"5/12", 0, 0, true},
      {"4/9", 0, 0, false},        {"12/5", 0, 0, false},     {QVariant(), QVariant(), QVariant(), false},
      {"2", 6001, 3501, true},     {"2", 7000, 3500, false},  {"2", 6000, 4000, false},
      {"9.6", 0, 0, true},  // rounded to 10
  };
  for (const Caso& c : casos)
    EXPECT_EQ(!ModExpe::TextoCertificadoTransporte(c.plazas, c.masa, c.carga).isEmpty(), c.aviso)
        << c.plazas.toString().toStdString() << " " << c.masa.toDouble() << " " << c.carga.toDouble();
  EXPECT_EQ(ModExpe::TextoCertificadoTransporte("5/12", 12500, 4000),
            QString::fromUtf8("Este Vehículo necesita Certificado de transportes\r\n\r\nNº de Plazas: 12\r\n"
                              "P.M.A.: 12.500\r\nCarga: 4.000\r\n"));
  // Through the recordset of a vehicle row, with the information icon.
  ScriptedMessages m;
  m.button(1);
  auto vehiculo = [](const char* plazas) {
    return db::Recordset::fromRows({{"Ref_pla"}, {"Ref_pma", db::adDouble}, {"Ref_carga", db::adDouble}},
                                   {{QString(plazas), 0.0, 0.0}});
  };
  ModExpe::AvisoCertificadoTransporte(vehiculo("10"));
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_EQ(m.last().style, 64);
  ModExpe::AvisoCertificadoTransporte(vehiculo("9"));
  EXPECT_EQ(m.asked().size(), 1u);
}

TEST(PersonaJuridica, FirstLetterOfTheTaxNumber) {
  const std::pair<const char*, bool> casos[] = {{"b12345678", true}, {"A1", true},  {"N0000000J", true},
                                                {"W1", true},        {"", true},    {"  ", true},
                                                {"12345678Z", false}, {"X1", false}, {"Y1", false},
                                                {"Z1", false},        {"I1", false}, {"t1", false}};
  for (const auto& [nif, juridica] : casos) EXPECT_EQ(ModExpe::EsPersonaJuridica(nif), juridica) << nif;
}

// The case files of AvisosPrueba with procedure types, plates and opening
// dates: 1 and 2 opened 01/03 and 02/03 with the vehicle record of their
// plate, 7 on 15/03 with a plate without record, 8 with a procedure type that
// does not exist; collaborator 0 has no card.
struct Sobres : avisos_prueba::Avisos {
  Sobres() {
    MMain::TipoExpediente = "G";
    bd().execute("DELETE FROM Clientes WHERE Cli_cod = 0");
    bd().execute("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (1, 'TRANSFERENCIA', 1)");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo) VALUES ('1234BCD', 'SEAT', 'IBIZA'), "
                 "('5678FGH', 'FORD', 'FIESTA')");
    bd().execute("UPDATE Expedien SET Exp_ges = 1, Exp_ref = '1234BCD', Exp_ini = ?", {QDate(2021, 3, 1)});
    bd().execute("UPDATE Expedien SET Exp_ref = '5678FGH', Exp_ini = ? WHERE Exp_num = 2", {QDate(2021, 3, 2)});
    bd().execute("UPDATE Expedien SET Exp_ref = '0000XXX', Exp_ini = ? WHERE Exp_num = 7", {QDate(2021, 3, 15)});
    bd().execute("UPDATE Expedien SET Exp_ges = 99 WHERE Exp_num = 8");
  }
  ~Sobres() { MMain::TipoExpediente.clear(); }
  QStringList filas() {
    QStringList v;
    for (auto rs = bd().query("SELECT Exp_num, Ref_cod, cli_nom, age_nom FROM PC01ImpSobre ORDER BY Exp_num");
         !rs->eof(); rs->moveNext())
      v << rs->value(0).toString() + "|" + rs->value(1).toString().trimmed() + "|" +
               rs->value(2).toString().trimmed() + "|" + rs->value(3).toString().trimmed();
    return v;
  }
};

TEST(SobresExpedientes, TrafficJoinsTheVehicleAdvisoryDoesNot) {
  Sobres e;
  EXPECT_EQ(ModExpe::TablaImpSobre(), "PC01ImpSobre");
  // 5 has no collaborator card, 7 no vehicle record, 8 no procedure type.
  EXPECT_EQ(ModExpe::LlenaImpSobre(e.bd(), 1, 999999, db::emptyDate(), db::emptyDate()), 5);
  EXPECT_EQ(e.filas().first(), "1|1234BCD|CLIENTE VEINTE CARLOS|AGENTE TREINTA ANA");
  EXPECT_EQ(e.filas().at(1), "2|5678FGH|CLIENTE VEINTE CARLOS|AGENTE TREINTA ANA");
  EXPECT_EQ(e.valor("SELECT Cli_dom FROM PC01ImpSobre WHERE Exp_num = 1").toString().trimmed(), "MAYOR");
  EXPECT_EQ(e.valor("SELECT Ges_des FROM PC01ImpSobre WHERE Exp_num = 1").toString().trimmed(), "TRANSFERENCIA");
  // The number range and the opening dates, whole days.
  EXPECT_EQ(ModExpe::LlenaImpSobre(e.bd(), 2, 7, QDate(2021, 3, 2), QDate(2021, 3, 15)), 1);
  EXPECT_EQ(e.filas(), QStringList{"2|5678FGH|CLIENTE VEINTE CARLOS|AGENTE TREINTA ANA"});
  EXPECT_FALSE(ModExpe::SqlSobresExpedientes(1, 2, db::emptyDate(), db::emptyDate()).contains("Exp_ini >="));
  // Advisory: a blank plate, the case file without vehicle record listed.
  MMain::TipoExpediente = "A";
  EXPECT_EQ(ModExpe::LlenaImpSobre(e.bd(), 1, 999999, QDate(), QDate()), 6);
  EXPECT_EQ(e.filas().last(), "7||CLIENTE VEINTIUNO DORA|AGENTE TREINTAYUNO BEA");
}

// The program folder with the two report definitions of the source tree; the
// printer writes to a PDF file.
struct Impresion {
  explicit Impresion(const QString& carpeta) {
    MMain::RutaPrograma = carpeta;
    QDir().mkpath(carpeta + "/informes");
    for (const char* n : {"lEetiqexpSql", "LResExpe"})
      QFile::copy(testing_support::sourceDir() + "/data/informes/" + n + ".json",
                  carpeta + "/informes/" + n + ".json");
    pdf = carpeta + "/salida.pdf";
    MICrystal::Ganchos().DialogoImpresion = [this](QPrinter& p, QWidget*) {
      QFile::remove(pdf);
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    };
  }
  ~Impresion() {
    MICrystal::Ganchos() = {};
    MMain::RutaPrograma.clear();
  }
  QString pdf;
};

void cierraVistas(QWidget* queda) {
  for (QWidget* v : QApplication::topLevelWidgets())
    if (v != queda && v->isVisible()) v->close();
  QApplication::processEvents();
}

TEST(EtiquetasExpedientes, BlankLabelsFirstFromTheStartPosition) {
  Sobres e;
  Impresion imp(e.raiz.filePath("TNFAC21"));
  // Position 4: three blank rows, which the report sorted by number prints first.
  EXPECT_EQ(casefiles::PreparaEtiquetas(e.bd(), 1, 999999, QDate(), QDate(), 4), 8);
  EXPECT_EQ(e.cuenta("PC01ImpSobre WHERE Exp_num = 0 AND Ref_Cod = ' '"), 3);
  for (int n : {0, 1}) {
    EXPECT_EQ(casefiles::PreparaEtiquetas(e.bd(), 1, 999999, QDate(), QDate(), n), 5) << n;
    EXPECT_EQ(e.cuenta("PC01ImpSobre WHERE Exp_num = 0"), 0);
  }

  ScriptedMessages m;
  FrmExpEti w;
  EXPECT_EQ(w.windowTitle(), "Listado de Etiquetas de Expedientes");
  EXPECT_EQ(w.Tini->text(), "1");
  EXPECT_EQ(w.Tfin->text(), "999999");
  EXPECT_EQ(w.Fini->Value(), QDate::currentDate());
  EXPECT_TRUE(w.Desactiva);
  w.show();
  w.Fini->setValue(QDate(2021, 3, 1));
  w.FFin->setValue(QDate(2021, 3, 31));
  w.txtNumEti->setText("4");
  ASSERT_TRUE(w.Imprime(false));
  EXPECT_TRUE(w.Desactiva);  // the printer leaves the send-to-back on
  EXPECT_EQ(e.cuenta("PC01ImpSobre WHERE Exp_num = 0"), 3);
  const QString texto = pdfTexto(imp.pdf);
  for (const char* t : {"CLIENTE VEINTE CARLOS", "CL MAYOR 12 2 A", "32001 OURENSE", "Exp.: 1 1234BCD"})
    EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains("Exp.: 0"));
  EXPECT_EQ(w.txtNumEti->text(), "");  // the defaults again
  EXPECT_EQ(w.Fini->Value(), QDate::currentDate());
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmexpeti.png"));
  // Nothing in the range: the report routine's message.
  w.Tini->setText("500");
  m.button(1);
  EXPECT_FALSE(w.Imprime(false));
  EXPECT_EQ(m.last().text, "No Existen datos para imprimir el Listado");
  // The preview clears the send-to-back.
  w.Fini->setValue(QDate(2021, 3, 1));
  w.FFin->setValue(QDate(2021, 3, 31));
  EXPECT_TRUE(w.Imprime(true));
  EXPECT_FALSE(w.Desactiva);
  cierraVistas(&w);
  w.close();
}

// A long street with its number, floor and door and a town of two lines:
// each prints whole inside its label, at 8 points or more; a label that does
// not hold even with no word of its street's name is said, naming the client.
TEST(EtiquetasExpedientes, TheLongStreetAndTheTwoLineTownPrintWhole) {
  Sobres e;
  Impresion imp(e.raiz.filePath("TNFAC21"));
  e.principal().execute(
      "UPDATE Rakoval.dbo.DirCon SET Dir_sig = 'AV', Dir_dom = ?, dir_num = '1234', Dir_pis = '12', Dir_pue = 'IZ', "
      "Dir_cpo = '35290', Dir_pob = ? WHERE Dir_Nif = '20000000C'",
      {QString::fromUtf8("AVENIDA DE LOS REYES CATÓLICOS DE ESPAÑA"), QString::fromUtf8("SAN BARTOLOMÉ DE TIRAJANA")});
  ScriptedMessages m;
  FrmExpEti w;
  w.Tfin->setText("1");
  w.Fini->setValue(QDate(2021, 3, 1));
  w.FFin->setValue(QDate(2021, 3, 31));
  ASSERT_TRUE(w.Imprime(false));
  EXPECT_TRUE(m.asked().empty()) << m.last().text.toStdString();
  // Every word inside the first label (62 by 36 mm from the margins' corner), none under 8 points.
  constexpr double kMm = 72.0 / 25.4;
  const QRectF etiqueta(QPointF(10 * kMm, 10 * kMm), QSizeF(62 * kMm, 36 * kMm));
  QStringList t;
  for (const auto& p : pdf_prueba::palabras(imp.pdf)) {
    EXPECT_TRUE(etiqueta.contains(p.caja)) << p.texto.toStdString() << " out of its label";
    const bool siete = QStringList({"Exp.:", "1", "1234BCD", "TRANSFERENCIA"}).contains(p.texto);  // its 7-point lines
    if (!siete) {
      EXPECT_GE(p.caja.height(), 8 * 0.9) << p.texto.toStdString();
    }
    t << p.texto;
  }
  const QString texto = t.join(' ');
  for (const char* s : {"CLIENTE VEINTE CARLOS", "AV AVENIDA DE LOS REYES CATÓLICOS DE ESPAÑA 1234 12 IZ",
                        "35290 SAN BARTOLOMÉ DE TIRAJANA"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();

  // A name no label holds even at 8 points: said, naming it, and printed all the same.
  const QString w5 = QString("WWWWWWWWW ").repeated(5).trimmed();
  e.principal().execute("UPDATE Rakoval.dbo.DirCon SET dir_ape1 = ?, dir_ape2 = ?, dir_nom = ? WHERE Dir_Nif = '20000000C'",
                        {w5, w5, w5.left(29)});
  w.Tfin->setText("1");
  w.Fini->setValue(QDate(2021, 3, 1));
  w.FFin->setValue(QDate(2021, 3, 31));
  m.button(seam::Ok);
  ASSERT_TRUE(w.Imprime(false));
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_TRUE(m.last().text.contains("ni a 8 puntos")) << m.last().text.toStdString();
  EXPECT_TRUE(m.last().text.contains("WWWWWWWWW WWWWWWWWW")) << m.last().text.toStdString();
}

TEST(FacturaExpediente, TheSeriesProposesItsNextNumberAndAnExistingOneIsRefused) {
  empresa_prueba::Empresa e;
  e.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                        "(2021, 7, '01', 'NORMAL', 57, ''), (2021, 7, '02', 'OTRA', 3, '')");
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod) VALUES ('01', 2021, 57, 1), "
                 "('01', 2022, 7, 1)");
  EXPECT_EQ(casefiles::DatosSerie("01").siguiente, 58);
  ScriptedMessages m;
  frmFactExpe w;
  w.Nser = "02";
  w.show();
  EXPECT_EQ(w.windowTitle(), "Duderear");
  EXPECT_EQ(w.Txtserie->text(), "02");
  EXPECT_EQ(w.TxtNfac->text(), "4");
  EXPECT_EQ(w.TxtFecha->Value(), QDate::currentDate());
  w.Txtserie->setText("01");
  EXPECT_EQ(w.TSerCrea->text(), "58");
  EXPECT_EQ(w.TxtNfac->text(), "58");
  EXPECT_EQ(w.Lblnomser->text().trimmed(), "NORMAL");
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/casefiles_frmfactexpe.png"));
  // An existing number: the message, the number to 0, the dialog stays.
  w.TxtFecha->setValue(QDate(2021, 6, 1));
  w.TxtNfac->setText("57");
  m.button(1);
  EXPECT_FALSE(w.Aceptar());
  EXPECT_EQ(m.last().text, QString::fromUtf8("La Duderea Nº 57 de la serie: 01 ,Ya está creada "));
  EXPECT_EQ(m.last().style, 64);
  EXPECT_EQ(w.TxtNfac->text(), "0");
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.Tag.isEmpty());
  // The year of the date typed counts: 57 is free in 2022, 7 is not.
  w.TxtFecha->setValue(QDate(2022, 1, 10));
  w.TxtNfac->setText("7");
  m.button(1);
  EXPECT_FALSE(w.Aceptar());
  w.TxtNfac->setText("57");
  EXPECT_TRUE(w.Aceptar());
  EXPECT_EQ(w.Tag, "1");
  EXPECT_FALSE(w.isVisible());
  // Esc: "0".
  w.show();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&w, &esc);
  EXPECT_EQ(w.Tag, "0");
  EXPECT_FALSE(w.isVisible());
}

TEST(FacturaExpediente, PideHandsBackWhatWasAccepted) {
  empresa_prueba::Empresa e;
  e.principal().execute(
      "INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES (2021, 7, '01', 'N', 9, '')");
  QTimer::singleShot(0, [] {
    for (QWidget* v : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmFactExpe*>(v); f && f->isVisible()) f->Aceptar();
  });
  const auto r = frmFactExpe::Pide("01");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->serie, "01");
  EXPECT_EQ(r->numero, 10);
  EXPECT_EQ(r->fecha, QDate::currentDate());
  QTimer::singleShot(0, [] {
    for (QWidget* v : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmFactExpe*>(v); f && f->isVisible()) f->Salir();
  });
  EXPECT_FALSE(frmFactExpe::Pide("01").has_value());
}

// Case file 1 (traffic, paying client 20 with 15 % withholding, collaborator
// 30, plate 1234BCD) with three lines in several states, one of them not
// billable; the company's letterhead in the register.
struct Resumen : Sobres {
  Resumen() {
    bd().execute("UPDATE Clientes SET Cli_Ret = 15 WHERE Cli_cod = 20");
    bd().execute("UPDATE Expedien SET Exp_est = 2, Exp_nfac = '12' WHERE Exp_num = 1");
    linea(1, 1, "HONORARIOS", 100, 0, 21, "S", "2", "S");
    linea(1, 2, "TASA TRAFICO", 0, 55.25, 0, "N", "1", "S");
    linea(1, 3, "COPIAS", 10.5, 0, 21, "S", "0", "N");
    persona("B32000000", "", "", "GESTORIA");
    principal().execute("UPDATE empresas SET Emp_Cif = 'B32000000', emp_ndir = 0, Emp_Reg = 'REG. MERC. OURENSE' "
                        "WHERE Emp_cod = 7");
    if (principal().query("SELECT Emp_cod FROM empresas WHERE Emp_cod = 7")->eof())
      principal().execute("INSERT INTO empresas (Emp_cod, Emp_Cif, emp_ndir, Emp_nom, Emp_Reg) VALUES "
                          "(7, 'B32000000', 0, 'GESTORIA', 'REG. MERC. OURENSE')");
  }
  void linea(int exp, int lin, const QString& des, double imp, double tasa, double iva, const QString& ret,
             const QString& est, const QString& fac) {
    bd().execute("INSERT INTO linexp (Exp_num, Lin_lin, Lin_lfec, Lin_lcon, Lin_ldes, Lin_limp, Lin_tasa, lin_Iva, "
                 "lin_Ret, Lin_lest, Lin_lfac) VALUES (?,?,?,10,?,?,?,?,?,?,?)",
                 {exp, lin, QDate(2021, 3, lin), des, imp, tasa, iva, ret, est, fac});
  }
};

TEST(ResumenEconomico, OneRowPerLineWithTheCaseFilesTotals) {
  Resumen e;
  EXPECT_EQ(ModExpe::TablaListExpe(), "PC01ListExpe");
  ASSERT_EQ(ModExpe::LlenaListExpe(e.bd(), 1, 20, 30, "1234BCD", "G"), 3);
  auto rs = e.bd().query("SELECT Lin_lin, Importe, Tasa, Cuota, Entregas, CuoRet, Estado, Cli_Nif, Ref_mar, "
                         "Ref_ModTipo, AgeNom, NumEmp, TIva, Cli_Nom FROM PC01ListExpe ORDER BY Lin_lin");
  const double cuoRet[] = {15, 0, 1.58};  // 10.50 x 15 % = 1.575
  for (int i = 0; i < 3; ++i, rs->moveNext()) {
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value("Lin_lin").toInt(), i + 1);
    EXPECT_DOUBLE_EQ(rs->value("Importe").toDouble(), 110.5);
    EXPECT_DOUBLE_EQ(rs->value("Tasa").toDouble(), 55.25);
    EXPECT_NEAR(rs->value("Cuota").toDouble(), 23.205, 1e-9);  // not rounded
    EXPECT_DOUBLE_EQ(rs->value("Entregas").toDouble(), 0);
    EXPECT_NEAR(rs->value("CuoRet").toDouble(), cuoRet[i], 1e-9) << i;
    EXPECT_EQ(rs->value("Estado").toString().trimmed(), "LIQUIDADO");
    EXPECT_EQ(rs->value("Cli_Nif").toString().trimmed(), "20000000C");
    EXPECT_EQ(rs->value("Ref_mar").toString().trimmed(), "SEAT");
    EXPECT_EQ(rs->value("AgeNom").toString().trimmed(), "AGENTE TREINTA ANA");
    EXPECT_EQ(rs->value("NumEmp").toInt(), 7);
    EXPECT_EQ(rs->value("TIva").toString().trimmed(), "1");
    EXPECT_EQ(rs->value("Cli_Nom").toString().trimmed(), "CLIENTE VEINTE CARLOS");
  }
  EXPECT_EQ(e.valor("SELECT RazEmp FROM PC01ListExpe WHERE Lin_lin = 1").toString().trimmed(), "");
  EXPECT_EQ(e.valor("SELECT NomEmp FROM PC01ListExpe WHERE Lin_lin = 1").toString().trimmed(), "GESTORIA");
  EXPECT_EQ(e.valor("SELECT PobEmp FROM PC01ListExpe WHERE Lin_lin = 1").toString().trimmed(), "32001 OURENSE");
  EXPECT_EQ(e.valor("SELECT DirEmp FROM PC01ListExpe WHERE Lin_lin = 1").toString().trimmed(),
            QString::fromUtf8("CL MAYOR , 12, 2º A-1"));

  // Payments on account summed; a client abroad; a plate without vehicle record.
  e.bd().execute("INSERT INTO Entregas (Ent_Importe, Ent_Exp, Ent_Cli, Ent_Lin) VALUES (20.5, 1, 20, 1), "
                 "(NULL, 1, 20, 2), (9, 2, 20, 3)");
  e.principal().execute("UPDATE Rakoval.dbo.DirCon SET dir_pais = 'FR', dir_zip = '75001' WHERE Dir_Nif = "
                        "'20000000C'");
  e.bd().execute("UPDATE Expedien SET Exp_ref = '0000XXX' WHERE Exp_num = 1");
  ASSERT_EQ(ModExpe::LlenaListExpe(e.bd(), 1, 20, 30, "0000XXX", "G"), 3);
  rs = e.bd().query("SELECT Entregas, Cli_Nif, Cli_cpo, Ref_mar, Ref_ModTipo FROM PC01ListExpe");
  EXPECT_DOUBLE_EQ(rs->value("Entregas").toDouble(), 20.5);
  EXPECT_EQ(rs->value("Cli_Nif").toString().trimmed(), "FR-20000000C");
  EXPECT_EQ(rs->value("Cli_cpo").toString().trimmed(), "75001");
  EXPECT_EQ(rs->value("Ref_mar").toString().trimmed(), "");
  EXPECT_EQ(rs->value("Ref_ModTipo").toString().trimmed(), "");
  // The plate enters as a text: an apostrophe is no statement.
  EXPECT_EQ(ModExpe::LlenaListExpe(e.bd(), 1, 20, 30, "X' OR '1'='1", "G"), 3);
  // Another kind, a collaborator or a client that are not the case file's: no row.
  EXPECT_EQ(ModExpe::LlenaListExpe(e.bd(), 1, 20, 30, "", "A"), 0);
  EXPECT_EQ(ModExpe::LlenaListExpe(e.bd(), 1, 21, 30, "", "G"), 0);
}

TEST(ResumenEconomico, NoRowCancelScreenAndPrinter) {
  Resumen e;
  Impresion imp(e.raiz.filePath("TNFAC21"));
  ScriptedMessages m;
  // Collaborator 0 has no card: no row and the message.
  e.bd().execute("UPDATE Expedien SET Exp_age = 0 WHERE Exp_num = 1");
  m.button(1);
  EXPECT_EQ(ModExpe::ResumenEconomico(1, 20, 0, "1234BCD", nullptr, "G"), ModExpe::FinResumen::SinDatos);
  EXPECT_EQ(m.last().text, QString::fromUtf8("No hay datos para imprimir el resumen económico del expediente"));
  EXPECT_EQ(m.last().style, 64);
  e.bd().execute("UPDATE Expedien SET Exp_age = 30 WHERE Exp_num = 1");
  // Cancel: nothing printed, the work table stays filled.
  m.button(2);
  EXPECT_EQ(ModExpe::ResumenEconomico(1, 20, 30, "1234BCD", nullptr, "G"), ModExpe::FinResumen::Cancelado);
  EXPECT_EQ(m.last().text, QString::fromUtf8("¿ Listar el resumen del expediente por PANTALLA ?"));
  EXPECT_EQ(m.last().style, 35);
  EXPECT_FALSE(QFileInfo::exists(imp.pdf));
  EXPECT_EQ(e.cuenta("PC01ListExpe"), 3);
  // No: the printer.
  m.button(7);
  EXPECT_EQ(ModExpe::ResumenEconomico(1, 20, 30, "1234BCD", nullptr, "G"), ModExpe::FinResumen::Impresora);
  const QString texto = pdfTexto(imp.pdf);
  for (const char* t : {"RESUMEN ECONÓMICO DEL EXPEDIENTE", "CLIENTE VEINTE CARLOS", "HONORARIOS", "TASA TRAFICO",
                        "COPIAS", "110,50", "55,25", "16,58", "LIQUIDADO", "SEAT"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  // Yes: the preview.
  m.button(6);
  EXPECT_EQ(ModExpe::ResumenEconomico(1, 20, 30, "1234BCD", nullptr, "G"), ModExpe::FinResumen::Pantalla);
  cierraVistas(nullptr);
}

// A client of 61 characters beside its code prints whole on the summary
// (the box grows), never "###".
TEST(ResumenEconomico, ElClienteDeNombreLargoSaleEnteroJuntoASuCodigo) {
  Resumen e;
  Impresion imp(e.raiz.filePath("TNFAC21"));
  ScriptedMessages m;
  const QString ape1 = "FERNANDEZ DE LA CUESTAS", ape2 = "RODRIGUEZ VILLAMILES", nom = "MARIA DEL CARMEN";
  const QString completo = ape1 + " " + ape2 + " " + nom;
  ASSERT_EQ(completo.size(), 61);
  e.principal().execute("UPDATE Rakoval.dbo.DirCon SET dir_ape1 = ?, dir_ape2 = ?, dir_nom = ? WHERE Dir_Nif = "
                        "'20000000C'",
                        {ape1, ape2, nom});
  m.button(7);  // No: the printer
  ASSERT_EQ(ModExpe::ResumenEconomico(1, 20, 30, "1234BCD", nullptr, "G"), ModExpe::FinResumen::Impresora);
  const QString texto = pdfTexto(imp.pdf);
  EXPECT_FALSE(texto.contains("###")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("Cliente: 20")) << texto.toStdString();
  for (const QString& w : completo.split(' '))
    EXPECT_TRUE(texto.contains(w)) << w.toStdString() << "\n" << texto.toStdString();
  QProcess png;
  png.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", imp.pdf,
                         QCoreApplication::applicationDirPath() + "/casefiles_resumen_cliente_61"});
  EXPECT_TRUE(png.waitForFinished(30000));
}

// The two workstations' tables have their own names: one summary does not
// overwrite the other's.
TEST(ResumenEconomico, EachWorkstationItsOwnTables) {
  Resumen e;
  ASSERT_EQ(ModExpe::LlenaListExpe(e.bd(), 1, 20, 30, "1234BCD", "G"), 3);
  ASSERT_EQ(ModExpe::LlenaImpSobre(e.bd(), 1, 999999, QDate(), QDate()), 5);
  MMain::NomEquipoLimpio = "PC02";
  ASSERT_EQ(ModExpe::LlenaListExpe(e.bd(), 2, 20, 30, "5678FGH", "G"), 0);
  ASSERT_EQ(ModExpe::LlenaImpSobre(e.bd(), 2, 2, QDate(), QDate()), 1);
  MMain::NomEquipoLimpio = "PC01";
  EXPECT_EQ(e.cuenta("PC01ListExpe"), 3);
  EXPECT_EQ(e.cuenta("PC01ImpSobre"), 5);
  EXPECT_EQ(e.cuenta("PC02ImpSobre"), 1);
}

TEST(ExpedientesAperturas, TheDialogLabelsAndSummaryAreRegistered) {
  casefiles::InstalaInicio();
  const auto& r = casefiles::AperturasExpedientes().Registradas;
  for (const char* v : {"frmFactExpe", "FrmExpEti", "ResumenEconomico"}) {
    EXPECT_TRUE(r.contains(v) && r.value(v)) << v;
    EXPECT_TRUE(Duderea::AperturasMenu().Registradas.contains(v)) << v;
  }
  avisos_prueba::Avisos e;
  casefiles::AbreVentana("FrmExpEti");
  FrmExpEti* abierta = nullptr;
  for (QWidget* v : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<FrmExpEti*>(v); f && f->isVisible()) abierta = f;
  ASSERT_NE(abierta, nullptr);
  EXPECT_EQ(FrmExpEti::Abre(), abierta);
  abierta->close();
  QApplication::processEvents();
}

// An office laid out by MorvanInstala carries both definitions; each prints
// to a PDF file from the installed program folder.
TEST(ResumenEconomico, TheInstalledOfficesReportsPrint) {
  testing_support::TestServer server;
  QTemporaryDir raiz;
  ASSERT_NO_FATAL_FAILURE(testing_support::instalaOficina(QStringLiteral(MORVAN_INSTALA), server, raiz.path()));
  const QString programa = raiz.path() + "/Tornal/TNFAC21";

  Resumen e;
  MMain::RutaPrograma = programa;
  ASSERT_EQ(ModExpe::LlenaListExpe(e.bd(), 1, 20, 30, "1234BCD", "G"), 3);
  ASSERT_EQ(casefiles::PreparaEtiquetas(e.bd(), 1, 999999, QDate(), QDate(), 3), 7);
  ScriptedMessages msgs;
  const struct {
    QString tabla, informe;
    QStringList textos;
  } casos[] = {
      {"PC01ListExpe", "LResExpe.rpt", {"RESUMEN ECONÓMICO DEL EXPEDIENTE", "HONORARIOS", "16,58"}},
      {"PC01ImpSobre", "lEetiqexpSql.rpt", {"CLIENTE VEINTE CARLOS", "Exp.: 2 5678FGH"}},
  };
  for (const auto& c : casos) {
    const QString f = MICrystal::FicheroDefinicion(c.informe);
    ASSERT_TRUE(f.startsWith(programa)) << f.toStdString();
    const QString pdf = e.raiz.filePath(c.tabla + ".pdf");
    MICrystal::NombresFormulas.reset();
    MICrystal::ValoresFormulas.reset();
    ASSERT_TRUE(MICrystal::ExportaInforme(c.tabla, MMain::ConexionEmpresa, c.informe, {}, true, false, {}, {}, {},
                                          {}, pdf, false));
    const QString texto = pdfTexto(pdf);
    for (const QString& t : c.textos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
  }
  MMain::RutaPrograma.clear();
}

}  // namespace

// The request documents over work tables: the rows and columns of each
// kind's table, the presenter's formulas of the newer registration form,
// the reports to PDF read back with pdftotext, two workstations printing at
// once, and the definitions read from an installed office.
#include "output/MICrystal.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "traffic/printing/ModImpGestPDF.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testing_support::ScriptedMessages;
namespace P = ModImpGestPDF;

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Company 7 with the request documents:
//   persons 30000000A (client 1), 31000000B and 32000000C (co-holders),
//   B33000000 (client 2, a legal person); client 3 has no register row.
//   vehicles 1234BCD (a car of type 1, first registered 2014), 0001MOP (a
//   moped, no first registration date), 5678FGH (no street, type 9 unknown).
//   registrations 201 (one holder), 202 (two co-holders, the moped, service
//   25, origin 3), 203 (the legal person, an unknown co-holder, service 24),
//   204 (a vehicle of unknown type); duplicates 211 (5678FGH, type 2), 212
//   (the legal person, type 0), 213 (client 3); extension 221; requests 231
//   (exchange, "other country", and a moped licence of the same case file),
//   232 (miscellaneous, seven texts), 233 (miscellaneous, one text Null).
struct Documentos : empresa_prueba::Empresa {
  Documentos() {
    MMain::RutaPrograma = raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    for (const char* n : {"DocSolMatSQL", "DocSolDupSQL", "DocSolProSQL", "DocSolCanPCon", "DocSolCodCiclo",
                          "DocSolCVar", "DocSolMatSQLNu1"})
      QFile::copy(testing_support::sourceDir() + "/data/informes/" + n + ".json",
                  MMain::RutaPrograma + "/informes/" + n + ".json");
    pdf = raiz.filePath("documento.pdf");
    MICrystal::Ganchos().DialogoImpresion = [this](QPrinter& p, QWidget*) {
      QFile::remove(pdf);
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    };
    persona("30000000A", "GARCIA", "LOPEZ", "ANA", "M", "MAYOR", "");
    persona("31000000B", "SEGUNDO", "TITULAR", "BEA", "M", "SEGUNDA", "");
    persona("32000000C", "TERCER", "TITULAR", "CESAR", "V", "TERCERA", "TUTELA O PATRIA P ");
    persona("B33000000", "SOCIEDAD ANONIMA SA", "", "", "x", "POLIGONO", "");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_LgNac) VALUES (1, '30000000A', 0, 'LUGO'), "
                 "(2, 'B33000000', 0, 'MADRID'), (3, '39999999Z', 0, 'SORIA')");
    principal().execute("INSERT INTO VehTipo (VehT_Cod, VehT_Des, VehT_Clave) VALUES (1, 'TURISMO', '40')");
    principal().execute("INSERT INTO Tipveh (TV_Cod, TV_Des) VALUES ('40', 'TURISMO')");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_bas, Ref_TVeh, Ref_Clasif, Ref_com, "
                 "Ref_fcom, Ref_mat, Ref_Tar, Ref_MTMA, Ref_PotPeso, Ref_Pot, Ref_Sig, Ref_Dom, Ref_Num, Ref_Pob, "
                 "Ref_Pro, Ref_CP) VALUES "
                 "('1234BCD', 'SEAT', 'IBIZA', 'VSS0001', 1, '1000', '1', ?, ?, '1200', '1700', 0.08, 11.5, 'RU', "
                 "'NOVA', '5', 'OURENSE', 'OURENSE', '32001'), "
                 "('0001MOP', 'PIAGGIO', 'VESPA', 'ZAPM0001', 1, '0300', '7', NULL, ?, '80', '300', 0.05, 2, '', '', "
                 "'', '', '', ''), "
                 "('5678FGH', 'FORD', 'FIESTA', 'WF0002', 9, '1000', '0', ?, ?, '900', '1400', 0.07, 9, 'CL', '', "
                 "'9', 'VIGO', 'PONTEVEDRA', '36201')",
                 {fecha(2014, 3, 3), fecha(2015, 4, 2), fecha(2019, 1, 1), QVariant(fecha(1900, 1, 1)),
                  fecha(2016, 6, 6)});
    for (auto [n, cli, ref] : std::initializer_list<std::tuple<int, int, const char*>>{
             {201, 1, "1234BCD"}, {202, 1, "0001MOP"}, {203, 2, "1234BCD"}, {204, 1, "5678FGH"},
             {211, 1, "5678FGH"}, {212, 2, "1234BCD"}, {213, 3, "1234BCD"}, {221, 1, "1234BCD"},
             {231, 1, "1234BCD"}, {232, 2, "1234BCD"}, {233, 1, "1234BCD"}})
      bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_ref, Exp_TipoE) VALUES (?,?,?,'G')", {n, cli, ref});
    bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_Fecha, Mat_NIF2T, Mat_NDir2T, Mat_NIF3T, Mat_NDir3T, "
                 "Mat_Proc, Mat_Ser, Mat_Tasa, Mat_NTrim, Mat_TarTri, Mat_CEMat, Mat_ClaveF) VALUES "
                 "(201, '1234BCD', ?, '0', 0, '0', 0, '1', '2', 'T201', 2, 10.25, 'C201', 'E1'), "
                 "(202, '0001MOP', ?, '31000000B', 0, '32000000C', 0, '3', '25', 'T202', 1, 5.5, 'C202', ''), "
                 "(203, '1234BCD', ?, '49999999X', 0, '0', 0, '0', '24', 'T203', 0, 0, 'C203', ''), "
                 "(204, '5678FGH', ?, '0', 0, NULL, 0, '2', '0', 'T204', 0, 0, '', '')",
                 {fecha(2021, 2, 1), fecha(2021, 2, 2), fecha(2021, 2, 3), fecha(2021, 2, 4)});
    bd().execute("INSERT INTO DocDupli (Dup_Exp, Dup_Tipo, Dup_Motivos, Dup_Fecha) VALUES "
                 "(211, '2', '1', ?), (212, '0', '5', ?), (213, '1', '0', ?)",
                 {fecha(2021, 3, 1), fecha(2021, 3, 2), fecha(2021, 3, 3)});
    bd().execute("INSERT INTO DocPro (Pro_Exp, Pro_CRecon, Pro_Fecha) VALUES (221, 'CRC LUGO', ?)", {fecha(2021, 4, 1)});
    bd().execute("INSERT INTO DocVar (Var_NExp, Var_TipDoc, Var_Dato1, Var_NumCenR, Var_FPres, Var_DatoL1, Var_DatoL2, "
                 "Var_DatoL3, Var_DatoL4, Var_DatoL5, Var_DatoL6, Var_DatoL7) VALUES "
                 "(231, 12, '2', 'C1', ?, 'CANJE', '', '', '', '', '', ''), "
                 "(231, 13, '4', 'C2', ?, 'LICENCIA', '', '', '', '', '', ''), "
                 "(232, 14, '', '', ?, 'UNO ', 'DOS ', 'TRES ', 'CUATRO ', 'CINCO ', 'SEIS ', 'SIETE'), "
                 "(233, 14, '', '', ?, 'SOLO', '', NULL, '', '', '', '')",
                 {fecha(2021, 5, 1), fecha(2021, 5, 2), fecha(2021, 5, 3), fecha(2021, 5, 4)});
  }
  ~Documentos() {
    MICrystal::Ganchos() = {};
    MMain::RutaPrograma.clear();
  }
  static QDateTime fecha(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }
  void persona(const QString& nif, const QString& ape1, const QString& ape2, const QString& nom, const QString& sexo,
               const QString& calle, const QString& conRep) {
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_Sexo, Dir_FNac, Dir_Sig, "
        "Dir_Dom, Dir_Num, Dir_Pis, Dir_Pue, Dir_Esc, Dir_Cpo, Dir_Pob, Dir_Pro, Dir_Pueblo, Dir_ConRep, Dir_NifRep, "
        "Dir_NomRep, Dir_DocRep) VALUES (?,0,?,?,?,?,?,'CL',?,'12','2','B','1','27001','LUGO','LUGO','SAN ROQUE',?,'',"
        "'','')",
        {nif, ape1, ape2, nom, sexo, fecha(1980, 5, 12), calle, conRep});
  }
  // The kind's table, its rows ordered by the listed columns.
  QList<QVariantList> filas(int tipo, const QStringList& columnas, const QString& orden) {
    QList<QVariantList> r;
    for (auto rs = bd().query("SELECT " + columnas.join(", ") + " FROM " + P::TablaTrabajo(std::int16_t(tipo)) +
                              " ORDER BY " + orden);
         !rs->eof(); rs->moveNext()) {
      QVariantList f;
      for (int i = 0; i < columnas.size(); ++i) f << rs->value(i);
      r << f;
    }
    return r;
  }
  QStringList texto(int tipo, const QString& columna, const QString& orden) {
    QStringList r;
    for (const auto& f : filas(tipo, {columna}, orden)) r << (f[0].isNull() ? "NULL" : f[0].toString());
    return r;
  }
  QStringList columnasTabla(int tipo) {
    QStringList r;
    for (const auto& c : bd().columns(P::TablaTrabajo(std::int16_t(tipo)))) r << c.name;
    return r;
  }
  QString pdf;
};

TEST(DocumentosTrafico, LasTablasDeTrabajoSonDeCadaPuesto) {
  empresa_prueba::reiniciaAjustes();
  EXPECT_EQ(P::TablaTrabajo(3), "PC01TblSolMat");
  EXPECT_EQ(P::TablaTrabajo(15), "PC01TblSolMatN");
  EXPECT_EQ(P::TablaTrabajo(13), "PC01TblSLicCC");
  EXPECT_EQ(P::TablaTrabajo(4), "");
  EXPECT_EQ(P::InformeSolicitud(12), "DocSolCanPCon.rpt");
}

// One row per holder, the co-holders' own tax numbers, the vehicle of the
// document, the marks.
TEST(DocumentosTrafico, SolicitudDeMatriculacionAntigua) {
  Documentos e;
  ScriptedMessages msgs;
  MxmL::ImprimeDocumentoTrafico(3, 201, 204, nullptr, false, false);
  EXPECT_TRUE(msgs.asked().empty()) << msgs.last().text.toStdString();
  const QStringList columnas = e.columnasTabla(3);
  ASSERT_EQ(columnas.size(), 51);
  EXPECT_EQ(columnas.first().toLower(), "numexp");
  EXPECT_EQ(columnas[32].toLower(), "proceee");
  EXPECT_EQ(columnas.last().toLower(), "vehpueblo");
  EXPECT_EQ(e.texto(3, "NifCom", "NumExp, NifCom"),
            (QStringList{"30000000A", "30000000A", "31000000B", "32000000C", "B33000000", "30000000A"}));
  EXPECT_EQ(e.texto(3, "Matricula", "NumExp, NifCom"),
            (QStringList{"1234BCD", "0001MOP", "0001MOP", "0001MOP", "1234BCD", "5678FGH"}));
  // Case 201: origin 1, service 2.
  const auto f = e.filas(3, {"ProcEEE", "ProcFN", "ProcI", "ProcS", "Particular", "Publico", "AutoTaxi", "MPeligrosas"},
                         "NumExp, NifCom");
  EXPECT_EQ(f[0], (QVariantList{" ", "x", " ", " ", " ", " ", "x", " "}));
  // Case 202: origin 3, service 25 (no mark).
  EXPECT_EQ(f[1], (QVariantList{" ", " ", " ", "x", " ", " ", " ", " "}));
  EXPECT_EQ(e.texto(3, "APE1Com", "NumExp, NifCom")[2], "SEGUNDO");
  const QString t = pdfText(e.pdf);
  EXPECT_TRUE(t.contains(QString::fromUtf8("SOLICITUD DE MATRICULACIÓN")) && t.contains("31000000B") &&
              t.contains("SEGUNDO") && t.contains("Autotaxi: [x]"))
      << t.toStdString();
  EXPECT_TRUE(e.bd().tableExists("PC01TblSolMat"));
  EXPECT_FALSE(e.bd().tableExists("TblSolMat"));
}

// The newer form: all holders in one row, the moped's figures, the first
// registration date, the texts of fuel, origin and service.
TEST(DocumentosTrafico, SolicitudDeMatriculacionNueva) {
  Documentos e;
  ScriptedMessages msgs;
  msgs.button(1);
  MxmL::ImprimeDocumentoTrafico(15, 201, 204, nullptr, false, false);
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, "Debe cubrir los datos del Gestor");
  EXPECT_FALSE(QFile::exists(e.pdf));
  // The table was rebuilt all the same: 204 has a vehicle of unknown type.
  const QStringList columnas = e.columnasTabla(15);
  ASSERT_EQ(columnas.size(), 47);
  EXPECT_EQ(columnas[34].toLower(), "fecmatri");
  EXPECT_EQ(columnas.last().toLower(), "tara");
  EXPECT_EQ(e.texto(15, "NumExp", "NumExp"), (QStringList{"201", "202", "203"}));
  EXPECT_EQ(e.texto(15, "NomTit", "NumExp")[0], "ANA GARCIA LOPEZ");
  EXPECT_EQ(e.texto(15, "DirTit", "NumExp")[0], "CL MAYOR, 12 2 B 1 27001 LUGO LUGO");
  EXPECT_EQ(e.texto(15, "Dir2Tit", "NumExp")[1], "CL SEGUNDA, 12 2 B 1  27001 LUGO LUGO");
  EXPECT_EQ(e.texto(15, "TutelaTit", "NumExp"), (QStringList{"N", "N", "N"}));
  EXPECT_EQ(e.texto(15, "Nif3Tit", "NumExp"), (QStringList{"NULL", "32000000C", "NULL"}));
  for (const char* c : {"Nif2Tit", "Nom2Tit", "Dir2Tit", "FNac2Tit", "Sexo2Tit"})
    EXPECT_EQ(e.texto(15, c, "NumExp")[2], "NULL") << c;  // the unknown co-holder
  EXPECT_EQ(e.texto(15, "Carburante", "NumExp"), (QStringList{"GA - GASOLINA", "   - SIN TRACCION", "GA - GASOLINA"}));
  EXPECT_EQ(e.texto(15, "Color", "NumExp")[0], "   - INDEFINIDO");
  EXPECT_EQ(e.texto(15, "MTMA", "NumExp"), (QStringList{"1700", "0", "1700"}));
  EXPECT_EQ(e.texto(15, "Tara", "NumExp"), (QStringList{"1200", "0", "1200"}));
  const auto pot = e.filas(15, {"PotPeso"}, "NumExp");
  EXPECT_DOUBLE_EQ(pot[0][0].toDouble(), 0.08);
  EXPECT_DOUBLE_EQ(pot[1][0].toDouble(), 0.0);
  const auto fechas = e.filas(15, {"FecMatri"}, "NumExp");
  EXPECT_EQ(fechas[0][0].toDate(), QDate(2014, 3, 3));
  EXPECT_EQ(fechas[1][0].toDate(), QDate(2019, 1, 1));  // no first registration: the plate's date
  EXPECT_EQ(e.texto(15, "Procedencia", "NumExp"),
            (QStringList{"0 - FABRICACION NACIONAL", "2 - SUBASTA", "3 - IMPORTACION PAISES DE LA UE"}));
  EXPECT_EQ(e.texto(15, "Servicio", "NumExp"),
            (QStringList{"2 - AUTOTAXI", "NULL", QString::fromUtf8("A09 - OBRAS PÚBLICAS")}));
  EXPECT_EQ(e.texto(15, "TipVehiculo", "NumExp")[0], "40 - TURISMO");
  EXPECT_DOUBLE_EQ(e.filas(15, {"IVTM"}, "NumExp")[0][0].toDouble(), 20.5);

  // With the presenter: the four formulas reach the report.
  e.principal().execute("INSERT INTO Repres (rep_emp, Rep_cif, REP_NOM, rep_NProf, Rep_NomProf, Rep_NifProf) VALUES "
                        "(7, 'B27000000', 'GESTORIA NORTE SL', '1234', 'LUIS PEREZ', '32000000C')");
  MxmL::ImprimeDocumentoTrafico(15, 201, 201, nullptr, false, false);
  const QString t = pdfText(e.pdf);
  EXPECT_TRUE(t.contains("GESTORIA NORTE SL (B27000000)") && t.contains("LUIS PEREZ") && t.contains("1234") &&
              t.contains("2 - AUTOTAXI"))
      << t.toStdString();
}

TEST(DocumentosTrafico, LaSociedadDelPresentador) {
  struct Caso {
    const char *cif, *esperado;
  } casos[] = {{"12345678Z", ""}, {"X1234567L", ""}, {"K1234567A", ""}, {"M1234567B", ""},
               {"B27000000", "NORTE SL (B27000000)"}, {"", "NORTE SL ()"}, {"a1", "NORTE SL (a1)"}};
  for (const Caso& c : casos) EXPECT_EQ(P::FormulaSociedad(c.cif, "NORTE SL"), c.esperado) << c.cif;
}

// Duplicates: the applicant block, the legal person, the vehicle without a
// street taking the applicant's address, the marks and SacaVeh.
TEST(DocumentosTrafico, SolicitudDeDuplicado) {
  Documentos e;
  ScriptedMessages msgs;
  MxmL::ImprimeDocumentoTrafico(6, 211, 213, nullptr, false, false);
  EXPECT_TRUE(msgs.asked().empty());
  const QStringList columnas = e.columnasTabla(6);
  ASSERT_EQ(columnas.size(), 41);
  EXPECT_EQ(columnas[18].toLower(), "docrep");
  EXPECT_EQ(columnas[19].toLower(), "matri");
  EXPECT_EQ(e.texto(6, "NumExp", "NumExp"), (QStringList{"211", "212"}));  // 213's client has no register row
  EXPECT_EQ(e.texto(6, "Sexo", "NumExp"), (QStringList{"MUJER", "SOCIEDAD"}));
  EXPECT_EQ(e.filas(6, {"FecNac"}, "NumExp")[1][0].toDate(), QDate(1900, 1, 1));
  EXPECT_EQ(e.texto(6, "DomVeh", "NumExp"), (QStringList{"CL MAYOR", "RU NOVA"}));
  EXPECT_EQ(e.texto(6, "PobVeh", "NumExp"), (QStringList{"LUGO", "OURENSE"}));
  EXPECT_EQ(e.texto(6, "LetraVeh", "NumExp")[0], "B");
  EXPECT_EQ(e.filas(6, {"FMat"}, "NumExp")[0][0].toDate(), QDate(2016, 6, 6));  // first registration of 1900
  const auto m = e.filas(6, {"PerCon", "LicCon", "PerCir", "LicCir", "SacaVeh", "MotExt", "MotDet", "MotOtr"}, "NumExp");
  EXPECT_EQ(m[0], (QVariantList{"", "", "x", "", 1, "", "x", ""}));
  EXPECT_EQ(m[1], (QVariantList{"x", "", "", "", 0, "", "", "x"}));
  const QString t = pdfText(e.pdf);
  EXPECT_TRUE(t.contains("SOLICITUD DE DUPLICADO") && t.contains("SOCIEDAD ANONIMA SA")) << t.toStdString();
  // Another kind's table is left as it was.
  MxmL::ImprimeDocumentoTrafico(3, 201, 201, nullptr, false, false);
  MxmL::ImprimeDocumentoTrafico(6, 212, 212, nullptr, false, false);
  EXPECT_EQ(e.texto(3, "NumExp", "NumExp"), QStringList{"201"});
}

// The extension and the three miscellaneous requests.
TEST(DocumentosTrafico, ProrrogaYSolicitudesVarias) {
  Documentos e;
  ScriptedMessages msgs;
  MxmL::ImprimeDocumentoTrafico(7, 200, 299, nullptr, false, false);
  EXPECT_EQ(e.columnasTabla(7).size(), 22);
  EXPECT_EQ(e.columnasTabla(7)[2].toLower(), "crec");
  EXPECT_EQ(e.texto(7, "CRec", "NumExp"), QStringList{"CRC LUGO"});
  EXPECT_EQ(e.texto(7, "LgNac", "NumExp"), QStringList{"LUGO"});
  EXPECT_TRUE(pdfText(e.pdf).contains("CRC LUGO"));

  MxmL::ImprimeDocumentoTrafico(12, 200, 299, nullptr, false, false);
  EXPECT_EQ(e.texto(12, "NumExp", "NumExp"), QStringList{"231"});
  const auto c = e.filas(12, {"PaiEu", "Militar", "OtrPai", "Poli", "CenR", "DatSol"}, "NumExp");
  EXPECT_EQ(c[0], (QVariantList{" ", " ", "x", " ", "C1", "CANJE"}));
  EXPECT_EQ(e.columnasTabla(12).size(), 20 + 1 + 4 + 8);
  EXPECT_TRUE(pdfText(e.pdf).contains("SOLICITUD DEL CANJE DEL PERMISO DE CONDUCCION"));

  MxmL::ImprimeDocumentoTrafico(13, 200, 299, nullptr, false, false);
  const auto l = e.filas(13, {"NumExp", "SEstPrim", "TitSup"}, "NumExp");
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0], (QVariantList{231, " ", "x"}));
  EXPECT_TRUE(pdfText(e.pdf).contains("SOLICITUD DE LICENCIA DE CONDUCCION DE CICLOMOTORES"));

  MxmL::ImprimeDocumentoTrafico(14, 200, 299, nullptr, false, false);
  EXPECT_EQ(e.columnasTabla(14).size(), 20 + 1 + 8);
  EXPECT_EQ(e.texto(14, "DatSol", "NumExp"), (QStringList{"UNO DOS TRES CUATRO CINCO SEIS SIETE", "NULL"}));
  EXPECT_EQ(e.texto(14, "LgNac", "NumExp"), (QStringList{" ", "LUGO"}));  // the legal person
  const QString t = pdfText(e.pdf);
  EXPECT_TRUE(t.contains("SOLICITUD DE CUESTIONES VARIAS") && t.contains("UNO DOS TRES")) << t.toStdString();
  EXPECT_TRUE(msgs.asked().empty());
}

// An empty range: the report module says so and prints nothing; a failing
// statement shows "Error:" with its number and description.
TEST(DocumentosTrafico, SinDatosYErrores) {
  Documentos e;
  ScriptedMessages msgs;
  msgs.button(1).button(1);
  MxmL::ImprimeDocumentoTrafico(6, 900, 901, nullptr, false, false);
  ASSERT_EQ(msgs.asked().size(), 1u);
  EXPECT_EQ(msgs.last().text, "No Existen datos para imprimir el Listado");
  EXPECT_FALSE(QFile::exists(e.pdf));
  e.bd().execute("DROP TABLE DocPro");
  MxmL::ImprimeDocumentoTrafico(7, 200, 299, nullptr, false, false);
  ASSERT_EQ(msgs.asked().size(), 2u);
  EXPECT_TRUE(msgs.last().text.startsWith("Error:")) << msgs.last().text.toStdString();
  EXPECT_TRUE(msgs.last().text.contains("\r\n"));
  EXPECT_EQ(msgs.last().style, 0);  // OK only, no icon
}

// Two workstations print kind 3 at once, each its own case files: both
// tables are built before either prints.
TEST(DocumentosTrafico, DosPuestosImprimenCadaUnoLosSuyos) {
  Documentos e;
  QTemporaryDir carpeta;
  {
    QFile f(carpeta.filePath("puestos"));
    f.open(QIODevice::WriteOnly);
    f.write("PCA PCB");
  }
  std::vector<std::unique_ptr<QProcess>> p;
  const std::pair<const char*, const char*> puestos[] = {{"PCA", "201"}, {"PCB", "202"}};
  for (const auto& [nombre, expediente] : puestos) {
    p.push_back(std::make_unique<QProcess>());
    p.back()->start(PUESTO_SOLICITUD, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, carpeta.path(),
                                       MMain::RutaPrograma, nombre, expediente, expediente});
  }
  {
    QFile f(carpeta.filePath("sigue"));
    f.open(QIODevice::WriteOnly);
  }
  for (auto& q : p) {
    ASSERT_TRUE(q->waitForFinished(120000));
    EXPECT_EQ(q->exitCode(), 0) << q->readAllStandardError().toStdString();
  }
  EXPECT_EQ(p[0]->readAllStandardOutput().trimmed(), "1");
  EXPECT_EQ(p[1]->readAllStandardOutput().trimmed(), "3");  // the holder and two co-holders
  const QString a = pdfText(carpeta.filePath("PCA.pdf"));
  const QString b = pdfText(carpeta.filePath("PCB.pdf"));
  EXPECT_TRUE(a.contains("1234BCD") && !a.contains("0001MOP")) << a.toStdString();
  EXPECT_TRUE(b.contains("0001MOP") && b.contains("32000000C") && !b.contains("1234BCD")) << b.toStdString();
  EXPECT_TRUE(e.bd().tableExists("PCATblSolMat"));
  EXPECT_TRUE(e.bd().tableExists("PCBTblSolMat"));
}

}  // namespace

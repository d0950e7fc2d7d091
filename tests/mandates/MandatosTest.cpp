// The mandate window's production: the work tables as tables (the range
// query, the into-table client and seller selections, the hand-typed row,
// the valued amounts, the transfer tables), the report names, and the FDF of
// the PDF models checked entry by entry against values written by hand.

#include "MandatosPrueba.h"
#include "mandates/DocMandato.h"
#include "mandates/MandatoPdf.h"
#include "files/FicheroSaliente.h"
#include "mandates/frmDocMandato.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include "invoicing/window/MenuDuderea.h"
#include <QProcess>
#include "ini/Ficini.h"
#include "invoicing/listings/FrmCRysDes.h"
#include "output/MICrystal.h"
#include "startup/Configuracion.h"
#include "ui/controls/TnControl.h"
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>

namespace {

using mandatos_prueba::Mandatos;
using testing_support::ScriptedMessages;
using contratos_prueba::kDia;

QByteArray linea(const QString& nombre, const QString& valor) {
  return ("<</T(" + nombre + ")/V(" + valor + ")>>\r\n").toLatin1();
}
const QByteArray kCabeza("%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj\r\n<</FDF<</Fields[\r\n");
QByteArray pie(const QString& pdf) {
  return "]/ID[<B4B3CBB9D9AE884289D0E5DDE19007DA><EE09390666BF6B47BE9473491F4A2A98>]/UF(" + pdf.toLatin1() + ")/F(" +
         pdf.toLatin1() + ")>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n";
}
QByteArray entradas(const std::vector<std::pair<const char*, QString>>& v, int n) {
  QByteArray r;
  for (const auto& [c, x] : v) r += linea(QString::fromLatin1(c) + QString::number(n), x);
  return r;
}

std::vector<std::string> camposPdf(const QString& pdf) {
  QPDF q;
  q.processFile(pdf.toLocal8Bit().constData());
  std::vector<std::string> r;
  for (auto& f : QPDFAcroFormDocumentHelper(q).getFormFields()) r.push_back(f.getFullyQualifiedName());
  return r;
}

// The window's logic with the model chosen and the range given.
struct Produccion {
  explicit Produccion(const QString& modelo, int de, int a) {
    EXPECT_TRUE(d.Carga());
    const int i = d.p.modelos.indexOf(modelo);
    EXPECT_GE(i, 0) << modelo.toStdString();
    d.CambiaModelo(i);
    d.p.txtExpeIni = QString::number(de);
    d.p.txtExpeFin = QString::number(a);
  }
  mandatos::DocMandato d;
};

const QString kPob = QString("OURENSE").leftJustified(20);
const QString kDom = QString::fromUtf8("CL PAZ Nº  4").leftJustified(35);

TEST(MandatoTablas, RangeQueryIntoTableSelectionsHandTypedRowAndValuedAmounts) {
  Mandatos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  const QString t = mandatos::TablaMandato();
  EXPECT_EQ(t, "PC01Mandato");
  mandatos::Presentador p;
  ASSERT_TRUE(mandatos::LeePresentador(p));
  EXPECT_EQ(p.DomProfesional, QString::fromUtf8("CL PAZ Nº  4"));
  EXPECT_EQ(p.CalleProfesional, "CL PAZ");
  const ModMandato::Rangos r{20, 25, 1, 999999, kDia, kDia};
  const QString cols = "Exp_num, CifRep, NomRep, PobRep, DirRep, CifMand, NomMand, Sociedad, Matri, NumCot, CifCot1";
  // Layout A: a company client signs through its representative; Y is a
  // company here; the dropped client and the one without address are out;
  // the plate off gives blanks.
  ASSERT_EQ(mandatos::CargaTablaMandato(e.bd(), t, r, p, kDia, false, false), 4);
  EXPECT_EQ(e.filas(t, cols).toStdString(),
            "20|11111111H|PEREZ GIL ANA|VIGO|CL MAYOR 12-2|||0||1|33333333P\n"
            "21|11111111H|PEREZ GIL ANA|VIGO|CL MAYOR 12-2|||0||0|\n"
            "22|NULL|NULL|VIGO|CL MAYOR 12-2|Y1234567X|O'NEILL  MARY|1||2|Z7654321B\n"
            "23|44444444A|RUIZ PAZ JOSE|LUGO|CL MAYOR 12-2|B12345678|AUTOS NORTE SL|1||0|\n");
  EXPECT_EQ(e.filas(t, "FecPres, NifProf, DomProf, TotExp", "Exp_num").split('\n')[0].toStdString(),
            ("a 5 de marzo de 2021||" + QString::fromUtf8("CL PAZ Nº  4") + "|0.00").toStdString());
  e.bd().execute("DROP TABLE " + t);
  // Valued: lines of case file 20 (fees, VAT, withholding) and payments of
  // two clients on it, summed.
  e.bd().execute("UPDATE Clientes SET Cli_Ret = 15 WHERE Cli_cod = 1");
  e.bd().execute("UPDATE Expedien SET Exp_clic = Exp_cli");
  e.bd().execute("INSERT INTO LinExp (Exp_num, Lin_lin, Lin_limp, Lin_tasa, lin_Iva, lin_Ret) VALUES "
                 "(20, 1, 100.00, 55.70, 21, 'S'), (20, 2, 33.33, 0, 21, 'N')");
  e.bd().execute("INSERT INTO Entregas (Ent_Importe, Ent_Exp, Ent_Cli, Ent_Lin) VALUES (50.25, 20, 1, 1), "
                 "(20.50, 20, 2, 2)");
  ASSERT_EQ(mandatos::CargaTablaMandato(e.bd(), t, r, p, kDia, true, true), 4);
  EXPECT_EQ(e.filas(t, "Exp_num, Matri, TotExp, TotEnt, TotAPagar").toStdString(),
            "20|T20|202.03|70.75|131.28\n21|T21|0.00|0.00|0.00\n22|T22|0.00|0.00|0.00\n23|T23|0.00|0.00|0.00\n");
  e.bd().execute("DROP TABLE " + t);
  // Layout B, into the table: the client selection (Y and Z are persons
  // here) with its co-owners, and the seller selection.
  ModMandato::Gestor g;
  ASSERT_TRUE(ModMandato::DatosGestor(g));
  ASSERT_EQ(ModMandato::MandatoClienteEnTabla(e.bd(), t, r, g, kDia, true), 4);
  ModMandato::ActualizaCotitulares(e.bd(), t, 20, 25, {});
  const QString b = "Exp_num, CifRep, NomRep, DirRep, NumDom, CPos, CifMand, Sociedad, NumCot, CifCot1, PobProf, NumDProf";
  EXPECT_EQ(e.filas(t, b).toStdString(),
            "20|11111111H|PEREZ GIL ANA|CL MAYOR|12|32001||0|1|33333333P|OURENSE|4\n"
            "21|11111111H|PEREZ GIL ANA|CL MAYOR|12|32001||0|0||OURENSE|4\n"
            "22|Y1234567X|O'NEILL  MARY|CL MAYOR|12|32001||0|2|Z7654321B|OURENSE|4\n"
            "23|44444444A|RUIZ PAZ JOSE|CL MAYOR|12|32001|B12345678|1|0||OURENSE|4\n");
  auto w = e.bd().query("SELECT PobProf, NumDProf, FCPres FROM " + t + " WHERE Exp_num = 20");
  EXPECT_EQ(w->value(0).toString(), kPob);
  EXPECT_EQ(w->value(1).toString(), QString("4").leftJustified(10));
  EXPECT_EQ(w->value(2).toDateTime().date(), kDia);
  e.bd().execute("DROP TABLE " + t);
  ASSERT_EQ(ModMandato::MandatoVendedorEnTabla(e.bd(), t, r, g, kDia, true), 2);
  EXPECT_EQ(e.filas(t, b).toStdString(), "20|22222222J|LOPEZ RIO LUIS|CL MAYOR|12|32001||0|0||OURENSE|4\n"
                                         "21|0|SIN  VENDEDOR|CL MAYOR|12|32001||0|0||OURENSE|4\n");
  e.bd().execute("DROP TABLE " + t);
  // The hand-typed row: empty boxes give dots, the agent's line its first 35.
  p.DomProfesional = QString(40, 'D');
  mandatos::CreaTablaMandatoEnBlanco(e.bd(), t, p, {{}, "", "12345678Z", "ANA", "", "", "", "", "", false});
  EXPECT_EQ(e.filas(t, "Exp_num, CifRep, NomRep, PobRep, DirRep, CifMand, NomMand, FecPres, Gestion, Sociedad, "
                       "Matri, NumCot, CifCot1, TotExp, DomProf")
                .toStdString(),
            ("NULL|12345678Z|ANA|" + QString(30, '.') + "|" + QString(50, '.') + "|12345678Z|ANA|" + QString(30, '.') +
             "|" + QString(50, '.') + "|0|" + QString(10, '.') + "|0|NULL|0.00|" + QString(35, 'D') + "\n")
                .toStdString());
}

TEST(MandatoTablas, TransferTablesKeepTransfersOfLiveClients) {
  Mandatos e;
  const ModMandato::Rangos r{20, 25, 1, 999999, kDia, kDia};
  // The seller at address 0: case file 22 is no transfer, 24's client is dropped.
  ASSERT_EQ(MandatoPdf::CreaTablaTransferEspecif(e.bd(), r, kDia, false, "GESTOR PRO", QString(40, 'D'),
                                                 QString(25, 'P')), 2);
  const QString t = MandatoPdf::TablaTransfer();
  EXPECT_EQ(t, "PC01TransferEspecif");
  EXPECT_EQ(e.filas(t, "exp_num, NifCliente, NombreCliente, direccionCliente, NifVendedor, NombreVendedor, "
                       "ciudadFirma, FCPres", "exp_num").toStdString(),
            "20|11111111H|ANA PEREZ GIL|MAYOR 12|22222222J|LUIS LOPEZ RIO|OURENSE|05/03/2021\n"
            "21|11111111H|ANA PEREZ GIL|MAYOR 12|0|VENDEDOR SIN|OURENSE|05/03/2021\n");
  auto w = e.bd().query("SELECT DomProf, PobProf FROM " + t + " WHERE exp_num = 20");
  EXPECT_EQ(w->value(0).toString(), QString(35, 'D'));
  EXPECT_EQ(w->value(1).toString(), QString(20, 'P'));
  // The dealer: only 21 names one.
  ASSERT_EQ(MandatoPdf::CreaTablaTrans05Especif(e.bd(), r, kDia, true), 1);
  EXPECT_EQ(e.filas(MandatoPdf::TablaTrans05(), "exp_num, NifVendedor, NifRepresentanteVendedor, AsuntoGestion, "
                                                "CalleMandatario, DiaPres, MesPres, AnoPres", "exp_num").toStdString(),
            "21|B12345678|44444444A|CAMBIO DE TITULARIDAD DEL VEHICULO MATRICULA T21|CL PAZ|5|3|2021\n");
}

TEST(MandatoInformes, ReportNamesValuedCutPersonalNumbersAndModelLists) {
  struct Caso {
    const char* entrada;
    const char* tipo;
    bool galicia;
    const char* informe;
  };
  for (const Caso& c : std::vector<Caso>{{"Específico valorado", "A", false, "MandatoEspVA.rpt"},
                                         {"Genérico valorado", "A", true, "MandatoGenVA.rpt"},
                                         {"Genérico", "G", true, "MandatoGenG.rpt"},
                                         {"Genérico", "G", false, "MandatoGen.rpt"},
                                         {"Específico", "A", false, "MandatoEspA.rpt"},
                                         {"Específico Nuevo 2", "G", true, "MandatoEspNue2.rpt"},
                                         {"Genérico Nuevo 2", "G", false, "MandatoGenNue2.rpt"},
                                         {"MANDATOPERSVA2", "A", false, "MANDATOPERSVA2.rpt"},
                                         {"MANDATOPERS2", "G", false, "MANDATOPERS2.rpt"}}) {
    QString m = QString::fromUtf8(c.entrada).toUpper();
    const bool v = mandatos::Valorado(m);
    EXPECT_EQ(mandatos::NombreInforme(m, QString::fromUtf8(c.entrada), v, c.tipo, c.galicia), c.informe) << c.entrada;
  }
  QString m = QString::fromUtf8("ESPECÍFICO VALORADO");
  EXPECT_TRUE(mandatos::Valorado(m));
  EXPECT_EQ(m, QString::fromUtf8("ESPECÍFICO"));
  for (const auto& [tecleado, numero] : std::vector<std::pair<QString, QString>>{
           {"007", "7"}, {"abc", "0"}, {"3,5", "3,5"}, {"12x", "12"}})
    EXPECT_EQ(mandatos::NumeroPersonal(tecleado), numero) << tecleado.toStdString();
  const QStringList g = mandatos::ModelosFijos("G"), a = mandatos::ModelosFijos("A");
  EXPECT_EQ(g.size(), 33);
  EXPECT_EQ(g[32], "--- Personales ---");
  EXPECT_EQ(g[31], QString::fromUtf8("Transferencia Específico"));
  EXPECT_EQ(a, (QStringList{QString::fromUtf8("Específico"), QString::fromUtf8("Genérico"),
                            QString::fromUtf8("Específico valorado"), QString::fromUtf8("Genérico valorado"),
                            "--- Personales ---"}));
  EXPECT_EQ(mandatos::TextoOPuntos("  ", 15), QString(15, '.'));
  EXPECT_EQ(mandatos::TextoOPuntos(" ANA MARIA ", 3), "ANA");
  EXPECT_EQ(mandatos::FechaLargaOPuntos(QDate(2021, 3, 5), 30), " a 5 de marzo de 2021");
}

TEST(MandatoPdfForms, Generico2016OfOneCaseFileEntryByEntry) {
  Mandatos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  Produccion w("GENERICO_2016", 20, 20);
  ASSERT_TRUE(w.d.ImprimeMandato(true));
  const QString fdf = MandatoPdf::Salida("Mandato", "GENERICO_2016", ".fdf");
  const QString fecha = "5 de MARZO de 2021";
  const QByteArray esperado =
      kCabeza +
      entradas({{"NomRepresA", "PEREZ GIL ANA"}, {"DNIRepresA", "11111111H"}, {"NomRepresB", "SOTO MAR EVA"},
                {"DNIRepresB", "33333333P"}, {"NomSociedad", " "}, {"CIFSociedad", " "}, {"PobSociedad", "VIGO"},
                {"DirSociedad", "CL MAYOR"}, {"NDomSociedad", "12"}, {"CPSociedad", "32001"},
                {"NomGestorA", "GESTOR PRO"}, {"NumColA", "123"}, {"GestionA", "TRANSFERENCIA"},
                {"NombreyDomGestor", "GESTOR PRO - " + kDom}, {"PobFirmaA", kPob}, {"DiaFirmaA", "5"},
                {"MesFirmaA", "MARZO"}, {"AnoFirmaA", "2021"}, {"FechaFirmaA", fecha}, {"PobFirmaB", kPob},
                {"FechaFirmaB", fecha}, {"DiaFirmaB", "5"}, {"MesFirmaB", "MARZO"}, {"AnoFirmaB", "2021"},
                {"NumeroExpediente", "20"}},
               1) +
      pie("MandatoGENERICO_2016.pdf");
  EXPECT_EQ(e.lee(fdf), esperado);
  // One copy: the document itself, its fields numbered 1; the filled copy opened.
  const auto campos = camposPdf(MandatoPdf::Salida("Mandato", "GENERICO_2016", ".pdf"));
  EXPECT_EQ(campos.size(), 26u);
  EXPECT_NE(std::find(campos.begin(), campos.end(), "NomRepresA1"), campos.end());
  ASSERT_EQ(e.abiertos.size(), 1);
}

TEST(MandatoPdfForms, TenCaseFilesMergeIntoOneFormWithNumberedFields) {
  Mandatos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  for (int n = 40; n < 50; ++n) e.expediente(n, 1, 30, QString("T%1").arg(n), kDia, 2);
  Produccion w("GENERICO_2016", 40, 49);
  QStringList ayuda;
  w.d.Ayuda = [&ayuda](const QString& t) { ayuda << t; };
  ASSERT_TRUE(w.d.ImprimeMandato(true));
  // The help line counts the copies and is emptied at the end.
  ASSERT_EQ(ayuda.size(), 11);
  EXPECT_EQ(ayuda.front(), "Generando Mandato ...1");
  EXPECT_EQ(ayuda[9], "Generando Mandato ...10");
  EXPECT_EQ(ayuda.back(), "");
  const auto campos = camposPdf(MandatoPdf::Salida("Mandato", "GENERICO_2016", ".pdf"));
  EXPECT_EQ(campos.size(), 260u);
  for (const char* n : {"NomRepresA1", "NomRepresA2", "NomRepresA9", "NomRepresA10", "PobFirmaB10"})
    EXPECT_NE(std::find(campos.begin(), campos.end(), n), campos.end()) << n;
  const QByteArray fdf = e.lee(MandatoPdf::Salida("Mandato", "GENERICO_2016", ".fdf"));
  EXPECT_TRUE(fdf.contains(linea("NumeroExpediente10", "49")));
  EXPECT_TRUE(fdf.contains(linea("NumeroExpediente1", "40")));
}

TEST(MandatoPdfForms, ReaAndSingleDateLayoutsCoHolderCompanyAndDateZero) {
  Mandatos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  {
    Produccion w("REA_2016", 20, 20);
    ASSERT_TRUE(w.d.ImprimeMandato(true));
    EXPECT_EQ(e.lee(MandatoPdf::Salida("Mandato", "REA_2016", ".fdf")),
              kCabeza +
                  entradas({{"NomRepresA", "PEREZ GIL ANA"}, {"DNIRepresA", "11111111H"}, {"PobRepres", "VIGO"},
                            {"DomRepres", "CL MAYOR"}, {"NomGestorA", "GESTOR PRO"}, {"NumColA", "123"},
                            {"NombreyDomGestor", "GESTOR PRO - " + kDom}, {"PobFirmaA", kPob}, {"DiaFirmaA", "5"},
                            {"MesFirmaA", "MARZO"}, {"AnoFirmaA", "2021"}, {"FechaFirmaA", "5 DE MARZO DE 2021"},
                            {"FechaFirmaB", "5 DE MARZO DE 2021"}, {"PobFirmaB", kPob}, {"NumeroExpediente", "20"}},
                           1) +
                  pie("MandatoREA_2016.pdf"));
  }
  {
    // The single-date layout: no day entries, the street without number.
    Produccion w("Generico05_2018", 22, 23);
    w.d.p.txtFecPres1 = QDate();  // date zero
    ASSERT_TRUE(w.d.ImprimeMandato(true));
    const QString dom = QString("CL PAZ").leftJustified(35);
    const auto fila = [&](const char* nom, const char* dni, const char* b, const char* bdni, const QString& soc,
                          const QString& cif, const char* exp, int n) {
      std::vector<std::pair<const char*, QString>> v{{"NomRepresA", nom}, {"DNIRepresA", dni}};
      if (*b) v.insert(v.end(), {{"NomRepresB", b}, {"DNIRepresB", bdni}});
      v.insert(v.end(), {{"NomSociedad", soc}, {"CIFSociedad", cif}, {"PobSociedad", n == 1 ? "VIGO" : "LUGO"},
                         {"DirSociedad", "CL MAYOR"}, {"NDomSociedad", "12"}, {"CPSociedad", "32001"},
                         {"NomGestorA", "GESTOR PRO"}, {"NumColA", "123"}, {"NifGestor", QString(15, ' ')},
                         {"PobGestor", kPob}, {"DomGestor", dom}, {"NDomiGestor", "4"}, {"CPosGestor", "32001"},
                         {"GestionA", n == 1 ? "TRANSFERENCIA" : "GESTION 23"}, {"PobFirmaA", kPob},
                         {"MesFirmaA", "30 de DICIEMBRE"}, {"AnoFirmaA", "1899"}, {"PobFirmaB", kPob},
                         {"MesFirmaB", "30 de DICIEMBRE"}, {"AnoFirmaB", "1899"}, {"NumeroExpediente", exp}});
      return entradas(v, n);
    };
    EXPECT_EQ(e.lee(MandatoPdf::Salida("Plantilla", "GENERICO05_2018", ".fdf")),
              kCabeza + fila("O'NEILL  MARY", "Y1234567X", "ZETA  ZOE", "Z7654321B", " ", " ", "22", 1) +
                  fila("RUIZ PAZ JOSE", "44444444A", "", "", "AUTOS NORTE SL  ", "B12345678", "23", 2) +
                  pie("PlantillaGENERICO05_2018.pdf"));
  }
  // A missing template: the message, nothing written.
  QFile::remove(MMain::RutaPrograma + "/plantillas/PlantillaREA_2016.pdf");
  QFile::remove(MandatoPdf::Salida("Mandato", "REA_2016", ".fdf"));
  Produccion w("REA_2016", 20, 20);
  EXPECT_FALSE(w.d.ImprimeMandato(true));
  EXPECT_TRUE(msgs.last().text.startsWith("No existe la plantilla PlantillaREA_2016.PDF en la carpeta "))
      << msgs.last().text.toStdString();
  EXPECT_FALSE(QFile::exists(MandatoPdf::Salida("Mandato", "REA_2016", ".fdf")));
}

TEST(MandatoPdfForms, TransferFamiliesRepresentedSellerAndUnrepresentedClient) {
  Mandatos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  {
    // BATE: the dealer of 21, signed for by its representative (address 0).
    Produccion w("BATE_2016", 20, 21);
    ASSERT_TRUE(w.d.ImprimeMandato(true));
    const QString f = "5 de MARZO de 2021";
    EXPECT_EQ(e.lee(MandatoPdf::Salida("Mandato", "BATE_2016", ".fdf")),
              kCabeza +
                  entradas({{"NombreTransmitente", "RUIZ PAZ JOSE"}, {"DNITransmitente", "44444444A"},
                            {"CiudadTransmitente", "LUGO"}, {"CalleTransmitente", "MAYOR 12"},
                            {"RepresentacionTransmitente", " AUTOS NORTE SL "},
                            {"CIFRepresentacionTransmitente", "B12345678"}, {"NombreAdquiriente", "ANA PEREZ GIL"},
                            {"DNIAdquiriente", "11111111H"}, {"CiudadAdquiriente", "VIGO"},
                            {"CalleAdquiriente", "MAYOR 12"}, {"NumeroColegioMandatario", "123"},
                            {"NombreMandatario", "GESTOR PRO"}, {"Matricula", "T21"},
                            {"NombreyDomGestor", QString::fromUtf8("GESTOR PRO - CL PAZ Nº  4")}, {"PobFirmaA", kPob},
                            {"DiaFirmaA", "5"}, {"MesFirmaA", "MARZO"}, {"AnoFirmaA", "2021"}, {"FechaFirmaA", f},
                            {"PobFirmaB", kPob}, {"DiaFirmaB", "5"}, {"MesFirmaB", "MARZO"}, {"AnoFirmaB", "2021"},
                            {"FechaFirmaB", f}, {"NumeroExpediente", "21"}},
                           1) +
                  pie("MandatoBATE_2016.pdf"));
    const auto campos = camposPdf(MandatoPdf::Salida("Mandato", "BATE_2016", ".pdf"));
    EXPECT_NE(std::find(campos.begin(), campos.end(), "RepresentacionTransmitente1"), campos.end());
  }
  {
    // A representative missing at address 0: "Ciudad" and "Calle"; the 2018
    // family with its numbers.
    e.principal().execute("DELETE FROM Rakoval.dbo.DirCon WHERE Dir_Nif = '44444444A'");
    Produccion w("Esp_Transf05_2018", 20, 21);
    w.d.p.chkVend = true;
    ASSERT_TRUE(w.d.ImprimeMandato(true));
    const QByteArray fdf = e.lee(MandatoPdf::Salida("Plantilla", "ESP_TRANSF05_2018", ".fdf"));
    for (const QByteArray& l : {linea("CiudadTransmitente1", "Ciudad"), linea("CalleTransmitente1", "Calle"),
                                linea("DeRepresentacionTransmitente1", " AUTOS NORTE SL "),
                                linea("DiaFirma1", "5"), linea("MesFirma1", "3"), linea("AnoFirma1", "2021")})
      EXPECT_TRUE(fdf.contains(l)) << l.toStdString();
    EXPECT_FALSE(fdf.contains("DeRepresentacionAdquiriente1"));
  }
  {
    // "Transferencia Específico": its own template, no agent's line.
    Produccion w(QString::fromUtf8("Transferencia Específico"), 20, 20);
    ASSERT_TRUE(w.d.ImprimeMandato(true));
    const QByteArray fdf = e.lee(MandatoPdf::Salida("Plantilla", "MandatoFirmaVendComp", ".fdf"));
    EXPECT_TRUE(fdf.contains(linea("NombreTransmitente1", "LUIS LOPEZ RIO")));
    EXPECT_TRUE(fdf.contains(linea("FechaFirma1", " 5 de marzo de 2021")));
    EXPECT_FALSE(fdf.contains("NombreyDomGestor1"));
  }
}

}  // namespace

namespace {

// The window offscreen: the menu's opening defaults, the advisory list, the
// personal models created, overwritten, restored and deleted through the
// designer's seam; the screenshot.
TEST(VentanaMandato, DefaultsPersonalModelsAndScreenshot) {
  Mandatos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  QStringList disenados;
  mandatos::DocMandato::Disena() = [&](const QString& informe, QWidget*) { disenados << informe; };
  {
    frmDocMandato w(0, 0, {}, 1);
    EXPECT_EQ(w.d.p.txtCliIni, "1");
    EXPECT_EQ(w.d.p.txtExpeFin, "999999");
    EXPECT_EQ(w.d.p.txtFecPres1, kDia);
    EXPECT_EQ(w.cboTipo->count(), 33);
    EXPECT_EQ(w.cboTipo->currentText(), QString::fromUtf8("Genérico"));
    EXPECT_TRUE(w.ChkBlanco->isEnabled());
    // A transfer model on one transfer case file offers the contract.
    w.d.p.txtExpeIni = w.d.p.txtExpeFin = "20";
    w.d.CambiaModelo(w.d.p.modelos.indexOf(QString::fromUtf8("Transferencia Específico")));
    EXPECT_TRUE(w.d.p.chkVendVisible);
    EXPECT_EQ(w.d.p.chkVendTexto, "Sacar CompraVenta");
    w.d.p.txtExpeIni = w.d.p.txtExpeFin = "22";
    w.d.OpcionVendedor(true);
    EXPECT_FALSE(w.d.p.chkVendVisible);
    // Genérico typed by hand, then a 2016 model: the box stays ticked but
    // disabled, the plate off and disabled, the seller's box hidden.
    w.d.CambiaModelo(1);
    w.d.p.chkBlanco = true;
    w.d.MuestraPaneles(false);
    w.d.CambiaModelo(w.d.p.modelos.indexOf("TRANS_2016"));
    EXPECT_TRUE(w.d.p.chkBlanco);
    EXPECT_FALSE(w.d.p.chkBlancoActivo);
    EXPECT_FALSE(w.d.p.pctDatos);
    EXPECT_FALSE(w.d.p.chkMatricula || w.d.p.chkMatriculaActivo || w.d.p.chkVend || w.d.p.chkVendVisible);
    w.d.p.chkBlanco = false;
    // The blank panel's tax number: the control letter, a company.
    w.d.p.txtNifMand = "12345678";
    w.d.ActivaSociedadPorNif();
    w.d.CompruebaNifMandante();
    EXPECT_EQ(w.d.p.txtNifMand, "12345678Z");
    EXPECT_FALSE(w.d.p.chkSociedad);
    EXPECT_EQ(w.d.p.etiquetaDir, QString::fromUtf8("Dirección del Mandatario."));
    w.d.p.txtNifMand = "B12345678";
    w.d.CompruebaNifMandante();
    EXPECT_TRUE(w.d.p.chkSociedad && !w.d.p.chkSociedadActivo && w.d.p.representanteActivo);
    EXPECT_EQ(w.d.p.etiquetaPob, QString::fromUtf8("Población del Representante."));
    w.d.p.txtNifMand.clear();
    w.d.ActivaSociedadPorNif();
    EXPECT_FALSE(w.d.p.chkSociedad || w.d.p.chkSociedadActivo);
    // With every field: a heading and a reversed client range give both
    // messages, the model's first.
    w.d.CambiaModelo(2);
    w.d.p.txtCliIni = "9";
    w.d.p.txtCliFin = "2";
    msgs.clear();
    EXPECT_FALSE(w.d.ValidaCampos(0, true));
    ASSERT_EQ(msgs.asked().size(), 2u);
    EXPECT_EQ(msgs.asked()[0].text, QString::fromUtf8("Debe seleccionar un modelo de mandato."));
    EXPECT_EQ(w.d.p.foco, "txtCliIni");
    w.d.p.txtCliIni = "1";
    w.d.p.txtCliFin = "999999";
    // A heading is no model.
    w.d.CambiaModelo(2);
    EXPECT_FALSE(w.d.ValidaCampos(5, false));
    EXPECT_EQ(msgs.last().text, QString::fromUtf8("Debe seleccionar un modelo de mandato."));
    // A personal model: "007" gives MandatoPers7, copied from the template.
    msgs.text("007");
    w.d.CreaModeloPersonal();
    EXPECT_EQ(disenados, QStringList{"MandatoPers7.rpt"});
    EXPECT_FALSE(MICrystal::FicheroDefinicion("MandatoPers7.rpt").isEmpty());
    EXPECT_TRUE(w.d.p.modelos.contains("MANDATOPERS7"));
    // The same number again: the question titled "Zerorivu", Yes overwrites.
    msgs.text("7").button(seam::Yes);
    w.d.CreaModeloPersonal();
    EXPECT_EQ(msgs.last().title, "Zerorivu");
    EXPECT_EQ(disenados.size(), 2);
    // The saved model is selected at activation when its file exists.
    Ficini::GrabarValorIni("Formatos", "DocMan", "MANDATOPERS7", Configuracion::ZerorivuIni);
    w.d.SeleccionaUltimoModelo();
    EXPECT_EQ(w.d.NombreModelo(), "MANDATOPERS7");
    EXPECT_TRUE(w.d.p.modificar);
    w.Muestra();
    trafico_prueba::pantallazo(w, "frmDocMandato.png");
    msgs.button(seam::Yes);
    w.d.BorraModeloPersonal();
    EXPECT_TRUE(MICrystal::FicheroDefinicion("MandatoPers7.rpt").isEmpty());
    EXPECT_EQ(w.d.NombreModelo(), QString::fromUtf8("GENÉRICO"));
    w.Muestra();
    w.show();
    w.close();
  }
  EXPECT_EQ(Ficini::LeerValorIni("Formatos", "DocMan", Configuracion::ZerorivuIni), QString::fromUtf8("GENÉRICO"));
  // An advisory company: five fixed lines, the plate off.
  MMain::TipoExpediente = "A";
  mandatos::DocMandato a(20, 1, kDia, 5);
  ASSERT_TRUE(a.Carga());
  EXPECT_EQ(a.p.modelos.size(), 5);
  EXPECT_FALSE(a.p.chkMatricula);
  EXPECT_EQ(a.p.txtExpeIni, "20");
  mandatos::DocMandato::Disena() = [](const QString& informe, QWidget* padre) {
    FrmCRysDes::Abre(informe, QStringLiteral("MANDATO"), padre);
  };
}

// Without the presenter's data: the message, the window closes (an empty
// model saved) and the presenter's window opens modally by name.
TEST(VentanaMandato, WithoutPresenterTheWindowClosesAndThePresenterWindowOpens) {
  Mandatos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  e.principal().execute("DELETE FROM Repres WHERE rep_emp = 7");
  Ficini::GrabarValorIni("Formatos", "DocMan", "MANDATOPERS3", Configuracion::ZerorivuIni);
  std::vector<bool> abiertas;
  auto& r = Duderea::AperturasMenu().Registradas;
  const auto antes = r.value("frmPres");
  r["frmPres"] = [&](const Duderea::Propiedades&, bool modal) { abiertas.push_back(modal); };
  EXPECT_EQ(frmDocMandato::Abre(0, 0, {}, 1), nullptr);
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("Debe cubrir antes los datos del presentador y profesional."));
  EXPECT_EQ(abiertas, std::vector<bool>{true});
  EXPECT_EQ(Ficini::LeerValorIni("Formatos", "DocMan", Configuracion::ZerorivuIni), "");
  if (antes) r["frmPres"] = antes; else r.remove("frmPres");
  // With it, an empty initial date takes today's on entering.
  e.principal().execute("INSERT INTO Repres (rep_emp, Rep_NomProf, Rep_DespachoProf) VALUES (7, 'G', 'D')");
  frmDocMandato w(0, 0, {}, 1);
  w.show();
  w.txtFecIni->setValue({});
  w.txtFecIni->setFocus();
  QApplication::processEvents();
  w.activateWindow();
  QFocusEvent f(QEvent::FocusIn);
  QApplication::sendEvent(w.txtFecIni, &f);
  EXPECT_EQ(w.txtFecIni->Value(), kDia);
  w.close();
}

// A report model over the range prints the grantor's name (pdftotext).
TEST(VentanaMandato, TheGenericReportHoldsTheGrantor) {
  Mandatos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  QString tabla, informe;
  mandatos::DocMandato::Imprime() = [&](const QString& t, const QString& i, bool, QWidget*) {
    tabla = t;
    informe = i;
    return true;
  };
  Produccion w(QString::fromUtf8("Genérico"), 20, 23);
  ASSERT_TRUE(w.d.ImprimeMandato(true));
  EXPECT_EQ(informe, "MandatoGen.rpt");
  const QString pdf = e.raiz.filePath("mandato.pdf");
  ASSERT_TRUE(MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, informe, {}, true, false, {}, {}, {}, {}, pdf,
                                        false));
  QProcess p;
  p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
  for (const char* t : {"PEREZ GIL ANA", "RUIZ PAZ JOSE", "AUTOS NORTE SL", "GESTOR PRO"})
    EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
  // A report missing from the folder: the message, after the table was built.
  Produccion f(QString::fromUtf8("Específico Nuevo 2"), 20, 23);
  informe.clear();
  EXPECT_FALSE(f.d.ImprimeMandato(true));
  EXPECT_TRUE(informe.isEmpty());
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("No existe el modelo de documento de mandato.\nPóngase en contacto con su proveedor"));
  EXPECT_EQ(e.filas(tabla, "Exp_num, NifProf").toStdString(), "20|\n21|\n22|\n23|\n");
  mandatos::DocMandato::Imprime() = [](const QString& t, const QString& i, bool pantalla, QWidget* padre) {
    return MICrystal::ImprimeInforme(t, MMain::ConexionBDEmpresa(), i, pantalla, padre, {}, true);
  };
}

}  // namespace

namespace {

// The FDF of several case files and of each family, against the files
// written by hand in tests/mandates/datos.
TEST(MandatoPdfForms, GoldenFilesOfEachFamily) {
  Mandatos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  struct Caso {
    const char* entrada;
    int de, a;
    bool vend;
    const char* prefijo;
    const char* modelo;
    const char* esperado;
  };
  for (const Caso& c : std::vector<Caso>{
           {"GENERICO_2016", 20, 22, false, "Mandato", "GENERICO_2016", "GENERICO_2016-tres.fdf"},
           {"REA_2016", 20, 22, false, "Mandato", "REA_2016", "REA_2016-tres.fdf"},
           {"Especifico03_2019", 23, 23, false, "Plantilla", "ESPECIFICO03_2019", "ESPECIFICO03_2019-despacho.fdf"},
           {"Esp_Transfer_2017", 20, 21, true, "Plantilla", "ESP_TRANSFER_2017", "ESP_TRANSFER_2017-concesionario.fdf"},
           {"Esp_Transf05_2018", 20, 21, true, "Plantilla", "ESP_TRANSF05_2018",
            "ESP_TRANSF05_2018-concesionario.fdf"}}) {
    Produccion w(c.entrada, c.de, c.a);
    w.d.p.chkVend = c.vend;
    ASSERT_TRUE(w.d.ImprimeMandato(true)) << c.entrada;
    EXPECT_EQ(e.lee(MandatoPdf::Salida(c.prefijo, c.modelo, ".fdf")),
              e.lee(testing_support::sourceDir() + "/tests/mandates/datos/" + c.esperado))
        << c.entrada;
  }
  // Placed under their names: no private file stays beside them.
  EXPECT_EQ(QFileInfo(MandatoPdf::Salida("Mandato", "REA_2016", ".pdf")).dir().entryList({".*.parcial"},
                                                                                          QDir::Files | QDir::Hidden),
            QStringList());
}

// A pair committed by a run stopped before its placement: the next run
// places it and stops there, naming it, without writing over it.
TEST(MandatoPdfForms, AStoppedRunsFormIsNeverReplacedByTheNextRun) {
  Mandatos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  // The run's own placements stop, its form's and data file's (every file
  // the program writes is placed, the settings and each page's copy among them).
  ficheros::PonAntesDeColocar([](const QString& destino) {
    if (destino.contains(QStringLiteral("/tornalw/Mandato")))
      throw ficheros::Error(ficheros::Error::Causa::Sistema, "parado");
  });
  {
    Produccion w("GENERICO_2016", 20, 20);
    EXPECT_FALSE(w.d.ImprimeMandato(true));
  }
  ficheros::PonAntesDeColocar({});
  const QString fdf = MandatoPdf::Salida("Mandato", "GENERICO_2016", ".fdf");
  ASSERT_FALSE(QFile::exists(fdf));
  msgs.clear();
  Produccion w("GENERICO_2016", 20, 21);
  EXPECT_FALSE(w.d.ImprimeMandato(true));
  EXPECT_TRUE(msgs.last().text.contains("MandatoGENERICO_2016.pdf") && msgs.last().text.contains("MandatoGENERICO_2016.fdf") &&
              msgs.last().text.contains(QString::fromUtf8("Imprímalo")))
      << msgs.last().text.toStdString();
  const QByteArray suyo = e.lee(fdf);
  EXPECT_TRUE(suyo.contains("<</T(NumeroExpediente1)/V(20)>>")) << suyo.toStdString();
  EXPECT_FALSE(suyo.contains("NumeroExpediente2"));
  EXPECT_TRUE(e.abiertos.isEmpty());
  EXPECT_EQ(e.bd().query("SELECT COUNT(*) FROM FicSal")->value(0).toInt(), 0);
}

// More rows than a copy number can count are refused before anything is
// written; a merge that cannot write its result stops the run unopened.
TEST(MandatoPdfForms, TooManyRowsAndAFailedMergeWriteNothing) {
  Mandatos e;
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  const QString t = mandatos::TablaMandato();
  e.bd().execute(ModMandato::SentenciaCreacionMandato(t));
  e.bd().execute("INSERT INTO " + t +
                 " (Exp_num) WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 32768) "
                 "SELECT x FROM n");
  EXPECT_FALSE(MandatoPdf::Genera(e.bd(), "GENERICO_2016", t, "Mandato", MandatoPdf::Familia::Generico, kDia));
  EXPECT_TRUE(msgs.last().text.contains("32.767")) << msgs.last().text.toStdString();
  EXPECT_FALSE(QFile::exists(MandatoPdf::Salida("Mandato", "GENERICO_2016", ".fdf")));
  // The merged document's place is taken by a folder: it cannot take its
  // name, nothing is opened and neither file is placed.
  QDir().mkpath(MandatoPdf::Salida("Mandato", "GENERICO_2016", ".pdf"));
  Produccion w("GENERICO_2016", 20, 21);
  EXPECT_FALSE(w.d.ImprimeMandato(true));
  EXPECT_TRUE(e.abiertos.isEmpty());
  EXPECT_TRUE(msgs.last().text.contains("MandatoGENERICO_2016.pdf")) << msgs.last().text.toStdString();
  EXPECT_EQ(msgs.last().style & 16, 16);
  EXPECT_FALSE(QFile::exists(MandatoPdf::Salida("Mandato", "GENERICO_2016", ".fdf")));
}

}  // namespace

// The document queries of the printing window: every code runs on the engine
// against a fixture and gives the columns of docs/traffic-template-fields.md
// in that order; the documents' rules per code.

#include "db/RecordSave.h"
#include "ImpresionPrueba.h"
#include "collections/ImpPlant.h"
#include "traffic/printing/ConsultasGestion.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace {

namespace cg = ConsultasGestion;

struct Fila {
  int codigo;
  int posicion;
  QString nombre, origen;
};

// Every code's columns from the builders, "every column of" a table as the
// creation script gives them.
std::vector<Fila> ListaCampos(db::Connection& c) {
  std::vector<Fila> r;
  for (int codigo : cg::Codigos()) {
    int pos = 0;
    const auto q = cg::De(codigo, 0, 0, "0");
    for (const cg::Campo& f : q->campos) {
      if (!f.nombre.isEmpty()) {
        r.push_back({codigo, pos++, f.nombre, f.expresion});
        continue;
      }
      const QString alias = f.expresion.chopped(2);
      auto rs = c.query("SELECT * FROM " + f.tabla + " WHERE 1 = 0");
      // A record's identity is not a template's field.
      const QString identidad = db::identityColumn(f.tabla);
      for (int i = 0; i < rs->fieldCount(); ++i)
        if (rs->field(i).name.compare(identidad, Qt::CaseInsensitive) != 0 || identidad.isEmpty())
          r.push_back({codigo, pos++, rs->field(i).name, alias + "." + rs->field(i).name});
    }
  }
  return r;
}

QString Documento(const std::vector<Fila>& filas) {
  QString t = QStringLiteral(
      "# Fields of the traffic document templates\n\n"
      "The columns of each document code of the printing window \"Impresión de Documentos\", in the order the\n"
      "merge reads them: a template's marker \"{position,width}\" prints the column at that position (0 the\n"
      "first). Written from the query builders (src/traffic/printing/ConsultasGestion.cpp) by the test\n"
      "ConsultasGestion.TheFieldListIsTheDocument (MORVAN_ESCRIBE_CAMPOS=1 rewrites it); never edit it by hand.\n"
      "Where a name repeats, a template naming it by name gets the first.\n");
  int actual = -1;
  for (const Fila& f : filas) {
    if (f.codigo != actual) {
      actual = f.codigo;
      t += "\n## Code " + QString::number(f.codigo) + "\n\n| Code | Position | Name | Source |\n|---|---|---|---|\n";
    }
    QString origen = f.origen.simplified();
    origen.replace('|', QStringLiteral("\\|"));
    t += QString("| %1 | %2 | %3 | `%4` |\n").arg(f.codigo).arg(f.posicion).arg(f.nombre, origen);
  }
  return t;
}

QString RutaDocumento() { return testing_support::sourceDir() + "/docs/traffic-template-fields.md"; }

struct Resultado {
  std::vector<std::map<QString, QVariant>> filas;
};

// The rows of a code, each column by name (lower case; the first of a
// repeated name).
Resultado Filas(db::Connection& c, int codigo, std::int32_t desde, std::int32_t hasta, const QString& matricula = {}) {
  const auto q = cg::De(codigo, desde, hasta, matricula);
  Resultado r;
  for (auto rs = c.query(q->sql(c), q->valores); !rs->eof(); rs->moveNext()) {
    std::map<QString, QVariant> fila;
    for (int i = 0; i < rs->fieldCount(); ++i) fila.emplace(rs->field(i).name.toLower(), rs->value(i));
    r.filas.push_back(std::move(fila));
  }
  return r;
}

QString t(const std::map<QString, QVariant>& fila, const char* nombre) {
  const auto it = fila.find(QString::fromUtf8(nombre).toLower());
  return it == fila.end() ? QStringLiteral("<no column>") : it->second.toString();
}
QVariant v(const std::map<QString, QVariant>& fila, const char* nombre) {
  const auto it = fila.find(QString::fromUtf8(nombre).toLower());
  return it == fila.end() ? QVariant(QStringLiteral("<no column>")) : it->second;
}
std::vector<int> Numeros(const Resultado& r) {
  std::vector<int> n;
  for (const auto& f : r.filas) n.push_back(v(f, "Exp_num").toInt());
  return n;
}

}  // namespace

// Every code runs on the engine and its columns are those of the document,
// in its order; the document is what the builders give.
TEST(ConsultasGestion, TheFieldListIsTheDocument) {
  impresion_prueba::Impresion e;
  const auto filas = ListaCampos(e.bd());
  const QString doc = Documento(filas);
  if (qEnvironmentVariableIsSet("MORVAN_ESCRIBE_CAMPOS")) {
    QFile f(RutaDocumento());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(doc.toUtf8());
  }
  QFile f(RutaDocumento());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()).compare(doc, Qt::CaseInsensitive), 0)
      << "docs/traffic-template-fields.md is not what the builders give";
  for (int codigo : cg::Codigos()) {
    const auto q = cg::De(codigo, 0, 99, "0");
    db::RecordsetPtr rs;
    try {
      rs = e.bd().query(q->sql(e.bd()), q->valores);
    } catch (const db::Error& err) {
      ADD_FAILURE() << "code " << codigo << ": " << err.description().toStdString() << "\n" << q->sql(e.bd()).toStdString();
      continue;
    }
    QStringList esperadas, dadas;
    for (const Fila& f : filas)
      if (f.codigo == codigo) esperadas << f.nombre.toLower();
    for (int i = 0; i < rs->fieldCount(); ++i) dadas << rs->field(i).name.toLower();
    EXPECT_EQ(dadas, esperadas) << "code " << codigo;
  }
  // Codes without a query.
  for (int codigo : {6, 9, 24, -1}) EXPECT_FALSE(cg::De(codigo, 0, 0, {}).has_value()) << codigo;
}

// Code 0: Total and Cau_Exe for the four exempt / not subject pairs; code 17
// the same, with the tax computed from base and rate.
TEST(ConsultasGestion, TransferTaxTotalsAndTheirCaution) {
  impresion_prueba::Impresion e;
  const struct {
    int exp;
    const char *total, *cau, *exento, *nsujeto;
  } casos[] = {{1, "EXENTO", "EXENTO", "X", " "},
               {2, "237.5", " ", " ", " "},
               {3, "50.75", "CAUCIONAL", " ", "X"},
               {4, "80.5", "CAUCIONAL", "X", "X"}};
  const auto r0 = Filas(e.bd(), 0, 1, 4);
  ASSERT_EQ(Numeros(r0), (std::vector<int>{1, 2, 3, 4}));  // left joins: seller "0", client without register
  const auto r17 = Filas(e.bd(), 17, 1, 4);
  for (const auto& c : casos) {
    const auto& f = r0.filas[c.exp - 1];
    EXPECT_EQ(t(f, "Total"), c.total) << c.exp;
    EXPECT_EQ(t(f, "Cau_Exe"), c.cau) << c.exp;
    EXPECT_EQ(t(f, "Exento"), c.exento) << c.exp;
    EXPECT_EQ(t(f, "NSujeto"), c.nsujeto) << c.exp;
  }
  EXPECT_EQ(t(r0.filas[0], "AñoHoy").toInt(), QDate::currentDate().year());
  EXPECT_EQ(t(r0.filas[0], "Gasolina"), "X");
  EXPECT_EQ(t(r0.filas[0], "Diesel"), " ");
  EXPECT_EQ(t(r0.filas[0], "Cli_Pob"), "OURENSE");
  EXPECT_EQ(t(r0.filas[1], "Cli_Pob"), "");  // client 22 has no register row
  EXPECT_EQ(t(r0.filas[0], "NombreVen").simplified(), "VENDEDOR CUARENTA EVA");
  EXPECT_EQ(t(r0.filas[0], "Dia"), "1");
  // Code 17: every person inner but the representative and the
  // buyer-seller; 4 has a vehicle of no known type.
  ASSERT_EQ(Numeros(r17), (std::vector<int>{1}));
  EXPECT_EQ(t(r17.filas[0], "Total"), "EXENTO");
  EXPECT_NEAR(v(r17.filas[0], "CTrib").toDouble(), 200.02, 1e-9);
  EXPECT_EQ(t(r17.filas[0], "Dir_Nif"), "20000000C");  // the client's register row comes first
  EXPECT_EQ(t(r17.filas[0], "NifCVta"), "41000000F");
  // One case file when start equals end.
  EXPECT_EQ(Numeros(Filas(e.bd(), 0, 3, 3)), (std::vector<int>{3}));
}

// Codes 1, 2, 3 and 12: which persons each needs, the seller "0", the
// buyer-seller's own address names.
TEST(ConsultasGestion, TransferPersonsAndTheirJoins) {
  impresion_prueba::Impresion e;
  const auto r1 = Filas(e.bd(), 1, 1, 4);
  ASSERT_EQ(Numeros(r1), (std::vector<int>{1, 3, 4}));  // the client's register row inner
  EXPECT_EQ(t(r1.filas[0], "NifTans"), "40000000E");
  for (const char* c : {"NifTans", "Ape1Tans", "Ape2Tans", "NomTans"}) EXPECT_EQ(t(r1.filas[1], c), " ") << c;
  EXPECT_EQ(t(r1.filas[0], "Venta"), "X");
  EXPECT_EQ(t(r1.filas[1], "Herencia"), "X");
  EXPECT_EQ(t(r1.filas[0], "Particular"), "X");
  EXPECT_EQ(t(r1.filas[0], "NomRep"), "REPRESENTANTE");
  EXPECT_EQ(t(r1.filas[0], "DomVeh"), "RUA NOVA");
  // Code 2: no client join, the seller inner.
  const auto r2 = Filas(e.bd(), 2, 1, 4);
  ASSERT_EQ(Numeros(r2), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(t(r2.filas[0], "Adquirente"), "X");
  EXPECT_EQ(t(r2.filas[1], "CompVta"), "X");
  EXPECT_EQ(t(r2.filas[0], "NomyApeCli"), "EVA VENDEDOR CUARENTA");
  EXPECT_EQ(t(r2.filas[0], "APE1CVta"), "MEDIADOR");
  // Code 3: one without a buyer-seller is kept, its columns empty; the
  // seller's address keeps its names.
  auto r3 = Filas(e.bd(), 3, 1, 4);
  std::sort(r3.filas.begin(), r3.filas.end(),
            [](const auto& a, const auto& b) { return v(a, "Exp_num").toInt() < v(b, "Exp_num").toInt(); });
  ASSERT_EQ(Numeros(r3), (std::vector<int>{1, 4}));
  EXPECT_EQ(t(r3.filas[0], "NifCV"), "41000000F");
  EXPECT_EQ(t(r3.filas[0], "DomCV"), "CALLE CUARENTAYUNO");
  EXPECT_EQ(t(r3.filas[0], "Dir_dom"), "CALLE CUARENTA");
  for (const char* c : {"NifCV", "NomCV", "PuebloCV", "DomCV"}) EXPECT_EQ(t(r3.filas[1], c), "") << c;
  EXPECT_EQ(t(r3.filas[0], "Cli_Nom").simplified(), "CLIENTE VEINTE CARLOS");
  // Code 12: the vehicle type left-joined.
  const auto r12 = Filas(e.bd(), 12, 1, 4);
  ASSERT_EQ(Numeros(r12), (std::vector<int>{1, 4}));
  EXPECT_EQ(t(r12.filas[0], "Tipo"), "TURISMO");
  EXPECT_EQ(t(r12.filas[1], "Tipo"), "");
  EXPECT_EQ(t(r12.filas[0], "Combustible"), "GASOLINA");
  EXPECT_EQ(t(r12.filas[1], "Combustible"), "DIESEL");
  EXPECT_EQ(t(r12.filas[0], "MaqNueva"), "X");
}

// Code 7: exempt, large family, deduction above the quota; blanks in number
// columns are NULL.
TEST(ConsultasGestion, RegistrationTaxForm) {
  impresion_prueba::Impresion e;
  const auto r = Filas(e.bd(), 7, 11, 13);
  ASSERT_EQ(Numeros(r), (std::vector<int>{11, 12, 13}));
  const auto &exento = r.filas[0], &familia = r.filas[1], &deduccion = r.filas[2];
  EXPECT_EQ(t(exento, "Cuota"), "EXENTO");
  EXPECT_EQ(v(exento, "CIngresar").toDouble(), 0.0);
  EXPECT_EQ(t(exento, "Exento"), "X");
  for (const char* c : {"BImpo", "Tipo", "Importe", "BIRec"}) EXPECT_TRUE(v(exento, c).isNull()) << c;
  // 10000,10 x 0,5 x 4,75 / 100 = 237,502375; less 100 deducted.
  EXPECT_EQ(t(familia, "Cuota"), "237.5");
  EXPECT_NEAR(v(familia, "CIngresar").toDouble(), 137.5, 1e-9);
  EXPECT_NEAR(v(familia, "Importe").toDouble(), 137.5, 1e-9);  // paid by debit
  EXPECT_EQ(t(familia, "FamNum"), "X");
  EXPECT_NEAR(v(familia, "BIRec").toDouble(), 5000.05, 1e-9);
  EXPECT_EQ(t(familia, "Adeudo"), "X");
  EXPECT_EQ(t(familia, "MTUsado"), "X");
  // 1000,50 x 4 / 100 = 40,02 with 1000 deducted: nothing to pay.
  EXPECT_EQ(t(deduccion, "Cuota"), "40.02");
  EXPECT_EQ(v(deduccion, "CIngresar").toDouble(), 0.0);
  EXPECT_TRUE(v(deduccion, "Importe").isNull());
  EXPECT_TRUE(v(deduccion, "BIRec").isNull());
  EXPECT_EQ(t(deduccion, "FamNum"), " ");
  EXPECT_NEAR(v(deduccion, "BImpo").toDouble(), 1000.5, 1e-9);
  EXPECT_EQ(t(deduccion, "MTNuevo"), "X");
  EXPECT_EQ(t(deduccion, "MTEUE"), "X");
  EXPECT_EQ(t(familia, "NomRep"), "");
  EXPECT_EQ(t(exento, "NomRep"), "REPRESENTANTE");
  EXPECT_EQ(t(exento, "SigRep"), "");  // the representative has no register row
  // Merged, the amount keeps its cents although the first case file pays 0.
  const auto q = cg::De(7, 11, 13, {});
  auto rs = e.bd().query(q->sql(e.bd()), q->valores);
  ASSERT_FALSE(rs->eof());
  int columna = 0;
  while (columna < rs->fieldCount() && rs->field(columna).name.compare("CIngresar", Qt::CaseInsensitive) != 0) ++columna;
  ASSERT_LT(columna, rs->fieldCount());
  const QString marcador = QString::number(columna) + ",12";
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla(marcador, *rs, 0).trimmed(), "");  // an amount of 0 is blank
  rs->moveNext();
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla(marcador, *rs, 0).trimmed(), "137,5");
}

// Code 8 quarters and load; codes 5, 13 and 18 the whole-number texts of the
// vehicle, which never fail the query.
TEST(ConsultasGestion, MunicipalTaxAndWholeNumberTexts) {
  impresion_prueba::Impresion e;
  const auto r8 = Filas(e.bd(), 8, 11, 13);
  ASSERT_EQ(Numeros(r8), (std::vector<int>{11, 12, 13}));
  const struct {
    const char* trimestres;
    double anual, ingresar;
  } casos[] = {{"Uno", 42, 10.5}, {"Dos", 40, 20}, {"Uno", 49, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t(r8.filas[i], "Trimestres"), casos[i].trimestres) << i;
    EXPECT_NEAR(v(r8.filas[i], "TarAnual").toDouble(), casos[i].anual, 1e-4) << i;
    EXPECT_NEAR(v(r8.filas[i], "AIngresar").toDouble(), casos[i].ingresar, 1e-9) << i;
    EXPECT_EQ(v(r8.filas[i], "Carga").toInt(), 500) << i;
  }
  const auto r5 = Filas(e.bd(), 5, 11, 13);
  ASSERT_EQ(r5.filas.size(), 3u);
  EXPECT_EQ(v(r5.filas[0], "Tara").toInt(), 1200);
  EXPECT_EQ(v(r5.filas[0], "PMA").toInt(), 1700);
  EXPECT_EQ(t(r5.filas[0], "ProcEEE"), "X");
  EXPECT_EQ(t(r5.filas[1], "Publico"), "X");
  EXPECT_EQ(t(r5.filas[0], "Carburante"), "GASOLINA");
  EXPECT_EQ(t(r5.filas[0], "Tipo"), "TURISMO");
  // "1,5" is not a whole number: 0, and the query still runs.
  const auto r13 = Filas(e.bd(), 13, 11, 13);
  ASSERT_EQ(r13.filas.size(), 3u);
  EXPECT_EQ(v(r13.filas[0], "Carga").toInt(), 0);
  EXPECT_EQ(t(r13.filas[2], "Otros"), "X");
  EXPECT_EQ(t(r13.filas[0], "Mes"), "1");
  e.bd().execute("UPDATE Referen SET Ref_Tar = '12A0', Ref_pma = NULL WHERE Ref_cod = '1234BCD'");
  const auto r8b = Filas(e.bd(), 8, 12, 12);
  ASSERT_EQ(r8b.filas.size(), 1u);
  EXPECT_EQ(v(r8b.filas[0], "Carga").toInt(), 0);
  const auto r18 = Filas(e.bd(), 18, 11, 13);
  ASSERT_EQ(r18.filas.size(), 3u);
  EXPECT_EQ(v(r18.filas[0], "Tara").toInt(), 0);
  EXPECT_EQ(t(r18.filas[0], "Dir_Nif"), "20000000C");  // the client's register first
}

// Codes 10, 11, 19: the kind of duplicate, its motives and documents.
TEST(ConsultasGestion, DuplicatesAndExtensions) {
  impresion_prueba::Impresion e;
  const auto r10 = Filas(e.bd(), 10, 21, 22);
  ASSERT_EQ(Numeros(r10), (std::vector<int>{21, 22}));
  const auto &permiso = r10.filas[0], &circulacion = r10.filas[1];
  EXPECT_EQ(t(permiso, "PCond"), "X");
  for (const char* c : {"Matricula", "SigVeh", "DomVeh", "NumVeh", "PobVeh", "ProVeh", "CPVeh"})
    EXPECT_EQ(t(permiso, c), " ") << c;
  EXPECT_TRUE(v(permiso, "FMatri").isNull());
  EXPECT_EQ(t(circulacion, "PCirc"), "X");
  EXPECT_EQ(t(circulacion, "Matricula"), "1234BCD");
  EXPECT_EQ(t(circulacion, "DomVeh"), "RUA NOVA");
  EXPECT_EQ(v(circulacion, "FMatri").toDate(), QDate(2015, 4, 2));
  EXPECT_EQ(t(permiso, "Deterioro"), "X");
  EXPECT_EQ(t(permiso, "DocDNI"), "X");
  EXPECT_EQ(t(permiso, "DocOtros1"), "X");
  EXPECT_EQ(t(permiso, "DocOtros2"), " ");
  EXPECT_EQ(t(circulacion, "DocOtros2"), " ");  // NULL
  EXPECT_EQ(t(permiso, "Domicilio"), "CALLE VEINTE");
  const auto r11 = Filas(e.bd(), 11, 0, 99);
  ASSERT_EQ(Numeros(r11), (std::vector<int>{23}));
  EXPECT_EQ(t(r11.filas[0], "LgNac"), "");
  EXPECT_EQ(t(r11.filas[0], "DocDNI"), "X");
  const auto r19 = Filas(e.bd(), 19, 0, 99);
  EXPECT_EQ(Numeros(r19), (std::vector<int>{21, 22}));
}

// Codes 4, 20, 23: the de-registration marks; the sale contract only for a
// temporary one of motive 3, its month in Spanish.
TEST(ConsultasGestion, DeRegistrations) {
  impresion_prueba::Impresion e;
  auto r4 = Filas(e.bd(), 4, 31, 31);
  ASSERT_EQ(r4.filas.size(), 1u);
  const auto& f = r4.filas[0];
  EXPECT_EQ(t(f, "BajaDef"), "X");
  EXPECT_EQ(t(f, "Renovacion_3"), "X");
  EXPECT_EQ(t(f, "Desguace_0"), " ");
  for (const char* c : {"BajaTemp", "Sustracion_0", "Ausencia_1", "BTmpOCausa_2"}) EXPECT_EQ(t(f, c), " ") << c;
  EXPECT_EQ(t(f, "PerCirc"), "X");
  EXPECT_EQ(t(f, "Cli_Tel"), "<no column>");
  EXPECT_EQ(t(f, "Cli_Dom"), "CALLE VEINTE");
  const auto r33 = Filas(e.bd(), 4, 33, 33);
  EXPECT_EQ(t(r33.filas.at(0), "Ausencia_1"), "X");
  EXPECT_EQ(t(r33.filas.at(0), "Renovacion_3"), " ");
  EXPECT_EQ(Numeros(Filas(e.bd(), 20, 0, 99)), (std::vector<int>{31, 32, 33}));
  const auto r23 = Filas(e.bd(), 23, 0, 99);
  ASSERT_EQ(Numeros(r23), (std::vector<int>{32}));
  EXPECT_EQ(t(r23.filas[0], "Mes"), "Marzo");
  EXPECT_EQ(t(r23.filas[0], "Dia"), "15");
  EXPECT_EQ(t(r23.filas[0], "Año"), "2021");
  EXPECT_EQ(t(r23.filas[0], "NomAdq").simplified(), "ADQUIRENTE CUARENTAYDOS GEMA");
  EXPECT_EQ(t(r23.filas[0], "NomVen").simplified(), "CLIENTE VEINTE CARLOS");
}

// Codes 14, 15, 16, 21, 22: client codes and a bound plate.
TEST(ConsultasGestion, ClientAndVehicleLists) {
  impresion_prueba::Impresion e;
  auto codigos = [](const Resultado& r, const char* col) {
    QStringList l;
    for (const auto& f : r.filas) l << t(f, col);
    return l;
  };
  const auto r14 = Filas(e.bd(), 14, 20, 22);
  EXPECT_EQ(codigos(r14, "Cli_cod"), QStringList({"20", "21", "22"}));  // 22 without a register row
  EXPECT_EQ(t(r14.filas[0], "Notas"), "NOTA DEL VEINTE");
  EXPECT_EQ(t(r14.filas[0], "Dir_NifRep"), "11111111H");
  EXPECT_TRUE(Filas(e.bd(), 14, 22, 20).filas.empty());
  // Code 15: every vehicle of a known type, or the one plate (quote and all).
  auto r15 = codigos(Filas(e.bd(), 15, 0, 0, ""), "Ref_cod");
  r15.sort();
  EXPECT_EQ(r15, QStringList({"1234BCD", "O'BRIEN1"}));
  EXPECT_EQ(codigos(Filas(e.bd(), 15, 0, 0, "O'BRIEN1"), "Ref_cod"), QStringList({"O'BRIEN1"}));
  EXPECT_EQ(codigos(Filas(e.bd(), 15, 0, 0, "1234BCD' OR '1'='1"), "Ref_cod"), QStringList());
  const auto uno = Filas(e.bd(), 15, 0, 0, "1234BCD");
  EXPECT_EQ(t(uno.filas.at(0), "VTar_VAño"), "");
  EXPECT_EQ(t(uno.filas.at(0), "VTar_VMes"), "6");
  EXPECT_EQ(v(uno.filas.at(0), "FMat").toDate(), QDate(2015, 4, 2));
  // Code 16: every case file, a client's, a plate's.
  EXPECT_EQ(Filas(e.bd(), 16, 0, 0, "").filas.size(), 13u);
  EXPECT_EQ(Filas(e.bd(), 16, 21, 0, "").filas.size(), 1u);
  EXPECT_EQ(Filas(e.bd(), 16, 0, 0, "5678FGH").filas.size(), 1u);
  EXPECT_EQ(Filas(e.bd(), 16, 20, 0, "5678FGH").filas.size(), 1u);
  EXPECT_EQ(Filas(e.bd(), 16, 21, 0, "5678FGH").filas.size(), 0u);
  // Code 21: the same code twice, one row; a client without a register row, none.
  const auto r21 = Filas(e.bd(), 21, 20, 20);
  ASSERT_EQ(r21.filas.size(), 1u);
  EXPECT_EQ(t(r21.filas[0], "NomCli1"), "CARLOS");
  EXPECT_EQ(t(r21.filas[0], "NomCli2"), "CARLOS");
  EXPECT_EQ(Filas(e.bd(), 21, 20, 21).filas.size(), 1u);
  EXPECT_TRUE(Filas(e.bd(), 21, 20, 22).filas.empty());
  // Code 22: a vehicle of no known type gives no row.
  EXPECT_EQ(Filas(e.bd(), 22, 1, 4).filas.size(), 3u);
}

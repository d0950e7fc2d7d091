// Forms 06 and 05 against their position tables: each expected record is
// laid out field by field at the positions of the form, independently of the
// order the builders append them in, and compared byte for byte.

#include "ini/Ansi.h"
#include "taxforms/Mod06.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

using Mod06::Caso;
using Mod06::Disposicion;
using Mod06::Fila;

QVariant dia(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// A body of 1500 blanks written at 1-based positions, as the tables give them.
struct Cuerpo {
  QString s = QString(1500, ' ');
  Cuerpo& pon(int desde, int hasta, const QString& t) {
    EXPECT_EQ(t.size(), hasta - desde + 1) << "field " << desde << "-" << hasta;
    s.replace(desde - 1, t.size(), t);
    return *this;
  }
};

Caso caso(bool usado, const Fila& mat = {}) {
  Caso c;
  c.sel = {4711, "1234BCD", 5, "N"};
  c.cliente = {{"cli_nif", "12345678Z"}, {"cli_nom", "garcia  lopez juan"}, {"cli_repnif", ""}, {"cli_ndirrep", 0}};
  c.vehiculo = {{"ref_mar", "seat"},         {"ref_modtipo", "ibiza style"}, {"ref_bas", "VSSZZZ6JZ9R000001"},
                {"ref_clasif", "110"},       {"ref_cladirec", "ab"},         {"ref_co2", 120},
                {"ref_epigrafe", "01"},      {"ref_kilom", 15},              {"ref_nseritv", "AB1234567"},
                {"ref_claitv", "t"},         {"ref_com", "1"},               {"ref_cilin", 1598.6},
                {"ref_citv", "E1234567"},    {"ref_obser", "03"},            {"ref_cil", 1598},
                {"ref_fcom", usado ? dia(2019, 3, 3) : QVariant()},          {"ref_mat", dia(2021, 2, 15)}};
  c.matriculacion = {{"mat_vnuevo", "N"}, {"mat_clavef", "E1"}, {"mat_cimp", "S"}, {"mat_nrc", "NRC0000000000000000001"}};
  for (auto it = mat.begin(); it != mat.end(); ++it) c.matriculacion.insert(it.key(), it.value());
  return c;
}

// The fields every form 06 layout shares.
Cuerpo comun06(bool usado, const QString& modelo, const QString& decl) {
  Cuerpo b;
  b.pon(1, 3, modelo).pon(4, 4, decl).pon(14, 17, "2021").pon(22, 23, "0A").pon(24, 24, "V");
  b.pon(25, 33, "12345678Z").pon(34, 73, QString("GARCIA LOPEZ JUAN").leftJustified(40));
  b.pon(353, 353, usado ? "2" : "1").pon(354, 354, "N");
  if (usado) b.pon(356, 363, "03032019");
  b.pon(364, 403, QString("SEAT").leftJustified(40)).pon(404, 483, QString("IBIZA STYLE").leftJustified(80));
  b.pon(484, 505, QString("VSSZZZ6JZ9R000001").leftJustified(22)).pon(506, 509, "0110").pon(510, 511, "AB");
  b.pon(520, 524, "00120").pon(527, 532, "000015").pon(533, 544, "AB1234567   ").pon(545, 545, "T");
  b.pon(546, 546, "1").pon(547, 551, "01598").pon(694, 698, "00000").pon(841, 854, QString(14, '0'));
  b.pon(1226, 1255, QString("4711 1234BCD").leftJustified(30)).pon(1256, 1259, "E1  ");
  b.pon(1474, 1475, "03");
  return b;
}

QString cents(long long c, int ancho = 13) { return QString::number(c).rightJustified(ancho, '0'); }

struct Importes {
  long long base, reducida, tipo, cuota, deduccion, neta, deducir, ingresar;
};
void importes(Cuerpo& b, const Importes& i) {
  b.pon(1087, 1099, cents(i.base)).pon(1100, 1112, cents(i.reducida)).pon(1113, 1117, cents(i.tipo, 5));
  b.pon(1118, 1130, cents(i.cuota)).pon(1131, 1143, cents(i.deduccion)).pon(1144, 1156, cents(i.neta));
  b.pon(1157, 1169, cents(i.deducir)).pon(1170, 1182, cents(i.ingresar));
}

struct Caso06 {
  const char* nombre;
  QDate hoy;
  QString tipo;
  bool usado;
  Fila mat;
  double deducir;
  bool vendedor;
  QString modelo, decl;
  Importes imp;
};

TEST(RegistroModelo06, EachLayoutKindAndTaxCaseByteForByte) {
  const Fila normal{{"mat_bimpo", 15000.005}, {"mat_gravamen", 4.75}, {"mat_deduc", 100.25}};
  const Fila numerosa{{"mat_bimpo", 20000.00}, {"mat_gravamen", 4.75}, {"mat_fnum", 1}, {"mat_vehimp", 1}};
  const Fila exento{{"mat_bimpo", 20000.00}, {"mat_gravamen", 4.75}, {"mat_exento", 1}};
  const Fila noSujeto{{"mat_bimpo", 20000.00}, {"mat_gravamen", 4.75}, {"mat_nsujeto", 1}};
  const std::vector<Caso06> casos = {
      // 15000.005 rounds to 15000.01; 4.75 % of it is 712.500475 -> 712.50.
      {"2015 P new", {2015, 8, 5}, "P", false, normal, 0, false, "006", "I",
       {1500001, 0, 475, 71250, 10025, 61225, 0, 61225}},
      {"2015 B used, large family, seller", {2015, 8, 5}, "B", true, numerosa, 0, true, "V06", "I",
       {2000000, 1000000, 475, 47500, 0, 47500, 0, 47500}},
      {"10 Apr 2012 P exempt", {2012, 4, 10}, "P", false, exento, 0, false, "V06", "N",
       {2000000, 0, 475, 95000, 0, 0, 0, 0}},
      {"10 Apr 2012 B used, large family", {2012, 4, 10}, "B", true, numerosa, 0, false, "V06", "I",
       {2000000, 1000000, 475, 47500, 0, 47500, 0, 47500}},
      {"4 Aug 2015 P not subject", {2015, 8, 4}, "P", true, noSujeto, 0, false, "V06", "N",
       {2000000, 0, 475, 0, 0, 0, 0, 0}},
      {"2015 P deduction above tax", {2021, 3, 5}, "P", false, normal, 1000.50, false, "006", "N",
       {1500001, 0, 475, 71250, 10025, 61225, 100050, 0}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nombre);
    Caso c = caso(k.usado, k.mat);
    if (k.vendedor) c.vendedor = Fila{{"dir_nif", "X1234567L"}, {"dir_nom", "AUTOS  NORTE SL"}};
    const Disposicion d = Mod06::DisposicionDel(k.hoy);
    const QString r = Mod06::ComponeRegistro06(c, d, k.tipo, "JUST1", k.deducir, "2021");
    Cuerpo b = comun06(k.usado, k.modelo, k.decl);
    b.pon(512, 519, QString(8, ' ')).pon(525, 526, "01").pon(855, 863, "E1234567 ");
    importes(b, k.imp);
    b.pon(1183, 1195, QString("JUST1").leftJustified(13)).pon(1332, 1332, "S");
    if (k.vendedor) b.pon(1341, 1349, "X1234567L").pon(1350, 1389, QString("AUTOS NORTE SL").leftJustified(40));
    if (k.tipo == "P") b.pon(1478, 1499, "NRC0000000000000000001");
    const QString abre = k.tipo == "B" ? "<TV0601>" : "<T00601>";
    const QString cierra = k.tipo == "B" ? "</TV0601>" : "</T00601>";
    EXPECT_EQ(r.size(), 1517);
    EXPECT_EQ(r, abre + b.s + cierra);
  }
}

TEST(RegistroModelo06, BeforeTenthOfAprilTwentyTwelveNoTagsRepresentativeAndZeroAmounts) {
  for (const QString tipo : {"P", "B"}) {
    SCOPED_TRACE(tipo.toStdString());
    Caso c = caso(true, {{"mat_bimpo", 20000.0}, {"mat_gravamen", 4.75}, {"mat_vehimp", 1}});
    c.representante = Fila{{"dir_nif", "87654321X"}, {"dir_nom", "perez gil ana"}};
    // mat_vehimp 1 but the seller is not in the register: 49 blanks.
    const QString r = Mod06::ComponeRegistro06(c, Mod06::DisposicionDel({2012, 4, 9}), tipo, "JUST1", 5.0, "2021");
    Cuerpo b = comun06(true, tipo == "B" ? "V06" : "006", " ");
    b.pon(189, 197, "87654321X").pon(198, 237, QString("PEREZ GIL ANA").leftJustified(40));
    b.pon(512, 519, "E1234567").pon(1087, 1182, QString(96, '0'));
    if (tipo == "P") b.pon(1478, 1499, "NRC0000000000000000001");
    EXPECT_EQ(r.size(), 1500);
    EXPECT_EQ(r, b.s);
  }
}

TEST(RegistroModelo06, ALongNameIsCutAsStoredAndATooWideNumberStops) {
  Caso c = caso(false);
  c.cliente["cli_nom"] = QString("abcdefghij").repeated(4) + "klmno";
  const QString r = Mod06::ComponeRegistro06(c, Disposicion::De2015, "P", "", 0, "2021");
  EXPECT_EQ(r.mid(8 + 33, 40), QString("abcdefghij").repeated(4));
  // A character outside the code page's plane is one "?" and one byte.
  c.cliente["cli_nom"] = QString::fromUtf8("PEÑA 😀 SL");
  const QByteArray b = ansi::encode(Mod06::ComponeRegistro06(c, Disposicion::De2015, "P", "", 0, "2021"));
  EXPECT_EQ(b.size(), ansi::encode(r).size());
  EXPECT_EQ(b.mid(8 + 33, 40), QByteArray("PE\xD1" "A ? SL").leftJustified(40, ' '));
  EXPECT_EQ(b.mid(8 + 73), ansi::encode(r).mid(8 + 73));
  c.vehiculo["ref_kilom"] = 1234567;  // 7 digits in a field of 6
  EXPECT_ANY_THROW(Mod06::ComponeRegistro06(c, Disposicion::De2015, "P", "", 0, "2021"));
}

struct Caso05 {
  const char* nombre;
  QVariant fcom, fmat;
  QString fecha;
  bool vendedor;
  QVariant com, obser;
  QString combustible, observacion;
};

TEST(RegistroModelo05, DatesSellerFuelAndObservationByteForByte) {
  const std::vector<Caso05> casos = {
      {"used, seller", dia(2019, 3, 3), dia(2021, 2, 15), "03032019", true, "0", "03", "2", "0300"},
      {"new: registration date", QVariant(), dia(2021, 2, 15), "15022021", false, "4", "01", "3", "0100"},
      {"no date: zero date", QVariant(), QVariant(), "30121899", false, "", "", "2", "0000"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nombre);
    Caso c = caso(k.fcom.isValid());
    c.vehiculo["ref_fcom"] = k.fcom;
    c.vehiculo["ref_mat"] = k.fmat;
    c.vehiculo["ref_com"] = k.com;
    c.vehiculo["ref_obser"] = k.obser;
    if (k.vendedor) c.vendedor = Fila{{"dir_nif", "1234567L"}, {"dir_nom", "autos norte sl"}};
    const QString r = Mod06::ComponeRegistro05(c, "2021");
    Cuerpo b;
    b.pon(1, 4, "005 ").pon(14, 17, "2021").pon(22, 23, "0A").pon(24, 24, "V");
    b.pon(25, 33, "12345678Z").pon(34, 73, QString("GARCIA LOPEZ JUAN").leftJustified(40));
    b.pon(353, 353, k.fcom.isValid() ? "2" : "1").pon(354, 354, "N").pon(356, 363, k.fecha);
    b.pon(364, 403, QString("SEAT").leftJustified(40)).pon(404, 483, QString("IBIZA STYLE").leftJustified(80));
    b.pon(484, 505, QString("VSSZZZ6JZ9R000001").leftJustified(22)).pon(506, 509, "110 ").pon(510, 511, "AB");
    b.pon(520, 524, "120  ").pon(527, 532, "000015").pon(533, 544, "AB1234567   ").pon(545, 545, "T");
    b.pon(546, 546, k.combustible).pon(547, 551, "01598").pon(855, 863, "E1234567 ").pon(1256, 1259, "E1  ");
    if (k.vendedor) b.pon(1341, 1349, "1234567L ").pon(1350, 1389, QString("AUTOS NORTE SL").leftJustified(40));
    b.pon(1474, 1477, k.observacion);
    EXPECT_EQ(r.size(), 1517);
    EXPECT_EQ(r, "<T00501>" + b.s + "</T00501>");
  }
}

TEST(FicheroModelo06, NamesTheListHeaderAndTheLayoutDates) {
  Caso c = caso(false);
  c.cliente["cli_nom"] = " GARCIA LOPEZ/JUAN ";
  EXPECT_EQ(Mod06::NombreFichero("06", "P", c), "06P_NUEVO_12345678Z__GARCIA_LOPEZ_JUAN_.txt");
  c.vehiculo["ref_fcom"] = dia(2019, 3, 3);
  c.cliente["cli_nom"] = "A\\B:C";
  EXPECT_EQ(Mod06::NombreFichero("05", "P", c), "05_USADO_12345678Z_A_B_C.txt");
  const QString r = QString(70, '-');
  EXPECT_EQ(Mod06::CabeceraLista(QDateTime(QDate(2021, 3, 5), QTime(9, 7, 30))),
            "\r\n\r\n\r\n" + r + "\r\n          LISTADO DE FICHEROS GENERADOS. 05/03/2021  09:07\r\n" + r + "\r\n\r\n");
  EXPECT_EQ(Mod06::DisposicionDel({2012, 4, 9}), Disposicion::Antigua);
  EXPECT_EQ(Mod06::DisposicionDel({2012, 4, 10}), Disposicion::De2012);
  EXPECT_EQ(Mod06::DisposicionDel({2015, 8, 4}), Disposicion::De2012);
  EXPECT_EQ(Mod06::DisposicionDel({2015, 8, 5}), Disposicion::De2015);
}

}  // namespace

// The fixed-width fields of the exchange files.
#include "accounting/exchange/ModTraspaso.h"
#include "accounting/exchange/frmExpFacContaLogica.h"
#include "db/Database.h"
#include "foundation/TorRCom.h"
#include "ini/Ansi.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

TEST(FormateaCampo, NumbersTextsAndDates) {
  const struct {
    QVariant valor;
    int ancho, tipo;
    bool decimales;
    const char* esperado;
  } casos[] = {
      {3.456, 6, 0, true, "  3.46"},       {1234567.891, 6, 0, true, "567.89"}, {-0.5, 6, 0, true, " -0.50"},
      {12.999, 6, 0, true, " 13.00"},      {7.9, 6, 0, false, "     7"},       {-3, 6, 0, false, "     3"},
      {0.005, 5, 0, true, " 0.01"},        {-0.004, 5, 0, true, " 0.00"},      {2.675, 8, 0, true, "    2.68"},
      {QVariant(), 5, 0, true, " 0.00"},   {121, 16, 0, true, "          121.00"},
      {"ABCDE", 3, 1, false, "ABC"},       {"A", 3, 1, false, "A  "},          {QVariant(), 3, 1, false, "   "},
      {QDate(2021, 3, 5), 3, 2, false, "20210305"}, {QDateTime(QDate(1999, 12, 31), QTime(23, 5)), 8, 2, false, "19991231"},
      {QDate(999, 1, 2), 8, 2, false, "18991230"}, {QVariant(), 8, 2, false, "18991230"}, {"x", 3, 7, false, ""},
      {1234567, 6, 0, false, "234567"},    {-0.9, 3, 0, false, "  0"},        {1e16, 6, 0, false, "000000"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ModTraspaso::FormateaCampo(c.valor, c.ancho, c.tipo, c.decimales), QString::fromUtf8(c.esperado))
        << c.valor.toString().toStdString() << " " << c.tipo;
}

TEST(FormateaCampo, DecimalPointWhateverTheLocale) {
  const QLocale antes;
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  EXPECT_EQ(ModTraspaso::FormateaCampo(1234.5, 10, 0, true), "   1234.50");
  QLocale::setDefault(antes);
}

TEST(FormateaCampo, NoDateWithDateKindThrows) {
  EXPECT_THROW(ModTraspaso::FormateaCampo("no es fecha", 8, 2, false), TorRCom::Error);
}

TEST(FormateaCampo, SurchargeAndVatAccountOfARate) {
  const std::pair<double, double> recargos[] = {{21, 5.2}, {18, 4}, {16, 4}, {10, 1.4}, {8, 1},
                                                {7, 1},    {4, 0.5}, {0, 0}, {13.5, 0}, {3, 0}};
  for (const auto& [tipo, recargo] : recargos) EXPECT_DOUBLE_EQ(ModTraspaso::RecargoDeTipo(tipo), recargo) << tipo;
  const struct {
    const char* raiz;
    double tipo;
    const char* cuenta;
  } cuentas[] = {{"4770000?", 21, "47700021"}, {"4770000?", 0, "47700000"}, {"4770000?", 13.5, "47700135"},
                 {"4770000?", 9.5, "47700095"}, {"4770000?", 7, "47700007"}, {"47700000", 21, "47700000"},
                 {"477?", 10, "4770"}};
  for (const auto& c : cuentas) EXPECT_EQ(enlace::CuentaIvaDeTipo(c.raiz, c.tipo), c.cuenta) << c.raiz;
  EXPECT_THROW(enlace::CuentaIvaDeTipo("4?", 21), TorRCom::Error);
}

TEST(XSUBCTA, SurchargeOnlyForAnExactSAndCharactersOutsideTheCodePage) {
  const std::vector<db::Column> c{{"Cli_ccta"}, {"Nombre"}, {"Cli_Nif"}, {"Domi"},   {"Dir_pob"},
                                  {"Dir_pro"},  {"Dir_cpo"}, {"PorIva"}, {"Cli_rec"}, {"Dir_email"}};
  const struct {
    QVariant iva;
    const char* rec;
    const char* tipos;  // positions 208-217
  } casos[] = {{10, "S", "10.00 1.40"}, {10, "s", "10.00 0.00"}, {0, "S", " 0.00 0.00"},
               {21, "N", "21.00 0.00"}, {QVariant(), "S", " 0.00 0.00"}};
  for (const auto& k : casos) {
    auto rs = db::Recordset::fromRows(
        c, {{"43000001", QString::fromUtf8("ŁUKASZ NOMBRE MUY LARGO QUE PASA DE CUARENTA LETRAS"), "X1", "", "", "", "",
             k.iva, k.rec, QVariant()}});
    rs.moveFirst();
    const QString r = ModTraspaso::RegistroSubcuenta(rs);
    ASSERT_EQ(r.size(), 436);
    EXPECT_EQ(r.mid(207, 10), k.tipos) << k.rec;
    EXPECT_EQ(r.mid(382, 3), "1ES");
    EXPECT_EQ(r.mid(232, 50), QString(50, ' '));
    const QByteArray b = ansi::encode(r);
    EXPECT_EQ(b.size(), 436);
    EXPECT_EQ(b.mid(12, 40), "?UKASZ NOMBRE MUY LARGO QUE PASA DE CUAR");
  }
}

// A character outside the Basic Multilingual Plane is two UTF-16 units but
// one "?" on disk: the fields are fitted as written, so every record keeps
// its length in bytes.
TEST(XSUBCTA, RecordsKeepTheirLengthWithCharactersOutsideThePlane) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two units
  const std::vector<db::Column> c{{"Cli_ccta"}, {"Nombre"}, {"Cli_Nif"}, {"Domi"},   {"Dir_pob"},
                                  {"Dir_pro"},  {"Dir_cpo"}, {"PorIva"}, {"Cli_rec"}, {"Dir_email"}};
  for (const QString& nombre : {emoji + "GARCIA", "GARCIA " + emoji.repeated(40), QString(39, 'N') + emoji}) {
    auto rs = db::Recordset::fromRows(
        c, {{"43000001", nombre, "X1" + emoji, emoji, "", "", emoji.repeated(5), 21, "S", emoji + "@ejemplo.es"}});
    rs.moveFirst();
    const QByteArray b = ansi::encode(ModTraspaso::RegistroSubcuenta(rs));
    EXPECT_EQ(b.size(), 436) << nombre.toStdString();
    EXPECT_EQ(b.mid(12, 40), ansi::encode(nombre).leftJustified(40, ' ', true));
    EXPECT_EQ(b.mid(382, 3), "1ES");
  }
  enlace::LineaDiario l;
  l.Asiento = ModTraspaso::FormateaCampo(1, 6, 0, false);
  l.Fecha = "20210315";
  l.SubCuenta = ModTraspaso::FormateaCampo("4300" + emoji.repeated(10), 12, 1, false);
  l.Contrapartida = "4300" + emoji.repeated(10);  // even unfitted
  l.Concepto = ModTraspaso::FormateaCampo("N/FRA.- " + emoji + "/1", 25, 1, false);
  l.Documento = emoji + "/125";
  l.DudereaRectificada = emoji.repeated(8);
  l.Marca = emoji;
  for (auto tipo : {enlace::TipoApunte::Cliente, enlace::TipoApunte::Ventas, enlace::TipoApunte::Iva,
                    enlace::TipoApunte::Retencion, enlace::TipoApunte::Suplidos}) {
    const QByteArray b = ansi::encode(enlace::RegistroDiario(l, tipo));
    EXPECT_EQ(b.size(), 871) << int(tipo);
    EXPECT_EQ(b.mid(14, 24), "4300????????4300????????");
  }
}

}  // namespace

// The fixed-width fields of the exchange files.
#include "accounting/exchange/ModTraspaso.h"
#include "accounting/exchange/frmExpFacContaLogica.h"
#include "foundation/TorRCom.h"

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
      {QDate(2021, 3, 5), 3, 2, false, "20210305"}, {"x", 3, 7, false, ""},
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

}  // namespace

// Due dates of a journal line: instalments from the payment form, payment
// days, the payment-date variant, numbering per portfolio.

#include "DiarioPrueba.h"
#include "accounting/ClsVenci.h"

namespace {

using contabilidad::ClsVenci;
using Vencimientos = diario_prueba::Conta;

struct Plazo {
  QDate dia;
  double importe;
};

std::vector<Plazo> plazos(diario_prueba::Conta& t, std::int32_t num, const QString& carte = "C") {
  std::vector<Plazo> r;
  auto rs = t.bd->query("SELECT Ven_ven, ven_impore FROM vencim WHERE ven_num = ? AND ven_carte = ? ORDER BY ven_plazo",
                        {num, carte});
  for (; !rs->eof(); rs->moveNext()) r.push_back({rs->value(0).toDate(), rs->value(1).toDouble()});
  return r;
}

void cliente(ClsVenci& v, double debe, const QDate& fecha) {
  v.Cta = "4300000001";
  v.Debe = debe;
  v.CtaCobro = "5720000001";
  v.FPago = 1;
  v.TipoCp = "C";
  v.Fecha = fecha;
}

TEST_F(Vencimientos, EjemploDeTresPlazosConYSinDiaDePago) {
  const struct {
    std::uint8_t diaPago;
    QDate dias[3];
  } casos[] = {
      {0, {QDate(2021, 4, 14), QDate(2021, 5, 14), QDate(2021, 6, 13)}},
      {5, {QDate(2021, 5, 5), QDate(2021, 6, 5), QDate(2021, 7, 5)}},
      {31, {QDate(2021, 4, 30), QDate(2021, 5, 31), QDate(2021, 6, 30)}},
  };
  std::int32_t anterior = 0;
  for (const auto& c : casos) {
    ClsVenci v;
    cliente(v, 1000, QDate(2021, 3, 15));
    v.DiaPago = c.diaPago;
    EXPECT_TRUE(v.Gra_vencim());
    EXPECT_EQ(v.NumVen, anterior + 1);  // each due date its own number
    anterior = v.NumVen;
    const auto p = plazos(*this, v.NumVen);
    ASSERT_EQ(p.size(), 3u);
    const double importes[] = {400, 300, 300};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p[i].dia, c.dias[i]) << "día de pago " << int(c.diaPago) << ", plazo " << i + 1;
      EXPECT_DOUBLE_EQ(p[i].importe, importes[i]);
    }
  }
}

TEST_F(Vencimientos, DesdeUnaFechaDePago) {
  ClsVenci v;
    cliente(v, 1000, QDate(2021, 3, 10));
  EXPECT_TRUE(v.Gra_vencimiento());
  const auto p = plazos(*this, v.NumVen);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].dia, QDate(2021, 3, 10));
  EXPECT_EQ(p[1].dia, QDate(2021, 4, 9));
  EXPECT_EQ(p[2].dia, QDate(2021, 5, 9));
}

TEST_F(Vencimientos, ElUltimoPlazoLlevaElRestoDeLoRedondeado) {
  bd->execute("INSERT INTO FPagos (Fpa_cod, fpa_tipo, fpa_por1, fpa_por2, fpa_por3, fpa_por4, fpa_plazo1, fpa_plazo2, "
              "fpa_plazo3, fpa_plazo4) VALUES (2, 'A', 33.333, 33.333, 33.333, 0, 0, 30, 60, 0), "
              "(3, 'A', 50, 30, 0, 0, 10, 20, 0, 0), (4, 'C', 0, 0, 0, 0, 45, 0, 0, 0)");
  const struct {
    int forma;
    bool desdePago;
    std::vector<double> importes;
  } casos[] = {
      {2, false, {33.33, 33.33, 33.34}},
      {2, true, {33.33, 33.33, 33.34}},  // the instalments add up to the amount
      {3, false, {50, 50}},              // percentages that do not reach 100
      {4, false, {100}},                 // kind "C": all at 10 days
  };
  for (const auto& c : casos) {
    ClsVenci v;
    cliente(v, 100, QDate(2021, 3, 15));
    v.FPago = std::uint8_t(c.forma);
    EXPECT_TRUE(c.desdePago ? v.Gra_vencimiento() : v.Gra_vencim());
    const auto p = plazos(*this, v.NumVen);
    ASSERT_EQ(p.size(), c.importes.size()) << "forma " << c.forma;
    for (size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i].importe, c.importes[i], 1e-9) << "forma " << c.forma;
    if (c.forma == 4) {
      EXPECT_EQ(p[0].dia, QDate(2021, 3, 25));
    }
  }
}

TEST_F(Vencimientos, SinCuentaDeCobroNoSeEscribeNada) {
  ClsVenci v;
    cliente(v, 100, QDate(2021, 3, 15));
  v.CtaCobro.clear();
  mensajes.button(seam::Ok);
  EXPECT_FALSE(v.Gra_vencim());
  EXPECT_EQ(mensajes.last().text, "No puede Anotar los Plazos del Vencimiento sin Cuenta de Cobro/Pago");
  EXPECT_EQ(cuenta("vencim"), 0);
}

TEST_F(Vencimientos, DuplicarUnPlazo) {
  ClsVenci v;
    cliente(v, 1000, QDate(2021, 3, 15));
  v.Gra_vencim();
  bd->execute("INSERT INTO VencimDes (Des_num, Des_plazo, Des_carte, Des_eje, Des_PorI) VALUES (?, 2, 'C', 2021, 21)",
              {v.NumVen});
  ClsVenci d;
  d.DuplicaVencimiento(QDate(2021, 8, 1), v.NumVen, 2, 2021, "C");
  EXPECT_EQ(valor("SELECT Ven_ultimo FROM vencim WHERE ven_num = ? AND ven_plazo = 2", {v.NumVen}).toString().trimmed(),
            "D");
  EXPECT_EQ(valor("SELECT Ven_ven FROM vencim WHERE ven_num = ? AND ven_plazo = 4", {v.NumVen}).toDate(),
            QDate(2021, 8, 1));
  EXPECT_EQ(cuenta("VencimDes WHERE Des_plazo = 4"), 1);
}

TEST(AjustaDiaPago, DiasQueElMesNoTiene) {
  EXPECT_EQ(ClsVenci::AjustaDiaPago(QDate(2021, 1, 31), 0, 0, 30, 0), QDate(2021, 2, 28));
  EXPECT_EQ(ClsVenci::AjustaDiaPago(QDate(2024, 1, 31), 0, 0, 30, 0), QDate(2024, 2, 29));
  EXPECT_EQ(ClsVenci::AjustaDiaPago(QDate(2021, 1, 20), 0, 0, 20, 0), QDate(2021, 1, 20));
}

}  // namespace

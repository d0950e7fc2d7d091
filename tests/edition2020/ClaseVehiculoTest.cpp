// The vehicle-class text of the 2020 edition's form 05, over the common
// catalog's description tables on the test's engine, and the form 05 record
// with and without the edition's hook.

#include "edition2020/ClaseVehiculo.h"
#include "foundation/Estado.h"
#include "support/OficinaCatalogos.h"
#include "taxforms/Mod06.h"

#include <gtest/gtest.h>

namespace {

class ClaseVehiculoTest : public testing_support::OficinaCatalogos {
 protected:
  void SetUp() override {
    comun();
    db::Connection c(MMain::ConexionCOMUN);
    c.execute(QString::fromUtf8("INSERT INTO VCons (Codigo, Descripcion) VALUES ('01', '  turismo '), ('10', NULL), "
                                "('1', 'uno'), ('20', 'camión')"));
    c.execute(QString::fromUtf8("INSERT INTO VUtil (Codigo, Descripcion) VALUES ('01', 'pasajeros'), ('00', 'NUNCA'), "
                                "('20', 'mercancías'), ('1', 'x')"));
  }
  void TearDown() override {
    Mod06::ClaseVehiculo2020() = nullptr;
    db::clearPool();
  }
};

TEST_F(ClaseVehiculoTest, ElCodigoYLasDescripcionesDeSusDosMitades) {
  const struct {
    const char *codigo, *esperado;
  } casos[] = {
      {"0100", "0100 TURISMO"},                  // "00": VUtil is not asked
      {"9901", "9901 PASAJEROS"},                // no VCons row: nothing, not even its blank
      {"1020", "1020  MERCANCÍAS"},               // a NULL description is a single blank
      {"2020", "2020 CAMIÓN MERCANCÍAS"},        // upper case, accents kept
      {"1", "1 UNO X"},                          // one character: whole, in both tables
      {"9999", "9999"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Mod06::DescripcionClaseVehiculo(QString::fromUtf8(c.codigo)).toStdString(), c.esperado) << c.codigo;
  EXPECT_EQ(Mod06::DescripcionCodigo("VCons", "10"), " ");
  EXPECT_EQ(Mod06::DescripcionCodigo("VCons", "77"), "");
  EXPECT_EQ(Mod06::DescripcionCodigo("VCons", "01' OR '1'='1"), "");  // the code is bound
  EXPECT_EQ(Mod06::DescripcionCodigo("Pais", "01"), "");               // only the two tables
}

TEST_F(ClaseVehiculoTest, ElCodigoDeClaseConCuatroCifras) {
  EXPECT_EQ(edicion2020::CodigoClase(QVariant("100")), "0100");
  EXPECT_EQ(edicion2020::CodigoClase(QVariant(1020)), "1020");
  EXPECT_EQ(edicion2020::CodigoClase(QVariant(" 7 ")), "0007");
  EXPECT_EQ(edicion2020::CodigoClase(QVariant()), "");
  EXPECT_EQ(edicion2020::CodigoClase(QVariant("")), "");
  EXPECT_EQ(edicion2020::CodigoClase(QVariant("AB")), "AB");
}

TEST_F(ClaseVehiculoTest, ElModelo05De2020LlevaElTextoDeLaClase) {
  Mod06::Caso c;
  c.cliente = {{"cli_nif", "12345678Z"}, {"cli_nom", "GARCIA LOPEZ JUAN"}};
  c.vehiculo = {{"ref_clasif", "100"}, {"ref_mar", "SEAT"}};
  c.sel.MatVNuevo = "N";
  // Position p of the body is character 8 + p - 1 of the record.
  auto campo = [](const QString& r, int desde, int hasta) { return r.mid(8 + desde - 1, hasta - desde + 1); };
  const QString sin = Mod06::ComponeRegistro05(c, "2020");
  EXPECT_EQ(campo(sin, 552, 854), QString(303, ' '));
  edicion2020::Instala();
  const QString con = Mod06::ComponeRegistro05(c, "2020");
  EXPECT_EQ(con.size(), sin.size());
  EXPECT_EQ(campo(con, 552, 591), QString("0100 TURISMO").leftJustified(40));
  EXPECT_EQ(campo(con, 592, 854), QString(263, ' '));
  EXPECT_EQ(con.left(8 + 551), sin.left(8 + 551));
  EXPECT_EQ(con.mid(8 + 854), sin.mid(8 + 854));
}

}  // namespace

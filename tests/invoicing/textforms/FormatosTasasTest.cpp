// Invoice text layouts with fees and payments on account (F72, F58, F121)
// over a hand-filled work table, byte for byte against golden files written
// by hand from each layout.
#include "TextoPrueba.h"

using texto_prueba::Fac;
using texto_prueba::Lin;
using texto_prueba::TextoPrueba;

namespace {

class FormatosTasas : public TextoPrueba {
 protected:
  void SetUp() override {
    TextoPrueba::SetUp();
    control_ = MMain::ControlTasas;
  }
  void TearDown() override {
    MMain::ControlTasas = control_;
    TextoPrueba::TearDown();
  }
  QString control_;
};

TEST_F(FormatosTasas, F72SuplidosConYSinControlDeTasas) {
  Fac a = cuerpoExacto(37);
  a.cabecera = QDate(2021, 3, 4);
  a.lineas[1].sup = true;
  a.lineas[1].iva = 0;
  a.lineas[1].tasa = 20;
  a.lineas[1].tli = 100;
  a.lineas[2].sup = true;
  a.lineas[2].iva = 0;
  a.lineas[2].tasa = 30;
  a.lineas[3].des = QString::fromUtf8("Una descripción de más de treinta y cuatro caracteres");
  inserta(a);
  Fac b;
  b.numero = 37;
  b.lineas = {Lin{QString::fromUtf8("Gestión"), 1, 100}, Lin{"Copias", 2, 5, 10}};
  inserta(b);
  for (const char* control : {"S", "N"}) {
    SCOPED_TRACE(control);
    MMain::ControlTasas = control;
    const auto r = escribe("F72");
    EXPECT_EQ(r.lineas.size(), 2 * 66);
    comparaPatron(QString("F72") + control, r.lineas);
  }
}

class FormatosEntregas : public FormatosTasas {
 protected:
  void SetUp() override {
    FormatosTasas::SetUp();
    db::Connection& c = MMain::ConexionBDEmpresa();
    c.execute("CREATE TABLE Entregas (Ent_Importe FLOAT, Ent_Exp INT, Ent_Fac INT, Ent_FacSer NVARCHAR(2), "
              "Ent_FacEjer SMALLINT, Ent_NAlb INT, Ent_Cli INT, Ent_Fecha DATETIME)");
    c.execute("CREATE TABLE Clientes (Cli_cod INT, Cli_Tipo INT)");
    c.execute("INSERT INTO Clientes (Cli_cod, Cli_Tipo) VALUES (77, 12)");
    // Invoice A/37 of 2021: one payment before its date, one on it, one after;
    // another series and another year do not count.
    for (const auto& [importe, serie, ejer, fecha] :
         {std::tuple{100.0, "A", 2021, QDate(2021, 3, 1)}, std::tuple{25.0, "A", 2021, QDate(2021, 3, 5)},
          std::tuple{50.0, "A", 2021, QDate(2021, 3, 10)}, std::tuple{7.0, "B", 2021, QDate(2021, 3, 10)},
          std::tuple{9.0, "A", 2020, QDate(2021, 3, 10)}})
      c.execute("INSERT INTO Entregas (Ent_Importe, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Cli, Ent_Fecha) "
                "VALUES (?, 37, ?, ?, 430, ?)",
                {importe, QString(serie), ejer, QDateTime(fecha, QTime(0, 0))});
    Fac a = cuerpoExacto(27);
    a.numero = 37;
    a.expediente = 1234;
    a.entregas = 175;
    a.lineas[1].tasa = 20;
    a.lineas[4].des = QString::fromUtf8("Otra línea de texto");
    a.lineas[4].can = 0;
    a.lineas[4].base = 0;
    inserta(a);
    Fac b;
    b.numero = 38;
    b.tipserie = "B";
    b.lineas = {Lin{QString::fromUtf8("Gestión ñ"), 1, 100}, Lin{"Copias", 2, 5, 21}};
    inserta(b);
    c.execute("UPDATE lisfac SET fac_Colab = 77 WHERE fac_cod = 38");
  }
};

TEST_F(FormatosEntregas, F58EnLosDosModos) {
  MMain::ControlTasas = "S";
  for (const char* modo : {"P", "I"}) {
    SCOPED_TRACE(modo);
    const auto r = escribe("F58", modo);
    EXPECT_TRUE(r.avisos.isEmpty());
    EXPECT_EQ(r.lineas.size(), 48 + 65);
    comparaPatron(QString("F58") + modo, r.lineas);
  }
  // Without fee control the fee column stays blank and the rest is the line total.
  MMain::ControlTasas = "N";
  const auto n = escribe("F58");
  EXPECT_EQ(n.lineas[16], "    05/03/21  CONCEPTO 2" + QString(28, ' ') + QString(11, ' ') + "   " +
                              TextoPlano::Der("60,00", 11));
}

TEST_F(FormatosEntregas, F121SoloLineasDeTexto) {
  for (const char* modo : {"P", "I"}) {
    SCOPED_TRACE(modo);
    const auto r = escribe("F121", modo);
    EXPECT_EQ(r.lineas.size(), (15 + 2 + 16) + (15 + 16));
    comparaPatron(QString("F121") + modo, r.lineas);
  }
}

}  // namespace

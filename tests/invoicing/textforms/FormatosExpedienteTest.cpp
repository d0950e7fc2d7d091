// Invoice text layouts F29 (rows summarised in two groups), F66 and F67 (case
// files and their notes) over a hand-filled work table, byte for byte
// against golden files written by hand from each layout.
#include "TextoPrueba.h"

using texto_prueba::Fac;
using texto_prueba::Lin;
using texto_prueba::TextoPrueba;

namespace {

class FormatosExpediente : public TextoPrueba {
 protected:
  void SetUp() override {
    TextoPrueba::SetUp();
    // The case files and their notes, with the columns the letters read.
    MMain::ConexionBDEmpresa().execute(
        "CREATE TABLE Expedien (Exp_num INT NOT NULL, Exp_des NVARCHAR(100), Exp_ref NVARCHAR(100), "
        "PRIMARY KEY (Exp_num))");
    MMain::ConexionBDEmpresa().execute("CREATE TABLE Notas (Exp_num INT, Not_tex NTEXT)");
  }
  static void expediente(int numero, const QString& descripcion, const QString& matricula) {
    MMain::ConexionBDEmpresa().execute("INSERT INTO expedien (Exp_num, Exp_des, Exp_ref) VALUES (?, ?, ?)",
                                       {numero, descripcion, matricula});
  }
  static void notas(int numero, const QString& texto) {
    MMain::ConexionBDEmpresa().execute("INSERT INTO Notas (Exp_num, Not_tex) VALUES (?, ?)", {numero, texto});
  }
};

TEST_F(FormatosExpediente, F29GruposDeConceptosYSuplidos) {
  Fac a = cuerpoExacto(16);
  a.lineas[0].iva = 0;  // the text-only row has no VAT
  for (int i : {2, 5, 9}) {
    a.lineas[i].sup = true;
    a.lineas[i].iva = 0;
  }
  a.lineas[3].des = "UNA DESCRIPCION DE MAS DE CUARENTA CARACTERES";
  inserta(a);
  // A row whose VAT rate is null goes with the outlays.
  MMain::ConexionBDEmpresa().execute("UPDATE lisfac SET fac_iva = NULL WHERE OrdenFila = 8");
  Fac b;
  b.numero = 37;
  b.poriva = "0";
  b.lineas = {Lin{QString::fromUtf8("Tasa de tráfico"), 1, 95.8, 0, true}, Lin{"Copias", 2, 5, 0, true}};
  inserta(b);
  Formatfac::Ajustes aj;
  aj.LugarF29 = "OURENSE,";
  const auto r = escribe("F29", "P", aj);
  EXPECT_EQ(r.lineas.size(), 2 * 72);
  comparaPatron("F29", r.lineas);
  // Without a place the date stands alone at column 4.
  const auto sin = escribe("F29");
  EXPECT_EQ(sin.lineas[17], "   05/03/2021" + QString(32, ' ') + "15001 - " + TextoPlano::Izq(QStringLiteral("A CORU") + QChar(0xA5) + "A", 28));
}

TEST_F(FormatosExpediente, F66ExpedienteEncontradoYAusente) {
  expediente(1005, QString::fromUtf8("Transferencia del vehículo 1234-BCD con informe de cargas"), "1234BCD");
  Fac a = cuerpoExacto(31);
  a.expediente = 1005;
  inserta(a);
  Fac b;
  b.numero = 37;
  b.expediente = 999;
  b.ven = QVariant();
  b.lineas = {Lin{QString::fromUtf8("Gestión"), 1, 100}, Lin{"Tasa", 1, 12.5, 0, true}};
  inserta(b);
  Fac c;
  c.numero = 38;
  c.expediente = QVariant();
  c.lineas = {Lin{"HONORARIOS", 1, 100}};
  inserta(c);
  const auto r = escribe("F66");
  EXPECT_EQ(r.lineas.size(), 3 * 66);
  comparaPatron("F66", r.lineas);
}

TEST_F(FormatosExpediente, F67CartaConNotasDelExpediente) {
  expediente(1005, QString::fromUtf8("TRANSFERENCIA"), "1234BCD");
  notas(1005, QString::fromUtf8("Entregados:\r\n*Permiso de circulación\r\n*Ficha técnica\r\n"
                                "*Un documento con un nombre muy largo que no cabe en los sesenta caracteres\r\n"
                                "Otros\r\n*Cuatro\r\n*Cinco\r\n*Seis\r\n*Siete"));
  expediente(1006, QString::fromUtf8("MATRICULACIÓN"), "5678FGH");
  notas(1006, QString::fromUtf8("*Permiso de circulación\r\n*Ficha técnica\r\nOtros"));
  expediente(1007, "BAJA", "");
  Fac a = cuerpoExacto(12);
  a.expediente = 1005;
  inserta(a);
  Fac b;
  b.numero = 37;
  b.expediente = 1006;
  b.lineas = {Lin{QString::fromUtf8("Gestión ñ"), 1, 100}};
  inserta(b);
  Fac c;
  c.numero = 38;
  c.expediente = 1007;
  c.lineas = {Lin{"HONORARIOS", 1, 0}};
  inserta(c);
  Fac d;
  d.numero = 39;
  d.expediente = 999;
  d.lineas = {Lin{"HONORARIOS", 1, 50}};
  inserta(d);
  Formatfac::Ajustes aj;
  aj.PoblacionF67 = "OURENSE";
  const auto r = escribe("F67", "P", aj);
  EXPECT_EQ(r.lineas.size(), (46 + 12 + 6) + 2 * (46 + 11 + 6) + (47 + 11 + 6));
  comparaPatron("F67", r.lineas);
  EXPECT_EQ(escribe("F67", "P").lineas[15], QString(50, ' ') + "05/03/21");
}

// A case file's notes and plate go to a raw printer: a line feed, form feed,
// TAB or ESC inside them is a blank, so no item breaks a line, feeds a page
// or commands the printer.
TEST_F(FormatosExpediente, F67NotasConCaracteresDeControl) {
  expediente(1008, QString::fromUtf8("TRANS\x0c"), "12\x1b" "34BCD");
  notas(1008, QString::fromUtf8("*Permiso\nde\x0c" "circulación\x1b[1m\r\n*Ficha\ttécnica\r\n"));
  Fac a;
  a.numero = 40;
  a.expediente = 1008;
  a.lineas = {Lin{"HONORARIOS", 1, 50}};
  inserta(a);
  const auto r = escribe("F67", "P");
  for (const QString& l : r.lineas)
    for (QChar c : l) EXPECT_FALSE(c.unicode() < 0x20 || c.unicode() == 0x7F) << l.toStdString();
  EXPECT_TRUE(r.lineas.contains(QString(10, ' ') + QString::fromUtf8("Permiso de circulación [1m")));
  EXPECT_TRUE(r.lineas.contains(QString(10, ' ') + QString::fromUtf8("Ficha técnica")));
}

}  // namespace

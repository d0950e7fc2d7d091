// The invoice text layouts over a hand-filled work table, byte for byte
// against golden files, and the points of each layout by their columns.
#include "TextoPrueba.h"

using texto_prueba::Fac;
using texto_prueba::Lin;
using texto_prueba::TextoPrueba;

namespace {

class FormatosTexto : public TextoPrueba {};

// A text from Windows-1252 bytes (the folded letters of the printers).
QString cp(const char* bytes) { return ansi::decode(QByteArray(bytes)); }

// 1-based columns of a line.
QString col(const QString& linea, int desde, int hasta) { return linea.mid(desde - 1, hasta - desde + 1); }

TEST_F(FormatosTexto, F4DieciseisFilasConSuplidosYAcentos) {
  Fac f;
  f.numero = 37;
  f.lineas = lineas(16);
  f.lineas[0].des = QString::fromUtf8("Gestión de tráfico: transferencia del vehículo");
  f.lineas[1].sup = true;
  f.lineas[1].des = "TASAS DGT";
  f.lineas[1].iva = 0;
  f.lineas[2].base = 0;
  f.basret = 100;
  f.ret = 15;
  f.totret = 15;
  inserta(f);
  Fac g;
  g.numero = 12345678;
  g.serie = "AB";
  g.lineas = {Lin{}};
  g.poriva = "VAR";
  inserta(g);
  const auto r = escribe("F4");
  ASSERT_EQ(r.lineas.size(), 96);
  const QStringList& l = r.lineas;
  EXPECT_EQ(l[5], QString(50, ' ') + "05/03/2021");
  // Client block folded: Ñ → 0xA5, Ó → O, Í → I.
  EXPECT_EQ(ansi::encode(l[11].mid(45)), QByteArray("PE\xA5" "A GOMEZ MARIA") + QByteArray(14, ' '));
  EXPECT_EQ(l[18], QString(25, ' ') + "A/0000037" + QString(10, ' ') + "12345678Z");
  // Description cut at column 44, not folded; ordinary amount in 63-73.
  EXPECT_EQ(col(l[22], 10, 44), QString::fromUtf8("Gestión de tráfico: transferencia d"));
  EXPECT_EQ(col(l[22], 63, 73), "      10,00");
  // Outlay in 53-63; a zero amount prints blanks after the description.
  EXPECT_EQ(col(l[23], 53, 63), "      20,00");
  EXPECT_EQ(l[23].size(), 63);
  EXPECT_EQ(l[24].mid(44), QString(29, ' '));
  EXPECT_EQ(l[38], QString(10, ' ') + "BASE RETENCION: 100,00  15 %  Total:15,00");
  EXPECT_EQ(l[46], QString(56, ' ') + ".");
  // Two-character series, eight digits: the last seven, the tax id a column right.
  EXPECT_EQ(l[48 + 18], QString(25, ' ') + "AB/2345678" + QString(10, ' ') + "12345678Z");
  EXPECT_EQ(col(l[48 + 42], 21, 25), "  VAR");
  EXPECT_TRUE(r.avisos.isEmpty());
  comparaPatron("F4", l);
}

TEST_F(FormatosTexto, F4DejaFueraLaFacturaQueNoCabe) {
  Fac a;
  a.numero = 7;
  a.lineas = lineas(17);
  inserta(a);
  Fac b;
  b.numero = 8;
  b.lineas = lineas(2);
  inserta(b);
  const auto r = escribe("F4");
  ASSERT_EQ(r.avisos.size(), 1);
  EXPECT_EQ(r.avisos[0],
            QString::fromUtf8("La duderea Nº: 7 excede de 16 lineas, no se puede imprimir con este formato"));
  EXPECT_EQ(r.lineas.size(), 48);
  ASSERT_EQ(r.escritas.size(), 1u);
  EXPECT_EQ(r.escritas[0].numero, 8);
}

TEST_F(FormatosTexto, F43YF12EnLosDosModos) {
  Fac f;
  f.numero = 37;
  f.lineas = lineas(18, QString::fromUtf8("Línea"));
  f.lineas[0].con = 0;
  f.lineas[0].can = 0;
  f.lineas[1].con = 0;
  f.ven = QDate(1900, 1, 1);
  inserta(f);
  Fac g;
  g.numero = 38;
  g.fpago = 33;
  g.ven = QDate(1980, 1, 1);
  g.lineas = lineas(2);
  inserta(g);
  Formatfac::Ajustes a;
  a.PrefijoF12 = "1212";
  a.PrefijoF43 = "4343";
  for (const char* codigo : {"F43", "F12"})
    for (const char* modo : {"P", "I"}) {
      const auto r = escribe(codigo, modo, a);
      const QStringList& l = r.lineas;
      const QString nombre = QString(codigo) + modo;
      SCOPED_TRACE(nombre.toStdString());
      // Page 1: header, 17 rows, 10 blanks; page 2: header, row 18, 15
      // fillers, footer; then the second invoice.
      ASSERT_EQ(l.size(), 40 + 17 + 10 + 66 + 66);
      EXPECT_EQ(col(l[9], 42, 46), QString(modo) == "I" && QString(codigo) == "F43" ? " 4343" : " 1212");
      EXPECT_EQ(col(l[9], 51, 74), "0A/000037     05/03/2021");
      EXPECT_EQ(l[11], QString(51, ' ') + (QString(modo) == "I" ? cp("A CORU\xA5" "A") : QString::fromUtf8("A CORUÑA")));
      EXPECT_EQ(col(l[19], 42, 71).trimmed(),
                QString(modo) == "I" ? cp("PE\xA5" "A GOMEZ MARIA") : QString::fromUtf8("PEÑA GÓMEZ MARÍA"));
      const QString empresa = QString(modo) == "I" ? "GESTORIA NORTE SL" : QString::fromUtf8("GESTORÍA NORTE SL");
      EXPECT_EQ(col(l[19], 6, 36).trimmed(), QString(codigo) == "F12" ? empresa : QString());
      EXPECT_EQ(l[30], QString(9, ' ') + "Pago: SANTANDER-OF SOL");
      EXPECT_EQ(l[31], QString(9, ' ') + TextoPlano::Izq("Vencimiento:   A LA VISTA", 40) + "IBAN: ES7600491500051234567892");
      // Text-only row: description in 13-72; concept 0 with a quantity prints 0.
      EXPECT_EQ(col(l[40], 5, 12), QString(8, ' '));
      EXPECT_EQ(col(l[41], 5, 10), "0     ");
      EXPECT_EQ(l[40 + 17], QString());
      EXPECT_EQ(col(l[67 + 9], 51, 59), "0A/000037");  // the header again
      EXPECT_EQ(l[67 + 40].mid(12, 7), QString(modo) == "I" ? cp("L\xA1" "nea 1") : QString::fromUtf8("Línea 1"));
      // Transfer with due date 01/01/1980: no labels, "IBAN: " in column 10.
      EXPECT_EQ(l[133 + 30], QString(9, ' ') + "SANTANDER-OF SOL");
      EXPECT_EQ(l[133 + 31], QString(9, ' ') + "IBAN: ES7600491500051234567892");
      comparaPatron(nombre, l);
    }
}

TEST_F(FormatosTexto, F169VeintiunaFilasEnLaTanda) {
  Fac f;
  f.numero = 37;
  f.lineas = lineas(21);
  f.lineas[0].can = 0;
  f.ven = QVariant();
  f.poriva = "VAR";
  f.nif = "00123456";
  inserta(f);
  Formatfac::Ajustes a;
  a.RegistroF169 = QString::fromUtf8("Inscrita en el Registro Mercantil de A Coruña, tomo 1");
  const auto r = escribe("F169", "P", a);
  const QStringList& l = r.lineas;
  // Page 1: header, 20 rows, 19 blanks; page 2: header, row 21, 20 fillers, footer.
  ASSERT_EQ(l.size(), 65 + 66);
  EXPECT_EQ(l[17], "       DUDEREA           DATA          CLIENTE         C.I.F.");
  EXPECT_EQ(l[19], QString(6, ' ') + "A/00037 " + QString(8, ' ') + "05/03/2021" + QString(7, ' ') + "   430    " +
                       QString(5, ' ') + "123456    " + "  ");
  EXPECT_EQ(col(l[26], 39, 44), QString(6, ' '));  // quantity 0
  EXPECT_EQ(col(l[26], 49, 55), "  10,00");
  EXPECT_EQ(l[46 + 18], QString());
  EXPECT_EQ(l[65 + 25], QString(4, ' ') + QString(74, '='));
  EXPECT_EQ(l[65 + 26].mid(5, 8), "LINEA 21");
  const int pie = 65 + 26 + 1 + 20;
  EXPECT_EQ(col(l[pie + 5], 28, 30), "VAR");
  EXPECT_EQ(col(l[pie + 6], 39, 42), "0,00");
  EXPECT_EQ(col(l[pie + 6], 74, 77), "0,00");
  EXPECT_EQ(col(l[pie + 13], 35, 49), "     A LA VISTA");
  EXPECT_EQ(l.last(), ".");
  comparaPatron("F169", l);
}

TEST_F(FormatosTexto, F673UnaPaginaYDosPaginas) {
  Fac a;
  a.numero = 37;
  a.serie = "1";
  a.lineas = lineas(20, QString::fromUtf8("Artículo"));
  a.totdto = 5;
  a.totrec = 26;
  inserta(a);
  Fac b;
  b.numero = 38;
  b.serie = "1";
  b.lineas = lineas(28);
  inserta(b);
  Fac c;
  c.numero = 1234567;
  c.serie = "1";
  c.lineas = lineas(1);
  c.poriva = "VAR";
  c.totrec = 3;
  inserta(c);
  for (const char* modo : {"P", "I"}) {
    SCOPED_TRACE(modo);
    const auto r = escribe("F673", modo);
    const QStringList& l = r.lineas;
    ASSERT_EQ(l.size(), 66 * 4);
    EXPECT_EQ(l[14], "     01/000037");
    EXPECT_EQ(l[22].mid(10, 9), QString(modo) == "I" ? cp("Art\xA1" "culo ") : QString::fromUtf8("Artículo "));
    const int pie = 22 + 27;
    EXPECT_EQ(col(l[pie + 1], 16, 19), "Dto.");
    EXPECT_EQ(col(l[pie + 1], 41, 57), "  21          5,2");
    EXPECT_EQ(col(l[pie + 4], 14, 22), "     5,00");
    // Invoice of 28 rows: 27 rows, 17 blanks, the header, row 28, 26 fillers, footer.
    EXPECT_EQ(l[66 + 22 + 26].mid(10, 8), "LINEA 27");
    EXPECT_EQ(l[66 + 49 + 16], QString());
    EXPECT_EQ(l[132 + 14], "     01/000038");
    EXPECT_EQ(l[132 + 22].mid(10, 8), "LINEA 28");
    EXPECT_EQ(col(l[132 + 49 + 1], 16, 19), "    ");
    EXPECT_EQ(col(l[132 + 49 + 1], 55, 57), "   ");  // no surcharge
    EXPECT_EQ(l[198 + 14], "     01/234567");
    EXPECT_EQ(col(l[198 + 49 + 1], 41, 57), " VAR             ");
    comparaPatron(QString("F673") + modo, l);
  }
}

TEST_F(FormatosTexto, TicketsF55YF699) {
  Fac a;
  a.numero = 123;
  a.lineas = {Lin{"Cuota", 1, 10.5}, Lin{QString::fromUtf8("Descripción muy larga de la línea"), 1000, 1},
              Lin{"TEXTO", 0, 0}};
  inserta(a);
  Fac b;
  b.numero = 124;
  b.lineas = {Lin{"Cuota", 2, 50}, Lin{"Copias", 1, 20, 10}};
  b.poriva = "VAR";
  b.totdto = 12;
  inserta(b);
  for (const char* codigo : {"F55", "F699"})
    for (int iva : {0, 1, 2}) {
      const QString nombre = QString(codigo) + "-" + QString::number(iva);
      SCOPED_TRACE(nombre.toStdString());
      Formatfac::Ajustes aj;
      aj.chkIva = iva;
      aj.Com1 = "GRACIAS";
      aj.Com3 = "VUELVA PRONTO";
      const auto r = escribe(codigo, "P", aj);
      const QStringList& l = r.lineas;
      const bool f55 = QString(codigo) == "F55";
      EXPECT_EQ(l[0], QString(f55 ? 11 : 6, ' ') + "GESTORIA NORTE SL");
      if (f55) {
        EXPECT_EQ(l[5], "FECHA: 05/03/2021  DUDEREA: A/000123");
        EXPECT_EQ(l[7], iva ? " Cuota                       1    10,50" : " Cuota                       1    12,50");
      } else {
        EXPECT_EQ(l[6], "DUDEREA: A/000123");
        EXPECT_EQ(l[8], " " + TextoPlano::Izq("Cuota", 17) + "    1 " + (iva ? "   10,50" : "   12,50"));
      }
      const int cab = f55 ? 7 : 8;
      EXPECT_EQ(l[cab + 2], " " + TextoPlano::Izq("TEXTO", f55 ? 24 : 17) + QString(14, ' '));
      // Footer of the first ticket: with breakdown, base, VAT and total.
      const QString ivaLinea = QString(f55 ? 15 : 1, ' ') + "IVA 21%";
      EXPECT_EQ(l[cab + 5].startsWith(ivaLinea), iva == 1);
      comparaPatron(nombre, l);
    }
}

}  // namespace

// The run around the layouts (rows, printer, file, preview, print) and the
// helpers of the frame and of the ticket lines.
#include "TextoPrueba.h"
#include "collections/Matricial.h"
#include "foundation/Estado.h"

#include <QFileInfo>
#include <QTemporaryDir>

using texto_prueba::Fac;
using texto_prueba::Lin;
using texto_prueba::TextoPrueba;
using testing_support::ScriptedMessages;

namespace {

TEST(AyudasTexto, Mascaras) {
  struct Caso {
    double v;
    const char* mascara;
    const char* esperado;
  } casos[] = {
      {1234.5, "###,##0.00", "1.234,50"}, {0, "###,##0.00", "0,00"},     {0.5, "###,##0.00", "0,50"},
      {1234, "###,###,##0", "1.234"},     {1234567.891, "###,##0.00", "1.234.567,89"},
      {0.125, "###,##0.00", "0,13"},      {-0.125, "###,##0.00", "-0,13"}, {0, "###", ""},
      {1000, "###", "1000"},              {12.5, "##", "13"},             {0, "####", ""},
      {5, "###,##0.", "5,"},              {-2.5, "###,##0", "-3"},        {-0.004, "###,##0.00", "0,00"},
      {7, "0000", "0007"},                {1.5, "##0.0#", "1,5"},         {1.256, "##0.0#", "1,26"},
      {1234567, "#,##0", "1.234.567"},    {1e15, "#,##0.00", "1.000.000.000.000.000,00"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TextoPlano::Formato(c.v, c.mascara), QString(c.esperado)) << c.v << " " << c.mascara;
  EXPECT_EQ(TextoPlano::FormatoValor(QString("00123"), "####"), "123");
  EXPECT_EQ(TextoPlano::FormatoValor(QString("0"), "####"), "");
  EXPECT_EQ(TextoPlano::FormatoValor(QString("X0123"), "####"), "X0123");
  EXPECT_EQ(TextoPlano::FormatoValor(QVariant(), "####"), "");
  EXPECT_EQ(TextoPlano::FormatoValor(123, "####"), "123");
  EXPECT_EQ(TextoPlano::FormatoFecha(QDate(2021, 3, 5), "dd/mm/yy"), "05/03/21");
  EXPECT_EQ(TextoPlano::FormatoFecha(QDate(), "dd/mm/yyyy"), "");
  EXPECT_EQ(TextoPlano::FormatoFecha(QDate(2021, 12, 31)), "31/12/2021");
  EXPECT_EQ(TextoPlano::FormatoFecha(QDate(12021, 1, 2)), "02/01/12021");
  EXPECT_EQ(TextoPlano::Izq("ABC", 5), "ABC  ");
  EXPECT_EQ(TextoPlano::Der("ABCDEF", 4), "CDEF");
  // Unfolded ñ is byte F1, folded it is A4; lines end in CR LF, blank ones empty.
  EXPECT_EQ(TextoPlano::Bytes({QString::fromUtf8("ñ"), QString(), QChar(0xA4)}), QByteArray("\xF1\r\n\r\n\xA4\r\n"));
}

TEST(AyudasTexto, MarcoDeLosEscritores) {
  struct Ajusta {
    const char *texto, *alineacion;
    int ancho;
    const char* esperado;
  } ajustes[] = {{"ABC", "C", 6, " ABC  "}, {"ABC", "I", 6, "ABC   "}, {"ABC", "D", 6, "   ABC"},
                 {"0", "D", 3, "   "},      {"ABCDEFG", "C", 4, "ABCD"}, {"  ABCDEFG", "D", 4, "  AB"},
                 {"ABCD", "C", 4, "ABCD"}};
  for (const auto& a : ajustes)
    EXPECT_EQ(Formatfac::AjustaTexto(a.texto, a.ancho, a.alineacion), QString(a.esperado)) << a.texto;
  EXPECT_EQ(Formatfac::CortePalabra("UNA LINEA LARGA", 12), 10);
  EXPECT_EQ(Formatfac::CortePalabra("UNA LINEA LARGA", 30), 30);
  EXPECT_EQ(Formatfac::CortePalabra("SINBLANCOS", 5), 0);
  EXPECT_EQ(Formatfac::FormatoNumeroTexto(""), "");
  EXPECT_EQ(Formatfac::FormatoNumeroTexto("21"), "21,00");
  EXPECT_EQ(Formatfac::FormatoNumeroTexto("10,5"), "10,50");
  EXPECT_EQ(Formatfac::FormatoNumeroTexto("VAR"), "VAR");
  MMain::DecimalesEmpresa = 3;
  EXPECT_EQ(Formatfac::FormatoDecimales(1234.5), "1.234,500");
  EXPECT_EQ(Formatfac::FormatoDecimales(0), "");
  MMain::DecimalesEmpresa = 0;
  EXPECT_EQ(Formatfac::FormatoDecimales(7), "7,");
}

TEST(AyudasTexto, LineasDeTicket) {
  EXPECT_EQ(Emitir::CentraTexto("ABC", 10), "   ABC");
  EXPECT_EQ(Emitir::CentraTexto(" DEMASIADO LARGO ", 5), " DEMASIADO LARGO ");
  EXPECT_EQ(Emitir::CentraTexto("", 10), "     ");
  EXPECT_EQ(Emitir::LineaTicket("Cuota", 0, 10.5, 21, false), " Cuota                            12,50");
  EXPECT_EQ(Emitir::LineaTicket("Cuota", 1, 123456, 21, true), " Cuota                       1 3.456,00");
  EXPECT_EQ(Emitir::LineaTicket("Cuota", 1234, 0, 21, true), " Cuota                     234         ");
  EXPECT_EQ(Emitir::LineaTicketBis("Cuota", 2, 1, 0, true).size(), 32);
  struct Total {
    const char *tipo, *tasa;
    double importe;
    const char* esperado;
  } totales[] = {
      {"i", "7", 1, "               IVA  7%         1,00"},   {"I", "21", 0, "               IVA 21%         0,00"},
      {"I", "VAR", 2, "               IVA Var         2,00"}, {"I", "0", 2, "               IVA   %         2,00"},
      {"x", "18", 3, "                               3,00"}, {"T", "18", 12345.6, "               Total       2.345,60"},
      {"E", "18", 3, "               Euros           3,00"},
  };
  for (const auto& t : totales)
    EXPECT_EQ(Emitir::LineaTotalTicket(t.tipo, t.importe, t.tasa), QString(t.esperado))
        << t.tipo << t.tasa;
  EXPECT_EQ(Emitir::LineaTotalTicketBis("B", 1, "18"), " Base            1,00");
  EXPECT_THROW(Emitir::LineaTotalTicket("I", 1, "X"), std::invalid_argument);
  EXPECT_THROW(Emitir::LineaTotalTicket("I", 1, "300"), std::invalid_argument);
}

class ImpresionTexto : public TextoPrueba {
 protected:
  void SetUp() override {
    TextoPrueba::SetUp();
    salida = std::make_shared<Matricial::SalidaFichero>(dir.path(), QStringList{"Matricial1", "TicketCaja"});
    anterior = Matricial::PonSalida(salida);
    selector = Matricial::PonSelectorImpresora([] { return std::optional<QString>("Matricial1"); });
  }
  void TearDown() override {
    Matricial::PonSalida(anterior);
    Matricial::PonSelectorImpresora(selector);
    Matricial::PonImpresoraActual({});
    TextoPrueba::TearDown();
  }
  QByteArray fichero(const QString& codigo) {
    QFile f(Formatfac::FicheroImpresion(codigo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
  std::shared_ptr<Matricial::SalidaFichero> salida;
  std::shared_ptr<Matricial::SalidaRaw> anterior;
  Matricial::SelectorImpresora selector;
  ScriptedMessages msgs;
};

TEST_F(ImpresionTexto, SinFilasAvisaYNoEscribe) {
  msgs.button(seam::Ok);
  EXPECT_FALSE(Formatfac::ImprimeZerorivuTexto("F4", "P"));
  EXPECT_EQ(msgs.last().text, "No existen zerorivu en el rango especificado.");
  EXPECT_FALSE(QFileInfo::exists(Formatfac::FicheroImpresion("F4")));
}

TEST_F(ImpresionTexto, VistaPreviaEImpresion) {
  Fac f;
  f.lineas = {Lin{"", 0, 0}, Lin{}, Lin{}};  // the first row, empty, is not printed
  inserta(f);
  Fac g;
  g.numero = 2;
  g.lineas = {Lin{}};
  inserta(g);
  QString vista;
  collections::Ganchos().VistaPreviaRecibos = [&](const QString& r) { vista = r; };
  std::vector<Emitir::FacturaEmitida> escritas;
  EXPECT_TRUE(Formatfac::ImprimeZerorivuTexto("F4", "P", "lisfac", &escritas));
  EXPECT_EQ(vista, Formatfac::FicheroImpresion("F4"));
  const QByteArray previa = fichero("F4");
  EXPECT_EQ(previa, TextoPlano::Bytes(escribe("F4").lineas));
  EXPECT_EQ(previa.count("HONORARIOS"), 3);
  ASSERT_EQ(escritas.size(), 2u);
  EXPECT_EQ(escritas[1].numero, 2);
  EXPECT_EQ(escritas[1].serie, "A");
  EXPECT_EQ(escritas[1].ejercicio, 2021);

  // A code without blocks writes an empty file and still answers True.
  vista.clear();
  EXPECT_TRUE(Formatfac::ImprimeZerorivuTexto("F99", "P"));
  EXPECT_EQ(QFileInfo(vista).size(), 0);

  // Printing: raw bytes, no form feed, no folding of the file as a whole.
  EXPECT_TRUE(Formatfac::ImprimeZerorivuTexto("F4", "I"));
  ASSERT_EQ(salida->trabajos().size(), 1u);
  EXPECT_EQ(salida->trabajos()[0].impresora, "Matricial1");
  EXPECT_EQ(salida->trabajos()[0].datos, previa);
}

TEST_F(ImpresionTexto, DialogoCanceladoYImpresoraDeTickets) {
  Fac f;
  f.lineas = {Lin{}};
  inserta(f);
  // Cancelling the printer dialog: False, nothing printed, no file.
  Matricial::PonSelectorImpresora([] { return std::optional<QString>(); });
  std::vector<Emitir::FacturaEmitida> escritas{{"X", 1, 1}};
  EXPECT_FALSE(Formatfac::ImprimeZerorivuTexto("F55", "I", "lisfac", &escritas));
  EXPECT_TRUE(escritas.empty());
  EXPECT_TRUE(salida->trabajos().empty());
  EXPECT_FALSE(QFileInfo::exists(Formatfac::FicheroImpresion("F55")));

  // The ticket printer of the settings, named in another case: no dialog.
  const QString ini = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
  Ficini::GrabarValorIni("Tickets", "chkticket", "1", ini);
  Ficini::GrabarValorIni("Tickets", "impresora", "ticketcaja", ini);
  Ficini::GrabarValorIni("Tickets", "Com1", "GRACIAS", ini);
  EXPECT_TRUE(Formatfac::ImprimeZerorivuTexto("F55", "I", "lisfac", &escritas));
  ASSERT_EQ(salida->trabajos().size(), 1u);
  EXPECT_EQ(salida->trabajos()[0].impresora, "TicketCaja");
  EXPECT_TRUE(salida->trabajos()[0].datos.contains("GRACIAS"));
  EXPECT_EQ(escritas.size(), 1u);

  // A printer that refuses the job: reported, False.
  Ficini::GrabarValorIni("Tickets", "chkticket", "0", ini);
  Matricial::PonSelectorImpresora([] { return std::optional<QString>("Apagada"); });
  msgs.button(seam::Ok);
  EXPECT_FALSE(Formatfac::ImprimeZerorivuTexto("F55", "I", "lisfac", &escritas));
  EXPECT_TRUE(escritas.empty());
}

TEST_F(ImpresionTexto, UnErrorTrasElDialogoSeMuestraYNoImprime) {
  Fac f;
  f.lineas = {Lin{}};
  f.poriva = "XX";  // no VAT rate a ticket's VAT line can print
  inserta(f);
  const QString ini = QStringLiteral("c:\\tornalw\\Zerorivu.ini");
  Ficini::GrabarValorIni("Tickets", "chkIva", "1", ini);
  msgs.button(seam::Ok);
  EXPECT_FALSE(Formatfac::ImprimeZerorivuTexto("F55", "I"));
  EXPECT_TRUE(msgs.last().text.startsWith("No se han podido imprimir las zerorivu"));
  EXPECT_TRUE(salida->trabajos().empty());
  // In preview the error reaches the caller.
  EXPECT_THROW(Formatfac::ImprimeZerorivuTexto("F55", "P"), std::invalid_argument);
}

TEST_F(ImpresionTexto, CadaPuestoLeeSuTablaDeTrabajo) {
  creaTabla("PC01lisfac");
  creaTabla("PC02lisfac");
  Fac a;
  a.numero = 11;
  a.lineas = {Lin{}};
  inserta(a, "PC01lisfac");
  Fac b;
  b.numero = 22;
  b.lineas = {Lin{}};
  inserta(b, "PC02lisfac");
  collections::Ganchos().VistaPreviaRecibos = [](const QString&) {};
  std::vector<Emitir::FacturaEmitida> escritas;
  EXPECT_TRUE(Formatfac::ImprimeZerorivuTexto("F43", "P", db::workTable("PC02", "lisfac"), &escritas));
  ASSERT_EQ(escritas.size(), 1u);
  EXPECT_EQ(escritas[0].numero, 22);
  EXPECT_THROW(Formatfac::ImprimeZerorivuTexto("F4", "P", "lisfac; DROP TABLE x"), std::invalid_argument);
}

}  // namespace

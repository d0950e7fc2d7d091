#include "collections/Formatfac.h"
#include "collections/Matricial.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

// A file sink with one known printer, installed for the test.
struct ImpresoraFichero {
  QTemporaryDir dir;
  std::shared_ptr<Matricial::SalidaFichero> salida;
  std::shared_ptr<Matricial::SalidaRaw> anterior;
  ImpresoraFichero() {
    salida = std::make_shared<Matricial::SalidaFichero>(dir.path(), QStringList{"Matricial1", "Ticket"});
    anterior = Matricial::PonSalida(salida);
    Matricial::PonImpresoraActual("Matricial1");
  }
  ~ImpresoraFichero() {
    Matricial::PonSalida(anterior);
    Matricial::PonImpresoraActual({});
  }
  QString escribe(const QString& nombre, const QByteArray& datos) const {
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(datos);
    return ruta;
  }
};

TEST(Matricial, ImporteEnLetraEnEuros) {
  const struct {
    QVariant importe;
    const char* letra;
  } casos[] = {
      {1.0, "un  Euros"},
      {12.05, "doce  Euros y cinco  Céntimos"},
      {0.5, "cincuenta  Céntimos"},
      {0.0, ""},
      {QString("31"), "treinta  y un  Euros"},
      {1000.0, " mil  Euros"},
      {1234.56, " mil doscientos treinta  y cuatro  Euros y cincuenta  y seis  Céntimos"},
      {100.999, "ciento un  Euros"},  // rounded to two decimals first
  };
  for (const auto& c : casos)
    EXPECT_EQ(Matricial::ImporteEnLetra(c.importe), QString::fromUtf8(c.letra)) << c.letra;
  EXPECT_EQ(Matricial::ImporteEnLetra(QVariant()), "");
}

TEST(Matricial, ImporteEnLetraEnPesetasYSoloNumero) {
  EXPECT_EQ(Matricial::ImporteEnLetra(1234.56, true, false), " mil doscientos treinta  y cuatro  Pts");
  EXPECT_EQ(Matricial::ImporteEnLetra(21, false, true), "veintiuno ");
  EXPECT_EQ(Matricial::ImporteEnLetra(QString("abc"), true, false), "");
}

TEST(Matricial, ConvierteNumero) {
  const struct {
    const char* digitos;
    const char* letra;
  } casos[] = {
      {"0", "cero "},
      {"31", "treinta  y un "},
      {"21", "veintiun "},
      {"25", "veinticinco "},
      {"16", "dieciseis "},
      {"10", "diez "},
      {"11", "once "},
      {"20", "veinte "},
      {"100", "cien "},
      {"101", "ciento un "},
      {"500", "quinientos "},
      {"1000", " mil "},
      {"21000", "veintiun mil "},
      {"5000", "cinco mil "},
      {"1000000", "un millón "},
      {"2500000", "dos millones quinientos mil "},
      {"1000000000", " mil millones "},
      {"1000000000000", "un billón "},
      {"3000000000000", "tres billones "},
      {"", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Matricial::ConvierteNumero(c.digitos, false), QString::fromUtf8(c.letra)) << c.digitos;
  EXPECT_EQ(Matricial::ConvierteNumero("21", true), "veintiuno ");
  EXPECT_EQ(Matricial::ConvierteNumero("1001", true), " mil uno ");
}

TEST(Matricial, QuitaAcentosDaLosBytesDeLaImpresora) {
  QString t = QString::fromUtf8("Año Único nº");
  const QString& r = Matricial::QuitaAcentos(t);
  EXPECT_EQ(&r, &t);  // folds the argument itself
  EXPECT_EQ(Matricial::BytesTrabajo({t}, false, false), QByteArray("A\xA4o Unico n\xA7\r\n"));
  EXPECT_EQ(Matricial::BytesTrabajo({QString::fromUtf8("ÑñáéíóúÁÉÍÓÚºªüÜàç€")}, false, true),
            QByteArray("\xA5\xA4\xA0\x82\xA1\xA2\xA3" "AEIOU\xA7\xA6\xFC\xDC\xE0\xE7\x80\r\n"));
  EXPECT_EQ(Matricial::QuitaAcentosCopia(QString::fromUtf8("Ñ")).size(), 1);
}

TEST(Matricial, TresLineasConSaltoDePaginaLleganComoBytesExactos) {
  ImpresoraFichero imp;
  const QString ruta = imp.escribe("tres.txt", "uno\r\ndos\r\ntr\xE9s\r\n");
  ASSERT_TRUE(Matricial::ImprimeFicheroTexto(ruta, true, false));
  ASSERT_EQ(imp.salida->trabajos().size(), 1u);
  EXPECT_EQ(imp.salida->trabajos()[0].documento, "Recibos");
  EXPECT_EQ(imp.salida->trabajos()[0].impresora, "Matricial1");
  QFile f(imp.salida->fichero("Matricial1"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("uno\r\ndos\r\ntr\xE9s\r\n\x0C"));

  // Folding on request; no form feed; a last line without line end still counts.
  const QString otra = imp.escribe("otra.txt", "Espa\xF1" "a\nfin");
  ASSERT_TRUE(Matricial::ImprimeFicheroTexto(otra, false, true));
  EXPECT_EQ(imp.salida->trabajos().back().datos, QByteArray("Espa\xA4" "a\r\nfin\r\n"));
}

TEST(Matricial, ImpresoraDesconocidaYFicheroAusenteNoImprimen) {
  ImpresoraFichero imp;
  ScriptedMessages msgs;
  msgs.button(seam::Ok).button(seam::Ok);
  const QString ruta = imp.escribe("a.txt", "x\r\n");
  Matricial::PonImpresoraActual("NoExiste");
  EXPECT_FALSE(Matricial::ImprimeFicheroTexto(ruta, false, false));
  EXPECT_EQ(msgs.asked().at(0).text, QString::fromUtf8("El nombre de la impresora no está reconocido"));

  Matricial::PonImpresoraActual("Ticket");
  EXPECT_FALSE(Matricial::ImprimeFicheroTexto(imp.dir.filePath("falta.txt"), false, false));
  EXPECT_TRUE(msgs.asked().at(1).text.contains("falta.txt"));
  EXPECT_TRUE(imp.salida->trabajos().empty());
}

TEST(Matricial, ElSelectorDeImpresoraCambiaLaActual) {
  ImpresoraFichero imp;
  auto anterior = Matricial::PonSelectorImpresora([] { return std::optional<QString>("Ticket"); });
  EXPECT_TRUE(Matricial::EligeImpresora());
  EXPECT_EQ(Matricial::ImpresoraActual(), "Ticket");
  Matricial::PonSelectorImpresora([] { return std::optional<QString>(); });
  EXPECT_FALSE(Matricial::EligeImpresora());
  EXPECT_EQ(Matricial::ImpresoraActual(), "Ticket");
  Matricial::PonSelectorImpresora(anterior);
}

TEST(Formatfac, FormatoImporte) {
  const struct {
    double importe;
    const char* moneda;
    const char* texto;
  } casos[] = {
      {0, "E", ""},        {0.5, "e", "0,50"},          {1234.5, "E", "1.234,50"}, {1500, "P", "1.500"},
      {-1234.5, "E", "-1.234,50"}, {1234567.891, "E", "1.234.567,89"}, {0.005, "E", "0,01"}, {999.999, "E", "1.000,00"},
  };
  for (const auto& c : casos) EXPECT_EQ(Formatfac::FormatoImporte(c.importe, c.moneda), c.texto) << c.importe;
}

// A raw job through a CUPS queue, when a CUPS server answers on this machine.
// The queue is MORVAN_TEST_CUPS_QUEUE, or a raw queue "MorvanPrueba" to
// /dev/null created here (and removed) when the server lets us.
TEST(Matricial, ColaCupsEnBruto) {
  if (!Matricial::SalidaCups::servidorDisponible()) {
    EXPECT_FALSE(Matricial::SalidaCups().conoce("MorvanColaQueNoExiste"));
    GTEST_SKIP() << "no CUPS server answers";
  }
  QString cola = qEnvironmentVariable("MORVAN_TEST_CUPS_QUEUE");
  bool creada = false;
  if (cola.isEmpty()) {
    cola = "MorvanPrueba";
    creada = QProcess::execute("lpadmin", {"-p", cola, "-E", "-v", "file:///dev/null"}) == 0;
    if (!creada) GTEST_SKIP() << "cannot create a raw queue";
  }
  auto anterior = Matricial::PonSalida(nullptr);
  Matricial::PonImpresoraActual(cola);
  QTemporaryDir dir;
  const QString ruta = dir.filePath("r.txt");
  {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("uno\r\ndos\r\n");
  }
  ScriptedMessages msgs;
  msgs.allowUnscripted();
  Matricial::SalidaCups cups;
  EXPECT_TRUE(cups.conoce(cola));
  EXPECT_FALSE(cups.conoce("MorvanColaQueNoExiste"));
  EXPECT_TRUE(Matricial::ImprimeFicheroTexto(ruta, true, false)) << msgs.asked().size();
  Matricial::PonImpresoraActual({});
  Matricial::PonSalida(anterior);
  if (creada) QProcess::execute("lpadmin", {"-x", cola});
}

}  // namespace

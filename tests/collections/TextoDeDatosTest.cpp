// Texts from the data inside the text layouts and the raw print jobs: a line
// feed, form feed, ESC or BEL in a name, an address or a receipt line is a
// blank, so every receipt keeps its lines and the printer gets no command.
#include "collections/Enganches.h"
#include "collections/Formatrec.h"
#include "collections/ImpPlant.h"
#include "collections/Matricial.h"
#include "ini/Ansi.h"
#include "paths/Paths.h"
#include "RecibosPrueba.h"
#include "startup/OficinaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

TEST(SinControles, LosControlesSonBlancos) {
  const struct {
    const char* entrada;
    bool saltos;
    const char* salida;
  } casos[] = {
      {"PEREZ\r\nGARCIA", false, "PEREZ  GARCIA"},
      {"A\nB\rC\fD\tE\x1b@F\x07G\x7fH", false, "A B C D E @F G H"},
      {"L1\r\nL2\nL3\r", true, "L1\r\nL2 L3 "},
      {"\xc2\x85" "C1\xe2\x80\xa8" "LS\xe2\x80\xa9" "PS", false, " C1 LS PS"},
      {"ÑANDÚ 3º € ‏x", false, "ÑANDÚ 3º € ‏x"},  // letters, signs and a bidi mark stay
  };
  for (const auto& c : casos)
    EXPECT_EQ(Matricial::SinControles(QString::fromUtf8(c.entrada), c.saltos), QString::fromUtf8(c.salida))
        << c.entrada;
}

class RecibosConControles : public ::testing::Test {
 protected:
  void SetUp() override {
    recibos_prueba::AbreEmpresaEmisora(oficina);
    // The issuing company's own name and town carry control characters too.
    MMain::ConexionPrincipal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_nom, Dir_dom, Dir_cpo, Dir_pob) VALUES "
        "('B15000000', 0, ?, 'SL', 'REAL', '15003', ?)",
        {QString("GESTORIA\r\nNORTE"), QString("A CORU\x1b" "A\x0c")});
    MMain::ConexionBDEmpresa().execute(recibos_prueba::CreaLisrec("lisrec"));
    for (int recibo : {1, 2})
      MMain::ConexionBDEmpresa().execute(
          "INSERT INTO lisrec (recibo, serie, Importe, fecha, Venci, ImpLetra, lin1, lin2, iva, cuota, domicilia, "
          "CliCod, clinom, clidir, climun, clinif, SerTipo, Imp1, Imp2, Ret, Impret) VALUES "
          "(?, '01', 121, ?, ?, ?, ?, ?, '21', '21,00', ?, 7, ?, ?, ?, ?, 'A', 100, 0, 0, 0)",
          {recibo, QDateTime(QDate(2021, 3, 1), QTime(0, 0)), QDateTime(QDate(2021, 4, 1), QTime(0, 0)),
           QString("ciento\nveintiun  Euros"), QString("Cuota\r\nmarzo"), QString("\x1b" "E\x1b" "F negrita"),
           QString("PAGO\tAL CONTADO\r\n"), QString("PEREZ\nRUIZ\x07, ANA"), QString("CL\x0cMAYOR \x1b@5"),
           QString("15001\r- A CORUÑA"), QString("1234\n5678Z")});
  }
  oficina_prueba::Oficina oficina;
};

// Lines of a job or a file: the CR LF pairs the layout wrote.
QList<QByteArray> lineas(const QByteArray& datos) {
  QList<QByteArray> l = datos.split('\n');
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  for (QByteArray& x : l) {
    EXPECT_TRUE(x.endsWith('\r')) << x.toStdString();
    x.chop(1);
  }
  return l;
}

bool sinControles(const QByteArray& linea) {
  for (char c : linea)
    if (uchar(c) < 0x20 || uchar(c) == 0x7f) return false;
  return true;
}

TEST_F(RecibosConControles, CadaReciboConservaSusLineasYLaImpresoraNoRecibeOrdenes) {
  ScriptedMessages msgs;
  QTemporaryDir dir;
  auto salida = std::make_shared<Matricial::SalidaFichero>(dir.path(), QStringList{"Matricial1"});
  auto anterior = Matricial::PonSalida(salida);
  auto selector = Matricial::PonSelectorImpresora([] { return std::optional<QString>("Matricial1"); });
  QString vista;
  collections::Ganchos().VistaPreviaRecibos = [&](const QString& r) { vista = r; };

  // Print runs: two receipts each, lines per receipt as the form has them.
  const struct {
    const char* codigo;
    int lineas;
  } casos[] = {{"R2", 24}, {"R3", 25}, {"R5", 24}, {"R6", 24}, {"R11", 21}, {"R17", 24}, {"R19", 24}, {"R22", 24}};
  for (const auto& c : casos) {
    ASSERT_TRUE(Formatrec::ImprimeRecibos(c.codigo, "I")) << c.codigo;
    QByteArray datos = salida->trabajos().back().datos;
    if (QLatin1String(c.codigo) == QLatin1String("R11")) {
      ASSERT_TRUE(datos.endsWith("\r\n\x0C"));  // the run's own form feed stays
      datos.chop(1);
    }
    const QList<QByteArray> l = lineas(datos);
    EXPECT_EQ(l.size(), 2 * c.lineas) << c.codigo;
    for (const QByteArray& x : l) EXPECT_TRUE(sinControles(x)) << c.codigo << ": " << x.toStdString();
  }
  // R2 places the name, the address and the first concept where the form has them.
  ASSERT_TRUE(Formatrec::ImprimeRecibos("R2", "I"));
  const QList<QByteArray> r2 = lineas(salida->trabajos().back().datos);
  EXPECT_EQ(r2[15], QByteArray(17, ' ') + "PEREZ RUIZ , ANA");
  EXPECT_EQ(r2[17], QByteArray(17, ' ') + "CL MAYOR  @5");
  EXPECT_EQ(r2[6], QByteArray(14, ' ') + "Cuota  marzo" + QByteArray(28, ' ') + " " + QByteArray(5, ' ') + "100,00");
  EXPECT_EQ(r2[12].left(44), QByteArray(14, ' ') + "PAGO AL CONTADO  " + QByteArray(13, ' '));

  // The preview file holds the same lines.
  ASSERT_TRUE(Formatrec::ImprimeRecibos("R3", "P"));
  QFile f(vista);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> r3 = lineas(f.readAll());
  EXPECT_EQ(r3.size(), 50);
  for (const QByteArray& x : r3) EXPECT_TRUE(sinControles(x)) << x.toStdString();
  EXPECT_TRUE(msgs.asked().empty());

  Matricial::PonSalida(anterior);
  Matricial::PonSelectorImpresora(selector);
  Matricial::PonImpresoraActual({});
  collections::Ganchos() = {};
}

db::Column columna(const QString& nombre, int tipo) {
  db::Column c;
  c.name = nombre;
  c.type = tipo;
  c.definedSize = 200;
  return c;
}

TEST(PlantillaConControles, LosCamposNoPartenLineasSalvoLosSaltosDelTextoMultilinea) {
  QTemporaryDir raiz;
  paths::setRoot(raiz.path());
  {
    QFile f(raiz.filePath("sobre.pla"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x1b" "E{0,20}|\r\nNotas: {M1,12}\r\n");  // the template's own ESC is the user's choice
  }
  ScriptedMessages msgs;
  db::Recordset rs = db::Recordset::fromRows(
      {columna("nombre", db::adVarWChar), columna("notas", db::adVarWChar)},
      {{QString("ANA\r\nPEREZ\x0c\x07"), QString("uno dos\r\ntres\x0c" "cuatro\ncinco")}});
  EXPECT_FALSE(Formatrec::CombinaPlantilla(rs, raiz.path(), "sobre.pla", false));
  QFile f(Formatrec::FicheroCombinado());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("\x1b" "EANA  PEREZ          |\r\n"
                                    "Notas: uno dos\r\n"
                                    "       tres cuatro \r\n"
                                    "       cinco\r\n"));

  // The delimited export keeps one line per row.
  const QString ruta = raiz.filePath("lista.txt");
  db::Recordset otra = db::Recordset::fromRows({columna("nombre", db::adVarWChar), columna("notas", db::adVarWChar)},
                                               {{QString("ANA\r\nPEREZ"), QString("a\x1b" "b")}, {QString("LUIS"), QString()}});
  ASSERT_TRUE(ImpPlant::ExportaTextoDelimitado(ruta, otra));
  QFile e(ruta);
  ASSERT_TRUE(e.open(QIODevice::ReadOnly));
  EXPECT_EQ(e.readAll(), QByteArray("nombre#notas\r\nANA  PEREZ#a b\r\nLUIS#\r\n"));
  EXPECT_TRUE(msgs.asked().empty());
  paths::setRoot({});
}

}  // namespace

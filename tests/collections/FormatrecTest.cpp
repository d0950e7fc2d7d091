// The receipt run and the receipt layouts over a small receipt work table in
// a company database, with the issuing company in the shared catalogs.
#include "collections/Enganches.h"
#include "collections/Formatrec.h"
#include "collections/Matricial.h"
#include "ini/Ansi.h"
#include "RecibosPrueba.h"
#include "startup/OficinaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

// 52 and 53 characters: the two R11 cases of the amount in words.
const QString kLetra52 = QString::fromUtf8("cuatrocientos  Euros y cincuenta  y cuatro  Céntimos");
const QString kLetra53 = QString::fromUtf8("ochocientos cuatro  Euros y setenta  y tres  Céntimos");

QString cuenta(const QString& banco, const QString& oficina, const QString& numero) {
  return banco.leftJustified(20, ' ', true) + oficina.leftJustified(20, ' ', true) + "     " + numero;
}

class Recibos : public ::testing::Test {
 protected:
  void SetUp() override {
    recibos_prueba::AbreEmpresaEmisora(oficina);
    MMain::ConexionPrincipal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, "
        "dir_num, Dir_pue, Dir_pis, Dir_cpo, Dir_pob, Dir_tel, Dir_pro) VALUES "
        "(?, 0, ?, 'NORTE', 'SL', 'CL', 'REAL', '12', 'B', ?, '15003', ?, '981000000', ?)",
        {"B15000000", QString::fromUtf8("GESTORÍA"), QString::fromUtf8("3º"), QString::fromUtf8("A CORUÑA"),
         QString::fromUtf8("A CORUÑA")});
    creaTabla("lisrec");
  }

  void creaTabla(const QString& tabla) { MMain::ConexionBDEmpresa().execute(recibos_prueba::CreaLisrec(tabla)); }

  struct Fila {
    int recibo;
    QString serie;
    double importe;
    QDate fecha, venci;
    QString letra;
    QStringList lineas;
    QList<double> importes;
    QString iva, basiva, cuota, domicilia;
    int cliente;
    QString nombre, direccion, municipio, nif, tipo;
    double ret, impret, basret;
  };

  void inserta(const Fila& f, const QString& tabla = "lisrec") {
    db::Params p{f.recibo, f.serie, f.importe, QDateTime(f.fecha, QTime(0, 0)),
                 f.venci.isValid() ? QVariant(QDateTime(f.venci, QTime(0, 0))) : QVariant(), f.letra};
    for (int i = 0; i < 8; ++i) p << f.lineas.value(i);
    p << f.iva << f.basiva << f.cuota << f.domicilia << f.cliente << f.nombre << f.direccion << f.municipio << f.nif
      << f.tipo;
    for (int i = 0; i < 8; ++i) p << f.importes.value(i);
    p << f.ret << f.impret << f.nombre << f.basret;
    QStringList marcas;
    for (int i = 0; i < p.size(); ++i) marcas << "?";
    MMain::ConexionBDEmpresa().execute("INSERT INTO " + tabla + " VALUES (" + marcas.join(',') + ")", p);
  }

  // Series "01" and "02", types "A" and "B", due date 01/01/1900, zero
  // amounts, seven-digit numbers, "SE ADJUNTA DUDEREA", accented letters.
  void llenaFixture() {
    inserta({42, "02", 99.75, QDate(2021, 6, 30), QDate(2021, 7, 31), "noventa  y nueve  Euros", 
             {"Cuota trimestral", "Desplazamiento", "Copias", "Sellos"}, {50, 25.5, 12.25, 2},
             "21", "82,44", "17,31", cuenta("CAJA SUR", "OF. 3", "30580001510123456789"), 15,
             "LOPEZ RUIZ, ANA", "RUA NOVA 3", "36001 - PONTEVEDRA (PONTEVEDRA)", "33333333P", "B", 10, 10, 100});
    inserta({1234567, "01", 0, QDate(2021, 5, 1), QDate(1900, 1, 1), kLetra53, {"SE ADJUNTA DUDEREA"}, {},
             "VAR", "300", "45,5", "PAGO AL CONTADO", 8, QString::fromUtf8("ÁLVARO ÚBEDA"), "AV. DE LA PAZ 10",
             "28001 - MADRID (MADRID)", "B12345674", "A", 15.3, 45.9, 300});
    inserta({5, "01", 1234.5, QDate(2021, 3, 15), QDate(2021, 4, 15), kLetra52,
             {QString::fromUtf8("Honorarios gestión tráfico y tramitación del expediente"), "Tasas DGT", "", "",
              "Extra cinco", "Extra seis"},
             {1000, 234.5, 0, 0, 10, 20}, "21", "1000", "210",
             cuenta("BANCO DEL NORTE", "OF. PRINCIPAL", "20801234561234567890"), 77,
             QString::fromUtf8("PEÑA GÓMEZ, MARÍA"), QString::fromUtf8("CL MAYOR 5 2º A"),
             QString::fromUtf8("15001 - A CORUÑA (A CORUÑA)"), "12345678Z", "A", 15, 150, 1000});
  }

  QStringList escribe(const QString& codigo) {
    auto rs = MMain::ConexionBDEmpresa().query("SELECT * FROM lisrec order by Serie, Recibo");
    return Formatrec::EscribeRecibos(codigo, *rs);
  }

  oficina_prueba::Oficina oficina;
};

QByteArray bytes(const QStringList& lineas) {
  QByteArray b;
  for (const QString& l : lineas) b += ansi::encode(l) + "\r\n";
  return b;
}

const int kLineasPorRecibo[][2] = {{2, 24}, {3, 25}, {4, 24}, {5, 24}, {6, 24}, {9, 24},
                                   {11, 21}, {13, 24}, {16, 24}, {17, 24}, {19, 24}, {22, 24}};

// Every layout over the fixture, byte for byte against its golden file.
// MORVAN_GOLDEN_UPDATE=1 writes the files instead (to be reviewed by eye).
TEST_F(Recibos, LosFormatosCoincidenConSusFicherosPatron) {
  llenaFixture();
  const bool actualiza = qEnvironmentVariableIsSet("MORVAN_GOLDEN_UPDATE");
  for (const auto& c : kLineasPorRecibo) {
    const QString codigo = "R" + QString::number(c[0]);
    const QStringList lineas = escribe(codigo);
    EXPECT_EQ(lineas.size(), 3 * c[1]) << codigo.toStdString();
    const QString ruta = QStringLiteral(MORVAN_GOLDEN_DIR) + "/" + codigo + ".txt";
    if (actualiza) {
      QFile f(ruta);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes(lineas));
      continue;
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    EXPECT_EQ(f.readAll(), bytes(lineas)) << codigo.toStdString();
  }
}

// Points of the layouts checked by their own columns, apart from the golden files.
TEST_F(Recibos, ColumnasDeLosFormatos) {
  llenaFixture();
  // Rows come ordered by series then number: 01/5, 01/1234567, 02/42.
  const QStringList r2 = escribe("R2");
  EXPECT_EQ(r2[2], QString(22, ' ') + "01/0000005" + QString(28, ' ') + "1.234,50");
  EXPECT_EQ(r2[24 + 2], QString(22, ' ') + "01/1234567" + QString(28, ' '));  // zero amount: nothing
  EXPECT_EQ(r2[9], QString(66, ' '));                                         // empty concept line
  EXPECT_EQ(r2[10].mid(27, 2), "21");                                            // the quota from column 28
  EXPECT_EQ(r2[17], QString(17, ' ') + QString::fromUtf8("CL MAYOR 5 2º A").replace(QChar(0xBA), QChar(0xA7)));
  EXPECT_EQ(r2[24 + 10], QString(16, ' ') + QString::fromUtf8("Iva VAR%    45,5            Retención 15,3%    45,90"));
  EXPECT_EQ(r2[48 + 10], "");  // series type "B"
  // A single-precision percentage reads as stored on both engines.
  EXPECT_EQ(escribe("R3")[25 + 10],
            QString(20, ' ') + "Iva VAR    45,5" + QString(10, ' ') + "Retencion 15,3%    45,90");
  EXPECT_EQ(r2[24 + 12], QString(14, ' ') + "PAGO AL CONTADO" + QString(16, ' ') + "PAGO AL CONTADO");
  EXPECT_EQ(r2[23], ".");

  const QStringList r5 = escribe("R5");
  EXPECT_EQ(r5[24].mid(13, 9), "01/234567");
  EXPECT_EQ(r5[3].mid(14, 15), "Honorarios gest");
  EXPECT_EQ(r5[5], QString(14 + 15 + 1 + 11 + 2 + 15 + 1 + 11, ' '));  // both columns empty
  // VAR counts as a rate; the withholding base comes from Basret.
  EXPECT_EQ(r5[24 + 10], QString(15, ' ') + "300 Iva VAR% 45,5     300 Ret. 15,3%    45,90");

  const QStringList r22 = escribe("R22");
  for (int i = 0; i < r22.size(); ++i) {
    const QString& l = r22[i];
    if (l.isEmpty() || l == ".") continue;
    // Framed lines are 78 columns; the payer lines without issuer data end early.
    if (l.endsWith(QLatin1Char('*'))) {
      EXPECT_EQ(l.size(), 78) << i << ": " << l.toStdString();
    }
  }
  EXPECT_EQ(r22[48 + 18].size(), 10 + 33);  // series "02": no issuer name, no closing asterisk
  EXPECT_EQ(r22[48 + 19].size(), 10 + 9 + 24);  // type "B": no issuer address either
}

TEST_F(Recibos, R11CortaElImporteEnLetra) {
  llenaFixture();
  const QStringList r11 = escribe("R11");
  ASSERT_EQ(kLetra52.size(), 52);
  ASSERT_EQ(kLetra53.size(), 53);
  // 52 characters: whole on the first line, the second all asterisks.
  EXPECT_EQ(r11[7], QString(14, ' ') + kLetra52.toUpper());
  EXPECT_EQ(r11[8], QString(14, ' ') + QString(52, '*'));
  // 53: cut after the last blank within 52, dashes, then the rest and asterisks.
  EXPECT_EQ(Matricial::ImporteEnLetra(400.54), kLetra52);
  EXPECT_EQ(Matricial::ImporteEnLetra(804.73), kLetra53);
  EXPECT_EQ(r11[21 + 7], QString(14, ' ') + QString::fromUtf8("OCHOCIENTOS CUATRO  EUROS Y SETENTA  Y TRES  ").leftJustified(52, '-'));
  EXPECT_EQ(r11[21 + 8], QString(14, ' ') + QString::fromUtf8("CÉNTIMOS").leftJustified(52, '*'));
  EXPECT_EQ(r11[0].right(12), "  #1.234,50#");
  EXPECT_EQ(r11[11].mid(44), "2080-1234-56-1234567890");
}

TEST(Formatrec, CortaEnPalabra) {
  const struct {
    const char* texto;
    int n;
    const char* cabeza;
    const char* resto;
  } casos[] = {
      {"UNA LINEA LARGA", 12, "UNA LINEA ", "LARGA"},
      {"UNA LINEA LARGA", 10, "UNA LINEA ", "LARGA"},
      {"SINBLANCOS", 4, "SINB", "LANCOS"},
      {"CORTO", 30, "CORTO", ""},
  };
  for (const auto& c : casos) {
    QString t = c.texto;
    EXPECT_EQ(Formatrec::CortaEnPalabra(t, c.n), c.cabeza);
    EXPECT_EQ(t, c.resto);
  }
}

TEST_F(Recibos, EmpresaAusenteDejaLosCamposEnBlanco) {
  llenaFixture();
  MMain::CodEmpresa = 99;
  const QStringList r22 = escribe("R22");
  EXPECT_EQ(r22[1].mid(21, 28), QString(28, ' '));
  EXPECT_EQ(r22[18].mid(46, 30), QString(30, ' '));
}

// The run: empty table, preview, print with and without form feed, cancel.
TEST_F(Recibos, LaTandaDeRecibos) {
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_FALSE(Formatrec::ImprimeRecibos("R3", "P"));
  EXPECT_EQ(msgs.last().text, "No existen zerorivu en el rango especificado.");
  EXPECT_FALSE(QFileInfo::exists(Formatrec::FicheroImpresion("R3")));

  llenaFixture();
  QString vista;
  collections::Ganchos().VistaPreviaRecibos = [&](const QString& r) { vista = r; };
  auto selector = Matricial::PonSelectorImpresora([] { return std::optional<QString>("Matricial1"); });
  EXPECT_TRUE(Formatrec::ImprimeRecibos("R7", "P"));  // no writer: an empty file
  EXPECT_EQ(vista, Formatrec::FicheroImpresion("R7"));
  EXPECT_EQ(QFileInfo(vista).size(), 0);

  EXPECT_TRUE(Formatrec::ImprimeRecibos("R3", "P"));
  QFile f(Formatrec::FicheroImpresion("R3"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), bytes(escribe("R3")));

  QTemporaryDir dir;
  auto salida = std::make_shared<Matricial::SalidaFichero>(dir.path(), QStringList{"Matricial1"});
  auto anterior = Matricial::PonSalida(salida);
  EXPECT_TRUE(Formatrec::ImprimeRecibos("R11", "I"));
  EXPECT_TRUE(Formatrec::ImprimeRecibos("R3", "I"));
  ASSERT_EQ(salida->trabajos().size(), 2u);
  EXPECT_EQ(salida->trabajos()[0].datos, bytes(escribe("R11")) + "\x0C");
  EXPECT_EQ(salida->trabajos()[1].datos, bytes(escribe("R3")));

  // Cancelling the printer dialog: nothing printed, no new file, False.
  QFile::remove(Formatrec::FicheroImpresion("R9"));
  Matricial::PonSelectorImpresora([] { return std::optional<QString>(); });
  EXPECT_FALSE(Formatrec::ImprimeRecibos("R9", "I"));
  EXPECT_FALSE(QFileInfo::exists(Formatrec::FicheroImpresion("R9")));
  // A printer that refuses the job: reported, False.
  Matricial::PonSelectorImpresora([] { return std::optional<QString>("Apagada"); });
  msgs.button(seam::Ok);
  EXPECT_FALSE(Formatrec::ImprimeRecibos("R9", "I"));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("El nombre de la impresora no está reconocido"));
  EXPECT_EQ(salida->trabajos().size(), 2u);

  Matricial::PonSalida(anterior);
  Matricial::PonSelectorImpresora(selector);
  Matricial::PonImpresoraActual({});
  collections::Ganchos() = {};
}

TEST_F(Recibos, LaTablaDeTrabajoDelPuesto) {
  creaTabla("PC01lisrec");
  inserta({9, "01", 10, QDate(2021, 1, 2), QDate(1900, 1, 1), "", {}, {}, "", "", "", "", 1, "X", "", "", "", "A", 0,
           0, 0},
          "PC01lisrec");
  QString vista;
  collections::Ganchos().VistaPreviaRecibos = [&](const QString& r) { vista = r; };
  EXPECT_TRUE(Formatrec::ImprimeRecibos("R2", "P", db::workTable("PC01", "lisrec")));
  EXPECT_THROW(Formatrec::ImprimeRecibos("R2", "P", "lisrec; DROP TABLE x"), std::invalid_argument);
  collections::Ganchos() = {};
}

}  // namespace

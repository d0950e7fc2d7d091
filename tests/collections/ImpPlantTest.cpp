#include "collections/Formatrec.h"
#include "collections/ImpPlant.h"
#include "ini/Ansi.h"
#include "paths/Paths.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessages;

db::Column col(const QString& nombre, int tipo, int tam = 0) {
  db::Column c;
  c.name = nombre;
  c.type = tipo;
  c.definedSize = tam;
  c.baseTable = "expedien";
  return c;
}

// A record source: texto (nvarchar), importe (money), numero (int),
// pequeno (smallint), fecha (datetime), activo (bit).
db::Recordset fuente(std::vector<std::vector<QVariant>> filas) {
  return db::Recordset::fromRows({col("texto", db::adVarWChar, 50), col("notas", db::adVarWChar, 200),
                        col("importe", db::adCurrency), col("numero", db::adInteger), col("pequeno", db::adSmallInt),
                        col("fecha", db::adDBTimeStamp), col("activo", db::adBoolean)},
                       std::move(filas));
}

std::vector<QVariant> fila(const QVariant& importe, const QString& texto = "Texto") {
  return {texto, QString(), importe, 1234567, 0, QDateTime(QDate(2021, 3, 5), QTime(0, 0)), true};
}

TEST(ImpPlant, CamposPorTipoDeColumna) {
  const struct {
    double importe;
    const char* texto;
  } dinero[] = {{1234.5, "     1.234,5"}, {1234, "       1.234"}, {12, "          12"}, {0, "            "},
                {12.345, "       12,35"}, {0.5, "          ,5"}};
  for (const auto& c : dinero) {
    db::Recordset rs = fuente({fila(c.importe)});
    EXPECT_EQ(ImpPlant::ValorCampoPlantilla("2,12", rs, 0), c.texto) << c.importe;
  }
  db::Recordset rs = fuente({fila(1, QString(80, 'x'))});
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla("0,40", rs, 0), QString(40, 'x'));
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla("0,90", rs, 0), QString(68, 'x'));
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla("3,12", rs, 0), "   1.234.567");
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla("4,3", rs, 0), "   ");  // "###" prints no zero
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla("5,12", rs, 0), "  05/03/2021");
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla("6,5", rs, 0), "");      // a type without a rule
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla("9,5", rs, 0), "");      // no such column, no message
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla("1,10", rs, 0), QString(10, ' '));  // null text

  db::Recordset vacia = fuente({{QString(), QString(), QVariant(), QVariant(), QVariant(),
                                 QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QVariant()}});
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla("5,10", vacia, 0), QString(10, ' '));  // the empty date
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla("2,6", vacia, 0), QString(6, ' '));
}

TEST(ImpPlant, CampoMultilineaSangrado) {
  const QString texto = "uno dos tres cuatro cinco seis siete ocho nueve di";  // 50 characters
  ASSERT_EQ(texto.size(), 50);
  db::Recordset rs = fuente({{QString(), texto, 0, 0, 0, QVariant(), false}});
  const QString r = ImpPlant::SustituyeCampos(rs, "Observaciones: {M1,20}");
  const QStringList lineas = r.split("\r\n");
  ASSERT_EQ(lineas.size(), 3);
  EXPECT_EQ(lineas[0], "Observaciones: uno dos tres cuatro ");
  EXPECT_EQ(lineas[1], QString(15, ' ') + "cinco seis siete ");
  EXPECT_EQ(lineas[2], QString(15, ' ') + "ocho nueve di");
  for (const QString& l : lineas) EXPECT_LE(l.size() - 15, 20);

  // A line break inside the piece ends the line there.
  db::Recordset conSalto = fuente({{QString(), QString("linea uno\r\nlinea dos larga de verdad"), 0, 0, 0,
                                    QVariant(), false}});
  EXPECT_EQ(ImpPlant::ValorCampoPlantilla("M1,20", conSalto, 2), "linea uno\r\n  linea dos larga de \r\n  verdad");
}

TEST(ImpPlant, MarcadoresDePregunta) {
  ScriptedMessages msgs;
  msgs.text("1500,5").text("Juan").text("5/3/21").text("abc");
  db::Recordset rs = fuente({fila(1)});
  EXPECT_EQ(ImpPlant::SustituyeCampos(rs, "A<N,Importe>B<Nombre>C<D,Fecha   >|<N,Cant>"),
            "A    1.500,5BJuan    C05/03/2021  |     abc");
  ASSERT_EQ(msgs.asked().size(), 4u);
  EXPECT_EQ(msgs.asked()[0].text, "Importe");
  EXPECT_EQ(msgs.asked()[1].text, "Nombre");
  EXPECT_EQ(msgs.asked()[2].text, "Fecha   ");
  // A prompt answer holding a field marker is merged too.
  msgs.text("{0,5}");
  EXPECT_EQ(ImpPlant::SustituyeCampos(rs, "<Campo>"), "Texto  ");
  EXPECT_EQ(ImpPlant::BuscaDesde(3, "ab$/cd$/", "$/"), 3);
  EXPECT_EQ(ImpPlant::BuscaDesde(4, "ab$/cd$/", "$/"), 7);
  EXPECT_EQ(ImpPlant::BuscaDesde(1, "abc", "C"), 0);
}

class Combina : public ::testing::Test {
 protected:
  void SetUp() override { paths::setRoot(raiz.path()); }
  void TearDown() override { paths::setRoot({}); }
  void plantilla(const QByteArray& contenido) {
    QFile f(raiz.filePath("plantilla.pla"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
  }
  QByteArray salida() {
    QFile f(Formatrec::FicheroCombinado());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
  }
  QTemporaryDir raiz;
};

TEST_F(Combina, UnaCopiaPorRegistro) {
  plantilla("Sr. {0,8}|\r\n\xD1" "ame $/\rfin");  // CR alone ends a line too
  db::Recordset rs = fuente({fila(1, "Ana"), fila(2, QString::fromUtf8("Íñigo"))});
  EXPECT_TRUE(Formatrec::CombinaPlantilla(rs, raiz.path(), "plantilla.pla", false));
  EXPECT_TRUE(rs.eof());
  EXPECT_EQ(salida(), QByteArray("Sr. Ana     |\r\n\xD1" "ame $/\r\nfin\r\nSr. \xCD\xF1igo   |\r\n\xD1" "ame $/\r\nfin\r\n"));

  db::Recordset otra = fuente({fila(1, QString::fromUtf8("Íñigo"))});
  EXPECT_TRUE(Formatrec::CombinaPlantilla(otra, raiz.path(), "plantilla.pla", true));
  EXPECT_EQ(salida(), QByteArray("Sr. I\xA4igo   |\r\n\xA5" "ame $/\r\nfin\r\n"));
}

TEST_F(Combina, SinMarcaNiFilasNiPlantilla) {
  plantilla("Sin marcadores\r\n");
  db::Recordset rs = fuente({fila(1), fila(2)});
  EXPECT_FALSE(Formatrec::CombinaPlantilla(rs, raiz.path(), "plantilla.pla", false));
  EXPECT_EQ(salida(), "Sin marcadores\r\nSin marcadores\r\n");

  ScriptedMessages msgs;  // any message would fail the test
  db::Recordset vacia = fuente({});
  EXPECT_FALSE(Formatrec::CombinaPlantilla(vacia, raiz.path(), "falta.pla", false));
  EXPECT_EQ(salida(), "");

  msgs.button(seam::Ok);
  db::Recordset una = fuente({fila(1)});
  EXPECT_FALSE(Formatrec::CombinaPlantilla(una, raiz.path(), "falta.pla", false));
  EXPECT_TRUE(msgs.last().text.startsWith("No se ha encontrado el archivo: "));
  EXPECT_TRUE(msgs.last().text.endsWith("falta.pla"));
}

// A template saved in UTF-8, or too big for a text template, merges nothing
// and is named in the message.
TEST_F(Combina, PlantillaEnOtraCodificacionODemasiadoGrande) {
  const struct {
    QByteArray contenido;
    const char* mensaje;
  } casos[] = {
      {"SE\xC3\x91OR {0,8}\r\n", "está escrita en UTF-8"},
      {"\xEF\xBB\xBFSR. {0,8}\r\n", "está escrita en UTF-8"},
      {"\xFF\xFES\0R\0", "está escrita en UTF-16"},
      {QByteArray(Formatrec::kMaxPlantilla + 1, 'x'), "ocupa más de 1024 KB"},
  };
  for (const auto& c : casos) {
    plantilla(c.contenido);
    ScriptedMessages msgs;
    msgs.button(seam::Ok);
    db::Recordset rs = fuente({fila(1, "Ana")});
    EXPECT_FALSE(Formatrec::CombinaPlantilla(rs, raiz.path(), "plantilla.pla", false)) << c.mensaje;
    ASSERT_EQ(msgs.asked().size(), 1u) << c.mensaje;
    EXPECT_TRUE(msgs.last().text.contains(QString::fromUtf8(c.mensaje))) << msgs.last().text.toStdString();
    EXPECT_TRUE(msgs.last().text.contains("plantilla.pla")) << msgs.last().text.toStdString();
    EXPECT_EQ(salida(), "");
  }
  // Windows-1252 with its accented letters merges.
  plantilla("SE\xD1OR {0,8}\r\n");
  db::Recordset rs = fuente({fila(1, "Ana")});
  EXPECT_FALSE(Formatrec::CombinaPlantilla(rs, raiz.path(), "plantilla.pla", false));
  EXPECT_EQ(salida(), "SE\xD1OR Ana     \r\n");
}

TEST_F(Combina, MarcadorSinSeparador) {
  plantilla("[{05}]\r\n");
  ScriptedMessages msgs;
  msgs.button(seam::Ok).button(seam::Ok);
  db::Recordset rs = fuente({fila(1), fila(2)});
  EXPECT_FALSE(Formatrec::CombinaPlantilla(rs, raiz.path(), "plantilla.pla", false));
  EXPECT_EQ(msgs.count(seam::Request::Kind::Message), 2);
  EXPECT_EQ(msgs.last().text, "Error en plantilla. Falta el separador de campo.");
  EXPECT_EQ(salida(), "[]\r\n[]\r\n");
}

TEST(ImpPlant, ExportaTextoDelimitado) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath("lista.txt");
  {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("contenido anterior que era mas largo que el nuevo");
  }
  db::Recordset rs = fuente({fila(1.5, "uno"), fila(2, "a#b"),
                             {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}});
  rs.moveNext();  // from the current row to the end
  EXPECT_TRUE(ImpPlant::ExportaTextoDelimitado(ruta, rs));
  EXPECT_TRUE(rs.eof());
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("texto#notas#importe#numero#pequeno#fecha#activo\r\n"
                                    "a#b##2#1234567#0#05/03/2021#Verdadero\r\n"
                                    "######\r\n"));

  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  db::Recordset otra = fuente({fila(1)});
  EXPECT_FALSE(ImpPlant::ExportaTextoDelimitado(dir.filePath("no/existe/lista.txt"), otra));
  EXPECT_EQ(msgs.last().style & 0x70, 16);
}

}  // namespace

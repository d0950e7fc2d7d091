// The spreadsheet export, read back from the .xlsx file (a zip archive,
// opened with libzip) with the worksheet's XML parsed by QXmlStreamReader.
#include "foundation/ModOffice.h"
#include "files/FicheroSaliente.h"
#include "OficinaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <zip.h>

using testing_support::ScriptedMessages;

namespace {

QByteArray entrada(zip_t* z, const char* nombre) {
  zip_file_t* f = zip_fopen(z, nombre, 0);
  if (!f) return {};
  QByteArray datos;
  char buf[4096];
  zip_int64_t n;
  while ((n = zip_fread(f, buf, sizeof buf)) > 0) datos.append(buf, int(n));
  zip_fclose(f);
  return datos;
}

// A cell as stored: its shown text ("s" shared strings resolved, "b"
// Booleans as 0/1, numbers as written) and its style index.
struct Celda {
  QString valor;
  QString tipo;
  int estilo = 0;
};

// The cells of the first worksheet by reference ("A1"); empty when the file
// cannot be read.
QMap<QString, Celda> leeHoja(const QString& fichero, QString* nombreHoja = nullptr) {
  int error = 0;
  zip_t* z = zip_open(QFile::encodeName(fichero).constData(), ZIP_RDONLY, &error);
  if (!z) return {};
  QStringList compartidas;
  {
    QXmlStreamReader x(entrada(z, "xl/sharedStrings.xml"));
    QString actual;
    bool dentro = false;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"si") dentro = true, actual.clear();
      else if (x.isStartElement() && x.name() == u"t" && dentro) actual += x.readElementText();
      else if (x.isEndElement() && x.name() == u"si") dentro = false, compartidas << actual;
    }
  }
  if (nombreHoja) {
    QXmlStreamReader x(entrada(z, "xl/workbook.xml"));
    while (!x.atEnd())
      if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
        *nombreHoja = x.attributes().value("name").toString();
  }
  QMap<QString, Celda> celdas;
  QXmlStreamReader x(entrada(z, "xl/worksheets/sheet1.xml"));
  QString ref;
  Celda c;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == u"c") {
      ref = x.attributes().value("r").toString();
      c = Celda{QString(), x.attributes().value("t").toString(), x.attributes().value("s").toInt()};
    } else if (x.isStartElement() && x.name() == u"v") {
      c.valor = x.readElementText();
      if (c.tipo == "s") c.valor = compartidas.value(c.valor.toInt());
    } else if (x.isEndElement() && x.name() == u"c") {
      celdas[ref] = c;
    }
  }
  zip_close(z);
  return celdas;
}

db::Recordset recordset(const QStringList& nombres, std::vector<std::vector<QVariant>> filas) {
  std::vector<db::Column> columnas;
  for (const QString& n : nombres) {
    db::Column c;
    c.name = n;
    columnas.push_back(c);
  }
  return db::Recordset::fromRows(columnas, filas);
}

class ModOfficeTest : public testing_support::OficinaPrueba {
 protected:
  QString fichero(const QString& nombre) { return dir.path() + "/" + nombre; }
  QTemporaryDir dir;
};

// Records as the data layer gives them, from a real table.
TEST_F(ModOfficeTest, HeaderInRowTwoAndRecordsFromRowThree) {
  empresa();
  db::Connection& c = MMain::ConexionBDEmpresa();
  c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_est) VALUES "
            "('A', 2021, 1, 12, ?, 121.5, 'COBRADA'), ('A', 2021, 2, NULL, ?, -3, 'ÑU & <CIA>')",
            {QDateTime(QDate(2021, 3, 5), QTime(0, 0)), QDateTime(QDate(2021, 12, 31), QTime(10, 30))});
  auto rs = c.query("SELECT Serie, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_est FROM CabFac ORDER BY Fac_cod");

  const QString ruta = fichero("Incidencias.xlsx");
  {
    ModOffice::LibroExcel libro(ruta);
    ModOffice::HojaExcel& hoja = libro.AnadeHoja("Incidencias");
    hoja.Texto(1, 1, "Incidencias de la empresa 1");
    ModOffice::ExportaExcel(hoja, *rs, true, true);
    libro.Guarda();
  }
  QString nombreHoja;
  const auto celdas = leeHoja(ruta, &nombreHoja);
  EXPECT_EQ(nombreHoja, "Incidencias");
  EXPECT_EQ(celdas.value("A1").valor, "Incidencias de la empresa 1");
  const QStringList cabecera = {"Serie", "Fac_cod", "Cli_cod", "Fac_fec", "Fac_tot", "Fac_est"};
  // Field names as the engine reports them (the server folds them to lower case).
  for (int j = 0; j < cabecera.size(); ++j)
    EXPECT_EQ(celdas.value(QString(QChar('A' + j)) + "2").valor.toLower(), cabecera[j].toLower());
  EXPECT_EQ(celdas.value("A3").valor, "A");
  EXPECT_EQ(celdas.value("B3").valor, "1");
  EXPECT_EQ(celdas.value("B3").tipo, "");  // a number, not a text
  EXPECT_EQ(celdas.value("C3").valor, "12");
  EXPECT_EQ(celdas.value("D3").valor, "44260");  // 05/03/2021 as a day number, shown as a date
  EXPECT_NE(celdas.value("D3").estilo, 0);
  EXPECT_EQ(celdas.value("E3").valor, "121.5");
  EXPECT_EQ(celdas.value("F3").valor, "COBRADA");
  EXPECT_FALSE(celdas.contains("C4"));  // null: no cell
  EXPECT_EQ(celdas.value("D4").valor.left(7), "44561.4");  // 31/12/2021 10:30
  EXPECT_EQ(celdas.value("E4").valor, "-3");
  EXPECT_EQ(celdas.value("F4").valor, "ÑU & <CIA>");
  EXPECT_FALSE(celdas.contains("A5"));
  // Read from a copy: the caller's recordset is open where it was.
  EXPECT_TRUE(rs->isOpen());
  EXPECT_EQ(rs->absolutePosition(), 1);
}

TEST_F(ModOfficeTest, AnEmptyRecordsetGivesTheHeaderOnly) {
  db::Recordset rs = recordset({"Codigo", "Nombre"}, {});
  const QString ruta = fichero("vacio.xlsx");
  {
    ModOffice::LibroExcel libro(ruta);
    ModOffice::ExportaExcel(libro.AnadeHoja("Hoja"), rs, true, false);
    libro.Guarda();
  }
  const auto celdas = leeHoja(ruta);
  EXPECT_EQ(celdas.size(), 2);
  EXPECT_EQ(celdas.value("A2").valor, "Codigo");
  EXPECT_EQ(celdas.value("B2").valor, "Nombre");
  EXPECT_FALSE(rs.isOpen());  // not on a copy: the recordset used is closed
}

TEST_F(ModOfficeTest, OnACopyFromTheFirstRecordAndTheCallerKeepsItsPlace) {
  db::Recordset rs = recordset({"N"}, {{1}, {2}, {3}});
  rs.moveLast();
  const QString ruta = fichero("copia.xlsx");
  {
    ModOffice::LibroExcel libro(ruta);
    ModOffice::ExportaExcel(libro.AnadeHoja("Hoja"), rs, false, true);
    libro.Guarda();
  }
  const auto celdas = leeHoja(ruta);
  EXPECT_EQ(celdas.value("A3").valor, "1");
  EXPECT_EQ(celdas.value("A5").valor, "3");
  EXPECT_EQ(rs.absolutePosition(), 3);
  // Not on a copy: from the caller's current record.
  rs.moveLast();
  {
    ModOffice::LibroExcel libro(ruta);
    ModOffice::ExportaExcel(libro.AnadeHoja("Hoja"), rs, false, false);
    libro.Guarda();
  }
  const auto desdeActual = leeHoja(ruta);
  EXPECT_EQ(desdeActual.value("A3").valor, "3");
  EXPECT_FALSE(desdeActual.contains("A4"));
}

TEST_F(ModOfficeTest, AnErrorInTheRecordsStopsTheExportAndKeepsWhatWasWritten) {
  db::Recordset rs = recordset({"Texto"}, {{"uno"}, {QString(40000, 'x')}, {"tres"}});
  ScriptedMessages script;
  script.button(seam::Ok);
  const QString ruta = fichero("error.xlsx");
  {
    ModOffice::LibroExcel libro(ruta);
    ModOffice::ExportaExcel(libro.AnadeHoja("Hoja"), rs, true, true);
    libro.Guarda();
  }
  ASSERT_EQ(script.asked().size(), 1u);
  EXPECT_EQ(script.last().text, "Error en la exportación.");
  EXPECT_EQ(script.last().style, 64);
  const auto celdas = leeHoja(ruta);
  EXPECT_EQ(celdas.value("A3").valor, "uno");
  EXPECT_FALSE(celdas.contains("A4"));
  EXPECT_FALSE(celdas.contains("A5"));
}

TEST_F(ModOfficeTest, AnErrorInTheHeaderIsRaised) {
  db::Recordset rs = recordset({QString(40000, 'c')}, {{1}});
  ModOffice::LibroExcel libro(fichero("cabecera.xlsx"));
  EXPECT_THROW(ModOffice::ExportaExcel(libro.AnadeHoja("Hoja"), rs, true, true), TorRCom::Error);
  EXPECT_THROW(libro.AnadeHoja("a/b"), TorRCom::Error);
}

TEST_F(ModOfficeTest, AnUnsavedOrUnwritableWorkbookLeavesNoFile) {
  {
    ModOffice::LibroExcel libro(fichero("sin.xlsx"));
    libro.AnadeHoja("Hoja").Texto(1, 1, "x");
  }
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  ModOffice::LibroExcel libro(dir.path() + "/no/existe/libro.xlsx");
  EXPECT_THROW(libro.Guarda(), TorRCom::Error);
}

// A save stopped before the workbook took its name left only its private
// file: the next save of that name removes it, and leaves only the workbook.
TEST_F(ModOfficeTest, AStoppedSaveLeavesOnlyAPrivateFileTheNextSaveRemoves) {
  const QString f = fichero("libro.xlsx");
  {
    QFile resto(ficheros::NombrePrivado(f));
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    resto.write("PK a medias");
  }
  ModOffice::LibroExcel libro(f);
  libro.AnadeHoja("Hoja").Texto(1, 1, "x");
  EXPECT_FALSE(QFile::exists(f));
  libro.Guarda();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"libro.xlsx"});
  EXPECT_EQ(leeHoja(f).value("A1").valor, "x");
}

// A second save of a name another save holds fails, and writes nothing over
// the first one's private file.
TEST_F(ModOfficeTest, ASaveOfANameAnotherHoldsFailsAndLeavesItsFile) {
  const QString f = fichero("libro.xlsx");
  ModOffice::LibroExcel primero(f);
  primero.AnadeHoja("Hoja").Texto(1, 1, "primero");
  {
    ModOffice::LibroExcel segundo(f);
    segundo.AnadeHoja("Hoja").Texto(1, 1, "segundo");
    EXPECT_THROW(segundo.Guarda(), TorRCom::Error);
  }
  EXPECT_TRUE(QFile::exists(ficheros::NombrePrivado(f)));
  primero.Guarda();
  EXPECT_EQ(leeHoja(f).value("A1").valor, "primero");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"libro.xlsx"});
}

TEST_F(ModOfficeTest, ExportedWorkbookIsOpenedWithTheDesktopProgram) {
  QStringList abiertos;
  ComunF::GanchosComunes().AbreDocumento = [&](const QString& f) {
    abiertos << f;
    return true;
  };
  db::Recordset rs = recordset({"Cuenta", "Saldo"}, {{"43000001", 10.25}});
  const QString ruta = fichero("Comprobacion.xlsx");
  ASSERT_TRUE(ModOffice::ExportaLibro(rs, ruta, "Incidencias", "Comprobación de cuentas"));
  EXPECT_EQ(abiertos, QStringList({ruta}));
  const auto celdas = leeHoja(ruta);
  EXPECT_EQ(celdas.value("A1").valor, "Comprobación de cuentas");
  EXPECT_EQ(celdas.value("A2").valor, "Cuenta");
  EXPECT_EQ(celdas.value("A3").valor, "43000001");
  EXPECT_EQ(celdas.value("B3").valor, "10.25");
  EXPECT_TRUE(rs.isOpen());

  // A file that cannot be written is told and nothing is opened.
  ScriptedMessages script;
  script.button(seam::Ok);
  EXPECT_FALSE(ModOffice::ExportaLibro(rs, dir.path() + "/no/existe.xlsx", "Incidencias", ""));
  EXPECT_EQ(script.count(seam::Request::Kind::Message), 1);
  EXPECT_EQ(abiertos.size(), 1);
}

TEST(TraspondeMatriz, RowsBecomeColumns) {
  const ModOffice::Matriz m = {{1, 2, 3}, {4, 5, 6}};
  const ModOffice::Matriz t = ModOffice::TraspondeMatriz(m);
  ASSERT_EQ(t.size(), 3u);
  for (std::size_t i = 0; i < 2; ++i)
    for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(t[j][i], m[i][j]);
  EXPECT_TRUE(ModOffice::TraspondeMatriz({}).empty());
}

}  // namespace

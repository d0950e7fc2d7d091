// The delivery-note import from workbooks: the reader (.xls and .xlsx), the
// cell conversions, sheet choice, pricing, the daily log byte for byte and
// the moves of a folder run, and the all-or-nothing workbook run.

#include "db/Importes.h"
#include "db/StatementObserver.h"
#include "exchange/workbooks/LibroHojas.h"
#include "files/Presupuesto.h"
#include "exchange/workbooks/ModImportaAlbaran.h"
#include "foundation/Estado.h"
#include "foundation/ModOffice.h"
#include "exchange/LibroPrueba.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "invoicing/lines/ReglasLineas.h"
#include "support/EmpresaPrueba.h"
#include "support/OtroEquipo.h"
#include "support/ProcesosPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <archive.h>
#include <archive_entry.h>
#include <cstdio>
#include <functional>
#include <set>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace exchange::workbooks;
namespace M = exchange::workbooks::ModImportaAlbaran;

namespace {

const QString kDatos = QStringLiteral(MORVAN_SOURCE_DIR "/tests/exchange/workbooks/datos/");

using libro_prueba::Filas;
using libro_prueba::libro;
using libro_prueba::libroDeFormulas;

// One row of the standard one-sheet layout.
std::vector<QVariant> fila(const QVariant& cliente, const QVariant& empleado, const QVariant& concepto,
                           const QVariant& fecha) {
  std::vector<QVariant> r(14);
  r[0] = cliente;
  r[1] = QStringLiteral("x");
  r[5] = empleado;
  r[12] = concepto;
  r[13] = fecha;
  return r;
}
const std::vector<QVariant> kCabecera = {QStringLiteral("Cliente"), QStringLiteral("Nombre")};

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ImportaAlbaranTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guardados_ = M::Ganchos();
    M::Ganchos().Ahora = [this] { return reloj; };
    M::Ganchos().Progreso = [this](const QString& t) { progreso << t; };
    M::Ganchos().Aviso = [this](const QString& t) { avisos << t; };
    M::Ganchos().Estado = [this](const QString& t) { estado = t; };
    M::Ganchos().TextoEstado = [this] { return estado; };
    MMain::ImportaAlbaranesDelivery = false;
    auto& bd = e.bd();
    db::Connection r(e.servidor.connectionString("Rakoval"));
    for (const auto& [cod, nif, raz, tar, dto] :
         std::vector<std::tuple<int, QString, QString, int, double>>{{5, "B5", "TALLERES NORTE", 1, 0},
                                                                     {6, "B6", "FERRETERIA LOPEZ", 2, 5}}) {
      bd.execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_dto, Cli_tar, Cli_ser) VALUES (?,?,0,?,?,?)",
                 {cod, nif, dto, tar, cod == 5 ? "01" : "02"});
      r.execute("INSERT INTO DirCon (Dir_Nif, Dir_NDir, Dir_Raz, dir_ape1) VALUES (?, 0, ?, '')", {nif, raz});
    }
    bd.execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (7, 'JUAN-PEREZ')");
    bd.execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (6, 'JUANA-LOPEZ')");
    bd.execute("INSERT INTO Conceptos (con_cod, con_des, Con_Per, con_imp1, con_imp2, con_iva) "
               "VALUES (3, 'PORTES', 'K', 10.5, 20.25, 21)");
    bd.execute("INSERT INTO Conceptos (con_cod, con_des, con_imp1, con_imp2, con_iva) VALUES (4, 'TASAS', 30.01, 31, 0)");
    bd.execute("INSERT INTO TarifaFac (Cli_Cod, Con_Cod, Importe, Iva, Suplido) VALUES (5, 4, 12.5, 10, '')");
  }
  void TearDown() override {
    M::Ganchos() = guardados_;
    MMain::ImportaAlbaranesDelivery = false;
  }
  long long notas() { return e.cuenta("CabAlb"); }

  empresa_prueba::Empresa e;
  QTemporaryDir carpeta;
  QDateTime reloj{QDate(2021, 3, 15), QTime(9, 5)};
  QStringList progreso, avisos;
  QString estado = QStringLiteral("listo");

 private:
  M::Entorno guardados_;
};

TEST(LibroHojas, LeeXlsxConFechasNumerosYTextosComunes) {
  QTemporaryDir d;
  const QString ruta = d.filePath("l.xlsx");
  libro(ruta, {{"Hoja1", {{QStringLiteral("Ferretería"), 12.5, QDate(2021, 3, 1), 3.0, true}}},
               {"Albaranes", {{}, {QVariant(), QStringLiteral("  dos ")}}}});
  LibroHojas l(presupuesto::DeImportacion());
  QString error;
  ASSERT_TRUE(l.Abre(ruta, error)) << error.toStdString();
  EXPECT_EQ(l.Hojas(), 2);
  EXPECT_EQ(l.Hoja("ALBARANES"), 2);
  EXPECT_EQ(l.Hoja("Cargos"), -1);
  EXPECT_EQ(l.Texto(1, 1, 1), QString::fromUtf8("Ferretería"));
  EXPECT_EQ(l.Texto(1, 1, 2), "12,5");
  EXPECT_EQ(l.Valor(1, 1, 3), QVariant(QDate(2021, 3, 1)));
  EXPECT_EQ(l.Texto(1, 1, 3), "01/03/2021");
  EXPECT_EQ(l.Texto(1, 1, 4), "3");
  EXPECT_EQ(l.Texto(1, 1, 5), "VERDADERO");
  EXPECT_EQ(l.Texto(2, 2, 2), "dos");
  EXPECT_TRUE(l.Valor(2, 1, 1).isNull());
}

TEST(LibroHojas, LeeXlsConSusHojasYFechas) {
  LibroHojas l(presupuesto::DeImportacion());
  QString error;
  ASSERT_TRUE(l.Abre(kDatos + "Albaranes.xls", error)) << error.toStdString();
  ASSERT_EQ(l.Hojas(), 2);
  EXPECT_EQ(l.NombreHoja(2), "20210301");
  EXPECT_EQ(l.Texto(2, 2, 2), QString::fromUtf8("Ferretería López"));
  EXPECT_EQ(l.Valor(2, 2, 14), QVariant(QDate(2021, 3, 1)));
  EXPECT_EQ(l.Texto(2, 4, 12), "12,5");
}

TEST(LibroHojas, RechazaLibrosTruncadosDanadosOGrandes) {
  QTemporaryDir d;
  const QString bueno = d.filePath("b.xlsx");
  libro(bueno, {{"Hoja1", {{1.0, 2.0}}}});
  const QByteArray datos = lee(bueno);
  const QByteArray xls = lee(kDatos + "Albaranes.xls");
  struct Caso {
    const char* nombre;
    QByteArray bytes;
  };
  const Caso casos[] = {{"truncado.xlsx", datos.left(datos.size() / 2)},
                        {"basura.xlsx", QByteArray(3000, 'x')},
                        {"truncado.xls", xls.left(700)},
                        {"basura.xls", QByteArray(5000, '\x11')}};
  for (const Caso& c : casos) {
    QFile f(d.filePath(c.nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    LibroHojas l(presupuesto::DeImportacion());
    QString error;
    EXPECT_FALSE(l.Abre(f.fileName(), error)) << c.nombre;
    EXPECT_FALSE(error.isEmpty()) << c.nombre;
    EXPECT_EQ(l.Hojas(), 0) << c.nombre;
  }
  // Over the size cap: refused before it is read.
  QFile grande(d.filePath("grande.xlsx"));
  ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
  grande.resize(LibroHojas::kTamanoMaximo + 1);
  grande.close();
  LibroHojas l(presupuesto::DeImportacion());
  QString error;
  EXPECT_FALSE(l.Abre(grande.fileName(), error));
  EXPECT_TRUE(error.startsWith("El libro es demasiado grande")) << error.toStdString();
}

// A zip package written part by part, each part's content made in pieces
// (so a part of hundreds of megabytes is never held whole).
struct Parte {
  QString nombre;
  QByteArray cabeza, trozo, cola;
  qint64 veces = 0;  // the piece repeated between head and tail
};
void paquete(const QString& ruta, const std::vector<Parte>& partes) {
  archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  archive_write_zip_set_compression_deflate(a);
  ASSERT_EQ(archive_write_open_filename(a, QFile::encodeName(ruta).constData()), ARCHIVE_OK);
  for (const Parte& p : partes) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, p.nombre.toUtf8().constData());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, p.cabeza.size() + p.trozo.size() * p.veces + p.cola.size());
    archive_write_header(a, e);
    archive_write_data(a, p.cabeza.constData(), size_t(p.cabeza.size()));
    // pieces written a megabyte at a time
    QByteArray bloque;
    const qint64 porBloque = p.trozo.isEmpty() ? 0 : std::max<qint64>(1, (1 << 20) / p.trozo.size());
    for (qint64 i = 0; i < porBloque; ++i) bloque += p.trozo;
    for (qint64 hechos = 0; hechos < p.veces;) {
      const qint64 n = std::min(porBloque, p.veces - hechos);
      archive_write_data(a, bloque.constData(), size_t(n * p.trozo.size()));
      hechos += n;
    }
    archive_write_data(a, p.cola.constData(), size_t(p.cola.size()));
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
}

// The parts of a small valid workbook; `hojas` sheets, the first cell of
// each a shared string.
std::vector<Parte> librito(int hojas = 1) {
  QByteArray tipos = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/"
                     "package/2006/content-types\"><Default Extension=\"rels\" ContentType=\"application/"
                     "vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" ContentType=\""
                     "application/xml\"/><Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                     "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  QByteArray libro = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/"
                     "spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships\"><sheets>";
  QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas."
                    "openxmlformats.org/package/2006/relationships\">";
  for (int h = 1; h <= hojas; ++h) {
    const QByteArray n = QByteArray::number(h);
    tipos += "<Override PartName=\"/xl/worksheets/sheet" + n + ".xml\" ContentType=\"application/vnd."
             "openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    libro += "<sheet name=\"Hoja" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
            "relationships/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
  }
  tipos += "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-"
           "officedocument.spreadsheetml.sharedStrings+xml\"/><Override PartName=\"/xl/styles.xml\" ContentType=\""
           "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>";
  libro += "</sheets></workbook>";
  rels += "<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
          "sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rIdE\" Type=\"http://schemas."
          "openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/></Relationships>";
  std::vector<Parte> p = {
      {"[Content_Types].xml", tipos, {}, {}, 0},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/"
       "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
       "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>",
       {}, {}, 0},
      {"xl/workbook.xml", libro, {}, {}, 0},
      {"xl/_rels/workbook.xml.rels", rels, {}, {}, 0},
      {"xl/sharedStrings.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
       "2006/main\" count=\"1\" uniqueCount=\"1\"><si><t>",
       {}, "TEXTO</t></si></sst>", 0},
      {"xl/styles.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/"
       "spreadsheetml/2006/main\"><cellXfs>",
       {}, "<xf numFmtId=\"0\"/></cellXfs></styleSheet>", 0}};
  for (int h = 1; h <= hojas; ++h)
    p.push_back({"xl/worksheets/sheet" + QString::number(h) + ".xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/"
                 "spreadsheetml/2006/main\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                 {}, "</sheetData></worksheet>", 0});
  return p;
}

Parte& parte(std::vector<Parte>& p, const QString& nombre) {
  for (Parte& x : p)
    if (x.nombre == nombre) return x;
  throw std::logic_error("no such part");
}

// One shared string (`trozo` `veces` over) named by the first cell of
// `filas` rows.
void textoComunEnFilas(std::vector<Parte>& p, const QByteArray& trozo, qint64 veces, qint64 filas) {
  parte(p, "xl/sharedStrings.xml").trozo = trozo;
  parte(p, "xl/sharedStrings.xml").veces = veces;
  Parte& s = parte(p, "xl/worksheets/sheet1.xml");
  s.trozo = "<row><c t=\"s\"><v>0</v></c></row>";
  s.veces = filas;
}

// Opens a workbook in a program of its own whose address space may grow
// `megas` MB past its start: "ok"/"error", its peak resident KB, the message.
struct Apertura {
  bool ok = false;
  long picoKb = 0;
  QString mensaje, salida;
};
Apertura abreConLimite(const QString& ruta, int megas, qint64 presupuestoMb = 0) {
  QProcess p;
  QStringList args{"-", "-", "0", ruta, QString::number(megas), "abre"};
  if (presupuestoMb > 0) args << QString::number(presupuestoMb);
  p.start(PUESTO_LIBROS, args);
  Apertura a;
  if (!p.waitForFinished(300000)) return a;
  const QString linea = QString::fromUtf8(p.readAllStandardOutput()).trimmed().section('\n', 0, 0);
  a.salida = linea + " | " + QString::fromUtf8(p.readAllStandardError());
  a.ok = linea.section(' ', 0, 0) == "ok";
  a.picoKb = linea.section(' ', 1, 1).toLong();
  a.mensaje = linea.section(' ', 2);
  if (p.exitStatus() != QProcess::NormalExit) a.salida += " (killed)";
  return a;
}

// Parts of a workbook that are no XML, or not in the encoding they declare
// (UTF-8 when they declare none): refused in Spanish, naming the file, the
// part and where in it the reader stopped, never in the reader's words.
TEST(LibroHojas, PartesDanadasSeRechazanEnCastellano) {
  QTemporaryDir d;
  struct Caso {
    const char* nombre;
    QByteArray cola;  // the sheet's ending
    const char* esperado;
  } casos[] = {
      {"cerrada-mal.xlsx", "</sheetData></hoja>", "El libro está dañado: cerrada-mal.xlsx (xl/worksheets/sheet1.xml, línea 1, columna"},
      {"latin1.xlsx", "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Espa\xf1" "a</t></is></c></row></sheetData></worksheet>",
       "no está en la codificación que declara"},
      {"linea4.xlsx", "\n\n\n<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Espa\xf1" "a</t></is></c></row></sheetData></worksheet>",
       "(xl/worksheets/sheet1.xml, línea 4, columna 47: "},
  };
  for (const Caso& c : casos) {
    std::vector<Parte> p = librito();
    Parte& hoja = parte(p, "xl/worksheets/sheet1.xml");
    hoja.cola = c.cola;
    if (QByteArray(c.nombre) == "latin1.xlsx") hoja.cabeza.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "");
    paquete(d.filePath(c.nombre), p);
    LibroHojas l(presupuesto::DeImportacion());
    QString error;
    EXPECT_FALSE(l.Abre(d.filePath(c.nombre), error)) << c.nombre;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.esperado))) << error.toStdString();
    EXPECT_TRUE(error.contains(c.nombre)) << error.toStdString();
    EXPECT_FALSE(error.contains(QRegularExpression("Premature|Encountered|Expected|Unexpected|mismatch")))
        << error.toStdString();
  }
}

// A package cut short or with its compressed data damaged: refused in
// Spanish naming the file, never in the archive library's words.
TEST(LibroHojas, PaquetesRotosSeRechazanEnCastellano) {
  QTemporaryDir d;
  const QString bueno = d.filePath("bueno.xlsx");
  paquete(bueno, librito());
  QFile f(bueno);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray b = f.readAll();
  f.close();
  // the first part's compressed bytes, past its local header
  const int datos = 30 + (uchar(b[26]) | uchar(b[27]) << 8) + (uchar(b[28]) | uchar(b[29]) << 8);
  QByteArray danado = b;
  for (int i = datos; i < datos + 8 && i < danado.size(); ++i) danado[i] = char(danado[i] ^ 0x5a);
  struct Caso {
    const char* nombre;
    QByteArray bytes;
  } casos[] = {{"cortado.xlsx", b.left(b.size() / 2)},
               {"sin-final.xlsx", b.left(b.size() - 10)},
               {"datos-rotos.xlsx", danado}};
  static const QRegularExpression ingles(
      "\\b(failed|invalid|truncated|unexpected|decompression|signature|header|corrupt|cannot|damaged|missing|"
      "premature|crc|zip|file)\\b",
      QRegularExpression::CaseInsensitiveOption);
  for (const Caso& c : casos) {
    QFile g(d.filePath(c.nombre));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(c.bytes);
    g.close();
    LibroHojas l(presupuesto::DeImportacion());
    QString error;
    EXPECT_FALSE(l.Abre(g.fileName(), error)) << c.nombre;
    EXPECT_TRUE(error.contains(c.nombre)) << error.toStdString();
    EXPECT_FALSE(error.contains(ingles)) << error.toStdString();
  }
}

// Workbooks that unpack far beyond their size, each opened by a program held
// to 512 MB of address space past its start: every one is refused by its
// caps, with a message naming the file and the part, before it is unpacked;
// a workbook within the caps opens under the same limit. The peaks measured
// go to the test's output.
TEST(LibroHojas, LibrosQueExplotanSeRechazanEnMemoriaAcotada) {
  QTemporaryDir d;
  const int kMegas = 512;
  struct Caso {
    const char* fichero;
    std::function<void(std::vector<Parte>&)> hostil;
    int hojas;
    const char* mensaje;  // empty: it opens
    long picoMaximoKb = 0;  // when set: refused before the reader holds its cells
  };
  const std::vector<Caso> casos = {
      {"textos.xlsx", [](std::vector<Parte>& p) { parte(p, "xl/sharedStrings.xml").trozo = QByteArray(1000, 'a'),
                                                  parte(p, "xl/sharedStrings.xml").veces = 800 * 1000; },
       1, "El libro es demasiado grande: textos.xlsx (xl/sharedStrings.xml)"},
      {"estilos.xlsx", [](std::vector<Parte>& p) { parte(p, "xl/styles.xml").trozo = "<xf numFmtId=\"0\"/>",
                                                   parte(p, "xl/styles.xml").veces = 12 * 1000 * 1000; },
       1, "El libro es demasiado grande: estilos.xlsx (xl/styles.xml)"},
      {"hojas.xlsx",
       [](std::vector<Parte>& p) {
         for (int h = 1; h <= 5; ++h) {
           Parte& s = parte(p, "xl/worksheets/sheet" + QString::number(h) + ".xml");
           // eight cells a row: the sheet's rows hold 90 MB of them
           s.trozo = "<row>" + QByteArray("<c t=\"n\"><v>1.5</v></c>").repeated(8) + "</row>";
           s.veces = 90 * 1000 * 1000 / s.trozo.size();
         }
       },
       5, "El libro es demasiado grande: hojas.xlsx (xl/worksheets/sheet"},
      // one shared string of 400 KB named by 4,000 cells: each cell's text
      // counts against the reading budget
      {"comunes.xlsx", [](std::vector<Parte>& p) { textoComunEnFilas(p, QByteArray(1000, 'a'), 400, 4000); },
       1, "El libro es demasiado grande: comunes.xlsx"},
      // one shared string of 90 MB named by 40 rows
      {"unotexto.xlsx", [](std::vector<Parte>& p) { textoComunEnFilas(p, QByteArray(1 << 20, 'a'), 90, 40); },
       1, "El libro es demasiado grande: unotexto.xlsx"},
      // parts the relationships name under other names are checked alike
      {"otronombre.xlsx",
       [](std::vector<Parte>& p) {
         Parte& rels = parte(p, "xl/_rels/workbook.xml.rels");
         rels.cabeza.replace("sharedStrings.xml", "sharedStrings.bin");
         rels.cabeza.replace("worksheets/sheet1.xml", "worksheets/sheet1.bin");
         Parte& t = parte(p, "xl/sharedStrings.xml");
         t.nombre = "xl/sharedStrings.bin";
         t.trozo = QByteArray(1000, 'a');
         t.veces = 800 * 1000;
       },
       1, "El libro es demasiado grande: otronombre.xlsx (xl/sharedStrings.bin)"},
      {"hojabin.xlsx",
       [](std::vector<Parte>& p) {
         parte(p, "xl/_rels/workbook.xml.rels").cabeza.replace("worksheets/sheet1.xml", "worksheets/sheet1.bin");
         Parte& s = parte(p, "xl/worksheets/sheet1.xml");
         s.nombre = "xl/worksheets/sheet1.bin";
         s.trozo = "<row><c t=\"n\"><v>1.5</v></c><c t=\"n\"><v>2.5</v></c></row>";
         s.veces = 200 * 1000 * 1000 / s.trozo.size();
       },
       1, "El libro es demasiado grande: hojabin.xlsx (xl/worksheets/sheet1.bin)"},
      // millions of styles within the part's cap
      {"muchosestilos.xlsx", [](std::vector<Parte>& p) { parte(p, "xl/styles.xml").trozo = "<xf numFmtId=\"0\"/>",
                                                        parte(p, "xl/styles.xml").veces = 3 * 1000 * 1000; },
       1, "El libro es demasiado grande: muchosestilos.xlsx (xl/styles.xml)"},
      // two cells that declare a sheet of 17 billion
      {"esquinas.xlsx",
       [](std::vector<Parte>& p) {
         parte(p, "xl/worksheets/sheet1.xml").cola =
             "<row r=\"1048576\"><c r=\"XFD1048576\" t=\"n\"><v>1</v></c></row></sheetData></worksheet>";
       },
       1, "El libro es demasiado grande: esquinas.xlsx"},
      // two million one-letter inline-string cells: each counts what holding
      // it takes (its place in the walk's list and the sheet's, its text's
      // block), not its two bytes
      {"enlinea.xlsx",
       [](std::vector<Parte>& p) {
         Parte& s = parte(p, "xl/worksheets/sheet1.xml");
         s.trozo = "<row>" + QByteArray("<c t=\"inlineStr\"><is><t>a</t></is></c>").repeated(10) + "</row>";
         s.veces = 200 * 1000;
       },
       1, "El libro es demasiado grande: enlinea.xlsx"},
      // a million and a half short distinct shared strings, each named by
      // one cell: each counts the reader's pool and its converted text as
      // the walk meets it, before the reader builds them
      {"distintos.xlsx",
       [](std::vector<Parte>& p) {
         const int n = 1500 * 1000;
         Parte& t = parte(p, "xl/sharedStrings.xml");
         t.cabeza = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/"
                    "spreadsheetml/2006/main\">";
         t.cola = "</sst>";
         Parte& s = parte(p, "xl/worksheets/sheet1.xml");
         for (int i = 0; i < n; ++i) {
           t.cabeza += "<si><t>" + QByteArray::number(i, 36) + "</t></si>";
           if (i % 10 == 0) s.cabeza += i ? "</row><row>" : "<row>";
           s.cabeza += "<c t=\"s\"><v>" + QByteArray::number(i) + "</v></c>";
         }
         s.cabeza += "</row>";
       },
       1, "El libro es demasiado grande: distintos.xlsx", 128 * 1024},
      {"normal.xlsx",
       [](std::vector<Parte>& p) {
         Parte& s = parte(p, "xl/worksheets/sheet1.xml");
         s.trozo = "<row><c t=\"n\"><v>1.5</v></c><c t=\"n\"><v>2.5</v></c></row>";
         s.veces = 20000;
       },
       1, ""}};
  for (const Caso& c : casos) {
    std::vector<Parte> p = librito(c.hojas);
    c.hostil(p);
    const QString ruta = d.filePath(c.fichero);
    paquete(ruta, p);
    const Apertura a = abreConLimite(ruta, kMegas);
    std::printf("[ peak     ] %s: %lld KB file, %ld KB peak resident\n", c.fichero,
                QFileInfo(ruta).size() / 1024, a.picoKb);
    if (QString(c.mensaje).isEmpty()) {
      EXPECT_TRUE(a.ok) << c.fichero << ": " << a.salida.toStdString();
    } else {
      EXPECT_FALSE(a.ok) << c.fichero;
      EXPECT_TRUE(a.mensaje.startsWith(QString::fromUtf8(c.mensaje))) << c.fichero << ": " << a.salida.toStdString();
      if (c.picoMaximoKb) {
        EXPECT_LT(a.picoKb, c.picoMaximoKb) << c.fichero;
      }
    }
  }
  // An .xls of a few KB whose sheets declare 65,536 x 256 cells: refused
  // before freexl allocates the grid.
  QByteArray xls = lee(kDatos + "Albaranes.xls");
  for (qsizetype i = 0; (i = xls.indexOf(QByteArray("\x00\x02\x0e\x00", 4), i)) >= 0; i += 4) {
    const char dim[14] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};  // rows 0-65,536, columns 0-256
    xls.replace(i + 4, 14, QByteArray(dim, 14));
  }
  const QString grande = d.filePath("grande.xls");
  QFile f(grande);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(xls);
  f.close();
  // The same file with one byte of an unused entry of its FAT changed: its
  // cells cannot be counted, so it is not opened (freexl would allocate
  // the declared grid).
  QByteArray fat = xls;
  fat[4608 + 12 * 4] = 0;
  const QString danado = d.filePath("fat.xls");
  QFile g(danado);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write(fat);
  g.close();
  struct CasoXls {
    QString ruta, mensaje;
  };
  const CasoXls xlsHostiles[] = {
      {grande, "El libro es demasiado grande: grande.xls"},
      {danado, "El fichero no es un libro de Excel válido: fat.xls"},
      // one shared string of 8,000 characters named by 20,000 cells
      {kDatos + "Comunes.xls", "El libro es demasiado grande: Comunes.xls"}};
  for (const CasoXls& c : xlsHostiles) {
    const Apertura a = abreConLimite(c.ruta, kMegas);
    std::printf("[ peak     ] %s: %lld KB file, %ld KB peak resident\n", qPrintable(QFileInfo(c.ruta).fileName()),
                QFileInfo(c.ruta).size() / 1024, a.picoKb);
    EXPECT_FALSE(a.ok) << c.ruta.toStdString();
    EXPECT_EQ(a.mensaje, c.mensaje) << a.salida.toStdString();
  }
  // The same shared string read under a budget that holds its cells: one
  // converted text shared by all of them.
  LibroHojas holgado(qint64(1) << 31);
  QString error;
  ASSERT_TRUE(holgado.Abre(kDatos + "Comunes.xls", error)) << error.toStdString();
  EXPECT_EQ(holgado.Texto(1, 1000, 20), QString(8000, 'x'));
}

// An .xls whose first sheet's HEADER record is one byte longer than its
// contents: freexl frees an invalid pointer opening it.
QString xlsCabeceraLarga(const QString& carpeta, const QString& nombre) {
  QByteArray xls = lee(kDatos + "Albaranes.xls");
  const qsizetype i = xls.indexOf(QByteArray("\x14\x00\x05\x00\x02\x00\x00&P", 9));
  if (i < 0) return {};
  xls[i + 2] = 6;
  const QString ruta = carpeta + "/" + nombre;
  QFile f(ruta);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(xls);
  return ruta;
}

// Hostile workbooks opened by a program with no address-space limit, as on a
// desk, under a 64 MB budget: each is refused with its message and the peak
// (the program's or its reader's child's) stays within the budget and a
// fixed amount.
TEST(LibroHojas, LibrosHostilesSinLimiteSeRechazanDentroDelPresupuesto) {
  QTemporaryDir d;
  constexpr qint64 kPresupuestoMb = 64, kFijoMb = 96;
  const QByteArray hoja = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  struct Caso {
    const char* fichero;
    int hojas;
    std::function<void(std::vector<Parte>&)> hostil;
    const char* mensaje;
    qint64 presupuestoMb = kPresupuestoMb;
  };
  const std::vector<Caso> casos = {
      // what the reader holds for each sheet passes the budget, counted
      // before it is built; under a budget that holds them, the cap
      {"milhojas.xlsx", 1000, [](std::vector<Parte>&) {}, "El libro es demasiado grande: milhojas.xlsx"},
      {"setenta.xlsx", 70, [](std::vector<Parte>&) {}, "El libro tiene más de 64 hojas: setenta.xlsx", 1024},
      // 64 KB of blanks before the part: still checked (a cell past the sheet)
      {"blancos.xlsx", 1,
       [&](std::vector<Parte>& p) {
         Parte& s = parte(p, "xl/worksheets/sheet1.xml");
         s.cabeza = QByteArray(64 * 1024, ' ') + hoja;
         s.cola = "<row r=\"1\"><c r=\"XFE1\" t=\"n\"><v>1</v></c></row></sheetData></worksheet>";
       },
       "El libro está dañado: una celda de xl/worksheets/sheet1.xml está fuera de la hoja"},
      {"latin1.xlsx", 1,
       [](std::vector<Parte>& p) {
         Parte& t = parte(p, "xl/sharedStrings.xml");
         t.cabeza.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
         t.cola = "Ferreter\xED" "a</t></si></sst>";
       },
       "La parte xl/sharedStrings.xml del libro está en la codificación ISO-8859-1; solo se leen partes en UTF-8."},
      {"utf16.xlsx", 1,
       [](std::vector<Parte>& p) {
         Parte& t = parte(p, "xl/sharedStrings.xml");
         const QString texto = QString::fromUtf8(t.cabeza + t.cola).replace("UTF-8", "UTF-16");
         t.cabeza = QByteArray("\xFF\xFE", 2) +
                    QByteArray(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
         t.cola.clear();
       },
       "La parte xl/sharedStrings.xml del libro está en la codificación UTF-16; solo se leen partes en UTF-8."},
      {"noxml.xlsx", 1, [](std::vector<Parte>& p) { parte(p, "xl/worksheets/sheet1.xml").cabeza.prepend("PK\x03\x04"); },
       "El libro está dañado: la parte xl/worksheets/sheet1.xml no es XML"},
      // the shared string of 800 MB of the capped table above
      {"textos.xlsx", 1, [](std::vector<Parte>& p) { parte(p, "xl/sharedStrings.xml").trozo = QByteArray(1000, 'a'),
                                                   parte(p, "xl/sharedStrings.xml").veces = 800 * 1000; },
       "El libro es demasiado grande: textos.xlsx (xl/sharedStrings.xml)"}};
  struct Ruta {
    QString ruta, mensaje;
    qint64 presupuestoMb = kPresupuestoMb;
  };
  std::vector<Ruta> rutas;
  for (const Caso& c : casos) {
    std::vector<Parte> p = librito(c.hojas);
    c.hostil(p);
    const QString ruta = d.filePath(c.fichero);
    paquete(ruta, p);
    rutas.push_back({ruta, QString::fromUtf8(c.mensaje), c.presupuestoMb});
  }
  const QString cabecera = xlsCabeceraLarga(d.path(), "cabecera.xls");
  ASSERT_FALSE(cabecera.isEmpty());
  rutas.push_back({cabecera, QString::fromUtf8("El fichero cabecera.xls está dañado o no se puede leer")});
  for (const auto& [ruta, mensaje, presupuestoMb] : rutas) {
    const Apertura a = abreConLimite(ruta, 0, presupuestoMb);
    const QString nombre = QFileInfo(ruta).fileName();
    std::printf("[ peak     ] %s with no limit: %lld KB file, %ld KB peak resident\n", qPrintable(nombre),
                QFileInfo(ruta).size() / 1024, a.picoKb);
    EXPECT_FALSE(a.ok) << nombre.toStdString();
    EXPECT_TRUE(a.mensaje.startsWith(mensaje)) << nombre.toStdString() << ": " << a.salida.toStdString();
    EXPECT_GT(a.picoKb, 0) << nombre.toStdString();
    EXPECT_LT(a.picoKb, (presupuestoMb + kFijoMb) * 1024) << nombre.toStdString();
  }
}

// A shared string named by thousands of cells, read under a budget that
// holds what its cells count (gigabytes) by a program held to 512 MB of
// address space: its text is converted once and shared, so the workbook
// opens and the program's peak stays near its start, in .xlsx and .xls.
TEST(LibroHojas, UnTextoComunSeComparteEntreSusCeldas) {
  QTemporaryDir d;
  std::vector<Parte> p = librito();
  textoComunEnFilas(p, QByteArray(1000, 'a'), 400, 2000);  // 400,000 characters, 2,000 cells: 1.6 GB counted
  const QString xlsx = d.filePath("compartido.xlsx");
  paquete(xlsx, p);
  for (const QString& ruta : {xlsx, kDatos + "Comunes.xls"}) {  // 8,000 characters, 20,000 cells: 320 MB counted
    const Apertura a = abreConLimite(ruta, 512, 4096);
    std::printf("[ peak     ] %s shared: %ld KB peak resident\n", qPrintable(QFileInfo(ruta).fileName()), a.picoKb);
    EXPECT_TRUE(a.ok) << a.salida.toStdString();
    EXPECT_GT(a.picoKb, 0) << a.salida.toStdString();
    EXPECT_LT(a.picoKb, 128 * 1024) << QFileInfo(ruta).fileName().toStdString();
  }
}

// Inline-string cells (as generators other than the spreadsheet write
// them) read with their runs and without their phonetic guides, with or
// without a cell reference; a budget too small for the cells refuses the
// workbook whole; the budget's setting.
TEST(LibroHojas, TextosEnLineaYPresupuesto) {
  QTemporaryDir d;
  std::vector<Parte> p = librito();
  parte(p, "xl/worksheets/sheet1.xml").cola =
      "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>HOLA</t></is></c><c t=\"inlineStr\"><is><r><t>ME</t></r><r><t "
      "xml:space=\"preserve\">DIO </t></r><rPh><t>x</t></rPh></is></c></row><row><c t=\"inlineStr\"><is><t>A3"
      "</t></is></c></row><row r=\"5\"><c r=\"D5\" t=\"n\"><v>2.5</v></c></row></sheetData></worksheet>";
  const QString ruta = d.filePath("enlinea.xlsx");
  paquete(ruta, p);
  LibroHojas l(presupuesto::DeImportacion());
  QString error;
  ASSERT_TRUE(l.Abre(ruta, error)) << error.toStdString();
  EXPECT_EQ(l.Texto(1, 1, 1), "TEXTO");
  EXPECT_EQ(l.Texto(1, 2, 2), "HOLA");
  EXPECT_EQ(l.Valor(1, 2, 3).toString(), "MEDIO ");
  EXPECT_EQ(l.Texto(1, 3, 1), "A3");
  EXPECT_EQ(l.Texto(1, 5, 4), "2,5");
  LibroHojas corto(64);
  EXPECT_FALSE(corto.Abre(ruta, error));
  EXPECT_EQ(error, "El libro es demasiado grande: enlinea.xlsx");
  EXPECT_EQ(corto.Hojas(), 0);

  const QString raiz = paths::root();
  paths::setRoot(d.path());
  QDir().mkpath(d.filePath("tornalw"));
  EXPECT_EQ(LibroHojas::Presupuesto(), presupuesto::PorDefecto());
  Ficini::GrabarValorIni("Importacion", "Memoria", "3", "c:\\tornalw\\Zerorivu.ini");
  EXPECT_EQ(LibroHojas::Presupuesto(), 3 * 1024 * 1024);
  Ficini::GrabarValorIni("Importacion", "Memoria", "9000000000000000", "c:\\tornalw\\Zerorivu.ini");
  EXPECT_EQ(LibroHojas::Presupuesto(), presupuesto::PorDefecto());
  paths::setRoot(raiz);
}

// Inline-string cells between the reader's own cells of the same rows, and
// one given twice, land in their places in the sheet.
TEST(LibroHojas, TextosEnLineaEntreOtrasCeldas) {
  QTemporaryDir d;
  std::vector<Parte> p = librito();
  parte(p, "xl/worksheets/sheet1.xml").cola =
      "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>UNO</t></is></c><c r=\"B2\" t=\"n\"><v>7</v></c>"
      "<c r=\"C2\" t=\"inlineStr\"><is><t>TRES</t></is></c><c r=\"C2\" t=\"inlineStr\"><is><t>OTRO</t></is></c>"
      "</row><row r=\"3\"><c r=\"A3\" t=\"n\"><v>1</v></c><c r=\"B3\" t=\"inlineStr\"><is><t>DOS</t></is></c>"
      "</row></sheetData></worksheet>";
  const QString ruta = d.filePath("mezcla.xlsx");
  paquete(ruta, p);
  LibroHojas l(presupuesto::DeImportacion());
  QString error;
  ASSERT_TRUE(l.Abre(ruta, error)) << error.toStdString();
  EXPECT_EQ(l.Texto(1, 1, 1), "TEXTO");
  EXPECT_EQ(l.Texto(1, 2, 1), "UNO");
  EXPECT_EQ(l.Texto(1, 2, 2), "7");
  EXPECT_EQ(l.Texto(1, 2, 3), "TRES");
  EXPECT_EQ(l.Texto(1, 3, 1), "1");
  EXPECT_EQ(l.Texto(1, 3, 2), "DOS");
  EXPECT_EQ(l.Texto(1, 3, 3), "");
}

// Formula cells read by the result each cell keeps, of every type: texts
// of several formulas each their own (not the first one's), a number, a
// date by its cell's format, a Boolean; an error result is no value.
TEST(LibroHojas, CeldasDeFormulaConSuPropioResultado) {
  QTemporaryDir d;
  std::vector<Parte> p = librito();
  parte(p, "xl/styles.xml").cola = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
  parte(p, "xl/worksheets/sheet1.xml").cola =
      "<row r=\"2\"><c r=\"A2\" t=\"str\"><f>A1&amp;\"1\"</f><v>01/03/2021</v></c>"
      "<c r=\"B2\" t=\"str\"><f>A1&amp;\"2\"</f><v>15/03/2021</v></c>"
      "<c r=\"C2\" t=\"str\"><f>A1&amp;\"3\"</f><v>28/03/2021</v></c></row>"
      "<row r=\"3\"><c r=\"A3\"><f>1+1.5</f><v>2.5</v></c><c r=\"B3\" s=\"1\"><f>DATE(2021,3,15)</f><v>44270</v></c>"
      "<c r=\"C3\" t=\"b\"><f>TRUE()</f><v>1</v></c><c r=\"D3\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c></row>"
      "</sheetData></worksheet>";
  const QString ruta = d.filePath("formulas.xlsx");
  paquete(ruta, p);
  LibroHojas l(presupuesto::DeImportacion());
  QString error;
  ASSERT_TRUE(l.Abre(ruta, error)) << error.toStdString();
  struct Caso {
    int fila, columna;
    QVariant valor;
  };
  for (const Caso& c : {Caso{1, 1, QStringLiteral("TEXTO")}, Caso{2, 1, QStringLiteral("01/03/2021")},
                        Caso{2, 2, QStringLiteral("15/03/2021")}, Caso{2, 3, QStringLiteral("28/03/2021")},
                        Caso{3, 1, 2.5}, Caso{3, 2, QDate(2021, 3, 15)}, Caso{3, 3, true}, Caso{3, 4, QVariant()}})
    EXPECT_EQ(l.Valor(1, c.fila, c.columna), c.valor) << c.fila << "," << c.columna;
}

// A cell past the sheet's last row or column is refused alike whatever its
// kind, inline string or number, placed by its reference or by its row: the
// workbook is damaged. The last row itself is read.
TEST(LibroHojas, CeldasFueraDeLaHojaSeRechazanSeaCualSeaSuTipo) {
  QTemporaryDir d;
  struct Caso {
    const char* que;
    QByteArray filas;
    const char* mensaje;  // empty: it opens
  };
  const QByteArray enLinea = "t=\"inlineStr\"><is><t>a</t></is></c>", numero = "t=\"n\"><v>1</v></c>";
  const QString fuera = "El libro está dañado: una celda de xl/worksheets/sheet1.xml está fuera de la hoja ";
  const std::vector<Caso> casos = {
      {"inline by its row", "<row r=\"1048577\"><c " + enLinea + "</row>", "(fila 1048577, columna 1)"},
      {"number by its row", "<row r=\"1048577\"><c " + numero + "</row>", "(fila 1048577, columna 1)"},
      {"inline by its reference", "<row><c r=\"B1048577\" " + enLinea + "</row>", "(fila 1048577, columna 2)"},
      {"inline past the last column", "<row r=\"2\"><c r=\"XFE2\" " + enLinea + "</row>", "(fila 2, columna 16385)"},
      {"number after the last column", "<row r=\"2\"><c r=\"XFD2\" " + numero + "<c " + numero + "</row>",
       "(fila 2, columna 16385)"},
      {"the last row", "<row r=\"1048576\"><c " + enLinea + "</row>", ""}};
  for (const Caso& k : casos) {
    std::vector<Parte> p = librito();
    parte(p, "xl/worksheets/sheet1.xml").cola = k.filas + "</sheetData></worksheet>";
    const QString ruta = d.filePath("fuera.xlsx");
    paquete(ruta, p);
    LibroHojas l(presupuesto::DeImportacion());
    QString error;
    const bool abierto = l.Abre(ruta, error);
    if (!*k.mensaje) {
      ASSERT_TRUE(abierto) << k.que << ": " << error.toStdString();
      EXPECT_EQ(l.Texto(1, 1048576, 1), "a");
      continue;
    }
    EXPECT_FALSE(abierto) << k.que;
    EXPECT_EQ(error, fuera + k.mensaje) << k.que;
    EXPECT_EQ(l.Hojas(), 0) << k.que;
  }
}

// A part nested past the reader's bound, or declaring a DTD: refused naming
// the part, the file and the line before the workbook's own refusal; no
// sheet opens.
TEST(LibroHojas, UnaEstructuraNoValidaNombraElFicheroYLaParte) {
  QTemporaryDir d;
  const struct {
    const char* fichero;
    std::function<void(Parte&)> rompe;
    const char* mensaje;
  } casos[] = {
      {"hondo.xlsx", [](Parte& s) { s.cola = "\n" + QByteArray("<a>").repeated(30); },
       "La parte xl/worksheets/sheet1.xml del fichero hondo.xlsx, en su línea 2, anida sus elementos a más de 24 "
       "niveles.\nEl libro tiene una estructura no válida (anidamiento excesivo)."},
      {"dtd.xlsx", [](Parte& s) { s.cabeza.replace("<worksheet", "\n<!DOCTYPE worksheet>\n<worksheet"); },
       "La parte xl/worksheets/sheet1.xml del fichero dtd.xlsx, en su línea 2, declara un DTD.\nEl libro tiene una "
       "estructura no válida."},
  };
  for (const auto& c : casos) {
    std::vector<Parte> p = librito();
    c.rompe(parte(p, "xl/worksheets/sheet1.xml"));
    const QString ruta = d.filePath(c.fichero);
    paquete(ruta, p);
    LibroHojas l(presupuesto::DeImportacion());
    QString error;
    EXPECT_FALSE(l.Abre(ruta, error)) << c.fichero;
    EXPECT_EQ(error, QString::fromUtf8(c.mensaje)) << c.fichero;
    EXPECT_EQ(l.Hojas(), 0) << c.fichero;
  }
}

TEST(ModImportaAlbaran, ConversionesDeCeldas) {
  const std::vector<std::pair<QString, std::optional<double>>> casos = {
      {"12,5", 12.5}, {"12.5", 12.5}, {"1.234,56", 1234.56}, {" 7 ", 7.0},  {"", 0.0},       {"-3,25", -3.25},
      {"abc", {}},    {"1,2,3", {}},  {"12,5 €", {}},        {"1.2.3", {}}, {"0,001", 0.001},
      // whole numbers, read without the patterns up to 15 digits
      {"+42", 42.0},  {"-0017", -17.0}, {"-", {}},           {"+", {}},     {"12345678901234567", 12345678901234567.0}};
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(M::NumeroDeTexto(texto), esperado) << texto.toStdString();
  EXPECT_EQ(M::FechaDe(QString("5/3/2021")), QDate(2021, 3, 5));
  EXPECT_EQ(M::FechaDe(QString("2021-03-05")), QDate(2021, 3, 5));
  EXPECT_EQ(M::FechaDe(QString("31/02/2021")), std::nullopt);
  EXPECT_EQ(M::FechaDe(QString("")), std::nullopt);
  EXPECT_EQ(M::FechaNoNula(QDate(1900, 3, 15)), QDate(1899, 12, 30));
  EXPECT_EQ(LibroHojas::TextoDe(0.1 + 0.2), "0,3");
}

TEST(ModImportaAlbaran, NombreDeUnLibroTraspasado) {
  const QDateTime t(QDate(2021, 3, 15), QTime(9, 5));
  EXPECT_EQ(M::NombreTraspasado("pedidos.xlsx", t), "pedidos-Importado20210315-0905.xlsx");
  EXPECT_EQ(M::NombreTraspasado("a.b.XLS", t), "a.b-Importado20210315-0905.XLS");
  EXPECT_EQ(M::NombreTraspasado("sinpunto", t), "sinpunto-Importado20210315-0905.");
}

// A Traspasados folder on another file system (a link to /dev/shm): the
// workbook is copied, checked and only then removed; a second one of the same
// name takes "_1".
TEST_F(ImportaAlbaranTest, TraspasoAOtroSistemaDeFicheros) {
  QTemporaryDir otro(QStringLiteral("/dev/shm/traspaso-XXXXXX"));
  struct stat a {}, b {};
  if (!otro.isValid() || ::stat(otro.path().toLocal8Bit().constData(), &a) != 0 ||
      ::stat(carpeta.path().toLocal8Bit().constData(), &b) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "no second file system at /dev/shm";
  ASSERT_TRUE(QFile::link(otro.path(), carpeta.filePath("Traspasados")));
  const QString destinoBase = carpeta.filePath("Traspasados/pedidos-Importado20210315-0905");
  for (const QString& esperado : {destinoBase + ".xlsx", destinoBase + "_1.xlsx"}) {
    const QString origen = carpeta.filePath("pedidos.xlsx");
    QFile f(origen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(200000, 'x') + esperado.toUtf8());
    f.close();
    QString error;
    EXPECT_EQ(M::TraspasaFichero(origen, "Traspasados", error), esperado);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_FALSE(QFile::exists(origen));
    EXPECT_EQ(lee(esperado), QByteArray(200000, 'x') + esperado.toUtf8());
  }
}

TEST_F(ImportaAlbaranTest, EleccionDeHoja) {
  MMain::Ejercicio = "2021";
  struct Caso {
    QStringList hojas;
    QString nombre;
    bool delivery;
    int esperada;
  };
  const Caso casos[] = {
      {{"Hoja1", "20210301", "20210315", "2020"}, "", false, 3},
      {{"Hoja1", "2021", "20210301"}, "", false, 3},
      {{"Hoja1", "2021"}, "", false, 2},
      {{"Hoja1"}, "", false, -1},
      {{"Hoja1"}, "", true, 1},
      {{"Hoja1", "ALBARANES"}, "albaranes", false, 2},
      {{"Hoja1", "20210315"}, "Otra", false, -1},
  };
  for (const Caso& c : casos) {
    std::vector<std::pair<QString, Filas>> hojas;
    for (const QString& h : c.hojas) hojas.push_back({h, {{1.0}}});
    const QString ruta = carpeta.filePath("h.xlsx");
    QFile::remove(ruta);
    libro(ruta, hojas);
    LibroHojas l(presupuesto::DeImportacion());
    QString error;
    ASSERT_TRUE(l.Abre(ruta, error));
    MMain::ImportaAlbaranesDelivery = c.delivery;
    EXPECT_EQ(M::EligeHojaLibro(l, c.nombre), c.esperada) << c.hojas.join(",").toStdString();
  }
}

TEST_F(ImportaAlbaranTest, BusquedaDeClientesYEmpleados) {
  QString t = "Ferreteria Lopez";
  auto c = M::BuscaClienteImportado(t);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->codigo, 6);
  EXPECT_EQ(c->serie, "02");
  EXPECT_EQ(c->tarifa, 2);
  EXPECT_DOUBLE_EQ(c->dto, 5);
  t = "99";
  EXPECT_FALSE(M::BuscaClienteImportado(t));
  EXPECT_EQ(t, "-1");
  const std::vector<std::pair<QString, int>> empleados = {{"JUAN", 7}, {"juana", 6}, {"7", 7}, {"42", 42}, {"PEPE", 0}};
  for (const auto& [texto, codigo] : empleados) {
    QString e = texto;
    EXPECT_EQ(M::BuscaEmpleadoImportado(e), codigo) << texto.toStdString();
  }
  QString pepe = "PEPE";
  M::BuscaEmpleadoImportado(pepe);
  EXPECT_EQ(pepe, "-1");
}

TEST_F(ImportaAlbaranTest, PrecioDeLaLineaDeUnaFila) {
  M::ClienteImportado t1{5, "01", 1, 0}, t2{6, "02", 2, 5};
  struct Caso {
    int concepto;
    M::ClienteImportado cliente;
    double precioHoja;
    bool delivery;
    QString desc;
    double precio, iva;
    bool suplido;
  };
  const Caso casos[] = {
      {3, t1, 0, false, "PORTES", 10.5, 21, false},        // the concept's first price
      {3, t2, 0, false, "PORTES", 20.25, 21, false},       // another tariff: the second
      {4, t1, 0, false, "TASAS", 12.5, 10, false},         // the client's tariff row, empty outlay mark
      {4, t2, 0, false, "TASAS", 31, 0, true},             // no row, VAT 0: an outlay
      {0, t1, 0, false, "Sin Concepto", 0, 0, true},       // no concept
      {9, t1, 0, false, "", 0, 0, true},                   // a concept that does not exist
      {4, t1, 30.01, true, "TASAS", 30.01, 0, true},       // DELIVERY: the sheet's price
      {3, t1, 0, true, "PORTES", 10.5, 21, false},         // DELIVERY without a price
  };
  for (const Caso& c : casos) {
    const M::LineaPrecio p = M::PrecioFila(c.concepto, c.cliente, c.precioHoja, c.delivery);
    EXPECT_EQ(p.descripcion, c.desc) << c.concepto;
    EXPECT_DOUBLE_EQ(p.precio, c.precio) << c.concepto;
    EXPECT_DOUBLE_EQ(p.iva, c.iva) << c.concepto;
    EXPECT_EQ(p.suplido, c.suplido) << c.concepto;
  }
}

// A folder run: refused and corrected rows in the log byte for byte, a
// garbled workbook, other files left alone, the moves with their names.
TEST_F(ImportaAlbaranTest, ImportacionDeCarpetaLogYTraspasos) {
  MMain::Ejercicio = "2021";
  QDir dir(carpeta.path());
  ASSERT_TRUE(Ficini::GrabarValorIni("Emp7", "ImporAlb", carpeta.path(), "c:\\tornalw\\Zerorivu.ini"));
  libro(dir.filePath("pedidos.xlsx"),
        {{"20210315",
          {kCabecera, fila(99.0, 7.0, 3.0, QDate(2021, 3, 1)),                   // 2: unknown client
           fila(5.0, 7.0, 3.0, QDate(2020, 12, 31)),                             // 3: another year
           fila(5.0, QStringLiteral("PEPE"), 3.0, QDate(2021, 3, 1)),           // 4: no employee
           fila(QStringLiteral("Ferreteria Lopez"), QStringLiteral("JUAN"), 4.0,  // 5: bad date
                QStringLiteral("32/13/2021")),
           fila(5.0, 7.0, 3.0, QStringLiteral("15/03/1900")),                    // 6: year 1899
           fila(QStringLiteral("GRUPO SUR"), 7.0, 3.0, QString())}}});           // 7: unknown name
  QFile basura(dir.filePath("garbled.XLS"));
  ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
  basura.write(QByteArray(4000, '\x07'));
  basura.close();
  QFile otro(dir.filePath("otro.csv"));
  ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
  otro.close();

  M::ImportaAlbaranesCarpeta();

  const QByteArray esperado =
      "\r\n"
      "   Nombre Fichero    Importado  Errores \r\n"
      "  --------------------------------------------------------------------------------------------------\r\n"
      "  garbled.XLS            NO     No se ha realizado la importaci\xf3n.\r\n"
      "  garbled.XLS            NO     El fichero no es un libro de Excel v\xe1lido: garbled.XLS\r\n"
      "  pedidos.xlsx           NO     No existe el cliente: '99'. No se han importado los datos de la fila: 2\r\n"
      "  pedidos.xlsx           NO     La fecha del Albaran no se corresponde al ejercicio actual: '31/12/2020'. "
      "No se han importado los datos de la fila: 3\r\n"
      "  pedidos.xlsx           SI     No existe el Empleado: 'PEPE'. Se ha importado con el Empleado: 0.\r\n"
      "                                Revise los datos de la fila: 4\r\n"
      "  pedidos.xlsx           SI     La fecha del Albaran es incorrecta: '32/13/2021'. Se ha importado con la "
      "fecha: 15/03/2021.\r\n"
      "                                Revise los datos de la fila: 5\r\n"
      "  pedidos.xlsx           NO     La fecha del Albaran no se corresponde al ejercicio actual: '15/03/1900'. "
      "No se han importado los datos de la fila: 6\r\n"
      "  pedidos.xlsx           NO     No existe el cliente: 'GRUPO SUR'. No se han importado los datos de la "
      "fila: 7\r\n";
  EXPECT_EQ(lee(dir.filePath("Importacion-20210315.txt")), esperado);

  // Moved: the imported one to Traspasados, the failed one to NoImportados.
  EXPECT_EQ(QDir(dir.filePath("Traspasados")).entryList(QDir::Files),
            QStringList{"pedidos-Importado20210315-0905.xlsx"});
  EXPECT_EQ(QDir(dir.filePath("NoImportados")).entryList(QDir::Files),
            QStringList{"garbled-Importado20210315-0905.XLS"});
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("otro.csv")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("pedidos.xlsx")));

  // Two notes: row 4 (employee 0) and row 5 (today, employee 7, client 6's tariff 2).
  ASSERT_EQ(notas(), 2);
  auto rs = e.bd().query(
      "SELECT C.Alb_Cod, C.Cli_Cod, C.Alb_CEmp, C.Alb_Serie, C.Alb_Fec, L.Alb_Lin, L.con_cod, L.Alb_des, L.Alb_can, "
      "L.Alb_bas, L.Alb_dto, L.Alb_iva, L.Alb_tli, L.Alb_Sup, C.Alb_Estado, C.Ejer FROM CabAlb C INNER JOIN LinAlb L "
      "ON L.Ejer = C.Ejer AND L.Alb_Tipo = C.Alb_Tipo AND L.Alb_Cod = C.Alb_Cod ORDER BY C.Alb_Cod");
  EXPECT_EQ(rs->value(0).toInt(), 1);
  EXPECT_EQ(rs->value(1).toInt(), 5);
  EXPECT_EQ(rs->value(2).toInt(), 0);
  EXPECT_EQ(rs->value(3).toString(), "01");
  EXPECT_EQ(rs->value(4).toDate(), QDate(2021, 3, 1));
  EXPECT_EQ(rs->value(7).toString(), "PORTES");
  EXPECT_DOUBLE_EQ(rs->value(9).toDouble(), 10.5);
  EXPECT_DOUBLE_EQ(rs->value(12).toDouble(), 10.5);
  EXPECT_EQ(rs->value(13).toInt(), 0);
  EXPECT_EQ(rs->value(15).toInt(), 2021);
  rs->moveNext();
  EXPECT_EQ(rs->value(0).toInt(), 2);
  EXPECT_EQ(rs->value(1).toInt(), 6);
  EXPECT_EQ(rs->value(2).toInt(), 7);
  EXPECT_EQ(rs->value(3).toString(), "02");
  EXPECT_EQ(rs->value(4).toDate(), QDate(2021, 3, 15));
  EXPECT_EQ(rs->value(5).toInt(), 1);
  EXPECT_DOUBLE_EQ(rs->value(8).toDouble(), 1);
  EXPECT_DOUBLE_EQ(rs->value(9).toDouble(), 31);
  EXPECT_DOUBLE_EQ(rs->value(10).toDouble(), 5);
  EXPECT_DOUBLE_EQ(rs->value(11).toDouble(), 0);
  EXPECT_EQ(rs->value(13).toInt(), 1);
  // The stock concept (3) moved one unit out with note 1.
  EXPECT_EQ(e.cuenta("FicMov WHERE FM_NumAlb = 1 AND FM_Concod = 3 AND FM_Sal = 1"), 1);
  EXPECT_EQ(e.cuenta("FicMov"), 1);
  EXPECT_TRUE(avisos.isEmpty());
  EXPECT_EQ(estado, "listo");
  EXPECT_FALSE(MMain::ImportandoAlbaranes);

  // The same name again in the same minute: "_1"; the log only grows.
  libro(dir.filePath("pedidos.xlsx"), {{"Hoja1", {{1.0}}}});
  M::ImportaAlbaranesCarpeta();
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("Traspasados/pedidos-Importado20210315-0905_1.xlsx")));
  EXPECT_TRUE(lee(dir.filePath("Importacion-20210315.txt"))
                  .endsWith("  pedidos.xlsx           NO     No existe la hoja Albaranes en el libro \r\n"));
  EXPECT_TRUE(progreso.isEmpty());
}

// A damaged .xls that the reader opens with no sheet at all (its sheet
// records garbled) is no workbook: the timed import logs it as not imported
// and moves it to NoImportados.
// A damaged .xls in the watched folder, one that opens with no sheet and one
// that makes freexl crash, beside a good workbook: the damaged one goes to
// the refused folder with its reason in the log (the program still running),
// and the good one is imported.
TEST_F(ImportaAlbaranTest, XlsDanadoVaANoImportadosYLosDemasSeImportan) {
  MMain::Ejercicio = "2021";
  QByteArray sinHojas = lee(kDatos + "Albaranes.xls");
  for (qsizetype i = 0; (i = sinHojas.indexOf(QByteArray("\x85\x00", 2), i)) >= 0; i += 2) sinHojas[i] = '\x86';
  struct Caso {
    const char* fichero;
    QByteArray razon;
  };
  for (const Caso& c : {Caso{"sinhojas.xls", "El fichero no es un libro de Excel v\xe1lido: sinhojas.xls"},
                        Caso{"cabecera.xls", "El fichero cabecera.xls est\xe1 da\xf1" "ado o no se puede leer"}}) {
    QTemporaryDir otra;
    ASSERT_TRUE(Ficini::GrabarValorIni("Emp7", "ImporAlb", otra.path(), "c:\\tornalw\\Zerorivu.ini"));
    if (QString(c.fichero) == "sinhojas.xls") {
      QFile f(otra.filePath(c.fichero));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(sinHojas);
    } else {
      ASSERT_FALSE(xlsCabeceraLarga(otra.path(), c.fichero).isEmpty());
    }
    libro(otra.filePath("bueno.xlsx"), {{"20210315", {kCabecera, fila(5.0, 7.0, 3.0, QDate(2021, 3, 1))}}});
    const long long antes = notas();
    M::ImportaAlbaranesCarpeta();
    const QString base = QString(c.fichero).section('.', 0, 0);
    EXPECT_EQ(QDir(otra.filePath("NoImportados")).entryList(QDir::Files),
              QStringList{base + "-Importado20210315-0905.xls"}) << c.fichero;
    EXPECT_EQ(QDir(otra.filePath("Traspasados")).entryList(QDir::Files).size(), 1) << c.fichero;
    EXPECT_TRUE(lee(otra.filePath("Importacion-20210315.txt"))
                    .contains("NO     No se ha realizado la importaci\xf3n.\r\n  " + QByteArray(c.fichero).leftJustified(23) +
                              "NO     " + c.razon + "\r\n"))
        << c.fichero << ": " << lee(otra.filePath("Importacion-20210315.txt")).toStdString();
    EXPECT_EQ(notas(), antes + 1) << c.fichero;
  }
}

TEST_F(ImportaAlbaranTest, CarpetaInexistenteUnSoloAviso) {
  ASSERT_TRUE(Ficini::GrabarValorIni("Emp7", "ImporAlb", carpeta.filePath("no-esta"), "c:\\tornalw\\Zerorivu.ini"));
  M::ImportaAlbaranesCarpeta();
  EXPECT_EQ(progreso, QStringList{QString::fromUtf8("No existe la carpeta de Importación.")});
  EXPECT_FALSE(MMain::ImportandoAlbaranes);
}

// An unconvertible cell at row 4 undoes the notes of rows 2 and 3; the .xls
// fixture imports its two notes with consecutive numbers.
TEST_F(ImportaAlbaranTest, ErrorEnLaFila4NoDejaNingunAlbaran) {
  const QString ruta = carpeta.filePath("fila4.xlsx");
  libro(ruta, {{"2021", {kCabecera, fila(5.0, 7.0, 3.0, QDate(2021, 3, 1)), fila(5.0, 7.0, 3.0, QDate(2021, 3, 2)),
                          fila(5.0, 7.0, QStringLiteral("abc"), QDate(2021, 3, 3))}}});
  EXPECT_FALSE(M::ImportaLibroAlbaranes(ruta, ""));
  EXPECT_EQ(notas(), 0);
  EXPECT_EQ(e.cuenta("LinAlb"), 0);
  EXPECT_EQ(e.cuenta("FicMov"), 0);
  EXPECT_TRUE(lee(M::RutaLog(ruta))
                  .endsWith("  fila4.xlsx             NO     No se ha realizado la importaci\xf3n.\r\n"
                            "  fila4.xlsx             NO     Valor no v\xe1lido en la hoja 2021, fila 4, columna 13: "
                            "'abc'\r\n"));

  const QString xls = carpeta.filePath("Albaranes.xls");
  ASSERT_TRUE(QFile::copy(kDatos + "Albaranes.xls", xls));
  EXPECT_TRUE(M::ImportaLibroAlbaranes(xls, ""));
  ASSERT_EQ(notas(), 2);
  EXPECT_EQ(e.valor("SELECT Alb_Fec FROM CabAlb WHERE Alb_Cod = 2").toDate(), QDate(2021, 3, 2));
  EXPECT_EQ(e.valor("SELECT MAX(Alb_Cod) FROM CabAlb").toInt(), 2);
}

// The server ends the company connection's session while the workbook's
// notes are being written: nothing of the workbook is stored, the log says
// the connection was lost, and the next import opens a new session and
// imports it, without a restart.
TEST_F(ImportaAlbaranTest, UnaConexionPerdidaNoDejaNadaYLaSiguienteImportacionVa) {
  if (!e.servidor.isPostgres()) GTEST_SKIP() << "only the server ends a session";
  const QString ruta = carpeta.filePath("perdida.xlsx");
  libro(ruta, {{"2021", {kCabecera, fila(5.0, 7.0, 3.0, QDate(2021, 3, 1)), fila(5.0, 7.0, 3.0, QDate(2021, 3, 2))}}});
  const int pid = e.bd().query("SELECT pg_backend_pid()")->value(0).toInt();
  bool terminada = false;
  db::setStatementObserver([&](const QString&, const QString& sql, const db::Params&) {
    if (terminada || !sql.contains(QLatin1String("linalb"), Qt::CaseInsensitive) ||
        !sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
      return;
    terminada = true;
    // Every session of the program: the company's and the catalogs'.
    db::Connection k(MMain::ConexionEmpresa);
    k.execute("RESET ROLE");
    k.query("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = current_database() "
            "AND usename = session_user AND pid <> pg_backend_pid()");
  });
  EXPECT_FALSE(M::ImportaLibroAlbaranes(ruta, ""));
  db::setStatementObserver({});
  ASSERT_TRUE(terminada);
  EXPECT_EQ(notas(), 0);
  EXPECT_EQ(e.cuenta("LinAlb"), 0);
  EXPECT_TRUE(lee(M::RutaLog(ruta)).contains("Se ha perdido la conexi\xf3n con el servidor de la base de datos: no se ha "
                                             "guardado nada del paso interrumpido."))
      << lee(M::RutaLog(ruta)).toStdString();
  EXPECT_TRUE(M::ImportaLibroAlbaranes(ruta, ""));
  EXPECT_EQ(notas(), 2);
  EXPECT_NE(e.bd().query("SELECT pg_backend_pid()")->value(0).toInt(), pid);
}

// Numbers that no column holds (1e309, NaN, INF, beyond the cap), in number
// and text cells of .xlsx and number cells of .xls, in either layout, and a
// quantity times a price beyond it: the workbook writes nothing and the log
// names sheet, row and column.
TEST_F(ImportaAlbaranTest, NumerosNoFinitosNoEscribenNada) {
  // each value as a number cell and as a text cell, after a good row
  for (const bool texto : {false, true})
    for (const char* v : {"1e309", "-1e309", "NaN", "INF", "-inf", "1e16"}) {
      const QByteArray celda = texto ? QByteArray("<c r=\"M3\" t=\"inlineStr\"><is><t>") + v + "</t></is></c>"
                                     : QByteArray("<c r=\"M3\"><v>") + v + "</v></c>";
      std::vector<Parte> p = librito();
      parte(p, "xl/worksheets/sheet1.xml").cola =
          "<row r=\"2\"><c r=\"A2\"><v>5</v></c><c r=\"F2\"><v>7</v></c><c r=\"M2\"><v>3</v></c></row>"
          "<row r=\"3\"><c r=\"A3\"><v>5</v></c><c r=\"F3\"><v>7</v></c>" + celda +
          "<c r=\"N3\" t=\"inlineStr\"><is><t>01/03/2021</t></is></c></row></sheetData></worksheet>";
      const QString ruta = carpeta.filePath(QStringLiteral("n%1%2.xlsx").arg(QString::fromLatin1(v)).arg(texto));
      paquete(ruta, p);
      const qsizetype antes = lee(M::RutaLog(ruta)).size();  // one daily log for every case
      EXPECT_FALSE(M::ImportaLibroAlbaranes(ruta, "Hoja1")) << v << texto;
      EXPECT_EQ(notas(), 0) << v << texto;
      EXPECT_EQ(e.cuenta("LinAlb"), 0) << v << texto;
      EXPECT_TRUE(lee(M::RutaLog(ruta)).mid(antes).contains("Valor no v\xe1lido en la hoja Hoja1, fila 3, columna 13"))
          << v << texto;
    }
  // The .xls fixture with the concept of its first note (a number cell, an
  // RK value of its MULRK record) made +inf, NaN and -inf.
  const QByteArray xls = lee(kDatos + "Albaranes.xls");
  const QByteArray rk("\xbd\x00\x12\x00\x01\x00\x0c\x00\x11\x00\x0e\x00\x00\x00", 14);
  const qsizetype en = xls.indexOf(rk);
  ASSERT_GE(en, 0);
  for (const char* bits : {"\x00\x00\xf0\x7f", "\x00\x00\xf8\x7f", "\x00\x00\xf0\xff"}) {
    QByteArray mal = xls;
    mal.replace(en + 10, 4, QByteArray(bits, 4));
    const QString ruta = carpeta.filePath(QStringLiteral("rk%1.xls").arg(quint8(bits[3]) + quint8(bits[2])));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(mal);
    f.close();
    const qsizetype antes = lee(M::RutaLog(ruta)).size();
    EXPECT_FALSE(M::ImportaLibroAlbaranes(ruta, "")) << ruta.toStdString();
    EXPECT_EQ(notas(), 0) << ruta.toStdString();
    EXPECT_TRUE(lee(M::RutaLog(ruta)).mid(antes).contains("Valor no v\xe1lido en la hoja 20210301, fila 2, columna 13"))
        << ruta.toStdString();
  }
  MMain::Ejercicio = "2021";
  const QString ruta = carpeta.filePath("producto.xlsx");
  libro(ruta, {{"Clientes", {kCabecera}},
               {"Conceptos", {kCabecera}},
               {"Albaranes",
                {kCabecera, {1.0, QDate(2021, 3, 1), QVariant(), 5.0, QVariant(), QVariant(), 3.0, QVariant(), 1e10,
                             1e10}}}});
  EXPECT_FALSE(M::ImportaLibroCompleto(ruta, {}));
  EXPECT_EQ(notas(), 0);
  EXPECT_TRUE(lee(M::RutaLog(ruta)).contains("Valor no v\xe1lido en la hoja Albaranes, fila 2, columna 10"));
}

// A workbook whose cells are inline strings (as generators other than the
// spreadsheet write them): the client by its code and by its name, the
// employee by its code and by its name, the concept and the date are read
// from them, so each row is a note of its client and employee on its date.
TEST_F(ImportaAlbaranTest, CeldasEnLineaDanSusNotas) {
  MMain::Ejercicio = "2021";
  const auto en = [](const char* ref, const char* t) {
    return "<c r=\"" + QByteArray(ref) + "\" t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
  };
  std::vector<Parte> p = librito();
  parte(p, "xl/worksheets/sheet1.xml").cola =
      "<row r=\"2\">" + en("A2", "5") + en("F2", "7") + en("M2", "3") + en("N2", "01/03/2021") + "</row><row r=\"3\">" +
      en("A3", "FERRETERIA LOPEZ") + en("F3", "JUAN") + en("M3", "4") + en("N3", "2021-03-02") +
      "</row></sheetData></worksheet>";
  const QString ruta = carpeta.filePath("enlinea.xlsx");
  paquete(ruta, p);
  ASSERT_TRUE(M::ImportaLibroAlbaranes(ruta, "Hoja1"));
  EXPECT_EQ(QString::fromLatin1(lee(M::RutaLog(ruta))).split("\r\n", Qt::SkipEmptyParts).size(), 2);  // the heading only
  ASSERT_EQ(notas(), 2);
  auto rs = e.bd().query("SELECT cli_cod, Alb_Fec, Alb_CEmp FROM CabAlb ORDER BY Alb_Cod");
  EXPECT_EQ(rs->value(0).toInt(), 5);
  EXPECT_EQ(rs->value(1).toDate(), QDate(2021, 3, 1));
  EXPECT_EQ(rs->value(2).toInt(), 7);
  rs->moveNext();
  EXPECT_EQ(rs->value(0).toInt(), 6);
  EXPECT_EQ(rs->value(1).toDate(), QDate(2021, 3, 2));
  EXPECT_EQ(rs->value(2).toInt(), 7);
  EXPECT_EQ(e.valor("SELECT con_cod FROM LinAlb WHERE Alb_Cod = 2").toInt(), 4);
}

// One shared string of 2 MB named by 40 rows, each refused for its client:
// each entry of the daily log is cut, so the log stays small.
TEST_F(ImportaAlbaranTest, RechazosConTextosLargosSeRecortan) {
  std::vector<Parte> p = librito();
  parte(p, "xl/sharedStrings.xml").trozo = QByteArray(1 << 20, 'Z');
  parte(p, "xl/sharedStrings.xml").veces = 2;
  QByteArray filas;
  for (int i = 2; i <= 41; ++i) {
    const QByteArray n = QByteArray::number(i);
    filas += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>0</v></c><c r=\"F" + n + "\"><v>7</v></c><c r=\"M" +
             n + "\"><v>3</v></c></row>";
  }
  parte(p, "xl/worksheets/sheet1.xml").cola = filas + "</sheetData></worksheet>";
  const QString ruta = carpeta.filePath("largo.xlsx");
  paquete(ruta, p);
  EXPECT_TRUE(M::ImportaLibroAlbaranes(ruta, "Hoja1"));
  EXPECT_EQ(notas(), 0);
  const QByteArray log = lee(M::RutaLog(ruta));
  EXPECT_LT(log.size(), 40 * 400);
  EXPECT_TRUE(log.contains("No existe el cliente: '" + QByteArray(100, 'Z') + "...'. No se han importado los datos "
                           "de la fila: 41"));
}

// The three-sheet layout: rows of one number, date and client are one
// note; a number already used, another year and an unknown client refuse
// the note (its further rows skipped without an entry); the lines priced
// from their cells.
TEST_F(ImportaAlbaranTest, TresHojasNumeroRepetidoYLineas) {
  MMain::Ejercicio = "2021";
  const QString ruta = carpeta.filePath("completo.xlsx");
  const QVariant n;  // an empty cell
  const auto r = [](const QVariant& num, const QVariant& fec, const QVariant& ser, const QVariant& cli,
                    const QVariant& emp, const QVariant& con, const QVariant& des, const QVariant& can,
                    const QVariant& pre, const QVariant& dto) {
    return std::vector<QVariant>{num, fec, ser, cli, emp, QVariant(), con, des, can, pre, dto};
  };
  const QDate d1(2021, 3, 1), d2(2021, 3, 2);
  libro(ruta, {{"Clientes", {kCabecera}},
               {"Conceptos", {kCabecera}},
               {"Albaranes",
                {kCabecera, r(12.0, d1, n, 5.0, "JUAN", 3.0, n, 3.0, 10.0, 10.0),     // 2: note 12, line 1
                 r(12.0, d1, n, 5.0, n, 99.0, "Portes", 1.0, 8.0, n),                  // 3: line 2, no concept
                 r(12.0, d2, n, 5.0, n, 3.0, n, 1.0, 0.0, n),                          // 4: number used
                 r(12.0, d2, n, 5.0, n, 3.0, n, 1.0, 0.0, n),                          // 5: skipped
                 r(13.0, d1, "B", 6.0, "7", 4.0, n, 2.0, 0.001, n),                    // 6: price 0, client dto
                 r(13.0, d1, "B", 6.0, n, 0.0, n, 0.0, 4.5, 0.001),                    // 7: quantity 0
                 r(14.0, QDate(2020, 3, 15), n, 5.0, n, 3.0, n, 1.0, 1.0, n),          // 8: another year
                 r(15.0, d1, n, 77.0, n, 3.0, n, 1.0, 1.0, n)}}});                     // 9: no client
  QStringList etiquetas;
  ASSERT_TRUE(M::ImportaLibroCompleto(ruta, [&](const QString& t) { etiquetas << t; }));
  EXPECT_EQ(etiquetas.value(0), QString::fromUtf8("Importando albarán: 12"));
  EXPECT_EQ(etiquetas.size(), 8);
  EXPECT_EQ(lee(M::RutaLog(ruta)),
            QByteArray("\r\n"
                       "   Nombre Fichero    Importado  Errores \r\n"
                       "  --------------------------------------------------------------------------------------------------\r\n"
                       "  completo.xlsx          NO     Ya existe un Albar\xe1n con el mismo N\xfamero: '12'. No se han "
                       "importado los datos de la fila: 4\r\n"
                       "  completo.xlsx          NO     La fecha del Albaran no se corresponde al ejercicio actual: "
                       "'15/03/2020'. No se han importado los datos de la fila: 8\r\n"
                       "  completo.xlsx          NO     No existe el cliente: '77'. No se han importado los datos de "
                       "la fila: 9\r\n"));
  ASSERT_EQ(notas(), 2);
  EXPECT_EQ(e.valor("SELECT ALB_SERIE FROM CabAlb WHERE Alb_Cod = 12").toString().trimmed(), "01");
  EXPECT_EQ(e.valor("SELECT Alb_CEmp FROM CabAlb WHERE Alb_Cod = 12").toInt(), 7);
  EXPECT_EQ(e.valor("SELECT ALB_SERIE FROM CabAlb WHERE Alb_Cod = 13").toString().trimmed(), "B");
  std::vector<QStringList> lineas;
  for (auto rs = e.bd().query("SELECT Alb_Cod, Alb_Lin, con_cod, Alb_des, Alb_can, Alb_bas, Alb_dto, Alb_iva, "
                              "Alb_tli, Alb_Sup FROM LinAlb ORDER BY Alb_Cod, Alb_Lin");
       !rs->eof(); rs->moveNext()) {
    QStringList f;
    for (int i = 0; i < rs->fieldCount(); ++i)
      f << (i == 3 ? rs->value(i).toString().trimmed() : QString::number(rs->value(i).toDouble()));
    lineas.push_back(f);
  }
  EXPECT_EQ(lineas, (std::vector<QStringList>{{"12", "1", "3", "PORTES", "3", "10", "10", "21", "30", "0"},
                                             {"12", "2", "99", "Portes", "1", "8", "0", "21", "8", "0"},
                                             {"13", "1", "4", "TASAS", "2", "0", "5", "0", "0", "0"},
                                             {"13", "2", "0", "Sin Concepto", "0", "4.5", "0", "0", "0", "0"}}));
}

// A delivery-note sheet whose cells are formulas, as a spreadsheet saves
// them: dates as text formulas (each note its own), numbers and a date as
// number formulas. Each note is written with the values its cells show.
TEST_F(ImportaAlbaranTest, CeldasDeFormulaDanLosValoresQueMuestran) {
  MMain::Ejercicio = "2021";
  const QString ruta = carpeta.filePath("formulas.xlsx");
  const QVariant n;
  const auto r = [&](double num, const QVariant& fec) {
    return std::vector<QVariant>{num, fec, n, 5.0, "JUAN", QVariant(), 3.0, n, 1.0, 10.0, n};
  };
  libroDeFormulas(ruta, {{"Clientes", {kCabecera}},
                         {"Conceptos", {kCabecera}},
                         {"Albaranes",
                          {kCabecera, r(21, QStringLiteral("01/03/2021")), r(22, QStringLiteral("15/03/2021")),
                           r(23, QStringLiteral("28/03/2021")), r(24, QDate(2021, 3, 30))}}});
  ASSERT_TRUE(M::ImportaLibroCompleto(ruta, [](const QString&) {}));
  std::vector<std::pair<int, QDate>> fechas;
  for (auto rs = e.bd().query("SELECT Alb_Cod, Alb_Fec FROM CabAlb ORDER BY Alb_Cod"); !rs->eof(); rs->moveNext())
    fechas.push_back({rs->value(0).toInt(), rs->value(1).toDate()});
  EXPECT_EQ(fechas, (std::vector<std::pair<int, QDate>>{{21, QDate(2021, 3, 1)},
                                                       {22, QDate(2021, 3, 15)},
                                                       {23, QDate(2021, 3, 28)},
                                                       {24, QDate(2021, 3, 30)}}));
  EXPECT_DOUBLE_EQ(e.valor("SELECT SUM(Alb_bas) FROM LinAlb").toDouble(), 40.0);
}

// Line prices of the three-sheet layout.
TEST_F(ImportaAlbaranTest, PrecioDeUnaLineaDeTresHojas) {
  M::ClienteImportado c5{5, "01", 1, 0}, c6{6, "02", 2, 5};
  struct Caso {
    int concepto;
    QString descripcion;
    double cantidad, precio, dto;
    M::ClienteImportado cliente;
    QString esperadaDes;
    double esperadoPrecio, esperadoDto, esperadoIva, importe;
  };
  const Caso casos[] = {
      {3, "", 3, 10, 10, c5, "PORTES", 10, 10, 21, 30},             // the sheet's price and discount
      {3, "", 1, 0, 0, c6, "PORTES", 20.25, 5, 21, 20.25},          // tariff 2's price, the client's discount
      {4, "", 1, 0, 7.5, c5, "TASAS", 12.5, 7.5, 10, 12.5},         // the client's tariff row
      {3, "", 1, 0.001, 0.001, c6, "PORTES", 0, 0, 21, 0},          // 0.001 asks for zero
      {99, " Portes ", 1, 8, 0, c5, "Portes", 8, 0, 21, 8},         // no concept: VAT 21
      {3, "", 0, 10, 0, c5, "PORTES", 0, 0, 0, 0},                  // quantity 0
      {0, "", 2, 4.5, 0.0004, c6, "Sin Concepto", 4.5, 5, 0, 9},    // no concept, no text; 0.0004 rounds to 0
  };
  for (const Caso& k : casos) {
    const M::LineaCompleta l = M::PrecioConceptoLinea(k.concepto, k.descripcion, k.cantidad, k.precio, k.dto, k.cliente);
    EXPECT_EQ(l.descripcion, k.esperadaDes) << k.concepto;
    EXPECT_DOUBLE_EQ(l.precio, k.esperadoPrecio) << k.concepto;
    EXPECT_DOUBLE_EQ(l.dto, k.esperadoDto) << k.concepto;
    EXPECT_DOUBLE_EQ(l.iva, k.esperadoIva) << k.concepto;
    EXPECT_DOUBLE_EQ(l.Importe(), k.importe) << k.concepto;
  }
  // A concept of VAT 0 marked as an outlay stays one.
  e.bd().execute("UPDATE Conceptos SET Con_Supli = 'S' WHERE con_cod = 4");
  EXPECT_TRUE(M::PrecioConceptoLinea(4, "", 1, 0, 0, c6).suplido);
}

// A client given by name in the three-sheet layout stops the workbook: nothing stays.
TEST_F(ImportaAlbaranTest, TresHojasClienteNoNumericoNoDejaNada) {
  MMain::Ejercicio = "2021";
  const QString ruta = carpeta.filePath("nombre.xlsx");
  libro(ruta, {{"Clientes", {kCabecera}},
               {"Conceptos", {kCabecera}},
               {"Albaranes",
                {kCabecera,
                 {1.0, QDate(2021, 3, 1), QVariant(), 5.0, QVariant(), QVariant(), 3.0, QVariant(), 1.0, 1.0},
                 {2.0, QDate(2021, 3, 1), QVariant(), QStringLiteral("TALLERES NORTE")}}}});
  EXPECT_FALSE(M::ImportaLibroCompleto(ruta, {}));
  EXPECT_EQ(notas(), 0);
  EXPECT_TRUE(lee(M::RutaLog(ruta))
                  .endsWith("  nombre.xlsx            NO     No se ha realizado la importaci\xf3n.\r\n"
                            "  nombre.xlsx            NO     Valor no v\xe1lido en la hoja Albaranes, fila 3, columna 4: "
                            "'TALLERES NORTE'\r\n"));
  // A workbook without the three sheets: each missing one logged, nothing imported.
  const QString falta = carpeta.filePath("falta.xlsx");
  libro(falta, {{"Albaranes", {kCabecera}}});
  EXPECT_TRUE(M::ImportaLibroCompleto(falta, {}));
  EXPECT_TRUE(lee(M::RutaLog(falta))
                  .endsWith("  falta.xlsx             NO     No existe la hoja Clientes en el libro \r\n"
                            "  falta.xlsx             NO     No existe la hoja Conceptos en el libro \r\n"));
}

// Imported lines go through the line logic of the delivery notes: a client
// under the equivalence surcharge gets it on every line (to the cent, a half
// cent rounded up), a long description becomes a description group with its
// whole text kept, and each line moves its stock.
TEST_F(ImportaAlbaranTest, LineasImportadasPorLaLogicaDeLineas) {
  MMain::Ejercicio = "2021";
  MMain::DecimalesEmpresa = 2;
  e.bd().execute("UPDATE Clientes SET Cli_Rec = 'S' WHERE Cli_cod = 5");
  const QString larga = QString("REVISION COMPLETA DEL VEHICULO ").repeated(4).trimmed();  // 123 characters
  const QString ruta = carpeta.filePath("completo.xlsx");
  libro(ruta, {{"Clientes", {kCabecera}},
               {"Conceptos", {kCabecera}},
               {"Albaranes",
                {kCabecera,
                 {7.0, QDate(2021, 3, 1), QVariant(), 5.0, QVariant(), QVariant(), 3.0, larga, 3.0, 0.0, 10.0},
                 {7.0, QDate(2021, 3, 1), QVariant(), 5.0, QVariant(), QVariant(), 4.0, QVariant(), 1.0, 0.0,
                  QVariant()}}}});
  EXPECT_TRUE(M::ImportaLibroCompleto(ruta, {}));
  // one-sheet layout: the surcharge too
  libro(carpeta.filePath("una.xlsx"), {{"2021", {kCabecera, fila(5.0, 7.0, 3.0, QDate(2021, 3, 2))}}});
  EXPECT_TRUE(M::ImportaLibroAlbaranes(carpeta.filePath("una.xlsx"), QString()));
  MMain::DecimalesEmpresa = 0;
  auto rs = e.bd().query("SELECT Alb_Cod, Alb_Lin, con_cod, Alb_des, Alb_can, Alb_bas, Alb_dto, Alb_iva, Alb_rec, "
                         "Alb_tli, Alb_deslin FROM LinAlb ORDER BY Alb_Cod, Alb_Lin");
  struct Fila {
    int nota, lin, con;
    QString des;
    double can, bas, dto, iva, rec, tli;
    int grupo;
  };
  const QStringList piezas = LineasDocumento::PiezasTexto(larga, false);
  ASSERT_EQ(piezas.size(), 3);
  const std::vector<Fila> esperadas = {
      {7, 1, 3, piezas[0], 3, 10.5, 10, 21, 1.47, 31.5, 1},  // 31.5 - 3.15 = 28.35 at 5.2 %
      {7, 2, 0, piezas[1], 0, 0, 0, 0, 0, 0, 1},
      {7, 3, 0, piezas[2], 0, 0, 0, 0, 0, 0, 1},
      {7, 4, 4, "TASAS", 1, 12.5, 0, 10, 0.18, 12.5, 0},  // 12.5 at 1.4 %: 0.175
      {8, 1, 3, "PORTES", 1, 10.5, 0, 21, 0.55, 10.5, 0}};  // 10.5 at 5.2 %: 0.546
  for (const Fila& f : esperadas) {
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0).toInt(), f.nota);
    EXPECT_EQ(rs->value(1).toInt(), f.lin);
    EXPECT_EQ(rs->value(2).toInt(), f.con) << f.lin;
    EXPECT_EQ(rs->value(3).toString().trimmed(), f.des.trimmed()) << f.lin;
    EXPECT_DOUBLE_EQ(rs->value(4).toDouble(), f.can) << f.lin;
    EXPECT_DOUBLE_EQ(rs->value(5).toDouble(), f.bas) << f.lin;
    EXPECT_DOUBLE_EQ(rs->value(6).toDouble(), f.dto) << f.lin;
    EXPECT_DOUBLE_EQ(rs->value(7).toDouble(), f.iva) << f.lin;
    EXPECT_NEAR(rs->value(8).toDouble(), f.rec, 1e-9) << f.nota << "/" << f.lin;
    EXPECT_DOUBLE_EQ(rs->value(9).toDouble(), f.tli) << f.lin;
    EXPECT_EQ(rs->value(10).toInt(), f.grupo) << f.lin;
    rs->moveNext();
  }
  EXPECT_TRUE(rs->eof());
  EXPECT_EQ(e.valor("SELECT Alb_des FROM LinAlbAux WHERE Alb_cod = 7 AND Alb_Lin = 1").toString(), larga);
  // the stock concept (3) moved with each of its lines
  EXPECT_EQ(e.cuenta("FicMov WHERE FM_Concod = 3"), 2);
  EXPECT_DOUBLE_EQ(e.valor("SELECT FM_Sal FROM FicMov WHERE FM_NumAlb = 7").toDouble(), 3);
}

// At four decimals a figure of sixteen digits past 549.755.813.887,9999 has
// no double: the row whose line would have one is logged with the reason
// and nothing of it written, the others go in with their amounts exact.
// Three sheets: 184,07 x 933.927.777,64 holds (...030,1948); 905,38 x
// 830.137.950,3517 is 751.590.297.489,422146; 905,38 x 830.137.950,35
// holds alone, but the note's base with the first is 923.498.383.518,0778.
// One sheet: 600.000.000.000,01 less the client's 5 % is a base of
// 570.000.000.000,0095.
TEST_F(ImportaAlbaranTest, UnaCifraQueNoCabeEnUnDobleRechazaSuFila) {
  MMain::Ejercicio = "2021";
  const int decimales = MMain::DecimalesEmpresa;
  const bool redondeo = MMain::EDudereaActiva;
  MMain::DecimalesEmpresa = 4;
  MMain::EDudereaActiva = false;
  e.bd().execute("INSERT INTO Conceptos (con_cod, con_des, con_imp1, con_imp2, con_iva) "
                 "VALUES (8, 'OBRA', 600000000000.01, 600000000000.01, 21)");
  const QString ruta = carpeta.filePath("completo.xlsx");
  const QVariant n;
  const auto r = [&](double precio, double cantidad) {
    return std::vector<QVariant>{20.0, QDate(2021, 3, 1), n, 5.0, n, QVariant(), 8.0, n, cantidad, precio, 0.001};
  };
  libro(ruta, {{"Clientes", {kCabecera}},
               {"Conceptos", {kCabecera}},
               {"Albaranes", {kCabecera, r(933927777.64, 184.07), r(830137950.3517, 905.38), r(830137950.35, 905.38)}}});
  ASSERT_TRUE(M::ImportaLibroCompleto(ruta, {}));
  libro(carpeta.filePath("una.xlsx"), {{"2021", {kCabecera, fila(6.0, 7.0, 8.0, QDate(2021, 3, 2))}}});
  ASSERT_TRUE(M::ImportaLibroAlbaranes(carpeta.filePath("una.xlsx"), QString()));
  const QString log = QString::fromLatin1(lee(M::RutaLog(ruta)));
  for (const char* motivo :
       {"El importe de la línea, 751.590.297.489,4221, no se puede guardar exacto con 4 decimales: el programa guarda "
        "exacto todo importe de 4 decimales hasta 549.755.813.887,9999 y, por encima, solo los de quince cifras. La "
        "línea no se graba. No se han importado los datos de la fila: 3",
        "La base del albarán, 923.498.383.518,0778, no se puede guardar exacto con 4 decimales: el programa guarda "
        "exacto todo importe de 4 decimales hasta 549.755.813.887,9999 y, por encima, solo los de quince cifras. La "
        "línea no se graba. No se han importado los datos de la fila: 4",
        "La base de la línea, 570.000.000.000,0095, no se puede guardar exacto con 4 decimales: el programa guarda "
        "exacto todo importe de 4 decimales hasta 549.755.813.887,9999 y, por encima, solo los de quince cifras. La "
        "línea no se graba. No se han importado los datos de la fila: 2"})
    EXPECT_TRUE(log.contains(QString::fromUtf8(motivo))) << motivo << "\n" << log.toStdString();
  // note 20 with its one line, read back exactly; the one-sheet row made no note
  EXPECT_EQ(notas(), 1);
  ASSERT_EQ(e.cuenta("LinAlb"), 1);
  const double importe = e.valor("SELECT Alb_tli FROM LinAlb WHERE Alb_Cod = 20").toDouble();
  EXPECT_EQ(db::importes::textoImporte(db::importes::decimal(importe), 4), "171.908.086.030,1948");
  MMain::DecimalesEmpresa = decimales;
  MMain::EDudereaActiva = redondeo;
}

// Two workstations import a workbook each into one company at once: every
// note gets its own number.
TEST_F(ImportaAlbaranTest, DosPuestosImportanALaVez) {
  const int filas = 40;
  QStringList libros;
  for (const char* nombre : {"uno.xlsx", "dos.xlsx"}) {
    Filas f{kCabecera};
    for (int i = 0; i < filas; ++i) f.push_back(fila(5.0, 7.0, 3.0, QDate(2021, 3, 1 + i % 28)));
    libros << carpeta.filePath(nombre);
    libro(libros.back(), {{"2021", f}});
  }
  QProcess p1, p2;
  p1.start(PUESTO_LIBROS, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", libros[0]});
  p2.start(PUESTO_LIBROS, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", libros[1]});
  for (QProcess* p : {&p1, &p2}) {
    ASSERT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->readAllStandardOutput().trimmed(), "ok") << p->readAllStandardError().toStdString();
  }
  std::set<int> numeros;
  for (auto rs = e.bd().query("SELECT Alb_Cod FROM CabAlb WHERE Alb_Tipo = 'A' AND Ejer = 2021"); !rs->eof();
       rs->moveNext())
    numeros.insert(rs->value(0).toInt());
  EXPECT_EQ(numeros.size(), size_t(2 * filas));
  EXPECT_EQ(*numeros.rbegin(), 2 * filas);
  EXPECT_EQ(e.cuenta("LinAlb"), 2 * filas);
}

// Two workstations run the timed import of one folder at once: each
// workbook is claimed by one of them before it is read, so its notes are
// written once and it is moved once, and neither logs a workbook it did not
// import nor shows an error.
TEST_F(ImportaAlbaranTest, DosPuestosImportanLaMismaCarpeta) {
  MMain::Ejercicio = "2021";
  const int libros = 8, filas = 30;
  for (int k = 0; k < libros; ++k) {
    Filas f{kCabecera};
    for (int i = 0; i < filas; ++i) f.push_back(fila(5.0, 7.0, 3.0, QDate(2021, 3, 1 + i % 28)));
    libro(carpeta.filePath(QStringLiteral("pedidos%1.xlsx").arg(k)), {{"2021", f}});
  }
  QProcess p1, p2;
  for (QProcess* p : {&p1, &p2})
    p->start(PUESTO_LIBROS, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", carpeta.path(), "carpeta"});
  for (QProcess* p : {&p1, &p2}) {
    ASSERT_TRUE(p->waitForFinished(180000));
    EXPECT_EQ(p->readAllStandardOutput().trimmed(), "ok") << p->readAllStandardError().toStdString();
  }
  EXPECT_EQ(notas(), libros * filas);
  EXPECT_EQ(e.cuenta("LinAlb"), libros * filas);
  EXPECT_EQ(QDir(carpeta.filePath("Traspasados")).entryList(QDir::Files).size(), libros);
  EXPECT_FALSE(QDir(carpeta.filePath("NoImportados")).exists());
  EXPECT_TRUE(QDir(carpeta.path()).entryList({"*.xlsx"}, QDir::Files).isEmpty());
  const QStringList log = QString::fromLatin1(lee(carpeta.filePath(
                                                  "Importacion-" + QDate::currentDate().toString("yyyyMMdd") + ".txt")))
                              .split("\r\n", Qt::SkipEmptyParts);
  EXPECT_EQ(log.size(), 2) << log.join("\n").toStdString();  // the heading only
}

// The timed import, held to 512 MB of address space, meets a workbook whose
// one shared string would take gigabytes copied into its cells: refused
// whole, moved to NoImportados, and the workbooks after it imported.
TEST_F(ImportaAlbaranTest, LaImportacionProgramadaPasaDeUnLibroRechazado) {
  MMain::Ejercicio = "2021";
  std::vector<Parte> p = librito();
  textoComunEnFilas(p, QByteArray(1000, 'a'), 400, 4000);
  paquete(carpeta.filePath("a-hostil.xlsx"), p);
  libro(carpeta.filePath("b-pedido.xlsx"),
        {{"2021", {kCabecera, fila(5.0, 7.0, 3.0, QDate(2021, 3, 1)), fila(6.0, 7.0, 4.0, QDate(2021, 3, 2))}}});
  QProcess otro;
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert("MORVAN_LIMITE_MB", "512");
  otro.setProcessEnvironment(entorno);
  otro.start(PUESTO_LIBROS, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", carpeta.path(), "carpeta"});
  ASSERT_TRUE(otro.waitForFinished(180000));
  EXPECT_EQ(otro.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(otro.readAllStandardOutput().trimmed(), "ok") << otro.readAllStandardError().toStdString();
  EXPECT_EQ(notas(), 2);
  EXPECT_EQ(QDir(carpeta.filePath("NoImportados")).entryList(QDir::Files).size(), 1);
  EXPECT_EQ(QDir(carpeta.filePath("Traspasados")).entryList(QDir::Files).size(), 1);
  EXPECT_TRUE(lee(carpeta.filePath("Importacion-" + QDate::currentDate().toString("yyyyMMdd") + ".txt"))
                  .contains("a-hostil.xlsx          NO     El libro es demasiado grande: a-hostil.xlsx"));
}

// A timed import killed (SIGKILL) while its reader reads a workbook: the
// reader ends with it within a second, holding nothing of it, so the
// workbook's claim is free at once and the next timed run imports it.
TEST_F(ImportaAlbaranTest, UnaImportacionMuertaNoDejaSuLectorNiSuLibro) {
  MMain::Ejercicio = "2021";
  Filas relleno;  // a first sheet the reader takes a while over
  for (int f = 0; f < 20000; ++f) relleno.push_back(std::vector<QVariant>(80, QVariant(double(f))));
  libro(carpeta.filePath("pedidos.xlsx"),
        {{"Hoja1", relleno},
         {"2021", {kCabecera, fila(5.0, 7.0, 3.0, QDate(2021, 3, 1)), fila(6.0, 7.0, 4.0, QDate(2021, 3, 2))}}});
  const QStringList args{MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", carpeta.path(), "carpeta"};
  QProcess muerto;
  muerto.start(PUESTO_LIBROS, args);
  ASSERT_TRUE(muerto.waitForStarted());
  const qint64 lector = procesos_prueba::EsperaHijo(muerto.processId(), 60000);
  ASSERT_GT(lector, 0) << "the reader never started";
  // held where it is, well into its reading, when its program dies
  // sleep-is-time: a time into the reader's reading, which gives no sign of its progress
  QThread::msleep(100);
  ASSERT_TRUE(procesos_prueba::Vive(lector)) << "the reader ended before its program was killed";
  ::kill(pid_t(lector), SIGSTOP);
  ::kill(pid_t(muerto.processId()), SIGKILL);
  ASSERT_TRUE(muerto.waitForFinished());
  const bool termina = procesos_prueba::Termina(lector, 1000);
  EXPECT_TRUE(termina) << "the reader outlived its program";
  QProcess siguiente;
  siguiente.start(PUESTO_LIBROS, args);
  ASSERT_TRUE(siguiente.waitForFinished(180000));
  EXPECT_EQ(siguiente.readAllStandardOutput().trimmed(), "ok") << siguiente.readAllStandardError().toStdString();
  EXPECT_EQ(notas(), 2);
  EXPECT_EQ(QDir(carpeta.filePath("Traspasados")).entryList(QDir::Files).size(), 1);
  if (!termina) ::kill(pid_t(lector), SIGCONT);  // let go, it ends as it would on a desk
}

// Workbooks of a watched folder imported by hand while a timed import of
// that folder runs: on this workstation, whose settings name the folder, and
// on one whose settings name no timed import while another computer's timer
// runs (its own name, root and settings). Each workbook is claimed by
// whichever renames it first: each row is imported once, every workbook moved
// on, and the log holds no error.
TEST_F(ImportaAlbaranTest, ManualYProgramadaALaVezCadaLibroUnaVez) {
  MMain::Ejercicio = "2021";
  for (const bool otroEquipo : {false, true}) {
    if (otroEquipo && !otro_equipo::Disponible()) {
      std::printf("[ skipped  ] another computer: no namespaces here\n");
      continue;
    }
    QTemporaryDir vigilada;
    ASSERT_TRUE(Ficini::GrabarValorIni("Emp7", "ImporAlb", otroEquipo ? QString() : vigilada.path(),
                                       "c:\\tornalw\\Zerorivu.ini"));
    const long long antes = notas(), lineasAntes = e.cuenta("LinAlb");
    const int libros = 16, filas = 30;
    QStringList rutas;
    for (int k = 0; k < libros; ++k) {
      Filas f{kCabecera};
      for (int i = 0; i < filas; ++i) f.push_back(fila(5.0, 7.0, 3.0, QDate(2021, 3, 1 + i % 28)));
      rutas << vigilada.filePath(QStringLiteral("pedidos%1.xlsx").arg(k, 2, 10, QLatin1Char('0')));
      libro(rutas.back(), {{"2021", f}});
    }
    const QStringList args{MMain::ConexionEmpresas, MMain::ConexionEmpresa, "7", vigilada.path(), "carpeta"};
    QTemporaryDir suyo;
    otro_equipo::Equipo b;
    b.nombre = "PUESTO-B";
    b.raiz = suyo.path();
    std::unique_ptr<QProcess> otro;
    if (otroEquipo) {
      otro = b.Arranca(PUESTO_LIBROS, args);
    } else {
      otro = std::make_unique<QProcess>();
      otro->start(PUESTO_LIBROS, args);
    }
    ASSERT_TRUE(otro && otro->waitForStarted());
    for (int i = 0; i < 3000 && QFileInfo::exists(rutas.front()); ++i) QThread::msleep(2);
    int manuales = 0, tomados = 0;
    for (int k = libros - 1; k >= 0; --k) {
      QString error;
      const M::Manual r = M::ImportaLibroManual(rutas[k], "", false, {}, error);
      EXPECT_TRUE(r == M::Manual::Importado || r == M::Manual::Reclamado) << rutas[k].toStdString() << error.toStdString();
      (r == M::Manual::Importado ? manuales : tomados)++;
    }
    ASSERT_TRUE(otro->state() == QProcess::NotRunning || otro->waitForFinished(180000));
    EXPECT_EQ(otro->readAllStandardOutput().trimmed(), "ok") << otro->readAllStandardError().toStdString();
    std::printf("[ shared   ] %s: %d imported by hand, %d taken by the other workstation first\n",
                otroEquipo ? "another computer" : "this computer", manuales, tomados);
    EXPECT_EQ(notas() - antes, libros * filas) << otroEquipo;
    EXPECT_EQ(e.cuenta("LinAlb") - lineasAntes, libros * filas) << otroEquipo;
    EXPECT_EQ(QDir(vigilada.filePath("Traspasados")).entryList(QDir::Files).size(), libros) << otroEquipo;
    EXPECT_TRUE(QDir(vigilada.path()).entryList({"*.xlsx"}, QDir::Files).isEmpty()) << otroEquipo;
    const QStringList log = QString::fromLatin1(lee(M::RutaLog(rutas.front()))).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(log.size(), 2) << log.join("\n").toStdString();  // the heading only
  }
}

// A refused workbook of the watched folder imported by hand goes back where
// it was; when it cannot (a file of its name came meanwhile), the import says
// so, naming it and the folder where it stays, and the workbook is kept.
TEST_F(ImportaAlbaranTest, UnLibroRechazadoQueNoPuedeVolverLoDice) {
  MMain::Ejercicio = "2021";
  ASSERT_TRUE(Ficini::GrabarValorIni("Emp7", "ImporAlb", carpeta.path(), "c:\\tornalw\\Zerorivu.ini"));
  const QString ruta = carpeta.filePath("devuelto.xlsx");
  const QVariant n;
  libro(ruta, {{"Clientes", {kCabecera}},
               {"Conceptos", {kCabecera}},
               {"Albaranes",
                {kCabecera, {12.0, QDate(2021, 3, 1), n, 5.0, n, n, 3.0, n, 1.0, 1.0},
                 {13.0, QDate(2021, 3, 1), n, 5.0, n, n, 3.0, n, 1e10, 1e10}}}});
  QString error;
  const M::Manual r = M::ImportaLibroManual(ruta, "", true, [&](const QString&) {
    QFile otro(ruta);
    if (!otro.exists() && otro.open(QIODevice::WriteOnly)) otro.write("otro");
  }, error);
  EXPECT_EQ(r, M::Manual::Fallido);
  EXPECT_TRUE(error.startsWith("No se ha podido devolver el fichero devuelto.xlsx a " + carpeta.path() + ": "))
      << error.toStdString();
  EXPECT_TRUE(error.contains(". Queda en " + carpeta.filePath("EnCurso") + "/")) << error.toStdString();
  const QString queda = error.section(". Queda en ", 1);
  EXPECT_TRUE(QFileInfo::exists(queda + "/devuelto.xlsx")) << queda.toStdString();
  EXPECT_EQ(lee(ruta), QByteArray("otro"));
  EXPECT_EQ(notas(), 0);
}

// A workbook claimed by a program that stopped goes back at the next run and
// is imported; one claimed by a program that lives is left to it.
// A program stopped between the commit of a workbook's notes and its move:
// the workbook stays in the stopped program's claim with the record of its
// import, and the next run moves it on to Traspasados without importing it
// again; a claimed workbook with no record is imported.
TEST_F(ImportaAlbaranTest, UnLibroYaImportadoDeUnProgramaParadoSoloSeTraspasa) {
  MMain::Ejercicio = "2021";
  ASSERT_TRUE(Ficini::GrabarValorIni("Emp7", "ImporAlb", carpeta.path(), "c:\\tornalw\\Zerorivu.ini"));
  QDir dir(carpeta.path());
  // A first run makes the record table; its workbook is imported once.
  libro(dir.filePath("primero.xlsx"), {{"2021", {kCabecera, fila(5.0, 7.0, 3.0, QDate(2021, 3, 1))}}});
  M::ImportaAlbaranesCarpeta();
  ASSERT_EQ(notas(), 1);
  ASSERT_TRUE(MMain::ConexionBDEmpresa().tableExists("LibrosImportados"));
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM LibrosImportados")->value(0).toInt(), 0);
  // The stopped program's claim: its workbook, committed, not moved.
  ASSERT_TRUE(dir.mkpath("EnCurso/PC09-4242-parado"));
  QFile marca(dir.filePath("EnCurso/PC09-4242-parado/.puesto"));
  ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
  marca.close();
  libro(dir.filePath("EnCurso/PC09-4242-parado/hecho.xlsx"), {{"2021", {kCabecera, fila(5.0, 7.0, 3.0, QDate(2021, 3, 1))}}});
  libro(dir.filePath("EnCurso/PC09-4242-parado/pendiente.xlsx"),
        {{"2021", {kCabecera, fila(5.0, 7.0, 3.0, QDate(2021, 3, 1))}}});
  MMain::ConexionBDEmpresa().execute("INSERT INTO LibrosImportados (Lib_Reclamo) VALUES ('PC09-4242-parado/hecho.xlsx')");
  M::ImportaAlbaranesCarpeta();
  // Only the one without a record was imported.
  EXPECT_EQ(notas(), 2);
  QStringList traspasados = QDir(dir.filePath("Traspasados")).entryList(QDir::Files);
  traspasados.sort();
  EXPECT_EQ(traspasados.size(), 3);
  EXPECT_EQ(traspasados.filter("hecho").size(), 1);
  EXPECT_EQ(traspasados.filter("pendiente").size(), 1);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("EnCurso/PC09-4242-parado")));
  EXPECT_EQ(MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM LibrosImportados")->value(0).toInt(), 0);
  EXPECT_TRUE(avisos.isEmpty()) << avisos.join("\n").toStdString();
}

TEST_F(ImportaAlbaranTest, ReclamoDeUnProgramaParadoVuelve) {
  MMain::Ejercicio = "2021";
  ASSERT_TRUE(Ficini::GrabarValorIni("Emp7", "ImporAlb", carpeta.path(), "c:\\tornalw\\Zerorivu.ini"));
  QDir dir(carpeta.path());
  for (const char* puesto : {"EnCurso/parado", "EnCurso/vivo"}) {
    ASSERT_TRUE(dir.mkpath(puesto));
    QFile marca(dir.filePath(QString(puesto) + "/.puesto"));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    libro(dir.filePath(QString(puesto) + "/" + QFileInfo(puesto).fileName() + ".xlsx"),
          {{"2021", {kCabecera, fila(5.0, 7.0, 3.0, QDate(2021, 3, 1))}}});
  }
  // the live one's lock, held as its program holds it
  const int fd = ::open(dir.filePath("EnCurso/vivo/.puesto").toLocal8Bit().constData(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  M::ImportaAlbaranesCarpeta();
  EXPECT_EQ(notas(), 1);
  EXPECT_EQ(QDir(dir.filePath("Traspasados")).entryList(QDir::Files),
            QStringList{"parado-Importado20210315-0905.xlsx"});
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("EnCurso/parado")));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("EnCurso/vivo/vivo.xlsx")));
  ::close(fd);
  // its program gone: the next run takes it
  M::ImportaAlbaranesCarpeta();
  EXPECT_EQ(notas(), 2);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("EnCurso/vivo")));
  EXPECT_TRUE(avisos.isEmpty()) << avisos.join("\n").toStdString();
}

}  // namespace

// The program's writer on a disk that fills up, is read-only or has a folder
// under the file's name: each write that fails is said in Spanish naming the
// file (and the disk when it is full or read-only), the program goes on, and
// nothing is placed: the previous file under the name stays as it was and no
// private file is left. A file its reader refuses (an XML not well formed, a
// PDF cut short) is not placed either. And no writer in the program goes
// round it.
#include "files/Escritura.h"

#include "support/DiscoPequeno.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList ficherosDe(const QString& carpeta) {
  QStringList r = QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
  r.removeAll(QStringLiteral("relleno"));
  return r;
}

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(Escritura, AFailedWriteIsSaidAndPlacesNothing) {
  struct Caso {
    const char* nombre;
    bool soloLectura;
    std::function<void(disco_pequeno::Disco&)> prepara;  // before the write
    std::function<void(const QString& destino)> escribe;
    const char* razon;  // what the message says after the file's name
  };
  const QByteArray grande(4 * 1024 * 1024, 'a');
  const QByteArray xmlRoto = "<?xml version=\"1.0\"?>\n<raiz>\n<a>uno</a>\n<b>dos</raiz>\n";
  // The source of a copy, off the small disk.
  QTemporaryDir fuera;
  const QString fuente = fuera.filePath(QStringLiteral("fuente.bin"));
  ficheros::EscribeEntero(fuente, grande, ficheros::lector::Texto());
  const QString noPdf = fuera.filePath(QStringLiteral("plantilla.pdf"));
  ficheros::EscribeEntero(noPdf, "%PDF-1.4\nno es un PDF\n", ficheros::lector::Texto());
  const Caso casos[] = {
      {"a text larger than the disk", false, [](auto&) {},
       [&](const QString& d) { ficheros::EscribeEntero(d, grande, ficheros::lector::Texto()); }, "está lleno"},
      {"a stream on a disk with 64 KB left", false, [](disco_pequeno::Disco& d) { d.llena(64 * 1024); },
       [&](const QString& d) {
         ficheros::Escritura e(d, ficheros::lector::Texto());
         for (int i = 0; i < 64; ++i) e.escribe(QByteArray(4096, 'b'));
         e.termina();
       },
       "está lleno"},
      {"a file by its path a library wrote short", false, [](disco_pequeno::Disco& d) { d.llena(16 * 1024); },
       [&](const QString& d) {
         ficheros::EscribeYColoca(d, ficheros::lector::Pdf(), [&](const QString& privado) {
           QFile f(privado);  // what a library does: it checks nothing
           if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("%PDF-1.4\n" + grande);
         });
       },
       "está lleno"},
      {"a copy larger than the disk", false, [](auto&) {},
       [&](const QString& d) { ficheros::Copia(fuente, d, ficheros::lector::Texto()); }, "está lleno"},
      {"a copy its reader refuses", false, [](auto&) {},
       [&](const QString& d) { ficheros::Copia(noPdf, d, ficheros::lector::Pdf()); }, "PDF"},
      {"a zip cut short", false, [](auto&) {},
       [&](const QString& d) { ficheros::EscribeEntero(d, QByteArray("PK\x03\x04\x14\0\0\0", 8), ficheros::lector::Zip({})); },
       "zip"},
      {"a read-only disk", true, [](auto&) {},
       [&](const QString& d) { ficheros::EscribeEntero(d, "uno\r\n", ficheros::lector::Texto()); }, "solo lectura"},
      {"an XML not well formed", false, [](auto&) {},
       [&](const QString& d) { ficheros::EscribeEntero(d, xmlRoto, ficheros::lector::Xml()); }, "línea 4"},
      {"a PDF cut short", false, [](auto&) {},
       [&](const QString& d) { ficheros::EscribeEntero(d, "%PDF-1.4\n1 0 obj\n<<>>\n", ficheros::lector::Pdf()); },
       "PDF"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    disco_pequeno::Disco disco(3, c.soloLectura);
    DISCO_PEQUENO_O_SALTA(disco);
    const QString destino = disco.ruta(QStringLiteral("lista.txt"));
    if (c.soloLectura) {
      // nothing can be there
    } else {
      ficheros::EscribeEntero(destino, "anterior\r\n", ficheros::lector::Texto());
      c.prepara(disco);
    }
    const QByteArray antes = lee(destino);
    try {
      c.escribe(destino);
      ADD_FAILURE() << "written";
    } catch (const ficheros::Error& e) {
      std::printf("[ message  ] %s\n", qPrintable(e.texto()));
      EXPECT_TRUE(e.texto().startsWith(u("No se puede ")));
      EXPECT_TRUE(e.texto().contains(u("«") + destino + u("»"))) << e.texto().toStdString();
      EXPECT_TRUE(e.texto().contains(u(c.razon))) << e.texto().toStdString();
      if (u(c.razon) == u("está lleno") || u(c.razon) == u("solo lectura")) {
        EXPECT_TRUE(e.texto().contains(u("«") + disco.punto)) << "the disk is named: " << e.texto().toStdString();
      }
    }
    EXPECT_EQ(lee(destino), antes);
    EXPECT_EQ(ficherosDe(disco.punto), c.soloLectura ? QStringList() : QStringList{"lista.txt"});
  }
}

// The writer holds what it is given and writes it a buffer at a time: the
// file placed holds every piece in order, whatever their sizes against the
// buffer (records of a few hundred bytes, a piece that fills it exactly,
// one larger than it between small ones), and nothing reaches the final
// name before termina().
TEST(Escritura, PiecesOfAnySizeArePlacedWholeAndInOrder) {
  struct Caso {
    const char* nombre;
    std::vector<int> tamanos;  // of each piece, in bytes
  };
  const Caso casos[] = {
      {"journal records", std::vector<int>(300, 873)},
      {"a piece the size of the buffer after a small one", {10, 64 * 1024, 5}},
      {"a piece larger than the buffer between small ones", {873, 200 * 1024, 873, 873}},
      {"pieces that end just at the buffer", {32 * 1024, 32 * 1024, 1}},
      {"an empty piece", {0, 3, 0}},
  };
  QTemporaryDir dir;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const QString destino = dir.filePath(QStringLiteral("XDiario.txt"));
    QFile::remove(destino);
    QByteArray todo;
    ficheros::Escritura e(destino, ficheros::lector::Texto());
    int n = 0;
    for (const int t : c.tamanos) {
      QByteArray pieza(t, Qt::Uninitialized);
      for (int i = 0; i < t; ++i) pieza[i] = char('a' + (n + i) % 26);
      ++n;
      e.escribe(pieza);
      todo += pieza;
      EXPECT_EQ(e.escritos(), todo.size());
    }
    EXPECT_FALSE(QFileInfo::exists(destino));
    e.termina();
    EXPECT_EQ(lee(destino), todo);
    EXPECT_EQ(ficherosDe(dir.path()), QStringList{"XDiario.txt"});
  }
}

// A log or report appended entry by entry: each entry whole, a heading only
// by who creates the file, a missing report said, and a full disk said
// naming the file and the disk, the file left as it was before the entry.
TEST(Escritura, AnAppendChecksEveryEntry) {
  disco_pequeno::Disco disco;
  DISCO_PEQUENO_O_SALTA(disco);
  const QString log = disco.ruta(QStringLiteral("log.txt"));
  EXPECT_TRUE(ficheros::Anade(log, "cabecera\r\n", ficheros::Anadido::SoloNuevo));
  EXPECT_FALSE(ficheros::Anade(log, "otra cabecera\r\n", ficheros::Anadido::SoloNuevo));
  EXPECT_TRUE(ficheros::Anade(log, "uno\r\n", ficheros::Anadido::SiExiste));
  EXPECT_TRUE(ficheros::Anade(log, "dos\r\n", ficheros::Anadido::CreaSiFalta));
  EXPECT_EQ(lee(log), "cabecera\r\nuno\r\ndos\r\n");

  struct Caso {
    const char* nombre;
    QString ruta;
    QByteArray datos;
    const char* razon;
  };
  const Caso casos[] = {
      {"a report never started", disco.ruta(QStringLiteral("falta.txt")), "uno\r\n", "No se puede escribir"},
      {"a disk that fills up", log, QByteArray(4 * 1024 * 1024, 'x'), "está lleno"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    try {
      ficheros::Anade(c.ruta, c.datos, ficheros::Anadido::SiExiste);
      ADD_FAILURE() << "written";
    } catch (const ficheros::Error& e) {
      std::printf("[ message  ] %s\n", qPrintable(e.texto()));
      EXPECT_TRUE(e.texto().contains(u("«") + c.ruta + u("»"))) << e.texto().toStdString();
      EXPECT_TRUE(e.texto().contains(u(c.razon))) << e.texto().toStdString();
    }
  }
  EXPECT_FALSE(QFileInfo::exists(disco.ruta(QStringLiteral("falta.txt"))));
  EXPECT_EQ(lee(log), "cabecera\r\nuno\r\ndos\r\n");
}

// A folder under the file's name, and the private file of a run on a full
// disk: said, and the program goes on.
TEST(Escritura, AFolderUnderTheNameOrAFullDiskUnderARunIsSaid) {
  disco_pequeno::Disco disco;
  DISCO_PEQUENO_O_SALTA(disco);
  const QString carpeta = disco.ruta(QStringLiteral("ocupado.txt"));
  ASSERT_TRUE(QDir().mkpath(carpeta));
  try {
    ficheros::EscribeEntero(carpeta, "uno", ficheros::lector::Texto());
    ADD_FAILURE() << "written over a folder";
  } catch (const ficheros::Error& e) {
    EXPECT_TRUE(e.texto().contains(u("«") + carpeta + u("»"))) << e.texto().toStdString();
    EXPECT_TRUE(e.texto().contains(u("es una carpeta"))) << e.texto().toStdString();
  }
  EXPECT_TRUE(QFileInfo(carpeta).isDir());

  const QString final_ = disco.ruta(QStringLiteral("576.txt"));
  ficheros::FicheroSaliente salida(final_);
  disco.llena(8 * 1024);
  try {
    ficheros::EscribeEntero(salida.privado(), QByteArray(64 * 1024, 'c'), ficheros::lector::Texto());
    ADD_FAILURE() << "written past the disk";
  } catch (const ficheros::Error& e) {
    EXPECT_TRUE(e.texto().contains(u("está lleno"))) << e.texto().toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(final_));
}

// Every file the program writes goes through the writer: no QSaveFile of its
// own anywhere else, no QFile opened to write or append (a QDataStream or
// QBuffer over bytes in memory writes no file), and a QPdfWriter or an
// engine's database made only on the private name the writer hands to a
// routine that writes by path. The placement the writer itself rests on
// (FicheroSaliente: its marks and its copy across disks, checked by it) is
// the one exception. A file opened by the system's own calls to be written
// (open, creat, fopen, a C++ file stream, a temporary file) is either made on
// that private name or says, in the comment just above it, "Not through the
// writer:" and why it must stay so (a lock file held open, a file with no
// name). A copy of a file goes through the writer (ficheros::Copia), never
// the file system's own copy; an archive libarchive writes to a file, and a
// printer's PDF, are made only on the private name too.
TEST(Escritura, NoWriterGoesRoundIt) {
  static const QRegularExpression guardado(QStringLiteral("\\bQSaveFile\\b"));
  static const QRegularExpression pdf(QStringLiteral("\\bQPdfWriter\\s+\\w+\\s*[({]"));
  static const QRegularExpression pdfPrivado(QStringLiteral("\\bQPdfWriter\\s+\\w+\\s*[({]\\s*privado\\s*[)}]"));
  static const QRegularExpression escribe(QStringLiteral("\\b(QIODevice|QFile|QFileDevice)::(WriteOnly|Append|ReadWrite)\\b"));
  static const QRegularExpression enMemoria(
      QStringLiteral("\\b(QDataStream|QTextStream|QBuffer)\\s+\\w+\\s*[({]\\s*&|\\bopenMode\\(\\)"));
  // open/openat/creat (a write by its flags), the C stdio openers (by their
  // mode), C++ file streams, temporary files, an engine's database made by
  // its opener.
  static const QRegularExpression crudo(QStringLiteral(
      "(?<![\\w.>:])(?:::)?(?<open>open|open64|openat|creat)\\s*\\(|\\b(?<stdio>fopen|freopen|fdopen)\\s*\\(|"
      "\\b(?<otro>(?:std::)?(?:basic_)?o?fstream|mkstemp\\w*|mkostemp\\w*|tmpfile|sqlite3_open_v2)\\b"));
  static const QRegularExpression banderas(
      QStringLiteral("\\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)\\b|\\bSQLITE_OPEN_CREATE\\b"));
  static const QRegularExpression modoEscritura(QStringLiteral(",\\s*\"[rbce]*[wa+][rwabcex+]*\"\\s*\\)"));
  static const QRegularExpression copia(
      QStringLiteral("\\bQFile::copy\\s*\\(|\\bQFile\\s*\\([^;]*\\)\\s*\\.\\s*copy\\s*\\(|"
                     "\\b(?:std::filesystem|fs)::copy(?:_file)?\\s*\\("));
  static const QRegularExpression impresoraPdf(QStringLiteral("\\bsetOutputFileName\\s*\\("));
  static const QRegularExpression impresoraPrivado(QStringLiteral("\\bsetOutputFileName\\s*\\(\\s*privado\\s*\\)"));
  // Statements (they span lines): the private name among the arguments.
  static const QRegularExpression archivo(
      QStringLiteral("\\barchive_write_open_(?:filename|filename_w|fd|FILE|file)\\s*\\("));
  static const QRegularExpression privadoEn(QStringLiteral("\\bprivado\\b"));
  static const QRegularExpression enPrivado(QStringLiteral("\\(\\s*(QFile::encodeName\\(\\s*)?privado\\b"));
  QStringList malos;
  int pdfs = 0, crudas = 0, exentas = 0;
  for (QDirIterator it(QStringLiteral(MORVAN_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString ruta = it.next();
    if (ruta.contains(QStringLiteral("/src/platform/files/Escritura."))) continue;
    const bool colocacion = ruta.contains(QStringLiteral("/src/platform/files/FicheroSaliente."));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    const QStringList lineas = QString::fromUtf8(f.readAll()).split('\n');
    QStringList codigos;
    int n = 0;
    for (const QString& linea : lineas) {
      ++n;
      const qsizetype comentario = linea.indexOf(QStringLiteral("//"));
      const QString codigo = comentario < 0 ? linea : linea.left(comentario);
      codigos << codigo;
      const QString donde = ruta + ":" + QString::number(n) + ": " + linea.trimmed();
      if (codigo.contains(pdf)) {
        ++pdfs;
        if (!codigo.contains(pdfPrivado)) malos << donde;
      }
      if (codigo.contains(guardado) || codigo.contains(copia)) malos << donde;
      if (codigo.contains(impresoraPdf)) {
        ++pdfs;
        if (!codigo.contains(impresoraPrivado)) malos << donde;
      }
      if (!colocacion && codigo.contains(escribe) && !codigo.contains(enMemoria)) malos << donde;
    }
    if (colocacion) continue;
    // The system's own calls, by statement (they span lines).
    const QString codigo = codigos.join('\n');
    for (auto i = archivo.globalMatch(codigo); i.hasNext();) {
      const QRegularExpressionMatch m = i.next();
      const qsizetype fin = codigo.indexOf(';', m.capturedStart());
      ++crudas;
      if (codigo.mid(m.capturedStart(), fin < 0 ? -1 : fin - m.capturedStart()).contains(privadoEn)) continue;
      const int linea = int(codigo.left(m.capturedStart()).count('\n'));
      malos << ruta + ":" + QString::number(linea + 1) + ": " + lineas[linea].trimmed() + "  (archive on a final name)";
    }
    for (auto i = crudo.globalMatch(codigo); i.hasNext();) {
      const QRegularExpressionMatch m = i.next();
      const qsizetype fin = codigo.indexOf(';', m.capturedStart());
      const QString sentencia = codigo.mid(m.capturedStart(), fin < 0 ? -1 : fin - m.capturedStart());
      const bool esEscritura = !m.captured(u"stdio").isEmpty() ? sentencia.contains(modoEscritura)
                               : m.captured(u"otro").startsWith(QStringLiteral("sqlite3")) || !m.captured(u"open").isEmpty()
                                   ? sentencia.contains(banderas)
                                   : true;
      if (!esEscritura) continue;
      ++crudas;
      if (sentencia.contains(enPrivado)) continue;
      const int linea = int(codigo.left(m.capturedStart()).count('\n'));
      // The comment block just above the statement says why.
      QString porQue;
      for (int k = linea - 1; k >= 0 && lineas[k].trimmed().startsWith(QStringLiteral("//")); --k)
        porQue.prepend(lineas[k].trimmed().mid(2) + ' ');
      const qsizetype marca = porQue.indexOf(QStringLiteral("Not through the writer:"));
      if (marca >= 0 && porQue.mid(marca).simplified().count(' ') >= 6) {
        ++exentas;
        continue;
      }
      malos << ruta + ":" + QString::number(linea + 1) + ": " + lineas[linea].trimmed() + "  (raw write: say why)";
    }
  }
  EXPECT_GT(pdfs, 0);
  EXPECT_GT(crudas, exentas);  // a database export made on its private name is seen, and let be
  EXPECT_GT(exentas, 0);
  EXPECT_TRUE(malos.isEmpty()) << malos.join("\n").toStdString();
}

}  // namespace

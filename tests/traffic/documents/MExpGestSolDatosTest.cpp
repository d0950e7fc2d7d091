// The data-request file against files written by hand (the clock fixed):
// the empty batch; plate and chassis, an empty plate, a Null fee, escaping
// with what is outside ASCII as references, natural and legal persons. A
// file is never replaced, the folder is made, an error leaves no file.

#include "../TraficoPrueba.h"
#include "support/TestDatabase.h"
#include "traffic/platform/MExpGest.h"
#include "traffic/platform/MExpGestSolDatos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using testing_support::ScriptedMessages;

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}
QByteArray dorado(const char* nombre) {
  return lee(testing_support::sourceDir() + "/tests/traffic/documents/datos/" + nombre);
}

struct Solicitudes : trafico_prueba::Trafico {
  ScriptedMessages msgs;
  MExpGest::Reloj antes;
  QTemporaryDir salida;
  Solicitudes() {
    msgs.allowUnscripted();
    antes = MExpGest::PonReloj([] { return QDateTime(QDate(2021, 3, 5), QTime(14, 30, 12)); });
    const char* clientes[3][5] = {{"20", "11111111H", "ANA", "", ""},
                                  {"21", "B12345678", "", "", "TALLERES & CÍA <SUR>"},
                                  {"22", "X0000000T", "", "", "O'NEILL ESPAÑA"}};
    for (auto& c : clientes)
      bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_nom, Cli_ape1, Cli_ape2, Cli_raz) "
                   "VALUES (?, ?, 0, ?, ?, ?, ?)",
                   {QString(c[0]).toInt(), c[1], c[2], QString::fromUtf8("PÉREZ"), QString::fromUtf8("MUÑOZ"),
                    QString::fromUtf8(c[4])});
    principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_pais, Dir_Nie, Dir_PF) VALUES "
                        "('11111111H', 0, 'ES', '', 'S'), ('B12345678', 0, 'ES', '9', 'N')");
    for (int n : {120, 121, 122})
      bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_cli) VALUES (?, 0, ?)", {n, n - 100});
    bd().execute("INSERT INTO DocSolDat (Sol_Exp, Sol_Tasa, Sol_PrimDat, Sol_SegDat, Sol_TerDat) VALUES "
                 "(120, 'A12345678901', '0', '1234BCD', 'VSSZZZ6JZ1R123456'), (121, NULL, '3', '', 'VSS123'), "
                 "(122, '', '5', NULL, NULL)");
  }
  ~Solicitudes() { MExpGest::PonReloj(antes); }
  db::RecordsetPtr filas(const QString& donde = {}) {
    return bd().query("SELECT Expedien.Exp_num AS NExp, DocSolDat.* FROM Expedien INNER JOIN DocSolDat ON "
                      "DocSolDat.Sol_Exp = Expedien.Exp_num " +
                      donde + " ORDER BY Expedien.Exp_num");
  }
  QString exporta(db::Recordset& rs, const QString& carpeta) {
    return MExpGestSolDatos::ExportaSolicitudesDatos(rs, {}, "B00000000", "GESTORIA", "1234", "27", "LUGO", carpeta);
  }
};

TEST(SolicitudesDatos, FilesMatchTheOnesWrittenByHand) {
  Solicitudes s;
  auto vacio = s.filas("WHERE Expedien.Exp_num = 0");
  const QString ruta = s.exporta(*vacio, s.salida.path());
  EXPECT_EQ(QFileInfo(ruta).fileName(), "Antecedentes_20210305143012.xml");
  EXPECT_EQ(lee(ruta), dorado("Antecedentes_vacio.xml"));
  EXPECT_EQ(s.msgs.last().text, "Fichero generado en: " + s.salida.path() + "/Antecedentes_20210305143012.xml");

  // The same second again: the next free second, the first file kept.
  auto rs = s.filas();
  const QString segunda = s.exporta(*rs, s.salida.path());
  EXPECT_EQ(QFileInfo(segunda).fileName(), "Antecedentes_20210305143013.xml");
  EXPECT_EQ(lee(segunda), dorado("Antecedentes_solicitudes.xml"));
  EXPECT_EQ(lee(ruta), dorado("Antecedentes_vacio.xml"));
  // Nothing is marked.
  EXPECT_EQ(s.valor("SELECT COUNT(*) FROM Expedien WHERE Exp_Est <> 0").toInt(), 0);
}

TEST(SolicitudesDatos, TheFolderIsMadeAndAnErrorLeavesNoFile) {
  Solicitudes s;
  auto rs = s.filas();
  const QString carpeta = s.salida.path() + "/EnlaceSiga/Antecedentes";
  EXPECT_FALSE(s.exporta(*rs, carpeta).isEmpty());
  EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{"Antecedentes_20210305143012.xml"});
  // A folder that cannot be made: said, nothing written.
  QFile tapon(s.salida.path() + "/fichero");
  ASSERT_TRUE(tapon.open(QIODevice::WriteOnly));
  tapon.close();
  auto otra = s.filas();
  s.msgs.clear();
  EXPECT_TRUE(s.exporta(*otra, tapon.fileName() + "/dentro").isEmpty());
  EXPECT_EQ(s.msgs.last().style & 16, 16);
  // A row whose recordset lacks a column: the error is shown, no file left.
  auto mala = s.bd().query("SELECT Exp_num AS NExp FROM Expedien ORDER BY Exp_num");
  s.msgs.clear();
  EXPECT_TRUE(s.exporta(*mala, s.salida.path()).isEmpty());
  EXPECT_EQ(s.msgs.last().style & 16, 16);
  EXPECT_EQ(QDir(s.salida.path()).entryList({"*.xml"}, QDir::Files), QStringList());
}

TEST(SolicitudesDatos, LeafValuesCarryOnlyAscii) {
  EXPECT_EQ(MExpGestSolDatos::ValorHoja(QString::fromUtf8("Piña & Café <1ª>")), "Pi&#241;a &amp; Cafe &lt;1&gt;");
  EXPECT_EQ(MExpGestSolDatos::ValorHoja(QString::fromUtf8("ÑANDÚ €")), "&#209;ANDU &#8364;");
}

}  // namespace

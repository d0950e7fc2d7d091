// Free numbers: the file's layout, the walk over every invoice of the series
// and the breaking of long lists.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "invoicing/tools/frmNFLibres.h"
#include "invoicing/tools/frmNFLibresLogica.h"
#include "support/ScriptedMessages.h"

#include <QElapsedTimer>
#include <QFile>

using frmduderea_prueba::Oficina;

namespace {
QByteArray fichero() {
  QFile f(NFLibres::RutaFichero());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
const QByteArray kRaya(70, '-');
}  // namespace

TEST(NFLibres, DudereasPorSerie) {
  Oficina o;
  o.bd().execute("DELETE FROM CabFac");
  o.principal().execute("UPDATE Series SET ser_numfac = 4 WHERE Ser_Serie = '01'");
  o.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                        "(2021,7,'02','SIN HUECOS',0,'')");
  for (int n : {9, 1, 2, 4, 5}) o.cabecera("01", 2021, n, 1, QDate(2021, 1, 1), 1, 1, 0);
  for (int n : {3, 4}) o.cabecera("02", 2021, n, 1, QDate(2021, 1, 1), 1, 1, 0);
  o.cabecera("01", 2020, 3, 1, QDate(2020, 1, 1), 1, 1, 0);  // another year
  const QDate hoy(2021, 6, 7);
  NFLibres::Graba(NFLibres::ListadoDudereas(hoy));
  EXPECT_EQ(fichero(), "\r\n\r\n\r\n" + kRaya + "\r\n          NUMEROS DE ZERORIVU LIBRES. 07/06/2021\r\n" + kRaya +
                           "\r\n\r\n\r\n  Serie: 01 - GENERAL\r\n     3 - 6 - 7 - 8\r\n");
  // No gap anywhere: nothing listed; the next file replaces the first.
  o.bd().execute("DELETE FROM CabFac WHERE Fac_cod = 9");
  o.bd().execute("UPDATE CabFac SET Fac_cod = 3 WHERE Fac_cod = 5 AND Ejer = 2021");
  EXPECT_TRUE(NFLibres::ListadoDudereas(hoy).isEmpty());
}

TEST(NFLibres, ExpedientesYListasLargas) {
  Oficina o;
  for (int n : {10, 11, 15}) o.bd().execute("INSERT INTO Expedien (Exp_num) VALUES (?)", {n});
  const QDate hoy(2021, 6, 7);
  NFLibres::Graba(NFLibres::ListadoExpedientes(hoy));
  EXPECT_EQ(fichero(), "\r\n\r\n\r\n" + kRaya + "\r\n        NUMEROS DE EXPEDIENTES LIBRES. 07/06/2021\r\n" + kRaya +
                           "\r\n\r\n\r\n     12 - 13 - 14\r\n");
  std::vector<std::int64_t> v;
  for (int i = 1000; i < 1030; ++i) v.push_back(i);
  const QStringList l = NFLibres::LineasNumeros(v);
  ASSERT_GT(l.size(), 1);
  QStringList numeros;
  for (const QString& x : l) {
    EXPECT_TRUE(x.startsWith("     ")) << x.toStdString();
    EXPECT_LE(x.size(), 65);
    const QString cuerpo = x.mid(5);
    EXPECT_FALSE(cuerpo.startsWith("-")) << x.toStdString();
    for (const QString& n : cuerpo.split('-', Qt::SkipEmptyParts)) numeros << n.trimmed();
  }
  QStringList esperados;
  for (auto n : v) esperados << QString::number(n);
  EXPECT_EQ(numeros, esperados);
}

// A mistyped 999999 leaves nearly a million numbers free: the lines are
// broken in one pass, at once, and each number stays whole.
TEST(NFLibres, UnMillonDeLibresSeListaAlMomento) {
  std::vector<std::int64_t> v;
  for (std::int64_t i = 1; i < 999999; ++i) v.push_back(i);
  QElapsedTimer t;
  t.start();
  const QStringList l = NFLibres::LineasNumeros(v);
  EXPECT_LT(t.elapsed(), 3000);
  ASSERT_GT(l.size(), 100000);
  EXPECT_EQ(l.first().left(12), "     1 - 2 -");
  EXPECT_TRUE(l.last().endsWith("999998")) << l.last().toStdString();
  for (const QString& x : l) {
    ASSERT_LE(x.size(), 65);
    ASSERT_FALSE(x.mid(5).startsWith('-')) << x.toStdString();
  }
}

// A run that finds nothing leaves no earlier list behind: the file holds the
// header alone.
TEST(NFLibres, SinLibresElFicheroQuedaSinLista) {
  Oficina o;
  o.bd().execute("DELETE FROM CabFac");
  NFLibres::Graba({"     1 - 2 - 3"});
  testing_support::ScriptedMessages m;
  m.button(seam::Ok);
  frmNFLibres w(QStringLiteral("F"));
  w.Calcular();
  EXPECT_EQ(m.last().text, QString::fromUtf8("No existen números libres en la dudereación."));
  const QByteArray f = fichero();
  EXPECT_TRUE(f.contains("NUMEROS DE ZERORIVU LIBRES."));
  EXPECT_FALSE(f.contains("1 - 2 - 3"));
}

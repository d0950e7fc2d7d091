// Every routine that writes what the invoice window shows of an invoice's
// header (its totals, payments on account, payment state) tells the window,
// once per invoice after its commit: the shared routines by a run, the rest
// of the program by a scan of its source.

#include "collections/Enganches.h"
#include "invoicing/routines/RutComu.h"
#include "support/EmpresaPrueba.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

struct Avisos {
  Avisos() {
    previo = collections::Ganchos().DudereaCambiada;
    collections::Ganchos().DudereaCambiada = [this](std::int32_t n, const QString& s, std::int16_t e) {
      vistos << QStringLiteral("%1/%2/%3").arg(s).arg(e).arg(n);
    };
  }
  ~Avisos() { collections::Ganchos().DudereaCambiada = previo; }
  QStringList vistos;
  std::function<void(std::int32_t, const QString&, std::int16_t)> previo;
};

// The totals and the payment state stored by the shared routines, in one unit
// of work: told once, after the commit; rolled back, never.
TEST(AvisoCabecera, LasRutinasComunesAvisanUnaVezTrasConfirmar) {
  empresa_prueba::Empresa e;
  auto& c = e.bd();
  c.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_tot, Fac_Ent, Fac_est) "
            "VALUES ('A', 2021, 7, 1, 58.18, 0, 'DEBIDA')");
  c.execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_can, Fac_bas, Fac_dto, fac_iva, "
            "Fac_biva, Fac_cdto, Fac_ret, Fac_rec, Fac_tli) VALUES ('A', 2021, 7, 1, 1, 1, 48.08, 0, 21, 48.08, 0, 0, "
            "0, 48.08)");
  c.execute("INSERT INTO Entregas (Ent_Cli, Ent_Lin, Ent_Importe, Ent_Fac, Ent_FacSer, Ent_FacEjer, Ent_Exp, "
            "Ent_NAlb) VALUES (1, 1, 20.5, 7, 'A', 2021, 0, 0)");
  Avisos a;
  {
    db::Transaction t(c);
    RutComu::ActualizaPagoDesdeCaja(7, "A", 2021);  // totals, then the state
    EXPECT_TRUE(a.vistos.isEmpty());
    t.commit();
  }
  EXPECT_EQ(a.vistos, QStringList{"A/2021/7"});
  EXPECT_DOUBLE_EQ(e.valor("SELECT Fac_Ent FROM CabFac WHERE Fac_cod = 7").toDouble(), 20.5);
  a.vistos.clear();
  {
    db::Transaction t(c);
    RutComu::ActualizaEstadoPago(7, "A", 2021, 58.18, 58.18, "DEBIDA");
  }
  EXPECT_TRUE(a.vistos.isEmpty());
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 7").toString(), "DEBIDA");
  // Outside a unit of work the write is stored at once, and so told.
  RutComu::ActualizaEstadoPago(7, "A", 2021, 58.18, 58.18, "DEBIDA");
  EXPECT_EQ(a.vistos, QStringList{"A/2021/7"});
  // The totals alone, stored from the lines.
  a.vistos.clear();
  {
    db::Transaction t(c);
    RutComu::ActualizaTotalesDuderea(7, "A", 2021, false, "-1");
    t.commit();
  }
  EXPECT_EQ(a.vistos, QStringList{"A/2021/7"});
  EXPECT_DOUBLE_EQ(e.valor("SELECT Fac_tot FROM CabFac WHERE Fac_cod = 7").toDouble(), 58.18);
}

// The source files that write one of the header's shown columns of CabFac
// (outside the invoice window, which shows its own writes) each tell the
// window. The posting marks are left out: the window reads them again each
// time it comes back to the front, and the posting runs in other windows.
TEST(AvisoCabecera, CadaEscritorDeLaCabeceraAvisa) {
  QSet<QString> mostradas = {"fac_ent", "fac_est", "fac_tot"};
  for (const QString& col : RutComu::ColumnasTotalesDuderea()) mostradas << col.toLower();
  mostradas.remove("fac_estcon");
  mostradas.remove("fac_estcgtos");
  const QString raiz = QStringLiteral(MORVAN_SOURCE_DIR) + "/src";
  static const QRegularExpression update(QStringLiteral("UPDATE\\s+CabFac\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression donde(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression asigna(QStringLiteral("\\b(\\w+)\\s*=\\s*([^,\"]*)"));
  QStringList escritores, sinAviso;
  for (QDirIterator it(raiz, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString ruta = it.next();
    const QString rel = ruta.mid(raiz.size() - 3);
    if (rel.startsWith("src/invoicing/window/")) continue;
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    const QString texto = QString::fromUtf8(f.readAll());
    bool escribe = false;
    for (auto m = update.globalMatch(texto); m.hasNext() && !escribe;) {
      const auto u = m.next();
      // What the statement sets: up to its WHERE (a statement without one
      // sets every row), at most a few lines on.
      QString sets = texto.mid(u.capturedEnd(), 600);
      if (const auto w = donde.match(sets); w.hasMatch()) sets.truncate(w.capturedStart());
      for (auto a = asigna.globalMatch(sets); a.hasNext();) {
        const auto x = a.next();
        const QString col = x.captured(1).toLower();
        // "Fac_est = Fac_est" only takes the row's lock.
        if (mostradas.contains(col) && x.captured(2).trimmed().toLower() != col) escribe = true;
      }
    }
    if (!escribe) continue;
    escritores << rel;
    if (!texto.contains("AvisaDudereaCambiada(")) sinAviso << rel;
  }
  // The scan finds the writers it must (the cash desk's collection, the
  // remittance file's, the shared payment state).
  for (const char* conocido : {"src/cash/Entregas.cpp", "src/collections/remesas/GeneraFichero.cpp",
                               "src/invoicing/routines/BorradoPago.cpp"})
    EXPECT_TRUE(escritores.contains(conocido)) << conocido << " " << escritores.join(", ").toStdString();
  EXPECT_TRUE(sinAviso.isEmpty()) << sinAviso.join(", ").toStdString();
}

}  // namespace

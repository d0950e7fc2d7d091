#include "support/InvarianteTasas.h"

#include "db/Database.h"
#include "foundation/ComunF12.h"
#include "support/EmpresaPrueba.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <utility>

namespace invariante_tasas {

namespace {

// The tests that leave the stock and the documents apart on purpose ("Suite.*"
// a whole suite), each for its reason.
const QSet<QString>& Exentas() {
  static const QSet<QString> s = {
      // The platform files read a fee's group and type from the stock: their
      // fixtures write stock rows as a lookup, one fee named by several case
      // files, never taken.
      QStringLiteral("ExportaBajas.*"),
      QStringLiteral("ExportaMatriculaciones.*"),
      QStringLiteral("TransferenciasPlataforma.*"),
      // The stock routines on their own: fees taken, moved and freed with no
      // document to name them.
      QStringLiteral("ModTasas.TheOldestSettlementThenTheFirstReferenceThenTheLowestLine"),
      QStringLiteral("ModTasas.TheDocumentColumnsTheMovesAndTheExitGuard"),
      QStringLiteral("DosPuestos.OneFeeTypeTakenTwiceAtOnceGivesTwoFees"),
      // The stock window's summary counts fees held with no document.
      QStringLiteral("frmGesTasa.TheSummaryShowsSixRowsAndTheWindow"),
      // The fee repair's list of case files that share a fee needs two
      // registrations naming one.
      QStringLiteral("frmUtiles.TheFeeStockFollowsTheRegistrationDocuments"),
  };
  return s;
}

bool Exenta(const ::testing::TestInfo& prueba) {
  const QString suite = QString::fromLatin1(prueba.test_suite_name());
  return Exentas().contains(suite + ".*") || Exentas().contains(suite + "." + QString::fromLatin1(prueba.name()));
}

struct Nombrada {
  QString donde;
  qlonglong expediente;
};

}  // namespace

QStringList Incoherencias(db::Connection& empresa) {
  QStringList r;
  if (!empresa.tableExists(QStringLiteral("FicTasas"))) return r;
  // The stock: fee -> the case files its rows are held by (0 free).
  QMap<QString, QList<qlonglong>> stock;
  for (auto rs = empresa.query(QStringLiteral("SELECT Fic_Tasa, Fic_Expe FROM FicTasas")); !rs->eof(); rs->moveNext()) {
    const QString tasa = rs->value(0).toString().trimmed().toUpper();
    if (!tasa.isEmpty()) stock[tasa] << rs->value(1).toLongLong();
  }
  if (stock.isEmpty()) return r;
  QMap<QString, QList<Nombrada>> nombradas;
  // Every document column that names a fee of the stock, with the column of
  // its case file.
  for (const ComunF12::ColumnaTasa& c : ComunF12::ColumnasTasa()) {
    if (!empresa.tableExists(QString::fromLatin1(c.tabla))) continue;
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IS NOT NULL")
                            .arg(QString::fromLatin1(c.columna), QString::fromLatin1(c.expediente),
                                 QString::fromLatin1(c.tabla));
    for (auto rs = empresa.query(sql); !rs->eof(); rs->moveNext()) {
      const QString tasa = rs->value(0).toString().trimmed().toUpper();
      if (stock.contains(tasa))
        nombradas[tasa].push_back({QStringLiteral("%1.%2").arg(QString::fromLatin1(c.tabla), QString::fromLatin1(c.columna)),
                                   rs->value(1).toLongLong()});
    }
  }
  auto lista = [](const QList<Nombrada>& n) {
    QStringList l;
    for (const Nombrada& x : n) l << x.donde + " of " + QString::number(x.expediente);
    return l.join(QStringLiteral(" and "));
  };
  for (auto it = stock.cbegin(); it != stock.cend(); ++it) {
    const QString& tasa = it.key();
    const QList<Nombrada> n = nombradas.value(tasa);
    // A fee number in two stock rows (two settlements) counts as held while
    // one of them is.
    qlonglong tenida = 0;
    for (qlonglong e : it.value())
      if (e != 0) tenida = e;
    const QString fee = "fee " + tasa;
    if (n.size() > 1) r << fee + " named by " + lista(n);
    else if (tenida == 0 && !n.isEmpty()) r << fee + " free, named by " + lista(n);
    else if (tenida != 0 && n.isEmpty()) r << fee + " held by " + QString::number(tenida) + ", named by no document";
    else if (tenida != 0 && n.front().expediente != tenida)
      r << fee + " held by " + QString::number(tenida) + ", named by " + lista(n);
  }
  return r;
}

void Instala() {
  empresa_prueba::AlCerrarEmpresa() = [](db::Connection& empresa) {
    const auto* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    if (prueba && Exenta(*prueba)) return;
    if (!empresa.isOpen()) return;
    QStringList rotas;
    try {
      rotas = Incoherencias(empresa);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "The fee check could not read the company: " << e.what();
      return;
    }
    for (const QString& rota : rotas)
      ADD_FAILURE() << "The fee stock and the documents disagree at the end of the test: " << rota.toStdString();
  };
}

namespace {
// Linked into a suite's program, the check runs in every test of it.
const bool instalada = (Instala(), true);
}  // namespace

}  // namespace invariante_tasas

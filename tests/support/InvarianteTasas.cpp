#include "support/InvarianteTasas.h"

#include "db/Database.h"
#include "foundation/ComunF12.h"
#include "process/Identidad.h"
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

// A stock row's case file and holder.
struct Tenida {
  qlonglong expediente = 0;
  QString titular;
};

// The run a holder names (its computer's and its own id), or its text when
// it names none.
QString ejecucionDe(const QString& titular) {
  const ComunF12::TitularTasa t = ComunF12::LeeTitularTasa(titular);
  return t.ejecucion.isEmpty() ? titular.trimmed() : t.equipo + "/" + t.ejecucion;
}

}  // namespace

QStringList Incoherencias(db::Connection& empresa, const OtraViva& otraViva) {
  QStringList r;
  if (!empresa.tableExists(QStringLiteral("FicTasas"))) return r;
  // The stock: fee -> its rows' case files (0 free) and holders.
  QMap<QString, QList<Tenida>> stock;
  for (auto rs = empresa.query(QStringLiteral("SELECT Fic_Tasa, Fic_Expe, Fic_Proceso FROM FicTasas")); !rs->eof();
       rs->moveNext()) {
    const QString tasa = rs->value(0).toString().trimmed().toUpper();
    if (!tasa.isEmpty()) stock[tasa].push_back({rs->value(1).toLongLong(), rs->value(2).toString().trimmed()});
  }
  if (stock.isEmpty()) return r;
  // Each provisional number's holders: one window's number is one run's.
  QMap<qlonglong, QSet<QString>> provisionales;
  for (const QList<Tenida>& filas : std::as_const(stock))
    for (const Tenida& t : filas)
      if (t.expediente < 0) provisionales[t.expediente].insert(ejecucionDe(t.titular));
  auto viva = [&](const QString& titular) {
    const ComunF12::TitularTasa t = ComunF12::LeeTitularTasa(titular);
    if (t.ejecucion.isEmpty()) return false;
    switch (identidad::EstadoEjecucion(t.equipo, t.ejecucion)) {
      case identidad::Estado::Viva: return true;
      case identidad::Estado::Terminada: return false;
      case identidad::Estado::Desconocido: break;
    }
    return otraViva && t.equipo.compare(identidad::IdEquipo(), Qt::CaseInsensitive) != 0 &&
           otraViva(t.equipo, t.ejecucion);
  };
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
    Tenida tenida;
    for (const Tenida& t : it.value())
      if (t.expediente != 0) tenida = t;
    const QString fee = "fee " + tasa, por = " held by " + QString::number(tenida.expediente);
    if (n.size() > 1) r << fee + " named by " + lista(n);
    else if (tenida.expediente == 0 && !n.isEmpty()) r << fee + " free, named by " + lista(n);
    else if (tenida.expediente > 0 && n.isEmpty()) r << fee + por + ", named by no document";
    else if (tenida.expediente < 0 && n.isEmpty()) {
      // A window's fee not saved yet: its run's, under its run's number.
      if (tenida.titular.isEmpty()) r << fee + por + ", named by no document";
      else if (!viva(tenida.titular)) r << fee + por + " for " + tenida.titular + ", a run not running";
      else if (provisionales.value(tenida.expediente).size() > 1)
        r << fee + por + " for " + tenida.titular + ", a number other runs hold fees under too";
    } else if (tenida.expediente != 0 && n.front().expediente != tenida.expediente)
      r << fee + por + ", named by " + lista(n);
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

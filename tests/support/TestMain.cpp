// Shared main of the test programs: a QApplication on the offscreen platform,
// so that windows can be created and drawn without a screen.
#include "db/Database.h"
#include "ui/controls/ListasElegidas.h"
#include "db/OpenUnits.h"
#include "secretos/Secretos.h"
#include "ui/dialogs/FuenteEscritorio.h"

#include <QApplication>
#include <QFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// No box and no event-loop turn while a writing unit of work is open: every
// suite's tests fail where a message, a question or an event-loop turn (any:
// the data layer watches each thread's event dispatcher) comes with a unit
// open on one of the thread's connections, naming the box and the unit's
// opener, once per unit. The programs a test starts (second workstations,
// the installer, this program again) inherit the variable that makes them
// end with an error there.
class SinVentanasEnUnidades : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    qputenv(db::kOpenUnitsFatalVariable, "1");
    db::setOpenUnitsFatal(false);
    db::setOpenUnitReport([](const QString& que, const db::OpenUnit& unidad) {
      // A run lock or a numbering lock held names itself in place of the
      // unit's caller.
      const bool cerrojo = unidad.caller.startsWith("run lock ") || unidad.caller.startsWith("numbering lock ");
      ADD_FAILURE() << "A box or an event-loop turn while a " << (cerrojo ? "lock is held" : "unit of work is open")
                    << ": \"" << que.toStdString() << "\"; " << (cerrojo ? "" : "the unit was opened at ")
                    << unidad.caller.toStdString() << " on " << unidad.catalog.toStdString();
    });
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { db::setOpenUnitReport({}); }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The wheel turns only a list the user chose.
  ui::ListasSoloPorEleccion();
  // The application font at the points of a desktop (scripts/real-screen.sh
  // runs the suites at 10, 11 and 12 pt), the platform's family kept.
  ui::FuenteDelEscritorio();
  // Files the program writes under its root folder (error logs among them)
  // stay out of the user's own office unless a test sets its own root.
  QTemporaryDir raiz;
  if (qEnvironmentVariableIsEmpty("MORVAN_ROOT")) qputenv("MORVAN_ROOT", raiz.path().toLocal8Bit());
  // Secrets stay in memory: no test reaches the desktop's keyring.
  secretos::PonAlmacen(std::make_shared<secretos::AlmacenMemoria>());
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SinVentanasEnUnidades);
  return RUN_ALL_TESTS();
}

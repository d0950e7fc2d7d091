// Shared main of the test programs: a QApplication on the offscreen platform,
// so that windows can be created and drawn without a screen.
#include "secretos/Secretos.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Files the program writes under its root folder (error logs among them)
  // stay out of the user's own office unless a test sets its own root.
  QTemporaryDir raiz;
  if (qEnvironmentVariableIsEmpty("MORVAN_ROOT")) qputenv("MORVAN_ROOT", raiz.path().toLocal8Bit());
  // Secrets stay in memory: no test reaches the desktop's keyring.
  secretos::PonAlmacen(std::make_shared<secretos::AlmacenMemoria>());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

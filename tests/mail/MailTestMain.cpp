// Main of the mail tests: the shared test main's set-up, plus a guard that
// refuses every connection outside 127.0.0.0/8 and a settings store of its own.
#include "mail/ClsSendMail.h"
#include "ui/controls/ListasElegidas.h"
#include "mail/Red.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The wheel turns only a list the user chose.
  ui::ListasSoloPorEleccion();
  QTemporaryDir raiz;
  if (qEnvironmentVariableIsEmpty("MORVAN_ROOT")) qputenv("MORVAN_ROOT", raiz.path().toLocal8Bit());
  correo::PonGuardaRed(correo::SoloLocal);
  clsSendMail::EstableceAlmacen(raiz.filePath(QStringLiteral("clsSendMail.ini")));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

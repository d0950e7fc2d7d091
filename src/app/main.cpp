#include <QApplication>
#include <QMainWindow>

#include "foundation/Estado.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  MMain::Ejercicio = QStringLiteral(MORVAN_EDITION_YEAR);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Zerorivu ") + MMain::Ejercicio);
  w.resize(1024, 700);
  w.show();
  return app.exec();
}

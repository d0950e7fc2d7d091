#pragma once
// The application font at the points of the desktop's setting. A desktop's
// font reaches the program through its platform theme, which a bare X server
// lacks: there `MORVAN_FUENTE_PT` (scripts/real-screen.sh --pt N) gives the
// points, the platform's family kept; nothing when it is not set. Called
// once the application exists by the programs and by the test programs'
// shared main (header only: the test support links no user interface).

#include <QApplication>
#include <QFont>

namespace ui {

inline void FuenteDelEscritorio() {
  if (const int pt = qEnvironmentVariableIntValue("MORVAN_FUENTE_PT"); pt > 0) {
    QFont f = QApplication::font();
    f.setPointSize(pt);
    QApplication::setFont(f);
  }
}

}  // namespace ui

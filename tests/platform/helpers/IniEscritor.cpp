// A process that writes keys into one INI file: IniEscritor <file> <tag> <n>
// writes [S<tag>] K0..K<n-1>. Started twice at once by IniTest.

#include "ini/Ficini.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() != 4) return 2;
  int failures = 0;
  for (int i = 0; i < a[3].toInt(); ++i)
    if (!Ficini::GrabarValorIni("S" + a[2], QStringLiteral("K%1").arg(i), QString::number(i), a[1])) ++failures;
  std::printf("%d\n", failures);
  return failures == 0 ? 0 : 1;
}

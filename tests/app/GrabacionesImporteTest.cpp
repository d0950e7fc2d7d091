// Every handler of a window that writes what its number boxes hold checks
// them first, as the sources stand: a new writing button, action or key
// that skips the check fails here.

#include "support/GrabacionesImporte.h"

#include <gtest/gtest.h>

namespace {

TEST(GrabacionesImporte, CadaGrabacionCompruebaLasCajasDeNumero) {
  const auto g = testing_support::GrabacionesConImportes();
  QStringList sin, todas;
  for (const auto& h : g) {
    const QString d = QStringLiteral("%1:%2 %3 %4 (%5) writes in %6").arg(h.archivo).arg(h.linea).arg(h.clase, h.emisor, h.senal, h.escritura);
    todas << d;
    if (!h.compruebaImportes) sin << d;
  }
  // The scan finds the known savers: the cash close, the range save of the
  // charge assignment, the price update.
  for (const char* esperada : {"frmCierreCaja ToolExp", "Frmasig grabaProg", "frmActPvPProv cmdActualizar"})
    EXPECT_FALSE(todas.filter(QString::fromLatin1(esperada)).isEmpty()) << esperada;
  EXPECT_TRUE(sin.isEmpty()) << sin.join("\n").toStdString();
}

}  // namespace

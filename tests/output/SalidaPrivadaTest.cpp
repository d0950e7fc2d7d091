// The form and text writers on the private file of an outgoing file: they
// write that very file, so the run that reserved it keeps its lock on what
// they write and no other run takes it for a stopped run's leftover.

#include "files/FicheroSaliente.h"
#include "output/Fdf.h"
#include "output/TextoPlano.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

ino_t nodo(const QString& ruta) {
  struct stat st {};
  return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(SalidaPrivada, FdfAndBytesAreWrittenIntoTheHeldPrivateFile) {
  QTemporaryDir tmp;
  ficheros::FicheroSaliente fdf(tmp.filePath("Mandatos.fdf"), ficheros::Modo::Reemplaza);
  ficheros::FicheroSaliente pdf(tmp.filePath("Mandatos.pdf"), ficheros::Modo::Reemplaza);
  const ino_t antesFdf = nodo(fdf.privado()), antesPdf = nodo(pdf.privado());
  ActBD::AbrirFdf(fdf.privado());
  ActBD::EscribirCampoFdf("Importe1", "12,50");
  ModRutPdf::CierreFdf("Mandatos.pdf");
  TextoPlano::EscribeBytes(pdf.privado(), "%PDF-1.4 0,05");
  EXPECT_EQ(nodo(fdf.privado()), antesFdf);
  EXPECT_EQ(nodo(pdf.privado()), antesPdf);
  EXPECT_TRUE(ficheros::Restos(tmp.path()).empty()) << "a live run's files are no leftovers";
  EXPECT_TRUE(lee(fdf.privado()).contains("/V(12,50)"));
  fdf.coloca();
  pdf.coloca();
  EXPECT_EQ(lee(tmp.filePath("Mandatos.pdf")), QByteArray("%PDF-1.4 0,05"));
  EXPECT_TRUE(lee(tmp.filePath("Mandatos.fdf")).startsWith("%FDF-1.2"));

  // Any other file is still replaced whole, never seen half written.
  const QString otro = tmp.filePath("Lista.txt");
  TextoPlano::EscribeBytes(otro, "uno");
  const ino_t primero = nodo(otro);
  TextoPlano::EscribeBytes(otro, "dos");
  EXPECT_NE(nodo(otro), primero);
  EXPECT_EQ(lee(otro), QByteArray("dos"));
}

// The private visa's PDF form: the sheets the vehicle lines need, the FDF
// against files written by hand, the merged form's fields read back with
// qpdf, and a failed merge that opens nothing.

#include "foundation/Estado.h"
#include "output/Fdf.h"
#include "paths/Paths.h"
#include "support/ScriptedMessages.h"
#include "traffic/TraficoPrueba.h"
#include "traffic/transport/PdfVisadoPrivado.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>

#include <map>
#include <set>
#include <string>

namespace {

using testing_support::ScriptedMessages;

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct VisadoPdf : trafico_prueba::Trafico {
  ScriptedMessages msgs;
  QStringList abiertos;
  std::function<void(const QString&)> abre_;
  VisadoPdf() {
    msgs.allowUnscripted();
    MMain::RutaPrograma = raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/plantillas");
    for (const char* f : {"P1SolicVisAutTranAux.pdf", "P2SolicVisAutTranAux.pdf"})
      QFile::copy(testing_support::sourceDir() + "/data/plantillas/" + f, MMain::RutaPrograma + "/plantillas/" + f);
    abre_ = ModRutPdf::AbreDocumento();
    ModRutPdf::AbreDocumento() = [this](const QString& r) { abiertos << r; };
    bd().execute("INSERT INTO Transpor1 (exp_num, Dato1, Dato2, Dato4, Dato24, Dato25, Dato26, Dato39, Opt14, Opt15, "
                 "Opt54, Opt55, Opt56, Fecha2) VALUES (40, 'TRANSPORTES LUGO, S.L.', 'B27000001', 'LUGO', 'LUGO', "
                 "NULL, '', 'VISADO 39', 'X', '', 'X', '', 'X', ?)",
                 {QDateTime(QDate(2021, 3, 5), QTime(0, 0))});
  }
  ~VisadoPdf() { ModRutPdf::AbreDocumento() = abre_; }
  // n lines, stored last first: the form takes them by number.
  void lineas(int n) {
    for (int k = n; k >= 1; --k)
      bd().execute("INSERT INTO RelVeh (Exp_num, Lin, Matricula, NumAuto, ClaseAmbito, Localidad, Provincia) "
                   "VALUES (40, ?, ?, ?, 'MDP  NACIONAL', ?, ?)",
                   {k, QString::asprintf("%04dBCD", k), "AUT-" + QString::number(k),
                    k == 8 ? QVariant() : QVariant("SARRIA"), k == 8 ? QVariant() : QVariant("LUGO")});
  }
  QString carpeta() { return paths::local("c:\\tornalw"); }
};

std::set<QString> campos(const QString& ruta, int* paginas) {
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processFile(QFile::encodeName(ruta).constData());
  *paginas = int(pdf.getAllPages().size());
  std::set<QString> r;
  for (auto& c : QPDFAcroFormDocumentHelper(pdf).getFormFields())
    r.insert(QString::fromStdString(c.getFullyQualifiedName()));
  return r;
}

TEST(VisadoPrivadoPdf, SheetsByLines) {
  for (const auto& [lineas, hojas] : {std::pair{0, 1}, {6, 1}, {7, 2}, {13, 2}, {14, 3}, {15, 3}, {70, 11}})
    EXPECT_EQ(transporte::HojasVisadoPrivado(lineas), hojas) << lineas;
}

TEST(VisadoPrivadoPdf, TheFormDataByteForByte) {
  for (int n : {0, 8}) {
    VisadoPdf t;
    t.lineas(n);
    const QString fdf = QDir(t.carpeta()).filePath("SolicVisAutTranAux.fdf");
    EXPECT_EQ(transporte::EscribeFdfVisadoPrivado(t.bd(), 40, fdf), n / 7 + 1);
    EXPECT_EQ(lee(fdf).toStdString(), lee(testing_support::sourceDir() + "/tests/traffic/datos/SolicVisAutTranAux-" +
                                         QString::number(n) + ".fdf")
                                         .toStdString())
        << n;
  }
}

// The merged form holds one prefixed sheet per seven lines and the closing
// sheet; the filled copy is opened and the working copies are gone.
TEST(VisadoPrivadoPdf, TheMergedFormHoldsEverySheet) {
  for (const auto& [n, hojas] : {std::pair{0, 1}, {7, 2}, {15, 3}, {70, 11}}) {
    VisadoPdf t;
    t.lineas(n);
    const QString copia = transporte::GeneraPdfSolicitudVisado(t.bd(), 40);
    ASSERT_FALSE(copia.isEmpty()) << n << (t.msgs.asked().empty() ? "" : t.msgs.last().text.toStdString());
    EXPECT_EQ(t.abiertos, QStringList{copia});
    int paginas = 0;
    const auto f = campos(QDir(t.carpeta()).filePath("SolicVisAutTranAux.pdf"), &paginas);
    EXPECT_EQ(paginas, hojas + 1) << n;
    for (int h = 1; h <= hojas; ++h) {
      const QString p = "P" + QString::number(h);
      for (const char* c : {"NumExpediente", "Dato1", "Dato40", "Opt17", "DesgMat7", "DesgProv7"})
        EXPECT_TRUE(f.count(p + c)) << (p + c).toStdString();
    }
    EXPECT_FALSE(f.count("P" + QString::number(hojas + 1) + "Dato1")) << n;
    for (const char* c : {"Opt54", "Opt57", "DiaFecha2", "MesFecha2", "AnoFecha2", "Dato24", "Dato4"})
      EXPECT_TRUE(f.count(c)) << c;
    // Only the merged form, its FDF and the filled copy stay.
    QStringList quedan = QDir(t.carpeta()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    quedan.removeAll("Formularios");
    EXPECT_EQ(quedan.size(), 3) << quedan.join(", ").toStdString();
    // The filled copy shows the last sheet's vehicle and the month.
    if (n == 70) {
      QPDF pdf;
      pdf.setSuppressWarnings(true);
      pdf.processFile(QFile::encodeName(copia).constData());
      EXPECT_EQ(pdf.getAllPages().size(), 12u);
      std::map<std::string, std::string> v;
      for (auto& c : QPDFAcroFormDocumentHelper(pdf).getFormFields())
        v[c.getFullyQualifiedName()] = c.getValueAsString();
      EXPECT_EQ(v["P10DesgMat7"], "0070BCD");
      EXPECT_EQ(v["P11Dato1"], "TRANSPORTES LUGO, S.L.");
      EXPECT_EQ(v["MesFecha2"], "marzo");
    }
  }
}

// A closing sheet that is no PDF: the merge fails, the user is told, the old
// form is gone and nothing is opened.
TEST(VisadoPrivadoPdf, AFailedMergeOpensNothing) {
  VisadoPdf t;
  t.lineas(2);
  const QString salida = QDir(t.carpeta()).filePath("SolicVisAutTranAux.pdf");
  QFile viejo(salida);
  ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
  viejo.write("%PDF-1.4 viejo");
  viejo.close();
  QFile roto(MMain::RutaPrograma + "/plantillas/P2SolicVisAutTranAux.pdf");
  ASSERT_TRUE(roto.open(QIODevice::WriteOnly | QIODevice::Truncate));
  roto.write("no es un pdf");
  roto.close();
  EXPECT_TRUE(transporte::GeneraPdfSolicitudVisado(t.bd(), 40).isEmpty());
  EXPECT_TRUE(t.abiertos.isEmpty());
  EXPECT_FALSE(QFile::exists(salida));
  EXPECT_EQ(t.msgs.asked().size(), 1u);
  // A missing template stops before anything is written.
  QFile::remove(roto.fileName());
  EXPECT_TRUE(transporte::GeneraPdfSolicitudVisado(t.bd(), 40).isEmpty());
  EXPECT_TRUE(t.msgs.last().text.contains("P2SolicVisAutTranAux"));
  EXPECT_TRUE(t.abiertos.isEmpty());
}

}  // namespace

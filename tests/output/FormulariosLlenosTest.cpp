// Every PDF form the program ships, filled through the FDF writer and
// ModRutPdf::RellenaFormulario with every text box as long as its column
// (the box's /MaxLen): read back word by word with pdftotext -bbox, each
// value is on the page whole, every word inside its box, at a size that can
// be read.
#include "output/EsquemaPrueba.h"
#include "output/Fdf.h"
#include "output/PalabrasPdf.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

struct Caja {
  QString nombre;
  int largo = 0;
  int pagina = 0;
  QRectF rect;  // points from the page's top left corner, as pdftotext gives them
  bool varias = false;
};

using pdf_prueba::Palabra;
using pdf_prueba::palabras;

// The text boxes of a form with their pages and places.
std::vector<Caja> cajas(const QString& pdf) {
  QPDF q;
  q.processFile(pdf.toLocal8Bit().constData());
  QPDFAcroFormDocumentHelper af(q);
  std::vector<Caja> r;
  auto paginas = QPDFPageDocumentHelper(q).getAllPages();
  for (size_t p = 0; p < paginas.size(); ++p) {
    const double alto = paginas[p].getMediaBox().getArrayItem(3).getNumericValue();
    for (auto& w : af.getWidgetAnnotationsForPage(paginas[p])) {
      auto campo = af.getFieldForAnnotation(w);
      if (!campo.isText()) continue;
      const auto rc = w.getRect();
      Caja c;
      c.nombre = QString::fromStdString(campo.getFullyQualifiedName());
      auto ml = campo.getInheritableFieldValue("/MaxLen");
      c.largo = ml.isInteger() ? int(ml.getIntValue()) : 0;
      c.pagina = int(p) + 1;
      c.rect = QRectF(QPointF(rc.llx, alto - rc.ury), QPointF(rc.urx, alto - rc.lly));
      c.varias = (campo.getFlags() & 4096) != 0;
      r.push_back(c);
    }
  }
  return r;
}

// A value of n characters for box i: words of eight that name the box
// ("B007ÁÑQA"), capitals and the accented letters of Spanish names; a short
// box gets n capitals.
QString valor(int i, int n) {
  if (n < 9) return QString(n, QChar('M'));
  const QString letras = QStringLiteral("ÁÑQAZÉRT");
  QStringList w;
  for (int k = 0; (int(w.size()) + 1) * 9 - 1 <= n; ++k)
    w << QString("B%1").arg(i, 3, 10, QChar('0')) + letras.at(k % 8) + letras.at((k / 8) % 8) + letras.at((k + 3) % 8);
  QString v = w.join(' ');
  return v;
}

// The longest value a writer puts in a box, from the column it reads (the
// request forms' writer reads the vehicle, its holder's and the client
// card's columns; a full name is two surnames and the name); 0 for a box
// whose writer's column is not listed here, which is filled as long as the
// box itself holds.
int largoDeOrigen(const QString& caja) {
  static const std::map<QString, QString> columna = {
      {"Bastidor", "Ref_bas"},       {"Nive", "Ref_nive"},         {"Calle", "Ref_dom"},
      {"CodPostal", "Ref_cp"},       {"Numero", "Ref_num"},        {"Escalera", "Ref_esc"},
      {"Planta", "Ref_piso"},        {"Puerta", "Ref_letra"},      {"Municipio", "Ref_pob"},
      {"Poblacion", "Ref_pueblo"},   {"Provincia", "Ref_pro"},     {"Nombre", "Dir_nom"},
      {"NIF", "Cli_nif"},            {"Apellido1", "Dir_ape1"},    {"Apellido2", "Dir_ape2"},
      {QStringLiteral("Correo electrónico"), "Dir_email"},         {"IAE", "Cli_IAE"},
      {"DescripcionIAE", "Cli_Epi"}, {"TelfInt", "Dir_tel"},       {"NombreV", "Dir_nom"},
      {"Apellido1V", "Dir_ape1"},    {"Apellido2V", "Dir_ape2"},   {"NombreCH", "Dir_nom"},
      {"Apellido1CH", "Dir_ape1"},   {"Apellido2CH", "Dir_ape2"},  {"NombreCondHabitual", "Dir_nom"},
      {"Apellido1CondHabitual", "Dir_ape1"},                       {"Apellido2CondHabitual", "Dir_ape2"},
      {QStringLiteral("tipo vehículo"), "VehT_Des"}};
  static const QStringList nombresCompletos = {"Comprador", "Vendedor", "Interesado"};
  if (nombresCompletos.contains(caja))
    return esquema_prueba::largo("Dir_ape1") + 1 + esquema_prueba::largo("Dir_ape2") + 1 +
           esquema_prueba::largo("Dir_nom");
  const auto i = columna.find(caja);
  return i == columna.end() ? 0 : esquema_prueba::largo(i->second);
}

class FormulariosLlenos : public testing::TestWithParam<const char*> {};

TEST_P(FormulariosLlenos, CadaCajaMuestraSuValorEnteroDentroDeSuCaja) {
  QTemporaryDir d;
  const QString plantilla = QString(GetParam()) + ".pdf";
  ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/plantillas/" + plantilla, d.filePath(plantilla)));
  const auto cs = cajas(d.filePath(plantilla));
  ASSERT_FALSE(cs.empty());
  std::map<QString, QString> valores;
  const QString fdf = d.filePath("relleno.fdf");
  ActBD::AbrirFdf(fdf);
  for (size_t i = 0; i < cs.size(); ++i) {
    EXPECT_GT(cs[i].largo, 0) << GetParam() << " " << cs[i].nombre.toStdString() << " says not how long it is";
    if (valores.count(cs[i].nombre)) continue;
    const int origen = largoDeOrigen(cs[i].nombre);
    EXPECT_GE(cs[i].largo, origen) << GetParam() << " " << cs[i].nombre.toStdString() << " holds less than its column";
    valores[cs[i].nombre] = valor(int(i), qMax(1, qMax(origen, cs[i].largo)));
    ActBD::EscribirCampoFdf(cs[i].nombre, valores[cs[i].nombre]);
  }
  ModRutPdf::CierreFdf(plantilla);
  auto anterior = ModRutPdf::AbreDocumento();
  ModRutPdf::AbreDocumento() = [](const QString&) {};
  const QString lleno = ModRutPdf::RellenaFormulario(fdf);
  ModRutPdf::AbreDocumento() = anterior;
  const auto ws = palabras(lleno);
  // The filled first page kept as the test's screenshot.
  {
    QString n;
    for (const QChar c : QString(GetParam()))
      if (c.isLetterOrNumber()) n += c;
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", lleno,
                         QCoreApplication::applicationDirPath() + "/" + n + "_lleno"});
    EXPECT_TRUE(p.waitForFinished(60000));
  }
  for (const Caja& c : cs) {
    const QStringList esperadas = valores[c.nombre].split(' ');
    // The words drawn inside this box, in order.
    QStringList dentro;
    for (const Palabra& w : ws)
      if (w.pagina == c.pagina && c.rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.caja)) {
        dentro << w.texto;
        // 6 points at the least: a Helvetica word's box is 0.925 of its size.
        EXPECT_GE(w.caja.height(), 6 * 0.925 - 0.01)
            << GetParam() << " " << c.nombre.toStdString() << ": too small to read";
      }
    EXPECT_EQ(dentro.join(' '), esperadas.join(' ')) << GetParam() << " " << c.nombre.toStdString() << " ("
                                                     << c.rect.width() << " pt wide)";
  }
}

// A value with letters Windows-1252 lacks prints every one of them (drawn
// with an embedded font), beside a value that font-free Helvetica holds.
TEST(FormularioLleno, LasLetrasFueraDeWindows1252SalenEnteras) {
  QTemporaryDir d;
  const QString plantilla = "Plantilla Transferencia y notificacion.pdf";
  ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/plantillas/" + plantilla, d.filePath(plantilla)));
  const auto cs = cajas(d.filePath(plantilla));
  ASSERT_GE(cs.size(), 2u);
  const QString polaco = QStringLiteral("ŁUKASZ ŻÓŁTOWSKI ŐRY"), espanol = QStringLiteral("GARCÍA MUÑOZ");
  const QString fdf = d.filePath("relleno.fdf");
  ActBD::AbrirFdf(fdf);
  ActBD::EscribirCampoFdf(cs[0].nombre, polaco);
  ActBD::EscribirCampoFdf(cs[1].nombre, espanol);
  ModRutPdf::CierreFdf(plantilla);
  auto anterior = ModRutPdf::AbreDocumento();
  ModRutPdf::AbreDocumento() = [](const QString&) {};
  const QString lleno = ModRutPdf::RellenaFormulario(fdf);
  ModRutPdf::AbreDocumento() = anterior;
  for (const auto& [c, v] : {std::pair{cs[0], polaco}, std::pair{cs[1], espanol}}) {
    QStringList dentro;
    for (const Palabra& w : palabras(lleno))
      if (w.pagina == c.pagina && c.rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.caja)) dentro << w.texto;
    EXPECT_EQ(dentro.join(' ').toStdString(), v.toStdString()) << c.nombre.toStdString();
  }
  QProcess captura;
  captura.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", lleno,
                             QCoreApplication::applicationDirPath() + "/FormularioLetrasUnicode"});
  EXPECT_TRUE(captura.waitForFinished(60000));
  QProcess p;
  p.start("pdffonts", {lleno});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString fuentes = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(fuentes.contains("DejaVuSans") && fuentes.contains(QRegularExpression("CID TrueType\\s+Identity-H\\s+yes")))
      << fuentes.toStdString();
}

// A one-line box too narrow for its value at 6 points but tall enough for
// several lines takes the value wrapped, never smaller than 6 points.
TEST(FormularioLleno, UnValorQueNoCabeEnUnaLineaSeParteAntesDeMenguar) {
  QTemporaryDir d;
  const QString plantilla = "Plantilla Transferencia y notificacion.pdf";
  {
    QPDF q;
    q.processFile((testing_support::sourceDir() + "/data/plantillas/" + plantilla).toLocal8Bit().constData());
    QPDFAcroFormDocumentHelper af(q);
    for (auto& campo : af.getFormFields())
      if (campo.getFullyQualifiedName() == "DescripcionIAE")
        for (auto& w : af.getAnnotationsForField(campo)) {
          const auto r = w.getRect();
          w.getObjectHandle().replaceKey(
              "/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(r.llx, r.ury - 60, r.llx + 160, r.ury)));
        }
    QPDFWriter wr(q, d.filePath(plantilla).toLocal8Bit().constData());
    wr.write();
  }
  const auto cs = cajas(d.filePath(plantilla));
  const auto c = std::find_if(cs.begin(), cs.end(), [](const Caja& k) { return k.nombre == "DescripcionIAE"; });
  ASSERT_NE(c, cs.end());
  const QString v = valor(7, 128);
  const QString fdf = d.filePath("relleno.fdf");
  ActBD::AbrirFdf(fdf);
  ActBD::EscribirCampoFdf(c->nombre, v);
  ModRutPdf::CierreFdf(plantilla);
  auto anterior = ModRutPdf::AbreDocumento();
  ModRutPdf::AbreDocumento() = [](const QString&) {};
  const QString lleno = ModRutPdf::RellenaFormulario(fdf);
  ModRutPdf::AbreDocumento() = anterior;
  QStringList dentro;
  int lineas = 0;
  double arriba = -1;
  for (const Palabra& w : palabras(lleno))
    if (w.pagina == c->pagina && c->rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.caja)) {
      dentro << w.texto;
      EXPECT_GE(w.caja.height(), 6 * 0.925 - 0.01) << w.texto.toStdString();
      if (w.caja.top() > arriba + 1) ++lineas;
      arriba = qMax(arriba, w.caja.top());
    }
  EXPECT_EQ(dentro.join(' ').toStdString(), v.toStdString());
  EXPECT_GE(lineas, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Plantillas, FormulariosLlenos,
    testing::Values("T03Ourense", "Plantilla Transferencia y notificacion", "Plantilla solicitudes 2021",
                    "PlantillaDRPJ2017", "PlantillaSolicitudMatricula", "PlantillaSolicitudBaja",
                    "PlantillaGENERICO_2016", "PlantillaGENERICO_DIC_2016", "PlantillaREA_2016",
                    "PlantillaGENERICO_2017", "PlantillaESPECIFICO_2017", "PlantillaGENERICO08_2017",
                    "PlantillaESPECIFICO08_2017", "PlantillaGENERICO03_2019", "PlantillaGENERICO05_2019",
                    "PlantillaESPECIFICO03_2019", "PlantillaESPECIFICO05_2019", "PlantillaESPECNACIONALIDAD05_2019",
                    "PlantillaGENERICO05_2018", "PlantillaESPECIFICO05_2018", "PlantillaTRANS_2016",
                    "PlantillaTRANS_DIC_2016", "PlantillaBATE_2016", "PlantillaBATE_DIC_2016",
                    "PlantillaESP_TRANSFER_2017", "PlantillaMandatoFirmaVendComp", "PlantillaESP_TRANSF05_2018",
                    "SolicAutTranActAux", "P1SolicVisAutTranAux", "P2SolicVisAutTranAux"),
    [](const testing::TestParamInfo<const char*>& i) {
      std::string n;
      for (const char* c = i.param; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
      return n;
    });

}  // namespace

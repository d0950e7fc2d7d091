// The shipped invoice, receipt and delivery-note layouts print every name and
// address whole: each text of the row and each formula filled as long as its
// column allows, the layout written to PDF and read back word by word with
// pdftotext -bbox. Every word of every long value is on the page, in order,
// inside the page's margins and over no other word.
#include "output/InformePrueba.h"
#include "reports/Report.h"
#include "output/PalabrasPdf.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using pdf_prueba::Palabra;
using pdf_prueba::palabras;

// The names a layout's texts refer to ({Column}, {Column|mask}) and its
// formulas ({@Name}), and whether a column is printed through a mask.
void referencias(const QJsonValue& v, QSet<QString>& columnas, QSet<QString>& conMascara, QSet<QString>& formulas) {
  if (v.isArray()) {
    for (const auto& e : v.toArray()) referencias(e, columnas, conMascara, formulas);
  } else if (v.isObject()) {
    const QJsonObject o = v.toObject();
    if (o["type"].toString() == "text") {
      static const QRegularExpression ref(R"(\{([A-Za-z_][A-Za-z_0-9]*)(\|[^}]*)?\})");
      for (auto m = ref.globalMatch(o["text"].toString()); m.hasNext();) {
        const auto k = m.next();
        columnas.insert(k.captured(1));
        if (!k.captured(2).isEmpty()) conMascara.insert(k.captured(1));
      }
      static const QRegularExpression formula(R"(\{@([A-Za-z_][A-Za-z_0-9]*)\})");
      for (auto m = formula.globalMatch(o["text"].toString()); m.hasNext();) formulas.insert(m.next().captured(1));
      // The names an expression reads: numbers here.
      static const QRegularExpression expresion(R"(\{=([^}]*)\})"), cita("'[^']*'"),
          nombre("\\b[A-Za-z_][A-Za-z_0-9]*\\b");
      for (auto m = expresion.globalMatch(o["text"].toString()); m.hasNext();) {
        QString e = m.next().captured(1);
        e.remove(cita);
        for (auto w = nombre.globalMatch(e); w.hasNext();) {
          const QString n = w.next().captured(0);
          if (!QStringList{"format", "round", "iif", "text", "Math", "String", "Date", "null", "true", "false"}
                   .contains(n)) {
            columnas.insert(n);
            conMascara.insert(n);
          }
        }
      }
    }
    for (const auto& e : o) referencias(e, columnas, conMascara, formulas);
  }
}

// A text of n characters in words of eight, each word naming its value
// ("ñÁ€<tag>01 ..."), so that every word can be found on the page.
QString largo(const QString& tag, int n) {
  QStringList w;
  int usados = 0;
  for (int i = 1; usados + 9 <= n; ++i) {
    w << (QStringLiteral("ñÁ€") + tag.left(3) + QString("%1").arg(i, 2, 10, QChar('0'))).left(8);
    usados += 9;
  }
  return w.join(' ');
}

// The longest value each name or address column of the layouts' tables holds
// (client names and company addresses up to 100 characters).
int longitud(const QString& nombre) {
  static const QRegularExpression nombres(
      "^(cli_nom|cli_raz|clinom|nomemp|razemp|empresa|dir_raz|cli_dom|clidir|dirEmp|direccion|resto|registro|"
      "domicilia)$",
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression lugares("^(cli_pob|cli_pro|clipob|clipro|climun|pobemp|proemp|provincia|"
                                          "municipio|locali|pueblo)$",
                                          QRegularExpression::CaseInsensitiveOption);
  // The company's data-protection clause of the delivery notes.
  if (nombre.compare("LOP", Qt::CaseInsensitive) == 0) return 1300;
  if (nombres.match(nombre).hasMatch()) return 100;
  if (lugares.match(nombre).hasMatch()) return 50;
  return 0;
}

class NombresImpresos : public testing::TestWithParam<const char*> {};

TEST_P(NombresImpresos, CadaNombreYDireccionSaleEntero) {
  const QString archivo = testing_support::sourceDir() + "/data/informes/" + GetParam() + ".json";
  QFile f(archivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << archivo.toStdString();
  const QJsonObject def = QJsonDocument::fromJson(f.readAll()).object();
  QSet<QString> columnas, conMascara, impresas;
  referencias(def, columnas, conMascara, impresas);
  reports::Report r(reports::Definition::fromJson(QJsonDocument(def).toJson()));
  std::map<QString, QString> esperados;
  int k = 0;
  for (const auto& fo : def["formulas"].toArray()) {
    const QString n = fo.toObject()["name"].toString();
    if (const int l = longitud(n); l && impresas.contains(n)) {
      const QString v = largo("f" + QString::number(++k), l);
      r.definition().setFormula(n, v);
      esperados[n] = v;
    }
  }
  QStringList nombres;
  std::vector<QVariant> fila;
  for (const QString& c : columnas) {
    nombres << c;
    if (const int l = longitud(c)) {
      fila.push_back(largo("c" + QString::number(++k), l));
      esperados[c] = fila.back().toString();
    } else {
      fila.push_back(conMascara.contains(c) ? QVariant(1234.5) : QVariant(QString("X")));
    }
  }
  ASSERT_FALSE(esperados.empty()) << GetParam();
  r.setRows(informe_prueba::filas(nombres, {fila}));
  // No text crosses the edge of a box drawn round it: a box grows with what
  // it holds.
  for (const auto& p : r.layout().pages)
    for (const auto& c : p.items) {
      if (c.kind != reports::PageItem::Kind::Box) continue;
      for (const auto& t : p.items) {
        if (t.kind != reports::PageItem::Kind::Text || t.text.trimmed().isEmpty()) continue;
        if (t.rect.left() < c.rect.left() - 0.01 || t.rect.right() > c.rect.right() + 0.01) continue;
        if (t.rect.bottom() <= c.rect.top() + 0.01 || t.rect.top() >= c.rect.bottom() - 0.01) continue;
        EXPECT_TRUE(t.rect.top() >= c.rect.top() - 0.01 && t.rect.bottom() <= c.rect.bottom() + 0.01)
            << GetParam() << ": " << t.text.left(40).toStdString() << " crosses a box";
      }
    }
  QTemporaryDir d;
  const QString pdf = d.filePath("f.pdf");
  r.toPdf(pdf);
  QSizeF pagina;
  const auto ws = palabras(pdf, &pagina);
  ASSERT_FALSE(ws.empty());
  // Every word of every long value, in order.
  for (const auto& [n, v] : esperados) {
    size_t desde = 0;
    for (const QString& w : v.split(' ')) {
      size_t i = desde;
      while (i < ws.size() && !ws[i].texto.contains(w)) ++i;
      ASSERT_LT(i, ws.size()) << GetParam() << " " << n.toStdString() << ": " << w.toStdString() << " not printed";
      desde = i + 1;
    }
  }
  // Inside the page and over no other word: a text that grows pushes what
  // lies below it.
  for (size_t i = 0; i < ws.size(); ++i) {
    EXPECT_GE(ws[i].caja.left(), 0.0);
    EXPECT_LE(ws[i].caja.right(), pagina.width()) << GetParam() << " " << ws[i].texto.toStdString();
    EXPECT_LE(ws[i].caja.bottom(), pagina.height()) << GetParam() << " " << ws[i].texto.toStdString();
    for (size_t j = i + 1; j < ws.size(); ++j) {
      if (ws[i].pagina != ws[j].pagina) continue;
      const QRectF c = ws[i].caja.intersected(ws[j].caja);
      EXPECT_FALSE(c.width() > 0.5 && c.height() > 0.5)
          << GetParam() << ": " << ws[i].texto.toStdString() << " over " << ws[j].texto.toStdString();
    }
  }
}

// The valued mandates print their amounts with both decimals and the
// thousands grouped, as the contract does: 4.500,50, never "4500,5".
TEST(ImportesImpresos, ElMandatoValoradoImprimeLosDosDecimales) {
  for (const char* n : {"MandatoEspVA", "MandatoGenVA", "PlantMandatoEspVA"}) {
    QFile f(testing_support::sourceDir() + "/data/informes/" + n + ".json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
    const QJsonObject def = QJsonDocument::fromJson(f.readAll()).object();
    QSet<QString> columnas, conMascara, formulas;
    referencias(def, columnas, conMascara, formulas);
    ASSERT_TRUE(columnas.contains("TotAPagar")) << n;
    QStringList nombres;
    std::vector<QVariant> fila;
    const std::map<QString, double> importes = {{"TotExp", 4500.5}, {"TotEnt", 1234.5}, {"TotAPagar", 3266.005}};
    for (const QString& c : columnas) {
      nombres << c;
      const auto i = importes.find(c);
      fila.push_back(i != importes.end() ? QVariant(i->second) : QVariant(QString("X")));
    }
    reports::Report r(reports::Definition::fromJson(QJsonDocument(def).toJson()));
    r.setRows(informe_prueba::filas(nombres, {fila}));
    QTemporaryDir d;
    r.toPdf(d.filePath("m.pdf"));
    QSizeF pagina;
    QStringList texto;
    for (const auto& w : palabras(d.filePath("m.pdf"), &pagina)) texto << w.texto;
    const QString t = texto.join(' ');
    for (const char* importe : {"4.500,50", "1.234,50", "3.266,01"})
      EXPECT_TRUE(t.contains(importe)) << n << " " << importe << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("4500,5")) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Diseños, NombresImpresos,
                         testing::Values("SlfacF2", "SlfacR1", "SlalbaA1", "SlalbaA28", "SlalbaA47", "SlalbaA78",
                                         "SlalbaP1", "SlalbaP4", "SlalbaP5", "RecibiEntregas", "PlantillaF1D",
                                         "PlantillaF1I", "PlantillaF2N", "PlantillaF99D", "PlantillaF99I",
                                         "PlantillaF99N"));

}  // namespace

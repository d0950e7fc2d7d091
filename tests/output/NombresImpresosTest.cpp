// The shipped invoice, receipt and delivery-note layouts print every value
// whole at its widest: each column of the row filled with the widest value its
// type and length hold (amounts of nine figures with cents and thousands
// marks, texts as long as their column in wide letters), each formula as long
// as the company data it carries; the layout written to PDF and read back
// word by word with pdftotext -bbox. Every word of every long value is on the
// page, in order, inside its own box and the page's margins and over no other
// word; no amount loses a digit or is replaced by "###".
#include "collections/Matricial.h"
#include "output/EsquemaPrueba.h"
#include "output/InformePrueba.h"
#include "output/LlamadoresPrueba.h"
#include "ui/grid/ComGrid.h"
#include "reports/Report.h"
#include "output/PalabrasPdf.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QJsonArray>
#include <QLocale>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <set>

// Amounts in words at their longest: each group of three figures, the cents
// and the sign chosen in turn at their longest words until no choice
// lengthens the text.
int llamadores_prueba::largoImporteEnLetra() {
  static const int r = [] {
    std::array<int, 4> g{777, 777, 777, 77};  // millions, thousands, units, cents
    const auto largo = [](const std::array<int, 4>& x) {
      const double v = (double(x[0]) * 1000000 + x[1] * 1000 + x[2]) + x[3] / 100.0;
      return qMax(Matricial::ImporteEnLetra(v).size(), Matricial::ImporteEnLetra(-v).size());
    };
    for (bool crece = true; crece;) {
      crece = false;
      for (size_t i = 0; i < g.size(); ++i)
        for (int k = 0; k < (i == 3 ? 100 : 1000); ++k) {
          auto y = g;
          y[i] = k;
          if (largo(y) > largo(g)) {
            g = y;
            crece = true;
          }
        }
    }
    return int(largo(g));
  }();
  return r;
}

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
        if (k.captured(1) == QLatin1String("count")) continue;  // the rows counted, no column
        columnas.insert(k.captured(1));
        if (!k.captured(2).isEmpty()) conMascara.insert(k.captured(1));
      }
      static const QRegularExpression formula(R"(\{@([A-Za-z_][A-Za-z_0-9]*)\})");
      for (auto m = formula.globalMatch(o["text"].toString()); m.hasNext();) formulas.insert(m.next().captured(1));
      // The names an expression reads: numbers here.
      static const QRegularExpression expresion(R"(\{=([^}]*)\})"), cita("'[^']*'"),
          nombre("(?<!\\.)\\b[A-Za-z_][A-Za-z_0-9]*\\b");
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
    // The columns a condition's expression reads.
    for (const char* clave : {"expression", "when"}) {
      if (!o[clave].isString()) continue;
      static const QRegularExpression cita("'[^']*'|\"[^\"]*\""), nombre("(?<!\\.)\\b[A-Za-z_][A-Za-z_0-9]*\\b");
      QString e = o[clave].toString();
      e.remove(cita);
      for (auto w = nombre.globalMatch(e); w.hasNext();) {
        const QString n = w.next().captured(0);
        if (!QStringList{"format", "round", "iif", "text", "Math", "String", "Date", "null", "true", "false"}.contains(n))
          columnas.insert(n);
      }
    }
    for (const auto& e : o) referencias(e, columnas, conMascara, formulas);
  }
}

// A text of exactly n characters in words of eight, each word naming its
// value ("ÑWM<tag>01 ...", the tag and number in wide capitals), the last
// word as long as the rest of n needs; a column shorter than a word holds n
// wide letters.
QString largo(const QString& tag, int n) {
  if (n < 9) return QString(n, QChar('W'));
  // The tag in capitals, its digits and the number as wide capitals.
  auto ancha = [](QString t) {
    // Zero is "Æ", as wide as the "W" that pads a word and never read as it:
    // a tag's word ("c3", 01, padded) is no other tag's ("c30", 10).
    static const QString cifras = QString::fromUtf8("ÆMQODGHNUB");
    for (QChar& ch : t) ch = ch.isDigit() ? cifras.at(ch.digitValue()) : ch.toUpper();
    return t;
  };
  QStringList w;
  int usados = 0;
  for (int i = 1; usados + 9 <= n + 1; ++i) {
    w << ancha(QStringLiteral("ÑWM") + tag.left(3) + QString("%1").arg(i, 2, 10, QChar('0')))
             .leftJustified(8, QChar('W'), true);
    usados += 9;
  }
  QString v = w.join(' ');
  const int resto = n - int(v.size());
  if (resto == 1) v += QChar('W');
  else if (resto > 1) v += ' ' + QString(resto - 1, QChar('W'));
  return v;
}

// What a column holds at its widest.
using Ancho = esquema_prueba::Columna;
const QHash<QString, Ancho>& esquema() { return esquema_prueba::columnas(); }

// The columns the print routines build (aliases of joined or computed
// values), each as wide as its sources: a full name is two surnames and the
// name (50 + 1 + 50 + 1 + 50), an address the street type, street, number,
// floor, door and staircase with their separators, a town the postcode and
// the town, a payment form "Transferencia: " with a bank's name and office.
Ancho anchoDe(const QString& columna) {
  static const QHash<QString, Ancho> alias = {
      {"clinom", {Ancho::Texto, 152}},     {"cli_nom", {Ancho::Texto, 152}},   {"nomemp", {Ancho::Texto, 152}},
      {"clidir", {Ancho::Texto, 70}},      {"diremp", {Ancho::Texto, 70}},     {"clipob", {Ancho::Texto, 56}},
      {"pobemp", {Ancho::Texto, 56}},      {"clipro", {Ancho::Texto, 50}},     {"proemp", {Ancho::Texto, 50}},
      {"cli_dom", {Ancho::Texto, 50}},     {"cli_sig", {Ancho::Texto, 2}},     {"cli_num", {Ancho::Texto, 4}},
      {"cli_pis", {Ancho::Texto, 2}},      {"cli_pue", {Ancho::Texto, 2}},     {"cli_cpo", {Ancho::Texto, 5}},
      {"cli_pob", {Ancho::Texto, 50}},     {"cli_pro", {Ancho::Texto, 50}},    {"cli_raz", {Ancho::Texto, 50}},
      {"razemp", {Ancho::Texto, 50}},      {"cifemp", {Ancho::Texto, 20}},     {"telemp", {Ancho::Texto, 9}},
      {"telfcli", {Ancho::Texto, 9}},      {"emailemp", {Ancho::Texto, 250}},  {"httpemp", {Ancho::Texto, 50}},
      {"registroemp", {Ancho::Texto, 255}}, {"lopemp", {Ancho::Texto, 1300}},  {"formapago", {Ancho::Texto, 118}},
      {"ccc", {Ancho::Texto, 34}},         {"empleado", {Ancho::Texto, 100}},  {"matricula", {Ancho::Texto, 20}},
      {"impletra", {Ancho::Texto, 150}},   {"implet", {Ancho::Texto, 255}},    {"vencimiento", {Ancho::Texto, 10}},
      {"fecfac", {Ancho::Fecha, 0}},       {"venci", {Ancho::Fecha, 0}},       {"serie", {Ancho::Texto, 2}},
      {"recibo", {Ancho::Entero, 0}},      {"clinif", {Ancho::Texto, 15}},     {"climun", {Ancho::Texto, 50}},
      {"domicilia", {Ancho::Texto, 100}},  {"lin1", {Ancho::Texto, 50}},       {"lin2", {Ancho::Texto, 50}},
      {"lin3", {Ancho::Texto, 50}},        {"lin4", {Ancho::Texto, 50}},       {"basiva", {Ancho::ImporteTexto, 0}},
      {"cuota", {Ancho::ImporteTexto, 0}},      {"iva", {Ancho::Tanto, 0}},         {"fac_iva", {Ancho::Tanto, 0}},
      {"alb_dto", {Ancho::Tanto, 0}},      {"alb_iva", {Ancho::Tanto, 0}},     {"por1", {Ancho::Tanto, 0}},
      {"por2", {Ancho::Tanto, 0}},         {"ret", {Ancho::Tanto, 0}},         {"dto", {Ancho::Importe, 0}},       {"cli_cod", {Ancho::Entero, 0}},
      {"dir_raz", {Ancho::Texto, 50}},     {"dir_email", {Ancho::Texto, 250}}, {"cli_nif", {Ancho::Texto, 15}}};
  const QString n = columna.toLower();
  // The receipt table's name and town as the emission declares them.
  if (n == "clinom" || n == "climun" || n == "cliraz")
    return {Ancho::Texto, esquema_prueba::largoEnFuente("src/invoicing/emission/EmitirRecibos.cpp", n)};
  if (const auto i = alias.find(n); i != alias.end()) return *i;
  if (const auto i = esquema().find(n); i != esquema().end()) return *i;
  // The amounts the print routines add up (bases, quotas, totals).
  return {Ancho::Importe, 0};
}

// The widest value of each kind: nine figures with cents, a rate of two
// figures with two decimals, the largest INT, the widest date.
QVariant valorMasAncho(const Ancho& a, const QString& tag) {
  switch (a.clase) {
    case Ancho::Texto: return largo(tag, a.largo);
    case Ancho::Importe: return 999999999.99;
    case Ancho::ImporteTexto: return QStringLiteral("999999999,99");
    case Ancho::ImporteBD: return QStringLiteral("999999999.99");
    case Ancho::Tanto: return 99.99;
    case Ancho::Entero: return 2147483647;
    case Ancho::Fecha: return QDate(2028, 12, 28);
  }
  return {};
}

// The longest value each formula the callers set holds: the company's names
// and addresses, its towns, its e-mail and web addresses, and the delivery
// notes' data-protection clause.
int longitud(const QString& nombre) {
  static const QRegularExpression nombres(
      "^(empresa|direccion|resto|registro|domicilia)$", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression lugares("^(provincia|municipio|locali|pueblo)$",
                                          QRegularExpression::CaseInsensitiveOption);
  if (nombre.compare("LOP", Qt::CaseInsensitive) == 0) return 1300;
  if (nombre.compare("Email", Qt::CaseInsensitive) == 0) return 250;
  if (nombre.compare("Web", Qt::CaseInsensitive) == 0) return 50;
  if (nombres.match(nombre).hasMatch()) return 152;
  if (lugares.match(nombre).hasMatch()) return 56;
  return 0;
}

// The first page of a report kept beside the test binary as its screenshot.
void guardaPagina(reports::Report& r, const QString& nombre) {
  const QSizeF mm = r.layout().pageSize / 10.0;
  QImage img(int(mm.width() / 25.4 * 110), int(mm.height() / 25.4 * 110), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  reports::Report::scalePainter(p, 110);
  r.paintPage(p, 0);
  p.end();
  EXPECT_TRUE(img.save(QCoreApplication::applicationDirPath() + "/" + nombre));
}

// Where a layout prints a column: each box's band and text ("detail: {NFac}").
QStringList cajasDe(const QJsonObject& def, const QString& columna) {
  QStringList r;
  const QRegularExpression refTexto("\\{(?:[a-z]+:)?" + QRegularExpression::escape(columna) + "[|}]"),
      ref("\\b" + QRegularExpression::escape(columna) + "\\b");
  std::function<void(const QJsonValue&, const QString&)> busca = [&](const QJsonValue& v, const QString& donde) {
    if (v.isArray()) {
      for (const auto& e : v.toArray()) busca(e, donde);
    } else if (v.isObject()) {
      const QJsonObject o = v.toObject();
      if (o["type"].toString() == "text" && refTexto.match(o["text"].toString()).hasMatch())
        r << donde + ": \"" + o["text"].toString() + "\"";
      else if (o["visible"].isObject() && ref.match(o["visible"].toObject()["expression"].toString()).hasMatch())
        r << donde + ": the condition \"" + o["visible"].toObject()["expression"].toString() + "\"";
      for (auto i = o.begin(); i != o.end(); ++i) busca(*i, i.key() == "elements" ? donde : donde.isEmpty() ? i.key() : donde + "/" + i.key());
    }
  };
  busca(def, {});
  r.removeDuplicates();
  return r;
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
  QStringList importes;
  for (const QString& c : columnas) {
    nombres << c;
    const Ancho a = anchoDe(c);
    fila.push_back(valorMasAncho(a, "c" + QString::number(++k)));
    if (a.clase == Ancho::Texto && a.largo >= 9) esperados[c] = fila.back().toString();
    if (a.clase == Ancho::Importe || a.clase == Ancho::ImporteTexto) importes << c;
  }
  ASSERT_FALSE(esperados.empty()) << GetParam();
  r.setRows(informe_prueba::filas(nombres, {fila}));
  // Nothing was left out: no amount drawn as "###", no wrapped text cut.
  EXPECT_TRUE(r.log().isEmpty()) << GetParam() << ":\n" << r.log().join('\n').toStdString();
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
            << GetParam() << ": " << t.text.left(40).toStdString() << " crosses a box on page " << p.number << " "
            << t.rect.top() << "-" << t.rect.bottom() << " box " << c.rect.top() << "-" << c.rect.bottom();
      }
    }
  // The first page kept as the test's screenshot ("SlalbaA1_mas_ancho.png").
  guardaPagina(r, QString(GetParam()) + "_mas_ancho.png");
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
      EXPECT_LT(i, ws.size()) << GetParam() << " " << n.toStdString() << ": " << w.toStdString() << " not printed";
      if (i == ws.size()) break;
      desde = i + 1;
    }
  }
  // Every amount whole, never "###".
  QStringList todas;
  for (const auto& w : ws) todas << w.texto;
  const QString texto = todas.join(' ');
  EXPECT_FALSE(texto.contains("###")) << GetParam();
  // An amount with thousands marks keeps both decimals: one cut short ends
  // in a mark or a single decimal.
  static const QRegularExpression importe(R"(^-?\d{1,3}(\.\d{3})+(,\d*)?$)"), entero(R"(^-?\d{1,3}(\.\d{3})+,\d\d$)");
  for (const auto& w : ws)
    if (importe.match(w.texto).hasMatch()) {
      EXPECT_TRUE(entero.match(w.texto).hasMatch()) << GetParam() << ": " << w.texto.toStdString() << " cut";
    }
  // Amounts in the money format, with thousands marks and both decimals.
  static const std::map<QString, QStringList> importesFijos = {
      {"SlfacR1", {"Base: 999.999.999,99", "Cuota: 999.999.999,99", "Importe: 999.999.999,99 €"}}};
  if (const auto f = importesFijos.find(GetParam()); f != importesFijos.end())
    for (const QString& i : f->second) {
      EXPECT_TRUE(texto.contains(i)) << GetParam() << ": " << i.toStdString();
    }
  if (!importes.isEmpty()) {
    EXPECT_TRUE(texto.contains("999.999.999,99")) << GetParam() << "\n" << texto.toStdString();
  }
  // Each word inside the box of a text of its page.
  const auto& lo = r.layout();
  constexpr double kPt = 72.0 / 254.0;  // points per tenth of a millimetre
  for (const auto& w : ws) {
    bool dentro = false;
    for (const auto& it : lo.pages[size_t(w.pagina - 1)].items) {
      if (it.kind != reports::PageItem::Kind::Text) continue;
      const QRectF c(it.rect.left() * kPt, it.rect.top() * kPt, it.rect.width() * kPt, it.rect.height() * kPt);
      if (c.adjusted(-1.5, -1.5, 1.5, 1.5).contains(w.caja)) {
        dentro = true;
        break;
      }
    }
    EXPECT_TRUE(dentro) << GetParam() << ": " << w.texto.toStdString() << " outside its box";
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

// The receipt table holds the client's name and town line as wide as what
// they are built from: two surnames and the name, and "<postcode> -
// <town> (<province>)".
TEST(TablasDeTrabajo, ElReciboTieneElAnchoDeSusFuentes) {
  using esquema_prueba::largo;
  const QString fuente = "src/invoicing/emission/EmitirRecibos.cpp";
  EXPECT_GE(esquema_prueba::largoEnFuente(fuente, "clinom"), largo("dir_ape1") + largo("dir_ape2") + largo("dir_nom") + 2);
  EXPECT_GE(esquema_prueba::largoEnFuente(fuente, "cliraz"), largo("dir_ape1") + largo("dir_ape2") + largo("dir_nom") + 2);
  EXPECT_GE(esquema_prueba::largoEnFuente(fuente, "climun"), largo("dir_cpo") + largo("dir_pob") + largo("dir_pro") + 6);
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

// An ordinary client's receipt: the town line that grows to a second line
// pushes "Domiciliación:" below it, and base and quota print as money.
TEST(ReciboR1, LaPoblacionQueCreceEmpujaLaDomiciliacion) {
  QFile f(testing_support::sourceDir() + "/data/informes/SlfacR1.json");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  reports::Report r(reports::Definition::fromJson(f.readAll()));
  r.definition().setFormula("empresa", "GESTORIA DE PRUEBA S.L.");
  r.definition().setFormula("Locali", "SANTIAGO DE COMPOSTELA");
  r.setRows(informe_prueba::filas(
      {"serie", "recibo", "Importe", "Venci", "fecha", "ImpLetra", "lin1", "Imp1", "basiva", "cuota", "iva", "clinom",
       "clidir", "climun", "clinif", "domicilia"},
      {{"A", 1234, 1493.87, QDate(2021, 3, 31), QDate(2021, 3, 1), "MIL CUATROCIENTOS NOVENTA Y TRES EUROS",
        "HONORARIOS TRANSFERENCIA", 1493.87, "1234,5", "259,25", "21", "GARCIA LOPEZ ANA", "RUA DO VILAR 12",
        QString::fromUtf8("15705 - SANTIAGO DE COMPOSTELA (A CORUÑA)"), "11111111H",
        "ABANCA - SANTIAGO OFICINA PRINCIPAL ES12 3456 7890 1234 5678 9012"}}));
  const auto& items = r.layout().pages[0].items;
  const reports::PageItem *pueblo = nullptr, *banco = nullptr;
  for (const auto& it : items) {
    if (it.text.contains("SANTIAGO DE COMPOSTELA (A")) pueblo = &it;
    if (it.text.startsWith(QString::fromUtf8("Domiciliación:"))) banco = &it;
  }
  ASSERT_TRUE(pueblo && banco);
  EXPECT_GE(banco->rect.top(), pueblo->rect.bottom() - 0.01);
  QTemporaryDir d;
  r.toPdf(d.filePath("r1.pdf"));
  QStringList texto;
  for (const auto& w : palabras(d.filePath("r1.pdf"))) texto << w.texto;
  const QString t = texto.join(' ');
  for (const char* e : {"N.I.F.: 11111111H", "Base: 1.234,50", "Cuota: 259,25", "Importe: 1.493,87 €"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
  guardaPagina(r, "SlfacR1_santiago.png");
}

// Every definition the program ships, found in data/informes: each column it
// prints filled with the widest value its type and length hold, as its
// callers' work tables and selects declare it, else as the schema does
// (amounts of eleven figures with cents, once positive and once negative),
// each amount formula its callers hand built as they build it, any other
// formula printed under a number mask given such an amount. No amount reaches "###" or
// loses a digit, no word leaves its box or the page or lies over another.
std::vector<std::string> definicionesEntregadas() {
  std::vector<std::string> r;
  for (const QString& f : QDir(testing_support::sourceDir() + "/data/informes").entryList({"*.json"}, QDir::Files, QDir::Name))
    r.push_back(f.chopped(5).toStdString());
  return r;
}

// The formulas printed under a number mask ({@Total|#,##0.00}).
QSet<QString> formulasConMascara(const QJsonValue& v) {
  QSet<QString> r;
  if (v.isArray()) {
    for (const auto& e : v.toArray()) r.unite(formulasConMascara(e));
  } else if (v.isObject()) {
    const QJsonObject o = v.toObject();
    static const QRegularExpression f(R"(\{@([A-Za-z_][A-Za-z_0-9]*)\|[^}]*[#0][^}]*\})");
    if (o["type"].toString() == "text")
      for (auto m = f.globalMatch(o["text"].toString()); m.hasNext();) r.insert(m.next().captured(1));
    for (const auto& e : o) r.unite(formulasConMascara(e));
  }
  return r;
}

class TodasLasDefiniciones : public testing::TestWithParam<std::string> {};

// Whether the layout prints the column in a box that grows.
// The report's log tells a text a box could not hold, by its first letters.
bool cortadoConAviso(const QStringList& log, const QString& valor) {
  for (const QString& l : log)
    if (l.contains(QStringLiteral("el texto «")) && l.contains(QStringLiteral("no cabe")) && l.contains(valor.left(12)))
      return true;
  return false;
}

bool crece(const QJsonValue& v, const QString& columna) {
  if (v.isArray()) {
    for (const auto& e : v.toArray())
      if (crece(e, columna)) return true;
  } else if (v.isObject()) {
    const QJsonObject o = v.toObject();
    if (o["type"].toString() == "text" && o["grow"].toBool() && !o.contains("visible") &&
        o["text"].toString().contains(QRegularExpression("\\{" + QRegularExpression::escape(columna) + "[|}]")))
      return true;
    for (const auto& e : o)
      if (crece(e, columna)) return true;
  }
  return false;
}

// Whether every box that prints the column is shown only under a condition
// (a formula the caller sets, a column's value): the fill may leave it
// hidden.
bool soloCondicionada(const QJsonValue& v, const QString& columna, bool bajoCondicion = false) {
  if (v.isArray()) {
    for (const auto& e : v.toArray())
      if (!soloCondicionada(e, columna, bajoCondicion)) return false;
  } else if (v.isObject()) {
    const QJsonObject o = v.toObject();
    const bool condicion = bajoCondicion || o.contains("visible");
    if (o["type"].toString() == "text" && !condicion &&
        o["text"].toString().contains(QRegularExpression("\\{(?:[a-z]+:)?" + QRegularExpression::escape(columna) + "[|}]")))
      return false;
    for (auto i = o.begin(); i != o.end(); ++i)
      if (i.key() != "visible" && !soloCondicionada(*i, columna, condicion)) return false;
  }
  return true;
}

// The widest amounts every layout's columns hold, as the invoices print
// them: eleven figures with cents, ten when negative (as wide).
double importeMasAncho(double signo) { return signo > 0 ? 99999999999.99 : -9999999999.99; }

// The value a caller hands for an amount formula, built as the caller
// builds it from the amount: a number text ("99999999999.99"), or a text it
// formats itself (through a mask, with thousands marks). Null when the
// callers hand no amount of that name.
QString importeEntregado(const std::vector<llamadores_prueba::Entregada>& entregadas, const QString& nombre,
                         double importe) {
  static const QRegularExpression mascara(R"re(ConMascara\s*\([^;]*?,\s*(?:QStringLiteral\(|u\()?"([^"]+)")re"),
      miles(R"(ConMiles\s*\([^;]*?,\s*(\d+)\s*\))"), numero(R"(QString::number\s*\([^;]*?,\s*'f'\s*,\s*(\d+)\s*\))");
  for (const auto& e : entregadas) {
    if (e.nombre.compare(nombre, Qt::CaseInsensitive) != 0) continue;
    if (const auto m = mascara.match(e.valor); m.hasMatch()) return ComGrid::ConMascara(QVariant(importe), m.captured(1));
    if (const auto m = miles.match(e.valor); m.hasMatch()) return ComGrid::ConMiles(importe, m.captured(1).toInt());
    if (const auto m = numero.match(e.valor); m.hasMatch()) return QString::number(importe, 'f', m.captured(1).toInt());
  }
  return {};
}

// The longest text a caller hands for a formula: what it cuts the value to
// (the company's name of 30 characters, with its code before it in the
// listings' heading; a CortaTexto or left of n), else what the formula's
// name holds at its widest.
// A formula no caller hands keeps its designed value; with no caller at
// all it is filled as its name holds at its widest.
int largoEntregado(const std::vector<llamadores_prueba::Entregada>& entregadas, const QString& nombre,
                   bool hayLlamador) {
  static const QRegularExpression corte(R"((?:CortaTexto\s*\([^;]*?,\s*|\.left\s*\(\s*|leftJustified\s*\(\s*)(\d+)\s*[,)])"),
      columna(R"re(^\s*t\(\s*(?:QStringLiteral\(|u\()?"([A-Za-z_]\w*)"\)?\s*\)(?=\s|$)(?!\s*[+.%]))re");
  int r = 0;
  bool visto = false;
  for (const auto& e : entregadas) {
    if (e.nombre.compare(nombre, Qt::CaseInsensitive) != 0) continue;
    int l = longitud(nombre);
    if (e.valor.contains(QLatin1String("FormulaEmpresa"))) l = 5 + 3 + 30;  // "99999 - " and the name
    else if (e.valor.contains(QLatin1String("NomEmpresa30"))) l = 30;
    else if (e.valor.contains(QLatin1String("MMain::NomEmpresa")))
      // The company's name, after its code ("99999 - ") when the caller puts it first.
      l = esquema_prueba::largo("emp_nom") + (e.valor.contains(QLatin1String("CodEmpresa")) ? 5 + 3 : 0);
    else if (const auto c = columna.match(e.valor); c.hasMatch() && esquema_prueba::largo(c.captured(1)) > 0)
      l = esquema_prueba::largo(c.captured(1));  // a column read as it is
    if (const auto m = corte.match(e.valor); m.hasMatch()) l = qMin(l, m.captured(1).toInt());
    r = visto ? qMax(r, l) : l;
    visto = true;
  }
  return visto ? r : hayLlamador ? 0 : longitud(nombre);
}

// The boxes of one line that cut a long text while their band leaves free
// room to their right that would hold more of it: the room up to the next
// element of the band on its line (shown or not), or the printable margin,
// or on a sheet of labels its label's edge, less the millimetre that parts
// two columns, when that room holds one more wide letter. Such a box should
// take that room, or grow; one that cuts and runs into the box beside it
// should be narrowed, or grow.
QStringList cortadosConSitio(reports::Report& r, const QStringList& largos) {
  QStringList res;
  const auto& def = r.definition();
  std::vector<const reports::Band*> bandas = {&def.reportHeader, &def.pageHeader, &def.detail, &def.pageFooter,
                                              &def.summary};
  for (const auto& g : def.groups) bandas.insert(bandas.end(), {&g.header, &g.footer});
  const double ancho = r.layout().pageSize.width() / 10.0 - def.marginLeft - def.marginRight;
  constexpr double kEntreColumnas = 1.0;  // millimetres
  for (const auto& p : r.layout().pages)
    for (const auto& it : p.items) {
      if (it.kind != reports::PageItem::Kind::Text || (it.flags & Qt::TextWordWrap)) continue;
      for (const QString& v : largos) {
        if (!it.text.contains(v.left(8)) || it.text.contains(v)) continue;
        // One more letter, as wide as the widest the values are written in.
        const double falta = QFontMetricsF(it.font).horizontalAdvance(QChar('W')) / 10.0;
        // The element it was laid out from, and the room its band leaves it
        // (the least, when elements of several bands stand there).
        double sitio = std::numeric_limits<double>::infinity();
        for (const auto* b : bandas)
          for (const auto& e : b->elements) {
            double x = it.rect.left() / 10.0 - def.marginLeft, hasta = ancho;
            if (b->columns > 1) {
              const double paso = b->columnWidth + b->columnGap;
              x -= std::floor(x / paso) * paso;
              hasta = b->columnWidth;
            }
            if (e.type != reports::Element::Type::Text || e.grow || e.wrap || std::abs(e.x - x) > 0.1 ||
                std::abs(e.width - it.rect.width() / 10.0) > 0.1)
              continue;
            for (const auto& o : b->elements) {
              const bool linea = o.type == reports::Element::Type::Line;
              const double izq = linea ? qMin(o.x, o.x2) : o.x, der = linea ? qMax(o.x, o.x2) : o.x + o.width,
                           arriba = linea ? qMin(o.y, o.y2) : o.y, abajo = linea ? qMax(o.y, o.y2) : o.y + o.height;
              if (&o == &e || qMin(abajo, e.y + e.height) - qMax(arriba, e.y) <= 0.1 || der <= e.x + e.width + 0.05) continue;
              // A frame round it ends its room; what begins to its right, or
              // inside it, too.
              if (izq > e.x + 0.05) hasta = qMin(hasta, izq);
              else if (o.type == reports::Element::Type::Box) hasta = qMin(hasta, der);
            }
            sitio = qMin(sitio, hasta - e.x - e.width - kEntreColumnas);
          }
        if (std::isinf(sitio)) break;
        const QString caja = QString("\"%1\" cut in a box of one line %2 mm from the margin, %3 mm wide, ")
                                 .arg(it.text.left(40))
                                 .arg(it.rect.left() / 10.0 - def.marginLeft, 0, 'f', 1)
                                 .arg(it.rect.width() / 10.0, 0, 'f', 1);
        // A box that cuts its text and reaches into the box beside it lays
        // its last letters against that box's.
        if (sitio + kEntreColumnas < -0.05)
          res << caja + QString("that runs %1 mm into the box beside it").arg(-(sitio + kEntreColumnas), 0, 'f', 1);
        else if (falta <= sitio)
          res << caja + QString("with %1 mm free to its right").arg(sitio + kEntreColumnas, 0, 'f', 1);
        break;
      }
    }
  res.removeDuplicates();
  return res;
}

// Whether a condition on formulas holds with the formulas the round sets;
// one on a column or an expression is not known from the definition alone.
std::optional<bool> cumple(const reports::Definition& def, const reports::Condition& c) {
  using C = reports::Condition;
  if (!c.isSet()) return true;
  if (c.source != C::Source::Formula) return std::nullopt;
  const QString v = def.formula(c.name).trimmed();
  const bool en = std::any_of(c.values.begin(), c.values.end(),
                              [&](const QString& x) { return x.trimmed().compare(v, Qt::CaseInsensitive) == 0; });
  switch (c.op) {
    case C::Op::Equals: case C::Op::In: return en;
    case C::Op::NotEquals: case C::Op::NotIn: return !en;
    case C::Op::Empty: return v.isEmpty();
    case C::Op::NotEmpty: return !v.isEmpty();
  }
  return std::nullopt;
}

// The fixed texts of the layout (a box's literal, or the literal parts of a
// box that mixes them with columns) its bands print in this round, each word
// not read back whole from the page: the box that cuts it, and where.
QStringList fijosCortados(const reports::Definition& def, const reports::LaidOut& lo, const std::vector<Palabra>& ws,
                          const QStringList& log) {
  QStringList res;
  constexpr double kPt = 72.0 / 254.0;
  std::vector<const reports::Band*> bandas = {&def.reportHeader, &def.pageHeader, &def.detail, &def.pageFooter,
                                              &def.summary};
  for (const auto& g : def.groups) bandas.insert(bandas.end(), {&g.header, &g.footer});
  for (const auto* b : bandas) {
    if (!b->present || cumple(def, b->visible) != true) continue;
    for (const auto& e : b->elements) {
      if (e.type != reports::Element::Type::Text || cumple(def, e.visible) != true) continue;
      // The words read inside the boxes laid out from it (by their place
      // and width; on a sheet of labels, within each label); all the page's
      // words when none is laid out.
      // A box that grows moves what follows: its words are read on the whole page.
      std::vector<Palabra> suyas;
      bool puesta = false;
      for (size_t n = 0; !e.grow && n < lo.pages.size(); ++n)
        for (const auto& it : lo.pages[n].items) {
          if (it.kind != reports::PageItem::Kind::Text) continue;
          double x = it.rect.left() / 10.0 - def.marginLeft;
          if (b->columns > 1) x -= std::floor(x / (b->columnWidth + b->columnGap) + 1e-6) * (b->columnWidth + b->columnGap);
          if (std::abs(x - e.x) > 0.1 || std::abs(it.rect.width() / 10.0 - e.width) > 0.1) continue;
          puesta = true;
          const QRectF c(it.rect.left() * kPt, it.rect.top() * kPt, it.rect.width() * kPt, it.rect.height() * kPt);
          for (const auto& w : ws)
            if (w.pagina == int(n) + 1 && c.adjusted(-1.5, -1.5, 1.5, 1.5).contains(w.caja)) suyas.push_back(w);
        }
      const auto& leidas = puesta ? suyas : ws;
      for (const auto& p : e.text.parts) {
        if (p.kind != reports::TemplatePart::Kind::Literal) continue;
        // A sheet of labels keeps its pitch: a label's line that does not
        // fit is cut, and the report's log says so.
        if (b->columns > 1 && cortadoConAviso(log, p.text.trimmed())) continue;
        for (const QString& w : p.text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
          // pdftotext reads ligatures as one letter ("ﬁ").
          if (std::none_of(leidas.begin(), leidas.end(), [&](const Palabra& x) {
                return x.texto.normalized(QString::NormalizationForm_KC).contains(w.normalized(QString::NormalizationForm_KC));
              })) {
            res << QString("fixed text \"%1\" cut at \"%2\" in its box at x %3, y %4 mm, %5 mm wide")
                       .arg(p.text.trimmed(), w)
                       .arg(e.x, 0, 'f', 1)
                       .arg(e.y, 0, 'f', 1)
                       .arg(e.width, 0, 'f', 1);
            break;
          }
      }
    }
  }
  return res;
}

// `importes`: also that no amount shows "###" or loses a figure.
void compruebaDefinicion(const QString& nombre, bool importes) {
  QFile f(testing_support::sourceDir() + "/data/informes/" + nombre + ".json");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QJsonObject def = QJsonDocument::fromJson(f.readAll()).object();
  QSet<QString> columnas, conMascara, impresas;
  referencias(def, columnas, conMascara, impresas);
  const QSet<QString> formulasImporte = formulasConMascara(def);
  // The masks each column is printed through ({Col|mask}, {sum:Col|mask}).
  QHash<QString, QStringList> mascaras;
  static const QRegularExpression ref(R"(\{(?:[a-z]+:)?([A-Za-z_][A-Za-z_0-9]*)(?:\|([^}]*))?\})");
  for (auto m = ref.globalMatch(QString::fromUtf8(QJsonDocument(def).toJson())); m.hasNext();) {
    const auto k = m.next();
    mascaras[k.captured(1)] << k.captured(2);
  }
  // A column printed only through masks without decimals ("#,###") is a number of documents.
  auto entera = [&](const QString& c) {
    const auto i = mascaras.find(c);
    if (i == mascaras.end()) return true;  // read by an expression or a condition only: a code
    for (const QString& m : *i)
      if (m.isEmpty() || m.contains('.') || !m.contains('#')) return false;
    return true;
  };
  // What the listing's callers build: the columns of their work table and
  // the formulas they hand.
  const auto llamador = llamadores_prueba::llamador(nombre);
  const auto trabajo = llamadores_prueba::columnasDelLlamador(llamador);
  const auto entregadas = llamadores_prueba::formulasDelLlamador(llamador);
  // A name a condition's expression reads that is a formula of the layout
  // and no column of its callers' work tables is that formula.
  for (const auto& fo : def["formulas"].toArray())
    for (const QString& c : QSet<QString>(columnas))
      if (c.compare(fo.toObject()["name"].toString(), Qt::CaseInsensitive) == 0 && !trabajo.contains(c.toLower()))
        columnas.remove(c);
  // The other side of the layout's choices: the formulas and columns its
  // boxes are shown by ({"formula": "ConVhe", "equals": "S"}, a contract's
  // "Tipo" "C"), set to show them, in a third fill.
  std::map<QString, QString> formulasAlternas, columnasAlternas;
  std::vector<std::pair<QString, QString>> columnasIguales;
  std::function<void(const QJsonValue&)> alternas = [&](const QJsonValue& v) {
    if (v.isArray()) {
      for (const auto& e : v.toArray()) alternas(e);
    } else if (v.isObject()) {
      const QJsonObject o = v.toObject();
      if (o["visible"].isObject()) {
        const QJsonObject c = o["visible"].toObject();
        if (c["equals"].isString() && c["formula"].isString()) formulasAlternas[c["formula"].toString()] = c["equals"].toString();
        if (c["equals"].isString() && c["field"].isString()) columnasAlternas[c["field"].toString()] = c["equals"].toString();
        // A band shown for the rows of its case file and a kind of visa
        // ("exp_num == expe && VisTipo == 1").
        static const QRegularExpression igual(R"(^\s*([A-Za-z_]\w*)\s*==\s*([A-Za-z_]\w*|\d+)\s*$)");
        for (const QString& parte : c["expression"].toString().split(QStringLiteral("&&")))
          if (const auto m = igual.match(parte); m.hasMatch()) {
            if (m.captured(2).at(0).isDigit()) columnasAlternas[m.captured(1)] = m.captured(2);
            else columnasIguales.emplace_back(m.captured(1), m.captured(2));
          }
      }
      for (const auto& e : o) alternas(e);
    }
  };
  alternas(def);
  const bool hayAlternas = !formulasAlternas.empty() || !columnasAlternas.empty() || !columnasIguales.empty();
  // Rounds 0 to 2 at the widest (positive, negative, the boxes a condition
  // shows); 3 to 5 at real widths: a full name of 61 characters (also with
  // those boxes shown), then one of 30 with an ordinary street and its
  // number, each to print whole, on a label too.
  // Then, at the widest, every combination of the options the window hands
  // as formulas that show a box ({"formula": "ConAge", "equals": "S"}):
  // each shown or hidden in turn, no word over another in any of them.
  // A formula an expression's condition reads ("ConFec == 'S' && ConAge
  // != 'S'") is an option of "S" or "N" too.
  const auto entregada = [&](const QString& n) {
    return llamador.ficheros.empty() || std::any_of(entregadas.begin(), entregadas.end(), [&](const auto& e) {
             return e.nombre.compare(n, Qt::CaseInsensitive) == 0;
           });
  };
  std::map<QString, QString> conOpcion = formulasAlternas;
  std::function<void(const QJsonValue&)> deExpresiones = [&](const QJsonValue& v) {
    if (v.isArray()) {
      for (const auto& e : v.toArray()) deExpresiones(e);
    } else if (v.isObject()) {
      const QJsonObject o = v.toObject();
      if (o["visible"].isObject() && o["visible"].toObject()["expression"].isString())
        for (const auto& fo : def["formulas"].toArray()) {
          const QString n = fo.toObject()["name"].toString();
          if (o["visible"].toObject()["expression"].toString().contains(
                  QRegularExpression("\\b" + QRegularExpression::escape(n) + "\\b", QRegularExpression::CaseInsensitiveOption)))
            conOpcion.emplace(n, QStringLiteral("S"));
        }
      for (const auto& e : o) deExpresiones(e);
    }
  };
  deExpresiones(def);
  QStringList opciones;
  for (const auto& [n, v] : conOpcion)
    if (entregada(n)) opciones << n;
  constexpr int kCombinacion = 100, kTamano = 1000;
  // Rounds 6 and 7 fill every date with the empty date the program keeps
  // (1 January 1900) and with null: the page shows neither.
  constexpr int kFecha1900 = 6, kFechaNula = 7;
  std::vector<int> vueltas = {0, 1, 2, 3, 4, 5};
  if (!importes) vueltas.insert(vueltas.end(), {kFecha1900, kFechaNula});
  if (!importes && !opciones.isEmpty())
    for (int m = 0; m < (1 << opciones.size()); ++m) vueltas.push_back(kCombinacion + m);
  // A layout whose boxes take their size from a formula prints the real
  // values at every size its callers take: the bounds their code checks the
  // value they hand against ("p_.fuente < 8 || p_.fuente > 12").
  QSet<QString> tamanos;
  std::function<void(const QJsonValue&)> deTamanos = [&](const QJsonValue& v) {
    if (v.isArray()) {
      for (const auto& e : v.toArray()) deTamanos(e);
    } else if (v.isObject()) {
      if (v.toObject()["fontSizeFrom"].isString()) tamanos.insert(v.toObject()["fontSizeFrom"].toString());
      for (const auto& e : v.toObject()) deTamanos(e);
    }
  };
  deTamanos(def);
  QString formulaTamano;
  int tamanoMenor = 0, tamanoMayor = 0;
  for (const QString& t : tamanos) {
    bool entregado = false;
    for (const auto& e : entregadas) {
      if (e.nombre.compare(t, Qt::CaseInsensitive) != 0) continue;
      entregado = true;
      static const QRegularExpression numero(R"(QString::number\s*\(\s*(?:\w+(?:\.|->))?(\w+)\s*\))");
      const auto m = numero.match(e.valor);
      if (!m.hasMatch()) continue;
      const QString var = QRegularExpression::escape(m.captured(1));
      const QRegularExpression limites("\\b" + var + "\\s*<\\s*(\\d+)\\s*\\|\\|\\s*(?:\\w+(?:\\.|->))?" + var +
                                       "\\s*>\\s*(\\d+)");
      for (const auto* f : llamador.ficheros)
        if (const auto l = limites.match(f->texto); l.hasMatch()) {
          formulaTamano = t;
          tamanoMenor = l.captured(1).toInt();
          tamanoMayor = l.captured(2).toInt();
        }
    }
    // A size no caller hands is the layout's own: its designed value.
    if (!entregado)
      for (const auto& fo : def["formulas"].toArray())
        if (fo.toObject()["name"].toString().compare(t, Qt::CaseInsensitive) == 0) {
          formulaTamano = t;
          tamanoMenor = tamanoMayor = fo.toObject()["value"].toString().toInt();
        }
    EXPECT_FALSE(formulaTamano.isEmpty()) << nombre.toStdString() << ": the sizes its callers hand for " << t.toStdString()
                                          << " are not read from their code";
    // A sheet of labels drawn smaller to hold a label stops at the least size
    // its window takes.
    if (entregado && def["detail"].toObject()["columns"].toInt(1) > 1) {
      EXPECT_EQ(def["detail"].toObject()["minFontSize"].toDouble(), tamanoMenor)
          << nombre.toStdString() << ": its labels print under the window's least size";
    }
  }
  if (!importes && !formulaTamano.isEmpty())
    for (int t = tamanoMenor; t <= tamanoMayor; ++t) vueltas.push_back(kTamano + t);
  QStringList sinAncho;  // printed columns no source gives a width
  for (const int vuelta : vueltas) {
    if ((vuelta == 2 || vuelta == 4) && !hayAlternas) continue;
    const int tamano = vuelta >= kTamano ? vuelta - kTamano : 0;
    const bool combinacion = vuelta >= kCombinacion && !tamano;
    const bool fechaVacia = vuelta == kFecha1900 || vuelta == kFechaNula;
    const bool real = (vuelta >= 3 && !combinacion && !fechaVacia) || tamano;
    if (real && importes) continue;
    const double signo = vuelta == 1 ? -1.0 : 1.0;
    QStringList vistas;
    for (int i = 0; combinacion && i < opciones.size(); ++i)
      if ((vuelta - kCombinacion) & (1 << i)) vistas << opciones[i];
    SCOPED_TRACE(tamano        ? "a full name of 61 characters at " + std::to_string(tamano) + " points"
                 : combinacion ? ("the options shown: " + (vistas.isEmpty() ? QStringLiteral("none") : vistas.join(", "))).toStdString()
                 : vuelta == 2 ? "positive, the boxes shown under a condition"
                 : vuelta == 3 ? "a full name of 61 characters"
                 : vuelta == 4 ? "a full name of 61 characters, the boxes shown under a condition"
                 : vuelta == 5 ? "a name of 30 characters and an ordinary street"
                 : vuelta == kFecha1900 ? "every date the empty date of 1900"
                 : vuelta == kFechaNula ? "every date null"
                 : signo > 0   ? "positive"
                               : "negative");
    std::set<QString> reales;  // the columns given a real value
    QStringList largos;  // the long texts filled, columns and formulas
    std::map<QString, QString> textos;  // the long texts filled, to be found whole
    reports::Report r(reports::Definition::fromJson(QJsonDocument(def).toJson()));
    int k = 0;
    for (const auto& fo : def["formulas"].toArray()) {
      const QString n = fo.toObject()["name"].toString();
      if (const QString v = importeEntregado(entregadas, n, importeMasAncho(signo)); !v.isNull()) {
        // An amount reaches the layout as a number, never as a text its
        // caller formatted: the layout gives it its mask.
        if (importes) {
          bool numero = false;
          QLocale::c().toDouble(v, &numero);
          EXPECT_TRUE(numero) << nombre.toStdString() << ": the caller hands " << n.toStdString() << " as the text "
                              << v.toStdString();
        }
        r.definition().setFormula(n, v);
      } else if (formulasImporte.contains(n)) r.definition().setFormula(n, QString::number(importeMasAncho(signo), 'f', 2));
      else if (const int l = longitud(n) ? largoEntregado(entregadas, n, !llamador.ficheros.empty()) : 0;
               l && impresas.contains(n)) {
        const QString v = largo("f" + QString::number(++k), l);
        r.definition().setFormula(n, v);
        largos << v;
        if (l >= 9) textos["@" + n] = v;
      }
    }
    QStringList nombres;
    std::vector<QVariant> fila;
    for (const QString& c : columnas) {
      nombres << c;
      Ancho a = anchoDe(c);
      bool declarada = esquema().contains(c.toLower());
      // The caller's own declaration of the column: what its work table
      // holds, or what its select turns an amount into. An amount or rate
      // the print routine writes as text into a text column stays one.
      // A column the layout prints only as money ("#,##0.00") is an amount,
      // whatever text column of that name a select's table may hold.
      const bool comoImporte = [&] {
        static const QRegularExpression dinero("[#0]\\.[#0]");
        const QStringList ms = mascaras.value(c);
        return !ms.isEmpty() && std::all_of(ms.begin(), ms.end(), [](const QString& m) { return dinero.match(m).hasMatch(); });
      }();
      // What the caller's source puts in a number column, whatever its
      // name: an amount its select or its code works out, or the class of
      // the schema's column it copies (a rate stays a rate).
      const auto deFuente = [&]() -> std::optional<Ancho::Clase> {
        const auto d = trabajo.find(c.toLower());
        if (d == trabajo.end() || d->ancho.clase == Ancho::Texto || d->ancho.clase == Ancho::Entero ||
            d->ancho.clase == Ancho::Fecha)
          return std::nullopt;
        if (d->ancho.clase == Ancho::ImporteBD) return Ancho::ImporteBD;
        if (d->deSelect && d->ancho.clase == Ancho::Importe) return Ancho::Importe;
        QString fuente = d->fuente;
        if (fuente.isEmpty() && !d->deSelect) fuente = llamadores_prueba::fuenteInsertada(d->donde, c);
        if (const auto s = esquema_prueba::columnas().find(fuente.toLower()); !fuente.isEmpty() && s != esquema_prueba::columnas().end())
          return s->clase == Ancho::Texto ? std::nullopt : std::optional<Ancho::Clase>(s->clase);
        if (d->ancho.clase == Ancho::Importe &&
            llamadores_prueba::leeLigado(d->donde, llamadores_prueba::valorLigado(d->donde, c)).suma)
          return Ancho::Importe;
        return std::nullopt;
      }();
      const bool importeDeFuente = deFuente && (*deFuente == Ancho::Importe || *deFuente == Ancho::ImporteBD);
      if (const auto d = trabajo.find(c.toLower());
          d != trabajo.end() && !(comoImporte && d->ancho.clase == Ancho::Texto) &&
          (d->ancho.clase == Ancho::ImporteBD || importeDeFuente ||
           (a.clase != Ancho::ImporteTexto && a.clase != Ancho::Tanto))) {
        a = d->ancho;
        declarada = true;
        // A work column is no wider than what fills it: the column of the
        // schema the caller copies into it, when its declaration shows it.
        if (a.clase == Ancho::Texto) {
          QString fuente = d->fuente;
          if (fuente.isEmpty() && !d->deSelect) fuente = llamadores_prueba::fuenteInsertada(d->donde, c);
          if (const int l = fuente.isEmpty() ? 0 : llamadores_prueba::largoLeido(d->donde, fuente); l > 0)
            a.largo = qMin(a.largo, l);
        }
      }
      if (comoImporte && a.clase == Ancho::Texto) a = {Ancho::Importe, 0};
      // A column no one declares and no number mask prints is a name or a
      // description the listing's caller joins (50 characters).
      const bool adivinada = !declarada && !conMascara.contains(c) && a.clase == Ancho::Importe;
      if (adivinada) a = {Ancho::Texto, 50};
      if (adivinada && vuelta == 0) sinAncho << c;
      if (!declarada && a.clase == Ancho::Importe && entera(c)) a = {Ancho::Entero, 0};
      if (!declarada && a.clase == Ancho::Importe && mascaras.value(c).filter(QRegularExpression("dd|yy")).size() > 0)
        a = {Ancho::Fecha, 0};
      QVariant v = valorMasAncho(a, "c" + QString::number(++k));
      if (fechaVacia && a.clase == Ancho::Fecha)
        v = vuelta == kFecha1900 ? QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0))) : QVariant();
      // A short code holds what the program stores in it: a state's texts
      // ("SIN EMITIR"), the digits of a number kept as text.
      if (a.clase == Ancho::Texto && a.largo <= 12) {
        const auto d = trabajo.find(c.toLower());
        const QString fuente = d != trabajo.end() && !d->fuente.isEmpty() ? d->fuente : c;
        QStringList estados = llamadores_prueba::literalesDe(fuente);
        if (!estados.isEmpty()) {
          std::sort(estados.begin(), estados.end(), [](const QString& x, const QString& y) { return x.size() > y.size(); });
          v = estados.first().left(a.largo);
        } else if (llamadores_prueba::deCifras(fuente)) {
          v = QString(a.largo, QChar('9'));
        }
      }
      // A rate (a line's VAT or discount per cent) holds two figures and two decimals.
      if (a.clase == Ancho::Importe && (c.endsWith("_iva", Qt::CaseInsensitive) || c.endsWith("_dto", Qt::CaseInsensitive)))
        a.clase = Ancho::Tanto;
      if (a.clase == Ancho::Tanto) v = 99.99;
      // The fill holds what the caller's source says, not what the name suggests.
      if (importeDeFuente) {
        EXPECT_EQ(a.clase, *deFuente) << nombre.toStdString() << ": " << c.toStdString()
                                      << " is filled as another class than the amount its caller builds";
      }
      // Codes and counts under a mask: seven figures, as many as a year's case
      // files or invoices; a bare code (a state, an employee) three.
      if (a.clase == Ancho::Entero) v = conMascara.contains(c) ? 9999999 : 999;
      if (a.clase == Ancho::Importe) v = importeMasAncho(signo);
      // A quantity (units of a line) nine figures with its decimals.
      static const QRegularExpression cantidad("(_can|cantidad|unid)$", QRegularExpression::CaseInsensitiveOption);
      if (a.clase == Ancho::Importe && cantidad.match(c).hasMatch()) v = signo * 999999999.99;
      if (a.clase == Ancho::ImporteTexto) v = QString::number(importeMasAncho(signo), 'f', 2).replace('.', ',');
      if (a.clase == Ancho::ImporteBD) v = QString::number(importeMasAncho(signo), 'f', 2);
      fila.push_back(v);
      // At real widths a full name is a real one, and so is a street.
      if (real && a.clase == Ancho::Texto) {
        static const QString largo61 = QString::fromUtf8("FERNÁNDEZ-CASTIÑEIRA GONZÁLEZ-VALLADARES MARÍA DEL CARMEN EVA"),
                             largo30 = QString::fromUtf8("RODRÍGUEZ FERNÁNDEZ MARÍA JOSÉ"),
                             calle = QString::fromUtf8("C SAN ROQUE 12 3 A"),
                             pueblo = QString::fromUtf8("SAN BARTOLOMÉ DE TIRAJANA");
        static const QRegularExpression esCalle("dom|dir", QRegularExpression::CaseInsensitiveOption),
            esPueblo("pob", QRegularExpression::CaseInsensitiveOption);
        const QString nombre = vuelta == 5 ? largo30 : largo61;
        if (a.largo == llamadores_prueba::largoCompleto() && !adivinada) v = nombre;
        else if ((vuelta == 5 || tamano) && esCalle.match(c).hasMatch() && !c.contains("domicilia", Qt::CaseInsensitive) &&
                 a.largo >= calle.size())
          v = calle;
        // At each size a layout takes, a town of the longest real names too.
        else if (tamano && esPueblo.match(c).hasMatch() && a.largo >= pueblo.size())
          v = pueblo;
        if (v.toString() == nombre || v.toString() == calle || v.toString() == pueblo) {
          reales.insert(c);
          fila.back() = v;
        }
      }
      if (a.clase == Ancho::Texto && a.largo >= 9 && !adivinada && (!real || reales.count(c))) {
        textos[c] = v.toString();
        largos << v.toString();
      }
    }
    if (tamano) r.definition().setFormula(formulaTamano, QString::number(tamano));
    if (combinacion)
      for (const QString& n : opciones) {
        const QString v = conOpcion[n];
        r.definition().setFormula(n, vistas.contains(n) ? v : v.compare("S", Qt::CaseInsensitive) == 0 ? "N" : QString());
      }
    if (vuelta == 2 || vuelta == 4) {
      for (const auto& [n, v] : formulasAlternas) r.definition().setFormula(n, v);
      for (const auto& [n, v] : columnasAlternas)
        if (const auto i = nombres.indexOf(n); i >= 0) {
          fila[size_t(i)] = v;
          textos.erase(n);
        } else {
          // A column only a condition reads (a contract's "Tipo").
          nombres << n;
          fila.push_back(v);
        }
      for (const auto& [a, b] : columnasIguales)
        if (const auto i = nombres.indexOf(a), j = nombres.indexOf(b); i >= 0 && j >= 0) {
          fila[size_t(j)] = fila[size_t(i)];
          textos.erase(b);
        }
    }
    r.setRows(informe_prueba::filas(nombres, {fila}));
    if (fechaVacia) {
      for (const auto& p : r.layout().pages)
        for (const auto& it : p.items)
          EXPECT_FALSE(it.text.contains("1900") || it.text.contains("1899"))
              << nombre.toStdString() << ": " << it.text.toStdString();
      continue;
    }
    if (importes) {
      for (const QString& l : r.log()) EXPECT_FALSE(l.contains("el importe")) << nombre.toStdString() << ": " << l.toStdString();
      for (const auto& p : r.layout().pages)
        for (const auto& it : p.items)
          EXPECT_FALSE(it.text.contains("###")) << nombre.toStdString() << ": " << it.text.toStdString();
    }
    QTemporaryDir d;
    const QString pdf = d.filePath("f.pdf");
    r.toPdf(pdf);
    QSizeF pagina;
    const auto ws = palabras(pdf, &pagina);
    // An amount cut short ends in a mark or in a single decimal, or lost
    // the figures of its thousands; one printed as the database wrote it has
    // a point before its cents ("2169.75").
    static const QRegularExpression importe(R"(^-?\d[\d.,]*$)"),
        entero(R"(^-?\d{1,3}(\.\d{3})*(,\d\d+)?$)");
    for (const auto& w : ws) {
      // A full stop after a number ends its sentence ("Expediente 1234.").
      const QString t = w.texto.endsWith('.') ? w.texto.chopped(1) : w.texto;
      if (importes && importe.match(t).hasMatch() && t.contains('.')) {
        EXPECT_TRUE(entero.match(t).hasMatch())
            << nombre.toStdString() << ": " << w.texto.toStdString() << " cut or not in the money format";
      }
    }
    const auto& lo = r.layout();
    constexpr double kPt = 72.0 / 254.0;
    for (size_t i = 0; i < ws.size(); ++i) {
      const auto& w = ws[i];
      EXPECT_TRUE(w.caja.left() >= -0.5 && w.caja.right() <= pagina.width() + 0.5 && w.caja.bottom() <= pagina.height() + 0.5)
          << nombre.toStdString() << ": " << w.texto.toStdString() << " off the page";
      bool dentro = false;
      for (const auto& it : lo.pages[size_t(w.pagina - 1)].items) {
        if (it.kind != reports::PageItem::Kind::Text) continue;
        const QRectF c(it.rect.left() * kPt, it.rect.top() * kPt, it.rect.width() * kPt, it.rect.height() * kPt);
        if (c.adjusted(-1.5, -1.5, 1.5, 1.5).contains(w.caja)) {
          dentro = true;
          break;
        }
      }
      EXPECT_TRUE(dentro) << nombre.toStdString() << ": " << w.texto.toStdString() << " outside its box";
      for (size_t j = i + 1; j < ws.size(); ++j) {
        if (ws[i].pagina != ws[j].pagina) continue;
        const QRectF c = ws[i].caja.intersected(ws[j].caja);
        EXPECT_FALSE(c.width() > 0.5 && c.height() > 0.5)
            << nombre.toStdString() << ": " << ws[i].texto.toStdString() << " over " << ws[j].texto.toStdString();
      }
    }
    // Every fixed text whole, in every round.
    if (!importes)
      for (const QString& c : fijosCortados(r.definition(), r.layout(), ws, r.log())) ADD_FAILURE() << nombre.toStdString() << ": " << c.toStdString();
    // Every word of every long text at its widest: a box of one
    // line that cannot hold its column's widest value must grow or wrap.
    if (!importes && signo > 0 && !combinacion) {
      const bool etiquetas = def["detail"].toObject()["columns"].toInt() > 1;
      for (const auto& [c, v] : textos) {
        size_t desde = 0;
        for (const QString& w : v.split(' ')) {
          size_t i = desde;
          while (i < ws.size() && !ws[i].texto.contains(w)) ++i;
          // A paragraph's words may be read back out of their order.
          if (i == ws.size()) {
            size_t j = 0;
            while (j < desde && !ws[j].texto.contains(w)) ++j;
            if (j < desde) i = j;
          }
          // A compound surname may break at its hyphen: its parts on
          // consecutive lines ("GONZÁLEZ-" and "VALLADARES").
          if (i == ws.size() && w.contains('-')) {
            static const QRegularExpression trozo("[^-]+-?");
            size_t k = desde;
            bool todos = true;
            for (auto m = trozo.globalMatch(w); m.hasNext() && todos;) {
              const QString t = m.next().captured(0);
              while (k < ws.size() && !ws[k].texto.contains(t)) ++k;
              todos = k < ws.size();
            }
            if (todos) i = k;
          }
          // A word longer than the box that grows with it is broken inside
          // the box: its pieces on consecutive lines ("WW/99999" and "99999").
          for (size_t k = desde; i == ws.size() && k < ws.size(); ++k) {
            if (ws[k].texto.size() >= w.size() || !w.startsWith(ws[k].texto)) continue;
            QString junto = ws[k].texto;
            size_t j = k + 1;
            while (j < ws.size() && junto.size() < w.size() && w.mid(junto.size()).startsWith(ws[j].texto)) junto += ws[j++].texto;
            if (junto == w) i = j - 1;
          }
          if (i == ws.size() && desde == 0 && soloCondicionada(def, c)) break;  // hidden in this fill
          // A sheet of labels keeps its pitch: a label's text that does not
          // fit stops at its last whole word, and the report's log says so.
          if (i == ws.size() && etiquetas && !real && cortadoConAviso(r.log(), v)) {
            std::cout << nombre.toStdString() << " " << c.toStdString() << ": cut on its label from \""
                      << w.toStdString() << "\" on, as the log tells\n";
            break;
          }
          if (i == ws.size()) {
            ADD_FAILURE() << nombre.toStdString() << " " << c.toStdString() << ": " << w.toStdString()
                          << " not printed of its " << v.size() << " characters"
                          << (crece(def, c) ? " (in a box that grows)" : "");
            break;
          }
          desde = i + 1;
        }
      }
      for (const QString& c : cortadosConSitio(r, largos))
        ADD_FAILURE() << nombre.toStdString() << ": " << c.toStdString();
    }
    if (signo < 0 && !importes) guardaPagina(r, nombre + "_todas_negativo.png");
    if (vuelta == 3 || vuelta == 5) guardaPagina(r, nombre + (vuelta == 3 ? "_nombre_61.png" : "_nombre_30.png"));
  }
  // A printed column whose width no source gives cannot be checked whole:
  // it is filled as a name of 50 characters to print the rest, left out of
  // the whole-word rounds, and fails the layout, named with its box.
  if (!importes && !sinAncho.isEmpty()) {
    sinAncho.removeDuplicates();
    QStringList cajas;
    for (const QString& c : sinAncho) cajas << c + " in " + cajasDe(def, c).join("; ");
    ADD_FAILURE() << nombre.toStdString() << ": widths not traced from the source (filled at 50 characters):\n  "
                  << cajas.join("\n  ").toStdString();
  }
}

TEST_P(TodasLasDefiniciones, CadaPalabraEnSuCajaYSobreNingunaOtra) {
  compruebaDefinicion(QString::fromStdString(GetParam()), false);
}

TEST_P(TodasLasDefiniciones, CadaImporteSaleEnteroEnPositivoYNegativo) {
  compruebaDefinicion(QString::fromStdString(GetParam()), true);
}

// Each shipped definition through its callers: the files of src/ that name
// it, literally or composing its name. One no file names is filled from the
// schema scripts alone; the test lists it with the reason.
TEST(Llamadores, CadaDefinicionSaleDeQuienLaImprime) {
  QStringList sinLlamador;
  for (const std::string& d : definicionesEntregadas()) {
    const auto l = llamadores_prueba::llamador(QString::fromStdString(d));
    if (l.ficheros.empty()) sinLlamador << QString::fromStdString(d) + ": no file of src/ names it or composes its name";
  }
  if (!sinLlamador.isEmpty()) std::cout << "Filled from the schema alone:\n  " << sinLlamador.join("\n  ").toStdString() << "\n";
  RecordProperty("sin_llamador", sinLlamador.join("; ").toStdString());
  // The callers the cash books, the envelope and the receipts are known by.
  const std::map<QString, QString> conocidos = {{"LisCajaEmpresa", "src/cash/FrmCajaEmpLogica.cpp"},
                                                {"LisCajaAgentes", "src/cash/FrmCajaLogica.cpp"},
                                                {"SQLImSobre5", "src/casefiles/listings/frmlSobExpLogica.cpp"},
                                                {"SlfacR1", "src/invoicing/emission/EmitirCrystal.cpp"},
                                                {"LEstDGesSql", "src/casefiles/listings/ListadosExpedientes.cpp"},
                                                {"SQLImSobre4", "src/casefiles/routines/ModExpeVarios.cpp"}};
  for (const auto& [d, f] : conocidos) {
    QStringList rutas;
    for (const auto* x : llamadores_prueba::llamador(d).ficheros) rutas << x->ruta;
    EXPECT_TRUE(rutas.contains(f)) << d.toStdString() << ": " << rutas.join(", ").toStdString();
  }
  // The totals the cash books hand, read from the callers.
  for (const char* d : {"LisCajaEmpresa", "LisCajaAgentes"}) {
    QStringList nombres;
    for (const auto& e : llamadores_prueba::formulasDelLlamador(llamadores_prueba::llamador(d))) nombres << e.nombre;
    for (const char* t : {"TotalDebe", "TotalHaber", "TotalSaldo"}) EXPECT_TRUE(nombres.contains(t)) << d << " " << t;
  }
}

// Every work-table column a shipped layout prints, as wide as the column its
// caller fills it from: a select's cut (LEFT, CAST AS NVARCHAR) of a column,
// or a CREATE TABLE's column filled by an INSERT ... SELECT of a column or
// named as the column it copies, or a value the program binds (its cut, the
// column or field it reads, a number written as text at its widest). Every
// printed work column's source is read: one the test cannot read fails it.
TEST(TablasDeTrabajo, CadaColumnaImpresaTieneElAnchoDeSuFuente) {
  QStringList sinFuente;
  QSet<QString> vistas;
  for (const std::string& nd : definicionesEntregadas()) {
    const QString nombre = QString::fromStdString(nd);
    QFile f(testing_support::sourceDir() + "/data/informes/" + nombre + ".json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QSet<QString> columnas, conMascara, formulas;
    referencias(QJsonDocument::fromJson(f.readAll()).object(), columnas, conMascara, formulas);
    const auto l = llamadores_prueba::llamador(nombre);
    const auto trabajo = llamadores_prueba::columnasDelLlamador(l);
    for (const QString& c : columnas) {
      const auto d = trabajo.find(c.toLower());
      if (d == trabajo.end() || d->ancho.clase != Ancho::Texto) continue;
      const QString clave = d->donde + ":" + c.toLower();
      if (vistas.contains(clave)) continue;
      vistas.insert(clave);
      // Each select that fills it, not only the widest: one narrow branch
      // cuts the rows it builds.
      for (const auto& rama : d->ramas) {
        const int deFuente = rama.origen > 0        ? rama.origen
                             : rama.largoFuente > 0 ? rama.largoFuente
                             : !rama.fuente.isEmpty() ? llamadores_prueba::largoDeFuente(d->donde, rama.fuente)
                                                      : 0;
        EXPECT_GE(rama.largo, deFuente) << nombre.toStdString() << ": " << d->donde.toStdString() << " fills "
                                        << c.toStdString() << " in one of its selects with " << rama.largo
                                        << " characters of "
                                        << (rama.fuente.isEmpty() ? QStringLiteral("a full name") : rama.fuente).toStdString()
                                        << " of " << deFuente;
      }
      QString fuente = d->fuente;
      if (fuente.isEmpty() && !d->deSelect) fuente = llamadores_prueba::fuenteInsertada(d->donde, c);
      const bool porNombre = fuente.isEmpty() && llamadores_prueba::largoLeido(d->donde, c) > 0;
      if (porNombre) fuente = c;
      const int largoFuente = fuente.isEmpty()                                  ? d->origen
                              : fuente == d->fuente && d->largoFuente > 0 ? d->largoFuente
                                                                          : llamadores_prueba::largoDeFuente(d->donde, fuente);
      if (fuente.isEmpty() && d->origen > 0) fuente = QStringLiteral("a full name");
      if (fuente.isEmpty() || largoFuente == 0) {
        // A value the program binds: its cut, the column it reads, its
        // literal; of each run of the statement, the widest, when each is read.
        llamadores_prueba::Ligado v;
        for (const QString& e : llamadores_prueba::valoresLigados(d->donde, c)) {
          const auto l = llamadores_prueba::leeLigadoOCampo(d->donde, e);
          if (!llamadores_prueba::leido(l)) {
            v = {};
            break;
          }
          if (l.largo >= v.largo) v = l;
        }
        if (!llamadores_prueba::leido(v)) v = llamadores_prueba::ligadoPorAyudantes(d->donde, c);
        if (!llamadores_prueba::leido(v)) v = llamadores_prueba::ligadoPorActualizacion(d->donde, c);
        if (!llamadores_prueba::leido(v) && !d->deSelect) v = llamadores_prueba::ligadoPorInserciones(d->donde, c);
        if (llamadores_prueba::leido(v)) {
          EXPECT_GE(d->ancho.largo, v.largo) << nombre.toStdString() << ": " << d->donde.toStdString() << " declares "
                                             << c.toStdString() << " of " << d->ancho.largo << " characters, bound to "
                                             << v.como.toStdString() << " of " << v.largo;
          continue;
        }
        sinFuente << clave;
        continue;
      }
      EXPECT_GE(d->ancho.largo, largoFuente)
          << nombre.toStdString() << ": " << d->donde.toStdString() << " declares " << c.toStdString() << " of "
          << d->ancho.largo << " characters, filled from " << fuente.toStdString() << " of " << largoFuente;
      // A column of that name in a table the file reads need not be what
      // the code binds to it (two full names joined): that too, when read.
      if (const auto v = porNombre ? llamadores_prueba::ligadoPorAyudantes(d->donde, c) : llamadores_prueba::Ligado{};
          llamadores_prueba::leido(v)) {
        EXPECT_GE(d->ancho.largo, v.largo) << nombre.toStdString() << ": " << d->donde.toStdString() << " declares "
                                           << c.toStdString() << " of " << d->ancho.largo << " characters, bound to "
                                           << v.como.toStdString() << " of " << v.largo;
      }
    }
  }
  // A column whose source the test cannot read is a width it cannot check.
  EXPECT_TRUE(sinFuente.isEmpty()) << "Work columns whose source the test does not read:\n  "
                                   << sinFuente.join("\n  ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Entregadas, TodasLasDefiniciones, testing::ValuesIn(definicionesEntregadas()),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param; });

INSTANTIATE_TEST_SUITE_P(Diseños, NombresImpresos,
                         testing::Values("SlfacF2", "SlfacR1", "SlalbaA1", "SlalbaA28", "SlalbaA47", "SlalbaA78",
                                         "SlalbaP1", "SlalbaP4", "SlalbaP5", "RecibiEntregas", "PlantillaF1D",
                                         "PlantillaF1I", "PlantillaF2N", "PlantillaF99D", "PlantillaF99I",
                                         "PlantillaF99N"));

}  // namespace

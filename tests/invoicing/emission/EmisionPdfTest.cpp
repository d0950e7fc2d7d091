// "F2" and "R1" emissions through the program's report definitions to PDF,
// read back with pdftotext.

#include "invoicing/emission/EmisionFixture.h"

#include "db/Importes.h"
#include "invoicing/routines/RutComu.h"
#include "output/MICrystal.h"
#include "reports/Report.h"
#include "support/FacturasCalculadas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

using testing_support::EmisionPrueba;
using testing_support::Linea;

class EmisionPdf : public EmisionPrueba {
 protected:
  void SetUp() override {
    EmisionPrueba::SetUp();
    MMain::RutaPrograma = server.folder() + "/TNFAC21";
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    for (const char* f : {"SlfacF1.json", "SlfacF2.json", "SlfacR1.json"})
      ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/" + f,
                              MMain::RutaPrograma + "/informes/" + f));
    // The export window stand-in: one PDF of the whole work table.
    Emitir::Ganchos().ExportaPDF = [this](const Emitir::Informe& i) {
      MICrystal::NombresFormulas.reset();
      MICrystal::ValoresFormulas.reset();
      for (int k = 0; k < i.nombres.size(); ++k) {
        TorRCom::AnadeAVector(MICrystal::NombresFormulas, i.nombres[k]);
        TorRCom::AnadeAVector(MICrystal::ValoresFormulas, i.valores[k]);
      }
      // The window prints lisfacEx through lisfac; here the whole table at once.
      QString tabla = i.tabla;
      if (tabla.endsWith("lisfac")) tabla += "Ex";
      return MICrystal::ExportaInforme(tabla, MMain::ConexionEmpresa, i.informe, i.orden, true, false, {}, {}, {},
                                       {}, pdf, false);
    };
  }
  QString texto() {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // The code the invoice of that layout prints with: the fixed F2 itself, or
  // the next personal layout P00n built on `base`, its template and its row
  // put in place the first time.
  void diseno(const char* base, int& n, QString& codigo) {
    codigo = base;
    if (codigo == "F2") return;
    const QString dir = MMain::RutaPrograma + "/informes/";
    codigo = QString("P%1").arg(++n, 3, 10, QChar('0'));
    const QString plantilla = QString("Plantilla%1.json").arg(base);
    if (QFile::exists(dir + plantilla)) return;
    ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/" + plantilla, dir + plantilla));
    db::pooled(MMain::ConexionEmpresas)
        .execute("INSERT INTO formatos (CodEmp, Apli, Formato, FormBase, Editado, PosLogo, Lopd, DatRegistro, "
                 "DatContacto, FechaCreacion) VALUES ('1','F',?,?,'N','','N','N','C',?)",
                 {codigo, QString(base), QDate(2021, 1, 1)});
  }
  // Invoice 1 of series A emitted to the PDF with that layout: its text.
  QString emitePdf(const char* formato) {
    auto p = peticion(formato, "1", "1", "A");
    p.tipoSalida = 3;
    Emitir::EmiteZerorivu(p);
    EXPECT_TRUE(QFile::exists(pdf));
    return texto();
  }
  QString pdf = server.folder() + "/emision.pdf";
};

TEST_F(EmisionPdf, DudereaF2) {
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{2, 150, "HONORARIOS DE TRAMITACION"}, Linea{1, 50, "SUPLIDOS"}});
  factura("A", 2, 5, QDate(2021, 2, 2), {Linea{1, 10, "OTRO CONCEPTO"}});
  const QString t = emitePdf("F2");
  for (const QString& s : QStringList{"GESTORIA GARCIA ANA", "B11111111", "DUDEREA Nº A-1", "01/02/2021", "LOPEZ GARCIA ANA",
                           "11111111H", "HONORARIOS DE TRAMITACION", "SUPLIDOS", "350,00", "73,50", "423,50",
                           "SANTANDER-OF SOL", "ES7600491500051234567892", "31/03/2021", "Texto LOPD"})
    EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
  EXPECT_FALSE(t.contains("OTRO CONCEPTO"));
  auto rs = emp().query("SELECT Fac_est FROM CabFac WHERE Serie = 'A' AND Fac_cod = 1");
  EXPECT_EQ(rs->value(0).toString(), "DEBIDA");
}

// The standard layout with the logo: the company's logo (Emp_Logo) at the
// letterhead's left, the letterhead beside it, as the page shows it.
TEST_F(EmisionPdf, DudereaF1ConElLogotipoDeLaEmpresa) {
  const QString logo = server.folder() + "/logo.png";
  QImage img(200, 135, QImage::Format_RGB32);
  img.fill(QColor(0, 0, 200));
  ASSERT_TRUE(img.save(logo));
  db::pooled(MMain::ConexionEmpresas).execute("UPDATE Empresas SET Emp_Logo = ? WHERE emp_cod = 1", {" " + logo + " "});
  factura("A", 1, 1, QDate(2021, 2, 1), {Linea{2, 150, "HONORARIOS DE TRAMITACION"}});
  const QString t = emitePdf("F1");
  for (const char* s : {"GESTORIA GARCIA ANA", "B11111111", "DUDEREA Nº A-1", "HONORARIOS DE TRAMITACION", "300,00"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
  // The page at 1 dot a millimetre (25.4 dpi): the logo's box, 40 by 27 mm
  // from the margins' corner (15, 12 mm), holds the logo's blue, and nothing
  // else on the page is blue.
  QProcess r;
  r.start("pdftoppm", {"-png", "-r", "25.4", "-f", "1", "-l", "1", "-singlefile", pdf, server.folder() + "/pagina"});
  ASSERT_TRUE(r.waitForFinished(30000));
  const QImage pagina(server.folder() + "/pagina.png");
  ASSERT_FALSE(pagina.isNull());
  ASSERT_TRUE(pagina.save(QCoreApplication::applicationDirPath() + "/SlfacF1_logotipo.png"));
  int azules = 0, caja = 0;
  for (int y = 0; y < pagina.height(); ++y)
    for (int x = 0; x < pagina.width(); ++x) {
      const QColor c = pagina.pixelColor(x, y);
      const bool azul = c.blue() > 150 && c.red() < 80 && c.green() < 80;
      azules += azul;
      caja += azul && x >= 14 && x <= 56 && y >= 11 && y <= 40;
    }
  EXPECT_GT(azules, 38 * 25) << "no logo on the page";
  EXPECT_EQ(caja, azules) << "the logo is off its box";
}

TEST_F(EmisionPdf, RecibosR1) {
  factura("A", 7, 1, QDate(2021, 2, 1), {Linea{1, 100, "GESTION"}});
  factura("B", 7, 5, QDate(2021, 2, 2), {Linea{1, 50, "INFORME"}});
  auto p = peticion("R1", "7", "7");
  p.documento = "R";
  p.tipoSalida = 3;
  Emitir::EmiteZerorivu(p);
  ASSERT_TRUE(QFile::exists(pdf));
  const QString t = texto();
  for (const QString& s : QStringList{QStringLiteral("Recibo Número A-7"), QStringLiteral("Recibo Número B-7"),
                                      QStringLiteral("121,00 €"), QStringLiteral("60,50 €"), "GESTION", "INFORME", "LOPEZ GARCIA ANA", "SANZ GARCIA ANA", "28001 - MADRID"})
    EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
  EXPECT_LT(t.indexOf(QStringLiteral("Recibo Número A-7")), t.indexOf(QStringLiteral("Recibo Número B-7")));
}

// An invoice of two VAT rates with equivalence surcharge states the base,
// the rate and the quota of each rate, and the rate of each line, in every
// invoice layout the program ships: the fixed F2 and the six bases of the
// personal layouts.
TEST_F(EmisionPdf, CadaTipoDeIvaConSuBaseSuTipoYSuCuota) {
  factura("A", 3, 1, QDate(2021, 2, 3),
          {Linea{2, 75.25, "HONORARIOS DE TRAMITACION", 21}, Linea{1, 40.10, "LIBRO DE REGISTRO", 10}});
  // The surcharge the totals routine keeps beside each rate's quota.
  emp().execute("UPDATE CabFac SET fac_rec21 = 7.83, fac_rec10 = 0.56, Fac_tot = Fac_tot + 8.39 "
                "WHERE Serie = 'A' AND Fac_cod = 3");
  int n = 0;
  for (const char* base : {"F2", "F1D", "F1I", "F2N", "F99D", "F99I", "F99N"}) {
    QString codigo;
    ASSERT_NO_FATAL_FAILURE(diseno(base, n, codigo));
    QFile::remove(pdf);
    emp().execute("UPDATE CabFac SET Fac_est = NULL WHERE Serie = 'A' AND Fac_cod = 3");  // as never emitted
    auto p = peticion(codigo, "3", "3", "A");
    p.tipoSalida = 3;
    Emitir::EmiteZerorivu(p);
    ASSERT_TRUE(QFile::exists(pdf)) << base;
    const QString t = texto();
    // base, rate, quota, surcharge rate and surcharge on the line of each rate
    for (const char* fila : {R"(150,50\s+21\s+31,61\s+5,2\s+7,83)", R"(40,10\s+10\s+4,01\s+1,4\s+0,56)"})
      EXPECT_TRUE(t.contains(QRegularExpression(fila))) << base << " " << fila << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("VAR")) << base;
    EXPECT_TRUE(t.contains(QRegularExpression(R"(HONORARIOS DE TRAMITACION\s+2\s+75,25\s+21\s+150,50)")))
        << base << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(R"(LIBRO DE REGISTRO\s+1\s+40,10\s+10\s+40,10)"))) << base;
  }
}

// A data-protection clause of some 2,300 characters reaches the PDF whole in
// the fixed layout and in a personal one: it grows (onto the next page when
// the page has no room left) instead of running off the foot of the page. A
// client who pays cash gets no account line.
TEST_F(EmisionPdf, LaClausulaLargaSigueEnLaPaginaSiguienteYElContadoNoLlevaCuenta) {
  QStringList palabras;
  for (int i = 1; i <= 210; ++i) palabras << QString("palabra%1").arg(i, 3, 10, QChar('0'));
  const QString clausula = palabras.join(' ');
  ASSERT_GE(clausula.size(), 2200);
  db::pooled(MMain::ConexionEmpresas).execute("UPDATE Empresas SET Lop1 = ? WHERE emp_cod = 1", {clausula});
  emp().execute("UPDATE Clientes SET Cli_ban = 'PAG_CONT', Cli_cta = 'CONTADO', Iban = NULL WHERE Cli_cod = 6");
  factura("A", 4, 6, QDate(2021, 2, 4), {Linea{1, 80.15, "GESTION DE CONTADO"}});
  const QString dir = MMain::RutaPrograma + "/informes/";
  ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/data/informes/PlantillaF2N.json", dir + "PlantillaF2N.json"));
  db::pooled(MMain::ConexionEmpresas)
      .execute("INSERT INTO formatos (CodEmp, Apli, Formato, FormBase, Editado, PosLogo, Lopd, DatRegistro, "
               "DatContacto, TextoLopd, FechaCreacion) VALUES ('1','F','P001','F2N','N','','S','N','C',?,?)",
               {clausula, QDate(2021, 1, 1)});
  for (const char* codigo : {"F2", "P001"}) {
    QFile::remove(pdf);
    emp().execute("UPDATE CabFac SET Fac_est = NULL WHERE Serie = 'A' AND Fac_cod = 4");
    auto p = peticion(codigo, "4", "4", "A");
    p.tipoSalida = 3;
    Emitir::EmiteZerorivu(p);
    ASSERT_TRUE(QFile::exists(pdf)) << codigo;
    const QString t = texto();
    EXPECT_TRUE(t.contains("GESTION DE CONTADO")) << codigo;
    QString leido = t;
    leido.replace(QRegularExpression("\\s+"), " ");
    qsizetype desde = 0;
    for (const QString& w : palabras) {
      const qsizetype en = leido.indexOf(w, desde);
      ASSERT_GE(en, 0) << codigo << ": " << w.toStdString() << " missing\n" << t.toStdString();
      desde = en + w.size();
    }
    EXPECT_FALSE(t.contains("Cuenta:")) << codigo << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains("PAG_CONT")) << codigo;
  }
}

namespace {
double importe(const QString& s) { return QString(s).remove('.').replace(',', '.').toDouble(); }
}  // namespace

// An invoice of three rates with half cents, a 10 % discount on one line and
// a 15 % withholding, in every invoice layout the program ships: the quotas
// printed by rate add up, with the bases and the withholding, to the printed
// total, and the discounted line says its discount, so the lines less their
// discounts make the bases.
TEST_F(EmisionPdf, LaDudereaImpresaCuadraYDiceSusDescuentos) {
  factura("A", 8, 1, QDate(2021, 2, 8),
          {Linea{1, 39.50, "REVISION", 21}, Linea{1, 30.00, "INFORME PERICIAL", 10}, Linea{1, 10.05, "COPIAS", 10},
           Linea{1, 14.50, "LIBRO DE REGISTRO", 4}});
  // The totals as the totals routine leaves them: the unrounded quotas, the
  // discount off the 10 % base, the invoice's quota their sum to the cent.
  emp().execute("UPDATE LinFac SET Fac_dto = 10, Fac_cdto = 3, Fac_cuo = 2.7 WHERE Serie = 'A' AND Fac_cod = 8 AND "
                "Fac_Lin = 2");
  emp().execute("UPDATE CabFac SET fac_bas21 = 39.5, fac_cuo21 = 8.295, fac_bas10 = 37.05, fac_cuo10 = 3.705, "
                "fac_bas4 = 14.5, fac_cuo4 = 0.58, Fac_Bas = 94.05, Fac_dto = 3, Fac_Ret = 13.66, Fac_tot = 89.97 "
                "WHERE Serie = 'A' AND Fac_cod = 8");
  int n = 0;
  for (const char* base : {"F2", "F1D", "F1I", "F2N", "F99D", "F99I", "F99N"}) {
    QString codigo;
    ASSERT_NO_FATAL_FAILURE(diseno(base, n, codigo));
    QFile::remove(pdf);
    emp().execute("UPDATE CabFac SET Fac_est = NULL WHERE Serie = 'A' AND Fac_cod = 8");
    auto p = peticion(codigo, "8", "8", "A");
    p.tipoSalida = 3;
    Emitir::EmiteZerorivu(p);
    ASSERT_TRUE(QFile::exists(pdf)) << base;
    const QString t = texto();
    double bases = 0, cuotas = 0;
    int filas = 0;
    const QRegularExpression fila(R"((?:^|\n)\s*([\d.]+,\d\d)\s+(21|10|4)\s+([\d.]+,\d\d)\s*(?=\n))");
    for (auto it = fila.globalMatch(t); it.hasNext();) {
      const auto m = it.next();
      bases += importe(m.captured(1));
      cuotas += importe(m.captured(3));
      ++filas;
    }
    EXPECT_EQ(filas, 3) << base << "\n" << t.toStdString();
    EXPECT_NEAR(bases, 91.05, 1e-9) << base;
    EXPECT_NEAR(cuotas, 12.58, 1e-9) << base << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(R"(13,66)"))) << base;
    EXPECT_TRUE(t.contains("89,97")) << base;
    EXPECT_NEAR(bases + cuotas - 13.66, 89.97, 1e-9) << base;
    // The discounted line and its discount under it; the others without one.
    EXPECT_TRUE(t.contains(QRegularExpression(R"(INFORME PERICIAL\s+1\s+30,00\s+10\s+30,00\s*\n\s*Descuento 10 %\s+-3,00)")))
        << base << "\n" << t.toStdString();
    EXPECT_EQ(t.count("Descuento"), 1) << base;
  }
}

// R1 of an invoice without a due date and with a withholding: "A LA VISTA"
// and the withholding beside the base and the quota.
TEST_F(EmisionPdf, ReciboSinVencimientoConRetencion) {
  emp().execute("UPDATE Clientes SET Cli_Ret = 15 WHERE Cli_cod = 1");
  factura("A", 9, 1, QDate(2021, 2, 9), {Linea{1, 14.50, "LIBRO DE REGISTRO", 4}}, QVariant());
  emp().execute("UPDATE CabFac SET Fac_Ret = 2.18, Fac_tot = 12.90 WHERE Serie = 'A' AND Fac_cod = 9");
  factura("A", 10, 1, QDate(2021, 2, 10), {Linea{1, 100, "GESTION"}});
  auto p = peticion("R1", "9", "10", "A");
  p.documento = "R";
  p.tipoSalida = 3;
  Emitir::EmiteZerorivu(p);
  ASSERT_TRUE(QFile::exists(pdf));
  const QString t = texto();
  const qsizetype segundo = t.indexOf(QStringLiteral("Recibo Número A-10"));
  ASSERT_GT(segundo, 0) << t.toStdString();
  const QString r9 = t.left(segundo), r10 = t.mid(segundo);
  for (const QString& s : {QStringLiteral("Vencimiento: A LA VISTA"), QStringLiteral("Importe: 12,90 €"),
                           QStringLiteral("Retención 15 %: 2,18"), QStringLiteral("Base: 14,50")})
    EXPECT_TRUE(r9.contains(s)) << s.toStdString() << "\n" << t.toStdString();
  EXPECT_FALSE(r9.contains("01/01/1900"));
  EXPECT_TRUE(r10.contains("Vencimiento: 31/03/2021")) << t.toStdString();
  EXPECT_FALSE(r10.contains("Retención")) << t.toStdString();
}

// An invoice whose due date is empty (the zero date of 1900 the program
// keeps for none) printed through F2, each personal layout as "Nuevo" makes
// it from its template, and one the user edited that still prints the raw
// due date under a date mask: "A LA VISTA" where the layout prints the due
// date's text, nothing where it prints the date; never a day of 1900.
TEST_F(EmisionPdf, UnVencimientoVacioNuncaSaleComoUnDiaDe1900) {
  factura("A", 11, 1, QDate(2021, 2, 11), {Linea{1, 30, "GESTION SIN VENCIMIENTO"}}, QDate(1900, 1, 1));
  int n = 0;
  for (const char* base : {"F2", "F1D", "F1I", "F2N", "F99D", "F99I", "F99N", "editado"}) {
    SCOPED_TRACE(base);
    QString codigo;
    if (QString(base) == "editado") {
      // A personal layout of F1D edited before its template printed the due date's text.
      codigo = "P099";
      QFile f(testing_support::sourceDir() + "/data/informes/PlantillaF1D.json");
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      QFile g(MMain::RutaPrograma + "/informes/Pers0001F1DP099.json");
      ASSERT_TRUE(g.open(QIODevice::WriteOnly));
      g.write(QString::fromUtf8(f.readAll()).replace("{Vencimiento}", "{fac_ven|dd/mm/yyyy}").toUtf8());
      g.close();
      db::pooled(MMain::ConexionEmpresas)
          .execute("INSERT INTO formatos (CodEmp, Apli, Formato, FormBase, Editado, PosLogo, Lopd, DatRegistro, "
                   "DatContacto, FechaCreacion) VALUES ('1','F','P099','F1D','S','','N','N','C',?)",
                   {QDate(2021, 1, 1)});
    } else {
      diseno(base, n, codigo);
    }
    QFile::remove(pdf);
    emp().execute("UPDATE CabFac SET Fac_est = NULL WHERE Serie = 'A' AND Fac_cod = 11");
    auto p = peticion(codigo, "11", "11", "A");
    p.tipoSalida = 3;
    Emitir::EmiteZerorivu(p);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString t = texto();
    EXPECT_TRUE(t.contains("GESTION SIN VENCIMIENTO")) << t.toStdString();
    EXPECT_FALSE(t.contains("1900")) << t.toStdString();
    if (QString(base) != "editado") {
      EXPECT_TRUE(t.contains("Vencimiento: A LA VISTA")) << t.toStdString();
    }
  }
}

// An "R1" emission for a client whose full name takes its 152 characters and
// whose town line is 52: the receipt the emission prints shows every word of
// both, the name wrapped in its box.
TEST_F(EmisionPdf, ReciboR1ConElNombreYLaPoblacionMasLargos) {
  const QString completo = nombreYPoblacionMasLargos();
  factura("A", 8, 1, QDate(2021, 2, 1), {Linea{1, 1234.5, "HONORARIOS", 21}});
  auto p = peticion("R1", "8", "8", "A");
  p.documento = "R";
  p.tipoSalida = 3;
  Emitir::EmiteZerorivu(p);
  ASSERT_TRUE(QFile::exists(pdf));
  const QString t = texto().simplified();
  const QString poblacion = "38611 - SAN MIGUEL DE ABONA (SANTA CRUZ DE TENERIFE)";
  ASSERT_EQ(poblacion.size(), 52);
  EXPECT_TRUE(t.contains(poblacion)) << t.toStdString();
  // The name's words in order, whatever lines they take.
  qsizetype desde = 0;
  for (const QString& w : completo.split(' ', Qt::SkipEmptyParts)) {
    const qsizetype en = t.indexOf(QRegularExpression("\\b" + QRegularExpression::escape(w) + "\\b"), desde);
    ASSERT_GE(en, 0) << w.toStdString() << "\n" << t.toStdString();
    desde = en + w.size();
  }
  QProcess png;
  png.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf,
                         QCoreApplication::applicationDirPath() + "/invoicing_emision_R1_nombre_152"});
  EXPECT_TRUE(png.waitForFinished(30000));
}

namespace {

// A row of the printed breakdown: base, rate, quota and, where the invoice
// has a surcharge, its rate and amount.
struct FilaImpresa {
  double base = 0, cuota = 0, recargo = 0;
  QString tipo, tipoRecargo;
};

std::vector<FilaImpresa> filasDesglose(const QString& t) {
  static const QRegularExpression fila(
      R"((?:^|\n)[ \t]*(-?[\d.]+,\d\d)[ \t]+(\d+(?:,\d+)?)[ \t]+(-?[\d.]+,\d\d)(?:[ \t]+(\d+(?:,\d+)?)[ \t]+(-?[\d.]+,\d\d))?[ \t]*(?=\n))");
  std::vector<FilaImpresa> r;
  for (auto it = fila.globalMatch(t); it.hasNext();) {
    const auto m = it.next();
    r.push_back({importe(m.captured(1)), importe(m.captured(3)), importe(m.captured(5)), m.captured(2), m.captured(4)});
  }
  return r;
}

double impreso(const QString& t, const QString& rotulo) {
  const auto m = QRegularExpression(rotulo + R"(\s+(-?[\d.]+,\d\d))").match(t);
  return m.hasMatch() ? importe(m.captured(1)) : 0;
}

// An amount as a line prints it: every decimal it keeps, the cents at least.
QString conSusDecimales(double x) {
  QString s = QString::number(x, 'f', 4).remove(QRegularExpression("0{1,2}$"));
  s.replace('.', ',');
  // the thousands grouped as the page groups them: 97.410.398,50
  for (qsizetype i = s.indexOf(',') - 3; i > (s.startsWith('-') ? 1 : 0); i -= 3) s.insert(i, '.');
  return s;
}

// An amount as a page column of `n` decimals shows it: 29,000 and 2,175 in
// a company of 3 decimals, never 29,00 beside 2,175.
QString alosDecimales(double x, int n) {
  QString s = db::importes::redondea(std::fabs(x), n) == 0 ? QString::number(0.0, 'f', n)
                                                           : QString::number(db::importes::redondea(x, n), 'f', n);
  s.replace('.', ',');
  for (qsizetype i = s.indexOf(',') - 3; i > (s.startsWith('-') ? 1 : 0); i -= 3) s.insert(i, '.');
  return s;
}

QString tipoImpreso(double tipo) { return QString::number(tipo, 'f', 2).remove(QRegularExpression("\\.?0+$")).replace('.', ','); }

}  // namespace

class EmisionPdfDesglose : public EmisionPdf {
 protected:
  // The invoice's lines as the invoice window stores them, every decimal
  // kept, a surcharge amount by line where given.
  void guarda(int numero, const testing_support::FacturaCalculada& f, const std::vector<double>& recargos = {}) {
    std::vector<Linea> lineas;
    for (const auto& l : f.lineas) lineas.push_back(Linea{l.cantidad, l.precio, QString("LINEA %1").arg(lineas.size() + 1), l.tipo});
    factura("A", numero, 1, QDate(2021, 3, 1), lineas);
    db::importes::ComoVienen tal;
    for (std::size_t i = 0; i < f.lineas.size(); ++i) {
      const auto& l = f.lineas[i];
      emp().execute("UPDATE LinFac SET Fac_tli = ?, Fac_dto = ?, Fac_cdto = ?, Fac_biva = ?, Fac_cuo = ?, "
                    "Fac_ret = ?, Fac_sup = ?, Fac_rec = ? WHERE Serie = 'A' AND Fac_cod = ? AND Fac_Lin = ?",
                    {l.tli, l.dto, l.cdto, l.biva, l.cuo, l.ret, l.suplido ? 1 : 0,
                     i < recargos.size() ? recargos[i] : 0.0, numero, int(i + 1)});
    }
    // The header as the totals routine forms it from those lines, in the
    // summing or the rounding twin.
    MMain::EDudereaActiva = f.redondeoLinea;
    RutComu::ActualizaTotalesDuderea(numero, "A", 2021, false, "-1");
    MMain::EDudereaActiva = false;
    auto cab = emp().query("SELECT Fac_tot FROM CabFac WHERE Serie = 'A' AND Fac_cod = ?", {numero});
    EXPECT_NEAR(cab->value(0).toDouble(), f.tot, 1e-9) << f.nombre;
  }
  // The invoice printed with every invoice layout the program ships (the
  // fixed F2 and the six bases of the personal layouts), each page's text
  // handed on and its first page kept as a picture beside the test binary.
  void enCadaDiseno(int numero, const QString& foto, const std::function<void(const char*, const QString&)>& mira) {
    int n = 0;
    for (const char* base : {"F2", "F1D", "F1I", "F2N", "F99D", "F99I", "F99N"}) {
      QString codigo;
      ASSERT_NO_FATAL_FAILURE(diseno(base, n, codigo));
      QFile::remove(pdf);
      emp().execute("UPDATE CabFac SET Fac_est = NULL WHERE Serie = 'A' AND Fac_cod = ?", {numero});
      auto p = peticion(codigo, QString::number(numero), QString::number(numero), "A");
      p.tipoSalida = 3;
      Emitir::EmiteZerorivu(p);
      ASSERT_TRUE(QFile::exists(pdf)) << base;
      QProcess png;
      png.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf,
                             QCoreApplication::applicationDirPath() + "/invoicing_emision_" + base + "_" + foto});
      EXPECT_TRUE(png.waitForFinished(30000));
      mira(base, texto());
    }
  }
};

// Each invoice of the hand-worked table, printed: every rate row shows the
// rate of its lines, the quotas add up to the invoice's quota to the cent
// and the bases to its base, and the bases, the quotas and the withholding
// make the printed total (with the outlays, which the breakdown leaves out).
TEST_F(EmisionPdfDesglose, LasDudereasCalculadasSumanLoQueImprimen) {
  int numero = 20;
  const auto decimales = MMain::DecimalesEmpresa;
  for (const auto& f : testing_support::FacturasCalculadas()) {
    guarda(++numero, f);
    double suplidos = 0;
    for (const auto& l : f.lineas)
      if (l.suplido) suplidos += l.tli;
    // printed by a company of the invoice's decimals and twin
    MMain::DecimalesEmpresa = std::uint8_t(f.decimales);
    MMain::EDudereaActiva = f.redondeoLinea;
    const int columna = f.redondeoLinea ? 2 : std::max(2, f.decimales);
    enCadaDiseno(numero, f.nombre, [&](const char* base, const QString& t) {
      const std::string donde = std::string(f.nombre) + " " + base + "\n" + t.toStdString();
      const std::vector<FilaImpresa> filas = filasDesglose(t);
      ASSERT_EQ(filas.size(), f.tramos.size()) << donde;
      double bases = 0, cuotas = 0;
      for (const auto& b : f.tramos) {
        const auto i = std::find_if(filas.begin(), filas.end(), [&](const FilaImpresa& x) { return x.tipo == tipoImpreso(b.tipo); });
        ASSERT_NE(i, filas.end()) << tipoImpreso(b.tipo).toStdString() << " " << donde;
        EXPECT_NEAR(i->base, b.base, 0.0101) << donde;
        EXPECT_DOUBLE_EQ(i->cuota, b.cuotaPagina) << donde;
        bases += i->base;
        cuotas += i->cuota;
      }
      EXPECT_NEAR(bases, f.panelBase, 1e-6) << donde;
      EXPECT_NEAR(cuotas, f.panelCuota, 1e-6) << donde;
      EXPECT_NEAR(impreso(t, "Retención"), f.panelRetencion, 1e-6) << donde;
      EXPECT_NEAR(impreso(t, "TOTAL DUDEREA"), f.panelTotal, 1e-6) << donde;
      EXPECT_EQ(db::importes::centimos(bases + cuotas - f.panelRetencion + suplidos),
                db::importes::centimos(f.panelTotal))
          << donde;
      // Each line's price at the decimals it is kept with, its amount and
      // its discount at the column's one number of decimals, the invoice's
      // (the cents at least): three lines of 10,005 print 10,005, not 10,01
      // three times beside bases of 30,02, and 29,000 beside them, not
      // 29,00. A discount prints with one minus, a credit note's too.
      EXPECT_FALSE(t.contains("--")) << donde;
      for (std::size_t i = 0; i < f.lineas.size(); ++i) {
        const auto& l = f.lineas[i];
        const QString linea = QString("LINEA %1").arg(i + 1);
        const auto m = QRegularExpression(QString(R"([^\n]*\b%1\b[^\n]*)").arg(linea)).match(t);
        ASSERT_TRUE(m.hasMatch()) << linea.toStdString() << " " << donde;
        EXPECT_TRUE(m.captured(0).contains(conSusDecimales(l.precio))) << conSusDecimales(l.precio).toStdString() << " " << donde;
        EXPECT_TRUE(m.captured(0).contains(alosDecimales(l.tli, columna))) << alosDecimales(l.tli, columna).toStdString() << " " << donde;
        if (l.cdto != 0) {
          const QString dto = "-" + alosDecimales(std::fabs(l.cdto), columna);
          EXPECT_TRUE(QRegularExpression("Descuento[^\\n]*" + QRegularExpression::escape(dto) + "\\b").match(t).hasMatch())
              << dto.toStdString() << " " << donde;
        }
      }
    });
  }
  MMain::DecimalesEmpresa = decimales;
  MMain::EDudereaActiva = false;
}

// Rows worked by hand: three bases of 10,005 show 10,01 each but at the
// largest rate, which gives the cent back to the printed base of 30,02;
// 26,10 at 4 % keeps its quota of 1,04 and the cent of the quotas goes to
// the 21 % (5,0421 -> 5,05); surcharge rates as the lines charge them (5,2,
// 1,4 and 0,5), not as their rounded amounts would give (5,19, 1,35, 0,55).
TEST_F(EmisionPdfDesglose, CadaFilaConElTipoDeSusLineasYElCentimoAlTipoMayor) {
  struct Tramo {
    double tipo, base, cuota, recargo;
  };
  struct Caso {
    const char* nombre;
    std::vector<Tramo> tramos;
    double total;
    std::vector<const char*> filas;
  } casos[] = {
      {"tres_bases_de_10_005",
       {{21, 10.005, 2.10105, 0}, {10, 10.005, 1.0005, 0}, {4, 10.005, 0.4002, 0}},
       33.52,
       {R"(\n\s*10,00\s+21\s+2,10\s*\n)", R"(\n\s*10,01\s+10\s+1,00\s*\n)", R"(\n\s*10,01\s+4\s+0,40\s*\n)"}},
      {"cuota_al_tipo_mayor",
       {{21, 24.01, 5.0421, 0}, {4, 26.10, 1.044, 0}},
       56.20,
       {R"(\n\s*24,01\s+21\s+5,05\s*\n)", R"(\n\s*26,10\s+4\s+1,04\s*\n)"}},
      {"tipos_de_recargo",
       {{21, 10.01, 2.1021, 0.52}, {10, 10.35, 1.035, 0.14}, {4, 11, 0.44, 0.06}},
       35.66,
       {R"(\n\s*10,01\s+21\s+2,10\s+5,2\s+0,52\s*\n)", R"(\n\s*10,35\s+10\s+1,04\s+1,4\s+0,14\s*\n)",
        R"(\n\s*11,00\s+4\s+0,44\s+0,5\s+0,06\s*\n)"}},
  };
  int numero = 40;
  for (const Caso& c : casos) {
    testing_support::FacturaCalculada f;
    f.nombre = c.nombre;
    std::vector<double> recargos;
    for (const Tramo& b : c.tramos) {
      f.lineas.push_back(testing_support::L(1, b.base, 0, b.tipo, false, b.base, 0, b.base, b.cuota, 0));
      recargos.push_back(b.recargo);
    }
    f.tot = c.total;
    guarda(++numero, f, recargos);
    enCadaDiseno(numero, c.nombre, [&](const char* base, const QString& t) {
      for (const char* fila : c.filas)
        EXPECT_TRUE(t.contains(QRegularExpression(fila))) << c.nombre << " " << base << " " << fila << "\n" << t.toStdString();
      EXPECT_EQ(filasDesglose(t).size(), c.tramos.size()) << c.nombre << " " << base;
      EXPECT_NEAR(impreso(t, "TOTAL DUDEREA"), c.total, 1e-6) << c.nombre << " " << base;
    });
  }
}

// In fee mode too each line prints the amount the invoice keeps, at the
// company's decimals (the whole column at them: 29,000 at 3), not its
// price times its quantity again: four lines at
// three rates (2,5 x 0,87 = 2,175 kept 2,18 at 2 decimals; 0,5 x 20,01 =
// 10,005 kept 10,01; 2 x 14,50 less 10 %; 1,5 x 15 less 3 %, 0,675 kept 0,68
// at 2), so the lines less their discounts add up to the bases printed (to
// the cent at 2 decimals; at 3 the bases are kept 60,105 and printed 60,11).
TEST_F(EmisionPdfDesglose, EnModoTasasCadaLineaImprimeElImporteQueGuarda) {
  const auto decimales = MMain::DecimalesEmpresa;
  MMain::ControlTasas = "S";
  emp().execute("UPDATE Clientes SET Cli_Ret = 15 WHERE Cli_cod = 1");
  int numero = 60;
  for (const int n : {2, 3}) {
    MMain::DecimalesEmpresa = std::uint8_t(n);
    // the three-rate invoice of the hand-worked table at n decimals
    const auto& tabla = testing_support::FacturasCalculadas();
    const char* nombre = n == 2 ? "TresTiposCuadrados" : "TresTiposTresDecimalesRetencion";
    const auto it = std::find_if(tabla.begin(), tabla.end(), [&](const auto& x) { return std::string(x.nombre) == nombre; });
    ASSERT_NE(it, tabla.end());
    testing_support::FacturaCalculada f = *it;
    f.nombre = n == 2 ? "tasas_dos_decimales" : "tasas_tres_decimales";
    guarda(++numero, f);
    enCadaDiseno(numero, f.nombre, [&](const char* base, const QString& t) {
      const std::string donde = std::string(f.nombre) + " " + base + "\n" + t.toStdString();
      double lineas = 0, descuentos = 0, bases = 0;
      for (std::size_t i = 0; i < f.lineas.size(); ++i) {
        const QString linea = QString("LINEA %1").arg(i + 1);
        const auto m = QRegularExpression(QString(R"([^\n]*\b%1\b[^\n]*?(-?[\d.]+,\d+)[ \t]*(?=\n))").arg(linea)).match(t);
        ASSERT_TRUE(m.hasMatch()) << linea.toStdString() << " " << donde;
        EXPECT_EQ(m.captured(1), alosDecimales(f.lineas[i].tli, n)) << linea.toStdString() << " " << donde;
        lineas += importe(m.captured(1));
      }
      for (auto it = QRegularExpression(R"(Descuento[^\n]*?-([\d.]+,\d+))").globalMatch(t); it.hasNext();)
        descuentos += importe(it.next().captured(1));
      for (const FilaImpresa& fila : filasDesglose(t)) bases += fila.base;
      EXPECT_NEAR(descuentos, n == 2 ? 3.58 : 3.575, 1e-9) << donde;
      EXPECT_NEAR(lineas - descuentos, n == 2 ? 60.11 : 60.105, 1e-9) << donde;
      EXPECT_NEAR(bases, 60.11, 1e-9) << donde;
      EXPECT_NEAR(impreso(t, "TOTAL DUDEREA"), f.tot, 1e-6) << donde;
    });
  }
  MMain::DecimalesEmpresa = decimales;
}

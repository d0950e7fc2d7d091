// The remittance file window: the fixed-width layouts 19, 58 and 32 against
// golden files written by hand from the record tables, the SEPA drivers
// against a recording writer and the real one against the schema, the
// history and the collection of the remitted invoices, all in one
// transaction, and the window's rules, on a company of the test server.
#include "collections/remesas/TextosRemesa.h"
#include "collections/Enganches.h"
#include "collections/remesas/Frmgendis.h"
#include "collections/remesas/FrmgendisLogica.h"
#include "collections/remesas/GeneraFichero.h"
#include "files/FicheroSaliente.h"
#include "ini/Ficini.h"
#include "output/TextoPlano.h"
#include "paths/Paths.h"
#include "startup/Configuracion.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"
#include "ui/controls/TnControl.h"
#include "EsquemaSepa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using namespace collections;
using collections::fichero::LineaSoporte;
using testing_support::ScriptedMessages;

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void comparaGolden(const QByteArray& real, const QString& nombre) {
  if (real == lee(QStringLiteral(MORVAN_GOLDEN_DIR "/remesas/") + nombre)) return;
  QFile f(QDir(QCoreApplication::applicationDirPath()).filePath(nombre + ".real"));
  if (f.open(QIODevice::WriteOnly)) f.write(real);
  ADD_FAILURE() << "differs from " << nombre.toStdString() << ", see " << f.fileName().toStdString();
}

using sepa_prueba::errorEsquema;

const QString kPre = "B15000000002";
const QString kIbanEmp = "ES1021000418404502000513";

QString opcional(int k, const QString& cli, const QString& a, const QString& b = "") {
  return "568" + QString::number(k) + kPre + cli + a.leftJustified(40) + b.leftJustified(40) + QString(40, ' ') +
         QString(13, ' ') + ".";
}
QString concepto(int n, const QString& f) {
  return QString("FRA NUM.- %1   Fecha: %2").arg(n).arg(f).leftJustified(40) + QString(9, ' ') + ".";
}

// Records a SEPA driver's values and calls.
class Grabadora : public fichero::EscritorSepa {
 public:
  struct Llamada {
    QString metodo;
    QString fichero, deudor, concepto, tipo, nif, referencia;
    double importe = 0;
    std::int32_t norma = 0, formato = 0, grupo = 0, numRecGrupo = 0;
    double totalGrupo = 0;
    QDate venciGrupo;
    QString iban;
  };
  std::vector<Llamada> llamadas;
  // Where the calls are also kept once the driver has released the writer.
  std::vector<Llamada>* copia = nullptr;
  void GeneraLinea(bool) override { anota("GeneraLinea"); }
  void GeneraTotales() override { anota("GeneraTotales"); }
  void InicioFichero_XmlFinanciado() override { anota("InicioFichero"); }
  void CabeceraFichero_XmlFinanciado() override { anota("CabeceraFichero"); }
  void InicioGrupo_XmlFinanciado() override { anota("InicioGrupo"); }
  void IdentificacionGrupo_XmlFinanciado(std::int32_t g) override { anota("IdentificacionGrupo", g); }
  void Grupo_XmlFinanciado() override { anota("Grupo"); }
  void FinGrupo_XmlFinanciado() override { anota("FinGrupo"); }
  void FinFichero_XmlFinanciado() override { anota("FinFichero"); }
  QStringList metodos() const {
    QStringList m;
    for (const auto& l : llamadas) m << l.metodo;
    return m;
  }

 private:
  void anota(const QString& m, std::int32_t g = 0) {
    const ClsSepa& s = valores_;
    llamadas.push_back({m, s.FicheroSalida, s.CodigoDeudor, s.Concepto, s.TipoAdeudo.isEmpty() ? "RCUR" : s.TipoAdeudo,
                        s.NifDeudor, s.ReferenciaMandato, s.ImporteDuderea, s.Norma, s.Formato, g, s.NumRecGrupo,
                        s.TotalGrupo, s.FechaVenciGrupo, IbanEmpresa});
    if (copia) copia->push_back(llamadas.back());
  }
};

class Remesa : public ::testing::Test {
 protected:
  void SetUp() override {
    MMain::CifEmpresa = "B15000000";
    MMain::DudereaDebito = "N";
    MMain::EntregaSoporte = "N";
    Ganchos().OpcionesNorma32 = nullptr;
    QDir().mkpath(paths::local("C:\\Remesas"));
    // The company and its address (postcode and town of the bills file).
    e.principal().execute("INSERT INTO Empresas (emp_cod, emp_cif, emp_ndir, emp_nom) VALUES (7, 'B15000000', 1, 'EMP')");
    persona("B15000000", 1, "EMPRESA", "", "", "", "", "28001", "MADRID");
    persona("12345678", 0, "GARCIA", "LOPEZ", "ANA", "C/", "MAYOR", "15001", "SANTIAGO");
    persona("X1234567L", 0, "PEREZ", "PEREZ", "JUAN", "AV", QString::fromUtf8("ESPAÑA"), "28013", "MADRID");
    cliente(10, "12345678", "21000418");
    cliente(20, "X1234567L", "00491500");
    e.principal().execute("INSERT INTO Bancos (Ban_cod, Ban_Pob, Ban_cpo) VALUES ('21000418', ?, ''), "
                          "('00491500', ' MADRID ', '28013')",
                          {QString::fromUtf8("A CORUÑA")});
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_Ent, Fac_LinSop, Fac_ven) "
                   "VALUES ('01', 2021, 101, 10, ?, 123.45, 0, 1, ?)",
                   {QDate(2021, 3, 1), QDate(2021, 4, 30)});
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_tot, Fac_Ent, Fac_LinSop) "
                   "VALUES ('01', 2021, 102, 20, ?, 1, 0, 2)",
                   {QDate(2021, 3, 2)});
  }
  void persona(const QString& nif, int ndir, const QString& a1, const QString& a2, const QString& nom,
               const QString& sig, const QString& dom, const QString& cpo, const QString& pob) {
    e.bd().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom, Dir_sig, Dir_dom, "
                   "dir_num, Dir_pis, Dir_cpo, Dir_pob, Dir_pro, dir_pais) VALUES (?,?,?,?,?,?,?,'1','2',?,?,'PRO','ES')",
                   {nif, ndir, a1, a2, nom, sig, dom, cpo, pob});
  }
  void cliente(int cod, const QString& nif, const QString& ban) {
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban) VALUES (?,?,0,?)", {cod, nif, ban});
  }
  // The three lines of the golden files (the first two for 123.45 + 1.00).
  void lineas(int cuantas, const QString& ctab = "4502000513") {
    struct L {
      int lin, cod;
      QString cli, nom, ban, cta, pts, f02, fac;
      QDate fec;
      std::array<QString, 5> ops;
    };
    const L ls[] = {
        {1, 10, "000000000010", QString("GARCIA LOPEZ ANA").leftJustified(30) + "12345678Z ", "21000001",
         "450200051332", "0000012345", "       101", concepto(101, "01/03/2021"), QDate(2021, 3, 1),
         {opcional(1, "000000000010", "CONCEPTO UNO"), "", opcional(3, "000000000010", "CONCEPTO TRES", "SEGUNDO"),
          "0", ""}},
        {2, 20, "000000000020", QString("PEREZ PEREZ JUAN").leftJustified(30) + "00000001R ", "21000002",
         "110200000001", "0000000100", "       102", concepto(102, "02/03/2021"), QDate(2021, 3, 2),
         {opcional(1, "000000000020", "CUOTA"), opcional(2, "000000000020", "OTRA CUOTA"), "", "", ""}},
        {3, 30, "000000000030", QString("SOCIEDAD ANONIMA").leftJustified(30) + "A28000001 ", "21000003",
         "220200000002", "0000005000", "       103", concepto(103, "03/03/2021"), QDate(2021, 3, 3),
         {"", "", "", opcional(4, "000000000030", "CUATRO"), opcional(5, "000000000030", "CINCO")}},
    };
    for (int i = 0; i < cuantas; ++i) {
      const L& l = ls[i];
      e.bd().execute(
          "INSERT INTO Soporte (Sop_Lin, Sop_Mar, sop_reg, sop_pre, sop_cli, sop_nom, sop_ban, sop_cta, sop_pts, "
          "sop_f01, sop_f02, sop_fac, sop_op1, sop_op2, sop_op3, sop_op4, sop_op5, sop_bemp, sop_ctab, Serie, sop_fec, "
          "Sop_CodCli, Sop_NumFac, Sop_c1, Sop_Agrup, Sop_PorAgente, Ibancli, Biccli, Ibanemp) VALUES "
          "(?,'P','5680',?,?,?,?,?,?,'      ',?,?,?,?,?,?,?,'21000418',?,'01',?,?,?,'RCUR','N','N',?,'CAIXESBBXXX',?)",
          {l.lin, kPre, l.cli, l.nom, l.ban, l.cta, l.pts, l.f02, l.fac, l.ops[0], l.ops[1], l.ops[2], l.ops[3],
           l.ops[4], ctab, l.fec, l.cod, QString::number(100 + l.lin), "ES9121000418450200051332", kIbanEmp});
    }
  }
  // The window after loading, with the values of the golden files.
  std::unique_ptr<FrmgendisLogica> ventana(int norma, bool desglose, const QString& ext = "TXT") {
    auto v = std::make_unique<FrmgendisLogica>();
    v->Hoy = [] { return QDate(2026, 3, 10); };
    v->Carga();
    v->EligeNorma(norma);
    auto& p = v->P();
    v->CambiaExtension(ext);
    p.txtRuta = "C:\\Remesas";
    p.Txtfiche = "ENE21";
    p.Txtsuf = "5";
    p.Txtnifpre = "ESB15000000X";
    p.Txtnompre = "EMPRESA PRESENTADORA DE PRUEBAS";
    p.txtNifOrd = "A123";
    p.txtNomOrd = "ORDENANTE";
    p.Txtfcon = QDate(2021, 3, 10);
    p.Txtfeccar = QDate(2021, 3, 15);
    p.ChkDesglo = desglose;
    return v;
  }
  QString fichero(const QString& ext = "TXT") { return paths::local("C:\\Remesas\\ENE21." + ext); }
  long long cuenta(const QString& t) { return e.cuenta(t); }

  empresa_prueba::Empresa e;
};

// ---- fixed-width layouts ---------------------------------------------------------

TEST_F(Remesa, FicherosDeRegistrosFijosComoLosGolden) {
  struct Caso {
    int norma;
    bool desglose;
    int lineas;
    const char* golden;
  };
  const Caso casos[] = {
      {3, true, 3, "c19_desglose.txt"},   // 3 lines, 2 optional records each: 11 and 13
      {3, false, 3, "c19.txt"},
      {3, false, 2, "c19_dos.txt"},       // 123.45 + 1.00: 0000012445, 4 and 6
      {4, true, 3, "c58_desglose.txt"},   // due date or charge date at 155-160, "5671"
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    e.bd().execute("DELETE FROM Soporte");
    lineas(c.lineas);
    auto v = ventana(c.norma, c.desglose);
    ScriptedMessages m;
    ASSERT_TRUE(v->Acepta());
    EXPECT_EQ(m.asked().size(), 0u);
    EXPECT_EQ(v->P().Txtsuf, "005");
    comparaGolden(lee(fichero()), c.golden);
    EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'L'"), c.lineas);
    EXPECT_FALSE(QFile::exists(ficheros::NombrePrivado(fichero())));
  }
}

TEST_F(Remesa, FicheroDeEfectosComoElGolden) {
  lineas(2, "450200051332");
  auto v = ventana(5, false);
  ScriptedMessages m;
  ASSERT_TRUE(v->Acepta());
  comparaGolden(lee(fichero()), "c32.txt");
}

TEST_F(Remesa, OpcionesDeLaNorma32) {
  lineas(2, "450200051332");
  Ganchos().OpcionesNorma32 = [] { return std::pair<std::int16_t, QString>(12, "9"); };
  auto v = ventana(5, false);
  ScriptedMessages m;
  ASSERT_TRUE(v->Acepta());
  Ganchos().OpcionesNorma32 = nullptr;
  const QList<QByteArray> r = lee(fichero()).split('\n');
  EXPECT_EQ(r[0].mid(12, 4), "0012");
  EXPECT_EQ(r[3].mid(31, 1), "9");
}

TEST(CamposFijos, ReglasDeLosCampos) {
  using namespace fichero;
  EXPECT_EQ(CampoNif("1234"), "000001234");
  EXPECT_EQ(CampoNif(" ESB15000000X "), "15000000X");
  EXPECT_EQ(CampoNombre("ABC").size(), 30);
  EXPECT_EQ(CampoNombre(QString(31, 'N')), QString(30, 'N'));
  EXPECT_EQ(FechaDDMMAA(QDate(2021, 3, 5)), "050321");
  EXPECT_EQ(CampoNumero(12445, 10), "0000012445");
  EXPECT_EQ(CodigoPlaza("28001"), "280000000");
  EXPECT_EQ(CodigoPlaza(""), "  0000000");
  EXPECT_EQ(CodigoPlaza("2"), "2 0000000");
}

TEST(CamposFijos, RegistrosSiempreDe162y150) {
  using namespace fichero;
  LineaSoporte l;
  l.sop_reg = "56";  // stored fields too short or too long
  l.sop_pre = "B1";
  l.sop_nom = QString(60, 'X');
  l.sop_pts = "12";
  l.sop_f02 = "7";
  l.sop_ctab = "1";
  l.sop_op = {"5681CORTO", "", "", "", ""};
  DatosFichero d;
  d.desglose = true;
  d.fcon = d.feccar = QDate(2021, 3, 1);
  for (const char* n : {"19", "58", "32"}) {
    d.CodigoNorma = n;
    const QStringList r = GeneraFicheroAeb({l, l}, d);
    for (const auto& s : r) {
      EXPECT_EQ(s.size(), d.CodigoNorma == "32" ? 150 : 162) << n << " " << s.toStdString();
      EXPECT_TRUE(s.endsWith('.'));
    }
  }
}

// A character outside the Basic Multilingual Plane (two UTF-16 units) is one
// "?" on disk: every stored field is fitted as written, so each record is
// still 162 or 150 bytes.
TEST(CamposFijos, RegistrosDe162y150ConCaracteresFueraDelPlano) {
  using namespace fichero;
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  LineaSoporte l;
  l.sop_reg = "5680";
  l.sop_pre = "B1" + emoji;
  l.sop_cli = emoji + "10";
  l.sop_nom = "GARCIA " + emoji + " LOPEZ " + emoji.repeated(40);
  l.sop_pts = "0000012345";
  l.sop_f02 = emoji;
  l.sop_fac = emoji.repeated(39);
  l.sop_ctab = emoji.repeated(12);
  l.sop_op = {"5681" + emoji.repeated(200), "5682" + emoji.repeated(40), "", "", ""};  // long: kept as stored
  l.deudor.cli_nom = emoji + "GARCIA";
  l.deudor.domLetra = emoji.repeated(34);
  l.Ban_pob = emoji;
  DatosFichero d;
  d.desglose = true;
  d.fcon = d.feccar = QDate(2021, 3, 1);
  d.nomPre = emoji.repeated(30);
  d.nomOrd = "ORDENANTE " + emoji;
  d.pobEmpresa = emoji + "MADRID";
  for (const char* n : {"19", "58", "32"}) {
    d.CodigoNorma = n;
    const QByteArray b = TextoPlano::Bytes(GeneraFicheroAeb({l, l}, d));
    QList<QByteArray> registros = b.split('\n');
    ASSERT_TRUE(registros.takeLast().isEmpty());
    for (const QByteArray& r : registros) {
      EXPECT_EQ(r.size(), d.CodigoNorma == "32" ? 151 : 163) << n << " " << r.toStdString();  // with the CR
      if (!r.startsWith("5681") && !r.startsWith("5671")) {
        EXPECT_TRUE(r.endsWith(".\r")) << r.toStdString();
      }
    }
  }
  EXPECT_EQ(CampoNombre(emoji + "ANA"), "?ANA" + QString(26, ' '));
}

// What a stored text may hold and the bank may not get: control characters
// (a TAB, a CR LF, a form feed, ESC) would split or end a record, and the
// letters outside the SEPA set would reach the bank. Every field is written
// in the bank's character set with its controls as blanks, each record still
// 162 characters; the golden file is written by hand from the record table.
TEST(CamposFijos, ControlesYCaracteresFueraDelJuegoComoElGolden) {
  using namespace fichero;
  LineaSoporte l;
  l.sop_reg = "5680";
  l.sop_pre = "B15000000005";
  l.sop_cli = "000000000010";
  l.sop_nom = QString::fromUtf8("MUÑOZ\tGARCÍA\r\nJOSÉ «ß»");
  l.sop_ban = "21000001";
  l.sop_cta = "450200051332";
  l.sop_pts = "0000012345";
  l.sop_f01 = "      ";
  l.sop_f02 = "       101";
  l.sop_fac = QString::fromUtf8("FRA\x0cNUM.- 101 \x1b[0m€");
  l.sop_op = {"5681" + QString("B15000000005") + "000000000010" + QString::fromUtf8("CUOTA\tÑ«»").leftJustified(40) +
                  QString(93, ' ') + ".",
              "", "", "", ""};
  l.sop_bemp = "21000418";
  l.sop_ctab = "4502000513";
  DatosFichero d;
  d.CodigoNorma = "19";
  d.desglose = true;
  d.sufijo = "005";
  d.nifPre = "B15000000";
  d.nomPre = QString::fromUtf8("PEÑA\t«ß»\r\nSL");
  d.nifOrd = "A123";
  d.nomOrd = QString::fromUtf8("ORDEN€");
  d.fcon = QDate(2021, 3, 10);
  d.feccar = QDate(2021, 3, 15);
  comparaGolden(TextoPlano::Bytes(GeneraFicheroAeb({l}, d)), "c19_caracteres.txt");
}

// The line's name field holds the stored name (30 places) and the debtor's
// tax number after it: a letter the bank spells with fewer or more characters
// never moves the number out of positions 59-67. Golden files written by hand
// from the record tables.
TEST(CamposFijos, NifDelDeudorEnSuSitioConNombresQueCambianDeLargo) {
  using namespace fichero;
  LineaSoporte l;
  l.sop_reg = "5680";
  l.sop_pre = "B15000000005";
  l.sop_cli = "000000000010";
  l.sop_nom = QString::fromUtf8("PEÑA MUÑOZ Mª CARMEN").leftJustified(30) + "12345678Z ";
  l.sop_ban = "21000001";
  l.sop_cta = "450200051332";
  l.sop_pts = "0000012345";
  l.sop_f01 = "      ";
  l.sop_f02 = "       101";
  l.sop_fac = "FRA 101";
  l.sop_bemp = "21000418";
  l.sop_ctab = "4502000513";
  DatosFichero d;
  d.sufijo = "005";
  d.nifPre = d.nifOrd = "B15000000";
  d.nomPre = d.nomOrd = "GESTORIA PRUEBA SL";
  d.fcon = QDate(2021, 3, 10);
  d.feccar = QDate(2021, 3, 15);
  for (const char* n : {"19", "58"}) {
    d.CodigoNorma = n;
    comparaGolden(TextoPlano::Bytes(GeneraFicheroAeb({l}, d)), QString("c%1_nif.txt").arg(n));
  }
  d.CodigoNorma = "19";
  for (const char* nombre : {"Nº 3 ºRUIZ", "GROßE ßAUER", "ÆRØ Æ", "ŒUVRE Œ", "ÞORA Þ", "Mª ªª"}) {
    l.sop_nom = QString::fromUtf8(nombre).leftJustified(30) + "12345678Z ";
    const QString registro = GeneraFicheroAeb({l}, d).at(2);
    EXPECT_EQ(registro.mid(58, 9), "12345678Z") << nombre << " " << registro.toStdString();
    EXPECT_EQ(registro.size(), 162);
  }
}

TEST(CamposFijos, UnTotalQueNoCabeRechazaElFichero) {
  using namespace fichero;
  LineaSoporte l;
  l.sop_pts = "9999999999";
  DatosFichero d;
  d.CodigoNorma = "19";
  EXPECT_NO_THROW(GeneraFicheroAeb({l}, d));
  EXPECT_THROW(GeneraFicheroAeb({l, l}, d), ErrorFichero);
  d.CodigoNorma = "32";
  EXPECT_THROW(GeneraFicheroAeb({l, l}, d), ErrorFichero);
  // The bills file counts its bills in 6 digits and its records (3 × bills
  // + 4) in 7: one bill more than fits refuses the file.
  EXPECT_TRUE(CabenLosEfectos32(0));
  EXPECT_TRUE(CabenLosEfectos32(999999));
  EXPECT_FALSE(CabenLosEfectos32(1000000));
  EXPECT_FALSE(CabenLosEfectos32(3333332));
}

// ---- SEPA route -------------------------------------------------------------------

TEST_F(Remesa, SepaEntregaLosValoresAlEscritor) {
  lineas(2);
  e.bd().execute("INSERT INTO tornal.dbo.Mandato (emp, Apli, Codigo, Firma, Referen) VALUES ('7', 'F', '10', ?, 'REF10')",
                 {QDate(2015, 1, 2)});
  auto v = ventana(1, false, "XML");
  v->P().Txtfeccar = QDate(2021, 3, 20);  // past the four days of 19.14
  v->ClickConce(true);
  v->P().txtConce = "CUOTA MARZO";
  Grabadora g;  // keeps what the driver's own writer recorded
  QString destino;
  v->CreaEscritorSepa = [&](const QString& d) {
    destino = d;
    QFile f(d);  // the file a real writer leaves
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    auto w = std::make_unique<Grabadora>();
    w->copia = &g.llamadas;
    return w;
  };
  ScriptedMessages m;
  m.button(seam::Yes);
  ASSERT_TRUE(v->Acepta());
  EXPECT_EQ(m.last().text,
            QString::fromUtf8("¿Desea aplicar la descripción:  \"CUOTA MARZO\"  a todos los recibos del soporte?"));
  EXPECT_EQ(m.last().style, 4 + 32 + 256);
  ASSERT_EQ(g.llamadas.size(), 3u);
  EXPECT_EQ(g.metodos(), QStringList({"GeneraLinea", "GeneraLinea", "GeneraTotales"}));
  const auto& l1 = g.llamadas[0];
  EXPECT_EQ(l1.fichero, "C:\\Remesas\\ENE21.XML");
  EXPECT_TRUE(destino.endsWith("/ENE21.XML")) << destino.toStdString();
  EXPECT_NE(QFileInfo(destino).absolutePath(), QFileInfo(fichero("XML")).absolutePath());
  EXPECT_EQ(l1.norma, 0);
  EXPECT_EQ(l1.formato, 1);
  EXPECT_DOUBLE_EQ(l1.importe, 123.45);
  EXPECT_EQ(l1.concepto, "CUOTA MARZO" + QString(129, ' '));
  EXPECT_EQ(g.llamadas[1].concepto, l1.concepto);
  EXPECT_EQ(l1.deudor, "10");
  EXPECT_EQ(l1.nif, "12345678");
  EXPECT_EQ(l1.referencia, QString("REF10").leftJustified(35));
  EXPECT_EQ(g.llamadas[1].referencia.trimmed(), "0007/000020/F/X1234567L");
  EXPECT_EQ(l1.iban, kIbanEmp);
}

TEST(SepaConductor, NormaYFormatoYConceptoAutomatico) {
  using namespace fichero;
  LineaSoporte l;
  l.sop_pts = "0000012345";
  l.sop_numfac = " 101 ";
  l.sop_fec = QDate(2021, 3, 1);
  l.deudor.cli_nif = "12345678Z";
  l.sop_op[4] = QString(162, ' ');
  l.sop_op[4].replace(58, 10, "     12,00");
  l.sop_op[4].replace(98, 10, "    100,00");
  l.sop_op[4].replace(116, 2, "21");
  l.sop_op[4].replace(138, 10, "     21,00");
  const QString c = ConceptoAutomatico(l);
  EXPECT_EQ(c.size(), 140);
  EXPECT_EQ(c.trimmed(),
            "Duderea Numero: 101  Fecha: 01/03/2021  Nif deudor: 12345678Z  Total retenciones: 12,00  "
            "Total base IVA: 100,00  IVA 21: 21,00");
  // An invoice of several rates: its VAT line as the remittance writes it.
  {
    LineaSoporte v = l;
    v.sop_op[4].replace(108, 40, remesas::LineaIva("VAR", 28.74));
    EXPECT_TRUE(ConceptoAutomatico(v).trimmed().endsWith("IVA VAR: 28,74")) << ConceptoAutomatico(v).toStdString();
  }
  DatosFichero d;
  d.CodigoNorma = "19.15";
  d.ruta = "C:\\Remesas\\";
  d.fichero = "ENE21";
  d.ext = "TXT";
  Grabadora g;
  GeneraSepa({l}, d, "", "", g);
  EXPECT_EQ(g.llamadas[0].formato, 0);
  EXPECT_EQ(g.llamadas[0].norma, 3);
  EXPECT_EQ(g.llamadas[0].fichero, "C:\\Remesas\\ENE21.TXT");
  EXPECT_EQ(g.llamadas[0].concepto, c);
}

TEST(SepaConductor, GruposPorVencimiento) {
  using namespace fichero;
  auto linea = [](int n, QDate v, const QString& tipo) {
    LineaSoporte l;
    l.Sop_Lin = n;
    l.Sop_CodCli = n;
    l.sop_pts = "0000001000";
    l.FVenci = v;
    l.Sop_c1 = tipo;
    return l;
  };
  std::vector<LineaSoporte> ls = {linea(1, QDate(2021, 4, 1), "FRST"), linea(2, QDate(2021, 4, 1), "FNAL"),
                                  linea(3, QDate(2021, 5, 1), "RCUR")};
  for (auto& l : ls) {
    l.Total = 3000;
    l.NumFic = 3;
    l.TotalGr = l.FVenci.month() == 4 ? 2000 : 1000;
    l.NumFicGr = l.FVenci.month() == 4 ? 2 : 1;
  }
  DatosFichero d;
  d.CodigoNorma = "19.14";
  d.ext = "XML";
  d.financiado = d.vencimiento = true;
  Grabadora g;
  GeneraSepaVencimientos(ls, d, "", "", g);
  EXPECT_EQ(g.metodos(), QStringList({"InicioFichero", "CabeceraFichero", "InicioGrupo", "IdentificacionGrupo",
                                      "Grupo", "Grupo", "FinGrupo", "InicioGrupo", "IdentificacionGrupo", "Grupo",
                                      "FinGrupo", "FinFichero"}));
  // The group header carries what the writer holds when the group opens.
  EXPECT_EQ(g.llamadas[3].grupo, 1);
  EXPECT_EQ(g.llamadas[3].tipo, "RCUR");
  EXPECT_EQ(g.llamadas[3].numRecGrupo, 2);
  EXPECT_DOUBLE_EQ(g.llamadas[3].totalGrupo, 20.0);
  EXPECT_EQ(g.llamadas[8].grupo, 2);
  EXPECT_EQ(g.llamadas[8].tipo, "FNAL");
  EXPECT_EQ(g.llamadas[8].venciGrupo, QDate(2021, 5, 1));
}

TEST_F(Remesa, SepaRealValidaContraElEsquema) {
  lineas(2);
  for (bool financiado : {false, true}) {
    SCOPED_TRACE(financiado);
    e.bd().execute("UPDATE Soporte SET Sop_Mar = 'P', FVenci = NULL");
    const QString ext = financiado ? "xml" : "XML";  // lower case counts as XML
    auto v = ventana(0, false, ext);  // 19.44: no minimum term
    EXPECT_TRUE(v->P().chkFinanciadoHabilitado);
    v->ClickFinanciado(financiado);
    ScriptedMessages m;
    ASSERT_TRUE(v->Acepta());
    const QByteArray x = lee(fichero(ext));
    EXPECT_EQ(errorEsquema(x), "");
    EXPECT_TRUE(x.contains("<InstdAmt Ccy=\"EUR\">123.45</InstdAmt>"));
    EXPECT_FALSE(QFile::exists(ficheros::NombrePrivado(fichero(ext))));
  }
}

// A file the bank would refuse is never kept: a BIC the schema refuses, a
// mandate reference with "//", a mandate signed after the charge date, or
// anything else the pain schema refuses (here a sequence type it does not
// know) stop the generation naming the client or the invoice; no file,
// nothing collected, nothing marked.
TEST_F(Remesa, FicheroQueElBancoRechazariaNoSeGenera) {
  struct Caso {
    QString cambio;
    bool vencimiento;
    QStringList esperado;
  };
  const Caso casos[] = {
      {"UPDATE Soporte SET Biccli = 'CAIXES1BXXX' WHERE Sop_Lin = 1", false, {"cliente 10", "BIC no v"}},
      {"UPDATE Soporte SET Sop_c1 = 'XXXX' WHERE Sop_Lin = 2", false,
       {"esquema pain.008.001.02", "cliente 20, factura 01-102"}},
      {"UPDATE Soporte SET Sop_c1 = 'XXXX' WHERE Sop_Lin = 2", true,
       {"esquema pain.008.001.02", "cliente 20, factura 01-102"}},
      {"UPDATE BancosE SET bic = 'CAIXESBBXX' WHERE emp_cod = 7", false, {"BIC de la cuenta de la empresa"}},
  };
  e.principal().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, iban, bic) VALUES (7, 1, '2100', ?, "
                        "'CAIXESBBXXX')",
                        {kIbanEmp});
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cambio.toStdString());
    e.bd().execute("DELETE FROM Soporte");
    lineas(2);
    e.principal().execute("UPDATE BancosE SET bic = 'CAIXESBBXXX'");
    if (c.cambio.contains("BancosE")) e.principal().execute(c.cambio);
    else e.bd().execute(c.cambio);
    auto v = ventana(0, false, "XML");
    if (c.vencimiento) {
      v->ClickVencimiento(true);
      v->ClickFinanciado(true);
    }
    ScriptedMessages m;
    m.allowUnscripted();
    EXPECT_FALSE(v->Acepta());
    ASSERT_FALSE(m.asked().empty());
    for (const QString& t : c.esperado) EXPECT_TRUE(m.last().text.contains(t)) << m.last().text.toStdString();
    EXPECT_FALSE(QFile::exists(fichero("XML")));
    EXPECT_FALSE(QFile::exists(ficheros::NombrePrivado(fichero("XML"))));
    EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'P'"), 2);
    EXPECT_EQ(cuenta("SoporteHist"), 0);
  }
}

// ---- refusals before anything is written ---------------------------------------------

TEST_F(Remesa, LineasSinDatosRechazanElFichero) {
  struct Caso {
    int norma;
    QString cambio, deshace;
    QString esperado;
  };
  const Caso casos[] = {
      {5, "DELETE FROM Clientes WHERE Cli_cod = 20",
       "INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_ban) VALUES (20, 'X1234567L', 0, '00491500')",
       "Línea 2"},
      {5, "UPDATE empresas.dbo.Bancos SET Ban_cod = 'X' WHERE Ban_cod = '00491500'",
       "UPDATE empresas.dbo.Bancos SET Ban_cod = '00491500' WHERE Ban_cod = 'X'", "sucursal \"00491500\""},
      {1, "UPDATE Clientes SET Cli_NDirCli = 9 WHERE Cli_cod = 10",
       "UPDATE Clientes SET Cli_NDirCli = 0 WHERE Cli_cod = 10", "no existe el cliente 10"},
      {3, "UPDATE Soporte SET Ibanemp = 'ES0000000000000000000000' WHERE Sop_Lin = 2", "", "Línea 2 (PEREZ"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cambio.toStdString());
    e.bd().execute("DELETE FROM Soporte");
    lineas(2, "450200051332");
    e.bd().execute(c.cambio);
    auto v = ventana(c.norma, false, "TXT");
    v->P().Txtfeccar = QDate(2021, 3, 20);
    ScriptedMessages m;
    m.button(seam::Ok);
    EXPECT_FALSE(v->Acepta());
    EXPECT_TRUE(m.last().text.contains(c.esperado)) << m.last().text.toStdString();
    EXPECT_FALSE(QFile::exists(fichero()));
    EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'P'"), 2);
    EXPECT_EQ(cuenta("SoporteHist"), 0);
    if (!c.deshace.isEmpty()) e.bd().execute(c.deshace);
  }
}

// ---- history and collection ---------------------------------------------------------------

TEST_F(Remesa, HistoricoOrdenPorNombreYFecha) {
  e.bd().execute("INSERT INTO SoporteAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES ('01', 2021, 101, 1), "
                 "('01', 2021, 105, 1)");
  const QDate fechas[] = {QDate(2021, 3, 15), QDate(2021, 3, 15), QDate(2021, 3, 16)};
  const int ordenes[] = {1, 2, 1};
  for (int i = 0; i < 3; ++i) {
    e.bd().execute("DELETE FROM Soporte");
    lineas(2);
    auto v = ventana(3, false);
    v->P().Txtfeccar = fechas[i];
    ScriptedMessages m;
    ASSERT_TRUE(v->Acepta());
    EXPECT_EQ(v->OrdenHistorico, ordenes[i]);
    EXPECT_EQ(e.valor("SELECT COUNT(*) FROM SoporteHist WHERE Soporte = 'ENE21' AND Orden = ? AND Sop_Mar = 'P' "
                      "AND Fecha = ?",
                      {ordenes[i], fechas[i]})
                  .toInt(),
              2);
    EXPECT_EQ(e.valor("SELECT COUNT(*) FROM SoporteHistAgr WHERE Orden = ? AND fecha = ? AND Fac_LinSop = 1",
                      {ordenes[i], fechas[i]})
                  .toInt(),
              2);
  }
  EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'L'"), 2);
}

TEST_F(Remesa, CobroSegunDudereaDebitoYRespuesta) {
  struct Caso {
    QString debito, entregaSoporte;
    int respuesta;  // 0: no question
    long long entregas;
    double facEnt;
    QString estado;
  };
  const Caso casos[] = {
      {"D", "S", seam::Yes, 2, 123.45, "PAGADA"}, {"D", "S", seam::No, 0, 0, "PAGADA"},
      {"N", "S", seam::Yes, 2, 123.45, "DEBIDA"}, {"N", "S", seam::No, 0, 0, "DEBIDA"},
      {"N", "N", 0, 0, 0, "DEBIDA"},             {"D", "N", 0, 0, 0, "PAGADA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE((c.debito + c.entregaSoporte + QString::number(c.respuesta)).toStdString());
    e.bd().execute("DELETE FROM Soporte");
    e.bd().execute("DELETE FROM Entregas");
    e.bd().execute("UPDATE CabFac SET Fac_Ent = 0, Fac_est = 'DEBIDA'");
    lineas(2);
    MMain::DudereaDebito = c.debito;
    MMain::EntregaSoporte = c.entregaSoporte;
    auto v = ventana(3, false);
    ScriptedMessages m;
    if (c.respuesta) m.button(c.respuesta);
    // Each invoice collected is told, once committed, so the window showing
    // it shows its payment.
    QStringList contadas;
    Ganchos().DudereaCambiada = [&](std::int32_t numero, const QString& serie, std::int16_t ejer) {
      contadas << QStringLiteral("%1/%2/%3 %4")
                      .arg(serie)
                      .arg(ejer)
                      .arg(numero)
                      .arg(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = ?", {numero}).toString());
    };
    const bool ok = v->Acepta();
    Ganchos().DudereaCambiada = nullptr;
    ASSERT_TRUE(ok);
    const bool cobra = c.entregas || c.debito == "D";
    EXPECT_EQ(contadas, cobra ? QStringList({"01/2021/101 " + c.estado, "01/2021/102 " + c.estado}) : QStringList());
    if (c.respuesta) {
      EXPECT_EQ(m.last().text,
                QString::fromUtf8("¿Damos las zerorivu por cobradas haciendo una entrega por el total del soporte?"));
      EXPECT_EQ(m.last().style, 4 + 64 + 256);
    }
    EXPECT_EQ(cuenta("Entregas"), c.entregas);
    EXPECT_NEAR(e.valor("SELECT Fac_Ent FROM CabFac WHERE Fac_cod = 101").toDouble(), c.facEnt, 1e-9);
    EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 101").toString(), c.estado);
    EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 102").toString(), c.estado);
    if (c.entregas) {
      EXPECT_EQ(cuenta("Entregas WHERE Ent_ET = 'B' AND Ent_Caja = 'N' AND Ent_Exp = 0 AND Ent_Cli = 10 AND "
                       "Ent_Fac = 101 AND Ent_FacSer = '01' AND Ent_FacEjer = 2021"),
                1);
      EXPECT_EQ(e.valor("SELECT MAX(Ent_Lin) FROM Entregas").toInt(), 2);
    }
  }
}

TEST_F(Remesa, LineasAgrupadasYDeColaborador) {
  // Line 1 groups two invoices of client 10; line 2 is collaborator 20's and
  // groups an invoice of client 10 from another year.
  lineas(2);
  e.bd().execute("UPDATE Soporte SET Sop_Agrup = 'S', Sop_NumFac = 'AGRUPADO'");
  e.bd().execute("UPDATE Soporte SET Sop_PorAgente = 'S' WHERE Sop_Lin = 2");
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_Colab, Fac_tot, Fac_Ent, Fac_LinSop) VALUES "
                 "('02', 2021, 101, 10, 0, 10, 4, 1), ('01', 2020, 900, 10, 20, 50, 0, 2), "
                 "('03', 2021, 101, 10, 0, 10, 10, 1)");  // the last one fully paid on account already
  e.bd().execute("INSERT INTO SoporteAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES ('01', 2021, 101, 1), "
                 "('02', 2021, 101, 1), ('01', 2020, 900, 2), ('03', 2021, 101, 1)");
  MMain::DudereaDebito = "D";
  MMain::EntregaSoporte = "S";
  auto v = ventana(3, false);
  ScriptedMessages m;
  m.button(seam::Yes);
  ASSERT_TRUE(v->Acepta());
  EXPECT_EQ(cuenta("Entregas"), 4);
  EXPECT_NEAR(e.valor("SELECT Ent_Importe FROM Entregas WHERE Ent_FacSer = '02'").toDouble(), 6.0, 1e-9);
  EXPECT_NEAR(e.valor("SELECT Ent_Importe FROM Entregas WHERE Ent_FacSer = '03'").toDouble(), 0.0, 1e-9);
  EXPECT_EQ(e.valor("SELECT Ent_Cli FROM Entregas WHERE Ent_Fac = 900").toInt(), 10);
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Ejer = 2020 AND Fac_cod = 900").toString(), "PAGADA");
  EXPECT_NEAR(e.valor("SELECT Fac_Ent FROM CabFac WHERE Serie = '02'").toDouble(), 10.0, 1e-9);
  // Invoice 102 is not grouped into any line: untouched.
  EXPECT_NE(e.valor("SELECT Fac_est FROM CabFac WHERE Fac_cod = 102").toString(), "PAGADA");
}

TEST_F(Remesa, UnFalloNoDejaFicheroNiCobrosYLasLineasSiguenP) {
  lineas(2);
  MMain::DudereaDebito = "D";
  MMain::EntregaSoporte = "S";
  // A file of the same name from an earlier remittance survives the failure.
  QFile viejo(fichero());
  ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
  viejo.write("REMESA ANTERIOR");
  viejo.close();
  auto v = ventana(3, false);
  v->AntesDeConfirmar = [this] {
    // Until the commit the new file has only its private name.
    QFile nuevo(ficheros::NombrePrivado(fichero()));
    EXPECT_TRUE(nuevo.open(QIODevice::ReadOnly));
    EXPECT_NE(nuevo.readAll(), QByteArray("REMESA ANTERIOR"));
    QFile final(fichero());
    EXPECT_TRUE(final.open(QIODevice::ReadOnly));
    EXPECT_EQ(final.readAll(), QByteArray("REMESA ANTERIOR"));
    throw db::Error(db::kErrCommand, "fallo provocado");
  };
  ScriptedMessages m;
  m.button(seam::Yes).button(seam::Ok);
  EXPECT_FALSE(v->Acepta());
  EXPECT_TRUE(m.last().text.contains("fallo provocado"));
  ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
  EXPECT_EQ(viejo.readAll(), QByteArray("REMESA ANTERIOR"));
  viejo.close();
  EXPECT_FALSE(QFile::exists(ficheros::NombrePrivado(fichero())));
  EXPECT_EQ(cuenta("Entregas"), 0);
  EXPECT_EQ(cuenta("CabFac WHERE Fac_est = 'PAGADA'"), 0);
  EXPECT_EQ(cuenta("SoporteHist"), 0);
  EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'P'"), 2);
  // A second run collects once.
  v->AntesDeConfirmar = nullptr;
  m.button(seam::Yes);
  ASSERT_TRUE(v->Acepta());
  EXPECT_EQ(cuenta("Entregas"), 2);
  ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
  EXPECT_NE(viejo.readAll(), QByteArray("REMESA ANTERIOR"));
}

// A workstation killed just before its commit leaves no file under the final
// name (the books do not know the remittance: its lines stay "P"); the next
// run removes the private file it left without a question and writes the
// file. A private file of another name in the folder (an earlier
// remittance's, never committed) goes the same way.
TEST_F(Remesa, PuestoMuertoAntesDeConfirmarNoDejaFicheroQueLosLibrosNoConocen) {
  lineas(2);
  QProcess otro;
  otro.start(REMESA_PUESTO, {"genera", MMain::ConexionEmpresas, MMain::ConexionEmpresa, e.raiz.path()});
  QByteArray salida;
  while (!salida.contains("ANTES DE CONFIRMAR") && otro.waitForReadyRead(120000)) salida += otro.readAllStandardOutput();
  ASSERT_TRUE(salida.contains("ANTES DE CONFIRMAR")) << salida.toStdString() << otro.readAllStandardError().toStdString();
  otro.kill();
  otro.waitForFinished();
  EXPECT_FALSE(QFile::exists(fichero()));
  EXPECT_TRUE(QFile::exists(ficheros::NombrePrivado(fichero())));
  EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'P'"), 2);
  EXPECT_EQ(cuenta("SoporteHist"), 0);
  const QString otroMes = QFileInfo(fichero()).absolutePath() + "/.DIC20.TXT.parcial";
  {
    QFile f(otroMes);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("A MEDIAS");
  }

  auto v = ventana(3, false);
  ScriptedMessages m;
  ASSERT_TRUE(v->Acepta());
  EXPECT_EQ(m.asked().size(), 0u);
  comparaGolden(lee(fichero()), "c19_dos.txt");
  EXPECT_FALSE(QFile::exists(ficheros::NombrePrivado(fichero())));
  EXPECT_FALSE(QFile::exists(otroMes));
  EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'L'"), 2);
  EXPECT_EQ(cuenta("FicSal"), 0);
}

// Two workstations generating into one folder: while the other one holds its
// private file (it waits before its commit) this one is told and touches
// nothing; killed there, its file counts for nothing and the next run
// removes it without a question.
TEST_F(Remesa, DosPuestosEnUnaCarpetaNoSeQuitanElFichero) {
  lineas(2);
  QProcess otro;
  otro.start(REMESA_PUESTO, {"genera", MMain::ConexionEmpresas, MMain::ConexionEmpresa, e.raiz.path()});
  QByteArray salida;
  while (!salida.contains("ANTES DE CONFIRMAR") && otro.waitForReadyRead(120000)) salida += otro.readAllStandardOutput();
  ASSERT_TRUE(salida.contains("ANTES DE CONFIRMAR")) << salida.toStdString() << otro.readAllStandardError().toStdString();
  const QString privado = ficheros::NombrePrivado(fichero());
  ASSERT_TRUE(QFile::exists(privado));
  {
    auto v = ventana(3, false);
    ScriptedMessages m;
    m.button(seam::Ok);
    EXPECT_FALSE(v->Acepta());
    EXPECT_TRUE(m.last().text.contains(QString::fromUtf8("Otro proceso está generando"))) << m.last().text.toStdString();
    EXPECT_TRUE(QFile::exists(privado));
    EXPECT_FALSE(QFile::exists(fichero()));
    EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'P'"), 2);
  }
  otro.kill();
  otro.waitForFinished();
  auto v = ventana(3, false);
  ScriptedMessages m;
  ASSERT_TRUE(v->Acepta());
  EXPECT_EQ(m.asked().size(), 0u);
  comparaGolden(lee(fichero()), "c19_dos.txt");
  EXPECT_FALSE(QFile::exists(privado));
  EXPECT_EQ(cuenta("SoporteHist"), 2);
}

// A workstation killed between its commit and the file's placement: the
// books hold the remittance (its lines "L", the history under the file's
// name), so the next run puts the private file in place without asking.
TEST_F(Remesa, PuestoMuertoTrasConfirmarDejaElFicheroEnSuSitio) {
  lineas(2);
  QProcess otro;
  otro.start(REMESA_PUESTO, {"genera", MMain::ConexionEmpresas, MMain::ConexionEmpresa, e.raiz.path(), "despues"});
  QByteArray salida;
  while (!salida.contains("DESPUES DE CONFIRMAR") && otro.waitForReadyRead(120000))
    salida += otro.readAllStandardOutput();
  ASSERT_TRUE(salida.contains("DESPUES DE CONFIRMAR")) << salida.toStdString()
                                                       << otro.readAllStandardError().toStdString();
  otro.kill();
  otro.waitForFinished();
  const QString privado = ficheros::NombrePrivado(fichero());
  EXPECT_FALSE(QFile::exists(fichero()));
  ASSERT_TRUE(QFile::exists(privado));
  EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'L'"), 2);
  EXPECT_EQ(cuenta("SoporteHist"), 2);

  auto v = ventana(3, false);
  ScriptedMessages m;
  m.button(seam::Ok);
  EXPECT_FALSE(v->Acepta());  // nothing more to generate
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_TRUE(m.last().text.contains("ya estaba generado")) << m.last().text.toStdString();
  EXPECT_FALSE(QFile::exists(privado));
  comparaGolden(lee(fichero()), "c19_dos.txt");
  EXPECT_EQ(cuenta("SoporteHist"), 2);
}

// Another company's committed leftover under this remittance's name (a folder
// both write into, its side file naming their books where the file system
// keeps no attributes): it is left to that company, and this run stops
// naming it, generating and marking nothing.
TEST_F(Remesa, ElRestoDeOtraEmpresaSeDejaYLaGeneracionLaNombra) {
  lineas(2);
  const QString privado = ficheros::NombrePrivado(fichero());
  QDir().mkpath(QFileInfo(privado).absolutePath());
  {
    QFile resto(privado), lado(privado + ".libros");
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly) && lado.open(QIODevice::WriteOnly));
    resto.write("DE LA OTRA EMPRESA");
    lado.write("TnEmp8\nOTROPUESTO");
  }
  auto v = ventana(3, false);
  ScriptedMessages m;
  m.allowUnscripted();
  EXPECT_FALSE(v->Acepta());
  ASSERT_FALSE(m.asked().empty());
  EXPECT_TRUE(m.last().text.contains("TnEmp8") && m.last().text.contains(QString::fromUtf8("no terminó")))
      << m.last().text.toStdString();
  EXPECT_EQ(lee(privado), QByteArray("DE LA OTRA EMPRESA"));
  EXPECT_FALSE(QFile::exists(fichero()));
  EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'P'"), 2);
  EXPECT_EQ(cuenta("SoporteHist"), 0);
}

TEST_F(Remesa, OtroPuestoGeneraMientrasTantoYElFicheroSeRechaza) {
  // Workstation B, on its own connection, liquidates a line or adds one after
  // A read them and before A's transaction (while A asks for the bills
  // options).
  const QString cambios[] = {
      "UPDATE Soporte SET Sop_Mar = 'L' WHERE Sop_Lin = 2",
      "INSERT INTO Soporte (Sop_Lin, Sop_Mar, Sop_CodCli, sop_pts, Ibanemp) VALUES (9, 'P', 10, '0000000100', '" +
          kIbanEmp + "')",
  };
  MMain::EntregaSoporte = "S";
  db::Connection otro(MMain::ConexionEmpresa);
  for (const QString& cambio : cambios) {
    SCOPED_TRACE(cambio.toStdString());
    e.bd().execute("DELETE FROM Soporte");
    lineas(2, "450200051332");
    Ganchos().OpcionesNorma32 = [&] {
      otro.execute(cambio);
      return std::pair<std::int16_t, QString>(1, "0");
    };
    auto v = ventana(5, false);
    ScriptedMessages m;
    m.button(seam::Yes).button(seam::Ok);
    EXPECT_FALSE(v->Acepta());
    Ganchos().OpcionesNorma32 = nullptr;
    EXPECT_TRUE(m.last().text.contains("Otro puesto"));
    EXPECT_EQ(cuenta("Entregas"), 0);
    EXPECT_EQ(cuenta("SoporteHist"), 0);
    EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'L'"), cambio.startsWith("UPDATE") ? 1 : 0);
    EXPECT_FALSE(QFile::exists(fichero()));
  }
}

TEST_F(Remesa, UnEscritorQueNoDejaFicheroNoDaElSoportePorGenerado) {
  lineas(2);
  MMain::DudereaDebito = "D";
  MMain::EntregaSoporte = "S";
  e.principal().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, iban, Emp_SufPres) VALUES "
                        "(7, 1, '2100', ?, '004')",
                        {kIbanEmp});
  auto v = ventana(0, false, "XML");
  Grabadora g;
  v->CreaEscritorSepa = [&](const QString&) {
    auto w = std::make_unique<Grabadora>();  // records the values, writes nothing
    w->copia = &g.llamadas;
    return w;
  };
  ScriptedMessages m;
  m.button(seam::Yes).button(seam::Ok);
  EXPECT_FALSE(v->Acepta());
  EXPECT_TRUE(m.last().text.contains("No se puede escribir el fichero C:\\Remesas\\ENE21.XML"))
      << m.last().text.toStdString();
  EXPECT_EQ(g.metodos(), QStringList({"GeneraLinea", "GeneraLinea", "GeneraTotales"}));  // the lines were collected
  EXPECT_TRUE(v->FicheroGenerado.isEmpty());
  EXPECT_FALSE(QFile::exists(fichero("XML")));
  EXPECT_EQ(cuenta("Entregas"), 0);
  EXPECT_EQ(cuenta("CabFac WHERE Fac_est = 'PAGADA'"), 0);
  EXPECT_EQ(cuenta("SoporteHist"), 0);
  EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'P'"), 2);
  // The bank's suffix goes with the file: still the old one.
  EXPECT_EQ(e.valor("SELECT Emp_SufPres FROM empresas.dbo.BancosE WHERE emp_cod = 7").toString(), "004");
  v->CreaEscritorSepa = nullptr;
  m.button(seam::Yes);
  ASSERT_TRUE(v->Acepta());
  EXPECT_EQ(e.valor("SELECT Emp_SufPres FROM empresas.dbo.BancosE WHERE emp_cod = 7").toString(), "005");
}

// The collection step runs after each line of the SEPA drivers too, plain
// and financed at the due dates.
TEST_F(Remesa, CobroEnLaRutaSepa) {
  MMain::DudereaDebito = "D";
  MMain::EntregaSoporte = "S";
  for (bool financiado : {false, true}) {
    SCOPED_TRACE(financiado);
    e.bd().execute("DELETE FROM Soporte");
    e.bd().execute("DELETE FROM Entregas");
    e.bd().execute("UPDATE CabFac SET Fac_Ent = 0, Fac_est = 'DEBIDA'");
    lineas(2);
    auto v = ventana(0, false, "XML");
    v->ClickFinanciado(financiado);
    ScriptedMessages m;
    m.button(seam::Yes);
    ASSERT_TRUE(v->Acepta());
    EXPECT_EQ(errorEsquema(lee(fichero("XML"))), "");
    EXPECT_EQ(cuenta("Entregas WHERE Ent_ET = 'B' AND Ent_Caja = 'N'"), 2);
    EXPECT_EQ(cuenta("CabFac WHERE Fac_est = 'PAGADA' AND Fac_cod IN (101, 102)"), 2);
    EXPECT_NEAR(e.valor("SELECT Fac_Ent FROM CabFac WHERE Fac_cod = 101").toDouble(), 123.45, 1e-9);
  }
}

// A financed file charged at the due dates: a line left without any date
// (no due date, no invoice date) is charged at the charge date, in the same
// group as the lines due that day, and the group's totals count it there.
// No line asks collection before the file's charge date: a line without due
// date (and without invoice date) and an overdue one are charged that day,
// with the lines due then; a later due date keeps its own group.
TEST_F(Remesa, LineaSinVencimientoSeCargaEnLaFechaDeCargo) {
  lineas(3);
  const QDate cargo(2021, 3, 15);
  e.bd().execute("UPDATE Soporte SET FVenci = ? WHERE Sop_Lin = 2", {cargo});
  e.bd().execute("UPDATE Soporte SET FVenci = ? WHERE Sop_Lin = 3", {QDate(2021, 3, 12)});
  e.bd().execute("UPDATE Soporte SET FVenci = NULL, sop_fec = NULL WHERE Sop_Lin = 1");
  const auto ls = fichero::LeeLineas(e.bd(), true, cargo);
  ASSERT_EQ(ls.size(), 3u);
  for (const auto& l : ls) {
    EXPECT_EQ(l.NumFicGr, 3);
    EXPECT_EQ(l.TotalGr, 12345 + 100 + 5000);
    EXPECT_EQ(l.Total, 12345 + 100 + 5000);
  }
  fichero::DatosFichero d;
  d.CodigoNorma = "19.14";
  d.ext = "XML";
  d.financiado = d.vencimiento = true;
  d.feccar = cargo;
  Grabadora g;
  fichero::GeneraSepaVencimientos(ls, d, "", "", g);
  EXPECT_EQ(g.metodos(), QStringList({"InicioFichero", "CabeceraFichero", "InicioGrupo", "IdentificacionGrupo",
                                      "Grupo", "Grupo", "Grupo", "FinGrupo", "FinFichero"}));
  EXPECT_EQ(g.llamadas[3].venciGrupo, cargo);
  EXPECT_EQ(g.llamadas[3].numRecGrupo, 3);
  EXPECT_DOUBLE_EQ(g.llamadas[3].totalGrupo, 174.45);

  // A later due date keeps its day.
  e.bd().execute("UPDATE Soporte SET FVenci = ? WHERE Sop_Lin = 3", {QDate(2021, 4, 30)});
  const auto ls2 = fichero::LeeLineas(e.bd(), true, cargo);
  Grabadora g2;
  fichero::GeneraSepaVencimientos(ls2, d, "", "", g2);
  EXPECT_EQ(g2.llamadas[3].venciGrupo, cargo);
  EXPECT_EQ(g2.llamadas[3].numRecGrupo, 2);
  EXPECT_EQ(g2.llamadas[7].venciGrupo, QDate(2021, 4, 30));
}

// The real writer, financed at each due date, through the window: lines of
// the golden set take their invoice dates of March 2021, all before the
// charge date; none of the file's payment blocks asks an earlier day.
TEST_F(Remesa, FinanciadoAlVencimientoNuncaPideFechasPasadas) {
  lineas(2);
  e.bd().execute("UPDATE Soporte SET FVenci = NULL");
  e.bd().execute("UPDATE Soporte SET FVenci = ? WHERE Sop_Lin = 2", {QDate(2021, 4, 30)});
  auto v = ventana(0, false, "XML");
  v->ClickVencimiento(true);
  v->ClickFinanciado(true);
  ScriptedMessages m;
  ASSERT_TRUE(v->Acepta()) << (m.asked().empty() ? std::string() : m.last().text.toStdString());
  const QString x = QString::fromLatin1(lee(fichero("XML")));
  EXPECT_EQ(errorEsquema(x.toLatin1()), "");
  EXPECT_EQ(x.count("<ReqdColltnDt>2021-03-15</ReqdColltnDt>"), 1);
  EXPECT_EQ(x.count("<ReqdColltnDt>2021-04-30</ReqdColltnDt>"), 1);
  EXPECT_EQ(x.count("<ReqdColltnDt>"), 2);
}

// No to the minimum-days question generates with the date as typed; a folder
// given as one letter is saved with its ":".
TEST_F(Remesa, NoAlMinimoDeDiasGeneraConLaFechaTecleada) {
  lineas(2);
  QDir().mkpath(paths::local("D:"));
  auto v = ventana(2, false, "XML");  // 19.15: one day at least
  v->P().Txtfeccar = v->P().Txtfcon;
  v->P().txtRuta = "D";
  ScriptedMessages m;
  m.button(seam::No);
  ASSERT_TRUE(v->Acepta());
  EXPECT_EQ(m.asked().size(), 1u);
  EXPECT_TRUE(m.last().text.startsWith("La norma 19.15 establece"));
  EXPECT_EQ(v->P().Txtfeccar, QDate(2021, 3, 10));
  EXPECT_EQ(e.valor("SELECT COUNT(*) FROM SoporteHist WHERE Fecha = ?", {QDate(2021, 3, 10)}).toInt(), 2);
  const QByteArray x = lee(paths::local("D:\\ENE21.XML"));
  EXPECT_TRUE(x.contains("<ReqdColltnDt>2021-03-10</ReqdColltnDt>"));
  EXPECT_EQ(Ficini::LeerValorIni(Ficini::SeccionEmpresa("7"), "RutaSop", Configuracion::ZerorivuIni), "D:");
}

// The history repairs a table without FVenci; a remittance that groups no
// invoices writes no grouped rows; a line without invoice date collects the
// invoice of the working year only.
TEST_F(Remesa, HistoricoSinAgrupadasYLineaSinFecha) {
  e.bd().execute("ALTER TABLE SoporteHist DROP COLUMN FVenci");
  lineas(2);
  e.bd().execute("UPDATE Soporte SET sop_fec = NULL WHERE Sop_Lin = 1");
  e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_tot, Fac_Ent, Fac_LinSop) "
                 "VALUES ('01', 2020, 101, 10, 50, 0, 1)");
  MMain::DudereaDebito = "D";
  auto v = ventana(3, false);
  ScriptedMessages m;
  ASSERT_TRUE(v->Acepta());
  bool hayFVenci = false;
  for (const auto& col : e.bd().columns("SoporteHist"))
    hayFVenci = hayFVenci || col.name.compare("FVenci", Qt::CaseInsensitive) == 0;
  EXPECT_TRUE(hayFVenci);
  EXPECT_EQ(cuenta("SoporteHist"), 2);
  EXPECT_EQ(cuenta("SoporteHistAgr"), 0);
  EXPECT_EQ(e.valor("SELECT Fac_est FROM CabFac WHERE Ejer = 2021 AND Fac_cod = 101").toString(), "PAGADA");
  EXPECT_NE(e.valor("SELECT Fac_est FROM CabFac WHERE Ejer = 2020 AND Fac_cod = 101").toString(), "PAGADA");
}

// ---- the window's rules -----------------------------------------------------------------

TEST(FrmgendisReglas, FechaDeCargoPorDefecto) {
  EXPECT_EQ(FrmgendisLogica::FechaCargoPorDefecto(QDate(2026, 3, 5), "2021"), QDate(2021, 3, 5));
  EXPECT_EQ(FrmgendisLogica::FechaCargoPorDefecto(QDate(2024, 2, 29), "2021"), QDate(2021, 2, 28));
  EXPECT_EQ(FrmgendisLogica::FechaCargoPorDefecto(QDate(2024, 2, 29), "2020"), QDate(2020, 2, 29));
  for (QChar c : QString("/\\.")) EXPECT_FALSE(FrmgendisLogica::CaracterValido(c));
  EXPECT_TRUE(FrmgendisLogica::CaracterValido('A'));
}

TEST_F(Remesa, CargaYReglasDeLasCasillas) {
  const QString sec = Ficini::SeccionEmpresa("7");
  Ficini::GrabarValorIni(sec, "NormaSop", "4", Configuracion::ZerorivuIni);
  Ficini::GrabarValorIni(sec, "ExtFich", "xml", Configuracion::ZerorivuIni);
  Ficini::GrabarValorIni(sec, "SepaFinanciado", "1", Configuracion::ZerorivuIni);
  Ficini::GrabarValorIni(sec, "PonerConceMan", "1", Configuracion::ZerorivuIni);
  Ficini::GrabarValorIni(sec, "ConceMan", "CUOTA", Configuracion::ZerorivuIni);
  lineas(1);
  e.principal().execute("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, iban, Emp_SufPres) VALUES "
                        "(8, 1, '2100', ?, '999'), (7, 1, '2100', ?, '004')",
                        {kIbanEmp, kIbanEmp});
  FrmgendisLogica v;
  v.Hoy = [] { return QDate(2026, 3, 5); };
  v.Carga();
  auto& p = v.P();
  EXPECT_EQ(v.CodigoNorma, "58");
  EXPECT_TRUE(p.ChkDesgloHabilitado);
  EXPECT_FALSE(p.ChkConceHabilitado);
  EXPECT_FALSE(p.ChkConce);
  EXPECT_TRUE(p.chkFinanciado);  // "xml" counts as XML
  EXPECT_TRUE(p.chkVencimiento);
  EXPECT_TRUE(p.lblVenci);
  EXPECT_EQ(p.Txtsuf, "004");  // the open company's bank only
  EXPECT_EQ(p.Txtfeccar, QDate(2021, 3, 5));
  EXPECT_EQ(p.Txtfcon, QDate(2021, 3, 5));
  EXPECT_EQ(p.Txtnompre, MMain::NomEmpresa30);
  EXPECT_EQ(p.Txtnompre.size(), 30);
  // The folder the file goes to on this machine, not its Windows-era name.
  EXPECT_EQ(p.txtRuta, QDir::toNativeSeparators(paths::local("C:\\Tornalw")) + QDir::separator());
  EXPECT_TRUE(p.txtRuta.startsWith(QDir::toNativeSeparators(paths::root()))) << p.txtRuta.toStdString();
  v.EligeNorma(2);
  EXPECT_EQ(v.CodigoNorma, "19.15");
  EXPECT_TRUE(p.ChkConce);
  EXPECT_EQ(p.txtConce, "CUOTA");
  EXPECT_FALSE(p.ChkDesgloHabilitado);
  EXPECT_EQ(v.FocoTrasNorma(), "ChkConce");
  v.CambiaExtension("TXT");
  EXPECT_FALSE(p.chkFinanciado);
  EXPECT_FALSE(p.chkFinanciadoHabilitado);
  EXPECT_FALSE(p.chkVencimientoHabilitado);
  EXPECT_FALSE(p.lblVenci);
  v.EligeNorma(5);
  EXPECT_EQ(v.FocoTrasNorma(), "Txtfcon");
  v.AbrePanelOrdenante();
  EXPECT_TRUE(p.PicOrd);
  EXPECT_FALSE(v.Salir());
  EXPECT_FALSE(p.PicOrd);
  EXPECT_TRUE(v.Salir());
}

TEST_F(Remesa, MinimoDeDiasYValidacion) {
  lineas(1);
  struct Caso {
    int norma;
    bool financiado;
    QDate cargo;
    int respuesta;  // 0: no question
    QDate esperado;
  };
  const QDate con(2021, 3, 10);
  const Caso casos[] = {
      {0, false, con, 0, con},                                  // 19.44: no minimum
      {2, false, con, seam::No, con},                           // 19.15: 0 < 1, asked; No keeps it
      {2, false, con, seam::Yes, QDate(2021, 3, 11)},
      {1, true, QDate(2021, 3, 11), 0, QDate(2021, 3, 14)},     // 19.14 financed at due date: silently
      {1, false, QDate(2021, 3, 14), 0, QDate(2021, 3, 14)},
  };
  for (const auto& c : casos) {
    FrmgendisLogica v;
    v.Carga();
    v.EligeNorma(c.norma);
    v.CambiaExtension("XML");
    v.ClickFinanciado(c.financiado);
    auto& p = v.P();
    p.Txtfiche = "ENE21";
    p.txtRuta = "C:\\Remesas";
    p.Txtfcon = con;
    p.Txtfeccar = c.cargo;
    ScriptedMessages m;
    if (c.respuesta) m.button(c.respuesta);
    EXPECT_TRUE(v.ValidaDatos(FrmgendisLogica::Fichero, true));
    EXPECT_EQ(p.Txtfeccar, c.esperado);
    EXPECT_EQ(m.asked().size(), c.respuesta ? 1u : 0u);
    if (c.respuesta) {
      EXPECT_EQ(m.last().text, QString::fromUtf8("La norma 19.15 establece un mínimo de 1 días para realizar el "
                                                 "cargo\n\n¿ Desea modificar la fecha de cargo ?"));
    }
  }
  FrmgendisLogica v;
  v.Carga();
  auto& p = v.P();
  ScriptedMessages m;
  m.button(seam::Ok).button(seam::Ok).button(seam::Ok).button(seam::Ok).button(seam::Ok);
  p.Txtfiche = "";
  EXPECT_FALSE(v.ValidaDatos(FrmgendisLogica::Fichero, false));
  EXPECT_EQ(m.last().text, " Debe especificar el Nombre del fichero a Generar");
  EXPECT_EQ(m.last().style, 16);
  p.Txtfiche = "A.B";
  EXPECT_FALSE(v.ValidaDatos(FrmgendisLogica::Fichero, false));
  p.txtExt = "X.M";
  EXPECT_FALSE(v.ValidaDatos(FrmgendisLogica::Extension, false));
  EXPECT_EQ(m.last().text,
            QString::fromUtf8("La extensión del fichero no puede contener los caracteres \"/\", \"\\\" ni \".\""));
  EXPECT_EQ(p.foco, "txtExt");
  p.txtExt = "";
  EXPECT_FALSE(v.ValidaDatos(FrmgendisLogica::Extension, false));
  EXPECT_EQ(m.last().text, QString::fromUtf8(" Debe especificar la extensión del fichero a Generar"));
  QDir().mkpath(paths::local("D:"));
  p.txtRuta = "D";
  EXPECT_TRUE(v.ValidaDatos(FrmgendisLogica::Ruta, false));
  EXPECT_EQ(p.txtRuta, "D:");
  p.txtRuta = "C:\\NoExiste";
  EXPECT_FALSE(v.ValidaDatos(FrmgendisLogica::Ruta, false));
  EXPECT_EQ(m.last().text, "La Ruta especificada no se encuentra disponible");
}

TEST_F(Remesa, SoporteVacioGuardaLosAjustesYNoGenera) {
  lineas(1);
  e.bd().execute("UPDATE Soporte SET Sop_Mar = 'L'");  // an earlier remittance, without due date
  auto v = ventana(3, false, "XML");
  v->ClickFinanciado(true);
  ScriptedMessages m;
  m.button(seam::Ok);
  EXPECT_FALSE(v->Acepta());
  EXPECT_EQ(m.last().text, " No existen datos en el Soporte. Debe Generarlo.");
  const QString sec = Ficini::SeccionEmpresa("7");
  EXPECT_EQ(Ficini::LeerValorIni(sec, "NormaSop", Configuracion::ZerorivuIni), "3");
  EXPECT_EQ(Ficini::LeerValorIni(sec, "Sufijo", Configuracion::ZerorivuIni), "005");
  EXPECT_EQ(Ficini::LeerValorIni(sec, "RutaSop", Configuracion::ZerorivuIni), "C:\\Remesas");
  EXPECT_EQ(Ficini::LeerValorIni(sec, "ExtFich", Configuracion::ZerorivuIni), "XML");
  EXPECT_EQ(Ficini::LeerValorIni(sec, "SepaFinanciado", Configuracion::ZerorivuIni), "1");
  EXPECT_FALSE(QFile::exists(fichero("XML")));
  // Financed at the due dates: the lines without one took their invoice date.
  EXPECT_EQ(e.valor("SELECT FVenci FROM Soporte WHERE Sop_Lin = 1").toDate(), QDate(2021, 3, 1));
}

// The norm list keeps its own keys (the arrows do not move it; Enter and Up
// leave it for the fields of its rules) but lets Tab and Backtab move on.
TEST_F(Remesa, TeclasDeLaListaDeNormas) {
  Frmgendis w;
  w.show();
  QCoreApplication::processEvents();
  auto tecla = [](QWidget* o, int k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QKeyEvent p(QEvent::KeyPress, k, mod);
    QCoreApplication::sendEvent(o, &p);
    QKeyEvent r(QEvent::KeyRelease, k, mod);
    QCoreApplication::sendEvent(o, &r);
  };
  w.CmbNorma->setCurrentIndex(3);
  Q_EMIT w.CmbNorma->activated(3);  // 19: the breakdown box after the list
  w.txtExt->setText("TXT");
  const struct {
    int tecla;
    Qt::KeyboardModifiers mod;
    QWidget* destino;  // nullptr: any field but the list
  } casos[] = {
      {Qt::Key_Down, Qt::NoModifier, w.CmbNorma},
      {Qt::Key_Tab, Qt::NoModifier, nullptr},
      {Qt::Key_Backtab, Qt::ShiftModifier, nullptr},
      {Qt::Key_Return, Qt::NoModifier, w.ChkDesglo},
      {Qt::Key_Up, Qt::NoModifier, w.txtExt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecla);
    w.CmbNorma->setFocus();
    ASSERT_EQ(w.focusWidget(), w.CmbNorma);
    tecla(w.CmbNorma, c.tecla, c.mod);
    EXPECT_EQ(w.CmbNorma->currentIndex(), 3);
    if (c.destino) {
      EXPECT_EQ(w.focusWidget(), c.destino);
    } else {
      EXPECT_NE(w.focusWidget(), w.CmbNorma);
    }
  }
}

TEST_F(Remesa, VentanaFuncionaYGuardaCaptura) {
  lineas(2);
  Frmgendis w;
  w.show();
  EXPECT_EQ(w.windowTitle(), "Generar fichero");
  EXPECT_EQ(w.CmbNorma->count(), 6);
  EXPECT_EQ(w.CmbNorma->itemText(5), "32   - Efectos");
  w.CmbNorma->setCurrentIndex(3);
  Q_EMIT w.CmbNorma->activated(3);
  EXPECT_TRUE(w.ChkDesglo->isEnabled());
  EXPECT_FALSE(w.ChkConce->isEnabled());
  w.txtExt->setText("TXT");
  EXPECT_FALSE(w.chkFinanciado->isEnabled());
  w.Txtfiche->setText("ENE21");
  w.txtRuta->setText("C:\\Remesas");
  ASSERT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("frmgendis.png")));
  ScriptedMessages m;
  m.button(seam::Ok);
  w.Aceptar();
  EXPECT_TRUE(QFile::exists(fichero()));
  EXPECT_EQ(cuenta("Soporte WHERE Sop_Mar = 'L'"), 2);
  // The end of the run says where the file is.
  ASSERT_EQ(m.asked().size(), 1u);
  EXPECT_TRUE(m.last().text.startsWith("Fichero generado:\n" + QDir::toNativeSeparators(fichero()) + "\n\n"))
      << m.last().text.toStdString();
}

// The window shows the folder the file goes to; the charge date the minimum
// term moves is on screen before the file is written, and it is the date
// the file carries and the closing message says.
TEST_F(Remesa, VentanaMuestraLaCarpetaYLaFechaDeCargoEscrita) {
  const QString sec = Ficini::SeccionEmpresa("7");
  ASSERT_TRUE(Ficini::GrabarValorIni(sec, "RutaSop", "C:\\Remesas", Configuracion::ZerorivuIni));
  ASSERT_TRUE(Ficini::GrabarValorIni(sec, "ExtFich", "XML", Configuracion::ZerorivuIni));
  ASSERT_TRUE(Ficini::GrabarValorIni(sec, "NormaSop", "1", Configuracion::ZerorivuIni));  // 19.14
  ASSERT_TRUE(Ficini::GrabarValorIni(sec, "SepaFinanciado", "0", Configuracion::ZerorivuIni));
  ASSERT_TRUE(Ficini::GrabarValorIni(sec, "PonerConceMan", "0", Configuracion::ZerorivuIni));
  lineas(2);
  Frmgendis w;
  w.show();
  EXPECT_EQ(w.txtRuta->text(), QDir::toNativeSeparators(paths::local("C:\\Remesas")) + QDir::separator());
  EXPECT_EQ(w.CmbNorma->currentIndex(), 1);
  w.Txtfiche->setText("MAR21");
  w.Txtfcon->setValue(QDate(2021, 3, 10));
  w.Txtfeccar->setValue(QDate(2021, 3, 11));
  QDate enPantalla;
  const auto progreso = w.Logica().AlProgresar;
  w.Logica().AlProgresar = [&](int v) {
    if (!enPantalla.isValid()) enPantalla = w.Txtfeccar->Value();
    progreso(v);
  };
  ScriptedMessages m;
  m.button(seam::Yes).button(seam::Ok);
  w.Aceptar();
  ASSERT_EQ(m.asked().size(), 2u);
  EXPECT_TRUE(m.asked()[0].text.startsWith(QString::fromUtf8("La norma 19.14 establece un mínimo de 4 días")));
  EXPECT_EQ(enPantalla, QDate(2021, 3, 14));
  const QString real = paths::local("C:\\Remesas\\MAR21.XML");
  EXPECT_EQ(m.last().text, "Fichero generado:\n" + QDir::toNativeSeparators(real) +
                               "\n\nFecha de cargo: 14/03/2021");
  const QString x = QString::fromLatin1(lee(real));
  EXPECT_EQ(x.count("<ReqdColltnDt>2021-03-14</ReqdColltnDt>"), 1) << x.toStdString();
  EXPECT_EQ(x.count("<ReqdColltnDt>"), 1);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // The file's name as the messages give it, for either kind of folder.
  fichero::DatosFichero d;
  d.fichero = "A";
  d.ext = "XML";
  for (const auto& [ruta, nombre] : {std::pair<QString, QString>{"C:\\Remesas", "C:\\Remesas\\A.XML"},
                                     {"C:\\Remesas\\", "C:\\Remesas\\A.XML"},
                                     {"/srv/remesas", "/srv/remesas/A.XML"},
                                     {"/srv/remesas/", "/srv/remesas/A.XML"}}) {
    d.ruta = ruta;
    EXPECT_EQ(d.RutaFichero(), nombre);
  }
}

}  // namespace

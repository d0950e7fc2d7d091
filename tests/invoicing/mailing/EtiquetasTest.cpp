// Address labels: which clients get a label (range, section as number or
// text, print key, kind, emitted invoices, address), the marking list, the
// repetition, the formulas, the layouts listed, the defaults after a print,
// and a preview to PDF through the shipped layout.
#include "foundation/Estado.h"
#include "foundation/LogErrores.h"
#include "foundation/TorRCom.h"
#include "invoicing/listings/InformePdf.h"
#include "invoicing/listings/MarcoListado.h"
#include "invoicing/mailing/Frmeti.h"
#include "invoicing/mailing/FrmetiLogica.h"
#include "output/MICrystal.h"
#include "output/PalabrasPdf.h"
#include "support/EmpresaPrueba.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableWidget>
#include <algorithm>

using testing_support::ScriptedMessages;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The words of the label whose text begins with `primera`, in reading
// order: a label is 62 mm wide with 2 between, 36 mm high, from the margins'
// corner (10 mm). A word crossing its label's edge fails.
QString textoEtiqueta(const std::vector<pdf_prueba::Palabra>& ws, const QString& primera) {
  constexpr double kMm = 72.0 / 25.4;
  for (const auto& w : ws) {
    if (w.texto != primera) continue;
    const int col = int((w.caja.center().x() / kMm - 10) / 64), fila = int((w.caja.center().y() / kMm - 10) / 36);
    const QRectF r(QPointF((10 + col * 64) * kMm, (10 + fila * 36) * kMm), QSizeF(62 * kMm, 36 * kMm));
    std::vector<pdf_prueba::Palabra> dentro;
    for (const auto& x : ws)
      if (x.pagina == w.pagina && r.contains(x.caja.center())) {
        EXPECT_TRUE(r.contains(x.caja)) << x.texto.toStdString() << " crosses its label's edge";
        dentro.push_back(x);
      }
    std::stable_sort(dentro.begin(), dentro.end(), [](const auto& a, const auto& b) {
      return std::abs(a.caja.top() - b.caja.top()) > 1 ? a.caja.top() < b.caja.top() : a.caja.left() < b.caja.left();
    });
    QStringList t;
    for (const auto& x : dentro) t << x.texto;
    return t.join(' ');
  }
  return QString();
}

class Etiquetas : public ::testing::Test {
 protected:
  void SetUp() override {
    MMain::RutaPrograma = e.raiz.filePath("TNFAC21");
    QDir().mkpath(MMain::RutaPrograma + "/informes");
    cliente(1, "ALVAREZ", "3", 0);
    cliente(2, "BOUZAS", "30", 1);
    cliente(3, "CASTRO", "3", 0, "", "S");
    cliente(4, "DIAZ", "4", 0, "", "", false);
    cliente(5, "EIRAS", "2", 0, "K1");
    listados::Imprime() = [this](const QString& tabla, const QString& informe, bool preliminar, QWidget*,
                                 const QString& orden) {
      impreso << informe + "|" + (preliminar ? "P" : "I") + "|" + orden;
      filas = leeFilas(tabla);
      for (int i = 1; i <= TorRCom::LimiteVector(MICrystal::NombresFormulas); ++i)
        formulas << (*MICrystal::NombresFormulas)[size_t(i)].toString() + "=" +
                        (*MICrystal::ValoresFormulas)[size_t(i)].toString();
      return true;
    };
  }
  void TearDown() override { listados::Imprime() = nullptr; }
  // A client with its fiscal address (0, "LUGO") and its mailing address (1, "VIGO").
  void cliente(int cod, const QString& ape, const QString& sec, int tipo, const QString& clave = "",
               const QString& baja = "", bool fiscal = true) {
    const QString nif = QString("%1X").arg(cod, 8, 10, QChar('0'));
    if (fiscal)
      e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_sig, "
                            "Dir_dom, Dir_num, Dir_pob, Dir_cpo, Dir_pro, Dir_tel) VALUES (?, 0, ?, 'RIOS', 'ANA', "
                            "' C', 'MAYOR', '1', 'LUGO', '27001', 'LUGO', '982000000')",
                            {nif, ape});
    e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_dom, "
                          "Dir_pob, Dir_cpo, Dir_pro) VALUES (?, 1, ?, 'RIOS', 'ANA', 'PRAZA', 'VIGO', '36001', "
                          "'PONTEVEDRA')",
                          {nif, ape});
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Cli_Baja, Cli_ClaImp, Cli_sec, "
                   "Cli_Tipo) VALUES (?, ?, 0, 1, ?, ?, ?, ?)",
                   {cod, nif, baja, clave, sec, tipo});
  }
  void factura(int num, int cli, const QDate& fecha, const QString& estado) {
    e.bd().execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec, Fac_est, Fac_tot) "
                   "VALUES ('A', 2021, ?, ?, ?, ?, 10)",
                   {num, cli, fecha, estado});
  }
  QStringList leeFilas(const QString& tabla) {
    QStringList r;
    auto rs = e.bd().query("SELECT CodCli, DomCli, PobCli FROM " + tabla + " ORDER BY CodCli");
    for (; !rs->eof(); rs->moveNext())
      r << rs->value(0).toString() + ":" + rs->value(1).toString().trimmed() + ":" + rs->value(2).toString().trimmed();
    return r;
  }
  QStringList codigos() {
    QStringList r;
    for (const QString& f : filas) r << f.section(':', 0, 0);
    return r;
  }
  QStringList impreso, filas, formulas;
  empresa_prueba::Empresa e;
};

TEST_F(Etiquetas, DirectPrintByTheCriteria) {
  etiquetas::FrmetiLogica l(QDate(2021, 3, 10));
  l.P().sec0 = "2";
  l.P().sec1 = "5";
  l.P().chksaca = true;
  ASSERT_TRUE(l.ImprimeEtiquetas(true));
  // Section 30 is outside 2 to 5 as a number; the withdrawn client and the
  // one without a fiscal address get no label.
  EXPECT_EQ(codigos(), QStringList({"1", "5"}));
  EXPECT_EQ(filas.value(0), "1:C MAYOR 1:LUGO");
  EXPECT_EQ(impreso, QStringList{"SQL.rpt|P|PC01EtiCli.NomCli,PC01EtiCli.CodCli"});
  EXPECT_EQ(formulas, QStringList({"tcod=S", "TTel=N", "Fuente=10"}));
  // The print key, the kind and the mailing address.
  l.P().claImp = "K1";
  l.P().chkDirCom = true;
  l.ImprimeEtiquetas(false);
  EXPECT_EQ(filas, QStringList{"5:PRAZA:VIGO"});
  l.P().claImp.clear();
  l.P().filtro = 2;  // agents
  l.ImprimeEtiquetas(false);
  EXPECT_EQ(codigos(), QStringList{"2"});
}

TEST_F(Etiquetas, MarkingListComparesTheSectionAsTextAndIgnoresThePrintKey) {
  etiquetas::FrmetiLogica l(QDate(2021, 3, 10));
  l.P().sec0 = "2";
  l.P().sec1 = "5";
  l.P().claImp = "K9";
  l.AbreSeleccion();
  QList<int> cods;
  for (const auto& f : l.Filas()) cods << f.cod;
  EXPECT_EQ(cods, QList<int>({1, 2, 5}));  // by name; "30" lies between "2" and "5" as text
  l.Marca(1);
  l.Marca(2);
  l.Marca(2);
  l.Marca(2);
  // A client withdrawn after it was marked gets no label.
  l.Marca(5);
  e.bd().execute("UPDATE Clientes SET Cli_Baja = 'S' WHERE Cli_cod = 5");
  ASSERT_TRUE(l.ImprimeEtiquetas(true));
  // The marked clients with their mailing address, whatever the box says.
  EXPECT_EQ(filas, QStringList({"1:PRAZA:VIGO", "2:PRAZA:VIGO"}));
}

TEST_F(Etiquetas, RepetitionAndEmittedInvoices) {
  factura(1, 1, QDate(2021, 3, 1), "PAGADA");
  factura(2, 1, QDate(2021, 3, 2), "DEBIDA");
  factura(3, 1, QDate(2021, 3, 3), "PAGADA");
  factura(4, 5, QDate(2021, 3, 3), "");
  etiquetas::FrmetiLogica l(QDate(2021, 3, 10));
  l.P().chkFacEmi = true;
  l.ImprimeEtiquetas(true);
  EXPECT_EQ(codigos(), QStringList{"1"});
  l.P().chkFacEmi = false;
  l.P().filtro = 1;  // clients, not agents: 1 and 5
  l.P().chkEtiRep = true;
  l.P().nEti = 3;
  l.ImprimeEtiquetas(true);
  EXPECT_EQ(codigos(), QStringList({"1", "1", "1", "5", "5", "5"}));
  EXPECT_EQ(e.cuenta("PC01EtiCli"), 6);
}

TEST_F(Etiquetas, KindStillAppliesWithEmittedInvoices) {
  factura(1, 1, QDate(2021, 3, 1), "PAGADA");
  factura(2, 2, QDate(2021, 3, 2), "PAGADA");  // client 2 is an agent
  etiquetas::FrmetiLogica l(QDate(2021, 3, 10));
  l.P().chkFacEmi = true;
  const struct {
    int filtro;
    QList<int> codigos;
  } casos[] = {{0, {1, 2}}, {1, {1}}, {2, {2}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.filtro);
    l.P().filtro = c.filtro;
    l.CierraSeleccion();
    ASSERT_TRUE(l.ImprimeEtiquetas(true));
    QList<int> directa;
    for (const QString& f : codigos()) directa << f.toInt();
    EXPECT_EQ(directa, c.codigos);
    l.AbreSeleccion();
    QList<int> lista;
    for (const auto& f : l.Filas()) lista << f.cod;
    EXPECT_EQ(lista, c.codigos);
  }
}

TEST_F(Etiquetas, ChecksAndDefaultsAfterAPrint) {
  for (const char* f : {"SQLleetiqexp.json", "sqlLeEtiq2.json", "SQLEtiq1.json", "SQLEtiqexp.json",
                        "SQLEtiq1.propio-20261218-041500.json", "Otro.json"}) {
    QFile x(MMain::RutaPrograma + "/informes/" + f);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(etiquetas::ListaFormatos(MICrystal::CarpetaInformes()), QStringList({"LEETIQ2", "ETIQ1", "ETIQEXP"}));
  etiquetas::FrmetiLogica l(QDate(2021, 3, 10));
  EXPECT_EQ(l.P().formatos.value(0), "LEETIQ2");
  EXPECT_EQ(l.P().fecI, QDate(2021, 3, 1));
  EXPECT_EQ(l.P().fecF, QDate(2021, 3, 31));
  ScriptedMessages m;
  m.allowUnscripted();
  l.P().fuente = 13;
  EXPECT_FALSE(l.ImprimeEtiquetas(true));
  EXPECT_EQ(m.last().text, u("El tamaño de la fuente no es válido. Mínimo 8, Máximo 12."));
  l.P().fuente = 12;
  l.P().fecF = QDate(2021, 2, 1);  // refused also without the invoice option
  EXPECT_FALSE(l.ImprimeEtiquetas(true));
  EXPECT_TRUE(impreso.isEmpty());
  l.P().fecF = QDate(2021, 3, 31);
  l.P().cli0 = "2";
  l.P().forma = 2;
  l.P().orden = 1;
  l.P().claImp = "K1";
  l.P().chkDirCom = true;
  l.P().chkSacaTel = true;
  l.P().filtro = 1;
  ASSERT_TRUE(l.ImprimeEtiquetas(false));
  EXPECT_EQ(impreso, QStringList{"SQLETIQEXP.rpt|I|PC01EtiCli.CodCli"});
  const auto& p = l.P();
  EXPECT_EQ(QStringList({p.cli0, p.cli1, p.sec0, p.sec1}), QStringList({"1", "999999", "0", "9999"}));
  EXPECT_EQ(p.fuente, 10);
  EXPECT_EQ(p.forma, 0);
  EXPECT_EQ(p.orden, 0);
  EXPECT_EQ(p.claImp, "K1");
  EXPECT_TRUE(p.chkDirCom && p.chkSacaTel);
  EXPECT_EQ(p.filtro, 1);
}

TEST_F(Etiquetas, PreviewThroughTheShippedLayout) {
  listados_prueba::InformePdf pdf(e.raiz.path(), {"SQLEtiq1"});
  etiquetas::FrmetiLogica l(QDate(2021, 3, 10));
  ASSERT_EQ(l.P().formatos, QStringList{"ETIQ1"});
  l.P().chkSacaTel = true;
  l.P().chkEtiRep = true;
  l.P().nEti = 2;
  ASSERT_TRUE(l.ImprimeEtiquetas(true));
  EXPECT_EQ(pdf.Informe(), "SQLETIQ1.rpt");
  const QString texto = pdf.Texto();
  EXPECT_EQ(texto.count("ALVAREZ RIOS ANA"), 2) << texto.toStdString();
  EXPECT_EQ(texto.count("BOUZAS RIOS ANA"), 2);
  EXPECT_TRUE(texto.contains("27001 LUGO"));
  EXPECT_TRUE(texto.contains("Tel.: 982000000"));
  EXPECT_FALSE(texto.contains("CASTRO"));
}

// Real names and streets on the shipped labels at the window's 10 points,
// read back word by word: a name of two lines and one of 61 characters
// print whole, a street and its number whole where the label holds them;
// a street too long for its label loses its last whole words, never its
// type, number, floor or door, and only that one is told in the log.
TEST_F(Etiquetas, NamesAndStreetsWholeWithinTheirLabel) {
  struct Caso {
    int cod;
    const char *ape1, *ape2, *nom, *sig, *dom, *num, *pis, *pue;
    QString nombre, calle;  // what the label must show whole
    const char* pob = "LUGO";
  };
  const std::vector<Caso> casos = {
      {21, "RODRÍGUEZ", "FERNÁNDEZ", "MARÍA JOSÉ", "AV", "AVENIDA DE LA CONSTITUCIÓN ESPAÑOLA", "1234", "", "",
       u("RODRÍGUEZ FERNÁNDEZ MARÍA JOSÉ"), u("AV AVENIDA DE LA CONSTITUCIÓN ESPAÑOLA 1234")},
      {22, "FERNÁNDEZ-CASTIÑEIRA", "GONZÁLEZ-VALLADARES", "MARÍA DEL CARMEN EVA", "C", "MAYOR", "12", "", "",
       u("FERNÁNDEZ-CASTIÑEIRA GONZÁLEZ-VALLADARES MARÍA DEL CARMEN EVA"), u("C MAYOR 12")},
      {23, "GARCÍA", "LÓPEZ", "ANA", "AV", "AVENIDA CONSTITUCIÓN ESPAÑOLA MIL OCHOCIENTOS DOCE", "1234", "3", "B",
       u("GARCÍA LÓPEZ ANA"), u("AVENIDA CONSTITUCIÓN ESPAÑOLA MIL OCHOCIENTOS DOCE 1234 3 B")},
      // The longest name, street and town: smaller, never under 8 points.
      {24, "CASTIÑEIRA-FERNÁNDEZ", "GONZÁLEZ-VALLADARES", "MARÍA DEL CARMEN EVA", "AV",
       "AVENIDA DE LOS REYES CATÓLICOS DE ESPAÑA Y AMÉRICA", "1234", "12", "IZ",
       u("CASTIÑEIRA-FERNÁNDEZ GONZÁLEZ-VALLADARES MARÍA DEL CARMEN EVA"),
       u("AV AVENIDA DE LOS REYES CATÓLICOS DE ESPAÑA Y AMÉRICA 1234 12 IZ"), "SAN BARTOLOMÉ DE TIRAJANA"},
  };
  for (const Caso& c : casos) {
    const QString nif = QString("%1X").arg(c.cod, 8, 10, QChar('0'));
    for (int ndir : {0, 1})
      e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_sig, "
                            "Dir_dom, Dir_num, Dir_pis, Dir_pue, Dir_pob, Dir_cpo, Dir_pro) VALUES (?, ?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, '27001', 'LUGO')",
                            {nif, ndir, u(c.ape1), u(c.ape2), u(c.nom), u(c.sig), u(c.dom), u(c.num), u(c.pis), u(c.pue),
                             u(c.pob)});
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Cli_sec, Cli_Tipo) "
                   "VALUES (?, ?, 0, 1, '3', 0)",
                   {c.cod, nif});
  }
  QFile log(LogErrores::Ruta());
  const qint64 antes = log.exists() ? log.size() : 0;
  listados_prueba::InformePdf pdf(e.raiz.path(), {"SQLEtiq1"});
  etiquetas::FrmetiLogica l(QDate(2021, 3, 10));
  ASSERT_EQ(l.P().fuente, 10);
  l.P().fuente = 12;
  ASSERT_TRUE(l.ImprimeEtiquetas(true));
  pdf.Captura("SQLEtiq1_nombres_reales");
  QStringList notas;
  if (log.open(QIODevice::ReadOnly)) {
    log.seek(antes);
    notas = QStringDecoder("windows-1252")(log.readAll()).operator QString().split("\r\n", Qt::SkipEmptyParts);
  }
  const auto ws = pdf_prueba::palabras(pdf.Fichero());
  auto etiqueta = [&](const QString& primera) { return textoEtiqueta(ws, primera); };
  for (const Caso& c : casos) {
    const QString t = etiqueta(c.nombre.section(' ', 0, 0));
    SCOPED_TRACE(t.toStdString());
    EXPECT_TRUE(t.contains(c.nombre));
    EXPECT_TRUE(t.contains(c.calle));
    EXPECT_TRUE(t.contains(u(c.sig) + " " + u(c.dom).section(' ', 0, 0)));
    EXPECT_TRUE(t.contains(u(c.pob))) << c.pob;
  }
  // Printed whole at the size the label holds it, none under the window's least.
  EXPECT_TRUE(notas.filter(u("no cabe en su etiqueta")).isEmpty()) << notas.join('\n').toStdString();
  static const QRegularExpression impresa(u("se imprime a ([\\d,]+) puntos"));
  int menores = 0;
  for (const QString& n : notas)
    if (const auto m = impresa.match(n); m.hasMatch()) {
      ++menores;
      EXPECT_GE(QLocale(QLocale::Spanish).toDouble(m.captured(1)), 8.0) << n.toStdString();
    }
  EXPECT_GT(menores, 0) << notas.join('\n').toStdString();
}

// Every size the window takes (8 to 12 points): a 61-character name, its
// street, a town of two lines, the province and the phone print whole within
// the label, each line below the one before; a label whose lines the pitch
// cannot hold at the chosen size prints smaller and the log says so.
TEST_F(Etiquetas, EveryLineWholeAtEverySize) {
  e.principal().execute("INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, Dir_Ape1, Dir_Ape2, Dir_Nom, Dir_sig, "
                        "Dir_dom, Dir_num, Dir_pis, Dir_pue, Dir_pob, Dir_cpo, Dir_pro, Dir_tel) VALUES ('00000031X', 0, "
                        "?, ?, ?, 'CL', 'MAYOR', '12', '3', 'B', ?, '35290', 'LAS PALMAS', '928000000')",
                        {u("FERNÁNDEZ-CASTIÑEIRA"), u("GONZÁLEZ-VALLADARES"), u("MARÍA DEL CARMEN EVA"),
                         u("SAN BARTOLOMÉ DE TIRAJANA")});
  e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_NDirEnv, Cli_sec, Cli_Tipo) "
                 "VALUES (31, '00000031X', 0, 0, '3', 0)");
  const QStringList lineas = {u("FERNÁNDEZ-CASTIÑEIRA GONZÁLEZ-VALLADARES MARÍA DEL CARMEN EVA"), u("CL MAYOR 12 3 B"),
                              u("35290 SAN BARTOLOMÉ DE TIRAJANA"), u("LAS PALMAS"), u("Tel.: 928000000")};
  double razon = 0;
  for (int fuente = 8; fuente <= 12; ++fuente) {
    SCOPED_TRACE(fuente);
    QFile log(LogErrores::Ruta());
    const qint64 antes = log.exists() ? log.size() : 0;
    listados_prueba::InformePdf pdf(e.raiz.path(), {"SQLEtiq1"});
    etiquetas::FrmetiLogica l(QDate(2021, 3, 10));
    l.P().fuente = fuente;
    l.P().chkSacaTel = true;
    l.P().cli0 = l.P().cli1 = "31";
    ASSERT_TRUE(l.ImprimeEtiquetas(true));
    if (fuente == 12) pdf.Captura("SQLEtiq1_12_puntos");
    const auto ws = pdf_prueba::palabras(pdf.Fichero());
    // A compound surname may break at its hyphen.
    const QString t = textoEtiqueta(ws, u("FERNÁNDEZ-CASTIÑEIRA")).replace(u("- "), u("-"));
    // Each line's words, in order, each line after the one before.
    qsizetype desde = 0;
    for (const QString& linea : lineas) {
      const qsizetype i = t.indexOf(linea, desde);
      EXPECT_GE(i, 0) << linea.toStdString() << " not whole in: " << t.toStdString();
      if (i >= 0) desde = i + linea.size();
    }
    QString notas;
    if (log.open(QIODevice::ReadOnly)) {
      log.seek(antes);
      notas = QStringDecoder("windows-1252")(log.readAll());
    }
    EXPECT_FALSE(notas.contains(u("no se imprime"))) << notas.toStdString();
    // A label printed smaller than asked is told: its words' height to the
    // size, against that of the smallest size, which every label holds.
    // The engine draws a size in whole tenths of a millimetre.
    const auto dibujado = [](int puntos) { return std::lround(puntos * 254.0 / 72.0) / double(puntos); };
    double mayor = 0;
    for (const auto& w : ws)
      if (w.texto == u("PALMAS")) mayor = w.caja.height() / fuente / dibujado(fuente);
    if (fuente == 8) razon = mayor;
    if (notas.contains(u("no cabe a %1 puntos").arg(fuente))) {
      EXPECT_TRUE(notas.contains(u("la etiqueta de «FERNÁNDEZ-CASTIÑEIRA"))) << notas.toStdString();
      EXPECT_LT(mayor, razon * 0.99);
    } else {
      EXPECT_NEAR(mayor, razon, razon * 0.01) << "printed at another size than " << fuente << " points without a word";
    }
  }
}

// Two workstations print labels of one company at once: each prints only
// its own client's labels.
TEST_F(Etiquetas, TwoWorkstationsAtOnce) {
  const int veces = 10;
  QProcess p1, p2;
  p1.start(ETIQUETAS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "PUESTO1", "1", QString::number(veces)});
  p2.start(ETIQUETAS_PUESTO, {MMain::ConexionEmpresas, MMain::ConexionEmpresa, "PUESTO2", "5", QString::number(veces)});
  ASSERT_TRUE(p1.waitForFinished(120000));
  ASSERT_TRUE(p2.waitForFinished(120000));
  for (QProcess* p : {&p1, &p2}) {
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    const QList<QByteArray> l = p->readAllStandardOutput().trimmed().split('\n');
    EXPECT_EQ(l.size(), veces);
    EXPECT_EQ(l.value(0), "2");
  }
  EXPECT_EQ(e.cuenta("PUESTO1EtiCli WHERE CodCli <> 1"), 0);
  EXPECT_EQ(e.cuenta("PUESTO2EtiCli WHERE CodCli <> 5"), 0);
}

TEST_F(Etiquetas, Window) {
  Frmeti w;
  w.resize(640, 560);
  w.show();
  EXPECT_EQ(w.Txtcli1->text(), "999999");
  EXPECT_TRUE(w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("Frmeti.png")));
  w.cmdSeleccionar->click();
  ASSERT_TRUE(w.Grid->isVisible());
  ASSERT_EQ(w.Grid->rowCount(), 3);
  w.Grid->setCurrentCell(0, 0);
  w.MarcaActual();
  EXPECT_EQ(w.Grid->item(0, 2)->text(), "-1");
  w.Cmdsalir->click();
  EXPECT_FALSE(w.Grid->isVisible());
  EXPECT_TRUE(w.isVisible());
}

}  // namespace

// The journal file of the accounting link: records against hand-made files,
// the re-post question, cancelling, and a failed run.
#include "accounting/exchange/EnganchesEnlace.h"
#include "accounting/exchange/frmExpFacContaLogica.h"
#include "db/Importes.h"
#include "startup/MMain.h"
#include "support/EmpresaPrueba.h"
#include "support/FacturasCalculadas.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using testing_support::ScriptedMessages;

namespace {

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QByteArray golden(const char* nombre) { return lee(QStringLiteral(MORVAN_GOLDEN_DIR "/") + nombre); }

struct Factura {
  QString serie = "A";
  int numero = 125;
  QDate fecha{2021, 3, 15};
  QString estado = "N";
  int cliente = 1;
  std::map<QString, double> importes = {};
  QVariant recti{};
};

class DiarioEnlace : public ::testing::Test {
 protected:
  void SetUp() override {
    enlace::Ganchos().TipoSerie = [](const QString& serie, std::int16_t) {
      return serie == "R" ? QStringLiteral("R") : QString();
    };
    cliente(1, "43000001");
    l.ParametrosPorDefecto();
    l.CreaTablaClientes();
  }
  void TearDown() override {
    enlace::Ganchos().TipoSerie = {};
    MMain::EmpresaIgic = false;
  }
  void cliente(int codigo, const QString& cuenta, double ret = 0) {
    e.bd().execute("INSERT INTO Clientes (Cli_cod, Cli_ccta, Cli_Ret) VALUES (?, ?, ?)", {codigo, cuenta, ret});
  }
  void factura(const Factura& f) {
    QStringList columnas{"Serie", "Ejer", "Fac_cod", "Cli_cod", "Fac_fec", "Fac_EstCon", "Fac_NumRecti"};
    db::Params valores{f.serie, f.fecha.year(), f.numero, f.cliente, f.fecha, f.estado, f.recti};
    for (const auto& [c, v] : f.importes) {
      columnas << c;
      valores << v;
    }
    e.bd().execute("INSERT INTO CabFac (" + columnas.join(", ") + ") VALUES (" +
                       QStringList(columnas.size(), "?").join(", ") + ")",
                   valores);
  }
  // The selection as the window opens it, without its range.
  bool exporta(std::int32_t pendientes = 0) {
    auto rs = e.bd().query(
        "SELECT CabFac.*, clientes.Cli_ccta, clientes.Cli_Ret FROM CabFac INNER JOIN clientes ON "
        "CabFac.Cli_cod = clientes.Cli_cod ORDER BY CabFac.Serie, CabFac.fac_fec, CabFac.Fac_cod");
    l.TotalZerorivuRango = std::int32_t(rs->recordCount());
    return l.ExportaDiario(*rs, false, false, carpeta.path(), pendientes);
  }
  QByteArray diario() { return lee(carpeta.path() + "/XDiario.txt"); }
  QString estado(int numero) {
    return e.valor("SELECT Fac_EstCon FROM CabFac WHERE Fac_cod = ?", {numero}).toString().trimmed();
  }
  QStringList clientesRecogidos() {
    auto rs = e.bd().query("SELECT Cli_Cod, PorIva FROM " + frmExpFacContaLogica::TablaClientes() + " ORDER BY Cli_Cod");
    QStringList l;
    for (; !rs->eof(); rs->moveNext()) l << rs->value(0).toString().trimmed() + "=" + rs->value(1).toString();
    return l;
  }

  empresa_prueba::Empresa e;
  QTemporaryDir carpeta;
  frmExpFacContaLogica l;
};

TEST_F(DiarioEnlace, EntriesMatchTheHandMadeFiles) {
  const std::map<QString, double> a21{{"fac_bas21", 100}, {"fac_cuo21", 21}, {"Fac_Bas", 100}};
  {
    ScriptedMessages script;
    script.allowUnscripted();
    factura({.importes = a21});
    EXPECT_TRUE(exporta());
    EXPECT_EQ(diario(), golden("diario_21.txt"));
    EXPECT_EQ(clientesRecogidos(), QStringList{"43000001=21"});
    EXPECT_EQ(script.last().title, "Enlace Contable");
    EXPECT_EQ(script.last().text, "Traspaso de zerorivu realizado correctamente.\r\nZerorivu Traspasadas: 1.\r\n");
  }
  e.bd().execute("DELETE FROM CabFac");
  {
    ScriptedMessages script;
    script.allowUnscripted();
    l.CreaTablaClientes();
    l.P.Txttra[4] = "4770000?";
    factura({.numero = 126,
             .importes = {{"fac_bas21", 100}, {"fac_cuo21", 21}, {"fac_bas10", 50}, {"fac_cuo10", 5}, {"Fac_Bas", 150}}});
    EXPECT_TRUE(exporta(3));
    EXPECT_EQ(diario(), golden("diario_dos_tipos.txt"));
    // Several rate groups: the client goes with rate 0.
    EXPECT_EQ(clientesRecogidos(), QStringList{"43000001=0"});
    EXPECT_TRUE(script.last().text.endsWith("Zerorivu Pendientes: 3. Cliente sin cuenta contable.\r\n"));
  }
}

TEST_F(DiarioEnlace, RectifyingPeriodRuleIgicAndSurcharge) {
  ScriptedMessages script;
  script.allowUnscripted();
  const auto caso = [&](const char* fichero, const std::vector<Factura>& facturas) {
    e.bd().execute("DELETE FROM CabFac");
    l.CreaTablaClientes();
    for (const auto& f : facturas) factura(f);
    EXPECT_TRUE(exporta());
    EXPECT_EQ(diario(), golden(fichero)) << fichero;
  };
  caso("diario_rectificativa.txt",
       {{.serie = "R", .numero = 3, .importes = {{"fac_bas21", -100}, {"fac_cuo21", -21}, {"Fac_Bas", -100}},
         .recti = "A/125"}});
  caso("diario_2010.txt", {{.numero = 1, .fecha = {2010, 6, 30}, .importes = {{"fac_bas16", 100}, {"fac_cuo16", 16}, {"Fac_Bas", 100}}},
                           {.numero = 2, .fecha = {2010, 7, 1}, .importes = {{"fac_bas16", 100}, {"fac_cuo16", 16}, {"Fac_Bas", 100}}}});
  MMain::EmpresaIgic = true;
  l.P.Txttra[4] = "4770000?";
  caso("diario_igic.txt", {{.numero = 9,
                            .importes = {{"fac_bas21", 100}, {"fac_cuo21", 13.5}, {"fac_bas16", 100}, {"fac_cuo16", 9.5},
                                         {"fac_bas8", 100}, {"fac_cuo8", 7}, {"Fac_Bas", 300}}}});
  MMain::EmpresaIgic = false;
  l.P.Txttra[4] = "47700000";
  l.P.Txttra[7] = "440?";
  cliente(2, "43012345", 15);
  // The outlays are what the invoice's outlay line carries.
  e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_can, Fac_bas, fac_iva, Fac_tli, "
                 "Fac_cdto, Fac_biva, Fac_cuo, fac_ret, Fac_rec, Fac_sup) VALUES ('A', 2021, 127, 1, 1, 1, 35.5, 0, "
                 "35.5, 0, 0, 0, 0, 0, 1)");
  caso("diario_recargo.txt", {{.numero = 127,
                               .cliente = 2,
                               .importes = {{"fac_bas21", 100}, {"fac_cuo21", 21}, {"fac_rec21", 5.2}, {"Fac_Rec", 5.2},
                                            {"Fac_Ret", 15}, {"fac_br21", 100}, {"Fac_Bas", 135.5}}}});
}

TEST_F(DiarioEnlace, RepostQuestionNoAllAndCancel) {
  const std::map<QString, double> a21{{"fac_bas21", 100}, {"fac_cuo21", 21}, {"Fac_Bas", 100}};
  const int registro = 873;
  for (int n = 1; n <= 4; ++n) factura({.numero = n, .estado = n == 3 || n == 1 ? "C" : "N", .importes = a21});
  {
    // "No" at the first: it takes no entry number; "Si" asks again at the third.
    ScriptedMessages script;
    script.button(2).button(1).allowUnscripted();
    EXPECT_TRUE(exporta());
    const QByteArray d = diario();
    ASSERT_EQ(d.size(), 9 * registro);
    EXPECT_EQ(d.mid(0, 6), "     1");
    EXPECT_EQ(d.mid(8 * registro, 6), "     3");
    EXPECT_EQ(script.count(seam::Request::Kind::Message), 3);
    EXPECT_EQ(script.asked()[0].text,
              QString::fromUtf8(" Duderea Numero.- A/1  Ya contabilizada. \r\n ¿ Volver a Contabilizarla ? "));
    EXPECT_EQ(script.asked()[0].captions, QStringList({"Si", "No", "Si a Todo", "Cancelar"}));
  }
  {
    // Every invoice is posted now: "Si a Todo" asks once.
    l.CreaTablaClientes();
    ScriptedMessages script;
    script.button(3).allowUnscripted();
    EXPECT_TRUE(exporta());
    EXPECT_EQ(diario().size(), 12 * registro);
    EXPECT_EQ(script.count(seam::Request::Kind::Message), 2);  // the question and the summary
  }
  {
    // "Cancelar" at the third keeps the two before it, written and marked.
    e.bd().execute("UPDATE CabFac SET Fac_EstCon = CASE WHEN Fac_cod = 3 THEN 'C' ELSE 'N' END");
    l.CreaTablaClientes();
    ScriptedMessages script;
    script.button(4);
    EXPECT_FALSE(exporta());
    EXPECT_EQ(diario().size(), 6 * registro);
    EXPECT_EQ(diario().mid(54, 13), "N/FRA.- A/1  ");
    EXPECT_EQ(diario().mid(3 * registro, 6), "     2");
    EXPECT_EQ(diario().mid(3 * registro + 54, 13), "N/FRA.- A/2  ");
    EXPECT_EQ(QStringList({estado(1), estado(2), estado(3), estado(4)}), QStringList({"C", "C", "C", "N"}));
    EXPECT_EQ(script.asked().size(), 1u);  // no summary
    EXPECT_EQ(l.P.Foco, "txtRuta");
    EXPECT_EQ(clientesRecogidos(), QStringList{"43000001=21"});
  }
}

TEST_F(DiarioEnlace, AFailureLeavesThePreviousFileAndNoMark) {
  {
    QFile f(carpeta.path() + "/XDiario.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ANTERIOR\r\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner);  // read-only: it stays so
  }
  cliente(2, "4");
  const std::map<QString, double> a21{{"fac_bas21", 100}, {"fac_cuo21", 21}, {"Fac_Bas", 100}};
  factura({.numero = 1, .importes = a21});
  factura({.numero = 2, .cliente = 2, .importes = a21});
  // A "?" fees root with a client account shorter than three characters.
  l.P.Txttra[7] = "440?";
  ScriptedMessages script;
  script.allowUnscripted();
  EXPECT_TRUE(exporta());
  EXPECT_TRUE(script.last().text.startsWith("Error: 5\r\n")) << script.last().text.toStdString();
  EXPECT_EQ(diario(), "ANTERIOR\r\n");
  EXPECT_FALSE(QFile::permissions(carpeta.path() + "/XDiario.txt") & QFileDevice::WriteOwner);
  EXPECT_EQ(estado(1), "N");
  EXPECT_EQ(estado(2), "N");
  EXPECT_TRUE(clientesRecogidos().isEmpty());
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{"XDiario.txt"});
}

// A failure when the marks are committed, with the new file already in
// place: the previous file comes back and nothing is marked or collected.
TEST_F(DiarioEnlace, AFailedCommitPutsThePreviousFileBack) {
  {
    QFile f(carpeta.path() + "/XDiario.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ANTERIOR\r\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  }
  factura({.numero = 1, .importes = {{"fac_bas21", 100}, {"fac_cuo21", 21}, {"Fac_Bas", 100}}});
  l.AntesDeConfirmar = [this] {
    EXPECT_NE(diario(), "ANTERIOR\r\n");
    throw db::Error(db::kErrCommand, "fallo provocado");
  };
  ScriptedMessages script;
  script.allowUnscripted();
  exporta();
  EXPECT_TRUE(script.last().text.contains("fallo provocado")) << script.last().text.toStdString();
  EXPECT_EQ(diario(), "ANTERIOR\r\n");
  const auto modo = QFile::permissions(carpeta.path() + "/XDiario.txt");
  EXPECT_FALSE(modo & QFileDevice::WriteOwner);
  EXPECT_TRUE(modo & QFileDevice::ReadGroup);
  EXPECT_EQ(estado(1), "N");
  EXPECT_TRUE(clientesRecogidos().isEmpty());
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{"XDiario.txt"});
}

TEST_F(DiarioEnlace, AnInvoiceOfZeroAmountsWritesNothingButIsMarked) {
  ScriptedMessages script;
  script.allowUnscripted();
  factura({.numero = 1});
  factura({.numero = 2, .importes = {{"fac_bas21", 100}, {"fac_cuo21", 21}, {"Fac_Bas", 100}}});
  EXPECT_TRUE(exporta());
  EXPECT_EQ(diario().size(), 3 * 873);
  EXPECT_EQ(diario().left(6), "     2");
  EXPECT_EQ(estado(1), "C");
}

}  // namespace

// The invoices worked out by hand, each exported alone in companies of 2, 3
// and 4 decimals: its entry is balanced and books the client, the
// withholding, the sales, the VAT and the outlays of the hand figures, the
// same the posting run books.
TEST_F(DiarioEnlace, LasDudereasCalculadasSeExportanCuadradas) {
  struct Vuelve {
    int decimales = MMain::DecimalesEmpresa;
    ~Vuelve() { MMain::DecimalesEmpresa = decimales; }
  } vuelve;
  int n = 300;
  for (const int decimales : {2, 3, 4}) {
    MMain::DecimalesEmpresa = decimales;
    for (const testing_support::FacturaCalculada& f : testing_support::FacturasCalculadas()) {
      SCOPED_TRACE(QString("%1 %2").arg(f.nombre).arg(decimales).toStdString());
      e.bd().execute("DELETE FROM CabFac");
      e.bd().execute("DELETE FROM LinFac");
      e.bd().execute("UPDATE Clientes SET Cli_Ret = ? WHERE Cli_cod = 1", {f.retencion});
      std::map<QString, double> importes{{"Fac_Bas", f.bas}, {"fac_dto", f.dto}, {"Fac_Ret", f.ret},
                                         {"Fac_Rec", 0},     {"Fac_tot", f.tot}};
      for (const testing_support::TramoCalculado& t : f.tramos) {
        const QString r = QString::number(int(t.tipo));
        double ret = 0;
        for (const testing_support::LineaCalculada& k : f.lineas)
          if (k.tipo == t.tipo && !k.suplido) ret += k.ret;
        importes["fac_bas" + r] = t.base;
        importes["fac_cuo" + r] = t.cuota;
        importes["fac_ret" + r] = ret;
        importes["fac_br" + r] = ret != 0 ? t.base : 0.0;
      }
      factura({.numero = ++n, .importes = importes});
      int lin = 0;
      for (const testing_support::LineaCalculada& k : f.lineas)
        e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_can, Fac_bas, Fac_dto, fac_iva, "
                       "Fac_tli, Fac_cdto, Fac_biva, Fac_cuo, fac_ret, Fac_rec, Fac_sup) VALUES "
                       "('A', 2021, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
                       {n, ++lin, k.cantidad, k.precio, k.dto, k.tipo, k.tli, k.cdto, k.biva, k.cuo, k.ret,
                        k.suplido ? 1 : 0});
      l.CreaTablaClientes();
      {
        ScriptedMessages script;
        script.allowUnscripted();
        ASSERT_TRUE(exporta());
      }
      // Each record: its account from column 15, its debit and credit from 239 and 255.
      std::map<QString, double> debe, haber;
      double sumaDebe = 0, sumaHaber = 0;
      for (const QByteArray& linea : diario().split('\n')) {
        if (linea.trimmed().isEmpty()) continue;
        const QString r = QString::fromLatin1(linea);
        const QString grupo = r.mid(14, 3);
        const double d = r.mid(238, 16).trimmed().toDouble(), h = r.mid(254, 16).trimmed().toDouble();
        debe[grupo] += d, haber[grupo] += h;
        sumaDebe += d, sumaHaber += h;
      }
      // to the cent: a sum of twelve-figure doubles carries its own error
      EXPECT_EQ(db::importes::centimos(sumaDebe), db::importes::centimos(sumaHaber));
      // The accounts as the window's boxes give them: VAT, sales, withholding, outlays.
      const auto g = [this](int caja) { return l.P.Txttra[size_t(caja)].left(3); };
      EXPECT_NEAR(debe["430"] - haber["430"], f.asientoCliente, 1e-9);
      EXPECT_NEAR(debe[g(6)] - haber[g(6)], f.asientoRetencion, 1e-9);
      EXPECT_NEAR(haber[g(5)] - debe[g(5)], f.asientoVentas, 1e-9);
      EXPECT_NEAR(haber[g(4)] - debe[g(4)], f.asientoIva, 1e-9);
      EXPECT_NEAR(haber[g(7)] - debe[g(7)], f.asientoSuplidos, 1e-9) << diario().toStdString();
    }
  }
}

// A header formed before the line amounts were kept at the company's
// decimals (two lines of 0,5 x 0,25 at 21 %): its parts add up to 0,31 and
// its total is 0,30. The client's line is the stored total; the cent goes
// with the outlays, and the summary names the invoice.
TEST_F(DiarioEnlace, UnaCabeceraAntiguaSeExportaASuTotalGuardado) {
  factura({.numero = 400,
           .importes = {{"Fac_Bas", 0.25}, {"fac_bas21", 0.26}, {"fac_cuo21", 0.05}, {"Fac_tot", 0.30}}});
  for (const int lin : {1, 2})
    e.bd().execute("INSERT INTO LinFac (Serie, Ejer, Fac_cod, Fac_Lin, Con_cod, Fac_can, Fac_bas, fac_iva, Fac_tli, "
                   "Fac_biva, Fac_cuo, Fac_sup) VALUES ('A', 2021, 400, ?, 1, 0.5, 0.25, 21, 0.125, 0.125, 0.02625, 0)",
                   {lin});
  ScriptedMessages script;
  script.allowUnscripted();
  ASSERT_TRUE(exporta());
  std::map<QString, double> saldo;  // debit less credit, by account
  for (const QByteArray& linea : diario().split('\n'))
    if (!linea.trimmed().isEmpty()) {
      const QString r = QString::fromLatin1(linea);
      saldo[r.mid(14, 12).trimmed()] += r.mid(238, 16).trimmed().toDouble() - r.mid(254, 16).trimmed().toDouble();
    }
  const auto cuenta = [this](int caja) { return l.P.Txttra[size_t(caja)].trimmed(); };
  const std::map<QString, double> esperado{
      {"43000001", 0.30}, {cuenta(5), -0.26}, {cuenta(4), -0.05}, {cuenta(7), 0.01}};
  ASSERT_EQ(saldo.size(), esperado.size()) << diario().toStdString();
  for (const auto& [c, v] : esperado) EXPECT_NEAR(saldo[c], v, 1e-9) << c.toStdString();
  EXPECT_TRUE(script.last().text.contains("A/400: total 0,30; la diferencia de -0,01 va a la cuenta " + cuenta(7) + "."))
      << script.last().text.toStdString();
}

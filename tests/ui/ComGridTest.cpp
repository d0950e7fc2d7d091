// The filter bar's SQL as a pure function: statement + typed cells -> statement.
#include "foundation/TorRCom.h"
#include "ui/grid/ComGrid.h"

#include <gtest/gtest.h>

using ComGrid::CampoRs;
using ComGrid::CeldaFiltro;

namespace {

const QString kEjemplo = "SELECT A.COD, A.NOM AS [NOMBRE] FROM T A WHERE A.BAJA = 0 ORDER BY A.NOM";
const std::vector<CampoRs> kCamposEjemplo = {{"COD", db::adVarChar}, {"NOMBRE", db::adVarChar}};

QString filtra(const QString& sql, std::vector<CeldaFiltro> celdas, const std::vector<CampoRs>& campos,
               bool texto = false) {
  return ComGrid::ConstruirFiltro(sql, celdas, campos, texto);
}

}  // namespace

TEST(ComGridFiltro, WorkedExampleAndEmptyingTheCells) {
  const QString dos = filtra(kEjemplo, {{"COD", "12"}, {"NOMBRE", "ALB"}}, kCamposEjemplo);
  EXPECT_EQ(dos,
            "SELECT A.COD, A.NOM AS [NOMBRE] FROM T A WHERE A.BAJA = 0 and ((A.COD LIKE '12%' AND A.NOM LIKE "
            "'ALB%')) ORDER BY A.NOM");
  // the next change starts from the filtered statement and replaces its filter
  const QString uno = filtra(dos, {{"COD", ""}, {"NOMBRE", "ALB"}}, kCamposEjemplo);
  EXPECT_EQ(uno, "SELECT A.COD, A.NOM AS [NOMBRE] FROM T A WHERE A.BAJA = 0 and ((A.NOM LIKE 'ALB%')) ORDER BY A.NOM");
  EXPECT_EQ(filtra(uno, {{"COD", ""}, {"NOMBRE", " "}}, kCamposEjemplo), kEjemplo);
}

TEST(ComGridFiltro, StatementWithoutWhereGetsTheConditionOnce) {
  const QString sql = "SELECT A.COD, A.NOM AS [NOMBRE] FROM T A ORDER BY A.NOM";
  const QString f = filtra(sql, {{"COD", ""}, {"NOMBRE", "ALB"}}, kCamposEjemplo);
  EXPECT_EQ(f, "SELECT A.COD, A.NOM AS [NOMBRE] FROM T A where ((A.NOM LIKE 'ALB%')) ORDER BY A.NOM");
  EXPECT_EQ(filtra(f, {{"COD", ""}, {"NOMBRE", "ALB"}}, kCamposEjemplo), f);
  EXPECT_EQ(filtra(f, {{"COD", ""}, {"NOMBRE", ""}}, kCamposEjemplo), sql);
}

TEST(ComGridFiltro, TailsComeBackAfterTheConditionInTheirOrder) {
  const QString sql =
      "select c.cod, max(f.fecha) as [ultima], sum(f.imp) as total from c inner join f on f.cli = c.cod "
      "where c.baja = 0 group by c.cod having count(*) > 1 order by c.cod";
  const std::vector<CampoRs> campos = {{"cod", db::adInteger}, {"ultima", db::adDBTimeStamp}, {"total", db::adDouble}};
  EXPECT_EQ(filtra(sql, {{"cod", ""}, {"ultima", "1/2/2021"}, {"total", ""}}, campos),
            "SELECT C.COD, MAX(F.FECHA) AS [ULTIMA], SUM(F.IMP) AS TOTAL FROM C INNER JOIN F ON F.CLI = C.COD "
            "WHERE C.BAJA = 0 and ((F.FECHA = '2021-02-01')) GROUP BY C.COD HAVING COUNT(*) > 1 ORDER BY C.COD");
  // a HAVING before the last WHERE (in a subquery) is no tail of the statement
  const QString sub = "SELECT A.COD FROM T A WHERE A.X IN (SELECT X FROM U GROUP BY X HAVING COUNT(*) > 1)";
  EXPECT_EQ(filtra(sub, {{"COD", "7"}}, {{"COD", db::adInteger}}),
            "SELECT A.COD FROM T A WHERE A.X IN (SELECT X FROM U GROUP BY X HAVING COUNT(*) > 1) and ((A.COD LIKE "
            "'7%'))");
}

TEST(ComGridFiltro, TypedFormsByFieldType) {
  const QString sql = "SELECT F.IMP AS IMPORTE, F.FEC, F.DIA, F.NOM FROM F";
  const std::vector<CampoRs> campos = {
      {"IMPORTE", db::adDouble}, {"FEC", db::adDBTimeStamp}, {"DIA", db::adDate}, {"NOM", db::adVarWChar}};
  struct Caso {
    std::vector<CeldaFiltro> celdas;
    QString condicion;      // what follows "where ((" up to "))"; empty: no filter
    QString textoImporte;   // the amount cell afterwards
  } casos[] = {
      {{{"IMPORTE", "12,5"}}, "F.IMP >=12.5", "12.5"},
      {{{"IMPORTE", "1.234,5"}}, "F.IMP >=1.2345", "1.2345"},
      {{{"IMPORTE", "abc"}, {"NOM", "Ga"}}, "F.NOM LIKE 'Ga%'", "abc"},
      {{{"FEC", "1/2/2021"}}, "F.FEC = '2021-02-01'", ""},
      {{{"FEC", "1/1/1900"}}, "", ""},
      {{{"FEC", "ayer"}}, "", ""},
      {{{"DIA", "01-02"}}, "F.DIA like '01/02%'", ""},
  };
  for (auto& c : casos) {
    std::vector<CeldaFiltro> celdas = c.celdas;
    const QString r = ComGrid::ConstruirFiltro(sql, celdas, campos, false);
    EXPECT_EQ(r, c.condicion.isEmpty() ? sql : sql + " where ((" + c.condicion + "))") << c.celdas[0].texto.toStdString();
    if (!c.textoImporte.isEmpty()) { EXPECT_EQ(celdas[0].texto, c.textoImporte); }
  }
}

TEST(ComGridFiltro, MaxIsUnwrappedExceptInTheTextVariant) {
  const QString sql = "SELECT C.COD, MAX(F.FECHA) AS [ULTIMA] FROM C GROUP BY C.COD";
  const std::vector<CampoRs> campos = {{"COD", db::adInteger}, {"ULTIMA", db::adVarWChar}};
  EXPECT_EQ(filtra(sql, {{"COD", ""}, {"ULTIMA", "20"}}, campos),
            "SELECT C.COD, MAX(F.FECHA) AS [ULTIMA] FROM C where ((F.FECHA LIKE '20%')) GROUP BY C.COD");
  EXPECT_EQ(filtra(sql, {{"COD", ""}, {"ULTIMA", "20"}}, campos, true),
            "SELECT C.COD, MAX(F.FECHA) AS [ULTIMA] FROM C where ((MAX(F.FECHA) LIKE '20%')) GROUP BY C.COD");
}

TEST(ComGridFiltro, TextComparisonOfNumbers) {
  const QString sql = "SELECT F.IMP AS IMPORTE FROM F";
  const std::vector<CampoRs> campos = {{"IMPORTE", db::adDouble}};
  std::vector<CeldaFiltro> celdas = {{"IMPORTE", "2,50"}};
  const QString e = "Cast(F.IMP as VarChar) ";
  QString no;
  for (char d = '1'; d <= '9'; ++d) no += QString(no.isEmpty() ? "" : " or ") + e + " like '2.5" + d + "%'";
  EXPECT_EQ(ComGrid::ConstruirFiltro(sql, celdas, campos, true),
            sql + " where ((" + e + " like '2.5%' and not (" + no + ")))");
  celdas = {{"IMPORTE", "12,3"}};
  EXPECT_EQ(ComGrid::ConstruirFiltro(sql, celdas, campos, true), sql + " where ((" + e + " like '12.3%'))");
  celdas = {{"IMPORTE", "1.2.3"}};
  ComGrid::ConstruirFiltro(sql, celdas, campos, true);
  EXPECT_EQ(celdas[0].texto, "1.23");
}

TEST(ComGridFiltro, DistinctAndDistinctrowStartTheColumnMapAfterTheKeyword) {
  const std::vector<CampoRs> campos = {{"COD", db::adVarChar}};
  EXPECT_EQ(filtra("SELECT DISTINCT A.COD FROM T A", {{"COD", "4"}}, campos),
            "SELECT DISTINCT A.COD FROM T A where ((A.COD LIKE '4%'))");
  EXPECT_EQ(filtra("SELECT DISTINCTROW A.COD FROM T A", {{"COD", "4"}}, campos),
            "SELECT DISTINCTROW A.COD FROM T A where ((A.COD LIKE '4%'))");
}

TEST(ComGridFiltro, ApostrophesAndInjectionAttemptsStayInsideOneLiteral) {
  struct Caso {
    QString tecleado, celda, literal;
  } casos[] = {
      {"ALB'", "ALB", "'ALB%'"},                      // typed at the end: gone
      {"O'BRIAN", "O'BRIA", "'O''BRIA%'"},            // pasted: last character lost, apostrophe doubled
      {"x'; DROP TABLE T; --", "x'; DROP TABLE T; -", "'x''; DROP TABLE T; -%'"},
      {"50%", "50%", "'50%%'"},                       // the user's own % keeps its LIKE meaning
      {"a)) OR ((1=1", "a)) OR ((1=1", "'a)) OR ((1=1%'"},
      {"ORDER BY 1 WHERE", "ORDER BY 1 WHERE", "'ORDER BY 1 WHERE%'"},
  };
  for (const Caso& c : casos) {
    std::vector<CeldaFiltro> celdas = {{"COD", ""}, {"NOMBRE", c.tecleado}};
    const QString r = ComGrid::ConstruirFiltro(kEjemplo, celdas, kCamposEjemplo, false);
    EXPECT_EQ(celdas[1].texto, c.celda);
    EXPECT_EQ(r, "SELECT A.COD, A.NOM AS [NOMBRE] FROM T A WHERE A.BAJA = 0 and ((A.NOM LIKE " + c.literal +
                     ")) ORDER BY A.NOM")
        << c.tecleado.toStdString();
    // and the filter that holds such a text is recognised and replaced next time
    std::vector<CeldaFiltro> vacias = {{"COD", ""}, {"NOMBRE", ""}};
    EXPECT_EQ(ComGrid::ConstruirFiltro(r, vacias, kCamposEjemplo, false), kEjemplo) << c.tecleado.toStdString();
  }
}

TEST(ComGridFiltro, QuotedTextsOfTheStatementKeepTheirCaseAndSubqueriesAreNotSpliced) {
  const QString sql =
      "SELECT e.emp_cod as Código FROM empresas e WHERE e.x = 'abc where' And emp_cod NOT IN (SELECT emp FROM "
      "permisos WHERE usu = '002') ";
  EXPECT_EQ(filtra(sql, {{"Código", "1"}}, {{"código", db::adInteger}}),
            "SELECT E.EMP_COD AS CÓDIGO FROM EMPRESAS E WHERE E.X = 'abc where' AND EMP_COD NOT IN (SELECT EMP FROM "
            "PERMISOS WHERE USU = '002') and ((E.EMP_COD LIKE '1%'))");
}

TEST(ComGridFiltro, FailedStepsGiveAnEmptyStatement) {
  // SELECT *: no expression for the field
  EXPECT_EQ(filtra("SELECT * FROM T", {{"COD", "1"}}, {{"COD", db::adVarChar}}), "");
  // a cell whose field the recordset lacks
  EXPECT_EQ(filtra("SELECT COD FROM T", {{"OTRO", "1"}}, {{"COD", db::adVarChar}}), "");
  // nothing typed: the statement comes back as it was (upper case)
  EXPECT_EQ(filtra("select * from t", {{"COD", ""}}, {{"COD", db::adVarChar}}), "SELECT * FROM T");
}

TEST(ComGridFiltro, ConditionsForTheCallersOwnStatement) {
  const QString sql = "SELECT C.FECHA AS FECHA, C.IMPORTE AS IMPORTE, C.CONCEPTO AS CONCEPTO FROM CAJA C";
  const std::vector<CampoRs> campos = {
      {"FECHA", db::adDBTimeStamp}, {"IMPORTE", db::adDouble}, {"CONCEPTO", db::adVarWChar}};
  EXPECT_EQ(ComGrid::ConstruirCondicionesRecordset(
                sql, {{"FECHA", "3/4/2021"}, {"IMPORTE", "10,5"}, {"CONCEPTO", "O'x"}}, campos),
            "(C.FECHA >= '2021-04-03' AND C.FECHA < '2021-04-04') AND C.IMPORTE >='10.5' AND C.CONCEPTO LIKE "
            "'O''x%'");
  EXPECT_EQ(ComGrid::ConstruirCondicionesRecordset(sql, {{"CONCEPTO", ""}}, campos), "");
  EXPECT_THROW(ComGrid::ConstruirCondicionesRecordset(sql, {{"FECHA", "nunca"}}, campos), TorRCom::Error);
  EXPECT_THROW(ComGrid::ConstruirCondicionesRecordset(sql, {{"OTRO", "1"}}, campos), std::runtime_error);
}

TEST(ComGridTexto, SmallRoutines) {
  EXPECT_EQ(ComGrid::QuitarPuntos("1.234.5"), "1.2345");
  EXPECT_EQ(ComGrid::QuitarPuntos("12"), "12");
  EXPECT_EQ(ComGrid::QuitarAgregado("MAX(F.FEC)"), "F.FEC");
  EXPECT_EQ(ComGrid::QuitarAgregado("SUM(F.IMP)"), "SUM(F.IMP)");
  EXPECT_EQ(ComGrid::ContarComas("a,b,(c,d)"), 3);
  EXPECT_EQ(ComGrid::BuscarEnLista({"A", "B", "C"}, "c"), 2);
  EXPECT_EQ(ComGrid::BuscarEnLista({"A", "B", "C"}, "A"), 0);
  EXPECT_EQ(ComGrid::BuscarEnLista({"A", "B"}, "Z"), 0);
  EXPECT_EQ(ComGrid::QuitarCaracteres("a-b-c", "-", ""), "abc");
  EXPECT_EQ(ComGrid::QuitarComasComillas("O'Neil, S.L."), "ONeil S.L.");
  EXPECT_EQ(ComGrid::QuitarAlias("ISNULL(F.IMP,0) AS IMPORTE"), "ISNULL(F.IMP,0)");
  EXPECT_EQ(ComGrid::AliasColumna("ISNULL(F.IMP,0) AS IMPORTE"), "IMPORTE");
  EXPECT_EQ(ComGrid::AliasColumna("F.IMP"), "F.IMP");
  EXPECT_EQ(ComGrid::ListaColumnas("select distinct a, b from t"), "A, B");
  EXPECT_EQ(ComGrid::NombresColumnas("SELECT DISTINCT c.Cli_cod, ISNULL(f.imp, 0) as [Importe Total], x AS Código FROM t"),
            QStringList({"Cli_cod", "Importe Total", "Código"}));
  EXPECT_EQ(ComGrid::SinOrden("SELECT a FROM t WHERE n = 'order by' ORDER BY a"), "SELECT a FROM t WHERE n = 'order by'");
  EXPECT_EQ(ComGrid::ConOrden("SELECT a FROM t ORDER BY a", "2 Desc"), "SELECT a FROM t ORDER BY 2 Desc");
}

TEST(ComGridTexto, ColumnTotalAndColourSchemes) {
  db::Recordset rs({{"IMP", db::adDouble}}, {{1.5}, {2}, {QVariant()}, {3.25}});
  rs.moveLast();
  EXPECT_EQ(ComGrid::FormatoImporte(rs, 0), "6,75");
  EXPECT_TRUE(rs.absolutePosition() == 4);  // the current row did not move
  db::Recordset texto({{"T", db::adVarWChar}}, {{QString("x")}, {QString("y")}});
  EXPECT_EQ(ComGrid::FormatoImporte(texto, 0), "0,00");
  db::Recordset miles({{"IMP", db::adDouble}}, {{1234567.891}});
  EXPECT_EQ(ComGrid::FormatoImporte(miles, 0), "1.234.567,89");
  EXPECT_EQ(ComGrid::ColoresEsquema(5, false).fondo, qRgb(248, 201, 252));
  EXPECT_EQ(ComGrid::ColoresEsquema(5, false).texto, qRgb(128, 128, 255));
  EXPECT_EQ(ComGrid::ColoresEsquema(6, false).fondo, qRgb(0, 0, 0));
  EXPECT_EQ(ComGrid::ColoresEsquema(2, true).fondo, qRgb(188, 203, 177));
}

TEST(ComGridTexto, NumberMasksOfTheColumns) {
  struct Caso {
    double valor;
    const char* mascara;
    const char* texto;
  };
  const Caso casos[] = {
      {21, "#0.#", "21"},           {10.5, "#0.#", "10,5"},        {-21, "#0.#", "-21"},
      {0, "#0.#", "0"},             {5.25, "#0.#", "5,3"},         {12.5, "#0.000", "12,500"},
      {0.1234, "#0.000", "0,123"},  {0.0005, "#0.000", "0,001"},   {3, "0", "3"},
      {2.5, "0", "3"},              {1234567.891, "#,##0.00", "1.234.567,89"},
      {-0.001, "#,##0.00", "0,00"}, {1234.5, "#,##0.000", "1.234,500"}, {0.5, "#.##", ",5"},
      {2.675, "#,##0.00", "2,68"},  {-2.675, "#,##0.00", "-2,68"},
  };
  for (const Caso& c : casos) EXPECT_EQ(ComGrid::ConMascara(c.valor, c.mascara), c.texto) << c.valor << " " << c.mascara;
}

// Telephone patterns: digits fill the "#" from the right, blanks always show,
// extra digits go before the first "#"; a text that is not a whole number
// shows as it is.
TEST(ComGridTexto, DigitPatternsOfTelephones) {
  struct Caso {
    QVariant valor;
    const char* patron;
    const char* texto;
  };
  const Caso casos[] = {
      {QString("912345678"), "## ## ### ## ## ##", "  912 34 56 78"},
      {QString("912345678"), "# ## ### ## ## ##", "  912 34 56 78"},
      {QString("34912345678"), "## ## ### ## ## ##", " 34 912 34 56 78"},
      {QString("0034912345678"), "## ## ### ## ## ##", " 34 912 34 56 78"},
      {QString("1234567890123456"), "# ## ### ## ## ##", "12345 67 890 12 34 56"},
      {912345678, "## ## ### ## ## ##", "  912 34 56 78"},
      {QString("91-234 56 78"), "## ## ### ## ## ##", "91-234 56 78"},
      {QString(""), "## ## ### ## ## ##", ""},
      {QVariant(), "## ## ### ## ## ##", ""},
      {QString("0"), "## ## ### ## ## ##", "     "},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ComGrid::ConMascara(c.valor, c.patron), c.texto) << c.valor.toString().toStdString() << " " << c.patron;
  EXPECT_EQ(ComGrid::ConMascara(28, "####"), "28");  // no blanks: a number mask
}

// The vehicle record's insert and the vehicle-sale routines: valuation,
// started years, plate change, renumbering, tariffs, check characters.

#include "invoicing/masters/MComVta.h"
#include "traffic/vehicledata/ClsVehiculos.h"
#include "traffic/vehicledata/MComVtaVehiculos.h"
#include "TraficoPrueba.h"

#include <QLocale>
#include <clocale>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;

TEST(ClsVehiculos, APlateDifferingOnlyInCaseIsRefusedAndNothingIsWritten) {
  Trafico e;
  ClsVehiculos a;
  a.Ref_cod = "1234BCD";
  a.Ref_mar = "SEAT";
  EXPECT_TRUE(a.GrabarVehiculo());
  ClsVehiculos b;
  b.Ref_cod = "1234bcd";
  b.Ref_mar = "OTRA";
  ScriptedMessages msgs;
  msgs.button(seam::Ok);
  EXPECT_FALSE(b.GrabarVehiculo());
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("Ya existe un vehículo con código: 1234bcd"));
  EXPECT_EQ(msgs.last().style, 64);
  EXPECT_EQ(e.cuenta("Referen"), 1);
  EXPECT_EQ(e.valor("SELECT Ref_mar FROM Referen").toString(), "SEAT");
}

TEST(ClsVehiculos, TextsAreCutToTheirWidthAndMissingValuesStoredAsEmptyZeroOrTheEmptyDate) {
  Trafico e;
  ClsVehiculos v;
  v.Ref_cod = "E1234BCDXY";  // the plate whole
  v.Ref_Fabricante = QString(90, 'F');
  v.Ref_mar = "L'ALTRA";  // an apostrophe stays
  v.Ref_fcom = QDate(1900, 12, 31);
  v.Ref_itv = QDate(2027, 6, 30);
  ASSERT_TRUE(v.GrabarVehiculo());
  auto rs = e.bd().query("SELECT * FROM Referen");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value("Ref_cod").toString(), "E1234BCDXY");
  EXPECT_EQ(rs->value("Ref_Fabricante").toString(), QString(70, 'F'));
  EXPECT_EQ(rs->value("Ref_mar").toString(), "L'ALTRA");
  for (const char* texto : {"Ref_NSerITV", "Ref_FabBase", "Ref_Nive", "Ref_VerBase", "Ref_Color"}) {
    EXPECT_FALSE(rs->value(texto).isNull()) << texto;
    EXPECT_EQ(rs->value(texto).toString(), "") << texto;
  }
  for (const char* numero : {"Ref_MOM", "Ref_VAnt", "Ref_Ruedas", "Ref_cilin", "Ref_TVeh", "Ref_MaSerBase"}) {
    EXPECT_FALSE(rs->value(numero).isNull()) << numero;
    EXPECT_EQ(rs->value(numero).toDouble(), 0.0) << numero;
  }
  for (const char* fecha : {"Ref_mat", "Ref_fcom", "Ref_UltITV"})
    EXPECT_EQ(rs->value(fecha).toDate(), QDate(1900, 1, 1)) << fecha;
  EXPECT_EQ(rs->value("Ref_itv").toDate(), QDate(2027, 6, 30));
  EXPECT_EQ(ClsVehiculos::Columnas().size(), 66u);
}

TEST(ClsVehiculos, APowerToWeightRatioIsStoredWhateverTheRegionalSettings) {
  Trafico e;
  const QLocale antes;
  int n = 0;
  for (const char* region : {"es_ES", "C"}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(region)));
    std::setlocale(LC_NUMERIC, region[0] == 'C' ? "C" : "es_ES.UTF-8");
    ClsVehiculos v;
    v.Ref_cod = QString("P%1").arg(++n);
    v.Ref_PotPeso = 0.0921;
    ASSERT_TRUE(v.GrabarVehiculo());
    EXPECT_DOUBLE_EQ(e.valor("SELECT Ref_PotPeso FROM Referen WHERE Ref_cod = ?", {v.Ref_cod}).toDouble(), 0.0921)
        << region;
  }
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(antes);
}

TEST(MComVta, StartedYearsCountYearMonthAndDayOnly) {
  struct Caso {
    QDate posterior, anterior;
    int anios;
  } casos[] = {{{2026, 5, 9}, {2020, 5, 10}, 6},  {{2026, 5, 10}, {2020, 5, 10}, 7},
               {{2020, 5, 10}, {2020, 5, 10}, 1}, {{2021, 2, 28}, {2020, 2, 29}, 1},
               {{2021, 3, 1}, {2020, 2, 29}, 2},  {{2020, 1, 1}, {2021, 6, 1}, -1}};
  for (const Caso& c : casos)
    EXPECT_EQ(MComVta::AntiguedadAnios(c.posterior, c.anterior), c.anios) << c.posterior.toString().toStdString();
}

TEST(MComVta, ValuationByTheScaleOfAges) {
  Trafico e;
  auto escala = [&](std::initializer_list<std::pair<int, int>> filas) {
    e.bd().execute("DELETE FROM Porcentajes");
    for (const auto& [anio, por] : filas)
      e.bd().execute(QString::fromUtf8("INSERT INTO Porcentajes (Por_Año, Por_Porcen) VALUES (?, ?)"), {anio, por});
  };
  const QDate hoy(2026, 12, 16);
  escala({{6, 45}, {7, 40}, {8, 35}});
  std::uint8_t por = 0, edad = 99;
  {
    ScriptedMessages msgs;  // no question
    EXPECT_DOUBLE_EQ(MComVta::CalculaValorTasacion({2020, 5, 10}, 20000, 0, {}, por, edad, hoy), 8000.0);
    EXPECT_EQ(edad, 7);
    EXPECT_EQ(por, 40);
    EXPECT_TRUE(msgs.asked().empty());
  }
  {
    ScriptedMessages msgs;
    msgs.button(seam::No);
    por = 3;
    EXPECT_DOUBLE_EQ(MComVta::CalculaValorTasacion({2020, 5, 10}, 20000, 9000, {}, por, edad, hoy), 9000.0);
    EXPECT_EQ(edad, 0);
    EXPECT_EQ(por, 3);
    EXPECT_EQ(msgs.last().text, QString::fromUtf8("La Fecha de Matriculación ha cambiado \n¿Desea recalcular el Valor "
                                                  "de Tasación?\n\n"));
    msgs.button(seam::Yes);
    // 8000.005: the half cent away from zero
    EXPECT_DOUBLE_EQ(MComVta::CalculaValorTasacion({2020, 5, 10}, 20000.0125, 9000, "Cambio de marca", por, edad, hoy),
                     8000.01);
    EXPECT_TRUE(msgs.last().text.startsWith("Cambio de marca\n"));
  }
  {
    ScriptedMessages msgs;
    msgs.button(seam::Ok);
    EXPECT_EQ(MComVta::CalculaValorTasacion({2027, 1, 16}, 20000, 0, {}, por, edad, hoy), 0.0);
    EXPECT_EQ(msgs.last().text, "La fecha de matriculacion no puede ser superior a la Actual");
  }
  // Age 14: the first year of the scale at or above it.
  escala({{1, 90}, {12, 10}, {255, 5}});
  {
    ScriptedMessages msgs;
    EXPECT_DOUBLE_EQ(MComVta::CalculaValorTasacion({2013, 1, 10}, 1000.10, 0, {}, por, edad, hoy), 50.01);
    EXPECT_EQ(edad, 14);
    EXPECT_EQ(por, 5);
  }
  escala({{1, 90}, {12, 10}});
  {
    ScriptedMessages msgs;
    msgs.button(seam::Ok);
    EXPECT_EQ(MComVta::CalculaValorTasacion({2013, 1, 10}, 1000, 0, {}, por, edad, hoy), 0.0);
    EXPECT_EQ(msgs.last().text, QString::fromUtf8("No existen porcentajes del año 14 o superior."));
    EXPECT_EQ(edad, 14);
  }
  // No catalogue value: the valuation unchanged, nothing asked.
  ScriptedMessages msgs;
  edad = 5;
  EXPECT_EQ(MComVta::CalculaValorTasacion({2013, 1, 10}, 0, 1234.5, {}, por, edad, hoy), 1234.5);
  EXPECT_EQ(edad, 0);
}

TEST(MComVta, CheckCharactersOfTypeApprovalCodesAndFeeNumbers) {
  EXPECT_TRUE(MComVta::CompruebaCodigoItv("12345678C"));
  for (const char* malo : {"12345678c", " 12345678C", "12345678C ", "1234567C", "12345678D", "1234567aC"})
    EXPECT_FALSE(MComVta::CompruebaCodigoItv(malo)) << malo;
  struct Caso {
    const char* numero;
    const char* resultado;
  } casos[] = {{"A12345678902", "A12345678902"}, {"A12345678903", "A12345678903"}, {"a12345678902", "A12345678902"},
               {"A12345678904", ""},             {"A1234567890", ""},             {"B12345678902", ""},
               {"A1234567890X", ""},             {"A1234567890 2", ""},           {"012345678906", "012345678906"}, {"012345678901", ""}};
  for (const Caso& c : casos) EXPECT_EQ(MComVta::CompruebaNumeroTasa(c.numero), c.resultado) << c.numero;
}

TEST(MComVta, ThePlateChangeMovesEveryRowInOneStep) {
  Trafico e;
  e.vehiculo("1234BCD");
  e.vehiculo("9999ZZZ");
  e.bd().execute("INSERT INTO FichaITV (Matricula, ClaveITV, ValorClave) VALUES "
                 "('1234BCD', 'MATRICULA', '1234BCD'), ('1234BCD', 'MARCA', 'SEAT')");
  e.bd().execute("INSERT INTO VehTarj (VTar_cod) VALUES ('1234BCD')");
  e.bd().execute("INSERT INTO Expedien (Exp_num, Exp_ref) VALUES (1, '1234BCD'), (2, '9999ZZZ')");
  e.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref) VALUES (1, '1234BCD')");
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Ref) VALUES (1, '1234BCD')");
  e.bd().execute("INSERT INTO DocBaja (Baja_Exp, Baja_Ref) VALUES (1, '1234BCD')");
  e.bd().execute("INSERT INTO DocDupli (Dup_Exp, Dup_Ref) VALUES (1, '1234BCD')");
  e.bd().execute("INSERT INTO DocPro (Pro_Exp, Pro_Ref) VALUES (1, '1234BCD')");
  QStringList llamadas;
  MComVta::Ganchos().RenombraCarpetas = [&](const QString& v, const QString& n) { llamadas << v + ">" + n; };
  MComVta::Ganchos().RefrescaExpediente = [&] { llamadas << "refresca"; };
  QString campo = "1234BCD";
  ScriptedMessages msgs;
  ASSERT_TRUE(MComVta::CambiaMatricula(campo, " 5678FGH "));
  EXPECT_EQ(campo, "5678FGH");
  EXPECT_EQ(llamadas, QStringList({"1234BCD>5678FGH", "refresca"}));
  EXPECT_EQ(e.cuenta("Referen WHERE Ref_cod = '5678FGH'"), 1);
  EXPECT_EQ(e.cuenta("FichaITV WHERE Matricula = '5678FGH'"), 2);
  EXPECT_EQ(e.valor("SELECT ValorClave FROM FichaITV WHERE ClaveITV = 'MATRICULA'").toString(), "5678FGH");
  EXPECT_EQ(e.valor("SELECT ValorClave FROM FichaITV WHERE ClaveITV = 'MARCA'").toString(), "SEAT");
  for (const char* t : {"VehTarj WHERE VTar_cod", "Expedien WHERE Exp_ref", "DocTrans WHERE Trans_Ref",
                        "DocMat WHERE Mat_Ref", "DocBaja WHERE Baja_Ref", "DocDupli WHERE Dup_Ref",
                        "DocPro WHERE Pro_Ref"})
    EXPECT_EQ(e.cuenta(QString::fromLatin1(t) + " = '5678FGH'"), 1) << t;
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_ref = '9999ZZZ'"), 1);

  // To a plate another vehicle has (letter case aside): refused, nothing moves.
  llamadas.clear();
  msgs.button(seam::Ok);
  EXPECT_FALSE(MComVta::CambiaMatricula(campo, "9999zzz"));
  EXPECT_EQ(msgs.last().text, QString::fromUtf8("La Matrícula ya está creada"));
  EXPECT_EQ(msgs.last().style, 16);
  EXPECT_EQ(campo, "5678FGH");
  EXPECT_TRUE(llamadas.isEmpty());
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_ref = '5678FGH'"), 1);
  EXPECT_EQ(e.cuenta("FichaITV WHERE Matricula = '5678FGH'"), 2);
  // An empty plate and one that would make a path: refused before any write.
  for (const char* mala : {"  ", "../X", "A/B", "A\\B"}) {
    msgs.button(seam::Ok);
    EXPECT_FALSE(MComVta::CambiaMatricula(campo, mala)) << mala;
  }
  EXPECT_EQ(e.cuenta("Referen WHERE Ref_cod = '5678FGH'"), 1);
  // A failure part-way (the transport card's key taken) undoes the whole change.
  e.bd().execute("INSERT INTO VehTarj (VTar_cod) VALUES ('1111AAA')");
  msgs.button(seam::Ok);
  EXPECT_FALSE(MComVta::CambiaMatricula(campo, "1111AAA"));
  EXPECT_EQ(msgs.last().style, 16);
  EXPECT_EQ(e.cuenta("Referen WHERE Ref_cod = '5678FGH'"), 1);
  EXPECT_EQ(e.cuenta("Expedien WHERE Exp_ref = '5678FGH'"), 1);
  EXPECT_EQ(campo, "5678FGH");
  MComVta::Ganchos() = {};
}

TEST(MComVta, RenumberingLinesPerCaseFileAndCashRowsAcrossTheBook) {
  Trafico e;
  e.bd().execute("INSERT INTO linexp (Exp_num, Lin_lin) VALUES (10, 3), (10, 7), (10, 8), (11, 2), (11, 1)");
  // Cash codes 2 and 1 collide with the new numbering row by row.
  e.bd().execute("INSERT INTO Caja (Caj_cod, Caj_age, Caj_fecha) VALUES (?, ?, ?), (?, ?, ?), (?, ?, ?), (?, ?, ?)",
                 {1, 5, QDate(2021, 3, 2), 2, 3, QDate(2021, 3, 9), 3, 3, QDate(2021, 3, 1), 40, 3,
                  QDate(2021, 3, 1)});
  MComVta::RenumeraLineas();
  auto lineas = e.bd().query("SELECT Exp_num, Lin_lin FROM linexp ORDER BY Exp_num, Lin_lin");
  QStringList l;
  for (; !lineas->eof(); lineas->moveNext()) l << lineas->value(0).toString() + "." + lineas->value(1).toString();
  EXPECT_EQ(l, QStringList({"10.1", "10.2", "10.3", "11.1", "11.2"}));
  // agent 3 (dates 1, 1, 9 March; old codes 3 before 40), then agent 5
  auto caja = e.bd().query("SELECT Caj_cod, Caj_age, Caj_fecha FROM Caja ORDER BY Caj_cod");
  QStringList c;
  for (; !caja->eof(); caja->moveNext())
    c << caja->value(0).toString() + ":" + caja->value(1).toString() + ":" +
             QString::number(caja->value(2).toDate().day());
  EXPECT_EQ(c, QStringList({"1:3:1", "2:3:1", "3:3:9", "4:5:2"}));
}

TEST(MComVta, CollaboratorTariffByClientType) {
  Trafico e;
  e.cliente(20, "1", 0, 1);
  e.bd().execute("UPDATE Clientes SET Cli_Tipo = 4 WHERE Cli_cod = 20");
  e.cliente(21, "1", 0, 0);  // not a collaborator: type 0
  e.bd().execute("UPDATE Clientes SET Cli_Tipo = 4 WHERE Cli_cod = 21");
  e.bd().execute("INSERT INTO Tarifas (Tar_CliT, Tar_Cexp, Tar_Ges, Tar_Importe, Tar_Tasa) VALUES "
                 "(4, 1, 2, 30.25, 55.45), (0, 1, 2, 40.5, 55.45)");
  float importe = -1, tasa = -1;
  ASSERT_TRUE(MComVta::TarifaColaborador(20, 1, 2, importe, tasa));
  EXPECT_FLOAT_EQ(importe, 30.25f);
  EXPECT_FLOAT_EQ(tasa, 55.45f);
  ASSERT_TRUE(MComVta::TarifaColaborador(21, 1, 2, importe, tasa));
  EXPECT_FLOAT_EQ(importe, 40.5f);
  importe = tasa = -1;
  EXPECT_FALSE(MComVta::TarifaColaborador(20, 1, 3, importe, tasa));
  EXPECT_EQ(importe, -1.0f);
  EXPECT_EQ(tasa, -1.0f);
}

}  // namespace

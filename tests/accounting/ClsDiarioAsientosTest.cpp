// The journal record's work on whole entries: cash-criterion breakdowns,
// refund entries, deletion of posted entries (with an injected failure and a
// second workstation posting meanwhile), the intra-EU book and the capital
// goods register; on both engines.

#include "DiarioPrueba.h"
#include "accounting/ClsRegInv.h"
#include "foundation/TorRCom.h"

#include <QProcess>
#include <cmath>

namespace {

struct Asientos : diario_prueba::ContaConNotas {
  // A journal line with the columns given (ejer 2021 unless given).
  void fila(std::int32_t asiento, std::int32_t lin, const QString& cuenta, double debe, double haber,
            const QVariantMap& mas = {}) {
    QVariantMap c = mas;
    if (!c.contains("ejer")) c["ejer"] = 2021;
    c["dia_asien"] = asiento;
    c["dia_lin"] = lin;
    c["dia_cuent"] = cuenta;
    c["Dia_debe"] = debe;
    c["Dia_haber"] = haber;
    if (!c.contains("dia_fecha")) c["dia_fecha"] = QDate(2021, 3, 15);
    if (!c.contains("dia_cen")) c["dia_cen"] = "001";
    QStringList marcas;
    db::Params valores;
    for (auto it = c.begin(); it != c.end(); ++it) {
      marcas << "?";
      valores << it.value();
    }
    bd->execute("INSERT INTO diario (" + c.keys().join(", ") + ") VALUES (" + marcas.join(", ") + ")", valores);
  }
  void plazo(std::int32_t num, int plazo, const QString& carte, double importe, const QString& criCP = "Z",
             int eje = 2021) {
    bd->execute("INSERT INTO Vencim (Ven_Num, ven_plazo, Ven_Eje, Ven_Carte, ven_impore, Ven_CriCP, ven_cta_08, "
                "ven_contra_08) VALUES (?, ?, ?, ?, ?, ?, '4300000001', '5720000001')",
                {num, plazo, eje, carte, importe, criCP});
  }
  void nota(std::int32_t asiento, const QString& emp = "1", const QString& apli = "C") {
    tornal->execute("INSERT INTO Notas (apli, emp, Aux, texto, Apte, Ejer, InvSub) VALUES (?, ?, '', 'nota', ?, 2021, '')",
                    {apli, emp, asiento});
  }
  long long notas(std::int32_t asiento) {
    auto rs = tornal->query("SELECT COUNT(*) FROM Notas WHERE Apte = ?", {asiento});
    return rs->value(0).toLongLong();
  }

  struct Reparto {
    int plazo;
    QString centro;
    double base, cuota, recargo;
  };
  std::vector<Reparto> reparto(std::int32_t num, const QString& carte) {
    std::vector<Reparto> r;
    for (auto rs = bd->query("SELECT Des_plazo, Des_cen, Des_BaseI, Des_CuotaI, Des_RecarI FROM VencimDes WHERE "
                             "Des_num = ? AND Des_carte = ? AND Des_eje = 2021 ORDER BY Des_plazo, Des_cen",
                             {num, carte});
         !rs->eof(); rs->moveNext())
      r.push_back({rs->value(0).toInt(), rs->value(1).toString().trimmed(), rs->value(2).toDouble(),
                   rs->value(3).toDouble(), rs->value(4).toDouble()});
    return r;
  }
  void criterioCaja(std::int32_t asiento, std::int32_t numVen, const QString& cartera) {
    ClsDiario d;
    d.Asto = asiento;
    d.NumVen = numVen;
    d.GrabaApunteCriterioCaja(cartera);
    d.Confirma();
  }
};

// ---- cash criterion -------------------------------------------------------------------

TEST_F(Asientos, CriterioCajaUnGrupoRepartePorPlazoSinRedondearElUltimo) {
  fila(10, 1, "4300000001", 121, 0, {{"dia_ven", 5}});
  fila(10, 2, "7000000000", 0, 100);
  fila(10, 3, "4770000021", 0, 21, {{"Dia_basei", 100}, {"dia_iva", 21}, {"dia_CriCP", "Z"}, {"dia_ven", 5}});
  plazo(5, 1, "C", 40);
  plazo(5, 2, "C", 81);
  plazo(5, 3, "C", 10, "");  // not under the cash criterion: no breakdown
  bd->execute("INSERT INTO VencimDes (Des_num, Des_plazo, Des_carte, Des_eje, Des_BaseI) VALUES (5, 9, 'C', 2021, 1)");
  criterioCaja(10, 5, "C");
  const auto r = reparto(5, "C");
  ASSERT_EQ(r.size(), 2u);  // the earlier row is gone
  EXPECT_EQ(r[0].plazo, 1);
  EXPECT_DOUBLE_EQ(r[0].base, 40.0 / 121 * 100);
  EXPECT_DOUBLE_EQ(r[0].cuota, 40.0 / 121 * 21);
  EXPECT_EQ(r[1].plazo, 2);
  EXPECT_DOUBLE_EQ(r[1].base, 81.0 / 121 * 100);
}

TEST_F(Asientos, CriterioCajaDosCentrosYUltimoGrupoSinCuota) {
  fila(11, 1, "4300000001", 0, 0, {{"dia_ven", 6}});
  fila(11, 2, "4770000021", 0, 21, {{"Dia_basei", 100}, {"dia_iva", 21}, {"dia_cen", "001"}});
  fila(11, 3, "4770000021", 0, 10.5, {{"Dia_basei", 50}, {"dia_iva", 21}, {"dia_cen", "002"}});
  // Exempt with surcharge: quota 0 after the surcharge is taken off.
  fila(11, 4, "4770000000", 0, 2, {{"Dia_basei", 50}, {"dia_iva", 0}, {"dia_cen", "003"}, {"Dia_imprec", 2}});
  plazo(6, 1, "C", 100);
  criterioCaja(11, 6, "C");
  const double t = 200 + 33.5;
  const auto r = reparto(6, "C");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].centro, "001");
  EXPECT_DOUBLE_EQ(r[0].base, TorRCom::Redondea(100 * 100 / t, 2));
  EXPECT_DOUBLE_EQ(r[0].cuota, TorRCom::Redondea(21 * 100 / t, 2));
  EXPECT_EQ(r[1].centro, "002");
  EXPECT_DOUBLE_EQ(r[1].base, TorRCom::Redondea(50 * 100 / t, 2));
  EXPECT_EQ(r[2].centro, "003");
  EXPECT_DOUBLE_EQ(r[2].base, 100 / t * 200 - r[0].base - r[1].base);
  EXPECT_EQ(r[2].cuota, 0);
  EXPECT_DOUBLE_EQ(r[2].recargo, TorRCom::Redondea(2 * 100 / t, 2));
}

TEST_F(Asientos, CriterioCajaPagosIva5FueraDeLosGruposYClavesPeI) {
  // Payments: the kind-5 line counts in the total but forms no group, and
  // the surcharge share is always 0.
  fila(12, 1, "4000000001", 0, 0, {{"dia_ven", 7}});
  fila(12, 2, "4720000021", 21, 0,
       {{"Dia_basei", 100}, {"dia_iva", 21}, {"dia_basef", 100}, {"dia_cuotaf", 21}, {"dia_tiva", "1"},
        {"Dia_imprec", 3}});
  fila(12, 3, "4720000021", 10.5, 0,
       {{"Dia_basei", 50}, {"dia_iva", 21}, {"dia_basef", 50}, {"dia_cuotaf", 10.5}, {"dia_tiva", "5"},
        {"dia_cen", "002"}});
  plazo(7, 1, "P", 90.75);
  criterioCaja(12, 7, "X");  // anything but "C" is a payment
  auto r = reparto(7, "P");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_DOUBLE_EQ(r[0].base, 0.5 * 100);
  EXPECT_DOUBLE_EQ(r[0].cuota, 0.5 * 21);
  EXPECT_EQ(r[0].recargo, 0);

  // Operations keyed "P" or "I" bring only their base to the total.
  for (const char* clave : {"P", "I"}) {
    bd->execute("DELETE FROM diario");
    bd->execute("DELETE FROM VencimDes");
    fila(13, 1, "4770000021", 0, 21, {{"Dia_basei", 100}, {"dia_iva", 21}, {"dia_clop", clave}, {"dia_ven", 8}});
    plazo(8, 1, "C", 50);
    criterioCaja(13, 8, "C");
    r = reparto(8, "C");
    ASSERT_EQ(r.size(), 1u) << clave;
    EXPECT_DOUBLE_EQ(r[0].base, 50) << clave;
    EXPECT_DOUBLE_EQ(r[0].cuota, 10.5) << clave;
    bd->execute("DELETE FROM Vencim");
  }
}

TEST_F(Asientos, AnotaCriterioCajaUnaVezPorRegistro) {
  fila(14, 1, "4770000021", 0, 21, {{"Dia_basei", 100}, {"dia_iva", 21}, {"dia_ven", 9}});
  plazo(9, 1, "C", 121, "");
  ClsDiario d;
  d.Asto = 14;
  d.NumVen = 9;
  d.Subcta = "4770000021";
  d.CriCP = "Z";
  d.Fecha = QDate(2021, 3, 15);
  d.AnotaApunteCriterioCaja();
  d.Confirma();
  EXPECT_EQ(d.CarteVen, "C");
  EXPECT_TRUE(d.PasoCriCP);
  EXPECT_EQ(valor("SELECT dia_CriCP FROM diario WHERE dia_asien = 14").toString(), "Z");
  EXPECT_EQ(reparto(9, "C").size(), 1u);
  bd->execute("DELETE FROM VencimDes");
  d.AnotaApunteCriterioCaja();
  d.Confirma();
  EXPECT_TRUE(reparto(9, "C").empty());
}

// ---- refunds, locks ---------------------------------------------------------------------

TEST_F(Asientos, DevolucionEsUnAsientoNuevoDeDosLineas) {
  fila(3, 1, "4770000021", 0, 21, {{"ejer", 2020}, {"dia_ven", 7}, {"dia_fact", "F-1"}, {"dia_cen", "002"}});
  plazo(7, 1, "C", 121, "", 2020);
  ClsDiario d;
  d.GrabaAptDevolucion(QDate(2021, 5, 10), 7, 1, 2020);
  d.Confirma();
  ASSERT_GT(d.Asto, 0);
  auto rs = bd->query("SELECT dia_lin, dia_cuent, Dia_debe, Dia_haber, dia_descr, dia_cen FROM diario WHERE ejer = 2021 "
                      "ORDER BY dia_lin");
  ASSERT_EQ(rs->recordCount(), 2);
  EXPECT_EQ(rs->value(1).toString().trimmed(), "4300000001");
  EXPECT_DOUBLE_EQ(rs->value(2).toDouble(), 121);
  EXPECT_EQ(rs->value(4).toString().trimmed(), "DEVOLUCION DUDEREA Num. F-1");
  EXPECT_EQ(rs->value(5).toString().trimmed(), "002");
  rs->moveNext();
  EXPECT_EQ(rs->value(1).toString().trimmed(), "5720000001");
  EXPECT_DOUBLE_EQ(rs->value(3).toDouble(), 121);
  EXPECT_EQ(cuenta("diario WHERE ejer = 2021 AND dia_asien = ?", {d.Asto}), 2);

  // An instalment that does not exist writes nothing.
  ClsDiario otro;
  otro.GrabaAptDevolucion(QDate(2021, 5, 10), 7, 2, 2020);
  otro.Confirma();
  EXPECT_EQ(cuenta("diario WHERE ejer = 2021"), 2);

  // Lock and existence are by year.
  d.BloquearDuderea();
  d.Confirma();
  EXPECT_EQ(cuenta("diario WHERE ejer = 2021 AND Dia_BloqueoFac = 'S'"), 2);
  EXPECT_TRUE(d.ExisteAsiento());
  d.Asto = 3;
  EXPECT_FALSE(d.ExisteAsiento());  // entry 3 is of 2020
}

TEST_F(Asientos, CasillasDeIvaDeLineasGuardadasSinCasilla) {
  // Every input of the box rules comes from the line itself: two purchase
  // lines of different VAT kinds get different boxes.
  const QVariantMap comun{{"dia_fact", "F-9"}, {"dia_lg", "N"}, {"Dia_basei", 100}, {"dia_iva", 21},
                          {"dia_TipoFac", "F1"}, {"Dia_ClRegEsp", "01"}, {"dia_binver", "N"}};
  auto con = [&](QVariantMap m, const QVariantMap& mas) {
    for (auto it = mas.begin(); it != mas.end(); ++it) m[it.key()] = it.value();
    return m;
  };
  fila(90, 1, "4720000021", 21, 0, con(comun, {{"dia_tiva", "1"}}));
  fila(90, 2, "4720000010", 10, 0, con(comun, {{"dia_tiva", "2"}}));
  fila(90, 3, "4720000021", 21, 0, con(comun, {{"dia_tiva", "1"}, {"dia_lg", "S"}}));
  fila(90, 4, "4720000021", 21, 0, con(comun, {{"dia_tiva", "1"}, {"Dia_AptdoIVA", 77}}));
  ClsDiario d;
  d.Tiva = "2";  // what the instance holds does not count
  d.RellenaApartadoIVA();
  d.Confirma();
  const auto casilla = [&](int lin) {
    return valor("SELECT Dia_AptdoIVA FROM diario WHERE dia_asien = 90 AND dia_lin = ?", {lin}).toInt();
  };
  EXPECT_NE(casilla(1), 0);
  EXPECT_NE(casilla(2), 0);
  EXPECT_NE(casilla(1), casilla(2));
  EXPECT_EQ(casilla(3), 0);
  EXPECT_EQ(casilla(4), 77);
}

// ---- deletion ----------------------------------------------------------------------------

TEST_F(Asientos, BorradoDejaLasLineasDeCriterioCajaCerradasYGuardaElDocumento) {
  fila(20, 1, "4300000001", 121, 0, {{"Dia_NomFic", "fac.pdf"}, {"Dia_TipoFic", "G"}, {"Dia_RutaFic", "docs"}});
  fila(20, 2, "4770000021", 0, 21, {{"dia_CriCP", "Z"}, {"CierreI", QDate(2021, 6, 30)}});
  fila(20, 3, "7000000000", 0, 100, {{"dia_CriCP", "Z"}, {"CierreI", db::emptyDate()}});
  nota(20);
  ClsDiario d;
  QString condicion = "WHERE dia_Asien =20 and Dia_Fecha=" + db::dateLiteral(QDate(2021, 3, 15)) + " ";
  std::int32_t asiento = 20;
  QString cartera = "C";
  d.BorradoTraspasoFac(condicion, "C", 1, asiento, cartera);
  EXPECT_EQ(notas(20), 1);  // notes go once the deletion is final
  d.Confirma();
  EXPECT_TRUE(condicion.contains(" AND ejer = 2021"));
  EXPECT_EQ(cuenta("diario WHERE dia_asien = 20"), 1);
  EXPECT_EQ(valor("SELECT dia_lin FROM diario WHERE dia_asien = 20").toInt(), 2);
  EXPECT_EQ(notas(20), 0);
  // The record keeps the deleted entry's document for the entry written next.
  EXPECT_EQ(d.NomFic, "fac.pdf");
  EXPECT_EQ(d.TipoFic, "G");
}

TEST_F(Asientos, ElPrimerCierreSeLlevaElSegundoSalvoBorrandoPorLinea) {
  struct Caso {
    QString condicion;
    long long c2Quedan;
  };
  for (const Caso& caso : {Caso{"WHERE dia_Asien =30 ", 0}, Caso{"WHERE dia_Asien =30 and dia_lin = 1 ", 1}}) {
    bd->execute("DELETE FROM diario");
    fila(30, 1, "1290000000", 10, 0, {{"dia_t_dia", "C1"}});
    fila(31, 1, "1290000000", 0, 10, {{"dia_t_dia", "C2"}});
    ClsDiario d;
    QString condicion = caso.condicion, cartera;
    std::int32_t asiento = 30;
    d.BorradoTraspasoFac(condicion, "C", 1, asiento, cartera);
    d.Confirma();
    EXPECT_EQ(cuenta("diario WHERE dia_t_dia = 'C1'"), 0) << caso.condicion.toStdString();
    EXPECT_EQ(cuenta("diario WHERE dia_t_dia = 'C2'"), caso.c2Quedan) << caso.condicion.toStdString();
  }
}

TEST_F(Asientos, BorradoPorRangoBorraVencimientosDeTodasLasCarteras) {
  fila(40, 1, "4300000001", 121, 0, {{"dia_ven", 8}});
  fila(41, 1, "4000000001", 0, 50, {{"dia_ven", 9}});
  fila(42, 1, "4000000001", 0, 50, {{"dia_ven", 10}});
  plazo(8, 1, "C", 121, "");
  plazo(8, 1, "P", 121, "");
  plazo(9, 1, "P", 50, "");
  plazo(10, 1, "P", 50, "");
  bd->execute("INSERT INTO VencimDes (Des_num, Des_plazo, Des_carte, Des_eje) VALUES (8, 1, 'C', 2021), (8, 1, 'P', 2021)");
  bd->execute("INSERT INTO LibSub (Ejer, dia_asien) VALUES (2021, 40)");
  nota(40);
  nota(41);
  ClsDiario d;
  QString condicion = "WHERE dia_asien < 42 ", cartera = "C";
  std::int32_t asiento = -1;
  d.BorradoTraspasoFac(condicion, "C", 1, asiento, cartera);
  d.Confirma();
  EXPECT_TRUE(cartera.isEmpty());
  EXPECT_EQ(cuenta("diario"), 1);
  EXPECT_EQ(cuenta("Vencim"), 1);
  EXPECT_EQ(valor("SELECT Ven_Num FROM Vencim").toInt(), 10);
  EXPECT_EQ(cuenta("VencimDes"), 0);
  EXPECT_EQ(cuenta("LibSub"), 0);
  EXPECT_EQ(notas(40) + notas(41), 0);
}

TEST_F(Asientos, BorrarUnCobroReabreSuPlazoDeEseEjercicio) {
  // Collection entry 50 settled instalment 2 of due date 15 "C" of 2021; the
  // same instalment of 2020 stays settled. A line stored without the cash
  // criterion mark (NULL) is an ordinary line like an empty one.
  for (const QVariant& criCP : {QVariant(QStringLiteral("")), QVariant()}) {
    SCOPED_TRACE(criCP.isNull() ? "NULL" : "''");
    bd->execute("DELETE FROM diario");
    bd->execute("DELETE FROM Vencim");
    fila(50, 1, "4300000001", 0, 60,
         {{"Dia_NumVen", 15}, {"dia_TipoVen", "C"}, {"dia_EjerVen", 2021}, {"Dia_PlazoVen", 2}, {"dia_CriCP", criCP}});
    fila(50, 2, "5720000001", 60, 0);
    // A line of another entry linked to it goes too.
    fila(51, 1, "4300000001", 1, 0, {{"dia_NumAsto", 50}, {"Dia_ejerAsto", 2021}});
    for (int eje : {2021, 2020})
      bd->execute("INSERT INTO Vencim (Ven_Num, ven_plazo, Ven_Eje, Ven_Carte, Ven_CriCP, Ven_ultimo, Ven_FecLiq, "
                  "Ven_TipoCobro, Ven_MedioCobro, ven_marca, Ven_FecCobro) VALUES (15, 2, ?, 'C', '', 'S', ?, 'E', "
                  "'BANCO', 'M', ?)",
                  {eje, QDate(2021, 4, 1), QDate(2021, 4, 1)});
    ClsDiario d;
    QString condicion = "WHERE dia_Asien =50 ", cartera;
    std::int32_t asiento = 0;  // found by the condition
    d.BorradoTraspasoFac(condicion, "C", 1, asiento, cartera);
    d.Confirma();
    EXPECT_EQ(asiento, 50);
    EXPECT_EQ(cuenta("diario"), 0);
    auto rs = bd->query("SELECT Ven_ultimo, Ven_FecLiq, Ven_TipoCobro, Ven_MedioCobro, ven_marca, Ven_FecCobro FROM "
                        "Vencim WHERE Ven_Eje = 2021");
    for (int i : {0, 2, 3, 4}) EXPECT_EQ(rs->value(i).toString().trimmed(), "") << i;
    EXPECT_EQ(rs->value(1).toDateTime().date(), QDate(1900, 1, 1));
    EXPECT_EQ(rs->value(5).toDateTime().date(), QDate(1900, 1, 1));
    EXPECT_EQ(valor("SELECT Ven_ultimo FROM Vencim WHERE Ven_Eje = 2020").toString().trimmed(), "S");
  }
}

TEST_F(Asientos, UnFalloAMitadDeBorradoDejaElAsientoEntero) {
  fila(60, 1, "4300000001", 121, 0, {{"dia_ven", 16}});
  fila(60, 2, "7000000000", 0, 121,
       {{"Dia_NumVen", 16}, {"dia_TipoVen", "C"}, {"dia_EjerVen", 2021}, {"Dia_PlazoVen", 1}, {"dia_CriCP", ""}});
  fila(61, 1, "4300000001", 0, 5, {{"dia_NumAsto", 60}, {"Dia_ejerAsto", 2021}});
  bd->execute("INSERT INTO Vencim (Ven_Num, ven_plazo, Ven_Eje, Ven_Carte, Ven_CriCP, Ven_ultimo) VALUES (16, 1, 2021, "
              "'C', '', 'S')");
  nota(60);
  // The breakdown table is gone: its statement fails after the linked lines,
  // the instalment and the due date have been dealt with.
  bd->execute("DROP TABLE VencimDes");
  ClsDiario d;
  QString condicion = "WHERE dia_Asien =60 ", cartera = "C";
  std::int32_t asiento = 60;
  EXPECT_THROW(d.BorradoTraspasoFac(condicion, "C", 1, asiento, cartera), db::Error);
  d.Confirma();
  EXPECT_EQ(cuenta("diario"), 3);
  EXPECT_EQ(cuenta("Vencim WHERE Ven_ultimo = 'S'"), 1);
  EXPECT_EQ(notas(60), 1);
}

TEST_F(Asientos, NuevoBorradoNotasEIntraAPeticionYLiberaElExtracto) {
  const auto empresa = MMain::CodEmpresa;
  MMain::CodEmpresa = 7;
  fila(70, 1, "5720000001", 10, 0, {{"dia_Concilia", "C"}});
  fila(70, 2, "4300000001", 0, 10);
  nota(70, "7", "F");
  bd->execute("INSERT INTO LibOpIntra (NumOp, Ejer, Asto) VALUES (1, 2021, 70)");
  db::Connection r(servidor.connectionString("Rakoval"));
  r.execute("INSERT INTO Norma43 (apli, emp, asto, fecha, conta) VALUES ('F', 7, 70, ?, 'S')", {QDate(2021, 3, 15)});
  ClsDiario d;
  QString condicion = "WHERE dia_Asien =70 ", cartera;
  std::int32_t asiento = 70;
  d.NuevoBorrado(condicion, asiento, cartera, false, true);
  d.Confirma();
  MMain::CodEmpresa = empresa;
  EXPECT_EQ(cuenta("diario"), 0);
  EXPECT_EQ(cuenta("LibOpIntra"), 0);
  EXPECT_EQ(notas(70), 1);
  auto rs = r.query("SELECT conta, asto FROM Norma43");
  EXPECT_EQ(rs->value(0).toString().trimmed(), "0");
  EXPECT_EQ(rs->value(1).toInt(), 0);
}

TEST_F(Asientos, BorradoMientrasOtroPuestoContabilizaNoDejaAsientosAMedias) {
  QProcess puesto;
  puesto.start(PUESTO_DIARIO, {MMain::ConexionConta, "60"});
  ASSERT_TRUE(puesto.waitForStarted());
  int vueltas = 0;
  while (puesto.state() != QProcess::NotRunning || vueltas == 0) {
    ClsDiario d;
    QString condicion = "WHERE dia_asien > 0 ", cartera;
    std::int32_t asiento = -1;
    d.BorradoTraspasoFac(condicion, "C", 1, asiento, cartera);
    d.Confirma();
    ++vueltas;
    puesto.waitForFinished(20);
  }
  ASSERT_EQ(puesto.exitCode(), 0) << puesto.readAllStandardError().toStdString();
  // Every entry left is whole, with its three instalments; no due date
  // outlives its entry.
  for (auto rs = bd->query("SELECT dia_asien, COUNT(*) FROM diario GROUP BY dia_asien"); !rs->eof(); rs->moveNext())
    EXPECT_EQ(rs->value(1).toInt(), 3) << rs->value(0).toInt();
  EXPECT_EQ(cuenta("Vencim"), cuenta("diario") / 3 * 3);
  EXPECT_EQ(cuenta("Vencim WHERE Ven_Num NOT IN (SELECT dia_ven FROM diario WHERE dia_ven > 0)"), 0);
}

// ---- intra-EU book, capital goods register -----------------------------------------------

TEST_F(Asientos, LibroIntraEscritoDosVecesConservaSuNumero) {
  db::Connection r(servidor.connectionString("Rakoval"));
  r.execute("INSERT INTO DirCon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, Dir_dom, dir_num) VALUES "
            "('FR1', 1, 'DUPONT', 'MARTIN', 'JEAN', 'RUE A', '3')");
  fila(80, 1, "4300000001", 10, 0);
  bd->execute("INSERT INTO LibOpIntra (NumOp, Ejer, Asto) VALUES (3, 2021, 79), (9, 2020, 5)");
  ClsDiario d;
  d.Asto = 80;
  d.Lin = 1;
  d.IntraOpe = "E";
  d.IntraCla = "E";
  d.IntraPai = "FR";
  d.CliNif = "FR1";
  d.Ndir = 1;
  d.Duderea = "F-80";
  d.Fecha = QDate(2021, 3, 15);
  d.BaseImpOpIntra = 100;
  bool soloBorrar = false;
  for (int vez = 0; vez < 2; ++vez) {
    d.GrabarLibIntra(soloBorrar);
    d.Confirma();
  }
  EXPECT_EQ(cuenta("LibOpIntra WHERE Asto = 80"), 1);
  EXPECT_EQ(valor("SELECT NumOp FROM LibOpIntra WHERE Asto = 80").toInt(), 4);
  EXPECT_EQ(valor("SELECT Operador FROM LibOpIntra WHERE Asto = 80").toString().trimmed(), "DUPONT MARTIN JEAN");
  EXPECT_EQ(valor("SELECT Direccion FROM LibOpIntra WHERE Asto = 80").toString().trimmed(), "RUE A 3");
  EXPECT_EQ(valor("SELECT dia_intrapai FROM diario WHERE dia_asien = 80").toString().trimmed(), "FR");

  ClsDiario carga;
  carga.Asto = 80;
  EXPECT_TRUE(carga.CargaLibIntra());
  EXPECT_EQ(carga.IntraPai, "FR");

  soloBorrar = true;
  d.GrabarLibIntra(soloBorrar);
  d.Confirma();
  EXPECT_EQ(cuenta("LibOpIntra WHERE Asto = 80"), 0);
}

TEST_F(Asientos, RegistroDeInversiones) {
  bd->execute("INSERT INTO RegInv (reg_cta, reg_des, reg_tip, reg_lin) VALUES ('2130000001', 'CERO', 0, 1)");
  contabilidad::ClsRegInv r;
  r.Descrip = "ANTES";
  r.CargaInver("2130000001");
  EXPECT_EQ(r.Descrip, "ANTES");  // rows of type 0 are not loaded
  r.Cuenta = "2130000001";
  r.Tipo = 1;
  r.BaseI = 1000;
  r.Centro = "002";
  for (std::int16_t lin : {1, 2}) {
    r.Lin = lin;
    r.Grabar(true);
  }
  r.Descrip = "MAQUINA";
  r.PorcI = 21;
  r.Grabar(false);
  EXPECT_EQ(cuenta("RegInv WHERE reg_tip = 1 AND reg_des = 'MAQUINA' AND reg_por = 21"), 2);
  contabilidad::ClsRegInv l;
  l.CargaInver("2130000001");
  EXPECT_EQ(l.Descrip, "MAQUINA");
  EXPECT_EQ(l.Tipo, 1);
  EXPECT_DOUBLE_EQ(l.BaseI, 1000);
}

}  // namespace

// The journal writer on an accounting database: numbering, the row as
// written, due dates of a line, the entry scope.

#include "DiarioPrueba.h"

#include <QProcess>
#include <set>

namespace {

using diario_prueba::linea;
using Diario = diario_prueba::Conta;

// A three-line invoice entry: client 121 with its due dates, sale 100, VAT 21.
void factura(ClsDiario& d, double iva = 21) {
  d.Tipo_Fpa = "A";
  d.FPago = 1;
  d.CtaPago = "5720000001";
  d.Duderea = "F-1";
  linea(d, 1, "4300000001", 121, 0);
  d.Grabar(true, true, false, false, true);
  linea(d, 2, "7000000000", 0, 100);
  d.Grabar(true, true, false, false, true);
  linea(d, 3, "4770000021", 0, iva);
  d.PorIva = 21;
  d.GraApteIva(false, true);
}

TEST_F(Diario, NumeracionDeAsientos) {
  ClsDiario a;
  EXPECT_EQ(a.DameNumeroAsiento(false), 2);  // 1 stays for the opening entry
  factura(a);
  a.Confirma();
  EXPECT_EQ(a.Asto, 2);
  ClsDiario b;
  factura(b);
  b.Confirma();
  EXPECT_EQ(b.Asto, 3);
  ClsDiario apertura;
  apertura.RegCie = "A";
  apertura.Asto = 7;
  linea(apertura, 1, "1000000000", 0, 50);
  apertura.Grabar(false, true, false, false, true);
  linea(apertura, 2, "5720000001", 50, 0);
  apertura.Grabar(false, true, false, false, true);
  apertura.Confirma();
  EXPECT_EQ(apertura.Asto, 1);
  EXPECT_EQ(valor("SELECT dia_t_dia FROM diario WHERE dia_asien = 1 AND dia_lin = 1").toString().trimmed(), "A");
  ClsDiario sig;
  EXPECT_EQ(sig.DameNumeroAsiento(true), 2);  // the next year has none yet
  EXPECT_EQ(cuenta("diario WHERE ejer = 2021 AND dia_asien IN (2, 3)"), 6);
}

TEST_F(Diario, UnaFacturaConSusVencimientos) {
  ClsDiario d;
  factura(d);
  d.Confirma();
  // Due dates once, from the client line, portfolio "C", kept on the line.
  EXPECT_EQ(cuenta("vencim WHERE ven_num = ? AND ven_carte = 'C'", {d.NumVen}), 3);
  EXPECT_EQ(cuenta("vencim"), 3);
  EXPECT_EQ(valor("SELECT dia_ven FROM diario WHERE dia_asien = ? AND dia_lin = 1", {d.Asto}).toInt(), d.NumVen);
  EXPECT_EQ(d.CarteVen, "C");
  // The sale leaves its base and account for the VAT line.
  EXPECT_DOUBLE_EQ(valor("SELECT Dia_basei FROM diario WHERE dia_asien = ? AND dia_lin = 3", {d.Asto}).toDouble(), 100);
  EXPECT_EQ(valor("SELECT dia_ctacv FROM diario WHERE dia_asien = ? AND dia_lin = 3", {d.Asto}).toString().trimmed(),
            "7000000000");
  EXPECT_EQ(valor("SELECT dia_ctacv FROM diario WHERE dia_asien = ? AND dia_lin = 2", {d.Asto}).toString().trimmed(),
            "");
  EXPECT_EQ(valor("SELECT Dia_AptdoIVA FROM diario WHERE dia_asien = ? AND dia_lin = 3", {d.Asto}).toInt(), 1);
  EXPECT_EQ(valor("SELECT dia_contra FROM diario WHERE dia_asien = ? AND dia_lin = 3", {d.Asto}).toString().trimmed(),
            "4300000001");
}

TEST_F(Diario, UnAsientoDescuadradoNoSeGrabaNiSusVencimientos) {
  ClsDiario d;
  factura(d, 20.99);
  try {
    d.Confirma();
    FAIL() << "an unbalanced entry was committed";
  } catch (const ErrorAsiento& e) {
    EXPECT_EQ(e.asiento(), 2);
    EXPECT_EQ(e.ejer(), 2021);
    EXPECT_DOUBLE_EQ(e.diferencia(), 0.01);
    EXPECT_TRUE(e.description().contains("asiento 2")) << e.description().toStdString();
    EXPECT_TRUE(e.description().contains("0,01")) << e.description().toStdString();
  }
  EXPECT_EQ(cuenta("diario"), 0);
  EXPECT_EQ(cuenta("vencim"), 0);
  EXPECT_FALSE(d.AmbitoAbierto());
}

TEST_F(Diario, UnaLineaQueOtroProgramaYaGraboDeshaceElAsiento) {
  bd->execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, Dia_debe, Dia_haber) "
              "VALUES (2021, 5, 2, '5720000001', 10, 0)");
  ClsDiario d;
  d.Asto = 5;
  d.Tipo_Fpa = "A";
  d.FPago = 1;
  d.CtaPago = "5720000001";
  linea(d, 1, "4300000001", 121, 0);
  d.Grabar(true, true, false, false, true);
  linea(d, 2, "7000000000", 0, 121);
  mensajes.answer(seam::Answer{});  // the error window
  try {
    d.Grabar(true, true, false, false, true);
    FAIL() << "a line key taken by another writer was not refused";
  } catch (const ErrorAsiento& e) {
    EXPECT_EQ(e.asiento(), 5);
    EXPECT_TRUE(e.description().startsWith("No se ha podido grabar el apunte 2 del asiento 5 del ejercicio 2021"))
        << e.description().toStdString();
  }
  EXPECT_EQ(mensajes.last().kind, seam::Request::Kind::Error);
  EXPECT_FALSE(d.AmbitoAbierto());
  EXPECT_EQ(cuenta("diario"), 1);  // only the other program's line
  EXPECT_EQ(cuenta("vencim"), 0);
}

TEST_F(Diario, UnaLineaQueOtroPuestoBorroNoSeDaPorGrabada) {
  // An ordinary line and a VAT-book line, each rewritten after another
  // workstation deleted it.
  for (const bool iva : {false, true}) {
    bd->execute("DELETE FROM diario");
    const QString cuenta2 = iva ? "4770000021" : "7000000000";
    ClsDiario a;
    linea(a, 1, "5720000001", 10, 0);
    a.Grabar(true, true, false, false, true);
    linea(a, 2, cuenta2, 0, 10);
    if (iva) a.GraApteIva(false, true);
    else a.Grabar(true, true, false, false, true);
    a.Confirma();
    bd->execute("DELETE FROM diario WHERE dia_lin = 2");
    ClsDiario b;
    b.Asto = a.Asto;
    linea(b, 2, cuenta2, 0, 10, "OTRA");
    b.Anadir = false;
    b.FecAnt = b.Fecha;
    b.CenAnt = "001";
    b.Centro = "001";
    mensajes.answer(seam::Answer{});  // the error window
    try {
      if (iva) b.GraApteIva(false, true);
      else b.Grabar(true, true, false, false, true);
      FAIL() << "a line deleted meanwhile was reported as written" << iva;
    } catch (const ErrorAsiento& e) {
      EXPECT_EQ(e.asiento(), a.Asto);
      EXPECT_TRUE(e.description().startsWith("No se ha podido grabar el apunte 2 del asiento")) << iva;
    }
    EXPECT_EQ(mensajes.last().kind, seam::Request::Kind::Error);
    EXPECT_FALSE(b.AmbitoAbierto());
    EXPECT_EQ(cuenta("diario"), 1) << iva;
  }
}

TEST_F(Diario, SinCuentaNoSeEscribeNada) {
  ClsDiario d;
  linea(d, 1, "", 10, 0);
  mensajes.button(seam::Ok);
  d.Grabar(true, true, false, false, true);
  EXPECT_EQ(mensajes.last().text, "La subcuenta no tienen valor");
  EXPECT_FALSE(d.AmbitoAbierto());
}

TEST_F(Diario, LosAvisosDeUnaLineaSeMuestranAlAcabarElAsiento) {
  // A warning that comes while the entry's scope is open waits for its end:
  // the undoing of an entry left unbalanced, or the commit.
  const struct {
    const char* cuenta;
    const char* aviso;
    bool cuadra;
  } casos[] = {{"", "La subcuenta no tienen valor", false},
               {"4000000001", "No puede Anotar los Plazos del Vencimiento sin Cuenta de Cobro/Pago", true}};
  for (const auto& c : casos) {
    mensajes.clear();
    ClsDiario d;
    d.Tipo_Fpa = "A";
    d.FPago = 1;
    linea(d, 1, "6000000000", 10.5, 0);
    d.Grabar(false, true, false, false, true);
    linea(d, 2, c.cuenta, 0, 10.5);
    d.Grabar(false, true, false, false, true);
    EXPECT_TRUE(mensajes.asked().empty()) << c.aviso;
    mensajes.button(seam::Ok);
    if (c.cuadra) d.Confirma();
    else EXPECT_THROW(d.Confirma(), ErrorAsiento);
    ASSERT_EQ(mensajes.asked().size(), 1u) << c.aviso;
    EXPECT_EQ(mensajes.last().text, c.aviso);
  }
  EXPECT_EQ(cuenta("diario"), 2);
  EXPECT_EQ(cuenta("vencim"), 0);
}

TEST_F(Diario, SinConfirmarNoQuedaNada) {
  {
    ClsDiario d;
    factura(d);
  }
  EXPECT_EQ(cuenta("diario"), 0);
  EXPECT_EQ(cuenta("vencim"), 0);
}

TEST_F(Diario, DentroDelLoteDelLlamanteUnAsientoFallidoNoDeshaceLosDemas) {
  db::Connection lote(MMain::ConexionConta);
  db::Transaction t(lote);
  ClsDiario bueno;
  bueno.UsaConexion(lote);
  factura(bueno);
  bueno.Confirma();
  ClsDiario malo;
  malo.UsaConexion(lote);
  factura(malo, 1);
  EXPECT_THROW(malo.Confirma(), ErrorAsiento);
  t.commit();
  EXPECT_EQ(cuenta("diario"), 3);
  EXPECT_EQ(cuenta("diario WHERE dia_asien = ?", {bueno.Asto}), 3);
  EXPECT_EQ(cuenta("vencim"), 3);
}

TEST_F(Diario, LineaDeIvaConCuentaNoAdmitidaDescuadraElAsiento) {
  ClsDiario d;
  d.Duderea = "F-1";
  linea(d, 1, "6000000000", 100, 0);
  d.Grabar(false, true, false, false, true);
  linea(d, 2, "4721000021", 21, 0);
  d.Tiva = "1";
  mensajes.button(seam::Ok);
  d.Grabar(false, true, false, false, true);
  EXPECT_TRUE(mensajes.asked().empty());  // said once the entry is undone
  linea(d, 3, "4000000001", 0, 121);
  d.Grabar(false, true, false, false, true);
  EXPECT_THROW(d.Confirma(), ErrorAsiento);
  ASSERT_EQ(mensajes.asked().size(), 1u);
  EXPECT_EQ(mensajes.last().text, "Debe utilizar cuentas de iva soportado que comiencen por 4720 ó 4727");
  EXPECT_EQ(cuenta("diario"), 0);
}

TEST_F(Diario, LaVentanaDelLibroDeIvaYLuegoSeEscribeLaLinea) {
  ClsDiario d;
  d.Duderea = "F-1";
  linea(d, 1, "6000000000", 100, 0);
  d.Grabar(false, true, false, false, true);
  linea(d, 2, "4720000021", 21, 0);
  d.Tiva = "1";
  d.Grabar(false, true, false, false, true);  // debit on 472: asks nothing
  EXPECT_EQ(ventanas, std::vector<QString>{"frmCtaIva"});
  EXPECT_TRUE(mensajes.asked().empty());
  linea(d, 3, "4000000001", 0, 121);
  d.Grabar(false, true, false, false, true);
  d.Confirma();
  EXPECT_EQ(valor("SELECT dia_tiva FROM diario WHERE dia_asien = ? AND dia_lin = 2", {d.Asto}).toString().trimmed(),
            "1");
  EXPECT_EQ(valor("SELECT Dia_AptdoIVA FROM diario WHERE dia_asien = ? AND dia_lin = 2", {d.Asto}).toInt(), 30);
}

TEST_F(Diario, FormasDeLosValoresEscritos) {
  const struct {
    double debe, haber;
    const char* intra;
    const char* lado;
    double debeEscrito, haberEscrito;
    const char* intraEscrito;
  } casos[] = {
      {12.345, 0, "e", "D", 12.35, 0, "E"},
      {-12.345, 0, "", "D", -12.35, 0, ""},
      {0, 0, "", "H", 0, 0, ""},
      {0, 12.344, "", "H", 0, 12.34, ""},
  };
  ClsDiario d;
  std::int32_t lin = 0;
  for (const auto& c : casos) {
    linea(d, ++lin, "4720000010", c.debe, c.haber, "O'Brien's");
    d.Intra = c.intra;
    d.PorIva = 10.5;
    d.CliNif = "B'01";
    d.GraApteIva(false, true);
    // Read inside the record's own scope, not yet committed.
    auto rs = d.Conexion().query("SELECT Dia_debe, Dia_haber, dia_D_H, dia_intra, dia_descr, dia_nif, dia_iva FROM diario "
                        "WHERE dia_asien = ? AND dia_lin = ?",
                        {d.Asto, lin});
    ASSERT_FALSE(rs->eof());
    EXPECT_DOUBLE_EQ(rs->value(0).toDouble(), c.debeEscrito) << lin;
    EXPECT_DOUBLE_EQ(rs->value(1).toDouble(), c.haberEscrito) << lin;
    EXPECT_EQ(rs->value(2).toString().trimmed(), c.lado) << lin;
    EXPECT_EQ(rs->value(3).toString().trimmed(), c.intraEscrito) << lin;
    EXPECT_EQ(rs->value(4).toString().trimmed(), "O'Brien's");
    EXPECT_EQ(rs->value(5).toString().trimmed(), "B'01");
    EXPECT_DOUBLE_EQ(rs->value(6).toDouble(), 10.5);
  }
  // An update writes the mark as held.
  d.Anadir = false;
  d.Lin = 1;
  d.FecAnt = d.Fecha;
  d.CenAnt = d.Centro;
  d.Intra = "e";
  d.Debe = 12.345;
  d.GraApteIva(false, true);
  EXPECT_EQ(d.Conexion().query("SELECT dia_intra FROM diario WHERE dia_asien = ? AND dia_lin = 1", {d.Asto})
                ->value(0).toString().trimmed(),
            "e");
  d.Descarta();
}


// The amounts of a VAT line are kept to their cents; its rates as given.
TEST_F(Diario, LosImportesDeUnaLineaSeGuardanASusCentimosYSusTiposComoVienen) {
  ClsDiario d;
  linea(d, 1, "4720000010", 2.2155, 0);
  d.PorIva = 10.5;
  d.PorRec = 1.4;
  d.PorRet = 15.25;
  d.BaseIva = 21.105;
  d.CuoRec = 0.29547;
  d.BaseFac = 21.105;
  d.CuoFac = 2.21603;
  d.BaseRet = 21.105;
  d.CuoRet = 3.21851;
  d.Supli = 7.004;
  d.GtoSS = 1.999;
  d.GraApteIva(false, true);
  auto rs = d.Conexion().query("SELECT dia_basei, dia_imprec, dia_basef, dia_cuotaf, dia_baser, dia_impret, dia_supli, "
                               "dia_gss, dia_iva, dia_rec, dia_ret FROM diario "
                               "WHERE dia_asien = ? AND dia_lin = 1",
                               {d.Asto});
  ASSERT_FALSE(rs->eof());
  const double esperado[] = {21.11, 0.30, 21.11, 2.22, 21.11, 3.22, 7.00, 2.00, 10.5, 1.4, 15.25};
  for (int i = 0; i < int(std::size(esperado)); ++i) EXPECT_DOUBLE_EQ(rs->value(i).toDouble(), esperado[i]) << i;
  d.Descarta();
}
TEST_F(Diario, LecturaDeLaLineaYApartadoDeRegimen08) {
  ClsDiario d;
  linea(d, 1, "4720000021", 21, 0);
  d.Duderea = "F-1";
  d.Tiva = "1";
  d.ClRegEspecial = "07";
  d.ClRegEspecial1 = "08";
  d.Tipo0 = 3;
  d.Ndir = 300;
  d.Intra = "e";
  d.GraApteIva(false, true);
  linea(d, 2, "4000000001", 0, 21);
  d.Grabar(false, true, false, false, true);
  d.Confirma();
  ClsDiario l;
  l.Asto = d.Asto;
  l.Lin = 1;
  l.Subcta = "4720000021";
  l.CargaDatosIva();
  EXPECT_EQ(l.AptdoIVA, 1282);
  EXPECT_EQ(l.Ndir, 300);
  EXPECT_EQ(l.Intra, "E");
  EXPECT_EQ(l.CtaPago, "0");
  EXPECT_EQ(l.TieneProrra, "N");
  EXPECT_EQ(l.FechaRecti, "0:00:00");
  EXPECT_EQ(l.FecExpe, QDate(2021, 3, 15));
}

TEST_F(Diario, FechaLlevadaAlEjercicio) {
  ClsDiario d;
  linea(d, 1, "4720000021", 21, 0);
  d.Fecha = QDate(2020, 2, 29);
  d.AjustaAnoFecha();
  EXPECT_EQ(d.Fecha, QDate(2021, 2, 28));
  EXPECT_EQ(d.Ano, 2021);
}

TEST_F(Diario, VencimientosRehechosYCuentaDeCobroDeCaja) {
  ClsDiario a;
  factura(a);
  a.Confirma();
  // The line rewritten through a fresh record first deletes its due dates.
  ClsDiario b;
  b.Asto = a.Asto;
  b.NumVen = a.NumVen;
  b.Tipo_Fpa = "A";
  b.FPago = 1;
  b.CtaPago = "5720000001";
  linea(b, 1, "4300000001", 121, 0);
  b.Anadir = false;
  b.FecAnt = b.Fecha;
  b.CenAnt = "001";
  b.Grabar(true, true, false, false, true);
  b.Confirma();
  EXPECT_EQ(cuenta("vencim"), 3);
  EXPECT_EQ(b.NumVen, a.NumVen);  // the same number, written anew
  // Cash criterion, paid at once: the collection account is cash.
  ClsDiario c;
  c.CriCP = "Z";
  c.Tipo_Fpa = "C";
  c.Pagofecha = QDate(2021, 3, 20);
  linea(c, 1, "4300000001", 121, 0);
  c.Grabar(true, true, false, false, true);
  linea(c, 2, "7000000000", 0, 121);
  c.Grabar(true, true, false, false, true);
  c.Confirma();
  EXPECT_EQ(valor("SELECT ven_contra_08 FROM vencim WHERE ven_num = ?", {c.NumVen}).toString().trimmed(),
            "5700000000");
  EXPECT_EQ(valor("SELECT Ven_FecMax FROM vencim WHERE ven_num = ?", {c.NumVen}).toDate(), QDate(2022, 12, 31));
}

TEST_F(Diario, CriterioDeCajaFechaMaximaPuestaSeRespeta) {
  ClsDiario a;
  factura(a);
  a.Confirma();
  bd->execute("UPDATE vencim SET Ven_FecMax = ? WHERE ven_plazo = 1", {QDate(2023, 6, 30)});
  ClsDiario m;
  m.Fecha = QDate(2021, 3, 15);
  m.ActualizaValorCriCP("Z", a.Asto, 2021, a.NumVen, "C");
  m.Confirma();
  EXPECT_EQ(valor("SELECT Ven_FecMax FROM vencim WHERE ven_plazo = 1").toDate(), QDate(2023, 6, 30));
  EXPECT_EQ(valor("SELECT Ven_FecMax FROM vencim WHERE ven_plazo = 2").toDate(), QDate(2022, 12, 31));
  EXPECT_EQ(cuenta("vencim WHERE Ven_CriCP = 'Z'"), 3);
  EXPECT_EQ(cuenta("diario WHERE dia_CriCP = 'Z'"), 3);
}

TEST_F(Diario, LineaDeCajaMarcaElAsientoComoEfectivo) {
  // The cash window of the second line comes in the reading pass, before
  // anything of the entry is written.
  ClsDiario d;
  d.CobroEfec = "P";
  contabilidad::Ganchos().frmCobEfec = [this](contabilidad::VentanaCobEfec& w) {
    ventanas.push_back("frmCobEfec");
    EXPECT_FALSE(db::openWriteUnit());
    EXPECT_EQ(w.CobEfec, "S");
    EXPECT_EQ(w.AnoCobro, 2021);
  };
  for (const bool preguntar : {true, false}) {
    linea(d, 1, "7000000000", 0, 50);
    preguntar ? d.PreguntaGrabar(false, true, false, false, true) : d.Grabar(false, true, false, false, true);
    linea(d, 2, "5700000000", 50, 0);
    preguntar ? d.PreguntaGrabar(false, true, false, false, true) : d.Grabar(false, true, false, false, true);
  }
  d.Confirma();
  EXPECT_EQ(ventanas, std::vector<QString>{"frmCobEfec"});
  EXPECT_EQ(cuenta("diario WHERE dia_efect = 'S' AND Dia_EjerEfect = 2021"), 2);
}

TEST_F(Diario, MientrasUnaPreguntaEsperaOtroPuestoGraba) {
  // The entry's lines gone over before any is written: while the subsidies
  // question of its second line waits, another workstation posts an entry.
  ClsDiario d;
  QString salida;
  int codigo = -1, preguntas = 0;
  bool acabo = false;
  auto previo = seam::setPresenter([&](const seam::Request& r) {
    ++preguntas;
    EXPECT_EQ(r.text, "¿Desea abrir el Libro de Subvenciones?");
    QProcess puesto;
    puesto.start(PUESTO_DIARIO, {MMain::ConexionConta, "1"});
    acabo = puesto.waitForFinished(60000);
    codigo = puesto.exitCode();
    salida = QString::fromUtf8(puesto.readAllStandardOutput() + puesto.readAllStandardError());
    return seam::Answer{seam::No};
  });
  const auto asiento = [&](bool preguntar) {
    linea(d, 1, "5720000001", 2000.5, 0);
    preguntar ? d.PreguntaGrabar(false, true, false, false, true) : d.Grabar(false, true, false, false, true);
    linea(d, 2, "1300000001", 0, 2000.5);
    preguntar ? d.PreguntaGrabar(false, true, false, false, true) : d.Grabar(false, true, false, false, true);
  };
  asiento(true);
  asiento(false);
  d.Confirma();
  seam::setPresenter(std::move(previo));
  EXPECT_EQ(preguntas, 1);
  EXPECT_TRUE(acabo);
  EXPECT_EQ(codigo, 0) << salida.toStdString();
  EXPECT_EQ(cuenta("diario"), 3 + 2);
  EXPECT_EQ(cuenta("diario WHERE dia_asien = ?", {d.Asto}), 2);
  EXPECT_TRUE(ventanas.empty());
}

TEST_F(Diario, UnCobroCambiadoTrasLaVentanaNoSeGrabaNada) {
  // A cash entry collected in 2021; the rewrite of its cash line shows the
  // window with that year, then another workstation changes it: nothing is
  // written, and the change is said once the entry is undone.
  ClsDiario d;
  d.CobroEfec = "S";
  linea(d, 1, "4300000001", 0, 50.5);
  d.Grabar(false, true, false, false, true);
  linea(d, 2, "5700000000", 50.5, 0);
  d.Grabar(false, true, false, false, true);
  d.Confirma();
  ASSERT_EQ(cuenta("diario WHERE dia_efect = 'S' AND Dia_EjerEfect = 2021"), 2);
  d.Anadir = false;
  d.FecAnt = d.Fecha;
  d.CenAnt = d.Centro;
  d.CobroEfec = "P";
  d.DesC = "OTRA";
  contabilidad::Ganchos().frmCobEfec = [this](contabilidad::VentanaCobEfec& w) {
    ventanas.push_back("frmCobEfec");
    EXPECT_EQ(w.AnoCobro, 2021);
    w.AnoCobro = 2022;
  };
  d.PreguntaGrabar(false, true, false, false, true);
  ASSERT_EQ(ventanas, std::vector<QString>{"frmCobEfec"});
  bd->execute("UPDATE diario SET Dia_EjerEfect = 2020");
  mensajes.button(seam::Ok);
  EXPECT_THROW(d.Grabar(false, true, false, false, true), ErrorAsiento);
  EXPECT_EQ(ventanas.size(), 1u);
  ASSERT_EQ(mensajes.asked().size(), 1u);
  EXPECT_EQ(mensajes.last().text,
            QString("El cobro en efectivo del asiento %1 ha cambiado en otro puesto. No se ha grabado nada.").arg(d.Asto));
  EXPECT_EQ(cuenta("diario WHERE Dia_EjerEfect = 2020"), 2);
  EXPECT_EQ(cuenta("diario WHERE dia_descr = 'OTRA'"), 0);
}

TEST_F(Diario, CuatroPuestosALaVezRecibenNumerosDistintos) {
  const int veces = 100;
  std::vector<std::unique_ptr<QProcess>> puestos;
  for (int i = 0; i < 4; ++i) {
    puestos.push_back(std::make_unique<QProcess>());
    puestos.back()->start(PUESTO_DIARIO, {MMain::ConexionConta, QString::number(veces)});
  }
  std::set<int> asientos, vencimientos;
  for (auto& p : puestos) {
    ASSERT_TRUE(p->waitForFinished(240000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
      const auto partes = l.trimmed().split(' ');
      if (partes.size() != 2) continue;
      asientos.insert(partes[0].toInt());
      vencimientos.insert(partes[1].toInt());
    }
  }
  EXPECT_EQ(int(asientos.size()), 4 * veces);
  EXPECT_EQ(int(vencimientos.size()), 4 * veces);
  EXPECT_EQ(*asientos.begin(), 2);
  EXPECT_EQ(*asientos.rbegin(), 4 * veces + 1);
  EXPECT_EQ(cuenta("diario"), 3 * 4 * veces);
  EXPECT_EQ(cuenta("vencim"), 3 * 4 * veces);
}

}  // namespace

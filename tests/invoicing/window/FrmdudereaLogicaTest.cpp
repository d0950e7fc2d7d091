// The invoice window's logic without a screen: the rules in tables, then the
// road of an invoice on company 7 (a missing number, its client, its date,
// the header written), the number taken meanwhile by another workstation,
// invoices of earlier years, the reference search and the client notes.

#include "invoicing/window/FrmdudereaPrueba.h"
#include "ini/Ficini.h"
#include "paths/Paths.h"
#include "invoicing/window/AperturasDuderea.h"
#include "invoicing/window/FrmdudereaLogica.h"
#include "support/ScriptedMessages.h"

#include <QDate>

using namespace Duderea;

using frmduderea_prueba::Oficina;

using frmduderea_prueba::AperturasDePrueba;

TEST(FrmdudereaReglas, Vencimientos) {
  struct Caso {
    QDate fecha;
    int dias, dia;
    std::optional<QDate> esperado;
  };
  const QDate f(2021, 1, 20);
  const Caso casos[] = {
      {f, 0, 10, QDate(2021, 2, 10)},
      {f, 0, 25, QDate(2021, 1, 25)},
      {QDate(2021, 12, 20), 30, 5, QDate(2022, 2, 5)},
      {QDate(2021, 1, 31), 0, 30, QDate(2021, 2, 28)},
      {QDate(2021, 4, 10), 0, 31, QDate(2021, 4, 30)},
      {f, 0, 33, QDate(1980, 1, 1)},
      {f, 60, 33, f.addDays(60)},
      {f, 0, 0, std::nullopt},
      {f, 10, 0, f.addDays(10)},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Vencimiento(c.fecha, c.dias, c.dia), c.esperado) << c.dias << " " << c.dia;
}

TEST(FrmdudereaReglas, TituloYDecimales) {
  const QString t = TituloVentana(7, QString("EMPRESA CON UN NOMBRE MUY LARGO QUE SE CORTA"));
  EXPECT_TRUE(t.startsWith("Fichero de Zerorivu. [ Empresa: 7 - EMPRESA CON UN NOMBRE MUY LARG ]   "));
  EXPECT_EQ(t.indexOf(QStringLiteral("<F5> Búsqueda Rápida")), 99);
  EXPECT_TRUE(t.endsWith(QString(15, ' ') + "<F6> Búsqueda Por Referencia"));
  struct Caso {
    int dec;
    QString formato;
    int uds, bas, ret;
  };
  for (const Caso& c : {Caso{0, "#,##0.00", 2, 0, 4}, Caso{3, "#,##0.000", 2, 3, 4}, Caso{5, "#,##0.000", 5, 5, 5}}) {
    EXPECT_EQ(FormatoImporte(c.dec), c.formato);
    const DecimalesCampos d = DecimalesDeCampos(c.dec);
    EXPECT_EQ(d.Txtuds, c.uds);
    EXPECT_EQ(d.txtBas, c.bas);
    EXPECT_EQ(d.Txttli, c.bas);
    EXPECT_EQ(d.txtRec, c.bas);
    EXPECT_EQ(d.txtRet, c.ret);
  }
  EXPECT_EQ(FormateaImporte(12345.5, "#,##0.00"), "12.345,50");
  EXPECT_EQ(FormateaImporte(2.5, "#,##0.000"), "2,500");
}

TEST(FrmdudereaReglas, Intracomunitario) {
  struct Caso {
    const char* pais;
    const char* tipo;
    bool si;
  };
  for (const Caso& c : {Caso{"ES", "2", false}, Caso{"", "2", false}, Caso{"DEU", "2", false},
                        Caso{"EL", "2", true}, Caso{"GB", "2", true}, Caso{"XI", "2", true},
                        Caso{"FR", "1", false}, Caso{"US", "2", false}, Caso{"se", "2", true}})
    EXPECT_EQ(EsPaisIntracomunitario(c.pais, c.tipo), c.si) << c.pais << c.tipo;
  EXPECT_EQ(kPaisesIntracomunitarios.size(), 28u);
}

TEST(FrmdudereaReglas, PreguntasDeEjercicio) {
  EXPECT_EQ(PreguntaCambioEjercicio(true, 2020, 2021), PreguntaEjercicio::Siguiente);
  EXPECT_EQ(PreguntaCambioEjercicio(true, 2021, 2021), PreguntaEjercicio::Ninguna);
  EXPECT_EQ(PreguntaCambioEjercicio(false, 2003, 2021), PreguntaEjercicio::Anterior);
  EXPECT_EQ(PreguntaCambioEjercicio(false, 2002, 2021), PreguntaEjercicio::Ninguna);
  EXPECT_EQ(PatronContiene("10%_a!"), "%10!%!_a!!%");
}

TEST(FrmdudereaLogica, PropuestasDeLaSerie) {
  Oficina o;
  AperturasDePrueba a;
  o.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac) VALUES "
                        "(2021,7,'02','QUINIENTOS',500),(2021,7,'03','CIEN',100)");
  for (int n : {1, 120}) o.cabecera("02", 2021, n, 1, QDate(2021, 1, 2), 0, 0, 0);
  for (int n : {1, 130}) o.cabecera("03", 2021, n, 1, QDate(2021, 1, 2), 0, 0, 0);
  FrmdudereaLogica l;
  struct Caso {
    const char* serie;
    const char* propuesta;
    const char* descripcion;
  };
  for (const Caso& c : {Caso{"01", "1", " GENERAL"}, Caso{"02", "501", " QUINIENTOS"}, Caso{"03", "131", " CIEN"},
                        Caso{"0", "1", ""}}) {
    l.CambiaSerie(c.serie);
    EXPECT_EQ(l.P().TSerCrea, c.propuesta) << c.serie;
    EXPECT_EQ(l.P().Lblnomser, c.descripcion);
  }
}

TEST(FrmdudereaLogica, CargaYLimpieza) {
  Oficina o;
  AperturasDePrueba a;
  MMain::DecimalesEmpresa = 3;
  Ficini::GrabarValorIni("Emp7", "SerDef", "01", "c:\\tornalw\\Zerorivu.ini");
  FrmdudereaLogica l;
  l.Carga();
  MMain::DecimalesEmpresa = 0;
  EXPECT_EQ(l.FormatoImporteActual(), "#,##0.000");
  EXPECT_EQ(l.SerieDefecto(), "01");
  EXPECT_EQ(l.P().Txtser, "01");
  EXPECT_EQ(l.P().TSerCrea, "1");
  EXPECT_EQ(l.P().foco, Campo::TxtNfac);
  EXPECT_EQ(l.Estado(), EstadoVentana::Busqueda);
  EXPECT_FALSE(l.AbrirNotasAlCrear());
  // A default series that does not have two characters proposes nothing.
  Ficini::GrabarValorIni("Emp7", "SerDef", "R", "c:\\tornalw\\Zerorivu.ini");
  FrmdudereaLogica r;
  r.Carga();
  EXPECT_EQ(r.P().Txtser, "R");
  EXPECT_EQ(r.P().TSerCrea, "");
  EXPECT_EQ(r.P().foco, Campo::Txtser);
}

TEST(FrmdudereaLogica, SiguienteCodigoDeCliente) {
  empresa_prueba::Empresa e;
  AperturasDePrueba a;
  for (int c : {1, 2, 4}) e.cliente(c);
  FrmdudereaLogica l;
  l.F2Cliente();
  EXPECT_EQ(l.P().Txtclien, "5");
  e.cliente(999999);
  l.P().LblcreaCli.clear();
  l.F2Cliente();
  EXPECT_EQ(l.P().Txtclien, "3");  // 1000000 has seven digits: the first gap
  testing_support::ScriptedMessages msg;
  msg.button(seam::Ok);
  l.P().Txtclien = "1000000";
  EXPECT_FALSE(l.EnterCliente());
  EXPECT_EQ(msg.last().text, "El código de cliente no puede ser mayor de 6 dígitos");
  EXPECT_EQ(l.P().Txtclien, "");
}

TEST(FrmdudereaLogica, NuevaDudereaHastaSuCabecera) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  Ficini::GrabarValorIni("Emp7", "SerDef", "01", "c:\\tornalw\\Zerorivu.ini");
  FrmdudereaLogica l;
  l.Carga();
  l.CargaEjercicios();
  l.P().TxtNfac = "7";
  l.EnterNumero();
  EXPECT_EQ(l.Estado(), EstadoVentana::NuevaCliente);
  EXPECT_EQ(l.P().LblcreaCli, "3");
  // A withdrawn client is refused.
  o.cliente(9, "1", 0, 0, "S");
  msg.button(seam::Ok);
  l.P().Txtclien = "9";
  EXPECT_FALSE(l.EnterCliente());
  EXPECT_EQ(msg.last().text, "El Cliente seleccionado está de baja.");
  l.P().Txtclien = "1";
  ASSERT_TRUE(l.EnterCliente());
  EXPECT_EQ(l.Estado(), EstadoVentana::NuevaFecha);
  EXPECT_EQ(l.P().txtNomCli, "GARCIA PEREZ ANA");
  EXPECT_EQ(l.P().Txtdircli, "MAYOR  nº 3 - ");
  EXPECT_EQ(l.P().lblFPago, " 2100-0001  ( Abono -> BANCO UNO)");
  EXPECT_FALSE(l.PedirTipoVenta);
  // A date of another year is refused, then the header is written.
  msg.button(seam::Ok);
  l.P().txtFecFac = QDate(2020, 12, 31);
  EXPECT_FALSE(l.EnterFecha());
  EXPECT_EQ(msg.last().text, "El año de la fecha no puede ser distinto al año de trabajo.");
  EXPECT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 0);
  l.P().txtFecFac = QDate(2021, 1, 20);
  ASSERT_TRUE(l.EnterFecha());
  // The header written, the line editor opens for the first line; Escape
  // leaves it for the invoice shown.
  EXPECT_EQ(l.Estado(), EstadoVentana::Linea);
  EXPECT_EQ(l.P().ModoEdicionPedido, "A");
  EXPECT_FALSE(l.P().GfacEnabled);
  l.VolverAtras();
  EXPECT_EQ(l.Estado(), EstadoVentana::Mostrada);
  EXPECT_TRUE(l.P().GfacEnabled);
  const auto rs = o.bd().query("SELECT Cli_cod, Fac_fec, Fac_ven, Fac_Colab, Fac_ban, Fac_tot, Fac_est FROM CabFac "
                               "WHERE Serie = '01' AND Ejer = 2021 AND Fac_cod = 7");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->value("Cli_cod").toInt(), 1);
  EXPECT_EQ(rs->value("Fac_fec").toDate(), QDate(2021, 1, 20));
  EXPECT_EQ(rs->value("Fac_ven").toDate(), QDate(2021, 2, 10));
  EXPECT_EQ(rs->value("Fac_Colab").toInt(), 5);
  EXPECT_EQ(rs->value("Fac_ban").toInt(), 1);
  EXPECT_EQ(rs->value("Fac_tot").toDouble(), 0.0);
  EXPECT_EQ(l.P().TSerCrea, "8");
  EXPECT_EQ(l.FechaPropuesta(), QDate(2021, 1, 20));
}

// A new invoice reached through the sale-type prompt with a date of another
// year (today's, after the working year) is not written in the working year.
TEST(FrmdudereaLogica, NuevaDudereaDeOtroAnoPorElTipoDeVenta) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  FrmdudereaLogica l;
  l.CambiaSerie("01");
  l.P().TxtNfac = "7";
  l.EnterNumero();
  l.P().Txtclien = "1";
  ASSERT_TRUE(l.EnterCliente());
  l.P().txtFecFac = QDate(2022, 1, 3);
  msg.allowUnscripted();
  l.CambiaTipoVenta();
  EXPECT_EQ(msg.last().text, "El año de la fecha no puede ser distinto al año de trabajo.");
  EXPECT_EQ(o.cuenta("CabFac WHERE Serie = '01' AND Fac_cod = 7"), 0);
  EXPECT_EQ(l.P().foco, Duderea::Campo::txtFecFac);
}

TEST(FrmdudereaLogica, NumeroOcupadoDesdeOtroPuesto) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  FrmdudereaLogica l;
  l.CambiaSerie("01");
  l.P().TxtNfac = "1";
  l.EnterNumero();
  l.P().Txtclien = "1";
  ASSERT_TRUE(l.EnterCliente());
  // The other workstation stores number 1 on its own connection.
  {
    db::Connection otro(MMain::ConexionEmpresa);
    otro.execute("INSERT INTO CabFac (Serie, Ejer, Fac_cod, Cli_cod, Fac_fec) VALUES ('01',2021,1,1,?)",
                 {QDate(2021, 1, 5)});
  }
  msg.button(seam::Ok);
  l.P().txtFecFac = QDate(2021, 1, 6);
  l.EnterFecha();
  EXPECT_EQ(msg.last().text, "El número 1 de la serie 01 ya ha sido grabado desde otro puesto.\nNúmero propuesto: 2");
  EXPECT_EQ(l.Estado(), EstadoVentana::Busqueda);
  EXPECT_EQ(l.P().foco, Campo::TxtNfac);
  EXPECT_FALSE(l.P().FraDatosVisible);
  EXPECT_EQ(o.valor("SELECT Cli_cod FROM CabFac WHERE Serie='01' AND Ejer=2021 AND Fac_cod=1").toInt(), 1);
  EXPECT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 1);
}

TEST(FrmdudereaLogica, DudereaDeOtroEjercicio) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  FrmdudereaLogica l;
  l.CambiaSerie("01");
  EXPECT_EQ(l.P().ejercicios, QStringList({"2021", "2020"}));
  // Through the combo.
  l.EligeEjercicio(1);
  EXPECT_EQ(l.Ejercicio, 2020);
  l.P().TxtNfac = "5";
  l.EnterNumero();
  EXPECT_EQ(l.Estado(), EstadoVentana::Mostrada);
  EXPECT_EQ(l.P().txtFecFac, QDate(2020, 3, 4));
  ASSERT_EQ(l.P().lineas.size(), 2u);
  EXPECT_EQ(l.P().lineas[1].descripcion, "INFORME");
  EXPECT_EQ(l.P().totales.Lbltot, 121.0);
  EXPECT_EQ(l.P().totales.lblIva, "21");
  EXPECT_EQ(l.P().lblEstado, "SIN EMITIR");
  // Choosing the working year again steps back to the search state.
  l.EligeEjercicio(0);
  EXPECT_EQ(l.Estado(), EstadoVentana::Busqueda);
  // A number missing in an earlier year starts the invoice in the working year.
  l.EligeEjercicio(1);
  l.P().TxtNfac = "6";
  l.EnterNumero();
  EXPECT_EQ(l.Ejercicio, 2021);
  EXPECT_EQ(l.P().ejercicioActual, 0);
  EXPECT_EQ(l.Estado(), EstadoVentana::NuevaCliente);
  // Through MuestraFact, from a pending invoice.
  l.MuestraFact(5, "01", 2020);
  EXPECT_EQ(l.Estado(), EstadoVentana::Mostrada);
  EXPECT_EQ(l.P().Txtclien, "1");
  EXPECT_EQ(l.P().ejercicioActual, 1);
  // Escape chain: shown, search, then the question to leave.
  EXPECT_EQ(l.VolverAtras(), Salida::Sigue);
  EXPECT_EQ(l.Estado(), EstadoVentana::Busqueda);
  msg.button(seam::No);
  EXPECT_EQ(l.VolverAtras(), Salida::Sigue);
  EXPECT_EQ(msg.last().text, "¿ Desea salir de la empresa actual ?");
  msg.button(seam::Yes);
  EXPECT_EQ(l.VolverAtras(), Salida::Cierra);
  AperturasDuderea().OtraVentanaPrincipal = [] { return true; };
  EXPECT_EQ(l.VolverAtras(), Salida::Cierra);  // no question
}

TEST(FrmdudereaLogica, CadenaDeEscape) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  FrmdudereaLogica l;
  l.CambiaSerie("01");
  l.P().TxtNfac = "3";
  l.EnterNumero();
  l.P().Txtclien = "1";
  ASSERT_TRUE(l.EnterCliente());
  // Notes open over the new invoice's date: the notes close first.
  l.MarcaVerNotas(true);
  EXPECT_EQ(l.Estado(), EstadoVentana::Notas);
  l.VolverAtras();
  EXPECT_FALSE(l.P().chkVerNotas);
  EXPECT_EQ(l.Estado(), EstadoVentana::NuevaFecha);
  l.P().foco = Campo::txtFecFac;
  l.VolverAtras();
  EXPECT_EQ(l.Estado(), EstadoVentana::Busqueda);
  EXPECT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 0);
}

TEST(FrmdudereaLogica, AnteriorYSiguienteEntreEjercicios) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  o.cabecera("01", 2021, 1, 2, QDate(2021, 2, 1), 0, 0, 0);
  FrmdudereaLogica l;
  l.CambiaSerie("01");
  l.EligeEjercicio(1);
  l.P().TxtNfac = "5";
  l.EnterNumero();
  msg.button(seam::Ok).button(seam::Yes);
  l.MueveDuderea(true);
  EXPECT_EQ(msg.asked()[0].text, "LLegamos al último registro.");
  EXPECT_EQ(msg.asked()[1].text, "¿Desea pasar a las zerorivu del ejercicio siguiente?");
  EXPECT_EQ(l.Ejercicio, 2021);
  EXPECT_EQ(l.P().TxtNfac, "1");
  EXPECT_EQ(l.P().Txtclien, "2");
  // The end of the series answered No: the invoice stays.
  msg.clear();
  msg.button(seam::Ok).button(seam::No);
  l.MueveDuderea(true);
  EXPECT_EQ(l.P().TxtNfac, "1");
  EXPECT_EQ(l.Ejercicio, 2021);
}

TEST(FrmdudereaLogica, BusquedaPorReferencia) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  o.bd().execute("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_NPed, DFA_Texto) VALUES "
                 "('01',2020,5,'PED-10%','OBRA A'),('01',2020,4,'PED-100','OBRA B')");
  o.cabecera("01", 2020, 4, 2, QDate(2020, 2, 1), 0, 0, 0);
  QString referencia;
  AperturasDuderea().BuscaReferencia = [&] { return referencia; };
  std::optional<QVariantList> elegida;
  int listas = 0;
  QStringList columnas;
  AperturasDuderea().Elige = [&](const QString& sql, const db::Params& v, const QString& titulo, const QString&) {
    EXPECT_EQ(titulo, "Selección de Zerorivu");
    ++listas;
    // The list as the pick window runs it: both rows, the columns named.
    const auto rs = o.bd().query(sql, v);
    EXPECT_EQ(rs->recordCount(), 2);
    columnas.clear();
    for (int i = 0; i < rs->fieldCount(); ++i) columnas << rs->field(i).name.toLower();
    return elegida;
  };
  FrmdudereaLogica l;
  l.CambiaSerie("01");
  // "%" is matched as typed: one row, of 2020.
  referencia = "10%";
  l.F6Numero();
  EXPECT_EQ(listas, 0);
  EXPECT_EQ(l.Ejercicio, 2020);
  EXPECT_EQ(l.P().TxtNfac, "5");
  EXPECT_EQ(l.Estado(), EstadoVentana::Mostrada);
  l.VolverAtras();
  // Two rows: the pick list; the row chosen brings its year.
  referencia = "PED";
  elegida = QVariantList{4, "01", 2020};
  l.EligeEjercicio(0);
  l.F6Numero();
  EXPECT_EQ(listas, 1);
  EXPECT_EQ(columnas, QStringList({"nfac", "serie", "ejer", "[campo 1]", "[campo 2]", "[campo 3]", "[s/referencia]"}));
  EXPECT_EQ(l.Ejercicio, 2020);
  EXPECT_EQ(l.P().Txtclien, "2");
  l.VolverAtras();
  // Nothing found.
  referencia = "NADA";
  msg.button(seam::Ok);
  l.F6Numero();
  EXPECT_EQ(msg.last().text, "No existen Zerorivu con esa Referencia.");
  EXPECT_EQ(l.P().Txtser, "");
  EXPECT_EQ(l.Estado(), EstadoVentana::Busqueda);
  // Escape in the prompt searches nothing.
  referencia.clear();
  l.F6Numero();
  EXPECT_EQ(msg.asked().size(), 1u);
}

TEST(FrmdudereaLogica, NotasDelClienteConApostrofo) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  FrmdudereaLogica l;
  l.MarcaVerNotas(true);  // no client: nothing
  EXPECT_FALSE(l.P().chkVerNotas);
  l.P().Txtclien = "1";
  l.MarcaVerNotas(true);
  EXPECT_TRUE(l.P().TxtnotasVisible);
  EXPECT_EQ(l.P().Txtnotas, "");
  l.P().Txtnotas = "O'Brien paga el día 5; 'sin' recargo";
  msg.button(seam::Yes);
  l.CierraNotasCliente();
  EXPECT_EQ(FrmdudereaLogica::LeeNotasCliente(1), "O'Brien paga el día 5; 'sin' recargo");
  FrmdudereaLogica::GrabaNotasCliente(1, "");
  EXPECT_EQ(o.cuenta("Notcli"), 0);
}

TEST(FrmdudereaLogica, IntracomunitarioYTransferencia) {
  Oficina o;
  AperturasDePrueba a;
  EXPECT_FALSE(FrmdudereaLogica::EsClienteIntracomunitario(1));
  EXPECT_TRUE(FrmdudereaLogica::EsClienteIntracomunitario(2));
  EXPECT_FALSE(FrmdudereaLogica::EsClienteIntracomunitario(77));
  FrmdudereaLogica l;
  l.P().Txtclien = "2";
  l.CargaCliente();
  EXPECT_EQ(l.P().lblFPago, " TRANSFERENCIA  ");
  EXPECT_EQ(l.DiaPagoCliente, 33);
}

TEST(FrmdudereaLogica, ListasDeDudereasConSusValores) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  QString sentencia;
  db::Params valores;
  QString alineaciones;
  std::optional<QVariantList> elegida;
  AperturasDuderea().Elige = [&](const QString& sql, const db::Params& v, const QString&, const QString& al) {
    sentencia = sql;
    valores = v;
    alineaciones = al;
    // The statement runs as the pick window would run it.
    o.bd().query(sql, v);
    return elegida;
  };
  FrmdudereaLogica l;
  l.CambiaSerie("01");
  l.EligeEjercicio(1);
  // An empty number lists the series of the window's year; nothing chosen.
  l.P().TxtNfac = "0";
  l.EnterNumero();
  EXPECT_EQ(valores, db::Params({2020, QString("01")}));
  EXPECT_EQ(alineaciones, "D,D,I,D,D,");
  EXPECT_EQ(l.P().TxtNfac, "0");
  EXPECT_EQ(l.Estado(), EstadoVentana::Busqueda);
  // The invoices of one client: a name of 16 characters or more is ignored.
  AperturasDuderea().BuscaCliente = [](bool porNombre) {
    return porNombre ? QString("NOMBRE DE DIECISEIS") : QString("1");
  };
  l.P().TxtNfac = "9";
  l.F9Numero();
  EXPECT_EQ(l.P().TxtNfac, "");
  elegida = QVariantList{5, "01", 2020};
  l.F5Numero();
  EXPECT_EQ(valores, db::Params({2020, 1, QString("01")}));
  EXPECT_EQ(alineaciones, "D,I,D,D,");
  EXPECT_TRUE(sentencia.endsWith("ORDER BY 3, 4 DESC"));
  EXPECT_EQ(l.Estado(), EstadoVentana::Mostrada);
  EXPECT_EQ(l.P().Txtclien, "1");
}

TEST(FrmdudereaLogica, NuevaSinSerieYSerieRectificativa) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  o.principal().execute("INSERT INTO Series (Ejer, Emp, Ser_Serie, Ser_Des, ser_numfac, Ser_Tipo) VALUES "
                        "(2021,7,'R','RECTIFICATIVAS',0,'R')");
  FrmdudereaLogica l;
  msg.button(seam::Ok);
  l.NuevaDuderea();
  EXPECT_EQ(msg.last().text, "Debe especificar la serie de zerorivu");
  int rectificada = 0;
  AperturasDuderea().DudereaRectificada = [&](bool obligatorio) { rectificada += obligatorio; };
  l.CambiaSerie("R");
  EXPECT_TRUE(l.P().CambiarRectificadaVisible);
  l.NuevaDuderea();
  EXPECT_EQ(l.P().TxtNfac, "1");
  EXPECT_EQ(rectificada, 1);
  EXPECT_EQ(l.Estado(), EstadoVentana::NuevaCliente);
}

TEST(FrmdudereaLogica, BorradoYAlbaranesYEmision) {
  Oficina o;
  AperturasDePrueba a;
  testing_support::ScriptedMessages msg;
  o.principal().execute("UPDATE Series SET ser_numfac = 3 WHERE Ejer = 2021");
  o.cabecera("01", 2021, 9, 1, QDate(2021, 5, 1), 0, 0, 0);
  o.bd().execute("INSERT INTO CabAlb (Alb_Tipo, Ejer, Alb_Serie, Alb_cod, Alb_NFac, Alb_Estado) VALUES "
                 "('A',2021,'01',1,9,1)");
  FrmdudereaLogica l;
  l.CambiaSerie("01");
  EXPECT_EQ(l.P().TSerCrea, "10");
  l.P().TxtNfac = "9";
  l.EnterNumero();
  EXPECT_TRUE(l.DudereaDeAlbaran);
  QString emitida;
  AperturasDuderea().EmiteDuderea = [&](std::int32_t cli, std::int32_t num, const QString& serie, const QDate& f) {
    emitida = QString("%1 %2 %3 %4").arg(cli).arg(num).arg(serie, f.toString("dd/MM/yyyy"));
    o.bd().execute("UPDATE CabFac SET Fac_est = 'DEBIDA' WHERE Fac_cod = 9");
  };
  l.ImprimeDuderea();
  EXPECT_EQ(emitida, "1 9 01 01/05/2021");
  EXPECT_EQ(l.P().lblEstado, "DEBIDA");
  // A remittance built meanwhile in its own window puts the invoice in a
  // line: back in the window, the state shown is the one stored.
  o.bd().execute("UPDATE CabFac SET Fac_est = 'PAGADA', Fac_linsop = 1 WHERE Fac_cod = 9");
  // An invoice made meanwhile elsewhere takes the number proposed.
  o.cabecera("01", 2021, 10, 1, QDate(2021, 5, 2), 0, 0, 0);
  l.RefrescaEstado();
  EXPECT_EQ(l.P().lblEstado, "PAGADA");
  EXPECT_EQ(l.P().TSerCrea, "11");
  o.bd().execute("DELETE FROM CabFac WHERE Fac_cod = 10");
  // Charged by a remittance being prepared: it stays, shown, and the
  // message says why.
  o.bd().execute("INSERT INTO SoporteAgr (Serie, Ejer, Fac_cod, Fac_LinSop) VALUES ('01', 2021, 9, 1)");
  {
    testing_support::ScriptedMessages msg;
    msg.button(1);
    l.BorraDudereaActual();
    ASSERT_EQ(msg.count(seam::Request::Kind::Message), 1);
    EXPECT_EQ(msg.last().text, "La Duderea no se puede borrar. Está en el soporte de la remesa que se prepara.");
  }
  EXPECT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 1);
  EXPECT_EQ(l.P().TxtNfac, "9");
  o.bd().execute("DELETE FROM SoporteAgr");
  // Deleting the highest invoice makes its number the proposal again.
  l.BorraDudereaActual();
  EXPECT_EQ(o.cuenta("CabFac WHERE Ejer = 2021"), 0);
  EXPECT_EQ(l.P().TSerCrea, "4");
  EXPECT_EQ(l.Estado(), EstadoVentana::Busqueda);
}

TEST(FrmdudereaLogica, AjustesDeNotasYCampos) {
  Oficina o;
  MMain::RutaInf = "c:\\Tornal\\datos";
  QDir().mkpath(paths::local(MMain::RutaInf));
  const QString datos = "c:\\Tornal\\datos\\Zerorivu.ini", maker = "c:\\tornalw\\Zerorivu.ini";
  EXPECT_FALSE(FrmdudereaLogica::LeeAbrirNotas());
  EXPECT_EQ(FrmdudereaLogica::NombresCamposReferencia(), QStringList({"[Campo 1]", "[Campo 2]", "[Campo 3]"}));
  Ficini::GrabarValorIni("ConfiNotFac", "Abrir", "S", maker);
  Ficini::GrabarValorIni("ConfiNotFac", "Campo2", "Pedido", maker);
  Ficini::GrabarValorIni("ConfiNotFac", "Campo1", "Obra", datos);
  Ficini::GrabarValorIni("ConfiNotFac", "PorEmpresa7", "N", datos);
  EXPECT_TRUE(FrmdudereaLogica::LeeAbrirNotas());
  EXPECT_EQ(FrmdudereaLogica::NombresCamposReferencia(), QStringList({"[Campo 1]", "[Pedido]", "[Campo 3]"}));
  Ficini::GrabarValorIni("ConfiNotFac", "PorEmpresa7", "S", datos);
  Ficini::GrabarValorIni("ConfiNotFac", "Campo17", "Expediente", datos);
  EXPECT_FALSE(FrmdudereaLogica::LeeAbrirNotas());
  EXPECT_EQ(FrmdudereaLogica::NombresCamposReferencia(), QStringList({"[Expediente]", "[Campo 2]", "[Campo 3]"}));
  Ficini::GrabarValorIni("ConfiNotFac", "Abrir7", "S", datos);
  EXPECT_TRUE(FrmdudereaLogica::LeeAbrirNotas());
}

TEST(FrmdudereaLogica, ClienteConContabilidadPropia) {
  Oficina o;
  AperturasDePrueba a;
  o.bd().execute("UPDATE Clientes SET EmpCon = 12, ContaBrelt = 'C' WHERE Cli_cod = 1");
  MMain::ContabilizarAlEmitir = true;
  FrmdudereaLogica l;
  l.P().Txtclien = "1";
  l.CargaCliente();
  MMain::ContabilizarAlEmitir = false;
  EXPECT_EQ(l.TipTitConGastos, "Doble Click Abre la Empresa: 12 de Contabilidad");
  EXPECT_EQ(l.TipTitConIngresos, "");
  EXPECT_EQ(l.EstadoContaGastos, "G");
  EXPECT_EQ(l.P().lblGtos, "PEND");
  o.bd().execute("UPDATE Clientes SET ContaBrelt = '' WHERE Cli_cod = 1");
  l.CargaCliente();
  EXPECT_EQ(l.TipTitConGastos, "Doble Click Abre la Empresa: 12 de Estimación");
}

TEST(FrmdudereaLogica, LimpiezaSigueTrasUnPasoFallido) {
  Oficina o;
  AperturasDePrueba a;
  FrmdudereaLogica l;
  l.CambiaSerie("01");
  l.EligeEjercicio(1);
  l.P().TxtNfac = "5";
  l.EnterNumero();
  ASSERT_EQ(l.Estado(), EstadoVentana::Mostrada);
  o.bd().execute("DROP VIEW zerorivu");
  o.bd().execute("DROP TABLE CabFac");
  EXPECT_NO_THROW(l.LimpiaVentana());
  EXPECT_EQ(l.Estado(), EstadoVentana::Busqueda);
  EXPECT_EQ(l.P().Txtclien, "");
  EXPECT_TRUE(l.P().lineas.empty());
  EXPECT_FALSE(l.P().VerClienteEnabled);
}

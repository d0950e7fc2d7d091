// The transfer document without its window: the tax quota with the fixed
// quota of old passenger cars, the validation steps in their order, the save
// with its flags and the replaced row of another plate, the print question,
// the delete and the fees.

#include "../TraficoPrueba.h"
#include "db/RecordSave.h"
#include "traffic/documents/DocumentosVarios.h"
#include "traffic/documents/Impresion.h"
#include "traffic/transfers/DocTransLogica.h"

#include <memory>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;

struct Doc : Trafico {
  ScriptedMessages msgs;
  frmDocTransLogica l{bd()};
  Doc() {
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_Est, Exp_FPres) VALUES (12, 0, NULL)");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_Valor, Ref_VTasa, Ref_AnoVal, Ref_mat, "
                 "Ref_Clasif, Ref_cilin) VALUES ('1234BCD', 'SEAT', 'IBIZA 1.2', 15000.50, 10000.00, 2020, ?, "
                 "'1000', 1100)",
                 {QDateTime(QDate(1998, 3, 15), QTime(0, 0))});
    l.Expediente = 12;
    l.Matricula = "1234BCD";
    l.Provincia = [](QString& c) { return c == "27" ? QString("LUGO") : QString(); };
    l.Administracion = [](const QString& padre, QString& c) {
      return c.isEmpty() ? QString() : padre == "0" ? QString("DELEGACION") : QString("ADMINISTRACION");
    };
    documentos::Impresion().Registro.clear();
  }
  // A document that passes every step.
  void completo() {
    l.pon("Trans_CPro", "27");
    l.pon("Trans_CAdmon", "27");
    l.pon("Trans_CDeleg", "27600");
    l.pon("Trans_Tasa", "");
    l.pon("Trans_NVend", "11111111H");
  }
};

TEST(DocTrans, QuotaRateFixedQuotaAndLabels) {
  Doc d;
  d.msgs.allowUnscripted();
  d.l.Carga();
  ASSERT_TRUE(d.l.PrimeraActivacion(QDate(2013, 3, 15)));
  EXPECT_EQ(d.l.EtiquetaVehiculo(), "TRANSFERENCIA: SEAT - IBIZA 1.2");
  EXPECT_EQ(d.l.texto("Trans_MITV"), "P");
  EXPECT_EQ(d.l.texto("Trans_Ser"), "0 ");
  EXPECT_DOUBLE_EQ(d.l.numero("Trans_Gravamen"), 8);
  // 15/03/1998 to 15/03/2013 counts 16: the fixed quotas by capacity.
  struct Caso {
    int cc;
    QDate registro, transferencia;
    double cuota;
  } casos[] = {
      {1100, {1998, 3, 15}, {2013, 3, 15}, 22},   {1400, {1998, 3, 15}, {2013, 3, 15}, 38},
      {1800, {1998, 3, 15}, {2013, 3, 15}, 800},  {1100, {1998, 3, 16}, {2013, 3, 15}, 800},
      {1100, {1998, 3, 15}, {2013, 2, 28}, 800},
  };
  for (const Caso& c : casos) {
    d.bd().execute("UPDATE Referen SET Ref_cilin = ?, Ref_mat = ?", {c.cc, QDateTime(c.registro, QTime(0, 0))});
    d.l.pon("Trans_Fecha", c.transferencia);
    EXPECT_DOUBLE_EQ(d.l.CalculaCuota().cuota, c.cuota) << c.cc << " " << c.registro.toString().toStdString();
  }
  // Another classification keeps the percentage.
  d.bd().execute("UPDATE Referen SET Ref_Clasif = '2000', Ref_cilin = 1100, Ref_mat = ?",
                 {QDateTime(QDate(1998, 3, 15), QTime(0, 0))});
  d.l.pon("Trans_Fecha", QDate(2013, 3, 15));
  auto q = d.l.CalculaCuota();
  EXPECT_DOUBLE_EQ(q.cuota, 800);
  EXPECT_DOUBLE_EQ(q.total, 800);
  EXPECT_EQ(q.etiqueta, "");
  d.l.pon("Trans_NSujeto", true);
  q = d.l.CalculaCuota();
  EXPECT_EQ(q.etiqueta, "CAUCIONAL");
  EXPECT_DOUBLE_EQ(q.total, 800);
  d.l.pon("Trans_Exento", true);
  q = d.l.CalculaCuota();
  EXPECT_EQ(q.etiqueta, "EXENTO");
  EXPECT_DOUBLE_EQ(q.total, 0);
}

TEST(DocTrans, FixedQuotaWarnsWithoutDateOrCapacity) {
  Doc d;
  d.msgs.allowUnscripted();
  d.l.Carga();
  d.l.pon("Trans_VTasa", 1000.0);
  d.l.pon("Trans_Gravamen", 8.0);
  d.l.pon("Trans_Fecha", QDate(2014, 1, 1));
  d.bd().execute("UPDATE Referen SET Ref_cilin = 0");
  EXPECT_DOUBLE_EQ(d.l.CalculaCuota().cuota, 80);
  EXPECT_EQ(d.msgs.last().text, "Falta la cilindrada del vehículo. Revise la cuota tributaria");
  d.bd().execute("UPDATE Referen SET Ref_cilin = 1100, Ref_mat = NULL");
  EXPECT_DOUBLE_EQ(d.l.CalculaCuota().cuota, 80);
  EXPECT_EQ(d.msgs.last().text, "Falta la fecha de matriculación del vehículo. Revise la cuota tributaria");
}

TEST(DocTrans, ValidationStepsInOrder) {
  // Each case: what is wrong, the answers, the control the focus goes to and
  // the message it showed.
  struct Caso {
    const char* nombre;
    std::function<void(frmDocTransLogica&)> prepara;
    std::vector<int> respuestas;
    const char* foco;
    const char* mensaje;
  };
  const std::vector<Caso> casos = {
      {"province", [](auto& l) { l.pon("Trans_CPro", "99"); }, {}, "txtCProv", ""},
      {"delegation", [](auto& l) { l.pon("Trans_CAdmon", ""); }, {}, "txtCAdmon", ""},
      {"administration", [](auto& l) { l.pon("Trans_CDeleg", ""); }, {}, "txtCDeleg", ""},
      {"value 0 No", [](auto& l) { l.pon("Trans_Valor", 0.0); }, {seam::No}, "txtValor",
       "El Valor del vehículo no puede ser 0\r\n¿Desea Guardar los datos igualmente?"},
      {"taxable 0 No", [](auto& l) { l.pon("Trans_Valor", 100.0); l.pon("Trans_VTasa", 0.0); }, {seam::No},
       "txtValor", "El Valor de tasación del vehículo no puede ser 0\r\n¿Desea Guardar los datos igualmente?"},
      {"fee empty No", [](auto& l) { l.pon("Trans_Valor", 100.0); l.pon("Trans_VTasa", 50.0); }, {seam::No},
       "txtTasa", "No ha rellenado la Tasa. ¿Desea continuar de todas Formas?"},
      {"fee wrong No", [](auto& l) { l.pon("Trans_Valor", 100.0); l.pon("Trans_VTasa", 50.0); l.pon("Trans_Tasa", "123"); },
       {seam::No}, "txtTasa", "No se ha podido validar la Tasa. ¿Desea continuar de todas Formas?"},
      {"account", [](auto& l) { l.pon("Trans_Bco", "20800000"); l.pon("Trans_Cta", "001234567890"); },
       {seam::Yes, seam::No}, "txtBan", ""},
      {"holder", [](auto& l) { l.pon("Trans_Bco", "20800000"); l.pon("Trans_Cta", "001234567890"); l.pon("Trans_PagoCta", "1"); },
       {seam::Yes, seam::Yes}, "txtNifTit", "No ha cubierto el N.I.F. del titular de la cuenta."},
      {"no seller", [](auto& l) { l.pon("Trans_NVend", ""); }, {seam::Yes}, "txtNComp",
       "Debe seleccionar almenos un vendedor"},
      {"invoice date", [](auto& l) { l.pon("Trans_NFra", "F-1"); }, {seam::Yes}, "txtFecFac",
       "La Fecha de la duderea debe tener contenido."},
  };
  for (const Caso& c : casos) {
    Doc d;
    d.l.Carga();
    d.completo();
    d.l.pon("Trans_Valor", 100.0);
    d.l.pon("Trans_VTasa", 50.0);
    c.prepara(d.l);
    d.msgs.allowUnscripted();
    for (int r : c.respuestas) d.msgs.button(r);
    EXPECT_EQ(d.l.ValidaCampos({}, true), c.foco) << c.nombre;
    if (*c.mensaje) {
      EXPECT_EQ(d.msgs.last().text, QString::fromUtf8(c.mensaje)) << c.nombre;
    }
  }
}

TEST(DocTrans, ValidationFillsAndClears) {
  Doc d;
  d.l.Carga();
  d.completo();
  d.l.pon("Trans_Valor", 0.0);
  d.l.pon("Trans_VTasa", 0.0);
  d.l.pon("Trans_TpLim", "E");
  d.l.pon("Trans_Contrato", true);
  d.l.pon("Trans_NFra", "F-9");
  d.l.pon("trans_IAE", "6541");
  d.l.pon("Trans_PagoCta", "0");
  d.l.pon("Trans_NTarj", "4111111111111111");
  d.l.pon("Trans_TNot", "123456789012");
  // A value of 0 answered Yes skips the taxable value; the fee asked once.
  d.msgs.button(seam::Yes).button(seam::Yes);
  EXPECT_EQ(d.l.ValidaCampos({}, true), "");
  EXPECT_EQ(d.msgs.asked().size(), 2u);
  EXPECT_EQ(d.l.texto("Trans_Jef"), "LUGO");
  EXPECT_EQ(d.l.texto("Trans_DAdmon"), "DELEGACION");
  EXPECT_EQ(d.l.texto("Trans_DDeleg"), "ADMINISTRACION");
  EXPECT_EQ(d.l.texto("Trans_FinLim"), "EXENTO PR IEDMT ");
  EXPECT_EQ(d.l.texto("Trans_NFra"), "");
  EXPECT_EQ(d.l.texto("Trans_Autonomo"), "N");
  EXPECT_EQ(d.l.texto("trans_IAE"), "");
  EXPECT_EQ(d.l.texto("Trans_NTarj"), "");
  EXPECT_EQ(d.l.texto("Trans_N2Comp"), "0");
  // Without a dealer the notification fee is disabled and emptied.
  EXPECT_FALSE(d.l.NotificacionHabilitada);
  EXPECT_EQ(d.l.texto("Trans_TNot"), "");
  // One control: only its step runs.
  d.l.pon("Trans_TpLim", "");
  d.l.pon("Trans_FinLim", "BANCO");
  EXPECT_EQ(d.l.ValidaCampos("txtTpLim", false), "");
  EXPECT_EQ(d.l.texto("Trans_FinLim"), "");
  EXPECT_EQ(d.msgs.asked().size(), 2u);
}

TEST(DocTrans, SaveStoresTheFlagsReplacesAnotherPlateAndAsksToPrint) {
  Doc d;
  // The row under another plate names a fee of the case file: it goes back
  // to the stock with the row.
  d.bd().execute("INSERT INTO FicTasas (Fic_Lin, Fic_Tasa, Fic_Expe) VALUES (9, '123456789019', 12)");
  d.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Valor, Trans_Tasa) "
                 "VALUES (12, '9999ZZZ', 1.00, '123456789019')");
  d.l.Carga();
  EXPECT_TRUE(d.l.Nuevo);
  EXPECT_EQ(d.l.Tag, "0");
  d.completo();
  d.l.pon("Trans_Valor", 100.0);
  d.l.pon("Trans_VTasa", 50.0);
  d.l.pon("Trans_FPres", QDate(2021, 5, 6));
  d.l.pon("Trans_TipoTrans", "4");
  d.l.pon("Trans_NCVta", "22222222J");
  for (const char* f : {"Trans_CambSer", "Trans_EsCVta", "Trans_NotPrevia", "Trans_CambDom", "Trans_CambDom2"})
    d.l.pon(f, true);
  d.l.pon("Trans_Exento", true);
  d.l.pon("Trans_Ser", "10");
  d.l.Auxiliares[0] = {"33333333P", 2};
  // The notification field was disabled at load: fee empty Yes, the
  // reminder, print Yes.
  d.msgs.button(seam::Yes).button(seam::Ok).button(seam::Yes);
  ASSERT_TRUE(d.l.GrabaDocumento());
  EXPECT_EQ(d.msgs.asked()[1].text,
            "Recuerde: \r\n\r\n   En Transferencias simultaneas Mod. 620 exento en primera parte \r\n\r\n");
  EXPECT_EQ(d.msgs.asked()[2].text, "¿Desea imprimir la Notificación de Transmisión?");
  EXPECT_EQ(documentos::Impresion().Registro, QStringList({"ImprimeSolicitud 12 2"}));
  EXPECT_EQ(d.l.Tag, "1");
  EXPECT_EQ(d.cuenta("DocTrans"), 1);
  EXPECT_EQ(d.valor("SELECT Fic_Expe FROM FicTasas WHERE Fic_Lin = 9").toInt(), 0);
  auto rs = d.bd().query("SELECT Trans_CambSer, Trans_EsCVta, Trans_NotPrevia, Trans_CambDom, Trans_CambDom2, "
                         "Trans_Contrato, Trans_Exento, Trans_NSujeto, Trans_Ser, Trans_NifRenting, "
                         "Trans_NDirRenting, Trans_Ref FROM DocTrans WHERE Trans_Exp = 12");
  ASSERT_FALSE(rs->eof());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rs->value(i).toString(), "S") << i;
  EXPECT_EQ(rs->value(5).toString(), "N");
  EXPECT_EQ(rs->value(6).toString(), "1");
  EXPECT_EQ(rs->value(7).toString(), "0");
  EXPECT_EQ(rs->value(8).toString(), "10");
  EXPECT_EQ(rs->value(9).toString(), "33333333P");
  EXPECT_EQ(rs->value(10).toInt(), 2);
  EXPECT_EQ(rs->value(11).toString(), "1234BCD");
  rs.reset();
  EXPECT_EQ(d.valor("SELECT Exp_FPres FROM Expedien WHERE Exp_num = 12").toDate(), QDate(2021, 5, 6));

  // Reopened: the flags read back, the kind 0 asks for the transfer request.
  frmDocTransLogica otra(d.bd());
  otra.Expediente = 12;
  otra.Matricula = "1234BCD";
  otra.Provincia = d.l.Provincia;
  otra.Administracion = d.l.Administracion;
  otra.Carga();
  EXPECT_FALSE(otra.Nuevo);
  EXPECT_TRUE(otra.marca("Trans_CambDom2"));
  EXPECT_TRUE(otra.marca("Trans_Exento"));
  EXPECT_EQ(otra.Auxiliares[0].nif, "33333333P");
  otra.pon("Trans_TipoTrans", "0");
  otra.pon("Trans_Tasa", "");
  d.msgs.clear();
  d.msgs.button(seam::Yes).button(seam::Yes).button(seam::Ok).button(seam::No);
  ASSERT_TRUE(otra.GrabaDocumento());
  EXPECT_EQ(d.msgs.last().text, "¿Desea imprimir la solicitud de transferencia?");
  EXPECT_EQ(documentos::Impresion().Registro.size(), 1);
  EXPECT_EQ(d.cuenta("DocTrans"), 1);

  // Delete: asked, the row gone, the date emptied; the fee the row named goes
  // back to the stock, one another document of the case file names stays.
  d.bd().execute("INSERT INTO FicTasas (Fic_Lin, Fic_Tasa, Fic_Expe) VALUES (1, '123456789012', 12), "
                 "(2, '123456789013', 12)");
  d.bd().execute("UPDATE DocTrans SET Trans_Tasa = '123456789012', Trans_TNot = '123456789013'");
  d.bd().execute("INSERT INTO DocBaja (Baja_Exp, Baja_Tasa) VALUES (12, '123456789013')");
  d.msgs.button(seam::Yes);
  ASSERT_TRUE(otra.Borra());
  EXPECT_EQ(otra.Tag, "0");
  EXPECT_EQ(d.cuenta("DocTrans"), 0);
  EXPECT_EQ(d.valor("SELECT Fic_Expe FROM FicTasas WHERE Fic_Lin = 1").toInt(), 0);
  EXPECT_EQ(d.valor("SELECT Fic_Expe FROM FicTasas WHERE Fic_Lin = 2").toInt(), 12);
}

TEST(DocTrans, ANewDocumentSavedMeanwhileElsewhereIsNotOverwritten) {
  Doc d;
  d.msgs.allowUnscripted();
  d.l.Carga();
  d.completo();
  d.l.pon("Trans_Valor", 100.0);
  d.l.pon("Trans_VTasa", 50.0);
  d.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Valor) VALUES (12, '1234BCD', 7.50)");
  EXPECT_FALSE(d.l.GrabaDocumento());
  EXPECT_DOUBLE_EQ(d.valor("SELECT Trans_Valor FROM DocTrans").toDouble(), 7.50);
}

// Two windows on one stored document: each saves only what it changed; a
// field both changed since the second was loaded refuses its save.
TEST(DocTrans, TwoWindowsOnOneDocumentKeepEachOthersChangesOrTheSecondIsRefused) {
  Doc d;
  d.msgs.allowUnscripted();
  d.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_CPro, Trans_CAdmon, Trans_CDeleg, Trans_NVend, "
                 "Trans_Valor, Trans_VTasa, Trans_Observa, Trans_CambSer, Trans_Exento) "
                 "VALUES (12, '1234BCD', '27', '27', '27600', '11111111H', 15000.50, 10000.00, 'PRIMERA', 'N', '0')");
  auto ventana = [&] {
    auto l = std::make_unique<frmDocTransLogica>(d.bd());
    l->Expediente = 12;
    l->Matricula = "1234BCD";
    l->Provincia = d.l.Provincia;
    l->Administracion = d.l.Administracion;
    l->Carga();
    return l;
  };
  auto a = ventana(), b = ventana();
  EXPECT_FALSE(a->Nuevo);
  // B changes the notes and saves; A, loaded before, changes the value.
  b->pon("Trans_Observa", "DE OTRO PUESTO");
  ASSERT_TRUE(b->GrabaDocumento());
  a->pon("Trans_Valor", 16000.25);
  a->pon("Trans_CambSer", true);
  ASSERT_TRUE(a->GrabaDocumento());
  auto fila = [&](const char* col) {
    return d.valor(QString("SELECT %1 FROM DocTrans WHERE Trans_Exp = 12").arg(col));
  };
  EXPECT_EQ(fila("Trans_Observa").toString(), "DE OTRO PUESTO");
  EXPECT_DOUBLE_EQ(fila("Trans_Valor").toDouble(), 16000.25);
  EXPECT_EQ(fila("Trans_CambSer").toString(), "S");
  // Now both change the value: B, loaded before A's save, is refused whole.
  b->pon("Trans_Valor", 17000.75);
  b->pon("Trans_Otros", "FOTOCOPIA");
  d.msgs.clear();
  d.msgs.allowUnscripted();
  EXPECT_FALSE(b->GrabaDocumento());
  EXPECT_TRUE(d.msgs.last().text.contains("modificado por otro usuario")) << d.msgs.last().text.toStdString();
  // ... naming the field as the window captions it.
  EXPECT_EQ(d.msgs.last().text,
            db::textoModificadoPorOtro("La transferencia", {QString::fromUtf8("Valor Vehículo")}));
  EXPECT_EQ(b->Tag, "1");
  EXPECT_DOUBLE_EQ(fila("Trans_Valor").toDouble(), 16000.25);
  EXPECT_TRUE(fila("Trans_Otros").toString().isEmpty());
  EXPECT_EQ(d.cuenta("DocTrans"), 1);
  // Reloaded, it saves.
  auto c = ventana();
  c->pon("Trans_Valor", 17000.75);
  ASSERT_TRUE(c->GrabaDocumento());
  EXPECT_DOUBLE_EQ(fila("Trans_Valor").toDouble(), 17000.75);
}

TEST(DocTrans, ADocumentDeletedElsewhereIsNotSavedAgain) {
  Doc d;
  d.msgs.allowUnscripted();
  d.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_CPro, Trans_CAdmon, Trans_CDeleg, Trans_NVend, "
                 "Trans_Valor, Trans_VTasa) VALUES (12, '1234BCD', '27', '27', '27600', '11111111H', 15000.50, "
                 "10000.00)");
  d.l.Carga();
  ASSERT_FALSE(d.l.Nuevo);
  d.bd().execute("DELETE FROM DocTrans");
  d.l.pon("Trans_Observa", "TARDE");
  EXPECT_FALSE(d.l.GrabaDocumento());
  EXPECT_EQ(d.msgs.last().text,
            "Otro puesto ha borrado la transferencia de este expediente mientras la editaba. No se ha grabado nada.");
  EXPECT_EQ(d.cuenta("DocTrans"), 0);
}

TEST(DocTrans, TheQuotaIsStoredInCents) {
  Doc d;
  d.msgs.allowUnscripted();
  d.l.Carga();
  const struct {
    double vtasa, gravamen, cuota;
  } casos[] = {{10000.55, 8, 800.04}, {10000.5625, 8, 800.05}, {123.45, 4, 4.94}, {0.0625, 8, 0.01}};
  for (const auto& c : casos) {
    d.l.pon("Trans_VTasa", c.vtasa);
    d.l.pon("Trans_Gravamen", c.gravamen);
    d.l.pon("Trans_Fecha", QDate(2012, 1, 1));
    EXPECT_DOUBLE_EQ(d.l.CalculaCuota().cuota, c.cuota) << c.vtasa;
    EXPECT_DOUBLE_EQ(d.l.numero("Trans_Cuota"), c.cuota) << c.vtasa;
  }
}

TEST(DocTrans, TheChangeOfServiceFreesOnlyTheFeeThatGoesAndASavedDocumentGuardsItsFee) {
  Doc d;
  d.msgs.allowUnscripted();
  for (int i = 1; i <= 3; ++i)
    d.bd().execute("INSERT INTO FicTasas (Fic_Lin, Fic_Tasa, Fic_Expe) VALUES (?, ?, 12)", {i, QString("T%1").arg(i)});
  // The stored document names the transfer and the notification fees; the
  // change-of-service fee T3 is the one the window's picker took, not
  // stored yet.
  d.bd().execute("INSERT INTO DocTrans (Trans_Exp, Trans_Ref, Trans_Tasa, Trans_TNot) VALUES (12, '1234BCD', 'T1', 'T2')");
  auto titular = [&](const char* t) { return d.valor("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = ?", {t}).toInt(); };
  d.l.Carga();
  QString notificacion = "T2", cambio = "";
  d.l.CambioServicio(true, notificacion, cambio);
  // The stored notification fee stays held and named until a save.
  EXPECT_EQ(notificacion, "");
  EXPECT_EQ(d.l.texto("Trans_TNot"), "");
  EXPECT_EQ(titular("T2"), 12);
  EXPECT_EQ(d.valor("SELECT Trans_TNot FROM DocTrans").toString(), "T2");
  EXPECT_EQ(titular("T1"), 12);
  ASSERT_TRUE(d.l.Tasas.Cambia(12, "T", "DocTrans.Trans_TCmbSer", "", "T3", false, d.bd()).admitida);
  cambio = "T3";
  d.l.pon("Trans_SerNue", "10");
  d.l.CambioServicio(false, notificacion, cambio);
  // The window's own fee, never stored, goes back at once.
  EXPECT_EQ(cambio, "");
  EXPECT_EQ(d.l.texto("Trans_SerNue"), "");
  EXPECT_EQ(titular("T3"), 0);
  EXPECT_EQ(titular("T1"), 12);
  // A saved document whose field holds another fee than it loaded stays.
  EXPECT_FALSE(d.l.Nuevo);
  EXPECT_FALSE(d.l.PuedeSalir({"T9", "", ""}));
  EXPECT_TRUE(d.l.PuedeSalir({"T1", "", ""}));
  EXPECT_EQ(titular("T1"), 12);
  EXPECT_EQ(titular("T2"), 12);
}

// The surname search takes what is typed literally.
TEST(DocTrans, TheSurnameSearchTakesPercentAndUnderscoreLiterally) {
  Doc d;
  d.principal().execute(
      "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_nom) VALUES ('11111111H', 0, '50% SA', 'A'), "
      "('22222222J', 0, '500 SA', 'B'), ('33333333P', 0, 'G_MEZ', 'C'), ('44444444A', 0, 'GOMEZ', 'D')");
  const auto nifs = [&](const QString& t) {
    QStringList r;
    for (auto rs = d.principal().query(frmDocTransLogica::SqlBuscaApellido(t)); !rs->eof(); rs->moveNext())
      r << rs->value(0).toString();
    r.sort();
    return r;
  };
  EXPECT_EQ(nifs("50%"), QStringList({"11111111H"}));
  EXPECT_EQ(nifs("G_M"), QStringList({"33333333P"}));
  EXPECT_EQ(nifs("5"), QStringList({"11111111H", "22222222J"}));
  EXPECT_EQ(nifs("O'B"), QStringList());
}

TEST(DocTrans, ComboCodesKeepTheirLeadingCharacters) {
  using L = frmDocTransLogica;
  EXPECT_EQ(L::Codigo("0 - Particular", 2), "0 ");
  EXPECT_EQ(L::Codigo("10-Ambulancia", 2), "10");
  EXPECT_EQ(L::Indice(L::Servicios(), "0 ", 2), 0);
  EXPECT_EQ(L::Indice(L::Servicios(), "10", 2), 10);
  // One service list for every document.
  EXPECT_EQ(&L::Servicios(), &documentos::ListaServicios());
  EXPECT_EQ(&documentos::frmDocBajaLogica::Servicios(), &documentos::ListaServicios());
  EXPECT_EQ(L::Servicios().size(), 25);
  EXPECT_EQ(L::Servicios().last(), "24-Obras Públicas");
  EXPECT_EQ(L::Indice(L::MotivosItv(), "P"), 2);
  EXPECT_EQ(L::Indice(L::MotivosItv(), ""), 0);
  EXPECT_EQ(L::ListaExenciones("28", "27").size(), 6);
  EXPECT_EQ(L::ListaExenciones("15", "45").size(), 9);
  EXPECT_EQ(L::ListaExenciones("15", "15").size(), 16);
}

}  // namespace

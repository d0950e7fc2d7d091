// The registration document: the new-document values from the vehicle, the
// two taxes, the validation steps, the save of the four tables in one
// transaction (a failing row write leaves the vehicle and the client as they
// were), two workstations saving one new document, the delete and the
// window with both pages.

#include "../PuestosTrafico.h"
#include "../TraficoPrueba.h"
#include "db/RecordSave.h"
#include "foundation/ComunFMatriculacion.h"
#include "support/InvarianteTasas.h"
#include "traffic/documents/DocMatLogica.h"
#include "traffic/documents/ModTasas.h"
#include "traffic/documents/ValorColumna.h"
#include "traffic/documents/Impresion.h"
#include "traffic/documents/frmDocMat.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QKeyEvent>
#include <QStackedWidget>

namespace {

using testing_support::ScriptedMessages;
using trafico_prueba::Trafico;

const QDate kHoy(2021, 3, 10);
QVariant dia(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

struct Doc : Trafico {
  ScriptedMessages msgs;
  frmDocMatLogica l{bd(), principal()};
  Doc(const QDate& matriculado = {}) {
    principal().execute(
        "INSERT INTO Rakoval.dbo.DirCon (Dir_Nif, Dir_NDir, dir_ape1, dir_ape2, dir_nom) VALUES "
        "('11111111H', 0, 'PEREZ', 'GIL', 'ANA'), ('22222222J', 1, 'VENDEDOR', '', 'SA')");
    bd().execute("INSERT INTO Clientes (Cli_cod, Cli_Nif, Cli_NDirCli, Cli_Let) VALUES (5, '11111111H', 0, 'OLD')");
    bd().execute("INSERT INTO Expedien (Exp_num, Exp_cli, Exp_Est, Exp_FPres) VALUES (12, 5, 0, NULL)");
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_mar, Ref_ModTipo, Ref_Valor, Ref_Epigrafe, Ref_mat) VALUES "
                 "('1234BCD', 'SEAT', 'IBIZA 1.2', 20000, '2', ?)",
                 {dia(matriculado)});
    bd().execute("INSERT INTO Referen (Ref_cod, Ref_com, Ref_Plomo) VALUES ('OLD1', '1', 'N'), ('OLD2', '0', 'N')");
    l.Expediente = 12;
    l.Matricula = "1234BCD";
    l.CodCli = 5;
    l.Provincia = [](const QString& c, QString& jef) {
      if (c == "32") jef = "OURENSE";
      return c == "32" ? c : QString();
    };
    l.CompruebaTasa = [](const QString& t) { return t; };
    documentos::Impresion().Registro.clear();
  }
  // A document that passes every step.
  void completo() {
    l.pon("Mat_CPro", "32");
    l.pon("Mat_Tasa", "T1");
  }
};

TEST(DocMat, ANewDocumentTakesItsValuesFromTheVehicle) {
  struct C {
    const char* caso;
    QDate matriculado, hoy, fecha;
    int trimestres;
  };
  const C casos[] = {
      {"no date in the record", {}, kHoy, kHoy, 4},
      {"10 days back", QDate(2021, 5, 15), QDate(2021, 5, 25), QDate(2021, 5, 15), 3},
      {"40 days back", kHoy.addDays(-40), kHoy, kHoy, 4},
  };
  for (const C& c : casos) {
    SCOPED_TRACE(c.caso);
    Doc e(c.matriculado);
    ASSERT_TRUE(e.l.Carga(c.hoy));
    EXPECT_TRUE(e.l.Nuevo);
    EXPECT_EQ(e.l.fecha("Mat_Fecha"), c.fecha);
    EXPECT_EQ(int(e.l.numero("Mat_NTrim")), c.trimestres);
    EXPECT_EQ(e.l.texto("Mat_Ser"), "0 ");
    EXPECT_EQ(e.l.texto("Mat_PagoCta"), "0");
    EXPECT_EQ(e.l.texto("Mat_VNuevo"), "1");
    EXPECT_EQ(e.l.texto("Mat_VUsado"), "");
    EXPECT_EQ(e.l.texto("Mat_TMatri"), "");
    EXPECT_TRUE(e.l.marca("Mat_IVTMSat"));
    EXPECT_DOUBLE_EQ(e.l.numero("Mat_BImpo"), 20000);
    EXPECT_DOUBLE_EQ(e.l.numero("Mat_Gravamen"), ComunF::TipoImpuestoMatriculacion("2"));
    EXPECT_EQ(e.l.DatosVehiculo, "SEAT IBIZA 1.2");
  }
  // No vehicle record: the message, and no window.
  Doc e;
  e.l.Matricula = "NOEXISTE";
  e.msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.Carga(kHoy));
  EXPECT_EQ(e.msgs.last().text, "Debe introducir primero los datos del vehiculo");
}

TEST(DocMat, TaxesQuartersAndInspection) {
  Doc e;
  ASSERT_TRUE(e.l.Carga(kHoy));
  struct C {
    const char* caso;
    double base, tipo, deduc;
    bool numerosa, exento, noSujeto;
    double reducida, cuota, aIngresar;
  };
  const C casos[] = {
      {"plain", 20000, 4.75, 0, false, false, false, 0, 950, 950},
      {"large family", 20000, 4.75, 0, true, false, false, 10000, 475, 475},
      {"deduction above the quota", 8421.05, 4.75, 480.81, false, false, false, 0, 400.00, 0},
      {"exempt", 20000, 4.75, 0, false, true, false, 0, 950, 0},
      {"not subject keeps the reduced base", 20000, 4.75, 0, true, false, true, 10000, 0, 0},
      {"in cents", 10000.10, 4.75, 0, false, false, false, 0, 475.00, 475.00},
      {"a half cent up", 9989.673684, 4.75, 0, false, false, false, 0, 474.51, 474.51},
      {"a deduction in cents", 10000.20, 4.75, 0.005, false, false, false, 0, 475.01, 475.01},
  };
  for (const C& c : casos) {
    SCOPED_TRACE(c.caso);
    e.l.pon("Mat_BImpo", c.base);
    e.l.pon("Mat_Gravamen", c.tipo);
    e.l.pon("Mat_Deduc", c.deduc);
    e.l.pon("Mat_FNum", c.numerosa);
    e.l.pon("Mat_Exento", c.exento);
    e.l.pon("Mat_NSujeto", false);
    e.l.CalculaImpuesto();
    e.l.pon("Mat_NSujeto", c.noSujeto);
    const auto r = e.l.CalculaImpuesto();
    EXPECT_DOUBLE_EQ(r.baseReducida, c.reducida);
    EXPECT_DOUBLE_EQ(r.cuota, c.cuota);
    EXPECT_DOUBLE_EQ(r.aIngresar, c.aIngresar);
  }
  // Plan Prever: 480.81, 721.21 for a scrapped petrol car without lead, 0.
  e.l.pon("Mat_BImpo", 8421.05);
  e.l.pon("Mat_NSujeto", false);
  e.l.pon("Mat_FNum", false);
  e.l.pon("Mat_Exento", false);
  e.l.PlanPrever(true);
  EXPECT_DOUBLE_EQ(e.l.numero("Mat_Deduc"), 480.81);
  EXPECT_DOUBLE_EQ(e.l.Imp.aIngresar, 0);
  e.l.EligeMatricula = [](const QString& m) { return m; };
  for (const auto& [placa, deduc] : std::initializer_list<std::pair<const char*, double>>{
           {"OLD1", 721.21}, {"OLD2", 480.81}, {"NINGUNA", 480.81}}) {
    e.l.pon("Mat_MatVAnt", placa);
    EXPECT_EQ(e.l.ValidaDatos("txtMatVAnt", false), "") << placa;
    EXPECT_DOUBLE_EQ(e.l.numero("Mat_Deduc"), deduc) << placa;
  }
  e.l.PlanPrever(false);
  EXPECT_EQ(e.l.texto("Mat_MatVAnt"), "");
  EXPECT_DOUBLE_EQ(e.l.numero("Mat_Deduc"), 0);
  // Quarters by month; four quarters at 30.50.
  EXPECT_EQ(frmDocMatLogica::TrimestresPendientes(QDate(2021, 5, 15)), 3);
  EXPECT_EQ(frmDocMatLogica::TrimestresPendientes(QDate(2021, 10, 1)), 1);
  EXPECT_EQ(frmDocMatLogica::TrimestresPendientes(QDate(2021, 3, 31)), 4);
  e.l.pon("Mat_NTrim", 4.0);
  e.l.pon("Mat_TarTri", 30.50);
  EXPECT_DOUBLE_EQ(e.l.CalculaImpuestoCirculacion(), 122);
  // Enter in the date of a document not saved yet: quarters and inspection.
  e.l.pon("Mat_Fecha", QDate(2021, 3, 10));
  e.l.pon("Mat_FCadITV", QDate());
  e.l.pon("Mat_NTrim", 2.0);
  e.l.FechaMatriculacionIntro();
  EXPECT_EQ(e.l.fecha("Mat_FCadITV"), QDate(2025, 3, 10));
  EXPECT_EQ(int(e.l.numero("Mat_NTrim")), 4);
  // The rate of band 3 in the Canary Islands; Ceuta nothing.
  EXPECT_DOUBLE_EQ(ComunF::TipoImpuestoMatriculacion("3", 5), 8.75);
  EXPECT_DOUBLE_EQ(ComunF::TipoImpuestoMatriculacion("3", 18), 0);
}

TEST(DocMat, ValidationStepsAndTheirMessages) {
  struct C {
    const char* caso;
    std::function<void(frmDocMatLogica&)> pon;
    const char* foco;
    const char* mensaje;  // nullptr: no message
  };
  const C casos[] = {
      {"inspection before registration", [](auto& l) { l.pon("Mat_FCadITV", kHoy.addDays(-1)); }, "txtFCadITV",
       "La Fecha de caducidad de la ITV no puede ser menor que la fecha de matriculación"},
      {"cancelled province pick", [](auto& l) { l.pon("Mat_CPro", "99"); }, "txtCProv", nullptr},
      {"not subject without key", [](auto& l) { l.pon("Mat_NSujeto", true); }, "txtClaveF",
       "La Clave de Fundamento de no sujección no puede ser una cadena de longitud 0"},
      {"exempt without key", [](auto& l) { l.pon("Mat_Exento", true); }, "txtClExen",
       "La Clave de exención no puede ser una cadena de longitud 0"},
      {"bank of 7 digits",
       [](auto& l) {
         l.pon("Mat_PagoCta", "1");
         l.pon("Mat_Banco", "1234567");
         l.pon("Mat_Cta", "123456789012");
       },
       "txtBanco", "Revise los datos bancarios. Son erróneos"},
      {"account of 11",
       [](auto& l) {
         l.pon("Mat_PagoCta", "1");
         l.pon("Mat_Banco", "12345678");
         l.pon("Mat_Cta", "12345678901");
       },
       "txtBanco", "Revise los datos bancarios. Son erróneos"},
      {"card of 15",
       [](auto& l) {
         l.pon("Mat_PagoCta", "2");
         l.pon("Mat_NTarj", "400012341234123");
       },
       "txtNTarj", "Revise los datos del Nº de tarjeta. Son erróneos"},
      {"card without expiry",
       [](auto& l) {
         l.pon("Mat_PagoCta", "2");
         l.pon("Mat_NTarj", "4000123412341234");
       },
       "txtMMCad", "Debe revisar la fecha de caducidad de la tarjeta."},
  };
  for (const C& c : casos) {
    SCOPED_TRACE(c.caso);
    Doc e;
    ASSERT_TRUE(e.l.Carga(kHoy));
    e.completo();
    c.pon(e.l);
    if (c.mensaje) e.msgs.button(seam::Ok);
    EXPECT_FALSE(e.l.Grabar());
    EXPECT_EQ(e.l.Foco, c.foco);
    if (c.mensaje) EXPECT_EQ(e.msgs.last().text, QString::fromUtf8(c.mensaje));
    else EXPECT_TRUE(e.msgs.asked().empty());
    EXPECT_EQ(e.cuenta("DocMat"), 0);
  }
  // Service 6 asks for the agricultural code; 10 does not.
  Doc e;
  ASSERT_TRUE(e.l.Carga(kHoy));
  e.completo();
  e.l.pon("Mat_Ser", frmDocMatLogica::Codigo(frmDocMatLogica::Servicios()[6], 2));
  e.msgs.button(seam::No);
  EXPECT_EQ(e.l.ValidaDatos({}, true), "txtCEMAgricola");
  e.l.pon("Mat_Ser", frmDocMatLogica::Codigo(frmDocMatLogica::Servicios()[10], 2));
  EXPECT_EQ(e.l.ValidaDatos({}, true), "");
  EXPECT_EQ(e.msgs.asked().size(), 1u);
}

TEST(DocMat, ComboCodesKeepTwoCharactersForTypeAndService) {
  using L = frmDocMatLogica;
  EXPECT_EQ(L::Codigo(L::TiposMatriculacion()[9], 2), "10");
  EXPECT_EQ(L::Codigo(L::TiposMatriculacion()[0], 2), "1 ");
  EXPECT_EQ(L::Codigo(L::Servicios()[24], 2), "24");
  EXPECT_EQ(L::Indice(L::Servicios(), "10", 2), 10);
  EXPECT_EQ(L::Indice(L::Servicios(), "1 ", 2), 1);
  EXPECT_EQ(L::NumeroServicio("6 "), 6);
  EXPECT_EQ(L::NumeroServicio("10-Ambulancia"), 10);
}

TEST(DocMat, SaveWritesTheFourTablesAndAsksToPrint) {
  Doc e;
  ASSERT_TRUE(e.l.Carga(kHoy));
  e.l.PrimeraActivacion();
  EXPECT_EQ(e.l.Letras, "OLD");
  EXPECT_EQ(e.l.Titular.simplified(), "PEREZ GIL ANA");
  e.completo();
  e.l.Letras = "ABCD";
  e.l.pon("Mat_FPres", kHoy);
  e.l.pon("Mat_FCadITV", QDate(2025, 3, 10));
  e.l.pon("Mat_PagoCta", "2");
  e.l.pon("Mat_NTarj", "4000123412341234");
  e.l.pon("Mat_MMCad", "3");
  e.l.pon("Mat_AACad", "24");
  e.l.pon("Mat_TMatri", "10");
  e.l.Arrendatario = {"33333333P", 0, QDateTime(QDate(2021, 1, 1), QTime(9, 5)), QDateTime()};
  e.msgs.button(seam::Yes);  // print
  ASSERT_TRUE(e.l.Grabar());
  EXPECT_EQ(e.l.Tag, "3");
  EXPECT_EQ(documentos::Impresion().Registro, QStringList({"ImprimeSolicitud 12 3"}));
  EXPECT_EQ(e.valor("SELECT Mat_MMCad FROM DocMat WHERE Mat_Exp = 12").toString(), "03");
  EXPECT_EQ(e.valor("SELECT Mat_TMatri FROM DocMat WHERE Mat_Exp = 12").toString(), "10");
  EXPECT_EQ(e.valor("SELECT Mat_Renting FROM DocMat WHERE Mat_Exp = 12").toString(), "S");
  EXPECT_EQ(e.valor("SELECT Mat_NVend FROM DocMat WHERE Mat_Exp = 12").toString(), "0");
  EXPECT_EQ(e.valor("SELECT Mat_NIF2T FROM DocMat WHERE Mat_Exp = 12").toString(), "0");
  EXPECT_EQ(e.valor("SELECT Cli_Let FROM Clientes WHERE Cli_cod = 5").toString(), "ABCD");
  EXPECT_EQ(e.valor("SELECT Ref_itv FROM Referen WHERE Ref_cod = '1234BCD'").toDate(), QDate(2025, 3, 10));
  EXPECT_EQ(e.valor("SELECT Exp_FPres FROM Expedien WHERE Exp_num = 12").toDate(), kHoy);
  // Saved again unchanged: one row, the same values; a sent mark stays.
  e.bd().execute("UPDATE DocMat SET Mat_Estado = 'E'");
  frmDocMatLogica otra(e.bd(), e.principal());
  otra.Expediente = 12;
  otra.Matricula = "1234BCD";
  otra.CodCli = 5;
  otra.CompruebaTasa = e.l.CompruebaTasa;
  otra.Provincia = e.l.Provincia;
  ASSERT_TRUE(otra.Carga(kHoy));
  EXPECT_FALSE(otra.Nuevo);
  EXPECT_EQ(otra.texto("Mat_NTarj"), "4000123412341234");
  EXPECT_EQ(otra.Arrendatario.inicio, QDateTime(QDate(2021, 1, 1), QTime(9, 5)));
  EXPECT_FALSE(otra.Arrendatario.fin.isValid());
  otra.PrimeraActivacion();
  e.msgs.button(seam::No);
  ASSERT_TRUE(otra.Grabar());
  EXPECT_EQ(e.cuenta("DocMat"), 1);
  EXPECT_EQ(e.valor("SELECT Mat_Estado FROM DocMat").toString(), "E");
  EXPECT_EQ(e.valor("SELECT Mat_AACad FROM DocMat").toString(), "24");
  // Delete: the row goes and the presentation date is emptied.
  e.msgs.button(seam::Yes);
  ASSERT_TRUE(otra.Borra());
  EXPECT_EQ(otra.Tag, "0");
  EXPECT_EQ(e.cuenta("DocMat"), 0);
  const QDate fpres = e.valor("SELECT Exp_FPres FROM Expedien WHERE Exp_num = 12").toDate();
  EXPECT_TRUE(!fpres.isValid() || fpres.year() <= 1900) << fpres.toString().toStdString();
}

TEST(DocMat, CoHoldersAndSellerAreLookedUp) {
  Doc e;
  ASSERT_TRUE(e.l.Carga(kHoy));
  QStringList prefijos;
  e.l.Personas.EligePersona = [&](const QString& p) -> std::optional<std::pair<QString, int>> {
    prefijos << p;
    if (p == "VEN") return std::make_pair(QString("22222222J"), 1);
    return std::nullopt;
  };
  e.l.Personas.CompletaNif = [](const QString& n) { return n == "11111111" ? QString("11111111H") : n; };
  // A surname prefix: the picker's row with its address number and name.
  e.l.pon("Mat_NIF2T", "VEN");
  EXPECT_TRUE(e.l.IntroPersona("2", "0"));
  EXPECT_EQ(e.l.texto("Mat_NIF2T"), "22222222J");
  EXPECT_EQ(int(e.l.numero("Mat_NDir2T")), 1);
  EXPECT_EQ(e.l.NombreSegundo.simplified(), "VENDEDOR SA");
  // "%" of a prefix is passed to the picker as typed (it matches itself there).
  e.l.pon("Mat_NIF3T", "P%");
  EXPECT_TRUE(e.l.IntroPersona("3", "0"));  // cancelled: "0", which a co-holder may be
  EXPECT_EQ(e.l.texto("Mat_NIF3T"), "0");
  // Eight digits completed; a changed tax number looks up address 0.
  e.l.pon("Mat_NVend", "11111111");
  e.l.pon("Mat_NDirV", 4.0);
  EXPECT_TRUE(e.l.IntroPersona("V", "22222222J"));
  EXPECT_EQ(e.l.texto("Mat_NVend"), "11111111H");
  EXPECT_EQ(int(e.l.numero("Mat_NDirV")), 0);
  EXPECT_EQ(e.l.NombreVendedor.simplified(), "PEREZ GIL ANA");
  // The seller "0" swallows the Enter; a tax number not in the register,
  // not created, too.
  e.l.pon("Mat_NVend", "0");
  EXPECT_FALSE(e.l.IntroPersona("V", "0"));
  e.l.pon("Mat_NIF2T", "99999999R");
  e.msgs.button(seam::No);
  EXPECT_FALSE(e.l.IntroPersona("2", "22222222J"));
  EXPECT_EQ(e.msgs.last().text, QString::fromUtf8("El NIF no existe en el fichero de Direcciones. ¿Desea Crearlo?"));
  EXPECT_EQ(prefijos, QStringList({"VEN", "P%"}));
  // A stored person who left the register shows no name and asks nothing.
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_NIF2T, Mat_NDir2T, Mat_NVend, Mat_NDirV) VALUES "
                 "(12, '1234BCD', '77777777B', 0, '22222222J', 1)");
  ASSERT_TRUE(e.l.Carga(kHoy));
  EXPECT_TRUE(e.l.NombreSegundo.isEmpty());
  EXPECT_EQ(e.l.NombreVendedor.simplified(), "VENDEDOR SA");
}

TEST(DocMat, LeavingWithAnotherFeeIsRefusedAndLeavesNoTag) {
  Doc e;
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_Tasa) VALUES (12, '1234BCD', 'T1')");
  ASSERT_TRUE(e.l.Carga(kHoy));
  EXPECT_FALSE(e.l.Nuevo);
  e.msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.PuedeSalir("T2"));
  EXPECT_TRUE(e.l.PuedeSalir("T1"));
  EXPECT_EQ(e.l.Tag, "");
}

TEST(DocMat, AFailingDocumentWriteChangesNoVehicleOrClient) {
  Doc e;
  ASSERT_TRUE(e.l.Carga(kHoy));
  e.l.PrimeraActivacion();
  e.completo();
  e.l.Letras = "NEW";
  e.l.pon("Mat_FCadITV", QDate(2025, 3, 10));
  e.l.pon("Mat_FPres", kHoy);
  e.l.pon("Mat_CEMat", "123456789");  // one character too many for the column
  EXPECT_ANY_THROW(e.l.Grabar());
  EXPECT_EQ(e.cuenta("DocMat"), 0);
  EXPECT_EQ(e.valor("SELECT Cli_Let FROM Clientes WHERE Cli_cod = 5").toString(), "OLD");
  EXPECT_TRUE(e.valor("SELECT Ref_itv FROM Referen WHERE Ref_cod = '1234BCD'").isNull());
  EXPECT_TRUE(e.valor("SELECT Exp_FPres FROM Expedien WHERE Exp_num = 12").isNull());
}

TEST(DocMat, ANewDocumentSavedMeanwhileElsewhereIsNotOverwritten) {
  Doc e;
  ASSERT_TRUE(e.l.Carga(kHoy));
  e.completo();
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_Jef) VALUES (12, '1234BCD', 'OTRO')");
  e.msgs.button(seam::Ok);
  EXPECT_FALSE(e.l.Grabar());
  EXPECT_EQ(e.cuenta("DocMat"), 1);
  EXPECT_EQ(e.valor("SELECT Mat_Jef FROM DocMat").toString(), "OTRO");
}

TEST(DocMat, AnExistingDocumentSavesOnlyWhatItChangedAndRefusesAChangeMeanwhile) {
  Doc e;
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_Fecha, Mat_CPro, Mat_Jef, Mat_Tasa, Mat_NTrim, "
                 "Mat_PagoCta, Mat_BImpo) VALUES (12, '1234BCD', ?, '32', 'OURENSE', 'T1', 4, '0', 20000)",
                 {dia(kHoy)});
  const auto abre = [&] {
    auto l = std::make_unique<frmDocMatLogica>(e.bd(), e.principal());
    l->Expediente = 12;
    l->Matricula = "1234BCD";
    l->CodCli = 5;
    l->Provincia = e.l.Provincia;
    l->CompruebaTasa = e.l.CompruebaTasa;
    EXPECT_TRUE(l->Carga(kHoy));
    return l;
  };
  auto a = abre(), b = abre(), c = abre();
  a->pon("Mat_CEMat", "CEM1");
  e.msgs.button(seam::No);
  ASSERT_TRUE(a->Grabar());
  // B changed another column: A's stays.
  b->pon("Mat_Otros1", "OTRO DOC");
  e.msgs.button(seam::No);
  ASSERT_TRUE(b->Grabar());
  EXPECT_EQ(e.valor("SELECT Mat_CEMat FROM DocMat").toString(), "CEM1");
  EXPECT_EQ(e.valor("SELECT Mat_Otros1 FROM DocMat").toString(), "OTRO DOC");
  // C changed the column A changed since C loaded: nothing written.
  c->pon("Mat_CEMat", "CEM2");
  c->Letras = "ZZZZ";
  e.msgs.button(seam::Ok);
  EXPECT_FALSE(c->Grabar());
  EXPECT_EQ(e.msgs.last().text, db::textoModificadoPorOtro("El cliente", {"Letras etiqueta"}));
  EXPECT_EQ(e.valor("SELECT Mat_CEMat FROM DocMat").toString(), "CEM1");
  EXPECT_NE(e.valor("SELECT Cli_Let FROM Clientes WHERE Cli_cod = 5").toString(), "ZZZZ");
  // The document's own field, named by its caption.
  auto d = abre();
  e.bd().execute("UPDATE DocMat SET Mat_CEMat = 'CEM9'");
  d->pon("Mat_CEMat", "CEM4");
  e.msgs.button(seam::Ok);
  EXPECT_FALSE(d->Grabar());
  EXPECT_EQ(e.msgs.last().text, db::textoModificadoPorOtro(QString::fromUtf8("La matriculación"), {"C.E.M"}));
  EXPECT_EQ(e.valor("SELECT Mat_CEMat FROM DocMat").toString(), "CEM9");
  // Deleted meanwhile: refused, not written again.
  e.bd().execute("DELETE FROM DocMat");
  a->pon("Mat_CEMat", "CEM3");
  e.msgs.button(seam::Ok);
  EXPECT_FALSE(a->Grabar());
  EXPECT_EQ(e.cuenta("DocMat"), 0);
}

TEST(DocMat, TheClientsLabelLettersAreWrittenOnlyWhenThisWindowChangedThem) {
  Doc e;
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_Fecha, Mat_CPro, Mat_Jef, Mat_Tasa, Mat_NTrim, "
                 "Mat_PagoCta, Mat_BImpo) VALUES (12, '1234BCD', ?, '32', 'OURENSE', 'T1', 4, '0', 20000)",
                 {dia(kHoy)});
  const auto abre = [&] {
    auto l = std::make_unique<frmDocMatLogica>(e.bd(), e.principal());
    l->Expediente = 12;
    l->Matricula = "1234BCD";
    l->CodCli = 5;
    l->Provincia = e.l.Provincia;
    l->CompruebaTasa = e.l.CompruebaTasa;
    EXPECT_TRUE(l->Carga(kHoy));
    l->PrimeraActivacion();
    return l;
  };
  auto letras = [&] { return e.valor("SELECT Cli_Let FROM Clientes WHERE Cli_cod = 5").toString(); };
  // The client card changed on another workstation after the window opened:
  // a save that did not touch the letters keeps them.
  auto a = abre();
  EXPECT_EQ(a->Letras, "OLD");
  e.bd().execute("UPDATE Clientes SET Cli_Let = 'CARD' WHERE Cli_cod = 5");
  a->pon("Mat_CEMat", "CEM1");
  e.msgs.button(seam::No);
  ASSERT_TRUE(a->Grabar());
  EXPECT_EQ(letras(), "CARD");
  // Changed here: written.
  auto b = abre();
  b->Letras = "BBBB";
  e.msgs.button(seam::No);
  ASSERT_TRUE(b->Grabar());
  EXPECT_EQ(letras(), "BBBB");
  // Changed here and on the card meanwhile: refused, nothing written.
  auto c = abre();
  e.bd().execute("UPDATE Clientes SET Cli_Let = 'CARD' WHERE Cli_cod = 5");
  c->Letras = "CCCC";
  c->pon("Mat_Otros1", "NO");
  e.msgs.button(seam::Ok);
  EXPECT_FALSE(c->Grabar());
  EXPECT_TRUE(e.msgs.last().text.contains("modificado por otro usuario")) << e.msgs.last().text.toStdString();
  EXPECT_EQ(letras(), "CARD");
  EXPECT_TRUE(e.valor("SELECT Mat_Otros1 FROM DocMat").toString().isEmpty());
}

// The client card changed on one workstation while the other has the
// registration document open: its save keeps the card's letters.
TEST(DocMat, ASaveOnAnotherWorkstationKeepsTheLettersTheClientCardChanged) {
  Doc e;
  trafico_prueba::Puestos p;
  p.arranca("docmat", "12", {"1234BCD", "5"});
  ASSERT_TRUE(p.listos());
  e.bd().execute("UPDATE Clientes SET Cli_Let = 'CARD' WHERE Cli_cod = 5");
  p.sigue();
  EXPECT_EQ(p.termina(), QStringList({"1"}));
  EXPECT_EQ(e.cuenta("DocMat WHERE Mat_Exp = 12"), 1);
  EXPECT_EQ(e.valor("SELECT Cli_Let FROM Clientes WHERE Cli_cod = 5").toString(), "CARD");
}

TEST(DocMat, TwoWorkstationsSavingOneNewDocumentLeaveOneRow) {
  Doc e;
  trafico_prueba::Puestos p;
  for (int i = 0; i < 2; ++i) p.arranca("docmat", "12", {"1234BCD", "5"});
  ASSERT_TRUE(p.listos());
  p.sigue();
  QStringList r = p.termina();
  r.sort();
  EXPECT_EQ(r, QStringList({"0", "1"}));
  EXPECT_EQ(e.cuenta("DocMat WHERE Mat_Exp = 12"), 1);
}

// A refusal names the columns as the window captions their fields: every
// column the save writes has a caption, and a field with a label (or a check
// box's text) of its own is named by it; one without, by what stands beside
// it or its group's title.
TEST(DocMat, TheRefusalNamesEveryColumnAsTheWindowCaptionsItsField) {
  Doc e;
  frmDocMat w;
  w.PonMiembro("Matricula", "1234BCD");
  w.PonMiembro("Expediente", 12);
  w.PonMiembro("CodCli", 5);
  ASSERT_TRUE(w.Carga());
  QMap<QString, QString> titulos;
  for (const auto& [col, t] : frmDocMatLogica::Titulos()) titulos.insert(col, t);
  for (const auto& col : frmDocMatLogica::Columnas())
    EXPECT_FALSE(titulos.value(QString::fromLatin1(col.nombre)).isEmpty()) << col.nombre;
  for (const char* n : {"Mat_NifRenting", "Mat_NDirRenting", "Mat_FIniRenting", "Mat_FFinRenting", "Mat_NifCond",
                        "Mat_NDirCond", "Mat_FIniCond", "Mat_FFinCond", "Mat_Renting"})
    EXPECT_FALSE(titulos.value(QString::fromLatin1(n)).isEmpty()) << n;
  for (auto it = w.campos.cbegin(); it != w.campos.cend(); ++it) {
    const QString propio = qobject_cast<QAbstractButton*>(it.value())
                               ? Mutilidades::TituloDe(it.value())
                               : Mutilidades::EtiquetaDe(it.value()).simplified();
    if (!propio.isEmpty()) {
      EXPECT_EQ(titulos.value(it.key()).toStdString(), propio.toStdString()) << it.key().toStdString();
    }
  }
  EXPECT_EQ(Mutilidades::EtiquetaDe(w.txtLet), "Letras etiqueta");
}

TEST(DocMat, TheWindowWithBothPagesAndItsAmount) {
  Doc e;
  e.bd().execute("UPDATE Referen SET Ref_Valor = 20000, Ref_Epigrafe = '5' WHERE Ref_cod = '1234BCD'");
  frmDocMat w;
  w.PonMiembro("Matricula", "1234BCD");
  w.PonMiembro("Expediente", 12);
  w.PonMiembro("CodCli", 5);
  ASSERT_TRUE(w.Carga());
  EXPECT_EQ(w.lblTitular->text().simplified(), "PEREZ GIL ANA");
  EXPECT_EQ(w.CmbSer->currentIndex(), 0);
  EXPECT_EQ(w.cmbTMatriculacion->currentIndex(), -1);
  EXPECT_FALSE(w.BotBor->isEnabled());
  EXPECT_TRUE(w.chkIVTM->isChecked());
  w.logica().pon("Mat_Gravamen", 12.0);
  w.txtGravamen->setValue(12);
  w.Recalcula();
  EXPECT_DOUBLE_EQ(w.Importe("txtCaIng"), 2400);
  // The card frame for a card; the number masked while its field has not
  // the focus, kept whole.
  w.Cmbfpago->setCurrentIndex(2);
  EXPECT_FALSE(w.fraCta->isVisibleTo(&w));
  EXPECT_TRUE(w.fraTarjeta->isVisibleTo(&w));
  w.txtNTarj->setText("4000123412341234");
  Q_EMIT w.txtNTarj->textEdited("4000123412341234");
  EXPECT_TRUE(w.txtMMCad->isEnabled());
  QFocusEvent fuera(QEvent::FocusOut);
  QCoreApplication::sendEvent(w.txtNTarj, &fuera);
  EXPECT_EQ(w.txtNTarj->text(), "************1234");
  EXPECT_EQ(w.Tarjeta(), "4000123412341234");
  w.Cmbfpago->setCurrentIndex(1);
  EXPECT_TRUE(w.fraCta->isVisibleTo(&w));
  EXPECT_FALSE(w.fraTarjeta->isVisibleTo(&w));
  // An NRC of 22 characters enables the operation date and fills it; 21
  // disables it.
  w.txtNRC->setText(QString(22, '1'));
  EXPECT_TRUE(w.txtFecOper->isEnabled());
  EXPECT_EQ(w.txtFecOper->Value(), QDate::currentDate());
  w.txtNRC->setText(QString(21, '1'));
  EXPECT_FALSE(w.txtFecOper->isEnabled());
  // Service 6 enables the agricultural code; 10 does not.
  w.CmbSer->setCurrentIndex(6);
  EXPECT_TRUE(w.txtCEMAgricola->isEnabled());
  w.CmbSer->setCurrentIndex(10);
  EXPECT_FALSE(w.txtCEMAgricola->isEnabled());
  w.show();
  trafico_prueba::pantallazo(w, "frmDocMat.png");
  // The captions of both pages; the seller is on the front page.
  EXPECT_EQ(w.cmdReverso->text(), "Re&verso <F3> y Cotitulares");
  EXPECT_EQ(w.cmdDatArr->text(), "Datos Arrendatario <F4>");
  EXPECT_EQ(w.cmdDatCond->text(), "Datos Conductor Habitual <F5>");
  EXPECT_TRUE(w.fraFrente->isAncestorOf(w.txtNVend));
  EXPECT_TRUE(w.fraFrente->isAncestorOf(w.cmdVerDir[1]));
  EXPECT_TRUE(w.fraFrente->isAncestorOf(w.lblEnlaceEtiqueta));
  EXPECT_FALSE(w.lblEnlaceEtiqueta->text().isEmpty());
  QStringList textos;
  for (auto* l : w.findChildren<QLabel*>()) textos << l->text();
  for (const char* t : {" Características Medio de Transporte ", "N.I.F. 2º titular. ", "N.I.F. 3º titular. "})
    EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
  QStringList marcos;
  for (auto* m : w.fraReverso->findChildren<QGroupBox*>()) marcos << m->title();
  EXPECT_EQ(marcos, QStringList({" Otros Titulares ", " Documentos que se acompañan ", " Observaciones "}));
  w.Reverso();
  EXPECT_TRUE(w.ReversoVisible());
  EXPECT_EQ(w.cmdReverso->text(), "An&verso <F3>");
  trafico_prueba::pantallazo(w, "frmDocMat_reverso.png");
  w.Reverso();
  EXPECT_FALSE(w.ReversoVisible());
  EXPECT_EQ(w.cmdReverso->text(), "Re&verso <F3> y Cotitulares");
  // F1: the manual at the window's page (here the manual is missing).
  e.msgs.button(seam::Ok);
  const auto antes = e.msgs.asked().size();
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &f1);
  ASSERT_EQ(e.msgs.asked().size(), antes + 1);
  EXPECT_TRUE(e.msgs.last().text.startsWith("No existe el fichero de ayuda: ")) << e.msgs.last().text.toStdString();
  w.hide();
}

// The registration document's fee by the one rule of every document: a
// stored fee typed over goes with the save, the deletion gives the fee back,
// and a document of a case file deleted meanwhile is refused.
TEST(DocMat, TheFeeGoesWithTheSaveAndTheDeletionAndADeletedCaseFileRefuses) {
  Doc e;
  e.bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Expe) VALUES "
                 "('L1', 1, 'T1', 1, '1', 12), ('L1', 2, 'T2', 1, '1', 0)");
  auto titular = [&](const char* t) { return e.valor("SELECT Fic_Expe FROM FicTasas WHERE Fic_Tasa = ?", {t}).toInt(); };
  auto sinFaltas = [&](const char* paso) { EXPECT_EQ(invariante_tasas::Incoherencias(e.bd()), QStringList()) << paso; };
  ASSERT_TRUE(e.l.Carga(kHoy));
  e.completo();
  e.msgs.button(seam::No);
  ASSERT_TRUE(e.l.Grabar());
  sinFaltas("saved with T1");
  ASSERT_TRUE(e.l.Tasas.Cambia(12, "M", "DocMat.Mat_Tasa", "T1", "T2", true, e.bd()).admitida);
  e.l.pon("Mat_Tasa", "T2");
  EXPECT_EQ(titular("T1"), 12);
  e.msgs.button(seam::No);
  ASSERT_TRUE(e.l.Grabar());
  EXPECT_EQ(titular("T1"), 0);
  EXPECT_EQ(titular("T2"), 12);
  sinFaltas("typed over and saved");
  // The fee of the case file's registration under another plate (the same
  // column, another row): refused typed, naming that document.
  e.bd().execute("INSERT INTO FicTasas (Fic_Autoli, Fic_Lin, Fic_Tasa, Fic_Grupo, Fic_Tipo, Fic_Expe) VALUES "
                 "('L1', 3, 'T3', 1, '1', 12)");
  e.bd().execute("INSERT INTO DocMat (Mat_Exp, Mat_Ref, Mat_Tasa) VALUES (12, '9999ZZZ', 'T3')");
  const ModTasas::CambioTasa otra = e.l.Tasas.Cambia(12, "M", "DocMat.Mat_Tasa", "T2", "T3", true, e.bd());
  EXPECT_FALSE(otra.admitida);
  EXPECT_EQ(otra.mensaje, QString::fromUtf8("La tasa T3 ya figura en la matriculación de 9999ZZZ del expediente 12."));
  EXPECT_EQ(titular("T2"), 12);
  sinFaltas("named under another plate");
  e.bd().execute("DELETE FROM DocMat WHERE Mat_Ref = '9999ZZZ'");
  e.bd().execute("DELETE FROM FicTasas WHERE Fic_Tasa = 'T3'");
  e.msgs.button(seam::Yes);
  ASSERT_TRUE(e.l.Borra());
  EXPECT_EQ(titular("T2"), 0);
  sinFaltas("deleted");
  frmDocMatLogica n(e.bd(), e.principal());
  n.Expediente = 12, n.Matricula = "1234BCD", n.CodCli = 5, n.Provincia = e.l.Provincia;
  n.CompruebaTasa = e.l.CompruebaTasa;
  ASSERT_TRUE(n.Carga(kHoy));
  n.pon("Mat_CPro", "32");
  n.pon("Mat_Tasa", "X9");
  e.bd().execute("DELETE FROM Expedien WHERE Exp_num = 12");
  e.msgs.button(seam::Ok);
  EXPECT_FALSE(n.Grabar());
  EXPECT_EQ(e.msgs.last().text, documentos::MensajeExpedienteBorrado(12));
  EXPECT_EQ(e.cuenta("DocMat"), 0);
}

}  // namespace
